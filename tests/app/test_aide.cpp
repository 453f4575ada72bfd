// The help: the pages the build installs beside the program (every interface language, valid
// HTML, every link leading somewhere, the windows named by the captions the program shows), the
// help command and the help window, and the navigation tree that shows the windows of the open base.

#include "FenPrincEssai.h"
#include "../FichiersEssai.h"
#include "../shell/GlisserEssai.h"

#include "ImageCommande.h"
#include "KVXE2userlang.h"
#include "PanneauRapport.h"
#include "Rapport.h"
#include "TFenCarteParag.h"
#include "TFenHelp.h"
#include "TFenNavig.h"
#include "TFormStatCorpus.h"
#include "gestionnaireFiches14.h"

#include <QAction>
#include <QDirIterator>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include <set>

namespace {

const QString kAide = QStringLiteral(QUORIX_BUILD_BIN "/aide/html/");
const QString kCredits = QStringLiteral(QUORIX_BUILD_BIN "/aide/credits/");
const QString kTable = QStringLiteral(QUORIX_BUILD_BIN "/Q5Workspace/config/bebal.xtx");

// The language every page of a folder declares: the message table's codes are the program's own,
// not always the standard tags (GR is Greek, el; JP is Japanese, ja), and Arabic reads right to left.
struct Balise {
    const char* code;
    const char* attributs;
};
const Balise kBalises[] = {{"fr", "lang=\"fr\""}, {"en", "lang=\"en\""}, {"it", "lang=\"it\""},
                           {"es", "lang=\"es\""}, {"de", "lang=\"de\""}, {"pt", "lang=\"pt\""},
                           {"gr", "lang=\"el\""}, {"ar", "lang=\"ar\" dir=\"rtl\""}, {"zh", "lang=\"zh-Hans\""},
                           {"ru", "lang=\"ru\""}, {"jp", "lang=\"ja\""}};

QString Attributs(const QString& langue)
{
    for (const Balise& b : kBalises)
        if (langue == QLatin1String(b.code))
            return QString::fromLatin1(b.attributs);
    return QString();
}

// Every interface language of the installed message table but the debugging one, in lower case as
// the help folders are named: each has its own pages.
QStringList Langues()
{
    KVXE2userlang table(kTable);
    table.ChargeListeLangues();
    QStringList langues;
    for (const QString& code : table.Langues())
        if (code != QLatin1String("DB"))
            langues << code.toLower();
    return langues;
}

QStringList Pages(const QString& langue)
{
    return QDir(kAide + langue).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// xmllint, an outside HTML parser: its complaints about a page, and what it printed.
QString Xmllint(const QStringList& arguments, QString* sortie = nullptr)
{
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (programme.isEmpty())
        return QStringLiteral("xmllint (Debian package libxml2-utils) is needed");
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(-1))
        return QStringLiteral("xmllint did not run");
    if (sortie)
        *sortie = QString::fromUtf8(p.readAllStandardOutput());
    return QString::fromUtf8(p.readAllStandardError());
}

// What an XPath expression finds in a page, parsed as HTML by xmllint.
QString XPath(const QString& page, const QString& expression)
{
    QString sortie;
    const QString erreurs = Xmllint({QStringLiteral("--html"), QStringLiteral("--xpath"), expression, page}, &sortie);
    EXPECT_EQ(erreurs.toStdString(), "") << page.toStdString() << ": " << expression.toStdString();
    return sortie.trimmed();
}

QStringList Liens(const QString& page)
{
    const QString sortie = XPath(page, QStringLiteral("//a/@href | //link/@href"));
    QStringList liens;
    const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (auto it = href.globalMatch(sortie); it.hasNext();)
        liens << it.next().captured(1);
    return liens;
}

QString Titre(const QString& page)
{
    return XPath(page, QStringLiteral("string(/html/head/title)"));
}

// How many elements of a page carry this id.
QString Ancres(const QString& page, const QString& id)
{
    return XPath(page, QStringLiteral("count(//*[@id='%1'])").arg(id));
}

// The message table as installed, in one language.
QString Message(const QString& langue, int32_t numero, int32_t variante)
{
    KVXE2userlang table(kTable);
    if (table.ChargeListeLangues() <= 0 || table.ChoisitLangue(langue.toUpper()) < 0)
        return QStringLiteral("<no language %1>").arg(langue);
    return table.RetourneMessage(numero, variante);
}

}  // namespace

