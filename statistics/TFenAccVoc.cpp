/*
 * Plots the growth of a corpus's vocabulary: an empirical and a theoretical curve, their
 * difference on demand, curves of dropped term groups and spikes where parts end. The window keeps
 * its main series; ajoute lends one to the chart and retire takes it back, so a hidden curve can
 * return without a new calculation. CalculeSeries has to run before the difference button has a
 * curve to show. Marked intervals are stored twice, as pixel rectangles for drawing and as axis
 * values for the section map.
 */
#include "TFenAccVoc.h"

#include "Corpus.h"
#include "CourbesStatistiques.h"
#include "CurseurSablier.h"
#include "InfoDeRapport.h"
#include "Partition.h"
#include "Rapport.h"
#include "TQuorixDragObject.h"
#include "Tgen.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QChart>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

TFenAccVoc::TFenAccVoc(QWidget* owner, const InterfaceMessages* messages, baseQuorix14* base, HoteGraphe& hote)
    : TFenGraphe(owner, messages, hote), m_base(base)
{
    setObjectName(QStringLiteral("FenAccVoc"));
    PanHaut = new QWidget(this);
    PanHaut->setObjectName(QStringLiteral("PanHaut"));
    PanHaut->setMinimumHeight(44);
    ColoreFond(PanHaut, QColor(255, 251, 240));
    auto* haut = new QHBoxLayout(PanHaut);
    haut->setContentsMargins(4, 2, 4, 2);
    haut->addWidget(ImageChangeColorFond);
    auto* choix = new QVBoxLayout;
    choix->setSpacing(0);
    LbPart = new QLabel(PanHaut);
    LbPart->setObjectName(QStringLiteral("LbPart"));
    ComboGrp = new QComboBox(PanHaut);
    ComboGrp->setObjectName(QStringLiteral("ComboGrp"));
    ComboGrp->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    choix->addWidget(LbPart);
    choix->addWidget(ComboGrp);
    haut->addLayout(choix);
    BtnAccTheorique = boutonPanneau(PanHaut, "BtnAccTheorique");
    BtnEffacerGraphique = boutonPanneau(PanHaut, "BtnEffacerGraphique");
    BtnEffacerSelection = boutonPanneau(PanHaut, "BtnEffacerSelection");
    BtnCarteSections = boutonPanneau(PanHaut, "BtnCarteSections");
    for (QWidget* w : std::initializer_list<QWidget*>{BtnAccTheorique, BtnEffacerGraphique, BtnEffacerSelection,
                                                      BtnCarteSections})
        haut->addWidget(w);
    haut->addStretch(1);

    disposeSous(PanHaut);

    QChart* chart = m_vue->chart();
    m_vue->setObjectName(QStringLiteral("GrapheAV"));
    chart->legend()->setAlignment(Qt::AlignTop);
    AxeBas = new QValueAxis(chart);
    AxeGauche = new QValueAxis(chart);
    AxeBas->setLabelFormat(QStringLiteral("%d"));
    AxeGauche->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(AxeBas, Qt::AlignBottom);
    chart->addAxis(AxeGauche, Qt::AlignLeft);

    ChargeParts();
    // The leading colons are needed because inside the class the plain name means the method
    // VocabulaireTheorique.
    if (m_base)
        m_theorie = std::make_unique<::VocabulaireTheorique>(*m_base);
    BtnAccTheorique->setText(message(194));
    BtnEffacerGraphique->setText(message(200));
    BtnEffacerSelection->setText(message(187));
    BtnCarteSections->setText(message(23));
    LbPart->setText(message(98));
    ImageChangeColorFond->setToolTip(message(232));
    titreAxe(AxeGauche, message(109));
    titreAxe(AxeBas, message(45));
    ajusteAxes();
    appliqueCouleurFond();

    connect(BtnAccTheorique, &QToolButton::clicked, this, &TFenAccVoc::BtnAccTheoriqueClick);
    connect(BtnEffacerGraphique, &QToolButton::clicked, this, &TFenAccVoc::BtnEffacerGraphiqueClick);
    connect(BtnEffacerSelection, &QToolButton::clicked, this, &TFenAccVoc::BtnEffacerSelectionClick);
    connect(BtnCarteSections, &QToolButton::clicked, this, &TFenAccVoc::BtnCarteSectionsClick);
    // Qt emits activated only for a user's choice, so filling the list in ChargeParts does not
    // trigger ComboGrpChange.
    connect(ComboGrp, &QComboBox::activated, this, &TFenAccVoc::ComboGrpChange);
    m_vue->pression = [this](QMouseEvent* e) {
        // The left button marks intervals; the right one offers to save the picture.
        if (e->button() == Qt::LeftButton)
            GrapheAVMouseDown(e->position().toPoint());
        else
            GrapheMouseDown(e->button(), e->globalPosition().toPoint());
    };
    m_vue->relachement = [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton)
            GrapheAVMouseUp(e->position().toPoint());
    };
    m_vue->accepteGlisser = [this](TQuorixDragObject& o) { return GrapheAVDragOver(nullptr, o); };
    m_vue->depose = [this](TQuorixDragObject& o, Qt::KeyboardModifiers) { GrapheAVDragDrop(m_vue, o); };
    m_vue->dessineApres = [this](QPainter& p) { dessineSelection(p); };
}

