#include "TFenStatPart.h"

#include "CalcSpecTot.h"
#include "CurseurSablier.h"
#include "DispositionFenetre.h"
#include "FluxUtf8.h"
#include "InfoDeRapport.h"
#include "InterfaceMessages.h"
#include "LargeurColonnes.h"
#include "ModeleStatPart.h"
#include "OngletsGraphesPartition.h"
#include "Partition.h"
#include "PartiesTexte.h"
#include "PrimSpec.h"
#include "PrimSpecChr.h"
#include "Rapport.h"
#include "RapportStatPart.h"
#include "SurfaceClassesCAH.h"
#include "TOngletsCouleur.h"
#include "TQuorixDragObject.h"
#include "TexteUtf8.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

// The parts grid: the window's handlers for presses, drags and drops in grid rows.
class GrillePCLC : public QTableView {
public:
    GrillePCLC(TFenStatPart* fenetre, QWidget* parent) : QTableView(parent), m_fenetre(fenetre)
    {
        setAcceptDrops(true);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        const QModelIndex i = indexAt(e->position().toPoint());
        m_depart = e->button() == Qt::LeftButton ? e->position().toPoint() : QPoint(-1, -1);
        m_fenetre->GrdPCLCMouseDown(i.isValid() ? i.column() : -1, i.isValid() ? i.row() + 1 : -1, e->button());
        QTableView::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if ((e->buttons() & Qt::LeftButton) && m_depart.x() >= 0
            && (e->position().toPoint() - m_depart).manhattanLength() >= QApplication::startDragDistance()) {
            m_depart = QPoint(-1, -1);
            if (auto objet = m_fenetre->GrdPCLCStartDrag())
                LanceGlisser(this, objet);
            return;
        }
        QTableView::mouseMoveEvent(e);
    }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        if (m_fenetre->MenuPartie)
            m_fenetre->MenuPartie->exec(e->globalPos());
    }
    void dragEnterEvent(QDragEnterEvent* e) override { accepte(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { accepte(e); }
    void dropEvent(QDropEvent* e) override
    {
        if (auto objet = QuorixMimeData::ObjetDe(e->mimeData())) {
            m_fenetre->GrdPCLCDragDrop(*objet);
            e->acceptProposedAction();
        }
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QTableView::resizeEvent(e);
        m_fenetre->AjusteColonnesPCLC();
    }

private:
    void accepte(QDragMoveEvent* e)
    {
        const auto objet = QuorixMimeData::ObjetDe(e->mimeData());
        if (objet && m_fenetre->GrdPCLCDragOver(*objet))
            e->acceptProposedAction();
        else
            e->ignore();
    }

    TFenStatPart* m_fenetre;
    QPoint m_depart{-1, -1};
};

QTableView* nouvelleGrille(QTableView* grille, const QString& nom)
{
    grille->setObjectName(nom);
    grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille->setSelectionMode(QAbstractItemView::NoSelection);
    grille->setWordWrap(false);
    grille->verticalHeader()->hide();
    grille->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grille->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grille->horizontalHeader()->setHighlightSections(false);
    return grille;
}

void colore(QWidget* w, TCouleur c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, VersQColor(c));
    w->setPalette(p);
}

}  // namespace

TFenStatPart::TFenStatPart(QWidget* owner, const QString& policeInterface, int32_t numPage, TCouleur couleur,
                           const InterfaceMessages* messages, Partition* partition, HoteStatPart hote)
    : QWidget(owner), m_hote(std::move(hote)), m_messages(messages), m_partition(partition), m_numPage(numPage),
      m_couleur(couleur)
{
    setObjectName(QStringLiteral("FenStatPart"));
    colore(this, m_couleur);
    QFont police = font();
    police.setFamily(policeInterface);
    setFont(police);
    m_tailleMax = m_partition ? ::TaillePartieMax(*m_partition) : 0;

    FenPartPageFond = new TPagesCouleur(this, QSize(176, 24), QPoint(20, 5), [this](int) { return m_couleur; });
    FenPartPageFond->setObjectName(QStringLiteral("FenPartPageFond"));
    for (const DescriptionOnglet& o : kOnglets) {
        QWidget* page = PageOnglet(QString::fromLatin1(o.nom));
        page->layout()->setSpacing(0);
        FenPartPageFond->addTab(page, QString::fromUtf8(o.titre));
        this->*o.page = page;
    }
    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(0, 0, 0, 0);
    tout->addWidget(FenPartPageFond);
    for (const DescriptionOnglet& o : kOnglets)
        if (o.construit)
            (this->*o.construit)();
    construitGrillesChrono();
    PopupMenuDicNum = new QMenu(this);

    // Construction steps 5 to 10.
    setWindowTitle(message(218));
    GroupBoxTrierSpecifs->setTitle(message(49));
    RadTriFrq->setText(message(18));
    RadTriSpec->setText(message(76));
    GroupBoxExporterSpecifs->setTitle(message(79));
    RadioButtonExporterFormesBanales->setText(message(308));
    RadioButtonExporterFormesSpecifs->setText(message(76) + QStringLiteral(" >="));
    if (m_partition) {
        for (size_t j = 0; j < size_t(m_partition->NbParties); ++j) {
            if (j < m_partition->PartiesSelectionnees.size())
                m_partition->PartiesSelectionnees[j] = 0;
            if (j < m_partition->PartiesActives.size())
                m_partition->PartiesActives[j] = 1;
        }
        PanelTitrePartition->setText(u' ' + m_partition->Nom);
    }
    FenPartPageFond->setTabVisible(FenPartPageFond->indexOf(TabVentilation), true);
    FenPartPageFond->setCurrentWidget(TabVentilation);
    colore(PanelMenuHautSpTot, m_couleur);
    colore(PanelMenuHautSpDiachro, m_couleur);
    legendesOnglets();
    connect(FenPartPageFond->Onglets, &TOngletsCouleur::OngletChoisi, this, &TFenStatPart::FenPartPageFondChange);
    FormCreate();
}

