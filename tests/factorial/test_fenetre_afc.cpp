// The window of an analysis on the partition window's AFC tab: its eigenvalue histogram and
// factor list from the engine's files, and the main window's command that runs the analysis on
// the current partition and docks the window, on a 1280 x 800 screen in four languages.

#include "AFCEssai.h"
#include "../DialoguesEssai.h"
#include "../MiseEnPageEssai.h"
#include "../shell/AttenteEssai.h"
#include "../app/FenPrincEssai.h"

#include "KVXE2userlang.h"
#include "ModeleFacteursAFC.h"
#include "TFenChoixPart.h"
#include "Configuration.h"
#include "Rapport.h"
#include "TFenGrapheAFC.h"
#include "TQuorixDragObject.h"
#include "PanneauRapport.h"
#include "baseQuorix14.h"
#include "TFenParamAFC.h"
#include "TFenStatPart.h"
#include "TOngletsCouleur.h"
#include "gestionnaireFiches14.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileInfo>
#include <QHorizontalBarSeries>
#include <QListWidget>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Four parts, part 1 supplementary, three factors.
const QByteArray kCoord =
    "    4    3\r\n(6x, 2a4,4x, 2f9.5, 4x, 30f9.5)\r\n"
    "    1 0             0.25000  0.52000      0.01000 -0.02000  0.03000\r\n"
    "    1 2             0.30000  0.40000    100.12345 -0.22000  0.23000\r\n"
    "    1 3             0.45000  0.60000      0.31000 -0.32000 -0.33000\r\n"
    "    0 1             0.70000  0.80000      0.11000 -0.12000  0.13000\r\n";
// The percentages are chosen so that cutting and rounding differ: 66.55, 23.46 and 9.99 must
// appear as 66.5, 23.4 and 9.9 in the histogram.
const QByteArray kValeurs = "  3\r\n   1      0.25000000 66.55\r\n   2      0.09000000 23.46\r\n   3      0.03500000  9.99\r\n";

// Builds the window directly on result files written by the test, with neither the main window nor
// the engine. The base has the four parts of those files, with part 1 inactive as in the
// coordinates.
class FenetreAFC : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        essai::TestFrancais::SetUp();
        essai::AppEssai();
    }
    essai::MessagesNommes messages;
    essai::BaseTable base{essai::TableAleatoire(5, 4, 3), {1, 0, 1, 1}};
    essai::DossierOutils outils{false};
};

