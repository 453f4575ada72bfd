/*
 * Runs a window that gathers terms into one working list, m_termes, and shows the groups held in
 * the host's queue. Searches and dropped groups add to m_termes, the delete command takes selected
 * rows out, and a drag from DragBtn carries the list away as one group. The catalogue side reads
 * the queue through m_queue: an export writes the selected groups to an XML file in the workspace,
 * an import replaces the queue with the groups read back. Neither model notices a change in its
 * data by itself, so code that alters m_termes or the queue must then call Rafraichit on the
 * matching model. Drops and the keyboard and drag commands come in through eventFilter, the
 * buttons through signals connected while the panels are built.
 */
#include "TFenGestionSelec.h"

#include "CurseurSablier.h"
#include "EcritureSure.h"
#include "ModeleTermes.h"
#include "SelectionsTgen.h"
#include "TQuorixDragObject.h"
#include "Tgen.h"
#include "baseQuorix14.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QTableView* liste(QWidget* parent, QAbstractItemModel* modele)
{
    // The parent owns the view, but setModel does not hand the model over, so the caller must give
    // the model its own parent. setModel also creates the selection model that the delete and
    // export code reads later.
    auto* v = new QTableView(parent);
    v->setModel(modele);
    ConfigureListe(v);
    return v;
}

}  // namespace

// --- Catalogue ----------------------------------------------------------------------------------

int ModeleCatalogue::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_nb; }

// A valid parent means a cell, and cells have no children: returning 0 for them keeps the model a
// flat table.
int ModeleCatalogue::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant ModeleCatalogue::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // The queue is fetched again for each cell, while the row count stays the one taken by the
    // last Rafraichit. If the queue has shrunk since then, the view can still ask for a row that
    // is gone, hence the bounds test; a null entry gives a blank cell too.
    const QueueDeTgen queue = m_queue ? m_queue->RetourneQueueTgen() : QueueDeTgen();
    if (size_t(index.row()) >= queue.size() || !queue[size_t(index.row())])
        return {};
    // Rows count from 0 and the shown number from 1: row 0 reads "1".
    return index.column() == 0 ? QVariant(QString::number(index.row() + 1))
                               : QVariant(queue[size_t(index.row())]->RetourneLibelle());
}

QVariant ModeleCatalogue::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("Num.") : QStringLiteral("Description");
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ModeleCatalogue::Rafraichit()
{
    // m_nb has to change between the begin and end calls, so that the views drop their old indexes
    // before they ask for the new count. A reset also clears the selection in the catalogue.
    beginResetModel();
    m_nb = m_queue ? int32_t(m_queue->RetourneQueueTgen().size()) : 0;
    endResetModel();
}

// --- Window -------------------------------------------------------------------------------------

TFenGestionSelec::TFenGestionSelec(QWidget* owner, baseQuorix14* base, HoteListe& hote)
    : QWidget(owner, Qt::Window), m_base(base), m_queue(&hote), m_utilisateur(hote.Utilisateur())
{
    setObjectName(QStringLiteral("FenGestionSelec"));
    setWindowTitle(QStringLiteral("Gestionnaire de sélections"));

    auto* rangee = new QHBoxLayout(this);
    rangee->addWidget(panneauModifications(), 1);
    rangee->addWidget(panneauSelection(), 1);
    rangee->addWidget(panneauCatalogue(), 1);

    // Its design size, within the screen it opens on.
    QSize taille(1074, 837);
    // The margin is taken off the usable screen area before the comparison: with 1366 x 728
    // available, the bound is 1346 x 668 and the window opens at 1074 x 668. With no screen at all
    // the design size stands.
    if (const QScreen* ecran = owner ? owner->screen() : QGuiApplication::primaryScreen())
        taille = taille.boundedTo(ecran->availableGeometry().size() - QSize(20, 60));
    resize(taille);
    // Must come after the three panels, since it refreshes Catalogue, which panneauCatalogue
    // creates.
    FormCreate();
}

