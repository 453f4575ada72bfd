// The main window opening bases: what an opening builds, a second opening, a failed one, the
// base command and the reset before a segmentation.

#include "FenPrincEssai.h"

#include "Corpus.h"
#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "ModeleDicNum.h"
#include "OuvertureBase.h"
#include "TFenDicNum.h"
#include "TFenNavig.h"
#include "TFormStatCorpus.h"
#include "TQuorixDragObject.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"
#include "gestionnaireFiches14.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Drives the main window through successful, repeated, failed and cancelled base openings and
// checks that its pages, left-hand lists, navigation tree and session agree on which base is
// current. The fixture builds two small bases and starts the window, and a test then hands the
// path from par() either directly to OuvreBase or through the file dialog's callback. Expected
// counts are mostly read from the fixture's own base objects, while the window works on a separate
// base object loaded from the same path. Guarded pointers taken before a command tell whether it
// destroyed a window or kept it.
class OuvertureFenPrinc : public essai::FenPrincEssai {
protected:
    // The parent's preparation comes first, then Demarre; the tests use fen at once, without
    // checking it. No base is opened here, so a test decides for itself what the first opening is.
    void SetUp() override
    {
        essai::FenPrincEssai::SetUp();
        Demarre();
    }
    void TearDown() override
    {
        essai::FenPrincEssai::TearDown();
    }

    // The prefix already ends with the dot, so only the extension is added: a prefix ending in
    // "essai." gives "essai.par".
    static QString par(const essai::BaseEssai& b) { return b.base->Prefixe() + QStringLiteral("par"); }
    // Gives null when no dictionary window is open or when the slot holds another type of widget,
    // which is why the tests assert the result or hold it in a QPointer. The value must be fetched
    // again after an opening, since a successful one replaces the window.
    TFenDicNum* dictionnaire() const { return qobject_cast<TFenDicNum*>(fen->Fenetres().fenDicNum.data()); }

    // Both bases are members, so they exist before SetUp runs and are destroyed only after
    // TearDown. Their contents differ on purpose: the first dictionary row or the item count is
    // enough to tell which one the window is showing.
    essai::BaseEssai a{QStringLiteral("le chat dort . le chien mange .")};
    essai::BaseEssai b{QStringLiteral("une souris § une autre souris § trotte §")};
};

TEST_F(OuvertureFenPrinc, OpeningBuildsPagesDictionaryTreeAndCommands)
{
    ASSERT_TRUE(fen->OuvreBase(par(a)));
    EXPECT_EQ(fen->Session().Base()->Nbitem(), a.base->Nbitem());
    // Comparing the whole vector checks two things at once: the session's base is registered, and
    // no other base is.
    EXPECT_EQ(fen->Session().Registre().Bases, std::vector<baseQuorix14*>({fen->Session().Base()}));

    ASSERT_EQ(fen->FenMerePageFond->count(), 2);
    EXPECT_EQ(fen->FenMerePageFond->widget(0)->objectName(), "TabPreparation");
    EXPECT_EQ(fen->FenMerePageFond->widget(1)->objectName(), "TabCorpus");
    EXPECT_EQ(fen->FenMerePageFond->tabText(1), msg(150));
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
    // The registry holds eight sheets although there are only two main pages, because a sheet is
    // identified by a page and a tab within it. The current pair {1, 0} must match the page index
    // checked just above.
    ASSERT_EQ(fen->gestionnaireFiches->Fiches().size(), 8u);
    EXPECT_EQ(fen->gestionnaireFiches->PaireCourante(), (PositionFiche{1, 0}));
    EXPECT_EQ(fen->gestionnaireFiches->Fiches()[4].titre, msg(193));

    TFenDicNum* dic = dictionnaire();
    ASSERT_TRUE(dic);
    const int derniere = fen->ListesGauche->count() - 1;
    EXPECT_EQ(fen->ListesGauche->widget(derniere), dic);
    EXPECT_EQ(fen->ListesGauche->currentIndex(), derniere);
    EXPECT_EQ(fen->ListesGauche->tabText(derniere), msg(8));
    EXPECT_EQ(dic->objectName(), "OngletDic");
    EXPECT_EQ(dic->Modele->headerData(0, Qt::Horizontal).toString(), msg(16));
    EXPECT_EQ(dic->Modele->headerData(1, Qt::Horizontal).toString(), msg(18));
    // Delimiters have rows of their own beside the forms. For the first base, five distinct words
    // and the full stop make 6 rows.
    EXPECT_EQ(dic->Modele->rowCount(), a.base->Nbform() + a.base->Nbponct());

    QTreeWidget* arbre = FenNavig->TreePages;
    ASSERT_EQ(arbre->topLevelItemCount(), 1);
    QTreeWidgetItem* racine = arbre->topLevelItem(0);
    EXPECT_EQ(racine->text(0), par(a));
    QStringList enfants;
    for (int i = 0; i < racine->childCount(); ++i)
        enfants << racine->child(i)->text(0);
    // The list comparison fixes the order as well as the captions; message 8 is expected twice, in
    // second and fourth place.
    EXPECT_EQ(enfants, QStringList({msg(7), msg(8), msg(23), msg(8)}));

    EXPECT_EQ(fen->Statut().Panneau(1)->text(), msg(58));
    EXPECT_EQ(fen->Statut().Panneau(2)->text(), par(a));
    // isHidden reads the widget's own hidden state, which works here although the test never shows
    // the window; isVisible would also depend on the parents being shown.
    for (const char* nom : {"boutonImageConcor", "boutonImageAFC", "buttonImageVoirRapport", "ImageCube1"})
        EXPECT_FALSE(fen->Image(nom)->isHidden()) << nom;
    for (const char* nom : {"boutonImageConcor0", "boutonImageAFC0", "ImageCube0", "ImageCube2"})
        EXPECT_TRUE(fen->Image(nom)->isHidden()) << nom;
    ASSERT_TRUE(fen->Session().Decoupage());
    EXPECT_EQ(fen->Session().Decoupage()->Base, fen->Session().Base());
    EXPECT_EQ(fen->Session().Decoupage()->getNom(), a.base->DelimiteursSections());
}

