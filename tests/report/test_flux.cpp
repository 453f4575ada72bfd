/*
 * Checks that FluxUtf8 writes exactly the UTF-8 bytes of the pieces it is given, and that a file
 * it cannot create is reported as a failure.
 */
#include "../FichiersEssai.h"
#include "FluxUtf8.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FluxUtf8, ManyPiecesAcrossBufferFlushesGiveTheBytesOfTheWholeText)
{
    QTemporaryDir dir;
    const QString chemin = dir.filePath(QStringLiteral("grand.xml"));
    // Several megabytes, with characters of every UTF-8 length, a pair split between pieces.
    const QString paire = QString::fromUtf8("\xF0\x9F\x98\x80");
    QString attendu;
    {
        FluxUtf8 flux(chemin);
        for (int i = 0; i < 200000; ++i) {
            // The piece ends on the first half of the pair and the next begins with the second, so
            // the halves must be joined across calls.
            const QString morceau = QStringLiteral("<cc>été %1 — ").arg(i) + paire.at(0);
            flux << morceau << QStringView(paire).mid(1) << QLatin1String("</cc>\n");
            attendu += morceau + paire.at(1) + QStringLiteral("</cc>\n");
        }
        flux.ecritOctets("<fin/>");
        attendu += QStringLiteral("<fin/>");
        ASSERT_TRUE(flux.ferme());
    }
    const QByteArray octets = essai::litOctets(chemin);
    // The loop yields about 6.1 million bytes, well above this floor of 3,145,728.
    EXPECT_GT(octets.size(), 3 << 20);
    EXPECT_TRUE(octets == attendu.toUtf8());
}

TEST(FluxUtf8, AFileThatCannotBeCreatedIsAFailure)
{
    QTemporaryDir dir;
    FluxUtf8 flux(dir.filePath(QStringLiteral("absent/x.xml")));
    flux << QStringLiteral("texte");
    EXPECT_FALSE(flux.ok());
    EXPECT_FALSE(flux.ferme());
}
