// The clustering of 20 000 forms on 5 factors: the installed dendrix on the row table of a real
// engine run, then the dendrogram's reading of its results and one repaint of its surface.

#include "MiseEnPlace.h"
#include "ModeleCAHformes.h"
#include "moteur.h"
#include "outils.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kFormes = 20'000;

QGuiApplication& application()
{
    return bench::ApplicationHorsEcran<QGuiApplication>("bench_cah");
}

// A tools folder holding the engine's row table of 20 000 forms by 6 parts (5 factors) as
// data_cah.txt, and the results of one dendrix run on it.
struct Dossier {
    essai::Dossier d;
    bool pret = false;
    Dossier()
    {
        essai::Parametres p;
        p.nfac = 5;
        essai::ecrit(d / "cadon.txt", essai::cadon(essai::tableZipf(kFormes, 6, 1), "111111", p));
        if (facalc::lanceFacalc(d.chemin()) != 0)
            return;
        std::filesystem::rename(d / "coor_li.txt", d / "data_cah.txt");
        pret = lance();
    }
    bool lance() const
    {
        const std::string commande = "cd '" + d.chemin() + "' && " QUORIX_TOOLS_DIR "/dendrix >/dev/null 2>&1 </dev/null";
        return std::system(commande.c_str()) == 0;
    }
};

Dossier& dossier()
{
    static Dossier d;
    return d;
}

void BM_Dendrix(benchmark::State& etat)
{
    const Dossier& d = dossier();
    if (!d.pret) {
        etat.SkipWithError("no row table");
        return;
    }
    for (auto _ : etat) {
        if (!d.lance()) {
            etat.SkipWithError("dendrix failed");
            break;
        }
    }
    etat.SetItemsProcessed(etat.iterations() * kFormes);
}
BENCHMARK(BM_Dendrix)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

ModeleCAHformes modeleLu()
{
    ModeleCAHformes m;
    m.FixeSurface({800, 560});
    const QString rep = QString::fromStdString(dossier().d.chemin()) + u'/';
    m.lireArbreCAH(rep + QStringLiteral("cah_sor.txt"), kFormes, QStringLiteral("Classe"));
    m.lireOrdreCAH(rep + QStringLiteral("Arbre14formes.txt"));
    for (size_t i = 0; i < m.classes.size(); ++i)
        m.dessinerClasseCAH(i);
    return m;
}

// Both result files read and every box drawn, as the window does when it opens.
void BM_DendrogrammeLecture(benchmark::State& etat)
{
    application();
    if (!dossier().pret) {
        etat.SkipWithError("no results");
        return;
    }
    size_t formes = 0;
    for (auto _ : etat) {
        const ModeleCAHformes m = modeleLu();
        formes = 0;
        for (const classeFormes& c : m.classes)
            formes += c.formes.size();
    }
    if (formes != size_t(kFormes))
        etat.SkipWithError("the classes do not hold every form");
}
BENCHMARK(BM_DendrogrammeLecture)->Unit(benchmark::kMillisecond)->UseRealTime();

// One repaint of the dendrogram's surface.
void BM_DendrogrammeRepeint(benchmark::State& etat)
{
    application();
    if (!dossier().pret) {
        etat.SkipWithError("no results");
        return;
    }
    const ModeleCAHformes m = modeleLu();
    if (m.ordre.size() != size_t(ModeleCAHformes::NbClasses)) {
        etat.SkipWithError("no leaf order");
        return;
    }
    const QSize taille(800, std::max(560, m.HauteurNecessaire()));
    QImage image(taille, QImage::Format_RGB32);
    for (auto _ : etat) {
        QPainter p(&image);
        m.dessinerDendrogramme(p, QColor(250, 250, 250), taille);
    }
}
BENCHMARK(BM_DendrogrammeRepeint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
