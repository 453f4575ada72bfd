#include "BaseDelimitee.h"
#include "ListeTermes.h"
#include "ModeleSegments.h"
#include "SegRep.h"
#include "baseQuorix14.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <random>

namespace {

// The segment list of the 10-million-item base at threshold 2, computed once.
struct Donnees : bench::BaseDelimitee {
    std::unique_ptr<SegRep> sr;
    Donnees()
    {
        if (base.Nbitem() == 0)
            return;
        sr = std::make_unique<SegRep>(&base, delimiteurs, dir.path());
        sr->CalcSegRep(0, 2);
        base.AssigneSR(sr.get());
    }
};

Donnees& donnees()
{
    static Donnees d;
    return d;
}

// The list filled (one segment number per row, no item per row), sorted by a column (-1: not
// sorted), and its first screen of rows produced as the view asks for them.
void BM_ListeSegments(benchmark::State& state)
{
    Donnees& d = donnees();
    if (!d.sr || d.sr->nbSR() == 0) {
        state.SkipWithError("segments not computed");
        return;
    }
    const int colonne = int(state.range(0));
    int64_t lettres = 0;
    for (auto _ : state) {
        ModeleSegments modele(d.sr.get());
        if (colonne >= 0)
            modele.Trie(ColonneSegments(colonne));
        for (int ligne = 0; ligne < 40 && ligne < modele.rowCount(); ++ligne)
            for (int c = 0; c < 3; ++c)
                lettres += modele.data(modele.index(ligne, c)).toString().size();
    }
    benchmark::DoNotOptimize(lettres);
    state.counters["segments"] = double(d.sr->nbSR());
}
BENCHMARK(BM_ListeSegments)
    ->ArgName("colonne")
    ->Arg(-1)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A group of n forms built by adding each form twice in random order: the duplicates check
// costs the same per form whatever the size of the group.
void BM_GroupeSansDoublons(benchmark::State& state)
{
    const int32_t n = int32_t(state.range(0));
    std::vector<int32_t> termes(size_t(n) * 2);
    for (int32_t i = 0; i < 2 * n; ++i)
        termes[size_t(i)] = i % n;
    std::shuffle(termes.begin(), termes.end(), std::mt19937(7));
    for (auto _ : state) {
        ListeTermes groupe;
        for (int32_t t : termes)
            groupe.Ajoute(t);
        benchmark::DoNotOptimize(groupe.Taille());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(termes.size()));
}
BENCHMARK(BM_GroupeSansDoublons)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
