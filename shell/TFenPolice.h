#pragma once
// The font choice dialog of the dictionary window: a font of the screen and a size, handed to the
// window that opened it when OK is pressed.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class InterfaceMessages;
class QComboBox;
class QPushButton;
class QSpinBox;

// Empties the list, then lists the current font first and every font of the screen after it (the
// current one again among them), and selects the first: OK at once keeps the current font.
void RemplitPolices(QComboBox* liste, const QString& courante);

class TFenPolice : public QDialog {
    Q_OBJECT
public:
    // fixePolice: what OK hands the chosen name and size to (the opener's FixePolice).
    TFenPolice(QWidget* owner, const QString& police, int32_t taille, const InterfaceMessages* messages,
               std::function<void(const QString&, int32_t)> fixePolice);

    void BitBtnOKClick();

    // Sizes the spin edit takes: a typed size beyond them is the nearest bound.
    static constexpr int32_t kTailleMin = 1, kTailleMax = 1000;

    QComboBox* ComboBoxNomPolice = nullptr;
    QSpinBox* SpinEditTaillePolice = nullptr;
    QPushButton* BitBtnOK = nullptr;

private:
    std::function<void(const QString&, int32_t)> m_fixePolice;
};
