/*
 * Checks small helpers: colours turned into HTML or screen colours and made lighter, text escaped
 * for RTF or for a file name, a picture saved, a folder copied, and the forms of a base joined
 * into strings. Most checks are tables of inputs and expected results; those that touch the disk
 * work in a temporary folder. The tests on forms share a fixture that loads a small base from the
 * source tree before each of them, and they name its entries by number, so that base and the
 * fixture's enum must change together.
 */
#include "Utilsq3.h"

#include "Tgen.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(UtilsTest, HtmlColours)
{
    // A colour keeps red in its lowest byte, then green, then blue, the reverse of the HTML order:
    // 0x01CBF6FF has FF, F6 and CB from the low end, hence "#fff6cb". Each channel keeps its
    // leading zero.
    const std::pair<TCouleur, const char*> cas[] = {
        {CouleurRGB(255, 0, 0), "#ff0000"},
        {CouleurRGB(64, 128, 192), "#4080c0"},
        {CouleurRGB(0, 0, 0), "#000000"},
        {CouleurRGB(1, 2, 3), "#010203"},
        {0x01CBF6FF, "#fff6cb"},   // the fourth byte is not shown
        {0xFFFFFFFF, "#ffffff"},
    };
    for (const auto& [couleur, attendu] : cas)
        EXPECT_EQ(CouleurHTML(couleur), QLatin1String(attendu)) << attendu;
}

