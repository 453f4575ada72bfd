/*
 * Gives grids, lists and their column headers keyboard use: copy and select-all, a keyboard cursor
 * on header sections, focus frames, and the nearest point for an arrow key. InstalleClavierVues
 * puts one filter on the application, which turns the keys into calls to SelectionneTout and
 * TexteSelection. EnteteAuClavier attaches a helper object to a grid's header; it holds the
 * current section, which the frames over that header, and over those added by
 * RefleteEnteteClavier, read by reference. EnteteAuClavier must therefore come first, or
 * RefleteEnteteClavier does nothing. The frames are child widgets that let clicks through and
 * follow focus and size by event filters.
 */
#include "ClavierVues.h"

#include "CurseurSablier.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

struct Plage {
    int haut, bas, gauche, droite;
};

bool ligneCachee(const QAbstractItemView& vue, int ligne)
{
    if (const auto* table = qobject_cast<const QTableView*>(&vue))
        return table->isRowHidden(ligne);
    if (const auto* liste = qobject_cast<const QListView*>(&vue))
        return liste->isRowHidden(ligne);
    return false;
}

// A cell's text on one line of its own column.
QString texteCellule(const QVariant& valeur)
{
    QString texte = valeur.toString();
    for (QChar& c : texte)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return texte;
}

// Merged, in increasing order.
std::vector<std::pair<int, int>> reunion(std::vector<std::pair<int, int>> intervalles)
{
    // Once sorted by start, an interval can only touch the last merged one, so a single pass is
    // enough.
    std::sort(intervalles.begin(), intervalles.end());
    std::vector<std::pair<int, int>> fusion;
    for (const auto& [debut, fin] : intervalles) {
        // The + 1 joins neighbours as well as overlaps: (0,2) and (3,5) give (0,5). The max keeps
        // the longer end when one interval lies inside another: (0,9) and (2,4) stay (0,9).
        if (!fusion.empty() && debut <= fusion.back().second + 1)
            fusion.back().second = std::max(fusion.back().second, fin);
        else
            fusion.emplace_back(debut, fin);
    }
    return fusion;
}

// The grids and lists whose keys the filter gives.
QAbstractItemView* vueGeree(QObject* objet)
{
    if (!qobject_cast<QTableView*>(objet) && !qobject_cast<QListView*>(objet))
        return nullptr;
    auto* vue = static_cast<QAbstractItemView*>(objet);
    // A view without a model or a selection model is refused here, so the callers use both without
    // testing them again.
    return vue->model() && vue->selectionModel() ? vue : nullptr;
}

