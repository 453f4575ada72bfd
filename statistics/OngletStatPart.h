#pragma once
// A page of the partition window. Each page builds its own controls and keeps what it shows;
// the window holds the pages, names them in its tab table and routes the commands they ask for
// (menus, other windows) to its host. A page of this class alone is an empty page that another
// command's window docks into.

#include "TCouleur.h"

#include <QPoint>
#include <QWidget>

#include <cstdint>

class QTableView;

class OngletStatPart : public QWidget {
    Q_OBJECT
public:
    // The page's name (its object name) is the one the main window's sheets use for its tab.
    OngletStatPart(const QString& nom, QWidget* parent = nullptr);

    // Takes in the window another command made; it fills the page. Null docks nothing.
    void Accueille(QWidget* fenetre);
    // The term a grid row of the page names (ligne 0 is the header row); -1 when there is none.
    virtual int32_t TermeLigne(int32_t ligne) const;

    // A view of the partition window's grids: no editing or selection, fixed row heights, the
    // header's sections sized by hand.
    static QTableView* PrepareGrille(QTableView* grille, const QString& nom);
    static void Colore(QWidget* w, TCouleur c);

signals:
    // The term menu asked for over grid row `ligne` (-1: no row), to open at `global`.
    void MenuTermes(int32_t ligne, QPoint global);

protected:
    // The term menu of a right click on the grid.
    void MenuSurGrille(QTableView* grille);
};