TEST_F(FenetreAFC, ShowsTheEigenvaluesLastFactorFirstAndThePartsWithTheirCoordinates)
{
    // Both files must be in place before the window is created, because its constructor reads
    // them. Only the path of the coordinates is passed; the eigenvalues are found beside it.
    outils.Ecrit("coor_co.txt", kCoord);
    outils.Ecrit("vp15.txt", kValeurs);
    TFenGrapheAFC w(nullptr, QString(), &messages, base.partition.get(), outils.Fichier("coor_co.txt"),
                    std::make_unique<essai::AvecDialogues<HoteGrapheAFC>>());
    // Fatal on purpose: the checks that follow take first elements and would reach into empty
    // lists after a failed reading.
    ASSERT_FALSE(w.ErreurResultats().echec());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("[127/0]-k"));

    ASSERT_EQ(w.SerieHisto->count(), 1);
    const QBarSet* barres = w.SerieHisto->barSets().first();
    ASSERT_EQ(barres->count(), 3);
    // Bar 0 is the last factor: a horizontal chart draws its first category at the bottom, so this
    // order puts factor 1 at the top. The categories below must be reversed in the same way, or
    // the labels would name the wrong bars.
    EXPECT_FLOAT_EQ(float(barres->at(0)), 9.9f);
    EXPECT_FLOAT_EQ(float(barres->at(1)), 23.4f);
    EXPECT_FLOAT_EQ(float(barres->at(2)), 66.5f);
    EXPECT_TRUE(w.SerieHisto->isLabelsVisible());
    const auto axes = w.SerieHisto->attachedAxes();
    auto* facteurs = qobject_cast<QBarCategoryAxis*>(axes.isEmpty() ? nullptr : axes.first());
    ASSERT_NE(facteurs, nullptr);
    EXPECT_EQ(facteurs->categories(), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(w.GrapheHisto->chart()->title(), QStringLiteral("[199/0]"));
    EXPECT_EQ(w.ValeursPropres(), (std::vector<double>{0.25, 0.09, 0.035}));
    // The inverse of the square root of the eigenvalue: 0.25 has the root 0.5, which gives 2.
    EXPECT_DOUBLE_EQ(w.RacinesInverses()[0], 2.0);

    // One row per part, its name, mass and distance, then every factor; in French notation.
    const ModeleFacteursAFC& m = *w.ModeleFacteurs;
    ASSERT_EQ(w.LVFact->model(), &m);
    EXPECT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.columnCount(), 6);
    EXPECT_EQ(m.Entetes(), (QStringList{"[274/0]", "[275/0]", "[276/0]", "f1", "f2", "f3"}));
    // Row 1 is part 1, although its line comes last in the file, after the active parts. Rows
    // follow the partition's numbering, not the order of reading.
    EXPECT_EQ(m.Texte(1, 0), QStringLiteral("p00001"));
    EXPECT_EQ(m.Texte(1, 1), QStringLiteral("0,700"));
    EXPECT_EQ(m.Texte(0, 2), QStringLiteral("0,520"));
    // Masses and distances keep three decimals, coordinates two, so 100.12345 becomes 100,12. The
    // value also fills its nine columns entirely, which checks that fields are cut by position and
    // not at spaces.
    EXPECT_EQ(m.Texte(2, 3), QStringLiteral("100,12"));
    EXPECT_EQ(m.Texte(3, 5), QStringLiteral("-0,33"));
    // The role returns horizontal and vertical flags together; the mask keeps only the one being
    // checked. Names go to the left, numbers to the right.
    EXPECT_EQ(m.data(m.index(0, 0), Qt::TextAlignmentRole).toInt() & Qt::AlignLeft, Qt::AlignLeft);
    EXPECT_EQ(m.data(m.index(0, 4), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    // After construction the export file holds the line of captions and nothing else; it starts
    // with the UTF-8 mark and each caption is followed by a semicolon.
    EXPECT_EQ(outils.Lit("AFCfacteurs.csv"), "\xEF\xBB\xBF[274/0];[275/0];[276/0];f1;f2;f3;\n");

    // The map first; the chooser's items in page order, the tree on the map's page.
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheetGraph);
    // The chooser's entries 1 to 3 have a page each, while entry 0 shares the page of the map with
    // entry 3. Starting with 1 forces a real change from the page shown at first.
    const std::pair<int, QWidget*> pages[] = {{1, w.TabSheetHisto}, {2, w.TabSheetFact}, {3, w.TabSheetGraph}, {0, w.TabSheetGraph}};
    for (const auto& [vue, page] : pages) {
        w.ComboBoxAffichageAFC->setCurrentIndex(vue);
        EXPECT_EQ(w.PageControl1->currentWidget(), page) << vue;
    }
}

TEST_F(FenetreAFC, FilesThatCannotBeReadLeaveEmptyPages)
{
    // The stars replace exactly nine characters, so the other columns keep their places and the
    // overflowed number is the only fault in the file.
    outils.Ecrit("coor_co.txt", QByteArray(kCoord).replace("100.12345", "*********"));
    outils.Ecrit("vp15.txt", kValeurs);
    TFenGrapheAFC w(nullptr, QString(), &messages, base.partition.get(), outils.Fichier("coor_co.txt"),
                    std::make_unique<essai::AvecDialogues<HoteGrapheAFC>>());
    EXPECT_EQ(w.ErreurResultats().genre, ErreurLecture::Etoiles);
    EXPECT_EQ(w.ModeleFacteurs->rowCount(), 0);
    // The eigenvalue file is sound, yet the histogram stays empty too: one unreadable file empties
    // both pages. The bar set itself still exists, so taking the first one is valid.
    EXPECT_EQ(w.SerieHisto->barSets().first()->count(), 0);
}

// --- The main window's command -------------------------------------------------------------------

// Key k cuts the text into three parts, key t into two.
const QString kTexte = QStringLiteral(
    "<k=a> <t=x> le chat dort sur le lit . le chien dort . le chat mange . "
    "<k=b> le chien mange la soupe . le chat mange le pain . la souris court . "
    "<k=c> <t=y> la souris dort sous le lit . le chat court . le chien dort sur le lit .");

