/*
 * Interprets Fortran-style FORMAT layouts to print values in fixed-width fields and to read them
 * back, with line input and text output around it. Analyseur turns a layout into a tree of
 * Descripteur, which Format checks and keeps; parcourt walks that tree for both Ecrivain and
 * LecteurFormat, whose execute and un call each other on nested groups. A full pass that leaves
 * items over starts a new line and resumes at reprise_. LecteurLignes supplies the input and
 * counts lines for the error messages. Reading errors are thrown as ErreurMoteur, while
 * FichierTexte remembers its first write failure instead of throwing.
 */
#include "formats.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

namespace facalc {

namespace {

char majuscule(char c)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool chiffre(char c)
{
    return c >= '0' && c <= '9';
}

class Analyseur {
public:
    explicit Analyseur(std::string_view t) : t_(t) {}

    std::vector<Descripteur> racine()
    {
        blancs();
        if (pos_ >= t_.size() || t_[pos_] != '(') {
            echec("the layout does not start with \"(\"");
        }
        ++pos_;
        // Whatever follows the closing parenthesis is not part of the layout.
        return liste(1);
    }

private:
    [[noreturn]] void echec(const char* quoi) const
    {
        throw ErreurMoteur(std::string("invalid FORMAT: ") + quoi);
    }

    void blancs()
    {
        while (pos_ < t_.size() && (t_[pos_] == ' ' || t_[pos_] == '\t')) {
            ++pos_;
        }
    }

    // Blanks inside a number are skipped, so "1 2" reads as 12. The limit is tested at each digit,
    // which stops a long run of digits before n can overflow.
    int nombre(int maximum)
    {
        long long n = 0;
        bool vu = false;
        while (pos_ < t_.size() && (chiffre(t_[pos_]) || t_[pos_] == ' ')) {
            if (t_[pos_] != ' ') {
                n = n * 10 + (t_[pos_] - '0');
                vu = true;
                if (n > maximum) {
                    echec("a repeat count or width is too large");
                }
            }
            ++pos_;
        }
        if (!vu) {
            echec("a number is missing");
        }
        return static_cast<int>(n);
    }

    bool nombreSuit()
    {
        blancs();
        return pos_ < t_.size() && chiffre(t_[pos_]);
    }

    // Reads up to and past the matching closing parenthesis; element calls back here for a nested
    // group. The depth limit bounds this recursion and that of the later walks over the tree.
    // Commas are skipped, so "(I3 F5.1)" gives the same list as "(I3,F5.1)".
    std::vector<Descripteur> liste(int profondeur)
    {
        if (profondeur > Format::kProfondeurMax) {
            echec("parentheses nested too deep");
        }
        std::vector<Descripteur> l;
        for (;;) {
            blancs();
            if (pos_ >= t_.size()) {
                echec("a closing parenthesis is missing");
            }
            const char c = t_[pos_];
            if (c == ',') {
                ++pos_;
                continue;
            }
            if (c == ')') {
                ++pos_;
                return l;
            }
            int n = 1;
            bool compte = false;
            if (chiffre(c)) {
                n = nombre(Format::kRepetitionMax);
                compte = true;
                blancs();
                if (pos_ >= t_.size()) {
                    echec("a descriptor is missing");
                }
            }
            l.push_back(element(n, compte, profondeur));
        }
    }

