// The chronological and diachronic specificity tabs of the partition window: their grids, the
// header clicks that sort them and the braid options.

#include "TFenStatPart.h"

#include "CurseurSablier.h"
#include "LargeurColonnes.h"
#include "Partition.h"
#include "PrimSpec.h"
#include "PrimSpecChr.h"
#include "TOngletsCouleur.h"

#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>

namespace {

// The grid row and column under a release on the grid or on its header, -1 and -1 elsewhere;
// the header is row 0.
std::pair<int32_t, int32_t> caseRelachee(const QTableView& grille, QWidget* source, QPoint position)
{
    // The release goes to the widget that took the press, so its position can lie outside that
    // widget. Going through global coordinates lets a press on a cell that is released over the
    // header still come out as row 0.
    const QHeaderView* entete = grille.horizontalHeader();
    const QPoint global = source->mapToGlobal(position);
    const QPoint surEntete = entete->viewport()->mapFromGlobal(global);
    // Beyond the last column logicalIndexAt gives -1, so the pair is -1 and 0, which the mouse-up
    // handlers turn away by testing the column.
    if (entete->viewport()->rect().contains(surEntete))
        return {entete->logicalIndexAt(surEntete), 0};
    const QModelIndex i = grille.indexAt(grille.viewport()->mapFromGlobal(global));
    // Model rows count from 0 and grid rows from 1 here, as row 0 is the header: model row 4 comes
    // back as 5.
    return i.isValid() ? std::pair{i.column(), i.row() + 1} : std::pair{-1, -1};
}

QFont policeResultats(const HoteStatPart& hote)
{
    QFont police(hote.policeResultats);
    // Qt accepts only point sizes above zero, so a size of 0 from the host becomes 1.
    police.setPointSize(std::max(hote.taillePoliceResultats, 1));
    return police;
}

}  // namespace

void TFenStatPart::construitGrillesChrono()
{
    m_reglagesTresse.couleur = m_hote.couleurTresse;
    m_tresse.couleur = m_reglagesTresse.couleur;
    ModeleChrono = new ModeleSpecChrono(m_messages, this);
    GridSC->setModel(ModeleChrono);
    // The delegate gets the address of m_tresse, not a copy of its values: a later change of
    // colour or step needs only a repaint of the viewport.
    GridSC->setItemDelegate(new DelegateSpecChrono(&m_tresse, GridSC));
    ModeleDiachro = new ModeleSpecDiachro(m_messages, this);
    GridDiachro->setModel(ModeleDiachro);
    GridDiachro->setItemDelegate(new DelegateSpecChrono(nullptr, GridDiachro));
    for (QTableView* grille : {GridSC, GridDiachro}) {
        // Focus and resize events reach the view itself, while mouse events reach the viewports of
        // the grid and of its header, hence three filters for each grid.
        grille->installEventFilter(this);
        grille->viewport()->installEventFilter(this);
        grille->horizontalHeader()->viewport()->installEventFilter(this);
        grille->setContextMenuPolicy(Qt::CustomContextMenu);
        // For a scroll area the requested point is in viewport coordinates, so both indexAt and
        // the mapping to the screen start from the viewport. The menu is told the grid row, from
        // 1, or -1 when the point is on no row.
        connect(grille, &QTableView::customContextMenuRequested, this, [this, grille](const QPoint& p) {
            const QModelIndex i = grille->indexAt(p);
            PopupMenuDicNumPopup(i.isValid() ? i.row() + 1 : -1);
            PopupMenuDicNum->exec(grille->viewport()->mapToGlobal(p));
        });
    }
}

