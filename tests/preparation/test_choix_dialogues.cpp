/*
 * Drives three dialogs by calling their handlers directly and reading their public widgets and
 * results: the choice of an input format, the choice of delimiters, and a file dialog with an
 * added options strip. The delimiter window is built from a small base and a registry of existing
 * cuttings, and the registry's content decides which tab it opens on. The file dialog is the one
 * that is really run, because its added height and its position are checked while it is on screen.
 */
#include "../shell/AppEssai.h"
#include "TFenChoixDelim.h"
#include "TFenChoixFormatFichier.h"
#include "TOptionsOpenDialog.h"

#include "../base/BaseEssai.h"

#include "Corpus.h"
#include "InterfaceMessages.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidgetItem>

namespace {

class MessagesNumeros : public InterfaceMessages {
public:
    // A label that reads "[369]" asked for message 369, whatever its wording.
    QString RetourneMessage(int32_t numero, int32_t) const override { return QStringLiteral("[%1]").arg(numero); }
};

using C = TFenChoixFormatFichier;

}  // namespace

TEST(ChoixFormatFichier, HoverColoursHintsPicturesAndResults)
{
    // Comes before any window is built: Qt widgets need an application object.
    essai::AppEssai();
    MessagesNumeros m;
    std::vector<int32_t> images;
    // The callback collects the picture numbers the window asks its owner to show, starting with
    // the one asked for during construction.
    C fen(nullptr, &m, [&](int32_t n) { images.push_back(n); });
    EXPECT_EQ(fen.LabelTitreQuorix->text(), "[369]");
    EXPECT_EQ(fen.LabelTitreFormatEntree->text(), "[368]");
    // The first choice starts under the mouse.
    EXPECT_EQ(C::CouleurPanneau(fen.PanelSelecQuorix), C::kBleu);
    EXPECT_EQ(fen.LabelHint->text(), "[360]");

    fen.ImageQuorixMouseLeave();
    fen.ImageRepertoireMouseEnter();
    EXPECT_EQ(C::CouleurPanneau(fen.PanelSelecQuorix), C::kCreme);
    EXPECT_EQ(C::CouleurPanneau(fen.PanelRepertoire), C::kBleu);
    EXPECT_EQ(fen.LabelHint->text(), "[361]");
    fen.ImageRepertoireMouseLeave();
    fen.ImageAutresMouseEnter();
    EXPECT_EQ(C::CouleurPanneau(fen.PanelSelecQuorix), C::kCreme);
    EXPECT_EQ(C::CouleurPanneau(fen.PanelRepertoire), C::kCreme);
    EXPECT_EQ(C::CouleurPanneau(fen.PanelAutres), C::kBleu);
    EXPECT_EQ(fen.LabelHint->text(), "[362]");
    fen.ImageAutresMouseLeave();
    EXPECT_EQ(fen.LabelHint->text(), "");
    // No enter handler was called for the first choice, so the 1 comes from the constructor; the
    // two enters add 2 and 3, and the leaves add nothing.
    EXPECT_EQ(images, (std::vector<int32_t>{1, 2, 3}));

    // Each handler is paired with the result code its click must leave.
    const std::pair<void (C::*)(), int> clics[] = {
        {&C::ImageQuorixClick, 6}, {&C::ImageRepertoireClick, 7}, {&C::ImageAutresClick, 12}, {&C::ButtonCancelClick, 2}};
    for (const auto& [clic, resultat] : clics) {
        images.clear();
        // A new window for each click, so that no result is left from the click before. Its
        // constructor records a picture, so images.back() has an element to read even when the
        // click adds none.
        C f(nullptr, &m, [&](int32_t n) { images.push_back(n); });
        (f.*clic)();
        EXPECT_EQ(f.result(), resultat);
        // A folder or another format clears the owner's picture.
        EXPECT_EQ(images.back() == -1, resultat == 7 || resultat == 12) << resultat;
    }
}

