#pragma once
// The geometry of a correspondence-analysis map apart from any widget: the view fitted to the
// points, the data-to-screen transform, label boxes, where each part's label goes so that none
// covers another or leaves the frame, which labels a crowded map leaves out, the
// grid that finds the box under the pointer, the projection of a supplementary row, the
// coordinate table as ";"-separated text, the tree of parts read from a clustering result, and the
// drawing of the map and of the tree into any QPainter (the window's paint box, an image).

#include "TCouleur.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class Partition;
class QPainter;
class TListePoints;

struct CadreAFC {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

// Smallest and largest of each list; all 0 for empty lists.
CadreAFC BornesDonnees(const std::vector<double>& x, const std::vector<double>& y);

// The map's transform: the paint box less a 50-pixel right and bottom margin holds the view.
// A view without extent on an axis, or a paint box of 50 pixels or less, is taken as one data
// unit or one pixel, so that no conversion divides by zero.
class RepereCarte {
public:
    RepereCarte(const CadreAFC& vue, int32_t largeur, int32_t hauteur);
    double versEcranX(double x) const { return m_utileX * (x - m_vue.xMin) / m_etenduX; }
    double versEcranY(double y) const { return m_utileY * (m_vue.yMax - y) / m_etenduY; }
    double largeurVersDonnees(double pixels) const { return m_etenduX * pixels / m_utileX; }
    double hauteurVersDonnees(double pixels) const { return m_etenduY * pixels / m_utileY; }
    double versDonneesX(double px) const { return m_vue.xMin + largeurVersDonnees(px); }
    double versDonneesY(double py) const { return m_vue.yMax - hauteurVersDonnees(py); }
    const CadreAFC& Vue() const { return m_vue; }

private:
    CadreAFC m_vue;
    double m_etenduX, m_etenduY, m_utileX, m_utileY;
};

// A point of the map and the length of its label in characters.
struct PointCadre {
    double x = 0, y = 0;
    int32_t nbCaracteres = 0;
};

// The view over the data bounds and the points: a point beyond the right edge moves it and
// widens it by 10 pixels a character of its label, at the scale of that moment; then a margin
// of 0.1 at the left and at the top.
CadreAFC CalculeCadre(const CadreAFC& bornes, const std::vector<PointCadre>& points, int32_t largeur,
                      int32_t hauteur);

// A label's box in paint-box pixels; it holds the pixels [gauche, gauche + largeur) x
// [haut, haut + hauteur).
struct BoiteEtiquette {
    double gauche = 0, haut = 0;
    int32_t largeur = 0, hauteur = 0;
    bool Contient(double px, double py) const
    {
        return px >= gauche && px < gauche + largeur && py >= haut && py < haut + hauteur;
    }
};

// A part's label hangs 20 pixels right of its point, its top at the point's height, where it has
// room.
constexpr int32_t kEcartEtiquette = 20;

// A label to place: its point in paint-box pixels, its size, its weight (heavier labels are
// placed first) and the box the user gave it by dragging (kept there, whatever it meets).
struct EtiquetteAPlacer {
    double x = 0, y = 0;
    int32_t largeur = 0, hauteur = 0;
    double poids = 0;
    bool prioritaire = false;  // placed before the others, and drawn even without a place
    std::optional<BoiteEtiquette> fixe;
};

// Where a label went. A label drawn away from its own place beside its point is joined to the
// point by a leader line; a label not drawn keeps the nearest box inside the frame, where the
// pointer's hover shows it.
struct EtiquettePlacee {
    double x = 0, y = 0;  // its point
    BoiteEtiquette boite;
    bool dessinee = false, deplacee = false;
};

// The labels placed on a paint box of that size: the user's where the user put them, then the
// priority ones and the others by weight, each at the nearest place of a search around its point
// that leaves the frame whole and meets no label, obstacle or leader line, and whose own leader
// line crosses no label; a place that covers no other point is preferred to one a little nearer
// that does. A label that finds no such place takes the one that the fewest lighter labels hold,
// and they look again. Beyond `seuilRecherche` labels only the places next to each point are
// tried, once, so that a map of thousands of points stays quick. A label with no place is not
// drawn, unless it has priority: then it is drawn at its own place brought inside the frame.
std::vector<EtiquettePlacee> PlaceEtiquettes(const std::vector<EtiquetteAPlacer>& etiquettes, int32_t largeur,
                                             int32_t hauteur, const std::vector<BoiteEtiquette>& obstacles,
                                             size_t seuilRecherche);
// Where a leader line from (x, y) meets the box: the box's point nearest to it.
std::pair<double, double> BoutDeLigne(const BoiteEtiquette& b, double x, double y);

// Which labels a map draws: up to `seuil` labels, all; beyond, in list order, a label that
// meets one already kept is left out, so that a crowded map stays readable and quick.
std::vector<uint8_t> EtiquettesGardees(const std::vector<BoiteEtiquette>& boites, size_t seuil);

// A grid over label boxes that answers which box is under a pixel without looking at them all.
class IndexBoites {
public:
    // A box that is not kept (garde[i] == 0) or has no area is never found.
    void Construit(const std::vector<BoiteEtiquette>& boites, const std::vector<uint8_t>& garde = {});
    // The first box in list order that holds the pixel; -1 when none does.
    int32_t Premier(double px, double py) const;

private:
    std::vector<BoiteEtiquette> m_boites;
    std::vector<int32_t> m_debuts, m_indices;  // per cell, its boxes in list order
    double m_x0 = 0, m_y0 = 0, m_cellule = 1;
    int32_t m_colonnes = 0, m_lignes = 0;
};

// The transition formula over the active parts: the profile of the row on them, the weighted
// mean of their coordinates on each shown factor, times that factor's inverse root. False, with
// nothing set, when the row has no count in an active part or a factor has no inverse root.
bool ProjetteLigne(const std::vector<double>& comptes, const TListePoints& points,
                   const std::vector<double>& racinesInverses, float& x, float& y);

// The table as a ";"-separated data file: the three captions and "f1" to "fp", then a line a
// part: its name as the factor list shows it (its number when `noms` has none), mass, distance and
// coordinates with five decimals, as the engine wrote them.
QString TexteCoordonnees(const TListePoints& points, const std::vector<QString>& noms, const QString& partie,
                         const QString& masse, const QString& distance);

// The tree of the parts as the clustering leaves it: line 2 the leaf count, then a leaf a line,
// its part number (from 1) in columns 1-3 and its level in columns 4-9. False when the file
// cannot be read, a line is missing or not a number, a level is negative or a part number is
// not one of the nbParties parts; feuilles is then empty.
bool LitArbre(const QString& fichier, int32_t nbParties, std::vector<std::pair<int32_t, int32_t>>& feuilles);

// One leaf of the drawn tree: its label at (x, base), a stem up to y, then a line to xFin.
struct BrancheArbre {
    int32_t partie = 0;  // 0-based
    int32_t x = 0, y = 0, xFin = 0;
};
// The tree in a paint box: the leaves one step apart from 80 pixels on, the base line 100
// pixels above the bottom, the levels scaled to the height left. Empty without leaves or parts.
std::vector<BrancheArbre> DisposeArbre(const std::vector<std::pair<int32_t, int32_t>>& feuilles, int32_t nbParties,
                                       int32_t largeur, int32_t hauteur);

// A pixel coordinate from a data-to-screen result: truncated, and 0 for what is not finite.
int32_t TronquePixel(double v);

// The frame of a selected part: pure blue.
constexpr TCouleur kBleuSelectionAFC = 0xFF0000;

// One part of the partition as the map draws it.
struct ficheBitmapAFC {
    QString genre = QStringLiteral("PARTIE");
    double x = 0, y = 0;    // label position in data units (moved when the label is dragged)
    double x0 = 0, y0 = 0;  // the part's coordinates when the record was built
    int32_t largeur = 10, hauteur = 10;  // of the drawn label, set at each paint
    std::vector<int32_t> entrees;
    TCouleur couleurFond = 0, couleurCadre = 0, couleurTexte = 0;
    int32_t tailleFonte = 10;
    int32_t epaisseurCadre = 1;  // 3 while selected
    bool gras = false, italique = false, selectionne = false, visible = true;
    QString libelle;
    bool hachure = false;  // the supplementary fill
};

// A term (a form or group dropped on the map) or a class.
struct bitmapTgen {
    double x = 0, y = 0;
    int32_t largeur = 0, hauteur = 0;  // 0 x 0 while hidden
    int32_t largeurEtiquette = 0, hauteurEtiquette = 0;  // the label's own size
    int32_t terme = -1;  // first entry of the dropped group (terms); row number (classes)
    bool groupe = false;
    TCouleur couleur = 0;
    QString libelle;
};

// The map's colours, fonts and axis width, as the display settings give them.
struct ReglagesCarteAFC {
    TCouleur fondParties = 0x0080FFFF, cadreParties = 0, texteParties = 0, axes = 0x000000FF;
    TCouleur fondClasses = 0x00808080, cadreClasses = 0, texteClasses = 0, texteTermes = 0;
    int32_t tailleParties = 12, tailleClasses = 12, tailleTermes = 12;
    QString policeParties = QStringLiteral("MS Sans Serif"), policeClasses = QStringLiteral("MS Sans Serif"),
            policeTermes = QStringLiteral("MS Sans Serif");
    int32_t epaisseurAxes = 1;
};

// The font of a part's label: the settings' part font at the record's size and style; and a key
// that tells two records' fonts apart, so that a list of labels changes font only when it must.
QFont FontePartieAFC(const QString& police, const ficheBitmapAFC& f);
QString CleFontePartieAFC(const ficheBitmapAFC& f);

// What the map draws, as its last layout left it: the parts with where their labels went, the
// part hovered (its label drawn over everything; -1 for none), the terms and classes each with
// its label boxes (paint-box pixels, one per record) and its kept labels (0: left out on a
// crowded map).
struct DessinCarteAFC {
    const ReglagesCarteAFC& reglages;
    QColor fond;
    CadreAFC vue;
    const std::vector<ficheBitmapAFC>& parties;
    const std::vector<EtiquettePlacee>& etiquettesParties;
    int32_t partieSurvolee = -1;
    const std::vector<bitmapTgen>& termes;
    const std::vector<BoiteEtiquette>& boitesTermes;
    const std::vector<uint8_t>& termesGardes;
    const std::vector<bitmapTgen>& classes;
    const std::vector<BoiteEtiquette>& boitesClasses;
    const std::vector<uint8_t>& classesGardees;
    std::optional<QRect> bande;  // the selection band being pulled
};
// The map over its background: the axes through the origin, the parts' labels (a dot where a
// label is left out, a leader line to a label moved off its own place), the terms, the classes,
// the hovered label and the band.
void DessineCarteAFC(QPainter& p, int32_t largeur, int32_t hauteur, const DessinCarteAFC& d);

// What the tree of parts draws.
struct DessinArbreAFC {
    const ReglagesCarteAFC& reglages;
    QColor fond;
    // The leaves a clustering of the parts left; null when it left none, and `absent` is shown.
    const std::vector<std::pair<int32_t, int32_t>>* feuilles = nullptr;
    QString absent;
    const std::vector<QString>& noms;  // a name a part
    const Partition* partition = nullptr;  // its selected and active parts; null: all active
};
// The tree over its background; the label box of each leaf drawn, in leaf order (empty boxes
// past them, one a part), for pointing. Nothing is returned when there is no tree.
std::vector<BoiteEtiquette> DessineArbreAFC(QPainter& p, int32_t largeur, int32_t hauteur, const DessinArbreAFC& d);
