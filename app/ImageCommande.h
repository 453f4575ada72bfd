#pragma once
// A command image of the main window: a picture that runs its command when clicked, and, when
// given the handlers, takes the system's drag objects dropped on it and starts drags of its own.
// The keyboard reaches it too: Tab gives it the focus (drawn as a frame), Space and Enter run its
// command (Enter in a dialog is the dialog's: it presses OK), the menu key opens its menu.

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
    // The command run from the keyboard: true when it did what the keyboard asks (a command that
    // takes drops acts on a selection); false, or none, and the click's command runs.
    std::function<bool()> ActionClavier;

    // Space, Enter or the command's shortcut: nothing while the image is disabled. The focus then
    // goes to the result the command names, or back where it was (FocusCommande).
    void Execute();
    // The hint, and the line under it that names the command's shortcut.
    void FixeBulle(const QString& bulle);
    void FixeRaccourci(const QString& ligne);
    // What a screen reader names an image without a hint.
    void FixeNom(const QString& nom);
    QString Bulle() const { return m_bulle; }

signals:
    void clic();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    bool accepte(const QMimeData* donnees) const;
    void afficheBulle();

    QPoint m_appui;
    bool m_appuye = false;
    QString m_bulle, m_raccourci, m_nom;
};
