/*
 * Paints a column of class boxes and turns a click into a form-group window on the class of the
 * box. Each painting records the images and corners of the boxes, and the hit test reads them
 * back, so a click can find a box only after a first painting. A hit is kept in m_marquee and a
 * repaint requested, which shows the box highlighted and then drops the mark.
 */
#include "SurfaceClassesCAH.h"

#include "HoteStatPart.h"
#include "ModeleCAHformes.h"
#include "TFenSelecFormes.h"
#include "baseQuorix14.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

const QSize kBoite(100, 30);

QImage boite(const QColor& plume, const QColor& fond, const QString& texte)
{
    QImage image(kBoite, QImage::Format_RGB32);
    image.fill(fond);
    QPainter p(&image);
    p.setPen(QPen(plume, 3));
    p.setBrush(fond);
    // A pen 3 wide spreads 1.5 to each side of its line, so with this inset the border lies wholly
    // inside the image.
    p.drawRect(QRectF(1.5, 1.5, kBoite.width() - 3, kBoite.height() - 3));
    p.setPen(Qt::black);
    p.drawText(QRect(QPoint(3, 3), kBoite - QSize(3, 3)), Qt::AlignLeft | Qt::AlignTop, texte);
    return image;
}

}  // namespace

SurfaceClassesCAH::SurfaceClassesCAH(QWidget* parent, QWidget* owner, const InterfaceMessages* messages,
                                     const HoteStatPart& hote)
    : QWidget(parent), m_proprietaire(owner), m_messages(messages), m_hote(hote)
{
    setObjectName(QStringLiteral("SurfaceCAHformes"));
}

TFenSelecFormes* SurfaceClassesCAH::FenetreGroupe() const
{
    return m_groupe.data();
}

void SurfaceClassesCAH::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    SurfaceCAHformesPaint(p);
}

void SurfaceClassesCAH::SurfaceCAHformesPaint(QPainter& peintre)
{
    peintre.fillRect(rect(), QColor(255, 255, 204));
    // The top 100 pixels stay free and the boxes share the rest: a height of 500 gives a step of
    // (500 - 100) / 10 = 40, with boxes at 100, 140 and so on down to 460.
    m_pas = (height() - 100) / NbBoites;
    m_boites.clear();
    m_coins.clear();
    const QColor fond = palette().color(QPalette::ToolTipBase);
    for (int32_t i = 0; i < NbBoites; ++i) {
        const QPoint coin(80, 100 + m_pas * i);
        const bool marquee = i == m_marquee;
        m_boites.push_back(marquee ? boite(QColor(0, 0, 255), QColor(255, 255, 0), QString::fromUtf8("selectionné"))
                                   : boite(QColor(128, 0, 0), fond, QStringLiteral("classe ") + QString::number(i + 1)));
        m_coins.push_back(coin);
        peintre.drawImage(coin, m_boites.back());
    }
    // The mark of a click lasts until the next painting.
    m_marquee = -1;
}

void SurfaceClassesCAH::mousePressEvent(QMouseEvent* evenement)
{
    SurfaceCAHformesMouseDown(evenement->position().toPoint());
}

int32_t SurfaceClassesCAH::SurfaceCAHformesMouseDown(QPoint point)
{
    // NbBoites stands for no box, and the loop ends at the first box that holds the point, edges
    // included.
    int32_t touchee = NbBoites;
    for (size_t i = 0; i < m_coins.size() && touchee == NbBoites; ++i) {
        const QPoint c = m_coins[i];
        const QSize t = m_boites[i].size();
        if (c.x() <= point.x() && point.x() <= c.x() + t.width() && c.y() <= point.y() && point.y() <= c.y() + t.height())
            touchee = int32_t(i);
    }
    if (touchee < NbBoites) {
        m_marquee = touchee;
        update();
    }

    // The QPointer turns null by itself if the window has already been destroyed, and deleting
    // null does nothing. This keeps the surface to one group window at a time.
    delete m_groupe.data();
    auto* groupe = new TFenSelecFormes(m_proprietaire, m_messages, m_hote.PartitionCourante(), m_hote.BaseCorpus(),
                                       m_hote.HotesGroupe());
    m_groupe = groupe;
    groupe->setWindowFlags(Qt::Window);
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        groupe->move(ecran->geometry().center() - groupe->rect().center());
    groupe->show();

    // The classes are asked for again at each click and not kept between clicks.
    const std::vector<std::vector<int32_t>> classes =
        LitFichierClasses(m_hote.DossierOutils() + QStringLiteral("ClassFormes.txt"));
    if (size_t(touchee) < classes.size()) {
        // A number that names no entry of the base would be no term.
        const int32_t nbEntrees = groupe->Base() ? groupe->Base()->Nbart() : 0;
        for (int32_t e : classes[size_t(touchee)])
            if (e >= 0 && e < nbEntrees)
                groupe->AjouteTerme(e);
        // Boxes count from 0 and their labels from 1, so box 2 reads classe 3 and its group is
        // named Classe_3.
        groupe->FixeNomGroupe(QStringLiteral("Classe_") + QString::number(touchee + 1));
        groupe->RafraichitListe();
    }
    return touchee;
}
