/*
 * Gives a partition page its bare frame, a vertical layout without margins, and the helpers its
 * pages use for grids, backgrounds and right-click menus. A right click on a prepared grid leaves
 * as the MenuTermes signal, with the row already shifted to the numbering in which 0 is the
 * header.
 */
#include "OngletStatPart.h"

#include "Utilsq3.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

OngletStatPart::OngletStatPart(const QString& nom, QWidget* parent) : QWidget(parent)
{
    setObjectName(nom);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
}

void OngletStatPart::Accueille(QWidget* fenetre)
{
    // A window already docked here is left alone, so a repeated call does not add it to the layout
    // twice.
    if (!fenetre || fenetre->parentWidget() == this)
        return;
    fenetre->setParent(this);
    fenetre->setWindowFlags(Qt::Widget);
    layout()->addWidget(fenetre);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    fenetre->show();
}

int32_t OngletStatPart::TermeLigne(int32_t) const
{
    return -1;
}

QTableView* OngletStatPart::PrepareGrille(QTableView* grille, const QString& nom)
{
    grille->setObjectName(nom);
    grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille->setSelectionMode(QAbstractItemView::NoSelection);
    grille->setWordWrap(false);
    grille->verticalHeader()->hide();
    grille->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grille->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grille->horizontalHeader()->setHighlightSections(false);
    return grille;
}

void OngletStatPart::Colore(QWidget* w, TCouleur c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, VersQColor(c));
    w->setPalette(p);
}

void OngletStatPart::MenuSurGrille(QTableView* grille)
{
    grille->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grille, &QTableView::customContextMenuRequested, this, [this, grille](const QPoint& p) {
        // For a scroll area the point comes in viewport coordinates, which indexAt expects and the
        // viewport maps to the screen.
        const QModelIndex i = grille->indexAt(p);
        // Model row 0 is the first data row and goes out as 1.
        emit MenuTermes(i.isValid() ? i.row() + 1 : -1, grille->viewport()->mapToGlobal(p));
    });
}
