#pragma once
// Which picture of an image list each item of a run-time menu shows, for the window tests of
// every folder.

#include "IconesMenus.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>

#include <vector>

namespace essai {

// The index of the list's picture that the icon shows; -1 for no icon or a picture of no index.
inline int IndexIcone(const QIcon& icone, ListeIcones liste)
{
    if (icone.isNull())
        return -1;
    const QImage image = icone.pixmap(16, 16).toImage();
    for (int32_t k = 0; k < NbIcones(liste); ++k) {
        const QIcon candidat = IconeListe(liste, k);
        if (!candidat.isNull() && candidat.pixmap(16, 16).toImage() == image)
            return k;
    }
    return -1;
}

// One index per item of the menu, separators left out, in menu order (a sub-menu counts as the
// item that opens it).
inline std::vector<int> IndexIcones(const QMenu* menu, ListeIcones liste)
{
    std::vector<int> index;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            index.push_back(IndexIcone(a->icon(), liste));
    return index;
}

// The sub-menu of the item of that caption, or null.
inline QMenu* SousMenu(const QMenu* menu, const QString& texte)
{
    for (QAction* a : menu->actions())
        if (a->menu() && a->text() == texte)
            return a->menu();
    return nullptr;
}

// The item of that caption, or null.
inline QAction* Item(const QMenu* menu, const QString& texte)
{
    for (QAction* a : menu->actions())
        if (a->text() == texte)
            return a;
    return nullptr;
}

}  // namespace essai
