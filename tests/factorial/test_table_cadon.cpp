// The engine's input table: its layout line by line, the numbers it refuses, and, at each size
// where a fixed field would overflow, the real engine reading back the table the partition
// holds (column masses by hand, eigenvalues from an independent analysis).

#include "AFCEssai.h"
#include "../DisquePleinEssai.h"
#include "../FichiersEssai.h"
#include "../base/BaseEssai.h"
#include "../engine/outils.h"

#include "CalculAFC.h"
#include "EchecFichier.h"
#include "Partition.h"
#include "TableCadon.h"
#include "TexteUtf8.h"

#include <QList>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

using essai::BaseTable;
using essai::Comptes;

QList<QByteArray> lignes(const QByteArray& texte)
{
    QList<QByteArray> l = texte.split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    for (QByteArray& x : l) {
        EXPECT_TRUE(x.endsWith('\r'));
        x.chop(1);
    }
    return l;
}

TEST(TableCadon, HeaderLinesOfFourPartsWithOneInactive)
{
    const Comptes c = essai::TableAleatoire(6, 4, 1);
    BaseTable b(c, {1, 1, 0, 1});
    const TableCadon table(*b.partition, 5);
    const QList<QByteArray> l = lignes(table.Texte());
    ASSERT_EQ(l.size(), 6 + 5);
    EXPECT_EQ(l[0], "Titre");
    EXPECT_EQ(l[1], "   5   4   5   1   0");
    EXPECT_EQ(l[2], "   5   1   1   1 150   0   0");
    EXPECT_EQ(l[3], "   0   1   2   3");
    EXPECT_EQ(l[4], "1121");
    EXPECT_EQ(l[5], "(6x,5A4,4F5.0)");
    // Row e is entry e, named by its number, with its count in each part.
    const int32_t f = b.Entree(0);
    ASSERT_LT(f, 5);
    QByteArray attendu = QByteArray::number(f).rightJustified(5) + ' ' + QByteArray::number(f).leftJustified(20);
    for (int v : c[0])
        attendu += QByteArray::number(v).rightJustified(5);
    EXPECT_EQ(l[6 + f], attendu);
}

// The table of the last run stays as it was when the new one cannot be written whole, and the
// write is refused, the disk said full: on a full disk where one can be mounted, and with the
// flush made to fail. A failed sync and a folder in the way say theirs.
TEST(TableCadon, AWriteThatFailsKeepsTheLastTable)
{
    const Comptes c = essai::TableAleatoire(6, 4, 1);
    BaseTable b(c, {1, 1, 1, 1});
    const TableCadon table(*b.partition, 5);
    const QByteArray ancien = "Titre\r\nla table du dernier calcul\r\n";
    {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath("cadon.txt");
        essai::ecritOctets(chemin, ancien);
        {
            const essai::VidagesEnEchec plein;
            quorix::EchecFichier e;
            EXPECT_EQ(table.Ecrit(chemin, &e), RefusCadon::Ecriture);
            EXPECT_EQ(e.cause, quorix::EchecFichier::DisquePlein);
            EXPECT_EQ(e.chemin, chemin);
        }
        {
            const essai::SynchrosEnEchec synchro;
            quorix::EchecFichier e;
            EXPECT_EQ(table.Ecrit(chemin, &e), RefusCadon::Ecriture);
            EXPECT_EQ(e.cause, quorix::EchecFichier::Autre);
            EXPECT_EQ(e.systeme, QString::fromLocal8Bit(std::strerror(EIO)));
        }
        EXPECT_EQ(essai::litOctets(chemin), ancien);
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"cadon.txt"});
        ASSERT_EQ(table.Ecrit(chemin), RefusCadon::Aucun);
        EXPECT_EQ(essai::litOctets(chemin), table.Texte());
        // A folder of the name, and no folder at all.
        quorix::EchecFichier e;
        ASSERT_TRUE(QDir(dossier.path()).mkdir("dossier.txt"));
        EXPECT_EQ(table.Ecrit(dossier.filePath("dossier.txt"), &e), RefusCadon::Ecriture);
        EXPECT_EQ(e.cause, quorix::EchecFichier::Autre);
        EXPECT_EQ(e.systeme, QString::fromLocal8Bit(std::strerror(EISDIR)));
        EXPECT_EQ(table.Ecrit(dossier.filePath("absent/cadon.txt"), &e), RefusCadon::Ecriture);
        EXPECT_EQ(e.cause, quorix::EchecFichier::Absent);
        EXPECT_EQ(e.chemin, dossier.filePath("absent"));
    }
    essai::DisquePlein disque;
    ESSAI_EXIGE_DISQUE(disque);
    const QString chemin = disque.dossier() + "cadon.txt";
    essai::ecritOctets(chemin, ancien);
    disque.remplit();
    quorix::EchecFichier e;
    EXPECT_EQ(table.Ecrit(chemin, &e), RefusCadon::Ecriture);
    EXPECT_EQ(e.cause, quorix::EchecFichier::DisquePlein);
    EXPECT_EQ(e.chemin, chemin);
    EXPECT_EQ(essai::litOctets(chemin), ancien);
    EXPECT_EQ(disque.fichiers(), QStringList{"cadon.txt"});
}

