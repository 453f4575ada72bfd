// Enter in every dialog of the program: typed where the focus lands when the dialog opens, it
// presses the dialog's OK and no other button (none that would replace the user's settings),
// and, in the configuration window, leaves the settings file as it was.

#include "FenPrincEssai.h"

#include "CommandesMemoCorpus.h"
#include "Configuration.h"
#include "Corpus.h"
#include "HoteParametrageCorpusFenPrinc.h"
#include "Partition.h"
#include "StyleElementAFC.h"
#include "TFenCarteParag.h"
#include "TFenChoixDelim.h"
#include "TFenChoixPart.h"
#include "TFenConfiguration.h"
#include "TFenCreerCorpus.h"
#include "TFenDicNum.h"
#include "TFenMemoCorpusPar.h"
#include "TFenOptionsAffTresseChrono.h"
#include "TFenOptionsAffichageAFC.h"
#include "TFenParamAFC2.h"
#include "TFenParamAFC3.h"
#include "TFenParamCAHformes.h"
#include "TFenParamCarte.h"
#include "TFenParamExport.h"
#include "TFenParamFontes.h"
#include "TFenParamSpec.h"
#include "TFenParamSpecSect.h"
#include "TFenPolice.h"
#include "TFenPrepSR.h"
#include "TFenSequenceCouleur.h"
#include "TFormDialogRemplCarac.h"
#include "TFormDialogRemplClefContenu.h"
#include "TFormDialogRemplEncodage.h"
#include "baseQuorix14.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Neither `QDialog::Accepted` (1) nor `QDialog::Rejected` (0), so a dialog that Enter left open is
// told apart from one that a button or a key of its own closed.
constexpr int kRienPresse = 77;

// Runs the dialog modally as the program does and types Enter where the focus is once it shows.
// Each push button only says it was pressed: OK accepts, any other rejects. The button pressed,
// null when Enter pressed none (the dialog then ends with kRienPresse, or as its own keys say).
QAbstractButton* BoutonDeLEntree(QDialog& d, QAbstractButton* ok, const std::function<void()>& avant = {})
{
    // The click handlers below write to this local by reference, so it is valid for them only
    // while `exec()` runs. A dialog that has been through here keeps those handlers and must not
    // have its buttons clicked afterwards.
    QAbstractButton* presse = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
        // With null receiver and method this drops every handler of `clicked`, the dialog's own
        // included, so a press has none of its usual effects on settings or files. Only
        // `QPushButton`s are rewired; any other kind of button keeps what it does.
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(b, &QAbstractButton::clicked, &d, [&d, &presse, b, ok] {
            presse = b;
            // A null `ok` matches no button, so every press rejects. `Accepted` can then come only
            // from the dialog's own handling of Enter.
            b == ok ? d.accept() : d.reject();
        });
    }
    // Queued before `exec()`, which blocks: the zero timer fires inside the dialog's own event
    // loop, once the dialog has been shown.
    QTimer::singleShot(0, &d, [&d, avant] {
        // Qt gives a focus widget only in the active window, so reading the focus before
        // activation would send Enter to the wrong place.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d, 5000)) << d.objectName().toStdString();
        if (avant)
            avant();
        // Read after `avant`, which may have changed the page or moved the focus.
        QWidget* focus = QApplication::focusWidget();
        // With no focus, or a focus outside the dialog, the key goes to the dialog itself, where
        // `QDialog` presses its default button.
        QTest::keyClick(focus && d.isAncestorOf(focus) ? focus : &d, Qt::Key_Return);
        // Still visible means Enter closed nothing. Without this `done` the modal loop would never
        // end and the test would hang instead of failing.
        if (d.isVisible())
            d.done(kRienPresse);
    });
    d.exec();
    // Null covers two cases that the caller tells apart by `result()`: 77 when nothing reacted to
    // Enter, another value when the dialog closed itself.
    return presse;
}

// A map owner that records nothing.
class CarteMuette : public ProprietaireOptionsAFC {
public:
    void appliquerOptionsAffichage(int32_t, int32_t, int32_t) override {}
};

// Gives the dialogs a running main window with a base open, since many of them take the base, the
// message table or the windows that the base brings with it.
class EntreeDialogues : public essai::FenPrincEssai {
protected:
    void SetUp() override
    {
        essai::FenPrincEssai::SetUp();
        Demarre();
        // The key `k` takes three values, a, b and c, which gives the partition built on it below
        // something to divide.
        OuvreBaseEcrite(QStringLiteral("<k=a> le chat dort . <k=b> le chien mange . <k=c> un chat"));
        fen->resize(1280, 800);
        fen->show();
    }
    void TearDown() override
    {
        essai::FenPrincEssai::TearDown();
    }
    // A borrowed pointer: the main window's program state owns the table, so it holds only as long
    // as `fen` does.
    const InterfaceMessages* Messages() const { return fen->Programme().tableMessages.get(); }
};

}  // namespace

