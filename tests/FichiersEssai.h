#pragma once
// Whole files as bytes, for the tests of every folder.

#include <QByteArray>
#include <QFile>
#include <QString>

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

}  // namespace essai
