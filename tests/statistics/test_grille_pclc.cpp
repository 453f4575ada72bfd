// The principal characteristics grid: its figures, bars and clicks.

#include "StatPartEssai.h"

#include "ModeleStatPart.h"
#include "RapportStatPart.h"

using essai::StatPartTest;

namespace {

// Part a: le chat le; part b: chat dort; part c: le le le vite. Forms by frequency:
// le 0 (5), chat 1 (2), dort 2 (1), vite 3 (1).
const QString kTroisParties = QStringLiteral("<k=a> le chat le <k=b> chat dort <k=c> le le le vite");

QStringList ligne(const ModelePCLC& m, int32_t r)
{
    QStringList l;
    for (int c = 0; c < ModelePCLC::kNbColonnes; ++c)
        l << m.TexteCellule(c, r);
    return l;
}

}  // namespace

TEST_F(StatPartTest, ThreePartGridShowsTheHandCountedFigures)
{
    ModelePCLC m(&Partitionne(kTroisParties), &messages);
    ASSERT_EQ(m.NbLignesGrille(), 5);
    EXPECT_EQ(ligne(m, 0), (QStringList{"", "N", "[207/0]", "[112/0]", "[113/0]", "[114/0]", "[115/0]", "[116/0]",
                                        "[112/0]"}));
    EXPECT_EQ(ligne(m, 1), (QStringList{"", "1", "a", "3", "2", "1", "2", "le", ""}));
    // Two forms reach the highest count of part b: the one with the lower entry number shows.
    EXPECT_EQ(ligne(m, 2), (QStringList{"", "2", "b", "2", "2", "2", "1", "chat", ""}));
    EXPECT_EQ(ligne(m, 3), (QStringList{"", "3", "c", "4", "2", "1", "3", "le", ""}));
    EXPECT_EQ(ligne(m, 4), (QStringList{"", "T", "[150/0]", "9", "4", "2", "5", "le", ""}));
    EXPECT_EQ(m.TailleMax(), 4);

    // Percentages: sizes and forms on the largest part (4), hapaxes and highest frequency on the
    // part's own size; truncated.
    const struct {
        int32_t mesure;
        int32_t attendus[3];
        TCouleur couleur;
    } barres[] = {
        {3, {75, 50, 100}, CouleurRGB(0, 0, 255)},
        {4, {50, 50, 50}, CouleurRGB(0, 128, 0)},
        {5, {33, 100, 25}, CouleurRGB(128, 0, 0)},
        {6, {66, 50, 75}, CouleurRGB(128, 128, 0)},
    };
    for (const auto& b : barres) {
        m.FixeMesureBarre(b.mesure);
        EXPECT_EQ(m.TexteCellule(8, 0), QStringLiteral("[%1/0]").arg(109 + b.mesure));
        for (int32_t j = 0; j < 3; ++j) {
            EXPECT_EQ(PourcentageBarre(*partition, b.mesure, j, 4), b.attendus[j]) << b.mesure << " " << j;
            EXPECT_EQ(m.data(m.index(j, 8), RoleBarre).toInt(), b.attendus[j]);
        }
        EXPECT_EQ(m.data(m.index(0, 8), RoleCouleurBarre).toUInt(), b.couleur);
    }
    // The totals row has no bar, and another measure none either.
    EXPECT_EQ(m.data(m.index(3, 8), RoleBarre).toInt(), -1);
    EXPECT_EQ(PourcentageBarre(*partition, 7, 0, 4), -1);
    EXPECT_EQ(LongueurBarre(75, 200), 150);
    EXPECT_EQ(LongueurBarre(33, 100), 33);
}

TEST_F(StatPartTest, KeyWithOnePartMakesAThreeRowGridAtFullBar)
{
    ModelePCLC m(&Partitionne(QStringLiteral("<k=seul> a b a")), &messages);
    ASSERT_EQ(m.NbLignesGrille(), 3);
    EXPECT_EQ(m.TexteCellule(2, 1), QStringLiteral("seul"));
    EXPECT_EQ(m.TexteCellule(1, 2), QStringLiteral("T"));
    EXPECT_EQ(PourcentageBarre(*partition, 3, 0, m.TailleMax()), 100);
}

