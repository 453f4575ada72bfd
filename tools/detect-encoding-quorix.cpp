// The encoding detector: reads the path of one file from param-detectenco.txt, writes the name
// of its encoding to encodetecte.txt, or detectenco-erreur.txt with the reason when the file
// cannot be read or its encoding cannot be named. Runs in the tools folder.

#include "EncodagesConnus.h"
#include "OutilCommun.h"

#include <uchardet.h>

#include <iconv.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// Detection reads this much of a file, and as much from its first byte that is not UTF-8 when
// that lies further; only the UTF-8 check reads the file whole.
constexpr size_t kEchantillon = 1 << 20;

std::string majuscules(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

bool iconvConnait(const std::string& nom)
{
    iconv_t cd = iconv_open("UTF-8", nom.c_str());
    if (cd == iconv_t(-1))
        return false;
    iconv_close(cd);
    return true;
}

// The detector's name for what uchardet says, within the known set where it can be.
std::string nomCanonique(std::string nom, const std::string& octets)
{
    nom = majuscules(nom);
    if (nom == "ASCII")
        return "UTF-8";
    if (nom == "UTF-16")
        return octets.size() >= 2 && octets[0] == '\xFE' && octets[1] == '\xFF' ? "UTF-16BE" : "UTF-16LE";
    if (nom == "GB2312" || nom == "GBK")
        return "GB18030";
    if (nom == "MAC-ROMAN" || nom == "MACROMAN")
        return "MACINTOSH";
    for (std::string_view connu : quorix::kEncodagesConnus)
        if (nom == connu)
            return nom;
    return iconvConnait(nom) ? nom : std::string();
}

int echec(const std::string& raison)
{
    outil::ecritFichier("detectenco-erreur.txt", raison + "\r\n");
    std::fprintf(stderr, "detect-encoding-quorix: %s\n", raison.c_str());
    return 1;
}

// Where [debut, fin) of a mapped file stops being UTF-8: `fin` when it is valid up to there,
// else the offset of its first invalid sequence (or of one cut by `fin`).
size_t finUtf8(const char* p, size_t debut, size_t fin)
{
    size_t valides = 0;
    outil::valideUtf8(p + debut, fin - debut, valides);
    return debut + valides;
}

// The check of a mapped file, in slices on threads. A slice starts on a byte that no sequence
// continues, so a valid file is cut between two sequences and each slice checks alone; the
// first slice that stops early gives the file's first fault.
bool octetsUtf8(const char* p, size_t n, size_t& position)
{
    constexpr size_t kTrancheMin = 8u << 20;
    const size_t nbTranches =
        std::max<size_t>(1, std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), n / kTrancheMin));
    std::vector<size_t> bornes{0};
    for (size_t t = 1; t < nbTranches; ++t) {
        size_t b = std::max(bornes.back(), n / nbTranches * t);
        while (b < n && (static_cast<unsigned char>(p[b]) & 0xC0) == 0x80)
            ++b;
        bornes.push_back(b);
    }
    bornes.push_back(n);
    std::vector<size_t> arrets(nbTranches);
    {
        std::vector<std::thread> fils;
        for (size_t t = 1; t < nbTranches; ++t)
            fils.emplace_back([&, t] { arrets[t] = finUtf8(p, bornes[t], bornes[t + 1]); });
        arrets[0] = finUtf8(p, bornes[0], bornes[1]);
        for (std::thread& f : fils)
            f.join();
    }
    for (size_t t = 0; t < nbTranches; ++t) {
        if (arrets[t] != bornes[t + 1]) {
            position = arrets[t];
            return false;
        }
    }
    return true;
}

// The whole file is UTF-8; otherwise `position` is the offset of its first invalid sequence.
bool fichierUtf8(const std::string& chemin, size_t& position, std::string& raison)
{
    std::FILE* f = outil::ouvreLecture(chemin, raison);
    if (f == nullptr) {
        return false;
    }
    struct stat etat {};
    if (::fstat(::fileno(f), &etat) == 0 && etat.st_size > 0) {
        const size_t n = static_cast<size_t>(etat.st_size);
        void* carte = ::mmap(nullptr, n, PROT_READ, MAP_PRIVATE, ::fileno(f), 0);
        if (carte != MAP_FAILED) {
            const bool valide = octetsUtf8(static_cast<const char*>(carte), n, position);
            ::munmap(carte, n);
            std::fclose(f);
            return valide;
        }
    }
    std::string bloc;
    std::vector<char> tampon(1 << 20);
    size_t debutBloc = 0;
    bool valide = true;
    for (;;) {
        const size_t n = std::fread(tampon.data(), 1, tampon.size(), f);
        if (n == 0)
            break;
        bloc.append(tampon.data(), n);
        size_t valides = 0;
        if (!outil::valideUtf8(bloc.data(), bloc.size(), valides)) {
            position = debutBloc + valides;
            valide = false;
            break;
        }
        bloc.erase(0, valides);
        debutBloc += valides;
    }
    std::fclose(f);
    if (valide && !bloc.empty()) {
        position = debutBloc;  // the file ends inside a sequence
        valide = false;
    }
    return valide;
}

