// The concordance of the most frequent form of a 10-million-item base: its positions, the
// left-context sort and the first screen of rows.

#include "GenerateurBase.h"
#include "ModeleConcordance.h"
#include "Tgen.h"
#include "baseQuorix14.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <set>

namespace {

struct Donnees {
    QTemporaryDir dir;
    baseQuorix14 base;
    Donnees()
    {
        const QString par = bench::GenereBase(dir.path(), "zipf", bench::ParametresBase{});
        if (base.ChargeBase(par) != 0)
            base.ChargeBase(QString());
    }
};

Donnees& donnees()
{
    static Donnees d;
    return d;
}

constexpr int32_t LignesEcran = 40;

// Argument: the sort direction (0 text order, -1 left context, +1 right context).
void BM_ConcordanceFormeFrequente(benchmark::State& state)
{
    Donnees& d = donnees();
    if (d.base.Nbitem() == 0) {
        state.SkipWithError("base not generated");
        return;
    }
    const int32_t sens = int32_t(state.range(0));
    int64_t occurrences = 0;
    for (auto _ : state) {
        const int32_t forme = 0;  // forms are numbered by decreasing frequency
        Tgen groupe(&d.base, &forme, 1, QString(), -1);
        d.base.TriCont(groupe.Occurrences.data(), int32_t(groupe.Occurrences.size()), sens,
                     d.base.Nbform() - 1, {});
        ModeleConcordance modele;
        modele.ChargeFormes(&d.base, PlanFormes(groupe.Occurrences, nullptr), 60, nullptr);
        for (int32_t i = 0; i < LignesEcran && i < modele.NbLignes(); ++i)
            benchmark::DoNotOptimize(modele.Ligne(i));
        benchmark::DoNotOptimize(modele.LignePoleLePlusLong());
        occurrences = groupe.NbOcc;
    }
    state.counters["occurrences"] = double(occurrences);
}
BENCHMARK(BM_ConcordanceFormeFrequente)->Arg(0)->Arg(-1)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
