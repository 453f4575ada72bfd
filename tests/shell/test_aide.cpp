// The help: the pages the build installs beside the program (both languages, valid HTML, every
// link leading somewhere, the windows named by the captions the program shows), the help command
// and the help window, and the navigation tree that shows the windows of the open base.

#include "FenPrincEssai.h"
#include "../FichiersEssai.h"

#include "ImageCommande.h"
#include "KVXE2userlang.h"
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
const char* const kLangues[] = {"fr", "en"};

// Sorted by name, so the lists of two languages compare directly with ==. A missing folder gives
// an empty list, not an error.
QStringList Pages(const char* langue)
{
    return QDir(kAide + QLatin1String(langue)).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// xmllint, an outside HTML parser: its complaints about a page, and the targets of its links.
QString Xmllint(const QStringList& arguments, QString* sortie = nullptr)
{
    // An empty result means that xmllint ran and had no complaint. A missing or failed tool also
    // returns a text, so a caller that compares with the empty string fails with the reason
    // instead of passing unchecked.
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (programme.isEmpty())
        return QStringLiteral("xmllint (Debian package libxml2-utils) is needed");
    QProcess p;
    p.start(programme, arguments);
    // -1 removes the time limit, so false cannot mean that a slow page ran out of time.
    if (!p.waitForFinished(-1))
        return QStringLiteral("xmllint did not run");
    if (sortie)
        *sortie = QString::fromUtf8(p.readAllStandardOutput());
    return QString::fromUtf8(p.readAllStandardError());
}

// The XPath query takes the href attributes of both anchors and link elements, so style sheets are
// checked along with pages. xmllint prints them as href="...", and the expression below extracts
// the text between the quotes.
QStringList Liens(const QString& page)
{
    QString sortie;
    const QString erreurs = Xmllint({QStringLiteral("--html"), QStringLiteral("--xpath"),
                                     QStringLiteral("//a/@href | //link/@href"), page},
                                    &sortie);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a list cannot do.
    EXPECT_EQ(erreurs, QString()) << page.toStdString();
    QStringList liens;
    const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (auto it = href.globalMatch(sortie); it.hasNext();)
        liens << it.next().captured(1);
    return liens;
}

}  // namespace

TEST(AidePages, EveryPageIsInstalledInFrenchAndEnglishAsValidHtml)
{
    const QStringList fr = Pages("fr");
    // These two checks keep the loops below from passing on an empty folder, where they would have
    // nothing to look at.
    EXPECT_TRUE(fr.contains(QStringLiteral("index.html")));
    EXPECT_GE(fr.size(), 10);
    EXPECT_EQ(Pages("en"), fr) << "each page has its translation";
    for (const char* langue : kLangues)
        for (const QString& page : fr) {
            const QString chemin = kAide + QLatin1String(langue) + u'/' + page;
            EXPECT_EQ(Xmllint({QStringLiteral("--html"), QStringLiteral("--noout"), chemin}), QString()) << chemin.toStdString();
            const QString texte = QString::fromUtf8(essai::litOctets(chemin));
            // The lang attribute must match the folder, which catches a French page copied into
            // the English folder without being changed.
            EXPECT_TRUE(texte.contains(QStringLiteral("<html lang=\"%1\">").arg(QLatin1String(langue))))
                << chemin.toStdString();
            EXPECT_FALSE(texte.contains(QStringLiteral("<script"), Qt::CaseInsensitive)) << chemin.toStdString();
        }
}

