#pragma once
// The section map's records read and set a column at a time, as the map tests state them: one
// value per section, in section order.

#include "ModeleCarteSections.h"

#include <cstdint>
#include <vector>

namespace essai {

using EtatSection = ModeleCarteSections::EtatSection;

template <class T>
std::vector<int32_t> Colonne(const ModeleCarteSections& m, T EtatSection::*champ)
{
    std::vector<int32_t> valeurs;
    for (int32_t s = 0; s < m.NbSections(); ++s)
        valeurs.push_back(int32_t(m.Section(s).*champ));
    return valeurs;
}

// The selected (marked) flags of the sections, set as clicks would leave them; the list is one
// flag per section.
inline void FixeSelection(ModeleCarteSections& m, const std::vector<int32_t>& drapeaux)
{
    for (size_t s = 0; s < drapeaux.size(); ++s)
        m.Selectionne(int32_t(s), drapeaux[s] != 0);
}

inline void FixeMarquage(ModeleCarteSections& m, const std::vector<int32_t>& drapeaux)
{
    for (size_t s = 0; s < drapeaux.size(); ++s)
        m.Marque(int32_t(s), drapeaux[s] != 0);
}

}  // namespace essai
