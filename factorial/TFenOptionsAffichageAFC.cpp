/*
 * Lets the user pick one display mode each for the parts, the terms and the classes of a map, in
 * three drop-down lists. The constructor selects the modes it was given, Execute runs the dialog,
 * and BitBtnOKCorpusClick copies the list indexes into the public mode fields, then passes them to
 * the map. Cancel goes straight to reject, so the fields keep their starting values and the map is
 * not called.
 */
#include "TFenOptionsAffichageAFC.h"

#include "InterfaceMessages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TFenOptionsAffichageAFC::TFenOptionsAffichageAFC(QWidget* owner, ProprietaireOptionsAFC* carte,
                                                 const InterfaceMessages* messages, int32_t parties,
                                                 int32_t termes, int32_t classes, DialoguesUtilisateur& utilisateur)
    : QDialog(owner),
      modeParties(parties),
      modeTermes(termes),
      modeClasses(classes),
      m_carte(carte),
      m_messages(messages),
      m_utilisateur(utilisateur)
{
    setObjectName(QStringLiteral("FenOptionsAffichageAFC"));
    // Without a message table each caption is empty, but the lists still get three items, so an
    // index keeps its meaning.
    const auto m = [this](int32_t n) { return m_messages ? m_messages->RetourneMessage(n, 0) : QString(); };
    setWindowTitle(m(300));
    LabelParties = new QLabel(m(262), this);
    LabelTermes = new QLabel(m(14), this);
    LabelClasses = new QLabel(m(270), this);
    ComboBoxParties = new QComboBox(this);
    ComboBoxTermes = new QComboBox(this);
    ComboBoxClasses = new QComboBox(this);
    // Shown, hidden, removed: the item index is the mode.
    const std::pair<QComboBox*, int32_t> listes[] = {
        {ComboBoxParties, parties}, {ComboBoxTermes, termes}, {ComboBoxClasses, classes}};
    for (const auto& [liste, mode] : listes) {
        liste->clear();
        liste->addItems({m(107), m(222), m(68)});
        // The clamp keeps an item selected whatever mode comes in: -1 selects item 0 and 5 selects
        // item 2, so OK reads back 0, 1 or 2.
        liste->setCurrentIndex(std::clamp(mode, 0, 2));
    }
    BitBtnOKCorpus = new QPushButton(m(169), this);
    BitBtnOKCorpus->setDefault(true);
    BitBtnCancel = new QPushButton(m(64), this);

    auto* champs = new QFormLayout;
    champs->addRow(LabelParties, ComboBoxParties);
    champs->addRow(LabelTermes, ComboBoxTermes);
    champs->addRow(LabelClasses, ComboBoxClasses);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BitBtnOKCorpus);
    boutons->addWidget(BitBtnCancel);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(champs);
    tout->addLayout(boutons);

    connect(BitBtnOKCorpus, &QPushButton::clicked, this, &TFenOptionsAffichageAFC::BitBtnOKCorpusClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TFenOptionsAffichageAFC::Execute()
{
    return m_utilisateur.ExecuteDialogue(*this);
}

void TFenOptionsAffichageAFC::BitBtnOKCorpusClick()
{
    modeParties = ComboBoxParties->currentIndex();
    modeTermes = ComboBoxTermes->currentIndex();
    modeClasses = ComboBoxClasses->currentIndex();
    // The fields are set even without a map, and the map is called before the dialog closes.
    if (m_carte)
        m_carte->appliquerOptionsAffichage(modeParties, modeTermes, modeClasses);
    accept();
}
