#pragma once
// The engine's column table (coor_co.txt): for each part of the analysed partition its active
// flag, mass, squared distance and coordinates on every factor, with the two factors the map
// shows and the screen position of each point. Element i is part i: each line is stored at the
// index its name gives, whatever the order of the lines. A second form is only a list of
// integer pairs (the box corners of the clustering tab).

#include "LectureColonnes.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class TListePoints {
public:
    // Reads the coordinate file (an absolute path). A file that cannot be read whole gives an
    // empty table (n = p = 0) and Erreur() says why.
    explicit TListePoints(const QString& fichier);
    // The pair-list form: n := nombre, no arrays.
    explicit TListePoints(int32_t nombre);

    const ErreurLecture& Erreur() const { return m_erreur; }

    void AjouteCouple(int32_t a, int32_t b) { couples.emplace_back(a, b); }
    // Factor k (0-based) shown horizontally or vertically; a factor out of range changes nothing.
    void ChoisitAxeX(int32_t k);
    void ChoisitAxeY(int32_t k);
    int32_t AxeX() const { return m_axeX; }
    int32_t AxeY() const { return m_axeY; }
    // The coordinates now shown; empty for the pair-list form.
    const std::vector<double>& X() const;
    const std::vector<double>& Y() const;
    void FixePosX(int32_t x, int32_t i);
    void FixePosY(int32_t y, int32_t i);

    int32_t n = 0;  // elements
    int32_t p = 0;  // factors
    std::vector<std::vector<double>> coord;  // coord[k][i]: element i on factor k
    std::vector<double> posX, posY;           // screen position, set by the map
    std::vector<double> masse, distance;
    std::vector<char> type;                   // '1' active, '0' supplementary
    std::vector<std::pair<int32_t, int32_t>> couples;

private:
    void lit(const QString& fichier);
    void vide();

    ErreurLecture m_erreur;
    int32_t m_axeX = 0;
    int32_t m_axeY = 0;
};
