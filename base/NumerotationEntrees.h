#pragma once
// The entries of a new base: each distinct token's alphabetical rank (by the user's collation,
// kinds apart) and its final number (the forms first, by decreasing frequency, then the other
// kinds in alphabetical order).

#include "DictionnaireJetons.h"
#include "EquipeFils.h"
#include "Memoire.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace quorix {

// One record per distinct token while the base is built.
struct EntreeDic {
    int32_t indexTexte = 0;
    int32_t frequence = 0;
    int32_t rang = 0;           // alphabetical rank
    int32_t numero = 0;         // final entry number
    int32_t numProvisoire = 0;  // order of first appearance
};

struct EntreesDic {
    Suite<EntreeDic> entrees;  // indexed by provisional number (the dictionary's)
    std::vector<int32_t> ordre;  // the provisional numbers by final number
    int32_t nbHapax = 0;         // forms met once
    int32_t freqMax = 0;         // the most frequent form's frequency
};

// The entries of the tokens of `tout`, of which nombreFormes are forms; the collation runs on the
// team's threads. avance(20) is called four times on the way (the gauge).
void NumeroteEntrees(const DictionnaireJetons& tout, int32_t nombreFormes, int nbFils, EquipeFils& equipe,
                     const std::function<void(int32_t)>& avance, EntreesDic& sortie);

}  // namespace quorix
