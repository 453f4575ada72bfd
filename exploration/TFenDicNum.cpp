/*
 * Shows a base's entries as a sortable list with a prefix search box, colour swatches and a status
 * line, and turns the selected rows into a group object for drags and menu commands. Entries, not
 * row numbers, carry a selection through a change of order, since the model maps one to the other
 * both ways. Typing starts a delayed search, while Enter and F3 search at once, all through the
 * same routine and the same remembered row. Colours, fonts and dialogs go through the host, and
 * the swatches are repainted from it after each colour step. The base must be detached from the
 * window before it is freed.
 */
#include "TFenDicNum.h"

#include "ClavierVues.h"
#include "CurseurSablier.h"
#include "IconesMenus.h"
#include "InterfaceMessages.h"
#include "ModeleDicNum.h"
#include "TFenPolice.h"
#include "TFenSequenceCouleur.h"
#include "TQuorixDragObject.h"
#include "baseQuorix14.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QColor versQColor(TCouleur c) { return QColor(RougeDe(c), VertDe(c), BleuDe(c)); }

// Sets the Window role, which the frame paints because nouvelleForme turns on its automatic
// background fill.
void colore(QFrame* forme, TCouleur c)
{
    QPalette p = forme->palette();
    p.setColor(QPalette::Window, versQColor(c));
    forme->setPalette(p);
}

QFrame* nouvelleForme(QWidget* parent, int cote)
{
    auto* f = new QFrame(parent);
    f->setFixedSize(cote, cote);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    return f;
}

void texteRecherche(QLineEdit* edit, const QColor& couleur, bool gras)
{
    QPalette p = edit->palette();
    p.setColor(QPalette::Text, couleur);
    edit->setPalette(p);
    QFont f = edit->font();
    f.setBold(gras);
    edit->setFont(f);
}

}  // namespace

