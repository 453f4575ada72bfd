#include "PastilleCouleur.h"

#include "Utilsq3.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

PastilleCouleur::PastilleCouleur(QWidget* parent) : QFrame(parent)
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

bool PastilleCouleur::DemandeCouleur(QWidget* parent, TCouleur& couleur)
{
    if (ChoixCouleur)
        return ChoixCouleur(parent, couleur);
    const QColor c = QColorDialog::getColor(VersQColor(couleur), parent);
    if (!c.isValid())
        return false;
    couleur = CouleurRGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
    return true;
}

bool PastilleCouleur::Choisit()
{
    TCouleur c = m_couleur;
    if (!DemandeCouleur(window(), c))
        return false;
    FixeCouleur(c);
    return true;
}

void PastilleCouleur::paintEvent(QPaintEvent* evenement)
{
    {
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