void TFenStatPart::filtreGrillesChrono(QObject* objet, QEvent* evenement)
{
    struct Grille {
        QTableView* vue;
        void (TFenStatPart::*presse)();
        void (TFenStatPart::*sortie)();
        void (TFenStatPart::*relache)(int32_t, int32_t);
    };
    // Each grid comes with its own handlers, called through member pointers, so one loop serves
    // both; a new grid needs its line here and its filters in construitGrillesChrono.
    const Grille grilles[] = {
        {GridSC, &TFenStatPart::GridSCMouseDown, &TFenStatPart::GridSCExit, &TFenStatPart::GridSCMouseUp},
        {GridDiachro, &TFenStatPart::GridDiachroMouseDown, &TFenStatPart::GridDiachroExit,
         &TFenStatPart::GridDiachroMouseUp},
    };
    const QEvent::Type type = evenement->type();
    if (type != QEvent::FocusOut && type != QEvent::Resize && type != QEvent::MouseButtonPress
        && type != QEvent::MouseButtonRelease)
        return;
    for (const Grille& g : grilles) {
        if (!g.vue)
            continue;
        if (objet == g.vue) {
            // Only GridSC follows a resize, because its braid column is computed from the grid's
            // width; the diachronic columns have widths of their own.
            if (type == QEvent::FocusOut)
                (this->*g.sortie)();
            else if (type == QEvent::Resize && g.vue == GridSC)
                ajusteColonnesChrono();
            continue;
        }
        const bool surGrille = objet == g.vue->viewport() || objet == g.vue->horizontalHeader()->viewport();
        // The focus is taken before the press handler runs, so the grid losing it has already
        // cleared its own flag through its exit handler when this one is set.
        if (surGrille && type == QEvent::MouseButtonPress) {
            // A press on the header is a press on the grid, which takes the focus.
            g.vue->setFocus(Qt::MouseFocusReason);
            (this->*g.presse)();
        } else if (surGrille && type == QEvent::MouseButtonRelease) {
            const auto* souris = static_cast<QMouseEvent*>(evenement);
            if (souris->button() != Qt::LeftButton)
                continue;
            const auto [colonne, ligne] = caseRelachee(*g.vue, static_cast<QWidget*>(objet), souris->position().toPoint());
            (this->*g.relache)(colonne, ligne);
        }
    }
}

// --- Chronological specificities -----------------------------------------------------------------

void TFenStatPart::ChargeSpecChrono(std::unique_ptr<PrimSpecChr> resultat)
{
    // The grid lets go of the result about to be freed.
    ModeleChrono->Remplit(m_partition, nullptr);
    m_specChrono = std::move(resultat);
    rechargeChrono();
    MontreOnglet(TabSpecChrono);
}

// Runs for a new result and again after the braid options are accepted. The order matters: the
// filter precedes the filling, the font precedes the widths measured with it, and the braid column
// comes last because it depends on the other columns' final widths.
void TFenStatPart::rechargeChrono()
{
    const QFont police = policeResultats(m_hote);
    GridSC->setFont(police);
    // Rows are twice the point size high, and at least 12: size 10 gives 20, size 4 gives 12.
    GridSC->verticalHeader()->setDefaultSectionSize(std::max(2 * m_hote.taillePoliceResultats, 12));
    if (m_specChrono)
        m_specChrono->FiltreSpecChron(m_reglagesTresse.freqMin, m_reglagesTresse.specifMin);
    m_tresse.couleur = m_reglagesTresse.couleur;
    ModeleChrono->CouleurPositive = CouleurRGB(0, 0, 255);
    ModeleChrono->CouleurNegative = CouleurRGB(255, 0, 0);
    ModeleChrono->Remplit(m_partition, m_specChrono.get());
    fixeLargeurs(GridSC, *ModeleChrono, {std::begin(LargeursTresse::kFixes), std::end(LargeursTresse::kFixes)});
    ajusteColonnesChrono();
}

void TFenStatPart::fixeLargeurs(QTableView* grille, const ModeleGrilleSpec& modele,
                                const std::vector<int32_t>& largeurs)
{
    // The columns' own widths, widened to what their rows and headers show.
    const std::vector<int32_t> textes = modele.LargeursTextes(QFontMetrics(grille->font()));
    // Stops at the shorter of the two lists, so a column without a given width or a measured text
    // keeps the width it has.
    for (size_t c = 0; c < largeurs.size() && c < textes.size(); ++c) {
        grille->setColumnWidth(int(c), largeurs[c]);
        ElargitColonne(grille, int(c), textes[c]);
    }
}

