/*
 * Builds groups of text positions, from base entries or from a ready list, and answers membership
 * questions about them. The constructors that have positions pass them to AffecteOccurrences,
 * which derives the sorted lists that the mask and the lookup read. Colours come from the caller
 * or from a shared rotating index.
 */
#include "Tgen.h"

#include "baseQuorix14.h"

#include <algorithm>

Tgen::Tgen(baseQuorix14* base, const int32_t* entites, int32_t nbEntites, const QString& libelle,
           int32_t couleur)
    : Base(base)
{
    if (entites && nbEntites > 0)
        Entites.assign(entites, entites + nbEntites);
    // Counted from the vector, not the argument: a null pointer or a negative count gives 0, which
    // guards Entites[0] below.
    NbEntites = int32_t(Entites.size());
    if (Base && NbEntites > 0)
        AffecteOccurrences(Base->LocOccFor(Entites));
    if (!libelle.isEmpty())
        Libelle = libelle;
    else if (Base && NbEntites > 0)
        Libelle = Base->RetourneGraphie(Entites[0], false) +
                  (NbEntites > 1 ? QStringLiteral("+") : QString());
    Couleur = couleur == -1 ? TableCouleurs[0] : couleur;
}

int32_t CouleursTgen::Suivante()
{
    // Moves before reading: a new object gives entry 1 here, but entry 0 from Prend.
    m_index = (m_index + 1) % int32_t(Tgen::TableCouleurs.size());
    return Tgen::TableCouleurs[size_t(m_index)];
}

int32_t CouleursTgen::Prend()
{
    const int32_t couleur = Tgen::TableCouleurs[size_t(m_index)];
    m_index = (m_index + 1) % int32_t(Tgen::TableCouleurs.size());
    return couleur;
}

Tgen::Tgen(const std::vector<int32_t>& positions, const QString& libelle, CouleursTgen& couleurs)
    : Libelle(libelle + QStringLiteral("...")), Couleur(couleurs.Suivante())
{
    AffecteOccurrences(positions);
}

Tgen::Tgen(baseQuorix14* base, const QString& libelle, const std::vector<int32_t>& positions, CouleursTgen& couleurs)
    : Libelle(libelle), Couleur(couleurs.Prend()), Base(base)
{
    AffecteOccurrences(positions);
}

void Tgen::AffecteOccurrences(const std::vector<int32_t>& positions)
{
    ListeOcc = positions;
    Occurrences = positions;
    NbOcc = int32_t(positions.size());
    m_occTriees = positions;
    if (!std::is_sorted(m_occTriees.begin(), m_occTriees.end()))
        std::sort(m_occTriees.begin(), m_occTriees.end());
    // Sorting has to come first, as unique only removes adjacent equals. Positions 7, 3, 7 give
    // NbOcc 3, m_occTriees 3, 7, 7 and EnsembleOcc 3, 7.
    EnsembleOcc = m_occTriees;
    EnsembleOcc.erase(std::unique(EnsembleOcc.begin(), EnsembleOcc.end()), EnsembleOcc.end());
}

std::vector<uint8_t> Tgen::RetourneMasque() const
{
    if (!Base)
        return {};
    const int32_t nbItem = Base->Nbitem();
    std::vector<uint8_t> masque(size_t(std::max(nbItem, 0)), 0);
    // Positions outside the base's items are skipped, so none writes past the mask.
    for (int32_t p : EnsembleOcc)
        if (p >= 0 && p < nbItem)
            masque[size_t(p)] = 1;
    return masque;
}

bool Tgen::ContientPosition(int32_t position) const
{
    // Relies on EnsembleOcc staying ascending; reordering that public list would break the search.
    return std::binary_search(EnsembleOcc.begin(), EnsembleOcc.end(), position);
}
