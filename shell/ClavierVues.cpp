#include "ClavierVues.h"

#include "CurseurSablier.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QTableView>

#include <algorithm>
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
    std::sort(intervalles.begin(), intervalles.end());
    std::vector<std::pair<int, int>> fusion;
    for (const auto& [debut, fin] : intervalles) {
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
    return vue->model() && vue->selectionModel() ? vue : nullptr;
}

// A grid takes Tab for a move from cell to cell only where its cells can be edited.
bool editable(const QAbstractItemView& vue)
{
    if (vue.editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    const QAbstractItemModel* modele = vue.model();
    const QModelIndex courant = vue.currentIndex();
    const int ligne = courant.isValid() ? courant.row() : 0;
    for (int c = 0; c < modele->columnCount(vue.rootIndex()); ++c)
        if (modele->flags(modele->index(ligne, c, vue.rootIndex())) & Qt::ItemIsEditable)
            return true;
    return false;
}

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
        if (tabulation && !(touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            vue->setTabKeyNavigation(editable(*vue));
        return false;
    }
};

}  // namespace

void InstalleClavierVues(QObject* proprietaire)
{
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
        const auto fusion = reunion(std::move(couvertes));
        return fusion.size() == 1 && fusion[0].first <= 0 && fusion[0].second >= nbLignes - 1;
    };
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
    std::sort(plages.begin(), plages.end(), [](const Plage& a, const Plage& b) { return a.haut < b.haut; });
    std::vector<Plage> actives;
    size_t suivante = 0;
    std::vector<char> selectionnee(choisie.size(), 0);
    QStringList cellules;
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
            for (int c : colonnes)
                cellules << (selectionnee[size_t(c)] ? texteCellule(modele->index(l, c, racine).data(Qt::DisplayRole))
                                                     : QString());
            lignes << cellules.join(u'\t');
        }
    }
    return lignes.join(u'\n');
}
