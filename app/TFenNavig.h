#pragma once
// The navigation window docked in the main window's left panel: a tree whose nodes may carry a
// window, brought to the front when its node is selected. It stays for the whole run. A drag on its
// title strip takes it out of its dock site and carries it; where it is let go is the site's choice.

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class TFenNavig : public QWidget {
    Q_OBJECT
public:
    explicit TFenNavig(QWidget* owner);

    // The window a node carries (none when the node has no data).
    static void FixeFenetre(QTreeWidgetItem* noeud, QWidget* fenetre);
    static QWidget* FenetreDe(const QTreeWidgetItem* noeud);

    QLabel* BandeTitre = nullptr;
    QTreeWidget* TreePages = nullptr;

    void TreePagesChange(QTreeWidgetItem* noeud);
    // Shows what a node stands for; false leaves it to the window the node carries.
    std::function<bool(QTreeWidgetItem* noeud)> MontreNoeud;
    // The caption of the title strip, and of the window while it floats.
    void FixeTitre(const QString& titre);

signals:
    // The mouse went past the drag threshold on the title strip.
    void GlisseDebut();
    void Glisse(QPoint posEcran);
    void Lache(QPoint posEcran);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    bool m_appuye = false;
    bool m_glisse = false;
    QPoint m_depart;    // screen position of the press
    QPoint m_decalage;  // press position inside the window
};

// The one navigation window of the program (null before the main window has made it).
inline QPointer<TFenNavig> FenNavig;
