#pragma once
// What the corpus preparation window needs of the main window: its folders, the text to prepare,
// the delimiter sets a segmentation runs with, the progress gauge and the status bar, and the
// road back to the set-up page. The main window implements it; a test can give a small host.

#include "TexteCourant.h"

#include <QString>

#include <cstdint>

class DialoguesUtilisateur;
class InterfaceMessages;

class HotePreparationCorpus {
public:
    virtual ~HotePreparationCorpus() = default;

    virtual const InterfaceMessages* Messages() const = 0;
    // The current text as the window copies it: the UTF-8 version of a transcoded text, else
    // the text itself; "" when there is none.
    virtual QString TexteAPreparer() const = 0;
    // Grows each time the user chooses or segments a text, the same one included: the window then
    // works on that file again.
    virtual int64_t ChoixTexte() const = 0;
    // The current text's file name, of which the proposed save name is made.
    virtual QString NomTexte() const = 0;
    // Folders, each ending with "/".
    virtual QString RepBin() const = 0;
    virtual QString RepTxtRecod() const = 0;
    // The folders and delimiter sets of the main window's segmentation.
    virtual ParametresSegmentation ParametresDecoupage() const = 0;

    virtual void InitJauge() = 0;
    virtual void AvanceJauge(int32_t n) = 0;
    virtual void AfficheMessageStatut(int32_t numero) = 0;
    virtual void AfficheTexteStatut(const QString& texte) = 0;
    virtual void Signale(const QString& texte, bool erreur) = 0;
    // The save dialog: the chosen file, "" when cancelled.
    virtual QString ChoisitFichierEnregistrement(const QString& propose, const QString& filtre) = 0;
    // The user's side of the window's modal dialogs.
    virtual DialoguesUtilisateur& Utilisateur() = 0;

    // The saved working copy becomes the current text and goes back to the set-up page.
    virtual void FixeCheminTexte(const QString& chemin) = 0;
    virtual void TransmetTexteParametrage(const QString& delimFormes, const QString& delimSections) = 0;
    virtual void RetourParametrageCorpus() = 0;
};
