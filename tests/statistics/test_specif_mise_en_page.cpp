// The specificities list in the left panel and the chronological and diachronic tabs of a
// partition page, on an ordinary screen (1280 x 800) in French, English, German and Russian: no
// caption cut, nothing outside its window; and the braid options dialog on its own.

#include "../app/FenPrincEssai.h"
#include "../MiseEnPageEssai.h"

#include "KVXE2userlang.h"
#include "PrimSpecChr.h"
#include "TFenChoixPart.h"
#include "TFenOptionsAffTresseChrono.h"
#include "TFenParamSpec.h"
#include "TFenSpecGrp.h"
#include "TFenStatPart.h"
#include "TOngletsCouleur.h"
#include "baseQuorix14.h"

#include <QCheckBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

namespace {

class MiseEnPageSpecificites : public essai::FenPrincEssai, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        TFenParamSpec::Modal = nullptr;
        FenPrincEssai::TearDown();
    }
};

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
    TFenStatPart* w = fen->FenStatPartPage(2);
    ASSERT_NE(w, nullptr);
    w->GrdPCLCClick(2, 2);
    TFenParamSpec::Modal = [](TFenParamSpec& d) {
        d.CSpinEdit1->setValue(100);
        d.CSpinEdit2->setValue(1);
        d.CheckBoxSpDiachro->setChecked(true);
        d.CheckBoxSpChrono->setChecked(true);
        d.BtnOKClick();
        return d.result();
    };
    fen->BtnSpecifsPrincClick();
    ASSERT_NE(fen->fenSpecGrp, nullptr);
    ASSERT_NE(w->SpecChrono(), nullptr);
    EXPECT_EQ(fen->ListesGauche->currentWidget(), fen->fenSpecGrp.data());
    EXPECT_TRUE(fen->fenSpecGrp->isVisible());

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
    TFenOptionsAffTresseChrono options(nullptr, reglages);
    options.show();
    EXPECT_EQ(essai::DefautsMiseEnPage(&options).join(u'\n').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Langues, MiseEnPageSpecificites, ::testing::Values("FR", "EN", "DE", "RU"));
