/*
 * Builds small texts where a key item followed by a content item opens a section, then checks what
 * a Partition derives from them: sections, parts, counts per part, masks and position lookups.
 * Expected values are worked out by hand or come from a plain walk of the text. One rule runs
 * through the keyed cases: a section starts after its key and content, those two items belong to
 * the section before, and items ahead of the first key count with the first section. Segments and
 * cuttings are attached once the partition is built. The last test covers the ordering of
 * StructSpec records alone.
 */
#include "BaseEssai.h"
#include "Partition.h"
#include "StructSpec.h"
#include "Tgen.h"
#include "decoupageEnSections14.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <numeric>

using essai::BaseEssai;

namespace {

// Items: 0 a, 1 b, 2 @k, 3 =x, 4 c, 5 d, 6 @k, 7 =y, 8 e, 9 @k, 10 =x, 11 f. The positions
// expected of this text below follow this numbering.
const QString kTexte = QStringLiteral("a b <k=x> c d <k=y> e <k=x> f");

class PartitionTest : public essai::TestFrancais {};

// Gives one value more than there are sections: the last entry of Sections is a sentinel whose
// debut is the end of the text, so section s spans from its own debut up to, but not including,
// the next one.
std::vector<int32_t> debuts(const Partition& p)
{
    std::vector<int32_t> d;
    for (const SectionPartition& s : p.Sections)
        d.push_back(s.debut);
    return d;
}

}  // namespace

