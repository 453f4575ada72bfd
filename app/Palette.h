#pragma once
// The colours the main window hands out: the palette for new groups of forms with its cyclic
// current index, the colours of groups made without one, and the pale backgrounds of the pages,
// partition pages taking them in turn.

#include "TCouleur.h"
#include "Tgen.h"

#include <cstdint>
#include <vector>

class Palette {
public:
    Palette();

    std::vector<TCouleur> RetournePalette() const { return palette; }
    // An empty list leaves the palette as it is; a shorter one brings the index back to 0
    // when it would point past its end.
    void FixePalette(const std::vector<TCouleur>& couleurs);
    TCouleur CouleurCourante() const;
    TCouleur CouleurPrecedente() const;
    TCouleur CouleurSuivante() const;
    TCouleur AvanceCouleur();
    void FixeCouleurTgen(TCouleur couleur) { couleurTgen = couleur; }

    // The background of a new partition page: entries 2 to 6 in turn.
    TCouleur CouleurFondPartition();

    int32_t IndexCouleur() const { return indexCouleur; }
    // The fill of central tab i: its background colour, partition pages past the seventh taking
    // the partition cycle again.
    TCouleur CouleurOnglet(int32_t index) const;

    std::vector<TCouleur> couleursFond;
    int32_t indexCouleurFond = 2;
    TCouleur couleurSelection = CouleurRGB(255, 250, 240);
    TCouleur couleurTgen = 0;
    // The turn of the colours of groups made without one, shared by every window.
    CouleursTgen couleursGroupes;

private:
    std::vector<TCouleur> palette;
    int32_t indexCouleur = 0;  // always a valid index into palette
};
