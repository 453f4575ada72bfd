// The repeated-segment dialog and list: the thresholds and delimiters the dialog offers, the
// rows and orders of the list, the selection the main window asks for after a sort, the drag
// and the report files.

#include "../FichiersEssai.h"
#include "../base/BaseEssai.h"
#include "BaseSegmentsEssai.h"
#include "FenPrincSimulee.h"

#include "ModeleSegments.h"
#include "Partition.h"
#include "Rapport.h"
#include "SegRep.h"
#include "TFenPrepSR.h"
#include "TfrmSR.h"
#include "Tgen.h"
#include "baseQuorix14.h"

#include <QDir>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FenPrepSR, ThresholdsRunFromTwoToTheHighestFrequency)
{
    // Called before anything else because Qt needs its application object in place before the
    // first widget, and the dialog below is one.
    essai::AppEssai();
    const struct {
        QString texte;
        // The starting value and the upper bound are expected separately. Six "a" give 6 for both,
        // while 250 "a" give a bound of 250 but a start of only 10.
        int valeur, maximum;
    } cas[] = {
        {QStringLiteral("a a a a a a b ."), 6, 6},
        {QString(QStringLiteral("a ")).repeated(250) + QStringLiteral("b"), 10, 250},
        {QStringLiteral("a b"), 2, 2},  // nothing repeats: the lowest threshold still shows
    };
    essai::MessagesEssai messages;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte.left(20).toStdString());
        // The dialog is handed a bare pointer to this base. Declaring the base first means the
        // dialog is destroyed before it at the end of each turn.
        essai::BaseEssai b(c.texte);
        TFenPrepSR d(nullptr, &messages, b.base.get());
        // Both spin boxes must open with the same value and range, although only one of them is
        // meant to be seen.
        for (const QSpinBox* s : {d.EditSR, d.EditForme}) {
            EXPECT_EQ(s->value(), c.valeur);
            EXPECT_EQ(s->minimum(), 2);
            EXPECT_EQ(s->maximum(), c.maximum);
        }
        // The dialog is never shown, so isVisible() would be false for every child. isVisibleTo()
        // asks whether the box would appear once the dialog did, which tells a hidden box from an
        // unopened window.
        EXPECT_FALSE(d.EditForme->isVisibleTo(&d));
    }
}

TEST(FenPrepSR, TickedPunctuationIsTheDelimiterSet)
{
    essai::AppEssai();
    essai::MessagesEssai messages;
    essai::BaseEssai b(QStringLiteral("<k=x> a , b . c ; <j=y> d"));
    TFenPrepSR d(nullptr, &messages, b.base.get());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("[120/0]"));
    ASSERT_EQ(d.ListDelims->count(), 3);
    // Every punctuation mark starts ticked. The result is a set of entry numbers, so this holds
    // whatever order the list shows them in.
    EXPECT_EQ(d.DelimiteursCoches(), (std::set<int32_t>{b.num(","), b.num("."), b.num(";")}));
    // The keys are listed, ticked, and play no part.
    ASSERT_EQ(d.ListCles->count(), 2);
    EXPECT_EQ(d.ListCles->item(0)->checkState(), Qt::Checked);
    d.ListDelims->item(1)->setCheckState(Qt::Unchecked);
    // Each item carries its entry number under RoleEntree, so the unticked mark is looked up by
    // that number and not by its text or row.
    EXPECT_EQ(d.DelimiteursCoches().count(d.ListDelims->item(1)->data(TFenPrepSR::RoleEntree).toInt()), 0u);
    for (int i = 0; i < d.ListDelims->count(); ++i)
        d.ListDelims->item(i)->setCheckState(Qt::Unchecked);
    // With nothing ticked the set is really empty: the dialog does not fall back on a default
    // delimiter.
    EXPECT_TRUE(d.DelimiteursCoches().empty());
}

// Engine order, worked out by hand: "a b c" (2), "a b" (4), "a c" (2). The key opens part p2
// before the third "a b", so the counts per part are a b c 2/0, a b 2/2, a c 0/2.
const QString kTexte = QStringLiteral("<k=p1> x a b c y a b c <k=p2> z a b w a b . v a c u a c");

