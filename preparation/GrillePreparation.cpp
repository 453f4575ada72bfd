/*
 * Draws and measures grid cells from their model's roles, sorts columns and shares a view's width
 * among them. TailleCellule repeats the margins, font choice and wrapping of DessineCellule, so
 * the two must change together. The widths wanted, the widths needed and the column that may
 * shrink are kept as dynamic properties on the view. A model reset leads to AjusteColonnes, which
 * measures the texts and stores the needs; repartit then turns them into widths, and does so again
 * at each resize of the viewport. The two table models at the end announce new columns or rows by
 * a reset, which is what sets this off.
 */
#include "GrillePreparation.h"

#include "Collateur.h"
#include "LargeurColonnes.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

#include <algorithm>
#include <numeric>
#include <optional>

namespace grille {

// Index 0 gives the red cross; whatever other index is passed gives the blue upright bar.
QPixmap ImageListe(int index)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (index == 0) {
        g.setPen(QPen(QColor(200, 0, 0), 2.5));
        g.drawLine(3, 3, 13, 13);
        g.drawLine(13, 3, 3, 13);
    } else {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0, 90, 200));
        g.drawRoundedRect(QRectF(6, 1, 4, 14), 1.5, 1.5);
    }
    return p;
}

void DessineCellule(QPainter& g, const QRect& r, const QModelIndex& index, bool selectionnee)
{
    const QVariant fond = index.data(Qt::BackgroundRole);
    g.fillRect(r, fond.isValid() ? fond.value<QColor>() : QColor(Qt::white));
    const QVariant barre = index.data(Barre);
    if (barre.isValid()) {
        // The share must lie in 0..1, as it is not clamped here. In a cell 104 pixels wide, 0.5
        // gives int(100 * 0.5) = 50 pixels, starting 2 pixels in from the left.
        const QRect b(r.left() + 2, r.top() + 3, int((r.width() - 4) * barre.toDouble()), r.height() - 6);
        g.fillRect(b, QColor(0, 0, 255));
    }
    const QVariant image = index.data(Qt::DecorationRole);
    if (image.canConvert<QPixmap>())
        g.drawPixmap(r.topLeft(), image.value<QPixmap>());
    const QString texte = index.data(Qt::DisplayRole).toString();
    if (!texte.isEmpty()) {
        // The cell's font and pen are undone by the restore below, so that they do not pass to the
        // next cell drawn with the same painter. The font is set before the text is measured, as
        // g.fontMetrics() follows it.
        g.save();
        const QVariant police = index.data(Qt::FontRole);
        if (police.isValid())
            g.setFont(police.value<QFont>());
        const QVariant encre = index.data(Qt::ForegroundRole);
        g.setPen(encre.isValid() ? encre.value<QColor>() : QColor(Qt::black));
        const QVariant alignement = index.data(Qt::TextAlignmentRole);
        int drapeaux = alignement.isValid() ? alignement.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
        // A wrapped text starts at the top whatever vertical alignment the model gives: centred in
        // a row too low for it, it would lose its first lines as well as its last.
        if (index.data(RetourLigne).toBool())
            drapeaux = (drapeaux & ~Qt::AlignVertical_Mask) | Qt::AlignTop | Qt::TextWordWrap;
        const QRect zone = r.adjusted(2, 1, -2 - index.data(MargeDroite).toInt(), -1);
        g.drawText(zone, drapeaux,
                   drapeaux & Qt::TextWordWrap ? texte : TexteDansLargeur(g.fontMetrics(), texte, zone.width()));
        g.restore();
    }
    // Painted last and almost transparent (40 of 255), so the cell's own fill, bar and text still
    // show through the selection.
    if (selectionnee)
        g.fillRect(r, QColor(0, 90, 200, 40));
}

