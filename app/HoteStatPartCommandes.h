#pragma once
// What the partition windows ask of the rest of the program. One host serves them all, so that
// their report elements share one count. The parts handed to a group window are the main
// window's, which exist once a base is open.

#include "CommandesPartition.h"
#include "Configuration.h"
#include "Corpus.h"
#include "HoteCommandes.h"
#include "HoteStatPart.h"
#include "JaugeStatut.h"
#include "PagesCentrales.h"
#include "Partition.h"
#include "ReglagesProgramme.h"
#include "SessionCorpus.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

class HoteStatPartCommandes : public HoteStatPart {
public:
    HoteStatPartCommandes(CommandesPartition& commandes, HoteCommandes& hote, SessionCorpus& session,
                          const PagesCentrales& pages)
        : m_commandes(commandes), m_hote(hote), m_session(session), m_pages(pages)
    {
    }

    QString PoliceResultats() const override { return m_hote.Programme().config->policeResultats; }
    int32_t TaillePoliceResultats() const override { return m_hote.Programme().config->taillePoliceResultats; }
    void AfficheFiche(int32_t page, int32_t onglet) override { m_hote.AfficheFiche(page, onglet); }
    void Specificites() override { m_commandes.Specificites(); }
    void AfficheIntervallesCarte(const std::vector<std::pair<int32_t, int32_t>>& intervalles) override
    {
        m_hote.AfficheIntervallesCarte(intervalles, true);
    }
    void AfficheVentilation() override { m_hote.AfficheVentilation(nullptr); }
    void FixeFormesCourantes(const std::vector<int32_t>& formes) override { m_hote.FixeFormesCourantes(formes); }
    void FixeSegmentsCourants(const std::vector<int32_t>& segments) override { m_hote.FixeSegmentsCourants(segments); }
    void ConcordanceFormes() override { m_hote.EnvoieSelectionConcordance(nullptr); }
    void ConcordanceSegments() override { m_hote.EnvoieSegmentsConcordance(nullptr); }
    QStringList ListeNomsPartitions() const override { return m_pages.NomsPartitions(); }
    // The grid's menu has just made its row's term the current one: that term is charted.
    void VentilationSelectionDictionnaire(const QString& partition) override
    {
        QAction item;
        item.setData(partition);
        m_hote.AfficheVentilation(&item);
    }
    void CarteSectionsTermesCourants() override { m_hote.EnvoieSelectionCarte(nullptr); }
    void ExtraitPartie(int32_t partie) override { m_hote.ExtraitPartieStatPart(PageFiches(m_hote), partie); }
    QString DossierTxtRecod() const override { return m_hote.Programme().repTxtRecod; }
    QString DossierOutils() const override { return m_hote.Programme().repUtils; }
    QString ChoixFichierListe(const QString& filtre) override
    {
        return m_hote.ChoisitFichierEnregistrement(m_hote.Programme().repWorkspace, filtre);
    }
    void Signale(const QString& texte, bool erreur) override { m_hote.Signale(texte, erreur); }
    TCouleur CouleurTresse() const override { return m_hote.Programme().config->couleurTresse; }
    void FixeCouleurTresse(TCouleur couleur) override { m_hote.Programme().config->couleurTresse = couleur; }
    void AvanceJauge(int32_t n) override { m_hote.Statut().Avance(n); }
    Partition* PartitionCourante() const override { return m_session.PartitionCourante(); }
    baseQuorix14* BaseCorpus() const override
    {
        const Corpus& registre = m_session.Registre();
        return registre.Bases.empty() ? nullptr : registre.Bases.front();
    }
    HoteListe& HotesGroupe() const override { return m_hote.HotesFenetres(); }
    Rapport* RapportOuvert() const override { return m_session.RapportCourant(); }
    int32_t CompteurRapport() const override { return m_compteurRapport; }
    int32_t PrendNumeroRapport() override { return m_compteurRapport++; }
    DialoguesUtilisateur& Utilisateur() override { return m_hote.Utilisateur(); }

    // The page of the registry's current sheet; -1 before the first base.
    static int32_t PageFiches(const HoteCommandes& hote)
    {
        const gestionnaireFiches14* fiches = hote.Fiches();
        return fiches ? fiches->RetournePageCourante() : -1;
    }

private:
    CommandesPartition& m_commandes;
    HoteCommandes& m_hote;
    SessionCorpus& m_session;
    const PagesCentrales& m_pages;
    // Only grows while the program runs, as the charts' count does.
    int32_t m_compteurRapport = 0;
};
