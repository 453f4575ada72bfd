#pragma once
// The colours the main window hands out: the palette for new groups of forms with its cyclic
// current index, and the pale backgrounds of the pages, partition pages taking them in turn.

#include "Couleur.h"

#include <cstdint>
#include <vector>

class Palette {
public:
    Palette();

    std::vector<Couleur> RetournePalette() const { return palette; }
    // An empty list leaves the palette as it is; a shorter one brings the index back to 0
    // when it would point past its end.
    void FixePalette(const std::vector<Couleur>& couleurs);
    Couleur CouleurCourante() const;
    Couleur CouleurPrecedente() const;
    Couleur CouleurSuivante() const;
    Couleur AvanceCouleur();
    void FixeCouleurTgen(Couleur couleur) { couleurTgen = couleur; }

    // The background of a new partition page: entries 2 to 6 in turn.
    Couleur CouleurFondPartition();

    int32_t IndexCouleur() const { return indexCouleur; }

    std::vector<Couleur> couleursFond;
    int32_t indexCouleurFond = 2;
    Couleur couleurSelection = CouleurRGB(255, 250, 240);
    Couleur couleurTgen = 0;

private:
    std::vector<Couleur> palette;
    int32_t indexCouleur = 0;  // always a valid index into palette
};
