// The dialogs of the correspondence analysis: the parameter dialog and its run, the map's
// display settings, the style of one element and the display options, each on an ordinary
// screen in French, English, German and Russian.

#include "AFCEssai.h"
#include "../DialoguesEssai.h"
#include "../MiseEnPageEssai.h"

#include "Configuration.h"
#include "KVXE2userlang.h"
#include "PastilleCouleur.h"
#include "TFenOptionsAffichageAFC.h"
#include "TFenParamAFC.h"
#include "TFenParamAFC2.h"
#include "TFenParamAFC3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The parameter dialog's run and boxes on the test's side.
class HoteCalculEssai : public HoteCalculExterne {
public:
    // Keeps a reference only, so the dialogs object has to outlive the host. The fixture owns that
    // object and the dialog owns the host, which gives the right order as long as each dialog is
    // local to its test.
    explicit HoteCalculEssai(DialoguesUtilisateur& utilisateur) : m_utilisateur(utilisateur) {}
    DialoguesUtilisateur& Utilisateur() override { return m_utilisateur; }

private:
    DialoguesUtilisateur& m_utilisateur;
};

// Gathers what the dialogs need from outside: captions as bracketed message numbers, and answers
// for colour and message boxes supplied by the test. No real box opens, so a test reads boites to
// learn what the user would have been told.
class DialoguesAFC : public ::testing::Test {
protected:
    void SetUp() override
    {
        essai::AppEssai();
        // An error box is recorded with a leading exclamation mark, so one comparison checks both
        // the kind of box and its text.
        utilisateur.boite = [this](const QString& t, bool erreur) { boites << (erreur ? u'!' + t : t); };
    }
    // The dialog receives the partition as a bare pointer, so the table passed here must live
    // longer than the dialog returned. The tests declare the table first for that reason.
    std::unique_ptr<TFenParamAFC> Dialogue(const essai::BaseTable& b, const essai::DossierOutils& outils)
    {
        return std::make_unique<TFenParamAFC>(nullptr, &messages, b.partition.get(), outils.Chemin(),
                                              QStringLiteral("DejaVu Sans"),
                                              std::make_unique<HoteCalculEssai>(utilisateur));
    }

    essai::MessagesNommes messages;
    essai::DialoguesEssai utilisateur;
    QStringList boites;
};

// Forms 0 to 5 of frequencies 40, 30, 30, 12, 9 and 5 over four parts, the third one inactive.
const essai::Comptes kTable = {{10, 10, 10, 10}, {9, 6, 7, 8}, {6, 9, 8, 7},
                               {3, 3, 3, 3},     {2, 4, 1, 2}, {1, 1, 2, 1}};

TEST_F(DialoguesAFC, OpensOnTheSizesOfThePartition)
{
    essai::BaseTable b(kTable, {1, 1, 0, 1});
    essai::DossierOutils outils(false);
    const auto d = Dialogue(b, outils);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("[128/0]"));
    // All four parts are counted, the inactive one included; the supplementary count two fields
    // further on gives that one separately.
    EXPECT_EQ(d->EdNJ->text(), QStringLiteral("4"));
    EXPECT_TRUE(d->EdNJ->isReadOnly());
    // Four forms would allow three factors and so would four parts; the smaller of the two limits
    // is taken, and here they are equal.
    EXPECT_EQ(d->EdNF->value(), 3);
    EXPECT_EQ(d->EdNJ2->text(), QStringLiteral("1"));
    EXPECT_EQ(d->EdNI2->text(), QStringLiteral("0"));
    EXPECT_EQ(d->EdTitre->text(), QStringLiteral("table : k"));
    // The forms of frequency 10 or more; the row count stays within the forms of the base.
    EXPECT_EQ(d->CSpinEdit1->value(), 10);
    EXPECT_EQ(d->EdNI->value(), 4);
    EXPECT_EQ(d->EdNI->minimum(), 1);
    EXPECT_EQ(d->EdNI->maximum(), 6);
    // The highest frequency in the table is 40. A larger minimum would leave no form at all, so
    // the box stops there.
    EXPECT_EQ(d->CSpinEdit1->maximum(), 40);
    // The factors follow: one fewer than the forms, and than the parts.
    d->CSpinEdit1->setValue(30);
    EXPECT_EQ(d->EdNI->value(), 3);
    EXPECT_EQ(d->EdNF->value(), 2);
    d->CSpinEdit1->setValue(40);
    EXPECT_EQ(d->EdNI->value(), 1);
    EXPECT_EQ(d->EdNF->value(), 0);
    // All six forms would allow five factors, but the four parts limit them to three.
    d->CSpinEdit1->setValue(1);
    EXPECT_EQ(d->EdNI->value(), 6);
    EXPECT_EQ(d->EdNF->value(), 3);
}

