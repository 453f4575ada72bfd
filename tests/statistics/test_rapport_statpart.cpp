// The report texts of the partition window: the exact pages of a small partition, the
// specificity cells, and corpus texts that would break the markup.

#include "StatPartEssai.h"

#include "CalcSpecTot.h"
#include "PrimSpecChr.h"
#include "RapportStatPart.h"
#include "baseQuorix14.h"

#include <QXmlStreamReader>

using essai::StatPartTest;

namespace {

// Whether the text parses as XML (an element file is a fragment under one root).
bool BienForme(const QString& xml)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        r.readNext();
    return !r.hasError();
}

}  // namespace

TEST_F(StatPartTest, OnePartCharacteristicsPageAndElementFile)
{
    Partitionne(QStringLiteral("<k=seul> le chat le"));
    EXPECT_EQ(PagePCLC(*partition, QStringLiteral("Parties k"), &messages),
              QStringLiteral("<html>\n<head><title>Parties k</title></head>\n<body bgcolor=#ffffff>\nParties k<br>\n"
                             "<table border=1><font size=-2>\n<tr><td>[207/0]<td>[108/0]<td>[109/0]<td>[110/0]"
                             "<td>[156/0]<td>Forme\n<tr><td>seul<td align=\"right\">3<td align=\"right\">2"
                             "<td align=\"right\">1<td align=\"right\">2<td>le</font></table>\n</body>\n</html>"));
    const QString xml = ContenuPCLC(*partition, &messages);
    EXPECT_EQ(xml, QStringLiteral("<contenu>\n<para><par>[98/0]=k</par></para>\n<pc><c>[207/0]</c><c>[112/0]</c>"
                                  "<c>[113/0]</c><c>[114/0]</c><c>[115/0]</c><c>[116/0]</c></pc>\n"
                                  "<f><c>seul</c><c>3</c><c>2</c><c>1</c><c>2</c><c><![CDATA[le]]></c></f>\n"
                                  "</contenu>\n"));
    EXPECT_TRUE(BienForme(xml));
}

TEST_F(StatPartTest, CorpusTextsAreEscapedAndCdataStaysWhole)
{
    // A part name and a form that carry markup characters.
    Partitionne(QStringLiteral("<k=a&<b> x]]>y x"));
    const QString page = PagePCLC(*partition, QStringLiteral("P <k>"), &messages);
    EXPECT_TRUE(page.contains(QStringLiteral("<title>P &lt;k&gt;</title>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<tr><td>a&amp;&lt;b<td")));
    const QString xml = ContenuPCLC(*partition, &messages);
    EXPECT_TRUE(BienForme(xml)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<f><c>a&amp;&lt;b</c>")));

    CalcSpecTot calcul(partition.get(), false, false, 1, 5, -50, nullptr, 0, false);
    const std::vector<int32_t> termes{base->num("x]]>y"), base->num("x")};
    const QString tot = ContenuSpecTot(*partition, calcul, termes, &messages);
    EXPECT_TRUE(BienForme(tot)) << tot.toStdString();
    EXPECT_TRUE(tot.contains(QStringLiteral("<c f=\"a&amp;&lt;b\"></c>")));
    EXPECT_TRUE(tot.contains(QStringLiteral("<t><![CDATA[x]]]]><![CDATA[>y]]></t>")));
}

TEST_F(StatPartTest, TotalSpecificityCellsOfThePageAndTheElement)
{
    const std::pair<int32_t, const char*> cas[] = {{51, "***"}, {-51, "***"}, {7, "+7"}, {-7, "-7"}, {50, "+50"}};
    for (const auto& [s, texte] : cas)
        EXPECT_EQ(TexteSpecifRapport(s), QString::fromLatin1(texte)) << s;

    // x is over-used in a (and under-used in b); y is not significant anywhere.
    Partitionne(QStringLiteral("<k=a> x x x x x x x x x x y <k=b> z z z z z z z z z z y x"));
    CalcSpecTot calcul(partition.get(), false, false, 1, 5, -50, nullptr, 0, false);
    const int32_t x = base->num("x"), y = base->num("y");
    ASSERT_GT(calcul.SpecFormePartie(x, 0), 0);
    ASSERT_EQ(calcul.SpecFormePartie(y, 0), 0);
    const QString sx = TexteSpecifRapport(calcul.SpecFormePartie(x, 0));
    const QString page = PageSpecTot(*partition, calcul, {x, y}, QStringLiteral("L"), &messages);
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html>\n<head><title>L + [244/0]</title></head>\n<body bgcolor=#ffffff>\n"
                                               "L[244/0]<br>\n<table border=1><font size=-2>\n<tr><td>Formes"
                                               "<td colspan=2>a<td colspan=2>b\n<tr><td>x<td align=\"right\">10"
                                               "<td align=\"right\">")
                                + sx));
    EXPECT_TRUE(page.contains(QStringLiteral("\n<tr><td>y<td align=\"right\">1<td align=\"right\">&nbsp;")));
    const QString xml = ContenuSpecTot(*partition, calcul, {x, y}, &messages);
    EXPECT_TRUE(xml.contains(QStringLiteral("<tgsp><t><![CDATA[x]]></t><c f=\"10\" spf=\"") + sx + QStringLiteral("\"/>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<tgsp><t><![CDATA[y]]></t><c f=\"1\"/><c f=\"1\"/></tgsp>")));
    EXPECT_TRUE(BienForme(xml));

    // With segments attached the first heading says so, even for a list of forms only.
    essai::SegmentsEssai segments;
    segments.formes = {{x, y}};
    segments.positions = {{11}};
    base->base->AssigneSR(&segments);
    EXPECT_TRUE(PageSpecTot(*partition, calcul, {x}, QStringLiteral("L"), &messages)
                    .contains(QStringLiteral("<tr><td>Formes/SR<td colspan=2>a")));
    base->base->AssigneSR(nullptr);
}

TEST_F(StatPartTest, ChronologicalElementListsEveryRecordWithItsSpan)
{
    Partitionne(QStringLiteral("<k=a> x x x x x x y <k=b> x x x x x x z <k=c> y y y y y y z"));
    PrimSpecChr r(partition.get(), 5, 1);
    r.Resultats = {{base->num("x"), 12, 7, 0, 1, -1.0f}, {base->num("y"), 6, -51, 2, 2, -1.0f}};
    const QString xml = ContenuSpecChrono(*partition, r, &messages);
    EXPECT_EQ(xml, QStringLiteral("<contenu>\n<para><par>[98/0]=k</par><par>[259/0]=0.05</par><par>[121/0]=1</par>"
                                  "</para>\n<sp><c>[116/0]</c><c>[260/0]</c><c>[18/0]</c><c>[261/0]</c><c>[262/0]</c>"
                                  "</sp>\n<lsp><c><![CDATA[x]]></c><c>12</c><c>12</c><c>7</c><c>a - b</c></lsp>\n"
                                  "<lsp><c><![CDATA[y]]></c><c>7</c><c>6</c><c>***</c><c>c</c></lsp>\n</contenu>\n"));
}
