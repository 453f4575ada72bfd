#pragma once
// The user's side of the windows' boxes and dialogs: each call does what the user sees and
// answers. A window is handed the one it uses when it is made (the main window's, through its
// host); a test hands its own answers by overriding the calls.

#include "TCouleur.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

class DialoguesUtilisateur {
public:
    // The message box: information, warning, or error.
    enum class Boite { Information, Avertissement, Erreur };

    virtual ~DialoguesUtilisateur() = default;

    // The dialog shown modally; its result.
    virtual int ExecuteDialogue(QDialog& dialogue);
    // The colour dialog opened on `depart`: the colour chosen, an invalid one when cancelled.
    virtual QColor ChoixCouleur(QWidget* parent, const QColor& depart);
    // The same for a colour chip: true with the chosen colour in `couleur`, which a cancel leaves.
    bool ChoisitCouleur(QWidget* parent, TCouleur& couleur);
    // The path chosen, "" when cancelled. `filtre` may be "". A save whose name is typed without
    // an extension takes `suffixe` when there is one.
    virtual QString ChoixDossier(QWidget* parent, const QString& titre, const QString& depart);
    virtual QString ChoixFichierOuverture(QWidget* parent, const QString& titre, const QString& depart,
                                          const QString& filtre);
    virtual QString ChoixFichierEnregistrement(QWidget* parent, const QString& titre, const QString& propose,
                                               const QString& filtre, const QString& suffixe);
    virtual void BoiteMessage(QWidget* parent, const QString& titre, const QString& texte, Boite genre);
    // A question the user answers yes or no.
    virtual bool Question(QWidget* parent, const QString& titre, const QString& texte);
    // The file opened with the user's program (a page in the browser) by the desktop's opener;
    // false when none took it: the opener failed, or did not start.
    virtual bool OuvreFichier(const QString& chemin);
    virtual void Bip();
};

// Runs an opener of files and waits for it `attente` ms at most, the windows repainting but
// deaf to the user meanwhile. False when it could not start or ended in failure; true when it
// ended well or still runs (the browser it started in its place is open).
bool LanceOuvreur(const QString& programme, const QStringList& arguments, int attente);
