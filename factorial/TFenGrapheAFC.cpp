#include "TFenGrapheAFC.h"

#include "InterfaceMessages.h"
#include "ModeleFacteursAFC.h"
#include "Partition.h"
#include "TexteUtf8.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QStackedWidget>
#include <QTableView>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

// The histogram's bars (the design's byte order: red in the lowest byte).
constexpr TCouleur kCouleurBarres = 0xE8940C;

}  // namespace

TFenGrapheAFC::TFenGrapheAFC(QWidget* owner, const QString& repProgramme, const InterfaceMessages* messages,
                             Partition* partition, const QString& fichierCoord)
    : QWidget(owner),
      m_messages(messages),
      m_partition(partition),
      m_repProgramme(repProgramme),
      m_dossierResultats(QFileInfo(fichierCoord).absolutePath() + u'/')
{
    setObjectName(QStringLiteral("FenGrapheAFC"));
    if (m_partition)
        m_erreur = m_resultats.Lit(m_dossierResultats, *m_partition);

    PanSup = new QWidget(this);
    PanSup->setObjectName(QStringLiteral("PanSup"));
    ColoreFond(PanSup, QColor(255, 251, 240));
    ComboBoxAffichageAFC = new QComboBox(PanSup);
    ComboBoxAffichageAFC->setObjectName(QStringLiteral("ComboBoxAffichageAFC"));
    ComboBoxAffichageAFC->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* haut = new QHBoxLayout(PanSup);
    haut->setContentsMargins(6, 4, 6, 4);
    haut->addWidget(ComboBoxAffichageAFC);
    haut->addStretch();

    PageControl1 = new QStackedWidget(this);
    TabSheetHisto = new QWidget;
    TabSheetHisto->setObjectName(QStringLiteral("TabSheetHisto"));
    GrapheHisto = new QChartView(TabSheetHisto);
    GrapheHisto->setObjectName(QStringLiteral("GrapheHisto"));
    GrapheHisto->chart()->legend()->hide();
    auto* dispHisto = new QVBoxLayout(TabSheetHisto);
    dispHisto->setContentsMargins(0, 0, 0, 0);
    dispHisto->addWidget(GrapheHisto);

    TabSheetFact = new QWidget;
    TabSheetFact->setObjectName(QStringLiteral("TabSheetFact"));
    LVFact = new QTableView(TabSheetFact);
    LVFact->setObjectName(QStringLiteral("LVFact"));
    LVFact->setShowGrid(true);
    LVFact->setSelectionBehavior(QAbstractItemView::SelectRows);
    LVFact->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LVFact->verticalHeader()->hide();
    auto* dispFact = new QVBoxLayout(TabSheetFact);
    dispFact->setContentsMargins(0, 0, 0, 0);
    dispFact->addWidget(LVFact);

    PageControl1->addWidget(TabSheetHisto);
    PageControl1->addWidget(TabSheetFact);
    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(0, 0, 0, 0);
    tout->setSpacing(0);
    tout->addWidget(PanSup);
    tout->addWidget(PageControl1, 1);

    // The views in page order.
    ComboBoxAffichageAFC->addItem(message(199, 1));
    ComboBoxAffichageAFC->addItem(message(210, 1));
    connect(ComboBoxAffichageAFC, &QComboBox::currentIndexChanged, this, &TFenGrapheAFC::ComboBoxAffichageAFCChange);
    FormCreate();
}

TFenGrapheAFC::~TFenGrapheAFC() = default;

QString TFenGrapheAFC::message(int32_t numero, int32_t variante) const
{
    return m_messages ? m_messages->RetourneMessage(numero, variante) : QString();
}

void TFenGrapheAFC::FormCreate()
{
    QString cle;
    if (m_partition && m_partition->Base)
        cle = m_partition->Base->RetourneGraphie(m_partition->Cle);
    setWindowTitle(message(127) + u'-' + cle);
    lireValeursPropres();
    exporterFacteurs();
    // Until the map has its page, the factor list is the first thing shown.
    ComboBoxAffichageAFC->setCurrentIndex(1);
    PageControl1->setCurrentWidget(TabSheetFact);
}

void TFenGrapheAFC::lireValeursPropres()
{
    QChart* graphe = GrapheHisto->chart();
    graphe->removeAllSeries();
    for (QAbstractAxis* axe : graphe->axes())
        graphe->removeAxis(axe);
    graphe->setTitle(message(199));

    SerieHisto = new QHorizontalBarSeries;
    auto* barres = new QBarSet(QString());
    barres->setColor(VersQColor(kCouleurBarres));
    QStringList etiquettes;
    const std::vector<float>& gardes = m_resultats.valeurs.gardes;
    for (auto k = qsizetype(gardes.size()) - 1; k >= 0; --k) {
        *barres << double(gardes[size_t(k)]);
        etiquettes << QString::number(k + 1);
    }
    SerieHisto->append(barres);
    SerieHisto->setLabelsVisible(true);
    SerieHisto->setLabelsFormat(QStringLiteral("@value"));
    graphe->addSeries(SerieHisto);
    auto* facteurs = new QBarCategoryAxis;
    facteurs->append(etiquettes);
    graphe->addAxis(facteurs, Qt::AlignLeft);
    SerieHisto->attachAxis(facteurs);
    auto* pourcents = new QValueAxis;
    pourcents->setRange(0, 100);
    pourcents->setLabelFormat(QStringLiteral("%.0f"));
    graphe->addAxis(pourcents, Qt::AlignBottom);
    SerieHisto->attachAxis(pourcents);
    GrapheHisto->setVisible(true);
    GrapheHisto->update();
}

bool TFenGrapheAFC::exporterFacteurs()
{
    delete ModeleFacteurs;
    ModeleFacteurs = new ModeleFacteursAFC(m_resultats.points, m_partition, m_messages, this);
    LVFact->setModel(ModeleFacteurs);
    LVFact->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    quorix::EcrivainTexte f;
    if (!f.ouvre(m_dossierResultats + QStringLiteral("AFCfacteurs.csv")))
        return false;
    f.ecrit(ModeleFacteurs->LigneEntete() + u'\n');
    return f.ferme();
}

void TFenGrapheAFC::ComboBoxAffichageAFCChange()
{
    const int i = ComboBoxAffichageAFC->currentIndex();
    if (i >= 0 && i < PageControl1->count())
        PageControl1->setCurrentIndex(i);
}