TFenAccVoc::~TFenAccVoc() = default;

int32_t TFenAccVoc::CompteurExports() const
{
    return m_hote.CompteurExports(HoteGraphe::GenreExport::AccVoc);
}

int32_t TFenAccVoc::VocabulaireTheorique(int32_t n) const
{
    // Without a base there is no theory object, and the answer is 0.
    return m_theorie ? (*m_theorie)(n) : 0;
}

// --- Series ----------------------------------------------------------------------------------------

QLineSeries* TFenAccVoc::nouvelleSerie(const std::vector<QPointF>& points, const QColor& couleur)
{
    // With the window as parent, a series that is not in the chart is still freed when the window
    // goes.
    auto* serie = new QLineSeries(this);
    QPen crayon(couleur);
    crayon.setWidth(2);
    serie->setPen(crayon);
    const std::vector<QPointF> dessin = DecimeCourbe(points);
    serie->replace(QList<QPointF>(dessin.begin(), dessin.end()));
    // The drawn curve may have fewer points than the data, so the ordinates of all points are kept
    // apart, under the address of the series, for valeursDonnees.
    std::vector<double>& y = m_ordonnees[serie];
    y.reserve(points.size());
    for (const QPointF& p : points)
        y.push_back(p.y());
    return serie;
}

void TFenAccVoc::detruit(QLineSeries*& serie)
{
    // The order matters: the series leaves the chart, then its stored ordinates go, then the
    // object. An entry left behind could be taken for that of a later series created at the same
    // address. A null series passes through all the steps without effect, so CalculeSeries can
    // call this on its first run.
    retire(serie);
    m_ordonnees.erase(serie);
    delete serie;
    serie = nullptr;
}

std::vector<double> TFenAccVoc::valeursDonnees(const QLineSeries& serie) const
{
    const auto it = m_ordonnees.find(&serie);
    // A series without stored ordinates, such as the part spikes, is answered by the base class.
    return it != m_ordonnees.end() ? it->second : TFenGraphe::valeursDonnees(serie);
}

void TFenAccVoc::ajoute(QLineSeries* serie)
{
    // A series already shown is skipped, as is null, so callers need not know whether a curve has
    // been calculated.
    if (!serie || m_vue->chart()->series().contains(serie))
        return;
    // The series must be in the chart first, since Qt Charts refuses to attach an axis to one
    // outside it. From here the chart owns it, until retire makes the window its parent again.
    m_vue->chart()->addSeries(serie);
    serie->attachAxis(AxeBas);
    serie->attachAxis(AxeGauche);
    ajusteAxes();
}

void TFenAccVoc::retire(QLineSeries* serie)
{
    if (!serie || !m_vue->chart()->series().contains(serie))
        return;
    m_vue->chart()->removeSeries(serie);
    // The chart gives it back: the window keeps it.
    serie->setParent(this);
}

void TFenAccVoc::ajusteAxes()
{
    // These starting values give an empty chart a usable range, and points can only widen it. With
    // 5000 occurrences and ordinates from -40 to 900, the axes get 0 to 5000 and -40 to 900,
    // before applyNiceNumbers rounds the vertical range outwards.
    double bas = 0, haut = 1, fin = std::max(m_base ? m_base->Nbocc() : 0, 1);
    for (QLineSeries* s : SeriesAffichees())
        for (const QPointF& p : s->points()) {
            bas = std::min(bas, p.y());
            haut = std::max(haut, p.y());
            fin = std::max(fin, p.x());
        }
    AxeBas->setRange(0, fin);
    AxeGauche->setRange(bas, haut);
    AxeGauche->applyNiceNumbers();
}

