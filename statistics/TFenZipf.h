#pragma once
// The rank-frequency (Zipf) curve of the vocabulary on two logarithmic axes: for every
// frequency F a form reaches, the number of forms of frequency F or more against F. The
// points come from CourbesStatistiques.h.

#include "TFenGraphe.h"

class QLineSeries;
class QLogValueAxis;
class baseQuorix14;

class TFenZipf : public TFenGraphe {
    Q_OBJECT
public:
    TFenZipf(QWidget* owner, const InterfaceMessages* messages, const baseQuorix14* base, HoteGraphe& hote);
    ~TFenZipf() override;

    // Adds the curve of the whole corpus.
    void TraceCourbeCorpus();
    // Refuses every drop.
    bool GrapheZipfDragOver(QObject* emetteur, TQuorixDragObject& source) const;
    void BtnEffacerGraphiqueClick();

    Q_INVOKABLE bool ExporteGrapheZipf();
    // Writes the data file of the export under way; its reference in the report, "" on failure.
    QString EcritDataGrapheZipf();
    // The exports made so far by the charts of this kind of the window's host.
    int32_t CompteurExports() const;

    QWidget* PanBas = nullptr;
    QToolButton* BtnEffacerGraphique = nullptr;
    QLogValueAxis* AxeGauche = nullptr;
    QLogValueAxis* AxeBas = nullptr;

private:
    const baseQuorix14* m_base;
    QString m_nomFichierData;
};
