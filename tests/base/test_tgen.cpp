/*
 * Exercises Tgen, a named and coloured group of text positions, through its three ways of being
 * built: from entry numbers of a base, from a saved list of positions with a base, and from
 * positions alone. Small texts are indexed by BaseEssai, so the expected positions are simply the
 * ranks of the words, counted from 0. The last two ways also take the fixture's colour turn, which
 * they advance, so the order of constructions within a test decides the colours expected.
 */
#include "BaseEssai.h"
#include "Tgen.h"

#include <gtest/gtest.h>

using essai::BaseEssai;

namespace {

class TgenTest : public essai::TestFrancais {
protected:
    // GoogleTest builds a new fixture for each test, so the turn starts afresh and no test depends
    // on another's colours.
    CouleursTgen tour;  // the turn of the table's colours, from its first
};

int32_t rvb(int r, int g, int b)
{
    // Red sits in the low byte and blue in the third: rvb(255, 128, 0) gives 0x0080FF.
    return r | (g << 8) | (b << 16);
}

}  // namespace

TEST_F(TgenTest, GroupOfFormsTakesTheirPositionsAndTheFirstText)
{
    BaseEssai b(QStringLiteral("chat le chats . chat chien chats"));
    const int32_t entites[] = {b.num("chat"), b.num("chats")};
    Tgen t(b.base.get(), entites, 2, QString(), -1);
    EXPECT_EQ(t.RetourneLibelle(), "chat+");
    // The positions of both forms are merged in text order: chat is at 0 and 4, chats at 2 and 6.
    EXPECT_EQ(t.Occurrences, (std::vector<int32_t>{0, 2, 4, 6}));
    EXPECT_EQ(t.NbOcc, 4);
    EXPECT_EQ(t.NbEntites, 2);
    EXPECT_EQ(t.Entites, (std::vector<int32_t>{b.num("chat"), b.num("chats")}));
    EXPECT_EQ(t.Base, b.base.get());
    EXPECT_TRUE(t.EstTgen());
    EXPECT_EQ(t.RetourneDescription(), "Ceci est un tgen");

    // A count of 1 reads only the first entry, so the label has no "+"; a colour other than -1 is
    // kept as given.
    Tgen seul(b.base.get(), entites, 1, QString(), 0x123456);
    EXPECT_EQ(seul.RetourneLibelle(), "chat");
    EXPECT_EQ(seul.RetourneCouleur(), 0x123456);
    Tgen nomme(b.base.get(), entites, 2, QStringLiteral("félins"), -1);
    EXPECT_EQ(nomme.Libelle, "félins");
}

TEST_F(TgenTest, GroupOfASegmentIsLabelledWithItsText)
{
    BaseEssai b(QStringLiteral("le chat dort . le chat mange"));
    essai::SegmentsEssai seg;
    seg.formes = {{b.num("le"), b.num("chat")}};
    seg.positions = {{0, 4}};
    b.base->AssigneSR(&seg);
    // Segments are numbered from Nbart() + 1, so one array can mix them with forms.
    const int32_t entites[] = {b.base->Nbart() + 1, b.num("dort")};
    Tgen t(b.base.get(), entites, 1, QString(), -1);
    EXPECT_EQ(t.Libelle, "le chat ");
    EXPECT_EQ(t.Occurrences, (std::vector<int32_t>{0, 4}));
    Tgen mixte(b.base.get(), entites, 2, QString(), -1);
    EXPECT_EQ(mixte.Occurrences, (std::vector<int32_t>{0, 2, 4}));
    // A segment number past the attached segments has no text and no position.
    const int32_t auDela = b.base->Nbart() + 2;
    Tgen absent(b.base.get(), &auDela, 1, QString(), -1);
    EXPECT_EQ(absent.Libelle, "");
    EXPECT_EQ(absent.NbOcc, 0);
    // seg is declared after b and so destroyed first; it is detached while it still exists.
    b.base->AssigneSR(nullptr);
}

