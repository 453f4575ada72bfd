#pragma once
// The corpus preparation window: five tabs that inspect and correct a working copy of the
// current text before it is segmented (character, form and key inventories, key recoding,
// parts). It never edits the user's text: the working copy is saved under a new name and handed
// back to the set-up page. Its grids show models (preparation/Modele*.h); the rewrites of the
// working copy are base/PreparationTexte.h and base/PreparationClefs.h.

#include "PreparationClefs.h"
#include "TexteCourant.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class HotePreparationCorpus;
class ModeleErreursJalons;
class ModeleInventaireCaracteres;
class ModeleInventaireFormes;
class ModeleJalons;
class ModeleParties;
class ModeleTexteGrille;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TFormDialogEditerSectionFenJalons;
class TexteEnPages;
namespace quorix {
enum class EchecCopie;
}
class TFormDialogRemplCarac;
class TFormDialogRemplClefContenu;
class baseQuorix14;
class preparationcorpus14;

class TFormPreparationCorpus : public QWidget {
    Q_OBJECT
public:
    // drapeau: the set-up page's check found faulty keys; the key tab then starts on its error
    // view. Without a current text the window holds no work files and its commands do nothing.
    TFormPreparationCorpus(QWidget* owner, HotePreparationCorpus* hote, bool drapeau);
    ~TFormPreparationCorpus() override;

    // When the current text is another one than the working copy's, its file changed, or the user
    // chose or segmented it again since, the work files are made again from it and every tab starts
    // afresh, a key tab shown listing the new copy's keys. True when that happened. drapeau: as at
    // construction; the key tab then shows its errors.
    bool ActualiseTexte(bool drapeau);
    // Captions and hints from the message table.
    void Traduit();

    // --- Frame
    enum Onglet { OngletCaracteres, OngletFormes, OngletJalons, OngletRecodage, OngletParties, NbOnglets };
    void PageControl1Change();
    // Draws one tab: the active one bold and blue, the others in the bar's font at size 8; a
    // caption of two lines is cut at its line feed.
    static void PageControl1DrawTab(QPainter& g, const QRect& r, const QString& titre, const QFont& police,
                                    bool actif);
    // The save images: saves the working copy under a name the user picks, makes it the current
    // text, and returns to the set-up page whether or not a file was chosen.
    void SauveEtRevient(bool ecrireJalons = false);
    bool AFichiers() const { return bool(m_travail); }
    const preparationcorpus14* Travail() const { return m_travail.get(); }
    QString CheminSauve;  // where the working copy was last saved
    const QString Suffixe = QStringLiteral("_M");
    int32_t DerniereColonneTriee = 999;  // shared by the sortable grids; 999: none
    QString DelimiteursFormes, DelimiteursSections;
    QString RepUtils;

    // --- Character inventory
    bool ChargeInventaireCaracteres();
    void ImageCalcInventaireTypoClick();
    // r: the data row, from 0.
    void DrawGridInventaireTypographiqueClick(int r);
    void DrawGridInventaireTypographiqueEnteteClick(int c);

    // --- Form inventory
    bool ChargeInventaireFormes();
    void ImageCalcInventaireQuorixClick();
    bool ReecritTexteDepuisBase();
    void DrawGridInventaireQuorixgraphiqueClick(int r);
    void DrawGridInventaireQuorixgraphiqueEnteteClick(int c);
    // The temporary base of the working copy, null until one was loaded.
    const baseQuorix14* BaseTemporaire() const { return m_base.get(); }
    // The folder of the temporary base this window wrote, "" while it wrote none.
    QString RepBaseTemporaire() const { return m_repBaseEcrite; }
    // Deletes the files of that base (and its folder once empty); the grids let go of it first.
    void SupprimeBaseTemporaire();

    // --- Key inventory
    void ScanneJalons();
    bool EcritJalons();
    void ImageCalcInventaireJalonsClick();
    void ImageVoirErreursInventaireJalonsClick();
    // Row r of the key grid, from 0.
    void MajCelluleJalons(int r, int c, const QString& texte);
    void StringGridInventaireJalonsDblClick(int r, int c);
    void StringGridInventaireJalonsErreursMouseUp(int r);
    bool VueErreurs() const { return m_vueErreurs; }

