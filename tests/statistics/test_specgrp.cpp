// The specificities list window: its two cases, the pastille and the drags it colours, the
// popup commands and the report element.

#include "StatPartEssai.h"
#include "../FichiersEssai.h"
#include "../exploration/FenPrincSimulee.h"

#include "PrimSpec.h"
#include "Rapport.h"
#include "TFenSpecGrp.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using essai::StatPartTest;

namespace {

// The texts of every <c> of the <lsp> rows of an element file, read back by an XML parser.
std::vector<QStringList> LignesXml(const QString& xml, bool& bienForme)
{
    // Cells that come before the first row are skipped, so the column titles in <sp> do not appear
    // in the result. The parser has resolved entities and CDATA by then: a cell written as a&lt;b
    // is returned as "a<b".
    std::vector<QStringList> lignes;
    QXmlStreamReader r(xml);
    // The loop also ends on a parse error, since the reader then reports its end. The rows read so
    // far are still returned, so bienForme has to be checked along with them.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("lsp"))
            lignes.emplace_back();
        else if (r.isStartElement() && r.name() == QLatin1String("c") && !lignes.empty())
            lignes.back() << r.readElementText();
    }
    bienForme = !r.hasError();
    return lignes;
}

// Owns all that a list window needs around it: a simulated main window, a temporary folder for the
// report, the report and the window itself. Members are destroyed in reverse order, so the window
// and the report go before the folder and the main window they were given.
class ListeSpecifs : public StatPartTest {
protected:
    void TearDown() override
    {
        // The window goes first, while the report, the partition and the base it was built on
        // still exist; the parent's TearDown comes last for the same reason.
        liste.reset();
        rapport.reset();
        StatPartTest::TearDown();
    }
    // Parts a, b, c; the records as the computation leaves them, greatest S first.
    TFenSpecGrp& OuvreListe(const QString& texte = QStringLiteral("<k=a> x x y <k=b> y z <k=c> z z x"),
                            const QString& selectionnees = QStringLiteral("a, "))
    {
        // Must come first: the computation takes the partition, and the records take their term
        // numbers from the base.
        Partitionne(texte);
        auto calcul = std::make_unique<PrimSpec>(partition.get(), 2, 5, -50, 1);
        // Written straight into the result, as number, F, f and S. S = 51 and S = 50 lie on either
        // side of the display limit: the report prints the first as +*** and the second as 50.
        calcul->ListeSpec = {{base->num("x"), 3, 2, 51}, {base->num("y"), 2, 1, 50}, {base->num("z"), 3, 1, -3}};
        // The window takes ownership of the computation. The two texts are labels that end with ",
        // " and the second one gives the title: "a, " is shown as "a".
        liste = std::make_unique<TFenSpecGrp>(nullptr, std::move(calcul), &messages, QStringLiteral("a, b, c, "),
                                              selectionnees, principale);
        return *liste;
    }
    void Rapporte()
    {
        // Needs the base, so a list or a base has to be opened before this call. The main window
        // only receives a bare pointer; the fixture keeps ownership.
        rapport = std::make_unique<Rapport>(dossier.path() + u'/', nullptr, base->base.get(), &messages, QString());
        principale.rapport = rapport.get();
    }
    QString Fichier(const QString& nom) const
    {
        // Reads from the report's working folder, so Rapporte() must have run before.
        return QString::fromUtf8(essai::litOctets(rapport->getDossierTravail() + nom));
    }

    essai::FenPrincSimulee principale;
    QTemporaryDir dossier;
    std::unique_ptr<Rapport> rapport;
    std::unique_ptr<TFenSpecGrp> liste;
};

}  // namespace

TEST_F(ListeSpecifs, PartLabelsLoseTheirLastSeparator)
{
    // The last case shows that the cut does not look for a separator: "x" has none and still loses
    // its only character. A label must therefore end with its separator to come out whole.
    const std::pair<const char*, const char*> cas[] = {{"A, B, ", "A, B"}, {" a, ", "a"}, {"", ""}, {"   ", ""},
                                                       {"x", ""}};
    for (const auto& [entree, sortie] : cas)
        EXPECT_EQ(LibelleParties(QString::fromLatin1(entree)), QString::fromLatin1(sortie)) << entree;
}

