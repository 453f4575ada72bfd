// The numbers behind the charts, against tables worked out by hand: the vocabulary growth of a
// 300-occurrence text and of a group, the Zipf curve, and a group's distribution over three
// parts of which one is empty.

#include "BaseEssai.h"

#include "CourbesStatistiques.h"
#include "Partition.h"
#include "Specif.h"
#include "Tgen.h"

#include <cmath>

namespace {

using essai::BaseEssai;

class Courbes : public essai::TestFrancais {};

// n tokens "w0 w1 ... w(n-1)", each prefixed by p.
QString mots(int n, const QString& p = QStringLiteral("w"))
{
    QStringList t;
    for (int i = 0; i < n; ++i)
        t << p + QString::number(i);
    return t.join(u' ');
}

TEST_F(Courbes, GrowthOfA300OccurrenceTextMatchesTheTableWorkedByHand)
{
    // 100 forms read three times over (300 occurrences), with punctuation and keys between
    // them that count as no occurrence.
    const QString cent = mots(100);
    BaseEssai b(QStringLiteral("<k=a> ") + cent + QStringLiteral(" . ") + cent + QStringLiteral(" <k=b> , ") + cent
                + QStringLiteral(" ."));
    ASSERT_EQ(b.base->Nbocc(), 300);
    const CourbesAccVoc c = CalculeCourbesAccVoc(*b.base);
    EXPECT_EQ(c.pas, 3);
    // (0, 0), then every third occurrence; the last one, 300, is such a point and comes once.
    ASSERT_EQ(c.empirique.size(), 101u);
    ASSERT_EQ(c.theorique.size(), 101u);
    ASSERT_EQ(c.difference.size(), 100u);
    EXPECT_EQ(c.empirique.front(), QPointF(0, 0));
    EXPECT_EQ(c.theorique.front(), QPointF(0, 0));
    for (size_t i = 1; i < c.empirique.size(); ++i) {
        EXPECT_EQ(c.empirique[i].x(), 3.0 * double(i));
        EXPECT_EQ(c.empirique[i].y(), std::min(3.0 * double(i), 100.0)) << i;
    }
    // Every form has frequency 3: th(n) = 100 - trunc(100 (1 - n/300)^3).
    const struct {
        int occ, theorique;
    } table[] = {
        {3, 3},     // 100 x 0.99^3 = 97.0299
        {30, 28},   // 100 x 0.9^3 = 72.9
        {60, 49},   // 100 x 0.8^3 = 51.2
        {99, 70},   // 100 x 0.67^3 = 30.0763
        {150, 88},  // 100 x 0.5^3 = 12.5
        {201, 97},  // 100 x 0.33^3 = 3.5937
        {270, 100}, // 100 x 0.1^3 = 0.1
        {300, 100},
    };
    for (const auto& l : table) {
        SCOPED_TRACE(l.occ);
        const size_t i = size_t(l.occ / 3);
        EXPECT_EQ(c.theorique[i], QPointF(l.occ, l.theorique));
        EXPECT_EQ(c.difference[i - 1], QPointF(l.occ, std::min(l.occ, 100) - l.theorique));
    }
    EXPECT_EQ(c.empirique.back(), QPointF(300, 100));
}

TEST_F(Courbes, SamplingStepAndTheoreticalEnds)
{
    // 12 345 occurrences: a step of 123, points at 123 ... 12 300 and at 12 345.
    BaseEssai grand(mots(12345));
    const CourbesAccVoc c = CalculeCourbesAccVoc(*grand.base);
    EXPECT_EQ(c.pas, 123);
    EXPECT_EQ(c.empirique.size(), 102u);
    EXPECT_EQ(c.theorique.size(), 102u);
    EXPECT_EQ(c.difference.size(), 101u);
    EXPECT_EQ(c.empirique[100].x(), 12300.0);
    EXPECT_EQ(c.empirique.back(), QPointF(12345, 12345));

    // Ten forms of frequency 1: 10 - trunc(10 x 0.5) = 5 after five occurrences.
    BaseEssai dix(mots(10));
    const VocabulaireTheorique v(*dix.base);
    EXPECT_EQ(v(0), 0);
    EXPECT_EQ(v(5), 5);
    EXPECT_EQ(v(10), 10);
    EXPECT_EQ(v.Spectre(), (std::vector<int32_t>{0, 10}));
}

TEST_F(Courbes, ATextUnderAHundredOccurrencesIsSampledAtEveryOne)
{
    // T / 100 would be 0, and occ % 0 undefined.
    BaseEssai b(QStringLiteral("a b a . c"));
    const CourbesAccVoc c = CalculeCourbesAccVoc(*b.base);
    EXPECT_EQ(c.pas, 1);
    const std::vector<QPointF> attendus{{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}};
    EXPECT_EQ(c.empirique, attendus);
    // a has frequency 2, b and c 1: th(n) = 3 - trunc(2 (1 - n/4) + (1 - n/4)^2).
    const std::vector<QPointF> theorique{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}};
    EXPECT_EQ(c.theorique, theorique);
}

