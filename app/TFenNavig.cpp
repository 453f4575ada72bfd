/*
 * Shows a tree of nodes and brings to the front the window that the selected node carries, unless
 * the MontreNoeud hook has already dealt with that node. The title strip is watched through an
 * event filter that turns press, move and release into a drag, announced in turn by GlisseDebut,
 * Glisse and Lache. The fields m_appuye and m_glisse hold the drag's state between those events.
 * The widget moves itself only while it is a top-level window; the docking is left to whoever
 * receives the signals.
 */
#include "TFenNavig.h"

#include "LargeurColonnes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(QPointer<QWidget>)

TFenNavig::TFenNavig(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FenNavig"));
    setWindowTitle(QStringLiteral("FenNavig"));
    resize(280, 216);
    BandeTitre = new QLabel(windowTitle(), this);
    BandeTitre->setObjectName(QStringLiteral("BandeTitre"));
    BandeTitre->setAutoFillBackground(true);
    BandeTitre->setBackgroundRole(QPalette::Mid);
    BandeTitre->setContentsMargins(4, 1, 4, 1);
    BandeTitre->setCursor(Qt::SizeAllCursor);
    BandeTitre->installEventFilter(this);
    TreePages = new QTreeWidget(this);
    TreePages->setObjectName(QStringLiteral("TreePages"));
    TreePages->setHeaderHidden(true);
    // A base's path and the windows' titles are read whole: the tree scrolls instead.
    ColonneArbreAuxContenus(TreePages);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    disposition->addWidget(BandeTitre);
    disposition->addWidget(TreePages);
    connect(TreePages, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* courant, QTreeWidgetItem*) { TreePagesChange(courant); });
}

void TFenNavig::FixeTitre(const QString& titre)
{
    setWindowTitle(titre);
    BandeTitre->setText(titre);
}

// The node keeps a QPointer, not a plain pointer, so a window destroyed in the meantime reads back
// from FenetreDe as null. A null node is ignored.
void TFenNavig::FixeFenetre(QTreeWidgetItem* noeud, QWidget* fenetre)
{
    if (noeud)
        noeud->setData(0, Qt::UserRole, QVariant::fromValue(QPointer<QWidget>(fenetre)));
}

QWidget* TFenNavig::FenetreDe(const QTreeWidgetItem* noeud)
{
    if (!noeud)
        return nullptr;
    return noeud->data(0, Qt::UserRole).value<QPointer<QWidget>>().data();
}

// The hook has the first say, and a true answer ends the matter. A null node, which the tree sends
// when nothing is current any more, reaches the hook too, so MontreNoeud must accept it.
void TFenNavig::TreePagesChange(QTreeWidgetItem* noeud)
{
    if (MontreNoeud && MontreNoeud(noeud))
        return;
    QWidget* fenetre = FenetreDe(noeud);
    if (!fenetre)
        return;
    if (fenetre->isMinimized())
        fenetre->showNormal();
    fenetre->raise();
}

void TFenNavig::closeEvent(QCloseEvent* e)
{
    // Docked or floating, the window stays until the program ends.
    e->ignore();
}

bool TFenNavig::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet != BandeTitre)
        return QWidget::eventFilter(objet, evenement);
    const auto type = evenement->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* souris = static_cast<QMouseEvent*>(evenement);
    const QPoint pos = souris->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress) {
        if (souris->button() != Qt::LeftButton)
            return false;
        m_appuye = true;
        m_glisse = false;
        m_depart = pos;
        // Keeps the grabbed point under the mouse: with the window at (480, 290) and a press at
        // (500, 300) the offset is (20, 10), so a move to (600, 400) puts the window at (580,
        // 390).
        m_decalage = pos - mapToGlobal(QPoint(0, 0));
        return true;
    }
    // A move or release counts only after a left press on the strip; others go on to the label.
    if (!m_appuye)
        return false;
    if (type == QEvent::MouseMove) {
        // The distance is the sum of both axes: with a threshold of 10, 6 pixels across and 4 down
        // start the drag. Once started, it goes on even if the mouse comes back.
        if (!m_glisse && (pos - m_depart).manhattanLength() >= QApplication::startDragDistance()) {
            m_glisse = true;
            // Sent before isWindow is asked, because a slot may undock the strip during this call
            // and so change the answer.
            emit GlisseDebut();
            // Taken out of its site the strip is in a new window, which no longer has the mouse.
            if (isWindow() && QWidget::mouseGrabber() != BandeTitre)
                BandeTitre->grabMouse();
        }
        if (m_glisse) {
            if (isWindow())
                move(pos - m_decalage);
            emit Glisse(pos);
        }
        return true;
    }
    const bool lache = m_glisse;
    // The state is cleared before Lache goes out, so a slot that docks the window again finds no
    // drag in progress; lache remembers whether there was one.
    m_appuye = m_glisse = false;
    if (QWidget::mouseGrabber() == BandeTitre)
        BandeTitre->releaseMouse();
    if (lache)
        emit Lache(pos);
    return true;
}
