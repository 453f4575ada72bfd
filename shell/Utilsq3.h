#pragma once
// Small helpers of the export code shared by several windows; they keep no state.

#include "Couleur.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <set>
#include <vector>

class baseQuorix14;

// Writes the picture as a JPEG file, replacing an existing one. False when it cannot be written.
bool SauverImageJPEG(const QImage& image, const QString& fichier, int qualite = 100);

// Escapes \ { } with a backslash and writes every non-ASCII code unit as \uN? (N signed 16-bit).
QString EchappeRTF(const QString& texte);

// "#rrggbb", lower case.
QString CouleurHTML(Couleur couleur);

// Copies every file of the source folder into the destination (made when missing), replacing
// files of the same name; sub-folders are passed over. Both end with "/".
void CopierDossier(const QString& source, const QString& destination);

// Each channel x becomes x + (255 - x) / facteur, truncated and kept within 0 to 255.
Couleur EclaircirCouleur(Couleur couleur, float facteur);

// The entries' texts, each followed by one blank.
QString ConcateneFormes(const std::vector<int32_t>& entrees, const baseQuorix14& base);
// The entries' texts in increasing entry order, joined without separator.
QString ConcateneFormesEnsemble(const std::set<int32_t>& entrees, const baseQuorix14& base);
