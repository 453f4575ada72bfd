#include "TriContextes.h"

#include "EquipeFils.h"
#include "Memoire.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>

namespace quorix {

// ------------------------------------------------------------------ SA-IS

namespace {

// A string's hash: the sum of its symbols, each times a weight drawn for its place in it.
constexpr size_t kNbPoids = 64;
constexpr std::array<uint64_t, kNbPoids> kPoids = [] {
    std::array<uint64_t, kNbPoids> p{};
    uint64_t x = 0x9E3779B97F4A7C15ull;
    for (uint64_t& w : p) {
        x += 0x9E3779B97F4A7C15ull;
        uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        w = (z ^ (z >> 31)) | 1;
    }
    return p;
}();
inline uint32_t empreinte(uint64_t somme)
{
    somme = (somme ^ (somme >> 31)) * 0xD6E8FEB86659FD93ull;
    return uint32_t(somme >> 32);
}

// n values in s, the pages it lacks given as they are first written: the system clears a fresh
// page on the thread that first writes it, so the threads that fill an array share the work.
template <typename T>
void tailleFils(Suite<T>& s, size_t n)
{
    s.reserve(n, Memoire::Pages::AuBesoin);
    s.resize(n);
}

// Bucket starts or ends from the counts of the characters.
void seaux(const Suite<int32_t>& compte, Suite<int32_t>& b, bool fins)
{
    int32_t somme = 0;
    for (size_t c = 0; c < compte.size(); ++c) {
        somme += compte[c];
        b[c] = fins ? somme : somme - compte[c];
    }
}

// The work areas of one level of the recursion; a deque, so that the levels below, added while
// a level works, leave its areas where they are.
struct NiveauSuffixes {
    Suite<uint64_t> bits;
    Suite<int32_t> compte, b;
    // Those of a level spread over the threads.
    Suite<int32_t> tampon, car, fin;
};

// f(m, debut, fin) for the m-th of as many slices of [0, n) as threads, on them.
void parTranches(EquipeFils* equipe, size_t nbFils, size_t n, const std::function<void(size_t, size_t, size_t)>& f)
{
    const size_t nb = equipe ? std::min(nbFils, n) : 1;
    if (nb <= 1) {
        f(0, 0, n);
        return;
    }
    equipe->pourChaque(nb, [&](size_t m, int) { f(m, n * m / nb, n * (m + 1) / nb); }, [] {});
}

// Levels this long are spread over the threads: below, a step is too short to share.
constexpr int32_t kSuffixesParalleles = 1 << 14;

struct FilsSuffixes {
    EquipeFils* equipe;
    size_t nb;
    void tranches(size_t n, const std::function<void(size_t, size_t, size_t)>& f) const
    {
        parTranches(equipe, nb, n, f);
    }
};

void tableauSuffixesFils(const int32_t* s, int32_t* sa, int32_t n, int32_t k, std::deque<NiveauSuffixes>& niveaux,
                         size_t niveau, const FilsSuffixes& fils);

// Type S (1) or L (0) of every suffix, one bit each so that the random reads of the
// inductions stay in cache; LMS: an S whose left neighbour is L.
struct TypesSuffixes {
    const uint64_t* bits;
    uint64_t typeS(int32_t i) const { return (bits[size_t(i) >> 6] >> (i & 63)) & 1u; }
    bool lms(int32_t i) const { return i > 0 && typeS(i) && !typeS(i - 1); }
};

// The level's types and the counts of its characters.
TypesSuffixes prepareNiveau(const int32_t* s, int32_t n, int32_t k, NiveauSuffixes& w)
{
    Suite<uint64_t>& bits = w.bits;
    bits.resize((size_t(n) + 63) / 64);
    std::fill(bits.begin(), bits.end(), 0);
    const TypesSuffixes types{bits.data()};
    bits[size_t(n - 1) >> 6] |= uint64_t(1) << ((n - 1) & 63);
    for (int32_t i = n - 2; i >= 0; --i)
        if (s[i] < s[i + 1] || (s[i] == s[i + 1] && types.typeS(i + 1)))
            bits[size_t(i) >> 6] |= uint64_t(1) << (i & 63);
    Suite<int32_t>& compte = w.compte;
    compte.resize(size_t(k));
    std::fill(compte.begin(), compte.end(), 0);
    w.b.resize(size_t(k));
    for (int32_t i = 0; i < n; ++i)
        ++compte[size_t(s[i])];
    return types;
}

// The reads of each step scatter over the whole string: those of a step some way ahead are
// asked for early, the characters first, then their buckets' slots (what the steps in between
// write ahead of them only makes a guess miss).
constexpr int32_t kAvance = 32;

// The L suffixes induced from left to right, then the S suffixes from right to left.
void induit(const int32_t* s, int32_t* sa, int32_t n, const TypesSuffixes& types, NiveauSuffixes& w)
{
    Suite<int32_t>& compte = w.compte;
    Suite<int32_t>& b = w.b;
    const auto typeS = [&types](int32_t i) { return types.typeS(i); };
    seaux(compte, b, false);
    for (int32_t i = 0; i < n; ++i) {
        if (i + kAvance < n) {
            const int32_t j = sa[i + kAvance] - 1;
            if (j >= 0)
                __builtin_prefetch(s + j);
        }
        if (i + kAvance / 2 < n) {
            const int32_t j = sa[i + kAvance / 2] - 1;
            if (j >= 0)
                __builtin_prefetch(sa + b[size_t(s[j])], 1);
        }
        const int32_t j = sa[i] - 1;
        if (j >= 0 && !typeS(j))
            sa[b[size_t(s[j])]++] = j;
    }
    seaux(compte, b, true);
    for (int32_t i = n - 1; i >= 0; --i) {
        if (i >= kAvance) {
            const int32_t j = sa[i - kAvance] - 1;
            if (j >= 0)
                __builtin_prefetch(s + j);
        }
        if (i >= kAvance / 2) {
            const int32_t j = sa[i - kAvance / 2] - 1;
            if (j >= 0)
                __builtin_prefetch(sa + std::max(b[size_t(s[j])] - 1, 0), 1);
        }
        const int32_t j = sa[i] - 1;
        if (j >= 0 && typeS(j))
            sa[--b[size_t(s[j])]] = j;
    }
}

void tableauSuffixes(const int32_t* s, int32_t* sa, int32_t n, int32_t k, std::deque<NiveauSuffixes>& niveaux,
                     size_t niveau)
{
    if (n <= 0)
        return;
    if (n == 1) {
        sa[0] = 0;
        return;
    }
    if (niveaux.size() <= niveau)
        niveaux.resize(niveau + 1);
    NiveauSuffixes& w = niveaux[niveau];
    const TypesSuffixes types = prepareNiveau(s, n, k, w);
    const auto lms = [&types](int32_t i) { return types.lms(i); };
    Suite<int32_t>& compte = w.compte;
    Suite<int32_t>& b = w.b;

    // Sort the LMS substrings by one induction from their bucket ends.
    seaux(compte, b, true);
    std::fill(sa, sa + n, -1);
    for (int32_t i = 1; i < n; ++i)
        if (lms(i))
            sa[--b[size_t(s[i])]] = i;
    induit(s, sa, n, types, w);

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
        // Substrings a few characters long, at random places: asked for ahead, compared inline.
        if (i + kAvance < n1) {
            const int32_t q = sa[i + kAvance];
            __builtin_prefetch(s + q);
            __builtin_prefetch(sa + n1 + q / 2);
        }
        const int32_t p = sa[i];
        const int32_t longueur = p == n - 1 ? 1 : sa[n1 + p / 2];
        bool different = precedent < 0 || longueur != longueurPrecedente;
        for (int32_t c = 0; c < longueur && !different; ++c)
            different = s[p + c] != s[precedent + c];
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
        tableauSuffixes(s1, sa, n1, nom, niveaux, niveau + 1);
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
    induit(s, sa, n, types, w);
}

// The index in vus of the element equal to x (egal), added when there is none yet; table,
// 1024 slots or more, is their hash table by their h, grown as they come.
template <typename T, typename Egal>
int32_t indexDans(const T& x, Suite<T>& vus, Suite<int32_t>& table, Egal egal)
{
    if (2 * (vus.size() + 1) > table.size()) {
        table.resize(2 * table.size());
        std::fill(table.begin(), table.end(), -1);
        for (size_t r = 0; r < vus.size(); ++r) {
            size_t i = size_t(vus[r].h) & (table.size() - 1);
            while (table[i] >= 0)
                i = (i + 1) & (table.size() - 1);
            table[i] = int32_t(r);
        }
    }
    for (size_t i = size_t(x.h) & (table.size() - 1);; i = (i + 1) & (table.size() - 1)) {
        const int32_t r = table[i];
        if (r < 0) {
            table[i] = int32_t(vus.size());
            vus.push_back(x);
            return table[i];
        }
        const T& y = vus[size_t(r)];
        if (y.h == x.h && egal(y, x))
            return r;
    }
}

// The distinct LMS substrings of one slice of the string.
struct SousChaine {
    int32_t p, longueur;
    uint32_t h;
};
struct SousChaines {
    Suite<SousChaine> distinctes;
    Suite<int32_t> table;
    std::vector<int32_t> commun;  // by distinct one: its index among all the slices'
    SousChaines()
    {
        table.resize(1024);
        std::fill(table.begin(), table.end(), -1);
    }
};

// The level as tableauSuffixes does it, with the threads: the LMS substrings are named by their
// hashes, each slice of the string on a thread, the distinct ones then sorted on their own,
// instead of by an induction over the whole string, which can only run on one thread.
// Substrings of one length and the same characters are equal, types included. Where most are
// distinct, sorting them costs more than the induction: the level is left to tableauSuffixes.
void tableauSuffixesFils(const int32_t* s, int32_t* sa, int32_t n, int32_t k, std::deque<NiveauSuffixes>& niveaux,
                         size_t niveau, const FilsSuffixes& fils)
{
    if (n < kSuffixesParalleles) {
        tableauSuffixes(s, sa, n, k, niveaux, niveau);
        return;
    }
    if (niveaux.size() <= niveau)
        niveaux.resize(niveau + 1);
    NiveauSuffixes& w = niveaux[niveau];
    const TypesSuffixes types = prepareNiveau(s, n, k, w);
    // Slice m of the positions, on thread m: [n m / nb, n (m + 1) / nb).
    const size_t nb = fils.nb;
    std::vector<int32_t> avant(nb + 1, 0);
    fils.tranches(size_t(n), [&](size_t m, size_t d, size_t f) {
        int32_t c = 0;
        for (size_t i = d; i < f; ++i)
            c += types.lms(int32_t(i));
        avant[m + 1] = c;
    });
    std::partial_sum(avant.begin(), avant.end(), avant.begin());
    const int32_t n1 = avant[nb];
    if (n1 < 2) {
        tableauSuffixes(s, sa, n, k, niveaux, niveau);
        return;
    }
    Suite<int32_t>& tampon = w.tampon;
    tailleFils(tampon, size_t(n1));
    const auto egales = [s](const SousChaine& a, const SousChaine& b) {
        return a.longueur == b.longueur && std::equal(s + a.p, s + a.p + a.longueur, s + b.p);
    };
    std::vector<SousChaines> tranches(nb);
    fils.tranches(size_t(n), [&](size_t m, size_t d, size_t f) {
        SousChaines& x = tranches[m];
        int32_t o = avant[m];
        int32_t i = int32_t(d);
        while (i < int32_t(f) && !types.lms(i))
            ++i;
        while (i < int32_t(f)) {
            // To the next LMS position, included; the last one, the end, alone.
            int32_t j = i + 1;
            while (j < n && !types.lms(j))
                ++j;
            const int32_t longueur = j < n ? j - i + 1 : 1;
            uint64_t h = 0;
            for (int32_t c = 0; c < longueur; ++c)
                h += uint64_t(uint32_t(s[i + c])) * kPoids[size_t(c) & (kNbPoids - 1)];
            tampon[size_t(o++)] = indexDans({i, longueur, empreinte(h)}, x.distinctes, x.table, egales);
            i = j;
        }
    });
    // One index for equal substrings of different slices.
    SousChaines toutes;
    for (SousChaines& x : tranches) {
        x.commun.resize(x.distinctes.size());
        for (size_t r = 0; r < x.distinctes.size(); ++r)
            x.commun[r] = indexDans(x.distinctes[r], toutes.distinctes, toutes.table, egales);
    }
    const auto nom = int32_t(toutes.distinctes.size());
    if (int64_t(nom) * 4 > n1) {
        tableauSuffixes(s, sa, n, k, niveaux, niveau);
        return;
    }
    // Their order: by the characters and, at the first equal character of different types,
    // L before S, as the suffixes they start compare.
    std::vector<int32_t> rangs(static_cast<size_t>(nom));
    std::iota(rangs.begin(), rangs.end(), 0);
    std::sort(rangs.begin(), rangs.end(), [&](int32_t x, int32_t y) {
        const SousChaine &a = toutes.distinctes[size_t(x)], &b = toutes.distinctes[size_t(y)];
        for (int32_t c = 0;; ++c) {
            if (c == a.longueur || c == b.longueur)
                return a.longueur < b.longueur;
            const int32_t i = a.p + c, j = b.p + c;
            if (s[i] != s[j])
                return s[i] < s[j];
            if (types.typeS(i) != types.typeS(j))
                return types.typeS(i) < types.typeS(j);
        }
    });
    std::vector<int32_t> nomDe(static_cast<size_t>(nom));
    for (size_t r = 0; r < rangs.size(); ++r)
        nomDe[size_t(rangs[r])] = int32_t(r);
    int32_t* const s1 = sa + n - n1;
    fils.tranches(size_t(n), [&](size_t m, size_t, size_t) {
        const std::vector<int32_t>& commun = tranches[m].commun;
        for (int32_t o = avant[m]; o < avant[m + 1]; ++o)
            s1[o] = nomDe[size_t(commun[size_t(tampon[size_t(o)])])];
    });
    std::vector<SousChaines>().swap(tranches);

    // The order of the LMS suffixes.
    if (nom < n1)
        tableauSuffixesFils(s1, sa, n1, nom, niveaux, niveau + 1, fils);
    else
        fils.tranches(size_t(n1), [&](size_t, size_t d, size_t f) {
            for (size_t i = d; i < f; ++i)
                sa[s1[i]] = int32_t(i);
        });

    // Induce every suffix from the sorted LMS suffixes, put at their buckets' ends: they come
    // sorted, so by their first characters, and a character's run ends at fin[c].
    fils.tranches(size_t(n), [&](size_t m, size_t d, size_t f) {
        int32_t o = avant[m];
        for (size_t i = d; i < f; ++i)
            if (types.lms(int32_t(i)))
                s1[o++] = int32_t(i);
    });
    Suite<int32_t>& car = w.car;
    Suite<int32_t>& fin = w.fin;
    tailleFils(car, size_t(n1));
    fin.resize(size_t(k));
    fils.tranches(size_t(n1), [&](size_t, size_t d, size_t f) {
        for (size_t i = d; i < f; ++i) {
            tampon[i] = s1[sa[i]];
            car[i] = s[tampon[i]];
        }
    });
    fils.tranches(size_t(n), [&](size_t, size_t d, size_t f) {
        for (size_t i = d; i < f; ++i) {
            if (i < size_t(n1) && (i + 1 == size_t(n1) || car[i] != car[i + 1]))
                fin[size_t(car[i])] = int32_t(i) + 1;
            sa[i] = -1;
        }
    });
    Suite<int32_t>& b = w.b;
    seaux(w.compte, b, true);
    fils.tranches(size_t(n1), [&](size_t, size_t d, size_t f) {
        for (size_t i = d; i < f; ++i) {
            const auto c = size_t(car[i]);
            sa[b[c] - (fin[c] - int32_t(i))] = tampon[i];
        }
    });
    induit(s, sa, n, types, w);
}

}  // namespace

void TableauSuffixes(const int32_t* s, int32_t* sa, int32_t n, int32_t k, int nbFils)
{
    std::deque<NiveauSuffixes> niveaux;
    nbFils = std::clamp(nbFils, 1, kFilsMax);
    if (nbFils > 1 && n >= kSuffixesParalleles) {
        EquipeFils equipe(nbFils, nullptr);
        tableauSuffixesFils(s, sa, n, k, niveaux, 0, {&equipe, size_t(nbFils)});
    } else
        tableauSuffixes(s, sa, n, k, niveaux, 0);
}

// ------------------------------------------------------------------ the sort

namespace {

struct Bloc {
    int32_t debut;     // its first item in the numbered text
    int32_t dernier;   // its last
    int32_t longueur;  // items that count
    uint32_t h;        // its symbols' hash: 16 bytes a block, as many blocks as positions
};

// The blocks one thread's stretch of the walk cut.
struct MorceauBlocs {
    Suite<Bloc> blocs;       // the distinct ones
    Suite<int32_t> table;    // their hash table
    Suite<int32_t> nom;      // by block in walk order: its index in blocs
    Suite<int32_t> commun;   // by distinct block: its index among all the stretches'
};

// Walks this long are spread over the threads.
constexpr int64_t kParcoursParallele = int64_t(1) << 22;

// The first symbols of each distinct block settle most of their order.
constexpr int kTete = 4;
struct CleBloc {
    int32_t tete[kTete];  // 0 past the block's end
    int32_t suite;        // where the rest of it starts
    int32_t reste;        // items after the first kTete
    int32_t r;            // the representative's index
};

constexpr int32_t kRangsCles = 6;
struct CleRangs {
    int32_t rangs[kRangsCles];  // kFin once the context has ended
    int32_t suite;              // where its walk stands
    int32_t index;
};

}  // namespace

// An area that one step leaves is taken up by the next, so that the first sort touches as few
// fresh pages as it can: each costs the system a page cleared.
struct TravailContextes::Zones {
    std::deque<NiveauSuffixes> niveaux;
    std::vector<int32_t> valeur;     // by entry: -1 skipped, else its symbol
    std::vector<uint8_t> finissant;  // by symbol: 1 when it stands just before a start
    Suite<int32_t> ordre;            // the positions' indexes in walk order, then in their contexts' order
    Suite<int32_t> debuts;           // by index: the context's first item, then the block it starts; -1 for none
    Suite<Bloc> blocs;               // the distinct blocks
    Suite<int32_t> nom;              // by block in walk order: its distinct block's index, then name, then rank
    Suite<int32_t> table;            // the distinct blocks' hash table, then the suffix array, then the ranks' places
    Suite<int32_t> nomDe;
    Suite<CleBloc> clesBlocs;
    Suite<CleRangs> clesRangs;
    std::vector<uint64_t> empreintes;
    std::vector<std::pair<int32_t, int32_t>> groupes, suivants;
    std::vector<MorceauBlocs> morceaux;
};

TravailContextes::TravailContextes() : m_zones(std::make_unique<Zones>()) {}
TravailContextes::~TravailContextes() = default;

namespace {

// The work arrays of one sort, as long as the positions: from memory that costs least to touch.
template <typename T>
void remplit(Suite<T>& s, size_t n, const T& v)
{
    s.resize(n);
    std::fill(s.begin(), s.end(), v);
}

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

// The order of contexts by the suffix array of blocks, read straight from the numbered text.
// The text is cut into blocks at every context start and after every occurrence of a symbol
// that stands just before a start: no block but the last is then the beginning of another
// (each ends with such a symbol and holds none before its end), so contexts compare block by
// block, and equal blocks, found by their hash, take one name.
class Blocs {
public:
    // nbFils: as TriContextes takes it.
    Blocs(const TablesContexte& t, int32_t sens, TravailContextes::Zones& z, int nbFils) : t(t), sens(sens), z(z)
    {
        if (nbFils == 0)
            nbFils = t.nbitem >= kParcoursParallele ? CoeursPermis() : 1;
        fils = std::clamp(nbFils, 1, kFilsMax);
        if (fils > 1)
            equipe = std::make_unique<EquipeFils>(fils, nullptr);
        // Twice the rank, shifted: 0 is the end of the text, 2 an entry without a record; the
        // low bit is set for the symbols that stand just before a start (they end blocks).
        valeur.resize(t.rang.size());
        int32_t haut = 0;
        for (size_t e = 0; e < valeur.size(); ++e) {
            valeur[e] = t.saute[e] ? -1 : 2 * (t.rang[e] + 2);
            haut = std::max(haut, valeur[e]);
        }
        finissant.assign(size_t(haut) + 1, 0);
    }

