#include "CommandesAFC.h"

#include "Configuration.h"
#include "FocusCommande.h"
#include "HoteCommandes.h"
#include "JaugeStatut.h"
#include "ReglagesProgramme.h"
#include "HoteGrapheAFC.h"
#include "PagesCentrales.h"
#include "PanneauRapport.h"
#include "Partition.h"
#include "HoteCalculFenPrinc.h"
#include "SessionCorpus.h"
#include "StyleElementAFC.h"
#include "TFenGrapheAFC.h"
#include "TFenGrapheAFCExtraitTextePartie.h"
#include "TFenGrapheCAHListeFormes.h"
#include "TFenParamAFC.h"
#include "TFenStatPart.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// The map of one central page. The results font is the one of the moment the map was made.
class HoteCartePage : public HoteGrapheAFC {
public:
    HoteCartePage(HoteCommandes& hote, SessionCorpus& session, StyleElementAFC& style, int32_t page)
        : m_hote(hote),
          m_session(session),
          m_style(style),
          m_page(page),
          m_police(hote.Programme().config->policeResultats),
          m_taillePolice(hote.Programme().config->taillePoliceResultats),
          m_direction(hote.Programme().config->directionTexte)
    {
    }

    Configuration* Reglages() const override { return m_hote.Programme().config.get(); }
    StyleElementAFC* StyleElement() const override { return &m_style; }
    QString PoliceResultats() const override { return m_police; }
    int32_t TaillePoliceResultats() const override { return m_taillePolice; }
    QString DirectionTexte() const override { return m_direction; }
    Rapport* RapportCourant() const override { return m_session.RapportCourant(); }
    // Counted by the session, over every window of the kind.
    int32_t PrendNumero(const QString& genre) override { return m_session.PrendNumero(genre); }
    int32_t NumerosPris(const QString& genre) const override { return m_session.NumerosPris(genre); }

    void FixeNomSelection(const QString& nom) override { m_hote.FixeNomSelection(nom); }
    void FixeFormesCourantes(const std::vector<int32_t>& formes) override { m_hote.FixeFormesCourantes(formes); }
    void FixeTermeCourant(int32_t terme) override { m_hote.FixeTermeCourant(terme); }
    // The map's classes are those of its own page, whatever page the last command worked on.
    std::vector<int32_t> FormesClasse(int32_t classe) const override
    {
        return m_hote.RetourneFormesClasseCAH(classe, m_page);
    }
    bool ListeFormesClasses() const override { return true; }
    void ListeFormesClasse(int32_t classe, const QString& nom) override
    {
        TFenGrapheCAHListeFormes liste(m_hote.Proprietaire(), m_session.Base(), m_hote.RetourneFormesClasseCAH(classe, m_page),
                                       classe, nom, m_hote.Messages(), m_hote.Programme().config->taillePoliceResultats,
                                       m_hote.Utilisateur());
        m_hote.Utilisateur().ExecuteDialogue(liste);
    }
    QStringList ListeNomsPartitions() const override { return m_hote.ListeNomsPartitions(); }
    void Concordance(QObject* item) override { m_hote.EnvoieConcordanceMenu(item); }
    void VentilationNouvellePartition(QObject* item) override { m_hote.AfficheVentilationNouvellePartition(item); }
    void Ventilation(QObject* item) override { m_hote.AfficheVentilation(item); }
    void VentilationSelection(QObject* item) override { m_hote.EnvoieSelectionVentilation(item); }
    void CarteSections(QObject* item) override { m_hote.EnvoieSelectionCarte(item); }
    void Accroissement(QObject* item) override { m_hote.EnvoieSelectionAccVoc(item); }
    void Queue(QObject* item) override { m_hote.EnvoieSelectionQueue(item); }
    void AfficheIntervallesCarte(const std::vector<std::pair<int32_t, int32_t>>& intervalles) override
    {
        m_hote.AfficheIntervallesCarte(intervalles, true);
    }
    void Specificites() override { m_hote.BtnSpecifsPrincClick(); }
    bool EnregistreImage(const QImage& image, const QString& nom) override { return m_hote.EnregistreImage(image, nom); }
    void AfficheStatut(const QString& texte) override { m_hote.Statut().AfficheTexte(texte); }
    DialoguesUtilisateur& Utilisateur() override { return m_hote.Utilisateur(); }

private:
    HoteCommandes& m_hote;
    SessionCorpus& m_session;
    StyleElementAFC& m_style;
    int32_t m_page;
    QString m_police;
    int32_t m_taillePolice;
    QString m_direction;
};

}  // namespace

