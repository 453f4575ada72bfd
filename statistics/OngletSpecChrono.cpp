/*
 * Runs the two result pages of the partition window that sort on a header click. A filter on the
 * grid and its two viewports turns presses, releases and focus losses into one flag, and a left
 * release on the header reaches trie only while that flag is up. Loading a result empties the
 * model, swaps the result it was reading, then fills the model again and sets font and widths. On
 * the chronological page recharge also records what the first five columns want and need, and
 * redimensionne shares the grid's width between them and the braid at each resize.
 */
#include "OngletSpecChrono.h"

#include "CurseurSablier.h"
#include "HoteStatPart.h"
#include "LargeurColonnes.h"
#include "Partition.h"
#include "PrimSpec.h"
#include "PrimSpecChr.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>

namespace {

// The grid row and column under a release on the grid or on its header, -1 and -1 elsewhere;
// the header is row 0.
std::pair<int32_t, int32_t> caseRelachee(const QTableView& grille, QWidget* source, QPoint position)
{
    // Goes through global coordinates because Qt sends the release to the widget that took the
    // press: a press on the cells can end over the header, and the reverse. The header is tried
    // first.
    const QHeaderView* entete = grille.horizontalHeader();
    const QPoint global = source->mapToGlobal(position);
    const QPoint surEntete = entete->viewport()->mapFromGlobal(global);
    if (entete->viewport()->rect().contains(surEntete))
        return {entete->logicalIndexAt(surEntete), 0};
    // Model row 0 is grid row 1, since 0 stands for the header.
    const QModelIndex i = grille.indexAt(grille.viewport()->mapFromGlobal(global));
    return i.isValid() ? std::pair{i.column(), i.row() + 1} : std::pair{-1, -1};
}

}  // namespace

// --- What both pages share -----------------------------------------------------------------------

OngletGrilleSpec::OngletGrilleSpec(const QString& nom, Partition* partition, HoteStatPart& hote,
                                   QWidget* parent)
    : OngletStatPart(nom, parent), m_partition(partition), m_hote(hote)
{
}

// Called from the pages' destructors. Left to QObject, the grid would go with the other children,
// after the result its model reads has been destroyed.
void OngletGrilleSpec::LacheGrille()
{
    // Out of reach of the event filter while it is taken apart.
    QTableView* grille = m_grille;
    m_grille = nullptr;
    delete grille;
}

// Watches without consuming: each path hands the event to the base class.
bool OngletGrilleSpec::eventFilter(QObject* objet, QEvent* evenement)
{
    const QEvent::Type type = evenement->type();
    if (!m_grille
        || (type != QEvent::FocusOut && type != QEvent::Resize && type != QEvent::MouseButtonPress
            && type != QEvent::MouseButtonRelease))
        return OngletStatPart::eventFilter(objet, evenement);
    // Focus and size are followed on the grid itself, the mouse on the viewports; a viewport's own
    // resize matches no branch.
    if (objet == m_grille) {
        if (type == QEvent::FocusOut)
            Sortie();
        else if (type == QEvent::Resize)
            redimensionne();
        return OngletStatPart::eventFilter(objet, evenement);
    }
    const bool surGrille = objet == m_grille->viewport() || objet == m_grille->horizontalHeader()->viewport();
    if (surGrille && type == QEvent::MouseButtonPress) {
        // A press on the header is a press on the grid, which takes the focus.
        m_grille->setFocus(Qt::MouseFocusReason);
        // Raised after the focus is taken, so that the flag goes up on a grid that a later focus
        // loss will be reported for.
        Pression();
    } else if (surGrille && type == QEvent::MouseButtonRelease) {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        if (souris->button() == Qt::LeftButton) {
            const auto [colonne, ligne] = caseRelachee(*m_grille, static_cast<QWidget*>(objet), souris->position().toPoint());
            Relachement(colonne, ligne);
        }
    }
    return OngletStatPart::eventFilter(objet, evenement);
}

void OngletGrilleSpec::Pression()
{
    m_souris = true;
}

void OngletGrilleSpec::Sortie()
{
    m_souris = false;
}

// Sorts only for row 0 with the flag up: (2, 0) sorts column 2, (2, 1) is a cell and does nothing.
// A negative column is the header beyond its last section. The release leaves the flag up; only a
// focus loss lowers it.
void OngletGrilleSpec::Relachement(int32_t colonne, int32_t ligne)
{
    if (!m_souris || ligne != 0 || colonne < 0)
        return;
    const CurseurSablier sablier;
    trie(colonne);
}

