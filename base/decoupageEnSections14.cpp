/*
 * Cuts a numbered text into consecutive units at chosen delimiter entries, then counts occurrences
 * per unit. The constructor stores the delimiters and runs the cutting, which fills the borders
 * that the counting methods read. Unit u covers positions from Bornes[u] up to, but not including,
 * Bornes[u + 1], so a delimiter belongs to the unit it opens.
 */
#include "decoupageEnSections14.h"

#include "Tgen.h"
#include "baseQuorix14.h"

#include <algorithm>

decoupageEnSections14::decoupageEnSections14(baseQuorix14* base, const int32_t* delimiteurs,
                                             int32_t nbDelimiteurs, int32_t special)
    : Base(base), Special(special)
{
    if (delimiteurs && nbDelimiteurs > 0)
        Delimiteurs.assign(delimiteurs, delimiteurs + nbDelimiteurs);
    NbDelimiteurs = int32_t(Delimiteurs.size());
    Decoupe();
}

void decoupageEnSections14::Decoupe()
{
    // Starting afresh lets the cutting run again after a public field such as Special or
    // Delimiteurs has changed.
    Bornes.assign(1, 0);
    Sections.clear();
    NbSections = 0;
    if (!Base) {
        Bornes.push_back(0);
        NbSections = 1;
        return;
    }
    const std::vector<int32_t>& texte = Base->TexteNumerote();
    const int32_t nbItem = int32_t(texte.size());
    const int32_t nbArt = Base->Nbart();
    const int32_t premierContenu = Base->Nbform() + Base->Nbponct() + Base->Nbcle();

    std::vector<uint8_t> estDelim(size_t(std::max(nbArt, 0)), 0);
    // Entries outside the article range are ignored, and a duplicate merely sets the same flag
    // again.
    for (int32_t d : Delimiteurs)
        if (d >= 0 && d < nbArt)
            estDelim[size_t(d)] = 1;

    int32_t contenu = -1, nbSpecial = 0, precedente = 0;
    for (int32_t p = 0; p < nbItem; ++p) {
        const int32_t e = texte[size_t(p)];
        // A key is followed by its content; a key without one names nothing.
        if (e == Special && p + 1 < nbItem) {
            const int32_t suivant = texte[size_t(p) + 1];
            // Numbers below premierContenu are forms, punctuation or keys; after one of those the
            // previous content stays in force.
            if (suivant >= premierContenu && suivant < nbArt)
                contenu = suivant;
        }
        // A delimiter at position 0 would open an empty unit.
        if (p > 0 && e >= 0 && e < nbArt && estDelim[size_t(e)]) {
            Bornes.push_back(p);
            Sections.push_back(section{precedente, p, contenu, nbSpecial});
            // Counted after the record is stored, so nbSpecial leaves out the delimiter that ends
            // the unit.
            if (e == Special)
                ++nbSpecial;
            precedente = p;
        }
    }
    // With 10 items and delimiters at 4 and 7, Bornes is 0, 4, 7, 10: three units, but two
    // Sections records.
    Bornes.push_back(nbItem);
    NbSections = int32_t(Bornes.size()) - 1;
}

int32_t decoupageEnSections14::NbOccTgenSection(const Tgen* tgen, int32_t u) const
{
    if (!tgen || !uniteValide(u))
        return 0;
    const std::vector<int32_t>& occ = tgen->OccurrencesTriees();
    // Both searches need ascending positions. For occurrences 2, 4, 9 and borders 4 and 7, they
    // stop at 4 and 9, giving 1.
    auto debut = std::lower_bound(occ.begin(), occ.end(), Bornes[size_t(u)]);
    auto fin = std::lower_bound(debut, occ.end(), Bornes[size_t(u) + 1]);
    return int32_t(fin - debut);
}

int32_t decoupageEnSections14::NbOccFormesSection(int32_t u) const
{
    if (!uniteValide(u))
        return 0;
    const int32_t nbForm = Base->Nbform();
    int32_t n = 0;
    for (int32_t p = Bornes[size_t(u)]; p < Bornes[size_t(u) + 1]; ++p) {
        const int32_t e = Base->Tnum(p);
        n += (e >= 0 && e < nbForm);
    }
    return n;
}

int32_t decoupageEnSections14::NbOccCodeSection(int32_t entree, int32_t u) const
{
    if (!uniteValide(u))
        return 0;
    int32_t n = 0;
    for (int32_t p = Bornes[size_t(u)]; p < Bornes[size_t(u) + 1]; ++p)
        n += Base->Tnum(p) == entree;
    return n;
}

std::vector<int32_t> decoupageEnSections14::NbOccTgenSections(const Tgen* tgen) const
{
    std::vector<int32_t> nb(size_t(NbSections), 0);
    if (!tgen)
        return nb;
    size_t u = 0;
    for (int32_t p : tgen->OccurrencesTriees()) {
        if (p < 0)
            continue;
        // A loop, since several units in a row may hold no occurrence; u never moves back.
        while (u < nb.size() && p >= Bornes[u + 1])
            ++u;
        if (u == nb.size())
            break;
        ++nb[u];
    }
    return nb;
}
