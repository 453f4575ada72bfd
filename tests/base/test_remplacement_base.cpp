#include "segmenter_outils.h"

#include "RemplacementBase.h"

#include <QDir>
#include <QRegularExpression>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

using namespace segtest;

namespace {

// Every entry of a folder, hidden ones included, in code-unit order.
QStringList entreesDe(const QString& dossier)
{
    QStringList e = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    std::sort(e.begin(), e.end());
    return e;
}

QByteArray fichiersBase(const QString& rep)
{
    return litOctets(rep + "s.par") + litOctets(rep + "s.dic") + litOctets(rep + "s.num");
}

// Runs f in a child process that kills itself before the step `arret` (from 1) of a replacement
// or of its completion. The step it was killed at, "" when f ended first.
QString tueA(int arret, const std::function<void()>& f)
{
    int tube[2];
    if (::pipe(tube) != 0)
        return QStringLiteral("no pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        int n = 0;
        quorix::EtapeRemplacement = [&](const QString& etape) {
            if (++n == arret) {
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

class RemplacementTest : public SegmenterTest {
protected:
    void SetUp() override
    {
        SegmenterTest::SetUp();
        pivotext15d::NbFils = 1;
    }
    void TearDown() override
    {
        pivotext15d::NbFils = 0;
        SegmenterTest::TearDown();
    }
};

const QByteArray kAncien = "un deux trois\n", kNeuf = "autre chose de neuf et plus long\n";

}  // namespace

// A segmentation killed at any step of its replacement of the base, and then the completion of
// that replacement killed at any of its own steps: the next open finds the old base before the
// new files were committed, the new one after, whole, and the work folders gone.
TEST_F(RemplacementTest, AKillAtAnyStepLeavesTheOldBaseOrTheNewOneWhole)
{
    const QString rep = segmente(m_dir, "s.txt", kNeuf);
    ASSERT_FALSE(rep.isEmpty());
    const QByteArray neuf = fichiersBase(rep);
    ASSERT_FALSE(segmente(m_dir, "s.txt", kAncien).isEmpty());
    const QByteArray ancien = fichiersBase(rep);
    ASSERT_NE(ancien, neuf);
    bool engage = false;  // the kills so far came after the commit
    QStringList etapes;
    for (int arret = 1;; ++arret) {
        ASSERT_LT(arret, 40);
        QString tueLa;
        for (int reprise = 0;; ++reprise) {
            SCOPED_TRACE(QStringLiteral("killed at step %1, its completion at step %2").arg(arret).arg(reprise).toStdString());
            ASSERT_LT(reprise, 40);
            ASSERT_EQ(segmente(m_dir, "s.txt", kAncien), rep);
            ASSERT_EQ(fichiersBase(rep), ancien);
            tueLa = tueA(arret, [&] { segmente(m_dir, "s.txt", kNeuf); });
            SCOPED_TRACE(tueLa.toStdString());
            const bool repriseFinie =
                tueLa.isEmpty() || reprise == 0 || tueA(reprise, [&] { quorix::RetablitBase(rep, "s"); }).isEmpty();

            baseQuorix14 b;
            ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0);
            const bool neufAttendu = tueLa.isEmpty() || engage;
            EXPECT_EQ(fichiersBase(rep), neufAttendu ? neuf : ancien);
            EXPECT_EQ(b.Nbocc(), neufAttendu ? 7 : 3);
            EXPECT_EQ(entreesDe(rep), (QStringList{"s.dic", "s.num", "s.par"}));
            if (repriseFinie)
                break;
        }
        if (tueLa.isEmpty())
            break;
        etapes << tueLa;
        engage = engage || tueLa == "commit";
    }
    // Every step was met, the old files removed only once the new ones were in.
    SCOPED_TRACE(etapes.join(" / ").toStdString());
    EXPECT_EQ(etapes.mid(0, 2), (QStringList{"sync the new files", "commit"}));
    EXPECT_EQ(etapes.filter("move in ").size(), 3);
    EXPECT_EQ(etapes.filter("move out ").size(), 3);
    EXPECT_LT(etapes.lastIndexOf(QRegularExpression("move in .*")), etapes.indexOf("sync the base folder"));
    EXPECT_LT(etapes.indexOf("sync the base folder"), etapes.indexOf(QRegularExpression("remove ancien.*")));
}

// The next segmentation or open removes the work folders of killed runs: those whose lock no
// process holds, holding only what a run writes. A run in progress in another process keeps
// its folder, and so does a hidden folder of the user's.
TEST_F(RemplacementTest, OnlyTheLeftoversOfKilledRunsAreRemoved)
{
    const QString rep = segmente(m_dir, "s.txt", kAncien);
    ASSERT_FALSE(rep.isEmpty());
    const auto dossier = [&](const QString& nom, const QStringList& fichiers) {
        ASSERT_TRUE(QDir(rep).mkdir(nom));
        for (const QString& f : fichiers)
            ecritOctets(rep + nom + '/' + f, "x");
    };
    // Left by killed runs: new files by role, or the base's files under its own names.
    dossier(".s-a1B2c3", {"nouveau.par", "nouveau.dic"});
    dossier(".s-000000", {"s.par", "s.dic", "s.num", "ancien.par"});
    dossier(".s-zzzzzz", {});
    // The user's.
    dossier(".s-notes1", {"lettre.txt"});
    dossier(".s-abcdefg", {"nouveau.par"});
    dossier(".t-abcdef", {"nouveau.par"});
    dossier(".s-sous00", {});
    ASSERT_TRUE(QDir(rep).mkpath(".s-sous00/dedans"));
    const QStringList restent = {".s-abcdefg", ".s-notes1", ".s-sous00", ".t-abcdef", "s.dic", "s.num", "s.par"};

    // A run in progress in another process, holding its work folder.
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t enCours = ::fork();
    if (enCours == 0) {
        ::close(tube[0]);
        quorix::TravailBase travail;
        const bool ouvert = travail.ouvre(rep, "s");
        const char fait = ouvert ? '1' : '0';
        if (::write(tube[1], &fait, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(tube[1]);
    char fait = 0;
    ASSERT_EQ(::read(tube[0], &fait, 1), 1);
    ::close(tube[0]);
    ASSERT_EQ(fait, '1');
    // The run's own clean-up went first.
    QStringList avecLeRun = entreesDe(rep);
    ASSERT_EQ(avecLeRun.size(), restent.size() + 1);
    for (const QString& r : restent)
        avecLeRun.removeOne(r);
    const QString sonDossier = avecLeRun.value(0);
    EXPECT_TRUE(sonDossier.startsWith(".s-")) << sonDossier.toStdString();

    baseQuorix14 b;
    EXPECT_EQ(b.ChargeBase(rep + "s.par"), 0);
    EXPECT_TRUE(QFileInfo::exists(rep + sonDossier));
    EXPECT_EQ(segmente(m_dir, "s.txt", kNeuf), rep);
    EXPECT_TRUE(QFileInfo::exists(rep + sonDossier));

    ::kill(enCours, SIGKILL);
    ::waitpid(enCours, nullptr, 0);
    EXPECT_EQ(b.ChargeBase(rep + "s.par"), 0);
    EXPECT_EQ(b.Nbocc(), 7);
    EXPECT_EQ(entreesDe(rep), restent);
    EXPECT_EQ(litOctets(rep + ".s-notes1/lettre.txt"), "x");
}

// A committed replacement that cannot be completed (a folder of the user's now holds a base
// file's name) is not opened as a base: its files may come from two runs.
TEST_F(RemplacementTest, AReplacementThatCannotBeCompletedIsRefused)
{
    const QString rep = segmente(m_dir, "s.txt", kAncien);
    ASSERT_FALSE(rep.isEmpty());
    ASSERT_TRUE(QDir(rep).mkdir(".s-q1w2e3"));
    ecritOctets(rep + ".s-q1w2e3/remplace", "");
    ecritOctets(rep + ".s-q1w2e3/nouveau.dic", litOctets(rep + "s.dic"));
    ASSERT_TRUE(QFile::remove(rep + "s.dic"));
    ASSERT_TRUE(QDir(rep).mkdir("s.dic"));
    baseQuorix14 b;
    EXPECT_EQ(b.ChargeBase(rep + "s.par"), 1);
    EXPECT_EQ(b.MotifRefus(), baseQuorix14::Refus::Inacheve);
    EXPECT_TRUE(QFileInfo::exists(rep + ".s-q1w2e3/nouveau.dic"));

    // Once the folder is out of the way, the next open completes it.
    ASSERT_TRUE(QDir(rep).rmdir("s.dic"));
    EXPECT_EQ(b.ChargeBase(rep + "s.par"), 0);
    EXPECT_EQ(b.MotifRefus(), baseQuorix14::Refus::Aucun);
    EXPECT_EQ(entreesDe(rep), (QStringList{"s.dic", "s.num", "s.par"}));
}
