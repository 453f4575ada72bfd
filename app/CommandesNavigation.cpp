#include "CommandesNavigation.h"

#include "HoteCommandes.h"
#include "PagesCentrales.h"
#include "TFenNavig.h"
#include "TFenStatPart.h"
#include "TFormStatCorpus.h"

#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The tag of a navigation node: the main-window member of the window it shows.
constexpr int kRoleFenetre = Qt::UserRole + 1;

// The tab of the window's first page control that holds w; its current tab when none does.
int32_t OngletDe(QWidget* fenetrePage, const QWidget* w)
{
    auto* pages = fenetrePage ? fenetrePage->findChild<QTabWidget*>() : nullptr;
    if (!pages)
        return 0;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i) == w || pages->widget(i)->isAncestorOf(w))
            return i;
    return pages->currentIndex();
}

}  // namespace

CommandesNavigation::CommandesNavigation(HoteCommandes& hote, const PagesCentrales& pages,
                                         QPointer<QWidget>& preparation, QPointer<QWidget>& dictionnaire,
                                         QPointer<QWidget>& carte, QTabWidget*& pagesFond, QTabWidget*& listesGauche)
    : m_hote(hote),
      m_pages(pages),
      m_preparation(preparation),
      m_dictionnaire(dictionnaire),
      m_carte(carte),
      m_pagesFond(pagesFond),
      m_listesGauche(listesGauche)
{
}

void CommandesNavigation::LieNoeuds(QTreeWidgetItem* racine)
{
    if (!FenNavig || !racine)
        return;
    QTreeWidget* arbre = FenNavig->TreePages;
    // The nodes of a replaced base show nothing any more.
    for (int i = 0; i < arbre->topLevelItemCount(); ++i)
        for (int j = 0; QTreeWidgetItem* n = arbre->topLevelItem(i)->child(j); ++j)
            n->setData(0, kRoleFenetre, QVariant());
    // In the order the opening adds them: text, dictionary, section map, dictionary.
    const char* const fenetres[] = {"fenPreparation", "fenDicNum", "fenCarteParag", "fenDicNum"};
    for (int j = 0; j < racine->childCount() && j < 4; ++j)
        racine->child(j)->setData(0, kRoleFenetre, QString::fromLatin1(fenetres[j]));
    FenNavig->MontreNoeud = [this](QTreeWidgetItem* noeud) {
        const QString nom = noeud ? noeud->data(0, kRoleFenetre).toString() : QString();
        // Found when the node is selected: the section map is made again by its command.
        QWidget* fenetre = nom == QLatin1String("fenPreparation") ? m_preparation.data()
                           : nom == QLatin1String("fenDicNum")    ? m_dictionnaire.data()
                           : nom == QLatin1String("fenCarteParag") ? m_carte.data()
                                                                   : nullptr;
        if (!fenetre)
            return false;
        MontreFenetre(fenetre);
        return true;
    };
}

void CommandesNavigation::MontreFenetre(QWidget* fenetre)
{
    if (!fenetre)
        return;
    for (int p = 0; p < m_pagesFond->count(); ++p) {
        QWidget* page = m_pagesFond->widget(p);
        if (page != fenetre && !page->isAncestorOf(fenetre))
            continue;
        QWidget* fenetrePage = p == 0   ? m_preparation.data()
                               : p == 1 ? static_cast<QWidget*>(m_hote.PageCorpus())
                                        : static_cast<QWidget*>(m_pages.Statistiques(p));
        m_hote.AfficheFiche(p, OngletDe(fenetrePage, fenetre));
        break;
    }
    for (int i = 0; i < m_listesGauche->count(); ++i)
        if (m_listesGauche->widget(i) == fenetre || m_listesGauche->widget(i)->isAncestorOf(fenetre))
            m_listesGauche->setCurrentIndex(i);
    if (fenetre->isMinimized())
        fenetre->showNormal();
    fenetre->raise();
}
