// The main window's correspondence analysis: the command on the current partition, its
// parameter dialog, and the window of the results docked on the partition window's AFC tab.

#include "TFenPrinc.h"
#include "TFenGrapheCAHformes.h"
#include "TFenGrapheCAHListeFormes.h"

#include "Configuration.h"
#include "KVXE2userlang.h"
#include "PanneauRapport.h"
#include "ServicesFenPrinc.h"
#include "Partition.h"
#include "TFenGrapheAFC.h"
#include "TFenGrapheAFCExtraitTextePartie.h"
#include "TFenParamAFC.h"
#include "TFenStatPart.h"
#include "gestionnaireFiches14.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// The map of one central page. The results font is the one of the moment the map was made.
class HoteCartePage : public HoteGrapheAFC {
public:
    HoteCartePage(TFenPrinc& fen, int32_t page)
        : m_fen(fen),
          m_page(page),
          m_police(fen.config->policeResultats),
          m_taillePolice(fen.config->taillePoliceResultats),
          m_direction(fen.config->directionTexte)
    {
    }

    Configuration* Reglages() const override { return m_fen.config.get(); }
    StyleElementAFC* StyleElement() const override { return &m_fen.styleElementAFC; }
    QString PoliceResultats() const override { return m_police; }
    int32_t TaillePoliceResultats() const override { return m_taillePolice; }
    QString DirectionTexte() const override { return m_direction; }
    Rapport* RapportCourant() const override { return m_fen.Session().RapportCourant(); }
    // Counted by the session, over every window of the kind.
    int32_t PrendNumero(const QString& genre) override { return m_fen.Session().PrendNumero(genre); }
    int32_t NumerosPris(const QString& genre) const override { return m_fen.Session().NumerosPris(genre); }

    void FixeNomSelection(const QString& nom) override { m_fen.FixeNomSelection(nom); }
    void FixeFormesCourantes(const std::vector<int32_t>& formes) override { m_fen.FixeFormesCourantes(formes); }
    void FixeTermeCourant(int32_t terme) override { m_fen.FixeTermeCourant(terme); }
    // The map's classes are those of its own page, whatever page the last command worked on.
    std::vector<int32_t> FormesClasse(int32_t classe) const override
    {
        return m_fen.RetourneFormesClasseCAH(classe, m_page);
    }
    bool ListeFormesClasses() const override { return true; }
    void ListeFormesClasse(int32_t classe, const QString& nom) override
    {
        TFenGrapheCAHListeFormes liste(&m_fen, m_fen.Base(), m_fen.RetourneFormesClasseCAH(classe, m_page), classe,
                                       nom, m_fen.tableMessages.get(), m_fen.config->taillePoliceResultats);
        if (TFenGrapheCAHformes::ExecuteListe)
            TFenGrapheCAHformes::ExecuteListe(liste);
        else
            liste.exec();
    }
    QStringList ListeNomsPartitions() const override { return m_fen.ListeNomsPartitions(); }
    void Concordance(QObject* item) override { m_fen.EnvoieConcordanceMenu(item); }
    void VentilationNouvellePartition(QObject* item) override { m_fen.AfficheVentilationNouvellePartition(item); }
    void Ventilation(QObject* item) override { m_fen.AfficheVentilation(item); }
    void VentilationSelection(QObject* item) override { m_fen.EnvoieSelectionVentilation(item); }
    void CarteSections(QObject* item) override { m_fen.EnvoieSelectionCarte(item); }
    void Accroissement(QObject* item) override { m_fen.EnvoieSelectionAccVoc(item); }
    void Queue(QObject* item) override { m_fen.EnvoieSelectionQueue(item); }
    void AfficheIntervallesCarte(const std::vector<std::pair<int32_t, int32_t>>& intervalles) override
    {
        m_fen.AfficheIntervallesCarte(intervalles, true);
    }
    void Specificites() override { m_fen.BtnSpecifsPrincClick(); }
    bool EnregistreImage(const QImage& image, const QString& nom) override { return m_fen.EnregistreImage(image, nom); }
    void AfficheStatut(const QString& texte) override { m_fen.AfficheTexteStatut(texte); }

private:
    TFenPrinc& m_fen;
    int32_t m_page;
    QString m_police;
    int32_t m_taillePolice;
    QString m_direction;
};

}  // namespace

