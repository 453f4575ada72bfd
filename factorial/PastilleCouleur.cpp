/*
 * Paints a small framed square in its colour and, when the mouse button is released inside it,
 * runs the colour dialog; the old colour stays unless the user confirms another.
 */
#include "PastilleCouleur.h"

#include "Utilsq3.h"

#include <QMouseEvent>
#include <QPainter>

PastilleCouleur::PastilleCouleur(QWidget* parent, DialoguesUtilisateur& utilisateur)
    : QFrame(parent), m_utilisateur(utilisateur)
{
    setFrameShape(QFrame::Box);
    setFixedSize(22, 22);
    setCursor(Qt::PointingHandCursor);
}

void PastilleCouleur::FixeCouleur(TCouleur couleur)
{
    m_couleur = couleur;
    update();
}

bool PastilleCouleur::Choisit()
{
    TCouleur c = m_couleur;
    if (!m_utilisateur.ChoisitCouleur(window(), c))
        return false;
    FixeCouleur(c);
    return true;
}

void PastilleCouleur::paintEvent(QPaintEvent* evenement)
{
    {
        // The inner scope closes this painter before QFrame opens its own on the same widget.
        QPainter g(this);
        g.fillRect(contentsRect(), VersQColor(m_couleur));
    }
    QFrame::paintEvent(evenement);
}

void PastilleCouleur::mouseReleaseEvent(QMouseEvent* evenement)
{
    if (rect().contains(evenement->position().toPoint()))
        Choisit();
    QFrame::mouseReleaseEvent(evenement);
}