// The pages in tab order: where the window keeps each, its name, its design-time caption, the
// message that captions it (0: the design-time caption stays) and what builds its content (none:
// the page waits for the window its command docks there, or stays empty).
const TFenStatPart::DescriptionOnglet TFenStatPart::kOnglets[] = {
    {&TFenStatPart::TabPCLC, "TabPCLC", "Princ. Caract. Quorixmétriques", 262, &TFenStatPart::construitPCLC},
    {&TFenStatPart::TabVentilation, "TabVentilation", "Ventilation", 42, nullptr},
    {&TFenStatPart::TabAFC, "TabAFC", "AFC", 127, nullptr},
    {&TFenStatPart::TabSpecTot, "TabSpecTot", "Spécificités totales", 243, &TFenStatPart::construitSpecTot},
    {&TFenStatPart::TabSpecChrono, "TabSpecChrono", "Spécificités Chronologiques", 257,
     &TFenStatPart::construitSpecChrono},
    {&TFenStatPart::TabCAHP, "TabCAHP", "CAHP", 0, nullptr},
    {&TFenStatPart::TabCAHF, "TabCAHF", "CAHF", 0, &TFenStatPart::construitCAHF},
    // The vocabulary-growth chart and the Pareto chart are built together.
    {&TFenStatPart::TabAccVocab, "TabAccVocab", "Acc. Vocabulaire", 0, &TFenStatPart::construitGraphes},
    {&TFenStatPart::TabPareto, "TabPareto", "TabPareto", 0, nullptr},
    {&TFenStatPart::TabSpecDiachro, "TabSpecDiachro", "Spécificités Diachroniques", 123,
     &TFenStatPart::construitSpecDiachro},
};

void TFenStatPart::construitPCLC()
{
    Panel9 = new QWidget(TabPCLC);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Panel9->setFixedHeight(26);
    Panel10 = new QWidget(Panel9);
    Panel10->setFixedWidth(199);
    PanelTitrePartition = new QLabel(Panel9);
    PanelTitrePartition->setObjectName(QStringLiteral("PanelTitrePartition"));
    QFont titre = PanelTitrePartition->font();
    titre.setBold(true);
    titre.setPixelSize(16);
    PanelTitrePartition->setFont(titre);
    PanelTitrePartition->setForegroundRole(QPalette::Highlight);
    ButtonPermutationParties = new QPushButton(QStringLiteral("Permutation"), Panel9);
    ButtonPermutationParties->setObjectName(QStringLiteral("ButtonPermutationParties"));
    ButtonPermutationParties->hide();
    auto* ligne9 = new QHBoxLayout(Panel9);
    ligne9->setContentsMargins(0, 0, 0, 0);
    ligne9->addWidget(Panel10);
    ligne9->addWidget(PanelTitrePartition, 1);
    ligne9->addWidget(ButtonPermutationParties);
    for (QWidget* w : {Panel9, static_cast<QWidget*>(PanelTitrePartition), Panel10})
        w->installEventFilter(this);
    connect(ButtonPermutationParties, &QPushButton::clicked, this, &TFenStatPart::ButtonPermutationPartiesClick);

    ModeleParties = new ModelePCLC(m_partition, m_messages, this);
    GrdPCLC = nouvelleGrille(new GrillePCLC(this, TabPCLC), QStringLiteral("GrdPCLC"));
    GrdPCLC->setModel(ModeleParties);
    GrdPCLC->setItemDelegate(new DelegatePCLC(GrdPCLC));
    QFont padauk(QStringLiteral("Padauk"));
    padauk.setPixelSize(12);
    GrdPCLC->setFont(padauk);
    GrdPCLC->verticalHeader()->setDefaultSectionSize(18);
    AjusteColonnesPCLC();
    GrdPCLC->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GrdPCLC->horizontalHeader(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint& p) {
        GrdPCLCMouseDown(GrdPCLC->horizontalHeader()->logicalIndexAt(p), 0, Qt::RightButton);
    });
    connect(GrdPCLC, &QTableView::clicked, this,
            [this](const QModelIndex& i) { GrdPCLCClick(i.column(), i.row() + 1); });
    auto* pclc = qobject_cast<QVBoxLayout*>(TabPCLC->layout());
    pclc->addWidget(Panel9);
    pclc->addWidget(GrdPCLC, 1);
}

