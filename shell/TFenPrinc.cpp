/*
 * Builds the main window and runs the start-up, then owns what the commands work on: settings,
 * workspace paths, message table, open base, current text and the queue of groups. The constructor
 * calls ConstruitFormulaire, Demarre and, when no start error was recorded, FormCreate. Commands
 * arrive as clicks, drags and drops on images that are looked up by name. A sheet is addressed by
 * a page of the central page control and a tab inside it; AfficheFiche shows that position and
 * reports it to gestionnaireFiches.
 */
#include "TFenPrinc.h"

#include "Collateur.h"
#include "Configuration.h"
#include "Corpus.h"
#include "CurseurSablier.h"
#include "EspaceTravail.h"
#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "ModeleDicNum.h"
#include "OutilsExternes.h"
#include "TApplicationQuorix.h"
#include "TDropTarget.h"
#include "TFenConcor.h"
#include "TFenDicNum.h"
#include "OuvertureBase.h"
#include "SegRep.h"
#include "ServicesFenPrinc.h"
#include "TFenParametrageCorpus.h"
#include "TFenNavig.h"
#include "TFormStatCorpus.h"
#include "TOngletsCouleur.h"
#include "TOptionsOpenDialog.h"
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
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QRubberBand>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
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

// The command pictures are drawn by the program: a rounded tile with a short sign on it.
QPixmap IconePeinte(const QString& sigle, QColor teinte, bool grise, int taille = 40)
{
    QPixmap p(taille, taille);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor fond = grise ? QColor(200, 200, 200) : teinte;
    g.setPen(QPen(fond.darker(140), 1.5));
    g.setBrush(fond);
    // The tile is inset by 2 pixels so that its 1.5 pixel border is not cut at the edge of the
    // picture.
    g.drawRoundedRect(QRectF(2, 2, taille - 4, taille - 4), 7, 7);
    QFont f;
    f.setBold(true);
    // On a 40 pixel tile, a sign of one or two characters gets 13 pixel letters and a longer one,
    // such as "Conc", 10 pixel letters.
    f.setPixelSize(sigle.size() > 2 ? taille / 4 : taille / 3);
    g.setFont(f);
    g.setPen(grise ? QColor(150, 150, 150) : Qt::white);
    g.drawText(p.rect(), Qt::AlignCenter, sigle);
    return p;
}

// "-" or "+" on the narrowing and widening buttons of the left panel's strip.
QIcon SignePanneau(bool plus)
{
    QPixmap p(8, 8);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QPen(Qt::black, 1));
    g.drawLine(0, 4, 7, 4);
    if (plus)
        g.drawLine(4, 0, 4, 7);
    return QIcon(p);
}

// The stand-in for the animation of the top panel: a turning ring of dots.
class IndicateurAnime : public QWidget {
public:
    explicit IndicateurAnime(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Animate1"));
        setFixedSize(48, 48);
        auto* minuterie = new QTimer(this);
        connect(minuterie, &QTimer::timeout, this, [this] {
            // The phase runs from 0 to 11 and starts again. At one step every 120 ms, the ring
            // turns once in 1.44 seconds.
            m_phase = (m_phase + 1) % 12;
            update();
        });
        minuterie->start(120);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        g.setRenderHint(QPainter::Antialiasing);
        g.fillRect(rect(), QColor(0, 83, 251));
        g.translate(width() / 2.0, height() / 2.0);
        for (int i = 0; i < 12; ++i) {
            // The dot at the current phase is the brightest, and the others fade by 18 per step of
            // age. Adding 12 keeps the left side of % from going negative: at phase 2, dot 5 has
            // age (2 - 5 + 12) % 12 = 9 and opacity 255 - 162 = 93. The oldest dot, age 11, still
            // has 57.
            const int age = (m_phase - i + 12) % 12;
            g.setBrush(QColor(255, 255, 255, 255 - age * 18));
            g.setPen(Qt::NoPen);
            g.drawEllipse(QPointF(0, -15), 3, 3);
            // The dots are all drawn at the same point above the centre; the turns of 30 degrees
            // add up and spread the twelve around the ring.
            g.rotate(30);
        }
    }

private:
    int m_phase = 0;
};

struct Langue {
    const char* nom;  // the component name; its first two characters are the code
    const char* titre;
    int drapeau;
    bool polices;     // takes the interface font on the page controls
};

// A new entry needs a two-letter code of its own, because that code finds the menu action, selects
// the language in the message table and is compared with the settings.
const Langue kLangues[] = {
    {"ENEnglish", "English", 0, false},       {"FRFrancais", "Français", 1, false},
    {"ITItaliano", "Italiano", 2, false},     {"ESEspanol", "Español", 3, false},
    {"DEDeutsch", "Deutsch", 4, false},       {"PTPortugues", "Português", 5, false},
    {"GRGrec", "Ελληνικά", 6, true},          {"ARArabic", "&العربية", 7, false},
    {"ZHChinese", " &中国", 8, false},        {"RURussian", "Pусский", 9, true},
    {"JPJapanese", "&日本", 10, false},       {"DBDebug", "Debug", 11, false},
};

// The codes the start-up tries, in this order.
const char* const kCodesDemarrage[] = {"FR", "EN", "PT", "AR", "ES", "DE", "ZH", "RU", "JP", "IT", "GR", "DB"};

// Draws a square with the code on it, coloured from the index. A step of 29 degrees of hue keeps
// the indexes 0 to 11 apart, since 11 * 29 = 319 is still less than a full turn.
QPixmap Drapeau(int index, const QString& code)
{
    QPixmap p(32, 32);
    p.fill(QColor::fromHsv((index * 29) % 360, 150, 210));
    QPainter g(&p);
    g.setPen(Qt::black);
    g.drawRect(0, 0, 31, 31);
    QFont f;
    f.setBold(true);
    f.setPixelSize(13);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, code);
    return p;
}

// First icon of each sheet kind in the window list; the next one marks the current sheet.
int IconeGenre(const QString& genre)
{
    // A kind owns two numbers, the even one given here and the odd one after it. An unknown kind
    // gives -1, which PmnListFenPopup turns into icon 0.
    static const std::map<QString, int> icones{
        {"ACC_VOC", 0},  {"AFC", 2},       {"CAH_PART", 4},  {"CAH_FORM", 6},
        {"CONCORDANCES", 8}, {"VENTIL", 10}, {"CARTE_SECTIONS", 12}, {"STATS_PART", 14},
        {"PARETO", 16},  {"SPECTOT", 18},  {"SPECCHRONO", 20}};
    const auto it = icones.find(genre);
    return it == icones.end() ? -1 : it->second;
}

QIcon IconeGestVues(int index)
{
    // Half the index gives the digit and the hue, and its parity tells grey from colour: icon 2 is
    // a grey 2, and icon 3 is the same 2 in colour.
    return QIcon(IconePeinte(QString::number(index / 2 + 1), QColor::fromHsv((index / 2 * 33) % 360, 170, 190),
                             index % 2 == 0, 32));
}

// Shows tab t of the first page control of a window, as a program change (no change event).
void MontreOnglet(QWidget* fenetre, int32_t t)
{
    // A null window, or one without a page control, is skipped, so callers may pass a window that
    // has not been made.
    auto* pages = fenetre ? fenetre->findChild<QTabWidget*>() : nullptr;
    if (!pages)
        return;
    const QSignalBlocker bloque(pages);
    pages->setCurrentIndex(t);
}

const char* const kFichiersTemporaires[] = {
    "coor_co.txt", "coor_li.txt", "corsor.txt", "vp15.txt", "atrace.txt", "cadon.txt",
    "desc.sr", "loc.sr", "Texte.c1.txt", "q3sec", "param-recodeur-utf8.txt",
    "param-detectenco.txt", "in.txt", "out.txt", "encodetecte.txt"};

}  // namespace

TFenPrinc::TFenPrinc(QWidget* owner, const QString& programme) : QMainWindow(owner)
{
    // Set before the form is built, so that code reached during the start can already find the
    // window.
    FenPrinc = this;
    repProgramme = programme.isEmpty() ? QCoreApplication::applicationDirPath() : programme;
    // File names are appended directly to this path. Without the final slash, quorix5.ini would be
    // joined to the folder's own name.
    if (!repProgramme.endsWith(u'/'))
        repProgramme += u'/';
    ConstruitFormulaire();
    Demarre();
    // After a start error the workspace or the message table may be absent, so the navigation
    // window is not made.
    if (m_erreurDemarrage.isEmpty())
        FormCreate();
}

TFenPrinc::~TFenPrinc()
{
    // repUtils is empty when the start stopped before the workspace was known. Without this test
    // the path would be a bare TempT, relative to the process's current folder, and a folder of
    // that name there would be removed.
    if (!repUtils.isEmpty()) {
        QDir tempT(repUtils + QStringLiteral("TempT"));
        if (tempT.exists())
            tempT.removeRecursively();
    }
    // The windows go first: they point into the base, the table and the registry.
    delete takeCentralWidget();
    // The global pointers are cleared only while they still point to this window's objects, so one
    // that has been set to something else since is kept.
    if (TTgenDragObject::BaseCourante == baseCourante.get())
        TTgenDragObject::BaseCourante = nullptr;
    if (CorpusCourant == m_corpus.get())
        CorpusCourant = nullptr;
    // The handler captures this window and must not be callable once the window is gone.
    TApplicationQuorix::GestionnaireExceptions = nullptr;
    if (FenPrinc == this)
        FenPrinc = nullptr;
}

