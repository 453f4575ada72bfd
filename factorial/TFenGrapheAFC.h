#pragma once
// The window of one correspondence analysis of a partition, docked on the partition window's
// AFC tab: the factor map of the parts, with the forms and groups dropped on it and the classes
// of a clustering as supplementary points, the eigenvalue histogram, the factor list and the tree
// of the parts, one page at a time through its view chooser. Its state, labels, layout and
// pointing live in ModeleCarteAFC.h, its geometry and drawing in CarteAFC.h, its report elements
// in RapportAFC.h; the window paints, zooms and routes its events and menus.

#include "CarteAFC.h"
#include "CiblesFenPrinc.h"
#include "HoteGrapheAFC.h"
#include "ModeleCarteAFC.h"
#include "RapportAFC.h"
#include "StyleElementAFC.h"
#include "TCouleur.h"
#include "TFenOptionsAffichageAFC.h"

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class InterfaceMessages;
class ModeleFacteursAFC;
class Partition;
class QBarSet;
class QChartView;
class QComboBox;
class QHorizontalBarSeries;
class QLabel;
class QPainter;
class QScrollArea;
class QStackedWidget;
class QTableView;
class QToolButton;
class TQuorixDragObject;
class TTgenDragObject;

class TFenGrapheAFC : public QWidget, public ProprietaireOptionsAFC, public PointsSupplementairesAFC {
    Q_OBJECT
public:
    // The records the map draws (CarteAFC.h).
    using ficheBitmapAFC = ::ficheBitmapAFC;
    using bitmapTgen = ::bitmapTgen;

    // fichierCoord: the column table, an absolute path; the eigenvalues are read from vp15.txt
    // beside it, and the factor list's header file is written there.
    TFenGrapheAFC(QWidget* owner, const QString& repProgramme, const InterfaceMessages* messages,
                  Partition* partition, const QString& fichierCoord, std::unique_ptr<HoteGrapheAFC> hote);
    ~TFenGrapheAFC() override;

    void FormCreate();
    // Fills the histogram from the eigenvalues: the kept percentages, last factor first.
    void lireValeursPropres();
    // Sets up the factor list and writes its header line to AFCfacteurs.csv.
    bool exporterFacteurs();
    void ComboBoxAffichageAFCChange();
    // 0 the map, 1 the eigenvalues, 2 the factor list; any other value does nothing.
    void afficherOnglet(int32_t k);

    // The map's state, labels and layout.
    const ModeleCarteAFC& Modele() const { return m_modele; }

    // Drawing: the map (or the tree) of a paint box of that size, with the hovered label or
    // without; Image() is the paint box as shown, without it.
    void Dessine(QPainter& p, int32_t largeur, int32_t hauteur, bool avecSurvol = true);
    QImage Image();
    // Lays the map out for the paint box's current size without drawing (pointing needs it).
    void Dispose() { m_modele.Dispose(Surface->size()); }
    RepereCarte Repere() const { return m_modele.Repere(Surface->size()); }

    // Commands of the tool bar.
    void cbAxeChange(int32_t tag);
    void SpeedButtonZoomInClick();
    void SpeedButtonZoomOutClick();
    void BoutonImageEchelle1Click();
    void ImageChangeColorFondClick();
    void ImageReglagesAFCClick();
    void SpeedButtonAfficherClick();
    void appliquerOptionsAffichage(int32_t parties, int32_t termes, int32_t classes) override;

