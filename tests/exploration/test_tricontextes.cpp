// The concordance's context sort gives the base's order exactly, ties included.

#include "../../bench/GenerateurBase.h"

#include "TriContextes.h"
#include "baseQuorix14.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(TriContextes, MemeOrdreQueTriCont)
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
                    base.TriCont(attendu.data(), int32_t(attendu.size()), sens, numMax, a);
                    TriContextes(base, obtenu.data(), int32_t(obtenu.size()), sens, numMax, a);
                    EXPECT_EQ(obtenu, attendu) << "forme " << forme << " sens " << sens << " max " << numMax;
                }
    }
}
