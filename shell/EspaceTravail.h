#pragma once
// The workspace: its root Q5Workspace/ and fixed sub-folders, the check that it can be written
// (with a move to another folder when it cannot), and the small files read at start.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class EspaceTravail {
public:
    // Asks the user for a folder, starting at the given one; "" when cancelled.
    using ChoixDossier = std::function<QString(const QString& depart)>;
    // Shows a message to the user.
    using Avertissement = std::function<void(const QString& texte)>;

    // repProgramme: the program folder, with or without its final "/"; parentWorkspace: the Q5Workspace
    // setting, used as a prefix exactly as read.
    EspaceTravail(const QString& repProgramme, const QString& parentWorkspace);

    // Everything done at start before the message table exists: the root, its check, the work
    // folders, the left-over inventory result, the default files and the exports folder.
    // False when a default file could not be written or read.
    bool Initialise(const ChoixDossier& choix, const Avertissement& avertir);

    QString PrepareEspaceTravail(const ChoixDossier& choix, const Avertissement& avertir);
    // Makes every missing work folder of the root, an existing workspace's too; a folder that
    // cannot be made is passed over. The build lays out the installed tree with it.
    void CreeDossiers() const;
    // A workspace other than the program's own gets the installed files it lacks (message file,
    // version, style sheets, illustrations, tools); files already there stay as they are.
    void CompleteDepuisInstallation() const;
    QString CopieEspaceTravail(const QString& racine, const ChoixDossier& choix);
    // Writes and reads back a file of a unique name, which it removes: no file of the user's is
    // touched.
    static bool TestEcriture(const QString& dossier);
    bool EcritFichiersDefaut();
    // The default encodings list: one line per name the detector and the transcoder know.
    static QStringList LignesEncodagesDefaut();
    static QString Desechappe(const QString& texte);
    QString LitFichierVersion() const;
    bool LitEncodDispo();
    static int32_t DecoupeLigne(const QString& ligne, const QString& separateurs,
                                QStringList& champs);

    // The work folders from repWorkspace.
    void DeriveDossiers();

    // Every folder ends with "/".
    QString repProgramme;
    QString parentWorkspace;
    QString repWorkspace;
    QString repBin;
    QString repUtils;  // the tools folder
    QString repRapport;
    QString repConfig;
    QString repDocsExport;
    QString repTxtRecod;
    QString repBases;
    QString repProfond;

    QStringList listeEncodages;
    QString delimsFixes1;
    QString delimsFixes2;
    QString fichierEncodDispo;  // beside the program
    std::vector<std::pair<QString, QString>> encodagesDisponibles;  // (name, label)
};
