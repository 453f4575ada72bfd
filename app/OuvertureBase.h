#pragma once
// The model side of opening a corpus base for the main window: the base is loaded into a
// fresh object and takes the place of the current one only once it has loaded, so that a
// failed open leaves the previous base and every window on it working. Also the section
// cutting of the current base and the sheets the opening registers.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Corpus;
class baseQuorix14;
class decoupageEnSections14;
class gestionnaireFiches14;

class OuvertureBase {
public:
    // The three members are the main window's; this class works on them, it owns nothing.
    OuvertureBase(Corpus& corpus, std::unique_ptr<baseQuorix14>& base,
                  std::unique_ptr<decoupageEnSections14>& decoupage);

    // The base command's choice of a .par file: keeps its folder (with its final "/") and its
    // name without the last four characters, clears the set-up, key-error and
    // partition-first-tab flags, and returns the path to open.
    QString ChoixFichier(const QString& chemin);

    // Loads into a new base; the current base is not touched. 0, or the code of ChargeBase
    // (1, 2, 3: the .par, .dic or .num file) with FichierEnFaute naming that file. `avance` as
    // ChargeBase's.
    int32_t Charge(const QString& cheminPar, const std::function<void(int32_t milliemes)>& avance = {});
    QString FichierEnFaute() const { return m_fichierEnFaute; }
    // What is wrong with the file that failed, then the file on a line of its own: message 335
    // for a missing file, 373 followed by the fault (374 to 378) for a damaged one, 379 for a
    // replacement that could not be completed; "" after a successful Charge.
    QString TexteEchec(const std::function<QString(int32_t numero)>& message) const;

    // After a successful Charge: the old base leaves the registry with everything built on it,
    // the loaded one becomes current and is registered. The section delimiters become the
    // base's own. False when nothing was loaded.
    bool Installe();
    // Charge then, on success, Installe.
    int32_t OuvreBase(const QString& cheminPar);
    // The current base is withdrawn and an empty one takes its place.
    void NouvelleBase();
    // A withdrawn base is kept, out of the registry, until this is called: the report and the
    // corpus page still read it until the next opening has rebuilt them.
    void LibereRemplacees() { m_remplacees.clear(); }
    size_t NbRemplacees() const { return m_remplacees.size(); }
    // NouvelleBase, then the two delimiter sets.
    void ReinitialiseBase(const QString& delimFormes, const QString& delimSections);

    // Rebuilds the current cutting at the delimiter characters' entries (-1 for one the base
    // does not have), named by the delimiter text.
    decoupageEnSections14* DecoupeSections(const QString& delimiteurs, int32_t parametre);

    // Called with the base about to be freed, while it still exists: whoever holds windows,
    // groups or segments on it closes or rebinds them here.
    std::function<void(baseQuorix14* ancienne)> AvantRetrait;

    // The sheets of the preparation page (tabs 0 to 3 of page 0) and of the corpus page (tabs 0
    // to 3 of page 1, the first made current and put into the history), titled by their tabs.
    static void EnregistreFichesPreparation(gestionnaireFiches14& fiches, const QStringList& titres);
    static void EnregistreFichesCorpus(gestionnaireFiches14& fiches, const QStringList& titres);

    QString dossierBase, nomCourtBase;
    QString delimiteursFormes, delimiteursSections;
    bool parametrage = false;              // set-up flag
    bool erreurCles = false;               // key-error flag
    bool partitionPremierOnglet = false;

private:
    void retire();

    Corpus& m_corpus;
    std::unique_ptr<baseQuorix14>& m_base;
    std::unique_ptr<decoupageEnSections14>& m_decoupage;
    std::unique_ptr<baseQuorix14> m_chargee;
    std::vector<std::unique_ptr<baseQuorix14>> m_remplacees;
    QString m_fichierEnFaute;
    QString m_detail;  // the user who alone may put the base in order, or why no lock can be made
    int32_t m_messageEchec = 0;  // 335, 379, or the fault's message after 373
};
