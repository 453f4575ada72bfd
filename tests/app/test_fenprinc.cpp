/*
 * Drives the real main window on a program folder of its own and checks what a user or the next
 * start would find: files written, messages shown, pages, panels and gauge. The tests go through a
 * common fixture whose `Demarre` starts the window, while those about a failed start build
 * `TFenPrinc` directly. Message boxes and file dialogs do not open: their texts and proposals are
 * collected in `boites` and `propositions`, and `fichierChoisi` is the answer given. Where a
 * folder is used by several windows in turn, `fen` is reset before the next one is built or the
 * files are changed.
 */
#include "FenPrincEssai.h"

#include "Configuration.h"
#include "Corpus.h"
#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "TApplicationQuorix.h"
#include "TFenNavig.h"
#include "TSplashScreen.h"
#include "gestionnaireFiches14.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTimer>

using essai::FenPrincEssai;

namespace {

// Reads the expected text from the table the window itself uses, so the tests check which message
// is shown and do not depend on its wording.
QString Message(TFenPrinc& fen, int32_t numero, int32_t variante)
{
    return fen.Programme().tableMessages->RetourneMessage(numero, variante);
}

}  // namespace

class StartUp : public FenPrincEssai {};

TEST_F(StartUp, FreshProgramFolderGetsItsSettingsWorkspaceAndFrame)
{
    Demarre();
    // The settings file, the default files and the exports folder.
    QStringList ini;
    ASSERT_TRUE(quorix::LitLignes(programme + QStringLiteral("quorix5.ini"), ini));
    // The default file as a whole: a setting added to it or taken from it changes this count.
    EXPECT_EQ(ini.size(), 32);
    const QString profond = programme + QStringLiteral("Q5Workspace/config/profond/");
    for (const char* f : {"encodages.txt", "couleurs.txt", "delimsfixes.txt"})
        EXPECT_TRUE(QFileInfo::exists(profond + QString::fromLatin1(f))) << f;
    EXPECT_TRUE(QFileInfo(programme + QStringLiteral("Q5Workspace/docsexport")).isDir());
    EXPECT_EQ(fen->Programme().repUtils, programme + QStringLiteral("Q5Workspace/bin/utils/"));
    EXPECT_EQ(fen->Programme().cheminMessages, programme + QStringLiteral("Q5Workspace/config/bebal.xtx"));
    EXPECT_EQ(fen->Programme().delimsFixes1, QString::fromUtf8("<&>\n¶"));

    // The shared state at its start values.
    EXPECT_EQ(fen->Session().pageCourante, -1);
    // The registry of sheets does not exist yet. Code that runs before a base is open has to allow
    // for this null, as the page commands do in a test below.
    EXPECT_EQ(fen->gestionnaireFiches, nullptr);
    EXPECT_FALSE(fen->BaseOuverte());
    EXPECT_EQ(fen->Session().limiteSpec, -50);
    EXPECT_EQ(fen->CouleurCourante(), CouleurRGB(0, 0, 255));

    // The default language, the frame after the text-file command.
    EXPECT_EQ(fen->Programme().langueCourante, QStringLiteral("EN"));
    EXPECT_EQ(fen->Image("boutonImageFichier")->Bulle(), Message(*fen, 1, 1));
    EXPECT_TRUE(fen->FenMerePageFond->isHidden());
    // The width of the collapsed left panel, which is how the window starts.
    EXPECT_EQ(fen->PanneauFond->maximumWidth(), 20);
    EXPECT_EQ(fen->ListesGauche->currentIndex(), 1);
    EXPECT_NE(fen->panneauRapport, nullptr);
    EXPECT_FALSE(fen->Pages().premiereUtilisation);
    // The gauge's full scale, which the overflow test further down relies on.
    EXPECT_EQ(fen->Statut().Jauge()->maximum(), 300);
    EXPECT_EQ(fen->windowTitle(), QStringLiteral("Quorix"));
    ASSERT_NE(FenNavig, nullptr);
    EXPECT_EQ(FenNavig->parentWidget(), fen->PanneauNavig);

    // The commands that need a base show their grey image; the group images their empty state.
    for (const char* nom : {"boutonImageConcor0", "boutonImageSpecificites0", "ImageCube0", "ImageVaVient0"})
        EXPECT_FALSE(fen->Image(nom)->isHidden()) << nom;
    // The images of each group take each other's place: while the one numbered 0 shows, the others
    // must be hidden, or two states would be seen at once.
    for (const char* nom : {"boutonImageConcor", "boutonImageSpecificites", "ImageCube1", "ImageCube2", "ImageVaVient1"})
        EXPECT_TRUE(fen->Image(nom)->isHidden()) << nom;
    EXPECT_TRUE(boites.isEmpty());
}