TFenGestionSelec::~TFenGestionSelec() = default;

QWidget* TFenGestionSelec::panneauModifications()
{
    auto* boite = new QGroupBox(QStringLiteral("Modifications"), this);
    auto* options = new QGroupBox(boite);
    options->setObjectName(QStringLiteral("GrpBoxOptions"));
    EdNomGrp = new QLineEdit(options);
    EdNomGrp->setObjectName(QStringLiteral("EdNomGrp"));
    EdMotif = new QLineEdit(options);
    EdMotif->setObjectName(QStringLiteral("EdMotif"));
    LstTypeReq = new QComboBox(options);
    LstTypeReq->setObjectName(QStringLiteral("LstTypeReq"));
    // The order of these entries matters: BtnRechClick recognises the exact search by index 0.
    LstTypeReq->addItems({QStringLiteral("est exactement ce que je recherche"),
                          QStringLiteral("est le début de ce que je recherche"),
                          QStringLiteral("est la fin de ce que je recherche"),
                          QStringLiteral("est contenu dans ce que je recherche"),
                          QStringLiteral("est une expression rationnelle")});
    // The width hint comes from the 16 characters set below instead of the longest entry, which
    // would otherwise widen the whole panel.
    LstTypeReq->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    LstTypeReq->setMinimumContentsLength(16);
    ChkAjout = new QCheckBox(QStringLiteral("Ajouter"), options);
    ChkAjout->setChecked(true);
    ShPastille = new TPastille(options, 30, CouleurRGB(0, 0, 255), false, m_utilisateur);
    DragBtn = new QToolButton(options);
    DragBtn->setObjectName(QStringLiteral("DragBtn"));
    DragBtn->setText(QStringLiteral("[ ]"));
    DragBtn->setFixedSize(34, 34);
    BtnRech = new QPushButton(QStringLiteral("Rechercher"), options);
    BtnSuppr = new QPushButton(QStringLiteral("Supprimer"), options);
    BtnEnr = new QPushButton(QStringLiteral("Enregistrer"), options);
    BtnLoad = new QPushButton(QStringLiteral("Charger"), options);

    auto* grille = new QGridLayout(options);
    grille->addWidget(new QLabel(QStringLiteral("Nom :"), options), 0, 0);
    grille->addWidget(EdNomGrp, 0, 1, 1, 3);
    grille->addWidget(new QLabel(QStringLiteral("Le motif :"), options), 1, 0);
    grille->addWidget(EdMotif, 1, 1, 1, 3);
    grille->addWidget(LstTypeReq, 2, 0, 1, 3);
    grille->addWidget(ChkAjout, 2, 3);
    auto* actions = new QHBoxLayout;
    actions->addWidget(ShPastille);
    actions->addWidget(DragBtn);
    actions->addStretch(1);
    for (QPushButton* b : {BtnRech, BtnSuppr, BtnEnr, BtnLoad})
        actions->addWidget(b);
    grille->addLayout(actions, 3, 0, 1, 4);
    grille->setColumnStretch(1, 1);

    // The model works on the window's own m_termes through a pointer, so the search, drop, delete
    // and OublieSegments code changes the list first and refreshes the model afterwards.
    Modele = new ModeleTermes(&m_termes, m_base, false, this);
    Modele->setHeaderData(0, Qt::Horizontal, QStringLiteral("Forme"));
    Modele->setHeaderData(1, Qt::Horizontal, QStringLiteral("Fréquence"));
    ListResu = liste(boite, Modele);
    ListResu->setObjectName(QStringLiteral("ListResu"));
    ListResu->setColumnWidth(0, 229);
    ListResu->setColumnWidth(1, 85);
    // 338 pixels: the two column widths plus 24 to spare.
    ListResu->setMinimumWidth(229 + 85 + 24);
    ListResu->viewport()->setAcceptDrops(true);
    // Drops on an item view arrive at its viewport, while keys go to the view itself, so both are
    // filtered. The filters go in only once ListResu is set, because eventFilter dereferences it
    // whichever object sent the event.
    ListResu->viewport()->installEventFilter(this);
    ListResu->installEventFilter(this);
    EdMotif->installEventFilter(this);
    DragBtn->installEventFilter(this);

    auto* colonne = new QVBoxLayout(boite);
    colonne->addWidget(options);
    colonne->addWidget(ListResu, 1);

    connect(BtnRech, &QPushButton::clicked, this, &TFenGestionSelec::BtnRechClick);
    // activated fires only when the user picks an entry, even the one already current, so setting
    // the index from code starts no search.
    connect(LstTypeReq, &QComboBox::activated, this, &TFenGestionSelec::BtnRechClick);
    return boite;
}

