#pragma once
// The corpus creation window: the texts of a folder (mode 0), or one text of another format
// (mode 1), detected, turned into UTF-8 copies and saved as one corpus text. Borderless and
// modal; its opener runs it and hands the saved file on (FichierEnregistre).

#include <QDialog>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class HoteParametrageCorpus;
class ModeleCreationCorpus;
class QLabel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTableView;

class TFenCreerCorpus : public QDialog {
    Q_OBJECT
public:
    TFenCreerCorpus(QWidget* owner, int32_t mode, HoteParametrageCorpus& hote);
    ~TFenCreerCorpus() override;

    void BtnSelecRepertoireClick();
    void BtnDetecterEncoClick();
    void ButtonTranscoderFichClick();
    // A click on a cell of the grid; posEcran places the encoding chooser.
    void GrdFichiersClick(const QModelIndex& cellule, QPoint posEcran);
    void BtnSaveClick();
    void BtnAnnulerClick();

    // The corpus file the last save wrote; "" when nothing was saved.
    QString FichierEnregistre() const { return m_enregistre; }
    ModeleCreationCorpus& Modele() { return *m_modele; }

    // Runs the window modally, through the host's user side, as its dialogs are.
    int Execute();

    int32_t mode;
    QString repertoire;
    QString clef, remplacement, marqueur;

    QPushButton* BtnSelecRepertoire = nullptr;
    QPushButton* BtnDetecterEnco = nullptr;
    QPushButton* ButtonTranscoderFich = nullptr;
    QPushButton* BtnAnnuler = nullptr;
    QPushButton* BtnSave = nullptr;
    QTableView* GrdFichiers = nullptr;
    QLabel* LabelClef = nullptr;
    QLineEdit* EditClef = nullptr;
    QLabel* LabelRemplacerChevron = nullptr;
    QLineEdit* EditRemplacementChevron = nullptr;
    QLabel* LabelNomSortie = nullptr;
    QLineEdit* EditNomCorpus = nullptr;
    QProgressBar* JaugeCreation = nullptr;
    std::vector<QPixmap> ListImg;  // 0: the tick of column 0

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    QString message(int32_t numero) const;
    void boutonsActifs(bool actifs);
    // Moves the gauge; the window repaints, at most every 30 ms, and takes no user input.
    void avance(int32_t fait, int32_t total);
    // The columns laid out for what rows premiere to derniere show now (all rows again after a
    // reset): each as wide as its widest text so far, the room left to the last one; a shown
    // window grows, up to the screen, where the list lacks room for them.
    void ajusteColonnes(int premiere, int derniere);

    HoteParametrageCorpus& m_hote;
    ModeleCreationCorpus* m_modele = nullptr;
    std::vector<int32_t> m_besoins;  // per column, the widest text shown, margins included
    QString m_enregistre;
    QElapsedTimer m_horloge;
};
