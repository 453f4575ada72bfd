// The configuration window opened by the main window's mode image: what OK, Cancel and the
// default button change, the clustering mode, the font dialog, the workspace folder, and the
// dialogs that other windows provide.

#include "FenPrincEssai.h"
#include "../ClavierEssai.h"
#include "../DisquePleinEssai.h"
#include "../FichiersEssai.h"

#include "Configuration.h"
#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "TFenConfiguration.h"
#include "TFenParamFontes.h"
#include "TFenPolice.h"
#include "TexteUtf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include <functional>

namespace {

// Every test starts from a running main window and talks to the configuration window through one
// of two drivers. Configure calls the click handlers directly, while ConfigureAuClavier sends key
// events to whatever has the focus. Nested dialogs are answered only under Configure, through
// sousDialogue.
class FenConfigurationEssai : public essai::FenPrincEssai {
protected:
    void SetUp() override
    {
        essai::FenPrincEssai::SetUp();
        Demarre();
    }
    void TearDown() override
    {
        // The keyboard test ends with modeXT still true. It is cleared here so that a later test
        // such as OkWithoutChangesLeavesEverySettingAsItWas, which expects false, does not depend
        // on the order of the tests.
        modeXT = false;
        essai::FenPrincEssai::TearDown();
    }

    // Opens the window with the mode image; `agit` plays the user while it is shown. Nested
    // dialogs go to `sousDialogue` (they are rejected when it is empty).
    void Configure(const std::function<void(TFenConfiguration&)>& agit)
    {
        // The handler is replaced on each call and keeps its own copy of `agit`, but it reads
        // sousDialogue through `this` when a nested dialog opens. A test may therefore set or
        // change sousDialogue at any point before that dialog appears.
        modaux.autres = [this, agit](QDialog& d) {
            if (auto* c = qobject_cast<TFenConfiguration*>(&d)) {
                EXPECT_EQ(FenConfiguration.data(), c);
                agit(*c);
                // The answer is the result the window gave itself, so `agit` has to end with the
                // OK or the Cancel handler for the showing to count as accepted or rejected.
                return c->result();
            }
            return sousDialogue ? sousDialogue(d) : int(QDialog::Rejected);
        };
        // The call returns only after the window has been answered, so the actions passed to
        // Configure can capture the test's local variables by reference.
        fen->boutonImageModeClick();
        EXPECT_EQ(FenConfiguration.data(), nullptr) << "the window lives for one showing";
    }
    // Raw bytes rather than parsed lines, so a changed line ending or a reordered key also counts
    // as a difference. `programme` already ends with a slash.
    QByteArray Ini() const { return essai::litOctets(programme + QStringLiteral("quorix5.ini")); }
    // isHidden() reads the widget's own flag. isVisible() would be false for every image here,
    // because most of these tests do not show the main window.
    bool Visible(const char* image) const { return !fen->Image(QString::fromLatin1(image))->isHidden(); }

    // Stays set from one Configure to the next within a test. The Cancel test relies on this to
    // repeat the same font choices in its second showing.
    std::function<int(QDialog&)> sousDialogue;

