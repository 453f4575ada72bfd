// Opening a generated 10-million-item base as the main window does, without its windows:
// load into a fresh base, replace the current one, cut into sections, and produce the
// dictionary rows a first paint needs; then the switch of the dictionary's order.

#include "Corpus.h"
#include "GenerateurBase.h"
#include "ModeleDicNum.h"
#include "OuvertureBase.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"


#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The rows a dictionary window shows first.
int64_t PremieresLignes(const ModeleDicNum& modele)
{
    int64_t n = 0;
    for (int r = 0; r < std::min(modele.rowCount(), 60); ++r)
        for (int c = 0; c < 2; ++c)
            n += modele.data(modele.index(r, c)).toString().size();
    return n;
}

void BM_OuvreBaseEtDictionnaire(benchmark::State& state)
{
    const QString par = bench::CheminBaseParDefaut();
    Corpus corpus;
    std::unique_ptr<baseQuorix14> base = std::make_unique<baseQuorix14>();
    std::unique_ptr<decoupageEnSections14> decoupage;
    OuvertureBase ouverture(corpus, base, decoupage);
    std::unique_ptr<ModeleDicNum> modele;
    ouverture.AvantRetrait = [&](baseQuorix14*) { modele.reset(); };
    for (auto _ : state) {
        if (ouverture.OuvreBase(par) != 0) {
            state.SkipWithError("load failed");
            break;
        }
        // The generated text has no "§": cut at its sentences instead, the heavier case.
        ouverture.DecoupeSections(QStringLiteral("."), -1);
        modele = std::make_unique<ModeleDicNum>(base.get());
        ouverture.LibereRemplacees();
        benchmark::DoNotOptimize(PremieresLignes(*modele));
    }
    state.counters["items"] = double(base->Nbitem());
    state.counters["sections"] = decoupage ? double(decoupage->NbSections) : 0.0;
}
BENCHMARK(BM_OuvreBaseEtDictionnaire)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_BasculeOrdreDictionnaire(benchmark::State& state)
{
    static std::unique_ptr<baseQuorix14> base = [] {
        auto b = std::make_unique<baseQuorix14>();
        b->ChargeBase(bench::CheminBaseParDefaut());
        return b;
    }();
    ModeleDicNum modele(base.get());
    bool alpha = false;
    for (auto _ : state) {
        alpha = !alpha;
        modele.FixeOrdreAlphabetique(alpha);
        benchmark::DoNotOptimize(modele.Entree(0));
    }
    state.counters["rows"] = double(modele.NbLignes());
}
BENCHMARK(BM_BasculeOrdreDictionnaire)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
