// The main window's configuration command, the help and export commands (run by their
// controllers), and what its navigation tree shows.

#include "TFenPrinc.h"

#include "CommandesAide.h"
#include "CommandesExport.h"
#include "Configuration.h"
#include "ControlesPreparation.h"
#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "TFenConfiguration.h"
#include "TFenNavig.h"
#include "TFenStatPart.h"
#include "TFormStatCorpus.h"

#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The tag of a navigation node: the main-window member of the window it shows.
constexpr int kRoleFenetre = Qt::UserRole + 1;

// The tab of the window's first page control that holds w; its current tab when none does.
int32_t OngletDe(QWidget* fenetrePage, const QWidget* w)
{
    auto* pages = fenetrePage ? fenetrePage->findChild<QTabWidget*>() : nullptr;
    if (!pages)
        return 0;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i) == w || pages->widget(i)->isAncestorOf(w))
            return i;
    return pages->currentIndex();
}

}  // namespace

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
    if (!config)
        return false;
    config->parentWorkspace = dossier;
    if (!EcritConfiguration()) {
        Signale(Message(580).arg(config->cheminConfiguration), true);
        return false;
    }
    Signale(Message(583).arg(dossier + QStringLiteral("Q5Workspace/")), false);
    return true;
}

// --- Help ---------------------------------------------------------------------------------------

QString TFenPrinc::LangueAide() const { return m_aide->LangueAide(); }

void TFenPrinc::boutonImageAideClick() { m_aide->OuvrePages(); }

void TFenPrinc::ConstruitMenuAide() { m_aide->ConstruitMenu(Image(QStringLiteral("boutonImageAide"))); }

void TFenPrinc::AfficheAideEnLigne() { m_aide->AfficheAideEnLigne(); }

void TFenPrinc::AfficheCredits(const QString& ancre) { m_aide->AfficheCredits(ancre); }

void TFenPrinc::AfficheAPropos() { m_aide->AfficheAPropos(); }

// --- Base export --------------------------------------------------------------------------------

void TFenPrinc::boutonImageExporterClick() { m_export->Exporte(); }

bool TFenPrinc::ExporteCorpusTexte(const QString& chemin) { return m_export->ExporteCorpusTexte(chemin); }

bool TFenPrinc::ExportePartiesSelectionnees(const QString& chemin)
{
    return m_export->ExportePartiesSelectionnees(chemin);
}

// --- Navigation tree ----------------------------------------------------------------------------

void TFenPrinc::LieNoeudsNavig(QTreeWidgetItem* racine)
{
    if (!FenNavig || !racine)
        return;
    QTreeWidget* arbre = FenNavig->TreePages;
    // The nodes of a replaced base show nothing any more.
    for (int i = 0; i < arbre->topLevelItemCount(); ++i)
        for (int j = 0; QTreeWidgetItem* n = arbre->topLevelItem(i)->child(j); ++j)
            n->setData(0, kRoleFenetre, QVariant());
    // In the order the opening adds them: text, dictionary, section map, dictionary.
    const char* const fenetres[] = {"fenPreparation", "fenDicNum", "fenCarteParag", "fenDicNum"};
    for (int j = 0; j < racine->childCount() && j < 4; ++j)
        racine->child(j)->setData(0, kRoleFenetre, QString::fromLatin1(fenetres[j]));
    FenNavig->MontreNoeud = [this](QTreeWidgetItem* noeud) {
        const QString nom = noeud ? noeud->data(0, kRoleFenetre).toString() : QString();
        // Found when the node is selected: the section map is made again by its command.
        QWidget* fenetre = nom == QLatin1String("fenPreparation") ? fenPreparation.data()
                           : nom == QLatin1String("fenDicNum")    ? fenDicNum.data()
                           : nom == QLatin1String("fenCarteParag") ? fenCarteParag.data()
                                                                   : nullptr;
        if (!fenetre)
            return false;
        MontreFenetreNavig(fenetre);
        return true;
    };
}

void TFenPrinc::MontreFenetreNavig(QWidget* fenetre)
{
    if (!fenetre)
        return;
    for (int p = 0; p < FenMerePageFond->count(); ++p) {
        QWidget* page = FenMerePageFond->widget(p);
        if (page != fenetre && !page->isAncestorOf(fenetre))
            continue;
        QWidget* fenetrePage = p == 0   ? fenPreparation.data()
                               : p == 1 ? static_cast<QWidget*>(fenStatCorpus.data())
                                        : static_cast<QWidget*>(m_pages.Statistiques(p));
        AfficheFiche(p, OngletDe(fenetrePage, fenetre));
        break;
    }
    for (int i = 0; i < ListesGauche->count(); ++i)
        if (ListesGauche->widget(i) == fenetre || ListesGauche->widget(i)->isAncestorOf(fenetre))
            ListesGauche->setCurrentIndex(i);
    if (fenetre->isMinimized())
        fenetre->showNormal();
    fenetre->raise();
}
