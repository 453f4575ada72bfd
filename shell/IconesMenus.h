#pragma once
// The pictures of the run-time popup menus, painted by the program: one small set per image
// list the windows name (the main window's menu list, the correspondence-analysis and
// clustering list, the section map's list, the charts' list), each picture chosen by its index.
// An index a list does not hold gives an empty icon.

#include <QIcon>

#include <cstdint>

enum class ListeIcones {
    Menus,   // the main window's list: the dictionary, list, group and queue menus
    AFC,     // the correspondence-analysis map and the dendrogram
    Carte,   // the section map's box menu
    Graphes  // the charts' save menu
};

QIcon IconeListe(ListeIcones liste, int32_t index);
// The number of pictures of a list, indexes 0 to that number - 1.
int32_t NbIcones(ListeIcones liste);

// The main window's list, as most menus name it.
inline QIcon IconeMenu(int32_t index) { return IconeListe(ListeIcones::Menus, index); }
