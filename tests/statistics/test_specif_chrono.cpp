// The chronological and diachronic specificity tabs of the partition window: the rows and their
// texts, the header clicks, the braid options and the braid as the grid paints it.

#include "StatPartEssai.h"
#include "../MiseEnPageEssai.h"

#include "ModeleSpecChrono.h"
#include "PrimSpec.h"
#include "PrimSpecChr.h"
#include "TOngletsCouleur.h"
#include "baseQuorix14.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <cmath>

using essai::StatPartTest;

namespace {

// The terms the grid's menu makes current over each row of the tab shown (0 is the header row).
void VerifieMenu(TFenStatPart& f, const std::vector<std::pair<int32_t, std::vector<int32_t>>>& lignes)
{
    for (const auto& [ligne, termes] : lignes) {
        f.PopupMenuDicNumPopup(ligne);
        EXPECT_EQ(f.TermesCourants(), termes) << ligne;
    }
}

// Four parts a, b, c, d.
const QString kTexte = QStringLiteral("<k=a> x x x w <k=b> x x y z <k=c> y y z w <k=d> w w w x");

class OngletsChrono : public StatPartTest {
protected:
    // The window, shown, with the records: x over parts a-b, y under-used in c, z at 0 in b,
    // w in d (beyond 50), and a segment no segment computation holds any more.
    TFenStatPart& ChargeChrono(int32_t freqMin = 1, int32_t specifMin = 1)
    {
        essai::HoteStatPartEssai hote;
        hote.couleurTresse = CouleurRGB(0, 128, 0);
        hote.fixeCouleurTresse = [this](TCouleur c) { couleursPrincipales.push_back(c); };
        TFenStatPart& f = Ouvre(kTexte, hote);
        f.resize(1000, 600);
        f.show();
        X = base->num("x");
        Y = base->num("y");
        Z = base->num("z");
        W = base->num("w");
        PERDU = base->base->Nbart() + 6;
        auto r = std::make_unique<PrimSpecChr>(partition.get(), 5, 5);
        r->Resultats = {{X, 5, 7, 0, 1, -1}, {Y, 3, -4, 2, 2, -1}, {Z, 2, 0, 1, 1, -1}, {W, 4, 51, 3, 3, -1},
                        {PERDU, 2, 3, 2, 3, -1}};
        f.ReglagesAffichageTresse().freqMin = freqMin;
        f.ReglagesAffichageTresse().specifMin = specifMin;
        chrono = r.get();
        f.ChargeSpecChrono(std::move(r));
        return f;
    }
    QStringList Ligne(int32_t ligne) const
    {
        QStringList textes;
        for (int c = 0; c < 5; ++c)
            textes << fen->ModeleChrono->index(ligne, c).data().toString();
        return textes;
    }
    std::vector<int32_t> Termes() const
    {
        std::vector<int32_t> t;
        for (const StructSpecChr& r : fen->SpecChrono()->ResultatsFiltres)
            t.push_back(r.num);
        return t;
    }
    QColor Couleur(int32_t ligne, int colonne) const
    {
        return fen->ModeleChrono->index(ligne, colonne).data(Qt::ForegroundRole).value<QBrush>().color();
    }

    int32_t X = -1, Y = -1, Z = -1, W = -1, PERDU = -1;
    PrimSpecChr* chrono = nullptr;  // the window's
    std::vector<TCouleur> couleursPrincipales;
};

}  // namespace

