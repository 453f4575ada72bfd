// TriCont reads the first ranks of each context once; its order must stay exactly that of the
// Shell sort driven by Compar, ties included.

#include "../../bench/GenerateurBase.h"

#include "baseQuorix14.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The sort as written: Compar on every comparison.
void triReference(const baseQuorix14& b, int32_t* p, int32_t n, int32_t sens, int32_t numMax,
                  const std::set<int32_t>& autres)
{
    if (sens == 0 || n < 2)
        return;
    for (int32_t gap = n / 2; gap > 0; gap /= 2)
        for (int32_t i = gap; i < n; ++i)
            for (int32_t j = i - gap; j >= 0; j -= gap) {
                if (b.Compar(p[j], p[j + gap], sens, numMax, autres))
                    break;
                std::swap(p[j], p[j + gap]);
            }
}

}  // namespace

#include <set>
#include <vector>

TEST(TriCont, SameOrderAsTheShellSortOnCompar)
{
    // Few forms and short parts: many long equal contexts, keys and contents to skip, walks
    // that leave the text at both ends.
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    bench::ParametresBase p;
    p.nbItems = 20000;
    p.nbFormes = 12;
    p.nbParties = 5;
    p.itemsParPartie = 37;
    baseQuorix14 base;
    ASSERT_EQ(base.ChargeBase(bench::GenereBase(dossier.path(), "petite", p)), 0);

    const int32_t point = base.LocFormDic(QStringLiteral("."), true);
    const std::set<int32_t> autres[] = {{}, {point}};
    for (int32_t forme : {0, 3, 11}) {
        const std::vector<int32_t> occ = base.LocOccFor(forme);
        ASSERT_GT(occ.size(), 10u);
        for (int32_t sens : {-1, 0, 1})
            for (const auto& a : autres)
                for (int32_t numMax : {base.Nbform() - 1, 2}) {
                    std::vector<int32_t> attendu = occ, obtenu = occ;
                    triReference(base, attendu.data(), int32_t(attendu.size()), sens, numMax, a);
                    base.TriCont(obtenu.data(), int32_t(obtenu.size()), sens, numMax, a);
                    EXPECT_EQ(obtenu, attendu) << "forme " << forme << " sens " << sens << " max " << numMax;
                }
    }
}
