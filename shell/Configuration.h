#pragma once
// The user's settings and their file quorix5.ini beside the program: key=value lines, read once
// at start, rewritten whole on request, created with fixed values when missing.

#include "TCouleur.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

// The colour of a configuration value: a name of the colour table ("clWhite") or a number,
// decimal or hexadecimal after "$" or "0x". False when it is neither.
bool LitCouleur(const QString& texte, TCouleur& couleur);
// The colour's name when it has one, else "$" and eight upper-case hexadecimal digits.
QString TexteCouleur(TCouleur couleur);

// The two settings the program entry needs before the main window exists.
struct ReglagesDemarrage {
    int32_t tempsSplash = 0;  // milliseconds, never negative
    bool topoTex = false;
};
ReglagesDemarrage LitReglagesDemarrage(const QString& cheminFichier);

class Configuration {
public:
    // repProgramme: the program folder, with or without its final "/".
    explicit Configuration(const QString& repProgramme);

    // Reads the file into the settings (writing the default file first when it is missing).
    // A file that cannot be read leaves the settings of the default file; false then.
    bool LitConfiguration();
    // Rewrites the file from the settings; largeurPanneauFond is the left panel's current width.
    // The known keys it does not own (firstUtilisation, repertoireWorkSpace, Q5Workspace,
    // corpusParDefaut) are written back after its own when the file had them, and Q5Workspace also
    // when it was set during the run; other lines are dropped. False when it cannot write; the old file then stays whole.
    bool EcritConfiguration(int32_t largeurPanneauFond);
    // Writes the default file; the settings in memory stay as they are.
    bool EcritConfigurationDefaut() const;

    static QStringList LignesDefaut();

    // Sizes beyond these are taken as the nearest bound, and said.
    static constexpr int32_t kTaillePoliceMin = 6, kTaillePoliceMax = 72;
    static constexpr int32_t kLgBoitesMax = 25, kNbBoitesLigneMax = 100;
    // The correspondence map's axis width, in pixels, as its settings dialog offers it.
    static constexpr int32_t kTailleAxesMin = 1, kTailleAxesMax = 20;

    // A value of the file that was not used as written: the key, the text read, the value used.
    struct Repli {
        QString cle, lue, utilisee;
    };
    // Those of the last reading, in the reading order.
    const std::vector<Repli>& Replis() const { return m_replis; }
    // The key and the value of a line as the reader splits it.
    static std::pair<QString, QString> DecoupeCleValeur(const QString& ligne);

    QString cheminConfiguration;

    bool firstUtilisation = false;
    QString parentWorkspace;  // key Q5Workspace
    bool imageSplash = false;
    bool topoTex = false;
    bool workInProgress = false;
    QString langueInterface;
    QString directionTexte;
    QString encodageParDefaut;
    QString repertoireOrig;
    QString corpusParDefaut;
    QString policeResultats = QStringLiteral("Arial Unicode MS");
    int32_t taillePoliceResultats = 12;
    QString policeInterface = QStringLiteral("Arial Unicode MS");
    int32_t taillePoliceInterface = 12;
    int32_t carteSectionsLgBoites = 0;
    int32_t carteSectionsNbBoitesLigne = 0;
    TCouleur couleurFondGraphiques = 0;
    int32_t tailleInitialePanneauFond = 0;
    TCouleur couleurFondAFCParties = 0;
    TCouleur couleurCadreAFCParties = 0;
    TCouleur couleurTexteAFCParties = 0;
    TCouleur couleurFondAFCClasses = 0;
    TCouleur couleurCadreAFCClasses = 0;
    TCouleur couleurTexteAFCClasses = 0;
    TCouleur couleurTexteAFCTermes = 0;
    TCouleur couleurAxesAFC = 0;
    int32_t tailleFonteAFCParties = 0;
    QString nomFonteAFCParties;
    int32_t tailleFonteAFCClasses = 0;
    QString nomFonteAFCClasses;
    int32_t tailleFonteAFCTermes = 0;
    QString nomFonteAFCTermes;
    int32_t tailleAxesAFC = 0;
    TCouleur couleurTresse = 0;

private:
    void AppliqueValeurs(const std::vector<std::pair<QString, QString>>& valeurs);

    // Keys of the workspace that the writer's own lines do not cover, in file order, last value.
    std::vector<std::pair<QString, QString>> m_autresCles;
    std::vector<Repli> m_replis;
};