TEST_F(OngletsChrono, DefaultMinimaShowThePositiveRowsInMeanRankOrder)
{
    TFenStatPart& f = ChargeChrono();
    EXPECT_EQ(f.FenPartPageFond->currentWidget(), f.TabSpecChrono);
    EXPECT_TRUE(f.OngletsVisibles().contains(QStringLiteral("TabSpecChrono")));
    // Mean ranks 1.5, 3.5 and 4; y (negative) and z (0) are filtered out.
    ASSERT_EQ(f.ModeleChrono->rowCount(), 3);
    EXPECT_EQ(Termes(), (std::vector<int32_t>{X, PERDU, W}));
    EXPECT_EQ(Ligne(0), (QStringList{"x", QString::number(base->base->RetourneFrq(X)), "5", "+7", "a - b"}));
    // A segment number past the segments attached shows neither text nor frequency.
    EXPECT_EQ(Ligne(1), (QStringList{"", "", "2", "+3", "c - d"}));
    EXPECT_EQ(Ligne(2), (QStringList{"w", "5", "4", "+51", "d"}));
    EXPECT_EQ(Couleur(0, 3), QColor(0, 0, 255));
    EXPECT_EQ(Couleur(0, 4), QColor(0, 0, 255));
    // Grid rows 1, 3... pale green, the others white.
    EXPECT_EQ(f.ModeleChrono->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(240, 250, 240));
    EXPECT_EQ(f.ModeleChrono->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
    const QStringList entetes{"[96/0]", "F", "f", "S", "[262/0]", "[370/0]"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(f.ModeleChrono->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), entetes[c]);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(f.GridSC->columnWidth(c), LargeursTresse::kFixes[c]);
    EXPECT_EQ(f.GridSC->columnWidth(5), LargeursTresse(f.GridSC->width(), 4).colonneTresse + 1);
    EXPECT_EQ(f.GridSC->verticalHeader()->defaultSectionSize(), 24);
}

TEST_F(OngletsChrono, LowMinimaLetNegativeAndZeroRowsThroughInTheirColours)
{
    ChargeChrono(0, -100);
    ASSERT_EQ(fen->ModeleChrono->rowCount(), 5);
    EXPECT_EQ(Termes(), (std::vector<int32_t>{X, Z, Y, PERDU, W}));
    EXPECT_EQ(Ligne(1), (QStringList{"z", "2", "2", "+0", "b"}));
    EXPECT_EQ(Couleur(1, 3), QColor(0, 0, 255));
    EXPECT_EQ(Ligne(2), (QStringList{"y", "3", "3", "-4", "c"}));
    EXPECT_EQ(Couleur(2, 3), QColor(255, 0, 0));
    EXPECT_EQ(Couleur(2, 4), QColor(255, 0, 0));
    EXPECT_EQ(Couleur(2, 0), QColor(Qt::black));
}

TEST_F(OngletsChrono, HeaderClicksSortAfterAPressOnTheGridOnly)
{
    TFenStatPart& f = ChargeChrono(0, -100);
    f.GridSCExit();
    f.GridSCMouseUp(3, 0);  // no press: nothing
    EXPECT_EQ(f.ModeleChrono->Critere(), -1);
    f.GridSCMouseDown();
    f.GridSCMouseUp(3, 1);  // a release on a row: nothing
    EXPECT_EQ(f.ModeleChrono->Critere(), -1);

    struct Clic {
        int32_t colonne, critere;
        std::vector<const char*> ordre;
    };
    // Alphabetical ranks put the lost segment (-1) first, then w x y z; F of w, y, z is 5, 3, 2.
    const Clic clics[] = {
        {3, 7, {"w", "x", "", "z", "y"}}, {3, 6, {"y", "z", "", "x", "w"}}, {0, 0, {"", "w", "x", "y", "z"}},
        {0, 1, {"z", "y", "x", "w", ""}}, {1, 2, {"", "z", "y", "w", "x"}}, {2, 4, {"", "z", "y", "w", "x"}},
        {4, 8, {"x", "z", "y", "", "w"}}, {4, 9, {"w", "", "y", "z", "x"}},
    };
    // x, w and the segment have F 6, 5 and -1; k of x, y, z, w, segment: 5, 3, 2, 4, 2.
    for (const Clic& c : clics) {
        f.GridSCMouseUp(c.colonne, 0);
        EXPECT_EQ(f.ModeleChrono->Critere(), c.critere) << c.colonne;
        QStringList ordre, attendu;
        for (int i = 0; i < 5; ++i) {
            ordre << f.ModeleChrono->index(i, 0).data().toString();
            attendu << QString::fromLatin1(c.ordre[size_t(i)]);
        }
        if (c.critere == 4) {
            // Equal sub-frequencies (z and the segment) keep no guaranteed order.
            EXPECT_EQ(ordre.mid(2), attendu.mid(2)) << c.critere;
        } else {
            EXPECT_EQ(ordre, attendu) << c.critere;
        }
    }
    // The grid lost the focus: the flag is gone for every partition window.
    f.GridSCExit();
    f.GridSCMouseUp(2, 0);
    EXPECT_EQ(f.ModeleChrono->Critere(), 9);

    // The mouse on the header: a press and a release on the S column.
    QWidget* entete = f.GridSC->horizontalHeader()->viewport();
    const QPoint p(f.GridSC->horizontalHeader()->sectionViewportPosition(3) + 10, 5);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(p), QPointF(entete->mapToGlobal(p)), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(entete, &e);
    }
    EXPECT_EQ(f.ModeleChrono->Critere(), 7);
}

