/*
 * Forwards the set-up page's requests to the main window and the command host, with no state
 * beyond the two references. Folders, encodings and fixed delimiters are read from the program's
 * settings at the moment of the call, so a later change there shows at the next request. The
 * current text and the configuration are handed out by reference and edited in place. Choosing a
 * file, segmenting, writing the configuration and opening a base are done by the window, whose
 * bool results come back unchanged.
 */
#pragma once
// The set-up page's host over the main window: the run's folders, settings and lists, the
// session's text and delimiters, and the main window's road from the text to the base.

#include "Configuration.h"
#include "HoteCommandes.h"
#include "HoteParametrageCorpus.h"
#include "ReglagesProgramme.h"
#include "SessionCorpus.h"
#include "TFenPrinc.h"

#include <QTabWidget>

class HoteParametrageCorpusFenPrinc : public HoteParametrageCorpus {
public:
    // Both objects are borrowed and must outlive this host; HotesFenPrinc therefore creates the
    // command host before this one.
    HoteParametrageCorpusFenPrinc(TFenPrinc& fenetre, HoteCommandes& commandes)
        : m_fenetre(fenetre), m_commandes(commandes)
    {
    }

    const InterfaceMessages* Messages() const override { return m_commandes.Messages(); }
    // This is the session's own record, not a copy: the preparation host reads its choix and
    // nomTexte from the same place, so an edit made by the page is seen there at once.
    TexteCourant& Texte() override { return m_fenetre.Session().texteCourant; }
    // Dereferences config, which must be set before the page asks for it.
    Configuration& Reglages() override { return *m_fenetre.Programme().config; }
    QStringList Encodages() const override { return m_fenetre.Programme().listeEncodages; }
    QString DelimsFixes() const override { return m_fenetre.Programme().delimsFixes1; }
    QString RepUtils() const override { return m_fenetre.Programme().repUtils; }
    QString RepConfig() const override { return m_fenetre.Programme().repConfig; }
    QString RepTxtRecod() const override { return m_fenetre.Programme().repTxtRecod; }
    QString RepBin() const override { return m_fenetre.Programme().repBin; }
    QString PoliceFeuilles() const override
    {
        // With no FenMerePageFond the answer is an empty family name, so the caller has to cope
        // with an empty string.
        return m_fenetre.FenMerePageFond ? m_fenetre.FenMerePageFond->font().family() : QString();
    }
    void FixeDelimiteurs(const QString& formes, const QString& sections) override
    {
        m_fenetre.FixeDelimiteurs(formes, sections);
    }
    // Kept on the session rather than here, so the flag does not depend on the life of the page or
    // its host.
    void FixeErreurCles(bool erreur) override { m_fenetre.Session().erreurCles = erreur; }
    bool ChoisitFichierTexte(const QString& dossier, const QString& nom) override
    {
        return m_fenetre.ChoisitFichierTexte(dossier, nom);
    }
    bool SegmenteTexte(const QString& chemin) override { return m_fenetre.SegmenteTexte(chemin); }
    bool EcritConfiguration() override { return m_fenetre.EcritConfiguration(); }
    bool OuvreBase(const QString& cheminPar) override { return m_fenetre.OuvreBase(cheminPar); }
    void ReinitialiseBase(const QString& formes, const QString& sections) override
    {
        m_fenetre.ReinitialiseBase(formes, sections);
    }
    void MontreFeuilles() override { m_fenetre.FenMerePageFond->show(); }
    void Signale(const QString& texte, bool erreur) override { m_commandes.Signale(texte, erreur); }
    DialoguesUtilisateur& Utilisateur() override { return m_fenetre.Utilisateur(); }

private:
    TFenPrinc& m_fenetre;
    HoteCommandes& m_commandes;
};
