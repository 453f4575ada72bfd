// The typographic-inventory counter as the window starts it: the installed program, run in a
// folder that holds its input, checked against a count made here character by character.

#include "../DisquePleinEssai.h"
#include "../FichiersEssai.h"
#include "../OutilsEssai.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using essai::ecritOctets;
using essai::litOctets;

struct Sortie {
    int code = -1;
    QByteArray erreur;
};

Sortie lance(const QString& dossier, const QString& programme = QStringLiteral(QUORIX_TOOLS_DIR "/typocount"))
{
    QProcess p;
    p.setProgram(programme);
    p.setWorkingDirectory(dossier);
    p.start();
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardError()};
}

// UTF-8 and UTF-16 made here, code point by code point (QString::fromUcs4 would drop a lone
// U+FEFF as a byte-order mark, and so miss what the counter drops).
QByteArray utf8(const std::vector<char32_t>& texte)
{
    QByteArray o;
    for (const char32_t c : texte) {
        if (c < 0x80) {
            o += char(c);
        } else if (c < 0x800) {
            o += char(0xC0 | (c >> 6));
            o += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            o += char(0xE0 | (c >> 12));
            o += char(0x80 | ((c >> 6) & 0x3F));
            o += char(0x80 | (c & 0x3F));
        } else {
            o += char(0xF0 | (c >> 18));
            o += char(0x80 | ((c >> 12) & 0x3F));
            o += char(0x80 | ((c >> 6) & 0x3F));
            o += char(0x80 | (c & 0x3F));
        }
    }
    return o;
}

QString utf16(char32_t c)
{
    if (c < 0x10000)
        return QString(QChar(char16_t(c)));
    const char16_t paire[2] = {char16_t(0xD800 + ((c - 0x10000) >> 10)), char16_t(0xDC00 + ((c - 0x10000) & 0x3FF))};
    return QString(reinterpret_cast<const QChar*>(paire), 2);
}

QString echappe(const std::vector<char32_t>& texte, size_t debut, size_t fin)
{
    QString s;
    for (size_t i = debut; i < fin; ++i) {
        const char32_t c = texte[i];
        if (c == U'\t')
            s += QStringLiteral("\\t");
        else if (c == U'\r')
            s += QStringLiteral("\\r");
        else if (c == U'\n')
            s += QStringLiteral("\\n");
        else
            s += utf16(c);
    }
    return s;
}

