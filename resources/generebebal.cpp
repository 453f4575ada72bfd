// Build step: turns the readable message catalogue (messages.tsv) into the message file that
// the program reads (bebal.xtx), with every text scrambled.
//
// messages.tsv: a header line "N", then "CODE/0", "CODE/1" per language; then one line per
// message, numbered from 1 without gaps: its number, then its two variants per language.

#include "BrouillageMessages.h"
#include "TexteUtf8.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

int Echec(const QString& texte)
{
    std::fprintf(stderr, "generebebal: %s\n", qPrintable(texte));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return Echec(QStringLiteral("usage: generebebal messages.tsv bebal.xtx"));
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString cible = QString::fromLocal8Bit(argv[2]);

    QStringList lignes;
    if (!quorix::LitLignes(source, lignes))
        return Echec(QStringLiteral("cannot read %1").arg(source));
    while (!lignes.isEmpty() && lignes.last().trimmed().isEmpty())
        lignes.removeLast();
    if (lignes.isEmpty())
        return Echec(QStringLiteral("%1 is empty").arg(source));

    const QStringList entete = lignes.first().split(u'\t');
    const qsizetype nbChamps = entete.size();
    if (nbChamps < 3 || nbChamps % 2 == 0)
        return Echec(QStringLiteral("bad header in %1").arg(source));
    QString langues;
    for (qsizetype i = 1; i < nbChamps; i += 2) {
        const QString code = entete[i].section(u'/', 0, 0);
        if (code.isEmpty() || entete[i] != code + QStringLiteral("/0") || entete[i + 1] != code + QStringLiteral("/1"))
            return Echec(QStringLiteral("bad language columns %1, %2").arg(entete[i], entete[i + 1]));
        langues += code + QStringLiteral("\t\t");
    }

    QStringList sortie{langues, QStringLiteral("%1 messages").arg(lignes.size() - 1)};
    for (qsizetype n = 1; n < lignes.size(); ++n) {
        QStringList champs = lignes[n].split(u'\t');
        if (champs.first() != QString::number(n))
            return Echec(QStringLiteral("line %1: message %2 expected").arg(n + 1).arg(n));
        if (champs.size() > nbChamps)
            return Echec(QStringLiteral("message %1: %2 fields, at most %3").arg(n).arg(champs.size()).arg(nbChamps));
        champs.removeFirst();
        for (QString& texte : champs)
            texte = quorix::BrouilleMessage(texte);
        const QString ligne = champs.join(u'\t');
        // A line of blanks and control characters only would end the table there.
        if (std::all_of(ligne.cbegin(), ligne.cend(), [](QChar c) { return c.unicode() <= u' '; }))
            return Echec(QStringLiteral("message %1 has no text at all").arg(n));
        sortie.append(ligne);
    }

    if (!quorix::EcritLignes(cible, sortie))
        return Echec(QStringLiteral("cannot write %1").arg(cible));
    return 0;
}