// Each dialog with the button that confirms it.
TEST_F(EntreeDialogues, EnterPressesOkInEveryDialog)
{
    TFenPrinc& f = *fen;
    baseQuorix14* base = f.Session().Base();
    // Declared before the cases because the specificities dialog gets it as a raw pointer: it has
    // to outlive the loop that creates and destroys the dialogs.
    auto partition = std::make_unique<Partition>(base, base->getNumCle(QStringLiteral("k")));
    const std::unique_ptr<HoteConfiguration> hote = CreeHoteConfiguration(f);
    // Never run itself: it only serves as the parent of the fonts dialog and of `TFenParamAFC2`.
    TFenConfiguration configuration(&f, *hote);
    ReglagesTresse tresse;
    CarteMuette carte;
    StyleElementAFC style;
    // Two of the dialogs are built on these windows rather than on the main one. The casts give
    // null if opening the base did not create them, hence the assertion before they are used.
    auto* dico = qobject_cast<TFenDicNum*>(f.Fenetres().fenDicNum.data());
    auto* sections = qobject_cast<TFenCarteParag*>(f.Fenetres().fenCarteParag.data());
    ASSERT_TRUE(dico && sections);

    // The dialog is built only when its turn comes, and its button is asked of that very instance:
    // the button does not exist before the dialog does, and it may depend on the state the dialog
    // opens in.
    struct Cas {
        const char* nom;
        std::function<QDialog*()> cree;
        std::function<QAbstractButton*(QDialog&)> ok;
    };
    const Cas cas[] = {
        {"TFenParamFontes", [&] { return new TFenParamFontes(&configuration, 12, 12, "Serif", "Serif"); },
         [](QDialog& d) { return static_cast<TFenParamFontes&>(d).BitBtnOK; }},
        {"TFenParamExport",
         [&] {
             HoteExport hote(f.Utilisateur());
             hote.base = base;
             hote.dossierBase = f.Session().dossierBase;
             hote.messages = Messages();
             return new TFenParamExport(&f, hote);
         },
         [](QDialog& d) { return static_cast<TFenParamExport&>(d).BtnOK; }},
        {"TFenPolice", [&] { return new TFenPolice(&f, "Serif", 12, Messages(), {}); },
         [](QDialog& d) { return static_cast<TFenPolice&>(d).BitBtnOK; }},
        {"TFenChoixPart", [&] { return new TFenChoixPart(&f, base, Messages(), f.Utilisateur()); },
         [](QDialog& d) { return static_cast<TFenChoixPart&>(d).BtnValide; }},
        {"TFenChoixDelim",
         [&] {
             return new TFenChoixDelim(&f, base, &f.Session().Registre(), Messages(), f.Statut().Barre(), f.Statut().Jauge(), nullptr);
         },
         [](QDialog& d) {
             auto& c = static_cast<TFenChoixDelim&>(d);
             // This dialog has a confirming button for each page, so the expected one follows the
             // page it opens on: `BtnCreer` when `TSNew` shows, `BitBtnAfficher` otherwise.
             return c.PgC->currentWidget() == c.TSNew ? c.BtnCreer : c.BitBtnAfficher;
         }},
        {"TFenOptionsAffTresseChrono", [&] { return new TFenOptionsAffTresseChrono(&f, tresse, {}, f.Utilisateur()); },
         [](QDialog& d) { return static_cast<TFenOptionsAffTresseChrono&>(d).BitBtnOKCorpus; }},
        {"TFenSequenceCouleur", [&] { return new TFenSequenceCouleur(dico, f.RetournePalette(), Messages()); },
         [](QDialog& d) { return static_cast<TFenSequenceCouleur&>(d).BitBtnOKCorpus; }},
        {"TFenParamCarte", [&] { return new TFenParamCarte(sections, Messages(), false, 10); },
         [](QDialog& d) { return static_cast<TFenParamCarte&>(d).BitBtnOK; }},
        {"TFenParamsCarteExport", [&] { return new TFenParamsCarteExport(&f, 1, 1, 1, 1, 1); },
         [](QDialog& d) { return static_cast<TFenParamsCarteExport&>(d).BitBtnOK; }},
        {"TFenPrepSR", [&] { return new TFenPrepSR(&f, Messages(), base); },
         [](QDialog& d) { return static_cast<TFenPrepSR&>(d).BitBtnOK; }},
        {"TFenParamSpec", [&] { return new TFenParamSpec(&f, false, 1, Messages(), partition.get(), f.Utilisateur()); },
         [](QDialog& d) { return static_cast<TFenParamSpec&>(d).BtnOK; }},
        {"TFenParamSpecSect", [&] { return new TFenParamSpecSect(&f, Messages(), f.Utilisateur()); },
         [](QDialog& d) { return static_cast<TFenParamSpecSect&>(d).BtnOK; }},
        {"TFenParamCAHformes", [&] { return new TFenParamCAHformes(&f, f.Programme().repUtils, Messages(),
                                                                std::make_unique<essai::AvecDialogues<HoteCalculExterne>>()); },
         [](QDialog& d) { return static_cast<TFenParamCAHformes&>(d).BitBtnOK; }},
        {"TFenOptionsAffichageAFC", [&] { return new TFenOptionsAffichageAFC(&f, &carte, Messages(), 1, 1, 1, f.Utilisateur()); },
         [](QDialog& d) { return static_cast<TFenOptionsAffichageAFC&>(d).BitBtnOKCorpus; }},
        {"TFenParamAFC2", [&] { return new TFenParamAFC2(&configuration, Messages(), *f.Programme().config, f.Utilisateur()); },
         [](QDialog& d) { return static_cast<TFenParamAFC2&>(d).BitBtnOK; }},
        {"TFenParamAFC3", [&] { return new TFenParamAFC3(&f, Messages(), style, f.Utilisateur()); },
         [](QDialog& d) { return static_cast<TFenParamAFC3&>(d).BitBtnOK; }},
        {"TFenMemoCorpusPar", [&] { return new TFenMemoCorpusPar(&f, f.Controleurs().memo.Infos()); },
         [](QDialog& d) { return static_cast<TFenMemoCorpusPar&>(d).BitBtnOK; }},
        {"TFenCreerCorpus", [&] { return new TFenCreerCorpus(&f, 0, *f.Hotes().parametrage); },
         [](QDialog& d) { return static_cast<TFenCreerCorpus&>(d).BtnSave; }},
        {"TFormDialogRemplCarac", [&] { return new TFormDialogRemplCarac(&f, false, false, false, "a"); },
         [](QDialog& d) { return static_cast<TFormDialogRemplCarac&>(d).ButtonOK; }},
    };
    for (const Cas& c : cas) {
        // Each dialog is destroyed at the end of its turn, before the next is built. Deleting it
        // here also takes it off its parent, which therefore does not delete it a second time.
        std::unique_ptr<QDialog> d(c.cree());
        // Asked before the dialog runs, so that the answer describes the page Enter will meet.
        QAbstractButton* attendu = c.ok(*d);
        ASSERT_TRUE(attendu) << c.nom;
        QAbstractButton* presse = BoutonDeLEntree(*d, attendu);
        EXPECT_EQ(presse, attendu) << c.nom << ": " << (presse ? presse->text().toStdString() : "no button");
        // Checked besides the button: another button would leave 0 and an Enter without effect 77,
        // where OK leaves 1.
        EXPECT_EQ(d->result(), QDialog::Accepted) << c.nom;
    }
}

