// The concordance page read back into rows, and the XML of the report elements.

#include "ConcordanceEssai.h"

#include "Corpus.h"
#include "Partition.h"
#include "Rapport.h"

#include <QComboBox>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace essai;

namespace {

// The texts of the g, p and d elements of each cc, and of the other elements, in order.
struct ContenuXML {
    // One list per cc element, filled in document order, so a complete cc reads g, p, d.
    std::vector<QStringList> cc;
    QStringList autres;
    // Set when the file cannot be opened as well as when the XML is malformed, so tests check it
    // before the contents.
    bool erreur = false;
};

// Reads forward once. A g, p or d text joins the cc opened last, so its cc has to start before it.
ContenuXML LitXML(const QString& chemin)
{
    QFile f(chemin);
    ContenuXML c;
    if (!f.open(QIODevice::ReadOnly)) {
        c.erreur = true;
        return c;
    }
    QXmlStreamReader x(&f);
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString nom = x.name().toString();
        if (nom == "cc")
            c.cc.emplace_back();
        else if (nom == "g" || nom == "p" || nom == "d")
            c.cc.back() << x.readElementText();
        else if (nom == "par" || nom == "partie")
            c.autres << x.readElementText();
    }
    // The loop also ends on a parse error, because atEnd() is then true; only hasError() tells a
    // broken document from a finished one.
    c.erreur = x.hasError();
    return c;
}

class FichiersConcordance : public ConcordanceTest {
protected:
    void SetUp() override
    {
        ConcordanceTest::SetUp();
        ASSERT_TRUE(dossier.isValid());
    }
    void TearDown() override
    {
        // The report was built on the base's raw pointer, so it goes before the parent fixture is
        // torn down.
        rapport.reset();
        ConcordanceTest::TearDown();
    }
    // Needs a base, so Ouvre comes first. The fixture keeps ownership and the host gets a plain
    // pointer.
    void OuvreRapport()
    {
        rapport = std::make_unique<Rapport>(dossier.path(), nullptr, base->base.get(), &messages, QString());
        hote.rapport = rapport.get();
    }
    // Writes the current list as a page and parses it again. A failed write is only an EXPECT,
    // since ASSERT cannot be used in a function that returns a value.
    std::vector<ligneConc> AllerRetour()
    {
        const QString page = dossier.filePath("page.html");
        EXPECT_TRUE(fen->EcritPageHTML(page));
        return TFenConcor::LitPageHTML(page);
    }

    QTemporaryDir dossier;
    std::unique_ptr<Rapport> rapport;
};

}  // namespace

TEST_F(FichiersConcordance, LaPageRedonneLesLignesDeLaListe)
{
    // The text holds markup characters, quotes and a literal </td></tr>, which would end the row
    // early if it were written unescaped.
    Ouvre(QStringLiteral("<p=a&b> a<b x R&D \"q\" <p=c> 'z' x </td></tr> ]]> fin"));
    fen->SpinLgCont->setValue(10);
    Tape("x");
    ASSERT_EQ(fen->Modele().NbLignes(), 2);
    EXPECT_EQ(AllerRetour(), Lignes());
    const QString page = fen->PageHTML();
    EXPECT_FALSE(page.contains(QStringLiteral("a<b")));
    EXPECT_TRUE(page.contains(QStringLiteral("a&lt;b")));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html>\n<head>\n<meta ")));
    EXPECT_TRUE(page.contains(QStringLiteral("color: #0000ff;}")));

    // Grouped by parts whose names need escaping.
    Corpus corpus;
    hote.registre = &corpus;
    auto partition = std::make_unique<Partition>(base->base.get(), base->num("@p"));
    ASSERT_TRUE(corpus.AjoutePartition(partition));
    fen->ComboGrpChargePart();
    fen->ComboGrp->setCurrentIndex(1);
    fen->ComboGrpChange();
    // Six rows instead of two: grouping adds rows such as the heading in row 1, and these must
    // survive the round trip too.
    ASSERT_EQ(fen->Modele().NbLignes(), 6);
    EXPECT_EQ(fen->Modele().Ligne(1).gauche, "-- m207 : a&b, m208 : 1");
    EXPECT_EQ(AllerRetour(), Lignes());
    // The registry is a local of this test, so the host lets go of it before it is destroyed.
    hote.registre = nullptr;

    // Segment rows.
    Ouvre(QStringLiteral("R&D <x> . R&D <x> . R&D y"));
    Tape("R&D");
    fen->CbTypeDocu->setCurrentIndex(1);
    fen->ComboTriChange();
    // "R&D <x>" occurs twice and "R&D y" once, so one repeated segment remains.
    ASSERT_EQ(fen->Modele().NbLignes(), 1);
    EXPECT_EQ(fen->Modele().Ligne(0).droite, "<x> ");
    EXPECT_EQ(AllerRetour(), Lignes());
}

