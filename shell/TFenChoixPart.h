#pragma once
// The partition choice of the main window: the keys of the base, one to choose.

#include "DialoguesUtilisateur.h"

#include <QDialog>

#include <cstdint>

class InterfaceMessages;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class baseQuorix14;

class TFenChoixPart : public QDialog {
    Q_OBJECT
public:
    TFenChoixPart(QWidget* owner, const baseQuorix14* base, const InterfaceMessages* messages,
                  DialoguesUtilisateur& utilisateur);

    // Shows the dialog modally.
    void Execute();

    // Takes the selected key, else the current one; with none it says so and stays open.
    void BtnValideClick();
    void BtnAnnuleClick();
    // A double click on an item chooses it; elsewhere nothing happens.
    void ListPartsDblClick(QListWidgetItem* item);

    // Set when a key was chosen and confirmed; the key's entry number then in CleChoisie.
    bool confirme = false;
    int32_t CleChoisie = 0;

    QListWidget* ListParts = nullptr;
    QPushButton* BtnValide = nullptr;
    QPushButton* BtnAnnule = nullptr;

private:
    bool prend(const QListWidgetItem* item);

    const baseQuorix14* m_base;
    const InterfaceMessages* m_messages;
    DialoguesUtilisateur& m_utilisateur;
};
