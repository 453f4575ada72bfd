#include "TriContextes.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace quorix {

// ------------------------------------------------------------------ SA-IS

namespace {

// Bucket starts or ends from the counts of the characters.
void seaux(const std::vector<int32_t>& compte, std::vector<int32_t>& b, bool fins)
{
    int32_t somme = 0;
    for (size_t c = 0; c < compte.size(); ++c) {
        somme += compte[c];
        b[c] = fins ? somme : somme - compte[c];
    }
}

}  // namespace

void TableauSuffixes(const int32_t* s, int32_t* sa, int32_t n, int32_t k)
{
    if (n <= 0)
        return;
    if (n == 1) {
        sa[0] = 0;
        return;
    }
    // Type S (1) or L (0) of every suffix, one bit each so that the random reads of the
    // inductions stay in cache; LMS: an S whose left neighbour is L.
    std::vector<uint64_t> bits((size_t(n) + 63) / 64, 0);
    const auto typeS = [&bits](int32_t i) { return (bits[size_t(i) >> 6] >> (i & 63)) & 1u; };
    bits[size_t(n - 1) >> 6] |= uint64_t(1) << ((n - 1) & 63);
    for (int32_t i = n - 2; i >= 0; --i)
        if (s[i] < s[i + 1] || (s[i] == s[i + 1] && typeS(i + 1)))
            bits[size_t(i) >> 6] |= uint64_t(1) << (i & 63);
    const auto lms = [&typeS](int32_t i) { return i > 0 && typeS(i) && !typeS(i - 1); };
    std::vector<int32_t> compte(static_cast<size_t>(k), 0), b(static_cast<size_t>(k));
    for (int32_t i = 0; i < n; ++i)
        ++compte[size_t(s[i])];

    const auto induit = [&] {
        seaux(compte, b, false);
        for (int32_t i = 0; i < n; ++i) {
            const int32_t j = sa[i] - 1;
            if (j >= 0 && !typeS(j))
                sa[b[size_t(s[j])]++] = j;
        }
        seaux(compte, b, true);
        for (int32_t i = n - 1; i >= 0; --i) {
            const int32_t j = sa[i] - 1;
            if (j >= 0 && typeS(j))
                sa[--b[size_t(s[j])]] = j;
        }
    };

    // Sort the LMS substrings by one induction from their bucket ends.
    seaux(compte, b, true);
    std::fill(sa, sa + n, -1);
    for (int32_t i = 1; i < n; ++i)
        if (lms(i))
            sa[--b[size_t(s[i])]] = i;
    induit();

    // Name them: equal substrings, equal names.
    int32_t n1 = 0;
    for (int32_t i = 0; i < n; ++i)
        if (lms(sa[i]))
            sa[n1++] = sa[i];
    // The length of each LMS substring (to the next LMS position, included) in the free slots:
    // substrings of one length and the same characters are equal, types included.
    std::fill(sa + n1, sa + n, -1);
    for (int32_t i = n - 1, suivant = n - 1; i > 0; --i)
        if (lms(i)) {
            sa[n1 + i / 2] = suivant - i + 1;
            suivant = i;
        }
    int32_t nom = 0, precedent = -1, longueurPrecedente = 0;
    for (int32_t i = 0; i < n1; ++i) {
        const int32_t p = sa[i];
        const int32_t longueur = p == n - 1 ? 1 : sa[n1 + p / 2];
        bool different = precedent < 0 || longueur != longueurPrecedente
                         || !std::equal(s + p, s + p + longueur, s + precedent);
        if (different) {
            ++nom;
            precedent = p;
        }
        // LMS positions lie two apart at least: p / 2 are distinct slots.
        sa[n1 + p / 2] = nom - 1;
        longueurPrecedente = longueur;
    }
    for (int32_t i = n - 1, j = n - 1; i >= n1; --i)
        if (sa[i] >= 0)
            sa[j--] = sa[i];

    // The reduced string, then the order of the LMS suffixes.
    int32_t* s1 = sa + n - n1;
    if (nom < n1)
        TableauSuffixes(s1, sa, n1, nom);
    else
        for (int32_t i = 0; i < n1; ++i)
            sa[s1[i]] = i;

    // Induce every suffix from the sorted LMS suffixes.
    for (int32_t i = 1, j = 0; i < n; ++i)
        if (lms(i))
            s1[j++] = i;
    for (int32_t i = 0; i < n1; ++i)
        sa[i] = s1[sa[i]];
    std::fill(sa + n1, sa + n, -1);
    seaux(compte, b, true);
    for (int32_t i = n1 - 1; i >= 0; --i) {
        const int32_t j = sa[i];
        sa[i] = -1;
        sa[--b[size_t(s[j])]] = j;
    }
    induit();
}