// Clicked as the user clicks them, either header switches the order and the forms column says
// which order the forms are in, the frequency column keeping its own caption; the footer counts
// the forms and the delimiters each under its name.
TEST_F(OuvertureFenPrinc, DictionaryHeadersSayTheOrderShownAndTheFooterWhatItCounts)
{
    ASSERT_TRUE(fen->OuvreBase(par(b)));
    TFenDicNum* dic = dictionnaire();
    ASSERT_TRUE(dic);
    EXPECT_EQ(dic->TexteStatut(), QStringLiteral("4 forms, 1 delimiters"));
    QHeaderView* entete = dic->ListeFormes->horizontalHeader();
    const auto titre = [&](int colonne) { return dic->Modele->headerData(colonne, Qt::Horizontal).toString(); };
    // The rows run in sequence and each relies on the order left by the one before. The list
    // starts by frequency, so the first click must give alphabetical order, with "autre" on top.
    // In frequency order "souris" leads: it occurs twice, as does "une", and comes before it.
    const struct {
        int colonne;
        const char* premiere;
        const char* formes;
    } clics[] = {
        {1, "autre", "Forms"},
        {1, "souris", "Forms (frequency order)"},
        {0, "autre", "Forms"},
        {0, "souris", "Forms (frequency order)"},
    };
    for (const auto& c : clics) {
        // The click goes to the header's viewport, which is the widget that receives mouse events
        // in a Qt scroll area. The offset of 5 pixels puts it inside the wanted section instead of
        // on its left edge.
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {},
                          QPoint(entete->sectionViewportPosition(c.colonne) + 5, 3));
        EXPECT_EQ(dic->Modele->index(0, 0).data().toString(), QString::fromUtf8(c.premiere)) << c.colonne;
        EXPECT_EQ(titre(0), QString::fromUtf8(c.formes)) << c.colonne;
        EXPECT_EQ(titre(1), QStringLiteral("Frequency")) << c.colonne;
    }
}

// The message panel that the opening fills speaks each language chosen afterwards; a text shown as
// such (not a message) stays as it was given.
TEST_F(OuvertureFenPrinc, TheStatusBarFollowsTheLanguageSwitches)
{
    // The expected captions below are literals, so the starting language has to be certain.
    ASSERT_EQ(fen->Programme().langueCourante, QStringLiteral("EN"));
    ASSERT_TRUE(fen->OuvreBase(par(a)));
    EXPECT_EQ(fen->Statut().Panneau(1)->text(), QStringLiteral("Delimiters"));
    const std::pair<const char*, QString> langues[] = {{"DE", QStringLiteral("Trennzeichen")},
                                                       {"RU", QStringLiteral("Разделители")},
                                                       {"AR", QStringLiteral("الفواصل")},
                                                       {"FR", QStringLiteral("Délimiteurs")}};
    for (const auto& [code, texte] : langues) {
        ASSERT_TRUE(fen->ChoisitLangueMenu(QString::fromLatin1(code)));
        EXPECT_EQ(fen->Statut().Panneau(1)->text(), texte) << code;
        EXPECT_EQ(fen->Statut().Panneau(2)->text(), par(a)) << code;
    }
    // The number replaces the message in the same panel, so the next language switch must no
    // longer translate that panel.
    fen->AfficheTexteStatut(QStringLiteral("42"));
    ASSERT_TRUE(fen->ChoisitLangueMenu(QStringLiteral("DE")));
    EXPECT_EQ(fen->Statut().Panneau(1)->text(), QStringLiteral("42"));
}

