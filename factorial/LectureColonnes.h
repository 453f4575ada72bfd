#pragma once
// Reading the engine's result files by column: their fixed-width fields may touch (a value that
// fills its field leaves no blank before it), and a value too wide for its field is written as
// asterisks, which is an error here rather than a number.

#include <QString>
#include <QStringView>

#include <cstdint>

struct ErreurLecture {
    enum Genre {
        Aucune,
        Absent,     // the file cannot be opened
        Illisible,  // a line or a field is missing or is not a number
        Etoiles,    // a field holds asterisks: its value did not fit
        Incomplet,  // the file is readable but does not describe the analysis asked for
    };
    Genre genre = Aucune;
    QString fichier;    // the file's name, without folder
    int32_t ligne = 0;  // 1-based line, 0 for the file as a whole

    bool echec() const { return genre != Aucune; }
};

namespace colonnes {

// The field of `largeur` columns from column `debut` (0-based). False, with the reason in
// `genre`, when it is blank, holds asterisks or is not a plain number (digits, a point, a sign,
// an exponent; a comma is not read as a decimal or group separator).
bool Reel(QStringView ligne, qsizetype debut, qsizetype largeur, double& valeur, ErreurLecture::Genre& genre);
bool Entier(QStringView ligne, qsizetype debut, qsizetype largeur, int32_t& valeur, ErreurLecture::Genre& genre);
// The field as text, blanks trimmed.
QStringView Texte(QStringView ligne, qsizetype debut, qsizetype largeur);

}  // namespace colonnes
