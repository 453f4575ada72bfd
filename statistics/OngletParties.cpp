/*
 * Builds the page that shows a partition's parts in a grid, and turns mouse, keyboard and drag
 * input into changes of the active flags and the selected set. The grid subclass converts view
 * positions to grid numbering, then emits the page's signals or calls Espace. Clic and Espace
 * change the partition and m_selection together and repaint through the model only when something
 * changed. Column widths come from cell texts measured on the first fit and reused at each resize.
 * A button revealed by a Ctrl click on the banner writes the parts named in one text file to
 * another.
 */
#include "OngletParties.h"

#include "ClavierVues.h"
#include "CurseurSablier.h"
#include "HoteStatPart.h"
#include "InterfaceMessages.h"
#include "LargeurColonnes.h"
#include "ModeleStatPart.h"
#include "Partition.h"
#include "PartiesTexte.h"
#include "TQuorixDragObject.h"
#include "TexteUtf8.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

// The parts grid: presses, drags, drops and the menu go to its page.
class GrillePCLC : public QTableView {
public:
    GrillePCLC(OngletParties* page) : QTableView(page), m_page(page) { setAcceptDrops(true); }

protected:
    // Pression goes out before the base handler runs, so its receivers act before the view moves
    // its current cell. A press outside the cells gives -1 for both column and row; a press on
    // model row 0 gives row 1.
    void mousePressEvent(QMouseEvent* e) override
    {
        const QModelIndex i = indexAt(e->position().toPoint());
        m_depart = e->button() == Qt::LeftButton ? e->position().toPoint() : QPoint(-1, -1);
        emit m_page->Pression(i.isValid() ? i.column() : -1, i.isValid() ? i.row() + 1 : -1, e->button());
        QTableView::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if ((e->buttons() & Qt::LeftButton) && m_depart.x() >= 0
            && (e->position().toPoint() - m_depart).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before the drag is launched, so one press starts at most one drag; later
            // moves of the same press go to the base handler.
            m_depart = QPoint(-1, -1);
            if (auto objet = m_page->DebutGlisser())
                LanceGlisser(this, objet);
            return;
        }
        QTableView::mouseMoveEvent(e);
    }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        // From the keyboard, the menu of the current cell, as a right click there gives it.
        const QModelIndex courant = currentIndex();
        if (e->reason() == QContextMenuEvent::Keyboard && courant.isValid()) {
            // Scrolling comes first: visualRect gives the place of the cell as currently scrolled,
            // and the menu must open over a visible cell.
            scrollTo(courant);
            emit m_page->Pression(courant.column(), courant.row() + 1, Qt::RightButton);
            emit m_page->MenuPartie(viewport()->mapToGlobal(visualRect(courant).center()));
            return;
        }
        emit m_page->MenuPartie(e->globalPos());
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        const QModelIndex courant = currentIndex();
        const bool espace = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // Ctrl is left out because it has a meaning in Espace, and the keypad flag because the
        // keypad's Enter carries it. With Shift or Alt the key keeps the view's usual behaviour.
        const Qt::KeyboardModifiers autres = e->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier);
        if (espace && courant.isValid() && !autres) {
            // A held key acts once: repeats are swallowed, otherwise the part would flip on and
            // off for as long as the key stays down.
            if (!e->isAutoRepeat())
                m_page->Espace(courant.column(), courant.row() + 1, e->modifiers() & Qt::ControlModifier);
            return;
        }
        QTableView::keyPressEvent(e);
    }
    void dragEnterEvent(QDragEnterEvent* e) override { accepte(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { accepte(e); }
    void dropEvent(QDropEvent* e) override
    {
        if (auto objet = QuorixMimeData::ObjetDe(e->mimeData())) {
            if (OngletParties::AccepteGlisser(*objet))
                emit m_page->Depot(*objet);
            e->acceptProposedAction();
        }
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QTableView::resizeEvent(e);
        m_page->AjusteColonnes();
    }

private:
    // Serves both entering and moving, since QDragEnterEvent derives from QDragMoveEvent. The
    // answer depends only on the kind of object dragged, not on the cell under the pointer.
    void accepte(QDragMoveEvent* e)
    {
        const auto objet = QuorixMimeData::ObjetDe(e->mimeData());
        if (objet && OngletParties::AccepteGlisser(*objet))
            e->acceptProposedAction();
        else
            e->ignore();
    }

    OngletParties* m_page;
    // Where the left press began, in viewport coordinates; a negative x means that no drag can
    // start.
    QPoint m_depart{-1, -1};
};

}  // namespace

