// The geometry of the AFC map without a window: the transform and its guards, the fitted view,
// the grid that finds the label under the pointer and the culling of crowded labels (both
// against brute force), the placement of the parts' labels checked pair by pair, the projection of supplementary rows, the report's coordinate text and
// the tree of parts.

#include "AFCEssai.h"

#include "CarteAFC.h"
#include "TListePoints.h"

#include <QProcess>

#include <cmath>
#include <random>

namespace {

TEST(CarteAFC, TransformMapsTheViewOntoThePaintBoxLessItsMargin)
{
    const RepereCarte r({-1, 1, -2, 2}, 250, 450);
    EXPECT_DOUBLE_EQ(r.versEcranX(-1), 0);
    EXPECT_DOUBLE_EQ(r.versEcranX(0), 100);
    EXPECT_DOUBLE_EQ(r.versEcranX(1), 200);
    EXPECT_DOUBLE_EQ(r.versEcranY(2), 0);
    EXPECT_DOUBLE_EQ(r.versEcranY(0), 200);
    EXPECT_DOUBLE_EQ(r.versEcranY(-2), 400);
    EXPECT_DOUBLE_EQ(r.largeurVersDonnees(100), 1);
    EXPECT_DOUBLE_EQ(r.hauteurVersDonnees(100), 1);
}

TEST(CarteAFC, AViewWithoutExtentOrATinyPaintBoxDividesByNothing)
{
    // All coordinates equal on one axis; a paint box of 50 pixels or less.
    for (const auto& [vue, w, h] : {std::tuple{CadreAFC{3, 3, 1, 1}, 250, 250}, std::tuple{CadreAFC{-1, 1, -1, 1}, 50, 50},
                                    std::tuple{CadreAFC{-1, 1, -1, 1}, 20, 10}}) {
        const RepereCarte r(vue, w, h);
        for (double v : {r.versEcranX(4), r.versEcranY(0), r.largeurVersDonnees(10), r.hauteurVersDonnees(10)})
            EXPECT_TRUE(std::isfinite(v)) << w;
        // Below the margin the conversions keep their sign.
        EXPECT_GT(r.largeurVersDonnees(10), 0);
        EXPECT_GT(r.hauteurVersDonnees(10), 0);
    }
}

TEST(CarteAFC, TheViewGrowsForTheLabelOfThePointThatMovesItsRightEdge)
{
    // Worked by hand: 10 pixels a character, at the scale of the moment (100 useful pixels).
    const std::vector<PointCadre> points{{2, 0.5, 3}, {2.5, 1.5, 1}, {3, -1, 2}};
    const CadreAFC v = CalculeCadre({0, 1, 0, 1}, points, 150, 150);
    EXPECT_DOUBLE_EQ(v.xMin, -0.1);
    EXPECT_DOUBLE_EQ(v.xMax, 3.6);  // 2 + 0.6, 2.5 + 0.26, then 3 + 0.6
    EXPECT_DOUBLE_EQ(v.yMin, -1);
    EXPECT_DOUBLE_EQ(v.yMax, 1.6);
    // The rightmost part lies on the bounds: its label still moves the edge, 1 + 0.8, and a
    // later point whose label ends further in leaves it.
    const CadreAFC bord = CalculeCadre({0, 1, 0, 1}, {{1, 0.5, 8}, {1.5, 0.2, 1}, {0.5, 0.3, 2}}, 150, 150);
    EXPECT_DOUBLE_EQ(bord.xMax, 1.8);
    const CadreAFC b = BornesDonnees({0.5, -0.2, 0.4}, {1, 2, -3});
    EXPECT_EQ(std::tuple(b.xMin, b.xMax, b.yMin, b.yMax), std::tuple(-0.2, 0.5, -3.0, 2.0));
}

std::vector<BoiteEtiquette> BoitesAleatoires(size_t n, unsigned graine, double cote)
{
    std::mt19937 g(graine);
    std::uniform_real_distribution<double> pos(-20, cote);
    std::uniform_int_distribution<int> taille(0, 80);
    std::vector<BoiteEtiquette> b(n);
    for (auto& x : b)
        x = {pos(g), pos(g), taille(g), taille(g) / 3};
    return b;
}

TEST(CarteAFC, TheGridFindsTheFirstBoxUnderThePixelAsAScanWould)
{
    for (const auto& [n, cote] : {std::pair{size_t(50), 300.0}, {size_t(3000), 2000.0}, {size_t(20000), 30000.0}}) {
        const auto boites = BoitesAleatoires(n, unsigned(n), cote);
        std::vector<uint8_t> garde(n, 1);
        for (size_t i = 0; i < n; i += 7)
            garde[i] = 0;
        IndexBoites index;
        index.Construit(boites, garde);
        std::mt19937 g(5);
        std::uniform_real_distribution<double> pos(-40, cote + 100);
        for (int essai = 0; essai < 2000; ++essai) {
            // Every fourth pixel on a box's own corner or just past its edge: the box is half-open.
            double x = pos(g), y = pos(g);
            if (essai % 4 == 0) {
                const BoiteEtiquette& b = boites[size_t(essai) % n];
                x = b.gauche + (essai % 8 == 0 ? 0 : b.largeur);
                y = b.haut;
            }
            int32_t attendu = -1;
            for (size_t i = 0; i < n && attendu < 0; ++i)
                if (garde[i] && boites[i].Contient(x, y))
                    attendu = int32_t(i);
            ASSERT_EQ(index.Premier(x, y), attendu) << n << " " << x << " " << y;
        }
    }
    IndexBoites vide;
    vide.Construit({});
    EXPECT_EQ(vide.Premier(0, 0), -1);
}

TEST(CarteAFC, ACrowdedMapKeepsLabelsThatMeetNoEarlierKeptLabel)
{
    const auto boites = BoitesAleatoires(3000, 11, 1500);
    EXPECT_EQ(EtiquettesGardees(boites, 3000), std::vector<uint8_t>(3000, 1));
    const auto garde = EtiquettesGardees(boites, 400);
    const auto rencontre = [](const BoiteEtiquette& a, const BoiteEtiquette& b) {
        return a.gauche < b.gauche + b.largeur && b.gauche < a.gauche + a.largeur && a.haut < b.haut + b.hauteur
               && b.haut < a.haut + a.hauteur;
    };
    size_t gardees = 0;
    for (size_t i = 0; i < boites.size(); ++i) {
        bool bloquee = boites[i].largeur <= 0 || boites[i].hauteur <= 0;
        for (size_t j = 0; j < i && !bloquee; ++j)
            bloquee = garde[j] && rencontre(boites[i], boites[j]);
        ASSERT_EQ(garde[i] != 0, !bloquee) << i;
        gardees += garde[i];
    }
    EXPECT_GT(gardees, 100u);
    EXPECT_LT(gardees, 3000u);
}

// Labels of 7 pixels a character and 20 pixels high, at points spread as an analysis spreads
// its parts: most in a clump about the centre, a few far out, the weight falling with the rank.
std::vector<EtiquetteAPlacer> PointsGroupes(size_t n, unsigned graine, double largeur, double hauteur,
                                            double ecart)
{
    std::mt19937 g(graine);
    std::normal_distribution<double> proche(0, ecart);
    std::uniform_real_distribution<double> loin(0.1, 0.9);
    std::uniform_int_distribution<int> longueur(4, 18);
    std::vector<EtiquetteAPlacer> e(n);
    for (size_t i = 0; i < n; ++i) {
        auto& x = e[i];
        if (i % 8 == 7) {
            x.x = loin(g) * (largeur - 50);
            x.y = loin(g) * (hauteur - 50);
        } else {
            x.x = std::clamp(0.45 * largeur + proche(g), 0.0, largeur - 50);
            x.y = std::clamp(0.45 * hauteur + proche(g), 0.0, hauteur - 50);
        }
        x.largeur = 7 * longueur(g) + 8;
        x.hauteur = 20;
        x.poids = 1.0 / double(1 + (i * 37) % n);
    }
    return e;
}

bool SeRencontrent(const BoiteEtiquette& a, const BoiteEtiquette& b)
{
    return a.gauche < b.gauche + b.largeur && b.gauche < a.gauche + a.largeur && a.haut < b.haut + b.hauteur
           && b.haut < a.haut + a.hauteur;
}

// Whether the segment passes inside the open box: sampled finely, as a reader would see it.
bool Traverse(const BoiteEtiquette& b, double x1, double y1, double x2, double y2)
{
    for (int k = 1; k < 400; ++k) {
        const double t = k / 400.0, x = x1 + t * (x2 - x1), y = y1 + t * (y2 - y1);
        if (x > b.gauche + 0.5 && x < b.gauche + b.largeur - 0.5 && y > b.haut + 0.5 && y < b.haut + b.hauteur - 0.5)
            return true;
    }
    return false;
}

// What a reader of the map needs, checked on every pair: drawn labels whole inside the frame,
// none over another or over an obstacle, no leader line through a drawn label, each label at
// its own place or joined to its point; the count of labels drawn.
size_t VerifieLisible(const std::vector<EtiquetteAPlacer>& e, const std::vector<EtiquettePlacee>& p, int32_t W,
                      int32_t H, const std::vector<BoiteEtiquette>& obstacles = {})
{
    EXPECT_EQ(p.size(), e.size());
    size_t dessinees = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        SCOPED_TRACE(i);
        const BoiteEtiquette& b = p[i].boite;
        EXPECT_EQ(std::pair(p[i].x, p[i].y), std::pair(e[i].x, e[i].y));
        EXPECT_EQ(std::pair(b.largeur, b.hauteur), std::pair(e[i].largeur, e[i].hauteur));
        const bool propre = b.gauche == e[i].x + 20 && b.haut == e[i].y;
        EXPECT_EQ(p[i].deplacee, !propre);
        if (!p[i].dessinee)
            continue;
        ++dessinees;
        EXPECT_TRUE(b.gauche >= 0 && b.haut >= 0 && b.gauche + b.largeur <= W && b.haut + b.hauteur <= H)
            << b.gauche << " " << b.haut;
        for (const BoiteEtiquette& o : obstacles)
            EXPECT_FALSE(SeRencontrent(b, o));
        const double bx = std::clamp(e[i].x, b.gauche, b.gauche + b.largeur);
        const double by = std::clamp(e[i].y, b.haut, b.haut + b.hauteur);
        for (size_t j = 0; j < p.size(); ++j) {
            if (j == i || !p[j].dessinee)
                continue;
            if (j > i) {
                EXPECT_FALSE(SeRencontrent(b, p[j].boite)) << j;
            }
            if (p[i].deplacee) {
                EXPECT_FALSE(Traverse(p[j].boite, e[i].x, e[i].y, bx, by)) << "leader line through " << j;
            }
        }
    }
    return dessinees;
}

