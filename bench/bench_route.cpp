// The whole road through the main window, step by step, on a copy of the installed tree: a
// generated text of about 10 million items, then one passage repeated ten times. Each step's time
// is a counter (seconds), with the longest time the gauge stood still during a step of more than
// 0.25 s, and the largest page of the saved report is timed in headless Chromium; peak memory is
// read with /usr/bin/time -v around the program.

#include "../tests/FichiersEssai.h"
#include "../tests/Navigateur.h"
#include "../tests/RouteSansEcran.h"
#include "../tests/shell/AppEssai.h"

#include "ImageCommande.h"
#include "PanneauRapport.h"
#include "Partition.h"
#include "Rapport.h"
#include "TFenCarteParag.h"
#include "TFenChoixFormatFichier.h"
#include "TFenConcor.h"
#include "TFenParamAFC.h"
#include "TFenParamSpec.h"
#include "TFenPrepSR.h"
#include "TFenParametrageCorpus.h"
#include "TFenPrinc.h"
#include "TFenStatPart.h"
#include "TOptionsOpenDialog.h"
#include "TQuorixDragObject.h"
#include "baseQuorix14.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A text of about nbItems items: Zipf-drawn words with accents, a full stop every few words, a
// "§" section every 300 words, and a new <auteur=...> chapter every 5000 words over 20 authors;
// with copies > 1, one passage of nbItems / copies written that many times.
QByteArray Texte(int64_t nbItems, int copies)
{
    // The word of rank r has weight 1 / (r + 1), and cumul holds the running sums: 1, 1.5, 1.833
    // and so on. After the loop s is the total weight, by which the random draws are scaled.
    const int nbFormes = 60000;
    std::vector<double> cumul(nbFormes);
    double s = 0;
    for (int r = 0; r < nbFormes; ++r)
        cumul[size_t(r)] = s += 1.0 / (r + 1);
    std::vector<QByteArray> formes(nbFormes);
    const char* const syllabes[] = {"la", "mé", "tô", "ri", "çu", "vè", "no", "ïs", "pa", "ê", "dou", "ké"};
    for (int r = 0; r < nbFormes; ++r) {
        QByteArray f;
        // Spells r + 1 in base 12, lowest digit first, one syllable a digit: rank 0 gives "mé",
        // rank 11 (12, digits 0 then 1) gives "lamé". Starting from r + 1 keeps rank 0 from being
        // empty, and as no syllable begins another, two ranks cannot share a word.
        for (int x = r + 1; x > 0; x /= 12)
            f += syllabes[x % 12];
        formes[size_t(r)] = f;
    }
    // A linear congruential generator that wraps modulo 2^64. The shift keeps its 53 high bits,
    // the best mixed ones and as many as a double holds exactly, and the division by 2^53 brings
    // them into [0, 1). The fixed start gives the same text on every run.
    uint64_t etat = 12345;
    const auto hasard = [&] {
        etat = etat * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(etat >> 11) / 9007199254740992.0;
    };
    QByteArray passage;
    const int64_t parCopie = nbItems / copies;
    passage.reserve(qsizetype(parCopie * 7));
    int64_t items = 0, mots = 0;
    int chapitre = 0;
    while (items < parCopie) {
        // True before the first word, so the passage opens with a key. Each pass adds one word, so
        // a chapter is not opened twice, and the author number returns to 0 after 20 chapters.
        if (mots % 5000 == 0) {
            passage += "<auteur=Écrivain" + QByteArray::number(chapitre++ % 20) + ">\r\n";
            items += 3;
        }
        const double u = hasard() * s;
        // Finds the first rank whose running sum reaches u: a draw of 1.2 passes 1 and stops at
        // 1.5, rank 1. The bound on the next line keeps the index inside the table should the
        // search end past it.
        const auto r = std::lower_bound(cumul.begin(), cumul.end(), u) - cumul.begin();
        passage += formes[size_t(std::min<ptrdiff_t>(r, nbFormes - 1))];
        ++mots;
        ++items;
        // The section test comes first, so a word count that is a multiple of both 300 and 13,
        // such as 3900, gets the section mark with its full stop and not a second stop.
        if (mots % 300 == 0) {
            passage += " .\r\n§\r\n";
            items += 4;
        } else if (mots % 13 == 0) {
            passage += " . ";
            ++items;
        } else {
            passage += ' ';
        }
    }
    QByteArray texte = "\xEF\xBB\xBF";
    texte.reserve(passage.size() * copies + 3);
    for (int c = 0; c < copies; ++c)
        texte += passage;
    return texte;
}

