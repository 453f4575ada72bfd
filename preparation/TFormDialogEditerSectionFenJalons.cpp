/*
 * Edits the text of one grid cell in a large plain-text box and hands the result back through a
 * callback. The constructor stores the cell's column and row, fills the box and wires the buttons.
 * The size buttons change only the font of the box, while saving converts the line breaks, calls
 * MajCelluleJalons with the stored position and closes the dialog as accepted. Cancelling closes
 * it without calling back.
 */
#include "TFormDialogEditerSectionFenJalons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

TFormDialogEditerSectionFenJalons::TFormDialogEditerSectionFenJalons(QWidget* owner, int colonne, int ligne,
                                                                     const QString& texte)
    : QDialog(owner, Qt::Tool), m_colonne(colonne), m_ligne(ligne)
{
    setObjectName(QStringLiteral("FormDialogEditerSectionFenJalons"));
    resize(700, 420);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    auto* haut = new QHBoxLayout;
    haut->setContentsMargins(4, 4, 4, 4);
    // Takes the member pointer by reference, so creating the button also fills the field that the
    // connections below use.
    const auto bouton = [this, haut](QPushButton*& b, const char* nom, const QString& titre) {
        b = new QPushButton(titre, this);
        b->setObjectName(QString::fromLatin1(nom));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of them.
        b->setAutoDefault(false);
        haut->addWidget(b);
    };
    bouton(ButtonFontMoins, "ButtonFontMoins", QStringLiteral("-"));
    bouton(ButtonFontPlus, "ButtonFontPlus", QStringLiteral("+"));
    haut->addStretch(1);
    bouton(Button2, "Button2", QStringLiteral("Enregistrer"));
    bouton(Button1, "Button1", QStringLiteral("Annuler"));
    bouton(Button3, "Button3", QStringLiteral("Annuler"));
    disposition->addLayout(haut);
    RichEditSection = new QTextEdit(this);
    RichEditSection->setObjectName(QStringLiteral("RichEditSection"));
    // Pasted formatted text comes in as plain text, matching what the save reads back.
    RichEditSection->setAcceptRichText(false);
    QPalette p = RichEditSection->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 238));
    RichEditSection->setPalette(p);
    RichEditSection->setPlainText(texte);
    QFont f = RichEditSection->font();
    f.setPointSize(20);
    RichEditSection->setFont(f);
    disposition->addWidget(RichEditSection, 1);

    connect(ButtonFontMoins, &QPushButton::clicked, this, &TFormDialogEditerSectionFenJalons::ButtonFontMoinsClick);
    connect(ButtonFontPlus, &QPushButton::clicked, this, &TFormDialogEditerSectionFenJalons::ButtonFontPlusClick);
    connect(Button2, &QPushButton::clicked, this, &TFormDialogEditerSectionFenJalons::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormDialogEditerSectionFenJalons::ButtonFontMoinsClick()
{
    QFont f = RichEditSection->font();
    // The widget's own font holds the current size, so there is no separate counter: 20 becomes
    // 19, and 1 stays 1 because Qt refuses a point size of zero or less.
    f.setPointSize(std::max(1, f.pointSize() - 1));
    RichEditSection->setFont(f);
}

void TFormDialogEditerSectionFenJalons::ButtonFontPlusClick()
{
    QFont f = RichEditSection->font();
    f.setPointSize(f.pointSize() + 1);
    RichEditSection->setFont(f);
}

void TFormDialogEditerSectionFenJalons::Button2Click()
{
    QString texte = RichEditSection->toPlainText();
    // toPlainText separates lines with LF alone, so "a\nb" is handed over as "a\r\nb".
    texte.replace(u'\n', QStringLiteral("\r\n"));
    // The callback is optional; the row goes first here, whereas the constructor takes the column
    // first.
    if (MajCelluleJalons)
        MajCelluleJalons(m_ligne, m_colonne, texte);
    accept();
}
