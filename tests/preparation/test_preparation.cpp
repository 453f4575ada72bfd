// The corpus preparation window driven through its handlers and models, on a host whose tools
// folder holds the installed counter; working copies are compared with texts written out by hand.

#include "HotePreparationEssai.h"
#include "../DisquePleinEssai.h"
#include "../base/BaseEssai.h"

#include "ModeleInventaireCaracteres.h"
#include "ModeleInventaireFormes.h"
#include "ModeleJalons.h"
#include "ModeleParties.h"
#include "TFormDialogEditerSectionFenJalons.h"
#include "TFormDialogRemplCarac.h"
#include "TFormDialogRemplClefContenu.h"
#include "TexteEnPages.h"
#include "baseQuorix14.h"
#include "preparationcorpus14.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

using essai::HotePreparationEssai;
using essai::litOctets;
using M = ModeleInventaireCaracteres;

// UTF-8 byte order mark. The window copies a text byte for byte at opening, so a copy holds the
// mark then only if the source had it; once a tab has rewritten the copy, the expected text starts
// with these three bytes.
const QByteArray kMarque = "\xEF\xBB\xBF";

// Each test gets its own host, writes a corpus through it, builds the window on it and calls the
// window's handlers directly. What the handlers did is then read in three places: the working copy
// on disk, the table models, and the lists the host fills with messages, chosen paths and returns.
class Preparation : public essai::TestFrancais {
protected:
    // Qt needs a QApplication before the first widget is built, so the application is obtained
    // here and not in the tests that build windows and dialogs.
    void SetUp() override
    {
        TestFrancais::SetUp();
        essai::AppEssai();
    }
    // The corpus has to be on disk before the window is built, because the window copies it while
    // opening. With drapeau set, the window starts on the view of faulty keys, as
    // KeyTabOpensOnItsErrorsAndEnteringItShowsTheFullGrid checks.
    std::unique_ptr<TFormPreparationCorpus> ouvre(const QByteArray& texte, bool drapeau = false)
    {
        hote.ecritTexte(QStringLiteral("corpus.txt"), texte);
        return std::make_unique<TFormPreparationCorpus>(nullptr, &hote, drapeau);
    }
    // Reads the file again at each call, so a test compares what was written to disk and not what
    // the window holds in memory.
    QByteArray copie() const { return litOctets(hote.CopieTravail()); }
    // The replacement dialog answers with these marks (OK), or cancels.
    void repond(const QString& remplacement, bool supprimer, bool delimiteur, bool ok = true)
    {
        // The answer runs later, when a click on a grid row opens the dialog, so the arguments are
        // captured by value: references would dangle once repond has returned. Call repond before
        // the click it answers.
        hote.utilisateur.modaux.Pour<TFormDialogRemplCarac>([=](TFormDialogRemplCarac& d) {
            if (!ok)
                return int(QDialog::Rejected);
            d.EditCaracDeRemplacement->setText(remplacement);
            d.CheckBoxSupprimer->setChecked(supprimer);
            d.CheckBoxDelimiteur->setChecked(delimiteur);
            // The OK handler is what reads the edit field and trims it; returning Accepted alone
            // would leave the dialog's result without the replacement typed above.
            d.ButtonOKClick();
            return int(QDialog::Accepted);
        });
    }
    // Gives the display row whose cell shows exactly this text, or -1, which tests use to prove
    // that an entry is gone. A display row changes with sorting; Ordre turns it into the index of
    // the record.
    static int ligne(const QAbstractItemModel& m, int colonne, const QString& texte)
    {
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.index(r, colonne).data().toString() == texte)
                return r;
        return -1;
    }
    // Cells from top to bottom as displayed, so comparing two results compares the sort order as
    // well as the contents.
    static std::vector<QString> colonne(const QAbstractItemModel& m, int c)
    {
        std::vector<QString> v;
        for (int r = 0; r < m.rowCount(); ++r)
            v.push_back(m.index(r, c).data().toString());
        return v;
    }

    // The window keeps working with this host through its address. Windows are locals of the test
    // bodies, so they are destroyed before this member is.
    HotePreparationEssai hote;
};

// --- Frame --------------------------------------------------------------------------------------

TEST_F(Preparation, OpeningCopiesTheTextByteForByteOverAnOldWorkingCopy)
{
    // The old copy is longer than the new text (38 bytes against 26), so writing over it without
    // truncating would leave a tail and fail the comparison below.
    essai::ecritOctets(hote.CopieTravail(), "copie d'une autre séance, plus longue");
    const QByteArray texte = kMarque + "<a=b> un texte\r\nsuite\xC3\xA9";
    auto fen = ouvre(texte);
    ASSERT_TRUE(fen->AFichiers());
    EXPECT_EQ(copie(), texte);
    EXPECT_EQ(fen->Travail()->getFichierSource(), hote.texte);
    // The host answers with message numbers in brackets, so the check is on which message the
    // window asked for and does not depend on the wording in a language.
    EXPECT_EQ(fen->PageControl1->tabText(0), "[179]");
    EXPECT_EQ(fen->PageControl1->tabText(4), "[339]");
    EXPECT_EQ(fen->LabelDelimiteurs->text(), hote.delimiteursFormes + hote.delimiteursSections);
    // isHidden tells whether the widget itself was hidden. isVisible would be false for all of
    // them here, since the window is not shown. A return image appears once its tab has rewritten
    // the copy.
    for (QToolButton* image : fen->ImagesRetour)
        EXPECT_TRUE(image->isHidden()) << image->objectName().toStdString();
    EXPECT_TRUE(fen->CiblesAffichees());
    EXPECT_EQ(fen->ButtonAffCtnuCible->text(), "[343]");
}

// Without a text the window writes nothing; its calculations say what it lacks.
TEST_F(Preparation, WithoutATextTheWindowWritesNothingAndItsCalculationsSayWhy)
{
    // Built directly and not through ouvre, which would write a corpus first.
    TFormPreparationCorpus fen(nullptr, &hote, true);
    EXPECT_FALSE(fen.AFichiers());
    // Going through the tabs runs whatever loading each one starts on entry; none of it may create
    // a file when there is no text.
    for (int t = 1; t < TFormPreparationCorpus::NbOnglets; ++t)
        fen.PageControl1->setCurrentIndex(t);
    fen.PageControl1->setCurrentIndex(0);
    fen.ImageCalcInventaireTypoClick();
    fen.ImageCalcInventaireJalonsClick();
    fen.Image2Click();
    fen.SauveEtRevient();
    // The installed counter is the one file expected in the tools folder, so a working copy or a
    // temporary file left there would show up in this list.
    EXPECT_EQ(QDir(hote.RepUtils()).entryList(QDir::Files), QStringList{"typocount"});
    EXPECT_EQ(hote.retours, 0);
    EXPECT_EQ(hote.signales, (QStringList{"[556]", "[556]"}));
}

