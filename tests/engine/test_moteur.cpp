#include "moteur.h"
#include "outils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace facalc;
using essai::Parametres;

namespace {

struct Execution {
    int statut = -1;
    std::string message;
    Resultats r;
    std::string corsor, coorCo, coorLi, vp15;
    bool coorCoExiste = false, vp15Existe = false, coorLiExiste = false;
    std::vector<std::string> restes;  // files other than the input and the four results
};

Execution lance(const std::string& cadon)
{
    essai::Dossier d;
    if (!cadon.empty()) {
        essai::ecrit(d / "cadon.txt", cadon);
    }
    // Results of an earlier run must not survive a failed one.
    essai::ecrit(d / "coor_co.txt", "old");
    essai::ecrit(d / "vp15.txt", "old");
    essai::ecrit(d / "coor_li.txt", "old");
    Execution e;
    Moteur m(d.chemin(), &e.r);
    e.statut = m.execute();
    e.message = m.message();
    e.corsor = essai::lit(d / "corsor.txt");
    e.coorLi = essai::lit(d / "coor_li.txt");
    e.coorLiExiste = essai::fs::exists(d / "coor_li.txt");
    e.coorCoExiste = essai::fs::exists(d / "coor_co.txt");
    e.vp15Existe = essai::fs::exists(d / "vp15.txt");
    e.coorCo = essai::lit(d / "coor_co.txt");
    e.vp15 = essai::lit(d / "vp15.txt");
    for (const auto& f : essai::fs::directory_iterator(d.chemin())) {
        const std::string nom = f.path().filename().string();
        if (nom != "cadon.txt" && nom != "corsor.txt" && nom != "coor_li.txt" && nom != "coor_co.txt"
            && nom != "vp15.txt") {
            e.restes.push_back(nom);
        }
    }
    return e;
}

std::vector<std::vector<double>> actives(const std::vector<std::vector<int>>& x, size_t nact)
{
    std::vector<std::vector<double>> a;
    for (const auto& l : x) {
        a.emplace_back(l.begin(), l.begin() + static_cast<long>(nact));
    }
    return a;
}

// The last pass the listing reports, after checking that the one before it is reported too.
long dernierePasse(const std::string& corsor)
{
    const size_t p = corsor.rfind(" read ");
    if (p == std::string::npos) {
        return -1;
    }
    const long k = std::stol(corsor.substr(p + 6, 8));
    char avant[64];
    std::snprintf(avant, sizeof avant, " read      %3ld\r\n", k - 1);
    return corsor.find(avant) != std::string::npos ? k : -1;
}

// A table of ni rows by nact active columns analysed with those parameters.
struct CasAnalyse {
    const char* nom;
    int ni, nact;
    Parametres p;
};

const std::vector<std::vector<int>> kPetite = {
    {10, 5, 3, 1}, {2, 8, 4, 6}, {7, 7, 1, 0}, {0, 3, 9, 4}, {5, 2, 2, 8}, {3, 3, 3, 3},
};

}  // namespace

