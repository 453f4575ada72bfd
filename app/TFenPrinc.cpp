/*
 * Builds the main window, starts the program and cleans up at exit. The constructor makes one
 * command object per field of work, then ConstruitFormulaire lays out the widgets and
 * ConstruitCommandes creates tiles and menus from the command table, whose clicks run actions on
 * m_controleurs. Demarre then loads the settings, workspace, messages and language in that order,
 * and a failure there is kept in m_erreurDemarrage and stops the start. The command objects share
 * the session, pages, colours and window registry of this class, so the order of construction and
 * destruction matters.
 */
#include "TFenPrinc.h"

#include "ClavierVues.h"
#include "Collateur.h"
#include "CommandesAFC.h"
#include "CommandesAide.h"
#include "CommandesCAH.h"
#include "CommandesCarte.h"
#include "CommandesConcordance.h"
#include "CommandesExport.h"
#include "CommandesFiches.h"
#include "CommandesGraphes.h"
#include "CommandesMemoCorpus.h"
#include "CommandesNavigation.h"
#include "CommandesPartition.h"
#include "CommandesPreparation.h"
#include "CommandesSegments.h"
#include "Configuration.h"
#include "Corpus.h"
#include "CurseurSablier.h"
#include "EcritureSure.h"
#include "EspaceTravail.h"
#include "HotePreparationCorpus.h"
#include "HoteRapportFenPrinc.h"
#include "IconesFenPrinc.h"
#include "ImageCommande.h"
#include "LanguesInterface.h"
#include "KVXE2userlang.h"
#include "ModeleDicNum.h"
#include "OutilsExternes.h"
#include "TApplicationQuorix.h"
#include "TDropTarget.h"
#include "TFenConcor.h"
#include "TFenDicNum.h"
#include "OuvertureBase.h"
#include "SegRep.h"
#include "HoteCommandesFenPrinc.h"
#include "HoteListeFenPrinc.h"
#include "HotePreparationFenPrinc.h"
#include "TFenParametrageCorpus.h"
#include "TFenNavig.h"
#include "TFormStatCorpus.h"
#include "TOngletsCouleur.h"
#include "TOptionsOpenDialog.h"
#include "TableCommandes.h"
#include "TQuorixDragObject.h"
#include "Tgen.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"
#include "gestionnaireFiches14.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QRubberBand>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kCreme(255, 251, 240);

// Names looked for in the utilities folder by NettoieFichiersTemporaires. A work file added to
// that folder stays on disk after a clean exit unless it is listed here.
const char* const kFichiersTemporaires[] = {
    "coor_co.txt", "coor_li.txt", "corsor.txt", "vp15.txt", "atrace.txt", "cadon.txt",
    "desc.sr", "loc.sr", "Texte.c1.txt", "q3sec", "param-recodeur-utf8.txt",
    "param-detectenco.txt", "in.txt", "out.txt", "encodetecte.txt"};

}  // namespace

