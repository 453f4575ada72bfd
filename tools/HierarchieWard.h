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
#include <cstring>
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

namespace detail {

// Two doubles, four floats: one SSE2 register on every x86-64, plain arrays elsewhere.
typedef double Paire __attribute__((vector_size(16)));
typedef float Quatre __attribute__((vector_size(16)));

template <typename V, typename T>
V charge(const T* p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline double poids(double na, double nb) { return na * nb / (na + nb); }

// The active clusters' centres factor by factor (factor k of slot s at k * pas + s), so that
// a search reads each factor of consecutive slots side by side; beside them the same centres
// in floats, half the bytes to read, which a first pass reads when the coordinates' range
// allows (rond not empty).
struct Centres {
    size_t nf = 0, pas = 0;
    std::vector<double> v;
    std::vector<float> rond;
    // How far the length of a difference of float centres can lie from the exact one.
    double ecart = 0;

    double* facteur(size_t k) { return v.data() + k * pas; }
    const double* facteur(size_t k) const { return v.data() + k * pas; }
    const float* facteurRond(size_t k) const { return rond.data() + k * pas; }
    void fixe(size_t k, size_t s, double x)
    {
        v[k * pas + s] = x;
        if (!rond.empty())
            rond[k * pas + s] = float(x);
    }

    // Room for m slots; the floats when the largest coordinate lies between 2^-30 and 2^50,
    // where floats, their squares and sums keep 2^-24 of their value, far from overflow and
    // from denormals.
    void prepare(size_t nfac, size_t m, const std::vector<double>& coord)
    {
        nf = nfac;
        pas = m;
        v.assign(nf * m, 0.0);
        std::vector<double> plusGrand(nf, 0.0);
        for (size_t i = 0; i < coord.size(); ++i)
            plusGrand[i % nf] = std::max(plusGrand[i % nf], std::fabs(coord[i]));
        const double haut = *std::max_element(plusGrand.begin(), plusGrand.end());
        rond.clear();
        if (haut < std::ldexp(1.0, -30) || haut > std::ldexp(1.0, 50))
            return;
        rond.assign(nf * m, 0.0f);
        // Rounding the two centres and their difference moves each factor's difference by
        // 4 u max|x| at most (u = 2^-24); centres are means of rows, so they stay within
        // max|x| but for rounding; 6 u leaves room for it.
        double e2 = 0;
        for (const double g : plusGrand)
            e2 += (6 * std::ldexp(g, -24)) * (6 * std::ldexp(g, -24));
        ecart = std::sqrt(e2);
    }
    void deplace(size_t de, size_t vers)
    {
        for (size_t k = 0; k < nf; ++k) {
            v[k * pas + vers] = v[k * pas + de];
            if (!rond.empty())
                rond[k * pas + vers] = rond[k * pas + de];
        }
    }
};

// Of slots [0, actifs) other than sa, the first whose Ward increase with sa is below dMin and
// least: dMin and meilleur take it. F factors, or c.nf when F is 0. Whatever pass comes first,
// every candidate retained is weighed on the exact centres by the same sums, so the result
// does not depend on how the candidates are screened.
template <size_t F>
void plusProche(const Centres& c, const double* taille, size_t actifs, size_t sa, double* tete, double& dMin,
                size_t& meilleur)
{
    const size_t nf = F ? F : c.nf;
    for (size_t k = 0; k < nf; ++k)
        tete[k] = c.facteur(k)[sa];
    const double ta = taille[sa];
    // The weight grows with the other cluster's size: a row's weight bounds every increase from
    // below, so most candidates need no division. Rounding is monotone, so the bound never
    // passes over an increase that would have won.
    const double poidsMin = poids(ta, 1.0);
    const auto retient = [&](size_t s, double d2) {
        if (s == sa || poidsMin * d2 >= dMin)
            return;
        const double d = poids(ta, taille[s]) * d2;
        if (d < dMin) {
            dMin = d;
            meilleur = s;
        }
    };
    const auto exact = [&](size_t s) {
        double d2 = 0;
        for (size_t k = 0; k < nf; ++k) {
            const double e = c.facteur(k)[s] - tete[k];
            d2 += e * e;
        }
        retient(s, d2);
    };
    size_t s = 0;
    if (!c.rond.empty()) {
        float teteRonde[F ? F : 32];
        for (size_t k = 0; k < nf && k < 32; ++k)
            teteRonde[k] = c.facteurRond(k)[sa];
        // A float squared distance at or above this leaves the exact one at or above
        // dMin / poidsMin: the float sums lose (nf + 1) u of their value at most, the
        // rounded centres c.ecart of the length, and the rest keeps clear of double rounding.
        const auto seuilDe = [&](double d) {
            if (!(d < std::numeric_limits<double>::max()))
                return std::numeric_limits<float>::infinity();
            const double r = std::sqrt(d / poidsMin) * (1 + 1e-12) + c.ecart;
            const double t = r * r * (1 + double(2 * nf + 4) * std::ldexp(1.0, -24)) + std::ldexp(1.0, -120);
            return t < 1e38 ? std::nextafter(float(t), std::numeric_limits<float>::infinity())
                            : std::numeric_limits<float>::infinity();
        };
        float seuil = seuilDe(dMin);
        Quatre borne = {seuil, seuil, seuil, seuil};
        for (; nf <= 32 && s + 8 <= actifs; s += 8) {
            Quatre a = {0, 0, 0, 0}, b = {0, 0, 0, 0};
            for (size_t k = 0; k < nf; ++k) {
                const float* f = c.facteurRond(k) + s;
                const float x = teteRonde[k];
                const Quatre t = {x, x, x, x};
                const Quatre ea = charge<Quatre>(f) - t, eb = charge<Quatre>(f + 4) - t;
                a += ea * ea;
                b += eb * eb;
            }
            const auto passe = (a < borne) | (b < borne);
            if ((passe[0] | passe[1]) | (passe[2] | passe[3])) {
                const double avant = dMin;
                for (size_t j = 0; j < 4; ++j) {
                    if (a[j] < borne[j])
                        exact(s + j);
                    if (b[j] < borne[j])
                        exact(s + 4 + j);
                }
                if (dMin != avant) {
                    seuil = seuilDe(dMin);
                    borne = Quatre{seuil, seuil, seuil, seuil};
                }
            }
        }
    } else {
        Paire seuil = {dMin, dMin};
        const Paire pm = {poidsMin, poidsMin};
        for (; s + 4 <= actifs; s += 4) {
            Paire a = {0, 0}, b = {0, 0};
            for (size_t k = 0; k < nf; ++k) {
                const double* f = c.facteur(k) + s;
                const Paire t = {tete[k], tete[k]};
                const Paire ea = charge<Paire>(f) - t, eb = charge<Paire>(f + 2) - t;
                a += ea * ea;
                b += eb * eb;
            }
            const auto passe = (pm * a < seuil) | (pm * b < seuil);
            if (passe[0] | passe[1]) {
                retient(s, a[0]);
                retient(s + 1, a[1]);
                retient(s + 2, b[0]);
                retient(s + 3, b[1]);
                seuil = Paire{dMin, dMin};
            }
        }
    }
    for (; s < actifs; ++s)
        exact(s);
}

using Recherche = void (*)(const Centres&, const double*, size_t, size_t, double*, double&, size_t&);

inline Recherche recherche(size_t nf)
{
    switch (nf) {
    case 1: return plusProche<1>;
    case 2: return plusProche<2>;
    case 3: return plusProche<3>;
    case 4: return plusProche<4>;
    case 5: return plusProche<5>;
    case 6: return plusProche<6>;
    case 7: return plusProche<7>;
    case 8: return plusProche<8>;
    default: return plusProche<0>;
    }
}

}  // namespace detail

// Ward's hierarchy by the nearest-neighbour chain: O(n^2 nf) time, O(n) memory beyond the
// coordinates. The merges come sorted by height, labelled as SciPy labels them. The table must
// be one LitTableau accepts: with an infinite increase the chain would find no neighbour.
inline std::vector<Fusion> Ward(const Tableau& t)
{
    using namespace detail;
    const size_t n = t.n(), nf = t.nf;
    if (n < 2)
        return {};
    struct Brute {
        int32_t ra, rb;  // a row of each side
        double delta;
    };
    std::vector<Brute> brutes;
    brutes.reserve(n - 1);

    // Equal rows merge first, at height 0, as Ward's method merges them: the engine's tables
    // repeat many rows, and each group then costs the chain one cluster instead of many. The
    // groups keep their rows' order, so the clusters lie in the order of their first rows.
    std::vector<int32_t> rangees(n);
    std::iota(rangees.begin(), rangees.end(), 0);
    const auto ligne = [&](int32_t r) { return t.coord.data() + size_t(r) * nf; };
    std::stable_sort(rangees.begin(), rangees.end(), [&](int32_t x, int32_t y) {
        return std::lexicographical_compare(ligne(x), ligne(x) + nf, ligne(y), ligne(y) + nf);
    });
    std::vector<std::pair<int32_t, int32_t>> groupes;  // first row, size
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && std::equal(ligne(rangees[i]), ligne(rangees[i]) + nf, ligne(rangees[j])))
            brutes.push_back({rangees[i], rangees[j++], 0.0});
        groupes.emplace_back(rangees[i], int32_t(j - i));
        i = j;
    }
    std::sort(groupes.begin(), groupes.end());
    const size_t m = groupes.size();

    // Slots hold the active clusters contiguously so that a search scans one array.
    Centres centre;
    centre.prepare(nf, m, t.coord);
    std::vector<double> taille(m);
    std::vector<int32_t> idSlot(m), representant(m);
    std::vector<int32_t> slotId(2 * m - 1, -1);
    for (size_t i = 0; i < m; ++i) {
        for (size_t k = 0; k < nf; ++k)
            centre.fixe(k, i, ligne(groupes[i].first)[k]);
        taille[i] = groupes[i].second;
        idSlot[i] = int32_t(i);
        slotId[i] = int32_t(i);
        representant[i] = groupes[i].first;
    }
    std::vector<double> deltaId(2 * m - 1, 0.0);
    std::vector<int32_t> chaine;
    chaine.reserve(m);
    std::vector<double> tete(nf);
    const Recherche cherche = recherche(nf);
    size_t actifs = m;
    int32_t prochainId = int32_t(m);

    const auto delta = [&](size_t s, size_t u) {
        double d2 = 0;
        for (size_t k = 0; k < nf; ++k) {
            const double e = centre.facteur(k)[u] - centre.facteur(k)[s];
            d2 += e * e;
        }
        return poids(taille[s], taille[u]) * d2;
    };

    while (actifs > 1) {
        if (chaine.empty())
            chaine.push_back(idSlot[0]);
        const int32_t a = chaine.back();
        const size_t sa = size_t(slotId[size_t(a)]);
        const int32_t prec = chaine.size() >= 2 ? chaine[chaine.size() - 2] : -1;
        // On a tie the previous link wins, so that the chain always ends.
        size_t sMeilleur = prec >= 0 ? size_t(slotId[size_t(prec)]) : actifs;
        double dMin = prec >= 0 ? delta(sa, sMeilleur) : std::numeric_limits<double>::infinity();
        cherche(centre, taille.data(), actifs, sa, tete.data(), dMin, sMeilleur);
        const int32_t meilleur = idSlot[sMeilleur];
        if (meilleur != prec) {
            chaine.push_back(meilleur);
            continue;
        }
        chaine.pop_back();
        chaine.pop_back();
        const size_t sb = sMeilleur;
        const size_t garde = std::min(sa, sb), part = std::max(sa, sb);
        const double na = taille[sa], nb = taille[sb];
        for (size_t k = 0; k < nf; ++k) {
            const double* f = centre.facteur(k);
            centre.fixe(k, garde, (na * f[sa] + nb * f[sb]) / (na + nb));
        }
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
            centre.deplace(dernier, part);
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
