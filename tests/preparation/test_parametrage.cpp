/*
 * Drives the corpus set-up page from the choice of a text to the opening of its base, calling the
 * click handlers directly and then reading both the widgets and what the test host recorded. The
 * order matters: ImageFichier2Click chooses and previews the text, ImageValide1Click shows the
 * delimiters, ImageGoVerif1Click segments, and ImageGoBaseClick asks the host to open the result.
 * The steps share files in the host's tool folder, such as in.txt for the transcoded text, so
 * several tests plant an old one to prove that it is not taken for a new result.
 */
#include "HoteEssai.h"

#include "EncodagesConnus.h"
#include "TFenChoixFormatFichier.h"
#include "TFenCreerCorpus.h"
#include "TFenParametrageCorpus.h"
#include "baseQuorix14.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBlock>
#include <QToolButton>

#include <memory>

namespace {

using essai::HoteEssai;

// An empty preview gives a list of one empty string, not an empty list, so tests for an empty
// preview read the widget's text directly.
QStringList lignesApercu(const TFenParametrageCorpus& fen)
{
    return fen.RichEditCorpus->toPlainText().split(u'\n');
}

// Rows are one lower than in the corpus memo: row 0 is blank here, the delimiters start at row 1
// and the duration is in row 11.
QString cellule(const TFenParametrageCorpus& fen, int ligne, int colonne)
{
    const QTableWidgetItem* item = fen.StringGridFiche->item(ligne, colonne);
    return item ? item->text() : QString();
}

class Parametrage : public ::testing::Test {
protected:
    void SetUp() override { essai::AppEssai(); }
    // The page, with the text chosen through the native-format choice of step 1.
    std::unique_ptr<TFenParametrageCorpus> ouvre(HoteEssai& hote, const QString& texte)
    {
        // The page keeps working with the host it is given by pointer, so each test declares its
        // host before the page and the page is destroyed first.
        auto fen = std::make_unique<TFenParametrageCorpus>(nullptr, &hote);
        hote.choix = texte;
        // The answer to the format dialog has to be registered before the click, because that
        // dialog runs inside ImageFichier2Click. The lambda's return value stands for the dialog's
        // result, and hote.choix is the file then picked.
        hote.utilisateur.modaux.Pour<TFenChoixFormatFichier>([](TFenChoixFormatFichier&) {
            return int(TFenChoixFormatFichier::FormatQuorix);
        });
        fen->ImageFichier2Click();
        return fen;
    }
};

}  // namespace

TEST_F(Parametrage, StartsWithStepOneOnlyAndOpensWithoutNoticeFile)
{
    HoteEssai hote;
    TFenParametrageCorpus fen(nullptr, &hote);
    EXPECT_TRUE(hote.texte.ligneAvis.isEmpty());
    EXPECT_FALSE(fen.LabelTitreSelectFichier->isHidden());
    // The page is not shown, so isVisible() would be false for every child; isHidden() reads the
    // state set on the widget itself.
    for (QWidget* w : std::initializer_list<QWidget*>{fen.LabelTitreSelectEncodage, fen.ComboBoxEncodage,
                                                       fen.LabelTitreParamSegmentation, fen.PanelGrille,
                                                       fen.ImageGoBase, fen.LabelNomFichierTexte})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(fen.ComboBoxEncodage->count(), hote.encodages.size());
    EXPECT_EQ(fen.ComboBoxEncodage->currentIndex(), 0);
    EXPECT_EQ(fen.EncodageSelectionne(), "UTF-8");
    EXPECT_EQ(fen.ComboBoxPoliceAffichage->itemText(0), hote.reglages.policeResultats);
    EXPECT_EQ(fen.DirectionTexte, "GD");
    EXPECT_EQ(fen.LabelRCCorpus->text(), "[168]");

    ASSERT_TRUE(quorix::EcritLignes(hote.RepConfig() + "msgattention.txt", {"Attention !", "suite"}));
    // A second page is needed because the notice file is read during construction. Of its two
    // lines only the first is kept.
    TFenParametrageCorpus autre(nullptr, &hote);
    EXPECT_EQ(hote.texte.ligneAvis, "Attention !");
}

