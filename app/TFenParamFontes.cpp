/*
 * Edits two fonts and their sizes, starting from the values passed in, and hands them back only on
 * OK. The helpers Taille and Liste build the size boxes and font lists alike for the interface and
 * the results. BitBtnOKClick gives the four values to the owner through FixeFontes, while
 * BitBtnAnnulerClick closes without touching it.
 */
#include "TFenParamFontes.h"

#include "InterfaceMessages.h"
#include "TFenConfiguration.h"
#include "TFenPolice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

const QColor kCreme(255, 251, 240);

QSpinBox* Taille(QWidget* parent, const char* nom, int32_t valeur)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(nom));
    // The range comes before the value, because setValue clamps to the range in force: a spin box
    // starts with 0 to 99. A size outside the limits is shown as the nearest limit.
    s->setRange(TFenPolice::kTailleMin, TFenPolice::kTailleMax);
    s->setValue(valeur);
    return s;
}

QComboBox* Liste(QWidget* parent, const char* nom, const QString& police)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(nom));
    // The width follows the fixed count of 24 characters set below, not the longest font name, so
    // one long name cannot stretch the dialog.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(24);
    RemplitPolices(c, police);
    return c;
}

}  // namespace

// The results values come before the interface ones here, while FixeFontes takes the interface
// first. The pairs have the same types, so a swap would compile.
TFenParamFontes::TFenParamFontes(TFenConfiguration* owner, int32_t tailleResultats, int32_t tailleInterface,
                                 const QString& policeResultats, const QString& policeInterface)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_configuration(owner)
{
    setObjectName(QStringLiteral("FenParamFontes"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kCreme);
    setPalette(p);
    // The captions come from the owner's table; with no owner or no table they are empty.
    const InterfaceMessages* messages = owner ? owner->Messages() : nullptr;
    const auto message = [messages](int32_t n) { return messages ? messages->RetourneMessage(n) : QString(); };

    LabelPoliceInterface = new QLabel(message(321), this);
    LabelPoliceInterface->setObjectName(QStringLiteral("LabelPoliceInterface"));
    ComboBoxPoliceInterface = Liste(this, "ComboBoxPoliceInterface", policeInterface);
    CSpinEditTaillePoliceInterface = Taille(this, "CSpinEditTaillePoliceInterface", tailleInterface);
    LabelPoliceResultats = new QLabel(message(322), this);
    LabelPoliceResultats->setObjectName(QStringLiteral("LabelPoliceResultats"));
    ComboBoxPoliceResu = Liste(this, "ComboBoxPoliceResu", policeResultats);
    CSpinEditTaillePoliceResultats = Taille(this, "CSpinEditTaillePoliceResultats", tailleResultats);
    BitBtnOK = new QPushButton(message(169), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setDefault(true);
    BitBtnAnnuler = new QPushButton(message(64), this);
    BitBtnAnnuler->setObjectName(QStringLiteral("BitBtnAnnuler"));

    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(5, 5, 5, 5);
    grille->addWidget(LabelPoliceInterface, 0, 0);
    grille->addWidget(ComboBoxPoliceInterface, 0, 1);
    grille->addWidget(CSpinEditTaillePoliceInterface, 0, 2);
    grille->addWidget(LabelPoliceResultats, 1, 0);
    grille->addWidget(ComboBoxPoliceResu, 1, 1);
    grille->addWidget(CSpinEditTaillePoliceResultats, 1, 2);
    grille->setColumnStretch(1, 1);
    grille->setRowStretch(2, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(BitBtnOK);
    boutons->addWidget(BitBtnAnnuler);
    grille->addLayout(boutons, 3, 0, 1, 3);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFenParamFontes::BitBtnOKClick);
    connect(BitBtnAnnuler, &QPushButton::clicked, this, &TFenParamFontes::BitBtnAnnulerClick);
    // 520 by 178 is a floor: a size hint of 480 by 190 gives 520 by 190, so longer translated
    // captions are not cut.
    resize(std::max(520, sizeHint().width()), std::max(178, sizeHint().height()));
}

// Without an owner nothing is stored, yet the dialog still ends as Accepted.
void TFenParamFontes::BitBtnOKClick()
{
    if (m_configuration)
        m_configuration->FixeFontes(ComboBoxPoliceInterface->currentText(), ComboBoxPoliceResu->currentText(),
                                    CSpinEditTaillePoliceInterface->value(), CSpinEditTaillePoliceResultats->value());
    done(QDialog::Accepted);
}

void TFenParamFontes::BitBtnAnnulerClick()
{
    done(QDialog::Rejected);
}
