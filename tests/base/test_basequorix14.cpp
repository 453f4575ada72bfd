/*
 * Checks how a base is loaded from its three files and how it is then queried. The .par gives the
 * counts and delimiters, the .dic one entry per line as frequency, rank and text, and the .num the
 * text as a list of entry numbers. The BaseTest cases share a small fixture, loaded afresh for
 * each of them, and query it by number, text, position or context. The BaseChargement cases write
 * altered copies of those files to a temporary folder and check the code that ChargeBase returns:
 * 0 when loaded, otherwise 1, 2 or 3 for the file that was refused. The default locale is global
 * to the process, so the tests that set it to French put it back to C when they finish.
 */
#include "SegmentsEssai.h"
#include "../FichiersEssai.h"
#include "LectureNum.h"
#include "baseQuorix14.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

namespace {

const QString kPetit = QStringLiteral(QUORIX_FIXTURES "/petit/petit.par");

// Entry numbers of the fixture (see petit.dic).
enum : int32_t { LE, CHAT, CHIEN, DORT, POINT, PIED, AUTEUR, HUGO, ZOLA, NBART };

using SegmentsFactices = essai::SegmentsEssai;

class BaseTest : public ::testing::Test {
protected:
    // The assertion is fatal: if the fixture does not load, the test body is skipped instead of
    // querying an empty base. TearDown still runs and restores the locale.
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        ASSERT_EQ(base.ChargeBase(kPetit), 0);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    baseQuorix14 base;
};

using essai::ecritOctets;
using essai::litOctets;

}  // namespace

TEST_F(BaseTest, LoadsCountsNamesAndFiles)
{
    // The counts are tied together: 4 forms + 2 punctuation marks + 1 key type + 2 key contents
    // make the 9 entries. The 7 occurrences are those of forms only (3 + 2 + 1 + 1), out of 14
    // items in all.
    EXPECT_EQ(base.Nbitem(), 14);
    EXPECT_EQ(base.Nbart(), 9);
    EXPECT_EQ(base.Nbocc(), 7);
    EXPECT_EQ(base.Nbform(), 4);
    EXPECT_EQ(base.Fmax(), 3);
    EXPECT_EQ(base.Nhap(), 2);
    EXPECT_EQ(base.Nbponct(), 2);
    EXPECT_EQ(base.Nbcle(), 1);
    EXPECT_EQ(base.Nbctnu(), 2);
    EXPECT_EQ(base.NbFormSup(), 0);
    EXPECT_EQ(base.NbTotEntites(), 9);
    EXPECT_EQ(base.NomBase(), "Q5.10 /corpus/petit");
    EXPECT_EQ(base.getNomCourtBase(), "petit");
    EXPECT_EQ(base.getNomFichierDico(), QStringLiteral(QUORIX_FIXTURES "/petit/petit.dic"));
    EXPECT_EQ(base.DelimiteursFormes(), QString::fromUtf8(".,;:!?§"));
    EXPECT_EQ(base.DelimiteursSections(), QString::fromUtf8("§"));
    EXPECT_EQ(base.RetourneGraphie(PIED), QString::fromUtf8("¶"));
    // The fields come as rank, frequency, entry number and a last one that is 0 here. The .dic
    // line has frequency before rank, so the first two change places on loading.
    EXPECT_EQ(base.RetourneLexm(HUGO), (fdicoUStr{6, 1, HUGO, 0}));
    // Read with the enum above, this is: auteur Hugo le chat dort . le chien (line feed) auteur
    // Zola le chat . The positions expected in the other tests are indexes into this list, from 0
    // to 13.
    const std::vector<int32_t> texte = {6, 7, 0, 1, 3, 4, 0, 2, 5, 6, 8, 0, 1, 4};
    EXPECT_EQ(base.TexteNumerote(), texte);
    // Position 14 is one past the last item and gives -1, which can never be taken for an entry
    // number.
    EXPECT_EQ(base.Tnum(14), -1);
}

