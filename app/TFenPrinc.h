#pragma once
// The main window: the one window that lives for the whole run and the hub through which the
// other windows reach the shared state (work folders, settings, current base, message table,
// palette, sheet registry, progress bar and status bar, single windows).

#include "DialoguesFenPrinc.h"
#include "FenetresUniques.h"
#include "HotesFenPrinc.h"
#include "JaugeStatut.h"
#include "HoteListe.h"
#include "PagesCentrales.h"
#include "TCouleur.h"
#include "Palette.h"
#include "PanneauRapport.h"
#include "ReglagesProgramme.h"
#include "SessionCorpus.h"
#include "TFenGraphe.h"
#include "TableCommandes.h"
#include "TermesCourants.h"
#include "StructSpec.h"
#include "TFenConfiguration.h"  // modeXT
#include "TFormStatCorpus.h"
#include "TexteCourant.h"

#include <QImage>
#include <QKeyCombination>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class Configuration;
class Corpus;
class EspaceTravail;
class ImageCommande;
class KVXE2userlang;
class PrimSpec;
class QAction;
class QLabel;
class QMenu;
class QRubberBand;
class QTabWidget;
class QToolButton;
class QTreeWidgetItem;
class TDropTarget;
class TFenParametrageCorpus;
class TFenSpecGrp;
class TFenGrapheTgen;
class TQuorixDragObject;
class TTgenDragObject;
class Tgen;
class TFenDicNum;
class baseQuorix14;
class decoupageEnSections14;
class gestionnaireFiches14;
class OuvertureBase;
class HoteGrapheAFC;

class TFenPrinc : public QMainWindow {
    Q_OBJECT
    // First, so that it outlives every window and group that reads the messages or the settings.
    ReglagesProgramme m_reglages;
    FenetresUniques m_fenetres;
    TermesCourants m_termes;

public:
    // repProgramme: the program folder; empty means the executable's folder.
    explicit TFenPrinc(QWidget* owner = nullptr, const QString& repProgramme = QString(),
                       DialoguesFenPrinc dialogues = {});
    ~TFenPrinc() override;

    // Empty when the start-up went through; else what stopped it (the window is then unusable).
    QString ErreurDemarrage() const { return m_erreurDemarrage; }

    void FormCreate();

    // The user's side of the boxes and dialogs; tests replace them.
    DialoguesFenPrinc& Dialogues() { return m_dialogues; }
    // The same, as the windows the main window makes are handed it.
    DialoguesUtilisateur& Utilisateur() { return m_utilisateur; }

    // Last resort for an exception that reached the message loop; the program goes on.
    void ApplicationException(QObject* source, const QString& message);

    // Progress gauge and status bar.
    JaugeStatut& Statut() { return *m_statut; }
    void AvanceJauge(int32_t n) { m_statut->Avance(n); }
    void InitJauge() { m_statut->Initialise(); }
    void AfficheMessageStatut(int32_t numero) { m_statut->AfficheMessage(numero); }
    void AfficheTexteStatut(const QString& texte) { m_statut->AfficheTexte(texte); }

    // Palette.
    std::vector<TCouleur> RetournePalette() const { return m_couleurs.RetournePalette(); }
    void FixePalette(const std::vector<TCouleur>& c) { m_couleurs.FixePalette(c); }
    TCouleur CouleurCourante() const { return m_couleurs.CouleurCourante(); }
    TCouleur CouleurPrecedente() const { return m_couleurs.CouleurPrecedente(); }
    TCouleur CouleurSuivante() const { return m_couleurs.CouleurSuivante(); }
    TCouleur AvanceCouleur() { return m_couleurs.AvanceCouleur(); }
    void FixeCouleurTgen(TCouleur c) { m_couleurs.FixeCouleurTgen(c); }
    Palette& Couleurs() { return m_couleurs; }

    // Left panel.
    void ReduitPanneauFond(bool reduire);
    void BtnRetreciClick();
    void BtnRetrecClick();
    void SpeedButton1Click();
    bool PanneauReduit() const;