TEST_F(StartUp, ConfiguredLanguageIsSelected)
{
    // An empty value falls back to EN, but an unknown one does not: "XX" leaves no language
    // running. Codes are compared with their case, so "fr" is as unknown as "XX".
    const struct {
        const char* valeur;
        const char* code;  // "" when no language runs
    } cas[] = {{"FR", "FR"}, {"", "EN"}, {"DB", "DB"}, {"XX", ""}, {"fr", ""}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.valeur);
        // The whole folder goes, so that no file written under the previous language has a part in
        // this start.
        QDir(programme).removeRecursively();
        QDir().mkpath(programme);
        EcritIni({QStringLiteral("langueInterface=") + QString::fromLatin1(c.valeur)});
        Demarre();
        EXPECT_EQ(fen->Programme().langueCourante, QString::fromLatin1(c.code));
        const QString bulle = fen->Image("boutonImageBase")->Bulle();
        // True when the expected code is not the empty string, that is, when a language runs.
        if (*c.code) {
            EXPECT_EQ(bulle, Message(*fen, 21, 1));
            // Guards the comparison above, which two empty texts would also satisfy.
            EXPECT_FALSE(bulle.isEmpty());
        } else {
            // The captions of the form stay and the table's texts are empty.
            EXPECT_TRUE(bulle.isEmpty());
            EXPECT_EQ(fen->ListesGauche->tabText(1), QStringLiteral("Rapport"));
        }
        // The window has to go before the next turn deletes the folder it works in.
        fen.reset();
    }
}

TEST_F(StartUp, MissingMessageFileStopsTheStartUp)
{
    // Built without `InstalleMessages`, so the message file is absent. The constructor still
    // returns: the failure is read from `ErreurDemarrage`.
    fen = std::make_unique<TFenPrinc>(nullptr, programme, dialogues);
    EXPECT_TRUE(fen->ErreurDemarrage().contains(QStringLiteral("bebal.xtx")));
    // What came before the message table was done.
    EXPECT_TRUE(QFileInfo::exists(programme + QStringLiteral("quorix5.ini")));
    // The settings file and the workspace folders are made before the messages are read, so they
    // remain after a failed start.
    EXPECT_TRUE(QFileInfo(programme + QStringLiteral("Q5Workspace/rapport")).isDir());
}

TEST_F(StartUp, ADamagedMessageFileStopsTheStartUpAsAMissingOneDoes)
{
    fen = std::make_unique<TFenPrinc>(nullptr, programme, dialogues);
    // The text given for an absent file, kept as the reference for the damaged one.
    const QString manquant = fen->ErreurDemarrage();
    fen.reset();
    InstalleMessages();
    const QString chemin = programme + QStringLiteral("Q5Workspace/config/bebal.xtx");
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Half the file is cut off: it can still be opened, so only a check of its content can tell
    // that it is damaged.
    f.resize(f.size() / 2);
    f.close();
    fen = std::make_unique<TFenPrinc>(nullptr, programme, dialogues);
    EXPECT_EQ(fen->ErreurDemarrage(), manquant);
    // Without this, two starts that both reported nothing would pass as equal.
    EXPECT_FALSE(manquant.isEmpty());
}