// Both methods on tables with a supplementary column and a supplementary row: the invariants
// of the analysis and agreement with an independent double-precision analysis.
TEST(Moteur, InvariantsAndAgreementWithAnIndependentAnalysis)
{
    const CasAnalyse cas[] = {
        {"direct", 40, 8, {.nfac = 30}},
        {"direct many rows", 300, 15, {.nfac = 30}},
        {"iterative, full basis", 40, 8, {.nfac = 30, .jbase = 8, .niter = 40}},
        {"iterative, partial basis", 300, 15, {.nfac = 3, .jbase = 1, .niter = 30}},
    };
    for (const CasAnalyse& c : cas) {
        SCOPED_TRACE(c.nom);
        auto x = essai::tableZipf(c.ni + 1, c.nact + 1, 7);
        const std::string types = std::string(size_t(c.nact), '1') + "2";
        const std::string typesLig = std::string(size_t(c.ni), '1') + "2";
        const Execution e = lance(essai::cadon(x, types, c.p, typesLig));
        ASSERT_EQ(e.statut, 0) << e.message;
        const Resultats& r = e.r;
        ASSERT_EQ(r.nact, c.nact);
        ASSERT_EQ(r.nvar, c.nact + 1);
        ASSERT_EQ(r.icard, c.ni);
        ASSERT_EQ(r.itot, c.ni + 1);
        EXPECT_EQ(r.iteratif, c.p.jbase != 0);
        const int nf = r.nfac;
        const bool complet = nf == c.nact - 1;

        x.pop_back();  // the supplementary row is not part of the reference
        const essai::Reference ref = essai::analyse(actives(x, size_t(c.nact)));
        double somme = 0;
        for (int k = 0; k < c.nact - 1; ++k) {
            somme += r.valeurs[size_t(k)];
        }
        if (complet) {
            EXPECT_NEAR(somme, r.trace, 2e-5 * r.trace);
        }
        // Each listed eigenvalue's share of the inertia, against the independent analysis's
        // eigenvalues and their own sum, whichever method gave them.
        double inertie = 0;
        for (double v : ref.valeurs) {
            inertie += v;
        }
        const auto vp = essai::lignes(e.vp15);
        ASSERT_GE(vp.size(), 2u);
        ASSERT_EQ(size_t(std::stoi(vp[0])) + 1, vp.size());
        for (size_t k = 1; k < vp.size(); ++k) {
            EXPECT_NEAR(std::stod(vp[k].substr(20)), 100.0 * ref.valeurs[k - 1] / inertie, 0.0051) << "share " << k;
        }
        for (int k = 0; k < nf; ++k) {
            const double l = r.valeurs[size_t(k)];
            EXPECT_NEAR(l, ref.valeurs[size_t(k)], 1e-4 * ref.valeurs[0]) << "eigenvalue " << k;
            double ctr = 0, inertieCol = 0, inertieLig = 0;
            const double signe = (r.coordCol[size_t(k)] >= 0) == (ref.colonnes[0][size_t(k)] >= 0) ? 1 : -1;
            for (int j = 0; j < c.nact; ++j) {
                const double g = r.coordCol[size_t(j * nf + k)];
                ctr += 100.0 * r.masseCol[size_t(j)] * g * g / l;
                inertieCol += r.masseCol[size_t(j)] * g * g;
                EXPECT_NEAR(g, signe * ref.colonnes[size_t(j)][size_t(k)], 2e-4) << "column " << j << " factor " << k;
            }
            for (int i = 0; i < c.ni; ++i) {
                const double f = r.coordLig[size_t(i * nf + k)];
                inertieLig += r.masseLig[size_t(i)] * f * f;
            }
            EXPECT_NEAR(ctr, 100.0, 2e-3) << "factor " << k;
            EXPECT_NEAR(inertieCol, l, 2e-5 * r.valeurs[0]);
            EXPECT_NEAR(inertieLig, l, 2e-5 * r.valeurs[0]);

            // Transition formulas: rows from columns, the supplementary column from the rows.
            for (size_t i = 0; i < x.size(); ++i) {
                double w = 0, f = 0;
                for (int j = 0; j < c.nact; ++j) {
                    w += x[i][size_t(j)];
                    f += x[i][size_t(j)] * r.coordCol[size_t(j * nf + k)];
                }
                EXPECT_NEAR(f / w / std::sqrt(l), r.coordLig[i * size_t(nf) + size_t(k)], 2e-4);
            }
            double a = 0, g = 0;
            for (size_t i = 0; i < x.size(); ++i) {
                a += x[i][size_t(c.nact)];
                g += x[i][size_t(c.nact)] * r.coordLig[i * size_t(nf) + size_t(k)];
            }
            EXPECT_NEAR(g / a / std::sqrt(l), r.coordCol[size_t(c.nact * nf + k)], 2e-4);
        }
        // Squared correlations of an active element sum to 1 over all the factors.
        if (complet) {
            for (int j = 0; j < c.nact; ++j) {
                double s = 0;
                for (int k = 0; k < nf; ++k) {
                    s += r.coordCol[size_t(j * nf + k)] * r.coordCol[size_t(j * nf + k)];
                }
                EXPECT_NEAR(s / r.distCol[size_t(j)], 1.0, 1e-3) << "column " << j;
            }
            for (int i = 0; i < c.ni; ++i) {
                double s = 0;
                for (int k = 0; k < nf; ++k) {
                    s += r.coordLig[size_t(i * nf + k)] * r.coordLig[size_t(i * nf + k)];
                }
                EXPECT_NEAR(s / r.distLig[size_t(i)], 1.0, 1e-3) << "row " << i;
            }
        }
    }
}

