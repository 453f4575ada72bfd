#include "Collateur.h"
#include "TexteUtf8.h"

#include <QCollator>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>

using namespace quorix;

namespace {

QString ecritOctets(const QTemporaryDir& dir, const char* nom, const QByteArray& octets)
{
    const QString chemin = dir.filePath(QString::fromLatin1(nom));
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
    return chemin;
}

}  // namespace

TEST(ConvertitEntier, Cases)
{
    struct Cas { const char* texte; bool ok; int32_t valeur; };
    const Cas cas[] = {
        {"0", true, 0},          {"42", true, 42},        {"-7", true, -7},
        {"+3", true, 3},         {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"", false, 0},        {"-", false, 0},
        {"12a", false, 0},       {" 1", false, 0},       {"1 ", false, 0},
    };
    for (const Cas& c : cas) {
        int32_t v = -99;
        EXPECT_EQ(ConvertitEntier(QString::fromLatin1(c.texte), v), c.ok) << c.texte;
        if (c.ok) {
            EXPECT_EQ(v, c.valeur) << c.texte;
        }
        int32_t w = -99;
        EXPECT_EQ(ConvertitEntier(std::string_view(c.texte), w), c.ok) << c.texte;
    }
}

TEST(LecteurTexte, LineEndsAndByteOrderMarks)
{
    QTemporaryDir dir;
    struct Cas { const char* nom; QByteArray octets; QStringList attendu; };
    const QByteArray utf16le("\xFF\xFE" "a\0\r\0\n\0b\0", 10);
    const Cas cas[] = {
        {"crlf", QByteArray("\xEF\xBB\xBF" "a\r\nb\r\n"), {"a", "b"}},
        {"lf", QByteArray("a\nb"), {"a", "b"}},
        {"cr", QByteArray("a\rb\r"), {"a", "b"}},
        {"mixed", QByteArray("a\r\rb\n\nc"), {"a", "", "b", "", "c"}},
        {"utf8", QByteArray("\xC3\xA9t\xC3\xA9\r\n"), {QString::fromUtf8("été")}},
        {"utf16", utf16le, {"a", "b"}},
        {"empty", QByteArray(), {}},
        {"bomonly", QByteArray("\xEF\xBB\xBF"), {}},
    };
    for (const Cas& c : cas) {
        QStringList lignes;
        ASSERT_TRUE(LitLignes(ecritOctets(dir, c.nom, c.octets), lignes)) << c.nom;
        EXPECT_EQ(lignes, c.attendu) << c.nom;
    }
    QStringList rien;
    EXPECT_FALSE(LitLignes(dir.filePath("absent"), rien));
}

TEST(LecteurTexte, CrLfAcrossChunkBoundary)
{
    QTemporaryDir dir;
    QByteArray octets(1 << 20, 'x');
    octets[(1 << 20) - 1] = '\r';  // the CR ends the first chunk, its LF starts the next
    octets.append("\nsuite\r\n");
    QStringList lignes;
    ASSERT_TRUE(LitLignes(ecritOctets(dir, "gros", octets), lignes));
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes[0].size(), (1 << 20) - 1);
    EXPECT_EQ(lignes[1], "suite");
}

