// Pages and tabs as the user changes them on an opened base: a click, the mouse wheel over a
// tab strip, Ctrl+Tab and the arrow keys all move the sheet registry with the page shown, never
// onto a hidden tab, and the commands then work on the sheet the user sees; the corpus page's
// wheel runs no command of a hidden tab; a text command that takes no text gives the pages back.

#include "RouteEssai.h"
#include "../MiseEnPageEssai.h"
#include "../OngletsEssai.h"

#include "ImageCommande.h"
#include "TFenChoixFormatFichier.h"
#include "TFenChoixPart.h"
#include "TFenNavig.h"
#include "TFenParamSpec.h"
#include "TFenParamSpecSect.h"
#include "TFenStatPart.h"
#include "TFormStatCorpus.h"
#include "TOngletsCouleur.h"
#include "gestionnaireFiches14.h"

#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Three parts of key k, sections ended by full stops.
const QString kTexte = QStringLiteral("<k=A> le chat le chien . <k=B> le chat dort le . <k=C> le chien dort .");

class OngletsFenPrinc : public essai::RouteEssai {
protected:
    void SetUp() override
    {
        RouteEssai::SetUp();
        Demarre();
        fen->resize(1280, 800);
        fen->show();
        OuvreBaseEcrite(kTexte);
        Choisira(QStringLiteral("k"));
        fen->boutonImagePartitionClick();
        ASSERT_NE(Partition(), nullptr);
        // The specificity command's two dialogs, counted and cancelled.
        modaux.Pour<TFenParamSpec>([this](TFenParamSpec&) {
            ++dialoguesPartition;
            return 0;
        });
        modaux.Pour<TFenParamSpecSect>([this](TFenParamSpecSect&) {
            ++dialoguesSections;
            return 0;
        });
        essai::AttendMiseEnPage();
    }
    TFenStatPart* Partition() const { return fen->Pages().Statistiques(2); }
    TPagesCouleur* Pages() const { return static_cast<TPagesCouleur*>(fen->FenMerePageFond); }
    QTabWidget* PagesCorpus() const { return fen->Fenetres().fenStatCorpus->PageControlStatCorpus; }
    PositionFiche Courante() const { return fen->gestionnaireFiches->PaireCourante(); }
    // The page and tab shown, and the registry's current sheet with its kind.
    void Montre(int32_t page, int32_t onglet, const char* type) const
    {
        EXPECT_EQ(fen->FenMerePageFond->currentIndex(), page);
        QTabWidget* onglets = page == 1 ? PagesCorpus() : Partition()->FenPartPageFond;
        EXPECT_EQ(onglets->currentIndex(), onglet);
        EXPECT_TRUE(onglets->isTabVisible(onglet));
        EXPECT_EQ(Courante(), (PositionFiche{page, onglet}));
        EXPECT_EQ(fen->gestionnaireFiches->RetournePageCourante(), page);
        EXPECT_EQ(fen->TypeFicheCourante(), QLatin1String(type));
    }

    int dialoguesPartition = 0;
    int dialoguesSections = 0;
};

}  // namespace

TEST_F(OngletsFenPrinc, TheWheelAndTheKeysOnTheMainPagesMoveTheCurrentSheetAndTheCommandsFollow)
{
    essai::CliqueOnglet(Pages(), 1);
    Montre(1, 0, "CARTE_SECTIONS");

    // Scrolled to the partition page, the specificity command opens the partition's dialog.
    essai::TourneMolette(Pages(), 1);
    Montre(2, 0, "STATS_PART");
    fen->BtnSpecifsPrincClick();
    EXPECT_EQ(dialoguesPartition, 1);
    EXPECT_EQ(dialoguesSections, 0);
    // And back on the corpus page, the section-group dialog.
    essai::TourneMolette(Pages(), -1);
    Montre(1, 0, "CARTE_SECTIONS");
    fen->BtnSpecifsPrincClick();
    EXPECT_EQ(dialoguesPartition, 1);
    EXPECT_EQ(dialoguesSections, 1);

    // Ctrl+Tab from the section map: the corpus page shows one tab, so the main pages move.
    essai::CtrlTab(fen->Fenetres().fenCarteParag);
    Montre(2, 0, "STATS_PART");
    // Inside the partition page, Ctrl+Shift+Tab goes round that page's own two tabs.
    essai::CtrlTab(Partition()->TabPCLC, true);
    Montre(2, 1, "VENTIL");
    // The arrows on the focused strip of the main pages.
    essai::Touche(Pages()->tabBar(), Qt::Key_Left);
    Montre(1, 0, "CARTE_SECTIONS");
    essai::Touche(Pages()->tabBar(), Qt::Key_Right);
    Montre(2, 0, "STATS_PART");
    fen->BtnSpecifsPrincClick();
    EXPECT_EQ(dialoguesPartition, 2);
    EXPECT_EQ(dialoguesSections, 1);
}

