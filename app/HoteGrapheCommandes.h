/*
 * Connects the chart windows to the settings, the shared palette, the session and the section map.
 * Nothing is copied at construction: each answer is read through a reference at the time of the
 * call. The background colour is written back into the run's settings, so the dendrograms read the
 * same value.
 */
#pragma once
// What the chart windows ask of the rest of the program.

#include "Configuration.h"
#include "Corpus.h"
#include "HoteCommandes.h"
#include "HoteListeFenPrinc.h"
#include "Palette.h"
#include "ReglagesProgramme.h"
#include "SessionCorpus.h"
#include "TFenGraphe.h"

class HoteGrapheCommandes : public HoteGraphe {
public:
    // services is a reference to the unique_ptr itself, so the host sees it being filled or
    // replaced later. limiteSpec is also a reference, so a changed limit is seen. Both must be
    // long-lived variables: a temporary, such as a literal number, would leave a dangling
    // reference.
    HoteGrapheCommandes(HoteCommandes& hote, SessionCorpus& session, Palette& couleurs,
                        const std::unique_ptr<HoteListeFenPrinc>& services, const int32_t& limiteSpec)
        : m_hote(hote), m_session(session), m_couleurs(couleurs), m_services(services), m_limiteSpec(limiteSpec)
    {
    }

    TCouleur CouleurFond() const override { return m_hote.Programme().config->couleurFondGraphiques; }
    void FixeCouleurFond(TCouleur couleur) override { m_hote.Programme().config->couleurFondGraphiques = couleur; }
    QString PoliceResultats() const override { return m_hote.Programme().config->policeResultats; }
    // Moves the palette shared with the other windows, so the step is felt beyond this chart.
    TCouleur AvanceCouleur() override { return m_couleurs.AvanceCouleur(); }
    // Counts as not frozen while the list host does not exist.
    bool CouleurFigee() const override { return m_services && m_services->couleurFigee; }
    int32_t LimiteSpec() const override { return m_limiteSpec; }
    bool EnregistreImage(const QImage& image, const QString& nom) override { return m_hote.EnregistreImage(image, nom); }
    void AfficheIntervallesCarte(const std::vector<std::pair<int32_t, int32_t>>& intervalles) override
    {
        // The false says that the pairs are occurrence numbers, still to be turned into item
        // positions: (3, 7) means occurrences 3 to 7, not items 3 to 7. The list is copied here,
        // since the host takes it by value.
        m_hote.AfficheIntervallesCarte(intervalles, false);
    }
    void SignaleErreur(const QString& texte) override { m_hote.Signale(texte, true); }
    DialoguesUtilisateur& Utilisateur() override { return m_hote.Utilisateur(); }
    const Corpus* Registre() const override { return &m_session.Registre(); }
    Rapport* RapportOuvert() const override { return m_session.RapportCourant(); }

private:
    HoteCommandes& m_hote;
    SessionCorpus& m_session;
    Palette& m_couleurs;
    const std::unique_ptr<HoteListeFenPrinc>& m_services;
    // Refers to the caller's variable, not to a copy of its value.
    const int32_t& m_limiteSpec;
};
