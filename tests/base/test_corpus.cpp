/*
 * Checks the registry a Corpus keeps of bases, partitions and cuttings. The tests build small
 * bases from text, register them with what is built on them, then read the corpus's public lists.
 * A partition is handed over by unique_ptr and belongs to the corpus once accepted, while a base
 * stays with the BaseEssai that opened it. Withdrawing a base must also drop the partitions and
 * cuttings that refer to it.
 */
#include "BaseEssai.h"
#include "Corpus.h"

#include <gtest/gtest.h>

using essai::BaseEssai;

namespace {

class CorpusTest : public essai::TestFrancais {};

// Makes 14 items, a key and its content counting one each: <k=x> gives @k and =x. Two keys, k and
// j, let one base carry two distinct partitions.
const QString kTexte = QStringLiteral("a <k=x> b <j=u> c § <k=y> d <j=v> e");

std::unique_ptr<InfoSection> cuttingOf(baseQuorix14* base, int32_t delim)
{
    auto info = std::make_unique<InfoSection>();
    info->decoupage = std::make_unique<decoupageEnSections14>(base, &delim, 1, -1);
    return info;
}

}  // namespace

TEST_F(CorpusTest, OnePartitionPerKey)
{
    BaseEssai b(kTexte);
    Corpus c;
    EXPECT_TRUE(c.AjouteBase(b.base.get()));
    auto premiere = std::make_unique<Partition>(b.base.get(), b.num("@k"));
    EXPECT_EQ(c.IndexPartition(premiere.get()), -1);
    // The address is noted before the hand-over, since an accepted pointer comes back null.
    const Partition* enregistree = premiere.get();
    EXPECT_TRUE(c.AjoutePartition(premiere));
    EXPECT_EQ(premiere, nullptr);
    ASSERT_EQ(c.Partitions.size(), 1u);
    EXPECT_EQ(c.Partitions[0]->partition.get(), enregistree);
    EXPECT_TRUE(c.Partitions[0]->fenetres.empty());
    EXPECT_EQ(c.Partitions[0]->noeud, nullptr);

    auto doublon = std::make_unique<Partition>(b.base.get(), b.num("@k"));
    EXPECT_FALSE(c.AjoutePartition(doublon));
    ASSERT_NE(doublon, nullptr); // the caller keeps what was refused
    EXPECT_EQ(c.Partitions.size(), 1u);
    // Another object on the same base and key is found at index 0, so the lookup does not go by
    // address.
    EXPECT_EQ(c.IndexPartition(doublon.get()), 0);

    auto autre = std::make_unique<Partition>(b.base.get(), b.num("@j"));
    EXPECT_TRUE(c.AjoutePartition(autre));
    EXPECT_EQ(c.Partitions.size(), 2u);
    EXPECT_EQ(c.Partitions[1]->partition->Nom, "j");
    std::unique_ptr<Partition> rien;
    EXPECT_FALSE(c.AjoutePartition(rien));
    EXPECT_EQ(c.IndexPartition(nullptr), -1);
}

TEST_F(CorpusTest, RetireBaseFreesWhatWasBuiltOnIt)
{
    BaseEssai ancienne(kTexte), autre(kTexte);
    Corpus c;
    c.AjouteBase(ancienne.base.get());
    c.AjouteBase(autre.base.get());
    auto p1 = std::make_unique<Partition>(ancienne.base.get(), ancienne.num("@k"));
    auto p2 = std::make_unique<Partition>(autre.base.get(), autre.num("@j"));
    c.AjoutePartition(p1);
    c.AjoutePartition(p2);
    c.Decoupages.push_back(cuttingOf(ancienne.base.get(), ancienne.num("§")));
    c.Decoupages.push_back(cuttingOf(autre.base.get(), autre.num("§")));
    QObject fenetre;
    // The partition about to go has a window listed, so the withdrawal is tried on an entry in
    // use.
    c.Partitions[0]->fenetres.emplace_back(&fenetre);

    c.RetireBase(ancienne.base.get());
    EXPECT_EQ(c.Bases, std::vector<baseQuorix14*>{autre.base.get()});
    ASSERT_EQ(c.Partitions.size(), 1u);
    EXPECT_EQ(c.Partitions[0]->partition->Base, autre.base.get());
    ASSERT_EQ(c.Decoupages.size(), 1u);
    EXPECT_EQ(c.Decoupages[0]->decoupage->Base, autre.base.get());

    // The base itself belongs to its opener: still usable after withdrawal.
    EXPECT_EQ(ancienne.base->Nbitem(), 14);
    // A new base may take a key number the withdrawn one had.
    BaseEssai nouvelle(kTexte);
    c.AjouteBase(nouvelle.base.get());
    c.RetireBase(autre.base.get());
    auto p3 = std::make_unique<Partition>(nouvelle.base.get(), nouvelle.num("@j"));
    EXPECT_TRUE(c.AjoutePartition(p3));
    // p2 left with its base, so p3 is now the first entry.
    EXPECT_EQ(c.IndexPartition(c.Partitions[0]->partition.get()), 0);
    c.RetireBase(nouvelle.base.get());
    EXPECT_TRUE(c.Bases.empty());
    EXPECT_TRUE(c.Partitions.empty());
    EXPECT_TRUE(c.Decoupages.empty());
}

TEST_F(CorpusTest, EmptyRegistry)
{
    Corpus c;
    BaseEssai b(kTexte);
    const Partition p(b.base.get(), b.num("@k"));
    EXPECT_EQ(c.IndexPartition(&p), -1);
    c.RetireBase(b.base.get());
    EXPECT_TRUE(c.Bases.empty());
}
