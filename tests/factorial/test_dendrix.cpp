// The clustering program's hierarchy against two computations it shares nothing with: a
// brute-force Ward that merges the closest pair of all clusters at every step, and SciPy's
// linkage(method="ward"); then the installed program on the row table of a real engine run.

#include "CAHEssai.h"
#include "../../tools/HierarchieWard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>

namespace {

using dendrix::Fusion;
using dendrix::Tableau;
namespace fs = std::filesystem;

// Coordinates decalage + echelle * u, u uniform in [-1, 1).
Tableau aleatoire(size_t n, size_t nf, unsigned graine, double echelle = 1.0, double decalage = 0.0)
{
    // The generator is built afresh from the seed, so a case draws the same cloud on each run and
    // does not depend on the cases before it.
    std::mt19937 g(graine);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Tableau t;
    t.nf = nf;
    // Coordinates lie row after row, so factor k of row i is at i * nf + k. Entry numbers equal
    // row indices, which lets the tests below compare class members directly with row numbers.
    for (size_t i = 0; i < n; ++i) {
        t.entrees.push_back(int32_t(i));
        for (size_t k = 0; k < nf; ++k)
            t.coord.push_back(decalage + echelle * u(g));
    }
    return t;
}

// Builds a table from literal rows. The list must not be empty, and every row must be as long as
// the first, since the first alone sets nf.
Tableau points(const std::vector<std::vector<double>>& p)
{
    Tableau t;
    t.nf = p.front().size();
    for (size_t i = 0; i < p.size(); ++i) {
        t.entrees.push_back(int32_t(i));
        t.coord.insert(t.coord.end(), p[i].begin(), p[i].end());
    }
    return t;
}

// Ward as its definition reads: at every step, of all pairs of clusters, merge the one whose
// merge raises the within-class sum of squares least.
std::vector<Fusion> wardBrut(const Tableau& t)
{
    // A live cluster: its centroid, its row count, kept as a double so the weights below divide
    // without truncation, and its label in the tree.
    struct Amas {
        std::vector<double> centre;
        double taille;
        int32_t etiquette;
    };
    const size_t n = t.n();
    std::vector<Amas> amas;
    // Row i starts as a cluster of one labelled i. Merges take the labels from n upward, the
    // numbering SciPy uses, so the trees can be compared label by label.
    for (size_t i = 0; i < n; ++i)
        amas.push_back({{t.coord.begin() + long(i * t.nf), t.coord.begin() + long((i + 1) * t.nf)}, 1.0, int32_t(i)});
    std::vector<Fusion> z;
    // Each pass removes one cluster, so n rows give n - 1 merges. Every pass measures all the
    // pairs again: cubic in n, hence the few hundred rows at most that the tests give it.
    while (amas.size() > 1) {
        size_t x = 0, y = 1;
        double meilleur = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < amas.size(); ++i)
            for (size_t j = i + 1; j < amas.size(); ++j) {
                double d2 = 0;
                for (size_t k = 0; k < t.nf; ++k)
                    d2 += (amas[i].centre[k] - amas[j].centre[k]) * (amas[i].centre[k] - amas[j].centre[k]);
                // Rise in the within-class sum of squares if i and j merge. Two single rows 2
                // apart give 1 * 1 / 2 * 4 = 2.
                const double d = amas[i].taille * amas[j].taille / (amas[i].taille + amas[j].taille) * d2;
                // Strictly less, so among equal costs the first pair scanned wins. Since j starts
                // at i + 1, x stays below y, which the erase at the end of the pass relies on.
                if (d < meilleur) {
                    meilleur = d;
                    x = i;
                    y = j;
                }
            }
        Amas& a = amas[x];
        const Amas& b = amas[y];
        // The new centroid is the mean weighted by sizes, so it must be taken before a.taille
        // grows. Two rows centred on 0 and one at 3 give (2 * 0 + 1 * 3) / 3 = 1.
        for (size_t k = 0; k < t.nf; ++k)
            a.centre[k] = (a.taille * a.centre[k] + b.taille * b.centre[k]) / (a.taille + b.taille);
        // The height is sqrt(2 * cost), which for two single rows is their plain distance: a cost
        // of 2 gives sqrt(4) = 2. The smaller label goes first, and both are read before a takes
        // its new one.
        z.push_back({std::min(a.etiquette, b.etiquette), std::max(a.etiquette, b.etiquette), std::sqrt(2 * meilleur),
                     int32_t(a.taille + b.taille)});
        a.taille += b.taille;
        // z already holds this merge, hence the - 1: with 4 rows the first merge is labelled 4,
        // the next 5.
        a.etiquette = int32_t(n + z.size() - 1);
        // Erasing comes last because b refers to the element removed. With x before y, the merged
        // cluster keeps its place.
        amas.erase(amas.begin() + long(y));
    }
    return z;
}

