// Reading the engine's results: the column table and the eigenvalues, taken by column as the
// engine writes them, fields that touch included; asterisks, gaps and stray names are errors.

#include "AFCEssai.h"

#include "CalculAFC.h"
#include "TListePoints.h"
#include "ValeursPropresAFC.h"

#include <cmath>

namespace {

// A line of the column table: flag, name, mass, distance, coordinates, as the engine lays
// them out ("(I5,1X,3A4,2F9.5,4X,30F9.5)").
QByteArray ligneCoord(int drapeau, const char* nom, double masse, double distance, std::initializer_list<double> coord)
{
    // Counted from 0, the mass starts at column 18, the distance at 27 and the coordinates at 40,
    // nine columns each. The widths are minimums: a value such as 26135.362 would print as eleven
    // characters and push the rest of the line along.
    QString l = QString::asprintf("%5d %-4s        %9.5f%9.5f    ", drapeau, nom, masse, distance);
    for (double c : coord)
        l += QString::asprintf("%9.5f", c);
    return l.toLatin1() + "\r\n";
}

QByteArray tableCoord(int n, int p, std::initializer_list<QByteArray> lignes)
{
    QByteArray t = QString::asprintf("%5d%5d\r\n", n, p).toLatin1() + "(6x, 2a4,4x, 2f9.5, 4x, 30f9.5)\r\n";
    for (const QByteArray& l : lignes)
        t += l;
    return t;
}

// The names come out of order on purpose. A coordinate tells where it belongs: the tenths give the
// part and the hundredths the factor, with the second factor negative, so -0.22 is part 2, second
// factor.
const QByteArray kQuatreParties = tableCoord(4, 3, {ligneCoord(1, "2", 0.3, 0.4, {0.21, -0.22, 0.23}),
                                                    ligneCoord(1, "0", 0.1, 0.2, {0.01, -0.02, 0.03}),
                                                    ligneCoord(1, "3", 0.5, 0.6, {0.31, -0.32, 0.33}),
                                                    ligneCoord(0, "1", 0.7, 0.8, {0.11, -0.12, 0.13})});

TEST(TListePoints, EachLineGoesToThePartItNames)
{
    essai::DossierOutils d(false);
    d.Ecrit("coor_co.txt", kQuatreParties);
    TListePoints t(d.Fichier("coor_co.txt"));
    ASSERT_FALSE(t.Erreur().echec());
    EXPECT_EQ(t.n, 4);
    EXPECT_EQ(t.p, 3);
    // Part 1 is on the last line of the file; a table filled in line order would give 0.1 here.
    EXPECT_DOUBLE_EQ(t.masse[1], 0.7);
    EXPECT_DOUBLE_EQ(t.distance[1], 0.8);
    EXPECT_EQ(std::string(t.type.begin(), t.type.end()), "1011");
    // The factor comes first, then the part: third factor of part 3.
    EXPECT_DOUBLE_EQ(t.coord[2][3], 0.33);
    EXPECT_EQ(t.X(), (std::vector<double>{0.01, 0.11, 0.21, 0.31}));
    EXPECT_EQ(t.Y(), (std::vector<double>{-0.02, -0.12, -0.22, -0.32}));
    // The third factor across; the vertical one stays; a factor that is not there changes nothing.
    t.ChoisitAxeX(2);
    // Axes are numbered from 0, so 3 is one past the last of three factors and the vertical axis
    // stays on 1.
    t.ChoisitAxeY(3);
    EXPECT_EQ(t.X(), (std::vector<double>{0.03, 0.13, 0.23, 0.33}));
    EXPECT_EQ(t.AxeY(), 1);
    t.FixePosX(120, 3);
    t.FixePosY(-4, 0);
    // Part 4 does not exist among four parts numbered from 0: the call must leave the positions
    // already set as they are.
    t.FixePosX(1, 4);
    EXPECT_EQ(t.posX[3], 120.0);
    EXPECT_EQ(t.posY[0], -4.0);
}

TEST(TListePoints, FieldsThatFillTheirColumnsAreReadApart)
{
    essai::DossierOutils d(false);
    // A distance and coordinates of nine characters leave no blank before them.
    // Values too wide for five decimals keep the nine columns with fewer, or an exponent.
    d.Ecrit("coor_co.txt", tableCoord(4, 2, {ligneCoord(1, "0", 0.5, 123.45678, {100.12345, -10.5}),
                                             ligneCoord(1, "1", 0.25, 0.1, {-99.99999, 999.99999}),
                                             ligneCoord(1, "2", 0.25, 0.1, {0, 0}),
                                             QByteArray("    1 3           ") + "  0.00003" + "26135.362" + "    "
                                                 + "-150.1235" + "1.500E+10" + "\r\n"}));
    const TListePoints t(d.Fichier("coor_co.txt"));
    ASSERT_FALSE(t.Erreur().echec()) << t.Erreur().ligne;
    // Mass and distance touch here as 0.0000326135.362, which no split on blanks could separate;
    // only the column positions tell where one ends.
    EXPECT_DOUBLE_EQ(t.distance[3], 26135.362);
    EXPECT_DOUBLE_EQ(t.coord[0][3], -150.1235);
    EXPECT_DOUBLE_EQ(t.coord[1][3], 1.5e10);
    EXPECT_DOUBLE_EQ(t.distance[0], 123.45678);
    EXPECT_DOUBLE_EQ(t.coord[0][0], 100.12345);
    EXPECT_DOUBLE_EQ(t.coord[1][0], -10.5);
    // These two touch as well: -99.99999999.99999 is cut after its ninth character.
    EXPECT_DOUBLE_EQ(t.coord[0][1], -99.99999);
    EXPECT_DOUBLE_EQ(t.coord[1][1], 999.99999);
}

TEST(TListePoints, AnUnreadableFileGivesAnEmptyTableAndSaysWhere)
{
    struct Cas {
        const char* nom;
        QByteArray contenu;
        ErreurLecture::Genre genre;
        int32_t ligne;
    };
    // Each replacement below has the width of the text it replaces, so the other fields stay in
    // their columns and only the chosen one can be at fault.
    QByteArray etoiles = kQuatreParties;
    etoiles.replace("  0.23000", "*********");
    QByteArray entete = kQuatreParties;
    entete.replace(0, 5, "*****");
    QByteArray lettre = kQuatreParties;
    lettre.replace(" 0.60000", " 0.6000x");
    // Read as a group separator, the comma once made this coordinate 173.
    QByteArray virgule = kQuatreParties;
    virgule.replace("  0.21000", "    0,173");
    const Cas cas[] = {
        {"asterisks in a coordinate", etoiles, ErreurLecture::Etoiles, 3},
        {"asterisks in the count", entete, ErreurLecture::Etoiles, 1},
        {"a letter in a distance", lettre, ErreurLecture::Illisible, 5},
        {"a decimal comma in a coordinate", virgule, ErreurLecture::Illisible, 3},
        {"a name past the last part",
         tableCoord(2, 2, {ligneCoord(1, "0", 0.5, 0.1, {1, 2}), ligneCoord(1, "2", 0.5, 0.1, {1, 2})}),
         ErreurLecture::Illisible, 4},
        {"a part twice",
         tableCoord(2, 2, {ligneCoord(1, "1", 0.5, 0.1, {1, 2}), ligneCoord(1, "1", 0.5, 0.1, {1, 2})}),
         ErreurLecture::Illisible, 4},
        {"a line missing", tableCoord(3, 2, {ligneCoord(1, "0", 0.5, 0.1, {1, 2})}), ErreurLecture::Illisible, 1},
        {"a coordinate missing", tableCoord(1, 3, {ligneCoord(1, "0", 0.5, 0.1, {1, 2})}), ErreurLecture::Illisible, 3},
        {"an empty file", QByteArray(), ErreurLecture::Illisible, 1},
    };
    essai::DossierOutils d(false);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        d.Ecrit("coor_co.txt", c.contenu);
        const TListePoints t(d.Fichier("coor_co.txt"));
        EXPECT_EQ(t.Erreur().genre, c.genre);
        EXPECT_EQ(t.Erreur().ligne, c.ligne);
        EXPECT_EQ(t.Erreur().fichier, QStringLiteral("coor_co.txt"));
        EXPECT_EQ(t.n, 0);
        EXPECT_EQ(t.p, 0);
        EXPECT_TRUE(t.coord.empty());
        EXPECT_TRUE(t.X().empty());
    }
    const TListePoints absent(d.Fichier("absent.txt"));
    // A file that is not there has its own kind of error, apart from one that cannot be read.
    EXPECT_EQ(absent.Erreur().genre, ErreurLecture::Absent);
}