// Each language has the same pages and its credits, valid HTML that declares the language; a new
// language in the message table without pages fails here.
TEST(AidePages, EveryPageIsInstalledInEveryInterfaceLanguageAsValidHtml)
{
    const QStringList langues = Langues();
    ASSERT_GE(langues.size(), 11);
    const QStringList fr = Pages(QStringLiteral("fr"));
    EXPECT_TRUE(fr.contains(QStringLiteral("index.html")));
    EXPECT_GE(fr.size(), 14);
    for (const QString& langue : langues) {
        const QString attributs = Attributs(langue);
        ASSERT_FALSE(attributs.isEmpty()) << "no language tag for " << langue.toStdString();
        EXPECT_EQ(Pages(langue).join(u' ').toStdString(), fr.join(u' ').toStdString())
            << langue.toStdString() << ": each page has its translation";
        QStringList chemins;
        for (const QString& page : fr)
            chemins << kAide + langue + u'/' + page;
        chemins << kCredits + QStringLiteral("credits.") + langue + QStringLiteral(".htm");
        for (const QString& chemin : chemins) {
            EXPECT_EQ(Xmllint({QStringLiteral("--html"), QStringLiteral("--noout"), chemin}).toStdString(), "")
                << chemin.toStdString();
            const QString texte = QString::fromUtf8(essai::litOctets(chemin));
            EXPECT_TRUE(texte.contains(QStringLiteral("<html %1>").arg(attributs))) << chemin.toStdString();
            EXPECT_FALSE(texte.contains(QStringLiteral("<script"), Qt::CaseInsensitive)) << chemin.toStdString();
        }
    }
}

// Every link leads to an installed file and, when it names a place in a page, to a place that
// page has; no page links out of the help, and every page can be reached from the first one, in
// every language.
TEST(AidePages, LinksLeadToInstalledPagesAndTheIndexReachesThemAll)
{
    for (const QString& langue : Langues()) {
        const QString dossier = kAide + langue + u'/';
        std::set<QString> vues{QStringLiteral("index.html")};
        QStringList aVoir{QStringLiteral("index.html")};
        while (!aVoir.isEmpty()) {
            const QString page = aVoir.takeFirst();
            for (const QString& lien : Liens(dossier + page)) {
                const std::string trace = langue.toStdString() + '/' + page.toStdString() + " -> " + lien.toStdString();
                QString cible = lien.section(u'#', 0, 0);
                const QString ancre = lien.section(u'#', 1);
                if (cible.isEmpty())
                    cible = page;
                EXPECT_FALSE(cible.contains(u':')) << trace;
                const QFileInfo fichier(dossier + cible);
                EXPECT_TRUE(fichier.isFile()) << trace;
                if (!ancre.isEmpty() && fichier.isFile()) {
                    EXPECT_EQ(Ancres(fichier.filePath(), ancre).toStdString(), "1") << trace;
                }
                if (cible.endsWith(QLatin1String(".html")) && vues.insert(cible).second)
                    aVoir << cible;
            }
        }
        EXPECT_EQ(vues.size(), size_t(Pages(langue).size())) << langue.toStdString();
    }
}

