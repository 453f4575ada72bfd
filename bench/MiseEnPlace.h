#pragma once
// What the benchmark programs set up around their timed bodies: the one application of the
// program (offscreen where it has a display side), the tools and installed folders they copy
// from the build.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <initializer_list>
#include <string>
#include <type_traits>

namespace bench {

// The program's application of class A (QCoreApplication, QGuiApplication or QApplication),
// made on first use under the program's name; a display application draws offscreen.
template <class A>
A& ApplicationHorsEcran(const char* nom)
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static std::string programme;
        programme = nom;
        static char* argv[] = {programme.data(), nullptr};
        if constexpr (!std::is_same_v<A, QCoreApplication>)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new A(argc, argv);
    }
    return *static_cast<A*>(QCoreApplication::instance());
}

// The build's tool `nom` copied into the tools folder `rep` (ending with "/"), executable.
inline bool CopieOutil(const QString& nom, const QString& rep)
{
    const bool copie = QFile::copy(QStringLiteral(QUORIX_TOOLS_DIR "/") + nom, rep + nom);
    QFile::setPermissions(rep + nom, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return copie;
}

// The files of the installed program folder's `sous` folders (styles, illustrations...) copied
// into the same folders under `bin` (ending with "/").
inline void CopieDossiersInstalles(const QString& bin, std::initializer_list<const char*> sous)
{
    for (const char* s : sous) {
        const QDir source(QStringLiteral(QUORIX_INSTALLED_BIN "/") + QLatin1String(s));
        QDir().mkpath(bin + QLatin1String(s));
        for (const QString& f : source.entryList(QDir::Files))
            QFile::copy(source.filePath(f), bin + QLatin1String(s) + u'/' + f);
    }
}

}  // namespace bench
