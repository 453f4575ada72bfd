#pragma once
// Chooses the punctuation entries that cut the corpus into sections for a new section map,
// or an existing cutting of the registry.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class Corpus;
struct InfoSection;
class InterfaceMessages;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class baseQuorix14;

class TFenChoixDelim : public QDialog {
    Q_OBJECT
public:
    // The registry offers its cuttings; null offers none.
    TFenChoixDelim(QWidget* owner, const baseQuorix14* base, const Corpus* registre, const InterfaceMessages* messages,
                   QStatusBar* barreStatut, QProgressBar* jauge, QWidget* ongletHote);

    void FormCreate();
    void BtnCreerClick();
    void BtnAnnulerClick();
    void LBoxSectDblClick();
    // Selects every item whose text is one of the characters of texte, then takes the result.
    void SelectionneDelims(const QString& texte);

    // Results, valid after the OK result: the selected items' texts in list order, their
    // number and their entry numbers.
    QString delimiteurs;
    int32_t nbSelection = 0;
    std::vector<int32_t> numeros;

    // Kept for the caller only.
    QStatusBar* barreStatut;
    QProgressBar* jauge;
    QWidget* ongletHote;

    QTabWidget* PgC = nullptr;
    QWidget* TSOld = nullptr;
    QWidget* TSNew = nullptr;
    QListWidget* LBoxSect = nullptr;
    QPushButton* BitBtnAfficher = nullptr;
    QPushButton* BitBtnAnnuler = nullptr;
    QLabel* LbDelDispo = nullptr;
    QListWidget* ListDelims = nullptr;
    QPushButton* BtnCreer = nullptr;
    QPushButton* BtnAnnuler = nullptr;

private:
    QString message(int32_t numero) const;

    const baseQuorix14* m_base;
    const Corpus* m_registre;
    const InterfaceMessages* m_messages;
    std::vector<InfoSection*> m_decoupages;  // per line of LBoxSect
};
