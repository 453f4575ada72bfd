// dendrix: the clustering of forms. Run with no arguments in the tools folder, it reads the row
// table data_cah.txt that the correspondence analysis left, builds Ward's hierarchy of the
// rows on their factor coordinates, cuts it into ten classes and writes cah_sor.txt (the
// classes and their forms) and Arbre14formes.txt (the classes top to bottom with their levels).
// When it cannot compute it writes neither, says why on stderr and exits with 1.

#include "HierarchieWard.h"

#include <cstdio>
#include <string>

namespace {

int echec(const std::string& raison)
{
    std::fprintf(stderr, "dendrix: %s\n", raison.c_str());
    return 1;
}

}  // namespace

int main()
{
    const char* const resultats[] = {"cah_sor.txt", "Arbre14formes.txt"};
    // Results of an earlier run must never pass for this one's.
    for (const char* f : resultats)
        std::remove(f);

    std::string texte, raison;
    if (!outil::litFichier("data_cah.txt", texte, raison))
        return echec(raison);
    dendrix::Tableau t;
    if (!dendrix::LitTableau(texte, t, raison))
        return echec("data_cah.txt: " + raison);
    texte.clear();
    texte.shrink_to_fit();

    const dendrix::Coupe coupe = dendrix::Coupure(t, dendrix::Ward(t));
    if (!outil::ecritFichier(resultats[0], dendrix::EcritCahSor(coupe))
        || !outil::ecritFichier(resultats[1], dendrix::EcritArbre(coupe))) {
        for (const char* f : resultats)
            std::remove(f);
        return echec("cannot write the results in the current folder");
    }
    return 0;
}
