// Every window and dialog of the program in every interface language, on a corpus of a real
// size: the 66 books of a bible, most with long names, and 30 000 forms, on a copy of the tree
// the build lays out, at 1280 x 800. Nothing may be cut (captions, grid cells, column headers)
// or lie outside its window, and every caption, hint, title and filter that comes from the
// message table is the chosen language's. With QUORIX_CAPTURES set to a folder, each step's
// window is also written there as a picture.

#include "../FichiersEssai.h"
#include "../LangueEssai.h"
#include "../MiseEnPageEssai.h"
#include "../Navigateur.h"
#include "../PolicesEssai.h"
#include "../RouteSansEcran.h"
#include "../base/BaseEssai.h"
#include "../factorial/CarteAFCEssai.h"
#include "../shell/AppEssai.h"
#include "../shell/GlisserEssai.h"

#include "CommandesMemoCorpus.h"
#include "Configuration.h"
#include "HoteParametrageCorpusFenPrinc.h"
#include "KVXE2userlang.h"
#include "ModeleCAHformes.h"
#include "ModeleCarteSections.h"
#include "ModeleStatPart.h"
#include "PanneauRapport.h"
#include "Rapport.h"
#include "Partition.h"
#include "TFenCarteParag.h"
#include "TFenChoixDelim.h"
#include "TFenChoixPart.h"
#include "TFenConcor.h"
#include "TFenConfiguration.h"
#include "TFenCreerCorpus.h"
#include "TFenDicNum.h"
#include "TFenGrapheAFC.h"
#include "TFenGrapheAFCExtraitTextePartie.h"
#include "TFenGrapheCAHListeFormes.h"
#include "TFenGrapheCAHformes.h"
#include "TFenGrapheTgen.h"
#include "TFenHelp.h"
#include "TFenMemo.h"
#include "TFenMemoCorpusPar.h"
#include "TFenNavig.h"
#include "TFenOptionsAffTresseChrono.h"
#include "StyleElementAFC.h"
#include "TFenChoixFormatFichier.h"
#include "TFenOptionsAffichageAFC.h"
#include "TFenParamAFC.h"
#include "TFenParamAFC2.h"
#include "TFenParamAFC3.h"
#include "TFenSequenceCouleur.h"
#include "TFormDialogEditerSectionFenJalons.h"
#include "TSplashScreen.h"
#include "TFenParamCAHformes.h"
#include "TFenParamCarte.h"
#include "TFenParamExport.h"
#include "TFenParamFontes.h"
#include "TFenParamSpec.h"
#include "TFenParamSpecSect.h"
#include "TFenParametrageCorpus.h"
#include "TFenPolice.h"
#include "TFenPrepSR.h"
#include "TFenPrinc.h"
#include "TFenSpecGrp.h"
#include "TFenStatPart.h"
#include "TFormDialogRemplCarac.h"
#include "TFormDialogRemplClefContenu.h"
#include "TFormDialogRemplEncodage.h"
#include "TFormPreparationCorpus.h"
#include "TOngletsCouleur.h"
#include "TOptionsOpenDialog.h"
#include "TfrmSR.h"
#include "Utilsq3.h"
#include "baseQuorix14.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QTreeWidget>
#include <QListWidget>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>