TFenPrinc::TFenPrinc(QWidget* owner, const QString& programme, DialoguesFenPrinc dialogues)
    : QMainWindow(owner), m_dialogues(std::move(dialogues)), m_hotes(*this)
{
    m_reglages.repProgramme = programme.isEmpty() ? QCoreApplication::applicationDirPath() : programme;
    // File names are appended directly to this path, here and in Demarre, so the slash is part of
    // the rule: "/opt/prog" becomes "/opt/prog/", which gives "/opt/prog/quorix5.ini". It is
    // settled before the commands, as m_afc is given it.
    if (!m_reglages.repProgramme.endsWith(u'/'))
        m_reglages.repProgramme += u'/';
    HoteCommandes& hote = *m_hotes.commandes;
    FenetresUniques& f = m_fenetres;
    // The commands are made before the form: FenMerePageFond, ListesGauche and PmnListFen receive
    // their widgets only in ConstruitFormulaire, and repRapport its value in Demarre. The
    // constructors called here cannot use them yet.
    m_concordance =
        std::make_unique<CommandesConcordance>(hote, m_session, m_couleurs, f.fenConcor, f.ouvrirConcorAuSurvol);
    m_preparation = std::make_unique<CommandesPreparation>(hote, std::make_unique<HotePreparationFenPrinc>(*this, hote), m_session, f.fenPreparation,
                                                           TabPreparation, FenMerePageFond);
    m_segments = std::make_unique<CommandesSegments>(hote, m_session, m_pages, f.fenSR, f.fenGroupes, f.fenSpecGrp,
                                                     f.fenCarteParag, ListesGauche, FenMerePageFond);
    m_export = std::make_unique<CommandesExport>(hote, m_session, f.fenCarteParag);
    m_aide = std::make_unique<CommandesAide>(hote, m_reglages, PopupMenuHelp);
    m_carte = std::make_unique<CommandesCarte>(hote, m_session, m_couleurs, m_reglages.repRapport, f.fenCarteParag,
                                               f.fenSpecGrp, ListesGauche);
    m_memo = std::make_unique<CommandesMemoCorpus>(hote, m_session, m_pages, m_reglages);
    m_fiches = std::make_unique<CommandesFiches>(hote, PmnListFen);
    m_navigation = std::make_unique<CommandesNavigation>(hote, m_pages, f.fenPreparation, f.fenDicNum, f.fenCarteParag,
                                                         FenMerePageFond, ListesGauche);
    m_cah = std::make_unique<CommandesCAH>(hote, m_session, m_pages, f.fenParamCAH);
    m_graphes = std::make_unique<CommandesGraphes>(hote, m_session, m_couleurs, m_hotes.listes, f.fenZipf, f.fenAccVoc,
                                                   f.ouvrirAccVocAuSurvol);
    m_afc = std::make_unique<CommandesAFC>(hote, m_session, m_pages, f.fenParamAFC, m_reglages.repProgramme);
    m_partitions = std::make_unique<CommandesPartition>(hote, m_session, m_pages, m_couleurs, f.fenSpecGrp,
                                                        FenMerePageFond);
    // Gathers the commands for the actions of the table. All of them must exist by now, since each
    // is dereferenced here.
    m_controleurs.reset(new ControleursFenPrinc{*this, *m_afc, *m_aide, *m_cah, *m_carte, *m_concordance, *m_export,
                                                *m_fiches, *m_graphes, *m_memo, *m_navigation, *m_partitions,
                                                *m_preparation, *m_segments});
    // Comes after the commands because ConstruitCommandes calls m_aide, and before Demarre, which
    // works on the widgets made here.
    ConstruitFormulaire();
    Demarre();
    // FormCreate makes the navigation window only after a complete start; a failed one leaves the
    // text in m_erreurDemarrage.
    if (m_erreurDemarrage.isEmpty())
        FormCreate();
}

TFenPrinc::~TFenPrinc()
{
    // With an empty folder the path would be a relative "TempT", looked up in the current
    // directory and removed from there. The folder is still empty when the start failed before the
    // workspace was set up.
    if (!m_reglages.repUtils.isEmpty()) {
        QDir tempT(m_reglages.repUtils + QStringLiteral("TempT"));
        if (tempT.exists())
            tempT.removeRecursively();
    }
    // The windows go first: they point into the base, the table and the registry.
    delete takeCentralWidget();
    // The handler captured this window, so an exception caught after its destruction must no
    // longer reach it.
    TApplicationQuorix::GestionnaireExceptions = nullptr;
}

// --- The form --------------------------------------------------------------------------------