TEST_F(BaseTest, LookupsByNumberAndPosition)
{
    EXPECT_EQ(base.RetourneGraphie(LE), "le");
    EXPECT_EQ(base.RetourneGraphie(POINT, true), ".");
    EXPECT_EQ(base.RetourneGraphie(AUTEUR, true), "");  // keys read as empty with the flag
    EXPECT_EQ(base.RetourneGraphie(AUTEUR, false), "auteur");
    // Number 9 belongs to nothing: entries end at 8 and segments are numbered from Nbart + 1, that
    // is 10. Code that walks all numbers must expect this gap.
    EXPECT_EQ(base.RetourneGraphie(NBART), "");
    EXPECT_EQ(base.RetourneGraphie(NBART + 1), "");  // no segments attached
    EXPECT_EQ(base.RetourneGraphie(-1), "");
    // The flag hides key contents as well as key types: position 1 holds Hugo, read as empty when
    // the flag is set.
    EXPECT_EQ(base.RetourneGraphieAtPos(1, false), "Hugo");
    EXPECT_EQ(base.RetourneGraphieAtPos(1, true), "");
    EXPECT_EQ(base.RetourneGraphieAtPos(14, false), "");
    EXPECT_EQ(base.retourneGraphieU(ZOLA), "Zola");
    EXPECT_EQ(base.retourneGraphieU(NBART), "");
    EXPECT_EQ(base.RetourneLexm(NBART), fdicoUStr{});
    EXPECT_EQ(base.RetourneLexmAtPos(-1), fdicoUStr{});
    EXPECT_EQ(base.RetourneLexmAtPos(2), (fdicoUStr{7, 3, LE, 0}));
    EXPECT_EQ(base.RetourneFrq(CHAT), 2);
    // An unknown entry gives -1 and not 0, so that it can be told from a frequency.
    EXPECT_EQ(base.RetourneFrq(NBART), -1);
    EXPECT_EQ(base.RetourneFrqAtPos(3), 2);
    EXPECT_EQ(base.RetourneFrqAtPos(99), -1);
    // Lexg gives the rank, the second field of the .dic line. For Zola rank and entry number are
    // both 8, but for "le" they are 7 and 0.
    EXPECT_EQ(base.Lexg(ZOLA), 8);
    EXPECT_EQ(base.Lexg(-3), -1);

    // Only forms are counted. Their frequencies are 3, 2, 1 and 1, so a threshold of 2 gives 2,
    // although "." also occurs twice. Thresholds 0 and 1 both take all four.
    const std::map<int32_t, int32_t> parFqMin = {{0, 4}, {1, 4}, {2, 2}, {3, 1}, {4, 0}};
    for (auto [fq, n] : parFqMin)
        EXPECT_EQ(base.RetourneNbFormesSupEgalFqMin(fq), n) << fq;
}