TEST_F(Parametrage, EncodingNamesOfTheListAndTheirIndex)
{
    HoteEssai hote;
    // Two odd entries are added at the end, before the page fills its list. The first has no
    // chevrons and gives an empty name; the second has three and gives only what lies between the
    // first two, "a".
    hote.encodages << "sans chevron" << "x (>a>b>)";
    TFenParametrageCorpus fen(nullptr, &hote);
    // ISO-8859-1 is the beginning of ISO-8859-15, yet each must find its own entry, 3 and 8.
    const std::pair<const char*, int> cas[] = {{"UTF-8", 0}, {"ISO-8859-1", 3}, {"ISO-8859-15", 8}, {"KOI8-R", 16}};
    for (const auto& [nom, index] : cas) {
        EXPECT_EQ(fen.IndexEncodage(QLatin1String(nom)), index) << nom;
        fen.ComboBoxEncodage->setCurrentIndex(index);
        EXPECT_EQ(fen.EncodageSelectionne(), QLatin1String(nom));
    }
    EXPECT_EQ(fen.IndexEncodage("EBCDIC"), -1);
    fen.ComboBoxEncodage->setCurrentIndex(fen.ComboBoxEncodage->count() - 2);
    EXPECT_EQ(fen.EncodageSelectionne(), "");
    fen.ComboBoxEncodage->setCurrentIndex(fen.ComboBoxEncodage->count() - 1);
    EXPECT_EQ(fen.EncodageSelectionne(), "a");
}

TEST_F(Parametrage, Utf8TextFromChoiceToOpenCommand)
{
    HoteEssai hote;
    // The name holds two dots and only the last extension is dropped, which gives the base name
    // "notes.final". The byte order mark must not show at the head of the preview.
    const QString chemin =
        hote.ecritTexte("notes.final.txt", "\xEF\xBB\xBF<auteur=Hugo> Le vent, le vent.\r\n§ la mer.\r\nfin\r\n");
    auto fen = ouvre(hote, chemin);

    EXPECT_EQ(fen->CheminTexte, chemin);
    EXPECT_EQ(fen->CheminTexteCourant, chemin);
    EXPECT_EQ(fen->LabelNomCourt->text(), "notes.final.txt");
    EXPECT_EQ(hote.texte.nomCourtBase, "notes.final");
    EXPECT_EQ(hote.reglages.repertoireOrig, hote.rep + "textes/");
    EXPECT_FALSE(fen->LabelNomFichierTexte->isHidden());
    EXPECT_FALSE(fen->ComboBoxEncodage->isHidden());
    EXPECT_EQ(fen->ComboBoxEncodage->currentIndex(), 0);
    EXPECT_EQ(fen->LabelPrevisualisationTexte->text(), "[287]");
    EXPECT_FALSE(hote.texte.texteTranscode);
    // Three lines of text, then empty lines up to fifty.
    const QStringList apercu = lignesApercu(*fen);
    ASSERT_EQ(apercu.size(), 50);
    EXPECT_EQ(apercu[0], "<auteur=Hugo> Le vent, le vent.");
    EXPECT_EQ(apercu[2], "fin");
    EXPECT_EQ(apercu[3], "");
    EXPECT_TRUE(fen->ImageValide1->isEnabled());

    fen->ImageValide1Click();
    EXPECT_FALSE(fen->EditDelimiteursCorpus->isHidden());
    EXPECT_FALSE(fen->ImageGoVerif1->isHidden());
    EXPECT_TRUE(fen->ImageValide1->isHidden());
    EXPECT_EQ(fen->EditDelimsFixes->text(), hote.DelimsFixes());
    // The blanks typed around the delimiters are trimmed before they reach the host, while the
    // section delimiter expected below is one this test does not type.
    fen->EditDelimiteursCorpus->setText(QStringLiteral(" .,;:!? "));
    fen->CSpinEditTaillePolice->setValue(14);

    fen->ImageGoVerif1Click();
    EXPECT_EQ(hote.delimiteursFormes, ".,;:!?");
    EXPECT_EQ(hote.delimiteursSections, QString::fromUtf8("§"));
    EXPECT_EQ(hote.reglages.taillePoliceResultats, 14);
    EXPECT_EQ(hote.segmentes, QStringList{chemin});
    EXPECT_EQ(fen->CheminPar, hote.rep + "bases/notes.final/notes.final.par");
    // The last verification line is empty when no key is malformed; otherwise it carries the
    // request for a check.
    ASSERT_EQ(fen->LignesVerification.size(), 6);
    EXPECT_TRUE(fen->LignesVerification.last().isEmpty());
    EXPECT_FALSE(hote.erreurCles);
    EXPECT_EQ(hote.ecritures, 1);

    // The base's parameters, in place of the preview; a clean check has nothing to say.
    EXPECT_FALSE(fen->PanelGrille->isHidden());
    EXPECT_TRUE(fen->PanelApercu->isHidden());
    EXPECT_TRUE(fen->LabelVerifCles->isHidden());
    EXPECT_FALSE(fen->ImageGoBase->isHidden());
    EXPECT_TRUE(fen->ImageGoVerif1->isHidden());
    EXPECT_EQ(fen->LabelCorpus2->text(), "notes.final");
    EXPECT_EQ(fen->LabelChemin2->toolTip(), fen->CheminPar);
    // The base is read again by its own class, so the grid is compared with what was really
    // written and not with counts fixed in the test.
    baseQuorix14 base;
    ASSERT_EQ(base.ChargeBase(fen->CheminPar), 0);
    EXPECT_EQ(cellule(*fen, 1, 1), "[41]");
    // Row 1 joins both sets: the form delimiters ".,;:!?" followed by the section delimiter "§".
    // Row 2 shows the latter alone.
    EXPECT_EQ(cellule(*fen, 1, 2), QString::fromUtf8(".,;:!?§"));
    EXPECT_EQ(cellule(*fen, 2, 2), QString::fromUtf8("§"));
    EXPECT_EQ(cellule(*fen, 3, 2), QString::number(base.Nbitem()));
    EXPECT_EQ(cellule(*fen, 4, 2), QString::number(base.Nbocc()));
    EXPECT_EQ(cellule(*fen, 5, 2), QString::number(base.Nbform()));
    EXPECT_EQ(cellule(*fen, 8, 2), QString::number(base.Nbponct()));
    EXPECT_EQ(cellule(*fen, 11, 1), "[298]");
    EXPECT_EQ(cellule(*fen, 11, 2), "00:00:01");
    EXPECT_EQ(cellule(*fen, 0, 1), "");
    EXPECT_EQ(cellule(*fen, 12, 1), "");
    EXPECT_EQ(fen->Comptes[TFenParametrageCorpus::Nbart], base.Nbart());

    // An opening that fails leaves the page on screen; one that succeeds takes it away.
    fen->show();
    hote.ouvertureReussie = false;
    fen->ImageGoBaseClick();
    EXPECT_FALSE(fen->isHidden());
    hote.ouvertureReussie = true;
    fen->ImageGoBaseClick();
    // The path appears twice because the host records the failed attempt as well as the successful
    // one.
    EXPECT_EQ(hote.ouvertes, QStringList({fen->CheminPar, fen->CheminPar}));
    EXPECT_TRUE(fen->isHidden());
}