TEST_F(OngletsChrono, BraidOptionsFilterAgainWhateverTheyReturn)
{
    TFenStatPart& f = ChargeChrono(0, -100);
    // Cancelled after a colour: the minima stay, the rows are filtered again in mean-rank order
    // (the criterion is still -1, which sorts nothing), the colour stays with the main window.
    int ouvertures = 0;
    utilisateur.couleur = [](const QColor& depart) {
        EXPECT_EQ(depart, QColor(0, 128, 0));
        return QColor(200, 10, 20);
    };
    utilisateur.modaux.Pour<TFenOptionsAffTresseChrono>([&](TFenOptionsAffTresseChrono& d) {
        ++ouvertures;
        EXPECT_EQ(d.SpinFreqMin->value(), 10);
        EXPECT_EQ(d.SpinSpecMin->value(), 10);
        EXPECT_TRUE(d.CheckBoxSR->isChecked());
        d.SpinFreqMin->setValue(4);
        d.PanelColorClick();
        d.BitBtnCancel->click();
        return d.result();
    });
    std::swap(chrono->ResultatsFiltres[0], chrono->ResultatsFiltres[4]);
    f.ModeleChrono->Rafraichit();
    f.GridSCMouseDown();
    f.GridSCMouseUp(5, 0);
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(f.ModeleChrono->Critere(), -1);
    EXPECT_EQ(Termes(), (std::vector<int32_t>{X, Z, Y, PERDU, W}));
    EXPECT_EQ(f.ReglagesAffichageTresse().freqMin, 0);
    EXPECT_EQ(f.Tresse().couleur, CouleurRGB(200, 10, 20));
    EXPECT_EQ(couleursPrincipales, (std::vector<TCouleur>{CouleurRGB(200, 10, 20)}));

    // OK after a sort: the new minima, then the sort again.
    f.GridSCMouseUp(3, 0);
    utilisateur.modaux.Pour<TFenOptionsAffTresseChrono>([](TFenOptionsAffTresseChrono& d) {
        d.SpinFreqMin->setValue(3);
        d.SpinSpecMin->setValue(4);
        d.BitBtnOKCorpus->click();
        return d.result();
    });
    f.GridSCMouseUp(5, 0);
    EXPECT_EQ(f.ReglagesAffichageTresse().freqMin, 3);
    EXPECT_EQ(f.ReglagesAffichageTresse().specifMin, 4);
    EXPECT_EQ(Termes(), (std::vector<int32_t>{W, X}));
    EXPECT_EQ(f.ModeleChrono->Critere(), 7);
}