    // Docking of the navigation window in PanneauNavig. A drag of its title strip floats it and
    // runs these as a dock site's handlers would; tests call them directly.
    // The area where a drop docks the client; the panel's tag takes the client's width.
    QRect PanneauNavigGetSiteInfo(QWidget* client);
    // The area shown while the client hovers over the panel; whether a drop there is accepted.
    bool PanneauNavigDockOver(QRect& rectDock);
    // Docks the client at the top of the panel, which takes the width in its tag.
    void PanneauNavigDockDrop(QWidget* client);
    // Floats the client over the main window; whether it left the panel.
    bool PanneauNavigUnDock(QWidget* client);
    int PanneauNavigClients() const;
    int PanneauNavigTag = 0;  // width of the last dock client that hovered over the panel

    // Clean exit.
    void ImageSortiePropreClick();
    void NettoieFichiersTemporaires();

    // Languages.
    void BtnChangerLangueClick();
    // Runs the handler of the language menu item of that code; false when there is none.
    bool ChoisitLangueMenu(const QString& code, bool demarrage = false);
    void TraduitFenPrinc();
    void TraduitFenParametrage();
    void FixeTitreEtVersion(const QString& version);
    QAction* ActionLangue(const QString& code) const;

    // Pages, tabs and the window list.
    void FenMerePageFondChange(int index);
    void BtnListFenClick();
    void PmnListFenPopup();
    void boutonImageFichePrecedenteClick();
    void BtnFenSuivClick();
    bool EstFicheAffichee(int32_t page, int32_t onglet) const;
    // The proposed file name of the bitmap save dialog.
    QString NomImageProposee(const QString& nomDefaut) const;
    bool EnregistreImage(const QImage& image, const QString& nomDefaut);

    // Sheets and pages (the base opening fills in the rest).
    void AfficheFiche(int32_t page, int32_t onglet);
    void MasqueFeuilles(bool masquer);
    void ReinitialiseFeuilles();
    void BasculeBouton(QWidget* montree, QWidget* cachee, bool drapeau);
    // Whether the commands an open base switches on (both images of each) and the navigation
    // tree take clicks and drops: off while the set-up page stands in place of the base's pages.
    void ActiveCommandesBase(bool actives);
    bool BaseOuverte() const;
    // The base, its cutting, the partitions and the report the commands share.
    SessionCorpus& Session() { return m_session; }

    // Commands whose windows are still to come: each says so in the status bar; those that need
    // a base do nothing before one is open.
    void boutonImageFichierClick();
    void OuvreParametrageCorpus();
    void boutonImageBaseClick();
    bool OuvreBase(const QString& cheminPar);
    void ReinitialiseBase(const QString& delimFormes, const QString& delimSections);
    void RetourParametrageCorpus();
    // Helpers of the base opening (TFenPrincBase.cpp).
    void NouvelleBase();
    bool CreeOngletPreparation();
    bool CreeOngletCorpus();
    void DecoupeSections(const QString& delimiteurs, int32_t parametre);
    OuvertureBase& Ouverture();
    bool SegmenteTexte(const QString& cheminTexte);
    // The road from a text file to a base.
    static QString FormateDuree(int64_t secondes) { return TexteCourant::FormateDuree(secondes); }
    void FixeCheminTexte(const QString& chemin) { m_session.texteCourant.cheminTexte = chemin; }
    void TransmetTexteParametrage(const QString& delimFormes, const QString& delimSections);
    bool ChoisitFichierTexte(const QString& dossier, const QString& nom);
    QString RetourneEncodageDetecte(const QString& chemin) const;
    // The set-up dialog, made again when none exists (the base command frees it).
    TFenParametrageCorpus* AssureParametrageCorpus();

    void FixeDelimiteurs(const QString& formes, const QString& sections);
    bool EcritConfiguration();
    void boutonImageExporterClick();
    void boutonImageModeClick();
    void boutonImageAideClick();
    void boutonImageCarteSectionsClick();
    void BoutonConcorDropClick();
    void BoutonConcorDropDragOver(QObject* emetteur, TQuorixDragObject& source, bool& accepte);
    void BoutonConcorDropDragDrop(QObject* emetteur, TQuorixDragObject& source);
    void boutonImagePartitionClick();
    bool BoutonPartitionDropClick();
    void BoutonAccVocClick();
    void SpeedButtonAccVocClick();
    void BoutonAccVocDragOver(QObject* emetteur, TQuorixDragObject& source, bool& accepte);
    void BoutonAccVocDragDrop(QObject* emetteur, TQuorixDragObject& source);
    void SpeedButtonParetoClick();
    void boutonImageSegmentsClick();
    void BtnSelFormesClick();
    void boutonImageAFCClick();
    void boutonImageCAHClick();
    void BtnSpecifsPrincClick();
    void AfficheVentilationNouvellePartition(QObject* emetteur);

