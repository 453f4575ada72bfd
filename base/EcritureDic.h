#pragma once
// The .dic file of a new base: a line per entry in final number order, its frequency, its
// alphabetical rank and its text (a line end's as the pilcrow).

#include "DictionnaireJetons.h"
#include "EquipeFils.h"
#include "NumerotationEntrees.h"

#include <QString>

namespace quorix {

// Writes the file at `chemin`, its lines made on the team's threads. clesCorrectes is then
// whether the keys are correct: none was ill-formed (cleMalFormee false), and no key type or
// content holds '>' or, with its kind character, more than kUnitesMaxCle units. False when the
// file could not be written (clesCorrectes is left alone when it could not be opened), its errno
// then in `code` when given.
bool EcritFichierDic(const QString& chemin, const DictionnaireJetons& tout, const EntreesDic& entrees, int nbFils,
                     EquipeFils& equipe, bool cleMalFormee, bool& clesCorrectes, int* code = nullptr);

}  // namespace quorix
