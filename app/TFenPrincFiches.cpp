// The main window's pages and sheets: the sheet shown, the window list and the moves to the
// previous and next sheet.

#include "TFenPrinc.h"

#include "IconesFenPrinc.h"
#include "ImageCommande.h"
#include "TFenStatPart.h"
#include "TFormStatCorpus.h"
#include "TOngletsCouleur.h"
#include "gestionnaireFiches14.h"

#include <QAction>
#include <QMenu>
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

void TFenPrinc::AfficheFiche(int32_t page, int32_t onglet)
{
    if (page < 0 || page >= FenMerePageFond->count())
        return;
    {
        const QSignalBlocker bloque(FenMerePageFond);
        FenMerePageFond->setCurrentIndex(page);
    }
    partitionPremierOnglet = page >= 2 && onglet == 0;
    if (page == 0)
        MontreOnglet(fenPreparation, onglet);
    else if (page == 1 && fenStatCorpus)
        MontreOnglet(fenStatCorpus, onglet);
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
    for (int i = FenMerePageFond->count() - 1; i >= 2; --i) {
        QWidget* page = FenMerePageFond->widget(i);
        FenMerePageFond->removeTab(i);
        delete page;
    }
}

void TFenPrinc::PmnListFenPopup()
{
    PmnListFen->clear();
    if (!gestionnaireFiches)
        return;
    const QString titreCourant = gestionnaireFiches->RetourneTitreFiche(-1);
    for (int32_t n = 0; n < gestionnaireFiches->RetourneNbFichesAffichees(); ++n) {
        const QString titre = gestionnaireFiches->RetourneTitreFiche(n);
        const int premiere = IconeGenre(gestionnaireFiches->RetourneTypeFiche(n));
        const int icone = premiere < 0 ? 0 : premiere + (titre == titreCourant ? 1 : 0);
        QAction* a = PmnListFen->addAction(IconeGestVues(icone), QString::number(n + 1) + u' ' + titre);
        a->setData(icone);
        connect(a, &QAction::triggered, this, [this, n] { AfficheFenetreListe(n); });
    }
}

void TFenPrinc::AfficheFenetreListe(int32_t numero)
{
    if (!gestionnaireFiches)
        return;
    const PositionFiche p = gestionnaireFiches->RetournePositionFiche(numero);
    AfficheFiche(p.page, p.onglet);
    gestionnaireFiches->InsereHistorique(p.page, p.onglet);
}

void TFenPrinc::BtnListFenClick()
{
    if (!gestionnaireFiches)
        return;
    QWidget* image = Image("boutonImageGestionnaireFiches");
    if (!image->isVisible())
        image = Image("boutonImageGestionnaireFiches0");
    PmnListFenPopup();
    PmnListFen->popup(image->mapToGlobal(QPoint(2, 50)));
}

void TFenPrinc::boutonImageFichePrecedenteClick()
{
    if (!gestionnaireFiches)
        return;
    const PositionFiche p = gestionnaireFiches->FichePrecedente();
    AfficheFiche(p.page, p.onglet);
}

void TFenPrinc::BtnFenSuivClick()
{
    if (!gestionnaireFiches)
        return;
    const PositionFiche p = gestionnaireFiches->FicheSuivante();
    AfficheFiche(p.page, p.onglet);
}

bool TFenPrinc::EstFicheAffichee(int32_t page, int32_t onglet) const
{
    return gestionnaireFiches && gestionnaireFiches->EstAffichee(page, onglet);
}

QString TFenPrinc::TypeFicheCourante() const
{
    if (!gestionnaireFiches)
        return {};
    return gestionnaireFiches->RetourneTypeFiche(
        gestionnaireFiches->RetourneNumeroFiche(gestionnaireFiches->RetourneIdCourant()));
}

int32_t TFenPrinc::PageCourante() const
{
    return gestionnaireFiches ? gestionnaireFiches->RetournePageCourante() : -1;
}
