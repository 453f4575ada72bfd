// The main window and its charts on an opened base: the vocabulary-growth and Zipf commands on
// the corpus page, the drags over the vocabulary-growth command, the distribution chart of each
// partition page and the terms routed to it (menus of the dictionary and of the partition
// window included), the charts' report items, and the charts on a 1280 x 800 screen.

#include "FenPrincEssai.h"
#include "../MiseEnPageEssai.h"

#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "PanneauRapport.h"
#include "Partition.h"
#include "Rapport.h"
#include "TFenAccVoc.h"
#include "TFenChoixPart.h"
#include "TFenDicNum.h"
#include "TFenGrapheTgen.h"
#include "TFenStatPart.h"
#include "TFenZipf.h"
#include "TFormStatCorpus.h"
#include "TOngletsCouleur.h"
#include "TQuorixDragObject.h"
#include "baseQuorix14.h"
#include "gestionnaireFiches14.h"

#include <QAction>
#include <QComboBox>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>

namespace {

// Parts "A" (le chat le chien) and "B" (le chat dort le) of key k.
const QString kTexte = QStringLiteral("<k=A> le chat le chien . <k=B> le chat dort le .");

class GraphesFenPrinc : public essai::FenPrincEssai {
protected:
    void SetUp() override
    {
        essai::FenPrincEssai::SetUp();
        Demarre();
        OuvreBaseEcrite(kTexte);
    }
    TFenAccVoc* AccVoc() const { return qobject_cast<TFenAccVoc*>(fen->Fenetres().fenAccVoc.data()); }
    TFenZipf* Zipf() const { return qobject_cast<TFenZipf*>(fen->Fenetres().fenZipf.data()); }
    TFenDicNum* Dico() const { return qobject_cast<TFenDicNum*>(fen->Fenetres().fenDicNum.data()); }
    // The user confirms key k in the partition dialog, or cancels it.
    void Choisira(bool valide = true) { FenPrincEssai::Choisira(QStringLiteral("k"), valide); }
    // The partition on k and its page, 2.
    TFenGrapheTgen* Partitionne()
    {
        Choisira();
        fen->boutonImagePartitionClick();
        const TFenStatPart* page = fen->Pages().Statistiques(2);
        return page ? qobject_cast<TFenGrapheTgen*>(page->FenVentilation()) : nullptr;
    }
    // The rows of those forms selected in the dictionary.
    void SelectionneDico(const std::vector<int32_t>& formes) { Dico()->SelectionneFormes(formes); }
    std::unique_ptr<TTgenDragObject> Groupe(std::vector<int32_t> formes, const QString& nom = QString()) const
    {
        auto o = std::make_unique<TTgenDragObject>(nullptr, int32_t(formes.size()), 0xFF0000, nom);
        o->Entites = std::move(formes);
        return o;
    }
    QStringList Titres(const TFenGrapheTgen* g) const
    {
        QStringList t;
        for (int32_t i = 0; g && i < g->NbSeries(); ++i)
            t << g->TitreSerie(i);
        return t;
    }
    PositionFiche Fiche() const { return fen->gestionnaireFiches->PaireCourante(); }
};

TEST_F(GraphesFenPrinc, VocabularyGrowthAndZipfCommandsMakeTheirWindowAnewOnTheCorpusPage)
{
    const int32_t tAcc = fen->IndexOngletCorpus(QStringLiteral("TabAccVoc"));
    const int32_t tZipf = fen->IndexOngletCorpus(QStringLiteral("TabPareto"));
    fen->BoutonAccVocClick();
    TFenAccVoc* acc = AccVoc();
    ASSERT_TRUE(acc);
    EXPECT_EQ(acc->parentWidget(), fen->Fenetres().fenStatCorpus->TabAccVoc);
    EXPECT_FALSE(acc->isHidden());
    EXPECT_EQ(acc->SeriesAffichees().size(), 2u);
    EXPECT_EQ(acc->SerieEmpirique()->count(), 9);
    EXPECT_EQ(Fiche(), (PositionFiche{1, tAcc}));
    EXPECT_TRUE(fen->EstFicheAffichee(1, tAcc));
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
    EXPECT_EQ(fen->Fenetres().fenStatCorpus->PageControlStatCorpus->currentIndex(), tAcc);
    const QPointer<TFenAccVoc> premiere = acc;
    fen->SpeedButtonAccVocClick();
    EXPECT_TRUE(premiere.isNull());
    ASSERT_TRUE(AccVoc());

    fen->SpeedButtonParetoClick();
    TFenZipf* zipf = Zipf();
    ASSERT_TRUE(zipf);
    EXPECT_EQ(zipf->parentWidget(), fen->Fenetres().fenStatCorpus->TabPareto);
    ASSERT_EQ(zipf->SeriesAffichees().size(), 1u);
    // Frequencies 1 (chien, dort), 2 (chat) and 4 (le).
    EXPECT_EQ(zipf->SeriesAffichees()[0]->points(), (QList<QPointF>{{4, 1}, {2, 2}, {1, 4}}));
    EXPECT_EQ(Fiche(), (PositionFiche{1, tZipf}));
    EXPECT_TRUE(fen->EstFicheAffichee(1, tZipf));
}

TEST_F(GraphesFenPrinc, ADragOverTheCommandOpensTheWindowWhichTakesTheDrop)
{
    auto chat = Groupe({num("chat")});
    bool accepte = false;
    fen->BoutonAccVocDragOver(nullptr, *chat, accepte);
    EXPECT_TRUE(accepte);
    EXPECT_FALSE(fen->Fenetres().ouvrirAccVocAuSurvol);
    ASSERT_TRUE(AccVoc());
    // Opened for the drop, without the corpus curves.
    EXPECT_TRUE(AccVoc()->SeriesAffichees().empty());
    const QPointer<TFenAccVoc> fenetre = AccVoc();
    fen->BoutonAccVocDragOver(nullptr, *chat, accepte);
    EXPECT_EQ(AccVoc(), fenetre.data());
    TPartDragObject autre(nullptr, 0);
    fen->BoutonAccVocDragOver(nullptr, autre, accepte);
    EXPECT_FALSE(accepte);
    fen->BoutonAccVocDragDrop(nullptr, *chat);
    ASSERT_EQ(AccVoc()->SeriesAffichees().size(), 1u);
    EXPECT_EQ(AccVoc()->SeriesAffichees()[0]->name(), "chat");
    EXPECT_EQ(Fiche(), (PositionFiche{1, fen->IndexOngletCorpus(QStringLiteral("TabAccVoc"))}));

    // The dictionary's command sends its selection there.
    SelectionneDico({num("le")});
    Dico()->AccrTGen1Click();
    ASSERT_EQ(AccVoc()->SeriesAffichees().size(), 2u);
    EXPECT_EQ(AccVoc()->SeriesAffichees()[1]->name(), "le");

    // Another base took the window away: the next drop opens one again.
    ASSERT_TRUE(RouvreBase());
    EXPECT_FALSE(AccVoc());
    fen->BoutonAccVocDragDrop(nullptr, *chat);
    ASSERT_TRUE(AccVoc());
    EXPECT_EQ(AccVoc()->SeriesAffichees().size(), 1u);
}

TEST_F(GraphesFenPrinc, EachPartitionPageHoldsItsDistributionChart)
{
    fen->BoutonAccVocClick();
    EXPECT_EQ(AccVoc()->ComboGrp->count(), 1);
    TFenGrapheTgen* graphe = Partitionne();
    ASSERT_TRUE(graphe);
    TFenStatPart* page = fen->Pages().Statistiques(2);
    EXPECT_EQ(graphe->parentWidget(), page->TabVentilation);
    EXPECT_EQ(graphe->partition(), page->partition());
    EXPECT_TRUE(graphe->isVisible() || !page->isVisible());
    // The growth window hears of the new partition.
    ASSERT_EQ(AccVoc()->ComboGrp->count(), 2);
    EXPECT_EQ(AccVoc()->ComboGrp->itemText(1), "k");
    // A group dropped on the parts grid charts the current terms.
    fen->FixeFormesCourantes({num("chien")});
    page->GrdPCLCDragDrop(*Groupe({num("le")}));
    EXPECT_EQ(Titres(graphe), QStringList{"chien"});
    EXPECT_EQ(Fiche(), (PositionFiche{2, 1}));
}

TEST_F(GraphesFenPrinc, DistributionRoutingFindsThePartitionByItsName)
{
    TFenGrapheTgen* graphe = Partitionne();
    ASSERT_TRUE(graphe);
    const struct {
        const char* partition;  // the menu item's data
        void (TFenPrinc::*operation)(QObject*);
        bool montre;
    } cas[] = {
        {"k", &TFenPrinc::AfficheVentilation, true},
        {"inconnue", &TFenPrinc::AfficheVentilation, false},
        {"", &TFenPrinc::AfficheVentilation, false},
        {"k", &TFenPrinc::AfficheVentilationDico, true},
        {"k", &TFenPrinc::AfficheVentilationSelection, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.partition);
        graphe->BtnClearClick();
        fen->AfficheFiche(1, 0);
        // The current forms for the first operation, the dictionary's selection for the others.
        fen->FixeFormesCourantes({num("chat")});
        SelectionneDico({num("chat")});
        QAction item(QStringLiteral("élément"));
        item.setData(QString::fromLatin1(c.partition));
        (fen.get()->*c.operation)(&item);
        EXPECT_EQ(Titres(graphe), c.montre ? QStringList{"chat"} : QStringList());
        EXPECT_EQ(Fiche(), c.montre ? (PositionFiche{2, 1}) : (PositionFiche{1, 0}));
    }

    // Without an item: the partition of the current sheet.
    graphe->BtnClearClick();
    fen->AfficheFiche(2, 0);
    fen->FixeFormesCourantes({num("dort")});
    fen->AfficheVentilation(nullptr);
    EXPECT_EQ(Titres(graphe), QStringList{"dort"});
    EXPECT_EQ(fen->Pages().Statistiques(2)->FenPartPageFond->currentIndex(), 1);
}

TEST_F(GraphesFenPrinc, ANewPartitionChoiceCancelledKeepsTheCurrentPagesPartition)
{
    TFenGrapheTgen* graphe = Partitionne();
    ASSERT_TRUE(graphe);
    fen->FixeFormesCourantes({num("chien")});
    Choisira(false);
    fen->AfficheFiche(2, 0);
    fen->AfficheVentilationNouvellePartition(nullptr);
    EXPECT_EQ(Titres(graphe), QStringList{"chien"});
    // Cancelled on the corpus page: nothing.
    graphe->BtnClearClick();
    fen->AfficheFiche(1, 0);
    fen->AfficheVentilationNouvellePartition(nullptr);
    EXPECT_TRUE(Titres(graphe).isEmpty());
    // A drop on the partition command chooses the partition, then charts the current terms.
    Choisira();
    fen->Image(QStringLiteral("boutonImagePartition"))->Depose(*Groupe({num("le")}));
    EXPECT_EQ(Titres(graphe), QStringList{"chien"});
    EXPECT_EQ(Fiche(), (PositionFiche{2, 1}));
}

TEST_F(GraphesFenPrinc, MenusOfTheDictionaryAndOfThePartitionWindowChartWhatTheUserChose)
{
    TFenGrapheTgen* graphe = Partitionne();
    ASSERT_TRUE(graphe);
    // The dictionary's rows, not forms left current by another window.
    fen->FixeFormesCourantes({num("le")});
    SelectionneDico({num("chat"), num("dort")});
    Dico()->PopupMenuDicNumPopup();
    QMenu* ventilation = nullptr;
    for (QAction* a : Dico()->PopupMenuDicNum->actions())
        if (a->menu() && a->text() == msg(42, 1))
            ventilation = a->menu();
    ASSERT_TRUE(ventilation);
    QAction* k = nullptr;
    for (QAction* a : ventilation->actions())
        if (a->text() == QLatin1String("k"))
            k = a;
    ASSERT_TRUE(k);
    k->trigger();
    EXPECT_EQ(Titres(graphe), QStringList{"chat+"});

    // The new-partition item goes through the partition choice.
    graphe->BtnClearClick();
    SelectionneDico({num("chien")});
    Dico()->PopupMenuDicNumPopup();
    Choisira();
    for (QAction* a : Dico()->PopupMenuDicNum->actions())
        if (a->menu() && a->text() == msg(42, 1))
            a->menu()->actions().first()->trigger();
    EXPECT_EQ(Titres(graphe), QStringList{"chien"});

    // The partition window's grid: the row under the menu, whatever the dictionary shows.
    graphe->BtnClearClick();
    TFenStatPart* page = fen->Pages().Statistiques(2);
    page->FenPartPageFond->setCurrentWidget(page->TabSpecTot);
    SelectionneDico({num("chien")});
    fen->FixeFormesCourantes({num("dort")});
    page->PopupMenuDicNumPopup(-1);
    for (QAction* a : page->PopupMenuDicNum->actions())
        if (a->menu())
            for (QAction* b : a->menu()->actions())
                if (b->text() == QLatin1String("k"))
                    b->trigger();
    EXPECT_EQ(Titres(graphe), QStringList{"dort"});
}

TEST_F(GraphesFenPrinc, TheAddCommandPutsTheCurrentSheetsChartInTheReport)
{
    TFenGrapheTgen* graphe = Partitionne();
    ASSERT_TRUE(graphe);
    fen->FixeFormesCourantes({num("chat")});
    fen->AfficheVentilation(nullptr);
    ASSERT_TRUE(RapportCourant());
    const int32_t n = graphe->CompteurExports();
    fen->AfficheFiche(2, 1);
    fen->panneauRapport->buttonImageAjouteRapportClick();
    fen->BoutonAccVocClick();
    fen->panneauRapport->buttonImageAjouteRapportClick();
    fen->SpeedButtonParetoClick();
    fen->panneauRapport->buttonImageAjouteRapportClick();
    const auto& elements = RapportCourant()->getElements();
    ASSERT_EQ(elements.size(), 3u);
    const int32_t cle = fen->Pages().Statistiques(2)->partition()->Cle;
    EXPECT_EQ(elements[0].first, QStringLiteral("img-graphe-%1_%2.jpg").arg(cle).arg(n));
    EXPECT_TRUE(elements[1].first.startsWith(QLatin1String("img-grapheAV-")));
    EXPECT_TRUE(elements[2].first.startsWith(QLatin1String("img-grapheZipf-")));
    // Written in the report's work folder, the workspace's rapport/.
    for (const auto& e : elements) {
        EXPECT_FALSE(QImage(fen->Programme().repRapport + e.first).isNull()) << e.first.toStdString();
        const QString donnees = QStringLiteral("data") + e.first.mid(3).chopped(3) + QStringLiteral("csv");
        EXPECT_TRUE(QFile::exists(fen->Programme().repRapport + donnees)) << donnees.toStdString();
    }
    EXPECT_TRUE(boites.isEmpty());
}

// On a 1280 x 800 screen the charts and their panels keep every caption whole, in French,
// English, German and Russian.
TEST_F(GraphesFenPrinc, TheChartsOnAnOrdinaryScreenInEveryLanguage)
{
    fen->resize(1280, 800);
    fen->show();
    for (const char* code : {"FR", "EN", "DE", "RU"}) {
        SCOPED_TRACE(code);
        fen->ChoisitLangueMenu(QString::fromLatin1(code));
        ASSERT_TRUE(RouvreBase());
        fen->BoutonAccVocClick();
        essai::AttendMiseEnPage();
        ASSERT_TRUE(AccVoc());
        EXPECT_EQ(essai::DefautsMiseEnPage(AccVoc()).join(u'\n').toStdString(), "");
        fen->SpeedButtonParetoClick();
        essai::AttendMiseEnPage();
        ASSERT_TRUE(Zipf());
        EXPECT_EQ(essai::DefautsMiseEnPage(Zipf()).join(u'\n').toStdString(), "");
        TFenGrapheTgen* graphe = Partitionne();
        ASSERT_TRUE(graphe);
        fen->AfficheFiche(2, 1);
        essai::AttendMiseEnPage();
        EXPECT_TRUE(graphe->isVisible());
        EXPECT_EQ(essai::DefautsMiseEnPage(graphe).join(u'\n').toStdString(), "");
        EXPECT_LE(graphe->minimumSizeHint().width(), graphe->width());
    }
}

}  // namespace