// The host is held by reference, so it must outlive the window. FormCreate comes last because it
// fills the status label and applies the font to the list, both built above.
TFenDicNum::TFenDicNum(QWidget* owner, const InterfaceMessages* messages, baseQuorix14* base_, HoteListe& hote)
    : QWidget(owner), tableMessages(messages), base(base_), m_hote(hote)
{
    policeNom = m_hote.PoliceResultats();
    policeTaille = m_hote.TaillePoliceResultats();

    auto* haut = new QHBoxLayout;
    EdRech = new QLineEdit(this);
    EdRech->setObjectName(QStringLiteral("EdRech"));
    EdRech->setAcceptDrops(true);
    TShapeCouleurPrecedente = nouvelleForme(this, 14);
    TShapeCouleurCourante = nouvelleForme(this, 30);
    // The keys reach what its clicks do.
    TShapeCouleurCourante->setFocusPolicy(Qt::TabFocus);
    MarqueFocus(TShapeCouleurCourante);
    TShapeCouleurSuivante = nouvelleForme(this, 14);
    CheckBoxFigerCouleur = new QCheckBox(this);
    Image1 = new QToolButton(this);
    Image1->setText(QStringLiteral("A"));
    haut->addWidget(EdRech, 1);
    haut->addWidget(TShapeCouleurPrecedente);
    haut->addWidget(TShapeCouleurCourante);
    haut->addWidget(TShapeCouleurSuivante);
    haut->addWidget(CheckBoxFigerCouleur);
    haut->addWidget(Image1);

    Modele = new ModeleDicNum(base, this);
    // The first callback builds the object to drag, the second refills the context menu each time
    // the list asks for it, so the menu follows the host's current partitions.
    ListeFormes = new TListeFormes(
        this, [this](QObject* source, std::shared_ptr<TQuorixDragObject>& objet) { ListeFormesStartDrag(source, objet); },
        [this] {
            PopupMenuDicNumPopup();
            return PopupMenuDicNum;
        });
    ListeFormes->setObjectName(QStringLiteral("ListeFormes"));
    ListeFormes->setModel(Modele);
    ListeFormes->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListeFormes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListeFormes->setShowGrid(true);
    ListeFormes->setWordWrap(false);
    ListeFormes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListeFormes->setDragEnabled(true);
    ListeFormes->setDragDropMode(QAbstractItemView::DragOnly);
    ListeFormes->verticalHeader()->hide();
    // Fixed row heights: the view then never measures rows it does not show.
    ListeFormes->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListeFormes->horizontalHeader()->setSectionsClickable(true);
    // The columns keep the widths the panel gives them: their captions are never drawn bold for a
    // selection, which would make them wider than those widths.
    ListeFormes->horizontalHeader()->setHighlightSections(false);
    ListeFormes->horizontalHeader()->setStretchLastSection(true);
    // Widths follow the host's panel: for 400 pixels, the first column gets 250 (2.5 * 0.25 * 400)
    // and the second at least 100, or its default width if that is larger.
    const int largeur = m_hote.LargeurPanneauFond();
    ListeFormes->setColumnWidth(0, int(2.5 * 0.25 * largeur));
    ListeFormes->setColumnWidth(1, std::max(ListeFormes->columnWidth(1), largeur / 4));
    ListeFormes->setFont(QFont(policeNom));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    m_statut = new QLabel(StatusBar1);
    StatusBar1->addWidget(m_statut, 1);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addLayout(haut);
    colonne->addWidget(ListeFormes, 1);
    colonne->addWidget(StatusBar1);

    TimerRech = new QTimer(this);
    TimerRech->setInterval(1500);
    PopupMenuDicNum = new QMenu(this);

    // Cached row count, needed before FormCreate since AfficheStatut subtracts the forms from it.
    nbLignes = Modele->NbLignes();
    texteRecherche(EdRech, QColor(128, 128, 128), false);
    afficheCouleurs();

    connect(ListeFormes->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFenDicNum::ListeFormesColumnClick);
    nomme();
    connect(EdRech, &QLineEdit::textChanged, this, &TFenDicNum::EdRechChange);
    connect(TimerRech, &QTimer::timeout, this, &TFenDicNum::TimerRechTimer);
    connect(CheckBoxFigerCouleur, &QCheckBox::clicked, this, &TFenDicNum::CheckBoxFigerCouleurClick);
    connect(Image1, &QToolButton::clicked, this, &TFenDicNum::Image1Click);
    EdRech->installEventFilter(this);
    TShapeCouleurCourante->installEventFilter(this);

    FormCreate();
}

TFenDicNum::~TFenDicNum() = default;

// Gives an empty string when the window has no message table, so captions go blank instead of
// dereferencing null.
QString TFenDicNum::message(int32_t numero, int32_t variante) const
{
    return tableMessages ? tableMessages->RetourneMessage(numero, variante) : QString();
}

void TFenDicNum::FormCreate()
{
    PoliceListe(ListeFormes, policeNom, policeTaille);
    AfficheStatut();
    DockeGauche(this, &m_hote);
}

// The placeholder must be set before nomme runs, because nomme copies it as the accessible name of
// the search box.
void TFenDicNum::Traduit(const QString& recherche, const QString& formes, const QString& frequences)
{
    EdRech->setPlaceholderText(recherche);
    Modele->setHeaderData(0, Qt::Horizontal, formes);
    Modele->setHeaderData(1, Qt::Horizontal, frequences);
    nomme();
}

void TFenDicNum::nomme()
{
    EnteteAuClavier(ListeFormes, message(633, 0), message(633, 1));
    ListeFormes->setAccessibleName(message(8, 1));
    EdRech->setAccessibleName(EdRech->placeholderText());
    TShapeCouleurCourante->setAccessibleName(message(638, 0));
    TShapeCouleurCourante->setToolTip(QStringLiteral("Prochaine Couleur d'affichage") + u'\n' + message(638, 1));
    CheckBoxFigerCouleur->setAccessibleName(message(639, 0));
    Image1->setAccessibleName(message(26, 1));
}

