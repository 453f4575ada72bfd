// The main window's partition command and its specificity command on a partition page.

#include "../app/FenPrincEssai.h"

#include "CalcSpecTot.h"
#include "Corpus.h"
#include "KVXE2userlang.h"
#include "TOngletsCouleur.h"
#include "ModeleStatPart.h"
#include "OuvertureBase.h"
#include "PanneauRapport.h"
#include "PrimSpec.h"
#include "Rapport.h"
#include "Specif.h"
#include "TFenChoixPart.h"
#include "TFenParamSpec.h"
#include "TFenSpecGrp.h"
#include "TFenStatPart.h"
#include "TFormStatCorpus.h"
#include "baseQuorix14.h"
#include "ImageCommande.h"
#include "gestionnaireFiches14.h"

#include <QCheckBox>
#include <QListWidget>
#include <QProgressBar>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kDeuxCles = QStringLiteral("<k=seul> le chat le chien . <t=a> le chat <t=b> dort le");

class CommandePartition : public essai::FenPrincEssai {
protected:
    // A base with its corpus page, as opening it leaves them.
    void OuvreBase(const QString& tokens)
    {
        Demarre();
        PoseBase(tokens);
    }
    TFenStatPart* Page(int32_t p) const { return fen->Pages().Statistiques(p); }
    // The base of kDeuxCles and the page (2) of its partition on key t, of parts a and b.
    TFenStatPart* PartitionneSurT()
    {
        OuvreBase(kDeuxCles);
        Choisira(QStringLiteral("t"));
        fen->boutonImagePartitionClick();
        return Page(2);
    }
    // The specificity command asked for the diachronic specificities of the selected parts.
    void SpecifsDiachroniques()
    {
        modaux.Pour<TFenParamSpec>([](TFenParamSpec& d) {
            d.CSpinEdit1->setValue(100);
            d.CSpinEdit2->setValue(1);
            d.CheckBoxSpDiachro->setChecked(true);
            d.BtnOKClick();
            return d.result();
        });
        fen->BtnSpecifsPrincClick();
    }
    std::vector<descriptionFiche> FichesPage(int32_t page) const
    {
        std::vector<descriptionFiche> f;
        for (const descriptionFiche& d : fen->gestionnaireFiches->Fiches())
            if (d.page == page)
                f.push_back(d);
        return f;
    }
};

}  // namespace

TEST_F(CommandePartition, KeyWithOnePartGetsItsPageWithItsSheets)
{
    OuvreBase(kDeuxCles);
    Choisira(QStringLiteral("k"));
    fen->boutonImagePartitionClick();
    ASSERT_EQ(fen->FenMerePageFond->count(), 3);
    EXPECT_EQ(fen->FenMerePageFond->tabText(2), QStringLiteral("k"));
    TFenStatPart* w = Page(2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->partition(), fen->Session().PartitionCourante());
    EXPECT_EQ(w->partition()->NbParties, 1);
    EXPECT_EQ(w->ModeleParties->NbLignesGrille(), 3);
    ASSERT_EQ(fen->Session().Registre().Partitions.size(), 1u);
    EXPECT_EQ(fen->Session().Registre().Partitions[0]->partition.get(), fen->Session().PartitionCourante());
    EXPECT_EQ(fen->Session().pageCourante, 2);
    EXPECT_EQ(fen->ListeNomsPartitions(), (QStringList{"k"}));

    const auto fiches = FichesPage(2);
    const QStringList types{"STATS_PART", "VENTIL", "AFC", "SPECTOT", "SPECCHRONO",
                            "CAH_PART", "CAH_FORM", "ACC_VOC", "PARETO", "SPECDIACHRO"};
    ASSERT_EQ(fiches.size(), size_t(types.size()));
    for (int t = 0; t < types.size(); ++t) {
        EXPECT_EQ(fiches[size_t(t)].type, types[t]);
        EXPECT_EQ(fiches[size_t(t)].onglet, t);
        EXPECT_EQ(fiches[size_t(t)].nomPartition, QStringLiteral("k"));
        // The first two are shown at once.
        EXPECT_EQ(fiches[size_t(t)].numero >= 0, t < 2) << t;
    }
    const KVXE2userlang& m = *fen->Programme().tableMessages;
    EXPECT_EQ(fiches[0].titre, m.RetourneMessage(98, 0) + QStringLiteral(" : k"));
    EXPECT_EQ(fiches[1].titre, QStringLiteral("k : ") + m.RetourneMessage(42, 1));
    EXPECT_EQ(fiches[9].titre, QStringLiteral("k : ") + m.RetourneMessage(123, 1));
    EXPECT_FALSE(m.RetourneMessage(123, 1).isEmpty());
    EXPECT_EQ(fen->gestionnaireFiches->PaireCourante(), (PositionFiche{2, 0}));
    EXPECT_EQ(fen->TypeFicheCourante(), QStringLiteral("STATS_PART"));
}

