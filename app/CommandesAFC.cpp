/*
 * Runs a correspondence analysis on the current partition page and puts its map on that page. Clic
 * settles the page, checks that the partition has enough parts, runs the parameter dialog, then
 * builds the map from the coordinate file in the tools folder. Page number and current partition
 * live in the session, so what Clic sets is seen by the other commands. PagesCentrales also
 * records which map the row table belongs to, and the clustering of forms checks that before it
 * runs. ExtraitPartie is separate and needs only a page that has a partition.
 */
#include "CommandesAFC.h"

#include "Configuration.h"
#include "FocusCommande.h"
#include "HoteCartePage.h"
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
    // m_pageCourante is a reference to the session's field, so this assignment changes the page
    // for everyone who reads the session, even when the command stops further down.
    m_pageCourante = fiches->RetournePageCourante();
    if (m_pageCourante < 2) {
        if (!m_hote.BoutonPartitionDropClick())
            return;
        // The partition command may have opened a page, so the registry is read again; a value
        // still below 2 means that there is no partition page to work on.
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
        // Only entries equal to 1 count as active: 1, 1, 0, 1 gives three and passes, while 1, 1,
        // 0, 0 gives two and ends here with message 500, although the partition has four parts.
        m_hote.Signale(m_hote.Message(500), true);
        return;
    }

    // The dialog outlives its run and stays in the main window's slot until the next click deletes
    // it; deleting a null pointer on the first click does nothing.
    delete m_dialogue.data();
    auto* dialogue = new TFenParamAFC(m_hote.Proprietaire(), m_hote.Messages(), partition, m_hote.Programme().repUtils,
                                      m_hote.Programme().config->policeInterface, std::make_unique<HoteCalculFenPrinc>(m_hote));
    m_dialogue = dialogue;
    const int resultat = dialogue->Execute();
    m_hote.Statut().Avance(0);
    // The row table in the tools folder is this run's now, whether it succeeded or not.
    if (dialogue->MoteurLance())
        m_pages.FixeCarteDesLignes(nullptr);
    // Leaving here keeps the page's earlier map on screen. If the engine had started, though, no
    // map owns the row table any more, and the clustering refuses that page with message 650 until
    // a new analysis succeeds.
    if (resultat != QDialog::Accepted)
        return;
    if (QWidget* onglet = m_pages.Onglet(m_pageCourante))
        onglet->setEnabled(true);
    const QString coordonnees = m_hote.Programme().repUtils + QStringLiteral("coor_co.txt");
    // Tested before the earlier map is deleted, so a missing coordinate file leaves that map in
    // place.
    if (!QFileInfo::exists(coordonnees))
        return;

    // The previous window of the page goes; every holder reads null from now on.
    delete m_pages.CarteAFC(m_pageCourante);
    auto* resultats = new TFenGrapheAFC(nullptr, m_repProgramme, m_hote.Messages(), m_session.PartitionCourante(),
                                        coordonnees, HoteCarte(m_pageCourante));
    m_pages.FixeCarteAFC(m_pageCourante, resultats);
    // Makes this map the owner of the row table, which is what CommandesCAH::AnalyseDeLaPage
    // compares with the page's map.
    m_pages.FixeCarteDesLignes(resultats);
    if (PanneauRapport* panneau = m_hote.Panneau())
        panneau->FixeConstructeur(
            QStringLiteral("AFC"),
            {[this](int32_t page) { return qobject_cast<TFenGrapheAFC*>(m_pages.CarteAFC(page)) != nullptr; },
             [this](int32_t page) {
                 // The map is looked up by page at each call rather than captured, so a map
                 // replaced by a later run is never reached through an old pointer.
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
    // The extract is a local object, destroyed when Execute returns; nothing keeps a pointer to it
    // here.
    TFenGrapheAFCExtraitTextePartie extrait(statistiques, m_hote.Messages(), 200, statistiques->partition(), partie,
                                            reglages.policeResultats, reglages.taillePoliceResultats,
                                            reglages.directionTexte, m_hote.Utilisateur());
    extrait.move(extrait.x(), 1);
    extrait.Execute();
}
