// The main window's left panel: its narrowing and widening, and the docking of the navigation
// window in it.

#include "TFenPrinc.h"

#include "Configuration.h"
#include "TFenNavig.h"

#include <QCursor>
#include <QLayout>
#include <QRubberBand>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The dragged navigation window is over its dock site, which accepts it there.
bool SurPanneauNavig(TFenPrinc& fen, QPoint posEcran, QRect& rectDock)
{
    // A hidden page is no dock site.
    if (!fen.PanneauNavig->isVisible() || !FenNavig)
        return false;
    // The order matters: PanneauNavigGetSiteInfo records the window's width in PanneauNavigTag,
    // which PanneauNavigDockOver reads to size rectDock.
    return fen.PanneauNavigGetSiteInfo(FenNavig).contains(posEcran) && fen.PanneauNavigDockOver(rectDock);
}

}  // namespace

void TFenPrinc::CreeFenNavig()
{
    FenNavig = new TFenNavig(PanneauNavig);
    // Its form's caption is a component name; the navigation page's caption says what it is.
    FenNavig->FixeTitre(m_reglages.Message(4));
    PanneauNavig->layout()->addWidget(FenNavig);
    FenNavig->show();
    TFenNavig* client = FenNavig;
    connect(client, &TFenNavig::GlisseDebut, this, [this, client] {
        // A window already floating is dragged on without being undocked again.
        if (client->parentWidget() == PanneauNavig)
            PanneauNavigUnDock(client);
    });
    connect(client, &TFenNavig::Glisse, this, [this](QPoint pos) {
        QRect rectDock;
        // rectDock stays empty while the panel still holds a window, and then no outline is drawn.
        if (SurPanneauNavig(*this, pos, rectDock) && !rectDock.isEmpty()) {
            if (!RectDockNavig)
                RectDockNavig = new QRubberBand(QRubberBand::Rectangle, this);
            // The outline is a child of the main window, so the screen position is mapped into it;
            // the size needs no change.
            RectDockNavig->setGeometry(QRect(mapFromGlobal(rectDock.topLeft()), rectDock.size()));
            RectDockNavig->show();
            RectDockNavig->raise();
        } else if (RectDockNavig)
            RectDockNavig->hide();
    });
    connect(client, &TFenNavig::Lache, this, [this, client](QPoint pos) {
        if (RectDockNavig)
            RectDockNavig->hide();
        QRect rectDock;
        // A window that never left the panel is not docked a second time.
        if (client->isWindow() && SurPanneauNavig(*this, pos, rectDock))
            PanneauNavigDockDrop(client);
    });
}

// --- Left panel --------------------------------------------------------------------------------

void TFenPrinc::ReduitPanneauFond(bool reduire)
{
    if (reduire) {
        PanneauFond->setFixedWidth(20);
        PanBtnRetreci->setFixedWidth(20);
        BtnRetreci->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    } else {
        // Without a configuration the width is 289; a negative configured width becomes 0.
        PanneauFond->setFixedWidth(std::max(m_reglages.config ? m_reglages.config->tailleInitialePanneauFond : 289, 0));
        PanBtnRetreci->setFixedWidth(10);
        BtnRetreci->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    }
    // The buttons stay inside their strip.
    for (QToolButton* b : {BtnRetrec, BtnRetreci, SpeedButton1})
        b->setGeometry(0, b->y(), PanBtnRetreci->maximumWidth(), b->height());
    montreListesGauche();
}

void TFenPrinc::montreListesGauche()
{
    // A collapsed panel shows no list: none of its controls is a Tab stop cut to nothing.
    ListesGauche->setVisible(!PanneauReduit());
}

bool TFenPrinc::PanneauReduit() const
{
    // Reads the maximum because setFixedWidth changes it at once, while the actual width may wait
    // for the layout. A width of 20 counts as reduced, 21 does not, so narrowing from 30 by
    // BtnRetrecClick also hides the lists.
    return PanneauFond->maximumWidth() < 21;
}

void TFenPrinc::BtnRetreciClick()
{
    ReduitPanneauFond(!PanneauReduit());
}

void TFenPrinc::BtnRetrecClick()
{
    PanneauFond->setFixedWidth(std::max(PanneauFond->maximumWidth() - 10, 0));
    // The pointer follows the panel's edge, so repeated clicks can stay on the button as the width
    // goes from 289 to 279 and on.
    QCursor::setPos(QCursor::pos() - QPoint(10, 0));
    montreListesGauche();
}

void TFenPrinc::SpeedButton1Click()
{
    PanneauFond->setFixedWidth(PanneauFond->maximumWidth() + 10);
    QCursor::setPos(QCursor::pos() + QPoint(10, 0));
    montreListesGauche();
}

// --- Docking of the navigation window ---------------------------------------------------------

int TFenPrinc::PanneauNavigClients() const
{
    int n = 0;
    // Spacers and nested layouts have no widget and are not counted.
    for (int i = 0; i < PanneauNavig->layout()->count(); ++i)
        if (PanneauNavig->layout()->itemAt(i)->widget())
            ++n;
    return n;
}

QRect TFenPrinc::PanneauNavigGetSiteInfo(QWidget* client)
{
    // Kept for PanneauNavigDockOver and PanneauNavigDockDrop, which take the docking width from
    // here.
    PanneauNavigTag = client->width();
    QWidget* parent = PanneauNavig->parentWidget();
    // An empty panel may have no width to aim at, so the site is then a strip at the parent's left
    // edge, as wide as the window and as high as the parent's contents.
    if (PanneauNavigClients() == 0)
        return QRect(parent->mapToGlobal(parent->contentsRect().topLeft()), QSize(client->width(), parent->contentsRect().height()));
    return QRect(PanneauNavig->mapToGlobal(QPoint(0, 0)), PanneauNavig->size());
}

bool TFenPrinc::PanneauNavigDockOver(QRect& rectDock)
{
    if (PanneauNavigClients() == 0) {
        QWidget* parent = PanneauNavig->parentWidget();
        rectDock = QRect(parent->mapToGlobal(parent->contentsRect().topLeft()),
                         QSize(PanneauNavigTag, parent->contentsRect().height()));
    }
    return true;
}

void TFenPrinc::PanneauNavigDockDrop(QWidget* client)
{
    // A window already in place skips the move, but the panel's width is still set again below.
    // setParent makes the window a child and hides it, hence the show.
    if (client->parentWidget() != PanneauNavig || client->isWindow()) {
        client->setParent(PanneauNavig);
        static_cast<QVBoxLayout*>(PanneauNavig->layout())->insertWidget(0, client);
        client->show();
    }
    // Uses the width recorded by the last PanneauNavigGetSiteInfo, which must therefore have run
    // for this window.
    PanneauNavig->setFixedWidth(std::max(PanneauNavigTag, 0));
    PanneauNavig->parentWidget()->layout()->activate();
}

bool TFenPrinc::PanneauNavigUnDock(QWidget* client)
{
    if (PanneauNavig->layout()->indexOf(client) < 0)
        return false;
    // Counted before the removal, so 1 means the last window is leaving; the width fixed at
    // docking is then released.
    if (PanneauNavigClients() == 1) {
        PanneauNavig->setMinimumWidth(0);
        PanneauNavig->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // The screen rectangle is taken while the window is still in the panel; after setParent its
    // position would no longer be the one the user sees.
    const QRect ecran(client->mapToGlobal(QPoint(0, 0)), client->size());
    PanneauNavig->layout()->removeWidget(client);
    // A tool window of the main window: above it, and gone with it.
    client->setParent(this, Qt::Tool);
    client->setGeometry(ecran);
    client->show();
    return true;
}
