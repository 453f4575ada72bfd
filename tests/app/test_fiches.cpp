/*
 * Checks the registry of sheets in gestionnaireFiches14, where a sheet sits at a pair of page and
 * tab. A sheet gets an identifier when it is registered and a separate display number when it is
 * first shown, and the lookups take one or the other. The manager also holds a current pair and a
 * history of visited sheets with a position in it, and the tests drive these through showing,
 * fixing, recording and stepping. Each test builds its own manager, so identifiers start at 0 in
 * each.
 */
#include "gestionnaireFiches14.h"

#include <gtest/gtest.h>

namespace {

using Historique = std::vector<int32_t>;

// n sheets on page 1, tab i for sheet i, none shown.
void Enregistre(gestionnaireFiches14& g, int32_t n)
{
    // On a fresh manager the identifier equals the tab, so the history tests can use one number
    // for both.
    for (int32_t i = 0; i < n; ++i)
        g.AjouteFiche(QStringLiteral("VENTIL"), QStringLiteral("auteur"),
                      QStringLiteral("fiche %1").arg(i), 1, i, 0, false);
}

TEST(FichesTest, IdentifiersInRegistrationOrderDisplayNumbersInDisplayOrder)
{
    gestionnaireFiches14 g;
    g.AjouteFiche("CARTE_SECTIONS", "CORPUS", "Carte", 1, 0, 7, false);
    g.AjouteFiche("CONCORDANCES", "CORPUS", "Concordances", 1, 1, 0, false);
    g.AjouteFiche("STATS_PART", "auteur", "Statistiques", 2, 0, 0, true);
    // The third sheet was registered as shown and already holds display number 0, so this one gets
    // 1.
    g.MontreFiche(1, 0);
    g.MontreFiche(2, 0);  // shown again: keeps its number

    EXPECT_EQ(g.RetourneIdFiche(1, 0), 0);
    EXPECT_EQ(g.RetourneIdFiche(1, 1), 1);
    EXPECT_EQ(g.RetourneIdFiche(2, 0), 2);
    EXPECT_EQ(g.RetourneIdFiche(3, 0), -1);
    EXPECT_EQ(g.RetourneNumeroFiche(2), 0);
    EXPECT_EQ(g.RetourneNumeroFiche(0), 1);
    // A sheet that was never shown and an identifier that does not exist both give -1.
    EXPECT_EQ(g.RetourneNumeroFiche(1), -1);
    EXPECT_EQ(g.RetourneNumeroFiche(3), -1);
    EXPECT_EQ(g.RetourneNbFichesAffichees(), 2);
    EXPECT_TRUE(g.EstAffichee(2, 0));
    EXPECT_FALSE(g.EstAffichee(1, 1));
    EXPECT_FALSE(g.EstAffichee(5, 5));

    // From here the argument is a display number, not an identifier: number 1 is sheet 0, the
    // second one shown.
    EXPECT_EQ(g.RetourneIdNumero(1), 0);
    EXPECT_EQ(g.RetourneIdNumero(2), -1);
    EXPECT_EQ(g.RetournePositionFiche(0), (PositionFiche{2, 0}));
    EXPECT_EQ(g.RetournePositionFiche(9), (PositionFiche{0, 0}));
    EXPECT_EQ(g.RetourneTypeFiche(1), QStringLiteral("CARTE_SECTIONS"));
    EXPECT_EQ(g.RetourneTypeFiche(5), QString());
    EXPECT_EQ(g.RetourneTitreFiche(0), QStringLiteral("Statistiques"));
    EXPECT_EQ(g.Fiches()[0].extra, 7);

    // The current sheet is the last shown.
    EXPECT_EQ(g.RetourneIdCourant(), 2);
    // For the title, -1 stands for the current sheet; the type and position lookups give it no
    // such meaning.
    EXPECT_EQ(g.RetourneTitreFiche(-1), QStringLiteral("Statistiques"));
    EXPECT_EQ(g.RetournePartitionCourante(), QStringLiteral("auteur"));
    EXPECT_EQ(g.RetournePageCourante(), 2);
    EXPECT_EQ(g.RetournePagePartition("CORPUS"), 1);
    EXPECT_EQ(g.RetournePagePartition("auteur"), 2);
    // Partition names are compared with their case.
    EXPECT_EQ(g.RetournePagePartition("Auteur"), -1);
}

// A sheet never shown has -1 as its display number, so a lookup of -1 must not match it by
// accident.
TEST(FichesTest, NegativeDisplayNumbersNameNoSheet)
{
    gestionnaireFiches14 g;
    g.AjouteFiche("AFC", "auteur", "jamais montree", 2, 3, 0, false);
    EXPECT_EQ(g.RetourneTypeFiche(-1), QString());
    EXPECT_EQ(g.RetourneIdNumero(-1), -1);
    EXPECT_EQ(g.RetournePositionFiche(-1), (PositionFiche{0, 0}));
    EXPECT_EQ(g.RetourneTitreFiche(-1), QString());  // nothing current yet
}

TEST(FichesTest, CurrentSheetFollowsThePair)
{
    gestionnaireFiches14 g;
    g.AjouteFiche("PARETO", "CORPUS", "Pareto", 1, 3, 0, false);
    EXPECT_EQ(g.RetournePartitionCourante(), QStringLiteral("CORPUS"));  // even when not shown
    g.AjouteFiche("AFC", "auteur", "AFC", 2, 2, 0, false);
    EXPECT_EQ(g.RetournePartitionCourante(), QStringLiteral("auteur"));

    g.FixeFicheCourante(1, 3);
    EXPECT_EQ(g.RetourneIdCourant(), 0);
    EXPECT_EQ(g.RetournePartitionCourante(), QStringLiteral("CORPUS"));
    EXPECT_EQ(g.RetourneTitreFiche(-1), QStringLiteral("Pareto"));
    EXPECT_EQ(g.RetourneNbFichesAffichees(), 0);  // fixing is not showing

    g.MontreFiche(4, 4);  // no sheet there: only the pair moves
    EXPECT_EQ(g.PaireCourante(), (PositionFiche{4, 4}));
    EXPECT_EQ(g.RetourneIdCourant(), 0);
    // The page follows the pair, which holds no sheet, while the current identifier above still
    // names the last valid one.
    EXPECT_EQ(g.RetournePageCourante(), -1);
    EXPECT_EQ(g.RetourneNbFichesAffichees(), 0);
}

TEST(FichesTest, HistoryWrapsAroundBothWays)
{
    gestionnaireFiches14 g;
    Enregistre(g, 10);
    for (int32_t i : {5, 7, 9})
        g.AjouteHistorique(1, i);
    EXPECT_EQ(g.Historique(), (Historique{5, 7, 9}));
    EXPECT_EQ(g.PositionHistorique(), 2);
    // From the last position, 2, the next step wraps to position 0; the step back after it wraps
    // to 2 again.
    EXPECT_EQ(g.FicheSuivante(), (PositionFiche{1, 5}));
    EXPECT_EQ(g.FichePrecedente(), (PositionFiche{1, 9}));
    EXPECT_EQ(g.FichePrecedente(), (PositionFiche{1, 7}));
    EXPECT_EQ(g.FichePrecedente(), (PositionFiche{1, 5}));
    EXPECT_EQ(g.FichePrecedente(), (PositionFiche{1, 9}));
}

TEST(FichesTest, RecordingScenarios)
{
    struct Cas {
        const char* nom;
        Historique avant;
        int32_t position;  // history position before recording
        bool inserer;
        int32_t onglet;    // sheet recorded (page 1); 20 has no sheet
        Historique apres;
        int32_t positionApres;
    };
    // Appending goes to the end even from the middle and drops nothing. Inserting goes just after
    // the position, and when the sheet is already the next entry, as 9 after 7, only the position
    // moves.
    const Cas cas[] = {
        {"append at the end", {5, 7, 9}, 2, false, 8, {5, 7, 9, 8}, 3},
        {"append from the middle", {5, 7, 9}, 1, false, 8, {5, 7, 9, 8}, 3},
        {"insert after the middle", {5, 7, 9}, 1, true, 8, {5, 7, 8, 9}, 2},
        {"insert at the end appends", {5, 7, 9}, 2, true, 8, {5, 7, 9, 8}, 3},
        {"same sheet twice", {5, 7, 9}, 2, false, 9, {5, 7, 9}, 2},
        {"insert what is current", {5, 7, 9}, 1, true, 7, {5, 7, 9}, 1},
        {"insert what follows", {5, 7, 9}, 1, true, 9, {5, 7, 9}, 2},
        {"insert after the first", {5, 7, 9}, 0, true, 3, {5, 3, 7, 9}, 1},
        {"empty history", {}, -1, true, 4, {4}, 0},
        {"no sheet at the pair", {5, 7, 9}, 1, false, 20, {5, 7, 9}, 1},
        {"no sheet, inserted", {5, 7, 9}, 1, true, 20, {5, 7, 9}, 1},
    };
    for (const Cas& c : cas) {
        gestionnaireFiches14 g;
        Enregistre(g, 10);
        for (int32_t id : c.avant)
            g.AjouteHistorique(1, id);
        // Recording leaves the position on the last entry, so it is walked back. The test is
        // "greater than" because a step back from 0 would wrap; with an empty history, -1 is not
        // above -1 and no step is taken.
        while (g.PositionHistorique() > c.position)
            g.FichePrecedente();
        ASSERT_EQ(g.PositionHistorique(), c.position) << c.nom;

        if (c.inserer)
            g.InsereHistorique(1, c.onglet);
        else
            g.AjouteHistorique(1, c.onglet);
        EXPECT_EQ(g.Historique(), c.apres) << c.nom;
        EXPECT_EQ(g.PositionHistorique(), c.positionApres) << c.nom;
    }
}

TEST(FichesTest, EmptyHistoryMovesNowhere)
{
    gestionnaireFiches14 g;
    Enregistre(g, 3);
    // Fixing the current sheet records nothing, so the history stays empty and both steps return
    // the current pair.
    g.FixeFicheCourante(1, 2);
    EXPECT_EQ(g.FichePrecedente(), (PositionFiche{1, 2}));
    EXPECT_EQ(g.FicheSuivante(), (PositionFiche{1, 2}));
    EXPECT_EQ(g.PositionHistorique(), -1);
}

TEST(FichesTest, ResetStartsTheNumberingAgain)
{
    gestionnaireFiches14 g;
    Enregistre(g, 3);
    g.MontreFiche(1, 1);
    g.AjouteHistorique(1, 1);
    g.ReinitialiseFiches();
    EXPECT_TRUE(g.Fiches().empty());
    EXPECT_TRUE(g.Historique().empty());
    EXPECT_EQ(g.PositionHistorique(), -1);
    EXPECT_EQ(g.RetourneNbFichesAffichees(), 0);
    // After a reset the current identifier is 0, not -1, although no sheet is registered.
    EXPECT_EQ(g.RetourneIdCourant(), 0);

    g.AjouteFiche("ACC_VOC", "CORPUS", "Accroissement", 1, 2, 0, true);
    // Three sheets were registered and one shown before the reset; counters that had kept running
    // would give identifier 3 and display number 1.
    EXPECT_EQ(g.RetourneIdFiche(1, 2), 0);
    EXPECT_EQ(g.RetourneNumeroFiche(0), 0);
}

}  // namespace
