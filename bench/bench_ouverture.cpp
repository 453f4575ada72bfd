// Opening a base through the main window, on a copy of the installed tree: a generated text of 10
// or 100 MB, with a "§" every 300 words or with no section mark at all (its one section is then
// the whole text), or of 50 or 200 MB on one line, segmented by the set-up page, then opened (the base, its dictionary, its corpus
// page, the section map and the text under it). The open is the timed part; the segmentation and
// the longest time the gauge stood still during the open are counters.

#include "../tests/DialoguesEssai.h"
#include "../tests/FichiersEssai.h"
#include "../tests/shell/AppEssai.h"

#include "ImageCommande.h"
#include "TFenChoixFormatFichier.h"
#include "TFenParametrageCorpus.h"
#include "TFenPrinc.h"
#include "TOptionsOpenDialog.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// The shapes of the generated text.
enum Forme { SansSection = 0, Sections = 1, UneLigne = 2 };

// About `octets` bytes of words drawn from 20 000 forms, a full stop every 13 words and a line
// end every 26 (none on one line); with sections, a "§" line every 300 words.
QByteArray Texte(qsizetype octets, Forme forme)
{
    const bool sections = forme == Sections;
    QByteArray texte = "\xEF\xBB\xBF";
    texte.reserve(octets + 64);
    uint64_t etat = 2024;
    for (int64_t mots = 1; texte.size() < octets; ++mots) {
        etat = etat * 6364136223846793005ULL + 1442695040888963407ULL;
        // A Zipf-like draw: small numbers often, large ones rarely.
        const double u = double(etat >> 11) / 9007199254740992.0;
        texte += "mot" + QByteArray::number(int(20000.0 * u * u * u));
        if (sections && mots % 300 == 0)
            texte += " .\r\n§\r\n";
        else if (mots % 26 == 0 && forme != UneLigne)
            texte += " .\r\n";
        else if (mots % 13 == 0)
            texte += " . ";
        else
            texte += ' ';
    }
    return texte;
}

void BM_OuvertureBase(benchmark::State& state)
{
    const qsizetype octets = qsizetype(state.range(0)) * 1'000'000;
    const QByteArray texte = Texte(octets, Forme(state.range(1)));
    double segmentation = 0, immobile = 0;
    int64_t items = 0, nbSections = 0;
    for (auto _ : state) {
        QTemporaryDir dossier;
        const QString programme = dossier.path() + QStringLiteral("/programme/");
        const QString documents = dossier.path() + QStringLiteral("/documents/");
        QDir().mkpath(documents);
        essai::CopieInstallation(programme);
        essai::ReponsesDialogues modaux;
        modaux.Pour<TFenChoixFormatFichier>([](TFenChoixFormatFichier&) { return 6; });
        DialoguesFenPrinc dialogues;
        dialogues.ExecuteDialogue = [&modaux](QDialog& d) { return modaux(d); };
        auto fen = std::make_unique<TFenPrinc>(nullptr, programme, dialogues);
        {
            QFile f(documents + QStringLiteral("corpus.txt"));
            f.open(QIODevice::WriteOnly);
            f.write(texte);
        }
        QTimer::singleShot(0, [&documents] {
            if (auto* d = qobject_cast<TOptionsOpenDialog*>(QApplication::activeModalWidget())) {
                d->setDirectory(documents);
                d->selectFile(QStringLiteral("corpus.txt"));
                static_cast<QDialog*>(d)->accept();
            }
        });
        fen->boutonImageFichierClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* page = qobject_cast<TFenParametrageCorpus*>(FenParametrageCorpus.data());
        if (!page) {
            state.SkipWithError("no set-up page");
            break;
        }
        page->ImageValide1Click();
        QElapsedTimer horloge;
        horloge.start();
        page->ImageGoVerif1Click();
        segmentation = double(horloge.nsecsElapsed()) * 1e-9;

        // The open, and the longest time between two moves of the gauge (or its ends).
        qint64 precedent = 0, plusLong = 0;
        QObject::connect(fen->Statut().Jauge(), &QProgressBar::valueChanged, fen->Statut().Jauge(), [&] {
            const qint64 t = horloge.nsecsElapsed();
            plusLong = std::max(plusLong, t - precedent);
            precedent = t;
        });
        horloge.start();
        page->ImageGoBaseClick();
        const qint64 duree = horloge.nsecsElapsed();
        plusLong = std::max(plusLong, duree - precedent);
        state.SetIterationTime(double(duree) * 1e-9);
        immobile = double(plusLong) * 1e-9;
        if (!fen->Session().Base() || !fen->Image(QStringLiteral("boutonImageConcor"))->isEnabled()
            || fen->FenMerePageFond->currentWidget()->objectName() != QLatin1String("TabCorpus")) {
            state.SkipWithError("the base did not open");
            break;
        }
        items = fen->Session().Base()->Nbitem();
        nbSections = fen->Session().Decoupage() ? fen->Session().Decoupage()->NbSections : 0;
        fen.reset();
    }
    state.counters["text_MB"] = double(texte.size()) / 1e6;
    state.counters["items"] = double(items);
    state.counters["sections"] = double(nbSections);
    state.counters["segmentation_s"] = segmentation;
    state.counters["gauge_still_s"] = immobile;
}
// 10 and 100 MB, with "§" sections (1) and with none (0); 50 and 200 MB on one line (2).
BENCHMARK(BM_OuvertureBase)
    ->ArgsProduct({{10, 100}, {Sections, SansSection}})
    ->Args({50, UneLigne})
    ->Args({200, UneLigne})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    essai::AppEssai().setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
