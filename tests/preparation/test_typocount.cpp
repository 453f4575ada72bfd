// The typographic-inventory counter as the window starts it: the installed program, run in a
// folder that holds its input, checked against a count made here character by character.

#include "../FichiersEssai.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using essai::ecritOctets;
using essai::litOctets;

struct Sortie {
    int code = -1;
    QByteArray erreur;
};

Sortie lance(const QString& dossier)
{
    QProcess p;
    p.setProgram(QStringLiteral(QUORIX_TOOLS_DIR "/typocount"));
    p.setWorkingDirectory(dossier);
    p.start();
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardError()};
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
            s += QString::fromUcs4(&c, 1);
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
    std::map<char32_t, int64_t> comptes;
    std::map<char32_t, size_t> premiers;
    std::vector<char32_t> ordreApparition;
    for (size_t i = 0; i < texte.size(); ++i) {
        if (comptes[texte[i]]++ == 0) {
            premiers[texte[i]] = i;
            ordreApparition.push_back(texte[i]);
        }
    }

    const std::vector<QStringList> lignes = champs(litOctets(dossier.filePath("InventOut1.txt")));
    ASSERT_EQ(lignes.size(), comptes.size());
    size_t k = 0;
    for (const auto& [c, n] : comptes) {
        const QStringList& f = lignes[k++];
        ASSERT_EQ(f.size(), 10) << f.join('|').toStdString();
        const size_t p = premiers[c];
        const auto rang = std::find(ordreApparition.begin(), ordreApparition.end(), c) - ordreApparition.begin();
        const QString car = c == U'\t' ? QStringLiteral("\t") : echappe(texte, p, p + 1);
        const int longueur = QString::fromUcs4(&c, 1).toUtf8().size();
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
    // One character beyond the BMP, never two halves of one.
    EXPECT_EQ(comptes.count(U'\U0001F600'), 1u);
    EXPECT_TRUE(std::none_of(comptes.begin(), comptes.end(),
                             [](const auto& e) { return e.first >= 0xD800 && e.first <= 0xDFFF; }));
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

}  // namespace
