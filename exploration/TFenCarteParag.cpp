/*
 * Shows the sections of a cutting as a map of boxes, with the text of the current section below
 * it. Mouse clicks, drops and buttons change m_modele, which holds the groups, the selection and
 * the layout; the window then refreshes its buttons, repaints the map and shows the section's
 * text. DimensionneCarte is the path for anything that changes the size of the boxes, since the
 * paint box, its scroll area and the splitter all depend on it. The last part sends the map, a
 * section or sets of sections to the report and to export files, through services the host object
 * provides.
 */
#include "TFenCarteParag.h"

#include "ClavierVues.h"

#include "Corpus.h"
#include "CurseurSablier.h"
#include "DispositionFenetre.h"
#include "DispositionFlux.h"
#include "EcritureSure.h"
#include "IconesMenus.h"
#include "InfoDeRapport.h"
#include "InterfaceMessages.h"
#include "Partition.h"
#include "PrimSpec.h"
#include "Rapport.h"
#include "SectionsTexte.h"
#include "SpecifSections.h"
#include "TDropTarget.h"
#include "TFenParamCarte.h"
#include "TFenParamSpecSect.h"
#include "TQuorixDragObject.h"
#include "TexteEnPages.h"
#include "TexteUtf8.h"
#include "Tgen.h"
#include "Utilrapport.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The height the text panel is drawn at: its navigation buttons.
constexpr int32_t kHauteurTexte = 144;

// The partition list is read again each time it opens.
class ComboParties : public QComboBox {
public:
    ComboParties(QWidget* parent, std::function<void()> avantOuverture)
        : QComboBox(parent), m_avantOuverture(std::move(avantOuverture))
    {
    }
    void showPopup() override
    {
        // The refill has to come before the base call, which lays the popup out from the items
        // present at that moment.
        if (m_avantOuverture)
            m_avantOuverture();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_avantOuverture;
};

}  // namespace

// --- Drawing area ---------------------------------------------------------------------------------