TEST_F(BaseTest, LookupsByText)
{
    // With the flag set, the search leaves out keys, so "Hugo" and "auteur" are no longer found,
    // while forms and punctuation still are. Case counts: "Le" is not "le".
    struct Cas { const char* texte; bool drapeau; int32_t attendu; };
    const Cas cas[] = {
        {"le", false, LE},     {"chien", true, CHIEN}, {".", true, POINT},
        {"Hugo", false, HUGO}, {"Hugo", true, -1},     {"auteur", true, -1},
        {"Le", false, -1},     {"absent", false, -1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(base.LocFormDic(QString::fromUtf8(c.texte), c.drapeau), c.attendu) << c.texte;
    EXPECT_EQ(base.getNumCle("auteur"), AUTEUR);
    // A key content is found here too, because the search does not stop at the end of the key
    // types. A result other than -1 therefore does not prove that the text is a key type.
    EXPECT_EQ(base.getNumCle("Zola"), ZOLA);  // searches to the end of the dictionary
    EXPECT_EQ(base.getNumCle("le"), -1);
    EXPECT_EQ(base.getNumCtnu("Hugo"), HUGO);
    // This search starts after the key types, so it does not work the other way round: "auteur" is
    // not found among the contents.
    EXPECT_EQ(base.getNumCtnu("auteur"), -1);
}

TEST_F(BaseTest, OccurrencesOfEntriesListsAndSegments)
{
    EXPECT_EQ(base.LocOccFor(LE), (std::vector<int32_t>{2, 6, 11}));
    EXPECT_EQ(base.LocOccFor(AUTEUR), (std::vector<int32_t>{0, 9}));
    EXPECT_TRUE(base.LocOccFor(NBART).empty());
    EXPECT_TRUE(base.LocOccFor(-1).empty());
    EXPECT_TRUE(base.LocOccFor(NBART + 1).empty());
    // The positions of several entries come back merged in text order, not grouped by entry: 3 and
    // 12 for "chat" are mixed with 2, 6 and 11 for "le".
    EXPECT_EQ(base.LocOccFor(std::vector<int32_t>{CHAT, LE}), (std::vector<int32_t>{2, 3, 6, 11, 12}));
    // An entry listed twice gives its positions once, unlike a segment that overlaps an entry,
    // further down.
    EXPECT_EQ(base.LocOccFor(std::vector<int32_t>{LE, LE}), (std::vector<int32_t>{2, 6, 11}));
    EXPECT_TRUE(base.LocOccFor(std::vector<int32_t>{}).empty());

    // The first attached segment gets number 10. The total becomes Nbart + NbFormSup = 10, which
    // is also the highest valid number. Its text is built from its forms, each followed by a
    // blank, hence the blank at the end of "le chat ".
    SegmentsFactices premiers;
    premiers.formes = {{LE, CHAT}};
    premiers.positions = {{2, 11}};
    base.AssigneSR(&premiers);
    EXPECT_EQ(base.NbFormSup(), 1);
    EXPECT_EQ(base.NbTotEntites(), NBART + 1);
    EXPECT_EQ(base.RetourneGraphie(NBART + 1), "le chat ");
    EXPECT_EQ(base.RetourneGraphie(NBART + 1, true), "le chat ");
    EXPECT_EQ(base.RetourneGraphie(NBART + 2), "");
    EXPECT_EQ(base.LocOccFor(NBART + 1), (std::vector<int32_t>{2, 11}));
    EXPECT_TRUE(base.LocOccFor(NBART + 2).empty());
    EXPECT_EQ(base.LocOccFor(LE), (std::vector<int32_t>{2, 6, 11}));
    // Segment positions are appended, then everything is sorted (duplicates stay).
    EXPECT_EQ(base.LocOccFor(std::vector<int32_t>{NBART + 1, DORT}), (std::vector<int32_t>{2, 4, 11}));
    // Here 2 and 11 are positions of "le" and also starts of the segment "le chat", so each is
    // given twice. A caller that needs distinct places has to remove the repeats.
    EXPECT_EQ(base.LocOccFor(std::vector<int32_t>{LE, NBART + 1}), (std::vector<int32_t>{2, 2, 6, 11, 11}));

    SegmentsFactices seconds;
    seconds.formes = {{LE, CHAT}, {CHAT, DORT}, {LE, CHIEN}};
    seconds.positions = {{2, 11}, {3}, {6}};
    // A new list replaces the one before: 3 segments are attached, not 1 + 3. A null pointer
    // detaches them and the total falls back to the 9 entries.
    base.AssigneSR(&seconds);
    EXPECT_EQ(base.NbFormSup(), 3);
    EXPECT_EQ(base.NbTotEntites(), NBART + 3);
    base.AssigneSR(nullptr);
    EXPECT_EQ(base.NbTotEntites(), NBART);
}

TEST_F(BaseTest, ContextOrder)
{
    // Entries numbered above the limit passed to TriCont and Compar are stepped over, unless they
    // are in this set. With NBART - 1 as the limit nothing is skipped, so the set may be empty.
    const std::set<int32_t> aucun;
    // Right contexts of "le": chat dort / chien / chat . -> ranks 3,5 / 4 / 3,0.
    std::vector<int32_t> p = {2, 6, 11};
    // Positions 2 and 11 are both followed by "chat", rank 3, so the next item decides: "." with
    // rank 0 comes before "dort" with rank 5. "chien", rank 4, puts 6 last.
    base.TriCont(p.data(), 3, +1, NBART - 1, aucun);
    EXPECT_EQ(p, (std::vector<int32_t>{11, 2, 6}));
    // Left contexts: Hugo / . / Zola -> ranks 6 / 0 / 8.
    p = {2, 6, 11};
    base.TriCont(p.data(), 3, -1, NBART - 1, aucun);
    EXPECT_EQ(p, (std::vector<int32_t>{6, 2, 11}));
    // Direction 0 and short arrays are left alone.
    p = {11, 2, 6};
    base.TriCont(p.data(), 3, 0, NBART - 1, aucun);
    EXPECT_EQ(p, (std::vector<int32_t>{11, 2, 6}));
    // Only the first element is handed over, so nothing moves, although the direction would
    // otherwise put 11, 2, 6 in the order 11, 2, 6 found above.
    base.TriCont(p.data(), 1, +1, NBART - 1, aucun);
    EXPECT_EQ(p, (std::vector<int32_t>{11, 2, 6}));

    // Skipping all but forms (highest ordinary number Nbform-1): after 12 (chat) the final "."
    // is skipped and the walk leaves the text, which puts 12 first.
    const int32_t formesSeules = DORT;
    EXPECT_TRUE(base.Compar(12, 3, +1, formesSeules, aucun));
    // Left of 2: Hugo and auteur skipped, then the start of the text.
    EXPECT_TRUE(base.Compar(2, 11, -1, formesSeules, aucun));
    // Left of 11: Zola, auteur and the line feed skipped -> chien (4); left of 6: "." skipped -> dort (5).
    EXPECT_TRUE(base.Compar(11, 6, -1, formesSeules, aucun));
    // The pair of the line before, exchanged: rank 5 for "dort" does not come before rank 4 for
    // "chien".
    EXPECT_FALSE(base.Compar(6, 11, -1, formesSeules, aucun));
    // An entry of the further set is not skipped: "." (rank 0) now decides.
    EXPECT_TRUE(base.Compar(6, 11, -1, formesSeules, {POINT}));

    // When the first walk leaves the text nothing is swapped: the order given is kept.
    for (std::vector<int32_t> fin : {std::vector<int32_t>{13, 12}, std::vector<int32_t>{12, 13}}) {
        // Both walks leave the text: nothing follows 13, and only the skipped "." follows 12.
        // Either starting order must come back unchanged, so the sort may not reorder such ties.
        const std::vector<int32_t> avant = fin;
        base.TriCont(fin.data(), 2, +1, formesSeules, aucun);
        EXPECT_EQ(fin, avant);
    }
}

TEST_F(BaseTest, OccurrenceNumberToPosition)
{
    // Occurrences are forms counted from 1, and the result is an item position. The fourth is "le"
    // at 6, because "." at 5 is not counted. Number 0 gives 0; numbers past the 7 occurrences, or
    // negative, give Nbitem, 14, which is no valid position.
    const std::map<int32_t, int32_t> cas = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 6}, {7, 12}, {8, 14}, {-1, 14}};
    for (auto [k, pos] : cas)
        EXPECT_EQ(base.numOcc2numItem(k), pos) << k;
}

