#pragma once
// Factor planes drawn as characters in the listing.

#include "fichiers.h"
#include "formats.h"

#include <string>
#include <vector>

namespace facalc {

// Smallest and largest of v[0 .. n-1].
void minmax(int n, const float* v, float& vmin, float& vmax);

// Lists the points farther than s deviations from the origin and pulls them back to the
// border; false when there are too many of them to draw the plane.
bool periph(FichierTexte& listing, int n, float* x, float* y, const std::vector<std::string>& etiquettes, float s);

// One plane: n points, the last of which is the origin when origine is set; each label is
// three four-character words, of which nmots (at most 3) are shown.
void hplan(FichierTexte& listing, FichierTravail& grille, int n, int axe1, int axe2, float* x, float* y,
           const std::vector<std::string>& etiquettes, int nmots, int nlign, int npage, float s, bool origine);

}  // namespace facalc