TEST_F(StatPartTest, PartsWithoutOccurrencesHaveNoBarInsteadOfADivisionByZero)
{
    // Part a holds only punctuation; part b one form.
    Partitionne(QStringLiteral("<k=a> . <k=b> x"));
    EXPECT_EQ(PourcentageBarre(*partition, 5, 0, 1), -1);
    EXPECT_EQ(PourcentageBarre(*partition, 6, 0, 1), -1);
    EXPECT_EQ(PourcentageBarre(*partition, 3, 0, 1), 0);
    EXPECT_EQ(PourcentageBarre(*partition, 6, 1, 1), 100);
    // No part with a form: no size bar anywhere.
    Partitionne(QStringLiteral("<k=a> . <k=b> ;"));
    ModelePCLC m(partition.get(), &messages);
    EXPECT_EQ(m.TailleMax(), 0);
    for (int32_t mesure : {3, 4, 5, 6})
        for (int32_t j = 0; j < 2; ++j)
            EXPECT_EQ(PourcentageBarre(*partition, mesure, j, 0), -1);
}

TEST_F(StatPartTest, APartWithoutFormsShowsNoMostFrequentForm)
{
    // Part a holds only punctuation: its highest frequency is 0 and no form has it, neither in the
    // grid nor in the report; b's is x, and the totals row the corpus's most frequent form.
    Partitionne(QStringLiteral("<k=a> . <k=b> x y x"));
    ModelePCLC m(partition.get(), &messages);
    EXPECT_EQ(m.TexteCellule(6, 1), QStringLiteral("0"));
    EXPECT_EQ(m.TexteCellule(7, 1), QString());
    EXPECT_EQ(m.TexteCellule(7, 2), QStringLiteral("x"));
    EXPECT_EQ(m.TexteCellule(7, 3), QStringLiteral("x"));
    const QString xml = ContenuPCLC(*partition, &messages);
    EXPECT_TRUE(xml.contains(QStringLiteral("<f><c>a</c><c>0</c><c>0</c><c>0</c><c>0</c><c><![CDATA[]]></c></f>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<c><![CDATA[x]]></c></f>"))) << xml.toStdString();
    const QString page = PagePCLC(*partition, QStringLiteral("Parties"), &messages);
    EXPECT_TRUE(page.contains(QStringLiteral("<td align=\"right\">0<td>\n<tr>"))) << page.toStdString();
}

TEST_F(StatPartTest, ClicksToggleActiveAndSelectedFlagsOfPartRowsOnly)
{
    Partition& p = Partitionne(kTroisParties);
    std::set<int32_t> choisies;
    // Header, totals and rows outside the grid change nothing.
    for (int32_t l : {0, 4, 5, -1})
        EXPECT_FALSE(BasculePartie(p, choisies, 3, l));
    EXPECT_EQ(p.PartiesActives, (std::vector<uint8_t>{1, 1, 1}));
    EXPECT_EQ(p.PartiesSelectionnees, (std::vector<uint8_t>{0, 0, 0}));

    EXPECT_TRUE(BasculePartie(p, choisies, 5, 2));
    EXPECT_TRUE(BasculePartie(p, choisies, 2, 3));
    EXPECT_EQ(p.PartiesSelectionnees, (std::vector<uint8_t>{0, 1, 1}));
    EXPECT_EQ(choisies, (std::set<int32_t>{1, 2}));
    // Making a selected part inactive deselects it; an inactive part cannot be selected.
    EXPECT_TRUE(BasculePartie(p, choisies, 0, 2));
    EXPECT_EQ(p.PartiesActives, (std::vector<uint8_t>{1, 0, 1}));
    EXPECT_EQ(p.PartiesSelectionnees, (std::vector<uint8_t>{0, 0, 1}));
    BasculePartie(p, choisies, 8, 2);
    EXPECT_EQ(p.PartiesSelectionnees, (std::vector<uint8_t>{0, 0, 1}));
    EXPECT_EQ(choisies, (std::set<int32_t>{2}));
    // Active again, it can be selected again; clicking it twice deselects it.
    BasculePartie(p, choisies, 0, 2);
    BasculePartie(p, choisies, 1, 2);
    BasculePartie(p, choisies, 1, 2);
    EXPECT_EQ(p.PartiesSelectionnees, (std::vector<uint8_t>{0, 0, 1}));
}

TEST_F(StatPartTest, BarColumnTakesTheRestOfTheGridButNeverANegativeWidth)
{
    EXPECT_EQ(LargeurColonneBarre(1000), 260);
    EXPECT_EQ(LargeurColonneBarre(820), 80);
    EXPECT_EQ(LargeurColonneBarre(500), 80);
    EXPECT_EQ(LargeurColonneBarre(0), 80);
}