TEST(PlacementEtiquettes, AnUncrowdedMapKeepsEveryLabelAtItsOwnPlace)
{
    std::vector<EtiquetteAPlacer> e;
    for (int i = 0; i < 12; ++i)
        e.push_back({40.0 + 150 * (i % 4), 30.0 + 120 * (i / 4), 90, 20, double(i), false, {}});
    const auto p = PlaceEtiquettes(e, 700, 450, {}, 400);
    EXPECT_EQ(VerifieLisible(e, p, 700, 450), e.size());
    for (const EtiquettePlacee& x : p)
        EXPECT_FALSE(x.deplacee);
}

TEST(PlacementEtiquettes, ClumpedMapsOfABookAChapterDrawEveryLabelApartAndInside)
{
    // The 17 books and the 66 of a bible on the map of a window at 1280 x 800, and half that
    // window; the clump as tight as the parts of an analysis with one part far out.
    for (const auto& [n, W, H, ecart] : {std::tuple{size_t(17), 820, 620, 40.0}, std::tuple{size_t(17), 500, 360, 30.0},
                                         std::tuple{size_t(66), 820, 620, 140.0}, std::tuple{size_t(66), 1000, 700, 120.0}}) {
        SCOPED_TRACE(testing::Message() << n << " in " << W << "x" << H << " spread " << ecart);
        const auto e = PointsGroupes(n, unsigned(n + W), W, H, ecart);
        const auto p = PlaceEtiquettes(e, W, H, {}, 400);
        EXPECT_EQ(VerifieLisible(e, p, W, H), n);
    }
}

