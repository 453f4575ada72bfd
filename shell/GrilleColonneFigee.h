#pragma once
// A grid whose first column stays in view while the others scroll under it (the terms of a table
// of many parts): a second view of that column alone is laid over the grid's own, with its
// caption, its rows scrolled with the grid's. The grid keeps the focus and the keys: its current
// cell never hides under the column, and the column frames it when it is there; a click on the
// column goes to the grid's cell, its caption sorts as the grid's does, and a frame of the
// grid's header keys (EnteteAuClavier) shows on it too.
// The column takes what its texts need (BesoinColonneFigee), held to a third of the grid's width
// and never under its caption, at every resize; texts it then cuts end with an ellipsis. A width
// the user gives it on its caption stays.

#include <QTableView>

class QIdentityProxyModel;

class GrilleColonneFigee : public QTableView {
    Q_OBJECT
public:
    explicit GrilleColonneFigee(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* modele) override;
    // The view laid over the first column (its delegate is the one it paints with).
    QTableView* Figee() const { return m_figee; }
    // The width the first column's texts need, cells' margins included.
    void BesoinColonneFigee(int largeur);
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void updateGeometries() override;

private:
    void placeFigee();
    void borne();

    QTableView* m_figee;
    QIdentityProxyModel* m_colonne;
    int m_besoin = -1;
    bool m_donnee = false;  // the user set the column's width
};
