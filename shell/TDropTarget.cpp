/*
 * Answers the drag events of one window through an event filter. A drag in which ObjetDe finds one
 * of the program's own objects is passed on untouched; other drags are accepted on entry and while
 * moving, and the drop then decides by the text/plain format, so TraiteTexte is handed plain text
 * only.
 */
#include "TDropTarget.h"

#include "TQuorixDragObject.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace {

// Plain text only: Qt also reports a URL list as text, which the drop must refuse.
bool aDuTexte(const QMimeData* d)
{
    return d && d->hasFormat(QStringLiteral("text/plain"));
}

}  // namespace

TDropTarget::TDropTarget(QWidget* fenetre) : QObject(fenetre), m_fenetre(fenetre)
{
    if (fenetre) {
        fenetre->setAcceptDrops(true);
        fenetre->installEventFilter(this);
    }
}

void TDropTarget::TraiteTexte(const QString&)
{
}

bool TDropTarget::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet != m_fenetre)
        return false;
    switch (evenement->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(evenement);
        // Returning false hands the event on to the window's own handlers, which internal drags
        // depend on.
        if (QuorixMimeData::ObjetDe(e->mimeData()))
            return false;
        if (evenement->type() == QEvent::DragEnter)
            m_texteDisponible = aDuTexte(e->mimeData());
        e->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        m_texteDisponible = false;
        return false;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(evenement);
        if (QuorixMimeData::ObjetDe(e->mimeData()))
            return false;
        if (!aDuTexte(e->mimeData())) {
            // IgnoreAction tells the source that nothing was taken, so a move does not delete its
            // data.
            e->setDropAction(Qt::IgnoreAction);
            e->ignore();
            return true;
        }
        TraiteTexte(e->mimeData()->text());
        e->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}
