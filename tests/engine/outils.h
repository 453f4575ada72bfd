#pragma once
// Helpers of the engine tests: a scratch folder, the input table, an independent analysis.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace essai {

namespace fs = std::filesystem;

class Dossier {
public:
    Dossier()
    {
        std::string modele = (fs::temp_directory_path() / "facalc-XXXXXX").string();
        chemin_ = ::mkdtemp(modele.data());
    }
    ~Dossier()
    {
        std::error_code e;
        fs::remove_all(chemin_, e);
    }
    const std::string& chemin() const { return chemin_; }
    std::string operator/(const std::string& nom) const { return chemin_ + "/" + nom; }

private:
    std::string chemin_;
};

inline std::string lit(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void ecrit(const std::string& chemin, const std::string& texte)
{
    std::ofstream f(chemin, std::ios::binary);
    f << texte;
}

inline std::vector<std::string> lignes(const std::string& texte)
{
    std::vector<std::string> l;
    size_t debut = 0;
    while (debut < texte.size()) {
        const size_t fin = texte.find("\r\n", debut);
        if (fin == std::string::npos) {
            l.push_back(texte.substr(debut));
            break;
        }
        l.push_back(texte.substr(debut, fin - debut));
        debut = fin + 2;
    }
    return l;
}

struct Parametres {
    int nfac = 5, listr = 1, ngraf = 0, npage = 1, nlign = 150, jbase = 0, niter = 0;
};

// cadon.txt as the AFC dialog writes it: identifiers "%5d " "%-20s", counts "%5d".
inline std::string cadon(const std::vector<std::vector<int>>& lignes, const std::string& typesCol,
                         const Parametres& p = {}, const std::string& typesLig = "")
{
    const size_t nq = lignes.empty() ? typesCol.size() : lignes[0].size();
    char tampon[128];
    std::string s = "Titre\r\n";
    // From 1000 columns on, the counts need a separator to stay apart.
    std::snprintf(tampon, sizeof tampon, "%4zu%s%4zu%4d%4d%4d\r\n", lignes.size(), nq >= 1000 ? " " : "", nq, 5, 1,
                  typesLig.empty() ? 0 : 1);
    s += tampon;
    std::snprintf(tampon, sizeof tampon, "%4d%4d%4d%4d%4d%4d%4d\r\n", p.nfac, p.listr, p.ngraf, p.npage, p.nlign,
                  p.jbase, p.niter);
    s += tampon;
    for (size_t j = 0; j < nq; ++j) {
        if (j > 0 && j % 900 == 0) {
            s += "\r\n";  // the engine reads 900 names to a line
        }
        std::snprintf(tampon, sizeof tampon, "%4.4s", std::to_string(j).c_str());
        s += tampon;
    }
    s += "\r\n" + typesCol + "\r\n";
    if (!typesLig.empty()) {
        s += typesLig + "\r\n";
    }
    s += "(6x,5A4," + std::to_string(nq) + "F5.0)\r\n";
    for (size_t i = 0; i < lignes.size(); ++i) {
        std::snprintf(tampon, sizeof tampon, "%5zu %-20zu", i, i);
        s += tampon;
        for (int v : lignes[i]) {
            std::snprintf(tampon, sizeof tampon, "%5d", v);
            s += tampon;
        }
        s += "\r\n";
    }
    return s;
}

// Correspondence analysis in double precision by Jacobi rotations: eigenvalues in decreasing
// order and principal column coordinates g[j][k].
struct Reference {
    std::vector<double> valeurs;
    std::vector<std::vector<double>> colonnes;
};

inline Reference analyse(const std::vector<std::vector<double>>& x)
{
    const size_t ni = x.size(), nj = x[0].size();
    double t = 0;
    std::vector<double> r(ni, 0.0), c(nj, 0.0);
    for (size_t i = 0; i < ni; ++i) {
        for (size_t j = 0; j < nj; ++j) {
            t += x[i][j];
            r[i] += x[i][j];
            c[j] += x[i][j];
        }
    }
    for (auto& v : r) v /= t;
    for (auto& v : c) v /= t;
    std::vector<std::vector<double>> a(nj, std::vector<double>(nj, 0.0)), v(nj, std::vector<double>(nj, 0.0));
    for (size_t j = 0; j < nj; ++j) {
        v[j][j] = 1;
        for (size_t k = 0; k < nj; ++k) {
            for (size_t i = 0; i < ni; ++i) {
                a[j][k] += (x[i][j] / t - r[i] * c[j]) * (x[i][k] / t - r[i] * c[k]) / (r[i] * std::sqrt(c[j] * c[k]));
            }
        }
    }
    for (int balayage = 0; balayage < 100; ++balayage) {
        double hors = 0;
        for (size_t p = 0; p < nj; ++p)
            for (size_t q = p + 1; q < nj; ++q) hors += a[p][q] * a[p][q];
        if (hors < 1e-30) break;
        for (size_t p = 0; p < nj; ++p) {
            for (size_t q = p + 1; q < nj; ++q) {
                if (std::fabs(a[p][q]) < 1e-300) continue;
                const double th = (a[q][q] - a[p][p]) / (2 * a[p][q]);
                const double tt = (th >= 0 ? 1 : -1) / (std::fabs(th) + std::sqrt(th * th + 1));
                const double cs = 1 / std::sqrt(tt * tt + 1), sn = tt * cs;
                for (size_t k = 0; k < nj; ++k) {
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = cs * akp - sn * akq;
                    a[k][q] = sn * akp + cs * akq;
                }
                for (size_t k = 0; k < nj; ++k) {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = cs * apk - sn * aqk;
                    a[q][k] = sn * apk + cs * aqk;
                }
                for (size_t k = 0; k < nj; ++k) {
                    const double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = cs * vkp - sn * vkq;
                    v[k][q] = sn * vkp + cs * vkq;
                }
            }
        }
    }
    std::vector<size_t> ordre(nj);
    for (size_t k = 0; k < nj; ++k) ordre[k] = k;
    std::sort(ordre.begin(), ordre.end(), [&](size_t p, size_t q) { return a[p][p] > a[q][q]; });
    Reference ref;
    ref.colonnes.assign(nj, {});
    for (size_t k : ordre) {
        const double l = a[k][k];
        ref.valeurs.push_back(l);
        for (size_t j = 0; j < nj; ++j) {
            ref.colonnes[j].push_back(v[j][k] / std::sqrt(c[j]) * std::sqrt(std::max(l, 0.0)));
        }
    }
    return ref;
}

// The analysis NumPy gives of a table, as R's ca computes it: the singular value decomposition
// of the standardized residuals (p_ij - r_i c_j) / sqrt(r_i c_j); eigenvalues, then the
// columns' and the rows' principal coordinates on nf factors, a line each. `ok` is false when
// python3-numpy (installed with python3-scipy) did not answer in full.
struct AnalyseNumpy {
    std::vector<double> valeurs;
    std::vector<std::vector<double>> colonnes, lignes;
    bool ok = false;
};

inline AnalyseNumpy AnalyseParNumpy(const std::vector<std::vector<double>>& x, int nf)
{
    Dossier d;
    std::string donnees;
    for (const auto& l : x) {
        for (double v : l)
            donnees += std::to_string(v) + " ";
        donnees += "\n";
    }
    ecrit(d / "x.txt", donnees);
    ecrit(d / "ca.py", "import sys, numpy as np\n"
                       "x = np.loadtxt(sys.argv[1], ndmin=2); nf = int(sys.argv[2])\n"
                       "p = x / x.sum(); r = p.sum(1); c = p.sum(0)\n"
                       "u, s, vt = np.linalg.svd((p - np.outer(r, c)) / np.sqrt(np.outer(r, c)), full_matrices=False)\n"
                       "print(*[repr(float(v)) for v in s[:nf] ** 2])\n"
                       "for l in vt[:nf].T * s[:nf] / np.sqrt(c)[:, None]: print(*[repr(float(v)) for v in l])\n"
                       "for l in u[:, :nf] * s[:nf] / np.sqrt(r)[:, None]: print(*[repr(float(v)) for v in l])\n");
    const std::string commande = "/usr/bin/python3 " + (d / "ca.py") + " " + (d / "x.txt") + " " + std::to_string(nf);
    AnalyseNumpy a;
    std::FILE* p = ::popen(commande.c_str(), "r");
    if (!p)
        return a;
    const auto ligne = [&](std::vector<double>& v) {
        v.assign(size_t(nf), 0.0);
        for (double& c : v)
            if (std::fscanf(p, "%lf", &c) != 1)
                return false;
        return true;
    };
    bool ok = ligne(a.valeurs);
    for (size_t j = 0; ok && j < x[0].size(); ++j)
        ok = ligne(a.colonnes.emplace_back());
    for (size_t i = 0; ok && i < x.size(); ++i)
        ok = ligne(a.lignes.emplace_back());
    const int statut = ::pclose(p);
    a.ok = ok && WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
    return a;
}

// The masses and squared distances of a table's rows and columns, in double precision.
struct Profils {
    std::vector<double> masseLig, masseCol, distLig, distCol;
};

inline Profils profils(const std::vector<std::vector<double>>& x)
{
    const size_t ni = x.size(), nj = x[0].size();
    Profils p{std::vector<double>(ni, 0.0), std::vector<double>(nj, 0.0), std::vector<double>(ni, 0.0),
              std::vector<double>(nj, 0.0)};
    double t = 0;
    for (const auto& l : x)
        for (double v : l)
            t += v;
    for (size_t i = 0; i < ni; ++i)
        for (size_t j = 0; j < nj; ++j) {
            p.masseLig[i] += x[i][j] / t;
            p.masseCol[j] += x[i][j] / t;
        }
    for (size_t i = 0; i < ni; ++i)
        for (size_t j = 0; j < nj; ++j) {
            const double f = x[i][j] / t;
            const double ecartLig = f / p.masseLig[i] - p.masseCol[j], ecartCol = f / p.masseCol[j] - p.masseLig[i];
            p.distLig[i] += ecartLig * ecartLig / p.masseCol[j];
            p.distCol[j] += ecartCol * ecartCol / p.masseLig[i];
        }
    return p;
}

// The signs that make a reference's factors those of an analysis: each factor's sign is the one
// of its farthest element in the reference, which no rounding can turn. coord(i, k) is the
// analysis's coordinate of element i of the reference's `elements`.
template <typename Coordonnee>
std::vector<double> signesFacteurs(const std::vector<std::vector<double>>& elements, size_t nf, Coordonnee coord)
{
    std::vector<double> signe(nf, 1.0);
    for (size_t k = 0; k < nf; ++k) {
        size_t loin = 0;
        for (size_t i = 0; i < elements.size(); ++i)
            if (std::fabs(elements[i][k]) > std::fabs(elements[loin][k]))
                loin = i;
        signe[k] = (coord(loin, k) >= 0) == (elements[loin][k] >= 0) ? 1 : -1;
    }
    return signe;
}

// Counts drawn from a Zipf-like law, the same for every run.
inline std::vector<std::vector<int>> tableZipf(int ni, int nj, unsigned graine)
{
    std::vector<std::vector<int>> x(static_cast<size_t>(ni), std::vector<int>(static_cast<size_t>(nj)));
    unsigned long long etat = graine * 2654435761ULL + 1;
    for (int i = 0; i < ni; ++i) {
        for (int j = 0; j < nj; ++j) {
            etat = etat * 6364136223846793005ULL + 1442695040888963407ULL;
            const double u = static_cast<double>((etat >> 11) + 1) / 9007199254740993.0;
            const double profil = 1.0 + 0.5 * std::sin(0.7 * i + 1.3 * j);
            x[static_cast<size_t>(i)][static_cast<size_t>(j)] = static_cast<int>(profil * 2.0 / std::pow(u, 0.8)) % 5000;
        }
    }
    return x;
}

// A table shaped like a corpus of many texts keyed by file: ten parts of some ten thousand
// occurrences, and an eleventh of three, two of them a form (the last row) found nowhere else.
// That part lies far out: a coordinate over 100, a squared distance over 10 000.
inline std::vector<std::vector<int>> tablePartieLegere()
{
    auto x = tableZipf(60, 10, 5);
    for (auto& l : x) {
        for (int& v : l)
            v *= 20;
        l.push_back(0);
    }
    x[0][10] = 1;
    x.emplace_back(11, 0);
    x.back()[10] = 2;
    return x;
}

inline std::vector<std::vector<double>> reels(const std::vector<std::vector<int>>& x)
{
    std::vector<std::vector<double>> d;
    for (const auto& l : x)
        d.emplace_back(l.begin(), l.end());
    return d;
}

}  // namespace essai
