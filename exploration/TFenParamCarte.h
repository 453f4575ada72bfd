#pragma once
// The two small dialogs of the section map: its settings (shades of the first group, shading
// thresholds, alignment by part, box side and boxes per row) and the choice of the sections to
// export. The map reads their controls after OK.

#include "TCouleur.h"

#include <QDialog>

#include <cstdint>

class InterfaceMessages;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class TFenCarteParag;

class TFenParamCarte : public QDialog {
    Q_OBJECT
public:
    // Reads the owner's boxes per row itself.
    TFenParamCarte(TFenCarteParag* owner, const InterfaceMessages* messages, bool presence, int32_t echelle);

    int32_t RetourneEchelle() const;
    int32_t RetourneNbSectionsLigne() const;
    // The swatch of the group; the three shades follow it when the dialog shows.
    void FixeCouleurForme(TCouleur couleur);
    TCouleur CouleurForme() const { return m_couleurForme; }
    // Full, halfway to white, two thirds of the way.
    static void Teintes(TCouleur c, TCouleur teintes[3]);
    TCouleur Teinte(int i) const { return m_teintes[i]; }
    void FormShow();
    void TrackBarSectionsParLigneChange();
    bool presence() const { return m_presence; }

    QFrame* Shape1 = nullptr;
    QFrame* ShCol1 = nullptr;
    QFrame* ShCol2 = nullptr;
    QFrame* ShCol3 = nullptr;
    QLabel* LabelCouleur = nullptr;
    QLabel* LbSpec1 = nullptr;
    QLabel* LbSpec2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QCheckBox* ChkRetourBoiteNonAbsolu = nullptr;
    QLabel* LbTailleBoite = nullptr;
    QSlider* TrackBarEchelle = nullptr;
    QCheckBox* CheckBoxPresence = nullptr;
    QLabel* LabelPresence = nullptr;
    QLineEdit* EditNbBoitesLigne = nullptr;
    QSlider* TrackBarSectionsParLigne = nullptr;
    QLabel* LabelSectionsParLigne = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnAnnuler = nullptr;

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    const InterfaceMessages* m_messages;
    bool m_presence;
    TCouleur m_couleurForme = CouleurRGB(255, 255, 255);
    TCouleur m_teintes[3] = {};
};

class TFenParamsCarteExport : public QDialog {
    Q_OBJECT
public:
    TFenParamsCarteExport(QWidget* owner, int32_t colorees, int32_t bicolores, int32_t noncolorees,
                          int32_t marquees, int32_t selectionnees);

    void BitBtnOKClick();

    // Coloured, two-coloured, uncoloured, marked and selected sections; set by OK.
    bool exporteColorees = false;
    bool exporteBicolores = false;
    bool exporteNonColorees = false;
    bool exporteMarquees = false;
    bool exporteSelectionnees = false;

    QCheckBox* CheckBoxExportSectionsColor = nullptr;
    QCheckBox* CheckBoxExportSectionsBiColor = nullptr;
    QCheckBox* CheckBoxExportSectionsNonColor = nullptr;
    QCheckBox* CheckBoxExportSectionsMarquees = nullptr;
    QCheckBox* CheckBoxExportSectionsSelectionnees = nullptr;
    QLabel* LabelExporterTexte = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnAnnuler = nullptr;
};