    // ordre receives the indexes of positions[0..n) in their contexts' order.
    void ordonne(const int32_t* positions, int32_t n, Suite<int32_t>& ordre, const std::function<void(int32_t)>& pas)
    {
        debuts(positions, n);
        coupe();
        pas(5);
        nomme();
        pas(20);
        rangsDesBlocs();
        pas(10);
        // Blocks' ranks are all different: the positions go to their rank's place, those that
        // start one block (or none, an empty context first) in their given order.
        Suite<int32_t>& place = z.table;
        remplit(place, nom.size() + 3, 0);
        ordre.resize(size_t(n));
        const auto rang = [&](int32_t k) {
            const int32_t b = blocDe[size_t(k)];
            return size_t(b < 0 ? 0 : nom[size_t(b)] + 1);
        };
        if (!equipe) {
            for (int32_t k = 0; k < n; ++k)
                ++place[rang(k) + 1];
            for (size_t r = 1; r < place.size(); ++r)
                place[r] += place[r - 1];
            for (int32_t k = 0; k < n; ++k)
                ordre[size_t(place[rang(k)]++)] = k;
            pas(5);
            return;
        }
        // On the threads each position takes a place of its rank as they come; the ranks that
        // several share then put theirs back in their given order.
        Suite<int32_t>& rangs = blocDe;
        parTranches(size_t(n), [&](size_t, size_t debut, size_t fin) {
            for (size_t k = debut; k < fin; ++k) {
                rangs[k] = int32_t(rang(int32_t(k)));
                std::atomic_ref(place[size_t(rangs[k]) + 1]).fetch_add(1, std::memory_order_relaxed);
            }
        });
        for (size_t r = 1; r < place.size(); ++r)
            place[r] += place[r - 1];
        parTranches(size_t(n), [&](size_t, size_t debut, size_t fin) {
            for (size_t k = debut; k < fin; ++k)
                ordre[size_t(std::atomic_ref(place[size_t(rangs[k])]).fetch_add(1, std::memory_order_relaxed))] =
                    int32_t(k);
        });
        // Rank r's places now end at place[r].
        parTranches(place.size() - 1, [&](size_t, size_t debut, size_t fin) {
            for (size_t r = debut; r < fin; ++r) {
                const int32_t d = r == 0 ? 0 : place[r - 1];
                if (place[r] - d > 1)
                    std::sort(ordre.begin() + d, ordre.begin() + place[r]);
            }
        });
        pas(5);
    }

