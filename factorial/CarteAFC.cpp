#include "CarteAFC.h"

#include "LectureColonnes.h"
#include "TListePoints.h"
#include "TexteUtf8.h"
#include "Utilsq3.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

CadreAFC BornesDonnees(const std::vector<double>& x, const std::vector<double>& y)
{
    CadreAFC c;
    if (!x.empty()) {
        const auto [mn, mx] = std::minmax_element(x.begin(), x.end());
        c.xMin = *mn;
        c.xMax = *mx;
    }
    if (!y.empty()) {
        const auto [mn, mx] = std::minmax_element(y.begin(), y.end());
        c.yMin = *mn;
        c.yMax = *mx;
    }
    return c;
}

namespace {

double etendue(double mn, double mx)
{
    const double e = mx - mn;
    return std::isfinite(e) && e > 0 ? e : 1.0;
}

}  // namespace

RepereCarte::RepereCarte(const CadreAFC& vue, int32_t largeur, int32_t hauteur)
    : m_vue(vue),
      m_etenduX(etendue(vue.xMin, vue.xMax)),
      m_etenduY(etendue(vue.yMin, vue.yMax)),
      m_utileX(std::max(largeur - 50, 1)),
      m_utileY(std::max(hauteur - 50, 1))
{
}

CadreAFC CalculeCadre(const CadreAFC& bornes, const std::vector<PointCadre>& points, int32_t largeur,
                      int32_t hauteur)
{
    CadreAFC v = bornes;
    for (const PointCadre& p : points) {
        if (p.x < v.xMin)
            v.xMin = p.x;
        if (p.x > v.xMax) {
            v.xMax = p.x;
            v.xMax += RepereCarte(v, largeur, hauteur).largeurVersDonnees(10.0 * p.nbCaracteres);
        } else {
            // A point inside the bounds, the rightmost part among them, has its label too.
            const double fin = p.x + RepereCarte(v, largeur, hauteur).largeurVersDonnees(10.0 * p.nbCaracteres);
            v.xMax = std::max(v.xMax, fin);
        }
        if (p.y < v.yMin)
            v.yMin = p.y;
        if (p.y > v.yMax)
            v.yMax = p.y;
    }
    v.yMax += 0.1;
    v.xMin -= 0.1;
    return v;
}

namespace {

// The grid over the boxes' extent: cells of about two label heights, at most 512 a side.
struct Grille {
    double x0 = 0, y0 = 0, cellule = 1;
    int32_t colonnes = 0, lignes = 0;

    Grille(const std::vector<BoiteEtiquette>& boites)
    {
        double x1 = 0, y1 = 0;
        bool premier = true;
        for (const BoiteEtiquette& b : boites) {
            if (b.largeur <= 0 || b.hauteur <= 0 || !std::isfinite(b.gauche) || !std::isfinite(b.haut))
                continue;
            if (premier) {
                x0 = b.gauche;
                y0 = b.haut;
                x1 = b.gauche + b.largeur;
                y1 = b.haut + b.hauteur;
                premier = false;
                continue;
            }
            x0 = std::min(x0, b.gauche);
            y0 = std::min(y0, b.haut);
            x1 = std::max(x1, b.gauche + b.largeur);
            y1 = std::max(y1, b.haut + b.hauteur);
        }
        if (premier)
            return;
        const double cote = std::max(x1 - x0, y1 - y0);
        cellule = std::max(32.0, cote / 512.0);
        colonnes = int32_t((x1 - x0) / cellule) + 1;
        lignes = int32_t((y1 - y0) / cellule) + 1;
    }
    int32_t colonne(double x) const { return std::clamp(int32_t(std::floor((x - x0) / cellule)), 0, colonnes - 1); }
    int32_t ligne(double y) const { return std::clamp(int32_t(std::floor((y - y0) / cellule)), 0, lignes - 1); }
};

bool utilisable(const BoiteEtiquette& b)
{
    return b.largeur > 0 && b.hauteur > 0 && std::isfinite(b.gauche) && std::isfinite(b.haut);
}

bool seRencontrent(const BoiteEtiquette& a, const BoiteEtiquette& b)
{
    return a.gauche < b.gauche + b.largeur && b.gauche < a.gauche + a.largeur && a.haut < b.haut + b.hauteur
           && b.haut < a.haut + a.hauteur;
}

}  // namespace

