/*
 * Shows how dropped groups spread over the parts of a partition, as frequency curves or as
 * specificity bars. The groups stay in m_listeTgen and their full values in m_valeurs, while the
 * chart receives a reduction of them to what its range and width can show; groups, values and
 * series go by the same index and must change together. A change of mode empties the chart and
 * rebuilds it from the groups. A change of range or size goes through EtiquetteParties, which
 * names the parts, sets the margin and redraws the series. The export writes the full values,
 * whatever is drawn.
 */
#include "TFenGrapheTgen.h"

#include "CourbesStatistiques.h"
#include "CurseurSablier.h"
#include "DispositionFlux.h"
#include "InfoDeRapport.h"
#include "Partition.h"
#include "Rapport.h"
#include "TQuorixDragObject.h"
#include "Tgen.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QCategoryAxis>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The probability threshold of the specificity bars.
constexpr double kSeuilSpecificites = 0.05;

}  // namespace

// Reduces a curve to at most two points for each block of pas parts, its lowest and its highest
// value, so that no peak is lost. With 1000 values seen from -0.5 to 999.5 on 400 pixels, pas is
// ceil(1000 / 400) = 3; a first block of 4, 9, 2 gives the points (1, 9) and (2, 2).
QList<QPointF> PointsTraces(const std::vector<double>& valeurs, double debut, double fin, double largeur)
{
    QList<QPointF> points;
    const auto n = int32_t(valeurs.size());
    if (n == 0 || largeur <= 0)
        return points;
    // From the part before the view to the part after it, so that the line reaches both edges.
    const int32_t premiere = std::clamp(int32_t(std::floor(debut)), 0, n - 1);
    // premiere is the lower bound here, so a view that ends before the first part still gives a
    // valid interval of one part.
    const int32_t derniere = std::clamp(int32_t(std::ceil(fin)), premiere, n - 1);
    const int32_t pas = std::max(1, int32_t(std::ceil((fin - debut) / largeur)));
    points.reserve(2 * ((derniere - premiere) / pas + 2));
    // Blocks start at multiples of pas, not at the first part in view: with premiere 10 and pas 4
    // the first starts at 8. Scrolling therefore keeps the same groupings and the curve keeps its
    // shape.
    for (int32_t d = premiere / pas * pas; d <= derniere; d += pas) {
        const int32_t f = std::min(d + pas, n);
        int32_t bas = d, haut = d;
        for (int32_t i = d + 1; i < f; ++i) {
            if (valeurs[size_t(i)] < valeurs[size_t(bas)])
                bas = i;
            if (valeurs[size_t(i)] > valeurs[size_t(haut)])
                haut = i;
        }
        // The lower position goes first, whichever extreme it holds, so x never runs backwards. A
        // flat block, or one of a single part, gives one point.
        points.append(QPointF(std::min(bas, haut), valeurs[size_t(std::min(bas, haut))]));
        if (bas != haut)
            points.append(QPointF(std::max(bas, haut), valeurs[size_t(std::max(bas, haut))]));
    }
    return points;
}

// Gives one bar for each block of pas parts, with pas large enough for a bar to have at least
// kLargeurBarre pixels. The bar takes the value farthest from zero with its sign, so 2, -7, 5
// gives -7; of two equally far, the first is kept.
BarresTracees BarresAffichees(const std::vector<double>& valeurs, double debut, double fin, double largeur)
{
    BarresTracees barres;
    const auto n = int32_t(valeurs.size());
    if (n == 0 || largeur <= 0)
        return barres;
    barres.pas = std::max(1, int32_t(std::ceil((fin - debut) * kLargeurBarre / largeur)));
    const int32_t premiere = std::clamp(int32_t(std::floor(debut)), 0, n - 1);
    const int32_t derniere = std::clamp(int32_t(std::ceil(fin)), premiere, n - 1);
    // The first block's start is returned with the bars, because traceBarres needs it to place
    // them against the parts.
    barres.premier = premiere / barres.pas * barres.pas;
    for (int32_t d = barres.premier; d <= derniere; d += barres.pas) {
        double loin = valeurs[size_t(d)];
        for (int32_t i = d + 1; i < std::min(d + barres.pas, n); ++i)
            if (std::abs(valeurs[size_t(i)]) > std::abs(loin))
                loin = valeurs[size_t(i)];
        barres.valeurs.push_back(loin);
    }
    return barres;
}

