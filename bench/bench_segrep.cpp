/*
 * Times the repeated segment calculation on generated bases, one of ordinary text and one made of
 * a passage copied ten times. Both benchmarks hand their base to calcule, which runs SegRep with
 * the minimum frequency taken from the benchmark argument, then digests the result with the clock
 * stopped. The digest becomes the run's label, so a change in the output shows beside the timings.
 * The bases are function-local statics, generated on first use and shared by the repetitions.
 */
#include "BaseDelimitee.h"
#include "Empreinte.h"
#include "SegRep.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Donnees = bench::BaseDelimitee;

Donnees& donnees()
{
    static Donnees d;
    return d;
}

// Ten copies of one passage of a million items: every segment of the passage recurs ten times.
Donnees& donneesRepetees()
{
    static Donnees d([] {
        bench::ParametresBase p;
        p.copies = 10;
        return p;
    }(), "copies");
    return d;
}

// The whole base's segments; the argument is the minimum frequency.
void calcule(benchmark::State& state, Donnees& d)
{
    // Checked before the timing loop, so a failed generation is reported as an error rather than
    // as a very fast run.
    if (d.base.Nbitem() == 0) {
        state.SkipWithError("base not generated");
        return;
    }
    int64_t segments = 0, occurrences = 0;
    bench::Empreinte e;
    for (auto _ : state) {
        SegRep sr(&d.base, d.delimiteurs, d.dir.path());
        if (sr.CalcSegRep(0, int32_t(state.range(0))) == EtatCalculSR::EchecFichiers)
            state.SkipWithError("work files not written");
        // Reading the results back costs time that is not part of the calculation, so the clock
        // stops here. The construction and destruction of sr stay inside the measured time.
        state.PauseTiming();
        segments = sr.nbSR();
        occurrences = 0;
        // The list, its order and every segment's positions.
        e = {};
        for (int32_t k = 0; k < sr.nbSR(); ++k) {
            const Segment& s = sr.Segments()[size_t(k)];
            occurrences += s.frequence;
            e.ajoute(s.frequence);
            e.ajoute(s.formes.data(), s.formes.size());
            const std::vector<int32_t> positions = sr.LocOccSeg(k);
            e.ajoute(positions.data(), positions.size());
        }
        state.ResumeTiming();
    }
    state.SetLabel(e.texte());
    state.counters["items"] = double(d.base.Nbitem());
    state.counters["segments"] = double(segments);
    state.counters["occurrences"] = double(occurrences);
}

void BM_CalcSegRep(benchmark::State& state) { calcule(state, donnees()); }
// One iteration per repetition, since a run is long; wall time is reported, with processor time
// summed over the whole process.
BENCHMARK(BM_CalcSegRep)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->MeasureProcessCPUTime()->UseRealTime();

void BM_CalcSegRepPassagesRepetes(benchmark::State& state) { calcule(state, donneesRepetees()); }
BENCHMARK(BM_CalcSegRepPassagesRepetes)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