void TFenPrinc::ConstruitFormulaire()
{
    setObjectName(QStringLiteral("FenPrinc"));
    resize(1280, 800);
    auto* fond = new QWidget(this);
    fond->setAutoFillBackground(true);
    QPalette p = fond->palette();
    p.setColor(QPalette::Window, kCreme);
    fond->setPalette(p);
    setCentralWidget(fond);
    auto* vertical = new QVBoxLayout(fond);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(0);

    PanelMenuHaut = new QWidget(fond);
    PanelMenuHaut->setObjectName(QStringLiteral("PanelMenuHaut"));
    PanelMenuHaut->setFixedHeight(55);
    vertical->addWidget(PanelMenuHaut);

    auto* corps = new QHBoxLayout;
    corps->setContentsMargins(0, 0, 0, 0);
    corps->setSpacing(0);
    vertical->addLayout(corps, 1);

    PanneauFond = new QWidget(fond);
    PanneauFond->setObjectName(QStringLiteral("PanneauFond"));
    PanneauFond->setAutoFillBackground(true);
    // Only a first width: Demarre replaces it with the one from the settings.
    PanneauFond->setFixedWidth(289);
    auto* gauche = new QHBoxLayout(PanneauFond);
    gauche->setContentsMargins(0, 0, 0, 0);
    gauche->setSpacing(0);
    ListesGauche = new QTabWidget(PanneauFond);
    ListesGauche->setObjectName(QStringLiteral("ListesGauche"));
    // With an ignored width and a minimum of 0 the tabs follow the panel, which can then be made
    // narrower than their contents would ask for.
    ListesGauche->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    ListesGauche->setMinimumWidth(0);
    ListesGauche->setUsesScrollButtons(true);
    TabNavig = new QWidget;
    TabNavig->setObjectName(QStringLiteral("TabNavig"));
    auto* navig = new QVBoxLayout(TabNavig);
    navig->setContentsMargins(0, 0, 0, 0);
    PanneauNavig = new QWidget(TabNavig);
    PanneauNavig->setObjectName(QStringLiteral("PanneauNavig"));
    PanneauNavig->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* dock = new QVBoxLayout(PanneauNavig);
    dock->setContentsMargins(0, 0, 0, 0);
    dock->setAlignment(Qt::AlignTop);
    // Filling the page until a dock drop gives it a width of its own.
    navig->addWidget(PanneauNavig, 0, Qt::AlignLeft);
    ListesGauche->addTab(TabNavig, QStringLiteral("Navigation"));
    SheetRap = new QWidget;
    SheetRap->setObjectName(QStringLiteral("SheetRap"));
    auto* rap = new QVBoxLayout(SheetRap);
    rap->setContentsMargins(0, 0, 0, 0);
    ListesGauche->addTab(SheetRap, QStringLiteral("Rapport"));
    gauche->addWidget(ListesGauche, 1);

    PanBtnRetreci = new QWidget(PanneauFond);
    PanBtnRetreci->setObjectName(QStringLiteral("PanBtnRetreci"));
    PanBtnRetreci->setAutoFillBackground(true);
    PanBtnRetreci->setFixedWidth(13);
    // The top of the first button; each next one starts 4 pixels below the last. The heights 36,
    // 80 and 36 give tops at 120, 160 and 244.
    int y = 120;
    for (auto [bouton, nom, hauteur] : {std::tuple{&BtnRetrec, "BtnRetrec", 36}, std::tuple{&BtnRetreci, "BtnRetreci", 80},
                                        std::tuple{&SpeedButton1, "SpeedButton1", 36}}) {
        *bouton = new QToolButton(PanBtnRetreci);
        (*bouton)->setObjectName(QString::fromLatin1(nom));
        (*bouton)->setAutoRaise(true);
        (*bouton)->setGeometry(0, y, 13, hauteur);
        y += hauteur + 4;
    }
    // Drawn signs: a caption would not fit the 10 pixels of the restored strip.
    BtnRetrec->setIcon(SignePanneau(false));
    SpeedButton1->setIcon(SignePanneau(true));
    gauche->addWidget(PanBtnRetreci);
    corps->addWidget(PanneauFond);

    // Made without a parent; the layout of ZoneClient takes it in below. The tab colours are asked
    // for through the callback, so m_couleurs stays their only source.
    auto* pages = new TPagesCouleur(nullptr, QSize(160, 24), QPoint(6, 6), [this](int i) { return m_couleurs.CouleurOnglet(i); });
    FenMerePageFond = pages;
    FenMerePageFond->setObjectName(QStringLiteral("FenMerePageFond"));
    auto* onglets = pages->Onglets;
    QFont policeOnglets(QStringLiteral("MS Sans Serif"));
    policeOnglets.setBold(true);
    FenMerePageFond->setFont(policeOnglets);
    // The user's page change, by click, wheel or keys; the program's own changes run no handler.
    connect(onglets, &TOngletsCouleur::OngletChoisi, this, &TFenPrinc::FenMerePageFondChange);
    // The client area: the central page control, or the corpus set-up dialog in its place.
    ZoneClient = new QWidget(fond);
    ZoneClient->setObjectName(QStringLiteral("ZoneClient"));
    auto* client = new QVBoxLayout(ZoneClient);
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(FenMerePageFond);
    corps->addWidget(ZoneClient, 1);

    auto* barreDroite = new QWidget(fond);
    barreDroite->setObjectName(QStringLiteral("PanelDroit"));
    barreDroite->setFixedWidth(50);
    corps->addWidget(barreDroite);
    // Must follow the strip buttons made above, because ConstruitCommandes finds them by object
    // name to connect their clicks.
    ConstruitCommandes(PanelMenuHaut, barreDroite);
    // The keys of the grids and lists, in every window.
    InstalleClavierVues(this);
    InstalleRaccourcis();
    TraduitRaccourcis();

    // The text is fetched by number when the gauge asks for it, so it comes from the table and
    // language of that moment; at this point no message table is loaded yet.
    m_statut = std::make_unique<JaugeStatut>(*this, [this](int32_t numero) { return m_reglages.Message(numero); });

    PopupMenuLangues = new QMenu(this);
    PopupMenuLangues->setObjectName(QStringLiteral("PopupMenuLangues"));
    for (const Langue& l : kLangues) {
        QAction* a = PopupMenuLangues->addAction(QString::fromUtf8(l.titre));
        a->setObjectName(QString::fromLatin1(l.nom));
        // The first two characters of the action's name are its language code. Demarre cuts the
        // name the same way to disable languages, so the entries of kLangues must keep that form.
        const QString code = a->objectName().left(2);
        connect(a, &QAction::triggered, this, [this, code] { ChoisitLangueMenu(code); });
    }
    PmnListFen = new QMenu(this);
    PmnListFen->setObjectName(QStringLiteral("PmnListFen"));
}

