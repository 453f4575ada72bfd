// The report texts of the partition window: the exact pages of a small partition, the
// specificity cells, corpus texts that would break the markup, and the total specificities of
// a larger partition rebuilt from its own token counts.

#include "StatPartEssai.h"
#include "../FichiersEssai.h"

#include "CalcSpecTot.h"
#include "FluxUtf8.h"
#include "PrimSpecChr.h"
#include "RapportStatPart.h"
#include "baseQuorix14.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <functional>
#include <map>
#include <numeric>

using essai::StatPartTest;

namespace {

// Whether the text parses as XML (an element file is a fragment under one root).
bool BienForme(const QString& xml)
{
    // The loop also stops on malformed text, because atEnd() turns true once the reader has met an
    // error. The error state then tells the two endings apart.
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        r.readNext();
    return !r.hasError();
}

// The bytes a writer puts into a file of its own.
QByteArray Fichier(const std::function<void(FluxUtf8&)>& ecrit)
{
    // The directory and the file in it are deleted when this object goes out of scope, so the
    // bytes have to be read before the function returns.
    QTemporaryDir dossier;
    const QString chemin = dossier.path() + QStringLiteral("/f");
    FluxUtf8 flux(chemin);
    ecrit(flux);
    // The writer is closed before the file is read back, so that nothing still pending in it is
    // missing from the bytes. The check is not fatal: after a failed close the file is still read
    // and the caller's comparison shows what reached it.
    EXPECT_TRUE(flux.ferme());
    return essai::litOctets(chemin);
}

// The lambda captures its arguments by reference, which is enough because Fichier runs it before
// returning. The raw bytes serve the exact comparisons, while TextePage decodes the same bytes for
// the tests that search for a passage.
QByteArray PageSpecTot(const Partition& p, const CalcSpecTot& c, const std::vector<int32_t>& termes, const QString& legende,
                       const InterfaceMessages* m)
{
    return Fichier([&](FluxUtf8& f) { EcritPageSpecTot(f, p, c, termes, legende, m); });
}

QByteArray ContenuSpecTot(const Partition& p, const CalcSpecTot& c, const std::vector<int32_t>& termes,
                          const InterfaceMessages* m)
{
    return Fichier([&](FluxUtf8& f) { EcritContenuSpecTot(f, p, c, termes, m); });
}

QString TextePage(const Partition& p, const CalcSpecTot& c, const std::vector<int32_t>& termes, const QString& legende,
                  const InterfaceMessages* m)
{
    return QString::fromUtf8(PageSpecTot(p, c, termes, legende, m));
}

QString TexteContenu(const Partition& p, const CalcSpecTot& c, const std::vector<int32_t>& termes,
                     const InterfaceMessages* m)
{
    return QString::fromUtf8(ContenuSpecTot(p, c, termes, m));
}

// The specificity texts, as the first test's table has them.
QByteArray Spf(int32_t s)
{
    // The bounds themselves are still printed as numbers: 50 gives +50 and 51 gives +***. A
    // negative number brings its own sign, so only positive ones get one added. The callers below
    // deal with zero first, as a cell without specificity has no such text.
    return s > 50 || s < -50 ? QByteArray(s > 0 ? "+***" : "-***") : s > 0 ? '+' + QByteArray::number(s) : QByteArray::number(s);
}

// The ampersand has to be replaced first. Done last, it would escape the entities just written,
// and < would end up as &amp;lt; instead of &lt;. The parameter is a copy, so the caller's bytes
// stay as they were.
QByteArray EchappeAttribut(QByteArray t)
{
    return t.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;").replace('\'', "&apos;");
}

// A term containing ]]> is split over two sections: x]]>y becomes a section holding x]] followed
// by one holding >y. A parser joins them again, so the term is read back unchanged.
QByteArray Cdata(QByteArray t)
{
    return "<![CDATA[" + t.replace("]]>", "]]]]><![CDATA[>") + "]]>";
}

}  // namespace

