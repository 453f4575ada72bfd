/*
 * Loads a fixed-column coordinate table into arrays indexed by part number, and serves the two
 * factors chosen for the map. Reading is all or nothing: lit stops at the first bad line and
 * records it, then the constructor empties whatever was filled. The axis setters keep both indices
 * below p, and X() and Y() rely on this to index coord without a check.
 */
#include "TListePoints.h"

#include "TexteUtf8.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

// Layout of a line: flag (I5), blank, name (12 characters), mass and distance (F9.5), four
// blanks, then the coordinates (F9.5 each).
constexpr qsizetype kDrapeau = 0, kNom = 6, kMasse = 18, kDistance = 27, kCoord = 40, kLargeur = 9;
// The engine writes at most this many factors.
constexpr int32_t kFacteursMax = 30;

// X() and Y() return references, so the empty answer must be an object that outlives the call.
const std::vector<double> kVide;

}  // namespace

TListePoints::TListePoints(const QString& fichier)
{
    lit(fichier);
    if (m_erreur.echec())
        vide();
}

TListePoints::TListePoints(int32_t nombre) : n(nombre)
{
    couples.reserve(size_t(std::max(nombre, 0)));
}

// Leaves m_erreur alone, so the reason for the failure survives the clearing.
void TListePoints::vide()
{
    n = p = 0;
    coord.clear();
    posX.clear();
    posY.clear();
    masse.clear();
    distance.clear();
    type.clear();
    m_axeX = m_axeY = 0;
}

void TListePoints::lit(const QString& fichier)
{
    m_erreur.fichier = QFileInfo(fichier).fileName();
    QStringList lignes;
    if (!quorix::LitLignes(fichier, lignes)) {
        m_erreur.genre = ErreurLecture::Absent;
        return;
    }
    const auto echec = [this](ErreurLecture::Genre g, qsizetype ligne) {
        m_erreur.genre = g;
        m_erreur.ligne = int32_t(ligne + 1);
    };
    ErreurLecture::Genre g = ErreurLecture::Illisible;
    if (lignes.isEmpty()) {
        echec(ErreurLecture::Illisible, 0);
        return;
    }
    if (!colonnes::Entier(lignes[0], 0, 5, n, g) || !colonnes::Entier(lignes[0], 5, 5, p, g)) {
        echec(g, 0);
        return;
    }
    // The counts are checked before they size any array. With n = 120 the file needs at least 122
    // lines, as two lines precede the parts; lines beyond those are ignored.
    if (n < 1 || p < 1 || p > kFacteursMax || lignes.size() < qsizetype(n) + 2) {
        echec(ErreurLecture::Illisible, 0);
        return;
    }
    coord.assign(size_t(p), std::vector<double>(size_t(n), 0.0));
    posX.assign(size_t(n), 0.0);
    posY.assign(size_t(n), 0.0);
    masse.assign(size_t(n), 0.0);
    distance.assign(size_t(n), 0.0);
    // A zero character marks a part not read yet, which is how the loop detects a duplicate.
    type.assign(size_t(n), '\0');

    for (qsizetype l = 2; l < qsizetype(n) + 2; ++l) {
        const QString& ligne = lignes[l];
        int32_t drapeau = 0, i = -1;
        if (!colonnes::Entier(ligne, kDrapeau, 5, drapeau, g)) {
            echec(g, l);
            return;
        }
        // Each part once, named by its number.
        if ((drapeau != 0 && drapeau != 1) || !quorix::ConvertitEntier(colonnes::Texte(ligne, kNom, 12), i) || i < 0
            || i >= n || type[size_t(i)] != '\0') {
            echec(ErreurLecture::Illisible, l);
            return;
        }
        double m = 0, d = 0;
        if (!colonnes::Reel(ligne, kMasse, kLargeur, m, g) || !colonnes::Reel(ligne, kDistance, kLargeur, d, g)) {
            echec(g, l);
            return;
        }
        for (int32_t k = 0; k < p; ++k) {
            // Factor k starts at column 40 + 9k, counted from 0: factor 2 occupies columns 58 to
            // 66.
            if (!colonnes::Reel(ligne, kCoord + kLargeur * k, kLargeur, coord[size_t(k)][size_t(i)], g)) {
                echec(g, l);
                return;
            }
        }
        masse[size_t(i)] = m;
        distance[size_t(i)] = d;
        type[size_t(i)] = drapeau == 1 ? '1' : '0';
    }
    m_axeX = 0;
    // The map starts on the first two factors; with a single factor both axes show it.
    m_axeY = p > 1 ? 1 : 0;
}

// An empty table has p = 0, so every k is refused and the index stays 0.
void TListePoints::ChoisitAxeX(int32_t k)
{
    if (k >= 0 && k < p)
        m_axeX = k;
}

void TListePoints::ChoisitAxeY(int32_t k)
{
    if (k >= 0 && k < p)
        m_axeY = k;
}

const std::vector<double>& TListePoints::X() const
{
    return coord.empty() ? kVide : coord[size_t(m_axeX)];
}

const std::vector<double>& TListePoints::Y() const
{
    return coord.empty() ? kVide : coord[size_t(m_axeY)];
}

// The bound is the array's own size rather than n, because the pair-list form has a count but no
// arrays.
void TListePoints::FixePosX(int32_t x, int32_t i)
{
    if (i >= 0 && i < int32_t(posX.size()))
        posX[size_t(i)] = x;
}

void TListePoints::FixePosY(int32_t y, int32_t i)
{
    if (i >= 0 && i < int32_t(posY.size()))
        posY[size_t(i)] = y;
}
