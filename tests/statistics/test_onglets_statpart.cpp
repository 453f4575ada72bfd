// The partition window's tab strip as a user meets it: the tabs that its commands show, reached
// by a click or through the strip's arrows at any count, and the keys (Ctrl+Tab from the grids
// and the buttons, the arrows on the focused strip).

#include "StatPartEssai.h"
#include "../MiseEnPageEssai.h"
#include "../OngletsEssai.h"

#include "CalcSpecTot.h"
#include "PrimSpec.h"
#include "PrimSpecChr.h"
#include "TOngletsCouleur.h"
#include "baseQuorix14.h"

#include <QImage>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using essai::StatPartTest;
using essai::Tape;

namespace {

const QString kTexte = QStringLiteral(
    "<k=a> x x x x x x x x x x w w y <k=b> y y y y y y y y y y w w x <k=c> w w z z z z x y w w z z");

enum Commande { SpecTot, Chrono, Diachro, CAHF, CAHP, AccVocab, AFC };

class OngletsStatPart : public StatPartTest {
protected:
    // The window shown at that width, the commands run in that order.
    TFenStatPart& Prepare(int largeur, std::initializer_list<Commande> commandes)
    {
        TFenStatPart& f = Ouvre(kTexte);
        f.resize(largeur, 600);
        f.show();
        essai::AttendMiseEnPage();
        for (Commande c : commandes) {
            switch (c) {
            case SpecTot:
                f.FixeCalcSpecTot(std::make_unique<CalcSpecTot>(partition.get(), false, false, 2, 5, -50, nullptr, 0,
                                                                false));
                f.InitGrilleSpecTot(base->base->RetourneNbFormesSupEgalFqMin(2), false);
                f.AfficheOngletSpecTot();
                break;
            case Chrono: f.ChargeSpecChrono(std::make_unique<PrimSpecChr>(partition.get(), 5, 5)); break;
            case Diachro: f.ChargeSpecDiachro(std::make_unique<PrimSpec>(partition.get(), 1, 5, -50, 1)); break;
            case CAHF: f.AfficheOngletCAHF(); break;
            case CAHP: f.MontreOnglet(f.TabCAHP); break;
            case AccVocab: f.MontreOnglet(f.TabAccVocab); break;
            case AFC:
                f.FixeFenAFC(new QWidget);
                f.AfficheOngletAFC();
                break;
            }
        }
        essai::AttendMiseEnPage();
        return f;
    }
    // Tab i of the strip in the page control's coordinates.
    QRect Rect(int i) const
    {
        TOngletsCouleur* barre = fen->FenPartPageFond->Onglets;
        return barre->tabRect(i).translated(barre->pos());
    }
    // The strip's room left of its arrows.
    int Vue() const
    {
        TPagesCouleur* p = fen->FenPartPageFond;
        return p->FlecheGauche->isVisible() ? p->FlecheGauche->x() : p->width();
    }
    bool Entier(int i) const { return Rect(i).left() >= 0 && Rect(i).right() < Vue(); }
    std::vector<int> Visibles() const
    {
        std::vector<int> v;
        for (int i = 0; i < fen->FenPartPageFond->count(); ++i)
            if (fen->FenPartPageFond->isTabVisible(i))
                v.push_back(i);
        return v;
    }
    // No blank band: the shown tabs cover the strip from its left edge to its arrows, or to their
    // own end when they all fit.
    void VerifieSansBande() const
    {
        const std::vector<int> v = Visibles();
        EXPECT_LE(Rect(v.front()).left(), 0);
        EXPECT_GE(Rect(v.back()).right(), std::min(Vue(), Rect(v.back()).right() - Rect(v.front()).left() + 1) - 1);
        EXPECT_TRUE(Entier(fen->FenPartPageFond->currentIndex()));
    }
    void Clique(QToolButton* fleche) const { QTest::mouseClick(fleche, Qt::LeftButton); }
};

}  // namespace

