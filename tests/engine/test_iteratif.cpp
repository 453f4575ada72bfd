// The iterative method against the direct one and an independent double-precision analysis,
// on random tables of several shapes and spectra.
#include "moteur.h"
#include "outils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace facalc;
using essai::Parametres;

namespace {

// Poisson counts of mean moyenne(i, j) (Knuth's method on a fixed generator).
template <typename Moyenne>
std::vector<std::vector<int>> tablePoisson(int ni, int nj, unsigned graine, Moyenne moyenne)
{
    unsigned long long etat = graine * 0x9E3779B97F4A7C15ULL + 7;
    const auto uniforme = [&etat] {
        etat = etat * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>((etat >> 11) + 1) / 9007199254740993.0;
    };
    std::vector<std::vector<int>> x(static_cast<size_t>(ni), std::vector<int>(static_cast<size_t>(nj)));
    for (int i = 0; i < ni; ++i) {
        for (int j = 0; j < nj; ++j) {
            const double limite = std::exp(-moyenne(i, j));
            int k = 0;
            for (double p = uniforme(); p > limite; p *= uniforme()) {
                ++k;
            }
            x[size_t(i)][size_t(j)] = k;
        }
    }
    return x;
}

struct Analyse {
    int statut = -1;
    std::string message, corsor;
    Resultats r;
};

Analyse lance(const std::vector<std::vector<int>>& x, const Parametres& p)
{
    essai::Dossier d;
    essai::ecrit(d / "cadon.txt", essai::cadon(x, std::string(x[0].size(), '1'), p));
    Analyse a;
    Moteur m(d.chemin(), &a.r);
    a.statut = m.execute();
    a.message = m.message();
    a.corsor = essai::lit(d / "corsor.txt");
    return a;
}

std::vector<std::vector<double>> reels(const std::vector<std::vector<int>>& x)
{
    std::vector<std::vector<double>> r;
    for (const auto& l : x) {
        r.emplace_back(l.begin(), l.end());
    }
    return r;
}

}  // namespace

