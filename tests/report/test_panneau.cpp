/*
 * Drives the report panel as a user would, with the folder chooser, memo dialog, viewer and
 * message boxes replaced by scripted answers and recorded calls. Each test calls NouveauRapport
 * before it adds elements, then clicks, saves or removes nodes and checks the tree, the report
 * object, the recorded messages and the files on disk. Elements are added straight to the current
 * report, together with the work file that a save needs. The later tests compare the memo dialog
 * with the saved index and check which builder the add command calls.
 */
#include "../DialoguesEssai.h"
#include "../DisquePleinEssai.h"
#include "AppliTest.h"
#include "PanneauRapport.h"
#include "Rapport.h"
#include "TFenMemo.h"
#include "baseQuorix14.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTime>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Answers the panel's questions about the current sheet from plain fields that a test sets, and
// keeps the status texts in order.
class HoteTest : public essai::AvecDialogues<HoteRapport> {
public:
    QString type;
    int32_t page = -1;
    QStringList statuts;
    QString TypeFicheCourante() const override { return type; }
    int32_t PageCourante() const override { return page; }
    void AfficheStatut(const QString& texte) override { statuts << texte; }
};

// The panel with the user's side scripted.
class PanneauTest : public PanneauRapport {
public:
    using PanneauRapport::PanneauRapport;

    QString dossierChoisi;
    // Counts the openings of the chooser, so a test can tell "never asked" from "asked and
    // cancelled".
    int choix = 0;
    QString titreChoix;
    bool memoAccepte = true;
    QString texteMemo;
    // The memo pointers are there to be compared by address; an accepted edit may replace the
    // object, so an older entry should not be followed.
    std::vector<std::pair<const MemoRapport*, int32_t>> memosOuverts;
    QStringList ouverts, informations, erreurs;
    bool visionneuse = true;  // whether a viewer starts

protected:
    QString ChoisitDossier(const QString& titre) override
    {
        ++choix;
        titreChoix = titre;
        // An empty path plays the part of a cancelled chooser.
        return dossierChoisi;
    }
    bool EditeMemo(const MemoRapport* memo, int32_t numero, QString& texte) override
    {
        memosOuverts.emplace_back(memo, numero);
        // The text is handed over even when the dialog is refused, so the panel has to go by the
        // return value.
        texte = texteMemo;
        return memoAccepte;
    }
    bool OuvreFichier(const QString& chemin) override
    {
        ouverts << chemin;
        return visionneuse;
    }
    void Informe(const QString& texte) override { informations << texte; }
    void SignaleErreur(const QString& texte) override { erreurs << texte; }
};

class PanneauFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Folder names carry a date and time formatted by the default locale, so a fixed one keeps
        // the machine's settings out. TearDown puts it back even after a test that changed it was
        // cut short by an assertion.
        QLocale::setDefault(QLocale::c());
        ASSERT_EQ(base.ChargeBase(QStringLiteral(QUORIX_FIXTURES "/base/essai.par")), 0);
        // This word begins the name of each saved folder, as in "Rapport_essai_"; unset, it would
        // read "m67".
        messages.textes[67] = QStringLiteral("Rapport");
        // The tree needs a real size and layout before visualItemRect can give positions to click
        // on.
        panneau.resize(300, 400);
        panneau.show();
        panneau.dossierChoisi = espace.tmp.path() + QStringLiteral("/choisi");
        QDir().mkpath(panneau.dossierChoisi);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    void ajoute(const QString& libelle)
    {
        // The element's file name and the file written below must match, because a save takes the
        // content from the work folder.
        panneau.RapportCourant()->AjouteElement(libelle, libelle + QStringLiteral(".xml"), QString(),
                                                CreeInfoDeRapport(QStringLiteral("t"), QStringLiteral("u"), libelle));
        EcritFichier(espace.travail + libelle + QStringLiteral(".xml"), "<contenu>\n</contenu>\n");
    }
    QTreeWidgetItem* noeud(int n)
    {
        // Index 0 is the root and n from 1 is its nth child, so the numbers follow the tree and
        // not the element list.
        QTreeWidgetItem* racine = panneau.TreeViewRapport->topLevelItem(0);
        return n == 0 ? racine : racine->child(n - 1);
    }
    void clicDroit(QTreeWidgetItem* item)
    {
        // The handler finds the node from a point, so the click lands in the middle of the node's
        // row.
        panneau.TreeViewRapportMouseUp(Qt::RightButton,
                                       panneau.TreeViewRapport->visualItemRect(item).center());
    }
    QStringList sauvegardes() const { return QDir(panneau.dossierChoisi).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

    // The order of these members matters: the panel is built last, from the paths, host and
    // messages above it, and destroyed first, while the work folder it empties still exists.
    EspaceTest espace;
    MessagesTest messages;
    HoteTest hote;
    baseQuorix14 base;
    PanneauTest panneau{nullptr, hote, &messages, espace.travail, espace.bin};
};

}  // namespace

