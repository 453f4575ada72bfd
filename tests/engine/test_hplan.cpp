#include "hplan.h"
#include "moteur.h"
#include "outils.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace facalc;

namespace {

struct Plan {
    std::vector<float> x, y;
    std::vector<std::string> etiquettes;

    void ajoute(float a, float b, std::string etiquette)
    {
        x.push_back(a);
        y.push_back(b);
        etiquette.resize(12, ' ');
        etiquettes.push_back(etiquette);
    }

    // Draws the plane with the origin added; the listing lines.
    std::vector<std::string> dessine(int nlign, int npage = 1, int nmots = 3)
    {
        ajoute(0, 0, " +  ");
        essai::Dossier d;
        std::vector<std::string> l;
        {
            FichierTexte listing;
            EXPECT_TRUE(listing.ouvre(d / "corsor.txt"));
            FichierTravail grille(d / "grille", 15);
            hplan(listing, grille, static_cast<int>(x.size()), 1, 2, x.data(), y.data(), etiquettes, nmots, nlign,
                  npage, 2.5f, true);
        }
        return essai::lignes(essai::lit(d / "corsor.txt"));
    }
};

// The grid lines: they start with the ordinate under F8.3 and two blanks.
std::vector<std::string> grille(const std::vector<std::string>& l)
{
    std::vector<std::string> g;
    for (const std::string& s : l) {
        if (s.size() == 1 + 8 + 2 + 120 && s[5] == '.' && s[9] == ' ' && s[10] == ' ') {
            g.push_back(s.substr(11));
        }
    }
    return g;
}

size_t cherche(const std::vector<std::string>& l, const std::string& texte)
{
    for (size_t k = 0; k < l.size(); ++k) {
        if (l[k].find(texte) != std::string::npos) {
            return k;
        }
    }
    return std::string::npos;
}

}  // namespace

TEST(Hplan, GoldenListingLineByLine)
{
    const std::string dossier = std::string(QUORIX_FIXTURES) + "/plan/";
    essai::Dossier d;
    essai::ecrit(d / "cadon.txt", essai::lit(dossier + "cadon.txt"));
    ASSERT_EQ(lanceFacalc(d.chemin()), 0);
    const auto obtenu = essai::lignes(essai::lit(d / "corsor.txt"));
    const auto attendu = essai::lignes(essai::lit(dossier + "corsor.txt"));
    ASSERT_EQ(obtenu.size(), attendu.size());
    for (size_t k = 0; k < attendu.size(); ++k) {
        EXPECT_EQ(obtenu[k], attendu[k]) << "line " << k + 1;
        EXPECT_TRUE(obtenu[k].empty() || obtenu[k][0] == ' ') << "line " << k + 1;
    }
    // The whole listing of the other golden table as well.
    const std::string autre = std::string(QUORIX_FIXTURES) + "/golden/";
    essai::Dossier e;
    essai::ecrit(e / "cadon.txt", essai::lit(autre + "cadon.txt"));
    ASSERT_EQ(lanceFacalc(e.chemin()), 0);
    EXPECT_EQ(essai::lit(e / "corsor.txt"), essai::lit(autre + "corsor.txt"));
}

