/*
 * Fills a popup menu with the sheets of the registry and moves the display to a sheet picked there
 * or reached through the history. The registry is asked of the host at each command, and no sheet
 * is shown while it is null. A pick and a move both end in AfficheFiche with a page and a tab, but
 * the pick alone is then inserted in the history.
 */
#include "CommandesFiches.h"

#include "HoteCommandes.h"
#include "IconesFenPrinc.h"
#include "gestionnaireFiches14.h"

#include <QAction>
#include <QMenu>

CommandesFiches::CommandesFiches(HoteCommandes& hote, QMenu*& liste) : m_hote(hote), m_liste(liste) {}

void CommandesFiches::RemplitListe()
{
    m_liste->clear();
    gestionnaireFiches14* fiches = m_hote.Fiches();
    if (!fiches)
        return;
    const QString titreCourant = fiches->RetourneTitreFiche(-1);
    for (int32_t n = 0; n < fiches->RetourneNbFichesAffichees(); ++n) {
        const QString titre = fiches->RetourneTitreFiche(n);
        const int premiere = IconeGenre(fiches->RetourneTypeFiche(n));
        // A negative genre gives icon 0. Otherwise the current sheet, matched by its title, takes
        // the icon after the genre's first: with a first icon of 4, it gets 5 and the others 4.
        const int icone = premiere < 0 ? 0 : premiere + (titre == titreCourant ? 1 : 0);
        QAction* a = m_liste->addAction(IconeGestVues(icone), QString::number(n + 1) + u' ' + titre);
        a->setData(icone);
        QObject::connect(a, &QAction::triggered, m_hote.Proprietaire(), [this, n] { AfficheFicheListe(n); });
    }
}

void CommandesFiches::AfficheFicheListe(int32_t numero)
{
    gestionnaireFiches14* fiches = m_hote.Fiches();
    if (!fiches)
        return;
    const PositionFiche p = fiches->RetournePositionFiche(numero);
    m_hote.AfficheFiche(p.page, p.onglet);
    fiches->InsereHistorique(p.page, p.onglet);
}

void CommandesFiches::MontreListe(QWidget* image)
{
    if (!m_hote.Fiches())
        return;
    RemplitListe();
    m_liste->popup(image->mapToGlobal(QPoint(2, 50)));
}

void CommandesFiches::Precedente()
{
    if (gestionnaireFiches14* fiches = m_hote.Fiches()) {
        const PositionFiche p = fiches->FichePrecedente();
        m_hote.AfficheFiche(p.page, p.onglet);
    }
}

void CommandesFiches::Suivante()
{
    if (gestionnaireFiches14* fiches = m_hote.Fiches()) {
        const PositionFiche p = fiches->FicheSuivante();
        m_hote.AfficheFiche(p.page, p.onglet);
    }
}
