// The set-up page's share of the road from a text to a base: segmenting through the main
// window's segmentation (against the segmenter alone) and the preview, which reads only the
// first fifty lines whatever the size of the text, and only the start of each line; a text of
// one line of up to 200 MB, previewed and read whole by the line reader.
// Run under /usr/bin/time -v for the peak memory.

#include "Configuration.h"
#include "DialoguesUtilisateur.h"
#include "HoteParametrageCorpus.h"
#include "MiseEnPlace.h"
#include "TFenParametrageCorpus.h"
#include "TexteCourant.h"
#include "TexteUtf8.h"
#include "pivotext15d.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

namespace {

QApplication& application()
{
    return bench::ApplicationHorsEcran<QApplication>("bench_parametrage");
}

// A corpus text of about `mega` MB: keys, words of a 20 000-form vocabulary, punctuation.
QString genereTexte(const QString& chemin, int mega)
{
    std::mt19937_64 alea(42);
    std::uniform_int_distribution<int> forme(0, 19999), longueur(3, 9);
    std::string ligne;
    QFile f(chemin);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write("\xEF\xBB\xBF");
    const qint64 cible = qint64(mega) << 20;
    for (int n = 0; f.size() < cible; ++n) {
        ligne = "<part=" + std::to_string(n / 100) + "> ";
        for (int i = 0; i < 14; ++i) {
            const int numero = forme(alea);
            ligne += "m" + std::to_string(numero % 97) + std::string(size_t(longueur(alea)), char('a' + numero % 26));
            ligne += i % 5 == 4 ? ", " : " ";
        }
        ligne += ".\r\n";
        f.write(ligne.data(), qint64(ligne.size()));
    }
    return chemin;
}

const ParametresSegmentation& parametres(const QString& rep)
{
    static ParametresSegmentation p;
    p = {rep + "utils/", rep + "bases/", QStringLiteral(" \t\r"), QStringLiteral("<&>\n¶"),
         QStringLiteral(".,:;!?/_-\"'()[]{}$"), QStringLiteral("§")};
    return p;
}

void BM_SegmenteurSeul(benchmark::State& etat)
{
    QTemporaryDir dir;
    const QString rep = dir.path() + u'/';
    const QString texte = genereTexte(rep + "corpus.txt", int(etat.range(0)));
    const ParametresSegmentation& p = parametres(rep);
    for (auto _ : etat) {
        pivotext15d s;
        s.PrepareSegmentation(texte, p.repBases, p.separateurs, p.delimsFixes, p.delimsFormes, p.delimsSections, false);
        benchmark::DoNotOptimize(s.Segmente());
    }
    etat.SetBytesProcessed(int64_t(etat.iterations()) * QFileInfo(texte).size());
}

// As the check command runs it for a transcoded text: segment, then copy into txtrecod/.
void BM_SegmenteDepuisPage(benchmark::State& etat)
{
    QTemporaryDir dir;
    const QString rep = dir.path() + u'/';
    QDir().mkpath(rep + "utils");
    QDir().mkpath(rep + "txtrecod");
    const QString texte = genereTexte(rep + "corpus.txt", int(etat.range(0)));
    const ParametresSegmentation& p = parametres(rep);
    for (auto _ : etat) {
        TexteCourant t;
        if (!t.Segmente(texte, p, nullptr, {}, {}, {}))
            etat.SkipWithError("segmentation failed");
        QFile::remove(rep + "txtrecod/corpus.txt");
        QFile::copy(texte, rep + "txtrecod/corpus.txt");
    }
    etat.SetBytesProcessed(int64_t(etat.iterations()) * QFileInfo(texte).size());
}

class HoteBanc : public HoteParametrageCorpus {
public:
    explicit HoteBanc(const QString& r) : rep(r), reglages(r) {}
    const InterfaceMessages* Messages() const override { return nullptr; }
    TexteCourant& Texte() override { return texte; }
    Configuration& Reglages() override { return reglages; }
    QStringList Encodages() const override { return {QStringLiteral("UTF-8 (>UTF-8>)")}; }
    QString DelimsFixes() const override { return {}; }
    QString RepUtils() const override { return rep; }
    QString RepConfig() const override { return rep; }
    QString RepTxtRecod() const override { return rep; }
    QString RepBin() const override { return rep; }
    void FixeDelimiteurs(const QString&, const QString&) override {}
    void FixeErreurCles(bool) override {}
    bool ChoisitFichierTexte(const QString&, const QString&) override { return false; }
    bool SegmenteTexte(const QString&) override { return false; }
    bool EcritConfiguration() override { return true; }
    bool OuvreBase(const QString&) override { return false; }
    void ReinitialiseBase(const QString&, const QString&) override {}
    void MontreFeuilles() override {}
    void Signale(const QString&, bool) override {}
    DialoguesUtilisateur& Utilisateur() override { return utilisateur; }

    QString rep;
    DialoguesUtilisateur utilisateur;
    TexteCourant texte;
    Configuration reglages;
};

// A text of about `mega` MB on one line: words, accented letters, no line end.
QString genereUneLigne(const QString& chemin, int mega)
{
    std::mt19937_64 alea(7);
    std::uniform_int_distribution<int> longueur(2, 9);
    QFile f(chemin);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write("\xEF\xBB\xBF");
    std::string bloc;
    const qint64 cible = qint64(mega) << 20;
    while (f.size() < cible) {
        bloc.clear();
        while (bloc.size() < (1 << 20)) {
            bloc += std::string(size_t(longueur(alea)), char('a' + longueur(alea)));
            bloc += longueur(alea) == 2 ? "\xC3\xA9 " : " ";
        }
        f.write(bloc.data(), qint64(bloc.size()));
    }
    return chemin;
}

// The preview of a UTF-8 text of range(0) MB, made by `genere`.
void apercu(benchmark::State& etat, QString (*genere)(const QString&, int))
{
    application();
    QTemporaryDir dir;
    const QString rep = dir.path() + u'/';
    const QString texte = genere(rep + "corpus.txt", int(etat.range(0)));
    HoteBanc hote(rep);
    TFenParametrageCorpus page(nullptr, &hote);
    page.FixeFichierTexte(texte, {}, {});
    page.CheminTexte = texte;
    for (auto _ : etat)
        page.ComboBoxEncodageChange();
}

void BM_Apercu(benchmark::State& etat)
{
    apercu(etat, genereTexte);
}

// A text that is one line.
void BM_ApercuUneLigne(benchmark::State& etat)
{
    apercu(etat, genereUneLigne);
}

// The whole line of such a text read by the line reader (every reader of the program's files).
void BM_LigneEntiere(benchmark::State& etat)
{
    QTemporaryDir dir;
    const QString texte = genereUneLigne(dir.path() + "/ligne.txt", int(etat.range(0)));
    for (auto _ : etat) {
        quorix::LecteurTexte lecteur(texte);
        QString ligne;
        lecteur.litLigne(ligne);
        benchmark::DoNotOptimize(ligne.size());
    }
    etat.SetBytesProcessed(int64_t(etat.iterations()) * QFileInfo(texte).size());
}

}  // namespace

BENCHMARK(BM_SegmenteurSeul)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SegmenteDepuisPage)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Apercu)->Arg(1)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApercuUneLigne)->Arg(25)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LigneEntiere)->Arg(25)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