    // On entry pos_ is on the descriptor's first character, past its repeat count n, which is 1
    // when none was written. Letters are accepted in either case. For a quoted text pos_ stays on
    // the opening quote, which litteral skips itself.
    Descripteur element(int n, bool compte, int profondeur)
    {
        Descripteur d;
        d.repete = n;
        const char c = majuscule(t_[pos_]);
        if (c == '(') {
            ++pos_;
            d.genre = Descripteur::Genre::Groupe;
            d.groupe = liste(profondeur + 1);
            return d;
        }
        if (c == '\'' || c == '"') {
            d.genre = Descripteur::Genre::Texte;
            d.texte = litteral(t_[pos_]);
            return d;
        }
        ++pos_;
        switch (c) {
        case '/':
            d.genre = Descripteur::Genre::FinLigne;
            return d;
        case 'X':
            d.genre = Descripteur::Genre::Blancs;
            // The number before X is a width, not a repeat: "5X" becomes one descriptor of five
            // blanks.
            d.largeur = compte ? std::min(n, Format::kLargeurMax) : 1;
            if (compte && n > Format::kLargeurMax) {
                echec("a width is too large");
            }
            d.repete = 1;
            return d;
        case 'I':
            d.genre = Descripteur::Genre::Entier;
            d.largeur = largeur();
            return d;
        case 'F':
        case 'E':
        case 'D':
            d.genre = Descripteur::Genre::Reel;
            d.largeur = largeur();
            blancs();
            if (pos_ >= t_.size() || t_[pos_] != '.') {
                echec("a real field has no decimals");
            }
            ++pos_;
            blancs();
            d.decimales = nombre(Format::kLargeurMax);
            return d;
        case 'A':
            d.genre = Descripteur::Genre::Caracteres;
            // Width 0 marks an A without a number: Ecrivain then prints the whole word and
            // LecteurFormat takes four columns. A comma must separate it from a following count,
            // since "A 3X" reads as A3 then X.
            d.largeur = nombreSuit() ? largeur() : 0;
            return d;
        default:
            echec("unknown descriptor");
        }
    }

    int largeur()
    {
        if (!nombreSuit()) {
            echec("a field width is missing");
        }
        const int w = nombre(Format::kLargeurMax);
        if (w == 0) {
            echec("a field width is zero");
        }
        return w;
    }

    // A quote doubled inside the text stands for one: 'l''an' gives l'an. The other kind of quote
    // is an ordinary character here.
    std::string litteral(char guillemet)
    {
        std::string s;
        ++pos_;
        for (;;) {
            if (pos_ >= t_.size()) {
                echec("a quoted text is not closed");
            }
            if (t_[pos_] == guillemet) {
                if (pos_ + 1 < t_.size() && t_[pos_ + 1] == guillemet) {
                    s += guillemet;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return s;
            }
            s += t_[pos_++];
        }
    }

    std::string_view t_;
    size_t pos_ = 0;
};

// Descriptors one pass over the list visits, or more than `plafond` once it is passed.
long long visites(const std::vector<Descripteur>& l, long long plafond)
{
    // An empty group still counts one per repeat, since parcourt loops over it all the same.
    // Returning as soon as the ceiling is passed keeps nested products from growing without limit.
    // For "(3(2X,F5.1),I4)" the group holds 2 descriptors, hence 3 × 2 + 1 = 7.
    long long n = 0;
    for (const Descripteur& d : l) {
        const long long un = d.genre == Descripteur::Genre::Groupe ? visites(d.groupe, plafond) : 1;
        n += static_cast<long long>(d.repete) * std::max(un, 1LL);
        if (n > plafond) {
            return plafond + 1;
        }
    }
    return n;
}

// Runs `un` on each descriptor from `debut`, as often as it repeats; false as soon as one fails.
template <typename Fonction>
bool parcourt(const std::vector<Descripteur>& l, size_t debut, Fonction un)
{
    for (size_t k = debut; k < l.size(); ++k)
        for (int r = 0; r < l[k].repete; ++r)
            if (!un(l[k]))
                return false;
    return true;
}

class Ecrivain {
public:
    Ecrivain(std::span<const Valeur> items, std::string& sortie, Debordement debordement)
        : items_(items), sortie_(sortie), debordement_(debordement)
    {
    }

    bool reste() const { return i_ < items_.size(); }
    size_t consommes() const { return i_; }

    // False when an item is wanted and none is left.
    bool execute(const std::vector<Descripteur>& l, size_t debut)
    {
        return parcourt(l, debut, [this](const Descripteur& d) { return un(d); });
    }