void TFenStatPart::construitSpecTot()
{
    PanelMenuHautSpTot = new QWidget(TabSpecTot);
    PanelMenuHautSpTot->setMinimumHeight(34);
    GroupBoxTrierSpecifs = new QGroupBox(QStringLiteral("Trier"), PanelMenuHautSpTot);
    RadTriSpec = new QRadioButton(QStringLiteral("&spécificité"), GroupBoxTrierSpecifs);
    RadTriFrq = new QRadioButton(QStringLiteral("&fréquence"), GroupBoxTrierSpecifs);
    RadTriFrq->setChecked(true);
    auto* trier = new QHBoxLayout(GroupBoxTrierSpecifs);
    trier->setContentsMargins(4, 0, 4, 0);
    trier->addWidget(RadTriSpec);
    trier->addWidget(RadTriFrq);
    GroupBoxExporterSpecifs = new QGroupBox(QStringLiteral("Exporter"), PanelMenuHautSpTot);
    RadioButtonExporterFormesBanales = new QRadioButton(QStringLiteral("formes banales"), GroupBoxExporterSpecifs);
    RadioButtonExporterFormesSpecifs = new QRadioButton(QStringLiteral("spécificité >="), GroupBoxExporterSpecifs);
    RadioButtonExporterFormesSpecifs->setChecked(true);
    EditSeuilSpecif = new QLineEdit(QStringLiteral("5"), GroupBoxExporterSpecifs);
    EditSeuilSpecif->setAlignment(Qt::AlignRight);
    EditSeuilSpecif->setMaximumWidth(40);
    auto* exporter = new QHBoxLayout(GroupBoxExporterSpecifs);
    exporter->setContentsMargins(4, 0, 4, 0);
    exporter->addWidget(RadioButtonExporterFormesBanales);
    exporter->addWidget(RadioButtonExporterFormesSpecifs);
    exporter->addWidget(EditSeuilSpecif);
    auto* menuHaut = new QHBoxLayout(PanelMenuHautSpTot);
    menuHaut->setContentsMargins(2, 0, 2, 2);
    menuHaut->addWidget(GroupBoxTrierSpecifs);
    menuHaut->addWidget(GroupBoxExporterSpecifs);
    menuHaut->addStretch();
    ModeleTotal = new ModeleSpecTot(m_messages, this);
    GridTFG = nouvelleGrille(new QTableView(TabSpecTot), QStringLiteral("GridTFG"));
    GridTFG->setModel(ModeleTotal);
    GridTFG->setItemDelegate(new DelegateSpecTot(GridTFG));
    GridTFG->horizontalHeader()->setSectionsClickable(true);
    GridTFG->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GridTFG->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFenStatPart::GridTFGHeaderClick);
    connect(GridTFG, &QTableView::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex i = GridTFG->indexAt(p);
        PopupMenuDicNumPopup(i.isValid() ? i.row() + 1 : -1);
        PopupMenuDicNum->exec(GridTFG->viewport()->mapToGlobal(p));
    });
    connect(RadTriFrq, &QRadioButton::clicked, this, &TFenStatPart::RadTriFrqClick);
    connect(RadTriSpec, &QRadioButton::clicked, this, &TFenStatPart::RadTriSpecClick);
    connect(RadioButtonExporterFormesBanales, &QRadioButton::clicked, this,
            &TFenStatPart::RadioButtonExporterFormesBanalesClick);
    connect(RadioButtonExporterFormesSpecifs, &QRadioButton::clicked, this,
            &TFenStatPart::RadioButtonExporterFormesSpecifsClick);
    auto* tot = qobject_cast<QVBoxLayout*>(TabSpecTot->layout());
    tot->addWidget(PanelMenuHautSpTot);
    tot->addWidget(GridTFG, 1);
}

void TFenStatPart::construitSpecChrono()
{
    GridSC = nouvelleGrille(new QTableView(TabSpecChrono), QStringLiteral("GridSC"));
    TabSpecChrono->layout()->addWidget(GridSC);
}

void TFenStatPart::construitCAHF()
{
    SurfaceCAHformes = new SurfaceClassesCAH(TabCAHF, this, m_messages, m_hote.dossierOutils);
    TabCAHF->layout()->addWidget(SurfaceCAHformes);
}

void TFenStatPart::construitGraphes()
{
    ConstruitOngletsGraphesPartition(TabAccVocab, TabPareto);
}

void TFenStatPart::construitSpecDiachro()
{
    PanelMenuHautSpDiachro = new QWidget(TabSpecDiachro);
    PanelMenuHautSpDiachro->setFixedHeight(26);
    GridDiachro = nouvelleGrille(new QTableView(TabSpecDiachro), QStringLiteral("GridDiachro"));
    TabSpecDiachro->layout()->addWidget(PanelMenuHautSpDiachro);
    TabSpecDiachro->layout()->addWidget(GridDiachro);
}

TFenStatPart::~TFenStatPart()
{
    // The grids read the results this window holds: they go first, out of reach of the event
    // filter while they are taken apart.
    GridSC = GridDiachro = nullptr;
    delete FenPartPageFond;
}

QString TFenStatPart::message(int32_t numero, int32_t variante) const
{
    return m_messages ? m_messages->RetourneMessage(numero, variante) : QString();
}

void TFenStatPart::legendesOnglets()
{
    for (const DescriptionOnglet& o : kOnglets)
        if (o.message != 0)
            FenPartPageFond->setTabText(FenPartPageFond->indexOf(this->*o.page), message(o.message));
    FenPartPageFond->setTabToolTip(FenPartPageFond->indexOf(TabPCLC), message(262, 1));
}

