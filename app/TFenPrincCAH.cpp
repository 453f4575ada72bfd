// The main window's clustering of forms: the partition the analysis works on, the parameter
// dialog that runs the clustering program, and the dendrogram on the partition page's
// clustering tab.

#include "TFenPrinc.h"

#include "Configuration.h"
#include "KVXE2userlang.h"
#include "PanneauRapport.h"
#include "ServicesFenPrinc.h"
#include "Partition.h"
#include "TFenGrapheCAHformes.h"
#include "TFenParamCAHformes.h"
#include "TFenStatPart.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

namespace {

// The base, folders and results font are those of the moment the dendrogram was made.
class HoteDendrogramme : public HoteCAHformes {
public:
    explicit HoteDendrogramme(TFenPrinc& fen)
        : m_fen(fen),
          m_base(fen.Base()),
          m_repUtils(fen.repUtils),
          m_repBin(fen.repBin),
          m_taillePolice(fen.config->taillePoliceResultats)
    {
    }

    const baseQuorix14* Base() const override { return m_base; }
    const InterfaceMessages* Messages() const override { return m_fen.tableMessages.get(); }
    QString RepUtils() const override { return m_repUtils; }
    QString RepBin() const override { return m_repBin; }
    int32_t TaillePoliceResultats() const override { return m_taillePolice; }
    TCouleur CouleurFondGraphiques() const override { return m_fen.config->couleurFondGraphiques; }
    void FixeCouleurFondGraphiques(TCouleur c) override { m_fen.config->couleurFondGraphiques = c; }
    Rapport* RapportCourant() const override { return m_fen.Session().RapportCourant(); }
    // Counted by the session, over every window of the kind.
    int32_t PrendNumero(const QString& genre) override { return m_fen.Session().PrendNumero(genre); }
    int32_t NumerosPris(const QString& genre) const override { return m_fen.Session().NumerosPris(genre); }

    void FixeFormesCourantes(const std::vector<int32_t>& f) override { m_fen.FixeFormesCourantes(f); }
    void FixeNomSelection(const QString& nom) override { m_fen.FixeNomSelection(nom); }
    QStringList ListeNomsPartitions() const override { return m_fen.ListeNomsPartitions(); }
    void EnvoieSelectionQueue(QObject* o) override { m_fen.EnvoieSelectionQueue(o); }
    void EnvoieSelectionConcordance(QObject* o) override { m_fen.EnvoieConcordanceMenu(o); }
    void EnvoieSelectionVentilation(QObject* o) override { m_fen.EnvoieSelectionVentilation(o); }
    void EnvoieSelectionCarte(QObject* o) override { m_fen.EnvoieSelectionCarteSeuil(o); }
    void EnvoieSelectionAccVoc(QObject* o) override { m_fen.EnvoieSelectionAccVoc(o); }
    void AfficheClassesSurAFC(const std::vector<std::vector<int32_t>>& lignes) override
    {
        m_fen.AfficheClassesSurAFC(lignes);
    }
    void BoiteMessage(const QString& texte, bool erreur) override { m_fen.Avertit(texte, erreur); }

private:
    TFenPrinc& m_fen;
    const baseQuorix14* m_base;
    QString m_repUtils, m_repBin;
    int32_t m_taillePolice;
};

}  // namespace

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

std::unique_ptr<HoteCAHformes> TFenPrinc::HoteFenCAH()
{
    return std::make_unique<HoteDendrogramme>(*this);
}

void TFenPrinc::boutonImageCAHClick()
{
    if (!PartitionAAnalyser())
        return;
    delete fenParamCAH.data();
    auto* dialogue = new TFenParamCAHformes(this, repUtils, tableMessages.get(), std::make_unique<HoteCalculFenPrinc>(*this));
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
