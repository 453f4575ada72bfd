#include "AppEssai.h"
#include "LargeurColonnes.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

namespace {

int32_t Somme(const std::vector<int32_t>& v)
{
    return std::accumulate(v.begin(), v.end(), int32_t(0));
}

}  // namespace

// Columns that fit keep their widths; short of room, each keeps at least what its texts need and
// the room left fills the view, none past its own width; where even the needs do not fit, those.
TEST(RepartitPlace, ColumnsGiveUpTheirSpareRoomAndNeverTheirNeeds)
{
    struct Cas {
        std::vector<int32_t> voulues, besoins;
        int32_t place;
        std::vector<int32_t> attendues;
    };
    const Cas cas[] = {
        {{30, 200, 100}, {20, 120, 60}, 400, {30, 200, 100}},
        {{30, 200, 100}, {20, 120, 160}, 400, {30, 200, 160}},
        {{30, 200, 100}, {20, 120, 60}, 200, {20, 120, 60}},
        {{30, 200, 100}, {20, 120, 60}, 150, {20, 120, 60}},
        // 30 pixels left over the needs: the two columns with room to give share them.
        {{20, 200, 100}, {20, 120, 60}, 230, {20, 135, 75}},
        // The column with the least room to give takes all of it, the rest goes to the other.
        {{20, 200, 65}, {20, 120, 60}, 230, {20, 145, 65}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(RepartitPlace(c.voulues, c.besoins, c.place), c.attendues);
    }
    std::mt19937 alea(7);
    for (int essai = 0; essai < 500; ++essai) {
        const size_t n = 1 + alea() % 9;
        std::vector<int32_t> voulues(n), besoins(n);
        for (size_t i = 0; i < n; ++i) {
            voulues[i] = int32_t(alea() % 300);
            besoins[i] = int32_t(alea() % 300);
        }
        const int32_t place = int32_t(alea() % 2000);
        const std::vector<int32_t> l = RepartitPlace(voulues, besoins, place);
        ASSERT_EQ(l.size(), n);
        int32_t pleines = 0;
        for (size_t i = 0; i < n; ++i) {
            EXPECT_GE(l[i], besoins[i]);
            EXPECT_LE(l[i], std::max(voulues[i], besoins[i]));
            pleines += std::max(voulues[i], besoins[i]);
        }
        if (pleines <= place)
            EXPECT_EQ(Somme(l), pleines);
        else if (Somme(besoins) <= place)
            EXPECT_EQ(Somme(l), place);
        else
            EXPECT_EQ(l, besoins);
    }
}

// Among many texts of one length the widest is found ("WWWW" among a thousand numbers), and a longer
// text however narrow its characters.
TEST(LargeurPlusLongs, TheWidestOfManyTextsOfOneLengthIsMeasured)
{
    essai::AppEssai();
    const QFontMetrics mesure(QFont(QStringLiteral("DejaVu Sans"), 10));
    std::vector<QString> codes;
    for (int i = 0; i < 1000; ++i)
        codes.push_back(QString::number(1000 + i));
    for (const std::vector<QString>& textes :
         {codes, [&] { auto t = codes; t[700] = QStringLiteral("WWWW"); return t; }(),
          [&] { auto t = codes; t.push_back(QStringLiteral("1111111111")); return t; }()}) {
        int32_t oracle = 0;
        for (const QString& t : textes)
            oracle = std::max(oracle, int32_t(mesure.horizontalAdvance(t)));
        EXPECT_EQ(LargeurPlusLongs(mesure, textes, 3), oracle + 3);
    }
}

// A text shows whole in the width its column was measured for, where the font's advances are
// fractions of a pixel (a desktop that does not hint its fonts) and elidedText alone would cut
// "002D" to "00…"; a narrower cell shortens it.
TEST(TexteDansLargeur, ATextShowsWholeInTheWidthItWasMeasuredFor)
{
    essai::AppEssai();
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(12);
    police.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetrics mesure(police);
    int coupesParQt = 0;
    for (int code = 0; code < 256; ++code) {
        const QString texte = QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper();
        const int32_t largeur = LargeurTextes(mesure, {texte});
        EXPECT_EQ(TexteDansLargeur(mesure, texte, largeur), texte);
        coupesParQt += mesure.elidedText(texte, Qt::ElideRight, largeur) != texte;
        const QString court = TexteDansLargeur(mesure, texte, largeur - 4);
        EXPECT_TRUE(court.endsWith(u'…') && court.size() < texte.size()) << court.toStdString();
    }
    // The fixture holds the trap it guards against.
    EXPECT_GT(coupesParQt, 0);
}
