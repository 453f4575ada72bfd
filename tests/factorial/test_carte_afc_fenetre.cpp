// The AFC map window on a small analysis whose positions are worked by hand: the map grabbed
// offscreen, forms and groups dropped on it, selection by click and rubber band, the menus and
// what they send to the main window, factor changes, zoom, report items with their data file,
// and the part-text extract window.

#include "AFCEssai.h"
#include "CarteAFCEssai.h"
#include "../DialoguesEssai.h"
#include "../MenusEssai.h"
#include "../MiseEnPageEssai.h"
#include "../base/BaseEssai.h"

#include "ModeleFacteursAFC.h"
#include "Rapport.h"
#include "TFenGrapheAFC.h"
#include "TFenGrapheAFCExtraitTextePartie.h"
#include "TexteEnPages.h"
#include "TQuorixDragObject.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QTextDocument>

#include <cmath>
#include <iterator>

namespace {

// Four parts, part 1 supplementary, three factors; eigenvalues 0.25, 0.04 and 0.01 (inverse
// roots 2, 5 and 10).
const QByteArray kCoord =
    "    4    3\r\n(6x, 2a4,4x, 2f9.5, 4x, 30f9.5)\r\n"
    "    1 0             0.25000  0.52000      0.50000  0.20000  0.10000\r\n"
    "    0 1             0.10000  0.80000     -0.40000  0.10000  0.00000\r\n"
    "    1 2             0.30000  0.40000     -0.30000 -0.50000  0.20000\r\n"
    "    1 3             0.35000  0.60000      0.10000  0.40000 -0.30000\r\n";
const QByteArray kValeurs =
    "  3\r\n   1      0.25000000 83.33\r\n   2      0.04000000 13.33\r\n   3      0.01000000  3.33\r\n";

class CarteAFCFenetre : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        essai::TestFrancais::SetUp();
        essai::AppEssai();
        outils.Ecrit("coor_co.txt", kCoord);
        outils.Ecrit("vp15.txt", kValeurs);
        w = std::make_unique<TFenGrapheAFC>(nullptr, QString(), &messages, base.partition.get(),
                                            outils.Fichier("coor_co.txt"), std::make_unique<Hote>(*this));
        w->resize(900, 700);
        w->show();
        essai::AttendMiseEnPage();
        w->Dispose();
    }
    void TearDown() override
    {
        w.reset();
        essai::TestFrancais::TearDown();
    }

    // Form i of the table, dropped with or without Control.
    void Depose(std::vector<int32_t> formes, bool controle, int32_t couleur = 0x0000FF)
    {
        TTgenDragObject o(nullptr, int32_t(formes.size()), couleur, QString());
        for (size_t k = 0; k < formes.size(); ++k)
            o.Entites[k] = base.Entree(formes[k]);
        w->SurfaceDragDrop(&o, controle);
        w->Dispose();
    }
    const TFenGrapheAFC::bitmapTgen* Terme(const QString& libelle) const
    {
        for (const auto& t : w->Termes())
            if (t.libelle == libelle)
                return &t;
        return nullptr;
    }
    // A pixel inside the drawn label of part p, clear of its text.
    QPoint DansEtiquette(int32_t p) const
    {
        const auto& f = w->FichesParties()[size_t(p)];
        const RepereCarte r = w->Repere();
        return {int(r.versEcranX(f.x) + 20) + 2, int(r.versEcranY(f.y)) + f.hauteur - 3};
    }
    std::vector<uint8_t> Selection() const { return base.partition->PartiesSelectionnees; }

    essai::MessagesNommes messages;
    // Forms by parts; f1 is only in the supplementary part.
    essai::BaseTable base{{{2, 5, 0, 2}, {0, 3, 0, 0}, {1, 0, 3, 0}}, {1, 0, 1, 1}};
    essai::DossierOutils outils{false};
    // What the map sends to the main window, kept by the fixture.
    class Hote : public essai::AvecDialogues<HoteGrapheAFC> {
    public:
        explicit Hote(CarteAFCFenetre& essai) : m_essai(essai) {}
        Rapport* RapportCourant() const override { return m_essai.rapportCourant; }
        void AfficheStatut(const QString& t) override { m_essai.statuts << t; }
        void Concordance(QObject* item) override { m_essai.concordances << (item ? item->objectName() : QString()); }
        void FixeTermeCourant(int32_t t) override { m_essai.termeCourant = t; }
        void AfficheIntervallesCarte(const std::vector<std::pair<int32_t, int32_t>>& i) override
        {
            m_essai.intervalles = i;
        }

    private:
        CarteAFCFenetre& m_essai;
    };
    Rapport* rapportCourant = nullptr;
    std::unique_ptr<TFenGrapheAFC> w;
    QStringList statuts, concordances;
    int32_t termeCourant = -1;
    std::vector<std::pair<int32_t, int32_t>> intervalles;
};