// --- The form --------------------------------------------------------------------------------

void TFenPrinc::ConstruitFormulaire()
{
    setObjectName(QStringLiteral("FenPrinc"));
    resize(1280, 800);
    auto* fond = new QWidget(this);
    // A plain child widget paints its palette's background only when told to fill itself; without
    // this the cream colour would not show.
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
    PanneauFond->setFixedWidth(289);
    auto* gauche = new QHBoxLayout(PanneauFond);
    gauche->setContentsMargins(0, 0, 0, 0);
    gauche->setSpacing(0);
    ListesGauche = new QTabWidget(PanneauFond);
    ListesGauche->setObjectName(QStringLiteral("ListesGauche"));
    // With an ignored width and a minimum of 0, the page control follows the left panel down to a
    // few pixels instead of holding the width its tabs ask for.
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
    const QString aide = QStringLiteral("Cacher / montrer le panneau de navigation");
    // The three buttons are placed by hand, 4 pixels apart, with their tops at 120, 160 and 244.
    // ReduitPanneauFond later changes only their width, so these positions stay.
    int y = 120;
    for (auto [bouton, nom, hauteur] : {std::tuple{&BtnRetrec, "BtnRetrec", 36}, std::tuple{&BtnRetreci, "BtnRetreci", 80},
                                        std::tuple{&SpeedButton1, "SpeedButton1", 36}}) {
        *bouton = new QToolButton(PanBtnRetreci);
        (*bouton)->setObjectName(QString::fromLatin1(nom));
        (*bouton)->setToolTip(aide);
        (*bouton)->setAutoRaise(true);
        (*bouton)->setGeometry(0, y, 13, hauteur);
        y += hauteur + 4;
    }
    // Drawn signs: a caption would not fit the 10 pixels of the restored strip.
    BtnRetrec->setIcon(SignePanneau(false));
    SpeedButton1->setIcon(SignePanneau(true));
    connect(BtnRetreci, &QToolButton::clicked, this, &TFenPrinc::BtnRetreciClick);
    connect(BtnRetrec, &QToolButton::clicked, this, &TFenPrinc::BtnRetrecClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFenPrinc::SpeedButton1Click);
    gauche->addWidget(PanBtnRetreci);
    corps->addWidget(PanneauFond);

    auto* pages = new TPagesCouleur(nullptr, QSize(160, 24), QPoint(6, 6), [this](int i) { return CouleurOnglet(i); });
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
    ConstruitImages(PanelMenuHaut, barreDroite);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const int largeurs[] = {200, 400, 100};
    // The panels are used by position: 0 lies under the gauge and 1 shows the status texts.
    // Changing the order here means changing StatusBar1Resize and the two methods that write
    // texts.
    for (int i = 0; i < 3; ++i) {
        auto* panneau = new QLabel(StatusBar1);
        // The last panel takes the rest of the bar, as a status bar's last panel does.
        if (i == 2)
            panneau->setMinimumWidth(largeurs[i]);
        else
            panneau->setFixedWidth(largeurs[i]);
        StatusBar1->addWidget(panneau, i == 2 ? 1 : 0);
        m_panneauxStatut.push_back(panneau);
    }
    setStatusBar(StatusBar1);
    // The bar and its first panel are both watched, because the gauge is laid over that panel by
    // hand and has to follow either of them.
    StatusBar1->installEventFilter(this);
    m_panneauxStatut[0]->installEventFilter(this);

    PopupMenuLangues = new QMenu(this);
    PopupMenuLangues->setObjectName(QStringLiteral("PopupMenuLangues"));
    for (const Langue& l : kLangues) {
        QAction* a = PopupMenuLangues->addAction(QString::fromUtf8(l.titre));
        a->setObjectName(QString::fromLatin1(l.nom));
        // The code is copied into the handler, as this variable ends with the loop turn. The
        // start-up and ActionLangue take the same two letters from the action's object name.
        const QString code = a->objectName().left(2);
        connect(a, &QAction::triggered, this, [this, code] { ChoisitLangueMenu(code); });
    }
    PmnListFen = new QMenu(this);
    PmnListFen->setObjectName(QStringLiteral("PmnListFen"));
}

// The parent must already have a layout, which ConstruitImages gives it before the first call.
// With a null clic no handler is connected here. Names must be unique: a second image with the
// same name would take the first one's place in m_images, and Image() could no longer find the
// first.
ImageCommande* TFenPrinc::AjouteImage(QWidget* parent, const QString& nom, const QString& sigle, QColor teinte,
                                      bool grise, void (TFenPrinc::*clic)())
{
    auto* image = new ImageCommande(parent, nom, IconePeinte(sigle, teinte, grise));
    parent->layout()->addWidget(image);
    if (clic)
        connect(image, &ImageCommande::clic, this, clic);
    m_images[nom] = image;
    return image;
}

void TFenPrinc::ConstruitImages(QWidget* haut, QWidget* droite)
{
    auto* ligne = new QHBoxLayout(haut);
    ligne->setContentsMargins(6, 4, 6, 4);
    ligne->setSpacing(4);
    auto* colonne = new QVBoxLayout(droite);
    colonne->setContentsMargins(4, 8, 4, 8);
    colonne->setSpacing(6);

    // An active image and its grey twin (name ending in 0) share one place: one of them shows.
    const auto paire = [this](QWidget* parent, const QString& nom, const QString& sigle, QColor teinte,
                              void (TFenPrinc::*clic)(), void (TFenPrinc::*clicGris)()) {
        // The active image starts hidden and the grey one starts on show: "boutonImageAFC" is
        // hidden while "boutonImageAFC0" is visible. With a null grey handler, a click on the grey
        // image runs nothing in this window.
        AjouteImage(parent, nom, sigle, teinte, false, clic)->hide();
        AjouteImage(parent, nom + u'0', sigle, teinte, true, clicGris);
    };
    const QColor bleu(40, 90, 200), vert(40, 150, 90), orange(220, 120, 30), violet(130, 70, 170),
        gris(90, 90, 110), rouge(190, 50, 50);

    AjouteImage(haut, "boutonImageFichier", "Txt", bleu, false, &TFenPrinc::boutonImageFichierClick);
    AjouteImage(haut, "boutonImageBase", "Base", bleu, false, &TFenPrinc::boutonImageBaseClick);
    paire(haut, "boutonImageExporter", "Exp", bleu, &TFenPrinc::boutonImageExporterClick,
          &TFenPrinc::boutonImageExporterClick);
    AjouteImage(haut, "boutonImageMode", "Rgl", gris, false, &TFenPrinc::boutonImageModeClick);
    ligne->addSpacing(12);
    paire(haut, "boutonImageConcor", "Conc", vert, &TFenPrinc::BoutonConcorDropClick, nullptr);
    paire(haut, "boutonImageCarteSections", "Carte", vert, &TFenPrinc::boutonImageCarteSectionsClick,
          &TFenPrinc::boutonImageCarteSectionsClick);
    paire(haut, "boutonImageGroupeFormes", "Grp", vert, &TFenPrinc::BtnSelFormesClick, &TFenPrinc::BtnSelFormesClick);
    paire(haut, "boutonImageSegments", "SR", vert, &TFenPrinc::boutonImageSegmentsClick,
          &TFenPrinc::boutonImageSegmentsClick);
    paire(haut, "boutonImagePartition", "Part", orange, &TFenPrinc::boutonImagePartitionClick, nullptr);
    AjouteImage(haut, "ImageCube0", "[ ]", violet, true, &TFenPrinc::BtnSelFormesClick);
    AjouteImage(haut, "ImageCube1", "[ ]", violet, false, nullptr);
    AjouteImage(haut, "ImageCube2", "[#]", violet, false, nullptr);
    AjouteImage(haut, "ImageVaVient0", "<>", violet, true, &TFenPrinc::BtnSelFormesClick);
    AjouteImage(haut, "ImageVaVient1", "<>", violet, false, nullptr);
    ligne->addSpacing(12);
    paire(haut, "buttonImageAjouteRapport", "+Rap", rouge, nullptr, nullptr);
    paire(haut, "buttonImageVoirRapport", "Rap", rouge, nullptr, nullptr);
    ligne->addSpacing(12);
    paire(haut, "boutonImageFichePrecedente", "<", gris, &TFenPrinc::boutonImageFichePrecedenteClick,
          &TFenPrinc::boutonImageFichePrecedenteClick);
    paire(haut, "boutonImageGestionnaireFiches", "=", gris, &TFenPrinc::BtnListFenClick, &TFenPrinc::BtnListFenClick);
    paire(haut, "boutonImageFicheSuivante", ">", gris, &TFenPrinc::BtnFenSuivClick, &TFenPrinc::BtnFenSuivClick);
    ligne->addStretch(1);
    Animate1 = new IndicateurAnime(haut);
    ligne->addWidget(Animate1);
    AjouteImage(haut, "ImageLangueUtilisateur", "?", gris, false, &TFenPrinc::BtnChangerLangueClick)
        ->setPixmap(Drapeau(0, QStringLiteral("EN")));
    LabelLangVersion = new QLabel(haut);
    LabelLangVersion->setObjectName(QStringLiteral("LabelLangVersion"));
    ligne->addWidget(LabelLangVersion);
    AjouteImage(haut, "boutonImageAide", "?", gris, false, &TFenPrinc::boutonImageAideClick);
    ConstruitMenuAide();
    AjouteImage(haut, "ImageSortiePropre", "Fin", rouge, false, &TFenPrinc::ImageSortiePropreClick);
    ImageQuorix5 = new QLabel(QStringLiteral("Quorix"), haut);
    ImageQuorix5->setObjectName(QStringLiteral("ImageQuorix5"));
    ImageQuorix5->setStyleSheet(QStringLiteral("color: rgb(0,83,251); font-weight: bold; font-size: 22px;"));
    ligne->addWidget(ImageQuorix5);

    paire(droite, "boutonImageSpecificites", "Spec", orange, &TFenPrinc::BtnSpecifsPrincClick,
          &TFenPrinc::BtnSpecifsPrincClick);
    paire(droite, "boutonImageAFC", "AFC", orange, &TFenPrinc::boutonImageAFCClick, nullptr);
    paire(droite, "boutonImageCAH", "CAH", orange, &TFenPrinc::boutonImageCAHClick, nullptr);
    paire(droite, "boutonImageAccVoc", "Acc", vert, &TFenPrinc::BoutonAccVocClick, &TFenPrinc::BoutonAccVocClick);
    paire(droite, "boutonImageZipf", "Zipf", vert, &TFenPrinc::SpeedButtonParetoClick,
          &TFenPrinc::SpeedButtonParetoClick);
    colonne->addStretch(1);

    // Drops and drags of the images.
    Image("boutonImageConcor")->AccepteGlisser = [this](TQuorixDragObject& o) {
        // The image wants a returned answer while the handler fills a reference, so the lambda
        // turns one form into the other.
        bool accepte = false;
        BoutonConcorDropDragOver(Image("boutonImageConcor"), o, accepte);
        return accepte;
    };
    Image("boutonImageConcor")->Depose = [this](TQuorixDragObject& o) {
        BoutonConcorDropDragDrop(Image("boutonImageConcor"), o);
    };
    for (const char* nom : {"boutonImageAccVoc", "boutonImageAccVoc0"}) {
        ImageCommande* image = Image(nom);
        // The image is captured by value, so the handler knows which of the two twins the pointer
        // is over.
        image->AccepteGlisser = [this, image](TQuorixDragObject& o) {
            bool accepte = false;
            BoutonAccVocDragOver(image, o, accepte);
            return accepte;
        };
        image->Depose = [this, image](TQuorixDragObject& o) { BoutonAccVocDragDrop(image, o); };
    }
    for (const char* nom : {"boutonImagePartition", "boutonImagePartition0"}) {
        ImageCommande* image = Image(nom);
        // Any dragged object is accepted and its content is not read; the drop passes on only the
        // image that received it.
        image->AccepteGlisser = [](TQuorixDragObject&) { return true; };
        image->Depose = [this, image](TQuorixDragObject&) { AfficheVentilationNouvellePartition(image); };
    }
    // These images are both targets and sources of group drags. The image itself is captured, so
    // that ImageCube1DragOver can refuse the one the drag started from.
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
            // Before the sheets exist there is no list to show. Otherwise the menu is rebuilt just
            // before it opens, since its entries hold sheet numbers that change with the sheets.
            if (!gestionnaireFiches)
                return;
            PmnListFenPopup();
            PmnListFen->popup(p);
        };
}