    void finLigne()
    {
        sortie_ += ligne_;
        sortie_ += "\r\n";
        ligne_.clear();
    }

private:
    // Texts, blanks and line ends need no item, so they still print after the last one until a
    // descriptor wants a value: "('N=',I3,' M=',I3)" with the single item 5 gives "N=  5 M=". Each
    // item must hold the type its descriptor expects (long long, double or string), or std::get
    // throws.
    bool un(const Descripteur& d)
    {
        using G = Descripteur::Genre;
        switch (d.genre) {
        case G::Texte:
            ligne_ += d.texte;
            return true;
        case G::Blancs:
            ligne_.append(static_cast<size_t>(d.largeur), ' ');
            return true;
        case G::FinLigne:
            finLigne();
            return true;
        case G::Groupe:
            return execute(d.groupe, 0);
        default:
            break;
        }
        if (!reste()) {
            return false;
        }
        const Valeur& v = items_[i_++];
        if (d.genre == G::Entier) {
            ligne_ += champEntier(std::get<long long>(v), d.largeur);
        } else if (d.genre == G::Reel) {
            const double x = std::get<double>(v);
            ligne_ += debordement_ == Debordement::Ajuste ? champReelAjuste(x, d.largeur, d.decimales)
                                                          : champReel(x, d.largeur, d.decimales);
        } else {
            // A long word keeps its first w characters and a short one is set to the right: in A4,
            // "ABCDE" prints as "ABCD", and "AB" after two blanks.
            const std::string& s = std::get<std::string>(v);
            const size_t w = d.largeur > 0 ? static_cast<size_t>(d.largeur) : s.size();
            if (s.size() >= w) {
                ligne_.append(s, 0, w);
            } else {
                ligne_.append(w - s.size(), ' ');
                ligne_ += s;
            }
        }
        return true;
    }

    std::span<const Valeur> items_;
    size_t i_ = 0;
    std::string& sortie_;
    std::string ligne_;
    Debordement debordement_;
};

// Fixed-width field of the input: a real (Fw.d, Iw) or a word (Aw).
float lisReel(std::string_view champ, int decimales, bool entier)
{
    // Blanks are dropped wherever they stand, so "1 2" is 12 and a blank field is zero. A "d"
    // exponent becomes the "e" that std::from_chars expects.
    std::string s;
    s.reserve(champ.size());
    for (char c : champ) {
        if (c != ' ' && c != '\t') {
            s += (c == 'd' || c == 'D') ? 'e' : c;
        }
    }
    if (s.empty()) {
        return 0.0f;
    }
    // Syntax: sign, digits with an optional point, then an optional exponent
    // ("e" or a sign followed by digits).
    const auto invalide = [&champ]() {
        return ErreurMoteur("a value does not convert: \"" + std::string(champ) + "\"");
    };
    // The syntax is checked by hand because std::from_chars would also accept words such as "inf"
    // and "nan", and does not know an exponent without its letter.
    size_t p = 0;
    if (s[p] == '+' || s[p] == '-') {
        ++p;
    }
    size_t chiffres = 0;
    bool point = false;
    while (p < s.size() && (chiffre(s[p]) || (!entier && s[p] == '.' && !point))) {
        point = point || s[p] == '.';
        chiffres += chiffre(s[p]) ? 1 : 0;
        ++p;
    }
    if (chiffres == 0) {
        throw invalide();
    }
    if (p < s.size()) {
        if (entier) {
            throw invalide();
        }
        size_t q = p;
        if (s[q] == 'e' || s[q] == 'E') {
            ++q;
        }
        std::string exposant = "e";
        if (q < s.size() && (s[q] == '+' || s[q] == '-')) {
            exposant += s[q++];
        } else if (q == p) {
            throw invalide();
        }
        const size_t debut = q;
        while (q < s.size() && chiffre(s[q])) {
            ++q;
        }
        if (q == debut || q != s.size()) {
            throw invalide();
        }
        // Rebuilt with an explicit "e": "1.5+3" becomes "1.5e+3", that is 1500.
        s = s.substr(0, p) + exposant + s.substr(debut);
    }
    const char* debut = s.data() + (s[0] == '+' ? 1 : 0);
    double x = 0.0;
    const auto r = std::from_chars(debut, s.data() + s.size(), x);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(x)) {
        throw invalide();
    }
    // Without a written point, the last digits count as decimals: "1234" under F6.2 is 12.34,
    // while "12.5" stays 12.5. The exponent is already applied, so "1234E1" gives 12340 / 100 =
    // 123.4.
    if (!point && decimales > 0) {
        x /= std::pow(10.0, decimales);
    }
    if (std::fabs(x) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw ErreurMoteur("a value is beyond single precision: \"" + std::string(champ) + "\"");
    }
    return static_cast<float>(x);
}

// Fills one row, words first and then values, under the single index i_: from mots_.size() on, it
// points into valeurs_ after subtraction. The constructor takes a line at once, so a row starts on
// a fresh line and uses one even when nothing is asked of it.
class LecteurFormat {
public:
    LecteurFormat(LecteurLignes& entree, std::vector<std::string>& mots, std::span<float> valeurs)
        : entree_(entree), mots_(mots), valeurs_(valeurs)
    {
        ligne_ = entree_.ligne();
    }