TEST_F(PanneauFixture, BeforeABaseThereIsNoReport)
{
    EXPECT_FALSE(panneau.RapportExiste());
    EXPECT_FALSE(panneau.BtnSauvRapport->isEnabled());
    EXPECT_EQ(panneau.TreeViewRapport->topLevelItemCount(), 0);
    // Asking to view without a saved report gives a message, while adding and saving do nothing
    // and open no chooser.
    panneau.buttonImageVoirRapportClick();
    EXPECT_EQ(panneau.informations, QStringList{QStringLiteral("m351")});
    panneau.buttonImageAjouteRapportClick();
    panneau.BtnSauvRapportClick();
    EXPECT_EQ(panneau.choix, 0);
}

TEST_F(PanneauFixture, ANewBaseGivesAFreshReportWithItsRoot)
{
    panneau.NouveauRapport(&base);
    ajoute(QStringLiteral("a"));
    // The second call replaces the report that holds "a"; destroying the old one empties the work
    // folder, so its file must be gone.
    panneau.NouveauRapport(&base);
    ASSERT_TRUE(panneau.RapportExiste());
    EXPECT_TRUE(panneau.BtnSauvRapport->isEnabled());
    ASSERT_EQ(panneau.TreeViewRapport->topLevelItemCount(), 1);
    EXPECT_EQ(noeud(0)->text(0), QStringLiteral("m161"));
    EXPECT_EQ(noeud(0)->childCount(), 0);
    ASSERT_NE(panneau.RapportCourant(), nullptr);
    EXPECT_TRUE(panneau.RapportCourant()->getElements().empty());
    EXPECT_FALSE(QFileInfo::exists(espace.travail + QStringLiteral("a.xml")));  // the old report's files
}

TEST_F(PanneauFixture, TheWorkFolderIsEmptiedWhenTheProgramEnds)
{
    EcritFichier(espace.travail + QStringLiteral("b.xml"), "x");
    EcritFichier(espace.travail + QStringLiteral("garde/c.xml"), "x");
    // The installed files are listed first, so that a change in bin/ shows up when the panel has
    // gone.
    const QStringList installes = FichiersSous(espace.bin);
    ASSERT_FALSE(installes.isEmpty());
    {
        // The scope stands for the life of the program: the panel's destruction at its end is what
        // clears the folder.
        PanneauTest autre(nullptr, hote, &messages, espace.travail, espace.bin);
        autre.NouveauRapport(&base);
    }
    EXPECT_FALSE(QFileInfo::exists(espace.travail + QStringLiteral("b.xml")));
    // Only the files directly in the work folder are the report's.
    EXPECT_TRUE(QFileInfo::exists(espace.travail + QStringLiteral("garde/c.xml")));
    EXPECT_EQ(FichiersSous(espace.bin), installes);
}

TEST_F(PanneauFixture, AWorkFolderOutsideTheWorkspaceIsNeverEmptied)
{
    // The report only empties the rapport/ folder beside the bin/ it was given.
    const QString ailleurs = espace.tmp.path() + QStringLiteral("/documents/");
    EcritFichier(ailleurs + QStringLiteral("these.xml"), "x");
    {
        PanneauTest autre(nullptr, hote, &messages, ailleurs, espace.bin);
        autre.NouveauRapport(&base);
    }
    EXPECT_TRUE(QFileInfo::exists(ailleurs + QStringLiteral("these.xml")));
}

