// The pictures of the run-time menus: each index a menu names is drawn, at both sizes, and no two
// indexes of one list look alike, so that an item shows which command it is.

#include "AppEssai.h"

#include "IconesMenus.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Pixels that are not transparent.
int Peints(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

}  // namespace

TEST(IconesMenus, EveryNamedIndexIsDrawnAndDiffersFromTheOthersOfItsList)
{
    essai::AppEssai();
    struct Cas {
        ListeIcones liste;
        std::vector<int32_t> nommes;  // the indexes the menus use
        std::vector<int32_t> vides;   // those no menu uses, and past either end
    };
    const Cas cas[] = {
        {ListeIcones::Menus, {0, 1, 2, 3, 4, 6}, {-1, 5, 7}},
        {ListeIcones::AFC, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11}, {-1, 7, 12}},
        {ListeIcones::Carte, {0, 1, 2, 3}, {-1, 4}},
        {ListeIcones::Graphes, {0}, {-1, 1}},
    };
    for (const Cas& c : cas) {
        std::set<QByteArray> vus;
        for (int32_t k : c.nommes) {
            const QIcon icone = IconeListe(c.liste, k);
            ASSERT_FALSE(icone.isNull()) << int(c.liste) << '/' << k;
            for (int taille : {16, 32}) {
                const QImage image = icone.pixmap(taille, taille).toImage();
                EXPECT_EQ(image.size(), QSize(taille, taille));
                // Drawn, but not a filled square.
                EXPECT_GT(Peints(image), taille * taille / 10) << int(c.liste) << '/' << k;
                EXPECT_LT(Peints(image), taille * taille) << int(c.liste) << '/' << k;
            }
            const QImage image = icone.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
            EXPECT_TRUE(vus.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes())).second)
                << int(c.liste) << '/' << k << " looks like another picture of its list";
        }
        for (int32_t k : c.vides)
            EXPECT_TRUE(IconeListe(c.liste, k).isNull()) << int(c.liste) << '/' << k;
    }
}
