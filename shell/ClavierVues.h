#pragma once
// The keys a desktop user expects of every grid and list, alike in every window: Ctrl+A selects
// every cell, Ctrl+C copies the selected cells as tab-separated lines (under the columns'
// captions when whole columns are selected), and Tab leaves a read-only grid, whose cells the
// arrows reach. One filter of the application serves every view.

#include <QString>

#include <vector>

class QAbstractItemView;
class QHeaderView;
class QModelIndex;
class QObject;
class QPainter;
class QPointF;
class QPalette;
class QRect;
class QStyleOptionViewItem;
class QTableView;
class QWidget;

// Installs the filter on the application for as long as `proprietaire` lives (the main window): it
// goes with it, so that views shown after it keep their own keys. A call while it is there does
// nothing.
void InstalleClavierVues(QObject* proprietaire);

// What Ctrl+C copies of the view: its selected cells row by row, the columns in the order shown
// (hidden rows and columns left out), a tab between two cells of a row and a line feed between
// two rows; a cell of a copied row and column that is not selected is empty. The header's
// captions come first when every copied column is selected whole. Empty when nothing is selected.
QString TexteSelection(const QAbstractItemView& vue);

// Ctrl+A: every cell of the view selected, whatever its selection mode (a click then clears a
// selection that the view's own mode would not allow).
void SelectionneTout(QAbstractItemView& vue);

// The header's commands from the keyboard, for a view whose header's sections sort it (or open a
// menu): the header becomes a Tab stop just before the view, framed on its current section while
// it has the focus; the arrows, Home and End move that section, Space or Enter does what a click on
// it does, and the menu key opens the menu a right click there opens. `nom` and `description` are
// what a screen reader says of it. Called again, it renames the header.
void EnteteAuClavier(QTableView* vue, const QString& nom, const QString& description);
// The frame of `vue`'s header drawn over `reflet` too: a header laid over it (a column kept in
// view while the others scroll) that shows some of its sections.
void RefleteEnteteClavier(QTableView* vue, QHeaderView* reflet);
// The section the keyboard is on (logical index), -1 for a header it does not reach.
int SectionClavier(const QHeaderView* entete);

// A focus frame over `w` for as long as it has the focus, for a widget whose style draws none (a
// read-only text, a scrolled drawing, a view without a current cell). A second call does nothing.
void MarqueFocus(QWidget* w);
// The frame the keyboard's place is drawn in (a header's section, a grid's current cell), inside `r`.
void DessineCadreClavier(QPainter& g, const QRect& r, const QPalette& palette);
// For a delegate that paints its cells itself: the frame on the view's current cell while the
// view has the focus. A view laid over some columns of another (its "vueClavier" property names
// the other) frames the other's current cell.
void CadreCelluleCourante(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index);

// For the arrows on a drawing of items (a dendrogram's classes, a map's points): the item nearest
// `depuis` in the direction of arrow `fleche` (Qt::Key_Left, Key_Right, Key_Up, Key_Down), the
// distance across that direction counting twice; those within 45 degrees of it first. -1 when
// no item lies that way; the first item when `depuis` is none.
int PlusProcheDansDirection(const std::vector<QPointF>& centres, int depuis, int fleche);