ImageCommande* TFenPrinc::AjouteImage(QWidget* barre, const ImageTuile& image, const Commande& commande)
{
    auto* tuile = new ImageCommande(barre, image.nom, IconePeinte(image.sigle, commande.teinte, image.grise));
    barre->layout()->addWidget(tuile);
    // The action is copied into the lambda, and m_controleurs is read at the click. A tile without
    // clique, or whose command has no action, is only a picture.
    if (image.clique && commande.action)
        connect(tuile, &ImageCommande::clic, this, [this, action = commande.action] { action(*m_controleurs); });
    if (image.cachee)
        tuile->hide();
    // A grey image that runs nothing is no stop of the Tab chain.
    if (image.grise && !image.clique)
        tuile->setFocusPolicy(Qt::NoFocus);
    // The name is the key for Image: a second tile with the same name would replace the first in
    // the map, though both would stay in the bar.
    m_images[image.nom] = tuile;
    return tuile;
}

void TFenPrinc::ConstruitCommandes(QWidget* haut, QWidget* droite)
{
    auto* ligne = new QHBoxLayout(haut);
    ligne->setContentsMargins(6, 4, 6, 4);
    ligne->setSpacing(4);
    auto* colonne = new QVBoxLayout(droite);
    colonne->setContentsMargins(4, 8, 4, 8);
    colonne->setSpacing(6);

    // The table decides the contents and their order, so moving an entry moves its tile. Strip
    // commands are only connected, as their buttons exist already, and the test on the two bars
    // then skips them.
    for (const Commande& c : TableCommandes()) {
        if (c.place == PlaceCommande::BandePanneau) {
            auto* bouton = PanBtnRetreci->findChild<QToolButton*>(c.nom);
            connect(bouton, &QToolButton::clicked, this, [this, action = c.action] { action(*m_controleurs); });
        }
        if (c.place != PlaceCommande::BarreHaut && c.place != PlaceCommande::BarreDroite)
            continue;
        if (c.avant == AvantTuile::Espace) {
            // Spacing, spring and animation go into the top row whatever the command's place, so
            // avant has a meaning only for entries of the top bar.
            ligne->addSpacing(12);
        } else if (c.avant == AvantTuile::RessortEtAnimation) {
            ligne->addStretch(1);
            Animate1 = new IndicateurAnime(haut);
            ligne->addWidget(Animate1);
        }
        for (const ImageTuile& image : c.images)
            AjouteImage(c.place == PlaceCommande::BarreHaut ? haut : droite, image, c);
        if (c.apres == ApresTuile::Version) {
            LabelLangVersion = new QLabel(haut);
            LabelLangVersion->setObjectName(QStringLiteral("LabelLangVersion"));
            ligne->addWidget(LabelLangVersion);
        } else if (c.apres == ApresTuile::Marque) {
            // Demarre raises this label without testing it, so the table must keep an entry with
            // the Marque value.
            ImageQuorix5 = new QLabel(QStringLiteral("Quorix"), haut);
            ImageQuorix5->setObjectName(QStringLiteral("ImageQuorix5"));
            ImageQuorix5->setStyleSheet(QStringLiteral("color: rgb(0,83,251); font-weight: bold; font-size: 22px;"));
            ligne->addWidget(ImageQuorix5);
        }
    }
    colonne->addStretch(1);
    // From here on the tiles are fetched by name and used without a null test. The table must
    // therefore hold every name written below, and the loop above must have run.
    Image("ImageLangueUtilisateur")->setPixmap(Drapeau(0, QStringLiteral("EN")));

    // Called before the loop that appends the help entries to PopupMenuHelp; the order must be
    // kept.
    m_aide->ConstruitMenu(Image(QStringLiteral("boutonImageAide")));
    for (const Commande& c : TableCommandes()) {
        if (c.place != PlaceCommande::MenuAide)
            continue;
        QAction* item = PopupMenuHelp->addAction(c.texte);
        item->setObjectName(c.nom);
        connect(item, &QAction::triggered, this, [this, action = c.action] { action(*m_controleurs); });
    }

    // Drops and drags of the images.
    Image("boutonImageConcor")->AccepteGlisser = [this](TQuorixDragObject& o) {
        // The handler answers through this reference; starting from false refuses the drag unless
        // it says otherwise.
        bool accepte = false;
        BoutonConcorDropDragOver(Image("boutonImageConcor"), o, accepte);
        return accepte;
    };
    Image("boutonImageConcor")->Depose = [this](TQuorixDragObject& o) {
        BoutonConcorDropDragDrop(Image("boutonImageConcor"), o);
    };
    for (const char* nom : {"boutonImageAccVoc", "boutonImageAccVoc0"}) {
        // Each lambda captures its own tile pointer, so the handler knows which of the two images
        // was the target.
        ImageCommande* image = Image(nom);
        image->AccepteGlisser = [this, image](TQuorixDragObject& o) {
            bool accepte = false;
            BoutonAccVocDragOver(image, o, accepte);
            return accepte;
        };
        image->Depose = [this, image](TQuorixDragObject& o) { BoutonAccVocDragDrop(image, o); };
    }
    for (const char* nom : {"boutonImagePartition", "boutonImagePartition0"}) {
        ImageCommande* image = Image(nom);
        // Accepts whatever is dragged: the drop ignores the object and only passes on the image
        // that received it.
        image->AccepteGlisser = [](TQuorixDragObject&) { return true; };
        image->Depose = [this, image](TQuorixDragObject&) { AfficheVentilationNouvellePartition(image); };
    }
    // These three tiles are both source and target of drags, and share one context menu.
    // PMnuQueuePopup runs each time before it opens.
    for (const char* nom : {"ImageCube1", "ImageCube2", "ImageVaVient1"}) {
        ImageCommande* image = Image(nom);
        image->AccepteGlisser = [this, image](TQuorixDragObject& o) { return ImageCube1DragOver(image, o); };
        image->Depose = [this](TQuorixDragObject& o) { ImageCube1DragDrop(o); };
        image->DemarreGlisser = [this, image] { return ImageCube1StartDrag(image); };
        image->MenuContextuel = [this](const QPoint& p) {
            PMnuQueuePopup();
            PMnuQueue->popup(p);
        };
    }
    for (const char* nom : {"boutonImageGestionnaireFiches", "boutonImageGestionnaireFiches0"})
        Image(nom)->MenuContextuel = [this](const QPoint& p) {
            // Tested when the menu is asked for, not when the handler is installed, as the manager
            // may come or go during the run. Without it no menu opens.
            if (!gestionnaireFiches)
                return;
            PmnListFenPopup();
            PmnListFen->popup(p);
        };
}