// Follows one save to its end: the window proposes a name, copies the working copy to the chosen
// path, gives the host that path and the delimiters, then returns to the set-up page.
TEST_F(Preparation, SaveAndReturnHandsTheWorkingCopyToTheSetUpPage)
{
    auto fen = ouvre("texte <k=v>\r\n");
    // Stands for the user's answer in the save dialog; an empty path is a cancel. A file already
    // exists there, so the test also covers replacing it.
    hote.choix = hote.rep + QStringLiteral("txtrecod/corpus_M.txt");
    essai::ecritOctets(hote.choix, "un ancien fichier de ce nom");
    fen->DelimiteursFormes = QStringLiteral(".'");
    fen->SauveEtRevient();
    EXPECT_EQ(hote.propositions, (QStringList{hote.rep + "txtrecod/corpus_M.txt", "Fichier texte (*.txt)"}));
    EXPECT_EQ(litOctets(hote.choix), "texte <k=v>\r\n");
    EXPECT_EQ(fen->CheminSauve, hote.choix);
    EXPECT_EQ(hote.cheminsFixes, QStringList{hote.choix});
    EXPECT_EQ(hote.transmis, (QStringList{".'", "§"}));
    EXPECT_EQ(hote.retours, 1);

    // Cancelled: nothing saved, the return still happens. The key tab writes its grid first.
    hote.choix.clear();
    // ScanneJalons fills the grid and the edit below changes the grid alone. SauveEtRevient(true)
    // writes the grid to the working copy before it asks for a path, which is why the copy changes
    // although the save is cancelled.
    fen->ScanneJalons();
    fen->MajCelluleJalons(0, ModeleJalons::Texte, QStringLiteral("autre "));
    fen->SauveEtRevient(true);
    EXPECT_EQ(hote.cheminsFixes.size(), 1);
    EXPECT_EQ(hote.retours, 2);
    // The segment "autre " gains the line feed it lacks, while the text after <k=v> already ends
    // with one and gets no second. The CR of the source went when the grid was read.
    EXPECT_EQ(copie(), kMarque + "autre \n<k=v>\n");
}

// The user's own file of that name keeps its bytes when the save cannot be written whole, and
// the user is told; the text stays the one the set-up page had.
TEST_F(Preparation, ASaveThatFailsKeepsTheUsersFileAndSaysSo)
{
    // The outcome both failures must share: old bytes intact, exactly one message naming the path,
    // no path remembered or given to the host, and still one return to the set-up page.
    const auto verifie = [this](TFormPreparationCorpus& fen, const QString& choix, const QByteArray& ancien) {
        EXPECT_EQ(litOctets(choix), ancien);
        EXPECT_EQ(hote.signales, QStringList{"[546] " + choix});
        EXPECT_TRUE(fen.CheminSauve.isEmpty());
        EXPECT_TRUE(hote.cheminsFixes.isEmpty());
        EXPECT_EQ(hote.retours, 1);
    };
    const QByteArray ancien = "le fichier de l'utilisateur";
    {
        auto fen = ouvre("un texte neuf <k=v>\r\n");
        hote.choix = hote.rep + QStringLiteral("txtrecod/corpus_M.txt");
        essai::ecritOctets(hote.choix, ancien);
        // Declared after the old file is written, since that write must succeed, and alive to the
        // end of the block, so that the save falls within its lifetime.
        const essai::VidagesEnEchec plein;
        fen->SauveEtRevient();
        verifie(*fen, hote.choix, ancien);
    }
    essai::DisquePlein disque;
    ESSAI_EXIGE_DISQUE(disque);
    // Both halves use the same host and verifie expects exact counts, so the message and the
    // return of the first half are cleared. cheminsFixes needs no reset, having been checked
    // empty.
    hote.signales.clear();
    hote.retours = 0;
    auto fen = ouvre("un texte neuf <k=v>\r\n");
    hote.choix = disque.dossier() + QStringLiteral("corpus_M.txt");
    essai::ecritOctets(hote.choix, ancien);
    // The disk is filled last: the user's old file has to be on it first, or there would be
    // nothing to preserve.
    disque.remplit();
    fen->SauveEtRevient();
    verifie(*fen, hote.choix, ancien);
    // The user's file is alone on the disk, so the failed save left no partial or temporary file
    // beside it.
    EXPECT_EQ(disque.fichiers(), QStringList{"corpus_M.txt"});
}

// ActualiseTexte returns true when it copied the source again. Three causes are tried in turn:
// another path, the same path written since, and a new choice of an unchanged file. Without one of
// them, the working copy and its inventories stay.
TEST_F(Preparation, ANewOrChangedTextRenewsTheWorkFiles)
{
    auto fen = ouvre("premier");
    ASSERT_TRUE(fen->ChargeInventaireCaracteres());
    EXPECT_FALSE(fen->ActualiseTexte(false));
    EXPECT_GT(fen->ModeleCaracteres->rowCount(), 0);

    hote.ecritTexte(QStringLiteral("second.txt"), "<a b>second");
    // The inventory counted the former text, so it is emptied. The argument true brings up the
    // error view, which has one row because <a b> has no equals sign.
    EXPECT_TRUE(fen->ActualiseTexte(true));
    EXPECT_EQ(copie(), "<a b>second");
    EXPECT_EQ(fen->ModeleCaracteres->rowCount(), 0);
    EXPECT_TRUE(fen->VueErreurs());
    EXPECT_EQ(fen->ModeleErreurs->rowCount(), 1);

    // The same file, written again since.
    essai::ecritOctets(hote.texte, "second, revu et plus long");
    // The date is pushed five seconds ahead so that the change is seen even if both writes fall
    // within the resolution of the file system's clock.
    QFile(hote.texte).setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    EXPECT_TRUE(fen->ActualiseTexte(false));
    EXPECT_EQ(copie(), "second, revu et plus long");
    EXPECT_FALSE(fen->VueErreurs());

    // The same file as it was, chosen or segmented again: what the copy became is dropped.
    essai::ecritOctets(fen->Travail()->getFichierIn(), "second, corrigé");
    // The source has not changed, so the correction made in the working copy is kept.
    EXPECT_FALSE(fen->ActualiseTexte(false));
    EXPECT_EQ(copie(), "second, corrigé");
    // Path and date are the same as before; the host's counter of choices is all that tells the
    // window that the user chose the text again.
    ++hote.choixTexte;
    EXPECT_TRUE(fen->ActualiseTexte(false));
    EXPECT_EQ(copie(), "second, revu et plus long");
}

