// The rewrites of the corpus preparation's working copy: character corrections, key recoding,
// the key inventory's scan and write-back, the rebuild from a base and the parts of a base.
// Expected texts are written out by hand from each fixture.

#include "BaseEssai.h"
#include "../FichiersEssai.h"

#include "PreparationClefs.h"
#include "PreparationTexte.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using essai::ecritOctets;
using essai::litOctets;

// The UTF-8 byte order mark. The expected texts of the rewrites begin with it whether or not the
// fixture did, so a case without a mark in its input also checks that one is added.
const QByteArray kMarque = "\xEF\xBB\xBF";

// Gives each test a temporary folder and one working file in it. Texts go in and come out as raw
// bytes, so marks, line ends and broken sequences are compared exactly, with no decoding in
// between.
class TexteTravail : public ::testing::Test {
protected:
    // Returns the path so that a case can write its fixture inside the call under test, as in
    // RecodeClefs(ecrit(c.avant), ...). Loops over cases reuse the same file, each one writing its
    // text over the last result.
    QString ecrit(const QByteArray& octets)
    {
        ecritOctets(chemin, octets);
        return chemin;
    }
    QByteArray lit() const { return litOctets(chemin); }

    QTemporaryDir dossier;
    // Built from dossier, which must stay declared above it: members are initialised in
    // declaration order.
    QString chemin = dossier.path() + QStringLiteral("/preparation.txt");
};

// --- Character corrections -------------------------------------------------------------------

TEST_F(TexteTravail, CharacterCorrectionsByCodePoint)
{
    struct Cas {
        const char* nom;
        QByteArray avant;
        std::vector<std::pair<char32_t, QString>> table;
        QByteArray apres;
    };
    // Each expected text is the whole file. The UTF-16 case needs its explicit length of 6 because
    // its bytes include zeros, and its literal is split after \xFE because the "a" that follows
    // would be read as another hexadecimal digit.
    const Cas cas[] = {
        {"nothing marked: the same text, with a mark", "a\tb\r\nc", {}, kMarque + "a\tb\r\nc"},
        {"a deleted character", kMarque + "l'a'b", {{U'\'', quorix::kSupprime}}, kMarque + "lab"},
        {"a replacement of several characters", "c\xC5\x93ur", {{U'\u0153', QStringLiteral("oe")}},
         kMarque + "coeur"},
        {"line ends are characters", "a\r\nb\r\n", {{U'\r', quorix::kSupprime}}, kMarque + "a\nb\n"},
        {"TAB deleted, backslashes kept", "a\\t\tb", {{U'\t', quorix::kSupprime}}, kMarque + "a\\tb"},
        // U+1F600 is one character: replacing it leaves no half of it behind.
        {"a character beyond the BMP", "x\xF0\x9F\x98\x80y\xF0\x9F\x98\x81", {{U'\U0001F600', QStringLiteral("!")}},
         kMarque + "x!y\xF0\x9F\x98\x81"},
        {"a UTF-16 text with its mark", QByteArray("\xFF\xFE" "a\0b\0", 6), {{U'b', QStringLiteral("c")}},
         kMarque + "ac"},
    };
    for (const Cas& c : cas) {
        quorix::TableCaracteres table;
        for (const auto& [car, texte] : c.table)
            table[car] = texte;
        // The file is rewritten in place, so the result is read back from the same path. A refusal
        // ends the test here, since lit() would then show a text that was not rewritten.
        ASSERT_TRUE(quorix::AppliqueCorrectionsTypo(ecrit(c.avant), table)) << c.nom;
        EXPECT_EQ(lit(), c.apres) << c.nom;
    }
}

