#pragma once
// What a real browser shows of a local page: the DOM that headless Chromium builds from it.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace essai {

inline QString Chromium()
{
    return QStandardPaths::findExecutable(QStringLiteral("chromium"));
}

// The rendered DOM of the page; "" when the browser did not run, with the reason in `erreur`.
inline QString RenduNavigateur(const QString& page, QString* erreur = nullptr)
{
    const QString programme = Chromium();
    QTemporaryDir profil;  // a fresh profile: nothing of an earlier run is reused
    if (programme.isEmpty() || !profil.isValid()) {
        if (erreur)
            *erreur = QStringLiteral("chromium (Debian package chromium) is needed");
        return QString();
    }
    QProcess p;
    p.start(programme, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                        QStringLiteral("--disable-quic"), QStringLiteral("--no-first-run"),
                        QStringLiteral("--disable-background-networking"),
                        QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                        QStringLiteral("--user-data-dir=") + profil.path(), QStringLiteral("--dump-dom"),
                        QUrl::fromLocalFile(page).toString()});
    // A guard against a browser that never returns, not a measure of speed.
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        if (erreur)
            *erreur = QStringLiteral("chromium failed on ") + page + QStringLiteral(": ")
                      + QString::fromUtf8(p.readAllStandardError().right(2000));
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace essai
