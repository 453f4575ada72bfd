/*
 * Checks the tab strip of TPagesCouleur on live widgets: how large its tabs become, and which tab
 * the wheel, the keys, the mouse and the program select. The layout tests measure the captions
 * themselves, in the strip's font at 8 points bold, and compare the tab rectangles with the
 * result. The choice tests share CinqOnglets, which hides two of five tabs and records each
 * OngletChoisi signal, so that the current index and the signals can be compared. AppEssai() runs
 * before a widget is built, as Qt needs its application object first.
 */
#include "AppEssai.h"
#include "TOngletsCouleur.h"
#include "../OngletsEssai.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

// The tabs' captions are painted by hand at an offset: a caption longer than the tab size
// must widen its tab, or the painter cuts it at the next tab.
TEST(OngletsCouleur, ALongCaptionWidensItsTabAndAShortOneKeepsTheSize)
{
    essai::AppEssai();
    TPagesCouleur pages(nullptr, QSize(176, 24), QPoint(20, 5), [](int) { return TCouleur(0); });
    pages.resize(1200, 300);
    pages.addTab(new QWidget, QStringLiteral("Principales"));
    pages.addTab(new QWidget, QStringLiteral("Chronologische Spezifitäten"));
    pages.addTab(new QWidget, QStringLiteral("Хронологические специфичности"));
    pages.show();

    QFont gras = pages.Onglets->font();
    gras.setPointSize(8);
    gras.setBold(true);
    const QFontMetrics m(gras);
    EXPECT_EQ(pages.Onglets->tabRect(0).size(), QSize(176, 24));
    for (int i = 1; i < pages.count(); ++i) {
        SCOPED_TRACE(i);
        const QRect r = pages.Onglets->tabRect(i);
        EXPECT_EQ(r.height(), 24);
        EXPECT_GE(r.width(), 20 + m.horizontalAdvance(pages.tabText(i)));
    }
}

// Tabs wider than the page control narrow toward their captions, then break them over two
// lines at a space, before the strip scrolls; each line is drawn whole inside its tab.
TEST(OngletsCouleur, TabsNarrowThenTakeTwoLinesBeforeTheStripScrolls)
{
    essai::AppEssai();
    TPagesCouleur pages(nullptr, QSize(176, 24), QPoint(20, 5), [](int) { return TCouleur(0); });
    for (const char* legende : {"Parties", "Ventilation", "Spécificités totales", "Хронологические специфичности"})
        pages.addTab(new QWidget, QString::fromUtf8(legende));
    pages.resize(1000, 300);
    pages.show();
    QFont gras = pages.Onglets->font();
    gras.setPointSize(8);
    gras.setBold(true);
    const QFontMetrics m(gras);
    // Checks one control width: no scrolling, each tab inside the control, no word lost, each line
    // fitting its tab. The second argument is the number of lines expected of a caption that has a
    // space.
    const auto verifie = [&](int largeur, int lignes) {
        SCOPED_TRACE(largeur);
        pages.resize(largeur, 300);
        QCoreApplication::processEvents();
        EXPECT_FALSE(pages.FlecheDroite->isVisible());
        EXPECT_EQ(pages.DefilementBande(), 0);
        const TOngletsCouleur& bande = *pages.Onglets;
        for (int i = 0; i < bande.count(); ++i) {
            SCOPED_TRACE(i);
            const QRect r = bande.tabRect(i);
            // QRect::right() is the last pixel inside, so a tab that ends flush with a width of
            // 720 gives 719.
            EXPECT_LE(r.right(), largeur - 1);
            const QStringList vues = bande.LignesOnglet(i);
            // Joining with one space gives back the caption only if the break replaced a space and
            // nothing was shortened.
            EXPECT_EQ(vues.join(u' '), bande.tabText(i));
            EXPECT_EQ(vues.size(), bande.tabText(i).contains(u' ') ? lignes : 1);
            for (const QString& ligne : vues)
                EXPECT_LE(20 + m.horizontalAdvance(ligne), r.width()) << ligne.toStdString();
            // The height is common to the strip: when captions take two lines, even "Parties" on
            // its single line gets the height of two.
            EXPECT_GE(r.height(), 5 + lignes * m.height());
        }
    };
    // pleines adds up the tabs at their normal size, at least 176 each, and uneLigne the same tabs
    // narrowed to their captions plus 26. The ASSERTs below use them to prove that 720 is too
    // narrow for the first and 440 for the second; otherwise the checks could pass with nothing
    // having narrowed.
    int pleines = 0, uneLigne = 0;
    for (int i = 0; i < pages.count(); ++i) {
        pleines += std::max(176, 26 + m.horizontalAdvance(pages.tabText(i)));
        uneLigne += 26 + m.horizontalAdvance(pages.tabText(i));
    }
    ASSERT_GT(pleines, 720);
    verifie(720, 1);
    ASSERT_GT(uneLigne, 440);
    verifie(440, 2);
    // Below what two lines need, the strip scrolls.
    pages.resize(150, 300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pages.FlecheDroite->isVisible());
}