TEST(TableCadon, TwelvePartNamesAndTheLineOfEntrySevenWithTwoParts)
{
    BaseTable douze(essai::TableAleatoire(3, 12, 2));
    EXPECT_EQ(lignes(TableCadon(*douze.partition, 3).Texte())[3],
              "   0   1   2   3   4   5   6   7   8   9  10  11");

    const Comptes c = essai::TableAleatoire(9, 2, 3);
    BaseTable deux(c);
    const QList<QByteArray> l = lignes(TableCadon(*deux.partition, 9).Texte());
    const QByteArray ligne = l[6 + 7];
    EXPECT_EQ(ligne.size(), 36);
    EXPECT_EQ(ligne.left(26), "    7 7                   ");
    const int i = [&] {
        for (int k = 0; k < 9; ++k)
            if (deux.Entree(k) == 7)
                return k;
        return -1;
    }();
    ASSERT_GE(i, 0);
    EXPECT_EQ(ligne.mid(26), QByteArray::number(c[size_t(i)][0]).rightJustified(5)
                                 + QByteArray::number(c[size_t(i)][1]).rightJustified(5));
}

TEST(TableCadon, RefusesWhatTheEngineCannotAnalyse)
{
    BaseTable b(essai::TableAleatoire(8, 4, 4));
    struct Cas {
        int32_t ni, nf, nj;
        RefusCadon attendu;
    };
    for (const Cas& c : {Cas{8, 3, 4, RefusCadon::Aucun}, Cas{8, 2, 4, RefusCadon::Aucun},
                         Cas{3, 2, 4, RefusCadon::Aucun}, Cas{8, 1, 4, RefusCadon::Facteurs},
                         Cas{3, 3, 4, RefusCadon::Facteurs}, Cas{8, 4, 4, RefusCadon::Facteurs},
                         Cas{2, 1, 4, RefusCadon::TropPeuDeFormes}, Cas{8, 3, 5, RefusCadon::Parametres},
                         Cas{9, 3, 4, RefusCadon::Parametres}, Cas{0, 3, 4, RefusCadon::Parametres}}) {
        SCOPED_TRACE(testing::Message() << c.ni << " " << c.nf << " " << c.nj);
        EXPECT_EQ(TableCadon(*b.partition, c.ni).Verifie(c.nf, c.nj), c.attendu);
    }
    b.partition->PartiesActives = {1, 0, 1, 1};
    EXPECT_EQ(TableCadon(*b.partition, 8).Verifie(3, 4), RefusCadon::Aucun);
    b.partition->PartiesActives = {1, 0, 0, 1};
    EXPECT_EQ(TableCadon(*b.partition, 8).Verifie(3, 4), RefusCadon::PartiesActives);

    // A part numbered 10000 would be named like the one numbered 1000.
    Comptes grand(2, std::vector<int>(10000, 1));
    BaseTable g(grand);
    EXPECT_EQ(TableCadon(*g.partition, 2).Verifie(2, 10000), RefusCadon::TropDeParties);

    // 7 500 forms by 9 000 parts: a table the machine could not hold, refused before it is made.
    QString jetons;
    for (int j = 0; j < 9000; ++j)
        jetons += QStringLiteral(" <k=p%1> f%2").arg(j).arg(j % 7500);
    essai::BaseEssai documents(jetons);
    Partition parDocument(documents.base.get(), documents.base->getNumCle("k"));
    ASSERT_EQ(parDocument.NbParties, 9000);
    ASSERT_EQ(documents.base->Nbform(), 7500);
    EXPECT_FALSE(parDocument.TableDense());  // the partition itself keeps only the 9 000 counts
    EXPECT_EQ(TableCadon(parDocument, 7500).Verifie(2, 9000), RefusCadon::TropDeCellules);
    EXPECT_EQ(TableCadon(parDocument, 100).Verifie(2, 9000), RefusCadon::Aucun);
}

