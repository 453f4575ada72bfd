// The main window's repeated-segments and group commands, and the routing of the current
// forms and segments through the dictionary and the segment list to the concordance, the
// distribution chart of a partition page and the group queue.

#include "../MenusEssai.h"
#include "../base/BaseEssai.h"
#include "../app/FenPrincEssai.h"
#include "../shell/GlisserEssai.h"

#include "CiblesFenPrinc.h"
#include "CommandesSegments.h"
#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "ModeleSegments.h"
#include "ModeleStatPart.h"
#include "Partition.h"
#include "PrimSpec.h"
#include "PrimSpecChr.h"
#include "SegRep.h"
#include "TFenConcor.h"
#include "TFenDicNum.h"
#include "TFenGestionSelec.h"
#include "TFenGrapheTgen.h"
#include "TFenParamSpec.h"
#include "TFenPrepSR.h"
#include "TFenPrinc.h"
#include "TFenSelecFormes.h"
#include "TFenSpecGrp.h"
#include "TFenStatPart.h"
#include "TQuorixDragObject.h"
#include "TfrmSR.h"
#include "Tgen.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Segments at threshold 2 with "." as delimiter, in engine order: "a b c" (2), "a b" (4), "a c" (2).
// The key is read through by the segments.
const QString kTexte = QStringLiteral("<auteur=hugo> x a b c y a b c z a b w a b . <auteur=sand> v a c u a c");

// The distribution chart of a partition page, as the routing reaches it.
class GrapheEssai : public QWidget, public CibleGlisser {
public:
    using QWidget::QWidget;
    bool GlisserDessus(QObject*, TQuorixDragObject& o) override { return dynamic_cast<TTgenDragObject*>(&o); }
    void Deposer(QObject*, TQuorixDragObject& o) override
    {
        ++depots;
        auto* g = dynamic_cast<TTgenDragObject*>(&o);
        entites = g ? g->Entites : std::vector<int32_t>{};
    }
    int depots = 0;
    std::vector<int32_t> entites;
};

class Routage : public essai::FenPrincEssai {
protected:
    void SetUp() override
    {
        FenPrincEssai::SetUp();
        // The tools folder of the installed tree, where the segments' work files go.
        QDir().mkpath(programme + QStringLiteral("Q5Workspace/bin/utils"));
        Demarre();
        OuvreBaseEcrite(kTexte);
    }
    void TearDown() override
    {
        modeXT = false;
        FenPrincEssai::TearDown();
    }

    // The segments command, its dialog answered with this threshold and every mark ticked.
    void Segments(int seuil, int resultat = QDialog::Accepted)
    {
        modaux.autres = [seuil, resultat](QDialog& d) {
            static_cast<TFenPrepSR&>(d).EditSR->setValue(seuil);
            return resultat;
        };
        fen->boutonImageSegmentsClick();
    }
    int32_t num(const char* t) const { return fen->Session().Base()->LocFormDic(QString::fromUtf8(t), true); }
    int32_t segment(int32_t k) const { return fen->Session().Base()->Nbart() + 1 + k; }
    TFenConcor* Concordance() const { return qobject_cast<TFenConcor*>(fen->Fenetres().fenConcor.data()); }
    std::vector<int32_t> Pivot() const
    {
        return Concordance() && Concordance()->GroupeCourant() ? Concordance()->GroupeCourant()->Entites
                                                               : std::vector<int32_t>{};
    }
    int PagesSR() const
    {
        int n = 0;
        for (int i = 0; i < fen->ListesGauche->count(); ++i)
            n += fen->ListesGauche->widget(i)->objectName() == QLatin1String("OngletSR");
        return n;
    }
    // The page of the partition by "auteur", its distribution tab holding a chart.
    GrapheEssai* PagePartition()
    {
        const int32_t cle = fen->Session().Base()->getNumCle(QStringLiteral("auteur"));
        EXPECT_TRUE(fen->CreePartition(cle));
        fen->ConstruitPagePartition(cle);
        TFenStatPart* stat = fen->Pages().Statistiques(2);
        EXPECT_NE(stat, nullptr);
        auto* graphe = new GrapheEssai;
        stat->FixeFenVentilation(graphe);
        fen->AfficheFiche(1, 0);
        return graphe;
    }

