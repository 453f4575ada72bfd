#pragma once
// Small helpers of the export code shared by several windows; they keep no state.

#include "TCouleur.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <set>
#include <vector>

class baseQuorix14;
class decoupageEnSections14;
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
// files of the same name; sub-folders are passed over. Both end with "/".
void CopierDossier(const QString& source, const QString& destination);

// Each channel x becomes x + (255 - x) / facteur, truncated and kept within 0 to 255.
TCouleur EclaircirCouleur(TCouleur couleur, float facteur);

// The entries' texts, each followed by one blank.
QString ConcateneFormes(const std::vector<int32_t>& entrees, const baseQuorix14& base);
// The entries' texts in increasing entry order, joined without separator.
QString ConcateneFormesEnsemble(const std::set<int32_t>& entrees, const baseQuorix14& base);
// The texts of the cutting's delimiter entries, in its order, joined without separator.
QString ConcateneFormesGroupe(const decoupageEnSections14& decoupage);

// A text made usable as one component of a file name: path separators, the characters other
// systems refuse (: * ? " < > |) and control characters become "_", and a name that would
// mean a folder ("", ".", "..") becomes "_".
QString ComposantNomFichier(const QString& texte);
