#pragma once
// The open dialog of corpus texts, with a strip at its bottom whose "Options..." button leads
// to the corpus creation window.

#include <QFileDialog>

class HoteParametrageCorpus;
class QLabel;
class QPushButton;

class TOptionsOpenDialog : public QFileDialog {
    Q_OBJECT
public:
    // The corpus creation window is the host's: without one, the Options button is off.
    explicit TOptionsOpenDialog(QWidget* owner, HoteParametrageCorpus* hote = nullptr);

    // Runs the corpus creation window; a corpus it saved is shown in its folder and selected.
    void OptionsClick();

    static constexpr int kHauteurBande = 32;
    // The owner of the corpus creation window: the dialog's own.
    QWidget* ProprietaireOptions() const { return m_proprietaire; }

    QWidget* bande = nullptr;
    QLabel* legende = nullptr;
    QPushButton* bouton = nullptr;

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    QWidget* m_proprietaire;
    HoteParametrageCorpus* m_hote;
};
