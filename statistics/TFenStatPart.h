#pragma once
// The statistics window of one partition, on its own page of the main window: tabs for the
// principal characteristics of the parts, the total specificities and the windows that other
// commands compute on the partition (distribution, correspondence analysis, clustering,
// chronological and diachronic specificities). The grids are views on the models of
// ModeleStatPart.h; the window builds controls, menus and files.

#include "ModeleSpecChrono.h"
#include "TCouleur.h"
#include "TFenOptionsAffTresseChrono.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class CalcSpecTot;
class InterfaceMessages;
class ModelePCLC;
class ModeleSpecTot;
class Partition;
class PrimSpec;
class PrimSpecChr;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class SurfaceClassesCAH;
class TPagesCouleur;
class TQuorixDragObject;
class FluxUtf8;

// What the window asks of the main window. The main window fills it when it makes the window;
// an empty function does nothing.
struct HoteStatPart {
    QString policeResultats = QStringLiteral("Arial Unicode MS");
    int32_t taillePoliceResultats = 12;
    std::function<void(int32_t page, int32_t onglet)> afficheFiche;
    // The main window's specificity command on the partition's current selection.
    std::function<void()> specificites;
    // The text runs (first and last position) to show on the section map.
    std::function<void(const std::vector<std::pair<int32_t, int32_t>>&)> afficheIntervallesCarte;
    // The distribution of the current terms in the partition of the current page.
    std::function<void()> afficheVentilation;
    std::function<void(const std::vector<int32_t>&)> fixeFormesCourantes;
    std::function<void(const std::vector<int32_t>&)> fixeSegmentsCourants;
    std::function<void()> concordanceFormes;
    std::function<void()> concordanceSegments;
    std::function<QStringList()> listeNomsPartitions;
    // The distribution, in the partition of that name, of the forms selected in the dictionary.
    std::function<void(const QString& partition)> ventilationSelectionDictionnaire;
    std::function<void()> carteSectionsTermesCourants;
    // The extract of a part's text.
    std::function<void(int32_t partie)> extraitPartie;
    // The workspace's txtrecod/ folder, ending with "/".
    std::function<QString()> dossierTxtRecod;
    // The tools folder, ending with "/".
    std::function<QString()> dossierOutils;
    // The save dialog of the term lists: the chosen path, "" when cancelled.
    std::function<QString(const QString& filtre)> choixFichierListe;
    std::function<void(const QString& texte, bool erreur)> boiteMessage;
    // The braid colour of the chronological specificities, and what the main window does with
    // a newly chosen one.
    TCouleur couleurTresse = CouleurRGB(0, 0, 255);
    std::function<void(TCouleur)> fixeCouleurTresse;
    // The main gauge while a long report element is written: n > 0 advances it (on its 300
    // steps), 0 resets it.
    std::function<void(int32_t)> avanceJauge;
};

class TFenStatPart : public QWidget {
    Q_OBJECT
public:
    TFenStatPart(QWidget* owner, const QString& policeInterface, int32_t numPage, TCouleur couleur,
                 const InterfaceMessages* messages, Partition* partition, HoteStatPart hote = {});
    ~TFenStatPart() override;

    void FormCreate();

    Partition* partition() const { return m_partition; }
    int32_t NumPage() const { return m_numPage; }
    TCouleur CouleurFenetre() const { return m_couleur; }
    int32_t TaillePartieMax() const { return m_tailleMax; }
    int32_t NbPartiesSelectionnees() const { return int32_t(m_selection.size()); }
    const std::set<int32_t>& PartiesSelectionnees() const { return m_selection; }

    // Pages and tabs.
    int32_t IndexOnglet(const QString& nom) const;
    void FenPartPageFondChange(int index);
    // The names of the pages whose tab shows, in page order.
    QStringList OngletsVisibles() const;
    void MontreOnglet(QWidget* onglet);

    // Windows other commands dock here (not owned: they belong to the main window).
    void FixeFenVentilation(QWidget* fenetre);
    void FixeFenAFC(QWidget* fenetre);
    void FixeFenCAHF(QWidget* fenetre);
    QWidget* FenVentilation() const { return m_fenVentilation; }
    QWidget* FenAFC() const { return m_fenAFC; }
    QWidget* FenCAHF() const { return m_fenCAHF; }
    void AfficheOngletAFC();
    void AfficheOngletCAHF();
    void AfficheOngletSpecTot();

