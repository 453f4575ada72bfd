#pragma once
// A dialog answered from the keyboard: run modally as the program runs it, with the user's keys
// typed where its focus is once it shows.

#include "DialoguesEssai.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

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

// The class and name of the widget that has the focus, for a failure's message.
inline std::string Focus()
{
    const QWidget* w = QApplication::focusWidget();
    return w ? std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() : "none";
}

}  // namespace essai
