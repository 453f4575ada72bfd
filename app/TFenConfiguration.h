#pragma once
// The settings window of the main window: the language menu, the map display settings, the chart
// background colour, the fonts, the corpus parameters memo and, in its extended part, the module
// flag, the clustering mode and the workspace folder. It edits the main window's settings in
// memory; OK applies its copies, and the workspace folder chosen here is recorded in the
// configuration file for the next start.

#include <QDialog>
#include <QPointer>
#include <QString>

#include <cstdint>

class DialoguesUtilisateur;
class ImageCommande;
class InterfaceMessages;
class QCheckBox;
class QDialog;
class QPushButton;
class QWidget;
class TFenConfiguration;
struct ReglagesProgramme;

// The clustering mode: it makes the clustering command available and chooses the selection
// manager for the group command. Set by the configuration window's OK.
inline bool modeXT = false;

// What the settings window asks of the main window.
class HoteConfiguration {
public:
    virtual ~HoteConfiguration() = default;

    // The settings the window edits, and the message table of its captions.
    virtual ReglagesProgramme& Programme() = 0;
    virtual DialoguesUtilisateur& Utilisateur() = 0;
    virtual int ExecuteDialogueModal(QDialog& dialogue) = 0;
    virtual void Avertit(const QString& texte, bool erreur) = 0;
    virtual void AfficheMessageStatut(int32_t numero) = 0;
    // The main window's picture of a command of that component name; null when it has none.
    virtual const ImageCommande* Image(const QString& nom) const = 0;
    // The current base's short name and the set-up page's notice; "" until set.
    virtual QString NomCourtBase() const = 0;
    virtual QString AvisTexte() const = 0;
    // The interface language menu, at the cursor.
    virtual void MontreMenuLangues() = 0;
    // The map display settings dialog, owned by the settings window; null: not available.
    virtual QDialog* CreeParamAFC2(TFenConfiguration& fenetre) = 0;
    // The corpus parameters memo; null, once the user has been told why, when there is none.
    virtual QDialog* CreeMemoCorpus() = 0;
    // The clustering command's image shown as the mode now is.
    virtual void MontreModeXT(bool actif) = 0;
    // Records the workspace's folder for the next start; false, and said, when it cannot.
    virtual bool EnregistreDossierWorkspace(const QString& dossier) = 0;
};

class TFenConfiguration : public QDialog {
    Q_OBJECT
public:
    TFenConfiguration(QWidget* owner, HoteConfiguration& hote);

    void FormCreate();
    // Stores the four values in the window's copies (the font dialog's OK).
    void FixeFontes(const QString& policeInterface, const QString& policeResultats, int32_t tailleInterface,
                    int32_t tailleResultats);
    const InterfaceMessages* Messages() const;

    void BitBtnOKClick();
    void BitBtnAnnulerClick();
    void ButtonValeursDefautClick();
    void ImageLangueUtilisateurClick();
    void boutonImageAFC0Click();
    void ImageChangeColorFondClick();
    void ImageFontesClick();
    void boutonImageFichierClick();
    void ImageAutresOptionsClick();
    void LabelWorkspaceClick();
    bool Etendue() const { return height() != kHauteurCompacte; }

    static constexpr int kHauteurCompacte = 470, kHauteurEtendue = 550;

    ImageCommande* LabelConfigLangueInterface = nullptr;
    ImageCommande* ImageLangueUtilisateur = nullptr;
    ImageCommande* LabelConfigAFC = nullptr;
    ImageCommande* boutonImageAFC0 = nullptr;
    ImageCommande* LabelConfigFondGraphiques = nullptr;
    ImageCommande* ImageChangeColorFond = nullptr;
    ImageCommande* LabelConfigFontes = nullptr;
    ImageCommande* ImageFontes = nullptr;
    ImageCommande* LabelConfigInfoCorpus = nullptr;
    ImageCommande* LabelConfigInfoQuorix = nullptr;
    ImageCommande* boutonImageFichier = nullptr;
    ImageCommande* LabelConfigAutresOptions = nullptr;
    ImageCommande* ImageAutresOptions = nullptr;
    ImageCommande* LabelWorkspace = nullptr;
    ImageCommande* LabelWorkspaceVal = nullptr;
    QCheckBox* CheckBoxModulesTopoTex = nullptr;
    QCheckBox* ModeXT = nullptr;
    QWidget* PanelOK = nullptr;
    QPushButton* ButtonValeursDefaut = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnAnnuler = nullptr;

    // The copies OK hands to the main window.
    bool topoTex = false;
    QString policeInterface, policeResultats;
    int32_t taillePoliceInterface = 0, taillePoliceResultats = 0;
    // The folder chosen for the workspace (it holds Q5Workspace/), ending with "/"; empty: none.
    QString dossierWorkspace;

    QPointer<QDialog> fenParamAFC2, fenMemoCorpusPar;

private:
    void Disposition(bool etendue);
    // Runs a dialog with its top at the bottom of `sous` and its right edge `ecart` pixels left of
    // the left edge of `aGauche`, kept on the screen.
    int ExecuteSous(QDialog& dialogue, const QWidget* sous, const QWidget* aGauche, int ecart);
    QString Message(int32_t numero) const;

    HoteConfiguration& m_hote;
};

// The configuration window while it is open.
inline QPointer<TFenConfiguration> FenConfiguration;