// Builds the segments of kTexte and opens the list window on them. The helpers read the list back
// as text and turn segment texts into term numbers, so that tests can name segments without
// depending on their rows.
class ListeSegments : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        essai::TestFrancais::SetUp();
        donnees = std::make_unique<essai::BaseSegmentsEssai>(kTexte);
        base = donnees->base;
        // base and sr are borrowed from donnees and become invalid once it is reset.
        sr = donnees->sr.get();
        fen = std::make_unique<TfrmSR>(nullptr, &messages, sr, principale);
    }
    void TearDown() override
    {
        // The window was given the bare sr pointer, so it has to go before donnees, which owns the
        // segments.
        fen.reset();
        donnees.reset();
        essai::TestFrancais::TearDown();
    }
    // Returns the displayed texts from top to bottom, so one comparison checks both the content
    // and the order of the rows.
    QStringList colonne(int c) const
    {
        QStringList l;
        for (int i = 0; i < fen->Modele->rowCount(); ++i)
            l << fen->Modele->index(i, c).data().toString();
        return l;
    }
    // Takes texts separated by "|" and returns their term numbers in the order given. Segment k
    // has the term Nbart() + 1 + k, so "a b|a c" (segments 1 and 2) gives Nbart() + 2 and Nbart()
    // + 3. Texts are written without the trailing blank the list shows, and one that is not found
    // adds nothing.
    std::vector<int32_t> termes(const char* textes) const
    {
        const QStringList attendus = QString::fromUtf8(textes).split(u'|');
        std::vector<int32_t> t;
        for (const QString& x : attendus)
            for (int32_t k = 0; k < sr->nbSR(); ++k)
                if (sr->RetourneGraphie(k) == x)
                    t.push_back(base->Nbart() + 1 + k);
        return t;
    }
    // Starts a drag and returns the terms it carries. The result is also empty when no object was
    // made or when it is not a term group.
    std::vector<int32_t> glisse(QObject* source)
    {
        std::shared_ptr<TQuorixDragObject> o;
        fen->ListSRStartDrag(source, o);
        auto g = std::dynamic_pointer_cast<TTgenDragObject>(o);
        return g ? g->Entites : std::vector<int32_t>{};
    }

    essai::FenPrincSimulee principale;
    essai::MessagesEssai messages;
    std::unique_ptr<essai::BaseSegmentsEssai> donnees;
    baseQuorix14* base = nullptr;
    SegRep* sr = nullptr;
    std::unique_ptr<TfrmSR> fen;
};

TEST_F(ListeSegments, RowsShowLengthTextWithItsBlankAndFrequency)
{
    // Opened in the order its header names: alphabetically.
    EXPECT_EQ(colonne(0), (QStringList{"2", "3", "2"}));
    EXPECT_EQ(colonne(1), (QStringList{"a b ", "a b c ", "a c "}));
    EXPECT_EQ(colonne(2), (QStringList{"4", "2", "2"}));
    EXPECT_EQ(fen->Modele->headerData(1, Qt::Horizontal).toString(), QStringLiteral("[279/0]"));
    // Row 0 shows "a b", which is segment 1 in engine order, hence Nbart() + 1 + 1. The role gives
    // the term and not the row.
    EXPECT_EQ(fen->Modele->index(0, 0).data(ModeleSegments::RoleTerme).toInt(), base->Nbart() + 2);
    EXPECT_EQ(fen->Modele->index(1, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("a b c "));
    // Docked as the last page of the left panel.
    EXPECT_EQ(principale.gauche->indexOf(fen.get()), principale.gauche->count() - 1);
    EXPECT_EQ(fen->Modele->headerData(2, Qt::Horizontal).toString(), QStringLiteral("F"));
}

TEST_F(ListeSegments, EachColumnSortsItsWayAndRenamesItsCaption)
{
    // Frequencies sort downwards, 4 before the two 2s, while the length column further down sorts
    // upwards.
    fen->ListSRColumnClick(2);
    EXPECT_EQ(colonne(1), (QStringList{"a b ", "a b c ", "a c "}));
    EXPECT_EQ(fen->Modele->headerData(2, Qt::Horizontal).toString(), QStringLiteral("[278/0]"));
    // A second click on the same column keeps the direction instead of reversing it.
    fen->ListSRColumnClick(2);
    EXPECT_EQ(colonne(2), (QStringList{"4", "2", "2"}));
    fen->ListSRColumnClick(0);
    EXPECT_EQ(colonne(0), (QStringList{"2", "2", "3"}));
    fen->ListSRColumnClick(1);
    EXPECT_EQ(colonne(1), (QStringList{"a b ", "a b c ", "a c "}));
    EXPECT_EQ(fen->Modele->headerData(1, Qt::Horizontal).toString(), QStringLiteral("[279/0]"));
    // The caption a sort renamed stays.
    EXPECT_EQ(fen->Modele->headerData(2, Qt::Horizontal).toString(), QStringLiteral("[278/0]"));
}

TEST_F(ListeSegments, TheMainWindowSelectsSegmentsNotRowsAfterASort)
{
    fen->ListSRColumnClick(2);  // rows: a b, a b c, a c
    fen->SelectionneSegments({0});  // segment 0 is "a b c", on row 1 now
    EXPECT_EQ(glisse(fen->ListSR), termes("a b c"));
    // Segments 2 and 1 are "a c" and "a b", asked for in that order. The drag follows the rows, so
    // "a b" on row 0 comes out first.
    fen->SelectionneSegments({2, 1});
    EXPECT_EQ(glisse(fen->ListSR), termes("a b|a c"));  // row order
    // Numbers past the list select nothing, and no drag object is made.
    fen->SelectionneSegments({7, -1});
    // The two segments selected before are no longer dragged either: each request replaces the
    // selection, even when none of its numbers exists.
    EXPECT_TRUE(glisse(fen->ListSR).empty());
}

TEST_F(ListeSegments, TheDragCarriesTheSwatchColourAndThePopupSendsToTheConcordance)
{
    fen->SelectionneSegments({1});
    std::shared_ptr<TQuorixDragObject> o;
    fen->ListSRStartDrag(fen->ListSR, o);
    auto g = std::dynamic_pointer_cast<TTgenDragObject>(o);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Couleur, int32_t(CouleurRGB(0, 0, 255)));
    // Nb counts the terms in the group, here one segment, and not its four occurrences.
    EXPECT_EQ(g->Nb, 1);
    EXPECT_EQ(g->Nom, QString());

    principale.partitions = {QStringLiteral("auteur")};
    fen->PopupMenuSegRepPopup();
    EXPECT_EQ(principale.sourceMenu, fen->ListSR);
    // Nothing is selected again here: the menu acts on the selection made at the start of the
    // test.
    fen->Concordances1Click();
    EXPECT_EQ(principale.nbOuvertures, 1);
    ASSERT_TRUE(principale.deposeConcor);
    EXPECT_EQ(principale.deposeConcor->Entites, termes("a b"));
    // The concordance of the group shows the segment's occurrences.
    EXPECT_EQ(principale.deposeConcor->RetourneGroupe(base)->NbOcc, 4);
}

