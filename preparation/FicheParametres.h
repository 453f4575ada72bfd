#pragma once
// What the set-up page's base header and the corpus memo share: path labels and the rows of
// the parameters grid.

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTableWidget>

// A file name or a folder in a label: it never widens its window, and is shortened in its
// middle when the room is short. The whole text stays the label's text.
class EtiquetteChemin : public QLabel {
public:
    EtiquetteChemin(const QString& texte, QWidget* parent) : QLabel(texte, parent)
    {
        setProperty("texteAbrege", true);
    }
    QSize minimumSizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(QStringLiteral("a…z")), QLabel::minimumSizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        const QRect r = contentsRect();
        style()->drawItemText(&g, r, int(alignment()), palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width()), foregroundRole());
    }
};

// Row `rang` of a parameters grid: the label in column 1 on the left, the value in column 2 on
// the right; column 0 stays empty.
inline void LigneFiche(QTableWidget* grille, int rang, const QString& libelle, const QString& valeur)
{
    auto* etiquette = new QTableWidgetItem(libelle);
    etiquette->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* v = new QTableWidgetItem(valeur);
    v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grille->setItem(rang, 1, etiquette);
    grille->setItem(rang, 2, v);
}
