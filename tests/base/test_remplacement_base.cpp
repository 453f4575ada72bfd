#include "segmenter_outils.h"

#include "RemplacementBase.h"

#include "../DisquePleinEssai.h"
#include "../FuseEssai.h"
#include "../RemplacementEssai.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

using namespace segtest;

namespace {

// Every entry of a folder, hidden ones included, in code-unit order.
QStringList entreesDe(const QString& dossier)
{
    QStringList e = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    std::sort(e.begin(), e.end());
    return e;
}

const QStringList kFichiers = {"s.dic", "s.num", "s.par"};
const QString kVerrou = ".s.verrou";

// What a killed run left in the base folder, but for the base's lock it held, which the next
// open or run takes and gives back whatever else it finds.
QStringList laissesDe(const QString& rep)
{
    QStringList e = entreesDe(rep);
    e.removeAll(kVerrou);
    return e;
}

// The work folders a base folder holds.
QStringList dossiersDe(const QString& rep)
{
    return entreesDe(rep).filter(QRegularExpression("^\\.s-"));
}

// The base's bytes, the .par's line of the segmentation's time left out: a loaded machine may
// take a second over a small text.
QByteArray fichiersBase(const QString& rep)
{
    QList<QByteArray> par = litOctets(rep + "s.par").split('\n');
    par.removeIf([](const QByteArray& ligne) { return ligne.startsWith("\tTime:"); });
    return par.join('\n') + litOctets(rep + "s.dic") + litOctets(rep + "s.num");
}

// The base opens as the one of those files and that many occurrences, alone in its folder.
void verifieOuverte(const QString& rep, int32_t nbocc, const QByteArray& fichiers)
{
    baseQuorix14 b;
    ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0);
    EXPECT_EQ(b.Nbocc(), nbocc);
    EXPECT_EQ(fichiersBase(rep), fichiers);
    EXPECT_EQ(entreesDe(rep), kFichiers);
}

QString tueA(int arret, const std::function<void()>& f)
{
    return essai::TueQuand([arret](int rang, const QString&) { return rang == arret; }, f);
}

// Runs f in a child process after `prepare` there (which sets what kills it); true when it was
// killed.
bool tueDans(const std::function<void()>& prepare, const std::function<void()>& f)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        prepare();
        f();
        ::_exit(0);
    }
    int etat = 0;
    ::waitpid(pid, &etat, 0);
    return WIFSIGNALED(etat) && WTERMSIG(etat) == SIGKILL;
}

using essai::VerrouTenu;
using essai::MontageFuse;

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
        quorix::CreeVerrou = nullptr;
        quorix::HoteCourant = nullptr;
        quorix::OuvreDossier = nullptr;
        quorix::AvantMiseEnPlace = nullptr;
        quorix::EtapeRemplacement = nullptr;
        quorix::RenommeSansRemplacer = nullptr;
        pivotext15d::Renomme = nullptr;
        quorix::AttenteVerrou = m_attente;
        quorix::AgeMaxVerrou = m_ageMax;
        SegmenterTest::TearDown();
    }
    QString racine() const { return m_dir.path(); }
    const std::chrono::milliseconds m_attente = quorix::AttenteVerrou;
    const std::chrono::milliseconds m_ageMax = quorix::AgeMaxVerrou;
};

const QByteArray kAncien = "un deux trois\n", kNeuf = "autre chose de neuf et plus long\n",
                 kAutre = "encore un texte de cinq mots\n";

// A segmentation killed at any step of its replacement of the base, and then the completion of
// that replacement killed at any of its own steps: the next open finds the old base before the
// new files were committed, the new one after, whole, and the work folders gone. The steps met,
// in their order, into `vues`.
void verifieChaqueArret(const QString& racine, QStringList* vues = nullptr)
{
    const QString rep = segmente(racine, "s.txt", kNeuf);
    ASSERT_FALSE(rep.isEmpty());
    const QByteArray neuf = fichiersBase(rep);
    ASSERT_FALSE(segmente(racine, "s.txt", kAncien).isEmpty());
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
            ASSERT_EQ(segmente(racine, "s.txt", kAncien), rep);
            ASSERT_EQ(fichiersBase(rep), ancien);
            tueLa = tueA(arret, [&] { segmente(racine, "s.txt", kNeuf); });
            SCOPED_TRACE(tueLa.toStdString());
            const bool repriseFinie =
                tueLa.isEmpty() || reprise == 0 || tueA(reprise, [&] { quorix::RetablitBase(rep, "s"); }).isEmpty();

            baseQuorix14 b;
            ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0);
            const bool neufAttendu = tueLa.isEmpty() || engage;
            EXPECT_EQ(fichiersBase(rep), neufAttendu ? neuf : ancien);
            EXPECT_EQ(b.Nbocc(), neufAttendu ? 7 : 3);
            EXPECT_EQ(entreesDe(rep), kFichiers);
            if (repriseFinie)
                break;
        }
        if (tueLa.isEmpty())
            break;
        etapes << tueLa;
        engage = engage || tueLa == "commit";
    }
    if (vues)
        *vues = etapes;
    // Every step was met, the old files removed only once the new ones were in.
    SCOPED_TRACE(etapes.join(" / ").toStdString());
    EXPECT_EQ(etapes.mid(0, 2), (QStringList{"sync the new files", "commit"}));
    EXPECT_EQ(etapes.filter("move in ").size(), 3);
    EXPECT_EQ(etapes.filter("move out ").size(), 3);
    EXPECT_LT(etapes.lastIndexOf(QRegularExpression("move in .*")), etapes.indexOf("sync the base folder"));
    EXPECT_LT(etapes.indexOf("sync the base folder"), etapes.indexOf(QRegularExpression("remove ancien.*")));
}

}  // namespace

TEST_F(RemplacementTest, AKillAtAnyStepLeavesTheOldBaseOrTheNewOneWhole)
{
    verifieChaqueArret(racine());
}

