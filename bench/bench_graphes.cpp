// The numbers behind the charts on the 10-million-item Zipf base with 500 parts: the vocabulary
// growth of the corpus, the decimated curve of its most frequent form, a group's distribution
// (frequencies and specificities) over the 500 parts, and the Zipf curve of its forms.

#include "CourbesStatistiques.h"
#include "GenerateurBase.h"
#include "Partition.h"
#include "Tgen.h"
#include "baseQuorix14.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The order of construction matters: the inherited base and cle must exist before partition is
// initialised from them, and groupe is created last, in the body. Destruction runs in reverse, so
// the group and the partition go before the base whose address they were given.
struct Donnees : bench::BaseChargee {
    Donnees() : BaseChargee({.nbParties = 500}), partition(&base, cle)
    {
        const int32_t forme = 0;  // the most frequent
        groupe = std::make_unique<Tgen>(&base, &forme, 1, QString(), -1);
    }
    Partition partition;
    std::unique_ptr<Tgen> groupe;
};

// One instance serves the four benchmarks; whichever runs first builds it, before its timed loop.
Donnees& donnees()
{
    static Donnees d;
    return d;
}

void BM_AccroissementVocabulaire(benchmark::State& state)
{
    Donnees& d = donnees();
    size_t points = 0;
    for (auto _ : state) {
        const CourbesAccVoc c = CalculeCourbesAccVoc(d.base);
        // Overwritten at each pass, not summed, so the counter is the length of one curve.
        points = c.empirique.size();
        benchmark::DoNotOptimize(c.theorique.data());
    }
    state.counters["points"] = double(points);
    state.counters["items/s"] =
        benchmark::Counter(double(d.base.Nbitem()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AccroissementVocabulaire)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CourbeTgenDecimee(benchmark::State& state)
{
    Donnees& d = donnees();
    size_t points = 0;
    for (auto _ : state) {
        // Both steps are timed: the full growth curve, then its reduction. The points counter is
        // taken after the reduction, to be set against the group's occurrences.
        const std::vector<QPointF> dessin = DecimeCourbe(CourbeAccroissementTgen(d.base, d.groupe->EnsembleOcc));
        points = dessin.size();
        benchmark::DoNotOptimize(dessin.data());
    }
    state.counters["occurrences"] = double(d.groupe->NbOcc);
    state.counters["points"] = double(points);
}
BENCHMARK(BM_CourbeTgenDecimee)->Unit(benchmark::kMillisecond);

void BM_Ventilation500Parties(benchmark::State& state)
{
    Donnees& d = donnees();
    // The benchmark's name promises 500 parts, so a base cut otherwise is reported as an error.
    if (d.partition.NbParties != 500)
        state.SkipWithError("expected 500 parts");
    for (auto _ : state) {
        // Each result is a temporary that lives to the end of its statement, so the pointer is
        // still valid when DoNotOptimize receives it. One iteration times both calculations
        // together.
        benchmark::DoNotOptimize(FrequencesTgenParties(d.partition, *d.groupe, true).data());
        benchmark::DoNotOptimize(SpecificitesTgenParties(d.partition, *d.groupe, 0.05, -50).data());
    }
    state.counters["occurrences"] = double(d.groupe->NbOcc);
}
BENCHMARK(BM_Ventilation500Parties)->Unit(benchmark::kMillisecond);

void BM_ZipfDesFormes(benchmark::State& state)
{
    Donnees& d = donnees();
    size_t points = 0;
    for (auto _ : state) {
        const std::vector<QPointF> c = CourbeZipf(d.base);
        points = c.size();
        benchmark::DoNotOptimize(c.data());
    }
    state.counters["formes"] = double(d.base.Nbform());
    state.counters["points"] = double(points);
}
BENCHMARK(BM_ZipfDesFormes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
