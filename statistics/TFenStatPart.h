#pragma once
// The statistics window of one partition, on its own page of the main window. It holds its pages
// (the principal characteristics of the parts, the total, chronological and diachronic
// specificities, the clustering classes, and the pages the distribution, correspondence
// analysis and clustering windows dock into), shows them from one table, and routes what the
// pages ask for (the part and term menus, the report elements) to its host.

#include "HoteStatPart.h"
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
#include <vector>

class CalcSpecTot;
class FluxUtf8;
class InterfaceMessages;
class ModelePCLC;
class ModeleSpecTot;
class OngletParties;
class OngletSpecChrono;
class OngletSpecDiachro;
class OngletSpecTot;
class OngletStatPart;
class Partition;
class PrimSpec;
class PrimSpecChr;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class SurfaceClassesCAH;
class TPagesCouleur;
class TQuorixDragObject;

class TFenStatPart : public QWidget {
    Q_OBJECT
public:
    TFenStatPart(QWidget* owner, const QString& policeInterface, int32_t numPage, TCouleur couleur,
                 const InterfaceMessages* messages, Partition* partition, HoteStatPart& hote);
    ~TFenStatPart() override;

    void FormCreate();

    Partition* partition() const { return m_partition; }
    TCouleur CouleurFenetre() const { return m_couleur; }
    int32_t NbPartiesSelectionnees() const { return int32_t(PartiesSelectionnees().size()); }
    const std::set<int32_t>& PartiesSelectionnees() const;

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

    // Results the specificity command hands over; their pages keep them.
    void LibereCalcSpecTot();
    void FixeCalcSpecTot(std::unique_ptr<CalcSpecTot> calcul);
    const CalcSpecTot* CalcSpecTotale() const;
    void InitGrilleSpecTot(int32_t nbFormes, bool avecSegments);
    void ChargeSpecChrono(std::unique_ptr<PrimSpecChr> resultat);
    void ChargeSpecDiachro(std::unique_ptr<PrimSpec> resultat);
    const PrimSpecChr* SpecChrono() const;
    const PrimSpec* SpecDiachro() const;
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
    ReglagesTresse& ReglagesAffichageTresse();
    const DelegateSpecChrono::Tresse& Tresse() const;

    // Report elements; each is run only for a sheet of its kind. False when nothing was added.
    bool ExporterPCLC();
    bool ExporterVentilation();
    bool ExporterSpecifTotales();
    bool ExporterSpecifChrono();
    // Adds nothing: the diachronic specificities have no report element, and the user is told.
    bool ExporterSpecifDiachro();
    // The number the next report element of any partition window takes in its file names.
    int32_t CompteurRapport() const { return m_hote.CompteurRapport(); }
    // The window's caption: message 262 and the key's text.
    QString Legende() const;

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
    void RadioButtonExporterFormesBanalesClick();
    void RadioButtonExporterFormesSpecifsClick();

    // Part permutation.
    void Panel9Click(Qt::KeyboardModifiers touches);
    void ButtonPermutationPartiesClick();

    // The pages, in tab order, each made once by the tab table.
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

    // The pages' controls that commands and tests drive, set once with their pages.
    QPushButton* ButtonPermutationParties = nullptr;
    QTableView* GrdPCLC = nullptr;
    ModelePCLC* ModeleParties = nullptr;
    QRadioButton* RadTriSpec = nullptr;
    QLineEdit* EditSeuilSpecif = nullptr;
    QTableView* GridTFG = nullptr;
    ModeleSpecTot* ModeleTotal = nullptr;
    QTableView* GridSC = nullptr;
    ModeleSpecChrono* ModeleChrono = nullptr;
    QTableView* GridDiachro = nullptr;
    ModeleSpecDiachro* ModeleDiachro = nullptr;
    SurfaceClassesCAH* SurfaceCAHformes = nullptr;

    // The menus built at the last right click: the part menu and the term grids' menu.
    QMenu* MenuPartie = nullptr;
    QMenu* PopupMenuDicNum = nullptr;

private:
    QString message(int32_t numero, int32_t variante = 0) const;
    // One tab of the page control, in tab order: where the window names its page, its design-time
    // caption, the message that captions it (0: none) and the builder of the page.
    struct DescriptionOnglet {
        QWidget* TFenStatPart::*onglet;
        const char* titre;
        int32_t message;
        OngletStatPart* (*construit)(TFenStatPart& fenetre);
    };
    static const DescriptionOnglet kOnglets[10];
    void legendesOnglets();
    void signale(const QString& texte, bool erreur = true) const;
    // The stem of a new element's files: the prefix, the key's number, "_" and a number of its own.
    QString racineRapport(const char* prefixe);
    bool ecritRapport(const QString& fichier, const QString& texte) const;
    bool ecritRapport(const QString& fichier, const std::function<void(FluxUtf8&)>& ecrit) const;
    // The term of a grid row of the active page; -1 when there is none.
    int32_t termeLigne(int32_t ligne) const;
    void menuTermes(int32_t ligne, QPoint global);

    HoteStatPart& m_hote;
    // The pages that keep what they show, and those other windows dock into.
    OngletParties* m_parties = nullptr;
    OngletSpecTot* m_specTot = nullptr;
    OngletSpecChrono* m_chrono = nullptr;
    OngletSpecDiachro* m_diachro = nullptr;
    OngletStatPart* m_ventilation = nullptr;
    OngletStatPart* m_afc = nullptr;
    OngletStatPart* m_cahf = nullptr;
    const InterfaceMessages* m_messages;
    Partition* m_partition;
    int32_t m_numPage;
    TCouleur m_couleur;
    QPointer<QWidget> m_fenVentilation, m_fenAFC, m_fenCAHF;
    std::vector<int32_t> m_termesCourants;
};