TEST_F(PanneauFixture, SavingAnEmptyReportOrCancellingTheChooserWritesNothing)
{
    panneau.NouveauRapport(&base);
    panneau.BtnSauvRapportClick();
    EXPECT_EQ(panneau.choix, 0);
    // Said in the status bar, without a dialog.
    EXPECT_EQ(hote.statuts, QStringList{QStringLiteral("m381")});
    EXPECT_TRUE(panneau.informations.isEmpty());

    ajoute(QStringLiteral("a"));
    // From here on the chooser is cancelled. That is not an error, and no last folder is recorded,
    // so viewing still answers with a message.
    panneau.dossierChoisi.clear();
    panneau.BtnSauvRapportClick();
    EXPECT_EQ(panneau.choix, 1);
    EXPECT_TRUE(panneau.erreurs.isEmpty());
    EXPECT_TRUE(panneau.RapportCourant()->getDernierDossier().isEmpty());
    panneau.buttonImageVoirRapportClick();
    EXPECT_EQ(panneau.informations.size(), 1);
}

TEST_F(PanneauFixture, EachSaveWritesAFolderNamedAfterTheReportTheBaseAndTheTime)
{
    struct Cas {
        QLocale locale;
        const char* interdit;
    };
    // The short US date has slashes and the time has colons, neither of which may reach the folder
    // name. The German date has dots, which are kept.
    for (const Cas& c : {Cas{QLocale(QLocale::English, QLocale::UnitedStates), "/"},
                         Cas{QLocale(QLocale::German, QLocale::Germany), ":"}}) {
        QLocale::setDefault(c.locale);
        panneau.NouveauRapport(&base);
        ajoute(QStringLiteral("a"));
        // Emptying the folder on each round lets the test expect exactly one saved folder.
        QDir(panneau.dossierChoisi).removeRecursively();
        QDir().mkpath(panneau.dossierChoisi);
        const QTime avant = QTime::currentTime();
        panneau.BtnSauvRapportClick();
        const QStringList faits = sauvegardes();
        ASSERT_EQ(faits.size(), 1);
        const QString nom = faits[0];
        bool trouve = false;
        // The clock may move on during the save, so the name may carry the time taken before it or
        // the one read after it.
        for (const QTime t : {avant, QTime::currentTime()}) {
            QString attendu = QStringLiteral("Rapport_essai_") + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)
                              + u'_' + QLocale().toString(t, QLocale::LongFormat);
            attendu.replace(u'/', u'_').replace(u':', u'_');
            trouve = trouve || nom == attendu;
        }
        EXPECT_TRUE(trouve) << nom.toStdString();
        EXPECT_FALSE(nom.contains(QLatin1String(c.interdit)));
        if (c.locale.language() == QLocale::German) {
            EXPECT_TRUE(nom.contains(u'.')) << nom.toStdString();
        }
        // The chooser's title already shows the name of the folder to come, after message 118 and
        // a slash.
        EXPECT_TRUE(panneau.titreChoix.startsWith(QStringLiteral("m118/Rapport_essai_")));
        const QString dossier = panneau.dossierChoisi + u'/' + nom + u'/';
        EXPECT_EQ(panneau.RapportCourant()->getDernierDossier(), dossier);
        EXPECT_TRUE(QFileInfo::exists(dossier + QStringLiteral("contenu/element1.xml")));
        // Viewing opens the index of the last save, and that file must really exist.
        panneau.buttonImageVoirRapportClick();
        EXPECT_EQ(panneau.ouverts.last(), dossier + QStringLiteral("index.html"));
        EXPECT_TRUE(QFileInfo::exists(panneau.ouverts.last()));
    }
    EXPECT_TRUE(panneau.erreurs.isEmpty());
}

TEST_F(PanneauFixture, AViewerThatCannotStartIsReported)
{
    panneau.NouveauRapport(&base);
    ajoute(QStringLiteral("a"));
    panneau.BtnSauvRapportClick();
    // The save comes first, so that the viewer is the only thing that fails; the error then gives
    // the full path of the index.
    panneau.visionneuse = false;
    panneau.buttonImageVoirRapportClick();
    EXPECT_EQ(panneau.erreurs,
              QStringList{QStringLiteral("m382") + panneau.RapportCourant()->getDernierDossier() + QStringLiteral("index.html")});
}

