#include "TFenGrapheTgen.h"

#include "CourbesStatistiques.h"
#include "CurseurSablier.h"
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
#include <QHBoxLayout>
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

// The exports of every distribution chart since the program started.
int32_t g_compteurExports = 0;

// The probability threshold of the specificity bars.
constexpr double kSeuilSpecificites = 0.05;

}  // namespace

TFenGrapheTgen::TFenGrapheTgen(QWidget* owner, TCouleur couleurPanneau, const InterfaceMessages* messages,
                               Partition* partition, HoteGraphe hote)
    : TFenGraphe(owner, messages, std::move(hote)), m_partition(partition)
{
    setObjectName(QStringLiteral("FenGrapheTgen"));
    m_policeGraphe = m_hote.policeResultats ? m_hote.policeResultats() : QString();

    PanelMenuHaut = new QWidget(this);
    PanelMenuHaut->setObjectName(QStringLiteral("PanelMenuHaut"));
    PanelMenuHaut->setMinimumHeight(28);
    auto* haut = new QHBoxLayout(PanelMenuHaut);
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
    haut->addStretch(1);
    auto* modes = new QButtonGroup(this);
    modes->addButton(BtnAffFrq);
    modes->addButton(BtnAffSpf);
    BtnAffFrq->setChecked(true);
    RBtnRel->setChecked(true);
    BtnLeft->setEnabled(false);
    BtnRight->setEnabled(false);

    disposeSous(PanelMenuHaut);

    QChart* chart = m_vue->chart();
    m_marges = chart->margins();
    AxeBas = new QCategoryAxis(chart);
    AxeBas->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    AxeGauche = new QValueAxis(chart);
    AxeGauche->setLabelFormat(QStringLiteral("%g"));
    QFont titre(QStringLiteral("Verdana"));
    titre.setItalic(true);
    titre.setPixelSize(12);
    AxeGauche->setTitleFont(titre);
    chart->addAxis(AxeBas, Qt::AlignBottom);
    chart->addAxis(AxeGauche, Qt::AlignLeft);
    const int32_t n = m_partition ? m_partition->NbParties : 0;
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
    AxeGauche->setTitleText(message(105));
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
    m_vue->dessineApres = [this](QPainter& p) { dessineEtiquettes(p); };
    m_vue->accepteGlisser = [this](TQuorixDragObject& o) { return GrapheDragOver(nullptr, o); };
    m_vue->depose = [this](TQuorixDragObject& o, Qt::KeyboardModifiers t) { GrapheDragDrop(m_vue, o, t); };
}

TFenGrapheTgen::~TFenGrapheTgen() = default;

int32_t TFenGrapheTgen::CompteurExports()
{
    return g_compteurExports;
}

bool TFenGrapheTgen::ModeFrequences() const
{
    return BtnAffFrq->isChecked();
}

QString TFenGrapheTgen::texteCle() const
{
    return m_partition && m_partition->Base ? m_partition->Base->RetourneGraphie(m_partition->Cle) : QString();
}

// --- Series ------------------------------------------------------------------------------------------

int32_t TFenGrapheTgen::NbSeries() const
{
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
    std::vector<double> v;
    if (i < 0 || i >= NbSeries())
        return v;
    if (ModeFrequences())
        return OrdonneesSerie(*static_cast<const QXYSeries*>(m_vue->chart()->series()[i]));
    const QBarSet* set = m_barres->barSets()[i];
    for (int j = 0; j < set->count(); ++j)
        v.push_back(set->at(j));
    return v;
}

QColor TFenGrapheTgen::CouleurSerie(int32_t i) const
{
    if (i < 0 || i >= NbSeries())
        return {};
    return ModeFrequences() ? static_cast<const QXYSeries*>(m_vue->chart()->series()[i])->color()
                            : m_barres->barSets()[i]->color();
}

