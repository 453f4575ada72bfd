// The main window's commands from the keyboard alone: Tab reaches every command image, which
// shows a focus frame and runs with Space or Enter; each command's hint names its shortcut in the
// interface language, and the shortcut runs it; the commands that take dropped forms act on the
// forms selected in the dictionary, as a drop of them would.

#include "FenPrincEssai.h"
#include "../ClavierEssai.h"
#include "../MiseEnPageEssai.h"
#include "../OngletsEssai.h"

#include "ClavierVues.h"
#include "GrilleColonneFigee.h"
#include "ImageCommande.h"
#include "ModeleConcordance.h"
#include "ModeleDicNum.h"
#include "ModeleStatPart.h"
#include "OngletParties.h"
#include "TFenCarteParag.h"
#include "TFenChoixFormatFichier.h"
#include "TFenChoixPart.h"
#include "TFenConcor.h"
#include "TFenCreerCorpus.h"
#include "TFenGrapheTgen.h"
#include "TFenParamSpec.h"
#include "TFenSpecGrp.h"
#include "TFenPrepSR.h"
#include "TFenSelecFormes.h"
#include "TFenSequenceCouleur.h"
#include "TFenDicNum.h"
#include "TFenStatPart.h"
#include "TOngletsCouleur.h"
#include "TFormStatCorpus.h"
#include "TfrmSR.h"
#include "Tgen.h"
#include "Partition.h"
#include "StructSpec.h"
#include "baseQuorix14.h"

#include <QAccessible>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <map>
#include <set>

namespace {

// Three parts of key k, two of key t: "le" and "chat" twice each, "dort", "chien", "mange" and
// "un" once.
const QString kTexte = QStringLiteral("<t=x> <k=a> le chat dort . <k=b> le chien mange . <t=y> <k=c> un chat");

class ClavierFenPrinc : public essai::FenPrincEssai {
protected:
    void SetUp() override
    {
        essai::FenPrincEssai::SetUp();
        Demarre();
        MontreActive();
        OuvreBaseEcrite(kTexte);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        essai::FenPrincEssai::TearDown();
    }
    TFenDicNum* Dico() const { return fen->Fenetres().Dictionnaire(); }
    // Every image counts its runs instead of running its command.
    void CompteLesCommandes()
    {
        for (const auto& [nom, image] : fen->Images()) {
            QObject::disconnect(image, &ImageCommande::clic, nullptr, nullptr);
            QObject::connect(image, &ImageCommande::clic, [this, n = nom] { ++executions[n]; });
        }
    }
    std::vector<QString> ImagesMontrees() const
    {
        std::vector<QString> noms;
        for (const auto& [nom, image] : fen->Images())
            if (image->isVisible() && image->isEnabled())
                noms.push_back(nom);
        return noms;
    }
    // The rows of these forms clicked in the dictionary, Ctrl held for the later ones.
    void SelectionneDansDico(std::initializer_list<const char*> formes)
    {
        QTableView* liste = Dico()->ListeFormes;
        Qt::KeyboardModifiers touches = Qt::NoModifier;
        for (const char* f : formes) {
            const QModelIndex i = liste->model()->index(Dico()->Modele->Ligne(num(f)), 0);
            liste->scrollTo(i);
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, touches, liste->visualRect(i).center());
            touches = Qt::ControlModifier;
        }
        ASSERT_EQ(QApplication::focusWidget(), liste);
    }
    std::set<int32_t> Entrees(std::initializer_list<const char*> formes) const
    {
        std::set<int32_t> e;
        for (const char* f : formes)
            e.insert(num(f));
        return e;
    }
    static qsizetype Courbes(QWidget* fenetre)
    {
        const auto* vue = fenetre ? fenetre->findChild<QChartView*>() : nullptr;
        return vue ? vue->chart()->series().size() : -1;
    }
    // The base of this text opened, and the page of its first key made by keys alone; null when
    // it does not come.
    TFenStatPart* PageAuClavier(const QString& texte)
    {
        OuvreBaseEcrite(texte);
        essai::AuClavier<TFenChoixPart>(modaux, [](TFenChoixPart&) { essai::Tape(Qt::Key_Return); });
        fen->Image("boutonImagePartition")->setFocus(Qt::TabFocusReason);
        essai::Tape(Qt::Key_Space);
        return essai::Reactive(fen.get()) ? fen->Pages().Statistiques(2) : nullptr;
    }
    // The texts of a column of the view, top to bottom.
    static QStringList Colonne(const QAbstractItemView* vue, int c)
    {
        QStringList l;
        for (int i = 0; i < vue->model()->rowCount(); ++i)
            l << vue->model()->index(i, c).data().toString();
        return l;
    }
    // The line of the hint that names the shortcut.
    static QString LigneRaccourci(const QWidget* w) { return w->toolTip().split(u'\n').last(); }

    std::map<QString, int> executions;
};

}  // namespace

