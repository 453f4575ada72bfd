// The corpus creation window and its model, with the tool programs of the build (or scripts that
// fail the way a tool can) in the host's tools folder. Expected texts are written out by hand.
#include "HoteEssai.h"
#include "../DisquePleinEssai.h"
#include "../FichiersEssai.h"

#include "ModeleCreationCorpus.h"
#include "TFenCreerCorpus.h"
#include "TFormDialogRemplEncodage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

using essai::HoteEssai;
using essai::litOctets;

// The UTF-8 byte-order mark, written as bytes so that it can be joined to the expected file
// contents.
const QByteArray kBom = "\xEF\xBB\xBF";

// GoogleTest builds a new fixture for each test, so each one gets its own host and temporary
// folders. The host is a member and is therefore built before SetUp runs.
class Creation : public ::testing::Test {
protected:
    void SetUp() override { essai::AppEssai(); }
    // A folder of texts beside the workspace, as the user has them.
    QString dossier(const QString& nom = QStringLiteral("textes/"))
    {
        QDir().mkpath(hote.rep + nom);
        return hote.rep + nom;
    }
    QString ecrit(const QString& chemin, const QByteArray& octets)
    {
        essai::ecritOctets(chemin, octets);
        return chemin;
    }
    // Each call gives a new, empty model over the same tools folder. It is handed the address of
    // the host's messages, so it must not outlive the fixture.
    ModeleCreationCorpus modele() { return ModeleCreationCorpus(hote.RepUtils(), hote.encodages, &hote.messages); }
    static QString colonne(const ModeleCreationCorpus& m, int i, int c)
    {
        return m.index(i, c).data().toString();
    }
    QByteArray copie(const ModeleCreationCorpus& m, int i) { return litOctets(m.Fichier(i).RetourneFichierUtf8()); }

    HoteEssai hote;
};

}  // namespace

// The names cover the rules of the scan: "A.TXT" is taken despite its capitals, "notes.doc" and
// the text in the subfolder are left out, and spaces become underscores in the short name.
TEST_F(Creation, AFolderAddsItsTextsOnceAndASecondFolderAppends)
{
    const QString d = dossier();
    ecrit(d + "b.txt", "bb");
    ecrit(d + "A.TXT", "a");
    ecrit(d + "notes.doc", "x");
    QDir().mkpath(d + "sous");
    ecrit(d + "sous/c.txt", "c");
    const QString autre = dossier("autres/");
    ecrit(autre + "Le Monde 1998.txt", "monde");

    TFenCreerCorpus fen(nullptr, 0, hote);
    EXPECT_EQ(fen.windowTitle(), QString::fromUtf8("Création de Corpus"));
    EXPECT_FALSE(fen.BtnDetecterEnco->isEnabled());
    EXPECT_FALSE(fen.ButtonTranscoderFich->isEnabled());
    QStringList departs;
    QString reponse;
    // Records the folder the dialog is asked to start in and answers with reponse, whose empty
    // value stands for a cancelled dialog.
    hote.utilisateur.dossier = [&](const QString&, const QString& depart) {
        departs << depart;
        return reponse;
    };
    fen.BtnSelecRepertoireClick();  // cancelled
    EXPECT_EQ(fen.Modele().NbFichiers(), 0);
    EXPECT_FALSE(fen.BtnDetecterEnco->isEnabled());
    // The same folder twice, then another: the second pass must add nothing, the third must append
    // one text, which makes three.
    for (const QString& r : {d, d, autre}) {
        reponse = r;
        fen.BtnSelecRepertoireClick();
    }
    // The start folder is the last one chosen. It is empty at the first call, still empty after
    // the cancelled one, then d after each of the two choices of d.
    EXPECT_EQ(departs, (QStringList{"", "", d, d}));
    const ModeleCreationCorpus& m = fen.Modele();
    ASSERT_EQ(m.NbFichiers(), 3);
    const char* const noms[] = {"A", "b", "Le_Monde_1998"};
    const char* const tailles[] = {"1", "2", "5"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(colonne(m, i, ModeleCreationCorpus::ColNom), QLatin1String(noms[i]));
        EXPECT_EQ(colonne(m, i, ModeleCreationCorpus::ColTaille), QLatin1String(tailles[i]));
        EXPECT_EQ(colonne(m, i, ModeleCreationCorpus::ColEncodage), "...");
        EXPECT_EQ(colonne(m, i, ModeleCreationCorpus::ColUtf8), "...");
        EXPECT_TRUE(m.Coche(i));
    }
    EXPECT_EQ(m.headerData(ModeleCreationCorpus::ColUtf8, Qt::Horizontal).toString(), "[352]");
    EXPECT_TRUE(fen.BtnDetecterEnco->isEnabled());
    // Listing files enables detection only; the copy button stays disabled at this point.
    EXPECT_FALSE(fen.ButtonTranscoderFich->isEnabled());

    // Column 0 ticks and unticks.
    const QPoint p;
    fen.GrdFichiersClick(m.index(1, ModeleCreationCorpus::ColCoche), p);
    EXPECT_FALSE(m.Coche(1));
    fen.GrdFichiersClick(m.index(1, ModeleCreationCorpus::ColCoche), p);
    EXPECT_TRUE(m.Coche(1));
}

