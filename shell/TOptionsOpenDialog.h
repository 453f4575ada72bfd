#pragma once
// The open dialog of corpus texts, with a strip at its bottom whose "Options..." button leads
// to the corpus creation window.

#include <QFileDialog>
#include <QPointer>

#include <functional>

class InterfaceMessages;
class QLabel;
class QPushButton;

class TOptionsOpenDialog : public QFileDialog {
    Q_OBJECT
public:
    TOptionsOpenDialog(QWidget* owner, const InterfaceMessages* messages);

    void OptionsClick();

    static constexpr int kHauteurBande = 32;
    // What "Options..." shows while the corpus creation window is not there; tests replace it.
    static inline std::function<void(QWidget* parent, const QString& texte)> Avertissement;
    // The owner given to the last dialog built: the owner of the corpus creation window.
    static inline QPointer<QWidget> ProprietaireOptions;

    QWidget* bande = nullptr;
    QLabel* legende = nullptr;
    QPushButton* bouton = nullptr;

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    const InterfaceMessages* m_messages;
};
