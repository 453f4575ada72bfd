// The corpus preparation on a 100 MB text: the character inventory (the counter alone, and the
// window's whole step: copy, count, load), the form inventory from its base, and a key recoding.
// Run under /usr/bin/time -v for the peak memory.

#include "MiseEnPlace.h"
#include "ModeleInventaireCaracteres.h"
#include "ModeleInventaireFormes.h"
#include "OutilsExternes.h"
#include "PreparationClefs.h"
#include "TexteCourant.h"
#include "baseQuorix14.h"
#include "preparationcorpus14.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kMega = 100;

// The working copy of a 100 MB corpus, in a tools folder that holds the counter: keys, words
// of a 20 000-form vocabulary with accented letters, punctuation.
struct Espace {
    Espace()
    {
        QDir().mkpath(utils);
        QDir().mkpath(rep + "bases");
        bench::CopieOutil(QStringLiteral("typocount"), utils);
        std::mt19937_64 alea(7);
        std::uniform_int_distribution<int> forme(0, 19999), longueur(2, 8);
        const char* const accents[] = {"\xC3\xA9", "\xC3\xA8", "\xC3\xA0", "\xC3\xA7", "\xC5\x93", "\xE2\x80\x99"};
        QFile f(texte);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write("\xEF\xBB\xBF");
        std::string ligne;
        // The size is tested between whole lines, so the text passes 100 << 20 bytes (104 857 600)
        // by less than one line.
        for (int n = 0; f.size() < (qint64(kMega) << 20); ++n) {
            ligne = "<part=" + std::to_string(n / 200) + "><auteur=a" + std::to_string(n % 37) + "> ";
            for (int i = 0; i < 14; ++i) {
                const int numero = forme(alea);
                ligne += std::string(size_t(longueur(alea)), char('a' + numero % 26)) + accents[numero % 6];
                ligne += i % 5 == 4 ? ", " : " ";
            }
            ligne += ".\r\n";
            f.write(ligne.data(), qint64(ligne.size()));
        }
        // Closed by hand because the next call is given this path: the bytes still in the buffer
        // must be on disk by then, and the destructor would write them too late.
        f.close();
        travail.FixeFichiers(texte, rep + "bin/");
    }

    // The order of these members matters: each path is built from the ones above it, and the
    // constructor body uses them all. The temporary folder comes first, so it is destroyed last.
    QTemporaryDir dir;
    QString rep = dir.path() + u'/';
    QString utils = rep + "bin/utils/";
    QString texte = rep + "corpus.txt";
    preparationcorpus14 travail;
};

Espace& espace()
{
    // Built on the first call and shared by the benchmarks, so the 100 MB text is written once. A
    // benchmark that changes the working file has to leave it as it found it.
    static Espace e;
    return e;
}

void BM_Typocount(benchmark::State& etat)
{
    Espace& e = espace();
    // QFile::copy refuses to replace an existing file, so the copy of an earlier repetition is
    // removed first. Both calls precede the loop, which leaves only the counter's run in the
    // timing.
    QFile::remove(e.utils + preparationcorpus14::kEntreeCompteur);
    QFile::copy(e.travail.getFichierIn(), e.utils + preparationcorpus14::kEntreeCompteur);
    for (auto _ : etat)
        if (!quorix::LanceOutil(e.utils + "typocount", e.utils))
            etat.SkipWithError("typocount failed");
    etat.SetBytesProcessed(int64_t(etat.iterations()) * QFileInfo(e.texte).size());
}

void BM_InventaireCaracteres(benchmark::State& etat)
{
    Espace& e = espace();
    ModeleInventaireCaracteres modele;
    for (auto _ : etat) {
        // The load is tried only after a successful inventory, whose result file it reads. The
        // model outlives the loop, so the row count below is that of the last load.
        if (!e.travail.LanceInventaire() || !modele.Charge(e.travail.getFichierInventaire(), QStringLiteral(".,")))
            etat.SkipWithError("no inventory");
    }
    etat.counters["caracteres"] = double(modele.rowCount());
    etat.SetBytesProcessed(int64_t(etat.iterations()) * QFileInfo(e.texte).size());
}

void BM_InventaireFormes(benchmark::State& etat)
{
    Espace& e = espace();
    TexteCourant segmentation;
    const ParametresSegmentation p{e.utils,          e.rep + "bases/", QStringLiteral(" \t\r"), QStringLiteral("<&>\n¶"),
                                   QStringLiteral(".,"), QStringLiteral("§")};
    // The text is segmented once, before the loop: the timing covers loading the base and filling
    // the model from it.
    if (!segmentation.Segmente(e.travail.getFichierIn(), p, nullptr, {}, {}, {})) {
        etat.SkipWithError("segmentation failed");
        return;
    }
    const QString par = segmentation.repBaseSegmentee + segmentation.nomCourtBase + ".par";
    ModeleInventaireFormes modele;
    for (auto _ : etat) {
        // The model is given null before each base is made and again before it goes out of scope
        // at the end of the pass, so it is not left with a pointer to a destroyed base.
        modele.Charge(nullptr);
        auto base = std::make_unique<baseQuorix14>();
        if (base->ChargeBase(par) != 0)
            etat.SkipWithError("base not loaded");
        modele.Charge(base.get());
        benchmark::DoNotOptimize(modele.rowCount());
        modele.Charge(nullptr);
    }
}

void BM_RecodageClefs(benchmark::State& etat)
{
    Espace& e = espace();
    const QString in = e.travail.getFichierIn();
    // The working file is recoded in place, so the direction alternates: one pass renames auteur
    // to ecrivain, the next renames it back, and each pass finds the key it looks for.
    bool aller = true;
    for (auto _ : etat) {
        const QString ancien = aller ? QStringLiteral("auteur") : QStringLiteral("ecrivain");
        const QString nouveau = aller ? QStringLiteral("ecrivain") : QStringLiteral("auteur");
        if (!quorix::RecodeClefs(in, quorix::ModeRecodage::Type, ancien, {ancien}, {nouveau}))
            etat.SkipWithError("recoding failed");
        aller = !aller;
    }
    etat.SetBytesProcessed(int64_t(etat.iterations()) * QFileInfo(in).size());
}

}  // namespace

BENCHMARK(BM_Typocount)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_InventaireCaracteres)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_InventaireFormes)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly();
// The number of iterations must stay even. Four passes bring the key back to auteur, the name from
// which the next repetition starts, since the flag is set to true again on the same file.
BENCHMARK(BM_RecodageClefs)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(3)->ReportAggregatesOnly();

// Written out instead of BENCHMARK_MAIN so that the application object exists before the first
// benchmark runs and lasts until the last has ended.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