QWidget* TFenGestionSelec::panneauSelection()
{
    auto* boite = new QGroupBox(QStringLiteral("Sélection courante"), this);
    auto* nom = new QLineEdit(boite);
    auto* glisser = new QToolButton(boite);
    glisser->setText(QStringLiteral("[ ]"));
    glisser->setFixedSize(34, 34);
    auto* haut = new QHBoxLayout;
    haut->addWidget(nom, 1);
    haut->addWidget(new TPastille(boite, 30, CouleurRGB(0, 0, 255), false, m_utilisateur));
    haut->addWidget(glisser);

    auto* caracteristiques = new QListWidget(boite);
    auto* combinaisons = new QHBoxLayout;
    // fromUtf8 decodes these signs, so the narrow literals must be compiled as UTF-8.
    for (const char* signe : {"\u222a", "\u2229", "\u2212", "\u00ac"}) {
        auto* b = new QPushButton(QString::fromUtf8(signe), boite);
        b->setEnabled(false);
        combinaisons->addWidget(b);
    }
    auto* action = new QPushButton(QStringLiteral("Appliquer"), boite);
    action->setEnabled(false);
    auto* historique = new QTreeWidget(boite);
    historique->setHeaderLabels({QStringLiteral("Num."), QStringLiteral("Description")});
    historique->setRootIsDecorated(false);
    BtnExportTgen = new QPushButton(QStringLiteral("Export Tgens"), boite);
    BtnExportTgen->setObjectName(QStringLiteral("BtnExportTgen"));
    BtnImportTgen = new QPushButton(QStringLiteral("Import Tgens"), boite);
    BtnImportTgen->setObjectName(QStringLiteral("BtnImportTgen"));
    auto* fichiers = new QHBoxLayout;
    fichiers->addWidget(BtnExportTgen);
    fichiers->addWidget(BtnImportTgen);

    auto* colonne = new QVBoxLayout(boite);
    colonne->addLayout(haut);
    colonne->addWidget(new QLabel(QStringLiteral("Caractéristiques quantitatives"), boite));
    colonne->addWidget(caracteristiques, 1);
    colonne->addWidget(new QLabel(QStringLiteral("Combinaison de sélections"), boite));
    colonne->addLayout(combinaisons);
    colonne->addWidget(new QLabel(QStringLiteral("Actions"), boite));
    colonne->addWidget(action);
    colonne->addWidget(new QLabel(QStringLiteral("Historique"), boite));
    colonne->addWidget(historique, 1);
    colonne->addLayout(fichiers);

    connect(BtnExportTgen, &QPushButton::clicked, this, &TFenGestionSelec::BtnExportTgenClick);
    connect(BtnImportTgen, &QPushButton::clicked, this, &TFenGestionSelec::BtnImportTgenClick);
    return boite;
}