// Holds one run of the program: a temporary folder with a copy of the installation, the prepared
// answers to its dialogs, the main window, and the clock and gauge times of the current step.
class Route {
public:
    Route() : reponses(dossier.path() + QStringLiteral("/documents/"))
    {
        // Steps open and close windows, and closing the last one must not ask the application to
        // quit midway.
        essai::AppEssai().setQuitOnLastWindowClosed(false);
        programme = dossier.path() + QStringLiteral("/programme/");
        documents = dossier.path() + QStringLiteral("/documents/");
        QDir().mkpath(documents);
        essai::CopieInstallation(programme);
    }
    // The window goes first because the gauge's handler writes into mouvements and reads
    // debutEtape. Both are declared after fen, so they would otherwise be destroyed before it.
    ~Route() { fen.reset(); }

    // Times one step; the gauge's moves during it give its longest still time.
    void Etape(benchmark::State& state, const char* nom, const std::function<void()>& etape)
    {
        mouvements.clear();
        debutEtape.start();
        etape();
        const double duree = double(debutEtape.nsecsElapsed()) * 1e-9;
        // The longest gap between two gauge moves, counting the start and the end of the step as
        // moves. In a step of 3 s with moves at 0.4 s and 1 s the gaps are 0.4, 0.6 and 2, so the
        // result is 2 s.
        double immobile = 0, precedent = 0;
        for (qint64 t : mouvements) {
            immobile = std::max(immobile, double(t) * 1e-9 - precedent);
            precedent = double(t) * 1e-9;
        }
        immobile = std::max(immobile, duree - precedent);
        state.counters[std::string(nom)] = duree;
        if (duree > 0.25)
            state.counters[std::string(nom) + "_immobile"] = immobile;
        // A box recorded during the step marks the whole run as failed, with the step's name and
        // the box's text. The list is then emptied so that the next step does not report it again.
        if (!reponses.boites.isEmpty()) {
            state.SkipWithError((std::string(nom) + ": " + reponses.boites.join(u'|').toStdString()).c_str());
            reponses.boites.clear();
        }
    }
    void SuitJauge()
    {
        // The signal is emitted when the value changes, so setting the same value again does not
        // count as a move. The gauge is also the context object, which ends the connection with
        // it.
        QObject::connect(fen->Statut().Jauge(), &QProgressBar::valueChanged, fen->Statut().Jauge(),
                         [this] { mouvements.push_back(debutEtape.nsecsElapsed()); });
    }

    // The folder is declared first because reponses is built from its path, and so that it is
    // removed after the members that work inside it.
    QTemporaryDir dossier;
    essai::ReponsesRoute reponses;
    QString programme, documents, cheminTexte;
    std::unique_ptr<TFenPrinc> fen;
    // These two pages are borrowed from the program, not owned; they are null until their step has
    // found them.
    TFenParametrageCorpus* page = nullptr;
    TFenStatPart* statPart = nullptr;
    std::vector<qint64> mouvements;
    QElapsedTimer debutEtape;
};

