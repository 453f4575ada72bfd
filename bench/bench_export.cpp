// Exporting the 10-million-item base as text: the whole corpus, and the sections of its parts
// (every part, and a reversed order of names as an order file gives it).

#include "ExportTexte.h"
#include "GenerateurBase.h"
#include "Partition.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// The 10-million-item Zipf base, with 500 contents of the key "k".
bench::BaseChargee& donnees()
{
    // Built on the first call and kept until exit. The benchmarks call this before their loops, so
    // creating the base stays out of the measured time.
    static bench::BaseChargee d({.nbParties = 500});
    return d;
}

// The directory is static, so the path stays valid across benchmarks, and it is deleted with its
// files at exit. Distinct names keep one benchmark's output from replacing another's.
QString Sortie(const char* nom)
{
    static QTemporaryDir dossier;
    return dossier.filePath(QString::fromLatin1(nom));
}

// Call it after the loop: the size is that of the file left by the last export, in units of 1e6
// bytes. The rate counts the items of the whole base once per iteration, even when only sections
// are exported.
void Compte(benchmark::State& state, const QString& fichier)
{
    state.counters["MB"] = double(QFileInfo(fichier).size()) / 1e6;
    state.counters["items/s"] =
        benchmark::Counter(double(donnees().base.Nbitem()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ExporteCorpusTexte(benchmark::State& state)
{
    bench::BaseChargee& d = donnees();
    const QString fichier = Sortie("corpus.txt");
    for (auto _ : state)
        if (!quorix::ExporteCorpusTexte(d.base, fichier))
            state.SkipWithError("not written");
    Compte(state, fichier);
}
BENCHMARK(BM_ExporteCorpusTexte)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ExporteSectionsToutesParties(benchmark::State& state)
{
    bench::BaseChargee& d = donnees();
    const Partition partition(&d.base, d.cle);
    // Partition and contents are prepared once, so only the export is timed.
    const std::vector<int32_t> contenus = quorix::ContenusPartiesActives(partition);
    const QString fichier = Sortie("parties.txt");
    for (auto _ : state)
        if (!quorix::ExporteSections(d.base, d.cle, contenus, fichier))
            state.SkipWithError("not written");
    Compte(state, fichier);
}
BENCHMARK(BM_ExporteSectionsToutesParties)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ExporteSectionsOrdreInverse(benchmark::State& state)
{
    bench::BaseChargee& d = donnees();
    QStringList noms;
    // Yields p499 first and p0 last; the bound must follow nbParties in donnees().
    for (int i = 499; i >= 0; --i)
        noms << QStringLiteral("p%1").arg(i);
    const QString fichier = Sortie("permutation.txt");
    // Turning the names into contents is inside the loop, so its cost is part of the result.
    for (auto _ : state)
        if (!quorix::ExporteSections(d.base, d.cle, quorix::ContenusNommes(d.base, noms), fichier))
            state.SkipWithError("not written");
    Compte(state, fichier);
}
BENCHMARK(BM_ExporteSectionsOrdreInverse)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