TEST(PlacementEtiquettes, BeyondWhatTheMapHoldsTheHeaviestAreDrawnAndTheRestWait)
{
    // 178 parts in a small map: at least as many drawn as a label at its own place or nowhere
    // would give, the heaviest among them.
    const auto e = PointsGroupes(178, 3, 820, 620, 50);
    const auto p = PlaceEtiquettes(e, 820, 620, {}, 400);
    const size_t dessinees = VerifieLisible(e, p, 820, 620);
    std::vector<size_t> ordre(e.size());
    for (size_t i = 0; i < ordre.size(); ++i)
        ordre[i] = i;
    std::sort(ordre.begin(), ordre.end(), [&e](size_t a, size_t b) { return e[a].poids > e[b].poids; });
    std::vector<BoiteEtiquette> propres;
    for (size_t i : ordre)
        propres.push_back({e[i].x + 20, e[i].y, e[i].largeur, e[i].hauteur});
    const auto garde = EtiquettesGardees(propres, 0);
    size_t surPlace = 0;
    for (size_t k = 0; k < ordre.size(); ++k)
        surPlace += garde[k] && propres[k].gauche + propres[k].largeur <= 820;
    EXPECT_GE(dessinees, surPlace);
    EXPECT_LT(dessinees, e.size());
    EXPECT_TRUE(p[ordre[0]].dessinee);
    // A label not drawn keeps a box inside the frame for its hover.
    for (const EtiquettePlacee& x : p)
        EXPECT_TRUE(x.boite.gauche >= 0 && x.boite.haut >= 0 && x.boite.gauche + x.boite.largeur <= 820
                    && x.boite.haut + x.boite.hauteur <= 620);

    // Thousands of points: only the places next to each point are tried; what is drawn stays apart.
    const auto beaucoup = PointsGroupes(5000, 9, 1200, 700, 200);
    const auto q = PlaceEtiquettes(beaucoup, 1200, 700, {}, 400);
    size_t n = 0;
    for (size_t i = 0; i < q.size(); ++i) {
        if (!q[i].dessinee)
            continue;
        ++n;
        EXPECT_LE(std::abs(q[i].boite.gauche - beaucoup[i].x), 20.0 + q[i].boite.largeur) << i;
        EXPECT_LE(std::abs(q[i].boite.haut - beaucoup[i].y), 30.0) << i;
    }
    EXPECT_GT(n, 100u);
    // Brute force over the drawn ones only (the pairs of 5000 would be slow under the sanitizers).
    std::vector<EtiquetteAPlacer> eDessinees;
    std::vector<EtiquettePlacee> qDessinees;
    for (size_t i = 0; i < q.size(); ++i)
        if (q[i].dessinee) {
            eDessinees.push_back(beaucoup[i]);
            qDessinees.push_back(q[i]);
        }
    EXPECT_EQ(VerifieLisible(eDessinees, qDessinees, 1200, 700), n);
}