TEST_F(OngletsChrono, BraidBarsOfTheSpanInTheGridWhateverTheRoom)
{
    // The widths for a grid of that width and that many parts: the braid always fits its column,
    // a whole number of pixels a part while the integer pitch fits, a share of a pixel beyond.
    struct Cas {
        int32_t grille, parties, fixes, colonne;
        double pas;
    };
    const Cas cas[] = {{1000, 4, 540, 430, 90},      {600, 0, 540, 30, 50},         {540, 4, 540, 30, 5},
                       {300, 4, 540, 30, 5},         {-20, 2, 540, 30, 10},         {1000, 66, 540, 430, 6},
                       {1000, 66, 800, 170, 2},      {1300, 66, 800, 470, 460 / 66.0}, {1240, 500, 540, 670, 1},
                       {1000, 500, 540, 430, 0.84}};
    for (const Cas& c : cas) {
        const LargeursTresse l(c.grille, c.parties, c.fixes);
        EXPECT_EQ(l.colonneTresse, c.colonne) << c.grille << " " << c.parties << " " << c.fixes;
        EXPECT_DOUBLE_EQ(l.pas, c.pas) << c.grille << " " << c.parties << " " << c.fixes;
        // The last part's bar inside the 10 pixels the braid leaves free.
        EXPECT_LE(l.pas * c.parties + 10, l.colonneTresse + 1e-9);
    }

    // A picture of one braid: parts 1 and 2 of 4, 20 pixels a part.
    QImage image(100, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter g(&image);
        DessineTresse(g, QPoint(5, 5), QSize(90, 10), 4, 1, 2, 20, Qt::red, Qt::white);
    }
    const int y = 5 + 5;
    EXPECT_EQ(image.pixelColor(5 + 7, y), QColor(Qt::white));        // part 0
    EXPECT_EQ(image.pixelColor(5 + 20 + 7, y), QColor(Qt::red));     // part 1
    EXPECT_EQ(image.pixelColor(5 + 20 + 17, y), QColor(Qt::white));  // its 6-pixel gap
    EXPECT_EQ(image.pixelColor(5 + 40 + 7, y), QColor(Qt::red));     // part 2
    EXPECT_EQ(image.pixelColor(5 + 60 + 7, y), QColor(Qt::white));   // part 3
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));             // outside the braid
    // Four pixels a part: a 3-pixel bar and a 1-pixel gap each, the span's bars still drawn; and no
    // room at all draws nothing.
    QImage etroite(30, 20, QImage::Format_RGB32);
    etroite.fill(Qt::black);
    {
        QPainter g(&etroite);
        DessineTresse(g, QPoint(5, 5), QSize(20, 10), 4, 1, 2, 4, Qt::red, Qt::white);
        DessineTresse(g, QPoint(5, 5), QSize(-4, 10), 4, 0, 3, 20, Qt::blue, Qt::blue);
    }
    for (int partie = 0; partie < 4; ++partie)
        EXPECT_EQ(etroite.pixelColor(5 + 4 * partie + 1, 10), partie == 1 || partie == 2 ? QColor(Qt::red) : QColor(Qt::white))
            << partie;
    EXPECT_EQ(etroite.pixelColor(5 + 4 * 1 + 3, 10), QColor(Qt::white));  // the gap after part 1
    // Two and a half pixels a part (part 3 of 8), one pixel (parts 2 to 4 of 20), half a pixel
    // (parts 10 and 11 of 40, and the last part, 39): bars would be thinner than 2 pixels, so the
    // span is one run of the braid colour, 6 pixels at the least, inside the braid.
    QImage fine(30, 50, QImage::Format_RGB32);
    fine.fill(Qt::black);
    {
        QPainter g(&fine);
        DessineTresse(g, QPoint(5, 2), QSize(20, 10), 20, 2, 4, 1.0, Qt::red, Qt::white);
        DessineTresse(g, QPoint(5, 15), QSize(20, 10), 40, 10, 11, 0.5, Qt::red, Qt::white);
        DessineTresse(g, QPoint(5, 28), QSize(20, 10), 40, 39, 39, 0.5, Qt::red, Qt::white);
        DessineTresse(g, QPoint(5, 38), QSize(20, 10), 8, 3, 3, 2.5, Qt::red, Qt::white);
    }
    for (int x = 5; x < 25; ++x) {
        EXPECT_EQ(fine.pixelColor(x, 7), x >= 7 && x <= 12 ? QColor(Qt::red) : QColor(Qt::white)) << x;
        EXPECT_EQ(fine.pixelColor(x, 20), x >= 10 && x <= 15 ? QColor(Qt::red) : QColor(Qt::white)) << x;
        EXPECT_EQ(fine.pixelColor(x, 33), x >= 19 && x <= 24 ? QColor(Qt::red) : QColor(Qt::white)) << x;
        // Part 3 from 7.5 pixels in: 5 + 7 on, one run.
        EXPECT_EQ(fine.pixelColor(x, 43), x >= 12 && x <= 17 ? QColor(Qt::red) : QColor(Qt::white)) << x;
    }

    // The grid paints the braid of each row from its record.
    TFenStatPart& f = ChargeChrono();
    essai::AttendMiseEnPage();
    const int pas = int(f.Tresse().pas);
    ASSERT_GT(pas, 6);
    ASSERT_EQ(f.Tresse().pas, pas);
    const QImage vue = f.GridSC->viewport()->grab().toImage();
    const QRect cellule = f.GridSC->visualRect(f.ModeleChrono->index(0, 5));  // x: parts a and b
    const qreal ratio = vue.devicePixelRatio();
    const auto pixel = [&](int partie) {
        return vue.pixelColor(int((cellule.left() + 5 + pas * partie + (pas - 6) / 2) * ratio),
                              int((cellule.top() + 5 + (cellule.height() - 10) / 2) * ratio));
    };
    EXPECT_EQ(pixel(0), QColor(0, 128, 0));
    EXPECT_EQ(pixel(1), QColor(0, 128, 0));
    EXPECT_EQ(pixel(2), QColor(240, 250, 240));
    EXPECT_EQ(pixel(3), QColor(240, 250, 240));

    // A window narrower than the fixed columns: they give up what their texts do not need, and
    // the braid keeps a column of its own, scaled in it.
    const int terme = f.GridSC->columnWidth(0);
    f.resize(400, 300);
    essai::AttendMiseEnPage();
    EXPECT_LT(f.GridSC->columnWidth(0), terme);
    EXPECT_GE(f.GridSC->columnWidth(5), LargeursTresse::kColonneMinimale + 1);
    EXPECT_LE(f.Tresse().pas * 4 + 10, f.GridSC->columnWidth(5));
    EXPECT_FALSE(f.GridSC->viewport()->grab().isNull());
}