void TFenStatPart::ajusteColonnesChrono()
{
    // Adds up the real widths of columns 0 to 4, which fixeLargeurs may have widened, instead of
    // their nominal ones: 200, 50, 50, 50 and 60 give 410.
    int32_t fixes = 0;
    for (int c = 0; c < 5; ++c)
        fixes += GridSC->columnWidth(c);
    const LargeursTresse largeurs(GridSC->width(), m_partition ? m_partition->NbParties : 0, fixes);
    m_tresse.nbParties = m_partition ? m_partition->NbParties : 0;
    m_tresse.pas = largeurs.pas;
    // The braid's cell, its grid line aside, and its header whole.
    GridSC->setColumnWidth(5, largeurs.colonneTresse + (GridSC->showGrid() ? 1 : 0));
    ElargitColonne(GridSC, 5);
    // Qt knows nothing of the changes made to m_tresse, so the repaint is asked for even when the
    // column width stays the same.
    GridSC->viewport()->update();
}

void TFenStatPart::GridSCMouseDown()
{
    // Stays set after the release and is cleared only when the grid loses the focus; GridSCMouseUp
    // ignores a release without it.
    m_sourisGridSC = true;
}

void TFenStatPart::GridSCExit()
{
    m_sourisGridSC = false;
}

void TFenStatPart::GridSCMouseUp(int32_t colonne, int32_t ligne)
{
    if (!m_sourisGridSC || ligne != 0 || colonne < 0)
        return;
    const CurseurSablier sablier;
    // When ClicEntete answers true, the sort waits until the options are done with, since
    // accepting them refills the model through rechargeChrono.
    if (ModeleChrono->ClicEntete(colonne)) {
        OuvreOptionsTresse();
        ModeleChrono->Trie();
    }
}

void TFenStatPart::OuvreOptionsTresse()
{
    // A dialog that returned 0 is kept until the next opening, and is deleted here before its
    // replacement is made.
    delete m_optionsTresse.data();
    // The colour function acts as soon as it is called: it recolours the braid, tells the host if
    // it listens, and repaints without reloading the rows.
    m_optionsTresse = new TFenOptionsAffTresseChrono(this, m_reglagesTresse, [this](TCouleur c) {
        m_tresse.couleur = c;
        if (m_hote.fixeCouleurTresse)
            m_hote.fixeCouleurTresse(c);
        GridSC->viewport()->update();
    });
    // Any answer but 0 filters the result again with the frequency and specificity thresholds of
    // m_reglagesTresse and refills the grid.
    if (m_optionsTresse->Execute() != 0) {
        delete m_optionsTresse.data();
        rechargeChrono();
    }
}

// --- Diachronic specificities --------------------------------------------------------------------

void TFenStatPart::ChargeSpecDiachro(std::unique_ptr<PrimSpec> resultat)
{
    // The model lets go of the old result first, because the move below frees it.
    ModeleDiachro->Remplit(m_partition, nullptr);
    m_specDiachro = std::move(resultat);
    GridDiachro->setFont(policeResultats(m_hote));
    GridDiachro->verticalHeader()->setDefaultSectionSize(std::max(2 * m_hote.taillePoliceResultats, 12));
    ModeleDiachro->CouleurPositive = CouleurRGB(0, 0, 255);
    ModeleDiachro->CouleurNegative = CouleurRGB(255, 0, 0);
    ModeleDiachro->Remplit(m_partition, m_specDiachro.get());
    // Measured with the font set above, so it must stay after setFont.
    fixeLargeurs(GridDiachro, *ModeleDiachro, {200, 50, 50, 50});
    MontreOnglet(TabSpecDiachro);
}

void TFenStatPart::GridDiachroMouseDown()
{
    m_sourisGridDiachro = true;
}

void TFenStatPart::GridDiachroExit()
{
    m_sourisGridDiachro = false;
}

void TFenStatPart::GridDiachroMouseUp(int32_t colonne, int32_t ligne)
{
    if (!m_sourisGridDiachro || ligne != 0 || colonne < 0)
        return;
    const CurseurSablier sablier;
    // The answer is not used: this grid has no options dialog to open.
    ModeleDiachro->ClicEntete(colonne);
}
