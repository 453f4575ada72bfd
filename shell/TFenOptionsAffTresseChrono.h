#pragma once
// The display options of the braid of the chronological specificities: the least frequency in
// the span and the least specificity of the rows shown, and the braid's colour. OK writes the
// two minima into the owner's settings; a colour applies as soon as it is chosen, even when the
// dialog is then cancelled.

#include "DialoguesUtilisateur.h"
#include "TCouleur.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The owner's braid settings the dialog writes.
struct ReglagesTresse {
    int32_t freqMin = 1;   // least frequency in the span of a shown row
    int32_t specifMin = 1; // least specificity of a shown row
    bool avecSegments = true;
    TCouleur couleur = 0;
};

class TFenOptionsAffTresseChrono : public QDialog {
    Q_OBJECT
public:
    // couleurChoisie: also told of a chosen colour (the main window's braid colour setting).
    TFenOptionsAffTresseChrono(QWidget* owner, ReglagesTresse& reglages,
                               std::function<void(TCouleur)> couleurChoisie, DialoguesUtilisateur& utilisateur);

    // Shows the dialog modally and returns its result: 1 after OK, 2 when cancelled.
    int Execute();

    void BitBtnOKCorpusClick();
    void PanelColorClick();
    void reject() override { done(2); }

    QLabel* LabelFreqMin = nullptr;
    QLabel* LabelSpecMin = nullptr;
    QSpinBox* SpinFreqMin = nullptr;
    QSpinBox* SpinSpecMin = nullptr;
    QCheckBox* CheckBoxSR = nullptr;
    QPushButton* PanelColor = nullptr;
    QPushButton* BitBtnOKCorpus = nullptr;
    QPushButton* BitBtnCancel = nullptr;

private:
    void montreCouleur();

    ReglagesTresse& m_reglages;
    std::function<void(TCouleur)> m_couleurChoisie;
    DialoguesUtilisateur& m_utilisateur;
};