TEST_F(ListeSegments, TheReportListsTheEngineOrderAndTheCountsPerPart)
{
    QTemporaryDir travail;
    Rapport rapport(travail.path(), nullptr, base, &messages, QString());
    // The simulated main window keeps bare pointers to this report and to the partition below.
    // Both are locals, so they serve only until the test ends.
    principale.rapport = &rapport;
    Partition partition(base, donnees->num("@k"));
    // A key name is the user's text: it must not lead the table out of the work folder.
    partition.Nom = QStringLiteral("../évasion/k");
    principale.partition = &partition;
    // The sort puts "a b" on the first row. The report must still begin with "a b c", which shows
    // that it follows the engine order and not the list.
    fen->ListSRColumnClick(2);
    fen->SpdBtnRapClick();

    const QString html = QString::fromUtf8(essai::litOctets(travail.filePath("sr.html")));
    // The blank before the next tag matters: it keeps the search for "a b " from matching inside
    // "a b c ".
    EXPECT_LT(html.indexOf("<td>a b c <td"), html.indexOf("<td>a b <td"));
    EXPECT_LT(html.indexOf("<td>a b <td"), html.indexOf("<td>a c <td"));
    const QByteArray xml = essai::litOctets(travail.filePath("sr.xml"));
    EXPECT_TRUE(xml.startsWith("<contenu>\n<para><par>[159/0]=3</par><par>[82/0]=2</par><par>[81/0]=<![CDATA[.]]></par></para>\n"));
    // Each row holds the length, the text with its trailing blank and the frequency. The closing
    // tag is part of the match, so no row can follow these three.
    EXPECT_TRUE(xml.contains("<l><c>3</c><c>a b c </c><c>2</c></l>\n<l><c>2</c><c>a b </c><c>4</c></l>\n"
                             "<l><c>2</c><c>a c </c><c>2</c></l>\n</contenu>\n"));

    // The name "../évasion/k" becomes "_._évasion_k": the leading dot and both slashes turn into
    // underscores, while the second dot and the accented letter stay.
    const QString nom = QStringLiteral("data-ventilSR-_._évasion_k.csv");
    EXPECT_EQ(QDir(travail.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{nom, "sr.html", "sr.xml"}));
    // The literal is cut after the byte order mark because a hexadecimal escape takes in every hex
    // digit that follows, and the "a" would become part of it. The counts are those of p1 and then
    // p2.
    EXPECT_EQ(essai::litOctets(travail.filePath(nom)),
              QByteArray("\xEF\xBB\xBF" "a b c;2;0;\r\na b;2;2;\r\na c;0;2;\r\n\n"));
    ASSERT_EQ(rapport.getElements().size(), 1u);
    EXPECT_EQ(rapport.getElements()[0].first, QStringLiteral("sr"));
    // The element refers to the table under a data folder, although the file itself was written
    // directly into the work folder. The report's own parameter below holds the bare name.
    EXPECT_EQ(rapport.getElements()[0].second->getParametres().at(QStringLiteral("Data")),
              QStringLiteral(".\\data\\") + nom);
    EXPECT_EQ(rapport.getParametres().at(QStringLiteral("nomFichDataVentilSRprovisoire")), nom);
}

TEST_F(ListeSegments, WithoutAPartitionTheReportHasNoTable)
{
    QTemporaryDir travail;
    Rapport rapport(travail.path(), nullptr, base, &messages, QString());
    principale.rapport = &rapport;
    // No partition was set on the main window, so the click writes the two report files only. The
    // element is still registered, but without a "Data" parameter.
    fen->SpdBtnRapClick();
    EXPECT_EQ(QDir(travail.path()).entryList(QDir::Files, QDir::Name), (QStringList{"sr.html", "sr.xml"}));
    ASSERT_EQ(rapport.getElements().size(), 1u);
    EXPECT_EQ(rapport.getElements()[0].second->getParametres().count(QStringLiteral("Data")), 0u);
}

}  // namespace
