/*
 * Turns a memo's stored text into an editable box and back. The constructor builds the box and
 * buttons, then fills the box from the memo or with a starter heading; after that only the box
 * holds the text, and Texte() converts it on request.
 */
#include "TFenMemo.h"

#include "MemoRapport.h"

#include <QPlainTextEdit>
#include <QPushButton>

TFenMemo::TFenMemo(QWidget* owner, const MemoRapport* memo, int32_t numero)
    : QDialog(owner), m_memo(memo), m_numero(numero)
{
    setWindowTitle(QStringLiteral("Mémos"));
    setFixedSize(421, 310);
    QFont police(QStringLiteral("Tahoma"));
    police.setPixelSize(11);
    setFont(police);

    TexteMemo = new QPlainTextEdit(this);
    TexteMemo->setGeometry(0, 24, 420, 241);
    TexteMemo->setFrameShadow(QFrame::Sunken);
    QPalette couleurs = TexteMemo->palette();
    couleurs.setColor(QPalette::Base, couleurs.color(QPalette::ToolTipBase));
    couleurs.setColor(QPalette::Text, Qt::blue);
    TexteMemo->setPalette(couleurs);
    QFont policeMemo(QStringLiteral("Comic Sans MS"));
    policeMemo.setPixelSize(16);
    TexteMemo->setFont(policeMemo);

    BitBtn1 = new QPushButton(tr("OK"), this);
    BitBtn1->setGeometry(8, 277, 75, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    BitBtn2 = new QPushButton(tr("Annuler"), this);
    BitBtn2->setGeometry(89, 277, 75, 25);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because it writes into TexteMemo, which must exist by then.
    FormCreate();
}

void TFenMemo::FormCreate()
{
    if (m_memo) {
        // Stored lines end with CR LF; the last one makes no empty line of its own.
        QString texte = m_memo->getTexte();
        // Done before the chop: with CR LF still in place, removing one character would leave a
        // stray CR.
        texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (texte.endsWith(u'\n'))
            texte.chop(1);
        TexteMemo->setPlainText(texte);
    } else {
        // For number 3 the box opens with "** Mémo n°3" above the dashes; Texte() returns this
        // heading too if it is left in.
        TexteMemo->setPlainText(QStringLiteral("** Mémo n°") + QString::number(m_numero)
                                + QStringLiteral("\n--------------"));
    }
}

QString TFenMemo::Texte() const
{
    const QString texte = TexteMemo->toPlainText();
    // Without this, split would give one empty line and an emptied box would return a lone CR LF.
    if (texte.isEmpty())
        return QString();
    QString r;
    // "a\n" splits into "a" and "", giving "a\r\n\r\n"; FormCreate() turns that back into "a\n".
    for (const QString& ligne : texte.split(u'\n'))
        r += ligne + QStringLiteral("\r\n");
    return r;
}
