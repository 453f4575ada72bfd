#include "EcritureSure.h"

#include "EcritureFichier.h"

#include <QBuffer>
#include <QSaveFile>

namespace quorix {

bool EcritFichierSur(const QString& chemin, const QByteArray& octets, QString* raison)
{
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly)) {
        if (raison)
            *raison = f.errorString();
        return false;
    }
    if (f.write(octets) != octets.size()) {
        if (raison)
            *raison = f.errorString();
        f.cancelWriting();
        return false;
    }
    return ValideSauvegarde(f, raison);
}

bool EcritImageSure(const QImage& image, const QString& chemin, const char* format, int qualite)
{
    // Encoded in memory first: the image writer does not report the failure of its file's last
    // write.
    QByteArray octets;
    QBuffer tampon(&octets);
    if (image.isNull() || !tampon.open(QIODevice::WriteOnly) || !image.save(&tampon, format, qualite))
        return false;
    return EcritFichierSur(chemin, octets);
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
