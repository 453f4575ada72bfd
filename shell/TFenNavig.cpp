/*
 * Builds a tree whose nodes can hold a window in their user data, and brings that window forward
 * when the current node changes. FixeFenetre stores the window as a QPointer, so FenetreDe gives
 * null once the window is destroyed, and TreePagesChange then does nothing.
 */
#include "TFenNavig.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(QPointer<QWidget>)

TFenNavig::TFenNavig(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FenNavig"));
    setWindowTitle(QStringLiteral("FenNavig"));
    resize(280, 216);
    TreePages = new QTreeWidget(this);
    TreePages->setObjectName(QStringLiteral("TreePages"));
    TreePages->setHeaderHidden(true);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(TreePages);
    connect(TreePages, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* courant, QTreeWidgetItem*) { TreePagesChange(courant); });
}

void TFenNavig::FixeFenetre(QTreeWidgetItem* noeud, QWidget* fenetre)
{
    if (noeud)
        noeud->setData(0, Qt::UserRole, QVariant::fromValue(QPointer<QWidget>(fenetre)));
}

QWidget* TFenNavig::FenetreDe(const QTreeWidgetItem* noeud)
{
    if (!noeud)
        return nullptr;
    return noeud->data(0, Qt::UserRole).value<QPointer<QWidget>>().data();
}

void TFenNavig::TreePagesChange(QTreeWidgetItem* noeud)
{
    QWidget* fenetre = FenetreDe(noeud);
    if (!fenetre)
        return;
    // raise() does not restore a minimized window, so that is done first; a window in another
    // state keeps its size.
    if (fenetre->isMinimized())
        fenetre->showNormal();
    fenetre->raise();
}

void TFenNavig::closeEvent(QCloseEvent* e)
{
    // Docked or floating, the window stays until the program ends.
    e->ignore();
}
