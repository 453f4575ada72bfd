#pragma once
// Pieces shared by the exploration windows: the colour swatch, the list view whose rows are
// dragged as a group, the standard set-up of such a list, the routing of drops of the
// program's own drag objects, and the partition items of the popup menus.

#include "DialoguesUtilisateur.h"
#include "TCouleur.h"

#include <QFrame>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <initializer_list>
#include <memory>

class HoteListe;
class ListeTermes;
class QAction;
class QLineEdit;
class QEvent;
class QMenu;
class TQuorixDragObject;

// A square of one colour. With the choice on, a press followed by a release over it opens the
// colour dialog of `utilisateur`, and a confirmed colour becomes the swatch's.
class TPastille : public QFrame {
    Q_OBJECT
public:
    TPastille(QWidget* parent, int cote, TCouleur couleur, bool choix,
              DialoguesUtilisateur& utilisateur);
    TCouleur Couleur() const { return m_couleur; }
    void FixeCouleur(TCouleur couleur);

protected:
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;

private:
    TCouleur m_couleur;
    bool m_choix;
    DialoguesUtilisateur& m_utilisateur;
    bool m_enfonce = false;
};

// A list whose drag asks the window for the drag object and whose context menu the window fills.
class TListeGlissable : public QTableView {
public:
    using Glisser = std::function<void(QObject* source, std::shared_ptr<TQuorixDragObject>& objet)>;
    TListeGlissable(QWidget* parent, Glisser glisser, std::function<QMenu*()> menu = {});

protected:
    void startDrag(Qt::DropActions actions) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Glisser m_glisser;
    std::function<QMenu*()> m_menu;
};

// Whole rows, several at a time, read-only, one line each at a fixed height, drags only.
void ConfigureListe(QTableView* liste);

// A drag over or a drop of one of the program's drag objects: accepted when `accepte` says so,
// handed to `depose` on a drop. False for other events and for drags from other programs.
bool FiltreDepot(QEvent* evenement, const std::function<bool(TQuorixDragObject*)>& accepte,
                 const std::function<void(TQuorixDragObject&)>& depose);

// A move with the left button down over the button drags what `glisser` gives; true then.
bool GlisseDepuisBouton(QEvent* evenement, QWidget* bouton, const TListeGlissable::Glisser& glisser);

// The keys and the drag button of a group of terms: Enter in the pattern box searches, Delete
// in the list removes the selected rows, a drag of the button drags the whole group.
struct CommandesGroupe {
    QObject* motif;
    std::function<void()> recherche;
    QObject* liste;
    std::function<void()> supprime;
    QWidget* bouton;
    TListeGlissable::Glisser glisser;
};
bool FiltreCommandesGroupe(QObject* objet, QEvent* evenement, const CommandesGroupe& c);

// The search's first steps: the pattern trimmed ("" does nothing), an empty group name becomes
// the pattern and "+", and without `ajout` the group is emptied first.
QString DebutRecherche(const QLineEdit* motif, QLineEdit* nom, bool ajout, ListeTermes& termes);

// The font of a list, the rows one line of it high.
void PoliceListe(QTableView* liste, const QString& nom, int32_t taille);
// A window docked as the last page of the main window's left page control, and the caption of
// its page following its own; nothing without the main window's panels.
void DockeGauche(QWidget* fenetre, const HoteListe* panneaux);
void TitreOngletGauche(QWidget* fenetre, const HoteListe* panneaux);

// Whether the event is a key press of one of the keys.
bool EstTouche(QEvent* evenement, std::initializer_list<int> touches);

// One item per partition name, carrying the name as its data, each triggering `choix`.
void AjouteItemsPartitions(QMenu* menu, const QStringList& noms, const QIcon& icone,
                           const std::function<void(QAction*)>& choix);