// Gives null for a name no tile was registered under; a misspelt name shows up only at run time.
ImageCommande* TFenPrinc::Image(const QString& nom) const
{
    const auto it = m_images.find(nom);
    return it == m_images.end() ? nullptr : it->second;
}

// --- Start-up ---------------------------------------------------------------------------------

bool TFenPrinc::Echec(const QString& texte)
{
    // A non-empty text is the sign of a failed start that the constructor tests, so an empty one
    // must not be passed.
    m_erreurDemarrage = texte;
    return false;
}

// The steps depend on one another: the settings give the parent of the workspace, the workspace
// gives the folders, and the messages must be loaded before a language is chosen. Each failure
// returns at once, leaving the later members unset, the report panel and gauge among them.
void TFenPrinc::Demarre()
{
    ReglagesProgramme& r = m_reglages;
    // Steps 2 and 3: the settings, the file written with defaults when missing.
    r.cheminConfiguration = r.repProgramme + QStringLiteral("quorix5.ini");
    r.config = std::make_unique<Configuration>(r.repProgramme);
    if (!r.config->LitConfiguration()) {
        Echec(QStringLiteral("Impossible de lire ") + r.cheminConfiguration);
        return;
    }
    r.parentWorkspace = r.config->parentWorkspace;

    // Steps 4 to 6: the workspace, its default files and the exports folder.
    r.espace = std::make_unique<EspaceTravail>(r.repProgramme, r.parentWorkspace);
    // Lets the workspace ask the user for a folder without knowing the main window.
    const auto choix = [this](const QString& depart) { return m_utilisateur.ChoixDossier(this, QString(), depart); };
    const bool fichiersDefaut = r.espace->Initialise(choix, [this](const QString& t) { m_hotes.commandes->Signale(t); });
    // The folders are copied before the result is tested: the error text needs repProfond, and the
    // destructor needs repUtils to remove its temporary folder even after a failed start.
    r.repWorkspace = r.espace->repWorkspace;
    r.repBin = r.espace->repBin;
    r.repUtils = r.espace->repUtils;
    r.repRapport = r.espace->repRapport;
    r.repConfig = r.espace->repConfig;
    r.repDocsExport = r.espace->repDocsExport;
    r.repBases = r.espace->repBases;
    r.repTxtRecod = r.espace->repTxtRecod;
    r.repProfond = r.espace->repProfond;
    if (!fichiersDefaut) {
        Echec(QStringLiteral("Impossible d'écrire ou de lire les fichiers par défaut de ") + r.repProfond);
        return;
    }
    r.listeEncodages = r.espace->listeEncodages;
    r.delimsFixes1 = r.espace->delimsFixes1;
    r.delimsFixes2 = r.espace->delimsFixes2;

    // Steps 7 to 9.
    m_termes.formesCourantes.clear();
    m_termes.segmentsCourants.clear();
    m_pages.Reinitialise();

    // Steps 10 to 12.
    cibleDepot = new TDropTarget(this);
    // The handler is global to the application while it captures this window, which is why the
    // destructor takes it away.
    TApplicationQuorix::GestionnaireExceptions = [this](QObject* source, const QString& message) {
        ApplicationException(source, message);
    };
    ImageQuorix5->raise();

    // Step 15: the report tab, the cream panels, the configured width.
    ListesGauche->setCurrentIndex(1);
    for (QWidget* w : {PanneauFond, PanBtnRetreci}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, kCreme);
        w->setPalette(p);
    }
    // A negative width from the settings counts as 0: -20 gives a closed panel and 300 gives 300.
    // montreListesGauche runs afterwards, once the width is in place.
    PanneauFond->setFixedWidth(std::max(r.config->tailleInitialePanneauFond, 0));
    montreListesGauche();

    // Steps 16 and 17.
    FixeTitreEtVersion(r.espace->LitFichierVersion());
    r.espace->LitEncodDispo();
    r.fichierEncodDispo = r.espace->fichierEncodDispo;
    r.encodagesDisponibles = r.espace->encodagesDisponibles;

    // Step 18: the message table; languages the file does not offer are disabled.
    r.tableMessages = std::make_unique<KVXE2userlang>(r.cheminMessages);
    // A cut or garbled file would give blank or shifted captions: it stops the start as a
    // missing one does.
    if (r.tableMessages->ChargeListeLangues() < 0 || !r.tableMessages->VerifieFichier()) {
        // The language list is loaded first and the whole file is checked only if that succeeded.
        Echec(QStringLiteral("Impossible d'ouvrir le fichier des messages ") + r.cheminMessages);
        return;
    }
    for (QAction* a : PopupMenuLangues->actions())
        a->setEnabled(r.tableMessages->TrouveLangue(a->objectName().left(2)));
    // Made after the table has been checked, because it receives a bare pointer to it. The
    // settings own the table, and the destructor deletes the central widget, with this panel in
    // it, before they go.
    panneauRapport = new PanneauRapport(SheetRap, *m_hotes.rapport, r.tableMessages.get(), r.repRapport, r.repBin);
    m_session.FixePanneauRapport(panneauRapport);
    SheetRap->layout()->addWidget(panneauRapport);

    // Step 19: the progress bar over panel 0.
    m_statut->CreeJauge();

    // Step 20: the configured language; any other value selects none.
    for (const char* code : kCodesDemarrage) {
        // The comparison is exact and minds the case, so "en" would not match a code written "EN".
        // The loop stops at the first match, and the language is set at most once.
        if (r.config->langueInterface == QLatin1String(code)) {
            ChoisitLangueMenu(r.config->langueInterface, true);
            break;
        }
    }

    // Values of the settings file that could not be used as written: said once, in the
    // language just chosen; the next rewrite of the file holds the values used.
    if (!r.config->Replis().empty()) {
        // Goes through m_reglages because inside the loop r names the fallback and hides the
        // settings. Each fallback adds one line with its key, the value read and the value used,
        // so three of them make a single message of four lines if the texts hold no breaks.
        QString texte = m_reglages.Message(400);
        for (const Configuration::Repli& r : r.config->Replis())
            texte += u'\n' + m_reglages.Message(401).arg(r.cle, r.lue, r.utilisee);
        m_hotes.commandes->Signale(texte, false);
    }

    // Step 21: the group images before a base is open.
    for (const char* nom : {"ImageCube0", "ImageVaVient0"})
        Image(nom)->show();
    for (const char* nom : {"ImageCube1", "ImageCube2", "ImageVaVient1"})
        Image(nom)->hide();

    // Step 22: the text-file command, without its file dialog at start.
    m_pages.premiereUtilisation = true;
    boutonImageFichierClick();
}