// SciPy's linkage of the same coordinates, written and read back in full precision.
std::vector<Fusion> wardScipy(const Tableau& t)
{
    essai::Dossier d;
    std::string donnees;
    char tampon[64];
    for (size_t i = 0; i < t.n(); ++i) {
        for (size_t k = 0; k < t.nf; ++k) {
            // Seventeen significant digits bring a double back unchanged. The longest such number
            // takes 24 characters, well within the buffer.
            std::snprintf(tampon, sizeof tampon, "%.17g ", t.coord[i * t.nf + k]);
            donnees += tampon;
        }
        donnees += "\n";
    }
    essai::ecrit(d / "x.txt", donnees);
    // ndmin=2 keeps a one-column table two-dimensional; linkage would take a flat array for a list
    // of pairwise distances. repr prints enough digits for the height to be read back exactly.
    essai::ecrit(d / "ward.py", "import sys, numpy\n"
                                "from scipy.cluster.hierarchy import linkage\n"
                                "x = numpy.loadtxt(sys.argv[1], ndmin=2)\n"
                                "for a, b, h, n in linkage(x, method='ward'):\n"
                                "    print(int(a), int(b), repr(float(h)), int(n))\n");
    const std::string commande = "/usr/bin/python3 " + (d / "ward.py") + " " + (d / "x.txt");
    std::FILE* p = ::popen(commande.c_str(), "r");
    std::vector<Fusion> z;
    // An empty tree cannot pass for a match: the callers compare its size, or its number of
    // levels, with a tree of at least one merge.
    if (!p)
        return z;
    long a = 0, b = 0, taille = 0;
    double h = 0;
    // One merge per line: two labels, height, size. Reading stops at the end of the output or at
    // the first line that does not hold four numbers.
    while (std::fscanf(p, "%ld %ld %lf %ld", &a, &b, &h, &taille) == 4)
        z.push_back({int32_t(a), int32_t(b), h, int32_t(taille)});
    // pclose waits for the script and returns a wait status, which has to be decoded to get the
    // exit code. A script that fails is reported here, besides the tree mismatch it causes.
    const int statut = ::pclose(p);
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << "python3-scipy is installed by scripts/setup";
    return z;
}