void TFenPrinc::boutonImageAFCClick()
{
    if (!ExigeBase() || !gestionnaireFiches)
        return;
    pageCourante = gestionnaireFiches->RetournePageCourante();
    if (pageCourante < 2) {
        if (!BoutonPartitionDropClick())
            return;
        pageCourante = gestionnaireFiches->RetournePageCourante();
        if (pageCourante < 2)
            return;
    }
    TFenStatPart* statistiques = FenStatPartPage(pageCourante);
    if (!statistiques || !statistiques->partition())
        return;
    m_session.FixePartitionCourante(statistiques->partition());
    if (PartitionCourante()->NbParties < 3) {
        Signale(Message(201), true);
        return;
    }
    // Two active parts give a single factor: there is no plane to show.
    if (std::count(PartitionCourante()->PartiesActives.begin(), PartitionCourante()->PartiesActives.end(), 1) < 3) {
        Signale(Message(500), true);
        return;
    }

    delete fenParamAFC.data();
    auto* dialogue = new TFenParamAFC(this, tableMessages.get(), PartitionCourante(), repUtils, config->policeInterface,
                                      std::make_unique<HoteCalculFenPrinc>(*this));
    fenParamAFC = dialogue;
    const int resultat = dialogue->Execute();
    AvanceJauge(0);
    if (resultat != QDialog::Accepted)
        return;
    if (QWidget* onglet = m_pages.Onglet(pageCourante))
        onglet->setEnabled(true);
    const QString coordonnees = repUtils + QStringLiteral("coor_co.txt");
    if (!QFileInfo::exists(coordonnees))
        return;

    // The previous window of the page goes; every holder reads null from now on.
    delete m_pages.CarteAFC(pageCourante);
    auto* resultats = new TFenGrapheAFC(nullptr, repProgramme, tableMessages.get(), PartitionCourante(), coordonnees,
                                        HoteCarteAFC(pageCourante));
    m_pages.FixeCarteAFC(pageCourante, resultats);
    if (panneauRapport)
        panneauRapport->FixeConstructeur(
            QStringLiteral("AFC"),
            {[this](int32_t page) { return qobject_cast<TFenGrapheAFC*>(FenAFCPage(page)) != nullptr; },
             [this](int32_t page) {
                 if (auto* carte = qobject_cast<TFenGrapheAFC*>(FenAFCPage(page)))
                     carte->ajouterAFCAuRapport();
             }});
    statistiques->FixeFenAFC(resultats);
    resultats->show();
    statistiques->AfficheOngletAFC();
    gestionnaireFiches->MontreFiche(pageCourante, 2);
    gestionnaireFiches->AjouteHistorique(pageCourante, 2);
    AfficheFiche(pageCourante, 2);
}

std::unique_ptr<HoteGrapheAFC> TFenPrinc::HoteCarteAFC(int32_t page)
{
    return std::make_unique<HoteCartePage>(*this, page);
}

void TFenPrinc::ExtraitPartieStatPart(int32_t page, int32_t partie)
{
    TFenStatPart* statistiques = FenStatPartPage(page);
    if (!statistiques || !statistiques->partition())
        return;
    TFenGrapheAFCExtraitTextePartie extrait(statistiques, tableMessages.get(), 200, statistiques->partition(), partie,
                                            config->policeResultats, config->taillePoliceResultats,
                                            config->directionTexte);
    extrait.move(extrait.x(), 1);
    extrait.Execute();
}