    // f(m, debut, fin) for the m-th of as many slices of [0, n) as threads, on them.
    void parTranches(size_t n, const std::function<void(size_t, size_t, size_t)>& f)
    {
        quorix::parTranches(equipe.get(), size_t(fils), n, f);
    }

private:
    // n values in s: with threads, their fresh pages are cleared by the threads that write them.
    template <typename T>
    void taille(Suite<T>& s, size_t n)
    {
        if (equipe)
            tailleFils(s, n);
        else
            s.resize(n);
    }

    bool dedans(int32_t i) const { return i >= 0 && i < t.nbitem; }
    int32_t symbole(int32_t i) const { return valeur[size_t(t.tnum[i])]; }
    // From i on (i included), the first item that counts; -1 past the text.
    int32_t compte(int32_t i) const
    {
        for (; dedans(i); i += sens)
            if (symbole(i) >= 0)
                return i;
        return -1;
    }

    // Where each context starts, and the symbols that stand just before a start.
    void debuts(const int32_t* positions, int32_t n)
    {
        taille(parOrdre, size_t(n));
        parTranches(size_t(n), [&](size_t, size_t debut, size_t fin) {
            std::iota(parOrdre.begin() + debut, parOrdre.begin() + fin, int32_t(debut));
        });
        // Clamped, a position far out of the text starts a walk that leaves it at once.
        const auto position = [&](int32_t k) { return std::clamp(positions[k], -2, t.nbitem + 1); };
        const auto avant = [&](int32_t a, int32_t b) {
            return sens > 0 ? position(a) < position(b) : position(a) > position(b);
        };
        if (!std::is_sorted(parOrdre.begin(), parOrdre.end(), avant)) {
            std::reverse(parOrdre.begin(), parOrdre.end());
            if (!std::is_sorted(parOrdre.begin(), parOrdre.end(), avant))
                std::sort(parOrdre.begin(), parOrdre.end(), avant);
        }
        taille(debutDe, size_t(n));
        parTranches(size_t(n), [&](size_t, size_t debut, size_t fin) {
            std::fill(debutDe.begin() + debut, debutDe.begin() + fin, -1);
        });
        // Each slice marks the symbols it finds in marks of its own.
        std::vector<std::vector<uint8_t>> marques(equipe ? size_t(fils) : 0);
        parTranches(size_t(n), [&](size_t m, size_t debut, size_t fin) {
            std::vector<uint8_t>& vus = equipe ? marques[m] : finissant;
            vus.resize(finissant.size());
            for (size_t j = debut; j < fin; ++j) {
                const int32_t k = parOrdre[j];
                const int32_t p = position(k);
                const int32_t d = dedans(p + sens) ? compte(p + sens) : -1;
                debutDe[size_t(k)] = d;
                if (d < 0)
                    continue;
                for (int32_t i = d - sens; dedans(i); i -= sens)
                    if (symbole(i) >= 0) {
                        vus[size_t(symbole(i))] = 1;
                        break;
                    }
            }
        });
        for (const std::vector<uint8_t>& vus : marques)
            for (size_t c = 0; c < vus.size(); ++c)
                finissant[c] |= vus[c];
        // Entries of one rank are one symbol: they all end blocks, or none.
        for (int32_t& v : valeur)
            if (v >= 0 && finissant[size_t(v)])
                v |= 1;
    }