// Where renames that refuse a name in use are refused themselves (EPERM, as some sandboxes and
// FUSE file systems do), a move is a link and the removal of the old name, never a copy: the
// file keeps its inode, a name in use is refused with both files as they were, and a kill at any
// step, between a link and its removal too, leaves the old base or the new one whole.
TEST_F(RemplacementTest, MovesThatFallBackOnLinksNeverCopyAndSurviveAKillAtEachStep)
{
    quorix::RenommeSansRemplacer = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    const QString a = racine() + "/a", b = racine() + "/b", c = racine() + "/c";
    ecritOctets(a, "premier");
    ecritOctets(c, "autre");
    const auto inode = [](const QString& f) {
        struct stat etat {};
        return ::lstat(QFile::encodeName(f).constData(), &etat) == 0 ? etat.st_ino : ino_t(0);
    };
    const ino_t avant = inode(a);
    ASSERT_TRUE(quorix::DeplaceFichier(a, b));
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(inode(b), avant);
    EXPECT_EQ(litOctets(b), "premier");
    errno = 0;
    EXPECT_FALSE(quorix::DeplaceFichier(c, b));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(litOctets(b), "premier");
    EXPECT_EQ(litOctets(c), "autre");

    QStringList etapes;
    verifieChaqueArret(racine(), &etapes);
    EXPECT_EQ(etapes.filter(QRegularExpression("^drop the old name ")).size(), 6) << etapes.join(" / ").toStdString();
}

// A failed move undone: the mark's withdrawal reaches the disk before the run says it failed, so
// that the replacement it reported failed is never completed after a power cut; where the disk
// will not say it has it, the new files go first, leaving nothing to complete.
TEST_F(RemplacementTest, AFailedReplacementsWithdrawalIsSyncedBeforeTheRunReports)
{
    const QString rep = segmente(m_dir, "s.txt", kAncien);
    ASSERT_FALSE(rep.isEmpty());
    const QByteArray ancien = fichiersBase(rep);
    for (const bool synchroEnEchec : {false, true}) {
        SCOPED_TRACE(synchroEnEchec ? "the work folder's sync fails" : "the syncs work");
        QStringList etapes;
        quorix::EtapeRemplacement = [&](const QString& e) {
            etapes << e;
            if (e == "sync the work folder" && synchroEnEchec)
                quorix::SimuleEchecSynchronisation(true);
        };
        pivotext15d::Renomme = [](const QString& de, const QString& vers) {
            if (de.endsWith("nouveau.num")) {
                errno = EIO;
                return false;
            }
            return quorix::DeplaceFichier(de, vers);
        };
        const QString resultat = segmente(m_dir, "s.txt", kNeuf);
        quorix::SimuleEchecSynchronisation(false);
        quorix::EtapeRemplacement = nullptr;
        pivotext15d::Renomme = nullptr;
        EXPECT_TRUE(resultat.isEmpty());
        EXPECT_EQ(quorix::DernierEchecRemplacement(), quorix::EtatBase::SansDeplacement);
        SCOPED_TRACE(etapes.join(" / ").toStdString());
        const qsizetype retrait = etapes.indexOf("withdraw the commit"), synchro = etapes.indexOf("sync the work folder");
        ASSERT_GE(retrait, 0);
        EXPECT_EQ(synchro, retrait + 1);
        const QStringList abandons = etapes.filter(QRegularExpression("^drop .*nouveau\\."));
        EXPECT_EQ(abandons.size(), synchroEnEchec ? 3 : 0);
        if (synchroEnEchec) {
            EXPECT_EQ(etapes.indexOf(abandons.value(0)), synchro + 1);
        }
        verifieOuverte(rep, 3, ancien);
    }
}