TEST_F(StatPartTest, OnePartCharacteristicsPageAndElementFile)
{
    // Hand count for the single part: 3 occurrences, 2 forms, 1 hapax (chat) and a highest
    // frequency of 2, reached by le. The page and the element file must both show these figures in
    // that order.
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
    // Only the element file is parsed. The page leaves its tr and td tags open, so it would not
    // pass as XML.
    EXPECT_TRUE(BienForme(xml));
}

// The same text is protected differently depending on where it stands: entities in the page, in
// element text and in attributes, but a CDATA section for a form in the element file. Each place
// has its own expectation here.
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
    // This list decides which terms are written and in what order. It holds form numbers, so each
    // text is looked up in the base after the corpus has been partitioned.
    const std::vector<int32_t> termes{base->num("x]]>y"), base->num("x")};
    const QString tot = TexteContenu(*partition, calcul, termes, &messages);
    EXPECT_TRUE(BienForme(tot)) << tot.toStdString();
    EXPECT_TRUE(tot.contains(QStringLiteral("<c f=\"a&amp;&lt;b\"></c>")));
    EXPECT_TRUE(tot.contains(QStringLiteral("<t><![CDATA[x]]]]><![CDATA[>y]]></t>")));
}

TEST_F(StatPartTest, TotalSpecificityCellsOfThePageAndTheElement)
{
    // Both sides of the limit are covered: 50 keeps its figure, 51 and -51 turn into stars, and
    // -2000 gives the same text as -51.
    const std::pair<int32_t, const char*> cas[] = {{51, "+***"}, {-51, "-***"}, {-2000, "-***"}, {7, "+7"}, {-7, "-7"}, {50, "+50"}};
    for (const auto& [s, texte] : cas)
        EXPECT_EQ(TexteSpecifRapport(s), QString::fromLatin1(texte)) << s;

    // x is over-used in a (and under-used in b); y is not significant anywhere.
    Partitionne(QStringLiteral("<k=a> x x x x x x x x x x y <k=b> z z z z z z z z z z y x"));
    CalcSpecTot calcul(partition.get(), false, false, 1, 5, -50, nullptr, 0, false);
    const int32_t x = base->num("x"), y = base->num("y");
    // x occurs 10 times in a and once in b, y once in each. The cells expected below depend on x
    // being significant in a and y not, so the test stops here if the calculation says otherwise.
    ASSERT_GT(calcul.SpecFormePartie(x, 0), 0);
    ASSERT_EQ(calcul.SpecFormePartie(y, 0), 0);
    // The value itself is not fixed by hand. Its text comes from the function checked at the top
    // of this test, so the expectations below concern its place in the output.
    const QString sx = TexteSpecifRapport(calcul.SpecFormePartie(x, 0));
    const QString page = TextePage(*partition, calcul, {x, y}, QStringLiteral("L"), &messages);
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html>\n<head><title>L + [244/0]</title></head>\n<body bgcolor=#ffffff>\n"
                                               "L[244/0]<br>\n<table border=1><font size=-2>\n<tr><td>Formes"
                                               "<td colspan=2>a<td colspan=2>b\n<tr><td>x<td align=\"right\">10"
                                               "<td align=\"right\">")
                                + sx));
    // A zero specificity is shown as a non-breaking space in the page, whereas the element file
    // leaves the spf attribute out altogether.
    EXPECT_TRUE(page.contains(QStringLiteral("\n<tr><td>y<td align=\"right\">1<td align=\"right\">&nbsp;")));
    const QString xml = TexteContenu(*partition, calcul, {x, y}, &messages);
    EXPECT_TRUE(xml.contains(QStringLiteral("<tgsp><t><![CDATA[x]]></t><c f=\"10\" spf=\"") + sx + QStringLiteral("\"/>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<tgsp><t><![CDATA[y]]></t><c f=\"1\"/><c f=\"1\"/></tgsp>")));
    EXPECT_TRUE(BienForme(xml));

    // With segments attached the first heading says so, even for a list of forms only.
    essai::SegmentsEssai segments;
    segments.formes = {{x, y}};
    segments.positions = {{11}};
    base->base->AssigneSR(&segments);
    EXPECT_TRUE(TextePage(*partition, calcul, {x}, QStringLiteral("L"), &messages)
                    .contains(QStringLiteral("<tr><td>Formes/SR<td colspan=2>a")));
    // The segments are a local object and the base outlives this test body, so they are detached
    // before they are destroyed. The expectation above is not fatal, so this line is reached even
    // when it fails.
    base->base->AssigneSR(nullptr);
}

