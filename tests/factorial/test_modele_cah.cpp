// The dendrogram's model: the clustering results read defensively, and the picture of the
// hierarchy checked against the spans of its lines worked out by hand from the levels.

#include "CAHEssai.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using essai::ecritOctets;

using essai::Arbre;
using essai::CahSor;

// lit and ordonne write a small file and have the one model read it, so a second call in a test
// also checks that the earlier results are replaced. Call lit first: the leaf order places classes
// that are already there.
class ModeleCAH : public ::testing::Test {
protected:
    void SetUp() override
    {
        essai::AppEssai();
        ASSERT_TRUE(dossier.isValid());
        modele.FixeSurface(QSize(800, 560));
    }
    QString chemin(const char* nom) const { return dossier.path() + u'/' + QLatin1String(nom); }
    // The result tells whether the heading was found, not whether a class was read. nbFormes
    // bounds the form numbers: 0 to nbFormes - 1 are kept, and the default of 100 lets all of kDix
    // through.
    bool lit(const QByteArray& sor, int32_t nbFormes = 100)
    {
        ecritOctets(chemin("cah_sor.txt"), sor);
        return modele.lireArbreCAH(chemin("cah_sor.txt"), nbFormes, QStringLiteral("Classe"));
    }
    bool ordonne(const QByteArray& texte)
    {
        ecritOctets(chemin("Arbre14formes.txt"), texte);
        return modele.lireOrdreCAH(chemin("Arbre14formes.txt"));
    }
    std::vector<std::vector<int32_t>> formes() const
    {
        std::vector<std::vector<int32_t>> f;
        for (const classeFormes& c : modele.classes)
            f.push_back(c.formes);
        return f;
    }

    QTemporaryDir dossier;
    ModeleCAHformes modele;
};

// Ten classes is the most the model keeps. The sizes run from one to three, so a miscounted record
// would shift the members of those after it.
const std::vector<std::vector<int32_t>> kDix = {{0, 1}, {2}, {3, 4, 5}, {6}, {7}, {8}, {9}, {10, 11}, {12}, {13}};

}  // namespace

TEST_F(ModeleCAH, RecordsAfterTheHeadingBecomeTheClassesWhateverTheLineEnds)
{
    for (const char* fin : {"\r\n", "\n"}) {
        for (const QByteArray& marque : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
            SCOPED_TRACE(testing::Message() << (fin[0] == '\r' ? "CR LF" : "LF") << (marque.isEmpty() ? "" : ", mark"));
            ASSERT_TRUE(lit(marque + CahSor(kDix, fin)));
            EXPECT_EQ(formes(), kDix);
            ASSERT_EQ(modele.classes.size(), 10u);
            const classeFormes& c3 = modele.classes[2];
            EXPECT_EQ(c3.numero, 3);
            EXPECT_EQ(c3.effectif, 3);
            // Until a leaf order places it, a class has no height, and -1 says so.
            EXPECT_EQ(c3.haut, -1);
            EXPECT_EQ(c3.gauche, 30);
            EXPECT_EQ(c3.image.size(), QSize(100, 40));
            EXPECT_EQ(modele.LibelleBoite(2), QStringLiteral("Classe 3"));
            // The number takes two columns, so 3 is padded and 10 touches the word; the title puts
            // one more space before it.
            EXPECT_EQ(modele.LibelleBoite(9), QStringLiteral("Classe10"));
            EXPECT_EQ(modele.TitreClasse(2), QStringLiteral("Classe  3"));
            EXPECT_EQ(modele.TitreClasse(9), QStringLiteral("Classe 10"));
        }
    }
}

TEST_F(ModeleCAH, AFileWithoutItsHeadingOrMissingHoldsNoClass)
{
    QByteArray sansEntete = CahSor(kDix);
    // The heading is looked for by its text, so other words in its place leave the reader with no
    // starting point, although the records below are sound.
    sansEntete.replace(ModeleCAHformes::Entete, "noeud indice aine benj");
    EXPECT_FALSE(lit(sansEntete));
    EXPECT_TRUE(modele.classes.empty());
    // The heading as the last line, with nothing after it.
    EXPECT_TRUE(lit(QByteArray(ModeleCAHformes::Entete)));
    EXPECT_TRUE(modele.classes.empty());
    EXPECT_FALSE(modele.lireArbreCAH(chemin("absent.txt"), 100, QStringLiteral("Classe")));
    // With no class read, index 0 is already out of range, and the answer must be an empty list.
    EXPECT_TRUE(modele.formesDeLaClasse(0).empty());
}