    // The blocks, in walk order from the first start to the end of the text, each named as it
    // is cut: only the distinct ones are kept, so the memory follows them and not the text. On
    // a long text the walk is cut at starts into one stretch a thread: a block never crosses a
    // start, so each stretch names its own blocks, and the stretches' names are merged after.
    void coupe()
    {
        blocs.clear();
        nom.clear();
        remplit(z.table, 1024, -1);
        // The starts in the text, parOrdre[kPremier..kDernier): those out of it come first or last.
        size_t kPremier = 0, kDernier = parOrdre.size();
        while (kPremier < kDernier && debutDe[size_t(parOrdre[kPremier])] < 0)
            ++kPremier;
        while (kDernier > kPremier && debutDe[size_t(parOrdre[kDernier - 1])] < 0)
            --kDernier;
        if (kPremier == kDernier)
            return;
        const int32_t fin = sens > 0 ? t.nbitem : -1;
        const int32_t premier = debutDe[size_t(parOrdre[kPremier])];
        const int64_t longueur = std::abs(int64_t(fin) - premier);
        const int nbFils = int(std::min<int64_t>(fils, int64_t(kDernier - kPremier)));
        // Each stretch from the first of the starts at or past its share of the items.
        std::vector<size_t> coupes{kPremier};
        const auto avant = [this](int32_t k, int32_t item) { return sens * (debutDe[size_t(k)] - item) < 0; };
        for (int f = 1; f < nbFils; ++f) {
            const auto item = int32_t(premier + sens * (longueur * f / nbFils));
            const auto k = size_t(std::lower_bound(parOrdre.begin() + ptrdiff_t(coupes.back()),
                                                   parOrdre.begin() + ptrdiff_t(kDernier), item, avant)
                                  - parOrdre.begin());
            if (k > coupes.back() && k < kDernier)
                coupes.push_back(k);
        }
        coupes.push_back(kDernier);
        const size_t nb = coupes.size() - 1;
        const auto limite = [&](size_t m) { return m + 1 < nb ? debutDe[size_t(parOrdre[coupes[m + 1]])] : fin; };
        if (nb == 1) {
            parcours(coupes[0], coupes[1], fin, nom, blocs, z.table);
            return;
        }
        if (z.morceaux.size() < nb)
            z.morceaux.resize(nb);
        std::vector<int32_t> limites(nb);
        for (size_t m = 0; m < nb; ++m)
            limites[m] = limite(m);
        equipe->pourChaque(
            nb,
            [&](size_t m, int) {
                MorceauBlocs& x = z.morceaux[m];
                x.nom.clear();
                x.blocs.clear();
                remplit(x.table, 1024, -1);
                parcours(coupes[m], coupes[m + 1], limites[m], x.nom, x.blocs, x.table);
            },
            [] {});
        // One name for equal blocks of different stretches, in the stretches' order.
        std::vector<size_t> decalages(nb + 1, 0);
        for (size_t m = 0; m < nb; ++m) {
            MorceauBlocs& x = z.morceaux[m];
            x.commun.resize(x.blocs.size());
            for (size_t r = 0; r < x.blocs.size(); ++r)
                x.commun[r] = nomDuBloc(x.blocs[r], blocs, z.table);
            decalages[m + 1] = decalages[m] + x.nom.size();
        }
        taille(nom, decalages[nb]);
        equipe->pourChaque(
            nb,
            [&](size_t m, int) {
                const MorceauBlocs& x = z.morceaux[m];
                int32_t* const sortie = nom.data() + decalages[m];
                for (size_t j = 0; j < x.nom.size(); ++j)
                    sortie[j] = x.commun[size_t(x.nom[j])];
                for (size_t k = coupes[m]; k < coupes[m + 1]; ++k)
                    blocDe[size_t(parOrdre[k])] += int32_t(decalages[m]);
            },
            [] {});
    }