    // Mouse and drops, in paint-box pixels.
    void SurfaceMouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, QPoint pos);
    // Without a button: the hover over the points whose labels are left out.
    void SurfaceMouseMove(Qt::MouseButtons boutons, QPoint pos);
    void SurfaceMouseLeave();
    void SurfaceMouseUp(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, QPoint pos);
    bool SurfaceDragOver(const TQuorixDragObject* source) const;
    // controle: the Control key at the drop.
    void SurfaceDragDrop(TQuorixDragObject* source, bool controle);
    int32_t termeSousPointeur(double x, double y) { return m_modele.TermeSous(Surface->size(), x, y); }
    int32_t classeSousPointeur(double x, double y) { return m_modele.ClasseSous(Surface->size(), x, y); }
    int32_t partieSousPointeur(double x, double y) { return m_modele.PartieSous(Surface->size(), x, y); }
    int32_t fichePartieSousPointeur(double x, double y) { return m_modele.FicheSous(Surface->size(), x, y); }
    // The keyboard on the map: the arrows move the current item (a part, a term or a class) to
    // the nearest that way, Shift and an arrow move its label, Space or Enter does what a click on
    // it does (a part selected, with Control beside the others); false for other keys.
    bool SurfaceTouche(int touche, Qt::KeyboardModifiers modificateurs);
    // The map takes the focus: the first part is current when nothing is.
    void SurfaceFocus();
    // The menu of the current item built, as a right press on it builds it; where the item is on
    // the paint box, (-1, -1) for none.
    QPoint MenuElementCourant();
    // The kind and number of the item the keys are on.
    std::pair<int32_t, int32_t> ElementClavier() const { return m_courant; }
    void retirerTGenDuGraphe();
    void masquerFormeAFC();
    // The menu the last right press built; null before.
    QMenu* MenuCourant() const { return m_menu.data(); }

    // Commands of the part menu.
    void extraitPartie(int32_t p, bool centre);
    void montrerPartieSurCarte(int32_t p);
    void specificitesPartie(int32_t p);
    void basculerPartieActive(int32_t p);
    void modifierStylePartie(int32_t p);
    void enregistrerCarte();

    // Report items of the page shown, and the coordinate table's data file in the report folder.
    void ajouterAFCAuRapport();
    bool ajouterCarteAuRapport();
    bool ajouterValeursPropresAuRapport();
    bool ajouterFacteursAuRapport();
    // The relative path the report gives the data file; "" when it could not be written.
    QString exporterCoordonneesColonnes();
    // Clustering classes as supplementary points: one row of counts per part for each class.
    void ajouterLignesSupplementaires(const std::vector<std::vector<int32_t>>& lignes) override;

    // The labels the map draws: the parts, the dropped terms, the classes.
    const std::vector<ficheBitmapAFC>& FichesParties() const { return m_modele.FichesParties(); }
    const std::vector<bitmapTgen>& Termes() const { return m_modele.Termes(); }
    const std::vector<bitmapTgen>& Classes() const { return m_modele.Classes(); }

    const TListePoints& Points() const { return m_modele.Resultats().points; }
    const std::vector<double>& ValeursPropres() const { return m_modele.Resultats().valeurs.valeurs; }
    const std::vector<double>& RacinesInverses() const { return m_modele.Resultats().valeurs.racinesInverses; }
    // Why the files could not be read; Aucune when they were.
    const ErreurLecture& ErreurResultats() const { return m_modele.Erreur(); }
    Partition* partition() const { return m_partition; }
    // The zoom step, 0 to 10; 5 is scale 1, where the map follows the window.
    int32_t IndexZoom() const { return m_indexZoom; }

    QWidget* PanSup = nullptr;
    QToolButton* ImageChangeColorFond = nullptr;
    QToolButton* ImageReglagesAFC = nullptr;
    QComboBox* ComboBoxAffichageAFC = nullptr;
    QLabel* lbAxeX = nullptr;
    QComboBox* cbAxeX = nullptr;
    QLabel* lbAxeY = nullptr;
    QComboBox* cbAxeY = nullptr;
    QToolButton* SpeedButtonAfficher = nullptr;
    QToolButton* SpeedButtonZoomOut = nullptr;
    QToolButton* BoutonImageEchelle1 = nullptr;
    QToolButton* SpeedButtonZoomIn = nullptr;
    QLabel* LabelCoeffZoom = nullptr;
    QLabel* LabelDBG = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QWidget* TabSheetGraph = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* Surface = nullptr;
    QWidget* TabSheetHisto = nullptr;
    QChartView* GrapheHisto = nullptr;
    QHorizontalBarSeries* SerieHisto = nullptr;
    QWidget* TabSheetFact = nullptr;
    QTableView* LVFact = nullptr;
    ModeleFacteursAFC* ModeleFacteurs = nullptr;

    // The kinds of item the keys reach.
    struct ElementCarte {
        enum Genre { Partie, Terme, Classe } genre;
        int32_t indice;
        QRectF boite;  // its label, or its point without one, on the paint box
    };

private:
    QString message(int32_t numero, int32_t variante = 0) const;
    TCouleur fondCarte() const;
    // The items in reach at the present layout: the parts, the terms, the classes.
    std::vector<ElementCarte> elementsClavier();
    std::optional<ElementCarte> elementCourant();
    PointageAFC pointageCourant();
    void montreCourant();
    void construitInterface();
    // Says in the status bar each label that found no place on the map.
    void signaleSansPlace(const QStringList& libelles);
    void repeint();
    void zoome();
    QString texteCle() const;
    SourceRapportAFC sourceRapport() const;
    QMenu* nouveauMenu();
    void menuClasse(int32_t c);
    void menuTerme(int32_t t);
    void menuPartie(int32_t p, bool complet);
    void menuFond();

    const InterfaceMessages* m_messages;
    Partition* m_partition;
    QString m_repProgramme;
    QString m_dossierResultats;
    std::unique_ptr<HoteGrapheAFC> m_hote;  // never null: the maker hands it
    ModeleCarteAFC m_modele;
    TCouleur m_fond = 0x00FFFFFF;  // the background when no main window's settings are given
    // What the last press pointed at, and the band it started.
    PointageAFC m_pointe;
    std::pair<int32_t, int32_t> m_courant{ElementCarte::Partie, -1};
    QString m_libelleTerme;  // the term of the last term menu
    QPoint m_debutBande, m_finBande, m_dernierClic;
    bool m_bandeActive = false;
    int32_t m_depotsEnAttente = 0;  // the entries of a Control-drop still to place one by one
    static constexpr int32_t kIndexZoomInitial = 5;
    static constexpr double kFacteursZoom[] = {0.06, 0.12, 0.25, 0.33, 0.5, 1, 2, 3, 4, 5, 6};
    int32_t m_indexZoom = kIndexZoomInitial;
    QSize m_tailleInitiale;  // the paint box's size when it left scale 1
    QString m_fichierDonnees;  // the last data file written for the report
    QPointer<QMenu> m_menu;
    QImage m_imageRapport;
};
