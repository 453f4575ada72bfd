#pragma once
// A layout that lines its items up from left to right and starts a new row when the next one
// does not fit, so that a tool panel of many controls never asks for more width than its
// widest control, whatever the language of the captions.

#include <QLayout>
#include <QList>

class DispositionFlux : public QLayout {
public:
    explicit DispositionFlux(QWidget* parent = nullptr, int espaceH = 6, int espaceV = 2);
    ~DispositionFlux() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override;
    // One row of every item.
    QSize sizeHint() const override;
    // The widest item.
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in the rectangle (only measures when place is false); the height used.
    int disposeDans(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    int m_espaceH;
    int m_espaceV;
};
