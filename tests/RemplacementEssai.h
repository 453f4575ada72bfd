#pragma once
// A segmentation killed at a chosen step of its base replacement, in a process of its own, for
// the tests that need what a killed run leaves: the steps are those the replacement names to
// quorix::EtapeRemplacement.

#include "RemplacementBase.h"

#include <QByteArray>
#include <QString>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace essai {

// Runs f in a child process that kills itself before the first step for which `arret` (the
// step's rank from 1, and its text) is true. The step it was killed at, "" when f ended first.
inline QString TueQuand(const std::function<bool(int rang, const QString& etape)>& arret,
                        const std::function<void()>& f)
{
    int tube[2];
    if (::pipe(tube) != 0)
        return QStringLiteral("no pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        int n = 0;
        quorix::EtapeRemplacement = [&](const QString& etape) {
            if (arret(++n, etape)) {
                const QByteArray nom = etape.toUtf8();
                if (::write(tube[1], nom.constData(), size_t(nom.size())) != nom.size())
                    ::_exit(2);
                ::raise(SIGKILL);
            }
        };
        f();
        ::_exit(0);
    }
    ::close(tube[1]);
    QByteArray nom;
    char tampon[256];
    for (ssize_t lu; (lu = ::read(tube[0], tampon, sizeof tampon)) > 0;)
        nom.append(tampon, lu);
    ::close(tube[0]);
    int etat = 0;
    ::waitpid(pid, &etat, 0);
    const bool tue = WIFSIGNALED(etat) && WTERMSIG(etat) == SIGKILL;
    return tue ? QString::fromUtf8(nom) : QString();
}

// Killed at the first step that starts with `debut`.
inline QString TueAuDebut(const QString& debut, const std::function<void()>& f)
{
    return TueQuand([debut](int, const QString& etape) { return etape.startsWith(debut); }, f);
}

}  // namespace essai