// The engine's results against NumPy's analysis of the same table, by both methods: every
// eigenvalue within 1e-4 of the first, and every part's and every row's principal coordinate
// within 2e-4 (each factor up to its sign), for single-precision results.
TEST(Moteur, AgreesWithTheSingularValueDecompositionOfNumpy)
{
    const CasAnalyse cas[] = {
        {"direct", 300, 15, {.nfac = 5}},
        {"iterative", 300, 15, {.nfac = 3, .jbase = 1, .niter = 30}},
    };
    for (const CasAnalyse& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto x = essai::tableZipf(c.ni, c.nact, 11);
        const Execution e = lance(essai::cadon(x, std::string(size_t(c.nact), '1'), c.p));
        ASSERT_EQ(e.statut, 0) << e.message;
        const Resultats& r = e.r;
        const int nf = r.nfac;
        ASSERT_EQ(nf, c.p.nfac);
        const essai::AnalyseNumpy ref = essai::AnalyseParNumpy(actives(x, size_t(c.nact)), nf);
        ASSERT_TRUE(ref.ok) << "python3-numpy comes with python3-scipy";
        ASSERT_EQ(ref.colonnes.size(), size_t(c.nact));
        ASSERT_EQ(ref.lignes.size(), size_t(c.ni));
        for (int k = 0; k < nf; ++k) {
            EXPECT_NEAR(r.valeurs[size_t(k)], ref.valeurs[size_t(k)], 1e-4 * ref.valeurs[0]) << "eigenvalue " << k;
            const double signe = (r.coordCol[size_t(k)] >= 0) == (ref.colonnes[0][size_t(k)] >= 0) ? 1 : -1;
            for (int j = 0; j < c.nact; ++j)
                EXPECT_NEAR(r.coordCol[size_t(j * nf + k)], signe * ref.colonnes[size_t(j)][size_t(k)], 2e-4)
                    << "column " << j << " factor " << k;
            for (int i = 0; i < c.ni; ++i)
                EXPECT_NEAR(r.coordLig[size_t(i * nf + k)], signe * ref.lignes[size_t(i)][size_t(k)], 2e-4)
                    << "row " << i << " factor " << k;
        }
    }
}

// A light part, three occurrences among 117 563, lies far out: its squared distance outgrows the
// nine columns of its field and its coordinate passes 100. The coordinate files keep every field
// in its columns, with fewer decimals where needed, and read by column as the map and the
// clustering program read them, they give NumPy's analysis of the table.
TEST(Moteur, ALightPartFarOutKeepsItsColumnsAndAgreesWithNumpy)
{
    const auto x = essai::tablePartieLegere();
    const Execution e = lance(essai::cadon(x, std::string(11, '1')));
    ASSERT_EQ(e.statut, 0) << e.message;
    EXPECT_EQ(e.coorCo.find('*'), std::string::npos) << e.coorCo;
    EXPECT_EQ(e.coorLi.find('*'), std::string::npos);

    const size_t nf = 5;
    const essai::AnalyseNumpy ref = essai::AnalyseParNumpy(essai::reels(x), int(nf));
    ASSERT_TRUE(ref.ok) << "python3-numpy comes with python3-scipy";
    const essai::Profils profils = essai::profils(essai::reels(x));
    const std::vector<double> signe = essai::signesFacteurs(
        ref.colonnes, nf, [&](size_t j, size_t k) { return e.r.coordCol[j * nf + k]; });
    for (size_t k = 0; k < nf; ++k)
        EXPECT_NEAR(e.r.valeurs[k], ref.valeurs[k], 1e-4 * ref.valeurs[0]) << "eigenvalue " << k;

    // Flag, name, mass and distance, coordinates: fields of 5, 12 and 9 columns from column 41.
    const auto champ = [](const std::string& ligne, size_t debut, size_t largeur) {
        const std::string s = ligne.substr(debut, largeur);
        EXPECT_NE(s.find_first_not_of(' '), std::string::npos) << ligne;
        return std::stod(s);
    };
    const auto verifie = [&](const std::string& fichier, const std::vector<std::vector<double>>& coord,
                             const std::vector<double>& masse, const std::vector<double>& distance) {
        const auto l = essai::lignes(fichier);
        ASSERT_EQ(l.size(), coord.size() + 2);
        for (size_t ligne = 2; ligne < l.size(); ++ligne) {
            SCOPED_TRACE(l[ligne]);
            const auto i = size_t(std::stoi(l[ligne].substr(6, 12)));
            ASSERT_LT(i, coord.size());
            ASSERT_EQ(l[ligne].size(), 40 + 9 * nf);
            EXPECT_NEAR(champ(l[ligne], 18, 9), masse[i], 1e-5);
            EXPECT_NEAR(champ(l[ligne], 27, 9), distance[i], 1e-4 * std::max(1.0, distance[i]));
            for (size_t k = 0; k < nf; ++k) {
                const double attendu = signe[k] * coord[i][k];
                EXPECT_NEAR(champ(l[ligne], 40 + 9 * k, 9), attendu, 2e-4 * std::max(1.0, std::fabs(attendu)))
                    << "factor " << k;
            }
        }
    };
    verifie(e.coorCo, ref.colonnes, profils.masseCol, profils.distCol);
    verifie(e.coorLi, ref.lignes, profils.masseLig, profils.distLig);
    // The far part itself, and the form that is only there.
    EXPECT_GT(std::fabs(ref.colonnes[10][1]), 100.0);
    EXPECT_GT(profils.distCol[10], 10000.0);
    EXPECT_GT(std::fabs(ref.lignes[60][1]), 100.0);
}