TEST_F(CommandePartition, ChoosingAKeyAgainShowsItsPageAndCancelsKeepTheEarlierKey)
{
    OuvreBase(kDeuxCles);
    Choisira(QStringLiteral("t"));
    fen->boutonImagePartitionClick();
    Partition* premiere = fen->Session().PartitionCourante();
    ASSERT_NE(Page(2), nullptr);
    fen->AfficheFiche(1, 0);

    fen->boutonImagePartitionClick();
    EXPECT_EQ(fen->FenMerePageFond->count(), 3);
    EXPECT_EQ(fen->Session().PartitionCourante(), premiere);
    EXPECT_EQ(fen->Session().Registre().Partitions.size(), 1u);
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 2);
    EXPECT_EQ(Page(2)->FenPartPageFond->currentIndex(), 1);
    EXPECT_EQ(fen->gestionnaireFiches->PaireCourante(), (PositionFiche{2, 1}));

    // A cancelled drop choice changes nothing and says so; the image's command goes on with the
    // earlier key.
    Choisira(QStringLiteral("k"), false);
    fen->AfficheFiche(1, 0);
    EXPECT_FALSE(fen->BoutonPartitionDropClick());
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
    fen->boutonImagePartitionClick();
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 2);
    EXPECT_EQ(fen->FenMerePageFond->count(), 3);
    // Confirming without choosing confirms nothing.
    Choisira(QString());
    EXPECT_FALSE(fen->BoutonPartitionDropClick());

    // Another key: a second page, in the next background colour.
    Choisira(QStringLiteral("k"));
    EXPECT_TRUE(fen->BoutonPartitionDropClick());
    ASSERT_NE(Page(3), nullptr);
    EXPECT_EQ(Page(3)->CouleurFenetre(), fen->Couleurs().couleursFond[3]);
    EXPECT_EQ(Page(2)->CouleurFenetre(), fen->Couleurs().couleursFond[2]);
    EXPECT_EQ(fen->ListeNomsPartitions(), (QStringList{"t", "k"}));
}

TEST_F(CommandePartition, DoubleClickOnAnEmptyAreaChoosesNothing)
{
    OuvreBase(kDeuxCles);
    TFenChoixPart d(fen.get(), fen->Session().Base(), fen->Programme().tableMessages.get(), fen->Utilisateur());
    EXPECT_EQ(d.ListParts->count(), 2);
    d.ListPartsDblClick(nullptr);
    EXPECT_FALSE(d.confirme);
    EXPECT_EQ(d.result(), 0);
    d.ListPartsDblClick(d.ListParts->item(1));
    EXPECT_TRUE(d.confirme);
    EXPECT_EQ(d.CleChoisie, fen->Session().Base()->getNumCle(QStringLiteral("t")));
}

TEST_F(CommandePartition, KeyOfAnEarlierBaseNamesNothingOnTheNewOne)
{
    OuvreBase(kDeuxCles);
    fen->Session().numCleChoisie = 1;  // a form of this base
    Choisira(QString(), false);
    fen->boutonImagePartitionClick();
    EXPECT_EQ(fen->FenMerePageFond->count(), 2);
    EXPECT_TRUE(fen->Session().Registre().Partitions.empty());
}

