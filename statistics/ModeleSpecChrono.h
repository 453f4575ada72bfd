#pragma once
// The chronological and diachronic grids of the partition window as models a test drives
// without a widget, and the painting of their cells. Both show their header as the view's
// horizontal header: model row r is grid row r + 1. The braid of a chronological row is painted
// from its record at every drawing; no picture is kept per row.

#include "TCouleur.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QStyledItemDelegate>

#include <cstdint>
#include <vector>

class InterfaceMessages;
class Partition;
class PrimSpec;
class PrimSpecChr;
class QPainter;
class baseQuorix14;

// Roles the delegates read besides the display text.
enum RoleSpecChrono : int {
    RolePremierePartie = Qt::UserRole + 20,  // the span of a chronological row
    RoleDernierePartie,
};

// S in decimal, with "+" in front unless it starts with "-" (so 0 shows "+0").
QString TexteSpecifSigne(int32_t s);
// Whether the entry is one of the base's dictionary entries or of the segments attached now.
bool TermeExiste(const baseQuorix14& base, int32_t num);
// The criterion after a click on header cell `colonne` (0 to 4) of either grid: the even
// criterion 2 x colonne first and then the odd one, except the specificity column (3), which
// starts with 7 and alternates with 6. Another column leaves the criterion.
int32_t CritereApresClic(int32_t colonne, int32_t critere);

// The widths of the chronological grid for a grid of that width: the braid column after the
// five fixed ones (`sommeFixes` pixels; 540 at their narrowest) and the horizontal room of one
// part in the braid. The braid fits its column, so that a row's form and its span are seen
// together: each part takes a whole number of pixels while there is at least one a part, a share
// of a pixel beyond (500 parts in a few hundred pixels). Without room, the column keeps
// kColonneMinimale pixels.
struct LargeursTresse {
    static constexpr int32_t kFixes[5] = {200, 80, 80, 80, 100};
    static constexpr int32_t kSommeFixes = 540;
    static constexpr int32_t kColonneMinimale = 30;
    int32_t colonneTresse = 0;
    double pas = 0;
    LargeursTresse(int32_t largeurGrille, int32_t nbParties, int32_t sommeFixes = kSommeFixes);
};

// The braid of one row in a rectangle of the cell's size less 10 pixels each way, its top left
// corner at `origine`: a 5-pixel bar of the braid colour for every part of the span on the row
// colour; part i starts `pas` x i pixels in. Bars are 6 pixels shorter than the pitch, or a third
// of the pitch in a narrower one; where a bar would be thinner than kBarreMinimale, the span is
// one bar, at least kMarqueMinimale wide (inside the braid), so that a span of one part among
// hundreds is still seen. The colours are drawn as given, never blended.
constexpr int kBarreMinimale = 2;
constexpr int kMarqueMinimale = 6;
void DessineTresse(QPainter& g, QPoint origine, QSize taille, int32_t nbParties, int32_t premiere, int32_t derniere,
                   double pas, QColor tresse, QColor fond);
// The room a cell's text takes beyond the text itself: it ends 5 pixels before the right edge.
constexpr int32_t kMargeTexteSpec = 7;

// What the two grids share: the rows' colours, the columns' alignments and the colour of the
// sign of S; each grid gives its texts, captions and specificities.
class ModeleGrilleSpec : public QAbstractTableModel {
public:
    ModeleGrilleSpec(const InterfaceMessages* messages, std::vector<Qt::Alignment> alignements, QObject* parent);

    void Rafraichit();
    // The width each column needs to show all its rows whole in that font, the cells' margins
    // included (0 for the braid column).
    virtual std::vector<int32_t> LargeursTextes(const QFontMetrics& mesure) const = 0;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    TCouleur CouleurPositive = CouleurRGB(0, 0, 255);
    TCouleur CouleurNegative = CouleurRGB(255, 0, 0);

protected:
    virtual QString texte(int ligne, int colonne) const = 0;
    virtual QString entete(int colonne) const = 0;
    virtual int32_t specificite(int ligne) const = 0;
    // The columns drawn in the colour of the sign of S.
    virtual bool enCouleur(int colonne) const = 0;
    QString message(int32_t numero) const;

    const InterfaceMessages* m_messages;
    const Partition* m_partition = nullptr;

private:
    std::vector<Qt::Alignment> m_alignements;
};

class ModeleSpecChrono : public ModeleGrilleSpec {
public:
    static constexpr int kNbColonnes = 6;

    ModeleSpecChrono(const InterfaceMessages* messages, QObject* parent = nullptr);

    // The rows: the filtered records of the result, in their current order.
    void Remplit(const Partition* partition, PrimSpecChr* resultat);
    int32_t Critere() const { return m_critere; }
    // The header click of `colonne`: the new criterion and the sort, except on the braid column
    // (5), which keeps it; true when that column asks for the braid options.
    bool ClicEntete(int32_t colonne);
    // Sorts the rows by the current criterion (nothing for -1, before any click).
    void Trie();
    std::vector<int32_t> LargeursTextes(const QFontMetrics& mesure) const override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    QString texte(int ligne, int colonne) const override;
    QString entete(int colonne) const override;
    int32_t specificite(int ligne) const override;
    bool enCouleur(int colonne) const override { return colonne == 3 || colonne == 4; }

private:
    PrimSpecChr* m_resultat = nullptr;
    int32_t m_critere = -1;
};

class ModeleSpecDiachro : public ModeleGrilleSpec {
public:
    static constexpr int kNbColonnes = 4;

    ModeleSpecDiachro(const InterfaceMessages* messages, QObject* parent = nullptr);

    // The rows: the result's records in their current order.
    void Remplit(const Partition* partition, PrimSpec* resultat);
    int32_t Critere() const { return m_critere; }
    // The new criterion and the result's sort; the term column's criteria leave the order.
    void ClicEntete(int32_t colonne);
    std::vector<int32_t> LargeursTextes(const QFontMetrics& mesure) const override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;

protected:
    QString texte(int ligne, int colonne) const override;
    QString entete(int colonne) const override;
    int32_t specificite(int ligne) const override;
    bool enCouleur(int colonne) const override { return colonne == 3; }

private:
    PrimSpec* m_resultat = nullptr;
    int32_t m_critere = 0;
};

// The cells of both grids: the row colour, texts set in 5 pixels from the right edge, and on a
// chronological row's last column its braid.
class DelegateSpecChrono : public QStyledItemDelegate {
public:
    // pas: the room of one part in the braid; tresse: its colour. Read at every drawing.
    struct Tresse {
        int32_t nbParties = 0;
        double pas = 0;
        TCouleur couleur = 0;
    };
    DelegateSpecChrono(const Tresse* tresse, QObject* parent) : QStyledItemDelegate(parent), m_tresse(tresse) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const Tresse* m_tresse;  // null for the diachronic grid
};