    // --- Key recoding
    void EntreeRecodage();
    void ComboBoxTypeRecodageChange();
    void ComboBoxClefPartitionAChange();
    void ComboBoxClefPartitionBChange();
    void ComboBoxClefPartition1Change();
    void ComboBoxClefPartition2Change();
    void ButtonAffCtnuCibleClick();
    void ButtonContenuCibleAjouterClick();
    void ButtonSupprimerCtnuCibleClick();
    // r: the data row, from 0.
    void StringGridContenusCibleClick(int r);
    void StringGridContenuRecodeContenuClick(int r, int c, int yEcran);
    void Image2Click();
    void Previsualise(int64_t lignes);
    void ComboBoxAfficherChange();
    const std::vector<QString>& TypesClefs() const { return m_types; }
    const std::vector<std::pair<QString, int32_t>>& ContenusCourants() const { return m_contenus; }
    int LigneCible() const { return m_ligneCible; }
    bool CiblesAffichees() const { return m_afficheCible; }

    // --- Parts
    void EntreeParties();
    void ComboBoxTypeClefPartiesChange();
    void GrdPCLCClick(int r);
    void GrdPCLCEnteteClick(int c);

    // Controls.
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetInventaireTypographique = nullptr;
    QWidget* TabSheetInventaireQuorixgraphique = nullptr;
    QWidget* TabSheetInventaireJalons = nullptr;
    QWidget* TabSheetRecodageClefs = nullptr;
    QWidget* TabSheetReorgParties = nullptr;

    QToolButton* ImageCalcInventaireTypo = nullptr;
    QToolButton* ImageRechargerInventaireTypo = nullptr;
    QLabel* LabelNbCaracLus = nullptr;
    QLabel* LabelTitreDelimiteurs = nullptr;
    QLabel* LabelDelimiteurs = nullptr;
    QTableView* DrawGridInventaireTypographique = nullptr;
    ModeleInventaireCaracteres* ModeleCaracteres = nullptr;

    QToolButton* ImageCalcInventaireQuorix = nullptr;
    QToolButton* ImageRechargerInventaireQuorix2 = nullptr;
    QLabel* LabelNbF = nullptr;
    QLabel* LabelNbO = nullptr;
    QTableView* DrawGridInventaireQuorixgraphique = nullptr;
    ModeleInventaireFormes* ModeleFormes = nullptr;

    QToolButton* ImageCalcInventaireJalons = nullptr;
    QToolButton* ImageRechargerInventaireJalons = nullptr;
    QToolButton* ImageVoirErreursInventaireJalons = nullptr;
    QLabel* LabelTitreTableau = nullptr;
    QLabel* LabelDebugJ = nullptr;
    QTableView* StringGridInventaireJalons = nullptr;
    QTableView* StringGridInventaireJalonsErreurs = nullptr;
    ModeleJalons* Jalons = nullptr;
    ModeleErreursJalons* ModeleErreurs = nullptr;