TEST_F(PanneauFixture, AFolderThatCannotBeMadeIsReported)
{
    panneau.NouveauRapport(&base);
    ajoute(QStringLiteral("a"));
    // A plain file stands where the chosen folder should be, so no folder can be made under it,
    // whatever rights the user has.
    EcritFichier(espace.tmp.path() + QStringLiteral("/fichier"), "x");
    panneau.dossierChoisi = espace.tmp.path() + QStringLiteral("/fichier");
    panneau.BtnSauvRapportClick();
    ASSERT_EQ(panneau.erreurs.size(), 1);
    EXPECT_TRUE(panneau.erreurs[0].startsWith(QStringLiteral("m383"))) << panneau.erreurs[0].toStdString();
}

// A save that fails leaves the chosen folder as it was: the folder made for it goes too, and the
// user is told which file could not be written.
TEST_F(PanneauFixture, ASaveThatFailsLeavesTheChosenFolderAsItWas)
{
    panneau.NouveauRapport(&base);
    ajoute(QStringLiteral("a"));
    // A file that was there before the save must survive the clean-up.
    EcritFichier(panneau.dossierChoisi + QStringLiteral("/a-moi.txt"), "x");
    {
        // The block limits the simulated failure to the save, before the folder is inspected.
        const essai::VidagesEnEchec plein;
        panneau.BtnSauvRapportClick();
    }
    // Hidden entries are listed too, so a leftover dot file would also fail the test.
    EXPECT_EQ(QDir(panneau.dossierChoisi).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"a-moi.txt"});
    ASSERT_EQ(panneau.erreurs.size(), 1);
    EXPECT_TRUE(panneau.erreurs[0].startsWith(QStringLiteral("m383") + panneau.dossierChoisi + u'/'))
        << panneau.erreurs[0].toStdString();
}