TEST_F(StartUp, SettingsNotUsedAsWrittenAreSaidOnceInTheLanguageChosen)
{
    // Two kinds of refusal: "abc" is no number, while 4000 is one but is not accepted for this
    // setting. Each is replaced by a value of its own, 12 and 25.
    EcritIni({QStringLiteral("langueInterface=EN"), QStringLiteral("taillePoliceResultats=abc"),
              QStringLiteral("carteSectionsLgBoites=4000")});
    Demarre();
    // One box for both settings, not one for each.
    ASSERT_EQ(boites.size(), 1);
    // The box is shown as information, not as an error, since the start goes on with the
    // replacement values.
    EXPECT_FALSE(derniereErreur);
    EXPECT_EQ(boites[0], QStringLiteral("Some settings of quorix5.ini could not be used as written:\n"
                                        "taillePoliceResultats = \"abc\": the value 12 is used.\n"
                                        "carteSectionsLgBoites = \"4000\": the value 25 is used."));
    // Writing the configuration puts the values in use in place of the refused ones, so the next
    // start on the same file has nothing left to say.
    ASSERT_TRUE(fen->EcritConfiguration());
    fen.reset();
    boites.clear();
    fen = std::make_unique<TFenPrinc>(nullptr, programme, dialogues);
    EXPECT_TRUE(boites.isEmpty()) << boites.join(u'|').toStdString();
}

TEST_F(StartUp, SplashSettingsFromTheProgramFolderFile)
{
    // Repeated lines do not follow one rule: for `imageSplash` the last counts (3000 then 10 gives
    // 10), while `topoTex` stays true once a line has set it. Spaces around the name and the value
    // are ignored, and a text or a negative number gives a time of 0.
    const struct {
        QStringList lignes;
        int32_t temps;
        bool topoTex;
    } cas[] = {
        {{"imageSplash=0"}, 0, false},
        {{" imageSplash = 1500 ", "topoTex=true", "topoTex=false"}, 1500, true},
        {{"imageSplash=abc"}, 0, false},
        {{"imageSplash=-200"}, 0, false},
        {{"imageSplash=3000", "imageSplash=10"}, 10, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.lignes.join(u'|').toStdString());
        EcritIni(c.lignes);
        const ReglagesDemarrage r = LitReglagesDemarrage(programme + QStringLiteral("quorix5.ini"));
        EXPECT_EQ(r.tempsSplash, c.temps);
        EXPECT_EQ(r.topoTex, c.topoTex);
    }
    // A missing file is no error: it reads as no splash time.
    EXPECT_EQ(LitReglagesDemarrage(programme + QStringLiteral("absent.ini")).tempsSplash, 0);
}

// A click on the picture closes the splash and ends the wait; the long time here would
// otherwise run out first.
TEST_F(StartUp, ClickOnTheSplashEndsTheWait)
{
    TSplashScreen splash(nullptr, false, programme);
    splash.show();
    // Set before `Attends` blocks; it fires only because the wait keeps processing events.
    QTimer::singleShot(50, &splash, [&splash] {
        const QPoint centre = splash.ImageSplash->rect().center();
        // Built by hand and sent straight to the picture, so the click does not depend on where
        // the window system puts the splash or the pointer.
        QMouseEvent appui(QEvent::MouseButtonPress, centre, splash.ImageSplash->mapToGlobal(centre),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(splash.ImageSplash, &appui);
    });
    // True means that a click ended the wait, false that the time ran out. Only the click hides
    // the splash: after the 30 ms below it is still visible, and closing it is left to the caller.
    EXPECT_TRUE(splash.Attends(60000));
    EXPECT_FALSE(splash.isVisible());

    // Without a click the whole time passes.
    TSplashScreen sansClic(nullptr, false, programme);
    sansClic.show();
    EXPECT_FALSE(sansClic.Attends(30));
    EXPECT_TRUE(sansClic.isVisible());
}

TEST_F(StartUp, ExceptionHandlerShowsMessageAndClassName)
{
    Demarre();
    // The text is the message, then " classname" joined to the class name of the object concerned.
    EXPECT_EQ(TexteException(QStringLiteral("'x' n'est pas un entier"), fen->Statut().Jauge()),
              QStringLiteral("'x' n'est pas un entier classnameQProgressBar"));
    // Installed by the main window: what reaches the loop goes to its error box.
    TApplicationQuorix::SignaleException(fen.get(), QStringLiteral("oups"));
    ASSERT_EQ(boites.size(), 1);
    EXPECT_EQ(boites.first(), QStringLiteral("oups classnameTFenPrinc"));
    EXPECT_TRUE(derniereErreur);
    // With no object the class name is simply left out, and an empty message keeps the separating
    // space.
    TApplicationQuorix::SignaleException(nullptr, QString());
    EXPECT_EQ(boites.last(), QStringLiteral(" classname"));
    fen.reset();
    // The window takes its handler away when it is destroyed; otherwise a later exception would
    // call into a window that no longer exists.
    EXPECT_FALSE(TApplicationQuorix::GestionnaireExceptions);
}

class Gauge : public FenPrincEssai {};

TEST_F(Gauge, StepsResetAndOverflowStaysFull)
{
    Demarre();
    fen->AfficheTexteStatut(QStringLiteral("x"));
    // A step and a text other than the start values, so that the reset by `InitJauge` can be seen:
    // the step returns to 1 and the text to empty.
    fen->Statut().FixePas(2);
    fen->InitJauge();
    EXPECT_EQ(fen->Statut().Jauge()->value(), 0);
    EXPECT_EQ(fen->Statut().Pas(), 1);
    EXPECT_EQ(Statut(), QString());
    fen->AvanceJauge(5);
    fen->AvanceJauge(7);
    EXPECT_EQ(fen->Statut().Jauge()->value(), 12);
    // 12 + 1000 is beyond the maximum of 300: the bar stops there and neither wraps nor keeps its
    // old value. One more step leaves it full.
    fen->AvanceJauge(1000);
    EXPECT_EQ(fen->Statut().Jauge()->value(), 300);
    fen->AvanceJauge(1);
    EXPECT_EQ(fen->Statut().Jauge()->value(), 300);
    // A step of 0 is not a step without effect: it brings the gauge back to 0.
    fen->AvanceJauge(0);
    EXPECT_EQ(fen->Statut().Jauge()->value(), 0);
    fen->AfficheMessageStatut(23);
    EXPECT_EQ(Statut(), Message(*fen, 23, 0));
}

namespace {

// Counts the user events delivered to it, which shows whether a step of the gauge let the event
// loop run.
class Compteur : public QObject {
public:
    int recus = 0;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            ++recus;
            return true;
        }
        return QObject::event(e);
    }
};

}  // namespace

