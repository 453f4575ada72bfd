#pragma once
// The settings of the specificities of a group of sections: threshold and minimum frequency,
// read by the creator after an OK result.

#include "DialoguesUtilisateur.h"

#include <QDialog>

class InterfaceMessages;
class QLabel;
class QPushButton;
class QSpinBox;

class TFenParamSpecSect : public QDialog {
    Q_OBJECT
public:
    TFenParamSpecSect(QWidget* owner, const InterfaceMessages* messages,
                      DialoguesUtilisateur& utilisateur);

    // Shows the dialog modally and returns its result (1 after OK, 2 after cancel).
    int Execute();

    QLabel* LbSeuilProba = nullptr;
    QLabel* LabelFreqMin = nullptr;
    QSpinBox* CSpinEdit1 = nullptr;  // threshold in percent
    QSpinBox* CSpinEdit2 = nullptr;  // minimum frequency; the creator sets its bounds
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

private:
    DialoguesUtilisateur& m_utilisateur;
};
