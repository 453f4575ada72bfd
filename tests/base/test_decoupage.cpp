/*
 * Checks how a text is cut into units at its delimiter items, and what is counted in each unit.
 * Bornes holds 0, the position of each delimiter past 0 and the item count, so unit u is the
 * half-open range from Bornes[u] to Bornes[u + 1]. Sections holds a record for each unit that a
 * delimiter closes, with the content of the special key reached by then. The counting methods take
 * a unit's index and work within those same bounds.
 */
#include "BaseEssai.h"
#include "Tgen.h"
#include "decoupageEnSections14.h"

#include <gtest/gtest.h>

#include <numeric>

using essai::BaseEssai;

namespace {

class DecoupageTest : public essai::TestFrancais {};

// Cuts at a single delimiter. An empty `special` passes -1, meaning that no key is followed;
// otherwise the key's item number is passed.
std::unique_ptr<decoupageEnSections14> coupe(const BaseEssai& b, const QString& delim,
                                             const QString& special = QString())
{
    const int32_t d = b.num(delim);
    return std::make_unique<decoupageEnSections14>(b.base.get(), &d, 1,
                                                   special.isEmpty() ? -1 : b.num(special));
}

}  // namespace

TEST_F(DecoupageTest, UnitsAtTheDelimiters)
{
    struct Cas {
        const char* texte;
        std::vector<int32_t> bornes;
    };
    const Cas cas[] = {
        {"a b c", {0, 3}},                    // no delimiter: one unit, no record
        {"§ a b", {0, 3}},                    // a delimiter at 0 opens nothing
        {"a b c d e § f", {0, 5, 7}},
        {"a § § b", {0, 1, 2, 4}},            // an empty unit between two delimiters
        {"a b §", {0, 2, 3}},
    };
    for (const Cas& c : cas) {
        BaseEssai b(QString::fromUtf8(c.texte));
        auto d = coupe(b, QStringLiteral("§"));
        EXPECT_EQ(d->Bornes, c.bornes) << c.texte;
        EXPECT_EQ(d->NbSections, int32_t(c.bornes.size()) - 1) << c.texte;
        // The last unit is closed by the end of the text and not by a delimiter, so it has no
        // record: bounds {0, 5, 7} make two units and one record. With no delimiter, {0, 3} gives
        // none.
        ASSERT_EQ(d->Sections.size(), c.bornes.size() - 2) << c.texte;
        for (size_t u = 0; u < d->Sections.size(); ++u) {
            EXPECT_EQ(d->Sections[u].debut, c.bornes[u]);
            EXPECT_EQ(d->Sections[u].borne, c.bornes[u + 1]);
        }
    }
}

// Each record holds the content after the last key met; a text may open with a key, and a
// key without a content after it changes nothing.
TEST_F(DecoupageTest, RecordsFollowTheSpecialKey)
{
    struct Cas {
        const char* texte;
        std::vector<const char*> contenus; // "" for none
    };
    // In the fourth text the second @k is followed by § and not by a content, so =x still holds
    // for both records. In the third, =x comes after the first § and reaches only the second
    // record.
    const Cas cas[] = {
        {"a <k=x> b § c <k=y> § d", {"=x", "=y"}},
        {"<k=x> a § b", {"=x"}},
        {"a § <k=x> b § c", {"", "=x"}},
        {"<k=x> a @k § b § @k", {"=x", "=x"}},
        {"a § b @k", {""}},
    };
    for (const Cas& c : cas) {
        BaseEssai b(QString::fromUtf8(c.texte));
        auto d = coupe(b, QStringLiteral("§"), QStringLiteral("@k"));
        ASSERT_EQ(d->Sections.size(), c.contenus.size()) << c.texte;
        for (size_t u = 0; u < c.contenus.size(); ++u) {
            const QString attendu = QString::fromUtf8(c.contenus[u]);
            EXPECT_EQ(d->Sections[u].contenu, attendu.isEmpty() ? -1 : b.num(attendu)) << c.texte;
            // Stays 0 although keys were met, because here the special key is not among the
            // delimiters.
            EXPECT_EQ(d->Sections[u].nbSpecial, 0);
            EXPECT_EQ(d->Sections[u].marque1, 0);
            EXPECT_EQ(d->Sections[u].mot2, 0);
        }
    }
}

