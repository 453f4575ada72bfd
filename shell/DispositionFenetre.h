#pragma once
// The layouts that windows and tab pages share, edge to edge so that nested pages lose no room:
// a band of controls over a view that takes the rest, and a tab page holding one view; the
// close button of a tool window; and the width a dialog's title needs.

class QString;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The width under which the window manager would cut the window's title: the title in the title
// bar's font, with room for the bar's icon and three buttons.
int LargeurTitre(const QWidget* fenetre);
// The window never narrower than that.
void GardeTitreEntier(QWidget* fenetre);

// fenetre's layout: bandeau on top at its own height, vue below taking what is left.
QVBoxLayout* DisposeBandeauEtVue(QWidget* fenetre, QWidget* bandeau, QWidget* vue);

// A page for a tab widget, named `nom`, whose zero-margin layout holds `vue` when given (windows
// placed later go into the same layout).
QWidget* PageOnglet(const QString& nom, QWidget* vue = nullptr);

// A small "×" button that closes `fenetre`, and Escape in the window doing the same: a tool
// window closes from the keyboard and where the window manager draws no frame. `nom` names it
// for a screen reader, `bulle` is its hint.
QToolButton* BoutonFermeture(QWidget* fenetre, const QString& nom, const QString& bulle);
