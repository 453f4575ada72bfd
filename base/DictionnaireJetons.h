#pragma once
// The segmenter's tables of distinct tokens: every token a thread's tokenizer met, and the most
// frequent ones of the text in a table that stays in a core's cache. A token is its kind
// character ('0' form, '1' punctuation, '2' line end, '3' key type, '4' key content) and its
// UTF-8 bytes.

#include "Memoire.h"
#include "OctetsUtf8.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace quorix {

// A token's text is at most this many UTF-16 units: a longer word goes on in the next token.
constexpr int32_t kUnitesMaxJeton = 300;
// A key's type or content is read up to this many units; a longer one makes the keys incorrect.
constexpr int32_t kUnitesMaxCle = 60;

// The distinct tokens, numbered in order of first appearance: an open-addressing table whose
// slot holds a short text itself and its count, so that finding a token reads one cache line.
class DictionnaireJetons {
public:
    DictionnaireJetons() { vide(); }

    // The kind character and the bytes; p has kMarge readable bytes after its n.
    static uint32_t hache(char genre, const uint8_t* p, uint32_t n)
    {
        if (n <= kCourt)
            return hacheCourt(genre, n, utf8::mot(p, std::min(n, 8u)), n > 8 ? utf8::mot(p + 8, n - 8) : 0);
        uint64_t h = (uint64_t(n) << 8 | uint8_t(genre)) * 0x9E3779B97F4A7C15ull;
        for (; n > 8; p += 8, n -= 8)
            h = (h ^ utf8::mot(p, 8)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ utf8::mot(p, n)) * 0x94D049BB133111EBull;
        return uint32_t(h >> 32) ^ uint32_t(h);
    }
    // The same for a text of at most kCourt bytes, given as the words of its first eight bytes and
    // of the rest (utf8::mot), which a caller has read already.
    static uint32_t hacheCourt(char genre, uint32_t n, uint64_t a, uint64_t b)
    {
        uint64_t h = (uint64_t(n) << 8 | uint8_t(genre)) * 0x9E3779B97F4A7C15ull;
        if (n > 8)
            h = (h ^ a) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (n > 8 ? b : a)) * 0x94D049BB133111EBull;
        return uint32_t(h >> 32) ^ uint32_t(h);
    }
    static constexpr uint32_t kCourt = 16;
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
    void joint(const DictionnaireJetons& sien, std::vector<int32_t>& vers, Nouveau&& nouveau)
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
            c->court[0] = utf8::mot(p, std::min(n, 8u));
            c->court[1] = n > 8 ? utf8::mot(p + 8, n - 8) : 0;
        } else {
            c->court[0] = m_arene.size();
            m_arene.ajoute(p, n);
        }
        m_caseDe.push_back(uint32_t(c - m_cases.data()));
        // Each growth makes the system stop every thread of the process (the old table's pages
        // are taken back): a small table grows fourfold, so that it grows seldom.
        if (m_caseDe.size() * 2 > m_cases.size())
            reconstruit(m_cases.size() * (m_cases.size() < kCasesVite ? 4 : 2));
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
    // The bytes of its texts longer than kCourt, all together; each of the others takes kCourt
    // at most.
    size_t octetsLongs() const { return m_arene.size(); }
    // Token p's slot is about to be read.
    void prepareJeton(size_t p) const { __builtin_prefetch(&m_cases[m_caseDe[p]]); }
    // Whether its slots fit in a core's own cache (1 MB).
    bool enCache() const { return m_cases.size() <= kCasesEnCache; }
    // Token p's bytes, length, kind, hash and occurrences.
    const uint8_t* octets(size_t p) const { return octets(m_cases[m_caseDe[p]]); }
    uint32_t longueur(size_t p) const { return m_cases[m_caseDe[p]].longueur; }
    char genre(size_t p) const { return m_cases[m_caseDe[p]].genre; }
    uint32_t hache(size_t p) const { return m_cases[m_caseDe[p]].hache; }
    int32_t occurrences(size_t p) const { return m_cases[m_caseDe[p]].occurrences; }
    // Token p's text as the collation sees it: its kind character, then its text.
    void texte(size_t p, QString& t) const
    {
        utf8::versUnites(char16_t(genre(p)), octets(p), octets(p) + longueur(p), t);
    }
    // Empty again. The table keeps its memory: freeing it on one thread stops the others (every
    // core must forget the pages).
    void vide()
    {
        if (m_cases.size() < kCasesMin) {
            m_cases.libere();
            m_cases.resize(kCasesMin);
            m_caseDe.reserve(kCasesMin / 2 + 1, Memoire::Pages::AuBesoin);
        } else if (m_caseDe.size() < m_cases.size() / 8) {
            // A few tokens: their own slots, rather than every line of the table.
            for (const uint32_t c : m_caseDe)
                m_cases[c] = {};
        } else {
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
    static_assert(kUnitesMaxJeton * 4 < 65536);
    // The slots a table starts with: 128 kB, small pages made at once; it grows with what it
    // holds, so that a thread that meets few tokens of its own clears few pages.
    static constexpr size_t kCasesMin = size_t(1) << 12;
    // Below this many slots (2 MB), a table grows fourfold.
    static constexpr size_t kCasesVite = size_t(1) << 16;
    static constexpr size_t kCasesEnCache = size_t(1) << 15;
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
        const uint64_t a = n > kCourt ? 0 : utf8::mot(p, std::min(n, 8u));
        const uint64_t b = n > kCourt || n <= 8 ? 0 : utf8::mot(p + 8, n - 8);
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
    void reconstruit(size_t taille);

    Suite<Case> m_cases;
    size_t m_masque = 0;
    Suite<uint32_t> m_caseDe;  // each number's slot
    Suite<uint8_t> m_arene;    // the longer texts
};

// The most frequent tokens of the shared dictionary in a table small enough to stay in a
// core's cache, each with its text: most tokens are found there at the first read, before any
// hash of the large table is made.
class JetonsFrequents {
public:
    // How many a tokenizer keeps: enough for most of a text's occurrences, small enough for a
    // core's cache.
    static constexpr size_t kNombre = 2048;
    // Only tokens of this many bytes at most are kept: one word holds the text, and the most
    // frequent tokens of a text are short.
    static constexpr uint32_t kCourt = 8;

    // The `nombre` most frequent tokens of d (those short enough).
    JetonsFrequents(const DictionnaireJetons& d, size_t nombre);
    // The slot of the token of n bytes (at most kCourt) whose text is the word a (utf8::mot),
    // -1 when it is not here: below places(), a counter's index for whoever counts these tokens
    // on their own.
    int32_t place(char genre, uint32_t n, uint64_t a) const
    {
        const uint32_t c = cle(genre, n);
        for (size_t i = index(a, c);; i = (i + 1) & m_masque) {
            const Case& k = m_cases[i];
            if (k.texte == a && k.cle == c)
                return int32_t(i);
            if (k.cle == 0)
                return -1;
        }
    }
    // The same for a token of one byte b of kind '0' to '2' (a word, a delimiter, a line end),
    // in a table read at once.
    int32_t placeOctet(char genre, uint8_t b) const { return m_octets[size_t(genre - '0')][b]; }
    // The number of the token in slot i, -1 for an empty slot.
    int32_t numero(size_t i) const { return m_cases[i].numero; }
    size_t places() const { return m_cases.size(); }

private:
    // The length and the kind, never 0 (a kind is a digit).
    static uint32_t cle(char genre, uint32_t n) { return n | uint32_t(uint8_t(genre)) << 8; }
    // One multiplication from the text to the slot, its high bits.
    size_t index(uint64_t a, uint32_t c) const { return size_t(((a + c) * 0x9E3779B97F4A7C15ull) >> m_decalage); }
    struct Case {
        uint64_t texte = 0;
        uint32_t cle = 0;  // 0 for an empty slot
        int32_t numero = -1;
    };
    static_assert(sizeof(Case) == 16);
    std::vector<Case> m_cases;
    size_t m_masque = 0;
    int m_decalage = 64;
    // The slots of the tokens of one byte, by kind and byte: -1 where there is none.
    static_assert(2 * kNombre <= 32768);
    int16_t m_octets[3][256];
};

}  // namespace quorix