TEST_F(OngletsStatPart, EveryShownTabIsReachedByItsArrowsAndAClickAndTheStripShowsNoBlankBand)
{
    const struct {
        int largeur;
        std::initializer_list<Commande> commandes;
        QStringList visibles;
    } cas[] = {
        {800, {SpecTot, Chrono, AFC}, {"TabPCLC", "TabVentilation", "TabAFC", "TabSpecTot", "TabSpecChrono"}},
        {800,
         {SpecTot, Chrono, Diachro, AFC},
         {"TabPCLC", "TabVentilation", "TabAFC", "TabSpecTot", "TabSpecChrono", "TabSpecDiachro"}},
        {1240,
         {SpecTot, Chrono, Diachro, CAHF, CAHP, AccVocab, AFC},
         {"TabPCLC", "TabVentilation", "TabAFC", "TabSpecTot", "TabSpecChrono", "TabCAHP", "TabCAHF", "TabAccVocab",
          "TabSpecDiachro"}},
        {800,
         {SpecTot, Chrono, Diachro, CAHF, CAHP, AccVocab, AFC},
         {"TabPCLC", "TabVentilation", "TabAFC", "TabSpecTot", "TabSpecChrono", "TabCAHP", "TabCAHF", "TabAccVocab",
          "TabSpecDiachro"}},
        // All fit: no arrows.
        {1240, {SpecTot, Chrono, AFC}, {"TabPCLC", "TabVentilation", "TabAFC", "TabSpecTot", "TabSpecChrono"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(QStringLiteral("%1 px, %2 tabs").arg(c.largeur).arg(c.visibles.size()).toStdString());
        TFenStatPart& f = Prepare(c.largeur, c.commandes);
        TPagesCouleur* pages = f.FenPartPageFond;
        ASSERT_EQ(f.OngletsVisibles(), c.visibles);
        EXPECT_EQ(pages->currentWidget(), f.TabAFC);
        VerifieSansBande();
        const std::vector<int> v = Visibles();
        const bool defile = Rect(v.back()).right() - Rect(v.front()).left() + 1 > pages->width();
        EXPECT_EQ(pages->FlecheDroite->isVisible(), defile);

        // Back to the first tab with the left arrow, then every tab in turn with the right one,
        // each then clicked where it is drawn.
        for (int n = 0; n < 20 && pages->FlecheGauche->isVisible() && pages->FlecheGauche->isEnabled(); ++n)
            Clique(pages->FlecheGauche);
        EXPECT_EQ(Rect(v.front()).left(), 0);
        int clics = 0;
        for (int i : v) {
            for (int n = 0; n < 20 && !Entier(i) && pages->FlecheDroite->isEnabled(); ++n, ++clics)
                Clique(pages->FlecheDroite);
            ASSERT_TRUE(Entier(i)) << i;
            essai::CliqueOnglet(pages, i);
            EXPECT_EQ(pages->currentIndex(), i);
            EXPECT_TRUE(Entier(i)) << i;
            VerifieSansBande();
        }
        EXPECT_EQ(clics > 0, defile);
        EXPECT_FALSE(pages->FlecheDroite->isVisible() && pages->FlecheDroite->isEnabled());
        EXPECT_EQ(f.OngletsVisibles(), c.visibles);
        // And the right arrow back to the far end reaches the last tab whole.
        for (int n = 0; n < 20 && pages->FlecheGauche->isVisible() && pages->FlecheGauche->isEnabled(); ++n)
            Clique(pages->FlecheGauche);
        EXPECT_TRUE(Entier(v.front()));
        fen.reset();
    }
}

namespace {

void CliqueLigne(QTableView* grille, int ligne)
{
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grille->visualRect(grille->model()->index(ligne, 0)).center());
}

}  // namespace

TEST_F(OngletsStatPart, CtrlTabChangesTheTabWhereverTheFocusIsAndTabKeepsItsPlaceInTheGrids)
{
    TFenStatPart& f = Prepare(1240, {SpecTot, Chrono});
    QApplication::setActiveWindow(&f);
    TPagesCouleur* pages = f.FenPartPageFond;
    std::vector<int> choisis;
    QObject::connect(pages->Onglets, &TOngletsCouleur::OngletChoisi, [&](int i) { choisis.push_back(i); });
    const int pclc = pages->indexOf(f.TabPCLC), ventilation = pages->indexOf(f.TabVentilation);
    const int totales = pages->indexOf(f.TabSpecTot), chrono = pages->indexOf(f.TabSpecChrono);

    // A click on a row of the parts grid, then Ctrl+Tab and Ctrl+Shift+Tab, twice each.
    pages->setCurrentIndex(pclc);
    CliqueLigne(f.GrdPCLC, 1);
    ASSERT_EQ(QApplication::focusWidget(), f.GrdPCLC);
    Tape(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), ventilation);
    Tape(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), totales);
    Tape(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages->currentIndex(), ventilation);
    Tape(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages->currentIndex(), pclc);
    EXPECT_EQ(choisis, (std::vector<int>{ventilation, totales, ventilation, pclc}));

    // The same from the total specificities grid: the grid keeps its current cell.
    pages->setCurrentIndex(totales);
    CliqueLigne(f.GridTFG, 1);
    ASSERT_EQ(QApplication::focusWidget(), f.GridTFG);
    const QModelIndex cellule = f.GridTFG->currentIndex();
    Tape(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), chrono);
    Tape(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages->currentIndex(), totales);
    Tape(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages->currentIndex(), ventilation);
    Tape(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), totales);
    EXPECT_EQ(f.GridTFG->currentIndex(), cellule);
    // Tab alone still moves in the grid.
    f.GridTFG->setFocus();
    Tape(Qt::Key_Tab);
    EXPECT_EQ(pages->currentIndex(), totales);
    EXPECT_EQ(f.GridTFG->currentIndex(), cellule.siblingAtColumn(cellule.column() + 1));

    // From a radio button, every press.
    QTest::mouseClick(f.RadTriSpec, Qt::LeftButton);
    f.RadTriSpec->setFocus();
    for (int attendu : {chrono, pclc, ventilation, totales, chrono}) {
        Tape(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(pages->currentIndex(), attendu);
        EXPECT_TRUE(f.isAncestorOf(QApplication::focusWidget()));
    }
}