// Killed while it writes its files, before any commit: the next open finds the old base and
// removes what the run wrote, the new .num whole among it, and the temporary file of a file
// being saved where the file system cannot write it unnamed ("nouveau.dic.XXXXXX", made here
// as such a file system makes it).
TEST_F(RemplacementTest, AKillDuringTheWritesLeavesTheOldBaseAndItsFilesGo)
{
    const QString rep = segmente(m_dir, "s.txt", kAncien);
    ASSERT_FALSE(rep.isEmpty());
    const QByteArray ancien = fichiersBase(rep);
    const auto tueEnSauvant = [](const char* fin, bool nomme) {
        return [fin, nomme] {
            quorix::AvantMiseEnPlace = [fin, nomme](const QString& fichier) {
                if (!fichier.endsWith(QLatin1String(fin)))
                    return;
                if (nomme)
                    ecritOctets(fichier + ".Ab3dEf", "12\t0\tdeb");
                ::raise(SIGKILL);
            };
        };
    };
    struct Cas { const char* nom; std::function<void()> prepare; QStringList laisses; };
    const Cas cas[] = {
        {"while the .dic is saved, its .num whole", tueEnSauvant("nouveau.dic", false), {"nouveau.num", "proprietaire"}},
        {"while the .dic is saved under a name", tueEnSauvant("nouveau.dic", true),
         {"nouveau.dic.Ab3dEf", "nouveau.num", "proprietaire"}},
        {"while the .par is saved", tueEnSauvant("nouveau.par", false), {"nouveau.dic", "nouveau.num", "proprietaire"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(tueDans(c.prepare, [&] { segmente(m_dir, "s.txt", kNeuf); }));
        const QStringList dossiers = dossiersDe(rep);
        ASSERT_EQ(dossiers.size(), 1);
        EXPECT_EQ(entreesDe(rep + dossiers[0]), c.laisses);
        EXPECT_FALSE(litOctets(rep + dossiers[0] + "/nouveau.num").isEmpty());
        verifieOuverte(rep, 3, ancien);
    }
}

// Folders of the user's in the base folder, named as work folders are, some holding what a
// work folder holds (a copy of the base, files by role, even a commit's mark): no open or
// segmentation takes them for a killed run's, and their files stay as they are.
const std::map<QString, QStringList> kDossiersUtilisateur = {
    {".s-backup", {"s.par", "s.dic", "s.num"}},
    {".s-2025v1", {"nouveau.par", "nouveau.dic", "nouveau.num", "remplace"}},
    {".s-notes1", {"lettre.txt"}},
    {".s-abcdefg", {"nouveau.par"}},
    {".t-abcdef", {"nouveau.par"}},
    {".s-autre1", {"nouveau.dic.Xy7zQ", "ancien.par"}},
};

void creeDossiersUtilisateur(const QString& rep)
{
    for (const auto& [nom, fichiers] : kDossiersUtilisateur) {
        ASSERT_TRUE(QDir(rep).mkdir(nom));
        for (const QString& f : fichiers)
            ecritOctets(rep + nom + '/' + f, (nom + '/' + f).toUtf8());
    }
    ASSERT_TRUE(QDir(rep).mkpath(".s-sous00/dedans"));
}

void verifieDossiersUtilisateur(const QString& rep)
{
    for (const auto& [nom, fichiers] : kDossiersUtilisateur) {
        QStringList tries = fichiers;
        std::sort(tries.begin(), tries.end());
        EXPECT_EQ(entreesDe(rep + nom), tries) << nom.toStdString();
        for (const QString& f : fichiers)
            EXPECT_EQ(litOctets(rep + nom + '/' + f), (nom + '/' + f).toUtf8());
    }
    EXPECT_EQ(entreesDe(rep + ".s-sous00"), QStringList{"dedans"});
}

// The next segmentation or open removes the work folder a killed run left, whatever point it
// was killed at, and leaves the user's folders alone; a run in progress in another process
// keeps its folder.
TEST_F(RemplacementTest, OnlyTheLeftoversOfKilledRunsAreRemoved)
{
    const QString rep = segmente(m_dir, "s.txt", kAncien);
    ASSERT_FALSE(rep.isEmpty());
    creeDossiersUtilisateur(rep);
    QStringList restent = kFichiers;
    for (const auto& [nom, fichiers] : kDossiersUtilisateur)
        restent << nom;
    restent << ".s-sous00";
    std::sort(restent.begin(), restent.end());

    struct Cas { const char* nom; std::function<void()> prepare; bool parUneOuverture; };
    const auto tueAuFichier = [](const char* fin) {
        return [fin] {
            quorix::AvantMiseEnPlace = [fin](const QString& fichier) {
                if (fichier.endsWith(QLatin1String(fin)))
                    ::raise(SIGKILL);
            };
        };
    };
    const auto tueALEtape = [](const char* debut) {
        return [debut] {
            quorix::EtapeRemplacement = [debut](const QString& etape) {
                if (etape.startsWith(QLatin1String(debut)))
                    ::raise(SIGKILL);
            };
        };
    };
    const Cas cas[] = {
        {"killed as its .dic is saved, removed by an open", tueAuFichier("nouveau.dic"), true},
        {"killed with its files written, removed by an open", tueALEtape("sync the new files"), true},
        {"killed with its files written, removed by a segmentation", tueALEtape("sync the new files"), false},
        {"killed as it removed its own folder", tueALEtape("remove the work folder"), true},
        {"killed as it removed its mark", tueALEtape("remove proprietaire"), true},
    };
    const qsizetype nbSiens = dossiersDe(rep).size();
    int nbocc = 3;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(tueDans(c.prepare, [&] { segmente(m_dir, "s.txt", nbocc == 3 ? kNeuf : kAncien); }));
        EXPECT_EQ(dossiersDe(rep).size(), nbSiens + 1);
        baseQuorix14 b;
        if (c.parUneOuverture) {
            ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0);
        } else {
            ASSERT_EQ(segmente(m_dir, "s.txt", nbocc == 3 ? kNeuf : kAncien), rep);
            nbocc = nbocc == 3 ? 7 : 3;
            ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0);
        }
        // Killed past its replacement, the run left its base.
        if (QByteArrayView(c.nom).startsWith("killed as it removed"))
            nbocc = nbocc == 3 ? 7 : 3;
        EXPECT_EQ(b.Nbocc(), nbocc);
        EXPECT_EQ(entreesDe(rep), restent);
        verifieDossiersUtilisateur(rep);
    }

    // A run in progress in another process, holding its work folder.
    essai::ProcessusTenant enCours([&] { return (new quorix::TravailBase)->ouvre(rep, "s"); });
    ASSERT_TRUE(enCours.tenu());
    QStringList avecLeRun = entreesDe(rep);
    ASSERT_EQ(avecLeRun.size(), restent.size() + 1);
    for (const QString& r : restent)
        avecLeRun.removeOne(r);
    const QString sonDossier = avecLeRun.value(0);
    EXPECT_TRUE(sonDossier.startsWith(".s-")) << sonDossier.toStdString();

    baseQuorix14 b;
    EXPECT_EQ(b.ChargeBase(rep + "s.par"), 0);
    EXPECT_TRUE(QFileInfo::exists(rep + sonDossier + "/proprietaire"));
    EXPECT_EQ(segmente(m_dir, "s.txt", kNeuf), rep);
    EXPECT_TRUE(QFileInfo::exists(rep + sonDossier + "/proprietaire"));
}

