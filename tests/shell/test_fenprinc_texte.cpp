/*
 * Follows the main window from its start to an open base, through the set-up page: a text is
 * chosen, previewed and segmented, then the base is opened and its dictionary filled. The tests
 * drive the window and the page by calling their click handlers, with file dialogs answered in
 * advance and message boxes gathered in a list. The page can be destroyed and made again along the
 * way, so a test must fetch it anew with Page() after any command that may free it.
 */
#include "RouteEssai.h"

#include "TFenChoixFormatFichier.h"
#include "ModeleDicNum.h"
#include "TFenDicNum.h"
#include "TFenParametrageCorpus.h"
#include "TOptionsOpenDialog.h"
#include "baseQuorix14.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

namespace {

class RoadToBase : public essai::RouteEssai {};

}  // namespace

TEST_F(RoadToBase, StartShowsTheSetUpPageWithoutAFileDialog)
{
    Demarre();
    TFenParametrageCorpus* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parentWidget(), fen->ZoneClient);
    EXPECT_FALSE(page->isHidden());
    EXPECT_TRUE(fen->FenMerePageFond->isHidden());
    EXPECT_FALSE(fen->premiereUtilisation);
    EXPECT_TRUE(fen->parametrageOuvert);
    EXPECT_EQ(page->EditDelimiteursCorpus->text(), QStringLiteral(".,:;!?/_-\"'()[]{}$"));
    EXPECT_EQ(page->ComboBoxEncodage->itemText(0), QStringLiteral("UTF-8 (>UTF-8>)"));
    EXPECT_TRUE(page->ComboBoxEncodage->isHidden());
}

TEST_F(RoadToBase, FromATextFileToABase)
{
    Demarre();
    CopieOutils();
    // The text opens with the UTF-8 byte order mark, and the page is expected to settle on entry 0
    // of its encoding list, the UTF-8 one.
    QByteArray texte = "\xEF\xBB\xBF";
    // The integer division gives chapters 0 to 3 of fifty lines each. Line i ends in its own
    // number, so the fiftieth and last line of the preview must end with "monte 49.".
    for (int i = 0; i < 200; ++i)
        texte += "<chapitre=" + QByteArray::number(i / 50) + "> Le vent souffle, la mer monte " + QByteArray::number(i) + ".\r\n";
    const QString chemin = EcritTexte("roman.txt", texte);
    // A QPointer turns null when its widget is destroyed, which is how the test sees that choosing
    // a text replaced the first page.
    const QPointer<QWidget> premiere = FenParametrageCorpus;

    // Each later click of the command shows the file dialog at once.
    ChoisitTexte(chemin);
    EXPECT_TRUE(premiere.isNull());
    TFenParametrageCorpus* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(fen->texteCourant.cheminTexte, chemin);
    EXPECT_EQ(fen->texteCourant.repTexte, QFileInfo(chemin).absolutePath() + u'/');
    EXPECT_EQ(fen->texteCourant.nomTexte, "roman.txt");

    // Detected, previewed on its first fifty lines.
    EXPECT_EQ(page->ComboBoxEncodage->currentIndex(), 0);
    const QStringList apercu = page->RichEditCorpus->toPlainText().split(u'\n');
    ASSERT_EQ(apercu.size(), 50);
    EXPECT_TRUE(apercu.last().endsWith(QStringLiteral("monte 49.")));

    page->ImageValide1Click();
    page->ImageGoVerif1Click();
    EXPECT_EQ(fen->texteCourant.nomCourtBase, "roman");
    EXPECT_EQ(fen->texteCourant.repBaseSegmentee, fen->repBases + "roman/");
    EXPECT_EQ(page->CheminPar, fen->repBases + "roman/roman.par");
    EXPECT_FALSE(fen->erreurCles);
    EXPECT_EQ(fen->delimiteursFormes, QStringLiteral(".,:;!?/_-\"'()[]{}$"));
    EXPECT_TRUE(boites.isEmpty()) << boites.join(" | ").toStdString();
    // The written base is loaded a second time, apart from the window, to give counts the page and
    // the window can be compared with. ChargeBase returns 0 on success.
    baseQuorix14 base;
    ASSERT_EQ(base.ChargeBase(page->CheminPar), 0);
    EXPECT_EQ(page->Comptes[TFenParametrageCorpus::Nbocc], base.Nbocc());
    // One key, chapitre, although it takes four values in the text.
    EXPECT_EQ(page->Comptes[TFenParametrageCorpus::Nbcle], 1);

    page->ImageGoBaseClick();
    EXPECT_TRUE(page->isHidden());
    // The base is open and the dictionary lists its forms, the most frequent first.
    ASSERT_NE(fen->baseCourante, nullptr);
    EXPECT_EQ(fen->baseCourante->Nbocc(), base.Nbocc());
    EXPECT_EQ(fen->dossierBase, fen->repBases + "roman/");
    EXPECT_EQ(fen->nomCourtBase, "roman");
    auto* dictionnaire = qobject_cast<TFenDicNum*>(fen->fenDicNum.data());
    ASSERT_NE(dictionnaire, nullptr);
    // Punctuation marks have rows of their own beside the word forms, hence the sum.
    EXPECT_EQ(dictionnaire->Modele->rowCount(), base.Nbform() + base.Nbponct());
    QStringList formes;
    for (int i = 0; i < dictionnaire->Modele->rowCount(); ++i)
        formes << dictionnaire->Modele->index(i, 0).data().toString();
    EXPECT_TRUE(formes.contains("vent"));
    EXPECT_TRUE(formes.contains("monte"));
    EXPECT_FALSE(fen->FenMerePageFond->isHidden());
    EXPECT_TRUE(boites.isEmpty()) << boites.join(" | ").toStdString();

    // Back from the preparation page: the page is there again, also after the base command
    // freed it.
    TFenPrinc::ChoixFichierBase = [&](const QString&) { return page->CheminPar; };
    // The hook reads the path from the page while the page still exists; the command then frees
    // it, so the local pointer must not be used afterwards. The hook is static and captures locals
    // by reference, so it is cleared before they go out of scope.
    fen->boutonImageBaseClick();
    TFenPrinc::ChoixFichierBase = nullptr;
    EXPECT_EQ(FenParametrageCorpus.data(), nullptr);
    fen->RetourParametrageCorpus();
    ASSERT_NE(Page(), nullptr);
    EXPECT_FALSE(Page()->isHidden());
}

