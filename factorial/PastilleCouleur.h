#pragma once
// A colour chip of the map's settings dialogs: a small framed square filled with its colour; a
// click (the button's release over it) asks the colour dialog for a new colour.

#include "DialoguesUtilisateur.h"
#include "TCouleur.h"

#include <QFrame>

class PastilleCouleur : public QFrame {
    Q_OBJECT
public:
    // utilisateur: the colour dialog's side, the dialog's maker's.
    PastilleCouleur(QWidget* parent, DialoguesUtilisateur& utilisateur);

    TCouleur Couleur() const { return m_couleur; }
    void FixeCouleur(TCouleur couleur);

    // What a click does: the colour dialog, and the chosen colour on the chip. Whether the
    // user confirmed a colour.
    bool Choisit();

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;

private:
    DialoguesUtilisateur& m_utilisateur;
    TCouleur m_couleur = CouleurRGB(0, 0, 255);
};