ImageCommande* TFenPrinc::Image(const QString& nom) const
{
    // An unknown name gives null. Several callers use the result without a test, so the name they
    // pass must be one that ConstruitImages created.
    const auto it = m_images.find(nom);
    return it == m_images.end() ? nullptr : it->second;
}

// --- Start-up ---------------------------------------------------------------------------------

bool TFenPrinc::Echec(const QString& texte)
{
    // The recorded text keeps the constructor from calling FormCreate. It does not end Demarre, so
    // the caller has to return after this call.
    m_erreurDemarrage = texte;
    return false;
}

void TFenPrinc::Demarre()
{
    // Steps 2 and 3: the settings, the file written with defaults when missing.
    cheminConfiguration = repProgramme + QStringLiteral("quorix5.ini");
    config = std::make_unique<Configuration>(repProgramme);
    if (!config->LitConfiguration()) {
        Echec(QStringLiteral("Impossible de lire ") + cheminConfiguration);
        return;
    }
    // The workspace is built from this setting, which is why the settings are read first.
    parentWorkspace = config->parentWorkspace;

    // Steps 4 to 6: the workspace, its default files and the exports folder.
    espace = std::make_unique<EspaceTravail>(repProgramme, parentWorkspace);
    const auto choix = [this](const QString& depart) {
        // When ChoixDossier is set, it answers in place of the folder dialog.
        return ChoixDossier ? ChoixDossier(depart) : QFileDialog::getExistingDirectory(this, QString(), depart);
    };
    const bool fichiersDefaut = espace->Initialise(choix, [this](const QString& t) { Signale(t); });
    // The paths are copied before the result is tested: the error text names repProfond, and the
    // destructor needs repUtils even after a failed start.
    repWorkspace = espace->repWorkspace;
    repBin = espace->repBin;
    repUtils = espace->repUtils;
    repRapport = espace->repRapport;
    repConfig = espace->repConfig;
    repDocsExport = espace->repDocsExport;
    repBases = espace->repBases;
    repTxtRecod = espace->repTxtRecod;
    repProfond = espace->repProfond;
    if (!fichiersDefaut) {
        Echec(QStringLiteral("Impossible d'écrire ou de lire les fichiers par défaut de ") + repProfond);
        return;
    }
    listeEncodages = espace->listeEncodages;
    delimsFixes1 = espace->delimsFixes1;
    delimsFixes2 = espace->delimsFixes2;

    // Steps 7 to 9.
    formesCourantes.clear();
    segmentsCourants.clear();
    fenStatPartParPage.clear();
    fenAFCParPage.clear();
    fenCAHParPage.clear();
    // m_corpus owns the object and CorpusCourant only points to it, so the destructor clears that
    // pointer before the object goes.
    m_corpus = std::make_unique<Corpus>();
    CorpusCourant = m_corpus.get();

    // Steps 10 to 12.
    cibleDepot = new TDropTarget(this);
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
    // A negative width in the settings becomes 0.
    PanneauFond->setFixedWidth(std::max(config->tailleInitialePanneauFond, 0));

    // Steps 16 and 17.
    FixeTitreEtVersion(espace->LitFichierVersion());
    espace->LitEncodDispo();
    fichierEncodDispo = espace->fichierEncodDispo;
    encodagesDisponibles = espace->encodagesDisponibles;

    // Step 18: the message table; languages the file does not offer are disabled.
    tableMessages = std::make_unique<KVXE2userlang>(cheminMessages);
    // A cut or garbled file would give blank or shifted captions: it stops the start as a
    // missing one does.
    if (tableMessages->ChargeListeLangues() < 0 || !tableMessages->VerifieFichier()) {
        Echec(QStringLiteral("Impossible d'ouvrir le fichier des messages ") + cheminMessages);
        return;
    }
    // Only the menu is limited by what the file offers. ChoisitLangueMenu compares the code with
    // kLangues and not with the file.
    for (QAction* a : PopupMenuLangues->actions())
        a->setEnabled(tableMessages->TrouveLangue(a->objectName().left(2)));
    panneauRapport = new PanneauRapport(SheetRap, this, tableMessages.get(), repRapport, repBin);
    SheetRap->layout()->addWidget(panneauRapport);
    // Connections from this image to this window are removed first, so that one click cannot run
    // two handlers.
    Image("buttonImageAjouteRapport")->disconnect(this);
    connect(Image("buttonImageAjouteRapport"), &ImageCommande::clic, this, [this] {
        if (ExigeBase())
            panneauRapport->buttonImageAjouteRapportClick();
    });
    connect(Image("buttonImageVoirRapport"), &ImageCommande::clic, panneauRapport,
            &PanneauRapport::buttonImageVoirRapportClick);

    // Step 19: the progress bar over panel 0.
    delete jauge;
    // The gauge is a child of the status bar but not part of its layout, so StatusBar1Resize has
    // to place it. Its range of 300 gives RappelAttente a hundred steps of 3.
    jauge = new QProgressBar(StatusBar1);
    jauge->setObjectName(QStringLiteral("jauge"));
    jauge->setRange(0, 300);
    jauge->setValue(0);
    jauge->setTextVisible(false);
    jauge->setStyleSheet(QStringLiteral("QProgressBar { background: white; border: 1px solid gray; }"
                                        "QProgressBar::chunk { background: rgb(0,0,255); }"));
    m_pasJauge = 1;
    StatusBar1Resize();

    // Step 20: the configured language; any other value selects none.
    for (const char* code : kCodesDemarrage) {
        // The comparison is exact: a setting of "fr" in lower case selects no language, and the
        // captions stay as they were built.
        if (config->langueInterface == QLatin1String(code)) {
            ChoisitLangueMenu(config->langueInterface, true);
            break;
        }
    }

    // Values of the settings file that could not be used as written: said once, in the
    // language just chosen; the next rewrite of the file holds the values used.
    if (!config->Replis().empty()) {
        QString texte = Message(400);
        // The three values go to arg() in one call, so a percent sign inside a value read from the
        // file is not taken for a place marker.
        for (const Configuration::Repli& r : config->Replis())
            texte += u'\n' + Message(401).arg(r.cle, r.lue, r.utilisee);
        Signale(texte, false);
    }

    // Step 21: the group images before a base is open.
    for (const char* nom : {"ImageCube0", "ImageVaVient0"})
        Image(nom)->show();
    for (const char* nom : {"ImageCube1", "ImageCube2", "ImageVaVient1"})
        Image(nom)->hide();

    // Step 22: the text-file command, without its file dialog at start.
    premiereUtilisation = true;
    // With premiereUtilisation set, this call shows the set-up page without asking for a file. It
    // clears the flag itself, so a later click does open the dialog.
    boutonImageFichierClick();
}