TEST(UtilsTest, LighterColours)
{
    struct Cas {
        TCouleur couleur;
        float facteur;
        TCouleur attendue;
    };
    // The results fit c + (255 - c) / factor for each channel, cut to a whole number: with 1.5,
    // 100 becomes 100 + 103.3, so 203. A larger factor therefore lightens less, and 1 gives white.
    // Below 1 the sum leaves the range and is held to 0..255: with -1, 100 would be -55 and
    // becomes 0.
    const Cas cas[] = {
        {CouleurRGB(0, 0, 0), 2.0f, CouleurRGB(127, 127, 127)},
        {CouleurRGB(255, 255, 255), 2.0f, CouleurRGB(255, 255, 255)},
        {CouleurRGB(0, 100, 200), 1.0f, CouleurRGB(255, 255, 255)},
        {CouleurRGB(0, 100, 200), 1.5f, CouleurRGB(170, 203, 236)},
        {CouleurRGB(10, 20, 30) | 0xAB000000u, 2.0f, CouleurRGB(132, 137, 142)},  // fourth byte dropped
        // Factors the section map does not use stay within a channel.
        {CouleurRGB(0, 100, 255), 0.5f, CouleurRGB(255, 255, 255)},
        {CouleurRGB(0, 100, 255), 0.0f, CouleurRGB(255, 255, 255)},
        {CouleurRGB(0, 100, 255), -1.0f, CouleurRGB(0, 0, 255)},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(EclaircirCouleur(c.couleur, c.facteur), c.attendue)
            << std::hex << c.couleur << " / " << c.facteur;
}

// A stored colour as drawn: a plain one by its three low bytes; one whose fourth byte is not 0
// by its decimal digits read as red, green and blue when they can be, else by its low bytes.
TEST(UtilsTest, ColoursAreDrawnAsTheirBytesOrTheirDigitsPlainlySay)
{
    struct Cas {
        TCouleur couleur;
        QColor attendue;
    };
    // 30144256 splits into 030, 144 and 256. The last is above 255, so the bytes of 0x01CBF700 are
    // used: red 00, green F7, blue CB. 0x01000000 is 16777216, whose middle group, 777, rules it
    // out in the same way.
    const Cas cas[] = {
        {CouleurRGB(30, 144, 255), QColor(30, 144, 255)},
        {0x00FFFFFF, QColor(255, 255, 255)},
        // "030144255", the default braid colour, is the number 30144255 (0x01CBF6FF).
        {30'144'255, QColor(30, 144, 255)},
        {255'000'000, QColor(255, 0, 0)},
        {100'100'100, QColor(100, 100, 100)},
        // Digits that are no colour (a group above 255, more than nine digits): the low bytes.
        {30'144'256, QColor(0x00, 0xF7, 0xCB)},
        {0xFF00000F, QColor(0x0F, 0, 0)},
        {0x01000000, QColor(0, 0, 0)},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(VersQColor(c.couleur), c.attendue) << c.couleur;
}

TEST(UtilsTest, RtfEscapes)
{
    // RTF writes a character as a signed 16-bit decimal, followed by "?" for readers that cannot
    // show it. Units from 0x8000 up thus come out negative: 0xFFFD is 65533 - 65536 = -3. A
    // character beyond 16 bits gives two escapes, one for each half of its pair.
    const std::pair<QString, QString> cas[] = {
        {"texte simple", "texte simple"},
        {"\\", "\\\\"},
        {"a{b}", "a\\{b\\}"},
        {"~|", "~|"},
        {"élan", "\\u233?lan"},
        {"€", "\\u8364?"},
        {QString::fromUtf16(u"\uFFFD"), "\\u-3?"},
        {QString::fromUtf16(u"\U0001F600"), "\\u-10179?\\u-8704?"},
        {"", ""},
    };
    for (const auto& [texte, attendu] : cas)
        EXPECT_EQ(EchappeRTF(texte), attendu) << texte.toStdString();
}

// A partition name or a form made into one component of a file name: it stays in its folder.
TEST(UtilsTest, FileNameComponents)
{
    // Only a dot in first place is replaced; later ones stay, since without a separator they
    // cannot climb: "../../etc" becomes "_._.._etc". Each forbidden character gives one
    // underscore, so the name keeps its length, except that an empty one becomes "_".
    const std::pair<const char*, const char*> cas[] = {
        {"auteur", "auteur"},   {"../../etc", "_._.._etc"}, {"a/b\\c", "a_b_c"},  {"", "_"},
        {".cache", "_cache"},   {"x:y*z?\"<>|", "x_y_z_____"}, {"été\tnuit", "été_nuit"}, {"«mot»", "«mot»"},
    };
    for (const auto& [texte, attendu] : cas) {
        const QString nom = ComposantNomFichier(QString::fromUtf8(texte));
        EXPECT_EQ(nom, QString::fromUtf8(attendu)) << texte;
        EXPECT_EQ(QFileInfo(QStringLiteral("/d/") + nom).absolutePath(), "/d") << texte;
    }
}

TEST(UtilsTest, JpegPicturesReplaceTheFile)
{
    QTemporaryDir dir;
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    const QString chemin = dir.filePath(QStringLiteral("carte.jpg"));
    {
        // The old file is far larger than the picture, so any part of it left behind would show in
        // the size. The block closes it before the save.
        QFile ancien(chemin);
        ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
        ancien.write(QByteArray(100000, 'x'));
    }
    ASSERT_TRUE(SauverImageJPEG(image, chemin));

    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fichier.read(2) == QByteArray("\xFF\xD8"));
    EXPECT_LT(fichier.size(), 100000);
    QImage relue;
    ASSERT_TRUE(relue.load(chemin, "JPEG"));
    EXPECT_EQ(relue.size(), image.size());
    // JPEG loses a little in the colours, so the blue is checked with a margin.
    EXPECT_GE(qBlue(relue.pixel(8, 8)), 250);
    EXPECT_LE(qRed(relue.pixel(8, 8)), 5);

    // A missing folder is not created for the picture: the save reports failure, as it does for a
    // null image.
    EXPECT_FALSE(SauverImageJPEG(image, dir.filePath(QStringLiteral("absent/carte.jpg"))));
    EXPECT_FALSE(SauverImageJPEG(QImage(), dir.filePath(QStringLiteral("vide.jpg"))));
}

TEST(UtilsTest, FolderCopyReplacesFilesAndPassesOverFolders)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("styles")) + u'/';
    const QString destination = dir.filePath(QStringLiteral("rapport/contenu/styles")) + u'/';
    // ASSERT_TRUE returns from the lambda alone, not from the test, and compiles here because the
    // lambda returns nothing.
    const auto ecrit = [](const QString& chemin, const QByteArray& octets) {
        QDir().mkpath(QFileInfo(chemin).path());
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    };
    const auto lit = [](const QString& chemin) {
        QFile f(chemin);
        // The marker tells a missing file from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    };
    ecrit(source + QStringLiteral("concordance.xsl"), "neuf");
    ecrit(source + QStringLiteral(".cache"), "cache");
    ecrit(source + QStringLiteral("sans extension"), "brut");
    ecrit(source + QStringLiteral("sous/interne.xsl"), "interne");
    // Longer than the new content, so a copy that did not cut the old file short would leave a
    // tail.
    ecrit(destination + QStringLiteral("concordance.xsl"), "ancien contenu plus long");
    // Has no counterpart in the source: the copy adds and replaces but does not delete.
    ecrit(destination + QStringLiteral("autre.xsl"), "reste");

    CopierDossier(source, destination);
    EXPECT_EQ(lit(destination + QStringLiteral("concordance.xsl")), "neuf");
    EXPECT_EQ(lit(destination + QStringLiteral(".cache")), "cache");
    EXPECT_EQ(lit(destination + QStringLiteral("sans extension")), "brut");
    EXPECT_EQ(lit(destination + QStringLiteral("autre.xsl")), "reste");
    EXPECT_FALSE(QFileInfo::exists(destination + QStringLiteral("sous")));

    // A missing source copies nothing but the destination is still made.
    const QString vide = dir.filePath(QStringLiteral("vide")) + u'/';
    CopierDossier(dir.filePath(QStringLiteral("absent")) + u'/', vide);
    EXPECT_TRUE(QFileInfo(vide).isDir());
    EXPECT_TRUE(QDir(vide).isEmpty());
}

class JointuresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // ChargeBase returns 0 on success. The path is glued together by the preprocessor, so
        // QUORIX_SOURCE_DIR has to be a string literal.
        ASSERT_EQ(base.ChargeBase(QStringLiteral(QUORIX_SOURCE_DIR
                                                 "/tests/base/fixtures/petit/petit.par")),
                  0);
    }
    // Entry numbers of that base.
    enum : int32_t { LE, CHAT, CHIEN, DORT, POINT, PIED, AUTEUR, HUGO };
    baseQuorix14 base;
};

TEST_F(JointuresTest, FormsEachFollowedByABlank)
{
    EXPECT_EQ(ConcateneFormes({}, base), QString());
    EXPECT_EQ(ConcateneFormes({CHAT}, base), QStringLiteral("chat "));
    EXPECT_EQ(ConcateneFormes({LE, CHIEN, DORT, POINT}, base), QStringLiteral("le chien dort . "));
    // A number outside the base adds an empty form but still its blank: "Hugo" is followed by
    // three.
    EXPECT_EQ(ConcateneFormes({HUGO, -1, 999}, base), QStringLiteral("Hugo   "));
}

TEST_F(JointuresTest, SetsJoinedInEntryOrderWithoutSeparator)
{
    // The order of the arguments does not count: POINT is entry 4 and PIED entry 5, so the point
    // comes first.
    EXPECT_EQ(ConcateneFormesEnsemble({PIED, POINT}, base), QStringLiteral(".¶"));
    EXPECT_EQ(ConcateneFormesEnsemble({}, base), QString());
    EXPECT_EQ(ConcateneFormesEnsemble({AUTEUR, LE}, base), QStringLiteral("leauteur"));
}

TEST_F(JointuresTest, DelimitersOfACuttingInItsOrder)
{
    // The same two entries as in the set above, but here the array's order is kept, so PIED comes
    // first.
    const int32_t delimiteurs[] = {PIED, POINT};
    const decoupageEnSections14 decoupage(&base, delimiteurs, 2, -1);
    EXPECT_EQ(ConcateneFormesGroupe(decoupage), QStringLiteral("¶."));
    const decoupageEnSections14 sansDelimiteur(&base, nullptr, 0, -1);
    EXPECT_EQ(ConcateneFormesGroupe(sansDelimiteur), QString());
}

TEST_F(JointuresTest, HtmlColourOfAGroup)
{
    const int32_t formes[] = {CHAT};
    Tgen groupe(&base, formes, 1, QString(), int32_t(CouleurRGB(64, 128, 192)));
    EXPECT_EQ(CouleurHTMLForme(groupe), QStringLiteral("#4080c0"));
    // Changing the field after construction shows that the colour is read at each call.
    groupe.Couleur = 0xFFFFFF;
    EXPECT_EQ(CouleurHTMLForme(groupe), QStringLiteral("#ffffff"));
}

}  // namespace