TEST_F(ListeSpecifs, DocksItselfAsTheLastPageOfTheLeftPanel)
{
    // A page that is already there, so that index 1 proves the list was added after it rather than
    // simply being alone.
    principale.gauche->addTab(new QWidget, QStringLiteral("dictionnaire"));
    TFenSpecGrp& l = OuvreListe();
    ASSERT_EQ(principale.gauche->count(), 2);
    EXPECT_EQ(principale.gauche->widget(1), &l);
    EXPECT_EQ(principale.gauche->currentIndex(), 1);
    EXPECT_EQ(principale.gauche->tabToolTip(1), QStringLiteral("[235/0] : a"));
    EXPECT_EQ(l.ListeSpecifs->model()->rowCount(), 3);
    EXPECT_TRUE(l.PositifsDabord());
    // Gone with its window, the page goes too.
    liste.reset();
    // Only the panel is checked from here on, because l refers to the window just destroyed.
    EXPECT_EQ(principale.gauche->count(), 1);
}

TEST_F(ListeSpecifs, PastilleTakesTheColourTheSelectedPartsShare)
{
    Partitionne(QStringLiteral("<k=a> x <k=b> y <k=c> z"));
    const TCouleur rouge = CouleurRGB(255, 0, 0), vert = CouleurRGB(0, 128, 0), bleu = CouleurRGB(0, 0, 255);
    struct Cas {
        std::vector<uint8_t> selection;
        std::vector<int32_t> couleurs;
        TCouleur attendue;
    };
    // With nothing selected the result is blue even though the three parts are all red. Parts a
    // and c, red and green, disagree and also give blue. With b alone the result is green: the red
    // of the unselected parts does not count.
    const Cas cas[] = {
        {{0, 0, 0}, {int32_t(rouge), int32_t(rouge), int32_t(rouge)}, bleu},
        {{1, 0, 1}, {int32_t(rouge), int32_t(vert), int32_t(vert)}, bleu},
        {{1, 1, 1}, {int32_t(rouge), int32_t(rouge), int32_t(rouge)}, rouge},
        {{0, 1, 0}, {int32_t(rouge), int32_t(vert), int32_t(rouge)}, vert},
    };
    for (const Cas& c : cas) {
        // Both vectors hold one entry per part, in the order a, b, c.
        partition->PartiesSelectionnees = c.selection;
        partition->CouleursParties = c.couleurs;
        EXPECT_EQ(CouleurPastillePartition(*partition), c.attendue);
    }
}

TEST_F(ListeSpecifs, DragsTheSelectedTermsInDisplayOrderInThePastillesColour)
{
    TFenSpecGrp& l = OuvreListe();
    const int32_t x = base->num("x"), y = base->num("y"), z = base->num("z");
    std::shared_ptr<TQuorixDragObject> objet;
    l.ListeSpecifsStartDrag(l.ListeSpecifs, objet);
    EXPECT_EQ(objet, nullptr);  // nothing selected

    // The rows are given as 2 then 0, yet the drag holds x then z: the order comes from the rows
    // displayed, not from the order of selection.
    l.SelectionneLignes({2, 0});
    l.ListeSpecifsStartDrag(l.ListeSpecifs, objet);
    auto groupe = std::dynamic_pointer_cast<TTgenDragObject>(objet);
    ASSERT_NE(groupe, nullptr);
    EXPECT_EQ(groupe->Entites, (std::vector<int32_t>{x, z}));
    EXPECT_EQ(groupe->Nb, 2);
    EXPECT_EQ(groupe->Nom, QString());
    EXPECT_EQ(TCouleur(groupe->Couleur), CouleurRGB(0, 0, 255));  // no part selected
    // objet still holds the group of the previous drag, so the null found afterwards proves that a
    // refused drag clears it.
    l.ListeSpecifsStartDrag(nullptr, objet);
    EXPECT_EQ(objet, nullptr);  // not from a list

    // Negative terms first: the same list read from its end.
    l.RadioButtonNeg->setChecked(true);
    // The display is now z, y, x, so rows 0 and 1 are z and y.
    l.SelectionneLignes({0, 1});
    l.ListeSpecifsStartDrag(l.ListeSpecifs, objet);
    EXPECT_EQ(std::dynamic_pointer_cast<TTgenDragObject>(objet)->Entites, (std::vector<int32_t>{z, y}));

    // A press then a release on the pastille opens its colour dialog; a release alone does not.
    int dialogues = 0;
    // The simulated user counts the dialogs and answers with a fixed colour, so no real dialog is
    // needed.
    principale.utilisateur.couleur = [&](const QColor&) {
        ++dialogues;
        return QColor(10, 20, 30);
    };
    l.ShPastilleMouseUp();
    EXPECT_EQ(dialogues, 0);
    l.ShPastilleMouseDown();
    l.ShPastilleMouseUp();
    EXPECT_EQ(dialogues, 1);
    // The colour is read from a new drag, since the object made earlier keeps the one it was
    // given.
    l.ListeSpecifsStartDrag(l.ListeSpecifs, objet);
    EXPECT_EQ(TCouleur(std::dynamic_pointer_cast<TTgenDragObject>(objet)->Couleur), CouleurRGB(10, 20, 30));
    // Cancelled: the colour stays.
    principale.utilisateur.couleur = [](const QColor&) { return QColor(); };
    // An invalid QColor stands for a cancelled dialog; the previous choice, 10, 20, 30, must
    // survive it.
    l.ShPastilleMouseDown();
    l.ShPastilleMouseUp();
    l.ListeSpecifsStartDrag(l.ListeSpecifs, objet);
    EXPECT_EQ(TCouleur(std::dynamic_pointer_cast<TTgenDragObject>(objet)->Couleur), CouleurRGB(10, 20, 30));
}

