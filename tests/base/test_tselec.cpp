/*
 * Checks a selection made of one interval and two texts: which positions it contains, the interval
 * list it returns, and the texts and memo it carries.
 */
#include "TSelecIntervalle.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>

TEST(TSelecIntervalle, ContainsTheHalfOpenIntervalItWasBuiltOn)
{
    const TSelecIntervalle s(QStringLiteral("Hugo"), QStringLiteral("1830-1840"), 10, 20);
    struct Cas {
        int32_t position;
        bool dedans;
    };
    // With bounds 10 and 20, 19 is the last position inside and 20 is already out.
    for (const Cas c : {Cas{9, false}, Cas{10, true}, Cas{15, true}, Cas{19, true}, Cas{20, false},
                        Cas{-1, false}}) {
        EXPECT_EQ(s.ContientPosition(c.position), c.dedans) << c.position;
    }
    EXPECT_EQ(s.RetourneNbElements(), 0);
    // Stops the test here on an empty list, since the next lines index element 0.
    ASSERT_EQ(s.ListeDIntervalle().size(), 1u);
    EXPECT_EQ(s.ListeDIntervalle()[0].getDebut(), 10);
    EXPECT_EQ(s.ListeDIntervalle()[0].getFin(), 20);
}

TEST(TSelecIntervalle, AnEmptyOrReversedIntervalContainsNothing)
{
    // If 8 and 3 were swapped into order, positions 3 to 7 would match and fail the loop below.
    for (const auto& [debut, fin] : {std::pair{5, 5}, std::pair{8, 3}}) {
        const TSelecIntervalle s(QString(), QString(), debut, fin);
        for (int32_t p = -1; p <= 10; ++p)
            EXPECT_FALSE(s.ContientPosition(p)) << debut << " " << fin << " " << p;
    }
}

TEST(TSelecIntervalle, KeepsItsTextsAndAFreshEmptyMemo)
{
    // Read before construction, so the memo's time must fall between this reading and a later one;
    // equal times pass.
    const QDateTime avant = QDateTime::currentDateTime();
    auto s = std::make_unique<TSelecIntervalle>(QStringLiteral("a & b"), QStringLiteral("<c>"), 0, 4);
    const TSelec& interface = *s;
    EXPECT_EQ(interface.RetourneTexte1(), QStringLiteral("a & b"));
    EXPECT_EQ(interface.RetourneTexte2(), QStringLiteral("<c>"));
    EXPECT_TRUE(interface.RetourneMemo().getTexte().isEmpty());
    EXPECT_GE(interface.RetourneMemo().getDateHeure(), avant);
    EXPECT_LE(interface.RetourneMemo().getDateHeure(), QDateTime::currentDateTime());

    s->AffecteTexte1(QStringLiteral("Zola"));
    EXPECT_EQ(s->RetourneTexte1(), QStringLiteral("Zola"));
    EXPECT_EQ(s->RetourneTexte2(), QStringLiteral("<c>"));
}