TEST_F(Preparation, TheActiveTabIsDrawnBoldAndBlue)
{
    // Two tabs side by side on one image, the active one on the left, so that both are drawn under
    // the same conditions and compared by their x offset.
    QImage image(2 * 176, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter g(&image);
    TFormPreparationCorpus::PageControl1DrawTab(g, QRect(0, 0, 176, 24), "Inventaire", QFont(), true);
    TFormPreparationCorpus::PageControl1DrawTab(g, QRect(176, 0, 176, 24), "Inventaire", QFont(), false);
    g.end();
    // Counts clearly blue pixels in the tab starting at x0. White background fails on red and
    // green, black lettering fails on blue, and pale antialiased edges are left out, so what
    // remains is the body of blue letters.
    const auto bleus = [&](int x0) {
        int n = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = x0; x < x0 + 176; ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.blue() > 150 && c.red() < 100 && c.green() < 100;
            }
        return n;
    };
    EXPECT_GT(bleus(0), 20);
    EXPECT_EQ(bleus(176), 0);
    // The caption starts 20 pixels in.
    for (int y = 2; y < 22; ++y)
        for (int x = 2; x < 19; ++x)
            EXPECT_EQ(image.pixelColor(x, y), image.pixelColor(10, 12)) << x << "," << y;
}

// --- Character inventory -------------------------------------------------------------------------

TEST_F(Preparation, CharacterInventoryListsEveryCodePoint)
{
    // Both characters are form delimiters but the text has no full stop, so one row alone, the
    // apostrophe, is expected to carry the mark.
    hote.delimiteursFormes = QStringLiteral("'.");
    auto fen = ouvre(kMarque + "l'a\tb\\c \xF0\x9F\x98\x80\r\nl'\xC3\xA9t\xC3\xA9");
    ASSERT_TRUE(fen->ChargeInventaireCaracteres());
    EXPECT_EQ(hote.statuts, QList<int32_t>{179});
    const M& m = *fen->ModeleCaracteres;
    EXPECT_EQ(m.rowCount(), 13);
    EXPECT_EQ(m.Total(), 16);
    EXPECT_EQ(fen->LabelNbCaracLus->text(), "[97] 16");
    const int tab = ligne(m, M::Car, "\\t");
    ASSERT_GE(tab, 0);
    // The cell shows a backslash and a t, while the record behind it holds the real TAB. Going
    // through Ordre is what keeps the two apart from the text's own backslash.
    EXPECT_EQ(m.Caractere(size_t(m.Ordre(tab))), U'\t');
    const int emoji = ligne(m, M::Car, QString::fromUtf8("\xF0\x9F\x98\x80"));
    ASSERT_GE(emoji, 0);
    EXPECT_EQ(m.index(emoji, M::F).data().toString(), "1");
    EXPECT_EQ(m.index(ligne(m, M::Car, "l"), M::F).data().toString(), "2");
    // Marked at load as a delimiter: the apostrophe only.
    for (int r = 0; r < m.rowCount(); ++r)
        EXPECT_EQ(m.Enreg(size_t(m.Ordre(r)))[M::Delimiteur], r == ligne(m, M::Car, "'") ? "1" : "0") << r;
}

// Marks are only recorded at each click; the calculation then applies them to the whole working
// copy in one pass and counts the result again.
TEST_F(Preparation, MarksRewriteTheWorkingCopy)
{
    auto fen = ouvre(kMarque + "l'a\tb\\c \xF0\x9F\x98\x80\r\nl'\xC3\xA9t\xC3\xA9");
    ASSERT_TRUE(fen->ChargeInventaireCaracteres());
    const M& m = *fen->ModeleCaracteres;
    const auto marque = [&](const char* car, const QString& remplacement, bool supprimer) {
        repond(remplacement, supprimer, false);
        fen->DrawGridInventaireTypographiqueClick(ligne(m, M::Car, QString::fromUtf8(car)));
    };
    marque("'", QStringLiteral("\u2019"), false);
    marque("\\t", QString(), true);                    // the TAB character, not the backslash
    marque("\\r", QString(), true);                    // CR, the line feeds stay
    // The replacement -1 removes the character: in the expected text nothing stands between the
    // space after c and the line feed.
    marque("\xF0\x9F\x98\x80", QStringLiteral("-1"), false);
    marque("\xC3\xA9", QStringLiteral("e"), true);     // deleted although it has a replacement
    marque("c", QStringLiteral("   "), false);         // spaces only: replaces nothing
    marque("b", QStringLiteral("B"), false);
    // Cancelled: the replacement is gone, the marks stay.
    repond(QString(), false, false, false);
    fen->DrawGridInventaireTypographiqueClick(ligne(m, M::Car, "b"));
    EXPECT_EQ(m.Enreg(size_t(m.Ordre(ligne(m, M::Car, "\\t"))))[M::Supprime], "1");

    fen->ImageCalcInventaireTypoClick();
    // The literal is cut after \x99 because the letters a and b are hexadecimal digits and would
    // otherwise be read as part of the escape. The b is still a b, since the cancelled dialog
    // dropped its replacement.
    EXPECT_EQ(copie(), kMarque + "l\xE2\x80\x99" "ab\\c \nl\xE2\x80\x99t");
    EXPECT_FALSE(fen->ImagesRetour[0]->isHidden());
    // The file written as input for the counter is gone once the count is done.
    EXPECT_FALSE(QFileInfo::exists(hote.RepUtils() + "typocount-entree.txt"));
    // Counted again: the marks are gone with the characters.
    EXPECT_EQ(ligne(m, M::Car, "\\t"), -1);
    EXPECT_EQ(m.Total(), 11);

    // With no mark, the text is rewritten as UTF-8 with its mark and counted again.
    essai::ecritOctets(hote.CopieTravail(), "sans marque");
    fen->ImageCalcInventaireTypoClick();
    EXPECT_EQ(copie(), kMarque + "sans marque");
}