// A key written without its value opens no part: the command says so and makes no page of none.
TEST_F(CommandePartition, AKeyWithoutValuesIsSaidAndMakesNoPage)
{
    OuvreBase(QStringLiteral("@livre> le chat dort . @livre> le chien <t=a> mange"));
    Choisira(QStringLiteral("livre>"));
    fen->boutonImagePartitionClick();
    EXPECT_EQ(boites, QStringList{QStringLiteral("The key livre> opens no part: none of its occurrences is followed by a "
                                                 "value. A key is written <type=value>.")});
    EXPECT_TRUE(derniereErreur);
    EXPECT_EQ(fen->FenMerePageFond->count(), 2);
    EXPECT_TRUE(fen->Session().Registre().Partitions.empty());
    EXPECT_EQ(fen->Session().PartitionCourante(), nullptr);

    // A key with values still gets its page.
    boites.clear();
    Choisira(QStringLiteral("t"));
    fen->boutonImagePartitionClick();
    EXPECT_EQ(boites, QStringList());
    EXPECT_EQ(fen->FenMerePageFond->count(), 3);
}

TEST_F(CommandePartition, SpecificitiesOfTheSelectedPartAndTheTotalGrid)
{
    TFenStatPart* w = PartitionneSurT();
    ASSERT_NE(w, nullptr);
    Partition* p = w->partition();
    ASSERT_EQ(p->NbParties, 2);

    // No selection and no total: the message, nothing computed.
    int dialogues = 0;
    modaux.Pour<TFenParamSpec>([&](TFenParamSpec& d) {
        ++dialogues;
        EXPECT_FALSE(d.CheckBoxSpDiachro->isEnabled());
        EXPECT_FALSE(d.CheckBoxInclureSegRep->isEnabled());
        d.BtnOKClick();
        return d.result();
    });
    fen->BtnSpecifsPrincClick();
    EXPECT_EQ(dialogues, 1);
    EXPECT_EQ(boites.size(), 1);
    EXPECT_EQ(fen->Fenetres().fenSpecGrp, nullptr);

    w->GrdPCLCClick(2, 2);  // part b selected
    p->PartiesActives = {0, 1};
    modaux.Pour<TFenParamSpec>([](TFenParamSpec& d) {
        EXPECT_TRUE(d.CheckBoxSpDiachro->isEnabled());
        d.CSpinEdit2->setValue(2);
        d.CheckBoxSpTot->setChecked(true);
        d.BtnOKClick();
        return d.result();
    });
    // The gauge reaches its end when the total grid is done, whatever the parts chosen.
    const int maximum = fen->Statut().Jauge()->maximum();
    bool auBout = false;
    const QMetaObject::Connection suivi =
        QObject::connect(fen->Statut().Jauge(), &QProgressBar::valueChanged, fen->Statut().Jauge(), [&](int v) {
            auBout = auBout || (v == fen->Statut().Jauge()->maximum() && v == CalcSpecTot::NbPasJauge(*p, false));
        });
    fen->BtnSpecifsPrincClick();
    QObject::disconnect(suivi);
    EXPECT_TRUE(auBout);
    EXPECT_EQ(fen->Statut().Jauge()->maximum(), maximum);
    ASSERT_NE(fen->Fenetres().fenSpecGrp, nullptr);
    QPointer<TFenSpecGrp> premiere = fen->Fenetres().fenSpecGrp;
    EXPECT_EQ(fen->ListesGauche->widget(fen->ListesGauche->count() - 1), premiere.data());
    EXPECT_EQ(premiere->objectName(), QStringLiteral("OngletSpecs"));
    EXPECT_EQ(premiere->LibelleSousCorpus(), QStringLiteral("b"));
    EXPECT_EQ(premiere->LibelleReference(), QStringLiteral("b"));
    EXPECT_EQ(fen->Session().minFreqSpec, 2);
    // The total grid: every part scored for the computation, the flags back afterwards, and the
    // forms that reach the asked minimum listed.
    EXPECT_EQ(p->PartiesActives, (std::vector<uint8_t>{0, 1}));
    ASSERT_NE(w->CalcSpecTotale(), nullptr);
    EXPECT_EQ(w->CalcSpecTotale()->PartiesReference, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(int32_t(w->ModeleTotal->Termes().size()), fen->Session().Base()->RetourneNbFormesSupEgalFqMin(2));
    EXPECT_TRUE(w->OngletsVisibles().contains(QStringLiteral("TabSpecTot")));
    EXPECT_EQ(fen->TypeFicheCourante(), QStringLiteral("SPECTOT"));

    // Adding the grid to the report moves the main gauge, and leaves it at rest.
    fen->panneauRapport->NouveauRapport(fen->Session().Base());
    int mouvements = 0;
    QObject::connect(fen->Statut().Jauge(), &QProgressBar::valueChanged, fen->Statut().Jauge(), [&mouvements] { ++mouvements; });
    EXPECT_TRUE(w->ExporterSpecifTotales());
    EXPECT_GE(mouvements, 2);
    EXPECT_EQ(fen->Statut().Jauge()->value(), 0);

    // A second run replaces the list and the result it owned.
    fen->BtnSpecifsPrincClick();
    EXPECT_EQ(premiere, nullptr);
    EXPECT_NE(fen->Fenetres().fenSpecGrp, nullptr);
}

// The partition window's own commands reach the main window: a part's specificities run its
// specificity command on that part, the permutation reads the workspace's txtrecod/ folder and
// the term lists are proposed in the workspace.
TEST_F(CommandePartition, ThePartitionWindowsCommandsReachTheMainWindowsCommandAndFolders)
{
    TFenStatPart* w = PartitionneSurT();
    ASSERT_NE(w, nullptr);

    int dialogues = 0;
    modaux.Pour<TFenParamSpec>([&](TFenParamSpec& d) {
        ++dialogues;
        d.CheckBoxSpTot->setChecked(true);
        d.BtnOKClick();
        return d.result();
    });
    w->SpecificitesPartie(1);
    EXPECT_EQ(dialogues, 1);
    ASSERT_NE(fen->Fenetres().fenSpecGrp, nullptr);
    EXPECT_EQ(fen->Fenetres().fenSpecGrp->LibelleSousCorpus(), QStringLiteral("b"));

    essai::ecritOctets(fen->Programme().repTxtRecod + QStringLiteral("permutation.txt"), QByteArray("2 1"));
    w->ButtonPermutationPartiesClick();
    EXPECT_EQ(essai::litOctets(fen->Programme().repTxtRecod + QStringLiteral("resu.txt")),
              QByteArray("\xEF\xBB\xBF<t=b>dort le \r\n<t=a>le chat \r\n"));

    ASSERT_NE(w->CalcSpecTotale(), nullptr);
    w->RadioButtonExporterFormesBanalesClick();
    ASSERT_EQ(propositions.size(), 2);
    EXPECT_EQ(propositions[0], fen->Programme().repWorkspace);
    EXPECT_EQ(boites, QStringList());
}

TEST_F(CommandePartition, PartitionPageFitsAnOrdinaryScreenInFrenchAndEnglish)
{
    OuvreBase(kDeuxCles);
    Choisira(QStringLiteral("t"));
    fen->boutonImagePartitionClick();
    for (const char* langue : {"FR", "EN"}) {
        fen->ChoisitLangueMenu(QString::fromLatin1(langue));
        fen->resize(1280, 800);
        fen->show();
        const QSize minimum = fen->minimumSizeHint().expandedTo(fen->minimumSize());
        EXPECT_LE(minimum.width(), 1280) << langue;
        EXPECT_LE(minimum.height(), 800) << langue;
        EXPECT_LE(fen->width(), 1280) << langue;
        fen->hide();
    }
}

TEST_F(CommandePartition, DiachronicSpecificitiesCutTheReferenceAtTheFirstSelectedPart)
{
    // Parts a (7 occurrences), b (5), c (3), d (2).
    OuvreBase(QStringLiteral("<t=a> x x x x y y z <t=b> x y y y z <t=c> z z z <t=d> y w"));
    Choisira(QStringLiteral("t"));
    fen->boutonImagePartitionClick();
    TFenStatPart* w = Page(2);
    ASSERT_NE(w, nullptr);
    Partition* p = w->partition();
    ASSERT_EQ(p->TaillesParties, (std::vector<int32_t>{7, 5, 3, 2}));

    // b and d selected: the reference stops at b (parts a and b, T = 12); the sub-corpus is
    // b and d (t = 7), d adding its size but none of its counts.
    w->GrdPCLCClick(2, 2);
    w->GrdPCLCClick(2, 4);
    SpecifsDiachroniques();
    ASSERT_NE(w->SpecDiachro(), nullptr);
    EXPECT_EQ(p->PartiesActives, (std::vector<uint8_t>{1, 1, 1, 1}));
    EXPECT_EQ(p->PartiesSelectionnees, (std::vector<uint8_t>{0, 1, 0, 1}));
    EXPECT_EQ(fen->TypeFicheCourante(), QStringLiteral("SPECDIACHRO"));
    EXPECT_TRUE(w->OngletsVisibles().contains(QStringLiteral("TabSpecDiachro")));
    const baseQuorix14& b = *fen->Session().Base();
    struct Attendu {
        const char* forme;
        int32_t F, f;
    };
    // w occurs only in d, outside the reference: F = 0, never listed.
    const Attendu attendus[] = {{"x", 5, 1}, {"y", 5, 3}, {"z", 2, 1}};
    std::vector<StructSpec> listes = w->SpecDiachro()->ListeSpec;
    ASSERT_EQ(listes.size(), std::size(attendus));
    bool tChange = false;
    for (const Attendu& a : attendus) {
        const int32_t e = b.LocFormDic(QString::fromLatin1(a.forme), true);
        const auto r = std::find_if(listes.begin(), listes.end(), [e](const StructSpec& s) { return s.num == e; });
        ASSERT_NE(r, listes.end()) << a.forme;
        EXPECT_EQ(r->F, a.F) << a.forme;
        EXPECT_EQ(r->f, a.f) << a.forme;
        EXPECT_EQ(r->S, SpecifArrondie(12, 7, a.F, a.f, 1.0, -50)) << a.forme;
        tChange = tChange || r->S != SpecifArrondie(12, 5, a.F, a.f, 1.0, -50);
    }
    EXPECT_TRUE(tChange);  // the sizes of the sub-corpus parts outside the reference count
    EXPECT_TRUE(std::is_sorted(listes.begin(), listes.end(), SpecifDecroissante));

    // Every part selected: only a stays in the reference (T = 7) against a sub-corpus of 17
    // occurrences, which no count can come from: an empty list, the flags back.
    w->GrdPCLCClick(2, 1);
    w->GrdPCLCClick(2, 3);
    SpecifsDiachroniques();
    ASSERT_NE(w->SpecDiachro(), nullptr);
    EXPECT_TRUE(w->SpecDiachro()->ListeSpec.empty());
    EXPECT_EQ(p->PartiesActives, (std::vector<uint8_t>{1, 1, 1, 1}));
    EXPECT_EQ(p->PartiesSelectionnees, (std::vector<uint8_t>{1, 1, 1, 1}));
}

// The add command on the diachronic tab, clicked as the user clicks it, adds nothing to the
// report, as its kind never does, and says so.
TEST_F(CommandePartition, TheAddCommandOnTheDiachronicTabSaysItAddsNothing)
{
    Demarre();
    OuvreBaseEcrite(QStringLiteral("<t=a> x x x x y y z <t=b> x y y y z <t=c> z z z <t=d> y w"));
    Choisira(QStringLiteral("t"));
    fen->boutonImagePartitionClick();
    TFenStatPart* w = Page(2);
    ASSERT_NE(w, nullptr);
    w->GrdPCLCClick(2, 2);
    SpecifsDiachroniques();
    ASSERT_EQ(fen->TypeFicheCourante(), QStringLiteral("SPECDIACHRO"));
    ASSERT_NE(RapportCourant(), nullptr);
    const size_t avant = RapportCourant()->getElements().size();
    boites.clear();
    QTest::mouseClick(fen->Image(QStringLiteral("buttonImageAjouteRapport")), Qt::LeftButton);
    EXPECT_EQ(boites, QStringList{QStringLiteral("The diachronic specificities are not added to the report: nothing was "
                                                 "added.")});
    EXPECT_FALSE(derniereErreur);
    EXPECT_EQ(RapportCourant()->getElements().size(), avant);
}
