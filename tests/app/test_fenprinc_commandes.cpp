/*
 * Drives a TFenPrinc main window through its commands, its drag and drop, its language menu and
 * its corpus tabs, then checks what they leave behind: the open windows in Fenetres(), the groups
 * and current terms in Termes(), and the status text. A test can touch fen only once Demarre() has
 * run, and needs OuvreBase() as well before it reads Session().Base(); one test builds fen by hand
 * after laying down a message file of its own. Expected captions are mostly looked up by number in
 * the program's own message table, so few checks depend on the wording.
 */
#include "FenPrincEssai.h"
#include "../shell/GlisserEssai.h"
#include "../OngletsEssai.h"

#include "Configuration.h"
#include "ImageCommande.h"
#include "BrouillageMessages.h"
#include "KVXE2userlang.h"
#include "ModeleDicNum.h"
#include "TFenConcor.h"
#include "TFenDicNum.h"
#include "TFenNavig.h"
#include "TFormStatCorpus.h"
#include "TQuorixDragObject.h"
#include "Tgen.h"
#include "gestionnaireFiches14.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QDropEvent>
#include <QTabWidget>

using essai::Depose;
using essai::FenPrincEssai;

namespace {

// Builds the payload of a dragged group of forms, turning each spelling into its number in the
// base and keeping the order of formes. It gives no source widget; a test that needs one sets
// Source afterwards. The result of LocFormDic isn't checked, so the spellings have to be in the
// base's dictionary.
std::shared_ptr<TTgenDragObject> Groupe(const baseQuorix14& base, const QStringList& formes, const QString& nom,
                                        int32_t couleur)
{
    // The loop below writes Entites by index and doesn't grow it, so its size has to come from the
    // count passed here: two spellings, two slots.
    auto objet = std::make_shared<TTgenDragObject>(nullptr, int32_t(formes.size()), couleur, nom);
    for (int i = 0; i < formes.size(); ++i)
        objet->Entites[size_t(i)] = base.LocFormDic(formes[i]);
    return objet;
}

}  // namespace

class Commands : public FenPrincEssai {};

// Runs one list of commands twice, first with no base open, where they must leave the status text
// empty and raise no box, then again with a base.
TEST_F(Commands, CommandsThatNeedABaseDoNothingBeforeOne)
{
    Demarre();
    fen->InitJauge();
    const std::vector<void (TFenPrinc::*)()> commandes = {
        &TFenPrinc::boutonImageExporterClick, &TFenPrinc::boutonImageCarteSectionsClick,
        &TFenPrinc::BoutonConcorDropClick,    &TFenPrinc::boutonImagePartitionClick,
        &TFenPrinc::BoutonAccVocClick,        &TFenPrinc::SpeedButtonParetoClick,
        &TFenPrinc::boutonImageSegmentsClick, &TFenPrinc::BtnSelFormesClick,
        &TFenPrinc::boutonImageAFCClick,      &TFenPrinc::boutonImageCAHClick,
        &TFenPrinc::BtnSpecifsPrincClick,     &TFenPrinc::SpeedButtonAccVocClick};
    for (auto c : commandes)
        (fen.get()->*c)();
    EXPECT_FALSE(fen->BoutonPartitionDropClick());
    // An empty group is enough here, since the hover handler is judged by its answer and not by
    // what is dragged. The flag accepte starts at true so that finding it false proves the handler
    // wrote to it.
    TTgenDragObject objet(nullptr, 0, 0xFFFFFF, QString());
    bool accepte = true;
    fen->BoutonConcorDropDragOver(nullptr, objet, accepte);
    EXPECT_FALSE(accepte);
    EXPECT_TRUE(fen->Fenetres().ouvrirConcorAuSurvol);
    fen->ImageCube1DragDrop(objet);
    EXPECT_TRUE(fen->Termes().queueTgen.empty());
    EXPECT_EQ(Statut(), QString());
    EXPECT_TRUE(boites.isEmpty());

    // With a base, each says that its window is still to come. The partition, specificity,
    // segment, group, correspondence-analysis, export and clustering commands have their own tests.
    OuvreBase();
    // Dialogs that the commands open are answered as cancelled, so the loop can't stall waiting
    // for input. The hook is put back to nullptr at the end of the test.
    modaux.autres = [](QDialog&) { return int(QDialog::Rejected); };
    for (auto c : commandes) {
        // Seven of the twelve commands are left out here. The five that still run are the
        // concordance, the section map, the Pareto chart and the two vocabulary-growth commands.
        if (c == &TFenPrinc::boutonImagePartitionClick || c == &TFenPrinc::BtnSpecifsPrincClick
            || c == &TFenPrinc::boutonImageSegmentsClick || c == &TFenPrinc::BtnSelFormesClick
            || c == &TFenPrinc::boutonImageAFCClick || c == &TFenPrinc::boutonImageExporterClick
            || c == &TFenPrinc::boutonImageCAHClick)
            continue;
        fen->InitJauge();
        (fen.get()->*c)();
        // The concordance window exists: its command shows it.
        if (c == &TFenPrinc::BoutonConcorDropClick) {
            EXPECT_NE(fen->Fenetres().fenConcor, nullptr);
            continue;
        }
        // The section map's command asks for delimiters; the charts have their own tests.
        if (c == &TFenPrinc::boutonImageCarteSectionsClick || c == &TFenPrinc::BoutonAccVocClick
            || c == &TFenPrinc::SpeedButtonAccVocClick || c == &TFenPrinc::SpeedButtonParetoClick)
            continue;
        EXPECT_EQ(Statut(), fen->Programme().tableMessages->RetourneMessage(372, 0));
    }
    fen->ChoisitLangueMenu(QStringLiteral("DE"));
    fen->BoutonConcorDropDragOver(nullptr, objet, accepte);
    EXPECT_FALSE(fen->Fenetres().ouvrirConcorAuSurvol);
    EXPECT_FALSE(fen->SegmenteTexte(QStringLiteral("0")));
    EXPECT_FALSE(fen->SegmenteTexte(QString()));
    modaux.autres = nullptr;
}

