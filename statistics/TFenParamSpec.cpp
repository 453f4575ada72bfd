/*
 * Gathers the settings of a specificity computation in a dialog and leaves them in public fields,
 * computing nothing itself. The four check boxes write their fields as soon as they are toggled,
 * while the threshold, the minimum frequency and the limit are copied from their spin boxes when
 * OK is clicked. The caller therefore reads the fields only after Execute has returned 1. The
 * partition serves to bound the minimum frequency and to tell whether a part is selected.
 */
#include "TFenParamSpec.h"

#include "InterfaceMessages.h"
#include "Partition.h"
#include "baseQuorix14.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The two sizes BtnAvanceClick switches between: wide with the advanced column shown, narrow with
// it hidden.
const QSize kLarge(580, 200);
const QSize kEtroite(340, 210);

}  // namespace

TFenParamSpec::TFenParamSpec(QWidget* owner, bool segmentsDisponibles, int32_t nbSelectionnees,
                             const InterfaceMessages* messages, Partition* partition,
                             DialoguesUtilisateur& utilisateur)
    : QDialog(owner), m_messages(messages), m_partition(partition), m_utilisateur(utilisateur)
{
    setObjectName(QStringLiteral("FenParamSpec"));
    // With no messages the captions are empty strings, and the dialog still works.
    const auto message = [this](int32_t n, int32_t v = 0) {
        return m_messages ? m_messages->RetourneMessage(n, v) : QString();
    };
    setWindowTitle(message(253));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 251, 240));
    setPalette(p);

    LbSeuilProba = new QLabel(message(122), this);
    CSpinEdit1 = new QSpinBox(this);
    CSpinEdit1->setRange(0, 100);
    CSpinEdit1->setValue(5);
    LabelFqMin = new QLabel(message(121), this);
    CSpinEdit2 = new QSpinBox(this);
    CSpinEdit2->setRange(1, 1'000'000'000);
    CSpinEdit2->setValue(10);
    CheckBoxInclureSegRep = new QCheckBox(message(299), this);

    ColonneAvancee = new QWidget(this);
    LabelLimiteCalcSpec = new QLabel(message(252), ColonneAvancee);
    CSpinLimiteCalcSpec = new QSpinBox(ColonneAvancee);
    CSpinLimiteCalcSpec->setRange(-150, -20);
    CSpinLimiteCalcSpec->setValue(-50);
    CheckBoxSpTot = new QCheckBox(message(126, 1), ColonneAvancee);
    CheckBoxSpChrono = new QCheckBox(message(125), ColonneAvancee);
    CheckBoxSpDiachro = new QCheckBox(message(123, 1), ColonneAvancee);

    BtnOK = new QPushButton(message(169), this);
    BtnCancel = new QPushButton(message(64), this);
    BtnAvance = new QPushButton(message(234), this);

    auto* gauche = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{LbSeuilProba, CSpinEdit1, LabelFqMin, CSpinEdit2, CheckBoxInclureSegRep})
        gauche->addWidget(w);
    gauche->addStretch();
    // The advanced column has its own layout, so hiding that one widget takes the limit and the
    // three boxes away together.
    auto* droite = new QVBoxLayout(ColonneAvancee);
    droite->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelLimiteCalcSpec, CSpinLimiteCalcSpec, CheckBoxSpTot,
                                                      CheckBoxSpChrono, CheckBoxSpDiachro})
        droite->addWidget(w);
    droite->addStretch();
    auto* colonnes = new QHBoxLayout;
    colonnes->addLayout(gauche, 1);
    colonnes->addWidget(ColonneAvancee, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(BtnAvance);
    boutons->addStretch();
    boutons->addWidget(BtnOK);
    boutons->addWidget(BtnCancel);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(colonnes, 1);
    tout->addLayout(boutons);

    // A disabled box cannot be toggled by the user, so without segments InclureSegRep keeps its
    // initial false.
    CheckBoxInclureSegRep->setEnabled(segmentsDisponibles);
    CheckBoxSpDiachro->setEnabled(nbSelectionnees >= 1);
    resize(kLarge);

    connect(CheckBoxSpTot, &QCheckBox::toggled, this, [this](bool b) { SpTot = b; });
    connect(CheckBoxSpChrono, &QCheckBox::toggled, this, [this](bool b) { SpChrono = b; });
    connect(CheckBoxSpDiachro, &QCheckBox::toggled, this, [this](bool b) { SpDiachro = b; });
    connect(CheckBoxInclureSegRep, &QCheckBox::toggled, this, [this](bool b) { InclureSegRep = b; });
    connect(BtnAvance, &QPushButton::clicked, this, &TFenParamSpec::BtnAvanceClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFenParamSpec::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFenParamSpec::BtnCancelClick);

    // Creation: centred on the screen, the minimum frequency bounded by the base's highest one.
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect r = ecran->geometry();
        // Uses the dialog's size, so it must follow the resize above: 580 by 200 on a 1920 by 1080
        // screen goes to 670, 440.
        move(r.width() / 2 - width() / 2, r.height() / 2 - height() / 2);
    }
    // setRange clamps the current value: with a highest frequency of 7 the initial 10 becomes 7.
    // Without a partition or a base the bound is 1, and std::max keeps the range valid if the base
    // answers 0.
    const int32_t fmax = m_partition && m_partition->Base ? m_partition->Base->Fmax() : 1;
    CSpinEdit2->setRange(1, std::max(fmax, 1));
}

int TFenParamSpec::Execute()
{
    return m_utilisateur.ExecuteDialogue(*this);
}

void TFenParamSpec::BtnAvanceClick()
{
    // isHidden tells the column's own state, whereas isVisible would also be false while the
    // dialog itself is not shown. The column starts shown, so the first click hides it.
    const bool large = ColonneAvancee->isHidden();
    ColonneAvancee->setVisible(large);
    const QSize cible = large ? kLarge : kEtroite;
    // The layout keeps whatever the captions of the language need.
    resize(cible.expandedTo(minimumSizeHint()));
}

void TFenParamSpec::BtnOKClick()
{
    FqMin = CSpinEdit2->value();
    Seuil = CSpinEdit1->value();
    LimiteCalcSpec = CSpinLimiteCalcSpec->value();
    // Stays true without a partition. With one, it is true when no part has a nonzero mark, which
    // includes an empty list.
    pasDeSelection = true;
    if (m_partition)
        pasDeSelection = std::none_of(m_partition->PartiesSelectionnees.begin(), m_partition->PartiesSelectionnees.end(),
                                      [](uint8_t s) { return s != 0; });
    hide();
    // Comes after the fields are filled, because it ends the modal run and the caller reads them
    // next. The 1 equals QDialog::Accepted.
    done(1);
}

void TFenParamSpec::BtnCancelClick()
{
    done(QDialog::Rejected);
}
