// The grids and lists of the main window from the keyboard: Tab leaves a read-only grid while
// the arrows move in it, Ctrl+A selects every cell and Ctrl+C copies the selection as
// tab-separated lines; Ctrl+Tab turns the innermost page control round the focus; a column the
// user widens keeps its width.

#include "FenPrincEssai.h"
#include "../OngletsEssai.h"
#include "../exploration/CarteEssai.h"

#include "HoteParametrageCorpusFenPrinc.h"
#include "ModeleConcordance.h"
#include "ModeleDicNum.h"
#include "TFenCarteParag.h"
#include "TFenConcor.h"
#include "TFenDicNum.h"
#include "TFenParamSpecSect.h"
#include "TFenSpecGrp.h"
#include "TFenStatPart.h"
#include "TFormPreparationCorpus.h"
#include "TFormStatCorpus.h"
#include "TQuorixDragObject.h"
#include "baseQuorix14.h"

#include <QClipboard>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

class GrillesFenPrinc : public essai::FenPrincEssai {
protected:
    void SetUp() override
    {
        essai::FenPrincEssai::SetUp();
        Demarre();
        MontreActive();
    }
    TFenDicNum* Dico() const { return fen->Fenetres().Dictionnaire(); }
    // The base opened and the windows laid out, as the user sees them.
    void Ouvre(const QString& texte)
    {
        OuvreBaseEcrite(texte);
        QCoreApplication::processEvents();
    }
    static void CliqueCellule(QTableView* grille, int ligne, int colonne = 0,
                              Qt::KeyboardModifiers touches = Qt::NoModifier)
    {
        const QModelIndex i = grille->model()->index(ligne, colonne);
        grille->scrollTo(i);
        QTest::mouseClick(grille->viewport(), Qt::LeftButton, touches, grille->visualRect(i).center());
    }
    static QString PressePapiers() { return QGuiApplication::clipboard()->text(); }
    // The model's cells of the grid's shown columns, tab-separated, a line a row; its captions first.
    static QString Lignes(const QTableView& grille, bool entete)
    {
        const QAbstractItemModel& m = *grille.model();
        std::vector<int> colonnes;
        for (int c = 0; c < m.columnCount(); ++c)
            if (!grille.isColumnHidden(c))
                colonnes.push_back(c);
        QStringList texte;
        const auto ligne = [&](const std::function<QString(int)>& cellule) {
            QStringList l;
            for (int c : colonnes)
                l << cellule(c);
            texte << l.join(u'\t');
        };
        if (entete)
            ligne([&](int c) { return m.headerData(c, Qt::Horizontal).toString(); });
        for (int r = 0; r < m.rowCount(); ++r)
            ligne([&](int c) { return m.index(r, c).data().toString(); });
        return texte.join(u'\n');
    }
};

}  // namespace

