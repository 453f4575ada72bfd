/*
 * Merges the dictionaries that several tokenizers filled from parts of one text into a single one
 * with text-wide counts. partage takes over the first tokenizer's dictionary, joins the others to
 * it, rewrites the numbers of the parts already read, then hands the shared dictionary and the
 * frequent-token table to each tokenizer by plain pointer. rassemble comes last: it calls partage
 * itself if several tokenizers never shared, counts the shared tokens by ranges on threads, then
 * joins what each tokenizer holds of its own. The frequent-token table is dropped only after
 * videPartage has run on every tokenizer.
 */
#include "FusionDictionnaires.h"

#include <algorithm>
#include <array>

namespace quorix {

void FusionDictionnaires::partage(Decoupeurs& decoupeurs, Morceaux& morceaux, EquipeFils& equipe)
{
    // Tokenizer 0's dictionary is moved in whole, so the numbers in its parts stay valid; that is
    // why parts with fil 0 are skipped below.
    m_dictionnaire = std::make_unique<DictionnaireJetons>(std::move(decoupeurs[0]->dictionnaire));
    DictionnaireJetons& tout = *m_dictionnaire;
    // The parts share most of their tokens: room for twice the largest, grown if need be.
    size_t total = 0, plusGrand = tout.taille();
    for (const auto& d : decoupeurs) {
        total += d->dictionnaire.taille();
        plusGrand = std::max(plusGrand, d->dictionnaire.taille());
    }
    tout.reserve(std::min(total + tout.taille(), 2 * plusGrand));
    // vers[t][n] is the shared number of tokenizer t's token n; vers[0] stays empty because
    // nothing looks it up.
    std::vector<std::vector<int32_t>> vers(decoupeurs.size());
    for (size_t t = 1; t < decoupeurs.size(); ++t)
        tout.joint(decoupeurs[t]->dictionnaire, vers[t], [](size_t) {});
    equipe.pourChaque(
        morceaux.size(),
        [&](size_t i, int) {
            Morceau& m = *morceaux[i];
            if (m.fil <= 0)
                return;
            // In place while each number keeps its width; from the first that does not on, the
            // part is written again beside.
            const std::vector<int32_t>& siens = vers[size_t(m.fil)];
            uint16_t* p = m.numeros;
            uint16_t* const fin = p + m.nbUnites;
            while (p != fin) {
                int32_t n = 0;
                numeros::lit(p, n);
                const int32_t nouveau = siens[size_t(n)];
                // Numbers on either side of kLong differ in width, so overwriting across that
                // limit would spoil the next number or leave a gap. The break comes before p
                // moves: the number at p is still the old one, and the second loop starts again
                // from it.
                if ((uint32_t(n) < numeros::kLong) != (uint32_t(nouveau) < numeros::kLong))
                    break;
                p = numeros::ecrit(p, nouveau);
            }
            if (p == fin)
                return;
            const auto faits = size_t(p - m.numeros);
            // Room for the worst case, each number at kUnitesMax units; nbUnites is set below to
            // the length really used.
            m.recodes.resize(faits + numeros::kUnitesMax * m.nbNumeros);
            std::copy(m.numeros, p, m.recodes.data());
            uint16_t* o = m.recodes.data() + faits;
            for (const uint16_t* q = p; q != fin;) {
                int32_t n = 0;
                q = numeros::lit(q, n);
                o = numeros::ecrit(o, siens[size_t(n)]);
            }
            // From here the part reads from its own recodes, which must not be resized while
            // numeros is in use.
            m.numeros = m.recodes.data();
            m.nbUnites = size_t(o - m.recodes.data());
        },
        [] {});
    m_frequents = std::make_unique<JetonsFrequents>(tout, JetonsFrequents::kNombre);
    for (auto& d : decoupeurs)
        d->partage(m_dictionnaire.get(), m_frequents.get());
}

ComptesJetons FusionDictionnaires::rassemble(Decoupeurs& decoupeurs, Morceaux& morceaux, EquipeFils& equipe,
                                             int nbFils)
{
    ComptesJetons c;
    int64_t items = 0, mots = 0;
    for (const auto& m : morceaux) {
        items += int64_t(m->nbNumeros);
        mots += m->mots;
    }
    c.items = int32_t(items);
    c.mots = int32_t(mots);

    // The tokens of the tokenizers' own dictionaries join the shared one.
    const auto compte = [&c](char genre) {
        switch (genre) {
        case '0': ++c.formes; break;
        case '1': ++c.ponctuations; break;
        case '2': c.finLigneVue = true; break;
        case '3': ++c.cles; break;
        case '4': ++c.contenus; break;
        default: break;
        }
    };
    for (auto& d : decoupeurs)
        d->rendsComptes();
    if (!m_dictionnaire && decoupeurs.size() == 1) {
        // A single tokenizer read the whole text: its dictionary is the text's as it stands.
        m_dictionnaire = std::make_unique<DictionnaireJetons>(std::move(decoupeurs[0]->dictionnaire));
        decoupeurs[0]->dictionnaire.libere();
    } else if (!m_dictionnaire) {
        partage(decoupeurs, morceaux, equipe);
    }
    DictionnaireJetons& tout = *m_dictionnaire;
    const size_t communs = tout.taille();
    // Taken before the final joins lengthen the dictionary. With a single tokenizer it is the
    // whole dictionary, so each of its numbers counts as shared.
    m_nbCommuns = communs;
    size_t total = 0, plusGrand = 0;
    for (auto& d : decoupeurs) {
        d->videPartage();
        total += d->dictionnaire.taille();
        plusGrand = std::max(plusGrand, d->dictionnaire.taille());
    }
    tout.reserve(communs + std::min(total, 2 * plusGrand));
    // The shared tokens' kinds, and each thread's counts of them, a range of tokens per thread.
    const auto tranches = size_t(nbFils);
    std::vector<std::array<int32_t, 5>> genres(tranches);
    equipe.pourChaque(
        tranches,
        [&](size_t t, int) {
            // Neighbouring ranges share a bound, so each token falls in exactly one: 10 tokens
            // over 4 threads give [0, 2), [2, 5), [5, 7) and [7, 10). nbFils must be at least 1,
            // or no shared token would be counted.
            const size_t debut = communs * t / tranches, fin = communs * (t + 1) / tranches;
            std::array<int32_t, 5>& siens = genres[t];
            siens.fill(0);
            for (size_t p = debut; p < fin; ++p) {
                const char g = tout.genre(p);
                if (g >= '0' && g <= '4')
                    ++siens[size_t(g - '0')];
            }
            for (const auto& d : decoupeurs)
                tout.compte(d->comptesCommun, debut, fin);
        },
        [] {});
    for (const std::array<int32_t, 5>& g : genres) {
        c.formes += g[0];
        c.ponctuations += g[1];
        c.finLigneVue = c.finLigneVue || g[2] > 0;
        c.cles += g[3];
        c.contenus += g[4];
    }
    for (auto& d : decoupeurs) {
        c.cleMalFormee = c.cleMalFormee || d->cleMalFormee;
        const DictionnaireJetons& sien = d->dictionnaire;
        // One tokenizer after the other, since each join changes the shared dictionary. versGlobal
        // is filled here, before the tokenizer's own dictionary is freed.
        tout.joint(sien, d->versGlobal, [&](size_t p) { compte(sien.genre(p)); });
        d->dictionnaire.libere();
        d->comptesCommun = {};
    }
    m_frequents.reset();
    return c;
}

}  // namespace quorix