namespace {

const char* const kLivres[66] = {
    "Livre de la Genèse", "Livre de l'Exode", "Livre du Lévitique", "Livre des Nombres", "Livre du Deutéronome",
    "Livre de Josué", "Livre des Juges", "Livre de Ruth", "Premier livre de Samuel", "Deuxième livre de Samuel",
    "Premier livre des Rois", "Deuxième livre des Rois", "Premier livre des Chroniques",
    "Deuxième livre des Chroniques", "Livre d'Esdras", "Livre de Néhémie", "Livre d'Esther", "Livre de Job",
    "Livre des Psaumes", "Livre des Proverbes", "L'Ecclésiaste", "Le Cantique des cantiques", "Livre d'Ésaïe",
    "Livre de Jérémie", "Les Lamentations", "Livre d'Ézéchiel", "Livre de Daniel", "Osée", "Joël", "Amos",
    "Abdias", "Jonas", "Michée", "Nahum", "Habacuc", "Sophonie", "Aggée", "Zacharie", "Malachie",
    "Évangile selon Matthieu", "Évangile selon Marc", "Évangile selon Luc", "Évangile selon Jean",
    "Actes des Apôtres", "Épître aux Romains", "Première épître aux Corinthiens", "Deuxième épître aux Corinthiens",
    "Épître aux Galates", "Épître aux Éphésiens", "Épître aux Philippiens", "Épître aux Colossiens",
    "Première épître aux Thessaloniciens", "Deuxième épître aux Thessaloniciens", "Première épître à Timothée",
    "Deuxième épître à Timothée", "Épître à Tite", "Épître à Philémon", "Épître aux Hébreux", "Épître de Jacques",
    "Première épître de Pierre", "Deuxième épître de Pierre", "Première épître de Jean", "Deuxième épître de Jean",
    "Troisième épître de Jean", "Jude", "Apocalypse de Jean"};

// Texts the program shows as its own in every language (not from the message table) that some
// language's messages also hold: the key type of a new corpus, the export button of the group
// window, the hint of the segment list's report button and the plain OK buttons.
const QStringList kTextesPropres = {QStringLiteral("Part"), QStringLiteral("Export"), QStringLiteral("OK"),
                                    QStringLiteral("Ajouter au rapport")};
// The same for one dialog or window, by its name.
const std::map<QString, QStringList> kTextesPropresDe = {
    {QStringLiteral("FenParamCarte"), {QStringLiteral("Réglages")}},
    {QStringLiteral("FenParamsCarteExport"), {QStringLiteral("Annuler")}},
    {QStringLiteral("TFenParamCAHformes"), {QStringLiteral("Annuler")}},
    {QStringLiteral("braid options"), {QStringLiteral("Options d'affichage"), QStringLiteral("Annuler")}},
    {QStringLiteral("part extract"), {QStringLiteral("&Enregistrer")}},
    {QStringLiteral("corpus parameters"), {QStringLiteral("Corpus")}},
    {QStringLiteral("memo"), {QStringLiteral("Annuler")}},
    {QStringLiteral("section text"), {QStringLiteral("Enregistrer"), QStringLiteral("Annuler")}},
    {QStringLiteral("preparation tab 3"), {QStringLiteral("Contenu")}},
    // The form inventory's replacement dialog keeps its own captions.
    {QStringLiteral("form replacement"), {QStringLiteral("Supprimer"), QStringLiteral("Annuler")}},
    // The selection manager's texts are all its own.
    {QStringLiteral("selection manager"),
     {QStringLiteral("est exactement ce que je recherche"), QStringLiteral("est le début de ce que je recherche"),
      QStringLiteral("est la fin de ce que je recherche"), QStringLiteral("est contenu dans ce que je recherche"),
      QStringLiteral("Ajouter"), QStringLiteral("Le motif :"), QStringLiteral("Nom :"), QStringLiteral("Charger"),
      QStringLiteral("Enregistrer"), QStringLiteral("Rechercher"), QStringLiteral("Supprimer"),
      QStringLiteral("Forme"), QStringLiteral("Fréquence")}},
};

// The book that holds nothing but punctuation: a part without forms.
constexpr int kLivreSansFormes = 30;
constexpr int kNbFormes = 30000;

// Form i: three or four syllables that no other form shares.
QString Forme(int i)
{
    static const char* const syllabes[] = {"ba", "be", "bi", "bo", "bu", "da", "de", "di", "do", "du", "fa", "fe",
                                           "fi", "fo", "fu", "la", "le", "li", "lo", "lu", "ma", "me", "mi", "mo",
                                           "mu", "na", "ne", "ni", "no", "nu", "ra", "re", "ri", "ro", "ru", "ta",
                                           "te", "ti", "to", "tu"};
    QString f;
    for (int k = 0, n = i; k < 3 || n > 0; ++k, n /= 40)
        f += QLatin1String(syllabes[n % 40]);
    return f;
}

// Form i occurs max(1, 12 000 / (i + 1)) times, half of them in "its" book and the rest spread
// by a fixed pseudo-random draw, so that every book has its specific forms.
QByteArray TexteBible()
{
    std::vector<std::vector<int>> livres(66);
    uint32_t alea = 12345;
    const auto tirage = [&alea](uint32_t n) {
        alea = alea * 1103515245u + 12345u;
        return (alea >> 8) % n;
    };
    for (int i = 0; i < kNbFormes; ++i) {
        const int f = std::max(1, 12000 / (i + 1));
        for (int k = 0; k < f; ++k) {
            int livre = k % 2 == 0 ? (i * 7) % 66 : int(tirage(66));
            if (livre == kLivreSansFormes)
                livre = (livre + 1) % 66;
            livres[size_t(livre)].push_back(i);
        }
    }
    QByteArray texte = "\xEF\xBB\xBF";
    for (int l = 0; l < 66; ++l) {
        texte += "<livre=" + QByteArray(kLivres[l]) + ">\r\n";
        std::vector<int>& mots = livres[size_t(l)];
        for (size_t k = mots.size(); k > 1; --k)
            std::swap(mots[k - 1], mots[tirage(uint32_t(k))]);
        if (l == kLivreSansFormes)
            texte += ". , .\r\n";
        for (size_t k = 0; k < mots.size(); ++k) {
            texte += Forme(mots[k]).toUtf8();
            texte += k % 12 == 11 ? " .\r\n" : " ";
        }
        texte += ".\r\n";
    }
    return texte;
}

class FenetresLangues : public essai::TestFrancais, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        TestFrancais::SetUp();
        essai::AppEssai().setQuitOnLastWindowClosed(false);
        ASSERT_TRUE(dossier.isValid());
        essai::PrepareProgrammeEtDocuments(dossier.path(), programme, documents);
        ASSERT_FALSE(HasFatalFailure());
        reponses = std::make_unique<essai::ReponsesRoute>(documents);
        langues = std::make_unique<essai::Langues>(programme + QStringLiteral("Q5Workspace/config/bebal.xtx"));
        ASSERT_TRUE(langues->Codes().contains(Langue()));
        // The settings a first start writes, in the language of the test.
        fen = std::make_unique<TFenPrinc>(nullptr, programme, reponses->Dialogues());
        fen.reset();
        const QString ini = programme + QStringLiteral("quorix5.ini");
        QByteArray reglages = essai::litOctets(ini);
        const qsizetype debut = reglages.indexOf("langueInterface=");
        ASSERT_GE(debut, 0);
        const qsizetype fin = reglages.indexOf('\r', debut);
        reglages.replace(debut, fin - debut, "langueInterface=" + QByteArray(GetParam()));
        essai::ecritOctets(ini, reglages);
        fen = std::make_unique<TFenPrinc>(nullptr, programme, reponses->Dialogues());
        ASSERT_EQ(fen->ErreurDemarrage(), QString());
        ASSERT_EQ(fen->Programme().langueCourante, Langue());
        fen->resize(1280, 800);
        fen->show();
    }
    void TearDown() override
    {
        fen.reset();
        reponses.reset();
        TestFrancais::TearDown();
    }
    QString Langue() const { return QString::fromLatin1(GetParam()); }
    QString msg(int n, int v = 0) const { return fen->Programme().tableMessages->RetourneMessage(n, v); }

    // The text of the bible through the set-up page into a base, as a user opens it.
    void OuvreBible()
    {
        const QString chemin = documents + QStringLiteral("bible.txt");
        essai::ecritOctets(chemin, TexteBible());
        QTimer::singleShot(0, [this, chemin] {
            auto* d = qobject_cast<TOptionsOpenDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(langues->HorsLangueDialogue(d->windowTitle(), d->nameFilters(), Langue()).join(u'\n').toStdString(), "");
            d->setDirectory(QFileInfo(chemin).absolutePath());
            d->selectFile(QFileInfo(chemin).fileName());
            static_cast<QDialog*>(d)->accept();
        });
        fen->boutonImageFichierClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* page = qobject_cast<TFenParametrageCorpus*>(FenParametrageCorpus.data());
        ASSERT_NE(page, nullptr);
        Verifie("set-up page", fen.get());
        page->ImageValide1Click();
        page->ImageGoVerif1Click();
        Verifie("set-up page checked", fen.get());
        page->ImageGoBaseClick();
        ASSERT_TRUE(fen->BaseOuverte());
        ASSERT_EQ(fen->Session().Base()->Nbform(), kNbFormes);
        EXPECT_EQ(reponses->boites, QStringList());
    }

    void Partitionne()
    {
        reponses->modaux.Pour<TFenChoixPart>([this](TFenChoixPart& d) {
            d.show();
            Verifie("partition choice", &d);
            d.ListParts->setCurrentItem(d.ListParts->findItems(QStringLiteral("livre"), Qt::MatchExactly).value(0));
            d.BtnValideClick();
        });
        fen->boutonImagePartitionClick();
        statPart = fen->Pages().Statistiques(2);
        ASSERT_NE(statPart, nullptr);
        ASSERT_EQ(statPart->partition()->NbParties, 66);
    }

    // The dialogs of the commands, checked as they show, then answered: confirmed when the walk
    // needs what they make, else cancelled.
    int Repond(QDialog& d)
    {
        d.show();
        Verifie(d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className()) : d.objectName(), &d);
        if (auto* choix = dynamic_cast<TFenChoixDelim*>(&d)) {
            choix->SelectionneDelims(QStringLiteral("."));
            return choix->result();
        }
        if (auto* sr = dynamic_cast<TFenPrepSR*>(&d)) {
            sr->EditSR->setValue(40);
            return int(QDialog::Accepted);
        }
        if (auto* cah = dynamic_cast<TFenParamCAHformes*>(&d)) {
            // Its title whole beside the title bar's buttons.
            EXPECT_GE(d.width(), QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont)).horizontalAdvance(d.windowTitle()) + 100);
            cah->BitBtnOKClick();
            return cah->result();
        }
        return int(QDialog::Rejected);
    }

    // What the user sees wrong on the window as it is now.
    void Verifie(const QString& etape, QWidget* fenetre, const QStringList& propres = {})
    {
        SCOPED_TRACE(etape.toStdString());
        essai::AttendMiseEnPage();
        if (fenetre == fen.get()) {
            EXPECT_EQ(fen->size(), QSize(1280, 800));
        } else {
            EXPECT_LE(fenetre->frameGeometry().width(), 1280);
            EXPECT_LE(fenetre->frameGeometry().height(), 800);
        }
        EXPECT_EQ(essai::DefautsMiseEnPage(fenetre).join(u'\n').toStdString(), "");
        const auto de = kTextesPropresDe.find(etape);
        const QStringList tous = propres + kTextesPropres + (de == kTextesPropresDe.end() ? QStringList() : de->second);
        EXPECT_EQ(langues->HorsLangue(fenetre, fen->Programme().langueCourante, tous).join(u'\n').toStdString(), "");
        EXPECT_EQ(essai::Langues::EnBoites(fenetre).join(u'\n').toStdString(), "");
        if (fenetre == fen.get())
            VerifieOnglets();
        const QByteArray captures = qgetenv("QUORIX_CAPTURES");
        if (!captures.isEmpty()) {
            QString nom = etape;
            nom.replace(u' ', u'-');
            fenetre->grab().save(QString::fromLocal8Bit(captures) + u'/' + Langue() + u'-' + nom + QStringLiteral(".png"));
        }
    }

    // Every tab strip of the main window in sight shows all its tabs without scrolling, each
    // caption line, in the font it is drawn in, inside its tab.
    void VerifieOnglets()
    {
        for (const TOngletsCouleur* bande : fen->findChildren<TOngletsCouleur*>()) {
            const QWidget* pages = bande->parentWidget();
            if (!bande->isVisible() || !pages)
                continue;
            SCOPED_TRACE(pages->objectName().toStdString());
            if (const auto* couleur = qobject_cast<const TPagesCouleur*>(pages)) {
                EXPECT_EQ(couleur->DefilementBande(), 0);
                EXPECT_FALSE(couleur->FlecheDroite->isVisible());
            }
            for (int i = 0; i < bande->count(); ++i) {
                if (!bande->isTabVisible(i))
                    continue;
                const QString texte = bande->tabText(i);
                const QRect r = bande->tabRect(i);
                EXPECT_GE(r.left(), 0) << texte.toStdString();
                EXPECT_LE(bande->mapTo(pages, r.topRight()).x(), pages->width()) << texte.toStdString();
                const QStringList lignes = bande->LignesOnglet(i);
                EXPECT_EQ(lignes.join(u' '), texte);
                const QFontMetrics m(bande->PoliceOnglet(i == bande->currentIndex()));
                for (const QString& ligne : lignes)
                    EXPECT_LE(bande->Decalage().x() + m.horizontalAdvance(ligne), r.width()) << texte.toStdString();
                EXPECT_LE(bande->Decalage().y() + int(lignes.size() - 1) * m.lineSpacing() + m.height(), r.height())
                    << texte.toStdString();
            }
        }
    }
    // Every column of the grid in sight, without scrolling sideways.
    static void VerifieColonnesEnVue(const QTableView* grille)
    {
        SCOPED_TRACE(grille->objectName().toStdString());
        EXPECT_EQ(grille->horizontalScrollBar()->maximum(), 0);
        const int derniere = grille->model()->columnCount() - 1;
        EXPECT_LE(grille->horizontalHeader()->sectionViewportPosition(derniere) + grille->columnWidth(derniere),
                  grille->viewport()->width());
    }

    // The saved report as a browser shows it, under the same fonts: every text in a font its
    // style sheet names, the type words and the date in the interface language, the delimiter
    // list in its own order.
    void VerifieRapportSauve(const QString& rapport)
    {
        SCOPED_TRACE("saved report");
        QStringList pages{rapport + QStringLiteral("index.html")};
        for (const QString& f : QDir(rapport + QStringLiteral("contenu")).entryList({QStringLiteral("element*.html")}))
            pages << rapport + QStringLiteral("contenu/") + f;
        ASSERT_GT(pages.size(), 1);
        essai::SessionNavigateur navigateur;
        ASSERT_TRUE(navigateur.ok()) << navigateur.erreur().toStdString();
        // The words the windows store in French and the messages that name them.
        const std::map<QString, int> motsStockes = {
            {QStringLiteral("graphique"), 200}, {QStringLiteral("tableau"), 258}, {QStringLiteral("section"), 65},
            {QStringLiteral("Section"), 23},    {QStringLiteral("AFC"), 127},     {QStringLiteral("CAHF"), 219},
            {QStringLiteral("Specificite"), 235}, {QStringLiteral("PCLC"), 263}};
        int types = 0;
        for (const QString& page : pages) {
            SCOPED_TRACE(QFileInfo(page).fileName().toStdString());
            ASSERT_TRUE(navigateur.Ouvre(page)) << navigateur.erreur().toStdString();
            const QJsonObject parPolice = navigateur.Evalue(QStringLiteral(R"(
                (() => { const r = {};
                  const w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
                  for (let n = w.nextNode(); n; n = w.nextNode()) {
                    if (!n.textContent.trim()) continue;
                    const f = getComputedStyle(n.parentElement).fontFamily;
                    r[f] = (r[f] || '') + n.textContent; }
                  return r; })())")).toObject();
            ASSERT_FALSE(parPolice.isEmpty());
            for (auto it = parPolice.begin(); it != parPolice.end(); ++it) {
                const QString manque = essai::SansGlypheFamilles(it.value().toString(), it.key());
                EXPECT_EQ(manque.toStdString(), "") << it.key().toStdString();
            }
            for (const QJsonValue v : navigateur.Evalue(QStringLiteral(
                     "[...document.querySelectorAll('p.types')].map(p => p.textContent)")).toArray()) {
                ++types;
                for (const QString& mot : v.toString().split(QStringLiteral(" · "))) {
                    const auto stocke = motsStockes.find(mot);
                    EXPECT_TRUE(stocke == motsStockes.end() || msg(stocke->second) == mot || Langue() == QLatin1String("FR"))
                        << mot.toStdString();
                }
            }
            // Each delimiter right of the one before it, the page's direction whatever it is.
            const QJsonArray x = navigateur.Evalue(QStringLiteral(R"(
                (() => { const b = document.querySelector('td.delimiteurs bdi'); if (!b) return [];
                  const t = b.firstChild, r = document.createRange(), x = [];
                  for (let i = 0; t && i < t.length; ++i) {
                    r.setStart(t, i); r.setEnd(t, i + 1); x.push(r.getBoundingClientRect().left); }
                  return x; })())")).toArray();
            EXPECT_FALSE(x.isEmpty());
            for (qsizetype i = 1; i < x.size(); ++i)
                EXPECT_GT(x[i].toDouble(), x[i - 1].toDouble()) << i;
        }
        EXPECT_GT(types, 0);
        // The date in the words of the interface language.
        ASSERT_TRUE(navigateur.Ouvre(pages[0]));
        const QString date = navigateur.Evalue(QStringLiteral("document.querySelector('p.date').textContent")).toString();
        const QLocale locale = LocaleDe(Langue());
        const QDate aujourdhui = QDate::currentDate();
        EXPECT_TRUE(date.endsWith(locale.toString(aujourdhui, QLocale::LongFormat))
                    || date.endsWith(locale.toString(aujourdhui.addDays(-1), QLocale::LongFormat)))
            << date.toStdString();
    }
    static QLocale LocaleDe(const QString& code)
    {
        static const std::map<QString, QLocale::Language> langues = {
            {QStringLiteral("FR"), QLocale::French},  {QStringLiteral("EN"), QLocale::English},
            {QStringLiteral("IT"), QLocale::Italian}, {QStringLiteral("ES"), QLocale::Spanish},
            {QStringLiteral("DE"), QLocale::German},  {QStringLiteral("PT"), QLocale::Portuguese},
            {QStringLiteral("GR"), QLocale::Greek},   {QStringLiteral("AR"), QLocale::Arabic},
            {QStringLiteral("ZH"), QLocale::Chinese}, {QStringLiteral("RU"), QLocale::Russian},
            {QStringLiteral("JP"), QLocale::Japanese}};
        const auto l = langues.find(code);
        return QLocale(l != langues.end() ? l->second : QLocale::French);
    }

    QTemporaryDir dossier;
    QString programme, documents;
    std::unique_ptr<essai::ReponsesRoute> reponses;
    std::unique_ptr<essai::Langues> langues;
    std::unique_ptr<TFenPrinc> fen;
    TFenStatPart* statPart = nullptr;
};

TEST_P(FenetresLangues, EveryWindowAndDialogOnTheBible)
{
    OuvreBible();
    Verifie("dictionary", fen.get());
    const baseQuorix14& base = *fen->Session().Base();
    reponses->modaux.autres = [this](QDialog& d) { return Repond(d); };

    // The corpus page: a concordance of the most frequent form, the map of the sentences with
    // that form, its settings and export dialogs, the vocabulary growth and the Zipf curve.
    fen->BoutonConcorDropDragDrop(nullptr, *essai::FormesDuDictionnaire(base, {Forme(0)}));
    Verifie("concordance", fen.get());
    // The contexts' captions stand beside the pole, in sight whatever the contexts' widths.
    {
        auto* concordance = qobject_cast<TFenConcor*>(fen->Fenetres().fenConcor.data());
        ASSERT_NE(concordance, nullptr);
        const QTableView* vue = concordance->ListViewConcor;
        const QHeaderView* entete = vue->horizontalHeader();
        for (int colonne : {int(ModeleConcordance::ColGauche), int(ModeleConcordance::ColDroite)}) {
            const QString legende = vue->model()->headerData(colonne, Qt::Horizontal).toString();
            const int largeur = entete->fontMetrics().horizontalAdvance(legende);
            const int debut = entete->sectionViewportPosition(colonne), fin = debut + entete->sectionSize(colonne);
            const int x = colonne == ModeleConcordance::ColGauche ? fin - largeur - 4 : debut + 4;
            EXPECT_GE(x, 0) << legende.toStdString();
            EXPECT_LE(x + largeur, vue->viewport()->width()) << legende.toStdString();
        }
    }
    fen->boutonImageCarteSectionsClick();
    fen->FixeFormesCourantes({0});
    fen->EnvoieSelectionCarte(nullptr);
    auto* carte = qobject_cast<TFenCarteParag*>(fen->Fenetres().fenCarteParag.data());
    ASSERT_NE(carte, nullptr);
    EXPECT_GT(carte->NbSections(), 10000);
    Verifie("section map", fen.get());
    carte->BtnColClick();
    carte->SpeedButtonExporterSectionsClick();
    // The specificities of the sections that hold the form, in the left panel.
    reponses->modaux.Pour<TFenParamSpecSect>([this](TFenParamSpecSect& d) {
        d.show();
        Verifie("section specificity parameters", &d);
        d.BtnOK->click();
        return d.result();
    });
    fen->BtnSpecifsPrincClick();
    EXPECT_EQ(reponses->boites, QStringList());
    Verifie("section specificities", fen.get());
    fen->BoutonAccVocClick();
    Verifie("vocabulary growth", fen.get());
    fen->SpeedButtonParetoClick();
    Verifie("Zipf", fen.get());

    // The repeated segments in the left panel, sorted by each column.
    fen->boutonImageSegmentsClick();
    auto* segments = qobject_cast<TfrmSR*>(fen->Fenetres().fenSR.data());
    ASSERT_NE(segments, nullptr);
    Verifie("segments", fen.get());
    for (int colonne : {1, 2, 0}) {
        segments->ListSRColumnClick(colonne);
        Verifie(QStringLiteral("segments sorted by %1").arg(colonne), fen.get());
    }

    // The partition window: its parts, the extract of a part, the distribution chart.
    Partitionne();
    Verifie("principal characteristics", fen.get());
    VerifieColonnesEnVue(statPart->GrdPCLC);
    // The book of punctuation alone has no most frequent form.
    const ModelePCLC& parties = *statPart->ModeleParties;
    for (int32_t ligne = 1; ligne <= 66; ++ligne)
        if (parties.TexteCellule(2, ligne) == QString::fromUtf8(kLivres[kLivreSansFormes])) {
            EXPECT_EQ(parties.TexteCellule(6, ligne), QStringLiteral("0"));
            EXPECT_EQ(parties.TexteCellule(7, ligne), QString());
        }
    reponses->modaux.Pour<TFenGrapheAFCExtraitTextePartie>([this](TFenGrapheAFCExtraitTextePartie& d) {
        d.show();
        Verifie("part extract", &d);
        return 0;
    });
    statPart->ExtraitPartie(45);
    // The map of the sentences laid out by book: the key and the book's name close each book's rows.
    carte->ChargeParts();
    carte->ComboGrp->setCurrentIndex(1);
    carte->ComboGrpChange(1);
    fen->AfficheFiche(1, fen->IndexOngletCorpus(QStringLiteral("TabCarteSections")));
    Verifie("section map by book", fen.get());
    // Its whole width shows: the rows, their last numbers and the books' names.
    EXPECT_LE(carte->PaintBox1->width(), carte->ScrollBox1->viewport()->width());
    for (const ModeleCarteSections::TexteCarte& t : carte->Modele().Textes())
        EXPECT_LT(t.x, carte->PaintBox1->width()) << t.texte.toStdString();
    fen->AfficheFiche(2, statPart->IndexOnglet(QStringLiteral("TabVentilation")));
    fen->FixeFormesCourantes({0});
    fen->AfficheVentilation(nullptr);
    Verifie("distribution", fen.get());
    auto* ventilation = qobject_cast<TFenGrapheTgen*>(statPart->FenVentilation());
    ASSERT_NE(ventilation, nullptr);
    // Its buttons in the window, the panel taking a second row where they need it.
    for (const QToolButton* bouton : ventilation->PanelMenuHaut->findChildren<QToolButton*>())
        EXPECT_TRUE(ventilation->rect().contains(QRect(bouton->mapTo(ventilation, QPoint()), bouton->size())))
            << bouton->objectName().toStdString();
    // Every bar is told by its label or, between labels, by the name under the mouse.
    EXPECT_FALSE(ventilation->AxeBas->labelsTruncated());
    const QRectF zone = ventilation->Vue()->chart()->plotArea();
    for (int32_t j = 0; j < 66; ++j) {
        const QPointF centre(zone.left() + (j + 0.5) * zone.width() / 66, zone.center().y());
        const QPoint point = ventilation->Vue()->mapFromScene(ventilation->Vue()->chart()->mapToScene(centre));
        EXPECT_TRUE(ventilation->TexteSurvol(point).startsWith(base.RetourneGraphie(statPart->partition()->ContenusParties[size_t(j)])))
            << j << " " << ventilation->TexteSurvol(point).toStdString();
    }
    ventilation->BtnAffSpf->click();
    Verifie("distribution of specificities", fen.get());

    // Specificities of one part: the list, the total, chronological and diachronic grids, each
    // sorted on its columns, and the braid options.
    statPart->GrdPCLCClick(2, 20);
    reponses->modaux.Pour<TFenParamSpec>([this](TFenParamSpec& d) {
        d.show();
        Verifie("specificity parameters", &d);
        d.CSpinEdit2->setValue(10);
        d.CheckBoxSpTot->setChecked(true);
        d.CheckBoxSpChrono->setChecked(true);
        d.CheckBoxSpDiachro->setChecked(true);
        d.BtnOKClick();
        return d.result();
    });
    fen->BtnSpecifsPrincClick();
    EXPECT_EQ(reponses->boites, QStringList());
    fen->AfficheFiche(2, statPart->IndexOnglet(QStringLiteral("TabSpecTot")));
    Verifie("total specificities", fen.get());
    statPart->GridTFGHeaderClick(1);
    Verifie("total specificities by part", fen.get());
    fen->AfficheFiche(2, statPart->IndexOnglet(QStringLiteral("TabSpecChrono")));
    Verifie("chronological specificities", fen.get());
    VerifieColonnesEnVue(statPart->GridSC);
    statPart->GridSC->horizontalScrollBar()->setValue(statPart->GridSC->horizontalScrollBar()->maximum());
    Verifie("chronological braids", fen.get());
    // Each row's span has its bars in the braid's colour, 66 parts or not.
    {
        const QImage vue = statPart->GridSC->viewport()->grab().toImage();
        const QColor tresse = VersQColor(fen->Programme().config->couleurTresse);
        for (int ligne = 0; ligne < 5; ++ligne) {
            const QRect cellule = statPart->GridSC->visualRect(statPart->ModeleChrono->index(ligne, 5));
            int points = 0;
            for (int x = cellule.left(); x <= cellule.right(); ++x)
                points += vue.pixelColor(int(x * vue.devicePixelRatio()), int(cellule.center().y() * vue.devicePixelRatio())) == tresse;
            EXPECT_GT(points, 0) << ligne;
        }
    }
    for (int colonne : {1, 4}) {
        statPart->GridSCMouseDown();
        statPart->GridSCMouseUp(colonne, 0);
        Verifie(QStringLiteral("chronological specificities by %1").arg(colonne), fen.get());
    }
    reponses->modaux.Pour<TFenOptionsAffTresseChrono>([this](TFenOptionsAffTresseChrono& d) {
        d.show();
        Verifie("braid options", &d);
        return 2;
    });
    statPart->OuvreOptionsTresse();
    fen->AfficheFiche(2, statPart->IndexOnglet(QStringLiteral("TabSpecDiachro")));
    Verifie("diachronic specificities", fen.get());
    for (int colonne : {1, 3}) {
        statPart->GridDiachroMouseDown();
        statPart->GridDiachroMouseUp(colonne, 0);
        Verifie(QStringLiteral("diachronic specificities by %1").arg(colonne), fen.get());
    }

    // The correspondence analysis of the forms of 50 occurrences or more, and their clustering.
    reponses->modaux.Pour<TFenParamAFC>([this](TFenParamAFC& d) {
        d.show();
        Verifie("analysis parameters", &d);
        d.CSpinEdit1->setValue(50);
        d.BitBtnOKClick();
        return d.result();
    });
    fen->boutonImageAFCClick();
    EXPECT_EQ(reponses->boites, QStringList());
    Verifie("analysis map", fen.get());
    // Its labels: those that found a place apart and whole, on the screen and in the report's picture.
    {
        auto* carte = qobject_cast<TFenGrapheAFC*>(fen->Pages().CarteAFC(2));
        ASSERT_NE(carte, nullptr);
        EXPECT_GT(essai::VerifieEtiquettesCarte(*carte), 10u);
    }
    // The map's display dialogs.
    {
        TFenParamAFC2 affichage(fen.get(), fen->Programme().tableMessages.get(), *fen->Programme().config,
                                fen->Utilisateur());
        affichage.show();
        Verifie("map display settings", &affichage);
        StyleElementAFC style;
        TFenParamAFC3 element(fen.get(), fen->Programme().tableMessages.get(), style, fen->Utilisateur());
        element.FixeStyleElement(QStringLiteral("Partie"), QString::fromUtf8(kLivres[51]), 12, false, false, 0, 0, 0);
        element.show();
        Verifie("map element style", &element);
        TFenOptionsAffichageAFC options(fen.get(), nullptr, fen->Programme().tableMessages.get(), 0, 1, 2,
                                        fen->Utilisateur());
        options.show();
        Verifie("map display options", &options);
    }
    fen->boutonImageCAHClick();
    EXPECT_EQ(reponses->boites, QStringList());
    ASSERT_GT(fen->Pages().Nombre(), 2);
    auto* dendrogramme = qobject_cast<TFenGrapheCAHformes*>(fen->Pages().Dendrogramme(2));
    ASSERT_NE(dendrogramme, nullptr);
    Verifie("dendrogram", fen.get());
    reponses->modaux.Pour<TFenGrapheCAHListeFormes>([this](TFenGrapheCAHListeFormes& d) {
        d.show();
        Verifie("class forms", &d);
    });
    const classeFormes& classe = dendrogramme->Modele().classes[0];
    dendrogramme->SurfaceCAHformesMouseDown(QPoint(classe.gauche + 5, classe.haut + 5));
    dendrogramme->SurfaceCAHformesDblClick();

    // The report with what was added, and a memo.
    for (int onglet : {0, 3}) {
        fen->AfficheFiche(2, onglet);
        fen->panneauRapport->buttonImageAjouteRapportClick();
    }
    fen->ListesGauche->setCurrentIndex(1);
    Verifie("report", fen.get());
    QString titreSauvegarde;
    fen->Dialogues().ChoixDossier = [this, &titreSauvegarde](const QString& titre, const QString&) {
        titreSauvegarde = titre;
        return documents;
    };
    fen->panneauRapport->BtnSauvRapport->click();
    ASSERT_NE(fen->Session().RapportCourant(), nullptr);
    VerifieRapportSauve(fen->Session().RapportCourant()->getDernierDossier());
    EXPECT_TRUE(titreSauvegarde.startsWith(msg(118))) << titreSauvegarde.toStdString();
    EXPECT_EQ(langues->HorsLangueDialogue(msg(118), {}, Langue()).join(u'\n').toStdString(), "");
    TFenMemo memo(fen.get(), nullptr, 0);
    memo.show();
    Verifie("memo", &memo);

    // The group windows, in either mode.
    for (bool xt : {false, true}) {
        modeXT = xt;
        fen->BtnSelFormesClick();
        ASSERT_NE(fen->Fenetres().fenGroupes, nullptr);
        Verifie(xt ? QStringLiteral("selection manager") : QStringLiteral("group of forms"), fen->Fenetres().fenGroupes.data());
        delete fen->Fenetres().fenGroupes.data();
    }
    modeXT = false;

    // The palette of the dictionary, the format chooser of the set-up page and the splash.
    {
        TFenSequenceCouleur palette(qobject_cast<TFenDicNum*>(fen->Fenetres().fenDicNum.data()), fen->RetournePalette(),
                                    fen->Programme().tableMessages.get());
        palette.show();
        Verifie("palette", &palette);
        TFenChoixFormatFichier format(fen.get(), fen->Programme().tableMessages.get(), {});
        format.show();
        Verifie("format", &format);
        TSplashScreen accueil(nullptr, false, programme);
        accueil.show();
        Verifie("splash", &accueil);
    }

    // Settings, fonts, export and help.
    {
        const std::unique_ptr<HoteConfiguration> hote = CreeHoteConfiguration(*fen);
        TFenConfiguration configuration(fen.get(), *hote);
        configuration.show();
        Verifie("configuration", &configuration);
        configuration.ImageAutresOptionsClick();
        Verifie("configuration, extended", &configuration);
        TFenParamFontes polices(&configuration, 12, 12, QStringLiteral("Arial Unicode MS"), QStringLiteral("Arial Unicode MS"));
        polices.show();
        Verifie("fonts", &polices);
    }
    TFenPolice police(nullptr, QStringLiteral("Arial Unicode MS"), 12, fen->Programme().tableMessages.get(), nullptr);
    police.show();
    Verifie("font", &police);
    HoteExport hote(fen->Utilisateur());
    hote.messages = fen->Programme().tableMessages.get();
    hote.partitionPremierOnglet = true;
    TFenParamExport exportation(fen.get(), hote);
    exportation.show();
    Verifie("export", &exportation);
    TFenHelp aide(fen.get(), fen->Programme().langueCourante, programme);
    aide.show();
    Verifie("help", &aide);

    // The preparation window's five tabs on the text of the bible, and their dialogs.
    fen->AfficheFiche(0, 0);
    auto* preparation = qobject_cast<TFormPreparationCorpus*>(fen->Fenetres().fenPreparation.data());
    ASSERT_NE(preparation, nullptr);
    QString remplacement = QStringLiteral("character replacement");
    reponses->modaux.Pour<TFormDialogRemplCarac>([this, &remplacement](TFormDialogRemplCarac& d) {
        d.show();
        Verifie(remplacement, &d);
        return int(QDialog::Rejected);
    });
    reponses->modaux.Pour<TFormDialogRemplClefContenu>([this](TFormDialogRemplClefContenu& d) {
        d.show();
        Verifie("key content", &d);
        return int(QDialog::Rejected);
    });
    // The typographic inventory computed again, as its button does, before the tabs are seen.
    preparation->ImageCalcInventaireTypo->click();
    ASSERT_GT(preparation->DrawGridInventaireTypographique->model()->rowCount(), 40);
    for (int onglet = 0; onglet < TFormPreparationCorpus::NbOnglets; ++onglet) {
        preparation->PageControl1->setCurrentIndex(onglet);
        essai::AttendMiseEnPage();
        Verifie(QStringLiteral("preparation tab %1").arg(onglet), fen.get());
    }
    preparation->ComboBoxTypeClefParties->setCurrentIndex(0);
    preparation->ComboBoxTypeClefPartiesChange();
    Verifie("preparation parts", fen.get());
    VerifieColonnesEnVue(preparation->GrdPCLC);
    // The key grid: every row as high as its text asks (12 pixels for each 150 characters, 30 for
    // each line feed, and 24), the last ones too; the wheel scrolls it by pixels, not by rows
    // thousands of pixels high.
    preparation->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletJalons);
    QTableView* cles = preparation->StringGridInventaireJalons;
    ASSERT_EQ(cles->model()->rowCount(), 66);
    for (int r = 0; r < 66; ++r) {
        const QString texte = cles->model()->index(r, 4).data(Qt::EditRole).toString();
        EXPECT_EQ(cles->rowHeight(r), 12 * int(texte.size() / 150) + 30 * int(texte.count(u'\n')) + 24) << r;
    }
    EXPECT_GT(cles->rowHeight(0), 3 * cles->viewport()->height());
    for (int cran = 0; cran < 3; ++cran) {
        const QPointF centre = cles->viewport()->rect().center();
        QWheelEvent roulette(centre, cles->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(cles->viewport(), &roulette);
    }
    EXPECT_GT(cles->verticalScrollBar()->value(), 0);
    EXPECT_EQ(cles->rowAt(0), 0);
    cles->verticalScrollBar()->setValue(cles->verticalScrollBar()->maximum());
    Verifie("preparation keys at their end", fen.get());
    reponses->modaux.Pour<TFormDialogEditerSectionFenJalons>([this](TFormDialogEditerSectionFenJalons& d) {
        d.show();
        Verifie("section text", &d);
        return int(QDialog::Rejected);
    });
    preparation->StringGridInventaireJalonsDblClick(0, 4);
    preparation->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletRecodage);
    for (int mode : {1, 2}) {
        preparation->ComboBoxTypeRecodage->setCurrentIndex(mode);
        preparation->ComboBoxTypeRecodageChange();
        Verifie(QStringLiteral("key recoding, mode %1").arg(mode), fen.get());
    }
    preparation->ComboBoxTypeRecodage->setCurrentIndex(1);
    preparation->ComboBoxTypeRecodageChange();
    preparation->StringGridContenuRecodeContenuClick(0, 3, 300);
    preparation->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletCaracteres);
    preparation->DrawGridInventaireTypographiqueClick(0);
    preparation->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletFormes);
    remplacement = QStringLiteral("form replacement");
    preparation->DrawGridInventaireQuorixgraphiqueClick(0);

    // A corpus made from a folder of texts, one of which no detector can read.
    const QString textes = documents + QStringLiteral("textes/");
    QDir().mkpath(textes);
    essai::ecritOctets(textes + QStringLiteral("Un texte au nom assez long pour la colonne.txt"), "Le vent souffle.\r\n");
    essai::ecritOctets(textes + QStringLiteral("illisible.txt"), QByteArray("\x81\x8D\x8F\x90\x9D\x81\x8D"));
    fen->Dialogues().ChoixDossier = [textes](const QString&, const QString&) { return textes; };
    TFenCreerCorpus creation(fen.get(), 0, *fen->Hotes().parametrage);
    creation.show();
    creation.BtnSelecRepertoireClick();
    creation.BtnDetecterEncoClick();
    Verifie("corpus creation", &creation);
    TFenCreerCorpus autreFormat(fen.get(), 1, *fen->Hotes().parametrage);
    autreFormat.show();
    Verifie("corpus creation from one file", &autreFormat);
    TFormDialogRemplEncodage encodage(fen.get(), fen->Programme().listeEncodages);
    encodage.show();
    Verifie("encoding", &encodage);
    std::unique_ptr<TFenMemoCorpusPar> parametres = fen->Controleurs().memo.Cree(nullptr);
    parametres->show();
    Verifie("corpus parameters", parametres.get());
}

