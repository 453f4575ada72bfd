/*
 * Reads the counts and delimiters from the first four lines of a .par file, and shortens its path
 * for display.
 */
#include "ParametresPar.h"

#include "TexteUtf8.h"

namespace quorix {

bool LitParametresPar(const QString& chemin, ParametresPar& p)
{
    p = ParametresPar{};
    QStringList lignes;
    if (!LitPremieresLignes(chemin, 4, lignes))
        return false;
    QStringList nombres = lignes.value(1).split(u' ');
    // Drops what follows the last blank: "12 7 " gives 12 and 7, but "12 7" only 12. Counts left
    // out stay 0.
    nombres.removeLast();
    for (qsizetype i = 0; i < nombres.size() && i < ParametresPar::NbComptes; ++i)
        p.comptes[size_t(i)] = ConvertitEntier(nombres[i]).value_or(0);
    p.delimsFormes = lignes.value(2).trimmed();
    p.delimsSections = lignes.value(3).trimmed();
    return true;
}

QString LibelleCheminPar(const QString& dossier, const QString& nomCourt)
{
    return dossier.size() < 31 ? dossier + nomCourt + QStringLiteral(".par") : dossier.left(30) + QStringLiteral("...");
}

}  // namespace quorix