TEST_F(OngletsStatPart, AClickOnATabFocusesTheStripWhoseArrowsThenStepOverTheHiddenTabs)
{
    TFenStatPart& f = Prepare(1240, {SpecTot, Chrono});
    QApplication::setActiveWindow(&f);
    TPagesCouleur* pages = f.FenPartPageFond;
    TOngletsCouleur* barre = pages->Onglets;
    const int ventilation = pages->indexOf(f.TabVentilation), totales = pages->indexOf(f.TabSpecTot);
    ASSERT_FALSE(pages->isTabVisible(pages->indexOf(f.TabAFC)));

    QTest::mouseClick(barre, Qt::LeftButton, Qt::NoModifier, barre->tabRect(ventilation).center());
    EXPECT_EQ(pages->currentIndex(), ventilation);
    EXPECT_EQ(QApplication::focusWidget(), barre);
    // A focus frame: the focused strip is not drawn as the same strip without the focus.
    const QImage avecFocus = barre->grab().toImage();
    barre->clearFocus();
    EXPECT_NE(barre->grab().toImage(), avecFocus);

    // The arrow keys where the focus is: the hidden map tab is stepped over both ways.
    barre->setFocus(Qt::MouseFocusReason);
    Tape(Qt::Key_Right);
    EXPECT_EQ(pages->currentIndex(), totales);
    EXPECT_EQ(QApplication::focusWidget(), barre);
    Tape(Qt::Key_Left);
    EXPECT_EQ(pages->currentIndex(), ventilation);

    // Shift+Tab from the page's first control reaches the strip (Tab would stay in the grid).
    pages->setCurrentIndex(totales);
    f.RadTriSpec->setFocus(Qt::TabFocusReason);
    bool atteinte = false;
    for (int n = 0; n < 12 && !atteinte; ++n) {
        Tape(Qt::Key_Backtab, Qt::ShiftModifier);
        atteinte = QApplication::focusWidget() == barre;
    }
    EXPECT_TRUE(atteinte);
}
