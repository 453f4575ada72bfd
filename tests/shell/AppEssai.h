#pragma once
// The one QApplication of the shell tests (offscreen platform), made on first use.

#include <QApplication>

namespace essai {

inline QApplication& AppEssai()
{
    static int argc = 1;
    static char nom[] = "quorix_shell_tests";
    static char* argv[] = {nom, nullptr};
    if (!qApp) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

}  // namespace essai
