#pragma once
// What the tool programs share: they run in the tools folder (their working directory) and
// read their parameter files as data.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace outil {

// Opens a file for reading, or gives the reason it cannot be read: it is a folder, a pipe, a
// device or anything else that is not a plain file (opening a pipe would wait for a writer, a
// device may never end), or it is missing. Opened without waiting, then checked.
inline std::FILE* ouvreLecture(const std::string& chemin, std::string& raison)
{
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        raison = "cannot open " + chemin + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat etat {};
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        raison = S_ISDIR(etat.st_mode) ? chemin + " is a folder, not a file" : chemin + " is not a plain file";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (f == nullptr) {
        raison = "cannot open " + chemin + ": " + std::strerror(errno);
        ::close(fd);
    }
    return f;
}

// Reads the file, or `limite` bytes of it from `debut` on. False with the reason when it is not
// a plain file, is missing or cannot be read; never throws.
inline bool litFichier(const std::string& chemin, std::string& contenu, std::string& raison,
                       size_t limite = static_cast<size_t>(-1), long debut = 0)
{
    contenu.clear();
    std::FILE* f = ouvreLecture(chemin, raison);
    if (f == nullptr) {
        return false;
    }
    if (debut > 0 && std::fseek(f, debut, SEEK_SET) != 0) {
        raison = "cannot read " + chemin + ": " + std::strerror(errno);
        std::fclose(f);
        return false;
    }
    char tampon[1 << 16];
    while (contenu.size() < limite) {
        const size_t n = std::fread(tampon, 1, std::min(sizeof tampon, limite - contenu.size()), f);
        contenu.append(tampon, n);
        if (n == 0) {
            break;
        }
    }
    const bool erreur = std::ferror(f) != 0;
    const int code = errno;
    std::fclose(f);
    if (erreur) {
        raison = "cannot read " + chemin + ": " + std::strerror(code);
        return false;
    }
    return true;
}

// Writes the file whole under a temporary name, then renames it: a reader never sees a part.
inline bool ecritFichier(const std::string& chemin, const std::string& contenu)
{
    const std::string partiel = chemin + ".part";
    std::FILE* f = std::fopen(partiel.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool ecrit = std::fwrite(contenu.data(), 1, contenu.size(), f) == contenu.size();
    if (std::fclose(f) != 0 || !ecrit || std::rename(partiel.c_str(), chemin.c_str()) != 0) {
        std::remove(partiel.c_str());
        return false;
    }
    return true;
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

// Checks UTF-8 from p[0] on. True when nothing invalid was met; `valides` is then where a
// sequence cut by the end of the bytes starts (n when there is none), so that a reader by
// blocks can carry it over. False when a sequence is invalid; `valides` is then its offset.
inline bool valideUtf8(const char* p, size_t n, size_t& valides)
{
    const auto suiteOk = [p](size_t k) { return (static_cast<unsigned char>(p[k]) & 0xC0) == 0x80; };
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (c < 0x80) {
            ++i;
            // Runs of ASCII, eight bytes at a time.
            uint64_t mot = 0;
            while (i + 8 <= n && (std::memcpy(&mot, p + i, 8), (mot & 0x8080808080808080ULL) == 0))
                i += 8;
            continue;
        }
        // Whole sequences first: the second byte alone tells an overlong form, a surrogate or a
        // code point past U+10FFFF. The rest (faults, a sequence cut by the end) below.
        const unsigned char d = i + 1 < n ? static_cast<unsigned char>(p[i + 1]) : 0;
        if (c >= 0xC2 && c <= 0xDF && i + 1 < n && suiteOk(i + 1)) {
            i += 2;
            continue;
        }
        if (c >= 0xE0 && c <= 0xEF && i + 2 < n && suiteOk(i + 1) && suiteOk(i + 2)
            && !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0)) {
            i += 3;
            continue;
        }
        if (c >= 0xF0 && c <= 0xF4 && i + 3 < n && suiteOk(i + 1) && suiteOk(i + 2) && suiteOk(i + 3)
            && !(c == 0xF0 && d < 0x90) && !(c == 0xF4 && d >= 0x90)) {
            i += 4;
            continue;
        }
        size_t suite = 0;
        unsigned int cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            suite = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            suite = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            suite = 3;
            cp = c & 0x07;
        } else {
            valides = i;
            return false;
        }
        size_t k = 1;
        for (; k <= suite && i + k < n; ++k) {
            const unsigned char o = static_cast<unsigned char>(p[i + k]);
            if ((o & 0xC0) != 0x80) {
                valides = i;
                return false;
            }
            cp = (cp << 6) | (o & 0x3F);
        }
        if (k <= suite) {
            valides = i;  // cut by the end: may go on in the next block
            return true;
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((suite == 2 && cp < 0x800) || (suite == 3 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF)) {
            valides = i;
            return false;
        }
        i += suite + 1;
    }
    valides = n;
    return true;
}

inline bool estUtf8Valide(const std::string& s)
{
    size_t valides = 0;
    return valideUtf8(s.data(), s.size(), valides) && valides == s.size();
}

}  // namespace outil