    // The walk of parOrdre[kDebut..kFin)'s stretch, which ends before item limite: its blocks
    // into blocsVus (the distinct ones, table their hash table) and their indexes there into
    // noms; each start's block, as an index into noms, into blocDe.
    void parcours(size_t kDebut, size_t kFin, int32_t limite, Suite<int32_t>& noms, Suite<Bloc>& blocsVus,
                  Suite<int32_t>& table)
    {
        if (sens > 0)
            parcours<1>(kDebut, kFin, limite, noms, blocsVus, table);
        else
            parcours<-1>(kDebut, kFin, limite, noms, blocsVus, table);
    }

    template <int32_t S>
    void parcours(size_t k, size_t kFin, int32_t limite, Suite<int32_t>& noms, Suite<Bloc>& blocsVus,
                  Suite<int32_t>& table)
    {
        // Named a batch at a time, so that the walk stays a tight loop.
        constexpr size_t kLot = 256;
        Bloc lot[kLot];
        size_t dansLot = 0;
        // Where the text repeats a passage, the block after a copy of a block is a copy of the
        // block that came after it: tried first, it spares the search of the table.
        int32_t precedent = -1;
        const auto nommeLot = [&] {
            for (size_t j = 0; j < dansLot; ++j) {
                const Bloc& x = lot[j];
                const auto suivant = size_t(precedent + 1);
                if (suivant < blocsVus.size()) {
                    const Bloc& y = blocsVus[suivant];
                    if (y.h == x.h && y.longueur == x.longueur && egaux(y, x)) {
                        noms.push_back(precedent = int32_t(suivant));
                        continue;
                    }
                }
                noms.push_back(precedent = nomDuBloc(x, blocsVus, table));
            }
            dansLot = 0;
        };
        // One walk over the text, with as little as can be per item: it reads the whole text.
        // No branch but at a block's end: the entries it steps over are too many and too
        // scattered for a guess, and the hash adds each symbol's weighted term to the last sum
        // without a chain of products.
        const int32_t* const tnum = t.tnum;
        const int32_t* const v = valeur.data();
        int32_t debut = 0, dernier = 0, longueur = 0;
        uint64_t h = 0;
        const auto ferme = [&] {
            lot[dansLot++] = {debut, dernier, longueur, empreinte(h)};
            longueur = 0;
            h = 0;
            if (dansLot == kLot)
                nommeLot();
        };
        int32_t i = debutDe[size_t(parOrdre[k])];
        while (k < kFin) {
            // i is a start: the block before it ends there.
            if (longueur > 0)
                ferme();
            for (; k < kFin && debutDe[size_t(parOrdre[k])] == i; ++k)
                blocDe[size_t(parOrdre[k])] = int32_t(noms.size() + dansLot);
            const int32_t jusque = k < kFin ? debutDe[size_t(parOrdre[k])] : limite;
            for (; i != jusque; i += S) {
                const int32_t s = v[tnum[i]];
                // 1 for an item that counts, whose symbol is s; 0 for one stepped over (s = -1).
                const int32_t compte = int32_t(uint32_t(~s) >> 31);
                debut = longueur == 0 ? i : debut;
                dernier = compte ? i : dernier;
                h += uint64_t(uint32_t(s & -compte)) * kPoids[size_t(longueur) & (kNbPoids - 1)];
                longueur += compte;
                if ((s & int32_t(0x80000001u)) == 1)
                    ferme();
            }
        }
        if (longueur > 0)
            ferme();
        nommeLot();
    }

