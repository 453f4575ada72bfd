// The whole engine run on a 20 000 x 100 table, direct method, reading and writing included.
#include "moteur.h"
#include "outils.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FacalcDirect(benchmark::State& etat)
{
    const int ni = static_cast<int>(etat.range(0));
    const int nj = static_cast<int>(etat.range(1));
    essai::Dossier dossier;
    essai::Parametres p;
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

}  // namespace

BENCHMARK(BM_FacalcDirect)->Args({20000, 100})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
