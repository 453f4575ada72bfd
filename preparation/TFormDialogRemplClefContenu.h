#pragma once
// Offers the contents of a key type as the new value of one content: an editable list across a
// small borderless window; Enter or a click on the window closes it.

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;

class TFormDialogRemplClefContenu : public QDialog {
    Q_OBJECT
public:
    TFormDialogRemplClefContenu(QWidget* owner, const QStringList& textes);

    void ComboBoxRemplaceClefContenuChange();
    void ComboBoxRemplaceClefContenuKeyUp(int touche);
    void FormClick();

    // Read by the caller once the dialog is closed.
    QString Choix() const { return m_choix; }

    QComboBox* ComboBoxRemplaceClefContenu = nullptr;

protected:
    void mousePressEvent(QMouseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QString m_choix;
};
