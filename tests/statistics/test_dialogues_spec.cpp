// The specificity parameter dialogs and the list of one per-part computation.

#include "StatPartEssai.h"

#include "PrimSpec.h"
#include "TFenParamSpec.h"
#include "TFenParamSpecSect.h"
#include "TFenSpecGrp.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

using essai::StatPartTest;

TEST_F(StatPartTest, ParameterDialogBoundsFlagsAndAdvancedColumn)
{
    Partitionne(QStringLiteral("<k=a> x x x y <k=b> y z"));  // Fmax 3
    TFenParamSpec d(nullptr, false, 0, &messages, partition.get(), utilisateur);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("[253/0]"));
    EXPECT_EQ(d.CSpinEdit2->minimum(), 1);
    // The bound comes from the text: x occurs 3 times, y twice and z once, so a minimum frequency
    // above 3 would leave no form at all.
    EXPECT_EQ(d.CSpinEdit2->maximum(), 3);
    EXPECT_EQ(d.CSpinLimiteCalcSpec->minimum(), -150);
    EXPECT_EQ(d.CSpinLimiteCalcSpec->maximum(), -20);
    EXPECT_EQ(d.CSpinLimiteCalcSpec->value(), -50);
    EXPECT_EQ(d.CSpinEdit1->value(), 5);
    EXPECT_EQ(d.CSpinEdit1->maximum(), 100);
    EXPECT_FALSE(d.CheckBoxInclureSegRep->isEnabled());
    EXPECT_FALSE(d.CheckBoxSpDiachro->isEnabled());
    EXPECT_EQ(d.CheckBoxSpTot->text(), QStringLiteral("[126/1]"));

    // The kind flags follow their boxes; untouched ones stay false.
    d.CheckBoxSpChrono->click();
    EXPECT_TRUE(d.SpChrono);
    EXPECT_FALSE(d.SpTot);
    EXPECT_FALSE(d.SpDiachro);
    d.CheckBoxSpChrono->click();
    EXPECT_FALSE(d.SpChrono);

    // Advanced twice: back to the full size with the limit and kinds shown.
    const QSize depart = d.size();
    EXPECT_EQ(depart, QSize(580, 200));
    d.BtnAvanceClick();
    // The dialog is never shown here, so isVisible() would be false in both states; isHidden()
    // reads the column's own explicit state.
    EXPECT_TRUE(d.ColonneAvancee->isHidden());
    EXPECT_LT(d.width(), 580);
    d.BtnAvanceClick();
    EXPECT_FALSE(d.ColonneAvancee->isHidden());
    EXPECT_EQ(d.size(), depart);

    // OK without a selected part: result 1 and the no-selection flag.
    d.CSpinEdit2->setValue(2);
    d.BtnOKClick();
    EXPECT_EQ(d.result(), 1);
    EXPECT_TRUE(d.pasDeSelection);
    // After OK the fields hold the spin box values even though no part is selected: FqMin has the
    // 2 just set, Seuil and LimiteCalcSpec the untouched 5 and -50.
    EXPECT_EQ(d.FqMin, 2);
    EXPECT_EQ(d.Seuil, 5);
    EXPECT_EQ(d.LimiteCalcSpec, -50);

    // One flag per part, so this selects b alone, which is enough for pasDeSelection to stay false
    // when e is accepted.
    partition->PartiesSelectionnees = {0, 1};
    TFenParamSpec e(nullptr, true, 1, &messages, partition.get(), utilisateur);
    EXPECT_TRUE(e.CheckBoxInclureSegRep->isEnabled());
    EXPECT_TRUE(e.CheckBoxSpDiachro->isEnabled());
    e.BtnOKClick();
    EXPECT_FALSE(e.pasDeSelection);

    // This dialog is given the same utilisateur as d and e, and its 2 and 5 equal the FqMin and
    // Seuil that d held after OK.
    TFenParamSpecSect s(nullptr, &messages, utilisateur);
    EXPECT_EQ(s.CSpinEdit2->value(), 2);
    EXPECT_EQ(s.CSpinEdit1->value(), 5);
    EXPECT_EQ(s.LbSeuilProba->text(), QStringLiteral("[122/1]"));
}

TEST_F(StatPartTest, SpecificityListShowsItsRecordsEitherWayAndOwnsTheComputation)
{
    Partitionne(QStringLiteral("<k=a> x <k=b> y"));
    auto calcul = std::make_unique<PrimSpec>(partition.get(), 1, 5, -50, 1);
    const int32_t x = base->num("x"), y = base->num("y");
    // The records must be filled in before the move below, which leaves calcul empty. The second
    // value is what column 1 shows and the last is the score S of column 3.
    calcul->ListeSpec = {{x, 60, 40, 50}, {y, 9, 5, 49}, {x, 9, 1, -49}, {y, 60, 2, -50}};
    TFenSpecGrp liste(nullptr, std::move(calcul), &messages, QStringLiteral(" a, b, "), QStringLiteral("b, "),
                      hoteFenetre.hotesGroupe);
    EXPECT_EQ(liste.windowTitle(), QStringLiteral("[235/0] : b"));
    EXPECT_EQ(liste.LbCorpRef->text(), QStringLiteral("[236/0] : a, b"));
    EXPECT_EQ(liste.LbParties->text(), QStringLiteral("[237/0] : b"));
    const ModeleSpecGrp& m = *liste.Modele;
    // Reads the score column afresh on each call, as displayed text and in row order.
    const auto colonneS = [&] {
        QStringList l;
        for (int r = 0; r < m.rowCount(); ++r)
            l << m.data(m.index(r, 3), Qt::DisplayRole).toString();
        return l;
    };
    // 50 and -50 show as "***" in the list; 49 and -49 as numbers.
    EXPECT_EQ(colonneS(), (QStringList{"***", "49", "-49", "***"}));
    EXPECT_EQ(m.data(m.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("x"));
    EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("60"));
    // The negative order puts the lowest score first, so the two ends swap: row 0 goes from 50 to
    // -50 and row 3 from -50 to 50.
    liste.RadioButtonNeg->setChecked(true);
    EXPECT_EQ(m.Record(0)->S, -50);
    EXPECT_EQ(m.Record(3)->S, 50);
    liste.RadioButtonPos->setChecked(true);
    EXPECT_EQ(m.Record(0)->S, 50);
    // Four records fill rows 0 to 3, so 4 is the first row past the end and gives a null pointer.
    EXPECT_EQ(m.Record(4), nullptr);
    EXPECT_EQ(LibelleParties(QString()), QString());
}
