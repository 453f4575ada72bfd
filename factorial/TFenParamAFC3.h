#pragma once
// The label style of one element of a correspondence-analysis map: text size, bold and italic,
// background, frame and text colours. The map fills it with the element's values; OK leaves
// the chosen style in the main window's element style, from which the map copies it.

#include "DialogueAFC.h"
#include "StyleElementAFC.h"
#include "TCouleur.h"

#include <QString>

#include <cstdint>

class PastilleCouleur;
class QCheckBox;
class QLabel;
class QSpinBox;

class TFenParamAFC3 : public DialogueAFC<TFenParamAFC3> {
    Q_OBJECT
public:
    // cible: the main window's element style, written on OK; it must outlive the dialog.
    TFenParamAFC3(QWidget* owner, const InterfaceMessages* messages, StyleElementAFC& cible,
                  DialoguesUtilisateur& utilisateur);

    // The title reads "titre1 : titre2".
    void FixeStyleElement(const QString& titre1, const QString& titre2, int32_t taille, bool gras, bool italique,
                          TCouleur fond, TCouleur cadre, TCouleur texte);
    void BitBtnOKClick();

    QWidget* Panel2 = nullptr;
    QLabel* LabelPartieTailleFonte = nullptr;
    QSpinBox* SpinEditTailleFonte = nullptr;
    QCheckBox* CheckBoxGras = nullptr;
    QCheckBox* CheckBoxItalique = nullptr;
    PastilleCouleur* ShPastilleTexte = nullptr;
    QLabel* LabelPartiesCouleurTexte = nullptr;
    PastilleCouleur* ShPastilleCadre = nullptr;
    QLabel* LabelPartieCouleurCadre = nullptr;
    PastilleCouleur* ShPastilleFond = nullptr;
    QLabel* LabelPartieCouleurFond = nullptr;
    QLabel* LabelTitre = nullptr;

private:
    StyleElementAFC& m_cible;
};