TEST_F(StatPartTest, TotalSpecificitiesFilesAreTheHandBuiltTexts)
{
    // Part names with a quote, an apostrophe and markup; a term that would close its CDATA section.
    Partitionne(QStringLiteral("<k=a\"&<b> x x x x x x x x x x x]]>y <k=c'é> z z z z z z z z z z x]]>y x"));
    CalcSpecTot calcul(partition.get(), false, false, 1, 5, -50, nullptr, 0, false);
    const int32_t x = base->num("x"), y = base->num("x]]>y"), z = base->num("z");
    const auto s = [&](int32_t t, int32_t j) { return calcul.SpecFormePartie(t, j); };
    // The texts below write the cells of y with a literal zero specificity in both parts, which
    // holds only if these checks pass. They are fatal so that a change in the calculation is not
    // mistaken for a formatting difference.
    ASSERT_GT(s(x, 0), 0);
    ASSERT_EQ(s(y, 0), 0);
    ASSERT_EQ(s(y, 1), 0);
    // Builds one expected cell: a frequency of 10 with specificity 7 gives f="10" spf="+7", and a
    // frequency of 1 with specificity 0 gives f="1" alone.
    const auto xml = [](int32_t f, int32_t sp) {
        return "<c f=\"" + QByteArray::number(f) + '"' + (sp == 0 ? QByteArray() : " spf=\"" + Spf(sp) + '"') + "/>";
    };
    const auto html = [](int32_t f, int32_t sp) {
        return "<td align=\"right\">" + QByteArray::number(f) + "<td align=\"right\">" + (sp == 0 ? "&nbsp;" : Spf(sp));
    };
    const std::vector<int32_t> termes{x, y, z};

    // The comparison is made on bytes, so é is written as its two UTF-8 bytes. A hex escape
    // swallows every hex digit after it, so a letter from a to f placed right behind \xA9 would
    // need a new string literal. A term missing from a part still has its cell, as z does in the
    // first part with a frequency of 0.
    EXPECT_EQ(ContenuSpecTot(*partition, calcul, termes, &messages),
              "<contenu>\n<para><par>[98/0]=k</par></para>\n<tgsp><t>[14/0]</t><c f=\"a&quot;&amp;&lt;b\"></c>"
              "<c f=\"c&apos;\xC3\xA9\"></c></tgsp>\n<tgsp><t><![CDATA[x]]></t>"
                  + xml(10, s(x, 0)) + xml(1, s(x, 1))
                  + "</tgsp>\n<tgsp><t><![CDATA[x]]]]><![CDATA[>y]]></t><c f=\"1\"/><c f=\"1\"/></tgsp>\n"
                    "<tgsp><t><![CDATA[z]]></t>"
                  + xml(0, s(z, 0)) + xml(10, s(z, 1)) + "</tgsp>\n</contenu>\n");
    EXPECT_EQ(PageSpecTot(*partition, calcul, termes, QStringLiteral("L & <é>"), &messages),
              "<html>\n<head><title>L &amp; &lt;\xC3\xA9&gt; + [244/0]</title></head>\n<body bgcolor=#ffffff>\n"
              "L &amp; &lt;\xC3\xA9&gt;[244/0]<br>\n<table border=1><font size=-2>\n<tr><td>Formes"
              "<td colspan=2>a&quot;&amp;&lt;b<td colspan=2>c&apos;\xC3\xA9\n<tr><td>x"
                  + html(10, s(x, 0)) + html(1, s(x, 1)) + "\n<tr><td>x]]&gt;y" + html(1, 0) + html(1, 0)
                  + "\n<tr><td>z" + html(0, s(z, 0)) + html(10, s(z, 1)) + "</font></table>\n</body>\n</html>");

    // Read back by an XML parser, the names and the terms are whole again.
    QXmlStreamReader r(TexteContenu(*partition, calcul, termes, &messages));
    // The first tgsp element is the heading row and the following ones are the terms. The counter
    // is raised when a row opens, before its children are read, so part names are taken only from
    // row 1 and terms only from later rows. The heading's own t element is thereby skipped.
    QStringList noms, lus;
    int lignes = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"tgsp")
            ++lignes;
        else if (r.isStartElement() && r.name() == u"c" && lignes == 1)
            noms << r.attributes().value(QStringLiteral("f")).toString();
        else if (r.isStartElement() && r.name() == u"t" && lignes > 1)
            lus << r.readElementText();
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(noms, (QStringList{QStringLiteral("a\"&<b"), QStringLiteral("c'é")}));
    EXPECT_EQ(lus, (QStringList{QStringLiteral("x"), QStringLiteral("x]]>y"), QStringLiteral("z")}));
}

