#pragma once
// The section map window: the grid of section boxes of a cutting (ModeleCarteSections), its
// commands (groups dropped on it, selection and marks with the mouse, navigation, settings,
// partition layout), the text of the current section below it, the specificities of the
// sections holding the groups, and its report items and exports.

#include "DialoguesUtilisateur.h"
#include "ModeleCarteSections.h"
#include "StructSpec.h"
#include "TCouleur.h"
#include "TFenParamCarte.h"
#include "Tgen.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Corpus;
class DispositionFlux;
class InterfaceMessages;
class PrimSpec;
class QCheckBox;
class QColor;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTableWidget;
class QTextBrowser;
class QToolButton;
class Rapport;
class TDropTarget;
class TexteEnPages;
class TFenCarteParag;
class TQuorixDragObject;

// What the map asks of the rest of the program. The main window implements it; a test gives a
// small host of its own. Each call's default is what a map alone does.
class HoteCarte {
public:
    virtual ~HoteCarte() = default;

    // The side of a box and the boxes per row the map starts with; kept after its settings dialog.
    virtual int32_t LgBoites() const { return 15; }
    virtual int32_t NbBoitesLigne() const { return 50; }
    virtual void FixeReglages(int32_t, int32_t) {}
    // The colour of a group of positions sent to the map; none leaves the group's own.
    virtual std::optional<TCouleur> CouleurCourante() const { return std::nullopt; }
    // The registry whose partitions the map offers to group its sections; null for none.
    virtual const Corpus* Registre() const { return nullptr; }
    // The report the map adds to, whose folder takes its files; null for none.
    virtual Rapport* RapportCourant() const { return nullptr; }
    // Where the map's files go without a report (the workspace's rapport/ folder).
    virtual QString DossierExports() const { return {}; }
    // Shows a specificities list of sections (the main window keeps one list).
    virtual void AfficheSpecifs(std::vector<StructSpec>, int32_t /*nbSections*/, const QString& /*lbCorpRef*/,
                                const QString& /*lbParties*/, std::unique_ptr<PrimSpec>)
    {
    }
    // The user's side of the map's boxes, dialogs and beep.
    virtual DialoguesUtilisateur& Utilisateur() = 0;
    // The export pairs written so far: the next pair's number names its files. The main window
    // counts those of all its maps, so that a map made again never writes over the files of one gone.
    virtual int32_t& CompteurExports() { return m_compteurExports; }
    // The colours the groups of positions sent to the map take in turn.
    virtual CouleursTgen& CouleursGroupes() { return m_couleursGroupes; }
    // The font of the results, in which the section's text is shown.
    virtual QString PoliceResultats() const { return QStringLiteral("Arial Unicode MS"); }
    virtual int32_t TaillePoliceResultats() const { return 12; }

private:
    int32_t m_compteurExports = 0;
    CouleursTgen m_couleursGroupes;
};

// The drawing area: paints the visible part of the map and forwards the mouse and the drops.
class TPaintBoxCarte : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBoxCarte(TFenCarteParag* carte);

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void dragEnterEvent(QDragEnterEvent* evenement) override;
    void dragMoveEvent(QDragMoveEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;

private:
    TFenCarteParag* m_carte;
};

class TFenCarteParag : public QWidget {
    Q_OBJECT
public:
    // The base, the cutting and the message table are not owned; the cutting must not be null.
    // The status bar and the progress bar are only kept; the host must not be null.
    TFenCarteParag(QWidget* owner, baseQuorix14* base, decoupageEnSections14* decoupage,
                   const InterfaceMessages* messages, QStatusBar* barreStatut, QProgressBar* jauge,
                   TCouleur couleurPanneau, std::unique_ptr<HoteCarte> hote);
    ~TFenCarteParag() override;

    void FormCreate();
    // Another cutting, not drawn until InitSections.
    void FixePartition(decoupageEnSections14* decoupage);
    void InitSections();
    // Lays the map out with boxes of the side chosen in the settings, or smaller (down to
    // kTailleMinimale) while a row and the texts at its end would not fit the map's width.
    void DimensionneCarte();
    void FixeTailleBoite(int32_t taille);
    int32_t TailleVoulue() const { return m_tailleVoulue; }
    static constexpr int32_t kTailleMinimale = 5;
    // Draws the whole map on the painter (the report picture).
    void DessineBoite(QPainter& peintre);

    // Groups and marks.
    bool PaintBox1DragOver(const TQuorixDragObject& source, Qt::KeyboardModifiers touches);
    void PaintBox1DragDrop(TQuorixDragObject& source, Qt::KeyboardModifiers touches);
    void ScrollBox1DragDrop(TQuorixDragObject& source, Qt::KeyboardModifiers touches)
    {
        PaintBox1DragDrop(source, touches);
    }
    void AfficheTgen(std::shared_ptr<Tgen> groupe);
    void AfficheTgenSup(std::shared_ptr<Tgen> groupe);
    void AjouteTgenOccurrences(std::vector<int32_t> positions);
    void SelectionneIntervalles(std::vector<std::pair<int32_t, int32_t>> intervalles);
    void CocheSeuil();
    void ReinitialiseCarte();
    void FixePartitionGroupement(Partition* partition);

    // Mouse, at paint box coordinates.
    void PaintBox1MouseDown(Qt::MouseButton bouton, int32_t x, int32_t y, Qt::KeyboardModifiers touches);
    void PaintBox1MouseMove(int32_t x, int32_t y);
    void PaintBox1MouseLeave();
    void MontreNumeroSection();
    QMenu* MenuContextuel() const { return m_menu; }
    int32_t SectionMenu() const { return sectionMenu; }