TEST_F(Parametrage, TranscodedTextIsCopiedToTxtrecodAndSegmented)
{
    HoteEssai hote;
    QByteArray latin1 = "<auteur=Hugo> L'\xE9t\xE9 dernier, \xE0 Paris, les \xE9l\xE8ves \xE9taient tr\xE8s fiers.\r\n";
    // Byte 9C is the ligature "œ" in WINDOWS-1252 but a control code in ISO-8859-1, so it is what
    // tells the two encodings apart.
    latin1 += "Le c\x9Cur a ses raisons que la raison ne conna\xEEt point.\r\n";
    // Upper-case extension: the transcoder reads the chosen file itself.
    const QString chemin = hote.ecritTexte("ROMAN.TXT", latin1);
    // An older in.txt is already there; the preview below has to show the new transcoding and not
    // this line.
    ASSERT_TRUE(quorix::EcritLignes(hote.RepUtils() + "in.txt", {"stale"}));
    auto fen = ouvre(hote, chemin);
    EXPECT_TRUE(hote.texte.texteTranscode);
    EXPECT_EQ(fen->CheminTexteCourant, hote.RepUtils() + "in.txt");
    EXPECT_EQ(fen->EncodageSelectionne(), "WINDOWS-1252");
    EXPECT_EQ(lignesApercu(*fen).value(1), QString::fromUtf8("Le cœur a ses raisons que la raison ne connaît point."));

    fen->ImageValide1Click();
    fen->ImageGoVerif1Click();
    // The segmentation gets the transcoded text under a name made from the chosen file,
    // ROMAN-utf8.txt, because the base takes its name from it. Afterwards the text is in the
    // recoded folder only, and both working files are gone from the tool folder.
    EXPECT_EQ(hote.segmentes, QStringList{hote.RepUtils() + "ROMAN-utf8.txt"});
    EXPECT_FALSE(QFile::exists(hote.RepUtils() + "ROMAN-utf8.txt"));
    EXPECT_FALSE(QFile::exists(hote.RepUtils() + "in.txt"));
    QStringList copie;
    ASSERT_TRUE(quorix::LitLignes(hote.RepTxtRecod() + "ROMAN-utf8.txt", copie));
    EXPECT_EQ(copie.value(1), QString::fromUtf8("Le cœur a ses raisons que la raison ne connaît point."));
    EXPECT_EQ(fen->CheminPar, hote.rep + "bases/ROMAN-utf8/ROMAN-utf8.par");
    EXPECT_TRUE(QFile::exists(fen->CheminPar));
}