// A grid takes Tab for a move from cell to cell only where its cells can be edited.
bool editable(const QAbstractItemView& vue)
{
    if (vue.editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    const QAbstractItemModel* modele = vue.model();
    const QModelIndex courant = vue.currentIndex();
    // The current row, or the first one when there is none, stands for the whole grid: one
    // editable cell in it is enough.
    const int ligne = courant.isValid() ? courant.row() : 0;
    for (int c = 0; c < modele->columnCount(vue.rootIndex()); ++c)
        if (modele->flags(modele->index(ligne, c, vue.rootIndex())) & Qt::ItemIsEditable)
            return true;
    return false;
}

// Sits on the application, so it sees the events of all its widgets: the event type is tested
// first and most events leave at once. Select-all and copy are consumed here; Tab only has the
// view's setting adjusted before the view handles the key itself.
class FiltreClavierVues : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // A selection made by Ctrl+A in a view that selects nothing goes at the next click.
            if (QAbstractItemView* vue = vueGeree(objet->parent()); vue && vue->viewport() == objet
                && vue->selectionMode() == QAbstractItemView::NoSelection && vue->selectionModel()->hasSelection())
                vue->selectionModel()->clearSelection();
            // The click goes on to the view, which handles it as usual.
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        QAbstractItemView* vue = vueGeree(objet);
        if (!vue)
            return false;
        auto* touche = static_cast<QKeyEvent*>(e);
        const bool copie = touche->matches(QKeySequence::Copy);
        const bool tout = touche->matches(QKeySequence::SelectAll);
        if (e->type() == QEvent::ShortcutOverride) {
            // The view's keys before any shortcut of its window.
            if (!copie && !tout)
                return false;
            // Accepting the override makes Qt deliver the key to the view as an ordinary KeyPress
            // instead of firing a shortcut; that second event is the one that selects or copies,
            // below.
            e->accept();
            return true;
        }
        if (tout) {
            SelectionneTout(*vue);
            return true;
        }
        if (copie) {
            // Nothing selected: the view copies its current cell itself.
            if (!vue->selectionModel()->hasSelection())
                return false;
            QGuiApplication::clipboard()->setText(TexteSelection(*vue));
            return true;
        }
        const bool tabulation = touche->key() == Qt::Key_Tab || touche->key() == Qt::Key_Backtab;
        // Set at each Tab, just before the view reads it, because whether the cells can be edited
        // may change with the current row. When it is off, Tab moves the focus out of the view.
        if (tabulation && !(touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            vue->setTabKeyNavigation(editable(*vue));
        return false;
    }
};

// The frame of the section the keyboard is on in header `clavier`, drawn over the sections of
// `dessinee`: that header, or one laid over it that shows some of its sections.
class CadreSection : public QWidget {
public:
    CadreSection(QHeaderView* dessinee, const QHeaderView* clavier, const int& section)
        : QWidget(dessinee->viewport()), m_dessinee(dessinee), m_clavier(clavier), m_section(section)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        // No layout manages this widget: it takes the viewport's size here, and EnteteClavier
        // resizes it afterwards when the viewport changes.
        resize(dessinee->viewport()->size());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const int s = m_section;
        // The focus tested is that of the keyboard's header, not of the header drawn on, so a
        // header laid over it shows the frame without having the focus.
        if (!m_clavier->hasFocus() || s < 0 || s >= m_dessinee->count() || m_dessinee->isSectionHidden(s))
            return;
        QPainter g(this);
        // The position is relative to the viewport and so follows the scrolling; the frame spans
        // the header's full height.
        DessineCadreClavier(g, QRect(m_dessinee->sectionViewportPosition(s), 0, m_dessinee->sectionSize(s), height()),
                            palette());
    }

private:
    QHeaderView* m_dessinee;
    const QHeaderView* m_clavier;
    // A reference to the section held by EnteteClavier: moving the cursor needs a repaint and no
    // message to the frames, but a frame must not outlive that object.
    const int& m_section;  // logical, the keyboard's
};