// The pages name each window, command and caption by the text the program shows in that language.
TEST(AidePages, WindowsAreNamedByTheCaptionsOfTheInterface)
{
    struct Cas {
        const char* page;
        std::vector<int32_t> messages;
    };
    const Cas cas[] = {
        {"index.html", {33}},
        {"fenetre.html", {1, 21, 282, 283, 22, 23, 25, 24, 9, 28, 31, 32, 34, 35, 36, 164, 33, 38, 76, 127, 130, 133, 132,
                          4, 5, 8, 7, 20, 150}},
        {"corpus.html", {172, 189, 288, 289, 41, 165, 1, 21}},
        {"preparation.html", {20, 179, 83, 92, 327, 339, 172}},
        {"dictionnaire.html", {8, 15, 18}},
        {"concordance.html", {22, 116, 49, 53, 25, 245, 248, 23, 68, 31}},
        {"carte.html", {23, 71, 72, 73, 40, 98, 76, 75, 79}},
        {"groupes.html", {25, 24}},
        {"partition.html", {9, 262, 42, 127, 243, 257, 123, 76, 253, 122, 121, 252, 299, 236, 237, 238, 239, 18, 370, 327}},
        {"graphiques.html", {42, 133, 132, 101, 105, 106, 76, 220, 221, 68, 45, 109, 46, 54, 194, 23, 187, 200, 98, 212,
                             56, 18, 6}},
        {"afc.html", {127, 130, 128, 121, 209, 199, 210, 242, 250, 251, 311, 312, 274, 275, 276, 219, 269, 302, 301}},
        {"rapport.html", {5, 31, 6, 32}},
        {"export.html", {282}},
        {"configuration.html", {283, 40, 320, 127, 323, 145, 169, 64, 324, 33}},
    };
    KVXE2userlang table(kTable);
    ASSERT_GT(table.ChargeListeLangues(), 0);
    for (const QString& langue : Langues()) {
        ASSERT_GE(table.ChoisitLangue(langue.toUpper()), 0);
        for (const Cas& c : cas) {
            QString texte = QString::fromUtf8(essai::litOctets(kAide + langue + u'/' + QLatin1String(c.page)));
            // As a browser reads it: a line end inside a caption is a blank.
            texte = texte.simplified();
            texte.replace(QStringLiteral("&#x27;"), QStringLiteral("'"));
            texte.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            for (int32_t n : c.messages) {
                const QString legende = table.RetourneMessage(n, 0).trimmed();
                EXPECT_TRUE(texte.contains(legende, Qt::CaseInsensitive))
                    << langue.toStdString() << '/' << c.page << " does not name message " << n << " \""
                    << legende.toStdString() << '"';
            }
        }
    }
}

namespace {

class Aide : public essai::FenPrincEssai {
protected:
    void SetUp() override
    {
        essai::FenPrincEssai::SetUp();
        dialogues.OuvreFichier = [this](const QString& chemin) {
            ouverts << chemin;
            return true;
        };
    }
    void TearDown() override
    {
        essai::FenPrincEssai::TearDown();
    }
    // The help pages the build installs beside the program, as an installation holds them.
    void InstalleAide()
    {
        for (const QString& f : essai::FichiersSous(kAide)) {
            QDir().mkpath(QFileInfo(programme + QStringLiteral("aide/html/") + f).path());
            ASSERT_TRUE(QFile::copy(kAide + f, programme + QStringLiteral("aide/html/") + f)) << f.toStdString();
        }
    }
    QStringList ouverts;
};

}  // namespace

TEST(AideChemin, PagesAreFoundFromTheProgramFolderInTheLanguageInLowerCase)
{
    struct Cas {
        const char* programme;
        const char* langue;
        const char* page;
    };
    for (const Cas& c : {Cas{"/opt/quorix/", "FR", "/opt/quorix/aide/html/fr/index.html"},
                         Cas{"/opt/quorix", "EN", "/opt/quorix/aide/html/en/index.html"},
                         Cas{"/opt/quorix/", "DB", "/opt/quorix/aide/html/db/index.html"}})
        EXPECT_EQ(CheminPageAide(QString::fromLatin1(c.programme), QString::fromLatin1(c.langue)),
                  QString::fromLatin1(c.page));
}

// Each language opens its own first page, titled as the message table names the help in that
// language; the debugging language reads the English pages.
TEST_F(Aide, HelpCommandOpensTheInstalledPageOfTheLanguageOrSaysItIsMissing)
{
    InstalleAide();
    Demarre();
    ASSERT_EQ(fen->Programme().langueCourante, QStringLiteral("EN"));
    EXPECT_EQ(Message(QStringLiteral("en"), 33, 1), QStringLiteral("Quorix help"));
    for (const QString& langue : Langues()) {
        ASSERT_TRUE(fen->ChoisitLangueMenu(langue.toUpper())) << langue.toStdString();
        fen->boutonImageAideClick();
        const QString page = programme + QStringLiteral("aide/html/") + langue + QStringLiteral("/index.html");
        ASSERT_FALSE(ouverts.isEmpty());
        EXPECT_EQ(ouverts.back(), page);
        EXPECT_EQ(Titre(ouverts.back()).toStdString(), Message(langue, 33, 1).toStdString());
    }
    EXPECT_EQ(ouverts.size(), Langues().size());
    EXPECT_TRUE(boites.isEmpty());

    // The debugging language has no pages of its own.
    fen->ChoisitLangueMenu(QStringLiteral("DB"));
    fen->boutonImageAideClick();
    EXPECT_EQ(ouverts.back(), programme + QStringLiteral("aide/html/en/index.html"));

    // Without the English pages either: the message names the language's own page, nothing opens.
    const qsizetype avant = ouverts.size();
    ASSERT_TRUE(QDir(programme + QStringLiteral("aide/html/en")).removeRecursively());
    fen->boutonImageAideClick();
    EXPECT_EQ(ouverts.size(), avant);
    EXPECT_EQ(boites, QStringList{QStringLiteral("fichier introuvable : ") + programme + QStringLiteral("aide/html/db/index.html")});
}