// Lines of several chunks, line ends and two-byte characters on the chunk boundaries, a last
// line without its end: the lines come out as a plain split of the whole decoded text gives
// them, whole or cut at a maximum, and the maximum of one line does not shift the next.
TEST(LecteurTexte, LongLinesWholeOrCutAtAMaximum)
{
    const qsizetype bloc = 1 << 20;
    QByteArray octets;
    octets += "\r\n" "a\n";
    QByteArray longue(qsizetype(2.5 * double(bloc)), 'x');
    for (qsizetype i = 0; i + 2 < longue.size(); i += 997)
        longue.replace(i, 2, "\xC3\xA9");
    octets += longue + "\r\n";
    octets += QByteArray(bloc * 3 - octets.size() - 1, 'y') + "\r";  // a CR ends the third chunk
    octets += "\nz\r";
    octets += QByteArray(bloc * 4 - octets.size() - 1, 'w') + "\xC3\xA9";  // across the fourth
    octets += "\n\n" + QByteArray(qsizetype(1.2 * double(bloc)), 'v');

    QStringList attendu;
    const QString tout = QString::fromUtf8(octets);
    qsizetype debut = 0;
    for (qsizetype i = 0; i < tout.size(); ++i) {
        if (tout[i] != u'\n' && tout[i] != u'\r')
            continue;
        attendu << tout.mid(debut, i - debut);
        if (tout[i] == u'\r' && i + 1 < tout.size() && tout[i + 1] == u'\n')
            ++i;
        debut = i + 1;
    }
    attendu << tout.mid(debut);
    ASSERT_EQ(attendu.size(), 8);

    QTemporaryDir dir;
    const QString chemin = ecritOctets(dir, "longues.txt", octets);
    for (const qsizetype maximum : {qsizetype(-1), qsizetype(0), bloc + 3}) {
        SCOPED_TRACE(maximum);
        LecteurTexte l(chemin);
        QString ligne;
        for (qsizetype k = 0; k < attendu.size(); ++k) {
            // Every other line read whole: a cut line leaves the reader at the next one.
            const qsizetype m = k % 2 ? -1 : maximum;
            ASSERT_TRUE(l.litLigne(ligne, m)) << k;
            EXPECT_EQ(ligne, m < 0 ? attendu[k] : attendu[k].left(m)) << k;
            EXPECT_FALSE(ligne.isNull()) << k;
        }
        EXPECT_FALSE(l.litLigne(ligne, maximum));
        EXPECT_TRUE(l.finAtteinte());
    }
    QStringList premieres;
    ASSERT_TRUE(LitPremieresLignes(chemin, 3, premieres, 4));
    EXPECT_EQ(premieres, (QStringList{"", "a", attendu[2].left(4)}));
}

// A pipe waits for a writer and a device never ends: neither is opened as a text.
TEST(LecteurTexte, OnlyPlainFilesAreRead)
{
    QTemporaryDir dir;
    const QString tube = dir.filePath("tube");
    ASSERT_EQ(::mkfifo(tube.toLocal8Bit().constData(), 0600), 0);
    QDir(dir.path()).mkdir("dossier");
    for (const QString& chemin : {tube, dir.filePath("dossier"), QStringLiteral("/dev/zero")}) {
        LecteurTexte l;
        EXPECT_FALSE(l.ouvre(chemin)) << chemin.toStdString();
        QStringList lignes;
        EXPECT_FALSE(LitLignes(chemin, lignes)) << chemin.toStdString();
    }
    const QString lien = dir.filePath("lien");
    ASSERT_TRUE(QFile::link(ecritOctets(dir, "vrai.txt", "texte\n"), lien));
    QStringList lignes;
    EXPECT_TRUE(LitLignes(lien, lignes));
    EXPECT_EQ(lignes, QStringList{"texte"});
}

TEST(EcrivainTexte, WritesBomAndCrLf)
{
    QTemporaryDir dir;
    const QString chemin = dir.filePath("out.txt");
    ASSERT_TRUE(EcritLignes(chemin, {QString::fromUtf8("é"), "b"}));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF\xC3\xA9\r\nb\r\n"));

    const QString sans = dir.filePath("ansi.txt");
    ASSERT_TRUE(EcritLignes(sans, {"x"}, {false, false}));
    QFile g(sans);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("x\n"));

    EXPECT_FALSE(EcritLignes(dir.filePath("no/such/dir/f.txt"), {"x"}));
}

// Blocks smaller and larger than the writer's room, and lines between them, reach the file in
// the order they were given.
TEST(EcrivainTexte, KeepsTheOrderOfBlocksOfAnySize)
{
    QTemporaryDir dir;
    const QString chemin = dir.filePath("out.txt");
    QByteArray attendu = "\xEF\xBB\xBF";
    {
        EcrivainTexte e(chemin);
        uint32_t graine = 7;
        for (const qsizetype taille : {qsizetype(10), qsizetype(3) << 20, qsizetype(1) << 20, qsizetype(700000),
                                       qsizetype(900000), qsizetype(5)}) {
            QByteArray bloc(taille, Qt::Uninitialized);
            for (char& c : bloc)
                c = char('a' + (graine = graine * 1103515245u + 12345u) % 26);
            e.ecritOctets(std::string_view(bloc.constData(), size_t(bloc.size())));
            e.ecritLigne(u"é");
            attendu += bloc + "\xC3\xA9\r\n";
        }
        ASSERT_TRUE(e.ferme());
    }
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == attendu);
}

