/*
 * Adapts the main window's parts to what the section map asks of its host. Nothing is cached:
 * settings, colours and session are looked up at each call, so the map sees a change at its next
 * request. Specificity lists and the export counter go through the map's command object.
 */
#pragma once
// The map's host: the main window's settings, palette, session and specificities list.

#include "CommandesCarte.h"
#include "Configuration.h"
#include "HoteCommandes.h"
#include "Palette.h"
#include "PrimSpec.h"
#include "ReglagesProgramme.h"
#include "SessionCorpus.h"
#include "TFenCarteParag.h"

class HoteCarteCommandes : public HoteCarte {
public:
    // Only references are kept, so all five arguments must outlive this host; repRapport has to be
    // a lasting string, not a temporary.
    HoteCarteCommandes(CommandesCarte& commandes, HoteCommandes& hote, SessionCorpus& session, Palette& couleurs,
                       const QString& repRapport)
        : m_commandes(commandes), m_hote(hote), m_session(session), m_couleurs(couleurs), m_repRapport(repRapport)
    {
    }

    int32_t LgBoites() const override { return m_hote.Programme().config->carteSectionsLgBoites; }
    int32_t NbBoitesLigne() const override { return m_hote.Programme().config->carteSectionsNbBoitesLigne; }
    void FixeReglages(int32_t lg, int32_t nb) override
    {
        // Both values go as given into the shared configuration, so the two getters above return
        // them from the next call on.
        m_hote.Programme().config->carteSectionsLgBoites = lg;
        m_hote.Programme().config->carteSectionsNbBoitesLigne = nb;
    }
    // The result can be empty, so the map has to test it before using the colour.
    std::optional<TCouleur> CouleurCourante() const override { return m_couleurs.CouleurCourante(); }
    const Corpus* Registre() const override { return &m_session.Registre(); }
    Rapport* RapportCourant() const override { return m_session.RapportCourant(); }
    QString DossierExports() const override { return m_repRapport; }
    void AfficheSpecifs(std::vector<StructSpec> liste, int32_t n, const QString& corpRef, const QString& parties,
                        std::unique_ptr<PrimSpec> parametres) override
    {
        // The moves give up the list and the parameters, and the host keeps nothing of either.
        m_commandes.AfficheSpecifs(std::move(liste), n, corpRef, parties, std::move(parametres));
    }
    DialoguesUtilisateur& Utilisateur() override { return m_hote.Utilisateur(); }
    // Returned by reference, so the map can advance the counter itself and the value lasts beyond
    // this host.
    int32_t& CompteurExports() override { return m_commandes.CompteurExportsCarte(); }
    CouleursTgen& CouleursGroupes() override { return m_couleurs.couleursGroupes; }
    QString PoliceResultats() const override { return m_hote.Programme().config->policeResultats; }
    int32_t TaillePoliceResultats() const override { return m_hote.Programme().config->taillePoliceResultats; }

private:
    CommandesCarte& m_commandes;
    HoteCommandes& m_hote;
    SessionCorpus& m_session;
    Palette& m_couleurs;
    const QString& m_repRapport;
};
