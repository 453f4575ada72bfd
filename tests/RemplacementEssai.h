#pragma once
// A segmentation killed at a chosen step of its base replacement, in a process of its own, for
// the tests that need what a killed run leaves: the steps are those the replacement names to
// quorix::EtapeRemplacement.

#include "RemplacementBase.h"
#include "VerrouFichier.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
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

// The file as if last touched that long ago (a lock of another machine's whose holder stopped);
// false when it cannot be.
inline bool Vieillit(const QString& chemin, std::chrono::seconds age)
{
    struct timespec quand[2] {};
    ::clock_gettime(CLOCK_REALTIME, &quand[0]);
    quand[0].tv_sec -= age.count();
    quand[1] = quand[0];
    return ::utimensat(AT_FDCWD, QFile::encodeName(chemin).constData(), quand, AT_SYMLINK_NOFOLLOW) == 0;
}

// A process that does `prends` and then waits to be killed, holding what it took (a lock, a run's
// work folder); tenu() says whether `prends` said it took it.
class ProcessusTenant {
public:
    explicit ProcessusTenant(const std::function<bool()>& prends)
    {
        int tube[2];
        if (::pipe(tube) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(tube[0]);
            const char fait = prends() ? '1' : '0';
            if (::write(tube[1], &fait, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(tube[1]);
        char fait = 0;
        m_tenu = ::read(tube[0], &fait, 1) == 1 && fait == '1';
        ::close(tube[0]);
    }
    ~ProcessusTenant() { tue(); }
    ProcessusTenant(const ProcessusTenant&) = delete;
    ProcessusTenant& operator=(const ProcessusTenant&) = delete;
    bool tenu() const { return m_tenu; }
    // What it holds stays as a killed process leaves it.
    void tue()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_tenu = false;
};

// A process that holds a lock file (a base's, a work folder's) until it is killed, standing for
// another machine (`hote`) when one is given.
class VerrouTenu : public ProcessusTenant {
public:
    explicit VerrouTenu(const QString& chemin, const QByteArray& hote = {})
        : ProcessusTenant([&] {
              if (!hote.isEmpty())
                  quorix::HoteCourant = [hote] { return hote; };
              // Held until the process is killed.
              return (new quorix::VerrouFichier)->prends(chemin) == quorix::VerrouFichier::Prise::Tenue;
          })
    {
    }
};

}  // namespace essai