TEST(Collateur, LocaleOrderIsTotal)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Collateur& c = Collateur::instance();
    EXPECT_LT(c.compare(u"abc", u"abd"), 0);
    EXPECT_LT(c.compare(u"e", u"é"), 0);
    EXPECT_LT(c.compare(u"été", u"f"), 0);      // accents do not sort after z
    EXPECT_NE(c.compare(u"a", u"A"), 0);        // case-sensitive
    EXPECT_EQ(c.compare(u"same", u"same"), 0);

    const std::vector<QString> textes = {"zeta", QString::fromUtf8("été"), "Alpha", "alpha", "ete"};
    const std::vector<int32_t> perm = c.ordre(textes);
    for (size_t i = 1; i < perm.size(); ++i)
        EXPECT_LT(c.compare(textes[size_t(perm[i - 1])], textes[size_t(perm[i])]), 0);
    QLocale::setDefault(QLocale::c());
}

// The sort keys order texts as the collator's comparison does, ties broken by code units, in
// locales that tailor accents, case and letters, on one thread and on several: checked against a
// sort by QCollator::compare itself, on texts of accents, cases, ligatures, combining marks
// (equal to their composed forms), punctuation, digits and characters beyond the BMP.
TEST(Collateur, KeysOrderAsTheCollatorCompares)
{
    const QString alphabet = QString::fromUtf8("aAeEéÉèœŒæßsSzZñn\u0301oö ,'-.09¶§日本𝄞ﬁфЯ");
    const QList<uint> points = alphabet.toUcs4();
    std::mt19937 alea(54);
    const auto tire = [&](size_t n) {
        std::vector<QString> textes(n);
        for (QString& t : textes) {
            const int longueur = std::uniform_int_distribution<int>(1, 6)(alea);
            for (int k = 0; k < longueur; ++k) {
                const auto c = char32_t(points[std::uniform_int_distribution<qsizetype>(0, points.size() - 1)(alea)]);
                t += QString::fromUcs4(&c, 1);
            }
        }
        return textes;
    };
    const QLocale locales[] = {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::Spanish, QLocale::Spain),
                               QLocale(QLocale::English, QLocale::UnitedStates)};
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.bcp47Name().toStdString());
        QLocale::setDefault(locale);
        Collateur& c = Collateur::instance();
        QCollator oracle(locale);
        oracle.setCaseSensitivity(Qt::CaseSensitive);
        // Short texts repeat: the same text twice keeps its place in the list.
        for (const auto& [n, fils] : {std::pair<size_t, int>{300, 1}, {12000, 3}, {33000, 8}}) {
            const std::vector<QString> textes = tire(n);
            std::vector<int32_t> attendu(n);
            std::iota(attendu.begin(), attendu.end(), 0);
            std::sort(attendu.begin(), attendu.end(), [&](int32_t a, int32_t b) {
                const QString& x = textes[size_t(a)];
                const QString& y = textes[size_t(b)];
                const int r = oracle.compare(x, y);
                return r != 0 ? r < 0 : (x != y ? x < y : a < b);
            });
            EXPECT_EQ(c.ordre(textes, fils), attendu) << n << " texts on " << fils << " threads";
        }
    }
    QLocale::setDefault(QLocale::c());
}

// Under C or POSIX (servers, containers) Qt would order by code unit and put every accented
// word after "z"; the interface language's locale stands in.
TEST(Collateur, CLocaleCollatesInTheInterfaceLanguage)
{
    QLocale::setDefault(QLocale::c());
    const std::pair<const char*, const char*> avant[] = {
        {"à", "z"}, {"était", "z"}, {"Étienne", "z"}, {"a", "à"}, {"était", "Étienne"}, {"e", "é"}};
    for (const auto& [a, b] : avant)
        EXPECT_LT(Collateur::instance().compare(QString::fromUtf8(a), QString::fromUtf8(b)), 0) << a << " " << b;
    // Russian puts Cyrillic before Latin, French after.
    Collateur::instance().FixeLangueInterface(QStringLiteral("RU"));
    EXPECT_LT(Collateur::instance().compare(QString::fromUtf8("я"), u"a"), 0);
    Collateur::instance().FixeLangueInterface(QStringLiteral("FR"));
    EXPECT_GT(Collateur::instance().compare(QString::fromUtf8("я"), u"a"), 0);
    // A real locale is the user's own choice and stays.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_LT(Collateur::instance().compare(QString::fromUtf8("я"), u"a"), 0);
    QLocale::setDefault(QLocale::c());
}