TEST_F(OngletsChrono, APressInOneWindowAndAReleaseInAnotherDoNotMix)
{
    TFenStatPart& f = ChargeChrono(0, -100);
    essai::HoteStatPartEssai hote;
    TFenStatPart autre(nullptr, QStringLiteral("Arial"), 3, CouleurRGB(1, 2, 3), &messages, partition.get(), hote);
    autre.resize(1000, 600);
    autre.show();
    auto r = std::make_unique<PrimSpecChr>(partition.get(), 5, 5);
    r->Resultats = chrono->Resultats;
    autre.ChargeSpecChrono(std::move(r));
    essai::AttendMiseEnPage();
    // On the header of the S column of a window's grid.
    const auto entete = [](TFenStatPart& w) { return w.GridSC->horizontalHeader()->viewport(); };
    const auto colonneS = [](TFenStatPart& w) {
        const QHeaderView* h = w.GridSC->horizontalHeader();
        return QPoint(h->sectionViewportPosition(3) + 5, h->height() / 2);
    };

    QTest::mousePress(entete(f), Qt::LeftButton, Qt::NoModifier, colonneS(f));
    QTest::mouseRelease(entete(autre), Qt::LeftButton, Qt::NoModifier, colonneS(autre));
    EXPECT_EQ(autre.ModeleChrono->Critere(), -1);
    EXPECT_EQ(f.ModeleChrono->Critere(), -1);
    // Each window's own press and release sort its own rows.
    QTest::mouseRelease(entete(f), Qt::LeftButton, Qt::NoModifier, colonneS(f));
    EXPECT_EQ(f.ModeleChrono->Critere(), 7);
    EXPECT_EQ(autre.ModeleChrono->Critere(), -1);
    QTest::mousePress(entete(autre), Qt::LeftButton, Qt::NoModifier, colonneS(autre));
    QTest::mouseRelease(entete(autre), Qt::LeftButton, Qt::NoModifier, colonneS(autre));
    EXPECT_EQ(autre.ModeleChrono->Critere(), 7);
    EXPECT_EQ(f.ModeleChrono->Critere(), 7);
}

TEST_F(OngletsChrono, AFiveHundredPartBraidFitsTheGridBesideItsForm)
{
    QString texte;
    for (int i = 0; i < 500; ++i)
        texte += QStringLiteral("<k=partie-%1> x y ").arg(i, 3, 10, QChar(u'0'));
    essai::HoteStatPartEssai hote;
    hote.couleurTresse = CouleurRGB(0, 128, 0);
    TFenStatPart& f = Ouvre(texte, hote);
    f.resize(1000, 600);
    f.show();
    auto r = std::make_unique<PrimSpecChr>(partition.get(), 5, 5);
    r->Resultats = {{base->num("x"), 300, 9, 100, 399, -1}, {base->num("y"), 1, 3, 499, 499, -1}};
    f.ChargeSpecChrono(std::move(r));
    essai::AttendMiseEnPage();
    ASSERT_EQ(f.ModeleChrono->rowCount(), 2);

    // No sideways scroll: each row's form and its whole braid are in the grid together.
    EXPECT_EQ(f.GridSC->horizontalScrollBar()->maximum(), 0);
    const QRect vue = f.GridSC->viewport()->rect();
    for (int ligne = 0; ligne < 2; ++ligne)
        for (int colonne : {0, 5})
            EXPECT_TRUE(vue.contains(f.GridSC->visualRect(f.ModeleChrono->index(ligne, colonne))))
                << ligne << " " << colonne;

    // The spans in the configured colour, exactly, and nothing of it beside them.
    const double pas = f.Tresse().pas;
    EXPECT_LT(pas, 1);
    const QImage image = f.GridSC->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const auto couleur = [&](int ligne, int partie, int decalage) {
        const QRect c = f.GridSC->visualRect(f.ModeleChrono->index(ligne, 5));
        const int x = c.left() + 5 + int(std::floor(pas * partie)) + decalage;
        return image.pixelColor(int(x * ratio), int((c.top() + 5 + (c.height() - 10) / 2) * ratio));
    };
    const QColor tresse(0, 128, 0), vert(240, 250, 240), blanc(Qt::white);
    EXPECT_EQ(f.ReglagesAffichageTresse().couleur, CouleurRGB(0, 128, 0));
    for (int partie : {100, 250, 399})
        EXPECT_EQ(couleur(0, partie, 0), tresse) << partie;
    EXPECT_EQ(couleur(0, 100, -2), vert);
    EXPECT_EQ(couleur(0, 400, 1), vert);
    // The span of the last part alone is a mark of kMarqueMinimale pixels, reaching back.
    EXPECT_EQ(couleur(1, 499, 0), tresse);
    EXPECT_EQ(couleur(1, 499, -kMarqueMinimale + 2), tresse);
    EXPECT_EQ(couleur(1, 499, -kMarqueMinimale - 2), blanc);
    EXPECT_EQ(couleur(1, 0, 0), blanc);
}