// The first click on a header sorts upwards and the second reverses. The third click expects the
// column to stay in descending order, so this is not a plain toggle.
TEST_F(Preparation, CharacterHeadersSortThenReverse)
{
    auto fen = ouvre("aaab.bb c");
    ASSERT_TRUE(fen->ChargeInventaireCaracteres());
    const M& m = *fen->ModeleCaracteres;
    // In "aaab.bb c", a and b occur three times each; the full stop, the space and c occur once.
    const std::vector<QString> croissants{"1", "1", "1", "3", "3"};
    fen->DrawGridInventaireTypographiqueEnteteClick(M::F);
    EXPECT_EQ(colonne(m, M::F), croissants);
    fen->DrawGridInventaireTypographiqueEnteteClick(M::F);
    const std::vector<QString> decroissants(croissants.rbegin(), croissants.rend());
    EXPECT_EQ(colonne(m, M::F), decroissants);
    fen->DrawGridInventaireTypographiqueEnteteClick(M::F);
    EXPECT_EQ(colonne(m, M::F), decroissants);
    fen->DrawGridInventaireTypographiqueEnteteClick(M::Car);
    EXPECT_EQ(colonne(m, M::Car), (std::vector<QString>{" ", ".", "a", "b", "c"}));
    // The replacement column holds text: it sorts as text.
    repond(QStringLiteral("z"), false, false);
    // After the sort by character, rows 0 and 1 are the space and the full stop. They get z and y,
    // against the character order, so the next sort can be told from the one before it; the three
    // empty replacements come first.
    fen->DrawGridInventaireTypographiqueClick(0);
    repond(QStringLiteral("y"), false, false);
    fen->DrawGridInventaireTypographiqueClick(1);
    fen->DrawGridInventaireTypographiqueEnteteClick(M::Remplacement);
    EXPECT_EQ(colonne(m, M::Remplacement), (std::vector<QString>{"", "", "", "y", "z"}));
    fen->DrawGridInventaireTypographiqueEnteteClick(M::Hex);
    EXPECT_EQ(colonne(m, M::Hex), (std::vector<QString>{"0020", "002E", "0061", "0062", "0063"}));
}

// One mark makes the window build the form delimiters anew from all the marked rows. The § belongs
// to the section delimiters, which marks it at load, so it joins the form delimiters while the
// section delimiters stay as they were.
TEST_F(Preparation, DelimiterMarksMakeTheFormDelimiters)
{
    hote.delimiteursFormes = QStringLiteral(".");
    hote.delimiteursSections = QStringLiteral("§");
    auto fen = ouvre(QByteArray("a.b\xC2\xA7 c"));
    ASSERT_TRUE(fen->ChargeInventaireCaracteres());
    const M& m = *fen->ModeleCaracteres;
    repond(QString(), false, true);
    fen->DrawGridInventaireTypographiqueClick(ligne(m, M::Car, "b"));
    // In display order, the section delimiter marked at load among them.
    EXPECT_EQ(fen->DelimiteursFormes, QString::fromUtf8(".b§"));
    EXPECT_EQ(fen->LabelDelimiteurs->text(), fen->DelimiteursFormes);
    EXPECT_EQ(fen->DelimiteursSections, QString::fromUtf8("§"));
}

// --- Form inventory ----------------------------------------------------------------------------------

TEST_F(Preparation, FormInventoryRebuildsTheTextFromItsOwnBase)
{
    auto fen = ouvre(kMarque + "chat <auteur=Paris> . chat");
    // Entering the tab segments the working copy into a temporary base. That base lives under the
    // tools folder, and the user's bases folder stays empty.
    fen->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletFormes);
    const baseQuorix14* base = fen->BaseTemporaire();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Prefixe(), hote.RepUtils() + "preparation/preparation.");
    EXPECT_TRUE(QDir(hote.rep + "bases").isEmpty());
    const ModeleInventaireFormes& m = *fen->ModeleFormes;
    EXPECT_EQ(m.rowCount(), base->Nbart());
    const int chat = ligne(m, ModeleInventaireFormes::Texte, "chat");
    EXPECT_EQ(m.index(chat, ModeleInventaireFormes::F).data().toString(), "2");

    repond(QString(), true, false);
    fen->DrawGridInventaireQuorixgraphiqueClick(chat);
    repond(QStringLiteral(" ecrivain "), false, false);
    fen->DrawGridInventaireQuorixgraphiqueClick(ligne(m, ModeleInventaireFormes::Texte, "auteur"));
    fen->ImageCalcInventaireQuorixClick();
    // Deleting a form takes the word and leaves the blanks around it, so the text starts with the
    // space that followed the first chat. The replacement was typed as " ecrivain " and is
    // trimmed, or the key would contain blanks.
    EXPECT_EQ(copie(), kMarque + " <ecrivain=Paris> .  ");
    EXPECT_EQ(ligne(m, ModeleInventaireFormes::Texte, "ecrivain"), m.rowCount() - 2);
    EXPECT_EQ(ligne(m, ModeleInventaireFormes::Texte, "chat"), -1);
    EXPECT_FALSE(fen->ImagesRetour[1]->isHidden());
}

TEST_F(Preparation, AFailedLoadKeepsTheBaseAndRebuildsNothing)
{
    auto fen = ouvre("un texte <k=v> un");
    ASSERT_TRUE(fen->ChargeInventaireFormes());
    const baseQuorix14* base = fen->BaseTemporaire();
    const int lignes = fen->ModeleFormes->rowCount();
    repond(QString(), true, false);
    // A row is marked for deletion so that a rebuild, if it wrongly took place, would change the
    // working copy and be noticed.
    fen->DrawGridInventaireQuorixgraphiqueClick(0);

    // An outside segmenter makes the segmentation decline: no new base.
    essai::ecritOctets(hote.RepUtils() + "pivotext01", "x");
    EXPECT_FALSE(fen->ChargeInventaireFormes());
    // Comparing the pointers shows that the former base is the same object and was not replaced by
    // a new or empty one.
    EXPECT_EQ(fen->BaseTemporaire(), base);
    EXPECT_EQ(fen->ModeleFormes->rowCount(), lignes);
    // The records no longer answer for the working copy: it is not rebuilt from them.
    fen->ImageCalcInventaireQuorixClick();
    EXPECT_EQ(copie(), "un texte <k=v> un");
    EXPECT_TRUE(hote.signales.contains("Pivotext externe !!!"));
}

