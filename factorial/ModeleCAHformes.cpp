#include "ModeleCAHformes.h"

#include "Partition.h"
#include "TexteUtf8.h"
#include "Utilsq3.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <limits>

const char* const ModeleCAHformes::Entete =
    "noeud     indice  aine  benj         description des classes de la hierarchie";

// --- Free-format records ---------------------------------------------------------------------------

QByteArray LecteurLibre::jeton()
{
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (m_pos < m_texte.size() && blanc(m_texte[m_pos]))
        ++m_pos;
    const qsizetype debut = m_pos;
    while (m_pos < m_texte.size() && !blanc(m_texte[m_pos]))
        ++m_pos;
    return m_texte.mid(debut, m_pos - debut);
}

bool LecteurLibre::litEntier(long long& valeur)
{
    bool ok = false;
    valeur = jeton().toLongLong(&ok);
    return ok;
}

bool LecteurLibre::litReel(double& valeur)
{
    bool ok = false;
    valeur = jeton().toDouble(&ok);
    return ok;
}

bool LitEnregistrementClasse(LecteurLibre& lecteur, std::vector<int32_t>& membres)
{
    membres.clear();
    long long noeud = 0, aine = 0, benjamin = 0, m = 0;
    double niveau = 0;
    if (!lecteur.litEntier(noeud) || !lecteur.litReel(niveau) || !lecteur.litEntier(aine)
        || !lecteur.litEntier(benjamin) || !lecteur.litEntier(m) || m < 0)
        return false;
    for (long long i = 0; i < m; ++i) {
        long long e = 0;
        if (!lecteur.litEntier(e))
            return false;
        membres.push_back(e >= std::numeric_limits<int32_t>::min() && e <= std::numeric_limits<int32_t>::max()
                              ? int32_t(e)
                              : -1);
    }
    return true;
}

std::vector<std::vector<int32_t>> LitFichierClasses(const QString& chemin)
{
    std::vector<std::vector<int32_t>> classes;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return classes;
    LecteurLibre lecteur(f.readAll());
    long long nb = 0, inutile = 0;
    if (!lecteur.litEntier(nb) || !lecteur.litEntier(inutile))
        return classes;
    std::vector<int32_t> membres;
    for (long long k = 0; k < nb && LitEnregistrementClasse(lecteur, membres); ++k)
        classes.push_back(membres);
    return classes;
}

// --- The classes ------------------------------------------------------------------------------------

void ModeleCAHformes::FixeSurface(QSize surface)
{
    m_largeur = surface.width() / 8;
    m_hauteur = surface.height() / 14;
}

int32_t ModeleCAHformes::HauteurNecessaire() const
{
    int32_t bas = 0;
    for (const classeFormes& c : classes)
        if (c.haut >= 0)
            bas = std::max(bas, c.haut + m_hauteur + Ecart);
    return bas;
}

bool ModeleCAHformes::lireArbreCAH(const QString& chemin, int32_t nbFormes, const QString& motClasse)
{
    classes.clear();
    ordre.clear();
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray texte = f.readAll();
    // The heading line, then two lines more; a file without it holds no class.
    const QByteArray entete(Entete);
    qsizetype debut = texte.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    bool trouve = false;
    while (debut < texte.size() && !trouve) {
        qsizetype fin = texte.indexOf('\n', debut);
        if (fin < 0)
            fin = texte.size();
        QByteArray ligne = texte.mid(debut, fin - debut);
        if (ligne.endsWith('\r'))
            ligne.chop(1);
        trouve = ligne == entete;
        debut = fin + 1;
    }
    if (!trouve)
        return false;
    for (int i = 0; i < 2 && debut < texte.size(); ++i) {
        const qsizetype fin = texte.indexOf('\n', debut);
        debut = fin < 0 ? texte.size() : fin + 1;
    }
    LecteurLibre lecteur(texte, std::min(debut, texte.size()));
    std::vector<int32_t> membres;
    for (int32_t k = 1; k <= NbClasses && LitEnregistrementClasse(lecteur, membres); ++k) {
        classeFormes c;
        c.numero = k;
        c.prefixe = k < 10 ? QStringLiteral(" ") : QString();
        c.libelle = motClasse;
        for (int32_t e : membres)
            if (e >= 0 && e < nbFormes)
                c.formes.push_back(e);
        c.effectif = int32_t(c.formes.size());
        classes.push_back(std::move(c));
        dessinerClasseCAH(classes.size() - 1);
    }
    return true;
}

bool ModeleCAHformes::lireOrdreCAH(const QString& chemin)
{
    ordre.clear();
    QStringList lignes;
    if (!quorix::LitLignes(chemin, lignes))
        return false;
    int32_t n = 0;
    if (lignes.size() < 2 || !quorix::ConvertitEntier(QStringView(lignes[1]).trimmed(), n))
        return true;
    for (int32_t i = 0; i < n && 2 + i < lignes.size(); ++i) {
        const QString& l = lignes[2 + i];
        int32_t c = 0, v = 0;
        if (!quorix::ConvertitEntier(QStringView(l).left(3).trimmed(), c) || c < 1 || c > int32_t(classes.size()))
            continue;
        classeFormes& classe = classes[size_t(c - 1)];
        if (classe.haut >= 0)
            continue;
        if (!quorix::ConvertitEntier(QStringView(l).mid(5, 7).trimmed(), v))
            v = 0;
        // A level only sets a line's length: bounded, it stays on a drawable surface.
        v = std::clamp(v, 0, 9999);
        const int32_t position = int32_t(ordre.size());
        ordre.push_back(c);
        classe.haut = (position + 1) * (m_hauteur + Ecart);
        classe.numero = c;
        classe.niveau = v;
        classe.ordre = position;
        hautCourant = classe.haut;
    }
    return true;
}