    // The index in blocsVus of the block equal to x, added when there is none yet; table is
    // their hash table, grown as they come.
    int32_t nomDuBloc(const Bloc& x, Suite<Bloc>& blocsVus, Suite<int32_t>& table) const
    {
        return indexDans(x, blocsVus, table,
                         [this](const Bloc& a, const Bloc& b) { return a.longueur == b.longueur && egaux(a, b); });
    }

    // Whether two blocks of one length hold the same symbols: at once when the text holds the
    // same entries along both (the copies of a passage), else symbol by symbol.
    bool egaux(const Bloc& x, const Bloc& y) const
    {
        const int32_t a = std::min(x.debut, x.dernier), b = std::min(y.debut, y.dernier);
        const int32_t l = std::abs(x.dernier - x.debut) + 1;
        if (l == std::abs(y.dernier - y.debut) + 1 && std::equal(t.tnum + a, t.tnum + a + l, t.tnum + b))
            return true;
        return egaux(x.debut, y.debut, x.longueur);
    }
    // Whether the blocks starting at a and b (l items each) hold the same symbols.
    bool egaux(int32_t a, int32_t b, int32_t l) const
    {
        for (; l > 0; --l, a += sens, b += sens) {
            a = compte(a);
            b = compte(b);
            if (symbole(a) != symbole(b))
                return false;
        }
        return true;
    }

