#pragma once
// The navigation tree's nodes of a base: each shows its window (the text, the dictionary, the
// section map), bringing up the central page and tab, or the left page, that holds it.

#include <QPointer>
#include <QWidget>

class HoteCommandes;
class PagesCentrales;
class QTabWidget;
class QTreeWidgetItem;

class CommandesNavigation {
public:
    // The references are the main window's: its slots of the preparation window, the dictionary
    // and the section map, and its central page control and left panel (made with its form
    // after this).
    CommandesNavigation(HoteCommandes& hote, const PagesCentrales& pages, QPointer<QWidget>& preparation,
                        QPointer<QWidget>& dictionnaire, QPointer<QWidget>& carte, QTabWidget*& pagesFond,
                        QTabWidget*& listesGauche);

    // The nodes the opening added under the root show their windows when selected; those of a
    // replaced base show nothing any more.
    void LieNoeuds(QTreeWidgetItem* racine);
    // Shows the page, tab or left page that holds the window, then brings it to the front.
    void MontreFenetre(QWidget* fenetre);

private:
    HoteCommandes& m_hote;
    const PagesCentrales& m_pages;
    QPointer<QWidget>& m_preparation;
    QPointer<QWidget>& m_dictionnaire;
    QPointer<QWidget>& m_carte;
    QTabWidget*& m_pagesFond;
    QTabWidget*& m_listesGauche;
};
