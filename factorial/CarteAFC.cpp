/*
 * Lays out and paints the two pictures of a correspondence analysis, the factor map and the tree.
 * For the map, CalculeCadre widens the data bounds to leave room for labels, RepereCarte holds the
 * scale, and PlaceEtiquettes or EtiquettesGardees settles where labels go or which are kept;
 * DessineCarteAFC then paints the boxes it is handed. IndexBoites finds the box under a pixel. For
 * the tree, LitArbre reads leaves and levels, and DessineArbreAFC has DisposeArbre turn them into
 * branches before painting. Label places depend on the size of the paint area, so a new size needs
 * a new placement.
 */
#include "CarteAFC.h"

#include "LectureColonnes.h"
#include "Partition.h"
#include "TListePoints.h"
#include "TexteUtf8.h"
#include "Utilsq3.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

// An empty vector leaves the two bounds of its axis at the defaults of CadreAFC.
CadreAFC BornesDonnees(const std::vector<double>& x, const std::vector<double>& y)
{
    CadreAFC c;
    if (!x.empty()) {
        const auto [mn, mx] = std::minmax_element(x.begin(), x.end());
        c.xMin = *mn;
        c.xMax = *mx;
    }
    if (!y.empty()) {
        const auto [mn, mx] = std::minmax_element(y.begin(), y.end());
        c.yMin = *mn;
        c.yMax = *mx;
    }
    return c;
}

namespace {

// A single point, or points that share one coordinate, would give an extent of 0. Such an extent,
// like a negative or non-finite one, becomes 1.0, so the scale is built on a finite positive
// number.
double etendue(double mn, double mx)
{
    const double e = mx - mn;
    return std::isfinite(e) && e > 0 ? e : 1.0;
}

}  // namespace

// Fifty pixels of each dimension are kept out of the scale: a width of 800 leaves 750 usable. A
// window of 50 pixels or less still gets 1, so the usable size is never zero or negative.
RepereCarte::RepereCarte(const CadreAFC& vue, int32_t largeur, int32_t hauteur)
    : m_vue(vue),
      m_etenduX(etendue(vue.xMin, vue.xMax)),
      m_etenduY(etendue(vue.yMin, vue.yMax)),
      m_utileX(std::max(largeur - 50, 1)),
      m_utileY(std::max(hauteur - 50, 1))
{
}

// A label is reckoned at 10 pixels per character, so 8 characters ask for 80 pixels to the right
// of the point. Each conversion to data units uses a RepereCarte built on the frame as widened so
// far. The scale therefore changes from point to point, and the result can depend on the order of
// the points.
CadreAFC CalculeCadre(const CadreAFC& bornes, const std::vector<PointCadre>& points, int32_t largeur,
                      int32_t hauteur)
{
    CadreAFC v = bornes;
    for (const PointCadre& p : points) {
        if (p.x < v.xMin)
            v.xMin = p.x;
        if (p.x > v.xMax) {
            // The bound moves to the point before the label is converted, so that the label's
            // width is measured at the scale that includes the point.
            v.xMax = p.x;
            v.xMax += RepereCarte(v, largeur, hauteur).largeurVersDonnees(10.0 * p.nbCaracteres);
        } else {
            // A point inside the bounds, the rightmost part among them, has its label too.
            const double fin = p.x + RepereCarte(v, largeur, hauteur).largeurVersDonnees(10.0 * p.nbCaracteres);
            v.xMax = std::max(v.xMax, fin);
        }
        if (p.y < v.yMin)
            v.yMin = p.y;
        if (p.y > v.yMax)
            v.yMax = p.y;
    }
    // This margin is in data units and is added after the loop, so it does not enter the scale
    // used for the label widths.
    v.yMax += 0.1;
    v.xMin -= 0.1;
    return v;
}

namespace {

// The grid over the boxes' extent: cells of about two label heights, at most 512 a side.
struct Grille {
    double x0 = 0, y0 = 0, cellule = 1;
    int32_t colonnes = 0, lignes = 0;

    Grille(const std::vector<BoiteEtiquette>& boites)
    {
        double x1 = 0, y1 = 0;
        bool premier = true;
        for (const BoiteEtiquette& b : boites) {
            if (b.largeur <= 0 || b.hauteur <= 0 || !std::isfinite(b.gauche) || !std::isfinite(b.haut))
                continue;
            // The first usable box sets the extent outright; starting from the zeros above would
            // stretch the grid to the origin even when all the boxes lie far from it.
            if (premier) {
                x0 = b.gauche;
                y0 = b.haut;
                x1 = b.gauche + b.largeur;
                y1 = b.haut + b.hauteur;
                premier = false;
                continue;
            }
            x0 = std::min(x0, b.gauche);
            y0 = std::min(y0, b.haut);
            x1 = std::max(x1, b.gauche + b.largeur);
            y1 = std::max(y1, b.haut + b.hauteur);
        }
        // Without a usable box, colonnes and lignes stay 0, which callers must test before they
        // ask for a cell.
        if (premier)
            return;
        const double cote = std::max(x1 - x0, y1 - y0);
        // An extent of 3200 by 640 keeps cells of 32 and gives 101 columns by 21 rows. An extent
        // of 65536 widens the cells to 128, which keeps the number of cells bounded however far
        // apart the boxes are.
        cellule = std::max(32.0, cote / 512.0);
        colonnes = int32_t((x1 - x0) / cellule) + 1;
        lignes = int32_t((y1 - y0) / cellule) + 1;
    }
    // Needs at least one column: with none, std::clamp would get an upper limit of -1 below its
    // lower limit of 0, which is undefined. ligne has the same condition.
    int32_t colonne(double x) const { return std::clamp(int32_t(std::floor((x - x0) / cellule)), 0, colonnes - 1); }
    int32_t ligne(double y) const { return std::clamp(int32_t(std::floor((y - y0) / cellule)), 0, lignes - 1); }
};

// This must stay the same test as in the constructor of Grille, because a box accepted here but
// ignored there could lie outside the grid's extent.
bool utilisable(const BoiteEtiquette& b)
{
    return b.largeur > 0 && b.hauteur > 0 && std::isfinite(b.gauche) && std::isfinite(b.haut);
}

// The comparisons are strict, so boxes that only share an edge do not meet: one from 0 to 50 and
// one from 50 to 90 can stand side by side.
bool seRencontrent(const BoiteEtiquette& a, const BoiteEtiquette& b)
{
    return a.gauche < b.gauche + b.largeur && b.gauche < a.gauche + a.largeur && a.haut < b.haut + b.hauteur
           && b.haut < a.haut + a.hauteur;
}

}  // namespace

