#pragma once
// The painted tab bar of the page controls: each tab filled with a colour of its own, the
// active one written in bold blue, one tab size unless a caption needs more. Where the tabs at
// that size are wider than the room the page control gives, they narrow to their captions, then
// break their captions over two lines; only then does the strip scroll, by its arrows, rather
// than take several rows. The wheel and the keys step over hidden tabs, and a tab the user
// chooses (click, wheel, keys) is announced apart from the program's own changes.

#include "TCouleur.h"

#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <vector>

class QToolButton;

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
    // The page control scrolls the strip: the bar asks no more room than one tab.
    QSize minimumSizeHint() const override;
    // The width the strip has without scrolling (0: as much as it needs); the tabs are laid out
    // again for it.
    void FixeLargeurDisponible(int largeur);
    // The lines of a tab's caption as they are drawn: one, or two where the tabs narrowed that far.
    QStringList LignesOnglet(int index) const;
    // The font of a tab's caption, bold on the current tab, and where its first line starts.
    QFont PoliceOnglet(bool actif) const;
    QPoint Decalage() const { return m_decalage; }

signals:
    // The user made another tab current; the program's own changes never send it.
    void OngletChoisi(int index);
    // A touch pad asks the strip to scroll by that many pixels (positive: toward the later tabs).
    void DefilementDemande(int pixels);
    // The tabs were laid out again (a tab shown, hidden, renamed, the bar resized).
    void DispositionChangee();

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void tabLayoutChange() override;

private:
    // The tabs' widths for the room given (hidden tabs 0), and whether captions take two lines.
    struct Disposition {
        std::vector<int32_t> largeurs;
        bool deuxLignes = false;
    };
    Disposition disposition() const;
    // A caption over two lines, cut at the space that leaves the longer line shortest; one
    // line when it has no space.
    QStringList enDeuxLignes(const QString& texte) const;

    QSize m_taille;
    int m_largeurDisponible = 0;
    QPoint m_decalage;
    std::function<TCouleur(int)> m_couleur;
    QPoint m_angleCumule;  // wheel turns below one notch, kept for the next event
};

// A page control whose tabs are painted by TOngletsCouleur. Its strip scrolls by its own arrows:
// the bar is laid out at the width of all its shown tabs and moved under the page control's
// edge, so the tab bar never scrolls itself (with its last tab hidden, its own scrolling leaves
// a blank band and dead arrows). Ctrl+Tab and Ctrl+Shift+Tab, wherever the focus is inside the
// page control, go round its shown tabs only.
class TPagesCouleur : public QTabWidget {
    Q_OBJECT
public:
    TPagesCouleur(QWidget* parent, QSize taille, QPoint decalage, std::function<TCouleur(int)> couleur);

    // Ctrl+Tab (pas 1) or Ctrl+Shift+Tab (pas -1): the next shown tab becomes current as the
    // user's choice, and the focus stays inside the page control. False when there is no other
    // shown tab (an enclosing page control may take the keys then).
    bool TabulationOnglet(int pas);
    // The pixels of the strip scrolled out on the left (0 when the strip starts at the edge).
    int DefilementBande() const { return m_defilement; }

    TOngletsCouleur* Onglets;
    // The strip's arrows, shown while the shown tabs are wider than the page control.
    QToolButton* FlecheGauche;
    QToolButton* FlecheDroite;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    // The room of the strip left of the arrows.
    int largeurVue() const;
    // The bar at its whole width, moved by the scroll, and the arrows' state.
    void placeBande();
    void defile(int pixels);
    // The scroll that shows the tab whole.
    void montreOnglet(int index);
    void flecheCliquee(int sens);

    int m_defilement = 0;
};

// Ctrl+Tab (pas 1) or Ctrl+Shift+Tab (pas -1) in a page control of any class: its next shown and
// enabled tab becomes current, round the ends, and the focus stays inside it. False when it has no
// other such tab. An application filter, set up with the first TPagesCouleur, gives these keys to
// the innermost page control round the focus for which this is true.
bool TabulationPages(QTabWidget& pages, int pas);