    size_t total() const { return mots_.size() + valeurs_.size(); }
    bool reste() const { return i_ < total(); }
    size_t lus() const { return i_; }
    void ligneSuivante()
    {
        ligne_ = entree_.ligne();
        col_ = 0;
    }

    bool execute(const std::vector<Descripteur>& l, size_t debut)
    {
        return parcourt(l, debut, [this](const Descripteur& d) { return un(d); });
    }

private:
    // The text is cut to what the line holds, but col_ moves by the full width: at column 6 of an
    // 8-character line, width 5 gives 2 characters and leaves col_ at 11.
    std::string_view champ(int w)
    {
        const size_t debut = std::min(col_, ligne_.size());
        const size_t fin = std::min(col_ + static_cast<size_t>(w), ligne_.size());
        col_ += static_cast<size_t>(w);
        return std::string_view(ligne_).substr(debut, fin - debut);
    }

    bool un(const Descripteur& d)
    {
        using G = Descripteur::Genre;
        // Whatever the layout still holds once the row is read is never scanned.
        if (!reste()) {
            // Stopping here, and not only at the next value, keeps a trailing "/" from taking the
            // first line of the next row.
            return false;
        }
        switch (d.genre) {
        case G::Texte:
            throw ErreurMoteur("invalid FORMAT: a quoted text in a reading layout");
        case G::Blancs:
            col_ += static_cast<size_t>(d.largeur);
            return true;
        case G::FinLigne:
            ligneSuivante();
            return true;
        case G::Groupe:
            return execute(d.groupe, 0);
        default:
            break;
        }
        const bool mot = i_ < mots_.size();
        // Character descriptors must fall on the words and numeric ones on the values; any other
        // layout is refused.
        if (mot != (d.genre == G::Caracteres)) {
            throw ErreurMoteur("the row FORMAT does not match the row: line "
                               + std::to_string(entree_.numeroLigne()));
        }
        if (mot) {
            const int w = d.largeur > 0 ? d.largeur : 4;
            std::string s(champ(w));
            s.resize(static_cast<size_t>(w), ' ');
            // A wide field keeps its last four characters and a narrow one is padded on the right:
            // A6 on "ABCDEF" gives "CDEF", A2 on "AB" gives "AB" and two blanks.
            mots_[i_] = w >= 4 ? s.substr(static_cast<size_t>(w) - 4) : s + std::string(4 - static_cast<size_t>(w), ' ');
        } else {
            // A cut line would read its missing values as zeros.
            if (col_ + static_cast<size_t>(d.largeur) > ligne_.size()) {
                throw ErreurMoteur("line " + std::to_string(entree_.numeroLigne()) + " of cadon.txt ends before value "
                                   + std::to_string(i_ - mots_.size() + 1) + " of its row (the row is cut or short)");
            }
            try {
                valeurs_[i_ - mots_.size()] = lisReel(champ(d.largeur), d.decimales, d.genre == G::Entier);
            } catch (const ErreurMoteur& e) {
                throw ErreurMoteur(std::string(e.what()) + " on line " + std::to_string(entree_.numeroLigne()));
            }
        }
        ++i_;
        return true;
    }

