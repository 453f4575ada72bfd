#pragma once
// The encoding chooser of the corpus creation window: one editable list of the encodings;
// Enter takes the name of the line (the text before its first "("), Escape keeps the record's.

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;

class TFormDialogRemplEncodage : public QDialog {
    Q_OBJECT
public:
    TFormDialogRemplEncodage(QWidget* owner, const QStringList& encodages);

    // Enter or Return: encodage := the text before the first "(", trimmed ("" without one); closes.
    void ComboBoxRemplaceEncodageKeyUp(int touche);

    QComboBox* ComboBoxRemplaceEncodage = nullptr;
    QString encodage;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
};