TEST(BaseChargement, MissingAndMalformedFilesLeaveAnEmptyBase)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString src = QStringLiteral(QUORIX_FIXTURES "/petit/petit.");
    const QByteArray par = litOctets(src + "par"), dic = litOctets(src + "dic"), num = litOctets(src + "num");

    struct Cas {
        const char* nom;
        const char* fichier;  // the file replaced ("" for none), or removed when octets is null
        QByteArray octets;
        // Chooses between removing the file and rewriting it; when true, octets is not used.
        bool supprime;
        int32_t code;
    };
    const QByteArray bom("\xEF\xBB\xBF");
    // The ten numbers of the .par line are, in order: items, entries, occurrences, forms, highest
    // form frequency, hapaxes, punctuation marks, key types, key contents and a final flag. The
    // code names the file at which the fault shows, not always the one altered: counts that agree
    // among themselves pass the .par and are refused with 2 once the .dic contradicts them.
    const Cas cas[] = {
        {"par absent", "par", {}, true, 1},
        {"dic absent", "dic", {}, true, 2},
        {"num absent", "num", {}, true, 3},
        {"count not a number", "par", bom + "T\r\n14 9 x 4 3 2 2 1 2 1 \r\n.\r\n\r\n", false, 1},
        {"too few counts", "par", bom + "T\r\n14 9 7 4 \r\n", false, 1},
        {"negative count", "par", bom + "T\r\n-14 9 7 4 3 2 2 1 2 1 \r\n", false, 1},
        {"one line only", "par", bom + "T\r\n", false, 1},
        {"dic line with one TAB", "dic", dic.left(dic.indexOf("\r\n")) + "\r\n1\tx\r\n", false, 2},
        {"dic frequency not a number", "dic", QByteArray(dic).replace("3\t7\tle", "a\t7\tle"), false, 2},
        {"dic shorter than Nbart", "dic", dic.left(dic.lastIndexOf("1\t8\tZola")), false, 2},
        {"dic longer than Nbart", "dic", dic + "1\t9\textra\r\n", false, 2},
        {"num shorter than Nbitem", "num", num.left(num.lastIndexOf("4\r\n")), false, 3},
        {"num entry past Nbart", "num", QByteArray(num).replace("8\r\n", "9\r\n"), false, 3},
        {"num negative entry", "num", QByteArray(num).replace("8\r\n", "-1\r\n"), false, 3},
        {"num empty line", "num", QByteArray(num).replace("8\r\n", "\r\n"), false, 3},
        // Counts that do not agree with each other or with the files.
        {"cut after the counts line", "par", bom + "T\r\n14 9 7 4 3 2 2 1 2 1 \r\n", false, 1},
        {"cut after the form delimiters", "par", bom + "T\r\n14 9 7 4 3 2 2 1 2 1 \r\n.\r\n", false, 1},
        // In 32 bits 4 + 2147483647 + 2147483647 + 7 wraps round to 9.
        {"kind counts that only add up in 32 bits", "par",
         bom + "T\r\n14 9 7 4 3 2 2147483647 2147483647 7 1 \r\n.\r\n\r\n", false, 1},
        {"form count of 1e9", "par", bom + "T\r\n14 9 7 1000000000 3 2 2 1 2 1 \r\n.\r\n\r\n", false, 1},
        {"more tokens than items", "par", bom + "T\r\n14 9 15 4 3 2 2 1 2 1 \r\n.\r\n\r\n", false, 1},
        {"entry count the .dic cannot hold", "par",
         bom + "T\r\n14 2147483647 7 4 3 2 2147483638 1 4 1 \r\n.\r\n\r\n", false, 2},
        {"form count of 1e9 that adds up", "par",
         bom + "T\r\n14 1000000005 7 1000000000 3 2 2 1 2 1 \r\n.\r\n\r\n", false, 2},
        {"token count the .dic does not give", "par", bom + "T\r\n14 9 6 4 3 2 2 1 2 1 \r\n.\r\n\r\n", false, 2},
        {"highest frequency the .dic does not give", "par", bom + "T\r\n14 9 7 4 2 2 2 1 2 1 \r\n.\r\n\r\n", false, 2},
        {"hapax count the .dic does not give", "par", bom + "T\r\n14 9 7 4 3 1 2 1 2 1 \r\n.\r\n\r\n", false, 2},
        {"dic rank past Nbart", "dic", QByteArray(dic).replace("1\t8\tZola", "1\t9\tZola"), false, 2},
        {"dic rank twice", "dic", QByteArray(dic).replace("1\t8\tZola", "1\t7\tZola"), false, 2},
        {"dic negative frequency", "dic", QByteArray(dic).replace("1\t8\tZola", "-1\t8\tZola"), false, 2},
        {"dic frequencies that do not add up to Nbitem", "dic",
         QByteArray(dic).replace("1\t8\tZola", "2\t8\tZola"), false, 2},
        // Same totals, but "." occurs twice in the .num and the line feed once.
        {"dic frequencies the num does not give", "dic",
         QByteArray(dic).replace("2\t0\t.", "1\t0\t.").replace("1\t1\t\xC2\xB6", "2\t1\t\xC2\xB6"), false, 3},
        {"num longer than Nbitem", "num", num + "4\r\n", false, 3},
        {"num text after the last item", "num", num + "x", false, 3},
    };
    // Each case starts from three good files and spoils one, so the code returned can only come
    // from that change.
    for (const Cas& c : cas) {
        QTemporaryDir dir;
        const QString pre = dir.filePath("b.");
        ecritOctets(pre + "par", par);
        ecritOctets(pre + "dic", dic);
        ecritOctets(pre + "num", num);
        if (c.supprime)
            QFile::remove(pre + c.fichier);
        else
            ecritOctets(pre + c.fichier, c.octets);
        baseQuorix14 b;
        EXPECT_EQ(b.ChargeBase(pre + "par"), c.code) << c.nom;
        // A refusal at any stage must leave nothing behind, even when the .par or the .dic had
        // already been read without error.
        EXPECT_EQ(b.Nbitem(), 0) << c.nom;
        EXPECT_EQ(b.Nbart(), 0) << c.nom;
        EXPECT_EQ(b.NbTotEntites(), 0) << c.nom;
        EXPECT_EQ(b.RetourneGraphie(0), "") << c.nom;
        EXPECT_TRUE(b.LocOccFor(0).empty()) << c.nom;
    }

    // An item count that both the .par and the .dic state, far more than the .num can hold:
    // refused before room is made for it.
    QTemporaryDir dir;
    // The huge count has to get past the .dic check to reach the .num: the other entries add up to
    // 13, and 13 + 2147482987 = 2147483000.
    const QString pre = dir.filePath("g.");
    ecritOctets(pre + "par", bom + "T\r\n2147483000 9 7 4 3 2 2 1 2 1 \r\n.\r\n\r\n");
    ecritOctets(pre + "dic", QByteArray(dic).replace("1\t8\tZola", "2147482987\t8\tZola"));
    ecritOctets(pre + "num", num);
    baseQuorix14 b;
    EXPECT_EQ(b.ChargeBase(pre + "par"), 3);
    EXPECT_EQ(b.Nbitem(), 0);
    QLocale::setDefault(QLocale::c());
}