// Fields are sized by what they hold: a count or a row number that needs a sixth column gets
// one, a header number of four digits gets a blank before it, names go 900 to a line.
TEST(TableCadon, FieldsWidenWhereAValueNeedsIt)
{
    Comptes c = {{99999, 1, 1}, {1, 2, 3}};
    EXPECT_EQ(TableCadon(*BaseTable(c).partition, 2).LargeurValeur(), 5);
    c[0][1] = 100000;
    {
        BaseTable b(c);
        const TableCadon t(*b.partition, 2);
        EXPECT_EQ(t.LargeurValeur(), 6);
        EXPECT_EQ(lignes(t.Texte())[5], "(6x,5A4,3F6.0)");
    }
    BaseTable mille(Comptes(3, std::vector<int>(1000, 1)));
    const QList<QByteArray> l = lignes(TableCadon(*mille.partition, 3).Texte());
    EXPECT_EQ(l[1], "   3 1000   5   1   0");
    ASSERT_GE(l.size(), 7);
    EXPECT_EQ(l[3].size(), 900 * 4);
    EXPECT_EQ(l[4].size(), 100 * 4);
    EXPECT_TRUE(l[4].startsWith(" 900 901 902")) << l[4].left(20).toStdString();
    EXPECT_TRUE(l[4].endsWith(" 998 999"));
    EXPECT_EQ(l[5], QByteArray(1000, '1'));
}

// --- The engine on tables at the edges of the fields ---------------------------------------------

struct Bord {
    const char* nom;
    Comptes comptes;
    std::vector<uint8_t> actives;
};

// Four active parts, the others supplementary, each with an occurrence of its own.
Bord parties(const char* nom, int nj)
{
    Bord b{nom, essai::TableAleatoire(6, 4, 7), {}};
    for (auto& ligne : b.comptes)
        ligne.resize(size_t(nj), 0);
    b.actives.assign(size_t(nj), 0);
    std::fill(b.actives.begin(), b.actives.begin() + 4, 1);
    for (int j = 4; j < nj; ++j)
        b.comptes[size_t(j % 6)][size_t(j)] = 1 + j % 3;
    return b;
}

Bord cellule(const char* nom, int valeur)
{
    return {nom, {{valeur, 7, 30}, {12, 900, 4}, {3, 5, 800}, {40, 2, 9}}, {}};
}

// Rows 0 to 2 carry a profile of their own; the other rows one occurrence each.
Bord lignesNombreuses(const char* nom, int ni)
{
    Bord b{nom, Comptes(size_t(ni), std::vector<int>(3, 0)), {}};
    b.comptes[0] = {900, 200, 100};
    b.comptes[1] = {100, 700, 300};
    b.comptes[2] = {50, 60, 1000};
    for (int i = 3; i < ni; ++i)
        b.comptes[size_t(i)][size_t((i * 7) % 3)] = 1;
    return b;
}

// A case and the table it makes, made only when its test runs.
struct CasBord {
    const char* nom;
    Bord (*fabrique)();
};

void PrintTo(const CasBord& c, std::ostream* os)
{
    *os << c.nom;
}

class BordsDuFormat : public ::testing::TestWithParam<CasBord> {};

