// The partition window without its widgets: the page of a 500-part partition with its
// principal characteristics grid, the total specificities grid and its sorts, its report element
// and that element's HTML pages as the report's save makes them.

#include "CalcSpecTot.h"
#include "FluxUtf8.h"
#include "GenerateurBase.h"
#include "ModeleStatPart.h"
#include "Partition.h"
#include "RapportStatPart.h"
#include "TransformationHTML.h"
#include "baseQuorix14.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Base {
    QTemporaryDir dir;
    baseQuorix14 base;
    int32_t cle = -1;
    explicit Base(const bench::ParametresBase& p, const char* nom)
    {
        base.ChargeBase(bench::GenereBase(dir.path(), nom, p));
        cle = base.getNumCle("k");
    }
};

// 10 million items, 500 parts.
Base& base500()
{
    static Base b([] {
        bench::ParametresBase p;
        p.nbParties = 500;
        return p;
    }(), "parties500");
    return b;
}

// 10 million items, 30 000 forms (all of frequency 10 or more), 100 parts.
Base& base100()
{
    static Base b([] {
        bench::ParametresBase p;
        p.nbFormes = 30'000;
        p.nbParties = 100;
        return p;
    }(), "parties100");
    return b;
}

// The partition of the page and every text of its grid, as the first paint asks for them.
void BM_PagePartitionEtGrille(benchmark::State& state)
{
    Base& b = base500();
    int64_t cellules = 0;
    for (auto _ : state) {
        Partition p(&b.base, b.cle);
        ModelePCLC m(&p, nullptr);
        cellules = 0;
        for (int32_t r = 0; r < m.NbLignesGrille(); ++r)
            for (int32_t c = 0; c < ModelePCLC::kNbColonnes; ++c) {
                benchmark::DoNotOptimize(m.TexteCellule(c, r));
                ++cellules;
            }
        for (int32_t j = 0; j < p.NbParties; ++j)
            benchmark::DoNotOptimize(PourcentageBarre(p, 3, j, m.TailleMax()));
    }
    state.counters["cells"] = double(cellules);
}
BENCHMARK(BM_PagePartitionEtGrille)->Unit(benchmark::kMillisecond)->MinTime(2.0);

struct Totales {
    std::unique_ptr<Partition> partition;
    std::unique_ptr<CalcSpecTot> calcul;
    ModeleSpecTot modele{nullptr};
    Totales()
    {
        Base& b = base100();
        partition = std::make_unique<Partition>(&b.base, b.cle);
        calcul = std::make_unique<CalcSpecTot>(partition.get(), false, false, 10, 5, -50, nullptr, 0, false);
        modele.Remplit(partition.get(), calcul.get(), b.base.RetourneNbFormesSupEgalFqMin(10), false);
    }
};

Totales& totales()
{
    static Totales t;
    return t;
}

// The total specificities command's work: the table, then the grid's rows and sort keys.
void BM_SpecifsTotalesEtGrille(benchmark::State& state)
{
    Base& b = base100();
    Partition p(&b.base, b.cle);
    const int32_t n = b.base.RetourneNbFormesSupEgalFqMin(10);
    for (auto _ : state) {
        CalcSpecTot calcul(&p, false, false, 10, 5, -50, nullptr, 0, false);
        ModeleSpecTot modele(nullptr);
        modele.Remplit(&p, &calcul, n, false);
        benchmark::DoNotOptimize(modele.rowCount());
    }
    state.counters["rows"] = n;
    state.counters["parts"] = p.NbParties;
}
BENCHMARK(BM_SpecifsTotalesEtGrille)->Unit(benchmark::kMillisecond)->Iterations(5);

// One header click: 0 the form column, 1 a part by frequency, 2 a part by specificity.
void BM_TriGrilleTotale(benchmark::State& state)
{
    Totales& t = totales();
    const int64_t genre = state.range(0);
    int32_t colonne = 0;
    for (auto _ : state) {
        // Each click a new part, so that every run sorts.
        colonne = genre == 0 ? 0 : 1 + (colonne % 99);
        t.modele.ClicEntete(colonne, genre == 1);
    }
    state.counters["rows"] = t.modele.rowCount();
}
BENCHMARK(BM_TriGrilleTotale)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The total specificities added to the report: its HTML page and its XML element, as files.
void BM_SpecifsTotalesRapport(benchmark::State& state)
{
    Totales& t = totales();
    const std::vector<int32_t>& termes = t.modele.Termes();
    QTemporaryDir dossier;
    const QString page = dossier.path() + QStringLiteral("/tfg.html"), xml = dossier.path() + QStringLiteral("/tfg.xml");
    for (auto _ : state) {
        FluxUtf8 fluxPage(page);
        EcritPageSpecTot(fluxPage, *t.partition, *t.calcul, termes, QStringLiteral("k"), nullptr);
        FluxUtf8 fluxXml(xml);
        EcritContenuSpecTot(fluxXml, *t.partition, *t.calcul, termes, nullptr);
        if (!fluxPage.ferme() || !fluxXml.ferme())
            state.SkipWithError("not written");
    }
    state.counters["rows"] = double(termes.size());
    state.counters["MB"] = double(QFileInfo(page).size() + QFileInfo(xml).size()) / 1e6;
}
BENCHMARK(BM_SpecifsTotalesRapport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The save of that element: its element file in a report's content folder, with the installed
// sheets, made the HTML pages of the grid.
void BM_SpecifsTotalesRapportSauve(benchmark::State& state)
{
    Totales& t = totales();
    QTemporaryDir dossier;
    const QString contenu = dossier.path() + QStringLiteral("/contenu/");
    for (const char* sous : {"styles", "memo"})
        QDir().mkpath(contenu + QLatin1String(sous));
    for (const char* feuille : {"specif-totale.xsl", "commun.xsl"})
        QFile::copy(QStringLiteral(QUORIX_INSTALLED_BIN "/styles/") + QLatin1String(feuille),
                    contenu + QStringLiteral("styles/") + QLatin1String(feuille));
    const QString xml = contenu + QStringLiteral("element1.xml"), html = NomPageHTML(xml);
    {
        FluxUtf8 memo(contenu + QStringLiteral("memo/memo1.xml"));
        memo << QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<memo></memo>\n");
        FluxUtf8 flux(xml);
        flux << QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<?xml-stylesheet href=\"./styles/specif-totale.xsl\" type=\"text/xsl\"?>\n"
                              "<element>\n<entete>\n<memo file=\"memo1.xml\"/>\n"
                              "<type titre=\"m244 - k\" type1=\"m258\" type2=\"m264\"/>\n</entete>\n"
                              "<paramg LabelTradSommaire=\"m149\" LabelTradCorpus=\"m150\"/>\n<param Nbocc=\"1\"/>\n");
        EcritContenuSpecTot(flux, *t.partition, *t.calcul, t.modele.Termes(), nullptr);
        flux << QLatin1String("</element>\n");
        if (!memo.ferme() || !flux.ferme()) {
            state.SkipWithError("element not written");
            return;
        }
    }
    for (auto _ : state) {
        TransformationHTML transformation;
        if (!transformation.Transforme(xml, html))
            state.SkipWithError(transformation.erreur().toUtf8().constData());
    }
    int pages = 1;
    while (QFileInfo::exists(NomPageSuite(html, pages + 1)))
        ++pages;
    state.counters["rows"] = double(t.modele.Termes().size());
    state.counters["pages"] = pages;
    state.counters["xml_MB"] = double(QFileInfo(xml).size()) / 1e6;
}
BENCHMARK(BM_SpecifsTotalesRapportSauve)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
