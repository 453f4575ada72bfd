// The report of a large corpus: a concordance of some 620 000 lines added to the report (the
// element file written row by row), and the save of a report of 20 concordances of about
// 10 000 lines each, with the HTML page of every XML page.
//
// Counters: "lines", and "peak_growth_MB", the growth of the peak resident memory over the
// timed call (the peak is reset before it through /proc/self/clear_refs).

#include "GenerateurBase.h"
#include "InterfaceMessages.h"
#include "MiseEnPlace.h"
#include "Rapport.h"
#include "TFenConcor.h"
#include "TQuorixDragObject.h"
#include "Tgen.h"
#include "baseQuorix14.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

QApplication& application()
{
    return bench::ApplicationHorsEcran<QApplication>("bench_rapport");
}

class Messages : public InterfaceMessages {
public:
    QString RetourneMessage(int32_t numero, int32_t) const override { return QStringLiteral("m%1").arg(numero); }
};

// Resident memory figures of the process, in kB ("VmRSS", "VmHWM").
long memoire(const char* cle)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith(cle))
            return ligne.mid(qstrlen(cle) + 1).trimmed().split(' ').value(0).toLong();
    return 0;
}

void remetPicAZero()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// A base where the most frequent form has about 620 000 occurrences and the forms of ranks
// 52 to 71 about 10 000 each; a workspace with the installed style sheets.
struct Donnees {
    QTemporaryDir dir;
    baseQuorix14 base;
    Messages messages;
    QTreeWidget arbre;
    QString travail, bin;
    Donnees()
    {
        bench::ParametresBase p;
        p.nbItems = 8'400'000;
        const QString par = bench::GenereBase(dir.path(), "rapport", p);
        if (base.ChargeBase(par) != 0)
            base.ChargeBase(QString());
        const QString racine = dir.path() + QStringLiteral("/Q5Workspace/");
        travail = racine + QStringLiteral("rapport/");
        bin = racine + QStringLiteral("bin/");
        QDir().mkpath(travail);
        bench::CopieDossiersInstalles(bin, {"styles", "illustrations"});
        new QTreeWidgetItem(&arbre, QStringList{QStringLiteral("m161")});
    }
};

Donnees& donnees()
{
    static Donnees d;
    return d;
}

// A concordance's host that gives it the report it adds to and nothing else.
class HoteRapport : public HoteConcordance {
public:
    explicit HoteRapport(Rapport* rapport) : m_rapport(rapport) {}
    Rapport* RapportCourant() const override { return m_rapport; }

private:
    Rapport* m_rapport;
};

// The concordance window showing the concordance of one form, adding to that report.
std::unique_ptr<TFenConcor> concordance(Donnees& d, int32_t forme, Rapport* rapport)
{
    auto fen = std::make_unique<TFenConcor>(nullptr, &d.messages, &d.base, std::make_unique<HoteRapport>(rapport));
    TTgenDragObject glisse(nullptr, 1, 0xFFFFFF, QString());
    glisse.Entites[0] = forme;
    fen->ConcorEditHTMLDragDrop(nullptr, glisse);
    return fen;
}

void BM_ConcordanceAjouteeAuRapport(benchmark::State& state)
{
    application();
    Donnees& d = donnees();
    if (d.base.Nbitem() == 0) {
        state.SkipWithError("base not generated");
        return;
    }
    auto rapport = std::make_unique<Rapport>(d.travail, &d.arbre, &d.base, &d.messages, d.bin);
    auto fen = concordance(d, 0, rapport.get());
    double croissance = 0;
    for (auto _ : state) {
        const long avant = memoire("VmRSS:");
        remetPicAZero();
        fen->AjouteAuRapport();
        croissance = double(memoire("VmHWM:") - avant) / 1024.0;
        state.PauseTiming();
        QDir(d.travail).removeRecursively();
        QDir().mkpath(d.travail);
        state.ResumeTiming();
    }
    state.counters["lines"] = double(d.base.RetourneFrq(0));
    state.counters["peak_growth_MB"] = croissance;
    fen.reset();
}
BENCHMARK(BM_ConcordanceAjouteeAuRapport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_SauvegardeDeVingtConcordances(benchmark::State& state)
{
    application();
    Donnees& d = donnees();
    if (d.base.Nbitem() == 0) {
        state.SkipWithError("base not generated");
        return;
    }
    d.arbre.topLevelItem(0)->takeChildren();
    auto rapport = std::make_unique<Rapport>(d.travail, &d.arbre, &d.base, &d.messages, d.bin);
    double lignes = 0;
    for (int32_t forme = 52; forme < 72; ++forme) {
        concordance(d, forme, rapport.get())->AjouteAuRapport();
        lignes += d.base.RetourneFrq(forme);
    }
    double croissance = 0;
    int n = 0;
    for (auto _ : state) {
        const QString destination = d.dir.path() + QStringLiteral("/sauvegarde%1/").arg(n++);
        const long avant = memoire("VmRSS:");
        remetPicAZero();
        if (!rapport->Sauvegarde(destination))
            state.SkipWithError(rapport->getErreur().toUtf8().constData());
        croissance = double(memoire("VmHWM:") - avant) / 1024.0;
        state.PauseTiming();
        QDir(destination).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["lines"] = lignes;
    state.counters["peak_growth_MB"] = croissance;
    rapport.reset();
}
BENCHMARK(BM_SauvegardeDeVingtConcordances)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