// ------------------------------------------------------------------ the sort

namespace {

// The Shell sort with halving gaps, on any "may stay before" test.
template <typename T, typename Avant>
void triShell(T* v, int32_t n, Avant avant, const std::function<void(int32_t)>& avance)
{
    for (int32_t gap = n / 2; gap > 0; gap /= 2) {
        for (int32_t i = gap; i < n; ++i)
            for (int32_t j = i - gap; j >= 0; j -= gap) {
                if (avant(v[j], v[j + gap]))
                    break;
                std::swap(v[j], v[j + gap]);
            }
        if (avance)
            avance(2);
    }
}

// The ranks of the walked text, in walk order, shifted so that 0 is free for the end mark;
// debuts[k] receives where the context of positions[k] starts in it (its length for an empty
// context). Returns the number of ranks.
int32_t texteParcouru(const TablesContexte& t, const int32_t* positions, int32_t n, int32_t sens,
                      std::vector<int32_t>& g, std::vector<int32_t>& debuts)
{
    std::vector<int32_t> ordre(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k)
        ordre[size_t(k)] = k;
    // In walk order, a position's context starts with what follows it.
    std::sort(ordre.begin(), ordre.end(), [&](int32_t a, int32_t b) {
        return sens > 0 ? positions[a] < positions[b] : positions[a] > positions[b];
    });
    g.clear();
    debuts.assign(size_t(n), -1);
    size_t k = 0;
    const int32_t premier = sens > 0 ? 0 : t.nbitem - 1;
    // The position just before the walk's first item has it all as context; one further out
    // has none, like one past its end.
    for (; k < ordre.size() && (sens > 0 ? positions[ordre[k]] < premier : positions[ordre[k]] > premier); ++k)
        if (positions[ordre[k]] == premier - sens)
            debuts[size_t(ordre[k])] = 0;
    // One table and plain pointers: this walks the whole text.
    std::vector<int32_t> valeur(t.rang.size());
    for (size_t e = 0; e < valeur.size(); ++e)
        valeur[e] = t.saute[e] ? -1 : t.rang[e] + 2;
    g.resize(size_t(t.nbitem) + 1);
    int32_t* const base = g.data();
    int32_t* sortie = base;
    const int32_t* const v = valeur.data();
    int32_t prochaine = k < ordre.size() ? positions[ordre[k]] : -3;
    for (int32_t q = premier; q >= 0 && q < t.nbitem; q += sens) {
        const int32_t r = v[t.tnum[q]];
        *sortie = r;
        sortie += r >= 0;
        while (q == prochaine) {
            debuts[size_t(ordre[k++])] = int32_t(sortie - base);
            prochaine = k < ordre.size() ? positions[ordre[k]] : -3;
        }
    }
    g.resize(size_t(sortie - base));
    const int32_t m = int32_t(g.size());
    for (int32_t& d : debuts)
        if (d < 0)
            d = m;  // past the walk's end: nothing follows
    return m;
}

// The rank of each context among all suffixes of g (ranks of the walked text, all above 1);
// equal for equal starts. g is used up.
void rangsParSuffixes(std::vector<int32_t>& g, const std::vector<int32_t>& debuts, std::vector<int32_t>& rangs)
{
    int32_t k = 0;
    for (const int32_t r : g)
        k = std::max(k, r);
    g.push_back(0);
    // Every slot is written before it is read: no need to clear 4 bytes per item first.
    const auto sa = std::make_unique_for_overwrite<int32_t[]>(g.size());
    TableauSuffixes(g.data(), sa.get(), int32_t(g.size()), k + 1);
    // The text is no longer needed: its room takes the inverse of the array.
    for (size_t i = 0; i < g.size(); ++i)
        g[size_t(sa[i])] = int32_t(i);
    rangs.resize(debuts.size());
    for (size_t j = 0; j < debuts.size(); ++j)
        rangs[j] = g[size_t(debuts[j])];
}

// The same ranks from the blocks that the starts cut the text into: each context is the
// sequence of blocks from its own start on. When no block is the beginning of another (the
// last one excepted: the text ends there), contexts compare block by block, and the suffix
// array of one symbol per block orders them. That holds for the occurrences of a group of
// entries, each block ending with the next occurrence. False when it does not hold.
bool rangsParBlocs(const std::vector<int32_t>& g, int32_t m, const std::vector<int32_t>& debuts,
                   std::vector<int32_t>& rangs)
{
    std::vector<int32_t> u = debuts;
    std::sort(u.begin(), u.end());
    u.erase(std::unique(u.begin(), u.end()), u.end());
    const int32_t nb = int32_t(u.size());
    const auto debut = [&](int32_t k) { return g.begin() + u[size_t(k)]; };
    const auto fin = [&](int32_t k) { return g.begin() + (k + 1 < nb ? u[size_t(k + 1)] : m); };

    // Equal blocks by their hash, checked.
    struct Empreinte {
        uint64_t h;
        int32_t longueur, k;
        bool operator<(const Empreinte& o) const
        {
            return h != o.h ? h < o.h : longueur != o.longueur ? longueur < o.longueur : k < o.k;
        }
    };
    std::vector<Empreinte> empreintes(static_cast<size_t>(nb));
    for (int32_t k = 0; k < nb; ++k) {
        uint64_t h = 1469598103934665603ull;
        for (auto c = debut(k); c != fin(k); ++c)
            h = (h ^ uint64_t(uint32_t(*c))) * 1099511628211ull;
        empreintes[size_t(k)] = {h, int32_t(fin(k) - debut(k)), k};
    }
    std::sort(empreintes.begin(), empreintes.end());
    std::vector<int32_t> id(static_cast<size_t>(nb)), representants;
    std::vector<uint8_t> pasDernier;  // by id: the block also stands before another one
    for (size_t i = 0; i < empreintes.size(); ++i) {
        const Empreinte& e = empreintes[i];
        if (i == 0 || e.h != empreintes[i - 1].h || e.longueur != empreintes[i - 1].longueur) {
            representants.push_back(e.k);
            pasDernier.push_back(0);
        } else if (!std::equal(debut(e.k), fin(e.k), debut(representants.back()))) {
            return false;
        }
        id[size_t(e.k)] = int32_t(representants.size()) - 1;
        pasDernier.back() |= e.k != nb - 1;
    }

    std::vector<int32_t> ordre(representants.size());
    for (size_t r = 0; r < ordre.size(); ++r)
        ordre[r] = int32_t(r);
    std::sort(ordre.begin(), ordre.end(), [&](int32_t a, int32_t b) {
        const int32_t x = representants[size_t(a)], y = representants[size_t(b)];
        return std::lexicographical_compare(debut(x), fin(x), debut(y), fin(y));
    });
    // A block that begins the next one in this order and stands before another block breaks
    // the block-by-block comparison.
    for (size_t r = 0; r + 1 < ordre.size(); ++r) {
        const int32_t x = representants[size_t(ordre[r])], y = representants[size_t(ordre[r + 1])];
        if (pasDernier[size_t(ordre[r])] && fin(x) - debut(x) < fin(y) - debut(y)
            && std::equal(debut(x), fin(x), debut(y)))
            return false;
    }
    std::vector<int32_t> rangBloc(ordre.size());
    for (size_t r = 0; r < ordre.size(); ++r)
        rangBloc[size_t(ordre[r])] = int32_t(r);

    std::vector<int32_t> q(size_t(nb) + 1);
    for (int32_t k = 0; k < nb; ++k)
        q[size_t(k)] = rangBloc[size_t(id[size_t(k)])] + 1;
    q[size_t(nb)] = 0;
    std::vector<int32_t> sa(q.size());
    TableauSuffixes(q.data(), sa.data(), int32_t(q.size()), int32_t(ordre.size()) + 1);
    for (size_t i = 0; i < sa.size(); ++i)
        q[size_t(sa[i])] = int32_t(i);
    rangs.resize(debuts.size());
    for (size_t j = 0; j < debuts.size(); ++j)
        rangs[j] = q[size_t(std::lower_bound(u.begin(), u.end(), debuts[j]) - u.begin())];
    return true;
}

constexpr int32_t kRangsCles = 6;
constexpr int32_t kFin = std::numeric_limits<int32_t>::min();
// Contexts that agree further than this are ranked by the suffix array.
constexpr int32_t kProfondeur = 32 * kRangsCles;

}  // namespace

