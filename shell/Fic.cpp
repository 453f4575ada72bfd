/*
 * Opens the file only to learn its size; the short name and type come from the path alone.
 */
#include "Fic.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

Fic::Fic(const QString& chemin) : m_chemin(chemin)
{
    QFile fichier(chemin);
    if (fichier.open(QIODevice::ReadOnly))
        m_taille = fichier.size();

    const QString nom = QFileInfo(chemin).fileName();
    const qsizetype point = nom.lastIndexOf(u'.');
    // Without a dot the short name stays empty and the type 0; "a b.TXT" gives "a_b" and 1.
    if (point >= 0) {
        m_nomCourt = nom.left(std::min<qsizetype>(point, 40));
        m_nomCourt.replace(u' ', u'_');
        const QString extension = nom.mid(point).toLower();
        if (extension == QLatin1String(".txt"))
            m_type = 1;
        else if (extension == QLatin1String(".doc"))
            m_type = 2;
    }
}
