#pragma once
// Asks for the replacement of a character or a form, and for its delete and delimiter marks.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormDialogRemplCarac : public QDialog {
    Q_OBJECT
public:
    // cacheDelimiteur: without the delimiter box (the form inventory).
    TFormDialogRemplCarac(QWidget* owner, bool cacheDelimiteur, bool supprimer, bool delimiteur, const QString& texte);

    void ButtonOKClick();
    void Button2Click();
    void CheckBoxSupprimerClick();

    // Read by the caller once the dialog is closed.
    QString Remplacement() const { return m_remplacement; }
    bool Delimiteur() const { return m_delimiteur; }
    bool Supprimer() const { return m_supprimer; }

    QLabel* LabelRappelCarac = nullptr;
    QLabel* LabelCaractereARemplacerTitre = nullptr;
    QLineEdit* EditCaracDeRemplacement = nullptr;
    QCheckBox* CheckBoxSupprimer = nullptr;
    QCheckBox* CheckBoxDelimiteur = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* LabelCaractereARemplacer = nullptr;

private:
    QString m_texte;
    QString m_remplacement;
    bool m_delimiteur = false;
    bool m_supprimer = false;
};