// Forms sort the other way round from characters: the first click puts the highest frequency on
// top, the second reverses and the third returns to the first order.
TEST_F(Preparation, FrequencyHeaderSortsHighestFirstThenBack)
{
    auto fen = ouvre("b a a c c c . d");
    ASSERT_TRUE(fen->ChargeInventaireFormes());
    const ModeleInventaireFormes& m = *fen->ModeleFormes;
    fen->DrawGridInventaireQuorixgraphiqueEnteteClick(ModeleInventaireFormes::F);
    const std::vector<QString> premier = colonne(m, ModeleInventaireFormes::Texte);
    const std::vector<QString> f = colonne(m, ModeleInventaireFormes::F);
    // The strict comparison accepts equal neighbours, which b, d and the full stop are with one
    // occurrence each. Values are compared as numbers because the cells are text.
    EXPECT_TRUE(std::is_sorted(f.begin(), f.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); }));
    EXPECT_EQ(premier.front(), "c");
    fen->DrawGridInventaireQuorixgraphiqueEnteteClick(ModeleInventaireFormes::F);
    // The second click must give the exact mirror of the first, with rows of equal frequency
    // reversed too, and not just some ascending order.
    EXPECT_EQ(colonne(m, ModeleInventaireFormes::Texte), std::vector<QString>(premier.rbegin(), premier.rend()));
    fen->DrawGridInventaireQuorixgraphiqueEnteteClick(ModeleInventaireFormes::F);
    EXPECT_EQ(colonne(m, ModeleInventaireFormes::Texte), premier);
    fen->DrawGridInventaireQuorixgraphiqueEnteteClick(ModeleInventaireFormes::Texte);
    const std::vector<QString> textes = colonne(m, ModeleInventaireFormes::Texte);
    EXPECT_EQ(std::vector<QString>(textes.begin(), textes.begin() + 4), (std::vector<QString>{".", "a", "b", "c"}));
}

// --- Key inventory -------------------------------------------------------------------------------------

const QByteArray kJalons = "avant <auteur=Paris>texte\r\n<auteur Paris>x\r\n<b=c";

// Two keys of kJalons are faulty: <auteur Paris> has no equals sign and <b=c is not closed. The
// window opened with the flag shows these two alone; entering the tab brings back the whole grid.
TEST_F(Preparation, KeyTabOpensOnItsErrorsAndEnteringItShowsTheFullGrid)
{
    auto fen = ouvre(kJalons, true);
    EXPECT_TRUE(fen->VueErreurs());
    EXPECT_FALSE(fen->StringGridInventaireJalonsErreurs->isHidden());
    EXPECT_TRUE(fen->StringGridInventaireJalons->isHidden());
    EXPECT_EQ(fen->ModeleErreurs->rowCount(), 2);
    EXPECT_EQ(fen->LabelTitreTableau->text(), "[303]: 2 lignes)");

    fen->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletJalons);
    EXPECT_FALSE(fen->VueErreurs());
    EXPECT_FALSE(fen->StringGridInventaireJalons->isHidden());
    EXPECT_EQ(fen->LabelTitreTableau->text(), "[92]");
    const ModeleJalons& m = *fen->Jalons;
    ASSERT_EQ(m.rowCount(), 4);
    // One row for the text before the first key, then one per key with the text up to the next.
    // The third cell is the line where the segment starts and the last is the verdict on its key:
    // 0 for a sound key, 1 for <auteur Paris>, 2 for <b=c, nothing where there is no key. CR LF is
    // read as a single LF.
    const std::vector<std::array<QString, 6>> attendues{{"1", "", "1", "", "avant ", ""},
                                                        {"2", "", "1", "<auteur=Paris>", "texte\n", "0"},
                                                        {"3", "1", "2", "<auteur Paris>", "x\n", "1"},
                                                        {"4", "2", "3", "<b=c", "", "2"}};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(m.Lignes()[size_t(r)], attendues[size_t(r)]) << r;
}

TEST_F(Preparation, KeyCellsEditedInPlace)
{
    auto fen = ouvre(kJalons);
    fen->ScanneJalons();
    ModeleJalons& m = *fen->Jalons;
    // What follows the closing bracket in a key cell does not belong to the key: it is trimmed and
    // put in front of the segment's text, so "suite " and "texte\n" give "suitetexte\n".
    ASSERT_TRUE(m.setData(m.index(1, ModeleJalons::Cle), QStringLiteral("<a=b>suite "), Qt::EditRole));
    EXPECT_EQ(m.Cellule(1, ModeleJalons::Cle), "<a=b>");
    EXPECT_EQ(m.Cellule(1, ModeleJalons::Texte), "suitetexte\n");
    EXPECT_EQ(m.Cellule(1, ModeleJalons::Code), "0");
    // Without an opening bracket nothing can be cut off: the entry stays as typed and is marked
    // faulty.
    m.setData(m.index(2, ModeleJalons::Cle), QStringLiteral("a=b>"), Qt::EditRole);
    EXPECT_EQ(m.Cellule(2, ModeleJalons::Cle), "a=b>");
    EXPECT_EQ(m.Cellule(2, ModeleJalons::Code), "1");
    // A key typed into a text cell stays text in the grid; it is not split into a new row.
    m.setData(m.index(3, ModeleJalons::Texte), QStringLiteral("<x=y>"), Qt::EditRole);
    EXPECT_EQ(m.Cellule(3, ModeleJalons::Texte), "<x=y>");

    // The section dialog hands back its text with CR LF line ends.
    hote.utilisateur.modaux.Pour<TFormDialogEditerSectionFenJalons>([](TFormDialogEditerSectionFenJalons& d) {
        EXPECT_EQ(d.RichEditSection->toPlainText(), "avant ");
        d.RichEditSection->setPlainText(QStringLiteral("deux\nlignes"));
        d.Button2Click();
        return int(QDialog::Accepted);
    });
    fen->StringGridInventaireJalonsDblClick(0, ModeleJalons::Texte);
    EXPECT_EQ(m.Cellule(0, ModeleJalons::Texte), "deux\r\nlignes");
    fen->ImageCalcInventaireJalonsClick();
    // Key and text of each row are joined and a line feed closes the rows lacking one, here the
    // first and the last. The CR LF typed in the dialog is kept inside the cell, and faulty keys
    // are written as they stand.
    EXPECT_EQ(copie(), kMarque + "deux\r\nlignes\n<a=b>suitetexte\na=b>x\n<b=c<x=y>\n");
    EXPECT_FALSE(fen->ImagesRetour[2]->isHidden());
}

// The words of a text: what blanks and line ends separate, keys cut out.
QStringList mots(const QByteArray& octets)
{
    QString texte = QString::fromUtf8(octets);
    texte.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // U+FEFF is among the separators because the rewritten copy starts with the byte order mark,
    // which would otherwise cling to the first word. Empty parts are skipped so that runs of
    // blanks count once.
    return texte.split(QRegularExpression(QStringLiteral("[ \\t\\r\\n\\f\\v\\x{FEFF}]+")), Qt::SkipEmptyParts);
}

