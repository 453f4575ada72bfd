// The program as a new user meets it: started on a copy of the tree the build lays out (the test
// makes none of the folders the program expects), a corpus segmented and opened, a concordance
// added to the report, the report saved and shown by a real browser, and a clean exit.

#include "../FichiersEssai.h"
#include "../Navigateur.h"
#include "FenPrincEssai.h"
#include "../shell/GlisserEssai.h"
#include "../shell/AppEssai.h"
#include "../base/BaseEssai.h"

#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "PanneauRapport.h"
#include "Rapport.h"
#include "TFenConcor.h"
#include "TFenPrinc.h"
#include "TQuorixDragObject.h"
#include "TexteUtf8.h"
#include "Tgen.h"
#include "baseQuorix14.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kArbre = QStringLiteral(QUORIX_BUILD_BIN "/");

// The folders every workspace has, and the default files of its profond/.
const char* const kDossiers[] = {"bin", "bin/utils", "bin/styles", "bin/illustrations", "rapport", "config",
                                 "config/profond", "docsexport", "txtrecod", "bases"};
const char* const kDefauts[] = {"encodages.txt", "couleurs.txt", "delimsfixes.txt"};

class Installation : public essai::FenPrincEssai {
protected:
    void SetUp() override
    {
        FenPrincEssai::SetUp();
        InstalleAvecDocuments();
        ASSERT_FALSE(HasFatalFailure());
        EnregistreRapportDansDocuments();
    }
};

QString Lance(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(-1))
        return QStringLiteral("not started: ") + programme;
    const QString erreurs = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode() == 0 && erreurs.isEmpty() ? QString() : arguments.join(u' ') + QStringLiteral(": ") + erreurs;
}

}  // namespace

TEST_F(Installation, TheBuildLaysOutEveryFolderAndDefaultFile)
{
    const QString racine = kArbre + QStringLiteral("Q5Workspace/");
    for (const char* d : kDossiers)
        EXPECT_TRUE(QFileInfo(racine + QLatin1String(d)).isDir()) << d;
    for (const char* f : kDefauts)
        EXPECT_TRUE(QFileInfo(racine + QStringLiteral("config/profond/") + QLatin1String(f)).isFile()) << f;
    QStringList couleurs;
    ASSERT_TRUE(quorix::LitLignes(racine + QStringLiteral("config/profond/couleurs.txt"), couleurs));
    EXPECT_EQ(couleurs.value(0), QStringLiteral("71 112 158"));
    EXPECT_TRUE(QFileInfo(racine + QStringLiteral("config/bebal.xtx")).isFile());
    for (const char* outil : {"facalc", "recodeur", "detect-encoding-quorix"})
        EXPECT_TRUE(QFileInfo(racine + QStringLiteral("bin/utils/") + QLatin1String(outil)).isExecutable()) << outil;
}

// scripts/run builds the target `programme` alone; scripts/test lists the tree that target laid
// out before it builds the tests and the benchmarks. On a fresh build the two trees are the same,
// so the tree checked here is the one a user gets.
TEST_F(Installation, TheProgramTargetAloneLaysOutTheWholeTree)
{
    QFile liste(QStringLiteral(QUORIX_ARBRE_PROGRAMME));
    if (!liste.exists())
        GTEST_SKIP() << "scripts/test lists the program target's tree in " QUORIX_ARBRE_PROGRAMME;
    ASSERT_TRUE(liste.open(QIODevice::ReadOnly));
    QStringList programme = QString::fromUtf8(liste.readAll()).split(u'\n', Qt::SkipEmptyParts);
    programme.removeAll(QStringLiteral("quorix5.ini"));
    programme.sort();
    QStringList maintenant = essai::FichiersSous(kArbre);
    maintenant.removeAll(QStringLiteral("quorix5.ini"));
    EXPECT_EQ(maintenant, programme) << "the tests or benchmarks laid out part of the tree";
    for (const char* f : {"mirlen", "Q5Workspace/config/bebal.xtx", "Q5Workspace/bin/utils/dendrix",
                          "Q5Workspace/bin/utils/typocount", "aide/html/en/fenetre.html"})
        EXPECT_TRUE(programme.contains(QLatin1String(f))) << f;
}