void ModeleCAHformes::dessinerClasseCAH(size_t indice)
{
    if (indice >= classes.size())
        return;
    classeFormes& c = classes[indice];
    c.image = QImage(std::max(m_largeur, 1), std::max(m_hauteur, 1), QImage::Format_RGB32);
    c.image.fill(VersQColor(c.couleur));
    QPainter p(&c.image);
    const int epaisseur = c.selectionnee ? 5 : 3;
    p.setPen(QPen(c.selectionnee ? QColor(0, 0, 255) : QColor(163, 82, 0), epaisseur));
    p.setBrush(VersQColor(c.couleur));
    const double m = epaisseur / 2.0;
    p.drawRect(QRectF(m, m, c.image.width() - epaisseur, c.image.height() - epaisseur));
    p.setPen(Qt::black);
    p.drawText(QRect(6, 6, c.image.width() - 6, c.image.height() - 6), Qt::AlignLeft | Qt::AlignTop,
               LibelleBoite(indice));
}

void ModeleCAHformes::dessinerDendrogramme(QPainter& peintre, const QColor& fond, QSize taille) const
{
    peintre.fillRect(QRect(QPoint(0, 0), taille), fond);
    if (classes.empty() || ordre.empty())
        return;
    const int32_t xr = classes.front().gauche + m_largeur;
    const int32_t pas = m_hauteur + Ecart;
    int32_t niveauMax = 0, ym = 0;
    peintre.setPen(QPen(QColor(128, 0, 0), 3));
    const size_t n = ordre.size();
    for (size_t i = 0; i < n; ++i) {
        const classeFormes& c = classes[size_t(ordre[i] - 1)];
        ym = c.haut + m_hauteur / 2;
        const int32_t xl = xr + c.niveau * PasNiveau;
        niveauMax = std::max(niveauMax, c.niveau);
        peintre.drawImage(c.gauche, c.haut, c.image);
        peintre.drawLine(xr, ym, xl, ym);
        if (i + 1 == n)
            continue;
        int32_t bas = ym + pas;
        for (size_t j = i + 1; j + 1 < n && classes[size_t(ordre[j] - 1)].niveau <= c.niveau; ++j)
            bas += pas;
        peintre.drawLine(xl, ym, xl, bas);
    }
    peintre.drawLine(xr, ym, xr + niveauMax * PasNiveau, ym);
}

int32_t ModeleCAHformes::ClasseA(QPoint point) const
{
    for (size_t i = 0; i < classes.size(); ++i) {
        const classeFormes& c = classes[i];
        // A box the leaf order did not place is nowhere.
        if (c.haut >= 0 && point.x() >= c.gauche && point.x() < c.gauche + m_largeur && point.y() >= c.haut
            && point.y() < c.haut + m_hauteur)
            return int32_t(i);
    }
    return -1;
}

QString ModeleCAHformes::TitreClasse(size_t indice) const
{
    if (indice >= classes.size())
        return {};
    const classeFormes& c = classes[indice];
    return c.libelle + (c.numero < 10 ? QStringLiteral("  ") : QStringLiteral(" ")) + QString::number(c.numero);
}

QString ModeleCAHformes::LibelleBoite(size_t indice) const
{
    if (indice >= classes.size())
        return {};
    const classeFormes& c = classes[indice];
    return c.libelle + c.prefixe + QString::number(c.numero);
}

std::vector<int32_t> ModeleCAHformes::formesDeLaClasse(int32_t indice) const
{
    return indice >= 0 && size_t(indice) < classes.size() ? classes[size_t(indice)].formes : std::vector<int32_t>();
}

void ModeleCAHformes::fixeCouleurClasse(int32_t indice, TCouleur couleur)
{
    if (indice < 0 || size_t(indice) >= classes.size())
        return;
    classes[size_t(indice)].couleur = couleur;
    dessinerClasseCAH(size_t(indice));
}

std::vector<std::vector<int32_t>> ModeleCAHformes::ComptesParties(const Partition& partition) const
{
    std::vector<std::vector<int32_t>> comptes;
    for (const classeFormes& c : classes) {
        std::vector<int32_t> ligne(size_t(std::max(partition.NbParties, 0)), 0);
        for (size_t j = 0; j < ligne.size(); ++j)
            for (int32_t f : c.formes)
                ligne[j] += frequenceEntiteDansPartie(&partition, f, int32_t(j));
        comptes.push_back(std::move(ligne));
    }
    return comptes;
}

QStringList ModeleCAHformes::LignesClassesSup(const std::vector<std::vector<int32_t>>& comptes)
{
    QStringList lignes;
    for (size_t k = 0; k < comptes.size(); ++k) {
        QString l = QStringLiteral("    %1****%1").arg(k) + QString(16, u' ');
        for (int32_t v : comptes[k])
            l += QStringLiteral("%1").arg(v, 5);
        lignes << l;
    }
    return lignes;
}
