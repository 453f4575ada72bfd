#pragma once
// The settings window's host: the main window's settings, dialogues, status bar and images.

#include "CommandesMemoCorpus.h"
#include "Configuration.h"
#include "HoteCommandesFenPrinc.h"
#include "ImageCommande.h"
#include "ReglagesProgramme.h"
#include "TFenConfiguration.h"
#include "TFenMemoCorpusPar.h"
#include "TFenParamAFC2.h"
#include "TFenPrinc.h"
#include "TableCommandes.h"

#include <QCursor>
#include <QMenu>

class HoteConfigurationFenPrinc : public HoteConfiguration {
public:
    explicit HoteConfigurationFenPrinc(TFenPrinc& fen) : m_fen(fen) {}

    ReglagesProgramme& Programme() override { return m_fen.Programme(); }
    DialoguesUtilisateur& Utilisateur() override { return m_fen.Utilisateur(); }
    int ExecuteDialogueModal(QDialog& dialogue) override { return m_fen.Utilisateur().ExecuteDialogue(dialogue); }
    void Avertit(const QString& texte, bool erreur) override { Commandes().Signale(texte, erreur); }
    void AfficheMessageStatut(int32_t numero) override { m_fen.Statut().AfficheMessage(numero); }
    const ImageCommande* Image(const QString& nom) const override { return m_fen.Image(nom); }
    QString NomCourtBase() const override { return m_fen.Session().nomCourtBase; }
    QString AvisTexte() const override { return m_fen.Session().texteCourant.ligneAvis; }
    void MontreMenuLangues() override
    {
        if (m_fen.PopupMenuLangues)
            m_fen.PopupMenuLangues->popup(QCursor::pos());
    }
    QDialog* CreeParamAFC2(TFenConfiguration& fenetre) override
    {
        const auto& cree = m_fen.Dialogues().CreeParamAFC2;
        return cree ? cree(&fenetre, fenetre.Messages())
                    : new TFenParamAFC2(&fenetre, fenetre.Messages(), *m_fen.Programme().config, m_fen.Utilisateur());
    }
    QDialog* CreeMemoCorpus() override
    {
        // The program's own memo that cannot be made has said why (the .par that cannot be read).
        const auto& cree = m_fen.Dialogues().CreeMemoCorpusPar;
        if (!cree)
            return m_fen.Controleurs().memo.Cree(&m_fen).release();
        QDialog* memo = cree(&m_fen);
        if (!memo)
            m_fen.Statut().AfficheMessage(372);
        return memo;
    }
    void MontreModeXT(bool actif) override
    {
        QWidget* cah = m_fen.Image(QStringLiteral("boutonImageCAH"));
        QWidget* cahGris = m_fen.Image(QStringLiteral("boutonImageCAH0"));
        if (!cah || !cahGris)
            return;
        if (actif)
            m_fen.BasculeBouton(cah, cahGris, true);
        else
            m_fen.BasculeBouton(cahGris, cah, true);
        (actif ? cah : cahGris)->repaint();
    }
    // The folder that holds the workspace goes into the settings file (key Q5Workspace, used
    // from the next start); false, and said, when the file cannot be written.
    bool EnregistreDossierWorkspace(const QString& dossier) override
    {
        ReglagesProgramme& r = m_fen.Programme();
        if (!r.config)
            return false;
        r.config->parentWorkspace = dossier;
        if (!m_fen.EcritConfiguration()) {
            Commandes().Signale(r.Message(580).arg(r.config->cheminConfiguration), true);
            return false;
        }
        Commandes().Signale(r.Message(583).arg(dossier + QStringLiteral("Q5Workspace/")), false);
        return true;
    }

private:
    // The main window as its command groups see it, whose messages go to the status bar or a box.
    HoteCommandes& Commandes() { return *m_fen.Hotes().commandes; }

    TFenPrinc& m_fen;
};