TEST_F(DialoguesAFC, RefusedNumbersKeepTheDialogOpenWithoutARun)
{
    essai::BaseTable b(kTable);
    essai::DossierOutils outils(false);
    // The script stands in for the engine and leaves a file as soon as it is started, so the
    // absence of lance.txt at the end proves that no refusal came after a launch.
    outils.Script("touch lance.txt");
    // Results of an earlier run must survive a refusal: the checks have to come before any
    // clearing of old files.
    outils.Ecrit("coor_co.txt", "d'avant");
    const auto d = Dialogue(b, outils);
    d->show();
    struct Cas {
        int32_t nf, ni;
        const char* message;
    };
    // One factor is too few for a plane, three forms give at most two factors, and four parts at
    // most three: these cases share message 658. With two forms the message is 657 even though the
    // single factor would be refused as well, so the forms are judged before the factors.
    for (const Cas& c : {Cas{1, 6, "![658/0]"}, Cas{3, 3, "![658/0]"}, Cas{4, 6, "![658/0]"}, Cas{1, 2, "![657/0]"}}) {
        boites.clear();
        // The factors follow the forms; then the user sets them.
        d->EdNI->setValue(c.ni);
        d->EdNF->setValue(c.nf);
        d->BitBtnOKClick();
        EXPECT_EQ(boites, QStringList{QString::fromLatin1(c.message)}) << c.nf << " " << c.ni;
        EXPECT_TRUE(d->isVisible());
        // Rejected is also the value a dialog starts with, so together with the visibility it says
        // that the dialog has not been accepted and is still waiting.
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }
    // The partition is changed after the dialog has opened, so the active parts must be read at
    // the click. The row count still stands at 2 from the last case, yet the message is 500: too
    // few active parts are reported before too few forms.
    b.partition->PartiesActives = {1, 0, 0, 1};
    boites.clear();
    d->EdNF->setValue(2);
    d->BitBtnOKClick();
    EXPECT_EQ(boites, QStringList{QStringLiteral("![500/0]")});
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(QFileInfo::exists(outils.Fichier("lance.txt")));
    EXPECT_EQ(outils.Lit("coor_co.txt"), "d'avant");
}

