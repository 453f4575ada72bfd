#pragma once
// The corpus set-up page: choose a text, validate its encoding on a preview, set the
// delimiters, segment and check it, then open the new base. Shown inside the main window.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class HoteParametrageCorpus;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTableWidget;
class QToolButton;
class TFenChoixFormatFichier;

class TFenParametrageCorpus : public QWidget {
    Q_OBJECT
public:
    TFenParametrageCorpus(QWidget* owner, HoteParametrageCorpus* hote);
    ~TFenParametrageCorpus() override;

    // True when a text was taken; false when the user chose nothing or the choice was cancelled.
    // A text taken from the keyboard leaves the focus on the next step.
    bool ImageFichier2Click();
    // The image of the step the user is at: the encoding's confirmation, the check, the opening.
    QWidget* EtapeSuivante() const;
    void FixeFichierTexte(const QString& chemin, const QString& delimsFormes, const QString& delimsSections);
    bool ChargeNouveauTexte(const QString& dossier, const QString& nom);
    void AfficheImageFormat(int32_t n);
    QString detecterEncodage();
    // The UTF-8 copy of the source, repUtils + "in.txt"; "" when the transcoder failed or
    // could not run.
    QString transcoderEnUtf8(const QString& source, const QString& encodage);

    void ImageValide1Click();
    void ImageValide2Click();
    void ComboBoxEncodageChange();
    void ComboBoxPoliceAffichageChange();
    void CSpinEditTaillePoliceChange();
    void ImageWrapClick();
    void ImageAlignTexteLtRClick();
    void ImageAlignTexteRtLClick();
    void EditDelimiteursSectionChange();
    void CheckBoxRCCorpusClick();
    void ImageGoVerif1Click();
    // Where the check puts the UTF-8 copy of a transcoded text: nom + ".txt" in the folder, or
    // the first of nom-2.txt, nom-3.txt... that is free or that this run wrote (`ecrites`). A file
    // the check did not write, such as one the user keeps or edited there, is never replaced.
    static QString NomCopieUtf8(const QString& dossier, const QString& nom, const QStringList& ecrites);
    void ImageGoBaseClick();
    void Image3Click();
    void Image2Click();

    // The preview shows this much of a line, then "…"; a text of one long line is not read whole
    // into the page.
    static constexpr qsizetype kCaracteresLigneApercu = 10000;

    QString CheminTexte;
    QString CheminTexteCourant;
    QString CheminPar;
    QString PoliceAffichage;
    int32_t TaillePolice = 10;
    QString DirectionTexte = QStringLiteral("GD");
    QString DelimsFixes;
    QString DelimiteursFormes, DelimiteursSections;
    enum { Nbitem, Nbart, Nbocc, Nbform, Fmax, Nhap, Nbponct, Nbcle, Nbctnu, NbComptes };
    std::array<int32_t, NbComptes> Comptes{};
    QString DelimiteursFormesBase, DelimiteursSectionsBase;
    // The lines of the last segmentation check, and its count of keys without a value.
    QStringList LignesVerification;
    QString ClesSansValeur;

    QLabel* LabelTitreSelectFichier = nullptr;
    QLabel* LabelTitreSelectEncodage = nullptr;
    QLabel* LabelTitreParamSegmentation = nullptr;
    QFrame* PanelCadre1 = nullptr;
    QFrame* PanelCadre2 = nullptr;
    QFrame* PanelCadre3 = nullptr;
    QFrame* PanelCadre4 = nullptr;
    QFrame* PanelCadre5 = nullptr;
    QFrame* PanelCadre6 = nullptr;
    QToolButton* ImageFichier2 = nullptr;
    QToolButton* ImageValide1 = nullptr;
    QToolButton* ImageValide2 = nullptr;
    QToolButton* ImageGoVerif1 = nullptr;
    QToolButton* ImageGoBase = nullptr;
    QToolButton* Image3 = nullptr;
    QToolButton* Image2 = nullptr;
    QToolButton* ImageWrap = nullptr;
    QToolButton* ImageAlignTexteLtR = nullptr;
    QToolButton* ImageAlignTexteRtL = nullptr;
    QLabel* LabelNomFichierTexte = nullptr;
    QLabel* LabelNomCourt = nullptr;
    QLabel* LabelRepertoireCorpus = nullptr;
    QLabel* LabelRepertoire = nullptr;
    QLabel* LabelEncodage = nullptr;
    QComboBox* ComboBoxEncodage = nullptr;
    QLabel* LabelPoliceAffichage = nullptr;
    QComboBox* ComboBoxPoliceAffichage = nullptr;
    QSpinBox* CSpinEditTaillePolice = nullptr;
    QLabel* LabelDelimiteursCorpus = nullptr;
    QLineEdit* EditDelimiteursCorpus = nullptr;
    QLabel* LabelDelimiteursSectionCorpus = nullptr;
    QLineEdit* EditDelimiteursSection = nullptr;
    QLineEdit* EditDelimiteursSectionCopie = nullptr;
    QLineEdit* EditDelimsFixes = nullptr;
    std::array<QLabel*, 3> LabelsPlus{};
    QCheckBox* CheckBoxRCCorpus = nullptr;
    QLabel* LabelRCCorpus = nullptr;
    QComboBox* ComboBoxPivotext = nullptr;
    QLabel* LabelNomPivotext = nullptr;
    QWidget* PanelEnteteApercu = nullptr;
    QLabel* LabelPrevisualisationTexte = nullptr;
    QWidget* PanelApercu = nullptr;
    QPlainTextEdit* RichEditCorpus = nullptr;
    QWidget* PanelEnteteBase = nullptr;
    QLabel* LabelCorpus = nullptr;
    QLabel* LabelCorpus2 = nullptr;
    QLabel* LabelChemin = nullptr;
    QLabel* LabelChemin2 = nullptr;
    // The check's warning about malformed keys; hidden after a clean segmentation.
    QLabel* LabelVerifCles = nullptr;
    QWidget* PanelGrille = nullptr;
    QTableWidget* StringGridFiche = nullptr;
    QWidget* PanelAffichageInfo1 = nullptr;
    QLabel* ImageHintCorpus = nullptr;
    QLabel* LabelDebug = nullptr;
    // The text held bytes that are not UTF-8 or NULs; shown after the check when it did.
    QLabel* LabelAvertissementTexte = nullptr;

    int32_t IndexEncodage(const QString& nom) const;
    QString EncodageSelectionne() const;
    bool LitParametresBase();
    void AfficheParametresBase();

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    // The page's controls, made in the order the keyboard's Tab follows.
    void construit();
    void construitImages();
    void construitChamps();
    void construitApercu();
    void construitParametresBase();
    // The steps on the left, the preview or the base's parameters on the right.
    void disposeEtapes();
    void connecteCommandes();
    void nommeChamps();
    QString message(int32_t numero, int32_t variante = 0) const;
    int ChoisitFormatFichier();
    bool OuvreCreationCorpus(int32_t mode);
    bool PrevisualiseTexte(const QString& encodage);
    void AfficheEtapeEncodage(bool afficher);
    void AfficheEtapeSegmentation(bool afficher);
    void AfficheEtapeBase(bool afficher);
    // Whether the focus is on this page (or nowhere).
    bool focusDansLaPage() const;
    void AfficheChoixPivotext(bool afficher);
    void AfficheImageInfo(bool afficher);
    void AjustePolices();
    void direction(bool gaucheDroite);

    HoteParametrageCorpus* m_hote;
    QPointer<TFenChoixFormatFichier> FenFormat;
};