// UTF-8 with and without a byte-order mark, Latin-1, UTF-16 with its mark, and a file whose
// reads fail with an I/O error (as on a damaged disk, even for root).
TEST_F(Creation, EachTextIsDetectedCopiedInUtf8AndTheUnreadableOneSaysWhy)
{
    const QString d = dossier();
    ecrit(d + "a.txt", kBom + "Le vent \xC3\xA9t\xC3\xA9.\r\n");
    ecrit(d + "b.txt", "Sans marque \xC3\xA0 la fin.");
    ecrit(d + "c.txt", "La mer \xE9t\xE9 \xE0 l'\xEE" "le.\r\n");
    // The length is given because the text holds zero bytes, at which a plain C string would stop:
    // 2 bytes of mark and 5 characters of 2 bytes make 12.
    ecrit(d + "d.txt", QByteArray("\xFF\xFE" "\xE9\x00t\x00\xE9\x00\r\x00\n\x00", 12));
    // The link's name ends in .txt, so the scan takes it as a fifth text; reading it from the
    // start fails because address zero is not mapped.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), d + "e.txt"));

    ModeleCreationCorpus m = modele();
    ASSERT_EQ(m.AjouteDossier(d), 5);
    std::vector<std::pair<int32_t, int32_t>> avances;
    // The callback receives the files done and the total. The unreadable file counts as well,
    // hence five calls ending with (5, 5).
    m.DetecteEncodages([&](int32_t f, int32_t t) { avances.emplace_back(f, t); });
    ASSERT_EQ(avances.size(), 5u);
    EXPECT_EQ(avances.back(), std::make_pair(5, 5));
    const char* const encodages[] = {"UTF-8", "UTF-8", "ISO-8859-1", "UTF-16LE", ""};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m.Fichier(i).RetourneEncodage(), QLatin1String(encodages[i])) << i;
    EXPECT_TRUE(m.Raison(4).startsWith("[566] ")) << m.Raison(4).toStdString();

    m.TranscodeFichiers();
    // Each copy is named "$$$" followed by the short name; the unreadable text has none.
    EXPECT_EQ(essai::FichiersSous(m.RepTempT()), (QStringList{"$$$a.txt", "$$$b.txt", "$$$c.txt", "$$$d.txt"}));
    // The two UTF-8 texts keep their bytes, with or without a mark, while the two converted ones
    // gain a mark: the single byte E9 of Latin-1 becomes C3 A9.
    EXPECT_EQ(copie(m, 0), kBom + "Le vent \xC3\xA9t\xC3\xA9.\r\n");
    EXPECT_EQ(copie(m, 1), "Sans marque \xC3\xA0 la fin.");
    EXPECT_EQ(copie(m, 2), kBom + "La mer \xC3\xA9t\xC3\xA9 \xC3\xA0 l'\xC3\xAEle.\r\n");
    EXPECT_EQ(copie(m, 3), kBom + "\xC3\xA9t\xC3\xA9\r\n");
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(m.Coche(i));
        EXPECT_EQ(colonne(m, i, ModeleCreationCorpus::ColUtf8), "UTF-8");
    }
    // The failure unticks the file, which keeps it out of the save below, and its reason takes the
    // place of "UTF-8" in the column.
    EXPECT_FALSE(m.Coche(4));
    EXPECT_TRUE(colonne(m, 4, ModeleCreationCorpus::ColUtf8).startsWith("[566] "));

    const QString corpus = hote.RepTxtRecod() + "corpus.txt";
    ParametresAssemblage p;
    p.remplacement = QStringLiteral(" ");
    const ResultatAssemblage r = m.Enregistre(corpus, p);
    ASSERT_TRUE(r.ecrit);
    // One mark opens the corpus and those of the copies are dropped. A line end is added after
    // each text, so a, c and d, which already end with one, are followed by an empty line, and b
    // is not.
    EXPECT_EQ(litOctets(corpus), kBom + "<Part=a>\r\nLe vent \xC3\xA9t\xC3\xA9.\r\n\r\n"
                                        "<Part=b>\r\nSans marque \xC3\xA0 la fin.\r\n"
                                        "<Part=c>\r\nLa mer \xC3\xA9t\xC3\xA9 \xC3\xA0 l'\xC3\xAEle.\r\n\r\n"
                                        "<Part=d>\r\n\xC3\xA9t\xC3\xA9\r\n\r\n");
}