void TFenPrinc::FormCreate()
{
    CreeFenNavig();
}

void TFenPrinc::ApplicationException(QObject* source, const QString& message)
{
    // Only reports the exception to the user, marked as an error; nothing here ends the program.
    m_hotes.commandes->Signale(TexteException(message, source), true);
}

// --- Clean exit --------------------------------------------------------------------------------

void TFenPrinc::NettoieFichiersTemporaires()
{
    // A file that cannot be deleted stays; the next one is tried.
    for (const char* nom : kFichiersTemporaires) {
        const QString chemin = m_reglages.repUtils + QString::fromLatin1(nom);
        // A folder bearing one of these names is left alone, and a missing file is passed over.
        if (QFileInfo(chemin).isFile())
            QFile::remove(chemin);
    }
    // Nothing in the bases folder goes: every base there is a user's (a text named in.txt makes
    // a base "in"). The preparation's temporary base goes, when this run made it.
    m_preparation->NettoieFichiers();
}

void TFenPrinc::ImageSortiePropreClick()
{
    // Cleans first, then saves the settings, then closes. A settings file that cannot be written
    // is reported but does not keep the window open, and nothing is written when no settings were
    // loaded.
    NettoieFichiersTemporaires();
    // setFixedWidth sets the maximum as well as the minimum, so this reads back the width last
    // fixed, whatever the layout shows: a panel fixed at 300 is saved as 300.
    if (m_reglages.config && !m_reglages.config->EcritConfiguration(PanneauFond->maximumWidth()))
        m_hotes.commandes->Signale(m_reglages.Message(580).arg(m_reglages.cheminConfiguration), true);
    close();
}

