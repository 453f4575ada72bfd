/*
 * Builds a small modal form with two spin boxes and connects its buttons straight to accept and
 * reject. No value is copied out: the creator reads the spin boxes themselves, so the dialog must
 * still exist at that moment.
 */
#include "TFenParamSpecSect.h"

#include "InterfaceMessages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

TFenParamSpecSect::TFenParamSpecSect(QWidget* owner, const InterfaceMessages* messages) : QDialog(owner)
{
    setObjectName(QStringLiteral("FenParamSpecSect"));
    const auto texte = [messages](int32_t n, int32_t v = 0) { return messages ? messages->RetourneMessage(n, v) : QString(); };
    setWindowTitle(texte(253));
    auto* grille = new QGridLayout(this);
    LbSeuilProba = new QLabel(texte(122, 1), this);
    LabelFreqMin = new QLabel(texte(121), this);
    CSpinEdit1 = new QSpinBox(this);
    CSpinEdit1->setRange(0, 100);
    CSpinEdit1->setValue(5);
    CSpinEdit2 = new QSpinBox(this);
    // A narrower range set afterwards clamps the value below: with a maximum of 1, the 2 becomes
    // 1.
    CSpinEdit2->setRange(0, 1'000'000'000);
    CSpinEdit2->setValue(2);
    grille->addWidget(LbSeuilProba, 0, 0);
    grille->addWidget(LabelFreqMin, 0, 1);
    grille->addWidget(CSpinEdit1, 1, 0);
    grille->addWidget(CSpinEdit2, 1, 1);
    BtnOK = new QPushButton(texte(169), this);
    BtnCancel = new QPushButton(texte(64), this);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnOK);
    boutons->addWidget(BtnCancel);
    grille->addLayout(boutons, 2, 0, 1, 2);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Centred on the main window, the top-level window of the owner.
    if (QWidget* principale = owner ? owner->window() : nullptr) {
        // The dialog has not been shown yet, so its size must be settled first: rect().center() is
        // half of that size, and the move would otherwise centre a default size.
        adjustSize();
        move(principale->geometry().center() - rect().center());
    }
}
