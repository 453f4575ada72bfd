/*
 * Flows items into rows aligned at their bottom edge. disposeDans does the work for both
 * heightForWidth, which only measures, and setGeometry, which also moves the items, so both break
 * the rows at the same places. Empty items, such as those of hidden widgets, take no room in the
 * hints or in the rows. The layout owns its items until takeAt hands one back.
 */
#include "DispositionFlux.h"

#include <QWidget>

#include <algorithm>

DispositionFlux::DispositionFlux(QWidget* parent, int espaceH, int espaceV)
    : QLayout(parent), m_espaceH(espaceH), m_espaceV(espaceV)
{
}

DispositionFlux::~DispositionFlux()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void DispositionFlux::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int DispositionFlux::count() const
{
    return int(m_items.size());
}

QLayoutItem* DispositionFlux::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem* DispositionFlux::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int DispositionFlux::heightForWidth(int largeur) const
{
    return disposeDans(QRect(0, 0, largeur, 0), false);
}

QSize DispositionFlux::sizeHint() const
{
    QSize s;
    int visibles = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize t = item->sizeHint();
        s.rwidth() += t.width();
        s.setHeight(std::max(s.height(), t.height()));
        ++visibles;
    }
    // Three visible items have two gaps; the max keeps a layout without visible items from getting
    // a negative gap.
    s.rwidth() += std::max(visibles - 1, 0) * m_espaceH;
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize DispositionFlux::minimumSize() const
{
    QSize s;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty())
            s = s.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void DispositionFlux::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    disposeDans(rect, true);
}

int DispositionFlux::disposeDans(const QRect& rect, bool place) const
{
    const QRect zone = rect.marginsRemoved(contentsMargins());
    int x = zone.x();
    int y = zone.y();
    int hauteurLigne = 0;
    // Items of one row share its height, aligned at its bottom like controls under their labels.
    QList<QLayoutItem*> ligne;
    // Reads y and hauteurLigne by reference, so it must run before they move on to the next row.
    const auto termineLigne = [&] {
        if (place)
            for (QLayoutItem* item : ligne) {
                // The geometry is read back because an item may have taken less than its hint. In
                // a row 30 px high starting at y = 0, an item 20 px high ends up at y = 10.
                const QRect g = item->geometry();
                item->setGeometry(QRect(QPoint(g.x(), y + hauteurLigne - g.height()), g.size()));
            }
        ligne.clear();
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize t = item->sizeHint();
        // ligne is filled even when only measuring, since it tells whether the row already has an
        // item; the first one stays even if it is too wide.
        if (!ligne.isEmpty() && x + t.width() > zone.right() + 1) {
            termineLigne();
            x = zone.x();
            y += hauteurLigne + m_espaceV;
            hauteurLigne = 0;
        }
        // A provisional place at the top of the row: its final height is known only once the row
        // ends.
        if (place)
            item->setGeometry(QRect(QPoint(x, y), t));
        ligne.append(item);
        x += t.width() + m_espaceH;
        hauteurLigne = std::max(hauteurLigne, t.height());
    }
    // The last row has no following item to close it.
    termineLigne();
    const QMargins m = contentsMargins();
    return y + hauteurLigne - rect.y() + m.bottom();
}
