#pragma once
// What the grids of the preparation window share: a delegate that draws a cell from its model's
// roles (fill, text and its alignment, margin, wrapping, a picture at the top-left, a bar), the
// two pictures of the window's image list, and a plain table of texts for the small grids.

#include <QAbstractTableModel>
#include <QPixmap>
#include <QStringList>
#include <QStyledItemDelegate>

#include <cstdint>
#include <functional>
#include <vector>

class QFontMetrics;
class QPainter;
class QTableView;

namespace grille {

enum Role {
    MargeDroite = Qt::UserRole + 1,  // int: pixels taken off the right edge
    RetourLigne,                     // bool: the text is wrapped
    LargeurFixe,                     // bool: the column keeps its width whatever its texts
    Barre,                           // double 0..1: a horizontal bar of that share of the cell
};

// The pictures of the image list: 0 the delete mark, 1 the delimiter mark.
QPixmap ImageListe(int index);

// Draws one cell as its model describes it; the same code draws into an image for a test.
void DessineCellule(QPainter& g, const QRect& r, const QModelIndex& index, bool selectionnee);

// The room DessineCellule needs for a cell: its text on one line, or wrapped to the cell's width.
QSize TailleCellule(const QFontMetrics& mesure, const QRect& r, const QModelIndex& index);

class DelegueGrille : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// How a column's cells compare when its header sorts them.
enum class Tri {
    Texte,   // the user's locale comparison
    Entier,  // decimal integers; a text that is none comes after every number, in text order
    Hexa     // hexadecimal integers, likewise
};
// The indexes of `cellules` in the column's order (ties in index order), descending on request.
std::vector<int32_t> Trie(const std::vector<QString>& cellules, Tri tri, bool descendant);

// A table view in the grids' style: one header row, row selection, fixed column widths, each
// widened to its header and to the longest text of its rows whenever the model is filled.
// Where the view lacks room for them, a column wider than its texts gives up the rest, so that
// every column stays in view while it can; so again at every resize.
void PrepareVue(QTableView* vue, const std::vector<int>& largeurs);
// Widens the columns to their headers and to the longest texts of their rows, but for the columns
// whose model says they keep their width.
void AjusteColonnes(QTableView* vue);
// The design's widths of the columns, then widened as AjusteColonnes does.
void FixeLargeurs(QTableView* vue, const std::vector<int>& largeurs);
// Where even the texts' widths do not fit the view, that column's longest texts are shortened
// with an ellipsis (the model's hints then say them whole) rather than the grid scroll sideways.
void PermetAbreger(QTableView* vue, int colonne);

}  // namespace grille

// A table model of a fixed number of columns whose captions come from the message table.
class ModeleEntetes : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeleEntetes(int nbColonnes, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_nbColonnes(nbColonnes) {}

    void FixeEntetes(const QStringList& entetes);
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    int m_nbColonnes;
    QStringList m_entetes;
};

// A grid of texts, one QStringList per row, as many columns as captions; the small grids of the
// key tabs.
class ModeleTexteGrille : public ModeleEntetes {
    Q_OBJECT
public:
    explicit ModeleTexteGrille(QObject* parent = nullptr) : ModeleEntetes(0, parent) {}

    // Sets the columns and their captions; the rows are emptied.
    void FixeColonnes(const QStringList& entetes);
    void FixeLignes(std::vector<QStringList> lignes);
    const std::vector<QStringList>& Lignes() const { return m_lignes; }
    QString Cellule(int ligne, int colonne) const;
    void FixeCellule(int ligne, int colonne, const QString& texte);
    // The fill of every cell; invalid for white.
    void FixeFond(const QColor& fond);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<QStringList> m_lignes;
    QColor m_fond;
};
