#pragma once
// What dendrix computes: Ward's hierarchy of the rows of the engine's row table, by the
// nearest-neighbour chain, the cut of that hierarchy into ten classes and the two files the
// dendrogram window reads. Standard library only, so that the tests run it without the program.

#include "OutilCommun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace dendrix {

// The active rows of the table: entry numbers and their nf coordinates, row after row.
struct Tableau {
    size_t nf = 0;
    std::vector<int32_t> entrees;
    std::vector<double> coord;
    size_t n() const { return entrees.size(); }
};

// One merge, numbered as SciPy numbers its linkage rows: leaves 0 .. n-1, merge k makes
// cluster n + k. a < b. hauteur: sqrt(2 * delta), delta being Ward's increase of the
// within-class sum of squares (every row weighs 1).
struct Fusion {
    int32_t a = 0, b = 0;
    double hauteur = 0;
    int32_t taille = 0;
};

namespace detail {

inline std::string champ(const std::string& ligne, size_t debut, size_t largeur)
{
    if (debut >= ligne.size())
        return {};
    std::string s = ligne.substr(debut, largeur);
    const size_t g = s.find_first_not_of(' ');
    if (g == std::string::npos)
        return {};
    return s.substr(g, s.find_last_not_of(' ') - g + 1);
}

inline bool entier(const std::string& s, long long& v)
{
    if (s.empty())
        return false;
    char* fin = nullptr;
    errno = 0;
    v = std::strtoll(s.c_str(), &fin, 10);
    return errno == 0 && *fin == '\0';
}

inline bool reel(const std::string& s, double& v)
{
    if (s.empty())
        return false;
    char* fin = nullptr;
    v = std::strtod(s.c_str(), &fin);
    return *fin == '\0' && std::isfinite(v);
}

}  // namespace detail

// Reads the row table as the engine writes it, field by field at its columns: line 1 the count
// of active rows (columns 1-5, wider past 99 999 rows) and nf (the last five columns); line 2 a
// format text; then one line a row with
// its flag (1-5, 1 active), its name (7-18, here an entry number) and its coordinates (nine
// columns each from column 41). Supplementary rows are passed over. False with the reason when
// the table is malformed.
inline bool LitTableau(const std::string& texte, Tableau& t, std::string& raison)
{
    using namespace detail;
    t = {};
    const std::vector<std::string> l = outil::lignes(texte);
    long long nbActives = 0, nf = 0;
    const std::string tete = l.empty() ? std::string() : l[0].substr(0, l[0].find_last_not_of(' ') + 1);
    const size_t largeurCompte = tete.size() < 10 ? 5 : tete.size() - 5;
    if (!entier(champ(tete, 0, largeurCompte), nbActives) || !entier(champ(tete, largeurCompte, 5), nf)
        || nbActives < 0 || nf < 1 || nf > 30) {
        raison = "line 1 does not give the count of rows and of factors";
        return false;
    }
    if (l.size() < 2) {
        raison = "the format line is missing";
        return false;
    }
    t.nf = size_t(nf);
    // Ward's increases reach n nf (max |coordinate|)^2: beyond this bound they would overflow
    // to infinity and no pair of classes could be told closer than another.
    const double borne =
        std::sqrt(std::numeric_limits<double>::max() / (4.0 * double(std::max(nbActives, 2LL)) * double(nf)));
    for (size_t i = 2; i < l.size(); ++i) {
        const std::string& ligne = l[i];
        if (ligne.find_first_not_of(' ') == std::string::npos)
            continue;
        const std::string ref = "line " + std::to_string(i + 1) + ": ";
        long long drapeau = 0, entree = 0;
        if (!entier(champ(ligne, 0, 5), drapeau)) {
            raison = ref + "no flag in columns 1-5";
            return false;
        }
        if (drapeau != 1)
            continue;
        if (!entier(champ(ligne, 6, 12), entree) || entree < 0 || entree > std::numeric_limits<int32_t>::max()) {
            raison = ref + "the name in columns 7-18 is not an entry number";
            return false;
        }
        if (ligne.size() < 40 + 9 * t.nf) {
            raison = ref + "fewer than " + std::to_string(t.nf) + " coordinates";
            return false;
        }
        t.entrees.push_back(int32_t(entree));
        for (size_t k = 0; k < t.nf; ++k) {
            double v = 0;
            if (!reel(champ(ligne, 40 + 9 * k, 9), v)) {
                raison = ref + "coordinate " + std::to_string(k + 1) + " is not a number";
                return false;
            }
            if (std::fabs(v) > borne) {
                raison = ref + "coordinate " + std::to_string(k + 1) + " is too large to cluster";
                return false;
            }
            t.coord.push_back(v);
        }
    }
    if (t.n() != size_t(nbActives)) {
        raison = "line 1 announces " + std::to_string(nbActives) + " active rows, the table holds "
                 + std::to_string(t.n());
        return false;
    }
    if (t.n() < 2) {
        raison = "fewer than 2 rows to cluster";
        return false;
    }
    return true;
}