// Every count by a frequency threshold takes the forms from the first on: a base whose forms are
// not by decreasing frequency is refused. Forms of equal frequency may come in any order.
TEST(BaseChargement, FormsMustComeByDecreasingFrequency)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString src = QStringLiteral(QUORIX_FIXTURES "/petit/petit.");
    const QByteArray par = litOctets(src + "par"), dic = litOctets(src + "dic"), num = litOctets(src + "num");
    // Entries 0 and 1 (or 2 and 3) exchanged in the .dic and throughout the .num.
    const auto echange = [&](const char* a, const char* b, char na, char nb) {
        QByteArray d = dic;
        // "@" holds the place of the first line while the second is changed; without it both lines
        // would end up the same. This needs a .dic that has no "@" in it.
        d.replace(a, "@").replace(b, a).replace("@", b);
        // Exchanging single characters is enough because every entry number in this .num has one
        // digit. The .num must follow the .dic, or the load would fail on frequencies and not on
        // the order under test.
        QByteArray n = num;
        for (char& c : n)
            c = c == na ? nb : c == nb ? na : c;
        return std::pair{d, n};
    };
    struct Cas {
        const char* nom;
        std::pair<QByteArray, QByteArray> fichiers;
        int32_t code;
        // Not looked at when the load is refused.
        int32_t formesFq2;  // RetourneNbFormesSupEgalFqMin(2) once loaded
    };
    // Whole lines move, so each form keeps its frequency and rank and the totals still agree. Only
    // the order differs: 2 before 3 is refused, 1 before 1 is not.
    const Cas cas[] = {
        {"as written", {dic, num}, 0, 2},
        {"le (3) after chat (2)", echange("3\t7\tle", "2\t3\tchat", '0', '1'), 2, 0},
        {"chien and dort, both 1, exchanged", echange("1\t4\tchien", "1\t5\tdort", '2', '3'), 0, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dir;
        const QString pre = dir.filePath("b.");
        ecritOctets(pre + "par", par);
        ecritOctets(pre + "dic", c.fichiers.first);
        ecritOctets(pre + "num", c.fichiers.second);
        baseQuorix14 b;
        EXPECT_EQ(b.ChargeBase(pre + "par"), c.code);
        if (c.code == 0)
            EXPECT_EQ(b.RetourneNbFormesSupEgalFqMin(2), c.formesFq2);
        else
            EXPECT_EQ(b.Nbart(), 0);
    }
    QLocale::setDefault(QLocale::c());
}