CommandesAFC::CommandesAFC(HoteCommandes& hote, SessionCorpus& session, PagesCentrales& pages,
                           QPointer<QDialog>& dialogue, const QString& repProgramme)
    : m_hote(hote),
      m_session(session),
      m_pages(pages),
      m_pageCourante(session.pageCourante),
      m_dialogue(dialogue),
      m_repProgramme(repProgramme)
{
}

void CommandesAFC::Clic()
{
    gestionnaireFiches14* fiches = m_hote.Fiches();
    if (!m_hote.ExigeBase() || !fiches)
        return;
    m_pageCourante = fiches->RetournePageCourante();
    if (m_pageCourante < 2) {
        if (!m_hote.BoutonPartitionDropClick())
            return;
        m_pageCourante = fiches->RetournePageCourante();
        if (m_pageCourante < 2)
            return;
    }
    TFenStatPart* statistiques = m_pages.Statistiques(m_pageCourante);
    if (!statistiques || !statistiques->partition())
        return;
    m_session.FixePartitionCourante(statistiques->partition());
    Partition* partition = m_session.PartitionCourante();
    if (partition->NbParties < 3) {
        m_hote.Signale(m_hote.Message(201), true);
        return;
    }
    // Two active parts give a single factor: there is no plane to show.
    if (std::count(partition->PartiesActives.begin(), partition->PartiesActives.end(), 1) < 3) {
        m_hote.Signale(m_hote.Message(500), true);
        return;
    }

    delete m_dialogue.data();
    auto* dialogue = new TFenParamAFC(m_hote.Proprietaire(), m_hote.Messages(), partition, m_hote.Programme().repUtils,
                                      m_hote.Programme().config->policeInterface, std::make_unique<HoteCalculFenPrinc>(m_hote));
    m_dialogue = dialogue;
    const int resultat = dialogue->Execute();
    m_hote.Statut().Avance(0);
    // The row table in the tools folder is this run's now, whether it succeeded or not.
    if (dialogue->MoteurLance())
        m_pages.FixeCarteDesLignes(nullptr);
    if (resultat != QDialog::Accepted)
        return;
    if (QWidget* onglet = m_pages.Onglet(m_pageCourante))
        onglet->setEnabled(true);
    const QString coordonnees = m_hote.Programme().repUtils + QStringLiteral("coor_co.txt");
    if (!QFileInfo::exists(coordonnees))
        return;

    // The previous window of the page goes; every holder reads null from now on.
    delete m_pages.CarteAFC(m_pageCourante);
    auto* resultats = new TFenGrapheAFC(nullptr, m_repProgramme, m_hote.Messages(), m_session.PartitionCourante(),
                                        coordonnees, HoteCarte(m_pageCourante));
    m_pages.FixeCarteAFC(m_pageCourante, resultats);
    m_pages.FixeCarteDesLignes(resultats);
    if (PanneauRapport* panneau = m_hote.Panneau())
        panneau->FixeConstructeur(
            QStringLiteral("AFC"),
            {[this](int32_t page) { return qobject_cast<TFenGrapheAFC*>(m_pages.CarteAFC(page)) != nullptr; },
             [this](int32_t page) {
                 if (auto* carte = qobject_cast<TFenGrapheAFC*>(m_pages.CarteAFC(page)))
                     carte->ajouterAFCAuRapport();
             }});
    statistiques->FixeFenAFC(resultats);
    resultats->show();
    statistiques->AfficheOngletAFC();
    fiches->MontreFiche(m_pageCourante, 2);
    fiches->AjouteHistorique(m_pageCourante, 2);
    m_hote.AfficheFiche(m_pageCourante, 2);
    // The user goes on among the map's points.
    FocusAuResultat(resultats->Surface);
}

std::unique_ptr<HoteGrapheAFC> CommandesAFC::HoteCarte(int32_t page)
{
    return std::make_unique<HoteCartePage>(m_hote, m_session, m_style, page);
}

void CommandesAFC::ExtraitPartie(int32_t page, int32_t partie)
{
    TFenStatPart* statistiques = m_pages.Statistiques(page);
    if (!statistiques || !statistiques->partition())
        return;
    const Configuration& reglages = *m_hote.Programme().config;
    TFenGrapheAFCExtraitTextePartie extrait(statistiques, m_hote.Messages(), 200, statistiques->partition(), partie,
                                            reglages.policeResultats, reglages.taillePoliceResultats,
                                            reglages.directionTexte, m_hote.Utilisateur());
    extrait.move(extrait.x(), 1);
    extrait.Execute();
}