    // Results the specificity command hands over; the window keeps them.
    void LibereCalcSpecTot();
    void FixeCalcSpecTot(std::unique_ptr<CalcSpecTot> calcul);
    const CalcSpecTot* CalcSpecTotale() const { return m_calcSpecTot.get(); }
    void InitGrilleSpecTot(int32_t nbFormes, bool avecSegments);
    void ChargeSpecChrono(std::unique_ptr<PrimSpecChr> resultat);
    void ChargeSpecDiachro(std::unique_ptr<PrimSpec> resultat);
    const PrimSpecChr* SpecChrono() const { return m_specChrono.get(); }
    const PrimSpec* SpecDiachro() const { return m_specDiachro.get(); }
    // Before the repeated segments are computed again: the total, chronological and diachronic
    // results that name a segment (by its number, above `nbart`) go with their grid's rows.
    void OublieSegments(int32_t nbart);

    // The chronological and diachronic grids. A header click sorts only after a press on that
    // grid of this window while it kept the focus; ligne 0 is the header row.
    void GridSCMouseDown();
    void GridSCExit();
    void GridSCMouseUp(int32_t colonne, int32_t ligne);
    void GridDiachroMouseDown();
    void GridDiachroExit();
    void GridDiachroMouseUp(int32_t colonne, int32_t ligne);
    // The braid options dialog of the braid column's header; the rows are filtered again
    // whatever it returns.
    void OuvreOptionsTresse();
    ReglagesTresse& ReglagesAffichageTresse() { return m_reglagesTresse; }
    const DelegateSpecChrono::Tresse& Tresse() const { return m_tresse; }

    // Report elements; each is run only for a sheet of its kind. False when nothing was added.
    bool ExporterPCLC();
    bool ExporterVentilation();
    bool ExporterSpecifTotales();
    bool ExporterSpecifChrono();
    // Adds nothing: the diachronic specificities have no report element, and the user is told.
    bool ExporterSpecifDiachro();
    // The number the next report element of any partition window takes in its file names.
    static int32_t CompteurRapport() { return s_compteurRapport; }
    // The window's caption: message 262 and the key's text.
    QString Legende() const;

    // The column widths of the parts grid, the bar column taking the rest.
    void AjusteColonnesPCLC();
    // The parts grid, in grid rows (0 the header, then the parts, then the totals).
    void GrdPCLCClick(int32_t colonne, int32_t ligne);
    // A press of a button other than the left one builds the part menu (MenuPartie).
    void GrdPCLCMouseDown(int32_t colonne, int32_t ligne, Qt::MouseButton bouton);
    std::shared_ptr<TQuorixDragObject> GrdPCLCStartDrag();
    bool GrdPCLCDragOver(const TQuorixDragObject& source) const;
    void GrdPCLCDragDrop(TQuorixDragObject& source);
    // The part menu's commands on part `partie`.
    void ExtraitPartie(int32_t partie);
    void SectionsPartie(int32_t partie);
    void SpecificitesPartie(int32_t partie);

    // The term grids' menu, opened over a grid row of the active page's grid.
    void PopupMenuDicNumPopup(int32_t ligne);
    const std::vector<int32_t>& TermesCourants() const { return m_termesCourants; }

    // Total specificities: sorts and term-list exports.
    void GridTFGHeaderClick(int32_t colonne);
    void RadTriFrqClick();
    void RadTriSpecClick();
    void RadioButtonExporterFormesBanalesClick();
    void RadioButtonExporterFormesSpecifsClick();
    // The list export itself: false when nothing was written.
    bool ExporteListe(const QString& chemin, bool banales, int32_t seuil) const;

    // Part permutation.
    void Panel9Click(Qt::KeyboardModifiers touches);
    void ButtonPermutationPartiesClick();

    TPagesCouleur* FenPartPageFond = nullptr;
    QWidget* TabPCLC = nullptr;
    QWidget* TabVentilation = nullptr;
    QWidget* TabAFC = nullptr;
    QWidget* TabSpecTot = nullptr;
    QWidget* TabSpecChrono = nullptr;
    QWidget* TabCAHP = nullptr;
    QWidget* TabCAHF = nullptr;
    QWidget* TabAccVocab = nullptr;
    QWidget* TabPareto = nullptr;
    QWidget* TabSpecDiachro = nullptr;

