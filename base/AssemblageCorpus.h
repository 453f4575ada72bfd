#pragma once
// One corpus text made of several UTF-8 texts, in the layout the set-up page segments: each
// text of a folder follows a key line that names it, or one text of another format is cut into
// numbered parts at each marker. Written with a byte-order mark and CR LF key lines.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct PieceCorpus {
    QString chemin;  // a UTF-8 text (a byte-order mark decides)
    QString nom;     // mode 0: the key value naming it
};

struct ParametresAssemblage {
    int32_t mode = 0;  // 0: a key line per text; 1: cut at the marker
    QString clef = QStringLiteral("Part");
    QString remplacement;  // mode 0: what each "<" of a text becomes; empty keeps "<"
    QString marqueur;      // mode 1: empty makes no cut
};

struct ResultatAssemblage {
    bool ecrit = false;              // the corpus file is in place
    std::vector<size_t> illisibles;  // pieces that could not be opened, left out
    std::vector<size_t> vides;       // pieces without a character: each is an empty part
};

namespace quorix {

// A file name as a key value: "<", "=", ">" and control characters would end or break the key,
// so each becomes "_".
QString ValeurClef(const QString& nom);

// Mode 1: the line with a line feed and a numbered key after the first character of each
// marker; compteur counts the markers of the current text and goes on from its value.
QString CoupeAuxMarqueurs(const QString& ligne, const QString& marqueur, const QString& clef, int32_t& compteur);

// Writes the corpus from the pieces in their order, replacing `sortie` only once it is whole.
// A piece that cannot be opened is left out and named in the result; the others still make the
// corpus, an empty one an empty part, also named. avance(done, total) after each piece.
ResultatAssemblage AssembleCorpus(const QString& sortie, const std::vector<PieceCorpus>& pieces,
                                  const ParametresAssemblage& parametres,
                                  const std::function<void(int32_t, int32_t)>& avance = {});

}  // namespace quorix