TEST_F(Courbes, AnEmptyTextGivesEmptyCurvesWithoutNaN)
{
    BaseEssai b(QStringLiteral(". , <k=a>"));
    ASSERT_EQ(b.base->Nbocc(), 0);
    const CourbesAccVoc c = CalculeCourbesAccVoc(*b.base);
    EXPECT_TRUE(c.empirique.empty());
    EXPECT_TRUE(c.theorique.empty());
    EXPECT_TRUE(c.difference.empty());
    EXPECT_EQ(VocabulaireTheorique(*b.base)(0), 0);
    EXPECT_EQ(CourbeZipf(*b.base), std::vector<QPointF>());
}

TEST_F(Courbes, AGroupRisesByOneAtEachOccurrence)
{
    // Occurrences of "x" at items 1, 4, 6, 9; the "." items are no form occurrences.
    BaseEssai b(QStringLiteral("a x . b x c x . d x e"));
    const int32_t x = b.num(QStringLiteral("x"));
    const Tgen g(b.base.get(), &x, 1, QString(), -1);
    const std::vector<QPointF> attendus{{0, 0}, {2, 1}, {4, 2}, {6, 3}, {8, 4}, {9, 4}};
    EXPECT_EQ(CourbeAccroissementTgen(*b.base, g.EnsembleOcc), attendus);
}

TEST_F(Courbes, ZipfGivesOnePointPerFrequencyReached)
{
    // Frequencies 1, 1, 1, 2 and 5.
    BaseEssai b(QStringLiteral("e e e e e d d a b c"));
    const std::vector<QPointF> attendus{{5, 1}, {2, 2}, {1, 5}};
    EXPECT_EQ(CourbeZipf(*b.base), attendus);
}

TEST_F(Courbes, DecimationKeepsTheEndsAndAtMostTheLimit)
{
    std::vector<QPointF> points;
    for (int i = 0; i <= 100000; ++i)
        points.emplace_back(i, i / 2);
    const std::vector<QPointF> d = DecimeCourbe(points, 2000);
    ASSERT_EQ(d.size(), 2000u);
    EXPECT_EQ(d.front(), points.front());
    EXPECT_EQ(d.back(), points.back());
    EXPECT_TRUE(std::is_sorted(d.begin(), d.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));
    // No gap is wider than the even spread allows.
    for (size_t i = 1; i < d.size(); ++i)
        EXPECT_LE(d[i].x() - d[i - 1].x(), 51.0);
    const std::vector<QPointF> court(points.begin(), points.begin() + 10);
    EXPECT_EQ(DecimeCourbe(court, 2000), court);
}