TEST_F(Preparation, KeyTabWriteBackKeepsEveryWordAndItsLines)
{
    const QByteArray texte = kMarque + "avant\tapres <auteur=Hugo>un\tdeux\r\ntrois\rquatre\r\n"
                                       "<ville=Paris>cinq\fsix \xC2\xA7 sept\n";
    auto fen = ouvre(texte);
    fen->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletJalons);
    EXPECT_EQ(colonne(*fen->Jalons, ModeleJalons::L), (std::vector<QString>{"1", "1", "4", "4"}));
    // Each click of the image writes the grid back and reads it again: one line feed per
    // segment at the first, none after.
    for (int clic = 0; clic < 3; ++clic) {
        // click() goes through the button's signal, so the connection to the handler is tested as
        // well as the handler.
        fen->ImageCalcInventaireJalons->click();
        EXPECT_EQ(copie(), kMarque + "avant apres \n<auteur=Hugo>un deux\ntrois\nquatre\n<ville=Paris>cinq six \n"
                                     "\xC2\xA7 sept\n")
            << clic;
        EXPECT_EQ(mots(copie()), mots(texte)) << clic;
    }
    // The words are avant, apres, un, deux, trois, quatre, cinq, six, § and sept. The fixed count
    // keeps the comparisons above from passing on two empty lists.
    EXPECT_EQ(mots(texte).size(), 10);
}

TEST_F(Preparation, ErrorViewEditsTheKeyGridAndLeadsBackToIt)
{
    auto fen = ouvre(kJalons);
    fen->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletJalons);
    fen->ImageVoirErreursInventaireJalonsClick();
    ASSERT_TRUE(fen->VueErreurs());
    ModeleErreursJalons& e = *fen->ModeleErreurs;
    ASSERT_EQ(e.rowCount(), 2);
    // The error view keeps the row number of the full grid, counted from 1: its second row is row
    // 4 there. That number is the link back to the grid, which is why it cannot be edited.
    EXPECT_EQ(e.Cellule(1, ModeleErreursJalons::N), "4");
    EXPECT_EQ(e.Cellule(1, ModeleErreursJalons::L), "3");
    EXPECT_FALSE(e.flags(e.index(0, ModeleErreursJalons::N)).testFlag(Qt::ItemIsEditable));
    // An edit in the error view is passed on to the full grid: row 0 here carries number 3, hence
    // index 2 there. The corrected row stays in the view until the view is opened again.
    ASSERT_TRUE(e.setData(e.index(0, ModeleErreursJalons::Cle), QStringLiteral("<auteur=Paris>"), Qt::EditRole));
    EXPECT_EQ(fen->Jalons->Cellule(2, ModeleJalons::Cle), "<auteur=Paris>");
    EXPECT_EQ(fen->LabelDebugJ->text(), "3 <auteur=Paris>");
    fen->StringGridInventaireJalonsErreursMouseUp(1);
    EXPECT_FALSE(fen->VueErreurs());
    EXPECT_FALSE(fen->StringGridInventaireJalons->isHidden());
    // Only the keys that still fail count.
    fen->ImageVoirErreursInventaireJalonsClick();
    EXPECT_EQ(fen->ModeleErreurs->rowCount(), 1);
}

// --- Key recoding -------------------------------------------------------------------------------------

const QByteArray kRecodage = "<auteur=Hugo> a <ville=Paris> b <annee=1990> c <ville=Lyon> <sans type>\r\n";

TEST_F(Preparation, KeyRecodingThroughItsControls)
{
    auto fen = ouvre(kRecodage);
    fen->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletRecodage);
    // Types are listed in order and once each, though ville occurs twice. <sans type> has no
    // equals sign and gives none.
    EXPECT_EQ(fen->TypesClefs(), (std::vector<QString>{"annee", "auteur", "ville"}));
    EXPECT_EQ(fen->ComboBoxClefPartitionA->currentText(), "annee");
    EXPECT_EQ(fen->EditClef3->text(), "annee-annee");
    EXPECT_EQ(fen->ComboBoxAfficher->count(), 5);
    EXPECT_TRUE(fen->GroupBoxClefContenu->isHidden());

    // Renaming a type.
    fen->ComboBoxClefPartitionA->setCurrentIndex(1);
    fen->ComboBoxClefPartitionAChange();
    // Each row holds its number, a content of the chosen type and how often it occurs.
    EXPECT_EQ(fen->ModeleRecodeType->Lignes(), (std::vector<QStringList>{{"1", "Hugo", "1"}}));
    fen->EditClefRemplacement->setText(QStringLiteral(" ecrivain "));
    fen->Image2Click();
    // The type auteur alone is renamed and its content kept. Unlike the key grid, this rewriting
    // leaves CR LF line ends as they are.
    EXPECT_EQ(copie(), kMarque + "<ecrivain=Hugo> a <ville=Paris> b <annee=1990> c <ville=Lyon> <sans type>\r\n");
    EXPECT_FALSE(fen->ImagesRetour[3]->isHidden());
    // The preview shows the text without its byte order mark, which is three bytes in the file,
    // and without the final line end.
    EXPECT_EQ(fen->RichEditControleTexte->toPlainText(), QString::fromUtf8(copie().mid(3)).trimmed());

    // Recoding contents: the target of a row comes from the content dialog.
    fen->ComboBoxTypeRecodage->setCurrentIndex(1);
    fen->ComboBoxTypeRecodageChange();
    EXPECT_FALSE(fen->GroupBoxClefContenu->isHidden());
    fen->ComboBoxClefPartitionB->setCurrentIndex(fen->ComboBoxClefPartitionB->findText("ville"));
    fen->ComboBoxClefPartitionBChange();
    EXPECT_EQ(fen->LabelRecodageContenuClef->text(), "ville");
    // The last cell is the target of the content in the second. It starts out equal to it, so rows
    // left alone change nothing when the recoding is applied.
    EXPECT_EQ(fen->ModeleRecodeContenu->Lignes(),
              (std::vector<QStringList>{{"1", "Lyon", "1", "Lyon"}, {"2", "Paris", "1", "Paris"}}));
    hote.utilisateur.modaux.Pour<TFormDialogRemplClefContenu>([](TFormDialogRemplClefContenu& d) {
        EXPECT_EQ(d.ComboBoxRemplaceClefContenu->count(), 2);
        d.ComboBoxRemplaceClefContenu->setEditText(QStringLiteral("Marseille"));
        return int(QDialog::Accepted);
    });
    fen->StringGridContenuRecodeContenuClick(1, 3, 100);
    EXPECT_EQ(fen->ModeleRecodeContenu->Cellule(1, 3), "Marseille");
    fen->Image2Click();
    EXPECT_EQ(copie(), kMarque + "<ecrivain=Hugo> a <ville=Marseille> b <annee=1990> c <ville=Lyon> <sans type>\r\n");

    // The product of two keys, under the name the two lists make.
    fen->ComboBoxTypeRecodage->setCurrentIndex(2);
    fen->ComboBoxTypeRecodageChange();
    fen->ComboBoxClefPartition2->setCurrentIndex(fen->ComboBoxClefPartition2->findText("ville"));
    fen->ComboBoxClefPartition2Change();
    EXPECT_EQ(fen->EditClef3->text(), "annee-ville");
    fen->Image2Click();
    // A combined key follows each ville and takes the last annee read before it. No year precedes
    // Marseille, so its left half is empty (_Marseille); 1990 has been read by the time Lyon
    // comes, giving 1990_Lyon.
    EXPECT_EQ(copie(), kMarque + "<ecrivain=Hugo> a <ville=Marseille><annee-ville=_Marseille> b <annee=1990> c "
                                 "<ville=Lyon><annee-ville=1990_Lyon> <sans type>\r\n");

    // 500 lines are shown while the list goes back to its second item.
    fen->ComboBoxAfficher->setCurrentIndex(3);
    fen->ComboBoxAfficherChange();
    EXPECT_EQ(fen->ComboBoxAfficher->currentIndex(), 1);
    EXPECT_FALSE(fen->RichEditControleTexte->toPlainText().isEmpty());
}

