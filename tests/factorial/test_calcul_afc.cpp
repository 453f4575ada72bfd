// A correspondence analysis run through the tools folder: the engine's results against an
// independent analysis of the same table, what an earlier run leaves behind, and every way a
// run can fail.

#include "AFCEssai.h"
#include "../engine/outils.h"

#include "CalculAFC.h"

#include <QFileInfo>

#include <cmath>

namespace {

// Each test writes a small base from a table of counts, then takes a tools folder through Prepare,
// which accepts or refuses the table, and Execute, which runs the engine and fills the results.
// The first two tests use the installed engine and compare its figures with a reference analysis;
// the last two put a shell script, or nothing, in its place to control what a run leaves behind.
TEST(CalculAFC, TheEngineAnalysesTheTableOfThePartition)
{
    const essai::Comptes c = essai::TableAleatoire(30, 6, 11, 60);
    // Part 4 is left out in the middle, not at the end, so that the numbering of parts and that of
    // the active ones differ after it.
    const std::vector<uint8_t> actives = {1, 1, 1, 1, 0, 1};
    essai::BaseTable b(c, actives);
    essai::DossierOutils outils;
    const CalculAFC calcul(outils.Chemin());
    ASSERT_EQ(calcul.Prepare(TableCadon(*b.partition, 30), 4, 6), RefusCadon::Aucun);
    ResultatsAFC r;
    const EchecAFC e = calcul.Execute(*b.partition, r);
    ASSERT_FALSE(e.echec()) << e.genre << " " << e.raison.toStdString();

    // The reference gets the active columns only, its rows in the base's order.
    const essai::Reference ref = essai::analyse(b.ParEntree(actives));
    // Five active parts: four eigenvalues, and the four factors on every part.
    ASSERT_EQ(r.valeurs.Nombre(), 4);
    ASSERT_EQ(r.points.p, 4);
    double somme = 0;
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(r.valeurs.valeurs[size_t(k)], ref.valeurs[size_t(k)], 1e-6) << k;
        somme += r.valeurs.pourcentages[size_t(k)];
    }
    EXPECT_NEAR(somme, 100.0, 0.03);
    // Active part j is column a of the reference; a factor's sign is free.
    for (int32_t k = 0; k < 4; ++k) {
        // Part 0 is active and is column 0 on both sides, so it settles the sign for the whole
        // factor; a sign taken part by part would hide a wrong one.
        const double signe = (r.points.coord[size_t(k)][0] * ref.colonnes[0][size_t(k)] < 0) ? -1 : 1;
        for (size_t j = 0, a = 0; j < actives.size(); ++j) {
            if (!actives[j])
                continue;
            // Part 5 is compared with column 4, since part 4 does not advance a. The tolerance is
            // wider than for the eigenvalues because coordinates are written with five decimals.
            EXPECT_NEAR(r.points.coord[size_t(k)][j], signe * ref.colonnes[a][size_t(k)], 2e-4) << j << " " << k;
            ++a;
        }
    }
    EXPECT_EQ(std::string(r.points.type.begin(), r.points.type.end()), "111101");
}

// Fewer forms than parts: the engine lists more eigenvalues than the table has factors, and the
// analysis still reaches its results, those eigenvalues 0 and the others the reference's.
TEST(CalculAFC, ATableOfLowerRankThanItsEigenvalueCountIsAnalysed)
{
    struct Cas {
        int ni, nj;
        unsigned graine;
    };
    // A table of 4 forms by 6 parts has at most 3 factors but lists 5 eigenvalues, so the last 2
    // must be 0; 10 by 12 lists 11, of which 9 can differ from 0.
    std::vector<Cas> cas{{4, 6, 1}, {3, 5, 2}};
    for (unsigned g = 0; g < 8; ++g)
        cas.push_back({10, 12, 20 + g});
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.ni) + " x " + std::to_string(c.nj) + " draw " + std::to_string(c.graine));
        essai::BaseTable b(essai::TableAleatoire(c.ni, c.nj, c.graine));
        essai::DossierOutils outils;
        const CalculAFC calcul(outils.Chemin());
        ASSERT_EQ(calcul.Prepare(TableCadon(*b.partition, c.ni), 2, c.nj), RefusCadon::Aucun);
        ResultatsAFC r;
        const EchecAFC e = calcul.Execute(*b.partition, r);
        ASSERT_FALSE(e.echec()) << e.genre << " " << e.lecture.genre << " line " << e.lecture.ligne;

        const essai::Reference ref = essai::analyse(b.ParEntree());
        ASSERT_EQ(r.valeurs.Nombre(), std::min(15, c.nj - 1));
        double somme = 0;
        for (int32_t k = 0; k < r.valeurs.Nombre(); ++k) {
            // With fewer forms than parts, the forms less one bound the number of factors. Beyond
            // that the value must be exactly 0, with no tolerance for a small residue.
            if (k < c.ni - 1)
                EXPECT_NEAR(r.valeurs.valeurs[size_t(k)], ref.valeurs[size_t(k)], 1e-6) << k;
            else
                EXPECT_EQ(r.valeurs.valeurs[size_t(k)], 0.0) << k;
            somme += r.valeurs.pourcentages[size_t(k)];
        }
        // Each percentage may be off by half of its second decimal: 11 values allow 0.055 either
        // way.
        EXPECT_LE(somme, 100.0 + 0.005 * r.valeurs.Nombre());
        EXPECT_GE(somme, 100.0 - 0.005 * r.valeurs.Nombre());
        EXPECT_EQ(r.points.n, c.nj);
    }
}

