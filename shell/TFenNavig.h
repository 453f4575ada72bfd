#pragma once
// The navigation window docked in the main window's left panel: a tree whose nodes may carry a
// window, brought to the front when its node is selected. It stays for the whole run.

#include <QPointer>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

class TFenNavig : public QWidget {
    Q_OBJECT
public:
    explicit TFenNavig(QWidget* owner);

    // The window a node carries (none when the node has no data).
    static void FixeFenetre(QTreeWidgetItem* noeud, QWidget* fenetre);
    static QWidget* FenetreDe(const QTreeWidgetItem* noeud);

    QTreeWidget* TreePages = nullptr;

    void TreePagesChange(QTreeWidgetItem* noeud);

protected:
    void closeEvent(QCloseEvent* e) override;
};

// The one navigation window of the program (null before the main window has made it).
inline QPointer<TFenNavig> FenNavig;