TFenGrapheTgen::TFenGrapheTgen(QWidget* owner, TCouleur couleurPanneau, const InterfaceMessages* messages,
                               Partition* partition, HoteGraphe& hote)
    : TFenGraphe(owner, messages, hote), m_partition(partition)
{
    setObjectName(QStringLiteral("FenGrapheTgen"));
    m_policeGraphe = m_hote.PoliceResultats();

    PanelMenuHaut = new QWidget(this);
    PanelMenuHaut->setObjectName(QStringLiteral("PanelMenuHaut"));
    PanelMenuHaut->setMinimumHeight(28);
    // Its captions are long in some languages: the panel takes a second row rather than scroll.
    auto* haut = new DispositionFlux(PanelMenuHaut, 6, 2);
    haut->setContentsMargins(4, 2, 4, 2);
    haut->addWidget(ImageChangeColorFond);
    BtnAffFrq = boutonPanneau(PanelMenuHaut, "BtnAffFrq", true);
    RBtnRel = new QRadioButton(PanelMenuHaut);
    RBtnRel->setObjectName(QStringLiteral("RBtnRel"));
    RBtnAbs = new QRadioButton(PanelMenuHaut);
    RBtnAbs->setObjectName(QStringLiteral("RBtnAbs"));
    BtnAffSpf = boutonPanneau(PanelMenuHaut, "BtnAffSpf", true);
    BtnZoom = boutonPanneau(PanelMenuHaut, "BtnZoom");
    BtnUnZoom = boutonPanneau(PanelMenuHaut, "BtnUnZoom");
    BtnLeft = boutonPanneau(PanelMenuHaut, "BtnLeft");
    BtnLeft->setArrowType(Qt::LeftArrow);
    BtnLeft->setToolButtonStyle(Qt::ToolButtonIconOnly);
    BtnRight = boutonPanneau(PanelMenuHaut, "BtnRight");
    BtnRight->setArrowType(Qt::RightArrow);
    BtnRight->setToolButtonStyle(Qt::ToolButtonIconOnly);
    BtnClear = boutonPanneau(PanelMenuHaut, "BtnClear");
    BtnClear->setToolTip(QStringLiteral("Effacer le graphique"));
    for (QWidget* w : std::initializer_list<QWidget*>{BtnAffFrq, RBtnRel, RBtnAbs, BtnAffSpf, BtnZoom, BtnUnZoom,
                                                      BtnLeft, BtnRight, BtnClear})
        haut->addWidget(w);
    // A button group is exclusive by default: checking one mode unchecks the other, which lets
    // ModeFrequences read BtnAffFrq alone. The two radio buttons stay out of the group and exclude
    // each other as siblings.
    auto* modes = new QButtonGroup(this);
    modes->addButton(BtnAffFrq);
    modes->addButton(BtnAffSpf);
    BtnAffFrq->setChecked(true);
    RBtnRel->setChecked(true);
    // The arrows wait for a zoom: at first the view holds the whole partition and there is nowhere
    // to scroll.
    BtnLeft->setEnabled(false);
    BtnRight->setEnabled(false);

    // Comes after the buttons are in the panel, since the panel's layout decides how it is placed.
    disposeSous(PanelMenuHaut);

    QChart* chart = m_vue->chart();
    // The chart's first margins are the base of every later computation; adding to the current
    // ones would make the bottom margin grow at each call.
    m_marges = chart->margins();
    AxeBas = new QCategoryAxis(chart);
    AxeBas->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    AxeGauche = new QValueAxis(chart);
    AxeGauche->setLabelFormat(QStringLiteral("%g"));
    QFont titre(QStringLiteral("Verdana"));
    titre.setItalic(true);
    titre.setPixelSize(12);
    AxeGauche->setTitleFont(titre);
    // The part names are measured in the font they are drawn in, wherever the chart is docked.
    m_policeAxe = m_policeEtiquettes = PoliceResolue(AxeBas->labelsFont());
    AxeBas->setLabelsFont(m_policeAxe);
    // The legend and the title take the results font once a group is shown.
    m_policeLegende = PoliceResolue(chart->legend()->font());
    m_policeTitreGraphe = PoliceResolue(chart->titleFont());
    if (!m_policeGraphe.isEmpty()) {
        m_policeLegende.setFamily(m_policeGraphe);
        m_policeTitreGraphe.setFamily(m_policeGraphe);
    }
    chart->addAxis(AxeBas, Qt::AlignBottom);
    chart->addAxis(AxeGauche, Qt::AlignLeft);
    // Bars are placed by their index, which differs from the part number once a bar stands for
    // several parts. They therefore get an axis of their own, kept in step with AxeBas by
    // traceBarres.
    m_axeBarres = new QValueAxis(chart);
    chart->addAxis(m_axeBarres, Qt::AlignBottom);
    m_axeBarres->setVisible(false);
    const int32_t n = m_partition ? m_partition->NbParties : 0;
    // Part i covers i - 0.5 to i + 0.5, so four parts give -0.5 to 3.5; without a partition the
    // range keeps a width of 1. The axes, fonts and margins above must be ready, because this call
    // already labels the parts.
    fixeVue(-0.5, std::max(n, 1) - 0.5);
    AxeGauche->setRange(0, 1);

    BtnAffFrq->setText(message(101));
    RBtnRel->setText(message(102));
    RBtnAbs->setText(message(103));
    BtnAffSpf->setText(message(76));
    BtnZoom->setText(message(220));
    BtnUnZoom->setText(message(221));
    BtnClear->setText(message(68));
    ColoreFond(PanelMenuHaut, VersQColor(couleurPanneau));
    titreAxe(AxeGauche, message(105));
    appliqueCouleurFond();

    connect(RBtnRel, &QRadioButton::clicked, this, &TFenGrapheTgen::BtnFreqClick);
    connect(RBtnAbs, &QRadioButton::clicked, this, &TFenGrapheTgen::BtnFreqClick);
    connect(BtnAffFrq, &QToolButton::clicked, this, &TFenGrapheTgen::BtnFrqSpfClick);
    connect(BtnAffSpf, &QToolButton::clicked, this, &TFenGrapheTgen::BtnFrqSpfClick);
    connect(BtnZoom, &QToolButton::clicked, this, &TFenGrapheTgen::BtnZoomClick);
    connect(BtnUnZoom, &QToolButton::clicked, this, &TFenGrapheTgen::BtnUnZoomClick);
    connect(BtnLeft, &QToolButton::clicked, this, &TFenGrapheTgen::BtnLeftClick);
    connect(BtnRight, &QToolButton::clicked, this, &TFenGrapheTgen::BtnRightClick);
    connect(BtnClear, &QToolButton::clicked, this, &TFenGrapheTgen::BtnClearClick);
    m_vue->setMouseTracking(true);
    m_vue->survol = [this](QMouseEvent* e) {
        const QString texte = TexteSurvol(e->position().toPoint());
        if (texte.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(e->globalPosition().toPoint(), texte, m_vue);
    };
    m_vue->redimensionne = [this] { EtiquetteParties(); };
    // The plot takes its width once the chart is laid out in its view, after the view's resize.
    connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& zone) {
        // EtiquetteParties can change the bottom margin, and so the height of the plot. Reacting
        // to a new width alone keeps the two from calling each other without end.
        if (zone.width() != m_largeurEtiquetee)
            EtiquetteParties();
    }, Qt::QueuedConnection);
    m_vue->dessineApres = [this](QPainter& p) { dessineEtiquettes(p); };
    m_vue->accepteGlisser = [this](TQuorixDragObject& o) { return GrapheDragOver(nullptr, o); };
    m_vue->depose = [this](TQuorixDragObject& o, Qt::KeyboardModifiers t) { GrapheDragDrop(m_vue, o, t); };
}