TEST(PlacementEtiquettes, TheUsersBoxesStayPriorityLabelsAreDrawnAndObstaclesAreAvoided)
{
    // Three labels on one point: the first dragged by the user onto the second's own place, the
    // third wider than the frame.
    std::vector<EtiquetteAPlacer> e(4);
    e[0] = {100, 100, 80, 20, 0, false, BoiteEtiquette{120, 100, 80, 20}};
    e[1] = {100, 100, 80, 20, 5, false, {}};
    e[2] = {100, 100, 500, 20, 9, false, {}};
    e[3] = {100, 100, 500, 20, 1, true, {}};
    const std::vector<BoiteEtiquette> obstacles{{90, 60, 200, 36}};
    const auto p = PlaceEtiquettes(e, 400, 300, obstacles, 400);
    EXPECT_TRUE(p[0].dessinee);
    EXPECT_EQ(std::pair(p[0].boite.gauche, p[0].boite.haut), std::pair(120.0, 100.0));
    EXPECT_TRUE(p[1].dessinee);
    EXPECT_TRUE(p[1].deplacee);
    EXPECT_FALSE(SeRencontrent(p[1].boite, p[0].boite));
    EXPECT_FALSE(SeRencontrent(p[1].boite, obstacles[0]));
    EXPECT_FALSE(p[2].dessinee);
    // The priority label is drawn though it fits nowhere, from the frame's left edge.
    EXPECT_TRUE(p[3].dessinee);
    EXPECT_EQ(p[3].boite.gauche, 0);
    // A label that fits nowhere is left out, and a point without finite place is too.
    const auto seul = PlaceEtiquettes({{10, 10, 50, 20, 1, false, {}}, {NAN, 5, 50, 20, 1, false, {}}}, 40, 40, {}, 400);
    EXPECT_FALSE(seul[0].dessinee);
    EXPECT_FALSE(seul[1].dessinee);
}

