// The main window's configuration command, and its help and export commands and navigation
// tree's nodes, run by their controllers.

#include "TFenPrinc.h"

#include "CommandesAide.h"
#include "CommandesExport.h"
#include "CommandesNavigation.h"
#include "Configuration.h"
#include "ControlesPreparation.h"
#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "TFenConfiguration.h"


// --- Configuration ------------------------------------------------------------------------------

void TFenPrinc::boutonImageModeClick()
{
    QWidget* image = Image(QStringLiteral("boutonImageMode"));
    TFenConfiguration fenetre(this);
    FenConfiguration = &fenetre;
    // Its right edge at the image's left edge, its top 40 pixels below the image's top.
    const QPoint coin = image ? image->mapToGlobal(QPoint(0, 0)) : mapToGlobal(QPoint(0, 0));
    prep::Place(fenetre, QPoint(coin.x() - fenetre.width(), coin.y() + 40));
    ExecuteDialogueModal(fenetre);
}

bool TFenPrinc::EnregistreDossierWorkspace(const QString& dossier)
{
    if (!m_reglages.config)
        return false;
    m_reglages.config->parentWorkspace = dossier;
    if (!EcritConfiguration()) {
        Signale(Message(580).arg(m_reglages.config->cheminConfiguration), true);
        return false;
    }
    Signale(Message(583).arg(dossier + QStringLiteral("Q5Workspace/")), false);
    return true;
}

// --- Help ---------------------------------------------------------------------------------------

QString TFenPrinc::LangueAide() const { return m_aide->LangueAide(); }

void TFenPrinc::boutonImageAideClick() { m_aide->OuvrePages(); }

void TFenPrinc::LitPage(const QString& page) { m_aide->LitPage(page); }

// --- Base export --------------------------------------------------------------------------------

void TFenPrinc::boutonImageExporterClick() { m_export->Exporte(); }

bool TFenPrinc::ExporteCorpusTexte(const QString& chemin) { return m_export->ExporteCorpusTexte(chemin); }

bool TFenPrinc::ExportePartiesSelectionnees(const QString& chemin)
{
    return m_export->ExportePartiesSelectionnees(chemin);
}

// --- Navigation tree ----------------------------------------------------------------------------

void TFenPrinc::LieNoeudsNavig(QTreeWidgetItem* racine) { m_navigation->LieNoeuds(racine); }

void TFenPrinc::MontreFenetreNavig(QWidget* fenetre) { m_navigation->MontreFenetre(fenetre); }
