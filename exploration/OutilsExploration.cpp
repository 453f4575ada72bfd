/*
 * Gives the exploration windows their common behaviour: a colour swatch, a draggable list, and
 * free functions that a window calls from its event filter or while it is being set up. The
 * widgets know nothing of the data they carry; they call back functions given by the window, which
 * build the drag object, fill the menu or run the search. The filter functions return true when
 * they have dealt with the event, and the window then stops it there.
 */
#include "OutilsExploration.h"

#include "HoteListe.h"
#include "ListeTermes.h"
#include "TQuorixDragObject.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>

TPastille::TPastille(QWidget* parent, int cote, TCouleur couleur, bool choix, DialoguesUtilisateur& utilisateur)
    : QFrame(parent), m_couleur(couleur), m_choix(choix), m_utilisateur(utilisateur)
{
    setFixedSize(cote, cote);
    setFrameShape(QFrame::Box);
    // The swatch's colour is the palette's Window colour, which Qt paints behind a child widget
    // when this is on.
    setAutoFillBackground(true);
    FixeCouleur(couleur);
}

void TPastille::FixeCouleur(TCouleur couleur)
{
    m_couleur = couleur;
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(RougeDe(couleur), VertDe(couleur), BleuDe(couleur)));
    setPalette(p);
}

void TPastille::mousePressEvent(QMouseEvent* evenement)
{
    m_enfonce = true;
    QFrame::mousePressEvent(evenement);
}

void TPastille::mouseReleaseEvent(QMouseEvent* evenement)
{
    // The press must have begun on the swatch and the release must fall inside it, so sliding off
    // before letting go cancels the choice.
    const bool dessus = m_enfonce && rect().contains(evenement->position().toPoint());
    m_enfonce = false;
    QFrame::mouseReleaseEvent(evenement);
    if (!dessus || !m_choix)
        return;
    const TCouleur c = m_couleur;
    const QColor q = m_utilisateur.ChoixCouleur(this, QColor(RougeDe(c), VertDe(c), BleuDe(c)));
    // An invalid colour means the dialog was cancelled; the swatch then keeps its own.
    if (q.isValid())
        FixeCouleur(CouleurRGB(uint8_t(q.red()), uint8_t(q.green()), uint8_t(q.blue())));
}

TListeGlissable::TListeGlissable(QWidget* parent, Glisser glisser, std::function<QMenu*()> menu)
    : QTableView(parent), m_glisser(std::move(glisser)), m_menu(std::move(menu))
{
}

void TListeGlissable::startDrag(Qt::DropActions)
{
    // The window's function fills this pointer; left null, for instance with nothing selected to
    // drag, no drag starts.
    std::shared_ptr<TQuorixDragObject> objet;
    if (m_glisser)
        m_glisser(this, objet);
    if (objet)
        LanceGlisser(this, objet);
}

void TListeGlissable::contextMenuEvent(QContextMenuEvent* event)
{
    if (QMenu* menu = m_menu ? m_menu() : nullptr)
        menu->exec(event->globalPos());
}

void ConfigureListe(QTableView* liste)
{
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setShowGrid(true);
    liste->setWordWrap(false);
    liste->setDragEnabled(true);
    liste->setDragDropMode(QAbstractItemView::DragOnly);
    liste->verticalHeader()->hide();
    // Fixed row heights: the view never measures rows it does not show.
    liste->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    liste->horizontalHeader()->setSectionsClickable(true);
    liste->horizontalHeader()->setStretchLastSection(true);
}

bool FiltreDepot(QEvent* evenement, const std::function<bool(TQuorixDragObject*)>& accepte,
                 const std::function<void(TQuorixDragObject&)>& depose)
{
    const QEvent::Type type = evenement->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    // Qt's drag-enter and drag-move events both derive from QDropEvent, so one cast serves the
    // three types let through above.
    auto* d = static_cast<QDropEvent*>(evenement);
    const auto objet = QuorixMimeData::ObjetDe(d->mimeData());
    if (!objet)
        return false;
    if (!accepte(objet.get())) {
        // A refused object of the program still counts as handled: true keeps the widget's own
        // drop code from seeing it.
        d->ignore();
        return true;
    }
    if (type == QEvent::Drop)
        depose(*objet);
    d->acceptProposedAction();
    return true;
}

bool EstTouche(QEvent* evenement, std::initializer_list<int> touches)
{
    if (evenement->type() != QEvent::KeyPress)
        return false;
    const int touche = static_cast<QKeyEvent*>(evenement)->key();
    return std::find(touches.begin(), touches.end(), touche) != touches.end();
}

void AjouteItemsPartitions(QMenu* menu, const QStringList& noms, const QIcon& icone,
                           const std::function<void(QAction*)>& choix)
{
    for (const QString& nom : noms) {
        QAction* action = menu->addAction(icone, nom);
        action->setData(nom);
        // The menu is the connection's context and also owns the action, so the captured pointer
        // is not used after the menu is gone.
        QObject::connect(action, &QAction::triggered, menu, [action, choix] { choix(action); });
    }
}

bool GlisseDepuisBouton(QEvent* evenement, QWidget* bouton, const TListeGlissable::Glisser& glisser)
{
    if (evenement->type() != QEvent::MouseMove || !(static_cast<QMouseEvent*>(evenement)->buttons() & Qt::LeftButton))
        return false;
    std::shared_ptr<TQuorixDragObject> objet;
    glisser(bouton, objet);
    LanceGlisser(bouton, objet);
    return true;
}

void PoliceListe(QTableView* liste, const QString& nom, int32_t taille)
{
    QFont f(nom);
    // Qt rejects a point size of 0 or less.
    f.setPointSize(std::max(1, taille));
    liste->setFont(f);
    liste->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 4);
}

void DockeGauche(QWidget* fenetre, const HoteListe* panneaux)
{
    if (QTabWidget* gauche = panneaux ? panneaux->ControleListesGauche() : nullptr)
        gauche->addTab(fenetre, fenetre->windowTitle());
}

void TitreOngletGauche(QWidget* fenetre, const HoteListe* panneaux)
{
    if (QTabWidget* gauche = panneaux ? panneaux->ControleListesGauche() : nullptr) {
        // The index is -1 when the window is not docked there, and no caption changes.
        const int page = gauche->indexOf(fenetre);
        if (page >= 0)
            gauche->setTabText(page, fenetre->windowTitle());
    }
}

bool FiltreCommandesGroupe(QObject* objet, QEvent* evenement, const CommandesGroupe& c)
{
    // Qt has separate codes for the main Enter key and the keypad's, so both are listed.
    if (objet == c.motif && EstTouche(evenement, {Qt::Key_Return, Qt::Key_Enter})) {
        c.recherche();
        return true;
    }
    if (objet == c.liste && EstTouche(evenement, {Qt::Key_Delete})) {
        c.supprime();
        return true;
    }
    return objet == c.bouton && GlisseDepuisBouton(evenement, c.bouton, c.glisser);
}

QString DebutRecherche(const QLineEdit* motif, QLineEdit* nom, bool ajout, ListeTermes& termes)
{
    const QString texte = motif->text().trimmed();
    // An empty pattern leaves before the name or the group is touched. Otherwise " mot " is
    // searched as "mot", and an unnamed group becomes "mot+".
    if (texte.isEmpty())
        return texte;
    if (nom->text().trimmed().isEmpty())
        nom->setText(texte + u'+');
    if (!ajout)
        termes.Vide();
    return texte;
}
