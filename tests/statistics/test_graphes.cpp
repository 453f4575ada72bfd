// The chart windows driven through their public methods: the distribution chart of a partition,
// the vocabulary growth and the Zipf curve of the corpus, their report exports in a work
// folder, and a chart grabbed offscreen as a picture.

#include "StatPartEssai.h"
#include "../FichiersEssai.h"
#include "../MenusEssai.h"
#include "../MiseEnPageEssai.h"

#include "Corpus.h"
#include "CourbesStatistiques.h"
#include "InfoDeRapport.h"
#include "Rapport.h"
#include "TFenAccVoc.h"
#include "TFenGrapheTgen.h"
#include "TFenZipf.h"
#include "TQuorixDragObject.h"
#include "Utilsq3.h"
#include "Tgen.h"
#include "baseQuorix14.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

using essai::BaseEssai;

// Parts A (a b c c: 4 occurrences), B (none) and C (b b a c c c c: 7 occurrences).
const QString kTroisParties = QStringLiteral("<k=A> a b c c . <k=B> <k=C> b b a c c c c");

class Graphes : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        essai::AppEssai();
        TestFrancais::SetUp();
        ASSERT_TRUE(dossier.isValid());
    }
    void TearDown() override
    {
        rapport.reset();
        TestFrancais::TearDown();
    }
    // What the windows ask of the main window, recorded; the registry and the report are the
    // fixture's.
    class HoteEssai : public HoteGraphe {
    public:
        explicit HoteEssai(Graphes& g) : g(g) {}
        TCouleur CouleurFond() const override { return g.fond; }
        void FixeCouleurFond(TCouleur c) override { g.fond = c; }
        QString PoliceResultats() const override { return QString(); }
        TCouleur AvanceCouleur() override { return g.palette[size_t(g.avancees++) % g.palette.size()]; }
        bool CouleurFigee() const override { return g.figee; }
        int32_t LimiteSpec() const override { return -50; }
        bool EnregistreImage(const QImage& image, const QString& nom) override
        {
            g.images.push_back({image, nom});
            return true;
        }
        void AfficheIntervallesCarte(const std::vector<std::pair<int32_t, int32_t>>& i) override { g.intervalles = i; }
        void SignaleErreur(const QString& t) override { g.erreurs << t; }
        DialoguesUtilisateur& Utilisateur() override { return g.utilisateur; }
        const Corpus* Registre() const override { return g.registre; }
        Rapport* RapportOuvert() const override { return g.rapport.get(); }

    private:
        Graphes& g;
    };
    HoteGraphe& Hote() { return hote; }
    void OuvreRapport(const QString& travail)
    {
        rapport = std::make_unique<Rapport>(travail, nullptr, base->base.get(), &messages, QString());
    }
    TFenGrapheTgen& Ventilation(const QString& tokens)
    {
        base = std::make_unique<BaseEssai>(tokens);
        partition = std::make_unique<Partition>(base->base.get(), base->num(QStringLiteral("@k")));
        ventilation = std::make_unique<TFenGrapheTgen>(nullptr, CouleurRGB(200, 220, 240), &messages, partition.get(),
                                                       Hote());
        ventilation->resize(900, 500);
        return *ventilation;
    }
    // A drag object of those forms, in that colour.
    std::unique_ptr<TTgenDragObject> Glisse(const QStringList& formes, TCouleur couleur = CouleurRGB(0, 0, 255),
                                            const QString& nom = QString()) const
    {
        auto o = std::make_unique<TTgenDragObject>(nullptr, int32_t(formes.size()), int32_t(couleur), nom);
        for (int i = 0; i < formes.size(); ++i)
            o->Entites[size_t(i)] = base->num(formes[i]);
        return o;
    }
    QString msg(int n, int v = 0) const { return messages.RetourneMessage(n, v); }

    QTemporaryDir dossier;
    essai::MessagesNommes messages;
    HoteEssai hote{*this};
    std::unique_ptr<BaseEssai> base;
    std::unique_ptr<Partition> partition;
    std::unique_ptr<TFenGrapheTgen> ventilation;
    std::unique_ptr<Rapport> rapport;
    // The registry whose partitions the windows offer; none unless a test gives one.
    const Corpus* registre = nullptr;
    TCouleur fond = CouleurRGB(255, 255, 255);
    std::vector<TCouleur> palette{CouleurRGB(255, 0, 0), CouleurRGB(0, 128, 0), CouleurRGB(255, 128, 0)};
    int avancees = 0;
    bool figee = false;
    std::vector<std::pair<QImage, QString>> images;
    std::vector<std::pair<int32_t, int32_t>> intervalles;
    QStringList erreurs;
    essai::DialoguesEssai utilisateur;
};

// --- Distribution chart ----------------------------------------------------------------------------

