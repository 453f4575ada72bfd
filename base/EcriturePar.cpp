/*
 * Lays out a base's figures and delimiters as lines of text, compact ones first and a labelled
 * report after them, and hands the whole list to EcritLignes, whose result and error code go
 * straight back to the caller.
 */
#include "EcriturePar.h"

#include "TexteUtf8.h"

#include <QStringList>

namespace quorix {

bool EcritFichierPar(const QString& chemin, const QString& cheminSansExtension, const QString& delimsPonct,
                     const QString& delimsSections, const FiguresBase& f, int* code)
{
    // Nothing names these figures in the file, so their order is the format. Each is followed by a
    // space, the last flag included: 120 items and 45 articles begin the line as "120 45 ".
    QString compteurs;
    for (const int32_t v : {f.items, f.articles, f.mots, f.formes, f.freqMax, f.hapax,
                            f.ponctuations, f.cles, f.contenus})
        compteurs += QString::number(v) + u' ';
    compteurs += f.clesCorrectes ? QStringLiteral("1 ") : QStringLiteral("0 ");

    QStringList lignes{QStringLiteral("Q5.10 ") + cheminSansExtension, compteurs, delimsPonct,
                       delimsSections,
                       QStringLiteral("Tokenization:\t") + cheminSansExtension +
                           QStringLiteral(".txt")};
    // The label is padded to 40 characters, its leading tab counted as one, and a longer one would
    // not be cut.
    const auto rapport = [&lignes](const char* libelle, const QString& valeur) {
        lignes.push_back(QString::fromLatin1(libelle).leftJustified(40, u' ') + u'\t' + valeur);
    };
    rapport("\tTypeDelimiters:", delimsPonct);
    rapport("\tSectionDelimiters:", delimsSections);
    rapport("\tItems:", QString::number(f.items));
    rapport("\tArticles:", QString::number(f.articles));
    rapport("\tTokens:", QString::number(f.mots));
    rapport("\tTypes:", QString::number(f.formes));
    rapport("\tMaxFreq:", QString::number(f.freqMax));
    rapport("\tHapax:", QString::number(f.hapax));
    rapport("\tPunctuations:", QString::number(f.ponctuations));
    rapport("\tKeyTypes:", QString::number(f.cles));
    rapport("\tKeyContents:", QString::number(f.contenus));
    rapport("\tTime:", QString::number(f.tempsSecondes));
    return EcritLignes(chemin, lignes, OptionsEcriture{}, code);
}

}  // namespace quorix
