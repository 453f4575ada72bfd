#pragma once
// A base's three files (.par, .dic, .num) replaced as a whole or not at all, whatever stops the
// program and whatever other runs do on the same base. The new files are written in a hidden
// work folder of the base folder, ".<name>-XXXXXX", and reach the disk; a mark in that folder
// then commits them, and the renames that follow are completed by whoever next opens or segments
// the base if the run is killed. A work folder is known by the lock file its run makes in it,
// which names the run; a folder without one is the user's, whatever its name. A folder whose run
// is known gone is what a killed run left. The base's own lock file, beside its files, is held
// while files change places, while a run settles what killed runs left, and while an open takes
// the three files, so that an open gets the old base or the new one and a run never moves its
// files in while another run's committed replacement is unfinished. Being files, the locks hold
// across every view of the folder and every machine that shares it.

#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace quorix {

class VerrouFichier;

// What keeps a base from being opened or replaced.
enum class EtatBase {
    Entiere,           // nothing: the files in place are one base, or there is none
    Inacheve,          // a killed run's committed replacement cannot be completed: the files in place
                       // may come from two bases
    Etranger,          // what stands in a base file's place is neither the old file nor the new one
                       // of a killed run's committed replacement, or is a folder: nothing moves, the
                       // work folder keeps the files of both bases; dossierEnCause() names it
    SansDeplacement,   // a file could not be moved within the base folder (or a folder stands in a
                       // base file's place); the old base was put back
    Occupee,           // another run held the base's lock for longer than AttenteVerrou
    SansVerrou,        // no lock can be made in the base folder, or in a work folder to settle:
                       // runs could not keep out of each other's way
    DossierIllisible,  // a work folder that this account cannot read: what it holds is unknown
    AutreUtilisateur,  // what another user's stopped run left must move, and only that user may
                       // move it (a shared folder with the sticky bit): dossierEnCause() names the
                       // file, the detail its owner
    BaseAutreUtilisateur,  // a run's alone: the base's files belong to another user, who alone may
                           // move them (as above)
    Depossedee,  // a run's alone: stopped for longer than its locks last (a suspended machine), it
                 // found them taken by another machine, which settles its replacement
};

class TravailBase {
public:
    TravailBase();
    // Removes the work folder with what it still holds, unless a failure kept it.
    ~TravailBase();
    TravailBase(const TravailBase&) = delete;
    TravailBase& operator=(const TravailBase&) = delete;

    // Completes or removes what killed runs left in repBase (ending with "/"), then makes and
    // locks this run's work folder, open to whoever may use the base folder. False when it
    // cannot be made (erreur()), or when something in the way (echec()) keeps the base from being
    // replaced.
    bool ouvre(const QString& repBase, const QString& nomBase);
    // The work folder, ending with "/", "" before ouvre.
    QString chemin() const { return m_chemin; }
    // Where the new file of extension "par", "dic" or "num" is written.
    QString nouveau(const char* extension) const;
    // That new file is on the disk: its writer synced it and saw no failure. remplace does not
    // sync it again.
    void surLeDisque(const char* extension);

    // The new files take the old ones' places in the base folder: nothing else there moves, and
    // a linked base folder stays a link. Each file moves by `renomme` (false: it did not move).
    // Another run's committed replacement is settled first. False, with the old files back in
    // place, when a move fails, when a folder of the user's holds a base file's name, or when
    // something in the way (echec()) keeps the base from being replaced; a kill at any point
    // leaves the old base or the new one for the next open.
    bool remplace(const std::function<bool(const QString& de, const QString& vers)>& renomme);

    // Why ouvre or remplace refused; Entiere when nothing stood in the way (a failed write or
    // sync, a folder that could not be made: erreur() is then its errno).
    EtatBase echec() const { return m_echec; }
    int erreur() const { return m_erreur; }
    // With DossierIllisible: the folder; with Etranger, SansDeplacement and the other users', or
    // a failed write or sync: the file.
    QString dossierEnCause() const { return m_dossierEnCause; }

private:
    bool refuse(EtatBase etat, const QString& enCause, const QString& detail = {});
    // A failure of the system's: `erreur` on `enCause`.
    bool manque(const QString& enCause, int erreur);
    bool accepte(EtatBase etat, const QString& enCause, const QString& detail, int erreur);