// Every link leads to an installed file, no page links out of the help, and every page can be
// reached from the first one.
TEST(AidePages, LinksLeadToInstalledPagesAndTheIndexReachesThemAll)
{
    for (const char* langue : kLangues) {
        const QString dossier = kAide + QLatin1String(langue) + u'/';
        // Holds the pages already queued, not just those read. A page enters it when first met, so
        // aVoir never receives it twice.
        std::set<QString> vues{QStringLiteral("index.html")};
        QStringList aVoir{QStringLiteral("index.html")};
        while (!aVoir.isEmpty()) {
            const QString page = aVoir.takeFirst();
            for (const QString& lien : Liens(dossier + page)) {
                // The part after # is dropped: "carte.html#x" is checked as "carte.html". A link
                // made of "#x" alone leaves an empty target, which resolves to the folder and
                // fails the file check, so links within a page must name the page.
                const QString cible = lien.section(u'#', 0, 0);
                // A colon reveals a scheme such as https: or mailto:, hence a link out of the
                // help.
                EXPECT_FALSE(cible.contains(u':')) << page.toStdString() << " -> " << lien.toStdString();
                const QFileInfo fichier(dossier + cible);
                EXPECT_TRUE(fichier.isFile()) << langue << '/' << page.toStdString() << " -> " << lien.toStdString();
                // insert().second is true on the first meeting alone, so pages that link to each
                // other do not make the walk endless. Other files, such as style sheets, are
                // checked for existence but not searched for links.
                if (cible.endsWith(QLatin1String(".html")) && vues.insert(cible).second)
                    aVoir << cible;
            }
        }
        // The walk starts at the index and records what it reaches, so a page that nothing links
        // to makes this set smaller than the folder's list.
        EXPECT_EQ(vues.size(), size_t(Pages(langue).size())) << langue;
    }
}

// The pages name each window by the caption the program gives it in that language.
TEST(AidePages, WindowsAreNamedByTheCaptionsOfTheInterface)
{
    struct Cas {
        const char* page;
        std::vector<int32_t> messages;
    };
    // The numbers are message numbers of bebal.xtx, the same in each language. When a window's
    // caption moves to another message, or a page stops describing a window, its row here must
    // follow.
    const Cas cas[] = {
        {"fenetre.html", {1, 21, 282, 283, 22, 23, 25, 24, 9, 31, 32, 34, 35, 36, 164, 33, 38, 76, 133, 132}},
        {"corpus.html", {172, 189, 288, 289}},
        {"preparation.html", {20, 179, 83, 92, 327, 339}},
        {"dictionnaire.html", {8, 15, 18}},
        {"concordance.html", {22, 116, 49, 53, 25, 245, 248, 23, 68}},
        {"carte.html", {23}},
        {"groupes.html", {25, 24}},
        {"partition.html", {9, 76, 42, 127, 243, 257, 123, 122, 121}},
        {"graphiques.html", {42, 133, 132}},
        {"afc.html", {127, 130}},
        {"rapport.html", {5, 31, 6, 32}},
        {"export.html", {282}},
        {"configuration.html", {283, 40, 320, 127, 323, 145, 169, 64, 324}},
    };
    KVXE2userlang table(QStringLiteral(QUORIX_BUILD_BIN "/Q5Workspace/config/bebal.xtx"));
    ASSERT_GT(table.ChargeListeLangues(), 0);
    for (const char* langue : kLangues) {
        // The message table knows the languages in upper case ("FR"), while the help folders are
        // in lower case ("fr").
        ASSERT_GE(table.ChoisitLangue(QString::fromLatin1(langue).toUpper()), 0);
        for (const Cas& c : cas) {
            QString texte = QString::fromUtf8(essai::litOctets(kAide + QLatin1String(langue) + u'/' + QLatin1String(c.page)));
            // The pages write an apostrophe as an entity. It is undone before the search,
            // otherwise a caption containing one would not be found.
            texte.replace(QStringLiteral("&#x27;"), QStringLiteral("'"));
            for (int32_t n : c.messages) {
                // Blanks around the caption are cut and the case is ignored below, so a page may
                // use the caption inside a sentence.
                const QString legende = table.RetourneMessage(n, 0).trimmed();
                EXPECT_TRUE(texte.contains(legende, Qt::CaseInsensitive))
                    << langue << '/' << c.page << " does not name message " << n << " \"" << legende.toStdString() << '"';
            }
        }
    }
}

