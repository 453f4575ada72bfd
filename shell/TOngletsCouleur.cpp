#include "TOngletsCouleur.h"

#include <QPainter>

#include <algorithm>

TOngletsCouleur::TOngletsCouleur(QWidget* parent, QSize taille, QPoint decalage,
                                 std::function<TCouleur(int)> couleur)
    : QTabBar(parent), m_taille(taille), m_decalage(decalage), m_couleur(std::move(couleur))
{
    setUsesScrollButtons(true);
    setExpanding(false);
    setDrawBase(false);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

QFont TOngletsCouleur::policeOnglet(bool actif) const
{
    QFont f = font();
    f.setPointSize(8);
    f.setBold(actif || font().bold());
    return f;
}

QSize TOngletsCouleur::tabSizeHint(int index) const
{
    // A caption longer than the tab in some languages widens its own tab rather than be cut.
    const int texte = QFontMetrics(policeOnglet(true)).horizontalAdvance(tabText(index));
    return {std::max(m_taille.width(), m_decalage.x() + texte + 6), m_taille.height()};
}

void TOngletsCouleur::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        const QRect r = tabRect(i);
        if (!r.isValid())
            continue;
        const TCouleur c = m_couleur(i);
        g.setPen(Qt::black);
        g.setBrush(QColor(RougeDe(c), VertDe(c), BleuDe(c)));
        g.drawRect(r.adjusted(0, 0, -1, -1));
        const bool actif = i == currentIndex();
        const QFont f = policeOnglet(actif);
        g.setFont(f);
        g.setPen(actif ? QColor(0, 0, 255) : palette().color(QPalette::WindowText));
        const QFontMetrics m(f);
        g.drawText(r.left() + m_decalage.x(), r.top() + m_decalage.y() + m.ascent(), tabText(i));
    }
}