// The page exists but no program took it: the user is told, with the page, and may read it in
// the program's own reader instead. So for the saved report: the same reader shows its index.
TEST_F(Aide, APageNoBrowserTookIsOfferedToTheProgramsOwnReader)
{
    InstalleAvecDocuments();
    EnregistreRapportDansDocuments();
    DemarreInstalle();
    ASSERT_TRUE(fen->ChoisitLangueMenu(QStringLiteral("FR")));
    fen->Dialogues().OuvreFichier = [this](const QString& chemin) {
        ouverts << chemin;
        return false;
    };
    QStringList questions;
    bool oui = false;
    fen->Dialogues().Question = [&](const QString& texte) {
        questions << texte;
        return oui;
    };
    QStringList lues;
    modaux.Pour<TFenHelp>([&](TFenHelp& d) {
        lues << d.CppWebBrowserDisplayHelp->source().toLocalFile();
        EXPECT_FALSE(d.CppWebBrowserDisplayHelp->toPlainText().isEmpty());
        return int(QDialog::Accepted);
    });
    const QString page = programme + QStringLiteral("aide/html/fr/index.html");
    for (const bool reponse : {false, true}) {
        SCOPED_TRACE(reponse);
        oui = reponse;
        ouverts.clear();
        questions.clear();
        lues.clear();
        fen->boutonImageAideClick();
        EXPECT_EQ(ouverts, QStringList{page});
        EXPECT_EQ(questions,
                  QStringList{QStringLiteral("La page d'aide n'a pas pu être ouverte dans le navigateur : ") + page + u'\n'
                              + msg(664)});
        EXPECT_EQ(lues, reponse ? QStringList{page} : QStringList());
        EXPECT_TRUE(boites.isEmpty()) << boites.join(u'|').toStdString();
    }

    // A report of a concordance, saved.
    OuvreBaseEcrite(QStringLiteral("le chat dort . le chien mange ."));
    fen->BoutonConcorDropDragDrop(nullptr, *essai::FormesDuDictionnaire(*fen->Session().Base(), {QStringLiteral("le")}));
    emit fen->Image(QStringLiteral("buttonImageAjouteRapport"))->clic();
    fen->panneauRapport->BtnSauvRapport->click();
    ASSERT_TRUE(boites.isEmpty()) << boites.join(u'|').toStdString();
    ASSERT_NE(RapportCourant(), nullptr);
    const QString index = RapportCourant()->getDernierDossier() + QStringLiteral("index.html");
    ASSERT_TRUE(QFileInfo(index).isFile());
    questions.clear();
    lues.clear();
    fen->Image(QStringLiteral("buttonImageVoirRapport"))->clic();
    EXPECT_EQ(questions, QStringList{msg(382) + index + u'\n' + msg(664)});
    EXPECT_EQ(lues, QStringList{index});
    EXPECT_TRUE(boites.isEmpty()) << boites.join(u'|').toStdString();
}