TFenGrapheTgen::~TFenGrapheTgen() = default;

int32_t TFenGrapheTgen::CompteurExports() const
{
    return m_hote.CompteurExports(HoteGraphe::GenreExport::Ventilation);
}

bool TFenGrapheTgen::ModeFrequences() const
{
    return BtnAffFrq->isChecked();
}

void TFenGrapheTgen::policesLegende()
{
    QChart* chart = m_vue->chart();
    QString noms;
    // The legend has one font for all its entries, so the names are joined and the font must cover
    // them together. The search starts from m_policeLegende each time, not from the last
    // substitute.
    for (const auto& g : m_listeTgen)
        noms += g->RetourneLibelle();
    chart->legend()->setFont(PoliceAvecGlyphes(m_policeLegende, noms));
    chart->setTitleFont(PoliceAvecGlyphes(m_policeTitreGraphe, chart->title()));
}

QString TFenGrapheTgen::texteCle() const
{
    return m_partition && m_partition->Base ? m_partition->Base->RetourneGraphie(m_partition->Cle) : QString();
}

// --- Series ------------------------------------------------------------------------------------------

int32_t TFenGrapheTgen::NbSeries() const
{
    // In this mode the groups are sets inside a single bar series, so counting the chart's series
    // would give 1 at most.
    if (!ModeFrequences())
        return m_barres ? int32_t(m_barres->count()) : 0;
    return int32_t(m_vue->chart()->series().size());
}

QString TFenGrapheTgen::TitreSerie(int32_t i) const
{
    if (i < 0 || i >= NbSeries())
        return {};
    return ModeFrequences() ? m_vue->chart()->series()[i]->name() : m_barres->barSets()[i]->label();
}

std::vector<double> TFenGrapheTgen::ValeursSerie(int32_t i) const
{
    // An index outside the series or the values gives an empty list, which the export writes as a
    // line with a title alone.
    if (i < 0 || i >= NbSeries() || size_t(i) >= m_valeurs.size())
        return {};
    return m_valeurs[size_t(i)];
}

QColor TFenGrapheTgen::CouleurSerie(int32_t i) const
{
    if (i < 0 || i >= NbSeries())
        return {};
    // The cast holds because the chart contains nothing but line series in frequency mode:
    // changing mode removes the bars first.
    return ModeFrequences() ? static_cast<const QXYSeries*>(m_vue->chart()->series()[i])->color()
                            : m_barres->barSets()[i]->color();
}

// The label identifies a group. Dropping one whose label is already shown replaces its copy,
// values and series, and the new one goes to the end of all three.
void TFenGrapheTgen::AjouteTgen(const Tgen& groupe)
{
    const QString libelle = groupe.RetourneLibelle();
    std::erase_if(m_listeTgen, [&](const std::unique_ptr<Tgen>& g) { return g->RetourneLibelle() == libelle; });
    m_listeTgen.push_back(std::make_unique<Tgen>(groupe));
    // Going down keeps the indexes still to be visited valid after a removal.
    for (int32_t i = NbSeries() - 1; i >= 0; --i) {
        if (TitreSerie(i) != libelle)
            continue;
        if (ModeFrequences()) {
            QAbstractSeries* s = m_vue->chart()->series()[i];
            // removeSeries gives the series back to the caller, who must delete it, whereas the
            // bar series' remove() deletes the set itself.
            m_vue->chart()->removeSeries(s);
            delete s;
        } else {
            m_barres->remove(m_barres->barSets()[i]);
        }
        if (size_t(i) < m_valeurs.size())
            m_valeurs.erase(m_valeurs.begin() + i);
    }
    afficheSerie(*m_listeTgen.back());
    policesLegende();
    appliqueCouleurFond();
}