void TFenGrapheTgen::AjouteTgen(const Tgen& groupe)
{
    const QString libelle = groupe.RetourneLibelle();
    std::erase_if(m_listeTgen, [&](const std::unique_ptr<Tgen>& g) { return g->RetourneLibelle() == libelle; });
    m_listeTgen.push_back(std::make_unique<Tgen>(groupe));
    for (int32_t i = NbSeries() - 1; i >= 0; --i) {
        if (TitreSerie(i) != libelle)
            continue;
        if (ModeFrequences()) {
            QAbstractSeries* s = m_vue->chart()->series()[i];
            m_vue->chart()->removeSeries(s);
            delete s;
        } else {
            m_barres->remove(m_barres->barSets()[i]);
        }
    }
    afficheSerie(*m_listeTgen.back());
    if (!m_policeGraphe.isEmpty()) {
        QChart* chart = m_vue->chart();
        QFont police = chart->legend()->font();
        police.setFamily(m_policeGraphe);
        chart->legend()->setFont(police);
        police = chart->titleFont();
        police.setFamily(m_policeGraphe);
        chart->setTitleFont(police);
    }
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
    crayon.setWidth(groupe.NbEntites > 1 ? 3 : 2);
    serie->setPen(crayon);
    serie->setName(groupe.RetourneLibelle());
    const std::vector<int32_t> valeurs = FrequencesTgenParties(*m_partition, groupe, m_frequencesRelatives);
    for (size_t i = 0; i < valeurs.size(); ++i)
        serie->append(double(i), valeurs[i]);
    m_vue->chart()->addSeries(serie);
    serie->attachAxis(AxeBas);
    serie->attachAxis(AxeGauche);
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
    if (!m_barres) {
        m_barres = new QBarSeries;
        m_barres->setLabelsVisible(false);
        chart->addSeries(m_barres);
        m_barres->attachAxis(AxeBas);
        m_barres->attachAxis(AxeGauche);
    }
    auto* set = new QBarSet(groupe.RetourneLibelle());
    const std::vector<int32_t> valeurs = SpecificitesTgenParties(
        *m_partition, groupe, kSeuilSpecificites, m_hote.limiteSpec ? m_hote.limiteSpec() : -50);
    for (int32_t s : valeurs) {
        set->append(s);
        if (s > m_specMax)
            m_specMax = s;
        else if (s < m_specMin)
            m_specMin = s;
    }
    const QColor propre = VersQColor(TCouleur(groupe.Couleur));
    const QList<QBarSet*> autres = m_barres->barSets();
    const bool prise = std::any_of(autres.begin(), autres.end(), [&](QBarSet* b) { return b->color() == propre; });
    m_barres->append(set);
    // Otherwise the set keeps the colour the chart gave it.
    if ((groupe.Couleur & 0xFFFFFF) != 0 && !prise)
        set->setColor(propre);
    if (set->color() == QColor(Qt::white))
        set->setColor(Qt::black);
    connect(set, &QBarSet::clicked, this, [this, b = QPointer<QBarSet>(set)] {
        if (b && m_barres)
            GrapheClickSeries(int32_t(m_barres->barSets().indexOf(b.data())));
    }, Qt::QueuedConnection);
    AxeGauche->setRange(m_specMin - 1, m_specMax + 1);
}

void TFenGrapheTgen::ajusteAxeFrequences()
{
    double haut = 0;
    for (QAbstractSeries* s : m_vue->chart()->series())
        for (const QPointF& p : static_cast<QXYSeries*>(s)->points())
            haut = std::max(haut, p.y());
    AxeGauche->setRange(0, std::max(haut, 1.0));
    AxeGauche->applyNiceNumbers();
}

void TFenGrapheTgen::retireSeries()
{
    m_vue->chart()->removeAllSeries();
    m_barres = nullptr;
}

void TFenGrapheTgen::afficheFrequences()
{
    AxeGauche->setTitleText(message(m_frequencesRelatives ? 105 : 106));
    AxeGauche->setRange(0, 1);
    for (const auto& g : m_listeTgen)
        serieFrequences(*g);
}

void TFenGrapheTgen::afficheSpecificites()
{
    AxeGauche->setTitleText(message(76));
    AxeGauche->setRange(-1, 1);
    for (const auto& g : m_listeTgen)
        serieSpecificites(*g);
}

void TFenGrapheTgen::BtnFreqClick()
{
    m_frequencesRelatives = RBtnRel->isChecked();
    BtnAffFrq->setChecked(true);
    retireSeries();
    afficheFrequences();
}

void TFenGrapheTgen::BtnFrqSpfClick()
{
    retireSeries();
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
    m_listeTgen.clear();
}

