/*
 * Lets the preparation window work on the session's current text through the main window. What it
 * reads (text, names, folders, delimiters) is fetched afresh at the time of the call, from the
 * program's settings, the session or the preparation commands. Progress and status text go to the
 * window's JaugeStatut, while notices and the save dialog go through the command host. Once a
 * working copy is saved, FixeCheminTexte redirects the session to it, and the delimiters can be
 * passed on to the set-up page.
 */
#pragma once
// The preparation window's host over the main window: the text to prepare, the folders, the gauge
// and status bar, the boxes and user's side, and the way back to the set-up page.

#include "CommandesPreparation.h"
#include "Configuration.h"
#include "HoteCommandes.h"
#include "HotePreparationCorpus.h"
#include "ReglagesProgramme.h"
#include "TFenPrinc.h"
#include "TableCommandes.h"

class HotePreparationFenPrinc : public HotePreparationCorpus {
public:
    HotePreparationFenPrinc(TFenPrinc& fen, HoteCommandes& commandes) : m_fen(fen), m_commandes(commandes) {}

    const InterfaceMessages* Messages() const override { return m_fen.Programme().tableMessages.get(); }
    QString TexteAPreparer() const override { return m_fen.Controleurs().preparation.TexteAPreparer(); }
    int64_t ChoixTexte() const override { return m_fen.Session().texteCourant.choix; }
    QString NomTexte() const override { return m_fen.Session().texteCourant.nomTexte; }
    QString RepBin() const override { return m_fen.Programme().repBin; }
    QString RepTxtRecod() const override { return m_fen.Programme().repTxtRecod; }
    ParametresSegmentation ParametresDecoupage() const override
    {
        const ReglagesProgramme& r = m_fen.Programme();
        // Filled by position: the two folders, then delimsFixes2 before delimsFixes1, then the
        // session's delimiters. Reordering the members of ParametresSegmentation could swap values
        // of the same type without a compile error.
        return {r.repUtils, r.repBases, r.delimsFixes2, r.delimsFixes1, m_fen.Session().delimiteursFormes, m_fen.Session().delimiteursSections};
    }
    // Initialise also blanks the status text, so a message meant to stay visible has to be shown
    // after this call.
    void InitJauge() override { m_fen.Statut().Initialise(); }
    // Zero is not a null step: JaugeStatut takes it as a return to the start of the gauge.
    void AvanceJauge(int32_t n) override { m_fen.Statut().Avance(n); }
    void AfficheMessageStatut(int32_t numero) override { m_fen.Statut().AfficheMessage(numero); }
    void AfficheTexteStatut(const QString& texte) override { m_fen.Statut().AfficheTexte(texte); }
    void Signale(const QString& texte, bool erreur) override
    {
        m_commandes.Signale(texte, erreur);
    }
    QString ChoisitFichierEnregistrement(const QString& propose, const QString& filtre) override
    {
        return m_commandes.ChoisitFichierEnregistrement(propose, filtre);
    }
    DialoguesUtilisateur& Utilisateur() override { return m_fen.Utilisateur(); }
    void FixeCheminTexte(const QString& chemin) override
    {
        // The two paths and the flag describe one file and must change together; updating one
        // alone would leave the session pointing at both the old text and the new copy.
        m_fen.Session().texteCourant.cheminTexte = chemin;
        // The saved working copy is UTF-8 whatever the text it came from.
        m_fen.Session().texteCourant.texteTranscode = false;
        // No separate transcoded file is needed here, so both paths name the same one.
        m_fen.Session().texteCourant.cheminTexteUtf8 = chemin;
    }
    void TransmetTexteParametrage(const QString& delimFormes, const QString& delimSections) override
    {
        m_fen.TransmetTexteParametrage(delimFormes, delimSections);
    }
    void RetourParametrageCorpus() override { m_fen.RetourParametrageCorpus(); }

private:
    TFenPrinc& m_fen;
    HoteCommandes& m_commandes;
};
