#pragma once
// The label style of one element of a correspondence-analysis map, as the element style dialog
// leaves it for the map to copy into the element. The main window keeps one while the program
// runs; it is not written to the configuration file.

#include "TCouleur.h"

#include <cstdint>

struct StyleElementAFC {
    int32_t tailleFonteElementAFC = 10;
    bool grasElementAFC = false;
    bool italiqueElementAFC = false;
    TCouleur couleurFondElementAFC = CouleurRGB(255, 255, 255);
    TCouleur couleurCadreElementAFC = CouleurRGB(0, 0, 0);
    TCouleur couleurTexteElementAFC = CouleurRGB(0, 0, 0);
};
