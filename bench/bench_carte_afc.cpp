// The AFC map (non-GUI part and the repaint): the view fitted to the points and their labels, the
// placement of the labels and the grid for pointing, for 66, 400 and 20 000 points (up to 400 the
// placement searches the whole map around each point, beyond it tries the places next to it); the
// drawing of what is placed into an image; and the query of the label under the pointer.

#include "CarteAFC.h"
#include "MiseEnPlace.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <map>
#include <random>

namespace {

constexpr int32_t kLargeur = 1200, kHauteur = 700;

QGuiApplication& application()
{
    return bench::ApplicationHorsEcran<QGuiApplication>("bench_carte_afc");
}

struct Points {
    std::vector<PointCadre> points;
    std::vector<QString> libelles;
    std::vector<int32_t> largeurs;
    int32_t hauteur = 0;
    CadreAFC bornes;

    explicit Points(size_t n)
    {
        application();
        std::mt19937 g(7);
        std::normal_distribution<double> coord(0, 0.4);
        std::uniform_int_distribution<int> longueur(3, 12);
        const QFontMetrics m(QFont(QStringLiteral("Sans"), 10));
        hauteur = m.height() + 5;
        std::vector<double> x, y;
        for (size_t i = 0; i < n; ++i) {
            QString l;
            for (int c = longueur(g); c > 0; --c)
                l += QChar(u'a' + int(g() % 26));
            points.push_back({coord(g), coord(g), int32_t(l.size())});
            x.push_back(points.back().x);
            y.push_back(points.back().y);
            largeurs.push_back(m.horizontalAdvance(l) + 8);
            libelles.push_back(l);
        }
        bornes = BornesDonnees(x, y);
    }
};

const Points& donnees(size_t n)
{
    static std::map<size_t, Points> p;
    return p.try_emplace(n, n).first->second;
}

struct Disposition {
    std::vector<EtiquettePlacee> placees;
    std::vector<BoiteEtiquette> boites;
    std::vector<uint8_t> garde;
    IndexBoites index;
};

void dispose(const Points& d, Disposition& r)
{
    const CadreAFC vue = CalculeCadre(d.bornes, d.points, kLargeur, kHauteur);
    const RepereCarte repere(vue, kLargeur, kHauteur);
    std::vector<EtiquetteAPlacer> etiquettes(d.points.size());
    for (size_t i = 0; i < d.points.size(); ++i)
        etiquettes[i] = {repere.versEcranX(d.points[i].x), repere.versEcranY(d.points[i].y), d.largeurs[i], d.hauteur,
                         1.0 / double(i + 1), false, {}};
    r.placees = PlaceEtiquettes(etiquettes, kLargeur, kHauteur, {}, 400);
    r.boites.resize(r.placees.size());
    r.garde.resize(r.placees.size());
    for (size_t i = 0; i < r.placees.size(); ++i) {
        r.boites[i] = r.placees[i].boite;
        r.garde[i] = r.placees[i].dessinee;
    }
    r.index.Construit(r.boites, r.garde);
}

void BM_DispositionEtPlacement(benchmark::State& state)
{
    const Points& d = donnees(size_t(state.range(0)));
    Disposition r;
    for (auto _ : state) {
        dispose(d, r);
        benchmark::DoNotOptimize(r.garde.data());
    }
    state.counters["dessinees"] = double(std::count(r.garde.begin(), r.garde.end(), uint8_t(1)));
}
BENCHMARK(BM_DispositionEtPlacement)->Arg(66)->Arg(400)->Arg(20000)->Unit(benchmark::kMillisecond);

// The whole repaint as the window does it: layout, then the kept labels drawn, the others marked.
void BM_RepeintureImage(benchmark::State& state)
{
    const Points& d = donnees(20000);
    Disposition r;
    QImage image(kLargeur, kHauteur, QImage::Format_RGB32);
    for (auto _ : state) {
        dispose(d, r);
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        p.setFont(QFont(QStringLiteral("Sans"), 10));
        p.setBrush(QColor(255, 255, 128));
        const int ascent = p.fontMetrics().ascent();
        for (size_t i = 0; i < r.boites.size(); ++i) {
            const BoiteEtiquette& b = r.boites[i];
            if (!r.garde[i]) {
                p.fillRect(int(r.placees[i].x) - 1, int(r.placees[i].y) - 1, 3, 3, Qt::black);
                continue;
            }
            const QRect boite(int(b.gauche), int(b.haut), b.largeur, b.hauteur);
            p.drawRect(boite.adjusted(0, 0, -1, -1));
            p.drawText(boite.x() + 4, boite.y() + 2 + ascent, d.libelles[i]);
        }
    }
}
BENCHMARK(BM_RepeintureImage)->Unit(benchmark::kMillisecond);

void BM_Pointage(benchmark::State& state)
{
    const Points& d = donnees(20000);
    Disposition r;
    dispose(d, r);
    std::mt19937 g(3);
    std::uniform_real_distribution<double> px(0, kLargeur), py(0, kHauteur);
    int32_t trouves = 0;
    for (auto _ : state)
        trouves += r.index.Premier(px(g), py(g)) >= 0;
    benchmark::DoNotOptimize(trouves);
}
BENCHMARK(BM_Pointage);

}  // namespace

BENCHMARK_MAIN();