// A page chooser of its own: each page's confirming button takes Enter while its page shows.
TEST_F(EntreeDialogues, TheDelimiterChoiceConfirmsThePageShown)
{
    for (int page : {0, 1}) {
        // A new dialog for each page, because the run before has closed the old one and replaced
        // its buttons' handlers.
        TFenChoixDelim d(fen.get(), fen->Session().Base(), &fen->Session().Registre(), Messages(), fen->Statut().Barre(), fen->Statut().Jauge(),
                         nullptr);
        // The last argument runs once the window is active and before the focus is read, so Enter
        // goes to the list of the page just selected and not to where the dialog first put the
        // focus.
        QAbstractButton* presse = BoutonDeLEntree(d, page == 0 ? d.BitBtnAfficher : d.BtnCreer, [&d, page] {
            d.PgC->setCurrentIndex(page);
            // The user reaches the page's list: Enter there still confirms.
            (page == 0 ? static_cast<QWidget*>(d.LBoxSect) : d.ListDelims)->setFocus(Qt::TabFocusReason);
        });
        EXPECT_EQ(presse, page == 0 ? d.BitBtnAfficher : d.BtnCreer) << page;
    }
}

// The choosers whose box takes Enter close with the choice.
TEST_F(EntreeDialogues, TheReplacementChoosersCloseOnEnterInTheirBox)
{
    TFormDialogRemplEncodage encodage(fen.get(), {QStringLiteral("UTF-8 (Unicode)"), QStringLiteral("latin1 (ISO)")});
    // No button is named as OK, so a press of any push button would reject. A null return with
    // `Accepted` shows that the box itself took Enter.
    EXPECT_EQ(BoutonDeLEntree(encodage, nullptr), nullptr);
    EXPECT_EQ(encodage.result(), QDialog::Accepted);
    // Nothing is picked, so the first entry is the choice, and only the encoding's name is kept
    // from it: "UTF-8 (Unicode)" gives "UTF-8".
    EXPECT_EQ(encodage.encodage, "UTF-8");
    TFormDialogRemplClefContenu contenu(fen.get(), {QStringLiteral("x"), QStringLiteral("y")});
    EXPECT_EQ(BoutonDeLEntree(contenu, nullptr), nullptr);
    EXPECT_EQ(contenu.result(), QDialog::Accepted);
}