// The frame over a widget whose style draws no focus: shown while the widget has the focus, above
// its children (a view's viewport and bars), the clicks going through it; over a view, only while
// it has no current cell.
class CadreFocus : public QWidget {
public:
    explicit CadreFocus(QWidget* marque) : QWidget(marque), m_marque(marque)
    {
        setObjectName(QStringLiteral("CadreFocus"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
        marque->installEventFilter(this);
        if (m_vue) {
            m_surface = m_vue->viewport();
            m_surface->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        // By type and pointer first: the view may be half destroyed.
        const QEvent::Type t = e->type();
        // Size and stacking are renewed at each of these events: raise() puts the frame back above
        // children created since, and the geometry follows the widget.
        if ((t == QEvent::FocusIn || t == QEvent::FocusOut || t == QEvent::Resize) && objet == m_marque) {
            setGeometry(m_marque->rect());
            raise();
            setVisible(voulu());
        } else if (t == QEvent::Paint && objet == m_surface && voulu() != isVisible()) {
            // A current cell came or went: after this painting.
            QMetaObject::invokeMethod(this, [this] { setVisible(voulu()); }, Qt::QueuedConnection);
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        DessineCadreClavier(g, rect(), m_marque->palette());
    }

private:
    // A view frames its current cell itself.
    bool voulu() const { return m_marque->hasFocus() && !(m_vue && m_vue->currentIndex().isValid()); }

    QWidget* m_marque;
    // Initialised from m_marque, so it has to stay declared after it. Null when the marked widget
    // is not an item view.
    QAbstractItemView* m_vue = qobject_cast<QAbstractItemView*>(m_marque);
    QObject* m_surface = nullptr;  // the view's viewport
};

// The header's keys and its frame; a child of the header named so that a second call finds it.
class EnteteClavier : public QObject {
public:
    EnteteClavier(QTableView* vue) : QObject(vue->horizontalHeader()), m_vue(vue), m_entete(vue->horizontalHeader())
    {
        setObjectName(QStringLiteral("EnteteClavier"));
        m_entete->setFocusPolicy(Qt::TabFocus);
        m_entete->installEventFilter(this);
        // Tab reaches the header first, then the cells.
        QWidget::setTabOrder(m_entete, m_vue);
        // The frame does not scroll with the sections beneath it, so it has to be painted again at
        // its new position.
        connect(m_vue->horizontalScrollBar(), &QScrollBar::valueChanged, this, &EnteteClavier::repeint);
        // Has to be the first call to Reflete: vivante() takes the first frame as the sign that
        // the header still exists.
        Reflete(m_entete);
    }
    // The frames read the section here, those over other headers too.
    ~EnteteClavier() override
    {
        // Frames already destroyed with their viewport have become null pointers, for which delete
        // does nothing.
        for (const QPointer<CadreSection>& cadre : m_cadres)
            delete cadre.data();
    }
    int Section() const { return m_section; }
    // The frame drawn over `entete` too.
    void Reflete(QHeaderView* entete)
    {
        // The viewport owns the frame; the list only watches it through guarded pointers. Each
        // call adds a frame, even for a header that already has one.
        m_cadres.emplace_back(new CadreSection(entete, m_entete, m_section));
        entete->viewport()->installEventFilter(this);
        connect(entete, &QHeaderView::sectionResized, this, &EnteteClavier::repeint);
        connect(entete, &QHeaderView::sectionMoved, this, &EnteteClavier::repeint);
        connect(entete, &QHeaderView::geometriesChanged, this, &EnteteClavier::repeint);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        // Checked by type first and through the guarded frames: the header may be half destroyed.
        switch (e->type()) {
        case QEvent::Resize:
            // One filter serves the viewports of several headers: the frame's parent tells which
            // one was resized.
            for (const QPointer<CadreSection>& cadre : m_cadres)
                if (cadre && objet == cadre->parent())
                    cadre->resize(static_cast<QResizeEvent*>(e)->size());
            return false;
        case QEvent::FocusIn:
            if (!vivante() || objet != m_entete)
                return false;
            // On the first focus, or when the section has been hidden meanwhile, the cursor goes
            // to the first shown section; otherwise it returns to where it was.
            if (m_section < 0 || m_entete->isSectionHidden(m_section))
                place(premiere(1));
            for (const QPointer<CadreSection>& cadre : m_cadres)
                if (cadre)
                    cadre->raise();
            repeint();
            // Tab on the header asks its view, which would move its own cursor instead of the focus.
            m_navigation = m_vue->tabKeyNavigation();
            // Off only while the header has the focus: the value saved just above is put back at
            // FocusOut.
            m_vue->setTabKeyNavigation(false);
            return false;
        case QEvent::FocusOut:
            if (vivante() && objet == m_entete) {
                repeint();
                m_vue->setTabKeyNavigation(m_navigation);
            }
            return false;
        case QEvent::KeyPress:
            return vivante() && objet == m_entete && touche(*static_cast<QKeyEvent*>(e));
        case QEvent::ContextMenu:
            if (vivante() && objet == m_entete && static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Keyboard
                && m_entete->contextMenuPolicy() == Qt::CustomContextMenu && m_section >= 0) {
                // The menu is asked for at the middle of the section, so that a handler looking up
                // the column by position finds this one: a section at 120, 80 wide, gives x = 160.
                const int x = m_entete->sectionViewportPosition(m_section) + m_entete->sectionSize(m_section) / 2;
                emit m_entete->customContextMenuRequested(QPoint(x, m_entete->height() / 2));
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    // The first shown section from the left (pas 1) or from the right (-1), in the order shown.
    int premiere(int pas) const
    {
        // Walks visual positions and converts each to a logical index, since moved columns make
        // the two differ. With no shown section the result is -1, which place() accepts.
        const int n = m_entete->count();
        for (int v = pas > 0 ? 0 : n - 1; v >= 0 && v < n; v += pas)
            if (!m_entete->isSectionHidden(m_entete->logicalIndex(v)))
                return m_entete->logicalIndex(v);
        return -1;
    }
    int voisine(int section, int pas) const
    {
        // Hidden sections are stepped over; at either end the section itself comes back, so the
        // cursor stays put.
        for (int v = m_entete->visualIndex(section) + pas; v >= 0 && v < m_entete->count(); v += pas)
            if (!m_entete->isSectionHidden(m_entete->logicalIndex(v)))
                return m_entete->logicalIndex(v);
        return section;
    }
    // The header's own frame goes first among its children: once it has gone, so is the header going.
    bool vivante() const { return !m_cadres.empty() && m_cadres.front(); }
    void repeint()
    {
        for (const QPointer<CadreSection>& cadre : m_cadres)
            if (cadre)
                cadre->update();
    }
    void place(int section)
    {
        m_section = section;
        if (section >= 0 && m_vue->model()) {
            // The scroll aims at a cell of the top visible row, to bring the column into view
            // without leaving the rows shown. rowAt gives -1 when no row is there, hence the max;
            // in an empty grid the index is invalid and nothing scrolls.
            const int ligne = std::max(m_vue->rowAt(0), 0);
            const QModelIndex i = m_vue->model()->index(ligne, section, m_vue->rootIndex());
            if (i.isValid())
                m_vue->scrollTo(i, QAbstractItemView::EnsureVisible);
        }
        repeint();
    }
    bool touche(const QKeyEvent& e)
    {
        // Shift is let through; combinations with the other modifiers are left to the header and
        // its window.
        if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const int s = m_section;
        switch (e.key()) {
        case Qt::Key_Left:
            // In a right-to-left header visual positions grow leftwards, so Left adds 1 instead of
            // taking 1 away. Without a current section, either arrow starts at the first shown
            // one.
            place(s < 0 ? premiere(1) : voisine(s, m_entete->isRightToLeft() ? 1 : -1));
            return true;
        case Qt::Key_Right:
            place(s < 0 ? premiere(1) : voisine(s, m_entete->isRightToLeft() ? -1 : 1));
            return true;
        case Qt::Key_Home:
            place(premiere(1));
            return true;
        case Qt::Key_End:
            place(premiere(-1));
            return true;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A held key acts once: its repeats are consumed without clicking again. The two
            // signals are those of a mouse click, in the same order, so whatever is connected to
            // them reacts alike.
            if (s >= 0 && !e.isAutoRepeat() && m_entete->sectionsClickable()) {
                emit m_entete->sectionPressed(s);
                emit m_entete->sectionClicked(s);
            }
            return s >= 0;
        default:
            return false;
        }
    }

    QTableView* m_vue;
    QHeaderView* m_entete;
    std::vector<QPointer<CadreSection>> m_cadres;  // the header's own first
    int m_section = -1;                           // logical
    bool m_navigation = false;
};

}  // namespace

void EnteteAuClavier(QTableView* vue, const QString& nom, const QString& description)
{
    QHeaderView* entete = vue->horizontalHeader();
    // A second call adds no second helper, but still replaces the accessible name and description
    // below.
    if (!entete->findChild<QObject*>(QStringLiteral("EnteteClavier"), Qt::FindDirectChildrenOnly))
        new EnteteClavier(vue);
    entete->setAccessibleName(nom);
    entete->setAccessibleDescription(description);
}

void RefleteEnteteClavier(QTableView* vue, QHeaderView* reflet)
{
    // Named so, the child is one of these.
    if (auto* clavier = static_cast<EnteteClavier*>(
            vue->horizontalHeader()->findChild<QObject*>(QStringLiteral("EnteteClavier"), Qt::FindDirectChildrenOnly)))
        clavier->Reflete(reflet);
}

int SectionClavier(const QHeaderView* entete)
{
    // Named so, the child is one of these.
    const auto* clavier = static_cast<const EnteteClavier*>(
        entete ? entete->findChild<QObject*>(QStringLiteral("EnteteClavier"), Qt::FindDirectChildrenOnly) : nullptr);
    // -1 stands for a null header, one without the helper, or one whose cursor has not been placed
    // yet.
    return clavier ? clavier->Section() : -1;
}

void MarqueFocus(QWidget* w)
{
    // The search relies on the object name that the CadreFocus constructor sets: the two strings
    // must stay the same, or a second call would stack another frame.
    if (!w->findChild<CadreFocus*>(QStringLiteral("CadreFocus"), Qt::FindDirectChildrenOnly))
        new CadreFocus(w);
}

void DessineCadreClavier(QPainter& g, const QRect& r, const QPalette& palette)
{
    // A line of the highlight's text colour inside, seen where the ground is the highlight's.
    g.save();
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(palette.color(QPalette::Highlight), 2));
    // The insets keep both lines inside r. For a cell 100 wide at 0, the two-pixel line covers
    // columns 0-1 and 98-99, and the thin one columns 2 and 97, just within it.
    g.drawRect(r.adjusted(1, 1, -1, -1));
    g.setPen(QPen(palette.color(QPalette::HighlightedText), 1));
    g.drawRect(r.adjusted(2, 2, -3, -3));
    g.restore();
}

void CadreCelluleCourante(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    bool courante = option.state & QStyle::State_HasFocus;
    // A view laid over another's columns frames the other's current cell.
    if (const QObject* vue = option.widget; !courante && vue && index.isValid()) {
        // The view laid over names the other through its dynamic property "vueClavier". Rows and
        // columns are compared rather than indexes, which would also have to come from the same
        // model.
        if (const auto* clavier = qobject_cast<const QAbstractItemView*>(vue->property("vueClavier").value<QObject*>())) {
            const QModelIndex c = clavier->currentIndex();
            courante = clavier->hasFocus() && c.row() == index.row() && c.column() == index.column();
        }
    }
    if (courante)
        DessineCadreClavier(*g, option.rect, option.palette);
}

int PlusProcheDansDirection(const std::vector<QPointF>& centres, int depuis, int fleche)
{
    if (centres.empty())
        return -1;
    // With no valid starting point the first one is chosen, whatever the key.
    if (depuis < 0 || size_t(depuis) >= centres.size())
        return 0;
    // The direction in screen coordinates: y grows downwards.
    const QPointF sens = fleche == Qt::Key_Left    ? QPointF(-1, 0)
                         : fleche == Qt::Key_Right ? QPointF(1, 0)
                         : fleche == Qt::Key_Up    ? QPointF(0, -1)
                         : fleche == Qt::Key_Down  ? QPointF(0, 1)
                                                   : QPointF();
    if (sens.isNull())
        return -1;
    const QPointF origine = centres[size_t(depuis)];
    int meilleur = -1;
    bool meilleurDansCone = false;
    double meilleureDistance = 0;
    for (size_t i = 0; i < centres.size(); ++i) {
        const QPointF d = centres[i] - origine;
        // Advance along the arrow, by scalar product. Points beside or behind have none and are
        // skipped, as is one lying exactly on the origin.
        const double avance = d.x() * sens.x() + d.y() * sens.y();
        if (int(i) == depuis || avance <= 0)
            continue;
        const double travers = std::abs(d.x() * sens.y() - d.y() * sens.x());
        // Within 45 degrees of the arrow. Such a point beats any outside, however near: going
        // right from (0,0), (5,6) is outside with distance 17 and loses to (30,0) with 30.
        const bool dansCone = travers <= avance;
        // Sideways distance counts double: (10,8) scores 10 + 16 = 26 and so beats (30,0). On a
        // tie the lower index stays.
        const double distance = avance + 2 * travers;
        if (meilleur < 0 || (dansCone && !meilleurDansCone)
            || (dansCone == meilleurDansCone && distance < meilleureDistance)) {
            meilleur = int(i);
            meilleurDansCone = dansCone;
            meilleureDistance = distance;
        }
    }
    return meilleur;
}

void InstalleClavierVues(QObject* proprietaire)
{
    // The guarded pointer goes null when the owner destroys the filter, so a later call can
    // install a new one; until then further calls do nothing.
    static QPointer<FiltreClavierVues> filtre;
    if (filtre || !qApp)
        return;
    filtre = new FiltreClavierVues(proprietaire);
    qApp->installEventFilter(filtre);
}

void SelectionneTout(QAbstractItemView& vue)
{
    const QAbstractItemModel* modele = vue.model();
    QItemSelectionModel* selection = vue.selectionModel();
    if (!modele || !selection)
        return;
    const QModelIndex racine = vue.rootIndex();
    const int lignes = modele->rowCount(racine), colonnes = modele->columnCount(racine);
    if (lignes <= 0 || colonnes <= 0)
        return;
    // One range covers everything, whatever the number of cells. It goes straight to the selection
    // model, so it also works in a view whose mode selects nothing; the filter clears that
    // selection at the next click.
    selection->select(QItemSelection(modele->index(0, 0, racine), modele->index(lignes - 1, colonnes - 1, racine)),
                      QItemSelectionModel::ClearAndSelect);
}

QString TexteSelection(const QAbstractItemView& vue)
{
    const QAbstractItemModel* modele = vue.model();
    const QItemSelectionModel* selection = vue.selectionModel();
    if (!modele || !selection || !selection->hasSelection())
        return {};
    const QModelIndex racine = vue.rootIndex();
    const int nbLignes = modele->rowCount(racine), nbColonnes = modele->columnCount(racine);
    std::vector<Plage> plages;
    // Ranges under another parent are left out, and the ends are cut to the model's current size,
    // so the column numbers can index the arrays below.
    for (const QItemSelectionRange& r : selection->selection())
        if (r.isValid() && r.parent() == racine)
            plages.push_back({r.top(), std::min(r.bottom(), nbLignes - 1), r.left(), std::min(r.right(), nbColonnes - 1)});
    if (plages.empty())
        return {};
    CurseurSablier sablier;

    // The columns copied: those a selected cell is in, in the order shown.
    std::vector<char> choisie(size_t(std::max(nbColonnes, 0)), 0);
    for (const Plage& p : plages)
        for (int c = p.gauche; c <= p.droite; ++c)
            choisie[size_t(c)] = 1;
    std::vector<int> colonnes;
    const auto* table = qobject_cast<const QTableView*>(&vue);
    if (table) {
        const QHeaderView* entete = table->horizontalHeader();
        for (int v = 0; v < entete->count(); ++v) {
            const int c = entete->logicalIndex(v);
            if (c >= 0 && c < nbColonnes && choisie[size_t(c)] && !table->isColumnHidden(c))
                colonnes.push_back(c);
        }
    } else if (const auto* liste = qobject_cast<const QListView*>(&vue)) {
        // A list shows a single column of its model, the only one that can be copied.
        const int c = liste->modelColumn();
        if (c >= 0 && c < nbColonnes && choisie[size_t(c)])
            colonnes.push_back(c);
    } else {
        for (int c = 0; c < nbColonnes; ++c)
            if (choisie[size_t(c)])
                colonnes.push_back(c);
    }
    if (colonnes.empty())
        return {};

    QStringList lignes;
    const auto entiere = [&](int c) {
        std::vector<std::pair<int, int>> couvertes;
        for (const Plage& p : plages)
            if (p.gauche <= c && c <= p.droite)
                couvertes.emplace_back(p.haut, p.bas);
        // The ranges of a column may be in pieces: in 10 rows, 0-4 and 5-9 merge into 0-9 and
        // count as a whole column; 0-4 and 6-9 stay two and do not.
        const auto fusion = reunion(std::move(couvertes));
        return fusion.size() == 1 && fusion[0].first <= 0 && fusion[0].second >= nbLignes - 1;
    };
    // The titles are copied only when each copied column is selected from top to bottom and the
    // header is shown; a partial selection gives cells alone.
    if (table && !table->horizontalHeader()->isHidden() && std::all_of(colonnes.begin(), colonnes.end(), entiere)) {
        QStringList titres;
        for (int c : colonnes)
            titres << texteCellule(modele->headerData(c, Qt::Horizontal, Qt::DisplayRole));
        lignes << titres.join(u'\t');
    }

    // Row by row, the ranges that reach the row say which of its cells are selected.
    std::vector<std::pair<int, int>> hauteurs;
    for (const Plage& p : plages)
        hauteurs.emplace_back(p.haut, p.bas);
    // Sorted by top row, the ranges enter the active list once each as the rows advance, and leave
    // it after their last row, so a row looks only at the ranges that reach it.
    std::sort(plages.begin(), plages.end(), [](const Plage& a, const Plage& b) { return a.haut < b.haut; });
    std::vector<Plage> actives;
    size_t suivante = 0;
    std::vector<char> selectionnee(choisie.size(), 0);
    QStringList cellules;
    // Only rows within some range are visited. With rows 0-2 of columns 0-1 and row 5 of column 3
    // selected, the lines are rows 0, 1, 2 and 5.
    for (const auto& [debut, fin] : reunion(std::move(hauteurs))) {
        for (int l = debut; l <= fin; ++l) {
            while (suivante < plages.size() && plages[suivante].haut <= l)
                actives.push_back(plages[suivante++]);
            actives.erase(std::remove_if(actives.begin(), actives.end(), [l](const Plage& p) { return p.bas < l; }),
                          actives.end());
            if (ligneCachee(vue, l))
                continue;
            std::fill(selectionnee.begin(), selectionnee.end(), 0);
            for (const Plage& p : actives)
                std::fill(selectionnee.begin() + p.gauche, selectionnee.begin() + p.droite + 1, 1);
            cellules.clear();
            // Each line has the same number of fields: in that example row 5 starts with two empty
            // ones, so its text stays under column 3 when pasted.
            for (int c : colonnes)
                cellules << (selectionnee[size_t(c)] ? texteCellule(modele->index(l, c, racine).data(Qt::DisplayRole))
                                                     : QString());
            lignes << cellules.join(u'\t');
        }
    }
    return lignes.join(u'\n');
}
