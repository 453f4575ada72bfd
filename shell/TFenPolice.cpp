/*
 * Offers a font name and a size and passes both to a callback when OK is pressed. RemplitPolices
 * fills the name list, and the dialog keeps no result of its own: closing it another way calls
 * nothing.
 */
#include "TFenPolice.h"

#include "InterfaceMessages.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

void RemplitPolices(QComboBox* liste, const QString& courante)
{
    liste->clear();
    // The current name is added even when the system does not have that font, so it can still be
    // kept.
    liste->addItem(courante);
    liste->addItems(QFontDatabase::families());
    liste->setCurrentIndex(0);
}

TFenPolice::TFenPolice(QWidget* owner, const QString& police, int32_t taille, const InterfaceMessages* messages,
                       std::function<void(const QString&, int32_t)> fixePolice)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_fixePolice(std::move(fixePolice))
{
    setObjectName(QStringLiteral("FenPolice"));
    setWindowTitle(messages ? messages->RetourneMessage(26) : QString());
    ComboBoxNomPolice = new QComboBox(this);
    ComboBoxNomPolice->setObjectName(QStringLiteral("ComboBoxNomPolice"));
    // The box takes its width from 24 characters instead of from the longest font name.
    ComboBoxNomPolice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBoxNomPolice->setMinimumContentsLength(24);
    RemplitPolices(ComboBoxNomPolice, police);
    SpinEditTaillePolice = new QSpinBox(this);
    SpinEditTaillePolice->setObjectName(QStringLiteral("SpinEditTaillePolice"));
    SpinEditTaillePolice->setRange(kTailleMin, kTailleMax);
    SpinEditTaillePolice->setValue(taille);
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setDefault(true);
    auto* ligne = new QHBoxLayout(this);
    ligne->addWidget(ComboBoxNomPolice, 1);
    ligne->addWidget(SpinEditTaillePolice);
    ligne->addWidget(BitBtnOK);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFenPolice::BitBtnOKClick);
    // A size hint of 380 gives a width of 411, and one of 430 gives 430.
    resize(std::max(411, sizeHint().width()), 56);
}

void TFenPolice::BitBtnOKClick()
{
    // The callback runs before the dialog closes, while both fields can still be read.
    if (m_fixePolice)
        m_fixePolice(ComboBoxNomPolice->currentText(), SpinEditTaillePolice->value());
    done(QDialog::Accepted);
}