TEST_F(Courbes, TwoFormGroupOverThreePartsWithAnEmptyOne)
{
    // Parts A (a b c c: 4 occurrences), B (none) and C (b b a c c c c: 7 occurrences).
    BaseEssai b(QStringLiteral("<k=A> a b c c . <k=B> <k=C> b b a c c c c"));
    Partition p(b.base.get(), b.num(QStringLiteral("@k")));
    ASSERT_EQ(p.NbParties, 3);
    ASSERT_EQ(p.TaillesParties, (std::vector<int32_t>{4, 0, 7}));
    const int32_t ab[] = {b.num(QStringLiteral("a")), b.num(QStringLiteral("b"))};
    const Tgen g(b.base.get(), ab, 2, QString(), -1);
    EXPECT_EQ(FrequencesTgenParties(p, g, false), (std::vector<int32_t>{2, 0, 3}));
    // 2 x 10 000 / 4; 0 / 1 for the empty part; 30 000 / 7 = 4 285.7, truncated.
    EXPECT_EQ(FrequencesTgenParties(p, g, true), (std::vector<int32_t>{5000, 0, 4285}));
    // Against the whole corpus (T = 11, f = 5), the empty part counting one occurrence.
    const std::vector<int32_t> s = SpecificitesTgenParties(p, g, 0.05, -50);
    EXPECT_EQ(s, (std::vector<int32_t>{SpecifArrondie(11, 4, 5, 2, 0.05, -50), SpecifArrondie(11, 1, 5, 0, 0.05, -50),
                                       SpecifArrondie(11, 7, 5, 3, 0.05, -50)}));
}

TEST_F(Courbes, PartsEndWhereTheirSectionsEndInTheText)
{
    struct Cas {
        const char* texte;
        std::vector<std::pair<int32_t, QString>> fins;  // form occurrences read, part name
    };
    const Cas cas[] = {
        // Text order against part order; the forms before the first key count with it.
        {"u <k=z> a b c <k=a> d . e <k=z> f", {{4, "z"}, {6, "a"}, {7, "z"}}},
        // Sections of one part that follow each other end once; an empty section ends too.
        {"<k=b> x <k=b> y <k=c> <k=a> z z", {{2, "b"}, {2, "c"}, {4, "a"}}},
        // No key: the whole corpus, one part.
        {"a b . c", {{3, "CORPUS--"}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        BaseEssai b{QString::fromUtf8(c.texte)};
        const int32_t cle = b.base->getNumCle(QStringLiteral("k"));
        Partition p(b.base.get(), cle);
        std::vector<std::pair<int32_t, QString>> fins;
        for (const auto& [position, partie] : FinsDesParties(p))
            fins.emplace_back(position, cle < 0 ? p.Nom : b.base->RetourneGraphie(p.ContenusParties[size_t(partie)]));
        EXPECT_EQ(fins, c.fins);
    }
}

TEST_F(Courbes, AConcentratedGroupIsOverUsedWhereItIsAndUnderUsedElsewhere)
{
    // "x" 20 times in the 25 occurrences of part A, never in the 200 of part C.
    BaseEssai b(QStringLiteral("<k=A> ") + QStringLiteral("x ").repeated(20) + mots(5, QStringLiteral("a"))
                + QStringLiteral(" <k=B> <k=C> ") + mots(200, QStringLiteral("c")));
    Partition p(b.base.get(), b.num(QStringLiteral("@k")));
    const int32_t x = b.num(QStringLiteral("x"));
    const Tgen g(b.base.get(), &x, 1, QString(), -1);
    const std::vector<int32_t> s = SpecificitesTgenParties(p, g, 0.05, -50);
    ASSERT_EQ(s.size(), 3u);
    // Over-use scores 1 - log10 P(X >= 20), 25 draws among 225 of which 20 are marked: only
    // X = 20 is in the tail.
    const double lnP = LnFact(205) - LnFact(5) - LnFact(200) - (LnFact(225) - LnFact(25) - LnFact(200));
    EXPECT_EQ(s[0], int32_t(std::floor(1 - lnP / std::log(10.0) + 0.5)));
    EXPECT_GT(s[0], 20);
    EXPECT_EQ(s[1], 0);
    EXPECT_LT(s[2], 0);
}

TEST_F(Courbes, RelativeFrequencyPastTheThirtyTwoBitProduct)
{
    // 300 000 occurrences of one form in a part of 400 000: 300 000 x 10 000 does not fit in
    // 32 bits.
    BaseEssai b(QStringLiteral("<k=A> ") + QStringLiteral("x ").repeated(300000) + QStringLiteral("y ").repeated(100000));
    Partition p(b.base.get(), b.num(QStringLiteral("@k")));
    const int32_t x = b.num(QStringLiteral("x"));
    const Tgen g(b.base.get(), &x, 1, QString(), -1);
    EXPECT_EQ(FrequencesTgenParties(p, g, true), (std::vector<int32_t>{7500}));
}

}  // namespace
