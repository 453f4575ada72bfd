// The concordance window: contexts, sorts, history, grouping by parts, segment rows, marks,
// list widths and drops.

#include "ConcordanceEssai.h"
#include "../MiseEnPageEssai.h"

#include "Corpus.h"
#include "Partition.h"
#include "TQuorixDragObject.h"
#include "Tgen.h"

#include <QDropEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>

using namespace essai;

namespace {

const QString Tirets4 = QString(4, QChar(0x2014));

}  // namespace

// A line of text without a delimiter is one form: a context takes L characters of it (2L at most on
// the right) however long it is.
TEST_F(ConcordanceTest, AFormAsLongAsALineGivesBoundedContexts)
{
    const QString ligne(200'000, u'x');
    // 0 a, 1 the long form, 2 b, 3 c
    Ouvre(QStringLiteral("a ") + ligne + QStringLiteral(" b c"));
    const baseQuorix14& b = *base->base;
    const TableGraphies table(b);
    struct Cas {
        int32_t p, L;
        QString gauche, droite;
    };
    const Cas cas[] = {
        {2, 10, QString(10, u'x'), QStringLiteral("c ")},
        {0, 10, QString(10, u' '), QString(20, u'x')},
        {3, 255, QString(255, u'x').replace(253, 2, QStringLiteral(" b")), QString()},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(ContexteGauche(b, c.p, c.L), c.gauche) << c.p;
        EXPECT_EQ(ContexteDroit(b, c.p, c.L), c.droite) << c.p;
        EXPECT_EQ(ContexteGauche(table, c.p, c.L), c.gauche) << c.p;
        EXPECT_EQ(ContexteDroit(table, c.p, c.L), c.droite) << c.p;
    }
    // Just under twice L, the last word stays whole with its blank.
    const BaseEssai dixNeuf(QStringLiteral("a ") + QString(19, u'y') + QStringLiteral(" b"));
    EXPECT_EQ(ContexteDroit(*dixNeuf.base, 0, 10), QString(19, u'y') + u' ');
    const BaseEssai vingt(QStringLiteral("a ") + QString(20, u'y') + QStringLiteral(" b"));
    EXPECT_EQ(ContexteDroit(*vingt.base, 0, 10), QString(20, u'y'));
}

TEST_F(ConcordanceTest, ContextesDUneOccurrence)
{
    // 0 chat, 1 dort, 2-3 key and content, 4 chat, 5 ",", 6 extraordinaire, 7 chat, 8 "."
    Ouvre(QStringLiteral("chat dort <k=v> chat , extraordinaire chat ."));
    const baseQuorix14& b = *base->base;
    struct Cas {
        int32_t p, L;
        QString gauche, droite;
    };
    const Cas cas[] = {
        {0, 10, QString(10, u' '), QStringLiteral("dort chat ")},       // item 0; key skipped on the right
        {4, 10, QStringLiteral(" chat dort"), QStringLiteral(", extraordinaire ")},  // key skipped on the left
        {4, 20, QString(10, u' ') + QStringLiteral(" chat dort"), QStringLiteral(", extraordinaire chat ")},
        {7, 10, QStringLiteral("aordinaire"), QStringLiteral(". ")},    // a word cut
        {8, 10, QStringLiteral("naire chat"), QString()},               // the last item
    };
    // The report reads the texts from one block; the contexts are the same.
    const TableGraphies table(b);
    for (const Cas& c : cas) {
        EXPECT_EQ(ContexteGauche(b, c.p, c.L), c.gauche) << c.p << " L=" << c.L;
        EXPECT_EQ(ContexteDroit(b, c.p, c.L), c.droite) << c.p << " L=" << c.L;
        EXPECT_EQ(ContexteGauche(table, c.p, c.L), c.gauche) << c.p << " L=" << c.L;
        EXPECT_EQ(ContexteDroit(table, c.p, c.L), c.droite) << c.p << " L=" << c.L;
    }
    EXPECT_EQ(table.GraphieAtPos(2), QStringView());  // a key
    EXPECT_EQ(table.GraphieAtPos(-1), QStringView());
    EXPECT_EQ(table.GraphieAtPos(9), QStringView());

    fen->SpinLgCont->setValue(10);
    Tape(QStringLiteral("chat"));
    const std::vector<ligneConc> attendu = {
        {"0", QString(10, u' '), "dort chat ", "chat"},
        {"4", " chat dort", ", extraordinaire ", "chat"},
        {"7", "aordinaire", ". ", "chat"},
    };
    EXPECT_EQ(Lignes(), attendu);
}

TEST_F(ConcordanceTest, HistoriqueDesPivots)
{
    Ouvre(QStringLiteral("a b c d <k=v> a b c d"));
    EXPECT_FALSE(fen->BtnPrec->isEnabled());
    EXPECT_FALSE(fen->BtnSuiv->isEnabled());
    Tape("a");
    Tape("b");
    Tape("c");
    fen->BtnPrecClick();
    fen->BtnPrecClick();
    EXPECT_EQ(fen->GroupeCourant()->Libelle, "a");
    EXPECT_FALSE(fen->BtnPrec->isEnabled());
    Tape("d");

    auto libelles = [this] {
        QStringList l;
        for (int32_t i = 0; i < fen->NbHistorique(); ++i)
            l << fen->GroupeHistorique(i)->Libelle;
        return l;
    };
    EXPECT_EQ(libelles(), QStringList({"a", "d", "b", "c"}));
    EXPECT_EQ(fen->IndexHistorique(), 1);
    EXPECT_EQ(fen->GroupeCourant()->Libelle, "d");
    fen->BtnSuivClick();
    EXPECT_EQ(fen->GroupeCourant()->Libelle, "b");
    fen->BtnSuivClick();
    EXPECT_EQ(fen->GroupeCourant()->Libelle, "c");
    EXPECT_FALSE(fen->BtnSuiv->isEnabled());
    EXPECT_TRUE(fen->BtnPrec->isEnabled());
    EXPECT_EQ(Positions(), std::vector<QString>({"2", "8"}));

    // Neither a key nor an unknown text is a pivot.
    Tape("k");
    Tape("zzz");
    EXPECT_EQ(fen->NbHistorique(), 4);
}

TEST_F(ConcordanceTest, TriParContexteEtOrdreDuPole)
{
    Ouvre(QStringLiteral("b x a x c x"));
    Tape("x");
    EXPECT_EQ(Positions(), std::vector<QString>({"1", "3", "5"}));
    ChoisitTri(1);
    EXPECT_EQ(Positions(), std::vector<QString>({"3", "1", "5"}));
    // The sort rewrote the group's own positions: the pole order keeps them.
    ChoisitTri(0);
    EXPECT_EQ(Positions(), std::vector<QString>({"3", "1", "5"}));
    // A click on the right-context header sorts by the right context (a, c, end of text).
    fen->ListViewConcorColumnClick(ModeleConcordance::ColDroite);
    EXPECT_EQ(fen->ComboTri->currentIndex(), 2);
    EXPECT_EQ(fen->NbHistorique(), 1);
}

TEST_F(ConcordanceTest, LignesParPartieAvecUnePartieVide)
{
    // x lies in parts a and c; part b holds none.
    Ouvre(QStringLiteral("<p=a> x y . <p=b> y z <p=c> x w ."));
    Corpus corpus;
    hote.registre = &corpus;
    auto partition = std::make_unique<Partition>(base->base.get(), base->num("@p"));
    ASSERT_EQ(partition->NbParties, 3);
    ASSERT_TRUE(corpus.AjoutePartition(partition));

    fen->ComboGrpChargePart();
    ASSERT_EQ(fen->ComboGrp->count(), 2);
    EXPECT_EQ(fen->ComboGrp->itemText(0), "m57");
    EXPECT_EQ(fen->ComboGrp->itemText(1), "p");
    fen->ComboGrp->setCurrentIndex(1);
    fen->ComboGrpChange();
    Tape("x");

    const std::vector<ligneConc> lignes = Lignes();
    ASSERT_EQ(lignes.size(), 6u);
    EXPECT_EQ(lignes[0], ligneConc{});
    EXPECT_EQ(lignes[1].gauche, "-- m207 : a, m208 : 1");
    EXPECT_EQ(lignes[2].position, "2");
    EXPECT_EQ(lignes[3], ligneConc{});
    EXPECT_EQ(lignes[4].gauche, "-- m207 : c, m208 : 1");
    EXPECT_EQ(lignes[5].position, "11");
    EXPECT_EQ(fen->PageHTML().count(QStringLiteral("<tr><td>\n<br><b>-- ")), 2);

    // A title row first: the pole column is sized with 3 characters, or its header's caption,
    // which the header draws bold while the selected rows cross it.
    const QFont police(QStringLiteral("Arial Unicode MS"), 12);
    const QHeaderView* entete = fen->ListViewConcor->horizontalHeader();
    const QString legende = fen->Modele().headerData(ModeleConcordance::ColPole, Qt::Horizontal, Qt::DisplayRole).toString();
    QFont gras = entete->font();
    gras.setBold(true);
    EXPECT_EQ(fen->ListViewConcor->columnWidth(ModeleConcordance::ColPole),
              std::max(int(QFontMetrics(police).horizontalAdvance("x") * 1.5) + 12 * 3,
                       entete->sectionSizeHint(ModeleConcordance::ColPole) + QFontMetrics(gras).horizontalAdvance(legende)
                           - entete->fontMetrics().horizontalAdvance(legende)));

    // Marks survive a drop-down of the grouping list, not a rebuild; title rows send nothing.
    fen->ListViewConcor->selectAll();
    fen->ComboGrpChargePart();
    fen->SpeedButtonCarteSectionsClick();
    EXPECT_EQ(carte, std::vector<int32_t>({2, 11}));
    fen->BtnRecycleClick();
    EXPECT_EQ(fen->Marques(), std::vector<int32_t>(6, 0));
    hote.registre = nullptr;
}

TEST_F(ConcordanceTest, MarquesEtCarteDesSections)
{
    Ouvre(QStringLiteral("x a x b x"));
    Tape("x");
    auto* selection = fen->ListViewConcor->selectionModel();
    selection->select(fen->Modele().index(0, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(fen->Modele().index(2, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(fen->Marques(), std::vector<int32_t>({1, 0, 1}));
    fen->SpeedButtonCarteSectionsClick();
    EXPECT_EQ(carte, std::vector<int32_t>({0, 4}));
    fen->BtnEffacerClick();
    fen->SpeedButtonCarteSectionsClick();
    EXPECT_TRUE(carte.empty());
}

TEST_F(ConcordanceTest, LignesDeSegments)
{
    struct Cas {
        QString tokens, pivot, premiereCellule;
        int32_t lignes;
    };
    QString douze;
    for (int i = 0; i < 12; ++i)
        douze += QStringLiteral("x y . ");
    const Cas cas[] = {
        {douze, "x", QStringLiteral("  12") + QString(20, QChar(0x2014)) + u' ', 1},
        {"a b c d e f g . a b c d e f g .", "a", QStringLiteral("  ") + QString(20, u' ') + "2" + Tirets4 + u' ', 1},
        // A group without repeated segments.
        {"x y z . x w", "x", QString(), 0},
    };
    for (const Cas& c : cas) {
        Ouvre(c.tokens);
        Tape(c.pivot);
        fen->CbTypeDocu->setCurrentIndex(1);
        fen->ComboTriChange();
        ASSERT_EQ(fen->Modele().NbLignes(), c.lignes) << c.tokens.toStdString();
        if (c.lignes > 0) {
            EXPECT_EQ(fen->Modele().Ligne(0).gauche, c.premiereCellule);
            EXPECT_EQ(fen->Modele().Ligne(0).position, "0");
            EXPECT_EQ(fen->Modele().Ligne(0).pole, c.pivot);
        }
        fen->ListViewConcor->selectAll();
        fen->SpeedButtonCarteSectionsClick();
        if (c.lignes == 0) {
            EXPECT_TRUE(carte.empty());
        }
    }
}

TEST_F(ConcordanceTest, UneLigneDeSegmentMarqueeEnvoieSesPositions)
{
    Ouvre(QStringLiteral("x y . z . x y . x w"));
    Tape("x");
    fen->CbTypeDocu->setCurrentIndex(1);
    fen->ComboTriChange();
    ASSERT_EQ(fen->Modele().NbLignes(), 1);
    EXPECT_EQ(fen->Modele().Ligne(0).droite, "y ");
    fen->ListViewConcor->selectAll();
    fen->SpeedButtonCarteSectionsClick();
    EXPECT_EQ(carte, std::vector<int32_t>({0, 5}));
}

TEST_F(ConcordanceTest, LargeursDesColonnes)
{
    Ouvre(QStringLiteral("a x b"));
    for (const auto& [longueur, largeur] : {std::pair{60, 700}, {40, 400}, {10, 400}, {45, 475}}) {
        fen->SpinLgCont->setValue(longueur);
        Tape("x");
        EXPECT_EQ(fen->ListViewConcor->columnWidth(ModeleConcordance::ColGauche), largeur) << longueur;
        EXPECT_EQ(fen->ListViewConcor->columnWidth(ModeleConcordance::ColDroite), largeur) << longueur;
    }
    EXPECT_TRUE(fen->ListViewConcor->isColumnHidden(ModeleConcordance::ColCachee));
    EXPECT_EQ(fen->Modele().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "< m357");
    EXPECT_EQ(fen->Modele().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "m358 >");
}

TEST_F(ConcordanceTest, LaListeSeDefileAuMilieuDesLaPremiereConcordance)
{
    Ouvre(QStringLiteral("a b c x d e f . x g"));
    fen->show();
    QScrollBar* barre = fen->ListViewConcor->horizontalScrollBar();
    Tape("x");
    const int milieu = fen->ListViewConcor->width() / 2;
    ASSERT_GE(barre->maximum(), milieu);
    EXPECT_EQ(barre->value(), milieu);

    // Back from the segments, the columns, their captions and the rows scroll together again.
    fen->CbTypeDocu->setCurrentIndex(1);
    fen->ComboTriChange();
    fen->CbTypeDocu->setCurrentIndex(0);
    fen->ComboTriChange();
    QCoreApplication::processEvents();
    EXPECT_EQ(fen->ListViewConcor->columnWidth(ModeleConcordance::ColGauche), 700);
    EXPECT_EQ(fen->ListViewConcor->columnWidth(ModeleConcordance::ColDroite), 700);
    EXPECT_EQ(barre->value(), milieu);
    EXPECT_EQ(fen->ListViewConcor->horizontalHeader()->offset(), barre->value());
    EXPECT_EQ(fen->ListViewConcor->horizontalHeader()->sectionViewportPosition(ModeleConcordance::ColPole),
              fen->ListViewConcor->columnViewportPosition(ModeleConcordance::ColPole));
}

// Long captions, as other languages give them: the tool panel takes a second row rather than
// widen the window or cut a caption, and takes the new texts when the language changes.
TEST_F(ConcordanceTest, LePanneauDOutilsPasseALaLigneDansUneAutreLangue)
{
    Ouvre(QStringLiteral("a x b"));
    Tape("x");
    messages.prefixe = QStringLiteral("libellé bien plus long ");
    fen->Traduit();
    EXPECT_EQ(fen->LbForme->text(), messages.prefixe + "116");
    EXPECT_EQ(fen->ComboTri->itemText(2), messages.prefixe + "358");
    EXPECT_EQ(fen->CbTypeDocu->itemText(0), messages.prefixe + "22");
    EXPECT_EQ(fen->ComboGrp->itemText(0), messages.prefixe + "57");
    EXPECT_EQ(fen->BtnEffacer->text(), messages.prefixe + "68");
    EXPECT_EQ(fen->LabelDelims->text(), messages.prefixe + "58");
    EXPECT_EQ(fen->Modele().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), messages.prefixe + "358 >");

    fen->resize(800, 400);
    fen->show();
    QCoreApplication::processEvents();
    EXPECT_LE(fen->minimumSizeHint().width(), 800);
    EXPECT_EQ(fen->width(), 800);
    EXPECT_GT(fen->PanneauOutils->height(), 58);
    EXPECT_EQ(essai::DefautsMiseEnPage(fen.get()).join(u'\n').toStdString(), "");
    // The delimiters are shown whole.
    EXPECT_GE(fen->EdDelims->width(), fen->EdDelims->fontMetrics().horizontalAdvance(TFenConcor::DelimiteursSegments));
}

TEST_F(ConcordanceTest, TexteDeDroiteAGauche)
{
    hote.direction = QStringLiteral("DG");
    Ouvre(QStringLiteral("a x b"));
    Tape("x");
    const ModeleConcordance& m = fen->Modele();
    EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), "b ");
    EXPECT_EQ(m.data(m.index(0, 3), Qt::DisplayRole).toString(), fen->Modele().Ligne(0).gauche);
    // The XML exchanges the sides too.
    EXPECT_EQ(TFenConcor::EcritLigneXML("G", "D", "P", true),
              "<cc><g><![CDATA[D]]></g><p><![CDATA[P]]></p><d><![CDATA[G]]></d></cc>\n");
}

TEST_F(ConcordanceTest, DepotsDeGroupes)
{
    hote.couleur = TCouleur(0x00FF00);
    Ouvre(QStringLiteral("a x b x a"));
    EXPECT_EQ(fen->CouleurPole(), TCouleur(0x00FF00));

    // Before any pivot the pole header does nothing.
    fen->ComboTri->setCurrentIndex(1);
    fen->ListViewConcorColumnClick(ModeleConcordance::ColPole);
    EXPECT_EQ(fen->NbHistorique(), 0);
    EXPECT_EQ(fen->ComboTri->currentIndex(), 1);
    fen->ComboTri->setCurrentIndex(0);

    TPartDragObject partie(nullptr, 2);
    EXPECT_FALSE(fen->ConcorEditHTMLDragOver(nullptr, partie));
    EXPECT_FALSE(fen->ListViewConcorDragOver(nullptr, partie));
    fen->ConcorEditHTMLDragDrop(nullptr, partie);
    EXPECT_EQ(fen->NbHistorique(), 0);

    // White: the group keeps its own colour and the pole colour stays.
    TTgenDragObject blanc(nullptr, 2, 0xFFFFFF, QStringLiteral("ignoré"));
    blanc.Entites = {base->num("a"), base->num("b")};
    EXPECT_TRUE(fen->ConcorEditHTMLDragOver(nullptr, blanc));
    fen->ConcorEditHTMLDragDrop(nullptr, blanc);
    ASSERT_EQ(fen->NbHistorique(), 1);
    EXPECT_EQ(fen->GroupeCourant()->Libelle, "a+");
    EXPECT_EQ(fen->GroupeCourant()->Couleur, Tgen::TableCouleurs[0]);
    EXPECT_EQ(fen->CouleurPole(), TCouleur(0x00FF00));
    EXPECT_EQ(Positions(), std::vector<QString>({"0", "2", "4"}));

    // A coloured drop on the list colours the group and the pole.
    TTgenDragObject rouge(nullptr, 1, 0x0000FF, QString());
    rouge.Entites = {base->num("x")};
    fen->ListViewConcorDragDrop(nullptr, rouge);
    EXPECT_EQ(fen->GroupeCourant()->Couleur, 0x0000FF);
    EXPECT_EQ(fen->CouleurPole(), TCouleur(0x0000FF));

    // The pole header shows the last dropped group again as a new entry.
    Tape("a");
    fen->ListViewConcorColumnClick(ModeleConcordance::ColPole);
    EXPECT_EQ(fen->NbHistorique(), 4);
    EXPECT_EQ(fen->GroupeCourant(), fen->GroupeDepose());

    // A real drop on the window goes the same way.
    auto objet = std::make_shared<TTgenDragObject>(nullptr, 1, 0xFFFFFF, QString());
    objet->Entites = {base->num("b")};
    auto* donnees = new QuorixMimeData(objet);
    fen->show();
    QDragEnterEvent entree(QPoint(10, 10), Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fen.get(), &entree);
    EXPECT_TRUE(entree.isAccepted());
    QDropEvent depot(QPointF(10, 10), Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fen.get(), &depot);
    EXPECT_TRUE(depot.isAccepted());
    EXPECT_EQ(fen->GroupeCourant()->Libelle, "b");
    delete donnees;
}

TEST_F(ConcordanceTest, UneNouvelleBaseVideLaFenetre)
{
    Ouvre(QStringLiteral("a x b"));
    Tape("x");
    BaseEssai autre(QStringLiteral("y y z"));
    fen->FixeBase(nullptr);
    EXPECT_EQ(fen->NbHistorique(), 0);
    EXPECT_EQ(fen->GroupeCourant(), nullptr);
    EXPECT_EQ(fen->Modele().NbLignes(), 0);
    Tape("x");
    EXPECT_EQ(fen->NbHistorique(), 0);

    fen->FixeBase(autre.base.get());
    Tape("x");
    EXPECT_EQ(fen->NbHistorique(), 0);
    Tape("y");
    EXPECT_EQ(Positions(), std::vector<QString>({"0", "1"}));
    EXPECT_FALSE(fen->BtnPrec->isEnabled());
    fen->FixeBase(nullptr);
}

// A sort by context moves the main gauge while it runs and leaves it reset.
TEST_F(ConcordanceTest, LeTriFaitAvancerLaJauge)
{
    std::vector<int32_t> pas;
    hote.jauge = [&pas](int32_t n) { pas.push_back(n); };
    QString texte;
    for (int i = 0; i < 30; ++i)
        texte += QStringLiteral("a x b c x d ");
    Ouvre(texte);
    Tape("x");
    EXPECT_TRUE(pas.empty());
    ChoisitTri(2);
    ASSERT_GE(pas.size(), 3u);
    EXPECT_TRUE(std::all_of(pas.begin(), pas.end() - 1, [](int32_t n) { return n > 0; }));
    EXPECT_EQ(pas.back(), 0);
}