TEST_F(Parametrage, ChoosingUtf8AgainReadsTheChosenFile)
{
    HoteEssai hote;
    const QString chemin = hote.ecritTexte("t.txt", "ligne un\r\nligne deux\r\n");
    auto fen = ouvre(hote, chemin);
    // Selecting an entry from code is not enough here: the tests call the change handler
    // themselves after each selection, and it is the handler that transcodes and refreshes the
    // preview.
    fen->ComboBoxEncodage->setCurrentIndex(fen->IndexEncodage("ISO-8859-15"));
    fen->ComboBoxEncodageChange();
    EXPECT_TRUE(hote.texte.texteTranscode);
    EXPECT_EQ(fen->CheminTexteCourant, hote.RepUtils() + "in.txt");
    fen->ComboBoxEncodage->setCurrentIndex(0);
    fen->ComboBoxEncodageChange();
    EXPECT_FALSE(hote.texte.texteTranscode);
    // Back on UTF-8, the page must forget in.txt and point to the chosen file again, otherwise a
    // later segmentation would work on the transcoded copy.
    EXPECT_EQ(fen->CheminTexteCourant, chemin);
    EXPECT_EQ(lignesApercu(*fen).first(), "ligne un");
}

// A text of very long lines: each previewed line stops after its first characters and says so
// with "…", never between the two halves of a character, and the lines after it still show.
TEST_F(Parametrage, LongLinesArePreviewedCutAndTheLinesAfterThemShow)
{
    HoteEssai hote;
    const qsizetype n = TFenParametrageCorpus::kCaracteresLigneApercu;
    QByteArray longue;
    // Seven bytes are added at a time until the line passes 3,145,728 bytes, so it ends at
    // 3,145,730.
    while (longue.size() < (3 << 20))
        longue += "un mot ";
    // Exactly n characters, the longest line shown without the ellipsis. The last line of the file
    // has one more and is cut.
    const QByteArray juste(n, 'j');
    // The character outside the basic plane takes two UTF-16 units, at positions n-1 and n counted
    // from 0. Cutting at n would keep only its first half, so the preview stops at n-1 characters.
    // The literal is split before "c" because that letter is a hexadecimal digit and would be read
    // as part of the escape.
    const QByteArray paire = QByteArray(n - 1, 'b') + "\xF0\x9D\x84\x9E" "c";  // U+1D11E across the limit
    const QString chemin = hote.ecritTexte(
        "longues.txt", longue + "\r\ndeuxi\xC3\xA8me\r\n" + juste + "\r\n" + paire + "\r\n" + juste + "j");
    auto fen = ouvre(hote, chemin);
    const QStringList apercu = lignesApercu(*fen);
    ASSERT_EQ(apercu.size(), 50);
    const QString coupe = QString(QChar(0x2026));
    EXPECT_EQ(apercu[0], QString::fromLatin1(longue.left(n)) + coupe);
    EXPECT_EQ(apercu[1], QString::fromUtf8("deuxième"));
    EXPECT_EQ(apercu[2], QString::fromLatin1(juste));
    EXPECT_EQ(apercu[3], QString(n - 1, u'b') + coupe);
    EXPECT_EQ(apercu[4], QString::fromLatin1(juste.left(n)) + coupe);
    EXPECT_EQ(apercu[5], "");
    EXPECT_TRUE(fen->ImageValide1->isEnabled());
}