TEST_F(TexteTravail, CharacterCorrectionsAcrossChunks)
{
    // Characters of two, three and four bytes on every side of the reader's 1 MB chunks.
    QByteArray texte;
    // The pattern is 2 + 2 + 3 + 4 + 1 = 12 bytes, so 262144 repeats make exactly 3 MB. Offset
    // 2097152 lies 8 bytes into a pattern, between the first and second bytes of the emoji: a
    // reader that decoded its chunks separately would break that character.
    while (texte.size() < (3 << 20))
        texte += "ab\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80.";
    quorix::TableCaracteres table{{U'\U0001F600', QStringLiteral("*")}, {U'\u00E9', quorix::kSupprime}};
    ASSERT_TRUE(quorix::AppliqueCorrectionsTypo(ecrit(texte), table));
    QByteArray attendu = texte;
    // The expected text is made on the bytes, without the code under test. No character's UTF-8
    // sequence can match across two others, so a plain byte replacement touches whole characters
    // alone.
    attendu.replace("\xF0\x9F\x98\x80", "*").replace("\xC3\xA9", "");
    EXPECT_EQ(lit(), kMarque + attendu);
}

TEST_F(TexteTravail, ARewriteReplacesTheTextOnlyOnceComplete)
{
    ecrit("ancien texte");
    {
        // The inner block makes the writer's destructor run without a call to valide(), which is
        // how a rewrite that gives up half-way is played.
        quorix::EcrivainRemplacement sortie(chemin);
        ASSERT_TRUE(sortie.estOuvert());
        sortie.ecrit(QStringLiteral("nouveau"));
        // Half-way, and when it stops without finishing, the old text is the one in place.
        EXPECT_EQ(lit(), "ancien texte");
    }
    EXPECT_EQ(lit(), "ancien texte");
    // Hidden files are listed too, so a temporary file left behind under a dotted name would also
    // fail this.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"preparation.txt"});

    quorix::EcrivainRemplacement sortie(chemin);
    sortie.ecrit(QStringLiteral("nouveau"));
    // valide() is what puts the new text in place. The file is read while the writer still exists,
    // so the replacement must be done when the call returns, not when the object is destroyed.
    ASSERT_TRUE(sortie.valide());
    EXPECT_EQ(lit(), kMarque + "nouveau");

    // A text that cannot be read is not replaced by an empty one.
    EXPECT_FALSE(quorix::AppliqueCorrectionsTypo(dossier.path() + "/absent.txt", {}));
    EXPECT_FALSE(QFileInfo::exists(dossier.path() + "/absent.txt"));
    EXPECT_FALSE(quorix::RecodeClefs(dossier.path() + "/absent.txt", quorix::ModeRecodage::Type, "a", {"a"}, {"b"}));
    EXPECT_FALSE(QFileInfo::exists(dossier.path() + "/absent.txt"));
}

TEST_F(TexteTravail, CopyIsByteForByteAndReplacesTheTarget)
{
    const QString source = dossier.path() + "/source.txt";
    const QByteArray octets("\xEF\xBB\xBFz\r\n\0\xFF", 7);
    ecritOctets(source, octets);
    // Longer than the source, so a copy that wrote over the old bytes without cutting the file
    // would leave a tail of them.
    ecrit("ancienne copie, plus longue");
    ASSERT_TRUE(quorix::CopieFichier(source, chemin));
    EXPECT_EQ(lit(), octets);
    // A source that cannot be opened must fail before the target is touched: the previous copy is
    // still there whole.
    EXPECT_FALSE(quorix::CopieFichier(dossier.path() + "/absent.txt", chemin));
    EXPECT_EQ(lit(), octets);
}

// --- Keys --------------------------------------------------------------------------------------------

TEST(ClefsPreparation, TypeContentAndCheck)
{
    struct Cas {
        QString cle, type, contenu;
        int32_t code;
    };
    // The first "=" parts type from content, so "<a=b=c>" gives "a" and "b=c", and blanks around a
    // content are dropped. Code 1 is a key without "=", code 2 one without its ">". "<sans" lacks
    // both and gets 1. With no ">" the last character is still taken for it, hence "199" from
    // "<annee=1990".
    const Cas cas[] = {
        {"<auteur=Paris>", "auteur", "Paris", 0},
        {"<ville= Paris >", "ville", "Paris", 0},
        {"<auteur Paris>", "", "", 1},
        {"<a=b=c>", "a", "b=c", 0},
        {"<annee=1990", "annee", "199", 2},
        {"<sans", "", "", 1},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(quorix::TypeCle(c.cle), c.type) << c.cle.toStdString();
        EXPECT_EQ(quorix::ContenuCle(c.cle), c.contenu) << c.cle.toStdString();
        EXPECT_EQ(quorix::VerifieJalon(c.cle), c.code) << c.cle.toStdString();
    }
}

