#pragma once
// A dialog answered from the keyboard: run modally as the program runs it, with the user's keys
// typed where its focus is once it shows.

#include "DialoguesEssai.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace essai {

// Every dialog of type D that comes is run modally; once it shows and is active, `tape` plays the
// user's keys in it; a dialog they leave open is then cancelled.
template <class D, class F>
void AuClavier(ReponsesDialogues& modaux, F tape)
{
    modaux.Pour<D>([tape](D& d) mutable {
        QTimer::singleShot(0, &d, [&d, &tape] {
            // The window system's activation is the dialog's transient parent's until it comes.
            EXPECT_TRUE(QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d; }, 5000))
                << d.metaObject()->className();
            tape(d);
            if (d.isVisible())
                d.reject();
        });
        return d.exec();
    });
}

// After a dialog: the window under it active again, as a window manager makes it (the offscreen
// platform has none), the focus back on the child the window gives it to. False when it does not
// come.
[[nodiscard]] inline bool Reactive(QWidget* fenetre)
{
    fenetre->activateWindow();
    return QTest::qWaitFor([fenetre] { return QApplication::activeWindow() == fenetre; }, 5000);
}

// The menu key where the focus is, as the window system sends it: a menu event from the keyboard.
inline void ToucheMenu()
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_TRUE(w);
    const QPoint centre = w->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, w->mapToGlobal(centre));
    QCoreApplication::sendEvent(w, &menu);
}

// The class and name of the widget that has the focus, for a failure's message.
inline std::string Focus()
{
    const QWidget* w = QApplication::focusWidget();
    if (!w)
        return "none";
    std::string nom = std::string(w->metaObject()->className()) + " " + w->objectName().toStdString();
    // An unnamed part of a named view: the view's name.
    if (w->objectName().isEmpty() && w->parentWidget())
        nom += " in " + w->parentWidget()->objectName().toStdString();
    return nom;
}

// Tab from where the focus is, round the window and back to where it started: each stop is in
// sight, enabled, named for a screen reader and drawn otherwise with the focus than without. The
// stops met; `etat` names the window's state in the failures.
inline std::set<QWidget*> TourDesArrets(const char* etat)
{
    std::set<QWidget*> arrets;
    for (int n = 0; n < 200; ++n) {
        QWidget* w = QApplication::focusWidget();
        if (!w || !arrets.insert(w).second)
            break;
        const std::string nom = std::string(etat) + ": " + Focus();
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << nom;
        // Whole within each of its parents, up to the window.
        QRect r = w->rect();
        for (const QWidget* p = w; !p->isWindow(); p = p->parentWidget())
            r = r.translated(p->pos()) & p->parentWidget()->rect();
        EXPECT_EQ(r.size(), w->size()) << nom << ": not all in sight";
        const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        EXPECT_FALSE(a && a->text(QAccessible::Name).trimmed().isEmpty()) << nom << ": no name";
        const QImage avecFocus = w->grab().toImage();
        w->clearFocus();
        EXPECT_NE(w->grab().toImage(), avecFocus) << nom << ": no focus frame";
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    return arrets;
}

}  // namespace essai