// A copy or a corpus that cannot be written whole is never taken for one: the copy says why and
// is left out, the corpus of the last save stays as it was.
TEST_F(Creation, WhatCannotBeWrittenWholeIsNeverTakenForACopyOrACorpus)
{
    const QString d = dossier();
    ecrit(d + "a.txt", kBom + "Le vent \xC3\xA9t\xC3\xA9.\r\n");
    ModeleCreationCorpus m = modele();
    ASSERT_EQ(m.AjouteDossier(d), 1);
    m.DetecteEncodages();
    ASSERT_EQ(m.Fichier(0).RetourneEncodage(), "UTF-8");
    const QString corpus = ecrit(hote.RepTxtRecod() + "corpus.txt", "le corpus d'avant");
    {
        // Flushes fail for as long as this object lives, so the braces limit the fault to the one
        // pass.
        const essai::VidagesEnEchec plein;
        m.TranscodeFichiers();
    }
    // A failed copy leaves no trace that could pass for a good one: the file is unticked, its copy
    // path is empty and the folder holds no partial file.
    EXPECT_FALSE(m.Coche(0));
    EXPECT_TRUE(m.Fichier(0).RetourneFichierUtf8().isEmpty());
    EXPECT_TRUE(m.Raison(0).startsWith("[570] ")) << m.Raison(0).toStdString();
    EXPECT_EQ(essai::FichiersSous(m.RepTempT()), QStringList{});

    // Ticked again by the user, copied once the disk has room.
    m.BasculeCoche(0);
    m.TranscodeFichiers();
    ASSERT_TRUE(m.Coche(0));
    ASSERT_FALSE(m.Fichier(0).RetourneFichierUtf8().isEmpty());
    {
        const essai::VidagesEnEchec plein;
        EXPECT_FALSE(m.Enregistre(corpus, ParametresAssemblage{}).ecrit);
    }
    EXPECT_EQ(litOctets(corpus), "le corpus d'avant");
    // Hidden files are listed too, so that a temporary file left by the refused save would show.
    EXPECT_EQ(QDir(hote.RepTxtRecod()).entryList(QDir::Files | QDir::Hidden), QStringList{"corpus.txt"});
}

