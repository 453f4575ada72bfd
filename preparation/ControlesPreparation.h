#pragma once
// The controls the preparation window's tabs are built of, made the same way on every tab, and
// the placing of its modal dialogs.

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QTableView>

#include <functional>
#include <vector>

class QAbstractItemModel;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace prep {

// A tab page with a vertical layout; Barre adds a row of controls at its top.
QWidget* Page(const QString& nom);
QHBoxLayout* Barre(QWidget* page);
QToolButton* Image(QWidget* parent, QBoxLayout* ligne, const char* nom, const QString& signe);
QLabel* Etiquette(QWidget* parent, QBoxLayout* ligne, const char* nom, const QString& texte = QString());
// A grid on the model in the grids' style, added to the page's layout.
QTableView* Grille(QWidget* page, const char* nom, QAbstractItemModel* modele, const std::vector<int>& largeurs);

// Moves the dialog there, kept on the screen.
void Place(QDialog& dialogue, QPoint position);

// A grid whose rows take the height a function gives them, every row as soon as the model is
// filled or a row changes, so that the scroll bar and the rows drawn agree; it scrolls by pixels,
// as rows of very different heights need.
class GrilleHauteurs : public QTableView {
public:
    explicit GrilleHauteurs(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* modele) override;
    std::function<int(int ligne)> Hauteur;
    // Sets the rows first to last (all of them by default) to their heights.
    void AppliqueHauteurs(int premiere = 0, int derniere = -1);
};

}  // namespace prep
