#pragma once
// The clustering tab's own view in the partition window: a column of ten class boxes; a click
// on a box opens the form-group window on the forms of that class, read from the class file
// ClassFormes.txt of the tools folder (one the user provides), on the current partition.

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

class HoteStatPart;
class InterfaceMessages;
class TFenSelecFormes;

class SurfaceClassesCAH : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t NbBoites = 10;

    // owner: the window the form-group windows belong to; the host gives the tools folder and
    // the current partition, and outlives the surface.
    SurfaceClassesCAH(QWidget* parent, QWidget* owner, const InterfaceMessages* messages, const HoteStatPart& hote);

    void SurfaceCAHformesPaint(QPainter& peintre);
    // Marks the box under the point and opens the form-group window on its class; returns the
    // box's index, NbBoites when the point is on none.
    int32_t SurfaceCAHformesMouseDown(QPoint point);

    int32_t Pas() const { return m_pas; }
    const std::vector<QPoint>& Coins() const { return m_coins; }
    const std::vector<QImage>& Boites() const { return m_boites; }
    // The box marked by the last click, until the next painting; -1 when none.
    int32_t BoiteMarquee() const { return m_marquee; }
    TFenSelecFormes* FenetreGroupe() const;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;

private:
    QWidget* m_proprietaire;
    const InterfaceMessages* m_messages;
    const HoteStatPart& m_hote;
    int32_t m_pas = 0;
    std::vector<QImage> m_boites;
    std::vector<QPoint> m_coins;
    int32_t m_marquee = -1;
    // Owned by m_proprietaire, as Qt parents own; freed here before the next one is made.
    QPointer<TFenSelecFormes> m_groupe;
};