TEST_F(TexteTravail, KeyTableTypesAndContents)
{
    // Keys are counted by their exact text: "<ville=Lyon>" and "<ville= Lyon >" stay two entries,
    // although their contents are the same once trimmed.
    ecrit(kMarque + "<ville=Paris> a <ville=Lyon> <ville=Paris> <auteur=Hugo> <sans type> <ville= Lyon > <b=x>"
                    "<ville=Lyon>");
    quorix::TableClefs table;
    ASSERT_TRUE(quorix::LitTableClefs(chemin, table));
    const quorix::TableClefs attendue{{"<ville=Paris>", 2}, {"<ville=Lyon>", 2},  {"<auteur=Hugo>", 1},
                                      {"<sans type>", 1},   {"<ville= Lyon >", 1}, {"<b=x>", 1}};
    EXPECT_EQ(table, attendue);
    // The empty type of "<sans type>" is offered nowhere.
    EXPECT_EQ(quorix::TypesClefs(table), (std::vector<QString>{"auteur", "b", "ville"}));
    // "Lyon" comes from two key texts: the first of them in code-unit order gives its count.
    const std::vector<std::pair<QString, int32_t>> contenus{{"Lyon", 1}, {"Paris", 2}};
    // The blank sorts before "L", so "<ville= Lyon >" comes first and its count of 1 is kept; the
    // 2 of "<ville=Lyon>" is not added to it.
    EXPECT_EQ(quorix::ContenusClef(table, "ville"), contenus);
    // "<sans type>" has an empty type, yet asking for that type must not bring it back.
    EXPECT_TRUE(quorix::ContenusClef(table, "").empty());
}

TEST_F(TexteTravail, KeyRecodingInItsThreeModes)
{
    using quorix::ModeRecodage;
    // anciens and nouveaux go in pairs, by position. parametre is the key type the mode works on;
    // in a composition it is the type whose current content is joined to the other's.
    struct Cas {
        const char* nom;
        QByteArray avant;
        ModeRecodage mode;
        QString parametre;
        QStringList anciens, nouveaux;
        QByteArray apres;
    };
    // In the composition, a key is added after each "ville", made of the latest "annee" content,
    // "_" and the city. No year has been met at Nice, which gives "_Nice"; Paris follows 1990 and
    // gives "1990_Paris". In the cut key, 51 characters are "<k=" and 48 x: the last x gives way
    // to ">", 47 stay inside and the other 12 follow as text.
    const Cas cas[] = {
        {"a type renamed, its neighbour of a longer name kept", "<auteur=Paris> x <auteur2=Lyon>", ModeRecodage::Type,
         "auteur", {"auteur"}, {"writer"}, "<writer=Paris> x <auteur2=Lyon>"},
        {"contents recoded, spaces inside the key lost", "<ville= Paris >-<ville=Nice>-<pays=Paris>",
         ModeRecodage::Contenu, "ville", {"Paris"}, {"Lyon"}, "<ville=Lyon>-<ville=Nice>-<pays=Paris>"},
        {"the product of two keys", "<ville=Nice> <annee=1990> a <ville=Paris>\r\n", ModeRecodage::Composition,
         "annee", {"ville"}, {"annee-ville"},
         "<ville=Nice><annee-ville=_Nice> <annee=1990> a <ville=Paris><annee-ville=1990_Paris>\r\n"},
        {"the same type twice adds no key", "<annee=1990> <annee=1991>", ModeRecodage::Composition, "annee",
         {"annee"}, {"x"}, "<annee=1990> <annee=1991>"},
        {"the empty type is never matched", "<auteur Paris> <a=b>", ModeRecodage::Type, "", {""}, {"w"},
         "<auteur Paris> <a=b>"},
        {"a key cut at 51 characters loses its last one when rewritten", "<k=" + QByteArray(60, 'x'),
         ModeRecodage::Type, "k", {"k"}, {"K"}, "<K=" + QByteArray(47, 'x') + ">" + QByteArray(12, 'x')},
        // The key ends at its 51st character, the 45th emoji, not half-way through the 23rd.
        {"characters beyond the BMP count once", "<k=aaa" + QByteArray("\xF0\x9F\x98\x80").repeated(48) + "z",
         ModeRecodage::Type, "k", {"k"}, {"K"},
         "<K=aaa" + QByteArray("\xF0\x9F\x98\x80").repeated(44) + ">" + QByteArray("\xF0\x9F\x98\x80").repeated(3) +
             "z"},
    };
    for (const Cas& c : cas) {
        ASSERT_TRUE(quorix::RecodeClefs(ecrit(c.avant), c.mode, c.parametre, c.anciens, c.nouveaux)) << c.nom;
        EXPECT_EQ(lit(), kMarque + c.apres) << c.nom;
    }
}

