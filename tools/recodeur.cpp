// The transcoder: reads a file path and an encoding name from param-recodeur-utf8.txt and
// writes the file's text as UTF-8 with a byte-order mark to in.txt, or writes
// erreur-recodeur-utf8.txt on any failure, never a partial in.txt. Runs in the tools folder.

#include "OutilCommun.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>

namespace {

int echec(const std::string& raison)
{
    std::remove("in.txt.part");
    outil::ecritFichier("erreur-recodeur-utf8.txt", raison + "\r\n");
    std::fprintf(stderr, "recodeur: %s\n", raison.c_str());
    return 1;
}

// Strict conversion: invalid or incomplete input is an error, never replaced.
bool convertit(const std::string& source, const std::string& encodage, std::string& sortie)
{
    iconv_t cd = iconv_open("UTF-8", encodage.c_str());
    if (cd == iconv_t(-1))
        return false;
    sortie.clear();
    std::string tampon(65536, '\0');
    char* entree = const_cast<char*>(source.data());
    size_t resteEntree = source.size();
    bool ok = true;
    for (;;) {
        char* sortiePtr = tampon.data();
        size_t resteSortie = tampon.size();
        const size_t r = iconv(cd, resteEntree ? &entree : nullptr, &resteEntree, &sortiePtr, &resteSortie);
        sortie.append(tampon.data(), tampon.size() - resteSortie);
        if (r == size_t(-1)) {
            if (errno == E2BIG)
                continue;
            ok = false;  // EILSEQ or EINVAL
            break;
        }
        if (resteEntree == 0) {
            // Flush any shift state, then stop.
            char* fin = tampon.data();
            size_t resteFin = tampon.size();
            iconv(cd, nullptr, nullptr, &fin, &resteFin);
            sortie.append(tampon.data(), tampon.size() - resteFin);
            break;
        }
    }
    iconv_close(cd);
    return ok;
}

// An encoding name and nothing else: iconv would take "//IGNORE" or "//TRANSLIT" after it as
// orders to drop or replace what does not convert.
bool nomSimple(const std::string& nom)
{
    if (nom.empty() || nom.size() > 40 || !std::isalnum(static_cast<unsigned char>(nom[0])))
        return false;
    return std::all_of(nom.begin(), nom.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == ':';
    });
}

}  // namespace

int main()
{
    std::string parametres, raison;
    if (!outil::litFichier("param-recodeur-utf8.txt", parametres, raison))
        return echec(raison);
    const std::vector<std::string> lignes = outil::lignes(parametres);
    if (lignes.size() < 2 || lignes[0].empty() || lignes[1].empty())
        return echec("param-recodeur-utf8.txt needs a file and an encoding");
    if (!nomSimple(lignes[1]))
        return echec("\"" + lignes[1] + "\" is not an encoding name");
    std::string source;
    if (!outil::litFichier(lignes[0], source, raison))
        return echec(raison);

    std::string texte;
    // glibc's converter passes on, from UTF-8, five-byte forms and code points past U+10FFFF.
    if (!convertit(source, lignes[1], texte) || !outil::estUtf8Valide(texte))
        return echec("cannot convert " + lignes[0] + " from " + lignes[1]);
    if (texte.rfind("\xEF\xBB\xBF", 0) == 0)
        texte.erase(0, 3);  // the source's own mark, once
    if (!outil::ecritFichier("in.txt", "\xEF\xBB\xBF" + texte))
        return echec("in.txt cannot be written");
    return 0;
}
