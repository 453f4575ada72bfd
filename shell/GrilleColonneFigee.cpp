/*
 * Lays a second table view, fed by a one-column proxy of the same model, over the grid's first
 * column and keeps the two in step through signals: row scrolling and column width both ways,
 * header presses and clicks from the overlay to the grid. placeFigee sets the overlay's rectangle
 * again when the model, the geometry or that width changes. borne picks the width from the need
 * last given, until a resize by the user sets m_donnee and stops it.
 */
#include "GrilleColonneFigee.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QScrollBar>

#include <algorithm>

namespace {

// The first column of a model alone.
class PremiereColonne : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return std::min(QIdentityProxyModel::columnCount(parent), 1);
    }
};

}  // namespace

GrilleColonneFigee::GrilleColonneFigee(QWidget* parent)
    : QTableView(parent), m_figee(new QTableView(this)), m_colonne(new PremiereColonne(this))
{
    m_figee->setFocusPolicy(Qt::NoFocus);
    m_figee->setFrameShape(QFrame::NoFrame);
    m_figee->verticalHeader()->hide();
    m_figee->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_figee->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_figee->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_figee->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_figee->setSelectionMode(QAbstractItemView::NoSelection);
    m_figee->setWordWrap(false);
    // Whose current cell its delegate frames.
    m_figee->setProperty("vueClavier", QVariant::fromValue<QObject*>(this));
    m_figee->setModel(m_colonne);
    // scrollTo takes a number of pixels off the bar's value, which is right only while the bar
    // counts pixels.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->stackUnder(m_figee);

    // The two bars drive each other without looping, since setValue emits nothing when the value
    // is unchanged.
    connect(m_figee->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_figee->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int taille) {
        if (section != 0)
            return;
        m_figee->setColumnWidth(0, taille);
        placeFigee();
    });
    // Only the user resizes the column on its caption: the grid's own follows.
    connect(m_figee->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int taille) {
        // When the grid's own resize came first, its column already has this width, so the echo
        // stops here and m_donnee stays false.
        if (section == 0 && columnWidth(0) != taille) {
            m_donnee = true;
            setColumnWidth(0, taille);
        }
    });
    connect(m_figee->horizontalHeader(), &QHeaderView::sectionPressed, horizontalHeader(), &QHeaderView::sectionPressed);
    connect(m_figee->horizontalHeader(), &QHeaderView::sectionClicked, horizontalHeader(), &QHeaderView::sectionClicked);
    connect(m_figee, &QAbstractItemView::pressed, this, [this](const QModelIndex& i) {
        if (model()) {
            // The pressed index belongs to the proxy, so the grid's own is built from its row.
            setCurrentIndex(model()->index(i.row(), 0, rootIndex()));
            setFocus(Qt::MouseFocusReason);
        }
    });
}

void GrilleColonneFigee::setModel(QAbstractItemModel* modele)
{
    QTableView::setModel(modele);
    m_colonne->setSourceModel(modele);
    if (selectionModel())
        connect(selectionModel(), &QItemSelectionModel::currentChanged, m_figee->viewport(),
                qOverload<>(&QWidget::update));
    placeFigee();
}

void GrilleColonneFigee::BesoinColonneFigee(int largeur)
{
    m_besoin = largeur + (showGrid() ? 1 : 0);
    borne();
}

void GrilleColonneFigee::borne()
{
    // m_besoin is -1 until a need is given; the column keeps its width till then.
    if (m_donnee || m_besoin < 0 || !model() || model()->columnCount(rootIndex()) == 0)
        return;
    const int legende = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sectionSizeHint(0);
    // With a viewport 600 wide, a need of 260 and a caption of 90, the width is 200; a caption of
    // 220 would win over the third. As 200 is under 260, column 0 is then listed in
    // colonnesAbregees.
    const int largeur = std::max(legende, std::min(m_besoin, viewport()->width() / 3));
    if (columnWidth(0) != largeur)
        setColumnWidth(0, largeur);
    const QVariantList abregees = largeur < m_besoin ? QVariantList{0} : QVariantList();
    setProperty("colonnesAbregees", abregees);
    m_figee->setProperty("colonnesAbregees", abregees);
}

void GrilleColonneFigee::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    QScrollBar* barre = horizontalScrollBar();
    // The first column is always in view: only the rows move.
    if (index.column() == 0) {
        // The base call may also scroll sideways to reach the cell, so the bar's value is put
        // back.
        const int valeur = barre->value();
        QTableView::scrollTo(index, hint);
        barre->setValue(valeur);
        return;
    }
    QTableView::scrollTo(index, hint);
    // Nor does a cell of the others stay under it.
    const int cachee = columnWidth(0) - visualRect(index).left();
    // With a first column of 200 and a cell starting at 150 in the viewport, cachee is 50: the bar
    // goes back by 50 and the cell starts at 200.
    if (cachee > 0)
        barre->setValue(barre->value() - cachee);
}

void GrilleColonneFigee::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    m_figee->viewport()->update();
}

void GrilleColonneFigee::focusOutEvent(QFocusEvent* e)
{
    QTableView::focusOutEvent(e);
    m_figee->viewport()->update();
}

void GrilleColonneFigee::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    borne();
    placeFigee();
}

void GrilleColonneFigee::updateGeometries()
{
    QTableView::updateGeometries();
    m_figee->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_figee->horizontalHeader()->setMinimumHeight(horizontalHeader()->height());
    placeFigee();
}

void GrilleColonneFigee::placeFigee()
{
    const bool colonne = model() && model()->columnCount(rootIndex()) > 0;
    m_figee->setVisible(colonne);
    if (!colonne)
        return;
    const int gauche = frameWidth() + (verticalHeader()->isHidden() ? 0 : verticalHeader()->width());
    const int entete = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    m_figee->horizontalHeader()->setVisible(!horizontalHeader()->isHidden());
    // The overlay spans caption and rows: a frame of 1, a row header of 30, a caption of 24 and a
    // viewport 400 high give the corner (31, 1) and a height of 424.
    m_figee->setGeometry(gauche, frameWidth(), columnWidth(0), viewport()->height() + entete);
}