void TFenPrinc::FormCreate()
{
    CreeFenNavig();
}

// Makes the navigation window docked, then follows its drag in three steps: it leaves the panel
// when the drag starts, a frame marks the dock site while it moves, and it is docked again if
// released over the site.
void TFenPrinc::CreeFenNavig()
{
    FenNavig = new TFenNavig(PanneauNavig);
    // Its form's caption is a component name; the navigation page's caption says what it is.
    FenNavig->FixeTitre(Message(4));
    PanneauNavig->layout()->addWidget(FenNavig);
    FenNavig->show();
    TFenNavig* client = FenNavig;
    connect(client, &TFenNavig::GlisseDebut, this, [this, client] {
        // A window that is already floating is simply dragged on; only a docked one has to leave
        // the panel first.
        if (client->parentWidget() == PanneauNavig)
            PanneauNavigUnDock(client);
    });
    connect(client, &TFenNavig::Glisse, this, [this](QPoint pos) {
        QRect rectDock;
        // When the panel already holds a window, SurPanneauNavig can answer yes and leave the
        // rectangle empty. The frame is then hidden instead of drawn with no size.
        if (SurPanneauNavig(pos, rectDock) && !rectDock.isEmpty()) {
            if (!RectDockNavig)
                RectDockNavig = new QRubberBand(QRubberBand::Rectangle, this);
            // The rectangle is in screen coordinates while the rubber band is a child of this
            // window, so its corner is converted and its size kept.
            RectDockNavig->setGeometry(QRect(mapFromGlobal(rectDock.topLeft()), rectDock.size()));
            RectDockNavig->show();
            RectDockNavig->raise();
        } else if (RectDockNavig)
            RectDockNavig->hide();
    });
    connect(client, &TFenNavig::Lache, this, [this, client](QPoint pos) {
        if (RectDockNavig)
            RectDockNavig->hide();
        QRect rectDock;
        // A window that never left the panel is not a top-level window, and releasing it changes
        // nothing.
        if (client->isWindow() && SurPanneauNavig(pos, rectDock))
            PanneauNavigDockDrop(client);
    });
}

// The dragged navigation window is over its dock site, which accepts it there.
bool TFenPrinc::SurPanneauNavig(QPoint posEcran, QRect& rectDock)
{
    // A hidden page is no dock site.
    if (!PanneauNavig->isVisible() || !FenNavig)
        return false;
    // The order matters: PanneauNavigGetSiteInfo records the window's width in PanneauNavigTag,
    // and PanneauNavigDockOver builds the rectangle from it. When the pointer is outside the site,
    // the second call is not made and rectDock stays as it was.
    return PanneauNavigGetSiteInfo(FenNavig).contains(posEcran) && PanneauNavigDockOver(rectDock);
}

void TFenPrinc::Signale(const QString& texte, bool erreur)
{
    // When BoiteMessage is set it receives the text and its kind, and no message box opens here.
    if (BoiteMessage) {
        BoiteMessage(texte, erreur);
        return;
    }
    if (erreur)
        QMessageBox::critical(this, QStringLiteral("Quorix"), texte);
    else
        QMessageBox::information(this, QStringLiteral("Quorix"), texte);
}

void TFenPrinc::ApplicationException(QObject* source, const QString& message)
{
    Signale(TexteException(message, source), true);
}

QString TFenPrinc::Message(int32_t numero, int32_t variante) const
{
    // Before the table exists the text is empty, so an early call gives a blank caption instead of
    // a crash.
    return tableMessages ? tableMessages->RetourneMessage(numero, variante) : QString();
}

bool TFenPrinc::eventFilter(QObject* objet, QEvent* evenement)
{
    // The filter only observes: the event still goes to the base class. Events can arrive before
    // the gauge is made, which StatusBar1Resize tests for.
    if ((objet == StatusBar1 || (!m_panneauxStatut.empty() && objet == m_panneauxStatut[0]))
        && (evenement->type() == QEvent::Resize || evenement->type() == QEvent::Move))
        StatusBar1Resize();
    return QMainWindow::eventFilter(objet, evenement);
}

// --- Gauge and status bar ----------------------------------------------------------------------

void TFenPrinc::StatusBar1Resize()
{
    if (!jauge || m_panneauxStatut.empty())
        return;
    // The panel and the gauge are both children of the status bar, so the panel's geometry can be
    // used without conversion.
    const QRect r = m_panneauxStatut[0]->geometry();
    jauge->setGeometry(r.left(), r.top(), m_panneauxStatut[0]->width(), r.height());
    jauge->raise();
}

void TFenPrinc::AvanceJauge(int32_t n)
{
    if (jauge) {
        // Zero is an order to empty the gauge. Other steps are added in 64 bits and held within
        // the range: from 290, a step of 20 gives 300, and a very large step cannot overflow.
        if (n == 0)
            jauge->setValue(jauge->minimum());
        else
            jauge->setValue(int(std::clamp<int64_t>(int64_t(jauge->value()) + n, jauge->minimum(), jauge->maximum())));
    }
    // Windows repaint during a computation, but no user input comes in, and not too often.
    if (m_traiteMessages || (m_horlogeJauge.isValid() && m_horlogeJauge.elapsed() < 30))
        return;
    // The flag keeps a paint handler that calls AvanceJauge from entering processEvents a second
    // time. The clock restarts after the events, so the pause of 30 ms counts from the end of the
    // last pass.
    m_traiteMessages = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_traiteMessages = false;
    m_horlogeJauge.start();
}

std::function<void()> TFenPrinc::RappelAttente()
{
    // Serves work of unknown length: from 0, a hundred calls bring the gauge to 300, and the next
    // one empties it. The returned function uses this window, so it must not be called after the
    // window is destroyed.
    return [this] {
        if (jauge && jauge->value() >= jauge->maximum())
            AvanceJauge(0);
        else
            AvanceJauge(3);
    };
}

void TFenPrinc::InitJauge()
{
    if (jauge)
        jauge->setValue(0);
    m_pasJauge = 1;
    AfficheTexteStatut(QString());
}

void TFenPrinc::AfficheMessageStatut(int32_t numero)
{
    m_panneauxStatut[1]->setText(Message(numero, 0));
    // repaint() draws at once instead of waiting for the event loop, so the message is visible
    // before a long computation starts.
    StatusBar1->repaint();
}

void TFenPrinc::AfficheTexteStatut(const QString& texte)
{
    m_panneauxStatut[1]->setText(texte);
}

TCouleur TFenPrinc::CouleurOnglet(int32_t index) const
{
    const auto& fonds = m_couleurs.couleursFond;
    const int32_t n = int32_t(fonds.size());
    // With no palette loaded, a light grey serves for every tab.
    if (n == 0)
        return CouleurRGB(240, 240, 240);
    if (index < 0)
        return fonds[0];
    if (index < n)
        return fonds[size_t(index)];
    // With one or two colours, n - 2 would be a negative or zero divisor below, so later pages
    // take the last colour.
    if (n <= 2)
        return fonds[size_t(n - 1)];
    // The first two colours are kept for pages 0 and 1, and the rest repeat from page 2 on. With
    // five colours, page 5 takes 2 + 3 % 3 = 2, page 6 takes 3, page 7 takes 4, and page 8 takes 2
    // again.
    return fonds[size_t(2 + (index - 2) % (n - 2))];
}

// --- Left panel --------------------------------------------------------------------------------

void TFenPrinc::ReduitPanneauFond(bool reduire)
{
    // Reducing does not remember the earlier width, and widening goes back to the configured one.
    // A caller that wants the exact width back has to save it, as boutonImageFichierClick does.
    if (reduire) {
        PanneauFond->setFixedWidth(20);
        PanBtnRetreci->setFixedWidth(20);
        BtnRetreci->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    } else {
        PanneauFond->setFixedWidth(std::max(config ? config->tailleInitialePanneauFond : 289, 0));
        PanBtnRetreci->setFixedWidth(10);
        BtnRetreci->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    }
    // The buttons stay inside their strip.
    for (QToolButton* b : {BtnRetrec, BtnRetreci, SpeedButton1})
        b->setGeometry(0, b->y(), PanBtnRetreci->maximumWidth(), b->height());
}

