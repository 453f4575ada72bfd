// The page of a partition by a key of 60 000 values, through the main window at 1280 × 800 on a
// copy of the installed tree: the partition command until its page is painted, then each of the
// page's tabs shown and painted (the distribution chart with a form dropped on it), and the
// total and chronological specificities and the correspondence analysis asked for; and the
// chronological specificities of a partition of 233 parts. Each step's time is a counter
// (seconds), with the longest time the gauge stood still during a long step; peak memory is read
// with /usr/bin/time -v around the program.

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
    explicit PagePartition(const bench::ParametresBase& base) : reponses(dossier.path() + QStringLiteral("/documents/"))
    {
        essai::AppEssai().setQuitOnLastWindowClosed(false);
        programme = dossier.path() + QStringLiteral("/programme/");
        essai::CopieInstallation(programme);
        par = bench::GenereBase(dossier.path(), QStringLiteral("valeurs"), base);
    }

    // Times one step, and the longest stretch with the gauge still within it, in a step of more
    // than `longue` seconds.
    void Etape(benchmark::State& state, const std::string& nom, const std::function<void()>& etape, double longue = 1)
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
        if (duree > longue)
            state.counters[nom + "_immobile"] = std::max(immobile, duree - precedent);
    }

    // The main window at 1280 × 800 on the base, its gauge's moves timed; false when the base
    // does not open.
    bool Ouvre()
    {
        fen = std::make_unique<TFenPrinc>(nullptr, programme, reponses.Dialogues());
        fen->resize(1280, 800);
        fen->show();
        QObject::connect(fen->Statut().Jauge(), &QProgressBar::valueChanged, fen->Statut().Jauge(),
                         [this] { mouvements.push_back(horloge.nsecsElapsed()); });
        if (!fen->OuvreBase(par))
            return false;
        PeintTout(*fen);
        return true;
    }
    // The partition command on key k: the page of n parts, or null.
    TFenStatPart* Partitionne(benchmark::State& state, int32_t n)
    {
        TFenStatPart* page = nullptr;
        Etape(state, "partition", [&] {
            essai::ChoisitLaCle(reponses.modaux, QStringLiteral("k"));
            fen->boutonImagePartitionClick();
            page = fen->Pages().Statistiques(2);
        });
        return page && page->partition() && page->partition()->NbParties == n ? page : nullptr;
    }
    // The specificity command, the dialog asking for the total or the chronological ones.
    void Specificites(bool total)
    {
        reponses.modaux.Pour<TFenParamSpec>([total](TFenParamSpec& d) {
            d.CheckBoxSpTot->setChecked(total);
            d.CheckBoxSpChrono->setChecked(!total);
            d.BtnOKClick();
            return d.result();
        });
        fen->BtnSpecifsPrincClick();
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
        // About 2 million items over 30 000 forms: one key value every 36 items.
        PagePartition p({.nbItems = 2'160'000, .nbFormes = 30'000, .nbParties = kValeurs, .itemsParPartie = 36,
                         .marque = "\xC2\xA7"});
        if (!p.Ouvre()) {
            state.SkipWithError("the base does not open");
            break;
        }
        TFenPrinc& fen = *p.fen;
        state.ResumeTiming();

        TFenStatPart* page = p.Partitionne(state, kValeurs);
        if (!page) {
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
        p.Etape(state, "specificites_totales", [&] { p.Specificites(true); });
        p.Etape(state, "specificites_chrono", [&] { p.Specificites(false); });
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

// The chronological specificities of 233 parts, as many as a corpus of speeches has: 1.6 million
// items over 30 000 forms, each part once. The command until its tab is painted, and the longest
// stretch the gauge stood still in it when it took more than half a second.
void BM_SpecificitesChronologiques233Parties(benchmark::State& state)
{
    constexpr int32_t kParties = 233;
    for (auto _ : state) {
        state.PauseTiming();
        PagePartition p({.nbItems = 1'600'000, .nbFormes = 30'000, .nbParties = kParties,
                         .itemsParPartie = 1'600'000 / kParties});
        if (!p.Ouvre() || !p.Partitionne(state, kParties)) {
            state.SkipWithError("no page of 233 parts");
            break;
        }
        state.ResumeTiming();
        p.Etape(state, "specificites_chrono", [&] { p.Specificites(false); }, 0.5);
        state.PauseTiming();
        p.fen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpecificitesChronologiques233Parties)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