TEST(LectureColonnes, ARealFieldIsAPlainNumberOrAnError)
{
    const std::pair<const char*, double> nombres[] = {
        {"0.17300", 0.173}, {"-10.5", -10.5}, {"+2.5", 2.5}, {"100.00", 100.0}, {"7", 7.0}, {".5", 0.5}, {"1e-3", 1e-3},
    };
    for (const auto& [texte, attendu] : nombres) {
        // The start value -1 is none of the expected numbers, so a call that returned true without
        // storing its result would show.
        double v = -1;
        ErreurLecture::Genre g = ErreurLecture::Aucune;
        // The field is nine wide and the texts are shorter: a field cut off by the end of the line
        // is still read.
        EXPECT_TRUE(colonnes::Reel(QString::fromLatin1(texte), 0, 9, v, g)) << texte;
        EXPECT_DOUBLE_EQ(v, attendu) << texte;
    }
    // Many of these pass elsewhere as numbers: commas as group separators, hexadecimal, inf and
    // nan. 1e999 has a valid form but exceeds the range of a double, and 12a must not be read as
    // 12.
    for (const char* texte : {"0,173", "1,000", "1.2.3", "1 2", "0x10", "inf", "nan", "--1", "+-1", ".", "-", "1e999",
                              "\u00e9", "12a"}) {
        double v = 0;
        ErreurLecture::Genre g = ErreurLecture::Aucune;
        // One of the samples is not ASCII, hence fromUtf8 here.
        EXPECT_FALSE(colonnes::Reel(QString::fromUtf8(texte), 0, 9, v, g)) << texte;
        EXPECT_EQ(g, ErreurLecture::Illisible) << texte;
    }
}