void TFenGrapheTgen::afficheSerie(const Tgen& groupe)
{
    if (ModeFrequences())
        serieFrequences(groupe);
    else
        serieSpecificites(groupe);
}

void TFenGrapheTgen::serieFrequences(const Tgen& groupe)
{
    if (!m_partition)
        return;
    auto* serie = new QLineSeries;
    QPen crayon(VersQColor(TCouleur(groupe.Couleur)));
    // A group of several items gets a thicker line than a single one.
    crayon.setWidth(groupe.NbEntites > 1 ? 3 : 2);
    serie->setPen(crayon);
    serie->setName(groupe.RetourneLibelle());
    const std::vector<int32_t> valeurs = FrequencesTgenParties(*m_partition, groupe, m_frequencesRelatives);
    // The full values are stored first: the points drawn are computed from them here and again at
    // each zoom or resize.
    m_valeurs.emplace_back(valeurs.begin(), valeurs.end());
    serie->replace(PointsTraces(m_valeurs.back(), AxeBas->min(), AxeBas->max(), largeurTracee()));
    m_vue->chart()->addSeries(serie);
    // An axis can be attached only to a series that is already in the chart.
    serie->attachAxis(AxeBas);
    serie->attachAxis(AxeGauche);
    // The index is looked up at the click, since it shifts when an earlier series goes. The call
    // is queued because the handler removes the very series that sends the signal; the guarded
    // pointer covers a series deleted before the call arrives.
    connect(serie, &QLineSeries::clicked, this, [this, s = QPointer<QLineSeries>(serie)] {
        if (s)
            GrapheClickSeries(int32_t(m_vue->chart()->series().indexOf(s.data())));
    }, Qt::QueuedConnection);
    ajusteAxeFrequences();
}

void TFenGrapheTgen::serieSpecificites(const Tgen& groupe)
{
    if (!m_partition)
        return;
    QChart* chart = m_vue->chart();
    // One bar series holds all the sets, so that the bars of a part stand side by side. It is made
    // for the first group, and again after retireSeries.
    if (!m_barres) {
        m_barres = new QBarSeries;
        m_barres->setLabelsVisible(false);
        chart->addSeries(m_barres);
        m_barres->attachAxis(m_axeBarres);
        m_barres->attachAxis(AxeGauche);
    }
    auto* set = new QBarSet(groupe.RetourneLibelle());
    const std::vector<int32_t> valeurs = SpecificitesTgenParties(
        *m_partition, groupe, kSeuilSpecificites, m_hote.LimiteSpec());
    m_valeurs.emplace_back(valeurs.begin(), valeurs.end());
    // The bounds only widen until a change of mode or a clear sets them back to 0, so the zero
    // line stays in view.
    for (int32_t s : valeurs) {
        if (s > m_specMax)
            m_specMax = s;
        else if (s < m_specMin)
            m_specMin = s;
    }
    const QColor propre = VersQColor(TCouleur(groupe.Couleur));
    // Taken before the new set is appended, or the set would be compared with itself. A colour
    // already in use is refused, as two groups could not be told apart.
    const QList<QBarSet*> autres = m_barres->barSets();
    const bool prise = std::any_of(autres.begin(), autres.end(), [&](QBarSet* b) { return b->color() == propre; });
    m_barres->append(set);
    // Otherwise the set keeps the colour the chart gave it.
    if ((groupe.Couleur & 0xFFFFFF) != 0 && !prise)
        set->setColor(propre);
    // White bars would disappear on a white background.
    if (set->color() == QColor(Qt::white))
        set->setColor(Qt::black);
    connect(set, &QBarSet::clicked, this, [this, b = QPointer<QBarSet>(set)] {
        if (b && m_barres)
            GrapheClickSeries(int32_t(m_barres->barSets().indexOf(b.data())));
    }, Qt::QueuedConnection);
    // One unit is left free at both ends: values from -3 to 5 give an axis from -4 to 6.
    AxeGauche->setRange(m_specMin - 1, m_specMax + 1);
    // The new set has no heights until this call fills it.
    traceBarres();
}

double TFenGrapheTgen::largeurTracee() const
{
    // A chart not shown yet (its tab hidden) names and draws nothing: showing it resizes it.
    return m_vue->isVisible() ? m_vue->chart()->plotArea().width() : 0;
}

void TFenGrapheTgen::traceSeries()
{
    if (ModeFrequences()) {
        const QList<QAbstractSeries*> series = m_vue->chart()->series();
        const double largeur = largeurTracee();
        // Series and values are walked together, and the shorter list ends the loop.
        for (qsizetype i = 0; i < series.size() && size_t(i) < m_valeurs.size(); ++i)
            static_cast<QXYSeries*>(series[i])->replace(
                PointsTraces(m_valeurs[size_t(i)], AxeBas->min(), AxeBas->max(), largeur));
    } else {
        traceBarres();
    }
}

