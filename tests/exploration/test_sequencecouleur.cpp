// The palette dialog: its two sets of swatches and what it hands back.

#include "../base/BaseEssai.h"
#include "../shell/AppEssai.h"
#include "FenPrincSimulee.h"

#include "TFenDicNum.h"
#include "TFenSequenceCouleur.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Prepares a dictionary window on a small base to act as the parent of the palette dialogs. There
// is no TearDown: members are destroyed in reverse order, so the dictionary goes before the base,
// the main window and the messages it was given.
class SequenceCouleur : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        essai::TestFrancais::SetUp();
        essai::AppEssai();
        donnees = std::make_unique<essai::BaseEssai>(QStringLiteral("un deux deux"));
        dic = std::make_unique<TFenDicNum>(nullptr, &messages, donnees->base.get(), principale);
    }

    // Reads the background colour from the widget's palette and drops the alpha channel, so that
    // it can be compared with the colours of the list.
    static TCouleur teinte(const QFrame* f)
    {
        const QColor c = f->palette().color(QPalette::Window);
        return CouleurRGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
    }

    essai::MessagesEssai messages;
    essai::FenPrincSimulee principale;
    std::unique_ptr<essai::BaseEssai> donnees;
    std::unique_ptr<TFenDicNum> dic;
};

TEST_F(SequenceCouleur, SwatchesShowThePaletteAndOkHandsItBackUnchanged)
{
    const std::vector<TCouleur> palette = principale.palette.RetournePalette();
    TFenSequenceCouleur d(dic.get(), palette, &messages);
    EXPECT_EQ(d.windowTitle(), "[277/1]");
    EXPECT_EQ(d.size(), QSize(518, 113));
    for (int k = 0; k < 10; ++k) {
        EXPECT_TRUE(d.PastilleColoree(k));
        EXPECT_EQ(teinte(d.pastilles[size_t(k)]), palette[size_t(k)]) << k;
    }
    d.BitBtnOKCorpusClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.couleurs, palette);
}

// Each number under its own swatch, and nothing swatch-like before the first; the hints read
// "couleur" as the dictionary's do.
TEST_F(SequenceCouleur, NumbersSitUnderTheirSwatches)
{
    TFenSequenceCouleur d(dic.get(), principale.palette.RetournePalette(), &messages);
    // Positions are read only after the dialog is shown and pending events have run, because the
    // layout may not be settled before that.
    d.show();
    QCoreApplication::processEvents();
    for (int k = 1; k <= 10; ++k) {
        const QFrame* pastille = d.pastilles[size_t(k - 1)];
        // The labels are numbered from 1 in their object names while the swatches are indexed from
        // 0, hence the k - 1 above.
        const auto* numero = d.findChild<QLabel*>(QStringLiteral("numeroCouleur") + QString::number(k));
        ASSERT_NE(numero, nullptr) << k;
        EXPECT_EQ(numero->text(), QString::number(k));
        // Only the centre has to fall within the swatch, so the width of the digits does not
        // matter. geometry() is relative to the parent, so the comparison needs label and swatch
        // to share one.
        const int centre = numero->geometry().center().x();
        EXPECT_GE(centre, pastille->geometry().left()) << k;
        EXPECT_LE(centre, pastille->geometry().right()) << k;
        EXPECT_GT(numero->y(), pastille->geometry().bottom()) << k;
    }
    EXPECT_GT(d.PanelJeuCouleurs->x(), d.pastilles[9]->geometry().right());
    EXPECT_EQ(d.pastilles[0]->toolTip(), QString::fromUtf8("Couleur d'affichage des éléments de la liste\naprès projection."));
    // The line under the hint names the shape's keys.
    EXPECT_EQ(dic->TShapeCouleurCourante->toolTip().section(u'\n', 0, 0), QStringLiteral("Prochaine Couleur d'affichage"));
}

TEST_F(SequenceCouleur, SecondSetReadsNothingPastTheTenColours)
{
    std::vector<TCouleur> palette = principale.palette.RetournePalette();
    palette.push_back(CouleurRGB(1, 2, 3));  // an eleventh colour: the second set shows one
    TFenSequenceCouleur d(dic.get(), palette, &messages);
    d.PanelJeuCouleursClick();
    // Swatch k shows colour decalage + k. With eleven colours, swatch 0 shows number 10, the last
    // one, and swatch 1 would need number 11, which does not exist.
    EXPECT_EQ(d.decalage, 10);
    EXPECT_EQ(d.PanelJeuCouleurs->palette().color(QPalette::Window), QColor(166, 202, 240));
    EXPECT_TRUE(d.PastilleColoree(0));
    EXPECT_EQ(teinte(d.pastilles[0]), CouleurRGB(1, 2, 3));
    for (int k = 1; k < 10; ++k)
        EXPECT_FALSE(d.PastilleColoree(k)) << k;
    d.BitBtnOKCorpusClick();
    // OK returns the set on display and not the whole list: the first ten colours are left out.
    EXPECT_EQ(d.couleurs, std::vector<TCouleur>({CouleurRGB(1, 2, 3)}));

    // With exactly ten colours the second set is empty and OK keeps the palette.
    TFenSequenceCouleur dix(dic.get(), principale.palette.RetournePalette(), &messages);
    dix.PanelJeuCouleursClick();
    for (int k = 0; k < 10; ++k)
        EXPECT_FALSE(dix.PastilleColoree(k));
    dix.BitBtnOKCorpusClick();
    EXPECT_EQ(dix.couleurs, principale.palette.RetournePalette());

    // Two clicks bring the first set back, on a blue panel.
    dix.PanelJeuCouleursClick();
    EXPECT_EQ(dix.decalage, 0);
    EXPECT_EQ(dix.PanelJeuCouleurs->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_TRUE(dix.PastilleColoree(9));
}

TEST_F(SequenceCouleur, DictionaryOpensItOnThePaletteAndHandsBackTheResult)
{
    const std::vector<TCouleur> avant = principale.palette.RetournePalette();
    // The timer is set before the dialog opens, because the call that opens it returns only once
    // it is closed. The steps run in the dialog's own event loop.
    QTimer::singleShot(0, [this] {
        ASSERT_TRUE(dic->fenPalette);
        // Pressing and releasing on the same swatch only sets and clears enfonce. The order of the
        // colours must not change, as the comparison with avant confirms below.
        dic->fenPalette->pastilleCouleur1MouseDown(dic->fenPalette->pastilles[3]);
        EXPECT_TRUE(dic->fenPalette->enfonce);
        dic->fenPalette->pastilleCouleur1MouseUp(dic->fenPalette->pastilles[3]);
        EXPECT_FALSE(dic->fenPalette->enfonce);
        // Closes the dialog with OK, which lets the right-button call below return and hand the
        // palette to the main window.
        dic->fenPalette->BitBtnOKCorpusClick();
    });
    dic->TShapeCouleurCouranteMouseUp(Qt::RightButton);
    EXPECT_EQ(principale.nbFixePalette, 1);
    EXPECT_EQ(principale.paletteRecue, avant);

    // Closed without OK: nothing is handed back; the old dialog is replaced.
    QTimer::singleShot(0, [this] { dic->fenPalette->reject(); });
    dic->OuvrePalette();
    // The count stays at the 1 left by the first dialog, so rejecting the second one passed
    // nothing on.
    EXPECT_EQ(principale.nbFixePalette, 1);
}

}  // namespace
