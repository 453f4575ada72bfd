#include "pivotext15d.h"

#include "Collateur.h"
#include "InterfaceMessages.h"
#include "MasqueMots.h"
#include "Memoire.h"
#include "RemplacementBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>


#include <algorithm>
#include <array>
#include <bit>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <numeric>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sched.h>

namespace {

using quorix::EcrivainTexte;

// Tokens are read from UTF-8, or from the UTF-8 of a decoded text, in which an unpaired surrogate
// becomes U+FFFD as the .dic file writes it: two tokens are the same entry exactly when their
// bytes are, and so when their texts in the .dic are.
constexpr size_t kMarge = 16;  // readable bytes past the end of every buffer a token lies in

// Writes n in decimal at o (11 bytes at most); returns the end.
char* ecritNombre(char* o, int32_t n)
{
    char chiffres[12];
    char* fin = chiffres + sizeof chiffres;
    char* p = fin;
    uint32_t v = n < 0 ? uint32_t(0) - uint32_t(n) : uint32_t(n);
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (n < 0)
        *--p = '-';
    std::memcpy(o, p, size_t(fin - p));
    return o + (fin - p);
}

// The character at p and its length in bytes, from well-formed UTF-8.
inline int decode(const uint8_t* p, char32_t& c)
{
    const uint8_t b = *p;
    if (b < 0x80) {
        c = b;
        return 1;
    }
    if (b < 0xE0) {
        c = (char32_t(b & 0x1F) << 6) | (p[1] & 0x3F);
        return 2;
    }
    if (b < 0xF0) {
        c = (char32_t(b & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        return 3;
    }
    c = (char32_t(b & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    return 4;
}

// The same from bytes read as they stand: 0 for a byte that does not start a UTF-8 character
// there (an overlong form, a surrogate, past U+10FFFF or past fin) and for a NUL, which a reader
// of the text would count.
inline int decodeVerifie(const uint8_t* p, const uint8_t* const fin, char32_t& c)
{
    const uint8_t b = *p;
    if (b < 0x80) {
        c = b;
        return b != 0;
    }
    const auto suite = [](uint8_t x) { return (x & 0xC0) == 0x80; };
    if (b < 0xC2)
        return 0;
    if (b < 0xE0)
        return fin - p >= 2 && suite(p[1]) ? decode(p, c) : 0;
    if (b < 0xF0)
        return fin - p >= 3 && p[1] >= (b == 0xE0 ? 0xA0 : 0x80) && p[1] <= (b == 0xED ? 0x9F : 0xBF) && suite(p[2])
                   ? decode(p, c)
                   : 0;
    if (b < 0xF5)
        return fin - p >= 4 && p[1] >= (b == 0xF0 ? 0x90 : 0x80) && p[1] <= (b == 0xF4 ? 0x8F : 0xBF)
                       && suite(p[2]) && suite(p[3])
                   ? decode(p, c)
                   : 0;
    return 0;
}

// UTF-16 units as UTF-8 (a pair as one four-byte character, an unpaired surrogate as U+FFFD),
// with kMarge bytes of room after them.
void versOctets(const char16_t* p, const char16_t* const fin, std::vector<uint8_t>& sortie)
{
    sortie.resize(size_t(fin - p) * 3 + kMarge);
    uint8_t* o = sortie.data();
    for (; p < fin; ++p) {
        const char16_t u = *p;
        if (u < 0x80) {
            *o++ = uint8_t(u);
        } else if (u < 0x800) {
            *o++ = uint8_t(0xC0 | (u >> 6));
            *o++ = uint8_t(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && p + 1 < fin && QChar::isLowSurrogate(p[1])) {
            const char32_t c = QChar::surrogateToUcs4(u, p[1]);
            ++p;
            *o++ = uint8_t(0xF0 | (c >> 18));
            *o++ = uint8_t(0x80 | ((c >> 12) & 0x3F));
            *o++ = uint8_t(0x80 | ((c >> 6) & 0x3F));
            *o++ = uint8_t(0x80 | (c & 0x3F));
        } else {
            const char16_t v = QChar::isSurrogate(u) ? char16_t(0xFFFD) : u;
            *o++ = uint8_t(0xE0 | (v >> 12));
            *o++ = uint8_t(0x80 | ((v >> 6) & 0x3F));
            *o++ = uint8_t(0x80 | (v & 0x3F));
        }
    }
    const size_t n = size_t(o - sortie.data());
    std::fill(o, o + kMarge, uint8_t(0));
    sortie.resize(n + kMarge);
}

// The UTF-16 units that UTF-8 makes.
qsizetype unitesDe(const uint8_t* p, const uint8_t* const fin)
{
    qsizetype n = 0;
    for (; p < fin; ++p)
        n += ((*p & 0xC0) != 0x80) + (*p >= 0xF0);
    return n;
}

// UTF-8 back to UTF-16, after a first unit, into t.
void versUnites(char16_t premiere, const uint8_t* p, const uint8_t* const fin, QString& t)
{
    t.resize(1 + unitesDe(p, fin));
    auto* o = reinterpret_cast<char16_t*>(t.data());
    *o++ = premiere;
    while (p < fin) {
        char32_t c = 0;
        p += decode(p, c);
        if (c > 0xFFFF) {
            *o++ = QChar::highSurrogate(c);
            *o++ = QChar::lowSurrogate(c);
        } else {
            *o++ = char16_t(c);
        }
    }
}

// The n <= 8 bytes at p as one word, the rest zero (p has kMarge readable bytes after them).
static_assert(std::endian::native == std::endian::little);
inline uint64_t mot(const uint8_t* p, uint32_t n)
{
    uint64_t w;
    std::memcpy(&w, p, 8);
    return n >= 8 ? w : w & ((uint64_t(1) << (8 * n)) - 1);
}

}  // namespace

// Worker threads that take tasks in the order given; the thread that gives them waits for
// them in `attends`, which runs `pendant` on that thread at least every 100 ms (the gauge).
// One team serves a whole segmentation: starting threads costs a millisecond or more each time.
// A task that throws makes the waiting thread throw the same, once every task given has ended
// (they may read what that thread holds); the tasks still queued then are dropped.
class pivotext15d::Equipe {
public:
    explicit Equipe(int nbFils)
    {
        try {
            for (int f = 0; f < nbFils; ++f) {
                if (LanceFil)
                    LanceFil(f);
                m_fils.emplace_back([this, f] { travaille(f); });
            }
        } catch (...) {
            arrete();
            throw;
        }
    }
    ~Equipe() { arrete(); }
    Equipe(const Equipe&) = delete;
    Equipe& operator=(const Equipe&) = delete;

    // The task gets the index of the thread that runs it.
    void confie(std::function<void(int)> tache)
    {
        {
            std::lock_guard verrou(m_mutex);
            m_file.push_back(std::move(tache));
            ++m_enCours;
        }
        m_tache.notify_one();
    }
    // Until at most n tasks are queued or running.
    void attendsAuPlus(size_t n, const std::function<void()>& pendant)
    {
        attends([this, n] { return m_enCours <= n; }, pendant);
    }
    // Until `fini` (called under the lock; it reads what finished tasks set) holds.
    void attends(const std::function<bool()>& fini, const std::function<void()>& pendant)
    {
        std::unique_lock verrou(m_mutex);
        while (!m_erreur && !fini()) {
            m_fait.wait_for(verrou, std::chrono::milliseconds(100));
            verrou.unlock();
            try {
                pendant();
            } catch (...) {
                acheve();
                throw;
            }
            verrou.lock();
        }
        if (m_erreur) {
            m_fait.wait(verrou, [this] { return m_enCours == 0; });
            std::rethrow_exception(std::exchange(m_erreur, nullptr));
        }
    }
    // Until no task is queued or running, whatever they did: before what they read goes away.
    void acheve() noexcept
    {
        std::unique_lock verrou(m_mutex);
        m_fait.wait(verrou, [this] { return m_enCours == 0; });
        m_erreur = nullptr;
    }
    // f(i, fil) for every i below n, spread over the threads; returns once all are done.
    void pourChaque(size_t n, const std::function<void(size_t, int)>& f, const std::function<void()>& pendant)
    {
        auto suivant = std::make_shared<std::atomic<size_t>>(0);
        const size_t taches = std::min(n, m_fils.size());
        try {
            for (size_t t = 0; t < taches; ++t)
                confie([suivant, n, &f](int fil) {
                    for (size_t i; (i = suivant->fetch_add(1)) < n;)
                        f(i, fil);
                });
        } catch (...) {
            acheve();
            throw;
        }
        attendsAuPlus(0, pendant);
    }

private:
    void travaille(int fil)
    {
        std::unique_lock verrou(m_mutex);
        for (;;) {
            m_tache.wait(verrou, [this] { return m_arret || !m_file.empty(); });
            if (m_file.empty())
                return;
            std::function<void(int)> tache = std::move(m_file.front());
            m_file.pop_front();
            if (!m_erreur) {
                verrou.unlock();
                try {
                    tache(fil);
                } catch (...) {
                    const std::lock_guard garde(m_mutex);
                    if (!m_erreur)
                        m_erreur = std::current_exception();
                }
                verrou.lock();
            }
            --m_enCours;
            m_fait.notify_all();
        }
    }
    // The threads end once the queue is empty, and are joined.
    void arrete() noexcept
    {
        {
            std::lock_guard verrou(m_mutex);
            m_arret = true;
        }
        m_tache.notify_all();
        for (std::thread& t : m_fils)
            t.join();
    }

    std::mutex m_mutex;
    std::condition_variable m_tache, m_fait;
    std::deque<std::function<void(int)>> m_file;
    size_t m_enCours = 0;
    bool m_arret = false;
    std::exception_ptr m_erreur;  // the first task's that threw, until a waiting thread throws it
    std::vector<std::thread> m_fils;
};

namespace {

// The cores this process may run on (a process pinned to one core gets one thread), at most 8.
int coeursPermis()
{
    cpu_set_t permis;
    CPU_ZERO(&permis);
    const int n = sched_getaffinity(0, sizeof permis, &permis) == 0 ? CPU_COUNT(&permis)
                                                                    : int(std::thread::hardware_concurrency());
    return std::clamp(n, 1, 8);
}

// Each record's line of the .num file, ready to copy: 16 bytes, the last one its length.
using LigneNum = std::array<char, 16>;

}  // namespace

// The distinct tokens, numbered in order of first appearance: an open-addressing table whose
// slot holds a short text itself and its count, so that finding a token reads one cache line.
class pivotext15d::Dictionnaire {
public:
    Dictionnaire() { vide(); }

    // The kind character and the bytes; p has kMarge readable bytes after its n.
    static uint32_t hache(char genre, const uint8_t* p, uint32_t n)
    {
        uint64_t h = (uint64_t(n) << 8 | uint8_t(genre)) * 0x9E3779B97F4A7C15ull;
        for (; n > 8; p += 8, n -= 8)
            h = (h ^ mot(p, 8)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ mot(p, n)) * 0x94D049BB133111EBull;
        return uint32_t(h >> 32) ^ uint32_t(h);
    }
    // The token's number, -1 when it is not there.
    int32_t trouve(char genre, const uint8_t* p, uint32_t n, uint32_t h) const
    {
        return cherche(genre, p, n, h)->numero - 1;
    }
    // The slot of that hash is about to be read.
    void prepare(uint32_t h) const { __builtin_prefetch(&m_cases[h & m_masque]); }
    // The tokens of `sien` join these, in its order and with its counts: vers[p] is its token
    // p's number here, and nouveau(p) runs for each that was not here.
    template <class Nouveau>
    void joint(const Dictionnaire& sien, std::vector<int32_t>& vers, Nouveau&& nouveau)
    {
        // The slots a few tokens ahead, in both tables, are fetched while one joins: their
        // reads overlap instead of each waiting for memory in turn.
        constexpr size_t kAvance = 8;
        const size_t n = sien.taille();
        vers.resize(n);
        for (size_t p = 0; p < n; ++p) {
            if (p + 2 * kAvance < n)
                __builtin_prefetch(&sien.m_cases[sien.m_caseDe[p + 2 * kAvance]]);
            if (p + kAvance < n)
                prepare(sien.hache(p + kAvance));
            bool neuf = false;
            vers[p] = ajoute(sien.genre(p), sien.octets(p), sien.longueur(p), sien.hache(p), sien.occurrences(p), neuf);
            if (neuf)
                nouveau(p);
        }
    }
    // The token's number, a new one (nouveau) when it was not there; counts its occurrences.
    int32_t ajoute(char genre, const uint8_t* p, uint32_t n, uint32_t h, int32_t occurrences, bool& nouveau)
    {
        Case* c = const_cast<Case*>(cherche(genre, p, n, h));
        nouveau = c->numero == 0;
        if (!nouveau) {
            c->occurrences += occurrences;
            return c->numero - 1;
        }
        const auto num = int32_t(m_caseDe.size());
        c->hache = h;
        c->numero = num + 1;
        c->longueur = uint16_t(n);
        c->genre = genre;
        c->occurrences = occurrences;
        if (n <= kCourt) {
            c->court[0] = mot(p, std::min(n, 8u));
            c->court[1] = n > 8 ? mot(p + 8, n - 8) : 0;
        } else {
            c->court[0] = m_arene.size();
            m_arene.ajoute(p, n);
        }
        m_caseDe.push_back(uint32_t(c - m_cases.data()));
        if (m_caseDe.size() * 2 > m_cases.size())
            reconstruit(m_cases.size() * 2);
        return num;
    }
    // Room for n tokens without growing again.
    void reserve(size_t n)
    {
        size_t t = m_cases.size();
        while (t < 2 * n + 2)
            t *= 2;
        if (t > m_cases.size())
            reconstruit(t);
    }
    void compte(size_t p, int32_t occurrences) { m_cases[m_caseDe[p]].occurrences += occurrences; }
    // Token p's occurrences grow by comptes[p], for every p from debut to fin.
    void compte(const std::vector<int32_t>& comptes, size_t debut, size_t fin)
    {
        fin = std::min(fin, comptes.size());
        for (size_t p = debut; p < fin; ++p) {
            if (p + 8 < fin)
                __builtin_prefetch(&m_cases[m_caseDe[p + 8]]);
            m_cases[m_caseDe[p]].occurrences += comptes[p];
        }
    }
    size_t taille() const { return m_caseDe.size(); }
    // Token p's bytes, length, kind, hash and occurrences.
    const uint8_t* octets(size_t p) const { return octets(m_cases[m_caseDe[p]]); }
    uint32_t longueur(size_t p) const { return m_cases[m_caseDe[p]].longueur; }
    char genre(size_t p) const { return m_cases[m_caseDe[p]].genre; }
    uint32_t hache(size_t p) const { return m_cases[m_caseDe[p]].hache; }
    int32_t occurrences(size_t p) const { return m_cases[m_caseDe[p]].occurrences; }
    // Token p's text as the collation sees it: its kind character, then its text.
    void texte(size_t p, QString& t) const { versUnites(char16_t(genre(p)), octets(p), octets(p) + longueur(p), t); }
    // Empty again. The table keeps its memory: freeing it on one thread stops the others (every
    // core must forget the pages), and a smaller table costs a whole huge page anyway.
    void vide()
    {
        if (m_cases.size() < kCasesMin) {
            m_cases.libere();
            m_cases.resize(kCasesMin);
        } else if (!m_caseDe.empty()) {
            std::memset(static_cast<void*>(m_cases.data()), 0, m_cases.size() * sizeof(Case));
        }
        m_masque = m_cases.size() - 1;
        m_caseDe.clear();
        m_arene.clear();
    }
    void libere()
    {
        m_cases.libere();
        m_caseDe.libere();
        m_arene.libere();
    }

private:
    // A token's text is at most 300 UTF-16 units, 4 bytes each at most.
    static_assert(kTailleTampon * 4 < 65536);
    static constexpr uint32_t kCourt = 16;
    // One huge page of slots.
    static constexpr size_t kCasesMin = size_t(1) << 16;
    // All zero: an empty slot.
    struct Case {
        uint64_t court[2];  // the bytes, zero after them, or where they start in m_arene
        uint32_t hache;
        int32_t numero;  // the token's number + 1; 0 for an empty slot
        uint16_t longueur;
        char genre;
        int32_t occurrences;
    };
    static_assert(sizeof(Case) == 32);

    // The token's slot, or the empty one where it would go.
    const Case* cherche(char genre, const uint8_t* p, uint32_t n, uint32_t h) const
    {
        const uint64_t a = n > kCourt ? 0 : mot(p, std::min(n, 8u));
        const uint64_t b = n > kCourt || n <= 8 ? 0 : mot(p + 8, n - 8);
        for (size_t i = h & m_masque;; i = (i + 1) & m_masque) {
            const Case& c = m_cases[i];
            if (c.numero == 0)
                return &c;
            if (c.hache != h || c.longueur != n || c.genre != genre)
                continue;
            if (n <= kCourt ? c.court[0] == a && c.court[1] == b : std::memcmp(p, m_arene.data() + c.court[0], n) == 0)
                return &c;
        }
    }
    const uint8_t* octets(const Case& c) const
    {
        // Kept as words: the bytes of a short text read in memory order.
        return c.longueur <= kCourt ? reinterpret_cast<const uint8_t*>(c.court) : m_arene.data() + c.court[0];
    }
    void reconstruit(size_t taille)
    {
        quorix::Suite<Case> anciennes;
        std::swap(anciennes, m_cases);
        m_cases.resize(taille);
        m_masque = m_cases.size() - 1;
        for (const Case& c : anciennes) {
            if (c.numero == 0)
                continue;
            size_t i = c.hache & m_masque;
            while (m_cases[i].numero != 0)
                i = (i + 1) & m_masque;
            m_cases[i] = c;
            m_caseDe[size_t(c.numero - 1)] = uint32_t(i);
        }
    }

    quorix::Suite<Case> m_cases;
    size_t m_masque = 0;
    quorix::Suite<uint32_t> m_caseDe;  // each number's slot
    quorix::Suite<uint8_t> m_arene;    // the longer texts
};

// The most frequent tokens of the shared dictionary in a table small enough to stay in a
// core's cache, each with its text: most tokens are found there at the first read.
class pivotext15d::Frequents {
public:
    Frequents(const Dictionnaire& d, size_t nombre)
    {
        // The counts side by side first: sorting through the table would wait on memory at each
        // comparison.
        std::vector<std::pair<int32_t, int32_t>> ordre(d.taille());
        for (size_t p = 0; p < ordre.size(); ++p)
            ordre[p] = {d.occurrences(p), int32_t(p)};
        nombre = std::min(nombre, ordre.size());
        std::partial_sort(ordre.begin(), ordre.begin() + ptrdiff_t(nombre), ordre.end(),
                          [](const auto& a, const auto& b) { return a.first > b.first; });
        size_t taille = 64;
        while (taille < 2 * nombre)
            taille *= 2;
        m_cases.assign(taille, Case{});
        m_masque = taille - 1;
        for (size_t k = 0; k < nombre; ++k) {
            const auto p = size_t(ordre[k].second);
            const uint32_t n = d.longueur(p);
            if (n > kCourt)
                continue;
            size_t i = d.hache(p) & m_masque;
            while (m_cases[i].numero >= 0)
                i = (i + 1) & m_masque;
            Case& c = m_cases[i];
            c.court[0] = mot(d.octets(p), std::min(n, 8u));
            c.court[1] = n > 8 ? mot(d.octets(p) + 8, n - 8) : 0;
            c.hache = d.hache(p);
            c.numero = int32_t(p);
            c.longueur = uint16_t(n);
            c.genre = d.genre(p);
        }
    }
    // The token's number in the shared dictionary, -1 when it is not here.
    int32_t trouve(char genre, const uint8_t* p, uint32_t n, uint32_t h) const
    {
        if (n > kCourt)
            return -1;
        const uint64_t a = mot(p, std::min(n, 8u)), b = n > 8 ? mot(p + 8, n - 8) : 0;
        for (size_t i = h & m_masque; m_cases[i].numero >= 0; i = (i + 1) & m_masque) {
            const Case& c = m_cases[i];
            if (c.hache == h && c.longueur == n && c.genre == genre && c.court[0] == a && c.court[1] == b)
                return c.numero;
        }
        return -1;
    }

private:
    static constexpr uint32_t kCourt = 16;
    struct Case {
        uint64_t court[2] = {};
        uint32_t hache = 0;
        int32_t numero = -1;
        uint16_t longueur = 0;
        char genre = 0;
    };
    static_assert(sizeof(Case) == 32);
    std::vector<Case> m_cases;
    size_t m_masque = 0;
};

// The numbers of the tokens, in blocks of memory that the system hands out as they are written.
class Zone {
public:
    // Room for n numbers in a row.
    int32_t* room(size_t n)
    {
        if (m_blocs.empty() || m_libre < n) {
            const size_t taille = std::max(n, kBloc);
            m_blocs.emplace_back();
            m_blocs.back().reserve(taille * sizeof(int32_t));
            m_suite = static_cast<int32_t*>(m_blocs.back().donnees());
            m_libre = taille;
        }
        return m_suite;
    }
    // The first n of that room are taken.
    void prend(size_t n)
    {
        m_suite += n;
        m_libre -= n;
    }

private:
    static constexpr size_t kBloc = size_t(16) << 20;
    std::vector<quorix::Memoire> m_blocs;
    int32_t* m_suite = nullptr;
    size_t m_libre = 0;
};

// A part of the text that ends after a line end (or with the text): no token, key or
// character straddles two parts, and each tokenizer starts it afresh.
struct pivotext15d::Morceau {
    QString unites;     // the part itself, for a text with a UTF-16 mark
    int64_t debut = 0;  // bytes of the text before it, mark left out
    bool dernier = false;

    // What its tokenizer made of it.
    int fil = -1;
    int32_t* numeros = nullptr;  // in the dictionary of tokenizer `fil`, in its zone
    size_t nbNumeros = 0;
    int64_t mots = 0;
    quorix::ControleTexte controle;
    // Its lines of the .num file: where they go and how many bytes they take.
    int64_t positionNum = 0, tailleNum = 0;
};

// The tokenizer of one thread, with its own dictionary and buffers, kept from part to part.
class pivotext15d::Decoupeur {
public:
    explicit Decoupeur(const pivotext15d& s) : m_s(s), m_pas(pas(s)), m_masque(m_pas.data()) {}

    // Part k of the UTF-8 text (parts of `taille` bytes from `saut` on, each moved to end
    // after a line end): read, checked, tokenized. False when the text could not be read.
    bool litMorceau(Morceau& m, int64_t k, int64_t taille, int64_t saut);
    // A part of a UTF-16 text, decoded already. False when there is no memory for its numbers.
    bool traiteUnites(Morceau& m);
    // Its lines of the .num file, at their place in the file.
    bool ecritNum(const Morceau& m, const LigneNum* lignes, QFile& num);

    // From now on, tokens are looked up in `commun` first (read only, shared by the threads):
    // they take its numbers, and the others follow them, numbered in this tokenizer's own.
    void partage(const Dictionnaire* commun, const Frequents* frequents)
    {
        m_commun = commun;
        m_frequents = frequents;
        m_aVider = true;
    }
    // Its own dictionary emptied, once its tokens went to the shared one, and its counts of
    // those made: on its own thread, when it takes its next part, rather than one thread after
    // the other.
    void videPartage()
    {
        if (m_aVider) {
            dictionnaire.vide();
            comptesCommun.assign(m_commun->taille(), 0);
        }
        m_aVider = false;
    }

    Dictionnaire dictionnaire;
    std::vector<int32_t> comptesCommun;  // occurrences of the shared tokens met here
    bool cleMalFormee = false;
    std::vector<int32_t> versGlobal;  // its own tokens' numbers in the merged dictionary

private:
    enum class Arret { Attendu, FinLigne, Limite, FinTexte, Faute };

    bool lit(int64_t position, size_t n);
    bool traiteOctets(Morceau& m, const uint8_t* debut, const uint8_t* fin);
    // The part's numbers go to the zone, at most auPlus of them.
    bool commence(Morceau& m, size_t auPlus);
    void termine(Morceau& m);
    void tokenise(const uint8_t* p, const uint8_t* fin);
    const uint8_t* litMot(const uint8_t* p, const uint8_t* fin);
    // The same a character at a time, for a word that may run past the limit of a token.
    const uint8_t* litMotLong(const uint8_t* p, const uint8_t* fin);
    const uint8_t* litCle(const uint8_t* p, const uint8_t* fin);
    // Reads up to `attendu`; `garde` is where the text kept ends.
    Arret litPartie(const uint8_t*& p, const uint8_t* fin, char16_t attendu, bool& lu, const uint8_t*& garde);
    // What the part's numbers counted so far is taken back: it is read again the long way.
    void annule();
    // Tokens wait a few places in a ring while the slots they will read are fetched, so that
    // the reads of several tokens overlap instead of each waiting for memory in turn.
    struct Attente {
        const uint8_t* p;
        uint32_t n, h;
        int32_t numero;  // -1 until found
        char genre;
    };
    static constexpr size_t kAttente = 16;
    void enregistre(char genre, const uint8_t* p, size_t n)
    {
        const auto l = uint32_t(n);
        m_mots += genre == '0';
        const uint32_t h = Dictionnaire::hache(genre, p, l);
        // The frequent ones are found at once; only the others wait for their slots.
        int32_t numero = m_commun ? m_frequents->trouve(genre, p, l, h) : -1;
        if (numero < 0) {
            if (m_commun)
                m_commun->prepare(h);
            dictionnaire.prepare(h);
        }
        if (m_enAttente == kAttente)
            numerote(m_attente[m_premier++ % kAttente]);
        else
            ++m_enAttente;
        m_attente[(m_premier + m_enAttente - 1) % kAttente] = {p, l, h, numero, genre};
    }
    void numerote(const Attente& a)
    {
        int32_t numero = a.numero;
        if (numero >= 0 || (m_commun && (numero = m_commun->trouve(a.genre, a.p, a.n, a.h)) >= 0)) {
            ++comptesCommun[size_t(numero)];
        } else {
            bool nouveau = false;
            numero = int32_t(comptesCommun.size()) + dictionnaire.ajoute(a.genre, a.p, a.n, a.h, 1, nouveau);
        }
        *m_sortie++ = numero;
    }
    // The tokens still waiting, at the end of a part.
    void vide()
    {
        for (; m_enAttente > 0; --m_enAttente)
            numerote(m_attente[m_premier++ % kAttente]);
    }

    // By byte: the length of a character that goes on a word, 0 to look closer.
    static std::array<uint8_t, 256> pas(const pivotext15d& s)
    {
        std::array<uint8_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const bool ascii = b > 0 && b < 0x80 && !(s.m_classes[size_t(b)] & FinMot);
            // Two-byte characters whose lead byte ends no word whatever follows it.
            bool sur = b >= 0xC2 && b < 0xE0;
            for (int suite = 0; sur && suite < 64; ++suite)
                sur = !(s.m_classes[size_t(((b & 0x1F) << 6) | suite)] & FinMot);
            t[size_t(b)] = uint8_t(ascii ? 1 : sur ? 2 : 0);
        }
        return t;
    }

    const pivotext15d& m_s;
    const std::array<uint8_t, 256> m_pas;
    const quorix::MasqueMots m_masque;
    // The bytes that m_pas steps over, from m_debutBits on, for the text tokenise reads.
    quorix::Suite<uint64_t> m_bits;
    const uint8_t* m_debutBits = nullptr;
    const Dictionnaire* m_commun = nullptr;
    const Frequents* m_frequents = nullptr;
    QFile m_fichier;
    quorix::Suite<uint8_t> m_lu;     // bytes read from the text, kMarge more after them
    bool m_finAtteinte = false;      // the last read reached the end of the text
    std::vector<uint8_t> m_octets;   // a decoded part in UTF-8
    std::vector<char16_t> m_decode;  // a part decoded the long way
    quorix::Suite<char> m_ecrit;     // .num bytes on their way to the file
    // The character at p, 0 at a fault (then noted) while bytes read as they stand are checked.
    int lit(const uint8_t* p, const uint8_t* fin, char32_t& c)
    {
        if (!m_verifie)
            return decode(p, c);
        const int l = decodeVerifie(p, fin, c);
        m_faute = m_faute || l == 0;
        return l;
    }
    bool m_verifie = false;
    bool m_faute = false;
    Zone m_zone;
    int32_t* m_debutSortie = nullptr;
    int32_t* m_sortie = nullptr;
    Attente m_attente[kAttente] = {};
    size_t m_premier = 0, m_enAttente = 0;
    int64_t m_mots = 0;
    bool m_aVider = false;
};

pivotext15d::pivotext15d() = default;

pivotext15d::~pivotext15d()
{
    if (m_retrait.joinable())
        m_retrait.join();
}

void pivotext15d::PrepareSegmentation(const QString& cheminTexte, const QString& repSortie,
                                      const QString& separateurs, const QString& delimsFixes,
                                      const QString& delimsFormes, const QString& delimsSections,
                                      bool drapeau)
{
    m_cheminTexte = cheminTexte;
    const QFileInfo info(cheminTexte);
    m_nomBase = info.completeBaseName();
    m_cheminSansExtension =
        cheminTexte.left(cheminTexte.size() - (info.fileName().size() - m_nomBase.size()));
    m_repBase =
        m_nomBase.isEmpty() ? QString() : QDir(repSortie).absoluteFilePath(m_nomBase) + u'/';

    m_separateurs = separateurs;
    m_delimsFixes = delimsFixes;
    m_delimsPonct = delimsFormes + delimsSections;
    m_delimsSections = delimsSections;
    m_drapeau = drapeau;
    classeCaracteres();

    m_repertoireCree = !m_repBase.isEmpty() && QDir().mkpath(m_repBase);
}

void pivotext15d::classeCaracteres()
{
    m_classes.assign(0x10000, 0);
    m_classesHorsBmp.clear();
    const auto marque = [this](const QString& ensemble, uint8_t c) {
        for (const char32_t u : ensemble.toUcs4()) {
            if (u <= 0xFFFF) {
                m_classes[u] |= c;
                continue;
            }
            auto it = std::find_if(m_classesHorsBmp.begin(), m_classesHorsBmp.end(),
                                   [u](const auto& e) { return e.first == u; });
            if (it == m_classesHorsBmp.end())
                m_classesHorsBmp.emplace_back(u, c);
            else
                it->second |= c;
        }
    };
    marque(m_separateurs, Separateur | FinMot);
    marque(m_delimsFixes, Fixe | FinMot);
    marque(m_delimsPonct, Ponctuation | FinMot);
    // A token text never holds a line end: it would break its line in the .dic file.
    m_classes[u'\n'] |= FinMot;
    m_classes[u'\r'] |= FinMot;
}

uint8_t pivotext15d::classe(char32_t c) const
{
    if (c <= 0xFFFF)
        return m_classes[c];
    for (const auto& [u, k] : m_classesHorsBmp) {
        if (u == c)
            return k;
    }
    return 0;
}

bool pivotext15d::valide() const
{
    return m_repertoireCree && !m_nomBase.isEmpty() && m_classes.size() == 0x10000;
}

QString pivotext15d::cheminProvisoire(const char* extension) const
{
    return m_travail ? m_travail->nouveau(extension) : QString();
}

bool pivotext15d::remplaceBase()
{
    return m_travail->remplace(
        [](const QString& de, const QString& vers) { return Renomme ? Renomme(de, vers) : QDir().rename(de, vers); });
}

QString pivotext15d::AvertissementTexte() const
{
    if (m_controle.premiereLigne() == 0 || !m_messages)
        return {};
    return m_messages->RetourneMessage(390, 0)
        .arg(m_controle.nbInvalides())
        .arg(m_controle.nbNuls())
        .arg(m_controle.premiereLigne());
}

void pivotext15d::avance(int32_t n) const
{
    if (AvanceJauge)
        AvanceJauge(n);
}

void pivotext15d::statut(int32_t numeroMessage) const
{
    if (TexteStatut)
        TexteStatut(m_messages ? m_messages->RetourneMessage(numeroMessage, 0) : QString());
}

// ---------------------------------------------------------------- segmentation

QString pivotext15d::Segmente()
{
    if (m_retrait.joinable())
        m_retrait.join();
    // A folder the user made read-only keeps its base.
    if (!valide() || !QFileInfo(m_repBase).isWritable())
        return {};
    QFile fichier(m_cheminTexte);
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    m_pasProgression = int32_t(std::max<qint64>(700, fichier.size() / 700));
    // Inside the base folder, so that the swap is a rename within one file system whatever a
    // linked base folder points to.
    m_travail = std::make_unique<quorix::TravailBase>();
    if (!m_travail->ouvre(m_repBase, m_nomBase)) {
        m_travail.reset();
        return {};
    }
    m_nbItems = m_nbMots = m_nbArticles = 0;
    m_nbFormes = m_nbPonct = m_nbCles = m_nbContenus = m_nbHapax = m_freqMax = 0;
    m_finLigneVue = m_cleMalFormee = false;
    m_clesCorrectes = true;
    m_debut.start();
    m_nbFils = NbFils > 0 ? NbFils : coeursPermis();
    bool ok = false;
    try {
        m_equipe = std::make_unique<Equipe>(m_nbFils);
        ok = decoupeTexte(fichier);
        avance(0);
        avance(2);
        statut(268);
        ok = ok && ordonne();
        // The .num first: the disk takes its bytes while the .dic is made.
        statut(353);
        ok = ok && EcritNum();
        ok = ok && EcritDic();
        avance(100);
        m_tempsSecondes = int32_t(m_debut.elapsed() / 1000);
        ok = ok && EcritPar();
    } catch (const std::exception&) {
        // No memory on this thread or a worker, or a thread that would not start: the work
        // folder goes with what it holds, and the old base stays.
        ok = false;
    }

    // The new base takes the place of the old one as a whole, or not at all.
    ok = ok && remplaceBase();
    if (TexteStatut)
        TexteStatut(QString());
    m_equipe.reset();
    if (ok) {
        // The old files go on a thread of their own while the caller opens the new base: on a
        // disk that discards what is freed, removing a file takes about as long as writing it.
        // Where no thread can start, the task that the failed start drops removes them here.
        try {
            m_retrait = std::thread([travail = std::move(m_travail)]() mutable { travail.reset(); });
        } catch (const std::system_error&) {
        }
    }
    m_travail.reset();
    m_morceaux.clear();
    m_morceaux.shrink_to_fit();
    m_decoupeurs.clear();
    m_dictionnaire.reset();
    m_dic.libere();
    m_ordre = {};
    return ok ? m_repBase : QString();
}

bool pivotext15d::decoupeTexte(QFile& fichier)
{
    // The byte-order mark; it may straddle a tiny first read.
    QByteArray debut;
    while (debut.size() < 4) {
        const QByteArray suite = fichier.read(4 - debut.size());
        if (suite.isEmpty())
            break;
        debut += suite;
    }
    const bool utf16 = debut.startsWith("\xFF\xFE") || debut.startsWith("\xFE\xFF");
    const qint64 saut = debut.startsWith("\xEF\xBB\xBF") ? 3 : 0;

    m_decoupeurs.clear();
    for (int f = 0; f < m_nbFils; ++f)
        m_decoupeurs.push_back(std::make_unique<Decoupeur>(*this));
    m_morceaux.clear();
    m_controle = {};

    // The gauge moves on this thread as the words are counted.
    std::atomic<int64_t> motsLus{0};
    int64_t tics = 0;
    const std::function<void()> pendant = [&] {
        for (const int64_t cible = motsLus.load() / m_pasProgression; tics < cible; ++tics)
            avance(2);
    };
    bool lu = true;
    std::atomic<bool> echec{false};
    {
        Equipe& equipe = *m_equipe;
        // Should this thread throw, the tasks given end before what they read goes away.
        struct Fin {
            Equipe& equipe;
            ~Fin() { equipe.acheve(); }
        } fin{equipe};
        if (utf16) {
            // Decoded here, in order, as the reader checks its units; a few parts ahead of the
            // tokenizers, no more.
            fichier.close();
            quorix::LecteurTexte lecteur;
            lu = lecteur.ouvre(m_cheminTexte);
            QString reste, bloc;
            for (bool fin = !lu; !fin;) {
                fin = !lecteur.litBloc(bloc);
                if (fin)
                    bloc.clear();
                const qsizetype coupe = fin ? bloc.size() : bloc.lastIndexOf(u'\n') + 1;
                if (coupe == 0 && !fin) {
                    reste += bloc;
                    continue;
                }
                auto m = std::make_unique<Morceau>();
                m->unites = reste + bloc.left(coupe);
                reste = bloc.mid(coupe);
                m->dernier = fin;
                Morceau* p = m.get();
                m_morceaux.push_back(std::move(m));
                const auto traite = [this, p, &motsLus, &echec](int fil) {
                    p->fil = fil;
                    if (!m_decoupeurs[size_t(fil)]->traiteUnites(*p))
                        echec = true;
                    motsLus += p->mots;
                };
                if (m_morceaux.size() == 1) {
                    traite(0);
                    if (m_nbFils > 1)
                        partageDictionnaire();
                    continue;
                }
                equipe.attendsAuPlus(size_t(2 * m_nbFils), pendant);
                equipe.confie(traite);
            }
            equipe.attendsAuPlus(0, pendant);
            m_controle = lecteur.controle();
        } else {
            // Each thread reads the parts it takes: part k starts after the first line end of
            // its share of the bytes, and ends after the first one of the next share.
            const int64_t taille = std::max<qint64>(TailleMorceau, 1);
            const int64_t nb = std::max<int64_t>(1, (fichier.size() - saut + taille - 1) / taille);
            fichier.close();
            for (int64_t k = 0; k < nb; ++k)
                m_morceaux.push_back(std::make_unique<Morceau>());
            const auto traite = [&](size_t k, int fil) {
                Morceau& m = *m_morceaux[k];
                m.fil = fil;
                if (!m_decoupeurs[size_t(fil)]->litMorceau(m, int64_t(k), taille, saut))
                    echec = true;
                motsLus += m.mots;
            };
            // A first part on each thread, each with a dictionary of its own: merged, they
            // give the dictionary that the others read first. A single tokenizer keeps its
            // own to the end, with nothing to merge: a text of many forms would look most of
            // its tokens up twice.
            const auto premiers = m_nbFils > 1 ? std::min<size_t>(size_t(nb), size_t(m_nbFils)) : size_t(nb);
            equipe.pourChaque(premiers, traite, pendant);
            if (m_nbFils > 1)
                partageDictionnaire();
            equipe.pourChaque(size_t(nb) - premiers, [&](size_t k, int fil) { traite(k + premiers, fil); }, pendant);
            for (const auto& m : m_morceaux)
                m_controle.ajoute(m->controle);
            if (m_controle.positionPremiere() >= 0)
                m_controle.fixePremiereLigne(
                    quorix::LigneDeLaPosition(m_cheminTexte, saut + m_controle.positionPremiere()));
        }
    }
    pendant();
    if (!lu || echec)
        return false;
    rassemble();
    return true;
}

// The tokens of the parts read so far, the text's most frequent ones, become the whole text's
// dictionary, which every tokenizer then reads before its own; those parts' numbers are made its.
void pivotext15d::partageDictionnaire()
{
    m_dictionnaire = std::make_unique<Dictionnaire>(std::move(m_decoupeurs[0]->dictionnaire));
    Dictionnaire& tout = *m_dictionnaire;
    // The parts share most of their tokens: room for twice the largest, grown if need be.
    size_t total = 0, plusGrand = tout.taille();
    for (const auto& d : m_decoupeurs) {
        total += d->dictionnaire.taille();
        plusGrand = std::max(plusGrand, d->dictionnaire.taille());
    }
    tout.reserve(std::min(total + tout.taille(), 2 * plusGrand));
    std::vector<std::vector<int32_t>> vers(m_decoupeurs.size());
    for (size_t t = 1; t < m_decoupeurs.size(); ++t) {
        tout.joint(m_decoupeurs[t]->dictionnaire, vers[t], [](size_t) {});
    }
    m_equipe->pourChaque(
        m_morceaux.size(),
        [&](size_t i, int) {
            Morceau& m = *m_morceaux[i];
            if (m.fil <= 0)
                return;
            const std::vector<int32_t>& siens = vers[size_t(m.fil)];
            for (size_t k = 0; k < m.nbNumeros; ++k)
                m.numeros[k] = siens[size_t(m.numeros[k])];
        },
        [] {});
    m_frequents = std::make_unique<Frequents>(tout, 2048);
    for (auto& d : m_decoupeurs)
        d->partage(m_dictionnaire.get(), m_frequents.get());
}

void pivotext15d::rassemble()
{
    int64_t items = 0, mots = 0;
    for (const auto& m : m_morceaux) {
        items += int64_t(m->nbNumeros);
        mots += m->mots;
    }
    m_nbItems = int32_t(items);
    m_nbMots = int32_t(mots);

    // The tokens of the tokenizers' own dictionaries join the shared one.
    const auto compte = [this](char genre) {
        switch (genre) {
        case '0': ++m_nbFormes; break;
        case '1': ++m_nbPonct; break;
        case '2': m_finLigneVue = true; break;
        case '3': ++m_nbCles; break;
        case '4': ++m_nbContenus; break;
        default: break;
        }
    };
    if (!m_dictionnaire && m_decoupeurs.size() == 1) {
        // A single tokenizer read the whole text: its dictionary is the text's as it stands.
        m_dictionnaire = std::make_unique<Dictionnaire>(std::move(m_decoupeurs[0]->dictionnaire));
        m_decoupeurs[0]->dictionnaire.libere();
    } else if (!m_dictionnaire) {
        partageDictionnaire();
    }
    Dictionnaire& tout = *m_dictionnaire;
    const size_t communs = tout.taille();
    m_nbCommuns = communs;
    size_t total = 0, plusGrand = 0;
    for (auto& d : m_decoupeurs) {
        d->videPartage();
        total += d->dictionnaire.taille();
        plusGrand = std::max(plusGrand, d->dictionnaire.taille());
    }
    tout.reserve(communs + std::min(total, 2 * plusGrand));
    // The shared tokens' kinds, and each thread's counts of them, a range of tokens per thread.
    const auto tranches = size_t(m_nbFils);
    std::vector<std::array<int32_t, 5>> genres(tranches);
    m_equipe->pourChaque(
        tranches,
        [&](size_t t, int) {
            const size_t debut = communs * t / tranches, fin = communs * (t + 1) / tranches;
            std::array<int32_t, 5>& siens = genres[t];
            siens.fill(0);
            for (size_t p = debut; p < fin; ++p) {
                const char g = tout.genre(p);
                if (g >= '0' && g <= '4')
                    ++siens[size_t(g - '0')];
            }
            for (const auto& d : m_decoupeurs)
                tout.compte(d->comptesCommun, debut, fin);
        },
        [] {});
    for (const std::array<int32_t, 5>& g : genres) {
        m_nbFormes += g[0];
        m_nbPonct += g[1];
        m_finLigneVue = m_finLigneVue || g[2] > 0;
        m_nbCles += g[3];
        m_nbContenus += g[4];
    }
    for (auto& d : m_decoupeurs) {
        m_cleMalFormee = m_cleMalFormee || d->cleMalFormee;
        const Dictionnaire& sien = d->dictionnaire;
        tout.joint(sien, d->versGlobal, [&](size_t p) { compte(sien.genre(p)); });
        d->dictionnaire.libere();
        d->comptesCommun = {};
    }
    m_frequents.reset();
}

// ------------------------------------------------------------------ tokenizer

bool pivotext15d::Decoupeur::lit(int64_t position, size_t n)
{
    // Room for the bytes asked, and kMarge more that tokens may read past their end.
    const size_t deja = m_lu.size() >= kMarge ? m_lu.size() - kMarge : 0;
    m_lu.resize(deja + n + kMarge);
    size_t lus = 0;
    if (!m_fichier.seek(position + qint64(deja)))
        return false;
    while (lus < n) {
        const qint64 r = m_fichier.read(reinterpret_cast<char*>(m_lu.data() + deja + lus), qint64(n - lus));
        if (r < 0)
            return false;
        if (r == 0)
            break;
        lus += size_t(r);
    }
    m_lu.resize(deja + lus + kMarge);
    std::fill(m_lu.end() - kMarge, m_lu.end(), uint8_t(0));
    m_finAtteinte = lus < n;
    return true;
}

bool pivotext15d::Decoupeur::litMorceau(Morceau& m, int64_t k, int64_t taille, int64_t saut)
{
    if (!m_fichier.isOpen()) {
        m_fichier.setFileName(m_s.m_cheminTexte);
        if (!m_fichier.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return false;
    }
    // The bytes from the share's start on, and a little more to find where the part ends.
    const int64_t a = saut + k * taille;
    constexpr size_t kSuite = 1 << 12;
    m_lu.clear();
    if (!lit(a, size_t(taille) + kSuite))
        return false;
    const auto lus = [this] { return m_lu.size() - kMarge; };
    const auto finLigne = [this](size_t de, size_t jusqua) {
        const uint8_t* it = std::find_if(m_lu.begin() + de, m_lu.begin() + jusqua,
                                         [](uint8_t c) { return c == '\n' || c == '\r'; });
        return size_t(it - m_lu.begin());
    };
    size_t debut = 0;
    if (k > 0) {
        const size_t part = std::min(size_t(taille), lus());
        debut = finLigne(0, part) + 1;
        // No line ends in its share: the part before takes it all.
        if (debut > part)
            return true;
    }
    size_t fin = 0;
    for (size_t de = size_t(taille);;) {
        if (de < lus()) {
            fin = finLigne(de, lus());
            if (fin < lus()) {
                ++fin;
                break;
            }
            de = lus();
        }
        if (m_finAtteinte) {
            fin = lus();
            m.dernier = true;
            break;
        }
        if (!lit(a, kSuite << 4))
            return false;
    }
    if (fin < debut)
        fin = debut;
    m.debut = a + int64_t(debut) - saut;
    return traiteOctets(m, m_lu.data() + debut, m_lu.data() + fin);
}

bool pivotext15d::Decoupeur::traiteOctets(Morceau& m, const uint8_t* debut, const uint8_t* fin)
{
    // Never more tokens than bytes.
    if (!commence(m, size_t(fin - debut) + 1))
        return false;
    const bool cles = cleMalFormee;
    m_verifie = true;
    m_faute = false;
    tokenise(debut, fin);
    m_verifie = false;
    if (m_faute) {
        // The long way, for a part that holds what a decoder replaces or a NUL: counted and
        // replaced as a reader of the whole text would. A part starts after a line end, where
        // such a decoder holds nothing back.
        annule();
        cleMalFormee = cles;
        m_faute = false;
        const QByteArrayView bloc(reinterpret_cast<const char*>(debut), fin - debut);
        m.controle.commenceA(m.debut);
        m.controle.octets(std::string_view(bloc.data(), size_t(bloc.size())));
        QStringDecoder decodeur(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        m_decode.resize(size_t(decodeur.requiredSpace(bloc.size())) + 8);
        auto* const d = reinterpret_cast<QChar*>(m_decode.data());
        QChar* e = decodeur.appendToBuffer(d, bloc);
        if (m.dernier) {
            m.controle.fin();
            e = decodeur.appendToBuffer(e, QByteArrayView());
        }
        versOctets(m_decode.data(), m_decode.data() + (e - d), m_octets);
        tokenise(m_octets.data(), m_octets.data() + m_octets.size() - kMarge);
    }
    termine(m);
    return true;
}

bool pivotext15d::Decoupeur::traiteUnites(Morceau& m)
{
    const auto* p = reinterpret_cast<const char16_t*>(m.unites.constData());
    versOctets(p, p + m.unites.size(), m_octets);
    m.unites = QString();
    if (!commence(m, m_octets.size() - kMarge + 1))
        return false;
    tokenise(m_octets.data(), m_octets.data() + m_octets.size() - kMarge);
    termine(m);
    return true;
}

bool pivotext15d::Decoupeur::commence(Morceau& m, size_t auPlus)
{
    videPartage();
    m_sortie = m_debutSortie = m_zone.room(auPlus);
    m.numeros = m_sortie;
    m_mots = 0;
    return m_sortie != nullptr;
}

void pivotext15d::Decoupeur::annule()
{
    vide();
    const auto communs = int32_t(comptesCommun.size());
    for (const int32_t* n = m_debutSortie; n != m_sortie; ++n) {
        if (*n < communs)
            --comptesCommun[size_t(*n)];
        else
            dictionnaire.compte(size_t(*n - communs), -1);
    }
    m_sortie = m_debutSortie;
    m_mots = 0;
}

void pivotext15d::Decoupeur::termine(Morceau& m)
{
    vide();
    m.nbNumeros = size_t(m_sortie - m.numeros);
    m_zone.prend(m.nbNumeros);
    m.mots = m_mots;
    m_sortie = nullptr;
}

void pivotext15d::Decoupeur::tokenise(const uint8_t* p, const uint8_t* const fin)
{
    static const uint8_t blanc[kMarge + 1] = " ";
    const uint8_t* const classes = m_s.m_classes.data();
    // A line end just past the part stops the words' loop (the byte is in a buffer of ours).
    auto* const apres = const_cast<uint8_t*>(fin);
    const uint8_t garde = *apres;
    *apres = '\n';
    const auto n = size_t(fin - p) + 1;
    m_bits.resize((n + 63) / 64);
    m_masque.calcule(p, n, m_bits.data());
    m_debutBits = p;
    while (p < fin && !m_faute) {
        char32_t c = 0;
        const int l = lit(p, fin, c);
        if (l == 0)
            break;
        if (c == u'<') {
            p = litCle(p + 1, fin);
            continue;
        }
        const uint8_t k = c < 0x80 ? classes[c] : m_s.classe(c);
        if (k & Separateur) {
            p += l;
            continue;
        }
        if (k & (Fixe | Ponctuation)) {
            if (c == u'\n')
                enregistre('2', blanc, 1);
            else if (c != u'\r')
                enregistre('1', p, size_t(l));
            p += l;
            continue;
        }
        if (c >= 0x21) {
            p = litMot(p, fin);
            continue;
        }
        p += l;
    }
    *apres = garde;
}

const uint8_t* pivotext15d::Decoupeur::litMot(const uint8_t* p, const uint8_t* const fin)
{
    // A word's text holds at most this many units: a longer one goes on in the next token,
    // never splitting a surrogate pair.
    constexpr int32_t kMax = kTailleTampon - 1;
    const uint8_t* const debut = p;
    for (;;) {
        // Characters that surely go on the word, up to the line end placed at the part's end
        // at most; a two-byte one must have its second byte.
        p = m_debutBits + quorix::MasqueMots::premierArret(m_bits.data(), size_t(p - m_debutBits));
        if (m_pas[*p] == 2)
            m_faute = m_verifie;
        // Fewer bytes than the limit hold fewer units.
        if (p - debut >= kMax || m_faute)
            return litMotLong(debut, fin);
        if (p == fin)
            break;
        char32_t c = 0;
        const int l = lit(p, fin, c);
        if (l == 0)
            return p;  // the part is read again
        if ((c < 0x80 ? m_s.m_classes[c] : m_s.classe(c)) & FinMot)
            break;
        p += l;
    }
    enregistre('0', debut, size_t(p - debut));
    return p;
}

const uint8_t* pivotext15d::Decoupeur::litMotLong(const uint8_t* p, const uint8_t* const fin)
{
    constexpr int32_t kMax = kTailleTampon - 1;
    m_faute = false;
    const uint8_t* debut = p;
    int32_t unites = 0;
    for (;;) {
        char32_t c = 0;
        if (p == fin)
            break;
        const int l = lit(p, fin, c);
        if (l == 0)
            return p;  // the part is read again
        if ((c < 0x80 ? m_s.m_classes[c] : m_s.classe(c)) & FinMot)
            break;
        const int32_t u = c > 0xFFFF ? 2 : 1;
        if (unites + u > kMax) {
            enregistre('0', debut, size_t(p - debut));
            debut = p;
            unites = 0;
        }
        unites += u;
        p += l;
    }
    enregistre('0', debut, size_t(p - debut));
    return p;
}

pivotext15d::Decoupeur::Arret pivotext15d::Decoupeur::litPartie(const uint8_t*& p, const uint8_t* const fin,
                                                                char16_t attendu, bool& lu,
                                                                const uint8_t*& garde)
{
    // The character that stops the reading is not kept.
    lu = false;
    int32_t n = 0;
    for (;;) {
        garde = p;
        if (p >= fin)
            return Arret::FinTexte;
        char32_t c = 0;
        const int l = lit(p, fin, c);
        if (l == 0)
            return Arret::Faute;
        p += l;
        lu = true;
        if (c == attendu)
            return Arret::Attendu;
        if (c == u'\t' || c == u'\n' || c == u'\r')
            return Arret::FinLigne;
        n += c > 0xFFFF ? 2 : 1;
        if (n >= kLongueurMaxCle)
            return Arret::Limite;
    }
}

const uint8_t* pivotext15d::Decoupeur::litCle(const uint8_t* p, const uint8_t* const fin)
{
    bool lu = false;
    const uint8_t* debut = p;
    const uint8_t* garde = p;
    const Arret arretType = litPartie(p, fin, u'=', lu, garde);
    if (arretType == Arret::Faute)
        return p;
    enregistre('3', debut, size_t(garde - debut));
    if (arretType != Arret::Attendu)
        cleMalFormee = true;
    if (arretType == Arret::FinLigne || arretType == Arret::FinTexte)
        return p;

    debut = p;
    const Arret arretContenu = litPartie(p, fin, u'>', lu, garde);
    if (arretContenu == Arret::Faute)
        return p;
    if (lu)
        enregistre('4', debut, size_t(garde - debut));
    if (arretContenu != Arret::Attendu)
        cleMalFormee = true;
    return p;
}

// -------------------------------------------------------------------- writers

bool pivotext15d::ordonne()
{
    if (!m_travail || !m_equipe || !m_dictionnaire)
        return false;
    avance(20);
    const Dictionnaire& tout = *m_dictionnaire;
    const size_t n = tout.taille();
    m_dic.resize(n);
    for (size_t p = 0; p < n; ++p)
        m_dic[p] = {int32_t(p), tout.occurrences(p), 0, 0, int32_t(p)};
    avance(20);

    // Each text is made when its key is, kind character first; grouping on that character keeps
    // the kinds apart whatever the collation does with a leading digit.
    m_ordre = quorix::Collateur::instance().ordre(
        n, [&tout](size_t p, QString& t) { tout.texte(p, t); }, m_nbFils,
        [this](size_t nb, const std::function<void(size_t)>& f) {
            m_equipe->pourChaque(nb, [&f](size_t i, int) { f(i); }, [] {});
        });
    const auto genreAvant = [&tout](int32_t a, int32_t b) { return tout.genre(size_t(a)) < tout.genre(size_t(b)); };
    if (!std::is_sorted(m_ordre.begin(), m_ordre.end(), genreAvant))
        std::stable_sort(m_ordre.begin(), m_ordre.end(), genreAvant);
    for (size_t r = 0; r < n; ++r)
        m_dic[size_t(m_ordre[r])].rang = int32_t(r);
    avance(20);

    // The forms by decreasing frequency, then by rank, which is their place here: both in one
    // word each, sorted without going back to the records.
    const auto nbFormes = size_t(m_nbFormes);
    quorix::Suite<uint64_t> cles;
    quorix::Suite<int32_t> formes;
    cles.resize(nbFormes);
    formes.resize(nbFormes);
    for (size_t r = 0; r < nbFormes; ++r) {
        formes[r] = m_ordre[r];
        cles[r] = uint64_t(uint32_t(INT32_MAX - m_dic[size_t(m_ordre[r])].frequence)) << 32 | r;
    }
    // The keys are distinct and their low words rise: two stable passes on 16 bits of the
    // frequency each give std::sort's order in linear time.
    {
        quorix::Suite<uint64_t> autres;
        autres.resize(nbFormes);
        std::vector<uint32_t> places(size_t(1) << 16);
        for (const int decalage : {32, 48}) {
            std::fill(places.begin(), places.end(), 0u);
            for (const uint64_t c : cles)
                ++places[(c >> decalage) & 0xFFFF];
            uint32_t somme = 0;
            for (uint32_t& p : places)
                somme += std::exchange(p, somme);
            for (const uint64_t c : cles)
                autres[places[(c >> decalage) & 0xFFFF]++] = c;
            std::swap(cles, autres);
        }
    }
    for (size_t e = 0; e < nbFormes; ++e)
        m_ordre[e] = formes[size_t(cles[e] & 0xFFFFFFFFu)];
    m_nbHapax = 0;
    for (size_t e = 0; e < n; ++e) {
        tdic3& d = m_dic[size_t(m_ordre[e])];
        d.numero = int32_t(e);
        if (int32_t(e) < m_nbFormes && d.frequence == 1)
            ++m_nbHapax;
    }
    m_freqMax = m_nbFormes > 0 ? m_dic[size_t(m_ordre[0])].frequence : 0;
    avance(20);
    return true;
}

bool pivotext15d::EcritDic()
{
    if (!m_travail || !m_equipe || !m_dictionnaire || m_ordre.size() != m_dic.size())
        return false;
    const Dictionnaire& tout = *m_dictionnaire;
    const size_t n = tout.taille();
    const std::vector<int32_t>& ordre = m_ordre;
    EcrivainTexte dic;
    if (!dic.ouvre(cheminProvisoire("dic")))
        return false;
    // The lines made on the threads, a share each, and written in order.
    const size_t parts = std::clamp<size_t>(n / 8192, 1, size_t(m_nbFils));
    // In memory that costs the system less to hand out than the heap's small pages.
    std::vector<quorix::Suite<char>> lignes(parts);
    std::vector<uint8_t> correctes(parts, 1);
    const auto fais = [&](size_t t, int) {
        quorix::Suite<char>& sortie = lignes[t];
        // A line takes 24 bytes or so: room for them all at once.
        sortie.reserve((n * (t + 1) / parts - n * t / parts) * 24);
        size_t taille = 0;
        for (size_t r = n * t / parts; r < n * (t + 1) / parts; ++r) {
            const tdic3& d = m_dic[size_t(ordre[r])];
            const auto e = size_t(d.indexTexte);
            const uint8_t* const octets = tout.octets(e);
            const uint32_t longueur = tout.longueur(e);
            const char* ecrit = reinterpret_cast<const char*>(octets);
            size_t l = longueur;
            if (tout.genre(e) == '2') {
                ecrit = "\u00B6";
                l = 2;
            }
            // Room for two numbers, two tabs, the text and CR LF.
            sortie.resize(taille + 2 * 11 + 4 + l);
            char* const debut = sortie.data() + taille;
            char* o = ecritNombre(debut, d.frequence);
            *o++ = '\t';
            o = ecritNombre(o, d.rang);
            *o++ = '\t';
            std::memcpy(o, ecrit, l);
            o += l;
            *o++ = '\r';
            *o++ = '\n';
            taille += size_t(o - debut);
            // Past 60 units with the kind character.
            if (std::memchr(octets, '>', longueur) || unitesDe(octets, octets + longueur) + 1 > kLongueurMaxCle)
                correctes[t] = 0;
        }
        sortie.resize(taille);
    };

    if (parts > 1)
        m_equipe->pourChaque(parts, fais, [] {});
    else
        fais(0, 0);
    bool correct = !m_cleMalFormee;
    for (size_t t = 0; t < parts; ++t) {
        dic.ecritOctets(std::string_view(lignes[t].data(), lignes[t].size()));
        correct = correct && correctes[t];
    }
    m_clesCorrectes = correct;
    m_dictionnaire.reset();
    return dic.ferme();
}

bool pivotext15d::EcritNum()
{
    if (!m_travail || !m_equipe || m_decoupeurs.empty() || m_ordre.size() != m_dic.size())
        return false;
    avance(20);
    const QString chemin = cheminProvisoire("num");
    QFile num(chemin);
    if (!num.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;

    quorix::Suite<LigneNum> lignes;
    lignes.resize(m_dic.size());
    const size_t tranches = std::clamp<size_t>(m_dic.size() / 8192, 1, size_t(m_nbFils));
    m_equipe->pourChaque(
        tranches,
        [&](size_t t, int) {
            for (size_t p = m_dic.size() * t / tranches; p < m_dic.size() * (t + 1) / tranches; ++p) {
                char* const debut = lignes[p].data();
                char* o = ecritNombre(debut, m_dic[p].numero);
                *o++ = '\r';
                *o++ = '\n';
                lignes[p][15] = char(o - debut);
            }
        },
        [] {});
    // Each thread writes its parts' lines at their place, through a handle of its own.
    std::vector<std::unique_ptr<QFile>> fichiers;
    bool ok = num.write("\xEF\xBB\xBF", 3) == 3;
    for (int f = 0; f < m_nbFils && ok; ++f) {
        fichiers.push_back(std::make_unique<QFile>(chemin));
        ok = fichiers.back()->open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    }
    if (ok) {
        Equipe& equipe = *m_equipe;
        const auto attente = [] {};
        // A part's numbers are the shared dictionary's or, past it, its tokenizer's own.
        const auto communs = int32_t(m_nbCommuns);
        equipe.pourChaque(
            m_morceaux.size(),
            [&](size_t i, int) {
                Morceau& m = *m_morceaux[i];
                const std::vector<int32_t>& siens = m_decoupeurs[size_t(m.fil)]->versGlobal;
                int64_t t = 0;
                for (size_t k = 0; k < m.nbNumeros; ++k) {
                    int32_t& x = m.numeros[k];
                    if (x >= communs)
                        x = siens[size_t(x - communs)];
                    t += lignes[size_t(x)][15];
                }
                m.tailleNum = t;
            },
            attente);
        int64_t position = 3;
        for (const auto& m : m_morceaux) {
            m->positionNum = position;
            position += m->tailleNum;
        }
        std::atomic<bool> ecrit{true};
        equipe.pourChaque(
            m_morceaux.size(),
            [&](size_t i, int fil) {
                Morceau& m = *m_morceaux[i];
                if (m.fil >= 0 && !m_decoupeurs[size_t(fil)]->ecritNum(m, lignes.data(), *fichiers[size_t(fil)]))
                    ecrit = false;
            },
            attente);
        ok = ecrit;
    }
    for (auto& f : fichiers) {
        f->close();
        ok = ok && f->error() == QFileDevice::NoError;
    }
    num.close();
    ok = ok && num.error() == QFileDevice::NoError;
    avance(20);
    return ok;
}

bool pivotext15d::Decoupeur::ecritNum(const Morceau& m, const LigneNum* lignes, QFile& num)
{
    constexpr size_t kTaille = 1 << 18;
    m_ecrit.resize(kTaille + sizeof(LigneNum));
    char* const tampon = m_ecrit.data();
    int64_t position = m.positionNum;
    char* o = tampon;
    const auto vide = [&] {
        const auto n = qint64(o - tampon);
        const bool fait = n == 0 || (num.seek(position) && num.write(tampon, n) == n);
        // The disk starts on these bytes while the others are made: the base's sync waits less.
        if (fait && n > 0)
            ::sync_file_range(num.handle(), position, n, SYNC_FILE_RANGE_WRITE);
        position += n;
        o = tampon;
        return fait;
    };
    for (size_t k = 0; k < m.nbNumeros; ++k) {
        const LigneNum& l = lignes[size_t(m.numeros[k])];
        std::memcpy(o, l.data(), sizeof(LigneNum));
        o += size_t(l[15]);
        if (size_t(o - tampon) >= kTaille && !vide())
            return false;
    }
    return vide();
}

bool pivotext15d::EcritPar()
{
    if (!m_travail)
        return false;
    if (m_finLigneVue)
        ++m_nbPonct;
    m_nbArticles = m_nbFormes + m_nbPonct + m_nbCles + m_nbContenus;

    QString compteurs;
    for (const int32_t v : {m_nbItems, m_nbArticles, m_nbMots, m_nbFormes, m_freqMax, m_nbHapax,
                            m_nbPonct, m_nbCles, m_nbContenus})
        compteurs += QString::number(v) + u' ';
    compteurs += m_clesCorrectes ? QStringLiteral("1 ") : QStringLiteral("0 ");

    QStringList lignes{QStringLiteral("Q5.10 ") + m_cheminSansExtension, compteurs, m_delimsPonct,
                       m_delimsSections,
                       QStringLiteral("Tokenization:\t") + m_cheminSansExtension +
                           QStringLiteral(".txt")};
    const auto rapport = [&lignes](const char* libelle, const QString& valeur) {
        lignes.push_back(QString::fromLatin1(libelle).leftJustified(40, u' ') + u'\t' + valeur);
    };
    rapport("\tTypeDelimiters:", m_delimsPonct);
    rapport("\tSectionDelimiters:", m_delimsSections);
    rapport("\tItems:", QString::number(m_nbItems));
    rapport("\tArticles:", QString::number(m_nbArticles));
    rapport("\tTokens:", QString::number(m_nbMots));
    rapport("\tTypes:", QString::number(m_nbFormes));
    rapport("\tMaxFreq:", QString::number(m_freqMax));
    rapport("\tHapax:", QString::number(m_nbHapax));
    rapport("\tPunctuations:", QString::number(m_nbPonct));
    rapport("\tKeyTypes:", QString::number(m_nbCles));
    rapport("\tKeyContents:", QString::number(m_nbContenus));
    rapport("\tTime:", QString::number(m_tempsSecondes));
    return quorix::EcritLignes(cheminProvisoire("par"), lignes);
}
