#pragma once
// The engine's input table cadon.txt: the NI most frequent forms (rows) by the parts of a
// partition (columns, active or supplementary), with the engine's parameters. The engine reads
// the header numbers list-directed and the rows by column under the row FORMAT written here, so
// every width is sized to what it must hold: no field ever runs into its neighbour.

#include <QByteArray>
#include <QString>

#include <cstdint>

class Partition;

namespace quorix {
struct EchecFichier;
}

// Why a table is not written.
enum class RefusCadon {
    Aucun,
    Parametres,      // NJ other than the part count, NI outside 1..Nbform
    TropPeuDeFormes, // fewer than three forms: no two factors
    Facteurs,        // NF < 2, NI <= NF or NF >= NJ
    PartiesActives,  // fewer than three active parts: the engine would give less than two factors
    TropDeParties,   // more parts than four-character column names can tell apart
    TropDeCellules,  // the table and the engine's copy of it would not fit in memory
    Ecriture,        // the file cannot be written
};

class TableCadon {
public:
    // Part j is named by its number in four characters.
    static constexpr int32_t kPartiesMax = 9999;
    // The bytes a cell takes at most, in the file and in the engine.
    static constexpr int64_t kOctetsParCellule = 16;
    // Factors asked of the engine whatever the dialog shows.
    static constexpr int32_t kFacteurs = 5;

    // The table of the ni most frequent forms; the partition must outlive it.
    TableCadon(const Partition& partition, int32_t ni);

    int32_t NbLignes() const { return m_ni; }
    int32_t NbColonnes() const;
    int32_t NbActives() const;

    // The dialog's numbers: nf factors shown, nj columns.
    RefusCadon Verifie(int32_t nf, int32_t nj) const;
    // Widths of the row index and of the counts: five columns, more when a value needs them.
    int32_t LargeurIndex() const;
    int32_t LargeurValeur() const;
    // The whole file, CR LF line ends.
    QByteArray Texte() const;
    // Writes the file, replacing an old one; Aucun or Ecriture, with the file and the cause in
    // `echec` when given.
    RefusCadon Ecrit(const QString& chemin, quorix::EchecFichier* echec = nullptr) const;

private:
    const Partition& m_partition;
    int32_t m_ni;
};
