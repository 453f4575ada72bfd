#include "NumerotationEntrees.h"

#include "Collateur.h"

#include <QString>

#include <algorithm>
#include <utility>

namespace quorix {

void NumeroteEntrees(const DictionnaireJetons& tout, int32_t nombreFormes, int nbFils, EquipeFils& equipe,
                     const std::function<void(int32_t)>& avance, EntreesDic& sortie)
{
    avance(20);
    Suite<EntreeDic>& dic = sortie.entrees;
    std::vector<int32_t>& ordre = sortie.ordre;
    const size_t n = tout.taille();
    dic.resize(n);
    for (size_t p = 0; p < n; ++p)
        dic[p] = {int32_t(p), tout.occurrences(p), 0, 0, int32_t(p)};
    avance(20);

    // Each text is made when its key is, kind character first; grouping on that character keeps
    // the kinds apart whatever the collation does with a leading digit. The keys are made in the
    // order of the numbers, whose slots are in no order: each slot is fetched a few texts ahead.
    ordre = Collateur::instance().ordre(
        n,
        [&tout, n](size_t p, QString& t) {
            if (p + 8 < n)
                tout.prepareJeton(p + 8);
            tout.texte(p, t);
        },
        nbFils,
        [&equipe](size_t nb, const std::function<void(size_t)>& f) {
            equipe.pourChaque(nb, [&f](size_t i, int) { f(i); }, [] {});
        });
    const auto genreAvant = [&tout](int32_t a, int32_t b) { return tout.genre(size_t(a)) < tout.genre(size_t(b)); };
    if (!std::is_sorted(ordre.begin(), ordre.end(), genreAvant))
        std::stable_sort(ordre.begin(), ordre.end(), genreAvant);
    for (size_t r = 0; r < n; ++r)
        dic[size_t(ordre[r])].rang = int32_t(r);
    avance(20);

    // The forms by decreasing frequency, then by rank, which is their place here: both in one
    // word each, sorted without going back to the records.
    const auto nbFormes = size_t(nombreFormes);
    Suite<uint64_t> cles;
    Suite<int32_t> formes;
    cles.resize(nbFormes);
    formes.resize(nbFormes);
    for (size_t r = 0; r < nbFormes; ++r) {
        formes[r] = ordre[r];
        cles[r] = uint64_t(uint32_t(INT32_MAX - dic[size_t(ordre[r])].frequence)) << 32 | r;
    }
    // The keys are distinct and their low words rise: two stable passes on 16 bits of the
    // frequency each give std::sort's order in linear time.
    {
        Suite<uint64_t> autres;
        autres.resize(nbFormes);
        std::vector<uint32_t> places(size_t(1) << 16);
        for (const int decalage : {32, 48}) {
            std::fill(places.begin(), places.end(), 0u);
            for (const uint64_t c : cles)
                ++places[(c >> decalage) & 0xFFFF];
            uint32_t somme = 0;
            for (uint32_t& p : places)
                somme += std::exchange(p, somme);
            for (const uint64_t c : cles)
                autres[places[(c >> decalage) & 0xFFFF]++] = c;
            std::swap(cles, autres);
        }
    }
    for (size_t e = 0; e < nbFormes; ++e)
        ordre[e] = formes[size_t(cles[e] & 0xFFFFFFFFu)];
    sortie.nbHapax = 0;
    for (size_t e = 0; e < n; ++e) {
        EntreeDic& d = dic[size_t(ordre[e])];
        d.numero = int32_t(e);
        if (int32_t(e) < nombreFormes && d.frequence == 1)
            ++sortie.nbHapax;
    }
    sortie.freqMax = nombreFormes > 0 ? dic[size_t(ordre[0])].frequence : 0;
    avance(20);
}

}  // namespace quorix