TEST_F(Gauge, PendingEventsRunAtMostEvery30Ms)
{
    Demarre();
    // The pace's own clock, which moves only when the test says: a loaded machine takes no
    // step for a late one.
    int64_t maintenant = 1000;
    // The pace is measured in milliseconds on this function, which reads the local by reference,
    // so changing `maintenant` is enough to move time.
    fen->Statut().FixeHorloge([&maintenant] { return maintenant; });
    Compteur compteur;
    QCoreApplication::postEvent(&compteur, new QEvent(QEvent::User));
    fen->AvanceJauge(1);
    // The first step processes events at once, since none came before it to wait for.
    EXPECT_EQ(compteur.recus, 1);
    // A step 29 ms after: the computation goes on without processing.
    QCoreApplication::postEvent(&compteur, new QEvent(QEvent::User));
    // 29 ms is just under the limit of 30, so the event posted above stays in the queue.
    maintenant += 29;
    fen->AvanceJauge(1);
    EXPECT_EQ(compteur.recus, 1);
    // 29 + 11 makes 40 ms since events were last processed. The step that did nothing did not
    // restart the delay, and the waiting event is delivered now.
    maintenant += 11;
    fen->AvanceJauge(1);
    EXPECT_EQ(compteur.recus, 2);
}

TEST_F(Gauge, BarStaysOverPanelZeroOnResize)
{
    Demarre();
    fen->show();
    fen->resize(900, 600);
    QCoreApplication::processEvents();
    // A second size after a first one already laid out: the bar has to follow its panel, not
    // merely start in the right place.
    fen->resize(1200, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(fen->Statut().Jauge()->geometry().topLeft(), fen->Statut().Panneau(0)->geometry().topLeft());
    EXPECT_EQ(fen->Statut().Jauge()->width(), 200);
    fen->hide();
}

class Pages : public FenPrincEssai {
protected:
    // Pages 0 to n-1 of the central page control, captioned by their index.
    void AjoutePages(int n)
    {
        // Comes first: it creates the registry that `gestionnaireFiches` points to, which is null
        // until then and which the tests below use directly.
        fen->ReinitialiseFeuilles();
        fen->FenMerePageFond->show();
        for (int i = 0; i < n; ++i)
            fen->FenMerePageFond->addTab(new QWidget, QString::number(i));
    }
};

TEST_F(Pages, TabColoursCycleWithoutRunningPastTheBackgrounds)
{
    Demarre();
    const std::vector<TCouleur>& fonds = fen->Couleurs().couleursFond;
    ASSERT_EQ(fonds.size(), 7u);
    // After the seventh background the cycle starts again at 2, so 0 and 1 serve only the first
    // two tabs. From index 2 on the background is 2 + (i - 2) % 5: tab 7 gives 2, tab 11 gives 6
    // and tab 12 gives 2 again.
    const int attendu[] = {0, 1, 2, 3, 4, 5, 6, 2, 3, 4, 5, 6, 2, 3};
    for (int i = 0; i < int(std::size(attendu)); ++i)
        EXPECT_EQ(fen->Couleurs().CouleurOnglet(i), fonds[size_t(attendu[i])]) << i;

    // The painted tabs carry those colours.
    AjoutePages(9);
    fen->show();
    auto* barre = fen->FenMerePageFond->tabBar();
    // Wide enough for the nine tabs, so that none is scrolled out of the grabbed image.
    barre->resize(9 * 160, 24);
    const QImage image = barre->grab().toImage();
    for (int i : {1, 7, 8}) {
        // A point 3 pixels inside the tab's lower left corner, clear of its caption. It is scaled
        // below because the grabbed image counts device pixels, not the widget's units.
        const QPoint p = barre->tabRect(i).bottomLeft() + QPoint(3, -3);
        const TCouleur c = fen->Couleurs().CouleurOnglet(i);
        EXPECT_EQ(image.pixelColor(p * image.devicePixelRatio()), QColor(RougeDe(c), VertDe(c), BleuDe(c))) << i;
    }
    fen->hide();
}

TEST_F(Pages, PreviousAndNextFollowTheHistoryAndWrapAround)
{
    Demarre();
    // Before a base is open there is no registry: nothing happens.
    fen->BtnFenSuivClick();
    fen->boutonImageFichePrecedenteClick();
    fen->BtnListFenClick();
    AjoutePages(3);
    // Taken only after `AjoutePages`, since the pointer is null before it.
    gestionnaireFiches14& g = *fen->gestionnaireFiches;
    g.AjouteFiche(QStringLiteral("CARTE_SECTIONS"), QStringLiteral("CORPUS"), QStringLiteral("carte"), 1, 0, 0, true);
    // The history is kept apart from the registry: a sheet has to be added to both to be reached
    // by the previous and next commands. The pair is the page, then the tab within it.
    g.AjouteHistorique(1, 0);
    g.AjouteFiche(QStringLiteral("STATS_PART"), QStringLiteral("auteur"), QStringLiteral("stats"), 2, 0, 0, true);
    g.AjouteHistorique(2, 0);
    g.AjouteFiche(QStringLiteral("VENTIL"), QStringLiteral("auteur"), QStringLiteral("ventil"), 2, 1, 0, true);
    g.AjouteHistorique(2, 1);

    // The last entry, (2, 1), is current at the start, so the first step forward already wraps
    // round to (1, 0).
    const PositionFiche attendues[] = {{1, 0}, {2, 0}, {2, 1}, {1, 0}};
    for (const PositionFiche& p : attendues) {
        fen->BtnFenSuivClick();
        EXPECT_EQ(fen->FenMerePageFond->currentIndex(), p.page);
        EXPECT_EQ(g.PaireCourante(), p);
    }
    // From the first entry, going back wraps round to the last.
    fen->boutonImageFichePrecedenteClick();
    EXPECT_EQ(g.PaireCourante(), (PositionFiche{2, 1}));
    EXPECT_TRUE(fen->Session().partitionPremierOnglet == false);
    fen->AfficheFiche(2, 0);
    // True on tab 0 of the partition's page and false on its tab 1, as checked just before.
    EXPECT_TRUE(fen->Session().partitionPremierOnglet);

    // A click on a page's tab shows tab 0 of that page.
    fen->FenMerePageFondChange(1);
    EXPECT_EQ(g.PaireCourante(), (PositionFiche{1, 0}));
    // Still true although (1, 0) is now in front: the function tells whether a sheet is at that
    // place, not whether it is the current one. Nothing was added at (3, 0).
    EXPECT_TRUE(fen->EstFicheAffichee(2, 1));
    EXPECT_FALSE(fen->EstFicheAffichee(3, 0));
}

TEST_F(Pages, WindowListMarksEverySheetWithTheCurrentTitle)
{
    Demarre();
    AjoutePages(3);
    gestionnaireFiches14& g = *fen->gestionnaireFiches;
    // Two sheets share a title on purpose, and the current one is the second: a list that looked
    // sheets up by title could open the wrong one.
    g.AjouteFiche(QStringLiteral("CONCORDANCES"), QStringLiteral("CORPUS"), QStringLiteral("même"), 1, 1, 0, true);
    g.AjouteFiche(QStringLiteral("AFC"), QStringLiteral("auteur"), QStringLiteral("même"), 2, 2, 0, true);
    g.AjouteFiche(QStringLiteral("INCONNU"), QStringLiteral("auteur"), QStringLiteral("autre"), 2, 3, 0, true);
    g.FixeFicheCourante(2, 2);
    fen->PmnListFenPopup();
    const QList<QAction*> items = fen->PmnListFen->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QString::fromUtf8("1 même"));
    EXPECT_EQ(items[0]->data().toInt(), 9);
    EXPECT_EQ(items[1]->data().toInt(), 3);
    // A sheet type the list does not know is still listed, with 0 as its number.
    EXPECT_EQ(items[2]->data().toInt(), 0);
    // The item leads to its own page and tab, (1, 1), and not to the current sheet of the same
    // title at (2, 2).
    items[0]->trigger();
    EXPECT_EQ(g.PaireCourante(), (PositionFiche{1, 1}));
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
}

