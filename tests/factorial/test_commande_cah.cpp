// The main window's clustering command on the installed tree: the partition it works on, the
// dialog that hands the engine's row table to dendrix, the check of that run, and the dendrogram
// on the partition page's clustering tab, whose classes are SciPy's Ward clusters of the table.

#include "CAHEssai.h"
#include "../MiseEnPageEssai.h"
#include "../OngletsEssai.h"
#include "../shell/AttenteEssai.h"

#include "CommandesAFC.h"
#include "KVXE2userlang.h"
#include "PanneauRapport.h"
#include "Rapport.h"
#include "TFenGrapheAFC.h"
#include "TFenGrapheCAHListeFormes.h"
#include "TFenGrapheCAHformes.h"
#include "TFenParamAFC.h"
#include "TFenParamCAHformes.h"
#include "TOngletsCouleur.h"

#include <QAction>
#include <QImageReader>
#include <QMenu>
#include <QSpinBox>

namespace {

class CommandeCAH : public essai::ProgrammeCAH {
protected:
    // The dialog confirmed (or cancelled) as the user would; counts its runs.
    void Confirmera(bool ok = true)
    {
        modaux.autres = [this, ok](QDialog& d) {
            ++dialogues;
            auto& cah = dynamic_cast<TFenParamCAHformes&>(d);
            ok ? cah.BitBtnOKClick() : cah.BitBtnAnnulerClick();
            return cah.result();
        };
    }
    // A base of four parts on its partition page, analysed by the engine.
    void PageAnalysee()
    {
        OuvreBase(essai::CorpusQuatreParties());
        Choisira(QStringLiteral("k"));
        fen->boutonImagePartitionClick();
        ASSERT_EQ(fen->Session().pageCourante, 2);
        AnalyseMoteur();
    }
    TFenGrapheCAHformes* Dendrogramme(int32_t page) const
    {
        return qobject_cast<TFenGrapheCAHformes*>(fen->Pages().Dendrogramme(page));
    }
    QString Utils(const char* nom) const { return fen->Programme().repUtils + QLatin1String(nom); }
    QString Message(int32_t n) const { return fen->Programme().tableMessages->RetourneMessage(n, 0); }

    int dialogues = 0;
};

}  // namespace