void TriContextes(const TablesContexte& t, int32_t* positions, int32_t n, int32_t sens,
                  const std::function<void(int32_t)>& avance)
{
    if (sens == 0 || n < 2 || !positions)
        return;
    const auto pas = [&avance](int32_t v) {
        if (avance)
            avance(v);
    };
    // Steps longer than one item walk as they always did.
    if ((sens != 1 && sens != -1) || t.nbitem >= std::numeric_limits<int32_t>::max() - 1) {
        triShell(positions, n, [&](int32_t a, int32_t b) { return t.compar(a, b, sens); }, avance);
        return;
    }

    // The first ranks of each context settle most of the order; contexts that agree on them
    // all are compared on the next ones, and so on to kProfondeur.
    struct Cle {
        int32_t rangs[kRangsCles];  // kFin once the context has ended
        int32_t suite;              // where its walk stands
        int32_t index;
    };
    const auto lit = [&t, sens](Cle& c) {
        int32_t s = 0;
        while (s < kRangsCles && t.avance(c.suite, sens, c.rangs[s]))
            ++s;
        // A walk that has left the text is not stepped again: it could come back in.
        std::fill(c.rangs + s, c.rangs + kRangsCles, kFin);
    };
    const auto avant = [](const Cle& a, const Cle& b) {
        for (int32_t s = 0; s < kRangsCles; ++s)
            if (a.rangs[s] != b.rangs[s])
                return a.rangs[s] < b.rangs[s];
        return a.index < b.index;
    };
    const auto aSuivre = [](const Cle& a, const Cle& b) {
        return a.rangs[kRangsCles - 1] != kFin && std::equal(a.rangs, a.rangs + kRangsCles, b.rangs);
    };
    std::vector<int32_t> ordre(static_cast<size_t>(n));
    std::vector<Cle> cles(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) {
        // Clamped, a position far out of the text starts a walk that leaves it at once.
        cles[size_t(k)].suite = std::clamp(positions[k], -2, t.nbitem + 1);
        cles[size_t(k)].index = k;
    }
    std::vector<std::pair<int32_t, int32_t>> groupes{{0, n}}, suivants;
    // Past this many keys read again, the text repeats long passages: the suffix array is cheaper.
    int64_t budget = int64_t(n) / 2;
    for (int32_t decalage = 0; !groupes.empty() && decalage < kProfondeur && budget >= 0;
         decalage += kRangsCles) {
        suivants.clear();
        for (const auto& [debut, fin] : groupes) {
            const auto d = cles.begin() + debut, f = cles.begin() + fin;
            for (auto c = d; c != f; ++c)
                lit(*c);
            std::sort(d, f, avant);
            // Runs that agree on all these ranks go on, unless their walks stand at one place.
            for (int32_t k = debut; k < fin;) {
                int32_t l = k + 1;
                bool memes = true;
                while (l < fin && aSuivre(cles[size_t(l - 1)], cles[size_t(l)])) {
                    memes = memes && cles[size_t(l)].suite == cles[size_t(k)].suite;
                    ++l;
                }
                if (l - k > 1 && !memes)
                    suivants.emplace_back(k, l);
                k = l;
            }
        }
        groupes.swap(suivants);
        for (const auto& [debut, fin] : groupes)
            budget -= fin - debut;
        pas(1);
    }
    for (int32_t k = 0; k < n; ++k)
        ordre[size_t(k)] = cles[size_t(k)].index;
    cles = {};

    if (!groupes.empty()) {
        // Long repeated passages: the rank of every context among the suffixes of the walked
        // text, by a suffix array of its blocks when they allow it, else of the text itself.
        std::vector<int32_t> g, debuts, rangs;
        const int32_t m = texteParcouru(t, positions, n, sens, g, debuts);
        pas(5);
        if (!rangsParBlocs(g, m, debuts, rangs))
            rangsParSuffixes(g, debuts, rangs);
        pas(30);
        std::vector<std::pair<int32_t, int32_t>> tri(static_cast<size_t>(n));
        for (int32_t j = 0; j < n; ++j)
            tri[size_t(j)] = {rangs[size_t(j)], j};
        std::sort(tri.begin(), tri.end());
        for (int32_t j = 0; j < n; ++j)
            ordre[size_t(j)] = tri[size_t(j)].second;
        pas(10);
    }
    const std::vector<int32_t> copie(positions, positions + n);
    for (int32_t j = 0; j < n; ++j)
        positions[j] = copie[size_t(ordre[size_t(j)])];
}

}  // namespace quorix