bool TFenPrinc::PanneauReduit() const
{
    // setFixedWidth changes the maximum width immediately, while width() may wait for the layout.
    // The width alone decides: a panel narrowed step by step from 29 to 19 counts as reduced too.
    return PanneauFond->maximumWidth() < 21;
}

void TFenPrinc::BtnRetreciClick()
{
    ReduitPanneauFond(!PanneauReduit());
}

void TFenPrinc::BtnRetrecClick()
{
    // The pointer is moved by the same 10 pixels as the strip, so it stays over the button for the
    // next click. The width stops at 0.
    PanneauFond->setFixedWidth(std::max(PanneauFond->maximumWidth() - 10, 0));
    QCursor::setPos(QCursor::pos() - QPoint(10, 0));
}

void TFenPrinc::SpeedButton1Click()
{
    PanneauFond->setFixedWidth(PanneauFond->maximumWidth() + 10);
    QCursor::setPos(QCursor::pos() + QPoint(10, 0));
}

// --- Docking of the navigation window ---------------------------------------------------------

int TFenPrinc::PanneauNavigClients() const
{
    // Only layout items that hold a widget are counted, so a spacer does not pass for a docked
    // window.
    int n = 0;
    for (int i = 0; i < PanneauNavig->layout()->count(); ++i)
        if (PanneauNavig->layout()->itemAt(i)->widget())
            ++n;
    return n;
}

QRect TFenPrinc::PanneauNavigGetSiteInfo(QWidget* client)
{
    // Kept for PanneauNavigDockOver and PanneauNavigDockDrop, which use it as the width of the
    // dock.
    PanneauNavigTag = client->width();
    QWidget* parent = PanneauNavig->parentWidget();
    // An empty panel has no useful size of its own, so the site is as wide as the client and as
    // high as the page's contents. An occupied panel offers its own rectangle.
    if (PanneauNavigClients() == 0)
        return QRect(parent->mapToGlobal(parent->contentsRect().topLeft()), QSize(client->width(), parent->contentsRect().height()));
    return QRect(PanneauNavig->mapToGlobal(QPoint(0, 0)), PanneauNavig->size());
}

bool TFenPrinc::PanneauNavigDockOver(QRect& rectDock)
{
    if (PanneauNavigClients() == 0) {
        QWidget* parent = PanneauNavig->parentWidget();
        rectDock = QRect(parent->mapToGlobal(parent->contentsRect().topLeft()),
                         QSize(PanneauNavigTag, parent->contentsRect().height()));
    }
    // With a window already docked the answer is still yes, but rectDock keeps the value the
    // caller passed.
    return true;
}

void TFenPrinc::PanneauNavigDockDrop(QWidget* client)
{
    // A window already docked is not moved again. A floating one gets the panel as parent, goes to
    // the top of the layout and is shown, since setParent hides a widget.
    if (client->parentWidget() != PanneauNavig || client->isWindow()) {
        client->setParent(PanneauNavig);
        static_cast<QVBoxLayout*>(PanneauNavig->layout())->insertWidget(0, client);
        client->show();
    }
    // The width was measured by the last call of PanneauNavigGetSiteInfo, so a drop must follow
    // such a call.
    PanneauNavig->setFixedWidth(std::max(PanneauNavigTag, 0));
    // Applies the new width now instead of at the next pass of the event loop.
    PanneauNavig->parentWidget()->layout()->activate();
}