    // Partitions, their pages and their specificities (TFenPrincPartition.cpp, forwarding to
    // CommandesPartition).
    // True when a partition on the key was made and registered; false when one was there already
    // (it becomes the current one) or when the key opens no part (said to the user).
    bool CreePartition(int32_t cle);
    void ConstruitPagePartition(int32_t cle);
    QStringList ListeNomsPartitions() const;

    // Current forms and the group queue.
    void FixeTermeCourant(int32_t terme);
    void FixeFormesCourantes(const std::vector<int32_t>& formes) { m_termes.formesCourantes = formes; }
    void FixeSegmentsCourants(const std::vector<int32_t>& segments) { m_termes.segmentsCourants = segments; }
    void FixeNomSelection(const QString& nom) { m_termes.nomGroupeSuivant = nom; }
    QueueDeTgen RetourneQueueTgen() const { return m_termes.queueTgen; }
    void AjouteGroupe(std::shared_ptr<Tgen> groupe);
    bool ImageCube1DragOver(QObject* image, TQuorixDragObject& source);
    void ImageCube1DragDrop(TQuorixDragObject& source);
    std::shared_ptr<TQuorixDragObject> ImageCube1StartDrag(QObject* image);
    void VideQueue();

    // The section map (TFenPrincCarte.cpp): the map on the corpus page, the specificities of the
    // sections selected on it, and the forms, occurrences and intervals sent to it.
    void AfficheCarteSections(decoupageEnSections14* decoupage);
    void AfficheOccurrencesCarte(const std::vector<int32_t>& positions);
    // Pairs of first and last item positions, or of occurrence numbers when dejaPositions is false.
    void AfficheIntervallesCarte(std::vector<std::pair<int32_t, int32_t>> intervalles, bool dejaPositions);
    void EnvoieSelectionCarte(QObject* emetteur);
    void EnvoieSelectionCarteSeuil(QObject* emetteur);
    void EnvoieSelectionDicoCarte(QObject* emetteur);
    // The index of the corpus page's tab of that component name; 0 when there is none.
    int32_t IndexOngletCorpus(const QString& nom) const;

    // Configuration, help, base export and the navigation tree's nodes (TFenPrincConfiguration.cpp).
    bool ExporteCorpusTexte(const QString& chemin);
    bool ExportePartiesSelectionnees(const QString& chemin);
    QMenu* PopupMenuHelp = nullptr;

    // --- Repeated segments, group windows and the routing of terms (TFenPrincSegments.cpp,
    // TFenPrincRoutage.cpp) ---
    void EnvoieConcordanceMenu(QObject* emetteur);
    void EnvoieSelectionConcordance(QObject* emetteur);
    void EnvoieSegmentsConcordance(QObject* emetteur);
    void ConcordanceSegments(QObject* emetteur);
    void EnvoieSelectionAccVoc(QObject* emetteur);
    void EnvoieSelectionVentilation(QObject* emetteur);
    void EnvoieSelectionQueue(QObject* emetteur);
    // The distribution chart of a partition page: the partition named by the menu item's data,
    // or, without an item, that of the current sheet.
    void AfficheVentilation(QObject* emetteur);
    void AfficheVentilationDico(QObject* emetteur);
    void AfficheVentilationSelection(QObject* emetteur);
    void AfficheVentilationPartitionMemorisee(QObject* emetteur);
    // The forms of a class of the dendrogram of page p (the page of the last command when none
    // is given); empty past the last class or without a dendrogram there.
    std::vector<int32_t> RetourneFormesClasseCAH(int32_t classe) const;
    std::vector<int32_t> RetourneFormesClasseCAH(int32_t classe, int32_t page) const;
    void AfficheClassesSurAFC(const std::vector<std::vector<int32_t>>& lignes);
    void ConcordanceGroupe();
    void PMnuQueuePopup();
    void ElemMenuClick(int32_t index);

    // --- Clustering of forms (TFenPrincCAH.cpp, forwarding to CommandesCAH) ---

    QMenu* PMnuQueue = nullptr;

    // --- Charts (TFenPrincGraphes.cpp): the vocabulary growth and the Zipf curve of the corpus
    // page, the distribution chart of each partition page, and the terms routed to it.
    void OuvreAccVoc(bool calcule);

