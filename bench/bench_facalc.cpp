// The whole engine run on a 20 000 x 100 table, reading and writing included: the direct
// method, and the iterative one (a basis of nfac + 3 vectors, passes until convergence).
#include "moteur.h"
#include "outils.h"

#include <benchmark/benchmark.h>

namespace {

void lance(benchmark::State& etat, essai::Parametres p)
{
    const int ni = static_cast<int>(etat.range(0));
    const int nj = static_cast<int>(etat.range(1));
    essai::Dossier dossier;
    p.ngraf = 1;
    essai::ecrit(dossier / "cadon.txt", essai::cadon(essai::tableZipf(ni, nj, 1), std::string(size_t(nj), '1'), p));
    for (auto _ : etat) {
        if (facalc::lanceFacalc(dossier.chemin()) != 0) {
            etat.SkipWithError("facalc failed");
            break;
        }
    }
    etat.SetItemsProcessed(etat.iterations() * ni);
}

void BM_FacalcDirect(benchmark::State& etat)
{
    lance(etat, {});
}

void BM_FacalcIteratif(benchmark::State& etat)
{
    lance(etat, {.nfac = 5, .jbase = 1});
}

}  // namespace

BENCHMARK(BM_FacalcDirect)->Args({20000, 100})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FacalcIteratif)->Args({20000, 100})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
