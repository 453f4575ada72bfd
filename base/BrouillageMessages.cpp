/*
 * Reverses a text and rotates its code units by a fixed step; the second function applies the
 * complementary step, so the two undo each other.
 */
#include "BrouillageMessages.h"

namespace quorix {

namespace {

constexpr char16_t kPremier = 0x0020;
constexpr char16_t kDernier = 0xD7FF;
constexpr int kEtendue = kDernier - kPremier + 1;
constexpr int kDecalage = 0x2F5B;

char16_t Tourne(char16_t c, int decalage)
{
    if (c < kPremier || c > kDernier)
        return c;
    // The range wraps: 0xD7FF moved by kDecalage becomes 0x2F7A, and the complementary step brings
    // it back.
    return static_cast<char16_t>(kPremier + (c - kPremier + decalage) % kEtendue);
}

QString Transforme(QStringView texte, int decalage)
{
    QString resultat;
    resultat.reserve(texte.size());
    qsizetype fin = texte.size();
    while (fin > 0) {
        qsizetype debut = fin - 1;
        // Takes a surrogate pair as one unit, so reversing doesn't swap its halves.
        if (debut > 0 && texte[debut].isLowSurrogate() && texte[debut - 1].isHighSurrogate())
            --debut;
        for (qsizetype i = debut; i < fin; ++i)
            resultat.append(QChar(Tourne(texte[i].unicode(), decalage)));
        fin = debut;
    }
    return resultat;
}

}  // namespace

QString BrouilleMessage(QStringView texte)
{
    return Transforme(texte, kDecalage);
}

QString DebrouilleMessage(QStringView texte)
{
    return Transforme(texte, kEtendue - kDecalage);
}

}  // namespace quorix
