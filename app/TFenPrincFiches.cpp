// The main window's pages and sheets: the sheet shown, and the window list and the moves to the
// previous and next sheet, run by their controller.

#include "TFenPrinc.h"

#include "CommandesFiches.h"
#include "ImageCommande.h"
#include "TFenStatPart.h"
#include "TFormStatCorpus.h"
#include "TOngletsCouleur.h"
#include "gestionnaireFiches14.h"

#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// Shows tab t of the first page control of a window, as a program change (no change event).
void MontreOnglet(QWidget* fenetre, int32_t t)
{
    auto* pages = fenetre ? fenetre->findChild<QTabWidget*>() : nullptr;
    if (!pages)
        return;
    const QSignalBlocker bloque(pages);
    pages->setCurrentIndex(t);
}

}  // namespace

// Page 0 is the preparation window, page 1 the corpus statistics, and from 2 on the pages looked
// up in m_pages. An index out of range returns before any state changes.
void TFenPrinc::AfficheFiche(int32_t page, int32_t onglet)
{
    if (page < 0 || page >= FenMerePageFond->count())
        return;
    {
        // A change signal reaching FenMerePageFondChange would come back here with tab 0 and lose
        // the tab asked for.
        const QSignalBlocker bloque(FenMerePageFond);
        FenMerePageFond->setCurrentIndex(page);
    }
    // Page 3 with tab 0 gives true; page 3 with tab 1, or page 1 with tab 0, gives false.
    m_session.partitionPremierOnglet = page >= 2 && onglet == 0;
    if (page == 0)
        MontreOnglet(m_fenetres.fenPreparation, onglet);
    else if (page == 1 && m_fenetres.fenStatCorpus)
        MontreOnglet(m_fenetres.fenStatCorpus, onglet);
    else if (page >= 2)
        MontreOnglet(m_pages.Statistiques(page), onglet);
    if (gestionnaireFiches)
        gestionnaireFiches->FixeFicheCourante(page, onglet);
}

void TFenPrinc::FenMerePageFondChange(int index)
{
    if (gestionnaireFiches)
        gestionnaireFiches->FixeFicheCourante(index, 0);
    AfficheFiche(index, 0);
}

void TFenPrinc::MasqueFeuilles(bool masquer)
{
    FenMerePageFond->setVisible(!masquer);
    if (gestionnaireFiches)
        gestionnaireFiches->ReinitialiseFiches();
}

void TFenPrinc::ReinitialiseFeuilles()
{
    gestionnaireFiches = std::make_unique<gestionnaireFiches14>();
    m_pages.Reinitialise();
    // Removing from the end keeps the remaining indices valid: with 4 tabs, 3 goes, then 2, and
    // the two fixed pages stay. removeTab does not destroy the page widget, hence the delete.
    for (int i = FenMerePageFond->count() - 1; i >= 2; --i) {
        QWidget* page = FenMerePageFond->widget(i);
        FenMerePageFond->removeTab(i);
        delete page;
    }
}

void TFenPrinc::PmnListFenPopup() { m_fiches->RemplitListe(); }

void TFenPrinc::BtnListFenClick()
{
    QWidget* image = Image("boutonImageGestionnaireFiches");
    // The command has two images; the menu is anchored to the second when the first is not
    // visible.
    if (!image->isVisible())
        image = Image("boutonImageGestionnaireFiches0");
    m_fiches->MontreListe(image);
}

void TFenPrinc::boutonImageFichePrecedenteClick() { m_fiches->Precedente(); }

void TFenPrinc::BtnFenSuivClick() { m_fiches->Suivante(); }

bool TFenPrinc::EstFicheAffichee(int32_t page, int32_t onglet) const
{
    return gestionnaireFiches && gestionnaireFiches->EstAffichee(page, onglet);
}

QString TFenPrinc::TypeFicheCourante() const
{
    if (!gestionnaireFiches)
        return {};
    // The current sheet's identifier gives its number, and the number its type.
    return gestionnaireFiches->RetourneTypeFiche(
        gestionnaireFiches->RetourneNumeroFiche(gestionnaireFiches->RetourneIdCourant()));
}
