/*
 * Serves a dendrogram from two kinds of data. Some values are copied in the constructor and stay
 * fixed for the life of the host. Others, such as the background colour and the messages, are
 * asked of the command host at each call. User actions on the tree are passed on to the main
 * window's commands, at times under a different name.
 */
#pragma once
// The base, folders and results font are those of the moment the dendrogram was made.

#include "Configuration.h"
#include "HoteCAHformes.h"
#include "HoteCommandes.h"
#include "HoteSurCommandes.h"
#include "ReglagesProgramme.h"
#include "SessionCorpus.h"
#include "baseQuorix14.h"

class HoteDendrogrammeCommandes : public HoteSurCommandes<HoteCAHformes> {
public:
    // Must be built once the settings are loaded, since config is dereferenced here. Whatever
    // changes later in the folders or the font size does not reach this host.
    HoteDendrogrammeCommandes(HoteCommandes& hote, SessionCorpus& session)
        : HoteSurCommandes(hote, session),
          m_base(session.Base()),
          m_repUtils(hote.Programme().repUtils),
          m_repBin(hote.Programme().repBin),
          m_taillePolice(hote.Programme().config->taillePoliceResultats)
    {
    }

    // Returns the base noted at construction, even if the session has since moved to another one.
    const baseQuorix14* Base() const override { return m_base; }
    const InterfaceMessages* Messages() const override { return m_hote.Messages(); }
    QString RepUtils() const override { return m_repUtils; }
    QString RepBin() const override { return m_repBin; }
    int32_t TaillePoliceResultats() const override { return m_taillePolice; }
    // Read live, unlike the font size. The setter below writes the same settings field that the
    // chart windows use, so a colour chosen in one place is what the other reads next.
    TCouleur CouleurFondGraphiques() const override { return m_hote.Programme().config->couleurFondGraphiques; }
    void FixeCouleurFondGraphiques(TCouleur c) override { m_hote.Programme().config->couleurFondGraphiques = c; }
    void EnvoieSelectionQueue(QObject* o) override { m_hote.EnvoieSelectionQueue(o); }
    // Goes to EnvoieConcordanceMenu, not to the host's method of the same name as this one.
    void EnvoieSelectionConcordance(QObject* o) override { m_hote.EnvoieConcordanceMenu(o); }
    void EnvoieSelectionVentilation(QObject* o) override { m_hote.EnvoieSelectionVentilation(o); }
    // The map request likewise takes the CarteSeuil route instead of the host's plain
    // EnvoieSelectionCarte.
    void EnvoieSelectionCarte(QObject* o) override { m_hote.EnvoieSelectionCarteSeuil(o); }
    void EnvoieSelectionAccVoc(QObject* o) override { m_hote.EnvoieSelectionAccVoc(o); }
    void AfficheClassesSurAFC(const std::vector<std::vector<int32_t>>& lignes) override
    {
        m_hote.AfficheClassesSurAFC(lignes);
    }
    void BoiteMessage(const QString& texte, bool erreur) override { m_hote.Signale(texte, erreur); }

private:
    // Borrowed from the session, never deleted here.
    const baseQuorix14* m_base;
    QString m_repUtils, m_repBin;
    int32_t m_taillePolice;
};