std::vector<uint8_t> EtiquettesGardees(const std::vector<BoiteEtiquette>& boites, size_t seuil)
{
    std::vector<uint8_t> garde(boites.size(), 1);
    if (boites.size() <= seuil)
        return garde;
    const Grille g(boites);
    if (g.colonnes == 0)
        return garde;
    std::vector<std::vector<int32_t>> cellules(size_t(g.colonnes) * size_t(g.lignes));
    for (size_t i = 0; i < boites.size(); ++i) {
        const BoiteEtiquette& b = boites[i];
        if (!utilisable(b)) {
            garde[i] = 0;
            continue;
        }
        const int32_t c0 = g.colonne(b.gauche), c1 = g.colonne(b.gauche + b.largeur);
        const int32_t l0 = g.ligne(b.haut), l1 = g.ligne(b.haut + b.hauteur);
        bool libre = true;
        for (int32_t l = l0; l <= l1 && libre; ++l)
            for (int32_t c = c0; c <= c1 && libre; ++c)
                for (int32_t k : cellules[size_t(l) * size_t(g.colonnes) + size_t(c)])
                    if (seRencontrent(b, boites[size_t(k)])) {
                        libre = false;
                        break;
                    }
        if (!libre) {
            garde[i] = 0;
            continue;
        }
        for (int32_t l = l0; l <= l1; ++l)
            for (int32_t c = c0; c <= c1; ++c)
                cellules[size_t(l) * size_t(g.colonnes) + size_t(c)].push_back(int32_t(i));
    }
    return garde;
}

void IndexBoites::Construit(const std::vector<BoiteEtiquette>& boites, const std::vector<uint8_t>& garde)
{
    m_boites = boites;
    m_debuts.clear();
    m_indices.clear();
    for (size_t i = 0; i < m_boites.size(); ++i)
        if (i < garde.size() && !garde[i])
            m_boites[i].largeur = 0;
    const Grille g(m_boites);
    m_x0 = g.x0;
    m_y0 = g.y0;
    m_cellule = g.cellule;
    m_colonnes = g.colonnes;
    m_lignes = g.lignes;
    if (m_colonnes == 0)
        return;
    // Counted first, then filled: one array for every cell.
    const size_t nc = size_t(m_colonnes) * size_t(m_lignes);
    m_debuts.assign(nc + 1, 0);
    const auto parcourt = [&](auto&& f) {
        for (size_t i = 0; i < m_boites.size(); ++i) {
            const BoiteEtiquette& b = m_boites[i];
            if (!utilisable(b))
                continue;
            const int32_t c0 = g.colonne(b.gauche), c1 = g.colonne(b.gauche + b.largeur);
            const int32_t l0 = g.ligne(b.haut), l1 = g.ligne(b.haut + b.hauteur);
            for (int32_t l = l0; l <= l1; ++l)
                for (int32_t c = c0; c <= c1; ++c)
                    f(size_t(l) * size_t(m_colonnes) + size_t(c), int32_t(i));
        }
    };
    parcourt([&](size_t cellule, int32_t) { ++m_debuts[cellule + 1]; });
    for (size_t c = 0; c < nc; ++c)
        m_debuts[c + 1] += m_debuts[c];
    m_indices.resize(size_t(m_debuts[nc]));
    std::vector<int32_t> place(m_debuts.begin(), m_debuts.end() - 1);
    parcourt([&](size_t cellule, int32_t i) { m_indices[size_t(place[cellule]++)] = i; });
}

int32_t IndexBoites::Premier(double px, double py) const
{
    if (m_colonnes == 0 || !std::isfinite(px) || !std::isfinite(py))
        return -1;
    const double fx = std::floor((px - m_x0) / m_cellule), fy = std::floor((py - m_y0) / m_cellule);
    if (fx < 0 || fy < 0 || fx >= m_colonnes || fy >= m_lignes)
        return -1;
    const size_t cellule = size_t(fy) * size_t(m_colonnes) + size_t(fx);
    for (int32_t k = m_debuts[cellule]; k < m_debuts[cellule + 1]; ++k)
        if (m_boites[size_t(m_indices[size_t(k)])].Contient(px, py))
            return m_indices[size_t(k)];
    return -1;
}

