#pragma once
// The settings of a specificity computation on a partition: threshold, minimum frequency,
// computation limit, the result kinds and whether repeated segments count. The caller reads
// the fields after an OK result and runs the computation itself.

#include "DialoguesUtilisateur.h"

#include <QDialog>

#include <cstdint>

class InterfaceMessages;
class Partition;
class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

class TFenParamSpec : public QDialog {
    Q_OBJECT
public:
    // segmentsDisponibles: the base has repeated segments; nbSelectionnees: parts selected in the
    // partition window.
    TFenParamSpec(QWidget* owner, bool segmentsDisponibles, int32_t nbSelectionnees,
                  const InterfaceMessages* messages, Partition* partition,
                  DialoguesUtilisateur& utilisateur);

    // Shows the dialog modally and returns its result (1 after OK).
    int Execute();

    void BtnAvanceClick();
    void BtnOKClick();
    void BtnCancelClick();

    // Set at OK.
    bool pasDeSelection = false;
    int32_t FqMin = 10;
    int32_t Seuil = 5;
    int32_t LimiteCalcSpec = -50;
    // Follow their boxes.
    bool SpTot = false;
    bool SpChrono = false;
    bool SpDiachro = false;
    bool InclureSegRep = false;

    QLabel* LbSeuilProba = nullptr;
    QLabel* LabelFqMin = nullptr;
    QLabel* LabelLimiteCalcSpec = nullptr;
    QSpinBox* CSpinEdit1 = nullptr;
    QSpinBox* CSpinEdit2 = nullptr;
    QSpinBox* CSpinLimiteCalcSpec = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
    QPushButton* BtnAvance = nullptr;
    QCheckBox* CheckBoxSpTot = nullptr;
    QCheckBox* CheckBoxSpChrono = nullptr;
    QCheckBox* CheckBoxSpDiachro = nullptr;
    QCheckBox* CheckBoxInclureSegRep = nullptr;
    // The advanced column: the limit and the kind boxes.
    QWidget* ColonneAvancee = nullptr;

private:
    const InterfaceMessages* m_messages;
    Partition* m_partition;
    DialoguesUtilisateur& m_utilisateur;
};
