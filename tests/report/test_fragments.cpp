#include "AppliTest.h"
#include "GenerateurEnteteParties.h"
#include "Partition.h"
#include "Utilrapport.h"
#include "baseQuorix14.h"

#include <gtest/gtest.h>

#include <memory>

TEST(Fragments, ParamXMLEscapesOnlyTheAmpersandsOfTheValue)
{
    struct Cas {
        const char* nom;
        const char* valeur;
        const char* attendu;
    };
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
    EXPECT_EQ(ParamXMLBrut(QStringLiteral("a&b"), QStringLiteral("<![CDATA[x & y]]>")),
              QStringLiteral("<par>a&b=<![CDATA[x & y]]></par>"));
}

TEST(Fragments, TexteSpecifWritesStarsBeyondFifty)
{
    for (const auto& [s, attendu] : {std::pair{0, "0"}, std::pair{50, "50"}, std::pair{-50, "-50"},
                                     std::pair{51, "***"}, std::pair{-51, "***"},
                                     std::pair{7, "7"}, std::pair{-7, "-7"}}) {
        EXPECT_EQ(TexteSpecif(s), QString::fromLatin1(attendu)) << s;
    }
}

TEST(Fragments, PartHeadersInHtmlAndXml)
{
    MessagesTest m;
    m.textes[207] = QStringLiteral("Partie");
    m.textes[208] = QStringLiteral("Lignes");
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
    EXPECT_EQ(LibellePeriode(0, 5, parAuteur), QStringLiteral("Hugo - "));
}

TEST(Fragments, EscapingForXmlAndCdata)
{
    EXPECT_EQ(EchappeXML(QStringLiteral("a & b > c < \"d\" 'e'")),
              QStringLiteral("a &amp; b &gt; c &lt; &quot;d&quot; &apos;e&apos;"));
    EXPECT_EQ(EchappeXML(QStringLiteral("sans rien")), QStringLiteral("sans rien"));
    EXPECT_EQ(EchappeXML(QStringLiteral("&&&")), QStringLiteral("&amp;&amp;&amp;"));
    EXPECT_EQ(EchappeCDATA(QStringLiteral("x]]>y]]>")),
              QStringLiteral("x]]]]><![CDATA[>y]]]]><![CDATA[>"));
    EXPECT_EQ(EchappeCDATA(QStringLiteral("]]")), QStringLiteral("]]"));
}
