/*
 * Checks what Fic derives from a path: a short name, a kind and a size. The name and kind tests
 * use paths that need not exist, while the size tests write real files in a temporary folder. The
 * encoding and UTF-8 file are plain values, kept as they are set.
 */
#include "Fic.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FicTest, ShortNamesAndKinds)
{
    struct Cas {
        QString nom;
        QString nomCourt;
        int32_t type;
    };
    const QString soixante(60, u'x');
    // The last dot splits off the extension, whose case does not matter: txt gives 1, doc 2,
    // anything else 0. Each blank becomes its own underscore, and sixty characters are cut to
    // forty. With no dot, or only a leading one, the short name is empty.
    const Cas cas[] = {
        {"Le Monde 1998.txt", "Le_Monde_1998", 1},
        {"NOTES.DOC", "NOTES", 2},
        {"archive.tar.gz", "archive.tar", 0},
        {"lettre.Txt", "lettre", 1},
        {soixante + ".txt", QString(40, u'x'), 1},
        {"sans point", "", 0},
        {".cache", "", 0},
        {"texte.", "texte", 0},
        {"double  blanc .doc", "double__blanc_", 2},
        {"une\\barre.txt", "une\\barre", 1},  // an ordinary character here
        {"élève.txt", "élève", 1},
    };
    for (const Cas& c : cas) {
        const Fic f(QStringLiteral("/nulle/part/") + c.nom);
        EXPECT_EQ(f.RetourneNomCourt(), c.nomCourt) << c.nom.toStdString();
        EXPECT_EQ(f.RetourneType(), c.type) << c.nom.toStdString();
        EXPECT_EQ(f.RetourneChemin(), QStringLiteral("/nulle/part/") + c.nom);
    }
}

TEST(FicTest, SizeIsReadFromTheFile)
{
    QTemporaryDir dir;
    const QString chemin = dir.filePath(QStringLiteral("corpus.txt"));
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    ASSERT_EQ(fichier.write(QByteArray(12345, 'a')), 12345);
    fichier.close();

    Fic f(chemin);
    EXPECT_EQ(f.RetourneTaille(), 12345);
    // A missing file and, on the next line, a folder both give -1, which keeps them apart from an
    // empty file.
    EXPECT_EQ(Fic(dir.filePath(QStringLiteral("absent.txt"))).RetourneTaille(), -1);
    EXPECT_EQ(Fic(dir.path()).RetourneTaille(), -1);

    EXPECT_EQ(f.RetourneEncodage(), QString());
    EXPECT_EQ(f.RetourneFichierUtf8(), QString());
    f.FixeEncodage(QStringLiteral("ISO-8859-1"));
    f.FixeFichierUtf8(QStringLiteral("/tmp/corpus-utf8.txt"));
    EXPECT_EQ(f.RetourneEncodage(), QStringLiteral("ISO-8859-1"));
    EXPECT_EQ(f.RetourneFichierUtf8(), QStringLiteral("/tmp/corpus-utf8.txt"));
}

TEST(FicTest, SizeBeyondTwoGigabytesIsKept)
{
    QTemporaryDir dir;
    const QString chemin = dir.filePath(QStringLiteral("grand.txt"));
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    // The cast comes before the shift because 3 << 30 is 3221225472, above the 32-bit signed limit
    // of 2147483647.
    const qint64 taille = qint64(3) << 30;  // sparse: no disk space used
    if (!fichier.resize(taille))
        GTEST_SKIP() << "no sparse files here";
    fichier.close();
    EXPECT_EQ(Fic(chemin).RetourneTaille(), taille);
}

}  // namespace
