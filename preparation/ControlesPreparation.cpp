#include "ControlesPreparation.h"

#include "GrillePreparation.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace prep {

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
    if (ligne)
        ligne->addWidget(l);
    return l;
}

QTableView* Grille(QWidget* page, const char* nom, QAbstractItemModel* modele, const std::vector<int>& largeurs)
{
    auto* vue = new QTableView(page);
    vue->setObjectName(QLatin1String(nom));
    vue->setModel(modele);
    QFont f(QStringLiteral("Padauk"));
    f.setPixelSize(12);
    vue->setFont(f);
    grille::PrepareVue(vue, largeurs);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    page->layout()->addWidget(vue);
    return vue;
}

void AjusteEntetes(QTableView* vue)
{
    const QHeaderView* entete = vue->horizontalHeader();
    const QFontMetrics m(entete->font());
    for (int c = 0; c < vue->model()->columnCount(); ++c) {
        const QString titre = vue->model()->headerData(c, Qt::Horizontal).toString();
        const int largeur = m.horizontalAdvance(titre) + 16;
        if (vue->columnWidth(c) < largeur)
            vue->setColumnWidth(c, largeur);
    }
}

void Place(QDialog& dialogue, QPoint position)
{
    dialogue.adjustSize();
    if (const QScreen* ecran = dialogue.screen()) {
        const QRect zone = ecran->availableGeometry();
        position.setX(std::clamp(position.x(), zone.left(), std::max(zone.left(), zone.right() - dialogue.width())));
        position.setY(std::clamp(position.y(), zone.top(), std::max(zone.top(), zone.bottom() - dialogue.height())));
    }
    dialogue.move(position);
}

void GrilleHauteurs::paintEvent(QPaintEvent* evenement)
{
    if (Hauteur && model()) {
        // Only the rows in view: a grid of many thousand rows is never measured whole.
        const int n = model()->rowCount();
        int y = 0;
        for (int r = std::max(rowAt(0), 0); r < n && y <= viewport()->height(); ++r) {
            const int h = Hauteur(r);
            if (rowHeight(r) != h)
                setRowHeight(r, h);
            y += h;
        }
    }
    QTableView::paintEvent(evenement);
}

}  // namespace prep