namespace {

// As a base class it is constructed before the TPagesCouleur member; a call in the body of the
// derived constructor would come too late.
struct AvecApplication {
    AvecApplication() { essai::AppEssai(); }
};

// Five tabs, 1 and 3 hidden; every tab the user chooses, in order.
struct CinqOnglets : AvecApplication {
    CinqOnglets() : pages(nullptr, QSize(120, 24), QPoint(6, 6), [](int) { return TCouleur(0); })
    {
        pages.resize(900, 300);
        for (int i = 0; i < 5; ++i)
            pages.addTab(new QWidget, QString::number(i));
        pages.setTabVisible(1, false);
        pages.setTabVisible(3, false);
        pages.show();
        // Connected after the set-up, so choisis starts empty whatever the adding and hiding of
        // tabs emits.
        QObject::connect(pages.Onglets, &TOngletsCouleur::OngletChoisi, [this](int i) { choisis.push_back(i); });
    }
    TPagesCouleur pages;
    std::vector<int> choisis;
};

}  // namespace

TEST(OngletsCouleur, WheelArrowsAndCtrlTabStepOverHiddenTabsAndAnnounceEachChoiceOnce)
{
    CinqOnglets o;
    QWidget* dedans = o.pages.widget(0);
    enum Geste { MoletteVersSoi, MoletteLoinDeSoi, Droite, Gauche, CtrlTab, CtrlMajTab };
    // The cases form one sequence: each gesture starts from the tab that the one before left. The
    // visible tabs are 0, 2 and 4. The wheel stops at 4 and the arrows at 4 and 0, without a
    // signal, whereas Ctrl+Tab goes round: backwards from 0 to 4, then forwards to 0 again.
    const struct {
        Geste geste;
        int attendu;  // the tab shown after it
        bool choix;   // whether it was a change
    } cas[] = {
        {MoletteVersSoi, 2, true}, {MoletteVersSoi, 4, true}, {MoletteVersSoi, 4, false}, {MoletteLoinDeSoi, 2, true},
        {Droite, 4, true},         {Droite, 4, false},        {Gauche, 2, true},          {Gauche, 0, true},
        {Gauche, 0, false},        {CtrlMajTab, 4, true},     {CtrlTab, 0, true},         {CtrlTab, 2, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(int(&c - cas));
        const size_t avant = o.choisis.size();
        switch (c.geste) {
        case MoletteVersSoi: essai::TourneMolette(&o.pages, 1); break;
        case MoletteLoinDeSoi: essai::TourneMolette(&o.pages, -1); break;
        case Droite: essai::Touche(o.pages.Onglets, Qt::Key_Right); break;
        case Gauche: essai::Touche(o.pages.Onglets, Qt::Key_Left); break;
        // From inside the page, as the keys come from the focused control.
        case CtrlTab: essai::CtrlTab(dedans); break;
        case CtrlMajTab: essai::CtrlTab(dedans, true); break;
        }
        EXPECT_EQ(o.pages.currentIndex(), c.attendu);
        EXPECT_TRUE(o.pages.isTabVisible(o.pages.currentIndex()));
        ASSERT_EQ(o.choisis.size(), avant + (c.choix ? 1 : 0));
        if (c.choix) {
            EXPECT_EQ(o.choisis.back(), c.attendu);
        }
        dedans = o.pages.currentWidget();
    }

    // A disabled tab is stepped over too; half notches add up to one step.
    o.pages.setTabEnabled(4, false);
    essai::TourneMolette(&o.pages, 1);
    EXPECT_EQ(o.pages.currentIndex(), 2);
    o.pages.setTabEnabled(4, true);
    // A full notch is 120 units in Qt, so two events of -60 move once: still tab 2 after the
    // first, tab 4 after the second.
    for (int i = 0; i < 2; ++i) {
        const QPointF p(o.pages.Onglets->width() / 2.0, 5);
        QWheelEvent demi(p, o.pages.Onglets->mapToGlobal(p), QPoint(), QPoint(0, -60), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(o.pages.Onglets, &demi);
        EXPECT_EQ(o.pages.currentIndex(), i == 0 ? 2 : 4);
    }
}

TEST(OngletsCouleur, AClickOnAnotherTabIsAChoiceAndTheProgramsOwnChangesAreNot)
{
    CinqOnglets o;
    essai::CliqueOnglet(&o.pages, 2);
    essai::CliqueOnglet(&o.pages, 2);
    EXPECT_EQ(o.pages.currentIndex(), 2);
    EXPECT_EQ(o.choisis, std::vector<int>{2});
    // None of these calls may add to choisis, though they change the current tab or, by removing
    // tab 0, the indexes of the others.
    o.pages.setCurrentIndex(4);
    o.pages.setCurrentIndex(3);
    o.pages.setTabVisible(3, true);
    o.pages.removeTab(0);
    EXPECT_EQ(o.choisis, std::vector<int>{2});
}