// Four parts, part 1 supplementary, two factors; eigenvalues 0.25 and 0.04 (inverse roots 2, 5).
const QByteArray kCoord =
    "    4    2\r\n(6x, 2a4,4x, 2f9.5, 4x, 30f9.5)\r\n"
    "    1 0             0.25000  0.52000      0.50000  0.20000\r\n"
    "    0 1             0.10000  0.80000     -0.40000  0.10000\r\n"
    "    1 2             0.30000  0.40000     -0.30000 -0.50000\r\n"
    "    1 3             0.35000  0.60000      0.10000  0.40000\r\n";

TEST(CarteAFC, ARowIsPlacedByTheActivePartsAloneAndARowWithoutThemIsRefused)
{
    essai::DossierOutils outils{false};
    outils.Ecrit("coor_co.txt", kCoord);
    const TListePoints pts(outils.Fichier("coor_co.txt"));
    ASSERT_FALSE(pts.Erreur().echec());
    const std::vector<double> racines{2, 5};
    float x = 9, y = 9;
    // Profile over the active parts 0, 2, 3: (1/2, 0, 1/2); the 5 in the supplementary part counts for nothing.
    ASSERT_TRUE(ProjetteLigne({2, 5, 0, 2}, pts, racines, x, y));
    EXPECT_FLOAT_EQ(x, 0.6f);   // (0.25 + 0.05) x 2
    EXPECT_FLOAT_EQ(y, 1.5f);   // (0.1 + 0.2) x 5
    ASSERT_TRUE(ProjetteLigne({1, 0, 3, 0}, pts, racines, x, y));
    EXPECT_FLOAT_EQ(x, -0.2f);
    EXPECT_FLOAT_EQ(y, -1.625f);
    // Proportional rows land on the same point.
    float x2 = 0, y2 = 0;
    ASSERT_TRUE(ProjetteLigne({3, 7, 9, 0}, pts, racines, x2, y2));
    EXPECT_FLOAT_EQ(x2, x);
    EXPECT_FLOAT_EQ(y2, y);
    x = y = 9;
    EXPECT_FALSE(ProjetteLigne({0, 3, 0, 0}, pts, racines, x, y));
    EXPECT_FALSE(ProjetteLigne({}, pts, racines, x, y));
    EXPECT_FALSE(ProjetteLigne({1, 1, 1, 1}, pts, {2}, x, y));  // no root for factor 2
    EXPECT_EQ(std::pair(x, y), std::pair(9.0f, 9.0f));
}

