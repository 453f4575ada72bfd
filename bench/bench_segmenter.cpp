// Segmentation of a generated corpus: a vocabulary of 100 000 forms drawn with Zipf
// frequencies, punctuation, line feeds, and a key every few hundred words.
// Run under /usr/bin/time -v for the peak memory; --benchmark_filter=/100 for the 100 MB text.
// BM_SegmenteContreWc times `wc -w` on the same 40 MB text in each run, beside the segmentation,
// on every core or pinned to one (the second argument; as `taskset -c N` would pin both).

#include "pivotext15d.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kVocabulaire = 100000;

std::vector<std::string> vocabulaire(std::mt19937_64& alea)
{
    static const char* lettres[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "l",
                                    "m", "n", "o", "p", "r", "s", "t", "u", "v", "é", "è",
                                    "à", "ç", "ô", "E", "L", "M", "P"};
    std::uniform_int_distribution<int> longueur(1, 11);
    std::uniform_int_distribution<int> lettre(0, int(std::size(lettres)) - 1);
    std::vector<std::string> formes;
    formes.reserve(kVocabulaire);
    std::map<std::string, bool> vus;
    while (formes.size() < size_t(kVocabulaire)) {
        std::string f;
        for (int n = longueur(alea); n > 0; --n)
            f += lettres[lettre(alea)];
        if (vus.emplace(f, true).second)
            formes.push_back(f);
    }
    return formes;
}

// Writes about `octets` bytes of corpus text; with copies > 1, one passage of octets / copies
// written that many times.
bool genere(const QString& chemin, qint64 octets, int copies = 1)
{
    std::mt19937_64 alea(20261215);
    const std::vector<std::string> formes = vocabulaire(alea);
    std::vector<double> cumul(formes.size());
    double total = 0;
    for (size_t r = 0; r < formes.size(); ++r)
        cumul[r] = total += 1.0 / double(r + 1);
    std::uniform_real_distribution<double> tirage(0, total);
    std::uniform_int_distribution<int> ponct(0, 99);
    std::uniform_int_distribution<int> intervalleCle(200, 600);

    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    std::string tampon, passage;
    qint64 ecrit = 0;
    int avantCle = 0;
    int section = 0;
    const qint64 parCopie = octets / std::max(1, copies);
    while (ecrit < parCopie) {
        if (avantCle-- <= 0) {
            tampon += "\n<auteur=A" + std::to_string(section % 40) + "><date=" +
                      std::to_string(1900 + section % 120) + ">\n";
            ++section;
            avantCle = intervalleCle(alea);
        }
        const size_t r = size_t(std::lower_bound(cumul.begin(), cumul.end(), tirage(alea)) -
                                cumul.begin());
        tampon += formes[std::min(r, formes.size() - 1)];
        const int p = ponct(alea);
        tampon += p < 6 ? ", " : p < 9 ? ". " : p < 10 ? "'" : p < 16 ? ".\n" : " ";
        if (tampon.size() >= (1u << 20)) {
            f.write(tampon.data(), qint64(tampon.size()));
            ecrit += qint64(tampon.size());
            if (copies > 1)
                passage += tampon;
            tampon.clear();
        }
    }
    f.write(tampon.data(), qint64(tampon.size()));
    passage += tampon;
    for (int c = 1; c < copies; ++c)
        f.write(passage.data(), qint64(passage.size()));
    return true;
}

// The text into a base under `bases`; the base folder, "" on failure.
QString segmente(pivotext15d& seg, const QString& texte, const QString& bases)
{
    seg.PrepareSegmentation(texte, bases, " \t\r", QString::fromUtf8("<&>\n¶"),
                            QStringLiteral(".,:;!?/_-\"'()[]{}$"), QString::fromUtf8("§"), false);
    return seg.Segmente();
}

void BM_Segmente(benchmark::State& state)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // One corpus per size, kept for the repetitions.
    static std::map<int64_t, std::unique_ptr<QTemporaryDir>> corpus;
    auto& place = corpus[state.range(0)];
    if (!place) {
        place = std::make_unique<QTemporaryDir>();
        if (!genere(place->filePath("corpus.txt"), state.range(0) << 20)) {
            state.SkipWithError("corpus not written");
            return;
        }
    }
    const QTemporaryDir& dir = *place;
    const QString texte = dir.filePath("corpus.txt");
    const qint64 taille = QFileInfo(texte).size();
    QString rep;
    for (auto _ : state) {
        pivotext15d seg;
        rep = segmente(seg, texte, dir.filePath("bases/"));
        if (rep.isEmpty()) {
            state.SkipWithError("segmentation failed");
            return;
        }
        state.counters["forms"] = seg.NbFormes();
        state.counters["items"] = seg.NbItems();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * taille);
    state.counters["dic_MB"] = double(QFileInfo(rep + "corpus.dic").size()) / (1 << 20);
    state.counters["text_MB"] = double(taille) / (1 << 20);
}

