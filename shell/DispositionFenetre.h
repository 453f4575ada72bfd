#pragma once
// The layouts that windows and tab pages share, edge to edge so that nested pages lose no room:
// a band of controls over a view that takes the rest, and a tab page holding one view.

class QString;
class QVBoxLayout;
class QWidget;

// fenetre's layout: bandeau on top at its own height, vue below taking what is left.
QVBoxLayout* DisposeBandeauEtVue(QWidget* fenetre, QWidget* bandeau, QWidget* vue);

// A page for a tab widget, named `nom`, whose zero-margin layout holds `vue` when given (windows
// placed later go into the same layout).
QWidget* PageOnglet(const QString& nom, QWidget* vue = nullptr);
