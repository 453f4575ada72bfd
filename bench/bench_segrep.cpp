#include "GenerateurBase.h"
#include "SegRep.h"
#include "baseQuorix14.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <set>

namespace {

struct Donnees {
    QTemporaryDir dir;
    baseQuorix14 base;
    std::set<int32_t> delimiteurs;
    Donnees()
    {
        const QString par = bench::GenereBase(dir.path(), "zipf", bench::ParametresBase{});
        if (base.ChargeBase(par) != 0)
            return;
        for (const QString& d : {QStringLiteral("."), QString::fromUtf8("¶")})
            if (const int32_t n = base.LocFormDic(d); n >= 0)
                delimiteurs.insert(n);
    }
};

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
