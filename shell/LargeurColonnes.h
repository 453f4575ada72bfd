#pragma once
// The widths the columns of a grid need for what they show, in the grid's font: the widest of
// some texts, the widest number up to a bound, and the header's caption. A grid of many thousand
// rows is measured from the texts its window picks (the longest names, the largest numbers),
// never row by row through the view.

#include <QFontMetrics>
#include <QString>

#include <cstdint>
#include <vector>

class QTableView;
class QTreeView;

// The width of the widest text, plus `marges` (the room a cell leaves around its text).
int32_t LargeurTextes(const QFontMetrics& mesure, const std::vector<QString>& textes, int32_t marges = 0);
// The same for a list of any length: only its longest texts (in characters, and in the widths of
// their characters added up) are measured, among which a natural text's widest is.
int32_t LargeurPlusLongs(const QFontMetrics& mesure, const std::vector<QString>& textes, int32_t marges = 0);
// The width of every decimal number from 0 to `maximum` behind `prefixe` ("+", "-"): as many of
// the widest digit as `maximum` has digits.
int32_t LargeurNombre(const QFontMetrics& mesure, int64_t maximum, const QString& prefixe = QString());
// The text as a cell `largeur` pixels wide shows it: whole when the widths above find it no wider
// (elidedText weighs the unrounded width, which would cut a text its column was measured for),
// else shortened with an ellipsis where `mode` says.
QString TexteDansLargeur(const QFontMetrics& mesure, const QString& texte, int32_t largeur,
                         Qt::TextElideMode mode = Qt::ElideRight);
// Widths that fit `place` where they can: each its `voulue` (never below its `besoin`) when they
// all fit; else each its `besoin`, the room left shared out toward the `voulue`s. Where even the
// `besoin`s do not fit, those.
std::vector<int32_t> RepartitPlace(const std::vector<int32_t>& voulues, const std::vector<int32_t>& besoins,
                                   int32_t place);
// Every column of a small grid as wide as its delegate asks for its rows (and its header), never
// narrower than it is; a stretched last column keeps that width and stops stretching.
void ElargitAuxContenus(QTableView* vue);
// Column c wide enough for a cell of `largeur` pixels (its grid line aside) and for its header's
// caption (in bold where the header marks the selected rows' columns so); never narrowed.
void ElargitColonne(QTableView* vue, int colonne, int32_t largeur = 0);
// The width ElargitColonne gives at least.
int32_t BesoinColonne(const QTableView* vue, int colonne, int32_t largeur = 0);
// The room a cell of the view leaves around its text, as its delegate measures it.
int32_t MargesCellule(const QTableView* vue);
// The columns of a list in the room of its view, kept so at every resize: each as wide as
// `besoins` asks for its cells (grid line aside) and as its header's caption (as ElargitColonne
// measures it); the room left over goes to the last shown column; where room lacks, the list
// scrolls rather than cut a text.
// Called again, it takes the new needs. A column the user resizes on the header keeps the width
// given, and the room left over goes to the last shown column the user left alone.
// A column `abregee` (of long texts beside short numbers) is held to the room the others leave:
// its longest texts, and at the narrowest its caption after the first word, are cut with an
// ellipsis rather than push the other columns out of sight (the model's hints then say them
// whole). The view's "colonnesAbregees" property then lists it.
void RepartitColonnes(QTableView* vue, std::vector<int32_t> besoins, int abregee = -1);
// The one column of a tree as wide as its widest shown label (its indent, picture and text), and
// never narrower than the room: the tree scrolls rather than cut a label. Kept so as the tree's
// items, expansions and size change.
void ColonneArbreAuxContenus(QTreeView* arbre);
