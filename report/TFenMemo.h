#pragma once
// The small modal dialog in which the user writes the memo of a node of the report tree. It
// stores nothing: the report panel reads its text after OK.

#include <QDialog>

#include <cstdint>

class MemoRapport;
class QPlainTextEdit;
class QPushButton;

class TFenMemo : public QDialog {
    Q_OBJECT
public:
    // memo: the node's current memo, or null (not owned); numero: the node's index among its
    // siblings, shown in the heading of a new memo.
    TFenMemo(QWidget* owner, const MemoRapport* memo, int32_t numero);

    // The whole text of the memo box, each line followed by CR LF.
    QString Texte() const;

    QPlainTextEdit* TexteMemo;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

private:
    void FormCreate();

    const MemoRapport* m_memo;
    int32_t m_numero;
};