void TFenGrapheTgen::traceBarres()
{
    if (!m_barres)
        return;
    const double a = AxeBas->min(), b = AxeBas->max();
    const QList<QBarSet*> sets = m_barres->barSets();
    BarresTracees barres;
    for (qsizetype i = 0; i < sets.size() && size_t(i) < m_valeurs.size(); ++i) {
        // The blocks depend on the range, the width and the number of values, which the sets
        // share, so the result for the last set also serves to place the axis below.
        barres = BarresAffichees(m_valeurs[size_t(i)], a, b, largeurTracee());
        QList<qreal> hauteurs(barres.valeurs.begin(), barres.valeurs.end());
        sets[i]->remove(0, sets[i]->count());
        sets[i]->append(hauteurs);
    }
    // Bar j stands for the parts from premier + j x pas: its axis, hidden, puts it at their middle.
    const double milieu = (barres.pas - 1) / 2.0;
    // With pas 4, premier 8 and a view from 7.5 to 27.5, milieu is 1.5 and the range becomes -0.5
    // to 4.5: bar 0 sits at 9.5, the middle of parts 8 to 11. With pas 1 the two axes agree,
    // shifted by premier.
    m_axeBarres->setRange((a - milieu - barres.premier) / barres.pas, (b - milieu - barres.premier) / barres.pas);
}

void TFenGrapheTgen::ajusteAxeFrequences()
{
    // The maximum is taken over all the parts, not just those in view, so the scale holds still
    // during zoom and scrolling. It never falls below 1, which keeps the axis open when the values
    // are all 0.
    double haut = 0;
    for (const std::vector<double>& v : m_valeurs)
        for (double y : v)
            haut = std::max(haut, y);
    AxeGauche->setRange(0, std::max(haut, 1.0));
    AxeGauche->applyNiceNumbers();
}

void TFenGrapheTgen::retireSeries()
{
    m_vue->chart()->removeAllSeries();
    // removeAllSeries deletes the series, bars included, so the pointer must be dropped here. The
    // groups stay, ready to be drawn again.
    m_barres = nullptr;
    m_valeurs.clear();
}

void TFenGrapheTgen::afficheFrequences()
{
    titreAxe(AxeGauche, message(m_frequencesRelatives ? 105 : 106));
    AxeGauche->setRange(0, 1);
    // Each call appends to m_valeurs, so retireSeries must have emptied it for the indexes to
    // match the groups.
    for (const auto& g : m_listeTgen)
        serieFrequences(*g);
}

void TFenGrapheTgen::afficheSpecificites()
{
    titreAxe(AxeGauche, message(76));
    AxeGauche->setRange(-1, 1);
    for (const auto& g : m_listeTgen)
        serieSpecificites(*g);
}

void TFenGrapheTgen::BtnFreqClick()
{
    m_frequencesRelatives = RBtnRel->isChecked();
    // Choosing relative or absolute also returns to the frequency mode. setChecked does not emit
    // clicked, so BtnFrqSpfClick does not rebuild the chart a second time.
    BtnAffFrq->setChecked(true);
    retireSeries();
    afficheFrequences();
}

void TFenGrapheTgen::BtnFrqSpfClick()
{
    retireSeries();
    // The bounds go back to 0 before the groups are drawn, because serieSpecificites only widens
    // them.
    m_specMin = m_specMax = 0;
    if (ModeFrequences())
        afficheFrequences();
    else
        afficheSpecificites();
}

void TFenGrapheTgen::BtnClearClick()
{
    retireSeries();
    m_specMin = m_specMax = 0;
    // Unlike a change of mode, clearing forgets the groups, so nothing comes back at the next
    // redraw.
    m_listeTgen.clear();
}

// A click on a curve or a bar removes its whole group. An index of -1, from a series that has gone
// in the meantime, is refused.
void TFenGrapheTgen::GrapheClickSeries(int32_t i)
{
    if (i < 0 || i >= NbSeries() || size_t(i) >= m_listeTgen.size())
        return;
    m_listeTgen.erase(m_listeTgen.begin() + i);
    if (size_t(i) < m_valeurs.size())
        m_valeurs.erase(m_valeurs.begin() + i);
    if (ModeFrequences()) {
        QAbstractSeries* s = m_vue->chart()->series()[i];
        m_vue->chart()->removeSeries(s);
        s->deleteLater();
    } else {
        QBarSet* set = m_barres->barSets()[i];
        // take() releases the set without deleting it, and deleteLater leaves it alive until the
        // events under way have been handled.
        m_barres->take(set);
        set->deleteLater();
    }
}

// --- Zoom and scrolling -----------------------------------------------------------------------------

void TFenGrapheTgen::fixeVue(double debut, double fin)
{
    // The range is set first, since EtiquetteParties reads it back from the axis to choose the
    // names and the points.
    AxeBas->setRange(debut, fin);
    EtiquetteParties();
}

