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

class ImageCommande;
class InterfaceMessages;
class QCheckBox;
class QPushButton;
class QWidget;
class TFenPrinc;

// The clustering mode: it makes the clustering command available and chooses the selection
// manager for the group command. Set by the configuration window's OK.
inline bool modeXT = false;

class TFenConfiguration : public QDialog {
    Q_OBJECT
public:
    explicit TFenConfiguration(TFenPrinc* owner);

    void FormCreate();
    // Stores the four values in the window's copies (the font dialog's OK).
    void FixeFontes(const QString& policeInterface, const QString& policeResultats, int32_t tailleInterface,
                    int32_t tailleResultats);
    const InterfaceMessages* Messages() const;
    TFenPrinc* FenetrePrincipale() const { return m_fenPrinc; }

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

    TFenPrinc* m_fenPrinc;
};

// The configuration window while it is open.
inline QPointer<TFenConfiguration> FenConfiguration;