// A committed replacement that a kill stopped, and then something else put in a base file's
// place: a file of the user's, what a move that copies leaves (a file cut short), a later base
// whole that a run which did not see the work folder wrote, a folder. Neither base can be made
// whole by moving the run's files: nothing moves, the base is neither opened nor replaced, the
// file in the way is named, and the work folder keeps the only copies of the old and the new
// base. Once the file is out of the way the next open completes the replacement.
TEST_F(RemplacementTest, AFileOfNeitherBaseInAPlaceKeepsBothBasesAndIsNamed)
{
    struct Cas { const char* nom; const char* tueA; const char* place; std::function<void(const QString& travail)> met; };
    const QString rep = m_dir.path() + "/bases/s/";
    const Cas cas[] = {
        {"a .par of the user's, the old files moved out", "move in", "s.par",
         [&](const QString&) { ecritOctets(rep + "s.par", "Q5.10 une autre base\r\n"); }},
        {"a .par cut short, the old files moved out", "move in", "s.par", [&](const QString&) { ecritOctets(rep + "s.par", ""); }},
        {"a .num of the user's, the new .par moved in", "move in .*s\\.dic", "s.num",
         [&](const QString&) { ecritOctets(rep + "s.num", "0\r\n"); }},
        {"a folder, the new .par moved in", "move in .*s\\.dic", "s.dic", [&](const QString&) { QDir().mkdir(rep + "s.dic"); }},
        {"a later base, the old files moved out", "move in", "s.par",
         [&](const QString& travail) {
             // Written by a run that did not see the work folder.
             ASSERT_TRUE(QDir().rename(travail, m_dir.path() + "/cache"));
             ASSERT_EQ(segmente(m_dir, "t/s.txt", kAutre), rep);
             ASSERT_TRUE(QDir().rename(m_dir.path() + "/cache", travail));
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_EQ(segmente(m_dir, "s.txt", kAncien), rep);
        std::map<QString, QByteArray> anciens;
        for (const QString& f : kFichiers)
            anciens["ancien" + f.mid(1)] = litOctets(rep + f);
        const QRegularExpression arret(QStringLiteral("^") + QLatin1String(c.tueA));
        ASSERT_FALSE(essai::TueQuand([&](int, const QString& e) { return arret.match(e).hasMatch(); },
                              [&] { segmente(m_dir, "s.txt", kNeuf); })
                         .isEmpty());
        const QStringList dossiers = dossiersDe(rep);
        ASSERT_EQ(dossiers.size(), 1);
        const QString travail = rep + dossiers[0] + '/';
        std::map<QString, QByteArray> gardes;
        for (const QString& f : entreesDe(travail))
            gardes[f] = litOctets(travail + f);
        for (const auto& [f, octets] : anciens)
            EXPECT_EQ(gardes[f], octets) << f.toStdString();
        c.met(travail);
        const QString place = rep + QLatin1String(c.place);
        const QStringList laisses = laissesDe(rep);
        const QByteArray enPlace = fichiersBase(rep);

        EXPECT_EQ(quorix::RetablitBase(rep, "s"), quorix::EtatBase::Etranger);
        baseQuorix14 b;
        EXPECT_EQ(b.ChargeBase(rep + "s.par"), 1);
        EXPECT_EQ(b.MotifRefus(), baseQuorix14::Refus::Etranger);
        EXPECT_EQ(b.DossierEnCause(), place);
        EXPECT_TRUE(segmente(m_dir, "s.txt", kAutre).isEmpty());
        EXPECT_EQ(quorix::DernierEchecRemplacement(), quorix::EtatBase::Etranger);
        EXPECT_EQ(quorix::DossierDernierEchec(), place);
        EXPECT_EQ(entreesDe(rep), laisses);
        EXPECT_EQ(fichiersBase(rep), enPlace);
        QStringList gardesNoms;
        for (const auto& [f, octets] : gardes) {
            gardesNoms << f;
            EXPECT_EQ(litOctets(travail + f), octets) << f.toStdString();
        }
        EXPECT_EQ(entreesDe(travail), gardesNoms);

        // Each file named out of the way in turn (the three of a later base), the replacement
        // completes.
        for (QString enCause = place; !enCause.isEmpty();) {
            ASSERT_TRUE(enCause.startsWith(rep + "s.")) << enCause.toStdString();
            if (QFileInfo(enCause).isDir())
                ASSERT_TRUE(QDir().rmdir(enCause));
            else
                ASSERT_TRUE(QFile::remove(enCause));
            const int32_t code = b.ChargeBase(rep + "s.par");
            const bool etranger = b.MotifRefus() == baseQuorix14::Refus::Etranger;
            ASSERT_TRUE(code == 0 || etranger) << code;
            enCause = etranger ? b.DossierEnCause() : QString();
        }
        EXPECT_EQ(b.Nbocc(), 7);
        EXPECT_EQ(entreesDe(rep), kFichiers);
    }
}

// Two runs on one base, one killed at any step of its replacement, the other reporting success:
// the base is then the other's, whole, and stays so at every open after, whether the killed
// run went before the other started or while the other waited between its writes and its
// replacement.
TEST_F(RemplacementTest, ABaseReportedWrittenStaysWholeWhateverAKilledRunLeft)
{
    const QString rep = segmente(m_dir, "s.txt", kNeuf);
    ASSERT_FALSE(rep.isEmpty());
    const QByteArray neuf = fichiersBase(rep);
    for (const bool pendantLAttente : {false, true}) {
        for (int arret = 1;; ++arret) {
            SCOPED_TRACE(QStringLiteral("%1, the other run killed at step %2")
                             .arg(pendantLAttente ? "while the run waited" : "before the run")
                             .arg(arret)
                             .toStdString());
            ASSERT_LT(arret, 40);
            ASSERT_EQ(segmente(m_dir, "s.txt", kAncien), rep);
            QString tueLa;
            const auto autreRun = [&] { tueLa = tueA(arret, [&] { segmente(m_dir, "t/s.txt", kAutre); }); };
            bool reussi = false;
            if (!pendantLAttente) {
                autreRun();
                reussi = segmente(m_dir, "s.txt", kNeuf) == rep;
            } else {
                // The run waits in a process of its own, its files written, until the other is killed.
                int pret[2], suite[2];
                ASSERT_EQ(::pipe(pret), 0);
                ASSERT_EQ(::pipe(suite), 0);
                const pid_t run = ::fork();
                if (run == 0) {
                    quorix::EtapeRemplacement = [&](const QString& etape) {
                        char c = 0;
                        if (etape == "sync the new files" && ::write(pret[1], "1", 1) == 1 && ::read(suite[0], &c, 1) != 1)
                            ::_exit(3);
                    };
                    ::_exit(segmente(m_dir, "s.txt", kNeuf) == rep ? 0 : 1);
                }
                char c = 0;
                ASSERT_EQ(::read(pret[0], &c, 1), 1);
                autreRun();
                ASSERT_EQ(::write(suite[1], "1", 1), 1);
                int etat = 0;
                ::waitpid(run, &etat, 0);
                reussi = WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
                for (const int fd : {pret[0], pret[1], suite[0], suite[1]})
                    ::close(fd);
            }
            SCOPED_TRACE(tueLa.toStdString());
            ASSERT_TRUE(reussi);
            EXPECT_EQ(fichiersBase(rep), neuf);
            for (int ouverture = 0; ouverture < 2; ++ouverture)
                verifieOuverte(rep, 7, neuf);
            // Past the mark's removal the killed run's base was in place whole: its other
            // removals leave what this one did.
            if (tueLa.isEmpty() || tueLa == "remove the mark")
                break;
        }
    }
}

// Every open during other runs' replacements finds one base or the other, whole.
TEST_F(RemplacementTest, AnOpenDuringAnotherRunsReplacementFindsTheOldBaseOrTheNew)
{
    const QString rep = segmente(m_dir, "s.txt", kAncien);
    ASSERT_FALSE(rep.isEmpty());
    // With the base's lock, and where none can be made (a folder this account may only read).
    for (const bool sansVerrou : {false, true}) {
        SCOPED_TRACE(sansVerrou ? "without the lock" : "with the lock");
        const pid_t remplacant = ::fork();
        if (remplacant == 0) {
            for (int i = 0; i < 40; ++i)
                if (segmente(m_dir, "s.txt", i % 2 ? kAncien : kNeuf) != rep)
                    ::_exit(1);
            ::_exit(0);
        }
        if (sansVerrou)
            quorix::CreeVerrou = [](const char*, int, mode_t) {
                errno = EACCES;
                return -1;
            };
        int ouvertures = 0, etat = 0;
        for (; ::waitpid(remplacant, &etat, WNOHANG) == 0 && ouvertures < 2000; ++ouvertures) {
            baseQuorix14 b;
            ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0) << ouvertures;
            ASSERT_TRUE(b.Nbocc() == 3 || b.Nbocc() == 7) << b.Nbocc();
        }
        quorix::CreeVerrou = nullptr;
        if (ouvertures == 2000)
            ::waitpid(remplacant, &etat, 0);
        EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
        EXPECT_GT(ouvertures, 0);
    }
}

// The base of kAncien in the folder beneath the mount; `vue`: its folder through the mount.
QString baseSousMontage(const MontageFuse& fuse, QString& vue)
{
    vue = fuse.point() + "/bases/s/";
    return segmente(fuse.source(), "s.txt", kAncien);
}

// Two views of one base folder (a bind mount, as two machines sharing it see it): a run in
// progress through one is never taken through the other for a killed one. An open through the
// other finds the old base; another run through it replaces the base and leaves the first run's
// folder alone; the first run then completes.
TEST_F(RemplacementTest, ARunSeenThroughAnotherViewOfItsFolderIsLeftToGoOn)
{
    MontageFuse fuse;
    if (!fuse.monte())
        GTEST_SKIP() << fuse.raison();
    QString vue;
    const QString rep = baseSousMontage(fuse, vue);
    ASSERT_FALSE(rep.isEmpty());
    int arrete[2], reprend[2];
    ASSERT_EQ(::pipe(arrete), 0);
    ASSERT_EQ(::pipe(reprend), 0);
    const pid_t run = ::fork();
    if (run == 0) {
        quorix::EtapeRemplacement = [&](const QString& etape) {
            char c = 0;
            if (etape == "sync the new files" && (::write(arrete[1], "1", 1) != 1 || ::read(reprend[0], &c, 1) != 1))
                ::_exit(2);
        };
        ::_exit(segmente(fuse.source(), "s.txt", kNeuf) == rep ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(arrete[0], &c, 1), 1);
    const QStringList sien = dossiersDe(rep);
    ASSERT_EQ(sien.size(), 1);
    baseQuorix14 b;
    ASSERT_EQ(b.ChargeBase(vue + "s.par"), 0);
    EXPECT_EQ(b.Nbocc(), 3);
    EXPECT_EQ(dossiersDe(rep), sien);
    EXPECT_EQ(segmente(fuse.point(), "s.txt", kAutre), vue);
    EXPECT_EQ(dossiersDe(rep), sien);
    ASSERT_EQ(b.ChargeBase(vue + "s.par"), 0);
    EXPECT_EQ(b.Nbocc(), 6);
    ASSERT_EQ(::write(reprend[1], "1", 1), 1);
    int etat = 0;
    ::waitpid(run, &etat, 0);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
    for (const int fd : {arrete[0], arrete[1], reprend[0], reprend[1]})
        ::close(fd);
    // Through the folder itself: a FUSE mount may give for a while the sizes of the files its
    // names held before they were moved beside it.
    ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0);
    EXPECT_EQ(b.Nbocc(), 7);
    EXPECT_EQ(entreesDe(rep), kFichiers);
}

// A FUSE mount that finds its files by name gives, for a file it has open, the size of whatever
// its name holds now. An open through it that another run's replacement overtakes, with a .num
// pages longer in place of the one it reads, reads that one whole, as it was when it was opened.
TEST_F(RemplacementTest, AnOpenThroughAFuseViewReadsTheFilesItOpenedWhateverTakesTheirPlace)
{
    MontageFuse fuse;
    if (!fuse.monte())
        GTEST_SKIP() << fuse.raison();
    QString vue;
    const QString rep = baseSousMontage(fuse, vue);
    ASSERT_FALSE(rep.isEmpty());
    QByteArray texteLong;
    for (int i = 0; i < 3000; ++i)
        texteLong += "mot" + QByteArray::number(i % 700) + ' ';
    const auto taille = [](const QString& chemin) {
        struct stat etat {};
        return ::stat(QFile::encodeName(chemin).constData(), &etat) == 0 ? qint64(etat.st_size) : -1;
    };
    bool remplacee = false, vuNeuf = false;
    baseQuorix14 b;
    const int32_t code = b.ChargeBase(vue + "s.par", [&](int32_t pas) {
        if (pas != 50 || remplacee)
            return;
        remplacee = segmente(fuse.source(), "s.txt", texteLong + '\n') == rep;
        // Until the mount gives the new size under the name, as the kernel asks it again.
        for (int i = 0; i < 1000 && !vuNeuf; ++i) {
            vuNeuf = taille(vue + "s.num") == taille(rep + "s.num");
            if (!vuNeuf)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    ASSERT_TRUE(remplacee);
    ASSERT_TRUE(vuNeuf);
    ASSERT_GT(taille(rep + "s.num"), 2 * 4096);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(b.Nbocc(), 3);
    ASSERT_EQ(b.ChargeBase(vue + "s.par"), 0);
    EXPECT_EQ(b.Nbocc(), 3000);
}

// What f returns, in a child process of the user `uid`; "not that user" where it cannot become
// them.
QString commeUtilisateur(uid_t uid, const std::function<QString()>& f)
{
    int tube[2];
    if (::pipe(tube) != 0)
        return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        const QByteArray texte = ::setgroups(0, nullptr) == 0 && ::setresgid(uid, uid, uid) == 0
                                         && ::setresuid(uid, uid, uid) == 0
                                     ? f().toUtf8()
                                     : QByteArray("not that user");
        ::_exit(::write(tube[1], texte.constData(), size_t(texte.size())) == texte.size() ? 0 : 1);
    }
    ::close(tube[1]);
    QByteArray texte;
    char tampon[512];
    for (ssize_t lu; (lu = ::read(tube[0], tampon, sizeof tampon)) > 0;)
        texte.append(tampon, lu);
    ::close(tube[0]);
    ::waitpid(pid, nullptr, 0);
    return QString::fromUtf8(texte);
}

QString nomDe(uid_t uid)
{
    const struct passwd* p = ::getpwuid(uid);
    return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(uid);
}

// A base folder shared by two users with the sticky bit, where only a file's owner may move it:
// the other user's segmentation is refused before it starts, naming the owner; an interrupted
// replacement, or the lock the owner's killed run left, keeps the other user's open and run
// from the base, naming the owner too; the owner's next open puts it in order. What the other
// user may remove of a killed run of the owner's goes.
TEST_F(RemplacementTest, ASharedFolderOfTwoUsersSaysWhoseFilesKeepTheBase)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "two users need root to be taken on";
    const uid_t proprietaire = 61001, autre = 61002;
    const QString dossier = racine();
    const QString rep = dossier + "/bases/s/";
    ASSERT_TRUE(QDir().mkpath(rep));
    ASSERT_TRUE(QDir().mkpath(dossier + "/textes"));
    ASSERT_EQ(::chmod(QFile::encodeName(dossier).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dossier + "/textes").constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(rep).constData(), 01777), 0);
    // The text of one user over the other's.
    const auto sienne = [&](const QByteArray& texte) {
        QFile::remove(dossier + "/textes/s.txt");
        return segmente(dossier, "s.txt", texte);
    };
    const auto segmenteComme = [&](uid_t uid, const QByteArray& texte) {
        return commeUtilisateur(uid, [&] {
            const QString fait = sienne(texte);
            return fait + u'|' + QString::number(int(quorix::DernierEchecRemplacement())) + u'|'
                   + quorix::DossierDernierEchec() + u'|' + quorix::DetailDernierEchec();
        });
    };
    const auto ouvreComme = [&](uid_t uid) {
        return commeUtilisateur(uid, [&] {
            baseQuorix14 b;
            const int32_t code = b.ChargeBase(rep + "s.par");
            return QString::number(code) + u'|' + QString::number(int(b.MotifRefus())) + u'|' + b.DossierEnCause()
                   + u'|' + b.DetailEnCause() + u'|' + QString::number(b.Nbocc());
        });
    };
    const auto refuse = [](quorix::EtatBase e) { return QString::number(int(e)); };
    const QString autreUtilisateur = QString::number(int(baseQuorix14::Refus::AutreUtilisateur));

    ASSERT_EQ(segmenteComme(proprietaire, kAncien), rep + "|0||");
    const QByteArray ancien = fichiersBase(rep);
    EXPECT_EQ(segmenteComme(autre, kNeuf),
              "|" + refuse(quorix::EtatBase::BaseAutreUtilisateur) + u'|' + rep + "s.par|" + nomDe(proprietaire));
    EXPECT_EQ(fichiersBase(rep), ancien);
    EXPECT_EQ(entreesDe(rep), kFichiers);
    EXPECT_EQ(ouvreComme(autre), "0|0|||3");

    const QString bloque = "move in " + rep + "s.dic";
    ASSERT_EQ(commeUtilisateur(proprietaire,
                               [&] { return essai::TueAuDebut(bloque, [&] { sienne(kNeuf); }); }),
              bloque);
    const QStringList laisses = entreesDe(rep);
    const QByteArray melange = fichiersBase(rep);
    const QString verrou = quorix::CheminVerrouBase(rep, "s");
    EXPECT_EQ(ouvreComme(autre), "1|" + autreUtilisateur + u'|' + verrou + u'|' + nomDe(proprietaire) + "|0");
    EXPECT_EQ(segmenteComme(autre, kAutre),
              "|" + refuse(quorix::EtatBase::AutreUtilisateur) + u'|' + verrou + u'|' + nomDe(proprietaire));
    EXPECT_EQ(entreesDe(rep), laisses);
    EXPECT_EQ(fichiersBase(rep), melange);
    EXPECT_EQ(ouvreComme(proprietaire), "0|0|||7");
    EXPECT_EQ(entreesDe(rep), kFichiers);

    // Killed before it took the base's lock: its files go, its folder only its owner may remove.
    ASSERT_EQ(commeUtilisateur(proprietaire,
                               [&] {
                                   return essai::TueAuDebut("sync the new files", [&] { sienne(kAutre); });
                               }),
              "sync the new files");
    const QStringList sien = dossiersDe(rep);
    ASSERT_EQ(sien.size(), 1);
    EXPECT_EQ(ouvreComme(autre), "0|0|||7");
    EXPECT_EQ(entreesDe(rep + sien[0]), QStringList());
    EXPECT_EQ(ouvreComme(proprietaire), "0|0|||7");
    EXPECT_EQ(entreesDe(rep), kFichiers);
}

// A run of another machine's, stopped (killed, or its machine gone): its work folder is kept while
// its lock is fresh, as a run that goes on there would keep it, and settled once its lock is
// older than any holder leaves it; so is its lock of the base, and a replacement it committed is
// completed only once both are.
TEST_F(RemplacementTest, AnotherMachinesRunIsTakenForGoneOnlyOnceItsLocksAreOld)
{
    const QString rep = segmente(m_dir, "s.txt", kAncien);
    ASSERT_FALSE(rep.isEmpty());
    quorix::AttenteVerrou = std::chrono::milliseconds(200);
    const auto ailleurs = [this](const QString& debut) {
        quorix::HoteCourant = [] { return QByteArray("ailleurs 1 pid:[1]"); };
        const QString tue = essai::TueAuDebut(debut, [&] { segmente(m_dir, "s.txt", kNeuf); });
        quorix::HoteCourant = nullptr;
        return tue;
    };
    const auto vieillit = [](const QString& chemin) { return essai::Vieillit(chemin, std::chrono::minutes(3)); };

    ASSERT_EQ(ailleurs("sync the new files"), "sync the new files");
    const QStringList sien = dossiersDe(rep);
    ASSERT_EQ(sien.size(), 1);
    baseQuorix14 b;
    ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0);
    EXPECT_EQ(b.Nbocc(), 3);
    EXPECT_EQ(segmente(m_dir, "s.txt", kAutre), rep);
    EXPECT_EQ(dossiersDe(rep), sien);
    ASSERT_TRUE(vieillit(rep + sien[0] + "/proprietaire"));
    ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0);
    EXPECT_EQ(b.Nbocc(), 6);
    EXPECT_EQ(entreesDe(rep), kFichiers);

    ASSERT_EQ(ailleurs("move in " + rep + "s.dic"), "move in " + rep + "s.dic");
    ASSERT_TRUE(entreesDe(rep).contains(kVerrou));
    const QStringList laisses = laissesDe(rep);
    const QByteArray melange = fichiersBase(rep);
    const QString travail = rep + dossiersDe(rep).value(0) + u'/';
    EXPECT_EQ(b.ChargeBase(rep + "s.par"), 1);
    EXPECT_EQ(b.MotifRefus(), baseQuorix14::Refus::Occupee);
    EXPECT_TRUE(segmente(m_dir, "s.txt", kAutre).isEmpty());
    EXPECT_EQ(quorix::DernierEchecRemplacement(), quorix::EtatBase::Occupee);
    ASSERT_TRUE(vieillit(quorix::CheminVerrouBase(rep, "s")));
    EXPECT_EQ(b.ChargeBase(rep + "s.par"), 1);
    EXPECT_EQ(b.MotifRefus(), baseQuorix14::Refus::Occupee);
    EXPECT_EQ(entreesDe(rep), laisses);
    EXPECT_EQ(fichiersBase(rep), melange);
    ASSERT_TRUE(vieillit(travail + "proprietaire"));
    ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0);
    EXPECT_EQ(b.Nbocc(), 7);
    EXPECT_EQ(entreesDe(rep), kFichiers);
}

