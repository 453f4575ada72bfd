/*
 * Clusters the forms of a partition page from the correspondence analysis already shown there, and
 * docks the resulting dendrogram in the page. Clic goes through two gates: PartitionAAnalyser
 * fixes the session's current page and partition, then AnalyseDeLaPage checks that the row table
 * still belongs to that page's map. An accepted dialog uses the table up, so a second clustering
 * needs a new correspondence analysis first.
 */
#include "CommandesCAH.h"

#include "Configuration.h"
#include "FocusCommande.h"
#include "HoteCAHformes.h"
#include "HoteCommandes.h"
#include "HoteDendrogrammeCommandes.h"
#include "JaugeStatut.h"
#include "ReglagesProgramme.h"
#include "PagesCentrales.h"
#include "PanneauRapport.h"
#include "Partition.h"
#include "HoteCalculFenPrinc.h"
#include "SessionCorpus.h"
#include "TFenGrapheCAHformes.h"
#include "TFenParamCAHformes.h"
#include "TFenStatPart.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

CommandesCAH::CommandesCAH(HoteCommandes& hote, SessionCorpus& session, PagesCentrales& pages,
                           QPointer<QDialog>& dialogue)
    : m_hote(hote), m_session(session), m_pages(pages), m_pageCourante(session.pageCourante), m_dialogue(dialogue)
{
}

bool CommandesCAH::PartitionAAnalyser()
{
    gestionnaireFiches14* fiches = m_hote.Fiches();
    if (!m_hote.ExigeBase() || !fiches)
        return false;
    m_pageCourante = fiches->RetournePageCourante();
    if (m_pageCourante < 2) {
        // The return value is not used: reading the registry again below decides whether a
        // partition page is now current.
        m_hote.BoutonPartitionDropClick();
        m_pageCourante = fiches->RetournePageCourante();
        if (m_pageCourante < 2)
            return false;
    }
    const TFenStatPart* stat = m_pages.Statistiques(m_pageCourante);
    if (!stat || !stat->partition())
        return false;
    // Set before the count of parts is tested, so the session's current partition changes even
    // when the method goes on to return false with message 201.
    m_session.FixePartitionCourante(stat->partition());
    if (m_session.PartitionCourante()->NbParties < 3) {
        m_hote.Signale(m_hote.Message(201), true);
        return false;
    }
    return true;
}

std::unique_ptr<HoteCAHformes> CommandesCAH::HoteDendrogramme()
{
    return std::make_unique<HoteDendrogrammeCommandes>(m_hote, m_session);
}

bool CommandesCAH::AnalyseDeLaPage()
{
    QWidget* carte = m_pages.CarteAFC(m_pageCourante);
    if (!carte) {
        m_hote.Signale(m_hote.Message(530), true);
        return false;
    }
    // Example: page 2 is analysed, then page 3. The table now belongs to the map of page 3, so a
    // click on page 2 gives message 650. A null owner, left by an earlier clustering, gives the
    // same message, since the page's map is not null here.
    if (m_pages.CarteDesLignes() != carte) {
        m_hote.Signale(m_hote.Message(650), true);
        return false;
    }
    return true;
}

void CommandesCAH::Clic()
{
    // The order matters: AnalyseDeLaPage reads m_pageCourante, which PartitionAAnalyser has just
    // set, and the short circuit skips it when there is no usable partition.
    if (!PartitionAAnalyser() || !AnalyseDeLaPage())
        return;
    delete m_dialogue.data();
    auto* dialogue = new TFenParamCAHformes(m_hote.Proprietaire(), m_hote.Programme().repUtils, m_hote.Messages(),
                                            std::make_unique<HoteCalculFenPrinc>(m_hote));
    m_dialogue = dialogue;
    const int resultat = m_hote.ExecuteDialogueModal(*dialogue);
    m_hote.Statut().Avance(0);
    // The run took the row table, whatever it made of it.
    if (resultat == QDialog::Accepted)
        m_pages.FixeCarteDesLignes(nullptr);
    // Only this run's classes are shown: a run that wrote none has told the user.
    if (resultat != QDialog::Accepted || !dialogue->ClassesCalculees())
        return;
    // A local copy keeps one page number through all the steps below, whereas m_pageCourante
    // refers to a session field that other code can change.
    const int32_t page = m_pageCourante;
    TFenStatPart* stat = m_pages.Statistiques(page);
    if (!stat)
        return;
    if (QWidget* onglet = m_pages.Onglet(page))
        onglet->setEnabled(true);
    // The new clustering replaces the page's earlier dendrogram.
    delete m_pages.Dendrogramme(page);
    // Made without a parent: docking it lays it out in the tab.
    auto* dendrogramme = new TFenGrapheCAHformes(nullptr, m_session.PartitionCourante(), HoteDendrogramme());
    // Registered at once in the page's slot, where the report callbacks below and the deletion in
    // the next run look for it.
    m_pages.FixeDendrogramme(page, dendrogramme);
    stat->FixeFenCAHF(dendrogramme);
    stat->AfficheOngletCAHF();
    if (PanneauRapport* panneau = m_hote.Panneau())
        panneau->FixeConstructeur(QStringLiteral("CAH_FORM"),
                                  {[this](int32_t p) { return m_pages.Dendrogramme(p) != nullptr; },
                                   [this](int32_t p) {
                                       // Looked up by page at each call, so the report takes the
                                       // page's present dendrogram and not the one made when the
                                       // callback was set.
                                       if (auto* f = qobject_cast<TFenGrapheCAHformes*>(m_pages.Dendrogramme(p)))
                                           f->ajouterCAHAuRapport();
                                   }});
    // The tab's index is asked for by name, and the same value then serves the display, the
    // history and the host, which keeps the three in agreement.
    const int32_t onglet = stat->IndexOnglet(QStringLiteral("TabCAHF"));
    gestionnaireFiches14* fiches = m_hote.Fiches();
    fiches->MontreFiche(page, onglet);
    fiches->AjouteHistorique(page, onglet);
    m_hote.AfficheFiche(page, onglet);
    // The user goes on among the classes.
    FocusAuResultat(dendrogramme->SurfaceCAHformes);
}