TEST(CarteAFC, CoordinateTextHasTheHeaderAndOneLineAPartNamedAsShown)
{
    essai::DossierOutils outils{false};
    outils.Ecrit("coor_co.txt", kCoord);
    TListePoints pts(outils.Fichier("coor_co.txt"));
    pts.ChoisitAxeX(1);  // the factors shown play no part
    // Names that a reader must keep whole; a part without a name keeps its number.
    const QString texte = TexteCoordonnees(pts, {"Hugo", "Zola; 1885", "\"Balzac\""}, "P", "M", "D");
    EXPECT_EQ(texte, QStringLiteral("P;M;D;f1;f2\nHugo;0.25000;0.52000;0.50000;0.20000\n"
                                    "\"Zola; 1885\";0.10000;0.80000;-0.40000;0.10000\n"
                                    "\"\"\"Balzac\"\"\";0.30000;0.40000;-0.30000;-0.50000\n3;0.35000;0.60000;0.10000;0.40000\n"));
    // As a CSV reader takes it.
    outils.Ecrit("coord.csv", texte.toUtf8());
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QStringLiteral("import csv,sys\nfor l in csv.reader(open(sys.argv[1]), delimiter=';'):"
                                                       " print(l[0] + '|' + str(len(l)))"),
                  outils.Fichier("coord.csv")});
    ASSERT_TRUE(python.waitForFinished(-1));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()),
              QStringLiteral("P|5\nHugo|5\nZola; 1885|5\n\"Balzac\"|5\n3|5\n"));
}

TEST(CarteAFC, TheTreeOfPartsIsReadByColumnAndRefusedWhenItNamesNoPart)
{
    essai::DossierOutils outils{false};
    std::vector<std::pair<int32_t, int32_t>> f;
    outils.Ecrit("a.txt", "arbre\r\n3\r\n  2     0\r\n  1     3\r\n  3     1\r\n");
    ASSERT_TRUE(LitArbre(outils.Fichier("a.txt"), 3, f));
    EXPECT_EQ(f, (std::vector<std::pair<int32_t, int32_t>>{{2, 0}, {1, 3}, {3, 1}}));
    const std::pair<const char*, QByteArray> mauvais[] = {
        {"part 4 of 3", "arbre\r\n1\r\n  4     0\r\n"},
        {"not a number", "arbre\r\n1\r\n  x     0\r\n"},
        {"negative level", "arbre\r\n1\r\n  1    -2\r\n"},
        {"line missing", "arbre\r\n2\r\n  1     0\r\n"},
        {"count missing", "arbre\r\n"},
    };
    for (const auto& [cas, texte] : mauvais) {
        outils.Ecrit("b.txt", texte);
        EXPECT_FALSE(LitArbre(outils.Fichier("b.txt"), 3, f)) << cas;
        EXPECT_TRUE(f.empty()) << cas;
    }
    EXPECT_FALSE(LitArbre(outils.Fichier("absent.txt"), 3, f));
}

TEST(CarteAFC, TreeLeavesHangOneStepApartWithStemsScaledToTheHighestLevel)
{
    // 400 x 500: usable height 300, step (400 - 100) / 3 = 100, 100 pixels a level.
    const auto b = DisposeArbre({{2, 0}, {1, 3}, {3, 1}}, 3, 400, 500);
    ASSERT_EQ(b.size(), 3u);
    const auto t = [](const BrancheArbre& x) { return std::tuple(x.partie, x.x, x.y, x.xFin); };
    EXPECT_EQ(t(b[0]), std::tuple(1, 80, 300, 180));
    EXPECT_EQ(t(b[1]), std::tuple(0, 180, 0, 280));
    EXPECT_EQ(t(b[2]), std::tuple(2, 280, 200, 280));
    // Levels all 0 and no parts: no division by zero.
    for (const BrancheArbre& x : DisposeArbre({{1, 0}, {2, 0}}, 2, 400, 500))
        EXPECT_EQ(x.y, 300);
    EXPECT_TRUE(DisposeArbre({{1, 0}}, 0, 400, 500).empty());
    EXPECT_TRUE(DisposeArbre({}, 3, 400, 500).empty());
}

}  // namespace
