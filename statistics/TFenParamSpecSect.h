#pragma once
// The parameters of the specificities of a group of sections: the probability threshold in percent
// and the minimum frequency. The creator sets the frequency's range and reads both after OK.

#include <QDialog>

class InterfaceMessages;
class QLabel;
class QPushButton;
class QSpinBox;

class TFenParamSpecSect : public QDialog {
    Q_OBJECT
public:
    TFenParamSpecSect(QWidget* owner, const InterfaceMessages* messages);

    QLabel* LbSeuilProba = nullptr;
    QLabel* LabelFreqMin = nullptr;
    QSpinBox* CSpinEdit1 = nullptr;  // threshold, 0 to 100, 5
    QSpinBox* CSpinEdit2 = nullptr;  // minimum frequency, 2
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
};