// With 120 rows and 100 forms the line reads 100, then 20. The clamp keeps the second count from
// going negative if the base reports more forms than there are rows, and a null base counts as no
// forms.
void TFenDicNum::AfficheStatut()
{
    // The rows are the forms, then the delimiters: each count says what it counts.
    const int32_t formes = base ? std::clamp(base->Nbform(), 0, nbLignes) : 0;
    m_statut->setText(QString::number(formes) + u' ' + message(19) + QStringLiteral(", ")
                      + QString::number(nbLignes - formes) + u' ' + message(553));
}

QString TFenDicNum::TexteStatut() const { return m_statut->text(); }

// The swatches keep no link to the host's colours, so this must be called after every step of the
// colour sequence.
void TFenDicNum::afficheCouleurs()
{
    const HoteListe* palette = &m_hote;
    colore(TShapeCouleurPrecedente, palette->CouleurPrecedente());
    colore(TShapeCouleurCourante, palette->CouleurCourante());
    colore(TShapeCouleurSuivante, palette->CouleurSuivante());
}

// Qt gives selected rows in no guaranteed order; sorting them makes the result follow the display,
// so the first entry is the topmost selected row. The result holds entries, which remain valid
// when the rows are reordered.
std::vector<int32_t> TFenDicNum::EntreesSelectionnees() const
{
    QModelIndexList lignes = ListeFormes->selectionModel()->selectedRows();
    std::sort(lignes.begin(), lignes.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<int32_t> entrees;
    entrees.reserve(size_t(lignes.size()));
    for (const QModelIndex& i : lignes)
        entrees.push_back(Modele->Entree(i.row()));
    return entrees;
}

// Adds the row to the selection without clearing it, so callers that want a single row clear
// first. A row outside the model, such as -1, is ignored.
void TFenDicNum::selectionneLigne(int32_t ligne)
{
    if (ligne < 0 || ligne >= Modele->NbLignes())
        return;
    const QModelIndex i = Modele->index(ligne, 0);
    ListeFormes->selectionModel()->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current cell without touching the selection just made, so rows selected
    // by earlier calls remain.
    ListeFormes->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    ListeFormes->scrollTo(i);
}

// Any header toggles between the two orders. Only the topmost selected entry is kept: if row 3
// holds entry 57 and that entry moves to row 12, row 12 is selected afterwards. It must be read
// before the order changes, while row 3 still means entry 57.
void TFenDicNum::ListeFormesColumnClick(int)
{
    const std::vector<int32_t> choisies = EntreesSelectionnees();
    const int32_t retenue = choisies.empty() ? -1 : choisies.front();
    // The remembered hit is a row number of the old order, so the next search starts again from
    // the top.
    positionRecherche = -1;
    const bool alpha = !Modele->OrdreAlphabetique();
    ListeFormes->selectionModel()->clearSelection();
    ListeFormes->selectionModel()->clearCurrentIndex();
    Modele->FixeOrdreAlphabetique(alpha);
    // The caption names the order of the forms: it goes on the forms column whichever header
    // was clicked, and the frequency column keeps its own.
    Modele->setHeaderData(0, Qt::Horizontal, message(alpha ? 16 : 17));
    if (retenue >= 0)
        selectionneLigne(Modele->Ligne(retenue));
}

// Each edit restarts the 1500 ms wait, so the search runs once typing pauses. The new text is
// searched from the first row.
void TFenDicNum::EdRechChange()
{
    TimerRech->stop();
    positionRecherche = -1;
    TimerRech->start();
}

void TFenDicNum::TimerRechTimer()
{
    // The timer repeats by default; left running, it would jump to the next match every 1500 ms,
    // since each search resumes after the last hit.
    TimerRech->stop();
    ChercheForme();
}

// Enter searches from the top, F3 from the row after the last hit. With matches at rows 4 and 9,
// Enter gives 4, F3 gives 9, and another F3 beeps and returns -1 without wrapping round. Other
// keys also return -1, but silently.
int32_t TFenDicNum::EdRechKeyUp(int touche)
{
    const bool entree = touche == Qt::Key_Return || touche == Qt::Key_Enter;
    if (!entree && touche != Qt::Key_F3)
        return -1;
    // A pending delayed search would otherwise fire after this one and move on to the next match.
    TimerRech->stop();
    if (entree)
        positionRecherche = -1;
    const int32_t ligne = ChercheForme();
    if (ligne == -1)
        QApplication::beep();
    return ligne;
}

void TFenDicNum::EdRechEnter() { texteRecherche(EdRech, Qt::black, true); }

// A null object, or one of another kind, fails the cast and is refused.
bool TFenDicNum::EdRechDragOver(const std::shared_ptr<TQuorixDragObject>& objet) const
{
    return std::dynamic_pointer_cast<TTgenDragObject>(objet) != nullptr;
}

// Only the first entry of the dropped group is used. If the text differs from what the box held,
// setText triggers EdRechChange, so the search follows after the usual delay.
void TFenDicNum::EdRechDragDrop(const std::shared_ptr<TQuorixDragObject>& objet)
{
    const auto groupe = std::dynamic_pointer_cast<TTgenDragObject>(objet);
    if (!groupe || groupe->Entites.empty() || !base)
        return;
    EdRech->setText(base->RetourneGraphie(groupe->Entites.front(), true));
    texteRecherche(EdRech, Qt::black, true);
}

// Case-sensitive prefix search in display order. A remembered row of -1 starts at row 0, and a
// remembered row of 4 starts at row 5. A miss leaves both the selection and the remembered row as
// they were, and an empty text matches nothing.
int32_t TFenDicNum::ChercheForme()
{
    const QString texte = EdRech->text();
    if (texte.isEmpty())
        return -1;
    CurseurSablier sablier;
    for (int32_t ligne = std::max(0, positionRecherche + 1); ligne < Modele->NbLignes(); ++ligne) {
        if (Modele->TexteRecherche(ligne).startsWith(texte, Qt::CaseSensitive)) {
            positionRecherche = ligne;
            ListeFormes->selectionModel()->clearSelection();
            selectionneLigne(ligne);
            return ligne;
        }
    }
    return -1;
}

// Serves both real drags and the menu commands that go through envoieSelection. The object stays
// null when no row is selected.
void TFenDicNum::ListeFormesStartDrag(QObject* source, std::shared_ptr<TQuorixDragObject>& objet)
{
    objet.reset();
    const std::vector<int32_t> entrees = EntreesSelectionnees();
    if (qobject_cast<QAbstractItemView*>(source) && !entrees.empty()) {
        // The colour is read before the sequence advances below, so the group carries the one
        // shown in the middle swatch.
        const TCouleur couleur = m_hote.CouleurCourante();
        auto groupe = std::make_shared<TTgenDragObject>(source, int32_t(entrees.size()), int32_t(couleur), QString());
        groupe->Entites = entrees;
        groupe->Nom = m_nomTgen;
        objet = groupe;
    }
    // The name serves for one group only; without this the next drag would reuse it.
    m_nomTgen.clear();
    if (!figee) {
        m_hote.AvanceCouleur();
        afficheCouleurs();
    }
}

// Selections accumulate over the loop, and the last form that has a row becomes the current one
// and is scrolled into view. Forms whose row is out of range are skipped.
void TFenDicNum::SelectionneFormes(std::vector<int32_t> formes)
{
    ListeFormes->selectionModel()->clearSelection();
    ListeFormes->selectionModel()->clearCurrentIndex();
    for (int32_t e : formes)
        selectionneLigne(Modele->Ligne(e));
}

void TFenDicNum::PopupMenuDicNumPopup()
{
    PopupMenuDicNum->clear();
    HoteListe* fp = &m_hote;
    PopupMenuDicNum->addAction(IconeMenu(0), message(22, 0), this, &TFenDicNum::Concordances1Click);

    QMenu* ventilation = PopupMenuDicNum->addMenu(IconeMenu(1), message(42, 1));
    fp->FixeControleSourceMenu(ListeFormes);
    // The distribution and map commands chart the current forms: the rows the user chose become them.
    const auto fixeSelection = [this, fp] {
        const std::vector<int32_t> entrees = EntreesSelectionnees();
        if (!entrees.empty())
            fp->FixeFormesCourantes(entrees);
    };
    QAction* nouvelle = ventilation->addAction(IconeMenu(4), message(70, 1));
    connect(nouvelle, &QAction::triggered, this, [fp, nouvelle, fixeSelection] {
        fixeSelection();
        fp->AfficheVentilationNouvellePartition(nouvelle);
    });
    AjouteItemsPartitions(ventilation, fp->ListeNomsPartitions(), IconeMenu(1), [fp, fixeSelection](QAction* action) {
        fixeSelection();
        fp->AfficheVentilation(action);
    });
    ventilation->addSeparator();

    PopupMenuDicNum->addAction(IconeMenu(3), message(133, 1), this, &TFenDicNum::AccrTGen1Click);
    PopupMenuDicNum->addAction(IconeMenu(2), message(193, 0), this, [fp, fixeSelection] {
        fixeSelection();
        fp->CarteSectionsTermesCourants();
    });
}

// Hands the host the same builder a drag uses, so a command and a drag give identical groups and
// both take a colour from the sequence.
void TFenDicNum::envoieSelection(bool concordance)
{
    m_hote.EnvoieSelection(ListeFormes, concordance, [this](QObject* source, std::shared_ptr<TQuorixDragObject>& objet) {
        ListeFormesStartDrag(source, objet);
    });
}

void TFenDicNum::Concordances1Click() { envoieSelection(true); }

void TFenDicNum::AccrTGen1Click() { envoieSelection(false); }

// Steps to the next colour, unless the colour is frozen.
void TFenDicNum::TShapeCouleurCouranteMouseDown(Qt::MouseButton bouton)
{
    if (bouton == Qt::LeftButton && !figee) {
        m_hote.AvanceCouleur();
        afficheCouleurs();
    }
}

void TFenDicNum::TShapeCouleurCouranteMouseUp(Qt::MouseButton bouton)
{
    if (bouton == Qt::RightButton)
        OuvrePalette();
}

// The local copy stops this window's own colour steps; the host is told as well because it owns
// the sequence.
void TFenDicNum::CheckBoxFigerCouleurClick()
{
    figee = CheckBoxFigerCouleur->isChecked();
    m_hote.FixeCouleurFigee(figee);
}

// The previous dialog is deleted here, at the next opening, which leaves the last one alive long
// enough to read its colours after it closes. A result of 0 leaves the host's palette unchanged.
void TFenDicNum::OuvrePalette()
{
    delete fenPalette;
    const std::vector<TCouleur> palette = m_hote.RetournePalette();
    fenPalette = new TFenSequenceCouleur(this, palette, tableMessages);
    if (QWidget* centre = m_hote.ControlePageFond())
        fenPalette->move(centre->mapToGlobal(QPoint(0, 30)));
    if (m_hote.Utilisateur().ExecuteDialogue(*fenPalette) != 0 && fenPalette)
        m_hote.FixePalette(fenPalette->couleurs);
}

void TFenDicNum::ChoisitCouleurPalette(int32_t) {}

// The dialog applies a choice by calling FixePolice back, so nothing is read from it after it
// closes. The pointer is null if the dialog is already gone, and deleting null does nothing.
void TFenDicNum::Image1Click()
{
    delete fenPolice.data();
    auto* dialogue = new TFenPolice(this, policeNom, policeTaille, tableMessages,
                                    [this](const QString& nom, int32_t taille) { FixePolice(nom, taille); });
    fenPolice = dialogue;
    if (QWidget* pages = m_hote.ControlePageFond())
        dialogue->move(pages->mapToGlobal(QPoint(0, 30)));
    m_hote.Utilisateur().ExecuteDialogue(*dialogue);
    delete fenPolice.data();
}

void TFenDicNum::FixePolice(const QString& nom, int32_t taille)
{
    policeNom = nom;
    policeTaille = taille;
    m_hote.FixePoliceResultats(nom, taille);
    // Hidden during the font change, the list is not painted in a half-updated state.
    ListeFormes->hide();
    PoliceListe(ListeFormes, nom, taille);
    AfficheStatut();
    ListeFormes->show();
}

// Call this before the base is freed. Stopping the timer prevents a pending search from running
// afterwards, and the null base makes later drops do nothing. The status line is rewritten last,
// once both counts are 0.
void TFenDicNum::DetacheBase()
{
    TimerRech->stop();
    Modele->Detache();
    base = nullptr;
    nbLignes = 0;
    positionRecherche = -1;
    AfficheStatut();
}

// Returning true consumes an event, so the watched widget never sees it; the other paths let its
// normal handling go on.
bool TFenDicNum::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == EdRech) {
        switch (evenement->type()) {
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(evenement);
            // A held key sends repeated releases; ignoring them gives one search per real key
            // press.
            if (!k->isAutoRepeat() &&
                (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_F3)) {
                EdRechKeyUp(k->key());
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            // Not consumed: the line edit still needs the event to show its cursor.
            EdRechEnter();
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The cast holds for both cases, since QDragEnterEvent derives from QDragMoveEvent.
            auto* d = static_cast<QDragMoveEvent*>(evenement);
            if (EdRechDragOver(QuorixMimeData::ObjetDe(d->mimeData())))
                d->acceptProposedAction();
            else
                d->ignore();
            // Consumed even when refused, so the line edit's own text drop never takes over.
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(evenement);
            const auto objetGlisse = QuorixMimeData::ObjetDe(d->mimeData());
            if (!EdRechDragOver(objetGlisse)) {
                d->ignore();
                return true;
            }
            EdRechDragDrop(objetGlisse);
            d->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    } else if (objet == TShapeCouleurCourante) {
        if (evenement->type() == QEvent::KeyPress) {
            // Space as the left button, Enter as the right one.
            const auto* touche = static_cast<QKeyEvent*>(evenement);
            // Enter on the numeric keypad carries the keypad modifier, so that one is masked out.
            // Combinations such as Ctrl+Space are left to the frame.
            if ((touche->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier)
                return false;
            if (touche->key() == Qt::Key_Space) {
                TShapeCouleurCouranteMouseDown(Qt::LeftButton);
                return true;
            }
            if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
                TShapeCouleurCouranteMouseUp(Qt::RightButton);
                return true;
            }
        } else if (evenement->type() == QEvent::ContextMenu
                   && static_cast<QContextMenuEvent*>(evenement)->reason() == QContextMenuEvent::Keyboard) {
            // Only a keyboard request opens the palette here; a right click also produces a
            // context menu event, but its button release already opens the palette.
            TShapeCouleurCouranteMouseUp(Qt::RightButton);
            return true;
        }
        if (evenement->type() == QEvent::MouseButtonPress)
            TShapeCouleurCouranteMouseDown(static_cast<QMouseEvent*>(evenement)->button());
        else if (evenement->type() == QEvent::MouseButtonRelease)
            TShapeCouleurCouranteMouseUp(static_cast<QMouseEvent*>(evenement)->button());
    }
    // Mouse presses and releases on the swatch end up here after being acted on, so the frame
    // still receives them.
    return QWidget::eventFilter(objet, evenement);
}

void TFenDicNum::changeEvent(QEvent* evenement)
{
    // The docked window's caption is its page's caption.
    if (evenement->type() == QEvent::WindowTitleChange)
        TitreOngletGauche(this, &m_hote);
    // The base class gets every change event, including the title change handled above.
    QWidget::changeEvent(evenement);
}