// Where heights tie, several trees are right; what every one of them shares is the partition of
// the rows at each distinct height: one canonical partition (each row labelled by the smallest
// row of its cluster) per height.
std::vector<std::pair<double, std::vector<int32_t>>> partitionsParHauteur(const std::vector<Fusion>& z, size_t n)
{
    // A tree over n rows has n leaves and n - 1 merges, so 2n - 1 nodes. Each starts as its own
    // root; n must be at least 1.
    std::vector<int32_t> parent(2 * n - 1);
    std::iota(parent.begin(), parent.end(), 0);
    // Climbs to the current root. A merge always has a higher label than the two nodes it joins,
    // so the climb ends.
    const auto racine = [&](int32_t x) {
        while (parent[size_t(x)] != x)
            x = parent[size_t(x)];
        return x;
    };
    std::vector<std::pair<double, std::vector<int32_t>>> niveaux;
    for (size_t k = 0; k < z.size(); ++k) {
        parent[size_t(z[k].a)] = int32_t(n + k);
        parent[size_t(z[k].b)] = int32_t(n + k);
        // Within a run of tied heights only the last merge records a level: heights 1, 1, 1, 9
        // give two levels. The 1 + in the tolerance keeps it above zero when the heights are zero.
        // The last merge is always recorded.
        if (k + 1 < z.size() && z[k + 1].hauteur - z[k].hauteur <= 1e-9 * (1 + z[k].hauteur))
            continue;
        std::map<int32_t, int32_t> plusPetite;
        std::vector<int32_t> p(n);
        for (size_t i = 0; i < n; ++i) {
            const int32_t r = racine(int32_t(i));
            // emplace leaves an existing key alone, and i ascends, so each root keeps the smallest
            // row met under it. Rows 0 and 2 together and row 1 alone give {0, 1, 0}.
            p[i] = plusPetite.emplace(r, int32_t(i)).first->second;
        }
        niveaux.emplace_back(z[k].hauteur, p);
    }
    return niveaux;
}

// Compares two trees level by level: heights within a tolerance, partitions exactly. Merge order
// and labels inside a tied level do not count.
void memesPartitions(const std::vector<Fusion>& obtenu, const std::vector<Fusion>& attendu, size_t n)
{
    const auto a = partitionsParHauteur(obtenu, n), b = partitionsParHauteur(attendu, n);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].first, b[i].first, 1e-9 * (1 + b[i].first)) << "level " << i;
        EXPECT_EQ(a[i].second, b[i].second) << "level " << i;
    }
}

// Demands the same merges in the same order, so it suits only clouds without ties. The height
// tolerance is purely relative because the scales run from 1e-12 to 1e20; an absolute term would
// accept any height at the small end.
void memeArbre(const std::vector<Fusion>& obtenu, const std::vector<Fusion>& attendu)
{
    ASSERT_EQ(obtenu.size(), attendu.size());
    for (size_t k = 0; k < obtenu.size(); ++k) {
        EXPECT_EQ(obtenu[k].a, attendu[k].a) << "merge " << k;
        EXPECT_EQ(obtenu[k].b, attendu[k].b) << "merge " << k;
        EXPECT_EQ(obtenu[k].taille, attendu[k].taille) << "merge " << k;
        EXPECT_NEAR(obtenu[k].hauteur, attendu[k].hauteur, 1e-9 * attendu[k].hauteur) << "merge " << k;
    }
}

}  // namespace

TEST(HierarchieWard, RandomCloudsGiveTheTreeOfBruteForceAndOfScipy)
{
    const struct {
        size_t n, nf;
        unsigned graine;
        double echelle, decalage;
    } cas[] = {{2, 1, 1, 1, 0}, {3, 2, 2, 1, 0}, {17, 3, 3, 1, 0}, {60, 5, 4, 1, 0}, {90, 2, 5, 1, 0},
               {45, 30, 6, 1, 0}, {203, 5, 7, 1, 0}, {150, 9, 8, 1, 0},
               // Far from the origin, the points lie closer together than a float can tell there.
               {120, 5, 9, 1e-3, 300}, {70, 4, 10, 1e-5, -2},
               // Sizes a float does not hold: the coordinates are searched as doubles.
               {80, 5, 11, 1e-12, 0}, {80, 3, 12, 1e20, 0}};
    // The two references are computed separately, so a failure against one alone points to that
    // reference or to rounding.
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.n << " rows, " << c.nf << " factors, " << c.echelle << " around "
                                        << c.decalage);
        const Tableau t = aleatoire(c.n, c.nf, c.graine, c.echelle, c.decalage);
        const std::vector<Fusion> z = dendrix::Ward(t);
        memeArbre(z, wardBrut(t));
        memeArbre(z, wardScipy(t));
    }
}