// Must run before any width is measured, as the measures use the grid's font. Qt wants a point
// size above 0, hence the floor of 1. Size 10 gives rows of 20 pixels, size 4 gives 12.
void OngletGrilleSpec::fixePolice()
{
    QFont police(m_hote.PoliceResultats());
    police.setPointSize(std::max(m_hote.TaillePoliceResultats(), 1));
    m_grille->setFont(police);
    m_grille->verticalHeader()->setDefaultSectionSize(std::max(2 * m_hote.TaillePoliceResultats(), 12));
}

// Stops at the shorter of the two lists. The base width is set first because the widening starts
// from it.
void OngletGrilleSpec::fixeLargeurs(const ModeleGrilleSpec& modele, const std::vector<int32_t>& largeurs)
{
    // The columns' own widths, widened to what their rows and headers show.
    const std::vector<int32_t> textes = modele.LargeursTextes(QFontMetrics(m_grille->font()));
    for (size_t c = 0; c < largeurs.size() && c < textes.size(); ++c) {
        m_grille->setColumnWidth(int(c), largeurs[c]);
        ElargitColonne(m_grille, int(c), textes[c]);
    }
}

// --- Chronological specificities -----------------------------------------------------------------

OngletSpecChrono::OngletSpecChrono(Partition* partition, const InterfaceMessages* messages, HoteStatPart& hote,
                                   QWidget* parent)
    : OngletResultatChrono(QStringLiteral("TabSpecChrono"), partition, hote, parent)
{
    m_grille = PrepareGrille(new QTableView(this), QStringLiteral("GridSC"));
    layout()->addWidget(m_grille);
    m_reglages.couleur = m_hote.CouleurTresse();
    m_tresse.couleur = m_reglages.couleur;
    m_modele = new ModeleSpecChrono(messages, this);
    m_grille->setModel(m_modele);
    // The delegate gets the address of m_tresse, so a change of colour or step needs only a
    // repaint.
    m_grille->setItemDelegate(new DelegateSpecChrono(&m_tresse, m_grille));
    m_grille->installEventFilter(this);
    m_grille->viewport()->installEventFilter(this);
    m_grille->horizontalHeader()->viewport()->installEventFilter(this);
    MenuSurGrille(m_grille);
}

OngletSpecChrono::~OngletSpecChrono()
{
    // Done in the body, while m_tresse and m_resultat still exist: members are destroyed after it.
    LacheGrille();
}

void OngletSpecChrono::Charge(std::unique_ptr<PrimSpecChr> resultat)
{
    // The grid lets go of the result about to be freed.
    m_modele->Remplit(m_partition, nullptr);
    m_resultat = std::move(resultat);
    recharge();
}

// Runs after a load and after the options dialog. A null result is accepted: the filter is skipped
// and the model gets nothing to show. The filter comes before the fill, so that the rows follow
// the current thresholds.
void OngletSpecChrono::recharge()
{
    fixePolice();
    if (m_resultat)
        m_resultat->FiltreSpecChron(m_reglages.freqMin, m_reglages.specifMin);
    m_tresse.couleur = m_reglages.couleur;
    m_modele->CouleurPositive = CouleurRGB(0, 0, 255);
    m_modele->CouleurNegative = CouleurRGB(255, 0, 0);
    m_modele->Remplit(m_partition, m_resultat.get());
    fixeLargeurs(*m_modele, {std::begin(LargeursTresse::kFixes), std::end(LargeursTresse::kFixes)});
    const std::vector<int32_t> textes = m_modele->LargeursTextes(QFontMetrics(m_grille->font()));
    m_besoins.assign(5, 0);
    m_voulues.assign(5, 0);
    // Read after fixeLargeurs, so the wanted widths include the widening. A column without a text
    // measure counts 0.
    for (int c = 0; c < 5; ++c) {
        m_voulues[size_t(c)] = m_grille->columnWidth(c);
        m_besoins[size_t(c)] = BesoinColonne(m_grille, c, size_t(c) < textes.size() ? textes[size_t(c)] : 0);
    }
    redimensionne();
}