TEST(Moteur, ColumnAndRowSelection)
{
    // Column types 2,1,0,1: order 2nd, 4th, 1st; the ignored column disappears.
    Execution e = lance(essai::cadon(kPetite, "2101"));
    ASSERT_EQ(e.statut, 0) << e.message;
    EXPECT_EQ(e.r.nact, 2);
    EXPECT_EQ(e.r.nvar, 3);
    auto l = essai::lignes(e.coorCo);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0], "    3    1");
    EXPECT_EQ(l[2].substr(0, 18), "    1    1        ");
    EXPECT_EQ(l[3].substr(0, 18), "    1    3        ");
    EXPECT_EQ(l[4].substr(0, 18), "    0    0        ");
    EXPECT_NE(e.corsor.find("nact =   2     nvar =   3"), std::string::npos);

    // Row types 1,2,1 and a row left out (3): rows 1 and 3, then row 2; icard 2, itot 3.
    const std::vector<std::vector<int>> x = {{4, 1, 2}, {1, 5, 2}, {2, 2, 6}, {9, 9, 9}};
    e = lance(essai::cadon(x, "111", {}, "1213"));
    ASSERT_EQ(e.statut, 0) << e.message;
    EXPECT_EQ(e.r.icard, 2);
    EXPECT_EQ(e.r.itot, 3);
    l = essai::lignes(e.coorLi);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0], "    2    1");  // two active rows hold one factor
    EXPECT_EQ(l[2].substr(0, 7), "    1 0");
    EXPECT_EQ(l[3].substr(0, 7), "    1 2");
    EXPECT_EQ(l[4].substr(0, 7), "    0 1");
    EXPECT_NE(e.corsor.find(" supplementary elements  \r\n\r\n 1    "), std::string::npos);

    // Without a row-type vector every row is active.
    e = lance(essai::cadon(essai::tableZipf(10, 3, 1), "111"));
    EXPECT_EQ(e.r.icard, 10);
    EXPECT_EQ(e.r.itot, 10);

    // listr 0: only the two header lines of the row table.
    e = lance(essai::cadon(kPetite, "1111", {.listr = 0}));
    EXPECT_EQ(essai::lignes(e.coorLi).size(), 2u);
    EXPECT_EQ(e.corsor.find("of the rows"), std::string::npos);
}

TEST(Moteur, FormatLengthZeroIsOneLine)
{
    std::string c = essai::cadon(kPetite, "1111");
    const size_t p = c.find("   5   1   0\r\n");
    ASSERT_NE(p, std::string::npos);
    c.replace(p, 12, "   5   0   0");
    const Execution e = lance(c);
    ASSERT_EQ(e.statut, 0) << e.message;
    EXPECT_NE(e.corsor.find("lfmt =   0     modig"), std::string::npos);
}

TEST(Moteur, FactorCountsAndMethodChoice)
{
    // nfac 5 with 4 active columns: 3 factors, 3 eigenvalues.
    Execution e = lance(essai::cadon(kPetite, "1111"));
    ASSERT_EQ(e.statut, 0);
    EXPECT_EQ(e.r.nfac, 3);
    EXPECT_EQ(essai::lignes(e.vp15).size(), 4u);
    EXPECT_EQ(essai::lignes(e.vp15)[0], "  3");

    // jbase 1, nfac 2: a basis of 5 with 10 active columns; the direct method with 4.
    const auto x = essai::tableZipf(30, 10, 3);
    e = lance(essai::cadon(x, std::string(10, '1'), {.nfac = 2, .jbase = 1}));
    ASSERT_EQ(e.statut, 0) << e.message;
    EXPECT_TRUE(e.r.iteratif);
    EXPECT_GE(dernierePasse(e.corsor), 8);
    EXPECT_NE(e.corsor.find("cosines of eigenvectors"), std::string::npos);
    EXPECT_EQ(essai::lignes(e.vp15)[0], "  2");
    e = lance(essai::cadon(x, "1111222222", {.nfac = 2, .jbase = 1}));
    EXPECT_FALSE(e.r.iteratif);

    // niter is a minimum: 1 still runs to convergence, then the Ritz step and the cosines;
    // 40 passes are 40 at least.
    e = lance(essai::cadon(x, std::string(10, '1'), {.nfac = 2, .jbase = 6, .niter = 1}));
    ASSERT_EQ(e.statut, 0) << e.message;
    EXPECT_GE(dernierePasse(e.corsor), 3);
    EXPECT_NE(e.corsor.find("cosines of eigenvectors"), std::string::npos);
    e = lance(essai::cadon(x, std::string(10, '1'), {.nfac = 2, .jbase = 6, .niter = 40}));
    EXPECT_GE(dernierePasse(e.corsor), 40);

    // jbase below nfac: only jbase factors exist.
    e = lance(essai::cadon(x, std::string(10, '1'), {.nfac = 5, .jbase = 3, .niter = 10}));
    ASSERT_EQ(e.statut, 0) << e.message;
    EXPECT_EQ(e.r.nfac, 3);

    // nfac 2: two coordinates a line, zeros in the factor columns 3 to 6 of the listing.
    e = lance(essai::cadon(kPetite, "1111", {.nfac = 2}));
    const auto l = essai::lignes(e.coorCo);
    EXPECT_EQ(l[0], "    4    2");
    EXPECT_EQ(l[2].size(), 40u + 2 * 9);
    EXPECT_NE(e.corsor.find("  0.00  0.00  0.00  0.00 *"), std::string::npos);
    EXPECT_NE(e.corsor.find("  0.0  0.0  0.0  0.0 *"), std::string::npos);
}

