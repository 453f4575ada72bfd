/*
 * Lets the user choose what part of a base to export and where to, and leaves the answers in
 * public fields for the caller. The clicks of the radio buttons and boxes set choix and the
 * section options, Button1Click loads an order file, and BtnOKClick settles the final choice and
 * asks for the output path. Only the permutation is written here, by ExportePermutation, which
 * needs the order file, the output path and the base. Messages and file dialogs go through the
 * HoteExport given to the constructor.
 */
#include "TFenParamExport.h"

#include "CurseurSablier.h"
#include "ExportTexte.h"
#include "InterfaceMessages.h"
#include "baseQuorix14.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFenParamExport::TFenParamExport(QWidget* owner, HoteExport hote) : QDialog(owner), m_hote(std::move(hote))
{
    setObjectName(QStringLiteral("FenParamExport"));
    setWindowTitle(Message(282));
    const auto radio = [this](const char* nom, const QString& texte) {
        auto* r = new QRadioButton(texte, this);
        r->setObjectName(QString::fromLatin1(nom));
        return r;
    };
    const auto coche = [this](const char* nom, const QString& texte) {
        auto* c = new QCheckBox(texte, this);
        c->setObjectName(QString::fromLatin1(nom));
        return c;
    };
    RadioButtonExporterToutCorpus = radio("RadioButtonExporterToutCorpus", QStringLiteral("Exporter tout le corpus"));
    RadioButtonExporterPermutation = radio("RadioButtonExporterPermutation", QStringLiteral("Exporter permutation"));
    RadioButtonExporterSections = radio("RadioButtonExporterSections", QStringLiteral("Exporter sections"));
    RadioButtonExporterPartiesSelectionnees =
        radio("RadioButtonExporterPartiesSelectionnees", QStringLiteral("Exporter parties sélectionnées"));
    CheckBoxSelec = coche("CheckBoxSelec", QStringLiteral("sélectionnées"));
    CheckBoxColor = coche("CheckBoxColor", QStringLiteral("coloriées"));
    CheckBoxExportVierges = coche("CheckBoxExportVierges", QStringLiteral("vierges"));
    Button1 = new QPushButton(QStringLiteral("order file"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    BtnOK = new QPushButton(Message(169), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(Message(64), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto* grille = new QGridLayout;
    grille->addWidget(RadioButtonExporterToutCorpus, 0, 0);
    grille->addWidget(RadioButtonExporterPermutation, 1, 0);
    grille->addWidget(Button1, 1, 1, Qt::AlignLeft);
    grille->addWidget(RadioButtonExporterSections, 2, 0);
    auto* options = new QHBoxLayout;
    for (QCheckBox* c : {CheckBoxSelec, CheckBoxColor, CheckBoxExportVierges})
        options->addWidget(c);
    options->addStretch(1);
    grille->addLayout(options, 2, 1);
    grille->addWidget(RadioButtonExporterPartiesSelectionnees, 3, 0);
    grille->setColumnStretch(1, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(BtnOK);
    boutons->addWidget(BtnCancel);
    auto* vertical = new QVBoxLayout(this);
    vertical->addLayout(grille);
    vertical->addStretch(1);
    vertical->addLayout(boutons);

    connect(RadioButtonExporterToutCorpus, &QRadioButton::clicked, this,
            &TFenParamExport::RadioButtonExporterToutCorpusClick);
    connect(RadioButtonExporterSections, &QRadioButton::clicked, this, &TFenParamExport::RadioButtonExporterSectionsClick);
    // Both buttons share one handler, which sets choix to 2. BtnOKClick tells them apart
    // afterwards by turning the selected parts into 3.
    for (QRadioButton* r : {RadioButtonExporterPartiesSelectionnees, RadioButtonExporterPermutation})
        connect(r, &QRadioButton::clicked, this, &TFenParamExport::RadioButtonExporterPartiesSelectionneesClick);
    connect(CheckBoxSelec, &QCheckBox::clicked, this, &TFenParamExport::CheckBoxSelecClick);
    connect(CheckBoxColor, &QCheckBox::clicked, this, &TFenParamExport::CheckBoxColorClick);
    connect(CheckBoxExportVierges, &QCheckBox::clicked, this, &TFenParamExport::CheckBoxExportViergesClick);
    connect(Button1, &QPushButton::clicked, this, &TFenParamExport::Button1Click);
    connect(BtnOK, &QPushButton::clicked, this, &TFenParamExport::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The handlers listen to clicked, which setChecked does not emit. So choix stays at -1 until a
    // click or OK, and the two section boxes have to be greyed by hand below.
    RadioButtonExporterToutCorpus->setChecked(true);
    RadioButtonExporterPartiesSelectionnees->setEnabled(m_hote.partitionPremierOnglet);
    CheckBoxSelec->setEnabled(false);
    CheckBoxColor->setEnabled(false);
}

// Without a message table the captions are empty strings, so the dialog can still be built.
QString TFenParamExport::Message(int32_t numero) const
{
    return m_hote.messages ? m_hote.messages->RetourneMessage(numero) : QString();
}

// The section boxes are greyed but not unticked: selectionnees and coloriees keep their values,
// and a return to the sections finds the ticks as they were. The caller should therefore read them
// together with choix.
void TFenParamExport::RadioButtonExporterToutCorpusClick()
{
    choix = 0;
    CheckBoxColor->setEnabled(false);
    CheckBoxSelec->setEnabled(false);
}

void TFenParamExport::RadioButtonExporterSectionsClick()
{
    choix = 1;
    CheckBoxColor->setEnabled(true);
    CheckBoxSelec->setEnabled(true);
}

void TFenParamExport::RadioButtonExporterPartiesSelectionneesClick()
{
    choix = 2;
    CheckBoxColor->setEnabled(false);
    CheckBoxSelec->setEnabled(false);
}

void TFenParamExport::CheckBoxSelecClick()
{
    selectionnees = CheckBoxSelec->isChecked();
}

void TFenParamExport::CheckBoxColorClick()
{
    coloriees = CheckBoxColor->isChecked();
}

void TFenParamExport::CheckBoxExportViergesClick()
{
    vierges = CheckBoxExportVierges->isChecked();
}

void TFenParamExport::Button1Click()
{
    const QString dossier = m_hote.dossierBase;
    const QString choisi = m_hote.utilisateur.ChoixFichierOuverture(this, QString(), dossier, QString());
    if (choisi.isEmpty())
        return;
    // Read into a local first: a file that cannot be read leaves the previously loaded order, its
    // path and its names untouched. The three fields below are replaced together, so they describe
    // the same file.
    quorix::FichierOrdre ordre;
    if (!quorix::LitFichierOrdre(choisi, ordre)) {
        if (m_hote.signale)
            m_hote.signale(Message(584).arg(choisi), true);
        return;
    }
    cheminOrdre = choisi;
    nomTypeCle = ordre.typeCle;
    nomsParties = ordre.parties;
}

void TFenParamExport::BtnOKClick()
{
    // The buttons are read again because choix may still be -1, when the first button was never
    // clicked, or 2, when the selected parts were. Sections and permutation already have their
    // final value from their click.
    if (RadioButtonExporterToutCorpus->isChecked())
        choix = 0;
    else if (RadioButtonExporterPartiesSelectionnees->isChecked())
        choix = 3;
    const bool permutation = RadioButtonExporterPermutation->isChecked();
    // Without an order file there is nothing to write: the dialog stays for one to be loaded.
    if (permutation && cheminOrdre.isEmpty()) {
        if (m_hote.signale)
            m_hote.signale(Message(582), false);
        return;
    }
    // The folder already ends with "/", so "/data/bases/" proposes "/data/bases/exportext.txt".
    const QString propose = m_hote.dossierBase + QStringLiteral("exportext.txt");
    const QString choisi =
        m_hote.utilisateur.ChoixFichierEnregistrement(this, QString(), propose, QString(), QString());
    // A cancelled save dialog leaves cheminSortie as it was and the export dialog still ends as
    // Accepted. With a permutation and no earlier path, ExportePermutation then stops with message
    // 581.
    if (!choisi.isEmpty())
        cheminSortie = choisi;
    if (permutation)
        ExportePermutation();
    done(QDialog::Accepted);
}

// The conditions are tested again although BtnOKClick has tested the first, since the method is
// public and can be called on its own.
bool TFenParamExport::ExportePermutation()
{
    const auto dit = [this](const QString& texte, bool erreur) {
        if (m_hote.signale)
            m_hote.signale(texte, erreur);
    };
    if (cheminOrdre.isEmpty()) {
        dit(Message(582), false);
        return false;
    }
    if (cheminSortie.isEmpty()) {
        dit(Message(581), false);
        return false;
    }
    if (!m_hote.base)
        return false;
    const baseQuorix14& base = *m_hote.base;
    bool ecrit = false;
    {
        // The inner block ends the life of the wait cursor object before the error message is
        // shown.
        CurseurSablier sablier;
        // The order file holds names only: the key name is turned into a number and the part names
        // into contents in this base, at the time of writing. The order of nomsParties is the
        // order asked for.
        ecrit = quorix::ExporteSections(base, base.getNumCle(nomTypeCle), quorix::ContenusNommes(base, nomsParties),
                                        cheminSortie);
    }
    if (!ecrit)
        dit(Message(580).arg(cheminSortie), true);
    return ecrit;
}
