#pragma once
// One correspondence analysis of a partition: the input table written in the tools folder, the
// engine's earlier results removed, the engine run there, and its results read and checked
// against the partition. A run succeeds only when the engine exits with 0 and leaves a column
// table of one line per part with at least two factors, and the eigenvalues of those factors.

#include "TListePoints.h"
#include "TableCadon.h"
#include "ValeursPropresAFC.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class Partition;

// What a successful run gives; the map window reads the same files when it is made.
struct ResultatsAFC {
    TListePoints points{0};
    ValeursPropresAFC valeurs;

    // Reads coor_co.txt and vp15.txt of the tools folder. The error, if any, names the file;
    // Incomplet when they do not describe nbParties parts with at least two factors, the active
    // parts flagged active.
    ErreurLecture Lit(const QString& repUtils, const Partition& partition);
};

struct EchecAFC {
    enum Genre {
        Aucun,
        NonLance,   // the engine could not be started, or it did not end normally
        Statut,     // it ended with a status other than 0
        SansValeurs,  // it left no eigenvalue file
        Resultats,  // its result files are unreadable or incomplete
    };
    Genre genre = Aucun;
    int32_t statut = 0;
    // The engine's own reason, from the last line of its listing; may be empty.
    QString raison;
    ErreurLecture lecture;

    bool echec() const { return genre != Aucun; }
};

class CalculAFC {
public:
    // The folder ends with "/"; the engine is the program "facalc" in it.
    explicit CalculAFC(QString repUtils) : m_repUtils(std::move(repUtils)) {}

    // Checks the dialog's numbers, writes cadon.txt and removes the results of an earlier run
    // (coor_co.txt, vp15.txt, coor_li.txt, corsor.txt). Aucun when the engine can run; nothing
    // is removed otherwise, and `echec` (when given) says why cadon.txt could not be written.
    RefusCadon Prepare(const TableCadon& table, int32_t nf, int32_t nj, quorix::EchecFichier* echec = nullptr) const;
    // Runs the engine in the tools folder and waits for it, calling attente (when given) about
    // every 30 ms meanwhile; then reads its results.
    EchecAFC Execute(const Partition& partition, ResultatsAFC& resultats,
                     const std::function<void()>& attente = {}) const;

    QString Fichier(const char* nom) const { return m_repUtils + QLatin1String(nom); }

private:
    QString raisonMoteur() const;

    QString m_repUtils;
};
