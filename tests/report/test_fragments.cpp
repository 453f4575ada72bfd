/*
 * Checks the small text builders behind the report: parameter lines, star notation, part headers,
 * period labels and the escaping of XML text. Most tests compare a returned string with a literal.
 * The last one joins the escaping functions into a whole document and lets xmllint judge it, which
 * covers combinations the literals do not.
 */
#include "AppliTest.h"
#include "GenerateurEnteteParties.h"
#include "Partition.h"
#include "Utilrapport.h"
#include "baseQuorix14.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

TEST(Fragments, ParamXMLEscapesOnlyTheAmpersandsOfTheValue)
{
    struct Cas {
        const char* nom;
        const char* valeur;
        const char* attendu;
    };
    // The name keeps its ampersand and angle brackets in the value pass through, while an entity
    // already in the value is escaped again: "&amp;" becomes "&amp;amp;".
    for (const Cas& c : {
             Cas{"Clef", "auteur", "<par>Clef=auteur</par>"},
             Cas{"a&b", "x && y & z", "<par>a&b=x &amp;&amp; y &amp; z</par>"},
             Cas{"n", "<x> &amp;", "<par>n=<x> &amp;amp;</par>"},
             Cas{"n", "", "<par>n=</par>"},
         }) {
        EXPECT_EQ(ParamXML(QString::fromUtf8(c.nom), QString::fromUtf8(c.valeur)),
                  QString::fromUtf8(c.attendu))
            << c.valeur;
    }
    // The raw variant leaves the value untouched, as a CDATA section must keep its own ampersands.
    EXPECT_EQ(ParamXMLBrut(QStringLiteral("a&b"), QStringLiteral("<![CDATA[x & y]]>")),
              QStringLiteral("<par>a&b=<![CDATA[x & y]]></par>"));
}

// Beyond fifty the stars keep the sign, so that an over-use and an under-use never read alike.
TEST(Fragments, TexteSpecifWritesSignedStarsBeyondFifty)
{
    // Fifty itself is still written as a number on both sides; 51 and 900 give the same text.
    for (const auto& [s, attendu] : {std::pair{0, "0"}, std::pair{50, "50"}, std::pair{-50, "-50"},
                                     std::pair{51, "+***"}, std::pair{-51, "-***"}, std::pair{900, "+***"},
                                     std::pair{7, "7"}, std::pair{-7, "-7"}}) {
        EXPECT_EQ(TexteSpecif(s), QString::fromLatin1(attendu)) << s;
    }
}

TEST(Fragments, PartHeadersInHtmlAndXml)
{
    MessagesTest m;
    m.textes[207] = QStringLiteral("Partie");
    m.textes[208] = QStringLiteral("Lignes");
    // Both generators are called through the base class, the way one caller can serve either
    // format.
    std::unique_ptr<GenerateurEnteteParties> html = std::make_unique<GenerateurEntetePartiesHtml>();
    std::unique_ptr<GenerateurEnteteParties> xml = std::make_unique<GenerateurEntetePartiesXml>();
    EXPECT_EQ(html->GenereEntete(QStringLiteral("1990"), &m, 12),
              QStringLiteral("\n<br><b>Partie : 1990, Lignes : 12</b><br>\n"));
    EXPECT_EQ(xml->GenereEntete(QStringLiteral("1990"), &m, -3),
              QStringLiteral("<cc><partie>Partie : 1990 - Lignes : -3</partie></cc>"));
}

TEST(Fragments, LibellePeriodeNamesOneOrTwoParts)
{
    baseQuorix14 base;
    ASSERT_EQ(base.ChargeBase(QStringLiteral(QUORIX_FIXTURES "/base/essai.par")), 0);
    const Partition parAuteur(&base, base.getNumCle(QStringLiteral("auteur")));
    ASSERT_EQ(parAuteur.NbParties, 2);
    EXPECT_EQ(LibellePeriode(1, 1, parAuteur), QStringLiteral("Zola"));
    EXPECT_EQ(LibellePeriode(0, 1, parAuteur), QStringLiteral("Hugo - Zola"));
    // Index 5 is past the two parts: the label keeps its separator and the second name stays
    // empty.
    EXPECT_EQ(LibellePeriode(0, 5, parAuteur), QStringLiteral("Hugo - "));
}