    // The kind of the current sheet; "" when none.
    QString TypeFicheCourante() const;

    // The folders, the settings, the message table and the interface language of the run.
    ReglagesProgramme& Programme() { return m_reglages; }
    // The windows it shows one of at most.
    FenetresUniques& Fenetres() { return m_fenetres; }
    // The terms on their way between the windows.
    TermesCourants& Termes() { return m_termes; }
    // The command groups, as the command table's functions are handed them.
    ControleursFenPrinc& Controleurs() { return *m_controleurs; }
    // The hosts handed to the groups and windows the main window makes.
    HotesFenPrinc& Hotes() { return m_hotes; }

    TDropTarget* cibleDepot = nullptr;
    std::unique_ptr<gestionnaireFiches14> gestionnaireFiches;

    QPointer<QWidget> TabPreparation, TabCorpus;

    // The central pages, one record each.
    PagesCentrales& Pages() { return m_pages; }

    // Components of the form.
    QWidget* PanelMenuHaut = nullptr;
    QWidget* Animate1 = nullptr;
    QLabel* ImageQuorix5 = nullptr;
    QLabel* LabelLangVersion = nullptr;
    QWidget* PanneauFond = nullptr;
    QWidget* PanBtnRetreci = nullptr;
    QToolButton* BtnRetreci = nullptr;
    QToolButton* BtnRetrec = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QTabWidget* ListesGauche = nullptr;
    QWidget* TabNavig = nullptr;
    QWidget* PanneauNavig = nullptr;
    QWidget* SheetRap = nullptr;
    QRubberBand* RectDockNavig = nullptr;
    PanneauRapport* panneauRapport = nullptr;
    QWidget* ZoneClient = nullptr;
    QTabWidget* FenMerePageFond = nullptr;
    QMenu* PopupMenuLangues = nullptr;
    QMenu* PmnListFen = nullptr;
    // The command images by component name.
    ImageCommande* Image(const QString& nom) const;
    const std::map<QString, ImageCommande*>& Images() const { return m_images; }

    // Keys (TFenPrincClavier.cpp). The lines of every command's hint, again in the language now
    // chosen.
    void TraduitRaccourcis();

private:
    void ConstruitFormulaire();
    void CreeFenNavig();
    void montreListesGauche();
    // The tiles of the two bars, the strip's clicks and the help menu's items, from the command table.
    void ConstruitCommandes(QWidget* haut, QWidget* droite);
    void InstalleRaccourcis();
    ImageCommande* AjouteImage(QWidget* barre, const ImageTuile& image, const Commande& commande);
    void Demarre();
    bool Echec(const QString& texte);

    DialoguesFenPrinc m_dialogues;
    DialoguesUtilisateurFenPrinc m_utilisateur{m_dialogues};
    Palette m_couleurs;
    SessionCorpus m_session;
    PagesCentrales m_pages;
    HotesFenPrinc m_hotes;
    std::unique_ptr<JaugeStatut> m_statut;
    // The self-contained command groups, each handed the command host, the session,
    // the central pages and the slots of the windows it makes; the commands above forward to them.
    std::unique_ptr<CommandesConcordance> m_concordance;
    std::unique_ptr<CommandesPreparation> m_preparation;
    std::unique_ptr<CommandesSegments> m_segments;
    std::unique_ptr<CommandesExport> m_export;
    std::unique_ptr<CommandesAide> m_aide;
    std::unique_ptr<CommandesCarte> m_carte;
    std::unique_ptr<CommandesMemoCorpus> m_memo;
    std::unique_ptr<CommandesFiches> m_fiches;
    std::unique_ptr<CommandesNavigation> m_navigation;
    std::unique_ptr<CommandesCAH> m_cah;
    std::unique_ptr<CommandesGraphes> m_graphes;
    std::unique_ptr<CommandesAFC> m_afc;
    std::unique_ptr<CommandesPartition> m_partitions;
    // What the command table's functions are handed.
    std::unique_ptr<ControleursFenPrinc> m_controleurs;
    std::map<QString, ImageCommande*> m_images;
    QString m_erreurDemarrage;
};

// The settings window's host on this main window.
std::unique_ptr<HoteConfiguration> CreeHoteConfiguration(TFenPrinc& fen);

// The set-up dialog (null while none exists).
inline QPointer<QWidget> FenParametrageCorpus;