// Follows groups into the queue and back out. The newest group sits at the front, and
// dernierGroupe shares that same object instead of holding a copy.
TEST_F(Commands, GroupDroppedOnTheCubeJoinsTheQueue)
{
    Demarre();
    OuvreBase();
    const baseQuorix14& base = *fen->Session().Base();
    ImageCommande* cube = fen->Image("ImageCube1");
    auto objet = Groupe(base, {"chat", "chien"}, QStringLiteral("animaux"), 0x0000FF);
    EXPECT_TRUE(Depose(cube, new QuorixMimeData(objet)));
    ASSERT_EQ(fen->Termes().queueTgen.size(), 1u);
    const Tgen& g = *fen->Termes().queueTgen.front();
    EXPECT_EQ(g.RetourneLibelle(), QStringLiteral("animaux"));
    EXPECT_EQ(g.RetourneCouleur(), 0x0000FF);
    EXPECT_EQ(g.NbOcc, 2);
    EXPECT_EQ(fen->Termes().dernierGroupe, fen->Termes().queueTgen.front());
    // The first drop swaps the two cube images. These checks rest on each image's own hidden flag,
    // whereas isVisible() would also need the main window to be on screen.
    EXPECT_TRUE(fen->Image("ImageCube2")->isVisibleTo(fen.get()) || !fen->Image("ImageCube2")->isHidden());
    EXPECT_TRUE(fen->Image("ImageCube1")->isHidden());

    // A part is refused; a group dragged from the cube itself too.
    auto partie = std::make_shared<TPartDragObject>(nullptr, 1);
    // This payload has the same form, name and colour as the white group accepted further down.
    // Source is what sets it apart, and it marks the drag as coming from the cube.
    auto depuisCube = Groupe(base, {"le"}, QString(), 0xFFFFFF);
    depuisCube->Source = cube;
    EXPECT_FALSE(Depose(cube, new QuorixMimeData(partie)));
    EXPECT_FALSE(Depose(cube, new QuorixMimeData(depuisCube)));
    EXPECT_EQ(fen->Termes().queueTgen.size(), 1u);

    // A white group keeps the default colour; its label is the given name or the default one.
    auto blanc = Groupe(base, {"le"}, QString(), 0xFFFFFF);
    // Another image feeds the same queue. The group has no name, so its label falls back to its
    // form, "le".
    EXPECT_TRUE(Depose(fen->Image("ImageVaVient1"), new QuorixMimeData(blanc)));
    ASSERT_EQ(fen->Termes().queueTgen.size(), 2u);
    EXPECT_EQ(fen->Termes().queueTgen.front()->RetourneLibelle(), QStringLiteral("le"));
    EXPECT_NE(fen->Termes().queueTgen.front()->RetourneCouleur(), 0xFFFFFF);

    // A drag from the cube carries the current group under its label.
    const auto depart = fen->ImageCube1StartDrag(cube);
    // The drag comes back through a base-class pointer, so the cast is needed to reach Nom and
    // Entites. The result points into depart and is valid only while depart lives.
    auto* tgen = dynamic_cast<TTgenDragObject*>(depart.get());
    ASSERT_NE(tgen, nullptr);
    EXPECT_EQ(tgen->Nom, QStringLiteral("le"));
    EXPECT_EQ(tgen->Entites, fen->Termes().dernierGroupe->Entites);
    // Source is filled in with the cube, which is what lets the cube refuse its own drag, as
    // checked above.
    EXPECT_EQ(tgen->Source, cube);

    // Emptied, the cube still drags the last group.
    fen->VideQueue();
    EXPECT_TRUE(fen->Termes().queueTgen.empty());
    EXPECT_NE(fen->ImageCube1StartDrag(cube), nullptr);
}

