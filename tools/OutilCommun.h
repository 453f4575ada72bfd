#pragma once
// What the tool programs share: they run in the tools folder (their working directory) and
// read their parameter files as data.

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace outil {

inline std::optional<std::string> litFichier(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        return std::nullopt;
    std::string contenu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad())
        return std::nullopt;
    return contenu;
}

inline bool ecritFichier(const std::string& chemin, const std::string& contenu)
{
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(contenu.data(), std::streamsize(contenu.size()));
    f.close();
    return bool(f);
}

// The lines of a parameter file: optional UTF-8 mark, CR LF, LF or CR line ends.
inline std::vector<std::string> lignes(std::string texte)
{
    if (texte.rfind("\xEF\xBB\xBF", 0) == 0)
        texte.erase(0, 3);
    std::vector<std::string> resultat;
    std::string courante;
    for (size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == '\r' || c == '\n') {
            resultat.push_back(courante);
            courante.clear();
            if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n')
                ++i;
        } else {
            courante += c;
        }
    }
    if (!courante.empty())
        resultat.push_back(courante);
    return resultat;
}

inline bool estUtf8Valide(const std::string& s)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t suite = 0;
        unsigned int cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            suite = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            suite = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            suite = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (size_t k = 1; k <= suite; ++k) {
            if (i + k >= n)
                return false;
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((suite == 2 && cp < 0x800) || (suite == 3 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += suite + 1;
    }
    return true;
}

}  // namespace outil