// The program itself, as scripts/run starts it, on a copy of that tree: it comes up, draws its
// window and ends cleanly.
TEST_F(Installation, TheProgramStartsFromItsTreeOffscreen)
{
    ASSERT_TRUE(QFile::copy(kArbre + QStringLiteral("mirlen"), programme + QStringLiteral("mirlen")));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString image = documents + QStringLiteral("fenetre.png");
    env.insert(QStringLiteral("QUORIX_CAPTURE"), image);
    // Qt's own allocations are not ours, as for every widget test.
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(documents);
    p.start(programme + QStringLiteral("mirlen"), {});
    ASSERT_TRUE(p.waitForStarted());
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        FAIL() << "the program did not end: a start-up message box, or a freeze";
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QImage fenetre(image);
    // The offscreen screen is 800 × 600: the window is maximized on it.
    EXPECT_GE(fenetre.width(), 700);
    EXPECT_GE(fenetre.height(), 500);
    EXPECT_TRUE(QFileInfo(programme + QStringLiteral("quorix5.ini")).isFile());
}

TEST_F(Installation, ANewUserAddsAConcordanceToTheReportSavesItAndReadsItInABrowser)
{
    DemarreInstalle();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(boites, QStringList());
    const QString racine = fen->Programme().repWorkspace;
    const QStringList outils = essai::FichiersSous(fen->Programme().repUtils);

    // A text as users have them: a form feed, a control character and a "]]>" in its words.
    const QString texte = documents + QStringLiteral("contes.txt");
    ASSERT_TRUE(quorix::EcritLignes(texte, {QStringLiteral("<auteur=Hugo> le chat\fdort ]]> . le \x01" "chien mange ."),
                                             QStringLiteral("<auteur=Zola> le chat dort .")}));
    fen->FixeDelimiteurs(QStringLiteral(".,:;!?/_-\"'()[]{}$"), QStringLiteral("§"));
    ASSERT_TRUE(fen->SegmenteTexte(texte));
    ASSERT_TRUE(fen->OuvreBase(fen->Session().dossierBase + fen->Session().nomCourtBase + QStringLiteral(".par")));
    ASSERT_EQ(boites, QStringList());

    fen->BoutonConcorDropDragDrop(nullptr, *essai::FormesDuDictionnaire(*fen->Session().Base(), {QStringLiteral("le")}));
    auto* concor = qobject_cast<TFenConcor*>(fen->Fenetres().fenConcor.data());
    ASSERT_NE(concor, nullptr);
    ASSERT_EQ(concor->Modele().NbLignes(), 3);
    emit fen->Image(QStringLiteral("buttonImageAjouteRapport"))->clic();
    EXPECT_EQ(boites, QStringList());
    ASSERT_NE(RapportCourant(), nullptr);
    ASSERT_EQ(RapportCourant()->getElements().size(), 1u);
    EXPECT_TRUE(QFileInfo(fen->Programme().repRapport + QStringLiteral("conc0.xml")).isFile());

    fen->panneauRapport->BtnSauvRapport->click();
    EXPECT_EQ(boites, QStringList());
    const QStringList sauvegardes = QDir(documents).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(sauvegardes.size(), 1);
    const QString d = documents + sauvegardes[0] + u'/';

    // Every XML file is well formed, whatever the corpus held.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint (libxml2-utils) is needed";
    for (const QString& f : essai::FichiersSous(d)) {
        if (f.endsWith(QLatin1String(".xml")) || f.endsWith(QLatin1String(".xsl"))) {
            EXPECT_EQ(Lance(xmllint, {QStringLiteral("--noout"), d + f}), QString());
        }
    }

    // What a browser shows: the corpus figures and the link to the element's page.
    fen->Image(QStringLiteral("buttonImageVoirRapport"))->clic();
    ASSERT_EQ(vus, QStringList{d + QStringLiteral("index.html")});
    QString erreur;
    const QString index = essai::RenduNavigateur(vus[0], &erreur);
    ASSERT_FALSE(index.isEmpty()) << erreur.toStdString();
    const baseQuorix14& base = *fen->Session().Base();
    EXPECT_TRUE(index.contains(QStringLiteral("<td class=\"nombre\">%1</td>").arg(base.Nbocc()))) << index.toStdString();
    EXPECT_TRUE(index.contains(QStringLiteral("<td class=\"nombre\">%1</td>").arg(base.Nbform())));
    EXPECT_TRUE(index.contains(QStringLiteral("href=\"contenu/element1.html\"")));
    // The title names the corpus.
    EXPECT_TRUE(index.contains(QStringLiteral("contes"))) << index.toStdString();
    const QString element = essai::RenduNavigateur(d + QStringLiteral("contenu/element1.html"), &erreur);
    ASSERT_FALSE(element.isEmpty()) << erreur.toStdString();
    EXPECT_EQ(element.count(QStringLiteral("<td class=\"pole\">le</td>")), 3) << element.toStdString();
    // The form feed parts the words it parted; the control character is gone.
    EXPECT_TRUE(element.contains(QStringLiteral("chat dort ] ] &gt; .")));
    EXPECT_TRUE(element.contains(QStringLiteral("le chien mange")));
    EXPECT_TRUE(element.contains(QStringLiteral("href=\"../index.html\"")));

    // A clean exit: the report's work files go, the tools and the bases stay.
    fen->ImageSortiePropreClick();
    fen.reset();
    EXPECT_EQ(QDir(racine + QStringLiteral("rapport")).entryList(QDir::Files), QStringList());
    EXPECT_EQ(essai::FichiersSous(racine + QStringLiteral("bin/utils")), outils);
    EXPECT_TRUE(QFileInfo(racine + QStringLiteral("bases/contes/contes.par")).isFile())
        << essai::FichiersSous(racine + QStringLiteral("bases")).join(u' ').toStdString();
}