TEST(Fragments, EscapingForXmlAndCdata)
{
    EXPECT_EQ(EchappeXML(QStringLiteral("a & b > c < \"d\" 'e'")),
              QStringLiteral("a &amp; b &gt; c &lt; &quot;d&quot; &apos;e&apos;"));
    EXPECT_EQ(EchappeXML(QStringLiteral("sans rien")), QStringLiteral("sans rien"));
    EXPECT_EQ(EchappeXML(QStringLiteral("&&&")), QStringLiteral("&amp;&amp;&amp;"));
    // A "]]>" would end the section early, so it is cut after the brackets: the first section
    // closes there and a new one opens with the ">".
    EXPECT_EQ(EchappeCDATA(QStringLiteral("x]]>y]]>")),
              QStringLiteral("x]]]]><![CDATA[>y]]]]><![CDATA[>"));
    EXPECT_EQ(EchappeCDATA(QStringLiteral("]]")), QStringLiteral("]]"));
}

TEST(Fragments, CharactersThatXmlForbidsAreDroppedOrBlanked)
{
    struct Cas {
        QString texte;
        QString attendu;
    };
    const QString paire = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600, two code units
    // Form feed and vertical tab become a space, which keeps neighbouring words apart; the other
    // forbidden characters vanish. Half a surrogate pair is dropped, a whole pair is kept.
    const Cas cas[] = {
        {QStringLiteral("sans rien"), QStringLiteral("sans rien")},
        {QStringLiteral("a\tb\nc\rd"), QStringLiteral("a\tb\nc\rd")},
        {QStringLiteral("chat\fdort\vici"), QStringLiteral("chat dort ici")},
        {QStringLiteral("\x01" "chien") + QChar(0) + QChar(0x1f), QStringLiteral("chien")},
        {QString(QChar(0xFFFE)) + u'x' + QChar(0xFFFF), QStringLiteral("x")},
        {QString(QChar(0xD800)) + u'a' + QChar(0xDC00), QStringLiteral("a")},
        {paire, paire},
    };
    for (const Cas& c : cas) {
        // None of these texts holds a character to escape, so the three functions must agree.
        EXPECT_EQ(TexteXMLPermis(c.texte), c.attendu) << c.texte.toStdString();
        EXPECT_EQ(EchappeXML(c.texte), c.attendu);
        EXPECT_EQ(EchappeCDATA(c.texte), c.attendu);
    }
    EXPECT_EQ(EchappeXML(QStringLiteral("<\x01&\f>")), QStringLiteral("&lt;&amp; &gt;"));
    // The control has to go before "]]>" is looked for: removing it afterwards would join the
    // brackets to the ">" and close the section.
    EXPECT_EQ(EchappeCDATA(QStringLiteral("]]\x01>")), QStringLiteral("]]]]><![CDATA[>"));
    EXPECT_EQ(ParamXML(QStringLiteral("n\x02"), QStringLiteral("a\x03&b")), QStringLiteral("<par>n=a&amp;b</par>"));
}

TEST(Fragments, EveryCodeUnitGoesIntoADocumentThatXmllintAccepts)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // A missing tool fails the test instead of skipping it.
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint (libxml2-utils) is needed";
    // Every control, the non-characters, lone surrogates of both kinds and a "]]>".
    QString tout;
    for (char16_t c = 0; c < 0x20; ++c)
        tout += QChar(c);
    tout += QString(QChar(0xFFFE)) + QChar(0xFFFF) + QChar(0xD83D) + u'x' + QChar(0xDE00) + QStringLiteral("]]>fin");
    // The same text goes into an attribute, a CDATA section and element content, since each place
    // has its own rules.
    const QString document = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r a=\"")
                             + EchappeXML(tout) + QStringLiteral("\"><![CDATA[") + EchappeCDATA(tout)
                             + QStringLiteral("]]>") + EchappeXML(tout) + QStringLiteral("</r>\n");
    QTemporaryDir dir;
    const QString chemin = dir.filePath(QStringLiteral("tout.xml"));
    EcritFichier(chemin, document.toUtf8());
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), chemin});
    ASSERT_TRUE(p.waitForFinished(-1));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The message above is read only when the exit code is wrong, so after a success stderr is
    // still unread here and a mere warning fails the test.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()), QString());
}