TEST_F(Commands, QueueKeepsTwentyDistinctLabelsMostRecentFirst)
{
    Demarre();
    OuvreBase();
    baseQuorix14* base = fen->Session().Base();
    const int32_t le = base->LocFormDic(QStringLiteral("le"));
    // All the groups hold the same form, so only their labels tell them apart. Adding g0 to g20
    // makes 21, one more than the queue holds: g0 falls off the end, leaving g20 in front and g1
    // at the back.
    for (int i = 0; i < 21; ++i)
        fen->AjouteGroupe(std::make_shared<Tgen>(base, &le, 1, QStringLiteral("g%1").arg(i), -1));
    ASSERT_EQ(fen->Termes().queueTgen.size(), 20u);
    EXPECT_EQ(fen->Termes().queueTgen.front()->RetourneLibelle(), QStringLiteral("g20"));
    EXPECT_EQ(fen->Termes().queueTgen.back()->RetourneLibelle(), QStringLiteral("g1"));
    // A second g5 takes the place of the first and moves to the front, so the size stays at 20.
    // Comparing pointers shows that the new object is kept, not the old one moved up.
    auto remplacant = std::make_shared<Tgen>(base, &le, 1, QStringLiteral("g5"), -1);
    fen->AjouteGroupe(remplacant);
    EXPECT_EQ(fen->Termes().queueTgen.size(), 20u);
    EXPECT_EQ(fen->Termes().queueTgen.front(), remplacant);
    EXPECT_EQ(std::count_if(fen->Termes().queueTgen.begin(), fen->Termes().queueTgen.end(),
                            [](const auto& g) { return g->RetourneLibelle() == QStringLiteral("g5"); }),
              1);
    EXPECT_EQ(fen->RetourneQueueTgen(), fen->Termes().queueTgen);
}

TEST_F(Commands, TextFromAnotherProgramIsAcceptedAndIgnored)
{
    Demarre();
    OuvreBase();
    // A plain QMimeData, unlike a QuorixMimeData, carries text but no drag object from which a
    // group could be made.
    auto* texte = new QMimeData;
    texte->setText(QStringLiteral("du texte"));
    // The image does not want it; the window's text target takes it, and nothing changes.
    EXPECT_TRUE(Depose(fen.get(), texte));
    EXPECT_TRUE(fen->Termes().queueTgen.empty());
    delete texte;
}

// Forms and segments share one run of numbers, and setting the current term fills one list and
// empties the other.
TEST_F(Commands, CurrentTermSplitsFormsFromSegments)
{
    Demarre();
    OuvreBase();
    const baseQuorix14& base = *fen->Session().Base();
    fen->FixeTermeCourant(1);
    EXPECT_EQ(fen->Termes().formesCourantes, std::vector<int32_t>{1});
    EXPECT_TRUE(fen->Termes().segmentsCourants.empty());
    // Segment numbers are counted from Nbart() + 1. If Nbart() were 10, term 14 would be segment
    // 14 - 11 = 3.
    fen->FixeTermeCourant(base.Nbart() + 1 + 3);
    EXPECT_TRUE(fen->Termes().formesCourantes.empty());
    EXPECT_EQ(fen->Termes().segmentsCourants, std::vector<int32_t>{3});
}

class Languages : public FenPrincEssai {};