// The lines of InventOut1.txt, each split into its fields; the TAB character's own line holds
// three TABs in a row where its character stands.
std::vector<QStringList> champs(const QByteArray& octets)
{
    EXPECT_TRUE(octets.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(octets.endsWith("\r\n"));
    const QString texte = QString::fromUtf8(octets.mid(3));
    QStringList lignes = texte.split(QStringLiteral("\r\n"));
    lignes.removeLast();
    std::vector<QStringList> resultat;
    static const QRegularExpression ligneTab(QStringLiteral("^\\d+\\t\\t\\t"));
    for (const QString& l : lignes) {
        EXPECT_FALSE(l.contains(u'\r') || l.contains(u'\n'));
        QStringList f;
        if (ligneTab.match(l).hasMatch()) {
            const qsizetype t = l.indexOf(u'\t');
            f = l.mid(t + 3).split(u'\t');
            f.prepend(QStringLiteral("\t"));
            f.prepend(l.left(t));
        } else {
            EXPECT_FALSE(l.contains(QStringLiteral("\t\t\t"))) << l.toStdString();
            f = l.split(u'\t');
        }
        resultat.push_back(f);
    }
    return resultat;
}

// The inventory of `texte` (the file's own byte-order mark left out), counted here.
void verifieInventaire(const std::vector<char32_t>& texte, const std::vector<QStringList>& lignes)
{
    std::map<char32_t, int64_t> comptes;
    std::map<char32_t, size_t> premiers;
    std::vector<char32_t> ordreApparition;
    for (size_t i = 0; i < texte.size(); ++i) {
        if (comptes[texte[i]]++ == 0) {
            premiers[texte[i]] = i;
            ordreApparition.push_back(texte[i]);
        }
    }

    ASSERT_EQ(lignes.size(), comptes.size());
    size_t k = 0;
    for (const auto& [c, n] : comptes) {
        const QStringList& f = lignes[k++];
        ASSERT_EQ(f.size(), 10) << f.join('|').toStdString();
        const size_t p = premiers[c];
        const auto rang = std::find(ordreApparition.begin(), ordreApparition.end(), c) - ordreApparition.begin();
        const QString car = c == U'\t' ? QStringLiteral("\t") : echappe(texte, p, p + 1);
        const auto longueur = utf8({c}).size();
        const QStringList attendus{QString::number(rang + 1),
                                   car,
                                   QString::number(uint32_t(c), 16).toUpper().rightJustified(4, u'0'),
                                   QString::number(uint32_t(c)),
                                   QString::number(n),
                                   QString::number(p),
                                   QString::number(longueur),
                                   echappe(texte, p >= 30 ? p - 30 : 0, p),
                                   echappe(texte, p, p + 1),
                                   echappe(texte, p + 1, std::min(texte.size(), p + 31))};
        EXPECT_EQ(f, attendus) << "U+" << std::hex << uint32_t(c);
    }
}

TEST(Typocount, EveryCodePointCountedWithItsContext)
{
    QTemporaryDir dossier;
    QByteArray octets = "\xEF\xBB\xBF\xC3\x87" "a va ?\tOui\xE2\x80\xA6\r\nnon \xF0\x9F\x98\x80 \xC3\xA9\n";
    octets += "abc" + QByteArray(40, 'x') + "\xF0\x9F\x98\x81" + QByteArray(40, 'y') + "\\";
    ecritOctets(dossier.filePath("typocount-entree.txt"), octets);
    const Sortie s = lance(dossier.path());
    ASSERT_EQ(s.code, 0) << s.erreur.toStdString();

    // The count made here: code points, the mark left out.
    const QList<uint> codes = QString::fromUtf8(octets.mid(3)).toUcs4();
    const std::vector<char32_t> texte(codes.begin(), codes.end());
    verifieInventaire(texte, champs(litOctets(dossier.filePath("InventOut1.txt"))));
    std::map<char32_t, int64_t> comptes;
    for (const char32_t c : texte)
        ++comptes[c];
    // One character beyond the BMP, never two halves of one.
    EXPECT_EQ(comptes.count(U'\U0001F600'), 1u);
    EXPECT_TRUE(std::none_of(comptes.begin(), comptes.end(),
                             [](const auto& e) { return e.first >= 0xD800 && e.first <= 0xDFFF; }));
}

TEST(Typocount, StrayByteOrderMarksAreCharacters)
{
    // Texts put end to end keep the marks they started with: right after the file's own mark,
    // inside a line, two in a row, and last.
    const std::vector<char32_t> texte{0xFEFF, U'a', U' ', 0xFEFF, U'b', U'\t', 0xFEFF, 0xFEFF, U'c', U'\r', U'\n',
                                      0xFEFF, U'd', U'\u00e9', 0xFEFF};
    QTemporaryDir dossier;
    ecritOctets(dossier.filePath("typocount-entree.txt"), "\xEF\xBB\xBF" + utf8(texte));
    ASSERT_EQ(lance(dossier.path()).code, 0);
    const std::vector<QStringList> lignes = champs(litOctets(dossier.filePath("InventOut1.txt")));
    verifieInventaire(texte, lignes);
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes.back().value(1), QString(QChar(0xFEFF)));
    EXPECT_EQ(lignes.back().value(4), "6");
}

TEST(Typocount, ACharacterAcrossTheReadersChunks)
{
    QTemporaryDir dossier;
    // The four bytes of the emoji straddle the first megabyte.
    const QByteArray octets = QByteArray((1 << 20) - 2, 'a') + "\xF0\x9F\x98\x80" "b";
    ecritOctets(dossier.filePath("typocount-entree.txt"), octets);
    ASSERT_EQ(lance(dossier.path()).code, 0);
    const std::vector<QStringList> lignes = champs(litOctets(dossier.filePath("InventOut1.txt")));
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[0].value(4), QString::number((1 << 20) - 2));
    EXPECT_EQ(lignes[1].value(4), "1");
    EXPECT_EQ(lignes[2].value(1), QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(lignes[2].value(4), "1");
}