// The help menu's window shows the pages of the current language, whichever it is.
TEST_F(Aide, HelpMenuShowsThePagesInTheProgramsOwnBrowser)
{
    InstalleAide();
    Demarre();
    QString source, titre;
    QSize taille;
    QStringList textesSuivis;
    modaux.autres = [&](QDialog& d) {
        auto* aide = qobject_cast<TFenHelp*>(&d);
        EXPECT_NE(aide, nullptr);
        if (aide) {
            QTextBrowser* navigateur = aide->CppWebBrowserDisplayHelp;
            source = navigateur->source().toLocalFile();
            titre = navigateur->documentTitle();
            taille = aide->size();
            // A link between pages opens in the same browser.
            navigateur->setSource(navigateur->source().resolved(QUrl(QStringLiteral("dictionnaire.html"))));
            textesSuivis << navigateur->source().toLocalFile() << navigateur->toPlainText();
        }
        return int(QDialog::Accepted);
    };
    QAction* item = fen->PopupMenuHelp->findChild<QAction*>(QStringLiteral("AideQuorix"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Aide de Quorix3"));
    for (const QString& langue : Langues()) {
        ASSERT_TRUE(fen->ChoisitLangueMenu(langue.toUpper())) << langue.toStdString();
        textesSuivis.clear();
        item->trigger();
        const QString dossier = programme + QStringLiteral("aide/html/") + langue + u'/';
        EXPECT_EQ(source, dossier + QStringLiteral("index.html"));
        EXPECT_EQ(titre.toStdString(), Message(langue, 33, 1).toStdString());
        ASSERT_EQ(textesSuivis.size(), 2) << langue.toStdString();
        EXPECT_EQ(textesSuivis[0], dossier + QStringLiteral("dictionnaire.html"));
        // The dictionary page names the search box as the dictionary window shows it.
        EXPECT_TRUE(textesSuivis[1].contains(Message(langue, 15, 0))) << langue.toStdString();
    }
    EXPECT_EQ(Message(QStringLiteral("fr"), 33, 1), QStringLiteral("Aide de Quorix"));
    // Never larger than the screen.
    const QSize ecran = fen->screen()->availableGeometry().size();
    EXPECT_LE(taille.width(), ecran.width());
    EXPECT_LE(taille.height(), ecran.height());
    EXPECT_TRUE(fen->Image(QStringLiteral("boutonImageAide"))->MenuContextuel != nullptr);
}

TEST_F(Aide, HelpWindowSaysWhenThePageIsMissing)
{
    TFenHelp aide(nullptr, QStringLiteral("DE"), programme);
    EXPECT_EQ(aide.windowTitle(), QStringLiteral("Aide Quorix 3"));
    EXPECT_EQ(aide.Page(), programme + QStringLiteral("aide/html/de/index.html"));
    EXPECT_TRUE(aide.CppWebBrowserDisplayHelp->toPlainText().startsWith(QStringLiteral("fichier introuvable : ")));
}

// Each node the opening adds under the base shows its window: its page and tab, or its left page.
TEST_F(Aide, NavigationNodesShowTheirWindows)
{
    Demarre();
    essai::BaseEssai a(QStringLiteral("le chat dort . le chien mange ."));
    ASSERT_TRUE(fen->OuvreBase(a.base->Prefixe() + QStringLiteral("par")));
    QTreeWidget* arbre = FenNavig->TreePages;
    QTreeWidgetItem* racine = arbre->topLevelItem(0);
    ASSERT_EQ(racine->childCount(), 4);
    const auto choisit = [&](int enfant) {
        arbre->setCurrentItem(nullptr);
        arbre->setCurrentItem(racine->child(enfant));
    };

    fen->ListesGauche->setCurrentIndex(0);
    choisit(1);  // Dictionary
    EXPECT_TRUE(fen->ListesGauche->currentWidget() == fen->Fenetres().fenDicNum
                || fen->ListesGauche->currentWidget()->isAncestorOf(fen->Fenetres().fenDicNum));

    choisit(0);  // Text: the preparation page
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 0);
    EXPECT_EQ(fen->gestionnaireFiches->PaireCourante().page, 0);

    choisit(2);  // Section map: the corpus page, on the map's tab
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
    const int32_t tabCarte = fen->IndexOngletCorpus(QStringLiteral("TabCarteSections"));
    EXPECT_EQ(fen->Fenetres().fenStatCorpus->PageControlStatCorpus->currentIndex(), tabCarte);
    EXPECT_EQ(fen->gestionnaireFiches->PaireCourante(), (PositionFiche{1, tabCarte}));

    // A new map made by its command is the one the node shows.
    fen->AfficheCarteSections(fen->Session().Decoupage());
    fen->AfficheFiche(0, 0);
    choisit(2);
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);

    // The nodes of a replaced base show nothing.
    essai::BaseEssai b(QStringLiteral("une souris § trotte §"));
    ASSERT_TRUE(fen->OuvreBase(b.base->Prefixe() + QStringLiteral("par")));
    fen->AfficheFiche(0, 0);
    choisit(2);
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 0);
    arbre->setCurrentItem(arbre->topLevelItem(1)->child(2));
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
}