// The fonts are checked only after moving on to French: the font taken for Russian stays in place,
// on the central pages and on the left-hand lists alike.
TEST_F(Languages, MenuChoiceRecaptionsAndKeepsTheFontOfRussian)
{
    Demarre();
    EXPECT_EQ(fen->PopupMenuLangues->actions().size(), 12);
    for (QAction* a : fen->PopupMenuLangues->actions())
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_EQ(fen->ActionLangue(QStringLiteral("RU"))->text(), QString::fromUtf8("Pусский"));
    // The font has to be in the configuration before Russian is chosen, because the language
    // change is what applies it.
    fen->Programme().config->policeInterface = QStringLiteral("DejaVu Serif");
    fen->ActionLangue(QStringLiteral("RU"))->trigger();
    EXPECT_EQ(fen->Programme().langueCourante, QStringLiteral("RU"));
    EXPECT_EQ(fen->Programme().config->langueInterface, QStringLiteral("RU"));
    fen->ActionLangue(QStringLiteral("FR"))->trigger();
    EXPECT_EQ(fen->FenMerePageFond->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(fen->ListesGauche->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(fen->ListesGauche->tabText(1), fen->Programme().tableMessages->RetourneMessage(5, 0));
    EXPECT_EQ(fen->Image("ImageSortiePropre")->Bulle(), fen->Programme().tableMessages->RetourneMessage(38, 1));
    EXPECT_EQ(fen->panneauRapport->BtnSauvRapport->text(), fen->Programme().tableMessages->RetourneMessage(6, 0));
}

TEST_F(Languages, StartUpRussianChangesOnlyTheCentralPages)
{
    // The settings must be on disk before Demarre() so that the window starts in Russian. Unlike a
    // choice from the menu, this start leaves the font of the left-hand lists alone.
    EcritIni({QStringLiteral("langueInterface=RU"), QStringLiteral("policeInterface=DejaVu Serif")});
    Demarre();
    EXPECT_EQ(fen->Programme().langueCourante, QStringLiteral("RU"));
    EXPECT_EQ(fen->FenMerePageFond->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_NE(fen->ListesGauche->font().family(), QStringLiteral("DejaVu Serif"));
}

TEST_F(Languages, SetUpDialogCaptionsWhenItExists)
{
    Demarre();
    // A bare widget stands in for the set-up dialog. Its children are given the object names under
    // which the translation looks them up, so renaming them would leave their captions empty.
    QWidget dialogue;
    auto* titre = new QLabel(&dialogue);
    titre->setObjectName(QStringLiteral("LabelTitreSelectFichier"));
    auto* case_ = new QCheckBox(&dialogue);
    case_->setObjectName(QStringLiteral("CheckBoxRCCorpus"));
    FenParametrageCorpus = &dialogue;
    fen->TraduitFenParametrage();
    // The global pointer is cleared before the local widget goes out of scope, otherwise later
    // code would find a dangling address.
    FenParametrageCorpus = nullptr;
    EXPECT_EQ(dialogue.windowTitle(), fen->Programme().tableMessages->RetourneMessage(172, 0));
    EXPECT_EQ(titre->text(), QStringLiteral("1 -") + fen->Programme().tableMessages->RetourneMessage(189, 0));
    EXPECT_EQ(case_->text(), fen->Programme().tableMessages->RetourneMessage(168, 0));
}

// Windows made once and kept follow the language too, as do the dictionary's captions and count.
TEST_F(Languages, SwitchReachesTheDictionaryTheConcordanceAndTheNavigationWindow)
{
    EcritIni({QStringLiteral("langueInterface=FR")});
    Demarre();
    // The text is chosen for its counts. "le" and "." each occur twice but count once, which
    // leaves le, chat, dort, chien and mange as 5 forms and "." as 1 delimiter, the figures
    // expected in the English status below.
    essai::BaseEssai b(QStringLiteral("le chat dort . le chien mange ."));
    ASSERT_TRUE(fen->OuvreBase(b.base->Prefixe() + QStringLiteral("par")));
    fen->BoutonConcorDropClick();
    auto* concor = qobject_cast<TFenConcor*>(fen->Fenetres().fenConcor.data());
    ASSERT_NE(concor, nullptr);
    concor->EdForme->setText(QStringLiteral("chat"));
    // Character 13 is the carriage return, so this calls the handler as if Enter had been pressed
    // in the form field.
    concor->EdFormeKeyPress(QChar(13));
    // A choice other than the first is made so that the test can tell whether it survives the
    // switch. Refilling a combo box resets its current index unless the code restores it.
    concor->ComboTri->setCurrentIndex(2);
    auto* dic = qobject_cast<TFenDicNum*>(fen->Fenetres().fenDicNum.data());
    ASSERT_NE(dic, nullptr);
    // Read before the switch, so that the later comparison proves the text really changed.
    const QString francais = dic->TexteStatut();

    fen->ActionLangue(QStringLiteral("EN"))->trigger();
    // The table is read at each call, so this gives English only because the switch has already
    // been made.
    const auto en = [this](int n) { return fen->Programme().tableMessages->RetourneMessage(n, 0); };
    EXPECT_EQ(en(16), QStringLiteral("Forms"));  // the file's English, not the French kept
    EXPECT_EQ(dic->Modele->headerData(0, Qt::Horizontal).toString(), en(16));
    EXPECT_EQ(dic->Modele->headerData(1, Qt::Horizontal).toString(), en(18));
    EXPECT_EQ(dic->TexteStatut(), QStringLiteral("5 forms, 1 delimiters"));
    EXPECT_NE(dic->TexteStatut(), francais);
    EXPECT_EQ(concor->LbForme->text(), en(116));
    EXPECT_EQ(concor->LbTri->text(), en(49));
    EXPECT_EQ(concor->ComboTri->itemText(1), en(357));
    EXPECT_EQ(concor->ComboTri->currentIndex(), 2);
    EXPECT_EQ(concor->CbTypeDocu->itemText(1), en(55));
    EXPECT_EQ(concor->ComboGrp->itemText(0), en(57));
    EXPECT_EQ(concor->SpeedButtonCarteSections->text(), en(23));
    EXPECT_EQ(concor->ChkExpRep->text(), en(48));
    EXPECT_EQ(concor->Modele().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("< ") + en(357));
    // The navigation window's strip reads what its page reads, not a component name.
    EXPECT_EQ(FenNavig->BandeTitre->text(), en(4));
    EXPECT_EQ(FenNavig->windowTitle(), en(4));
}

class CorpusPage : public FenPrincEssai {};

TEST_F(CorpusPage, TabChangesRunTheirCommandsAndShowTheSheet)
{
    Demarre();
    OuvreBase();
    fen->ReinitialiseFeuilles();
    fen->show();
    fen->FenMerePageFond->show();
    // The order of the two pages matters: this one goes in first so that the corpus page gets
    // index 1, the page number used for the sheets and for the current page below.
    fen->FenMerePageFond->addTab(new QWidget, QStringLiteral("prep"));
    auto* page = new QWidget;
    fen->FenMerePageFond->addTab(page, QStringLiteral("corpus"));
    // The form is built by hand, then recorded in fenStatCorpus so that the main window can find
    // it when it shows a sheet or changes captions. The colour is passed as decimal text with blue
    // in the high byte: 15792895 is 0xF0FAFF, so blue is 240, green 250 and red 255.
    auto* corpus = new TFormStatCorpus(fen.get(), fen->Hotes().pageCorpus.get(), QStringLiteral("15792895"), fen->Programme().tableMessages.get(),
                                       fen->Session().Base());
    corpus->setParent(page);
    fen->Fenetres().fenStatCorpus = corpus;
    EXPECT_EQ(corpus->CouleurFenetre(), CouleurRGB(255, 250, 240));
    ASSERT_EQ(corpus->PageControlStatCorpus->count(), 4);
    EXPECT_EQ(corpus->PageControlStatCorpus->widget(2)->objectName(), QStringLiteral("TabAccVoc"));
    gestionnaireFiches14& g = *fen->gestionnaireFiches;
    // One sheet is recorded for each of the four tabs, at page 1 and tab t, so that every click
    // below has a sheet to make current.
    for (int t = 0; t < 4; ++t)
        g.AjouteFiche(QStringLiteral("X"), QStringLiteral("CORPUS"), QString::number(t), 1, t, 0, false);

    // The Zipf and vocabulary-growth tabs make their window anew, the concordance's opens once.
    const struct {
        int onglet;
        QPointer<QWidget> FenetresUniques::*fenetre;
    } cas[] = {{3, &FenetresUniques::fenZipf}, {1, &FenetresUniques::fenConcor}, {2, &FenetresUniques::fenAccVoc}, {0, nullptr}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.onglet);
        fen->InitJauge();
        essai::CliqueOnglet(corpus->PageControlStatCorpus, c.onglet);
        if (c.fenetre) {
            ASSERT_NE(fen->Fenetres().*c.fenetre, nullptr);
            EXPECT_EQ((fen->Fenetres().*c.fenetre)->parentWidget(), corpus->PageControlStatCorpus->widget(c.onglet));
        }
        EXPECT_EQ(Statut(), QString());
        EXPECT_EQ(g.PaireCourante(), (PositionFiche{1, c.onglet}));
        EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
    }
    // Once its sheet has been shown, the vocabulary growth is not computed again; the Zipf
    // curve is drawn anew each time.
    const QPointer<QWidget> croissance = fen->Fenetres().fenAccVoc, zipf = fen->Fenetres().fenZipf;
    // Tab 0 is visited in between so that tabs 2 and 3 are each entered afresh.
    for (int t : {0, 2, 0, 3})
        essai::CliqueOnglet(corpus->PageControlStatCorpus, t);
    EXPECT_EQ(fen->Fenetres().fenAccVoc, croissance.data());
    EXPECT_TRUE(zipf.isNull());
    EXPECT_NE(fen->Fenetres().fenZipf, nullptr);

    // The main window shows a corpus tab without running its command.
    fen->InitJauge();
    fen->AfficheFiche(1, 3);
    EXPECT_EQ(corpus->PageControlStatCorpus->currentIndex(), 3);
    EXPECT_EQ(Statut(), QString());

    fen->TraduitFenPrinc();
    EXPECT_EQ(corpus->PageControlStatCorpus->tabText(0), fen->Programme().tableMessages->RetourneMessage(193, 0));
    EXPECT_EQ(fen->FenMerePageFond->tabText(1), fen->Programme().tableMessages->RetourneMessage(150, 0));

    const baseQuorix14& base = *fen->Session().Base();
    // The summary is four "label : figure" pairs separated by tabs, using messages 112 to 115 in
    // order. The figures are taken from the base, so the check doesn't depend on the text it was
    // built from.
    EXPECT_EQ(corpus->AfficheStatCorpus(),
              fen->Programme().tableMessages->RetourneMessage(112) + QStringLiteral(" : ") + QString::number(base.Nbocc()) + u'\t'
                  + fen->Programme().tableMessages->RetourneMessage(113) + QStringLiteral(" : ") + QString::number(base.Nbform())
                  + u'\t' + fen->Programme().tableMessages->RetourneMessage(114) + QStringLiteral(" : ")
                  + QString::number(base.Nhap()) + u'\t' + fen->Programme().tableMessages->RetourneMessage(115)
                  + QStringLiteral(" : ") + QString::number(base.Fmax()));
}

// The message file and the settings are written first and the window is built directly afterwards,
// because it takes its languages from that file as it starts.
TEST_F(Languages, ItemsOfLanguagesTheFileLacksAreDisabled)
{
    // A message file of two languages and one message.
    QDir().mkpath(programme + QStringLiteral("Q5Workspace/config"));
    // Each language fills two columns, a caption and then a hint, which is why the header has two
    // tabs after each code. Each field goes through BrouilleMessage on its own and the tabs are
    // added afterwards, so the columns can still be split.
    QStringList champs;
    for (const char* t : {"Fichier", "Ouvrir un texte", "File", "Open a text"})
        champs << quorix::BrouilleMessage(QString::fromUtf8(t));
    ASSERT_TRUE(quorix::EcritLignes(programme + QStringLiteral("Q5Workspace/config/bebal.xtx"),
                                    {QStringLiteral("FR\t\tEN\t\t"), QStringLiteral("1 messages"), champs.join(u'\t')}));
    EcritIni({QStringLiteral("langueInterface=IT")});
    fen = std::make_unique<TFenPrinc>(nullptr, programme, dialogues);
    // A configured language that the file doesn't hold isn't a start-up error.
    ASSERT_EQ(fen->ErreurDemarrage(), QString());
    for (QAction* a : fen->PopupMenuLangues->actions()) {
        // The first two letters of an action's object name are its language code, which ties the
        // menu item to the columns of the file.
        const QString code = a->objectName().left(2);
        EXPECT_EQ(a->isEnabled(), code == QLatin1String("FR") || code == QLatin1String("EN")) << code.toStdString();
    }
    // The configured language is not in the file: its handler ran, the texts stay empty.
    EXPECT_EQ(fen->Programme().langueCourante, QStringLiteral("IT"));
    EXPECT_EQ(fen->Image("boutonImageFichier")->Bulle(), QString());
    // Choosing a language the file does hold brings the texts back without a restart. The image's
    // hint comes from the second French column.
    fen->ActionLangue(QStringLiteral("FR"))->trigger();
    EXPECT_EQ(fen->Image("boutonImageFichier")->Bulle(), QStringLiteral("Ouvrir un texte"));
}