TEST_F(DialoguesAFC, ARunThatWorksClosesWithOKAndOneThatFailsSaysWhyAndCancels)
{
    essai::BaseTable b(kTable);
    {
        // Unlike the other folders of this file, this one is made with the engine in it, so the
        // run is a real one.
        essai::DossierOutils outils;
        const auto d = Dialogue(b, outils);
        d->show();
        d->CSpinEdit1->setValue(1);
        d->BitBtnOKClick();
        EXPECT_EQ(boites, QStringList());
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_FALSE(d->isVisible());
        // The results describe the parts, not the forms: n is the four parts and p the three
        // factors.
        EXPECT_EQ(d->Resultats().points.n, 4);
        EXPECT_EQ(d->Resultats().points.p, 3);
    }
    struct Cas {
        QByteArray script;
        const char* message;
    };
    // Three ways to fail. An exit code of 1 is shown with the reason taken from the engine's own
    // report, after its "stopped:" mark. A clean exit that leaves no result has a message of its
    // own. A coordinate file cut after its header is a reading error, reported with file and line.
    for (const Cas& c : {Cas{"printf ' *** facalc stopped: no memory\\r\\n' > corsor.txt; exit 1",
                             "![502/0] [503/0] 1 (no memory)"},
                         Cas{"exit 0", "![195/0]"},
                         Cas{"printf '    4    3\\r\\n' > coor_co.txt; printf '  1\\r\\n   1      0.50000000100.00\\r\\n' > vp15.txt",
                             "![502/0] [504/0] (coor_co.txt:1)"}}) {
        // The boxes belong to the fixture and would pile up from one case to the next; the folder,
        // on the other hand, is new each time, so no file of one case can pass for the result of
        // another.
        boites.clear();
        essai::DossierOutils outils(false);
        outils.Script(c.script);
        const auto d = Dialogue(b, outils);
        d->show();
        d->BitBtnOKClick();
        EXPECT_EQ(boites, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }
}

TEST_F(DialoguesAFC, EveryFailureHasItsText)
{
    essai::BaseTable b(kTable);
    essai::DossierOutils outils(false);
    const auto d = Dialogue(b, outils);
    // The failure is filled in by hand, which reaches texts that would be hard to provoke with a
    // real run.
    EchecAFC e;
    e.genre = EchecAFC::NonLance;
    // Message 502 opens each failure of a run and the second message gives the cause. The refusals
    // at the end of the test come before a run and have a single text.
    EXPECT_EQ(d->TexteEchec(e), QStringLiteral("[502/0] [507/0]"));
    e.genre = EchecAFC::Resultats;
    e.lecture = {ErreurLecture::Etoiles, QStringLiteral("coor_co.txt"), 7};
    EXPECT_EQ(d->TexteEchec(e), QStringLiteral("[502/0] [505/0] (coor_co.txt:7)"));
    e.lecture = {ErreurLecture::Incomplet, QStringLiteral("vp15.txt"), 0};
    EXPECT_EQ(d->TexteEchec(e), QStringLiteral("[502/0] [506/0] (vp15.txt)"));
    e.lecture = {ErreurLecture::Absent, QStringLiteral("coor_co.txt"), 0};
    EXPECT_EQ(d->TexteEchec(e), QStringLiteral("[502/0] [504/0] (coor_co.txt)"));
    EXPECT_EQ(d->TexteRefus(RefusCadon::TropDeParties), QStringLiteral("[501/0]"));
    EXPECT_EQ(d->TexteRefus(RefusCadon::TropDeCellules), QStringLiteral("[597/0]"));
    EXPECT_EQ(d->TexteRefus(RefusCadon::Ecriture), QStringLiteral("[660/0]"));
}

// --- Display settings of the maps ----------------------------------------------------------------

TEST_F(DialoguesAFC, DisplaySettingsChangeOnlyOnOK)
{
    Configuration reglages(QString{});
    reglages.couleurFondGraphiques = CouleurRGB(255, 255, 255);
    reglages.couleurAxesAFC = CouleurRGB(0, 0, 255);
    reglages.tailleFonteAFCTermes = 14;
    // A settings file can come from another computer, so a font name may match nothing on this
    // screen. The list then falls back to its first entry.
    reglages.nomFonteAFCParties = QStringLiteral("Police que nul écran n'a");
    const QStringList familles = QFontDatabase::families();
    ASSERT_FALSE(familles.isEmpty());
    reglages.nomFonteAFCClasses = familles.last();
    // The copy is the reference for the cancelled pass, since the dialog works on reglages itself.
    const Configuration avant = reglages;

    utilisateur.couleur = [](const QColor&) { return QColor(10, 20, 30); };
    {
        TFenParamAFC2 d(nullptr, &messages, reglages, utilisateur);
        EXPECT_EQ(d.GroupBoxParties->title(), QStringLiteral("[262/0]"));
        EXPECT_EQ(d.LabelGraphiqueTailleFonte->text(), QStringLiteral("[69/0]"));
        EXPECT_EQ(d.LabelClasseCouleurCadre->text(), QStringLiteral("[318/0]"));
        EXPECT_EQ(d.ShPastilleAxes->Couleur(), CouleurRGB(0, 0, 255));
        EXPECT_EQ(d.SpinEditTermesTailleFonte->value(), 14);
        EXPECT_EQ(d.ComboBoxPartiesFonte->currentIndex(), 0);
        EXPECT_EQ(d.ComboBoxClassesFonte->currentText(), familles.last());
        // Choisit opens the colour dialog and returns true when a colour was taken. The chip
        // changes at once, the settings only with OK.
        EXPECT_TRUE(d.ShPastilleFond->Choisit());
        EXPECT_EQ(d.ShPastilleFond->Couleur(), CouleurRGB(10, 20, 30));
        d.SpinEditTermesTailleFonte->setValue(20);
        d.reject();
    }
    EXPECT_EQ(reglages.couleurFondGraphiques, avant.couleurFondGraphiques);
    EXPECT_EQ(reglages.tailleFonteAFCTermes, 14);
    // Merely showing the dialog must not replace the unknown font name, even though its list
    // already stands on another entry.
    EXPECT_EQ(reglages.nomFonteAFCParties, avant.nomFonteAFCParties);

    // The second dialog starts again from the settings. The size 20 typed into the first one has
    // to be gone, which is why 14 is expected after OK.
    TFenParamAFC2 d(nullptr, &messages, reglages, utilisateur);
    d.ShPastilleFond->Choisit();
    d.BitBtnOKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(reglages.couleurFondGraphiques, CouleurRGB(10, 20, 30));
    EXPECT_EQ(reglages.couleurAxesAFC, CouleurRGB(0, 0, 255));
    EXPECT_EQ(reglages.tailleFonteAFCTermes, 14);
    // A font the screen does not have gives way to the first one.
    EXPECT_EQ(reglages.nomFonteAFCParties, familles.first());
    EXPECT_EQ(reglages.nomFonteAFCClasses, familles.last());

    // A colour dialog closed without a choice changes nothing.
    utilisateur.couleur = [](const QColor&) { return QColor(); };
    TFenParamAFC2 encore(nullptr, &messages, reglages, utilisateur);
    EXPECT_FALSE(encore.ShPastilleAxes->Choisit());
    EXPECT_EQ(encore.ShPastilleAxes->Couleur(), CouleurRGB(0, 0, 255));
}

TEST_F(DialoguesAFC, ElementStyleIsLeftForTheMapOnOK)
{
    StyleElementAFC style;
    TFenParamAFC3 d(nullptr, &messages, style, utilisateur);
    // The three colours come in the order background, frame, text. Three different values make a
    // swap visible in the checks at the end.
    d.FixeStyleElement(QStringLiteral("Partie"), QStringLiteral("Hugo"), 17, true, false, CouleurRGB(1, 2, 3),
                       CouleurRGB(4, 5, 6), CouleurRGB(7, 8, 9));
    EXPECT_EQ(d.LabelTitre->text(), QStringLiteral("Partie : Hugo"));
    EXPECT_EQ(d.CheckBoxGras->text(), QStringLiteral("[316/0]"));
    EXPECT_EQ(d.SpinEditTailleFonte->value(), 17);
    EXPECT_EQ(d.ShPastilleCadre->Couleur(), CouleurRGB(4, 5, 6));
    d.CheckBoxItalique->setChecked(true);
    // A cancel leaves the caller's style at its defaults. The fields keep their content, though,
    // so the OK on the same dialog further down writes the size 17 and the italics ticked before
    // the cancel.
    d.reject();
    EXPECT_EQ(style.tailleFonteElementAFC, StyleElementAFC{}.tailleFonteElementAFC);
    EXPECT_FALSE(style.italiqueElementAFC);

    d.BitBtnOKClick();
    EXPECT_EQ(style.tailleFonteElementAFC, 17);
    EXPECT_TRUE(style.grasElementAFC);
    EXPECT_TRUE(style.italiqueElementAFC);
    EXPECT_EQ(style.couleurFondElementAFC, CouleurRGB(1, 2, 3));
    EXPECT_EQ(style.couleurCadreElementAFC, CouleurRGB(4, 5, 6));
    EXPECT_EQ(style.couleurTexteElementAFC, CouleurRGB(7, 8, 9));
}

TEST_F(DialoguesAFC, DisplayOptionsReachTheMapInItsOrder)
{
    struct Carte : ProprietaireOptionsAFC {
        std::vector<int32_t> recu;
        void appliquerOptionsAffichage(int32_t p, int32_t t, int32_t c) override { recu = {p, t, c}; }
    } carte;
    TFenOptionsAffichageAFC d(nullptr, &carte, &messages, 2, 0, 1, utilisateur);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("[300/0]"));
    EXPECT_EQ(d.ComboBoxParties->currentIndex(), 2);
    EXPECT_EQ(d.ComboBoxTermes->currentIndex(), 0);
    EXPECT_EQ(d.ComboBoxClasses->currentIndex(), 1);
    EXPECT_EQ(d.ComboBoxTermes->itemText(1), QStringLiteral("[222/0]"));
    d.ComboBoxTermes->setCurrentIndex(1);
    d.BitBtnOKCorpusClick();
    // Parts, terms, classes: the dialog opened on 2, 0, 1 and only the middle choice was changed,
    // so the two others must come back untouched.
    EXPECT_EQ(carte.recu, (std::vector<int32_t>{2, 1, 1}));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// --- On a 1280 x 800 screen in four languages ----------------------------------------------------

class DialoguesLangues : public DialoguesAFC, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        DialoguesAFC::SetUp();
        // The list of languages has to be loaded before one can be chosen. A failure here is fatal
        // and the captions are not checked against an empty table.
        ASSERT_GT(table.ChargeListeLangues(), 0);
        ASSERT_GE(table.ChoisitLangue(QLatin1String(GetParam())), 0);
    }
    // Shows the dialog and lets the layout settle before measuring, because sizes are not final
    // until then. The defects are joined into one string, so a failure prints all of them; nom
    // tells which dialog they belong to.
    void Verifie(QWidget& w, const char* nom)
    {
        SCOPED_TRACE(nom);
        w.show();
        essai::AttendMiseEnPage();
        EXPECT_LE(w.width(), 1280);
        EXPECT_LE(w.height(), 800);
        EXPECT_EQ(essai::DefautsMiseEnPage(&w).join(u'\n').toStdString(), "");
    }
    // The program's real message table replaces the bracketed numbers here, since only true
    // captions have the lengths that matter for the layout.
    KVXE2userlang table{QStringLiteral(QUORIX_BUILD_BIN "/Q5Workspace/config/bebal.xtx")};
};

