#pragma once
// The last checks of every file the system writes. A QSaveFile's commit() puts its temporary
// file in place even when the bytes still in its buffer could not be written (a full disk),
// and a QFile's close() drops the failure of its last write: both would leave a short file
// while the writer reports success.

#include <QFileDevice>
#include <QSaveFile>
#include <QString>

namespace quorix {

// Writes what the buffer holds and puts the new file in place; false, with the temporary file
// removed and the old file untouched, when any byte of it failed or the rename failed.
bool ValideSauvegarde(QSaveFile& fichier, QString* raison = nullptr);
// Flushes and closes; false when any byte failed, the close's own failure included.
bool FermeEcriture(QFileDevice& fichier, QString* raison = nullptr);

// For the tests of every writer's failure: while set, the flush of these two fails as it does
// on a full disk.
void SimuleDisquePlein(bool plein);

}  // namespace quorix