TEST_F(StatPartTest, TotalSpecificitiesOfALargePartitionFromItsOwnTokenCounts)
{
    // 20 parts and 5000 forms, some with markup: both files pass the writer's one-megabyte pieces.
    constexpr int kParties = 20, kFormes = 5000;
    std::vector<QString> formes, noms;
    // Every 97th form, starting with form 0, carries characters that need escaping or a CDATA
    // split. The number at the end keeps all the forms distinct.
    for (int k = 0; k < kFormes; ++k)
        formes.push_back(k % 97 == 0 ? QStringLiteral("f]]>&<\"%1").arg(k) : QStringLiteral("fé%1").arg(k));
    // The expected frequencies are recorded while the corpus text is generated, so they do not
    // come from the partition under test.
    std::map<QString, std::vector<int32_t>> comptes;
    QStringList tokens;
    for (int j = 0; j < kParties; ++j) {
        // The part number is padded to two digits, from 00 to 19, so the names sort as text in the
        // same order as they appear in the corpus.
        noms.push_back(QStringLiteral("partié'\"&<%1").arg(j, 2, 10, QLatin1Char('0')));
        tokens << QStringLiteral("<k=") + noms.back() + u'>';
        for (int k = 0; k < kFormes; ++k) {
            std::vector<int32_t>& c = comptes[formes[size_t(k)]];
            c.resize(kParties);
            // Each form much used in one part: specific there.
            c[size_t(j)] = (7 * k + 3 * j) % 4 + (k % kParties == j ? 15 : 0);
            // For form 1 the count is 3 in part 0 and 2 + 15 = 17 in part 1. A count may be 0, as
            // for form 0 in part 4: no token is written, but the zero stays in the table and its
            // cell is still expected. Each form gets at least 15 occurrences in one part, so all
            // of them exist in the base.
            for (int n = 0; n < c[size_t(j)]; ++n)
                tokens << formes[size_t(k)];
        }
    }
    Partitionne(tokens.join(u' '));
    CalcSpecTot calcul(partition.get(), false, false, 1, 5, -50, nullptr, 0, false);
    std::vector<int32_t> parties(kParties);
    std::iota(parties.begin(), parties.end(), 0);
    // The loops below use j both as an index into the recorded counts and as the part number given
    // to the calculation. That is right only if the reference parts are 0 to 19 in this order.
    ASSERT_EQ(calcul.PartiesReference, parties);
    // The rows in an order of their own, last form first.
    std::vector<int32_t> termes;
    for (int k = kFormes - 1; k >= 0; --k)
        termes.push_back(base->num(formes[size_t(k)]));

    QByteArray xml = "<contenu>\n<para><par>[98/0]=k</par></para>\n<tgsp><t>[14/0]</t>";
    QByteArray html = "<html>\n<head><title>L + [244/0]</title></head>\n<body bgcolor=#ffffff>\nL[244/0]<br>\n"
                      "<table border=1><font size=-2>\n<tr><td>Formes";
    for (const QString& nom : noms) {
        xml += "<c f=\"" + EchappeAttribut(nom.toUtf8()) + "\"></c>";
        html += "<td colspan=2>" + EchappeAttribut(nom.toUtf8());
    }
    xml += "</tgsp>\n";
    int nonNuls = 0;
    // This loop must run in the same descending order as the one that filled termes, since the
    // rows are compared by position.
    for (int k = kFormes - 1; k >= 0; --k) {
        const QByteArray forme = formes[size_t(k)].toUtf8();
        xml += "<tgsp><t>" + Cdata(forme) + "</t>";
        html += "\n<tr><td>" + EchappeAttribut(forme);
        for (int j = 0; j < kParties; ++j) {
            const QByteArray f = QByteArray::number(comptes[formes[size_t(k)]][size_t(j)]);
            // The frequency comes from the recorded counts but the specificity from the
            // calculation itself. The test therefore checks how specificities are placed and
            // written, not their values.
            const int32_t sp = calcul.SpecFormePartie(base->num(formes[size_t(k)]), j);
            nonNuls += sp != 0;
            xml += "<c f=\"" + f + '"' + (sp == 0 ? QByteArray() : " spf=\"" + Spf(sp) + '"') + "/>";
            html += "<td align=\"right\">" + f + "<td align=\"right\">" + (sp == 0 ? "&nbsp;" : Spf(sp));
        }
        xml += "</tgsp>\n";
    }
    xml += "</contenu>\n";
    html += "</font></table>\n</body>\n</html>";
    // These checks keep the comparison meaningful: enough cells must carry a specificity, and both
    // texts must be longer than one megabyte, the page longer than two, so that writing goes past
    // a single piece.
    ASSERT_GT(nonNuls, 100);
    ASSERT_GT(xml.size(), 1 << 20);
    ASSERT_GT(html.size(), 2 << 20);

    const QByteArray page = PageSpecTot(*partition, calcul, termes, QStringLiteral("L"), &messages);
    const QByteArray element = ContenuSpecTot(*partition, calcul, termes, &messages);
    // Compared whole, with the first difference named rather than megabytes printed.
    const auto difference = [](const QByteArray& a, const QByteArray& b) {
        // The result is empty when both texts are equal. Otherwise it gives the offset of the
        // first difference and up to 80 bytes of the first argument from there. If the first text
        // is merely a shorter beginning of the second, only the offset and the colon remain.
        qsizetype i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        return i == a.size() && i == b.size() ? QByteArray() : QByteArray::number(i) + ": " + a.mid(i, 80);
    };
    EXPECT_EQ(difference(element, xml).toStdString(), "");
    EXPECT_EQ(difference(page, html).toStdString(), "");
    EXPECT_TRUE(BienForme(QString::fromUtf8(element)));
}

