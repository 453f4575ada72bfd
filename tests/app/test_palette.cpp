/*
 * Checks how Palette moves through its colours and its background colours, each with an index of
 * its own. Every test builds a fresh Palette, so the expectations rest on the default lists and
 * starting positions. Reading the previous or next colour leaves the position alone; advancing
 * moves it.
 */
#include "Palette.h"

#include <gtest/gtest.h>

namespace {

constexpr TCouleur kBleu = CouleurRGB(0, 0, 255);
constexpr TCouleur kRouge = CouleurRGB(255, 0, 0);
constexpr TCouleur kFuchsia = CouleurRGB(255, 0, 255);

TEST(PaletteTest, StartsOnBlueBetweenFuchsiaAndRed)
{
    Palette p;
    EXPECT_EQ(kBleu, 0x00FF0000u);  // red in the lowest byte
    EXPECT_EQ(p.CouleurCourante(), kBleu);
    EXPECT_EQ(p.CouleurPrecedente(), kFuchsia);
    EXPECT_EQ(p.CouleurSuivante(), kRouge);
    EXPECT_EQ(p.RetournePalette().size(), 10u);
}

TEST(PaletteTest, TenAdvancesCycleBackToBlue)
{
    Palette p;
    const std::vector<TCouleur> attendues{
        kRouge,
        CouleurRGB(0, 128, 0),
        CouleurRGB(0, 0, 0),
        CouleurRGB(255, 128, 0),
        CouleurRGB(0, 255, 0),
        CouleurRGB(0, 255, 255),
        CouleurRGB(128, 0, 128),
        CouleurRGB(128, 128, 128),
        kFuchsia,
        kBleu,
    };
    // The next colour is read before each advance and must match what the advance returns; the
    // colour just left must then be the previous one.
    for (size_t i = 0; i < attendues.size(); ++i) {
        const TCouleur precedente = p.CouleurCourante();
        EXPECT_EQ(p.CouleurSuivante(), attendues[i]) << i;
        EXPECT_EQ(p.AvanceCouleur(), attendues[i]) << i;
        EXPECT_EQ(p.CouleurPrecedente(), precedente) << i;
    }
    EXPECT_EQ(p.IndexCouleur(), 0);
}

TEST(PaletteTest, NewPaletteKeepsTheIndexWhileItStaysValid)
{
    Palette p;
    p.AvanceCouleur();
    p.AvanceCouleur();
    std::vector<TCouleur> neuves;
    for (uint8_t i = 0; i < 10; ++i)
        neuves.push_back(CouleurRGB(i, i, i));
    p.FixePalette(neuves);
    EXPECT_EQ(p.IndexCouleur(), 2);
    EXPECT_EQ(p.CouleurCourante(), CouleurRGB(2, 2, 2));
    EXPECT_EQ(p.RetournePalette(), neuves);

    // Shorter palettes never leave the index out of range.
    p.FixePalette({kRouge, kBleu, kFuchsia});
    EXPECT_EQ(p.CouleurCourante(), kFuchsia);
    // Index 2 no longer exists in a list of one, so the previous, current and next colours are all
    // that one.
    p.FixePalette({kRouge});
    EXPECT_EQ(p.CouleurCourante(), kRouge);
    EXPECT_EQ(p.CouleurPrecedente(), kRouge);
    EXPECT_EQ(p.CouleurSuivante(), kRouge);
    EXPECT_EQ(p.AvanceCouleur(), kRouge);
    // An empty list is ignored and the single red stays.
    p.FixePalette({});
    EXPECT_EQ(p.RetournePalette(), std::vector<TCouleur>{kRouge});
}

TEST(PaletteTest, PartitionPagesCycleThroughTheBackgroundsFromTheThird)
{
    Palette p;
    ASSERT_EQ(p.couleursFond.size(), 7u);
    EXPECT_EQ(p.couleursFond[1], 15792895u);  // the corpus statistics page
    std::vector<TCouleur> prises;
    for (int i = 0; i < 7; ++i)
        prises.push_back(p.CouleurFondPartition());
    const auto& f = p.couleursFond;
    // Entries 0 and 1 are skipped: five takes give entries 2 to 6, the last two wrap to 2 and 3,
    // and the index is left on 4.
    EXPECT_EQ(prises, (std::vector<TCouleur>{f[2], f[3], f[4], f[5], f[6], f[2], f[3]}));
    EXPECT_EQ(p.indexCouleurFond, 4);
    EXPECT_EQ(p.couleurSelection, CouleurRGB(255, 250, 240));
}

}  // namespace
