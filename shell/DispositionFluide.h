#pragma once
// A row of controls that continues on a new line when the window is too narrow for it, so that a
// panel of long captions never widens its window past the screen nor cuts a caption.

#include <QLayout>
#include <QList>

class DispositionFluide : public QLayout {
public:
    explicit DispositionFluide(QWidget* parent, int espacement = 6);
    ~DispositionFluide() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override { return place(QRect(0, 0, largeur, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in the rectangle (or only measures); the height used.
    int place(const QRect& rect, bool applique) const;

    QList<QLayoutItem*> m_items;
    int m_espacement;
};