TEST_F(StatPartTest, ChronologicalElementListsEveryRecordWithItsSpan)
{
    Partitionne(QStringLiteral("<k=a> x x x x x x y <k=b> x x x x x x z <k=c> y y y y y y z"));
    PrimSpecChr r(partition.get(), 5, 1);
    // The records are set by hand, so only their writing is tested. For y the frequency in the
    // whole corpus (1 in a and 6 in c, so 7) differs from the record's own 6, which tells the two
    // columns apart. A span from part 0 to part 1 is written "a - b", and one that starts and ends
    // in part 2 just "c".
    r.Resultats = {{base->num("x"), 12, 7, 0, 1, -1.0f}, {base->num("y"), 6, -51, 2, 2, -1.0f}};
    const QString xml = ContenuSpecChrono(*partition, r, &messages);
    // A positive specificity has no plus sign here, unlike in the total specificities, but -51
    // still becomes -***. The 5 given to the constructor appears as 0.05.
    EXPECT_EQ(xml, QStringLiteral("<contenu>\n<para><par>[98/0]=k</par><par>[259/0]=0.05</par><par>[121/0]=1</par>"
                                  "</para>\n<sp><c>[116/0]</c><c>[260/0]</c><c>[18/0]</c><c>[261/0]</c><c>[262/0]</c>"
                                  "</sp>\n<lsp><c><![CDATA[x]]></c><c>12</c><c>12</c><c>7</c><c>a - b</c></lsp>\n"
                                  "<lsp><c><![CDATA[y]]></c><c>7</c><c>6</c><c>-***</c><c>c</c></lsp>\n</contenu>\n"));
}