    QString m_repBase, m_nomBase, m_chemin;
    std::unique_ptr<VerrouFichier> m_proprietaire;  // the work folder's lock, which names this run
    bool m_garde = false;
    std::array<bool, 3> m_surLeDisque{};  // by extension, as kExtensions
    int m_erreur = 0;
    EtatBase m_echec = EtatBase::Entiere;
    QString m_dossierEnCause;
};

// The three files of a base, opened as one base.
class FichiersBase {
public:
    FichiersBase() = default;
    ~FichiersBase();
    FichiersBase(const FichiersBase&) = delete;
    FichiersBase& operator=(const FichiersBase&) = delete;

    // Completes the replacement a killed run committed and removes the work folders of runs that
    // no process holds any more, leaving anything else alone; then opens those of the base's
    // files that exist, as they stand together under the base's lock; where no lock can be made
    // (a folder this account may only read), as they stood with no replacement under way from
    // the first file's open to the last's. Entiere unless something kept it from that (the files
    // are then not opened).
    EtatBase ouvre(const QString& repBase, const QString& nomBase);
    // The open file of extension "par", "dic" or "num"; -1 when it is missing or no regular file.
    int descripteur(const char* extension) const;
    // With DossierIllisible and Inacheve: the folder; with Etranger and AutreUtilisateur: the
    // file; with SansVerrou, the lock that could not be made, where the file system gives locks.
    QString dossierEnCause() const { return m_dossierEnCause; }
    // With AutreUtilisateur: the user; with SansVerrou: why the lock could not be made, "" where
    // the file system gives none.
    QString detail() const { return m_detail; }

private:
    std::array<int, 3> m_descripteurs{-1, -1, -1};
    QString m_dossierEnCause, m_detail;
};

// What FichiersBase::ouvre does, without opening the files. Entiere when the files in place are
// one base, or none.
EtatBase RetablitBase(const QString& repBase, const QString& nomBase);

// The base's lock file: ".<name>.verrou" in the base folder, there only while held or left by
// a killed process.
QString CheminVerrouBase(const QString& repBase, const QString& nomBase);

// How long an open or a run waits for the base's lock that another run holds; the interface
// thread opens bases, and a run holds the lock only while files change places.
inline std::chrono::milliseconds AttenteVerrou{std::chrono::seconds(5)};

// Why the last TravailBase::ouvre or remplace of this thread refused, the folder or file in
// cause and what the system said of it (with AutreUtilisateur: the user); Entiere when it did
// not or since OublieDernierEchec.
// What a caller that only sees a failed segmentation tells the user.
EtatBase DernierEchecRemplacement();
QString DossierDernierEchec();
QString DetailDernierEchec();
void OublieDernierEchec();

// A move within one folder's file system that never takes the place of a file and never copies:
// a rename that refuses a name in use; where the file system has none, a link and the removal of
// the old name; where it has no links either, a plain rename while the base's lock keeps
// the name free. False, with errno set and nothing moved, when none of them works.
bool DeplaceFichier(const QString& de, const QString& vers);

// For the tests. Called before each step of a replacement or of its completion that changes the
// disk, with what it is about to do; tests stop the process there. OuvreDossier takes the place
// of the open(2) of a folder before it is read (a folder of another user). Unset: nothing is
// called, the system's are.
inline std::function<void(const QString& etape)> EtapeRemplacement;
// Takes the place of renameat2(2) with RENAME_NOREPLACE (a sandbox that refuses it with EPERM).
inline std::function<int(const char* de, const char* vers)> RenommeSansRemplacer;
inline std::function<int(const QString& dossier, int drapeaux)> OuvreDossier;

}  // namespace quorix
