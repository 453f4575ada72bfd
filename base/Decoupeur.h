#pragma once
// The tokenizer of one thread of the segmenter: reads its parts of the text, checks their UTF-8,
// cuts them into tokens and numbers the tokens in its own dictionary (after a shared one, once
// there is one), with its buffers kept from part to part.

#include "ClassesCaracteres.h"
#include "DictionnaireJetons.h"
#include "MasqueMots.h"
#include "Memoire.h"
#include "OctetsUtf8.h"
#include "TexteUtf8.h"

#include <QFile>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace quorix {

// A part's token numbers, one after the other: a number below kLong in one 16-bit unit (a text's
// frequent tokens, first met early, have small numbers), a larger one as kLong and its low and
// high halves. Half the memory of 32-bit numbers is half the pages the system must clear.
namespace numeros {

constexpr uint16_t kLong = 0xFFFF;
constexpr size_t kUnitesMax = 3;  // the units a number takes at most

inline uint16_t* ecrit(uint16_t* o, int32_t n)
{
    if (uint32_t(n) < kLong) {
        *o = uint16_t(n);
        return o + 1;
    }
    o[0] = kLong;
    o[1] = uint16_t(uint32_t(n));
    o[2] = uint16_t(uint32_t(n) >> 16);
    return o + 3;
}
inline const uint16_t* lit(const uint16_t* p, int32_t& n)
{
    if (*p != kLong) {
        n = *p;
        return p + 1;
    }
    n = int32_t(uint32_t(p[1]) | uint32_t(p[2]) << 16);
    return p + 3;
}

}  // namespace numeros

// The numbers of the parts' tokens, in blocks of memory whose pages are made as the parts reach
// them, shared by the tokenizers: each part's numbers go in once it is read, beside the
// others', so that the memory written follows the text whatever the threads.
class ZoneNumeros {
public:
    // The first n units of tampon, kept for good, from any thread: copied into the zone or, from
    // kAPart units on, the buffer itself taken (then left empty), so that the numbers of a long
    // part are never in memory twice.
    uint16_t* garde(Suite<uint16_t>& tampon, size_t n);

private:
    static constexpr size_t kBloc = size_t(32) << 20, kAPart = size_t(1) << 20;
    std::mutex m_verrou;
    std::vector<Memoire> m_blocs;
    uint16_t* m_suite = nullptr;
    size_t m_libre = 0;
    uint16_t* m_faits = nullptr;  // the block's pages are made up to here
};

// A part of the text that ends after a line end (or with the text): no token, key or
// character straddles two parts, and each tokenizer starts it afresh.
struct Morceau {
    QString unites;     // the part itself, for a text with a UTF-16 mark
    int64_t debut = 0;  // bytes of the text before it, mark left out
    bool dernier = false;

    // What its tokenizer made of it.
    int fil = -1;
    // Its tokens' numbers (namespace numeros) in the dictionary of tokenizer `fil`, in the zone;
    // for a part read before there was a shared dictionary, in that one once it is made (in
    // `recodes` when a number changed its size).
    uint16_t* numeros = nullptr;
    size_t nbUnites = 0;
    size_t nbNumeros = 0;  // its tokens
    Suite<uint16_t> recodes;
    int64_t mots = 0;
    ControleTexte controle;
    // Its lines of the .num file: where they go and how many bytes they take.
    int64_t positionNum = 0, tailleNum = 0;
};

// On cache lines of its own: what one tokenizer writes at every token would otherwise share a
// line with what the next one, on another core, reads at every token.
class alignas(128) Decoupeur {
public:
    // The classes and the zone outlive the tokenizer.
    Decoupeur(const ClassesCaracteres& classes, const QString& cheminTexte, ZoneNumeros& zone);

    // The part of the UTF-8 text whose share is `taille` bytes from `debut` on (after the mark's
    // `saut` bytes), moved to start after the share's first line end (but for the first share)
    // and to end after the next share's first one: read, checked, tokenized. False when the
    // text could not be read.
    bool litMorceau(Morceau& m, int64_t debut, int64_t taille, int64_t saut);
    // Room for the parts of shares of `taille` bytes, taken once before the first: grown part by
    // part, its buffers would be moved by the system, which stops every thread of the process
    // while it does.
    void prevois(int64_t taille);
    // A part of a UTF-16 text, decoded already. False when there is no memory for its numbers.
    bool traiteUnites(Morceau& m);