TEST_F(Graphes, DistributionInRelativeAndAbsoluteFrequencies)
{
    TFenGrapheTgen& f = Ventilation(kTroisParties);
    // Not shown yet, the chart names no part; shown, it has room for the three side by side.
    EXPECT_LE(f.AxeBas->count(), 1);
    f.show();
    essai::AttendMiseEnPage();
    EXPECT_EQ(f.AxeBas->categoriesLabels(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(f.BtnAffFrq->text(), msg(101));
    EXPECT_EQ(f.AxeGauche->titleText(), msg(105));
    auto ab = Glisse({"a", "b"}, CouleurRGB(0, 128, 0));
    ASSERT_TRUE(f.GrapheDragOver(nullptr, *ab));
    f.GrapheDragDrop(nullptr, *ab, Qt::NoModifier);
    ASSERT_EQ(f.NbSeries(), 1);
    EXPECT_EQ(f.TitreSerie(0), "a+");
    // 2 x 10 000 / 4, the empty part divided by 1, 3 x 10 000 / 7 truncated.
    EXPECT_EQ(f.ValeursSerie(0), (std::vector<double>{5000, 0, 4285}));
    EXPECT_EQ(f.CouleurSerie(0), QColor(0, 128, 0));
    EXPECT_EQ(static_cast<QLineSeries*>(f.Vue()->chart()->series()[0])->pen().width(), 3);
    EXPECT_GE(f.AxeGauche->max(), 5000);
    EXPECT_EQ(f.AxeGauche->min(), 0);

    f.RBtnAbs->setChecked(true);
    f.BtnFreqClick();
    EXPECT_FALSE(f.FrequencesRelatives());
    EXPECT_EQ(f.AxeGauche->titleText(), msg(106));
    ASSERT_EQ(f.NbSeries(), 1);
    EXPECT_EQ(f.ValeursSerie(0), (std::vector<double>{2, 0, 3}));

    // Anything but a group is refused and ignored.
    TPartDragObject part(nullptr, partition.get());
    EXPECT_FALSE(f.GrapheDragOver(nullptr, part));
    f.GrapheDragDrop(nullptr, part, Qt::NoModifier);
    EXPECT_EQ(f.NbSeries(), 1);
}

TEST_F(Graphes, ALabelShownAgainReplacesItsSeriesInBothModes)
{
    TFenGrapheTgen& f = Ventilation(kTroisParties);
    auto a = Glisse({"a"});
    f.GrapheDragDrop(nullptr, *a, Qt::NoModifier);
    f.GrapheDragDrop(nullptr, *Glisse({"c"}), Qt::NoModifier);
    auto aRouge = Glisse({"a"}, CouleurRGB(255, 0, 0));
    f.GrapheDragDrop(nullptr, *aRouge, Qt::NoModifier);
    ASSERT_EQ(f.NbSeries(), 2);
    EXPECT_EQ(f.TitreSerie(0), "c");
    EXPECT_EQ(f.TitreSerie(1), "a");
    EXPECT_EQ(f.CouleurSerie(1), QColor(255, 0, 0));
    ASSERT_EQ(f.ListeTgen().size(), 2u);
    EXPECT_EQ(f.ListeTgen()[1]->Couleur, int32_t(CouleurRGB(255, 0, 0)));

    f.BtnAffSpf->setChecked(true);
    f.BtnFrqSpfClick();
    EXPECT_EQ(f.AxeGauche->titleText(), msg(76));
    f.GrapheDragDrop(nullptr, *a, Qt::NoModifier);
    ASSERT_EQ(f.NbSeries(), 2);
    EXPECT_EQ(f.TitreSerie(0), "c");
    EXPECT_EQ(f.TitreSerie(1), "a");
    // The legend names each label once.
    QStringList legende;
    for (const auto* m : f.Vue()->chart()->legend()->markers())
        legende << m->label();
    EXPECT_EQ(legende, (QStringList{"c", "a"}));
}

TEST_F(Graphes, CtrlMakesOneSeriesPerFormInThePalettesNextColours)
{
    TFenGrapheTgen& f = Ventilation(kTroisParties);
    auto abc = Glisse({"a", "b", "c"}, CouleurRGB(0, 0, 255), QStringLiteral("groupe"));
    f.GrapheDragDrop(nullptr, *abc, Qt::ControlModifier);
    ASSERT_EQ(f.NbSeries(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.TitreSerie(i), QString(QChar(u'a' + i)));
        EXPECT_EQ(f.CouleurSerie(i), VersQColor(palette[size_t(i)]));
    }
    // Frozen colour: each takes the dragged colour.
    f.BtnClearClick();
    EXPECT_EQ(f.NbSeries(), 0);
    EXPECT_TRUE(f.ListeTgen().empty());
    figee = true;
    f.GrapheDragDrop(nullptr, *abc, Qt::ControlModifier);
    ASSERT_EQ(f.NbSeries(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.CouleurSerie(i), QColor(0, 0, 255));
    // Without Ctrl, one series under the group's name.
    f.BtnClearClick();
    f.GrapheDragDrop(nullptr, *abc, Qt::NoModifier);
    ASSERT_EQ(f.NbSeries(), 1);
    EXPECT_EQ(f.TitreSerie(0), "groupe");
}

TEST_F(Graphes, AGroupWithoutColourKeepsItsOwnRatherThanWhite)
{
    TFenGrapheTgen& f = Ventilation(kTroisParties);
    // Segments and groups of current terms travel without a colour (white).
    f.GrapheDragDrop(nullptr, *Glisse({"a"}, CouleurRGB(255, 255, 255)), Qt::NoModifier);
    ASSERT_EQ(f.NbSeries(), 1);
    EXPECT_NE(f.CouleurSerie(0), QColor(Qt::white));
    EXPECT_EQ(f.CouleurSerie(0), VersQColor(TCouleur(Tgen::TableCouleurs[0])));
}

TEST_F(Graphes, SpecificityAxisAlwaysHoldsZeroAndWidensWithEachGroup)
{
    // "x" 20 times in the 25 occurrences of A, never in the 200 of C.
    QStringList c;
    for (int i = 0; i < 200; ++i)
        c << QStringLiteral("c%1").arg(i);
    TFenGrapheTgen& f = Ventilation(QStringLiteral("<k=A> ") + QStringLiteral("x ").repeated(20)
                                    + QStringLiteral("a0 a1 a2 a3 a4 <k=B> <k=C> ") + c.join(u' '));
    f.BtnAffSpf->setChecked(true);
    f.BtnFrqSpfClick();
    f.GrapheDragDrop(nullptr, *Glisse({"c7"}), Qt::NoModifier);
    // One occurrence of c7 in a corpus of 225 is nowhere significant.
    EXPECT_EQ(f.ValeursSerie(0), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(f.AxeGauche->min(), -1);
    EXPECT_EQ(f.AxeGauche->max(), 1);
    f.GrapheDragDrop(nullptr, *Glisse({"x"}), Qt::NoModifier);
    const std::vector<double> s = f.ValeursSerie(1);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_GT(s[0], 20);
    EXPECT_LT(s[2], 0);
    EXPECT_EQ(f.SpecMax(), s[0]);
    EXPECT_EQ(f.SpecMin(), s[2]);
    EXPECT_EQ(f.AxeGauche->min(), s[2] - 1);
    EXPECT_EQ(f.AxeGauche->max(), s[0] + 1);
    // Dropping c7 again keeps the range the bars reached.
    f.GrapheDragDrop(nullptr, *Glisse({"c7"}), Qt::NoModifier);
    EXPECT_EQ(f.AxeGauche->max(), s[0] + 1);
    // A mode change starts the range afresh.
    f.BtnFrqSpfClick();
    EXPECT_EQ(f.SpecMax(), s[0]);
    f.BtnClearClick();
    EXPECT_EQ(f.SpecMin(), 0);
    EXPECT_EQ(f.SpecMax(), 0);
}

TEST_F(Graphes, AClickedSeriesLeavesWithItsGroup)
{
    TFenGrapheTgen& f = Ventilation(kTroisParties);
    f.GrapheDragDrop(nullptr, *Glisse({"a"}), Qt::NoModifier);
    f.GrapheDragDrop(nullptr, *Glisse({"b"}), Qt::NoModifier);
    f.GrapheClickSeries(0);
    ASSERT_EQ(f.NbSeries(), 1);
    EXPECT_EQ(f.TitreSerie(0), "b");
    f.BtnAffSpf->setChecked(true);
    f.BtnFrqSpfClick();
    ASSERT_EQ(f.NbSeries(), 1);
    EXPECT_EQ(f.TitreSerie(0), "b");
    f.GrapheClickSeries(0);
    f.GrapheClickSeries(0);
    EXPECT_EQ(f.NbSeries(), 0);
    EXPECT_TRUE(f.ListeTgen().empty());
}

// What a series of many parts draws, against the values themselves: a line keeps the lowest and
// the highest value of the parts of each pixel where they lie, so no peak is lost, with 2 points a
// pixel at the most; bars narrower than kLargeurBarre pixels are grouped into one bar of their
// value farthest from 0. With room, every part as it is.
TEST(SeriesTracees, ManyPartsDrawWhatThePlotShowsKeepingEveryPeak)
{
    std::mt19937 alea(7);
    std::vector<double> valeurs(60'000);
    for (double& v : valeurs)
        v = double(int(alea() % 201) - 100);
    valeurs[31'337] = 5000;
    valeurs[12] = -4000;
    struct Cas {
        double debut, fin, largeur;
    };
    for (const Cas c : {Cas{-0.5, 59'999.5, 1100}, Cas{15'000, 45'000, 731}, Cas{31'000, 31'400, 1100},
                        Cas{-0.5, 59'999.5, 0}}) {
        SCOPED_TRACE(c.fin - c.debut);
        const QList<QPointF> points = PointsTraces(valeurs, c.debut, c.fin, c.largeur);
        if (c.largeur <= 0) {
            EXPECT_TRUE(points.empty());
            continue;
        }
        const double vues = c.fin - c.debut, parPixel = vues / c.largeur;
        EXPECT_LE(double(points.size()), 2 * (c.largeur + 4));
        // In part order, each at its own part's value; the view's ends reached within a pixel.
        for (qsizetype k = 0; k < points.size(); ++k) {
            ASSERT_EQ(points[k].y(), valeurs[size_t(points[k].x())]);
            if (k > 0) {
                ASSERT_GT(points[k].x(), points[k - 1].x());
            }
        }
        EXPECT_LE(points.front().x(), std::max(c.debut, 0.0) + std::ceil(parPixel));
        EXPECT_GE(points.back().x(), std::min(c.fin, 59'999.0) - std::ceil(parPixel));
        for (const QPointF pic : {QPointF(31'337, 5000), QPointF(12, -4000)})
            if (pic.x() >= c.debut && pic.x() <= c.fin) {
                EXPECT_TRUE(points.contains(pic)) << pic.x();
            }
        // Whatever stretch of two pixels' parts one looks at, a point as low as its lowest, and
        // one as high as its highest, is drawn within a pixel of it.
        const auto p = qsizetype(std::ceil(parPixel));
        const auto premier = qsizetype(std::max(std::ceil(c.debut), 0.0));
        const auto dernier = qsizetype(std::min(std::floor(c.fin), 59'999.0));
        for (qsizetype d = premier; d + 2 * p <= dernier; d += p) {
            const auto extremes = std::minmax_element(valeurs.begin() + d, valeurs.begin() + d + 2 * p);
            const double bas = *extremes.first, haut = *extremes.second;
            const auto pres = [&](const QPointF& q) { return q.x() >= double(d - p) && q.x() < double(d + 3 * p); };
            ASSERT_TRUE(std::any_of(points.begin(), points.end(), [&](const QPointF& q) { return pres(q) && q.y() <= bas; }))
                << d;
            ASSERT_TRUE(std::any_of(points.begin(), points.end(), [&](const QPointF& q) { return pres(q) && q.y() >= haut; }))
                << d;
        }
        const BarresTracees barres = BarresAffichees(valeurs, c.debut, c.fin, c.largeur);
        ASSERT_GE(barres.pas, 1);
        EXPECT_EQ(barres.premier % barres.pas, 0);
        EXPECT_LE(double(barres.valeurs.size()), c.largeur / kLargeurBarre + 2);
        // Grouped bars are kLargeurBarre pixels wide at the least.
        EXPECT_TRUE(barres.pas == 1 || barres.pas / parPixel >= kLargeurBarre) << barres.pas;
        for (size_t j = 0; j < barres.valeurs.size(); ++j) {
            const auto d = size_t(barres.premier) + j * size_t(barres.pas);
            const auto f = std::min(d + size_t(barres.pas), valeurs.size());
            double loin = 0;
            for (size_t i = d; i < f; ++i)
                loin = std::max(loin, std::abs(valeurs[i]));
            ASSERT_EQ(std::abs(barres.valeurs[j]), loin) << j;
        }
    }
    // A few parts with room: every one of them, as they are.
    const std::vector<double> peu{3, 1, 4};
    EXPECT_EQ(PointsTraces(peu, -0.5, 2.5, 900), (QList<QPointF>{{0, 3}, {1, 1}, {2, 4}}));
    const BarresTracees trois = BarresAffichees(peu, -0.5, 2.5, 900);
    EXPECT_EQ(trois.pas, 1);
    EXPECT_EQ(trois.premier, 0);
    EXPECT_EQ(trois.valeurs, peu);
}

// 20 000 parts in the chart: frequencies and specificities draw about what the plot shows, the
// values and the mouse still give each part's own.
TEST_F(Graphes, TwentyThousandPartsDrawWhatThePlotShowsAndKeepEveryValue)
{
    QStringList t;
    for (int i = 0; i < 20'000; ++i)
        t << QStringLiteral("<k=p%1>").arg(i, 5, 10, QChar(u'0')) << (i % 1000 == 0 ? "a" : "b") << "c";
    TFenGrapheTgen& f = Ventilation(t.join(u' '));
    f.resize(1100, 500);
    f.show();
    f.RBtnAbs->click();
    auto a = Glisse({"a"});
    f.GrapheDragDrop(nullptr, *a, Qt::NoModifier);
    essai::AttendMiseEnPage();
    const double largeur = f.Vue()->chart()->plotArea().width();
    ASSERT_GT(largeur, 0);
    const auto* ligne = static_cast<const QXYSeries*>(f.Vue()->chart()->series().front());
    EXPECT_LE(ligne->count(), 2 * int(largeur) + 8);
    std::vector<double> attendues(20'000, 0);
    for (size_t i = 0; i < attendues.size(); i += 1000)
        attendues[i] = 1;
    EXPECT_EQ(f.ValeursSerie(0), attendues);
    // Each part holding "a" stands alone among 1 000 parts, yet is drawn.
    const QList<QPointF> points = ligne->points();
    EXPECT_EQ(std::count_if(points.begin(), points.end(), [](const QPointF& p) { return p.y() == 1; }), 20);
    f.BtnAffSpf->click();
    essai::AttendMiseEnPage();
    ASSERT_EQ(f.Vue()->chart()->series().size(), 1);
    const auto* serie = qobject_cast<const QBarSeries*>(f.Vue()->chart()->series().front());
    ASSERT_TRUE(serie && serie->count() == 1);
    const QBarSet* barres = serie->barSets().front();
    EXPECT_LE(barres->count(), int(largeur) / kLargeurBarre + 2);
    EXPECT_EQ(f.ValeursSerie(0).size(), 20'000u);
}

TEST_F(Graphes, ZoomShowsTheMiddleHalfAndScrollsWithinThePartsByFive)
{
    QStringList t;
    for (int i = 0; i < 41; ++i)
        t << QStringLiteral("<k=p%1> f").arg(i, 2, 10, QChar(u'0'));
    TFenGrapheTgen& f = Ventilation(t.join(u' '));
    ASSERT_EQ(partition->NbParties, 41);
    EXPECT_EQ(f.AxeBas->min(), -0.5);
    EXPECT_EQ(f.AxeBas->max(), 40.5);
    EXPECT_FALSE(f.BtnLeft->isEnabled());
    f.BtnZoomClick();
    EXPECT_EQ(f.AxeBas->min(), 9.75);
    EXPECT_EQ(f.AxeBas->max(), 30.25);
    EXPECT_TRUE(f.BtnLeft->isEnabled());
    EXPECT_TRUE(f.BtnRight->isEnabled());
    f.BtnLeftClick();
    EXPECT_EQ(f.AxeBas->min(), 4.75);
    f.BtnLeftClick();
    f.BtnLeftClick();
    // Never past the first part.
    EXPECT_EQ(f.AxeBas->min(), -0.5);
    EXPECT_EQ(f.AxeBas->max(), 20.0);
    for (int i = 0; i < 6; ++i)
        f.BtnRightClick();
    EXPECT_EQ(f.AxeBas->max(), 40.5);
    f.BtnUnZoomClick();
    EXPECT_EQ(f.AxeBas->min(), -0.5);
    EXPECT_EQ(f.AxeBas->max(), 40.5);
    EXPECT_FALSE(f.BtnRight->isEnabled());
}

// The parts named under the axis: for each turned name the chart draws, the part whose name it
// begins (a name cut short ends with "…"), and whether two names overlap, leave the view, stand
// off their part's place on the axis or show no ink in the chart's picture.
struct EtiquettesVues {
    std::vector<int> parties;
    QStringList fautes;
};
EtiquettesVues EtiquettesEnVue(TFenGrapheTgen& f, const QStringList& noms)
{
    QCoreApplication::processEvents();
    const QImage image = f.ImageGraphe();
    const QChart* chart = f.Vue()->chart();
    const QRectF zone = chart->plotArea();
    EtiquettesVues vues;
    std::vector<QRectF> places;
    for (const TFenGrapheTgen::EtiquettePartie& e : f.EtiquettesTournees()) {
        QString t = e.texte;
        const bool coupe = t.endsWith(QChar(0x2026));
        if (coupe)
            t.chop(1);
        if (e.partie < 0 || e.partie >= noms.size() || t.isEmpty()
            || !(coupe ? noms[e.partie].startsWith(t) : noms[e.partie] == t))
            vues.fautes << QStringLiteral("%1 reads \"%2\"").arg(e.partie).arg(e.texte);
        vues.parties.push_back(e.partie);
        // Where the part stands on the axis, from the axis' own range.
        const double etendue = f.AxeBas->max() - f.AxeBas->min();
        const double x = zone.left() + (e.partie - f.AxeBas->min()) / etendue * zone.width();
        const QPointF axe = f.Vue()->mapFromScene(chart->mapToScene(QPointF(x, zone.bottom())));
        if (std::abs(e.boite.center().x() - axe.x()) > 1 || e.boite.top() < axe.y())
            vues.fautes << QStringLiteral("%1 stands off its place").arg(e.partie);
        if (!QRectF(f.Vue()->viewport()->rect()).contains(e.boite))
            vues.fautes << QStringLiteral("%1 leaves the view").arg(e.partie);
        for (const QRectF& autre : places)
            if (autre.intersected(e.boite).width() > 0.5)
                vues.fautes << QStringLiteral("%1 overlaps another").arg(e.partie);
        places.push_back(e.boite);
        bool encre = false;
        const QRect boite = e.boite.toAlignedRect() & image.rect();
        for (int y = boite.top(); y <= boite.bottom() && !encre; ++y)
            for (int xx = boite.left(); xx <= boite.right() && !encre; ++xx)
                encre = qGray(image.pixel(xx, y)) < 128;
        if (!encre)
            vues.fautes << QStringLiteral("%1 shows no ink").arg(e.partie);
    }
    std::sort(vues.parties.begin(), vues.parties.end());
    return vues;
}

// What the mouse shows when it stops over that point of the chart (its coordinates on the axes).
QString TexteSousLaSouris(TFenGrapheTgen& f, QPointF valeur, QAbstractSeries* serie)
{
    QToolTip::hideText();
    QChart* chart = f.Vue()->chart();
    const QPoint ici = f.Vue()->mapFromScene(chart->mapToScene(chart->mapToPosition(valeur, serie)));
    // A mouse moved with no button pressed reaches only a widget that tracks it.
    QWidget* vue = f.Vue()->viewport();
    if (!vue->hasMouseTracking())
        return QString();
    QMouseEvent e(QEvent::MouseMove, QPointF(ici), vue->mapToGlobal(QPointF(ici)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(vue, &e);
    // Then the mouse rests there.
    QHelpEvent repos(QEvent::ToolTip, ici, vue->mapToGlobal(ici));
    QCoreApplication::sendEvent(vue, &repos);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// 66 parts of long names on a chart 1280 pixels wide: each part is labelled, and the mouse over each
// part's point (absolute frequencies: part i holds i % 4 + 1 "a"), then over its bar, names the
// part and its value.
TEST_F(Graphes, EachOf66PartsIsLabelledAndNamedUnderTheMouseInBothModes)
{
    QStringList t, noms;
    for (int i = 0; i < 66; ++i) {
        noms << QStringLiteral("p%1_livre_de_la_mer_et_du_vent").arg(i, 2, 10, QChar(u'0'));
        t << QStringLiteral("<k=%1>").arg(noms.back()) << QStringList(i % 4 + 1, QStringLiteral("a")) << "b";
    }
    TFenGrapheTgen& f = Ventilation(t.join(u' '));
    ASSERT_EQ(partition->NbParties, 66);
    f.resize(1280, 560);
    f.show();
    f.RBtnAbs->click();
    auto a = Glisse({"a"});
    f.GrapheDragDrop(nullptr, *a, Qt::NoModifier);
    ASSERT_EQ(f.NbSeries(), 1);

    std::vector<int> toutes(66);
    std::iota(toutes.begin(), toutes.end(), 0);
    const EtiquettesVues vues = EtiquettesEnVue(f, noms);
    EXPECT_EQ(vues.parties, toutes);
    EXPECT_EQ(vues.fautes.join(u'\n').toStdString(), "");
    QAbstractSeries* ligne = f.Vue()->chart()->series().front();
    for (int i = 0; i < 66; ++i)
        EXPECT_EQ(TexteSousLaSouris(f, QPointF(i, i % 4 + 1), ligne).toStdString(),
                  (noms[i] + QStringLiteral("\na : %1").arg(i % 4 + 1)).toStdString());

    f.BtnAffSpf->click();
    ASSERT_FALSE(f.ModeFrequences());
    const EtiquettesVues barres = EtiquettesEnVue(f, noms);
    EXPECT_EQ(barres.parties, toutes);
    EXPECT_EQ(barres.fautes.join(u'\n').toStdString(), "");
    const std::vector<double> specificites = f.ValeursSerie(0);
    QAbstractSeries* serie = f.Vue()->chart()->series().front();
    for (int i = 0; i < 66; ++i) {
        const double s = specificites[size_t(i)];
        EXPECT_EQ(TexteSousLaSouris(f, QPointF(i, s / 2), serie).toStdString(),
                  (noms[i] + QStringLiteral("\na : ") + QLocale().toString(s)).toStdString());
    }
}

// Beyond what the plot holds, one part in a few is labelled, evenly, and the labels stay apart.
TEST_F(Graphes, FiveHundredPartsAreLabelledEvenlyWithoutOverlap)
{
    QStringList t, noms;
    for (int i = 0; i < 500; ++i) {
        noms << QStringLiteral("p%1_livre").arg(i, 3, 10, QChar(u'0'));
        t << QStringLiteral("<k=%1> a").arg(noms.back());
    }
    TFenGrapheTgen& f = Ventilation(t.join(u' '));
    f.resize(920, 520);
    f.show();
    const EtiquettesVues vues = EtiquettesEnVue(f, noms);
    EXPECT_EQ(vues.fautes.join(u'\n').toStdString(), "");
    ASSERT_GE(vues.parties.size(), 2u);
    const int pas = vues.parties[1] - vues.parties[0];
    for (size_t k = 1; k < vues.parties.size(); ++k)
        EXPECT_EQ(vues.parties[k] - vues.parties[k - 1], pas) << k;
    // At least half of what the plot could hold side by side.
    const double place = f.Vue()->chart()->plotArea().width();
    EXPECT_GE(double(vues.parties.size()), place / (2 * QFontMetrics(f.AxeBas->labelsFont()).height()));
}

TEST_F(Graphes, DistributionExportNamesKeyAndCounterApartAndWritesItsData)
{
    TFenGrapheTgen& f = Ventilation(kTroisParties);
    EXPECT_FALSE(f.ExporteGraphe());
    OuvreRapport(dossier.path() + u'/');
    f.GrapheDragDrop(nullptr, *Glisse({"a", "b"}), Qt::NoModifier);
    f.GrapheDragDrop(nullptr, *Glisse({"c"}), Qt::NoModifier);
    const int32_t n = f.CompteurExports();
    ASSERT_TRUE(f.ExporteGraphe());
    const QString suffixe = QString::number(partition->Cle) + u'_' + QString::number(n);
    const QString image = QStringLiteral("img-graphe-") + suffixe + QStringLiteral(".jpg");
    ASSERT_EQ(rapport->getElements().size(), 1u);
    const auto& [fichier, info] = rapport->getElements()[0];
    EXPECT_EQ(fichier, image);
    const QString libelle = msg(42, 1) + QStringLiteral(" (%1)").arg(n + 1);
    EXPECT_EQ(info->getTitre(), libelle);
    EXPECT_EQ(info->getTypes(), (QStringList{msg(200), msg(42)}));
    const InfoDeRapport::Parametres attendus{{msg(98), "k"},
                                             {msg(185), "3"},
                                             {"Data", "./data/data-graphe-" + suffixe + ".csv"}};
    EXPECT_EQ(info->getParametres(), attendus);
    // The picture is the chart, the size of its view.
    EXPECT_EQ(QImage(dossier.filePath(image)).size(), f.Vue()->size());
    // Heading, parts, one line per series with a value per part, an empty line.
    EXPECT_EQ(essai::litOctets(dossier.filePath("data-graphe-" + suffixe + ".csv")),
              "\xEF\xBB\xBF"
              "[42/0][98/0] : k\n"
              "[14/0]/[207/0];A;B;C\n"
              "a+;5000;0;4285;\n"
              "c;5000;0;5714;\n"
              "\n");
    // The next export of any distribution chart takes the next number.
    ASSERT_TRUE(f.ExporteGraphe());
    EXPECT_EQ(rapport->getElements()[1].first,
              QStringLiteral("img-graphe-%1_%2.jpg").arg(partition->Cle).arg(n + 1));
    EXPECT_TRUE(erreurs.isEmpty());
}

TEST_F(Graphes, AnExportThatCannotBeWrittenIsShownAndAddsNothing)
{
    TFenGrapheTgen& f = Ventilation(kTroisParties);
    // A work folder that does not exist.
    OuvreRapport(dossier.path() + QStringLiteral("/absent/"));
    f.GrapheDragDrop(nullptr, *Glisse({"a"}), Qt::NoModifier);
    EXPECT_FALSE(f.ExporteGraphe());
    EXPECT_TRUE(rapport->getElements().empty());
    ASSERT_EQ(erreurs.size(), 1);
    EXPECT_TRUE(erreurs[0].startsWith(msg(380) + dossier.path() + QStringLiteral("/absent/img-graphe-")));
}

// The width and height a PNG file declares in its header, read from its bytes.
QSize TaillePNG(const QByteArray& octets)
{
    if (!octets.startsWith("\x89PNG\r\n\x1A\n") || octets.mid(12, 4) != "IHDR")
        return {};
    const auto entier = [&](int i) {
        return int(uint8_t(octets[i]) << 24 | uint8_t(octets[i + 1]) << 16 | uint8_t(octets[i + 2]) << 8
                   | uint8_t(octets[i + 3]));
    };
    return QSize(entier(16), entier(20));
}

TEST_F(Graphes, AChartGrabbedOffscreenIsAPictureOfItsViewWithItsCurve)
{
    TFenGrapheTgen& f = Ventilation(kTroisParties);
    f.resize(640, 400);
    f.show();
    essai::AttendMiseEnPage();
    f.GrapheDragDrop(nullptr, *Glisse({"a", "b"}, CouleurRGB(0, 0, 255)), Qt::NoModifier);
    essai::AttendMiseEnPage();
    const QImage image = f.ImageGraphe();
    const QString chemin = dossier.filePath("graphe.png");
    ASSERT_TRUE(image.save(chemin, "PNG"));
    EXPECT_EQ(TaillePNG(essai::litOctets(chemin)), f.Vue()->size());
    // The curve is there in its colour, on the chart's background.
    bool bleu = false;
    for (int y = 0; y < image.height() && !bleu; ++y)
        for (int x = 0; x < image.width() && !bleu; ++x) {
            const QColor c = image.pixelColor(x, y);
            bleu = c.blue() > 200 && c.red() < 60 && c.green() < 60;
        }
    EXPECT_TRUE(bleu);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));

    // The right button's one item saves that picture through the main window.
    f.GrapheMouseDown(Qt::RightButton, QPoint(10, 10));
    ASSERT_TRUE(f.MenuImage);
    ASSERT_EQ(f.MenuImage->actions().size(), 1);
    EXPECT_EQ(f.MenuImage->actions()[0]->text(), msg(6));
    EXPECT_EQ(essai::IndexIcones(f.MenuImage, ListeIcones::Graphes), std::vector<int>{0});
    f.MenuImage->hide();
    f.MenuImage->actions()[0]->trigger();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].first.size(), f.Vue()->size());
    EXPECT_EQ(images[0].second, QString());
}

TEST_F(Graphes, TheChosenBackgroundGoesToEveryLaterChart)
{
    TFenGrapheTgen& f = Ventilation(kTroisParties);
    utilisateur.couleur = [](const QColor&) { return QColor(10, 20, 30); };
    f.ImageChangeColorFondClick();
    EXPECT_EQ(fond, CouleurRGB(10, 20, 30));
    EXPECT_EQ(f.Vue()->chart()->backgroundBrush().color(), QColor(10, 20, 30));
    TFenZipf zipf(nullptr, &messages, base->base.get(), Hote());
    EXPECT_EQ(zipf.Vue()->chart()->backgroundBrush().color(), QColor(10, 20, 30));
    // Cancelled: nothing changes.
    utilisateur.couleur = [](const QColor&) { return QColor(); };
    zipf.ImageChangeColorFondClick();
    EXPECT_EQ(fond, CouleurRGB(10, 20, 30));
}

// --- Vocabulary growth ------------------------------------------------------------------------------

class AccVoc : public Graphes {
protected:
    TFenAccVoc& Ouvre(const QString& tokens)
    {
        base = std::make_unique<BaseEssai>(tokens);
        fenetre = std::make_unique<TFenAccVoc>(nullptr, &messages, base->base.get(), Hote());
        fenetre->resize(900, 500);
        return *fenetre;
    }
    static std::vector<QPointF> Points(const QLineSeries* s)
    {
        const QList<QPointF> p = s->points();
        return {p.begin(), p.end()};
    }
    // A registry of the test's own as the current one, while it lives.
    struct RegistreEssai {
        explicit RegistreEssai(const Corpus*& c) : courant(c), avant(c) { courant = &registre; }
        ~RegistreEssai() { courant = avant; }
        Corpus registre;
        const Corpus*& courant;
        const Corpus* avant;
    };
    std::unique_ptr<TFenAccVoc> fenetre;
};

TEST_F(AccVoc, TheCorpusCurvesAndTheTheoreticalDifferenceAlone)
{
    TFenAccVoc& f = Ouvre(QStringLiteral("a b a . c"));
    EXPECT_EQ(f.BtnAccTheorique->text(), msg(194));
    EXPECT_EQ(f.LbPart->text(), msg(98));
    EXPECT_EQ(f.AxeGauche->titleText(), msg(109));
    EXPECT_EQ(f.VocabulaireTheorique(4), 3);
    // Created by a drag, before its curves: the difference shows nothing.
    f.BtnAccTheoriqueClick();
    EXPECT_TRUE(f.SeriesAffichees().empty());
    f.CalculeSeries();
    const CourbesAccVoc c = CalculeCourbesAccVoc(*base->base);
    ASSERT_EQ(f.SeriesAffichees(), (std::vector<QLineSeries*>{f.SerieEmpirique(), f.SerieTheorique()}));
    EXPECT_EQ(f.SerieEmpirique()->name(), msg(46));
    EXPECT_EQ(f.SerieTheorique()->name(), msg(54));
    EXPECT_EQ(Points(f.SerieEmpirique()), c.empirique);
    EXPECT_EQ(Points(f.SerieTheorique()), c.theorique);
    EXPECT_EQ(f.SerieEmpirique()->color(), QColor(0, 0, 255));
    EXPECT_EQ(f.SerieTheorique()->color(), QColor(255, 0, 0));
    f.BtnAccTheoriqueClick();
    ASSERT_EQ(f.SeriesAffichees(), std::vector<QLineSeries*>{f.DiffET()});
    EXPECT_EQ(Points(f.DiffET()), c.difference);
    EXPECT_EQ(f.DiffET()->color(), QColor(0, 128, 0));
    f.BtnEffacerGraphiqueClick();
    EXPECT_TRUE(f.SeriesAffichees().empty());
    // Cleared, not freed: the curves come back when asked.
    f.BtnAccTheoriqueClick();
    EXPECT_EQ(f.SeriesAffichees().size(), 1u);
}

TEST_F(AccVoc, AnEmptyTextDrawsAnEmptyChart)
{
    TFenAccVoc& f = Ouvre(QStringLiteral(". <k=a> ,"));
    f.CalculeSeries();
    ASSERT_EQ(f.SeriesAffichees().size(), 2u);
    EXPECT_EQ(f.SerieEmpirique()->count(), 0);
    EXPECT_EQ(f.SerieTheorique()->count(), 0);
    EXPECT_TRUE(std::isfinite(f.AxeGauche->max()) && std::isfinite(f.AxeBas->max()));
    f.resize(500, 300);
    EXPECT_FALSE(f.ImageGraphe().isNull());
}

TEST_F(AccVoc, ADroppedGroupAddsItsCumulatedCurveAtMostAFewThousandPoints)
{
    TFenAccVoc& f = Ouvre(QStringLiteral("a x . b x c x . d x e ") + QStringLiteral("y ").repeated(6000));
    TTgenDragObject x(nullptr, 1, 0xFFFFFF, QString());
    x.Entites[0] = base->num(QStringLiteral("x"));
    ASSERT_TRUE(f.GrapheAVDragOver(nullptr, x));
    f.GrapheAVDragDrop(nullptr, x);
    ASSERT_EQ(f.SeriesAffichees().size(), 1u);
    const QLineSeries* s = f.SeriesAffichees()[0];
    EXPECT_EQ(s->name(), "x");
    EXPECT_EQ(Points(s), (std::vector<QPointF>{{0, 0}, {2, 1}, {4, 2}, {6, 3}, {8, 4}, {6009, 4}}));
    // Without a colour of its own the group keeps the one it was given.
    EXPECT_EQ(s->color(), VersQColor(TCouleur(Tgen::TableCouleurs[0])));

    TTgenDragObject y(nullptr, 1, int32_t(CouleurRGB(255, 0, 255)), QStringLiteral("les y"));
    y.Entites[0] = base->num(QStringLiteral("y"));
    f.GrapheAVDragDrop(nullptr, y);
    const QLineSeries* sy = f.SeriesAffichees()[1];
    EXPECT_EQ(sy->name(), "les y");
    EXPECT_EQ(sy->color(), QColor(255, 0, 255));
    EXPECT_EQ(sy->count(), int(kPointsMaxCourbe));
    EXPECT_EQ(sy->at(0), QPointF(0, 0));
    EXPECT_EQ(sy->at(sy->count() - 1), QPointF(6009, 6000));

    // Only the drawing is thinned: the data file holds every point of both curves, counted here.
    OuvreRapport(dossier.path() + u'/');
    const int32_t n = f.CompteurExports();
    ASSERT_TRUE(f.ExporteGrapheAV());
    const QString donnees = QString::fromUtf8(essai::litOctets(dossier.filePath(QStringLiteral("data-grapheAV-%1.csv").arg(n))));
    const QStringList lignes = donnees.mid(1).split(u'\n');
    ASSERT_EQ(lignes.size(), 5) << donnees.left(200).toStdString();
    QStringList attendueX{QStringLiteral("x")}, attendueY{QStringLiteral("les y")};
    for (const char* v : {"0", "1", "2", "3", "4", "4"})
        attendueX << QString::fromLatin1(v);
    for (int k = 0; k <= 6000; ++k)
        attendueY << QString::number(k);
    attendueY << QStringLiteral("6000");
    EXPECT_EQ(lignes[1], attendueX.join(u';') + u';');
    EXPECT_EQ(lignes[2], attendueY.join(u';') + u';');
    EXPECT_EQ(lignes[3], QString());

    TPartDragObject autre(nullptr, 0);
    EXPECT_FALSE(f.GrapheAVDragOver(nullptr, autre));
}

TEST_F(AccVoc, IntervalsMarkedEitherWayGoToTheSectionMap)
{
    TFenAccVoc& f = Ouvre(QStringLiteral("a b c d e f g h i j ").repeated(100));
    f.CalculeSeries();
    f.show();
    essai::AttendMiseEnPage();
    const QRectF zone = f.Vue()->chart()->plotArea();
    ASSERT_GT(zone.width(), 100);
    const int gauche = int(std::ceil(zone.left())), droite = int(zone.right()), milieu = int(zone.center().x());
    f.GrapheAVMouseDown(QPoint(droite, 50));
    f.GrapheAVMouseUp(QPoint(milieu, 80));
    f.GrapheAVMouseDown(QPoint(milieu, 50));
    f.GrapheAVMouseUp(QPoint(droite, 80));
    ASSERT_EQ(f.Rectangles().size(), 2u);
    EXPECT_EQ(f.Rectangles()[0], f.Rectangles()[1]);
    ASSERT_EQ(f.Intervalles().size(), 2u);
    EXPECT_EQ(f.Intervalles()[0], f.Intervalles()[1]);
    // The plot's right edge is the end of the text, its middle about half way.
    EXPECT_NEAR(f.Intervalles()[0].second, 1000, 2);
    EXPECT_NEAR(f.Intervalles()[0].first, 500, 5);
    f.GrapheAVMouseDown(QPoint(gauche, 50));
    f.GrapheAVMouseUp(QPoint(gauche, 50));
    EXPECT_LE(f.Intervalles()[2].first, 1);
    EXPECT_GE(f.Intervalles()[2].first, 0);

    f.BtnCarteSectionsClick();
    EXPECT_EQ(intervalles.size(), 3u);
    EXPECT_TRUE(f.Intervalles().empty());
    EXPECT_EQ(f.Rectangles().size(), 3u);
    intervalles.clear();
    f.BtnCarteSectionsClick();
    EXPECT_TRUE(intervalles.empty());
    f.BtnEffacerSelectionClick();
    EXPECT_TRUE(f.Rectangles().empty());
}

TEST_F(AccVoc, PartitionBoundariesRiseToTheAxisMaximumWhereThePartsEndInTheText)
{
    struct Cas {
        QString tokens;
        std::vector<double> fins;  // form occurrences read
    };
    const Cas cas[] = {
        // Parts of 4, 0 and 7 occurrences in their order: ends at 4, 4 and 11.
        {kTroisParties, {4, 4, 11}},
        // Part z (3 + 1 occurrences) comes first in the text and last in the part order; a, 2 of
        // them, lies between its two sections.
        {QStringLiteral("<k=z> a b c <k=a> d . e <k=z> f"), {3, 5, 6}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tokens.toStdString());
        RegistreEssai courant(registre);
        TFenAccVoc& f = Ouvre(c.tokens);
        auto p = std::make_unique<Partition>(base->base.get(), base->num(QStringLiteral("@k")));
        ASSERT_TRUE(courant.registre.AjoutePartition(p));
        EXPECT_EQ(f.ComboGrp->count(), 1);
        f.ChargeParts();
        ASSERT_EQ(f.ComboGrp->count(), 2);
        EXPECT_EQ(f.ComboGrp->itemText(0), msg(212));
        EXPECT_EQ(f.ComboGrp->itemText(1), "k");
        f.CalculeSeries();
        const double M = f.AxeGauche->max();
        f.ComboGrpChange(1);
        ASSERT_TRUE(f.SerieParties());
        std::vector<QPointF> pics;
        for (double a : c.fins)
            pics.insert(pics.end(), {{a - 1, 0}, {a, M}, {a + 1, 0}});
        EXPECT_EQ(Points(f.SerieParties()), pics);
        EXPECT_EQ(f.SerieParties()->color(), QColor(192, 192, 192));
        EXPECT_EQ(f.SeriesAffichees().size(), 3u);
        f.ComboGrpChange(0);
        EXPECT_EQ(f.SerieParties(), nullptr);
        EXPECT_EQ(f.SeriesAffichees().size(), 2u);
        fenetre.reset();
    }
}

TEST_F(AccVoc, TwoExportsInARowTakeTheNextNumbers)
{
    TFenAccVoc& f = Ouvre(QStringLiteral("a b a . c"));
    f.CalculeSeries();
    OuvreRapport(dossier.path() + u'/');
    const int32_t n = f.CompteurExports();
    ASSERT_TRUE(f.ExporteGrapheAV());
    ASSERT_TRUE(f.ExporteGrapheAV());
    ASSERT_EQ(rapport->getElements().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto& [fichier, info] = rapport->getElements()[size_t(i)];
        EXPECT_EQ(fichier, QStringLiteral("img-grapheAV-%1.jpg").arg(n + i));
        EXPECT_EQ(info->getTitre(), msg(133, 1) + QStringLiteral(" (%1)").arg(n + i + 1));
        EXPECT_EQ(info->getTypes(), (QStringList{msg(200), msg(133, 1)}));
        EXPECT_EQ(info->getParametres().at("Data"), QStringLiteral("./data/data-grapheAV-%1.csv").arg(n + i));
    }
    EXPECT_EQ(essai::litOctets(dossier.filePath(QStringLiteral("data-grapheAV-%1.csv").arg(n))),
              "\xEF\xBB\xBF"
              "[133/1]\n"
              "[46/0];0;1;2;2;3;\n"
              "[54/0];0;1;2;3;3;\n"
              "\n");
}

// --- Zipf -------------------------------------------------------------------------------------------

TEST_F(Graphes, ZipfCurveOnLogarithmicAxesRefusingEveryDrop)
{
    base = std::make_unique<BaseEssai>(QStringLiteral("e e e e e d d a b c"));
    TFenZipf f(nullptr, &messages, base->base.get(), Hote());
    EXPECT_EQ(f.AxeGauche->titleText(), msg(18));
    EXPECT_EQ(f.AxeBas->titleText(), msg(56));
    f.TraceCourbeCorpus();
    ASSERT_EQ(f.SeriesAffichees().size(), 1u);
    const QList<QPointF> points = f.SeriesAffichees()[0]->points();
    EXPECT_EQ(points, (QList<QPointF>{{5, 1}, {2, 2}, {1, 5}}));
    EXPECT_EQ(f.AxeGauche->min(), 1);
    EXPECT_EQ(f.AxeGauche->max(), 1005);
    TTgenDragObject groupe(nullptr, 1, 0, QString());
    EXPECT_FALSE(f.GrapheZipfDragOver(nullptr, groupe));

    OuvreRapport(dossier.path() + u'/');
    const int32_t n = f.CompteurExports();
    ASSERT_TRUE(f.ExporteGrapheZipf());
    const auto& [fichier, info] = rapport->getElements()[0];
    EXPECT_EQ(fichier, QStringLiteral("img-grapheZipf-%1.jpg").arg(n));
    EXPECT_EQ(info->getTitre(), msg(132, 1) + QStringLiteral(" (%1)").arg(n + 1));
    // The curve's abscissae too, and a title for its line of frequencies.
    EXPECT_EQ(essai::litOctets(dossier.filePath(QStringLiteral("data-grapheZipf-%1.csv").arg(n))),
              "\xEF\xBB\xBF[43/0]\n[56/0];5;2;1;\n[18/0];1;2;5;\n\n");
    f.BtnEffacerGraphiqueClick();
    EXPECT_TRUE(f.SeriesAffichees().empty());
}

}  // namespace

namespace {

using PartitionGraphes = essai::StatPartTest;

TEST_F(PartitionGraphes, VocabularyAndParetoTabsHoldTheirTitledChartsAndStayHidden)
{
    TFenStatPart& f = Ouvre(QStringLiteral("<k=a> x y <k=b> z"));
    const auto* acc = f.TabAccVocab->findChild<QChartView*>(QStringLiteral("GrapheAccVoc"));
    ASSERT_TRUE(acc);
    EXPECT_EQ(acc->chart()->title(), QStringLiteral("Accroissement de vocabulaire"));
    EXPECT_TRUE(acc->chart()->series().isEmpty());
    const auto* combo = f.TabAccVocab->findChild<QComboBox*>(QStringLiteral("ComboGrp"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("<Aucun>"));
    const auto* pareto = f.TabPareto->findChild<QChartView*>(QStringLiteral("GraphePareto"));
    ASSERT_TRUE(pareto);
    const auto axes = pareto->chart()->axes();
    ASSERT_EQ(axes.size(), 2);
    for (const QAbstractAxis* a : axes)
        EXPECT_EQ(a->type(), QAbstractAxis::AxisTypeLogValue);
    EXPECT_EQ(f.OngletsVisibles(), (QStringList{"TabPCLC", "TabVentilation"}));
}

}  // namespace