TEST(TListePoints, ThePairListHoldsItsCountAndItsPairsOnly)
{
    // Built from a count, the list has no table behind it, so X has to return an empty list
    // instead of looking up a factor.
    TListePoints t(10);
    t.AjouteCouple(80, 100);
    t.AjouteCouple(80, 130);
    EXPECT_EQ(t.n, 10);
    EXPECT_TRUE(t.coord.empty());
    EXPECT_TRUE(t.X().empty());
    EXPECT_EQ(t.couples, (std::vector<std::pair<int32_t, int32_t>>{{80, 100}, {80, 130}}));
}

// --- Eigenvalues ---------------------------------------------------------------------------------

TEST(ValeursPropresAFC, PercentagesAreCutToOneDecimalFromWhatIsWritten)
{
    // Cut, not rounded: 23.456 gives 23.4 and 9.99 gives 9.9. The hard cases are 0.30 and 0.70,
    // whose nearest doubles lie just below the written value: cutting the stored number exactly
    // would give 0.2 and 0.6.
    const std::pair<double, float> cas[] = {{23.456, 23.4f}, {9.99, 9.9f}, {0.30, 0.3f},  {0.70, 0.7f},
                                            {100.0, 100.0f}, {0.05, 0.0f}, {12.35, 12.3f}, {57.1, 57.1f}};
    for (const auto& [lu, garde] : cas)
        EXPECT_FLOAT_EQ(ValeursPropresAFC::PourcentageGarde(lu), garde) << lu;
}