TEST(Typocount, NoTextNoOutput)
{
    QTemporaryDir dossier;
    const Sortie s = lance(dossier.path());
    EXPECT_NE(s.code, 0);
    EXPECT_FALSE(s.erreur.isEmpty());
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});

    // An empty text is read: an empty inventory.
    ecritOctets(dossier.filePath("typocount-entree.txt"), "\xEF\xBB\xBF");
    EXPECT_EQ(lance(dossier.path()).code, 0);
    EXPECT_EQ(litOctets(dossier.filePath("InventOut1.txt")), "\xEF\xBB\xBF");
}

// A sequence cut by the end of the text counts as the same cut inside it, where a line feed
// follows it (Qt's decoder of the whole text in one call is the reference).
TEST(Typocount, ACutSequenceAtTheEndIsCountedAsInsideTheText)
{
    const QByteArray cas[] = {"a\xC3", "ab\xE2\x82", "a\xF0\x9F\x98", "\xE2", "\xEF\xBB\xBF" "x\xE2\x82",
                              "\xC3 \xE2\x82"};
    for (const QByteArray& octets : cas) {
        SCOPED_TRACE(octets.toHex().toStdString());
        QTemporaryDir dossier;
        ecritOctets(dossier.filePath("typocount-entree.txt"), octets);
        ASSERT_EQ(lance(dossier.path()).code, 0);
        const QByteArray texte = octets.startsWith("\xEF\xBB\xBF") ? octets.mid(3) : octets;
        const QList<uint> codes = QString::fromUtf8(texte + "\n").chopped(1).toUcs4();
        const std::vector<char32_t> attendu(codes.begin(), codes.end());
        ASSERT_NE(std::find(attendu.begin(), attendu.end(), U'\uFFFD'), attendu.end());
        verifieInventaire(attendu, champs(litOctets(dossier.filePath("InventOut1.txt"))));
    }
}

// A UTF-16 text of an odd number of bytes: its last byte is half a unit, counted as U+FFFD as a
// cut UTF-8 sequence is, never dropped.
TEST(Typocount, TheLastByteOfAnOddUtf16TextIsAReplacement)
{
    struct Cas { const char* nom; QByteArray octets; std::vector<char32_t> texte; };
    const Cas cas[] = {
        {"little-endian", QByteArray("\xFF\xFE" "A\0B\0C", 7), {U'A', U'B', U'\uFFFD'}},
        {"big-endian", QByteArray("\xFE\xFF" "\0A\0B\0", 7), {U'A', U'B', U'\uFFFD'}},
        {"after a line", QByteArray("\xFF\xFE" "a\0\r\0\n\0b", 9), {U'a', U'\r', U'\n', U'\uFFFD'}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dossier;
        ecritOctets(dossier.filePath("typocount-entree.txt"), c.octets);
        ASSERT_EQ(lance(dossier.path()).code, 0);
        verifieInventaire(c.texte, champs(litOctets(dossier.filePath("InventOut1.txt"))));
    }
}

// On a full disk the tool, run from its tools folder as the program runs it, leaves the last
// inventory as it was and fails with the reason.
TEST(Typocount, AFullDiskKeepsTheLastInventoryAndFails)
{
    const qint64 outil = QFileInfo(QStringLiteral(QUORIX_TOOLS_DIR "/typocount")).size();
    essai::DisquePlein disque(outil + 256 * 1024);
    ESSAI_EXIGE_DISQUE(disque);
    const QString utils = disque.dossier();
    essai::CopieOutil(QStringLiteral("typocount"), utils);
    const QByteArray ancien = "\xEF\xBB\xBF" "1\tz\t007A\t122\t1\t0\t1\t\tz\t\r\n";
    ecritOctets(utils + "InventOut1.txt", ancien);
    ecritOctets(utils + "typocount-entree.txt", "un texte tout neuf\r\n");
    disque.remplit();

    const Sortie s = lance(utils, utils + "typocount");
    EXPECT_NE(s.code, 0);
    EXPECT_TRUE(s.erreur.contains("InventOut1.txt cannot be written")) << s.erreur.toStdString();
    EXPECT_EQ(litOctets(utils + "InventOut1.txt"), ancien);
    EXPECT_EQ(disque.fichiers(), (QStringList{"InventOut1.txt", "typocount", "typocount-entree.txt"}));
}

}  // namespace
