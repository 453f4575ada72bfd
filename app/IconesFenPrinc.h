#pragma once
// The main window's pictures, painted by the program: the command tiles, the signs of the left
// panel's strip, the language flags, the window list's icons and the turning ring of the top
// panel.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

// A rounded tile with a short sign on it; grey when the command is off.
QPixmap IconePeinte(const QString& sigle, QColor teinte, bool grise, int taille = 40);
// "-" or "+" on the narrowing and widening buttons of the left panel's strip.
QIcon SignePanneau(bool plus);
// The flag of an interface language: its index in the language table and its code.
QPixmap Drapeau(int index, const QString& code);
// First icon of each sheet kind in the window list, -1 for a kind it has none for; the next
// one marks the current sheet.
int IconeGenre(const QString& genre);
QIcon IconeGestVues(int index);

// The stand-in for the animation of the top panel: a turning ring of dots.
class IndicateurAnime : public QWidget {
public:
    explicit IndicateurAnime(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_phase = 0;
};
