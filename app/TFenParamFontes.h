#pragma once
// The font settings dialog of the configuration window: the interface and results fonts and
// their sizes, handed back to the configuration window's copies on OK.

#include <QDialog>
#include <QString>

#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TFenConfiguration;

class TFenParamFontes : public QDialog {
    Q_OBJECT
public:
    // The four values are the configuration window's copies.
    TFenParamFontes(TFenConfiguration* owner, int32_t tailleResultats, int32_t tailleInterface,
                    const QString& policeResultats, const QString& policeInterface);

    void BitBtnOKClick();
    void BitBtnAnnulerClick();

    QLabel* LabelPoliceInterface = nullptr;
    QComboBox* ComboBoxPoliceInterface = nullptr;
    QSpinBox* CSpinEditTaillePoliceInterface = nullptr;
    QLabel* LabelPoliceResultats = nullptr;
    QComboBox* ComboBoxPoliceResu = nullptr;
    QSpinBox* CSpinEditTaillePoliceResultats = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnAnnuler = nullptr;

private:
    TFenConfiguration* m_configuration;
};