TEST(ValeursPropresAFC, ReadsByColumnAndGuardsAnEigenvalueOfZero)
{
    essai::DossierOutils d(false);
    // The eigenvalue ends at its eighth decimal and the percentage takes the six columns after it.
    d.Ecrit("vp15.txt", "  3\r\n   1      0.22642760 99.11\r\n   2      0.00204467  0.89\r\n   3      0.00000000  0.00\r\n");
    const ValeursPropresAFC v(d.Fichier("vp15.txt"));
    ASSERT_FALSE(v.Erreur().echec());
    EXPECT_EQ(v.valeurs, (std::vector<double>{0.2264276, 0.00204467, 0.0}));
    // The kept percentages are cut as well: 0.89 becomes 0.8, not 0.9.
    EXPECT_EQ(v.gardes, (std::vector<float>{99.1f, 0.8f, 0.0f}));
    EXPECT_DOUBLE_EQ(v.racinesInverses[0], 1 / std::sqrt(0.2264276));
    // The inverse root of zero would be infinite; 0 is stored in its place, so whatever is
    // multiplied by it stays finite.
    EXPECT_EQ(v.racinesInverses[2], 0.0);

    // A single eigenvalue: its 100.00 follows the eighth decimal directly.
    d.Ecrit("vp15.txt", "  1\r\n   1      0.50000000100.00\r\n");
    const ValeursPropresAFC un(d.Fichier("vp15.txt"));
    ASSERT_FALSE(un.Erreur().echec());
    EXPECT_EQ(un.valeurs, std::vector<double>{0.5});
    EXPECT_EQ(un.pourcentages, std::vector<double>{100.0});
    EXPECT_EQ(un.gardes, std::vector<float>{100.0f});
}

TEST(ValeursPropresAFC, AValueWithinRoundingOfZeroIsZero)
{
    essai::DossierOutils d(false);
    // The last value is one unit of the eighth decimal below zero, which is as close as the
    // written precision can come. It is taken as zero and its inverse root is then 0, where a
    // negative value would give no real root.
    d.Ecrit("vp15.txt", "  4\r\n   1      0.10371556 55.92\r\n   2      0.06438959 34.72\r\n"
                        "   3      0.01735899  9.36\r\n   4     -0.00000001 -0.00\r\n");
    const ValeursPropresAFC v(d.Fichier("vp15.txt"));
    ASSERT_FALSE(v.Erreur().echec());
    EXPECT_EQ(v.valeurs, (std::vector<double>{0.10371556, 0.06438959, 0.01735899, 0.0}));
    EXPECT_EQ(v.racinesInverses[3], 0.0);

    // Far below rounding, a value is no eigenvalue.
    d.Ecrit("vp15.txt", "  2\r\n   1      0.10371556 55.92\r\n   2     -0.00010000 -0.10\r\n");
    const ValeursPropresAFC negative(d.Fichier("vp15.txt"));
    EXPECT_EQ(negative.Erreur().genre, ErreurLecture::Illisible);
    EXPECT_EQ(negative.Erreur().ligne, 3);
}

TEST(ValeursPropresAFC, AnUnreadableFileLeavesNoValue)
{
    struct Cas {
        const char* contenu;
        ErreurLecture::Genre genre;
        int32_t ligne;
    };
    essai::DossierOutils d(false);
    for (const Cas& c : {Cas{"  2\r\n   1      0.22642760******\r\n   2      0.1  0.89\r\n", ErreurLecture::Etoiles, 2},
                         Cas{"  2\r\n   1      0.22642760 99.11\r\n", ErreurLecture::Illisible, 1},
                         Cas{"  2\r\n   1      0.22642760 99.11\r\n   3      0.00204467  0.89\r\n",
                             ErreurLecture::Illisible, 3},
                         Cas{"  0\r\n", ErreurLecture::Illisible, 1}, Cas{"", ErreurLecture::Illisible, 1}}) {
        SCOPED_TRACE(c.contenu);
        d.Ecrit("vp15.txt", c.contenu);
        const ValeursPropresAFC v(d.Fichier("vp15.txt"));
        EXPECT_EQ(v.Erreur().genre, c.genre);
        EXPECT_EQ(v.Erreur().ligne, c.ligne);
        // The first good value of the third case is dropped too: after an error no value remains.
        EXPECT_EQ(v.Nombre(), 0);
        EXPECT_TRUE(v.racinesInverses.empty());
    }
}

