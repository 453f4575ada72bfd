#pragma once
// The group selection file (exporttgen.xml): chosen groups saved as occurrence masks over the
// text of one base, one flag per text position, and read back into groups of positions.
//
//   <?xml version="1.0" encoding="UTF-8"?>\n<SELECTIONS numTgen="N">
//   \n<selection nom="label">1 0 0 1 ... \n</selection> ... </SELECTIONS>
//
// The label is written with XML escapes and without the characters XML 1.0 forbids, and read
// back through the escapes (a bare "&" of an older file stays as it is).

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class Tgen;

struct SelectionLue {
    QString libelle;
    std::vector<int32_t> positions;  // ascending
};

// The file's bytes, UTF-8 without a byte-order mark, for a base of nbitem text positions.
QByteArray EcritSelectionsTgen(const std::vector<const Tgen*>& groupes, int32_t nbitem);

// Reads the whole file before anything is used: false, with the reason in `erreur`, when it is
// not such a file, when its group count disagrees with its groups, or when a group does not
// hold exactly nbitem flags "0" or "1".
bool LitSelectionsTgen(const QByteArray& contenu, int32_t nbitem, std::vector<SelectionLue>& groupes,
                       QString& erreur);