// The dictionary of "b a b c b a ." lists b 3, a 2, c 1 and the full stop 1, in that order.
TEST_F(GrillesFenPrinc, CtrlACopiesTheWholeDictionaryUnderItsCaptionsAndCtrlCTheRowsChosen)
{
    Ouvre(QStringLiteral("b a b c b a ."));
    QTableView* liste = Dico()->ListeFormes;
    CliqueCellule(liste, 1);
    ASSERT_EQ(QApplication::focusWidget(), liste);
    essai::Tape(Qt::Key_A, Qt::ControlModifier);
    essai::Tape(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(PressePapiers(), msg(16) + "\t" + msg(18) + "\nb\t3\na\t2\nc\t1\n.\t1");
    EXPECT_EQ(Dico()->EntreesSelectionnees().size(), 4u);

    // Two rows apart: their lines, without the captions.
    CliqueCellule(liste, 0);
    CliqueCellule(liste, 2, 0, Qt::ControlModifier);
    essai::Tape(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(PressePapiers(), "b\t3\nc\t1");
}

// A grid of the partition page selects nothing with the mouse; Ctrl+A still selects it all for
// Ctrl+C, and the next click clears that selection.
TEST_F(GrillesFenPrinc, CtrlACtrlCCopyAPartitionGridAndTheConcordance)
{
    Ouvre(QStringLiteral("<k=a> le chat dort . <k=b> le chien mange . <k=c> un chat"));
    Choisira(QStringLiteral("k"));
    fen->boutonImagePartitionClick();
    TFenStatPart* stat = fen->Pages().Statistiques(2);
    ASSERT_TRUE(stat);
    QCoreApplication::processEvents();
    QTableView* grille = stat->GrdPCLC;
    CliqueCellule(grille, 0, 1);
    grille->setFocus(Qt::MouseFocusReason);
    essai::Tape(Qt::Key_A, Qt::ControlModifier);
    essai::Tape(Qt::Key_C, Qt::ControlModifier);
    const QString texte = PressePapiers();
    EXPECT_EQ(texte, Lignes(*grille, true));
    // A line for each part, named as the key's contents name them.
    QStringList noms;
    for (const QString& ligne : texte.split(u'\n'))
        noms << ligne.split(u'\t');
    for (const char* partie : {"a", "b", "c"})
        EXPECT_TRUE(noms.contains(QLatin1String(partie))) << partie << "\n" << texte.toStdString();
    CliqueCellule(grille, 1, 1);
    EXPECT_FALSE(grille->selectionModel()->hasSelection());

    // The concordance of "le" and "chat": its four lines, each context as the list shows it.
    Dico()->SelectionneFormes({num("le"), num("chat")});
    Dico()->Concordances1Click();
    auto* concor = qobject_cast<TFenConcor*>(fen->Fenetres().fenConcor.data());
    ASSERT_TRUE(concor);
    QTableView* lignesConcor = concor->ListViewConcor;
    ASSERT_EQ(lignesConcor->model()->rowCount(), 4);
    CliqueCellule(lignesConcor, 0);
    essai::Tape(Qt::Key_A, Qt::ControlModifier);
    essai::Tape(Qt::Key_C, Qt::ControlModifier);
    const QString concordance = PressePapiers();
    EXPECT_EQ(concordance, Lignes(*lignesConcor, true));
    // The four occurrences, "le" twice and "chat" twice, under the captions.
    const QStringList lignes = concordance.split(u'\n');
    ASSERT_EQ(lignes.size(), 5);
    EXPECT_EQ(lignes.mid(1).filter(QStringLiteral("\tle\t")).size(), 2) << concordance.toStdString();
    EXPECT_EQ(lignes.mid(1).filter(QStringLiteral("\tchat\t")).size(), 2) << concordance.toStdString();
}

// In a read-only grid the arrows move between cells and Tab goes on to the next control, Shift+Tab
// back to the one before; the grid keeps its current cell.
TEST_F(GrillesFenPrinc, TabLeavesAReadOnlyGridWhoseCellsTheArrowsReach)
{
    Ouvre(QStringLiteral("b a b c b a ."));
    QTableView* liste = Dico()->ListeFormes;
    CliqueCellule(liste, 0);
    essai::Tape(Qt::Key_Down);
    EXPECT_EQ(liste->currentIndex().row(), 1);
    essai::Tape(Qt::Key_Right);
    EXPECT_EQ(liste->currentIndex(), liste->model()->index(1, 1));
    essai::Tape(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), liste);
    EXPECT_EQ(liste->currentIndex(), liste->model()->index(1, 1));
    essai::Tape(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), liste);
    essai::Tape(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), liste);
}

// The grids' keys are the main window's: a read-only grid shown once it has gone takes Tab as a
// move to the next cell again, as a grid does in a window of its own.
TEST_F(GrillesFenPrinc, TheGridKeysGoWithTheMainWindow)
{
    QStandardItemModel modele(2, 2);
    // Where Tab from the first cell of a new read-only grid leads.
    const auto tab = [&modele] {
        QTableView grille;
        grille.setModel(&modele);
        grille.setEditTriggers(QAbstractItemView::NoEditTriggers);
        grille.show();
        grille.setCurrentIndex(modele.index(0, 0));
        essai::Tape(Qt::Key_Tab, Qt::NoModifier, &grille);
        return grille.currentIndex();
    };
    EXPECT_EQ(tab(), modele.index(0, 0));
    fen.reset();
    EXPECT_EQ(tab(), modele.index(0, 1));
}

