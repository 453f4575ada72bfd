// The dendrogram window on clustering results written by hand for a base of five forms in three
// parts: what its mouse, menus and buttons send to the main window, the counts it projects, and
// what it shows when the results are missing.

#include "CAHEssai.h"
#include "../MenusEssai.h"

#include "TFenGrapheCAHListeFormes.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// Traced by hand, x occurs twice in part a and once in c, y once in a and once in b, z once in b
// and twice in c, w once in a and v once in c. The counts expected in the tests below come from
// this string, so a change here must be carried into them.
const QString kTokens = QStringLiteral("<k=a> x x y w <k=b> y z <k=c> x z z v");

// Holds one window with everything it points to. SetUp builds the base and the partition, Ouvre
// writes the result files and creates the window, and each test drives the handlers directly and
// then reads what the recording host stored in appels.
class Dendrogramme : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        TestFrancais::SetUp();
        essai::AppEssai();
        ASSERT_TRUE(outils.isValid());
        base = std::make_unique<essai::BaseEssai>(kTokens);
        // The partition keeps working on the base it gets as a bare pointer, so the base is built
        // first. Both numbers are looked up by name, which keeps the tests free of any assumption
        // on how the base numbers its forms and keys.
        partition = std::make_unique<Partition>(base->base.get(), base->num(QStringLiteral("@k")));
        x = base->num("x"), y = base->num("y"), z = base->num("z"), w = base->num("w"), v = base->num("v");
    }
    void TearDown() override
    {
        // The window goes first, while the base, the partition and the setup of the parent fixture
        // still stand.
        fen.reset();
        TestFrancais::TearDown();
    }
    // The final slash is part of the contract: file names are appended directly, here and in the
    // path that the error message of a missing file must show.
    QString rep() const { return outils.path() + u'/'; }
    // Classes {x, y}, {z}, an empty one, {w}, {v}, then five empty ones; shown in the order
    // 2, 1, 3 .. 10.
    void Ouvre(bool avecResultats = true)
    {
        // With false the folder stays empty, which is how a test gets a window without results.
        if (avecResultats) {
            // The list index is the class number less one, and empty lists are kept: the file
            // describes ten classes although only four hold forms.
            essai::ecritOctets(rep() + "cah_sor.txt", essai::CahSor({{x, y}, {z}, {}, {w}, {v}, {}, {}, {}, {}, {}}));
            // Read down the pairs, the first numbers give 2, 1, 3, 4 and so on to 10, the display
            // order the first test finds in the model. Both files must be written before the
            // window is built, since it has read them by the time its constructor returns.
            essai::ecritOctets(rep() + "Arbre14formes.txt", essai::Arbre({{2, 1}, {1, 9}, {3, 2}, {4, 3}, {5, 4},
                                                                         {6, 5}, {7, 6}, {8, 7}, {9, 8}, {10, 9}}));
        }
        fen = std::make_unique<TFenGrapheCAHformes>(nullptr, partition.get(),
                                                    essai::HoteEnregistreur(appels, base->base.get(), &messages, rep()));
    }
    // A point inside the box shown at that position.
    static QPoint Boite(int32_t position) { return {40, (position + 1) * 60 + 10}; }
    // Presses inside a box and releases decalage pixels below it, or above it when negative.
    // Clic(1, 15) presses at y = 130 and releases at y = 145, which toggles the selection; a
    // negative offset sends the selected classes as well.
    void Clic(int32_t position, int32_t decalage)
    {
        fen->SurfaceCAHformesMouseDown(Boite(position));
        fen->SurfaceCAHformesMouseUp(Boite(position) + QPoint(0, decalage), Qt::LeftButton);
    }
    // The flags follow the numbering of the classes, not the order on the screen: a click at
    // position 0 shows up at index 1, because class 2 is drawn first.
    std::vector<bool> Selection() const
    {
        std::vector<bool> s;
        for (const classeFormes& c : fen->Modele().classes)
            s.push_back(c.selectionnee);
        return s;
    }

    QTemporaryDir outils;
    essai::MessagesCAH messages;
    std::unique_ptr<essai::BaseEssai> base;
    std::unique_ptr<Partition> partition;
    // Declared before fen and therefore destroyed after it, so the record outlives the window
    // whose host writes into it.
    essai::AppelsCAH appels;
    std::unique_ptr<TFenGrapheCAHformes> fen;
    // The value -1 stands until SetUp has looked the forms up in the base.
    int32_t x = -1, y = -1, z = -1, w = -1, v = -1;
};

}  // namespace

