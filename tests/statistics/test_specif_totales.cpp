// The total specificities grid: its cells against counts made here, and its sort orders.

#include "StatPartEssai.h"

#include "CalcSpecTot.h"
#include "ModeleStatPart.h"
#include "Specif.h"
#include "baseQuorix14.h"

#include <algorithm>

using essai::StatPartTest;

namespace {

// Over-use of x in a, of y in b; w everywhere.
const QString kTexte = QStringLiteral(
    "<k=a> x x x x x x x x x x w w y <k=b> y y y y y y y y y y w w x <k=c> w w z z z z x y w w z z");

// Fixture for the grid tests. Partitionne must run before Calcule, which hands the partition to
// both the calculation and the model.
class SpecTotTest : public StatPartTest {
protected:
    // Each call replaces both objects, so a test can change the minimum frequency or ask for
    // segments by calling it again. The defaults keep the forms occurring at least twice.
    void Calcule(int32_t fqMin = 2, bool segments = false)
    {
        // The 5 and -50 go with the 0.05 and -50 given to SpecifArrondie in the cell test;
        // changing one side alone would make the expected scores differ from the grid's.
        calcul = std::make_unique<CalcSpecTot>(partition.get(), false, false, fqMin, 5, -50, nullptr, 0, segments);
        modele = std::make_unique<ModeleSpecTot>(&messages);
        modele->Remplit(partition.get(), calcul.get(), base->base->RetourneNbFormesSupEgalFqMin(fqMin), segments);
    }
    // The texts follow the order of Termes(), so comparing this list checks both which terms are
    // present and how they are sorted.
    QStringList Textes() const
    {
        QStringList l;
        for (int32_t t : modele->Termes())
            l << base->base->RetourneGraphie(t);
        return l;
    }
    std::unique_ptr<CalcSpecTot> calcul;
    // Declared after calcul so that it is destroyed first: the model was filled from a raw pointer
    // to the calculation.
    std::unique_ptr<ModeleSpecTot> modele;
};

// Occurrences of each form per part, counted from the tokens.
std::map<QString, std::vector<int32_t>> CompteParPartie(const QString& tokens, int32_t nbParties)
{
    std::map<QString, std::vector<int32_t>> n;
    // The text has to open with a part marker: a word met while this is still -1 would index far
    // outside the vector.
    int32_t partie = -1;
    const QStringList noms{"a", "b", "c"};
    for (const QString& t : tokens.split(u' ', Qt::SkipEmptyParts)) {
        if (t.startsWith(QStringLiteral("<k="))) {
            // For "<k=b>", five characters long, mid(3, 1) gives "b", hence part 1. A name missing
            // from noms would give -1.
            partie = int32_t(noms.indexOf(t.mid(3, t.size() - 4)));
            continue;
        }
        auto& v = n[t];
        // Only the first meeting of a form changes the size; parts without it stay at zero, so z
        // ends as 0, 0, 6 and can be read for all three parts.
        v.resize(size_t(nbParties), 0);
        ++v[size_t(partie)];
    }
    return n;
}

}  // namespace

