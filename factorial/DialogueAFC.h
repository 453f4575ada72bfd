#pragma once
// What the map's two display dialogs share: a frameless dialog captioned from the messages, its
// OK button (the dialog's BitBtnOKClick writes the caller's settings and accepts) and its Cancel
// button (which leaves them), and the modal run through the user's side it is handed.

#include "DialoguesUtilisateur.h"
#include "InterfaceMessages.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

template <class Fenetre>
class DialogueAFC : public QDialog {
public:
    // Shows the dialog modally and returns its result.
    int Execute() { return m_utilisateur.ExecuteDialogue(*this); }

    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnAnnuler = nullptr;

protected:
    // messages may be null: the dialog keeps its French captions. utilisateur: its maker's.
    DialogueAFC(QWidget* owner, const InterfaceMessages* messages, DialoguesUtilisateur& utilisateur)
        : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_messages(messages), m_utilisateur(utilisateur)
    {
    }

    // OK and Cancel made in `parent`, on the right of the row returned for the caller to place.
    QHBoxLayout* BoutonsOKAnnuler(QWidget* parent)
    {
        BitBtnOK = new QPushButton(QStringLiteral("OK"), parent);
        BitBtnOK->setDefault(true);
        BitBtnAnnuler = new QPushButton(QStringLiteral("Annuler"), parent);
        auto* boutons = new QHBoxLayout;
        boutons->addStretch();
        boutons->addWidget(BitBtnOK);
        boutons->addWidget(BitBtnAnnuler);
        connect(BitBtnOK, &QPushButton::clicked, static_cast<Fenetre*>(this), &Fenetre::BitBtnOKClick);
        connect(BitBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
        return boutons;
    }

    const InterfaceMessages* m_messages;
    DialoguesUtilisateur& m_utilisateur;
};
