// The configuration window, its font dialog, the dictionary's font dialog, the export dialog and
// the help window on an ordinary screen (1280 x 800) in French, English, German and Russian: each
// fits, and no caption is cut.

#include "FenPrincEssai.h"
#include "../MiseEnPageEssai.h"

#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "TFenConfiguration.h"
#include "TFenHelp.h"
#include "TFenParamExport.h"
#include "TFenParamFontes.h"
#include "TFenPolice.h"

namespace {

// Starts the program anew for each interface language; the dialogs are then shown, measured and
// hidden in turn through Verifie.
class ReglagesMiseEnPage : public essai::FenPrincEssai, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        essai::FenPrincEssai::SetUp();
        // The language must be in the settings before Demarre. If another one comes up, the fatal
        // assertion below ends the set-up and googletest skips the test body.
        EcritIni({QStringLiteral("langueInterface=") + QLatin1String(GetParam())});
        Demarre();
        ASSERT_EQ(fen->Programme().langueCourante, QLatin1String(GetParam()));
    }
    // The window is shown and its layout settled before it is measured, since sizes and cut
    // captions depend on the final geometry. The trace adds nom to each failure, as the same
    // checks serve several dialogs.
    void Verifie(QWidget& fenetre, const char* nom)
    {
        SCOPED_TRACE(nom);
        fenetre.show();
        essai::AttendMiseEnPage();
        EXPECT_LE(fenetre.width(), 1280);
        EXPECT_LE(fenetre.height(), 800);
        // A window can be held to 1280 while its contents ask for more, so the minimum hint is
        // checked too.
        EXPECT_LE(fenetre.minimumSizeHint().width(), 1280);
        EXPECT_EQ(essai::DefautsMiseEnPage(&fenetre).join(u'\n').toStdString(), "");
        fenetre.hide();
    }
};

TEST_P(ReglagesMiseEnPage, DialogsFitAndShowTheirCaptionsWhole)
{
    fen->Session().nomCourtBase = QStringLiteral("un_corpus_au_nom_assez_long_pour_la_fenetre");
    fen->Session().texteCourant.ligneAvis = QStringLiteral("Attention : ce corpus est fourni à titre de démonstration seulement.");
    // Declared before the window that is given a reference to it, so it is destroyed after that
    // window.
    const std::unique_ptr<HoteConfiguration> hoteConfiguration = CreeHoteConfiguration(*fen);
    TFenConfiguration configuration(fen.get(), *hoteConfiguration);
    Verifie(configuration, "configuration");
    // The same window is measured a second time in its extended state, now with a long path in one
    // label.
    configuration.ImageAutresOptionsClick();
    configuration.LabelWorkspaceVal->setText(QStringLiteral("/un/dossier/de/travail/très/long/qui/ne/tient/pas/dans/la/fenêtre/"));
    Verifie(configuration, "configuration, extended");

    TFenParamFontes polices(&configuration, 12, 12, QStringLiteral("Arial Unicode MS"), QStringLiteral("Arial Unicode MS"));
    Verifie(polices, "fonts");
    TFenPolice police(nullptr, QStringLiteral("Arial Unicode MS"), 12, fen->Programme().tableMessages.get(), nullptr);
    Verifie(police, "font");

    HoteExport hote(fen->Utilisateur());
    hote.messages = fen->Programme().tableMessages.get();
    hote.partitionPremierOnglet = true;
    TFenParamExport exportation(fen.get(), hote);
    Verifie(exportation, "export");

    TFenHelp aide(fen.get(), fen->Programme().langueCourante, QStringLiteral(QUORIX_BUILD_BIN));
    Verifie(aide, "help");
}

INSTANTIATE_TEST_SUITE_P(Langues, ReglagesMiseEnPage, ::testing::Values("FR", "EN", "DE", "RU"));

}  // namespace