TEST_F(PanneauFixture, RemovingNodesKeepsTheRootAndTheElementList)
{
    panneau.NouveauRapport(&base);
    for (const char* l : {"a", "b", "c"})
        ajoute(QString::fromLatin1(l));
    panneau.texteMemo = QStringLiteral("note\r\n");
    // The memo on "b" is there to check later that removing a node takes its memo along.
    clicDroit(noeud(2));
    ASSERT_NE(panneau.RapportCourant()->getMemo(noeud(2)), nullptr);

    panneau.TreeViewRapport->setCurrentItem(noeud(0));
    // The root is selected, so neither the Delete key nor the button may remove it.
    panneau.TreeViewRapportKeyUp(Qt::Key_Delete);
    panneau.BtnEliminerElementRapportClick();
    EXPECT_EQ(panneau.TreeViewRapport->topLevelItemCount(), 1);

    // Kept as a lookup key only: the node is destroyed by the removal, and the pointer must not be
    // followed after that.
    const QTreeWidgetItem* b = noeud(2);
    panneau.TreeViewRapport->setCurrentItem(noeud(2));
    QKeyEvent touche(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    // This time the key goes through Qt's event delivery, which also proves that the tree is
    // connected to the panel's handler.
    QCoreApplication::sendEvent(panneau.TreeViewRapport, &touche);
    EXPECT_EQ(panneau.RapportCourant()->getMemo(b), nullptr);
    ASSERT_EQ(noeud(0)->childCount(), 2);
    EXPECT_EQ(noeud(2)->text(0), QStringLiteral("c"));
    // The list still holds three entries although two nodes remain, since nodes refer to elements
    // by index and shortening it would shift those after "b".
    EXPECT_EQ(panneau.RapportCourant()->getElements().size(), 3u);

    panneau.BtnSauvRapportClick();
    const QString dossier = panneau.RapportCourant()->getDernierDossier();
    // Saved files are numbered by the remaining nodes: "a" and "c" become element1 and element2,
    // with no gap for "b".
    EXPECT_TRUE(QFileInfo::exists(dossier + QStringLiteral("contenu/element2.xml")));
    EXPECT_FALSE(QFileInfo::exists(dossier + QStringLiteral("contenu/element3.xml")));

    // With every element removed the report still saves, without element lines.
    for (int i = 0; i < 2; ++i) {
        // The first child is taken twice, because the second one moves up once the first has gone.
        panneau.TreeViewRapport->setCurrentItem(noeud(1));
        panneau.BtnEliminerElementRapportClick();
    }
    // The folder name is only as fine as the time it shows, so a second save could otherwise meet
    // the folder of the first.
    QDir(panneau.dossierChoisi).removeRecursively();
    QDir().mkpath(panneau.dossierChoisi);
    panneau.BtnSauvRapportClick();
    EXPECT_TRUE(LitFichier(panneau.RapportCourant()->getDernierDossier() + QStringLiteral("index.xml"))
                    .contains("<ELEMENTS>\n</ELEMENTS>"));
}

TEST_F(PanneauFixture, ARightClickEditsTheMemoOfANode)
{
    panneau.NouveauRapport(&base);
    ajoute(QStringLiteral("a"));
    ajoute(QStringLiteral("b"));

    panneau.texteMemo = QStringLiteral("premier\r\n");
    clicDroit(noeud(0));
    clicDroit(noeud(2));
    ASSERT_EQ(panneau.memosOuverts.size(), 2u);
    // Neither node had a memo yet, hence the null pointer. The root's memo opens as number 0 and
    // the one of the second element as number 1.
    EXPECT_EQ(panneau.memosOuverts[0], std::make_pair(static_cast<const MemoRapport*>(nullptr), 0));
    EXPECT_EQ(panneau.memosOuverts[1].second, 1);
    // State 2 marks a node with a memo; the node that was not clicked keeps state 1.
    EXPECT_EQ(noeud(0)->data(0, Rapport::RoleEtat).toInt(), 2);
    EXPECT_EQ(noeud(1)->data(0, Rapport::RoleEtat).toInt(), 1);

    const MemoRapport* premier = panneau.RapportCourant()->getMemo(noeud(2));
    const QDateTime avant = QDateTime::currentDateTime();
    panneau.texteMemo = QStringLiteral("second\r\n");
    clicDroit(noeud(2));
    // Reopening must hand the stored memo to the dialog, not a new one.
    EXPECT_EQ(panneau.memosOuverts.back().first, premier);
    EXPECT_EQ(panneau.RapportCourant()->getMemo(noeud(2))->getTexte(), QStringLiteral("second\r\n"));
    // The comparison allows equality, since both times may fall in the same millisecond.
    EXPECT_GE(panneau.RapportCourant()->getMemo(noeud(2))->getDateHeure(), avant);

    // A refused dialog leaves the stored text alone, although it handed back "perdu".
    panneau.memoAccepte = false;
    panneau.texteMemo = QStringLiteral("perdu");
    clicDroit(noeud(2));
    EXPECT_EQ(panneau.RapportCourant()->getMemo(noeud(2))->getTexte(), QStringLiteral("second\r\n"));

    panneau.TreeViewRapportMouseUp(Qt::LeftButton, panneau.TreeViewRapport->visualItemRect(noeud(1)).center());
    panneau.TreeViewRapportMouseUp(Qt::RightButton, QPoint(5, 390));  // below every node
    // Two first openings, one edit and one refusal make four; the left click and the click in the
    // empty area add none.
    EXPECT_EQ(panneau.memosOuverts.size(), 4u);
}

TEST_F(PanneauFixture, TheMemoDialogAndTheSavedIndexGiveAMemoTheSameNumber)
{
    const QString xsltproc = QStandardPaths::findExecutable(QStringLiteral("xsltproc"));
    ASSERT_FALSE(xsltproc.isEmpty()) << "xsltproc is needed";
    // The dialogs below get no message table and still write "Mémo n°", so message 160 must hold
    // the same words for the link text to match.
    messages.textes[160] = QStringLiteral("Mémo n°");
    panneau.NouveauRapport(&base);
    for (const char* e : {"a", "b", "c"})
        ajoute(QString::fromLatin1(e));
    panneau.texteMemo = QStringLiteral("note\r\n");
    // The second and the third element, as the user sees them in the tree.
    clicDroit(noeud(2));
    // The first element gets no memo, so a number counted over memos and one counted over elements
    // would differ.
    clicDroit(noeud(3));
    ASSERT_EQ(panneau.memosOuverts.size(), 2u);
    panneau.BtnSauvRapportClick();
    ASSERT_TRUE(panneau.erreurs.isEmpty()) << panneau.erreurs.join(u' ').toStdString();
    const QString dossier = panneau.RapportCourant()->getDernierDossier();
    QProcess p;
    // The saved style sheet is applied to the saved index.xml, so the test sees the numbers that
    // the sheet itself works out.
    p.start(xsltproc, {dossier + QStringLiteral("contenu/styles/style-index.xsl"), dossier + QStringLiteral("index.xml")});
    ASSERT_TRUE(p.waitForFinished(-1));
    const QString index = QString::fromUtf8(p.readAllStandardOutput());
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        // Entry n - 2 is the click on node n: nodes 2 and 3 were the first two openings. The
        // dialog is rebuilt with the number the panel passed then.
        const TFenMemo dialogue(nullptr, nullptr, panneau.memosOuverts[size_t(n - 2)].second);
        const QString entete = dialogue.TexteMemo->toPlainText().section(u'\n', 0, 0);
        const QRegularExpression lien(QStringLiteral("href=\"contenu/memo/memo%1.html\">([^<]*)</a>").arg(n));
        const QRegularExpressionMatch m = lien.match(index);
        ASSERT_TRUE(m.hasMatch()) << index.toStdString();
        // The heading is the link text with "** " in front, and the number is part of both.
        EXPECT_EQ(QStringLiteral("** ") + m.captured(1), entete);
    }
}