// Runs the command in the real main window with a real engine. Ouvre must come first in each test:
// it starts the program, opens the base, installs the engine and registers the answer to the
// parameter dialog.
class CommandeAFC : public essai::FenPrincEssai {
protected:
    // Opens the fixture's base unless another is given. The checks inside are fatal for this
    // function only, so a test that calls it goes on to its own checks.
    void Ouvre(const essai::BaseEssai* autre = nullptr)
    {
        Demarre();
        ASSERT_TRUE(fen->OuvreBase((autre ? *autre : base).base->Prefixe() + QStringLiteral("par")));
        // The engine comes with the installation, in the tools folder.
        QDir().mkpath(fen->Programme().repUtils);
        // The folder has to exist before the engine is copied into it, hence the mkpath just
        // above.
        ASSERT_NO_FATAL_FAILURE(essai::CopieOutil(QStringLiteral("facalc"), fen->Programme().repUtils));
        // The user keeps every form and confirms.
        modaux.Pour<TFenParamAFC>([this](TFenParamAFC& d) {
            ++dialogues;
            d.CSpinEdit1->setValue(1);
            d.BitBtnOKClick();
            return d.result();
        });
    }
    // Gives null when the page has no map, so a test can check for absence as well as presence.
    TFenGrapheAFC* Carte(int32_t page) const
    {
        return qobject_cast<TFenGrapheAFC*>(fen->Pages().CarteAFC(page));
    }

    essai::BaseEssai base{kTexte};
    int dialogues = 0;
};

TEST_F(CommandeAFC, FromTheCorpusPageTheCommandAsksForAPartitionFirst)
{
    Ouvre();
    // This first answer gives the command no partition, so it ends before the parameter dialog and
    // adds no page.
    Choisira(QStringLiteral("k"), false);
    fen->boutonImageAFCClick();
    EXPECT_EQ(dialogues, 0);
    EXPECT_EQ(fen->FenMerePageFond->count(), 2);

    Choisira(QStringLiteral("k"));
    fen->boutonImageAFCClick();
    EXPECT_EQ(dialogues, 1);
    // Two pages were open before, so the partition's new page has index 2.
    TFenStatPart* w = fen->Pages().Statistiques(2);
    ASSERT_NE(w, nullptr);
    TFenGrapheAFC* carte = Carte(2);
    ASSERT_NE(carte, nullptr);
    EXPECT_EQ(w->FenAFC(), carte);
    EXPECT_EQ(carte->parentWidget(), w->TabAFC);
    // Key k makes three parts, which allow two factors: just enough for a plane.
    EXPECT_EQ(carte->Points().n, 3);
    EXPECT_EQ(carte->Points().p, 2);
    EXPECT_EQ(carte->partition(), fen->Session().PartitionCourante());
    EXPECT_TRUE(w->OngletsVisibles().contains(QStringLiteral("TabAFC")));
    EXPECT_EQ(w->FenPartPageFond->currentWidget(), w->TabAFC);
    // The current sheet is found by page and tab together, and commands such as the report depend
    // on it, so docking has to make the new tab current.
    EXPECT_EQ(fen->gestionnaireFiches->PaireCourante(), (PositionFiche{2, 2}));
    EXPECT_EQ(fen->TypeFicheCourante(), QStringLiteral("AFC"));
    EXPECT_EQ(boites, QStringList());

    // A new analysis replaces the window of the page.
    const QPointer<TFenGrapheAFC> premiere = carte;
    fen->boutonImageAFCClick();
    EXPECT_EQ(dialogues, 2);
    EXPECT_TRUE(premiere.isNull());
    ASSERT_NE(Carte(2), nullptr);
    EXPECT_EQ(w->FenAFC(), Carte(2));
}

TEST_F(CommandeAFC, TheWindowStaysLiveAndItsGaugeMovesWhileTheEngineRuns)
{
    Ouvre();
    fen->show();
    // The engine is slowed down because a run on such a small table would end before the gauge
    // could be seen moving.
    ASSERT_TRUE(essai::RalentitOutil(fen->Programme().repUtils, QStringLiteral("facalc"), essai::kAttenteOutil));
    Choisira(QStringLiteral("k"));
    // The observer has to exist before the click: the command returns only after the run, so
    // everything it watches happens inside that call.
    const essai::ObservateurJauge observateur(fen->Statut().Jauge());
    fen->boutonImageAFCClick();
    observateur.VerifieAttenteVivante();
    EXPECT_EQ(boites, QStringList());
    EXPECT_NE(Carte(2), nullptr);
}