    QLabel* LabelTypeRecodage = nullptr;
    QComboBox* ComboBoxTypeRecodage = nullptr;
    QToolButton* Image2 = nullptr;
    QToolButton* ImageRechargerRecodageClefs = nullptr;
    QGroupBox* GroupBoxClefType = nullptr;
    QLabel* LabelTypeClefACoder = nullptr;
    QComboBox* ComboBoxClefPartitionA = nullptr;
    QLineEdit* EditClefRemplacement = nullptr;
    QLabel* LabelContenusClef = nullptr;
    QTableView* StringGridContenuRecodeType = nullptr;
    QGroupBox* GroupBoxClefContenu = nullptr;
    QLabel* LabelTypeClefACoder2 = nullptr;
    QComboBox* ComboBoxClefPartitionB = nullptr;
    QLabel* LabelRecodageContenusClef = nullptr;
    QLabel* LabelRecodageContenuClef = nullptr;
    QLabel* LabelContenusClef2 = nullptr;
    QTableView* StringGridContenuRecodeContenu = nullptr;
    QPushButton* ButtonAffCtnuCible = nullptr;
    QLabel* LabelContenusCible = nullptr;
    QTableView* StringGridContenusCible = nullptr;
    QLabel* LabelContenusCibleAjouter = nullptr;
    QLineEdit* EditContenuCibleAjouter = nullptr;
    QPushButton* ButtonContenuCibleAjouter = nullptr;
    QPushButton* ButtonSupprimerCtnuCible = nullptr;
    QGroupBox* GroupBoxClefComposition = nullptr;
    QLabel* LabelClef1 = nullptr;
    QComboBox* ComboBoxClefPartition1 = nullptr;
    QLabel* LabelClef2 = nullptr;
    QComboBox* ComboBoxClefPartition2 = nullptr;
    QLabel* LabelClefComposee = nullptr;
    QLineEdit* EditClef3 = nullptr;
    QTableView* StringGridComposerClef = nullptr;
    QLabel* LabelRecodage = nullptr;
    QComboBox* ComboBoxAfficher = nullptr;
    QPlainTextEdit* RichEditControleTexte = nullptr;
    TexteEnPages* PagesApercu = nullptr;  // hidden while the preview fits one page
    ModeleTexteGrille *ModeleRecodeType = nullptr, *ModeleRecodeContenu = nullptr, *ModeleCibles = nullptr,
                      *ModeleComposition = nullptr;

    QToolButton* Image4 = nullptr;
    QToolButton* ImageRechargerReorgParties = nullptr;
    QLabel* LabelTypeClefParties = nullptr;
    QComboBox* ComboBoxTypeClefParties = nullptr;
    QTableView* GrdPCLC = nullptr;
    ModeleParties* Parties = nullptr;

    // The five save images, by tab; hidden until a correction was applied on some tab.
    std::vector<QToolButton*> ImagesRetour;

private:
    void construit();
    QWidget* construitCaracteres();
    QWidget* construitFormes();
    QWidget* construitJalons();
    QWidget* construitRecodage();
    QWidget* construitParties();
    bool initialiseTravail(bool drapeau);
    // True when the page has a working copy, made now if it can be; otherwise it says why not.
    bool exigeTravail();
    // What the user is told when the working copy of `texte` could not be made.
    QString texteEchecCopie(const QString& texte, quorix::EchecCopie echec) const;
    // The key tab on its error view.
    void montreErreursJalons();
    void afficheTitreTableau();
    QString message(int32_t numero, int32_t variante = 0) const;
    // The working copy was rewritten: the save images show, the form inventory is out of step.
    void copieModifiee();
    void montreImagesRetour(bool montrer);
    // Segments the working copy and loads its base aside; it replaces the window's only once
    // loaded, the grids on the old one emptied first.
    bool chargeBaseTemporaire();
    // The current content list for a type, shown in a content grid of 3 or 4 columns.
    void remplitContenus(const QString& type, ModeleTexteGrille* modele, QTableView* vue, const QStringList& entetes,
                         bool cible);
    void remplitComposition(const QComboBox* source);
    void actualiseCibles();
    void ajusteHauteur(QTableView* vue, int lignes);

    HotePreparationCorpus* m_hote;
    bool m_drapeau = false;
    std::unique_ptr<preparationcorpus14> m_travail;
    // The source the working copy was made from, as it was then.
    QString m_source;
    qint64 m_tailleSource = -1;
    QDateTime m_dateSource;
    int64_t m_choixSource = -1;

    TexteCourant m_segmentation;
    std::unique_ptr<baseQuorix14> m_base;
    QString m_repBaseEcrite;
    bool m_baseAJour = false;  // the base and the form records describe the working copy

    bool m_vueErreurs = false;
    std::unique_ptr<TFormDialogEditerSectionFenJalons> m_dialogueSection;

    quorix::TableClefs m_table;
    std::vector<QString> m_types;
    std::vector<std::pair<QString, int32_t>> m_contenus;
    int m_mode = 0;
    bool m_afficheCible = false;
    int m_ligneCible = 0;  // the selected row of the target grid, from 1; 0: none
};