    // From now on, tokens are looked up in `commun` first (read only, shared by the threads):
    // they take its numbers, and the others follow them, numbered in this tokenizer's own.
    void partage(const DictionnaireJetons* commun, const JetonsFrequents* frequents)
    {
        m_commun = commun;
        m_frequents = frequents;
        m_aVider = true;
    }
    // This tokenizer reads the whole text: from its second part on, its own most frequent tokens
    // are looked up first in a table that stays in the core's cache, and counted beside it.
    void seul() { m_seul = true; }
    // Those counts back in its dictionary, before anyone reads it.
    void rendsComptes();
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

    DictionnaireJetons dictionnaire;
    std::vector<int32_t> comptesCommun;  // occurrences of the shared tokens met here
    bool cleMalFormee = false;
    std::vector<int32_t> versGlobal;  // its own tokens' numbers in the merged dictionary

private:
    enum class Arret { Attendu, FinLigne, Limite, FinTexte, Faute };

    bool lit(int64_t position, size_t n);
    bool traiteOctets(Morceau& m, const uint8_t* debut, const uint8_t* fin);
    // The part's numbers go to the thread's buffer, at most auPlus of them, then to the zone.
    bool commence(size_t auPlus);
    void termine(Morceau& m);
    void tokenise(const uint8_t* p, const uint8_t* fin);
    // The token or the key that starts with the character at p, decoded: where the reading goes
    // on, null at a fault.
    const uint8_t* caractere(const uint8_t* p, const uint8_t* fin);
    [[gnu::always_inline]] inline const uint8_t* litMot(const uint8_t* p, const uint8_t* fin);
    // The same a character at a time, for a word that may run past the limit of a token.
    const uint8_t* litMotLong(const uint8_t* p, const uint8_t* fin);
    const uint8_t* litCle(const uint8_t* p, const uint8_t* fin);
    // Reads up to `attendu`; `garde` is where the text kept ends.
    Arret litPartie(const uint8_t*& p, const uint8_t* fin, char16_t attendu, bool& lu, const uint8_t*& garde);
    // What the part's numbers counted so far is taken back: it is read again the long way.
    void annule();
    // Tokens that are not among the frequent ones wait a few places in a ring while the slots
    // they will read are fetched, so that the reads of several tokens overlap instead of each
    // waiting for memory in turn. While every number they can take fits in one unit, each
    // keeps its unit in the output (`trou`) and the frequent tokens after it are written at
    // once; past that, every token waits its turn in the ring, the frequent ones too.
    struct Attente {
        const uint8_t* p;
        uint16_t* trou;  // its unit in the output, null when it waits its turn
        uint32_t n, h;
        int32_t frequent;  // its slot among the frequent ones, -1 for another
        char genre;
    };
    static constexpr size_t kAttente = 16;
    [[gnu::always_inline]] void enregistre(char genre, const uint8_t* p, size_t n)
    {
        const auto l = uint32_t(n);
        m_mots += genre == '0';
        int32_t frequent = -1;
        uint32_t h = 0;
        if (l <= DictionnaireJetons::kCourt) {
            // The words of its bytes are read once, for the look-ups and the hash.
            const uint64_t a = utf8::mot(p, std::min(l, 8u)), b = l > 8 ? utf8::mot(p + 8, l - 8) : 0;
            if (m_frequents && l <= JetonsFrequents::kCourt) {
                frequent = m_frequents->place(genre, l, a);
                if (frequent >= 0 && m_trous) {
                    m_sortie = numeros::ecrit(m_sortie, numeroFrequent(frequent));
                    ++m_jetons;
                    return;
                }
            }
            h = DictionnaireJetons::hacheCourt(genre, l, a, b);
        } else {
            h = DictionnaireJetons::hache(genre, p, l);
        }
        const Attente attente{p, nullptr, l, h, frequent, genre};
        // A table within the core's cache is read at once: the ring would cost more than the
        // wait it hides. The shared one may be far larger.
        if (!m_commun && m_enAttente == 0 && dictionnaire.enCache())
            numerote(attente);
        else
            attends(attente);
    }
    // A token of one byte: a delimiter, a line end.
    [[gnu::always_inline]] void enregistreOctet(char genre, const uint8_t* p)
    {
        if (m_frequents && m_trous) {
            const int32_t frequent = m_frequents->placeOctet(genre, *p);
            if (frequent >= 0) {
                m_sortie = numeros::ecrit(m_sortie, numeroFrequent(frequent));
                ++m_jetons;
                return;
            }
        }
        enregistre(genre, p, 1);
    }
    int32_t numeroFrequent(int32_t slot)
    {
        const int32_t numero = m_frequents->numero(size_t(slot));
        if (m_commun)
            ++comptesCommun[size_t(numero)];
        else
            ++m_comptesFrequents[size_t(slot)];
        return numero;
    }
    void attends(Attente a);
    void numerote(const Attente& a)
    {
        int32_t numero = -1;
        if (a.frequent >= 0) {
            numero = numeroFrequent(a.frequent);
        } else if (m_commun && (numero = m_commun->trouve(a.genre, a.p, a.n, a.h)) >= 0) {
            ++comptesCommun[size_t(numero)];
        } else {
            bool nouveau = false;
            numero = int32_t(comptesCommun.size()) + dictionnaire.ajoute(a.genre, a.p, a.n, a.h, 1, nouveau);
        }
        if (a.trou) {
            *a.trou = uint16_t(numero);
        } else {
            m_sortie = numeros::ecrit(m_sortie, numero);
            ++m_jetons;
        }
    }
    // The tokens still waiting, at the end of a part.
    void vide()
    {
        for (; m_enAttente > 0; --m_enAttente)
            numerote(m_attente[m_premier++ % kAttente]);
    }