    // The page of the partition by "auteur" with its own distribution chart, current.
    TFenGrapheTgen* PageAvecGraphe()
    {
        const int32_t cle = fen->Session().Base()->getNumCle(QStringLiteral("auteur"));
        EXPECT_TRUE(fen->CreePartition(cle));
        fen->ConstruitPagePartition(cle);
        TFenStatPart* stat = fen->Pages().Statistiques(2);
        return stat ? qobject_cast<TFenGrapheTgen*>(stat->FenVentilation()) : nullptr;
    }
    // The specificities of part "hugo" against the whole, every term that scores listed.
    TFenSpecGrp* Specificites(bool segments)
    {
        TFenStatPart* stat = fen->Pages().Statistiques(2);
        EXPECT_NE(stat, nullptr);
        if (!stat)
            return nullptr;
        stat->partition()->PartiesSelectionnees = {1, 0};
        modaux.Pour<TFenParamSpec>([segments](TFenParamSpec& d) {
            d.CSpinEdit1->setValue(100);
            d.CSpinEdit2->setValue(1);
            d.CheckBoxInclureSegRep->setChecked(segments);
            d.BtnOKClick();
            return d.result();
        });
        fen->AfficheFiche(2, 0);
        fen->BtnSpecifsPrincClick();
        return qobject_cast<TFenSpecGrp*>(fen->Fenetres().fenSpecGrp.data());
    }
    // The first row of the list whose term is a segment (or a form), -1 when none.
    static int32_t Ligne(const TFenSpecGrp& liste, bool segment, int32_t nbart)
    {
        for (int32_t r = 0; r < liste.Modele->rowCount(); ++r)
            if ((liste.Modele->Record(r)->num > nbart) == segment)
                return r;
        return -1;
    }
};

TEST_F(Routage, TheSegmentsCommandComputesAttachesAndListsTheSegments)
{
    Segments(2, QDialog::Rejected);
    EXPECT_FALSE(fen->Session().segRepCourant);
    EXPECT_EQ(PagesSR(), 0);

    Segments(2);
    ASSERT_TRUE(fen->Session().segRepCourant) << boites.join(";").toStdString();
    EXPECT_EQ(fen->Session().Base()->SegmentsAttaches(), fen->Session().segRepCourant.get());
    EXPECT_EQ(fen->Session().Base()->NbFormSup(), 3);
    TfrmSR* liste = fen->Controleurs().segments.ListeSegments();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(fen->ListesGauche->currentWidget(), liste);
    EXPECT_EQ(liste->objectName(), QStringLiteral("OngletSR"));
    EXPECT_EQ(fen->ListesGauche->tabText(fen->ListesGauche->currentIndex()), fen->Programme().tableMessages->RetourneMessage(24, 1));
    EXPECT_EQ(liste->Modele->rowCount(), 3);
    EXPECT_TRUE(QFile::exists(fen->Programme().repUtils + QStringLiteral("loc.sr")));

    // Once more: one list, on the new segments.
    Segments(4);
    EXPECT_EQ(PagesSR(), 1);
    EXPECT_EQ(fen->Controleurs().segments.ListeSegments()->Modele->rowCount(), 1);
    EXPECT_EQ(fen->Session().Base()->NbFormSup(), 1);

    // Nothing repeats six times: the message, no list and no segments on the base.
    Segments(6);
    EXPECT_EQ(boites, QStringList{fen->Programme().tableMessages->RetourneMessage(256, 1)});
    EXPECT_FALSE(fen->Session().segRepCourant);
    EXPECT_EQ(PagesSR(), 0);
    EXPECT_EQ(fen->Session().Base()->SegmentsAttaches(), nullptr);
}

TEST_F(Routage, CurrentSegmentsReachTheConcordanceThroughTheSortedSegmentList)
{
    Segments(2);
    fen->Controleurs().segments.ListeSegments()->ListSRColumnClick(2);  // by frequency: a b, a b c, a c
    fen->FixeSegmentsCourants({0});              // segment 0 is "a b c"
    fen->EnvoieSegmentsConcordance(nullptr);
    EXPECT_EQ(Pivot(), std::vector<int32_t>{segment(0)});
    EXPECT_EQ(Concordance()->GroupeCourant()->NbOcc, 2);

    // A point of the map names a segment term: the current segments follow.
    fen->FixeTermeCourant(segment(2));
    auto action = std::make_unique<QAction>();
    action->setObjectName(QStringLiteral("AFCversConcordance"));
    fen->EnvoieConcordanceMenu(action.get());
    EXPECT_EQ(Pivot(), std::vector<int32_t>{segment(2)});
    // Another item of that menu sends nothing.
    fen->FixeTermeCourant(segment(1));
    action->setObjectName(QStringLiteral("autre"));
    fen->EnvoieConcordanceMenu(action.get());
    EXPECT_EQ(Pivot(), std::vector<int32_t>{segment(2)});
}

