#pragma once
// The distribution chart of a partition page: for every group of terms dropped on it, one
// series over the parts of the partition, giving the group's frequency in each part (absolute,
// or per 10 000 occurrences of the part) or its specificity there. The values come from
// CourbesStatistiques.h; the window keeps the groups and draws them.

#include "CiblesFenPrinc.h"
#include "TFenGraphe.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRectF>
#include <QStringList>

#include <memory>

class Partition;
class QBarSeries;
class QCategoryAxis;
class QRadioButton;
class QValueAxis;
class Tgen;

class TFenGrapheTgen : public TFenGraphe, public CibleGlisser {
    Q_OBJECT
public:
    // couleurPanneau: the partition window's colour, taken by the top panel.
    TFenGrapheTgen(QWidget* owner, TCouleur couleurPanneau, const InterfaceMessages* messages, Partition* partition,
                   HoteGraphe hote = {});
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
    // The exports made so far by every distribution chart.
    static int32_t CompteurExports();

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

    // The groups shown, in series order, and the series as drawn.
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
    void retireSeries();
    void afficheFrequences();
    void afficheSpecificites();
    void ajusteAxeFrequences();
    void fixeVue(double debut, double fin);
    void grapheZoom(bool zoome);
    QString texteCle() const;
    void dessineEtiquettes(QPainter& peintre) const;

    QString m_nomFichierData;
    bool m_ctrlEnfonce = false;
    std::vector<std::unique_ptr<Tgen>> m_listeTgen;
    bool m_frequencesRelatives = true;
    double m_specMin = 0, m_specMax = 0;
    Partition* m_partition;
    QString m_policeGraphe;
    QBarSeries* m_barres = nullptr;  // the specificity bars, one set per group
    // Turned names: the texts of all parts (cut), one part labelled in every m_pas, and the
    // chart's own margins, widened below for them.
    QStringList m_etiquettes;
    bool m_tournes = false;
    int m_pas = 1;
    QMargins m_marges;
};