// From the dictionary, Tab goes round the window: every command image shown takes the focus,
// drawn as a frame, and Space there runs that command once. A grey image that runs nothing is no
// stop.
TEST_F(ClavierFenPrinc, TabReachesEveryCommandImageAndSpaceRunsIt)
{
    CompteLesCommandes();
    std::vector<QString> attendues;
    std::set<QString> sansArret;
    for (const QString& nom : ImagesMontrees()) {
        if (fen->Image(nom)->focusPolicy() & Qt::TabFocus)
            attendues.push_back(nom);
        else
            sansArret.insert(nom);
    }
    EXPECT_EQ(sansArret, std::set<QString>{"boutonImageCAH0"});
    ASSERT_GE(attendues.size(), 23u);
    Dico()->ListeFormes->setFocus(Qt::MouseFocusReason);
    std::set<QString> atteintes;
    for (int n = 0; n < 500 && atteintes.size() < attendues.size(); ++n) {
        essai::Tape(Qt::Key_Tab);
        auto* image = qobject_cast<ImageCommande*>(QApplication::focusWidget());
        if (!image || atteintes.count(image->objectName()))
            continue;
        const QImage avecFocus = image->grab().toImage();
        essai::Tape(Qt::Key_Space);
        EXPECT_EQ(executions[image->objectName()], 1) << image->objectName().toStdString();
        atteintes.insert(image->objectName());
        ASSERT_EQ(QApplication::focusWidget(), image);
        image->clearFocus();
        EXPECT_NE(image->grab().toImage(), avecFocus) << image->objectName().toStdString() << ": no focus frame";
        image->setFocus(Qt::TabFocusReason);
    }
    EXPECT_EQ(atteintes, std::set<QString>(attendues.begin(), attendues.end()));
    // Nothing else ran.
    for (const auto& [nom, fois] : executions)
        EXPECT_LE(fois, 1) << nom.toStdString();

    // Enter too; a click leaves the focus where it was.
    ImageCommande* base = fen->Image("boutonImageBase");
    base->setFocus(Qt::TabFocusReason);
    essai::Tape(Qt::Key_Return);
    EXPECT_EQ(executions["boutonImageBase"], 2);
    Dico()->ListeFormes->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(base, Qt::LeftButton);
    EXPECT_EQ(executions["boutonImageBase"], 3);
    EXPECT_EQ(QApplication::focusWidget(), Dico()->ListeFormes);
}