TEST(Hplan, CellsBordersAndHiddenPoints)
{
    Plan p;
    p.ajoute(1, 1, "A   aaaabbbb");
    p.ajoute(-1, -0.5f, "B");
    p.ajoute(1, 1, "C");
    p.ajoute(0.5f, -1, "D   dddd");
    const auto l = p.dessine(12);
    const auto g = grille(l);
    ASSERT_EQ(g.size(), 12u);
    // x from -1 to 1 over 30 cells, y from 1 to -1 over 12 lines; the origin in cell 15, line 6.
    const auto fois = [](const char* c, int n) {
        std::string s;
        for (int k = 0; k < n; ++k) {
            s += c;
        }
        return s;
    };
    // A and C share the last cell of line 1: A shows, over the right border.
    EXPECT_EQ(g[0], "|   " + fois("----", 13) + " .  " + fois("----", 14) + "A   ");
    EXPECT_EQ(g[3], "|" + std::string(56, ' ') + "." + std::string(61, ' ') + "|");
    // The origin line, with the origin point and its two blank words.
    EXPECT_EQ(g[5], "|   " + fois(" .  ", 13) + " +          " + fois(" .  ", 12) + "   |");
    EXPECT_EQ(g[8], "B           " + fois("    ", 11) + " .  " + fois("    ", 14) + "   |");
    EXPECT_EQ(g[11], "|   " + fois("----", 13) + " .  " + fois("----", 7) + "D   dddd    " + fois("----", 4) + "   |");
    EXPECT_EQ(l.back(), "");
    const size_t k = cherche(l, " number of double points  =       1");
    ASSERT_NE(k, std::string::npos);
    const size_t paire = cherche(l, "  *A   aaaa *");
    ASSERT_NE(paire, std::string::npos);
    EXPECT_NE(l[paire].find("*C        *"), std::string::npos);
    // Six scale marks, one every six cells.
    EXPECT_EQ(l[cherche(l, "    -1.000  ")], "       -1.000                  -0.600                  -0.200                   0.200"
                                              "                   0.600                   1.000");
}

TEST(Hplan, FarPointsAreListedAndBroughtToTheBorder)
{
    Plan p;
    for (int i = 0; i < 20; ++i) {
        p.ajoute(std::cos(i * 0.3f), std::sin(i * 0.3f), "p" + std::to_string(i));
    }
    p.ajoute(20, 10, "FAR");
    const auto l = p.dessine(20);
    const size_t a = cherche(l, "attention");
    ASSERT_NE(a, std::string::npos);
    const size_t k = cherche(l, "  *FAR          *     20.00000        *     10.00000        *");
    ASSERT_NE(k, std::string::npos);
    const auto g = grille(l);
    // Reduced by 22.5 then pushed along its direction to the right border.
    size_t ligne = 0;
    for (; ligne < g.size(); ++ligne) {
        if (g[ligne].find("FAR") != std::string::npos) {
            break;
        }
    }
    ASSERT_LT(ligne, g.size());
    EXPECT_EQ(g[ligne].find("FAR"), 116u);
    EXPECT_LT(ligne, 10u);  // above the origin line
}

TEST(Hplan, DegeneratePlanesDrawWithoutDividingByZero)
{
    {
        Plan p;  // zero height
        p.ajoute(1, 0, "A");
        p.ajoute(-1, 0, "B");
        const auto l = p.dessine(12);
        EXPECT_EQ(grille(l).size(), 12u);
        EXPECT_EQ(cherche(l, "NaN"), std::string::npos);
        EXPECT_EQ(cherche(l, "*****"), std::string::npos);
    }
    {
        Plan p;  // the origin only: a square plane, 74 lines when nlign is 0
        const auto l = p.dessine(0);
        EXPECT_EQ(grille(l).size(), 74u);
        EXPECT_NE(cherche(l, "graph of                   0  points"), std::string::npos);
        EXPECT_EQ(cherche(l, "NaN"), std::string::npos);
    }
    {
        Plan p;  // nlign 0 follows the aspect ratio, at least 12 lines
        p.ajoute(1, 0.5f, "A");
        p.ajoute(-1, -0.5f, "B");
        EXPECT_EQ(grille(p.dessine(0)).size(), 37u);
        Plan q;
        q.ajoute(1, 0.01f, "A");
        q.ajoute(-1, -0.01f, "B");
        EXPECT_EQ(grille(q.dessine(0)).size(), 12u);
    }
    {
        Plan p;  // a label at the last cell does not spill past the grid
        p.ajoute(1, 1, "A   bbbbcccc");
        p.ajoute(-1, -1, "B");
        const auto g = grille(p.dessine(12, 1, 3));
        EXPECT_EQ(g[0].substr(116), "A   ");
    }
}