    // Each block's name: equal blocks one name, names in the blocks' lexicographic order
    // (a block before its own extensions), from 1 on.
    void nomme()
    {
        Suite<CleBloc>& cles = z.clesBlocs;
        cles.resize(blocs.size());
        for (size_t r = 0; r < blocs.size(); ++r) {
            const Bloc& x = blocs[r];
            CleBloc& c = cles[r];
            int32_t i = x.debut;
            int l = 0;
            for (; l < kTete && l < x.longueur; ++l, i += sens) {
                i = compte(i);
                c.tete[l] = symbole(i);
            }
            std::fill(c.tete + l, c.tete + kTete, 0);
            c.suite = i;
            c.reste = x.longueur - l;
            c.r = int32_t(r);
        }
        std::sort(cles.begin(), cles.end(), [this](const CleBloc& a, const CleBloc& b) {
            for (int s = 0; s < kTete; ++s)
                if (a.tete[s] != b.tete[s])
                    return a.tete[s] < b.tete[s];
            int32_t i = a.suite, j = b.suite;
            for (int32_t l = 0;; ++l, i += sens, j += sens) {
                if (l == a.reste || l == b.reste)
                    return a.reste < b.reste;
                i = compte(i);
                j = compte(j);
                if (symbole(i) != symbole(j))
                    return symbole(i) < symbole(j);
            }
        });
        Suite<int32_t>& nomDe = z.nomDe;
        nomDe.resize(blocs.size());
        for (size_t r = 0; r < cles.size(); ++r)
            nomDe[size_t(cles[r].r)] = int32_t(r) + 1;
        for (int32_t& x : nom)
            x = nomDe[size_t(x)];
        nbNoms = int32_t(blocs.size());
    }

    // nom becomes the rank of the suffix that starts at each block, among all blocks' suffixes.
    void rangsDesBlocs()
    {
        nom.push_back(0);
        const auto m = int32_t(nom.size());
        Suite<int32_t>& sa = z.table;
        taille(sa, size_t(m));
        if (equipe)
            tableauSuffixesFils(nom.data(), sa.data(), m, nbNoms + 1, z.niveaux, 0, {equipe.get(), size_t(fils)});
        else
            tableauSuffixes(nom.data(), sa.data(), m, nbNoms + 1, z.niveaux, 0);
        parTranches(size_t(m), [&](size_t, size_t debut, size_t fin) {
            for (size_t i = debut; i < fin; ++i)
                nom[size_t(sa[i])] = int32_t(i);
        });
        nom.resize(size_t(m - 1));
    }

