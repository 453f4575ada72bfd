/*
 * Lists the keys of the base and returns the entry number of the one chosen. The confirming button
 * and the double click both go through prend, which looks the item's text up in the base and alone
 * sets the result. After Execute the outcome is read from confirme and CleChoisie, not from a
 * return value.
 */
#include "TFenChoixPart.h"

#include "InterfaceMessages.h"
#include "baseQuorix14.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFenChoixPart::TFenChoixPart(QWidget* owner, const baseQuorix14* base, const InterfaceMessages* messages,
                             DialoguesUtilisateur& utilisateur)
    : QDialog(owner), m_base(base), m_messages(messages), m_utilisateur(utilisateur)
{
    setObjectName(QStringLiteral("FenChoixPart"));
    const auto message = [this](int32_t n) { return m_messages ? m_messages->RetourneMessage(n) : QString(); };
    setWindowTitle(message(218));
    resize(420, 218);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 251, 240));
    setPalette(p);

    ListParts = new QListWidget(this);
    ListParts->setObjectName(QStringLiteral("ListParts"));
    ListParts->setViewMode(QListView::ListMode);
    ListParts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont police(QStringLiteral("Arial Narrow"));
    police.setBold(true);
    ListParts->setFont(police);
    BtnValide = new QPushButton(message(63), this);
    BtnAnnule = new QPushButton(message(64), this);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(ListParts);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnValide);
    boutons->addWidget(BtnAnnule);
    tout->addLayout(boutons);

    if (m_base) {
        // Keys are numbered after the forms and the punctuation: with 1000 forms, 12 punctuation
        // entries and 3 keys, they are 1012 to 1014.
        const int32_t premiere = m_base->Nbform() + m_base->Nbponct();
        for (int32_t e = premiere; e < premiere + m_base->Nbcle(); ++e)
            new QListWidgetItem(m_base->RetourneGraphie(e), ListParts);
    }
    // The first key is the one Enter takes until the user moves to another.
    if (ListParts->count() > 0)
        ListParts->setCurrentRow(0);
    ListParts->setFocus();
    connect(BtnValide, &QPushButton::clicked, this, &TFenChoixPart::BtnValideClick);
    connect(BtnAnnule, &QPushButton::clicked, this, &TFenChoixPart::BtnAnnuleClick);
    connect(ListParts, &QListWidget::itemDoubleClicked, this, &TFenChoixPart::ListPartsDblClick);
}

void TFenChoixPart::Execute()
{
    m_utilisateur.ExecuteDialogue(*this);
}

// Converts the item's text back to an entry number. The two results change only when the lookup
// succeeds; a null item, no base or a negative number leaves them as they were.
bool TFenChoixPart::prend(const QListWidgetItem* item)
{
    if (!item || !m_base)
        return false;
    const int32_t cle = m_base->getNumCle(item->text());
    if (cle < 0)
        return false;
    CleChoisie = cle;
    confirme = true;
    return true;
}

void TFenChoixPart::BtnValideClick()
{
    const QList<QListWidgetItem*> choix = ListParts->selectedItems();
    // Cleared before the attempt, so that a failed one cannot leave an earlier confirmation
    // standing.
    confirme = false;
    // The key highlighted, or the one the keyboard is on.
    if (!prend(choix.isEmpty() ? ListParts->currentItem() : choix.first())) {
        m_utilisateur.BoiteMessage(this, windowTitle(), m_messages ? m_messages->RetourneMessage(630) : QString(),
                                   DialoguesUtilisateur::Boite::Avertissement);
        return;
    }
    accept();
}

void TFenChoixPart::BtnAnnuleClick()
{
    confirme = false;
    reject();
}

void TFenChoixPart::ListPartsDblClick(QListWidgetItem* item)
{
    // A refused item shows no message here; the dialog just stays open.
    if (prend(item))
        accept();
}
