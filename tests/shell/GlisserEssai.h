#pragma once
// A drag from the dictionary, as tests of several folders drop it.

#include "TQuorixDragObject.h"
#include "baseQuorix14.h"

#include <QString>

#include <memory>
#include <vector>

namespace essai {

// The selected forms in row order, without colour.
inline std::shared_ptr<TTgenDragObject> FormesDuDictionnaire(const baseQuorix14& base, const std::vector<QString>& formes)
{
    auto objet = std::make_shared<TTgenDragObject>(nullptr, int32_t(formes.size()), 0xFFFFFF, QString());
    for (size_t i = 0; i < formes.size(); ++i)
        objet->Entites[i] = base.LocFormDic(formes[i], true);
    return objet;
}

}  // namespace essai
