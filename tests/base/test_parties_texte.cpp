// The runs and the text of one part of a partition, and the part numbers of a permutation line.

#include "BaseEssai.h"
#include "Partition.h"
#include "PartiesTexte.h"

#include <gtest/gtest.h>

using essai::BaseEssai;

namespace {

class PartiesTexteTest : public essai::TestFrancais {};

using Runs = std::vector<std::pair<int32_t, int32_t>>;

}  // namespace

TEST_F(PartiesTexteTest, RunsOfAPartJoinConsecutiveSectionsAndReachTheEnd)
{
    // Items: 0 k 1 =x 2 a | 3 k 4 =y 5 b | 6 k 7 =x 8 c | 9 k 10 =x 11 d
    BaseEssai b(QStringLiteral("<k=x> a <k=y> b <k=x> c <k=x> d"));
    Partition p(b.base.get(), b.num("@k"));
    EXPECT_EQ(IntervallesPartie(p, 0), (Runs{{0, 2}, {6, 11}}));
    EXPECT_EQ(IntervallesPartie(p, 1), (Runs{{3, 5}}));
    EXPECT_TRUE(IntervallesPartie(p, 2).empty());
    EXPECT_TRUE(IntervallesPartie(p, -1).empty());
}

TEST_F(PartiesTexteTest, TextOfAPartRewritesItsKeysAndBreaksAfterThePilcrow)
{
    BaseEssai b(QStringLiteral("<k=x> a b ¶ <k=y> c . <k=x> d <t=u> e <k=x> f"));
    Partition p(b.base.get(), b.num("@k"));
    // Sections of x: "a b ¶", then "d <t=u> e" joined with "f" (the same part follows).
    EXPECT_EQ(TextePartie(p, 0), QStringLiteral("<k=x>a b ¶ \n<k=x>d <t=u>e <k=x>f "));
    EXPECT_EQ(TextePartie(p, 1), QStringLiteral("<k=y>c . "));
    EXPECT_EQ(TextePartie(p, 5), QString());
}

TEST_F(PartiesTexteTest, AKeyAtTheEndOfTheTextEndsTheSection)
{
    BaseEssai b(QStringLiteral("<k=x> a <k=y> b @k"));
    Partition p(b.base.get(), b.num("@k"));
    EXPECT_EQ(TextePartie(p, 1), QStringLiteral("<k=y>b "));
    EXPECT_EQ(IntervallesPartie(p, 1), (Runs{{3, 6}}));
}

TEST_F(PartiesTexteTest, PermutationLineNumbers)
{
    std::vector<int32_t> n;
    EXPECT_TRUE(LitNumerosPermutation(QStringLiteral("3 1"), n));
    EXPECT_EQ(n, (std::vector<int32_t>{3, 1}));
    EXPECT_TRUE(LitNumerosPermutation(QStringLiteral("   3    1  "), n));
    EXPECT_EQ(n, (std::vector<int32_t>{3, 1}));
    EXPECT_TRUE(LitNumerosPermutation(QString(), n));
    EXPECT_TRUE(n.empty());
    EXPECT_FALSE(LitNumerosPermutation(QStringLiteral("3 x 1"), n));
    EXPECT_FALSE(LitNumerosPermutation(QStringLiteral("2.5"), n));
}

TEST_F(PartiesTexteTest, ExtractSeparatesSectionsApartAndStopsAtTheLimit)
{
    BaseEssai b(QStringLiteral("<k=x> a b ¶ <k=y> c . <k=x> d <t=u> e <k=x> f"));
    Partition p(b.base.get(), b.num("@k"));
    const QString ligne = u'\n' + QString(36, u'_') + u'\n';
    int32_t nb = -1;
    // Forms: a b ¶ d e f (the pilcrow is a form of the base).
    EXPECT_EQ(ExtraitPartie(p, 0, 1000, nb), QStringLiteral("<k=x>a b ¶ \n") + ligne + QStringLiteral("<k=x>d <t=u>e <k=x>f "));
    const int32_t toutes = nb;
    EXPECT_EQ(ExtraitPartie(p, 0, 2, nb), QStringLiteral("<k=x>a b "));
    EXPECT_EQ(nb, 2);
    // The limit may stop the last section in its middle.
    EXPECT_EQ(ExtraitPartie(p, 0, toutes - 1, nb), QStringLiteral("<k=x>a b ¶ \n") + ligne + QStringLiteral("<k=x>d <t=u>e "));
    EXPECT_EQ(nb, toutes - 1);
    EXPECT_EQ(ExtraitPartie(p, 1, 100, nb), QStringLiteral("<k=y>c . "));
    EXPECT_EQ(nb, 1);
    EXPECT_EQ(ExtraitPartie(p, 4, 100, nb), QString());
    EXPECT_EQ(nb, 0);
}
