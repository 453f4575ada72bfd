#pragma once
// The last checks of every file the system writes. A QSaveFile's commit() puts its temporary
// file in place even when the bytes still in its buffer could not be written (a full disk) or
// could not reach the disk (its sync's failure is ignored), and a QFile's close() drops the
// failure of its last write: each would leave a short file while the writer reports success.

#include <QFileDevice>
#include <QSaveFile>
#include <QString>

#include <functional>

namespace quorix {

// Writes what the buffer holds, syncs it and puts the new file in place; false, with the
// temporary file removed and the old file untouched, when any byte of it failed to be written
// or synced, or when the rename failed.
// `code` (when given) is then the failure's errno, ENOSPC for a full disk.
bool ValideSauvegarde(QSaveFile& fichier, QString* raison = nullptr, int* code = nullptr);
// Flushes and closes; false when any byte failed, the close's own failure included.
bool FermeEcriture(QFileDevice& fichier, QString* raison = nullptr, int* code = nullptr);
// Writes every byte; false when one could not be written, the device's errorString() then
// saying what the system said. Qt takes a write that a full disk cut short for no error, and
// says "Unknown error": the rest is written again, which fails with the system's reason.
bool EcritTout(QFileDevice& fichier, const char* octets, qint64 taille);
// fsync of an open file or folder; false when what it holds may not have reached the disk. A
// descriptor that cannot be synced (EINVAL: some network file systems' folders) or a read-only
// file system has nothing waiting, and passes.
bool Synchronise(int descripteur, QString* raison = nullptr, int* code = nullptr);

// For the tests of every writer's failure: while set, the flush of the two writers above fails
// as it does on a full disk, and every Synchronise as it does on a failing disk (EIO).
void SimuleDisquePlein(bool plein);
void SimuleEchecSynchronisation(bool echec);
// For the tests of a kill during a write: called by ValideSauvegarde with the file's name once
// its bytes are written, before they are synced and the file takes its place. Unset: nothing
// is called.
inline std::function<void(const QString& fichier)> AvantMiseEnPlace;

}  // namespace quorix