TEST_F(Routage, CurrentFormsReachTheConcordanceWhateverTheItem)
{
    fen->FixeFormesCourantes({num("c"), num("b")});
    auto action = std::make_unique<QAction>();
    action->setObjectName(QStringLiteral("MenuStatistiquesConcordance"));
    fen->EnvoieSelectionConcordance(action.get());
    // The dictionary's rows in its order: b before c.
    EXPECT_EQ(Pivot(), (std::vector<int32_t>{num("b"), num("c")}));
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
}

TEST_F(Routage, TheDistributionChartOfTheNamedPartitionReceivesTheCurrentTerms)
{
    GrapheEssai* graphe = PagePartition();
    EXPECT_EQ(fen->ListeNomsPartitions(), QStringList{"auteur"});
    fen->FixeFormesCourantes({num("a")});

    // The item carries the partition as its data; a caption alone names none.
    auto sansDonnee = std::make_unique<QAction>(QStringLiteral("&auteur"));
    fen->AfficheVentilation(sansDonnee.get());
    EXPECT_EQ(graphe->depots, 0);
    auto inconnue = std::make_unique<QAction>(QStringLiteral("&x"));
    inconnue->setData(QStringLiteral("inconnue"));
    fen->AfficheVentilation(inconnue.get());
    EXPECT_EQ(graphe->depots, 0);

    auto item = std::make_unique<QAction>(QStringLiteral("&auteur"));
    item->setData(QStringLiteral("auteur"));
    fen->AfficheVentilation(item.get());
    EXPECT_EQ(graphe->depots, 1);
    EXPECT_EQ(graphe->entites, std::vector<int32_t>{num("a")});
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 2);
    const int32_t onglet = fen->Pages().Statistiques(2)->IndexOnglet(QStringLiteral("TabVentilation"));
    EXPECT_EQ(fen->gestionnaireFiches->PaireCourante(), (PositionFiche{2, onglet}));

    // No current terms: an object without a group.
    fen->FixeFormesCourantes({});
    fen->AfficheVentilation(item.get());
    EXPECT_EQ(graphe->depots, 2);
    EXPECT_TRUE(graphe->entites.empty());

    // From the segment list's menu: its own selection, not the dictionary's.
    Segments(2);
    TfrmSR* liste = fen->Controleurs().segments.ListeSegments();
    liste->SelectionneSegments({1});
    liste->PopupMenuSegRepPopup();
    fen->AfficheVentilationSelection(item.get());
    EXPECT_EQ(graphe->entites, std::vector<int32_t>{segment(1)});
}

TEST_F(Routage, TheQueueMenuFollowsTheChosenGroupWithoutBeingRebuilt)
{
    fen->FixeFormesCourantes({num("b")});
    fen->FixeNomSelection(QStringLiteral("les b"));
    fen->EnvoieSelectionQueue(nullptr);
    fen->FixeFormesCourantes({num("a"), num("c")});
    fen->FixeNomSelection(QStringLiteral("a et c"));
    fen->EnvoieSelectionQueue(nullptr);
    ASSERT_EQ(fen->Termes().queueTgen.size(), 2u);
    EXPECT_EQ(fen->Termes().queueTgen[0]->RetourneLibelle(), QStringLiteral("a et c"));
    EXPECT_EQ(fen->Termes().queueTgen[1]->Entites, std::vector<int32_t>{num("b")});
    EXPECT_TRUE(fen->Image("ImageCube2")->isVisibleTo(fen.get()));

    fen->PMnuQueuePopup();
    const QList<QAction*> items = fen->PMnuQueue->actions();
    ASSERT_EQ(items.size(), 4);  // two groups, a separator, empty the queue
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[1]->isChecked());
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3]->text(), fen->Programme().tableMessages->RetourneMessage(309, 0));

    // Opening the second group's sub-menu makes it current.
    emit items[1]->menu()->aboutToShow();
    EXPECT_EQ(fen->Termes().dernierGroupe, fen->Termes().queueTgen[1]);
    EXPECT_EQ(fen->PMnuQueue->actions(), items);
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());
    fen->ConcordanceGroupe();
    EXPECT_EQ(Pivot(), std::vector<int32_t>{num("b")});

    items[3]->trigger();
    EXPECT_TRUE(fen->Termes().queueTgen.empty());
}