TEST_F(ModeleCAH, ARecordThatCannotBeReadEndsTheClassesAndBadMembersAreLeftOut)
{
    const QByteArray trois = CahSor({{0, 1}, {2}, {3}});
    // The first three cases add a faulty fourth record, whose fifth field is the member count, to
    // three good ones: the good ones stay and the faulty one is dropped whole. The last case
    // checks the limit of ten.
    const struct {
        const char* cas;
        QByteArray texte;
        size_t classes;
    } cas[] = {
        {"a word for a number", trois + "44 0.5 1 2 x 7\r\n", 3},
        {"a negative count", trois + "44 0.5 1 2 -1 7\r\n", 3},
        {"members missing at the end", trois + "44 0.5 1 2 5 7 8\r\n", 3},
        {"eleven records", CahSor(std::vector<std::vector<int32_t>>(11, {1})), 10},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        ASSERT_TRUE(lit(c.texte));
        EXPECT_EQ(modele.classes.size(), c.classes);
    }
    // Numbers that name no form of the base are no members.
    ASSERT_TRUE(lit(CahSor({{-1, 4, 12, 5, -7, 11}}), 12));
    EXPECT_EQ(modele.classes[0].formes, (std::vector<int32_t>{4, 5, 11}));
    EXPECT_EQ(modele.classes[0].effectif, 3);
    // 4294967296 is 2 to the power 32: cut to 32 bits it would turn into 0, a valid form, so the
    // range has to be checked before narrowing.
    ASSERT_TRUE(lit(CahSor({}) + "41 0.5 1 2 2 3 4294967296\r\n", 12));
    EXPECT_EQ(modele.classes[0].formes, (std::vector<int32_t>{3}));
}

