#include "EcritureSure.h"

#include <QSaveFile>

namespace quorix {

bool EcritFichierSur(const QString& chemin, const QByteArray& octets)
{
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(octets) != octets.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool EcritLignesSures(const QString& chemin, const QStringList& lignes, OptionsEcriture options)
{
    QByteArray octets = options.marqueOrdre ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    const QByteArray fin = options.crlf ? QByteArray("\r\n") : QByteArray("\n");
    for (const QString& l : lignes)
        octets += l.toUtf8() + fin;
    return EcritFichierSur(chemin, octets);
}

}  // namespace quorix
