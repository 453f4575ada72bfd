// The page of a partition in the main window, at 1280 x 800 on a copy of the installed tree: a key
// of 60 000 values, whose page shows with every command at hand, each of its tabs shown in turn,
// its chart naming no more parts than it has room for and the computations too large for it
// refused at once with their reason; the distribution chart's turned names, docked in the page
// whose font is bold, each drawn whole or cut with its "…" in the box it was measured for; and
// the chronological braid in the default colour of the configuration, a one-part span seen.

#include "FenPrincEssai.h"
#include "../MiseEnPageEssai.h"
#include "../OngletsEssai.h"
#include "../FichiersEssai.h"

#include "Configuration.h"
#include "ImageCommande.h"
#include "ModeleSpecChrono.h"
#include "ModeleStatPart.h"
#include "Partition.h"
#include "PrimSpecChr.h"
#include "Rapport.h"
#include "TFenGrapheTgen.h"
#include "TFenParamAFC.h"
#include "TFenParamSpec.h"
#include "TFenStatPart.h"
#include "TOngletsCouleur.h"
#include "baseQuorix14.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QGlyphRun>
#include <QLegend>
#include <QPainter>
#include <QProgressBar>
#include <QTableView>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>

namespace {

class PagePartition : public essai::FenPrincEssai {
protected:
    void SetUp() override
    {
        essai::FenPrincEssai::SetUp();
        DemarreInstalle();
        fen->resize(1280, 800);
        fen->show();
    }
    // The partition on key k, its page (2) shown.
    TFenStatPart* Partitionne()
    {
        Choisira(QStringLiteral("k"));
        fen->boutonImagePartitionClick();
        essai::AttendMiseEnPage();
        return fen->Pages().Statistiques(2);
    }
    static TFenGrapheTgen* Graphe(const TFenStatPart& page)
    {
        return qobject_cast<TFenGrapheTgen*>(page.FenVentilation());
    }
    // A click on the page's tab of that name, as the user shows it.
    static void MontreOnglet(TFenStatPart& page, QWidget* onglet)
    {
        const int i = page.FenPartPageFond->indexOf(onglet);
        ASSERT_TRUE(page.FenPartPageFond->isTabVisible(i)) << onglet->objectName().toStdString();
        essai::CliqueOnglet(page.FenPartPageFond->Onglets, i);
        essai::AttendMiseEnPage();
        ASSERT_EQ(page.FenPartPageFond->currentWidget(), onglet) << onglet->objectName().toStdString();
    }
    // The specificity command, the dialog asking for the total or the chronological ones.
    void Specificites(bool totales, bool chrono)
    {
        modaux.Pour<TFenParamSpec>([=](TFenParamSpec& d) {
            d.CheckBoxSpTot->setChecked(totales);
            d.CheckBoxSpChrono->setChecked(chrono);
            d.BtnOKClick();
            return d.result();
        });
        fen->BtnSpecifsPrincClick();
        essai::AttendMiseEnPage();
    }
    // The chart's names fit its plot: one line of text across the axis apiece at the most.
    static int NomsQuiTiennent(const TFenGrapheTgen& g)
    {
        const int ligne = QFontMetrics(g.PoliceEtiquettes()).height();
        return int(g.Vue()->chart()->plotArea().width()) / ligne + 1;
    }
};

// The three words of sentence i.
QStringList MotsPhrase(int i)
{
    static const QStringList mots{"le", "chat", "dort", "la", "pluie", "tombe", "un", "vent", "souffle"};
    return {mots[i % 9], mots[(i * 7 + 3) % 9], mots[(i * 5 + 1) % 9]};
}

// A key of 60 000 values, one a sentence, a "§" every 250 sentences.
QString TexteSoixanteMilleValeurs()
{
    QStringList t;
    for (int i = 0; i < 60'000; ++i) {
        t << QStringLiteral("<k=phrase%1>").arg(i, 5, 10, QChar(u'0')) << MotsPhrase(i) << QStringLiteral(".");
        if (i % 250 == 249)
            t << QStringLiteral("§");
    }
    return t.join(u' ');
}

TEST_F(PagePartition, AKeyOfSixtyThousandValuesShowsItsPageAndEachTabNamingOnlyWhatFits)
{
    OuvreBaseEcrite(TexteSoixanteMilleValeurs());
    TFenStatPart* page = Partitionne();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->partition()->NbParties, 60'000);
    // The page is shown, its grid has a row per part and the totals, every command is at hand
    // and the gauge is back at rest.
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 2);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->FenPartPageFond->currentWidget(), page->TabPCLC);
    EXPECT_EQ(page->GrdPCLC->model()->rowCount(), 60'001);
    EXPECT_EQ(page->GrdPCLC->model()->index(0, 2).data().toString(), QStringLiteral("phrase00000"));
    for (const auto& [nom, image] : fen->Images())
        EXPECT_TRUE(image->isEnabled()) << nom.toStdString();
    EXPECT_EQ(fen->Statut().Jauge()->value(), fen->Statut().Jauge()->minimum());
    EXPECT_EQ(page->OngletsVisibles(), (QStringList{"TabPCLC", "TabVentilation"}));
    // The hidden chart has named nothing yet.
    TFenGrapheTgen* graphe = Graphe(*page);
    ASSERT_NE(graphe, nullptr);
    EXPECT_TRUE(graphe->EtiquettesTournees().empty());
    EXPECT_LE(graphe->AxeBas->count(), 1);

    // The distribution tab, then a form charted on it, in both modes.
    MontreOnglet(*page, page->TabVentilation);
    fen->FixeFormesCourantes({num("pluie")});
    fen->AfficheVentilation(nullptr);
    essai::AttendMiseEnPage();
    ASSERT_EQ(graphe->NbSeries(), 1);
    // Per 10 000 occurrences of its part, the three words of its sentence, truncated.
    const std::vector<double> valeurs = graphe->ValeursSerie(0);
    ASSERT_EQ(valeurs.size(), 60'000u);
    int differentes = 0;
    for (int i = 0; i < 60'000; ++i)
        differentes += valeurs[size_t(i)] != double(MotsPhrase(i).count(QStringLiteral("pluie")) * 10'000 / 3);
    EXPECT_EQ(differentes, 0);
    EXPECT_EQ(valeurs[4], 6666);
    for (bool frequences : {true, false}) {
        (frequences ? graphe->BtnAffFrq : graphe->BtnAffSpf)->click();
        essai::AttendMiseEnPage();
        const std::vector<TFenGrapheTgen::EtiquettePartie> noms = graphe->EtiquettesTournees();
        EXPECT_GE(noms.size(), 2u);
        EXPECT_LE(int(noms.size()), NomsQuiTiennent(*graphe));
        EXPECT_LE(graphe->AxeBas->count(), 1);
        for (const TFenGrapheTgen::EtiquettePartie& e : noms)
            EXPECT_TRUE(e.texte.startsWith(QStringLiteral("phrase"))) << e.texte.toStdString();
    }

    // The total specificities run; the chronological ones and the correspondence analysis are
    // refused at once, each with its reason.
    Specificites(true, false);
    EXPECT_TRUE(boites.isEmpty()) << boites.join(u'|').toStdString();
    ASSERT_NE(page->CalcSpecTotale(), nullptr);
    EXPECT_EQ(page->FenPartPageFond->currentWidget(), page->TabSpecTot);
    EXPECT_EQ(page->ModeleTotal->columnCount(), 60'001);
    Specificites(false, true);
    EXPECT_EQ(boites, QStringList{msg(597)});
    EXPECT_EQ(page->SpecChrono(), nullptr);
    boites.clear();
    modaux.Pour<TFenParamAFC>([](TFenParamAFC& d) {
        d.BitBtnOKClick();
        return d.result();
    });
    fen->boutonImageAFCClick();
    EXPECT_EQ(boites, QStringList{msg(501)});
    EXPECT_EQ(page->FenAFC(), nullptr);

    // Every tab the page shows, shown again.
    for (const QString& nom : page->OngletsVisibles())
        MontreOnglet(*page, page->FenPartPageFond->widget(page->IndexOnglet(nom)));
    for (const auto& [nom, image] : fen->Images())
        EXPECT_TRUE(image->isEnabled()) << nom.toStdString();
    EXPECT_EQ(fen->Statut().Jauge()->value(), fen->Statut().Jauge()->minimum());
}

// The ink of each turned name, in a picture of the chart as it shows, against the name painted
// alone in the font the chart measured it with, in a picture of its own: the same pixels, all
// inside the name's box. A name is drawn whole, or cut with its "…", and no two boxes overlap.
QStringList FautesDesNoms(TFenGrapheTgen& g, const QStringList& noms)
{
    QStringList fautes;
    const QImage vue = g.Vue()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QFont police = g.PoliceEtiquettes();
    const std::vector<TFenGrapheTgen::EtiquettePartie> etiquettes = g.EtiquettesTournees();
    if (etiquettes.empty())
        fautes << QStringLiteral("no turned name");
    std::vector<QRect> places;
    for (const TFenGrapheTgen::EtiquettePartie& e : etiquettes) {
        const QString& nom = noms.value(e.partie);
        QString t = e.texte;
        const bool coupe = t.endsWith(QChar(0x2026));
        if (coupe)
            t.chop(1);
        if (t.isEmpty() || !(coupe ? nom.startsWith(t) && t != nom : nom == t))
            fautes << QStringLiteral("%1 reads \"%2\" for \"%3\"").arg(e.partie).arg(e.texte, nom);
        const QRect boite = e.boite.toAlignedRect();
        for (const QRect& autre : places)
            if (autre.intersects(boite.adjusted(0, 0, -1, -1)))
                fautes << QStringLiteral("%1 overlaps another").arg(e.partie);
        places.push_back(boite.adjusted(0, 0, -1, -1));
        // The name alone, turned to read upward from the box's bottom, in the axis' colour on the
        // chart's white, nothing of it cut.
        const QRect zone = boite.adjusted(-4, -4, 4, 4) & vue.rect();
        QImage seul(vue.size(), QImage::Format_RGB32);
        seul.fill(Qt::white);
        {
            QPainter p(&seul);
            p.setRenderHints(g.Vue()->renderHints());
            p.setFont(police);
            p.setPen(g.AxeBas->labelsColor());
            p.translate(e.boite.bottomLeft());
            p.rotate(-90);
            p.drawText(QRectF(0, 0, e.boite.height(), e.boite.width()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                       e.texte);
        }
        const int seuil = (255 + qGray(g.AxeBas->labelsColor().rgb())) / 2;
        int differents = 0, encre = 0, dehors = 0;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x) {
                const bool a = qGray(vue.pixel(x, y)) < seuil, b = qGray(seul.pixel(x, y)) < seuil;
                encre += b;
                differents += a != b;
                dehors += b && !boite.adjusted(-1, -1, 1, 1).contains(x, y);
            }
        if (encre == 0 || differents * 20 > encre)
            fautes << QStringLiteral("%1 \"%2\": %3 of %4 ink pixels differ").arg(e.partie).arg(e.texte).arg(differents).arg(encre);
        if (dehors > 0)
            fautes << QStringLiteral("%1 \"%2\" leaves its box").arg(e.partie).arg(e.texte);
    }
    return fautes;
}

TEST_F(PagePartition, TurnedNamesInTheBoldPageAreWholeOrCutWithTheirEllipsisAndApart)
{
    const QStringList livres{
        "Genesis", "Exodus", "Leviticus", "Numbers", "Deuteronomy", "Joshua", "Judges", "Ruth", "Samuel I",
        "Samuel II", "Kings I", "Kings II", "Chronicles I", "Chronicles II", "Ezra", "Nehemiah", "Esther", "Job",
        "Psalms", "Proverbs", "Ecclesiastes", "The Song of Solomon, which is Solomon's, the song of songs", "Isaiah",
        "Jeremiah", "Lamentations", "Ezekiel", "Daniel", "Hosea", "Joel", "Amos", "Obadiah", "Jonah", "Micah", "Nahum",
        "Habakkuk", "Zephaniah", "Haggai", "Zechariah", "Malachi", "Matthew", "Mark", "Luke", "John", "Acts",
        "Romans", "Corinthians I", "Corinthians II", "Galatians", "Ephesians", "Philippians", "Colossians",
        "Thessalonians I", "Thessalonians II", "Timothy I", "Timothy II", "Titus", "Philemon", "Hebrews", "James",
        "Peter I", "Peter II", "John I", "John II", "John III", "Jude", "Revelation"};
    for (const int nbParties : {17, 66, 231}) {
        SCOPED_TRACE(nbParties);
        QStringList noms, t;
        for (int i = 0; i < nbParties; ++i) {
            noms << (nbParties <= 66 ? livres[i] : livres[i % 66] + QStringLiteral("_%1").arg(i / 66 + 1));
            t << QStringLiteral("<k=%1>").arg(QString(noms.back()).replace(u' ', u'_')) << "a" << "b" << ".";
            noms.back().replace(u' ', u'_');
        }
        OuvreBaseEcrite(t.join(u' '));
        TFenStatPart* page = Partitionne();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->partition()->NbParties, nbParties);
        // The parts in the partition's order, each the name of its key content.
        QStringList parPartie;
        for (const int32_t contenu : page->partition()->ContenusParties)
            parPartie << fen->Session().Base()->RetourneGraphie(contenu);
        ASSERT_EQ(QStringList(parPartie).size(), noms.size());
        for (const QString& n : std::as_const(parPartie))
            ASSERT_TRUE(noms.contains(n)) << n.toStdString();
        // The window the chart is docked in draws in bold, and larger than the chart's names.
        QFont gras = page->font();
        gras.setBold(true);
        gras.setPointSize(gras.pointSize() + 4);
        page->setFont(gras);
        MontreOnglet(*page, page->TabVentilation);
        TFenGrapheTgen* graphe = Graphe(*page);
        ASSERT_NE(graphe, nullptr);
        ASSERT_TRUE(graphe->Vue()->viewport()->font().bold());
        fen->FixeFormesCourantes({num("a")});
        fen->AfficheVentilation(nullptr);
        essai::AttendMiseEnPage();
        EXPECT_EQ(FautesDesNoms(*graphe, parPartie).join(u'\n').toStdString(), "");
        EXPECT_LE(int(graphe->EtiquettesTournees().size()), NomsQuiTiennent(*graphe));
        if (nbParties < 66) {
            EXPECT_EQ(graphe->EtiquettesTournees().size(), size_t(nbParties));
        }
    }
}

// The glyphs a font lacks for a text, as the text is laid out and shaped to be drawn.
int GlyphesManquants(const QFont& police, const QString& texte)
{
    QTextLayout mise(texte, police);
    mise.beginLayout();
    mise.createLine();
    mise.endLayout();
    int manquants = 0;
    for (const QGlyphRun& suite : mise.glyphRuns())
        for (const quint32 g : suite.glyphIndexes())
            manquants += g == 0;
    return manquants;
}

// In Arabic, the chart's left title (an italic font as designed) and its legend are drawn with
// every glyph, in both modes.
TEST_F(PagePartition, TheChartsTextsInArabicHaveTheirGlyphs)
{
    fen->ActionLangue(QStringLiteral("AR"))->trigger();
    OuvreBaseEcrite(QString::fromUtf8("<k=A> كتاب و . <k=B> كتاب قلم . <k=C> و ."));
    TFenStatPart* page = Partitionne();
    ASSERT_NE(page, nullptr);
    MontreOnglet(*page, page->TabVentilation);
    TFenGrapheTgen* graphe = Graphe(*page);
    ASSERT_NE(graphe, nullptr);
    fen->FixeFormesCourantes({num("كتاب")});
    fen->AfficheVentilation(nullptr);
    essai::AttendMiseEnPage();
    ASSERT_EQ(graphe->NbSeries(), 1);
    for (QToolButton* mode : {graphe->BtnAffSpf, graphe->BtnAffFrq}) {
        mode->click();
        const QString titre = graphe->AxeGauche->titleText();
        ASSERT_TRUE(std::any_of(titre.begin(), titre.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; }))
            << titre.toStdString();
        EXPECT_EQ(GlyphesManquants(graphe->AxeGauche->titleFont(), titre), 0) << titre.toStdString();
        EXPECT_EQ(GlyphesManquants(graphe->Vue()->chart()->legend()->font(), graphe->TitreSerie(0)), 0);
    }
}

// 231 parts; "rare" only in part 120, 30 times, so that its best span is that part alone.
TEST_F(PagePartition, TheBraidsDefaultColourIsTheBlueItsDigitsSayAndAOnePartSpanIsSeen)
{
    ASSERT_EQ(fen->Programme().config->couleurTresse, 30144255u);
    QStringList t;
    for (int i = 0; i < 231; ++i) {
        t << QStringLiteral("<k=p%1>").arg(i, 3, 10, QChar(u'0')) << "a" << "b" << "c" << "a" << ".";
        if (i == 120)
            t << QStringList(30, QStringLiteral("rare"));
    }
    OuvreBaseEcrite(t.join(u' '));
    TFenStatPart* page = Partitionne();
    ASSERT_NE(page, nullptr);
    Specificites(false, true);
    ASSERT_TRUE(boites.isEmpty()) << boites.join(u'|').toStdString();
    ASSERT_EQ(page->FenPartPageFond->currentWidget(), page->TabSpecChrono);
    int ligne = -1;
    for (int r = 0; r < page->ModeleChrono->rowCount(); ++r)
        if (page->ModeleChrono->index(r, 0).data().toString() == QStringLiteral("rare"))
            ligne = r;
    ASSERT_GE(ligne, 0);
    const QModelIndex tresse = page->ModeleChrono->index(ligne, 5);
    ASSERT_EQ(tresse.data(RolePremierePartie).toInt(), 120);
    ASSERT_EQ(tresse.data(RoleDernierePartie).toInt(), 120);
    page->GridSC->scrollTo(tresse);
    essai::AttendMiseEnPage();
    // Less than 2 pixels a part: the span's one part still takes a solid mark of 2 pixels or more,
    // where part 120 stands, in red 30, green 144, blue 255.
    ASSERT_LT(page->Tresse().pas, 2);
    const QImage image = page->GridSC->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect cellule = page->GridSC->visualRect(tresse);
    const QColor bleu(30, 144, 255);
    int colonnes = 0, creme = 0, premiere = -1;
    for (int x = cellule.left(); x <= cellule.right(); ++x) {
        bool vu = false;
        for (int y = cellule.top(); y <= cellule.bottom(); ++y) {
            vu = vu || image.pixelColor(x, y) == bleu;
            creme += image.pixelColor(x, y) == QColor(255, 246, 203);
        }
        if (vu && premiere < 0)
            premiere = x;
        colonnes += vu;
    }
    EXPECT_GE(colonnes, 2);
    EXPECT_EQ(creme, 0);
    EXPECT_NEAR(premiere, cellule.left() + 5 + 120 * page->Tresse().pas, 2);
    // The setting itself is kept as the configuration has it.
    EXPECT_EQ(fen->Programme().config->couleurTresse, 30144255u);
}

// The chronological specificities list the forms that reach the dialog's minimum frequency, at its
// threshold, and the report's element says which: asked for 10, the form of frequency 7 that is
// most specific of its part is no longer listed, at 5 it is.
TEST_F(PagePartition, TheChronologicalSpecificitiesTakeTheDialogsThresholdAndMinimumFrequency)
{
    QStringList t;
    for (const char* partie : {"a", "b", "c", "d"}) {
        t << QStringLiteral("<k=%1>").arg(QLatin1String(partie));
        for (int i = 0; i < 20; ++i)
            t << "x" << "y" << "z" << ".";
        if (partie == std::string_view("a"))
            t << QStringList(7, QStringLiteral("rare"));
        if (partie == std::string_view("b"))
            t << QStringList(25, QStringLiteral("frequent"));
    }
    OuvreBaseEcrite(t.join(u' '));
    TFenStatPart* page = Partitionne();
    ASSERT_NE(page, nullptr);
    fen->panneauRapport->NouveauRapport(fen->Session().Base());
    for (const int minimum : {5, 10}) {
        const int seuil = minimum;
        SCOPED_TRACE(minimum);
        modaux.Pour<TFenParamSpec>([=](TFenParamSpec& d) {
            d.CheckBoxSpChrono->setChecked(true);
            d.CSpinEdit1->setValue(seuil);
            d.CSpinEdit2->setValue(minimum);
            d.BtnOKClick();
            return d.result();
        });
        fen->BtnSpecifsPrincClick();
        ASSERT_TRUE(boites.isEmpty()) << boites.join(u'|').toStdString();
        const PrimSpecChr* chrono = page->SpecChrono();
        ASSERT_NE(chrono, nullptr);
        EXPECT_EQ(chrono->FqMin, minimum);
        EXPECT_DOUBLE_EQ(chrono->Seuil, seuil * 0.01);
        QStringList listees;
        for (int r = 0; r < page->ModeleChrono->rowCount(); ++r)
            listees << page->ModeleChrono->index(r, 0).data().toString();
        EXPECT_TRUE(listees.contains(QStringLiteral("frequent")));
        EXPECT_EQ(listees.contains(QStringLiteral("rare")), minimum <= 7);
        for (const StructSpecChr& r : chrono->Resultats)
            EXPECT_GE(fen->Session().Base()->RetourneLexm(r.num).frequence, minimum) << fen->Session().Base()->RetourneGraphie(r.num).toStdString();

        fen->panneauRapport->buttonImageAjouteRapportClick();
        ASSERT_NE(RapportCourant(), nullptr);
        ASSERT_FALSE(RapportCourant()->getElements().empty());
        const QString xml = QString::fromUtf8(essai::litOctets(
            RapportCourant()->getDossierTravail() + RapportCourant()->getElements().back().first + QStringLiteral(".xml")));
        EXPECT_TRUE(xml.contains(msg(121) + u'=' + QString::number(minimum) + QStringLiteral("</par>")))
            << xml.left(300).toStdString();
        EXPECT_TRUE(xml.contains(msg(259) + u'=' + QString::number(seuil * 0.01) + QStringLiteral("</par>")))
            << xml.left(300).toStdString();
    }
}

}  // namespace

// The chronological specificities move the gauge from its start to its end, the status line
// saying what runs, and leave both as they were.
TEST_F(PagePartition, TheChronologicalSpecificitiesMoveTheGaugeToItsEnd)
{
    QStringList t;
    for (int partie = 0; partie < 20; ++partie) {
        t << QStringLiteral("<k=p%1>").arg(partie, 2, 10, QChar(u'0'));
        for (int i = 0; i < 60; ++i)
            t << QStringLiteral("mot%1").arg((partie * 37 + i * i) % 400);
    }
    OuvreBaseEcrite(t.join(u' '));
    TFenStatPart* page = Partitionne();
    ASSERT_NE(page, nullptr);
    const int64_t nbPas = PrimSpecChr::NbPasJauge(*page->partition(), false);
    ASSERT_GT(nbPas, 50);
    std::vector<int> valeurs;
    QStringList statuts;
    QObject::connect(fen->Statut().Jauge(), &QProgressBar::valueChanged, fen->Statut().Jauge(), [&](int v) {
        // The computation's steps, not the bar's return to 0 at its end.
        if (QApplication::overrideCursor() && v > 0) {
            valeurs.push_back(v);
            statuts << Statut();
            EXPECT_EQ(fen->Statut().Jauge()->maximum(), nbPas);
        }
    });
    Specificites(false, true);
    ASSERT_FALSE(valeurs.empty());
    EXPECT_TRUE(std::is_sorted(valeurs.begin(), valeurs.end()));
    EXPECT_EQ(valeurs.back(), nbPas);
    statuts.removeDuplicates();
    EXPECT_EQ(statuts, QStringList{msg(632) + u'.'});
    EXPECT_EQ(fen->Statut().Jauge()->value(), 0);
    EXPECT_EQ(fen->Statut().Jauge()->maximum(), 300);
    EXPECT_EQ(Statut(), QString());
    EXPECT_EQ(page->FenPartPageFond->currentWidget(), page->TabSpecChrono);
}