// A run of another machine's stopped in the middle of its moves for longer than its locks'
// age (a suspended laptop), whose replacement an open here completes: woken while that open
// puts its folder away, it finds its locks taken, moves nothing more and fails; the new base
// stays whole.
TEST_F(RemplacementTest, ARunWokenAfterItsLocksWereTakenMovesNothingMore)
{
    const QString rep = segmente(m_dir, "s.txt", kAncien);
    ASSERT_FALSE(rep.isEmpty());
    const QString arret = "move in " + rep + "s.dic";
    int arrete[2];
    ASSERT_EQ(::pipe(arrete), 0);
    const pid_t run = ::fork();
    if (run == 0) {
        quorix::HoteCourant = [] { return QByteArray("ailleurs 1 pid:[1]"); };
        quorix::EtapeRemplacement = [&](const QString& etape) {
            if (etape == arret && (::write(arrete[1], "1", 1) != 1 || ::raise(SIGSTOP) != 0))
                ::_exit(2);
        };
        const bool fait = !segmente(m_dir, "s.txt", kNeuf).isEmpty();
        ::_exit(fait ? 0 : quorix::DernierEchecRemplacement() == quorix::EtatBase::Depossedee ? 1 : 3);
    }
    char c = 0;
    ASSERT_EQ(::read(arrete[0], &c, 1), 1);
    int etat = 0;
    ASSERT_EQ(::waitpid(run, &etat, WUNTRACED), run);
    ASSERT_TRUE(WIFSTOPPED(etat));
    const QStringList sien = dossiersDe(rep);
    ASSERT_EQ(sien.size(), 1);
    const QString travail = rep + sien[0] + u'/';
    ASSERT_TRUE(essai::Vieillit(quorix::CheminVerrouBase(rep, "s"), std::chrono::minutes(3)));
    ASSERT_TRUE(essai::Vieillit(travail + "proprietaire", std::chrono::minutes(3)));
    bool reveille = false;
    quorix::EtapeRemplacement = [&](const QString& etape) {
        if (etape != "remove the mark" || reveille)
            return;
        reveille = true;
        ::kill(run, SIGCONT);
        ::waitpid(run, &etat, 0);
    };
    baseQuorix14 b;
    ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0);
    quorix::EtapeRemplacement = nullptr;
    ASSERT_TRUE(reveille);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 1);
    EXPECT_EQ(b.Nbocc(), 7);
    ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0);
    EXPECT_EQ(b.Nbocc(), 7);
    EXPECT_EQ(entreesDe(rep), kFichiers);
    ::close(arrete[0]);
    ::close(arrete[1]);
}