// Ward's hierarchy by the nearest-neighbour chain: O(n^2 nf) time, O(n) memory beyond the
// coordinates. The merges come sorted by height, labelled as SciPy labels them. The table must
// be one LitTableau accepts: with an infinite increase the chain would find no neighbour.
inline std::vector<Fusion> Ward(const Tableau& t)
{
    const size_t n = t.n(), nf = t.nf;
    if (n < 2)
        return {};
    // Slots hold the active clusters contiguously so that a search scans one array.
    std::vector<double> centre(t.coord);
    std::vector<double> taille(n, 1.0);
    std::vector<int32_t> idSlot(n), representant(n);
    std::vector<int32_t> slotId(2 * n - 1, -1);
    for (size_t i = 0; i < n; ++i) {
        idSlot[i] = int32_t(i);
        slotId[i] = int32_t(i);
        representant[i] = int32_t(i);
    }
    struct Brute {
        int32_t ra, rb;  // a row of each side
        double delta;
    };
    std::vector<Brute> brutes;
    brutes.reserve(n - 1);
    std::vector<double> deltaId(2 * n - 1, 0.0);
    std::vector<int32_t> chaine;
    chaine.reserve(n);
    size_t actifs = n;
    int32_t prochainId = int32_t(n);

    const auto distance2 = [&](size_t s, size_t u) {
        const double* p = &centre[s * nf];
        const double* q = &centre[u * nf];
        double d2 = 0;
        for (size_t k = 0; k < nf; ++k) {
            const double e = p[k] - q[k];
            d2 += e * e;
        }
        return d2;
    };
    const auto poids = [](double na, double nb) { return na * nb / (na + nb); };
    const auto delta = [&](size_t s, size_t u) { return poids(taille[s], taille[u]) * distance2(s, u); };

    while (actifs > 1) {
        if (chaine.empty())
            chaine.push_back(idSlot[0]);
        const int32_t a = chaine.back();
        const size_t sa = size_t(slotId[size_t(a)]);
        const int32_t prec = chaine.size() >= 2 ? chaine[chaine.size() - 2] : -1;
        // On a tie the previous link wins, so that the chain always ends.
        int32_t meilleur = prec;
        double dMin = prec >= 0 ? delta(sa, size_t(slotId[size_t(prec)])) : std::numeric_limits<double>::infinity();
        // The weight grows with the other cluster's size: a row's weight bounds every delta
        // from below, so most candidates need no division. Rounding is monotone, so the bound
        // never passes over a delta that would have won.
        const double poidsMin = poids(taille[sa], 1.0);
        for (size_t s = 0; s < actifs; ++s) {
            if (s == sa)
                continue;
            const double d2 = distance2(sa, s);
            if (poidsMin * d2 >= dMin)
                continue;
            const double d = poids(taille[sa], taille[s]) * d2;
            if (d < dMin) {
                dMin = d;
                meilleur = idSlot[s];
            }
        }
        if (meilleur != prec) {
            chaine.push_back(meilleur);
            continue;
        }
        chaine.pop_back();
        chaine.pop_back();
        const size_t sb = size_t(slotId[size_t(prec)]);
        const size_t garde = std::min(sa, sb), part = std::max(sa, sb);
        const double na = taille[sa], nb = taille[sb];
        for (size_t k = 0; k < nf; ++k)
            centre[garde * nf + k] = (na * centre[sa * nf + k] + nb * centre[sb * nf + k]) / (na + nb);
        brutes.push_back({representant[sa], representant[sb], dMin});
        const int32_t nouveau = prochainId++;
        // A merge is never lower than what it merges, whatever the rounding of the centres.
        deltaId[size_t(nouveau)] = std::max({dMin, deltaId[size_t(a)], deltaId[size_t(prec)]});
        brutes.back().delta = deltaId[size_t(nouveau)];
        taille[garde] = na + nb;
        representant[garde] = std::min(representant[sa], representant[sb]);
        idSlot[garde] = nouveau;
        slotId[size_t(nouveau)] = int32_t(garde);
        const size_t dernier = actifs - 1;
        if (part != dernier) {
            std::copy_n(&centre[dernier * nf], nf, &centre[part * nf]);
            taille[part] = taille[dernier];
            representant[part] = representant[dernier];
            idSlot[part] = idSlot[dernier];
            slotId[size_t(idSlot[part])] = int32_t(part);
        }
        --actifs;
    }

    std::vector<size_t> ordre(brutes.size());
    std::iota(ordre.begin(), ordre.end(), size_t(0));
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](size_t x, size_t y) { return brutes[x].delta < brutes[y].delta; });
    // Labels in height order, through a union-find on the leaves.
    std::vector<int32_t> parent(n), etiquette(n), effectif(n, 1);
    std::iota(parent.begin(), parent.end(), 0);
    std::iota(etiquette.begin(), etiquette.end(), 0);
    const auto racine = [&](int32_t x) {
        while (parent[size_t(x)] != x) {
            parent[size_t(x)] = parent[size_t(parent[size_t(x)])];
            x = parent[size_t(x)];
        }
        return x;
    };
    std::vector<Fusion> z;
    z.reserve(brutes.size());
    for (size_t k = 0; k < ordre.size(); ++k) {
        const Brute& m = brutes[ordre[k]];
        const int32_t x = racine(m.ra), y = racine(m.rb);
        Fusion f;
        f.a = std::min(etiquette[size_t(x)], etiquette[size_t(y)]);
        f.b = std::max(etiquette[size_t(x)], etiquette[size_t(y)]);
        f.hauteur = std::sqrt(2 * m.delta);
        f.taille = effectif[size_t(x)] + effectif[size_t(y)];
        z.push_back(f);
        parent[size_t(y)] = x;
        etiquette[size_t(x)] = int32_t(n + k);
        effectif[size_t(x)] = f.taille;
    }
    return z;
}

