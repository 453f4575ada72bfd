#pragma once
// The painted tab bar of the page controls: each tab filled with a colour of its own, the
// active one written in bold blue, one tab size unless a caption needs more, scroll buttons
// instead of several rows. The wheel and the keys step over hidden tabs, and a tab the user
// chooses (click, wheel, keys) is announced apart from the program's own changes.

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

    // The first shown and enabled tab from `depuis` in steps of `pas` (1 or -1), wrapping round
    // when `boucle`; -1 when there is none but `depuis` itself.
    int OngletVoisin(int depuis, int pas, bool boucle) const;
    // Makes the tab current as the user's choice: OngletChoisi follows when the tab changed.
    void ChoisitOnglet(int index);

signals:
    // The user made another tab current; the program's own changes never send it.
    void OngletChoisi(int index);

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QFont policeOnglet(bool actif) const;

    QSize m_taille;
    QPoint m_decalage;
    std::function<TCouleur(int)> m_couleur;
    QPoint m_angleCumule;  // wheel turns below one notch, kept for the next event
};

// A page control whose tabs are painted by TOngletsCouleur; Ctrl+Tab and Ctrl+Shift+Tab go
// round its shown tabs only.
class TPagesCouleur : public QTabWidget {
    Q_OBJECT
public:
    TPagesCouleur(QWidget* parent, QSize taille, QPoint decalage, std::function<TCouleur(int)> couleur)
        : QTabWidget(parent), Onglets(new TOngletsCouleur(this, taille, decalage, std::move(couleur)))
    {
        setTabBar(Onglets);
    }

    TOngletsCouleur* Onglets;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
