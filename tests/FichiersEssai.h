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

// The tree the build lays out, copied into `programme` (ending with "/") as a user copies a
// program folder; the program itself and the developer's settings file beside it are not part of
// it.
inline void CopieInstallation(const QString& programme)
{
    const QString arbre = QStringLiteral(QUORIX_BUILD_BIN "/");
    const QDir source(arbre);
    QDirIterator it(arbre, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QDir().mkpath(programme);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QString relatif = source.relativeFilePath(chemin);
        if (relatif == QLatin1String("quorix5.ini") || relatif == QLatin1String("mirlen"))
            continue;
        if (it.fileInfo().isDir())
            QDir().mkpath(programme + relatif);
        else
            ASSERT_TRUE(QFile::copy(chemin, programme + relatif)) << relatif.toStdString();
    }
}

// A user's two folders under `dossier`: "programme/", the installed tree copied there, and
// "documents/" beside it for texts and saved reports; both paths end with "/".
inline void PrepareProgrammeEtDocuments(const QString& dossier, QString& programme, QString& documents)
{
    programme = dossier + QStringLiteral("/programme/");
    documents = dossier + QStringLiteral("/documents/");
    ASSERT_TRUE(QDir().mkpath(documents));
    CopieInstallation(programme);
}

}  // namespace essai