TEST(HierarchieWard, TiedDistancesGiveThePartitionsEveryCorrectTreeShares)
{
    // Repeated points: groups of equal rows.
    const std::vector<std::vector<double>> p1 = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {5, 1}, {5, 1}, {5, 1},
                                                 {2, 7}, {2, 7}, {9, 9}, {-4, 3}};
    // Three pairs one apart, far from each other at distinct distances.
    const std::vector<std::vector<double>> p2 = {{0, 0}, {1, 0}, {10, 0}, {11, 0}, {0, 25}, {1, 25}, {40, 40}};
    // One point six times: every merge ties.
    const std::vector<std::vector<double>> p3(6, std::vector<double>{0.5, -0.25, 2});
    // The eleven points of p1 have five distinct positions, so six merges at height 0 form its
    // first level. p3 has five merges, all at 0, and therefore a single level.
    for (const auto& p : {p1, p2, p3}) {
        SCOPED_TRACE(testing::Message() << p.size() << " points");
        const Tableau t = points(p);
        const std::vector<Fusion> z = dendrix::Ward(t);
        ASSERT_EQ(z.size(), t.n() - 1);
        memesPartitions(z, wardBrut(t), t.n());
        memesPartitions(z, wardScipy(t), t.n());
    }
}

TEST(HierarchieWard, TheCutListsTenClassesTopToBottomWithTheRankOfEachJoin)
{
    const Tableau t = aleatoire(40, 3, 11);
    const std::vector<Fusion> z = dendrix::Ward(t);
    const dendrix::Coupe c = dendrix::Coupure(t, z);
    ASSERT_EQ(c.classes.size(), 10u);
    ASSERT_EQ(c.niveaux.size(), 10u);
    // The classes are the clusters left when the nine highest merges are undone.
    const auto niveaux = partitionsParHauteur(std::vector<Fusion>(z.begin(), z.end() - 9), t.n());
    // Forty rows make 39 merges; undoing nine leaves 30, and 40 - 30 = 10 clusters. The last level
    // of niveaux is the partition after those 30.
    std::set<std::vector<int32_t>> attendues;
    for (size_t i = 0; i < t.n(); ++i) {
        // Each row rebuilds its whole class, and the set folds the repeats into one. Members come
        // out ascending, so the comparison also requires each class of the cut to list its entries
        // in ascending order.
        std::vector<int32_t> classe;
        for (size_t j = 0; j < t.n(); ++j)
            if (niveaux.back().second[j] == niveaux.back().second[i])
                classe.push_back(int32_t(j));
        attendues.insert(classe);
    }
    std::set<std::vector<int32_t>> obtenues;
    for (const dendrix::Classe& cl : c.classes)
        obtenues.insert(cl.entrees);
    EXPECT_EQ(obtenues, attendues);
    // Adjacent classes meet at the lowest merge that holds both: its rank among the nine.
    const auto feuillesSous = [&](int32_t e, auto&& soi) -> std::set<int32_t> {
        // A label below n is a row; any other, e, is merge e - n, whose two sides are gathered in
        // turn. The lambda receives itself as soi because it cannot name itself.
        if (e < int32_t(t.n()))
            return {e};
        std::set<int32_t> s = soi(z[size_t(e) - t.n()].a, soi);
        const std::set<int32_t> b = soi(z[size_t(e) - t.n()].b, soi);
        s.insert(b.begin(), b.end());
        return s;
    };
    for (size_t i = 0; i + 1 < c.classes.size(); ++i) {
        int32_t rang = 0;
        // Scans the nine top merges from the lowest up and stops at the first that holds both
        // classes. With 39 merges k runs from 30 to 38, giving ranks 1 to 9.
        for (size_t k = z.size() - 9; k < z.size() && rang == 0; ++k) {
            const std::set<int32_t> s = feuillesSous(int32_t(t.n() + k), feuillesSous);
            // One entry can stand for its class: the classes were complete before these nine
            // merges, so each merge holds a class whole or not at all.
            if (s.count(c.classes[i].entrees.front()) && s.count(c.classes[i + 1].entrees.front()))
                rang = int32_t(k - (z.size() - 9) + 1);
        }
        EXPECT_EQ(c.niveaux[i], rang) << "position " << i;
    }
    // The last class has no neighbour below it, and its level is that of the topmost join.
    EXPECT_EQ(c.niveaux.back(), 9);
}

