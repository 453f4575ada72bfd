#pragma once
// The parameter dialog of the clustering of forms: its OK hands the row table of the last
// correspondence analysis to the clustering program of the tools folder and waits for it.
// The two numbers it shows are not handed to the program.

#include "HoteCalculExterne.h"

#include <QDialog>

#include <memory>

class InterfaceMessages;
class QLabel;
class QPushButton;
class QSpinBox;

class TFenParamCAHformes : public QDialog {
    Q_OBJECT
public:
    // owner: the main window. repUtils: the tools folder, ending with "/". hote tells what went
    // wrong with a run and waits with the main window's gauge while the program runs, which
    // takes a minute on a hundred thousand forms.
    TFenParamCAHformes(QWidget* owner, const QString& repUtils, const InterfaceMessages* messages,
                       std::unique_ptr<HoteCalculExterne> hote);
    ~TFenParamCAHformes() override;

    // Moves the row table to the program's input, runs the program and closes with OK. The
    // row table is consumed: a second run without a new analysis finds none.
    void BitBtnOKClick();
    void BitBtnAnnulerClick();
    // Whether the last OK left this run's results: the program ended well and wrote both files.
    bool ClassesCalculees() const { return m_calculees; }

    QLabel* LabelFqMin = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnAnnuler = nullptr;
    QSpinBox* CSpinEdit1 = nullptr;
    QSpinBox* CSpinEdit2 = nullptr;

private:
    QString m_repUtils;
    const InterfaceMessages* m_messages;
    std::unique_ptr<HoteCalculExterne> m_hote;  // never null: the maker hands it
    bool m_calculees = false;
};