QSize TailleCellule(const QFontMetrics& mesure, const QRect& r, const QModelIndex& index)
{
    const QVariant police = index.data(Qt::FontRole);
    const QFontMetrics m = police.isValid() ? QFontMetrics(police.value<QFont>()) : mesure;
    const QString texte = index.data(Qt::DisplayRole).toString();
    // The text keeps 2 pixels on the left, 2 and the model's margin on the right, 1 above and below.
    const int marges = 4 + index.data(MargeDroite).toInt();
    QSize taille(0, 0);
    if (!texte.isEmpty()) {
        if (index.data(RetourLigne).toBool()) {
            // The height of 1 << 20 sets no practical limit, so the whole wrapped text is
            // measured. The width is the one DessineCellule draws in: for a column of 100 and a
            // margin of 10, 100 - 14 = 86. It is held to 1 at least for a column narrower than its
            // margins.
            const QRect lignes = m.boundingRect(QRect(0, 0, std::max(r.width() - marges, 1), 1 << 20),
                                                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texte);
            taille = QSize(r.width(), lignes.height() + 2);
        } else {
            taille = QSize(m.horizontalAdvance(texte) + marges, m.height() + 2);
        }
    }
    const QVariant image = index.data(Qt::DecorationRole);
    // The larger of the two sizes is taken, not their sum, because picture and text are drawn over
    // the same area. A cell with neither measures 0 by 0.
    if (image.canConvert<QPixmap>())
        taille = taille.expandedTo(image.value<QPixmap>().size());
    return taille;
}

// The height of a wrapped cell depends on the width of option.rect, so the caller must have set
// the column's width there.
QSize DelegueGrille::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return TailleCellule(QFontMetrics(option.font), option.rect, index);
}

void DelegueGrille::paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    g->save();
    // DessineCellule writes with the painter's font unless the model gives one, so the view's font
    // has to be set first.
    g->setFont(option.font);
    DessineCellule(*g, option.rect, index, option.state.testFlag(QStyle::State_Selected));
    g->restore();
}

std::vector<int32_t> Trie(const std::vector<QString>& cellules, Tri tri, bool descendant)
{
    const size_t n = cellules.size();
    // Each cell's place in the text order breaks ties between equal numbers and orders the rest.
    std::vector<int32_t> rangTexte(n, 0);
    {
        // Turns the order round: ordre[i] is the cell at place i, rangTexte the place of each
        // cell. For "b", "a" the order is 1, 0 and the ranks are 1 for "b" and 0 for "a".
        const std::vector<int32_t> ordre = quorix::Collateur::instance().ordre(cellules);
        for (size_t i = 0; i < n; ++i)
            rangTexte[size_t(ordre[i])] = int32_t(i);
    }
    // A value stays empty for a text that is no integer in the base or does not fit 64 bits. In a
    // text sort they all stay empty, and the ranks alone decide.
    std::vector<std::optional<int64_t>> valeurs(n);
    if (tri != Tri::Texte) {
        for (size_t i = 0; i < n; ++i) {
            bool ok = false;
            const qlonglong v = cellules[i].trimmed().toLongLong(&ok, tri == Tri::Hexa ? 16 : 10);
            if (ok)
                valeurs[i] = v;
        }
    }
    std::vector<int32_t> indexes(n);
    for (size_t i = 0; i < n; ++i)
        indexes[i] = int32_t(i);
    // Numbers come before other texts, then the smaller number, then the text rank. With
    // Tri::Entier, "10", "x", "9" give the indexes 2, 0, 1; descending, the whole order is
    // reversed, "x" included: 1, 0, 2.
    const auto avant = [&](int32_t a, int32_t b) {
        const auto& va = valeurs[size_t(a)];
        const auto& vb = valeurs[size_t(b)];
        if (va.has_value() != vb.has_value())
            return va.has_value();
        if (va && *va != *vb)
            return *va < *vb;
        return rangTexte[size_t(a)] < rangTexte[size_t(b)];
    };
    // Both directions are tested instead of negating avant, which would call a cell less than
    // itself and break the strict order std::sort requires.
    std::sort(indexes.begin(), indexes.end(), [&](int32_t a, int32_t b) {
        if (avant(a, b))
            return !descendant;
        if (avant(b, a))
            return descendant;
        return a < b;
    });
    return indexes;
}