TPaintBoxCarte::TPaintBoxCarte(TFenCarteParag* carte) : QWidget(nullptr), m_carte(carte)
{
    setObjectName(QStringLiteral("PaintBox1"));
    // Without tracking, Qt sends moves only while a button is down, and the label of the pointed
    // section would not follow the mouse.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Qt does not erase the background before the paint event, so Dessine has to cover the exposed
    // rectangle entirely.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBoxCarte::paintEvent(QPaintEvent* evenement)
{
    QPainter peintre(this);
    m_carte->m_modele.Dessine(peintre, evenement->rect());
}

void TPaintBoxCarte::mousePressEvent(QMouseEvent* evenement)
{
    const QPoint p = evenement->position().toPoint();
    // The window goes first: for a right click it sets SectionMenu and builds the menu that the
    // next lines open. A click between boxes leaves SectionMenu at -1, and a menu kept from an
    // earlier click stays closed.
    m_carte->PaintBox1MouseDown(evenement->button(), p.x(), p.y(), evenement->modifiers());
    if (evenement->button() == Qt::RightButton && m_carte->SectionMenu() != -1 && m_carte->MenuContextuel())
        m_carte->MenuContextuel()->popup(evenement->globalPosition().toPoint());
}

void TPaintBoxCarte::mouseMoveEvent(QMouseEvent* evenement)
{
    const QPoint p = evenement->position().toPoint();
    m_carte->PaintBox1MouseMove(p.x(), p.y());
}

void TPaintBoxCarte::mouseDoubleClickEvent(QMouseEvent* evenement)
{
    // The second press of a double click arrives as this event alone: it is a click on the box
    // under it, which may be a neighbour of the first one.
    mousePressEvent(evenement);
}

void TPaintBoxCarte::leaveEvent(QEvent*)
{
    m_carte->PaintBox1MouseLeave();
}

void TPaintBoxCarte::dragEnterEvent(QDragEnterEvent* evenement)
{
    // Entering and moving get the same answer, so the cursor is right from the first event.
    dragMoveEvent(evenement);
}

void TPaintBoxCarte::dragMoveEvent(QDragMoveEvent* evenement)
{
    const auto objet = QuorixMimeData::ObjetDe(evenement->mimeData());
    if (objet && m_carte->PaintBox1DragOver(*objet, evenement->modifiers())) {
        // Ctrl shows the group will go beside the first one.
        evenement->setDropAction(evenement->modifiers() & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction);
        evenement->accept();
    } else {
        evenement->ignore();
    }
}

void TPaintBoxCarte::dropEvent(QDropEvent* evenement)
{
    const auto objet = QuorixMimeData::ObjetDe(evenement->mimeData());
    if (!objet) {
        evenement->ignore();
        return;
    }
    m_carte->PaintBox1DragDrop(*objet, evenement->modifiers());
    evenement->acceptProposedAction();
}

// --- Window ---------------------------------------------------------------------------------------

TFenCarteParag::TFenCarteParag(QWidget* owner, baseQuorix14* base, decoupageEnSections14* decoupage,
                               const InterfaceMessages* messages, QStatusBar* barreStatut, QProgressBar* jauge,
                               TCouleur couleurPanneau, std::unique_ptr<HoteCarte> hote)
    : QWidget(owner), m_messages(messages), m_barreStatut(barreStatut), m_jauge(jauge),
      m_hote(std::move(hote)),
      m_modele(base, decoupage, m_hote->LgBoites(), m_hote->NbBoitesLigne())
{
    setObjectName(QStringLiteral("FenCarteParag"));
    // The wanted size is kept apart from m_modele.tailleBoite, which tailleAjustee may make
    // smaller in a narrow window. Widening the window can then bring the boxes back to the wanted
    // size.
    m_tailleVoulue = m_modele.tailleBoite;
    ConstruitFormulaire(couleurPanneau);
    // The reset sets the navigation buttons: nowhere to go back to, no group yet.
    ReinitialiseCarte();
    DimensionneCarte();
    // Starting shades and thresholds; the settings dialog of BtnColClick replaces them.
    m_modele.teintesTgen1 = {0, 0, 0};
    m_modele.teintesTgenSup = {0, 0, 0};
    m_modele.seuilsTeinte = {5, 2};
    m_cibleDepot = new TDropTarget(this);

    GroupBoxSections->setTitle(message(23));
    GroupBoxOccurrence->setTitle(message(66));
    BtnAjouteRap->setText(message(67));
    BtnAjouteRap->setToolTip(message(135, 1));
    BtnEffacer->setText(message(68));
    LbPart->setText(message(98));
    ChkSeuil->setText(message(71));
    boutonImageReglages->setToolTip(message(40));
    boutonImageReglages->setAccessibleName(message(40));
    // The map and the text scroll by keys; their styles draw no focus.
    ScrollBox1->setAccessibleName(message(23));
    WebBrowser1->setAccessibleName(message(642));
    WebBrowser1->setAccessibleDescription(message(642, 1));
    MarqueFocus(ScrollBox1);
    SpeedButtonExporterSections->setText(message(79));
    SpeedButtonExporterSections->setToolTip(message(79, 1));
    BtnSpfSectTgen->setText(message(76));
    BtnSpfSectTgen->setToolTip(message(76, 1));
    majGrille();
    FormCreate();
}

TFenCarteParag::~TFenCarteParag() = default;

QString TFenCarteParag::message(int32_t numero, int32_t variante) const
{
    // Without a message source the captions are empty, and the window still works.
    return m_messages ? m_messages->RetourneMessage(numero, variante) : QString();
}

int TFenCarteParag::execute(QDialog& dialogue) const
{
    return m_hote->Utilisateur().ExecuteDialogue(dialogue);
}

void TFenCarteParag::informe(const QString& texte) const
{
    // The dialog needs a non-const parent widget, while this method is const so that const methods
    // can call it.
    m_hote->Utilisateur().BoiteMessage(const_cast<TFenCarteParag*>(this), QString(), texte,
                                       DialoguesUtilisateur::Boite::Information);
}

void TFenCarteParag::bip() const
{
    m_hote->Utilisateur().Bip();
}

void TFenCarteParag::ConstruitFormulaire(TCouleur couleurPanneau)
{
    const QColor pale = VersQColor(couleurPanneau);
    ConstruitBandeau(pale);
    ConstruitCarte();
    ConstruitTexte(pale);
    // Extra height goes to the map; the text panel keeps its own until partageHauteur shares the
    // room out.
    Separateur->setStretchFactor(0, 1);
    Separateur->setStretchFactor(1, 0);
    Separateur->setSizes({300, kHauteurTexte});
    // eventFilter shares the height again when the splitter is resized.
    Separateur->installEventFilter(this);
    // Qt emits this signal when the handle is moved, not when setSizes is called, so the flag
    // records a choice of the user alone. Once it is set, partageHauteur leaves the split as it
    // is.
    connect(Separateur, &QSplitter::splitterMoved, this, [this] { m_partageChoisi = true; });
    DisposeBandeauEtVue(this, PanneauHaut, Separateur);
    ConnecteCommandes();
}

// The band above the map: the sections' counts, the pointed section, the partition, the
// settings, the two groups' swatches and the band's commands.
void TFenCarteParag::ConstruitBandeau(const QColor& pale)
{
    PanneauHaut = new QWidget(this);
    PanneauHaut->setObjectName(QStringLiteral("PanneauHaut"));
    PanneauHaut->setMinimumHeight(43);
    ColoreFond(PanneauHaut, pale);
    // On a narrow screen the controls go on to a second line rather than widen the window.
    auto* haut = new DispositionFlux(PanneauHaut, 6, 2);
    haut->setContentsMargins(2, 1, 2, 1);

    ConstruitGrilleSections(haut);

    // Controls that belong together stay on one line.
    const auto ensemble = [this, haut]() {
        auto* boite = new QWidget(PanneauHaut);
        auto* l = new QHBoxLayout(boite);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        haut->addWidget(boite);
        return l;
    };
    QHBoxLayout* partition = ensemble();
    LbPart = new QLabel(PanneauHaut);
    // The partitions are read again at each opening, so that one created since the last time can
    // be chosen.
    ComboGrp = new ComboParties(PanneauHaut, [this] { ChargeParts(); });
    ComboGrp->setObjectName(QStringLiteral("ComboGrp"));
    // A first item, so that index 0 exists when ReinitialiseCarte selects it; ChargeParts later
    // puts the translated text in its place.
    ComboGrp->addItem(QStringLiteral("<Aucune>"));
    ComboGrp->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    partition->addWidget(LbPart);
    partition->addWidget(ComboGrp);

    Panel1 = new QWidget(PanneauHaut);
    auto* reglages = new QHBoxLayout(Panel1);
    reglages->setContentsMargins(0, 0, 0, 0);
    boutonImageReglages = new QToolButton(Panel1);
    boutonImageReglages->setObjectName(QStringLiteral("boutonImageReglages"));
    boutonImageReglages->setText(QStringLiteral("\u2699"));
    ChkSeuil = new QCheckBox(Panel1);
    ChkSeuil->setChecked(true);
    reglages->addWidget(boutonImageReglages);
    reglages->addWidget(ChkSeuil);
    haut->addWidget(Panel1);

    // The pointers come in by reference, so the one function sets the members of both groups.
    const auto pastille = [this](QFrame*& forme, QLabel*& libelle, QHBoxLayout* ligne) {
        forme = new QFrame(PanneauHaut);
        forme->setFixedSize(16, 16);
        forme->setFrameShape(QFrame::Box);
        libelle = new QLabel(PanneauHaut);
        // A long group name must not widen the window: its hint holds it whole.
        libelle->setMaximumWidth(160);
        ligne->addWidget(forme);
        ligne->addWidget(libelle);
    };
    pastille(ShTgen1, LbTgen1, ensemble());
    pastille(ShTgenSup, LbTgenSup, ensemble());

    BtnSpfSectTgen = new QPushButton(PanneauHaut);
    BtnSpfSectTgen->setObjectName(QStringLiteral("BtnSpfSectTgen"));
    BtnEffacer = new QPushButton(PanneauHaut);
    BtnEffacer->setObjectName(QStringLiteral("BtnEffacer"));
    SpeedButtonExporterSections = new QPushButton(PanneauHaut);
    SpeedButtonExporterSections->setObjectName(QStringLiteral("SpeedButtonExporterSections"));
    for (QPushButton* b : {BtnSpfSectTgen, BtnEffacer, SpeedButtonExporterSections})
        haut->addWidget(b);
}

void TFenCarteParag::ConstruitGrilleSections(DispositionFlux* haut)
{
    StringGridSections = new QTableWidget(2, 2, PanneauHaut);
    StringGridSections->setObjectName(QStringLiteral("StringGridSections"));
    StringGridSections->horizontalHeader()->hide();
    StringGridSections->verticalHeader()->hide();
    StringGridSections->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridSections->setSelectionMode(QAbstractItemView::NoSelection);
    StringGridSections->setFocusPolicy(Qt::NoFocus);
    StringGridSections->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGridSections->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont grille(QStringLiteral("Arial Unicode MS"));
    grille.setPixelSize(12);
    StringGridSections->setFont(grille);
    for (int r = 0; r < 2; ++r) {
        StringGridSections->setRowHeight(r, 19);
        for (int c = 0; c < 2; ++c) {
            auto* cellule = new QTableWidgetItem;
            cellule->setTextAlignment(Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight));
            StringGridSections->setItem(r, c, cellule);
        }
    }
    haut->addWidget(StringGridSections);

    LabelSectionPointe = new QLabel(PanneauHaut);
    LabelSectionPointe->setObjectName(QStringLiteral("LabelSectionPointe"));
    QFont pointe(QStringLiteral("Arial Unicode MS"));
    pointe.setPixelSize(18);
    LabelSectionPointe->setFont(pointe);
    // Room for six digits, so that the band does not shift as the pointed number grows from 9 to
    // 10 or 100.
    LabelSectionPointe->setMinimumWidth(QFontMetrics(pointe).horizontalAdvance(QStringLiteral("000000")));
    haut->addWidget(LabelSectionPointe);
}