TEST(Hplan, TooManyFarPointsSkipThePlane)
{
    Plan p;
    for (int i = 0; i < 1500; ++i) {
        p.ajoute(0.001f * float(i % 37), 0.001f * float(i % 23), "n");
    }
    for (int i = 0; i < 265; ++i) {
        p.ajoute(5.0f + float(i), 1.0f, "f");
    }
    const auto l = p.dessine(20);
    EXPECT_NE(cherche(l, "display   rejects"), std::string::npos);
    EXPECT_NE(cherche(l, "more than 264 points on the page"), std::string::npos);
    EXPECT_TRUE(grille(l).empty());
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("  *f ", 0) == 0; }), 264);

    Plan q;  // 264 are still drawn
    for (int i = 0; i < 1500; ++i) {
        q.ajoute(0.001f * float(i % 37), 0.001f * float(i % 23), "n");
    }
    for (int i = 0; i < 264; ++i) {
        q.ajoute(5.0f + float(i), 1.0f, "f");
    }
    EXPECT_EQ(grille(q.dessine(20)).size(), 20u);
}

TEST(Hplan, PagesAcrossAndPlaneCount)
{
    // npage 12 is drawn as 8 pages; planes stop when the factors run out.
    const std::vector<std::vector<int>> x = {{10, 5, 3, 1}, {2, 8, 4, 6}, {7, 7, 1, 0}, {0, 3, 9, 4}, {5, 2, 2, 8}};
    const auto listing = [&](int npage, int ngraf) {
        essai::Dossier d;
        essai::Parametres p;
        p.ngraf = ngraf;
        p.npage = npage;
        p.nlign = 12;
        essai::ecrit(d / "cadon.txt", essai::cadon(x, "1111", p));
        EXPECT_EQ(lanceFacalc(d.chemin()), 0);
        std::string s = essai::lit(d / "corsor.txt");
        return s.substr(s.find("graph of"));
    };
    const std::string huit = listing(8, 1);
    EXPECT_EQ(listing(12, 1), huit);
    const auto l = essai::lignes(huit);
    // Only the last page carries cell C + 1 (12 lines); the marks of pages 2 to 8 have that length too.
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.size() == 1 + 31 * 4; }), 12 + 7);
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.size() == 1 + 30 * 4; }), 12 * 6);
    const std::string plans = listing(1, 5);
    size_t n = 0;
    for (size_t p = plans.find("graph of"); p != std::string::npos; p = plans.find("graph of", p + 1)) {
        ++n;
    }
    EXPECT_EQ(n, 2u);  // 3 factors: planes (1, 2) and (2, 3)
}

TEST(Minmax, FirstElementStartsBoth)
{
    const float v[] = {3, -1, 7, 7, -1};
    float a = 0, b = 0;
    minmax(5, v, a, b);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, 7);
    minmax(1, v, a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
}

// A coordinate that is not a number must not send a point, the extent or the origin outside
// the grid; the other points keep their cells.
TEST(Hplan, PointsWithoutANumberStayInsideTheGrid)
{
    const float nan = std::nanf("");
    for (const auto& [x, y] : {std::pair{nan, 0.5f}, std::pair{0.5f, nan}, std::pair{nan, nan}}) {
        Plan p;
        p.ajoute(x, y, "NAN ");
        p.ajoute(1.0f, 1.0f, "A   ");
        p.ajoute(-1.0f, -1.0f, "B   ");
        const std::vector<std::string> l = p.dessine(20);
        const std::vector<std::string> g = grille(l);
        ASSERT_EQ(g.size(), 20u);
        EXPECT_EQ(g.front().find("A   "), 29u * 4);  // top right
        EXPECT_EQ(g.back().find("B   "), 0u);       // bottom left
    }
}
