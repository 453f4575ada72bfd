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

}  // namespace essai