void TFenAccVoc::CalculeSeries()
{
    if (!m_base)
        return;
    // The old curves go first, so a second calculation cannot leave two generations on the chart.
    // Without a base the function has already returned and nothing changes.
    for (QLineSeries** s : {&m_serieEmpirique, &m_serieTheorique, &m_diffET})
        detruit(*s);
    CourbesAccVoc courbes;
    {
        // The inner block limits the wait cursor to the calculation itself.
        const CurseurSablier sablier;
        courbes = CalculeCourbesAccVoc(*m_base);
    }
    m_pas = courbes.pas;
    m_serieEmpirique = nouvelleSerie(courbes.empirique, QColor(0, 0, 255));
    m_serieTheorique = nouvelleSerie(courbes.theorique, QColor(255, 0, 0));
    m_diffET = nouvelleSerie(courbes.difference, QColor(0, 128, 0));
    m_serieEmpirique->setObjectName(QStringLiteral("serieEmpirique"));
    m_serieTheorique->setObjectName(QStringLiteral("serieTheorique"));
    m_diffET->setObjectName(QStringLiteral("diffET"));
    m_serieEmpirique->setName(message(46));
    m_serieTheorique->setName(message(54));
    m_diffET->setName(message(194));
    // Only two of the three curves are shown; the difference waits off the chart until
    // BtnAccTheoriqueClick asks for it.
    ajoute(m_serieEmpirique);
    ajoute(m_serieTheorique);
    titreAxe(AxeGauche, message(109));
    titreAxe(AxeBas, message(45));
    m_vue->update();
}

void TFenAccVoc::BtnAccTheoriqueClick()
{
    // Clearing first leaves the difference alone on the chart, so ajoute fits the axes without the
    // other curves.
    BtnEffacerGraphiqueClick();
    ajoute(m_diffET);
}

void TFenAccVoc::BtnEffacerGraphiqueClick()
{
    for (QLineSeries* s : SeriesAffichees())
        retire(s);
    // retire does not touch the axes, so they are refitted once, after the last removal.
    ajusteAxes();
}

void TFenAccVoc::AjouteCourbeTgen(const QString& libelle, TCouleur couleur, const std::vector<int32_t>& positions)
{
    if (!m_base)
        return;
    QLineSeries* serie = nouvelleSerie(CourbeAccroissementTgen(*m_base, positions), VersQColor(couleur));
    serie->setName(libelle);
    // Each call adds a further curve beside those already shown.
    ajoute(serie);
    appliqueCouleurFond();
}

// --- Partitions --------------------------------------------------------------------------------------

void TFenAccVoc::ChargeParts()
{
    // Entry 0 is the choice of no partition, and partition k of the registry stands at entry k +
    // 1. A missing partition still gets an empty entry: leaving it out would shift those after it,
    // and ComboGrpChange would then pick the wrong one.
    ComboGrp->clear();
    ComboGrp->addItem(message(212));
    const Corpus* registre = m_hote.Registre();
    if (!registre)
        return;
    for (const auto& info : registre->Partitions) {
        const Partition* p = info ? info->partition.get() : nullptr;
        ComboGrp->addItem(p && p->Base ? p->Base->RetourneGraphie(p->Cle) : QString());
    }
}

void TFenAccVoc::ComboGrpChange(int index)
{
    // The spikes take the height of the axis at this moment; a later change of range does not
    // rebuild them.
    const double M = AxeGauche->max();
    detruit(m_serieParties);
    const Corpus* registre = m_hote.Registre();
    // Entry 0 ends here, after the old spikes have been removed, which is how the user clears
    // them.
    if (index <= 0 || !registre || size_t(index - 1) >= registre->Partitions.size())
        return;
    const Partition* p = registre->Partitions[size_t(index - 1)]->partition.get();
    if (!p)
        return;
    // A thin spike up to the axis maximum where each part ends in the text.
    std::vector<QPointF> pics;
    for (const auto& [fin, partie] : FinsDesParties(*p)) {
        const double a = fin;
        // A part that ends at 500 gives the points (499, 0), (500, M) and (501, 0), and the line
        // then runs along 0 to the next spike.
        pics.insert(pics.end(), {QPointF(a - 1, 0), QPointF(a, M), QPointF(a + 1, 0)});
    }
    // Built without nouvelleSerie, so the points go in as they are and m_ordonnees gets no entry.
    m_serieParties = new QLineSeries(this);
    m_serieParties->setName(p->Nom);
    m_serieParties->setPen(QPen(QColor(192, 192, 192), 1));
    m_serieParties->replace(QList<QPointF>(pics.begin(), pics.end()));
    ajoute(m_serieParties);
}

// --- Drops -------------------------------------------------------------------------------------------

bool TFenAccVoc::GrapheAVDragOver(QObject*, TQuorixDragObject& source) const
{
    return dynamic_cast<const TTgenDragObject*>(&source) != nullptr;
}

