#include "TOngletsCouleur.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>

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

int TOngletsCouleur::OngletVoisin(int depuis, int pas, bool boucle) const
{
    const int n = count();
    if (n == 0 || (pas != 1 && pas != -1))
        return -1;
    if (depuis < 0 || depuis >= n)
        depuis = pas > 0 ? -1 : n;
    int i = depuis;
    for (int essai = 0; essai < n; ++essai) {
        i += pas;
        if (i < 0 || i >= n) {
            if (!boucle)
                return -1;
            i = i < 0 ? n - 1 : 0;
        }
        if (i == depuis)
            return -1;
        if (isTabVisible(i) && isTabEnabled(i))
            return i;
    }
    return -1;
}

void TOngletsCouleur::ChoisitOnglet(int index)
{
    if (index < 0 || index >= count() || index == currentIndex())
        return;
    setCurrentIndex(index);
    if (currentIndex() == index)
        emit OngletChoisi(index);
}

bool TOngletsCouleur::event(QEvent* e)
{
    // The user's own ways to a tab that the tab bar handles itself: a click, a mnemonic.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Shortcut:
        break;
    default:
        return QTabBar::event(e);
    }
    const int avant = currentIndex();
    const bool traite = QTabBar::event(e);
    const int apres = currentIndex();
    if (apres != avant && apres >= 0) {
        // A mnemonic still names a hidden tab: that tab is not to be reached.
        if (!isTabVisible(apres))
            setCurrentIndex(avant);
        else
            emit OngletChoisi(apres);
    }
    return traite;
}

void TOngletsCouleur::wheelEvent(QWheelEvent* e)
{
    // A touch pad that scrolls by pixels scrolls the strip, as the tab bar does; it never changes
    // the tab.
    const QInputDevice* appareil = e->device();
    if ((appareil && appareil->capabilities().testFlag(QInputDevice::Capability::PixelScroll))
        || !style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, this)) {
        const int avant = currentIndex();
        QTabBar::wheelEvent(e);
        if (currentIndex() != avant && currentIndex() >= 0)
            setCurrentIndex(avant);
        return;
    }
    // One notch, or turns that add up to one, moves one shown tab; up goes back.
    m_angleCumule += e->angleDelta();
    const int cransX = m_angleCumule.x() / QWheelEvent::DefaultDeltasPerStep;
    const int cransY = m_angleCumule.y() / QWheelEvent::DefaultDeltasPerStep;
    int pas = 0;
    if (cransX > 0 || cransY > 0)
        pas = -1;
    else if (cransX < 0 || cransY < 0)
        pas = 1;
    if (pas != 0)
        m_angleCumule = QPoint();
    const int cible = pas != 0 ? OngletVoisin(currentIndex(), pas, false) : -1;
    if (cible < 0) {
        e->ignore();
        return;
    }
    ChoisitOnglet(cible);
    e->accept();
}

void TOngletsCouleur::keyPressEvent(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Left && e->key() != Qt::Key_Right) {
        e->ignore();
        return;
    }
    const int pas = e->key() == (isRightToLeft() ? Qt::Key_Right : Qt::Key_Left) ? -1 : 1;
    const int cible = OngletVoisin(currentIndex(), pas, false);
    if (cible >= 0)
        ChoisitOnglet(cible);
}

void TPagesCouleur::keyPressEvent(QKeyEvent* e)
{
    const bool tabulation = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
    if (!tabulation || !(e->modifiers() & Qt::ControlModifier)) {
        QTabWidget::keyPressEvent(e);
        return;
    }
    const int pas = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier) ? -1 : 1;
    const int cible = Onglets->OngletVoisin(currentIndex(), pas, true);
    // No other shown tab: an enclosing page control may take the keys.
    if (cible < 0) {
        e->ignore();
        return;
    }
    Onglets->ChoisitOnglet(cible);
    if (!QApplication::focusWidget())
        Onglets->setFocus();
}
