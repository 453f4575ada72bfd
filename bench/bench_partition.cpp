/*
 * Times how fast a generated base is cut into parts and units, and how fast occurrences are
 * gathered and counted in them. One large base, built on the first call of donnees(), serves the
 * benchmarks on 500 parts, and the one on 50 000 values loads its own. Bases are fetched before
 * the timed loops, so their generation and loading stay out of the figures, and each loop passes
 * its result to DoNotOptimize so that the work cannot be dropped.
 */
#include "GenerateurBase.h"
#include "Partition.h"
#include "Tgen.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The 10-million-item Zipf base, with 500 contents of the key "k".
struct Donnees : bench::BaseChargee {
    Donnees() : BaseChargee({.nbParties = 500}) {}
};

Donnees& donnees()
{
    static Donnees d;
    return d;
}

void BM_Partition500Parties(benchmark::State& state)
{
    Donnees& d = donnees();
    for (auto _ : state) {
        Partition p(&d.base, d.cle);
        if (p.NbParties != 500)
            state.SkipWithError("expected 500 parts");
        benchmark::DoNotOptimize(p.TaillesParties.data());
    }
    // With this flag the library multiplies the item count by the iterations and divides by the
    // elapsed time, so the figure is items of the base handled per second.
    state.counters["items/s"] =
        benchmark::Counter(double(d.base.Nbitem()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Partition500Parties)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// About 1.2 million items (a 6.7 MB text) and 20 000 forms, one key value per short document:
// 50 000 parts of 24 items. Peak memory: run this benchmark alone under /usr/bin/time -v.
void BM_Partition50000Valeurs(benchmark::State& state)
{
    // 50 000 parts of 24 items make exactly the 1 200 000 items asked for, so changing one of the
    // three numbers means changing another.
    static bench::BaseChargee b({.nbItems = 1'200'000, .nbFormes = 20'000, .nbParties = 50'000, .itemsParPartie = 24},
                                QStringLiteral("documents"));
    for (auto _ : state) {
        Partition p(&b.base, b.cle);
        if (p.NbParties != 50'000)
            state.SkipWithError("expected 50 000 parts");
        benchmark::DoNotOptimize(p.FreqForme(0, 0));
    }
    state.counters["forms"] = b.base.Nbform();
    state.counters["items"] = b.base.Nbitem();
}
BENCHMARK(BM_Partition50000Valeurs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Decoupage(benchmark::State& state)
{
    Donnees& d = donnees();
    const int32_t delim = d.base.LocFormDic(QStringLiteral("."));
    for (auto _ : state) {
        decoupageEnSections14 c(&d.base, &delim, 1, d.cle);
        benchmark::DoNotOptimize(c.Bornes.data());
    }
}
BENCHMARK(BM_Decoupage)->Unit(benchmark::kMillisecond);

void BM_TgenPlusFrequente(benchmark::State& state)
{
    Donnees& d = donnees();
    const int32_t forme = 0;
    for (auto _ : state) {
        Tgen t(&d.base, &forme, 1, QString(), -1);
        benchmark::DoNotOptimize(t.Occurrences.data());
    }
}
BENCHMARK(BM_TgenPlusFrequente)->Unit(benchmark::kMillisecond);

// A group counted in every part and in every unit.
void BM_TgenDansPartiesEtUnites(benchmark::State& state)
{
    Donnees& d = donnees();
    // The static partition and sections are built once, outside the timing, and hold on to the
    // static base. That base is constructed first, so it is destroyed after them.
    static const Partition p(&d.base, d.cle);
    const int32_t delim = d.base.LocFormDic(QStringLiteral("."));
    static const decoupageEnSections14 c(&d.base, &delim, 1, d.cle);
    const int32_t forme = 0;
    const Tgen t(&d.base, &forme, 1, QString(), -1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.NbOccTgenParties(&t).data());
        benchmark::DoNotOptimize(c.NbOccTgenSections(&t).data());
    }
    state.counters["positions"] = double(t.NbOcc);
}
BENCHMARK(BM_TgenDansPartiesEtUnites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
