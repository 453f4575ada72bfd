#pragma once
// The palette dialog of the dictionary window: the palette's colours as numbered swatches,
// in two sets of ten, handed back on OK.

#include "TCouleur.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <vector>

class InterfaceMessages;
class QFrame;
class QPushButton;
class TFenDicNum;

class TFenSequenceCouleur : public QDialog {
    Q_OBJECT
public:
    TFenSequenceCouleur(TFenDicNum* owner, const std::vector<TCouleur>& palette, const InterfaceMessages* messages);

    void AffichePastilles();
    void PanelJeuCouleursClick();
    void pastilleCouleur1MouseDown(QFrame* pastille);
    void pastilleCouleur1MouseUp(QFrame* pastille);
    void BitBtnOKCorpusClick();

    // Whether a swatch shows a colour of the palette (the second set may have none).
    bool PastilleColoree(int32_t k) const { return m_colorees[size_t(k)]; }

    std::array<QFrame*, 10> pastilles{};
    QFrame* PanelJeuCouleurs = nullptr;
    QPushButton* BitBtnOKCorpus = nullptr;

    std::vector<TCouleur> couleurs;  // the dialog's own copy
    int32_t decalage = 0;           // 0 or 10
    bool enfonce = false;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    TFenDicNum* m_dictionnaire;
    std::array<bool, 10> m_colorees{};
    std::array<TCouleur, 10> m_teintes{};  // what each swatch shows, in the palette's own layout
};
