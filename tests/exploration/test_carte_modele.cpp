// The section map's model: the layout of the boxes (the worked example of 50 boxes of 15 pixels,
// the partition layout), the box under a point against a scan of every box, the groups'
// presence, specificity and level codes, clicks, intervals, and the drawing of a box.

#include "../base/BaseEssai.h"
#include "../shell/AppEssai.h"
#include "CarteEssai.h"

#include "ModeleCarteSections.h"
#include "Partition.h"
#include "Specif.h"
#include "Tgen.h"
#include "decoupageEnSections14.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using essai::BaseEssai;
using essai::Colonne;
using essai::EtatSection;

namespace {

class CarteModele : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        essai::TestFrancais::SetUp();
        essai::AppEssai();
    }
    void Charge(const QString& texte, int32_t taille = 15, int32_t parLigne = 50)
    {
        b = std::make_unique<BaseEssai>(texte);
        const int32_t d = b->num(QStringLiteral("§"));
        decoupage = std::make_unique<decoupageEnSections14>(b->base.get(), &d, 1, -1);
        m = std::make_unique<ModeleCarteSections>(b->base.get(), decoupage.get(), taille, parLigne);
    }
    std::shared_ptr<Tgen> Groupe(const char* forme, TCouleur couleur) const
    {
        const int32_t e = b->num(QString::fromUtf8(forme));
        auto g = std::make_shared<Tgen>(b->base.get(), &e, 1, QString(), -1);
        g->Couleur = int32_t(couleur);
        return g;
    }
    QImage Image() const
    {
        QImage image(m->TaillePaintBox(), QImage::Format_RGB32);
        QPainter p(&image);
        m->Dessine(p);
        return image;
    }
    static QString Sections(int n, const QString& mot = QStringLiteral("a"))
    {
        QString t;
        for (int i = 0; i < n; ++i)
            t += mot + QStringLiteral(" § ");
        return t;
    }

    std::unique_ptr<BaseEssai> b;
    std::unique_ptr<decoupageEnSections14> decoupage;
    std::unique_ptr<ModeleCarteSections> m;
};

constexpr TCouleur kRouge = CouleurRGB(255, 0, 0), kVert = CouleurRGB(0, 160, 0);

}  // namespace

// Boxes of 15 pixels, 50 a row: a step of 19, 2 more after every tenth box, the row's last number
// written 5 pixels after it, every hundredth section 2 pixels more below its row.
TEST_F(CarteModele, LayoutOfFiftyBoxesOfFifteenPixels)
{
    Charge(Sections(119));
    ASSERT_EQ(m->NbSections(), 120);
    m->Dispose();
    for (int c = 0; c < 50; ++c) {
        EXPECT_EQ(m->Section(c).x, 20 + 19 * c + 2 * (c / 10)) << c;
        EXPECT_EQ(m->Section(c).y, 5) << c;
        EXPECT_EQ(m->Section(c + 50).x, m->Section(c).x);
        EXPECT_EQ(m->Section(c + 50).y, 24);
    }
    EXPECT_EQ(m->Section(100).y, 45);
    EXPECT_EQ(m->Section(119).y, 45);
    ASSERT_EQ(m->Textes().size(), 2u);
    EXPECT_EQ(m->Textes()[0].texte, "50");
    EXPECT_EQ(m->Textes()[0].x, 985);
    EXPECT_EQ(m->Textes()[0].y, 3);
    EXPECT_EQ(m->Textes()[1].texte, "100");
    EXPECT_EQ(m->Textes()[1].y, 22);
    EXPECT_EQ(m->basCarte, 45);
    EXPECT_EQ(m->TaillePaintBox(), QSize(1137, 75));

    // The label is drawn there: dark pixels from x 985 on, none between the last box and it.
    const QImage image = Image();
    bool encre = false;
    for (int x = 985; x < 1010; ++x)
        for (int y = 3; y < 14; ++y)
            encre = encre || qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(encre);
    for (int x = 974; x < 985; ++x)
        for (int y = 0; y < 20; ++y)
            EXPECT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << " " << y;
}