void TFenCarteParag::ConstruitCarte()
{
    Separateur = new QSplitter(Qt::Vertical, this);
    ScrollBox1 = new QScrollArea(Separateur);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setBackgroundRole(QPalette::Base);
    // The inner widget keeps the size DimensionneCarte gives it; a resizable one would be
    // stretched to the viewport.
    ScrollBox1->setWidgetResizable(false);
    // Always there: a map that appears and goes with it would change its boxes at each turn.
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The viewport, not the scroll area, has the width really left for the boxes once the scroll
    // bar is taken off.
    ScrollBox1->viewport()->installEventFilter(this);
    // The scroll range is the paint box plus 20 pixels each way.
    auto* support = new QWidget;
    PaintBox1 = new TPaintBoxCarte(this);
    PaintBox1->setParent(support);
    PaintBox1->move(0, 0);
    // The scroll area takes ownership of the support widget, and with it of the paint box, which
    // is its child.
    ScrollBox1->setWidget(support);
    Separateur->addWidget(ScrollBox1);
}

// The text of the pointed section and its navigation.
void TFenCarteParag::ConstruitTexte(const QColor& pale)
{
    PanTexte = new QWidget(Separateur);
    PanTexte->setObjectName(QStringLiteral("PanTexte"));
    auto* texte = new QHBoxLayout(PanTexte);
    texte->setContentsMargins(0, 0, 0, 0);
    PanNavSection = new QWidget(PanTexte);
    PanNavSection->setObjectName(QStringLiteral("PanNavSection"));
    PanNavSection->setMinimumWidth(110);
    ColoreFond(PanNavSection, pale);
    auto* nav = new QVBoxLayout(PanNavSection);
    nav->setContentsMargins(2, 2, 2, 2);
    const auto groupe = [this](QGroupBox*& boite, QPushButton*& prec, QPushButton*& suiv) {
        boite = new QGroupBox(PanNavSection);
        auto* l = new QHBoxLayout(boite);
        l->setContentsMargins(4, 2, 4, 2);
        prec = new QPushButton(QStringLiteral("\u25C0"), boite);
        suiv = new QPushButton(QStringLiteral("\u25B6"), boite);
        l->addWidget(prec);
        l->addWidget(suiv);
    };
    groupe(GroupBoxSections, BtnSecPrec, BtnSecSuiv);
    groupe(GroupBoxOccurrence, BtnOccPrec, BtnOccSuiv);
    BtnAjouteRap = new QPushButton(PanNavSection);
    BtnAjouteRap->setObjectName(QStringLiteral("BtnAjouteRap"));
    WebBrowser1 = new QTextBrowser(PanTexte);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // A click on a link must not make the browser load something in place of the section.
    WebBrowser1->setOpenLinks(false);
    // A long word goes whole onto the next line.
    WebBrowser1->setWordWrapMode(QTextOption::WordWrap);
    // montrePage edits the document after loading it; those changes need no undo history.
    WebBrowser1->document()->setUndoRedoEnabled(false);
    // The pager decides which page is wanted and hands its HTML to montrePage, the place where the
    // browser's content is set.
    PagesTexte = new TexteEnPages(PanNavSection, WebBrowser1, [this](const QString& page) { montrePage(page); });
    nav->addWidget(GroupBoxSections);
    nav->addWidget(GroupBoxOccurrence);
    nav->addWidget(PagesTexte);
    nav->addWidget(BtnAjouteRap);
    nav->addStretch();
    texte->addWidget(PanNavSection);
    texte->addWidget(WebBrowser1, 1);
    Separateur->addWidget(PanTexte);
}

void TFenCarteParag::ConnecteCommandes()
{
    connect(BtnSecPrec, &QPushButton::clicked, this, &TFenCarteParag::BtnSecPrecClick);
    connect(BtnSecSuiv, &QPushButton::clicked, this, &TFenCarteParag::BtnSecSuivClick);
    connect(BtnOccPrec, &QPushButton::clicked, this, &TFenCarteParag::BtnOccPrecClick);
    connect(BtnOccSuiv, &QPushButton::clicked, this, &TFenCarteParag::BtnOccSuivClick);
    connect(boutonImageReglages, &QToolButton::clicked, this, &TFenCarteParag::BtnColClick);
    // Qt emits clicked for a user's action, not for setChecked, which is why CocheSeuil calls the
    // handler itself.
    connect(ChkSeuil, &QCheckBox::clicked, this, &TFenCarteParag::ChkSeuilClick);
    connect(BtnEffacer, &QPushButton::clicked, this, &TFenCarteParag::BtnEffacerClick);
    connect(BtnSpfSectTgen, &QPushButton::clicked, this, &TFenCarteParag::BtnSpfSectTgenClick);
    connect(SpeedButtonExporterSections, &QPushButton::clicked, this, &TFenCarteParag::SpeedButtonExporterSectionsClick);
    connect(BtnAjouteRap, &QPushButton::clicked, this, &TFenCarteParag::BtnAjouteRapClick);
    // Qt emits activated when the user picks an item. Refilling the list or setting its index in
    // code therefore does not regroup the map.
    connect(ComboGrp, &QComboBox::activated, this, &TFenCarteParag::ComboGrpChange);
}

void TFenCarteParag::FormCreate()
{
    resize(width(), 390);
    ChargeParts();
    ComboGrp->setCurrentIndex(0);
    LbTgen1->clear();
    LbTgenSup->clear();
}

void TFenCarteParag::majGrille()
{
    StringGridSections->item(0, 0)->setText(message(23));
    StringGridSections->item(1, 0)->setText(message(58));
    StringGridSections->item(0, 1)->setText(QString::number(m_modele.NbSections()));
    StringGridSections->item(1, 1)->setText(m_modele.decoupage ? m_modele.decoupage->getNom() : QString());
    // Columns of 100 and 70 pixels, wider when a text needs it.
    const QFontMetrics mesure(StringGridSections->font());
    int largeurs[2] = {100, 70};
    // A column starts at its usual width and grows to its longest text plus 10 pixels: a name 120
    // pixels wide makes the second column 130, while one of 50 leaves it at 70.
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 2; ++r)
            largeurs[c] = std::max(largeurs[c], mesure.horizontalAdvance(StringGridSections->item(r, c)->text()) + 10);
        StringGridSections->setColumnWidth(c, largeurs[c]);
    }
    // The scroll bars are off, so the grid must show all its cells: two rows of 19 pixels and 2
    // more make the height of 40.
    StringGridSections->setFixedSize(largeurs[0] + largeurs[1] + 2, 40);
}

