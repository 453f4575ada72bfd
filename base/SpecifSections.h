#pragma once
// Specificities of a group of sections of a cutting against the whole corpus: the forms (and the
// attached repeated segments) over- or under-used in those sections. The section map and the
// main window's specificities command both choose sections and call this.

#include "StructSpec.h"

#include <cstdint>
#include <vector>

class baseQuorix14;
class decoupageEnSections14;

struct ResultatSpecifSections {
    std::vector<StructSpec> liste; // score not 0, greatest first (ties in no set order)
    int32_t nbSections = 0;        // chosen sections
    int64_t t = 0;                 // form occurrences in the chosen sections
};

// choisies: one flag per section of the cutting (missing flags count as not chosen).
// T is the base's Nbocc; a form or segment is tried when its corpus frequency reaches fqMin,
// even when it is absent from the chosen sections. seuilPourcent is the probability threshold
// in percent, limite the floor exponent. With t = 0 nothing is listed.
ResultatSpecifSections CalculeSpecifsSections(const baseQuorix14& base, const decoupageEnSections14& decoupage,
                                              const std::vector<uint8_t>& choisies, int32_t fqMin,
                                              int32_t seuilPourcent, int32_t limite = -50);