TEST_F(DecoupageTest, SpecialKeyThatIsAlsoADelimiter)
{
    // Items: a0 k1 x2 b3 k4 y5 c6 §7 d8.
    BaseEssai b(QStringLiteral("a <k=x> b <k=y> c § d"));
    const int32_t delims[] = {b.num("@k"), b.num("§")};
    decoupageEnSections14 d(b.base.get(), delims, 2, b.num("@k"));
    EXPECT_EQ(d.Bornes, (std::vector<int32_t>{0, 1, 4, 7, 9}));
    ASSERT_EQ(d.Sections.size(), 3u);
    // The record of [0, 1) is closed by the key at 1 and already holds that key's content, =x,
    // which lies at 2, outside the unit.
    EXPECT_EQ(d.Sections[0].contenu, b.num("=x"));
    EXPECT_EQ(d.Sections[0].nbSpecial, 0);
    EXPECT_EQ(d.Sections[1].contenu, b.num("=y"));
    EXPECT_EQ(d.Sections[1].nbSpecial, 1);
    EXPECT_EQ(d.Sections[2].contenu, b.num("=y"));
    // Keys at 1 and 4 come before the closing § at 7, hence 2; the closing delimiter itself is not
    // counted, which is why the first record has 0.
    EXPECT_EQ(d.Sections[2].nbSpecial, 2);
    EXPECT_EQ(d.NbDelimiteurs, 2);
}

TEST_F(DecoupageTest, CountsPerUnit)
{
    // Units [0, 4) [4, 11) [11, 14).
    BaseEssai b(QStringLiteral("a b . a § a c . c d b § c a"));
    auto d = coupe(b, QStringLiteral("§"));
    ASSERT_EQ(d->Bornes, (std::vector<int32_t>{0, 4, 11, 14}));
    EXPECT_EQ(d->NbOccFormesSection(0), 3);
    EXPECT_EQ(d->NbOccFormesSection(1), 5);
    EXPECT_EQ(d->NbOccFormesSection(2), 2);
    // An index outside 0 to 2 gives 0, on either side.
    EXPECT_EQ(d->NbOccFormesSection(3), 0);
    EXPECT_EQ(d->NbOccFormesSection(-1), 0);
    EXPECT_EQ(d->NbOccCodeSection(b.num("."), 0), 1);
    EXPECT_EQ(d->NbOccCodeSection(b.num("c"), 1), 2);
    EXPECT_EQ(d->NbOccCodeSection(b.num("§"), 1), 1); // a unit begins with its delimiter
    EXPECT_EQ(d->NbOccCodeSection(b.num("c"), 3), 0);

    CouleursTgen tour;
    // Positions are given out of order on purpose: 0 and 3 fall in the first unit, 7 in the
    // second, 12 and 13 in the last. Position 7 is a ".", so a group's count is of positions, not
    // of forms.
    const Tgen t(std::vector<int32_t>{12, 3, 7, 13, 0}, QStringLiteral("t"), tour);
    const std::vector<int32_t> parUnite = d->NbOccTgenSections(&t);
    EXPECT_EQ(parUnite, (std::vector<int32_t>{2, 1, 2}));
    for (int32_t u = 0; u < d->NbSections; ++u)
        EXPECT_EQ(d->NbOccTgenSection(&t, u), parUnite[size_t(u)]);
    EXPECT_EQ(d->NbOccTgenSection(&t, 3), 0);
    EXPECT_EQ(d->NbOccTgenSection(nullptr, 0), 0);
}

TEST_F(DecoupageTest, GroupInAUnitOfTheMiddle)
{
    // Units [0, 5) [5, 12) [12, 15): positions 3, 7 and 12 give 1 in [5, 12).
    BaseEssai b(QStringLiteral("a a a a a § b b b b b b § c c"));
    auto d = coupe(b, QStringLiteral("§"));
    ASSERT_EQ(d->Bornes, (std::vector<int32_t>{0, 5, 12, 15}));
    CouleursTgen tour;
    const Tgen t(std::vector<int32_t>{3, 7, 12}, QStringLiteral("t"), tour);
    // 12 is the unit's upper bound and so belongs to the next one; 3 lies before its start.
    EXPECT_EQ(d->NbOccTgenSection(&t, 1), 1);
    d->setNom(QStringLiteral("§"));
    EXPECT_EQ(d->getNom(), "§");
}
