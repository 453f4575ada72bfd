#pragma once
// Who a process is, written into the files that mark its work: its host (the host name, the
// boot and the process namespace, so that a pid means one process), its pid and the time it
// started, and a token of its own. A file that names its process this way says more than a
// folder's name: only a run writes one, and whoever reads it can tell whether its writer is
// still there.
//
// VerrouFichier is a lock made of such a file, created exclusively: unlike flock(2), which
// holds only within one view of a folder, it holds across every view (bind and FUSE mounts) and
// every machine that shares the folder. Its holder touches it while it holds it. A lock is taken
// from its holder only when the holder is known gone: on its own host, when no process of its pid
// and start is there; from another host, when it was not touched for AgeMaxVerrou.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace quorix {

struct Detenteur {
    QString base;      // the base it works for
    QByteArray hote;   // host name, boot id and process namespace
    int64_t pid = 0;
    uint64_t debut = 0;  // the process's start, in clock ticks after the boot
    QByteArray jeton;

    // This process, working for `base`, with a new token.
    static Detenteur Courant(const QString& base);
    QByteArray texte() const;
    // False when the text is not such a mark.
    static bool Lit(const QByteArray& texte, Detenteur& d);
};

// What a lock file says of its holder.
enum class Vie {
    Absent,   // no such file
    Vivant,   // its holder is there, or may be
    Parti,    // its holder is known gone
    Inconnu,  // not a lock file of this system: nobody takes it
};
// `lu`: what the file held, `detenteur` its holder, `proprietaire` the file's owner.
Vie EtatVerrou(const QString& chemin, QByteArray* lu = nullptr, Detenteur* detenteur = nullptr,
               uid_t* proprietaire = nullptr);

class VerrouFichier {
public:
    enum class Prise {
        Tenue,
        Ailleurs,  // another holder has it
        Aucune,    // none can be made here (erreur() says why) or the one there cannot be taken
    };

    VerrouFichier() = default;
    // Gives the lock back.
    ~VerrouFichier();
    VerrouFichier(const VerrouFichier&) = delete;
    VerrouFichier& operator=(const VerrouFichier&) = delete;

    // One try at the lock file `chemin`, naming `base`; one whose holder is gone is taken.
    Prise prends(const QString& chemin, const QString& base = {});
    // errno of the last Aucune; EPERM when the file of a holder that is gone belongs to another
    // user who alone may remove it (a shared folder with the sticky bit), `proprietaire()` then
    // naming that user.
    int erreur() const { return m_erreur; }
    uid_t proprietaire() const { return m_proprietaire; }
    // Whether the file under the lock's name is still this one.
    bool tenu() const;
    // The file goes, if it is still this one.
    void relache();
    // The file stays, under the name `vers`, naming its holder, who no longer holds it: what a
    // process leaves for others to settle while it goes on.
    void delaisse(const QString& vers);

private:
    void arreteBattement();

    QString m_chemin;
    int m_fd = -1;
    dev_t m_dev = 0;
    ino_t m_ino = 0;
    int m_erreur = 0;
    uid_t m_proprietaire = 0;
    std::thread m_battement;
    std::mutex m_verrou;
    std::condition_variable m_reveil;
    bool m_arret = false;
};

// How long a lock of another host may go untouched before it is taken for its holder's, gone;
// its holder touches it every tenth of that. Host clocks a few seconds apart change nothing.
inline std::chrono::milliseconds AgeMaxVerrou{std::chrono::minutes(2)};
// For the tests: what this process gives as its host (a process made to stand for another
// machine). Unset: the host's own.
inline std::function<QByteArray()> HoteCourant;
// For the tests: takes the place of the exclusive open(2) of a lock file (a folder where none can
// be made). Unset: the system's.
inline std::function<int(const char* chemin, int drapeaux, mode_t mode)> CreeVerrou;

}  // namespace quorix
