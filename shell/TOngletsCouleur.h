#pragma once
// The painted tab bar of the page controls: each tab filled with a colour of its own, the
// active one written in bold blue, one tab size unless a caption needs more, scroll buttons
// instead of several rows.

#include "TCouleur.h"

#include <QPoint>
#include <QSize>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

class TOngletsCouleur : public QTabBar {
    Q_OBJECT
public:
    // couleur: the fill of the tab of that index; decalage: where its caption is written.
    TOngletsCouleur(QWidget* parent, QSize taille, QPoint decalage, std::function<TCouleur(int)> couleur);

    TCouleur CouleurOnglet(int index) const { return m_couleur(index); }

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* e) override;

private:
    QFont policeOnglet(bool actif) const;

    QSize m_taille;
    QPoint m_decalage;
    std::function<TCouleur(int)> m_couleur;
};

// A page control whose tabs are painted by TOngletsCouleur.
class TPagesCouleur : public QTabWidget {
    Q_OBJECT
public:
    TPagesCouleur(QWidget* parent, QSize taille, QPoint decalage, std::function<TCouleur(int)> couleur)
        : QTabWidget(parent), Onglets(new TOngletsCouleur(this, taille, decalage, std::move(couleur)))
    {
        setTabBar(Onglets);
    }

    TOngletsCouleur* Onglets;
};