TEST_F(Pages, SavingAPictureProposesTheWorkspaceFolder)
{
    Demarre();
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    // No file has been chosen, which counts as a refusal: the function returns false. The empty
    // name is replaced by "image.bmp" in the proposal.
    EXPECT_FALSE(fen->EnregistreImage(image, QString()));
    ASSERT_EQ(propositions.size(), 2);
    EXPECT_EQ(propositions[0], fen->Programme().repWorkspace + QStringLiteral("image.bmp"));
    EXPECT_EQ(propositions[1], QStringLiteral("*.bmp"));
    EXPECT_EQ(fen->NomImageProposee(QStringLiteral("carte.bmp")), fen->Programme().repWorkspace + QStringLiteral("carte.bmp"));
    // From here on the file dialog answers with this path. The picture goes there, whatever name
    // is proposed.
    fichierChoisi = programme + QStringLiteral("sortie.bmp");
    EXPECT_TRUE(fen->EnregistreImage(image, QStringLiteral("x.bmp")));
    EXPECT_EQ(QImage(fichierChoisi).size(), QSize(4, 3));
}

class Panels : public FenPrincEssai {};

TEST_F(Panels, CollapseRestoreAndNarrow)
{
    Demarre();
    EXPECT_TRUE(fen->PanneauReduit());
    fen->BtnRetreciClick();
    // The default file's 350 is read as at least 400.
    EXPECT_EQ(fen->PanneauFond->maximumWidth(), 400);
    EXPECT_EQ(fen->PanBtnRetreci->maximumWidth(), 10);
    fen->BtnRetreciClick();
    EXPECT_EQ(fen->PanneauFond->maximumWidth(), 20);
    // Opens the panel again at 400. Each click narrows it by 10, so 38 clicks bring it to 20, and
    // the one after them collapses it.
    fen->ReduitPanneauFond(false);
    for (int i = 0; i < 38; ++i)
        fen->BtnRetrecClick();
    EXPECT_EQ(fen->PanneauFond->maximumWidth(), 20);
    fen->BtnRetrecClick();
    EXPECT_TRUE(fen->PanneauReduit());
    fen->BtnRetreciClick();
    // The width restored is the one from the settings, not the narrow one the clicks had reached.
    EXPECT_EQ(fen->PanneauFond->maximumWidth(), 400);
    fen->SpeedButton1Click();
    EXPECT_EQ(fen->PanneauFond->maximumWidth(), 410);
}