TEST(Moteur, EigenvalueFileLayouts)
{
    // Exactly 2 active columns: 100.00 touches the eighth decimal of the eigenvalue.
    Execution e = lance(essai::cadon(kPetite, "1122"));
    ASSERT_EQ(e.statut, 0) << e.message;
    auto l = essai::lignes(e.vp15);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], "  1");
    EXPECT_EQ(l[1].size(), 26u);
    EXPECT_EQ(l[1].substr(0, 6), "   1  ");
    EXPECT_EQ(l[1].substr(20), "100.00");
    EXPECT_NE(l[1][19], ' ');

    // 3 active columns: two lines whose percentages add up to 100.
    e = lance(essai::cadon(kPetite, "1112"));
    l = essai::lignes(e.vp15);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_NEAR(std::stod(l[1].substr(20)) + std::stod(l[2].substr(20)), 100.0, 0.011);

    // 21 active columns: 15 lines, the listing ends its histogram with eigenvalues 16 to 20.
    e = lance(essai::cadon(essai::tableZipf(40, 21, 5), std::string(21, '1')));
    ASSERT_EQ(e.statut, 0) << e.message;
    l = essai::lignes(e.vp15);
    EXPECT_EQ(l.size(), 16u);
    EXPECT_EQ(l[0], " 15");
    EXPECT_NE(e.corsor.find(" abbreviated summary of eigenvalues from  16 to  20\r\n"), std::string::npos);
}

// Fewer forms than parts, or rows that repeat: the table's rank is below the nact - 1
// eigenvalues the direct method lists. Those past it are 0, never rounding noise below 0, and
// the shares of all of them add up to 100; the others are an independent analysis's.
TEST(Moteur, EigenvaluesPastTheRankOfTheTableAreZero)
{
    struct Cas {
        std::string nom;
        std::vector<std::vector<int>> x;
    };
    std::vector<Cas> cas;
    std::mt19937 tirage(3);
    std::uniform_int_distribution<int> compte(0, 30);
    const auto aleatoire = [&](int ni, int nj) {
        std::vector<std::vector<int>> x(static_cast<size_t>(ni), std::vector<int>(static_cast<size_t>(nj)));
        for (auto& l : x) {
            for (int& v : l) {
                v = compte(tirage);
            }
            l[0] += 1;  // no row of zeros
        }
        return x;
    };
    cas.push_back({"4 forms x 6 parts", aleatoire(4, 6)});
    for (int t = 0; t < 12; ++t) {
        cas.push_back({"10 forms x 12 parts, draw " + std::to_string(t), aleatoire(10, 12)});
    }
    std::vector<std::vector<int>> repetees = aleatoire(4, 9);
    repetees.push_back(repetees[0]);
    repetees.push_back(repetees[1]);
    repetees.push_back(repetees[1]);
    cas.push_back({"7 rows, 3 of them repeated, x 9 parts", repetees});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const size_t nj = c.x[0].size();
        const Execution e = lance(essai::cadon(c.x, std::string(nj, '1'), {.nfac = 3}));
        ASSERT_EQ(e.statut, 0) << e.message;
        std::vector<std::vector<double>> reels;
        for (const auto& l : c.x) {
            reels.emplace_back(l.begin(), l.end());
        }
        const essai::Reference ref = essai::analyse(reels);
        const auto l = essai::lignes(e.vp15);
        ASSERT_EQ(l.size(), nj);  // the count, then nact - 1 lines
        double somme = 0;
        for (size_t k = 1; k < l.size(); ++k) {
            ASSERT_EQ(l[k].size(), 26u) << l[k];
            const std::string valeur = l[k].substr(4, 16);
            EXPECT_EQ(valeur.find('-'), std::string::npos) << l[k];
            const double lambda = ref.valeurs[k - 1];
            if (lambda > 1e-6 * ref.valeurs[0]) {
                EXPECT_NEAR(std::stod(valeur), lambda, 1e-6) << "eigenvalue " << k;
            } else {
                EXPECT_EQ(valeur, "      0.00000000") << "eigenvalue " << k;
            }
            somme += std::stod(l[k].substr(20));
        }
        // Each share is rounded to 2 decimals.
        EXPECT_LE(somme, 100.0 + 0.005 * double(l.size() - 1));
        EXPECT_GE(somme, 100.0 - 0.005 * double(l.size() - 1));
    }
}