TEST(HierarchieWard, FewerRowsThanClassesLeaveEmptyClassesBelowJoinedAboveEveryMerge)
{
    // The heights are distinct: 1 for the first pair, 2 for the second, about 10.5 for the join of
    // the two, so the order of the three merges is not in doubt.
    const Tableau t = points({{0, 0}, {0, 1}, {5, 5}, {5, 7}});
    const dendrix::Coupe c = dendrix::Coupure(t, dendrix::Ward(t));
    ASSERT_EQ(c.classes.size(), 10u);
    std::vector<size_t> effectifs;
    for (const dendrix::Classe& cl : c.classes)
        effectifs.push_back(cl.entrees.size());
    EXPECT_EQ(effectifs, (std::vector<size_t>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    // {0,1} joins first, {2,3} next, then the two pairs; the empty classes above those.
    EXPECT_EQ(c.niveaux, (std::vector<int32_t>{1, 3, 2, 4, 5, 6, 7, 8, 9, 9}));
}

// --- The program ---------------------------------------------------------------------------------

namespace {

// Outcome of one run: the exit code, or -1 if the program did not exit normally, and what it wrote
// to standard error.
struct Sortie {
    int code = -1;
    std::string erreur;
};

Sortie lanceDendrix(const essai::Dossier& d)
{
    // The program is run from inside the directory because its files are looked up there by fixed
    // names. Empty standard input keeps it from waiting on a terminal.
    const std::string commande =
        "cd '" + d.chemin() + "' && " QUORIX_TOOLS_DIR "/dendrix 2>'" + (d / "stderr.txt") + "' </dev/null";
    const int statut = std::system(commande.c_str());
    return {WIFEXITED(statut) ? WEXITSTATUS(statut) : -1, essai::lit(d / "stderr.txt")};
}

bool lanceFacalc(const essai::Dossier& d)
{
    const std::string commande = "cd '" + d.chemin() + "' && " QUORIX_TOOLS_DIR "/facalc >/dev/null 2>&1 </dev/null";
    return std::system(commande.c_str()) == 0;
}

// The row table of a real engine run on forms x parts counts, moved where dendrix reads it.
void tableMoteur(const essai::Dossier& d, int ni, int nj, unsigned graine)
{
    std::mt19937 g(graine);
    // Counts start at 1, so no row or column of the table sums to zero.
    std::uniform_int_distribution<int> u(1, 40);
    std::vector<std::vector<int>> x(static_cast<size_t>(ni), std::vector<int>(static_cast<size_t>(nj)));
    for (auto& ligne : x)
        for (int& v : ligne)
            v = u(g);
    essai::ecrit(d / "cadon.txt", essai::cadon(x, std::string(size_t(nj), '1')));
    ASSERT_TRUE(lanceFacalc(d));
    fs::rename(d / "coor_li.txt", d / "data_cah.txt");
}

// The records of cah_sor.txt after its heading and two lines: the members of each class.
std::vector<std::vector<int32_t>> classesLues(const std::string& texte, std::string& entete)
{
    std::vector<std::string> l = essai::lignes(texte);
    entete = l.empty() ? std::string() : l[0];
    std::string reste;
    // Joins everything after the three leading lines into one stream, so a member list is read the
    // same way whether or not it continues on further lines.
    for (size_t i = 3; i < l.size(); ++i)
        reste += l[i] + " ";
    std::istringstream flux(reste);
    std::vector<std::vector<int32_t>> classes;
    long noeud = 0, aine = 0, benj = 0, m = 0;
    double indice = 0;
    // A record is five numbers followed by m members. An empty class has m = 0 and adds an empty
    // vector, so it still counts among the ten.
    while (flux >> noeud >> indice >> aine >> benj >> m) {
        std::vector<int32_t> membres(static_cast<size_t>(m));
        for (int32_t& e : membres)
            flux >> e;
        classes.push_back(membres);
    }
    return classes;
}

}  // namespace

TEST(Dendrix, ClassesOfARealEngineRunAreScipysTenClustersWithTheirJoinLevels)
{
    essai::Dossier d;
    tableMoteur(d, 50, 6, 21);
    const Sortie s = lanceDendrix(d);
    ASSERT_EQ(s.code, 0) << s.erreur;
    EXPECT_EQ(s.erreur, "");

    std::string entete;
    const auto classes = classesLues(essai::lit(d / "cah_sor.txt"), entete);
    EXPECT_EQ(entete, "noeud     indice  aine  benj         description des classes de la hierarchie");
    EXPECT_EQ(entete.size(), 77u);
    ASSERT_EQ(classes.size(), 10u);

    // The same coordinates read by SciPy itself, by column, and cut into ten clusters.
    EXPECT_EQ(std::set<std::vector<int32_t>>(classes.begin(), classes.end()),
              essai::DixClassesScipy(d / "data_cah.txt"));

    // Ten lines "%3d%9d": the classes top to bottom, levels 1 to 9 once each between them.
    const std::vector<std::string> arbre = essai::lignes(essai::lit(d / "Arbre14formes.txt"));
    // Two leading lines, the second holding the number of classes, then one line per class.
    ASSERT_EQ(arbre.size(), 12u);
    EXPECT_EQ(std::stoi(arbre[1]), 10);
    std::vector<int32_t> niveaux;
    for (size_t i = 2; i < arbre.size(); ++i) {
        ASSERT_EQ(arbre[i].size(), 12u) << arbre[i];
        EXPECT_EQ(std::stoi(arbre[i].substr(0, 3)), int(i - 1));
        // The level fills the nine columns after the class number; its last seven are enough for
        // one digit, and stoi skips the blanks.
        niveaux.push_back(std::stoi(arbre[i].substr(5, 7)));
    }
    // The last class repeats the top level 9. Once it is dropped, the nine joins between
    // neighbours must carry each rank exactly once.
    EXPECT_EQ(niveaux.back(), 9);
    niveaux.pop_back();
    std::sort(niveaux.begin(), niveaux.end());
    EXPECT_EQ(niveaux, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Dendrix, ALineFeedTableGivesTheSameResultAsItsCarriageReturnOriginal)
{
    essai::Dossier d;
    tableMoteur(d, 25, 4, 5);
    ASSERT_EQ(lanceDendrix(d).code, 0);
    // Kept in memory because the second run writes to the same file name.
    const std::string crlf = essai::lit(d / "cah_sor.txt");
    std::string table = essai::lit(d / "data_cah.txt");
    table.erase(std::remove(table.begin(), table.end(), '\r'), table.end());
    essai::ecrit(d / "data_cah.txt", table);
    ASSERT_EQ(lanceDendrix(d).code, 0);
    EXPECT_EQ(essai::lit(d / "cah_sor.txt"), crlf);
}

TEST(Dendrix, ATableItCannotClusterLeavesNoResultAndSaysWhy)
{
    const std::string entete = "    3    2\r\n(6x, 2a4,4x, 2f9.5, 4x, 30f9.5)\r\n";
    const std::string ligne0 = "    1 0             0.10000  0.20000      0.10000  0.20000\r\n";
    const std::string ligne1 = "    1 1             0.10000  0.20000     -0.30000  0.40000\r\n";
    const std::string ligne2 = "    1 2             0.10000  0.20000      0.50000 -0.60000\r\n";
    // raison is a fragment that the error message must contain, so each case has to fail for its
    // own reason and not merely fail.
    const struct {
        const char* cas;
        bool present;
        std::string table;
        const char* raison;
    } cas[] = {
        {"no table", false, "", "data_cah.txt"},
        {"empty table", true, "", "line 1"},
        {"counts not in their columns", true, "3 2\r\n(f)\r\n" + ligne0 + ligne1 + ligne2, "line 1"},
        {"a coordinate too wide for its field", true,
         entete + ligne0 + ligne1 + "    1 2             0.10000  0.20000     ********* -0.60000\r\n", "coordinate 1"},
        {"a name that is no entry number", true,
         entete + ligne0 + ligne1 + "    1 deux          0.10000  0.20000      0.50000 -0.60000\r\n", "entry number"},
        {"coordinates whose distances overflow", true,
         entete + ligne0 + ligne1 + "    1 2             0.10000  0.20000        1e154   -1e154\r\n", "too large"},
        {"a row cut short", true, entete + ligne0 + ligne1 + ligne2.substr(0, 50) + "\r\n", "fewer than 2 coordinates"},
        {"rows missing", true, entete + ligne0 + ligne1, "announces 3"},
        {"one row", true, "    1    2\r\n(f)\r\n" + ligne0, "fewer than 2 rows"},
        {"header lines only", true, "    0    2\r\n(f)\r\n", "fewer than 2 rows"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        essai::Dossier d;
        // Results of an earlier run do not stay to pass for this one's.
        essai::ecrit(d / "cah_sor.txt", "old");
        essai::ecrit(d / "Arbre14formes.txt", "old");
        // Without this write there is no file at all, which is what separates "no table" from
        // "empty table".
        if (c.present)
            essai::ecrit(d / "data_cah.txt", c.table);
        const Sortie s = lanceDendrix(d);
        // Exactly 1, the program's own refusal: a crash gives -1 here, and a program the shell
        // cannot find gives 127.
        EXPECT_EQ(s.code, 1);
        EXPECT_NE(s.erreur.find("dendrix: "), std::string::npos);
        EXPECT_NE(s.erreur.find(c.raison), std::string::npos) << s.erreur;
        EXPECT_FALSE(fs::exists(d / "cah_sor.txt"));
        EXPECT_FALSE(fs::exists(d / "Arbre14formes.txt"));
    }
}

TEST(Dendrix, SupplementaryRowsStayOutOfTheClasses)
{
    essai::Dossier d;
    // The header announces two rows and three follow; the one led by 0 is supplementary. Entries 4
    // and 9 differ from their row positions, so the classes must list the numbers read from the
    // table.
    essai::ecrit(d / "data_cah.txt", "    2    1\r\n(f)\r\n"
                                     "    1 4             0.10000  0.20000      0.10000\r\n"
                                     "    1 9             0.10000  0.20000     -0.30000\r\n"
                                     "    0 7             0.10000  0.20000      0.50000\r\n");
    ASSERT_EQ(lanceDendrix(d).code, 0);
    std::string entete;
    const auto classes = classesLues(essai::lit(d / "cah_sor.txt"), entete);
    ASSERT_EQ(classes.size(), 10u);
    EXPECT_EQ(classes[0], std::vector<int32_t>{4});
    EXPECT_EQ(classes[1], std::vector<int32_t>{9});
    // Two rows fill two classes and the other eight stay empty; entry 7 may appear in none of
    // them.
    for (size_t k = 2; k < 10; ++k)
        EXPECT_TRUE(classes[k].empty());
}

TEST(Dendrix, ATableOfAHundredThousandRowsIsReadWhole)
{
    // The engine widens the row count past five digits; every row is read and none is lost.
    essai::Dossier d;
    // Three columns give the analysis at most two factors, hence the nf of 2 expected below.
    tableMoteur(d, 100000, 3, 9);
    dendrix::Tableau t;
    std::string raison;
    // The table is parsed in this process by LitTableau alone, so the test covers the reading and
    // not the clustering of so many rows.
    ASSERT_TRUE(dendrix::LitTableau(essai::lit(d / "data_cah.txt"), t, raison)) << raison;
    EXPECT_EQ(t.n(), 100000u);
    EXPECT_EQ(t.nf, 2u);
    // The first and last entries, together with the count, show that neither end of the table was
    // dropped.
    EXPECT_EQ(t.entrees.front(), 0);
    EXPECT_EQ(t.entrees.back(), 99999);
}
