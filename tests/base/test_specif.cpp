#include "Specif.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Exact P(X = i) for i = 0..F, in long double, from binomial ratios.
std::vector<long double> loiExacte(int T, int t, int F)
{
    auto lnC = [](int n, int r) { return std::lgammal(n + 1.0L) - std::lgammal(r + 1.0L) - std::lgammal(n - r + 1.0L); };
    std::vector<long double> p(size_t(F) + 1, 0.0L);
    for (int i = 0; i <= F; ++i) {
        if (i > t || t - i > T - F)
            continue;
        p[size_t(i)] = std::exp(lnC(F, i) + lnC(T - F, t - i) - lnC(T, t));
    }
    return p;
}

}  // namespace

TEST(Specif, CasNumeriques)
{
    struct Cas { double T, t, F, k, s; int32_t e; double reel; int32_t arrondi; };
    const Cas cas[] = {
        {1000, 100, 10, 10, 0.05, -50, 11.18, 11},        // over-use, no walk (k = F)
        {1000, 100, 50, 0, 0.05, -50, -3.35, -3},         // under-use, P(X=0) ~ 0.0045
        {1000, 100, 10, 0, 0.05, -50, 0, 0},              // P(X=0) ~ 0.35 > s
        {1000, 100, 50, 15, 0.05, -50, 5.38, 5},          // upward walk
        {1e6, 1e5, 1000, 1000, 0.05, -50, 51, 51},        // floored at 10^-50
        {1e6, 1e5, 1000, 1000, 0.05, -20, 21, 21},        // another floor
        {1000, 100, 50, 5, 0.05, -50, 0, 0},              // at the mean
        {98, 9, 9, 1, 1.0, -50, 1.225, 1},                // k equals the mode exactly: upward
        {1000, 100, 10, 11, 0.05, -50, 0, 0},             // k > F
        {1000, 5, 10, 6, 0.05, -50, 0, 0},                // k > t
        {1000, 100, 1001, 10, 0.05, -50, 0, 0},           // F > T
        {100, 101, 10, 5, 0.05, -50, 0, 0},               // t > T
        {100, 90, 50, 30, 0.05, -50, 0, 0},               // T - F - t + k < 0
        {1000, 100, 10, -1, 0.05, -50, 0, 0},             // negative count
        {NAN, 100, 10, 5, 0.05, -50, 0, 0},
    };
    for (const Cas& c : cas) {
        const double r = CalcSpecif(c.T, c.t, c.F, c.k, c.s, c.e);
        EXPECT_NEAR(r, c.reel, 0.01) << c.T << " " << c.t << " " << c.F << " " << c.k;
        EXPECT_EQ(SpecifArrondie(c.T, c.t, c.F, c.k, c.s, c.e), c.arrondi)
            << c.T << " " << c.t << " " << c.F << " " << c.k;
    }
}

TEST(Specif, Arrondi)
{
    const std::pair<double, int32_t> cas[] = {
        {2.5, 3}, {-2.5, -3}, {2.49, 2}, {-2.49, -2}, {0.4, 0}, {-0.4, 0}, {0, 0},
        {51, 51}, {-8.98, -9}, {NAN, 0}, {INFINITY, 0}, {-INFINITY, 0},
    };
    for (auto [r, attendu] : cas)
        EXPECT_EQ(ArrondiSpecif(r), attendu) << r;
}

TEST(Specif, LnFactProduitPuisSerie)
{
    EXPECT_EQ(LnFact(0), 0.0);
    EXPECT_EQ(LnFact(1), 0.0);
    double p = 1;
    for (int i = 2; i <= 33; ++i)
        p *= i;
    EXPECT_EQ(LnFact(33), std::log(p));
    const double x = 34;
    EXPECT_EQ(LnFact(34), x * std::log(x) - x + 0.5 * std::log(6.283185307179586 * x) + 1.0 / (12.0 * x));
    for (double v : {2.0, 10.0, 33.0, 34.0, 100.0, 1e6})
        EXPECT_NEAR(LnFact(v), std::lgamma(v + 1), 1e-6 * std::max(1.0, std::lgamma(v + 1))) << v;
}

TEST(Specif, SeuilAtteintExactement)
{
    // Point probability equal to s passes (no walk: k = F).
    const double p = ProbaHyper(1000, 100, 10, 10);
    EXPECT_GT(CalcSpecif(1000, 100, 10, 10, p, -50), 0);
    EXPECT_EQ(CalcSpecif(1000, 100, 10, 10, std::nextafter(p, 0.0), -50), 0);

    // A walk of one step whose sum equals s passes too.
    const double T = 1000, t = 100, F = 10, k = 9;
    const double p9 = ProbaHyper(T, t, F, k);
    const double somme = p9 + p9 * (F - k) * (t - k) / ((k + 1) * (T - F - t + k + 1));
    EXPECT_NEAR(CalcSpecif(T, t, F, k, somme, -50), 1 - std::log10(somme), 1e-12);
    EXPECT_EQ(CalcSpecif(T, t, F, k, std::nextafter(somme, 0.0), -50), 0);
}

TEST(Specif, PlancherSousLaPlageDesReels)
{
    // 10^-400 is 0 in a double: the score stays finite and the largest of all.
    const double r = CalcSpecif(1e6, 1e5, 1000, 1000, 0.05, -400);
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_GT(r, 300);
    EXPECT_EQ(SpecifArrondie(1e6, 1e5, 1000, 1000, 0.05, -400), ArrondiSpecif(r));
    // A floor above every probability: finite, no conversion of an infinity.
    EXPECT_TRUE(std::isfinite(CalcSpecif(1000, 100, 10, 10, 1.0, 400)));
    EXPECT_EQ(SpecifArrondie(1000, 100, 10, 10, 1.0, 400), 0);
}