TEST(Moteur, ZeroRowsAndZeroSupplementaryColumns)
{
    // A row of zeros gets weight 1e-8: no part of the analysis, coordinates all the same.
    std::vector<std::vector<int>> x = kPetite;
    for (auto& l : x) {
        l.push_back(0);
    }
    x.push_back({0, 0, 0, 0, 5});
    for (const Parametres& p : {Parametres{}, Parametres{.nfac = 2, .jbase = 3, .niter = 20}}) {
        SCOPED_TRACE(p.jbase);
        const Execution e = lance(essai::cadon(x, "11112"));
        ASSERT_EQ(e.statut, 0) << e.message;
        const Resultats& r = e.r;
        const int nf = r.nfac;
        for (float v : r.coordCol) {
            EXPECT_TRUE(std::isfinite(v));
        }
        for (float v : r.coordLig) {
            EXPECT_TRUE(std::isfinite(v));
        }
        // The supplementary column sums to 5 over the rows, but 0 over the analysed ones.
        for (int k = 0; k < nf; ++k) {
            EXPECT_EQ(r.coordCol[size_t(4 * nf + k)], 0.0f);
        }
        EXPECT_EQ(e.coorCo.find("NaN"), std::string::npos);
        EXPECT_EQ(e.corsor.find("NaN"), std::string::npos);
        const auto l = essai::lignes(e.coorCo);
        EXPECT_EQ(l[6].substr(0, 5), "    0");
        const auto ref = essai::analyse(actives(kPetite, 4));
        EXPECT_NEAR(r.valeurs[0], ref.valeurs[0], 1e-5);
    }
    // A zero-sum supplementary column under the iterative method.
    x.pop_back();
    const Execution e = lance(essai::cadon(x, "11112", {.nfac = 2, .jbase = 3, .niter = 20}));
    ASSERT_EQ(e.statut, 0) << e.message;
    EXPECT_EQ(e.coorCo.find("NaN"), std::string::npos);
    EXPECT_EQ(e.corsor.find("NaN"), std::string::npos);
    EXPECT_EQ(e.r.coordCol[8], 0.0f);
}

TEST(Moteur, ARowCountBeyondFiveDigitsWidensItsFieldInTheRowTable)
{
    // 100 000 rows: the count no longer fits the five columns it has below that.
    std::vector<std::vector<int>> x(100000);
    for (size_t i = 0; i < x.size(); ++i) {
        x[i] = {int(1 + i % 7), int(1 + i % 11), int(1 + i % 13)};
    }
    const Execution e = lance(essai::cadon(x, "111", {.nfac = 2}));
    ASSERT_EQ(e.statut, 0) << e.message;
    const auto l = essai::lignes(e.coorLi);
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[0], "100000    2");
    EXPECT_EQ(l.size(), 100002u);
    // Below it the line keeps its two five-column fields.
    const Execution petite = lance(essai::cadon(kPetite, "1111", {.nfac = 2}));
    ASSERT_EQ(petite.statut, 0) << petite.message;
    EXPECT_EQ(essai::lignes(petite.coorLi)[0], "    " + std::to_string(kPetite.size()) + "    2");
}