TEST_P(DialoguesLangues, CaptionsFit)
{
    essai::BaseTable b(kTable);
    essai::DossierOutils outils(false);
    // Built without the helper Dialogue, which would pass the bracketed messages instead of the
    // translated table.
    TFenParamAFC parametres(nullptr, &table, b.partition.get(), outils.Chemin(), QStringLiteral("DejaVu Sans"),
                            std::make_unique<HoteCalculEssai>(utilisateur));
    Verifie(parametres, "parameters");
    Configuration reglages(QString{});
    TFenParamAFC2 affichage(nullptr, &table, reglages, utilisateur);
    Verifie(affichage, "display settings");
    StyleElementAFC style;
    TFenParamAFC3 element(nullptr, &table, style, utilisateur);
    element.FixeStyleElement(QStringLiteral("Partie"), QStringLiteral("Hugo"), 12, false, false, 0, 0, 0);
    Verifie(element, "element style");
    // No map is given: the dialog is only shown and never confirmed, so the owner is not called.
    TFenOptionsAffichageAFC options(nullptr, nullptr, &table, 0, 1, 2, utilisateur);
    Verifie(options, "display options");
}

INSTANTIATE_TEST_SUITE_P(Langues, DialoguesLangues, ::testing::Values("FR", "EN", "DE", "RU"));

}  // namespace