    LecteurLignes& entree_;
    std::vector<std::string>& mots_;
    std::span<float> valeurs_;
    size_t i_ = 0;
    std::string ligne_;
    size_t col_ = 0;
};

}  // namespace

Format::Format(std::string_view texte, Debordement debordement) : debordement_(debordement)
{
    racine_ = Analyseur(texte).racine();
    // Nested repeats multiply, so even a short layout could ask for an enormous walk; it is
    // refused before one starts.
    if (visites(racine_, kVisitesMax) > kVisitesMax) {
        throw ErreurMoteur("invalid FORMAT: its nested repeats exceed " + std::to_string(kVisitesMax) + " fields");
    }
    // The last group of the outer list wins, whatever is nested inside it. In "(A4,(3F5.0),I2)"
    // reprise_ is 1, so a second pass takes the group and the I2 again but not the A4.
    for (size_t k = 0; k < racine_.size(); ++k) {
        if (racine_[k].genre == Descripteur::Genre::Groupe) {
            reprise_ = k;
        }
    }
}

// A number wider than the field, minus sign included, gives only asterisks and never cut digits:
// -123 in width 3 prints "***".
std::string champEntier(long long n, int largeur)
{
    std::string s = std::to_string(n);
    const size_t w = static_cast<size_t>(largeur);
    if (s.size() > w) {
        return std::string(w, '*');
    }
    return std::string(w - s.size(), ' ') + s;
}

std::string champReel(double x, int largeur, int decimales)
{
    const size_t w = static_cast<size_t>(largeur);
    std::string s;
    if (std::isnan(x)) {
        s = "NaN";
    } else if (std::isinf(x)) {
        s = x > 0 ? "Infinity" : "-Infinity";
    } else {
        char tampon[400];
        // This bound keeps the digits before the point to 300 at most, as tampon has a fixed size.
        if (std::fabs(x) >= 1e300) {
            return std::string(w, '*');
        }
        // The same digits as printf's "%.*f", without its multiple-precision path.
        const auto fin = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::fixed, decimales).ptr;
        s.assign(tampon, fin);
        if (decimales == 0) {
            s += '.';
        }
        // The zero before the point is dropped when the field is just too narrow for it.
        if (s.size() > w) {
            // With two decimals, 0.5 is "0.50" and becomes ".50" in width 3; -0.5 becomes "-.50"
            // in width 4.
            if (s.compare(0, 2, "0.") == 0) {
                s.erase(0, 1);
            } else if (s.compare(0, 3, "-0.") == 0) {
                s.erase(1, 1);
            }
        }
    }
    if (s.size() > w) {
        return std::string(w, '*');
    }
    return std::string(w - s.size(), ' ') + s;
}

// Gives up decimals one at a time, then turns to an exponent, before it accepts asterisks; a
// leading asterisk is how champReel reports a value that does not fit. In width 6 with 2 decimals,
// 12345.678 fails as "12345.68" and "12345.7", then fits as "12346.".
std::string champReelAjuste(double x, int largeur, int decimales)
{
    std::string s = champReel(x, largeur, decimales);
    if (s.empty() || s.front() != '*') {
        return s;
    }
    for (int d = decimales - 1; d >= 0; --d) {
        s = champReel(x, largeur, d);
        if (s.front() != '*') {
            return s;
        }
    }
    const size_t w = static_cast<size_t>(largeur);
    char tampon[64];
    // The first digit, the point and an exponent such as "E+12" take six columns, hence the
    // starting count; a minus sign or a longer exponent costs further digits. In width 10, 1.5e12
    // starts with 4 digits and gives "1.5000E+12".
    for (int chiffres = std::max(largeur - 6, 0); chiffres >= 0; --chiffres) {
        const int n = std::snprintf(tampon, sizeof tampon, "%.*E", chiffres, x);
        if (n > 0 && static_cast<size_t>(n) <= w) {
            return std::string(w - static_cast<size_t>(n), ' ') + tampon;
        }
    }
    return s;
}