// Plays the steps in an order where each relies on what earlier ones left: the segmentation gives
// the base, the partition gives the page from which specificities are asked, and the report
// gathers results until it is saved. SkipWithError only marks the run as failed, so a step that
// cannot go on leaves the loop with a break.
void Parcourt(benchmark::State& state, int copies)
{
    const QByteArray texte = Texte(10'000'000, copies);
    for (auto _ : state) {
        Route r;
        r.fen = std::make_unique<TFenPrinc>(nullptr, r.programme, r.reponses.Dialogues());
        r.SuitJauge();
        r.cheminTexte = r.documents + QStringLiteral("corpus.txt");
        {
            // The block closes the file, and so writes out its buffer, before the program reads
            // it.
            QFile f(r.cheminTexte);
            f.open(QIODevice::WriteOnly);
            f.write(texte);
        }
        TFenPrinc& fen = *r.fen;
        r.Etape(state, "texte_encodage", [&] {
            // Queued before the click because the click does not return while the file dialog is
            // open: the dialog's own event loop runs this, which picks the text and accepts.
            QTimer::singleShot(0, [&r] {
                auto* d = qobject_cast<TOptionsOpenDialog*>(QApplication::activeModalWidget());
                if (!d)
                    return;
                d->setDirectory(r.documents);
                d->selectFile(QStringLiteral("corpus.txt"));
                // Called through QDialog, where accept is public, as QFileDialog makes it
                // protected. The call is virtual, so the file dialog's own version still runs.
                static_cast<QDialog*>(d)->accept();
            });
            fen.boutonImageFichierClick();
            // No event loop runs between the steps, so objects handed to deleteLater are deleted
            // here explicitly.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            r.page = qobject_cast<TFenParametrageCorpus*>(FenParametrageCorpus.data());
        });
        if (!r.page) {
            state.SkipWithError("no set-up page");
            break;
        }
        r.page->ImageValide1Click();
        r.Etape(state, "segmentation", [&] { r.page->ImageGoVerif1Click(); });
        // Reads the counter that the step above has just written, so it must stay after it. The
        // rate is in millions of bytes per second.
        state.counters["segmentation_MB_s"] = double(texte.size()) / 1e6 / state.counters["segmentation"];
        r.Etape(state, "ouverture_dictionnaire", [&] { r.page->ImageGoBaseClick(); });
        // The session owns the base. This pointer is used up to the segment count and must not be
        // used after the closing step, which destroys the window.
        const baseQuorix14* base = fen.Session().Base();
        if (!base) {
            state.SkipWithError("no base");
            break;
        }
        state.counters["items"] = double(base->Nbitem());
        // A frequent form, not the most frequent: rank 50.
        const int32_t forme = 50;
        // Stands in for dropping one form on the concordance button: the object carries a single
        // entity, the rank, and the handler is called directly.
        r.Etape(state, "concordance", [&] {
            auto objet = std::make_shared<TTgenDragObject>(nullptr, 1, 0xFFFFFF, QString());
            objet->Entites[0] = forme;
            fen.BoutonConcorDropDragDrop(nullptr, *objet);
        });
        state.counters["concordance_lignes"] = double(base->RetourneFrq(forme));
        r.Etape(state, "rapport_concordance", [&] { fen.panneauRapport->buttonImageAjouteRapportClick(); });
        r.Etape(state, "partition", [&] {
            // The answer is registered before the click, since the click opens the modal dialog
            // and returns only once it has been answered. The specificities and the factor
            // analysis below follow the same order.
            essai::ChoisitLaCle(r.reponses.modaux, QStringLiteral("auteur"));
            fen.boutonImagePartitionClick();
            r.statPart = fen.Pages().Statistiques(2);
        });
        if (!r.statPart) {
            state.SkipWithError("no partition page");
            break;
        }
        r.Etape(state, "rapport_caracteristiques", [&] { fen.panneauRapport->buttonImageAjouteRapportClick(); });
        // Sets the options of the dialog to come, then puts the selection of parts in the state
        // the calculation needs. The same cell click selects and deselects, hence the test of the
        // current count: the first call selects a part, the second deselects it, and the third
        // finds none and does not click.
        const auto specificites = [&](bool partie, bool total, bool chrono) {
            r.reponses.modaux.Pour<TFenParamSpec>([=](TFenParamSpec& d) {
                d.CheckBoxSpTot->setChecked(total);
                d.CheckBoxSpChrono->setChecked(chrono);
                d.BtnOKClick();
                return d.result();
            });
            if (partie && r.statPart->NbPartiesSelectionnees() == 0)
                r.statPart->GrdPCLCClick(2, 1);
            if (!partie && r.statPart->NbPartiesSelectionnees() > 0)
                r.statPart->GrdPCLCClick(2, 1);
            fen.BtnSpecifsPrincClick();
        };
        r.Etape(state, "specificites_partie", [&] { specificites(true, false, false); });
        r.Etape(state, "specificites_totales", [&] { specificites(false, true, false); });
        r.Etape(state, "rapport_totales", [&] { fen.panneauRapport->buttonImageAjouteRapportClick(); });
        r.Etape(state, "specificites_chrono", [&] { specificites(false, false, true); });
        r.Etape(state, "afc", [&] {
            r.reponses.modaux.Pour<TFenParamAFC>([](TFenParamAFC& d) {
                d.BitBtnOKClick();
                return d.result();
            });
            fen.boutonImageAFCClick();
        });
        r.Etape(state, "carte_groupe", [&] {
            fen.FixeFormesCourantes({forme, forme + 1});
            fen.EnvoieSelectionCarte(nullptr);
        });
        r.Etape(state, "rapport_carte", [&] { fen.panneauRapport->buttonImageAjouteRapportClick(); });
        r.Etape(state, "sauvegarde_rapport", [&] { fen.panneauRapport->BtnSauvRapport->click(); });
        // QUORIX_ROUTE_COPIE=folder: the saved report is copied there (under 10M/ or x10/), so
        // that two builds' reports can be compared file by file.
        const Rapport* courant = fen.Session().RapportCourant();
        // Names are relative to the saved report, so its tree is rebuilt under the target. Folders
        // are made first because QFile::copy does not create them, and it does not replace a file,
        // so the target must not hold an earlier run's report.
        if (const QString copie = qEnvironmentVariable("QUORIX_ROUTE_COPIE"); !copie.isEmpty() && courant) {
            const QString source = courant->getDernierDossier();
            const QString cible = copie + (copies == 1 ? QStringLiteral("/10M/") : QStringLiteral("/x10/"));
            for (const QString& f : essai::FichiersSous(source)) {
                QDir().mkpath(QFileInfo(cible + f).path());
                QFile::copy(source + f, cible + f);
            }
        }
        // The largest page of the saved report, and the largest of the total specificities grid,
        // as a reader opens them: from the index, in a browser already running; the time from the
        // request to the first picture of the page, and the processor time of the page processes.
        const QString sauvegarde = courant ? courant->getDernierDossier() : QString();
        QString plusGrande, grille;
        qint64 taille = 0, tailleGrille = 0;
        for (const QString& f : essai::FichiersSous(sauvegarde)) {
            const qint64 t = QFileInfo(sauvegarde + f).size();
            if (!f.endsWith(QLatin1String(".html")))
                continue;
            if (t > taille) {
                taille = t;
                plusGrande = sauvegarde + f;
            }
            // The size is compared first, so a page is read in full only when it is larger than
            // the largest grid found so far.
            if (t > tailleGrille && essai::litOctets(sauvegarde + f).contains("class=\"grille totale\"")) {
                tailleGrille = t;
                grille = sauvegarde + f;
            }
        }
        // The browser is started and shown the index before the measures, which keeps its start-up
        // out of the page times.
        auto navigateur = std::make_unique<essai::SessionNavigateur>();
        if (!navigateur->ok() || !navigateur->Ouvre(sauvegarde + QStringLiteral("index.html"))) {
            state.SkipWithError(("no browser: " + navigateur->erreur()).toStdString().c_str());
            break;
        }
        const auto rendu = [&](const QString& page, qint64 octets, const std::string& nom) {
            double secondes = 0;
            // The processor time is a running total, so it is read before and after the page opens
            // and the difference is kept.
            const double processeur = navigateur->TempsProcesseurPages();
            if (!navigateur->Ouvre(page, &secondes)) {
                state.SkipWithError((nom + ": " + navigateur->erreur().toStdString()).c_str());
                return false;
            }
            state.counters[nom] = secondes;
            state.counters[nom + "_processeur"] = navigateur->TempsProcesseurPages() - processeur;
            state.counters[nom + "_Mo"] = double(octets) / 1e6;
            return true;
        };
        if (!rendu(plusGrande, taille, "rendu_page_max") || !rendu(grille, tailleGrille, "rendu_grille_max"))
            break;
        // Closed here so that the browser's processes do not compete with the last two steps.
        navigateur.reset();
        // Last, so that no step before counts the segments in its parts.
        r.Etape(state, "segments_repetes", [&] {
            // Answers the segments dialog with the value 10 and rejects a dialog of another type.
            // It is removed after the click so that it does not answer a dialog of the closing
            // step.
            r.reponses.modaux.autres = [](QDialog& d) {
                auto* dialogue = qobject_cast<TFenPrepSR*>(&d);
                if (!dialogue)
                    return int(QDialog::Rejected);
                dialogue->EditSR->setValue(10);
                return int(QDialog::Accepted);
            };
            fen.boutonImageSegmentsClick();
            r.reponses.modaux.autres = nullptr;
        });
        state.counters["segments"] = double(base->NbFormSup());
        // The window is destroyed inside the step, so the time covers freeing the base and the
        // pages as well as the exit command.
        r.Etape(state, "sortie_propre", [&] {
            fen.ImageSortiePropreClick();
            r.fen.reset();
        });
    }
}

void BM_Route10MItems(benchmark::State& state) { Parcourt(state, 1); }
void BM_RouteTexteRepeteDixFois(benchmark::State& state) { Parcourt(state, 10); }

// One iteration is the whole road, started from a new folder and a new window; the step counters,
// not the total time, are the figures to compare.
BENCHMARK(BM_Route10MItems)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RouteTexteRepeteDixFois)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
