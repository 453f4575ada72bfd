#pragma once
// The .par file of a new base: the text's path, its figures and delimiters, and the same as a
// report a person reads.

#include <QString>

#include <cstdint>

namespace quorix {

struct FiguresBase {
    int32_t items = 0, articles = 0, mots = 0, formes = 0, freqMax = 0, hapax = 0;
    int32_t ponctuations = 0, cles = 0, contenus = 0;
    bool clesCorrectes = true;
    int32_t tempsSecondes = 0;  // the segmentation's
};

// cheminSansExtension: the text's path without its extension. False when the file could not be
// written, its errno then in `code` when given.
bool EcritFichierPar(const QString& chemin, const QString& cheminSansExtension, const QString& delimsPonct,
                     const QString& delimsSections, const FiguresBase& f, int* code = nullptr);

}  // namespace quorix