TEST_F(RoadToBase, CancelledDialogAndDecliningSegmenter)
{
    Demarre();
    // A path set beforehand shows that a cancelled dialog leaves the current text as it was.
    fen->texteCourant.FixeChemin(QStringLiteral("/avant/a.txt"));
    RepondOuverture(QString());
    EXPECT_FALSE(fen->ChoisitFichierTexte(QString(), QString()));
    EXPECT_EQ(fen->texteCourant.cheminTexte, "/avant/a.txt");

    const QString chemin = EcritTexte("t.txt", "un texte\r\n");
    QDir().mkpath(fen->repUtils);
    // A one-line text file stands where the segmenter is looked for. Segmenting must then fail
    // with a single message box and leave no base folder recorded.
    ASSERT_TRUE(quorix::EcritLignes(fen->repUtils + "pivotext01", {"x"}));
    EXPECT_FALSE(fen->SegmenteTexte(chemin));
    EXPECT_EQ(boites, QStringList{"Pivotext externe !!!"});
    EXPECT_TRUE(fen->texteCourant.repBaseSegmentee.isEmpty());
    EXPECT_FALSE(fen->SegmenteTexte(QStringLiteral("0")));
}

TEST_F(RoadToBase, TextHandedBackAfterTheBaseCommandFreedThePage)
{
    Demarre();
    // Deleting the page also clears the shared pointer to it, so handing the text back has to
    // create a new page rather than show the old one.
    delete FenParametrageCorpus.data();
    const QString chemin = EcritTexte("prep.txt", "x\r\n");
    // The path goes in before the hand-over, and the new page is expected to carry it along with
    // the delimiters.
    fen->FixeCheminTexte(chemin);
    fen->TransmetTexteParametrage(QStringLiteral(".,"), QStringLiteral("§"));
    TFenParametrageCorpus* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(page->CheminTexteCourant, chemin);
    EXPECT_EQ(page->EditDelimiteursCorpus->text(), ".,");
    EXPECT_EQ(fen->texteCourant.nomTexte, "prep.txt");
    EXPECT_EQ(fen->texteCourant.repPreparation, QFileInfo(chemin).absolutePath() + u'/');
}

TEST(FenPrincTexte, FormateDureeIsTheMainWindowsToo)
{
    EXPECT_EQ(TFenPrinc::FormateDuree(3600), "01:00:00");
}
