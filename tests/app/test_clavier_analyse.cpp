// The first analysis the README walks through, by keys alone, in the main window of the installed
// tree at 1280 x 800: a text of four books chosen in the file dialog, its encoding confirmed, the
// text segmented and its base opened; a concordance; the partition by book; the total
// specificities; the correspondence map; the clustering once the mode XT is set; the report of
// three of those sheets saved. Each command is
// given where the focus is, by Tab, Space, Enter and the shortcuts the hints name, and the focus
// after each is where the user goes on.

#include "FenPrincEssai.h"
#include "../ClavierEssai.h"
#include "../OngletsEssai.h"

#include "ImageCommande.h"
#include "ModeleConcordance.h"
#include "ModeleDicNum.h"
#include "PanneauRapport.h"
#include "Rapport.h"
#include "TFenChoixFormatFichier.h"
#include "TFenChoixPart.h"
#include "TFenConcor.h"
#include "TFenConfiguration.h"
#include "TFenDicNum.h"
#include "TFenGrapheAFC.h"
#include "TFenGrapheCAHformes.h"
#include "TFenParamAFC.h"
#include "TFenParamCAHformes.h"
#include "TFenParamSpec.h"
#include "TFenParametrageCorpus.h"
#include "TFenStatPart.h"
#include "TOngletsCouleur.h"
#include "TOptionsOpenDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>

namespace {

class AnalyseAuClavier : public essai::FenPrincEssai {
protected:
    void SetUp() override
    {
        essai::FenPrincEssai::SetUp();
        programme = dossier.path() + QStringLiteral("/programme/");
        DemarreInstalle();
        MontreActive();
    }
    void TearDown() override
    {
        // The mode is the program's, for the rest of its run.
        modeXT = false;
        essai::FenPrincEssai::TearDown();
    }
    // Four books of forty forms, each form from 1 to 12 times in each book, ten words a line; the
    // counts kept as the oracle of what the windows show.
    QString EcritLivres()
    {
        std::mt19937 tirage(11);
        for (auto& c : comptes)
            for (int& n : c)
                n = 1 + int(tirage() % 12);
        QString texte;
        for (int livre = 0; livre < 4; ++livre) {
            texte += QStringLiteral("<livre=L%1>\n").arg(livre);
            int mots = 0;
            for (size_t f = 0; f < comptes.size(); ++f)
                for (int n = 0; n < comptes[f][size_t(livre)]; ++n)
                    texte += QStringLiteral("f%1").arg(f, 2, 10, QLatin1Char('0')) + (++mots % 10 ? u' ' : u'\n');
            texte += QStringLiteral(".\n");
        }
        QDir().mkpath(dossier.path() + QStringLiteral("/textes"));
        const QString chemin = dossier.path() + QStringLiteral("/textes/livres.txt");
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texte.toUtf8());
        return chemin;
    }
    // The file dialog, once it shows and is active, takes the path typed into its name box and
    // Enter. Waited for without a loop of its own: the dialogs before it run theirs.
    void TaperaDansLeDialogueFichier(const QString& chemin)
    {
        auto* attente = new QTimer(fen.get());
        QObject::connect(attente, &QTimer::timeout, attente, [attente, chemin] {
            auto* d = qobject_cast<TOptionsOpenDialog*>(QApplication::activeModalWidget());
            if (!d || QApplication::activeWindow() != d)
                return;
            attente->stop();
            attente->deleteLater();
            auto* nom = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(nom) << essai::Focus();
            QTest::keyClicks(nom, chemin);
            essai::Tape(Qt::Key_Return);
            if (d->isVisible())
                d->reject();
        });
        attente->start(10);
    }
    // Tab, from where the focus is, until it reaches `cible`.
    static void TabulePour(QWidget* cible)
    {
        for (int n = 0; n < 40 && QApplication::focusWidget() != cible; ++n)
            essai::Tape(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), cible) << essai::Focus();
    }
    int Total(size_t forme) const
    {
        return comptes[forme][0] + comptes[forme][1] + comptes[forme][2] + comptes[forme][3];
    }
    static constexpr Qt::KeyboardModifiers kCS = Qt::ControlModifier | Qt::ShiftModifier;

    std::array<std::array<int, 4>, 40> comptes{};
};

}  // namespace