OngletParties::OngletParties(Partition* partition, const InterfaceMessages* messages, HoteStatPart& hote,
                             QWidget* parent)
    : OngletStatPart(QStringLiteral("TabPCLC"), parent), m_partition(partition), m_messages(messages), m_hote(hote)
{
    m_bandeau = new QWidget(this);
    m_bandeau->setObjectName(QStringLiteral("Panel9"));
    m_bandeau->setFixedHeight(26);
    m_marge = new QWidget(m_bandeau);
    m_marge->setFixedWidth(199);
    m_titre = new QLabel(m_bandeau);
    m_titre->setObjectName(QStringLiteral("PanelTitrePartition"));
    QFont titre = m_titre->font();
    titre.setBold(true);
    titre.setPixelSize(16);
    m_titre->setFont(titre);
    m_titre->setForegroundRole(QPalette::Highlight);
    if (m_partition)
        m_titre->setText(u' ' + m_partition->Nom);
    m_permutation = new QPushButton(QStringLiteral("Permutation"), m_bandeau);
    m_permutation->setObjectName(QStringLiteral("ButtonPermutationParties"));
    m_permutation->hide();
    auto* ligne = new QHBoxLayout(m_bandeau);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->addWidget(m_marge);
    ligne->addWidget(m_titre, 1);
    ligne->addWidget(m_permutation);
    // The title and the margin cover much of the banner and receive the mouse themselves, so each
    // is watched along with the banner.
    for (QWidget* w : {m_bandeau, static_cast<QWidget*>(m_titre), m_marge})
        w->installEventFilter(this);
    connect(m_permutation, &QPushButton::clicked, this, &OngletParties::Permute);

    m_modele = new ModelePCLC(m_partition, m_messages, this);
    m_grille = PrepareGrille(new GrillePCLC(this), QStringLiteral("GrdPCLC"));
    m_grille->setModel(m_modele);
    m_grille->setItemDelegate(new DelegatePCLC(m_grille));
    QFont padauk(QStringLiteral("Padauk"));
    padauk.setPixelSize(12);
    m_grille->setFont(padauk);
    m_grille->verticalHeader()->setDefaultSectionSize(18);
    // The font has to be set before this call: the first fit measures the cells with it and keeps
    // the result in m_largeurs for good.
    AjusteColonnes();
    m_grille->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click on a heading is reported as row 0, with column -1 beyond the last section.
    connect(m_grille->horizontalHeader(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint& p) {
        emit Pression(m_grille->horizontalHeader()->logicalIndexAt(p), 0, Qt::RightButton);
    });
    EnteteAuClavier(m_grille, MessageDe(m_messages, 633, 0), MessageDe(m_messages, 633, 1));
    m_grille->setAccessibleName(MessageDe(m_messages, 634, 0));
    m_grille->setAccessibleDescription(MessageDe(m_messages, 634, 1));
    connect(m_grille, &QTableView::clicked, this, [this](const QModelIndex& i) { Clic(i.column(), i.row() + 1); });
    // Relies on the base class having installed a QVBoxLayout; the banner goes above the grid,
    // which takes the remaining height.
    auto* page = qobject_cast<QVBoxLayout*>(layout());
    page->addWidget(m_bandeau);
    page->addWidget(m_grille, 1);
}

void OngletParties::ColoreBandeau(TCouleur couleur)
{
    Colore(m_bandeau, couleur);
    Colore(m_marge, couleur);
}