// All the lines of a long working copy reach the preview a page at a time; put together, the
// pages are the copy.
TEST_F(Preparation, AllLinesOfALongCopyReachThePreviewAPageAtATime)
{
    QByteArray texte;
    // Twenty thousand lines make the text longer than one page, which the check on the number of
    // pages relies on.
    for (int i = 0; i < 20'000; ++i)
        texte += "<auteur=A" + QByteArray::number(i % 7) + "> ligne " + QByteArray::number(i) + "\r\n";
    auto fen = ouvre(texte);
    fen->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletRecodage);
    EXPECT_EQ(fen->PagesApercu->NbPages(), 1);
    fen->ComboBoxAfficher->setCurrentIndex(0);
    fen->ComboBoxAfficherChange();
    TexteEnPages* pages = fen->PagesApercu;
    ASSERT_GT(pages->NbPages(), 1);
    QString ensemble;
    for (int32_t k = 0; k < pages->NbPages(); ++k) {
        pages->AffichePage(k);
        // characterCount also counts the paragraph separator that ends each QTextDocument, even an
        // empty one, hence the extra 1.
        EXPECT_LE(fen->RichEditControleTexte->document()->characterCount(), kCaracteresPage + 1);
        ensemble += fen->RichEditControleTexte->toPlainText();
    }
    // The pages are joined with nothing between them, so a character lost or repeated where one
    // page ends and the next begins would fail the comparison. The mark, the CRs and the outer
    // blanks are removed because the preview does not show them.
    QString attendu = QString::fromUtf8(copie()).remove(QChar(0xFEFF));
    EXPECT_EQ(ensemble, attendu.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed());
}

TEST_F(Preparation, EscapeInTheContentDialogKeepsTheTargetAndTheText)
{
    auto fen = ouvre(kRecodage);
    fen->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletRecodage);
    fen->ComboBoxTypeRecodage->setCurrentIndex(1);
    fen->ComboBoxTypeRecodageChange();
    fen->ComboBoxClefPartitionB->setCurrentIndex(fen->ComboBoxClefPartitionB->findText("ville"));
    fen->ComboBoxClefPartitionBChange();
    // The dialog itself, shown: a content typed, then Escape, or Enter.
    const auto tape = [](int touche) {
        // The click that opens the dialog does not return before the dialog closes. The timer is
        // therefore set beforehand and fires in the dialog's own event loop, where the dialog is
        // the active modal widget.
        QTimer::singleShot(0, [touche] {
            auto* d = qobject_cast<TFormDialogRemplClefContenu*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            QLineEdit* saisie = d->ComboBoxRemplaceClefContenu->lineEdit();
            saisie->selectAll();
            for (const QChar c : QStringLiteral("Nice")) {
                QKeyEvent presse(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(saisie, &presse);
            }
            QKeyEvent presse(QEvent::KeyPress, touche, Qt::NoModifier);
            QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier);
            QCoreApplication::sendEvent(saisie, &presse);
            QCoreApplication::sendEvent(saisie, &relache);
            // A dialog left open would keep the click below from returning and hang the whole run,
            // so the failure is recorded and the dialog closed by force.
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                d->done(QDialog::Rejected);
            }
        });
    };
    tape(Qt::Key_Escape);
    fen->StringGridContenuRecodeContenuClick(1, 3, 100);
    // Nice was typed but the target is still Paris, the content itself. Applying the recoding then
    // only adds the byte order mark, as the next check shows.
    EXPECT_EQ(fen->ModeleRecodeContenu->Cellule(1, 3), "Paris");
    fen->Image2Click();
    EXPECT_EQ(copie(), kMarque + kRecodage);

    tape(Qt::Key_Return);
    fen->StringGridContenuRecodeContenuClick(1, 3, 100);
    EXPECT_EQ(fen->ModeleRecodeContenu->Cellule(1, 3), "Nice");
    fen->Image2Click();
    EXPECT_EQ(copie(), kMarque + "<auteur=Hugo> a <ville=Nice> b <annee=1990> c <ville=Lyon> <sans type>\r\n");
}

TEST_F(Preparation, TargetContentsAddedAndRemoved)
{
    auto fen = ouvre(kRecodage);
    fen->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletRecodage);
    fen->ComboBoxClefPartitionB->setCurrentIndex(fen->ComboBoxClefPartitionB->findText("ville"));
    fen->ComboBoxClefPartitionBChange();
    EXPECT_EQ(fen->ModeleCibles->rowCount(), 2);
    fen->EditContenuCibleAjouter->setText(QStringLiteral("  Nice "));
    fen->ButtonContenuCibleAjouterClick();
    // The content is trimmed before it is added and takes the next number; the entry of blanks
    // alone that follows adds no row.
    EXPECT_EQ(fen->ModeleCibles->Lignes().back(), (QStringList{"3", "Nice"}));
    fen->EditContenuCibleAjouter->setText(QStringLiteral("   "));
    fen->ButtonContenuCibleAjouterClick();
    EXPECT_EQ(fen->ModeleCibles->rowCount(), 3);

    fen->ButtonSupprimerCtnuCibleClick();  // no row selected
    EXPECT_EQ(fen->ModeleCibles->rowCount(), 3);
    fen->StringGridContenusCibleClick(0);
    // LigneCible counts from 1 and 0 means that no row is selected, so a click on index 0 gives 1.
    // Deleting uses this selection and then clears it, which keeps a second click from removing
    // another row.
    EXPECT_EQ(fen->LigneCible(), 1);
    fen->ButtonSupprimerCtnuCibleClick();
    EXPECT_EQ(fen->LigneCible(), 0);
    // Lyon was the first row; the remaining rows are numbered again from 1.
    EXPECT_EQ(fen->ModeleCibles->Lignes(), (std::vector<QStringList>{{"1", "Paris"}, {"2", "Nice"}}));
    // Entering a tab forgets the selected row.
    fen->StringGridContenusCibleClick(1);
    fen->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletJalons);
    EXPECT_EQ(fen->LigneCible(), 0);

    fen->ButtonAffCtnuCibleClick();
    EXPECT_FALSE(fen->CiblesAffichees());
    EXPECT_TRUE(fen->StringGridContenusCible->isHidden());
    EXPECT_EQ(fen->ButtonAffCtnuCible->text(), "[342]");
}