TEST_F(Parametrage, MalformedKeyAsksForACheck)
{
    HoteEssai hote;
    auto fen = ouvre(hote, hote.ecritTexte("cles.txt", "<auteur Hugo> le vent.\r\nla mer.\r\n"));
    fen->ImageValide1Click();
    fen->ImageGoVerif1Click();
    ASSERT_FALSE(fen->LignesVerification.isEmpty());
    // The two line breaks belong to the verification text only; the label below shows the same
    // sentence without them.
    EXPECT_EQ(fen->LignesVerification.last(), "\n\nCheck tokenization!");
    EXPECT_TRUE(hote.erreurCles);
    EXPECT_FALSE(fen->LabelVerifCles->isHidden());
    // Beside it, the count of keys without their "=".
    EXPECT_EQ(fen->LabelVerifCles->text(), "Check tokenization!\n[663]");
}

TEST_F(Parametrage, FailedDetectionAndTranscodingShowNoStaleText)
{
    {
        HoteEssai hote(false);  // no tools at all
        // A result left by an earlier detection names UTF-8. With no detector to run, it must not
        // be read as the answer for this text, hence the selection at -1.
        ASSERT_TRUE(quorix::EcritLignes(hote.RepUtils() + "encodetecte.txt", {"UTF-8"}));
        auto fen = ouvre(hote, hote.ecritTexte("t.txt", "texte\r\n"));
        EXPECT_EQ(fen->LabelPrevisualisationTexte->text(), "[296]");
        EXPECT_FALSE(fen->ImageValide1->isEnabled());
        EXPECT_EQ(fen->ComboBoxEncodage->currentIndex(), -1);
        EXPECT_TRUE(fen->RichEditCorpus->toPlainText().isEmpty());

        // A hand-chosen encoding that cannot be transcoded: no preview, no check.
        ASSERT_TRUE(quorix::EcritLignes(hote.RepUtils() + "in.txt", {"stale"}));
        fen->ComboBoxEncodage->setCurrentIndex(fen->IndexEncodage("WINDOWS-1252"));
        fen->ComboBoxEncodageChange();
        EXPECT_EQ(fen->LabelPrevisualisationTexte->text(), "[336]");
        EXPECT_TRUE(fen->RichEditCorpus->toPlainText().isEmpty());
        EXPECT_FALSE(fen->ImageValide1->isEnabled());
        // A direct call gets past the disabled button, so the handler has to refuse by itself:
        // nothing is segmented and the transcoding message is reported.
        fen->ImageGoVerif1Click();
        EXPECT_TRUE(hote.segmentes.isEmpty());
        EXPECT_EQ(hote.signales, QStringList{"[336]"});

        // A UTF-8 choice by hand previews and opens the way to step 3.
        fen->ComboBoxEncodage->setCurrentIndex(0);
        // UTF-8 needs no transcoder, so this works even on a host without tools.
        fen->ComboBoxEncodageChange();
        EXPECT_EQ(lignesApercu(*fen).first(), "texte");
        EXPECT_TRUE(fen->ImageValide1->isEnabled());
    }
    {
        HoteEssai hote;
        // Invalid input for the named encoding: the transcoder's error file.
        auto fen = ouvre(hote, hote.ecritTexte("t.txt", "abc\r\n"));
        fen->ComboBoxEncodage->setCurrentIndex(fen->IndexEncodage("UTF-16LE"));
        // The file is rewritten under the path the page already holds, and the change handler
        // reads it from disk again. A UTF-16 unit takes two bytes, so three bytes leave one over
        // and the transcoding fails.
        hote.ecritTexte("t.txt", "abc");  // odd length: not UTF-16
        fen->ComboBoxEncodageChange();
        EXPECT_EQ(fen->LabelPrevisualisationTexte->text(), "[336]");
        // Neither the error file nor a partial in.txt may stay behind, since the next attempt
        // would find them.
        EXPECT_FALSE(QFile::exists(hote.RepUtils() + "erreur-recodeur-utf8.txt"));
        EXPECT_FALSE(QFile::exists(hote.RepUtils() + "in.txt"));
    }
}

