#include "FenPrincEssai.h"

#include "TFenNavig.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTabWidget>
#include <QTreeWidget>

using essai::FenPrincEssai;

namespace {

void Souris(QWidget* cible, QEvent::Type type, QPoint posEcran, Qt::MouseButtons boutons)
{
    QMouseEvent e(type, QPointF(cible->mapFromGlobal(posEcran)), QPointF(posEcran),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, boutons, Qt::NoModifier);
    QCoreApplication::sendEvent(cible, &e);
}

}  // namespace

class Docking : public FenPrincEssai {
protected:
    // The main window on screen, its left panel restored on the navigation tab.
    void DemarreVisible()
    {
        Demarre();
        fen->ReduitPanneauFond(false);
        fen->ListesGauche->setCurrentIndex(0);
        fen->resize(1000, 700);
        fen->show();
        QCoreApplication::processEvents();
    }
    bool SeRemplit() const
    {
        return fen->PanneauNavig->minimumWidth() == 0 && fen->PanneauNavig->maximumWidth() == QWIDGETSIZE_MAX;
    }
    bool Docke() const
    {
        return FenNavig && !FenNavig->isWindow() && FenNavig->parentWidget() == fen->PanneauNavig &&
               fen->PanneauNavigClients() == 1;
    }
    // A left-button drag of the navigation window's title strip, let go at the end.
    void GlisseTitre(QPoint depuis, QPoint vers)
    {
        QWidget* bande = FenNavig->BandeTitre;
        Souris(bande, QEvent::MouseButtonPress, depuis, Qt::LeftButton);
        const QPoint pas = (vers - depuis) / 4;
        for (int i = 1; i < 4; ++i)
            Souris(bande, QEvent::MouseMove, depuis + pas * i, Qt::LeftButton);
        Souris(bande, QEvent::MouseMove, vers, Qt::LeftButton);
        sansBande = !fen->RectDockNavig || fen->RectDockNavig->isHidden();
        Souris(bande, QEvent::MouseButtonRelease, vers, Qt::NoButton);
    }
    bool sansBande = true;  // no dock rectangle shown just before the release
};

TEST_F(Docking, UndockFloatsTheWindowAndDockDropGivesThePanelTheRecordedWidth)
{
    Demarre();
    ASSERT_TRUE(Docke());
    EXPECT_TRUE(SeRemplit());
    FenNavig->TreePages->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("base")}));

    EXPECT_TRUE(fen->PanneauNavigUnDock(FenNavig));
    EXPECT_TRUE(FenNavig->isWindow());
    EXPECT_EQ(FenNavig->parentWidget(), fen.get());  // goes with the main window
    EXPECT_EQ(fen->PanneauNavigClients(), 0);
    EXPECT_TRUE(SeRemplit());
    // Not docked any more: a second undock has nothing to take.
    EXPECT_FALSE(fen->PanneauNavigUnDock(FenNavig));

    FenNavig->resize(237, 300);
    const QRect influence = fen->PanneauNavigGetSiteInfo(FenNavig);
    EXPECT_EQ(fen->PanneauNavigTag, 237);
    QWidget* page = fen->PanneauNavig->parentWidget();
    EXPECT_EQ(influence, QRect(page->mapToGlobal(QPoint(0, 0)), QSize(237, page->height())));
    QRect rectDock;
    EXPECT_TRUE(fen->PanneauNavigDockOver(rectDock));
    EXPECT_EQ(rectDock, influence);

    fen->PanneauNavigDockDrop(FenNavig);
    EXPECT_TRUE(Docke());
    EXPECT_EQ(fen->PanneauNavig->minimumWidth(), 237);
    EXPECT_EQ(fen->PanneauNavig->maximumWidth(), 237);
    // The tree and its nodes came along.
    EXPECT_EQ(FenNavig->TreePages->topLevelItemCount(), 1);

    // Its only client leaving, the panel fills its page again.
    EXPECT_TRUE(fen->PanneauNavigUnDock(FenNavig));
    EXPECT_TRUE(SeRemplit());
}

TEST_F(Docking, AnOccupiedPanelKeepsTheDockAreaButStillRecordsTheWidth)
{
    Demarre();
    QWidget autre;
    autre.resize(150, 100);
    const QRect influence = fen->PanneauNavigGetSiteInfo(&autre);
    EXPECT_EQ(fen->PanneauNavigTag, 150);
    EXPECT_EQ(influence, QRect(fen->PanneauNavig->mapToGlobal(QPoint(0, 0)), fen->PanneauNavig->size()));
    QRect rectDock(1, 2, 3, 4);
    EXPECT_TRUE(fen->PanneauNavigDockOver(rectDock));
    EXPECT_EQ(rectDock, QRect(1, 2, 3, 4));
    // A widget the panel does not hold is not undocked from it.
    EXPECT_FALSE(fen->PanneauNavigUnDock(&autre));
    EXPECT_TRUE(Docke());
}

TEST_F(Docking, DraggingTheTitleStripOutAndBackDocksAtTheWidthOfTheWindow)
{
    DemarreVisible();
    ASSERT_TRUE(Docke());
    QWidget* page = fen->PanneauNavig->parentWidget();
    const QPoint titre = FenNavig->BandeTitre->mapToGlobal(QPoint(10, 5));
    const QPoint dehors = fen->mapToGlobal(QPoint(800, 400));

    // Out: floating, following the mouse, and not docked again where it is let go.
    GlisseTitre(titre, dehors);
    ASSERT_TRUE(FenNavig->isWindow());
    EXPECT_TRUE(sansBande);
    EXPECT_EQ(FenNavig->pos(), dehors - QPoint(10, 5) - FenNavig->BandeTitre->pos());
    EXPECT_TRUE(SeRemplit());

    // Back over the page: the dock area is shown, then the window docks at its own width.
    FenNavig->resize(210, 320);
    const QPoint depart = FenNavig->BandeTitre->mapToGlobal(QPoint(10, 5));
    GlisseTitre(depart, page->mapToGlobal(QPoint(30, 100)));
    EXPECT_FALSE(sansBande);
    EXPECT_TRUE(Docke());
    EXPECT_EQ(fen->PanneauNavig->maximumWidth(), 210);
    EXPECT_TRUE(fen->RectDockNavig->isHidden());
    QCoreApplication::processEvents();
    EXPECT_EQ(fen->PanneauNavig->width(), 210);
    EXPECT_EQ(FenNavig->width(), 210);

    // A click without a drag leaves it docked.
    const QPoint clic = FenNavig->BandeTitre->mapToGlobal(QPoint(10, 5));
    GlisseTitre(clic, clic);
    EXPECT_TRUE(Docke());
}

TEST_F(Docking, AHiddenNavigationTabIsNoDockSite)
{
    DemarreVisible();
    const QPoint titre = FenNavig->BandeTitre->mapToGlobal(QPoint(10, 5));
    const QPoint dessus = fen->PanneauNavig->mapToGlobal(QPoint(30, 100));
    GlisseTitre(titre, fen->mapToGlobal(QPoint(800, 400)));
    ASSERT_TRUE(FenNavig->isWindow());
    fen->ListesGauche->setCurrentIndex(1);
    GlisseTitre(FenNavig->BandeTitre->mapToGlobal(QPoint(10, 5)), dessus);
    EXPECT_TRUE(FenNavig->isWindow());
    EXPECT_TRUE(sansBande);
}