TEST_F(CarteAFCFenetre, TheMapGrabbedOffscreenShowsAxesAndPartLabels)
{
    ASSERT_FALSE(w->ErreurResultats().echec());
    EXPECT_EQ(w->PageControl1->currentWidget(), w->TabSheetGraph);
    EXPECT_EQ(w->cbAxeX->count(), 3);
    const QImage image = w->Image();
    ASSERT_EQ(image.size(), w->Surface->size());
    // Active parts in the fill colour (0x0080FFFF: red and green full, blue 128), the
    // supplementary part hatched over the background.
    for (int32_t p : {0, 2, 3}) {
        ASSERT_EQ(w->fichePartieSousPointeur(DansEtiquette(p).x(), DansEtiquette(p).y()), p);
        EXPECT_EQ(image.pixelColor(DansEtiquette(p)), QColor(255, 255, 128)) << p;
    }
    EXPECT_NE(image.pixelColor(DansEtiquette(1)), QColor(255, 255, 128));
    EXPECT_EQ(w->FichesParties()[1].libelle, QStringLiteral("p00001"));
    // The vertical axis, in the axis colour 0x000000FF (red), at the screen x of 0.
    const int x0 = int(w->Repere().versEcranX(0));
    int rouges = 0;
    for (int y = 0; y < image.height(); ++y)
        rouges += image.pixelColor(x0, y) == QColor(255, 0, 0);
    EXPECT_GT(rouges, image.height() / 2);
}

TEST_F(CarteAFCFenetre, DroppedFormsArePlacedByTheActivePartsAndGroupsMergeWithoutControl)
{
    // f0 + f2 merged: counts (3, 5, 3, 2) over the active parts 0, 2, 3: x = 0.8 / 8 x 2, y = -0.1 / 8 x 5.
    Depose({0, 2}, false);
    EXPECT_EQ(w->LabelDBG->text(), QStringLiteral("FALSE"));
    // The Control state is the developer's: nothing of it shows in the tool bar.
    EXPECT_FALSE(w->LabelDBG->isVisibleTo(w.get()));
    for (const QLabel* l : w->PanSup->findChildren<QLabel*>()) {
        if (l->isVisibleTo(w.get())) {
            EXPECT_NE(l->text(), QStringLiteral("FALSE")) << l->objectName().toStdString();
        }
    }
    ASSERT_EQ(w->Termes().size(), 1u);
    const auto& g = w->Termes()[0];
    EXPECT_EQ(g.libelle, QStringLiteral("f0+"));
    EXPECT_TRUE(g.groupe);
    EXPECT_NEAR(g.x, 0.2, 1e-6);
    EXPECT_NEAR(g.y, -0.0625, 1e-6);

    // With Control, one term a form.
    Depose({0, 2}, true);
    EXPECT_EQ(w->LabelDBG->text(), QStringLiteral("TRUE"));
    ASSERT_EQ(w->Termes().size(), 3u);
    ASSERT_TRUE(Terme("f0") && Terme("f2"));
    EXPECT_NEAR(Terme("f0")->x, 0.6, 1e-6);
    EXPECT_NEAR(Terme("f0")->y, 1.5, 1e-6);
    EXPECT_NEAR(Terme("f2")->x, -0.2, 1e-6);
    EXPECT_NEAR(Terme("f2")->y, -1.625, 1e-6);
    EXPECT_FALSE(Terme("f2")->groupe);

    // The same label again replaces the term in place, wherever it was dragged.
    const RepereCarte r = w->Repere();
    const QPoint surF0(int(r.versEcranX(Terme("f0")->x)) + 2, int(r.versEcranY(Terme("f0")->y)) + 2);
    w->SurfaceMouseDown(Qt::LeftButton, Qt::NoModifier, surF0);
    w->SurfaceMouseUp(Qt::LeftButton, Qt::NoModifier, surF0 + QPoint(60, 0));
    ASSERT_NEAR(Terme("f0")->x, 0.6 + r.largeurVersDonnees(60), 1e-5);
    Depose({0}, false);
    EXPECT_EQ(w->Termes().size(), 3u);
    EXPECT_NEAR(Terme("f0")->x, 0.6, 1e-6);

    // A form found only in the supplementary part has no place: refused, and said.
    Depose({1}, false);
    EXPECT_EQ(w->Termes().size(), 3u);
    ASSERT_EQ(statuts.size(), 1);
    EXPECT_TRUE(statuts[0].startsWith(QStringLiteral("[515/0]"))) << statuts[0].toStdString();

    // Anything but a group changes nothing.
    TPartDragObject partie(nullptr, 1);
    w->SurfaceDragDrop(&partie, false);
    EXPECT_EQ(w->Termes().size(), 3u);
}