TEST_F(CommandeCAH, ClassesOfTheAnalysedFormsAreScipysAndTheirDendrogramTakesTheClusteringTab)
{
    PageAnalysee();
    const QByteArray tableLignes = essai::litOctets(Utils("coor_li.txt"));
    Confirmera();
    fen->boutonImageCAHClick();
    EXPECT_EQ(boites, QStringList());
    EXPECT_EQ(dialogues, 1);
    // The row table was moved to the program's input.
    EXPECT_FALSE(QFileInfo::exists(Utils("coor_li.txt")));
    EXPECT_EQ(essai::litOctets(Utils("data_cah.txt")), tableLignes);

    TFenGrapheCAHformes* d = Dendrogramme(2);
    ASSERT_NE(d, nullptr);
    TFenStatPart* stat = Page(2);
    EXPECT_EQ(stat->FenCAHF(), d);
    EXPECT_TRUE(stat->TabCAHF->isAncestorOf(d));
    EXPECT_EQ(stat->FenPartPageFond->currentWidget(), stat->TabCAHF);
    EXPECT_TRUE(stat->OngletsVisibles().contains(QStringLiteral("TabCAHF")));
    EXPECT_TRUE(stat->SurfaceCAHformes->isHidden());
    EXPECT_EQ(fen->gestionnaireFiches->RetournePageCourante(), 2);
    EXPECT_EQ(fen->TypeFicheCourante(), QStringLiteral("CAH_FORM"));

    // Every form of the table in one class, the classes those of SciPy's Ward on its coordinates.
    std::set<std::vector<int32_t>> classes;
    std::vector<int32_t> toutes;
    ASSERT_EQ(d->Modele().classes.size(), 10u);
    for (int32_t k = 0; k < 10; ++k) {
        std::vector<int32_t> f = d->formesDeLaClasse(k);
        EXPECT_EQ(fen->RetourneFormesClasseCAH(k), f);
        toutes.insert(toutes.end(), f.begin(), f.end());
        std::sort(f.begin(), f.end());
        classes.insert(f);
    }
    EXPECT_TRUE(fen->RetourneFormesClasseCAH(10).empty());

    // The correspondence map's class menu lists the same forms in the class form list.
    std::vector<int32_t> listees;
    modaux.Pour<TFenGrapheCAHListeFormes>([&](TFenGrapheCAHListeFormes& liste) {
        EXPECT_EQ(liste.IndiceClasse(), 3);
        listees.push_back(liste.NbFormes());
    });
    fen->Controleurs().afc.HoteCarte(2)->ListeFormesClasse(3, QStringLiteral("Classe 4"));
    modaux.Oublie<TFenGrapheCAHListeFormes>();
    EXPECT_EQ(listees, std::vector<int32_t>{int32_t(d->formesDeLaClasse(3).size())});

    std::sort(toutes.begin(), toutes.end());
    std::vector<int32_t> formes(size_t(fen->Session().Base()->Nbform()));
    std::iota(formes.begin(), formes.end(), 0);
    EXPECT_EQ(toutes, formes);
    EXPECT_EQ(classes, essai::DixClassesScipy(Utils("data_cah.txt").toStdString()));
    // Placed top to bottom in the program's leaf order.
    ASSERT_EQ(d->Modele().ordre.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(d->Modele().classes[size_t(d->Modele().ordre[i] - 1)].ordre, int32_t(i));
}

// A corpus of many texts keyed by file has light parts: here ten parts of some ten thousand
// occurrences and one of three, two of them a form found nowhere else. That part lies far out
// (a coordinate over 100, a squared distance over 10 000): the engine's files keep it readable,
// the map gives NumPy's analysis of the table (R's ca computes the same), and the clustering
// takes its rows as SciPy does.
TEST_F(CommandeCAH, AFarLightPartIsMappedAsNumpyAnalysesItsTableAndItsFormsAreClustered)
{
    const auto x = essai::tablePartieLegere();
    QString texte;
    for (size_t j = 0; j < 11; ++j) {
        texte += QStringLiteral(" <k=p%1>").arg(j, 2, 10, QLatin1Char('0'));
        for (size_t i = 0; i < x.size(); ++i)
            texte += QStringLiteral(" f%1").arg(i, 2, 10, QLatin1Char('0')).repeated(x[i][j]);
    }
    OuvreBase(texte);
    Choisira(QStringLiteral("k"));
    fen->boutonImagePartitionClick();
    ASSERT_EQ(fen->Session().pageCourante, 2);
    AnalyseMoteur();
    EXPECT_EQ(boites, QStringList());
    auto* carte = qobject_cast<TFenGrapheAFC*>(fen->Pages().CarteAFC(2));
    ASSERT_NE(carte, nullptr);

    const size_t nf = 5;
    const essai::AnalyseNumpy ref = essai::AnalyseParNumpy(essai::reels(x), int(nf));
    ASSERT_TRUE(ref.ok) << "python3-numpy comes with python3-scipy";
    const essai::Profils profils = essai::profils(essai::reels(x));
    ASSERT_GE(carte->ValeursPropres().size(), nf);
    for (size_t k = 0; k < nf; ++k)
        EXPECT_NEAR(carte->ValeursPropres()[k], ref.valeurs[k], 1e-4 * ref.valeurs[0]) << "eigenvalue " << k;

    // Part i of the map is the column its key names.
    const TListePoints& points = carte->Points();
    ASSERT_EQ(points.n, 11);
    ASSERT_EQ(points.p, int32_t(nf));
    const Partition& partition = *Page(2)->partition();
    std::vector<std::vector<double>> attendues;
    std::vector<size_t> colonne;
    for (int32_t i = 0; i < 11; ++i) {
        colonne.push_back(fen->Session().Base()->RetourneGraphie(partition.ContenusParties[size_t(i)]).mid(1).toUInt());
        attendues.push_back(ref.colonnes[colonne.back()]);
    }
    const std::vector<double> signe =
        essai::signesFacteurs(attendues, nf, [&](size_t i, size_t k) { return points.coord[k][i]; });
    for (size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(colonne[i]);
        EXPECT_NEAR(points.masse[i], profils.masseCol[colonne[i]], 1e-5);
        EXPECT_NEAR(points.distance[i], profils.distCol[colonne[i]], 1e-4 * std::max(1.0, profils.distCol[colonne[i]]));
        for (size_t k = 0; k < nf; ++k) {
            const double attendu = signe[k] * attendues[i][k];
            EXPECT_NEAR(points.coord[k][i], attendu, 2e-4 * std::max(1.0, std::fabs(attendu))) << "factor " << k;
        }
    }
    EXPECT_GT(std::fabs(ref.colonnes[10][1]), 100.0);

    Confirmera();
    fen->boutonImageCAHClick();
    EXPECT_EQ(boites, QStringList());
    TFenGrapheCAHformes* d = Dendrogramme(2);
    ASSERT_NE(d, nullptr);
    std::set<std::vector<int32_t>> classes;
    for (int32_t k = 0; k < 10; ++k) {
        std::vector<int32_t> f = d->formesDeLaClasse(k);
        std::sort(f.begin(), f.end());
        classes.insert(f);
    }
    EXPECT_EQ(classes, essai::DixClassesScipy(Utils("data_cah.txt").toStdString()));
}

// Ctrl+Tab typed in the dendrogram turns the innermost page control that has another tab shown:
// the partition window's, whose clustering tab the dendrogram stands on, never the main pages.
TEST_F(CommandeCAH, CtrlTabInTheDendrogramTurnsThePartitionWindowsTabs)
{
    PageAnalysee();
    Confirmera();
    fen->boutonImageCAHClick();
    TFenGrapheCAHformes* d = Dendrogramme(2);
    ASSERT_NE(d, nullptr);
    fen->resize(1280, 800);
    fen->show();
    QApplication::setActiveWindow(fen.get());
    QCoreApplication::processEvents();
    TPagesCouleur* pages = Page(2)->FenPartPageFond;
    ASSERT_EQ(pages->currentWidget(), Page(2)->TabCAHF);
    d->PageControl1->tabBar()->setFocus(Qt::TabFocusReason);
    essai::CtrlTab(QApplication::focusWidget());
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 2);
    EXPECT_NE(pages->currentWidget(), Page(2)->TabCAHF);
    EXPECT_TRUE(pages->isAncestorOf(QApplication::focusWidget()));
    essai::CtrlTab(QApplication::focusWidget(), true);
    EXPECT_EQ(pages->currentWidget(), Page(2)->TabCAHF);
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 2);
}