TEST_F(Parametrage, UnknownDetectedEncodingKeepsTheSelection)
{
    HoteEssai hote(false);
    hote.copieOutil("recodeur");
    // The list is shortened before the page is built, because the constructor fills the combo box
    // from it. The scripted detector then names an encoding that the list lacks.
    hote.encodages = QStringList{"ISO-8859-1 (>ISO-8859-1>)"};
    hote.script("detect-encoding-quorix", "echo KOI8-R > encodetecte.txt");
    auto fen = ouvre(hote, hote.ecritTexte("t.txt", "texte\r\n"));
    EXPECT_EQ(fen->LabelPrevisualisationTexte->text(), QString::fromUtf8("[158] KOI8-R — [391]"));
    EXPECT_EQ(fen->ComboBoxEncodage->currentIndex(), 0);
    EXPECT_TRUE(fen->RichEditCorpus->toPlainText().isEmpty());
    // The bytes were decoded by nothing: no way to step 3 until an encoding of the list is chosen.
    EXPECT_FALSE(fen->ImageValide1->isEnabled());
    // The index has not moved, but running the handler counts as a choice: the text is now
    // transcoded from the selected ISO-8859-1 and the way to step 3 opens.
    fen->ComboBoxEncodageChange();
    EXPECT_TRUE(fen->ImageValide1->isEnabled());
    EXPECT_TRUE(hote.texte.texteTranscode);
    EXPECT_EQ(fen->CheminTexteCourant, hote.RepUtils() + "in.txt");
}

// A text taken for UTF-8 that holds other bytes: after the check the page says how many and
// where, before the base is opened.
TEST_F(Parametrage, BytesThatAreNotUtf8AreSaidBeforeTheBaseOpens)
{
    class Hote : public HoteEssai {
    public:
        using HoteEssai::HoteEssai;
        class Messages : public essai::MessagesNumeros {
        public:
            QString RetourneMessage(int32_t n, int32_t v) const override
            {
                // The numbered messages carry no placeholders, so the values put into message 390
                // would be lost; this one keeps three of them visible.
                return n == 390 ? QStringLiteral("[390] %1 %2 %3") : MessagesNumeros::RetourneMessage(n, v);
            }
        } messages390;
        const InterfaceMessages* Messages() const override { return &messages390; }
    };
    Hote hote(false);
    hote.copieOutil("recodeur");
    hote.script("detect-encoding-quorix", "echo UTF-8 > encodetecte.txt");
    auto fen = ouvre(hote, hote.ecritTexte("t.txt", QByteArray("un mot\nun \xE9t\xE9\n\0fin\n", 18)));
    fen->ImageValide1Click();
    // The warning comes from the segmentation, so nothing is said yet at this point.
    EXPECT_TRUE(fen->LabelAvertissementTexte->isHidden());
    fen->ImageGoVerif1Click();
    EXPECT_EQ(fen->LabelAvertissementTexte->text(), "[390] 2 1 2");
    EXPECT_FALSE(fen->LabelAvertissementTexte->isHidden());
    EXPECT_TRUE(hote.signales.contains("[390] 2 1 2"));
    EXPECT_TRUE(hote.ouvertes.isEmpty());

    // A new text starts without it.
    fen->ImageFichier2Click();
    EXPECT_TRUE(fen->LabelAvertissementTexte->isHidden());
}

TEST_F(Parametrage, FormatChoicesAndCancel)
{
    HoteEssai hote;
    TFenParametrageCorpus fen(nullptr, &hote);
    hote.choix = hote.ecritTexte("t.txt", "x\r\n");
    // A folder and another format open the creation window in their mode; closed without a
    // corpus, it leaves the page as it was.
    std::vector<int32_t> modes;
    hote.utilisateur.modaux.Pour<TFenCreerCorpus>([&](TFenCreerCorpus& creation) {
        modes.push_back(creation.mode);
        return int(QDialog::Rejected);
    });
    for (int choix : {int(TFenChoixFormatFichier::Repertoire), int(TFenChoixFormatFichier::Autres)}) {
        // Registering again replaces the answer for that dialog type, so each turn of the loop
        // picks the other format. The modes recorded are 0 for the folder and 1 for the other
        // formats.
        hote.utilisateur.modaux.Pour<TFenChoixFormatFichier>([=](TFenChoixFormatFichier&) { return choix; });
        fen.ImageFichier2Click();
    }
    hote.utilisateur.modaux.Oublie<TFenCreerCorpus>();
    EXPECT_EQ(modes, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(hote.signales.isEmpty());
    EXPECT_TRUE(fen.CheminTexte.isEmpty());
    hote.utilisateur.modaux.Pour<TFenChoixFormatFichier>([](TFenChoixFormatFichier& f) {
        f.ButtonCancelClick();
        return f.result();
    });
    fen.ImageFichier2Click();
    EXPECT_TRUE(fen.CheminTexte.isEmpty());
    EXPECT_TRUE(fen.ComboBoxEncodage->isHidden());
    // Cancelling the open dialog changes nothing either.
    hote.choix.clear();
    hote.utilisateur.modaux.Pour<TFenChoixFormatFichier>([](TFenChoixFormatFichier&) { return 6; });
    fen.ImageFichier2Click();
    EXPECT_TRUE(fen.CheminTexte.isEmpty());
}

TEST_F(Parametrage, FormatPicturesFromTheWorkspaceIllustrations)
{
    HoteEssai hote;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(hote.RepBin() + "illustrations/IMGFormat2.bmp", "BMP"));
    TFenParametrageCorpus fen(nullptr, &hote);
    fen.AfficheImageFormat(1);  // missing: unchanged
    EXPECT_TRUE(fen.ImageHintCorpus->pixmap().isNull());
    fen.AfficheImageFormat(2);
    EXPECT_EQ(fen.ImageHintCorpus->pixmap().width(), 8);
    // No picture carries this number, so the one from format 2 stays. Only the negative value
    // clears it.
    fen.AfficheImageFormat(7);
    EXPECT_EQ(fen.ImageHintCorpus->pixmap().width(), 8);
    fen.AfficheImageFormat(-1);
    EXPECT_TRUE(fen.ImageHintCorpus->pixmap().isNull());
}

