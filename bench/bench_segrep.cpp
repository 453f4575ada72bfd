#include "BaseDelimitee.h"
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

// The whole base's segments; the argument is the minimum frequency.
void BM_CalcSegRep(benchmark::State& state)
{
    Donnees& d = donnees();
    if (d.base.Nbitem() == 0) {
        state.SkipWithError("base not generated");
        return;
    }
    int64_t segments = 0, occurrences = 0;
    for (auto _ : state) {
        SegRep sr(&d.base, d.delimiteurs, d.dir.path());
        if (sr.CalcSegRep(0, int32_t(state.range(0))) == EtatCalculSR::EchecFichiers)
            state.SkipWithError("work files not written");
        segments = sr.nbSR();
        occurrences = 0;
        for (const Segment& s : sr.Segments())
            occurrences += s.frequence;
    }
    state.counters["items"] = double(d.base.Nbitem());
    state.counters["segments"] = double(segments);
    state.counters["occurrences"] = double(occurrences);
}
BENCHMARK(BM_CalcSegRep)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
