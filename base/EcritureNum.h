#pragma once
// The .num file of a new base: the text's tokens in their order, each as its entry's final
// number on a line, made and written in order on the team's threads.

#include "Decoupeur.h"
#include "EquipeFils.h"
#include "NumerotationEntrees.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quorix {

// Writes the file at `chemin` from the parts in text order. A part's numbers below nbCommuns are
// the merged dictionary's, from it on those of its tokenizer's own dictionary, which
// versGlobal of its tokenizer (decoupeurs[fil]) turns into the merged one's. avance(20) is called
// before and after (the gauge). False when the file could not be written, its errno then in
// `code` when given. The file is not synced.
bool EcritFichierNum(const QString& chemin, const EntreesDic& entrees,
                     std::vector<std::unique_ptr<Morceau>>& morceaux,
                     const std::vector<std::unique_ptr<Decoupeur>>& decoupeurs, size_t nbCommuns, int nbFils,
                     EquipeFils& equipe, const std::function<void(int32_t)>& avance, int* code = nullptr);

}  // namespace quorix