void TFenCarteParag::redessine()
{
    // update() merely queues a paint event, which draws from the model; the layout has to be ready
    // before it arrives.
    m_modele.Dispose();
    PaintBox1->update();
}

void TFenCarteParag::FixePartition(decoupageEnSections14* decoupage)
{
    // This tells the model alone. The counts, the boxes and the text follow when InitSections is
    // called.
    m_modele.FixePartition(decoupage);
}

void TFenCarteParag::InitSections()
{
    // The order matters: the groups are looked up in the new sections, the buttons then read the
    // result, and the text comes last because it marks the groups' words.
    m_modele.InitSections();
    // The groups named under the map stay drawn on the new sections, and their buttons follow.
    m_modele.RetrouveGroupes();
    majNavigation();
    majGrille();
    // The boxes of the new cutting replace those of the old one at once.
    DimensionneCarte();
    RafraichitTexteSection();
}

int32_t TFenCarteParag::tailleAjustee() const
{
    // A hidden window has no dependable width, so the wanted size is returned as it is; the
    // filter's Show case fits the boxes later.
    const int32_t largeur = ScrollBox1->viewport()->width();
    if (!isVisible() || largeur <= 0)
        return m_tailleVoulue;
    int32_t taille = m_tailleVoulue;
    // The largest size that fits is found by stepping down. If size 20 needs 500 pixels, size 16
    // needs 400 and the viewport has 400, the result is 16. At kTailleMinimale it stops, even if
    // the map is still too wide, and the scroll bar takes over.
    while (taille > kTailleMinimale && m_modele.LargeurPourBoites(taille) > largeur)
        --taille;
    return taille;
}

bool TFenCarteParag::eventFilter(QObject* objet, QEvent* evenement)
{
    // The height is shared again on each resize of the splitter, but the boxes are laid out again
    // only if the fitted size differs from the current one. This spares the work for a change of
    // height alone.
    if (objet == Separateur && evenement->type() == QEvent::Resize)
        partageHauteur();
    // The room changed: the boxes follow it.
    if (objet == ScrollBox1->viewport() && (evenement->type() == QEvent::Resize || evenement->type() == QEvent::Show)
        && tailleAjustee() != m_modele.tailleBoite)
        DimensionneCarte();
    // The events are watched, not consumed: the splitter and the viewport still need them.
    return QWidget::eventFilter(objet, evenement);
}

void TFenCarteParag::DimensionneCarte()
{
    // The box size must be set before Dispose, and Dispose must run before TaillePaintBox is asked
    // for the resulting size. partageHauteur comes last because it reads the height of the support
    // widget.
    m_modele.tailleBoite = tailleAjustee();
    m_modele.Dispose();
    const QSize taille = m_modele.TaillePaintBox();
    PaintBox1->setFixedSize(taille);
    if (QWidget* support = ScrollBox1->widget())
        support->setFixedSize(taille + QSize(20, 20));
    majGrille();
    PaintBox1->update();
    partageHauteur();
}

void TFenCarteParag::partageHauteur()
{
    const QWidget* support = ScrollBox1->widget();
    const int32_t total = Separateur->height() - Separateur->handleWidth();
    // A split chosen by hand is kept, and nothing is computed before the splitter has a height.
    if (m_partageChoisi || !support || total <= 0)
        return;
    const QScrollBar* barre = ScrollBox1->horizontalScrollBar();
    // The height at which the whole map shows: its support, the frame above and below, and the
    // horizontal scroll bar when the map is wider than the viewport.
    const int32_t carte = support->height() + 2 * ScrollBox1->frameWidth()
                          + (support->width() > ScrollBox1->viewport()->width() ? barre->sizeHint().height() : 0);
    // The text gets what the map does not need, but at least kHauteurTexte. With 600 pixels, a map
    // of 300 leaves 300 for the text; a map of 500 would leave 100, so the text takes 144 and the
    // map scrolls in 456.
    const int32_t texte = std::max(kHauteurTexte, total - carte);
    // Setting the sizes resizes the viewport, whose filter can lead back here; stopping when
    // nothing changes keeps that from going round.
    if (Separateur->sizes().value(1) != texte)
        Separateur->setSizes({total - texte, texte});
}

void TFenCarteParag::montrePage(const QString& page)
{
    // The page asks for its own size, which an exported page keeps; here it takes the results
    // font the settings give, upright and of normal weight whatever the page control's font.
    WebBrowser1->setFont(QFont(m_hote->PoliceResultats(), std::max(1, m_hote->TaillePoliceResultats()), QFont::Normal));
    WebBrowser1->setHtml(page);
    QTextDocument* document = WebBrowser1->document();
    // The fragments are gathered first and changed afterwards, because a change of format can
    // split or merge fragments under a running iterator.
    std::vector<QTextFragment> fragments;
    for (QTextBlock bloc = document->begin(); bloc.isValid(); bloc = bloc.next())
        for (auto it = bloc.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().hasProperty(QTextFormat::FontSizeAdjustment))
                fragments.push_back(it.fragment());
    QTextCursor curseur(document);
    for (const QTextFragment& f : fragments) {
        QTextCharFormat format = f.charFormat();
        // Qt stores the size of an HTML font tag as this adjustment relative to the base font.
        // Without it the words take the browser's font size.
        format.clearProperty(QTextFormat::FontSizeAdjustment);
        curseur.setPosition(f.position());
        // Moving with the anchor kept selects exactly the fragment, to which the next call
        // applies.
        curseur.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
        // This replaces the whole format. The one given is a copy of the fragment's own, so the
        // colours and bold of the group words survive.
        curseur.setCharFormat(format);
    }
}

void TFenCarteParag::FixeTailleBoite(int32_t taille)
{
    // A size below 1 is raised to 1; DimensionneCarte may still reduce what is shown to fit the
    // window.
    m_tailleVoulue = std::max(taille, 1);
    DimensionneCarte();
}

void TFenCarteParag::DessineBoite(QPainter& peintre)
{
    m_modele.Dessine(peintre);
}

QPoint TFenCarteParag::HautPaintBoxEcran() const
{
    return PaintBox1->mapToGlobal(QPoint(0, 0));
}

// --- Groups -----------------------------------------------------------------------------------------

bool TFenCarteParag::PaintBox1DragOver(const TQuorixDragObject& source, Qt::KeyboardModifiers)
{
    // A group of terms is the one kind of object the map takes; the program's other drag objects
    // are refused.
    return dynamic_cast<const TTgenDragObject*>(&source) != nullptr;
}