// Each entry of a kind has a text of its own, or the lookups by text find the wrong entry; a key
// type, a key content and a form may share a text, and a pilcrow of the text the line feed's.
TEST(BaseChargement, AnEntryTextRepeatedWithinItsKindIsRefused)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString src = QStringLiteral(QUORIX_FIXTURES "/petit/petit.");
    const QByteArray par = litOctets(src + "par"), dic = litOctets(src + "dic"), num = litOctets(src + "num");
    struct Cas {
        const char* nom;
        const char* avant;
        const char* apres;
        int32_t code;
    };
    // Frequency and rank stay the same in each replacement, so the text alone decides. In the last
    // case entries 4 and 5 both read as a pilcrow and are accepted, whereas two entries reading
    // "." are not: the line feed's entry, the last of the punctuation, is the only one allowed
    // such a double.
    const Cas cas[] = {
        {"a form twice", "1\t5\tdort", "1\t5\tchien", 2},
        {"a key content twice", "1\t8\tZola", "1\t8\tHugo", 2},
        {"the line feed written as another punctuation", "1\t1\t\xC2\xB6", "1\t1\t.", 2},
        {"a key content with a form's text", "1\t6\tHugo", "1\t6\tle", 0},
        {"a key type with a form's text", "2\t2\tauteur", "2\t2\tchat", 0},
        {"a pilcrow of the text beside the line feed", "2\t0\t.", "2\t0\t\xC2\xB6", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dir;
        const QString pre = dir.filePath("b.");
        ecritOctets(pre + "par", par);
        ecritOctets(pre + "dic", QByteArray(dic).replace(c.avant, c.apres));
        ecritOctets(pre + "num", num);
        baseQuorix14 b;
        EXPECT_EQ(b.ChargeBase(pre + "par"), c.code);
        EXPECT_EQ(b.Nbart(), c.code == 0 ? 9 : 0);
    }
    QLocale::setDefault(QLocale::c());
}

