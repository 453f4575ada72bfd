#pragma once
// The distribution chart of a partition page: for every group of terms dropped on it, one
// series over the parts of the partition, giving the group's frequency in each part (absolute,
// or per 10 000 occurrences of the part) or its specificity there. The values come from
// CourbesStatistiques.h; the window keeps the groups and draws them.

#include "CiblesFenPrinc.h"
#include "TFenGraphe.h"

#include <QFont>
#include <QGuiApplication>
#include <QList>
#include <QMargins>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <memory>

class Partition;
class QBarSeries;
class QCategoryAxis;
class QRadioButton;
class QValueAxis;
class Tgen;

// A series of many parts is drawn as the plot can show it; its values stay whole (the mouse, the
// data file and the tests read those). A line over the parts from `debut` to `fin` in a plot of
// `largeur` pixels: every part from the one before the view to the one after it while each part
// has a pixel or more; beyond, for each run of parts that shares a pixel, its lowest and its
// highest value where they lie, so that every peak and trough stays drawn. Nothing while the plot
// has no width.
QList<QPointF> PointsTraces(const std::vector<double>& valeurs, double debut, double fin, double largeur);
// Bars narrower than kLargeurBarre pixels a part are grouped: one bar for each run of `pas` parts
// from part `premier` (a multiple of pas) to the last in view, the run's value farthest from 0.
constexpr int32_t kLargeurBarre = 3;
struct BarresTracees {
    int32_t pas = 1;
    int32_t premier = 0;
    std::vector<double> valeurs;
};
BarresTracees BarresAffichees(const std::vector<double>& valeurs, double debut, double fin, double largeur);

class TFenGrapheTgen : public TFenGraphe, public CibleGlisser {
    Q_OBJECT
public:
    // couleurPanneau: the partition window's colour, taken by the top panel.
    TFenGrapheTgen(QWidget* owner, TCouleur couleurPanneau, const InterfaceMessages* messages, Partition* partition,
                   HoteGraphe& hote);
    ~TFenGrapheTgen() override;

    // Adds a copy of the group, replacing the group of the same label.
    void AjouteTgen(const Tgen& groupe);
    bool GrapheDragOver(QObject* emetteur, TQuorixDragObject& source) const;
    // With Ctrl and two entries or more, each entry becomes a group of its own.
    void GrapheDragDrop(QObject* emetteur, TQuorixDragObject& source,
                        Qt::KeyboardModifiers touches = QGuiApplication::queryKeyboardModifiers());

    // The main window's distribution commands drop without a mouse.
    bool GlisserDessus(QObject* emetteur, TQuorixDragObject& objet) override { return GrapheDragOver(emetteur, objet); }
    void Deposer(QObject* emetteur, TQuorixDragObject& objet) override { GrapheDragDrop(emetteur, objet); }

    // Adds the chart to the current report; false when nothing was added.
    Q_INVOKABLE bool ExporteGraphe();
    // Writes the data file of the export under way; its reference in the report, "" on failure.
    QString EcritDataGraphe();
    // The exports made so far by the distribution charts of this window's host.
    int32_t CompteurExports() const;

    // Commands.
    void BtnFreqClick();
    void BtnFrqSpfClick();
    void BtnClearClick();
    void BtnZoomClick();
    void BtnUnZoomClick();
    void BtnLeftClick();
    void BtnRightClick();
    // Removes series i and its group.
    void GrapheClickSeries(int32_t i);
    // Labels the parts under the chart for the room they have (made again at each resize and
    // zoom); the labels are the axis's categories.
    void EtiquetteParties();
    // What the tooltip says over a point of the chart's view: the part's name and each series'
    // value there; empty outside the plot.
    QString TexteSurvol(const QPoint& position) const;
    // A part's name as the chart draws it turned under the axis: the part, the text (cut to a
    // quarter of the chart's height) and its box in the view.
    struct EtiquettePartie {
        int32_t partie;
        QString texte;
        QRectF boite;
    };
    // The turned names under the axis, for the parts in view; empty while the axis shows the names
    // side by side.
    std::vector<EtiquettePartie> EtiquettesTournees() const;
    // The one font the part names are measured, cut and drawn in, side by side or turned: every
    // attribute set, so that the window the chart is docked in changes nothing of it, and with
    // the glyphs of the names shown.
    QFont PoliceEtiquettes() const { return m_policeEtiquettes; }

    // The groups shown, in series order, and the series: the value of each in every part (not
    // the points drawn of it).
    const std::vector<std::unique_ptr<Tgen>>& ListeTgen() const { return m_listeTgen; }
    int32_t NbSeries() const;
    QString TitreSerie(int32_t i) const;
    std::vector<double> ValeursSerie(int32_t i) const;
    QColor CouleurSerie(int32_t i) const;
    bool ModeFrequences() const;
    bool FrequencesRelatives() const { return m_frequencesRelatives; }
    double SpecMin() const { return m_specMin; }
    double SpecMax() const { return m_specMax; }
    Partition* partition() const { return m_partition; }
    QString NomFichierData() const { return m_nomFichierData; }

    QWidget* PanelMenuHaut = nullptr;
    QToolButton* BtnAffFrq = nullptr;
    QRadioButton* RBtnRel = nullptr;
    QRadioButton* RBtnAbs = nullptr;
    QToolButton* BtnAffSpf = nullptr;
    QToolButton* BtnZoom = nullptr;
    QToolButton* BtnUnZoom = nullptr;
    QToolButton* BtnLeft = nullptr;
    QToolButton* BtnRight = nullptr;
    QToolButton* BtnClear = nullptr;
    QValueAxis* AxeGauche = nullptr;
    QCategoryAxis* AxeBas = nullptr;

private:
    void afficheSerie(const Tgen& groupe);
    void serieFrequences(const Tgen& groupe);
    void serieSpecificites(const Tgen& groupe);
    // The plot's width the names and the series are made for: 0 while the chart is not shown.
    double largeurTracee() const;
    // The series again for the parts in view, and the plot's width.
    void traceSeries();
    void traceBarres();
    void retireSeries();
    void afficheFrequences();
    void afficheSpecificites();
    void ajusteAxeFrequences();
    void fixeVue(double debut, double fin);
    void grapheZoom(bool zoome);
    QString texteCle() const;
    // The legend and the chart title in the results font, or one with the glyphs of their texts.
    void policesLegende();
    void dessineEtiquettes(QPainter& peintre) const;

    QString m_nomFichierData;
    bool m_ctrlEnfonce = false;
    std::vector<std::unique_ptr<Tgen>> m_listeTgen;
    bool m_frequencesRelatives = true;
    double m_specMin = 0, m_specMax = 0;
    Partition* m_partition;
    QString m_policeGraphe;
    QBarSeries* m_barres = nullptr;  // the specificity bars, one set per group
    QValueAxis* m_axeBarres = nullptr;  // hidden: the place of the bars, one unit a bar
    std::vector<std::vector<double>> m_valeurs;  // each series' value in every part, in series order
    // Turned names: those drawn (one part in every few, in view, cut), and the chart's own
    // margins, widened below for them. The axis font as designed, and as the names shown need it.
    std::vector<EtiquettePartie> m_etiquettes;
    bool m_tournes = false;
    QMargins m_marges;
    QFont m_policeAxe, m_policeEtiquettes;
    double m_largeurEtiquetee = -1;  // the plot's width when the names were last chosen
    QFont m_policeLegende, m_policeTitreGraphe;
};