TEST_F(ModeleCAH, TheLeafOrderPlacesEachClassOnceAndPassesOverWhatNamesNone)
{
    ASSERT_TRUE(lit(CahSor(kDix)));
    // Class numbers in the file start at 1. Of the six lines, 4 and 1 are placed; 0 and 11 name no
    // class, the second 4 is a repeat, and the last line loses its number in the replacement
    // below.
    QByteArray texte = Arbre({{4, 2}, {1, 7}, {0, 3}, {11, 3}, {4, 5}, {2, 1}});
    texte.replace("  2        1", " ab        1");
    texte += "  3  xyzzy\r\n";  // beyond the count: not read
    ASSERT_TRUE(ordonne(texte));
    EXPECT_EQ(modele.ordre, (std::vector<int32_t>{4, 1}));
    // The first mention wins: class 4 keeps position 0 and level 2, not the 5 of its second line.
    // Boxes stand 60 apart, so position 0 is at 60 and position 1 at 120; skipped lines use up no
    // place.
    EXPECT_EQ(modele.classes[3].ordre, 0);
    EXPECT_EQ(modele.classes[3].haut, 60);
    EXPECT_EQ(modele.classes[3].niveau, 2);
    EXPECT_EQ(modele.classes[0].haut, 120);
    EXPECT_EQ(modele.classes[0].niveau, 7);
    EXPECT_EQ(modele.classes[2].haut, -1);
    EXPECT_EQ(modele.hautCourant, 120);

    // A count beyond the lines reads those there are; a level beyond any screen is bounded.
    ASSERT_TRUE(lit(CahSor(kDix)));
    // The replacement below turns the count of 2 into 7. The levels end up between 0 and 9999:
    // 99999999 comes down to 9999 and -4 rises to 0.
    texte = Arbre({{1, 99999999}, {2, -4}});
    texte.replace("\r\n2\r\n", "\r\n 7 \r\n");
    ASSERT_TRUE(ordonne(texte));
    EXPECT_EQ(modele.ordre, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(modele.classes[0].niveau, 9999);
    EXPECT_EQ(modele.classes[1].niveau, 0);
    EXPECT_FALSE(modele.lireOrdreCAH(chemin("absent.txt")));
    // The failed read must also clear the order 1, 2 left by the previous one.
    EXPECT_TRUE(modele.ordre.empty());
}

TEST_F(ModeleCAH, OnlyAPlacedBoxTakesAPoint)
{
    ASSERT_TRUE(lit(CahSor(kDix)));
    ASSERT_TRUE(ordonne(Arbre({{5, 1}})));
    // Class 5 at y 60..99, x 30..129; the others are nowhere.
    const struct {
        QPoint p;
        // The points test both sides of each edge. The last one guards the unplaced classes: with
        // a top of -1 and a height of 40, their boxes would cover y 0 if -1 were taken as a real
        // position.
        int32_t classe;
    } cas[] = {{{30, 60}, 4}, {{129, 99}, 4}, {{130, 60}, -1}, {{29, 70}, -1}, {{50, 100}, -1}, {{50, 59}, -1},
               {{40, 0}, -1}};
    for (const auto& c : cas)
        EXPECT_EQ(modele.ClasseA(c.p), c.classe) << c.p.x() << "," << c.p.y();
}

TEST_F(ModeleCAH, EachVerticalLineRunsDownOverTheLowerLevelsBelowIt)
{
    ASSERT_TRUE(lit(CahSor(kDix)));
    // The tree ((A,(B,C)),((D,(E,F)),(G,(H,(I,J))))) gives these levels top to bottom.
    const int32_t niveaux[10] = {2, 1, 9, 3, 5, 4, 8, 6, 7, 9};
    std::vector<std::pair<int32_t, int32_t>> lignes;
    for (int32_t i = 0; i < 10; ++i)
        lignes.emplace_back(i + 1, niveaux[i]);
    ASSERT_TRUE(ordonne(Arbre(lignes)));
    // The last row is at y 620, below the 560 of the fixture's surface, so the image must be
    // taller.
    QImage image(800, 700, QImage::Format_RGB32);
    {
        // The inner block ends the painter before any pixel is read.
        QPainter p(&image);
        modele.dessinerDendrogramme(p, Qt::white, image.size());
    }
    const QColor trait(128, 0, 0);
    // A box starts at (position + 1) * 60 and is 40 high, so adding 20 gives its middle. Levels
    // start at the right edge of the boxes, 130, and are 11 pixels apart.
    const auto y = [](int32_t position) { return (position + 1) * 60 + 20; };
    const auto x = [](int32_t niveau) { return 130 + niveau * 11; };
    // Worked out by hand: each vertical runs from its row to the row where the branch below
    // it ends.
    const int32_t fin[9] = {2, 2, 9, 4, 6, 6, 9, 8, 9};
    for (int32_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(testing::Message() << "position " << i);
        // Rows are 60 apart, so steps of 10 land exactly on the end row.
        for (int32_t yy = y(i); yy <= y(fin[i]); yy += 10)
            EXPECT_EQ(image.pixelColor(x(niveaux[i]), yy), trait) << yy;
        EXPECT_NE(image.pixelColor(x(niveaux[i]), y(i) - 10), trait);
        EXPECT_NE(image.pixelColor(x(niveaux[i]), y(fin[i]) + 10), trait);
        // The row's horizontal reaches its level and stops there.
        EXPECT_EQ(image.pixelColor(x(niveaux[i]) - 4, y(i)), trait);
        // Five pixels to the right is less than the 11 between levels, so no neighbouring vertical
        // can be hit by mistake.
        EXPECT_NE(image.pixelColor(x(niveaux[i]) + 5, y(i)), trait);
    }
    // The last row has nothing below to join, so only its horizontal is checked.
    EXPECT_EQ(image.pixelColor(x(9) - 4, y(9)), trait);
    EXPECT_NE(image.pixelColor(x(9) + 5, y(9)), trait);
    // The boxes stand in order, each in its class colour.
    EXPECT_EQ(image.pixelColor(80, y(4) + 12), QColor(255, 219, 112));
}

TEST_F(ModeleCAH, NothingToDrawLeavesTheBackground)
{
    QImage image(200, 200, QImage::Format_RGB32);
    for (bool avecClasses : {false, true}) {
        if (avecClasses) {
            ASSERT_TRUE(lit(CahSor(kDix)));  // classes, but no leaf order
        }
        // Black first, so the background colour can only come from the drawing itself.
        image.fill(Qt::black);
        QPainter p(&image);
        modele.dessinerDendrogramme(p, QColor(1, 2, 3), image.size());
        p.end();
        EXPECT_EQ(image.pixelColor(100, 100), QColor(1, 2, 3));
        // This point would lie inside the first box, had a class been placed.
        EXPECT_EQ(image.pixelColor(40, 70), QColor(1, 2, 3));
    }
}

TEST_F(ModeleCAH, TheClassFileIsReadUpToItsCountOrItsFirstBadValue)
{
    const QString f = chemin("ClassFormes.txt");
    ecritOctets(f, "3 0\n1 0.5 0 0 2 4 4\n2 0.25 0 0 1\n 7\n3 1.0 0 0 0\n4 1 0 0 1 9\n");
    // Values are read across line ends, so the 7 on its own line still belongs to class 2. A
    // repeated member stays twice, a class of zero members keeps its place as an empty list, and
    // the fourth record lies beyond the count of 3.
    EXPECT_EQ(LitFichierClasses(f), (std::vector<std::vector<int32_t>>{{4, 4}, {7}, {}}));
    ecritOctets(f, "5 0\n1 0.5 0 0 2 4 5\n2 x 0 0 1 7\n3 1.0 0 0 1 8\n");
    // The bad value is in the second record: the third, though readable, is not taken, since
    // classes are known by their position.
    EXPECT_EQ(LitFichierClasses(f), (std::vector<std::vector<int32_t>>{{4, 5}}));
    ecritOctets(f, "deux 0\n1 0.5 0 0 1 4\n");
    EXPECT_TRUE(LitFichierClasses(f).empty());
    EXPECT_TRUE(LitFichierClasses(chemin("absent.txt")).empty());
}
