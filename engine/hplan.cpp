/*
 * Draws a scatter plot of labelled points as text in a listing. Points too far from the origin are
 * first pulled back to the edge of the plot, in place in the caller's arrays. The extents then
 * give a grid of four-character cells, each point gets a column and a line, and the finished lines
 * go to a work file. That file is read again from the top for each page, since a page shows only
 * its own slice of columns. Points hidden behind another in the same cell are listed last. The
 * frame computed once is shared by placement, drawing and printing, so their coordinates agree.
 */
#include "hplan.h"

#include <algorithm>
#include <cmath>

namespace facalc {

namespace {

// The layouts are parsed once as namespace constants, outside any try block, so a malformed one
// would throw where nothing here can catch it.
const Format kGraphe("(/,/,/,' ',25X,'graph of              ',I6,'  points',' on the  axes ',I2,' and  ',I2,/,' ',"
                     "130('-'),/,/,' ',30X,'axis',I2,'  /horizontal ',10X,'axis',I2,'  /vertical ',/,/)");
const Format kRejet("(/,/,/,' ',10X,'display   rejects',/,' ',10X,'   more than 264 points on the page ',/,/)");
const Format kSaut("(/)");
const Format kLignePage1("(' ',F8.3,2X,30A4)");
const Format kLignePage("(' ',31A4)");
// F10.3 and 14X make a pitch of 24 characters, which is six cells of A4: the marks are computed
// every six cells to match. Changing either one alone shifts the scale against the grid.
const Format kMarques1("(' ',2X,5(F10.3,14X),F10.3)");
const Format kMarques("(' ',18X,4(F10.3,14X),F10.3)");
const Format kAttention("(/,/,/,' ',25X,'attention',/,/,' ','the points below were more than        ',F5.1,"
                        "'  std.deviations from center ',/,' ','they have been',' brought back to periphery of graph',/,/)");
const Format kEtoiles("(' ',29(' *'))");
const Format kExcentre("(' ',' *',3A4,1X,'*',2(F13.5,8X,'*'))");
const Format kMultiples("(' ',/,' ',50X,'multiple points  ( 100    maximum )',/,/,' ',2(' point *',8X,'abscissa',7X,'*',8X,"
                        "'ordinate',7X,'*',10X),/,' ',' seen  *',2(8X,'approx.  ',6X,'*'),10X,'hidden *',2(8X,'approx.  ',"
                        "6X,'*'))");
const Format kCadreMultiples("(' ',2(28(' *'),10X))");
const Format kPaire("(' ',2(' *',2A4,' *',2(F13.2,8X,'*'),10X))");
const Format kDoubles("(/,' ',' number of double points  =   ',I5,/)");

// The reject text above quotes 264 and the heading of the multiple points quotes 100, so these two
// bounds and those texts change together.
constexpr int kExcentresMax = 264;
constexpr int kPairesMax = 100;
constexpr int kLignesMax = 100000;

// Word k of a label, counting from 0, always four characters long. A word the label does not fill
// completely comes back blank: "ABCDEF" gives "ABCD" for k = 0 and four blanks for k = 1, not
// "EF".
std::string motEtiquette(const std::string& etiquette, int k)
{
    std::string m = etiquette.size() >= static_cast<size_t>(4 * k + 4) ? etiquette.substr(static_cast<size_t>(4 * k), 4)
                                                                        : std::string();
    m.resize(4, ' ');
    return m;
}

// Rounds toward zero; a value outside the integers (NaN, infinite) gives `autre`.
int versEntier(float v, int autre)
{
    // The bound lies inside the range of a 32-bit int, because casting a float beyond that range
    // is undefined.
    return std::isfinite(v) && std::fabs(v) < 2.0e9f ? static_cast<int>(v) : autre;
}

// An axis on which every point has the same value gets an extent of its own.
void elargit(float& vmin, float& vmax, float autre)
{
    if (vmax - vmin > 0.0f) {
        return;
    }
    // The extent is borrowed from the other axis, or is 1 when that one is flat too: a lone point
    // at 0 gets -0.5 to 0.5. The cell sizes are later used as divisors and must not be zero.
    const float e = autre > 0.0f ? autre : 1.0f;
    vmin -= e / 2.0f;
    vmax += e / 2.0f;
}

}  // namespace

void minmax(int n, const float* v, float& vmin, float& vmax)
{
    // A value that is not a number has no place in an extent.
    int i = 0;
    while (i < n && std::isnan(v[i])) {
        ++i;
    }
    // With no usable value, or n = 0, both ends are 0.
    vmin = vmax = i < n ? v[i] : 0.0f;
    for (++i; i < n; ++i) {
        if (v[i] < vmin) {
            vmin = v[i];
        }
        if (v[i] > vmax) {
            vmax = v[i];
        }
    }
}

// Brings back points beyond s times the root mean square on either axis, listing each with its
// coordinates as they were. Both x and y are changed in place. Returns false at the 265th such
// point, when the first 264 have already been listed and shrunk.
bool periph(FichierTexte& listing, int n, float* x, float* y, const std::vector<std::string>& etiquettes, float s)
{
    float sx = 0.0f;
    float sy = 0.0f;
    for (int i = 0; i < n; ++i) {
        // The spread is measured about zero, not about the mean, so it is a deviation from the
        // center only for centered coordinates.
        sx += x[i] * x[i];
        sy += y[i] * y[i];
    }
    if (n > 0) {
        sx = std::sqrt(sx / static_cast<float>(n));
        sy = std::sqrt(sy / static_cast<float>(n));
    }
    const float tx = s * sx;
    const float ty = s * sy;
    std::vector<int> excentres;
    for (int i = 0; i < n; ++i) {
        // Written as a negation so that a NaN, which fails both comparisons, leaves the point
        // where it is.
        if (!(std::fabs(x[i]) > tx || std::fabs(y[i]) > ty)) {
            continue;
        }
        if (excentres.empty()) {
            listing.ecrit(kAttention, {static_cast<double>(s)});
            listing.ecrit(kEtoiles, {});
        }
        if (static_cast<int>(excentres.size()) == kExcentresMax) {
            return false;
        }
        excentres.push_back(i);
        const std::string& e = etiquettes[static_cast<size_t>(i)];
        listing.ecrit(kExcentre, {motEtiquette(e, 0), motEtiquette(e, 1), motEtiquette(e, 2),
                                  static_cast<double>(x[i]), static_cast<double>(y[i])});
        // Both coordinates shrink by the same factor, which keeps the slope while taking the point
        // out of the way of the extents computed below. With s = 3, a point at (46, 23) becomes
        // (2, 1).
        x[i] /= s + 20.0f;
        y[i] /= s + 20.0f;
    }
    if (excentres.empty()) {
        return true;
    }
    listing.ecrit(kEtoiles, {});
    float xmin, xmax, ymin, ymax;
    minmax(n, x, xmin, xmax);
    minmax(n, y, ymin, ymax);
    // The origin belongs to the extent.
    xmin = std::min(xmin, 0.0f);
    xmax = std::max(xmax, 0.0f);
    ymin = std::min(ymin, 0.0f);
    ymax = std::max(ymax, 0.0f);
    // A limit of exactly zero would be a zero divisor in the slope tests below.
    for (float* v : {&xmin, &xmax, &ymin, &ymax}) {
        if (*v == 0.0f) {
            *v = 1e-7f;
        }
    }
    for (int i : excentres) {
        float& px = x[i];
        float& py = y[i];
        // The ray from the origin through the point is followed to the edge it leaves by. With
        // limits of 10 and -10 in x, 5 and -5 in y, the point (2, 0.5) has slope 0.25, between
        // -0.5 and 0.5, and goes to the right edge at (10, 2.5). The point (1, 2) has slope 2 and
        // goes to the top at (2.5, 5).
        const float pente = py / (px == 0.0f ? 1e-7f : px);
        if (px > 0.0f && ymin / xmax < pente && pente < ymax / xmax) {
            px = xmax;
            py = xmax * pente;
        } else if (px < 0.0f && ymax / xmin < pente && pente < ymin / xmin) {
            px = xmin;
            py = xmin * pente;
        } else {
            py = py >= 0.0f ? ymax : ymin;
            px = py / (pente == 0.0f ? 1e-7f : pente);
        }
        // The quotient above can pass xmax when the slope is replaced by 1e-7, so the upper limits
        // are applied last.
        py = std::min(py, ymax);
        px = std::min(px, xmax);
    }
    return true;
}

namespace {

// The plane's frame: extents, cell sizes, the lines of the grid and where the axes cross.
struct Cadre {
    float xmin, xmax, ymin, ymax;
    float dx, dy;
    int c, l;
    int colOrigine, ligOrigine;
    std::vector<double> marques;
};

Cadre cadre(int n, const float* x, const float* y, int nlign, int npage)
{
    Cadre k;
    k.c = 30 * npage;
    minmax(n, x, k.xmin, k.xmax);
    minmax(n, y, k.ymin, k.ymax);
    // Both extents are taken before either axis is widened, so that a flat axis borrows the true
    // extent of the other.
    const float ex = k.xmax - k.xmin;
    const float ey = k.ymax - k.ymin;
    elargit(k.xmin, k.xmax, ey);
    elargit(k.ymin, k.ymax, ex);

    int l = nlign;
    if (nlign == 0) {
        // The line count follows the proportions of the data: equal extents on 2 pages give 148
        // lines. A height that is infinite or NaN fails the comparison and gets the maximum.
        const float h = (k.ymax - k.ymin) / (k.xmax - k.xmin) * static_cast<float>(npage) * 74.0f;
        l = h < static_cast<float>(kLignesMax) ? versEntier(h, kLignesMax) : kLignesMax;
    }
    // The minimum of 12 applies to a requested count as well, and keeps the divisor l - 1 above
    // zero.
    k.l = std::max(l, 12);
    k.dx = (k.xmax - k.xmin) / static_cast<float>(k.c);
    k.dy = (k.ymax - k.ymin) / static_cast<float>(k.l - 1);
    // One mark every six cells, both ends included: 2 pages have 60 cells and 11 marks, the last
    // one at xmax.
    for (int t = 1; t <= 5 * npage + 1; ++t) {
        k.marques.push_back(static_cast<double>(k.xmin + static_cast<float>(t - 1) * 6.0f * k.dx));
    }
    // Same rounding as the columns in placeCellules, so the vertical axis falls in the cell a
    // point at x = 0 would get.
    k.colOrigine = versEntier(0.50001f - k.xmin / k.dx, 0);
    k.ligOrigine = versEntier(std::fabs(k.ymax / k.dy) + 1.0f, 0);
    return k;
}

// The cell of each point, and the points of each line in point order (a counting sort):
// those of line L are parLigne[debut[L] .. debut[L + 1] - 1].
struct Cellules {
    std::vector<int> col, lig;
    std::vector<int> debut;
    std::vector<int> parLigne;
};

Cellules placeCellules(int n, const float* x, const float* y, const Cadre& k)
{
    Cellules r;
    r.col.resize(static_cast<size_t>(n));
    r.lig.resize(static_cast<size_t>(n));
    r.debut.assign(static_cast<size_t>(k.l) + 2, 0);
    for (int i = 0; i < n; ++i) {
        // Columns round to the nearest cell while lines truncate: line L runs from its printed
        // ordinate down to just before that of line L + 1.
        const float cx = (x[i] - k.xmin) / k.dx + 0.50001f;
        const float cy = (k.ymax - y[i]) / k.dy + 1.0f;
        // A cell of 0 becomes 1; rounding cannot take a point past the last cell or line, and a
        // point that has no cell (NaN) goes to the first one rather than outside the grid.
        r.col[static_cast<size_t>(i)] = std::isnan(cx) ? 1 : static_cast<int>(std::clamp(cx, 1.0f, static_cast<float>(k.c)));
        r.lig[static_cast<size_t>(i)] = std::isnan(cy) ? 1 : static_cast<int>(std::clamp(cy, 1.0f, static_cast<float>(k.l)));
        ++r.debut[static_cast<size_t>(r.lig[static_cast<size_t>(i)]) + 1];
    }
    for (int m = 1; m <= k.l + 1; ++m) {
        r.debut[static_cast<size_t>(m)] += r.debut[static_cast<size_t>(m) - 1];
    }
    r.parLigne.resize(static_cast<size_t>(n));
    // A copy is advanced while filling, because debut must still hold the starts when the grid is
    // drawn.
    std::vector<int> place(r.debut.begin(), r.debut.end() - 1);
    for (int i = 0; i < n; ++i) {
        r.parLigne[static_cast<size_t>(place[static_cast<size_t>(r.lig[static_cast<size_t>(i)])]++)] = i;
    }
    return r;
}

struct Paire {
    int vu, cache;
};

// The points hidden by another in the same cell: the first kPairesMax pairs, and their count.
struct Multiples {
    // The list stops at kPairesMax, but `caches` goes on counting.
    std::vector<Paire> paires;
    long caches = 0;
};

// Writes the grid's lines, each its ordinate and C + 1 cells, into `grille`.
Multiples ecritGrille(FichierTravail& grille, const Cadre& k, const Cellules& p,
                      const std::vector<std::string>& etiquettes, int nmots)
{
    const int c = k.c;
    const int l = k.l;
    Multiples m;
    // Point shown in each column of the current line, -1 for none. The extra entries let the label
    // tests look past column C, where no point is ever placed.
    std::vector<int> occupant(static_cast<size_t>(c) + 3, -1);
    std::vector<std::string> cellules(static_cast<size_t>(c) + 2);
    Enregistrement rec;
    grille.vide();
    for (int ligne = 1; ligne <= l; ++ligne) {
        const float yl = k.ymax - static_cast<float>(ligne - 1) * k.dy;
        for (int i = 1; i <= c + 1; ++i) {
            std::string& cel = cellules[static_cast<size_t>(i)];
            cel = (ligne == 1 || ligne == l) ? "----" : "    ";
            if (i == k.colOrigine || ligne == k.ligOrigine) {
                cel = " .  ";
            }
        }
        // The frame goes over the axis dots, and the labels written further down go over both.
        cellules[1] = "|   ";
        cellules[static_cast<size_t>(c)] = "   |";
        cellules[static_cast<size_t>(c) + 1] = "    ";

        const int a = p.debut[static_cast<size_t>(ligne)];
        const int b = p.debut[static_cast<size_t>(ligne) + 1];
        for (int q = a; q < b; ++q) {
            const int pt = p.parLigne[static_cast<size_t>(q)];
            // The lowest-numbered point keeps the cell, and the others are each paired with it:
            // points 4, 7 and 9 in one cell give the pairs (4, 7) and (4, 9), and a count of 2.
            int& o = occupant[static_cast<size_t>(p.col[static_cast<size_t>(pt)])];
            if (o < 0) {
                o = pt;
            } else {
                ++m.caches;
                if (static_cast<int>(m.paires.size()) < kPairesMax) {
                    m.paires.push_back({o, pt});
                }
            }
        }
        for (int i = 1; i <= c; ++i) {
            const int o = occupant[static_cast<size_t>(i)];
            if (o < 0) {
                continue;
            }
            const std::string& e = etiquettes[static_cast<size_t>(o)];
            cellules[static_cast<size_t>(i)] = motEtiquette(e, 0);
            // Further words of a label spill only into cells without a point of their own. Going
            // left to right, a label may overwrite the third word of the one before it.
            if (nmots >= 2 && occupant[static_cast<size_t>(i) + 1] < 0) {
                cellules[static_cast<size_t>(i) + 1] = motEtiquette(e, 1);
            }
            // The third word would fall beyond the last cell from cell C.
            if (nmots == 3 && i + 1 != c && i + 2 <= c + 1 && occupant[static_cast<size_t>(i) + 2] < 0) {
                cellules[static_cast<size_t>(i) + 2] = motEtiquette(e, 2);
            }
        }
        // Only the columns used on this line are reset, and the next line relies on finding the
        // whole array at -1.
        for (int q = a; q < b; ++q) {
            occupant[static_cast<size_t>(p.col[static_cast<size_t>(p.parLigne[static_cast<size_t>(q)])])] = -1;
        }
        rec.vide();
        // imprimePages reads the record back in this same order: the ordinate, then C + 1 words.
        rec.metReel(yl);
        for (int i = 1; i <= c + 1; ++i) {
            rec.metMot(cellules[static_cast<size_t>(i)]);
        }
        grille.ecrit(rec);
    }
    return m;
}

// Prints the grid page by page, thirty cells wide, each page with its abscissa marks.
void imprimePages(FichierTexte& listing, FichierTravail& grille, const Cadre& k, int npage)
{
    const int c = k.c;
    const int l = k.l;
    Enregistrement rec;
    std::vector<Valeur> v;
    for (int page = 1; page <= npage; ++page) {
        if (page > 1) {
            listing.ecrit(kSaut, {});
        }
        grille.rembobine();
        const int premiere = 30 * (page - 1) + 1;
        // The last of several pages also prints cell C + 1, which can hold the second word of a
        // label placed in cell C. With 2 pages the ranges are 1 to 30 and 31 to 61, hence the 31A4
        // of the later pages.
        const int derniere = 30 * page + (page == npage && npage > 1 ? 1 : 0);
        for (int ligne = 1; ligne <= l; ++ligne) {
            grille.litOuEchoue(rec);
            const float yl = rec.reel();
            std::vector<std::string> mots;
            for (int i = 1; i <= c + 1; ++i) {
                mots.push_back(rec.mot());
            }
            v.clear();
            if (page == 1) {
                v.emplace_back(static_cast<double>(yl));
            }
            for (int i = premiere; i <= derniere; ++i) {
                v.emplace_back(mots[static_cast<size_t>(i) - 1]);
            }
            listing.ecrit(page == 1 ? kLignePage1 : kLignePage, v);
        }
        v.clear();
        // The first page prints six marks and the others five, since the mark on a page boundary
        // was printed by the page before: 1 to 6, then 7 to 11.
        const int m1 = page == 1 ? 1 : 5 * (page - 1) + 2;
        for (int t = m1; t <= 5 * page + 1; ++t) {
            v.emplace_back(k.marques[static_cast<size_t>(t) - 1]);
        }
        listing.ecrit(page == 1 ? kMarques1 : kMarques, v);
    }
}

void imprimeMultiples(FichierTexte& listing, const Multiples& m, const Cadre& k, const Cellules& p,
                      const std::vector<std::string>& etiquettes)
{
    if (m.caches <= 0) {
        return;
    }
    std::vector<Valeur> v;
    listing.ecrit(kMultiples, {});
    listing.ecrit(kCadreMultiples, {});
    for (const Paire& paire : m.paires) {
        v.clear();
        for (int q : {paire.vu, paire.cache}) {
            const std::string& e = etiquettes[static_cast<size_t>(q)];
            v.emplace_back(motEtiquette(e, 0));
            v.emplace_back(motEtiquette(e, 1));
            // The position printed is worked out from the cell, not from the point's own
            // coordinates, so both points of a pair show the same values.
            v.emplace_back(static_cast<double>(k.xmin + static_cast<float>(p.col[static_cast<size_t>(q)]) * k.dx));
            v.emplace_back(static_cast<double>(k.ymax - static_cast<float>(p.lig[static_cast<size_t>(q)]) * k.dy));
        }
        listing.ecrit(kPaire, v);
    }
    listing.ecrit(kCadreMultiples, {});
    // This total can exceed the number of pairs listed above.
    listing.ecrit(kDoubles, {static_cast<long long>(m.caches)});
}

}  // namespace

// Runs the whole plot. With `origine`, the last of the n points stands for the origin, so n must
// be at least 1. The arrays x and y come back modified, and `etiquettes` needs an entry for each
// point. An nlign of 0 lets the data's proportions choose the number of lines.
void hplan(FichierTexte& listing, FichierTravail& grille, int n, int axe1, int axe2, float* x, float* y,
           const std::vector<std::string>& etiquettes, int nmots, int nlign, int npage, float s, bool origine)
{
    npage = std::max(npage, 1);
    // The third word is drawn only when nmots equals 3, so a larger value has to be brought down
    // to it.
    nmots = std::min(nmots, 3);
    // The origin is left out of the spread and of the count in the title, then set to zero after
    // periph so that it takes part in the extents and the grid.
    const int nPoints = origine ? n - 1 : n;
    listing.ecrit(kGraphe, {static_cast<long long>(nPoints), static_cast<long long>(axe1), static_cast<long long>(axe2),
                            static_cast<long long>(axe1), static_cast<long long>(axe2)});
    if (!periph(listing, nPoints, x, y, etiquettes, s)) {
        listing.ecrit(kRejet, {});
        return;
    }
    listing.ecrit(kSaut, {});
    if (origine) {
        x[n - 1] = 0.0f;
        y[n - 1] = 0.0f;
    }
    const Cadre k = cadre(n, x, y, nlign, npage);
    const Cellules p = placeCellules(n, x, y, k);
    const Multiples m = ecritGrille(grille, k, p, etiquettes, nmots);
    imprimePages(listing, grille, k, npage);
    imprimeMultiples(listing, m, k, p, etiquettes);
}

}  // namespace facalc