    // What tokenise does with a byte that starts a character, without decoding it.
    enum Action : uint8_t { Lent, Mot, Saute, Ligne, Ponct };
    static std::array<uint8_t, 256> actions(const ClassesCaracteres& classes, const std::array<uint8_t, 256>& pas);

    // By byte: the length of a character that goes on a word, 0 to look closer.
    static std::array<uint8_t, 256> pas(const ClassesCaracteres& classes);
    uint8_t classe(char32_t c) const { return c < 0x80 ? m_bmp[c] : m_classes.classe(c); }

    const ClassesCaracteres& m_classes;
    const uint8_t* const m_bmp;
    const QString m_cheminTexte;
    const std::array<uint8_t, 256> m_pas;
    const std::array<uint8_t, 256> m_actions;
    const MasqueMots m_masque;
    // The bytes that m_pas steps over, from m_debutBits on, for the text tokenise reads.
    Suite<uint64_t> m_bits;
    const uint8_t* m_debutBits = nullptr;
    const DictionnaireJetons* m_commun = nullptr;
    const JetonsFrequents* m_frequents = nullptr;  // the shared dictionary's, or its own
    bool m_seul = false;
    std::unique_ptr<JetonsFrequents> m_propres;
    std::vector<int32_t> m_comptesFrequents;  // by slot of m_propres
    int64_t m_octetsLus = 0, m_frequentsA = 0;  // m_propres is made again from that many bytes on
    QFile m_fichier;
    Suite<uint8_t> m_lu;             // bytes read from the text, kMarge more after them
    bool m_finAtteinte = false;      // the last read reached the end of the text
    std::vector<uint8_t> m_octets;   // a decoded part in UTF-8
    std::vector<char16_t> m_decode;  // a slice of a part decoded the long way
    // The part's bytes, at most 3 bytes each, in m_octets, decoded by slices: the UTF-16 of the
    // whole part never held, and the bytes of a long part given back as they are decoded.
    void decodeLentement(const QByteArrayView& bloc, bool dernier);
    // The buffers of a part far longer than the others (a text of few line ends) back to the
    // system, so that they do not stay beside the numbers until the end.
    void rendsGrands();
    // The character at p, 0 at a fault (then noted) while bytes read as they stand are checked.
    int lit(const uint8_t* p, const uint8_t* fin, char32_t& c)
    {
        if (!m_verifie)
            return utf8::decode(p, c);
        const int l = utf8::decodeVerifie(p, fin, c);
        m_faute = m_faute || l == 0;
        return l;
    }
    bool m_verifie = false;
    bool m_faute = false;
    ZoneNumeros& m_zone;
    // A part's numbers as they are made: the most a part can take, of which only the pages
    // written are made.
    Suite<uint16_t> m_numeros;
    uint16_t* m_debutSortie = nullptr;
    uint16_t* m_sortie = nullptr;
    size_t m_jetons = 0;  // numbered in the part so far
    Attente m_attente[kAttente] = {};
    size_t m_premier = 0, m_enAttente = 0;
    bool m_trous = true;
    int64_t m_mots = 0;
    bool m_aVider = false;
};

}  // namespace quorix
