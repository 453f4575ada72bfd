#pragma once
// The user's side of the main window's boxes and dialogs. An empty function is the standard box
// or dialog; a test hands the main window its own answers when it makes it (the start-up already
// asks for a folder and may show a box), or later through TFenPrinc::Dialogues(). The windows the
// main window makes answer through them too (DialoguesUtilisateurFenPrinc).

#include "DialoguesUtilisateur.h"

#include <QColor>
#include <QString>

#include <functional>

class InterfaceMessages;
class QDialog;
class TFenConfiguration;
class TFenPrinc;

struct DialoguesFenPrinc {
    std::function<void(const QString& texte, bool erreur)> BoiteMessage;
    // A yes-or-no question: true for yes.
    std::function<bool(const QString& texte)> Question;
    // The start-up's, the workspace's, and the windows' folder choices (`titre` "" for the first two).
    std::function<QString(const QString& titre, const QString& depart)> ChoixDossier;
    std::function<QString(const QString& propose, const QString& filtre)> ChoixFichierEnregistrement;
    std::function<QString(const QString& depart, const QString& filtre)> ChoixFichierOuverture;
    // The base command's open dialog: the chosen .par file, "" when cancelled.
    std::function<QString(const QString& dossier)> ChoixFichierBase;
    // The modal dialogs of the commands and of the windows: the dialog's result.
    std::function<int(QDialog&)> ExecuteDialogue;
    // Opens a file with the user's program (the help command, the report's viewer).
    std::function<bool(const QString& chemin)> OuvreFichier;
    std::function<void()> Bip;
    // An invalid colour: cancelled.
    std::function<QColor(const QColor& depart)> ChoixCouleur;

    // The dialogs the settings window opens for other windows: the map display settings (owner:
    // the settings window) and the corpus parameters memo (owner: the main window). Empty: the
    // program's own; a null dialog makes the command say that it is not available.
    std::function<QDialog*(TFenConfiguration* owner, const InterfaceMessages* messages)> CreeParamAFC2;
    std::function<QDialog*(TFenPrinc* owner)> CreeMemoCorpusPar;
};

// The user's side the main window hands the windows it makes: each call goes through the
// function of the main window's dialogues that a test set, else it is the standard one.
class DialoguesUtilisateurFenPrinc : public DialoguesUtilisateur {
public:
    explicit DialoguesUtilisateurFenPrinc(const DialoguesFenPrinc& dialogues) : m_dialogues(dialogues) {}

    int ExecuteDialogue(QDialog& dialogue) override;
    QColor ChoixCouleur(QWidget* parent, const QColor& depart) override;
    QString ChoixDossier(QWidget* parent, const QString& titre, const QString& depart) override;
    QString ChoixFichierEnregistrement(QWidget* parent, const QString& titre, const QString& propose,
                                       const QString& filtre, const QString& suffixe) override;
    QString ChoixFichierOuverture(QWidget* parent, const QString& titre, const QString& depart,
                                  const QString& filtre) override;
    void BoiteMessage(QWidget* parent, const QString& titre, const QString& texte, Boite genre) override;
    bool Question(QWidget* parent, const QString& titre, const QString& texte) override;
    bool OuvreFichier(const QString& chemin) override;
    void Bip() override;

private:
    const DialoguesFenPrinc& m_dialogues;
};
