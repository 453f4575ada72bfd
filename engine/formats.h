#pragma once
// Formatted input and output of the engine: edit-descriptor layouts written and read,
// list-directed numbers and the fixed-width reads of the input table.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace facalc {

// A run that cannot go on: the text says why.
class ErreurMoteur : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Why a file could not be created or written (`code` is the errno of the failure), said so
// that the user can act on it: a full disk, and the folder, by name.
std::string RaisonEcriture(const std::string& chemin, int code);

// One item of an output list: an integer for I, a real for F, a text for A.
using Valeur = std::variant<long long, double, std::string>;

struct Descripteur {
    enum class Genre { Texte, Blancs, Entier, Reel, Caracteres, FinLigne, Groupe };
    Genre genre = Genre::Texte;
    int repete = 1;
    int largeur = 0;  // 0 on an A descriptor: the width of the item
    int decimales = 0;
    std::string texte;
    std::vector<Descripteur> groupe;

    bool prendUnItem() const
    {
        return genre == Genre::Entier || genre == Genre::Reel || genre == Genre::Caracteres;
    }
};

// What a real too wide for its Fw.d field becomes: asterisks filling the field (the listing,
// read by people), or the widest text that fits: fewer decimals, then an exponent form (the
// result files, which programs read by column).
enum class Debordement { Etoiles, Ajuste };

// A parsed layout "( ... )". The bounds keep a layout read from a file from exhausting memory.
class Format {
public:
    static constexpr int kProfondeurMax = 10;
    static constexpr int kRepetitionMax = 100000;
    static constexpr int kLargeurMax = 1000;
    // Nested repeats multiply: one pass over the layout visits at most this many descriptors.
    static constexpr long long kVisitesMax = 1000000;

    // Throws ErreurMoteur on a malformed layout.
    explicit Format(std::string_view texte, Debordement debordement = Debordement::Etoiles);

    // The lines written for these items, each ended by CR LF.
    std::string ecrit(std::span<const Valeur> items) const;
    std::string ecrit(std::initializer_list<Valeur> items) const
    {
        return ecrit(std::span<const Valeur>(items.begin(), items.size()));
    }

    const std::vector<Descripteur>& descripteurs() const { return racine_; }
    // Where the layout starts again when it is exhausted while items remain.
    size_t reprise() const { return reprise_; }

private:
    std::vector<Descripteur> racine_;
    size_t reprise_ = 0;
    Debordement debordement_;
};

// Text of a real under Fw.d: right-aligned, asterisks when it does not fit.
std::string champReel(double x, int largeur, int decimales);
// The same, but a value that does not fit keeps the field's width with as many of the decimals
// as fit ("-150.0000" under F9.5), then in exponent form ("1.234E+09"); asterisks only for a
// field too narrow for any of these.
std::string champReelAjuste(double x, int largeur, int decimales);
std::string champEntier(long long n, int largeur);

// The input table, line by line (a byte-order mark, CR LF, LF or CR accepted).
class LecteurLignes {
public:
    explicit LecteurLignes(const std::string& chemin);
    bool ouvert() const { return ouvert_; }

    // The next line; throws ErreurMoteur at the end of the file.
    const std::string& ligne();
    long numeroLigne() const { return numero_; }

    // List-directed integers, on one or more lines; the rest of the last line is dropped.
    std::vector<long long> entiersListe(int n);
    // n four-character words, parLigne to a line, a short line padded with blanks.
    std::vector<std::string> mots(long n, long parLigne);
    // n one-digit integers, parLigne to a line; a blank reads as 0.
    std::vector<int> chiffres(long n, long parLigne);

private:
    bool lisBrut(std::string& sortie);

    std::ifstream flux_;
    bool ouvert_ = false;
    bool debut_ = true;
    long numero_ = 0;
    std::string courante_;
    std::vector<char> tampon_;
};

// The row layout of the input table, interpreted at run time.
class FormatLigne {
public:
    explicit FormatLigne(std::string_view texte) : format_(texte) {}
    // Reads one row: mots.size() four-character words, then valeurs.size() reals.
    void lit(LecteurLignes& entree, std::vector<std::string>& mots, std::span<float> valeurs) const;

private:
    Format format_;
};

// Listing or result file written as text lines.
class FichierTexte {
public:
    FichierTexte() = default;
    FichierTexte(const FichierTexte&) = delete;
    FichierTexte& operator=(const FichierTexte&) = delete;
    ~FichierTexte() { ferme(); }

    bool ouvre(const std::string& chemin);
    void ferme();
    bool ouvert() const { return f_ != nullptr; }
    bool enErreur() const { return erreur_; }
    // The first failure, as RaisonEcriture says it.
    std::string raison() const { return RaisonEcriture(chemin_, code_); }

    void ecrit(const Format& format, std::initializer_list<Valeur> items)
    {
        ecrit(format.ecrit(items));
    }
    void ecrit(const Format& format, std::span<const Valeur> items) { ecrit(format.ecrit(items)); }
    void ecrit(const std::string& texte);

private:
    void echoue();

    std::FILE* f_ = nullptr;
    bool erreur_ = false;
    int code_ = 0;
    std::string chemin_;
    std::vector<char> tampon_;
};

}  // namespace facalc