namespace {

// Main window fixture that records the files the program asks to open instead of opening them. The
// hooks are static members of TFenPrinc, so they outlive a test and have to be put back by
// TearDown.
class Aide : public essai::FenPrincEssai {
protected:
    void SetUp() override
    {
        essai::FenPrincEssai::SetUp();
        // The hook captures this fixture. Returning true tells the program that the opening
        // succeeded.
        TFenPrinc::OuvreFichier = [this](const QString& chemin) {
            ouverts << chemin;
            return true;
        };
    }
    void TearDown() override
    {
        // Cleared before the base class cleans up: OuvreFichier points at this fixture, and the
        // ExecuteDialogue set by a test refers to local variables that are gone once the test body
        // has ended.
        TFenPrinc::OuvreFichier = nullptr;
        TFenPrinc::ExecuteDialogue = nullptr;
        essai::FenPrincEssai::TearDown();
    }
    // The help pages the build installs beside the program, as an installation holds them.
    void InstalleAide()
    {
        // The names are relative to kAide, so the same name serves for the source and the copy.
        for (const QString& f : essai::FichiersSous(kAide)) {
            // QFile::copy does not create folders, so the parent of each file is made first. It
            // also refuses to overwrite, so a second call in the same test would fail.
            QDir().mkpath(QFileInfo(programme + QStringLiteral("aide/html/") + f).path());
            ASSERT_TRUE(QFile::copy(kAide + f, programme + QStringLiteral("aide/html/") + f)) << f.toStdString();
        }
    }
    // Paths passed to OuvreFichier, in the order of the requests.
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
    // The function builds a path without looking at the disk: the final slash is added when
    // absent, and "DB" gives a db folder although no pages exist for it. Falling back to English
    // is done elsewhere, as the next test shows.
    for (const Cas& c : {Cas{"/opt/quorix/", "FR", "/opt/quorix/aide/html/fr/index.html"},
                         Cas{"/opt/quorix", "EN", "/opt/quorix/aide/html/en/index.html"},
                         Cas{"/opt/quorix/", "DB", "/opt/quorix/aide/html/db/index.html"}})
        EXPECT_EQ(CheminPageAide(QString::fromLatin1(c.programme), QString::fromLatin1(c.langue)),
                  QString::fromLatin1(c.page));
}

TEST_F(Aide, HelpCommandOpensTheInstalledPageOfTheLanguageOrSaysItIsMissing)
{
    InstalleAide();
    Demarre();
    ASSERT_EQ(fen->LangueCourante(), QStringLiteral("EN"));
    fen->boutonImageAideClick();
    fen->ChoisitLangueMenu(QStringLiteral("FR"));
    fen->boutonImageAideClick();
    // Both paths in order: the second click follows the language chosen in between, so the page is
    // worked out at each click and not once at start-up.
    EXPECT_EQ(ouverts, (QStringList{programme + QStringLiteral("aide/html/en/index.html"),
                                    programme + QStringLiteral("aide/html/fr/index.html")}));
    EXPECT_TRUE(boites.isEmpty());

    // A language without pages reads the English ones.
    fen->ChoisitLangueMenu(QStringLiteral("DE"));
    // No de folder was installed, so the third entry must be the English page.
    fen->boutonImageAideClick();
    ASSERT_EQ(ouverts.size(), 3);
    EXPECT_EQ(ouverts.back(), programme + QStringLiteral("aide/html/en/index.html"));

    // Without the English pages either: the message names the language's own page, nothing opens.
    ASSERT_TRUE(QDir(programme + QStringLiteral("aide/html/en")).removeRecursively());
    fen->boutonImageAideClick();
    // Still three entries: a missing page is reported in a box and not handed to the opener.
    EXPECT_EQ(ouverts.size(), 3);
    EXPECT_EQ(boites, QStringList{QStringLiteral("fichier introuvable : ") + programme + QStringLiteral("aide/html/de/index.html")});
}

TEST_F(Aide, HelpMenuShowsThePagesInTheProgramsOwnBrowser)
{
    InstalleAide();
    Demarre();
    fen->ChoisitLangueMenu(QStringLiteral("FR"));
    QString source, titre;
    QSize taille;
    // Takes the place of the dialogue's own loop, so the test does not wait for a user. The window
    // is examined inside the hook, and what is needed later is copied out, because the reference
    // is good for the length of the call.
    TFenPrinc::ExecuteDialogue = [&](QDialog& d) {
        auto* aide = qobject_cast<TFenHelp*>(&d);
        // EXPECT followed by a test of the pointer, since ASSERT cannot be used in a lambda that
        // returns an int.
        EXPECT_NE(aide, nullptr);
        if (aide) {
            source = aide->CppWebBrowserDisplayHelp->source().toLocalFile();
            titre = aide->CppWebBrowserDisplayHelp->documentTitle();
            taille = aide->size();
            // A link between pages opens in the same browser.
            QTextBrowser* navigateur = aide->CppWebBrowserDisplayHelp;
            // Does what a click on a relative link does: "dictionnaire.html" resolved against
            // .../fr/index.html gives .../fr/dictionnaire.html. The address and title of the first
            // page were saved above, so this move does not disturb the checks after the trigger.
            navigateur->setSource(navigateur->source().resolved(QUrl(QStringLiteral("dictionnaire.html"))));
            EXPECT_EQ(aide->CppWebBrowserDisplayHelp->source().toLocalFile(),
                      programme + QStringLiteral("aide/html/fr/dictionnaire.html"));
            // Looks at the text shown, since the address alone would not prove that the page was
            // loaded.
            EXPECT_TRUE(aide->CppWebBrowserDisplayHelp->toPlainText().contains(QStringLiteral("Rechercher")));
        }
        return int(QDialog::Accepted);
    };
    QAction* item = fen->PopupMenuHelp->findChild<QAction*>(QStringLiteral("AideQuorix"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Aide de Quorix3"));
    // The hook runs during this call, so source, titre and taille are filled when the next line
    // reads them.
    item->trigger();
    EXPECT_EQ(source, programme + QStringLiteral("aide/html/fr/index.html"));
    EXPECT_EQ(titre, QStringLiteral("Aide de Quorix"));
    // Never larger than the screen.
    const QSize ecran = fen->screen()->availableGeometry().size();
    EXPECT_LE(taille.width(), ecran.width());
    EXPECT_LE(taille.height(), ecran.height());
    EXPECT_TRUE(fen->Image(QStringLiteral("boutonImageAide"))->MenuContextuel != nullptr);
}

TEST_F(Aide, HelpWindowSaysWhenThePageIsMissing)
{
    // Built directly and without InstalleAide, so the program folder has no page. Page() then
    // stays on the path of the language asked for, and the browser shows the message instead of a
    // page.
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
    // The order of the children is relied on below: 0 is the text, 1 the dictionary and 2 the
    // section map. A node added before one of these shifts the indexes used by choisit.
    ASSERT_EQ(racine->childCount(), 4);
    const auto choisit = [&](int enfant) {
        // Qt signals a change of current item when the item really differs. Clearing it first
        // makes a second choice of the same node count, as happens with node 2 further down.
        arbre->setCurrentItem(nullptr);
        arbre->setCurrentItem(racine->child(enfant));
    };

    fen->ListesGauche->setCurrentIndex(0);
    choisit(1);  // Dictionary
    // The dictionary window may be the left page itself or sit somewhere inside it, and both are
    // accepted.
    EXPECT_TRUE(fen->ListesGauche->currentWidget() == fen->fenDicNum
                || fen->ListesGauche->currentWidget()->isAncestorOf(fen->fenDicNum));

    choisit(0);  // Text: the preparation page
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 0);
    // The visible page and the position remembered by gestionnaireFiches are two separate states,
    // and a node has to move both.
    EXPECT_EQ(fen->gestionnaireFiches->PaireCourante().page, 0);

    choisit(2);  // Section map: the corpus page, on the map's tab
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
    // The tab is found by name, so the test does not depend on its place among the others.
    const int32_t tabCarte = fen->IndexOngletCorpus(QStringLiteral("TabCarteSections"));
    EXPECT_EQ(fen->fenStatCorpus->PageControlStatCorpus->currentIndex(), tabCarte);
    EXPECT_EQ(fen->gestionnaireFiches->PaireCourante(), (PositionFiche{1, tabCarte}));

    // A new map made by its command is the one the node shows.
    fen->AfficheCarteSections(fen->decoupageCourant.get());
    // Leaves the corpus page first. Otherwise the next check would pass even if the node did
    // nothing.
    fen->AfficheFiche(0, 0);
    choisit(2);
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);

    // The nodes of a replaced base show nothing.
    essai::BaseEssai b(QStringLiteral("une souris § trotte §"));
    ASSERT_TRUE(fen->OuvreBase(b.base->Prefixe() + QStringLiteral("par")));
    fen->AfficheFiche(0, 0);
    // racine still points to the first base's node, which stays in the tree after the second base
    // is opened. Choosing its map must leave page 0 in place, since that window belongs to the
    // replaced base.
    choisit(2);
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 0);
    // The second base has its own root, at index 1, and its map node does lead to the corpus page.
    arbre->setCurrentItem(arbre->topLevelItem(1)->child(2));
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
}

