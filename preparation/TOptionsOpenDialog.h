#pragma once
// The open dialog of corpus texts, with a strip at its bottom whose "Options..." button leads
// to the corpus creation window.

#include <QFileDialog>
#include <QPointer>

class QLabel;
class QPushButton;

class TOptionsOpenDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit TOptionsOpenDialog(QWidget* owner);

    // Runs the corpus creation window; a corpus it saved is shown in its folder and selected.
    void OptionsClick();

    static constexpr int kHauteurBande = 32;
    // The owner given to the last dialog built: the owner of the corpus creation window.
    static inline QPointer<QWidget> ProprietaireOptions;

    QWidget* bande = nullptr;
    QLabel* legende = nullptr;
    QPushButton* bouton = nullptr;

protected:
    void showEvent(QShowEvent* evenement) override;
};