TEST_F(Routage, OpeningABaseForgetsTheGroupsTermsAndSegments)
{
    Segments(2);
    fen->FixeFormesCourantes({num("a")});
    fen->EnvoieSelectionQueue(nullptr);
    fen->FixeSegmentsCourants({1});
    essai::BaseEssai autre(QStringLiteral("un deux un deux"));
    ASSERT_TRUE(fen->OuvreBase(autre.base->Prefixe() + QStringLiteral("par")));
    EXPECT_TRUE(fen->Termes().queueTgen.empty());
    EXPECT_FALSE(fen->Termes().dernierGroupe);
    EXPECT_TRUE(fen->Termes().formesCourantes.empty());
    EXPECT_TRUE(fen->Termes().segmentsCourants.empty());
    EXPECT_FALSE(fen->Session().segRepCourant);
    EXPECT_EQ(PagesSR(), 0);
    // Routing with nothing current and no segment list sends nothing anywhere.
    fen->EnvoieSegmentsConcordance(nullptr);
    fen->AfficheVentilation(nullptr);
}

TEST_F(Routage, TheGroupCommandOpensOneWindowBesideTheLeftPanel)
{
    fen->show();
    fen->BtnSelFormesClick();
    auto* groupe = qobject_cast<TFenSelecFormes*>(fen->Fenetres().fenGroupes.data());
    ASSERT_NE(groupe, nullptr);
    EXPECT_TRUE(groupe->isVisible());
    EXPECT_EQ(groupe->Base(), fen->Session().Base());
    const int droite = fen->ListesGauche->mapToGlobal(QPoint(0, 0)).x() + fen->ListesGauche->width() + 2;
    // Beside the left panel, unless that would put it past the screen's edge.
    const QRect ecran = groupe->screen()->availableGeometry();
    EXPECT_TRUE(ecran.contains(groupe->frameGeometry())) << ecran.width() << " " << groupe->frameGeometry().right();
    EXPECT_TRUE(groupe->x() == droite || groupe->frameGeometry().right() >= ecran.right() - 8) << groupe->x();
    fen->BtnSelFormesClick();
    EXPECT_EQ(fen->Fenetres().fenGroupes.data(), groupe);

    // Segments computed later replace the segment terms the window held.
    Segments(2);
    groupe->AjouteTerme(segment(0));
    groupe->AjouteTerme(num("a"));
    Segments(4);
    EXPECT_EQ(groupe->Termes().Termes(), std::vector<int32_t>{num("a")});

    delete fen->Fenetres().fenGroupes.data();
    modeXT = true;
    fen->BtnSelFormesClick();
    EXPECT_NE(qobject_cast<TFenGestionSelec*>(fen->Fenetres().fenGroupes.data()), nullptr);
}

// The distribution items of the specificities list name their partition: the chart of that page
// receives the selected term.
TEST_F(Routage, TheSpecificitiesListChartsItsSelectionInTheNamedPartition)
{
    Segments(2);
    TFenGrapheTgen* graphe = PageAvecGraphe();
    ASSERT_NE(graphe, nullptr);
    TFenSpecGrp* liste = Specificites(true);
    ASSERT_NE(liste, nullptr);
    for (bool segment : {false, true}) {
        const int32_t r = Ligne(*liste, segment, fen->Session().Base()->Nbart());
        ASSERT_GE(r, 0) << segment;
        const int32_t terme = liste->Modele->Record(r)->num;
        liste->SelectionneLignes({r});
        liste->PopupMenuDicNumPopup();
        QMenu* ventilation = essai::SousMenu(liste->PopupMenuDicNum, fen->Programme().tableMessages->RetourneMessage(42, 1));
        ASSERT_NE(ventilation, nullptr);
        QAction* auteur = essai::Item(ventilation, QStringLiteral("auteur"));
        ASSERT_NE(auteur, nullptr);
        const int32_t avant = graphe->NbSeries();
        auteur->trigger();
        ASSERT_EQ(graphe->NbSeries(), avant + 1) << segment;
        EXPECT_EQ(graphe->ListeTgen().back()->Entites, std::vector<int32_t>{terme});
        EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 2);
    }
    // Its pictures: concordance, distribution (partitions: the partition picture), growth, map.
    EXPECT_EQ(essai::IndexIcones(liste->PopupMenuDicNum, ListeIcones::Menus), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(essai::IndexIcones(essai::SousMenu(liste->PopupMenuDicNum, fen->Programme().tableMessages->RetourneMessage(42, 1)),
                                 ListeIcones::Menus),
              std::vector<int>{4});
}