void TFenGrapheTgen::GrapheClickSeries(int32_t i)
{
    if (i < 0 || i >= NbSeries() || size_t(i) >= m_listeTgen.size())
        return;
    m_listeTgen.erase(m_listeTgen.begin() + i);
    if (ModeFrequences()) {
        QAbstractSeries* s = m_vue->chart()->series()[i];
        m_vue->chart()->removeSeries(s);
        s->deleteLater();
    } else {
        QBarSet* set = m_barres->barSets()[i];
        m_barres->take(set);
        set->deleteLater();
    }
}

// --- Zoom and scrolling -----------------------------------------------------------------------------

void TFenGrapheTgen::fixeVue(double debut, double fin)
{
    AxeBas->setRange(debut, fin);
    EtiquetteParties();
}

void TFenGrapheTgen::EtiquetteParties()
{
    const baseQuorix14* base = m_partition ? m_partition->Base : nullptr;
    const int32_t n = base ? m_partition->NbParties : 0;
    const QFontMetrics mesure(AxeBas->labelsFont());
    const double largeur = m_vue->chart()->plotArea().width();
    const double vues = std::max(AxeBas->max() - AxeBas->min(), 1.0);
    int plusLong = 0;
    QStringList noms;
    for (int32_t i = 0; i < n; ++i) {
        noms << base->RetourneGraphie(m_partition->ContenusParties[size_t(i)]);
        plusLong = std::max(plusLong, mesure.horizontalAdvance(noms.back()));
    }
    // The axis gives each of its labels an equal share of its width, less its padding on both
    // sides, and cuts a label wider than that: 66 turned names on a chart 1280 pixels wide would
    // all read "...". So the names stand side by side on the axis when they fit there; else the
    // chart draws them itself, turned, cut to a quarter of its height, below the axis it leaves
    // with one label of no width. A turned name takes a line of text across the axis: only when
    // the parts stand closer than that is one part in every few named. Any part's name shows under
    // the mouse.
    constexpr int kMarge = 10;
    const double parPartie = largeur / vues;
    const bool tournes = largeur > 0 && parPartie - kMarge < plusLong;
    m_pas = tournes ? std::max(1, int(std::ceil((mesure.height() + 2) / std::max(parPartie, 1.0)))) : 1;
    const int hauteur = std::max(60, m_vue->height() / 4);
    for (const QString& l : AxeBas->categoriesLabels())
        AxeBas->remove(l);
    m_etiquettes.clear();
    int longueur = 0;
    for (const QString& nom : noms) {
        m_etiquettes << (tournes ? mesure.elidedText(nom, Qt::ElideRight, hauteur) : QString());
        longueur = std::max(longueur, mesure.horizontalAdvance(m_etiquettes.back()));
    }
    // The axis takes a label once: a name met before gets a zero-width space nobody sees. Under
    // turned names the axis keeps one category of no width, which it has room for.
    QSet<QString> pris;
    for (int32_t i = tournes ? std::max(n - 1, 0) : 0; i < n; ++i) {
        QString t = tournes ? QString() : noms[i];
        while (t.isEmpty() || pris.contains(t))
            t += QChar(0x200B);
        pris.insert(t);
        AxeBas->append(t, i);
    }
    m_tournes = tournes;
    AxeBas->setLabelsAngle(0);
    QMargins marges = m_marges;
    if (tournes)
        marges.setBottom(marges.bottom() + longueur + 4);
    if (m_vue->chart()->margins() != marges)
        m_vue->chart()->setMargins(marges);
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
    const QFontMetrics mesure(AxeBas->labelsFont());
    for (int32_t i = 0; i < int32_t(m_etiquettes.size()); i += m_pas) {
        if (i < AxeBas->min() || i > AxeBas->max())
            continue;
        const double x = zone.left() + (i - AxeBas->min()) / etendue * zone.width();
        const QPointF haut = m_vue->mapFromScene(chart->mapToScene(QPointF(x, zone.bottom() + 4)));
        const QString& texte = m_etiquettes[i];
        const double h = mesure.height(), l = mesure.horizontalAdvance(texte);
        etiquettes.push_back({i, texte, QRectF(haut.x() - h / 2, haut.y(), h, l)});
    }
    return etiquettes;
}

