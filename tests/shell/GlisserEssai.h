#pragma once
// A drag from the dictionary, as tests of several folders drop it, and a drop as the drag
// machinery delivers it.

#include "TQuorixDragObject.h"
#include "baseQuorix14.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QString>
#include <QWidget>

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

// A drop on the widget, entered then dropped; whether the target took it.
inline bool Depose(QWidget* cible, QMimeData* donnees)
{
    QDragEnterEvent entree(QPoint(2, 2), Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cible, &entree);
    if (!entree.isAccepted())
        return false;
    QDropEvent depot(QPointF(2, 2), Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cible, &depot);
    return depot.isAccepted();
}

inline bool Depose(QWidget* cible, std::shared_ptr<TQuorixDragObject> objet)
{
    QuorixMimeData donnees(std::move(objet));
    return Depose(cible, &donnees);
}

}  // namespace essai
