/*
 * Builds a small dialog that edits the label style of one map element and writes it back when
 * confirmed. The constructor only lays out the controls, with French captions and a placeholder
 * title. FixeStyleElement must therefore run before the dialog is shown, to load the values and
 * translate the captions. Until OK the edits live in the controls alone; BitBtnOKClick is the one
 * place that writes to the caller's style.
 */
#include "TFenParamAFC3.h"

#include "InterfaceMessages.h"
#include "PastilleCouleur.h"
#include "Utilsq3.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFenParamAFC3::TFenParamAFC3(QWidget* owner, const InterfaceMessages* messages, StyleElementAFC& cible,
                             DialoguesUtilisateur& utilisateur)
    : DialogueAFC(owner, messages, utilisateur), m_cible(cible)
{
    setObjectName(QStringLiteral("FenParamAFC3"));
    Panel2 = new QWidget(this);
    ColoreFond(Panel2, QColor(255, 251, 240));

    // The dots hold the title's place until FixeStyleElement sets the real one.
    LabelTitre = new QLabel(QStringLiteral("...."), Panel2);
    LabelPartieTailleFonte = new QLabel(QStringLiteral("Taille : "), Panel2);
    SpinEditTailleFonte = new QSpinBox(Panel2);
    // The range also binds values set by code: a size of 4 passed to FixeStyleElement shows as 6,
    // and OK then stores 6.
    SpinEditTailleFonte->setRange(6, 72);
    CheckBoxGras = new QCheckBox(QStringLiteral("Gras"), Panel2);
    CheckBoxItalique = new QCheckBox(QStringLiteral("Italique"), Panel2);
    LabelPartieCouleurFond = new QLabel(QStringLiteral("Fond :"), Panel2);
    ShPastilleFond = new PastilleCouleur(Panel2, utilisateur);
    LabelPartieCouleurCadre = new QLabel(QStringLiteral("Cadre :"), Panel2);
    ShPastilleCadre = new PastilleCouleur(Panel2, utilisateur);
    LabelPartiesCouleurTexte = new QLabel(QStringLiteral("Texte :"), Panel2);
    ShPastilleTexte = new PastilleCouleur(Panel2, utilisateur);
    QHBoxLayout* boutons = BoutonsOKAnnuler(Panel2);

    auto* champs = new QFormLayout;
    champs->addRow(LabelPartieTailleFonte, SpinEditTailleFonte);
    champs->addRow(CheckBoxGras);
    champs->addRow(CheckBoxItalique);
    champs->addRow(LabelPartieCouleurFond, ShPastilleFond);
    champs->addRow(LabelPartieCouleurCadre, ShPastilleCadre);
    champs->addRow(LabelPartiesCouleurTexte, ShPastilleTexte);
    auto* panneau = new QVBoxLayout(Panel2);
    panneau->addWidget(LabelTitre);
    panneau->addLayout(champs);
    panneau->addLayout(boutons);
    auto* tout = new QVBoxLayout(this);
    // Without margins Panel2 covers the whole dialog, so its cream background leaves no border of
    // another colour.
    tout->setContentsMargins(0, 0, 0, 0);
    tout->addWidget(Panel2);
}

void TFenParamAFC3::FixeStyleElement(const QString& titre1, const QString& titre2, int32_t taille, bool gras,
                                     bool italique, TCouleur fond, TCouleur cadre, TCouleur texte)
{
    SpinEditTailleFonte->setValue(taille);
    CheckBoxGras->setChecked(gras);
    CheckBoxItalique->setChecked(italique);
    ShPastilleFond->FixeCouleur(fond);
    ShPastilleCadre->FixeCouleur(cadre);
    ShPastilleTexte->FixeCouleur(texte);
    LabelTitre->setText(titre1 + QStringLiteral(" : ") + titre2);
    // The values and the title are already in place here, so without a message table the dialog
    // still works and keeps the constructor's French captions.
    if (!m_messages)
        return;
    const auto m = [this](int32_t n) { return m_messages->RetourneMessage(n, 0); };
    LabelPartieTailleFonte->setText(m(69));
    LabelPartieCouleurFond->setText(m(319));
    LabelPartieCouleurCadre->setText(m(318));
    LabelPartiesCouleurTexte->setText(m(7));
    CheckBoxGras->setText(m(316));
    CheckBoxItalique->setText(m(317));
    BitBtnAnnuler->setText(m(64));
    BitBtnOK->setText(m(169));
}

// Copies all six controls into the target before accept() closes the dialog, so a caller that sees
// it accepted finds the style complete. The text size is within 6 to 72, as the spin box allows
// nothing else.
void TFenParamAFC3::BitBtnOKClick()
{
    m_cible.tailleFonteElementAFC = SpinEditTailleFonte->value();
    m_cible.grasElementAFC = CheckBoxGras->isChecked();
    m_cible.italiqueElementAFC = CheckBoxItalique->isChecked();
    m_cible.couleurFondElementAFC = ShPastilleFond->Couleur();
    m_cible.couleurCadreElementAFC = ShPastilleCadre->Couleur();
    m_cible.couleurTexteElementAFC = ShPastilleTexte->Couleur();
    accept();
}