// --- Key inventory -------------------------------------------------------------------------------------

TEST_F(TexteTravail, KeyScanCutsAtKeysAndSectionDelimiters)
{
    // The last key has no ">", so it is cut at 51 characters: "<a=" and 48 y, leaving 12 y as its
    // text. Unlike a recoding, the scan keeps all 48 in the key and reports code 2.
    ecrit(kMarque + "avant\r\n<auteur=Paris>texte\tsuite\r\n<auteur Paris>x§ section <a=" + QByteArray(60, 'y'));
    std::vector<quorix::Jalon> jalons;
    ASSERT_TRUE(quorix::ScanneJalons(chemin, QStringLiteral("§"), jalons));
    // Fatal on purpose, as verifie indexes the vector without a check of its own.
    ASSERT_EQ(jalons.size(), 5u);
    // ligne is the line on which the segment starts, counted from 1. A segment opened by the
    // section delimiter, or the text before the first key, has an empty cle.
    const auto verifie = [&](size_t i, int32_t ligne, const QString& cle, const QString& texte, int32_t code) {
        EXPECT_EQ(jalons[i].ligne, ligne) << i;
        EXPECT_EQ(jalons[i].cle, cle) << i;
        EXPECT_EQ(jalons[i].texte, texte) << i;
        EXPECT_EQ(jalons[i].code, code) << i;
    };
    verifie(0, 1, "", "avant\n", 0);
    // The carriage return before the line feed goes; the tab reads as a blank.
    verifie(1, 2, "<auteur=Paris>", "texte suite\n", 0);
    verifie(2, 3, "<auteur Paris>", "x", 1);
    // The delimiter cuts the text of the key before it, but stays at the head of its own segment
    // instead of being stored as a key.
    verifie(3, 3, "", QString::fromUtf8("§ section "), 0);
    verifie(4, 3, "<a=" + QString(48, u'y'), QString(12, u'y'), 2);
}

TEST_F(TexteTravail, ASectionDelimiterThatOpensTheTextIsKept)
{
    // Each delimiter opens a segment: two in a row give one that holds the delimiter alone, and
    // the one at the very start leaves no empty segment before it.
    ecrit("§ un §§ deux");
    std::vector<quorix::Jalon> jalons;
    ASSERT_TRUE(quorix::ScanneJalons(chemin, QStringLiteral("§"), jalons));
    std::vector<std::pair<QString, QString>> segments;
    for (const quorix::Jalon& j : jalons)
        segments.emplace_back(j.cle, j.texte);
    const std::vector<std::pair<QString, QString>> attendus{
        {"", QString::fromUtf8("§ un ")}, {"", QString::fromUtf8("§")}, {"", QString::fromUtf8("§ deux")}};
    EXPECT_EQ(segments, attendus);
}

TEST_F(TexteTravail, KeyWriteBackEndsEachSegmentWithOneLineFeed)
{
    // The first two segments already end with a line feed once scanned and must not get a second;
    // "c" has none and gains one.
    ecrit("a\r\n<k=v>b\r\n<k=w>c");
    std::vector<quorix::Jalon> jalons;
    std::vector<std::pair<QString, QString>> segments;
    // Written back twice: the lines of the first write stay.
    for (int fois = 0; fois < 2; ++fois) {
        // With an empty delimiter the text is cut at keys alone.
        ASSERT_TRUE(quorix::ScanneJalons(chemin, QString(), jalons));
        segments.clear();
        for (const quorix::Jalon& j : jalons)
            segments.emplace_back(j.cle, j.texte);
        ASSERT_TRUE(quorix::EcritJalons(chemin, segments));
        EXPECT_EQ(lit(), kMarque + "a\n<k=v>b\n<k=w>c\n") << fois;
    }
    // No segments is a valid inventory: the file is emptied down to its mark, not left as it was.
    ASSERT_TRUE(quorix::EcritJalons(chemin, {}));
    EXPECT_EQ(lit(), kMarque);
}

