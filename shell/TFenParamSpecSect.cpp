/*
 * Builds a modal dialog with two number fields and leaves them for the caller to read, since OK
 * stores nothing itself. The captions come from the message table, and Execute hands the dialog to
 * the dialogue service, which returns the code given to done(). The dialog must therefore still
 * exist when the fields are read.
 */
#include "TFenParamSpecSect.h"

#include "InterfaceMessages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

TFenParamSpecSect::TFenParamSpecSect(QWidget* owner, const InterfaceMessages* messages,
                                     DialoguesUtilisateur& utilisateur)
    : QDialog(owner), m_utilisateur(utilisateur)
{
    setObjectName(QStringLiteral("FenParamSpecSect"));
    // Without a message table the captions are empty and the dialog still works.
    const auto message = [messages](int32_t n, int32_t v = 0) {
        return messages ? messages->RetourneMessage(n, v) : QString();
    };
    setWindowTitle(message(253));
    LbSeuilProba = new QLabel(message(122, 1), this);
    LabelFreqMin = new QLabel(message(121), this);
    CSpinEdit1 = new QSpinBox(this);
    CSpinEdit1->setRange(0, 100);
    CSpinEdit1->setValue(5);
    CSpinEdit2 = new QSpinBox(this);
    CSpinEdit2->setRange(1, 1'000'000'000);
    CSpinEdit2->setValue(2);
    BtnOK = new QPushButton(message(169), this);
    BtnCancel = new QPushButton(message(64), this);
    auto* grille = new QGridLayout(this);
    grille->addWidget(LbSeuilProba, 0, 0);
    grille->addWidget(LabelFreqMin, 0, 1);
    grille->addWidget(CSpinEdit1, 1, 0);
    grille->addWidget(CSpinEdit2, 1, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnOK);
    boutons->addWidget(BtnCancel);
    grille->addLayout(boutons, 2, 0, 1, 2);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(2); });
    // Placed at the centre of the main window.
    if (owner) {
        // The size must be settled before width() and height() are used to centre the dialog.
        // Without an owner no position is set.
        adjustSize();
        const QPoint centre = owner->mapToGlobal(owner->rect().center());
        move(centre.x() - width() / 2, centre.y() - height() / 2);
    }
}

int TFenParamSpecSect::Execute()
{
    return m_utilisateur.ExecuteDialogue(*this);
}