void TFenStatPart::FormCreate()
{
    FenPartPageFond->setCurrentWidget(TabPCLC);
    setWindowTitle(Legende());
    for (QWidget* t : {TabSpecTot, TabSpecChrono, TabAFC, TabCAHP, TabCAHF, TabAccVocab, TabPareto, TabSpecDiachro})
        FenPartPageFond->setTabVisible(FenPartPageFond->indexOf(t), false);
    FenPartPageFond->setTabVisible(FenPartPageFond->indexOf(TabVentilation), true);
    colore(Panel9, m_couleur);
    colore(Panel10, m_couleur);
}

QString TFenStatPart::Legende() const
{
    return message(262) + (m_partition && m_partition->Base ? m_partition->Base->RetourneGraphie(m_partition->Cle) : QString());
}

void TFenStatPart::signale(const QString& texte, bool erreur) const
{
    if (m_hote.boiteMessage)
        m_hote.boiteMessage(texte, erreur);
}

// --- Pages and tabs ------------------------------------------------------------------------------

int32_t TFenStatPart::IndexOnglet(const QString& nom) const
{
    for (int i = 0; i < FenPartPageFond->count(); ++i)
        if (FenPartPageFond->widget(i)->objectName() == nom)
            return i;
    return 0;
}

QStringList TFenStatPart::OngletsVisibles() const
{
    QStringList noms;
    for (int i = 0; i < FenPartPageFond->count(); ++i)
        if (FenPartPageFond->isTabVisible(i))
            noms << FenPartPageFond->widget(i)->objectName();
    return noms;
}

void TFenStatPart::FenPartPageFondChange(int index)
{
    if (m_hote.afficheFiche)
        m_hote.afficheFiche(m_numPage, index);
}

void TFenStatPart::MontreOnglet(QWidget* onglet)
{
    const int i = FenPartPageFond->indexOf(onglet);
    if (i < 0)
        return;
    FenPartPageFond->setTabVisible(i, true);
    FenPartPageFond->setCurrentIndex(i);
}

void TFenStatPart::dispose(QWidget* onglet, QWidget* fenetre)
{
    if (!fenetre || fenetre->parentWidget() == onglet)
        return;
    fenetre->setParent(onglet);
    fenetre->setWindowFlags(Qt::Widget);
    onglet->layout()->addWidget(fenetre);
    fenetre->show();
}

void TFenStatPart::FixeFenVentilation(QWidget* fenetre)
{
    m_fenVentilation = fenetre;
    dispose(TabVentilation, fenetre);
}

void TFenStatPart::FixeFenAFC(QWidget* fenetre)
{
    m_fenAFC = fenetre;
    dispose(TabAFC, fenetre);
}

void TFenStatPart::FixeFenCAHF(QWidget* fenetre)
{
    m_fenCAHF = fenetre;
    dispose(TabCAHF, fenetre);
    // The docked dendrogram covers the tab's own class boxes.
    SurfaceCAHformes->setVisible(fenetre == nullptr);
}

void TFenStatPart::AfficheOngletAFC()
{
    MontreOnglet(TabAFC);
    update();
}

void TFenStatPart::AfficheOngletCAHF()
{
    MontreOnglet(TabCAHF);
    SurfaceCAHformes->update();
    update();
}

void TFenStatPart::AfficheOngletSpecTot()
{
    MontreOnglet(TabSpecTot);
}

// --- Results -------------------------------------------------------------------------------------

void TFenStatPart::LibereCalcSpecTot()
{
    ModeleTotal->Vide();
    m_calcSpecTot.reset();
}

void TFenStatPart::FixeCalcSpecTot(std::unique_ptr<CalcSpecTot> calcul)
{
    LibereCalcSpecTot();
    m_calcSpecTot = std::move(calcul);
}

void TFenStatPart::OublieSegments(int32_t nbart)
{
    const auto segment = [nbart](const auto& r) { return r.num > nbart; };
    const std::vector<int32_t>& termes = ModeleTotal->Termes();
    if (std::any_of(termes.begin(), termes.end(), [nbart](int32_t t) { return t > nbart; }))
        LibereCalcSpecTot();
    if (m_specChrono && std::any_of(m_specChrono->Resultats.begin(), m_specChrono->Resultats.end(), segment)) {
        ModeleChrono->Remplit(m_partition, nullptr);
        m_specChrono.reset();
    }
    if (m_specDiachro && std::any_of(m_specDiachro->ListeSpec.begin(), m_specDiachro->ListeSpec.end(), segment)) {
        ModeleDiachro->Remplit(m_partition, nullptr);
        m_specDiachro.reset();
    }
}