TEST_F(PartitionTest, PartsSectionsAndSizesOfTheKeyedText)
{
    BaseEssai b(kTexte);
    Partition p(b.base.get(), b.num("@k"));
    EXPECT_EQ(p.Nom, "k");
    EXPECT_EQ(p.NbParties, 2);
    EXPECT_EQ(p.NbSections, 3);
    EXPECT_EQ(p.ContenusParties, (std::vector<int32_t>{b.num("=x"), b.num("=y")}));
    // Section 0 runs from 4 up to 8 and so holds items 6 and 7, which open y; 12 is the sentinel.
    EXPECT_EQ(debuts(p), (std::vector<int32_t>{4, 8, 11, 12}));
    EXPECT_EQ(p.Sections[0].partie, 0);
    EXPECT_EQ(p.Sections[1].partie, 1);
    EXPECT_EQ(p.Sections[2].partie, 0);
    // x counts a, b, c, d and f, the first two from before any key; y counts e alone. Key and
    // content items are not forms and add nothing.
    EXPECT_EQ(p.TaillesParties, (std::vector<int32_t>{5, 1}));
    EXPECT_EQ(p.NbFormesParties, (std::vector<int32_t>{5, 1}));
    EXPECT_EQ(p.NbHapaxParties, (std::vector<int32_t>{5, 1}));
    EXPECT_EQ(p.FmaxParties, (std::vector<int32_t>{1, 1}));
    // Each form occurs once, so the tie for the greatest frequency goes to the lowest form number
    // of the part.
    EXPECT_EQ(p.FormeFmaxParties, (std::vector<int32_t>{b.num("a"), b.num("e")}));
    EXPECT_EQ(p.PartiesActives, (std::vector<uint8_t>{1, 1}));
    EXPECT_EQ(p.PartiesSelectionnees, (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(p.CouleursParties, (std::vector<int32_t>{0xFF0000, 0xFF0000}));
    EXPECT_FALSE(p.EstTgen());
    EXPECT_EQ(p.RetourneLibelle(), "");
    EXPECT_EQ(p.RetourneDescription(), "Ceci est une partie XXX");
    EXPECT_EQ(p.RetourneCouleur(), 0xFF0000);
}

TEST_F(PartitionTest, PartsComeInTheOrderOfTheirContents)
{
    BaseEssai b(QStringLiteral("<k=zz> a a <k=mm> b <k=aa> c c c <k=mm> d"));
    Partition p(b.base.get(), b.num("@k"));
    ASSERT_EQ(p.NbParties, 3);
    // aa is the last name to appear in the text but the first part: parts are numbered by
    // ascending content entry. mm gathers its two sections, b and d.
    EXPECT_EQ(p.ContenusParties,
              (std::vector<int32_t>{b.num("=aa"), b.num("=mm"), b.num("=zz")}));
    EXPECT_EQ(p.TaillesParties, (std::vector<int32_t>{3, 2, 2}));
    EXPECT_EQ(p.FmaxParties, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(p.NbHapaxParties, (std::vector<int32_t>{0, 2, 0}));
    EXPECT_EQ(p.FreqForme(b.num("c"), 0), 3);
    EXPECT_EQ(p.FreqForme(b.num("a"), 2), 2);
    EXPECT_EQ(p.FreqForme(b.num("d"), 1), 1);
}

TEST_F(PartitionTest, FormTableHasOneRowPerFormAndMatchesTheText)
{
    BaseEssai b(QStringLiteral("a b . a <k=x> c a ; <k=y> b b a <k=x> c"));
    Partition p(b.base.get(), b.num("@k"));
    const baseQuorix14& base = *b.base;
    EXPECT_EQ(p.NbLignesFormes(), base.Nbform());
    for (int32_t f = 0; f < base.Nbform(); ++f) {
        int32_t total = 0;
        for (int32_t j = 0; j < p.NbParties; ++j) {
            // Items before the first key count with the first section.
            int32_t attendu = 0;
            for (int32_t pos = 0; pos < base.Nbitem(); ++pos)
                attendu += base.Tnum(pos) == f && p.RetournePartieItem(pos) == j;
            EXPECT_EQ(p.FreqForme(f, j), attendu) << f << " " << j;
            EXPECT_EQ(frequenceEntiteDansPartie(&p, f, j), attendu);
            total += p.FreqForme(f, j);
        }
        // Each item falls in one part, so a row adds up to the form's frequency in the base; an
        // item dropped or counted twice at a section's edge would show here.
        EXPECT_EQ(total, base.RetourneFrq(f));
    }
    EXPECT_EQ(std::accumulate(p.TaillesParties.begin(), p.TaillesParties.end(), 0), base.Nbocc());
    // No row past the forms, whatever is attached to the base.
    EXPECT_EQ(p.FreqForme(base.Nbform(), 0), 0);
    EXPECT_EQ(p.FreqForme(-1, 0), 0);
    EXPECT_EQ(p.FreqForme(0, p.NbParties), 0);
}

TEST_F(PartitionTest, PartOfAnItem)
{
    BaseEssai b(kTexte);
    Partition p(b.base.get(), b.num("@k"));
    // Items 6 and 7 still give 0, and 9 and 10 give 1, since a key and its content close the
    // section they follow.
    const std::vector<int32_t> attendu = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0};
    for (int32_t pos = 0; pos < 12; ++pos)
        EXPECT_EQ(p.RetournePartieItem(pos), attendu[size_t(pos)]) << pos;
    EXPECT_EQ(p.RetournePartieItem(12), -1);
    EXPECT_EQ(p.RetournePartieItem(-1), -1);
}

TEST_F(PartitionTest, MaskFollowsTheSelectedParts)
{
    BaseEssai b(kTexte);
    Partition p(b.base.get(), b.num("@k"));
    // No part is selected at first, so the mask holds one zero byte for each of the 12 items.
    EXPECT_EQ(p.RetourneMasque(), std::vector<uint8_t>(12, 0));
    p.PartiesSelectionnees[1] = 1;
    EXPECT_EQ(p.RetourneMasque(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}));
    p.PartiesSelectionnees = {1, 0};
    // Part 0 has two sections apart from each other: its mask is set from 0 to 7 and at 11, the
    // complement of part 1's.
    EXPECT_EQ(p.RetourneMasque(), (std::vector<uint8_t>{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1}));
}

TEST_F(PartitionTest, OccurrencesInSectionsAndParts)
{
    BaseEssai b(kTexte);
    Partition p(b.base.get(), b.num("@k"));
    // 9 lies in section 1, while 12 is the end of the text and belongs to no section, so section
    // 2, which is [11, 12), counts none.
    const int32_t positions[] = {5, 9, 12};
    EXPECT_EQ(p.NbOccSection(positions, 3, 1), 1); // section [8, 11)
    EXPECT_EQ(p.NbOccSection(positions, 3, 2), 0);
    EXPECT_EQ(p.NbOccSection(positions, 3, 3), 0); // past the last section
    EXPECT_EQ(p.NbOccSection(positions, 3, -1), 0);
    // The items before the first key belong to section 0, as in the form table.
    const int32_t debut[] = {0, 1, 5};
    EXPECT_EQ(p.NbOccSection(debut, 3, 0), 3);

    CouleursTgen tour;
    const Tgen t(std::vector<int32_t>{0, 3, 4, 8, 9, 10, 11}, QStringLiteral("t"), tour);
    // Positions 0, 3, 4 and 11 fall in part 0, and 8, 9 and 10 in part 1. Position 3 is a content
    // and 9 a key: any item can be counted, not forms alone.
    EXPECT_EQ(p.NbOccTgenPartie(&t, 0), 4);
    EXPECT_EQ(p.NbOccTgenPartie(&t, 1), 3);
    EXPECT_EQ(p.NbOccTgenPartie(&t, 2), 0);
    EXPECT_EQ(p.NbOccTgenPartie(nullptr, 0), 0);
    EXPECT_EQ(p.NbOccTgenParties(&t), (std::vector<int32_t>{4, 3}));
}

TEST_F(PartitionTest, FrequencyOfOtherEntriesAndSegments)
{
    BaseEssai b(QStringLiteral("a . b <k=x> a . <k=y> b . a"));
    const baseQuorix14& base = *b.base;
    Partition p(b.base.get(), b.num("@k"));
    EXPECT_EQ(frequenceEntiteDansPartie(&p, b.num("."), 0), 2);
    EXPECT_EQ(frequenceEntiteDansPartie(&p, b.num("."), 1), 1);
    // A key's own items close the section before it.
    EXPECT_EQ(frequenceEntiteDansPartie(&p, b.num("=y"), 0), 1);
    EXPECT_EQ(frequenceEntiteDansPartie(&p, base.Nbart(), 0), 0);
    EXPECT_EQ(frequenceEntiteDansPartie(&p, -1, 0), 0);
    EXPECT_EQ(frequenceEntiteDansPartie(&p, b.num("a"), 5), 0);

    // Segments are numbered from Nbart() + 1; Nbart() itself names neither an entry nor a segment
    // and counts zero.
    const int32_t segment = base.Nbart() + 1;
    EXPECT_EQ(frequenceEntiteDansPartie(&p, segment, 0), 0); // no segments attached
    essai::SegmentsEssai seg;
    seg.formes = {{b.num("a"), b.num(".")}};
    seg.positions = {{9, 0, 5}}; // unordered, as a segment engine may give them
    b.base->AssigneSR(&seg);
    // Positions 0 and 5 lie in x and 9 in y. The count comes from the attached list, so it must
    // not depend on that list being sorted.
    EXPECT_EQ(frequenceEntiteDansPartie(&p, segment, 0), 2);
    EXPECT_EQ(frequenceEntiteDansPartie(&p, segment, 1), 1);
    EXPECT_EQ(frequenceEntiteDansPartie(&p, segment + 1, 0), 0); // beyond the attached segments
    EXPECT_EQ(p.FreqForme(base.Nbform(), 0), 0);

    // Several parts at once, in the order asked, a part that does not exist counting nothing.
    const std::vector<int32_t> parties{1, 0, 7, -1, 0};
    const std::pair<int32_t, std::vector<int32_t>> cas[] = {
        {b.num("a"), {1, 2, 0, 0, 2}},   {b.num("b"), {1, 1, 0, 0, 1}},   {b.num("."), {1, 2, 0, 0, 2}},
        {b.num("=y"), {0, 1, 0, 0, 1}},  {segment, {1, 2, 0, 0, 2}},      {segment + 1, {0, 0, 0, 0, 0}},
        {base.Nbart(), {0, 0, 0, 0, 0}}, {-1, {0, 0, 0, 0, 0}},
    };
    // Starts with one stale value: the call must replace it and size the vector to the five parts
    // asked for.
    std::vector<int32_t> frequences{9};
    for (const auto& [entite, attendu] : cas) {
        frequencesEntiteDansParties(&p, entite, parties, frequences);
        EXPECT_EQ(frequences, attendu) << entite;
    }
    // Without a partition the result still has one zero for each part asked for.
    frequencesEntiteDansParties(nullptr, b.num("a"), parties, frequences);
    EXPECT_EQ(frequences, std::vector<int32_t>(5, 0));
    // seg is declared after b and so destroyed before it; the base is detached from it first.
    b.base->AssigneSR(nullptr);
}

// A key type that ends the text, or is not followed by a content, opens no part.
TEST_F(PartitionTest, KeyWithoutContentOpensNothing)
{
    struct Cas {
        const char* texte;
        int32_t parties;
        std::vector<int32_t> debuts;
        std::vector<int32_t> tailles;
    };
    // In the third text the items are a @k =x b @k @k c: neither bare key cuts, so the one section
    // runs from 3 up to 7 and the part counts a, b and c. The last text has no section, which
    // leaves the sentinel at 1 alone.
    const Cas cas[] = {
        {"a <k=x> b @k", 1, {3, 5}, {2}},
        {"a @k b <k=x> c", 1, {5, 6}, {3}},
        {"a <k=x> b @k @k c", 1, {3, 7}, {3}},
        {"@k", 0, {1}, {}},
    };
    for (const Cas& c : cas) {
        BaseEssai b(QString::fromUtf8(c.texte));
        Partition p(b.base.get(), b.num("@k"));
        EXPECT_EQ(p.NbParties, c.parties) << c.texte;
        EXPECT_EQ(debuts(p), c.debuts) << c.texte;
        EXPECT_EQ(p.TaillesParties, c.tailles) << c.texte;
        EXPECT_EQ(p.NbSections + 1, int32_t(p.Sections.size())) << c.texte;
        for (int32_t pos = 0; pos < b.base->Nbitem(); ++pos)
            EXPECT_EQ(p.RetournePartieItem(pos), c.parties ? 0 : -1) << c.texte;
    }
}

TEST_F(PartitionTest, KeyFollowedByAFormNamesNoPart)
{
    // "b" after the bare key must not become a part name.
    BaseEssai b(QStringLiteral("<k=x> a @k b <k=y> c"));
    Partition p(b.base.get(), b.num("@k"));
    // The bare key does not close x either: b stays in it, which makes its size 2.
    EXPECT_EQ(p.ContenusParties, (std::vector<int32_t>{b.num("=x"), b.num("=y")}));
    EXPECT_EQ(p.TaillesParties, (std::vector<int32_t>{2, 1}));
}

TEST_F(PartitionTest, PartWithoutForms)
{
    BaseEssai b(QStringLiteral("<k=x> a b <k=y> . <k=x> c"));
    Partition p(b.base.get(), b.num("@k"));
    ASSERT_EQ(p.NbParties, 2);
    EXPECT_EQ(p.TaillesParties[1], 0);
    EXPECT_EQ(p.NbFormesParties[1], 0);
    EXPECT_EQ(p.FmaxParties[1], 0);
    // Zero is also a valid form number, so this value means something only where FmaxParties is
    // above zero.
    EXPECT_EQ(p.FormeFmaxParties[1], 0);
}

TEST_F(PartitionTest, WholeCorpusWithoutKey)
{
    BaseEssai b(kTexte);
    const baseQuorix14& base = *b.base;
    // A negative key makes the whole text one part with a single section starting at 0.
    Partition p(b.base.get(), -1);
    EXPECT_EQ(p.Nom, "CORPUS--");
    EXPECT_EQ(p.NbParties, 1);
    EXPECT_EQ(p.NbSections, 1);
    EXPECT_EQ(debuts(p), (std::vector<int32_t>{0, 12}));
    EXPECT_EQ(p.TaillesParties[0], base.Nbocc());
    EXPECT_EQ(p.NbFormesParties[0], base.Nbform());
    EXPECT_EQ(p.NbHapaxParties[0], base.Nhap());
    EXPECT_EQ(p.FmaxParties[0], base.Fmax());
    EXPECT_EQ(p.FormeFmaxParties[0], 0);
    // There is no content to name the part, so 0 stands here as a filler and must not be read as a
    // content entry.
    EXPECT_EQ(p.ContenusParties[0], 0);
    EXPECT_EQ(p.FreqForme(b.num("c"), 0), 1);
    EXPECT_EQ(p.RetournePartieItem(11), 0);
    p.PartiesSelectionnees[0] = 1;
    EXPECT_EQ(p.RetourneMasque(), std::vector<uint8_t>(12, 1));
}

TEST_F(PartitionTest, CuttingGivesEverySectionItsUnit)
{
    // Units cut at "§": [0, 4) [4, 10) [10, 14) [14, 17).
    BaseEssai b(QStringLiteral("a b <k=x> § c <k=y> d e § f <k=x> § g h"));
    const int32_t delim = b.num("§");
    decoupageEnSections14 d(b.base.get(), &delim, 1, b.num("@k"));
    ASSERT_EQ(d.Bornes, (std::vector<int32_t>{0, 4, 10, 14, 17}));
    Partition p(b.base.get(), b.num("@k"));
    ASSERT_EQ(debuts(p), (std::vector<int32_t>{4, 8, 14, 17}));
    p.AssocieDecoupage(&d);
    EXPECT_EQ(p.Decoupage, &d);
    // The start has moved from 4 to 0, so the section covers the items before the first key. Its
    // unit is then 0, whereas item 4 lies in unit 1.
    EXPECT_EQ(p.Sections[0].debut, 0);
    EXPECT_EQ(p.Sections[0].unite, 0);
    // Section 1 starts at 8, inside [4, 10); section 2 starts at 14, exactly on the boundary that
    // opens unit 3.
    EXPECT_EQ(p.Sections[1].unite, 1);
    EXPECT_EQ(p.Sections[2].unite, 3); // the last unit too
    // The sentinel takes the number of units, one past the last unit.
    EXPECT_EQ(p.Sections[3].unite, d.NbSections);
}

TEST_F(PartitionTest, SectionsPastTheLastBoundaryGetTheLastUnit)
{
    BaseEssai b(QStringLiteral("a § b <k=x> c <k=y> d <k=x>"));
    const int32_t delim = b.num("§");
    decoupageEnSections14 d(b.base.get(), &delim, 1, -1);
    Partition p(b.base.get(), b.num("@k"));
    p.AssocieDecoupage(&d);
    ASSERT_EQ(d.NbSections, 2);
    // Sections start at 5, 8 and 11. The last one is empty: 11 is both the end of the text and the
    // last boundary of the cutting, yet it gets unit 1, not 2.
    for (int32_t s = 1; s < p.NbSections; ++s)
        EXPECT_EQ(p.Sections[size_t(s)].unite, 1) << s;
}

TEST_F(PartitionTest, ReinitListeEmptiesTheOwnMap)
{
    BaseEssai b(kTexte);
    Partition p(b.base.get(), b.num("@k"));
    p.ListeNumTextes[3] = "trois";
    p.ReinitListe({{1, "un"}});
    EXPECT_TRUE(p.ListeNumTextes.empty());
}

// The counts and statistics against a plain walk of the text, on texts drawn at random.
TEST_F(PartitionTest, CountsOfEitherStorageAgreeWithAPlainWalkOfTheText)
{
    const QStringList peuDeValeurs = {"a", "b", "c", "d", "e", "f", "g", "h", ".", "<k=x>", "<k=y>",
                                      "<k=z>", "<j=u>", "@k"};
    // Many key values, most parts of a few forms: the sparse storage's case.
    QStringList beaucoupDeValeurs = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", ".", "<j=u>", "@k"};
    for (int v = 0; v < 60; ++v)
        beaucoupDeValeurs << QStringLiteral("<k=v%1>").arg(v);
    uint32_t graine = 7;
    for (int essai = 0; essai < 40; ++essai) {
        const QStringList& jetons = essai % 2 == 0 ? peuDeValeurs : beaucoupDeValeurs;
        QStringList texte;
        for (int i = 0; i < (essai % 2 == 0 ? 60 : 240); ++i) {
            // Unsigned arithmetic wraps, so each run draws the same texts. The high half is used
            // because the low bits of such a generator repeat after few draws.
            graine = graine * 1103515245u + 12345u;
            texte << jetons[int((graine >> 16) % uint32_t(jetons.size()))];
        }
        BaseEssai b(texte.join(u' '));
        const baseQuorix14& base = *b.base;
        const int32_t cle = b.num("@k");
        // With no @k in the text there is nothing to partition on, and a negative key would give
        // the whole-corpus partition, which the walk below does not model.
        if (cle < 0)
            continue;
        // Each storage is forced in turn on the same text, so both must give the same answers
        // whichever suits the data better.
        for (const Partition::Stockage stockage : {Partition::Stockage::Dense, Partition::Stockage::Creux}) {
            Partition p(b.base.get(), cle, stockage);
            EXPECT_EQ(p.TableDense(), stockage == Partition::Stockage::Dense);
            // Plain walk: a section opens after a key and its content; what precedes the first
            // section goes with it.
            std::vector<int32_t> partieDe(size_t(base.Nbitem()), -1);
            int32_t courante = -1;
            for (int32_t pos = 0; pos < base.Nbitem(); ++pos) {
                const int32_t e = base.Tnum(pos), suivant = base.Tnum(pos + 1);
                // Contents are numbered after forms, punctuation and keys, so this sum is the
                // first content entry. A following item below it leaves the key bare, and the key
                // then stays an ordinary item of the current section.
                if (e == cle && suivant >= base.Nbform() + base.Nbponct() + base.Nbcle()) {
                    const std::vector<int32_t>& contenus = p.ContenusParties;
                    const auto it = std::find(contenus.begin(), contenus.end(), suivant);
                    ASSERT_NE(it, contenus.end());
                    const int32_t partie = int32_t(it - contenus.begin());
                    // The first key has no section before it, so its own two items go to the part
                    // it opens.
                    if (courante < 0)
                        courante = partie;
                    // Must come before courante changes: the key and its content go to the section
                    // they close.
                    partieDe[size_t(pos)] = partieDe[size_t(pos) + 1] = courante;
                    courante = partie;
                    ++pos;
                    continue;
                }
                partieDe[size_t(pos)] = courante;
            }
            const auto premier =
                std::find_if(partieDe.begin(), partieDe.end(), [](int32_t x) { return x >= 0; });
            // Gives the items ahead of the first section that section's part. When no key has a
            // content, premier is the end and the items stay at -1.
            if (premier != partieDe.end())
                std::fill(partieDe.begin(), premier, *premier);
            for (int32_t j = 0; j < p.NbParties; ++j) {
                int32_t taille = 0, nbFormes = 0, nbHapax = 0, fmax = 0, formeFmax = 0;
                for (int32_t f = 0; f < base.Nbform(); ++f) {
                    int32_t n = 0;
                    for (int32_t pos = 0; pos < base.Nbitem(); ++pos)
                        n += base.Tnum(pos) == f && partieDe[size_t(pos)] == j;
                    EXPECT_EQ(p.FreqForme(f, j), n);
                    taille += n;
                    nbFormes += n > 0;
                    nbHapax += n == 1;
                    // Strictly greater, with f ascending, keeps the lowest form number on a tie,
                    // and leaves both values at 0 for a part without forms.
                    if (n > fmax) {
                        fmax = n;
                        formeFmax = f;
                    }
                }
                EXPECT_EQ(p.TaillesParties[size_t(j)], taille) << essai;
                EXPECT_EQ(p.NbFormesParties[size_t(j)], nbFormes) << essai;
                EXPECT_EQ(p.NbHapaxParties[size_t(j)], nbHapax) << essai;
                EXPECT_EQ(p.FmaxParties[size_t(j)], fmax) << essai;
                EXPECT_EQ(p.FormeFmaxParties[size_t(j)], formeFmax) << essai;
                // A whole part read at once gives the same counts, forms increasing.
                std::vector<std::pair<int32_t, int32_t>> lus, attendus;
                // lus is compared as a sequence, so the visit must skip forms absent from the part
                // as well as keep the order.
                p.PourChaqueForme(j, [&](int32_t f, int32_t n) { lus.emplace_back(f, n); });
                for (int32_t f = 0; f < base.Nbform(); ++f)
                    if (p.FreqForme(f, j) != 0)
                        attendus.emplace_back(f, p.FreqForme(f, j));
                EXPECT_EQ(lus, attendus) << essai << " " << j;
            }
            for (int32_t pos = 0; pos < base.Nbitem(); ++pos)
                EXPECT_EQ(p.RetournePartieItem(pos), partieDe[size_t(pos)]) << essai << " " << pos;
            // Any positions, with repeats and one past the text, counted part by part.
            std::vector<int32_t> positions;
            // Takes positions 0, 1, 3, 4, 6, 7 and so on, the odd ones twice: the list begins 0,
            // 1, 1, 3, 3, 4.
            for (int32_t pos = 0; pos < base.Nbitem(); pos += 1 + pos % 3)
                positions.insert(positions.end(), 1 + size_t(pos % 2), pos);
            positions.push_back(base.Nbitem());
            std::map<int32_t, int32_t> parPartie;
            for (int32_t pos : positions)
                if (pos < base.Nbitem())
                    ++parPartie[partieDe[size_t(pos)]];
            std::vector<std::pair<int32_t, int32_t>> comptes;
            p.ComptesPositionsParPartie(positions, comptes);
            // The map iterates by ascending part number, so the pairs must come in that order,
            // leaving out parts that no position falls in.
            const std::vector<std::pair<int32_t, int32_t>> attendus(parPartie.begin(), parPartie.end());
            EXPECT_EQ(comptes, attendus) << essai;
        }
    }
}

TEST(StructSpecOrder, GreatestSpecificityFirstWithoutOverflow)
{
    // The two extremes rule out comparing by subtraction: grand minus -3 does not fit in 32 bits.
    const int32_t grand = std::numeric_limits<int32_t>::max();
    const int32_t petit = std::numeric_limits<int32_t>::min();
    std::vector<StructSpec> v = {{0, 5, 1, -3}, {1, 5, 2, grand}, {2, 5, 3, 7}, {3, 5, 4, petit}};
    // Sorts on the fourth field. This overload receives qsort's untyped pointers, while the direct
    // calls below pass StructSpec objects; both must agree on the sign.
    std::qsort(v.data(), v.size(), sizeof(StructSpec), ComparaisonSpecifDecroissante);
    std::vector<int32_t> ordre;
    for (const StructSpec& s : v)
        ordre.push_back(s.num);
    EXPECT_EQ(ordre, (std::vector<int32_t>{1, 2, 0, 3}));
    const StructSpec haut{0, 0, 0, grand}, bas{0, 0, 0, petit};
    EXPECT_LT(ComparaisonSpecifDecroissante(haut, bas), 0);
    EXPECT_GT(ComparaisonSpecifDecroissante(bas, haut), 0);
    // Only the specificity counts: records that differ in their other fields compare as equal.
    EXPECT_EQ(ComparaisonSpecifDecroissante(StructSpec{1, 0, 0, 4}, StructSpec{2, 9, 9, 4}), 0);
    // Swapping the arguments reverses the order into ascending, so the record holding petit,
    // number 3, comes to the front.
    std::sort(v.begin(), v.end(),
              [](const StructSpec& a, const StructSpec& b) { return SpecifDecroissante(b, a); });
    EXPECT_EQ(v.front().num, 3);
}