void TFenCarteParag::PaintBox1DragDrop(TQuorixDragObject& source, Qt::KeyboardModifiers touches)
{
    auto* objet = dynamic_cast<TTgenDragObject*>(&source);
    if (!objet)
        return;
    std::shared_ptr<Tgen> groupe;
    {
        const CurseurSablier sablier;
        // The count is limited by what the list really holds: Nb 5 with 3 entities gives 3, and a
        // negative Nb gives 0. The constructor below then reads no further than the array.
        const int32_t nb = int32_t(std::min(size_t(std::max(objet->Nb, 0)), objet->Entites.size()));
        groupe = std::make_shared<Tgen>(m_modele.base, objet->Entites.data(), nb, objet->Nom, -1);
        if (objet->ACouleur())
            groupe->Couleur = objet->Couleur;
    }
    // Ctrl puts the group beside the first one as the supplementary group; a plain drop sets the
    // first group.
    if (touches & Qt::ControlModifier)
        AfficheTgenSup(std::move(groupe));
    else
        AfficheTgen(std::move(groupe));
    // AfficheTgenSup does not refresh the buttons itself, so it is done here for both cases.
    majNavigation();
}

void TFenCarteParag::AfficheTgen(std::shared_ptr<Tgen> groupe)
{
    {
        const CurseurSablier sablier;
        // The hourglass covers the search for the group's sections and ends with this block,
        // before the drawing.
        m_modele.AfficheTgen(std::move(groupe));
    }
    redessine();
    majNavigation();
    // The parameter was moved into the model and is empty now, so the group is read back from
    // there.
    const Tgen* g = m_modele.tgen1.get();
    LbTgen1->setText(g ? g->RetourneLibelle() : QString());
    LbTgen1->setToolTip(g ? g->Libelle : QString());
    if (g)
        ColoreFond(ShTgen1, VersQColor(TCouleur(g->Couleur)));
    // The page must be made again: its style rule and the marked words come from the groups.
    RafraichitTexteSection();
}

void TFenCarteParag::AfficheTgenSup(std::shared_ptr<Tgen> groupe)
{
    {
        const CurseurSablier sablier;
        m_modele.AfficheTgenSup(std::move(groupe));
    }
    // As in AfficheTgen, the group is read from the model after the move.
    const Tgen* g = m_modele.tgenSup.get();
    LbTgenSup->setText(g ? g->Libelle : QString());
    LbTgenSup->setToolTip(g ? g->Libelle : QString());
    if (g)
        ColoreFond(ShTgenSup, VersQColor(TCouleur(g->Couleur)));
    redessine();
    RafraichitTexteSection();
}

void TFenCarteParag::AjouteTgenOccurrences(std::vector<int32_t> positions)
{
    // The reset comes first, since it clears the label and swatch that AfficheTgen fills for the
    // new group.
    ReinitialiseCarte();
    auto groupe = std::make_shared<Tgen>(positions, QStringLiteral("---"), m_hote->CouleursGroupes());
    // A current colour of the host, if there is one, replaces the colour the group was built with.
    if (const std::optional<TCouleur> couleur = m_hote->CouleurCourante())
        groupe->Couleur = int32_t(*couleur);
    AfficheTgen(std::move(groupe));
}

void TFenCarteParag::SelectionneIntervalles(std::vector<std::pair<int32_t, int32_t>> intervalles)
{
    // The reset precedes the selection; done afterwards it would act on the state that has just
    // been set.
    ReinitialiseCarte();
    m_modele.SelectionneIntervalles(intervalles);
    redessine();
}

void TFenCarteParag::CocheSeuil()
{
    // setChecked alone would tick the box without passing the new state to the model.
    ChkSeuil->setChecked(true);
    ChkSeuilClick();
}

void TFenCarteParag::ChkSeuilClick()
{
    m_modele.seuilActif = ChkSeuil->isChecked();
    redessine();
}

void TFenCarteParag::ReinitialiseCarte()
{
    m_modele.Reinitialise();
    majGrille();
    {
        const QSignalBlocker bloque(ComboGrp);
        ComboGrp->setCurrentIndex(0);
    }
    BtnAjouteRap->setToolTip(message(31, 1));
    LbTgen1->clear();
    LbTgenSup->clear();
    const QColor fond = palette().color(QPalette::Button);
    ColoreFond(ShTgen1, fond);
    ColoreFond(ShTgenSup, fond);
    // The model has to be reset before this, because the buttons are enabled from its current
    // section and its occurrences.
    majNavigation();
    redessine();
    RafraichitTexteSection();
}

void TFenCarteParag::ChargeParts()
{
    const QSignalBlocker bloque(ComboGrp);
    // The choice is kept by its place in the list. If item 2 was chosen and the new list has only
    // items 0 and 1, item 0, no partition, is taken.
    const int courant = ComboGrp->currentIndex();
    ComboGrp->clear();
    ComboGrp->addItem(message(212));
    if (const Corpus* registre = m_hote->Registre())
        for (size_t k = 0; k < registre->Partitions.size(); ++k)
            if (const Partition* p = registre->Partitions[k]->partition.get())
                ComboGrp->addItem(p->Nom, p->Cle);
    ComboGrp->setCurrentIndex(courant >= 0 && courant < ComboGrp->count() ? courant : 0);
}

void TFenCarteParag::ComboGrpChange(int index)
{
    // Choosing a grouping turns absolute positions off; the settings dialog shows this as its box
    // being ticked.
    m_modele.positionAbsolue = false;
    Partition* choisie = nullptr;
    const Corpus* registre = m_hote->Registre();
    if (index >= 1 && registre) {
        // The item carries its partition's key: the registry may have changed since it was read.
        const int32_t cle = ComboGrp->itemData(index).toInt();
        // The key must match and the partition must belong to the base shown. If none does,
        // choisie stays null and the map is set without a grouping, as for item 0.
        for (const auto& info : registre->Partitions)
            if (info->partition && info->partition->Cle == cle && info->partition->Base == m_modele.base)
                choisie = info->partition.get();
    }
    FixePartitionGroupement(choisie);
    // The new grouping can change the height of the map, so reading starts again from the top.
    ScrollBox1->verticalScrollBar()->setValue(0);
}

void TFenCarteParag::FixePartitionGroupement(Partition* partition)
{
    m_modele.FixePartitionGroupement(partition);
    DimensionneCarte();
}

// --- Mouse ------------------------------------------------------------------------------------------

