#include "LectureColonnes.h"

#include "TexteUtf8.h"

#include <QLocale>

#include <cmath>

namespace colonnes {

QStringView Texte(QStringView ligne, qsizetype debut, qsizetype largeur)
{
    if (debut >= ligne.size())
        return {};
    return ligne.mid(debut, largeur).trimmed();
}

namespace {

bool champ(QStringView ligne, qsizetype debut, qsizetype largeur, QStringView& texte, ErreurLecture::Genre& genre)
{
    texte = Texte(ligne, debut, largeur);
    if (texte.contains(u'*')) {
        genre = ErreurLecture::Etoiles;
        return false;
    }
    if (texte.isEmpty()) {
        genre = ErreurLecture::Illisible;
        return false;
    }
    return true;
}

}  // namespace

bool Reel(QStringView ligne, qsizetype debut, qsizetype largeur, double& valeur, ErreurLecture::Genre& genre)
{
    QStringView texte;
    if (!champ(ligne, debut, largeur, texte, genre))
        return false;
    bool ok = false;
    valeur = QLocale::c().toDouble(texte, &ok);
    if (!ok || !std::isfinite(valeur)) {
        genre = ErreurLecture::Illisible;
        return false;
    }
    return true;
}

bool Entier(QStringView ligne, qsizetype debut, qsizetype largeur, int32_t& valeur, ErreurLecture::Genre& genre)
{
    QStringView texte;
    if (!champ(ligne, debut, largeur, texte, genre))
        return false;
    if (!quorix::ConvertitEntier(texte, valeur)) {
        genre = ErreurLecture::Illisible;
        return false;
    }
    return true;
}

}  // namespace colonnes