// A folder where no lock can be made: no base is replaced there (two runs could mix their
// files), and what was committed while locks could be made is neither completed nor opened until
// they can again; a base without leftovers opens.
TEST_F(RemplacementTest, WithoutLocksTheBaseIsNeitherReplacedNorMixed)
{
    const QString rep = segmente(m_dir, "s.txt", kAncien);
    ASSERT_FALSE(rep.isEmpty());
    const QByteArray ancien = fichiersBase(rep);
    const auto sansVerrou = [] {
        quorix::CreeVerrou = [](const char*, int, mode_t) {
            errno = ENOLCK;
            return -1;
        };
    };
    sansVerrou();
    EXPECT_TRUE(segmente(m_dir, "s.txt", kNeuf).isEmpty());
    EXPECT_EQ(quorix::DernierEchecRemplacement(), quorix::EtatBase::SansVerrou);
    EXPECT_EQ(fichiersBase(rep), ancien);
    EXPECT_EQ(entreesDe(rep), kFichiers);
    baseQuorix14 b;
    ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0);
    EXPECT_EQ(b.Nbocc(), 3);

    // Committed while locks could be made, killed with its .par moved in.
    quorix::CreeVerrou = nullptr;
    ASSERT_FALSE(essai::TueQuand([](int, const QString& e) { return e.startsWith("move in") && e.endsWith("s.dic"); },
                          [&] { segmente(m_dir, "s.txt", kNeuf); })
                     .isEmpty());
    const QStringList laisses = entreesDe(rep);
    const QByteArray melange = fichiersBase(rep);
    sansVerrou();
    EXPECT_EQ(b.ChargeBase(rep + "s.par"), 1);
    EXPECT_EQ(b.MotifRefus(), baseQuorix14::Refus::SansVerrou);
    EXPECT_EQ(entreesDe(rep), laisses);
    EXPECT_EQ(fichiersBase(rep), melange);
    quorix::CreeVerrou = nullptr;
    ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0);
    EXPECT_EQ(b.Nbocc(), 7);
    EXPECT_EQ(entreesDe(rep), kFichiers);
}

