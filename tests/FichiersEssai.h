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

// A program folder copied as a user copies one: every file and folder of `source` under `cible`,
// but the named ones (relative paths) left out.
inline void CopieArbre(const QString& source, const QString& cible, const QStringList& exclus)
{
    const QDir depart(source);
    QDirIterator it(source, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QDir().mkpath(cible);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QString relatif = depart.relativeFilePath(chemin);
        if (exclus.contains(relatif))
            continue;
        if (it.fileInfo().isDir())
            QDir().mkpath(cible + relatif);
        else
            ASSERT_TRUE(QFile::copy(chemin, cible + relatif)) << relatif.toStdString();
    }
}

}  // namespace essai
