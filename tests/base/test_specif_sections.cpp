// Specificities of a group of sections against the whole corpus: checked against a literal
// count, form by form and section by section, of what the sections hold.

#include "BaseEssai.h"
#include "SpecifSections.h"
#include "Specif.h"
#include "Tgen.h"
#include "decoupageEnSections14.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using essai::BaseEssai;

namespace {

class SpecifSectionsTest : public essai::TestFrancais {};

std::unique_ptr<decoupageEnSections14> coupe(const BaseEssai& b)
{
    const int32_t d = b.num(QStringLiteral("§"));
    return std::make_unique<decoupageEnSections14>(b.base.get(), &d, 1, -1);
}

// The computation as a reader of the model would write it: every form, every segment, every
// chosen section counted on its own, the threshold 5 % as a probability.
std::vector<StructSpec> oracle(const baseQuorix14& base, const decoupageEnSections14& d,
                               const std::vector<uint8_t>& choisies, int32_t fqMin, essai::SegmentsEssai* sr)
{
    double t = 0;
    for (int32_t s = 0; s < d.NbSections; ++s)
        if (choisies[size_t(s)])
            t += d.NbOccFormesSection(s);
    std::vector<StructSpec> r;
    if (t == 0)
        return r;
    const double T = base.Nbocc();
    for (int32_t e = 0; e < base.Nbform(); ++e) {
        const int32_t F = base.RetourneLexm(e).frequence;
        if (F < fqMin)
            continue;
        int32_t f = 0;
        for (int32_t s = 0; s < d.NbSections; ++s)
            if (choisies[size_t(s)])
                f += d.NbOccCodeSection(e, s);
        if (const int32_t S = SpecifArrondie(T, t, F, f, 0.05, -50))
            r.push_back({e, F, f, S});
    }
    for (int32_t k = 0; sr && k < sr->nbSR(); ++k) {
        CouleursTgen tour;
        const Tgen g(sr->positions[size_t(k)], QStringLiteral("0"), tour);
        int32_t f = 0;
        for (int32_t s = 0; s < d.NbSections; ++s)
            if (choisies[size_t(s)])
                f += d.NbOccTgenSection(&g, s);
        const int32_t F = int32_t(sr->positions[size_t(k)].size());
        if (F < fqMin)
            continue;
        if (const int32_t S = SpecifArrondie(T, t, F, f, 0.05, -50))
            r.push_back({base.Nbart() + 1 + k, F, f, S});
    }
    return r;
}

std::vector<StructSpec> trie(std::vector<StructSpec> v)
{
    std::sort(v.begin(), v.end(), [](const StructSpec& a, const StructSpec& b) { return a.num < b.num; });
    return v;
}

// A text of 60 sections over 30 forms, the form "rare" only in the first ten.
QString texteAleatoire()
{
    std::mt19937 alea(7);
    std::discrete_distribution<int> loi({30, 20, 15, 12, 10, 8, 7, 6, 5, 5, 4, 4, 3, 3, 3,
                                         2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    QString texte;
    for (int s = 0; s < 60; ++s) {
        texte += QStringLiteral("§ ");
        for (int i = 0; i < 25; ++i)
            texte += QStringLiteral("f%1 ").arg(loi(alea));
        if (s < 10)
            texte += QStringLiteral("rare rare . ");
    }
    return texte;
}

}  // namespace

TEST_F(SpecifSectionsTest, MatchesTheFormBySectionCount)
{
    BaseEssai b(texteAleatoire());
    essai::SegmentsEssai sr;
    // Segment 0 spread over the text, segment 1 (the last) packed into the first sections.
    sr.formes = {{b.num("f0"), b.num("f1")}, {b.num("rare"), b.num("rare")}};
    sr.positions.assign(2, {});
    for (int32_t p = 3; p < b.base->Nbitem(); p += 41)
        sr.positions[0].push_back(p);
    for (int32_t p = 0; p + 1 < b.base->Nbitem(); ++p)
        if (b.base->Tnum(p) == b.num("rare") && b.base->Tnum(p + 1) == b.num("rare"))
            sr.positions[1].push_back(p);
    b.base->AssigneSR(&sr);
    auto d = coupe(b);
    ASSERT_GE(d->NbSections, 60);

    std::mt19937 alea(3);
    for (int essai = 0; essai < 6; ++essai) {
        std::vector<uint8_t> choisies(size_t(d->NbSections), 0);
        for (auto& c : choisies)
            c = alea() % 3 == 0;
        choisies[1] = 1;  // at least one section holding "rare"
        for (int32_t fqMin : {1, 2, 12}) {
            const ResultatSpecifSections r = CalculeSpecifsSections(*b.base, *d, choisies, fqMin, 5);
            EXPECT_EQ(trie(r.liste), trie(oracle(*b.base, *d, choisies, fqMin, &sr))) << essai << " " << fqMin;
            EXPECT_TRUE(std::is_sorted(r.liste.begin(), r.liste.end(), SpecifDecroissante));
            EXPECT_EQ(r.nbSections, int32_t(std::count(choisies.begin(), choisies.end(), 1)));
        }
    }
    // The last segment is one of the results: "rare rare" lives in the first ten sections only.
    std::vector<uint8_t> debut(size_t(d->NbSections), 0);
    std::fill(debut.begin(), debut.begin() + 11, 1);
    const ResultatSpecifSections r = CalculeSpecifsSections(*b.base, *d, debut, 2, 5);
    const auto dernier = std::find_if(r.liste.begin(), r.liste.end(),
                                      [&](const StructSpec& s) { return s.num == b.base->Nbart() + 2; });
    ASSERT_NE(dernier, r.liste.end());
    EXPECT_EQ(dernier->f, dernier->F);
    EXPECT_GT(dernier->S, 0);
}

// 5 % is a probability of 0.05: a form spread as evenly as the sections are is not listed.
TEST_F(SpecifSectionsTest, TheThresholdIsAProbability)
{
    QString texte;
    for (int s = 0; s < 8; ++s)
        texte += QStringLiteral("§ a b c d a b c d ");
    BaseEssai b(texte);
    auto d = coupe(b);
    std::vector<uint8_t> moitie(size_t(d->NbSections), 0);
    for (int32_t s = 0; s < d->NbSections; s += 2)
        moitie[size_t(s)] = 1;
    const ResultatSpecifSections r = CalculeSpecifsSections(*b.base, *d, moitie, 1, 5);
    EXPECT_EQ(r.t, 32);
    EXPECT_TRUE(r.liste.empty());
}

TEST_F(SpecifSectionsTest, NothingToCountAndNothingToList)
{
    BaseEssai b(QStringLiteral("§ a b a b § . , § z z z z z z z z z z z z § a z"));
    auto d = coupe(b);
    ASSERT_EQ(d->NbSections, 4);
    struct Cas {
        std::vector<uint8_t> choisies;
        int32_t fqMin;
        int64_t t;
    };
    const Cas cas[] = {
        {{0, 0, 0, 0}, 1, 0},    // no section chosen
        {{0, 1, 0, 0}, 1, 0},    // a section of punctuation only
        {{1, 0, 0, 0}, 100, 4},  // a minimum above every frequency
    };
    for (const Cas& c : cas) {
        const ResultatSpecifSections r = CalculeSpecifsSections(*b.base, *d, c.choisies, c.fqMin, 5);
        EXPECT_EQ(r.t, c.t);
        EXPECT_TRUE(r.liste.empty());
    }
    // T = 18, t = 4: "z" (13 occurrences elsewhere) is absent from the first section with
    // P = C(5,4) / C(18,4) = 5 / 3060; "b" has both its occurrences there, P = C(16,2) / 3060.
    const ResultatSpecifSections r = CalculeSpecifsSections(*b.base, *d, {1, 0, 0, 0}, 1, 5);
    ASSERT_EQ(r.liste.size(), 2u);
    EXPECT_EQ(r.liste[0].num, b.num("b"));
    EXPECT_GT(r.liste[0].S, 0);
    EXPECT_EQ(r.liste[1].num, b.num("z"));
    EXPECT_EQ(r.liste[1].f, 0);
    EXPECT_LT(r.liste[1].S, 0);
    // Flags missing at the end count as not chosen.
    EXPECT_EQ(CalculeSpecifsSections(*b.base, *d, {1}, 1, 5).liste, r.liste);
}