QWidget* TFenGestionSelec::panneauCatalogue()
{
    auto* boite = new QGroupBox(QStringLiteral("Catalogue des sélections"), this);
    // The model belongs to the window, not to the view that displays it.
    Catalogue = new ModeleCatalogue(m_queue, this);
    ListeCatalogueSelec = liste(boite, Catalogue);
    ListeCatalogueSelec->setObjectName(QStringLiteral("ListeCatalogueSelec"));
    ListeCatalogueSelec->setColumnWidth(0, 65);
    ListeCatalogueSelec->setColumnWidth(1, 196);
    ListeCatalogueSelec->setMinimumWidth(65 + 196 + 24);
    auto* colonne = new QVBoxLayout(boite);
    colonne->addWidget(ListeCatalogueSelec);
    return boite;
}

void TFenGestionSelec::FormCreate() { Catalogue->Rafraichit(); }

void TFenGestionSelec::showEvent(QShowEvent* evenement)
{
    // Nothing tells the window about new groups: it reads the queue when it shows.
    Catalogue->Rafraichit();
    QWidget::showEvent(evenement);
}

void TFenGestionSelec::avertit(const QString& texte)
{
    m_utilisateur.BoiteMessage(this, windowTitle(), texte, DialoguesUtilisateur::Boite::Avertissement);
}

void TFenGestionSelec::BtnRechClick()
{
    // A blank pattern leaves the list as it was.
    if (!m_base || EdMotif->text().trimmed().isEmpty())
        return;
    CurseurSablier sablier;
    // Called before the mode is tested, so it acts on m_termes in the other modes as well; that is
    // why the refresh below stands outside the condition.
    const QString motif = DebutRecherche(EdMotif, EdNomGrp, ChkAjout->isChecked(), m_termes);
    // Only the exact search is offered by this window; the other modes add nothing.
    if (LstTypeReq->currentIndex() == 0)
        ChercheTermes(*m_base, motif, ModeRecherche::Exact, m_termes);
    Modele->Rafraichit();
}

void TFenGestionSelec::ListResuDragDrop(TQuorixDragObject& objet)
{
    // Another kind of drag object gives null here and is ignored.
    const auto* g = dynamic_cast<const TTgenDragObject*>(&objet);
    if (!g)
        return;
    CurseurSablier sablier;
    // Nb is raised to 0 before the cast, as a negative value would turn into a huge size_t. The
    // smaller count wins: Nb 5 with 3 entries adds 3, Nb -1 adds none.
    const size_t n = std::min(g->Entites.size(), size_t(std::max(g->Nb, 0)));
    for (size_t i = 0; i < n; ++i)
        m_termes.Ajoute(g->Entites[i]);
    // The swatch keeps its colour when the dropped group carries none.
    if (g->ACouleur())
        ShPastille->FixeCouleur(TCouleur(g->Couleur));
    Modele->Rafraichit();
}

void TFenGestionSelec::ListResuKeyDown(int touche)
{
    if (touche != Qt::Key_Delete)
        return;
    std::vector<int32_t> lignes;
    // selectedRows returns only rows selected across their full width.
    for (const QModelIndex& i : ListResu->selectionModel()->selectedRows())
        lignes.push_back(i.row());
    if (lignes.empty())
        return;
    // The row numbers go over in a single call because they all refer to the list as displayed;
    // removing rows one call at a time would shift those below.
    m_termes.RetireLignes(lignes);
    Modele->Rafraichit();
}

void TFenGestionSelec::DragBtnStartDrag(QObject* source, std::shared_ptr<TQuorixDragObject>& objet)
{
    // The count and the entries both come from m_termes with no change in between, so they agree,
    // as ListResuDragDrop expects when it takes the smaller of the two.
    auto g = std::make_shared<TTgenDragObject>(source, m_termes.Taille(), int32_t(Couleur()), EdNomGrp->text().trimmed());
    g->Entites = m_termes.Termes();
    objet = g;
}

void TFenGestionSelec::OublieSegments()
{
    if (!m_base)
        return;
    const int32_t nbart = m_base->Nbart();
    // The test holds for terms below Nbart(): with 5000, term 4999 passes and term 5000 fails.
    m_termes.Garde([nbart](int32_t t) { return t < nbart; });
    Modele->Rafraichit();
}

