/*
 * Builds the vocabulary growth and Zipf windows in their tabs of the corpus page, and the
 * distribution chart of a partition window. Opening a corpus chart deletes the previous window,
 * docks the new one, stores it in the main window's slot, registers its export with the report
 * panel, then reveals the tab. Drags work on the growth window already open, or open one without
 * curves.
 */
#include "CommandesGraphes.h"

#include "Configuration.h"
#include "Corpus.h"
#include "HoteCommandes.h"
#include "HoteGrapheCommandes.h"
#include "ReglagesProgramme.h"
#include "Palette.h"
#include "PanneauRapport.h"
#include "HoteListeFenPrinc.h"
#include "SessionCorpus.h"
#include "TFenAccVoc.h"
#include "TFenGrapheTgen.h"
#include "TFenStatPart.h"
#include "TFenZipf.h"
#include "TFormStatCorpus.h"
#include "TQuorixDragObject.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

#include <QTabWidget>

CommandesGraphes::CommandesGraphes(HoteCommandes& hote, SessionCorpus& session, Palette& couleurs,
                                   const std::unique_ptr<HoteListeFenPrinc>& services, QPointer<QWidget>& zipf, QPointer<QWidget>& accVoc, bool& ouvrirAccVocAuSurvol)
    : m_hote(hote),
      m_session(session),
      m_zipf(zipf),
      m_accVoc(accVoc),
      m_ouvrirAccVocAuSurvol(ouvrirAccVocAuSurvol),
      m_hoteGraphes(std::make_unique<HoteGrapheCommandes>(hote, session, couleurs, services, session.limiteSpec))
{
}

// HoteGraphe is only declared in the header; the unique_ptr needs its full type to delete it, so
// the destructor is defined here.
CommandesGraphes::~CommandesGraphes() = default;

HoteGraphe& CommandesGraphes::Hote() { return *m_hoteGraphes; }

void CommandesGraphes::MontreOngletCorpus(const QString& nom)
{
    const int32_t t = m_hote.IndexOngletCorpus(nom);
    // The tab is made visible before AfficheFiche turns to it, so that the sheet shown is not on a
    // hidden tab.
    if (TFormStatCorpus* corpus = m_hote.PageCorpus())
        corpus->PageControlStatCorpus->setTabVisible(t, true);
    m_hote.AfficheFiche(1, t);
    if (gestionnaireFiches14* fiches = m_hote.Fiches()) {
        fiches->MontreFiche(1, t);
        fiches->AjouteHistorique(1, t);
    }
}

void CommandesGraphes::InscritRapport(const QString& type, QPointer<QWidget>& fenetre, const char* exporte)
{
    // The lambdas capture the slot, not the window, so they follow a window that is deleted and
    // made again. The slot must therefore outlive the panel's use of them.
    if (PanneauRapport* panneau = m_hote.Panneau())
        panneau->FixeConstructeur(type, {[&fenetre](int32_t) { return fenetre != nullptr; },
                                         [&fenetre, exporte](int32_t) {
                                             // The export is found by its name at run time, so it
                                             // must stay a slot or an invokable method of that
                                             // exact name; the compiler does not check it.
                                             if (QWidget* w = fenetre.data())
                                                 QMetaObject::invokeMethod(w, exporte);
                                         }});
}

void CommandesGraphes::OuvreAccVoc(bool calcule)
{
    // Deleting the window also empties the slot, which stays null if the tab or the base is
    // missing below.
    delete m_accVoc.data();
    TFormStatCorpus* corpus = m_hote.PageCorpus();
    QWidget* onglet = corpus ? corpus->TabAccVoc : nullptr;
    if (!onglet || !m_session.Base())
        return;
    auto* fenetre = new TFenAccVoc(onglet, m_hote.Messages(), m_session.Base(), Hote());
    PlaceDansOnglet(onglet, fenetre);
    m_accVoc = fenetre;
    if (calcule)
        fenetre->CalculeSeries();
    fenetre->show();
    InscritRapport(QStringLiteral("ACC_VOC"), m_accVoc, "ExporteGrapheAV");
    MontreOngletCorpus(QStringLiteral("TabAccVoc"));
}

void CommandesGraphes::AccVocSurvol(QObject* emetteur, TQuorixDragObject& source, bool& accepte)
{
    // Refused from the start, so that each early return leaves the drag refused.
    accepte = false;
    // Opened without its curves.
    if (!m_hote.OuvreAuSurvol(m_ouvrirAccVocAuSurvol, m_accVoc, [this] { OuvreAccVoc(false); }))
        return;
    if (auto* f = qobject_cast<TFenAccVoc*>(m_accVoc.data()))
        accepte = f->GrapheAVDragOver(emetteur, source);
}

void CommandesGraphes::AccVocDepot(QObject* emetteur, TQuorixDragObject& source)
{
    if (!m_hote.ExigeBase())
        return;
    // A drop can arrive with no window open. If the opening fails, the slot stays null and the
    // cast below ends the command.
    if (!m_accVoc)
        OuvreAccVoc(false);
    auto* f = qobject_cast<TFenAccVoc*>(m_accVoc.data());
    if (!f)
        return;
    f->GrapheAVDragDrop(emetteur, source);
    // The tab is shown without a new history entry, unlike in MontreOngletCorpus.
    const int32_t t = m_hote.IndexOngletCorpus(QStringLiteral("TabAccVoc"));
    m_hote.AfficheFiche(1, t);
    if (gestionnaireFiches14* fiches = m_hote.Fiches())
        fiches->MontreFiche(1, t);
}

void CommandesGraphes::Zipf()
{
    if (!m_hote.ExigeBase())
        return;
    delete m_zipf.data();
    TFormStatCorpus* corpus = m_hote.PageCorpus();
    QWidget* onglet = corpus ? corpus->TabPareto : nullptr;
    if (!onglet)
        return;
    auto* fenetre = new TFenZipf(onglet, m_hote.Messages(), m_session.Base(), Hote());
    PlaceDansOnglet(onglet, fenetre);
    m_zipf = fenetre;
    fenetre->TraceCourbeCorpus();
    fenetre->show();
    InscritRapport(QStringLiteral("PARETO"), m_zipf, "ExporteGrapheZipf");
    MontreOngletCorpus(QStringLiteral("TabPareto"));
}

void CommandesGraphes::CreeVentilation(TFenStatPart& fenetre)
{
    // Parentless: docking it puts it in the tab's layout.
    fenetre.FixeFenVentilation(new TFenGrapheTgen(nullptr, fenetre.CouleurFenetre(), m_hote.Messages(),
                                                  fenetre.partition(), Hote()));
    // With no growth window open the cast gives null and there is nothing to reload.
    if (auto* f = qobject_cast<TFenAccVoc*>(m_accVoc.data()))
        f->ChargeParts();
}