// Items: a <k=x> b c § d e § f <k=y> g § h. Cutting sections 0 and 1 go with the first key, 2 and
// 3 with the second (its first item, g, lies in section 2).
TEST_F(CarteModele, PartitionLayout)
{
    Charge(QStringLiteral("a <k=x> b c § d e § f <k=y> g § h"), 15, 10);
    Partition p(b->base.get(), b->num(QStringLiteral("@k")));
    for (bool absolu : {false, true}) {
        m->positionAbsolue = absolu;
        m->FixePartitionGroupement(&p);
        m->Dispose();
        EXPECT_EQ(Colonne(*m, &EtatSection::y), std::vector<int32_t>({22, 22, 65, 65}));
        const std::vector<int32_t> x = absolu ? std::vector<int32_t>{20, 39, 58, 77} : std::vector<int32_t>{20, 39, 20, 39};
        EXPECT_EQ(Colonne(*m, &EtatSection::x), x) << absolu;
        EXPECT_EQ(m->basCarte, 91);
        ASSERT_EQ(m->Textes().size(), 4u);
        const int32_t droite = 10 * 15 * 13 / 10 + 28;
        EXPECT_EQ(std::make_pair(m->Textes()[0].x, m->Textes()[0].y), std::make_pair(20, 7));
        EXPECT_EQ(m->Textes()[0].texte, "k");
        EXPECT_EQ(std::make_pair(m->Textes()[1].x, m->Textes()[1].y), std::make_pair(droite + 5, 7));
        EXPECT_EQ(m->Textes()[1].texte, "x");
        EXPECT_EQ(m->Textes()[3].texte, "y");
        EXPECT_EQ(m->Textes()[3].y, 50);
    }
}

// The box under a point, found from the row and column, against a scan of every box at every
// pixel of the map, in layouts where boxes touch, rows carry gaps and rows begin mid-row.
TEST_F(CarteModele, BoxUnderThePointAsAScanFindsIt)
{
    QString texte;
    for (int s = 0; s < 83; ++s) {
        texte += QStringLiteral("§ ");
        if (s % 13 == 4)
            texte += QStringLiteral("<k=p%1> ").arg(s % 3);
        texte += QStringLiteral("a ");
    }
    struct Cas {
        int32_t taille, parLigne;
        bool partition, absolu;
    };
    const Cas cas[] = {{2, 10, false, true}, {3, 15, false, true}, {7, 30, false, true}, {15, 50, false, true},
                       {3, 10, true, true},  {5, 20, true, false}, {15, 30, true, true}};
    for (const Cas& c : cas) {
        Charge(texte, c.taille, c.parLigne);
        Partition p(b->base.get(), b->num(QStringLiteral("@k")));
        m->positionAbsolue = c.absolu;
        if (c.partition)
            m->FixePartitionGroupement(&p);
        m->Dispose();
        const QSize taille = m->TaillePaintBox();
        int touchees = 0;
        for (int32_t y = -2; y < taille.height(); ++y)
            for (int32_t x = -2; x < taille.width(); ++x) {
                std::vector<int32_t> attendu;
                for (int32_t i = 0; i < m->NbSections(); ++i)
                    if (m->Section(i).x <= x && x <= m->Section(i).x + c.taille && m->Section(i).y <= y
                        && y <= m->Section(i).y + c.taille)
                        attendu.push_back(i);
                ASSERT_EQ(m->SectionsEn(x, y), attendu) << c.taille << " " << c.parLigne << " " << x << "," << y;
                touchees += attendu.size() > 1;
            }
        // Boxes of 2 or 3 pixels touch their neighbours.
        EXPECT_EQ(touchees > 0, c.taille <= 3) << c.taille;
    }
}

TEST_F(CarteModele, GroupsPresenceSpecificityAndLevels)
{
    // "x" crowds section 1, is alone in section 3, absent from 0 and 2.
    Charge(QStringLiteral("a b c d § x x x x a § a b c d § x a b c d e f g h"));
    m->AfficheTgen(Groupe("x", kRouge));
    m->AfficheTgenSup(Groupe("a", kVert));
    const double T = b->base->Nbocc();
    const Tgen& x = *m->tgen1;
    for (int32_t s = 0; s < m->NbSections(); ++s) {
        const int32_t f = decoupage->NbOccTgenSection(&x, s);
        EXPECT_EQ(m->Section(s).avecTgen1, f > 0 ? 1 : 0) << s;
        EXPECT_EQ(m->Section(s).specifTgen1,
                  f > 0 ? SpecifArrondie(T, decoupage->NbOccFormesSection(s), x.NbOcc, f, 0.05, -50) : 0)
            << s;
        EXPECT_TRUE(m->Section(s).avecTgenSup);
    }
    ASSERT_GT(m->Section(1).specifTgen1, 0);
    EXPECT_EQ(m->Section(3).specifTgen1, 0);

    // Levels 3, 2, 1 by the thresholds, 3 when shading is off; code = 10 x first + supplementary.
    m->seuilsTeinte = {m->Section(1).specifTgen1 + 1, m->Section(1).specifTgen1};
    m->Dispose();
    EXPECT_EQ(m->Section(1).codeNiveaux, 20 + (m->Section(1).specifTgenSup >= m->seuilsTeinte[1] ? 2 : 1));
    EXPECT_EQ(m->Section(3).codeNiveaux / 10, 1);
    EXPECT_EQ(m->Section(0).codeNiveaux, m->Section(0).specifTgenSup >= m->seuilsTeinte[1] ? 2 : 1);
    EXPECT_EQ(Colonne(*m, &EtatSection::nbGroupes), std::vector<int32_t>({1, 2, 1, 2}));
    m->seuilActif = false;
    m->Dispose();
    EXPECT_EQ(Colonne(*m, &EtatSection::codeNiveaux), std::vector<int32_t>({3, 33, 3, 33}));

    // A first group without a colour of its own is not counted.
    m->AfficheTgen(Groupe("x", CouleurRGB(255, 255, 255)));
    m->Dispose();
    EXPECT_EQ(Colonne(*m, &EtatSection::nbGroupes), std::vector<int32_t>({1, 1, 1, 1}));
    EXPECT_EQ(m->NbSectionsAvecGroupe(), 4);
    EXPECT_EQ(m->NbSectionsDeuxGroupes(), 0);
}

