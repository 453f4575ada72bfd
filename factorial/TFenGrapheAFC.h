#pragma once
// The window of one correspondence analysis of a partition, docked on the partition window's
// AFC tab: it reads the engine's column table and eigenvalues when it is made, and shows the
// eigenvalue histogram and the factor list (the parts with their mass, distance and
// coordinates), one page at a time through its view chooser.

#include "CalculAFC.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class InterfaceMessages;
class ModeleFacteursAFC;
class Partition;
class QBarSet;
class QChartView;
class QComboBox;
class QHorizontalBarSeries;
class QStackedWidget;
class QTableView;

class TFenGrapheAFC : public QWidget {
    Q_OBJECT
public:
    // fichierCoord: the column table, an absolute path; the eigenvalues are read from vp15.txt
    // beside it, and the factor list's header file is written there.
    TFenGrapheAFC(QWidget* owner, const QString& repProgramme, const InterfaceMessages* messages,
                  Partition* partition, const QString& fichierCoord);
    ~TFenGrapheAFC() override;

    void FormCreate();
    // Fills the histogram from the eigenvalues: the kept percentages, last factor first.
    void lireValeursPropres();
    // Sets up the factor list and writes its header line to AFCfacteurs.csv.
    bool exporterFacteurs();
    void ComboBoxAffichageAFCChange();

    const TListePoints& Points() const { return m_resultats.points; }
    const std::vector<double>& ValeursPropres() const { return m_resultats.valeurs.valeurs; }
    const std::vector<double>& RacinesInverses() const { return m_resultats.valeurs.racinesInverses; }
    // Why the files could not be read; Aucune when they were.
    const ErreurLecture& ErreurResultats() const { return m_erreur; }
    Partition* partition() const { return m_partition; }

    QWidget* PanSup = nullptr;
    QComboBox* ComboBoxAffichageAFC = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QWidget* TabSheetHisto = nullptr;
    QChartView* GrapheHisto = nullptr;
    QHorizontalBarSeries* SerieHisto = nullptr;
    QWidget* TabSheetFact = nullptr;
    QTableView* LVFact = nullptr;
    ModeleFacteursAFC* ModeleFacteurs = nullptr;

private:
    QString message(int32_t numero, int32_t variante = 0) const;

    const InterfaceMessages* m_messages;
    Partition* m_partition;
    QString m_repProgramme;
    QString m_dossierResultats;
    ResultatsAFC m_resultats;
    ErreurLecture m_erreur;
};