void TFenStatPart::InitGrilleSpecTot(int32_t nbFormes, bool avecSegments)
{
    ModeleTotal->CouleurPositive = CouleurRGB(0, 0, 255);
    ModeleTotal->CouleurNegative = CouleurRGB(255, 0, 0);
    ModeleTotal->Remplit(m_partition, m_calcSpecTot.get(), nbFormes, avecSegments);
    QFont police(m_hote.policeResultats);
    police.setPointSize(std::max(m_hote.taillePoliceResultats, 1));
    GridTFG->setFont(police);
    GridTFG->verticalHeader()->setDefaultSectionSize(std::max(2 * m_hote.taillePoliceResultats, 12));
    // Every column as wide as the widest text it shows: the longest term, and in a part's column
    // its name above the widest frequency beside the widest specificity. Measured in the font the
    // cells are drawn in, the grid's own as the window's font completes it (bold on a page).
    const QFontMetrics mesure(GridTFG->font());
    std::vector<QString> termes;
    termes.reserve(ModeleTotal->Termes().size());
    for (int32_t t : ModeleTotal->Termes())
        termes.push_back(m_partition && m_partition->Base ? m_partition->Base->RetourneGraphie(t) : QString());
    const int32_t specificite = std::max({LargeurNombre(mesure, 50, QStringLiteral("+")),
                                          LargeurNombre(mesure, 50, QStringLiteral("-")),
                                          LargeurTextes(mesure, {QStringLiteral("***")})});
    // The part columns share one width, the widest any of them needs, set once: a header's
    // sections resized one by one cost the square of their number (60 000 parts).
    int32_t frequence = 0;
    std::vector<QString> noms;
    for (int c = 1; c < ModeleTotal->columnCount(); ++c) {
        frequence = std::max(frequence, ModeleTotal->FrequenceMaxPartie(c - 1));
        noms.push_back(ModeleTotal->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    const int32_t cellule = LargeurNombre(mesure, frequence) + DelegateSpecTot::kMarges + DelegateSpecTot::kEcart
                            + specificite + (GridTFG->showGrid() ? 1 : 0);
    int32_t parties = std::max(72, cellule);
    // The header's caption: the longest names are the widest.
    QHeaderView* entete = GridTFG->horizontalHeader();
    std::vector<int32_t> rangs(noms.size());
    std::iota(rangs.begin(), rangs.end(), 0);
    const size_t plusLongs = std::min<size_t>(rangs.size(), 64);
    std::partial_sort(rangs.begin(), rangs.begin() + qsizetype(plusLongs), rangs.end(),
                      [&](int32_t a, int32_t b) { return noms[size_t(a)].size() > noms[size_t(b)].size(); });
    for (size_t k = 0; k < plusLongs; ++k)
        parties = std::max(parties, entete->sectionSizeHint(rangs[k] + 1));
    // Every section takes the default, the term column too: that one is set after.
    entete->setDefaultSectionSize(parties);
    for (size_t k = 0; k < plusLongs; ++k)
        ElargitColonne(GridTFG, rangs[k] + 1);
    GridTFG->setColumnWidth(0, 200);
    ElargitColonne(GridTFG, 0, LargeurPlusLongs(mesure, termes, DelegateSpecTot::kMarges));
    // A column the user narrows stops where its frequency and its score would touch.
    entete->setMinimumSectionSize(-1);
    entete->setMinimumSectionSize(std::max(entete->minimumSectionSize(), cellule));
}

// --- Report --------------------------------------------------------------------------------------

bool TFenStatPart::ecritRapport(const QString& fichier, const QString& texte) const
{
    return ecritRapport(fichier, [&texte](FluxUtf8& flux) { flux << texte; });
}

bool TFenStatPart::ecritRapport(const QString& fichier, const std::function<void(FluxUtf8&)>& ecrit) const
{
    QString chemin;
    if (EcritFichierRapport(fichier, ecrit, chemin))
        return true;
    signale(QStringLiteral("Impossible d'écrire ") + chemin);
    return false;
}

// Each element keeps files of its own: a second one of a kind, on any partition window, never
// rewrites the first's. The counter only grows while the program runs, as the charts' do.
QString TFenStatPart::racineRapport(const char* prefixe) const
{
    return QLatin1String(prefixe) + QString::number(m_partition->Cle) + u'_' + QString::number(s_compteurRapport++);
}

bool TFenStatPart::ExporterPCLC()
{
    if (!RapportCourant || !m_partition)
        return false;
    const CurseurSablier sablier;
    const QString racine = racineRapport("pclc");
    if (!ecritRapport(racine + QStringLiteral(".html"), PagePCLC(*m_partition, Legende(), m_messages))
        || !ecritRapport(racine + QStringLiteral(".xml"), ContenuPCLC(*m_partition, m_messages)))
        return false;
    const QString titre = message(263) + u' ' + m_partition->Base->RetourneGraphie(m_partition->Cle);
    auto info = CreeInfoDeRapport(message(258), QStringLiteral("PCLC"), titre);
    info->setFeuilleStyle(QStringLiteral("pclc.xsl"));
    RapportCourant->AjouteElement(Legende(), racine, QString(), std::move(info));
    return true;
}

bool TFenStatPart::ExporterSpecifDiachro()
{
    signale(message(558), false);
    return false;
}

bool TFenStatPart::ExporterVentilation()
{
    // The distribution chart adds its own element.
    return m_fenVentilation && QMetaObject::invokeMethod(m_fenVentilation.data(), "ExporteGraphe");
}

bool TFenStatPart::ExporterSpecifTotales()
{
    if (!RapportCourant || !m_partition || !m_calcSpecTot)
        return false;
    const CurseurSablier sablier;
    const QString racine = racineRapport("tfg");
    const std::vector<int32_t>& termes = ModeleTotal->Termes();
    // The rows of both files over the gauge's 300 steps.
    PasJauge jauge(m_hote.avanceJauge, int32_t(std::max<size_t>(1, 2 * termes.size() / 300)));
    const bool ecrits = ecritRapport(racine + QStringLiteral(".html"),
                                     [&](FluxUtf8& flux) {
                                         EcritPageSpecTot(flux, *m_partition, *m_calcSpecTot, termes, Legende(),
                                                          m_messages, &jauge);
                                     })
                        && ecritRapport(racine + QStringLiteral(".xml"), [&](FluxUtf8& flux) {
                               EcritContenuSpecTot(flux, *m_partition, *m_calcSpecTot, termes, m_messages, &jauge);
                           });
    if (m_hote.avanceJauge)
        m_hote.avanceJauge(0);
    if (!ecrits)
        return false;
    const QString titre = message(244) + QStringLiteral(" - ") + m_partition->Base->RetourneGraphie(m_partition->Cle);
    auto info = CreeInfoDeRapport(message(258), message(264), titre);
    info->setFeuilleStyle(QStringLiteral("specif-totale.xsl"));
    RapportCourant->AjouteElement(titre, racine, QString(), std::move(info));
    return true;
}

bool TFenStatPart::ExporterSpecifChrono()
{
    if (!RapportCourant || !m_partition || !m_specChrono)
        return false;
    const CurseurSablier sablier;
    const QString racine = racineRapport("sc");
    if (!ecritRapport(racine + QStringLiteral(".xml"), ContenuSpecChrono(*m_partition, *m_specChrono, m_messages)))
        return false;
    const QString titre = message(257) + QStringLiteral(" : ") + m_partition->Base->RetourneGraphie(m_partition->Cle);
    auto info = CreeInfoDeRapport(message(258), message(125), titre);
    info->setFeuilleStyle(QStringLiteral("specif.xsl"));
    RapportCourant->AjouteElement(titre, racine, QString(), std::move(info));
    return true;
}

// --- The parts grid ------------------------------------------------------------------------------

void TFenStatPart::AjusteColonnesPCLC()
{
    // A heading longer than its column in the current language widens it, and so does the
    // longest text of its rows (the parts' names, their forms, the totals' numbers).
    // Measured once, from the texts that can be the widest (the longest names and forms, the
    // largest numbers), whatever the number of parts.
    if (m_largeursPCLC.empty()) {
        const QFontMetrics cellules(GrdPCLC->font());
        constexpr int32_t kMarges = 12;
        m_largeursPCLC.assign(ModelePCLC::kNbColonnes, 0);
        const int32_t lignes = ModeleParties->NbLignesGrille();
        for (int c : {2, 7}) {
            std::vector<QString> textes;
            textes.reserve(size_t(std::max(lignes - 1, 0)));
            for (int32_t ligne = 1; ligne < lignes; ++ligne)
                textes.push_back(ModeleParties->TexteCellule(c, ligne));
            m_largeursPCLC[size_t(c)] = LargeurPlusLongs(cellules, textes, kMarges);
        }
        for (int c : {1, 3, 4, 5, 6}) {
            int64_t plusGrand = 0;
            std::vector<QString> autres;
            for (int32_t ligne = 1; ligne < lignes; ++ligne) {
                const QString t = ModeleParties->TexteCellule(c, ligne);
                bool nombre = false;
                const qlonglong v = t.toLongLong(&nombre);
                if (nombre)
                    plusGrand = std::max<int64_t>(plusGrand, v);
                else
                    autres.push_back(t);
            }
            m_largeursPCLC[size_t(c)] =
                std::max(LargeurNombre(cellules, plusGrand), LargeurTextes(cellules, autres)) + kMarges;
        }
    }
    const QHeaderView* entete = GrdPCLC->horizontalHeader();
    QFont gras = entete->font();
    gras.setBold(true);
    const QFontMetrics mesure(gras);
    const auto besoin = [&](int c) {
        return std::max({entete->sectionSizeHint(c), mesure.horizontalAdvance(ModeleParties->TexteCellule(c, 0)) + 16,
                         m_largeursPCLC[size_t(c)]});
    };
    int32_t autres = 0;
    for (int c = 0; c < 8; ++c) {
        const int largeur = std::max(ModelePCLC::kLargeurs[c], c == 0 ? 0 : besoin(c));
        GrdPCLC->setColumnWidth(c, largeur);
        autres += largeur - ModelePCLC::kLargeurs[c];
    }
    GrdPCLC->setColumnWidth(8, std::max(LargeurColonneBarre(GrdPCLC->viewport()->width() - autres), besoin(8)));
}

void TFenStatPart::GrdPCLCClick(int32_t colonne, int32_t ligne)
{
    if (m_partition && BasculePartie(*m_partition, m_selection, colonne, ligne))
        ModeleParties->Rafraichit();
}

void TFenStatPart::GrdPCLCMouseDown(int32_t colonne, int32_t ligne, Qt::MouseButton bouton)
{
    m_boutonNonGauche = bouton != Qt::LeftButton;
    if (!m_boutonNonGauche)
        return;
    if (colonne >= 3 && colonne <= 6) {
        ModeleParties->FixeMesureBarre(colonne);
        AjusteColonnesPCLC();
    }
    delete MenuPartie;
    MenuPartie = nullptr;
    const int32_t partie = ModeleParties->PartieLigne(ligne);
    m_partieMenu = partie;
    // The header and totals rows name no part.
    if (partie < 0 || !m_partition || !m_partition->Base)
        return;
    MenuPartie = new QMenu(this);
    const QString nom = m_partition->Base->RetourneGraphie(m_partition->ContenusParties[size_t(partie)]);
    MenuPartie->addAction(m_partition->Nom + QStringLiteral(" : ") + nom)->setEnabled(false);
    MenuPartie->addSeparator();
    connect(MenuPartie->addAction(message(310)), &QAction::triggered, this, [this, partie] { ExtraitPartie(partie); });
    connect(MenuPartie->addAction(message(193)), &QAction::triggered, this, [this, partie] { SectionsPartie(partie); });
    connect(MenuPartie->addAction(message(76)), &QAction::triggered, this,
            [this, partie] { SpecificitesPartie(partie); });
}

void TFenStatPart::ExtraitPartie(int32_t partie)
{
    if (m_hote.extraitPartie && m_partition && partie >= 0 && partie < m_partition->NbParties)
        m_hote.extraitPartie(partie);
}

void TFenStatPart::SectionsPartie(int32_t partie)
{
    if (!m_partition || !m_hote.afficheIntervallesCarte)
        return;
    const auto runs = IntervallesPartie(*m_partition, partie);
    if (!runs.empty())
        m_hote.afficheIntervallesCarte(runs);
}

void TFenStatPart::SpecificitesPartie(int32_t partie)
{
    if (!m_partition || partie < 0 || size_t(partie) >= m_partition->PartiesActives.size()
        || !m_partition->PartiesActives[size_t(partie)])
        return;
    const std::vector<uint8_t> choix = m_partition->PartiesSelectionnees;
    std::fill(m_partition->PartiesSelectionnees.begin(), m_partition->PartiesSelectionnees.end(), uint8_t(0));
    m_partition->PartiesSelectionnees[size_t(partie)] = 1;
    if (m_hote.specificites)
        m_hote.specificites();
    // The window may have gone with the base while the command ran; the flags are the
    // partition's, which lives as long as the window.
    m_partition->PartiesSelectionnees = choix;
    ModeleParties->Rafraichit();
}

std::shared_ptr<TQuorixDragObject> TFenStatPart::GrdPCLCStartDrag()
{
    return std::make_shared<TPartDragObject>(GrdPCLC, m_partition);
}

bool TFenStatPart::GrdPCLCDragOver(const TQuorixDragObject& source) const
{
    return dynamic_cast<const TTgenDragObject*>(&source) != nullptr;
}

void TFenStatPart::GrdPCLCDragDrop(TQuorixDragObject& source)
{
    if (GrdPCLCDragOver(source) && m_hote.afficheVentilation)
        m_hote.afficheVentilation();
}

// --- The term grids' menu ------------------------------------------------------------------------

int32_t TFenStatPart::termeLigne(int32_t ligne) const
{
    const int32_t terme = termeLigneListe(ligne);
    // A segment of an earlier segment computation is no current term.
    return terme >= 0 && m_partition && m_partition->Base && TermeExiste(*m_partition->Base, terme) ? terme : -1;
}

int32_t TFenStatPart::termeLigneListe(int32_t ligne) const
{
    const int32_t i = ligne - 1;
    if (i < 0)
        return -1;
    QWidget* page = FenPartPageFond->currentWidget();
    if (page == TabSpecTot) {
        const std::vector<int32_t>& termes = ModeleTotal->Termes();
        return size_t(i) < termes.size() ? termes[size_t(i)] : -1;
    }
    if (page == TabSpecChrono && m_specChrono)
        return size_t(i) < m_specChrono->ResultatsFiltres.size() ? m_specChrono->ResultatsFiltres[size_t(i)].num : -1;
    if (page == TabSpecDiachro && m_specDiachro)
        return size_t(i) < m_specDiachro->ListeSpec.size() ? m_specDiachro->ListeSpec[size_t(i)].num : -1;
    return -1;
}

void TFenStatPart::PopupMenuDicNumPopup(int32_t ligne)
{
    m_termesCourants.clear();
    const int32_t terme = termeLigne(ligne);
    const baseQuorix14* base = m_partition ? m_partition->Base : nullptr;
    if (terme >= 0 && base) {
        if (FenPartPageFond->currentWidget() == TabSpecChrono)
            signale(QString::number(ligne), false);
        signale(base->RetourneGraphie(terme), false);
        m_termesCourants.push_back(terme);
        const bool forme = terme < base->Nbform();
        const auto& fixe = forme ? m_hote.fixeFormesCourantes : m_hote.fixeSegmentsCourants;
        if (fixe)
            fixe(forme ? m_termesCourants : std::vector<int32_t>{terme - base->Nbart() - 1});
    }
    PopupMenuDicNum->clear();
    connect(PopupMenuDicNum->addAction(message(22)), &QAction::triggered, this, [this] {
        // The concordance needs a term: an empty list asks for nothing.
        if (m_termesCourants.empty() || !m_partition || !m_partition->Base)
            return;
        const auto& commande = m_termesCourants.front() < m_partition->Base->Nbform() ? m_hote.concordanceFormes
                                                                                        : m_hote.concordanceSegments;
        if (commande)
            commande();
    });
    QMenu* ventilation = PopupMenuDicNum->addMenu(message(42, 1));
    const QStringList noms = m_hote.listeNomsPartitions ? m_hote.listeNomsPartitions() : QStringList();
    for (const QString& nom : noms)
        connect(ventilation->addAction(nom), &QAction::triggered, this, [this, nom] {
            if (m_hote.ventilationSelectionDictionnaire)
                m_hote.ventilationSelectionDictionnaire(nom);
        });
    PopupMenuDicNum->addAction(message(133, 1));
    connect(PopupMenuDicNum->addAction(message(193)), &QAction::triggered, this, [this] {
        if (m_hote.carteSectionsTermesCourants)
            m_hote.carteSectionsTermesCourants();
    });
}

// --- Total specificities: sorts and exports ------------------------------------------------------

void TFenStatPart::GridTFGHeaderClick(int32_t colonne)
{
    const CurseurSablier sablier;
    ModeleTotal->ClicEntete(colonne, RadTriFrq->isChecked());
}

void TFenStatPart::RadTriFrqClick()
{
    const CurseurSablier sablier;
    ModeleTotal->ChoisitTriFrequence();
}

void TFenStatPart::RadTriSpecClick()
{
    const CurseurSablier sablier;
    ModeleTotal->ChoisitTriSpecificite();
}

void TFenStatPart::RadioButtonExporterFormesBanalesClick()
{
    exporteListe(true);
}

void TFenStatPart::RadioButtonExporterFormesSpecifsClick()
{
    exporteListe(false);
}

void TFenStatPart::exporteListe(bool banales)
{
    if (!m_calcSpecTot)
        return;
    int32_t seuil = 0;
    if (!banales && !quorix::ConvertitEntier(QStringView(EditSeuilSpecif->text()).trimmed(), seuil)) {
        signale(QStringLiteral("'") + EditSeuilSpecif->text() + QStringLiteral("' n'est pas un nombre entier"));
        return;
    }
    QString chemin = m_hote.choixFichierListe ? m_hote.choixFichierListe(QStringLiteral("Listes (*.lst)")) : QString();
    if (chemin.isEmpty())
        return;
    if (QFileInfo(chemin).suffix().isEmpty())
        chemin += QStringLiteral(".lst");
    if (!ExporteListe(chemin, banales, seuil))
        signale(QStringLiteral("Impossible d'écrire ") + chemin);
}

bool TFenStatPart::ExporteListe(const QString& chemin, bool banales, int32_t seuil) const
{
    if (!m_calcSpecTot || !m_partition || !m_partition->Base)
        return false;
    quorix::EcrivainTexte ecrivain(chemin, quorix::OptionsEcriture{true, false});
    if (!ecrivain.estOuvert())
        return false;
    const int32_t nbParties = int32_t(m_calcSpecTot->PartiesReference.size());
    for (int32_t t : ModeleTotal->Termes()) {
        int32_t m = 0;
        for (int32_t j = 0; j < nbParties; ++j)
            m = std::max(m, std::abs(m_calcSpecTot->SpecFormePartie(t, j)));
        if (banales ? m == 0 : m >= seuil)
            ecrivain.ecritLigne(m_partition->Base->RetourneGraphie(t, false));
    }
    return ecrivain.ferme();
}

// --- Part permutation ----------------------------------------------------------------------------

bool TFenStatPart::eventFilter(QObject* objet, QEvent* evenement)
{
    filtreGrillesChrono(objet, evenement);
    if (evenement->type() == QEvent::MouseButtonRelease
        && (objet == Panel9 || objet == PanelTitrePartition || objet == Panel10))
        Panel9Click(static_cast<QMouseEvent*>(evenement)->modifiers());
    return QWidget::eventFilter(objet, evenement);
}

void TFenStatPart::Panel9Click(Qt::KeyboardModifiers touches)
{
    if (touches & Qt::ControlModifier)
        ButtonPermutationParties->show();
}

void TFenStatPart::ButtonPermutationPartiesClick()
{
    if (!m_partition)
        return;
    const QString dossier = m_hote.dossierTxtRecod ? m_hote.dossierTxtRecod() : QString();
    QStringList lignes;
    if (!quorix::LitPremieresLignes(dossier + QStringLiteral("permutation.txt"), 1, lignes)) {
        signale(QStringLiteral("Impossible de lire ") + dossier + QStringLiteral("permutation.txt"));
        return;
    }
    std::vector<int32_t> numeros;
    if (!LitNumerosPermutation(lignes.value(0), numeros)) {
        signale(QStringLiteral("Numéro de partie incorrect dans ") + dossier + QStringLiteral("permutation.txt"));
        return;
    }
    const CurseurSablier sablier;
    quorix::EcrivainTexte resu(dossier + QStringLiteral("resu.txt"));
    if (!resu.estOuvert()) {
        signale(QStringLiteral("Impossible d'écrire ") + dossier + QStringLiteral("resu.txt"));
        return;
    }
    for (int32_t n : numeros) {
        // A number that names no part writes nothing.
        if (n < 1 || n > m_partition->NbParties)
            continue;
        QString texte = TextePartie(*m_partition, n - 1);
        texte.replace(u'\n', QStringLiteral("\r\n"));
        resu.ecritLigne(texte);
    }
    if (!resu.ferme())
        signale(QStringLiteral("Impossible d'écrire ") + dossier + QStringLiteral("resu.txt"));
}
