#pragma once
// Whole files as bytes and the files of a folder, for the tests of every folder.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace essai {

inline QByteArray litOctets(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline void ecritOctets(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << chemin.toStdString();
    f.write(octets);
}

// The relative paths of every file under a folder, sorted.
inline QStringList FichiersSous(const QString& dossier)
{
    QStringList liste;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir base(dossier);
    while (it.hasNext())
        liste << base.relativeFilePath(it.next());
    liste.sort();
    return liste;
}

}  // namespace essai