void TFenGrapheTgen::dessineEtiquettes(QPainter& peintre) const
{
    peintre.save();
    peintre.setFont(AxeBas->labelsFont());
    peintre.setPen(AxeBas->labelsColor());
    for (const EtiquettePartie& e : EtiquettesTournees()) {
        // Read upward, ending at the axis.
        peintre.save();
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
    const int32_t partie = int32_t(std::lround(x));
    if (partie < 0 || partie >= m_partition->NbParties)
        return {};
    QString texte = m_partition->Base->RetourneGraphie(m_partition->ContenusParties[size_t(partie)]);
    for (int32_t i = 0; i < NbSeries(); ++i) {
        const std::vector<double> valeurs = ValeursSerie(i);
        if (size_t(partie) < valeurs.size())
            texte += u'\n' + TitreSerie(i) + QStringLiteral(" : ") + QLocale().toString(valeurs[size_t(partie)]);
    }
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
    const double pas = std::min(5.0, a + 0.5);
    if (pas > 0)
        fixeVue(a - pas, b - pas);
}

void TFenGrapheTgen::BtnRightClick()
{
    const double a = AxeBas->min(), b = AxeBas->max();
    const double fin = std::max(m_partition ? m_partition->NbParties : 0, 1) - 0.5;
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
    if (!objet || !m_partition || !m_partition->Base)
        return;
    const CurseurSablier sablier;
    m_ctrlEnfonce = touches.testFlag(Qt::ControlModifier);
    const int32_t nb = int32_t(std::min<size_t>(size_t(std::max(objet->Nb, 0)), objet->Entites.size()));
    if (nb >= 2 && m_ctrlEnfonce) {
        for (int32_t i = 0; i < nb; ++i) {
            TTgenDragObject un(objet->Source, 1, objet->Couleur, QString());
            un.Entites[0] = objet->Entites[size_t(i)];
            GrapheDragDrop(emetteur, un, touches);
        }
        return;
    }
    Tgen groupe(m_partition->Base, objet->Entites.data(), nb, objet->Nom, -1);
    if (m_ctrlEnfonce && !(m_hote.couleurFigee && m_hote.couleurFigee()) && m_hote.avanceCouleur)
        groupe.Couleur = int32_t(m_hote.avanceCouleur());
    else if (objet->ACouleur())
        // White means no colour: the group keeps its own rather than vanish on the background.
        groupe.Couleur = objet->Couleur;
    AjouteTgen(groupe);
}

// --- Report ------------------------------------------------------------------------------------------

bool TFenGrapheTgen::ExporteGraphe()
{
    if (!m_partition || !RapportCourant)
        return false;
    const CurseurSablier sablier;
    // "_" between key and counter: key 1 export 12 and key 11 export 2 would share a name.
    const QString suffixe = QString::number(m_partition->Cle) + u'_' + QString::number(g_compteurExports++);
    m_nomFichierData = QStringLiteral("data-graphe-") + suffixe + QStringLiteral(".csv");
    const QString libelle = message(42, 1) + QStringLiteral(" (") + QString::number(g_compteurExports) + u')';
    auto info = CreeInfoDeRapport(message(200), message(42), libelle);
    info->setParametre(message(98), texteCle());
    info->setParametre(message(185), QString::number(m_partition->NbParties));
    return ajouteElement(QStringLiteral("img-graphe-") + suffixe + QStringLiteral(".jpg"), libelle, std::move(info),
                         [this] { return EcritDataGraphe(); }, QString());
}

QString TFenGrapheTgen::EcritDataGraphe()
{
    if (!m_partition || !m_partition->Base)
        return {};
    QString texte = message(42) + message(98) + QStringLiteral(" : ") + texteCle() + u'\n';
    texte += message(14) + u'/' + message(207);
    for (int32_t i = 0; i < m_partition->NbParties; ++i)
        texte += u';' + ChampCSV(m_partition->Base->RetourneGraphie(m_partition->ContenusParties[size_t(i)]));
    texte += u'\n';
    for (int32_t i = 0; i < NbSeries(); ++i)
        texte += LigneDonneesSerie(TitreSerie(i), ValeursSerie(i));
    texte += u'\n';
    return ecritDonneesRapport(m_nomFichierData, texte) ? ReferenceDonnees(m_nomFichierData) : QString();
}