TEST_F(Dendrogramme, TheWindowReadsBothResultsAndTakesItsCaptionsFromTheMessageTable)
{
    Ouvre();
    EXPECT_EQ(appels.boites, QStringList());
    // The test's message table answers with the numbers it was asked for, so a bracketed pair
    // checks which message is used, whatever the language.
    EXPECT_EQ(fen->LabelClasseFormes->text(), QStringLiteral("[269/1]"));
    EXPECT_EQ(fen->BtnGraphe->text(), QStringLiteral("[209/0]"));
    EXPECT_EQ(fen->BtnSupAFC->text(), QStringLiteral("[301/0]"));
    EXPECT_EQ(fen->BtnSupAFC->toolTip(), QStringLiteral("[301/1]"));
    // Class indices start at 0 but captions and the display order count from 1: index 0 is shown
    // as 1.
    EXPECT_EQ(fen->Modele().LibelleBoite(0), QStringLiteral("[269/0] 1"));
    EXPECT_EQ(fen->Modele().ordre, (std::vector<int32_t>{2, 1, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(fen->formesDeLaClasse(0), (std::vector<int32_t>{x, y}));
    EXPECT_EQ(fen->formesDeLaClasse(2), std::vector<int32_t>());
    // Ten is one past the last index. Both this and a negative index give an empty list instead of
    // a read outside the classes.
    EXPECT_TRUE(fen->formesDeLaClasse(10).empty());
    EXPECT_TRUE(fen->formesDeLaClasse(-1).empty());
    // Every box fits on the surface, which scrolls.
    EXPECT_GE(fen->SurfaceCAHformes->height(), 10 * 60 + 40);
    // The chart background of the main window.
    EXPECT_EQ(fen->ImageSurface().pixelColor(700, 5), QColor(250, 250, 250));
}

TEST_F(Dendrogramme, WithoutResultsTheWindowSaysSoAndShowsNoClass)
{
    Ouvre(false);
    // The box names the file with its full path, and there is only one box although the tree file
    // is absent too.
    EXPECT_EQ(appels.boites, QStringList{QStringLiteral("Erreur de lecture de fichier : ") + rep() + "cah_sor.txt"});
    EXPECT_TRUE(fen->Modele().classes.empty());
    // The point is the one Boite(0) gives, where the first box would be drawn; only the background
    // is there.
    EXPECT_EQ(fen->ImageSurface().pixelColor(40, 70), QColor(250, 250, 250));
    // An upward release would send the selection, so this and the calls after it check that each
    // handler copes with an empty model.
    Clic(0, -20);
    fen->BtnGrapheClick();
    fen->BtnEffacerClick();
    EXPECT_FALSE(fen->PopupMenuClasseFormesPopup());
    EXPECT_EQ(appels.envois, QStringList());
    // BtnEffacerClick still hands one table to the map, with no rows in it: the outer list has one
    // entry, and that entry is empty.
    EXPECT_EQ(appels.classesAFC, (std::vector<std::vector<std::vector<int32_t>>>{{}}));
}

TEST_F(Dendrogramme, ReleasingLowerSelectsAndReleasingHigherSendsEverySelectedClassToTheQueue)
{
    Ouvre();
    // Position 1 holds class 1, position 0 class 2.
    Clic(1, 15);
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(appels.envois, QStringList());
    // A selected box is framed in blue, five wide.
    EXPECT_EQ(fen->Modele().classes[0].image.pixelColor(2, 20), QColor(0, 0, 255));
    EXPECT_EQ(fen->Modele().classes[1].image.pixelColor(2, 20), QColor(163, 82, 0));

    // Class 2 is not selected yet: releasing higher first adds it, then sends the whole selection.
    // The sends go in class order, {x, y} before {z}, although class 2 is drawn above class 1.
    Clic(0, -5);
    EXPECT_EQ(Selection(), (std::vector<bool>{true, true, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(appels.envois, (QStringList{"queue::", "queue::"}));
    EXPECT_EQ(appels.formes, (std::vector<std::vector<int32_t>>{{x, y}, {z}}));
    // The number is padded to two characters, hence two spaces before 1 and a single one before 10
    // in the next test. The caption of the box itself has no padding.
    EXPECT_EQ(appels.noms, (QStringList{"[269/0]  1", "[269/0]  2"}));

    // Other buttons, and the release that ends a double-click, change nothing.
    appels.envois.clear();
    fen->SurfaceCAHformesMouseDown(Boite(2));
    fen->SurfaceCAHformesMouseUp(Boite(2), Qt::RightButton);
    // The list opened by the double-click is modal; an empty handler lets it return at once. The
    // release that follows is five pixels higher, which would otherwise select and send the class.
    appels.utilisateur.modaux.Pour<TFenGrapheCAHListeFormes>([](TFenGrapheCAHListeFormes&) {});
    fen->SurfaceCAHformesDblClick();
    fen->SurfaceCAHformesMouseUp(Boite(2) - QPoint(0, 5), Qt::LeftButton);
    EXPECT_FALSE(Selection()[2]);
    EXPECT_EQ(appels.envois, QStringList());
    // A second click deselects; off the boxes nothing changes.
    Clic(1, 15);
    EXPECT_FALSE(Selection()[0]);
    fen->SurfaceCAHformesMouseDown({400, 30});
    fen->SurfaceCAHformesMouseUp({400, 40}, Qt::LeftButton);
    EXPECT_EQ(Selection(), (std::vector<bool>{false, true, false, false, false, false, false, false, false, false}));
}

TEST_F(Dendrogramme, GrapheWithNothingSelectedSelectsTheTenClassesAndNamesNoPartition)
{
    Ouvre();
    fen->BtnGrapheClick();
    EXPECT_EQ(Selection(), std::vector<bool>(10, true));
    // Nothing stands for the sender or the partition in these ten records, since the button,
    // unlike an item of the popup, names neither.
    EXPECT_EQ(appels.envois, QStringList(10, QStringLiteral("ventilation::|")));
    EXPECT_EQ(appels.noms.size(), 10);
    EXPECT_EQ(appels.noms.back(), QStringLiteral("[269/0] 10"));
    // With a selection, only the selected classes go.
    Clic(0, 10);
    appels = {};
    fen->BtnGrapheClick();
    EXPECT_EQ(appels.envois.size(), 9);
    EXPECT_EQ(appels.formes.front(), (std::vector<int32_t>{x, y}));
}

TEST_F(Dendrogramme, SupAFCCountsEachClassPerPartAndHandsTheRowsToTheMap)
{
    Ouvre();
    // This handler does the counting, writes the file and calls the map, whatever its name
    // suggests.
    fen->BtnEffacerClick();
    // Counted by hand in "<k=a> x x y w <k=b> y z <k=c> x z z v".
    const std::vector<std::vector<int32_t>> comptes = {{3, 1, 1}, {0, 1, 2}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1},
                                                       {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(fen->ComptesParties(), comptes);
    ASSERT_EQ(appels.classesAFC.size(), 1u);
    EXPECT_EQ(appels.classesAFC[0], comptes);
    // The file opens with the UTF-8 mark and ends its lines with CR LF. Rows are numbered from 0,
    // unlike the captions, and an empty class keeps its row of zeros so that row numbers and class
    // indices stay aligned.
    const QByteArray fichier = essai::litOctets(rep() + "classesSup.txt");
    EXPECT_TRUE(fichier.startsWith("\xEF\xBB\xBF    0****0                    3    1    1\r\n"
                                   "    1****1                    0    1    2\r\n"
                                   "    2****2                    0    0    0\r\n"))
        << fichier.toStdString();
    EXPECT_TRUE(fichier.endsWith("    9****9                    0    0    0\r\n"));
}

TEST_F(Dendrogramme, ThePopupNamesItsItemsForTheMainWindowsHandlers)
{
    Ouvre();
    // No box has been pressed yet, so there is no class to name and the menu is refused.
    EXPECT_FALSE(fen->PopupMenuClasseFormesPopup());
    fen->SurfaceCAHformesMouseDown(Boite(0));
    ASSERT_TRUE(fen->PopupMenuClasseFormesPopup());
    // Opening the menu is enough to pass the class on: its forms and name reach the main window
    // before an item is chosen, so the items' handlers can work on them.
    EXPECT_EQ(appels.formes.back(), std::vector<int32_t>{z});
    EXPECT_EQ(appels.noms.back(), QStringLiteral("[269/0]  2"));
    QStringList textes, noms;
    QMenu* ventilation = nullptr;
    for (QAction* a : fen->PopupMenuClasseFormes->actions()) {
        textes << (a->isSeparator() ? QStringLiteral("-") : a->text());
        noms << a->objectName();
        if (a->menu())
            ventilation = a->menu();
    }
    EXPECT_EQ(textes, (QStringList{"[269/0]  2", "-", "[302/0]", "[22/0]", "[42/1]", "[193/0]", "[133/1]", "[290/0]"}));
    // The main window tells the commands apart by object name, so these names matter as much as
    // the captions. The title, the separator and the two entries without a direct command have
    // none.
    EXPECT_EQ(noms, (QStringList{"", "", "", "AFCversConcordance", "", "CAH4", "CAH5", "CAH6"}));
    // The pictures of the map's list, one per item.
    EXPECT_EQ(essai::IndexIcones(fen->PopupMenuClasseFormes, ListeIcones::AFC), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    ASSERT_NE(ventilation, nullptr);
    // Without a partition to offer, the submenu stays in its place but disabled, which keeps the
    // positions of the items after it.
    EXPECT_FALSE(ventilation->menuAction()->isEnabled());

    appels.partitions = {QStringLiteral("k"), QStringLiteral("t")};
    ASSERT_TRUE(fen->PopupMenuClasseFormesPopup());
    // The actions are fetched again after the second opening, as the items and the submenu found
    // earlier belong to the previous content of the menu.
    QList<QAction*> actions = fen->PopupMenuClasseFormes->actions();
    ventilation = actions[4]->menu();
    ASSERT_NE(ventilation, nullptr);
    EXPECT_TRUE(ventilation->menuAction()->isEnabled());
    ASSERT_EQ(ventilation->actions().size(), 2);
    ventilation->actions()[1]->trigger();
    actions[3]->trigger();
    actions[5]->trigger();
    actions[6]->trigger();
    actions[7]->trigger();
    // Each record starts with the kind of command and the object name of the item. CAHp1 carries
    // the index of the submenu's entry, so the second one, t, gives 1.
    EXPECT_EQ(appels.envois, (QStringList{"ventilation:CAHp1:t|t", "concordance:AFCversConcordance:|[22/0]",
                                          "carte:CAH4:|[193/0]", "croissance:CAH5:|[133/1]", "queue:CAH6:|[290/0]"}));
}

TEST_F(Dendrogramme, ADoubleClickListsTheClassWhoseChipRecoloursItsBox)
{
    Ouvre();
    const TCouleur rouge = CouleurRGB(255, 0, 0);
    QString titre;
    std::vector<int32_t> lignes;
    QPointer<TFenGrapheCAHListeFormes> ouverte;
    // The handler runs inside SurfaceCAHformesDblClick, while the list is open. It can therefore
    // check that the chart changes through the chip before the list is closed.
    appels.utilisateur.modaux.Pour<TFenGrapheCAHListeFormes>([&](TFenGrapheCAHListeFormes& liste) {
        ouverte = &liste;
        titre = liste.windowTitle();
        lignes = {liste.NbFormes(), liste.IndiceClasse()};
        // Cancelled, then confirmed.
        appels.utilisateur.couleur = [](const QColor&) { return QColor(); };
        liste.ShPastilleMouseUp();
        EXPECT_EQ(fen->Modele().classes[0].couleur, CouleurRGB(255, 219, 112));
        appels.utilisateur.couleur = [](const QColor&) { return QColor(255, 0, 0); };
        liste.ShPastilleMouseUp();
    });
    fen->SurfaceCAHformesMouseDown(Boite(1));
    fen->SurfaceCAHformesDblClick();
    EXPECT_EQ(titre, QStringLiteral("[269/0] 1"));
    EXPECT_EQ(lignes, (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(fen->Modele().classes[0].couleur, rouge);
    // The stored image of the box has been redrawn too, not just the colour value in the model.
    EXPECT_EQ(fen->Modele().classes[0].image.pixelColor(50, 30), QColor(255, 0, 0));
    // Shown modally and freed afterwards.
    EXPECT_TRUE(ouverte.isNull());

    // Off the boxes a double-click opens nothing.
    titre.clear();
    fen->SurfaceCAHformesMouseDown({500, 20});
    fen->SurfaceCAHformesDblClick();
    EXPECT_EQ(titre, QString());
}

TEST_F(Dendrogramme, TheBackgroundPictureSetsTheChartsBackgroundOnceConfirmed)
{
    Ouvre();
    // The first pass cancels the colour dialog, and the background must still be the initial grey;
    // the second confirms green, which has to reach both the host and the picture.
    appels.utilisateur.couleur = [](const QColor&) { return QColor(); };
    fen->ImageChangeColorFondClick();
    EXPECT_EQ(appels.fond, CouleurRGB(250, 250, 250));
    appels.utilisateur.couleur = [](const QColor&) { return QColor(0, 128, 0); };
    fen->ImageChangeColorFondClick();
    EXPECT_EQ(appels.fond, CouleurRGB(0, 128, 0));
    EXPECT_EQ(fen->ImageSurface().pixelColor(700, 5), QColor(0, 128, 0));
    // Without a report nothing is added.
    EXPECT_FALSE(fen->ajouterCAHAuRapport());
}