void OngletSpecChrono::redimensionne()
{
    // The braid keeps room for its parts (3 pixels each, up to a third of the grid): the columns
    // before it give up what their texts do not need, and the spans' column, at the last, its
    // longest spans, which are then shortened in their middle.
    const int32_t nbParties = m_partition ? m_partition->NbParties : 0;
    // With 900 pixels, 40 parts ask for 130 and get them; 200 parts ask for 610 and are held to
    // 300. The floor of 100 wins on a narrow grid. For 40 parts, 740 pixels remain for the five
    // columns.
    const int32_t tresse = std::clamp(3 * nbParties + 10, 100, std::max(100, m_grille->width() / 3));
    const int32_t place = m_grille->width() - tresse - 30;
    // Empty until the first recharge: an earlier resize leaves the five columns as they are.
    if (m_besoins.size() == 5) {
        std::vector<int32_t> largeurs = RepartitPlace(m_voulues, m_besoins, place);
        int32_t autres = 0;
        for (int c = 0; c < 4; ++c)
            autres += largeurs[size_t(c)];
        const bool abregee = autres + largeurs[4] > place;
        // With 740 pixels of room and 500 taken by the first four, column 4 falls to 240, or to
        // its fixed width if that is larger.
        if (abregee)
            largeurs[4] = std::max(LargeursTresse::kFixes[4], place - autres);
        // An invalid QVariant removes the dynamic property, so no stale mark survives once the
        // column fits again.
        m_grille->setProperty("colonnesAbregees", abregee ? QVariant(QVariantList{4}) : QVariant());
        for (int c = 0; c < 5; ++c)
            m_grille->setColumnWidth(c, largeurs[size_t(c)]);
    }
    // Summed from the grid, which also covers the case where no widths were shared out above.
    int32_t fixes = 0;
    for (int c = 0; c < 5; ++c)
        fixes += m_grille->columnWidth(c);
    const LargeursTresse largeurs(m_grille->width(), nbParties, fixes);
    m_tresse.nbParties = m_partition ? m_partition->NbParties : 0;
    m_tresse.pas = largeurs.pas;
    // The braid's cell, its grid line aside, and its header whole.
    m_grille->setColumnWidth(5, largeurs.colonneTresse + (m_grille->showGrid() ? 1 : 0));
    ElargitColonne(m_grille, 5);
    // The step and the number of parts changed outside the model, which therefore signals nothing.
    m_grille->viewport()->update();
}

// A true answer from the model leads to the options; the sort follows the dialog because recharge
// may have refilled the rows.
void OngletSpecChrono::trie(int32_t colonne)
{
    if (m_modele->ClicEntete(colonne)) {
        OuvreOptionsTresse();
        m_modele->Trie();
    }
}

// The callback recolours the braid while the dialog is open, without touching m_reglages; recharge
// then takes its colour from m_reglages. The QPointer makes the first delete harmless when no
// dialog is left.
void OngletSpecChrono::OuvreOptionsTresse()
{
    delete m_options.data();
    m_options = new TFenOptionsAffTresseChrono(
        this, m_reglages,
        [this](TCouleur c) {
            m_tresse.couleur = c;
            m_hote.FixeCouleurTresse(c);
            m_grille->viewport()->update();
        },
        m_hote.Utilisateur());
    if (m_options->Execute() != 0) {
        delete m_options.data();
        recharge();
    }
}

// --- Diachronic specificities --------------------------------------------------------------------

OngletSpecDiachro::OngletSpecDiachro(Partition* partition, const InterfaceMessages* messages, HoteStatPart& hote,
                                     QWidget* parent)
    : OngletResultatDiachro(QStringLiteral("TabSpecDiachro"), partition, hote, parent)
{
    m_menu = new QWidget(this);
    m_menu->setFixedHeight(26);
    m_grille = PrepareGrille(new QTableView(this), QStringLiteral("GridDiachro"));
    layout()->addWidget(m_menu);
    layout()->addWidget(m_grille);
    m_modele = new ModeleSpecDiachro(messages, this);
    m_grille->setModel(m_modele);
    // No braid here: the delegate gets null, and redimensionne stays the empty base version.
    m_grille->setItemDelegate(new DelegateSpecChrono(nullptr, m_grille));
    m_grille->installEventFilter(this);
    m_grille->viewport()->installEventFilter(this);
    m_grille->horizontalHeader()->viewport()->installEventFilter(this);
    MenuSurGrille(m_grille);
}

OngletSpecDiachro::~OngletSpecDiachro()
{
    LacheGrille();
}

void OngletSpecDiachro::ColoreMenu(TCouleur couleur)
{
    Colore(m_menu, couleur);
}

// The model lets go of the old result before the move frees it. The font comes before the widths,
// which are measured in it.
void OngletSpecDiachro::Charge(std::unique_ptr<PrimSpec> resultat)
{
    m_modele->Remplit(m_partition, nullptr);
    m_resultat = std::move(resultat);
    fixePolice();
    m_modele->CouleurPositive = CouleurRGB(0, 0, 255);
    m_modele->CouleurNegative = CouleurRGB(255, 0, 0);
    m_modele->Remplit(m_partition, m_resultat.get());
    fixeLargeurs(*m_modele, {200, 50, 50, 50});
}

void OngletSpecDiachro::trie(int32_t colonne)
{
    m_modele->ClicEntete(colonne);
}
