/*
 * Keeps one concordance window in the corpus page's tab and feeds it the terms dragged onto the
 * command. Clic makes the window, or moves an existing one to the current base, then shows its
 * tab. Survol may open it through Clic during a drag, and Depot does so when the window is missing
 * or tied to another base. All three find it through the main window's slot, which is read again
 * after any call that could have filled it.
 */
#include "CommandesConcordance.h"

#include "Configuration.h"
#include "FocusCommande.h"
#include "HoteCommandes.h"
#include "HoteConcordanceCommandes.h"
#include "JaugeStatut.h"
#include "ModeleConcordance.h"
#include "ReglagesProgramme.h"
#include "Palette.h"
#include "PanneauRapport.h"
#include "SessionCorpus.h"
#include "TFenConcor.h"
#include "TFormStatCorpus.h"
#include "TQuorixDragObject.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

#include <QTabWidget>

#include <utility>
#include <vector>

CommandesConcordance::CommandesConcordance(HoteCommandes& hote, SessionCorpus& session, Palette& couleurs,
                                           QPointer<QWidget>& fenetre, bool& ouvrirAuSurvol)
    : m_hote(hote), m_session(session), m_couleurs(couleurs), m_fenetre(fenetre), m_ouvrirAuSurvol(ouvrirAuSurvol)
{
}

void CommandesConcordance::Clic()
{
    if (!m_hote.ExigeBase())
        return;
    baseQuorix14* base = m_session.Base();
    TFormStatCorpus* corpus = m_hote.PageCorpus();
    auto* concor = qobject_cast<TFenConcor*>(m_fenetre.data());
    if (!concor) {
        QWidget* onglet = corpus ? corpus->TabConcordances : nullptr;
        concor = new TFenConcor(onglet, m_hote.Messages(), base,
                                std::make_unique<HoteConcordanceCommandes>(m_hote, m_session, m_couleurs));
        // Clears the window flags so that Qt treats it as an ordinary child to lay out in the tab;
        // without a tab it has no parent and shows as a window of its own.
        concor->setWindowFlags(Qt::Widget);
        if (onglet)
            PlaceDansOnglet(onglet, concor);
        m_fenetre = concor;
        if (PanneauRapport* panneau = m_hote.Panneau())
            panneau->FixeConstructeur(
                QStringLiteral("CONCORDANCES"),
                {[this](int32_t) { return qobject_cast<TFenConcor*>(m_fenetre.data()) != nullptr; },
                 [this](int32_t) {
                     // The slot is read at each call, so the callback does nothing once the window
                     // has been destroyed.
                     if (auto* c = qobject_cast<TFenConcor*>(m_fenetre.data()))
                         c->AjouteAuRapport();
                 }});
    } else if (concor->Base() != base) {
        // A window left on a replaced base starts afresh on the current one.
        concor->FixeBase(base);
    }
    concor->show();
    const int32_t t = m_hote.IndexOngletCorpus(QStringLiteral("TabConcordances"));
    // The tab can be hidden, so it is made visible before the page is shown on it.
    if (corpus)
        corpus->PageControlStatCorpus->setTabVisible(t, true);
    if (gestionnaireFiches14* fiches = m_hote.Fiches()) {
        fiches->MontreFiche(1, t);
        fiches->AjouteHistorique(1, t);
    }
    m_hote.AfficheFiche(1, t);
    // Opened without lines, it waits for a form typed in; else the user reads its lines.
    FocusAuResultat(concor->Modele().NbLignes() > 0 ? static_cast<QWidget*>(concor->ListViewConcor) : concor->EdForme);
}

void CommandesConcordance::Survol(QObject* emetteur, TQuorixDragObject& source, bool& accepte)
{
    // The window takes the test; until it exists nothing is accepted.
    accepte = false;
    // Clic is passed as a callback for the host to open the window with; a false return leaves the
    // drag refused.
    if (!m_hote.OuvreAuSurvol(m_ouvrirAuSurvol, m_fenetre, [this] { Clic(); }))
        return;
    // Cast only now, since the call above may just have made the window; the window itself then
    // decides whether it takes these terms.
    if (auto* concor = qobject_cast<TFenConcor*>(m_fenetre.data()))
        accepte = concor->ConcorEditHTMLDragOver(emetteur, source);
}

void CommandesConcordance::Depot(QObject* emetteur, TQuorixDragObject& source)
{
    if (!m_hote.ExigeBase())
        return;
    auto* concor = qobject_cast<TFenConcor*>(m_fenetre.data());
    // A drop that comes before any drag-over (a command of another window) opens the window.
    if (!concor || concor->Base() != m_session.Base()) {
        // Clic covers both cases, a missing window and one on another base. If the base is the
        // only difference, it is the same window that comes back.
        Clic();
        concor = qobject_cast<TFenConcor*>(m_fenetre.data());
        if (!concor)
            return;
    }
    // The terms go in before the focus moves, so the user lands on the list once the drop has been
    // handled.
    concor->ConcorEditHTMLDragDrop(emetteur, source);
    FocusAuResultat(concor->ListViewConcor);
    const int32_t t = m_hote.IndexOngletCorpus(QStringLiteral("TabConcordances"));
    // No history entry is added here, unlike in Clic: a drop on a window already open on the
    // current base leaves the history as it was.
    if (gestionnaireFiches14* fiches = m_hote.Fiches())
        fiches->MontreFiche(1, t);
    m_hote.AfficheFiche(1, t);
}
