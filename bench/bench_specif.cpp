/*
 * Times the specificity calculations on generated bases: one part, the total table of forms by
 * parts, the chronological records, and the sorts of the resulting lists. Most benchmarks share
 * the base and partition held by donnees(), while the part-count series keeps one base per count.
 * The sorts reuse the records from chronologie(), computed once. Because the partition is shared,
 * a benchmark that changes its selection must put it back.
 */
#include "CalcSpecTot.h"
#include "GenerateurBase.h"
#include "Partition.h"
#include "PrimSpec.h"
#include "PrimSpecChr.h"
#include "baseQuorix14.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// 10 million items, 30 000 forms (all of frequency 10 or more) and 100 parts.
struct Donnees {
    // Declaration order matters: members are destroyed in reverse, so the partition goes before
    // the base it points to, and the base before its temporary folder.
    QTemporaryDir dir;
    baseQuorix14 base;
    std::unique_ptr<Partition> partition;
    Donnees()
    {
        bench::ParametresBase p;
        p.nbFormes = 30'000;
        p.nbParties = 100;
        base.ChargeBase(bench::GenereBase(dir.path(), "specif", p));
        // Built in the body, after ChargeBase, because the key number is looked up in the loaded
        // base.
        partition = std::make_unique<Partition>(&base, base.getNumCle("k"));
    }
};

Donnees& donnees()
{
    static Donnees d;
    return d;
}

// Expects the base behind donnees(), since the part count is read from there and not from the
// argument.
void compteFormes(benchmark::State& state, const baseQuorix14& base)
{
    int32_t auMoins10 = 0;
    for (int32_t i = 0; i < base.Nbform(); ++i)
        auMoins10 += base.RetourneFrq(i) >= 10;
    state.counters["forms>=10"] = auMoins10;
    state.counters["parts"] = donnees().partition->NbParties;
    state.counters["items"] = base.Nbitem();
}

void BM_PrimSpecUnePartie(benchmark::State& state)
{
    Partition& partition = *donnees().partition;
    // One flag per part; all are cleared first so that part 0 is the sole selection.
    partition.PartiesSelectionnees.assign(size_t(partition.NbParties), 0);
    partition.PartiesSelectionnees[0] = 1;
    size_t n = 0;
    for (auto _ : state) {
        PrimSpec calc(&partition, 10, 5, -50, 1);
        calc.CalcSpecPartie(false);
        n = calc.ListeSpec.size();
    }
    // Clears the selection again, as the other benchmarks use this same partition.
    partition.PartiesSelectionnees.assign(size_t(partition.NbParties), 0);
    state.counters["records"] = double(n);
    compteFormes(state, donnees().base);
}
BENCHMARK(BM_PrimSpecUnePartie)->Unit(benchmark::kMillisecond);

void BM_CalcSpecTot(benchmark::State& state)
{
    Partition& partition = *donnees().partition;
    // Summed over all iterations by the callback, then divided by their number: 3 runs of 200
    // units each would give 600, reported as 200.
    int64_t pas = 0;
    for (auto _ : state) {
        CalcSpecTot tot(&partition, false, false, 10, 5, -50, [&](int32_t n) { pas += n; }, 0, false);
        benchmark::DoNotOptimize(tot.SpecFormePartie(0, 0));
    }
    state.counters["progress steps"] = double(pas) / double(state.iterations());
}
BENCHMARK(BM_CalcSpecTot)->Unit(benchmark::kMillisecond)->Iterations(3);