    QWidget* Panel9 = nullptr;
    QWidget* Panel10 = nullptr;
    QLabel* PanelTitrePartition = nullptr;
    QPushButton* ButtonPermutationParties = nullptr;
    QTableView* GrdPCLC = nullptr;
    ModelePCLC* ModeleParties = nullptr;

    QWidget* PanelMenuHautSpTot = nullptr;
    QGroupBox* GroupBoxTrierSpecifs = nullptr;
    QRadioButton* RadTriSpec = nullptr;
    QRadioButton* RadTriFrq = nullptr;
    QGroupBox* GroupBoxExporterSpecifs = nullptr;
    QRadioButton* RadioButtonExporterFormesBanales = nullptr;
    QRadioButton* RadioButtonExporterFormesSpecifs = nullptr;
    QLineEdit* EditSeuilSpecif = nullptr;
    QTableView* GridTFG = nullptr;
    ModeleSpecTot* ModeleTotal = nullptr;

    QTableView* GridSC = nullptr;
    ModeleSpecChrono* ModeleChrono = nullptr;
    QWidget* PanelMenuHautSpDiachro = nullptr;
    QTableView* GridDiachro = nullptr;
    ModeleSpecDiachro* ModeleDiachro = nullptr;
    SurfaceClassesCAH* SurfaceCAHformes = nullptr;

    // The menus built at the last right click: the part menu and the term grids' menu.
    QMenu* MenuPartie = nullptr;
    QMenu* PopupMenuDicNum = nullptr;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QString message(int32_t numero, int32_t variante = 0) const;
    // One tab of the page control: where the window keeps its page, the page's name, its
    // design-time caption, the message that captions it (0: none) and the builder of its content.
    struct DescriptionOnglet {
        QWidget* TFenStatPart::*page;
        const char* nom;
        const char* titre;
        int32_t message;
        void (TFenStatPart::*construit)();
    };
    static const DescriptionOnglet kOnglets[10];
    void construitPCLC();
    void construitSpecTot();
    void construitSpecChrono();
    void construitCAHF();
    void construitGraphes();
    void construitSpecDiachro();
    void legendesOnglets();
    void dispose(QWidget* onglet, QWidget* fenetre);
    void signale(const QString& texte, bool erreur = true) const;
    // The stem of a new element's files: the prefix, the key's number, "_" and a number of its own.
    QString racineRapport(const char* prefixe) const;
    bool ecritRapport(const QString& fichier, const QString& texte) const;
    bool ecritRapport(const QString& fichier, const std::function<void(FluxUtf8&)>& ecrit) const;
    void exporteListe(bool banales);
    // The term of a grid row of the active page; -1 when there is none.
    int32_t termeLigne(int32_t ligne) const;
    int32_t termeLigneListe(int32_t ligne) const;
    void construitGrillesChrono();
    // Presses, releases, focus and size of the two grids; the events go on.
    void filtreGrillesChrono(QObject* objet, QEvent* evenement);
    void rechargeChrono();
    void ajusteColonnesChrono();
    // The columns of a specificity grid at their own widths (`largeurs`), widened to what they show.
    static void fixeLargeurs(QTableView* grille, const ModeleGrilleSpec& modele, const std::vector<int32_t>& largeurs);

    HoteStatPart m_hote;
    const InterfaceMessages* m_messages;
    Partition* m_partition;
    int32_t m_numPage;
    TCouleur m_couleur;
    int32_t m_tailleMax = 0;
    std::set<int32_t> m_selection;
    std::unique_ptr<CalcSpecTot> m_calcSpecTot;
    std::unique_ptr<PrimSpecChr> m_specChrono;
    std::unique_ptr<PrimSpec> m_specDiachro;
    QPointer<QWidget> m_fenVentilation, m_fenAFC, m_fenCAHF;
    std::vector<int32_t> m_termesCourants;
    int32_t m_partieMenu = -1;
    bool m_boutonNonGauche = false;
    // What the texts of each column of the parts grid need, measured once.
    std::vector<int32_t> m_largeursPCLC;
    ReglagesTresse m_reglagesTresse;
    DelegateSpecChrono::Tresse m_tresse;
    QPointer<TFenOptionsAffTresseChrono> m_optionsTresse;
    static inline int32_t s_compteurRapport = 0;
    // A press on the chronological or diachronic grid while it kept the focus.
    bool m_sourisGridSC = false;
    bool m_sourisGridDiachro = false;
};
