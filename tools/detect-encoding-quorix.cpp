// The encoding detector: reads the path of one file from param-detectenco.txt, writes the name
// of its encoding to encodetecte.txt, or detectenco-erreur.txt when the file cannot be read or
// its encoding cannot be named. Runs in the tools folder.

#include "EncodagesConnus.h"
#include "OutilCommun.h"

#include <uchardet.h>

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace {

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

}  // namespace

int main()
{
    const auto parametres = outil::litFichier("param-detectenco.txt");
    if (!parametres)
        return echec("param-detectenco.txt cannot be read");
    const std::vector<std::string> lignes = outil::lignes(*parametres);
    if (lignes.empty() || lignes[0].empty())
        return echec("no file named in param-detectenco.txt");
    const auto octets = outil::litFichier(lignes[0]);
    if (!octets)
        return echec("cannot read " + lignes[0]);

    std::string nom;
    if (octets->size() >= 2 && ((*octets)[0] == '\xFF' && (*octets)[1] == '\xFE'))
        nom = "UTF-16LE";
    else if (octets->size() >= 2 && ((*octets)[0] == '\xFE' && (*octets)[1] == '\xFF'))
        nom = "UTF-16BE";
    else if (outil::estUtf8Valide(*octets))
        nom = "UTF-8";  // callers compare this text exactly; pure ASCII is UTF-8 too
    else {
        uchardet_t ud = uchardet_new();
        uchardet_handle_data(ud, octets->data(), octets->size());
        uchardet_data_end(ud);
        nom = nomCanonique(uchardet_get_charset(ud), *octets);
        uchardet_delete(ud);
        if (nom.empty())
            return echec("encoding not recognised");
    }
    if (!outil::ecritFichier("encodetecte.txt", nom + "\r\n"))
        return echec("encodetecte.txt cannot be written");
    return 0;
}
