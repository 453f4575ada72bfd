// The specificities list in the left panel and the chronological and diachronic tabs of a
// partition page, on an ordinary screen (1280 x 800) in French, English, German and Russian: no
// caption cut, nothing outside its window; and the braid options dialog on its own.

#include "../app/FenPrincEssai.h"
#include "../MiseEnPageEssai.h"

#include "KVXE2userlang.h"
#include "ModeleStatPart.h"
#include "PrimSpecChr.h"
#include "TFenChoixPart.h"
#include "TFenOptionsAffTresseChrono.h"
#include "TFenParamSpec.h"
#include "TFenSpecGrp.h"
#include "TFenStatPart.h"
#include "TOngletsCouleur.h"
#include "baseQuorix14.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QTableView>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

#include <functional>
#include <vector>

namespace {

class MiseEnPageSpecificites : public essai::FenPrincEssai, public ::testing::WithParamInterface<const char*> {};

}  // namespace

TEST_P(MiseEnPageSpecificites, ListAndTabsFitTheScreen)
{
    EcritIni({QStringLiteral("langueInterface=") + QLatin1String(GetParam())});
    Demarre();
    fen->resize(1280, 800);
    fen->show();
    essai::BaseEssai b(QStringLiteral("<epoque=premiere> le vent souffle sur la mer . le vent tourne . "
                                      "<epoque=deuxieme> la mer monte et le vent tombe . la mer la mer . "
                                      "<epoque=troisieme> le vent le vent souffle , la mer dort ."));
    ASSERT_TRUE(fen->OuvreBase(b.base->Prefixe() + QStringLiteral("par")));
    Choisira(QStringLiteral("epoque"));
    fen->boutonImagePartitionClick();
    TFenStatPart* w = fen->Pages().Statistiques(2);
    ASSERT_NE(w, nullptr);
    w->GrdPCLCClick(2, 2);
    modaux.Pour<TFenParamSpec>([](TFenParamSpec& d) {
        d.CSpinEdit1->setValue(100);
        d.CSpinEdit2->setValue(1);
        d.CheckBoxSpDiachro->setChecked(true);
        d.CheckBoxSpChrono->setChecked(true);
        d.BtnOKClick();
        return d.result();
    });
    fen->BtnSpecifsPrincClick();
    ASSERT_NE(fen->Fenetres().fenSpecGrp, nullptr);
    ASSERT_NE(w->SpecChrono(), nullptr);
    EXPECT_EQ(fen->ListesGauche->currentWidget(), fen->Fenetres().fenSpecGrp.data());
    EXPECT_TRUE(fen->Fenetres().fenSpecGrp->isVisible());

    for (QWidget* onglet : {w->TabSpecChrono, w->TabSpecDiachro}) {
        w->FenPartPageFond->setCurrentWidget(onglet);
        SCOPED_TRACE(onglet->objectName().toStdString());
        essai::AttendMiseEnPage();
        EXPECT_EQ(fen->size(), QSize(1280, 800));
        EXPECT_LE(fen->minimumSizeHint().width(), 1280);
        EXPECT_LE(fen->minimumSizeHint().height(), 800);
        EXPECT_EQ(essai::DefautsMiseEnPage(fen.get()).join(u'\n').toStdString(), "");
    }
    // The braid fits beside the fixed columns of the chronological grid.
    EXPECT_GT(w->Tresse().pas, 6);

    ReglagesTresse reglages;
    TFenOptionsAffTresseChrono options(nullptr, reglages, {}, fen->Utilisateur());
    options.show();
    EXPECT_EQ(essai::DefautsMiseEnPage(&options).join(u'\n').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Langues, MiseEnPageSpecificites, ::testing::Values("FR", "EN", "DE", "RU"));

namespace {

class GrilleTotale : public essai::FenPrincEssai {};

// The pixel columns of a cell's picture where some ink is of that kind.
std::vector<int> ColonnesEncrees(const QImage& image, const std::function<bool(QColor)>& encre)
{
    std::vector<int> colonnes;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (encre(image.pixelColor(x, y))) {
                colonnes.push_back(x);
                break;
            }
    return colonnes;
}

}  // namespace

// On a partition page, where the grid is drawn in the page's bold, a part's column narrowed by
// the user's drag as far as it goes still shows its four-digit frequency whole and its score
// apart from it.
TEST_F(GrilleTotale, FrequencyAndScoreStayApartInTheNarrowestColumn)
{
    Demarre();
    fen->resize(1280, 800);
    fen->show();
    // x: 1100 of the 2000 occurrences of part a, 900 of b's: over-used in a by about +11.
    QString texte = QStringLiteral("<k=a>");
    for (int i = 0; i < 1100; ++i)
        texte += QStringLiteral(" x");
    for (int i = 0; i < 900; ++i)
        texte += QStringLiteral(" y");
    texte += QStringLiteral(" <k=b>");
    for (int i = 0; i < 900; ++i)
        texte += QStringLiteral(" x");
    for (int i = 0; i < 1100; ++i)
        texte += QStringLiteral(" y");
    OuvreBaseEcrite(texte);
    Choisira(QStringLiteral("k"));
    fen->boutonImagePartitionClick();
    TFenStatPart* w = fen->Pages().Statistiques(2);
    ASSERT_NE(w, nullptr);
    modaux.Pour<TFenParamSpec>([](TFenParamSpec& d) {
        d.CheckBoxSpTot->setChecked(true);
        d.BtnOKClick();
        return d.result();
    });
    fen->BtnSpecifsPrincClick();
    w->FenPartPageFond->setCurrentWidget(w->TabSpecTot);
    essai::AttendMiseEnPage();
    QTableView* grille = w->GridTFG;
    ASSERT_TRUE(grille->font().bold()) << "the page's bold, which the cells are drawn in";
    int ligne = -1;
    for (int r = 0; r < w->ModeleTotal->rowCount(); ++r)
        if (w->ModeleTotal->index(r, 0).data().toString() == QLatin1String("x"))
            ligne = r;
    ASSERT_GE(ligne, 0);
    const QModelIndex cellule = w->ModeleTotal->index(ligne, 1);
    ASSERT_EQ(cellule.data().toString(), QStringLiteral("1100"));
    ASSERT_TRUE(cellule.data(RoleSpecif).toString().startsWith(u'+'));

    // The column's right edge dragged with the mouse, as a user widens a column and then narrows
    // it as far as it goes.
    QHeaderView* entete = grille->horizontalHeader();
    const int y = entete->height() / 2;
    const auto glisse = [&](int vers) {
        const int bord = entete->sectionViewportPosition(1) + entete->sectionSize(1) - 1;
        const auto souris = [&](QEvent::Type type, int x, Qt::MouseButtons boutons) {
            QMouseEvent e(type, QPointF(x, y), QPointF(entete->viewport()->mapToGlobal(QPoint(x, y))), Qt::LeftButton,
                          boutons, Qt::NoModifier);
            QApplication::sendEvent(entete->viewport(), &e);
        };
        souris(QEvent::MouseButtonPress, bord, Qt::LeftButton);
        for (int pas = 1; pas <= 10; ++pas)
            souris(QEvent::MouseMove, bord + (vers - bord) * pas / 10, Qt::LeftButton);
        souris(QEvent::MouseButtonRelease, vers, Qt::NoButton);
        essai::AttendMiseEnPage();
    };
    const int largeur = entete->sectionSize(1);
    glisse(entete->sectionViewportPosition(1) + largeur + 60);
    ASSERT_GT(entete->sectionSize(1), largeur) << "the drag widened the column";
    glisse(entete->sectionViewportPosition(1) - 40);
    ASSERT_LT(entete->sectionSize(1), largeur + 60) << "the drag narrowed the column";

    grille->selectionModel()->clear();  // the cell on its own background
    const QImage image = grille->viewport()->grab(grille->visualRect(cellule)).toImage();
    const auto noire = [](QColor c) { return c.red() < 110 && c.green() < 110 && c.blue() < 110; };
    const auto bleue = [](QColor c) { return c.blue() > 150 && c.red() < 120 && c.green() < 120; };
    const std::vector<int> frequence = ColonnesEncrees(image, noire);
    const std::vector<int> score = ColonnesEncrees(image, bleue);
    ASSERT_FALSE(frequence.empty());
    ASSERT_FALSE(score.empty());
    // The frequency whole: its ink as wide as the four digits in the grid's font.
    EXPECT_GE(frequence.back() - frequence.front() + 4, QFontMetrics(grille->font()).horizontalAdvance(QStringLiteral("1100")));
    // Apart: blank columns between the last of the frequency and the first of the score.
    EXPECT_GE(score.front() - frequence.back(), 4) << frequence.back() << " " << score.front();
}