// Started in French, switched to English from the language menu: the main window and the
// windows made afterwards speak English, what the user typed stays, and nothing is added twice.
class BasculeLangue : public FenetresLangues {};

TEST_P(BasculeLangue, WindowsBuiltAfterASwitchSpeakTheNewLanguage)
{
    OuvreBible();
    auto* dictionnaire = qobject_cast<TFenDicNum*>(fen->Fenetres().fenDicNum.data());
    ASSERT_NE(dictionnaire, nullptr);
    for (QChar c : QStringLiteral("bab")) {
        QKeyEvent touche(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(dictionnaire->EdRech, &touche);
    }
    ASSERT_EQ(dictionnaire->EdRech->text(), "bab");
    Partitionne();
    const auto noeuds = [] {
        QStringList textes;
        for (QTreeWidgetItemIterator it(FenNavig->TreePages); *it; ++it)
            textes << (*it)->text(0);
        return textes;
    };
    const QStringList avant = noeuds();

    ASSERT_TRUE(fen->ChoisitLangueMenu(QStringLiteral("EN")));
    ASSERT_EQ(fen->Programme().langueCourante, QStringLiteral("EN"));
    // The search box keeps the text typed; its cue, shown when it is empty, is the new language's.
    EXPECT_EQ(dictionnaire->EdRech->text(), "bab");
    EXPECT_EQ(dictionnaire->EdRech->placeholderText(), msg(15));
    EXPECT_EQ(noeuds(), avant);
    const QStringList propres = {QStringLiteral("Part"), QStringLiteral("OK"), QStringLiteral("Ajouter au rapport")};
    // The main window and the left panel now; the windows made once, the partition window among
    // them, keep the captions they were made with until they are made again.
    fen->ListesGauche->setCurrentWidget(dictionnaire);
    EXPECT_EQ(langues->HorsLangue(fen->PanelMenuHaut, QStringLiteral("EN"), propres).join(u'\n').toStdString(), "");
    EXPECT_EQ(langues->HorsLangue(dictionnaire, QStringLiteral("EN"), propres).join(u'\n').toStdString(), "");

    // Made again by their commands: in English.
    reponses->modaux.autres = [this](QDialog& d) { return Repond(d); };
    fen->BoutonConcorDropDragDrop(nullptr, *essai::FormesDuDictionnaire(*fen->Session().Base(), {Forme(0)}));
    fen->BoutonAccVocClick();
    fen->SpeedButtonParetoClick();
    fen->boutonImageCarteSectionsClick();
    for (QWidget* w : {fen->Fenetres().fenConcor.data(), fen->Fenetres().fenAccVoc.data(), fen->Fenetres().fenZipf.data(), fen->Fenetres().fenCarteParag.data()}) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(langues->HorsLangue(w, QStringLiteral("EN"), propres).join(u'\n').toStdString(), "")
            << w->objectName().toStdString();
    }
    fen->AfficheFiche(2, 0);
    statPart->GrdPCLCClick(2, 20);
    reponses->modaux.Pour<TFenParamSpec>([this, &propres](TFenParamSpec& d) {
        EXPECT_EQ(langues->HorsLangue(&d, QStringLiteral("EN"), propres).join(u'\n').toStdString(), "");
        d.CSpinEdit2->setValue(10);
        d.BtnOKClick();
        return d.result();
    });
    fen->BtnSpecifsPrincClick();
    ASSERT_NE(fen->Fenetres().fenSpecGrp, nullptr);
    EXPECT_EQ(langues->HorsLangue(fen->Fenetres().fenSpecGrp.data(), QStringLiteral("EN"), propres).join(u'\n').toStdString(), "");
    EXPECT_EQ(noeuds(), avant);
}

INSTANTIATE_TEST_SUITE_P(Langues, FenetresLangues,
                         ::testing::Values("FR", "EN", "IT", "ES", "DE", "PT", "GR", "AR", "ZH", "RU", "JP", "DB"));

}  // namespace

INSTANTIATE_TEST_SUITE_P(DuFrancais, BasculeLangue, ::testing::Values("FR"));