// Names the parts in view and redraws whatever depends on range or size. It tries the names side
// by side, turns them when one is too long, fills the axis or m_etiquettes accordingly, sets the
// bottom margin and ends with traceSeries.
void TFenGrapheTgen::EtiquetteParties()
{
    const baseQuorix14* base = m_partition ? m_partition->Base : nullptr;
    const int32_t n = base ? m_partition->NbParties : 0;
    const double largeur = largeurTracee();
    // The plot's true width is kept even while the view is hidden, for the comparison made when
    // the plot area changes.
    m_largeurEtiquetee = m_vue->chart()->plotArea().width();
    const double vues = std::max(AxeBas->max() - AxeBas->min(), 1.0);
    // Only parts whose centre is in view are named: a range from 2.4 to 7.6 gives 3 to 7. When
    // there is none, derniere is premiere - 1 and the loops below do nothing.
    const int32_t premiere = std::clamp(int32_t(std::ceil(AxeBas->min())), 0, n);
    const int32_t derniere = std::clamp(int32_t(std::floor(AxeBas->max())), premiere - 1, n - 1);
    const auto nom = [&](int32_t i) { return base->RetourneGraphie(m_partition->ContenusParties[size_t(i)]); };
    // The axis gives each of its labels an equal share of its width, less its padding on both
    // sides, and cuts a label wider than that: 66 turned names on a chart 1280 pixels wide would
    // all read "...". So the names stand side by side on the axis when they fit there; else the
    // chart draws them itself, turned, cut to a quarter of its height, below the axis it leaves
    // with one label of no width. A turned name takes a line of text across the axis: only when
    // the parts stand closer than that is one part in every few named. Any part's name shows under
    // the mouse. Only names in view are measured, and only where they could stand side by side:
    // a chart not shown yet names nothing, and 60 000 parts cost what the few names drawn cost.
    constexpr int kMarge = 10;
    // Pixels for each part: 1200 pixels for 60 parts give 20, which leaves 10 for a name after
    // kMarge. A single longer name turns them all.
    const double parPartie = largeur / vues;
    const bool coteACote = largeur > 0 && parPartie > kMarge;
    QStringList enVue;
    if (coteACote)
        for (int32_t i = premiere; i <= derniere; ++i)
            enVue << nom(i);
    // The font is chosen before measuring, because a substitute with the missing glyphs has other
    // widths.
    m_policeEtiquettes = PoliceAvecGlyphes(m_policeAxe, enVue.join(QString()));
    int plusLong = 0;
    {
        const QFontMetrics mesure(m_policeEtiquettes, m_vue->viewport());
        for (const QString& t : std::as_const(enVue))
            plusLong = std::max(plusLong, mesure.horizontalAdvance(t));
    }
    const bool tournes = largeur > 0 && derniere >= premiere && (!coteACote || parPartie - kMarge < plusLong);
    m_etiquettes.clear();
    int longueur = 0;
    if (tournes) {
        // A font that the names need for their script may be taller: the names are then chosen
        // again for its height.
        const int hauteur = std::max(60, m_vue->height() / 4);
        QFont police = m_policeAxe;
        // The first pass spaces the names by the line height of the axis' font. If they need a
        // taller font, the second pass spaces them by that one and is accepted as it is, so the
        // loop cannot go on.
        for (int passe = 0; passe < 2; ++passe) {
            const int ligne = QFontMetrics(police, m_vue->viewport()).height();
            // A line of 14 pixels plus 2, with 5 pixels for each part, gives ceil(3.2) = 4: one
            // part in four is named.
            const int32_t pas = std::max(1, int(std::ceil((ligne + 2) / parPartie)));
            // Rounded up to a multiple of pas, so premiere 10 with pas 4 starts at 12. The same
            // parts keep their names while the view scrolls.
            const int32_t debut = (premiere + pas - 1) / pas * pas;
            QStringList noms;
            for (int32_t i = debut; i <= derniere; i += pas)
                noms << nom(i);
            m_policeEtiquettes = PoliceAvecGlyphes(m_policeAxe, noms.join(QString()));
            const QFontMetrics mesure(m_policeEtiquettes, m_vue->viewport());
            if (passe == 0 && mesure.height() > ligne) {
                police = m_policeEtiquettes;
                continue;
            }
            for (qsizetype k = 0; k < noms.size(); ++k) {
                const QString texte = mesure.elidedText(noms[k], Qt::ElideRight, hauteur);
                longueur = std::max(longueur, mesure.horizontalAdvance(texte));
                // The rectangle stays empty here; EtiquettesTournees computes it for each
                // painting, once the margin has settled the plot area.
                m_etiquettes.push_back({debut + int32_t(k) * pas, texte, QRectF()});
            }
            break;
        }
    }
    AxeBas->setLabelsFont(m_policeEtiquettes);
    // The list of labels is a copy, so removing from the axis during the loop is allowed.
    for (const QString& l : AxeBas->categoriesLabels())
        AxeBas->remove(l);
    // The axis takes a label once: a name met before gets a zero-width space nobody sees. Under
    // turned names, or none, the axis keeps one category of no width, which it has room for.
    if (tournes || enVue.isEmpty()) {
        // derniere can be -1 when there are no parts, hence the lower limit.
        AxeBas->append(QString(QChar(0x200B)), std::max(derniere, 0));
    } else {
        QSet<QString> pris;
        for (int32_t i = premiere; i <= derniere; ++i) {
            QString t = enVue[i - premiere];
            // The loop repeats until the label is new: a third part of the same name takes two of
            // these spaces. An empty name takes at least one.
            while (t.isEmpty() || pris.contains(t))
                t += QChar(0x200B);
            pris.insert(t);
            AxeBas->append(t, i);
        }
    }
    m_tournes = tournes;
    AxeBas->setLabelsAngle(0);
    QMargins marges = m_marges;
    if (tournes)
        marges.setBottom(marges.bottom() + longueur + 4);
    // Setting margins starts a new layout, so equal ones are left alone.
    if (m_vue->chart()->margins() != marges)
        m_vue->chart()->setMargins(marges);
    traceSeries();
    m_vue->viewport()->update();
}