TEST_F(Installation, StartUpCompletesAnExistingWorkspaceAndFillsANewOne)
{
    // A workspace that lost folders, as an older version left it.
    for (const char* d : {"rapport", "txtrecod", "bases", "docsexport"})
        ASSERT_TRUE(QDir(programme + QStringLiteral("Q5Workspace/") + QLatin1String(d)).removeRecursively());
    ASSERT_TRUE(QFile::remove(programme + QStringLiteral("Q5Workspace/config/profond/couleurs.txt")));
    DemarreInstalle();
    ASSERT_FALSE(HasFatalFailure());
    for (const char* d : kDossiers)
        EXPECT_TRUE(QFileInfo(fen->Programme().repWorkspace + QLatin1String(d)).isDir()) << d;
    EXPECT_TRUE(QFileInfo(fen->Programme().repProfond + QStringLiteral("couleurs.txt")).isFile());
    fen.reset();

    // The setting names a new, empty folder: it is filled from the installation.
    const QString ailleurs = dossier.path() + QStringLiteral("/ailleurs/");
    ASSERT_TRUE(QDir().mkpath(ailleurs));
    ASSERT_TRUE(quorix::EcritLignes(programme + QStringLiteral("quorix5.ini"), {QStringLiteral("Q5Workspace=") + ailleurs}));
    DemarreInstalle();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(boites, QStringList());
    EXPECT_EQ(fen->Programme().repWorkspace, ailleurs + QStringLiteral("Q5Workspace/"));
    for (const char* d : kDossiers)
        EXPECT_TRUE(QFileInfo(fen->Programme().repWorkspace + QLatin1String(d)).isDir()) << d;
    EXPECT_TRUE(QFileInfo(fen->Programme().repConfig + QStringLiteral("bebal.xtx")).isFile());
    EXPECT_TRUE(QFileInfo(fen->Programme().repUtils + QStringLiteral("facalc")).isExecutable());
    EXPECT_EQ(essai::FichiersSous(fen->Programme().repBin + QStringLiteral("styles")),
              essai::FichiersSous(programme + QStringLiteral("Q5Workspace/bin/styles")));
    EXPECT_EQ(fen->Programme().tableMessages->RetourneMessage(67, 0), QStringLiteral("Report")) << "the message table is loaded";
}
