#pragma once
// The vocabulary growth of the corpus: the different forms met as the text is read, beside
// the growth the frequency spectrum predicts for a text drawn at random, and their difference.
// Dropped groups add the cumulated count of their occurrences; intervals marked on the chart go
// to the section map; a partition's boundaries can be drawn over the curves. The curves come
// from CourbesStatistiques.h.

#include "TFenGraphe.h"

#include <QPoint>
#include <QRect>

#include <map>

class QComboBox;
class QLabel;
class QLineSeries;
class QValueAxis;
class baseQuorix14;

class TFenAccVoc : public TFenGraphe {
    Q_OBJECT
public:
    TFenAccVoc(QWidget* owner, const InterfaceMessages* messages, baseQuorix14* base, HoteGraphe& hote);
    ~TFenAccVoc() override;

    void CalculeSeries();
    // The theoretical number of different forms after n occurrences.
    int32_t VocabulaireTheorique(int32_t n) const;
    // The partitions of the registry, after message 212.
    void ChargeParts();
    void ComboGrpChange(int index);
    // The curve of the group whose item positions are given, ascending.
    void AjouteCourbeTgen(const QString& libelle, TCouleur couleur, const std::vector<int32_t>& positions);
    bool GrapheAVDragOver(QObject* emetteur, TQuorixDragObject& source) const;
    void GrapheAVDragDrop(QObject* emetteur, TQuorixDragObject& source);

    void BtnAccTheoriqueClick();
    void BtnEffacerGraphiqueClick();
    void BtnEffacerSelectionClick();
    void BtnCarteSectionsClick();
    // An interval marked from the press to the release, in chart pixels.
    void GrapheAVMouseDown(const QPoint& position);
    void GrapheAVMouseUp(const QPoint& position);

    Q_INVOKABLE bool ExporteGrapheAV();
    // Writes the data file of the export under way; its reference in the report, "" on failure.
    QString EcritDataGrapheAV();
    // The exports made so far by the charts of this kind of the window's host.
    int32_t CompteurExports() const;

    const std::vector<std::pair<int32_t, int32_t>>& Intervalles() const { return m_intervalles; }
    const std::vector<QRect>& Rectangles() const { return m_rectangles; }
    int32_t Pas() const { return m_pas; }
    QLineSeries* SerieEmpirique() const { return m_serieEmpirique; }
    QLineSeries* SerieTheorique() const { return m_serieTheorique; }
    QLineSeries* DiffET() const { return m_diffET; }
    QLineSeries* SerieParties() const { return m_serieParties; }

    QWidget* PanHaut = nullptr;
    QLabel* LbPart = nullptr;
    QComboBox* ComboGrp = nullptr;
    QToolButton* BtnAccTheorique = nullptr;
    QToolButton* BtnEffacerGraphique = nullptr;
    QToolButton* BtnEffacerSelection = nullptr;
    QToolButton* BtnCarteSections = nullptr;
    QValueAxis* AxeGauche = nullptr;
    QValueAxis* AxeBas = nullptr;

protected:
    std::vector<double> valeursDonnees(const QLineSeries& serie) const override;

private:
    // A series of the curve, drawn with at most a few thousand of its points; the data file
    // takes them all.
    QLineSeries* nouvelleSerie(const std::vector<QPointF>& points, const QColor& couleur);
    void detruit(QLineSeries*& serie);
    void ajoute(QLineSeries* serie);
    void retire(QLineSeries* serie);
    void ajusteAxes();
    // The bottom axis's value at a pixel of the chart.
    double valeurBas(int x) const;
    void dessineSelection(QPainter& p) const;

    baseQuorix14* m_base;
    QLineSeries* m_serieParties = nullptr;
    std::vector<std::pair<int32_t, int32_t>> m_intervalles;
    std::vector<QRect> m_rectangles;
    QString m_nomFichierData;
    QLineSeries* m_serieEmpirique = nullptr;
    QLineSeries* m_serieTheorique = nullptr;
    QLineSeries* m_diffET = nullptr;
    int32_t m_pas = 1;
    std::unique_ptr<class VocabulaireTheorique> m_theorie;
    QPoint m_pression;
    std::map<const QLineSeries*, std::vector<double>> m_ordonnees;  // every y value of each series
};
