#include "EcritureDic.h"

#include "Memoire.h"
#include "OctetsUtf8.h"
#include "TexteUtf8.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace quorix {

bool EcritFichierDic(const QString& chemin, const DictionnaireJetons& tout, const EntreesDic& entrees, int nbFils,
                     EquipeFils& equipe, bool cleMalFormee, bool& clesCorrectes, int* code)
{
    const size_t n = tout.taille();
    const std::vector<int32_t>& ordre = entrees.ordre;
    EcrivainTexte dic;
    const auto echec = [&] {
        if (code)
            *code = dic.code();
        return false;
    };
    if (!dic.ouvre(chemin))
        return echec();
    // The lines made on the threads, a share each, and written in order.
    const size_t parts = std::clamp<size_t>(n / 8192, 1, size_t(nbFils));
    // In memory that costs the system less to hand out than the heap's small pages.
    std::vector<Suite<char>> lignes(parts);
    std::vector<uint8_t> correctes(parts, 1);
    const auto fais = [&](size_t t, int) {
        Suite<char>& sortie = lignes[t];
        const size_t debut = n * t / parts, fin = n * (t + 1) / parts;
        // The most the lines take, without reading the tokens: two numbers, two tabs, CR LF and
        // the text, a short one or one of the long ones.
        const size_t total = (fin - debut) * (2 * 11 + 4 + DictionnaireJetons::kCourt) + tout.octetsLongs();
        sortie.reserve(total, Memoire::Pages::AuBesoin);
        sortie.resize(total);
        size_t taille = 0;
        // The entries and the slots of the tokens a few lines ahead are fetched while a line is
        // made: in the alphabetical order, each is far from the one before.
        constexpr size_t kAvance = 8;
        for (size_t r = debut; r < fin; ++r) {
            if (r + 2 * kAvance < fin)
                __builtin_prefetch(&entrees.entrees[size_t(ordre[r + 2 * kAvance])]);
            if (r + kAvance < fin)
                tout.prepareJeton(size_t(entrees.entrees[size_t(ordre[r + kAvance])].indexTexte));
            const EntreeDic& d = entrees.entrees[size_t(ordre[r])];
            const auto e = size_t(d.indexTexte);
            const uint8_t* const octets = tout.octets(e);
            const uint32_t longueur = tout.longueur(e);
            const char* ecrit = reinterpret_cast<const char*>(octets);
            size_t l = longueur;
            if (tout.genre(e) == '2') {
                ecrit = "\u00B6";
                l = 2;
            }
            char* const ligne = sortie.data() + taille;
            char* o = utf8::ecritNombre(ligne, d.frequence);
            *o++ = '\t';
            o = utf8::ecritNombre(o, d.rang);
            *o++ = '\t';
            std::memcpy(o, ecrit, l);
            o += l;
            *o++ = '\r';
            *o++ = '\n';
            taille += size_t(o - ligne);
            // Past 60 units with the kind character.
            if (std::memchr(octets, '>', longueur) || utf8::unitesDe(octets, octets + longueur) + 1 > kUnitesMaxCle)
                correctes[t] = 0;
        }
        sortie.resize(taille);
    };

    if (parts > 1)
        equipe.pourChaque(parts, fais, [] {});
    else
        fais(0, 0);
    bool correct = !cleMalFormee;
    for (size_t t = 0; t < parts; ++t) {
        dic.ecritOctets(std::string_view(lignes[t].data(), lignes[t].size()));
        correct = correct && correctes[t];
    }
    clesCorrectes = correct;
    return dic.ferme() || echec();
}

}  // namespace quorix