// Segments computed again renumber them: a list that names segments goes, one of forms stays.
TEST_F(Routage, ANewSegmentComputationClosesTheSpecificitiesListsThatNamedTheOldSegments)
{
    Segments(2);
    PageAvecGraphe();
    QPointer<TFenSpecGrp> avecSegments = Specificites(true);
    ASSERT_FALSE(avecSegments.isNull());
    ASSERT_GE(Ligne(*avecSegments, true, fen->Session().Base()->Nbart()), 0);
    Segments(4);
    EXPECT_TRUE(avecSegments.isNull());
    for (int i = 0; i < fen->ListesGauche->count(); ++i)
        EXPECT_NE(fen->ListesGauche->widget(i)->objectName(), QStringLiteral("OngletSpecs"));

    QPointer<TFenSpecGrp> formes = Specificites(false);
    ASSERT_FALSE(formes.isNull());
    ASSERT_LT(Ligne(*formes, true, fen->Session().Base()->Nbart()), 0);
    Segments(2);
    EXPECT_FALSE(formes.isNull());
    EXPECT_EQ(fen->ListesGauche->currentWidget(), fen->Controleurs().segments.ListeSegments());
}

// The partition page's specificity grids name segments by number too: a new computation takes
// away the total, chronological and diachronic results that list segments, and leaves those of
// forms alone.
TEST_F(Routage, ANewSegmentComputationEmptiesThePartitionGridsThatNamedTheOldSegments)
{
    // "a b" (12 times) fills the last part and is absent from the middle one.
    OuvreBaseEcrite(QStringLiteral("<auteur=hugo> a b x . a b y . a b z . c d . e f . g h . i j . k l . m n . "
                                   "<auteur=sand> o p q r s t u v w x y z c d e f g h i j k l m n o p . "
                                   "<auteur=zola> a b . a b . a b . a b . a b . a b . a b . a b . a b ."));
    Segments(2);
    PagePartition();
    TFenStatPart* stat = fen->Pages().Statistiques(2);
    ASSERT_NE(stat, nullptr);
    const auto specificites = [&](bool segments) {
        stat->partition()->PartiesSelectionnees = {0, 0, 1};
        modaux.Pour<TFenParamSpec>([segments](TFenParamSpec& d) {
            d.CSpinEdit1->setValue(100);
            d.CSpinEdit2->setValue(1);
            d.CheckBoxInclureSegRep->setChecked(segments);
            for (QCheckBox* c : {d.CheckBoxSpTot, d.CheckBoxSpChrono, d.CheckBoxSpDiachro})
                c->setChecked(true);
            d.BtnOKClick();
            return d.result();
        });
        fen->AfficheFiche(2, 0);
        fen->BtnSpecifsPrincClick();
    };
    // Per grid (total, chronological, diachronic): its rows, and whether one names a segment.
    const auto grilles = [&] {
        const int32_t nbart = fen->Session().Base()->Nbart();
        const auto segment = [nbart](const auto& r) { return r.num > nbart; };
        const std::vector<int32_t>& termes = stat->ModeleTotal->Termes();
        const PrimSpecChr* chrono = stat->SpecChrono();
        const PrimSpec* diachro = stat->SpecDiachro();
        return std::vector<std::pair<int, bool>>{
            {stat->ModeleTotal->rowCount(),
             std::any_of(termes.begin(), termes.end(), [nbart](int32_t t) { return t > nbart; })},
            {stat->ModeleChrono->rowCount(),
             chrono && std::any_of(chrono->ResultatsFiltres.begin(), chrono->ResultatsFiltres.end(), segment)},
            {stat->ModeleDiachro->rowCount(),
             diachro && std::any_of(diachro->ListeSpec.begin(), diachro->ListeSpec.end(), segment)}};
    };
    specificites(true);
    for (const auto& [lignes, segment] : grilles()) {
        EXPECT_GT(lignes, 0);
        EXPECT_TRUE(segment);
    }
    Segments(4);
    EXPECT_EQ(grilles(), (std::vector<std::pair<int, bool>>(3, {0, false})));
    EXPECT_EQ(stat->CalcSpecTotale(), nullptr);
    EXPECT_EQ(stat->SpecChrono(), nullptr);
    EXPECT_EQ(stat->SpecDiachro(), nullptr);

    specificites(false);
    const auto formes = grilles();
    for (const auto& [lignes, segment] : formes) {
        EXPECT_GT(lignes, 0);
        EXPECT_FALSE(segment);
    }
    Segments(2);
    EXPECT_EQ(grilles(), formes);
    EXPECT_NE(stat->CalcSpecTotale(), nullptr);
}

