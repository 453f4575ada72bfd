#pragma once
// Runs the tool programs of the tools folder and reads their exchange files.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace quorix {

// Starts `programme` (an absolute path) with no arguments, no shell, the standard streams on
// the null device and `dossierTravail` as working directory, and waits for it. False when it
// cannot be started or does not exit normally; success of the tool itself is read from its
// result files. codeSortie, when given, receives the exit status of a normal exit. attente, when
// given, is called about every 30 ms while the tool runs (the main window moves its gauge and
// repaints then); without it the caller's thread just blocks.
bool LanceOutil(const QString& programme, const QString& dossierTravail, int32_t* codeSortie = nullptr,
                const std::function<void()>& attente = {});

// The encoding the detector names for the file, or "" when it failed, gave no answer or could
// not run. repUtils: the tools folder, ending with "/".
QString RetourneEncodageDetecte(const QString& repUtils, const QString& chemin);

// Runs the transcoder on `source` read in `encodage`; its UTF-8 copy is repUtils + "in.txt".
// False when the tool could not run, reported an error or left no copy; a stale copy or error
// file of an earlier run is removed first, so neither is taken for this run's answer.
bool LanceRecodeur(const QString& repUtils, const QString& source, const QString& encodage);

// The first line of the encodings list that holds the name, or -1: a name the detector gives
// but the list lacks is one the text is never decoded with until the user chooses another.
int32_t IndexEncodage(const QStringList& liste, const QString& nom);

}  // namespace quorix
