// Corpus creation from a folder of 1 000 texts of 100 KB, a tenth of them in Latin-1: every
// text detected by the installed detector, copied or transcoded to UTF-8, and the corpus
// assembled, with the gauge called after each file. Beside it, what the assembly alone costs
// and what starting a program costs on this machine (the detector runs once per text and the
// transcoder once per Latin-1 text, one process each).
// Run under /usr/bin/time -v for the peak memory.

#include "AssemblageCorpus.h"
#include "EspaceTravail.h"
#include "MiseEnPlace.h"
#include "ModeleCreationCorpus.h"
#include "OutilsExternes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kTextes = 1000;
constexpr qint64 kTaille = 100 * 1024;

QCoreApplication& application()
{
    return bench::ApplicationHorsEcran<QCoreApplication>("bench_creation");
}

// The folder of texts and a tools folder holding the installed tools, made once.
struct Dossier {
    Dossier()
    {
        QDir().mkpath(textes());
        QDir().mkpath(utils());
        for (const char* nom : {"detect-encoding-quorix", "recodeur"})
            bench::CopieOutil(QLatin1String(nom), utils());
        const QByteArray phrase = "Le th\xC3\xA9or\xC3\xA8me des \xC3\xA9l\xC3\xA8ves est d\xC3\xA9" "fini ici, "
                                  "<page> apr\xC3\xA8s page, \xC3\xA0 l'\xC3\xA9t\xC3\xA9 comme \xC3\xA0 l'hiver.\r\n";
        QByteArray utf8;
        while (utf8.size() < kTaille)
            utf8 += phrase;
        const QByteArray latin1 = QString::fromUtf8(utf8).toLatin1();
        for (int i = 0; i < kTextes; ++i) {
            QFile f(textes() + QStringLiteral("texte%1.txt").arg(i, 4, 10, QLatin1Char('0')));
            f.open(QIODevice::WriteOnly);
            f.write(i % 10 == 0 ? latin1 : utf8);
        }
    }
    QString textes() const { return racine.path() + QStringLiteral("/textes/"); }
    QString utils() const { return racine.path() + QStringLiteral("/utils/"); }
    QTemporaryDir racine;
};

Dossier& dossier()
{
    static Dossier d;
    return d;
}

void BM_CreationMilleTextes(benchmark::State& etat)
{
    application();
    Dossier& d = dossier();
    int64_t jauge = 0;
    for (auto _ : etat) {
        ModeleCreationCorpus m(d.utils(), EspaceTravail::LignesEncodagesDefaut(), nullptr);
        const auto avance = [&](int32_t, int32_t) { ++jauge; };
        m.AjouteDossier(d.textes());
        m.DetecteEncodages(avance);
        m.TranscodeFichiers(avance);
        const ResultatAssemblage r = m.Enregistre(d.racine.path() + QStringLiteral("/corpus.txt"), {}, avance);
        if (!r.ecrit || int(m.Pieces().size()) != kTextes) {
            etat.SkipWithError("a text was left out of the corpus");
            break;
        }
    }
    etat.counters["gauge_calls_per_run"] = benchmark::Counter(double(jauge) / double(etat.iterations()));
}

// The assembly of the 1 000 UTF-8 copies alone (100 MB read and written).
void BM_AssemblageSeul(benchmark::State& etat)
{
    application();
    Dossier& d = dossier();
    std::vector<PieceCorpus> pieces;
    for (int i = 0; i < kTextes; ++i) {
        const QString nom = QStringLiteral("texte%1").arg(i, 4, 10, QLatin1Char('0'));
        if (i % 10 != 0)
            pieces.push_back({d.textes() + nom + QStringLiteral(".txt"), nom});
    }
    ParametresAssemblage p;
    p.remplacement = QStringLiteral(" ");
    for (auto _ : etat) {
        if (!quorix::AssembleCorpus(d.racine.path() + QStringLiteral("/seul.txt"), pieces, p).ecrit) {
            etat.SkipWithError("the corpus could not be written");
            break;
        }
    }
    etat.SetBytesProcessed(int64_t(etat.iterations()) * int64_t(pieces.size()) * kTaille);
}

// What one tool run costs before the tool does anything: a program that does nothing, started
// and awaited the same way, as many times as the creation starts tools (1 100).
void BM_LancementsDeProgrammes(benchmark::State& etat)
{
    application();
    for (auto _ : etat) {
        for (int i = 0; i < kTextes + kTextes / 10; ++i)
            quorix::LanceOutil(QStringLiteral("/bin/true"), QDir::tempPath());
    }
}

}  // namespace

BENCHMARK(BM_CreationMilleTextes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_AssemblageSeul)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LancementsDeProgrammes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK_MAIN();
