#pragma once
// The display options of a correspondence-analysis map: for the parts, the terms and the
// classes, whether they are shown, hidden or removed. OK hands the three modes to the map.

#include "DialoguesUtilisateur.h"

#include <QDialog>

#include <cstdint>

class InterfaceMessages;
class QComboBox;
class QLabel;
class QPushButton;

// What the dialog calls on the map that opened it. Modes: 0 shown, 1 hidden, 2 removed.
class ProprietaireOptionsAFC {
public:
    virtual ~ProprietaireOptionsAFC() = default;
    virtual void appliquerOptionsAffichage(int32_t parties, int32_t termes, int32_t classes) = 0;
};

class TFenOptionsAffichageAFC : public QDialog {
    Q_OBJECT
public:
    // carte: the map, not owned; it must outlive the dialog. utilisateur: the map's.
    TFenOptionsAffichageAFC(QWidget* owner, ProprietaireOptionsAFC* carte, const InterfaceMessages* messages,
                            int32_t parties, int32_t termes, int32_t classes,
                            DialoguesUtilisateur& utilisateur);

    // Shows the dialog modally and returns its result.
    int Execute();

    void BitBtnOKCorpusClick();

    int32_t modeParties, modeTermes, modeClasses;

    QComboBox* ComboBoxParties = nullptr;
    QComboBox* ComboBoxTermes = nullptr;
    QComboBox* ComboBoxClasses = nullptr;
    QLabel* LabelParties = nullptr;
    QLabel* LabelTermes = nullptr;
    QLabel* LabelClasses = nullptr;
    QPushButton* BitBtnOKCorpus = nullptr;
    QPushButton* BitBtnCancel = nullptr;

private:
    ProprietaireOptionsAFC* m_carte;
    const InterfaceMessages* m_messages;
    DialoguesUtilisateur& m_utilisateur;
};