// The counts of ill-formed sequences follow the maximal-subpart rule (each one is what a
// decoder replaces by one U+FFFD; the figures agree with Python's decode(errors="replace")).
TEST(ControleTexte, CountsWhatADecoderReplacesAndTheFirstLine)
{
    struct Cas { const char* nom; QByteArray octets; int64_t invalides, nuls, ligne; };
    const Cas cas[] = {
        {"clean", "abc\ndéf\r\n€ 𝄞", 0, 0, 0},
        {"stray byte", "a\xFF", 1, 0, 1},
        {"lead cut by ASCII, third line", "l1\r\nl2\r\nx\xC3(", 1, 0, 3},
        {"cut by the end", "ok\n\xE2\x82", 1, 0, 2},
        {"overlong lead", "\xF0\x80\x80", 3, 0, 1},
        {"surrogate", "\xED\xA0\x80", 3, 0, 1},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 4, 0, 1},
        {"five-byte form", "\xF8\x88\x80\x80\x80", 5, 0, 1},
        {"CR, LF and CR LF each end one line", "a\rb\nc\r\nd\n\xC0", 1, 0, 5},
        {"NULs", QByteArray("a\0b\n\0", 5), 0, 2, 1},
        {"UTF-16 without a mark", QByteArray("h\0i\0\n\0z\0", 8), 0, 4, 1},
        {"first fault after a NUL line", QByteArray("x\n\0\n\xFF", 5), 1, 1, 2},
        {"a broken sequence leaves the next one whole", "\xE0x\xC3\x80", 1, 0, 1},
    };
    QTemporaryDir dir;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        LecteurTexte l(ecritOctets(dir, "t.txt", c.octets));
        QString ligne;
        while (l.litLigne(ligne)) {
        }
        EXPECT_EQ(l.controle().nbInvalides(), c.invalides);
        EXPECT_EQ(l.controle().nbNuls(), c.nuls);
        EXPECT_EQ(l.controle().premiereLigne(), c.ligne);
        // Cut after every byte: a chunk boundary changes nothing.
        ControleTexte entier;
        entier.octets(std::string_view(c.octets.constData(), size_t(c.octets.size())));
        entier.fin();
        for (qsizetype coupe = 0; coupe <= c.octets.size(); ++coupe) {
            ControleTexte t;
            t.octets(std::string_view(c.octets.constData(), size_t(coupe)));
            t.octets(std::string_view(c.octets.constData() + coupe, size_t(c.octets.size() - coupe)));
            t.fin();
            EXPECT_EQ(t.nbInvalides(), c.invalides) << coupe;
            EXPECT_EQ(t.nbNuls(), c.nuls) << coupe;
            EXPECT_EQ(t.positionPremiere(), entier.positionPremiere()) << coupe;
        }
    }
}

TEST(ControleTexte, TheReaderCountsAsItReads)
{
    QTemporaryDir dir;
    // Past the reader's first chunk: a two-byte character across its boundary, then a stray byte.
    QByteArray texte;
    for (int i = 0; i < 150000; ++i)
        texte += "abcdefgh\n";
    texte.insert((1 << 20) - 1, "\xC3\xA9");
    texte += "fin\xFF\n";
    LecteurTexte l(ecritOctets(dir, "long.txt", texte));
    QString ligne;
    int64_t lignes = 0;
    while (l.litLigne(ligne))
        ++lignes;
    EXPECT_EQ(lignes, 150001);
    EXPECT_EQ(l.controle().nbInvalides(), 1);
    EXPECT_EQ(l.controle().premiereLigne(), 150001);

    // A text with a UTF-16 mark: NULs are counted in the decoded text, not in its bytes.
    LecteurTexte u(ecritOctets(dir, "u16.txt", QByteArray("\xFF\xFE" "a\0\n\0\0\0", 8)));
    while (u.litLigne(ligne)) {
    }
    EXPECT_EQ(u.controle().nbNuls(), 1);
    EXPECT_EQ(u.controle().nbInvalides(), 0);
    EXPECT_EQ(u.controle().premiereLigne(), 2);
}