void TFenAccVoc::GrapheAVDragDrop(QObject*, TQuorixDragObject& source)
{
    auto* objet = dynamic_cast<TTgenDragObject*>(&source);
    if (!objet || !m_base)
        return;
    const CurseurSablier sablier;
    // The count goes along with a bare pointer, so it is first held between 0 and the size of
    // Entites: -3 becomes 0, and 12 with 10 entities becomes 10.
    const int32_t nb = int32_t(std::min<size_t>(size_t(std::max(objet->Nb, 0)), objet->Entites.size()));
    // The group lives only until the end of the drop; its label, colour and positions are used up
    // by the call that makes the curve.
    Tgen groupe(m_base, objet->Entites.data(), nb, objet->Nom, -1);
    if (objet->ACouleur())
        groupe.Couleur = objet->Couleur;
    AjouteCourbeTgen(groupe.RetourneLibelle(), TCouleur(groupe.Couleur), groupe.EnsembleOcc);
}

// --- Intervals ---------------------------------------------------------------------------------------

double TFenAccVoc::valeurBas(int x) const
{
    // Finds the axis value by proportion within the plot area. With a plot from pixel 50 to 450
    // and an axis from 0 to 10000, x = 150 gives (150 - 50) / 400 * 10000 = 2500.
    const QRectF zone = m_vue->chart()->plotArea();
    // A plot without width would mean a division by zero.
    if (zone.width() <= 0)
        return AxeBas->min();
    return AxeBas->min() + (x - zone.left()) / zone.width() * (AxeBas->max() - AxeBas->min());
}

void TFenAccVoc::GrapheAVMouseDown(const QPoint& position)
{
    m_pression = position;
}

void TFenAccVoc::GrapheAVMouseUp(const QPoint& position)
{
    // Ordering the two columns makes a drag to the left give the same interval as one to the
    // right. A click without movement gives an interval whose two ends are equal.
    const int x1 = std::min(m_pression.x(), position.x()), x2 = std::max(m_pression.x(), position.x());
    m_rectangles.push_back(QRect(QPoint(x1, m_pression.y()), QPoint(x2, position.y())).normalized());
    // Converted at once with the axis as it stands, so a later change of range does not alter an
    // interval already marked.
    m_intervalles.emplace_back(int32_t(valeurBas(x1)), int32_t(valeurBas(x2)));
    m_vue->viewport()->update();
}

void TFenAccVoc::dessineSelection(QPainter& p) const
{
    p.setPen(Qt::black);
    p.setBrush(QBrush(Qt::blue, Qt::BDiagPattern));
    p.setBackgroundMode(Qt::TransparentMode);
    for (const QRect& r : m_rectangles)
        p.drawRect(r);
}

void TFenAccVoc::BtnEffacerSelectionClick()
{
    m_intervalles.clear();
    m_rectangles.clear();
    m_vue->viewport()->update();
}

void TFenAccVoc::BtnCarteSectionsClick()
{
    // The intervals are emptied after they are sent, so a second click does nothing until new ones
    // are marked.
    if (m_intervalles.empty())
        return;
    m_hote.AfficheIntervallesCarte(m_intervalles);
    // The marks stay drawn until the selection is cleared.
    m_intervalles.clear();
}

// --- Report ------------------------------------------------------------------------------------------

bool TFenAccVoc::ExporteGrapheAV()
{
    // Leaving before the counter is touched means that a refused export uses up no number.
    if (!m_hote.RapportOuvert())
        return false;
    const CurseurSablier sablier;
    // A reference to the host's own count, so the increment below changes it there. The file names
    // use the value before the increment and the label the one after: from a count of 2, the files
    // carry 2 and the label shows (3).
    int32_t& compteur = m_hote.CompteurExports(HoteGraphe::GenreExport::AccVoc);
    const QString n = QString::number(compteur++);
    // Has to be set before ajouteElement, because the callback given to it writes the data under
    // this name.
    m_nomFichierData = QStringLiteral("data-grapheAV-") + n + QStringLiteral(".csv");
    const QString libelle = message(133, 1) + QStringLiteral(" (") + QString::number(compteur) + u')';
    return ajouteElement(QStringLiteral("img-grapheAV-") + n + QStringLiteral(".jpg"), libelle,
                         CreeInfoDeRapport(message(200), message(133, 1), libelle), [this] { return EcritDataGrapheAV(); },
                         libelle);
}

QString TFenAccVoc::EcritDataGrapheAV()
{
    const QString texte = message(133, 1) + u'\n' + lignesSeries() + u'\n';
    // A failed write gives an empty reference rather than one to a file that was not written.
    return ecritDonneesRapport(m_nomFichierData, texte) ? ReferenceDonnees(m_nomFichierData) : QString();
}