TEST(CalculAFC, ARefusedTableRemovesNothingAndARunStartsWithoutEarlierResults)
{
    essai::BaseTable b(essai::TableAleatoire(8, 4, 5));
    // No engine is copied in, so the folder holds only what this test puts there, which the exact
    // listing at the end relies on.
    essai::DossierOutils outils(false);
    for (const char* nom : {"coor_co.txt", "vp15.txt", "coor_li.txt", "corsor.txt"})
        outils.Ecrit(nom, "d'avant\r\n");
    const CalculAFC calcul(outils.Chemin());
    // One factor is too few, and the refusal comes before the folder is touched: the old results
    // stay and no cadon.txt appears.
    EXPECT_EQ(calcul.Prepare(TableCadon(*b.partition, 8), 1, 4), RefusCadon::Facteurs);
    for (const char* nom : {"coor_co.txt", "vp15.txt", "coor_li.txt", "corsor.txt"})
        EXPECT_EQ(outils.Lit(nom), "d'avant\r\n") << nom;
    EXPECT_FALSE(QFileInfo::exists(outils.Fichier("cadon.txt")));

    // The engine sees its input and none of the earlier results.
    outils.Script("ls > vu.txt");
    ASSERT_EQ(calcul.Prepare(TableCadon(*b.partition, 8), 3, 4), RefusCadon::Aucun);
    ResultatsAFC r;
    // The script succeeds but writes no vp15.txt; the old one, had it survived, would have been
    // there to read.
    EXPECT_EQ(calcul.Execute(*b.partition, r).genre, EchecAFC::SansValeurs);
    // The shell creates vu.txt before ls starts, so the listing includes it.
    EXPECT_EQ(outils.Lit("vu.txt"), "cadon.txt\nfacalc\nvu.txt\n");
}

TEST(CalculAFC, EveryFailureOfTheRunIsTold)
{
    struct Cas {
        const char* nom;
        QByteArray script;  // empty: no engine at all
        EchecAFC::Genre genre;
        ErreurLecture::Genre lecture;
    };
    // Two eigenvalues with their shares: 0.2 out of 0.3 gives 66.67. The doubled backslashes leave
    // the escapes for the shell's printf to turn into line ends.
    const QByteArray vp = "printf '  2\\r\\n   1      0.20000000 66.67\\r\\n   2      0.10000000 33.33\\r\\n' > vp15.txt\n";
    const QByteArray tete = "printf '    4    2\\r\\n(6x, 2a4,4x, 2f9.5, 4x, 30f9.5)\\r\\n' > coor_co.txt\n";
    // c1 must be nine characters wide to fill its f9.5 field. Rows are appended, so the heading,
    // which truncates the file, has to come first.
    const auto ligne = [](const char* nom, const char* c1) {
        return QByteArray("printf '    1 ") + nom + "           0.25000  0.10000    " + c1 + "  0.10000\\r\\n' >> coor_co.txt\n";
    };
    // Three rows where the heading announces four: a case adds the last one, good or bad, or
    // leaves it out.
    const QByteArray trois = tete + ligne("0", "  0.10000") + ligne("1", "  0.20000") + ligne("2", "  0.30000");
    // A script killed by a signal counts as not launched, unlike one that exits with a status. The
    // last case shows that the same files, once complete, are accepted, so the failures above it
    // come from the one thing each changes.
    const Cas cas[] = {
        {"no engine", "", EchecAFC::NonLance, ErreurLecture::Aucune},
        {"killed", "kill -9 $$", EchecAFC::NonLance, ErreurLecture::Aucune},
        {"status 3", "printf ' *** facalc stopped: the work pool is too small\\r\\n' > corsor.txt; exit 3",
         EchecAFC::Statut, ErreurLecture::Aucune},
        {"no eigenvalues", "exit 0", EchecAFC::SansValeurs, ErreurLecture::Aucune},
        {"no column table", vp, EchecAFC::Resultats, ErreurLecture::Absent},
        {"asterisks", vp + trois + ligne("3", "*********"), EchecAFC::Resultats, ErreurLecture::Etoiles},
        {"a part missing", vp + trois, EchecAFC::Resultats, ErreurLecture::Illisible},
        {"the run that works", vp + trois + ligne("3", "  0.40000"), EchecAFC::Aucun, ErreurLecture::Aucune},
    };
    essai::BaseTable b(essai::TableAleatoire(8, 4, 5));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new folder for each case keeps one script and its output from reaching the next.
        essai::DossierOutils outils(false);
        if (!c.script.isEmpty())
            outils.Script(c.script);
        const CalculAFC calcul(outils.Chemin());
        ASSERT_EQ(calcul.Prepare(TableCadon(*b.partition, 8), 3, 4), RefusCadon::Aucun);
        ResultatsAFC r;
        const EchecAFC e = calcul.Execute(*b.partition, r);
        EXPECT_EQ(e.genre, c.genre);
        EXPECT_EQ(e.lecture.genre, c.lecture);
        // The reason is the line of corsor.txt without its "*** facalc stopped:" prefix and line
        // end.
        if (c.genre == EchecAFC::Statut) {
            EXPECT_EQ(e.statut, 3);
            EXPECT_EQ(e.raison, QStringLiteral("the work pool is too small"));
        }
    }
}

}  // namespace