TEST_F(Panels, NavigationWindowRefusesToClose)
{
    Demarre();
    ASSERT_NE(FenNavig, nullptr);
    // `close()` returns false when the window refuses the close event.
    EXPECT_FALSE(FenNavig->close());
    QWidget cible;
    auto* noeud = new QTreeWidgetItem(FenNavig->TreePages, QStringList{QStringLiteral("base")});
    TFenNavig::FixeFenetre(noeud, &cible);
    EXPECT_EQ(TFenNavig::FenetreDe(noeud), &cible);
    FenNavig->TreePages->setCurrentItem(noeud);
    // A node that was given no window answers null and does not take its parent's.
    EXPECT_EQ(TFenNavig::FenetreDe(new QTreeWidgetItem(noeud)), nullptr);
}

class CleanExit : public FenPrincEssai {};

TEST_F(CleanExit, RemovesExactlyTheListedFilesAndWritesTheSettings)
{
    Demarre();
    // The names the clean exit must delete. The files written after them are not on the list and
    // show that it does not empty the folder.
    const QStringList listes = {"coor_co.txt", "coor_li.txt", "corsor.txt", "vp15.txt", "atrace.txt",
                                "cadon.txt", "desc.sr", "loc.sr", "Texte.c1.txt", "q3sec",
                                "param-recodeur-utf8.txt", "param-detectenco.txt", "in.txt", "out.txt",
                                "encodetecte.txt"};
    QDir().mkpath(fen->Programme().repUtils);
    QDir().mkpath(fen->Programme().repUtils + QStringLiteral("TempT/sous"));
    for (const QString& f : listes)
        quorix::EcritLignes(fen->Programme().repUtils + f, {QStringLiteral("x")});
    for (const char* f : {"autre.txt", "InventOut2.txt", "TempT/sous/copie.txt"})
        quorix::EcritLignes(fen->Programme().repUtils + QString::fromLatin1(f), {QStringLiteral("x")});
    fen->ImageSortiePropreClick();
    for (const QString& f : listes)
        EXPECT_FALSE(QFileInfo::exists(fen->Programme().repUtils + f)) << f.toStdString();
    EXPECT_TRUE(QFileInfo::exists(fen->Programme().repUtils + QStringLiteral("autre.txt")));
    EXPECT_TRUE(QFileInfo::exists(fen->Programme().repUtils + QStringLiteral("InventOut2.txt")));
    QStringList ini;
    ASSERT_TRUE(quorix::LitLignes(programme + QStringLiteral("quorix5.ini"), ini));
    EXPECT_TRUE(ini.contains(QStringLiteral("workInProgress=true")));
    // The width saved is that of the panel as it stands, collapsed at 20, not the 400 it would
    // reopen to.
    EXPECT_TRUE(ini.contains(QStringLiteral("tailleInitialePanneauFond=20")));
    EXPECT_TRUE(boites.isEmpty());
    // The transcoded copies go with the window, however it was closed.
    const QString tempT = fen->Programme().repUtils + QStringLiteral("TempT");
    // The destructor removes the `TempT` folder with its subfolders, and nothing beside it.
    fen.reset();
    EXPECT_FALSE(QFileInfo::exists(tempT));
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(tempT).path() + QStringLiteral("/autre.txt")));
}


TEST_F(CleanExit, CloseBoxKeepsExchangeFilesAndSettings)
{
    Demarre();
    QDir().mkpath(fen->Programme().repUtils);
    quorix::EcritLignes(fen->Programme().repUtils + QStringLiteral("coor_co.txt"), {QStringLiteral("x")});
    const QString ini = programme + QStringLiteral("quorix5.ini");
    // Taken before the window closes, to show that this way out does not write the settings,
    // unlike the clean exit.
    const QDateTime avant = QFileInfo(ini).lastModified();
    fen->show();
    fen->close();
    const QString utils = fen->Programme().repUtils;
    fen.reset();
    // Closing the window leaves the exchange files in place; deleting them belongs to the clean
    // exit command alone.
    EXPECT_TRUE(QFileInfo::exists(utils + QStringLiteral("coor_co.txt")));
    EXPECT_EQ(QFileInfo(ini).lastModified(), avant);
}
