// The sorts of long lists, the first of the program and the next ones: the dictionary of a
// 30 000-form base by a click on its header in the main window (1280 × 800, a copy of the
// installed tree), each click until the list is painted again; the total specificities of its 30 000
// forms by their term column; the preparation window's form inventory by its text column. Each
// sort's time is a counter (seconds): "dictionnaire_1" is the program's first sort.

#include "../tests/FichiersEssai.h"
#include "../tests/RouteSansEcran.h"
#include "../tests/shell/AppEssai.h"

#include "GenerateurBase.h"
#include "ModeleDicNum.h"
#include "ModeleInventaireFormes.h"
#include "ModeleStatPart.h"
#include "TFenDicNum.h"
#include "TFenParamSpec.h"
#include "TFenPrinc.h"
#include "TFenStatPart.h"
#include "baseQuorix14.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace {

void BM_TrisDeListesLongues(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        essai::AppEssai().setQuitOnLastWindowClosed(false);
        QTemporaryDir dossier;
        essai::ReponsesRoute reponses(dossier.path() + QStringLiteral("/documents/"));
        const QString programme = dossier.path() + QStringLiteral("/programme/");
        essai::CopieInstallation(programme);
        const QString par = bench::GenereBase(dossier.path(), QStringLiteral("dictionnaire"),
                                              {.nbItems = 2'000'000, .nbFormes = 30'000, .nbParties = 20,
                                               .marque = "\xC2\xA7"});
        auto fen = std::make_unique<TFenPrinc>(nullptr, programme, reponses.Dialogues());
        fen->resize(1280, 800);
        fen->show();
        if (!fen->OuvreBase(par) || !fen->Fenetres().Dictionnaire()) {
            state.SkipWithError("the base does not open");
            break;
        }
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(fen->grab());
        state.ResumeTiming();
        const auto temps = [&](const std::string& nom, const std::function<void()>& tri) {
            QElapsedTimer horloge;
            horloge.start();
            tri();
            QCoreApplication::processEvents();
            benchmark::DoNotOptimize(fen->grab());
            state.counters[nom] = double(horloge.nsecsElapsed()) * 1e-9;
        };

        TFenDicNum* dico = fen->Fenetres().Dictionnaire();
        state.counters["formes"] = dico->Modele->rowCount();
        for (int i = 1; i <= 4; ++i)
            temps("dictionnaire_" + std::to_string(i), [&] { emit dico->ListeFormes->horizontalHeader()->sectionClicked(0); });

        // The total specificities of every form, then their term column twice.
        essai::ChoisitLaCle(reponses.modaux, QStringLiteral("k"));
        fen->boutonImagePartitionClick();
        reponses.modaux.Pour<TFenParamSpec>([](TFenParamSpec& d) {
            d.CSpinEdit2->setValue(1);
            d.CheckBoxSpTot->setChecked(true);
            d.CheckBoxSpChrono->setChecked(false);
            d.BtnOKClick();
            return d.result();
        });
        fen->BtnSpecifsPrincClick();
        TFenStatPart* page = fen->Pages().Statistiques(2);
        if (!page || page->ModeleTotal->rowCount() < 10'000) {
            state.SkipWithError("no total specificities");
            break;
        }
        state.counters["termes"] = page->ModeleTotal->rowCount();
        // The tab's first paint is the command's, not the sort's.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(fen->grab());
        for (int i = 1; i <= 3; ++i)
            temps("specificites_" + std::to_string(i), [&] { page->GridTFGHeaderClick(0); });

        // The form inventory of the same base, by its text column, then back.
        ModeleInventaireFormes inventaire;
        inventaire.Charge(fen->Session().Base());
        int derniere = -1;
        for (int i = 1; i <= 3; ++i)
            temps("inventaire_" + std::to_string(i), [&] {
                inventaire.TriColonne(i % 2 == 1 ? ModeleInventaireFormes::Texte : ModeleInventaireFormes::F, derniere);
            });
        state.PauseTiming();
        fen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TrisDeListesLongues)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