TEST_F(FichiersConcordance, LectureDeLignesIncompletes)
{
    const QString page = dossier.filePath("p.html");
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF<html>\r\n<tr><td align=\"right\">  g</td><td align=\"center\">&nbsp;<span class=\"tgenstyle\" "
            "num=\"7\">P</span>&nbsp;</td><td>d </td></tr>\r\n<tr><td align=\"right\">seul\r\nautre\r\n<tr><td>\r\n");
    // Closing flushes the text, so the reader, which opens the file by name, sees all of it.
    f.close();
    const std::vector<ligneConc> lignes = TFenConcor::LitPageHTML(page);
    // Four rows for the four lines after <html>: a row that is cut short still counts, with empty
    // fields.
    ASSERT_EQ(lignes.size(), 4u);
    // The fields are number, left, right, pivot. The spaces of the contexts are kept, while the
    // &nbsp; around the pivot is dropped.
    EXPECT_EQ(lignes[0], (ligneConc{"7", "  g", "d ", "P"}));
    EXPECT_EQ(lignes[1].gauche, QString());
    EXPECT_EQ(lignes[2], ligneConc{});
    EXPECT_EQ(lignes[3], ligneConc{});
    EXPECT_TRUE(TFenConcor::LitPageHTML(dossier.filePath("absente.html")).empty());
}

TEST_F(FichiersConcordance, XMLDUneConcordanceDeFormes)
{
    Ouvre(QStringLiteral("a<b R&D x ]]> R&D fin"));
    OuvreRapport();
    // Nothing has been searched yet, so no element is added.
    fen->AjouteAuRapport();
    EXPECT_TRUE(rapport->getElements().empty());

    fen->SpinLgCont->setValue(10);
    Tape("R&D");
    ChoisitTri(2);
    fen->AjouteAuRapport();
    const ContenuXML xml = LitXML(dossier.filePath("conc0.xml"));
    ASSERT_FALSE(xml.erreur);
    EXPECT_EQ(xml.autres, QStringList({"m245=10", "m246=m52", "m248=R&D"}));
    ASSERT_EQ(xml.cc.size(), 2u);
    // Right-context order: "fin" before "x".
    EXPECT_EQ(xml.cc[0], QStringList({" R&D x ]]>", "R&D", "fin "}));
    // The left context is padded to the width of 10: six spaces plus the four characters of "
    // a<b". The right one is cut at 10, while "fin " above stays short.
    EXPECT_EQ(xml.cc[1], QStringList({QString(6, u' ') + " a<b", "R&D", "x ]]> R&D "}));

    ASSERT_EQ(rapport->getElements().size(), 1u);
    const auto& [fichier, info] = rapport->getElements()[0];
    EXPECT_EQ(fichier, "conc0");
    EXPECT_EQ(info->getTitre(), "m247 R&D");
    EXPECT_EQ(info->getTypes(), QStringList({"tableau", "m22"}));
    EXPECT_EQ(info->getFeuilleStyle(), "concordance.xsl");
    // A second add takes the next free number and leaves conc0 in place.
    fen->AjouteAuRapport();
    EXPECT_TRUE(QFile::exists(dossier.filePath("conc1.xml")));
}

TEST_F(FichiersConcordance, XMLDUneConcordanceDeSegments)
{
    Ouvre(QStringLiteral("R&D <b> . R&D <b> . R&D"));
    OuvreRapport();
    Tape("R&D");
    fen->CbTypeDocu->setCurrentIndex(1);
    fen->ComboTriChange();
    fen->AjouteAuRapport();
    const ContenuXML xml = LitXML(dossier.filePath("conc0.xml"));
    ASSERT_FALSE(xml.erreur);
    ASSERT_EQ(xml.cc.size(), 1u);
    // For a segment the left text is its frequency, 2, set in three columns and followed by twenty
    // dashes and a space.
    EXPECT_EQ(xml.cc[0], QStringList({QStringLiteral("  2") + QString(20, QChar(0x2014)) + u' ', "R&D", "<b> "}));
    ASSERT_EQ(rapport->getElements().size(), 1u);
    EXPECT_EQ(rapport->getElements()[0].second->getTitre(), "m55 R&D");
    EXPECT_EQ(rapport->getElements()[0].second->getTypes(), QStringList({"tableau", "m55"}));
}

TEST_F(FichiersConcordance, UnRapportQuOnNePeutEcrireNAjouteRienEtLeDit)
{
    QStringList erreurs;
    hote.erreur = [&](const QString& t) { erreurs << t; };
    Ouvre(QStringLiteral("a x b"));
    // The parent directory does not exist, so the XML file cannot be created there.
    rapport = std::make_unique<Rapport>(dossier.filePath("absent/dessous"), nullptr, base->base.get(),
                                        &messages, QString());
    hote.rapport = rapport.get();
    Tape("x");
    fen->AjouteAuRapport();
    // The element is listed only if its file could be written; otherwise the host receives one
    // message ending in the full path.
    EXPECT_TRUE(rapport->getElements().empty());
    EXPECT_EQ(erreurs, QStringList{QStringLiteral("m380") + dossier.filePath("absent/dessous") + QStringLiteral("/conc0.xml")});
}