bool ProjetteLigne(const std::vector<double>& comptes, const TListePoints& points,
                   const std::vector<double>& racinesInverses, float& x, float& y)
{
    const int32_t ax = points.AxeX(), ay = points.AxeY();
    if (points.n <= 0 || ax < 0 || ay < 0 || size_t(ax) >= racinesInverses.size()
        || size_t(ay) >= racinesInverses.size() || size_t(ax) >= points.coord.size()
        || size_t(ay) >= points.coord.size())
        return false;
    const size_t n = std::min(comptes.size(), size_t(points.n));
    double total = 0;
    for (size_t j = 0; j < n; ++j)
        if (points.type[j] == '1' && comptes[j] > 0)
            total += comptes[j];
    if (!(total > 0) || racinesInverses[size_t(ax)] == 0 || racinesInverses[size_t(ay)] == 0)
        return false;
    double sx = 0, sy = 0;
    const std::vector<double>& cx = points.coord[size_t(ax)];
    const std::vector<double>& cy = points.coord[size_t(ay)];
    for (size_t j = 0; j < n; ++j) {
        if (points.type[j] != '1' || !(comptes[j] > 0))
            continue;
        const double profil = comptes[j] / total;
        sx += profil * cx[j];
        sy += profil * cy[j];
    }
    x = float(sx * racinesInverses[size_t(ax)]);
    y = float(sy * racinesInverses[size_t(ay)]);
    return true;
}

QString TexteCoordonnees(const TListePoints& points, const std::vector<QString>& noms, const QString& partie,
                         const QString& masse, const QString& distance)
{
    QStringList entete{partie, masse, distance};
    for (int32_t k = 1; k <= points.p; ++k)
        entete << QStringLiteral("f%1").arg(k);
    QString texte = entete.join(u';').trimmed() + u'\n';
    const auto nombre = [](double v) { return QString::number(v, 'f', 5); };
    for (int32_t i = 0; i < points.n; ++i) {
        const QString nom = size_t(i) < noms.size() ? ChampCSV(noms[size_t(i)]) : QString::number(i);
        QStringList champs{nom, nombre(points.masse[size_t(i)]), nombre(points.distance[size_t(i)])};
        for (int32_t k = 0; k < points.p; ++k)
            champs << nombre(points.coord[size_t(k)][size_t(i)]);
        texte += champs.join(u';') + u'\n';
    }
    return texte;
}

bool LitArbre(const QString& fichier, int32_t nbParties, std::vector<std::pair<int32_t, int32_t>>& feuilles)
{
    feuilles.clear();
    QStringList lignes;
    if (!quorix::LitLignes(fichier, lignes) || lignes.size() < 2)
        return false;
    int32_t nombre = 0;
    if (!quorix::ConvertitEntier(QStringView(lignes[1]).trimmed(), nombre) || nombre < 0
        || lignes.size() < qsizetype(nombre) + 2)
        return false;
    ErreurLecture::Genre g = ErreurLecture::Aucune;
    std::vector<std::pair<int32_t, int32_t>> lues;
    for (qsizetype l = 2; l < qsizetype(nombre) + 2; ++l) {
        int32_t feuille = 0, niveau = 0;
        if (!colonnes::Entier(lignes[l], 0, 3, feuille, g) || !colonnes::Entier(lignes[l], 3, 6, niveau, g)
            || feuille < 1 || feuille > nbParties || niveau < 0)
            return false;
        lues.emplace_back(feuille, niveau);
    }
    feuilles = std::move(lues);
    return true;
}

std::vector<BrancheArbre> DisposeArbre(const std::vector<std::pair<int32_t, int32_t>>& feuilles, int32_t nbParties,
                                       int32_t largeur, int32_t hauteur)
{
    std::vector<BrancheArbre> branches;
    const int32_t n = nbParties;
    const int32_t m = std::min(n, int32_t(feuilles.size()));
    if (n <= 0 || m <= 0)
        return branches;
    const int32_t hh = hauteur - 200;
    const int32_t pas = (largeur - 100) / n;
    int32_t plusHaut = 0;
    for (int32_t i = 0; i < m; ++i)
        plusHaut = std::max(plusHaut, feuilles[size_t(i)].second);
    const int32_t echelle = plusHaut > 0 ? hh / plusHaut : 0;
    for (int32_t i = 0; i < m; ++i) {
        BrancheArbre b;
        b.partie = feuilles[size_t(i)].first - 1;
        b.x = i * pas + 80;
        const int32_t niveau = feuilles[size_t(i)].second;
        b.y = hh - niveau * echelle;
        int32_t k = 0;
        for (int32_t j = i; j < m - 1 && feuilles[size_t(j)].second <= niveau; ++j)
            ++k;
        b.xFin = i < m - 1 ? b.x + k * pas : b.x;
        branches.push_back(b);
    }
    return branches;
}