// Under the sanitizers this shows any window left on the freed first base.
TEST_F(OuvertureFenPrinc, SecondOpeningRebuildsEverythingOnTheNewBase)
{
    ASSERT_TRUE(fen->OuvreBase(par(a)));
    QPointer<TFenDicNum> premier = dictionnaire();
    // These steps leave behind what an opening has to clear: a window opened from the dictionary,
    // an extra main page and a set of current forms that refer to the first base.
    premier->SelectionneFormes({0});
    premier->Concordances1Click();
    fen->FenMerePageFond->addTab(new QWidget, QStringLiteral("partition"));
    fen->FixeFormesCourantes({0, 1});

    ASSERT_TRUE(fen->OuvreBase(par(b)));
    // The pointer is tested with no event loop run in between, so the old dictionary must be
    // destroyed during the opening itself; a deletion merely queued would fail here.
    EXPECT_FALSE(premier);
    ASSERT_TRUE(dictionnaire());
    EXPECT_EQ(dictionnaire()->Modele->Base(), fen->Session().Base());
    EXPECT_EQ(dictionnaire()->Modele->index(0, 0).data().toString(), "souris");
    EXPECT_EQ(fen->FenMerePageFond->count(), 2);
    EXPECT_TRUE(fen->Termes().formesCourantes.empty());
    EXPECT_EQ(fen->Session().Registre().Bases, std::vector<baseQuorix14*>({fen->Session().Base()}));
    // The tree keeps the first base's entry and adds one for the second, unlike the registry,
    // which holds only the open base.
    EXPECT_EQ(FenNavig->TreePages->topLevelItemCount(), 2);
    EXPECT_EQ(fen->ListesGauche->count(), 3);  // navigation, report, dictionary
    EXPECT_EQ(fen->Session().Decoupage()->Base, fen->Session().Base());
    // The text has three section delimiters, the last one at its very end, and the expected count
    // is 4, one more than the delimiters.
    EXPECT_EQ(fen->Session().Decoupage()->NbSections, 4);
}

TEST_F(OuvertureFenPrinc, FailedOpeningKeepsThePreviousBaseAndItsWindows)
{
    ASSERT_TRUE(fen->OuvreBase(par(a)));
    baseQuorix14* avant = fen->Session().Base();
    QPointer<TFenDicNum> dic = dictionnaire();
    const QString manque = dossier.path() + QStringLiteral("/absente.par");
    // Emptied so that the single box expected below can only come from the failed opening.
    boites.clear();
    EXPECT_FALSE(fen->OuvreBase(manque));
    ASSERT_EQ(boites.size(), 1);
    EXPECT_TRUE(derniereErreur);
    EXPECT_EQ(boites[0], msg(335) + u'\n' + manque);
    EXPECT_EQ(fen->Statut().Panneau(1)->text(), msg(268));
    // The same object must survive, not an equal one reloaded: the dictionary and the section
    // division still point to it, as the next checks confirm.
    EXPECT_EQ(fen->Session().Base(), avant);
    ASSERT_TRUE(dic);
    EXPECT_EQ(dic->Modele->rowCount(), a.base->Nbform() + a.base->Nbponct());
    EXPECT_EQ(fen->Session().Decoupage()->Base, avant);
    EXPECT_EQ(FenNavig->TreePages->topLevelItemCount(), 1);
    EXPECT_EQ(fen->FenMerePageFond->count(), 2);
}

