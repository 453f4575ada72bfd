#include "Empreinte.h"
#include "GenerateurBase.h"
#include "baseQuorix14.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_ChargeBase(benchmark::State& state)
{
    const QString par = bench::CheminBaseParDefaut();
    int64_t items = 0;
    for (auto _ : state) {
        baseQuorix14 b;
        if (b.ChargeBase(par) != 0)
            state.SkipWithError("load failed");
        items += b.Nbitem();
        benchmark::DoNotOptimize(b.Tnum(0));
    }
    state.counters["items/s"] = benchmark::Counter(double(items), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChargeBase)->Unit(benchmark::kMillisecond)->MinTime(3.0);

baseQuorix14& base()
{
    static std::unique_ptr<baseQuorix14> b = [] {
        auto p = std::make_unique<baseQuorix14>();
        p->ChargeBase(bench::CheminBaseParDefaut());
        return p;
    }();
    return *b;
}

void BM_LocOccForPlusFrequente(benchmark::State& state)
{
    baseQuorix14& b = base();
    int64_t octets = 0;
    for (auto _ : state) {
        auto pos = b.LocOccFor(0);
        benchmark::DoNotOptimize(pos.data());
        octets += int64_t(b.Nbitem()) * 4;
    }
    state.counters["bytes/s"] = benchmark::Counter(double(octets), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LocOccForPlusFrequente)->Unit(benchmark::kMillisecond);

// The concordance sort of a form (the most frequent unless told), in the direction of the
// benchmark's first argument.
void triPlusFrequente(benchmark::State& state, const baseQuorix14& b, int32_t numMax, int32_t forme = 0)
{
    const std::vector<int32_t> positions = b.LocOccFor(forme);
    const std::set<int32_t> aucun;
    std::vector<int32_t> p;
    for (auto _ : state) {
        p = positions;
        b.TriCont(p.data(), int32_t(p.size()), int32_t(state.range(0)), numMax, aucun);
        benchmark::DoNotOptimize(p.data());
    }
    state.counters["positions"] = double(positions.size());
    bench::Empreinte e;
    e.ajoute(p.data(), p.size());
    state.SetLabel(e.texte());
    state.counters["items"] = double(b.Nbitem());
}

void BM_TriContPlusFrequente(benchmark::State& state)
{
    triPlusFrequente(state, base(), base().Nbart() - 1);
}
BENCHMARK(BM_TriContPlusFrequente)->Arg(1)->Arg(-1)->Unit(benchmark::kMillisecond);

// Ten copies of one passage of about 4 MB of text: every context of a hit runs as long as
// the copies that follow, and it begins the context of its twin in each earlier copy. Form 0
// has some 620 000 hits, form 9 some 63 000.
baseQuorix14& baseRepetee()
{
    static QTemporaryDir dir;
    static std::unique_ptr<baseQuorix14> b = [] {
        bench::ParametresBase p;
        p.nbItems = 8'100'000;
        p.copies = 10;
        auto base = std::make_unique<baseQuorix14>();
        base->ChargeBase(bench::GenereBase(dir.path(), "copies", p));
        return base;
    }();
    return *b;
}

void BM_TriContPassagesRepetes(benchmark::State& state)
{
    triPlusFrequente(state, baseRepetee(), baseRepetee().Nbform() - 1, int32_t(state.range(1)));
}
BENCHMARK(BM_TriContPassagesRepetes)->Args({1, 0})->Args({-1, 0})->Args({1, 9})->Args({-1, 9})
    ->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
