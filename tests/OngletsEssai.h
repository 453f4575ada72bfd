#pragma once
// The user's ways to another tab, for the window tests of every folder: a click on a tab, the
// mouse wheel over the tab strip, keys. Each is an event sent the way the window system sends it;
// one that its widget leaves goes on to the parents, as a real one does.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>

namespace essai {

// The left button pressed and released at a point of a widget; a disabled widget lets it pass, as
// it does a real one.
inline void Clique(QWidget* cible, QPointF point)
{
    const QPointF ecran = cible->mapToGlobal(point);
    QMouseEvent appui(QEvent::MouseButtonPress, point, ecran, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cible, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, point, ecran, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cible, &relache);
}

inline void Clique(QWidget* cible)
{
    Clique(cible, QRectF(cible->rect()).center());
}

// The left button pressed and released on tab i.
inline void CliqueOnglet(QTabBar* barre, int i)
{
    Clique(barre, barre->tabRect(i).center());
}
inline void CliqueOnglet(QTabWidget* pages, int i)
{
    CliqueOnglet(pages->tabBar(), i);
}

// The wheel of a mouse turned by that many notches over the tab strip, one event a notch:
// positive toward the user (on to the next tab), negative away.
inline void TourneMolette(QTabBar* barre, int crans)
{
    const QPointF point(barre->width() / 2.0, barre->height() / 2.0);
    for (int i = 0; i < std::abs(crans); ++i) {
        QWheelEvent e(point, barre->mapToGlobal(point), QPoint(), QPoint(0, crans > 0 ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(barre, &e);
    }
}
inline void TourneMolette(QTabWidget* pages, int crans)
{
    TourneMolette(pages->tabBar(), crans);
}

// A key pressed and released on a widget (the one with the focus).
inline void Touche(QWidget* cible, int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
{
    QKeyEvent appui(QEvent::KeyPress, touche, modificateurs);
    QCoreApplication::sendEvent(cible, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, modificateurs);
    QCoreApplication::sendEvent(cible, &relache);
}
// A key typed as the keyboard sends it, shortcuts first, to the widget that has the focus (the
// application's focus when no widget is named).
inline void Tape(int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier, QWidget* cible = nullptr)
{
    if (!cible)
        cible = QApplication::focusWidget();
    if (cible)
        QTest::keyClick(cible, Qt::Key(touche), modificateurs);
}
// Ctrl+Tab, or Ctrl+Shift+Tab as the keyboard gives it (the back-tab key), typed on a widget.
inline void CtrlTab(QWidget* cible, bool arriere = false)
{
    if (arriere)
        Tape(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, cible);
    else
        Tape(Qt::Key_Tab, Qt::ControlModifier, cible);
}

}  // namespace essai