// Ctrl+Tab inside the preparation window turns its own pages, not the main window's.
TEST_F(GrillesFenPrinc, CtrlTabTurnsThePreparationWindowsOwnPages)
{
    fen->ReinitialiseBase(QStringLiteral(".,"), QStringLiteral("§"));
    fen->Hotes().parametrage->MontreFeuilles();
    auto* prep = qobject_cast<TFormPreparationCorpus*>(fen->Fenetres().fenPreparation.data());
    ASSERT_TRUE(prep);
    QCoreApplication::processEvents();
    QTabWidget* pages = prep->PageControl1;
    ASSERT_GE(pages->count(), 2);
    const int page = fen->FenMerePageFond->currentIndex();
    pages->setCurrentIndex(0);
    pages->tabBar()->setFocus(Qt::TabFocusReason);
    essai::CtrlTab(QApplication::focusWidget());
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), page);
    EXPECT_TRUE(pages->isAncestorOf(QApplication::focusWidget()));
    essai::CtrlTab(QApplication::focusWidget(), true);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), page);
}

// The group specificities of the selected sections: a column the user widens on the header keeps
// that width when the list is resized, and so does one narrowed.
TEST_F(GrillesFenPrinc, AColumnTheUserWidensKeepsItsWidth)
{
    Ouvre(QStringLiteral("le chat dort § le chien mange § un chat § le chat"));
    auto* carte = qobject_cast<TFenCarteParag*>(fen->Fenetres().fenCarteParag.data());
    ASSERT_TRUE(carte);
    essai::FixeSelection(carte->Modele(), {1, 0, 1, 0});
    modaux.Pour<TFenParamSpecSect>([](TFenParamSpecSect& p) {
        p.CSpinEdit2->setValue(1);
        return 1;
    });
    fen->BtnSpecifsPrincClick();
    auto* specifs = qobject_cast<TFenSpecGrp*>(fen->Fenetres().fenSpecGrp.data());
    ASSERT_TRUE(specifs);
    QCoreApplication::processEvents();
    QTableView* liste = specifs->ListeSpecifs;
    QHeaderView* entete = liste->horizontalHeader();
    const auto tire = [&](int colonne, int pixels) {
        const int bord = entete->sectionViewportPosition(colonne) + entete->sectionSize(colonne) - 1;
        const int y = entete->height() / 2;
        QWidget* zone = entete->viewport();
        QTest::mousePress(zone, Qt::LeftButton, Qt::NoModifier, QPoint(bord, y));
        QMouseEvent glisse(QEvent::MouseMove, QPointF(bord + pixels, y), zone->mapToGlobal(QPointF(bord + pixels, y)),
                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(zone, &glisse);
        QTest::mouseRelease(zone, Qt::LeftButton, Qt::NoModifier, QPoint(bord + pixels, y));
    };
    const int avant = liste->columnWidth(0);
    tire(0, 60);
    ASSERT_EQ(liste->columnWidth(0), avant + 60);
    // The panel is widened, then narrowed: the list's room changes, the scroll bar comes and goes.
    for (int largeur : {fen->PanneauFond->maximumWidth() + 80, fen->PanneauFond->maximumWidth() - 120}) {
        fen->PanneauFond->setFixedWidth(largeur);
        QCoreApplication::processEvents();
        EXPECT_EQ(liste->columnWidth(0), avant + 60) << largeur;
    }
    const int deuxieme = liste->columnWidth(1);
    tire(1, -10);
    ASSERT_EQ(liste->columnWidth(1), deuxieme - 10);
    fen->PanneauFond->setFixedWidth(fen->PanneauFond->maximumWidth() + 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(liste->columnWidth(1), deuxieme - 10);
    EXPECT_EQ(liste->columnWidth(0), avant + 60);
}
