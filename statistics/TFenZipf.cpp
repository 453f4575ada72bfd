/*
 * Draws the corpus's frequency curve on two logarithmic axes and exports it to the report as a
 * picture with a data file. The constructor builds the button panel and adds both axes to the
 * chart, which must happen before a curve can be attached to them. TraceCourbeCorpus then computes
 * the points, adds a series and fits the axes to it. An export takes its number from a counter
 * held by the host, and stores the data file's name in a member that EcritDataGrapheZipf reads
 * when the report calls it back.
 */
#include "TFenZipf.h"

#include "CourbesStatistiques.h"
#include "CurseurSablier.h"
#include "InfoDeRapport.h"
#include "Rapport.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QChart>
#include <QHBoxLayout>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TFenZipf::TFenZipf(QWidget* owner, const InterfaceMessages* messages, const baseQuorix14* base, HoteGraphe& hote)
    : TFenGraphe(owner, messages, hote), m_base(base)
{
    setObjectName(QStringLiteral("FenZipf"));
    setWindowTitle(QStringLiteral("Diagramme de Pareto"));
    PanBas = new QWidget(this);
    PanBas->setObjectName(QStringLiteral("PanBas"));
    PanBas->setMinimumHeight(55);
    ColoreFond(PanBas, QColor(255, 251, 240));
    auto* haut = new QHBoxLayout(PanBas);
    haut->setContentsMargins(4, 2, 4, 2);
    haut->addWidget(ImageChangeColorFond);
    BtnEffacerGraphique = boutonPanneau(PanBas, "BtnEffacerGraphique");
    haut->addWidget(BtnEffacerGraphique);
    haut->addStretch(1);
    disposeSous(PanBas);

    QChart* chart = m_vue->chart();
    m_vue->setObjectName(QStringLiteral("GrapheZipf"));
    chart->legend()->setVisible(false);
    AxeBas = new QLogValueAxis(chart);
    AxeBas->setLabelFormat(QStringLiteral("%g"));
    AxeBas->setMinorGridLineVisible(true);
    AxeBas->setMinorGridLinePen(QPen(Qt::gray, 1, Qt::DashLine));
    AxeGauche = new QLogValueAxis(chart);
    AxeGauche->setLabelFormat(QStringLiteral("%g"));
    AxeGauche->setGridLinePen(QPen(Qt::black, 1));
    AxeGauche->setMinorTickCount(4);
    AxeGauche->setMinorGridLineVisible(true);
    AxeGauche->setMinorGridLinePen(QPen(Qt::gray, 1, Qt::DotLine));
    chart->addAxis(AxeBas, Qt::AlignBottom);
    chart->addAxis(AxeGauche, Qt::AlignLeft);
    // A logarithmic axis needs bounds above zero; 1 to 10 gives the empty chart a valid scale
    // until a curve sets its own.
    AxeBas->setRange(1, 10);
    AxeGauche->setRange(1, 10);

    titreAxe(AxeGauche, message(18));
    titreAxe(AxeBas, message(56));
    BtnEffacerGraphique->setText(message(68));
    appliqueCouleurFond();
    connect(BtnEffacerGraphique, &QToolButton::clicked, this, &TFenZipf::BtnEffacerGraphiqueClick);
    m_vue->accepteGlisser = [](TQuorixDragObject&) { return false; };
}

TFenZipf::~TFenZipf() = default;

int32_t TFenZipf::CompteurExports() const
{
    return m_hote.CompteurExports(HoteGraphe::GenreExport::Zipf);
}

// Adds to the curves already there without removing them; the axes are then fitted to the latest
// one.
void TFenZipf::TraceCourbeCorpus()
{
    if (!m_base)
        return;
    std::vector<QPointF> points;
    {
        // The block limits the hourglass to the computation of the points.
        const CurseurSablier sablier;
        points = CourbeZipf(*m_base);
    }
    auto* serie = new QLineSeries;
    serie->replace(QList<QPointF>(points.begin(), points.end()));
    // The chart takes ownership of the series and its theme gives it a pen, so the pen is read and
    // adjusted only after this call.
    m_vue->chart()->addSeries(serie);
    QPen crayon = serie->pen();
    crayon.setWidth(2);
    if (crayon.color() == QColor(Qt::white))
        crayon.setColor(Qt::black);
    serie->setPen(crayon);
    serie->attachAxis(AxeBas);
    serie->attachAxis(AxeGauche);
    // Starting from 2 keeps the range from shrinking to 1..1 when there are no points or all lie
    // at abscissa 1; a curve ending at 5000 gives 1..5000.
    double fin = 2;
    for (const QPointF& p : points)
        fin = std::max(fin, p.x());
    AxeBas->setRange(1, fin);
    // The extra 1000 leaves room above the highest frequency, and keeps the upper bound above 1
    // even for a maximum of 0: 12000 gives 13000.
    AxeGauche->setRange(1, double(m_base->Fmax()) + 1000);
}

bool TFenZipf::GrapheZipfDragOver(QObject*, TQuorixDragObject&) const
{
    return false;
}

void TFenZipf::BtnEffacerGraphiqueClick()
{
    // Deletes the series as well; the axes stay on the chart with their last ranges, ready for
    // another curve.
    m_vue->chart()->removeAllSeries();
}

bool TFenZipf::ExporteGrapheZipf()
{
    // Tested before the counter moves, so that an export refused for want of an open report uses
    // up no number.
    if (!m_hote.RapportOuvert())
        return false;
    const CurseurSablier sablier;
    int32_t& compteur = m_hote.CompteurExports(HoteGraphe::GenreExport::Zipf);
    // The files take the count before the increment and the label the count after it: from 0, the
    // data file is data-grapheZipf-0.csv and the label ends in (1).
    const QString n = QString::number(compteur++);
    m_nomFichierData = QStringLiteral("data-grapheZipf-") + n + QStringLiteral(".csv");
    const QString libelle = message(132, 1) + QStringLiteral(" (") + QString::number(compteur) + u')';
    return ajouteElement(QStringLiteral("img-grapheZipf-") + n + QStringLiteral(".jpg"), libelle,
                         CreeInfoDeRapport(message(200), message(132, 1), libelle),
                         [this] { return EcritDataGrapheZipf(); }, libelle);
}

QString TFenZipf::EcritDataGrapheZipf()
{
    // Each curve's abscissae (the number of forms of frequency F or more) on a line of their own
    // before its frequencies: without them the file cannot give the curve back.
    QString texte = message(43) + u'\n';
    for (const QLineSeries* s : SeriesAffichees()) {
        std::vector<double> x;
        for (const QPointF& p : s->points())
            x.push_back(p.x());
        texte += LigneDonneesSerie(message(56), x);
        // A series without a name is labelled with message 18, the title of the frequency axis.
        texte += LigneDonneesSerie(s->name().isEmpty() ? message(18) : s->name(), OrdonneesSerie(*s));
    }
    texte += u'\n';
    return ecritDonneesRapport(m_nomFichierData, texte) ? ReferenceDonnees(m_nomFichierData) : QString();
}