TEST_F(CarteAFCFenetre, ClicksAndTheRubberBandSelectActiveParts)
{
    const auto clic = [this](int32_t p, Qt::KeyboardModifiers touches) {
        const QPoint pt = DansEtiquette(p);
        w->SurfaceMouseDown(Qt::LeftButton, touches, pt);
        w->SurfaceMouseUp(Qt::LeftButton, touches, pt);
        w->Dispose();
    };
    clic(0, Qt::NoModifier);
    EXPECT_EQ(Selection(), (std::vector<uint8_t>{1, 0, 0, 0}));
    clic(2, Qt::ControlModifier);
    EXPECT_EQ(Selection(), (std::vector<uint8_t>{1, 0, 1, 0}));
    EXPECT_EQ(w->FichesParties()[2].epaisseurCadre, 3);
    // A supplementary part: the selection goes, nothing is selected.
    clic(1, Qt::NoModifier);
    EXPECT_EQ(Selection(), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(base.partition->PartiesActives[1], 0);

    // A band over the whole map selects every part and makes the supplementary one active.
    const QPoint coin(w->Surface->width() - 1, w->Surface->height() - 1);
    w->SurfaceMouseDown(Qt::LeftButton, Qt::NoModifier, coin);
    w->SurfaceMouseMove(Qt::LeftButton, QPoint(0, 0));
    w->SurfaceMouseUp(Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
    EXPECT_EQ(Selection(), (std::vector<uint8_t>{1, 1, 1, 1}));
    EXPECT_EQ(base.partition->PartiesActives, (std::vector<uint8_t>{1, 1, 1, 1}));
}

TEST_F(CarteAFCFenetre, DraggingALabelMovesItButNotThePart)
{
    const QPoint depart = DansEtiquette(3);
    const RepereCarte r = w->Repere();
    w->SurfaceMouseDown(Qt::LeftButton, Qt::NoModifier, depart);
    w->SurfaceMouseUp(Qt::LeftButton, Qt::NoModifier, depart + QPoint(40, 30));
    EXPECT_NEAR(w->FichesParties()[3].x, 0.1 + r.largeurVersDonnees(40), 1e-9);
    EXPECT_NEAR(w->FichesParties()[3].y, 0.4 - r.hauteurVersDonnees(30), 1e-9);
    EXPECT_DOUBLE_EQ(w->Points().X()[3], 0.1);
}

TEST_F(CarteAFCFenetre, PointingFindsTheLabelsAsTheCommandsLeftThemWithoutADrawingBetween)
{
    // The merged f0 + f2, and a class of the same counts, fall at (0.2, -0.0625), inside the
    // map of the parts laid out at the start.
    const RepereCarte r = w->Repere();
    const QPoint p(int(r.versEcranX(0.2)) + 2, int(r.versEcranY(-0.0625)) + 2);
    ASSERT_EQ(w->termeSousPointeur(p.x(), p.y()), -1);
    TTgenDragObject groupe(nullptr, 2, 0x0000FF, QString());
    groupe.Entites = {base.Entree(0), base.Entree(2)};
    w->SurfaceDragDrop(&groupe, false);
    ASSERT_EQ(w->Termes().size(), 1u);
    EXPECT_EQ(w->termeSousPointeur(p.x(), p.y()), 0);

    // Hidden by the display options, then shown again.
    w->appliquerOptionsAffichage(0, 1, 0);
    EXPECT_EQ(w->termeSousPointeur(p.x(), p.y()), -1);
    w->appliquerOptionsAffichage(0, 0, 0);
    EXPECT_EQ(w->termeSousPointeur(p.x(), p.y()), 0);

    // Dragged down: found where it was let go, no longer where it was.
    w->SurfaceMouseDown(Qt::LeftButton, Qt::NoModifier, p);
    w->SurfaceMouseUp(Qt::LeftButton, Qt::NoModifier, p + QPoint(0, 80));
    EXPECT_EQ(w->termeSousPointeur(p.x(), p.y()), -1);
    const RepereCarte r2 = w->Repere();
    const QPoint bas(int(r2.versEcranX(w->Termes()[0].x)) + 2, int(r2.versEcranY(w->Termes()[0].y)) + 2);
    EXPECT_GT(bas.y(), p.y() + 40);
    EXPECT_EQ(w->termeSousPointeur(bas.x(), bas.y()), 0);

    // Removed from its menu: nothing there any more.
    w->SurfaceMouseDown(Qt::RightButton, Qt::NoModifier, bas);
    ASSERT_NE(w->MenuCourant(), nullptr);
    essai::Item(w->MenuCourant(), QStringLiteral("[68/0]"))->trigger();
    ASSERT_TRUE(w->Termes().empty());
    EXPECT_EQ(w->termeSousPointeur(bas.x(), bas.y()), -1);

    // A class placed, then taken away by the display options.
    w->ajouterLignesSupplementaires({{3, 5, 3, 2}});
    ASSERT_EQ(w->Classes().size(), 1u);
    EXPECT_EQ(w->classeSousPointeur(p.x(), p.y()), 0);
    w->appliquerOptionsAffichage(0, 0, 2);
    EXPECT_EQ(w->classeSousPointeur(p.x(), p.y()), -1);
}

TEST_F(CarteAFCFenetre, WithAHostOfDefaultsEveryItemOfTheTermAndClassMenusDoesNothing)
{
    TFenGrapheAFC seule(nullptr, QString(), &messages, base.partition.get(), outils.Fichier("coor_co.txt"),
                        std::make_unique<essai::AvecDialogues<HoteGrapheAFC>>());
    seule.resize(900, 700);
    seule.show();
    essai::AttendMiseEnPage();
    seule.Dispose();
    const RepereCarte r = seule.Repere();
    const QPoint p(int(r.versEcranX(0.2)) + 2, int(r.versEcranY(-0.0625)) + 2);
    const auto toutDeclencher = [](const QMenu* menu) {
        std::vector<const QMenu*> menus{menu};
        for (size_t i = 0; i < menus.size(); ++i)
            for (QAction* a : menus[i]->actions()) {
                if (a->menu())
                    menus.push_back(a->menu());
                else
                    a->trigger();
            }
    };
    seule.ajouterLignesSupplementaires({{3, 5, 3, 2}});
    seule.SurfaceMouseDown(Qt::RightButton, Qt::NoModifier, p);
    ASSERT_NE(seule.MenuCourant(), nullptr);
    // The forms of a class are listed only by a host that can.
    const QAction* formes = essai::Item(seule.MenuCourant(), QStringLiteral("[302/0]"));
    ASSERT_NE(formes, nullptr);
    EXPECT_FALSE(formes->isEnabled());
    toutDeclencher(seule.MenuCourant());

    TTgenDragObject f2(nullptr, 1, 0x0000FF, QString());
    f2.Entites = {base.Entree(2)};
    seule.SurfaceDragDrop(&f2, false);
    seule.appliquerOptionsAffichage(0, 0, 2);
    ASSERT_EQ(seule.Termes().size(), 1u);
    seule.Dispose();
    const RepereCarte r2 = seule.Repere();
    const QPoint surF2(int(r2.versEcranX(seule.Termes()[0].x)) + 2, int(r2.versEcranY(seule.Termes()[0].y)) + 2);
    seule.SurfaceMouseDown(Qt::RightButton, Qt::NoModifier, surF2);
    ASSERT_NE(seule.MenuCourant(), nullptr);
    ASSERT_NE(essai::Item(seule.MenuCourant(), QStringLiteral("[68/0]")), nullptr);
    toutDeclencher(seule.MenuCourant());
    EXPECT_TRUE(seule.Termes().empty());
}

QStringList Textes(const QMenu* menu)
{
    QStringList t;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            t << a->text();
    return t;
}

using essai::Item;

TEST_F(CarteAFCFenetre, RightClicksOpenTheMenuOfWhatIsUnderThePointer)
{
    // On a term: its entry becomes the current term; the concordance item names itself for the routing.
    Depose({2}, false);
    const RepereCarte r = w->Repere();
    const auto& t = w->Termes()[0];
    const QPoint surTerme(int(r.versEcranX(t.x)) + 2, int(r.versEcranY(t.y)) + 2);
    ASSERT_EQ(w->termeSousPointeur(surTerme.x(), surTerme.y()), 0);
    w->SurfaceMouseDown(Qt::RightButton, Qt::NoModifier, surTerme);
    ASSERT_NE(w->MenuCourant(), nullptr);
    EXPECT_EQ(termeCourant, base.Entree(2));
    QAction* concordance = Item(w->MenuCourant(), QStringLiteral("[22/0]"));
    ASSERT_NE(concordance, nullptr);
    EXPECT_TRUE(concordance->isEnabled());
    // The map's own pictures: label, distribution, concordance, section map, remove.
    EXPECT_EQ(essai::IndexIcones(w->MenuCourant(), ListeIcones::AFC), (std::vector<int>{10, 1, 3, 4, 11}));
    EXPECT_EQ(essai::IndexIcones(essai::SousMenu(w->MenuCourant(), QStringLiteral("[42/1]")), ListeIcones::AFC),
              std::vector<int>{4});
    concordance->trigger();
    EXPECT_EQ(concordances, QStringList{QStringLiteral("AFCversConcordance")});
    Item(w->MenuCourant(), QStringLiteral("[68/0]"))->trigger();
    EXPECT_TRUE(w->Termes().empty());

    // On the drawn label of a part, the menu has the style item; on its point, left of the label, not.
    w->Dispose();
    // The point's box runs into the start of the label: the style item is beyond it.
    QPoint surEtiquette = DansEtiquette(3);
    while (w->partieSousPointeur(surEtiquette.x(), surEtiquette.y()) >= 0)
        surEtiquette.rx() += 1;
    ASSERT_EQ(w->fichePartieSousPointeur(surEtiquette.x(), surEtiquette.y()), 3);
    w->SurfaceMouseDown(Qt::RightButton, Qt::NoModifier, surEtiquette);
    EXPECT_EQ(Textes(w->MenuCourant()),
              (QStringList{"k : 4 : p00003", "[310/0]", "[193/0]", "[76/0]", "[311/0]", "[315/0]"}));
    EXPECT_EQ(essai::IndexIcones(w->MenuCourant(), ListeIcones::AFC), (std::vector<int>{10, 9, 4, 3, 8, 3}));
    const RepereCarte r2 = w->Repere();
    const QPoint point(int(r2.versEcranX(0.1)) + 3, int(r2.versEcranY(0.4)) + 3);
    ASSERT_EQ(w->partieSousPointeur(point.x(), point.y()), 3);
    w->SurfaceMouseDown(Qt::RightButton, Qt::NoModifier, point);
    EXPECT_EQ(Textes(w->MenuCourant()), (QStringList{"k : 4 : p00003", "[310/0]", "[193/0]", "[76/0]", "[311/0]"}));
    // The last part's text runs to the last item of the text (24 items: 5, 10, 5 and 4 a part).
    Item(w->MenuCourant(), QStringLiteral("[193/0]"))->trigger();
    EXPECT_EQ(intervalles, (std::vector<std::pair<int32_t, int32_t>>{{20, 23}}));
    EXPECT_EQ(base.base->Nbitem(), 24);

    // Elsewhere, the background menu.
    w->SurfaceMouseDown(Qt::RightButton, Qt::NoModifier, QPoint(w->Surface->width() - 2, w->Surface->height() - 2));
    EXPECT_EQ(Textes(w->MenuCourant()), QStringList{"[6/0]"});
    EXPECT_EQ(essai::IndexIcones(w->MenuCourant(), ListeIcones::AFC), std::vector<int>{0});

    // On a class: its name, then its forms, concordance, distribution, map, growth and queue.
    w->ajouterLignesSupplementaires({{2, 5, 0, 2}});
    ASSERT_EQ(w->Classes().size(), 1u);
    w->Dispose();
    const RepereCarte r3 = w->Repere();
    const QPoint surClasse(int(r3.versEcranX(w->Classes()[0].x)) + 2, int(r3.versEcranY(w->Classes()[0].y)) + 2);
    ASSERT_EQ(w->classeSousPointeur(surClasse.x(), surClasse.y()), 0);
    w->SurfaceMouseDown(Qt::RightButton, Qt::NoModifier, surClasse);
    EXPECT_EQ(essai::IndexIcones(w->MenuCourant(), ListeIcones::AFC), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(CarteAFCFenetre, AFactorChangeRefusesTheOtherAxisFactorAndPlacesClassesAgain)
{
    w->ajouterLignesSupplementaires({{2, 5, 0, 2}, {0, 3, 0, 0}});
    // The second row is only in the supplementary part: refused, the first keeps its number.
    ASSERT_EQ(w->Classes().size(), 1u);
    EXPECT_EQ(w->Classes()[0].libelle, QStringLiteral("[269/0] 1"));
    EXPECT_NEAR(w->Classes()[0].y, 1.5, 1e-6);
    Depose({0}, false);
    ASSERT_EQ(w->Termes().size(), 1u);

    w->cbAxeY->setCurrentIndex(0);
    w->cbAxeChange(1);
    EXPECT_EQ(w->cbAxeY->currentIndex(), 1);
    EXPECT_EQ(w->Modele().AxeY(), 1);

    w->cbAxeY->setCurrentIndex(2);
    w->cbAxeChange(1);
    EXPECT_EQ(w->Modele().AxeY(), 2);
    EXPECT_TRUE(w->Termes().empty());
    ASSERT_EQ(w->Classes().size(), 1u);
    EXPECT_NEAR(w->Classes()[0].x, 0.6, 1e-6);
    EXPECT_NEAR(w->Classes()[0].y, -1.0, 1e-6);  // (0.05 - 0.15) x 10
    EXPECT_DOUBLE_EQ(w->Modele().Bornes().yMin, -0.3);
    EXPECT_DOUBLE_EQ(w->Modele().Bornes().yMax, 0.2);
    EXPECT_DOUBLE_EQ(w->FichesParties()[2].y, 0.2);
}

TEST_F(CarteAFCFenetre, ZoomStaysWithinItsTableAndScaleOneRestoresTheSize)
{
    const QSize initiale = w->Surface->size();
    w->SpeedButtonZoomInClick();
    EXPECT_EQ(w->LabelCoeffZoom->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Surface->size(), initiale * 2);
    for (int i = 0; i < 12; ++i)
        w->SpeedButtonZoomInClick();
    EXPECT_EQ(w->IndexZoom(), 10);
    for (int i = 0; i < 20; ++i)
        w->SpeedButtonZoomOutClick();
    EXPECT_EQ(w->IndexZoom(), 0);
    EXPECT_EQ(w->LabelCoeffZoom->text(), QStringLiteral("0.06"));
    for (int i = 0; i < 5; ++i)
        w->SpeedButtonZoomInClick();
    EXPECT_EQ(w->LabelCoeffZoom->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Surface->size(), initiale);
}

TEST_F(CarteAFCFenetre, ReportItemsAreNumberedTogetherAndTheDataIsTheWindowsOwnTable)
{
    QTemporaryDir dossier;
    Rapport rapport(dossier.path() + u'/', nullptr, base.base.get(), &messages, QString());
    rapportCourant = &rapport;
    // A later analysis rewrites the tools folder's table: the report keeps this window's.
    outils.Ecrit("coor_co.txt", "    1    2\r\n");
    const QString k = QString::number(base.partition->Cle);
    w->afficherOnglet(0);
    w->ajouterAFCAuRapport();
    w->afficherOnglet(2);
    w->ajouterAFCAuRapport();
    w->afficherOnglet(0);
    w->ajouterAFCAuRapport();
    rapportCourant = nullptr;

    QDir d(dossier.path());
    for (const QString& f : {"img-afc-" + k + "1.jpg", "img-afc-" + k + "3.jpg", "data-afc-" + k + "1.csv",
                             "data-afc-" + k + "2.csv", "data-afc-" + k + "3.csv"})
        EXPECT_TRUE(d.exists(f)) << f.toStdString();
    EXPECT_FALSE(d.exists("img-afc-" + k + "2.jpg"));
    ASSERT_EQ(rapport.getElements().size(), 3u);
    EXPECT_EQ(rapport.getElements()[0].second->getTitre(), QStringLiteral("[127/0]-k(1)"));
    EXPECT_EQ(rapport.getElements()[1].second->getTitre(), QStringLiteral("[210/1] (2)"));
    EXPECT_EQ(rapport.getElements()[1].second->getParametres().at("Data"), ".\\data\\data-afc-" + k + "2.csv");

    QFile donnees(d.filePath("data-afc-" + k + "2.csv"));
    ASSERT_TRUE(donnees.open(QIODevice::ReadOnly));
    const QStringList lignes = QString::fromUtf8(donnees.readAll()).remove(QChar(0xFEFF)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lignes.size(), 5);
    EXPECT_EQ(lignes[0].trimmed(), QStringLiteral("[274/0];[275/0];[276/0];f1;f2;f3"));
    // Each part named as the factor list names it.
    const QString troisieme = base.base->RetourneGraphie(base.partition->ContenusParties[2]);
    EXPECT_EQ(lignes[3].trimmed(), troisieme + QStringLiteral(";0.30000;0.40000;-0.30000;-0.50000;0.20000"));
    EXPECT_EQ(w->ModeleFacteurs->Texte(2, 0), troisieme);
}

TEST_F(CarteAFCFenetre, ThePartExtractShowsItsTextAsPlainTextUpToTheChosenLength)
{
    essai::DialoguesEssai utilisateur;
    TFenGrapheAFCExtraitTextePartie e(nullptr, &messages, 200, base.partition.get(), 1, {}, 10, QStringLiteral("GD"),
                                      utilisateur);
    EXPECT_TRUE(e.windowTitle().endsWith(QStringLiteral(" : 2 : p00001"))) << e.windowTitle().toStdString();
    EXPECT_EQ(e.ComboBoxAfficher->currentIndex(), 1);
    // Key markup shows as it stands: the text is never read as HTML.
    EXPECT_EQ(e.RichEditExtrait->toPlainText(), QStringLiteral("<k=p00001>f0 f0 f0 f0 f0 f1 f1 f1 "));
    EXPECT_EQ(e.LabelNbOccExtrait->text(), QStringLiteral("[112/0] : 8"));
    EXPECT_EQ(e.LabelPartiesContinues->text(), QStringLiteral("[314/0] : oui"));
    e.RemplitExtrait(3);
    EXPECT_EQ(e.RichEditExtrait->toPlainText(), QStringLiteral("<k=p00001>f0 f0 f0 "));
    e.ComboBoxAfficher->setCurrentIndex(0);
    e.ComboBoxAfficherChange();
    EXPECT_EQ(e.LabelNbOccExtrait->text(), QStringLiteral("[112/0] : 8"));
    EXPECT_GT(e.Limite(), 1000000);
}

// The whole of a long part reaches the edit a page at a time; put together, the pages are the part.
TEST(ExtraitPartieLongue, TheWholePartReachesTheEditAPageAtATime)
{
    essai::AppEssai();
    QStringList mots;
    for (int i = 0; i < 30'000; ++i)
        mots << QStringLiteral("m%1").arg(i % 101);
    essai::BaseEssai b(QStringLiteral("<k=a> ") + mots.join(u' ') + QStringLiteral(" <k=b> z"));
    Partition partition(b.base.get(), b.num(QStringLiteral("@k")));
    essai::MessagesNommes messages;
    essai::DialoguesEssai utilisateur;
    TFenGrapheAFCExtraitTextePartie e(nullptr, &messages, 200, &partition, 0, {}, 10, QStringLiteral("GD"), utilisateur);
    EXPECT_EQ(e.PagesExtrait->NbPages(), 1);
    e.ComboBoxAfficher->setCurrentIndex(0);
    e.ComboBoxAfficherChange();
    EXPECT_EQ(e.LabelNbOccExtrait->text(), QStringLiteral("[112/0] : 30000"));
    TexteEnPages* pages = e.PagesExtrait;
    ASSERT_GT(pages->NbPages(), 1);
    QString ensemble;
    for (int32_t k = 0; k < pages->NbPages(); ++k) {
        pages->AffichePage(k);
        EXPECT_LE(e.RichEditExtrait->document()->characterCount(), kCaracteresPage + 1);
        ensemble += e.RichEditExtrait->toPlainText();
    }
    EXPECT_EQ(ensemble, QStringLiteral("<k=a>") + mots.join(u' ') + u' ');
}


// The 17 books of the README's corpus as their analysis places them on factors 1 and 2.
struct Livre {
    const char* nom;
    double masse, distance, f1, f2;
};
constexpr Livre kLivres[] = {
    {"Acts", 0.09844, 0.29683, -0.18104, -0.27479},        {"Daniel", 0.04637, 0.43009, 0.08280, 0.08650},
    {"Ecclesiastes", 0.02306, 0.75416, -0.18495, 0.51048}, {"Esther", 0.02280, 1.25542, 0.12862, -0.08746},
    {"Exodus", 0.13637, 0.40911, 0.49380, 0.04232},        {"Genesis", 0.16116, 0.29106, 0.31838, -0.17780},
    {"Hebrews", 0.02708, 0.51151, -0.26740, 0.06903},      {"Job", 0.06963, 0.33574, -0.08308, 0.32099},
    {"John", 0.08269, 0.46296, -0.46893, -0.19514},        {"Jonah", 0.00547, 0.88789, 0.09423, -0.00236},
    {"Lamentations", 0.01301, 1.11610, 0.05058, 0.33772},  {"Mark", 0.06296, 0.24065, -0.20416, -0.23529},
    {"Matthew", 0.09789, 0.17295, -0.21764, -0.13974},     {"Proverbs", 0.05632, 0.88278, -0.10474, 0.82237},
    {"Revelation", 0.04774, 0.42421, 0.03408, -0.00588},   {"Romans", 0.03834, 0.85075, -0.42489, 0.18076},
    {"Ruth", 0.01067, 0.94440, 0.18849, -0.07428}};
constexpr size_t kNbLivres = std::size(kLivres);

class CarteLivres : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        essai::TestFrancais::SetUp();
        essai::AppEssai();
        QByteArray coord = QByteArray::number(qlonglong(kNbLivres)).rightJustified(5) + "    2\r\n"
                           + "(6x, 2a4,4x, 2f9.5, 4x, 30f9.5)\r\n";
        for (size_t j = 0; j < kNbLivres; ++j) {
            const auto& l = kLivres[j];
            coord += QString::asprintf("%5d %-12d%9.5f%9.5f    %9.5f%9.5f\r\n", 1, int(j), l.masse, l.distance, l.f1,
                                       l.f2)
                         .toLatin1();
        }
        outils.Ecrit("coor_co.txt", coord);
        outils.Ecrit("vp15.txt", "  2\r\n   1      0.08000000 30.00\r\n   2      0.06000000 22.00\r\n");
    }
    void TearDown() override
    {
        w.reset();
        essai::TestFrancais::TearDown();
    }
    // The map window at that size, shown.
    void Ouvre(QSize taille)
    {
        w = std::make_unique<TFenGrapheAFC>(nullptr, QString(), &messages, base.partition.get(),
                                            outils.Fichier("coor_co.txt"),
                                            std::make_unique<essai::AvecDialogues<HoteGrapheAFC>>());
        w->resize(taille);
        w->show();
        essai::AttendMiseEnPage();
        ASSERT_FALSE(w->ErreurResultats().echec());
        ASSERT_EQ(w->FichesParties().size(), kNbLivres);
    }
    int32_t Indice(const char* nom) const
    {
        for (size_t j = 0; j < kNbLivres; ++j)
            if (w->FichesParties()[j].libelle == QLatin1String(nom))
                return int32_t(j);
        return -1;
    }
    static std::vector<std::string> Noms()
    {
        std::vector<std::string> n;
        for (const auto& l : kLivres)
            n.push_back(l.nom);
        return n;
    }

    essai::MessagesNommes messages;
    essai::BaseTable base{essai::Comptes(2, std::vector<int>(kNbLivres, 1)), {}, Noms()};
    essai::DossierOutils outils{false};
    std::unique_ptr<TFenGrapheAFC> w;
};

TEST_F(CarteLivres, TheReadmesBooksAllShowApartAndWhole)
{
    // The map of the README's picture, and that of a smaller window.
    for (const QSize taille : {QSize(826, 690), QSize(600, 480)}) {
        SCOPED_TRACE(taille.width());
        Ouvre(taille);
        EXPECT_EQ(essai::VerifieEtiquettesCarte(*w), kNbLivres);
        // Revelation's own place lay over Jonah: one of them left it, joined to its point.
        const auto& placees = w->Modele().EtiquettesParties();
        EXPECT_TRUE(placees[size_t(Indice("Revelation"))].deplacee || placees[size_t(Indice("Jonah"))].deplacee);
        // Proverbs is alone at the top: it keeps its place.
        EXPECT_FALSE(placees[size_t(Indice("Proverbs"))].deplacee);
    }
    // A label moved off its place is dragged from where it is drawn, and stays where it is let go.
    const auto& placees = w->Modele().EtiquettesParties();
    const auto deplacee = std::find_if(placees.begin(), placees.end(), [](const EtiquettePlacee& e) { return e.deplacee; });
    ASSERT_NE(deplacee, placees.end());
    const size_t d = size_t(deplacee - placees.begin());
    const EtiquettePlacee avant = *deplacee;
    const QPoint prise(int(avant.boite.gauche) + 3, int(avant.boite.haut) + 3);
    w->SurfaceMouseDown(Qt::LeftButton, Qt::NoModifier, prise);
    w->SurfaceMouseUp(Qt::LeftButton, Qt::NoModifier, prise + QPoint(-30, 25));
    w->Dispose();
    const EtiquettePlacee& apres = w->Modele().EtiquettesParties()[d];
    EXPECT_TRUE(apres.dessinee);
    EXPECT_NEAR(apres.boite.gauche, avant.boite.gauche - 30, 1e-6);
    EXPECT_NEAR(apres.boite.haut, avant.boite.haut + 25, 1e-6);
    EXPECT_EQ(std::pair(apres.x, apres.y), std::pair(avant.x, avant.y));
    EXPECT_EQ(w->fichePartieSousPointeur(prise.x() - 30, prise.y() + 25), int32_t(d));
}

TEST_F(CarteLivres, ALabelWithoutPlaceShowsUnderThePointerAndWhenSelected)
{
    Ouvre(QSize(250, 230));
    const size_t dessines = essai::VerifieEtiquettesCarte(*w);
    ASSERT_LT(dessines, kNbLivres);
    const auto& placees = w->Modele().EtiquettesParties();
    int32_t cache = -1;
    for (size_t j = 0; j < kNbLivres && cache < 0; ++j)
        if (!placees[j].dessinee)
            cache = int32_t(j);
    const QPoint point(int(placees[size_t(cache)].x), int(placees[size_t(cache)].y));
    const QColor fond = VersQColor(w->Modele().Reglages().fondParties);
    const auto boite = [&] {
        const BoiteEtiquette& b = w->Modele().EtiquettesParties()[size_t(cache)].boite;
        return QRect(int(b.gauche), int(b.haut), b.largeur, b.hauteur);
    };
    const auto montre = [&](const QImage& image) { return image.pixelColor(boite().topLeft() + QPoint(2, 2)) == fond; };
    const QImage vueAvant = w->Surface->grab().toImage(), rapportAvant = w->Image();

    // The pointer on its point: the label is drawn over the map and can be pointed at.
    QTest::mouseMove(w->Surface, point);
    EXPECT_EQ(w->Modele().PartieSurvolee(), cache);
    const QImage vue = w->Surface->grab().toImage();
    EXPECT_TRUE(montre(vue));
    EXPECT_NE(vue.copy(boite()), vueAvant.copy(boite()));
    EXPECT_EQ(w->fichePartieSousPointeur(boite().center().x(), boite().center().y()), cache);
    // The pointer goes over to the label: it stays; the report's picture leaves it out.
    QTest::mouseMove(w->Surface, boite().center());
    EXPECT_EQ(w->Modele().PartieSurvolee(), cache);
    EXPECT_EQ(w->Image(), rapportAvant);
    // Clicked, it is selected, and a selected label is drawn where the map is saved too.
    QTest::mouseClick(w->Surface, Qt::LeftButton, Qt::NoModifier, boite().center());
    EXPECT_EQ(base.partition->PartiesSelectionnees[size_t(cache)], 1);
    QTest::mouseMove(w->Surface, QPoint(1, 1));
    EXPECT_EQ(w->Modele().PartieSurvolee(), -1);
    w->Dispose();
    EXPECT_TRUE(w->Modele().EtiquettesParties()[size_t(cache)].dessinee);
    EXPECT_TRUE(montre(w->Image()));
}

}  // namespace
