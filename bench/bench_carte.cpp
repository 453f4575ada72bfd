// The section map of a 10-million-item base cut into 100 000 sections (non-GUI part): the
// cutting, the presence and specificity of two groups in every section with the shading levels,
// the specificities of a group of sections, the drawing of the visible part only, and the
// section under the mouse.

#include "GenerateurBase.h"
#include "MiseEnPlace.h"
#include "ModeleCarteSections.h"
#include "SpecifSections.h"
#include "Tgen.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// A key opens a section every 100 items: 100 000 sections.
struct Donnees : bench::BaseChargee {
    Donnees() : BaseChargee({.itemsParPartie = 100}, QStringLiteral("sections")) {}
};

Donnees& donnees()
{
    static Donnees d;
    return d;
}

QGuiApplication& application()
{
    return bench::ApplicationHorsEcran<QGuiApplication>("bench_carte");
}

std::shared_ptr<Tgen> groupe(baseQuorix14& base, int32_t forme)
{
    return std::make_shared<Tgen>(&base, &forme, 1, QString(), 0xFF0000);
}

// The cutting, the map on it, both groups' presence and specificity in every section, the levels.
void BM_CarteDeuxGroupes(benchmark::State& state)
{
    application();
    Donnees& d = donnees();
    const auto frequente = groupe(d.base, 0), moyenne = groupe(d.base, 200);
    int32_t sections = 0;
    for (auto _ : state) {
        decoupageEnSections14 decoupage(&d.base, &d.cle, 1, -1);
        ModeleCarteSections carte(&d.base, &decoupage, 15, 50);
        carte.AfficheTgen(frequente);
        carte.AfficheTgenSup(moyenne);
        carte.Dispose();
        sections = carte.NbSections();
        benchmark::DoNotOptimize(&carte.Section(0));
    }
    state.counters["sections"] = sections;
    state.counters["occurrences"] = double(frequente->NbOcc + moyenne->NbOcc);
}
BENCHMARK(BM_CarteDeuxGroupes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Specificities of every form in half the sections: one walk over their items.
void BM_SpecifsSections(benchmark::State& state)
{
    Donnees& d = donnees();
    const decoupageEnSections14 decoupage(&d.base, &d.cle, 1, -1);
    std::vector<uint8_t> choisies(size_t(decoupage.NbSections), 0);
    for (size_t s = 0; s < choisies.size(); s += 2)
        choisies[s] = 1;
    size_t nb = 0;
    for (auto _ : state) {
        const ResultatSpecifSections r = CalculeSpecifsSections(d.base, decoupage, choisies, 2, 5);
        nb = r.liste.size();
    }
    state.counters["records"] = double(nb);
    state.counters["forms"] = d.base.Nbform();
}
BENCHMARK(BM_SpecifsSections)->Unit(benchmark::kMillisecond);

// A map of n sections laid out once; the benchmarks below work on it.
struct Carte {
    std::unique_ptr<decoupageEnSections14> decoupage;
    std::unique_ptr<ModeleCarteSections> modele;
    explicit Carte(int32_t n)
    {
        application();
        Donnees& d = donnees();
        // The first n boundaries of the full cutting.
        decoupage = std::make_unique<decoupageEnSections14>(&d.base, &d.cle, 1, -1);
        n = std::min(n, decoupage->NbSections);
        decoupage->Bornes.resize(size_t(n) + 1);
        decoupage->NbSections = n;
        modele = std::make_unique<ModeleCarteSections>(&d.base, decoupage.get(), 15, 50);
        modele->AfficheTgen(groupe(d.base, 0));
        modele->Dispose();
    }
};

// A screen of the map (1000 x 600 pixels) in its middle, whatever the number of sections.
void BM_DessinZoneVisible(benchmark::State& state)
{
    const Carte c(int32_t(state.range(0)));
    QImage image(1000, 600, QImage::Format_RGB32);
    const int32_t milieu = c.modele->TaillePaintBox().height() / 2;
    for (auto _ : state) {
        QPainter peintre(&image);
        peintre.translate(0, -milieu);
        c.modele->Dessine(peintre, QRect(0, milieu, 1000, 600));
    }
    state.counters["sections"] = double(c.modele->NbSections());
}
BENCHMARK(BM_DessinZoneVisible)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The section under the mouse at random points of the map.
void BM_SectionSousLaSouris(benchmark::State& state)
{
    const Carte c(int32_t(state.range(0)));
    const QSize taille = c.modele->TaillePaintBox();
    std::mt19937 alea(1);
    std::vector<QPoint> points(4096);
    for (QPoint& p : points)
        p = QPoint(int(alea() % uint32_t(taille.width())), int(alea() % uint32_t(taille.height())));
    size_t i = 0;
    for (auto _ : state) {
        const QPoint& p = points[i++ % points.size()];
        benchmark::DoNotOptimize(c.modele->SectionsEn(p.x(), p.y()));
    }
    state.counters["sections"] = double(c.modele->NbSections());
}
BENCHMARK(BM_SectionSousLaSouris)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