// The selection manager's catalogue follows the queue while it is open: a group dropped on the
// cube appears at once, and emptying the queue from its menu empties the catalogue.
TEST_F(Routage, TheSelectionManagerListsTheQueueAsItChanges)
{
    modeXT = true;
    fen->show();
    fen->BtnSelFormesClick();
    auto* gestion = qobject_cast<TFenGestionSelec*>(fen->Fenetres().fenGroupes.data());
    ASSERT_NE(gestion, nullptr);
    ASSERT_TRUE(gestion->isVisible());
    EXPECT_EQ(gestion->Catalogue->rowCount(), 0);

    auto groupe = std::make_shared<TTgenDragObject>(nullptr, 2, 0xFF0000, QStringLiteral("a et b"));
    groupe->Entites = {num("a"), num("b")};
    ASSERT_TRUE(essai::Depose(fen->Image(QStringLiteral("ImageCube1")), groupe));
    ASSERT_EQ(gestion->Catalogue->rowCount(), 1);
    EXPECT_EQ(gestion->Catalogue->index(0, 1).data().toString(), QStringLiteral("a et b"));
    fen->FixeFormesCourantes({num("c")});
    fen->FixeNomSelection(QStringLiteral("les c"));
    fen->EnvoieSelectionQueue(nullptr);
    ASSERT_EQ(gestion->Catalogue->rowCount(), 2);
    EXPECT_EQ(gestion->Catalogue->index(0, 1).data().toString(), QStringLiteral("les c"));

    fen->PMnuQueuePopup();
    QAction* vide = essai::Item(fen->PMnuQueue, fen->Programme().tableMessages->RetourneMessage(309, 0));
    ASSERT_NE(vide, nullptr);
    vide->trigger();
    EXPECT_EQ(gestion->Catalogue->rowCount(), 0);
}

// The term menus of the dictionary, the segment list, the form-group window and the group queue
// show the pictures of the main window's list at the indexes their commands name.
TEST_F(Routage, TheTermMenusShowTheirPictures)
{
    Segments(2);
    PageAvecGraphe();
    const QString ventilation = fen->Programme().tableMessages->RetourneMessage(42, 1);
    using essai::IndexIcones;
    using essai::SousMenu;
    const auto icones = [](const QMenu* m) { return m ? IndexIcones(m, ListeIcones::Menus) : std::vector<int>{}; };

    fen->Fenetres().Dictionnaire()->PopupMenuDicNumPopup();
    const QMenu* dico = fen->Fenetres().Dictionnaire()->PopupMenuDicNum;
    EXPECT_EQ(icones(dico), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(icones(SousMenu(dico, ventilation)), (std::vector<int>{4, 1}));

    fen->Controleurs().segments.ListeSegments()->PopupMenuSegRepPopup();
    const QMenu* segments = fen->Controleurs().segments.ListeSegments()->PopupMenuSegRep;
    EXPECT_EQ(icones(segments), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(icones(SousMenu(segments, ventilation)), std::vector<int>{4});

    fen->BtnSelFormesClick();
    auto* groupe = qobject_cast<TFenSelecFormes*>(fen->Fenetres().fenGroupes.data());
    ASSERT_NE(groupe, nullptr);
    groupe->PopupMenuTGenPopup();
    EXPECT_EQ(icones(groupe->PopupMenuTGen), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(icones(SousMenu(groupe->PopupMenuTGen, ventilation)), (std::vector<int>{4, 3}));

    fen->FixeFormesCourantes({num("b")});
    fen->EnvoieSelectionQueue(nullptr);
    fen->PMnuQueuePopup();
    const QList<QAction*> file = fen->PMnuQueue->actions();
    ASSERT_EQ(file.size(), 3);
    EXPECT_EQ(IndexIcones(fen->PMnuQueue, ListeIcones::Menus), (std::vector<int>{-1, 6}));
    EXPECT_EQ(icones(file[0]->menu()), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(icones(SousMenu(file[0]->menu(), ventilation)), (std::vector<int>{4, 1}));
}

}  // namespace