void OngletParties::AjusteColonnes()
{
    // A heading longer than its column in the current language widens it, and so does the
    // longest text of its rows (the parts' names, their forms, the totals' numbers).
    // Measured once, from the texts that can be the widest (the longest names and forms, the
    // largest numbers), whatever the number of parts.
    if (m_largeurs.empty()) {
        const QFontMetrics cellules(m_grille->font());
        constexpr int32_t kMarges = 12;
        // Columns 0 and 8 keep 0 here: the first has a fixed width and the bar column depends only
        // on its heading.
        m_largeurs.assign(ModelePCLC::kNbColonnes, 0);
        const int32_t lignes = m_modele->NbLignesGrille();
        for (int c : {2, 7}) {
            std::vector<QString> textes;
            textes.reserve(size_t(std::max(lignes - 1, 0)));
            for (int32_t ligne = 1; ligne < lignes; ++ligne)
                textes.push_back(m_modele->TexteCellule(c, ligne));
            m_largeurs[size_t(c)] = LargeurPlusLongs(cellules, textes, kMarges);
        }
        // In the number columns only the largest value is kept for measuring, so thousands of
        // parts cost one width computation. Cells that don't read as a whole number are measured
        // as texts.
        for (int c : {1, 3, 4, 5, 6}) {
            int64_t plusGrand = 0;
            std::vector<QString> autres;
            for (int32_t ligne = 1; ligne < lignes; ++ligne) {
                const QString t = m_modele->TexteCellule(c, ligne);
                bool nombre = false;
                const qlonglong v = t.toLongLong(&nombre);
                if (nombre)
                    plusGrand = std::max<int64_t>(plusGrand, v);
                else
                    autres.push_back(t);
            }
            m_largeurs[size_t(c)] = std::max(LargeurNombre(cellules, plusGrand), LargeurTextes(cellules, autres)) + kMarges;
        }
    }
    const QHeaderView* entete = m_grille->horizontalHeader();
    QFont gras = entete->font();
    gras.setBold(true);
    const QFontMetrics mesure(gras);
    // The least width that cuts nothing: the larger of the header's own hint, the heading in bold
    // plus 16 pixels, and the measured cells.
    const auto besoin = [&](int c) {
        return std::max({entete->sectionSizeHint(c), mesure.horizontalAdvance(m_modele->TexteCellule(c, 0)) + 16,
                         m_largeurs[size_t(c)]});
    };
    // Where the grid lacks room, a column wider than its texts (the names, at 200 pixels) gives
    // up the rest, so that the bars' column stays in view.
    std::vector<int32_t> voulues(8), besoins(8);
    for (int c = 0; c < 8; ++c) {
        voulues[size_t(c)] = ModelePCLC::kLargeurs[c];
        besoins[size_t(c)] = c == 0 ? ModelePCLC::kLargeurs[0] : besoin(c);
    }
    const int32_t barre = std::max(80, besoin(8));
    // The bar column's minimum is set aside first; what is left for the other eight can be
    // negative in a very narrow grid.
    const int32_t place = m_grille->viewport()->width() - barre;
    std::vector<int32_t> largeurs = RepartitPlace(voulues, besoins, place);
    // Still too wide, the longest names are shortened, to 80 pixels at the least.
    const int32_t total = std::accumulate(largeurs.begin(), largeurs.end(), int32_t(0));
    // With a total of 900 for 850 available, a name column of 200 drops to 150. With only 750
    // available it would drop to 50, so it stops at 80 and the grid overflows.
    const bool abregee = total > place && largeurs[2] > 80;
    if (abregee)
        largeurs[2] = std::max(80, largeurs[2] - (total - place));
    // An invalid QVariant removes the dynamic property, so it exists only while the names are
    // shortened.
    m_grille->setProperty("colonnesAbregees", abregee ? QVariant(QVariantList{2}) : QVariant());
    // Sums how far the eight columns depart from their nominal widths, 740 in total.
    // LargeurColonneBarre counts on those nominal widths, so the difference is taken off the grid
    // width: a viewport of 1000 with columns 60 wider is passed as 940.
    int32_t autres = 0;
    for (int c = 0; c < 8; ++c) {
        m_grille->setColumnWidth(c, largeurs[size_t(c)]);
        autres += largeurs[size_t(c)] - ModelePCLC::kLargeurs[c];
    }
    m_grille->setColumnWidth(8, std::max(LargeurColonneBarre(m_grille->viewport()->width() - autres), barre));
}

void OngletParties::Clic(int32_t colonne, int32_t ligne)
{
    if (m_partition && BasculePartie(*m_partition, m_selection, colonne, ligne))
        m_modele->Rafraichit();
}

