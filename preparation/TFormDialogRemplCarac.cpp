/*
 * Shows a character or form in large type and collects its replacement text with two marks, delete
 * and delimiter. The marks given to the constructor fill both the check boxes and the stored
 * results. Pressing OK copies the widgets into those results and then accepts, so a cancelled
 * dialog still returns the marks it was given and an empty replacement. Ticking delete clears the
 * delimiter mark.
 */
#include "TFormDialogRemplCarac.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormDialogRemplCarac::TFormDialogRemplCarac(QWidget* owner, bool cacheDelimiteur, bool supprimer, bool delimiteur,
                                             const QString& texte)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_texte(texte), m_delimiteur(delimiteur),
      m_supprimer(supprimer)
{
    setObjectName(QStringLiteral("FormDialogRemplCarac"));
    // Without a border of the window system: a thin line shows where it ends.
    setStyleSheet(QStringLiteral("TFormDialogRemplCarac { background: rgb(255, 251, 240); border: 1px solid gray; }"));
    auto* grille = new QGridLayout(this);
    LabelRappelCarac = new QLabel(texte, this);
    LabelRappelCarac->setObjectName(QStringLiteral("LabelRappelCarac"));
    QFont grand = LabelRappelCarac->font();
    grand.setPixelSize(40);
    LabelRappelCarac->setFont(grand);
    LabelRappelCarac->setAlignment(Qt::AlignCenter);
    // Without this, QLabel guesses the format, and a form such as "<b>" could be taken for markup
    // instead of being shown as it is.
    LabelRappelCarac->setTextFormat(Qt::PlainText);
    grille->addWidget(LabelRappelCarac, 0, 0, 1, 2);
    LabelCaractereARemplacerTitre = new QLabel(QStringLiteral("Remplacer par : "), this);
    LabelCaractereARemplacerTitre->setObjectName(QStringLiteral("LabelCaractereARemplacerTitre"));
    grille->addWidget(LabelCaractereARemplacerTitre, 1, 0);
    EditCaracDeRemplacement = new QLineEdit(this);
    EditCaracDeRemplacement->setObjectName(QStringLiteral("EditCaracDeRemplacement"));
    grille->addWidget(EditCaracDeRemplacement, 1, 1);
    CheckBoxSupprimer = new QCheckBox(QStringLiteral("Supprimer"), this);
    CheckBoxSupprimer->setObjectName(QStringLiteral("CheckBoxSupprimer"));
    CheckBoxSupprimer->setChecked(supprimer);
    grille->addWidget(CheckBoxSupprimer, 2, 0);
    CheckBoxDelimiteur = new QCheckBox(QStringLiteral("Délimiteur"), this);
    CheckBoxDelimiteur->setObjectName(QStringLiteral("CheckBoxDelimiteur"));
    CheckBoxDelimiteur->setChecked(delimiteur);
    // A hidden box keeps its state and is still read on OK: a delimiter mark passed in as true
    // comes back true unless the user ticks delete, which clears the hidden box too.
    CheckBoxDelimiteur->setVisible(!cacheDelimiteur);
    grille->addWidget(CheckBoxDelimiteur, 2, 1);
    LabelCaractereARemplacer = new QLabel(this);
    LabelCaractereARemplacer->setObjectName(QStringLiteral("LabelCaractereARemplacer"));
    grille->addWidget(LabelCaractereARemplacer, 3, 0, 1, 2);
    auto* boutons = new QHBoxLayout;
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    // Enter in the edit line presses OK.
    ButtonOK->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Annuler"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    boutons->addStretch(1);
    boutons->addWidget(ButtonOK);
    boutons->addWidget(Button2);
    grille->addLayout(boutons, 4, 0, 1, 2);

    // The results are stored before accept, since the caller reads them once the dialog has
    // closed; ButtonOKClick alone does not close it.
    connect(ButtonOK, &QPushButton::clicked, this, [this] {
        ButtonOKClick();
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &TFormDialogRemplCarac::Button2Click);
    // The clicked signal reacts to the user only, so the setChecked calls above do not run the
    // handler.
    connect(CheckBoxSupprimer, &QCheckBox::clicked, this, &TFormDialogRemplCarac::CheckBoxSupprimerClick);
}

void TFormDialogRemplCarac::ButtonOKClick()
{
    // Spaces at both ends are dropped: " a " gives "a", and an entry made only of spaces comes
    // back empty.
    m_remplacement = EditCaracDeRemplacement->text().trimmed();
    m_supprimer = CheckBoxSupprimer->isChecked();
    m_delimiteur = CheckBoxDelimiteur->isChecked();
}

void TFormDialogRemplCarac::Button2Click()
{
    reject();
}

void TFormDialogRemplCarac::CheckBoxSupprimerClick()
{
    // Works in one direction: unticking delete does not bring back a delimiter mark cleared
    // earlier.
    if (CheckBoxSupprimer->isChecked())
        CheckBoxDelimiteur->setChecked(false);
}
