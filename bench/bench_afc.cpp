// A correspondence analysis from the partition window: 20 000 forms by 100 parts, the input table
// written, the engine run in its tools folder and its results read and checked; and the table
// writing alone.

#include "CalculAFC.h"
#include "GenerateurBase.h"
#include "MiseEnPlace.h"
#include "Partition.h"
#include "TableCadon.h"
#include "baseQuorix14.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Both benchmarks share one fixture, built on first use: a generated base, its partition on the
// key k and a temporary folder that receives the facalc tool. The full run builds a table,
// prepares it, then executes the analysis into fresh results on each pass; the other builds the
// table and only writes it.
struct Analyse {
    QTemporaryDir dossierBase, outils;
    baseQuorix14 base;
    // Built on the address of base, so it is declared after it and destroyed first.
    std::unique_ptr<Partition> partition;
    QString repUtils;
    Analyse()
    {
        bench::ParametresBase p;
        p.nbItems = 5'000'000;
        p.nbFormes = 30'000;
        // 5 000 000 / (4 * 100) opens a part every 12 500 items, so each of the 100 contents
        // recurs four times.
        p.nbParties = 100;
        base.ChargeBase(bench::GenereBase(dossierBase.path(), "afc", p));
        partition = std::make_unique<Partition>(&base, base.getNumCle("k"));
        // The slash is needed because file names are appended directly.
        repUtils = outils.path() + u'/';
        bench::CopieOutil(QStringLiteral("facalc"), repUtils);
    }
};

Analyse& analyse()
{
    static Analyse a;
    return a;
}

constexpr int32_t kFormes = 20'000;

void BM_AnalyseComplete(benchmark::State& etat)
{
    Analyse& a = analyse();
    // Drawn forms that never occur get no entry, so the vocabulary of 30 000 alone does not
    // guarantee 20 000.
    if (a.base.Nbform() < kFormes || a.partition->NbParties != 100) {
        etat.SkipWithError("the generated base is too small");
        return;
    }
    const CalculAFC calcul(a.repUtils);
    for (auto _ : etat) {
        const TableCadon table(*a.partition, kFormes);
        if (calcul.Prepare(table, 99, 100) != RefusCadon::Aucun) {
            etat.SkipWithError("table refused");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        ResultatsAFC r;
        if (calcul.Execute(*a.partition, r).echec()) {
            etat.SkipWithError("analysis failed");
            break;
        }
        benchmark::DoNotOptimize(r.valeurs.valeurs.data());
    }
    etat.SetItemsProcessed(etat.iterations() * kFormes);
}
// Wall time also counts waiting that CPU time would leave out.
BENCHMARK(BM_AnalyseComplete)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_EcritureCadon(benchmark::State& etat)
{
    Analyse& a = analyse();
    for (auto _ : etat) {
        const TableCadon table(*a.partition, kFormes);
        if (table.Ecrit(a.repUtils + QStringLiteral("cadon.txt")) != RefusCadon::Aucun) {
            etat.SkipWithError("cannot write");
            break;
        }
    }
}
BENCHMARK(BM_EcritureCadon)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