TEST_F(OngletsFenPrinc, ThePartitionWindowsTabsFollowTheUserAndStepOverTheHiddenOnes)
{
    TFenStatPart* w = Partition();
    QTabWidget* onglets = w->FenPartPageFond;
    const QStringList visibles{QStringLiteral("TabPCLC"), QStringLiteral("TabVentilation")};
    ASSERT_EQ(w->OngletsVisibles(), visibles);
    essai::TourneMolette(onglets, 1);
    Montre(2, 1, "VENTIL");
    // Beyond the last shown tab the wheel and the arrow do nothing: the hidden ones stay hidden.
    essai::TourneMolette(onglets, 2);
    essai::Touche(onglets->tabBar(), Qt::Key_Right);
    Montre(2, 1, "VENTIL");
    EXPECT_EQ(w->OngletsVisibles(), visibles);

    // The total specificities show their tab, with the hidden map tab between.
    modaux.Pour<TFenParamSpec>([](TFenParamSpec& d) {
        d.CheckBoxSpTot->setChecked(true);
        d.BtnOKClick();
        return d.result();
    });
    fen->BtnSpecifsPrincClick();
    const int32_t totales = w->IndexOnglet(QStringLiteral("TabSpecTot"));
    Montre(2, totales, "SPECTOT");
    ASSERT_FALSE(onglets->isTabVisible(w->IndexOnglet(QStringLiteral("TabAFC"))));
    essai::TourneMolette(onglets, -1);
    Montre(2, 1, "VENTIL");
    essai::Touche(onglets->tabBar(), Qt::Key_Right);
    Montre(2, totales, "SPECTOT");
    essai::CtrlTab(onglets->currentWidget());
    Montre(2, 0, "STATS_PART");
    EXPECT_TRUE(w->OngletsVisibles().contains(QStringLiteral("TabSpecTot")));
    EXPECT_FALSE(w->OngletsVisibles().contains(QStringLiteral("TabAFC")));
}

TEST_F(OngletsFenPrinc, TheCorpusPagesWheelRunsNoCommandOfAHiddenTab)
{
    essai::CliqueOnglet(Pages(), 1);
    ASSERT_EQ(fen->Fenetres().fenConcor, nullptr);
    essai::TourneMolette(PagesCorpus(), 3);
    Montre(1, 0, "CARTE_SECTIONS");
    EXPECT_EQ(fen->Fenetres().fenConcor, nullptr);
    EXPECT_EQ(fen->Fenetres().fenAccVoc, nullptr);
    EXPECT_EQ(fen->Fenetres().fenZipf, nullptr);

    // Once the concordance's tab shows, the wheel reaches it as a click does, and no further.
    fen->BoutonConcorDropClick();
    const QPointer<QWidget> concordance = fen->Fenetres().fenConcor;
    ASSERT_NE(concordance, nullptr);
    essai::CliqueOnglet(PagesCorpus(), 0);
    Montre(1, 0, "CARTE_SECTIONS");
    essai::TourneMolette(PagesCorpus(), 3);
    Montre(1, 1, "CONCORDANCES");
    EXPECT_EQ(fen->Fenetres().fenConcor, concordance.data());
    EXPECT_EQ(fen->Fenetres().fenAccVoc, nullptr);
    EXPECT_EQ(fen->Fenetres().fenZipf, nullptr);
}

