/*
 * Runs a modal dialog that writes into settings held by reference. The two minima and the check
 * box are copied only by OK, while PanelColorClick changes the colour at once and passes it to the
 * callback. Every way out goes through done(), with 1 for OK and 2 for reject(). The settings
 * object and the dialogue service must outlive the dialog.
 */
#include "TFenOptionsAffTresseChrono.h"

#include "Utilsq3.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

TFenOptionsAffTresseChrono::TFenOptionsAffTresseChrono(QWidget* owner, ReglagesTresse& reglages,
                                                       std::function<void(TCouleur)> couleurChoisie,
                                                       DialoguesUtilisateur& utilisateur)
    : QDialog(owner), m_reglages(reglages), m_couleurChoisie(std::move(couleurChoisie)), m_utilisateur(utilisateur)
{
    setObjectName(QStringLiteral("FenOptionsAffTresseChrono"));
    setWindowTitle(QStringLiteral("Options d'affichage"));
    LabelFreqMin = new QLabel(QStringLiteral("F>="), this);
    LabelSpecMin = new QLabel(QStringLiteral("S+>="), this);
    SpinFreqMin = new QSpinBox(this);
    SpinSpecMin = new QSpinBox(this);
    for (QSpinBox* s : {SpinFreqMin, SpinSpecMin}) {
        // No bounds of their own: any whole number is a minimum.
        s->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        // The range comes first, because a spin box holds its value inside the range. Both fields
        // start at 10, whatever the settings contain.
        s->setValue(10);
    }
    SpinFreqMin->setObjectName(QStringLiteral("SpinFreqMin"));
    SpinSpecMin->setObjectName(QStringLiteral("SpinSpecMin"));
    CheckBoxSR = new QCheckBox(QStringLiteral("Inclure SR"), this);
    CheckBoxSR->setChecked(true);
    PanelColor = new QPushButton(this);
    PanelColor->setObjectName(QStringLiteral("PanelColor"));
    PanelColor->setFixedSize(48, 24);
    BitBtnOKCorpus = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOKCorpus->setDefault(true);
    BitBtnCancel = new QPushButton(QStringLiteral("Annuler"), this);

    auto* grille = new QGridLayout;
    grille->addWidget(LabelFreqMin, 0, 0);
    grille->addWidget(SpinFreqMin, 0, 1);
    grille->addWidget(LabelSpecMin, 1, 0);
    grille->addWidget(SpinSpecMin, 1, 1);
    grille->addWidget(CheckBoxSR, 2, 0, 1, 2);
    grille->addWidget(PanelColor, 3, 0, 1, 2);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BitBtnOKCorpus);
    boutons->addWidget(BitBtnCancel);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(grille);
    tout->addLayout(boutons);
    montreCouleur();

    connect(BitBtnOKCorpus, &QPushButton::clicked, this, &TFenOptionsAffTresseChrono::BitBtnOKCorpusClick);
    // reject() is overridden to call done(2), so the Escape key gives the same result as this
    // button.
    connect(BitBtnCancel, &QPushButton::clicked, this, &TFenOptionsAffTresseChrono::reject);
    connect(PanelColor, &QPushButton::clicked, this, &TFenOptionsAffTresseChrono::PanelColorClick);
}

int TFenOptionsAffTresseChrono::Execute()
{
    adjustSize();
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        // The size was adjusted first, so width() is final here: a dialog of 300 by 200 on a
        // screen of 1920 by 1080 goes to 810, 440.
        const QRect r = ecran->geometry();
        move(r.width() / 2 - width() / 2, r.height() / 2 - height() / 2);
    }
    return m_utilisateur.ExecuteDialogue(*this);
}

void TFenOptionsAffTresseChrono::BitBtnOKCorpusClick()
{
    m_reglages.freqMin = SpinFreqMin->value();
    m_reglages.specifMin = SpinSpecMin->value();
    m_reglages.avecSegments = CheckBoxSR->isChecked();
    done(1);
}

void TFenOptionsAffTresseChrono::PanelColorClick()
{
    // The colour is passed by reference and changed in place; a refused choice leaves the button
    // and the callback alone.
    if (!m_utilisateur.ChoisitCouleur(this, m_reglages.couleur))
        return;
    // Calling an empty std::function would throw, so a caller may pass none.
    if (m_couleurChoisie)
        m_couleurChoisie(m_reglages.couleur);
    montreCouleur();
}

void TFenOptionsAffTresseChrono::montreCouleur()
{
    // name() gives the #rrggbb form that a style sheet expects.
    PanelColor->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid gray").arg(VersQColor(m_reglages.couleur).name()));
}