namespace {

// The widths the grid's design gives, and what each column's texts and header need.
const char* const kVoulues = "largeursVoulues";
// Written by AjusteColonnes, one entry per column; repartit does nothing until it is there.
const char* const kBesoins = "besoinsColonnes";
const char* const kAbregeable = "colonneAbregeable";

// Sets the column widths from the stored properties without reading a single cell, which keeps it
// cheap enough to run at each resize.
void repartit(QTableView* vue)
{
    const QVariantList voulues = vue->property(kVoulues).toList(), besoins = vue->property(kBesoins).toList();
    const int n = vue->model() ? vue->model()->columnCount() : 0;
    // The needs have not been measured yet, or were measured for another number of columns: the
    // present widths stay.
    if (besoins.size() != n)
        return;
    std::vector<int32_t> v(size_t(n), 0), b(size_t(n), 0);
    for (int c = 0; c < n; ++c) {
        // A hidden column counts for 0 in both lists, so it takes no room from the others.
        if (vue->isColumnHidden(c))
            continue;
        b[size_t(c)] = besoins[c].toInt();
        v[size_t(c)] = c < voulues.size() ? voulues[c].toInt() : b[size_t(c)];
    }
    const int32_t place = vue->viewport()->width();
    std::vector<int32_t> largeurs = RepartitPlace(v, b, place);
    // Still too wide, the column that may be shortened gives up room, to 80 pixels at the least.
    const int abregeable = vue->property(kAbregeable).isValid() ? vue->property(kAbregeable).toInt() : -1;
    const int32_t total = std::accumulate(largeurs.begin(), largeurs.end(), int32_t(0));
    // With a total of 500 for a place of 450, a column of 120 would go down to 70 and is held at
    // 80; the 10 pixels left over still make the grid scroll.
    const bool abregee = abregeable >= 0 && abregeable < n && total > place && largeurs[size_t(abregeable)] > 80;
    if (abregee)
        largeurs[size_t(abregeable)] = std::max(80, largeurs[size_t(abregeable)] - (total - place));
    // An invalid QVariant removes the property, so it exists only while a column is shortened.
    vue->setProperty("colonnesAbregees", abregee ? QVariant(QVariantList{abregeable}) : QVariant());
    for (int c = 0; c < n; ++c)
        if (!vue->isColumnHidden(c) && vue->columnWidth(c) != largeurs[size_t(c)])
            vue->setColumnWidth(c, largeurs[size_t(c)]);
}

// The grid's widths shared out again when its view changes width.
class Repartiteur : public QObject {
public:
    // Being a child of the view, it is deleted with it. It watches the viewport, since that is the
    // width repartit shares out.
    explicit Repartiteur(QTableView* vue) : QObject(vue), m_vue(vue) { vue->viewport()->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            repartit(m_vue);
        // False lets the viewport handle the event as usual.
        return false;
    }

private:
    QTableView* m_vue;
};

}  // namespace

// To be called once per view, after its model is set: the reset signal is connected to the model
// present now, and a second call would add another filter and connection.
void PrepareVue(QTableView* vue, const std::vector<int>& largeurs)
{
    vue->setItemDelegate(new DelegueGrille(vue));
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->setSelectionMode(QAbstractItemView::SingleSelection);
    vue->verticalHeader()->hide();
    vue->verticalHeader()->setDefaultSectionSize(18);
    vue->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    vue->horizontalHeader()->setHighlightSections(false);
    vue->horizontalHeader()->setSectionsClickable(true);
    vue->setWordWrap(false);
    QVariantList voulues;
    for (size_t c = 0; c < largeurs.size(); ++c) {
        vue->setColumnWidth(int(c), largeurs[c]);
        voulues << largeurs[c];
    }
    // Without given widths the property stays unset, and AjusteColonnes starts from the widths the
    // columns have then.
    if (!largeurs.empty())
        vue->setProperty(kVoulues, voulues);
    new Repartiteur(vue);
    // Only a reset measures the columns again; a single cell changed through dataChanged leaves
    // the widths as they are.
    if (vue->model())
        QObject::connect(vue->model(), &QAbstractItemModel::modelReset, vue, [vue] { AjusteColonnes(vue); });
}

