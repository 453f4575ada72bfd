/*
 * Shows a correspondence analysis in one window with three pages: the map or tree, the eigenvalue
 * histogram and the factor table. The model holds the layout and the selection, and the window
 * turns mouse, keys, drops and menus into calls on it, then asks for a repaint. The paint surface
 * forwards its events here and is drawn by Dessine. Commands on the corpus, the settings and the
 * report go through the host. A press or a keyboard menu records what was pointed at, and the
 * later release or command works on that record, so the press has to come first.
 */
#include "TFenGrapheAFC.h"

#include "Configuration.h"
#include "ClavierVues.h"
#include "CurseurSablier.h"
#include "DispositionFenetre.h"
#include "IconesMenus.h"
#include "InterfaceMessages.h"
#include "ModeleFacteursAFC.h"
#include "PartiesTexte.h"
#include "Partition.h"
#include "Rapport.h"
#include "RapportAFC.h"
#include "TFenGrapheAFCExtraitTextePartie.h"
#include "TFenParamAFC2.h"
#include "TFenParamAFC3.h"
#include "TQuorixDragObject.h"
#include "TexteUtf8.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The kind under which the host numbers the maps' report items.
const QString kGenreRapport = QStringLiteral("AFC");

// The histogram's bars (the design's byte order: red in the lowest byte).
constexpr TCouleur kCouleurBarres = 0xE8940C;
// The paint box: it draws what the map lays out and hands its events to the map.
class SurfaceCarteAFC : public QWidget {
public:
    SurfaceCarteAFC(TFenGrapheAFC& carte, QWidget* parent) : QWidget(parent), m_carte(carte)
    {
        setObjectName(QStringLiteral("Surface"));
        setCursor(Qt::CrossCursor);
        setAcceptDrops(true);
        // A point whose label found no place shows it under the pointer.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_carte.Dessine(p, width(), height());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        m_carte.SurfaceMouseDown(e->button(), e->modifiers(), e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override { m_carte.SurfaceMouseMove(e->buttons(), e->position().toPoint()); }
    void keyPressEvent(QKeyEvent* e) override
    {
        // A key the map does not use goes to QWidget, which ignores it so that the parent widgets,
        // the scroll area among them, can have it.
        if (!m_carte.SurfaceTouche(e->key(), e->modifiers()))
            QWidget::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QWidget::focusInEvent(e);
        m_carte.SurfaceFocus();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QWidget::focusOutEvent(e);
        update();
    }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        // From the keyboard, the menu of the item the keys are on, beside it; the mouse's comes
        // with the button's release.
        if (e->reason() != QContextMenuEvent::Keyboard) {
            e->ignore();
            return;
        }
        // This call builds the menu, so it must come before MenuCourant is read. A negative x
        // means that the keys are on no item, and then an earlier menu is not opened again.
        const QPoint ou = m_carte.MenuElementCourant();
        if (m_carte.MenuCourant() && ou.x() >= 0)
            m_carte.MenuCourant()->popup(mapToGlobal(ou));
    }
    void leaveEvent(QEvent*) override { m_carte.SurfaceMouseLeave(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        m_carte.SurfaceMouseUp(e->button(), e->modifiers(), e->position().toPoint());
        if (e->button() == Qt::RightButton && m_carte.MenuCourant())
            m_carte.MenuCourant()->popup(e->globalPosition().toPoint());
    }
    void dragEnterEvent(QDragEnterEvent* e) override { accepte(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { accepte(e); }
    void dropEvent(QDropEvent* e) override
    {
        const auto objet = QuorixMimeData::ObjetDe(e->mimeData());
        m_carte.SurfaceDragDrop(objet.get(), e->modifiers().testFlag(Qt::ControlModifier));
        e->acceptProposedAction();
    }

private:
    void accepte(QDropEvent* e)
    {
        // Text from other programs is accepted and ignored.
        const auto objet = QuorixMimeData::ObjetDe(e->mimeData());
        if (m_carte.SurfaceDragOver(objet.get()) || e->mimeData()->hasText())
            e->acceptProposedAction();
        else
            e->ignore();
    }

    TFenGrapheAFC& m_carte;
};

}  // namespace

// The model's initialiser reads m_dossierResultats and the host, so both have to be declared
// before m_modele in the class, members being initialised in that order. The host is dereferenced
// here and must not be null. construitInterface comes before FormCreate, which fills the widgets
// it makes.
TFenGrapheAFC::TFenGrapheAFC(QWidget* owner, const QString& repProgramme, const InterfaceMessages* messages,
                             Partition* partition, const QString& fichierCoord, std::unique_ptr<HoteGrapheAFC> hote)
    : QWidget(owner),
      m_messages(messages),
      m_partition(partition),
      m_repProgramme(repProgramme),
      m_dossierResultats(QFileInfo(fichierCoord).absolutePath() + u'/'),
      m_hote(std::move(hote)),
      m_modele(messages, partition, m_dossierResultats, m_hote->Reglages())
{
    setObjectName(QStringLiteral("FenGrapheAFC"));
    construitInterface();
    FormCreate();
}

TFenGrapheAFC::~TFenGrapheAFC() = default;

QString TFenGrapheAFC::message(int32_t numero, int32_t variante) const
{
    return m_messages ? m_messages->RetourneMessage(numero, variante) : QString();
}

// With settings from the host the map's background is theirs; without, it is the window's own
// m_fond. ImageChangeColorFondClick writes to the same place by the same choice.
TCouleur TFenGrapheAFC::fondCarte() const
{
    const Configuration* reglages = m_hote->Reglages();
    return reglages ? reglages->couleurFondGraphiques : m_fond;
}

// Makes the tool bar, the three pages and the connections. The lists are filled from the model
// before their signals are connected, so that no handler runs on a half-built window.
void TFenGrapheAFC::construitInterface()
{
    setMinimumSize(100, 120);
    PanSup = new QWidget(this);
    PanSup->setObjectName(QStringLiteral("PanSup"));
    ColoreFond(PanSup, QColor(255, 251, 240));
    const auto bouton = [this](const char* nom, const QString& texte) {
        auto* b = new QToolButton(PanSup);
        b->setObjectName(QString::fromLatin1(nom));
        b->setText(texte);
        b->setAutoRaise(true);
        return b;
    };
    ImageChangeColorFond = bouton("ImageChangeColorFond", QString());
    ImageChangeColorFond->setIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
    ImageReglagesAFC = bouton("ImageReglagesAFC", QString());
    ImageReglagesAFC->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    ComboBoxAffichageAFC = new QComboBox(PanSup);
    ComboBoxAffichageAFC->setObjectName(QStringLiteral("ComboBoxAffichageAFC"));
    ComboBoxAffichageAFC->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lbAxeX = new QLabel(message(250), PanSup);
    cbAxeX = new QComboBox(PanSup);
    cbAxeX->setObjectName(QStringLiteral("cbAxeX"));
    lbAxeY = new QLabel(message(251), PanSup);
    cbAxeY = new QComboBox(PanSup);
    cbAxeY->setObjectName(QStringLiteral("cbAxeY"));
    SpeedButtonAfficher = bouton("SpeedButtonAfficher", message(107));
    SpeedButtonZoomOut = bouton("SpeedButtonZoomOut", QStringLiteral("-"));
    BoutonImageEchelle1 = bouton("BoutonImageEchelle1", QStringLiteral("1:1"));
    SpeedButtonZoomIn = bouton("SpeedButtonZoomIn", QStringLiteral("+"));
    LabelCoeffZoom = new QLabel(QStringLiteral("1"), PanSup);
    LabelCoeffZoom->setObjectName(QStringLiteral("LabelCoeffZoom"));
    // The Ctrl state of the last drop, for the developer: never shown beside the zoom factor.
    LabelDBG = new QLabel(PanSup);
    LabelDBG->setObjectName(QStringLiteral("LabelDBG"));
    LabelDBG->hide();
    // Two rows, so that every caption keeps its full width in every language.
    auto* rangs = new QVBoxLayout(PanSup);
    rangs->setContentsMargins(6, 2, 6, 2);
    rangs->setSpacing(2);
    const std::initializer_list<QWidget*> rang1{ImageChangeColorFond, ImageReglagesAFC, ComboBoxAffichageAFC,
                                                SpeedButtonAfficher, SpeedButtonZoomOut, BoutonImageEchelle1,
                                                SpeedButtonZoomIn, LabelCoeffZoom};
    const std::initializer_list<QWidget*> rang2{lbAxeX, cbAxeX, lbAxeY, cbAxeY};
    for (const auto& rang : {rang1, rang2}) {
        auto* ligne = new QHBoxLayout;
        for (QWidget* w : rang) {
            w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            ligne->addWidget(w);
        }
        ligne->addStretch();
        rangs->addLayout(ligne);
    }

    PageControl1 = new QStackedWidget(this);
    ScrollBox1 = new QScrollArea;
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // While resizable, the surface follows the window; zoome turns this off to give it a size of
    // its own.
    ScrollBox1->setWidgetResizable(true);
    Surface = new SurfaceCarteAFC(*this, ScrollBox1);
    Surface->setAccessibleName(message(637, 0));
    Surface->setAccessibleDescription(message(637, 1));
    ScrollBox1->setWidget(Surface);
    TabSheetGraph = PageOnglet(QStringLiteral("TabSheetGraph"), ScrollBox1);

    GrapheHisto = new QChartView;
    GrapheHisto->setObjectName(QStringLiteral("GrapheHisto"));
    GrapheHisto->chart()->legend()->hide();
    TabSheetHisto = PageOnglet(QStringLiteral("TabSheetHisto"), GrapheHisto);

    LVFact = new QTableView;
    LVFact->setObjectName(QStringLiteral("LVFact"));
    LVFact->setShowGrid(true);
    LVFact->setSelectionBehavior(QAbstractItemView::SelectRows);
    LVFact->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LVFact->verticalHeader()->hide();
    TabSheetFact = PageOnglet(QStringLiteral("TabSheetFact"), LVFact);

    // The page order matches the first three entries of ComboBoxAffichageAFC: 0 map, 1 histogram,
    // 2 factors. Its fourth entry, the tree, shares page 0 with the map.
    PageControl1->addWidget(TabSheetGraph);
    PageControl1->addWidget(TabSheetHisto);
    PageControl1->addWidget(TabSheetFact);
    DisposeBandeauEtVue(this, PanSup, PageControl1);

    const int32_t facteurs = Points().p;
    // Entries are numbered from 1 while the model counts factors from 0: with 3 factors the lists
    // show 1, 2, 3, and an AxeX of 0 selects "1".
    for (int32_t k = 1; k <= facteurs; ++k) {
        cbAxeX->addItem(QString::number(k));
        cbAxeY->addItem(QString::number(k));
    }
    cbAxeX->setCurrentIndex(m_modele.AxeX());
    cbAxeY->setCurrentIndex(facteurs > 1 ? m_modele.AxeY() : -1);
    for (const auto& [numero, variante] : {std::pair{209, 1}, {199, 1}, {210, 1}, {242, 1}})
        ComboBoxAffichageAFC->addItem(message(numero, variante));
    ComboBoxAffichageAFC->setCurrentIndex(0);

    connect(ComboBoxAffichageAFC, &QComboBox::currentIndexChanged, this, &TFenGrapheAFC::ComboBoxAffichageAFCChange);
    connect(cbAxeX, &QComboBox::activated, this, [this] { cbAxeChange(0); });
    connect(cbAxeY, &QComboBox::activated, this, [this] { cbAxeChange(1); });
    connect(SpeedButtonZoomIn, &QToolButton::clicked, this, &TFenGrapheAFC::SpeedButtonZoomInClick);
    connect(SpeedButtonZoomOut, &QToolButton::clicked, this, &TFenGrapheAFC::SpeedButtonZoomOutClick);
    connect(BoutonImageEchelle1, &QToolButton::clicked, this, &TFenGrapheAFC::BoutonImageEchelle1Click);
    connect(SpeedButtonAfficher, &QToolButton::clicked, this, &TFenGrapheAFC::SpeedButtonAfficherClick);
    connect(ImageChangeColorFond, &QToolButton::clicked, this, &TFenGrapheAFC::ImageChangeColorFondClick);
    connect(ImageReglagesAFC, &QToolButton::clicked, this, &TFenGrapheAFC::ImageReglagesAFCClick);
}

void TFenGrapheAFC::FormCreate()
{
    setWindowTitle(message(127) + u'-' + texteCle());
    lireValeursPropres();
    exporterFacteurs();
    afficherOnglet(0);
}

QString TFenGrapheAFC::texteCle() const
{
    return TexteCleAFC(m_partition);
}

// Rebuilds the chart from the eigenvalues the model kept. The series must be in the chart and each
// axis added to it before attachAxis can join them.
void TFenGrapheAFC::lireValeursPropres()
{
    QChart* graphe = GrapheHisto->chart();
    graphe->removeAllSeries();
    for (QAbstractAxis* axe : graphe->axes())
        graphe->removeAxis(axe);
    graphe->setTitle(message(199));

    SerieHisto = new QHorizontalBarSeries;
    auto* barres = new QBarSet(QString());
    barres->setColor(VersQColor(kCouleurBarres));
    QStringList etiquettes;
    const std::vector<float>& gardes = m_modele.Resultats().valeurs.gardes;
    // Horizontal bars stack upwards from the first category, so the values go in from last to
    // first to put factor 1 at the top: three values give the labels 3, 2, 1. The signed index
    // lets an empty list start at -1 and skip the loop.
    for (auto k = qsizetype(gardes.size()) - 1; k >= 0; --k) {
        *barres << double(gardes[size_t(k)]);
        etiquettes << QString::number(k + 1);
    }
    SerieHisto->append(barres);
    SerieHisto->setLabelsVisible(true);
    SerieHisto->setLabelsFormat(QStringLiteral("@value"));
    graphe->addSeries(SerieHisto);
    auto* facteurs = new QBarCategoryAxis;
    facteurs->append(etiquettes);
    graphe->addAxis(facteurs, Qt::AlignLeft);
    SerieHisto->attachAxis(facteurs);
    auto* pourcents = new QValueAxis;
    pourcents->setRange(0, 100);
    pourcents->setLabelFormat(QStringLiteral("%.0f"));
    graphe->addAxis(pourcents, Qt::AlignBottom);
    SerieHisto->attachAxis(pourcents);
    GrapheHisto->setVisible(true);
    GrapheHisto->update();
}

bool TFenGrapheAFC::exporterFacteurs()
{
    delete ModeleFacteurs;
    ModeleFacteurs = new ModeleFacteursAFC(Points(), m_partition, m_messages, this);
    LVFact->setModel(ModeleFacteurs);
    LVFact->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    quorix::EcrivainTexte f;
    if (!f.ouvre(m_dossierResultats + QStringLiteral("AFCfacteurs.csv")))
        return false;
    f.ecrit(ModeleFacteurs->LigneEntete() + u'\n');
    return f.ferme();
}

void TFenGrapheAFC::afficherOnglet(int32_t k)
{
    if (k >= 0 && k < PageControl1->count())
        PageControl1->setCurrentIndex(k);
}

void TFenGrapheAFC::ComboBoxAffichageAFCChange()
{
    const int i = ComboBoxAffichageAFC->currentIndex();
    // Entries 0 and 3 are two views of the same page, so the model's view changes too; the tree
    // has no use for the axis lists, which are disabled with it.
    if (i == 0 || i == 3) {
        m_modele.FixeTypeVue(i == 0 ? ModeleCarteAFC::Vue::Carte : ModeleCarteAFC::Vue::Arbre);
        cbAxeX->setEnabled(i == 0);
        cbAxeY->setEnabled(i == 0);
        afficherOnglet(0);
        repeint();
    } else {
        afficherOnglet(i);
    }
}

// --- Drawing ---------------------------------------------------------------------------------------

void TFenGrapheAFC::Dessine(QPainter& p, int32_t largeur, int32_t hauteur, bool avecSurvol)
{
    // Serves the screen and, through Image, the files and the report. In map view Dispose runs
    // before the drawing; a band whose two ends are the same point is left out, so a plain click
    // draws none.
    std::optional<QRect> bande;
    if (m_modele.TypeVue() == ModeleCarteAFC::Vue::Carte) {
        Dispose();
        if (m_bandeActive && m_debutBande != m_finBande)
            bande = QRect(m_debutBande, m_finBande).normalized();
    }
    m_modele.Dessine(p, largeur, hauteur, VersQColor(fondCarte()), bande, avecSurvol);
    // The item the keys are on, framed while the map has the focus (never in a picture).
    if (avecSurvol && Surface->hasFocus() && m_modele.TypeVue() == ModeleCarteAFC::Vue::Carte)
        if (const auto courant = elementCourant())
            DessineCadreClavier(p, courant->boite.toAlignedRect().adjusted(-3, -3, 3, 3), Surface->palette());
}

// --- Keyboard ---------------------------------------------------------------------------------------

std::vector<TFenGrapheAFC::ElementCarte> TFenGrapheAFC::elementsClavier()
{
    // Lists what the arrow keys can reach, with each item's box in surface pixels. The parts come
    // first, then the terms, then the classes, and SurfaceFocus starts on the first entry. Any
    // other view than the map gives an empty list, which leaves the keys without a current item.
    std::vector<ElementCarte> elements;
    if (m_modele.TypeVue() != ModeleCarteAFC::Vue::Carte)
        return elements;
    Dispose();
    // A point without its label: a small square around it.
    const auto autour = [](double x, double y) { return QRectF(x - 4, y - 4, 9, 9); };
    const std::vector<EtiquettePlacee>& etiquettes = m_modele.EtiquettesParties();
    if (m_modele.ModeParties() != 2)
        for (size_t p = 0; p < etiquettes.size() && p < FichesParties().size(); ++p) {
            if (!FichesParties()[p].visible)
                continue;
            const EtiquettePlacee& e = etiquettes[p];
            const BoiteEtiquette& b = e.boite;
            // A label that was laid out but not drawn is replaced by a square on its point: for x
            // 100 and y 50 it starts at 96, 46 and is 9 wide, so the point is in the middle.
            elements.push_back({ElementCarte::Partie, int32_t(p),
                                e.dessinee ? QRectF(b.gauche, b.haut, b.largeur, b.hauteur) : autour(e.x, e.y)});
        }
    const auto ajoute = [&elements](ElementCarte::Genre genre, const std::vector<BoiteEtiquette>& boites,
                                    const std::vector<uint8_t>& dessines) {
        for (size_t i = 0; i < boites.size(); ++i) {
            const BoiteEtiquette& b = boites[i];
            // A hidden label has no box.
            if (b.largeur <= 0 || b.hauteur <= 0)
                continue;
            elements.push_back({genre, int32_t(i),
                                i < dessines.size() && dessines[i] ? QRectF(b.gauche, b.haut, b.largeur, b.hauteur)
                                                                  : QRectF(b.gauche - 4, b.haut - 4, 9, 9)});
        }
    };
    ajoute(ElementCarte::Terme, m_modele.BoitesTermes(), m_modele.TermesDessines());
    ajoute(ElementCarte::Classe, m_modele.BoitesClasses(), m_modele.ClassesDessinees());
    return elements;
}

// The current item is remembered as kind and index and looked up again on each call, because boxes
// may move between layouts and an item may be hidden meanwhile; then there is none.
std::optional<TFenGrapheAFC::ElementCarte> TFenGrapheAFC::elementCourant()
{
    for (const ElementCarte& e : elementsClavier())
        if (e.genre == m_courant.first && e.indice == m_courant.second)
            return e;
    return std::nullopt;
}

void TFenGrapheAFC::SurfaceFocus()
{
    // An item still on the map keeps the keys; otherwise they start on the first one. On an empty
    // map the index -1 matches nothing, as real indices start at 0.
    if (!elementCourant()) {
        const std::vector<ElementCarte> elements = elementsClavier();
        m_courant = elements.empty() ? std::pair{ElementCarte::Partie, -1} : std::pair{elements[0].genre, elements[0].indice};
    }
    montreCourant();
}

void TFenGrapheAFC::montreCourant()
{
    // The margins are half the box plus 8 pixels, so that scrolling to its centre shows the whole
    // box where there is room: a box of 60 by 20 gets margins of 38 and 18.
    if (const auto e = elementCourant()) {
        const QPoint c = e->boite.center().toPoint();
        ScrollBox1->ensureVisible(c.x(), c.y(), int(e->boite.width()) / 2 + 8, int(e->boite.height()) / 2 + 8);
    }
    repeint();
}

// Puts the keyboard's item in the form a mouse press gives, so the same model calls and menu
// commands serve both. Just the field of the item's kind is set; without a current item none is.
PointageAFC TFenGrapheAFC::pointageCourant()
{
    PointageAFC p;
    if (!elementCourant())
        return p;
    const auto [genre, indice] = m_courant;
    (genre == ElementCarte::Partie ? p.fiche : genre == ElementCarte::Terme ? p.terme : p.classe) = indice;
    return p;
}

// The result tells the surface whether the key was used; false hands it on to the parent widgets.
// Keys with Alt or Meta, and keys pressed in another view than the map, are left alone.
bool TFenGrapheAFC::SurfaceTouche(int touche, Qt::KeyboardModifiers modificateurs)
{
    if (m_modele.TypeVue() != ModeleCarteAFC::Vue::Carte || (modificateurs & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const bool controle = modificateurs & Qt::ControlModifier;
    const bool majuscule = modificateurs & Qt::ShiftModifier;
    switch (touche) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (controle)
            return false;
        if (majuscule) {
            // The label moves, as a drag of it by a few pixels.
            constexpr int kPas = 10;
            // The step is in pixels but labels are moved in the map's data units, hence the
            // conversion through Repere, the same as at the end of a mouse drag.
            const RepereCarte r = Repere();
            const int dx = touche == Qt::Key_Left ? -kPas : touche == Qt::Key_Right ? kPas : 0;
            const int dy = touche == Qt::Key_Up ? -kPas : touche == Qt::Key_Down ? kPas : 0;
            if (m_modele.DeplaceEtiquette(pointageCourant(), r.largeurVersDonnees(dx), r.hauteurVersDonnees(dy)))
                montreCourant();
            return true;
        }
        const std::vector<ElementCarte> elements = elementsClavier();
        std::vector<QPointF> centres;
        // centres follows the order of elements, so the index found serves both lists. depuis
        // stays -1 when no item is current, and a negative answer leaves the keys where they are.
        int depuis = -1;
        for (const ElementCarte& e : elements) {
            if (e.genre == m_courant.first && e.indice == m_courant.second)
                depuis = int(centres.size());
            centres.push_back(e.boite.center());
        }
        if (const int i = PlusProcheDansDirection(centres, depuis, touche); i >= 0) {
            m_courant = {elements[size_t(i)].genre, elements[size_t(i)].indice};
            montreCourant();
        }
        return true;
    }
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // As a click on it: a part selected, alone or, with Control, beside the others.
        if (majuscule)
            return false;
        if (elementCourant() && m_courant.first == ElementCarte::Partie) {
            m_modele.SelectionnePartie(m_courant.second, controle);
            repeint();
        }
        return true;
    default:
        return false;
    }
}

// Builds the menu of the keyboard's item and gives its place in surface coordinates, or -1, -1
// without an item. m_pointe is set as a press would set it, since masquerFormeAFC reads the term
// from there.
QPoint TFenGrapheAFC::MenuElementCourant()
{
    const auto e = elementCourant();
    if (!e)
        return {-1, -1};
    // As a right press on it.
    m_pointe = pointageCourant();
    if (e->genre == ElementCarte::Classe)
        menuClasse(e->indice);
    else if (e->genre == ElementCarte::Terme)
        menuTerme(e->indice);
    else
        menuPartie(e->indice, m_modele.EtiquettesParties()[size_t(e->indice)].dessinee);
    return e->boite.center().toPoint();
}

QImage TFenGrapheAFC::Image()
{
    // The picture has the surface's present size, zoom included. At least one pixel each way is
    // kept, because a painter cannot work on a null image.
    QImage image(Surface->size().expandedTo(QSize(1, 1)), QImage::Format_RGB888);
    QPainter p(&image);
    Dessine(p, image.width(), image.height(), false);
    return image;
}

void TFenGrapheAFC::repeint()
{
    Surface->update();
}

// --- Tool bar --------------------------------------------------------------------------------------

void TFenGrapheAFC::signaleSansPlace(const QStringList& libelles)
{
    for (const QString& libelle : libelles)
        m_hote->AfficheStatut(message(515) + u' ' + libelle);
}

void TFenGrapheAFC::cbAxeChange(int32_t tag)
{
    // tag 1 is the vertical axis, any other the horizontal one. The map page comes forward even
    // when there are no rows to place; a list index is the factor's number counted from 0. Labels
    // that find no place are named in the status line.
    afficherOnglet(0);
    if (Points().n <= 0)
        return;
    const bool vertical = tag == 1;
    QComboBox* liste = vertical ? cbAxeY : cbAxeX;
    signaleSansPlace(m_modele.ChangeAxe(vertical, liste->currentIndex()));
    // A refused factor: the list goes back to the factor shown.
    const int32_t axe = vertical ? m_modele.AxeY() : m_modele.AxeX();
    if (liste->currentIndex() != axe) {
        const QSignalBlocker bloque(liste);
        liste->setCurrentIndex(axe);
    }
    repeint();
}

void TFenGrapheAFC::zoome()
{
    const double facteur = kFacteursZoom[m_indexZoom];
    LabelCoeffZoom->setText(QString::number(facteur));
    if (m_indexZoom == kIndexZoomInitial) {
        BoutonImageEchelle1Click();
        return;
    }
    if (ScrollBox1->widgetResizable()) {
        m_tailleInitiale = Surface->size();
        ScrollBox1->setWidgetResizable(false);
    }
    Surface->resize(int(facteur * m_tailleInitiale.width()), int(facteur * m_tailleInitiale.height()));
    repeint();
}

void TFenGrapheAFC::SpeedButtonZoomOutClick()
{
    m_indexZoom = std::max(m_indexZoom - 1, 0);
    zoome();
}

void TFenGrapheAFC::SpeedButtonZoomInClick()
{
    m_indexZoom = std::min(m_indexZoom + 1, int32_t(std::size(kFacteursZoom)) - 1);
    zoome();
}

void TFenGrapheAFC::BoutonImageEchelle1Click()
{
    m_indexZoom = kIndexZoomInitial;
    LabelCoeffZoom->setText(QString::number(kFacteursZoom[m_indexZoom]));
    // Still resizable means that no zoom is in force and that m_tailleInitiale may not have been
    // set, so the size is left alone.
    if (!ScrollBox1->widgetResizable()) {
        Surface->resize(m_tailleInitiale);
        // Back at scale 1 the map follows the window again.
        ScrollBox1->setWidgetResizable(true);
    }
    repeint();
}

void TFenGrapheAFC::ImageChangeColorFondClick()
{
    const QColor depart = VersQColor(fondCarte());
    const QColor c = m_hote->Utilisateur().ChoixCouleur(this, depart);
    if (!c.isValid())
        return;
    const TCouleur valeur = CouleurRGB(c.red(), c.green(), c.blue());
    if (Configuration* reglages = m_hote->Reglages())
        reglages->couleurFondGraphiques = valeur;
    else
        m_fond = valeur;
    repeint();
}

void TFenGrapheAFC::ImageReglagesAFCClick()
{
    Configuration* reglages = m_hote->Reglages();
    if (!reglages)
        return;
    TFenParamAFC2 dialogue(this, m_messages, *reglages, m_hote->Utilisateur());
    dialogue.move(ImageReglagesAFC->mapToGlobal(QPoint(0, ImageReglagesAFC->height())));
    if (dialogue.Execute() != QDialog::Accepted)
        return;
    m_modele.LitReglages();
    m_modele.RecoloreTermes();
    repeint();
}

void TFenGrapheAFC::SpeedButtonAfficherClick()
{
    TFenOptionsAffichageAFC dialogue(this, this, m_messages, m_modele.ModeParties(), m_modele.ModeTermes(),
                                     m_modele.ModeClasses(), m_hote->Utilisateur());
    dialogue.move(SpeedButtonAfficher->mapToGlobal(QPoint(0, 0)));
    dialogue.Execute();
}

void TFenGrapheAFC::appliquerOptionsAffichage(int32_t parties, int32_t termes, int32_t classes)
{
    m_modele.AppliqueModes(parties, termes, classes);
    repeint();
}

// --- Mouse ------------------------------------------------------------------------------------------

void TFenGrapheAFC::SurfaceMouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, QPoint pos)
{
    // Records the press for what follows: the band's start, the item under the pointer for the
    // release, and the last click for placing the style dialog. In map view Dispose comes before
    // Pointe so that the test is made on laid-out labels.
    if (m_modele.TypeVue() == ModeleCarteAFC::Vue::Carte)
        Dispose();
    m_debutBande = m_finBande = m_dernierClic = pos;
    m_bandeActive = true;
    m_pointe = m_modele.Pointe(Surface->size(), pos);
    const PointageAFC& c = m_pointe;
    if (c.fiche >= 0)
        m_modele.SelectionnePartie(c.fiche, touches.testFlag(Qt::ControlModifier));
    if (c.terme >= 0 || c.classe >= 0)
        Surface->setCursor(Qt::DragMoveCursor);
    // The menu is prepared here and opened by the surface at the release. The first match wins, so
    // a class lying over a part gets its own menu, and pressing on nothing gives the background's.
    if (bouton == Qt::RightButton) {
        if (c.classe >= 0)
            menuClasse(c.classe);
        else if (c.terme >= 0)
            menuTerme(c.terme);
        else if (c.partie >= 0)
            menuPartie(c.partie, false);
        else if (c.fiche >= 0)
            menuPartie(c.fiche, true);
        else
            menuFond();
    }
    repeint();
}

void TFenGrapheAFC::SurfaceMouseMove(Qt::MouseButtons boutons, QPoint pos)
{
    // Without a button the move is a hover, repainted just when Survole reports a change. With
    // one, it pulls the band's free end, provided that the press came to this surface.
    if (!(boutons & (Qt::LeftButton | Qt::RightButton))) {
        if (m_modele.Survole(Surface->size(), pos))
            repeint();
        return;
    }
    if (!m_bandeActive)
        return;
    m_finBande = pos;
    repeint();
}

void TFenGrapheAFC::SurfaceMouseLeave()
{
    if (m_modele.FinSurvol())
        repeint();
}

// Ends what SurfaceMouseDown began. The shift is measured from the press in pixels and converted
// to data units: a press at 100, 80 released at 130, 70 gives 30 and -10 before conversion. The
// label recorded in m_pointe is tried first; if DeplaceEtiquette refuses, the left button selects
// by the rectangle, while the right one selects nothing.
void TFenGrapheAFC::SurfaceMouseUp(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, QPoint pos)
{
    m_bandeActive = false;
    const RepereCarte r = Repere();
    const double dx = r.largeurVersDonnees(pos.x() - m_debutBande.x());
    const double dy = r.hauteurVersDonnees(pos.y() - m_debutBande.y());
    // A press beside every label pulls a selection band.
    if (!m_modele.DeplaceEtiquette(m_pointe, dx, dy) && bouton == Qt::LeftButton)
        m_modele.SelectionneRectangle(QRect(m_debutBande, pos).normalized(), touches.testFlag(Qt::ControlModifier));
    Surface->setCursor(Qt::CrossCursor);
    repeint();
}

// --- Drops -----------------------------------------------------------------------------------------

bool TFenGrapheAFC::SurfaceDragOver(const TQuorixDragObject* source) const
{
    return dynamic_cast<const TTgenDragObject*>(source) != nullptr;
}

void TFenGrapheAFC::SurfaceDragDrop(TQuorixDragObject* source, bool controle)
{
    // Puts a dragged group on the map. With Control, each entity of a larger group becomes a term
    // of its own through one call per entity; otherwise the group goes in whole.
    auto* groupe = dynamic_cast<TTgenDragObject*>(source);
    if (!groupe) {
        if (m_depotsEnAttente == 0)
            repeint();
        return;
    }
    CurseurSablier sablier;
    LabelDBG->setText(controle ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    // The count is bounded by both the announced number and the entities really held, and a
    // negative number counts as 0.
    const size_t nb = std::min(size_t(std::max(groupe->Nb, 0)), groupe->Entites.size());
    if (nb >= 2 && controle) {
        // m_depotsEnAttente holds back the repaint during the series: for 3 entities it goes 2, 1,
        // 0, and the first two calls see a value above 0. The inner calls carry one entity and so
        // cannot split again.
        m_depotsEnAttente = int32_t(nb);
        for (size_t k = 0; k < nb; ++k) {
            TTgenDragObject un(groupe->Source, 1, groupe->Couleur, QString());
            un.Entites.assign(1, groupe->Entites[k]);
            --m_depotsEnAttente;
            SurfaceDragDrop(&un, controle);
        }
    } else if (nb >= 1) {
        if (const QString sansPlace = m_modele.AjouteTerme(*groupe, controle); !sansPlace.isEmpty())
            signaleSansPlace({sansPlace});
    }
    if (m_depotsEnAttente == 0)
        repeint();
}

void TFenGrapheAFC::retirerTGenDuGraphe()
{
    m_modele.RetireTerme(m_libelleTerme);
    repeint();
}

void TFenGrapheAFC::masquerFormeAFC()
{
    m_modele.MasqueTerme(m_pointe.terme);
    repeint();
}

// --- Supplementary rows -------------------------------------------------------------------------

void TFenGrapheAFC::ajouterLignesSupplementaires(const std::vector<std::vector<int32_t>>& lignes)
{
    signaleSansPlace(m_modele.PlaceClasses(lignes));
    repeint();
}

// --- Menus -------------------------------------------------------------------------------------------

QMenu* TFenGrapheAFC::nouveauMenu()
{
    // One menu exists at a time, and the old one takes its actions and submenus with it. It has to
    // outlive the function that fills it, since the surface opens it later; deleting a null
    // pointer is harmless on the first call.
    delete m_menu.data();
    m_menu = new QMenu(this);
    return m_menu;
}

namespace {

QIcon icone(int32_t k)
{
    return IconeListe(ListeIcones::AFC, k);
}

// An item that runs f with itself as the asking item.
QAction* item(QMenu* menu, const QString& texte, int32_t icon, const std::function<void(QObject*)>& f)
{
    QAction* a = menu->addAction(icone(icon), texte);
    // The action is the connection's context as well as its sender, so the handler goes away with
    // it. f gets the action, from which the host can read the partition's name kept as its data.
    QObject::connect(a, &QAction::triggered, a, [a, f] { f(a); });
    return a;
}

}  // namespace

// c is a place in Classes, whereas the class itself counts from 0 and is shown from 1: class 4
// reads 5, with two spaces before it, and class 11 reads 12 with one, which keeps the numbers in
// line. The host's selection is set while the menu is built, before any command runs.
void TFenGrapheAFC::menuClasse(int32_t c)
{
    const int32_t classe = Classes()[size_t(c)].terme;
    const int32_t n = classe + 1;
    const QString nom = message(269) + (n < 10 ? QStringLiteral("  ") : QStringLiteral(" ")) + QString::number(n);
    m_hote->FixeNomSelection(nom);
    m_hote->FixeFormesCourantes(m_hote->FormesClasse(classe));
    QMenu* menu = nouveauMenu();
    menu->addAction(icone(0), nom);
    menu->addSeparator();
    QAction* liste = item(menu, message(302), 1, [this, classe, n](QObject*) {
        m_hote->ListeFormesClasse(classe, message(269) + u' ' + QString::number(n));
    });
    liste->setEnabled(m_hote->ListeFormesClasses());
    item(menu, message(22), 2, [this](QObject* a) { m_hote->Concordance(a); })->setObjectName(QStringLiteral("AFCversConcordance"));
    QMenu* ventilation = menu->addMenu(icone(3), message(42, 1));
    const QStringList partitions = m_hote->ListeNomsPartitions();
    for (const QString& p : partitions)
        item(ventilation, p, 1, [this](QObject* a) { m_hote->VentilationSelection(a); })->setData(p);
    ventilation->setEnabled(!partitions.isEmpty());
    item(menu, message(193), 4, [this](QObject* a) { m_hote->CarteSections(a); });
    item(menu, message(133, 1), 5, [this, nom](QObject* a) {
        m_hote->FixeNomSelection(nom);
        m_hote->Accroissement(a);
    });
    item(menu, message(290), 6, [this, nom](QObject* a) {
        m_hote->FixeNomSelection(nom);
        m_hote->Queue(a);
    });
}

// Remembers the term's label for retirerTGenDuGraphe and makes it the host's current term. The
// commands that need one single term are disabled for a group, which leaves its removal.
void TFenGrapheAFC::menuTerme(int32_t t)
{
    const bitmapTgen& terme = Termes()[size_t(t)];
    m_libelleTerme = terme.libelle;
    m_hote->FixeTermeCourant(terme.terme);
    const bool seul = !terme.groupe;
    QMenu* menu = nouveauMenu();
    menu->addAction(icone(10), terme.libelle);
    menu->addSeparator();
    QMenu* ventilation = menu->addMenu(icone(1), message(42, 1));
    item(ventilation, message(70, 1), 4, [this](QObject* a) { m_hote->VentilationNouvellePartition(a); })
        ->setEnabled(seul);
    const QStringList partitions = m_hote->ListeNomsPartitions();
    for (const QString& p : partitions) {
        QAction* a = item(ventilation, p, 1, [this](QObject* o) { m_hote->Ventilation(o); });
        a->setData(p);
        a->setEnabled(seul);
    }
    QAction* concordance = item(menu, message(22), 3, [this](QObject* a) { m_hote->Concordance(a); });
    concordance->setObjectName(QStringLiteral("AFCversConcordance"));
    concordance->setEnabled(seul);
    item(menu, message(193), 4, [this](QObject* a) { m_hote->CarteSections(a); })->setEnabled(seul);
    item(menu, message(68), 11, [this](QObject*) { retirerTGenDuGraphe(); });
}

// p counts from 0 and is shown from 1. A part reached by its label (complet) also gets the style
// command, and its extract opens near the top rather than in the middle of the screen.
void TFenGrapheAFC::menuPartie(int32_t p, bool complet)
{
    QMenu* menu = nouveauMenu();
    menu->addAction(icone(10), texteCle() + QStringLiteral(" : ") + QString::number(p + 1) + QStringLiteral(" : ")
                                   + m_modele.NomPartie(p));
    menu->addSeparator();
    item(menu, message(310), 9, [this, p, complet](QObject*) { extraitPartie(p, !complet); });
    item(menu, message(193), 4, [this, p](QObject*) { montrerPartieSurCarte(p); });
    item(menu, message(76), 3, [this, p](QObject*) { specificitesPartie(p); });
    const bool actif = m_partition && size_t(p) < m_partition->PartiesActives.size()
                       && m_partition->PartiesActives[size_t(p)];
    item(menu, message(actif ? 311 : 312), 8, [this, p](QObject*) { basculerPartieActive(p); });
    if (complet)
        item(menu, message(315), 3, [this, p](QObject*) { modifierStylePartie(p); });
}

void TFenGrapheAFC::menuFond()
{
    item(nouveauMenu(), message(6), 0, [this](QObject*) { enregistrerCarte(); });
}

// --- Part commands ----------------------------------------------------------------------------------

void TFenGrapheAFC::extraitPartie(int32_t p, bool centre)
{
    if (!m_partition || p < 0 || p >= m_partition->NbParties)
        return;
    TFenGrapheAFCExtraitTextePartie extrait(this, m_messages, 200, m_partition, p, m_hote->PoliceResultats(),
                                            m_hote->TaillePoliceResultats(), m_hote->DirectionTexte(),
                                            m_hote->Utilisateur());
    if (centre) {
        if (const QScreen* ecran = screen())
            extrait.move(ecran->availableGeometry().center() - extrait.rect().center());
    } else {
        extrait.move(extrait.x(), 1);
    }
    extrait.Execute();
}

void TFenGrapheAFC::montrerPartieSurCarte(int32_t p)
{
    if (!m_partition)
        return;
    const auto intervalles = IntervallesPartie(*m_partition, p);
    if (!intervalles.empty())
        m_hote->AfficheIntervallesCarte(intervalles);
}

// Runs the host's command on this part alone by lending it the partition's selection: with 1, 0, 1
// selected and p 1, the command sees 0, 1, 0, and 1, 0, 1 comes back afterwards. An inactive part
// gets no command.
void TFenGrapheAFC::specificitesPartie(int32_t p)
{
    if (!m_partition || p < 0 || p >= m_partition->NbParties)
        return;
    // The guarded pointer turns null if the command deletes this window; neither members nor the
    // partition may be touched after that, so the selection is then not restored.
    QPointer<TFenGrapheAFC> moi(this);
    Partition* partition = m_partition;
    const std::vector<uint8_t> choix = partition->PartiesSelectionnees;
    if (partition->PartiesActives[size_t(p)]) {
        std::fill(partition->PartiesSelectionnees.begin(), partition->PartiesSelectionnees.end(), uint8_t(0));
        partition->PartiesSelectionnees[size_t(p)] = 1;
        repeint();
        m_hote->Specificites();
        // The command may have closed the map with its base.
        if (!moi)
            return;
        partition->PartiesSelectionnees = choix;
    }
    repeint();
}

void TFenGrapheAFC::basculerPartieActive(int32_t p)
{
    if (!m_partition || p < 0 || p >= m_partition->NbParties)
        return;
    // An inactive part must not stay selected, so switching it off clears its selection; switching
    // it on again does not bring the selection back.
    uint8_t& actif = m_partition->PartiesActives[size_t(p)];
    actif = actif ? 0 : 1;
    if (!actif)
        m_partition->PartiesSelectionnees[size_t(p)] = 0;
    repeint();
}

void TFenGrapheAFC::modifierStylePartie(int32_t p)
{
    // The host keeps one style for the dialog to leave its answer in. The dialog opens on the
    // part's own present style, and only when accepted is the answer copied to the part.
    StyleElementAFC* style = m_hote->StyleElement();
    if (p < 0 || size_t(p) >= FichesParties().size() || !style)
        return;
    const ficheBitmapAFC& f = FichesParties()[size_t(p)];
    TFenParamAFC3 dialogue(this, m_messages, *style, m_hote->Utilisateur());
    dialogue.FixeStyleElement(f.libelle, f.genre, f.tailleFonte, f.gras, f.italique, f.couleurFond, f.couleurCadre,
                              f.couleurTexte);
    int32_t gauche = m_dernierClic.x();
    // A click in the right half opens the dialog to its left: with a surface 800 wide, a click at
    // 500 and a dialog 200 wide, x becomes 300.
    if (gauche > Surface->width() / 2)
        gauche -= dialogue.width();
    dialogue.move(Surface->mapToGlobal(QPoint(gauche, dialogue.height() + m_dernierClic.y())));
    if (dialogue.Execute() != QDialog::Accepted)
        return;
    m_modele.ModifieStylePartie(p, *style);
    repeint();
}

void TFenGrapheAFC::enregistrerCarte()
{
    m_hote->EnregistreImage(Image(), QStringLiteral("AFC.bmp"));
}

// --- Report ----------------------------------------------------------------------------------------

SourceRapportAFC TFenGrapheAFC::sourceRapport() const
{
    // The partition and the points are passed by pointer, so the source must be used while this
    // window and its partition live; the row names are copied.
    SourceRapportAFC source{m_messages, m_partition, &Points(), {}};
    // The window's own table: the tools folder may already hold a later analysis.
    for (int32_t i = 0; ModeleFacteurs && i < Points().n; ++i)
        source.noms.push_back(ModeleFacteurs->Texte(i, 0));
    return source;
}

void TFenGrapheAFC::ajouterAFCAuRapport()
{
    // The page shown decides, not the combo box: the tree is on the map's page and goes into the
    // report by the map's path.
    QWidget* page = PageControl1->currentWidget();
    if (page == TabSheetGraph)
        ajouterCarteAuRapport();
    else if (page == TabSheetHisto)
        ajouterValeursPropresAuRapport();
    else if (page == TabSheetFact)
        ajouterFacteursAuRapport();
}

bool TFenGrapheAFC::ajouterCarteAuRapport()
{
    Rapport* rapport = m_hote->RapportCourant();
    if (!rapport || !m_partition)
        return false;
    CurseurSablier sablier;
    const int32_t n = m_hote->PrendNumero(kGenreRapport) + 1;
    // Repeats the name AjouteCarteRapportAFC works out from the same key and number, so that
    // exporterCoordonneesColonnes can rewrite that file later.
    m_fichierDonnees = FichierDonneesRapportAFC(*m_partition, n);
    m_imageRapport = Image();
    return AjouteCarteRapportAFC(*rapport, sourceRapport(), n, windowTitle(), m_imageRapport);
}

bool TFenGrapheAFC::ajouterValeursPropresAuRapport()
{
    Rapport* rapport = m_hote->RapportCourant();
    if (!rapport || !m_partition)
        return false;
    CurseurSablier sablier;
    const int32_t n = m_hote->PrendNumero(kGenreRapport) + 1;
    // The picture is at least 400 by 300: a chart of 350 by 500 gives 400 by 500. A new image has
    // undefined contents and render keeps the chart's proportions, so the white filling shows
    // wherever the chart does not reach.
    const QSize taille = GrapheHisto->size().expandedTo(QSize(400, 300));
    m_imageRapport = QImage(taille, QImage::Format_RGB888);
    m_imageRapport.fill(Qt::white);
    {
        QPainter p(&m_imageRapport);
        GrapheHisto->render(&p, QRectF(QPointF(0, 0), QSizeF(taille)), GrapheHisto->rect());
    }
    return AjouteValeursPropresRapportAFC(*rapport, sourceRapport(), n, m_imageRapport);
}

bool TFenGrapheAFC::ajouterFacteursAuRapport()
{
    Rapport* rapport = m_hote->RapportCourant();
    if (!rapport || !m_partition)
        return false;
    const int32_t n = m_hote->PrendNumero(kGenreRapport) + 1;
    m_fichierDonnees = FichierDonneesRapportAFC(*m_partition, n);
    return AjouteFacteursRapportAFC(*rapport, sourceRapport(), n);
}

QString TFenGrapheAFC::exporterCoordonneesColonnes()
{
    Rapport* rapport = m_hote->RapportCourant();
    // Before the first map or factor list has been sent there is no file name, and the answer is
    // empty, as it is without a report.
    if (!rapport || m_fichierDonnees.isEmpty())
        return QString();
    return ExporteCoordonneesRapportAFC(*rapport, m_fichierDonnees, sourceRapport());
}