TEST_F(TgenTest, ColourTableAndRunningIndex)
{
    EXPECT_EQ(Tgen::TableCouleurs,
              (std::array<int32_t, 10>{rvb(0, 0, 255), rvb(255, 0, 0), rvb(0, 128, 0),
                                       rvb(192, 0, 192), rvb(0, 128, 128), rvb(140, 0, 0),
                                       rvb(192, 192, 0), rvb(250, 100, 0), rvb(255, 128, 255),
                                       rvb(0, 0, 0)}));
    // Groups of positions advance the index first, then take its colour.
    std::vector<int32_t> couleurs;
    for (int i = 0; i < 11; ++i)
        couleurs.push_back(Tgen(std::vector<int32_t>{1}, QStringLiteral("g"), tour).Couleur);
    std::vector<int32_t> attendu;
    // The index starts at 0 and is advanced before use, so the first group gets colour 1, the
    // tenth wraps to 0 and the eleventh leaves the index at 1.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1})
        attendu.push_back(Tgen::TableCouleurs[size_t(i)]);
    EXPECT_EQ(couleurs, attendu);

    // A saved selection takes the colour at the index, then advances it.
    BaseEssai b(QStringLiteral("a b"));
    EXPECT_EQ(Tgen(b.base.get(), QStringLiteral("s"), {0}, tour).Couleur, Tgen::TableCouleurs[1]);
    EXPECT_EQ(tour.Index(), 2);
    // The ordinary constructor never uses the index.
    const int32_t a = b.num("a");
    EXPECT_EQ(Tgen(b.base.get(), &a, 1, QString(), -1).Couleur, Tgen::TableCouleurs[0]);
    EXPECT_EQ(tour.Index(), 2);
}

TEST_F(TgenTest, GroupOfPositionsAlone)
{
    Tgen t(std::vector<int32_t>{7, 3, 3, 9}, QStringLiteral("sections"), tour);
    EXPECT_EQ(t.Libelle, "sections...");
    EXPECT_EQ(t.Base, nullptr);
    EXPECT_EQ(t.NbEntites, 0);
    EXPECT_EQ(t.NbOcc, 4);
    // The given order and the duplicate 3 are kept here; only OccurrencesTriees sorts, and
    // EnsembleOcc also drops repeats.
    EXPECT_EQ(t.Occurrences, (std::vector<int32_t>{7, 3, 3, 9}));
    EXPECT_EQ(t.OccurrencesTriees(), (std::vector<int32_t>{3, 3, 7, 9}));
    EXPECT_EQ(t.EnsembleOcc, (std::vector<int32_t>{3, 7, 9}));
    EXPECT_TRUE(t.ContientPosition(7));
    EXPECT_FALSE(t.ContientPosition(8));
    // Without a base there is no mask, and nothing is dereferenced.
    EXPECT_TRUE(t.RetourneMasque().empty());
}

TEST_F(TgenTest, MaskBelongsToTheCaller)
{
    BaseEssai b(QStringLiteral("a b a c a"));
    const int32_t a = b.num("a");
    Tgen t(b.base.get(), &a, 1, QString(), -1);
    std::vector<uint8_t> premier = t.RetourneMasque();
    const std::vector<uint8_t> second = t.RetourneMasque();
    EXPECT_EQ(premier, (std::vector<uint8_t>{1, 0, 1, 0, 1}));
    // Changing one returned mask must alter neither the other copy nor what a later call returns.
    premier[0] = 0;
    EXPECT_EQ(second, (std::vector<uint8_t>{1, 0, 1, 0, 1}));
    EXPECT_EQ(t.RetourneMasque(), second);
    // Positions outside the text are not marked.
    Tgen lu(b.base.get(), QStringLiteral("lu"), {-2, 1, 5, 40}, tour);
    // The text has five items, 0 to 4, so of -2, 1, 5 and 40 only 1 is marked.
    EXPECT_EQ(lu.RetourneMasque(), (std::vector<uint8_t>{0, 1, 0, 0, 0}));
}

TEST_F(TgenTest, EntriesWithoutOccurrence)
{
    BaseEssai b(QStringLiteral("a b"));
    const int32_t rien[] = {b.base->Nbart(), b.base->Nbart() + 3};
    Tgen t(b.base.get(), rien, 2, QString(), -1);
    EXPECT_EQ(t.NbOcc, 0);
    EXPECT_TRUE(t.Occurrences.empty());
    // Neither number has a text, yet the "+" for more than one entry is still added.
    EXPECT_EQ(t.Libelle, "+");

    Tgen vide(b.base.get(), nullptr, 0, QString(), -1);
    EXPECT_EQ(vide.NbEntites, 0);
    EXPECT_EQ(vide.Libelle, "");
    // The new list replaces the old one and NbOcc follows it, down to 0 for an empty list.
    t.AffecteOccurrences({1});
    EXPECT_EQ(t.NbOcc, 1);
    t.AffecteOccurrences({});
    EXPECT_EQ(t.NbOcc, 0);
    EXPECT_TRUE(t.Occurrences.empty());
    EXPECT_FALSE(t.ContientPosition(1));
}