// UTF-16 without a mark: Latin text puts a zero in every other byte, on the side of its order.
std::string utf16ParZeros(const std::string& s)
{
    const size_t paires = s.size() / 2;
    if (paires < 2)
        return {};
    size_t pairs = 0, impairs = 0;
    for (size_t i = 0; i < paires; ++i) {
        pairs += s[2 * i] == '\0' ? 1 : 0;
        impairs += s[2 * i + 1] == '\0' ? 1 : 0;
    }
    const bool le = impairs * 10 >= paires * 3 && pairs * 20 <= paires;
    const bool be = pairs * 10 >= paires * 3 && impairs * 20 <= paires;
    if (!le && !be)
        return {};
    // Surrogates come in pairs, high then low.
    bool hautEnAttente = false;
    for (size_t i = 0; i < paires; ++i) {
        const unsigned char a = static_cast<unsigned char>(s[2 * i]), b = static_cast<unsigned char>(s[2 * i + 1]);
        const unsigned int u = le ? (b << 8 | a) : (a << 8 | b);
        const bool haut = u >= 0xD800 && u <= 0xDBFF, bas = u >= 0xDC00 && u <= 0xDFFF;
        if ((bas && !hautEnAttente) || (hautEnAttente && !bas))
            return {};
        hautEnAttente = haut;
    }
    return le ? "UTF-16LE" : "UTF-16BE";
}

// Bytes above 0x7F that Western European text shows in Windows-1252: the accented letters of
// French, German, Spanish, Portuguese, Italian, Dutch and the Nordic languages, and the usual
// quotes, dashes and signs. Letters of other scripts read through it as rarer signs.
bool octetOccidental(unsigned char c)
{
    static constexpr unsigned char kSignes[] = {0x80, 0x85, 0x8C, 0x91, 0x92, 0x93, 0x94, 0x96, 0x97, 0x9C, 0x9F,
                                                0xA0, 0xA1, 0xA3, 0xA7, 0xA9, 0xAA, 0xAB, 0xB0, 0xB7, 0xBA, 0xBB, 0xBF};
    if (c >= 0xC0)
        return c != 0xD0 && c != 0xD7 && c != 0xDD && c != 0xDE && c != 0xF0 && c != 0xF7 && c != 0xFD && c != 0xFE;
    return std::find(std::begin(kSignes), std::end(kSignes), c) != std::end(kSignes);
}

// Plausible Latin-1 / Windows-1252: every high byte Western, in runs of one or two that do not
// look like UTF-8, and at most two letters in five. The number of high bytes goes to `hauts`.
bool plausibleOccidental(const std::string& s, size_t& hauts)
{
    hauts = 0;
    size_t lettres = 0, suite = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            suite = 0;
            lettres += std::isalpha(c) ? 1 : 0;
            continue;
        }
        if (!octetOccidental(c) || ++suite > 2)
            return false;
        const unsigned char avant = i > 0 ? static_cast<unsigned char>(s[i - 1]) : 0;
        if (suite == 2 && avant >= 0xC2 && avant <= 0xDF && c <= 0xBF)
            return false;
        ++hauts;
        ++lettres;
    }
    return hauts > 0 && hauts * 5 <= lettres * 2;
}

// Latin encodings that uchardet gives to short Western texts.
bool latinNonOccidental(const std::string& nom)
{
    static constexpr std::array<std::string_view, 13> kNoms = {
        "WINDOWS-1250", "ISO-8859-2",   "ISO-8859-3",   "ISO-8859-4",        "ISO-8859-9",
        "ISO-8859-10",  "ISO-8859-13",  "ISO-8859-14",  "ISO-8859-16",       "WINDOWS-1254",
        "WINDOWS-1257", "IBM852",       "MAC-CENTRALEUROPE"};
    return std::find(kNoms.begin(), kNoms.end(), nom) != kNoms.end();
}

