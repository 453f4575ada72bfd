#include "VerrouFichier.h"

#include "../FichiersEssai.h"
#include "../RemplacementEssai.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using quorix::Detenteur;
using quorix::EtatVerrou;
using quorix::Vie;
using quorix::VerrouFichier;

namespace {

int64_t modifie(const QString& chemin)
{
    struct stat etat {};
    return ::stat(QFile::encodeName(chemin).constData(), &etat) == 0 ? int64_t(etat.st_mtim.tv_sec) : 0;
}

// A pid that no process has any more.
pid_t pidParti()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

QByteArray marque(const QByteArray& hote, int64_t pid, uint64_t debut)
{
    Detenteur d = Detenteur::Courant(QStringLiteral("b"));
    if (!hote.isEmpty())
        d.hote = hote;
    d.pid = pid;
    d.debut = debut;
    return d.texte();
}

}  // namespace

// Whoever wrote a lock file, it is taken only from a holder known gone: on this host, no process
// of its pid and start; from another, untouched for longer than a holder leaves it; cut short,
// by its age. A file of the user's under the name, or a folder, is nobody's to take. What is not
// taken stays byte for byte.
TEST(VerrouFichier, ALockIsTakenFromItsHolderOnlyWhenItIsKnownGone)
{
    QTemporaryDir dir;
    const QString chemin = dir.path() + "/v";
    const Detenteur moi = Detenteur::Courant("b");
    ASSERT_GT(moi.debut, 0u);
    using std::chrono::seconds;
    struct Cas {
        const char* nom;
        QByteArray texte;
        seconds age;
        Vie vie;
    };
    const Cas cas[] = {
        {"this process", moi.texte(), seconds(0), Vie::Vivant},
        {"this process, written long ago", moi.texte(), seconds(3600), Vie::Vivant},
        {"its pid, another start", marque({}, moi.pid, moi.debut + 1), seconds(0), Vie::Parti},
        {"a process gone", marque({}, pidParti(), moi.debut), seconds(0), Vie::Parti},
        {"another machine, touched now", marque("ailleurs 1 pid:[1]", moi.pid, moi.debut), seconds(0), Vie::Vivant},
        {"another machine, touched a minute ago", marque("ailleurs 1 pid:[1]", 1, 1), seconds(60), Vie::Vivant},
        {"another machine, untouched for three minutes", marque("ailleurs 1 pid:[1]", 1, 1), seconds(180),
         Vie::Parti},
        {"empty, its holder killed as it made it", "", seconds(0), Vie::Vivant},
        {"empty, three minutes ago", "", seconds(180), Vie::Parti},
        {"cut short", moi.texte().left(30), seconds(180), Vie::Parti},
        {"a file of the user's", "mes notes\n", seconds(180), Vie::Inconnu},
        {"a file of the user's that starts like one", "quorix-travail 1 et la suite\n", seconds(180),
         Vie::Inconnu},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        essai::ecritOctets(chemin, c.texte);
        if (c.age.count() > 0) {
            ASSERT_TRUE(essai::Vieillit(chemin, c.age));
        }
        EXPECT_EQ(EtatVerrou(chemin), c.vie);
        VerrouFichier verrou;
        if (c.vie == Vie::Parti) {
            ASSERT_EQ(verrou.prends(chemin, "b"), VerrouFichier::Prise::Tenue);
            Detenteur d;
            ASSERT_TRUE(Detenteur::Lit(essai::litOctets(chemin), d));
            EXPECT_EQ(d.pid, ::getpid());
            EXPECT_TRUE(verrou.tenu());
            verrou.relache();
            EXPECT_FALSE(QFile::exists(chemin));
            // Only the lock: no name it stood aside under is left.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList());
        } else {
            EXPECT_EQ(verrou.prends(chemin, "b"), VerrouFichier::Prise::Ailleurs);
            EXPECT_EQ(essai::litOctets(chemin), c.texte);
            QFile::remove(chemin);
        }
    }
    ASSERT_TRUE(QDir().mkdir(chemin));
    EXPECT_EQ(EtatVerrou(chemin), Vie::Inconnu);
    VerrouFichier verrou;
    EXPECT_EQ(verrou.prends(chemin), VerrouFichier::Prise::Ailleurs);
    ASSERT_TRUE(QDir().rmdir(chemin));
    EXPECT_EQ(EtatVerrou(chemin), Vie::Absent);
}

// Another process's lock holds while it lives, and the moment it is killed, before its parent
// has waited for it as after.
TEST(VerrouFichier, AProcessKilledHoldsNothing)
{
    QTemporaryDir dir;
    const QString chemin = dir.path() + "/v";
    essai::VerrouTenu autre(chemin);
    ASSERT_TRUE(autre.tenu());
    EXPECT_EQ(EtatVerrou(chemin), Vie::Vivant);
    VerrouFichier verrou;
    EXPECT_EQ(verrou.prends(chemin), VerrouFichier::Prise::Ailleurs);
    autre.tue();
    EXPECT_EQ(EtatVerrou(chemin), Vie::Parti);
    EXPECT_EQ(verrou.prends(chemin), VerrouFichier::Prise::Tenue);
    verrou.relache();

    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t tue = ::fork();
    if (tue == 0) {
        ::close(tube[0]);
        VerrouFichier sien;
        if (sien.prends(chemin) == VerrouFichier::Prise::Tenue)
            ::raise(SIGKILL);
        ::_exit(1);
    }
    ::close(tube[1]);
    char c = 0;
    // The end of the pipe: the process is gone, and not yet waited for.
    EXPECT_EQ(::read(tube[0], &c, 1), 0);
    ::close(tube[0]);
    siginfo_t info {};
    ASSERT_EQ(::waitid(P_PID, id_t(tue), &info, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(info.si_code, CLD_KILLED);
    EXPECT_EQ(EtatVerrou(chemin), Vie::Parti);
    ::waitpid(tue, nullptr, 0);
}

// A holder keeps its lock fresh for the other machines, and gives back only its own file: one
// that took the lock's name since stays.
TEST(VerrouFichier, AHolderTouchesItsLockAndGivesBackOnlyItsOwn)
{
    QTemporaryDir dir;
    const QString chemin = dir.path() + "/v";
    const auto fin = qScopeGuard([age = quorix::AgeMaxVerrou] { quorix::AgeMaxVerrou = age; });
    quorix::AgeMaxVerrou = std::chrono::seconds(1);
    VerrouFichier verrou;
    ASSERT_EQ(verrou.prends(chemin), VerrouFichier::Prise::Tenue);
    ASSERT_TRUE(essai::Vieillit(chemin, std::chrono::seconds(600)));
    const int64_t vieux = modifie(chemin);
    for (int i = 0; i < 3000 && modifie(chemin) == vieux; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(modifie(chemin), vieux + 300);

    ASSERT_TRUE(QFile::rename(chemin, chemin + ".ailleurs"));
    EXPECT_FALSE(verrou.tenu());
    essai::ecritOctets(chemin, "un autre\n");
    verrou.relache();
    EXPECT_EQ(essai::litOctets(chemin), "un autre\n");
    EXPECT_TRUE(QFile::exists(chemin + ".ailleurs"));
}