// The expected values come from the raw text, not from the partition, so an error in the program's
// own counting cannot hide in both sides of the comparison.
TEST_F(SpecTotTest, CellsShowTheCountsAndTheHypergeometricScoreOfEachPart)
{
    Partitionne(kTexte);
    Calcule();
    const auto comptes = CompteParPartie(kTexte, 3);
    std::vector<int32_t> tailles(3, 0);
    for (const auto& [forme, k] : comptes)
        for (size_t j = 0; j < 3; ++j)
            tailles[j] += k[j];
    // The parts hold 13, 13 and 12 words, so T is 38.
    const double T = tailles[0] + tailles[1] + tailles[2];
    ASSERT_EQ(modele->rowCount(), 4);  // w x y z, all of frequency 2 or more
    ASSERT_EQ(modele->columnCount(), 4);
    EXPECT_EQ(modele->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("[96/0]"));
    EXPECT_EQ(modele->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("b"));
    int32_t positifs = 0, negatifs = 0;
    for (int r = 0; r < modele->rowCount(); ++r) {
        const QString texte = modele->data(modele->index(r, 0), Qt::DisplayRole).toString();
        // at() throws for a text that is not among the counted words, so an unexpected row fails
        // the test instead of comparing with zeros.
        const std::vector<int32_t>& k = comptes.at(texte);
        const int32_t F = k[0] + k[1] + k[2];
        for (int j = 0; j < 3; ++j) {
            // For x in part a this is 10 occurrences out of 12, in a part of 13 words out of 38,
            // where about 4 would be expected: a positive score.
            const int32_t s = SpecifArrondie(T, tailles[size_t(j)], F, k[size_t(j)], 0.05, -50);
            positifs += s > 0;
            negatifs += s < 0;
            const QModelIndex i = modele->index(r, j + 1);
            EXPECT_EQ(modele->data(i, Qt::DisplayRole).toString(), QString::number(k[size_t(j)])) << texte.toStdString();
            EXPECT_EQ(modele->data(i, RoleSpecif).toString(), TexteSpecifGrille(s)) << texte.toStdString() << j;
            if (s != 0) {
                EXPECT_EQ(modele->data(i, RoleCouleurSpecif).toUInt(),
                          s > 0 ? CouleurRGB(0, 0, 255) : CouleurRGB(255, 0, 0));
            }
        }
    }
    // Without these two checks the colour test above could be skipped for every cell and still
    // pass.
    EXPECT_GT(positifs, 0);
    EXPECT_GT(negatifs, 0);
    // Grid rows count from the header: the first term's row is odd, light green.
    EXPECT_EQ(modele->data(modele->index(0, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(240, 250, 240));
    EXPECT_EQ(modele->data(modele->index(1, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
}

TEST_F(SpecTotTest, GridListsTheFormsReachingTheMinimumFrequency)
{
    Partitionne(kTexte);
    // x and y occur 12 times, w 8, z 6.
    Calcule(8);
    // The bound is inclusive: w, with exactly 8, stays and z, with 6, goes.
    EXPECT_EQ(Textes(), (QStringList{"x", "y", "w"}));
}

TEST_F(SpecTotTest, SpecificityTextsOfTheGrid)
{
    // Both sides of the limit are covered: 50 is still written as a number, 51 becomes stars
    // whatever its sign, and zero leaves the text empty.
    const std::pair<int32_t, const char*> cas[] = {{51, "***"}, {-51, "***"}, {50, "+50"}, {-50, "-50"},
                                                   {-3, "-3"},   {7, "+7"},    {0, ""}};
    for (const auto& [s, texte] : cas)
        EXPECT_EQ(TexteSpecifGrille(s), QString::fromLatin1(texte)) << s;
}

// One model goes through the whole sequence, each step starting from the state left by the one
// before, so the clicks cannot be reordered. The second argument of ClicEntete is true when
// sorting by frequency and false by specificity.
TEST_F(SpecTotTest, HeaderClicksAndRadioButtonsSortAsTheStatesSay)
{
    Partitionne(kTexte);
    Calcule();
    EXPECT_EQ(modele->EtatTri(), ModeleSpecTot::AucunTri);
    // Form column: ascending, descending, ascending.
    modele->ClicEntete(0, true);
    EXPECT_EQ(Textes(), (QStringList{"w", "x", "y", "z"}));
    modele->ClicEntete(0, true);
    EXPECT_EQ(Textes(), (QStringList{"z", "y", "x", "w"}));
    EXPECT_EQ(modele->EtatTri(), ModeleSpecTot::AlphaDecroissant);
    modele->ClicEntete(0, true);
    EXPECT_EQ(Textes(), (QStringList{"w", "x", "y", "z"}));

    // A new part by frequency: decreasing first, then increasing. Part a: x 10, w 2, y 1, z 0.
    modele->ClicEntete(1, true);
    // Column 0 holds the forms, so column 1 is part 0.
    EXPECT_EQ(modele->PartieCourante(), 0);
    EXPECT_EQ(modele->EtatTri(), ModeleSpecTot::FreqDecroissante);
    EXPECT_EQ(Textes(), (QStringList{"x", "w", "y", "z"}));
    modele->ClicEntete(1, true);
    EXPECT_EQ(modele->EtatTri(), ModeleSpecTot::FreqCroissante);
    EXPECT_EQ(Textes(), (QStringList{"z", "y", "w", "x"}));

    // Specificity: every non-zero term comes before the zeros, in either direction.
    const auto verifie = [&](bool decroissant) {
        std::vector<int32_t> s;
        for (int32_t t : modele->Termes())
            s.push_back(modele->Specificite(t, 0));
        // Scores such as 5, -4, 0, 0 pass as decreasing, while 5, 0, 0, -4 fail although they are
        // in numerical order. With no zero at all, the check on the tail passes on an empty range.
        const auto zero = std::find(s.begin(), s.end(), 0);
        EXPECT_TRUE(std::all_of(zero, s.end(), [](int32_t v) { return v == 0; }));
        EXPECT_TRUE(decroissant ? std::is_sorted(s.begin(), zero, std::greater<>()) : std::is_sorted(s.begin(), zero));
        // At least two non-zero scores are required, otherwise the order check would prove
        // nothing.
        EXPECT_GE(zero - s.begin(), 2);
    };
    modele->ChoisitTriSpecificite();
    EXPECT_EQ(modele->EtatTri(), ModeleSpecTot::SpecDecroissante);
    verifie(true);
    modele->ClicEntete(1, false);
    EXPECT_EQ(modele->EtatTri(), ModeleSpecTot::SpecCroissante);
    verifie(false);
    // Back to frequency: decreasing at once.
    modele->ChoisitTriFrequence();
    EXPECT_EQ(modele->EtatTri(), ModeleSpecTot::FreqDecroissante);
    EXPECT_EQ(Textes().first(), QStringLiteral("x"));
    // Another part with specificity selected starts decreasing.
    modele->ClicEntete(2, false);
    EXPECT_EQ(modele->PartieCourante(), 1);
    EXPECT_EQ(modele->EtatTri(), ModeleSpecTot::SpecDecroissante);
    EXPECT_EQ(Textes().first(), QStringLiteral("y"));
    // A refill keeps the state and the current part.
    modele->Remplit(partition.get(), calcul.get(), 4, false);
    EXPECT_EQ(modele->EtatTri(), ModeleSpecTot::SpecDecroissante);
    EXPECT_EQ(modele->PartieCourante(), 1);
}

TEST_F(SpecTotTest, SegmentsFollowTheirFormsAlphabeticallyAndCountTheirOccurrencesPerPart)
{
    // Items: 0 k 1 =a 2 x 3 y 4 w | 5 k 6 =b 7 x 8 y 9 x 10 w | 11 k 12 =c 13 y 14 x 15 w 16 z
    Partitionne(QStringLiteral("<k=a> x y w <k=b> x y x w <k=c> y x w z"));
    const baseQuorix14& b = *base->base;
    const int32_t w = base->num("w"), x = base->num("x"), y = base->num("y");
    essai::SegmentsEssai segments;
    // Both lists run in parallel: the segment at index i has its forms in formes[i] and its
    // starting items in positions[i]. The segments are not given in alphabetical order, so the
    // sort below has work to do.
    segments.formes = {{y, x}, {x, y}, {x, y, w}, {x, w}};
    segments.positions = {{3, 8, 13}, {2, 7}, {7}, {9, 14}};
    base->base->AssigneSR(&segments);
    Calcule(1, true);
    // Segments are numbered after the last form, so segment i is the term s0 + i. Before any sort
    // they follow the four forms in Termes().
    const int32_t s0 = b.Nbart() + 1;
    ASSERT_EQ(modele->Termes().size(), 8u);
    EXPECT_EQ(modele->Termes()[4], s0);
    EXPECT_EQ(modele->Frequence(s0, 0), 1);
    EXPECT_EQ(modele->Frequence(s0, 1), 1);
    EXPECT_EQ(modele->Frequence(s0, 2), 1);
    // Segment 3 starts at items 9 and 14, which fall in b (items 5 to 10) and in c (11 to 16): one
    // occurrence in each.
    EXPECT_EQ(modele->Frequence(s0 + 3, 1), 1);
    EXPECT_EQ(modele->Frequence(s0 + 3, 2), 1);
    EXPECT_EQ(modele->Frequence(s0 + 1, 2), 0);
    modele->ClicEntete(0, true);
    // A segment's text ends with a space. Segments are mixed with the forms, each after the form
    // it begins with, rather than kept in a block at the end.
    EXPECT_EQ(Textes(), (QStringList{"w", "x", "x w ", "x y ", "x y w ", "y", "y x ", "z"}));
    modele->ClicEntete(0, true);
    EXPECT_EQ(Textes(), (QStringList{"z", "y x ", "y", "x y w ", "x y ", "x w ", "x", "w"}));

    // Without segments attached, asking for them adds nothing.
    base->base->AssigneSR(nullptr);
    modele->Remplit(partition.get(), calcul.get(), 4, true);
    EXPECT_EQ(modele->Termes().size(), 4u);
}