// "my file" and "my_file" shorten to the same name, so the second takes the suffix "_2", both in
// its copy's file name and in its key in the corpus.
TEST_F(Creation, SameShortNamesGetTheirOwnCopiesAndKeys)
{
    const QString d = dossier();
    ecrit(d + "my file.txt", "premier");
    ecrit(d + "my_file.txt", "second");
    ecrit(d + "x y.txt", "\xE9t\xE9");
    ecrit(d + "x_y.txt", "\xE0 l'\xEE" "le");
    ModeleCreationCorpus m = modele();
    m.AjouteDossier(d);
    // Encodings are set by hand, so no detection is needed: one colliding pair is UTF-8 already,
    // the other has to be converted from Latin-1.
    for (int i = 0; i < 4; ++i)
        m.FixeEncodage(i, i < 2 ? QStringLiteral("UTF-8") : QStringLiteral("ISO-8859-1"));
    m.TranscodeFichiers();
    EXPECT_EQ(essai::FichiersSous(m.RepTempT()),
              (QStringList{"$$$my_file.txt", "$$$my_file_2.txt", "$$$x_y.txt", "$$$x_y_2.txt"}));
    // Every move went through: the transcoder's output is not left behind.
    EXPECT_FALSE(QFileInfo::exists(hote.RepUtils() + "in.txt"));
    const QString corpus = hote.RepTxtRecod() + "corpus.txt";
    ASSERT_TRUE(m.Enregistre(corpus, ParametresAssemblage{}).ecrit);
    EXPECT_EQ(litOctets(corpus), kBom + "<Part=my_file>\r\npremier\r\n<Part=my_file_2>\r\nsecond\r\n"
                                        "<Part=x_y>\r\n\xC3\xA9t\xC3\xA9\r\n<Part=x_y_2>\r\n\xC3\xA0 l'\xC3\xAEle\r\n");
}

TEST_F(Creation, TheCorpusHoldsTheTickedCopiesInListOrderOnly)
{
    const QString d = dossier();
    for (const char* nom : {"un", "deux", "trois"})
        ecrit(d + QLatin1String(nom) + ".txt", nom);
    // The list is sorted by name, deux, trois, un, so index 1 below is "trois" and not the second
    // file written.
    ModeleCreationCorpus m = modele();
    m.AjouteDossier(d);
    m.DetecteEncodages();
    m.TranscodeFichiers();
    // A stray file in TempT/ and a text unticked after its copy was made stay out.
    ecrit(m.RepTempT() + "$$$zzz.txt", "intrus");
    // The copy of "trois" stays on disk; the tick alone decides that it is left out.
    m.BasculeCoche(1);
    const QString corpus = hote.RepTxtRecod() + "corpus.txt";
    ASSERT_TRUE(m.Enregistre(corpus, ParametresAssemblage{}).ecrit);
    EXPECT_EQ(litOctets(corpus), kBom + "<Part=deux>\r\ndeux\r\n<Part=un>\r\nun\r\n");

    // Ticked again without a new pass: it has no copy any more once its encoding changes.
    m.BasculeCoche(1);
    // Changing the encoding drops the copy made under the old one. The file is still ticked but
    // gives no piece, so two remain, and the marking call returns 1 and sets the reason without
    // unticking.
    m.FixeEncodage(1, QStringLiteral("ISO-8859-1"));
    EXPECT_EQ(m.Pieces().size(), 2u);
    EXPECT_EQ(m.MarqueCochesSansCopie(), 1);
    EXPECT_TRUE(m.Coche(1));
    EXPECT_EQ(m.Raison(1), "[571]");
}