TEST_F(CommandeAFC, TheDockedMapUsesTheMainWindowsSettingsAndReportsThroughTheAddCommand)
{
    Ouvre();
    Choisira(QStringLiteral("k"));
    fen->boutonImageAFCClick();
    TFenGrapheAFC* carte = Carte(2);
    ASSERT_NE(carte, nullptr);
    // The background is the main window's chart background, and the map writes it back.
    fen->Programme().config->couleurFondGraphiques = CouleurRGB(10, 20, 30);
    const QImage image = carte->Image();
    // The bottom right corner is taken as a point where only background is drawn.
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(10, 20, 30));
    fen->Dialogues().ChoixCouleur = [](const QColor&) { return QColor(1, 2, 3); };
    carte->ImageChangeColorFondClick();
    EXPECT_EQ(fen->Programme().config->couleurFondGraphiques, CouleurRGB(1, 2, 3));

    // A form dropped on the map becomes the current term through its menu.
    const int32_t chat = fen->Session().Base()->LocFormDic(QStringLiteral("chat"));
    // A drag object for a single form; its number goes into the first place of Entites, as a drag
    // from a list would leave it.
    TTgenDragObject o(nullptr, 1, 0xFFFFFF, QString());
    o.Entites[0] = chat;
    carte->SurfaceDragDrop(&o, false);
    ASSERT_EQ(carte->Termes().size(), 1u);
    // The labels must be laid out before a position is read, as the click below aims at the place
    // of the first term.
    carte->Dispose();
    const RepereCarte r = carte->Repere();
    // The term's coordinates are turned into screen pixels, and two more in each direction bring
    // the point inside the label rather than on its edge.
    carte->SurfaceMouseDown(Qt::RightButton, Qt::NoModifier,
                            QPoint(int(r.versEcranX(carte->Termes()[0].x)) + 2, int(r.versEcranY(carte->Termes()[0].y)) + 2));
    EXPECT_EQ(fen->Termes().formesCourantes, std::vector<int32_t>{chat});

    fen->panneauRapport->buttonImageAjouteRapportClick();
    ASSERT_TRUE(RapportCourant());
    ASSERT_EQ(RapportCourant()->getElements().size(), 1u);
    EXPECT_EQ(RapportCourant()->getElements()[0].second->getTitre(), carte->windowTitle() + QStringLiteral("(1)"));
}

TEST_F(CommandeAFC, PartitionsThatGiveNoPlaneAreRefused)
{
    Ouvre();
    // Key t gives two parts, hence a single factor and no plane. The refusal comes before the
    // parameter dialog, as the counter shows.
    Choisira(QStringLiteral("t"));
    fen->boutonImageAFCClick();
    EXPECT_EQ(dialogues, 0);
    EXPECT_EQ(boites, QStringList{fen->Programme().tableMessages->RetourneMessage(201, 0)});

    boites.clear();
    Choisira(QStringLiteral("k"));
    // Opening the partition page first makes the partition current, so that one of its parts can
    // be switched off. Two of three stay active, which is refused with another message than a
    // partition of two parts.
    fen->boutonImagePartitionClick();
    fen->Session().PartitionCourante()->PartiesActives[1] = 0;
    fen->boutonImageAFCClick();
    EXPECT_EQ(dialogues, 0);
    EXPECT_EQ(boites, QStringList{fen->Programme().tableMessages->RetourneMessage(500, 0)});
    // If the message were missing from the table, the comparison above would match one empty text
    // with another.
    EXPECT_FALSE(fen->Programme().tableMessages->RetourneMessage(500, 0).isEmpty());
}

TEST_F(CommandeAFC, AFailedRunDocksNothing)
{
    Ouvre();
    QFile::remove(fen->Programme().repUtils + QStringLiteral("facalc"));
    Choisira(QStringLiteral("k"));
    // The page is opened beforehand so that it exists whatever the analysis does; the last check
    // can then ask it for its map.
    fen->boutonImagePartitionClick();
    fen->boutonImageAFCClick();
    // The missing engine is noticed only when the run starts, so the dialog does open and the
    // failure is reported from there.
    EXPECT_EQ(dialogues, 1);
    ASSERT_EQ(boites.size(), 1);
    EXPECT_TRUE(boites[0].startsWith(fen->Programme().tableMessages->RetourneMessage(502, 0))) << boites[0].toStdString();
    EXPECT_EQ(Carte(2), nullptr);
    EXPECT_EQ(fen->Pages().Statistiques(2)->FenAFC(), nullptr);
}