// A base folder whose lock another run holds for long: an open and a segmentation each wait a
// while, then say so, the base as it was; once the lock is free both work.
TEST_F(RemplacementTest, ALockHeldLongIsWaitedForAWhileThenSaid)
{
    const QString rep = segmente(m_dir, "s.txt", kAncien);
    ASSERT_FALSE(rep.isEmpty());
    const QByteArray ancien = fichiersBase(rep);
    quorix::AttenteVerrou = std::chrono::milliseconds(200);
    VerrouTenu autre(quorix::CheminVerrouBase(rep, "s"));
    ASSERT_TRUE(autre.tenu());
    baseQuorix14 b;
    EXPECT_EQ(b.ChargeBase(rep + "s.par"), 1);
    EXPECT_EQ(b.MotifRefus(), baseQuorix14::Refus::Occupee);
    EXPECT_TRUE(segmente(m_dir, "s.txt", kNeuf).isEmpty());
    EXPECT_EQ(quorix::DernierEchecRemplacement(), quorix::EtatBase::Occupee);
    EXPECT_EQ(fichiersBase(rep), ancien);
    EXPECT_EQ(entreesDe(rep), QStringList{kVerrou} + kFichiers);
    autre.tue();
    ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0);
    EXPECT_EQ(segmente(m_dir, "s.txt", kNeuf), rep);
    EXPECT_EQ(entreesDe(rep), kFichiers);
}