// Greedy, in list order: a box is kept if it meets no box kept before it, so the caller's order is
// the priority. With boxes spanning 0-50, 40-90 and 80-130 on one line, the first is kept, the
// second dropped, and the third kept because a dropped box blocks nothing. Up to seuil boxes, all
// are kept without looking at them.
std::vector<uint8_t> EtiquettesGardees(const std::vector<BoiteEtiquette>& boites, size_t seuil)
{
    std::vector<uint8_t> garde(boites.size(), 1);
    if (boites.size() <= seuil)
        return garde;
    const Grille g(boites);
    if (g.colonnes == 0)
        return garde;
    std::vector<std::vector<int32_t>> cellules(size_t(g.colonnes) * size_t(g.lignes));
    for (size_t i = 0; i < boites.size(); ++i) {
        const BoiteEtiquette& b = boites[i];
        if (!utilisable(b)) {
            garde[i] = 0;
            continue;
        }
        const int32_t c0 = g.colonne(b.gauche), c1 = g.colonne(b.gauche + b.largeur);
        const int32_t l0 = g.ligne(b.haut), l1 = g.ligne(b.haut + b.hauteur);
        bool libre = true;
        // Two boxes that overlap share at least one cell, so looking through the cells under this
        // box is enough to find a kept box that it meets.
        for (int32_t l = l0; l <= l1 && libre; ++l)
            for (int32_t c = c0; c <= c1 && libre; ++c)
                for (int32_t k : cellules[size_t(l) * size_t(g.colonnes) + size_t(c)])
                    if (seRencontrent(b, boites[size_t(k)])) {
                        libre = false;
                        break;
                    }
        if (!libre) {
            garde[i] = 0;
            continue;
        }
        // A kept box is listed in each cell it touches; listing it in one alone would hide it from
        // a later box that overlaps it elsewhere.
        for (int32_t l = l0; l <= l1; ++l)
            for (int32_t c = c0; c <= c1; ++c)
                cellules[size_t(l) * size_t(g.colonnes) + size_t(c)].push_back(int32_t(i));
    }
    return garde;
}