// Runs the layout from its start, then from reprise_ on a new line while items remain. A pass that
// consumes nothing ends the loop, which a layout without value fields would otherwise never leave.
// Items 1, 2 and 3 under "(I2,(I3))" give the lines " 1  2" and "  3".
std::string Format::ecrit(std::span<const Valeur> items) const
{
    std::string sortie;
    Ecrivain e(items, sortie, debordement_);
    size_t debut = 0;
    for (;;) {
        const size_t avant = e.consommes();
        if (!e.execute(racine_, debut) || !e.reste() || e.consommes() == avant) {
            break;
        }
        e.finLigne();
        debut = reprise_;
    }
    e.finLigne();
    return sortie;
}

LecteurLignes::LecteurLignes(const std::string& chemin) : flux_(chemin, std::ios::binary)
{
    ouvert_ = flux_.is_open();
    tampon_.resize(1 << 16);
}

// A line ends at "\n", "\r\n" or a lone "\r", which is not kept. The flag lu tells an empty line
// from the end of the file and lets a last line without an ending be returned.
bool LecteurLignes::lisBrut(std::string& sortie)
{
    sortie.clear();
    if (!flux_) {
        return false;
    }
    std::streambuf* sb = flux_.rdbuf();
    bool lu = false;
    for (;;) {
        const int c = sb->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            flux_.setstate(std::ios::eofbit);
            return lu;
        }
        lu = true;
        if (c == '\n') {
            return true;
        }
        if (c == '\r') {
            if (sb->sgetc() == '\n') {
                sb->sbumpc();
            }
            return true;
        }
        sortie += static_cast<char>(c);
    }
}

// The reference is to courante_, which the next call overwrites, so a caller that reads on must
// copy it first. A UTF-8 byte order mark is removed from the first line, where it would shift the
// columns by three.
const std::string& LecteurLignes::ligne()
{
    if (!lisBrut(courante_)) {
        throw ErreurMoteur("cadon.txt ends before the declared counts are read (after line "
                           + std::to_string(numero_) + ")");
    }
    if (debut_) {
        debut_ = false;
        if (courante_.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            courante_.erase(0, 3);
        }
    }
    ++numero_;
    return courante_;
}

// Values may spread over several lines, and separators in a row count as one. What is left on the
// last line is dropped, since the next read starts on a new one: asked for 2 values, "1, 2 3"
// gives 1 and 2. With n zero no line is read.
std::vector<long long> LecteurLignes::entiersListe(int n)
{
    std::vector<long long> v;
    while (static_cast<int>(v.size()) < n) {
        const std::string& l = ligne();
        size_t p = 0;
        while (p < l.size() && static_cast<int>(v.size()) < n) {
            while (p < l.size() && (l[p] == ' ' || l[p] == ',' || l[p] == '\t')) {
                ++p;
            }
            const size_t debut = p;
            while (p < l.size() && l[p] != ' ' && l[p] != ',' && l[p] != '\t') {
                ++p;
            }
            if (p == debut) {
                break;
            }
            const char* a = l.data() + debut;
            if (*a == '+') {
                ++a;
            }
            long long x = 0;
            const auto r = std::from_chars(a, l.data() + p, x);
            if (r.ec != std::errc() || r.ptr != l.data() + p || x > std::numeric_limits<int32_t>::max()
                || x < std::numeric_limits<int32_t>::min()) {
                throw ErreurMoteur("a value does not convert: \"" + l.substr(debut, p - debut)
                                   + "\" on line " + std::to_string(numero_));
            }
            v.push_back(x);
        }
    }
    return v;
}

// Words sit in fixed columns, four each: 25 words at 20 a line take 80 columns, then 20. A short
// line is padded, so its absent words come out blank. parLigne must be positive, or lines would be
// consumed without adding a word.
std::vector<std::string> LecteurLignes::mots(long n, long parLigne)
{
    std::vector<std::string> v;
    // The reservation is capped at 65536 entries, so a huge declared count fails when the lines
    // run out and not on memory claimed in advance.
    v.reserve(static_cast<size_t>(std::clamp(n, 0L, 1L << 16)));
    while (static_cast<long>(v.size()) < n) {
        std::string l = ligne();
        const long ici = std::min(parLigne, n - static_cast<long>(v.size()));
        l.resize(static_cast<size_t>(ici) * 4, ' ');
        for (long k = 0; k < ici; ++k) {
            v.push_back(l.substr(static_cast<size_t>(k) * 4, 4));
        }
    }
    return v;
}