TEST(BaseChargement, TolerantFormsAndReload)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QTemporaryDir dir;
    const QString pre = dir.filePath("v2.");
    // No blank after the flag, LF line ends, a .dic without BOM holding UTF-8 and a text with a TAB.
    ecritOctets(pre + "par", "Q5.10 v2\n3 2 2 1 2 0 1 0 0 1\n . \n\n");
    ecritOctets(pre + "dic", "2\t1\t\xC3\xA9t\xC3\xA9\n1\t0\ta\tb\n");
    ecritOctets(pre + "num", "0\n1\n0");
    baseQuorix14 b;
    // The fixture is loaded first so that anything kept from it, such as its 9 entries or its
    // delimiters, would show in the checks below.
    ASSERT_EQ(b.ChargeBase(kPetit), 0);
    ASSERT_EQ(b.ChargeBase(pre + "par"), 0);  // a load into a used object starts afresh
    EXPECT_EQ(b.Nbitem(), 3);
    EXPECT_EQ(b.NbTotEntites(), 2);
    EXPECT_EQ(b.DelimiteursFormes(), ".");
    EXPECT_EQ(b.RetourneGraphie(0), QString::fromUtf8("été"));
    // Only the first two tabs of a .dic line separate fields; a later one belongs to the text.
    EXPECT_EQ(b.RetourneGraphie(1), "a\tb");
    EXPECT_EQ(b.RetourneLexm(1), (fdicoUStr{0, 1, 1, 0}));
    EXPECT_EQ(b.TexteNumerote(), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(b.getNomCourtBase(), "v2");
    QLocale::setDefault(QLocale::c());
}

