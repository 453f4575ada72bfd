/*
 * Hands out colours through two cyclic indexes, one over the group palette and one over the page
 * backgrounds. Backgrounds 0 and 1 stay out of the partition cycle, which wraps to 2. The palette
 * is never empty, since the constructor fills it and FixePalette ignores an empty list; the
 * getters rely on this when they index it or take a modulo.
 */
#include "Palette.h"

#include <cstddef>

Palette::Palette()
    : couleursFond{CouleurRGB(240, 240, 240), CouleurRGB(255, 250, 240), CouleurRGB(220, 220, 200),
                   CouleurRGB(250, 240, 230), CouleurRGB(230, 230, 220), CouleurRGB(255, 240, 245),
                   CouleurRGB(255, 250, 250)},
      palette{CouleurRGB(0, 0, 255),   CouleurRGB(255, 0, 0),     CouleurRGB(0, 128, 0),
              CouleurRGB(0, 0, 0),     CouleurRGB(255, 128, 0),   CouleurRGB(0, 255, 0),
              CouleurRGB(0, 255, 255), CouleurRGB(128, 0, 128),   CouleurRGB(128, 128, 128),
              CouleurRGB(255, 0, 255)}
{
}

void Palette::FixePalette(const std::vector<TCouleur>& couleurs)
{
    if (couleurs.empty())
        return;
    palette = couleurs;
    if (indexCouleur >= int32_t(palette.size()))
        indexCouleur = 0;
}

TCouleur Palette::CouleurCourante() const { return palette[std::size_t(indexCouleur)]; }

TCouleur Palette::CouleurPrecedente() const
{
    // Index 0 is handled apart because subtracting 1 from an unsigned 0 would wrap round.
    return palette[indexCouleur == 0 ? palette.size() - 1 : std::size_t(indexCouleur) - 1];
}

TCouleur Palette::CouleurSuivante() const
{
    return palette[(std::size_t(indexCouleur) + 1) % palette.size()];
}

TCouleur Palette::AvanceCouleur()
{
    indexCouleur = int32_t((std::size_t(indexCouleur) + 1) % palette.size());
    return CouleurCourante();
}

TCouleur Palette::CouleurFondPartition()
{
    // The index and the list are public, so an outside change may have left the index out of the
    // cycle.
    if (indexCouleurFond < 2 || indexCouleurFond >= int32_t(couleursFond.size()))
        indexCouleurFond = 2;
    const TCouleur couleur = couleursFond[std::size_t(indexCouleurFond)];
    if (++indexCouleurFond >= int32_t(couleursFond.size()))
        indexCouleurFond = 2;
    return couleur;
}

TCouleur Palette::CouleurOnglet(int32_t index) const
{
    const auto& fonds = couleursFond;
    const int32_t n = int32_t(fonds.size());
    if (n == 0)
        return CouleurRGB(240, 240, 240);
    if (index < 0)
        return fonds[0];
    if (index < n)
        return fonds[size_t(index)];
    if (n <= 2)
        return fonds[size_t(n - 1)];
    // With 7 backgrounds the cycle has 5 entries: tab 7 gives 2 + 5 % 5 = 2, tab 11 gives 2 + 9 %
    // 5 = 6, and tab 12 is back at 2.
    return fonds[size_t(2 + (index - 2) % (n - 2))];
}
