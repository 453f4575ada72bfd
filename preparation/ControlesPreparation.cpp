/*
 * Offers the building blocks of the preparation screens: pages, tool bars, buttons, labels and
 * grids, plus a table view whose row heights come from a callback. A page is made first, since
 * Barre and Grille add to its vertical layout in the order they are called. GrilleHauteurs follows
 * its model's signals and recomputes only the rows concerned, or all of them after a reset.
 */
#include "ControlesPreparation.h"

#include "GrillePreparation.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace prep {

// The page has no parent: the caller must put it in a container or delete it.
QWidget* Page(const QString& nom)
{
    auto* page = new QWidget;
    page->setObjectName(nom);
    auto* disposition = new QVBoxLayout(page);
    disposition->setContentsMargins(4, 4, 4, 4);
    disposition->setSpacing(4);
    return page;
}

QHBoxLayout* Barre(QWidget* page)
{
    auto* ligne = new QHBoxLayout;
    ligne->setSpacing(6);
    // The cast is unchecked, so the page must carry a box layout, as those made by Page do.
    static_cast<QBoxLayout*>(page->layout())->addLayout(ligne);
    return ligne;
}

QToolButton* Image(QWidget* parent, QBoxLayout* ligne, const char* nom, const QString& signe)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nom));
    b->setText(signe);
    QFont f = b->font();
    f.setPixelSize(20);
    b->setFont(f);
    b->setFixedSize(36, 36);
    ligne->addWidget(b);
    return b;
}

QLabel* Etiquette(QWidget* parent, QBoxLayout* ligne, const char* nom, const QString& texte)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QLatin1String(nom));
    // Without a row the label is created but not laid out; the caller places it.
    if (ligne)
        ligne->addWidget(l);
    return l;
}

QTableView* Grille(QWidget* page, const char* nom, QAbstractItemModel* modele, const std::vector<int>& largeurs)
{
    auto* vue = new QTableView(page);
    vue->setObjectName(QLatin1String(nom));
    // The view does not take ownership of the model, which must be kept alive elsewhere.
    vue->setModel(modele);
    QFont f(QStringLiteral("Padauk"));
    f.setPixelSize(12);
    vue->setFont(f);
    grille::PrepareVue(vue, largeurs);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    page->layout()->addWidget(vue);
    return vue;
}

// Moves the dialog to the wanted position, pulled back inside the screen's available area. The
// size is adjusted first because the limits depend on it.
void Place(QDialog& dialogue, QPoint position)
{
    dialogue.adjustSize();
    if (const QScreen* ecran = dialogue.screen()) {
        const QRect zone = ecran->availableGeometry();
        // With an area from 0 to 1919 and a dialog 400 wide, x stops at 1519. The inner max covers
        // a dialog wider than the screen: the upper limit stays at the left edge, as std::clamp
        // needs ordered bounds.
        position.setX(std::clamp(position.x(), zone.left(), std::max(zone.left(), zone.right() - dialogue.width())));
        position.setY(std::clamp(position.y(), zone.top(), std::max(zone.top(), zone.bottom() - dialogue.height())));
    }
    dialogue.move(position);
}

GrilleHauteurs::GrilleHauteurs(QWidget* parent) : QTableView(parent)
{
    // Scrolling by pixel lets a row taller than the view be read in full.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void GrilleHauteurs::setModel(QAbstractItemModel* modele)
{
    // The base class connects its own handlers first, so the view already knows new rows when
    // their heights are set.
    QTableView::setModel(modele);
    if (!modele)
        return;
    connect(modele, &QAbstractItemModel::modelReset, this, [this] { AppliqueHauteurs(); });
    connect(modele, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int premiere, int derniere) { AppliqueHauteurs(premiere, derniere); });
    connect(modele, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& haut, const QModelIndex& bas) { AppliqueHauteurs(haut.row(), bas.row()); });
}

void GrilleHauteurs::AppliqueHauteurs(int premiere, int derniere)
{
    if (!Hauteur || !model())
        return;
    const int n = model()->rowCount();
    // A negative or too large last row means the end of the model; with no rows it becomes -1 and
    // the loop does not run.
    if (derniere < 0 || derniere >= n)
        derniere = n - 1;
    // The height is a sum over the row's text, cheap enough for every row of a large text.
    for (int r = std::max(premiere, 0); r <= derniere; ++r) {
        // The height is set only when it differs, which spares the view needless layout work.
        const int h = Hauteur(r);
        if (rowHeight(r) != h)
            setRowHeight(r, h);
    }
}

}  // namespace prep
