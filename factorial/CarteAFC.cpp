#include "CarteAFC.h"

#include "LectureColonnes.h"
#include "Partition.h"
#include "TListePoints.h"
#include "TexteUtf8.h"
#include "Utilsq3.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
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

int32_t TronquePixel(double v)
{
    return std::isfinite(v) ? int32_t(std::clamp(std::trunc(v), -1e9, 1e9)) : 0;
}

namespace {

QColor couleurBouton()
{
    return QApplication::palette().color(QPalette::Button);
}

}  // namespace

QFont FontePartieAFC(const QString& police, const ficheBitmapAFC& f)
{
    QFont fonte(police, std::max(1, f.tailleFonte));
    fonte.setBold(f.gras);
    fonte.setItalic(f.italique);
    return fonte;
}

QString CleFontePartieAFC(const ficheBitmapAFC& f)
{
    return QString::number(f.tailleFonte) + u'/' + QString::number(f.gras) + QString::number(f.italique);
}

void DessineCarteAFC(QPainter& p, int32_t largeur, int32_t hauteur, const DessinCarteAFC& d)
{
    const ReglagesCarteAFC& reglages = d.reglages;
    p.fillRect(0, 0, largeur, hauteur, d.fond);
    const RepereCarte r(d.vue, largeur, hauteur);

    const int32_t x0 = TronquePixel(r.versEcranX(0)), y0 = TronquePixel(r.versEcranY(0));
    p.setPen(QPen(VersQColor(reglages.axes), std::max(1, reglages.epaisseurAxes)));
    p.drawLine(x0, 0, x0, hauteur);
    p.drawLine(0, y0, largeur, y0);

    QString policeCourante;
    for (size_t i = 0; i < d.parties.size(); ++i) {
        const ficheBitmapAFC& f = d.parties[i];
        const BoiteEtiquette& b = d.boitesParties[i];
        if (!d.partiesGardees[i]) {
            // A label left out still marks where its part is.
            p.fillRect(TronquePixel(b.gauche) - 20 - 1, TronquePixel(b.haut) - 1, 3, 3, VersQColor(f.couleurCadre));
            continue;
        }
        const QString cleFonte = CleFontePartieAFC(f);
        if (cleFonte != policeCourante) {
            p.setFont(FontePartieAFC(reglages.policeParties, f));
            policeCourante = cleFonte;
        }
        const QRect boite(TronquePixel(b.gauche), TronquePixel(b.haut), f.largeur, f.hauteur);
        if (f.hachure) {
            p.fillRect(boite, d.fond);
            p.setBrush(QBrush(couleurBouton(), Qt::FDiagPattern));
        } else {
            p.setBrush(VersQColor(f.couleurFond));
        }
        p.setPen(QPen(VersQColor(f.couleurCadre), f.epaisseurCadre));
        p.drawRect(boite.adjusted(0, 0, -1, -1));
        p.setPen(VersQColor(f.couleurTexte));
        p.drawText(boite.x() + 4, boite.y() + 2 + p.fontMetrics().ascent(), f.libelle);
    }

    QFont fonteTermes(reglages.policeTermes, std::max(1, reglages.tailleTermes));
    p.setFont(fonteTermes);
    p.setBrush(Qt::NoBrush);
    for (size_t i = 0; i < d.termes.size(); ++i) {
        const bitmapTgen& t = d.termes[i];
        if (t.largeur <= 0 || !d.termesGardes[i])
            continue;
        p.setPen(VersQColor(t.couleur));
        p.drawText(TronquePixel(d.boitesTermes[i].gauche) + 2,
                   TronquePixel(d.boitesTermes[i].haut) + 2 + p.fontMetrics().ascent(), t.libelle);
    }

    p.setFont(QFont(reglages.policeClasses, std::max(1, reglages.tailleClasses)));
    for (size_t i = 0; i < d.classes.size(); ++i) {
        const bitmapTgen& c = d.classes[i];
        if (c.largeur <= 0 || !d.classesGardees[i])
            continue;
        const QRect boite(TronquePixel(d.boitesClasses[i].gauche), TronquePixel(d.boitesClasses[i].haut), c.largeur,
                          c.hauteur);
        p.setPen(VersQColor(reglages.cadreClasses));
        p.setBrush(VersQColor(reglages.fondClasses));
        p.drawRect(boite.adjusted(0, 0, -1, -1));
        p.setPen(VersQColor(reglages.texteClasses));
        p.drawText(boite.x() + 2, boite.y() + 2 + p.fontMetrics().ascent(), c.libelle);
    }

    if (d.bande) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(*d.bande);
    }
}

std::vector<BoiteEtiquette> DessineArbreAFC(QPainter& p, int32_t largeur, int32_t hauteur, const DessinArbreAFC& d)
{
    p.fillRect(0, 0, largeur, hauteur, d.fond);
    if (!d.feuilles) {
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, largeur, hauteur), Qt::AlignCenter | Qt::TextWordWrap, d.absent);
        return {};
    }
    const ReglagesCarteAFC& reglages = d.reglages;
    const Partition* partition = d.partition;
    const int32_t nbParties = int32_t(d.noms.size());
    const int32_t base = hauteur - 100;
    p.setPen(VersQColor(reglages.axes));
    p.drawLine(0, base, largeur, base);
    QFont fonte(reglages.policeParties, std::max(1, reglages.tailleParties));
    p.setFont(fonte);
    const QFontMetrics m(fonte);
    const std::vector<BrancheArbre> branches = DisposeArbre(*d.feuilles, nbParties, largeur, hauteur);
    std::vector<BoiteEtiquette> boites(d.noms.size());
    for (size_t i = 0; i < branches.size(); ++i) {
        const BrancheArbre& b = branches[i];
        const QString& texte = d.noms[size_t(b.partie)];
        const QRect boite(b.x, base, m.horizontalAdvance(texte) + 7, m.height() + 7);
        boites[i] = {double(boite.x()), double(boite.y()), boite.width(), boite.height()};
        const bool selectionne = partition && size_t(b.partie) < partition->PartiesSelectionnees.size()
                                 && partition->PartiesSelectionnees[size_t(b.partie)];
        const bool actif = !partition || (size_t(b.partie) < partition->PartiesActives.size()
                                          && partition->PartiesActives[size_t(b.partie)]);
        p.setPen(QPen(selectionne ? VersQColor(kBleuSelectionAFC) : VersQColor(reglages.cadreParties),
                      selectionne ? 3 : 1));
        p.setBrush(actif ? QBrush(VersQColor(reglages.fondParties)) : QBrush(couleurBouton(), Qt::FDiagPattern));
        p.drawRect(boite.adjusted(0, 0, -1, -1));
        p.setPen(VersQColor(reglages.texteParties));
        p.drawText(boite.x() + 3, boite.y() + 3 + m.ascent(), texte);
        p.setPen(VersQColor(reglages.axes));
        p.drawLine(b.x, base, b.x, b.y);
        if (b.xFin != b.x)
            p.drawLine(b.x, b.y, b.xFin, b.y);
    }
    return boites;
}
