#include "ValeursPropresAFC.h"

#include "TexteUtf8.h"

#include <QFileInfo>
#include <QStringList>

#include <cmath>

namespace {

// The engine lists at most this many eigenvalues.
constexpr int32_t kValeursMax = 15;
// Single precision carries about seven digits: below the largest eigenvalue, a value this close
// to 0 (or one unit of the eighth decimal) is rounding, not a negative inertia.
constexpr double kArrondiRelatif = 1e-5;
constexpr double kArrondiAbsolu = 1e-8;

}  // namespace

ValeursPropresAFC::ValeursPropresAFC(const QString& fichier)
{
    m_erreur.fichier = QFileInfo(fichier).fileName();
    QStringList lignes;
    if (!quorix::LitLignes(fichier, lignes)) {
        m_erreur.genre = ErreurLecture::Absent;
        return;
    }
    ErreurLecture::Genre g = ErreurLecture::Illisible;
    int32_t nombre = 0;
    const auto echec = [this](ErreurLecture::Genre genre, qsizetype ligne) {
        m_erreur.genre = genre;
        m_erreur.ligne = int32_t(ligne + 1);
        valeurs.clear();
        pourcentages.clear();
        gardes.clear();
        racinesInverses.clear();
    };
    if (lignes.isEmpty() || !colonnes::Entier(lignes[0], 0, 3, nombre, g)) {
        echec(g, 0);
        return;
    }
    if (nombre < 1 || nombre > kValeursMax || lignes.size() < qsizetype(nombre) + 1) {
        echec(ErreurLecture::Illisible, 0);
        return;
    }
    for (qsizetype l = 1; l <= nombre; ++l) {
        // Rank in columns 1-4, eigenvalue in 5-20, percentage in 21-26: a percentage of 100.00
        // touches the eigenvalue's last decimal.
        int32_t rang = 0;
        double valeur = 0, pourcentage = 0;
        if (!colonnes::Entier(lignes[l], 0, 4, rang, g) || !colonnes::Reel(lignes[l], 4, 16, valeur, g)
            || !colonnes::Reel(lignes[l], 20, 6, pourcentage, g)) {
            echec(g, l);
            return;
        }
        if (valeur < 0 && !valeurs.empty() && -valeur <= kArrondiAbsolu + kArrondiRelatif * valeurs.front())
            valeur = 0;
        if (rang != l || valeur < 0) {
            echec(ErreurLecture::Illisible, l);
            return;
        }
        valeurs.push_back(valeur);
        pourcentages.push_back(pourcentage);
        gardes.push_back(PourcentageGarde(pourcentage));
        racinesInverses.push_back(RacineInverse(valeur));
    }
}

float ValeursPropresAFC::PourcentageGarde(double pourcentage)
{
    return float(std::trunc(10.0 * pourcentage) * 0.1);
}

double ValeursPropresAFC::RacineInverse(double valeur)
{
    return valeur > 0 ? 1.0 / std::sqrt(valeur) : 0.0;
}