// Whether a high byte that reads differently in `nom` than in Windows-1252 reads there as a sign
// that is no letter, as one of the rarest letters of that script, or as nothing at all.
bool lectureEtrange(const std::string& nom, const std::string& s)
{
    iconv_t versNom = iconv_open("UTF-32LE", nom.c_str());
    iconv_t versOcc = iconv_open("UTF-32LE", "WINDOWS-1252");
    bool etrange = false;
    std::array<bool, 256> vu{};
    const auto lit = [](iconv_t cd, unsigned char c) -> long {
        char entree = static_cast<char>(c);
        char sortie[8];
        char* e = &entree;
        char* o = sortie;
        size_t ne = 1, no = sizeof sortie;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &e, &ne, &o, &no) == size_t(-1) || no != 4)
            return -1;
        return static_cast<unsigned char>(sortie[0]) | static_cast<unsigned char>(sortie[1]) << 8
               | static_cast<unsigned char>(sortie[2]) << 16;
    };
    static constexpr char32_t kRares[] = {U'ŕ', U'Ŕ', U'ĺ', U'Ĺ', U'ħ', U'Ħ', U'ĥ', U'Ĥ', U'ĵ', U'Ĵ', U'ŝ', U'Ŝ',
                                          U'ŭ', U'Ŭ', U'ċ', U'Ċ', U'ġ', U'Ġ', U'ĝ', U'Ĝ', U'ĉ', U'Ĉ', U'ĸ', U'ŧ',
                                          U'Ŧ', U'ŋ', U'Ŋ', U'ĩ', U'Ĩ', U'ũ', U'Ũ', U'ŗ', U'Ŗ'};
    if (versNom != iconv_t(-1) && versOcc != iconv_t(-1)) {
        for (unsigned char c : s) {
            if (c < 0x80 || vu[c])
                continue;
            vu[c] = true;
            const long a = lit(versNom, c), b = lit(versOcc, c);
            if (a == b)
                continue;
            const bool lettre = (a >= 0xC0 && a <= 0x24F && a != 0xD7 && a != 0xF7) || (a >= 0x370 && a <= 0x52F);
            if (!lettre || std::find(std::begin(kRares), std::end(kRares), static_cast<char32_t>(a)) != std::end(kRares)) {
                etrange = true;
                break;
            }
        }
    }
    if (versNom != iconv_t(-1))
        iconv_close(versNom);
    if (versOcc != iconv_t(-1))
        iconv_close(versOcc);
    return etrange;
}

}  // namespace

int main()
{
    std::string parametres, raison;
    if (!outil::litFichier("param-detectenco.txt", parametres, raison))
        return echec(raison);
    const std::vector<std::string> lignes = outil::lignes(parametres);
    if (lignes.empty() || lignes[0].empty())
        return echec("no file named in param-detectenco.txt");
    const std::string& chemin = lignes[0];
    std::string octets;
    if (!outil::litFichier(chemin, octets, raison, kEchantillon))
        return echec(raison);

    std::string nom;
    size_t invalide = 0;
    raison.clear();
    if (octets.size() >= 2 && octets[0] == '\xFF' && octets[1] == '\xFE')
        nom = "UTF-16LE";
    else if (octets.size() >= 2 && octets[0] == '\xFE' && octets[1] == '\xFF')
        nom = "UTF-16BE";
    else if (!(nom = utf16ParZeros(octets)).empty()) {
        // named by its zero bytes
    } else if (fichierUtf8(chemin, invalide, raison))
        nom = "UTF-8";  // callers compare this text exactly; pure ASCII is UTF-8 too
    else if (!raison.empty())
        return echec(raison);
    else {
        if (invalide >= octets.size()) {
            std::string suite;
            if (!outil::litFichier(chemin, suite, raison, kEchantillon, static_cast<long>(invalide)))
                return echec(raison);
            octets += suite;
        }
        uchardet_t ud = uchardet_new();
        uchardet_handle_data(ud, octets.data(), octets.size());
        uchardet_data_end(ud);
        const std::string propose = majuscules(uchardet_get_charset(ud));
        uchardet_delete(ud);
        nom = nomCanonique(propose, octets);
        // The file was checked whole: whatever uchardet makes of a sample, it is not UTF-8; and
        // short texts give uchardet too little to tell Latin-1 from its neighbours.
        size_t hauts = 0;
        const bool utf8 = nom == "UTF-8";
        if (plausibleOccidental(octets, hauts)
            && (nom.empty() || utf8 || (latinNonOccidental(nom) && (hauts < 40 || lectureEtrange(nom, octets)))))
            nom = "WINDOWS-1252";
        else if (utf8)
            return echec("not valid UTF-8: an invalid sequence at byte " + std::to_string(invalide));
        if (nom.empty())
            return echec("encoding not recognised");
    }
    if (!outil::ecritFichier("encodetecte.txt", nom + "\r\n"))
        return echec("encodetecte.txt cannot be written");
    return 0;
}
