#pragma once
// The display settings of the correspondence-analysis maps, kept by the main window: fonts,
// sizes and colours of the parts, classes and terms, the colour and width of the axes and the
// background of the charts. OK copies the dialog's values into the settings; Cancel leaves them
// as they were. The configuration file is not written here.

#include "DialogueAFC.h"

#include <cstdint>

class Configuration;
class PastilleCouleur;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;

class TFenParamAFC2 : public DialogueAFC<TFenParamAFC2> {
    Q_OBJECT
public:
    // reglages: the main window's settings, edited on OK; they must outlive the dialog.
    TFenParamAFC2(QWidget* owner, const InterfaceMessages* messages, Configuration& reglages,
                  DialoguesUtilisateur& utilisateur);

    void TraduitFenParamAFC2();
    void RemplitListesPolices();
    void LitReglagesAFC();
    void BitBtnOKClick();

    QGroupBox* GroupBoxParties = nullptr;
    QLabel* LabelPartieFonte = nullptr;
    QComboBox* ComboBoxPartiesFonte = nullptr;
    QSpinBox* SpinEditPartiesTailleFonte = nullptr;
    QLabel* LabelPartieTailleFonte = nullptr;
    QLabel* LabelPartieCouleurFond = nullptr;
    QLabel* LabelPartieCouleurCadre = nullptr;
    QLabel* LabelPartieCouleurTexte = nullptr;
    QGroupBox* GroupBoxGraphique = nullptr;
    QGroupBox* GroupBoxClasses = nullptr;
    QLabel* LabelClasseFonte = nullptr;
    QLabel* LabelClasseTailleFonte = nullptr;
    QLabel* LabelClasseCouleurFond = nullptr;
    QLabel* LabelClasseCouleurCadre = nullptr;
    QLabel* LabelClasseCouleurTexte = nullptr;
    QComboBox* ComboBoxClassesFonte = nullptr;
    QSpinBox* SpinEditClassesTailleFonte = nullptr;
    QGroupBox* GroupBoxTermes = nullptr;
    QLabel* LabelTermeFonte = nullptr;
    QLabel* LabelTermeTailleFonte = nullptr;
    QLabel* LabelTermeCouleurTexte = nullptr;
    QComboBox* ComboBoxTermesFonte = nullptr;
    QSpinBox* SpinEditTermesTailleFonte = nullptr;
    QLabel* LabelGraphiqueCouleurAxes = nullptr;
    QLabel* LabelGraphiqueCouleurFond = nullptr;
    PastilleCouleur* ShPastilleFondParties = nullptr;
    PastilleCouleur* ShPastilleCadreParties = nullptr;
    PastilleCouleur* ShPastilleTexteParties = nullptr;
    PastilleCouleur* ShPastilleFond = nullptr;
    PastilleCouleur* ShPastilleAxes = nullptr;
    PastilleCouleur* ShPastilleFondClasses = nullptr;
    PastilleCouleur* ShPastilleCadreClasses = nullptr;
    PastilleCouleur* ShPastilleTexteClasses = nullptr;
    PastilleCouleur* ShPastilleTexteTermes = nullptr;
    QSpinBox* SpinEditAxesTaille = nullptr;
    QLabel* LabelGraphiqueTailleFonte = nullptr;

private:
    Configuration& m_reglages;
};