bool TFenPrinc::PanneauNavigUnDock(QWidget* client)
{
    if (PanneauNavig->layout()->indexOf(client) < 0)
        return false;
    // Counted before the removal, so 1 means that the panel is about to be empty. The width fixed
    // by PanneauNavigDockDrop is then released, and the panel can follow its page again.
    if (PanneauNavigClients() == 1) {
        PanneauNavig->setMinimumWidth(0);
        PanneauNavig->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // Taken while the window is still docked, because changing its parent loses its place on the
    // screen. setGeometry then puts the floating window exactly where it was.
    const QRect ecran(client->mapToGlobal(QPoint(0, 0)), client->size());
    PanneauNavig->layout()->removeWidget(client);
    // A tool window of the main window: above it, and gone with it.
    client->setParent(this, Qt::Tool);
    client->setGeometry(ecran);
    client->show();
    return true;
}

// --- Clean exit --------------------------------------------------------------------------------

void TFenPrinc::NettoieFichiersTemporaires()
{
    // A file that cannot be deleted stays; the next one is tried.
    for (const char* nom : kFichiersTemporaires) {
        const QString chemin = CheminOutil(QString::fromLatin1(nom));
        // isFile() leaves alone a folder that happens to have one of these names.
        if (QFileInfo(chemin).isFile())
            QFile::remove(chemin);
    }
    // Nothing in the bases folder goes: every base there is a user's (a text named in.txt makes
    // a base "in"). The preparation's temporary base goes, when this run made it.
    NettoieFichiersPreparation();
}

// The window closes even when the settings cannot be written; the user is only told of it first.
// The width saved is the present width of the left panel.
void TFenPrinc::ImageSortiePropreClick()
{
    NettoieFichiersTemporaires();
    if (config && !config->EcritConfiguration(PanneauFond->maximumWidth()))
        Signale(QStringLiteral("Impossible d'écrire ") + cheminConfiguration, true);
    close();
}

// --- Languages ---------------------------------------------------------------------------------

QAction* TFenPrinc::ActionLangue(const QString& code) const
{
    for (QAction* a : PopupMenuLangues->actions())
        if (a->objectName().left(2) == code)
            return a;
    return nullptr;
}

void TFenPrinc::BtnChangerLangueClick()
{
    const QWidget* image = Image("ImageLangueUtilisateur");
    PopupMenuLangues->popup(mapToGlobal(image->mapTo(this, QPoint(30, 30))));
}

// An unknown code, or a call before the message table exists, changes nothing and gives false.
// Otherwise the table and the collation switch before TraduitFenPrinc reads the captions again.
// The code is then put in config, to be stored at the next write of the settings.
bool TFenPrinc::ChoisitLangueMenu(const QString& code, bool demarrage)
{
    const Langue* langue = nullptr;
    for (const Langue& l : kLangues)
        if (QString::fromLatin1(l.nom).left(2) == code)
            langue = &l;
    if (!langue || !tableMessages)
        return false;
    tableMessages->ChoisitLangue(code);
    quorix::Collateur::FixeLangueInterface(code);
    Image("ImageLangueUtilisateur")->setPixmap(Drapeau(langue->drapeau, code));
    if (langue->polices) {
        // Not undone by a later language.
        std::vector<QWidget*> controles{FenMerePageFond};
        // At the start, Russian leaves the left lists in their own font. Chosen later from the
        // menu it changes both page controls, as Greek does in either case.
        if (!(demarrage && code == QLatin1String("RU")))
            controles.push_back(ListesGauche);
        for (QWidget* w : controles) {
            QFont f = w->font();
            f.setFamily(config->policeInterface);
            w->setFont(f);
        }
    }
    TraduitFenPrinc();
    m_langueCourante = code;
    config->langueInterface = code;
    return true;
}

void TFenPrinc::TraduitFenPrinc()
{
    // Pairs an image name with the message number of its tooltip. A name without an image is
    // skipped, so an entry may stay here after its image is removed.
    static const std::pair<const char*, int> bulles[] = {
        {"ImageLangueUtilisateur", 164}, {"boutonImageFichier", 1}, {"boutonImageBase", 21},
        {"boutonImageExporter", 282}, {"boutonImageMode", 283}, {"boutonImageConcor0", 22},
        {"boutonImageConcor", 22}, {"boutonImageCarteSections0", 23}, {"boutonImageCarteSections", 23},
        {"boutonImageGroupeFormes", 25}, {"boutonImageSegments", 24}, {"boutonImagePartition", 9},
        {"ImageCube0", 28}, {"ImageCube1", 28}, {"ImageCube2", 28}, {"buttonImageAjouteRapport", 31},
        {"buttonImageVoirRapport", 32}, {"boutonImageFichePrecedente", 34},
        {"boutonImageGestionnaireFiches", 35}, {"boutonImageFicheSuivante", 36}, {"boutonImageAide", 33},
        {"ImageSortiePropre", 38}, {"boutonImageSpecificites", 76}, {"boutonImageAFC", 127},
        {"boutonImageCAH", 130}, {"boutonImageAccVoc", 133}, {"boutonImageZipf", 132}};
    for (const auto& [nom, numero] : bulles)
        if (ImageCommande* image = Image(QString::fromLatin1(nom)))
            image->setToolTip(Message(numero, 1));

    ListesGauche->setTabText(0, Message(4));
    ListesGauche->setTabText(1, Message(5));
    if (panneauRapport) {
        panneauRapport->BtnSauvRapport->setText(Message(6));
        panneauRapport->BtnEliminerElementRapport->setText(Message(68));
    }
    // The tabs at 0 and 1 are made with the form. The third is named by position as the
    // dictionary, so it has to stand at index 2.
    if (ListesGauche->count() >= 3) {
        ListesGauche->setTabText(2, Message(8));
        if (auto* dictionnaire = qobject_cast<TFenDicNum*>(fenDicNum.data())) {
            dictionnaire->Traduit(Message(15), Message(16), Message(18));
            if (BaseOuverte())
                dictionnaire->AfficheStatut();
        }
    }
    // From the fourth tab on, position no longer tells which is which, so these tabs are
    // recognised by their object names.
    if (ListesGauche->count() > 3) {
        for (int i = 0; i < ListesGauche->count(); ++i) {
            const QString nom = ListesGauche->widget(i)->objectName();
            if (nom == QLatin1String("OngletSpecs"))
                ListesGauche->setTabText(i, Message(235));
            else if (nom == QLatin1String("OngletSR"))
                ListesGauche->setTabText(i, Message(24, 1));
        }
    }
    if (FenMerePageFond->count() > 0)
        FenMerePageFond->setTabText(0, Message(20));
    if (FenMerePageFond->count() > 1)
        FenMerePageFond->setTabText(1, Message(150));
    if (fenStatCorpus) {
        // One number per tab, in tab order. The loop stops at the shorter of the two lists, so a
        // tab that is not there yet does no harm.
        const int numeros[] = {193, 22, 133, 132};
        for (int i = 0; i < 4 && i < fenStatCorpus->PageControlStatCorpus->count(); ++i)
            fenStatCorpus->PageControlStatCorpus->setTabText(i, Message(numeros[i]));
    }
    // Made once and kept, the concordance would otherwise keep the language it was made in.
    if (auto* concor = qobject_cast<TFenConcor*>(fenConcor.data()))
        concor->Traduit();
    if (FenNavig)
        FenNavig->FixeTitre(Message(4));
    TraduitFenParametrage();
    TraduitFenPreparation();
}

void TFenPrinc::TraduitFenParametrage()
{
    // Nothing is done while no set-up page exists; OuvreParametrageCorpus calls this method again
    // for each page it makes.
    QWidget* dialogue = FenParametrageCorpus.data();
    if (!dialogue)
        return;
    dialogue->setWindowTitle(Message(172));
    static const std::tuple<const char*, const char*, int> textes[] = {
        {"LabelNomFichierTexte", "", 190}, {"LabelRepertoireCorpus", "", 266},
        {"LabelPrevisualisationTexte", "", 287}, {"LabelDelimiteursCorpus", "", 41},
        {"LabelDelimiteursSectionCorpus", "", 165}, {"CheckBoxRCCorpus", "", 168},
        {"LabelPoliceAffichage", "", 26}, {"LabelEncodage", "", 158},
        {"LabelTitreSelectFichier", "1 -", 189}, {"LabelTitreSelectEncodage", "2 -", 288},
        {"LabelTitreParamSegmentation", "3 -", 289}, {"LabelRCCorpus", "", 168}};
    for (const auto& [nom, prefixe, numero] : textes) {
        const QString texte = QString::fromLatin1(prefixe) + Message(numero);
        // A control that is not found gives null, both casts then give null too, and the entry is
        // skipped. Labels and buttons can share the table because the casts sort them:
        // LabelTitreParamSegmentation shows "3 -" followed by message 289.
        QWidget* controle = dialogue->findChild<QWidget*>(QString::fromLatin1(nom));
        if (auto* etiquette = qobject_cast<QLabel*>(controle))
            etiquette->setText(texte);
        else if (auto* bouton = qobject_cast<QAbstractButton*>(controle))
            bouton->setText(texte);
    }
}

// Also sets the path of the message file, so it must run once repConfig is known and before the
// message table is made.
void TFenPrinc::FixeTitreEtVersion(const QString& version)
{
    setWindowTitle(QStringLiteral("Quorix") + version);
    LabelLangVersion->setText(QStringLiteral("v") + version);
    cheminMessages = repConfig + QStringLiteral("bebal.xtx");
}

// --- Pages, tabs and the window list -------------------------------------------------------------

void TFenPrinc::AfficheFiche(int32_t page, int32_t onglet)
{
    // A page that does not exist, such as -1, changes nothing, so callers can pass a position
    // without testing it.
    if (page < 0 || page >= FenMerePageFond->count())
        return;
    {
        // The page control is silent only for this change: the closing brace ends the blocker
        // before the tab is shown.
        const QSignalBlocker bloque(FenMerePageFond);
        FenMerePageFond->setCurrentIndex(page);
    }
    // True only for the first tab of a page numbered 2 or more; pages 0 and 1 always give false.
    partitionPremierOnglet = page >= 2 && onglet == 0;
    if (page == 0)
        MontreOnglet(fenPreparation, onglet);
    else if (page == 1 && fenStatCorpus)
        MontreOnglet(fenStatCorpus, onglet);
    else if (page >= 2 && size_t(page) < fenStatPartParPage.size())
        MontreOnglet(fenStatPartParPage[size_t(page)], onglet);
    if (gestionnaireFiches)
        gestionnaireFiches->FixeFicheCourante(page, onglet);
}

void TFenPrinc::FenMerePageFondChange(int index)
{
    if (gestionnaireFiches)
        gestionnaireFiches->FixeFicheCourante(index, 0);
    // A click on a page leads to its first tab, whichever tab that page showed before.
    AfficheFiche(index, 0);
}

void TFenPrinc::MasqueFeuilles(bool masquer)
{
    // The sheets are reset when the pages are shown as well as when they are hidden. To bring back
    // the earlier sheets, a caller must copy gestionnaireFiches before this call.
    FenMerePageFond->setVisible(!masquer);
    if (gestionnaireFiches)
        gestionnaireFiches->ReinitialiseFiches();
}

void TFenPrinc::ReinitialiseFeuilles()
{
    gestionnaireFiches = std::make_unique<gestionnaireFiches14>();
    // Entries 0 and 1 are fillers for the two fixed pages, so a page number can be used directly
    // as an index: the window of page 2 is entry 2.
    for (auto* liste : {&pagesCentrales, &fenStatPartParPage, &fenAFCParPage, &fenCAHParPage})
        liste->assign(2, nullptr);
    // Pages go from the last down to 2, because each removal shifts the pages after it.
    // removeTab() does not destroy the page, so it is deleted separately.
    for (int i = FenMerePageFond->count() - 1; i >= 2; --i) {
        QWidget* page = FenMerePageFond->widget(i);
        FenMerePageFond->removeTab(i);
        delete page;
    }
}

void TFenPrinc::BasculeBouton(QWidget* montree, QWidget* cachee, bool drapeau)
{
    montree->setVisible(drapeau);
    cachee->setVisible(!drapeau);
    montree->raise();
}

bool TFenPrinc::BaseOuverte() const
{
    // A loaded base without items counts as closed, and the commands that need a base stay idle.
    return baseCourante && baseCourante->Nbitem() > 0;
}

void TFenPrinc::FixeBaseCourante(std::unique_ptr<baseQuorix14> base)
{
    // The assignment destroys the previous base, so a plain pointer to it is no longer valid from
    // here on. The one used by group drags is replaced at once, and the concordance commands
    // compare bases before they use their window. A null base is allowed and closes the current
    // one.
    baseCourante = std::move(base);
    TTgenDragObject::BaseCourante = baseCourante.get();
}

void TFenPrinc::PmnListFenPopup()
{
    PmnListFen->clear();
    if (!gestionnaireFiches)
        return;
    // The number -1 asks for the current sheet, which the loop then recognises by its title.
    const QString titreCourant = gestionnaireFiches->RetourneTitreFiche(-1);
    for (int32_t n = 0; n < gestionnaireFiches->RetourneNbFichesAffichees(); ++n) {
        const QString titre = gestionnaireFiches->RetourneTitreFiche(n);
        const int premiere = IconeGenre(gestionnaireFiches->RetourneTypeFiche(n));
        // An AFC sheet gets icon 2, or 3 when it is current. A sheet of unknown kind gets icon 0
        // in both cases.
        const int icone = premiere < 0 ? 0 : premiere + (titre == titreCourant ? 1 : 0);
        QAction* a = PmnListFen->addAction(IconeGestVues(icone), QString::number(n + 1) + u' ' + titre);
        a->setData(icone);
        // The entry keeps the sheet's number in the list, which holds only because the menu is
        // filled again before each opening.
        connect(a, &QAction::triggered, this, [this, n] { AfficheFenetreListe(n); });
    }
}

void TFenPrinc::AfficheFenetreListe(int32_t numero)
{
    if (!gestionnaireFiches)
        return;
    const PositionFiche p = gestionnaireFiches->RetournePositionFiche(numero);
    AfficheFiche(p.page, p.onglet);
    // A choice from the list is entered in the history; the previous and next commands make no
    // such call.
    gestionnaireFiches->InsereHistorique(p.page, p.onglet);
}

void TFenPrinc::BtnListFenClick()
{
    if (!gestionnaireFiches)
        return;
    QWidget* image = Image("boutonImageGestionnaireFiches");
    // One of the two twins is hidden, and the menu has to open under the one on show.
    if (!image->isVisible())
        image = Image("boutonImageGestionnaireFiches0");
    PmnListFenPopup();
    PmnListFen->popup(image->mapToGlobal(QPoint(2, 50)));
}

void TFenPrinc::boutonImageFichePrecedenteClick()
{
    if (!gestionnaireFiches)
        return;
    const PositionFiche p = gestionnaireFiches->FichePrecedente();
    AfficheFiche(p.page, p.onglet);
}

void TFenPrinc::BtnFenSuivClick()
{
    if (!gestionnaireFiches)
        return;
    const PositionFiche p = gestionnaireFiches->FicheSuivante();
    AfficheFiche(p.page, p.onglet);
}

bool TFenPrinc::EstFicheAffichee(int32_t page, int32_t onglet) const
{
    return gestionnaireFiches && gestionnaireFiches->EstAffichee(page, onglet);
}

QString TFenPrinc::NomImageProposee(const QString& nomDefaut) const
{
    return repWorkspace + (nomDefaut.isEmpty() ? QStringLiteral("image.bmp") : nomDefaut);
}

bool TFenPrinc::EnregistreImage(const QImage& image, const QString& nomDefaut)
{
    const QString filtre = QStringLiteral("*.bmp");
    const QString propose = NomImageProposee(nomDefaut);
    const QString choisi = ChoixFichierEnregistrement ? ChoixFichierEnregistrement(propose, filtre)
                                                      : QFileDialog::getSaveFileName(this, QString(), propose, filtre);
    // An empty name means that the choice was cancelled and gives false, as a failed write does.
    // The format is named here, so the file is a BMP whatever extension was typed.
    return !choisi.isEmpty() && image.save(choisi, "BMP");
}

QString TFenPrinc::TypeFicheCourante() const
{
    if (!gestionnaireFiches)
        return {};
    // The current sheet is held as an id, which is first turned into its number in the list, the
    // form RetourneTypeFiche is given elsewhere too.
    return gestionnaireFiches->RetourneTypeFiche(
        gestionnaireFiches->RetourneNumeroFiche(gestionnaireFiches->RetourneIdCourant()));
}

int32_t TFenPrinc::PageCourante() const
{
    return gestionnaireFiches ? gestionnaireFiches->RetournePageCourante() : -1;
}

// --- Commands that need a base -------------------------------------------------------------------

bool TFenPrinc::ExigeBase()
{
    // Shows no message, so a command called without a base simply does nothing.
    return BaseOuverte();
}

// Puts the corpus set-up page in place of the sheets, then takes it away again if a base is open,
// its pages were showing and no text was chosen. The earlier state has to be read first, because
// MasqueFeuilles and ReduitPanneauFond overwrite it.
void TFenPrinc::boutonImageFichierClick()
{
    // What a command that takes no text puts back: the open base's pages, their sheets and the
    // left panel as they were.
    const bool pagesMontrees = BaseOuverte() && gestionnaireFiches && !FenMerePageFond->isHidden();
    // A full copy is needed, since MasqueFeuilles resets the manager. When there are no pages to
    // bring back, an empty one stands in and is not used.
    const gestionnaireFiches14 fiches = pagesMontrees ? *gestionnaireFiches : gestionnaireFiches14();
    const bool panneauReduit = PanneauReduit();
    const int largeurPanneau = PanneauFond->maximumWidth();
    const bool parametrage = parametrageOuvert;

    MasqueFeuilles(true);
    ReduitPanneauFond(true);
    OuvreParametrageCorpus();
    // At start the page shows without its file dialog.
    const bool texteChoisi =
        !premiereUtilisation && qobject_cast<TFenParametrageCorpus*>(FenParametrageCorpus.data())->ImageFichier2Click();
    // Kept in a local variable because the flag is cleared now, while the test below still has to
    // know that this was the start.
    const bool demarrage = premiereUtilisation;
    premiereUtilisation = false;
    parametrageOuvert = true;
    // At the start, or without a base, there is nothing to bring back and the set-up page stays.
    if (demarrage || !BaseOuverte())
        return;
    if (texteChoisi || !pagesMontrees) {
        // The set-up page stands in place of the base's pages until a base is open again: the
        // commands that would show them are switched off rather than do nothing.
        ActiveCommandesBase(false);
        return;
    }
    // The page is hidden now and destroyed only once control is back in the event loop, as code of
    // the page may still be running.
    if (QWidget* page = FenParametrageCorpus.data()) {
        page->hide();
        page->deleteLater();
    }
    FenMerePageFond->show();
    *gestionnaireFiches = fiches;
    ReduitPanneauFond(panneauReduit);
    // ReduitPanneauFond(false) restores the configured width, and this line the exact one: a panel
    // configured at 289 and widened twice goes back to 309.
    PanneauFond->setFixedWidth(largeurPanneau);
    parametrageOuvert = parametrage;
}

void TFenPrinc::OuvreParametrageCorpus()
{
    if (QWidget* ancien = FenParametrageCorpus.data()) {
        // Later: this may run inside a handler of the old page.
        ancien->hide();
        ancien->deleteLater();
    }
    auto* dialogue = new TFenParametrageCorpus(ZoneClient, this);
    FenParametrageCorpus = dialogue;
    ZoneClient->layout()->addWidget(dialogue);
    // The translation finds the page through FenParametrageCorpus, so it has to come after that
    // pointer is set.
    TraduitFenParametrage();
    // Each new page starts with this delimiter set, while the name and folder shown are those of
    // the current text.
    dialogue->EditDelimiteursCorpus->setText(QStringLiteral(".,:;!?/_-\"'()[]{}$"));
    dialogue->LabelNomCourt->setText(texteCourant.nomTexte);
    dialogue->LabelRepertoire->setText(texteCourant.repTexte);
    dialogue->show();
}

TFenParametrageCorpus* TFenPrinc::AssureParametrageCorpus()
{
    // A page of another class counts as none, and a new set-up page takes its place.
    auto* dialogue = qobject_cast<TFenParametrageCorpus*>(FenParametrageCorpus.data());
    if (!dialogue) {
        OuvreParametrageCorpus();
        dialogue = qobject_cast<TFenParametrageCorpus*>(FenParametrageCorpus.data());
    }
    return dialogue;
}

void TFenPrinc::TransmetTexteParametrage(const QString& delimFormes, const QString& delimSections)
{
    texteCourant.FixeChemin(texteCourant.cheminTexte);
    TFenParametrageCorpus* dialogue = AssureParametrageCorpus();
    dialogue->FixeFichierTexte(texteCourant.cheminTexte, delimFormes, delimSections);
    dialogue->show();
}

bool TFenPrinc::ChoisitFichierTexte(const QString& dossier, const QString& nom)
{
    TOptionsOpenDialog dialogue(this);
    dialogue.setNameFilter(Message(202).trimmed() + QStringLiteral(" (*.txt)"));
    if (!dossier.isEmpty())
        dialogue.setDirectory(dossier);
    if (!nom.isEmpty())
        dialogue.selectFile(nom);
    // When the dialog is cancelled, texteCourant keeps the text it had.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return false;
    texteCourant.FixeChemin(dialogue.selectedFiles().first());
    return true;
}

QString TFenPrinc::RetourneEncodageDetecte(const QString& chemin) const
{
    return quorix::RetourneEncodageDetecte(repUtils, chemin);
}

const InterfaceMessages* TFenPrinc::Messages() const
{
    return tableMessages.get();
}

QString TFenPrinc::PoliceFeuilles() const
{
    return FenMerePageFond ? FenMerePageFond->font().family() : QString();
}

void TFenPrinc::FixeDelimiteurs(const QString& formes, const QString& sections)
{
    // The delimiters are only stored here; the next call of SegmenteTexte passes them on.
    delimiteursFormes = formes;
    delimiteursSections = sections;
}

bool TFenPrinc::EcritConfiguration()
{
    return config && config->EcritConfiguration(PanneauFond->maximumWidth());
}

void TFenPrinc::MontreFeuilles()
{
    FenMerePageFond->show();
}

bool TFenPrinc::SegmenteTexte(const QString& cheminTexte)
{
    // A path of "0" counts as no text, like an empty one, and leaves the current base paths
    // unchanged.
    if (cheminTexte.isEmpty() || cheminTexte == QLatin1String("0"))
        return false;
    bool ok = false;
    {
        // The wait cursor lasts until the closing brace, whether Segmente succeeds or fails.
        CurseurSablier sablier;
        AfficheMessageStatut(173);
        // The structure is filled by position, with delimsFixes2 ahead of delimsFixes1, so this
        // order must match that of its fields.
        const ParametresSegmentation p{repUtils,     repBases,          delimsFixes2,
                                       delimsFixes1, delimiteursFormes, delimiteursSections};
        ok = texteCourant.Segmente(cheminTexte, p, tableMessages.get(), RappelJauge(),
                                   [this](const QString& t) { AfficheTexteStatut(t); },
                                   [this](const QString& t) { Signale(t, true); });
    }
    // The base the check reads and the open command opens.
    dossierBase = texteCourant.repBaseSegmentee;
    nomCourtBase = texteCourant.nomCourtBase;
    // The gauge is emptied after a failure as well, so a half-filled bar does not stay behind.
    if (jauge)
        jauge->setValue(0);
    return ok;
}

bool TFenPrinc::OuvreAuSurvol(bool& drapeau, const QPointer<QWidget>& fenetre, const std::function<void()>& ouvre)
{
    if (!ExigeBase())
        return false;
    // A drag-over can repeat for as long as the pointer moves. Clearing the flag keeps ouvre from
    // running each time, while a window that has been destroyed is opened again even with the flag
    // down.
    if (drapeau || !fenetre) {
        ouvre();
        drapeau = false;
    }
    return true;
}

// --- Concordance ----------------------------------------------------------------------------------

int32_t TFenPrinc::IndexOngletCorpus(const QString& nom) const
{
    const TFormStatCorpus* corpus = fenStatCorpus;
    if (!corpus || !corpus->PageControlStatCorpus)
        return 0;
    // A name that is not found gives 0, the index of the first tab.
    for (int i = 0; i < corpus->PageControlStatCorpus->count(); ++i)
        if (corpus->PageControlStatCorpus->widget(i)->objectName() == nom)
            return i;
    return 0;
}

// Makes the concordance window at the first call and keeps it afterwards, moving it to the current
// base when that has changed. Its tab is then made visible, entered in the history and brought to
// the front.
void TFenPrinc::BoutonConcorDropClick()
{
    if (!ExigeBase())
        return;
    auto* concor = qobject_cast<TFenConcor*>(fenConcor.data());
    if (!concor) {
        HoteConcordance hote;
        // Functions are passed instead of values, so the window reads the settings when it needs
        // them and sees later changes. They capture this main window, which must therefore outlive
        // the concordance.
        hote.policeResultats = [this] { return config->policeResultats; };
        hote.taillePoliceResultats = [this] { return config->taillePoliceResultats; };
        hote.directionTexte = [this] { return config->directionTexte; };
        hote.dossierOutils = [this] { return repUtils; };
        hote.couleurCourante = [this] { return CouleurCourante(); };
        hote.avanceJauge = RappelJauge();
        hote.afficheOccurrencesCarte = [this](const std::vector<int32_t>& positions) {
            AfficheOccurrencesCarte(positions);
        };
        hote.signaleErreur = [this](const QString& texte) { Signale(texte, true); };
        QWidget* onglet = fenStatCorpus ? fenStatCorpus->TabConcordances : nullptr;
        concor = new TFenConcor(onglet, tableMessages.get(), baseCourante.get(), std::move(hote));
        // Makes it a plain child widget, so that it can stand inside the tab and not as a window
        // of its own.
        concor->setWindowFlags(Qt::Widget);
        if (onglet)
            PlaceDansOnglet(onglet, concor);
        fenConcor = concor;
        // Registered once, when the window is made. Both functions look fenConcor up at each call,
        // so after the window is destroyed the first answers no and the second does nothing.
        if (panneauRapport)
            panneauRapport->FixeConstructeur(
                QStringLiteral("CONCORDANCES"),
                {[this](int32_t) { return qobject_cast<TFenConcor*>(fenConcor.data()) != nullptr; },
                 [this](int32_t) {
                     if (auto* c = qobject_cast<TFenConcor*>(fenConcor.data()))
                         c->AjouteAuRapport();
                 }});
    } else if (concor->Base() != baseCourante.get()) {
        // A window left on a replaced base starts afresh on the current one.
        concor->FixeBase(baseCourante.get());
    }
    concor->show();
    // Looked up by name at each call, so the tab may move among its neighbours.
    const int32_t t = IndexOngletCorpus(QStringLiteral("TabConcordances"));
    if (fenStatCorpus)
        fenStatCorpus->PageControlStatCorpus->setTabVisible(t, true);
    if (gestionnaireFiches) {
        // The sheet is declared shown and added to the history before AfficheFiche makes it the
        // current one.
        gestionnaireFiches->MontreFiche(1, t);
        gestionnaireFiches->AjouteHistorique(1, t);
    }
    AfficheFiche(1, t);
}

void TFenPrinc::BoutonConcorDropDragOver(QObject* emetteur, TQuorixDragObject& source, bool& accepte)
{
    // The window takes the test; until it exists nothing is accepted.
    accepte = false;
    // Hovering can open the window through the click handler, so the user can go on dragging into
    // it. Without a base the answer stays no.
    if (!OuvreAuSurvol(ouvrirConcorAuSurvol, fenConcor, [this] { BoutonConcorDropClick(); }))
        return;
    if (auto* concor = qobject_cast<TFenConcor*>(fenConcor.data()))
        accepte = concor->ConcorEditHTMLDragOver(emetteur, source);
}

void TFenPrinc::BoutonConcorDropDragDrop(QObject* emetteur, TQuorixDragObject& source)
{
    if (!ExigeBase())
        return;
    auto* concor = qobject_cast<TFenConcor*>(fenConcor.data());
    // A drop that comes before any drag-over (a command of another window) opens the window.
    if (!concor || concor->Base() != baseCourante.get()) {
        // The click handler covers both cases: it makes a missing window, and it moves one left on
        // an old base to the current base.
        BoutonConcorDropClick();
        concor = qobject_cast<TFenConcor*>(fenConcor.data());
        if (!concor)
            return;
    }
    concor->ConcorEditHTMLDragDrop(emetteur, source);
    // Asked for again after the drop, since the window and its tab may only just have been opened.
    const int32_t t = IndexOngletCorpus(QStringLiteral("TabConcordances"));
    if (gestionnaireFiches)
        gestionnaireFiches->MontreFiche(1, t);
    AfficheFiche(1, t);
}

// --- Current forms and the group queue -----------------------------------------------------------

void TFenPrinc::FixeTermeCourant(int32_t terme)
{
    // Forms and segments exclude each other: one list receives the term and the other stays empty.
    // Without a base both are empty.
    formesCourantes.clear();
    segmentsCourants.clear();
    if (!baseCourante)
        return;
    // A number below Nbform() is stored as it is. Others are stored as segments, counted from
    // Nbart() + 1: with Nbart() at 1000, term 1001 becomes segment 0.
    if (terme < baseCourante->Nbform())
        formesCourantes.push_back(terme);
    else
        segmentsCourants.push_back(terme - baseCourante->Nbart() - 1);
}

void TFenPrinc::AjouteGroupe(std::shared_ptr<Tgen> groupe)
{
    if (!groupe)
        return;
    Image("ImageCube1")->setToolTip(groupe->RetourneLibelle());
    // Kept apart from the queue, because this is the group that ImageCube1StartDrag hands out.
    dernierGroupe = groupe;
    // The queue holds one group per label, the newest in front. The removal comes before the
    // insertion, or the new group would be removed as well. With 20 groups queued, a new label
    // makes 21 and the one at the back leaves; a known label replaces its old group and the count
    // stays at 20.
    std::erase_if(queueTgen, [&](const std::shared_ptr<Tgen>& g) { return g->RetourneLibelle() == groupe->RetourneLibelle(); });
    queueTgen.push_front(std::move(groupe));
    while (queueTgen.size() > 20)
        queueTgen.pop_back();
    QueueChangee();
}

bool TFenPrinc::ImageCube1DragOver(QObject* image, TQuorixDragObject& source)
{
    // Only a group can be dropped, and not on the image the drag started from.
    return dynamic_cast<TTgenDragObject*>(&source) && source.Source != image;
}

void TFenPrinc::ImageCube1DragDrop(TQuorixDragObject& source)
{
    if (!ExigeBase())
        return;
    if (auto* objet = dynamic_cast<TTgenDragObject*>(&source)) {
        std::shared_ptr<Tgen> groupe;
        {
            const CurseurSablier sablier;
            // The count is held between 0 and the number of entities really present: an Nb of -1
            // gives 0, and an Nb of 12 with 10 entities gives 10, so Tgen is not told to read past
            // the end.
            groupe = std::make_shared<Tgen>(baseCourante.get(), objet->Entites.data(),
                                            int32_t(std::min<size_t>(size_t(std::max(objet->Nb, 0)), objet->Entites.size())),
                                            objet->Nom, -1);
        }
        // Without a colour in the drag, the group keeps the one Tgen gave it.
        if (objet->ACouleur())
            groupe->Couleur = objet->Couleur;
        AjouteGroupe(std::move(groupe));
    }
    // The images of a filled queue take the place of the empty ones; VideQueue brings ImageCube1
    // back in place of ImageCube2.
    for (const char* nom : {"ImageCube0", "ImageCube1", "ImageVaVient0"})
        Image(nom)->hide();
    for (const char* nom : {"ImageCube2", "ImageVaVient1"})
        Image(nom)->show();
}

std::shared_ptr<TQuorixDragObject> TFenPrinc::ImageCube1StartDrag(QObject* image)
{
    // Until a first group has been made, there is nothing to drag.
    if (!dernierGroupe)
        return nullptr;
    auto objet = std::make_shared<TTgenDragObject>(image, dernierGroupe->NbEntites, dernierGroupe->Couleur, QString());
    // Copies no more entities than the shorter of the two lists holds, so a size that differs from
    // NbEntites cannot cause a write past the end.
    std::copy_n(dernierGroupe->Entites.begin(), std::min<size_t>(dernierGroupe->Entites.size(), objet->Entites.size()),
                objet->Entites.begin());
    objet->Nom = dernierGroupe->RetourneLibelle();
    return objet;
}

void TFenPrinc::VideQueue()
{
    queueTgen.clear();
    Image("ImageCube0")->hide();
    Image("ImageCube1")->show();
    Image("ImageCube2")->hide();
    // Called last, once the queue and its images agree.
    QueueChangee();
}
