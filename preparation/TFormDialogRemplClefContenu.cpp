/*
 * Lets the user pick or type one value in an editable list that fills a small window. The chosen
 * text is copied at construction and again on each change of the list's text, so Choix follows the
 * typing even before the dialog closes. An event filter on the list and its edit line swallows the
 * press of Enter and accepts on its release; a mouse press that reaches the window accepts too.
 */
#include "TFormDialogRemplClefContenu.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

TFormDialogRemplClefContenu::TFormDialogRemplClefContenu(QWidget* owner, const QStringList& textes)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormDialogRemplClefContenu"));
    setFixedSize(254, 24);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    ComboBoxRemplaceClefContenu = new QComboBox(this);
    ComboBoxRemplaceClefContenu->setObjectName(QStringLiteral("ComboBoxRemplaceClefContenu"));
    ComboBoxRemplaceClefContenu->setEditable(true);
    // The typed text stays as typed: Enter must not add it to the list.
    ComboBoxRemplaceClefContenu->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxRemplaceClefContenu->addItems(textes);
    if (!textes.isEmpty())
        ComboBoxRemplaceClefContenu->setCurrentIndex(0);
    // The change signal is connected only further down, so the first text is copied by hand; an
    // empty list gives an empty choice.
    m_choix = ComboBoxRemplaceClefContenu->currentText();
    disposition->addWidget(ComboBoxRemplaceClefContenu);
    // The keys reach the box that has the focus, the list or its edit line.
    ComboBoxRemplaceClefContenu->installEventFilter(this);
    // The edit line exists only because the list was made editable above, so this must stay after
    // setEditable.
    ComboBoxRemplaceClefContenu->lineEdit()->installEventFilter(this);
    connect(ComboBoxRemplaceClefContenu, &QComboBox::currentTextChanged, this,
            &TFormDialogRemplClefContenu::ComboBoxRemplaceClefContenuChange);
}

void TFormDialogRemplClefContenu::ComboBoxRemplaceClefContenuChange()
{
    m_choix = ComboBoxRemplaceClefContenu->currentText();
}

void TFormDialogRemplClefContenu::ComboBoxRemplaceClefContenuKeyUp(int touche)
{
    // Qt tells the main Enter key (Key_Return) from the keypad's (Key_Enter); both count.
    if (touche != Qt::Key_Return && touche != Qt::Key_Enter)
        return;
    m_choix = ComboBoxRemplaceClefContenu->currentText();
    accept();
}

void TFormDialogRemplClefContenu::FormClick()
{
    accept();
}

void TFormDialogRemplClefContenu::mousePressEvent(QMouseEvent* evenement)
{
    QDialog::mousePressEvent(evenement);
    FormClick();
}

bool TFormDialogRemplClefContenu::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::KeyRelease)
        ComboBoxRemplaceClefContenuKeyUp(static_cast<QKeyEvent*>(evenement)->key());
    // Enter is the list's to close the window, not the dialog's default button's.
    if (evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        // Returning true stops the press here; the matching release then closes the dialog.
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(objet, evenement);
}
