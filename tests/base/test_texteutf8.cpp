#include "Collateur.h"
#include "TexteUtf8.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    Collateur::FixeLangueInterface(QStringLiteral("RU"));
    EXPECT_LT(Collateur::instance().compare(QString::fromUtf8("я"), u"a"), 0);
    Collateur::FixeLangueInterface(QStringLiteral("FR"));
    EXPECT_GT(Collateur::instance().compare(QString::fromUtf8("я"), u"a"), 0);
    // A real locale is the user's own choice and stays.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_LT(Collateur::instance().compare(QString::fromUtf8("я"), u"a"), 0);
    QLocale::setDefault(QLocale::c());
}