TEST_F(CarteModele, DrawingOfABox)
{
    Charge(QStringLiteral("a"));
    m->Dispose();
    QImage image = Image();
    // One section, no group: white, the blue outline of the current section 3 pixels wide.
    EXPECT_EQ(image.pixel(27, 12), qRgb(255, 255, 255));
    for (int x : {19, 20, 21})
        EXPECT_EQ(image.pixel(x, 12), qRgb(0, 0, 255)) << x;

    Charge(QStringLiteral("x § x a § a § b"));
    m->seuilActif = false;
    m->AfficheTgen(Groupe("x", kRouge));
    m->AfficheTgenSup(Groupe("a", kVert));
    m->Marque(3, true);
    m->Dispose();
    image = Image();
    const auto pixel = [&](int i, int dx, int dy) { return image.pixel(m->Section(i).x + dx, m->Section(i).y + dy); };
    // Both groups: the supplementary one on the left half, the first on the right.
    EXPECT_EQ(pixel(1, 3, 7), qRgb(0, 160, 0));
    EXPECT_EQ(pixel(1, 7, 7), qRgb(0, 160, 0));
    EXPECT_EQ(pixel(1, 8, 7), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(1, 13, 7), qRgb(255, 0, 0));
    // The supplementary group alone fills up to one pixel inside the black outline.
    EXPECT_EQ(pixel(2, 1, 1), qRgb(0, 160, 0));
    EXPECT_EQ(pixel(2, 13, 13), qRgb(0, 160, 0));
    EXPECT_EQ(pixel(2, 0, 7), qRgb(0, 0, 0));
    // A marked section: green outline and cross.
    EXPECT_EQ(pixel(3, 0, 3), qRgb(0, 128, 0));
    EXPECT_EQ(pixel(3, 3, 7), qRgb(0, 128, 0));
    EXPECT_EQ(pixel(3, 3, 3), qRgb(255, 255, 255));

    // Shading on: the full, medium and light shades of the group by its specificity.
    m->seuilActif = true;
    m->seuilsTeinte = {1000, -1000};
    m->Dispose();
    EXPECT_EQ(Image().pixel(m->Section(0).x + 7, m->Section(0).y + 7), qRgb(255, 127, 127));
    m->seuilsTeinte = {1000, 1000};
    m->Dispose();
    EXPECT_EQ(Image().pixel(m->Section(0).x + 7, m->Section(0).y + 7), qRgb(255, 170, 170));

    // A group without a colour of its own is drawn black.
    m->AfficheTgen(Groupe("x", CouleurRGB(255, 255, 255)));
    m->Dispose();
    EXPECT_EQ(Image().pixel(m->Section(0).x + 7, m->Section(0).y + 7), qRgb(0, 0, 0));
}

TEST_F(CarteModele, Clicks)
{
    struct Cas {
        const char* nom;
        int32_t courant;
        std::vector<int32_t> avant;  // selection flags before
        int32_t i;
        bool shift, ctrl, alt;
        std::vector<int32_t> selection, marquage;
        int32_t courantApres;
    };
    const Cas cas[] = {
        {"plain", 0, {1, 1, 0, 1, 0}, 2, false, false, false, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}, 2},
        {"plain on a selected one", 0, {1, 0, 1, 0, 0}, 2, false, false, false, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}, 2},
        {"ctrl keeps the others", 0, {1, 0, 1, 0, 0}, 2, false, true, false, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 2},
        {"shift down to the current", 4, {0, 0, 0, 0, 0}, 1, true, false, false, {0, 1, 1, 1, 0}, {0, 0, 0, 0, 0}, 1},
        {"shift up to the current", 0, {0, 0, 0, 0, 0}, 3, true, false, false, {0, 1, 1, 1, 0}, {0, 0, 0, 0, 0}, 3},
        {"shift on the current", 2, {1, 0, 0, 0, 0}, 2, true, false, false, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 2},
        {"alt marks", 0, {1, 0, 0, 0, 0}, 3, false, false, true, {1, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, 3},
        {"alt shift marks a run", 0, {1, 0, 0, 0, 0}, 2, true, false, true, {1, 0, 0, 0, 0}, {0, 1, 1, 0, 0}, 2},
    };
    Charge(Sections(4));
    for (const Cas& c : cas) {
        m->Reinitialise();
        essai::FixeSelection(*m, c.avant);
        m->sectionCourante = c.courant;
        m->Clic(c.i, c.shift, c.ctrl, c.alt);
        EXPECT_EQ(Colonne(*m, &EtatSection::selectionnee), c.selection) << c.nom;
        EXPECT_EQ(Colonne(*m, &EtatSection::marquee), c.marquage) << c.nom;
        EXPECT_EQ(m->sectionCourante, c.courantApres) << c.nom;
    }
}