// Four ways for the transcoder to fail, each with a host of its own. The file must end unticked,
// without a copy and with a reason: [336] when the tool left its error file, [569] when it gave no
// result.
TEST_F(Creation, TranscoderFaultsAreReportedAndNeverTakenForACopy)
{
    const QString d = dossier();
    const QString source = ecrit(d + "l.txt", "\xE9t\xE9");
    // The scripts run as the transcoder itself. "exit 0" shows that a successful exit without an
    // output file is not enough, and "kill -SEGV $$" makes the shell end itself by a signal.
    const struct {
        const char* cas;
        const char* script;  // "" : no transcoder in the tools folder
        const char* raison;
    } cas[] = {
        {"missing", "", "[569]"},
        {"refuses", "echo non > erreur-recodeur-utf8.txt", "[336]"},
        {"writes nothing", "exit 0", "[569]"},
        {"crashes", "kill -SEGV $$", "[569]"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // Built without tools, so the "missing" case really finds no transcoder.
        HoteEssai h(false);
        QFile::remove(h.RepUtils() + "recodeur");
        if (*c.script)
            h.script("recodeur", c.script);
        // Left-overs of an earlier run are not taken for this one's answer.
        essai::ecritOctets(h.RepUtils() + "in.txt", kBom + "ancien");
        ModeleCreationCorpus m(h.RepUtils(), h.encodages, &h.messages);
        m.AjouteFichier(source);
        m.FixeEncodage(0, QStringLiteral("ISO-8859-1"));
        m.TranscodeFichiers();
        EXPECT_EQ(m.Raison(0), QLatin1String(c.raison));
        EXPECT_FALSE(m.Coche(0));
        EXPECT_TRUE(m.Fichier(0).RetourneFichierUtf8().isEmpty());
        EXPECT_EQ(essai::FichiersSous(m.RepTempT()), QStringList());
        // A single conversion reports its failure through the returned text "Error".
        EXPECT_EQ(m.TranscodeFichier(0), "Error");
        EXPECT_TRUE(m.Pieces().empty());
    }

    // An error file left by a failed run does not fail the next one.
    essai::ecritOctets(hote.RepUtils() + "erreur-recodeur-utf8.txt", "ancien");
    // Uses the fixture's host, which has the real transcoder: the old error file must be gone or
    // ignored when this run is judged.
    ModeleCreationCorpus m = modele();
    m.AjouteFichier(source);
    m.FixeEncodage(0, QStringLiteral("ISO-8859-1"));
    m.TranscodeFichiers();
    EXPECT_EQ(copie(m, 0), kBom + "\xC3\xA9t\xC3\xA9");
}

TEST_F(Creation, EncodingsOutsideTheListAndWrongUtf8AreNeverCopied)
{
    const QString d = dossier();
    const QString latin = ecrit(d + "l.txt", "\xE9t\xE9");
    // The real transcoder is used with a false detector that answers the same encoding for any
    // file, one that is not in the host's list.
    HoteEssai h(false);
    h.copieOutil("recodeur");
    h.script("detect-encoding-quorix", "echo KOI8-U > encodetecte.txt");
    ModeleCreationCorpus m(h.RepUtils(), h.encodages, &h.messages);
    // The same file twice: adding a single file does not look for duplicates, and the two records
    // allow two different refusals to be seen in one pass.
    m.AjouteFichier(latin);
    m.AjouteFichier(latin);
    m.DetecteEncodages();
    // The detected name is kept for display even though the list lacks it; the reason [567] is
    // what marks it as unusable.
    EXPECT_EQ(m.Fichier(0).RetourneEncodage(), "KOI8-U");
    EXPECT_EQ(m.Raison(0), "[567]");
    // Chosen by hand as UTF-8, the Latin-1 bytes are refused too.
    m.FixeEncodage(1, QStringLiteral("UTF-8"));
    m.TranscodeFichiers();
    EXPECT_EQ(m.Raison(0), "[567]");
    EXPECT_EQ(m.Raison(1), "[568]");
    EXPECT_FALSE(m.Coche(0));
    EXPECT_FALSE(m.Coche(1));
    EXPECT_EQ(essai::FichiersSous(m.RepTempT()), QStringList());
    // Both files were refused before a parameter file was written for the transcoder.
    EXPECT_FALSE(QFileInfo::exists(h.RepUtils() + "param-recodeur-utf8.txt"));

    // An encoding of the list makes the copy.
    m.FixeEncodage(0, QStringLiteral("ISO-8859-1"));
    EXPECT_TRUE(m.Raison(0).isEmpty());
    // Choosing a listed encoding clears the reason but not the effect of the earlier failure: the
    // file is still unticked and would be skipped by the next pass.
    m.BasculeCoche(0);
    m.TranscodeFichiers();
    EXPECT_EQ(copie(m, 0), kBom + "\xC3\xA9t\xC3\xA9");
}

// The first conversion of a text without an encoding only detects it, then unticks it with reason
// [574], so that the user sees the encoding before a copy is made. Ticked again, it is copied by
// the second pass.
TEST_F(Creation, ARecordNeverDetectedIsOnlyDetectedByTheConversion)
{
    const QString d = dossier();
    ecrit(d + "a.txt", "texte");
    ModeleCreationCorpus m = modele();
    m.AjouteDossier(d);
    m.TranscodeFichiers();
    EXPECT_EQ(m.Fichier(0).RetourneEncodage(), "UTF-8");
    EXPECT_EQ(m.Raison(0), "[574]");
    EXPECT_FALSE(m.Coche(0));
    EXPECT_TRUE(m.Pieces().empty());
    m.BasculeCoche(0);
    m.TranscodeFichiers();
    EXPECT_EQ(copie(m, 0), "texte");
}

TEST_F(Creation, TheEncodingChooserTakesTheNameOnEnterOnly)
{
    TFormDialogRemplEncodage choix(nullptr, hote.encodages);
    EXPECT_EQ(choix.ComboBoxRemplaceEncodage->currentIndex(), 0);
    EXPECT_TRUE(choix.ComboBoxRemplaceEncodage->isEditable());
    // The name is what stands before the first parenthesis, trimmed: "  KOI8-R  (x)" gives
    // "KOI8-R". Without a parenthesis it is empty, and the dialog is accepted all the same.
    const std::pair<const char*, const char*> cas[] = {
        {"ISO-8859-15 (>ISO-8859-15>)", "ISO-8859-15"}, {"  KOI8-R  (x)", "KOI8-R"}, {"sans parenthese", ""}};
    for (const auto& [texte, nom] : cas) {
        choix.ComboBoxRemplaceEncodage->setEditText(QString::fromUtf8(texte));
        choix.ComboBoxRemplaceEncodageKeyUp(Qt::Key_A);
        EXPECT_EQ(choix.result(), 0);
        choix.ComboBoxRemplaceEncodageKeyUp(Qt::Key_Return);
        EXPECT_EQ(choix.encodage, QLatin1String(nom));
        EXPECT_EQ(choix.result(), QDialog::Accepted);
        // Back to 0, otherwise the check after the ordinary key would read the result of the case
        // before.
        choix.setResult(0);
    }

    // Through the grid: Enter sets the record's encoding, Escape keeps it.
    const QString d = dossier();
    ecrit(d + "a.txt", "x");
    TFenCreerCorpus fen(nullptr, 0, hote);
    hote.utilisateur.dossier = [&](const QString&, const QString&) { return d; };
    fen.BtnSelecRepertoireClick();
    QPoint place;
    // Registers the user's part in advance: the function runs when the grid click opens the
    // chooser, and its return value stands for the dialog's result.
    hote.utilisateur.modaux.Pour<TFormDialogRemplEncodage>([&](TFormDialogRemplEncodage& c) {
        place = c.pos();
        c.ComboBoxRemplaceEncodage->setCurrentIndex(3);
        c.ComboBoxRemplaceEncodageKeyUp(Qt::Key_Enter);
        return c.result();
    });
    const QModelIndex encodage = fen.Modele().index(0, ModeleCreationCorpus::ColEncodage);
    fen.GrdFichiersClick(encodage, QPoint(40, 50));
    // The chooser opens at the point passed with the click.
    EXPECT_EQ(place, QPoint(40, 50));
    EXPECT_EQ(fen.Modele().Fichier(0).RetourneEncodage(), "ISO-8859-1");
    // Replaces the earlier answer by a cancel; the encoding set before must still be there.
    hote.utilisateur.modaux.Pour<TFormDialogRemplEncodage>([](TFormDialogRemplEncodage& c) {
        c.reject();
        return c.result();
    });
    fen.GrdFichiersClick(encodage, QPoint());
    EXPECT_EQ(fen.Modele().Fichier(0).RetourneEncodage(), "ISO-8859-1");
}

TEST_F(Creation, SavingAskedForTheFileAndStaysOnAFailure)
{
    const QString d = dossier();
    ecrit(d + "page.txt", "un <p> et un <b>");
    TFenCreerCorpus fen(nullptr, 0, hote);
    EXPECT_EQ(fen.EditClef->text(), "Part");
    EXPECT_EQ(fen.EditRemplacementChevron->text(), "blank");
    EXPECT_EQ(fen.EditNomCorpus->text(), "corpus.txt");
    QStringList proposes;
    QString reponse;
    hote.utilisateur.enregistrement = [&](const QString& propose, const QString&) {
        proposes << propose;
        return reponse;
    };
    // Without any file the window closes at once.
    fen.BtnSaveClick();
    EXPECT_EQ(fen.result(), QDialog::Accepted);
    EXPECT_TRUE(proposes.isEmpty());

    // The same window is used throughout, so its result is reset before looking whether a save
    // leaves it open.
    fen.setResult(0);
    hote.utilisateur.dossier = [&](const QString&, const QString&) { return d; };
    fen.BtnSelecRepertoireClick();
    // No copy yet: nothing is asked and the window stays, with the ticked file's reason; so
    // it does with no file ticked.
    fen.BtnSaveClick();
    EXPECT_EQ(fen.Modele().Raison(0), "[571]");
    fen.Modele().BasculeCoche(0);
    fen.BtnSaveClick();
    // One message for each refused save: [571] for a ticked file without a copy, then [572] once
    // no file is ticked.
    EXPECT_EQ(hote.signales, (QStringList{"[571]", "[572]"}));
    EXPECT_EQ(fen.result(), 0);
    EXPECT_TRUE(proposes.isEmpty());

    fen.Modele().BasculeCoche(0);
    fen.BtnDetecterEncoClick();
    fen.ButtonTranscoderFichClick();
    EXPECT_TRUE(fen.BtnDetecterEnco->isEnabled());
    EXPECT_TRUE(fen.ButtonTranscoderFich->isEnabled());
    fen.EditNomCorpus->setText(QStringLiteral("  mon corpus.txt "));
    // The folder does not exist, so the write fails after the dialog was answered: the message
    // names the path, the window stays open and no saved file is reported.
    reponse = hote.rep + "absent/corpus.txt";
    fen.BtnSaveClick();
    EXPECT_EQ(hote.signales.last(), "[573] " + reponse);
    EXPECT_EQ(fen.result(), 0);
    EXPECT_TRUE(fen.FichierEnregistre().isEmpty());

    reponse = hote.RepTxtRecod() + "corpus.txt";
    fen.BtnSaveClick();
    // The proposal joins the host's folder and the name typed, with the spaces around it removed.
    EXPECT_EQ(proposes.last(), hote.RepTxtRecod() + "mon corpus.txt");
    EXPECT_EQ(fen.result(), QDialog::Accepted);
    EXPECT_EQ(fen.FichierEnregistre(), reponse);
    // The word "blank" in the field stands for one space.
    EXPECT_EQ(fen.remplacement, " ");
    // Only "<" is replaced, so "un <p>" becomes "un  p>" with two spaces, and the ">" stays.
    EXPECT_EQ(litOctets(reponse), kBom + "<Part=page>\r\nun  p> et un  b>\r\n");

    // An empty replacement keeps "<"; a cancelled dialog writes nothing and closes.
    fen.EditRemplacementChevron->clear();
    fen.BtnSaveClick();
    EXPECT_EQ(litOctets(reponse), kBom + "<Part=page>\r\nun <p> et un <b>\r\n");
    fen.setResult(0);
    // The earlier corpus is removed first, so that a file found at the end could only come from
    // the cancelled save.
    ASSERT_TRUE(QFile::remove(reponse));
    const QString annule = reponse;
    reponse.clear();
    fen.BtnSaveClick();
    EXPECT_EQ(fen.result(), QDialog::Accepted);
    EXPECT_FALSE(QFileInfo::exists(annule));
}

// An empty file, or one holding only its byte-order mark, still makes its part, empty, and the
// save names it as such.
TEST_F(Creation, EmptyFilesMakeEmptyPartsAndTheSaveSaysWhichWereEmpty)
{
    const QString d = dossier();
    ecrit(d + "a.txt", "un texte");
    const QString vide = ecrit(d + "b.txt", "");
    const QString marque = ecrit(d + "c.txt", kBom);
    TFenCreerCorpus fen(nullptr, 0, hote);
    hote.utilisateur.dossier = [&](const QString&, const QString&) { return d; };
    fen.BtnSelecRepertoireClick();
    fen.BtnDetecterEncoClick();
    fen.ButtonTranscoderFichClick();
    const QString corpus = hote.RepTxtRecod() + "corpus.txt";
    hote.utilisateur.enregistrement = [&](const QString&, const QString&) { return corpus; };
    fen.BtnSaveClick();
    // An empty part is its key line followed by the line end added after each text. The mark of
    // c.txt is dropped, so it looks the same as the empty b.txt.
    EXPECT_EQ(litOctets(corpus), kBom + "<Part=a>\r\nun texte\r\n<Part=b>\r\n\r\n<Part=c>\r\n\r\n");
    // The save succeeds and closes the window; a single message lists the full paths of the empty
    // sources, one to a line.
    EXPECT_EQ(hote.signales, QStringList{"[559]\n" + vide + u'\n' + marque});
    EXPECT_EQ(fen.result(), QDialog::Accepted);
}

TEST_F(Creation, AnotherFormatCutsOneFileAtItsMarker)
{
    const QString d = dossier();
    const QString texte = ecrit(d + "livre", "debut***un\r\nsuite***deux");
    // The second argument, 0 in the other tests, selects the mode that opens one file and cuts it
    // at a marker, given in the field that otherwise holds the replacement for "<".
    TFenCreerCorpus fen(nullptr, 1, hote);
    EXPECT_EQ(fen.BtnSelecRepertoire->text(), "[189]");
    EXPECT_EQ(fen.EditRemplacementChevron->text(), "***");
    hote.utilisateur.ouverture = [&](const QString&, const QString&) { return texte; };
    fen.BtnSelecRepertoireClick();
    fen.BtnSelecRepertoireClick();  // no duplicate test for one file
    ASSERT_EQ(fen.Modele().NbFichiers(), 2);
    // The second record of the same file is unticked, so its text enters the corpus once.
    fen.Modele().BasculeCoche(1);
    fen.EditClef->setText(QStringLiteral(" Chap "));
    fen.BtnDetecterEncoClick();
    fen.ButtonTranscoderFichClick();
    const QString corpus = hote.RepTxtRecod() + "corpus.txt";
    hote.utilisateur.enregistrement = [&](const QString&, const QString&) { return corpus; };
    fen.BtnSaveClick();
    // The text before the first marker gets the key 000, the following ones four digits from 0001.
    // Each cut falls after the marker's first character: "debut***un" gives "debut*", a plain line
    // feed, the key, then "**un".
    EXPECT_EQ(litOctets(corpus), kBom + "<Chap=000>\r\ndebut*\n<Chap=0001>**un\r\nsuite*\n<Chap=0002>**deux\r\n\r\n");
}

TEST_F(Creation, TheGaugeMovesAndTheWindowRepaintsDuringAPass)
{
    const QString d = dossier();
    for (int i = 0; i < 6; ++i)
        ecrit(d + QStringLiteral("t%1.txt").arg(i), "texte");
    TFenCreerCorpus fen(nullptr, 0, hote);
    hote.utilisateur.dossier = [&](const QString&, const QString&) { return d; };
    fen.BtnSelecRepertoireClick();
    std::vector<int> vus;
    // Connected before the pass, so each change of the gauge is seen, in order.
    QObject::connect(fen.JaugeCreation, &QProgressBar::valueChanged, [&](int v) { vus.push_back(v); });
    // Events posted before the pass are handled while it runs, user input aside.
    bool traite = false;
    // The timer can fire only if the pass handles events. Fired after the last file it would find
    // the gauge at 6, and not fired at all it would leave traite false, so either case fails the
    // check.
    QTimer::singleShot(0, [&] { traite = fen.JaugeCreation->value() < 6; });
    fen.BtnDetecterEncoClick();
    EXPECT_TRUE(traite);
    EXPECT_EQ(vus, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The gauge runs to the number of files and moves by one for each.
    EXPECT_EQ(fen.JaugeCreation->maximum(), 6);
}