TEST_F(OuvertureFenPrinc, BaseCommandClearsTheKeyErrorFlagBeforeOpening)
{
    QString depart;
    // An empty path stands for a cancelled dialog. The callback also records the folder it was
    // offered, which must be the program's folder of bases.
    fen->Dialogues().ChoixFichierBase = [&](const QString& dossierBases) {
        depart = dossierBases;
        return QString();
    };
    fen->boutonImageBaseClick();  // cancelled: nothing changes
    EXPECT_EQ(depart, fen->Programme().repBases);
    // Accepts either no base at all or an empty one, since both mean that nothing is open.
    EXPECT_FALSE(fen->Session().Base() && fen->Session().Base()->Nbitem() > 0);

    fen->Dialogues().ChoixFichierBase = [&](const QString&) { return par(a); };
    // Both flags are set by hand so that the checks after the command show that it resets them.
    fen->Session().erreurCles = true;
    fen->Pages().parametrageOuvert = true;
    fen->boutonImageBaseClick();
    EXPECT_FALSE(fen->Session().erreurCles);
    EXPECT_FALSE(fen->Pages().parametrageOuvert);
    EXPECT_FALSE(fen->Session().partitionPremierOnglet);
    EXPECT_EQ(fen->Session().nomCourtBase, "essai");
    // The folder is stored with its trailing separator, so adding the file name directly gives
    // back the full path.
    EXPECT_EQ(fen->Session().dossierBase + "essai.par", par(a));
    EXPECT_EQ(fen->Session().Base()->Nbitem(), a.base->Nbitem());
    // Not the preparation page that a key error would have chosen.
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
}

// The client area never stands blank: what was on screen stays when the base command leads to
// no new base.
TEST_F(OuvertureFenPrinc, CancelledOrFailedBaseCommandLeavesTheSetUpPageOnScreen)
{
    // isVisible is true only when the parents are shown too, so the checks on the page need the
    // window on screen.
    fen->show();
    const QPointer<QWidget> page = FenParametrageCorpus;
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->isVisible());
    fen->Dialogues().ChoixFichierBase = [](const QString&) { return QString(); };
    fen->boutonImageBaseClick();
    EXPECT_TRUE(page);
    EXPECT_TRUE(page && page->isVisible());

    const QString manque = dossier.path() + QStringLiteral("/absente.par");
    fen->Dialogues().ChoixFichierBase = [&](const QString&) { return manque; };
    fen->boutonImageBaseClick();
    // The list was not cleared after the cancelled attempt, so finding exactly one box also shows
    // that cancelling raised none.
    EXPECT_EQ(boites, QStringList{msg(335) + u'\n' + manque});
    EXPECT_TRUE(page && page->isVisible());
    EXPECT_FALSE(fen->FenMerePageFond->isVisible());

    // A base takes the page's place, and the page goes.
    fen->Dialogues().ChoixFichierBase = [&](const QString&) { return par(a); };
    fen->boutonImageBaseClick();
    EXPECT_FALSE(page);
    EXPECT_TRUE(fen->FenMerePageFond->isVisible());
}

TEST_F(OuvertureFenPrinc, ResetBeforeSegmentationDropsTheBaseAndItsWindows)
{
    ASSERT_TRUE(fen->OuvreBase(par(a)));
    QPointer<TFenDicNum> dic = dictionnaire();
    fen->ReinitialiseBase(QStringLiteral(" ,"), QStringLiteral("§"));
    EXPECT_FALSE(dic);
    // After the reset the session still has a base object, but an empty and unregistered one. Code
    // that runs between a reset and the next opening must therefore test the item count, not just
    // the pointer.
    ASSERT_TRUE(fen->Session().Base());
    EXPECT_EQ(fen->Session().Base()->Nbitem(), 0);
    EXPECT_TRUE(fen->Session().Registre().Bases.empty());
    EXPECT_FALSE(fen->Session().Decoupage());
    EXPECT_EQ(fen->Session().delimiteursFormes, " ,");
    EXPECT_EQ(fen->Session().delimiteursSections, "§");
    EXPECT_TRUE(fen->TabPreparation);
    // The corpus page stays on its withdrawn base until the next opening frees it.
    EXPECT_TRUE(fen->Fenetres().fenStatCorpus);
    // The withdrawn base is still held because the corpus page refers to it; the count falls from
    // 1 to 0 once the next opening has rebuilt that page.
    EXPECT_EQ(fen->Ouverture().NbRemplacees(), 1u);
    ASSERT_TRUE(fen->OuvreBase(par(b)));
    EXPECT_EQ(fen->Ouverture().NbRemplacees(), 0u);
    fen->ReinitialiseBase(QStringLiteral(" ,"), QStringLiteral("§"));
    // Going back to the set-up dialog hides the preparation page.
    fen->RetourParametrageCorpus();
    EXPECT_FALSE(fen->FenMerePageFond->isTabVisible(0));
}

}  // namespace