// The hint of each command names its shortcut in the language chosen; typed, the shortcut runs
// the command of the image shown, and no other.
TEST_F(ClavierFenPrinc, EachHintNamesAShortcutInTheInterfaceLanguageThatRunsItsCommand)
{
    CompteLesCommandes();
    fen->ChoisitLangueMenu(QStringLiteral("EN"));
    std::set<QString> raccourcis;
    for (const QString& nom : ImagesMontrees()) {
        ImageCommande* image = fen->Image(nom);
        const QString ligne = LigneRaccourci(image);
        ASSERT_TRUE(ligne.startsWith(QStringLiteral("Shortcut: "))) << nom.toStdString() << ": " << ligne.toStdString();
        EXPECT_TRUE(image->toolTip().startsWith(image->Bulle())) << nom.toStdString();
        const QKeySequence touches(ligne.mid(10));
        ASSERT_EQ(touches.count(), 1) << ligne.toStdString();
        EXPECT_TRUE(raccourcis.insert(touches.toString()).second) << "twice: " << ligne.toStdString();
        const std::map<QString, int> avant = executions;
        Dico()->ListeFormes->setFocus(Qt::MouseFocusReason);
        QTest::keySequence(QApplication::focusWidget(), touches);
        EXPECT_EQ(executions[nom], avant.count(nom) ? avant.at(nom) + 1 : 1) << ligne.toStdString();
        for (const auto& [autre, fois] : executions)
            if (autre != nom) {
                EXPECT_EQ(fois, avant.count(autre) ? avant.at(autre) : 0) << ligne.toStdString() << " ran " << autre.toStdString();
            }
    }
    // The grey twin names the shortcut of its command.
    EXPECT_EQ(LigneRaccourci(fen->Image("boutonImageConcor0")), "Shortcut: Ctrl+Shift+C");
    EXPECT_EQ(LigneRaccourci(fen->Image("boutonImageAide")), "Shortcut: F1");
    EXPECT_EQ(LigneRaccourci(fen->Image("ImageSortiePropre")), "Shortcut: Ctrl+Q");

    // The strip of the left panel: F9 collapses and restores it, Shift+F9 narrows and Ctrl+F9
    // widens it by 10 pixels.
    EXPECT_EQ(LigneRaccourci(fen->BtnRetreci), "Shortcut: F9");
    const bool reduit = fen->PanneauReduit();
    essai::Tape(Qt::Key_F9);
    EXPECT_NE(fen->PanneauReduit(), reduit);
    essai::Tape(Qt::Key_F9);
    EXPECT_EQ(fen->PanneauReduit(), reduit);
    const int largeur = fen->PanneauFond->maximumWidth();
    essai::Tape(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(fen->PanneauFond->maximumWidth(), largeur + 10);
    essai::Tape(Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(fen->PanneauFond->maximumWidth(), largeur);
    for (QToolButton* b : {fen->BtnRetreci, fen->BtnRetrec, fen->SpeedButton1})
        EXPECT_EQ(b->focusPolicy(), Qt::TabFocus);

    // In every language the line is the language's own, with the keys as its keyboards name them.
    const std::pair<const char*, const char*> lignes[] = {
        {"FR", "Raccourci : Ctrl+Maj+C"}, {"DE", "Tastenkürzel: Strg+Umschalt+C"}, {"ES", "Atajo: Ctrl+Mayús+C"},
        {"IT", "Scorciatoia: Ctrl+Maiusc+C"}, {"RU", "Сочетание клавиш: Ctrl+Shift+C"}};
    for (const auto& [code, ligne] : lignes) {
        fen->ChoisitLangueMenu(QString::fromLatin1(code));
        EXPECT_EQ(LigneRaccourci(fen->Image("boutonImageConcor")), QString::fromUtf8(ligne)) << code;
    }
    for (const char* code : {"FR", "EN", "IT", "ES", "DE", "PT", "GR", "AR", "ZH", "RU", "JP"}) {
        fen->ChoisitLangueMenu(QString::fromLatin1(code));
        const QString debut = msg(480).section(QStringLiteral("%1"), 0, 0);
        ASSERT_FALSE(debut.isEmpty()) << code;
        for (const auto& [nom, image] : fen->Images()) {
            EXPECT_TRUE(LigneRaccourci(image).startsWith(debut)) << code << " " << nom.toStdString();
            if (!image->Bulle().isEmpty()) {
                EXPECT_TRUE(image->toolTip().startsWith(image->Bulle() + u'\n')) << code << " " << nom.toStdString();
            }
        }
        EXPECT_TRUE(LigneRaccourci(fen->BtnRetreci).startsWith(debut)) << code;
    }
}

// The forms selected in the dictionary, and a key typed there: each command that takes dropped
// forms takes them as their drop would.
TEST_F(ClavierFenPrinc, CommandsThatTakeDroppedFormsTakeTheDictionarysSelection)
{
    ASSERT_NO_FATAL_FAILURE(SelectionneDansDico({"le", "chat"}));
    const std::set<int32_t> attendues = Entrees({"le", "chat"});

    // The concordance: the four occurrences of "le" and "chat".
    essai::Tape(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    auto* concor = qobject_cast<TFenConcor*>(fen->Fenetres().fenConcor.data());
    ASSERT_TRUE(concor);
    EXPECT_EQ(concor->Modele().NbLignes(), 4);
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
    EXPECT_EQ(fen->Fenetres().fenStatCorpus->PageControlStatCorpus->currentWidget(), fen->Fenetres().fenStatCorpus->TabConcordances);

    // The group queue: a new group of the two forms.
    Dico()->ListeFormes->setFocus(Qt::MouseFocusReason);
    essai::Tape(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_FALSE(fen->Termes().queueTgen.empty());
    const std::vector<int32_t>& groupe = fen->Termes().queueTgen.front()->Entites;
    EXPECT_EQ(std::set<int32_t>(groupe.begin(), groupe.end()), attendues);
    EXPECT_FALSE(fen->Image("ImageCube2")->isHidden());

    // The section map: the two forms drawn as its group.
    Dico()->ListeFormes->setFocus(Qt::MouseFocusReason);
    essai::Tape(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    auto* carte = qobject_cast<TFenCarteParag*>(fen->Fenetres().fenCarteParag.data());
    ASSERT_TRUE(carte && carte->Modele().tgen1);
    const std::vector<int32_t>& surCarte = carte->Modele().tgen1->Entites;
    EXPECT_EQ(std::set<int32_t>(surCarte.begin(), surCarte.end()), attendues);

    // The vocabulary growth: one curve more.
    Dico()->ListeFormes->setFocus(Qt::MouseFocusReason);
    essai::Tape(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(fen->Fenetres().fenAccVoc);
    const qsizetype courbes = Courbes(fen->Fenetres().fenAccVoc);
    Dico()->ListeFormes->setFocus(Qt::MouseFocusReason);
    essai::Tape(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Courbes(fen->Fenetres().fenAccVoc), courbes + 1);

    // The distribution on a partition chosen now: the selection becomes the current forms.
    Choisira(QStringLiteral("k"));
    Dico()->ListeFormes->setFocus(Qt::MouseFocusReason);
    essai::Tape(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(std::set<int32_t>(fen->Termes().formesCourantes.begin(), fen->Termes().formesCourantes.end()), attendues);
    TFenStatPart* stat = fen->Pages().Statistiques(2);
    ASSERT_TRUE(stat);
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 2);
    EXPECT_EQ(stat->FenPartPageFond->currentWidget(), stat->TabVentilation);

    // Without a selection the command does what a click does: the concordance is shown as it was.
    Dico()->ListeFormes->clearSelection();
    Dico()->ListeFormes->setFocus(Qt::MouseFocusReason);
    essai::Tape(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(concor->Modele().NbLignes(), 4);
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
}

// The menu key on a group image opens the queue menu its right button opens.
TEST_F(ClavierFenPrinc, TheMenuKeyOpensTheQueueMenu)
{
    ImageCommande* cube = fen->Image("ImageCube1");
    ASSERT_TRUE(cube->isVisible());
    cube->setFocus(Qt::TabFocusReason);
    essai::ToucheMenu();
    ASSERT_TRUE(fen->PMnuQueue);
    EXPECT_TRUE(fen->PMnuQueue->isVisible());
    fen->PMnuQueue->close();
}

// The partition chooser from the keyboard alone: it opens on the first key, and Enter takes the key
// the arrows are on, a new page when it has none; with forms selected in the dictionary, the new
// page's chart charts them. Confirmed with no key to take, it says so and stays open.
TEST_F(ClavierFenPrinc, EnterInThePartitionChooserTakesTheKeyTheArrowsAreOn)
{
    QString premiere, derniere;
    essai::AuClavier<TFenChoixPart>(modaux, [&](TFenChoixPart& d) {
        ASSERT_EQ(QApplication::focusWidget(), d.ListParts) << essai::Focus();
        ASSERT_EQ(d.ListParts->count(), 2);
        EXPECT_EQ(d.ListParts->currentRow(), 0);
        premiere = d.ListParts->item(0)->text();
        derniere = d.ListParts->item(1)->text();
        essai::Tape(Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    fen->Image("boutonImagePartition")->setFocus(Qt::TabFocusReason);
    essai::Tape(Qt::Key_Space);
    ASSERT_TRUE(essai::Reactive(fen.get()));
    ASSERT_EQ(fen->FenMerePageFond->count(), 3);
    ASSERT_TRUE(fen->Pages().Statistiques(2));
    EXPECT_EQ(fen->Pages().Statistiques(2)->partition()->Nom, premiere);
    EXPECT_TRUE(boites.isEmpty());

    // From the dictionary, on the page of the first key: End, Enter make the other key's page.
    ASSERT_NO_FATAL_FAILURE(SelectionneDansDico({"chat"}));
    essai::AuClavier<TFenChoixPart>(modaux, [](TFenChoixPart& d) {
        essai::Tape(Qt::Key_End);
        essai::Tape(Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    essai::Tape(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(essai::Reactive(fen.get()));
    TFenStatPart* autre = fen->Pages().Statistiques(3);
    ASSERT_TRUE(autre);
    EXPECT_EQ(autre->partition()->Nom, derniere);
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 3);
    auto* graphe = qobject_cast<TFenGrapheTgen*>(autre->FenVentilation());
    ASSERT_TRUE(graphe);
    ASSERT_EQ(graphe->NbSeries(), 1);
    EXPECT_EQ(graphe->TitreSerie(0), QStringLiteral("chat"));

    // A base without keys: Enter has nothing to take.
    const essai::BaseEssai sansCle(QStringLiteral("le chat dort . le chien mange ."));
    TFenChoixPart vide(fen.get(), sansCle.base.get(), fen->Programme().tableMessages.get(), fen->Utilisateur());
    essai::AuClavier<TFenChoixPart>(modaux, [this](TFenChoixPart& d) {
        essai::Tape(Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(boites, QStringList{msg(630)});
        essai::Tape(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    vide.Execute();
    EXPECT_FALSE(vide.confirme);
}

// The file-format chooser from the keyboard: the focus is on a choice, which it highlights and
// describes as the mouse does; Tab and the arrows move it, Return takes the choice it is on, and
// Escape cancels.
TEST_F(ClavierFenPrinc, ReturnInTheFormatChooserTakesTheFocusedChoice)
{
    using C = TFenChoixFormatFichier;
    const auto montre = [this](const C& c, QToolButton* image, int description) {
        EXPECT_EQ(QApplication::focusWidget(), image) << essai::Focus();
        EXPECT_EQ(c.LabelHint->text(), msg(description));
        for (const QWidget* panneau : {c.PanelSelecQuorix, c.PanelRepertoire, c.PanelAutres})
            EXPECT_EQ(C::CouleurPanneau(panneau), panneau == image->parentWidget() ? C::kBleu : C::kCreme)
                << description << " " << panneau->objectName().toStdString();
    };
    int creations = 0;
    modaux.Pour<TFenCreerCorpus>([&creations](TFenCreerCorpus& c) {
        EXPECT_EQ(c.mode, 0);
        ++creations;
        return int(QDialog::Rejected);
    });
    essai::AuClavier<C>(modaux, [&](C& c) {
        montre(c, c.ImageQuorix, 360);
        essai::Tape(Qt::Key_Tab);
        montre(c, c.ImageRepertoire, 361);
        essai::Tape(Qt::Key_Right);
        montre(c, c.ImageAutres, 362);
        essai::Tape(Qt::Key_Left);
        montre(c, c.ImageRepertoire, 361);
        EXPECT_FALSE(c.ButtonCancel->isDefault());
        essai::Tape(Qt::Key_Return);
        EXPECT_FALSE(c.isVisible());
        EXPECT_EQ(c.result(), C::Repertoire);
    });
    essai::Tape(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(creations, 1);
    ASSERT_TRUE(essai::Reactive(fen.get()));

    int resultat = -1;
    essai::AuClavier<C>(modaux, [&resultat](C& c) {
        essai::Tape(Qt::Key_Escape);
        resultat = c.result();
    });
    essai::Tape(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(resultat, C::Annule);
    EXPECT_EQ(creations, 1);
}

// The groups-of-forms window closes from the keyboard: Escape, or its close button reached by Tab.
TEST_F(ClavierFenPrinc, TheGroupWindowClosesWithEscapeOrItsCloseButton)
{
    essai::Tape(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    auto* groupe = qobject_cast<TFenSelecFormes*>(fen->Fenetres().fenGroupes.data());
    ASSERT_TRUE(groupe);
    ASSERT_TRUE(groupe->isVisible());
    ASSERT_TRUE(essai::Reactive(groupe));
    essai::Tape(Qt::Key_Escape);
    EXPECT_FALSE(groupe->isVisible());

    ASSERT_TRUE(essai::Reactive(fen.get()));
    essai::Tape(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(fen->Fenetres().fenGroupes.data(), groupe);
    ASSERT_TRUE(groupe->isVisible());
    ASSERT_TRUE(essai::Reactive(groupe));
    for (int n = 0; n < 30 && QApplication::focusWidget() != groupe->BtnFermer; ++n)
        essai::Tape(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), groupe->BtnFermer) << essai::Focus();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(groupe->BtnFermer)->text(QAccessible::Name), msg(631));
    essai::Tape(Qt::Key_Space);
    EXPECT_FALSE(groupe->isVisible());
}

// The dictionary sorted from the keyboard: Shift+Tab from the list reaches its header, framed on
// the section the keys are on, and Space there sorts as a click on it does; Tab goes back down.
TEST_F(ClavierFenPrinc, TheDictionaryIsSortedAlphabeticallyByKeys)
{
    QTableView* liste = Dico()->ListeFormes;
    QHeaderView* entete = liste->horizontalHeader();
    const auto formes = [liste] { return Colonne(liste, 0); };
    ASSERT_FALSE(Dico()->Modele->OrdreAlphabetique());
    // The forms in the alphabet's order (lower-case letters: the code order), the mark after them.
    QStringList alphabetique = formes();
    alphabetique.removeAll(QStringLiteral("."));
    alphabetique.sort();
    alphabetique << QStringLiteral(".");
    ASSERT_NE(formes(), alphabetique);

    liste->setFocus(Qt::MouseFocusReason);
    const QImage sansFocus = entete->grab().toImage();
    essai::Tape(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), entete) << essai::Focus();
    EXPECT_EQ(SectionClavier(entete), 0);
    EXPECT_NE(entete->grab().toImage(), sansFocus) << "no focus frame";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(entete)->text(QAccessible::Name), msg(633));
    essai::Tape(Qt::Key_Space);
    EXPECT_TRUE(Dico()->Modele->OrdreAlphabetique());
    EXPECT_EQ(formes(), alphabetique);
    EXPECT_EQ(liste->model()->headerData(0, Qt::Horizontal).toString(), msg(16));
    // The arrows move the frame; Enter on the frequencies sorts back by frequency.
    essai::Tape(Qt::Key_Right);
    EXPECT_EQ(SectionClavier(entete), 1);
    essai::Tape(Qt::Key_Right);
    EXPECT_EQ(SectionClavier(entete), 1);
    essai::Tape(Qt::Key_Return);
    EXPECT_FALSE(Dico()->Modele->OrdreAlphabetique());
    essai::Tape(Qt::Key_Home);
    EXPECT_EQ(SectionClavier(entete), 0);
    essai::Tape(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), liste) << essai::Focus();
}

// The repeated-segment list made from the keyboard at 1280 x 800 on segments wider than the
// panel: it opens in the order its header names (the segments alphabetically), the caption of the
// segments and the whole frequency column in view, a segment cut there read whole in its hint;
// its header sorts by keys.
TEST_F(ClavierFenPrinc, TheSegmentListOpensInItsHeadersOrderWithItsFrequenciesInView)
{
    // Each sentence twice, with forms of its own: as many segments, of frequency 2, the highest
    // frequency of a form, which the dialog's threshold is as it opens.
    const QStringList phrases = {
        "les marins du vieux port chantaient encore la chanson triste des vents froids", "bonjour madame",
        "il pleut", "quel temps", "vive le roi", "adieu ami", "zut alors", "merci bien", "tout va", "on verra"};
    QString texte = QStringLiteral("<t=x>");
    for (int fois = 0; fois < 2; ++fois)
        for (const QString& p : phrases)
            texte += u' ' + p + QStringLiteral(" .");
    OuvreBaseEcrite(texte);
    essai::AuClavier<TFenPrepSR>(modaux, [](TFenPrepSR& d) {
        essai::Tape(Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    fen->Image("boutonImageSegments")->setFocus(Qt::TabFocusReason);
    essai::Tape(Qt::Key_Space);
    ASSERT_TRUE(essai::Reactive(fen.get()));
    auto* segments = qobject_cast<TfrmSR*>(fen->Fenetres().fenSR.data());
    ASSERT_TRUE(segments) << boites.join(u'|').toStdString();
    ASSERT_TRUE(segments->isVisible());
    QCoreApplication::processEvents();
    QTableView* liste = segments->ListSR;
    QHeaderView* entete = liste->horizontalHeader();
    const auto textes = [liste] { return Colonne(liste, 1); };
    QStringList alphabetique = textes();
    ASSERT_GE(alphabetique.size(), 10);
    alphabetique.sort();
    EXPECT_EQ(textes(), alphabetique);
    EXPECT_EQ(liste->model()->headerData(1, Qt::Horizontal).toString(), msg(279));

    const int large = liste->viewport()->width();
    int plusLong = 0;
    for (const QString& t : alphabetique)
        plusLong = std::max(plusLong, liste->fontMetrics().horizontalAdvance(t));
    ASSERT_GT(plusLong, large) << "the segments fit: nothing to show";
    EXPECT_EQ(liste->horizontalScrollBar()->value(), 0);
    for (int c : {1, 2}) {
        EXPECT_GE(entete->sectionViewportPosition(c), 0) << c;
        EXPECT_LE(entete->sectionViewportPosition(c) + entete->sectionSize(c), large) << c;
        EXPECT_GE(entete->sectionSize(c), entete->sectionSizeHint(c)) << c;
    }
    EXPECT_GE(entete->sectionSize(2), static_cast<const QAbstractItemView*>(liste)->sizeHintForColumn(2));
    const int rangLong = int(textes().indexOf(*std::max_element(
        alphabetique.begin(), alphabetique.end(), [](const QString& a, const QString& b) { return a.size() < b.size(); })));
    EXPECT_EQ(liste->model()->index(rangLong, 1).data(Qt::ToolTipRole).toString(), textes()[rangLong]);

    // Sorted by frequency from the header, the frequencies still in view.
    liste->setFocus(Qt::MouseFocusReason);
    essai::Tape(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), entete) << essai::Focus();
    essai::Tape(Qt::Key_End);
    essai::Tape(Qt::Key_Space);
    EXPECT_EQ(liste->model()->headerData(2, Qt::Horizontal).toString(), msg(278));
    EXPECT_LE(entete->sectionViewportPosition(2) + entete->sectionSize(2), large);
    EXPECT_GE(entete->sectionViewportPosition(2), 0);
    EXPECT_GE(entete->sectionSize(2), entete->sectionSizeHint(2));
    // The segments' caption, cut if it must be, still names them, and its hint says it whole.
    const QString mot = msg(279).section(u' ', 0, 0);
    EXPECT_GE(entete->sectionSize(1), entete->fontMetrics().horizontalAdvance(mot + u'…')) << mot.toStdString();
    EXPECT_EQ(liste->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), msg(279));
}

// A part's own specificities from the keyboard alone: the partition page's tab strip goes to the
// parts, Tab into the grid, whose current cell is framed; the arrows move it, Space selects its
// part alone, Ctrl+Space adds a part or takes it out, Space on the first column makes the part
// inactive or active; the menu key opens the part's menu. The specificities command then lists
// the terms of that part: each term's sub-frequency is its count in the part's text.
TEST_F(ClavierFenPrinc, APartsOwnSpecificitiesByArrowsAndSpace)
{
    QString texte;
    const std::map<QString, QStringList> parties = {
        {"a", {"le", "chat", "dort", "."}}, {"b", {"le", "chien", "mange", "la", "soupe", "."}}, {"c", {"un", "oiseau", "chante", "."}}};
    for (int fois = 0; fois < 10; ++fois)
        for (const auto& [cle, mots] : parties)
            texte += QStringLiteral(" <k=%1> ").arg(cle) + mots.join(u' ');
    TFenStatPart* stat = PageAuClavier(texte);
    ASSERT_TRUE(stat);
    Partition* partition = stat->partition();
    ASSERT_EQ(partition->NbParties, 3);
    const auto choisies = [partition] {
        return std::vector<int>(partition->PartiesSelectionnees.begin(), partition->PartiesSelectionnees.end());
    };
    const auto actives = [partition] {
        return std::vector<int>(partition->PartiesActives.begin(), partition->PartiesActives.end());
    };

    // The parts' tab, from the page's strip.
    TOngletsCouleur* onglets = stat->FenPartPageFond->Onglets;
    for (int n = 0; n < 60 && QApplication::focusWidget() != onglets; ++n)
        essai::Tape(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), onglets) << essai::Focus();
    for (int n = 0; n < 10 && stat->FenPartPageFond->currentWidget() != stat->TabPCLC; ++n)
        essai::Tape(Qt::Key_Left);
    ASSERT_EQ(stat->FenPartPageFond->currentWidget(), stat->TabPCLC);
    QTableView* grille = stat->GrdPCLC;
    for (int n = 0; n < 10 && QApplication::focusWidget() != grille; ++n)
        essai::Tape(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grille) << essai::Focus();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(grille)->text(QAccessible::Name), msg(634));
    ASSERT_EQ(grille->currentIndex(), grille->model()->index(0, 0));

    // Part b alone, framed where the keys are.
    essai::Tape(Qt::Key_Down);
    essai::Tape(Qt::Key_Right);
    const QImage avecFocus = grille->viewport()->grab().toImage();
    essai::Tape(Qt::Key_Space);
    EXPECT_EQ(choisies(), (std::vector<int>{0, 1, 0}));
    essai::Tape(Qt::Key_Space);
    EXPECT_EQ(choisies(), (std::vector<int>{0, 1, 0})) << "Space selects, it does not toggle";
    essai::Tape(Qt::Key_Down);
    essai::Tape(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(choisies(), (std::vector<int>{0, 1, 1}));
    essai::Tape(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(choisies(), (std::vector<int>{0, 1, 0}));
    // The tick column: part c inactive, then active again; an inactive part is not selected.
    essai::Tape(Qt::Key_Left);
    essai::Tape(Qt::Key_Space);
    EXPECT_EQ(actives(), (std::vector<int>{1, 1, 0}));
    essai::Tape(Qt::Key_Right);
    essai::Tape(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(choisies(), (std::vector<int>{0, 1, 0}));
    essai::Tape(Qt::Key_Space);
    EXPECT_EQ(choisies(), (std::vector<int>{0, 1, 0}));
    essai::Tape(Qt::Key_Left);
    essai::Tape(Qt::Key_Space);
    EXPECT_EQ(actives(), (std::vector<int>{1, 1, 1}));
    essai::Tape(Qt::Key_Up);
    essai::Tape(Qt::Key_Right);
    grille->clearFocus();
    EXPECT_NE(grille->viewport()->grab().toImage(), avecFocus) << "no focus frame";
    grille->setFocus(Qt::TabFocusReason);

    // The menu key: the menu of part b, with its own specificities.
    QStringList menu;
    QTimer::singleShot(0, [&menu] {
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
        for (const QAction* a : QApplication::activePopupWidget()->actions())
            menu << a->text();
        QApplication::activePopupWidget()->close();
    });
    essai::ToucheMenu();
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_TRUE(menu.front().endsWith(QStringLiteral(" : b"))) << menu.front().toStdString();
    EXPECT_TRUE(menu.contains(msg(76)));
    ASSERT_TRUE(essai::Reactive(fen.get()));
    ASSERT_EQ(QApplication::focusWidget(), grille) << essai::Focus();

    // The menu key on the header's fifth column charts its measure in the bars, as a right click.
    essai::Tape(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), grille->horizontalHeader()) << essai::Focus();
    for (int n = 0; n < 4; ++n)
        essai::Tape(Qt::Key_Right);
    ASSERT_EQ(SectionClavier(grille->horizontalHeader()), 4);
    ASSERT_EQ(stat->findChild<OngletParties*>()->Modele()->MesureBarre(), 3);
    essai::ToucheMenu();
    EXPECT_EQ(stat->findChild<OngletParties*>()->Modele()->MesureBarre(), 4);
    EXPECT_EQ(grille->model()->headerData(8, Qt::Horizontal).toString(), msg(113));
    essai::Tape(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grille) << essai::Focus();

    // The specificities of the part selected: a threshold that keeps every term, typed in.
    essai::AuClavier<TFenParamSpec>(modaux, [](TFenParamSpec& d) {
        ASSERT_EQ(QApplication::focusWidget(), d.CSpinEdit1) << essai::Focus();
        QTest::keyClick(d.CSpinEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.CSpinEdit1, QStringLiteral("100"));
        essai::Tape(Qt::Key_Tab);
        QTest::keyClick(d.CSpinEdit2, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.CSpinEdit2, QStringLiteral("1"));
        essai::Tape(Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    essai::Tape(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(fen->Fenetres().fenSpecGrp) << boites.join(u'|').toStdString() << " focus " << essai::Focus();
    const std::vector<StructSpec>& records = fen->Fenetres().fenSpecGrp->Records();
    ASSERT_FALSE(records.empty());
    bool chien = false;
    for (const StructSpec& r : records) {
        const QString forme = fen->Session().Base()->RetourneGraphie(r.num);
        EXPECT_EQ(r.f, 10 * parties.at("b").count(forme)) << forme.toStdString();
        chien = chien || (forme == "chien" && r.S > 0);
    }
    EXPECT_TRUE(chien);
}

// The total specificities from the keyboard at 1280 x 800, on twelve parts and a term longer than
// the grid has room for: Tab goes into the grid, whose current cell is framed; the arrows reach
// the last part, the terms' column staying in view on the left, its width held to a third of the
// grid (the long term cut, read whole in its hint), no number cut; Ctrl+C copies the cell the keys
// are on, Ctrl+A and Ctrl+C the whole grid under its captions; the terms' caption sorts them.
TEST_F(ClavierFenPrinc, ATotalSpecificitiesCellIsCopiedAfterATabIntoTheGrid)
{
    const QString longue = QStringLiteral("anticonstitutionnellementextraordinairementinterminablement");
    QString texte;
    for (int p = 1; p <= 12; ++p) {
        texte += QStringLiteral(" <k=p%1> ").arg(p, 2, 10, QChar(u'0'));
        for (int fois = 0; fois < 5; ++fois)
            texte += QStringLiteral(" le chat dort .");
        texte += u' ' + longue;
        if (p == 1)
            texte += QStringLiteral(" mer").repeated(1200);
    }
    TFenStatPart* stat = PageAuClavier(texte);
    ASSERT_TRUE(stat);

    // The total specificities asked for in the dialog's second column.
    const auto tabulePour = [](QWidget* cible) {
        for (int n = 0; n < 30 && QApplication::focusWidget() != cible; ++n)
            essai::Tape(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), cible) << essai::Focus();
    };
    essai::AuClavier<TFenParamSpec>(modaux, [&](TFenParamSpec& d) {
        ASSERT_NO_FATAL_FAILURE(tabulePour(d.CheckBoxSpTot));
        essai::Tape(Qt::Key_Space);
        essai::Tape(Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    essai::Tape(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(essai::Reactive(fen.get()));
    auto* grille = qobject_cast<GrilleColonneFigee*>(stat->GridTFG);
    ASSERT_TRUE(grille);
    ASSERT_TRUE(grille->isVisible());
    ASSERT_EQ(grille->model()->columnCount(), 13);
    ASSERT_NO_FATAL_FAILURE(tabulePour(grille));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(grille)->text(QAccessible::Name), msg(635));
    QCoreApplication::processEvents();

    // The terms' column: within a third of the grid, on top of the grid's own.
    QTableView* termes = grille->Figee();
    ASSERT_TRUE(termes->isVisible());
    EXPECT_LE(grille->columnWidth(0), std::max(grille->viewport()->width() / 3, grille->horizontalHeader()->sectionSizeHint(0)));
    EXPECT_EQ(termes->width(), grille->columnWidth(0));
    const int rangLongue = int(Colonne(grille, 0).indexOf(longue));
    ASSERT_GE(rangLongue, 0);
    EXPECT_GT(grille->fontMetrics().horizontalAdvance(longue), grille->columnWidth(0));
    EXPECT_EQ(grille->model()->index(rangLongue, 0).data(Qt::ToolTipRole).toString(), longue);
    EXPECT_EQ(essai::DefautsMiseEnPage(stat).join(u'\n').toStdString(), "");

    // "mer", the most frequent form, on the first row: 1200 in p01, none in p12, the last part.
    const int rangMer = int(Colonne(grille, 0).indexOf(QStringLiteral("mer")));
    ASSERT_EQ(rangMer, 0);
    EXPECT_EQ(grille->currentIndex(), grille->model()->index(0, 0));
    essai::Tape(Qt::Key_Right);
    QGuiApplication::clipboard()->clear();
    essai::Tape(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1200"));
    const QImage avecFocus = grille->viewport()->grab().toImage();
    essai::Tape(Qt::Key_End);
    ASSERT_EQ(grille->currentIndex(), grille->model()->index(0, 12));
    EXPECT_EQ(grille->model()->headerData(12, Qt::Horizontal).toString(), QStringLiteral("p12"));
    essai::Tape(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("0"));
    const QRect cellule = grille->visualRect(grille->currentIndex());
    EXPECT_GE(cellule.left(), termes->width());
    EXPECT_LE(cellule.right(), grille->viewport()->width());
    EXPECT_GT(grille->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(termes->geometry().left(), grille->frameWidth());
    // Back to the first part, which the arrows bring out from under the terms.
    for (int n = 0; n < 11; ++n)
        essai::Tape(Qt::Key_Left);
    ASSERT_EQ(grille->currentIndex(), grille->model()->index(0, 1));
    EXPECT_GE(grille->visualRect(grille->currentIndex()).left(), termes->width());
    // The terms: the term is framed on the left.
    essai::Tape(Qt::Key_Left);
    EXPECT_EQ(grille->currentIndex(), grille->model()->index(0, 0));
    const QImage termeCourant = termes->viewport()->grab().toImage();
    grille->clearFocus();
    EXPECT_NE(termes->viewport()->grab().toImage(), termeCourant) << "no frame on the term";
    EXPECT_NE(grille->viewport()->grab().toImage(), avecFocus);
    grille->setFocus(Qt::TabFocusReason);

    // The whole grid: captions, then a row per term, the cells in the parts' order.
    essai::Tape(Qt::Key_A, Qt::ControlModifier);
    essai::Tape(Qt::Key_C, Qt::ControlModifier);
    const QStringList lignes = QGuiApplication::clipboard()->text().split(u'\n');
    ASSERT_EQ(lignes.size(), grille->model()->rowCount() + 1);
    EXPECT_EQ(lignes[0].split(u'\t').mid(1), (QStringList{"p01", "p02", "p03", "p04", "p05", "p06", "p07", "p08",
                                                         "p09", "p10", "p11", "p12"}));
    EXPECT_EQ(lignes[1].split(u'\t').mid(0, 3), (QStringList{"mer", "1200", "0"}));

    // The terms' caption, reached from the header's keys, sorts them alphabetically.
    essai::Tape(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), grille->horizontalHeader()) << essai::Focus();
    essai::Tape(Qt::Key_End);
    essai::Tape(Qt::Key_Home);
    ASSERT_EQ(SectionClavier(grille->horizontalHeader()), 0);
    const QImage legendeAvecFocus = termes->horizontalHeader()->grab().toImage();
    essai::Tape(Qt::Key_Space);
    QStringList alphabetique = Colonne(grille, 0);
    alphabetique.sort();
    EXPECT_EQ(Colonne(grille, 0), alphabetique);
    EXPECT_EQ(Colonne(termes, 0), alphabetique);
    grille->setFocus(Qt::TabFocusReason);
    EXPECT_NE(termes->horizontalHeader()->grab().toImage(), legendeAvecFocus) << "no frame on the terms' caption";

    // In a larger font, wider columns and higher rows: still no number cut.
    QFont large = grille->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 2);
    grille->setFont(large);
    QCoreApplication::processEvents();
    EXPECT_EQ(essai::DefautsMiseEnPage(stat).join(u'\n').toStdString(), "");
}

// Tab goes round the window and back to where it started: each stop is in sight, enabled, named
// for a screen reader and drawn otherwise with the focus than without. On the corpus page with its
// section map, with its concordance, and on a partition page; the section's text and the colour
// shapes among them, the grey image that runs nothing not.
TEST_F(ClavierFenPrinc, EveryStopOfTheWindowIsInSightNamedAndFramed)
{
    Dico()->ListeFormes->setFocus(Qt::TabFocusReason);
    std::set<QWidget*> arrets = essai::TourDesArrets("section map");
    auto* carte = qobject_cast<TFenCarteParag*>(fen->Fenetres().fenCarteParag.data());
    ASSERT_TRUE(carte);
    for (QWidget* w : {static_cast<QWidget*>(carte->WebBrowser1), static_cast<QWidget*>(carte->ScrollBox1),
                       static_cast<QWidget*>(Dico()->TShapeCouleurCourante),
                       static_cast<QWidget*>(Dico()->CheckBoxFigerCouleur), static_cast<QWidget*>(Dico()->EdRech),
                       static_cast<QWidget*>(fen->Image("boutonImageSpecificites"))})
        EXPECT_TRUE(arrets.count(w)) << w->objectName().toStdString() << " is no stop";
    ASSERT_TRUE(fen->Image("boutonImageCAH0")->isVisible());
    EXPECT_FALSE(arrets.count(fen->Image("boutonImageCAH0")));
    EXPECT_GE(arrets.size(), 40u);

    Dico()->ListeFormes->setFocus(Qt::TabFocusReason);
    essai::Tape(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    auto* concor = qobject_cast<TFenConcor*>(fen->Fenetres().fenConcor.data());
    ASSERT_TRUE(concor);
    arrets = essai::TourDesArrets("concordance");
    for (QWidget* w : {static_cast<QWidget*>(concor->EdForme), static_cast<QWidget*>(concor->ListViewConcor),
                       static_cast<QWidget*>(concor->SpinLgCont), static_cast<QWidget*>(concor->BtnRecycle)})
        EXPECT_TRUE(arrets.count(w)) << w->objectName().toStdString() << " is no stop";

    TFenStatPart* page = PageAuClavier(kTexte);
    ASSERT_TRUE(page);
    arrets = essai::TourDesArrets("partition");
    EXPECT_TRUE(arrets.count(page->GrdPCLC));
}

// The colour shape of the dictionary from the keyboard: Space gives the next colour, as a click
// does, and Enter opens the palette, as the right button does.
TEST_F(ClavierFenPrinc, TheColourShapeTakesTheNextColourOrOpensThePalette)
{
    QFrame* forme = Dico()->TShapeCouleurCourante;
    Dico()->EdRech->setFocus(Qt::TabFocusReason);
    essai::Tape(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), forme) << essai::Focus();
    const TCouleur avant = fen->CouleurCourante();
    const QColor fond = forme->palette().color(QPalette::Window);
    essai::Tape(Qt::Key_Space);
    EXPECT_NE(fen->CouleurCourante(), avant);
    EXPECT_NE(forme->palette().color(QPalette::Window), fond);

    int palettes = 0;
    essai::AuClavier<TFenSequenceCouleur>(modaux, [&palettes](TFenSequenceCouleur&) {
        ++palettes;
        essai::Tape(Qt::Key_Escape);
    });
    essai::Tape(Qt::Key_Return);
    EXPECT_EQ(palettes, 1);
    ASSERT_TRUE(essai::Reactive(fen.get()));
    EXPECT_EQ(QApplication::focusWidget(), forme) << essai::Focus();
    essai::ToucheMenu();
    EXPECT_EQ(palettes, 2);
}

// After a command given from the keyboard the focus is on what it made, or back where the command
// was given: never on a control the user did not choose, such as another command's image.
TEST_F(ClavierFenPrinc, AfterACommandTheFocusIsOnItsResultOrBackWhereItWasGiven)
{
    // The base opened again: its dictionary.
    fen->Dialogues().ChoixFichierBase = [this](const QString&) { return baseEcrite->base->Prefixe() + "par"; };
    fen->Image("boutonImageBase")->setFocus(Qt::TabFocusReason);
    essai::Tape(Qt::Key_Space);
    fen->Dialogues().ChoixFichierBase = nullptr;
    EXPECT_EQ(QApplication::focusWidget(), Dico()->ListeFormes) << essai::Focus();
    // Cancelled: back on the image.
    fen->Dialogues().ChoixFichierBase = [](const QString&) { return QString(); };
    fen->Image("boutonImageBase")->setFocus(Qt::TabFocusReason);
    essai::Tape(Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), fen->Image("boutonImageBase")) << essai::Focus();

    // An empty concordance waits in its Form box for a form typed in; one with lines, in its list.
    Dico()->ListeFormes->setFocus(Qt::TabFocusReason);
    essai::Tape(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    auto* concor = qobject_cast<TFenConcor*>(fen->Fenetres().fenConcor.data());
    ASSERT_TRUE(concor);
    ASSERT_EQ(QApplication::focusWidget(), concor->EdForme) << essai::Focus();
    QTest::keyClicks(concor->EdForme, QStringLiteral("chat"));
    essai::Tape(Qt::Key_Return);
    EXPECT_EQ(concor->Modele().NbLignes(), 2);
    Dico()->ListeFormes->setFocus(Qt::TabFocusReason);
    essai::Tape(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), concor->ListViewConcor) << essai::Focus();

    // The partition: its parts' grid.
    TFenStatPart* stat = PageAuClavier(kTexte);
    ASSERT_TRUE(stat);
    EXPECT_EQ(QApplication::focusWidget(), stat->GrdPCLC) << essai::Focus();

    // The specificities' dialog confirmed: the grid it filled, not the repeated segments' image.
    ImageCommande* spec = fen->Image("boutonImageSpecificites");
    essai::AuClavier<TFenParamSpec>(modaux, [](TFenParamSpec& d) {
        d.CheckBoxSpTot->setFocus(Qt::TabFocusReason);
        essai::Tape(Qt::Key_Space);
        essai::Tape(Qt::Key_Return);
    });
    spec->setFocus(Qt::TabFocusReason);
    essai::Tape(Qt::Key_Space);
    ASSERT_TRUE(essai::Reactive(fen.get()));
    EXPECT_EQ(QApplication::focusWidget(), stat->GridTFG) << essai::Focus();
    // Cancelled: back on its image.
    essai::AuClavier<TFenParamSpec>(modaux, [](TFenParamSpec&) { essai::Tape(Qt::Key_Escape); });
    spec->setFocus(Qt::TabFocusReason);
    essai::Tape(Qt::Key_Space);
    ASSERT_TRUE(essai::Reactive(fen.get()));
    EXPECT_EQ(QApplication::focusWidget(), spec) << essai::Focus();
}
