// The main window on an ordinary screen (1280 x 800) in French, English, German and Russian: with
// a base, its dictionary and a concordance, and through every step of the set-up page. Nothing
// may widen the window past the screen, and no caption may be cut.

#include "RouteEssai.h"
#include "../MiseEnPageEssai.h"

#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "TFenChoixFormatFichier.h"
#include "TFenConcor.h"
#include "TFenNavig.h"
#include "TFenParamSpec.h"
#include "TFenParametrageCorpus.h"
#include "TFenPrepSR.h"
#include "TFenSpecGrp.h"
#include "TFenStatPart.h"
#include "TFormStatCorpus.h"
#include "TQuorixDragObject.h"
#include "TfrmSR.h"
#include "baseQuorix14.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>

namespace {

class MiseEnPage : public essai::RouteEssai, public ::testing::WithParamInterface<const char*> {
protected:
    void DemarreLangue()
    {
        EcritIni({QStringLiteral("langueInterface=") + QLatin1String(GetParam())});
        Demarre();
        ASSERT_EQ(fen->Programme().langueCourante, QLatin1String(GetParam()));
    }
    void DemarreEcran()
    {
        DemarreLangue();
        fen->resize(1280, 800);
        fen->show();
    }
    // What a user of that screen would see wrong, step by step.
    void VerifieEcran(const char* etape)
    {
        SCOPED_TRACE(etape);
        essai::AttendMiseEnPage();
        EXPECT_EQ(fen->size(), QSize(1280, 800));
        const QSize minimum = fen->minimumSizeHint();
        EXPECT_LE(minimum.width(), 1280);
        EXPECT_LE(minimum.height(), 800);
        for (const auto& [nom, image] : fen->Images()) {
            if (image->isVisible()) {
                EXPECT_TRUE(fen->rect().contains(QRect(image->mapTo(fen.get(), QPoint(0, 0)), image->size())))
                    << nom.toStdString();
            }
        }
        EXPECT_EQ(essai::DefautsMiseEnPage(fen.get()).join(u'\n').toStdString(), "");
    }
};

TEST_P(MiseEnPage, BaseDictionaryAndConcordance)
{
    DemarreEcran();
    essai::BaseEssai b(QStringLiteral("<auteur=Hugo> le vent souffle sur la mer . le vent tourne . "
                                      "<auteur=Sand> la mer monte et le vent tombe ."));
    ASSERT_TRUE(fen->OuvreBase(b.base->Prefixe() + QStringLiteral("par")));
    VerifieEcran("base");

    fen->BoutonConcorDropClick();
    auto* concor = qobject_cast<TFenConcor*>(fen->Fenetres().fenConcor.data());
    ASSERT_NE(concor, nullptr);
    TTgenDragObject vent(nullptr, 1, 0xFFFFFF, QString());
    vent.Entites[0] = fen->Session().Base()->LocFormDic(QStringLiteral("vent"));
    concor->ConcorEditHTMLDragDrop(nullptr, vent);
    ASSERT_EQ(concor->Modele().NbLignes(), 3);
    EXPECT_TRUE(concor->isVisible());
    EXPECT_TRUE(fen->Fenetres().fenStatCorpus->PageControlStatCorpus->isTabVisible(1));
    VerifieEcran("concordance");

    // The longest items of the lists, and the language chosen again from the menu.
    concor->CbTypeDocu->setCurrentIndex(1);
    concor->ComboTriChange();
    concor->ComboTri->setCurrentIndex(1);
    VerifieEcran("segments");
    fen->ChoisitLangueMenu(QStringLiteral("FR"));
    fen->ChoisitLangueMenu(QLatin1String(GetParam()));
    VerifieEcran("language chosen again");
}

TEST_P(MiseEnPage, EveryStepOfTheSetUpPage)
{
    DemarreEcran();
    CopieOutils();
    VerifieEcran("step 1");
    QByteArray texte = "\xEF\xBB\xBF";
    for (int i = 0; i < 120; ++i)
        texte += "<chapitre=" + QByteArray::number(i / 40) + "> Le vent souffle, la mer monte et la tempête "
                 "se lève sur la côte pendant que les marins rentrent au port " + QByteArray::number(i) + ".\r\n";
    ChoisitTexte(EcritTexte(QStringLiteral("roman.txt"), texte));
    TFenParametrageCorpus* page = Page();
    ASSERT_NE(page, nullptr);
    VerifieEcran("step 2");

    page->ImageValide1Click();
    VerifieEcran("step 3");
    // The preview keeps its scroll bar beside the delimiters of step 3.
    EXPECT_TRUE(page->RichEditCorpus->verticalScrollBar()->isVisible());

    page->ImageGoVerif1Click();
    ASSERT_FALSE(page->CheminPar.isEmpty());
    VerifieEcran("parameters of the base");
    // The thirteen rows of the grid show without scrolling.
    QTableWidget* grille = page->StringGridFiche;
    EXPECT_LE(grille->rowViewportPosition(12) + grille->rowHeight(12), grille->viewport()->height());

    // A key error shows the page again beside the restored left panel, where another text can
    // go through the steps again.
    fen->Session().erreurCles = true;
    page->ImageGoBaseClick();
    ASSERT_TRUE(fen->BaseOuverte());
    VerifieEcran("key error");
    RepondOuverture(fen->Session().texteCourant.cheminTexte);
    page->ImageFichier2Click();
    ASSERT_FALSE(page->RichEditCorpus->isHidden());
    VerifieEcran("step 2 beside the left panel");
    page->ImageValide1Click();
    VerifieEcran("step 3 beside the left panel");
}

// A text segmented on the set-up page, its base opened with the Base command, the same set-up run
// again with that base open and the base opened again, twice over: the window keeps the screen's
// size at every step.
TEST_P(MiseEnPage, SetUpAndBaseCommandInTurnKeepTheScreenSize)
{
    DemarreEcran();
    CopieOutils();
    QByteArray texte = "\xEF\xBB\xBF";
    for (int i = 0; i < 30; ++i)
        texte += "<chapitre=" + QByteArray::number(i / 10) + "> Le vent souffle sur la mer " + QByteArray::number(i)
                 + ".\r\n";
    const QString chemin = EcritTexte(QStringLiteral("roman.txt"), texte);
    QString par;
    fen->Dialogues().ChoixFichierBase = [&par](const QString&) { return par; };
    for (int tour = 1; tour <= 2; ++tour) {
        SCOPED_TRACE(tour);
        ChoisitTexte(chemin);
        TFenParametrageCorpus* page = Page();
        ASSERT_NE(page, nullptr);
        VerifieEcran("text chosen");
        page->ImageValide1Click();
        VerifieEcran("delimiters");
        page->ImageGoVerif1Click();
        ASSERT_FALSE(page->CheminPar.isEmpty());
        VerifieEcran("segmented");
        par = page->CheminPar;
        fen->boutonImageBaseClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(fen->BaseOuverte());
        VerifieEcran("base opened");
    }
}

// The lists of a base with repeated segments, each where the main window shows it: the segment
// list and the specificities list in the left panel, the concordance of a form, the navigation
// tree. Every text shows whole where there is room for it, and the specificities fill the panel.
TEST_P(MiseEnPage, ListsShowTheirTextsWholeWhereThereIsRoom)
{
    DemarreEcran();
    CopieOutils();
    essai::BaseEssai b(QStringLiteral("<epoque=premiere> le vent souffle sur la mer . le vent tourne . "
                                      "<epoque=deuxieme> la mer monte et le vent tombe . la mer la mer . "
                                      "<epoque=troisieme> le vent dort , la mer dort ."));
    ASSERT_TRUE(fen->OuvreBase(b.base->Prefixe() + QStringLiteral("par")));
    // The left panel at the width of a first start.
    fen->PanneauFond->setFixedWidth(289);
    const auto verifie = [this](const char* etape, QWidget* w) {
        SCOPED_TRACE(etape);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(fen->size(), QSize(1280, 800));
        EXPECT_EQ(essai::DefautsMiseEnPage(w).join(u'\n').toStdString(), "");
    };

    modaux.autres = [](QDialog& d) {
        static_cast<TFenPrepSR&>(d).EditSR->setValue(2);
        return int(QDialog::Accepted);
    };
    // The columns of a list fill its width, the last one taking what the others leave, as long
    // as their captions and the texts in sight (as the list itself measures them) fit there.
    const auto remplit = [](const QTableView* liste) {
        int largeur = 0, besoin = 0;
        for (int c = 0; c < liste->model()->columnCount(); ++c) {
            if (liste->isColumnHidden(c))
                continue;
            largeur += liste->columnWidth(c);
            besoin += std::max(liste->horizontalHeader()->sectionSizeHint(c),
                               static_cast<const QAbstractItemView*>(liste)->sizeHintForColumn(c));
        }
        if (besoin <= liste->viewport()->width())
            EXPECT_EQ(largeur, liste->viewport()->width()) << liste->objectName().toStdString();
        else
            EXPECT_GE(largeur, liste->viewport()->width()) << liste->objectName().toStdString();
    };
    fen->boutonImageSegmentsClick();
    verifie("segments", fen->Fenetres().fenSR.data());
    auto* segments = qobject_cast<TfrmSR*>(fen->Fenetres().fenSR.data());
    ASSERT_NE(segments, nullptr);
    remplit(segments->ListSR);
    // Sorted by each column, the lengthened captions still leave the frequencies in sight.
    for (int colonne : {1, 2, 0}) {
        segments->ListSRColumnClick(colonne);
        verifie("segments sorted", segments);
        remplit(segments->ListSR);
    }

    Choisira(QStringLiteral("epoque"));
    fen->boutonImagePartitionClick();
    TFenStatPart* partition = fen->Pages().Statistiques(2);
    ASSERT_NE(partition, nullptr);
    partition->GrdPCLCClick(2, 2);
    modaux.Pour<TFenParamSpec>([](TFenParamSpec& d) {
        d.CSpinEdit1->setValue(100);
        d.CSpinEdit2->setValue(1);
        d.CheckBoxInclureSegRep->setChecked(true);
        d.BtnOKClick();
        return d.result();
    });
    fen->BtnSpecifsPrincClick();
    verifie("specificities", fen->Fenetres().fenSpecGrp.data());
    remplit(fen->Fenetres().fenSpecGrp->ListeSpecifs);

    fen->BoutonConcorDropClick();
    auto* concor = qobject_cast<TFenConcor*>(fen->Fenetres().fenConcor.data());
    ASSERT_NE(concor, nullptr);
    TTgenDragObject mer(nullptr, 1, 0xFFFFFF, QString());
    mer.Entites[0] = fen->Session().Base()->LocFormDic(QStringLiteral("mer"));
    concor->ConcorEditHTMLDragDrop(nullptr, mer);
    verifie("concordance", concor);

    fen->ListesGauche->setCurrentIndex(0);
    verifie("navigation", FenNavig);
}

TEST_P(MiseEnPage, FormatChooserCaptionsFit)
{
    DemarreLangue();
    TFenChoixFormatFichier choix(nullptr, fen->Programme().tableMessages.get(), {});
    choix.show();
    for (void (TFenChoixFormatFichier::*survol)() :
         {&TFenChoixFormatFichier::ImageQuorixMouseEnter, &TFenChoixFormatFichier::ImageRepertoireMouseEnter,
          &TFenChoixFormatFichier::ImageAutresMouseEnter}) {
        (choix.*survol)();
        QCoreApplication::processEvents();
        EXPECT_EQ(essai::DefautsMiseEnPage(&choix).join(u'\n').toStdString(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Langues, MiseEnPage, ::testing::Values("FR", "EN", "DE", "RU"));

}  // namespace
