/*
 * Turns a label into a command button driven by mouse, keyboard and drag and drop. A mouse click
 * emits clic directly, whereas the keyboard goes through Execute, which tries ActionClavier first
 * and watches over the focus. A left press is remembered until it ends as a click or becomes a
 * drag, so one press cannot do both. Drops are filtered by AccepteGlisser before Depose receives
 * the object. Hint, name and shortcut are stored separately, and the tooltip and accessible texts
 * are rebuilt from them on each change.
 */
#include "ImageCommande.h"

#include "FocusCommande.h"
#include "TQuorixDragObject.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ImageCommande::ImageCommande(QWidget* parent, const QString& nom, const QPixmap& image) : QLabel(parent)
{
    setObjectName(nom);
    setPixmap(image);
    setFixedSize(image.size());
    setCursor(Qt::PointingHandCursor);
    setAcceptDrops(true);
    setToolTipDuration(4000);
    // Tab reaches it; a click leaves the focus where it was, as before.
    setFocusPolicy(Qt::TabFocus);
}

void ImageCommande::Execute()
{
    if (!isEnabled())
        return;
    // Must live until the function returns, so that it spans both the keyboard action and the
    // slots run by clic.
    const FocusCommande focus;
    if (ActionClavier && ActionClavier())
        return;
    emit clic();
}

void ImageCommande::FixeBulle(const QString& bulle)
{
    m_bulle = bulle;
    afficheBulle();
}

void ImageCommande::FixeNom(const QString& nom)
{
    m_nom = nom;
    afficheBulle();
}

void ImageCommande::FixeRaccourci(const QString& ligne)
{
    m_raccourci = ligne;
    afficheBulle();
}

// Called after each change of the three texts, so they can be set in whatever order. With the hint
// "Open\nReads a file" and the shortcut line "Ctrl+O", the accessible name is "Open" and the
// tooltip has three lines.
void ImageCommande::afficheBulle()
{
    // A screen reader names the image by its hint's first line and reads the rest on demand.
    setAccessibleName((m_bulle.isEmpty() ? m_nom : m_bulle).section(u'\n', 0, 0));
    // The line break is added when both parts exist; otherwise the tooltip would begin or end with
    // an empty line.
    if (m_raccourci.isEmpty() || m_bulle.isEmpty())
        setToolTip(m_bulle + m_raccourci);
    else
        setToolTip(m_bulle + u'\n' + m_raccourci);
    setAccessibleDescription(toolTip());
}

void ImageCommande::keyPressEvent(QKeyEvent* e)
{
    const bool entree = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool espace = e->key() == Qt::Key_Space;
    // The keypad's Enter arrives with KeypadModifier set, so that bit is masked out; with Ctrl,
    // Shift or Alt the key is left to the base class.
    const bool modifiee = (e->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier;
    // Enter in a dialog goes on to the dialog, which presses its OK.
    if (modifiee || (!entree && !espace) || (entree && qobject_cast<QDialog*>(window()))) {
        QLabel::keyPressEvent(e);
        return;
    }
    e->accept();
    // Repeats of a held key are accepted but run nothing, so holding Space runs the command once.
    if (!e->isAutoRepeat())
        Execute();
}

void ImageCommande::contextMenuEvent(QContextMenuEvent* e)
{
    // The mouse's right button has opened the menu on its press already.
    if (e->reason() == QContextMenuEvent::Mouse || !MenuContextuel) {
        // Ignoring the event lets it go on to the parent widget.
        e->ignore();
        return;
    }
    e->accept();
    MenuContextuel(mapToGlobal(rect().center()));
}

void ImageCommande::paintEvent(QPaintEvent* e)
{
    QLabel::paintEvent(e);
    if (!hasFocus())
        return;
    QPainter g(this);
    g.setPen(QPen(palette().color(QPalette::Highlight), 2));
    g.setBrush(Qt::NoBrush);
    g.drawRect(rect().adjusted(1, 1, -1, -1));
}

void ImageCommande::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        if (MenuContextuel)
            MenuContextuel(e->globalPosition().toPoint());
        return;
    }
    if (e->button() == Qt::LeftButton) {
        // Where the press began, in the image's own coordinates, is what mouseMoveEvent measures
        // from.
        m_appui = e->position().toPoint();
        m_appuye = true;
    }
}

void ImageCommande::mouseMoveEvent(QMouseEvent* e)
{
    // A small tremor of the hand must not become a drag. If the system's distance is 10, a move of
    // 6 across and 3 down (9) is ignored, and 6 across and 4 down (10) starts it.
    if (!m_appuye || !DemarreGlisser
        || (e->position().toPoint() - m_appui).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the drag starts, so the release that follows is not taken for a click. This
    // holds even when DemarreGlisser returns null: the press is used up.
    m_appuye = false;
    if (auto objet = DemarreGlisser())
        LanceGlisser(this, std::move(objet));
}

void ImageCommande::mouseReleaseEvent(QMouseEvent* e)
{
    // Leaving the image before releasing the button cancels the click, as on an ordinary button.
    const bool clique = m_appuye && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_appuye = false;
    if (clique)
        emit clic();
}

bool ImageCommande::accepte(const QMimeData* donnees) const
{
    const auto objet = QuorixMimeData::ObjetDe(donnees);
    // Both handlers' conditions are tested in order: foreign data gives a null object, and an
    // unset AccepteGlisser refuses the drop instead of throwing when called.
    return objet && AccepteGlisser && AccepteGlisser(*objet);
}

void ImageCommande::dragEnterEvent(QDragEnterEvent* e)
{
    // What is not ours goes on to the window's text drop target.
    if (accepte(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void ImageCommande::dragMoveEvent(QDragMoveEvent* e)
{
    if (accepte(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void ImageCommande::dropEvent(QDropEvent* e)
{
    const auto objet = QuorixMimeData::ObjetDe(e->mimeData());
    // Asked again at the drop, because the answer of AccepteGlisser may have changed since the
    // drag entered.
    if (!objet || !accepte(e->mimeData())) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    if (Depose)
        Depose(*objet);
}
