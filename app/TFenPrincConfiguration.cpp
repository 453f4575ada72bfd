// The main window's configuration command, and its help and export commands, run by their
// controllers.

#include "TFenPrinc.h"

#include "CommandesAide.h"
#include "CommandesExport.h"
#include "CommandesMemoCorpus.h"
#include "Configuration.h"
#include "ControlesPreparation.h"
#include "HoteConfigurationFenPrinc.h"
#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "TFenConfiguration.h"
#include "TFenMemoCorpusPar.h"
#include "TFenParamAFC2.h"

#include <QCursor>
#include <QMenu>

// --- Configuration ------------------------------------------------------------------------------

std::unique_ptr<HoteConfiguration> CreeHoteConfiguration(TFenPrinc& fen)
{
    return std::make_unique<HoteConfigurationFenPrinc>(fen);
}

void TFenPrinc::boutonImageModeClick()
{
    QWidget* image = Image(QStringLiteral("boutonImageMode"));
    HoteConfigurationFenPrinc hote(*this);
    TFenConfiguration fenetre(this, hote);
    FenConfiguration = &fenetre;
    // Its right edge at the image's left edge, its top 40 pixels below the image's top.
    const QPoint coin = image ? image->mapToGlobal(QPoint(0, 0)) : mapToGlobal(QPoint(0, 0));
    prep::Place(fenetre, QPoint(coin.x() - fenetre.width(), coin.y() + 40));
    m_utilisateur.ExecuteDialogue(fenetre);
}

// --- Help ---------------------------------------------------------------------------------------

void TFenPrinc::boutonImageAideClick() { m_aide->OuvrePages(); }

// --- Base export --------------------------------------------------------------------------------

void TFenPrinc::boutonImageExporterClick() { m_export->Exporte(); }

bool TFenPrinc::ExporteCorpusTexte(const QString& chemin) { return m_export->ExporteCorpusTexte(chemin); }

bool TFenPrinc::ExportePartiesSelectionnees(const QString& chemin)
{
    return m_export->ExportePartiesSelectionnees(chemin);
}
