#pragma once
// A base's three files (.par, .dic, .num) replaced as a whole or not at all, whatever stops the
// program. The new files are written in a hidden work folder of the base folder, ".<name>-XXXXXX",
// and reach the disk; a mark in that folder then commits them, and the renames that follow are
// completed by whoever next opens or segments the base if the run is killed. Every run holds a
// lock on its work folder: a folder whose lock nobody holds is what a killed run left.

#include <QString>

#include <functional>

namespace quorix {

class TravailBase {
public:
    TravailBase() = default;
    // Removes the work folder with what it still holds, unless a failure kept it.
    ~TravailBase();
    TravailBase(const TravailBase&) = delete;
    TravailBase& operator=(const TravailBase&) = delete;

    // Completes or removes what killed runs left in repBase (ending with "/"), then makes and
    // locks this run's work folder. False when it cannot be made.
    bool ouvre(const QString& repBase, const QString& nomBase);
    // The work folder, ending with "/", "" before ouvre.
    QString chemin() const { return m_chemin; }
    // Where the new file of extension "par", "dic" or "num" is written.
    QString nouveau(const char* extension) const;

    // The new files take the old ones' places in the base folder: nothing else there moves, and
    // a linked base folder stays a link. Each file moves by `renomme` (false: it did not move).
    // False, with the old files back in place, when a move fails or when a folder of the user's
    // holds a base file's name; a kill at any point leaves the old base or the new one for the
    // next open.
    bool remplace(const std::function<bool(const QString& de, const QString& vers)>& renomme);

private:
    QString m_repBase, m_nomBase, m_chemin;
    int m_verrou = -1;  // the work folder, opened and locked
    bool m_garde = false;
};

// Completes the replacement a killed run committed and removes the work folders of runs that no
// process holds any more, leaving anything else alone. False when a committed replacement cannot
// be completed: the files in place may then come from two bases.
bool RetablitBase(const QString& repBase, const QString& nomBase);

// Called before each step of a replacement or of its completion that changes the disk, with what
// it is about to do; tests stop the process there. Unset: nothing is called.
inline std::function<void(const QString& etape)> EtapeRemplacement;

}  // namespace quorix