TEST_F(AnalyseAuClavier, TheReadmesFirstAnalysisByKeysAlone)
{
    const QString chemin = EcritLivres();

    // 0. At start, on the set-up page: every stop named, framed and in sight, none of the grey
    // images that run nothing among them.
    ImageCommande* txt = fen->Image(QStringLiteral("boutonImageFichier"));
    txt->setFocus(Qt::TabFocusReason);
    const std::set<QWidget*> arrets = essai::TourDesArrets("start");
    EXPECT_TRUE(arrets.count(fen->Image(QStringLiteral("boutonImageBase"))));
    for (const char* gris : {"boutonImageConcor0", "boutonImagePartition0", "boutonImageAFC0", "boutonImageCAH0"}) {
        ASSERT_TRUE(fen->Image(QString::fromLatin1(gris))->isVisible()) << gris;
        EXPECT_FALSE(arrets.count(fen->Image(QString::fromLatin1(gris)))) << gris;
    }
    ASSERT_EQ(QApplication::focusWidget(), txt) << essai::Focus();

    // 1. Txt: a text in the program's own format, its path typed into the file dialog; the focus
    // then on the step that confirms its encoding.
    essai::AuClavier<TFenChoixFormatFichier>(modaux, [](TFenChoixFormatFichier& c) {
        EXPECT_EQ(QApplication::focusWidget(), c.ImageQuorix) << essai::Focus();
        essai::Tape(Qt::Key_Return);
    });
    TaperaDansLeDialogueFichier(chemin);
    essai::Tape(Qt::Key_T, kCS);
    ASSERT_TRUE(essai::Reactive(fen.get()));
    auto* page = qobject_cast<TFenParametrageCorpus*>(FenParametrageCorpus.data());
    ASSERT_TRUE(page);
    EXPECT_EQ(fen->Session().texteCourant.cheminTexte, chemin);
    ASSERT_EQ(QApplication::focusWidget(), page->ImageValide1) << essai::Focus();
    essai::TourDesArrets("text chosen");

    // 2. The encoding confirmed, the text segmented: the focus goes on to the opening.
    essai::Tape(Qt::Key_Space);
    ASSERT_EQ(QApplication::focusWidget(), page->ImageGoVerif1) << essai::Focus();
    essai::Tape(Qt::Key_Space);
    ASSERT_FALSE(page->CheminPar.isEmpty()) << boites.join(u'|').toStdString();
    ASSERT_EQ(QApplication::focusWidget(), page->ImageGoBase) << essai::Focus();
    essai::TourDesArrets("text segmented");

    // 3. The base opened: the dictionary, every form at its count.
    essai::Tape(Qt::Key_Space);
    TFenDicNum* dico = fen->Fenetres().Dictionnaire();
    ASSERT_TRUE(dico && fen->Session().Base());
    ASSERT_EQ(QApplication::focusWidget(), dico->ListeFormes) << essai::Focus();
    for (size_t f = 0; f < comptes.size(); ++f) {
        const QString forme = QStringLiteral("f%1").arg(f, 2, 10, QLatin1Char('0'));
        const auto trouves = dico->Modele->match(dico->Modele->index(0, 0), Qt::DisplayRole, forme, 1, Qt::MatchExactly);
        ASSERT_EQ(trouves.size(), 1) << forme.toStdString();
        EXPECT_EQ(trouves[0].siblingAtColumn(1).data().toInt(), Total(f)) << forme.toStdString();
    }

    // 4. The concordance, the form typed into its Form box: a line an occurrence.
    essai::Tape(Qt::Key_C, kCS);
    auto* concor = qobject_cast<TFenConcor*>(fen->Fenetres().fenConcor.data());
    ASSERT_TRUE(concor);
    ASSERT_EQ(QApplication::focusWidget(), concor->EdForme) << essai::Focus();
    QTest::keyClicks(concor->EdForme, QStringLiteral("f07"));
    essai::Tape(Qt::Key_Return);
    EXPECT_EQ(concor->Modele().NbLignes(), Total(7));
    // +Rap adds the sheet shown to the report, here and after the steps below.
    essai::Tape(Qt::Key_A, kCS);

    // 5. The partition by book, the chooser's first key taken by Enter: its parts' grid.
    essai::AuClavier<TFenChoixPart>(modaux, [](TFenChoixPart& d) {
        EXPECT_EQ(d.ListParts->currentItem()->text(), QStringLiteral("livre"));
        essai::Tape(Qt::Key_Return);
    });
    essai::Tape(Qt::Key_P, kCS);
    ASSERT_TRUE(essai::Reactive(fen.get()));
    TFenStatPart* stat = fen->Pages().Statistiques(2);
    ASSERT_TRUE(stat);
    ASSERT_EQ(QApplication::focusWidget(), stat->GrdPCLC) << essai::Focus();
    // A row a book and the totals' row; each book's most frequent form at its count.
    const QAbstractItemModel* parties = stat->GrdPCLC->model();
    ASSERT_EQ(parties->rowCount(), 5);
    for (int livre = 0; livre < 4; ++livre) {
        const auto trouves = parties->match(parties->index(0, 2), Qt::DisplayRole, QStringLiteral("L%1").arg(livre),
                                            1, Qt::MatchEndsWith);
        ASSERT_EQ(trouves.size(), 1) << livre;
        int fmax = 0;
        for (const auto& c : comptes)
            fmax = std::max(fmax, c[size_t(livre)]);
        EXPECT_EQ(trouves[0].siblingAtColumn(6).data().toInt(), fmax) << livre;
    }

    // 6. The total specificities, ticked in the dialog: the grid of the forms by book.
    essai::AuClavier<TFenParamSpec>(modaux, [](TFenParamSpec& d) {
        ASSERT_NO_FATAL_FAILURE(TabulePour(d.CheckBoxSpTot));
        essai::Tape(Qt::Key_Space);
        essai::Tape(Qt::Key_Return);
    });
    essai::Tape(Qt::Key_S, kCS);
    ASSERT_TRUE(essai::Reactive(fen.get()));
    ASSERT_EQ(QApplication::focusWidget(), stat->GridTFG) << essai::Focus();
    EXPECT_EQ(stat->GridTFG->model()->columnCount(), 5);
    EXPECT_GT(stat->GridTFG->model()->rowCount(), 0);
    essai::Tape(Qt::Key_A, kCS);

    // 7. The correspondence map, the dialog confirmed by Enter.
    essai::AuClavier<TFenParamAFC>(modaux, [](TFenParamAFC&) { essai::Tape(Qt::Key_Return); });
    essai::Tape(Qt::Key_F, kCS);
    ASSERT_TRUE(essai::Reactive(fen.get()));
    auto* carte = qobject_cast<TFenGrapheAFC*>(fen->Pages().CarteAFC(2));
    ASSERT_TRUE(carte) << boites.join(u'|').toStdString();
    EXPECT_EQ(stat->FenPartPageFond->currentWidget(), stat->TabAFC);
    ASSERT_EQ(QApplication::focusWidget(), carte->Surface) << essai::Focus();
    essai::Tape(Qt::Key_A, kCS);

    // 8. The settings' options, the mode XT ticked, OK; then the clustering, OK: the dendrogram.
    essai::AuClavier<TFenConfiguration>(modaux, [](TFenConfiguration& d) {
        ASSERT_NO_FATAL_FAILURE(TabulePour(d.ImageAutresOptions));
        essai::Tape(Qt::Key_Space);
        ASSERT_NO_FATAL_FAILURE(TabulePour(d.ModeXT));
        essai::Tape(Qt::Key_Space);
        essai::Tape(Qt::Key_Return);
    });
    essai::Tape(Qt::Key_O, kCS);
    ASSERT_TRUE(essai::Reactive(fen.get()));
    EXPECT_TRUE(modeXT);
    essai::AuClavier<TFenParamCAHformes>(modaux, [](TFenParamCAHformes&) { essai::Tape(Qt::Key_Return); });
    essai::Tape(Qt::Key_D, kCS);
    ASSERT_TRUE(essai::Reactive(fen.get()));
    auto* dendrogramme = qobject_cast<TFenGrapheCAHformes*>(fen->Pages().Dendrogramme(2));
    ASSERT_TRUE(dendrogramme) << boites.join(u'|').toStdString();
    EXPECT_FALSE(dendrogramme->Modele().classes.empty());
    EXPECT_EQ(stat->FenPartPageFond->currentWidget(), stat->TabCAHF);
    ASSERT_EQ(QApplication::focusWidget(), dendrogramme->SurfaceCAHformes) << essai::Focus();

    // 9. The report: the Report tab of the left panel (open since the base opened), its save
    // command; a report folder of the three sheets with its index.
    ASSERT_EQ(RapportCourant()->getElements().size(), 3u);
    const QString rapports = dossier.path() + QStringLiteral("/rapports");
    ASSERT_TRUE(QDir().mkpath(rapports));
    fen->Dialogues().ChoixDossier = [rapports](const QString&, const QString&) { return rapports; };
    ASSERT_FALSE(fen->PanneauReduit());
    ASSERT_NO_FATAL_FAILURE(TabulePour(fen->ListesGauche->tabBar()));
    // The arrows along the tabs to the Report one.
    QTabWidget* gauche = fen->ListesGauche;
    for (int n = 0; n < gauche->count() && gauche->currentWidget() != fen->SheetRap; ++n)
        essai::Tape(gauche->currentIndex() < gauche->indexOf(fen->SheetRap) ? Qt::Key_Right : Qt::Key_Left);
    ASSERT_EQ(fen->ListesGauche->currentWidget(), fen->SheetRap);
    ASSERT_NO_FATAL_FAILURE(TabulePour(fen->panneauRapport->BtnSauvRapport));
    essai::Tape(Qt::Key_Space);
    const QStringList ecrits = QDir(rapports).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(ecrits.size(), 1) << ecrits.join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(rapports + u'/' + ecrits[0] + QStringLiteral("/index.html")));
    EXPECT_TRUE(boites.isEmpty()) << boites.join(u'|').toStdString();
}