// The term menu names the term of the row as shown (the filtered rows), none on the header or past
// the rows; a replaced segment computation takes the result only when it names a segment.
TEST_F(OngletsChrono, TheMenuNamesTheShownRowsTermAndReplacedSegmentsTakeAResultNamingOne)
{
    TFenStatPart& f = ChargeChrono();
    VerifieMenu(f, {{0, {}}, {1, {X}}, {2, {}}, {3, {W}}, {4, {}}, {-1, {}}});
    const int32_t nbart = base->base->Nbart();
    f.OublieSegments(PERDU);
    ASSERT_EQ(f.SpecChrono(), chrono);
    EXPECT_EQ(f.ModeleChrono->rowCount(), 3);
    f.OublieSegments(nbart);
    EXPECT_EQ(f.SpecChrono(), nullptr);
    EXPECT_EQ(f.ModeleChrono->rowCount(), 0);
    f.PopupMenuDicNumPopup(1);
    EXPECT_TRUE(f.TermesCourants().empty());
}

TEST_F(OngletsChrono, SegmentRowsReadTheSegmentsAttachedNow)
{
    TFenStatPart& f = ChargeChrono();
    essai::SegmentsEssai segments;
    segments.formes = {{X, Y}};
    segments.positions = {{5, 6, 7}};
    base->base->AssigneSR(&segments);
    auto r = std::make_unique<PrimSpecChr>(partition.get(), 5, 5);
    r->Resultats = {{base->base->Nbart() + 1, 2, 3, 1, 1, -1}, {base->base->Nbart() + 2, 2, 3, 2, 2, -1}};
    f.ChargeSpecChrono(std::move(r));
    ASSERT_EQ(f.ModeleChrono->rowCount(), 2);
    EXPECT_EQ(Ligne(0), (QStringList{"x y ", "3", "2", "+3", "b"}));
    EXPECT_EQ(Ligne(1), (QStringList{"", "", "2", "+3", "c"}));
    // The term menu makes the first one current, not the one that is gone.
    f.PopupMenuDicNumPopup(1);
    EXPECT_EQ(f.TermesCourants(), (std::vector<int32_t>{base->base->Nbart() + 1}));
    f.PopupMenuDicNumPopup(2);
    EXPECT_TRUE(f.TermesCourants().empty());
    base->base->AssigneSR(nullptr);
}

namespace {

class OngletDiachro : public StatPartTest {
protected:
    // x 7, w 2, z 0, y -3: the computation's order, greatest S first.
    TFenStatPart& ChargeDiachro()
    {
        TFenStatPart& f = Ouvre(kTexte);
        auto r = std::make_unique<PrimSpec>(partition.get(), 1, 5, -50, 1);
        r->ListeSpec = {{base->num("x"), 10, 5, 7}, {base->num("w"), 12, 2, 2}, {base->num("z"), 6, 3, 0},
                        {base->num("y"), 8, 1, -3}};
        f.ChargeSpecDiachro(std::move(r));
        return f;
    }
    QStringList Colonne(int colonne) const
    {
        QStringList t;
        for (int i = 0; i < fen->ModeleDiachro->rowCount(); ++i)
            t << fen->ModeleDiachro->index(i, colonne).data().toString();
        return t;
    }
};

}  // namespace

