// The new windows on an ordinary screen, in every interface language: each fits in 1280 x 800
// and no caption, label or button text is cut.

#include "BaseSegmentsEssai.h"
#include "FenPrincSimulee.h"

#include "Corpus.h"
#include "KVXE2userlang.h"
#include "TFenGestionSelec.h"
#include "TFenPrepSR.h"
#include "TFenSelecFormes.h"
#include "TfrmSR.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLayout>

#include <gtest/gtest.h>

namespace {

// Builds four windows afresh for each interface language and measures them once shown. One helper
// collects the labels, buttons and combo boxes narrower than their size hint, the other bounds the
// window's size. The language must be chosen before the windows are built, since they receive the
// message table at construction.
class FenetresEcran : public essai::TestFrancais {
protected:
    // The texts of the window's labels and buttons that do not get the width they need.
    static QStringList Coupes(QWidget* fenetre)
    {
        // Children of a hidden window are not visible and would all be skipped below. Activating
        // the layout then gives them their final widths at once, without waiting for the event
        // loop.
        fenetre->show();
        fenetre->layout()->activate();
        QStringList coupes;
        for (QWidget* w : fenetre->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            QString texte;
            // A combo box passes through with an empty text, so its report holds the widths alone;
            // other kinds of widget are ignored.
            if (auto* l = qobject_cast<QLabel*>(w))
                texte = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                texte = b->text();
            else if (!qobject_cast<QComboBox*>(w))
                continue;
            // A label 80 pixels wide that needs 95 is reported as its text followed by " (80 <
            // 95)". The numbers are substituted before the caption is joined on, so a percent sign
            // in a caption does no harm.
            if (w->width() < w->sizeHint().width())
                coupes << texte + QStringLiteral(" (%1 < %2)").arg(w->width()).arg(w->sizeHint().width());
        }
        return coupes;
    }
    static void Tient(QWidget* fenetre)
    {
        const QSize taille = fenetre->frameGeometry().size();
        EXPECT_LE(taille.width(), 1280) << fenetre->objectName().toStdString();
        EXPECT_LE(taille.height(), 800) << fenetre->objectName().toStdString();
        EXPECT_LE(fenetre->minimumSizeHint().width(), 1280);
        // The smallest size the layout accepts is bounded too, at 740 pixels high, so that the
        // window can still be shrunk to fit.
        EXPECT_LE(fenetre->minimumSizeHint().height(), 800 - 60);
    }
};

TEST_F(FenetresEcran, EveryWindowFitsInEveryLanguage)
{
    essai::FenPrincSimulee principale;
    essai::BaseSegmentsEssai donnees(QStringLiteral("x a b c y a b c z a b , w a b . v a c u a c ; <k=p> d"));
    Corpus corpus;
    corpus.AjouteBase(donnees.base);
    KVXE2userlang table(QStringLiteral(QUORIX_BUILD_BIN "/Q5Workspace/config/bebal.xtx"));
    // Without this check an empty language list would let the loop below pass without testing
    // anything.
    ASSERT_GT(table.ChargeListeLangues(), 10);
    for (const QString& langue : table.Langues()) {
        SCOPED_TRACE(langue.toStdString());
        ASSERT_GE(table.ChoisitLangue(langue), 0);
        TFenPrepSR dialogue(nullptr, &table, donnees.base);
        // The segment list docks into the left panel, 289 pixels wide.
        TfrmSR liste(nullptr, &table, donnees.sr.get(), principale);
        principale.gauche->resize(289, 700);
        principale.gauche->setCurrentWidget(&liste);
        // The list is a child of this panel, so it becomes visible only when the panel is shown
        // too.
        principale.gauche->show();
        TFenSelecFormes groupe(nullptr, &table, nullptr, donnees.base, principale);
        TFenGestionSelec gestion(nullptr, donnees.base, principale);
        for (QWidget* w : std::initializer_list<QWidget*>{&dialogue, &liste, &groupe, &gestion}) {
            SCOPED_TRACE(w->objectName().toStdString());
            // Comparing with an empty list makes a failure print each cut text with its widths.
            EXPECT_EQ(Coupes(w), QStringList());
            Tient(w);
        }
        EXPECT_FALSE(dialogue.windowTitle().isEmpty());
        EXPECT_FALSE(groupe.windowTitle().isEmpty());
    }
}

}  // namespace
