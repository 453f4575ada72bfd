#pragma once
// A reminder of the current corpus base: its name, its folder and what its .par file holds
// (delimiters and counts), with the duration of the last segmentation. Changes nothing.

#include "ParametresPar.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class InterfaceMessages;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

// What the memo shows of the main window's state.
struct InfosMemoCorpus {
    const InterfaceMessages* messages = nullptr;
    QString nomCourtBase;     // "" or "0": no base, nothing is read
    QString dossierBase;      // ending with "/"
    bool parametrage = false;  // the corpus came through the set-up page
    QString policeInterface;
    int32_t taillePoliceInterface = 12;
    QString dureeSegmentation;  // of the last segmentation, whatever base is open
};

class TFenMemoCorpusPar : public QDialog {
    Q_OBJECT
public:
    TFenMemoCorpusPar(QWidget* owner, const InfosMemoCorpus& infos);

    // False when a base is named but its .par file cannot be read; Erreur() then says so and
    // the opener does not show the window.
    bool ParLu() const { return m_lu; }
    QString Erreur() const { return m_erreur; }
    // The .par path the header names.
    QString CheminPar() const { return m_infos.dossierBase + m_infos.nomCourtBase + QStringLiteral(".par"); }

    ParametresPar parametres;

    QWidget* Panel1 = nullptr;
    QLabel* ImageCorpusTexte = nullptr;
    QLabel* ImageCorpusBase = nullptr;
    QLabel* LabelCorpus = nullptr;
    QLabel* LabelCorpus2 = nullptr;
    QLabel* LabelChemin = nullptr;
    QLabel* LabelChemin2 = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QWidget* Panel25 = nullptr;
    QTableWidget* StringGridFiche = nullptr;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QString message(int32_t numero) const;
    void remplitGrille();
    void largeursColonnes();

    InfosMemoCorpus m_infos;
    bool m_lu = true;
    QString m_erreur;
};