// Processor seconds of this process's threads, or of its children that were waited for.
double secondesProcesseur(int qui)
{
    rusage r{};
    getrusage(qui, &r);
    const auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return s(r.ru_utime) + s(r.ru_stime);
}

// Pins the process's threads, and the programs it starts, to the core it runs on, for its
// lifetime; the segmenter then takes one thread.
class UnCoeur {
public:
    explicit UnCoeur(bool actif)
    {
        if (!actif || sched_getaffinity(0, sizeof m_avant, &m_avant) != 0)
            return;
        cpu_set_t un;
        CPU_ZERO(&un);
        CPU_SET(sched_getcpu(), &un);
        m_actif = sched_setaffinity(0, sizeof un, &un) == 0;
    }
    ~UnCoeur()
    {
        if (m_actif)
            sched_setaffinity(0, sizeof m_avant, &m_avant);
    }
    UnCoeur(const UnCoeur&) = delete;
    UnCoeur& operator=(const UnCoeur&) = delete;

private:
    cpu_set_t m_avant{};
    bool m_actif = false;
};

// 40 MB of text, of distinct passages (first argument 0) or of one passage ten times (1),
// segmented into its base and counted by `wc -w` in the same run, one after the other, on
// every core (second argument 0) or both on one core (1): the wall time of each and their
// ratio, and the processor time of each and their ratio, which a loaded machine changes less.
// wc runs in the environment's locale (a UTF-8 one counts multibyte words).
void BM_SegmenteContreWc(benchmark::State& state)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const UnCoeur coeur(state.range(1) != 0);
    static std::map<int64_t, std::unique_ptr<QTemporaryDir>> corpus;
    auto& place = corpus[state.range(0)];
    if (!place) {
        place = std::make_unique<QTemporaryDir>();
        if (!genere(place->filePath("corpus.txt"), qint64(40) << 20, state.range(0) ? 10 : 1)) {
            state.SkipWithError("corpus not written");
            return;
        }
    }
    const QString texte = place->filePath("corpus.txt");
    double segmentation = 0, wc = 0, segmentationCpu = 0, wcCpu = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        double cpu = secondesProcesseur(RUSAGE_SELF);
        t.start();
        pivotext15d seg;
        if (segmente(seg, texte, place->filePath("bases/")).isEmpty()) {
            state.SkipWithError("segmentation failed");
            return;
        }
        segmentation = double(t.nsecsElapsed()) * 1e-9;
        segmentationCpu = secondesProcesseur(RUSAGE_SELF) - cpu;
        cpu = secondesProcesseur(RUSAGE_CHILDREN);
        state.counters["items"] = seg.NbItems();
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        t.start();
        p.start(QStringLiteral("wc"), {QStringLiteral("-w"), texte});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("wc -w did not run");
            return;
        }
        wc = double(t.nsecsElapsed()) * 1e-9;
        wcCpu = secondesProcesseur(RUSAGE_CHILDREN) - cpu;
        state.SetIterationTime(segmentation);
    }
    state.counters["segmentation_s"] = segmentation;
    state.counters["wc_s"] = wc;
    state.counters["ratio_wc"] = segmentation / wc;
    state.counters["segmentation_cpu_s"] = segmentationCpu;
    state.counters["wc_cpu_s"] = wcCpu;
    state.counters["ratio_wc_cpu"] = segmentationCpu / wcCpu;
    state.counters["text_MB"] = double(QFileInfo(texte).size()) / (1 << 20);
}

// What bounds the segmentation from below: writing the bytes of a .num file (50 MB for the
// whole road's 75 MB text) in 1 MB blocks to a new file.
void BM_EcritureSeule(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray bloc(1 << 20, '7');
    int n = 0;
    for (auto _ : state) {
        QFile f(dir.filePath(QStringLiteral("ecrit%1.num").arg(n++)));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            state.SkipWithError("file not opened");
            return;
        }
        for (int64_t i = 0; i < state.range(0); ++i)
            f.write(bloc);
        f.close();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) << 20);
}

}  // namespace

BENCHMARK(BM_EcritureSeule)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_SegmenteContreWc)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime()
    ->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Segmente)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()
    ->Repetitions(3);

BENCHMARK_MAIN();