TEST_F(CommandeCAH, ASecondRunWithoutANewAnalysisIsRefusedAndKeepsTheEarlierClasses)
{
    PageAnalysee();
    Confirmera();
    fen->boutonImageCAHClick();
    QPointer<TFenGrapheCAHformes> premier = Dendrogramme(2);
    ASSERT_NE(premier, nullptr);

    // The first run took the row table: the second is refused before its dialog.
    fen->boutonImageCAHClick();
    EXPECT_EQ(boites, QStringList{Message(650)});
    EXPECT_EQ(dialogues, 1);
    EXPECT_EQ(Dendrogramme(2), premier.data());

    // A new analysis, a new clustering: the page's dendrogram is replaced.
    boites.clear();
    AnalyseMoteur();
    fen->boutonImageCAHClick();
    EXPECT_EQ(boites, QStringList());
    EXPECT_TRUE(premier.isNull());
    EXPECT_NE(Dendrogramme(2), nullptr);
}

// The row table in the tools folder is the last run's: a clustering of a page whose map shows
// another analysis, or none, is refused before anything runs, and never shows classes of
// another run. A run that failed leaves its own row table, which no map shows.
TEST_F(CommandeCAH, AClusteringRunsOnlyOnTheAnalysisItsPageShows)
{
    // Key j cuts the same text into three parts of its own.
    QString texte = essai::CorpusQuatreParties();
    texte.replace(QStringLiteral(" <k=p0>"), QStringLiteral(" <j=a> <k=p0>"));
    texte.replace(QStringLiteral(" <k=p2>"), QStringLiteral(" <j=b> <k=p2>"));
    texte.replace(QStringLiteral(" <k=p3>"), QStringLiteral(" <j=c> <k=p3>"));
    OuvreBase(texte);
    Choisira(QStringLiteral("k"));
    fen->boutonImagePartitionClick();
    ASSERT_EQ(fen->Session().pageCourante, 2);
    Confirmera();

    // No analysis on the page yet.
    fen->boutonImageCAHClick();
    EXPECT_EQ(boites, QStringList{Message(530)});

    // An analysis whose engine fails after writing its row table: the page keeps the map of the
    // analysis before, and that map's rows are gone.
    AnalyseMoteur();
    const QString facalc = Utils("facalc"), vrai = Utils("facalc.installe");
    ASSERT_TRUE(QFile::rename(facalc, vrai));
    essai::ecritOctets(facalc, "#!/bin/sh\n'" + vrai.toUtf8() + "'\nexit 3\n");
    QFile::setPermissions(facalc, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    boites.clear();
    LanceAFC();
    ASSERT_EQ(boites.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(Utils("coor_li.txt")));
    ASSERT_NE(fen->Pages().CarteAFC(2), nullptr);
    boites.clear();
    fen->boutonImageCAHClick();
    EXPECT_EQ(boites, QStringList{Message(650)});
    EXPECT_EQ(dialogues, 0);
    EXPECT_EQ(Dendrogramme(2), nullptr);
    ASSERT_TRUE(QFile::remove(facalc));
    ASSERT_TRUE(QFile::rename(vrai, facalc));

    // The analysis of another partition: this page's map no longer has its rows, that page's has.
    AnalyseMoteur();
    Choisira(QStringLiteral("j"));
    fen->boutonImagePartitionClick();
    ASSERT_EQ(fen->Session().pageCourante, 3);
    AnalyseMoteur();
    essai::CliqueOnglet(fen->FenMerePageFond, 2);
    boites.clear();
    fen->boutonImageCAHClick();
    EXPECT_EQ(boites, QStringList{Message(650)});
    EXPECT_EQ(dialogues, 0);
    essai::CliqueOnglet(fen->FenMerePageFond, 3);
    boites.clear();
    fen->boutonImageCAHClick();
    EXPECT_EQ(boites, QStringList());
    EXPECT_EQ(dialogues, 1);
    EXPECT_EQ(Dendrogramme(2), nullptr);
    EXPECT_NE(Dendrogramme(3), nullptr);
}

TEST_F(CommandeCAH, ARunThatWritesNoClassesIsReportedAndShowsNoWindow)
{
    PageAnalysee();
    Confirmera();
    const struct {
        const char* cas;
        bool sansProgramme;
        QByteArray table;
    } cas[] = {
        {"a table cut short", false, "   40    3\r\n(f)\r\n    1 0             0.1\r\n"},
        {"no clustering program", true, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        boites.clear();
        if (c.sansProgramme) {
            AnalyseMoteur();
            ASSERT_TRUE(QFile::remove(Utils("dendrix")));
        } else {
            essai::ecritOctets(Utils("coor_li.txt"), c.table);
        }
        fen->boutonImageCAHClick();
        EXPECT_EQ(boites, QStringList{Message(531)});
        EXPECT_EQ(Dendrogramme(2), nullptr);
        EXPECT_FALSE(Page(2)->OngletsVisibles().contains(QStringLiteral("TabCAHF")));
    }
}

// A clustering of a hundred thousand forms takes a minute: meanwhile the window repaints and
// its gauge goes round, and the gauge is back at its start once the dendrogram is there.
TEST_F(CommandeCAH, TheWindowStaysLiveAndItsGaugeMovesWhileTheProgramRuns)
{
    PageAnalysee();
    fen->show();
    ASSERT_TRUE(essai::RalentitOutil(fen->Programme().repUtils, QStringLiteral("dendrix"), essai::kAttenteOutil));
    Confirmera();
    const essai::ObservateurJauge observateur(fen->Statut().Jauge());
    fen->boutonImageCAHClick();
    observateur.VerifieAttenteVivante();
    EXPECT_EQ(boites, QStringList());
    EXPECT_NE(Dendrogramme(2), nullptr);
}

TEST_F(CommandeCAH, ACancelledDialogMovesAndRunsNothing)
{
    PageAnalysee();
    Confirmera(false);
    fen->boutonImageCAHClick();
    EXPECT_EQ(dialogues, 1);
    EXPECT_TRUE(QFileInfo::exists(Utils("coor_li.txt")));
    for (const char* f : {"data_cah.txt", "cah_sor.txt", "Arbre14formes.txt"})
        EXPECT_FALSE(QFileInfo::exists(Utils(f))) << f;
    EXPECT_EQ(Dendrogramme(2), nullptr);
    EXPECT_EQ(boites, QStringList());
}

TEST_F(CommandeCAH, TheCommandWorksOnAPartitionOfThreePartsOrMore)
{
    // Two parts: refused before any dialog.
    OuvreBase(QStringLiteral("<t=x> le chat dort <t=y> le chien mange le chat"));
    Choisira(QStringLiteral("t"));
    fen->boutonImagePartitionClick();
    Confirmera();
    fen->boutonImageCAHClick();
    EXPECT_EQ(boites, QStringList{Message(201)});
    EXPECT_EQ(dialogues, 0);
}

TEST_F(CommandeCAH, FromTheCorpusPageTheCommandAsksForAPartitionFirst)
{
    OuvreBase(essai::CorpusQuatreParties());
    fen->AfficheFiche(1, 0);
    ASSERT_LT(fen->gestionnaireFiches->RetournePageCourante(), 2);
    Confirmera();
    // Cancelled: the command ends there.
    Choisira(QStringLiteral("k"), false);
    fen->boutonImageCAHClick();
    EXPECT_EQ(dialogues, 0);
    EXPECT_EQ(fen->FenMerePageFond->count(), 2);
    // Chosen: the partition's page is made; without an analysis on it there is nothing to cluster.
    Choisira(QStringLiteral("k"));
    fen->boutonImageCAHClick();
    EXPECT_EQ(dialogues, 0);
    EXPECT_EQ(boites, QStringList{Message(530)});
    EXPECT_EQ(fen->FenMerePageFond->count(), 3);
    EXPECT_EQ(fen->Session().PartitionCourante(), Page(2)->partition());
}

TEST_F(CommandeCAH, TheAddToReportCommandAddsThePictureOfTheDendrogram)
{
    PageAnalysee();
    fen->panneauRapport->NouveauRapport(fen->Session().Base());
    ASSERT_NE(RapportCourant(), nullptr);
    Confirmera();
    fen->boutonImageCAHClick();
    TFenGrapheCAHformes* d = Dendrogramme(2);
    ASSERT_NE(d, nullptr);
    const size_t avant = RapportCourant()->getElements().size();
    fen->panneauRapport->buttonImageAjouteRapportClick();
    ASSERT_EQ(RapportCourant()->getElements().size(), avant + 1);
    const int32_t n = d->NumeroRapport();
    // The key's entry number and the counter apart.
    const QString nom = QStringLiteral("img-cahf-%1_%2.jpg").arg(fen->Session().PartitionCourante()->Cle).arg(n);
    QImageReader image(RapportCourant()->getDossierTravail() + nom);
    EXPECT_EQ(image.format(), "jpeg");
    EXPECT_EQ(image.size(), d->SurfaceCAHformes->size());
    const auto& element = RapportCourant()->getElements().back();
    EXPECT_EQ(element.first, nom);
    EXPECT_EQ(element.second->getTitre(),
              fen->Programme().tableMessages->RetourneMessage(219, 1) + QStringLiteral(" (%1)").arg(n));
}

TEST_F(CommandeCAH, TheMapsClassMenuGivesTheClassesOfItsOwnPageAfterAnotherPartitionsCommand)
{
    // Key m makes a second partition of the same text, of one part.
    OuvreBase(QStringLiteral("<m=tout> ") + essai::CorpusQuatreParties());
    fen->resize(1280, 800);
    fen->show();
    Choisira(QStringLiteral("k"));
    fen->boutonImagePartitionClick();
    ASSERT_EQ(fen->Session().pageCourante, 2);
    AnalyseMoteur();
    auto* carte = qobject_cast<TFenGrapheAFC*>(fen->Pages().CarteAFC(2));
    ASSERT_NE(carte, nullptr);
    Confirmera();
    fen->boutonImageCAHClick();
    TFenGrapheCAHformes* d = Dendrogramme(2);
    ASSERT_NE(d, nullptr);
    // The classes go onto the map of their page.
    d->BtnSupAFC->click();
    ASSERT_FALSE(carte->Classes().empty());

    Choisira(QStringLiteral("m"));
    fen->boutonImagePartitionClick();
    ASSERT_EQ(fen->Session().pageCourante, 3);
    // Back on the map by its page's tab and its own tab, a right press on a class's label.
    essai::CliqueOnglet(fen->FenMerePageFond, 2);
    essai::CliqueOnglet(Page(2)->FenPartPageFond, Page(2)->IndexOnglet(QStringLiteral("TabAFC")));
    essai::AttendMiseEnPage();
    ASSERT_TRUE(carte->isVisible());
    carte->Dispose();
    const RepereCarte r = carte->Repere();
    const QPointF point(r.versEcranX(carte->Classes()[0].x) + 2, r.versEcranY(carte->Classes()[0].y) + 2);
    const int32_t c = carte->classeSousPointeur(point.x(), point.y());
    ASSERT_GE(c, 0);
    QMouseEvent appui(QEvent::MouseButtonPress, point, carte->Surface->mapToGlobal(point), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(carte->Surface, &appui);
    const std::vector<int32_t> attendues = d->formesDeLaClasse(carte->Classes()[size_t(c)].terme);
    ASSERT_FALSE(attendues.empty());
    EXPECT_EQ(fen->Termes().formesCourantes, attendues);
    ASSERT_NE(carte->MenuCourant(), nullptr);

    // Its form list shows the same class.
    std::vector<int32_t> listees;
    modaux.Pour<TFenGrapheCAHListeFormes>(
        [&](TFenGrapheCAHListeFormes& liste) { listees.push_back(liste.NbFormes()); });
    for (QAction* a : carte->MenuCourant()->actions())
        if (a->text() == Message(302))
            a->trigger();
    modaux.Oublie<TFenGrapheCAHListeFormes>();
    EXPECT_EQ(listees, std::vector<int32_t>{int32_t(attendues.size())});
}