TEST(ChoixDelim, PunctuationEntriesInListOrder)
{
    essai::AppEssai();
    MessagesNumeros m;
    essai::BaseEssai b(QStringLiteral("le vent . la mer ? le ciel ! §"));
    // No cutting is registered, so the tab of existing cuttings has nothing to offer and is
    // hidden.
    Corpus registre;
    {
        TFenChoixDelim fen(nullptr, b.base.get(), &registre, &m, nullptr, nullptr, nullptr);
        EXPECT_EQ(fen.windowTitle(), "[193]");
        EXPECT_EQ(fen.ListDelims->count(), b.base->Nbponct());
        EXPECT_FALSE(fen.PgC->isTabVisible(fen.PgC->indexOf(fen.TSOld)));
        // Clicked "?" then ".": the result follows the list.
        for (const QString& t : {QStringLiteral("?"), QStringLiteral(".")})
            fen.ListDelims->findItems(t, Qt::MatchExactly).first()->setSelected(true);
        fen.BtnCreerClick();
        EXPECT_EQ(fen.result(), QDialog::Accepted);
        // The expected text and numbers are rebuilt by walking the list, so the test holds
        // whatever order the window gives its entries.
        QString attendu;
        std::vector<int32_t> numeros;
        for (int i = 0; i < fen.ListDelims->count(); ++i) {
            const QString t = fen.ListDelims->item(i)->text();
            if (t == "?" || t == ".") {
                attendu += t;
                numeros.push_back(b.num(t));
            }
        }
        EXPECT_EQ(fen.delimiteurs, attendu);
        EXPECT_EQ(fen.nbSelection, 2);
        EXPECT_EQ(fen.numeros, numeros);
    }
    {
        TFenChoixDelim fen(nullptr, b.base.get(), &registre, &m, nullptr, nullptr, nullptr);
        // The "!" selected by hand must survive the call: with "§" added and "x" passed over, the
        // count is 2.
        fen.ListDelims->findItems("!", Qt::MatchExactly).first()->setSelected(true);
        fen.SelectionneDelims(QStringLiteral("§x"));  // x is no punctuation entry
        EXPECT_EQ(fen.nbSelection, 2);
        EXPECT_TRUE(fen.delimiteurs.contains(u'!'));
        EXPECT_TRUE(fen.delimiteurs.contains(u'§'));
    }
    {
        // Without punctuation the list is empty, and creating must leave an empty selection
        // instead of failing.
        essai::BaseEssai sansPonct(QStringLiteral("le vent"));
        TFenChoixDelim fen(nullptr, sansPonct.base.get(), &registre, &m, nullptr, nullptr, nullptr);
        EXPECT_EQ(fen.ListDelims->count(), 0);
        fen.BtnCreerClick();
        EXPECT_EQ(fen.nbSelection, 0);
        EXPECT_TRUE(fen.delimiteurs.isEmpty());
    }
}

TEST(ChoixDelim, ExistingCuttingsAreOfferedFirst)
{
    essai::AppEssai();
    MessagesNumeros m;
    essai::BaseEssai b(QStringLiteral("le vent . la mer"));
    Corpus registre;
    QTreeWidgetItem noeud1({QStringLiteral("Sections .")}), noeud0({QStringLiteral("0")});
    QWidget carte;
    // Three registered cuttings, of which one is offered: the second has a node titled "0", the
    // third has no node, and neither has a window.
    for (QTreeWidgetItem* n : {&noeud1, &noeud0, static_cast<QTreeWidgetItem*>(nullptr)}) {
        auto info = std::make_unique<InfoSection>();
        info->noeud = n;
        if (n == &noeud1)
            info->fenetres.push_back(&carte);
        registre.Decoupages.push_back(std::move(info));
    }
    TFenChoixDelim fen(nullptr, b.base.get(), &registre, &m, nullptr, nullptr, nullptr);
    EXPECT_EQ(fen.PgC->currentWidget(), fen.TSOld);
    ASSERT_EQ(fen.LBoxSect->count(), 1);
    fen.BtnCreerClick();  // no line selected: nothing happens
    EXPECT_EQ(fen.result(), 0);
    fen.LBoxSect->setCurrentRow(0);
    // Accepts the dialog and maximises the window of the cutting chosen, which is why carte was
    // attached to its record.
    fen.LBoxSectDblClick();
    EXPECT_EQ(fen.result(), QDialog::Accepted);
    EXPECT_TRUE(carte.windowState() & Qt::WindowMaximized);
}

TEST(OptionsOpenDialog, StripWithOptionsButton)
{
    essai::AppEssai();
    QWidget proprietaire;
    TOptionsOpenDialog d(&proprietaire);
    EXPECT_EQ(d.ProprietaireOptions(), &proprietaire);
    EXPECT_EQ(d.bouton->text(), "Options...");
    EXPECT_EQ(d.bouton->toolTip(), QString::fromUtf8("Options avancées (Regroupement de textes, etc.)"));
    EXPECT_EQ(d.legende->text(), "Quorix 5");
    EXPECT_TRUE(d.isAncestorOf(d.bande));
    // Corpora are made for the main window only.
    EXPECT_FALSE(d.bouton->isEnabled());

    d.resize(600, 400);
    // exec() blocks, so the checks run from a timer that fires inside the dialog's own event loop.
    // They use EXPECT because a failed ASSERT would leave the lambda before reject(), and exec()
    // would not return.
    QTimer::singleShot(0, &d, [&] {
        // Taller by the strip and centred vertically.
        EXPECT_EQ(d.height(), 400 + TOptionsOpenDialog::kHauteurBande);
        const int ecran = d.screen()->availableGeometry().height();
        // One pixel of tolerance covers the rounding when the space left is an odd number.
        EXPECT_NEAR(d.frameGeometry().y(), (ecran - d.frameGeometry().height()) / 2, 1);
        EXPECT_TRUE(d.bande->isVisible());
        d.reject();
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
}
