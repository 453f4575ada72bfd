/*
 * Lets the user pick or type an encoding in an editable list and keeps the part of the entry
 * before its opening parenthesis. The event filter watches both the list and its edit line; a
 * press of Enter there stores the name in encodage and accepts the dialog. Closing it any other
 * way leaves encodage untouched.
 */
#include "TFormDialogRemplEncodage.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

TFormDialogRemplEncodage::TFormDialogRemplEncodage(QWidget* owner, const QStringList& encodages)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormDialogRemplEncodage"));
    setStyleSheet(QStringLiteral("TFormDialogRemplEncodage { border: 1px solid gray; }"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    ComboBoxRemplaceEncodage = new QComboBox(this);
    ComboBoxRemplaceEncodage->setObjectName(QStringLiteral("ComboBoxRemplaceEncodage"));
    ComboBoxRemplaceEncodage->setEditable(true);
    ComboBoxRemplaceEncodage->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxRemplaceEncodage->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBoxRemplaceEncodage->addItems(encodages);
    // Index -1 means no selection, for an empty list.
    ComboBoxRemplaceEncodage->setCurrentIndex(encodages.isEmpty() ? -1 : 0);
    v->addWidget(ComboBoxRemplaceEncodage);
    v->addStretch(1);
    ComboBoxRemplaceEncodage->installEventFilter(this);
    // The edit line has its own key events, and it exists only once the list is editable.
    ComboBoxRemplaceEncodage->lineEdit()->installEventFilter(this);
}

bool TFormDialogRemplEncodage::eventFilter(QObject* objet, QEvent* evenement)
{
    // Enter would otherwise press the dialog's default button first.
    if (evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            ComboBoxRemplaceEncodageKeyUp(touche);
            // The press is consumed, so neither the list nor the dialog handles it a second time.
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void TFormDialogRemplEncodage::ComboBoxRemplaceEncodageKeyUp(int touche)
{
    if (touche != Qt::Key_Return && touche != Qt::Key_Enter)
        return;
    const QString texte = ComboBoxRemplaceEncodage->currentText();
    const qsizetype parenthese = texte.indexOf(u'(');
    // For "UTF-8 (Unicode)" the parenthesis is at index 6, so left gives "UTF-8 " and trimming
    // gives "UTF-8"; an entry without a parenthesis gives an empty name.
    encodage = parenthese < 0 ? QString() : texte.left(parenthese).trimmed();
    accept();
}