// Column 0, or Ctrl on another column, toggles the part as a click does. Otherwise the part
// becomes the sole selection.
void OngletParties::Espace(int32_t colonne, int32_t ligne, bool ajoute)
{
    if (colonne == 0 || ajoute)
        Clic(colonne, ligne);
    else if (m_partition && ChoisitSeulePartie(*m_partition, m_selection, ligne))
        m_modele->Rafraichit();
}

// The measure number is the number of the clicked column, 3 to 6; other columns leave the current
// measure alone. The fit is redone because the bar column's heading is read again for its width.
void OngletParties::ChoisitMesure(int32_t colonne)
{
    if (colonne < 3 || colonne > 6)
        return;
    m_modele->FixeMesureBarre(colonne);
    AjusteColonnes();
}

int32_t OngletParties::PartieLigne(int32_t ligne) const
{
    return m_modele->PartieLigne(ligne);
}

void OngletParties::Rafraichit()
{
    m_modele->Rafraichit();
}

// The selection isn't checked here: an object is made for every drag and carries the partition
// itself, not the part pressed.
std::shared_ptr<TQuorixDragObject> OngletParties::DebutGlisser()
{
    return std::make_shared<TPartDragObject>(m_grille, m_partition);
}

bool OngletParties::AccepteGlisser(const TQuorixDragObject& source)
{
    return dynamic_cast<const TTgenDragObject*>(&source) != nullptr;
}

// The event type is tested before the cast, which is valid only for mouse events. The release
// isn't consumed: it goes on to the base filter.
bool OngletParties::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::MouseButtonRelease && (objet == m_bandeau || objet == m_titre || objet == m_marge))
        BandeauClic(static_cast<QMouseEvent*>(evenement)->modifiers());
    return OngletStatPart::eventFilter(objet, evenement);
}

// Reveals the permutation button, which nothing here hides again; a click without Ctrl does
// nothing.
void OngletParties::BandeauClic(Qt::KeyboardModifiers touches)
{
    if (touches & Qt::ControlModifier)
        m_permutation->show();
}

void OngletParties::signale(const QString& texte) const
{
    m_hote.Signale(texte, true);
}

// Reads part numbers from the first line of permutation.txt and writes those parts to resu.txt in
// that order. Input is checked before the output is opened, so a missing or unreadable list leaves
// an earlier resu.txt untouched.
void OngletParties::Permute()
{
    if (!m_partition)
        return;
    const QString dossier = m_hote.DossierTxtRecod();
    const auto message = [this](int32_t n) { return m_messages ? m_messages->RetourneMessage(n, 0) : QString(); };
    QStringList lignes;
    if (!quorix::LitPremieresLignes(dossier + QStringLiteral("permutation.txt"), 1, lignes)) {
        signale(message(584).arg(dossier + QStringLiteral("permutation.txt")));
        return;
    }
    std::vector<int32_t> numeros;
    // value(0) gives an empty string when the file has no line, where indexing would be out of
    // range.
    if (!LitNumerosPermutation(lignes.value(0), numeros)) {
        signale(message(691).arg(dossier + QStringLiteral("permutation.txt")));
        return;
    }
    const CurseurSablier sablier;
    quorix::EcrivainTexte resu(dossier + QStringLiteral("resu.txt"));
    if (!resu.estOuvert()) {
        signale(message(580).arg(dossier + QStringLiteral("resu.txt")));
        return;
    }
    for (int32_t n : numeros) {
        // A number that names no part writes nothing.
        if (n < 1 || n > m_partition->NbParties)
            continue;
        // Numbers in the file count from 1 and parts from 0: with 5 parts, 1 gives part 0, 5 gives
        // part 4, and 0 or 6 has been skipped.
        QString texte = TextePartie(*m_partition, n - 1);
        texte.replace(u'\n', QStringLiteral("\r\n"));
        resu.ecritLigne(texte);
    }
    // Closing has its own check, as a write failure may show only then; it is reported with the
    // same message as a failed opening.
    if (!resu.ferme())
        signale(message(580).arg(dossier + QStringLiteral("resu.txt")));
}