// Against the exact tail, wherever the floor, the threshold and the 1e-10 cut-off do not
// change the answer.
TEST(Specif, AccordAvecLaQueueExacte)
{
    const double s = 0.05;
    int compares = 0;
    for (int T : {20, 37, 60, 80}) {
        for (int t = 1; t < T; t += 3) {
            for (int F = 1; F <= T; F += 2) {
                const std::vector<long double> loi = loiExacte(T, t, F);
                for (int k = 0; k <= std::min(F, t); ++k) {
                    if (T - F - t + k < 0)
                        continue;
                    const double r = CalcSpecif(T, t, F, k, s, -50);
                    const long double pk = loi[size_t(k)];
                    if (std::fabs(double(pk) - s) < 1e-6 * s)
                        continue;
                    if (pk > s) {
                        EXPECT_EQ(r, 0) << T << " " << t << " " << F << " " << k;
                        continue;
                    }
                    const bool bas = double(F + 1) * (t + 1) / (T + 2) > k;
                    // Walk the exact terms as the model does, to know what it cut off.
                    long double queue = 0, reste = 0;
                    bool coupe = false;
                    for (int i = k; bas ? i >= 0 : i <= F; i += bas ? -1 : 1) {
                        queue += loi[size_t(i)];
                        if (coupe)
                            reste += loi[size_t(i)];
                        if (i != k && loi[size_t(i)] < 1e-10L)
                            coupe = true;
                    }
                    if (std::fabs(double(queue) - s) < 1e-6 * s || reste > 1e-6L * queue)
                        continue;
                    if (queue > s) {
                        EXPECT_EQ(r, 0) << T << " " << t << " " << F << " " << k;
                        continue;
                    }
                    const double attendu = bas ? std::log10(double(queue)) - 1 : 1 - std::log10(double(queue));
                    EXPECT_NEAR(r, attendu, 1e-6) << T << " " << t << " " << F << " " << k;
                    ++compares;
                }
            }
        }
    }
    EXPECT_GT(compares, 1000);
}

TEST(Specif, TableIdentiqueAuxFonctionsLibres)
{
    TableLnFact table(5000);
    for (double x : {0.0, 1.0, 2.0, 33.0, 34.0, 35.0, 4999.0, 5000.0, 123456.0, 2.5})
        EXPECT_EQ(table(x), LnFact(x)) << x;
    EXPECT_EQ(table(34.0), LnFact(34.0));  // second read, from the table
    for (double F : {1.0, 10.0, 50.0, 300.0})
        for (double k = 0; k <= F && k <= 100; k += 1) {
            EXPECT_EQ(table.CalcSpecif(4000, 100, F, k, 0.05, -50), CalcSpecif(4000, 100, F, k, 0.05, -50));
            EXPECT_EQ(table.ProbaHyper(4000, 100, F, k), ProbaHyper(4000, 100, F, k));
        }
    auto a = TableLnFact::partagee(100);
    auto b = TableLnFact::partagee(50);
    EXPECT_EQ(a, b);
    auto c = TableLnFact::partagee(200);
    EXPECT_GE(c->taille(), 200);
}

// The total table reads the values shared by a part's cells once; every score must keep the
// bits of the whole formula, at the edges of the counts and past the end of the table.
TEST(Specif, ValeursFixesIdentiquesALaFormule)
{
    struct Cas {
        int64_t T, t, F;
    };
    const Cas cas[] = {{10, 10, 10},   {40, 1, 1},        {4000, 100, 1},      {4000, 100, 300},
                       {4000, 3999, 2000}, {4000, 100, 4000}, {10'000'000, 100'000, 10},
                       {10'000'000, 99'731, 250'000}, {60'000, 50'000, 20'000}};
    TableLnFact table(5000);  // the larger corpora run past its end
    for (const Cas& c : cas) {
        TableLnFact::LnFactFixes fixes;
        fixes.T = table.Entier(c.T);
        fixes.t = table.Entier(c.t);
        fixes.Tmoinst = table.Entier(c.T - c.t);
        fixes.F = table.Entier(c.F);
        fixes.TmoinsF = table.Entier(c.T - c.F);
        std::vector<int64_t> ks = {0, 1, 2, c.F - 1, c.F, c.t, c.F + 1, c.t + 1, c.t - (c.T - c.F)};
        for (int64_t k = 0; k <= std::min(c.F, c.t); k += std::max<int64_t>(1, std::min(c.F, c.t) / 97))
            ks.push_back(k);
        for (double s : {0.0, 0.05, 0.5, 1.0, 2.0})
            for (int32_t e : {-50, -400, 0}) {
                const double lnSeuil = s > 0 ? std::log(s) : std::numeric_limits<double>::infinity();
                for (int64_t k : ks) {
                    const double attendu =
                        CalcSpecif(double(c.T), double(c.t), double(c.F), double(k), s, e);
                    const double obtenu = table.CalcSpecifPrecalcule(c.T, c.t, c.F, k, s, e, fixes, lnSeuil);
                    EXPECT_EQ(std::memcmp(&attendu, &obtenu, sizeof(double)), 0)
                        << c.T << " " << c.t << " " << c.F << " " << k << " " << s << " " << e << ": "
                        << attendu << " " << obtenu;
                }
            }
    }
}