TEST_F(OngletsFenPrinc, ATextCommandThatTakesNoTextGivesThePagesBackAsTheyWere)
{
    essai::CliqueOnglet(Pages(), 1);
    fen->BoutonConcorDropClick();
    essai::CliqueOnglet(Pages(), 2);
    const std::vector<descriptionFiche> fiches = fen->gestionnaireFiches->Fiches();
    const std::vector<int32_t> historique = fen->gestionnaireFiches->Historique();
    const PositionFiche courante = Courante();
    const int largeurPanneau = fen->PanneauFond->maximumWidth();
    const bool parametrage = fen->Pages().parametrageOuvert;
    ASSERT_GE(historique.size(), 3u);

    const auto commandesActives = [this] {
        for (const char* nom : {"boutonImageConcor", "boutonImageCarteSections", "boutonImageFichePrecedente",
                                "boutonImageFicheSuivante", "boutonImageGestionnaireFiches", "boutonImageSpecificites"})
            if (!fen->Image(QString::fromLatin1(nom))->isEnabled())
                return false;
        return FenNavig->TreePages->isEnabled();
    };
    const auto rendues = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(fen->FenMerePageFond->isHidden());
        EXPECT_EQ(Page(), nullptr);
        EXPECT_EQ(fen->gestionnaireFiches->Fiches().size(), fiches.size());
        EXPECT_EQ(fen->gestionnaireFiches->Historique(), historique);
        EXPECT_EQ(Courante(), courante);
        EXPECT_EQ(fen->PanneauFond->maximumWidth(), largeurPanneau);
        EXPECT_EQ(fen->Pages().parametrageOuvert, parametrage);
        EXPECT_TRUE(commandesActives());
    };

    // Escape in the format chooser, once it shows.
    QTimer guetteur;
    QObject::connect(&guetteur, &QTimer::timeout, [&guetteur] {
        if (auto* choix = qobject_cast<TFenChoixFormatFichier*>(QApplication::activeModalWidget())) {
            guetteur.stop();
            essai::Touche(choix, Qt::Key_Escape);
        }
    });
    guetteur.start(5);
    fen->boutonImageFichierClick();
    EXPECT_FALSE(guetteur.isActive());
    rendues();
    // The text dialog cancelled after the native format was chosen.
    ChoisitTexte(QString());
    rendues();

    // Every command that shows a sheet shows it.
    fen->BoutonConcorDropClick();
    Montre(1, 1, "CONCORDANCES");
    fen->boutonImageFichePrecedenteClick();
    EXPECT_NE(Courante(), (PositionFiche{1, 1}));
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), Courante().page);
    // The section map command shows its page before its dialog, here cancelled.
    modaux.autres = [](QDialog&) { return int(QDialog::Rejected); };
    fen->boutonImageCarteSectionsClick();
    modaux.autres = nullptr;
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
    EXPECT_EQ(PagesCorpus()->currentIndex(), 0);
    essai::CliqueOnglet(Pages(), 2);
    QTreeWidgetItem* racine = FenNavig->TreePages->topLevelItem(0);
    FenNavig->TreePages->setCurrentItem(racine->child(2));
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);

    // A text taken: the set-up page stands in place of the pages, and the commands that would
    // show them are off until a base is open again.
    ChoisitTexte(EcritTexte(QStringLiteral("roman.txt"), "<k=A> un texte ."));
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(fen->FenMerePageFond->isHidden());
    EXPECT_TRUE(fen->Pages().parametrageOuvert);
    EXPECT_FALSE(fen->Image(QStringLiteral("boutonImageConcor"))->isEnabled());
    EXPECT_FALSE(fen->Image(QStringLiteral("boutonImageFichePrecedente0"))->isEnabled());
    EXPECT_FALSE(FenNavig->TreePages->isEnabled());
    ASSERT_TRUE(RouvreBase());
    EXPECT_TRUE(commandesActives());
}