// --- The temporary base ------------------------------------------------------------------------------

TEST_F(TexteTravail, RebuildWritesOneLineOfTokens)
{
    const essai::BaseEssai b(QStringLiteral("chat <auteur=Paris> . chat"));
    // One text per form, indexed by the form's number; a table of another size is refused, as the
    // last check shows with an empty one.
    std::vector<QString> textes(size_t(b.base->Nbart()));
    for (int32_t e = 0; e < b.base->Nbart(); ++e)
        textes[size_t(e)] = b.base->RetourneGraphie(e);
    ASSERT_TRUE(quorix::ReecritTexteDepuisBase(*b.base, textes, chemin));
    // A blank follows each token, the last one included. A key's type and content are separate
    // items of the base but are written back as one token.
    EXPECT_EQ(lit(), kMarque + "chat <auteur=Paris> . chat ");

    // A deleted form leaves the blank that followed it; a renamed key type renames every key.
    textes[size_t(b.num("chat"))].clear();
    textes[size_t(b.num("@auteur"))] = QStringLiteral("ecrivain");
    ASSERT_TRUE(quorix::ReecritTexteDepuisBase(*b.base, textes, chemin));
    EXPECT_EQ(lit(), kMarque + " <ecrivain=Paris> .  ");

    EXPECT_FALSE(quorix::ReecritTexteDepuisBase(*b.base, {}, chemin));
}

TEST(PartiesPreparation, PartsAtEachOccurrenceOfTheKey)
{
    // "x y" stands before the first "part" key and so belongs to no part.
    const essai::BaseEssai b(QStringLiteral("x y <part=a> le chat le <part=b> chat . <autre=z> y <part=c> ."));
    const std::vector<quorix::PartiePreparation> parties = quorix::DecoupeParties(*b.base, b.num("@part"));
    ASSERT_EQ(parties.size(), 3u);
    // Items: x0 y1 <part2 =a3 le4 chat5 le6 <part7 =b8 chat9 .10 <autre11 =z12 y13 <part14 =c15 .16
    const int32_t premiers[] = {2, 7, 14}, derniers[] = {6, 13, 16}, occurrences[] = {3, 2, 0};
    const int32_t formes[] = {2, 2, 0}, hapax[] = {1, 2, 0}, fmax[] = {2, 1, 0};
    const QString noms[] = {"a", "b", "c"};
    const QString formesMax[] = {"le", "chat", ""};
    for (size_t i = 0; i < 3; ++i) {
        const quorix::PartiePreparation& p = parties[i];
        EXPECT_EQ(p.numero, int32_t(i));
        EXPECT_EQ(p.premier, premiers[i]) << i;
        EXPECT_EQ(p.dernier, derniers[i]) << i;
        EXPECT_EQ(p.occurrences, occurrences[i]) << i;
        EXPECT_EQ(p.formes, formes[i]) << i;
        EXPECT_EQ(p.hapax, hapax[i]) << i;
        EXPECT_EQ(p.fmax, fmax[i]) << i;
        EXPECT_EQ(b.base->RetourneGraphie(p.contenu), noms[i]) << i;
        // A part without any form must still carry a formeMax that can be looked up, with an empty
        // spelling.
        EXPECT_EQ(b.base->RetourneGraphie(p.formeMax), formesMax[i]) << i;
    }
    // A number that is no form of the base, negative or past the last one, gives no parts rather
    // than an access out of range.
    EXPECT_TRUE(quorix::DecoupeParties(*b.base, -1).empty());
    EXPECT_TRUE(quorix::DecoupeParties(*b.base, b.num("chat") + 1000).empty());
}

}  // namespace