std::vector<TFenGrapheTgen::EtiquettePartie> TFenGrapheTgen::EtiquettesTournees() const
{
    std::vector<EtiquettePartie> etiquettes;
    const QChart* chart = m_vue->chart();
    const QRectF zone = chart->plotArea();
    const double etendue = AxeBas->max() - AxeBas->min();
    if (!m_tournes || zone.width() <= 0 || etendue <= 0)
        return etiquettes;
    const QFontMetrics mesure(m_policeEtiquettes, m_vue->viewport());
    for (const EtiquettePartie& e : m_etiquettes) {
        if (e.partie < AxeBas->min() || e.partie > AxeBas->max())
            continue;
        // With a range from -0.5 to 9.5 and a plot 500 wide starting at 50, part 2 falls at 50 +
        // 2.5 / 10 x 500 = 175.
        const double x = zone.left() + (e.partie - AxeBas->min()) / etendue * zone.width();
        const QPointF haut = m_vue->mapFromScene(chart->mapToScene(QPointF(x, zone.bottom() + 4)));
        const double h = mesure.height(), l = mesure.horizontalAdvance(e.texte);
        // The text is turned, so the box is as wide as a line is high and as tall as the name is
        // long, centred on its part.
        etiquettes.push_back({e.partie, e.texte, QRectF(haut.x() - h / 2, haut.y(), h, l)});
    }
    return etiquettes;
}

void TFenGrapheTgen::dessineEtiquettes(QPainter& peintre) const
{
    peintre.save();
    peintre.setFont(m_policeEtiquettes);
    peintre.setPen(AxeBas->labelsColor());
    for (const EtiquettePartie& e : EtiquettesTournees()) {
        // Read upward, ending at the axis.
        peintre.save();
        // From the bottom left corner, a quarter turn to the left makes x run up the screen. The
        // text's rectangle therefore takes the box's height as its width.
        peintre.translate(e.boite.bottomLeft());
        peintre.rotate(-90);
        peintre.drawText(QRectF(0, 0, e.boite.height(), e.boite.width()), Qt::AlignLeft | Qt::AlignVCenter, e.texte);
        peintre.restore();
    }
    peintre.restore();
}

QString TFenGrapheTgen::TexteSurvol(const QPoint& position) const
{
    const QChart* chart = m_vue->chart();
    const QPointF point = chart->mapFromScene(m_vue->mapToScene(position));
    const QRectF zone = chart->plotArea();
    if (!m_partition || !m_partition->Base || zone.width() <= 0 || !zone.contains(point))
        return {};
    const double x = AxeBas->min() + (point.x() - zone.left()) / zone.width() * (AxeBas->max() - AxeBas->min());
    // Each part answers for half a unit on either side: 3.4 gives part 3. The left edge, -0.5,
    // rounds to -1 and is refused below, as is the right edge.
    const int32_t partie = int32_t(std::lround(x));
    if (partie < 0 || partie >= m_partition->NbParties)
        return {};
    QString texte = m_partition->Base->RetourneGraphie(m_partition->ContenusParties[size_t(partie)]);
    // The values come from m_valeurs, so the text is exact for this part even where one bar or
    // point stands for several.
    for (int32_t i = 0; i < NbSeries() && size_t(i) < m_valeurs.size(); ++i)
        if (size_t(partie) < m_valeurs[size_t(i)].size())
            texte += u'\n' + TitreSerie(i) + QStringLiteral(" : ")
                     + QLocale().toString(m_valeurs[size_t(i)][size_t(partie)]);
    return texte;
}

void TFenGrapheTgen::grapheZoom(bool zoome)
{
    BtnLeft->setEnabled(zoome);
    BtnRight->setEnabled(zoome);
}

void TFenGrapheTgen::BtnZoomClick()
{
    // The middle half of what shows.
    const double a = AxeBas->min(), b = AxeBas->max(), quart = (b - a) / 4;
    // From -0.5 to 99.5 a quarter is 25, and the view becomes 24.5 to 74.5.
    fixeVue(a + quart, b - quart);
    grapheZoom(true);
}

void TFenGrapheTgen::BtnUnZoomClick()
{
    fixeVue(-0.5, std::max(m_partition ? m_partition->NbParties : 0, 1) - 0.5);
    grapheZoom(false);
}

