/*
 * Wraps child items over as many lines as the given width requires, each line centred vertically.
 * Measuring and placing share one loop in place(): heightForWidth runs it without touching the
 * items, setGeometry runs it and moves them, so the height announced to Qt matches the one used.
 * The layout owns the items in its list and deletes them at the end.
 */
#include "DispositionFluide.h"

#include <QWidget>

#include <algorithm>

DispositionFluide::DispositionFluide(QWidget* parent, int espacement) : QLayout(parent), m_espacement(espacement)
{
}

DispositionFluide::~DispositionFluide()
{
    // takeAt gives null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void DispositionFluide::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* DispositionFluide::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSize DispositionFluide::minimumSize() const
{
    QSize taille;
    // With a minimum of 40, a hint of 120 and a maximum of 100, an item asks for 100 here, the
    // width place() will give it.
    for (const QLayoutItem* item : m_items)
        taille = taille.expandedTo(item->minimumSize().expandedTo(item->sizeHint().boundedTo(item->maximumSize())));
    const QMargins m = contentsMargins();
    return taille + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize DispositionFluide::sizeHint() const
{
    // All on one line.
    int largeur = 0, hauteur = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        largeur += (largeur > 0 ? m_espacement : 0) + item->sizeHint().width();
        hauteur = std::max(hauteur, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(largeur + m.left() + m.right(), hauteur + m.top() + m.bottom());
}

void DispositionFluide::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

int DispositionFluide::place(const QRect& rect, bool applique) const
{
    const QRect zone = rect.marginsRemoved(contentsMargins());
    int x = zone.x(), y = zone.y(), hauteurLigne = 0;
    // Items of one line share its height and are centred in it.
    QList<QPair<QLayoutItem*, QPoint>> ligne;
    const auto ferme = [&] {
        for (const auto& [item, p] : ligne) {
            const QSize t = item->sizeHint().boundedTo(item->maximumSize());
            item->setGeometry(QRect(QPoint(p.x(), p.y() + (hauteurLigne - t.height()) / 2), t));
        }
        ligne.clear();
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize t = item->sizeHint().boundedTo(item->maximumSize());
        // QRect::right() is x + width - 1, hence the + 1. The first test keeps an item wider than
        // the zone on its line instead of wrapping forever onto empty ones. In a zone of 100 with
        // a gap of 6, items of 60 and 40 need 106, so the second wraps.
        if (x > zone.x() && x + t.width() > zone.right() + 1) {
            if (applique)
                ferme();
            x = zone.x();
            y += hauteurLigne + m_espacement;
            hauteurLigne = 0;
        }
        if (applique)
            ligne.append({item, QPoint(x, y)});
        x += t.width() + m_espacement;
        hauteurLigne = std::max(hauteurLigne, t.height());
    }
    if (applique)
        ferme();
    const QMargins m = contentsMargins();
    return y + hauteurLigne - rect.y() + m.bottom();
}