    const TablesContexte& t;
    const int32_t sens;
    TravailContextes::Zones& z;
    std::vector<int32_t>& valeur = z.valeur;
    std::vector<uint8_t>& finissant = z.finissant;
    Suite<int32_t>& parOrdre = z.ordre;
    Suite<int32_t>& debutDe = z.debuts;
    Suite<int32_t>& blocDe = z.debuts;
    Suite<Bloc>& blocs = z.blocs;
    Suite<int32_t>& nom = z.nom;
    int32_t nbNoms = 0;
    int fils = 1;
    std::unique_ptr<EquipeFils> equipe;  // when fils > 1
};

constexpr int32_t kFin = std::numeric_limits<int32_t>::min();
// Contexts that agree further than this are ranked by blocks.
constexpr int32_t kProfondeur = 32 * kRangsCles;
// Contexts that agree this far, in a sample of them, show a text that repeats long passages.
constexpr int32_t kEchantillon = 8192, kPortee = 32;

// Whether at least one in a hundred of a sample of the contexts agrees with another of the
// sample on its first kPortee ranks: then the first ranks cannot settle the order.
bool repete(const TablesContexte& t, const int32_t* positions, int32_t n, int32_t sens,
            std::vector<uint64_t>& empreintes)
{
    // Taken at random: the twins of copies lie at regular distances, which a regular step misses.
    const auto pas = uint64_t(std::max(1, n / kEchantillon));
    empreintes.clear();
    for (int32_t k = 0; k < n; ++k) {
        if ((uint64_t(uint32_t(k)) * 0x9E3779B97F4A7C15ull >> 32) % pas != 0)
            continue;
        int32_t i = std::clamp(positions[k], -2, t.nbitem + 1), r = 0, l = 0;
        uint64_t h = 0x9E3779B97F4A7C15ull;
        while (l < kPortee && t.avance(i, sens, r)) {
            h = (h + uint64_t(uint32_t(r))) * 0xD6E8FEB86659FD93ull;
            ++l;
        }
        if (l == kPortee)
            empreintes.push_back(h ^ (h >> 29));
    }
    std::sort(empreintes.begin(), empreintes.end());
    size_t jumeaux = 0;
    for (size_t k = 0; k < empreintes.size(); ++k)
        jumeaux += (k > 0 && empreintes[k] == empreintes[k - 1])
                   || (k + 1 < empreintes.size() && empreintes[k] == empreintes[k + 1]);
    return jumeaux * 100 >= empreintes.size() && jumeaux > 0;
}

// The first ranks of each context settle most of the order; contexts that agree on them all
// are compared on the next ones, and so on to kProfondeur. False, ordre unset, when that would
// read too many ranks again: the text repeats long passages.
bool trieParRangs(const TablesContexte& t, const int32_t* positions, int32_t n, int32_t sens,
                  TravailContextes::Zones& z, const std::function<void(int32_t)>& pas)
{
    using Cle = CleRangs;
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
    Suite<Cle>& cles = z.clesRangs;
    cles.resize(size_t(n));
    for (int32_t k = 0; k < n; ++k) {
        // Clamped, a position far out of the text starts a walk that leaves it at once.
        cles[size_t(k)].suite = std::clamp(positions[k], -2, t.nbitem + 1);
        cles[size_t(k)].index = k;
    }
    std::vector<std::pair<int32_t, int32_t>>& groupes = z.groupes;
    std::vector<std::pair<int32_t, int32_t>>& suivants = z.suivants;
    groupes.assign(1, {0, n});
    // Past this many keys read again, blocks are cheaper.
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
    if (!groupes.empty())
        return false;
    Suite<int32_t>& ordre = z.ordre;
    ordre.resize(size_t(n));
    for (int32_t k = 0; k < n; ++k)
        ordre[size_t(k)] = cles[size_t(k)].index;
    return true;
}

}  // namespace

void TriContextes(const TablesContexte& t, int32_t* positions, int32_t n, int32_t sens,
                  const std::function<void(int32_t)>& avance, TravailContextes* travail, int nbFils)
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

    const Emprunt<TravailContextes> aires(travail);
    TravailContextes::Zones& z = aires->zones();
    Suite<int32_t>& ordre = z.ordre;
    // Where the text repeats long passages, the first ranks of the contexts of twin passages
    // agree on and on: one walk over the text orders them all at once.
    std::optional<Blocs> blocs;
    if (repete(t, positions, n, sens, z.empreintes) || !trieParRangs(t, positions, n, sens, z, pas)) {
        blocs.emplace(t, sens, z, nbFils);
        blocs->ordonne(positions, n, ordre, pas);
    }
    // positions[j] takes positions[ordre[j]]: gathered from a copy, the reads do not wait on
    // each other as a walk along the permutation's cycles does.
    Suite<int32_t>& copie = z.debuts;
    copie.resize(size_t(n));
    const auto parTranches = [&blocs](size_t nb, const std::function<void(size_t, size_t, size_t)>& f) {
        if (blocs)
            blocs->parTranches(nb, f);
        else
            f(0, 0, nb);
    };
    parTranches(size_t(n), [&](size_t, size_t debut, size_t fin) {
        std::copy(positions + debut, positions + fin, copie.begin() + debut);
    });
    parTranches(size_t(n), [&](size_t, size_t debut, size_t fin) {
        for (size_t j = debut; j < fin; ++j)
            positions[j] = copie[size_t(ordre[j])];
    });
}

}  // namespace quorix
