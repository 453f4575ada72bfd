#pragma once
// The keys a desktop user expects of every grid and list, alike in every window: Ctrl+A selects
// every cell, Ctrl+C copies the selected cells as tab-separated lines (under the columns'
// captions when whole columns are selected), and Tab leaves a read-only grid, whose cells the
// arrows reach. One filter of the application serves every view.

#include <QString>

class QAbstractItemView;
class QObject;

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