void TFenCarteParag::PaintBox1MouseDown(Qt::MouseButton bouton, int32_t x, int32_t y, Qt::KeyboardModifiers touches)
{
    const std::vector<int32_t> touchees = m_modele.SectionsEn(x, y);
    if (bouton == Qt::RightButton) {
        // Sections are indexed from 0 and shown from 1, so index 4 is stored as 5; -1 tells the
        // paint box that there is no menu to open.
        sectionMenu = touchees.empty() ? -1 : touchees.back() + 1;
        if (touchees.empty())
            return;
        // The menu's title names the section, so the menu is rebuilt for each right click and the
        // earlier one goes first.
        delete m_menu;
        m_menu = new QMenu(this);
        const int32_t i = touchees.back();
        const auto image = [](int32_t k) { return IconeListe(ListeIcones::Carte, k); };
        m_menu->addAction(image(0), message(65) + QStringLiteral(" : ") + QString::number(sectionMenu)
                                        + QStringLiteral(" - ") + QString::number(m_modele.Section(i).codeNiveaux));
        m_menu->addSeparator();
        m_menu->addAction(image(1), message(354), this, &TFenCarteParag::MontreNumeroSection);
        m_menu->addAction(image(2), message(356));
        m_menu->addAction(image(3), message(355));
        return;
    }
    if (bouton != Qt::LeftButton && bouton != Qt::MiddleButton)
        return;
    // Where boxes touch, each is clicked in turn: the last one ends as the current section.
    for (int32_t i : touchees) {
        // A click the model does not take leaves the buttons, the map and the text as they were.
        if (!m_modele.Clic(i, touches & Qt::ShiftModifier, touches & Qt::ControlModifier, touches & Qt::AltModifier))
            continue;
        majNavigation();
        redessine();
        AfficheTexteSection(i);
    }
}

void TFenCarteParag::PaintBox1MouseMove(int32_t x, int32_t y)
{
    const std::vector<int32_t> touchees = m_modele.SectionsEn(x, y);
    // Between two boxes the last number stays; it is cleared when the mouse leaves the map.
    if (!touchees.empty())
        LabelSectionPointe->setText(QString::number(touchees.back() + 1));
}

void TFenCarteParag::PaintBox1MouseLeave()
{
    LabelSectionPointe->clear();
}

void TFenCarteParag::MontreNumeroSection()
{
    informe(QString::number(sectionMenu));
}

// --- Navigation -------------------------------------------------------------------------------------

void TFenCarteParag::BtnSecPrecClick()
{
    ModeleCarteSections& m = m_modele;
    if (m.NbSections() == 0)
        return;
    // The section being left is deselected before the move, while sectionCourante still points to
    // it.
    m.Selectionne(m.sectionCourante, false);
    if (m.sectionCourante > 0)
        --m.sectionCourante;
    majNavigation();
    redessine();
    AfficheTexteSection(m.sectionCourante);
}

void TFenCarteParag::BtnSecSuivClick()
{
    ModeleCarteSections& m = m_modele;
    if (m.NbSections() == 0)
        return;
    m.Selectionne(m.sectionCourante, false);
    // The last section is the limit: with 10 sections, 8 goes to 9 and 9 stays at 9. With no
    // current section, -1 goes to 0, the first one.
    m.sectionCourante = std::min(m.sectionCourante + 1, m.NbSections() - 1);
    majNavigation();
    redessine();
    AfficheTexteSection(m.sectionCourante);
}

void TFenCarteParag::BtnOccPrecClick()
{
    occurrenceVoisine(false);
}

void TFenCarteParag::BtnOccSuivClick()
{
    occurrenceVoisine(true);
}

void TFenCarteParag::majNavigation()
{
    // To be called after each change of the current section, the groups or the sections. With -1
    // as current section the previous button is off, and the next one is on as soon as there is a
    // section.
    const ModeleCarteSections& m = m_modele;
    BtnSecPrec->setEnabled(m.sectionCourante > 0);
    BtnSecSuiv->setEnabled(m.sectionCourante + 1 < m.NbSections());
    BtnOccPrec->setEnabled(m.OccurrencePrecedente() >= 0);
    BtnOccSuiv->setEnabled(m.OccurrenceSuivante() >= 0);
}

void TFenCarteParag::occurrenceVoisine(bool suivante)
{
    ModeleCarteSections& m = m_modele;
    if (m.NbSections() == 0)
        return;
    // The current section is deselected even when no group is shown and the method stops right
    // after.
    m.Selectionne(m.sectionCourante, false);
    if (!m.tgen1)
        return;
    // The search stays in the model and gives a section index, or a negative number when no
    // further section has the group; the current section then stays and a beep tells the user.
    const int32_t k = suivante ? m.OccurrenceSuivante() : m.OccurrencePrecedente();
    if (k < 0) {
        majNavigation();
        bip();
        return;
    }
    m.sectionCourante = k;
    majNavigation();
    redessine();
    AfficheTexteSection(k);
}

// --- Settings -----------------------------------------------------------------------------------------

void TFenCarteParag::BtnColClick()
{
    // A settings dialog that still exists is deleted before the member takes the new one.
    delete m_fenParamCarte.data();
    // The dialog gets the wanted size, not the fitted one; otherwise confirming it in a narrow
    // window would make the reduced size permanent.
    auto* dialogue = new TFenParamCarte(this, m_messages, false, m_tailleVoulue);
    m_fenParamCarte = dialogue;
    dialogue->move(Panel1->mapToGlobal(QPoint(0, Panel1->height())));
    dialogue->FixeCouleurForme(m_modele.tgen1 ? TCouleur(m_modele.tgen1->Couleur) : CouleurRGB(255, 255, 255));
    // The box states the opposite of the model's flag, and is reversed again when it is read back.
    dialogue->ChkRetourBoiteNonAbsolu->setChecked(!m_modele.positionAbsolue);
    dialogue->FormShow();
    if (execute(*dialogue) == QDialog::Accepted) {
        for (int i = 0; i < 3; ++i)
            m_modele.teintesTgen1[size_t(i)] = dialogue->Teinte(i);
        int32_t seuil1 = 0, seuil2 = 0;
        const bool ok1 = quorix::ConvertitEntier(dialogue->Edit1->text().trimmed(), seuil1);
        // The second threshold is read only if the first is a number, so the message below quotes
        // the first faulty text: with "5" and "x" it shows "x".
        const bool ok2 = ok1 && quorix::ConvertitEntier(dialogue->Edit2->text().trimmed(), seuil2);
        if (!ok1 || !ok2) {
            // The shades stay; nothing else of the dialog is taken.
            informe(message(420) + (ok1 ? dialogue->Edit2->text() : dialogue->Edit1->text()));
            redessine();
        } else {
            m_modele.seuilsTeinte = {seuil1, seuil2};
            m_modele.positionAbsolue = !dialogue->ChkRetourBoiteNonAbsolu->isChecked();
            // Set before FixeTailleBoite, whose layout depends on the number of boxes per line; at
            // least 1 is kept.
            m_modele.nbBoitesLigne = std::max(dialogue->RetourneNbSectionsLigne(), 1);
            const int32_t taille = dialogue->RetourneEchelle();
            // The host receives the size as the user asked for it, before any fitting to the
            // window.
            m_hote->FixeReglages(taille, m_modele.nbBoitesLigne);
            FixeTailleBoite(taille);
            redessine();
        }
    }
    // The values were read from the dialog's controls above, so it can go only now.
    delete m_fenParamCarte.data();
}