void TFenPrinc::BasculeBouton(QWidget* montree, QWidget* cachee, bool drapeau)
{
    // One flag drives both widgets in opposite senses, so after the call just one of the pair is
    // meant to be seen: true shows montree, false shows cachee.
    montree->setVisible(drapeau);
    cachee->setVisible(!drapeau);
    montree->raise();
}

bool TFenPrinc::BaseOuverte() const
{
    // A base without items counts as not open, so commands that rely on this test have at least
    // one item to work on.
    return m_session.Base() && m_session.Base()->Nbitem() > 0;
}

QString TFenPrinc::NomImageProposee(const QString& nomDefaut) const
{
    // The workspace path is used as a prefix. An empty name proposes "image.bmp", and "plan.bmp"
    // gives the workspace path followed by "plan.bmp".
    return m_reglages.repWorkspace + (nomDefaut.isEmpty() ? QStringLiteral("image.bmp") : nomDefaut);
}

bool TFenPrinc::EnregistreImage(const QImage& image, const QString& nomDefaut)
{
    const QString filtre = QStringLiteral("*.bmp");
    const QString propose = NomImageProposee(nomDefaut);
    const QString choisi = m_hotes.commandes->ChoisitFichierEnregistrement(propose, filtre);
    // False covers both a cancelled dialog and a failed write, so a caller cannot tell them apart
    // from the result. The format is BMP whatever extension the user typed.
    return !choisi.isEmpty() && quorix::EcritImageSure(image, choisi, "BMP");
}

// --- Commands that need a base -------------------------------------------------------------------

