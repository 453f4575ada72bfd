// The dictionary's font button: the font dialog opens on the list's font, and its OK gives the
// list and the main window the font chosen.

#include "FenPrincSimulee.h"
#include "../base/BaseEssai.h"

#include "TFenDicNum.h"
#include "TFenPolice.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class DicNumPolice : public essai::TestFrancais {
protected:
    essai::MessagesEssai messages;
    essai::FenPrincSimulee principale;
};

TEST_F(DicNumPolice, FontButtonOpensTheDialogOnTheListFontAndOkAppliesTheChoice)
{
    essai::AppEssai();
    essai::BaseEssai donnees(QStringLiteral("le chat dort"));
    TFenDicNum fen(nullptr, &messages, donnees.base.get(), principale);
    fen.FixePolice(QStringLiteral("Police Courante"), 11);
    // A QPointer turns null by itself when its object is destroyed, so it can show after the click
    // that the dialog was deleted.
    QPointer<TFenPolice> ouvert;
    principale.utilisateur.modaux.Pour<TFenPolice>([&](TFenPolice& d) {
        ouvert = &d;
        EXPECT_EQ(d.parentWidget(), &fen);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("[26/0]"));
        EXPECT_EQ(d.ComboBoxNomPolice->currentText(), QStringLiteral("Police Courante"));
        EXPECT_EQ(d.SpinEditTaillePolice->value(), 11);
        d.ComboBoxNomPolice->setCurrentIndex(d.ComboBoxNomPolice->count() - 1);
        // QSpinBox clamps the value to its maximum, so 3000 is expected to come out as kTailleMax.
        d.SpinEditTaillePolice->setValue(3000);  // typed past the bound
        d.BitBtnOKClick();
        return d.result();
    });
    fen.Image1->click();
    EXPECT_EQ(ouvert.data(), nullptr) << "freed once closed";
    // The installed fonts vary, so the test only requires a family other than the initial one.
    EXPECT_NE(principale.police, QStringLiteral("Police Courante"));
    EXPECT_EQ(principale.taillePolice, TFenPolice::kTailleMax);
    EXPECT_EQ(fen.ListeFormes->font().family(), QFont(principale.police).family());
    EXPECT_EQ(fen.ListeFormes->font().pointSize(), TFenPolice::kTailleMax);

    // Closed without OK, nothing changes.
    principale.utilisateur.modaux.Pour<TFenPolice>([](TFenPolice& d) {
        d.SpinEditTaillePolice->setValue(8);
        return int(QDialog::Rejected);
    });
    fen.Image1Click();
    EXPECT_EQ(principale.taillePolice, TFenPolice::kTailleMax);
}

}  // namespace
