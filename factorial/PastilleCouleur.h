#pragma once
// A colour chip of the map's settings dialogs: a small framed square filled with its colour; a
// click (the button's release over it) asks the colour dialog for a new colour.

#include "TCouleur.h"

#include <QFrame>

#include <functional>

class PastilleCouleur : public QFrame {
    Q_OBJECT
public:
    explicit PastilleCouleur(QWidget* parent);

    TCouleur Couleur() const { return m_couleur; }
    void FixeCouleur(TCouleur couleur);

    // The colour dialog: true with the chosen colour in `couleur` when the user confirms. Tests
    // replace it; null: the standard colour dialog.
    static inline std::function<bool(QWidget* parent, TCouleur& couleur)> ChoixCouleur;
    static bool DemandeCouleur(QWidget* parent, TCouleur& couleur);

    // What a click does: the colour dialog, and the chosen colour on the chip. Whether the
    // user confirmed a colour.
    bool Choisit();

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;

private:
    TCouleur m_couleur = CouleurRGB(0, 0, 255);
};