TEST_F(Parametrage, SectionDelimitersAndThePreparePath)
{
    HoteEssai hote;
    TFenParametrageCorpus fen(nullptr, &hote);
    fen.FixeFichierTexte(hote.rep + "textes/a.txt", QStringLiteral(".,"), QStringLiteral("§"));
    EXPECT_EQ(fen.CheminTexteCourant, hote.rep + "textes/a.txt");
    EXPECT_EQ(fen.LabelNomCourt->text(), "a.txt");
    EXPECT_EQ(fen.LabelRepertoire->text(), hote.rep + "textes/");
    EXPECT_EQ(fen.EditDelimiteursSectionCopie->text(), QString::fromUtf8("§"));
    fen.CheckBoxRCCorpus->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called by hand. It adds "¶" to the
    // section delimiters and updates the copy of the field; unchecking removes that character and
    // leaves "§".
    fen.CheckBoxRCCorpusClick();
    EXPECT_EQ(fen.EditDelimiteursSection->text(), QString::fromUtf8("§¶"));
    EXPECT_EQ(fen.EditDelimiteursSectionCopie->text(), QString::fromUtf8("§¶"));
    fen.CheckBoxRCCorpus->setChecked(false);
    fen.CheckBoxRCCorpusClick();
    EXPECT_EQ(fen.EditDelimiteursSection->text(), QString::fromUtf8("§"));

    fen.EditDelimiteursCorpus->setText(QStringLiteral(" .,; "));
    fen.Image2Click();
    // This path hands the trimmed form delimiters and then the section delimiters to the host and
    // shows a sheet; no segmentation is started.
    EXPECT_EQ(hote.reinitialisations, (QStringList{".,;", QString::fromUtf8("§")}));
    EXPECT_EQ(hote.feuillesMontrees, 1);
    EXPECT_TRUE(hote.segmentes.isEmpty());
}

TEST_F(Parametrage, ParametersHeaderShortensLongFolders)
{
    for (const int longueur : {30, 31}) {
        HoteEssai hote;
        QTemporaryDir court(QStringLiteral("/tmp/qXXXXXX"));
        QString rep = court.path() + u'/';
        // The temporary path with its slash has 13 characters. For 30, 16 letters and a final
        // slash are added (13 + 16 + 1); for 31, 17 letters.
        rep += QString(longueur - rep.size() - 1, u'b') + u'/';
        ASSERT_EQ(rep.size(), longueur);
        ASSERT_TRUE(QDir().mkpath(rep));
        ASSERT_TRUE(quorix::EcritLignes(rep + "c.par", {"Q5.10 c", "1 2 3 4 5 6 7 8 9 1 12", " .,; ", " § "}));
        hote.texte.repBaseSegmentee = rep;
        hote.texte.nomCourtBase = "c";
        TFenParametrageCorpus fen(nullptr, &hote);
        fen.AfficheParametresBase();
        EXPECT_EQ(fen.LabelChemin2->toolTip(), rep + "c.par");
        // The limit applies to the folder alone: at 30 the whole path shows, file name included,
        // although it has 35 characters. At 31 the first 30 are kept, and the file name gives way
        // to the dots.
        EXPECT_EQ(fen.LabelChemin2->text(), longueur == 30 ? rep + "c.par" : rep.left(30) + "...") << longueur;
        EXPECT_EQ(fen.Comptes[TFenParametrageCorpus::Nbitem], 1);
        // Here the 9 is followed by a blank and more numbers, so it counts. In the second file
        // below it ends the line and Nbctnu stays 0.
        EXPECT_EQ(fen.Comptes[TFenParametrageCorpus::Nbctnu], 9);
        EXPECT_EQ(fen.DelimiteursFormesBase, ".,;");
        EXPECT_EQ(cellule(fen, 10, 2), "9");
        EXPECT_EQ(cellule(fen, 2, 2), QString::fromUtf8("§"));
    }
    // The last number of the line counts only when a blank follows it.
    HoteEssai hote;
    ASSERT_TRUE(quorix::EcritLignes(hote.rep + "d.par", {"Q5.10 d", "1 2 3 4 5 6 7 8 9", "", ""}));
    hote.texte.repBaseSegmentee = hote.rep;
    hote.texte.nomCourtBase = "d";
    TFenParametrageCorpus fen(nullptr, &hote);
    ASSERT_TRUE(fen.LitParametresBase());
    EXPECT_EQ(fen.Comptes[TFenParametrageCorpus::Nbcle], 8);
    EXPECT_EQ(fen.Comptes[TFenParametrageCorpus::Nbctnu], 0);
}