void TFenGrapheTgen::BtnLeftClick()
{
    const double a = AxeBas->min(), b = AxeBas->max();
    // Moves five parts at most and stops at the left end: from 2.5 the step is 3, from -0.5 it is
    // 0 and nothing happens. Both ends move alike, so the zoom keeps its width.
    const double pas = std::min(5.0, a + 0.5);
    if (pas > 0)
        fixeVue(a - pas, b - pas);
}

void TFenGrapheTgen::BtnRightClick()
{
    const double a = AxeBas->min(), b = AxeBas->max();
    const double fin = std::max(m_partition ? m_partition->NbParties : 0, 1) - 0.5;
    // The mirror of the left step: with 10 parts fin is 9.5, and a view ending at 7.5 moves by 2.
    const double pas = std::min(5.0, fin - b);
    if (pas > 0)
        fixeVue(a + pas, b + pas);
}

// --- Drops -------------------------------------------------------------------------------------------

bool TFenGrapheTgen::GrapheDragOver(QObject*, TQuorixDragObject& source) const
{
    return dynamic_cast<const TTgenDragObject*>(&source) != nullptr;
}

void TFenGrapheTgen::GrapheDragDrop(QObject* emetteur, TQuorixDragObject& source, Qt::KeyboardModifiers touches)
{
    auto* objet = dynamic_cast<TTgenDragObject*>(&source);
    // Other kinds of object are dropped silently, as is a group when there is no partition to
    // count it in.
    if (!objet || !m_partition || !m_partition->Base)
        return;
    const CurseurSablier sablier;
    m_ctrlEnfonce = touches.testFlag(Qt::ControlModifier);
    // The announced number is held between 0 and the items really present, so the loops and the
    // group never read past the list.
    const int32_t nb = int32_t(std::min<size_t>(size_t(std::max(objet->Nb, 0)), objet->Entites.size()));
    // With Ctrl, several items become one group each. Every inner call carries a single item, so
    // the recursion goes one level deep.
    if (nb >= 2 && m_ctrlEnfonce) {
        for (int32_t i = 0; i < nb; ++i) {
            TTgenDragObject un(objet->Source, 1, objet->Couleur, QString());
            un.Entites[0] = objet->Entites[size_t(i)];
            GrapheDragDrop(emetteur, un, touches);
        }
        return;
    }
    Tgen groupe(m_partition->Base, objet->Entites.data(), nb, objet->Nom, -1);
    // The palette moves on for each group, which gives the items split by Ctrl different colours.
    // With a frozen colour, or without Ctrl, the dragged object's own colour is used if it has
    // one.
    if (m_ctrlEnfonce && !m_hote.CouleurFigee())
        groupe.Couleur = int32_t(m_hote.AvanceCouleur());
    else if (objet->ACouleur())
        // White means no colour: the group keeps its own rather than vanish on the background.
        groupe.Couleur = objet->Couleur;
    AjouteTgen(groupe);
}

// --- Report ------------------------------------------------------------------------------------------

bool TFenGrapheTgen::ExporteGraphe()
{
    if (!m_partition || !m_hote.RapportOuvert())
        return false;
    const CurseurSablier sablier;
    // A reference into the host: the count carries on from window to window, so their files do not
    // overwrite each other.
    int32_t& compteur = m_hote.CompteurExports(HoteGraphe::GenreExport::Ventilation);
    // "_" between key and counter: key 1 export 12 and key 11 export 2 would share a name.
    const QString suffixe = QString::number(m_partition->Cle) + u'_' + QString::number(compteur++);
    // Must be set before ajouteElement, which calls EcritDataGraphe, where this name is read.
    m_nomFichierData = QStringLiteral("data-graphe-") + suffixe + QStringLiteral(".csv");
    const QString libelle = message(42, 1) + QStringLiteral(" (") + QString::number(compteur) + u')';
    auto info = CreeInfoDeRapport(message(200), message(42), libelle);
    info->setParametre(message(98), texteCle());
    info->setParametre(message(185), QString::number(m_partition->NbParties));
    return ajouteElement(QStringLiteral("img-graphe-") + suffixe + QStringLiteral(".jpg"), libelle, std::move(info),
                         [this] { return EcritDataGraphe(); }, QString());
}

// Writes a title line, a line of part names, one line for each series and a blank line.
QString TFenGrapheTgen::EcritDataGraphe()
{
    if (!m_partition || !m_partition->Base)
        return {};
    QString texte = message(42) + message(98) + QStringLiteral(" : ") + texteCle() + u'\n';
    texte += message(14) + u'/' + message(207);
    for (int32_t i = 0; i < m_partition->NbParties; ++i)
        texte += u';' + ChampCSV(m_partition->Base->RetourneGraphie(m_partition->ContenusParties[size_t(i)]));
    texte += u'\n';
    // Follows the mode shown, frequencies or specificities, with one value for each part instead
    // of the reduced points on the chart.
    for (int32_t i = 0; i < NbSeries(); ++i)
        texte += LigneDonneesSerie(TitreSerie(i), ValeursSerie(i));
    texte += u'\n';
    // The empty result on failure tells ajouteElement to add nothing to the report.
    return ecritDonneesRapport(m_nomFichierData, texte) ? ReferenceDonnees(m_nomFichierData) : QString();
}