TEST(MethodeIterative, FindsTheLargestEigenvaluesOnTablesOfSeveralShapesAndSpectra)
{
    struct Cas {
        const char* nom;
        std::vector<std::vector<int>> x;
        int nfac;
    };
    const double pi = std::acos(-1.0);
    const Cas cas[] = {
        // Pure noise: a flat spectrum, where a fixed handful of passes stops far from the top.
        {"300 x 20 Poisson counts", tablePoisson(300, 20, 1, [](int, int) { return 5.0; }), 5},
        {"2000 x 12 Poisson counts", tablePoisson(2000, 12, 2, [](int, int) { return 3.0; }), 4},
        // Three planted factors of decreasing strength over noise.
        {"200 x 30 planted factors", tablePoisson(200, 30, 3,
                                                  [pi](int i, int j) {
                                                      const double u = 2 * pi * i / 200.0, v = 2 * pi * j / 30.0;
                                                      return 8.0 * (1 + 0.8 * std::cos(u) * std::cos(v)
                                                                    + 0.5 * std::sin(2 * u) * std::sin(v)
                                                                    + 0.3 * std::cos(3 * u) * std::sin(3 * v));
                                                  }),
         6},
        // More columns than rows: the rank is bound by the rows.
        {"25 x 60 Zipf-like counts", essai::tableZipf(25, 60, 4), 10},
        // One dominant factor: two blocks of columns that rows favour in turn.
        {"150 x 16 two blocks", tablePoisson(150, 16, 5, [](int i, int j) { return (i % 2 == j / 8) ? 9.0 : 1.0; }), 4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Analyse direct = lance(c.x, {.nfac = c.nfac});
        const Analyse iteratif = lance(c.x, {.nfac = c.nfac, .jbase = 1});
        ASSERT_EQ(direct.statut, 0) << direct.message;
        ASSERT_EQ(iteratif.statut, 0) << iteratif.message;
        ASSERT_FALSE(direct.r.iteratif);
        ASSERT_TRUE(iteratif.r.iteratif);
        const essai::Reference ref = essai::analyse(reels(c.x));
        const int nf = iteratif.r.nfac;
        ASSERT_EQ(nf, direct.r.nfac);
        const double l1 = ref.valeurs[0];
        for (int k = 0; k < nf; ++k) {
            EXPECT_NEAR(iteratif.r.valeurs[size_t(k)], ref.valeurs[size_t(k)], 1e-6 * l1) << "eigenvalue " << k + 1;
            EXPECT_NEAR(iteratif.r.valeurs[size_t(k)], direct.r.valeurs[size_t(k)], 1e-5 * l1) << "eigenvalue " << k + 1;
            // Coordinates where the eigenvalue stands apart from its neighbours (an axis of a
            // near-double eigenvalue is not defined by the table).
            const double ecart = std::min(ref.valeurs[size_t(k)] - ref.valeurs[size_t(k) + 1],
                                          k > 0 ? ref.valeurs[size_t(k) - 1] - ref.valeurs[size_t(k)] : l1);
            if (ecart < 0.02 * l1) {
                continue;
            }
            const size_t nj = c.x[0].size();
            const double signe =
                (iteratif.r.coordCol[size_t(k)] >= 0) == (direct.r.coordCol[size_t(k)] >= 0) ? 1 : -1;
            const double signeRef = (iteratif.r.coordCol[size_t(k)] >= 0) == (ref.colonnes[0][size_t(k)] >= 0) ? 1 : -1;
            for (size_t j = 0; j < nj; ++j) {
                const double g = iteratif.r.coordCol[j * size_t(nf) + size_t(k)];
                EXPECT_NEAR(g, signe * direct.r.coordCol[j * size_t(nf) + size_t(k)], 1e-3 * std::sqrt(l1))
                    << "column " << j << " factor " << k + 1;
                EXPECT_NEAR(g, signeRef * ref.colonnes[j][size_t(k)], 1e-3 * std::sqrt(l1))
                    << "column " << j << " factor " << k + 1;
            }
        }
        // The listing says which passes ended the run: two consecutive ones, at least the 8 asked.
        const size_t p = iteratif.corsor.rfind("read ");
        ASSERT_NE(p, std::string::npos);
        const long passes = std::stol(iteratif.corsor.substr(p + 5, 8));
        EXPECT_GE(passes, 8);
        char avantDerniere[64];
        std::snprintf(avantDerniere, sizeof avantDerniere, "read      %3ld", passes - 1);
        EXPECT_NE(iteratif.corsor.find(avantDerniere), std::string::npos);
        EXPECT_EQ(iteratif.corsor.find("no convergence"), std::string::npos);
    }
}

TEST(MethodeIterative, FactorsStopAtTheRankOfTheTable)
{
    struct Cas {
        const char* nom;
        std::vector<std::vector<int>> x;
        Parametres p;
        int nfac;
    };
    std::vector<std::vector<int>> zeros = essai::tableZipf(6, 10, 8);
    for (auto& l : zeros) {
        l[3] = l[7] = 0;
    }
    zeros.push_back(std::vector<int>(10, 0));
    const Cas cas[] = {
        // 4 rows, 10 columns: 3 factors whatever is asked, by either method.
        {"few rows, direct", essai::tableZipf(4, 10, 6), {.nfac = 8}, 3},
        {"few rows, iterative", essai::tableZipf(4, 10, 6), {.nfac = 5, .jbase = 1}, 3},
        // A row of zeros and two empty columns do not count.
        {"empty row and columns", zeros, {.nfac = 9}, 5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Analyse a = lance(c.x, c.p);
        ASSERT_EQ(a.statut, 0) << a.message;
        EXPECT_EQ(a.r.nfac, c.nfac);
        for (int k = 0; k < a.r.nfac; ++k) {
            EXPECT_GT(a.r.valeurs[size_t(k)], 1e-6f) << "factor " << k + 1;
        }
        for (float g : a.r.coordCol) {
            EXPECT_LT(std::fabs(g), 100.0f);
        }
    }
}