// --- Parts ---------------------------------------------------------------------------------------------

TEST_F(Preparation, PartsOfTheWorkingCopyAndTheirMarks)
{
    auto fen = ouvre("x y <part=a> le chat le <part=b> chat . <autre=z> y <part=c> .");
    fen->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletParties);
    EXPECT_EQ(fen->ComboBoxTypeClefParties->count(), 2);
    // The list of types is filled on entry, but no parts are computed before a type has been
    // chosen.
    EXPECT_EQ(fen->Parties->NbParties(), 0);
    fen->ComboBoxTypeClefParties->setCurrentIndex(fen->ComboBoxTypeClefParties->findText("part"));
    fen->ComboBoxTypeClefPartiesChange();
    ModeleParties& m = *fen->Parties;
    ASSERT_EQ(m.NbParties(), 3);
    // Three parts and the row of totals under them.
    ASSERT_EQ(m.rowCount(), 4);
    const auto ligneDe = [&](int r) {
        QStringList l;
        for (int c = ModeleParties::N; c < ModeleParties::Barre; ++c)
            l << m.index(r, c).data().toString();
        return l;
    };
    // Part a is "le chat le": 3 occurrences, 2 forms, 1 of them occurring once, a highest
    // frequency of 2, reached by le. Part c holds only a full stop, a delimiter and not a word, so
    // its counts are zero.
    EXPECT_EQ(ligneDe(0), (QStringList{"1", "a", "3", "2", "1", "2", "le"}));
    EXPECT_EQ(ligneDe(2), (QStringList{"3", "c", "0", "0", "0", "0", ""}));
    const baseQuorix14* base = fen->BaseTemporaire();
    // The totals come from the base of the whole working copy, so they include x y, which stands
    // before the first part and belongs to none.
    EXPECT_EQ(ligneDe(3), (QStringList{"T", "[150]", QString::number(base->Nbocc()), QString::number(base->Nbform()),
                                        QString::number(base->Nhap()), QString::number(base->Fmax()),
                                        base->RetourneGraphie(0)}));

    // Parts start marked and a click toggles the mark; an unmarked part has a red background.
    fen->GrdPCLCClick(1);
    EXPECT_FALSE(m.Marquee(1));
    EXPECT_EQ(m.index(1, ModeleParties::Nom).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    fen->GrdPCLCClick(1);
    EXPECT_TRUE(m.Marquee(1));
    // The totals row takes no click.
    fen->GrdPCLCClick(3);
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(m.Marquee(p));
    fen->GrdPCLCEnteteClick(ModeleParties::N);
    EXPECT_EQ(fen->DerniereColonneTriee, 1);
}

// --- Dialogs --------------------------------------------------------------------------------------------

TEST_F(Preparation, ReplacementDialogMarksAndTrimming)
{
    TFormDialogRemplCarac d(nullptr, false, false, true, QStringLiteral("é"));
    EXPECT_EQ(d.LabelRappelCarac->text(), "é");
    // The two boxes are not symmetrical. Checking deletion clears the delimiter mark, but the
    // delimiter can be checked again afterwards without clearing deletion, so both can end up set.
    d.CheckBoxSupprimer->click();
    EXPECT_FALSE(d.CheckBoxDelimiteur->isChecked());
    d.CheckBoxDelimiteur->click();
    EXPECT_TRUE(d.CheckBoxSupprimer->isChecked() && d.CheckBoxDelimiteur->isChecked());
    d.EditCaracDeRemplacement->setText(QStringLiteral("  e "));
    d.ButtonOKClick();
    EXPECT_EQ(d.Remplacement(), "e");
    EXPECT_TRUE(d.Supprimer() && d.Delimiteur());
    d.EditCaracDeRemplacement->setText(QStringLiteral("   "));
    d.ButtonOKClick();
    EXPECT_EQ(d.Remplacement(), "");

    // The second argument is set for forms, which cannot serve as delimiters, so that box is not
    // offered.
    TFormDialogRemplCarac formes(nullptr, true, false, false, QStringLiteral("chat"));
    EXPECT_TRUE(formes.CheckBoxDelimiteur->isHidden());
}

TEST_F(Preparation, ContentDialogReturnsWhatWasTypedOnEnter)
{
    TFormDialogRemplClefContenu d(nullptr, {QStringLiteral("Lyon"), QStringLiteral("Paris")});
    EXPECT_EQ(d.Choix(), "Lyon");
    d.ComboBoxRemplaceClefContenu->setEditText(QStringLiteral("Nice"));
    QKeyEvent presse(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent relache(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(d.ComboBoxRemplaceClefContenu->lineEdit(), &presse);
    QCoreApplication::sendEvent(d.ComboBoxRemplaceClefContenu->lineEdit(), &relache);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.Choix(), "Nice");
    // An editable QComboBox adds typed text to its items on Enter unless told otherwise; the list
    // must still hold the two contents it was given.
    EXPECT_EQ(d.ComboBoxRemplaceClefContenu->count(), 2);
}

TEST_F(Preparation, SectionDialogFontSteps)
{
    TFormDialogEditerSectionFenJalons d(nullptr, 4, 2, QStringLiteral("texte"));
    EXPECT_EQ(d.RichEditSection->font().pointSize(), 20);
    d.ButtonFontPlusClick();
    d.ButtonFontPlusClick();
    d.ButtonFontMoinsClick();
    // Two steps up and one down from 20, a point each.
    EXPECT_EQ(d.RichEditSection->font().pointSize(), 21);
    // Cancel keeps the cell as it was.
    bool appele = false;
    // The callback is how the dialog hands its text back to the grid, so on a cancel it must not
    // be called at all.
    d.MajCelluleJalons = [&](int, int, const QString&) { appele = true; };
    d.Button1->click();
    EXPECT_FALSE(appele);
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
}

}  // namespace