// A work folder this account cannot read (another user's, say) may hold a committed
// replacement: the base is neither opened nor replaced, the folder is named; once it can be
// read, it is completed. A run's own folder can be read by whoever can read the base folder.
TEST_F(RemplacementTest, AFolderThatCannotBeReadIsNamedAndNothingMoves)
{
    const QString rep = segmente(m_dir, "s.txt", kAncien);
    ASSERT_FALSE(rep.isEmpty());
    ASSERT_FALSE(essai::TueQuand([](int, const QString& e) { return e.startsWith("move in") && e.endsWith("s.dic"); },
                          [&] { segmente(m_dir, "s.txt", kNeuf); })
                     .isEmpty());
    const QStringList dossiers = dossiersDe(rep);
    ASSERT_EQ(dossiers.size(), 1);
    const QString sien = rep + dossiers[0] + u'/';
    const QStringList laisses = laissesDe(rep);
    const QByteArray melange = fichiersBase(rep);
    quorix::OuvreDossier = [sien](const QString& dossier, int drapeaux) {
        if (dossier == sien) {
            errno = EACCES;
            return -1;
        }
        return ::open(QFile::encodeName(dossier).constData(), drapeaux);
    };
    baseQuorix14 b;
    EXPECT_EQ(b.ChargeBase(rep + "s.par"), 1);
    EXPECT_EQ(b.MotifRefus(), baseQuorix14::Refus::DossierIllisible);
    EXPECT_EQ(b.DossierEnCause(), sien);
    EXPECT_TRUE(segmente(m_dir, "s.txt", kAncien).isEmpty());
    EXPECT_EQ(quorix::DernierEchecRemplacement(), quorix::EtatBase::DossierIllisible);
    EXPECT_EQ(quorix::DossierDernierEchec(), sien);
    EXPECT_EQ(entreesDe(rep), laisses);
    EXPECT_EQ(fichiersBase(rep), melange);

    quorix::OuvreDossier = nullptr;
    ASSERT_EQ(b.ChargeBase(rep + "s.par"), 0);
    EXPECT_EQ(b.Nbocc(), 7);
    EXPECT_EQ(entreesDe(rep), kFichiers);

    ASSERT_TRUE(QFile::setPermissions(rep, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
    quorix::TravailBase travail;
    ASSERT_TRUE(travail.ouvre(rep, "s"));
    struct stat base {}, dossier {};
    ASSERT_EQ(::stat(QFile::encodeName(rep).constData(), &base), 0);
    ASSERT_EQ(::stat(QFile::encodeName(travail.chemin()).constData(), &dossier), 0);
    EXPECT_EQ(dossier.st_mode & 07777, base.st_mode & 07777);
    EXPECT_EQ(base.st_mode & 0777, 0775u);
}

// A disk that cannot keep a new file's bytes: the segmentation fails and the old base stays.
TEST_F(RemplacementTest, ASyncThatFailsKeepsTheOldBase)
{
    const QString rep = segmente(m_dir, "s.txt", kAncien);
    ASSERT_FALSE(rep.isEmpty());
    const QByteArray ancien = fichiersBase(rep);
    {
        const essai::SynchrosEnEchec echec;
        EXPECT_TRUE(segmente(m_dir, "s.txt", kNeuf).isEmpty());
    }
    verifieOuverte(rep, 3, ancien);
}

// On a FUSE file system (bindfs), as on network ones: a file being saved has a temporary name
// there, which the next open removes with the killed run's folder; and a kill at any step of a
// replacement leaves the old base or the new one, the moves going by links where renames cannot
// refuse a name in use.
TEST_F(RemplacementTest, OnAFuseFileSystemLeftoversGoAndBasesStayWhole)
{
    MontageFuse fuse;
    if (!fuse.monte())
        GTEST_SKIP() << fuse.raison();
    const QString point = fuse.point();
    const int sansNom = ::open(QFile::encodeName(point).constData(), O_TMPFILE | O_RDWR, 0600);
    if (sansNom >= 0)
        ::close(sansNom);
    EXPECT_LT(sansNom, 0) << "this FUSE mount writes unnamed files";

    const QString rep = segmente(point, "s.txt", kAncien);
    ASSERT_FALSE(rep.isEmpty());
    const QByteArray ancien = fichiersBase(rep);
    ASSERT_TRUE(tueDans(
        [] {
            quorix::AvantMiseEnPlace = [](const QString& fichier) {
                if (fichier.endsWith("nouveau.dic"))
                    ::raise(SIGKILL);
            };
        },
        [&] { segmente(point, "s.txt", kNeuf); }));
    const QStringList dossiers = dossiersDe(rep);
    ASSERT_EQ(dossiers.size(), 1);
    const QStringList laisses = entreesDe(rep + dossiers[0]);
    EXPECT_EQ(laisses.filter(QRegularExpression("^nouveau\\.dic\\.[A-Za-z0-9]{6}$")).size(), 1)
        << laisses.join(' ').toStdString();
    verifieOuverte(rep, 3, ancien);

    verifieChaqueArret(point);
}