TEST_F(PanneauFixture, TheAddCommandCallsTheBuilderOfTheCurrentSheetWhenItsWindowExists)
{
    panneau.NouveauRapport(&base);
    QStringList appels;
    bool existe = true;
    for (const char* type : {"CONCORDANCES", "ACC_VOC", "SPECDIACHRO", "CAH_PART"}) {
        const QString t = QString::fromLatin1(type);
        // The type is copied because the loop variable dies with each round. The flag and the list
        // are captured by reference, so each case below can change them after registration.
        panneau.FixeConstructeur(t, {[&existe](int32_t) { return existe; },
                                     [&appels, t](int32_t page) { appels << t + QString::number(page); }});
    }
    struct Cas {
        const char* type;
        int32_t page;
        bool existe;
        const char* appel;
    };
    // The call needs an exact type, in the same case, and an existing window. "concordances" and
    // "AFC" match no builder, and CAH_PART gives no call even though one is registered.
    for (const Cas& c : {Cas{"CONCORDANCES", 1, true, "CONCORDANCES1"}, Cas{"ACC_VOC", 3, true, "ACC_VOC3"},
                         Cas{"ACC_VOC", 3, false, ""}, Cas{"SPECDIACHRO", 2, true, "SPECDIACHRO2"},
                         Cas{"CAH_PART", 2, true, ""}, Cas{"concordances", 1, true, ""},
                         Cas{"", -1, true, ""}, Cas{"AFC", 2, true, ""}}) {
        appels.clear();
        hote.type = QString::fromLatin1(c.type);
        hote.page = c.page;
        existe = c.existe;
        panneau.buttonImageAjouteRapportClick();
        EXPECT_EQ(appels.join(u','), QString::fromLatin1(c.appel)) << c.type;
    }
    EXPECT_TRUE(panneau.informations.isEmpty());
}

TEST(TFenMemo, ANewMemoOpensWithItsHeadingAndAStoredOneWithItsText)
{
    TFenMemo nouveau(nullptr, nullptr, 0);
    EXPECT_EQ(nouveau.windowTitle(), QStringLiteral("Mémos"));
    EXPECT_EQ(nouveau.TexteMemo->toPlainText(), QStringLiteral("** Mémo n°0\n--------------"));
    // Texte() ends each line with CR LF, the last one included, whereas the editor shows plain
    // line feeds and no final one.
    EXPECT_EQ(nouveau.Texte(), QStringLiteral("** Mémo n°0\r\n--------------\r\n"));
    TFenMemo troisieme(nullptr, nullptr, 2);
    EXPECT_TRUE(troisieme.TexteMemo->toPlainText().startsWith(QStringLiteral("** Mémo n°2\n")));

    MemoRapport memo;
    memo.setTexte(QStringLiteral("ligne 1\r\nligne 2\r\n"));
    TFenMemo relu(nullptr, &memo, 0);
    // Loading drops the last line end that Texte() adds back, so opening and accepting a memo does
    // not make it grow by a line.
    EXPECT_EQ(relu.TexteMemo->toPlainText(), QStringLiteral("ligne 1\nligne 2"));
    EXPECT_EQ(relu.Texte(), memo.getTexte());  // saved again unchanged

    relu.TexteMemo->clear();
    // A cleared editor gives an empty text, not a lone line end.
    EXPECT_TRUE(relu.Texte().isEmpty());
}
