/*
 * Counts every form inside the chosen sections in one walk, then scores each frequent enough form
 * against the whole corpus with the hypergeometric model. Attached repeated segments follow,
 * counted from their own occurrence positions but scored with the same T and t. Nonzero scores are
 * gathered in one list, sorted at the end.
 */
#include "SpecifSections.h"

#include "InterfaceSegRep.h"
#include "Specif.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <algorithm>

ResultatSpecifSections CalculeSpecifsSections(const baseQuorix14& base, const decoupageEnSections14& decoupage,
                                              const std::vector<uint8_t>& choisies, int32_t fqMin,
                                              int32_t seuilPourcent, int32_t limite)
{
    ResultatSpecifSections r;
    const std::vector<int32_t>& texte = base.TexteNumerote();
    const std::vector<int32_t>& bornes = decoupage.Bornes;
    // N sections need N + 1 bounds. An empty list of bounds gives -1, and the walk does not run.
    const int32_t nbSections = std::min<int32_t>(decoupage.NbSections, int32_t(bornes.size()) - 1);
    const int32_t nbForm = base.Nbform();
    auto choisie = [&](int32_t s) { return s >= 0 && size_t(s) < choisies.size() && choisies[size_t(s)]; };

    // One walk over the chosen sections' items counts every form at once.
    std::vector<int32_t> f(size_t(std::max(nbForm, 0)), 0);
    for (int32_t s = 0; s < nbSections; ++s) {
        if (!choisie(s))
            continue;
        ++r.nbSections;
        const int32_t fin = std::min<int32_t>(bornes[size_t(s) + 1], int32_t(texte.size()));
        for (int32_t p = std::max(bornes[size_t(s)], 0); p < fin; ++p) {
            const int32_t e = texte[size_t(p)];
            // Items outside the form range count neither in f nor in t.
            if (e >= 0 && e < nbForm) {
                ++f[size_t(e)];
                ++r.t;
            }
        }
    }
    if (r.t == 0)
        return r;

    const double T = base.Nbocc();
    const double t = double(r.t);
    const double seuil = seuilPourcent * 0.01;
    // The table holds 0 to taille - 1, hence the + 1 to include ln(T!).
    const std::shared_ptr<TableLnFact> lnFact = TableLnFact::partagee(int64_t(std::max(T, t)) + 1);
    auto note = [&](int32_t entite, int32_t F, int32_t k) {
        const int32_t S = lnFact->SpecifArrondie(T, t, double(F), double(k), seuil, limite);
        if (S != 0)
            r.liste.push_back({entite, F, k, S});
    };
    for (int32_t e = 0; e < nbForm; ++e) {
        const int32_t F = base.RetourneFrq(e);
        if (F >= fqMin)
            note(e, F, f[size_t(e)]);
    }

    if (InterfaceSegRep* segments = base.SegmentsAttaches()) {
        // Segment k is the entity Nbart + 1 + k, the last one included.
        const int32_t nbSR = segments->nbSR();
        for (int32_t k = 0; k < nbSR; ++k) {
            const std::vector<int32_t> positions = segments->LocOccSeg(k);
            const int32_t F = int32_t(positions.size());
            if (F < fqMin)
                continue;
            int32_t dedans = 0;
            for (int32_t p : positions) {
                // The last bound not beyond p names the section: with bounds 0, 10, 25, position
                // 10 gives 1. A position before the first bound gives -1, which choisie refuses.
                // The bounds must be ascending.
                const int32_t s = int32_t(std::upper_bound(bornes.begin(), bornes.end(), p) - bornes.begin()) - 1;
                dedans += s < nbSections && choisie(s);
            }
            note(base.Nbart() + 1 + k, F, dedans);
        }
    }
    std::sort(r.liste.begin(), r.liste.end(), SpecifDecroissante);
    return r;
}