void AjusteColonnes(QTableView* vue)
{
    const QAbstractItemModel* modele = vue->model();
    if (!modele)
        return;
    const QFontMetrics mesure(vue->font());
    QVariantList voulues = vue->property(kVoulues).toList(), besoins;
    for (int c = 0; c < modele->columnCount(); ++c) {
        std::vector<QString> textes;
        textes.reserve(size_t(modele->rowCount()));
        int marge = 0;
        bool fixe = false;
        // One row asking for a fixed width is enough for the whole column; the texts gathered so
        // far are then ignored.
        for (int r = 0; r < modele->rowCount() && !fixe; ++r) {
            const QModelIndex i = modele->index(r, c);
            // A wrapped text (a key) still takes one line when the column can widen.
            textes.push_back(i.data(Qt::DisplayRole).toString().replace(u'\n', u' '));
            marge = std::max(marge, i.data(MargeDroite).toInt());
            fixe = i.data(LargeurFixe).toBool();
        }
        // A column that keeps its width keeps it whatever the room.
        const int32_t voulue = c < voulues.size() ? voulues[c].toInt() : vue->columnWidth(c);
        // The 4 pixels and the margin are those DessineCellule leaves around a text. A fixed
        // column passes 0, so that only its header can ask for more.
        const int32_t besoin = BesoinColonne(vue, c, fixe ? 0 : LargeurPlusLongs(mesure, textes, 4 + marge));
        // The need of a fixed column is at least its wanted width: wanted 60 with a header needing
        // 45 gives 60.
        besoins << (fixe ? std::max(voulue, besoin) : besoin);
        // The starting width is recorded, so that the next call starts from it and not from a
        // width repartit has changed since.
        if (c >= voulues.size())
            voulues << voulue;
    }
    vue->setProperty(kVoulues, voulues);
    vue->setProperty(kBesoins, besoins);
    repartit(vue);
}

// May be called before the columns are measured: repartit then does nothing, and the choice serves
// at the next one.
void PermetAbreger(QTableView* vue, int colonne)
{
    vue->setProperty(kAbregeable, colonne);
    repartit(vue);
}

// Replaces the wanted widths as a whole. Columns past the end of the list take their present width
// as the wanted one.
void FixeLargeurs(QTableView* vue, const std::vector<int>& largeurs)
{
    QVariantList voulues;
    for (size_t c = 0; c < largeurs.size(); ++c) {
        vue->setColumnWidth(int(c), largeurs[c]);
        voulues << largeurs[c];
    }
    vue->setProperty(kVoulues, voulues);
    AjusteColonnes(vue);
}

}  // namespace grille

// Changes the captions, not the number of columns. With no column there is no valid range to
// announce.
void ModeleEntetes::FixeEntetes(const QStringList& entetes)
{
    m_entetes = entetes;
    if (m_nbColonnes > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_nbColonnes - 1);
}

int ModeleEntetes::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_nbColonnes;
}

QVariant ModeleEntetes::headerData(int section, Qt::Orientation orientation, int role) const
{
    // value() gives an empty text for a column without a caption.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_entetes.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Captions, column count and rows change inside one reset, so that a view does not see old rows
// under new columns.
void ModeleTexteGrille::FixeColonnes(const QStringList& entetes)
{
    beginResetModel();
    m_entetes = entetes;
    m_nbColonnes = int(entetes.size());
    m_lignes.clear();
    endResetModel();
}

void ModeleTexteGrille::FixeLignes(std::vector<QStringList> lignes)
{
    beginResetModel();
    m_lignes = std::move(lignes);
    endResetModel();
}

QString ModeleTexteGrille::Cellule(int ligne, int colonne) const
{
    if (ligne < 0 || size_t(ligne) >= m_lignes.size())
        return {};
    // A row may hold fewer texts than there are columns; the missing ones read as empty.
    return m_lignes[size_t(ligne)].value(colonne);
}

void ModeleTexteGrille::FixeCellule(int ligne, int colonne, const QString& texte)
{
    if (ligne < 0 || size_t(ligne) >= m_lignes.size() || colonne < 0 || colonne >= m_nbColonnes)
        return;
    QStringList& l = m_lignes[size_t(ligne)];
    // Fills a short row up to the column: a row of one text written at column 3 grows to four. A
    // row or column outside the grid is ignored above, so the grid itself does not grow.
    while (l.size() <= colonne)
        l.append(QString());
    l[colonne] = texte;
    emit dataChanged(index(ligne, colonne), index(ligne, colonne));
}

void ModeleTexteGrille::FixeFond(const QColor& fond)
{
    m_fond = fond;
    if (!m_lignes.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int ModeleTexteGrille::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lignes.size());
}

QVariant ModeleTexteGrille::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return Cellule(index.row(), index.column());
    // An invalid colour gives no data, which DessineCellule paints white.
    if (role == Qt::BackgroundRole && m_fond.isValid())
        return m_fond;
    return {};
}
