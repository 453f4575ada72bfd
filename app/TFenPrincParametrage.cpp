// The main window's text-file command: the corpus set-up page in place of the base's pages,
// the text chosen and its segmentation into a base.

#include "TFenPrinc.h"

#include "Configuration.h"
#include "CurseurSablier.h"
#include "HoteCommandesFenPrinc.h"
#include "HoteParametrageCorpusFenPrinc.h"
#include "KVXE2userlang.h"
#include "OutilsExternes.h"
#include "TFenParametrageCorpus.h"
#include "TOngletsCouleur.h"
#include "TOptionsOpenDialog.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

namespace {

// The text the user chose becomes the current one; the path panel names the file worked on:
// the text now, its base once it is opened.
void TexteChoisi(SessionCorpus& session, JaugeStatut& statut, const QString& chemin)
{
    session.texteCourant.FixeChemin(chemin);
    statut.Panneau(2)->setText(chemin);
}

}  // namespace

void TFenPrinc::boutonImageFichierClick()
{
    // What a command that takes no text puts back: the open base's pages, their sheets and the
    // left panel as they were.
    const bool pagesMontrees = BaseOuverte() && gestionnaireFiches && !FenMerePageFond->isHidden();
    const gestionnaireFiches14 fiches = pagesMontrees ? *gestionnaireFiches : gestionnaireFiches14();
    const bool panneauReduit = PanneauReduit();
    const int largeurPanneau = PanneauFond->maximumWidth();
    const bool parametrage = m_pages.parametrageOuvert;

    MasqueFeuilles(true);
    ReduitPanneauFond(true);
    OuvreParametrageCorpus();
    // At start the page shows without its file dialog.
    const bool texteChoisi =
        !m_pages.premiereUtilisation && qobject_cast<TFenParametrageCorpus*>(FenParametrageCorpus.data())->ImageFichier2Click();
    const bool demarrage = m_pages.premiereUtilisation;
    m_pages.premiereUtilisation = false;
    m_pages.parametrageOuvert = true;
    if (demarrage || !BaseOuverte())
        return;
    if (texteChoisi || !pagesMontrees) {
        // The set-up page stands in place of the base's pages until a base is open again: the
        // commands that would show them are switched off rather than do nothing.
        ActiveCommandesBase(false);
        return;
    }
    if (QWidget* page = FenParametrageCorpus.data()) {
        page->hide();
        page->deleteLater();
    }
    FenMerePageFond->show();
    *gestionnaireFiches = fiches;
    ReduitPanneauFond(panneauReduit);
    PanneauFond->setFixedWidth(largeurPanneau);
    montreListesGauche();
    m_pages.parametrageOuvert = parametrage;
}

void TFenPrinc::OuvreParametrageCorpus()
{
    if (QWidget* ancien = FenParametrageCorpus.data()) {
        // Later: this may run inside a handler of the old page.
        ancien->hide();
        ancien->deleteLater();
    }
    auto* dialogue = new TFenParametrageCorpus(ZoneClient, m_hotes.parametrage.get());
    FenParametrageCorpus = dialogue;
    ZoneClient->layout()->addWidget(dialogue);
    TraduitFenParametrage();
    dialogue->EditDelimiteursCorpus->setText(QStringLiteral(".,:;!?/_-\"'()[]{}$"));
    dialogue->LabelNomCourt->setText(m_session.texteCourant.nomTexte);
    dialogue->LabelRepertoire->setText(m_session.texteCourant.repTexte);
    dialogue->show();
}

TFenParametrageCorpus* TFenPrinc::AssureParametrageCorpus()
{
    auto* dialogue = qobject_cast<TFenParametrageCorpus*>(FenParametrageCorpus.data());
    if (!dialogue) {
        OuvreParametrageCorpus();
        dialogue = qobject_cast<TFenParametrageCorpus*>(FenParametrageCorpus.data());
    }
    return dialogue;
}

void TFenPrinc::TransmetTexteParametrage(const QString& delimFormes, const QString& delimSections)
{
    TexteChoisi(m_session, *m_statut, m_session.texteCourant.cheminTexte);
    TFenParametrageCorpus* dialogue = AssureParametrageCorpus();
    dialogue->FixeFichierTexte(m_session.texteCourant.cheminTexte, delimFormes, delimSections);
    dialogue->show();
}

bool TFenPrinc::ChoisitFichierTexte(const QString& dossier, const QString& nom)
{
    TOptionsOpenDialog dialogue(this, m_hotes.parametrage.get());
    dialogue.setNameFilter(m_reglages.Message(202).trimmed() + QStringLiteral(" (*.txt)"));
    if (!dossier.isEmpty())
        dialogue.setDirectory(dossier);
    if (!nom.isEmpty())
        dialogue.selectFile(nom);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return false;
    TexteChoisi(m_session, *m_statut, dialogue.selectedFiles().first());
    return true;
}

QString TFenPrinc::RetourneEncodageDetecte(const QString& chemin) const
{
    return quorix::RetourneEncodageDetecte(m_reglages.repUtils, chemin);
}

void TFenPrinc::FixeDelimiteurs(const QString& formes, const QString& sections)
{
    m_session.delimiteursFormes = formes;
    m_session.delimiteursSections = sections;
}

bool TFenPrinc::EcritConfiguration()
{
    return m_reglages.config && m_reglages.config->EcritConfiguration(PanneauFond->maximumWidth());
}

bool TFenPrinc::SegmenteTexte(const QString& cheminTexte)
{
    if (cheminTexte.isEmpty() || cheminTexte == QLatin1String("0"))
        return false;
    bool ok = false;
    {
        CurseurSablier sablier;
        AfficheMessageStatut(173);
        const ParametresSegmentation p{m_reglages.repUtils,     m_reglages.repBases, m_reglages.delimsFixes2,
                                       m_reglages.delimsFixes1, m_session.delimiteursFormes,   m_session.delimiteursSections};
        ok = m_session.texteCourant.Segmente(cheminTexte, p, m_reglages.tableMessages.get(), m_statut->Rappel(),
                                   [this](const QString& t) { AfficheTexteStatut(t); },
                                   [this](const QString& t) { m_hotes.commandes->Signale(t, true); });
    }
    // The base the check reads and the open command opens.
    m_session.dossierBase = m_session.texteCourant.repBaseSegmentee;
    m_session.nomCourtBase = m_session.texteCourant.nomCourtBase;
    if (QProgressBar* jauge = m_statut->Jauge())
        jauge->setValue(0);
    return ok;
}