TEST_F(Parametrage, EveryDefaultEncodingIsOneTheToolsKnowAndTranscodes)
{
    HoteEssai hote;
    TFenParametrageCorpus fen(nullptr, &hote);
    const QString source = hote.ecritTexte("ascii.txt", "Quorix 5\r\n");
    ASSERT_EQ(fen.ComboBoxEncodage->count(), int(quorix::kEncodagesConnus.size()));
    for (int i = 0; i < fen.ComboBoxEncodage->count(); ++i) {
        const std::string_view connu = quorix::kEncodagesConnus[size_t(i)];
        // A string_view need not end with a zero byte, so its length is passed along.
        const QString nom = QString::fromLatin1(connu.data(), qsizetype(connu.size()));
        fen.ComboBoxEncodage->setCurrentIndex(i);
        EXPECT_EQ(fen.EncodageSelectionne(), nom);
        // The creation window's reading: the text before the first "(".
        const QString item = fen.ComboBoxEncodage->itemText(i);
        EXPECT_EQ(item.left(item.indexOf(u'(')).trimmed(), nom);
        if (nom.startsWith(QLatin1String("UTF-16")))
            continue;  // ASCII bytes are no UTF-16 text
        EXPECT_EQ(fen.transcoderEnUtf8(source, nom), hote.RepUtils() + "in.txt") << connu;
    }
    // The list of available encodings beside the program names the same set.
    QStringList dispo;
    ASSERT_TRUE(quorix::LitLignes(QStringLiteral(QUORIX_BUILD_BIN "/encodDispo.txt"), dispo));
    // The sizes must agree before the loop, which uses the same index in both lists. The order is
    // therefore checked as well as the names.
    ASSERT_EQ(dispo.size(), qsizetype(quorix::kEncodagesConnus.size()));
    for (size_t i = 0; i < size_t(dispo.size()); ++i)
        EXPECT_EQ(dispo[qsizetype(i)].section(u'\t', 0, 0).toStdString(), quorix::kEncodagesConnus[i]);
}

TEST_F(Parametrage, NoBaseToOpenWhenTheSegmentationDeclines)
{
    HoteEssai hote;
    auto fen = ouvre(hote, hote.ecritTexte("t.txt", "le vent.\r\n"));
    // This file in the tool folder makes the segmentation decline. It is placed after the text was
    // chosen, so only the last step meets it.
    ASSERT_TRUE(quorix::EcritLignes(hote.RepUtils() + "pivotext01", {"x"}));
    fen->ImageValide1Click();
    fen->ImageGoVerif1Click();
    EXPECT_EQ(hote.signales, QStringList{"Pivotext externe !!!"});
    EXPECT_TRUE(fen->CheminPar.isEmpty());
    EXPECT_TRUE(fen->LignesVerification.isEmpty());
    // isVisibleTo() tells whether the button would show if the page were on screen, which it is
    // not here.
    EXPECT_FALSE(fen->ImageGoBase->isVisibleTo(fen.get()));
    EXPECT_TRUE(fen->PanelGrille->isHidden());
    EXPECT_EQ(hote.ecritures, 0);
}