// The help menu's other items: the credits page of the language, the same page at its web links,
// and the about box with the installed version.
TEST_F(Aide, CreditsLinksAndAboutOfTheHelpMenu)
{
    essai::CopieInstallation(programme);
    fen = std::make_unique<TFenPrinc>(nullptr, programme, dialogues);
    ASSERT_EQ(fen->ErreurDemarrage(), QString());
    fen->ChoisitLangueMenu(QStringLiteral("FR"));

    struct Vu {
        QString classe, page, ancre, titre, texte;
    } vu;
    modaux.autres = [&](QDialog& d) {
        vu = Vu{};
        vu.classe = QString::fromLatin1(d.metaObject()->className());
        if (auto* credits = qobject_cast<TFrmCredits*>(&d)) {
            vu.page = credits->CreditsHTML->source().toLocalFile();
            vu.ancre = credits->CreditsHTML->source().fragment();
            vu.titre = credits->CreditsHTML->documentTitle();
            vu.texte = credits->CreditsHTML->toHtml();
        } else if (auto* boite = qobject_cast<QMessageBox*>(&d)) {
            vu.titre = boite->windowTitle();
            vu.texte = boite->text();
        }
        return int(QDialog::Accepted);
    };
    const auto declenche = [&](const char* nom) {
        QAction* item = fen->PopupMenuHelp->findChild<QAction*>(QLatin1String(nom));
        ASSERT_NE(item, nullptr) << nom;
        item->trigger();
    };

    declenche("Credits");
    EXPECT_EQ(vu.classe, QStringLiteral("TFrmCredits"));
    EXPECT_EQ(vu.page, programme + QStringLiteral("aide/credits/credits.fr.htm"));
    EXPECT_EQ(vu.ancre, QString());
    EXPECT_EQ(vu.titre, QStringLiteral("Crédits"));
    EXPECT_TRUE(vu.texte.contains(QStringLiteral("Qt 6")));

    declenche("LiensWeb");
    EXPECT_EQ(vu.page, programme + QStringLiteral("aide/credits/credits.fr.htm"));
    EXPECT_EQ(vu.ancre, QStringLiteral("liens"));
    EXPECT_TRUE(vu.texte.contains(QStringLiteral("https://www.qt.io/")));

    // Every language has its own credits page, with the web links the second item scrolls to.
    for (const QString& langue : Langues()) {
        ASSERT_TRUE(fen->ChoisitLangueMenu(langue.toUpper())) << langue.toStdString();
        declenche("LiensWeb");
        const QString page = programme + QStringLiteral("aide/credits/credits.") + langue + QStringLiteral(".htm");
        EXPECT_EQ(vu.page, page);
        EXPECT_EQ(vu.ancre, QStringLiteral("liens"));
        EXPECT_EQ(vu.titre.toStdString(), Titre(page).toStdString());
        EXPECT_TRUE(vu.texte.contains(QStringLiteral("https://www.qt.io/"))) << langue.toStdString();
        EXPECT_EQ(Ancres(page, QStringLiteral("liens")).toStdString(), "1") << langue.toStdString();
    }

    // The debugging language has no pages of its own: the English ones.
    fen->ChoisitLangueMenu(QStringLiteral("DB"));
    declenche("Credits");
    EXPECT_EQ(vu.page, programme + QStringLiteral("aide/credits/credits.en.htm"));
    EXPECT_EQ(vu.titre, QStringLiteral("Credits"));

    declenche("AboutQuorix");
    EXPECT_EQ(vu.classe, QStringLiteral("QMessageBox"));
    EXPECT_EQ(vu.titre, QStringLiteral("About Quorix3"));
    const QString version = QString::fromUtf8(
        essai::litOctets(QStringLiteral(QUORIX_BUILD_BIN "/Q5Workspace/config/profond/version.txt"))).trimmed();
    ASSERT_FALSE(version.isEmpty());
    EXPECT_TRUE(vu.texte.contains(QStringLiteral("Quorix ") + version)) << vu.texte.toStdString();
    EXPECT_TRUE(vu.texte.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion()))) << vu.texte.toStdString();
    EXPECT_TRUE(vu.texte.contains(QStringLiteral("libxslt"))) << vu.texte.toStdString();
}
