#pragma once
// The user's side of the windows' boxes and dialogs: each call does what the user sees and
// answers. A window is handed the one it uses when it is made (the main window's, through its
// host); a test hands its own answers by overriding the calls.

#include "TCouleur.h"

#include <QColor>
#include <QString>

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
    // The file opened with the user's program (a page in the browser); false when none took it.
    virtual bool OuvreFichier(const QString& chemin);
    virtual void Bip();

    // The standard boxes and dialogs, for a window made without a side of its own. It holds no
    // state: every window may share it.
    static DialoguesUtilisateur& Standard();
};
