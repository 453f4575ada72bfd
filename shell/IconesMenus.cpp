/*
 * Draws the menu icons in code: a list and an index pick a Picto, Dessine paints it in units of a
 * 16 by 16 grid, and Image scales that grid to the pixmap's size. IconeListe joins these steps and
 * returns a null icon when the index has no picture. The position of an entry in the tables of
 * Liste is the index callers pass, so moving or removing one changes the picture shown for the
 * indexes after it.
 */
#include "IconesMenus.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <array>
#include <vector>

namespace {

enum class Picto {
    Aucun,
    Concordance,
    Ventilation,
    Carte,
    Accroissement,
    Partition,
    Cube,
    ViderFile,
    Classe,
    ListeFormes,
    Enregistrer,
    Basculer,
    Extrait,
    Etiquette,
    Retirer,
    Section,
    Numero,
    Selectionner,
    Deselectionner
};

// Which picture each index of a list shows; the indexes no menu names stay empty.
const std::vector<Picto>& Liste(ListeIcones liste)
{
    // Aucun holds index 5 so that ViderFile stays at 6. The tables are static because the function
    // returns references to them.
    static const std::vector<Picto> menus{Picto::Concordance, Picto::Ventilation, Picto::Carte,    Picto::Accroissement,
                                          Picto::Partition,   Picto::Aucun,       Picto::ViderFile};
    static const std::vector<Picto> afc{Picto::Classe,   Picto::ListeFormes,   Picto::Concordance, Picto::Ventilation,
                                        Picto::Carte,    Picto::Accroissement, Picto::Cube,        Picto::Aucun,
                                        Picto::Basculer, Picto::Extrait,       Picto::Etiquette,   Picto::Retirer};
    static const std::vector<Picto> carte{Picto::Section, Picto::Numero, Picto::Selectionner, Picto::Deselectionner};
    static const std::vector<Picto> graphes{Picto::Enregistrer};
    switch (liste) {
    case ListeIcones::Menus: return menus;
    case ListeIcones::AFC: return afc;
    case ListeIcones::Carte: return carte;
    // Leaves the switch for the final return, so that every path out of the function returns a
    // table.
    case ListeIcones::Graphes: break;
    }
    return graphes;
}

const QColor kBleu(0, 0, 255);
const QColor kGrisTrait(110, 110, 110);

QPen Trait(const QColor& c, qreal largeur = 1.0)
{
    // The width is in grid units and scales with the picture: 1.6 comes out 3.2 pixels wide at
    // size 32.
    QPen p(c, largeur);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

void Boite(QPainter& g, const QRectF& r, const QColor& fond, const QPen& bord)
{
    // The pen and brush stay set on the painter afterwards, so a shape drawn next must set its
    // own. Qt::NoPen as the border gives a plain filled box.
    g.setPen(bord);
    g.setBrush(fond);
    g.drawRect(r);
}

void Croix(QPainter& g, const QRectF& r, const QColor& c, qreal largeur)
{
    // Round caps carry each stroke past the corners of the rectangle by half the width, 1.1 units
    // for a width of 2.2; leave that margin inside the grid.
    g.setPen(Trait(c, largeur));
    g.drawLine(r.topLeft(), r.bottomRight());
    g.drawLine(r.topRight(), r.bottomLeft());
}

void Cube(QPainter& g, bool grise)
{
    const QColor base = grise ? QColor(170, 170, 170) : QColor(70, 110, 220);
    g.setPen(Trait(base.darker(170), 0.8));
    g.setBrush(base.lighter(150));
    // The three faces meet at (8, 8). The lighter top, plain left and darker right sides give the
    // relief, and all derive from base, so greying the cube changes that one colour.
    g.drawPolygon(QPolygonF({{8, 1}, {14.5, 4.5}, {8, 8}, {1.5, 4.5}}));
    g.setBrush(base);
    g.drawPolygon(QPolygonF({{1.5, 4.5}, {8, 8}, {8, 15}, {1.5, 11.5}}));
    g.setBrush(base.darker(130));
    g.drawPolygon(QPolygonF({{8, 8}, {14.5, 4.5}, {14.5, 11.5}, {8, 15}}));
}

// Drawn on a 16 × 16 grid, scaled to the pixmap.
void Dessine(QPainter& g, Picto p)
{
    switch (p) {
    case Picto::Aucun: break;
    case Picto::Concordance:
        // Lines of context with the pole in the middle column.
        for (qreal y : {3.0, 8.0, 13.0}) {
            g.setPen(Trait(kGrisTrait, 1.4));
            g.drawLine(QPointF(1, y), QPointF(4.5, y));
            g.drawLine(QPointF(11.5, y), QPointF(15, y));
            // The side lines need a pen and the middle block must have none, so both are set again
            // at every pass.
            g.setPen(Qt::NoPen);
            g.setBrush(kBleu);
            g.drawRect(QRectF(6, y - 1.5, 4, 3));
        }
        break;
    case Picto::Ventilation: {
        const std::array<std::pair<qreal, QColor>, 3> barres{
            {{6, QColor(0, 0, 255)}, {11, QColor(220, 0, 0)}, {8, QColor(0, 150, 0)}}};
        // Each bar stands on 14.5 and grows upwards: the second, 11 high, starts at x = 6.5 and y
        // = 3.5.
        for (size_t i = 0; i < barres.size(); ++i)
            Boite(g, QRectF(2 + 4.5 * qreal(i), 14.5 - barres[i].first, 3, barres[i].first), barres[i].second,
                  Trait(barres[i].second.darker(150), 0.6));
        // Drawn after the bars, so that the axis covers their lower borders.
        g.setPen(Trait(Qt::black, 1));
        g.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
        break;
    }
    // A box is red when (l + 2 * c) % 3 is 0, which holds for (0, 0), (1, 1) and (2, 2), the
    // diagonal. Boxes of 4 at steps of 5 leave a gap of 1.
    case Picto::Carte:
        // Section boxes, some holding the group.
        for (int l = 0; l < 3; ++l)
            for (int c = 0; c < 3; ++c)
                Boite(g, QRectF(1 + 5 * c, 1 + 5 * l, 4, 4), (l + 2 * c) % 3 == 0 ? QColor(220, 0, 0) : Qt::white,
                      Trait(Qt::black, 0.7));
        break;
    case Picto::Accroissement:
        g.setPen(Trait(Qt::black, 1));
        g.drawLine(QPointF(2, 1), QPointF(2, 14));
        g.drawLine(QPointF(2, 14), QPointF(15, 14));
        g.setPen(Trait(kBleu, 1.6));
        g.setBrush(Qt::NoBrush);
        g.drawPolyline(QPolygonF({{2, 14}, {4, 9}, {7, 6}, {11, 4}, {15, 3}}));
        break;
    case Picto::Partition: {
        const QColor teintes[] = {QColor(90, 140, 255), QColor(255, 170, 60), QColor(90, 200, 90)};
        // Four edges bound three bands that touch: their widths are 4.5, 4.5 and 5. A further band
        // needs one more edge and one more colour.
        const qreal bords[] = {1, 5.5, 10, 15};
        for (int i = 0; i < 3; ++i)
            Boite(g, QRectF(bords[i], 3, bords[i + 1] - bords[i], 10), teintes[i], Trait(Qt::black, 0.8));
        break;
    }
    case Picto::Cube: Cube(g, false); break;
    case Picto::ViderFile:
        // The cube goes first, as the cross must lie over it.
        Cube(g, true);
        Croix(g, QRectF(3, 3, 10, 10), QColor(210, 0, 0), 2.2);
        break;
    case Picto::Classe:
        // A class box of the dendrogram.
        Boite(g, QRectF(1, 3, 14, 10), QColor(255, 219, 112), Trait(QColor(163, 82, 0), 1.6));
        g.setPen(Trait(QColor(163, 82, 0), 1.2));
        g.drawLine(QPointF(4, 8), QPointF(12, 8));
        break;
    case Picto::ListeFormes:
        for (qreal y : {3.0, 8.0, 13.0}) {
            Boite(g, QRectF(1.5, y - 1.5, 3, 3), QColor(40, 40, 40), Qt::NoPen);
            g.setPen(Trait(kGrisTrait, 1.4));
            g.drawLine(QPointF(7, y), QPointF(15, y));
        }
        break;
    case Picto::Enregistrer:
        // A disk.
        g.setPen(Trait(QColor(20, 40, 110), 0.8));
        g.setBrush(QColor(50, 80, 170));
        g.drawRoundedRect(QRectF(1, 1, 14, 14), 1.5, 1.5);
        Boite(g, QRectF(4, 1.5, 8, 5), Qt::white, Qt::NoPen);
        Boite(g, QRectF(5, 10, 6, 5), QColor(200, 200, 200), Qt::NoPen);
        break;
    case Picto::Basculer: {
        // Active (solid) against supplementary (hatched), as the map draws parts.
        g.setPen(Qt::NoPen);
        // The two triangles share the diagonal from (14.5, 1.5) to (1.5, 14.5) and together fill
        // the square.
        g.setBrush(QColor(255, 255, 128));
        g.drawPolygon(QPolygonF({{1.5, 1.5}, {14.5, 1.5}, {1.5, 14.5}}));
        g.setBrush(QBrush(kGrisTrait, Qt::FDiagPattern));
        g.drawPolygon(QPolygonF({{14.5, 1.5}, {14.5, 14.5}, {1.5, 14.5}}));
        // The transparent fill adds the outline alone; an opaque one would hide both triangles.
        Boite(g, QRectF(1.5, 1.5, 13, 13), Qt::transparent, Trait(Qt::black, 1));
        break;
    }
    case Picto::Extrait: {
        // A page of text with its corner folded.
        QPainterPath page;
        page.moveTo(3, 1);
        page.lineTo(10, 1);
        page.lineTo(13, 4);
        page.lineTo(13, 15);
        page.lineTo(3, 15);
        // Adds the left edge, from (3, 15) back to (3, 1).
        page.closeSubpath();
        g.setPen(Trait(Qt::black, 0.8));
        g.setBrush(Qt::white);
        g.drawPath(page);
        g.setPen(Trait(kGrisTrait, 1));
        for (qreal y : {5.0, 8.0, 11.0})
            g.drawLine(QPointF(5, y), QPointF(11, y));
        break;
    }
    case Picto::Etiquette:
        g.setPen(Trait(QColor(120, 90, 0), 0.9));
        g.setBrush(QColor(255, 240, 150));
        g.drawPolygon(QPolygonF({{1, 4.5}, {10, 4.5}, {15, 8}, {10, 11.5}, {1, 11.5}}));
        // The hole is painted after the tag, near its point, or the tag would cover it.
        g.setBrush(Qt::white);
        g.drawEllipse(QPointF(10.5, 8), 1.2, 1.2);
        break;
    case Picto::Retirer: Croix(g, QRectF(2.5, 2.5, 11, 11), QColor(210, 0, 0), 2.6); break;
    case Picto::Section: Boite(g, QRectF(2, 2, 12, 12), QColor(220, 0, 0), Trait(kBleu, 2)); break;
    case Picto::Numero:
        g.setPen(Trait(Qt::black, 1.5));
        // The two uprights lean by one unit from top to bottom, which with the two level bars
        // makes a # sign.
        g.drawLine(QPointF(6, 2), QPointF(5, 14));
        g.drawLine(QPointF(11, 2), QPointF(10, 14));
        g.drawLine(QPointF(2, 6), QPointF(14, 6));
        g.drawLine(QPointF(2, 10.5), QPointF(14, 10.5));
        break;
    case Picto::Selectionner: Boite(g, QRectF(2, 2, 12, 12), Qt::white, Trait(kBleu, 2.4)); break;
    case Picto::Deselectionner:
        Boite(g, QRectF(2, 2, 12, 12), Qt::white, Trait(Qt::black, 1));
        Croix(g, QRectF(5, 5, 6, 6), QColor(210, 0, 0), 1.8);
        break;
    }
}

QPixmap Image(Picto p, int taille)
{
    QPixmap image(taille, taille);
    // A new QPixmap has undefined content, so it is cleared before painting; transparency lets the
    // menu's background show around the shapes.
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    // At size 32 the factor is 2, so the grid point (8, 8) lands on pixel (16, 16).
    g.scale(taille / 16.0, taille / 16.0);
    Dessine(g, p);
    return image;
}

}  // namespace

QIcon IconeListe(ListeIcones liste, int32_t index)
{
    const std::vector<Picto>& l = Liste(liste);
    // The bounds are tested before the entry is read. For Menus, -1 and 7 are out of range and 5
    // is in range but empty: all three give a null icon.
    if (index < 0 || size_t(index) >= l.size() || l[size_t(index)] == Picto::Aucun)
        return {};
    QIcon icone;
    // Each size is drawn from the shapes themselves, so the 32 pixel picture is not an enlarged
    // 16.
    for (int taille : {16, 32})
        icone.addPixmap(Image(l[size_t(index)], taille));
    return icone;
}

int32_t NbIcones(ListeIcones liste)
{
    // Empty entries count too: Menus gives 7 for six pictures, so an index below this number can
    // still have a null icon.
    return int32_t(Liste(liste).size());
}
