#pragma once
// The user's side of the main window's boxes and dialogs. An empty function is the standard box
// or dialog; a test hands the main window its own answers when it makes it (the start-up already
// asks for a folder and may show a box), or later through TFenPrinc::Dialogues().

#include <QString>

#include <functional>

class QDialog;

struct DialoguesFenPrinc {
    std::function<void(const QString& texte, bool erreur)> BoiteMessage;
    std::function<QString(const QString& depart)> ChoixDossier;
    std::function<QString(const QString& propose, const QString& filtre)> ChoixFichierEnregistrement;
    // The base command's open dialog: the chosen .par file, "" when cancelled.
    std::function<QString(const QString& dossier)> ChoixFichierBase;
    // The modal dialogs of the commands: the dialog's result.
    std::function<int(QDialog&)> ExecuteDialogue;
    // Opens a file with the user's program (the help command).
    std::function<bool(const QString& chemin)> OuvreFichier;
};