// The help menu's other items: the credits page of the language, the same page at its web links,
// and the about box with the installed version.
TEST_F(Aide, CreditsLinksAndAboutOfTheHelpMenu)
{
    // The credits pages are needed here, so the folder is filled by CopieInstallation and the main
    // window is built by the test instead of by Demarre.
    essai::CopieInstallation(programme);
    fen = std::make_unique<TFenPrinc>(nullptr, programme);
    ASSERT_EQ(fen->ErreurDemarrage(), QString());
    fen->ChoisitLangueMenu(QStringLiteral("FR"));

    // What the hook saw of the latest dialogue. It is copied here because the dialogue is no
    // longer available after the trigger.
    struct Vu {
        QString classe, page, ancre, titre, texte;
    } vu;
    TFenPrinc::ExecuteDialogue = [&](QDialog& d) {
        // Replaces the whole record, setting the class and emptying the other fields. Without
        // this, a dialogue that fails to fill a field would be judged on the value left by the one
        // before.
        vu = Vu{QString::fromLatin1(d.metaObject()->className())};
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
    // Returns nothing, so ASSERT can be used. It leaves the lambda alone: the test goes on, with
    // vu unchanged, after a missing item.
    const auto declenche = [&](const char* nom) {
        QAction* item = fen->PopupMenuHelp->findChild<QAction*>(QLatin1String(nom));
        ASSERT_NE(item, nullptr) << nom;
        item->trigger();
    };

    declenche("Credits");
    EXPECT_EQ(vu.classe, QStringLiteral("TFrmCredits"));
    EXPECT_EQ(vu.page, programme + QStringLiteral("aide/credits/credits.fr.htm"));
    // Credits and LiensWeb open the same file, and the fragment is what tells them apart: none
    // here, "liens" for the other.
    EXPECT_EQ(vu.ancre, QString());
    EXPECT_EQ(vu.titre, QStringLiteral("Crédits"));
    EXPECT_TRUE(vu.texte.contains(QStringLiteral("Qt 6")));

    declenche("LiensWeb");
    EXPECT_EQ(vu.page, programme + QStringLiteral("aide/credits/credits.fr.htm"));
    EXPECT_EQ(vu.ancre, QStringLiteral("liens"));
    EXPECT_TRUE(vu.texte.contains(QStringLiteral("https://www.qt.io/")));

    // The debugging language has no pages of its own: the English ones.
    fen->ChoisitLangueMenu(QStringLiteral("DB"));
    declenche("Credits");
    // DB has no credits file, so the name ends in en.htm and not db.htm.
    EXPECT_EQ(vu.page, programme + QStringLiteral("aide/credits/credits.en.htm"));
    EXPECT_EQ(vu.titre, QStringLiteral("Credits"));

    declenche("AboutQuorix");
    EXPECT_EQ(vu.classe, QStringLiteral("QMessageBox"));
    EXPECT_EQ(vu.titre, QStringLiteral("About Quorix3"));
    // The expected number is read from the file the build produced, so a new version needs no
    // change in this test.
    const QString version = QString::fromUtf8(
        essai::litOctets(QStringLiteral(QUORIX_BUILD_BIN "/Q5Workspace/config/profond/version.txt"))).trimmed();
    // With an empty version the search below would be for "Quorix " alone and would prove nothing.
    ASSERT_FALSE(version.isEmpty());
    EXPECT_TRUE(vu.texte.contains(QStringLiteral("Quorix ") + version)) << vu.texte.toStdString();
    // qVersion() gives the Qt library in use at run time, which can differ from the one the
    // program was compiled with.
    EXPECT_TRUE(vu.texte.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion()))) << vu.texte.toStdString();
    EXPECT_TRUE(vu.texte.contains(QStringLiteral("libxslt"))) << vu.texte.toStdString();
}
