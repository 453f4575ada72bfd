#pragma once
// A command image of the main window: a picture that runs its command when clicked, and, when
// given the handlers, takes the system's drag objects dropped on it and starts drags of its own.

#include <QLabel>
#include <QPoint>

#include <functional>
#include <memory>

class QMimeData;
class TQuorixDragObject;

class ImageCommande : public QLabel {
    Q_OBJECT
public:
    ImageCommande(QWidget* parent, const QString& nom, const QPixmap& image);

    // Whether a drag object may be dropped here; without it the image takes no drop.
    std::function<bool(TQuorixDragObject&)> AccepteGlisser;
    std::function<void(TQuorixDragObject&)> Depose;
    // The object a drag from the image carries; null: no drag.
    std::function<std::shared_ptr<TQuorixDragObject>()> DemarreGlisser;
    // Right click, at the screen position.
    std::function<void(const QPoint&)> MenuContextuel;

signals:
    void clic();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    bool accepte(const QMimeData* donnees) const;

    QPoint m_appui;
    bool m_appuye = false;
};
