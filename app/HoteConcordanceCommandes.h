/*
 * Gives the concordance windows what they need from outside by translating each HoteConcordance
 * request into a call on the command groups' host, the session or the palette. Values are read at
 * each call, so a changed font or colour is seen the next time it is asked for. The settings must
 * already be loaded, because config is dereferenced directly.
 */
#pragma once
// The concordance's host: the main window's settings, palette, gauge, section map and session.

#include "Configuration.h"
#include "HoteCommandes.h"
#include "JaugeStatut.h"
#include "Palette.h"
#include "ReglagesProgramme.h"
#include "SessionCorpus.h"
#include "TFenConcor.h"

class HoteConcordanceCommandes : public HoteConcordance {
public:
    // The three objects are borrowed and must outlive this host.
    HoteConcordanceCommandes(HoteCommandes& hote, SessionCorpus& session, Palette& couleurs)
        : m_hote(hote), m_session(session), m_couleurs(couleurs)
    {
    }

    QString PoliceResultats() const override { return m_hote.Programme().config->policeResultats; }
    int32_t TaillePoliceResultats() const override { return m_hote.Programme().config->taillePoliceResultats; }
    QString DirectionTexte() const override { return m_hote.Programme().config->directionTexte; }
    QString DossierOutils() const override { return m_hote.Programme().repUtils; }
    TCouleur CouleurCourante() const override { return m_couleurs.CouleurCourante(); }
    void AfficheOccurrencesCarte(const std::vector<int32_t>& positions) override
    {
        m_hote.AfficheOccurrencesCarte(positions);
    }
    // The second argument is fixed at true, so whatever the concordance reports through here
    // appears as an error.
    void SignaleErreur(const QString& texte) override { m_hote.Signale(texte, true); }
    // Returns a callback that takes one integer, so the caller can drive the gauge without knowing
    // JaugeStatut.
    std::function<void(int32_t)> Jauge() const override { return m_hote.Statut().Rappel(); }
    // Takes the address of the session's own object: the pointer is not null and the caller must
    // not delete it.
    const Corpus* Registre() const override { return &m_session.Registre(); }
    Rapport* RapportCourant() const override { return m_session.RapportCourant(); }

private:
    HoteCommandes& m_hote;
    SessionCorpus& m_session;
    Palette& m_couleurs;
};