// One class of the cut, as cah_sor.txt describes it.
struct Classe {
    int32_t noeud = 0;  // 1 .. n the rows, n + 1 .. 2n - 1 the merges; 0 an empty class
    double indice = 0;  // Ward's increase of the within-class inertia, every row weighing 1/n
    int32_t aine = 0, benjamin = 0;  // the nodes it merges; 0 for a row
    std::vector<int32_t> entrees;    // its rows' entry numbers, in row order
};

// The cut into k classes, top to bottom as the dendrogram shows them, and the level of each
// position: the rank (1 .. k-1, k-1 the last merge) of the merge that joins it to the class
// below; the last class gets k-1. Fewer rows than classes: one class a row, then empty
// classes joined above every merge.
struct Coupe {
    std::vector<Classe> classes;
    std::vector<int32_t> niveaux;
};

inline Coupe Coupure(const Tableau& t, const std::vector<Fusion>& z, int32_t k = 10)
{
    const int32_t n = int32_t(t.n());
    Coupe c;
    if (n < 1 || k < 1 || z.size() != size_t(n - 1))
        return c;
    const int32_t reelles = std::min(n, k);
    const int32_t premiereHaute = n - reelles;  // the merges above the cut: premiereHaute .. n-2
    const auto fille = [&](int32_t etiquette) { return etiquette >= n ? &z[size_t(etiquette - n)] : nullptr; };

    // In-order walk of the merges above the cut: a class, the rank of the merge, the next class.
    std::vector<int32_t> feuilles;
    if (n == 1) {
        feuilles.push_back(0);
    } else {
        struct Pas {
            int32_t etiquette;
            bool droite;
        };
        std::vector<Pas> p{{2 * n - 2, false}};
        while (!p.empty()) {
            Pas pas = p.back();
            p.pop_back();
            const int32_t e = pas.etiquette;
            if (e < n + premiereHaute) {
                feuilles.push_back(e);
                continue;
            }
            const Fusion& f = *fille(e);
            if (!pas.droite) {
                p.push_back({e, true});
                p.push_back({f.a, false});
            } else {
                c.niveaux.push_back(e - n - premiereHaute + 1);
                p.push_back({f.b, false});
            }
        }
    }
    // The rows under each class, in row order.
    std::vector<int32_t> classeDe(size_t(2 * n - 1), -1);
    for (size_t i = 0; i < feuilles.size(); ++i)
        classeDe[size_t(feuilles[i])] = int32_t(i);
    for (int32_t e = 2 * n - 2; e >= n; --e)
        if (classeDe[size_t(e)] >= 0) {
            const Fusion& f = *fille(e);
            classeDe[size_t(f.a)] = classeDe[size_t(e)];
            classeDe[size_t(f.b)] = classeDe[size_t(e)];
        }
    c.classes.resize(feuilles.size());
    for (size_t i = 0; i < feuilles.size(); ++i) {
        Classe& cl = c.classes[i];
        const int32_t e = feuilles[i];
        cl.noeud = e + 1;
        if (const Fusion* f = fille(e)) {
            cl.indice = f->hauteur * f->hauteur / 2 / n;
            cl.aine = f->a + 1;
            cl.benjamin = f->b + 1;
        }
    }
    for (int32_t r = 0; r < n; ++r)
        c.classes[size_t(classeDe[size_t(r)])].entrees.push_back(t.entrees[size_t(r)]);
    while (int32_t(c.classes.size()) < k) {
        c.niveaux.push_back(int32_t(c.classes.size()));
        c.classes.emplace_back();
    }
    c.niveaux.push_back(k - 1);
    return c;
}