// A UTF-16 text of an odd number of bytes ends with half a unit: every reader gives it as
// U+FFFD and counts it, at the line it ends, as a cut UTF-8 sequence is; an even text is whole.
TEST(LecteurTexte, TheLastByteOfAnOddUtf16TextIsAReplacement)
{
    // Even, and past the reader's first chunk; "aa" is U+6161 in either order.
    const QByteArray long16((1 << 20) + 6, 'a');
    const QString long16Lu = QString(long16.size() / 2, QChar(0x6161));
    struct Cas { const char* nom; QByteArray octets; QString texte; int64_t invalides, ligne; };
    const Cas cas[] = {
        {"little-endian", QByteArray("\xFF\xFE" "A\0B\0C", 7), QStringLiteral("AB\uFFFD"), 1, 1},
        {"big-endian", QByteArray("\xFE\xFF" "\0A\0B\0", 7), QStringLiteral("AB\uFFFD"), 1, 1},
        {"on the third line", QByteArray("\xFF\xFE" "a\0\r\0\n\0b\0\n\0c", 13),
         QStringLiteral("a\r\nb\n\uFFFD"), 1, 3},
        {"a mark and one byte", QByteArray("\xFF\xFE" "x", 3), QStringLiteral("\uFFFD"), 1, 1},
        {"even", QByteArray("\xFF\xFE" "A\0B\0", 6), QStringLiteral("AB"), 0, 0},
        {"odd past the first chunk", "\xFF\xFE" + long16 + "z", long16Lu + QStringLiteral("\uFFFD"), 1, 1},
    };
    QTemporaryDir dir;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = ecritOctets(dir, "u16.txt", c.octets);
        LecteurTexte parBlocs(chemin);
        QString lu, bloc;
        while (parBlocs.litBloc(bloc))
            lu += bloc;
        EXPECT_TRUE(lu == c.texte) << lu.size() << " " << lu.right(8).toStdString();
        EXPECT_EQ(parBlocs.controle().nbInvalides(), c.invalides);
        EXPECT_EQ(parBlocs.controle().premiereLigne(), c.ligne);

        LecteurTexte parLignes(chemin);
        QStringList lignes;
        for (QString ligne; parLignes.litLigne(ligne);)
            lignes << ligne;
        EXPECT_TRUE(lignes.join(u'\n') == QString(c.texte).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(parLignes.controle().nbInvalides(), c.invalides);
    }
}

// A sequence cut by the end of the text is replaced as the same cut is inside it, where a line
// feed follows it (Qt's decoder of a whole text, in one call, is the reference); a cut across
// the reader's chunks loses nothing after it.
TEST(LecteurTexte, ACutSequenceAtTheEndIsReplacedAsInsideTheText)
{
    const QByteArray megaOctet((1 << 20) - 1, 'a');
    struct Cas { const char* nom; QByteArray octets; };
    const Cas cas[] = {
        {"two-byte lead", "a\xC3"},
        {"three bytes, two given", "a\xE2\x82"},
        {"four bytes, three given", "a\xF0\x9F\x98"},
        {"a lead alone is the whole text", "\xE2"},
        {"after a byte-order mark", "\xEF\xBB\xBF" "\xE2\x82"},
        {"an overlong start, cut", "ok\n\xE0\x80"},
        {"past the first chunk", megaOctet + "\xF0\x9F"},
        {"across two chunks, then a letter", megaOctet + "\xE2\x82" "b"},
        {"across two chunks, then a character", megaOctet + "\xC3" "\xC3\xA9"},
    };
    QTemporaryDir dir;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QByteArray texte = c.octets.startsWith("\xEF\xBB\xBF") ? c.octets.mid(3) : c.octets;
        const QString attendu = QString::fromUtf8(texte + "\n").chopped(1);
        ASSERT_TRUE(attendu.contains(QChar(0xFFFD)));
        const QString chemin = ecritOctets(dir, "t.txt", c.octets);

        LecteurTexte parBlocs(chemin);
        QString lu, bloc;
        while (parBlocs.litBloc(bloc))
            lu += bloc;
        EXPECT_EQ(lu, attendu);
        EXPECT_GE(parBlocs.controle().nbInvalides(), 1);

        LecteurTexte parLignes(chemin);
        QStringList lignes;
        for (QString ligne; parLignes.litLigne(ligne);)
            lignes << ligne;
        EXPECT_EQ(lignes, attendu.split(u'\n'));
    }
}
