// The main window's clustering of forms: the partition the analysis works on, the parameter
// dialog that runs the clustering program, and the dendrogram on the partition page's
// clustering tab.

#include "TFenPrinc.h"

#include "Configuration.h"
#include "KVXE2userlang.h"
#include "Partition.h"
#include "TFenGrapheCAHformes.h"
#include "TFenParamCAHformes.h"
#include "TFenStatPart.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

bool TFenPrinc::PartitionAAnalyser()
{
    if (!ExigeBase() || !gestionnaireFiches)
        return false;
    pageCourante = gestionnaireFiches->RetournePageCourante();
    if (pageCourante < 2) {
        BoutonPartitionDropClick();
        pageCourante = gestionnaireFiches->RetournePageCourante();
        if (pageCourante < 2)
            return false;
    }
    const TFenStatPart* stat = FenStatPartPage(pageCourante);
    if (!stat || !stat->partition())
        return false;
    m_session.FixePartitionCourante(stat->partition());
    if (PartitionCourante()->NbParties < 3) {
        Signale(Message(201), true);
        return false;
    }
    return true;
}

HoteCAHformes TFenPrinc::HoteFenCAH()
{
    HoteCAHformes h;
    h.base = Base();
    h.messages = tableMessages.get();
    h.repUtils = repUtils;
    h.repBin = repBin;
    h.taillePoliceResultats = config->taillePoliceResultats;
    h.couleurFondGraphiques = [this] { return config->couleurFondGraphiques; };
    h.fixeCouleurFondGraphiques = [this](TCouleur c) { config->couleurFondGraphiques = c; };
    h.fixeFormesCourantes = [this](const std::vector<int32_t>& f) { FixeFormesCourantes(f); };
    h.fixeNomSelection = [this](const QString& nom) { FixeNomSelection(nom); };
    h.listeNomsPartitions = [this] { return ListeNomsPartitions(); };
    h.envoieSelectionQueue = [this](QObject* o) { EnvoieSelectionQueue(o); };
    h.envoieSelectionConcordance = [this](QObject* o) { EnvoieConcordanceMenu(o); };
    h.envoieSelectionVentilation = [this](QObject* o) { EnvoieSelectionVentilation(o); };
    h.envoieSelectionCarte = [this](QObject* o) { EnvoieSelectionCarteSeuil(o); };
    h.envoieSelectionAccVoc = [this](QObject* o) { EnvoieSelectionAccVoc(o); };
    h.afficheClassesSurAFC = [this](const std::vector<std::vector<int32_t>>& lignes) { AfficheClassesSurAFC(lignes); };
    h.boiteMessage = [this](const QString& texte, bool erreur) { Signale(texte, erreur); };
    return h;
}

void TFenPrinc::boutonImageCAHClick()
{
    if (!PartitionAAnalyser())
        return;
    delete fenParamCAH.data();
    auto* dialogue = new TFenParamCAHformes(
        this, repUtils, tableMessages.get(), [this](const QString& texte, bool erreur) { Signale(texte, erreur); },
        RappelAttente());
    fenParamCAH = dialogue;
    const int resultat = ExecuteDialogueModal(*dialogue);
    AvanceJauge(0);
    // Only this run's classes are shown: a run that wrote none has told the user.
    if (resultat != QDialog::Accepted || !dialogue->ClassesCalculees())
        return;
    TFenStatPart* stat = FenStatPartPage(pageCourante);
    if (!stat)
        return;
    if (QWidget* onglet = m_pages.Onglet(pageCourante))
        onglet->setEnabled(true);
    // The new clustering replaces the page's earlier dendrogram.
    delete m_pages.Dendrogramme(pageCourante);
    // Made without a parent: docking it lays it out in the tab.
    auto* dendrogramme = new TFenGrapheCAHformes(nullptr, PartitionCourante(), HoteFenCAH());
    m_pages.FixeDendrogramme(pageCourante, dendrogramme);
    stat->FixeFenCAHF(dendrogramme);
    stat->AfficheOngletCAHF();
    if (panneauRapport)
        panneauRapport->FixeConstructeur(
            QStringLiteral("CAH_FORM"),
            {[this](int32_t page) { return m_pages.Dendrogramme(page) != nullptr; },
             [this](int32_t page) {
                 if (auto* f = qobject_cast<TFenGrapheCAHformes*>(m_pages.Dendrogramme(page)))
                     f->ajouterCAHAuRapport();
             }});
    const int32_t onglet = stat->IndexOnglet(QStringLiteral("TabCAHF"));
    gestionnaireFiches->MontreFiche(pageCourante, onglet);
    gestionnaireFiches->AjouteHistorique(pageCourante, onglet);
    AfficheFiche(pageCourante, onglet);
}