namespace {

constexpr double kCellulePlacement = 32;

// Whether the segment has a part inside the open box (Liang-Barsky clipping).
bool Traverse(const BoiteEtiquette& b, double x1, double y1, double x2, double y2)
{
    // The part of the segment inside the box runs from t0 to t1, as fractions of its length, and
    // each of the four edges can only shorten it. Take a box at (10, 10), 20 wide and 10 high, and
    // a segment from (0, 15) to (40, 15): the left edge raises t0 to 0.25, the right edge lowers
    // t1 to 0.75, and the segment crosses.
    double t0 = 0, t1 = 1;
    const double p[4] = {x1 - x2, x2 - x1, y1 - y2, y2 - y1};
    const double q[4] = {x1 - b.gauche, b.gauche + b.largeur - x1, y1 - b.haut, b.haut + b.hauteur - y1};
    for (int k = 0; k < 4; ++k) {
        // The segment is parallel to this edge, or has no length, so there is nothing to divide
        // by. It misses if it lies on the edge or beyond it; otherwise this edge sets no limit.
        if (p[k] == 0) {
            if (q[k] <= 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // Equality counts as a miss, so a line that only touches a corner does not cross the box.
        if (t0 >= t1)
            return false;
    }
    return true;
}

// A label's box with its leader line, when it has one.
struct Place {
    BoiteEtiquette boite;
    bool ligne = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The occupied places of a paint box in square cells: the labels' boxes and leader lines, each
// with the label that holds it (-1 for an obstacle), and the points of the map. A place freed
// stays listed, out of use, so that it can be taken back.
class Occupation {
public:
    // An 800-pixel width gives 25 columns and 801 gives 26. There is at least one cell each way,
    // so the clamps in colonne and ligne have valid limits even for an empty paint area.
    Occupation(int32_t largeur, int32_t hauteur)
        : m_colonnes(std::max(1, int32_t(std::ceil(largeur / kCellulePlacement)))),
          m_lignes(std::max(1, int32_t(std::ceil(hauteur / kCellulePlacement)))),
          m_cellules(size_t(m_colonnes) * size_t(m_lignes)),
          m_points(m_cellules.size())
    {
    }

    // The objects of the place, to free or take back.
    std::vector<int32_t> Ajoute(const Place& p, int32_t etiquette)
    {
        // The returned numbers index m_objets. They stay valid because objects are only appended
        // there, never erased.
        std::vector<int32_t> objets{ajoute({p.boite, false, 0, 0, 0, 0, etiquette, true})};
        if (p.ligne)
            objets.push_back(ajoute({{}, true, p.x1, p.y1, p.x2, p.y2, etiquette, true}));
        return objets;
    }
    void EnUsage(const std::vector<int32_t>& objets, bool oui)
    {
        for (int32_t k : objets)
            m_objets[size_t(k)].actif = oui;
    }
    // A point outside the area goes to the nearest border cell, and a non-finite coordinate counts
    // as cell 0, so the index is always in range.
    void AjoutePoint(double x, double y, int32_t i) { m_points[cellule(x, y)].push_back({x, y, i}); }

    // Whether the place meets only what `cede` gives way for: nothing when `genants` is null;
    // else the labels that would have to give it up are listed there.
    template <typename Cede>
    bool Examine(const Place& p, Cede&& cede, std::vector<int32_t>* genants) const
    {
        // The list is emptied on entry and may be partly filled when the answer is false, so it
        // means something only after a true result.
        if (genants)
            genants->clear();
        // Says whether a meeting can be put up with. An obstacle, numbered -1, never gives way. A
        // label is listed once, although its box and its line, or one object spread over several
        // cells, may be met several times.
        const auto gene = [&](const Objet& o) {
            if (o.etiquette < 0 || !genants || !cede(o.etiquette))
                return false;
            if (std::find(genants->begin(), genants->end(), o.etiquette) == genants->end())
                genants->push_back(o.etiquette);
            return true;
        };
        const BoiteEtiquette& b = p.boite;
        if (!tous(b.gauche, b.haut, b.gauche + b.largeur, b.haut + b.hauteur, [&](const Objet& o) {
                const bool rencontre = o.segment ? Traverse(b, o.x1, o.y1, o.x2, o.y2) : seRencontrent(o.boite, b);
                return !rencontre || gene(o);
            }))
            return false;
        // The leader line is tested against boxes only: two leader lines may cross, but a line may
        // not run through another label.
        return !p.ligne
               || tous(std::min(p.x1, p.x2), std::min(p.y1, p.y2), std::max(p.x1, p.x2), std::max(p.y1, p.y2),
                       [&](const Objet& o) {
                           return o.segment || !Traverse(o.boite, p.x1, p.y1, p.x2, p.y2) || gene(o);
                       });
    }
    bool Libre(const Place& p) const
    {
        return Examine(p, [](int32_t) { return false; }, nullptr);
    }
    // Whether the box covers the dot of a point other than `soi`.
    bool CouvrePoint(const BoiteEtiquette& b, int32_t soi) const
    {
        // The cell range is widened by the same 2 pixels as the test below; otherwise a point just
        // across a cell border would be missed.
        const int32_t c0 = colonne(b.gauche - 2), c1 = colonne(b.gauche + b.largeur + 2);
        const int32_t l0 = ligne(b.haut - 2), l1 = ligne(b.haut + b.hauteur + 2);
        for (int32_t l = l0; l <= l1; ++l)
            for (int32_t c = c0; c <= c1; ++c)
                for (const Point& p : m_points[size_t(l) * size_t(m_colonnes) + size_t(c)])
                    if (p.i != soi && p.x > b.gauche - 2 && p.x < b.gauche + b.largeur + 2 && p.y > b.haut - 2
                        && p.y < b.haut + b.hauteur + 2)
                        return true;
        return false;
    }

private:
    struct Objet {
        BoiteEtiquette boite;
        bool segment;
        double x1, y1, x2, y2;
        int32_t etiquette;
        bool actif;
    };
    struct Point {
        double x, y;
        int32_t i;
    };
    int32_t colonne(double x) const
    {
        // Clamped while still a double, because converting a value outside the range of int32_t is
        // undefined. NaN and infinities go to cell 0.
        return std::isfinite(x) ? int32_t(std::clamp(std::floor(x / kCellulePlacement), 0.0, double(m_colonnes - 1)))
                                : 0;
    }
    int32_t ligne(double y) const
    {
        return std::isfinite(y) ? int32_t(std::clamp(std::floor(y / kCellulePlacement), 0.0, double(m_lignes - 1)))
                                : 0;
    }
    size_t cellule(double x, double y) const { return size_t(ligne(y)) * size_t(m_colonnes) + size_t(colonne(x)); }
    int32_t ajoute(const Objet& o)
    {
        m_objets.push_back(o);
        const int32_t k = int32_t(m_objets.size()) - 1;
        // An object is listed in all the cells of its bounding rectangle, even when it is a
        // slanting line. A line from (10, 10) to (70, 40) covers columns 0 to 2 and rows 0 to 1,
        // so six cells, some of which it may not cross; the exact test is left to Examine.
        const double x0 = o.segment ? std::min(o.x1, o.x2) : o.boite.gauche;
        const double x1 = o.segment ? std::max(o.x1, o.x2) : o.boite.gauche + o.boite.largeur;
        const double y0 = o.segment ? std::min(o.y1, o.y2) : o.boite.haut;
        const double y1 = o.segment ? std::max(o.y1, o.y2) : o.boite.haut + o.boite.hauteur;
        for (int32_t l = ligne(y0); l <= ligne(y1); ++l)
            for (int32_t c = colonne(x0); c <= colonne(x1); ++c)
                m_cellules[size_t(l) * size_t(m_colonnes) + size_t(c)].push_back(k);
        return k;
    }
    // Whether `accepte` holds for every object in use in the cells over that rectangle.
    template <typename F>
    bool tous(double x0, double y0, double x1, double y1, F&& accepte) const
    {
        // Stops at the first refusal. An object that spans several cells can be handed to accepte
        // more than once, so accepte has to bear repeats.
        for (int32_t l = ligne(y0); l <= ligne(y1); ++l)
            for (int32_t c = colonne(x0); c <= colonne(x1); ++c)
                for (int32_t k : m_cellules[size_t(l) * size_t(m_colonnes) + size_t(c)])
                    if (const Objet& o = m_objets[size_t(k)]; o.actif && !accepte(o))
                        return false;
        return true;
    }

    // m_cellules is sized from these two counts and m_points from m_cellules. Members are
    // initialised in the order they are declared, so this order must be kept.
    int32_t m_colonnes, m_lignes;
    std::vector<Objet> m_objets;
    std::vector<std::vector<int32_t>> m_cellules;
    std::vector<std::vector<Point>> m_points;
};

}  // namespace

std::pair<double, double> BoutDeLigne(const BoiteEtiquette& b, double x, double y)
{
    // Clamping each coordinate gives the point of the box nearest to (x, y). For a box at left 20,
    // top 5, 40 wide and 10 high, the point (10, 8) yields (20, 8). A point inside the box yields
    // itself, and the line has no length.
    return {std::clamp(x, b.gauche, b.gauche + b.largeur), std::clamp(y, b.haut, b.haut + b.hauteur)};
}

namespace {

bool AuxPlacePropre(const BoiteEtiquette& b, double x, double y)
{
    // An exact comparison of doubles, so a label's own place must be computed as x +
    // kEcartEtiquette wherever it is built. Another formula could round differently and give the
    // label a leader line.
    return b.gauche == x + kEcartEtiquette && b.haut == y;
}

// The box at (gauche, haut) for the label of point (x, y), with a leader line from the point to
// the box's nearest edge unless it is the label's own place.
Place PlaceEn(double gauche, double haut, int32_t w, int32_t h, double x, double y)
{
    Place p{{gauche, haut, w, h}};
    if (!AuxPlacePropre(p.boite, x, y)) {
        const auto [bx, by] = BoutDeLigne(p.boite, x, y);
        p = {p.boite, true, x, y, bx, by};
    }
    return p;
}

// The cost here comes from the place alone; the charge for covering another point is added later,
// in Placeur::cout.
struct Candidat {
    Place place;
    double cout;
};

// Places for the labels, one at a time in the order given (a label's rank is its place in it).
class Placeur {
public:
    // The constructor does the whole placement and Resultat then collects it. ordre must hold each
    // index of etiquettes exactly once, since it fills both the ranks and the queue. The labels
    // are kept by reference and must outlive the object.
    Placeur(const std::vector<EtiquetteAPlacer>& etiquettes, int32_t largeur, int32_t hauteur,
            const std::vector<BoiteEtiquette>& obstacles, bool recherche, const std::vector<int32_t>& ordre)
        : m_etiquettes(etiquettes),
          m_largeur(largeur),
          m_hauteur(hauteur),
          m_recherche(recherche),
          m_occupe(largeur, hauteur),
          m_placees(etiquettes.size()),
          m_objets(etiquettes.size()),
          m_rang(etiquettes.size())
    {
        const size_t n = etiquettes.size();
        for (const BoiteEtiquette& b : obstacles)
            if (utilisable(b))
                m_occupe.Ajoute({b}, -1);
        double nombre = 0;
        for (size_t i = 0; i < n; ++i) {
            const EtiquetteAPlacer& e = etiquettes[i];
            m_placees[i].x = e.x;
            m_placees[i].y = e.y;
            // The points are all registered before the first label is placed, so a label can also
            // avoid the points of labels that come after it.
            m_occupe.AjoutePoint(e.x, e.y, int32_t(i));
            if (std::isfinite(e.x) && std::isfinite(e.y)) {
                m_centreX += e.x;
                m_centreY += e.y;
                ++nombre;
            }
        }
        // The mean is taken over points with finite coordinates, so that one bad value cannot
        // spoil it. Dividing by at least 1 leaves it at (0, 0) when there are none.
        m_centreX /= std::max(1.0, nombre);
        m_centreY /= std::max(1.0, nombre);
        for (size_t k = 0; k < n; ++k)
            m_rang[size_t(ordre[k])] = int32_t(k);

        // In rank order; a label with no free place may take one from lighter labels, which then
        // look for another (each such move goes down the ranks; a budget bounds them).
        auto apres = [this](int32_t a, int32_t b) { return m_rang[size_t(a)] > m_rang[size_t(b)]; };
        std::priority_queue<int32_t, std::vector<int32_t>, decltype(apres)> file(apres, ordre);
        size_t budget = recherche ? 4 * n : 0;
        while (!file.empty()) {
            const int32_t i = file.top();
            file.pop();
            const EtiquetteAPlacer& e = etiquettes[size_t(i)];
            // A fixed label is put where it was asked for, without checking the frame or what it
            // overlaps. PlaceEtiquettes ranks these labels first, so the others find their places
            // taken and settle around them.
            if (e.fixe) {
                pose(i, PlaceEn(e.fixe->gauche, e.fixe->haut, e.fixe->largeur, e.fixe->hauteur, e.x, e.y));
                continue;
            }
            if (!placable(i))
                continue;
            if (const std::optional<Place> p = libre(i)) {
                pose(i, *p);
                continue;
            }
            if (budget == 0)
                continue;
            const auto cede = [this, i](int32_t j) { return m_rang[size_t(j)] > m_rang[size_t(i)]; };
            std::vector<int32_t> genants;
            const std::optional<Place> p = moinsGenee(i, cede, genants);
            if (!p || genants.size() > budget)
                continue;
            budget -= genants.size();
            for (int32_t j : genants) {
                enleve(j);
                file.push(j);
            }
            pose(i, *p);
        }
    }

    // Callable on a temporary only, since it moves the placements out of the object.
    std::vector<EtiquettePlacee> Resultat() &&
    {
        for (size_t i = 0; i < m_placees.size(); ++i) {
            const EtiquetteAPlacer& e = m_etiquettes[i];
            EtiquettePlacee& p = m_placees[i];
            if (!p.dessinee) {
                // Its own place brought inside the frame: where a hover or a selection shows it.
                p.boite = {e.x + kEcartEtiquette, e.y, e.largeur, e.hauteur};
                if (std::isfinite(p.boite.gauche) && std::isfinite(p.boite.haut)) {
                    // In an 800-pixel frame, a label 60 wide whose own place starts at 780 is
                    // brought back to 740. A label wider than the frame goes to 0; the inner max
                    // keeps the clamp's upper limit from falling below 0.
                    p.boite.gauche = std::clamp(p.boite.gauche, 0.0, std::max(0.0, double(m_largeur - e.largeur)));
                    p.boite.haut = std::clamp(p.boite.haut, 0.0, std::max(0.0, double(m_hauteur - e.hauteur)));
                }
                // A priority label is drawn there, over what is there.
                p.dessinee = e.prioritaire && std::isfinite(p.boite.gauche) && std::isfinite(p.boite.haut);
            }
            // Compared after the clamping, so a label pushed back into the frame counts as moved
            // and gets its leader line.
            p.deplacee = !AuxPlacePropre(p.boite, e.x, e.y);
        }
        return std::move(m_placees);
    }

private:
    bool placable(int32_t i) const
    {
        const EtiquetteAPlacer& e = m_etiquettes[size_t(i)];
        return e.largeur > 0 && e.hauteur > 0 && std::isfinite(e.x) && std::isfinite(e.y);
    }
    bool dansLeCadre(const BoiteEtiquette& b) const
    {
        // Touching the border of the frame is allowed; crossing it by a fraction of a pixel is
        // not.
        return b.gauche >= 0 && b.haut >= 0 && b.gauche + b.largeur <= m_largeur && b.haut + b.hauteur <= m_hauteur;
    }
    void pose(int32_t i, const Place& p)
    {
        m_placees[size_t(i)].boite = p.boite;
        m_placees[size_t(i)].dessinee = true;
        m_objets[size_t(i)] = m_occupe.Ajoute(p, i);
    }
    void enleve(int32_t i)
    {
        m_occupe.EnUsage(m_objets[size_t(i)], false);
        m_objets[size_t(i)].clear();
        m_placees[size_t(i)].dessinee = false;
    }

    // The places tried for label i, nearest first: its own place, then seven others around the
    // point; when searching, rings of places farther and farther out, each ring from the
    // direction away from the points' mean on, turning both ways, so that a clump's labels
    // spread out of it. A place that covers another point costs as much as one 60 pixels
    // farther.
    const std::vector<Candidat>& candidats(int32_t i)
    {
        // The list returned is the shared member m_candidats, valid until the next call. Its costs
        // must never decrease from one entry to the next, because libre stops at the first one
        // that is too dear. The near places cost 0 to 7 and the rings start at kEcartEtiquette
        // plus at least 8.
        const EtiquetteAPlacer& l = m_etiquettes[size_t(i)];
        const double x = l.x, y = l.y, e = kEcartEtiquette;
        const int32_t w = l.largeur, h = l.hauteur;
        m_candidats.clear();
        const std::pair<double, double> proches[] = {{x + e, y},         {x + e, y - h},         {x + e, y - h / 2.0},
                                                     {x - e - w, y},     {x - e - w, y - h},     {x - e - w, y - h / 2.0},
                                                     {x - w / 2.0, y - h - e / 2}, {x - w / 2.0, y + e / 2}};
        double cout = 0;
        for (const auto& [g, t] : proches)
            m_candidats.push_back({PlaceEn(g, t, w, h, x, y), cout++});
        if (m_recherche) {
            // A ring's places hold their near edge about `d` pixels from the point, in more
            // directions the farther out the ring.
            const double pas = pasAnneau(h), dehors = std::atan2(y - m_centreY, x - m_centreX);
            constexpr double kPi = 3.14159265358979323846;
            for (int32_t k = 1; k <= kAnneaux; ++k) {
                const double d = k * pas;
                // Ring 1 has 16 directions and ring 16 has 76; with the eight near places this
                // makes 744 places per label when searching, which is why the search is kept for
                // small lists.
                const int32_t m = 12 + 4 * k;
                for (int32_t j = 0; j < m; ++j) {
                    // The integer arithmetic yields the steps 0, +1, -1, +2, -2 and so on as j
                    // grows, so the ring opens evenly on both sides of the outward direction. A
                    // point that lies on the mean has no such direction; atan2 gives 0 and its
                    // ring starts to the right.
                    const double a = dehors + 2 * kPi * ((j + 1) / 2 * (j % 2 ? 1 : -1)) / m;
                    // Half the label's size is added to the distance because (cx, cy) is the
                    // centre of the box, while d is meant for its near edge.
                    const double cx = x + std::cos(a) * (w / 2.0 + d), cy = y + std::sin(a) * (h / 2.0 + d);
                    m_candidats.push_back({PlaceEn(cx - w / 2.0, cy - h / 2.0, w, h, x, y), e + d});
                }
            }
        }
        return m_candidats;
    }
    // The rings of places around a point lie this far apart.
    static double pasAnneau(int32_t hauteur) { return std::max(8.0, hauteur / 2.0); }
    double cout(int32_t i, const Candidat& c) const
    {
        return c.cout + (m_recherche && m_occupe.CouvrePoint(c.place.boite, i) ? 60 : 0);
    }

    // The best place of label i that meets nothing.
    std::optional<Place> libre(int32_t i)
    {
        std::optional<Place> choix;
        double meilleur = std::numeric_limits<double>::infinity();
        for (const Candidat& c : candidats(i)) {
            // The charge in cout only adds to the base cost, and base costs do not decrease, so no
            // later place can do better. If the first place is free but covers a point, it comes
            // to 60; a second that covers none costs 1 and replaces it, and the third, at base
            // cost 2, ends the loop.
            if (c.cout >= meilleur)
                break;
            // The cheap frame test comes first and spares the walk through the cells for places
            // that stick out.
            if (!dansLeCadre(c.place.boite) || !m_occupe.Libre(c.place))
                continue;
            if (const double v = cout(i, c); v < meilleur) {
                meilleur = v;
                choix = c.place;
            }
        }
        return choix;
    }
    // The place near label i's point that the fewest labels `cede` lets go hold, and those labels.
    template <typename Cede>
    std::optional<Place> moinsGenee(int32_t i, Cede&& cede, std::vector<int32_t>& genants)
    {
        std::optional<Place> choix;
        double meilleur = std::numeric_limits<double>::infinity();
        size_t moins = std::numeric_limits<size_t>::max();
        std::vector<int32_t> g;
        // Only the places of the first rings: a lighter label gives up a place near the point.
        const double loin = kEcartEtiquette + 6 * pasAnneau(m_etiquettes[size_t(i)].hauteur);
        for (const Candidat& c : candidats(i)) {
            if (c.cout > loin)
                break;
            if (!dansLeCadre(c.place.boite) || !m_occupe.Examine(c.place, cede, &g))
                continue;
            const double v = cout(i, c);
            if (g.size() < moins || (g.size() == moins && v < meilleur)) {
                moins = g.size();
                meilleur = v;
                choix = c.place;
                genants = g;
            }
        }
        return choix;
    }
    static constexpr int32_t kAnneaux = 16;
    const std::vector<EtiquetteAPlacer>& m_etiquettes;
    int32_t m_largeur, m_hauteur;
    bool m_recherche;
    Occupation m_occupe;
    std::vector<EtiquettePlacee> m_placees;
    std::vector<std::vector<int32_t>> m_objets;  // of each label's place in m_occupe
    std::vector<int32_t> m_rang;
    double m_centreX = 0, m_centreY = 0;
    std::vector<Candidat> m_candidats;
};

}  // namespace

std::vector<EtiquettePlacee> PlaceEtiquettes(const std::vector<EtiquetteAPlacer>& etiquettes, int32_t largeur,
                                             int32_t hauteur, const std::vector<BoiteEtiquette>& obstacles,
                                             size_t seuilRecherche)
{
    // The user's labels first, in list order; then the priority ones and the others, heaviest
    // first.
    const size_t n = etiquettes.size();
    std::vector<int32_t> ordre(n);
    for (size_t i = 0; i < n; ++i)
        ordre[i] = int32_t(i);
    const auto classe = [&etiquettes](int32_t i) {
        return etiquettes[size_t(i)].fixe ? 0 : etiquettes[size_t(i)].prioritaire ? 1 : 2;
    };
    // Fixed labels compare as equal whatever their weight, and so do labels of one class with
    // equal weights; the stable sort leaves both in list order, which makes the placement
    // repeatable.
    std::stable_sort(ordre.begin(), ordre.end(), [&](int32_t a, int32_t b) {
        if (classe(a) != classe(b))
            return classe(a) < classe(b);
        return classe(a) != 0 && etiquettes[size_t(a)].poids > etiquettes[size_t(b)].poids;
    });
    // Above the threshold a label has only its eight near places, covering a point costs nothing
    // extra, and no second try is made, so that long lists stay quick.
    const bool recherche = n <= seuilRecherche;
    std::vector<EtiquettePlacee> meilleures =
        Placeur(etiquettes, largeur, hauteur, obstacles, recherche, ordre).Resultat();
    const auto dessinees = [](const std::vector<EtiquettePlacee>& p) {
        return std::count_if(p.begin(), p.end(), [](const EtiquettePlacee& e) { return e.dessinee; });
    };
    // When only a few labels found no place, hemmed in by heavier ones, they go first in other
    // tries; the try that draws most is kept.
    std::vector<uint8_t> promus(n, 0);
    std::vector<EtiquettePlacee> derniere = meilleures;
    // With 40 labels, up to 7 may be missing for another try to be worthwhile; with 10 missing,
    // the map is taken as too crowded and the first result stands.
    const ptrdiff_t peu = ptrdiff_t(n / 8 + 2);
    for (int32_t essai = 0; recherche && essai < 3 && dessinees(meilleures) < ptrdiff_t(n)
                            && ptrdiff_t(n) - dessinees(meilleures) <= peu;
         ++essai) {
        // Candidates for promotion come from the last try, not the best one, and earlier
        // promotions are kept. If no label is new, the order would be the same as before and so
        // would the result, hence the break.
        bool nouveau = false;
        for (size_t i = 0; i < n; ++i)
            if (classe(int32_t(i)) == 2 && !derniere[i].dessinee && !promus[i])
                promus[i] = nouveau = true;
        if (!nouveau)
            break;
        std::vector<int32_t> autre;
        for (int32_t i : ordre)
            if (classe(i) < 2)
                autre.push_back(i);
        // Two passes over ordre, the promoted labels and then the rest, each group still heaviest
        // first. Fixed and priority labels were copied before them and keep their lead.
        for (const uint8_t promu : {1, 0})
            for (int32_t i : ordre)
                if (classe(i) == 2 && promus[size_t(i)] == promu)
                    autre.push_back(i);
        derniere = Placeur(etiquettes, largeur, hauteur, obstacles, recherche, autre).Resultat();
        // Strictly more labels are needed to replace the best try, so a tie keeps the earlier
        // placement, which is closer to the order by weight.
        if (dessinees(derniere) > dessinees(meilleures))
            meilleures = derniere;
    }
    return meilleures;
}

void IndexBoites::Construit(const std::vector<BoiteEtiquette>& boites, const std::vector<uint8_t>& garde)
{
    m_boites = boites;
    m_debuts.clear();
    m_indices.clear();
    // A dropped box gets width 0, which makes it unusable to the grid and to both passes below,
    // while the box numbers stay those of the caller. Boxes beyond the end of garde are kept.
    for (size_t i = 0; i < m_boites.size(); ++i)
        if (i < garde.size() && !garde[i])
            m_boites[i].largeur = 0;
    const Grille g(m_boites);
    m_x0 = g.x0;
    m_y0 = g.y0;
    m_cellule = g.cellule;
    m_colonnes = g.colonnes;
    m_lignes = g.lignes;
    if (m_colonnes == 0)
        return;
    // Counted first, then filled: one array for every cell.
    const size_t nc = size_t(m_colonnes) * size_t(m_lignes);
    m_debuts.assign(nc + 1, 0);
    const auto parcourt = [&](auto&& f) {
        for (size_t i = 0; i < m_boites.size(); ++i) {
            const BoiteEtiquette& b = m_boites[i];
            if (!utilisable(b))
                continue;
            const int32_t c0 = g.colonne(b.gauche), c1 = g.colonne(b.gauche + b.largeur);
            const int32_t l0 = g.ligne(b.haut), l1 = g.ligne(b.haut + b.hauteur);
            for (int32_t l = l0; l <= l1; ++l)
                for (int32_t c = c0; c <= c1; ++c)
                    f(size_t(l) * size_t(m_colonnes) + size_t(c), int32_t(i));
        }
    };
    // Each count is stored one slot further on, so that the running sum turns it into start
    // positions. Cells holding 2, 0 and 3 boxes give starts 0, 2, 2 and 5, and the boxes of cell c
    // lie from m_debuts[c] up to, but not including, m_debuts[c + 1].
    parcourt([&](size_t cellule, int32_t) { ++m_debuts[cellule + 1]; });
    for (size_t c = 0; c < nc; ++c)
        m_debuts[c + 1] += m_debuts[c];
    m_indices.resize(size_t(m_debuts[nc]));
    // A copy of the starts serves as write positions, since m_debuts itself must stay intact for
    // lookups. This second pass must visit exactly the boxes and cells that were counted.
    std::vector<int32_t> place(m_debuts.begin(), m_debuts.end() - 1);
    parcourt([&](size_t cellule, int32_t i) { m_indices[size_t(place[cellule]++)] = i; });
}

int32_t IndexBoites::Premier(double px, double py) const
{
    if (m_colonnes == 0 || !std::isfinite(px) || !std::isfinite(py))
        return -1;
    const double fx = std::floor((px - m_x0) / m_cellule), fy = std::floor((py - m_y0) / m_cellule);
    // The range is checked on the doubles, before any conversion, so a pixel far outside the grid
    // is refused rather than converted to an invalid index.
    if (fx < 0 || fy < 0 || fx >= m_colonnes || fy >= m_lignes)
        return -1;
    const size_t cellule = size_t(fy) * size_t(m_colonnes) + size_t(fx);
    // Boxes were filled in by increasing number, so where several contain the pixel, the lowest
    // number is returned.
    for (int32_t k = m_debuts[cellule]; k < m_debuts[cellule + 1]; ++k)
        if (m_boites[size_t(m_indices[size_t(k)])].Contient(px, py))
            return m_indices[size_t(k)];
    return -1;
}

// Places a row of counts on the map as the mean of the column coordinates, weighted by the row's
// profile and rescaled per axis. Only columns typed '1' with a positive count take part. Counts
// {3, 1} give the profile 0.75 and 0.25; with coordinates 0.2 and -0.4 the mean is 0.05, and an
// inverse root of 2 makes it 0.1. When the result is false, x and y are left untouched.
bool ProjetteLigne(const std::vector<double>& comptes, const TListePoints& points,
                   const std::vector<double>& racinesInverses, float& x, float& y)
{
    const int32_t ax = points.AxeX(), ay = points.AxeY();
    if (points.n <= 0 || ax < 0 || ay < 0 || size_t(ax) >= racinesInverses.size()
        || size_t(ay) >= racinesInverses.size() || size_t(ax) >= points.coord.size()
        || size_t(ay) >= points.coord.size())
        return false;
    const size_t n = std::min(comptes.size(), size_t(points.n));
    double total = 0;
    for (size_t j = 0; j < n; ++j)
        if (points.type[j] == '1' && comptes[j] > 0)
            total += comptes[j];
    // Without a positive active count there is no profile to divide out, and a zero factor would
    // put any row at 0 on its axis.
    if (!(total > 0) || racinesInverses[size_t(ax)] == 0 || racinesInverses[size_t(ay)] == 0)
        return false;
    double sx = 0, sy = 0;
    const std::vector<double>& cx = points.coord[size_t(ax)];
    const std::vector<double>& cy = points.coord[size_t(ay)];
    for (size_t j = 0; j < n; ++j) {
        if (points.type[j] != '1' || !(comptes[j] > 0))
            continue;
        const double profil = comptes[j] / total;
        sx += profil * cx[j];
        sy += profil * cy[j];
    }
    x = float(sx * racinesInverses[size_t(ax)]);
    y = float(sy * racinesInverses[size_t(ay)]);
    return true;
}

QString TexteCoordonnees(const TListePoints& points, const std::vector<QString>& noms, const QString& partie,
                         const QString& masse, const QString& distance)
{
    QStringList entete{partie, masse, distance};
    for (int32_t k = 1; k <= points.p; ++k)
        entete << QStringLiteral("f%1").arg(k);
    QString texte = entete.join(u';').trimmed() + u'\n';
    // QString::number writes a decimal point whatever the user's locale, so the numbers cannot
    // bring in a comma.
    const auto nombre = [](double v) { return QString::number(v, 'f', 5); };
    for (int32_t i = 0; i < points.n; ++i) {
        // A part without a name is shown by its row number, counted from 0.
        const QString nom = size_t(i) < noms.size() ? ChampCSV(noms[size_t(i)]) : QString::number(i);
        QStringList champs{nom, nombre(points.masse[size_t(i)]), nombre(points.distance[size_t(i)])};
        for (int32_t k = 0; k < points.p; ++k)
            champs << nombre(points.coord[size_t(k)][size_t(i)]);
        texte += champs.join(u';') + u'\n';
    }
    return texte;
}

// feuilles is emptied at once and filled only when every line has been read, so a failure never
// leaves half a tree. The second line holds the number of leaves, and the lines after it hold one
// leaf each. A count of 0 succeeds with an empty list, and lines beyond the count are ignored.
bool LitArbre(const QString& fichier, int32_t nbParties, std::vector<std::pair<int32_t, int32_t>>& feuilles)
{
    feuilles.clear();
    QStringList lignes;
    if (!quorix::LitLignes(fichier, lignes) || lignes.size() < 2)
        return false;
    int32_t nombre = 0;
    if (!quorix::ConvertitEntier(QStringView(lignes[1]).trimmed(), nombre) || nombre < 0
        || lignes.size() < qsizetype(nombre) + 2)
        return false;
    ErreurLecture::Genre g = ErreurLecture::Aucune;
    std::vector<std::pair<int32_t, int32_t>> lues;
    for (qsizetype l = 2; l < qsizetype(nombre) + 2; ++l) {
        int32_t feuille = 0, niveau = 0;
        if (!colonnes::Entier(lignes[l], 0, 3, feuille, g) || !colonnes::Entier(lignes[l], 3, 6, niveau, g)
            || feuille < 1 || feuille > nbParties || niveau < 0)
            return false;
        lues.emplace_back(feuille, niveau);
    }
    feuilles = std::move(lues);
    return true;
}

std::vector<BrancheArbre> DisposeArbre(const std::vector<std::pair<int32_t, int32_t>>& feuilles, int32_t nbParties,
                                       int32_t largeur, int32_t hauteur)
{
    std::vector<BrancheArbre> branches;
    const int32_t n = nbParties;
    const int32_t m = std::min(n, int32_t(feuilles.size()));
    if (n <= 0 || m <= 0)
        return branches;
    // For a 900 by 600 area and 8 parts, hh is 400 and the leaves stand 100 pixels apart, at 80,
    // 180 and so on. If the highest level is 50, the scale is 8 pixels per level and level 20 ends
    // at y = 400 - 160 = 240.
    const int32_t hh = hauteur - 200;
    const int32_t pas = (largeur - 100) / n;
    int32_t plusHaut = 0;
    for (int32_t i = 0; i < m; ++i)
        plusHaut = std::max(plusHaut, feuilles[size_t(i)].second);
    // If all the levels are 0 there is nothing to divide by, and the branches all end at hh.
    const int32_t echelle = plusHaut > 0 ? hh / plusHaut : 0;
    for (int32_t i = 0; i < m; ++i) {
        BrancheArbre b;
        // Leaves are numbered from 1 in the file, while parts are indexed from 0.
        b.partie = feuilles[size_t(i)].first - 1;
        b.x = i * pas + 80;
        const int32_t niveau = feuilles[size_t(i)].second;
        b.y = hh - niveau * echelle;
        int32_t k = 0;
        // Counts the steps to the next leaf with a higher level, or to the last leaf if there is
        // none. With levels 10, 30 and 20, the first bar stops under the second leaf, the second
        // runs to the last leaf, and the last leaf has no bar.
        for (int32_t j = i; j < m - 1 && feuilles[size_t(j)].second <= niveau; ++j)
            ++k;
        b.xFin = i < m - 1 ? b.x + k * pas : b.x;
        branches.push_back(b);
    }
    return branches;
}

// Truncates toward zero, so 3.9 gives 3 and -3.9 gives -3. The limits keep the conversion defined
// and leave room to add a few pixels without overflow; a non-finite value gives 0.
int32_t TronquePixel(double v)
{
    return std::isfinite(v) ? int32_t(std::clamp(std::trunc(v), -1e9, 1e9)) : 0;
}

namespace {

QColor couleurBouton()
{
    return QApplication::palette().color(QPalette::Button);
}

}  // namespace

QFont FontePartieAFC(const QString& police, const ficheBitmapAFC& f)
{
    QFont fonte(police, std::max(1, f.tailleFonte));
    fonte.setBold(f.gras);
    fonte.setItalic(f.italique);
    return fonte;
}

// Bold 12 without italic gives "12/10". The key must cover whatever FontePartieAFC reads from f,
// or two parts with different fonts would be drawn in the same one. The family is left out because
// all the parts share it.
QString CleFontePartieAFC(const ficheBitmapAFC& f)
{
    return QString::number(f.tailleFonte) + u'/' + QString::number(f.gras) + QString::number(f.italique);
}

// Painting order decides what stays visible: axes first, then parts, terms and classes, the
// hovered part once more and the selection band last.
void DessineCarteAFC(QPainter& p, int32_t largeur, int32_t hauteur, const DessinCarteAFC& d)
{
    const ReglagesCarteAFC& reglages = d.reglages;
    p.fillRect(0, 0, largeur, hauteur, d.fond);
    const RepereCarte r(d.vue, largeur, hauteur);

    const int32_t x0 = TronquePixel(r.versEcranX(0)), y0 = TronquePixel(r.versEcranY(0));
    p.setPen(QPen(VersQColor(reglages.axes), std::max(1, reglages.epaisseurAxes)));
    p.drawLine(x0, 0, x0, hauteur);
    p.drawLine(0, y0, largeur, y0);

    QString policeCourante;
    const auto etiquette = [&](size_t i) {
        const ficheBitmapAFC& f = d.parties[i];
        const EtiquettePlacee& e = d.etiquettesParties[i];
        const QColor cadre = VersQColor(f.couleurCadre);
        // The line is drawn before the box, so the box's frame covers its end. The 3 by 3 dot
        // marks the true position of the part.
        if (e.deplacee) {
            const auto [bx, by] = BoutDeLigne(e.boite, e.x, e.y);
            p.setPen(QPen(cadre, 1));
            p.drawLine(QPointF(e.x, e.y), QPointF(bx, by));
            p.fillRect(TronquePixel(e.x) - 1, TronquePixel(e.y) - 1, 3, 3, cadre);
        }
        const QString cleFonte = CleFontePartieAFC(f);
        if (cleFonte != policeCourante) {
            p.setFont(FontePartieAFC(reglages.policeParties, f));
            policeCourante = cleFonte;
        }
        const QRect boite(TronquePixel(e.boite.gauche), TronquePixel(e.boite.haut), f.largeur, f.hauteur);
        // A hatch brush leaves gaps, so the box is first filled with the background to hide what
        // lies beneath.
        if (f.hachure) {
            p.fillRect(boite, d.fond);
            p.setBrush(QBrush(couleurBouton(), Qt::FDiagPattern));
        } else {
            p.setBrush(VersQColor(f.couleurFond));
        }
        p.setPen(QPen(cadre, f.epaisseurCadre));
        // With a pen one pixel wide, drawRect reaches one pixel beyond the rectangle on the right
        // and at the bottom; the adjustment keeps the frame within the label's size.
        p.drawRect(boite.adjusted(0, 0, -1, -1));
        p.setPen(VersQColor(f.couleurTexte));
        // drawText takes the baseline, not the top, of the text, hence the added ascent.
        p.drawText(boite.x() + 4, boite.y() + 2 + p.fontMetrics().ascent(), f.libelle);
    };
    const size_t n = std::min(d.parties.size(), d.etiquettesParties.size());
    for (size_t i = 0; i < n; ++i) {
        const EtiquettePlacee& e = d.etiquettesParties[i];
        // A label left out still marks where its part is.
        if (!e.dessinee)
            p.fillRect(TronquePixel(e.x) - 1, TronquePixel(e.y) - 1, 3, 3, VersQColor(d.parties[i].couleurCadre));
        else
            etiquette(i);
    }

    QFont fonteTermes(reglages.policeTermes, std::max(1, reglages.tailleTermes));
    p.setFont(fonteTermes);
    p.setBrush(Qt::NoBrush);
    // The boxes and keep flags are read by the term's index, so both lists need an entry for each
    // term that has a width.
    for (size_t i = 0; i < d.termes.size(); ++i) {
        const bitmapTgen& t = d.termes[i];
        if (t.largeur <= 0 || !d.termesGardes[i])
            continue;
        p.setPen(VersQColor(t.couleur));
        p.drawText(TronquePixel(d.boitesTermes[i].gauche) + 2,
                   TronquePixel(d.boitesTermes[i].haut) + 2 + p.fontMetrics().ascent(), t.libelle);
    }

    p.setFont(QFont(reglages.policeClasses, std::max(1, reglages.tailleClasses)));
    for (size_t i = 0; i < d.classes.size(); ++i) {
        const bitmapTgen& c = d.classes[i];
        if (c.largeur <= 0 || !d.classesGardees[i])
            continue;
        const QRect boite(TronquePixel(d.boitesClasses[i].gauche), TronquePixel(d.boitesClasses[i].haut), c.largeur,
                          c.hauteur);
        p.setPen(VersQColor(reglages.cadreClasses));
        p.setBrush(VersQColor(reglages.fondClasses));
        p.drawRect(boite.adjusted(0, 0, -1, -1));
        p.setPen(VersQColor(reglages.texteClasses));
        p.drawText(boite.x() + 2, boite.y() + 2 + p.fontMetrics().ascent(), c.libelle);
    }

    if (d.partieSurvolee >= 0 && size_t(d.partieSurvolee) < n) {
        // The terms and classes have changed the painter's font since, so the remembered key is
        // cleared to force the part's font to be set again. A hovered part is drawn even if it was
        // left out above, in the box that Resultat gave it.
        policeCourante.clear();
        etiquette(size_t(d.partieSurvolee));
    }

    if (d.bande) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(*d.bande);
    }
}

// Boxes come back in leaf order, left to right, not in part order, so entry i belongs to leaf i of
// the tree. The vector has one entry per name, and those without a branch keep default boxes.
// Without a tree, the message is drawn and the vector is empty.
std::vector<BoiteEtiquette> DessineArbreAFC(QPainter& p, int32_t largeur, int32_t hauteur, const DessinArbreAFC& d)
{
    p.fillRect(0, 0, largeur, hauteur, d.fond);
    if (!d.feuilles) {
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, largeur, hauteur), Qt::AlignCenter | Qt::TextWordWrap, d.absent);
        return {};
    }
    const ReglagesCarteAFC& reglages = d.reglages;
    const Partition* partition = d.partition;
    const int32_t nbParties = int32_t(d.noms.size());
    // DisposeArbre measures levels from 200 pixels above the bottom and the base line is at 100,
    // so even a leaf of level 0 has a stem 100 pixels tall.
    const int32_t base = hauteur - 100;
    p.setPen(VersQColor(reglages.axes));
    p.drawLine(0, base, largeur, base);
    QFont fonte(reglages.policeParties, std::max(1, reglages.tailleParties));
    p.setFont(fonte);
    const QFontMetrics m(fonte);
    const std::vector<BrancheArbre> branches = DisposeArbre(*d.feuilles, nbParties, largeur, hauteur);
    std::vector<BoiteEtiquette> boites(d.noms.size());
    for (size_t i = 0; i < branches.size(); ++i) {
        const BrancheArbre& b = branches[i];
        const QString& texte = d.noms[size_t(b.partie)];
        const QRect boite(b.x, base, m.horizontalAdvance(texte) + 7, m.height() + 7);
        boites[i] = {double(boite.x()), double(boite.y()), boite.width(), boite.height()};
        // Without a partition no part is selected and each one counts as active; with one, a part
        // beyond the end of either list counts as unselected or inactive.
        const bool selectionne = partition && size_t(b.partie) < partition->PartiesSelectionnees.size()
                                 && partition->PartiesSelectionnees[size_t(b.partie)];
        const bool actif = !partition || (size_t(b.partie) < partition->PartiesActives.size()
                                          && partition->PartiesActives[size_t(b.partie)]);
        p.setPen(QPen(selectionne ? VersQColor(kBleuSelectionAFC) : VersQColor(reglages.cadreParties),
                      selectionne ? 3 : 1));
        p.setBrush(actif ? QBrush(VersQColor(reglages.fondParties)) : QBrush(couleurBouton(), Qt::FDiagPattern));
        p.drawRect(boite.adjusted(0, 0, -1, -1));
        p.setPen(VersQColor(reglages.texteParties));
        p.drawText(boite.x() + 3, boite.y() + 3 + m.ascent(), texte);
        p.setPen(VersQColor(reglages.axes));
        p.drawLine(b.x, base, b.x, b.y);
        // The bar is skipped where it has no length, as for the last leaf.
        if (b.xFin != b.x)
            p.drawLine(b.x, b.y, b.xFin, b.y);
    }
    return boites;
}
