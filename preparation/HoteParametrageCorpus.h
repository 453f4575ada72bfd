#pragma once
// What the corpus set-up dialog needs of the main window: its folders, settings and lists,
// the current text, and the commands it hands the text over to. The main window hands one
// over itself; a test can give a small host of its own.

#include <QString>
#include <QStringList>

class Configuration;
class DialoguesUtilisateur;
class InterfaceMessages;
class TexteCourant;

class HoteParametrageCorpus {
public:
    virtual ~HoteParametrageCorpus() = default;

    virtual const InterfaceMessages* Messages() const = 0;
    virtual TexteCourant& Texte() = 0;
    virtual Configuration& Reglages() = 0;
    virtual QStringList Encodages() const = 0;
    virtual QString DelimsFixes() const = 0;
    // Folders, each ending with "/".
    virtual QString RepUtils() const = 0;
    virtual QString RepConfig() const = 0;
    virtual QString RepTxtRecod() const = 0;
    virtual QString RepBin() const = 0;
    // The font of the central page control, "" for the default one.
    virtual QString PoliceFeuilles() const { return QString(); }

    virtual void FixeDelimiteurs(const QString& formes, const QString& sections) = 0;
    // The segmentation check met malformed keys.
    virtual void FixeErreurCles(bool erreur) = 0;
    // Lets the user choose a text; on success it is the current text (Texte()).
    virtual bool ChoisitFichierTexte(const QString& dossier, const QString& nom) = 0;
    virtual bool SegmenteTexte(const QString& chemin) = 0;
    virtual bool EcritConfiguration() = 0;
    virtual bool OuvreBase(const QString& cheminPar) = 0;
    virtual void ReinitialiseBase(const QString& formes, const QString& sections) = 0;
    // Shows the central page control again.
    virtual void MontreFeuilles() = 0;
    virtual void Signale(const QString& texte, bool erreur) = 0;
    // The user's side of the page's boxes and dialogs, and of the corpus creation window.
    virtual DialoguesUtilisateur& Utilisateur() = 0;
};
