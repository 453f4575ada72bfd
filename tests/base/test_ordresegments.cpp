// The display orders of a segment list, against plain comparisons of each segment's length,
// frequency and vector of alphabetical ranks.

#include "BaseEssai.h"
#include "OrdreSegments.h"
#include "SegRep.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

class OrdreSegmentsTest : public essai::TestFrancais {};

// Many repeated passages, so that segments share long beginnings.
QString texte(std::mt19937& alea)
{
    static const QStringList passages = {"a b c d e f", "a b c d e g", "a b c h", "b a c", "a b", "c a b c d"};
    QStringList t;
    for (int i = 0; i < 120; ++i) {
        // One draw settles both choices: 0 to 5 adds a passage, 6 to 9 a lone word among m0 to
        // m14, and 9 also adds the full stop, the delimiter given to SegRep below.
        const unsigned c = alea() % 10;
        if (c < 6)
            t << passages[int(alea() % passages.size())];
        else
            t << QStringLiteral("m%1").arg(alea() % 15);
        if (c == 9)
            t << ".";
    }
    return t.join(u' ');
}

TEST_F(OrdreSegmentsTest, EachColumnOrdersAsItsKeyAndTheSegmentNumber)
{
    std::mt19937 alea(7);
    QTemporaryDir dir;
    for (int tour = 0; tour < 20; ++tour) {
        SCOPED_TRACE(tour);
        essai::BaseEssai b(texte(alea));
        SegRep sr(b.base.get(), {b.num(".")}, dir.path());
        ASSERT_EQ(sr.CalcSegRep(0, 2), EtatCalculSR::Segments);
        const std::vector<Segment>& s = sr.Segments();
        // Vectors compare element by element, and one that is a prefix of another is the smaller,
        // so the text order puts a segment before its extensions.
        auto rangs = [&](int32_t k) {
            std::vector<int32_t> r;
            for (int32_t f : s[size_t(k)].formes)
                r.push_back(b.base->Lexg(f));
            return r;
        };
        const std::pair<ColonneSegments, std::function<bool(int32_t, int32_t)>> colonnes[] = {
            {ColonneSegments::Longueur, [&](int32_t x, int32_t y) { return s[size_t(x)].formes.size() < s[size_t(y)].formes.size(); }},
            {ColonneSegments::Frequence, [&](int32_t x, int32_t y) { return s[size_t(x)].frequence > s[size_t(y)].frequence; }},
            {ColonneSegments::Texte, [&](int32_t x, int32_t y) { return rangs(x) < rangs(y); }},
        };
        for (const auto& [colonne, cle] : colonnes) {
            const auto& avant = cle;  // clang 14 cannot capture a structured binding
            std::vector<int32_t> attendu(s.size());
            std::iota(attendu.begin(), attendu.end(), 0);
            // Equal keys fall back on the segment number, which makes the order total: a single
            // result is right, although std::sort is not stable. The test of avant(y, x) is what
            // tells an equal key from a greater one.
            std::sort(attendu.begin(), attendu.end(), [&](int32_t x, int32_t y) {
                return avant(x, y) || (!avant(y, x) && x < y);
            });
            // Whatever order the list was in before.
            std::vector<int32_t> ordre(s.size());
            std::iota(ordre.rbegin(), ordre.rend(), 0);
            std::shuffle(ordre.begin(), ordre.end(), alea);
            TrieOrdreSegments(ordre, sr, colonne);
            EXPECT_EQ(ordre, attendu);

            const std::vector<int32_t> lignes = LignesDesSegments(ordre, sr.nbSR());
            for (size_t i = 0; i < ordre.size(); ++i)
                EXPECT_EQ(lignes[size_t(ordre[i])], int32_t(i));
        }
    }
}

TEST_F(OrdreSegmentsTest, ASegmentComesBeforeItsExtensions)
{
    essai::BaseEssai b(QStringLiteral("x a b c y a b c z a b w a b . v a c u a c"));
    QTemporaryDir dir;
    SegRep sr(b.base.get(), {b.num(".")}, dir.path());
    ASSERT_EQ(sr.CalcSegRep(0, 2), EtatCalculSR::Segments);
    std::vector<int32_t> ordre(size_t(sr.nbSR()));
    std::iota(ordre.begin(), ordre.end(), 0);
    TrieOrdreSegments(ordre, sr, ColonneSegments::Texte);
    std::vector<QString> textes;
    for (int32_t k : ordre)
        textes.push_back(sr.RetourneGraphie(k));
    // "a b" occurs four times, "a b c" and "a c" twice each. "b c" occurs twice as well, but both
    // times after "a", and is not listed, so the list has three segments.
    EXPECT_EQ(textes, (std::vector<QString>{"a b", "a b c", "a c"}));
    // An order naming segments past the list keeps only the others.
    std::vector<int32_t> abime{2, 7, 0, -1, 1};
    TrieOrdreSegments(abime, sr, ColonneSegments::Longueur);
    // Segment numbers run from 0 to 2 here, so 7 and -1 are dropped and the vector shrinks from
    // five entries to three.
    EXPECT_EQ(abime.size(), 3u);
}

}  // namespace