QString TFenGestionSelec::CheminSelections() const
{
    const QString dossier = m_queue ? m_queue->RepWorkspace() : QString();
    // No separator is added, so RepWorkspace must end with one: "work/" gives
    // "work/exporttgen.xml". An empty result tells the export and import code to do nothing.
    return dossier.isEmpty() ? QString() : dossier + QStringLiteral("exporttgen.xml");
}

void TFenGestionSelec::BtnExportTgenClick()
{
    const QString chemin = CheminSelections();
    if (chemin.isEmpty() || !m_base)
        return;
    CurseurSablier sablier;
    // This local queue shares ownership of the groups, which keeps the raw pointers collected
    // below valid until the file is written. m_queue needs no test here, since a non-empty path
    // implies it is set.
    const QueueDeTgen queue = m_queue->RetourneQueueTgen();
    QModelIndexList lignes = ListeCatalogueSelec->selectionModel()->selectedRows();
    // selectedRows promises no order; sorting writes the groups in catalogue order, so rows picked
    // as 4 then 1 are written as 1 then 4.
    std::sort(lignes.begin(), lignes.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<const Tgen*> groupes;
    for (const QModelIndex& i : lignes)
        if (size_t(i.row()) < queue.size())
            groupes.push_back(queue[size_t(i.row())].get());
    const QByteArray contenu = EcritSelectionsTgen(groupes, m_base->Nbitem());
    QString raison;
    if (!quorix::EcritFichierSur(chemin, contenu, &raison))
        avertit(QStringLiteral("Impossible d'écrire ") + chemin + QStringLiteral(" : ") + raison);
}

void TFenGestionSelec::BtnImportTgenClick()
{
    const QString chemin = CheminSelections();
    if (chemin.isEmpty() || !m_base || !m_queue)
        return;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        avertit(QStringLiteral("Le fichier des sélections ") + chemin + QStringLiteral(" ne peut pas être lu."));
        return;
    }
    std::vector<SelectionLue> lues;
    QString erreur;
    {
        // The inner block ends the wait cursor before a message box can open.
        CurseurSablier sablier;
        // The new queue is built in full and installed only when the reading succeeds; otherwise
        // the host's groups are not touched.
        if (LitSelectionsTgen(f.readAll(), m_base->Nbitem(), lues, erreur)) {
            QueueDeTgen queue;
            for (const SelectionLue& s : lues)
                queue.push_back(std::make_shared<Tgen>(m_base, s.libelle, s.positions, m_queue->CouleursGroupes()));
            m_queue->RemplaceQueueTgen(queue);
        }
    }
    if (!erreur.isEmpty())
        avertit(QStringLiteral("Le fichier des sélections ") + chemin + QStringLiteral(" n'est pas importé, ") + erreur
                + QStringLiteral(". Les groupes gardés restent les mêmes."));
    Catalogue->Rafraichit();
}

bool TFenGestionSelec::eventFilter(QObject* objet, QEvent* evenement)
{
    // Drops are tried first, and only for the viewport of the terms list. The first function
    // decides whether a dragged object is acceptable, the second carries out the drop.
    if (objet == ListResu->viewport()
        && FiltreDepot(evenement, [](TQuorixDragObject* o) { return dynamic_cast<TTgenDragObject*>(o) != nullptr; },
                       [this](TQuorixDragObject& o) { ListResuDragDrop(o); }))
        return true;
    // Ties each watched widget to its action. The key code is passed explicitly because
    // ListResuKeyDown ignores other keys.
    const CommandesGroupe commandes{EdMotif, [this] { BtnRechClick(); }, ListResu, [this] { ListResuKeyDown(Qt::Key_Delete); },
                                    DragBtn,
                                    [this](QObject* s, std::shared_ptr<TQuorixDragObject>& o) { DragBtnStartDrag(s, o); }};
    // An event that neither filter consumes goes on to the base class.
    return FiltreCommandesGroupe(objet, evenement, commandes) || QWidget::eventFilter(objet, evenement);
}
