/*
 * Scans a text one UTF-16 unit at a time through three states (outside a key, in its name, in its
 * value) and records the names that end before a value starts. The state, the unit count and the
 * line numbers live outside the block loop, so a key may straddle two blocks. The summary runs
 * this scan and puts its result into one message.
 */
#include "ClesSansValeur.h"

#include "DictionnaireJetons.h"
#include "InterfaceMessages.h"
#include "TexteUtf8.h"

#include <QStringList>

namespace quorix {

ClesSansValeur ChercheClesSansValeur(const QString& cheminTexte, size_t maximum)
{
    ClesSansValeur cles;
    LecteurTexte lecteur;
    if (!lecteur.ouvre(cheminTexte))
        return cles;
    enum { Texte, Nom, Valeur } etat = Texte;
    int32_t unites = 0;
    int64_t ligne = 1, ligneCle = 1;
    // Counts every such key but stores lines only up to maximum, so nombre can exceed
    // lignes.size().
    const auto sansValeur = [&] {
        ++cles.nombre;
        if (cles.lignes.size() < maximum)
            cles.lignes.push_back(ligneCle);
        etat = Texte;
    };
    QString bloc;
    while (lecteur.litBloc(bloc)) {
        for (const QChar c : bloc) {
            const bool finLigne = c == u'\t' || c == u'\n' || c == u'\r';
            switch (etat) {
            case Texte:
                if (c == u'<') {
                    etat = Nom;
                    unites = 0;
                    ligneCle = ligne;
                }
                break;
            case Nom:
                if (c == u'=') {
                    etat = Valeur;
                    unites = 0;
                } else if (finLigne) {
                    sansValeur();
                } else if (++unites >= kUnitesMaxCle) {
                    // A name cut short: what follows is its value.
                    etat = Valeur;
                    unites = 0;
                }
                break;
            case Valeur:
                if (c == u'>' || finLigne || ++unites >= kUnitesMaxCle)
                    etat = Texte;
                break;
            }
            // Only a line feed advances the number, so a CR LF pair counts once.
            if (c == u'\n')
                ++ligne;
        }
    }
    // No character is left to close a name still open at the end of the text; an open value needs
    // nothing, since its "=" or its length already settled it.
    if (etat == Nom)
        sansValeur();
    return cles;
}

QString ResumeClesSansValeur(const QString& cheminTexte, const InterfaceMessages* messages)
{
    constexpr size_t kLignesNommees = 5;
    const ClesSansValeur cles = ChercheClesSansValeur(cheminTexte, kLignesNommees);
    if (cles.nombre == 0 || !messages)
        return {};
    QStringList lignes;
    for (const int64_t l : cles.lignes)
        lignes << QString::number(l);
    // With 8 such keys, five lines are named and the ellipsis stands for the other three.
    const bool suite = cles.nombre > int64_t(cles.lignes.size());
    return messages->RetourneMessage(663, 0)
        .arg(cles.nombre)
        .arg(lignes.join(QStringLiteral(", ")) + (suite ? QStringLiteral(", …") : QString()));
}

}  // namespace quorix