inline std::string EcritCahSor(const Coupe& c)
{
    std::string s = "noeud     indice  aine  benj         description des classes de la hierarchie\r\n";
    s += std::string(77, '-') + "\r\n";
    s += "\r\n";
    // Room for any double in %f: an index of 1e300 must not cut the record short.
    char tampon[400];
    for (const Classe& cl : c.classes) {
        std::snprintf(tampon, sizeof tampon, "%ld %f %ld %ld %ld", long(cl.noeud), cl.indice, long(cl.aine),
                      long(cl.benjamin), long(cl.entrees.size()));
        s += tampon;
        for (size_t i = 0; i < cl.entrees.size(); ++i) {
            s += i % 10 == 0 ? "\r\n" : " ";
            s += std::to_string(cl.entrees[i]);
        }
        s += "\r\n";
    }
    return s;
}

inline std::string EcritArbre(const Coupe& c)
{
    std::string s = "classe  niveau\r\n" + std::to_string(c.classes.size()) + "\r\n";
    char tampon[32];
    for (size_t i = 0; i < c.classes.size(); ++i) {
        std::snprintf(tampon, sizeof tampon, "%3d%9d\r\n", int(i + 1), int(c.niveaux[i]));
        s += tampon;
    }
    return s;
}

}  // namespace dendrix
