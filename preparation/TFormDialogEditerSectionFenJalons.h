#pragma once
// Edits one cell of the key inventory in a large text box; its save button hands the text back
// to the key grid.

#include <QDialog>
#include <QString>

#include <functional>

class QPushButton;
class QTextEdit;

class TFormDialogEditerSectionFenJalons : public QDialog {
    Q_OBJECT
public:
    TFormDialogEditerSectionFenJalons(QWidget* owner, int colonne, int ligne, const QString& texte);

    void ButtonFontMoinsClick();
    void ButtonFontPlusClick();
    void Button2Click();

    // Takes the edited text (line breaks as CR LF) for the cell of that row and column.
    std::function<void(int ligne, int colonne, const QString& texte)> MajCelluleJalons;

    int Colonne() const { return m_colonne; }
    int Ligne() const { return m_ligne; }

    QTextEdit* RichEditSection = nullptr;
    QPushButton* ButtonFontMoins = nullptr;
    QPushButton* ButtonFontPlus = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;

private:
    int m_colonne;
    int m_ligne;
};