// The .num is read in slices on threads, cut after line feeds: cut anywhere, a text reads as the
// hand-written cases say (its numbers and their counts, or a refusal), and the base loads or not.
TEST(BaseChargement, NumberedTextReadInSlicesLoadsAsInOnePiece)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString src = QStringLiteral(QUORIX_FIXTURES "/petit/petit.");
    const QByteArray par = litOctets(src + "par"), dic = litOctets(src + "dic");
    const QByteArray bom("\xEF\xBB\xBF");
    // There is no line end after the last item, so that each case can add its own.
    const QByteArray lignes = "6\r\n7\r\n0\r\n1\r\n3\r\n4\r\n0\r\n2\r\n5\r\n6\r\n8\r\n0\r\n1\r\n4";
    const std::vector<int32_t> texte = {6, 7, 0, 1, 3, 4, 0, 2, 5, 6, 8, 0, 1, 4};
    // How often each number from 0 to 8 occurs in the list above; together they make 14.
    const std::vector<int32_t> frequences = {3, 2, 1, 1, 2, 1, 2, 1, 1};
    struct Cas { const char* nom; QByteArray num; bool lu; };
    // Empty lines are accepted only after the last item. Elsewhere they are refused, even though
    // dropping them would leave the right 14 numbers. With 9 entries the highest number is 8, so a
    // 9 is refused.
    const Cas cas[] = {
        {"CR LF", lignes + "\r\n", true},
        {"LF", QByteArray(lignes).replace("\r\n", "\n") + "\n", true},
        {"CR only", QByteArray(lignes).replace("\r\n", "\r") + "\r", true},
        {"line ends mixed", QByteArray(lignes).replace("3\r\n", "3\n").replace("5\r\n", "5\r") + "\n", true},
        {"last item without a line end", lignes, true},
        {"line ends after the last item", lignes + "\r\n\r\n\n\r", true},
        {"empty line in the first half", QByteArray(lignes).replace("1\r\n3", "1\r\n\r\n3") + "\r\n", false},
        {"empty line before the last item", QByteArray(lignes).replace("1\r\n4", "1\r\n\n4") + "\r\n", false},
        {"blank inside a line", QByteArray(lignes).replace("2\r\n", "2 \r\n") + "\r\n", false},
        {"entry past Nbart at the end", QByteArray(lignes).replace("1\r\n4", "1\r\n9") + "\r\n", false},
        {"one item more", lignes + "\r\n0\r\n", false},
        {"one item less", lignes.left(lignes.lastIndexOf("\r\n")) + "\r\n", false},
        {"text after the line ends", lignes + "\r\n\r\nx", false},
        {"nothing", QByteArray(), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string_view octets(c.num.constData(), size_t(c.num.size()));
        // The first size is far larger than the text and keeps it in one slice. The small ones put
        // the cut inside a line, or between CR and LF, where it has to move on to the next line
        // feed. A text with CR only offers no such place.
        for (int64_t tranche : {int64_t(1) << 40, int64_t(1), int64_t(2), int64_t(3), int64_t(5), int64_t(7),
                                int64_t(11), int64_t(16)}) {
            std::vector<int32_t> items, comptes;
            ASSERT_EQ(quorix::LitNombresNum(octets, 9, 14, items, comptes, tranche), c.lu) << tranche;
            if (c.lu) {
                EXPECT_EQ(items, texte) << tranche;
                EXPECT_EQ(comptes, frequences) << tranche;
            }
        }
        QTemporaryDir dir;
        const QString pre = dir.filePath("b.");
        ecritOctets(pre + "par", par);
        ecritOctets(pre + "dic", dic);
        ecritOctets(pre + "num", bom + c.num);
        baseQuorix14 b;
        // The .par and .dic are the good ones, so a refusal can only be 3. The file begins with a
        // byte-order mark that the direct calls above did not get, so loading has to step over it.
        EXPECT_EQ(b.ChargeBase(pre + "par"), c.lu ? 0 : 3);
        EXPECT_EQ(b.TexteNumerote(), c.lu ? texte : std::vector<int32_t>());
    }
    // With a progress call: the same items, the shares done rising to 1 on the calling thread.
    {
        QByteArray grand;
        std::vector<int32_t> attendus;
        // As 7 and 9 have no common factor, the items run through all nine entry numbers. At 3
        // bytes a line the text has 600,000 bytes, hence several hundred slices of 1000.
        for (int32_t i = 0; i < 200'000; ++i) {
            attendus.push_back((i * 7) % 9);
            grand += QByteArray::number(attendus.back()) + "\r\n";
        }
        std::vector<double> parts;
        bool ailleurs = false;
        const std::thread::id ici = std::this_thread::get_id();
        std::vector<int32_t> items, comptes;
        // The callback fills parts and ailleurs without a lock. That holds only as long as it runs
        // on the calling thread, which is checked just below.
        ASSERT_TRUE(quorix::LitNombresNum(std::string_view(grand.constData(), size_t(grand.size())), 9,
                                          int32_t(attendus.size()), items, comptes, 1000, [&](double p) {
                                              parts.push_back(p);
                                              ailleurs = ailleurs || std::this_thread::get_id() != ici;
                                          }));
        EXPECT_EQ(items, attendus);
        EXPECT_FALSE(ailleurs);
        ASSERT_FALSE(parts.empty());
        // Equal neighbours pass this check: a share may be reported twice but may not go back.
        EXPECT_TRUE(std::is_sorted(parts.begin(), parts.end()));
        EXPECT_GE(parts.front(), 0.0);
        EXPECT_DOUBLE_EQ(parts.back(), 1.0);
    }
    // No items and nothing but line ends, or nothing at all.
    std::vector<int32_t> items, comptes;
    // With no items expected, line ends alone count as the ones allowed after the last item.
    EXPECT_TRUE(quorix::LitNombresNum("\r\n\r\n", 9, 0, items, comptes, 1));
    EXPECT_TRUE(quorix::LitNombresNum("", 9, 0, items, comptes, 1));
    EXPECT_TRUE(items.empty());
    // With no entries at all, even number 0 is out of range.
    EXPECT_FALSE(quorix::LitNombresNum("0\r\n", 0, 1, items, comptes, 1));
    QLocale::setDefault(QLocale::c());
}
