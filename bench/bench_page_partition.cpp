// The page of a partition by a key of 60 000 values, through the main window at 1280 × 800 on a
// copy of the installed tree: the partition command until its page is painted, then each of the
// page's tabs shown and painted (the distribution chart with a form dropped on it), and the
// total and chronological specificities and the correspondence analysis asked for. Each step's
// time is a counter (seconds), with the longest time the gauge stood still during a step of more
// than a second; peak memory is read with /usr/bin/time -v around the program.

#include "../tests/FichiersEssai.h"
#include "../tests/RouteSansEcran.h"
#include "../tests/shell/AppEssai.h"

#include "GenerateurBase.h"
#include "Partition.h"
#include "TFenGrapheTgen.h"
#include "TFenParamAFC.h"
#include "TFenParamSpec.h"
#include "TFenPrinc.h"
#include "TFenStatPart.h"
#include "TOngletsCouleur.h"
#include "TQuorixDragObject.h"
#include "baseQuorix14.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QToolButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kValeurs = 60'000;

// What the user waits for: the command, then the paint of what it shows.
void PeintTout(TFenPrinc& fen)
{
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(fen.grab());
}

class PagePartition {
public:
    PagePartition() : reponses(dossier.path() + QStringLiteral("/documents/"))
    {
        essai::AppEssai().setQuitOnLastWindowClosed(false);
        programme = dossier.path() + QStringLiteral("/programme/");
        essai::CopieInstallation(programme);
        // About 2 million items over 30 000 forms: one key value every 36 items.
        par = bench::GenereBase(dossier.path(), QStringLiteral("valeurs"),
                                {.nbItems = 2'160'000, .nbFormes = 30'000, .nbParties = kValeurs, .itemsParPartie = 36,
                                 .marque = "\xC2\xA7"});
    }

    // Times one step, and the longest stretch with the gauge still within it.
    void Etape(benchmark::State& state, const std::string& nom, const std::function<void()>& etape)
    {
        mouvements.clear();
        horloge.start();
        etape();
        PeintTout(*fen);
        const double duree = double(horloge.nsecsElapsed()) * 1e-9;
        double immobile = 0, precedent = 0;
        for (qint64 t : mouvements) {
            immobile = std::max(immobile, double(t) * 1e-9 - precedent);
            precedent = double(t) * 1e-9;
        }
        state.counters[nom] = duree;
        if (duree > 1)
            state.counters[nom + "_immobile"] = std::max(immobile, duree - precedent);
    }

    QTemporaryDir dossier;
    essai::ReponsesRoute reponses;
    QString programme, par;
    std::unique_ptr<TFenPrinc> fen;
    std::vector<qint64> mouvements;
    QElapsedTimer horloge;
};

void BM_PagePartition60000Valeurs(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PagePartition p;
        p.fen = std::make_unique<TFenPrinc>(nullptr, p.programme, p.reponses.Dialogues());
        TFenPrinc& fen = *p.fen;
        fen.resize(1280, 800);
        fen.show();
        QObject::connect(fen.jauge, &QProgressBar::valueChanged, fen.jauge,
                         [&p] { p.mouvements.push_back(p.horloge.nsecsElapsed()); });
        if (!fen.OuvreBase(p.par)) {
            state.SkipWithError("the base does not open");
            break;
        }
        PeintTout(fen);
        state.ResumeTiming();

        TFenStatPart* page = nullptr;
        p.Etape(state, "partition", [&] {
            essai::ChoisitLaCle(p.reponses.modaux, QStringLiteral("k"));
            fen.boutonImagePartitionClick();
            page = fen.FenStatPartPage(2);
        });
        if (!page || !page->partition() || page->partition()->NbParties != kValeurs) {
            state.SkipWithError("no page of 60 000 parts");
            break;
        }
        p.Etape(state, "onglet_ventilation", [&] { page->FenPartPageFond->setCurrentWidget(page->TabVentilation); });
        p.Etape(state, "ventilation_forme", [&] {
            fen.FixeFormesCourantes({0});
            fen.AfficheVentilation(nullptr);
        });
        TFenGrapheTgen* graphe = qobject_cast<TFenGrapheTgen*>(page->FenVentilation());
        if (graphe) {
            p.Etape(state, "ventilation_specificites", [&] { graphe->BtnAffSpf->click(); });
            p.Etape(state, "ventilation_frequences", [&] { graphe->BtnAffFrq->click(); });
            p.Etape(state, "ventilation_zoom", [&] { graphe->BtnZoom->click(); });
            p.Etape(state, "ventilation_taille", [&] { fen.resize(1100, 760); });
        }
        const auto specificites = [&](bool total) {
            p.reponses.modaux.Pour<TFenParamSpec>([total](TFenParamSpec& d) {
                d.CheckBoxSpTot->setChecked(total);
                d.CheckBoxSpChrono->setChecked(!total);
                d.BtnOKClick();
                return d.result();
            });
            fen.BtnSpecifsPrincClick();
        };
        p.Etape(state, "specificites_totales", [&] { specificites(true); });
        p.Etape(state, "specificites_chrono", [&] { specificites(false); });
        p.Etape(state, "afc", [&] {
            p.reponses.modaux.Pour<TFenParamAFC>([](TFenParamAFC& d) {
                d.BitBtnOKClick();
                return d.result();
            });
            fen.boutonImageAFCClick();
        });
        p.Etape(state, "onglet_caracteristiques", [&] { page->FenPartPageFond->setCurrentWidget(page->TabPCLC); });
        state.counters["refus"] = double(p.reponses.boites.size());
        state.PauseTiming();
        p.fen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PagePartition60000Valeurs)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