TEST(Moteur, RunsThatCannotComputeSayWhyAndLeaveNoResults)
{
    const std::string bon = essai::cadon(kPetite, "1111");
    const auto remplace = [&](const std::string& de, const std::string& par) {
        std::string c = bon;
        const size_t p = c.find(de);
        EXPECT_NE(p, std::string::npos) << de;
        return c.replace(p, de.size(), par);
    };
    std::vector<std::vector<int>> large(2, std::vector<int>(1200, 1));
    large[1][0] = 3;
    // A corpus of six identical copies, each a part: every column is the same. Rows that are
    // all multiples of one profile.
    std::vector<std::vector<int>> copies, proportionnelles;
    for (const auto& l : essai::tableZipf(300, 1, 4)) {
        copies.emplace_back(6, l[0] % 400 + 1);
    }
    const int profil[] = {3, 1, 4, 1, 5, 9, 2, 6};
    for (int i = 0; i < 200; ++i) {
        proportionnelles.emplace_back();
        for (int p : profil) {
            proportionnelles.back().push_back(p * (1 + (i * 7) % 37));
        }
    }
    struct Cas {
        const char* nom;
        std::string cadon;
        const char* raison;
    };
    const Cas cas[] = {
        {"no input", "", "cannot open cadon.txt"},
        {"value", remplace("   10    5", "   1x    5"), "does not convert"},
        {"end of file", bon.substr(0, bon.find("\r\n    4 ") + 2), "ends before"},
        {"counts", remplace("   6   4   5", "   6  -4   5"), "inconsistent"},
        {"nlign", remplace(" 150   0   0", "  -1   0   0"), "inconsistent"},
        {"type digit", remplace("\r\n1111\r\n", "\r\n11x1\r\n"), "type digit"},
        {"format", remplace("(6x,5A4,4F5.0)", "(6x,5A4,4F5.0"), "invalid FORMAT"},
        {"one active column", essai::cadon(kPetite, "1222"), "fewer than 2 active columns"},
        {"one active row", essai::cadon(kPetite, "1111", {}, "122222"), "fewer than 2 active rows"},
        {"zero total", essai::cadon({{0, 0}, {0, 0}}, "11"), "total zero"},
        {"no inertia", essai::cadon({{1, 2}, {2, 4}}, "11"), "no inertia"},
        {"identical copies partitioned by copy", essai::cadon(copies, "111111"), "no inertia"},
        {"identical copies, iterative method", essai::cadon(copies, "111111", {.nfac = 2, .jbase = 1}), "no inertia"},
        {"proportional rows", essai::cadon(proportionnelles, "11111111"), "no inertia"},
        {"identical rows", essai::cadon(std::vector<std::vector<int>>(50, proportionnelles[3]), "11111111"),
         "no inertia"},
        {"overflow", remplace("   10    5", " 1e38    5"), "too large"},
        {"beyond single precision", remplace("   10    5", "-1e39    5"), "beyond single precision"},
        {"negative count", remplace("   10    5", "  -10    5"), "negative value (-10) in row 1, column \"   0\""},
        {"cut last row", bon.substr(0, bon.size() - 4), "line 12 of cadon.txt ends before value 4"},
        {"short row", remplace("    2    8    4    6\r\n", "    2    8    4\r\n"), "ends before value 4"},
        {"nested repeats", remplace("(6x,5A4,4F5.0)", "(6x,5A4,99999(99999(9X)),4F5.0)"), "nested repeats"},
        {"nfac 0", remplace("   5   1   0   1 150", "   0   1   0   1 150"), "no factor"},
        {"pool", essai::cadon(large, std::string(1200, '1')), "pool is too small"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Execution e = lance(c.cadon);
        EXPECT_NE(e.statut, 0);
        EXPECT_NE(e.message.find(c.raison), std::string::npos) << e.message;
        EXPECT_NE(e.corsor.find(" *** facalc stopped: " + e.message), std::string::npos);
        EXPECT_FALSE(e.coorCoExiste);
        EXPECT_FALSE(e.vp15Existe);
        EXPECT_FALSE(e.coorLiExiste);
        EXPECT_TRUE(e.restes.empty()) << e.restes.front();
    }
}

// A cadon.txt that is no file, and a full disk (a file of the run made to lie on /dev/full):
// the reason says what the user can act on, with the folder, and no result is left.
TEST(Moteur, FileFaultsSayWhatTheUserCanActOn)
{
    const std::string bon = essai::cadon(kPetite, "1111");
    struct Cas {
        const char* nom;
        const char* fichier;  // what stands in the folder under that name
        enum { Dossier, Tube, Appareil, DisquePlein } genre;
        const char* raison;   // followed by the folder
    };
    const Cas cas[] = {
        {"cadon.txt a folder", "cadon.txt", Cas::Dossier, "cadon.txt is a folder, not a file (in "},
        {"cadon.txt a pipe", "cadon.txt", Cas::Tube, "cadon.txt is not a plain file (in "},
        {"cadon.txt a device", "cadon.txt", Cas::Appareil, "cadon.txt is not a plain file (in "},
        {"full disk under the row file", "facalc_10.scr", Cas::DisquePlein,
         "the disk is full: facalc_10.scr cannot be written in "},
        {"full disk under the results", "coor_co.txt.tmp", Cas::DisquePlein,
         "the disk is full: coor_co.txt.tmp cannot be written in "},
        {"full disk under the listing", "corsor.txt", Cas::DisquePlein,
         "the disk is full: corsor.txt cannot be written in "},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        essai::Dossier d;
        const std::string chemin = d / c.fichier;
        if (c.genre == Cas::DisquePlein)
            essai::ecrit(d / "cadon.txt", bon);
        switch (c.genre) {
        case Cas::Dossier:
            essai::fs::create_directory(chemin);
            break;
        case Cas::Tube:
            ASSERT_EQ(::mkfifo(chemin.c_str(), 0600), 0);
            break;
        case Cas::Appareil:
            essai::fs::create_symlink("/dev/zero", chemin);
            break;
        case Cas::DisquePlein:
            essai::fs::create_symlink("/dev/full", chemin);
            break;
        }
        Moteur m(d.chemin());
        EXPECT_NE(m.execute(), 0);
        EXPECT_EQ(m.message(), c.raison + d.chemin() + (c.genre == Cas::DisquePlein ? "" : ")"));
        std::vector<std::string> attendus = {"cadon.txt", "corsor.txt"};
        if (std::string(c.fichier) == "corsor.txt") {
            essai::fs::remove(chemin);  // /dev/full reads as zeros without end
            attendus.pop_back();
        } else {
            EXPECT_NE(essai::lit(d / "corsor.txt").find(" *** facalc stopped: " + m.message()), std::string::npos);
        }
        std::vector<std::string> restes;
        for (const auto& f : essai::fs::directory_iterator(d.chemin()))
            restes.push_back(f.path().filename().string());
        std::sort(restes.begin(), restes.end());
        EXPECT_EQ(restes, attendus);
    }
}

TEST(Moteur, ParametersOutsideTheirRangeAreCappedOrIgnored)
{
    struct Cas {
        const char* nom;
        Parametres p;
        bool iteratif;
        int nfac;
        bool plan;
    };
    const Cas cas[] = {
        {"negative basis: direct", {.nfac = 2, .jbase = -3}, false, 2, false},
        {"basis beyond the columns: direct", {.nfac = 2, .jbase = 999}, false, 2, false},
        {"too many factors", {.nfac = 999}, false, 3, false},
        {"negative plane count", {.ngraf = -1}, false, 3, false},
        {"too many planes, no page count", {.ngraf = 99, .npage = 0, .nlign = 12}, false, 3, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Execution e = lance(essai::cadon(kPetite, "1111", c.p));
        ASSERT_EQ(e.statut, 0) << e.message;
        EXPECT_EQ(e.r.iteratif, c.iteratif);
        EXPECT_EQ(e.r.nfac, c.nfac);
        EXPECT_EQ(e.corsor.find("graph of") != std::string::npos, c.plan);
    }
}

TEST(Moteur, GoldenFiles)
{
    const std::string dossier = std::string(QUORIX_FIXTURES) + "/golden/";
    const Execution e = lance(essai::lit(dossier + "cadon.txt"));
    ASSERT_EQ(e.statut, 0) << e.message;
    EXPECT_TRUE(e.restes.empty());
    EXPECT_EQ(e.vp15, essai::lit(dossier + "vp15.txt"));
    EXPECT_EQ(e.coorCo, essai::lit(dossier + "coor_co.txt"));
    EXPECT_EQ(e.coorLi, essai::lit(dossier + "coor_li.txt"));
}

TEST(Programme, RunsInItsCurrentFolderAndReportsItsStatus)
{
    const std::string programme = std::string(QUORIX_TOOLS_DIR) + "/facalc";
    const auto execute = [&](const std::string& dossier) {
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dossier.c_str()) == 0) {
                std::freopen("/dev/null", "w", stderr);
                execl(programme.c_str(), programme.c_str(), static_cast<char*>(nullptr));
            }
            _exit(127);
        }
        int statut = 0;
        waitpid(pid, &statut, 0);
        return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    };
    essai::Dossier d;
    essai::ecrit(d / "cadon.txt", essai::cadon(kPetite, "1112"));
    EXPECT_EQ(execute(d.chemin()), 0);
    size_t n = 0;
    for ([[maybe_unused]] const auto& f : essai::fs::directory_iterator(d.chemin())) {
        ++n;
    }
    EXPECT_EQ(n, 5u);  // the input and the four results; the scratch files are gone
    EXPECT_EQ(essai::lignes(essai::lit(d / "vp15.txt")).size(), 3u);

    essai::ecrit(d / "cadon.txt", essai::cadon(kPetite, "1222"));
    EXPECT_NE(execute(d.chemin()), 0);
    EXPECT_FALSE(essai::fs::exists(d / "vp15.txt"));
}