// --- Section page -----------------------------------------------------------------------------------------

void TFenCarteParag::AfficheTexteSection(int32_t section, int32_t page)
{
    if (!m_modele.base || !m_modele.decoupage)
        return;
    // A section of any size: the browser holds one page of it at a time.
    const auto nbPages = int32_t(PagesSection(*m_modele.base, *m_modele.decoupage, section).size()) - 1;
    // Remembered so that the page number held by PagesTexte can be tied to its section when the
    // text is refreshed or sent to the report.
    m_sectionAffichee = section;
    // The pager receives a function, not the pages: the HTML of page k is written when asked for,
    // with the groups the model holds at that moment. The section is captured by value and stays
    // the one shown here.
    PagesTexte->FixePages(nbPages, [this, section](int32_t k) {
        return EcritSectionHTML(*m_modele.base, *m_modele.decoupage, section, m_modele.tgen1.get(),
                                m_modele.tgenSup.get(), false, 12, k);
    }, page);
}

QString TFenCarteParag::PageSection() const
{
    return PagesTexte->Page();
}

void TFenCarteParag::RafraichitTexteSection()
{
    // The groups change, the page being read stays.
    const int32_t s = m_modele.sectionCourante;
    // If section 4 is open at its third page and a group is dropped, that page is written again;
    // if the current section has changed, its first page is shown.
    if (s >= 0)
        AfficheTexteSection(s, s == m_sectionAffichee ? PagesTexte->PageCourante() : 0);
}

// --- Specificities ----------------------------------------------------------------------------------------

void TFenCarteParag::BtnSpfSectTgenClick()
{
    ModeleCarteSections& m = m_modele;
    if (!m.base || !m.decoupage)
        return;
    TFenParamSpecSect dialogue(this, m_messages, m_hote->Utilisateur());
    // The upper limit is the base's highest frequency, raised to 1 so that the range stays valid
    // when that is 0.
    dialogue.CSpinEdit2->setRange(1, std::max(m.base->Fmax(), 1));
    if (dialogue.Execute() != QDialog::Accepted)
        return;
    const int32_t fqMin = dialogue.CSpinEdit2->value();
    const int32_t seuil = dialogue.CSpinEdit1->value();

    // One flag per section, set when the section has a group that is still shown; the group
    // pointer is tested as well as the section's own mark.
    std::vector<uint8_t> choisies(size_t(m.NbSections()), 0);
    for (int32_t s = 0; s < m.NbSections(); ++s)
        choisies[size_t(s)] = (m.tgen1 && m.Section(s).avecTgen1) || (m.tgenSup && m.Section(s).avecTgenSup);
    ResultatSpecifSections r;
    {
        const CurseurSablier sablier;
        r = CalculeSpecifsSections(*m.base, *m.decoupage, choisies, fqMin, seuil, -50);
    }
    if (r.t == 0)
        return;
    // The same limits as in the calculation above go with the result, so that the receiving window
    // knows how it was obtained.
    auto parametres = std::make_unique<PrimSpec>(nullptr, fqMin, seuil, -50, 1);
    // Counted before the list is moved to the host in the call below.
    parametres->NbResultats = int32_t(r.liste.size());
    const QString corpRef = QString::number(r.nbSections) + u' ' + message(111);
    const QString parties = message(58) + ConcateneFormesGroupe(*m.decoupage);
    m_hote->AfficheSpecifs(std::move(r.liste), r.nbSections, corpRef, parties, std::move(parametres));
}

// --- Report and exports -----------------------------------------------------------------------------------

QString TFenCarteParag::dossierExports() const
{
    const Rapport* rapport = m_hote->RapportCourant();
    // The report's working folder comes before the host's export folder, so files added to a
    // report lie beside it.
    const QString dossier = rapport ? rapport->getDossierTravail() : m_hote->DossierExports();
    // A workspace laid out without its rapport/ folder still takes the map's files.
    if (!dossier.isEmpty())
        QDir().mkpath(dossier);
    return dossier;
}

void TFenCarteParag::AjouteRap()
{
    ModeleCarteSections& m = m_modele;
    Rapport* rapport = m_hote->RapportCourant();
    if (!rapport || !m.base || !m.decoupage)
        return;
    // Counted before the file is written, so a failed save leaves a gap instead of giving its
    // number to another image.
    ++numeroImage;
    const QString premier = m.decoupage->Delimiteurs.empty() ? QStringLiteral("-1")
                                                               : QString::number(m.decoupage->Delimiteurs.front());
    // With 12 as first delimiter, the third image ends in "_img-section-12_0_3.jpg"; without
    // delimiters -1 takes the place of 12.
    const QString nomImage = ComposantNomFichier(m.base->getNomCourtBase()) + QStringLiteral("_img-section-") + premier
                             + QStringLiteral("_0_") + QString::number(numeroImage) + QStringLiteral(".jpg");
    // The layout is redone first because the image takes its size from it.
    m.Dispose();
    QImage image(m.TaillePaintBox(), QImage::Format_RGB888);
    {
        // The painter lives in its own block: it must be finished with the image before the image
        // is saved.
        QPainter peintre(&image);
        DessineBoite(peintre);
    }
    const QString dossier = dossierExports();
    // The report gets its element only once the image is on disk, so it cannot refer to a file
    // that was not written.
    if (!SauverImageJPEG(image, dossier + nomImage, 100)) {
        informe(message(580).arg(dossier + nomImage));
        return;
    }
    const QString titre = message(23, 1) + u'(' + QString::number(numeroImage) + u')';
    const QString description = m.PageRapport(titre);
    rapport->AjouteElement(titre, nomImage, description,
                                  CreeInfoDeRapport(QStringLiteral("graphique"), QStringLiteral("Section"), titre));
}