    // Navigation.
    void BtnSecPrecClick();
    void BtnSecSuivClick();
    void BtnOccPrecClick();
    void BtnOccSuivClick();

    void BtnColClick();
    void ChkSeuilClick();
    void BtnEffacerClick() { ReinitialiseCarte(); }
    void ChargeParts();
    void ComboGrpChange(int index);

    // The section page.
    // The section's page `page` (from 0; its first when out of range).
    void AfficheTexteSection(int32_t section, int32_t page = 0);
    // The page of the section that the browser shows.
    QString PageSection() const;

    // Specificities of the sections holding the groups.
    void BtnSpfSectTgenClick();

    // Report and exports.
    void AjouteRap();
    void BtnAjouteRapClick();
    void SpeedButtonExporterSectionsClick();
    // A pair of files per call: the sections whose flag is set; the name of the XML file, "" when
    // nothing was written.
    QString ExporteSectionsDrapeaux(const std::vector<uint8_t>& drapeaux);
    // The sections holding one group, two groups or none, as asked.
    QString ExporteSectionsGroupes(bool unGroupe, bool deuxGroupes, bool aucunGroupe);
    bool ExporteSectionsTexte(const QString& fichier, bool selectionnees, bool avecPremierGroupe, bool niUnNiAutre);

    // What the main window reads.
    decoupageEnSections14* Decoupage() const { return m_modele.decoupage; }
    int32_t NbSections() const { return m_modele.NbSections(); }
    std::vector<uint8_t> Selection() const { return m_modele.Selectionnees(); }
    int32_t NbBoitesLigne() const { return m_modele.nbBoitesLigne; }
    QPoint HautPaintBoxEcran() const;
    ModeleCarteSections& Modele() { return m_modele; }
    const ModeleCarteSections& Modele() const { return m_modele; }
    int32_t NumeroImage() const { return numeroImage; }
    TFenParamCarte* FenParamCarte() const { return m_fenParamCarte; }

    // Controls.
    QWidget* PanneauHaut = nullptr;
    QTableWidget* StringGridSections = nullptr;
    QLabel* LabelSectionPointe = nullptr;
    QLabel* LbPart = nullptr;
    QComboBox* ComboGrp = nullptr;
    QWidget* Panel1 = nullptr;
    QToolButton* boutonImageReglages = nullptr;
    QCheckBox* ChkSeuil = nullptr;
    QFrame* ShTgen1 = nullptr;
    QLabel* LbTgen1 = nullptr;
    QFrame* ShTgenSup = nullptr;
    QLabel* LbTgenSup = nullptr;
    QPushButton* BtnSpfSectTgen = nullptr;
    QPushButton* BtnEffacer = nullptr;
    QPushButton* SpeedButtonExporterSections = nullptr;
    QSplitter* Separateur = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TPaintBoxCarte* PaintBox1 = nullptr;
    QWidget* PanTexte = nullptr;
    QWidget* PanNavSection = nullptr;
    QGroupBox* GroupBoxSections = nullptr;
    QPushButton* BtnSecPrec = nullptr;
    QPushButton* BtnSecSuiv = nullptr;
    QGroupBox* GroupBoxOccurrence = nullptr;
    QPushButton* BtnOccPrec = nullptr;
    QPushButton* BtnOccSuiv = nullptr;
    QPushButton* BtnAjouteRap = nullptr;
    QTextBrowser* WebBrowser1 = nullptr;
    TexteEnPages* PagesTexte = nullptr;  // the section's pages, in the navigation panel

    // The last choices of the export dialog: one group, two groups, none, marked, selected.
    bool exporteUnGroupe = false, exporteDeuxGroupes = false, exporteSansGroupe = false, exporteMarquees = false,
         exporteSelectionnees = false;

protected:
    void dragEnterEvent(QDragEnterEvent* evenement) override;
    void dragMoveEvent(QDragMoveEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;

private:
    friend class TPaintBoxCarte;

    void ConstruitFormulaire(TCouleur couleurPanneau);
    void ConstruitBandeau(const QColor& pale);
    void ConstruitGrilleSections(DispositionFlux* haut);
    void ConstruitCarte();
    void ConstruitTexte(const QColor& pale);
    void ConnecteCommandes();
    QString message(int32_t numero, int32_t variante = 0) const;
    int execute(QDialog& dialogue) const;
    void informe(const QString& texte) const;
    void bip() const;
    void redessine();
    void RafraichitTexteSection();
    void majGrille();
    void occurrenceVoisine(bool suivante);
    // Each navigation button enabled when there is a section, or a section holding the first
    // group, to go to in its direction.
    void majNavigation();
    QString ecritPaire(const std::vector<uint8_t>& choisies);
    QString dossierExports() const;
    int32_t tailleAjustee() const;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void montrePage(const QString& page);
    // Until the user moves the splitter, the text below takes what the map leaves, at least
    // its panel's height.
    void partageHauteur();

    const InterfaceMessages* m_messages;
    QStatusBar* m_barreStatut;
    QProgressBar* m_jauge;
    std::unique_ptr<HoteCarte> m_hote;
    ModeleCarteSections m_modele;
    int32_t m_tailleVoulue = 15;  // the side of a box in the settings
    int32_t sectionMenu = -1;
    int32_t numeroImage = 0;
    QMenu* m_menu = nullptr;
    TDropTarget* m_cibleDepot = nullptr;
    QPointer<TFenParamCarte> m_fenParamCarte;
    QPointer<TFenParamsCarteExport> m_fenParamsExport;
    int32_t m_sectionAffichee = -1;
    bool m_partageChoisi = false;  // the user moved the splitter
};