// One column per digit; a blank, or a column past the end of the line, is 0. With n = 4 and
// parLigne at least 4, "1 2" gives 1, 0, 2, 0.
std::vector<int> LecteurLignes::chiffres(long n, long parLigne)
{
    std::vector<int> v;
    v.reserve(static_cast<size_t>(std::clamp(n, 0L, 1L << 16)));
    while (static_cast<long>(v.size()) < n) {
        const std::string& l = ligne();
        const long ici = std::min(parLigne, n - static_cast<long>(v.size()));
        for (long k = 0; k < ici; ++k) {
            const char c = static_cast<size_t>(k) < l.size() ? l[static_cast<size_t>(k)] : ' ';
            if (c == ' ') {
                v.push_back(0);
            } else if (chiffre(c)) {
                v.push_back(c - '0');
            } else {
                throw ErreurMoteur(std::string("a type digit does not convert: \"") + c + "\" on line "
                                   + std::to_string(numero_));
            }
        }
    }
    return v;
}

// Reads one row, over as many lines as the layout needs. With one word and six values,
// "(A4,(3F5.0))" takes the word and three values from the first line, then resumes at the group
// for the other three on the next. A full pass that reads nothing while items remain throws, or
// the loop would run through the file for no result.
void FormatLigne::lit(LecteurLignes& entree, std::vector<std::string>& mots, std::span<float> valeurs) const
{
    LecteurFormat l(entree, mots, valeurs);
    size_t debut = 0;
    while (l.reste()) {
        const size_t avant = l.lus();
        if (!l.execute(format_.descripteurs(), debut) || !l.reste()) {
            break;
        }
        if (l.lus() == avant) {
            throw ErreurMoteur("invalid FORMAT: it reads no value");
        }
        l.ligneSuivante();
        debut = format_.reprise();
    }
}

std::string RaisonEcriture(const std::string& chemin, int code)
{
    // With an error_code, absolute() reports a file system error there instead of throwing while
    // another failure is being described.
    std::error_code e;
    const std::filesystem::path p = std::filesystem::absolute(chemin, e).lexically_normal();
    const std::string nom = p.filename().string(), dossier = p.parent_path().string();
    if (code == ENOSPC || code == EDQUOT) {
        return "the disk is full: " + nom + " cannot be written in " + dossier;
    }
    return nom + " cannot be written in " + dossier + (code != 0 ? std::string(": ") + std::strerror(code) : "");
}

// A file still open is closed first, then the failure state is cleared, so the outcome of the
// previous file has to be read before this call.
bool FichierTexte::ouvre(const std::string& chemin)
{
    ferme();
    chemin_ = chemin;
    code_ = 0;
    erreur_ = false;
    f_ = std::fopen(chemin.c_str(), "wb");
    if (f_ == nullptr) {
        echoue();
        return false;
    }
    tampon_.resize(1 << 16);
    std::setvbuf(f_, tampon_.data(), _IOFBF, tampon_.size());
    return true;
}

// Must follow the failing call directly, while errno still belongs to it. Only the first code is
// kept, as later failures are often mere consequences.
void FichierTexte::echoue()
{
    if (!erreur_) {
        code_ = errno;
    }
    erreur_ = true;
}

void FichierTexte::ferme()
{
    if (f_ != nullptr) {
        // fclose writes out what the buffer still holds, so a full disk may show only here.
        if (std::fclose(f_) != 0) {
            echoue();
        }
        f_ = nullptr;
    }
}

// Does nothing when no file is open, so text sent after a failed ouvre is dropped and the recorded
// failure stays as it was.
void FichierTexte::ecrit(const std::string& texte)
{
    if (f_ != nullptr && std::fwrite(texte.data(), 1, texte.size(), f_) != texte.size()) {
        echoue();
    }
}

}  // namespace facalc
