#pragma once
// The controls the preparation window's tabs are built of, made the same way on every tab, and
// the placing and running of its modal dialogs.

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

// Widens the columns whose caption would not fit.
void AjusteEntetes(QTableView* vue);

// Moves the dialog there, kept on the screen.
void Place(QDialog& dialogue, QPoint position);
// Runs the dialog modally, or hands it to the test's answer when there is one.
template <typename Dialogue>
int Execute(Dialogue& dialogue, const std::function<int(Dialogue&)>& reponse)
{
    return reponse ? reponse(dialogue) : dialogue.exec();
}

// A grid whose rows take the height a function gives them, set as they come into view.
class GrilleHauteurs : public QTableView {
public:
    using QTableView::QTableView;
    std::function<int(int ligne)> Hauteur;

protected:
    void paintEvent(QPaintEvent* evenement) override;
};

}  // namespace prep