    // Opens the window with the mode image and runs it modally, as the program does; `tape`
    // plays the user's keys once it shows (the window is closed if they leave it open).
    void ConfigureAuClavier(const std::function<void(TFenConfiguration&)>& tape)
    {
        essai::AuClavier<TFenConfiguration>(modaux, tape);
        // No nested dialog is expected in a keyboard run, so one that arrives here fails the test
        // under its class name. This also replaces the handler left by an earlier Configure.
        modaux.autres = [](QDialog& d) {
            ADD_FAILURE() << d.metaObject()->className();
            return int(QDialog::Rejected);
        };
        fen->boutonImageModeClick();
        EXPECT_EQ(FenConfiguration.data(), nullptr);
        modaux.Oublie<TFenConfiguration>();
    }
    // Tab typed where the focus is until the control has it; false when it never comes.
    static bool TabJusqua(QWidget* controle)
    {
        // The focus widget is looked up again at each turn because every Tab moves it. The limit
        // of 40 ends the loop when the control is not in the tab chain, for instance because it is
        // hidden. If the control already has the focus, no key is sent.
        for (int n = 0; n < 40 && QApplication::focusWidget() != controle; ++n)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Checked again after the loop because both exits lead here: the 40th Tab may be the one
        // that reaches the control.
        return QApplication::focusWidget() == controle;
    }
    // The key goes to the focused widget, not to the dialog. Qt passes a key the widget ignores up
    // to its parents, and that is how Enter or Escape reaches the window.
    static void Tape(Qt::Key touche) { QTest::keyClick(QApplication::focusWidget(), touche); }
};

TEST_F(FenConfigurationEssai, OkWithoutChangesLeavesEverySettingAsItWas)
{
    // A copy by value. `apres` below is a reference to the live settings, so the two can differ
    // once the window has been used.
    const Configuration avant = *fen->Programme().config;
    const QByteArray ini = Ini();
    Configure([](TFenConfiguration& c) {
        EXPECT_EQ(c.height(), TFenConfiguration::kHauteurCompacte);
        EXPECT_TRUE(c.ModeXT->isHidden());
        c.BitBtnOKClick();
    });
    const Configuration& apres = *fen->Programme().config;
    EXPECT_EQ(apres.topoTex, avant.topoTex);
    EXPECT_EQ(apres.policeInterface, avant.policeInterface);
    EXPECT_EQ(apres.policeResultats, avant.policeResultats);
    EXPECT_EQ(apres.taillePoliceInterface, avant.taillePoliceInterface);
    EXPECT_EQ(apres.taillePoliceResultats, avant.taillePoliceResultats);
    EXPECT_EQ(apres.couleurFondGraphiques, avant.couleurFondGraphiques);
    EXPECT_EQ(apres.parentWorkspace, avant.parentWorkspace);
    EXPECT_FALSE(modeXT);
    // The two images stand in for each other: boutonImageCAH shows when modeXT is on,
    // boutonImageCAH0 when it is off. Both are checked, so that neither state shows the two
    // together or none.
    EXPECT_FALSE(Visible("boutonImageCAH"));
    EXPECT_TRUE(Visible("boutonImageCAH0"));
    EXPECT_EQ(Ini(), ini) << "OK writes nothing";
    EXPECT_TRUE(boites.isEmpty());
}

// From the keyboard alone: Enter where the focus lands, and Enter on the default-values button
// itself, press OK (the settings file stays byte for byte, the window closes with what OK takes);
// Space on that button is what rewrites the file.
TEST_F(FenConfigurationEssai, EnterPressesOkWhereverTheFocusIsAndNeverRewritesTheSettingsFile)
{
    fen->show();
    // A file of the user's own, unlike the default one.
    fen->Programme().config->taillePoliceResultats = 17;
    // The file must hold 17 before the window opens. The default-values button writes 13, so an
    // accidental rewrite changes the bytes. With a default file on disk, the comparisons below
    // could pass even after a rewrite.
    ASSERT_TRUE(fen->Programme().config->EcritConfiguration(300));
    const QByteArray ini = Ini();

    ConfigureAuClavier([](TFenConfiguration& c) {
        ASSERT_TRUE(c.isAncestorOf(QApplication::focusWidget()));
        // Options, then Mode XT, ticked with Space; then Enter.
        ASSERT_TRUE(TabJusqua(c.ImageAutresOptions));
        // The options have to be unfolded first: ModeXT is hidden in the compact window, and Tab
        // skips hidden widgets.
        Tape(Qt::Key_Space);
        EXPECT_EQ(c.height(), TFenConfiguration::kHauteurEtendue);
        ASSERT_TRUE(TabJusqua(c.ModeXT));
        Tape(Qt::Key_Space);
        // The focus is on the check box, which makes no use of Enter, so the key goes on to the
        // dialog and presses OK.
        Tape(Qt::Key_Return);
        EXPECT_FALSE(c.isVisible());
        EXPECT_EQ(c.result(), QDialog::Accepted);
    });
    // Shows that Enter went through OK and not merely closed the window: the tick made with Space
    // has taken effect.
    EXPECT_TRUE(modeXT);
    EXPECT_TRUE(Visible("boutonImageCAH"));
    EXPECT_EQ(Ini(), ini);

    ConfigureAuClavier([](TFenConfiguration& c) {
        ASSERT_TRUE(TabJusqua(c.ButtonValeursDefaut));
        // The delicate case. Qt lets a focused auto-default button of a dialog take Enter as its
        // own click, which here would rewrite the settings. Accepted, together with the unchanged
        // bytes checked below, shows that OK was pressed instead.
        Tape(Qt::Key_Return);
        EXPECT_EQ(c.result(), QDialog::Accepted);
    });
    EXPECT_EQ(Ini(), ini);
    EXPECT_TRUE(boites.isEmpty());

    ConfigureAuClavier([](TFenConfiguration& c) {
        ASSERT_TRUE(TabJusqua(c.ButtonValeursDefaut));
        Tape(Qt::Key_Space);
        // Unlike OK, the default-values button leaves the window open, so Escape is needed to
        // close it.
        EXPECT_TRUE(c.isVisible());
        Tape(Qt::Key_Escape);
        EXPECT_EQ(c.result(), QDialog::Rejected);
    });
    QStringList lignes;
    ASSERT_TRUE(quorix::LitLignes(programme + QStringLiteral("quorix5.ini"), lignes));
    EXPECT_TRUE(lignes.contains(QStringLiteral("taillePoliceResultats=13")));
    // The reset touches the file only. The running settings keep 17 although the file now says 13.
    EXPECT_EQ(fen->Programme().config->taillePoliceResultats, 17);
}

TEST_F(FenConfigurationEssai, ModeXtMakesTheClusteringCommandClickableAndClearingItHidesIt)
{
    Configure([](TFenConfiguration& c) {
        // Opens the extended part, as a user must before ModeXT can be seen and ticked.
        c.ImageAutresOptionsClick();
        EXPECT_FALSE(c.ModeXT->isHidden());
        c.ModeXT->setChecked(true);
        c.BitBtnOKClick();
    });
    EXPECT_TRUE(modeXT);
    EXPECT_TRUE(Visible("boutonImageCAH"));
    EXPECT_FALSE(Visible("boutonImageCAH0"));

    Configure([](TFenConfiguration& c) {
        EXPECT_TRUE(c.ModeXT->isChecked()) << "the window shows the mode in force";
        // The window is compact again in this showing and the check box hidden, but its state can
        // still be set from code and OK still reads it.
        c.ModeXT->setChecked(false);
        c.BitBtnOKClick();
    });
    EXPECT_FALSE(modeXT);
    EXPECT_FALSE(Visible("boutonImageCAH"));
    EXPECT_TRUE(Visible("boutonImageCAH0"));
}

TEST_F(FenConfigurationEssai, CancelDropsTheCopiesButKeepsTheBackgroundColourChosen)
{
    const Configuration avant = *fen->Programme().config;
    // Stands in for the colour picker, so no system dialog opens and the colour chosen is known.
    fen->Dialogues().ChoixCouleur = [](const QColor&) { return QColor(255, 0, 0); };
    sousDialogue = [](QDialog& d) {
        auto* polices = qobject_cast<TFenParamFontes*>(&d);
        EXPECT_NE(polices, nullptr);
        // EXPECT does not stop the lambda, and ASSERT cannot be used in one that returns a value,
        // so a wrong dialog has to be turned away by hand before its pointer is used.
        if (!polices)
            return int(QDialog::Rejected);
        // The last entry comes from the screen's fonts, since entry 0 is the current font. Its
        // name depends on the machine, which is why the test reads it back into `choisie` instead
        // of naming a font.
        polices->ComboBoxPoliceResu->setCurrentIndex(polices->ComboBoxPoliceResu->count() - 1);
        polices->CSpinEditTaillePoliceResultats->setValue(20);
        polices->CSpinEditTaillePoliceInterface->setValue(9);
        polices->BitBtnOKClick();
        return polices->result();
    };
    QString choisie;
    Configure([&choisie](TFenConfiguration& c) {
        c.ImageChangeColorFondClick();
        c.ImageFontesClick();
        choisie = c.policeResultats;
        // OK in the font dialog writes into the configuration window's own copies. They reach the
        // program's settings only when the configuration window is itself confirmed.
        EXPECT_EQ(c.taillePoliceResultats, 20);
        // Inverted rather than set to a fixed value, so it is a real change whatever the box
        // showed at first.
        c.CheckBoxModulesTopoTex->setChecked(!c.CheckBoxModulesTopoTex->isChecked());
        c.BitBtnAnnulerClick();
    });
    // A reference to the live settings. The checks after the second showing read the new values
    // through it without fetching it again.
    const Configuration& apres = *fen->Programme().config;
    EXPECT_EQ(apres.couleurFondGraphiques, CouleurRGB(255, 0, 0)) << "applied at once";
    EXPECT_EQ(apres.policeResultats, avant.policeResultats);
    EXPECT_EQ(apres.taillePoliceResultats, avant.taillePoliceResultats);
    EXPECT_EQ(apres.topoTex, avant.topoTex);

    // The same choices confirmed reach the settings.
    Configure([](TFenConfiguration& c) {
        c.ImageFontesClick();
        c.BitBtnOKClick();
    });
    EXPECT_EQ(apres.policeResultats, choisie);
    EXPECT_EQ(apres.taillePoliceResultats, 20);
    EXPECT_EQ(apres.taillePoliceInterface, 9);
    // Only the size of the interface font was changed in the dialog, so its name must come through
    // OK untouched.
    EXPECT_EQ(apres.policeInterface, avant.policeInterface);
}

TEST_F(FenConfigurationEssai, DefaultValuesRewriteTheFileWhileTheRunKeepsItsSettings)
{
    // Changed in memory only. The file learns of 17 at the clean exit further down, not here.
    fen->Programme().config->taillePoliceResultats = 17;
    Configure([](TFenConfiguration& c) {
        c.ButtonValeursDefautClick();
        // Cancel does not take the reset back: the button has already written the file by the time
        // the window closes.
        c.BitBtnAnnulerClick();
    });
    QStringList lignes;
    ASSERT_TRUE(quorix::LitLignes(programme + QStringLiteral("quorix5.ini"), lignes));
    ASSERT_EQ(lignes.size(), 32);
    EXPECT_EQ(lignes.first(), QStringLiteral("firstUtilisation=true"));
    EXPECT_TRUE(lignes.contains(QStringLiteral("taillePoliceResultats=13")));
    EXPECT_EQ(fen->Programme().config->taillePoliceResultats, 17);
    // A clean exit writes the running settings again.
    fen->ImageSortiePropreClick();
    ASSERT_TRUE(quorix::LitLignes(programme + QStringLiteral("quorix5.ini"), lignes));
    EXPECT_TRUE(lignes.contains(QStringLiteral("taillePoliceResultats=17")));
}

// A clean exit that cannot write the settings whole keeps the file of the last run, the
// workspace path with it, and says so.
TEST_F(FenConfigurationEssai, ACleanExitThatCannotWriteKeepsTheLastSettingsAndSaysSo)
{
    const QByteArray avant = Ini();
    // Without this, a missing file would compare equal to itself after the exit and the test would
    // prove nothing.
    ASSERT_FALSE(avant.isEmpty());
    fen->Programme().config->taillePoliceResultats = 17;
    {
        // The failure lasts as long as this object, so it needs a name: an unnamed temporary would
        // be gone before the exit runs. The inner block ends it before the checks read the file
        // again.
        const essai::VidagesEnEchec plein;
        fen->ImageSortiePropreClick();
    }
    EXPECT_EQ(Ini(), avant);
    // Comparing the whole list also proves that the failure is reported once and that no other box
    // appears.
    EXPECT_EQ(boites, QStringList{QStringLiteral("Cannot write the file ") + programme + QStringLiteral("quorix5.ini")});
    EXPECT_TRUE(derniereErreur);
}

TEST_F(FenConfigurationEssai, OptionsShowsTheExtendedPartAndAgainReturnsTo470)
{
    Configure([](TFenConfiguration& c) {
        c.ImageAutresOptionsClick();
        EXPECT_EQ(c.height(), TFenConfiguration::kHauteurEtendue);
        // The element type is spelled out because the controls have different classes, from which
        // a bare braced list could not deduce a common one.
        for (QWidget* w : std::initializer_list<QWidget*>{c.CheckBoxModulesTopoTex, c.ModeXT, c.LabelWorkspace,
                                                          c.LabelWorkspaceVal})
            EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
        // The caption next to the image must do the same as the image: this click folds the window
        // that the image's handler unfolded.
        c.LabelConfigAutresOptions->clic();
        EXPECT_EQ(c.height(), TFenConfiguration::kHauteurCompacte);
        EXPECT_TRUE(c.LabelWorkspace->isHidden());
        c.BitBtnAnnulerClick();
    });
}

// The folder chosen is made a workspace at once, recorded on OK and used from the next start.
TEST_F(FenConfigurationEssai, ChosenWorkspaceIsRecordedAndUsedAtTheNextStart)
{
    const QString ailleurs = dossier.path() + QStringLiteral("/ailleurs");
    ASSERT_TRUE(QDir().mkpath(ailleurs));  // the user's own folder
    dialogues.ChoixDossier = [&](const QString&, const QString&) { return ailleurs; };
    // The hook is set twice on purpose. `dialogues` is what the second main window is built from,
    // while the running one has to be given the hook through Dialogues().
    fen->Dialogues().ChoixDossier = dialogues.ChoixDossier;
    Configure([&](TFenConfiguration& c) {
        c.ImageAutresOptionsClick();
        c.LabelWorkspaceClick();
        EXPECT_EQ(c.LabelWorkspaceVal->toolTip(), ailleurs + u'/');
        for (const char* d : {"bin", "rapport", "config", "docsexport", "txtrecod"})
            EXPECT_TRUE(QFileInfo(ailleurs + QStringLiteral("/Q5Workspace/") + QLatin1String(d)).isDir()) << d;
        EXPECT_EQ(fen->Programme().config->parentWorkspace, QString()) << "recorded only on OK";
        c.BitBtnOKClick();
    });
    EXPECT_EQ(fen->Programme().config->parentWorkspace, ailleurs + u'/');
    QStringList lignes;
    ASSERT_TRUE(quorix::LitLignes(programme + QStringLiteral("quorix5.ini"), lignes));
    // Here OK does write the file, whereas OK without a change leaves it alone. The parent folder
    // is what is recorded, not the Q5Workspace folder inside it.
    EXPECT_TRUE(lignes.contains(QStringLiteral("Q5Workspace=") + ailleurs + u'/'));
    ASSERT_EQ(boites.size(), 1);
    EXPECT_TRUE(boites.first().contains(ailleurs + QStringLiteral("/Q5Workspace/")));
    // This run keeps its folders.
    EXPECT_EQ(fen->Programme().repWorkspace, programme + QStringLiteral("Q5Workspace/"));

    // The old window is destroyed before the new one is built. Assigning directly would construct
    // the second while the first still existed.
    fen.reset();
    // Same program folder as before, so the new start finds the quorix5.ini that OK has just
    // written and takes the workspace from it.
    fen = std::make_unique<TFenPrinc>(nullptr, programme, dialogues);
    ASSERT_EQ(fen->ErreurDemarrage(), QString());
    EXPECT_EQ(fen->Programme().repWorkspace, ailleurs + QStringLiteral("/Q5Workspace/"));
    // A file inside the folder, so the test sees that the new workspace has been filled and not
    // only that its path is right.
    EXPECT_TRUE(QFileInfo(fen->Programme().repConfig + QStringLiteral("bebal.xtx")).isFile());
}

TEST_F(FenConfigurationEssai, WorkspaceThatCannotBeWrittenOrRecordedIsSaid)
{
    // A folder that does not exist fails the write probe: nothing is made, nothing recorded.
    const QString absent = dossier.path() + QStringLiteral("/absent");
    fen->Dialogues().ChoixDossier = [&](const QString&, const QString&) { return absent; };
    Configure([](TFenConfiguration& c) {
        c.LabelWorkspaceClick();
        // The label keeps its placeholder, so the OK that follows has no folder to record and adds
        // no second box.
        EXPECT_EQ(c.LabelWorkspaceVal->text(), QStringLiteral("..."));
        c.BitBtnOKClick();
    });
    EXPECT_EQ(boites, QStringList{QStringLiteral("Impossible !!!")});
    EXPECT_FALSE(QFileInfo::exists(absent));
    EXPECT_EQ(fen->Programme().config->parentWorkspace, QString());

    // A folder that already holds a workspace is only taken; a file that cannot be written is said.
    boites.clear();
    const QString existant = dossier.path() + QStringLiteral("/existant");
    ASSERT_TRUE(QDir().mkpath(existant + QStringLiteral("/Q5Workspace")));
    fen->Dialogues().ChoixDossier = [&](const QString&, const QString&) { return existant; };
    // The settings path now points into a folder that does not exist, so the write fails while the
    // chosen workspace itself is valid. The two failures are thus tested apart.
    fen->Programme().config->cheminConfiguration = dossier.path() + QStringLiteral("/absent/quorix5.ini");
    Configure([](TFenConfiguration& c) {
        c.LabelWorkspaceClick();
        c.BitBtnOKClick();
    });
    // The folder was created empty and must stay so: bin, config and the others are made only for
    // a new workspace, as in the previous test.
    EXPECT_EQ(QDir(existant + QStringLiteral("/Q5Workspace")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
    ASSERT_EQ(boites.size(), 1);
    // Message 580 has a placeholder for the path of the settings file. As the only box, it also
    // shows that the workspace was not announced as recorded.
    EXPECT_EQ(boites.first(), fen->Programme().tableMessages->RetourneMessage(580).arg(fen->Programme().config->cheminConfiguration));
    EXPECT_TRUE(derniereErreur);
}

// The map display dialog and the corpus memo come from other windows: until they are provided the
// commands say so; once provided they are shown modally, with their owners, and deleted after.
TEST_F(FenConfigurationEssai, DialogsOfOtherWindowsOpenThroughTheirHooks)
{
    // A factory that returns null means the dialog is not available, and the command then answers
    // with message 372 in the status bar.
    fen->Dialogues().CreeParamAFC2 = [](TFenConfiguration*, const InterfaceMessages*) -> QDialog* { return nullptr; };
    fen->Dialogues().CreeMemoCorpusPar = [](TFenPrinc*) -> QDialog* { return nullptr; };
    Configure([](TFenConfiguration& c) {
        c.boutonImageAFC0Click();
        c.boutonImageFichierClick();
        c.BitBtnAnnulerClick();
    });
    EXPECT_EQ(Statut(), fen->Programme().tableMessages->RetourneMessage(372));
    // Said as a message, it follows the language chosen afterwards.
    ASSERT_TRUE(fen->ChoisitLangueMenu(QStringLiteral("DE")));
    EXPECT_EQ(Statut(), QStringLiteral("Diese Funktion ist noch nicht verfügbar."));

    // A QPointer becomes null when its object is deleted. That is how the checks after each click
    // tell a dialog that was deleted from one that was only closed and left to its parent.
    QPointer<QDialog> afc, memo;
    QStringList montres;
    fen->Dialogues().CreeParamAFC2 = [&](TFenConfiguration* owner, const InterfaceMessages* messages) {
        EXPECT_EQ(messages, fen->Programme().tableMessages.get());
        afc = new QDialog(owner);
        afc->setObjectName(QStringLiteral("FenParamAFC2"));
        return afc.data();
    };
    // The memo belongs to the main window, not to the configuration window as the map dialog does,
    // so closing the configuration window would not delete it.
    fen->Dialogues().CreeMemoCorpusPar = [&](TFenPrinc* owner) {
        EXPECT_EQ(owner, fen.get());
        memo = new QDialog(owner);
        memo->setObjectName(QStringLiteral("FenMemoCorpusPar"));
        return memo.data();
    };
    sousDialogue = [&](QDialog& d) {
        montres << d.objectName();
        const QRect ecran = d.screen()->availableGeometry();
        // Only the top-left corner of the frame is required on the screen, so a dialog larger than
        // a small test screen still passes.
        EXPECT_TRUE(ecran.contains(d.frameGeometry().topLeft())) << d.objectName().toStdString();
        return int(QDialog::Accepted);
    };
    Configure([&](TFenConfiguration& c) {
        c.LabelConfigAFC->clic();
        // Checked while the configuration window is still open: the dialog must be gone as soon as
        // its own showing ends, not when its owner closes.
        EXPECT_EQ(afc.data(), nullptr);
        c.LabelConfigInfoCorpus->clic();
        EXPECT_EQ(memo.data(), nullptr);
        c.BitBtnOKClick();
    });
    EXPECT_EQ(montres, (QStringList{"FenParamAFC2", "FenMemoCorpusPar"}));
}

// A corpus whose .par cannot be read: the memo says why in its error box, and nothing claims in
// the status bar that the memo is still to come.
TEST_F(FenConfigurationEssai, AMemoThatCannotReadTheParFileShowsOnlyItsError)
{
    // The session names a base whose folder was never made, so the memo looks for
    // disparue/disparue.par and does not find it.
    fen->Session().nomCourtBase = QStringLiteral("disparue");
    fen->Session().dossierBase = fen->Programme().repBases + QStringLiteral("disparue/");
    // Cleared first, so that the empty status expected at the end can only mean that the command
    // wrote nothing there.
    fen->AfficheTexteStatut(QString());
    Configure([](TFenConfiguration& c) {
        c.LabelConfigInfoCorpus->clic();
        c.BitBtnAnnulerClick();
    });
    ASSERT_EQ(boites.size(), 1);
    EXPECT_TRUE(boites[0].endsWith(fen->Programme().repBases + QStringLiteral("disparue/disparue.par"))) << boites[0].toStdString();
    EXPECT_TRUE(derniereErreur);
    EXPECT_EQ(Statut(), QString());
}

TEST_F(FenConfigurationEssai, MapSettingsAndCorpusImagesOpenTheirWindows)
{
    QString classe;
    // The factories are left as the program sets them, so the class names come from its own
    // dialogs. Each is rejected at once, as only its opening matters.
    sousDialogue = [&](QDialog& d) {
        classe = QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    };
    Configure([](TFenConfiguration& c) {
        c.boutonImageAFC0Click();
        c.BitBtnAnnulerClick();
    });
    EXPECT_EQ(classe, QStringLiteral("TFenParamAFC2"));
    EXPECT_NE(Statut(), fen->Programme().tableMessages->RetourneMessage(372));

    // Emptied so that the name left by the first dialog cannot be taken for that of the second.
    classe.clear();
    Configure([](TFenConfiguration& c) {
        c.boutonImageFichierClick();
        EXPECT_EQ(c.fenMemoCorpusPar.data(), nullptr) << "the memo lives for one showing";
        c.BitBtnAnnulerClick();
    });
    EXPECT_EQ(classe, QStringLiteral("TFenMemoCorpusPar"));
}

TEST_F(FenConfigurationEssai, WindowShowsTheCorpusAndTheNoticeAndStaysOnTheScreen)
{
    // The session is filled before the window opens, since these texts are read from the labels
    // without any further action.
    fen->Session().nomCourtBase = QStringLiteral("contes");
    fen->Session().texteCourant.ligneAvis = QStringLiteral("Attention : corpus de démonstration");
    Configure([](TFenConfiguration& c) {
        EXPECT_EQ(c.windowTitle(), c.Messages()->RetourneMessage(40));
        EXPECT_EQ(c.LabelConfigInfoCorpus->text(), QStringLiteral("contes"));
        EXPECT_EQ(c.LabelConfigInfoQuorix->text(), QStringLiteral("Attention : corpus de démonstration"));
        EXPECT_TRUE(c.screen()->availableGeometry().contains(c.geometry().topLeft()));
        c.BitBtnAnnulerClick();
    });
}

// Both font dialogs list the current font first and again among the screen's; OK at once keeps it.
TEST_F(FenConfigurationEssai, FontDialogsListTheCurrentFontFirstAndClampTheSize)
{
    const QStringList ecran = QFontDatabase::families();
    // Declared before the window that receives it by reference, so it is destroyed after that
    // window.
    const std::unique_ptr<HoteConfiguration> hote = CreeHoteConfiguration(*fen);
    TFenConfiguration configuration(fen.get(), *hote);
    // Both sizes come first, then both fonts, each pair with the results before the interface. The
    // sizes lie outside the range on either side: 5000 is shown as 1000 and 0 as 1.
    TFenParamFontes polices(&configuration, 5000, 0, QStringLiteral("Police Absente"), QStringLiteral("Autre Absente"));
    EXPECT_EQ(polices.ComboBoxPoliceResu->itemText(0), QStringLiteral("Police Absente"));
    EXPECT_EQ(polices.ComboBoxPoliceInterface->itemText(0), QStringLiteral("Autre Absente"));
    // The current font is added on top of the screen's list without removing anything, hence one
    // entry more, even for a font the screen does not have.
    EXPECT_EQ(polices.ComboBoxPoliceResu->count(), ecran.size() + 1);
    EXPECT_EQ(polices.CSpinEditTaillePoliceResultats->value(), 1000);
    EXPECT_EQ(polices.CSpinEditTaillePoliceInterface->value(), 1);
    // OK passes the choices to the configuration window given as owner. That window was never
    // shown, so only its copies change.
    polices.BitBtnOKClick();
    EXPECT_EQ(configuration.policeResultats, QStringLiteral("Police Absente"));
    EXPECT_EQ(configuration.policeInterface, QStringLiteral("Autre Absente"));

    struct Cas {
        int32_t donnee, montree;
    };
    // Both ends of the range 1 to 1000 are tried, with values just outside them. -3 and 0 give 1,
    // 1001 and INT32_MAX give 1000, and 12 passes unchanged.
    for (const Cas& cas : {Cas{-3, 1}, Cas{0, 1}, Cas{1, 1}, Cas{12, 12}, Cas{1000, 1000}, Cas{1001, 1000}, Cas{INT32_MAX, 1000}}) {
        QString nom;
        // A value the dialog cannot return, so a callback that was never called is caught by the
        // checks below.
        int32_t taille = -1;
        TFenPolice police(nullptr, QStringLiteral("Tahoma"), cas.donnee, fen->Programme().tableMessages.get(),
                          [&](const QString& n, int32_t t) {
                              nom = n;
                              taille = t;
                          });
        EXPECT_EQ(police.SpinEditTaillePolice->value(), cas.montree) << cas.donnee;
        // Title and font list do not depend on the size, so one case is enough for them.
        if (cas.donnee == 12) {
            EXPECT_EQ(police.windowTitle(), fen->Programme().tableMessages->RetourneMessage(26));
            EXPECT_EQ(police.ComboBoxNomPolice->itemText(0), QStringLiteral("Tahoma"));
            EXPECT_EQ(police.ComboBoxNomPolice->count(), ecran.size() + 1);
        }
        police.BitBtnOKClick();
        EXPECT_EQ(nom, QStringLiteral("Tahoma"));
        // The callback receives the size shown, not the one given: for 1001 it gets 1000.
        EXPECT_EQ(taille, cas.montree);
        EXPECT_EQ(police.result(), int(QDialog::Accepted));
    }
}

}  // namespace
