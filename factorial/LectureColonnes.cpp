#include "LectureColonnes.h"

#include "TexteUtf8.h"

#include <charconv>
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
    // A plain number only: a decimal comma is no group separator here ("0,173" is not 173).
    char tampon[64];
    qsizetype n = 0;
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        const bool admis = (u >= u'0' && u <= u'9') || u == u'.' || u == u'-' || u == u'+' || u == u'e' || u == u'E';
        if (!admis || n == qsizetype(sizeof tampon)) {
            genre = ErreurLecture::Illisible;
            return false;
        }
        tampon[n++] = char(u);
    }
    const char* chiffres = tampon;
    if (n > 1 && *chiffres == '+' && chiffres[1] != '-')
        ++chiffres;
    const auto [fin, erreur] = std::from_chars(chiffres, tampon + n, valeur, std::chars_format::general);
    if (erreur != std::errc() || fin != tampon + n || !std::isfinite(valeur)) {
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
