#pragma once
// The parameter dialog of the repeated-segments command: the punctuation marks that end a
// sequence (all ticked at first) and the minimum frequency of a segment, from 2 to the base's
// highest form frequency.

#include <QDialog>

#include <cstdint>
#include <set>

class InterfaceMessages;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class baseQuorix14;

class TFenPrepSR : public QDialog {
    Q_OBJECT
public:
    // The message table and the base are not owned.
    TFenPrepSR(QWidget* owner, const InterfaceMessages* messages, const baseQuorix14* base);

    void FormCreate();

    // What the command reads after OK: the entry numbers of the ticked punctuation items.
    std::set<int32_t> DelimiteursCoches() const;
    int32_t SeuilForme() const;
    int32_t SeuilSR() const;

    QLabel* LbDelimSq = nullptr;
    QListWidget* ListDelims = nullptr;
    QListWidget* ListCles = nullptr;
    QLabel* LabelSeuilSelSR = nullptr;
    QSpinBox* EditSR = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* EditForme = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnCancel = nullptr;

    // Each list item carries its entry number in this role.
    static constexpr int RoleEntree = 0x0100;

private:
    const baseQuorix14* m_base;
};