// --- Both files against the partition analysed ---------------------------------------------------

TEST(ResultatsAFC, TheFilesMustDescribeThePartitionWithTwoFactors)
{
    // The activity flags match those of kQuatreParties taken by part, 1 0 1 1, so the first
    // reading succeeds and each later failure comes from the one thing changed.
    essai::BaseTable b(essai::TableAleatoire(6, 4, 9), {1, 0, 1, 1});
    essai::DossierOutils d(false);
    const QByteArray vp = "  3\r\n   1      0.20000000 50.00\r\n   2      0.10000000 25.00\r\n   3      0.10000000 25.00\r\n";
    d.Ecrit("vp15.txt", vp);
    d.Ecrit("coor_co.txt", kQuatreParties);
    ResultatsAFC r;
    EXPECT_FALSE(r.Lit(d.Chemin(), *b.partition).echec());
    EXPECT_EQ(r.points.n, 4);
    EXPECT_EQ(r.valeurs.Nombre(), 3);

    // The second part flagged active, while the partition has it supplementary.
    b.partition->PartiesActives = {1, 1, 1, 1};
    // Both files are still readable on their own; the error kind says that they do not fit the
    // partition.
    EXPECT_EQ(r.Lit(d.Chemin(), *b.partition).genre, ErreurLecture::Incomplet);
    // The flags go back to their matching state, otherwise the next failures could come from them
    // and prove nothing about the files.
    b.partition->PartiesActives = {1, 0, 1, 1};

    // A well-formed file, but with two eigenvalues against four parts and three factors in the
    // coordinates. The error must name this file, not the table.
    d.Ecrit("vp15.txt", "  2\r\n   1      0.20000000 66.67\r\n   2      0.10000000 33.33\r\n");
    const ErreurLecture peu = r.Lit(d.Chemin(), *b.partition);
    EXPECT_EQ(peu.genre, ErreurLecture::Incomplet);
    EXPECT_EQ(peu.fichier, QStringLiteral("vp15.txt"));
    // The good eigenvalues return before the table is changed, for the same reason.
    d.Ecrit("vp15.txt", vp);

    // Three parts where the partition has four.
    d.Ecrit("coor_co.txt", tableCoord(3, 2, {ligneCoord(1, "0", 0.5, 0.1, {1, 2}), ligneCoord(1, "1", 0.5, 0.1, {1, 2}),
                                             ligneCoord(1, "2", 0.5, 0.1, {1, 2})}));
    EXPECT_EQ(r.Lit(d.Chemin(), *b.partition).genre, ErreurLecture::Incomplet);
    // Here the four parts and their flags agree with the partition, which leaves the single factor
    // as the reason for refusal: a plane needs two.
    d.Ecrit("coor_co.txt", tableCoord(4, 1, {ligneCoord(1, "0", 0.5, 0.1, {1}), ligneCoord(0, "1", 0.5, 0.1, {1}),
                                             ligneCoord(1, "2", 0.5, 0.1, {1}), ligneCoord(1, "3", 0.5, 0.1, {1})}));
    EXPECT_EQ(r.Lit(d.Chemin(), *b.partition).genre, ErreurLecture::Incomplet);
    // A missing table is reported as absent and by name, not as a mismatch, even though the same
    // object has read it before.
    QFile::remove(d.Fichier("coor_co.txt"));
    const ErreurLecture absent = r.Lit(d.Chemin(), *b.partition);
    EXPECT_EQ(absent.genre, ErreurLecture::Absent);
    EXPECT_EQ(absent.fichier, QStringLiteral("coor_co.txt"));
}

}  // namespace