// One text of 1.27 million items, its key taking 15, 100 or 500 values at the same places: the
// same forms (about 50 000), cut into more and more parts.
bench::BaseChargee& baseParties(int32_t nbParties)
{
    static std::map<int32_t, std::unique_ptr<bench::BaseChargee>> bases;
    // A reference to the map's slot, null the first time a count is asked for, so the assignment
    // below fills the cache itself.
    std::unique_ptr<bench::BaseChargee>& b = bases[nbParties];
    if (!b)
        b = std::make_unique<bench::BaseChargee>(bench::ParametresBase{
            .nbItems = 1'270'000, .nbFormes = 100'000, .nbParties = nbParties, .itemsParPartie = 635});
    return *b;
}

// Argument: the number of parts. Counters: forms and the progress units received.
void BM_CalcSpecTotParties(benchmark::State& state)
{
    bench::BaseChargee& b = baseParties(int32_t(state.range(0)));
    Partition partition(&b.base, b.cle);
    // A different count would file the timing under the wrong argument.
    if (partition.NbParties != state.range(0))
        state.SkipWithError("unexpected number of parts");
    int64_t pas = 0;
    for (auto _ : state) {
        CalcSpecTot tot(&partition, false, false, 10, 5, -50, [&](int32_t n) { pas += n; }, 0, false);
        benchmark::DoNotOptimize(tot.SpecFormePartie(0, 0));
    }
    state.counters["forms"] = b.base.Nbform();
    state.counters["progress steps"] = double(pas) / double(state.iterations());
}
BENCHMARK(BM_CalcSpecTotParties)->Unit(benchmark::kMillisecond)->Arg(15)->Arg(100)->Arg(500);

// Argument: the number of threads, 0 for one per core.
void BM_PrimSpecChr(benchmark::State& state)
{
    Partition& partition = *donnees().partition;
    size_t n = 0;
    for (auto _ : state) {
        PrimSpecChr chr(&partition, 5, 10);
        // Set before CalcSpecChron, which does the work being timed.
        chr.NbFils = int32_t(state.range(0));
        chr.CalcSpecChron(false);
        n = chr.Resultats.size();
    }
    state.counters["records"] = double(n);
}
// Wall time is the measure here, because processor time would not show the gain from sharing the
// work between threads.
BENCHMARK(BM_PrimSpecChr)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Arg(1)->Arg(0);

// The chronological records of the base (about 30 000), computed once for the sorts.
PrimSpecChr& chronologie()
{
    static const std::unique_ptr<PrimSpecChr> chr = [] {
        auto c = std::make_unique<PrimSpecChr>(donnees().partition.get(), 5, 10);
        c->CalcSpecChron(false);
        return c;
    }();
    return *chr;
}

// Argument: the criterion. Each sort starts from the filter's mean-rank order.
void BM_TriSpecChron(benchmark::State& state)
{
    PrimSpecChr& chr = chronologie();
    for (auto _ : state) {
        // The sort reorders ResultatsFiltres in place, so the list is rebuilt before each one with
        // the clock stopped; otherwise later iterations would sort a list already in order.
        state.PauseTiming();
        chr.FiltreSpecChron(0, -1000);
        state.ResumeTiming();
        chr.TriSpecChron(int32_t(state.range(0)));
    }
    state.counters["records"] = double(chr.ResultatsFiltres.size());
}
BENCHMARK(BM_TriSpecChron)->Unit(benchmark::kMillisecond)->DenseRange(0, 9);

// The same records as a diachronic list; argument: the criterion.
void BM_TriSpecPartie(benchmark::State& state)
{
    PrimSpecChr& chr = chronologie();
    // No partition is needed, since the list is filled by hand and nothing is calculated from it.
    PrimSpec liste(nullptr, 10, 5, -50, 1);
    std::vector<StructSpec> depart;
    for (const StructSpecChr& r : chr.Resultats)
        depart.push_back({r.num, donnees().base.RetourneFrq(r.num), r.sousFreq, r.specif});
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh copy of the unsorted records for each iteration, made outside the measured time.
        liste.ListeSpec = depart;
        state.ResumeTiming();
        liste.TriSpecPartie(int32_t(state.range(0)));
    }
    state.counters["records"] = double(depart.size());
}
BENCHMARK(BM_TriSpecPartie)->Unit(benchmark::kMillisecond)->DenseRange(2, 7);

}  // namespace

BENCHMARK_MAIN();