TEST_F(ListeSpecifs, DragsLeaveOutTheSegmentsOfAnEarlierComputation)
{
    Partitionne(QStringLiteral("<k=a> x y x y <k=b> z"));
    essai::SegmentsEssai segments;
    segments.formes = {{base->num("x"), base->num("y")}};
    segments.positions = {{2, 4}};
    // The base now refers to a local object, so it has to be detached before the test ends.
    base->base->AssigneSR(&segments);
    // Segment numbers start just after the base's last form number. One segment is attached, so
    // Nbart() + 1 names it and Nbart() + 4 names nothing.
    const int32_t present = base->base->Nbart() + 1, perdu = base->base->Nbart() + 4;
    auto calcul = std::make_unique<PrimSpec>(partition.get(), 1, 5, -50, 1);
    calcul->ListeSpec = {{present, 2, 2, 5}, {perdu, 3, 3, 4}};
    liste = std::make_unique<TFenSpecGrp>(nullptr, std::move(calcul), &messages, QStringLiteral("a, b, "),
                                          QStringLiteral("a, "), principale);
    EXPECT_EQ(liste->Modele->data(liste->Modele->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("x y "));
    EXPECT_EQ(liste->Modele->data(liste->Modele->index(1, 0), Qt::DisplayRole).toString(), QString());
    std::shared_ptr<TQuorixDragObject> objet;
    liste->SelectionneLignes({0, 1});
    liste->ListeSpecifsStartDrag(liste->ListeSpecifs, objet);
    ASSERT_NE(objet, nullptr);
    // The segment's own number, not its forms.
    EXPECT_EQ(std::dynamic_pointer_cast<TTgenDragObject>(objet)->Entites, (std::vector<int32_t>{present}));
    // With only the lost segment selected nothing remains to drag, so there is no object at all
    // rather than an empty one.
    liste->SelectionneLignes({1});
    liste->ListeSpecifsStartDrag(liste->ListeSpecifs, objet);
    EXPECT_EQ(objet, nullptr);
    // The window is closed before the segments it reads are detached, and both happen while
    // segments is still alive.
    liste.reset();
    base->base->AssigneSR(nullptr);
}

TEST_F(ListeSpecifs, PopupSendsTheSelectionToTheMainWindowsCommands)
{
    principale.partitions = {QStringLiteral("k"), QStringLiteral("auteur")};
    TFenSpecGrp& l = OuvreListe();
    l.PopupMenuDicNumPopup();
    EXPECT_EQ(principale.sourceMenu, l.ListeSpecifs);
    QStringList textes;
    for (const QAction* a : l.PopupMenuDicNum->actions())
        textes << a->text();
    EXPECT_EQ(textes, (QStringList{"[22/0]", "[42/1]", "[133/1]", "[193/0]"}));
    QStringList parties;
    // Entry 1, [42/1], carries the submenu of partitions: their names in the order given, then a
    // separator.
    for (const QAction* a : l.PopupMenuDicNum->actions()[1]->menu()->actions())
        parties << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(parties, (QStringList{"k", "auteur", "-"}));

    // Without a selection the concordance opens and receives nothing.
    l.Concordances1Click();
    EXPECT_EQ(principale.nbOuvertures, 1);
    EXPECT_EQ(principale.deposeConcor, nullptr);
    l.SelectionneLignes({1});
    l.Concordances1Click();
    EXPECT_EQ(principale.nbOuvertures, 2);
    ASSERT_NE(principale.deposeConcor, nullptr);
    EXPECT_EQ(principale.deposeConcor->Entites, (std::vector<int32_t>{base->num("y")}));
    EXPECT_EQ(principale.sourceConcor, l.ListeSpecifs);
    l.AccrTGen1Click();
    // The count stays at 2: this command delivers its terms without going through the opening that
    // the concordance counts.
    EXPECT_EQ(principale.nbOuvertures, 2);
    ASSERT_NE(principale.deposeAccVoc, nullptr);
    EXPECT_EQ(principale.deposeAccVoc->Entites, (std::vector<int32_t>{base->num("y")}));
}

TEST_F(ListeSpecifs, ReportPageAndElementOfThePartitionCase)
{
    // A part name and a form that would break the markup.
    TFenSpecGrp& l = OuvreListe(QStringLiteral("<k=a&<b> x x y <k=b> y z <k=c> z z x"), QStringLiteral("a&<b, "));
    EXPECT_FALSE(l.BtnSpfAddRapClick());  // no report yet
    Rapporte();
    // The display is now z, y, x, while the files checked below still list x, y, z.
    l.RadioButtonNeg->setChecked(true);  // the report keeps the stored order
    ASSERT_TRUE(l.BtnSpfAddRapClick());
    const QString html = Fichier(QStringLiteral("spf0.html"));
    EXPECT_TRUE(html.startsWith(QStringLiteral(
        "<html>\n<head><meta http-equiv=\"Content-Type\" content=\"text/html;charset=UTF-8\" /><title>[235/0] : a&amp;&lt;b"
        "</title></head>\n<body bgcolor=#ffffff>\n<table width=100% align=\"center\" border=\"1\"><td>Corpus : ")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("</TD>\n<td>Date : ")));
    EXPECT_TRUE(html.endsWith(QStringLiteral(
        "</td>\n<td>Partition = k</td>\n</table>[235/0] : a&amp;&lt;b<br>\n<br>\n<table border=1><font size=-2>\n"
        "<tr><td>[96/0]<td>F<td>f<td>S<tr><td>x<td align=right>3<td align=right>2<td align=right>+***\n"
        "<tr><td>y<td align=right>2<td align=right>1<td align=right>50\n"
        "<tr><td>z<td align=right>3<td align=right>1<td align=right>-3\n</font></table>\n</body>\n</html>")))
        << html.toStdString();
    const QString xml = Fichier(QStringLiteral("spf0.xml"));
    EXPECT_EQ(xml, QStringLiteral("<contenu>\n<para><par>[98/0]=k</par><par>[259/0]=5</par><par>[121/0]=2</par></para>\n"
                                  "<sp><c>[96/0]</c><c>F</c><c>f</c><c>S</c></sp>\n"
                                  "<lsp><c>x</c><c>3</c><c>2</c><c>+***</c></lsp>\n"
                                  "<lsp><c>y</c><c>2</c><c>1</c><c>50</c></lsp>\n"
                                  "<lsp><c>z</c><c>3</c><c>1</c><c>-3</c></lsp>\n</contenu>\n"));
    ASSERT_EQ(rapport->getElements().size(), 1u);
    const auto& [fichier, info] = rapport->getElements()[0];
    EXPECT_EQ(fichier, QStringLiteral("spf0"));
    // The title kept in the report is the plain text, a&<b, whereas the HTML page carries it
    // escaped. The number in brackets is one more than the one in the file name: spf0 goes with
    // (1).
    EXPECT_EQ(info->getTitre(), QStringLiteral("[235/0] : a&<b (1)"));
    EXPECT_EQ(info->getTypes(), (QStringList{"tableau", "Specificite"}));
    EXPECT_EQ(info->getFeuilleStyle(), QStringLiteral("specif.xsl"));

    // The next list of the run is number 1, titled (2).
    liste.reset();
    TFenSpecGrp suivante(nullptr, std::make_unique<PrimSpec>(partition.get(), 2, 5, -50, 1), &messages,
                         QStringLiteral("a, "), QStringLiteral("b, "), principale);
    ASSERT_TRUE(suivante.BtnSpfAddRapClick());
    ASSERT_EQ(rapport->getElements().size(), 2u);
    EXPECT_EQ(rapport->getElements()[1].first, QStringLiteral("spf1"));
    EXPECT_EQ(rapport->getElements()[1].second->getTitre(), QStringLiteral("[235/0] : b (2)"));
    // An empty list: the header row and the closing tags only.
    EXPECT_TRUE(Fichier(QStringLiteral("spf1.html")).endsWith(
        QStringLiteral("<tr><td>[96/0]<td>F<td>f<td>S</font></table>\n</body>\n</html>")));
    EXPECT_TRUE(Fichier(QStringLiteral("spf1.xml")).endsWith(
        QStringLiteral("<sp><c>[96/0]</c><c>F</c><c>f</c><c>S</c></sp>\n</contenu>\n")));
}

TEST_F(ListeSpecifs, SectionCaseKeepsItsDelimitersAndEscapesTheTerms)
{
    // This case has no partition: the base is built directly from the text, and a<b is a term that
    // needs escaping in both files.
    base = std::make_unique<essai::BaseEssai>(QStringLiteral("a<b x . a<b ]]> x ; y a<b"));
    const int32_t point = base->num("."), pointVirgule = base->num(";"), terme = base->num("a<b");
    const int32_t delimiteurs[] = {point, pointVirgule};
    auto decoupage = std::make_unique<decoupageEnSections14>(base->base.get(), delimiteurs, 2, -1);
    decoupage->Decoupe();
    // The delimiter texts, with an entry that ends a CDATA section, as the cutting gives them.
    decoupage->Delimiteurs.push_back(base->num("]]>"));
    decoupage->Delimiteurs.push_back(base->num("x"));
    std::vector<StructSpec> records{{terme, 3, 2, 4}, {base->num("y"), 1, 1, -2}};
    liste = std::make_unique<TFenSpecGrp>(nullptr, &messages, 2, decoupage.get(), base->base.get(), records,
                                          principale);
    // The cutting goes; what the list shows and reports stays.
    decoupage.reset();
    TFenSpecGrp& l = *liste;
    EXPECT_EQ(l.windowTitle(), QStringLiteral("[235/0] : "));
    EXPECT_EQ(l.LbCorpRef->text(), QStringLiteral("[236/0] : "));
    EXPECT_EQ(l.CouleurPastille(), 0u);
    EXPECT_EQ(l.Records(), records);
    EXPECT_EQ(l.Modele->data(l.Modele->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("a<b"));

    // The parameter record of the computation gives the threshold and the minimum frequency.
    auto parametres = std::make_unique<PrimSpec>(nullptr, 0, 0, -50, 1);
    parametres->Seuil = 7;
    parametres->FqMin = 3;
    l.FixeCalcul(std::move(parametres));
    Rapporte();
    ASSERT_TRUE(l.BtnSpfAddRapClick());
    const QString xml = Fichier(QStringLiteral("spf0.xml"));
    // The delimiters joined give .;]]>x, which cannot stand in a single CDATA section because ]]>
    // would close it. The text is cut between ]] and >: the first section holds .;]] and the
    // second >x, which a parser joins again.
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<contenu>\n<para><par>[98/0]=[23/0]</par><par>[165/0]=<![CDATA[.;]]]]>"
                                              "<![CDATA[>x]]></par><par>[206/0]=2</par><par>[259/0]=7</par>"
                                              "<par>[121/0]=3</par></para>\n")))
        << xml.toStdString();
    bool bienForme = false;
    const auto lignes = LignesXml(xml, bienForme);
    EXPECT_TRUE(bienForme);
    // Reading the file back gives the term as a<b, so the escaping loses nothing.
    EXPECT_EQ(lignes, (std::vector<QStringList>{{"a<b", "3", "2", "4"}, {"y", "1", "1", "-2"}}));
    const QString html = Fichier(QStringLiteral("spf0.html"));
    EXPECT_FALSE(html.contains(QStringLiteral("Partition =")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>a&lt;b<td align=right>3")));
}