// Items: a b c § d e f § g h § i; sections [0,2], [3,6], [7,9], [10,11]. A section is marked when
// it overlaps an interval (first, last), both ends items of the interval: first <= its last item
// and last >= its first item.
TEST_F(CarteModele, IntervalsMarkTheSectionsTheyOverlap)
{
    Charge(QStringLiteral("a b c § d e f § g h § i"));
    ASSERT_EQ(decoupage->Bornes, std::vector<int32_t>({0, 3, 7, 10, 12}));
    struct Cas {
        std::vector<std::pair<int32_t, int32_t>> intervalles;
        std::vector<int32_t> marquees;
    };
    const Cas cas[] = {
        {{{4, 5}}, {0, 1, 0, 0}},          // inside one section: that section, not the next
        {{{2, 4}}, {1, 1, 0, 0}},          // across a boundary
        {{{3, 3}}, {0, 1, 0, 0}},          // one item, a section's first
        {{{5, 5}}, {0, 1, 0, 0}},          // one item inside a section (one occurrence)
        {{{11, 11}}, {0, 0, 0, 1}},        // the last item of the text
        {{{3, 4}}, {0, 1, 0, 0}},
        {{{6, 6}}, {0, 1, 0, 0}},          // a section's last item
        {{{6, 7}}, {0, 1, 1, 0}},          // ends on the next section's first item
        {{{7, 12}}, {0, 0, 1, 1}},
        {{{0, 12}}, {1, 1, 1, 1}},
        {{{0, 1}, {10, 11}}, {1, 0, 0, 1}},
        {{{11, 40}}, {0, 0, 0, 1}},
    };
    for (const Cas& c : cas) {
        m->Reinitialise();
        m->SelectionneIntervalles(c.intervalles);
        EXPECT_EQ(Colonne(*m, &EtatSection::marquee), c.marquees) << c.intervalles.front().first << "-" << c.intervalles.front().second;
        std::vector<int32_t> selection = c.marquees;
        selection[0] = 1;  // the reset leaves section 0 selected
        EXPECT_EQ(Colonne(*m, &EtatSection::selectionnee), selection);
    }
}

TEST_F(CarteModele, OccurrencesOfTheFirstGroup)
{
    Charge(QStringLiteral("x § a § x § a § x § a"));
    EXPECT_EQ(m->OccurrenceSuivante(), -1);  // no group
    m->AfficheTgen(Groupe("x", kRouge));
    m->sectionCourante = 2;
    EXPECT_EQ(m->OccurrencePrecedente(), 0);
    EXPECT_EQ(m->OccurrenceSuivante(), 4);
    m->sectionCourante = 4;
    EXPECT_EQ(m->OccurrenceSuivante(), -1);
    m->sectionCourante = 0;
    EXPECT_EQ(m->OccurrencePrecedente(), -1);
}

// A new cutting: a chosen partition follows it, and the arrays follow it at the next group.
TEST_F(CarteModele, AnotherCutting)
{
    Charge(QStringLiteral("a § <k=x> b § c . d § <k=y> e"));
    Partition p(b->base.get(), b->num(QStringLiteral("@k")));
    m->FixePartitionGroupement(&p);
    const int32_t point = b->num(QStringLiteral("."));
    auto autre = std::make_unique<decoupageEnSections14>(b->base.get(), &point, 1, -1);
    m->FixePartition(autre.get());
    EXPECT_EQ(p.Decoupage, autre.get());
    decoupage.reset();
    m->AfficheTgen(Groupe("d", kRouge));
    EXPECT_EQ(m->NbSections(), 2);
    EXPECT_EQ(Colonne(*m, &EtatSection::avecTgen1), std::vector<int32_t>({0, 1}));
    m->Dispose();
    EXPECT_EQ(m->SectionsEn(m->Section(1).x + 1, m->Section(1).y + 1), std::vector<int32_t>({1}));
    m->FixePartitionGroupement(nullptr);
    decoupage = std::move(autre);
}