TEST_P(BordsDuFormat, TheEngineReadsTheTableThePartitionHolds)
{
    const Bord cas = GetParam().fabrique();
    SCOPED_TRACE(cas.nom);
    BaseTable b(cas.comptes, cas.actives);
    const Partition& p = *b.partition;
    const auto ni = int32_t(cas.comptes.size());
    const TableCadon table(p, ni);
    essai::DossierOutils outils;
    const CalculAFC calcul(outils.Chemin());
    ASSERT_EQ(calcul.Prepare(table, 2, p.NbParties), RefusCadon::Aucun);
    ResultatsAFC r;
    const EchecAFC e = calcul.Execute(p, r);
    ASSERT_EQ(e.genre, EchecAFC::Aucun) << e.raison.toStdString() << " " << e.lecture.genre << " "
                                        << e.lecture.ligne;
    ASSERT_EQ(r.points.n, p.NbParties);

    const std::vector<uint8_t> actives = p.PartiesActives;
    const std::vector<std::vector<double>> x = b.ParEntree(actives);
    double total = 0;
    std::vector<double> colonnes(x[0].size(), 0.0);
    for (const auto& ligne : x)
        for (size_t j = 0; j < ligne.size(); ++j) {
            colonnes[j] += ligne[j];
            total += ligne[j];
        }
    for (size_t j = 0, a = 0; j < actives.size(); ++j) {
        EXPECT_EQ(r.points.type[j], actives[j] ? '1' : '0') << j;
        if (actives[j]) {
            EXPECT_NEAR(r.points.masse[j], colonnes[a++] / total, 1e-5) << j;
        }
    }
    const essai::Reference ref = essai::analyse(x);
    ASSERT_EQ(r.valeurs.Nombre(), int32_t(colonnes.size()) - 1);
    for (int32_t k = 0; k < r.valeurs.Nombre(); ++k)
        EXPECT_NEAR(r.valeurs.valeurs[size_t(k)], ref.valeurs[size_t(k)], 2e-5 * ref.valeurs[0] + 2e-8) << k;

    // Every row where its counts put it: the profile-weighted mean of the columns, stretched by
    // 1 / sqrt(eigenvalue). A row read a column off lands elsewhere.
    std::vector<size_t> partiesActives;
    for (size_t j = 0; j < actives.size(); ++j)
        if (actives[j])
            partiesActives.push_back(j);
    // The row table has the column table's layout, but its count line overflows from 100 000
    // rows on: the rows are read here one by one, by column.
    QStringList rangs;
    ASSERT_TRUE(quorix::LitLignes(outils.Fichier("coor_li.txt"), rangs));
    ASSERT_EQ(rangs.size(), ni + 2);
    int32_t ecarts = 0;
    for (int32_t e = 0; e < ni; ++e) {
        const QString& ligne = rangs[e + 2];
        ASSERT_EQ(colonnes::Texte(ligne, 6, 12), QString::number(e));
        double somme = 0;
        for (double v : x[size_t(e)])
            somme += v;
        for (int32_t k = 0; k < r.points.p; ++k) {
            double f = 0, lu = 0;
            ErreurLecture::Genre g{};
            ASSERT_TRUE(colonnes::Reel(ligne, 40 + 9 * k, 9, lu, g)) << e;
            for (size_t a = 0; a < partiesActives.size(); ++a)
                f += x[size_t(e)][a] / somme * r.points.coord[size_t(k)][partiesActives[a]];
            f /= std::sqrt(r.valeurs.valeurs[size_t(k)]);
            if (std::fabs(lu - f) > 2e-3 * (1 + std::fabs(f)) && ++ecarts <= 5)
                ADD_FAILURE() << "row " << e << " factor " << k + 1 << ": " << lu << " instead of " << f;
        }
    }
    EXPECT_EQ(ecarts, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tailles, BordsDuFormat,
    ::testing::Values(CasBord{"Count99999", [] { return cellule("largest count 99999", 99999); }},
                      CasBord{"Count100000", [] { return cellule("largest count 100000", 100000); }},
                      CasBord{"Parts900", [] { return parties("900 parts", 900); }},
                      CasBord{"Parts901", [] { return parties("901 parts", 901); }},
                      CasBord{"Parts999", [] { return parties("999 parts", 999); }},
                      CasBord{"Parts1000", [] { return parties("1000 parts", 1000); }},
                      CasBord{"Rows100000", [] { return lignesNombreuses("100000 rows", 100000); }},
                      CasBord{"Rows100001", [] { return lignesNombreuses("100001 rows", 100001); }}),
    [](const ::testing::TestParamInfo<CasBord>& info) { return std::string(info.param.nom); });

}  // namespace