// Eight parts, and four forms of frequency 30 or more among rare ones: at minimum frequency 20
// the four forms allow three factors, not the seven of the parts, and the analysis runs; at 40
// two forms are left, and the refusal says so, as does a table that cannot be written.
TEST_F(CommandeAFC, TheFactorCountFollowsTheFormsAndARefusalSaysItsCause)
{
    QString texte;
    // Summed over the eight parts, a and b reach 52 each, d 37 and c 30, while each r form occurs
    // once. A minimum of 20 thus keeps four forms and 40 keeps only a and b.
    for (int j = 0; j < 8; ++j) {
        texte += QStringLiteral(" <k=p%1>").arg(j);
        for (const auto& [forme, n] : {std::pair{" a", 3 + j}, std::pair{" b", 10 - j}, std::pair{" c", 2 + 2 * (j % 3)},
                                       std::pair{" d", 2 + j * 5 % 7}})
            texte += QString::fromLatin1(forme).repeated(n);
        texte += QStringLiteral(" r%1").arg(j);
    }
    const essai::BaseEssai huit{texte};
    // The language must be set before Ouvre, which starts the program and reads the settings.
    EcritIni({QStringLiteral("langueInterface=EN")});
    Ouvre(&huit);
    Choisira(QStringLiteral("k"));
    // One run of the command at a given minimum frequency. It replaces the handler registered by
    // Ouvre and copies the row and factor counts before OK is clicked, while the dialog still
    // shows what the frequency alone produced.
    const auto lance = [&](int frequence, QStringList* valeurs) {
        boites.clear();
        modaux.Pour<TFenParamAFC>([&](TFenParamAFC& d) {
            d.CSpinEdit1->setValue(frequence);
            *valeurs = {d.EdNI->text(), d.EdNF->text()};
            d.BitBtnOKClick();
            // A refusal keeps the dialog for another try.
            EXPECT_EQ(d.result() == QDialog::Accepted, boites.isEmpty());
            return d.result();
        });
        fen->boutonImageAFCClick();
    };
    QStringList valeurs;
    lance(20, &valeurs);
    EXPECT_EQ(valeurs, (QStringList{"4", "3"}));
    EXPECT_EQ(boites, QStringList());
    ASSERT_NE(Carte(2), nullptr);
    EXPECT_EQ(Carte(2)->Points().p, 3);

    lance(40, &valeurs);
    EXPECT_EQ(valeurs, (QStringList{"2", "1"}));
    // The message has two places, filled with the number of forms left and the minimum frequency
    // that caused it.
    EXPECT_EQ(boites, QStringList{fen->Programme().tableMessages->RetourneMessage(657, 0).arg(2).arg(40)});
    EXPECT_TRUE(boites.value(0).startsWith(QStringLiteral("Only 2 form"))) << boites.value(0).toStdString();

    // The tools folder holds a folder where the table goes.
    const QString cadon = fen->Programme().repUtils + QStringLiteral("cadon.txt");
    // The successful run at 20 left this table behind. It must be removed before a folder can take
    // its name, and a folder there makes the opening for writing fail whatever the user's rights.
    ASSERT_TRUE(QFile::remove(cadon));
    ASSERT_TRUE(QDir().mkdir(cadon));
    lance(20, &valeurs);
    ASSERT_EQ(boites.size(), 1);
    // Two lines are expected: the refusal itself, then the path with the system's own reason.
    // EISDIR is the error for writing to a folder, so its text is asked of the system rather than
    // spelled out.
    EXPECT_EQ(boites[0], fen->Programme().tableMessages->RetourneMessage(660, 0) + u'\n'
                             + fen->Programme().tableMessages->RetourneMessage(655, 0).arg(cadon, QString::fromLocal8Bit(std::strerror(EISDIR))));
}

class CommandeAFCEcran : public CommandeAFC, public ::testing::WithParamInterface<const char*> {};

TEST_P(CommandeAFCEcran, TheDockedWindowFitsTheScreen)
{
    // Written before Ouvre for the same reason as above: the captions are chosen when the program
    // starts.
    EcritIni({QStringLiteral("langueInterface=") + QLatin1String(GetParam())});
    Ouvre();
    fen->resize(1280, 800);
    fen->show();
    Choisira(QStringLiteral("k"));
    fen->boutonImageAFCClick();
    ASSERT_NE(Carte(2), nullptr);
    for (int vue : {0, 1, 2, 3}) {
        SCOPED_TRACE(vue);
        Carte(2)->ComboBoxAffichageAFC->setCurrentIndex(vue);
        essai::AttendMiseEnPage();
        // A docked page whose minimum size is too large would push the main window beyond the size
        // it was given, so the size is checked again for each view.
        EXPECT_EQ(fen->size(), QSize(1280, 800));
        EXPECT_TRUE(Carte(2)->isVisible());
        // The whole main window is examined, not just the map, since a wide docked page can
        // squeeze the panels around it.
        EXPECT_EQ(essai::DefautsMiseEnPage(fen.get()).join(u'\n').toStdString(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Langues, CommandeAFCEcran, ::testing::Values("FR", "EN", "DE", "RU"));

}  // namespace