void TFenCarteParag::BtnAjouteRapClick()
{
    ModeleCarteSections& m = m_modele;
    Rapport* rapport = m_hote->RapportCourant();
    if (m.sectionCourante < 0 || m.sectionCourante >= m.NbSections() || !rapport || !m.base || !m.decoupage)
        return;
    // Titles and file names count sections from 1; SectionXML and the report's information below
    // receive the index from 0.
    const QString numero = QString::number(m.sectionCourante + 1);
    QString titre = message(111) + numero;
    QString nom = ComposantNomFichier(m.base->getNomCourtBase()) + QStringLiteral("_section-") + numero;
    // A section of several pages goes to the report as the map shows it: the page being read.
    int32_t page = -1;
    // The page number is used only if the text panel shows the current section. Section index 4 at
    // page index 1 then gives a name ending in "_section-5-p2"; with a single page, -1 exports the
    // whole section.
    if (m_sectionAffichee == m.sectionCourante && PagesTexte->NbPages() > 1) {
        page = PagesTexte->PageCourante();
        titre += QStringLiteral(" (") + PagesTexte->LbPage->text() + u')';
        nom += QStringLiteral("-p") + QString::number(page + 1);
    }
    const QString fichier = dossierExports() + nom + QStringLiteral(".xml");
    const QByteArray octets =
        SectionXML(*m.base, *m.decoupage, m.sectionCourante, m.tgen1.get(), m.tgenSup.get(), QString(), page).toUtf8();
    // As for the image, a file that could not be written stops here and the report stays
    // unchanged.
    if (!quorix::EcritFichierSur(fichier, octets)) {
        informe(message(580).arg(fichier));
        return;
    }
    auto info = CreeInfoDeRapport(QStringLiteral("section"), QString::number(m.sectionCourante), titre);
    info->setFeuilleStyle(QStringLiteral("sections.xsl"));
    rapport->AjouteElement(titre, nom, QString(), std::move(info));
}

QString TFenCarteParag::ecritPaire(const std::vector<uint8_t>& choisies)
{
    if (!m_modele.base || !m_modele.decoupage)
        return QString();
    const QString dossier = dossierExports();
    // A reference to the host's counter, so that the increment below is seen by the next export.
    int32_t& compteur = m_hote->CompteurExports();
    const QString nom = m_modele.EcritPaire(dossier, compteur, choisies);
    if (nom.isEmpty()) {
        informe(message(580).arg(dossier + ModeleCarteSections::NomPaireExport(compteur)));
        return QString();
    }
    // Advanced after a success only: a failed pair leaves its number free for the next attempt,
    // and the message above can still name the file that failed.
    ++compteur;
    return nom;
}

QString TFenCarteParag::ExporteSectionsDrapeaux(const std::vector<uint8_t>& drapeaux)
{
    return ecritPaire(drapeaux);
}

QString TFenCarteParag::ExporteSectionsGroupes(bool unGroupe, bool deuxGroupes, bool aucunGroupe)
{
    // The model turns the three choices into one flag per section, and the pair is written as for
    // the other exports.
    return ecritPaire(m_modele.SectionsSelonGroupes(unGroupe, deuxGroupes, aucunGroupe));
}

void TFenCarteParag::SpeedButtonExporterSectionsClick()
{
    ModeleCarteSections& m = m_modele;
    m.Dispose();
    // The dialog shows a count for each choice; the sections without a group are the remainder: 50
    // sections with 12 coloured leave 38.
    const int32_t avecGroupe = m.NbSectionsAvecGroupe();
    delete m_fenParamsExport.data();
    auto* dialogue = new TFenParamsCarteExport(this, avecGroupe, m.NbSectionsDeuxGroupes(), m.NbSections() - avecGroupe,
                                               m.NbSectionsMarquees(), m.NbSectionsSelectionnees());
    m_fenParamsExport = dialogue;
    dialogue->setWindowTitle(message(79, 1));
    dialogue->move(SpeedButtonExporterSections->mapToGlobal(QPoint(0, Panel1->height())));
    QString resultat;
    bool echec = false;
    if (execute(*dialogue) == QDialog::Accepted) {
        // The choices are copied into the window before the dialog that holds them is deleted.
        exporteUnGroupe = dialogue->exporteColorees;
        exporteDeuxGroupes = dialogue->exporteBicolores;
        exporteSansGroupe = dialogue->exporteNonColorees;
        exporteMarquees = dialogue->exporteMarquees;
        exporteSelectionnees = dialogue->exporteSelectionnees;
        // An empty name means that the pair was not written. The failure is remembered, the
        // exports after it are skipped and no report element is made.
        const auto prend = [&](const QString& nom) {
            echec = echec || nom.isEmpty();
            if (!nom.isEmpty())
                resultat = nom;
        };
        if (exporteMarquees)
            prend(ExporteSectionsDrapeaux(m.Marquees()));
        if (!echec && exporteSelectionnees)
            prend(ExporteSectionsDrapeaux(m.Selectionnees()));
        if (!echec && (exporteUnGroupe || exporteDeuxGroupes || exporteSansGroupe))
            prend(ExporteSectionsGroupes(exporteUnGroupe, exporteDeuxGroupes, exporteSansGroupe));
    }
    delete m_fenParamsExport.data();
    Rapport* rapport = m_hote->RapportCourant();
    if (resultat.isEmpty() || echec || !rapport)
        return;
    const QString titre = QStringLiteral("Export de section ") + QString::number(m_hote->CompteurExports());
    auto info = CreeInfoDeRapport(message(200), message(42), titre);
    // The report element names the exported pair, which the style sheet set below is to present.
    info->setParametre(QStringLiteral("Data"), resultat);
    info->setFeuilleStyle(QStringLiteral("groupesections.xsl"));
    rapport->AjouteElement(titre, resultat, QStringLiteral(" "), std::move(info));
}

bool TFenCarteParag::ExporteSectionsTexte(const QString& fichier, bool selectionnees, bool avecPremierGroupe,
                                          bool niUnNiAutre)
{
    const ModeleCarteSections& m = m_modele;
    if (!m.base || !m.decoupage)
        return false;
    const std::vector<int32_t> choisies = m.SectionsAExporter(selectionnees, avecPremierGroupe, niUnNiAutre);
    // An empty choice is told to the user and no file is created.
    if (choisies.empty()) {
        informe(QStringLiteral("Aucune section à exporter !"));
        return false;
    }
    informe(QString::number(choisies.size()) + QStringLiteral(" sections à exporter..."));
    bool ouvert = false;
    const bool ecrit = m.EcritSectionsTexte(fichier, choisies, ouvert);
    // Failing to open the file is announced here; a failure while writing reaches the caller
    // through the returned value.
    if (!ouvert)
        informe(message(580).arg(fichier));
    return ecrit;
}

// --- Drops on the whole window (the scroll box around the paint box) ------------------------------------

void TFenCarteParag::dragEnterEvent(QDragEnterEvent* evenement)
{
    dragMoveEvent(evenement);
}

void TFenCarteParag::dragMoveEvent(QDragMoveEvent* evenement)
{
    const auto objet = QuorixMimeData::ObjetDe(evenement->mimeData());
    // The same test as for the paint box, so a group can also be dropped on the window around the
    // map.
    if (objet && PaintBox1DragOver(*objet, evenement->modifiers()))
        evenement->acceptProposedAction();
    else
        evenement->ignore();
}

void TFenCarteParag::dropEvent(QDropEvent* evenement)
{
    const auto objet = QuorixMimeData::ObjetDe(evenement->mimeData());
    // A drag from another program carries no object of this one and is left to others.
    if (!objet) {
        evenement->ignore();
        return;
    }
    ScrollBox1DragDrop(*objet, evenement->modifiers());
    evenement->acceptProposedAction();
}