TEST_F(OngletDiachro, RowsInTheComputationsOrderAndTheirSigns)
{
    TFenStatPart& f = ChargeDiachro();
    EXPECT_EQ(f.FenPartPageFond->currentWidget(), f.TabSpecDiachro);
    EXPECT_EQ(Colonne(0), (QStringList{"x", "w", "z", "y"}));
    EXPECT_EQ(Colonne(1), (QStringList{"10", "12", "6", "8"}));
    EXPECT_EQ(Colonne(3), (QStringList{"+7", "+2", "+0", "-3"}));
    const auto couleur = [&](int ligne) {
        return f.ModeleDiachro->index(ligne, 3).data(Qt::ForegroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(couleur(2), QColor(0, 0, 255));
    EXPECT_EQ(couleur(3), QColor(255, 0, 0));
    const QStringList entetes{"[96/0]", "F       ", "f       ", "S       "};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(f.ModeleDiachro->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), entetes[c]);
    const int largeurs[] = {200, 50, 50, 50};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(f.GridDiachro->columnWidth(c), largeurs[c]);

    // A result without records shows the header alone.
    f.ChargeSpecDiachro(std::make_unique<PrimSpec>(partition.get(), 1, 5, -50, 1));
    EXPECT_EQ(f.ModeleDiachro->rowCount(), 0);
}

TEST_F(OngletDiachro, HeaderClicks)
{
    TFenStatPart& f = ChargeDiachro();
    f.GridDiachroExit();
    f.GridDiachroMouseUp(3, 0);  // no press since the grid lost the focus
    EXPECT_EQ(f.ModeleDiachro->Critere(), 0);
    f.GridDiachroMouseDown();
    struct Clic {
        int32_t colonne, critere;
        QStringList ordre;
    };
    const Clic clics[] = {
        {0, 1, {"x", "w", "z", "y"}}, {0, 0, {"x", "w", "z", "y"}}, {3, 7, {"y", "z", "w", "x"}},
        {3, 6, {"x", "w", "z", "y"}}, {1, 2, {"w", "x", "y", "z"}}, {1, 3, {"z", "y", "x", "w"}},
        {2, 4, {"x", "z", "w", "y"}}, {2, 5, {"y", "w", "z", "x"}},
    };
    for (const Clic& c : clics) {
        f.GridDiachroMouseUp(c.colonne, 0);
        EXPECT_EQ(f.ModeleDiachro->Critere(), c.critere) << c.colonne;
        EXPECT_EQ(Colonne(0), c.ordre) << c.critere;
    }
    f.GridDiachroExit();
    f.GridDiachroMouseUp(3, 0);
    EXPECT_EQ(f.ModeleDiachro->Critere(), 5);
}

TEST_F(OngletDiachro, TheMenuNamesTheRowsTermAndReplacedSegmentsTakeAResultNamingOne)
{
    TFenStatPart& f = ChargeDiachro();
    const int32_t nbart = base->base->Nbart();
    const int32_t x = base->num("x"), w = base->num("w"), z = base->num("z"), y = base->num("y");
    VerifieMenu(f, {{0, {}}, {1, {x}}, {2, {w}}, {3, {z}}, {4, {y}}, {5, {}}});
    // Forms only: the result stays.
    const PrimSpec* formes = f.SpecDiachro();
    f.OublieSegments(nbart);
    EXPECT_EQ(f.SpecDiachro(), formes);
    EXPECT_EQ(f.ModeleDiachro->rowCount(), 4);

    auto r = std::make_unique<PrimSpec>(partition.get(), 1, 5, -50, 1);
    r->ListeSpec = {{x, 10, 5, 7}, {nbart + 2, 3, 2, 2}};
    const PrimSpec* avecSegment = r.get();
    f.ChargeSpecDiachro(std::move(r));
    f.OublieSegments(nbart + 2);
    EXPECT_EQ(f.SpecDiachro(), avecSegment);
    EXPECT_EQ(f.ModeleDiachro->rowCount(), 2);
    f.OublieSegments(nbart);
    EXPECT_EQ(f.SpecDiachro(), nullptr);
    EXPECT_EQ(f.ModeleDiachro->rowCount(), 0);
    f.PopupMenuDicNumPopup(1);
    EXPECT_TRUE(f.TermesCourants().empty());
}
