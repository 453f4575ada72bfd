#pragma once
// Small helpers of the export code shared by several windows; they keep no state.

#include "TCouleur.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <set>
#include <vector>

class baseQuorix14;
class decoupageEnSections14;
class QWidget;
class Tgen;

// Writes the picture as a JPEG file, replacing an existing one. False when it cannot be written.
bool SauverImageJPEG(const QImage& image, const QString& fichier, int qualite = 100);

// Escapes \ { } with a backslash and writes every non-ASCII code unit as \uN? (N signed 16-bit).
QString EchappeRTF(const QString& texte);

// "#rrggbb", lower case.
QString CouleurHTML(TCouleur couleur);
// CouleurHTML of the group's colour.
QString CouleurHTMLForme(const Tgen& groupe);

// Copies every file of the source folder into the destination (made when missing), replacing
// files of the same name, each written whole; sub-folders are passed over. Both end with "/".
// False at the first file that cannot be read or written, `enCause` and `raison` saying which
// and why; a missing source copies nothing.
bool CopierDossier(const QString& source, const QString& destination, QString* enCause = nullptr,
                   QString* raison = nullptr);

// Each channel x becomes x + (255 - x) / facteur, truncated and kept within 0 to 255.
TCouleur EclaircirCouleur(TCouleur couleur, float facteur);

// The entries' texts, each followed by one blank.
QString ConcateneFormes(const std::vector<int32_t>& entrees, const baseQuorix14& base);
// The entries' texts in increasing entry order, joined without separator.
QString ConcateneFormesEnsemble(const std::set<int32_t>& entrees, const baseQuorix14& base);
// The texts of the cutting's delimiter entries, in its order, joined without separator.
QString ConcateneFormesGroupe(const decoupageEnSections14& decoupage);

// A text made usable as one component of a file name: separators, characters that file systems
// or shells treat apart and control characters become "_", as does a leading dot; "" gives "_".
QString ComposantNomFichier(const QString& texte);

// One field of a ";"-separated data line: as it stands, or between double quotes with its quotes
// doubled when it holds a ";", a double quote or a line break, so that a reader keeps it whole.
QString ChampCSV(const QString& texte);

// The colour a stored value is drawn in: its three low bytes, or, when its fourth byte is not 0
// and its decimal digits read as three groups of three of at most 255, red, green and blue.
QColor VersQColor(TCouleur couleur);
// Paints the widget's background in that colour.
void ColoreFond(QWidget* fenetre, const QColor& couleur);
// Makes the window fill the tab, below what the tab already holds.
void PlaceDansOnglet(QWidget* onglet, QWidget* fenetre);
