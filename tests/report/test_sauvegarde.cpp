/*
 * Builds a small report over a fixture corpus, saves it to a temporary folder and checks what is
 * then on disk. The fixture owns the base, the tree and the report; its helpers add elements
 * through the report and memos on the tree's nodes, and a save numbers its output in the tree's
 * order. Results are held against golden files, against xmllint and xsltproc run as separate
 * processes, and against what a browser shows. Other tests make a save fail, on a full disk or by
 * killing a forked child, and compare snapshots of the folder before and after. One test drives
 * the HTML transformation directly, without a save.
 */
#include "../DisquePleinEssai.h"
#include "../FuseEssai.h"
#include "../Navigateur.h"
#include "../base/BaseEssai.h"
#include "AppliTest.h"
#include "EcritureSure.h"
#include "Rapport.h"
#include "TransformationHTML.h"
#include "baseQuorix14.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Both macros must expand to string literals: QStringLiteral takes nothing else, and the next line
// joins its suffix by literal concatenation.
const QString kFixtures = QStringLiteral(QUORIX_FIXTURES);
const QString kStyles = QStringLiteral(QUORIX_SOURCE_DIR "/resources/styles");

// GoogleTest builds a new object of this class for each test, so elements, memos and files added
// by one test are not seen by the next.
class SauvegardeTest : public ::testing::Test {
protected:
    // A failed ASSERT in here ends the set-up and GoogleTest then skips the test's body, so the
    // bodies may take a loaded base and a non-null report as given.
    void SetUp() override
    {
        // The default locale belongs to the whole process. normalise() formats today's date with
        // it, so it is pinned to C for the text to be the same on every machine.
        QLocale::setDefault(QLocale::c());
        // ChargeBase answers 0 on success.
        ASSERT_EQ(base.ChargeBase(kFixtures + QStringLiteral("/base/essai.par")), 0);
        messages.textes[150] = QStringLiteral("Corpus <&>");
        // The root node takes this text as its label, and AReportWithOnlyItsRoot expects its UTF-8
        // bytes as the title of memo 0.
        messages.textes[161] = QStringLiteral("Éléments du rapport");
        const QDir travail(kFixtures + QStringLiteral("/travail"));
        // The work files are copied because tests overwrite them or put a folder in their place,
        // and the originals in the source tree must stay as they are. Only the top level of the
        // folder is taken.
        for (const QString& nom : travail.entryList(QDir::Files))
            EcritFichier(espace.travail + nom, LitFichier(travail.filePath(nom)));
        // Giving the tree as parent hands it the item and makes that item topLevelItem(0), which
        // noeud() counts on.
        auto* racine = new QTreeWidgetItem(&arbre, QStringList{messages.RetourneMessage(161)});
        Rapport::FixeEtatNoeud(racine, 1);
        // The report is given the addresses of the tree, the base and the messages, so these must
        // outlive it.
        rapport = std::make_unique<Rapport>(espace.travail, &arbre, &base, &messages, espace.bin);
        // Neither this folder nor its parent is made here, so a save has to create the whole path.
        // The final slash is needed, as the tests append relative names directly.
        destination = espace.tmp.path() + QStringLiteral("/sortie/Rapport_essai/");
    }

    QTreeWidgetItem* noeud(int n)
    {
        // 0 is the root and n the nth element in the tree's present order. The numbers are
        // positions, not identities: once element 3 is deleted, the former 4 answers to 3.
        return n == 0 ? arbre.topLevelItem(0) : arbre.topLevelItem(0)->child(n - 1);
    }
    void memo(int n, const QString& texte)
    {
        // The memo passes to the report, tied to the node. A second call for the same node gives
        // it the new text, which SauvegardeParDessus uses to make two states of one report.
        auto m = std::make_unique<MemoRapport>();
        m->setTexte(texte);
        rapport->setMemo(noeud(n), std::move(m));
    }
    void ajoute(const QString& libelle, const QString& fichier, const QString& t1,
                const QString& t2, const QString& titre, const QString& feuille = QString(),
                std::initializer_list<std::pair<QString, QString>> parametres = {})
    {
        // AjouteElement also hangs a node under the root, after those already there, so the first
        // call of a test makes noeud(1). The style sheet is set even when it is empty, as for the
        // pictures.
        auto info = CreeInfoDeRapport(t1, t2, titre);
        info->setFeuilleStyle(feuille);
        for (const auto& [cle, valeur] : parametres)
            info->setParametre(cle, valeur);
        rapport->AjouteElement(libelle, fichier, QString(), std::move(info));
    }
    // The fixture report: a picture with its data, an XML element with its companion, a
    // removed concordance, the segment list with its ventilation, a concordance.
    void construitRapportComplet()
    {
        // The label shows in the index and the title in the element's own page, so the two differ
        // and can be looked for separately. Both hold & and > to show that they are escaped in
        // each place.
        ajoute(QStringLiteral("Carte & plan > 1"), QStringLiteral("img-afc-1.jpg"),
               QStringLiteral("graphique"), QStringLiteral("AFC"),
               QStringLiteral("Carte factorielle & plan > (1)"), QString(),
               {{QStringLiteral("m98"), QStringLiteral("auteur")},
                {QStringLiteral("m185"), QStringLiteral("2")},
                {QStringLiteral("Data"), QStringLiteral(".\\data\\data-afc-1.csv")}});
        // The content file is named here with its extension, while sr and conc0 are named without
        // theirs: both ways have to find the file.
        ajoute(QStringLiteral("Export de section 1"), QStringLiteral("exportSection0.xml"),
               QStringLiteral("m200"), QStringLiteral("m42"), QStringLiteral("Export de section 1"),
               QStringLiteral("groupesections.xsl"),
               {{QStringLiteral("Data"), QStringLiteral("exportSection0.xml")}});
        // Added only to be deleted below, so that the save is seen to follow the tree and not the
        // history of additions.
        ajoute(QStringLiteral("m247 chat"), QStringLiteral("conc0"), QStringLiteral("tableau"),
               QStringLiteral("m22"), QStringLiteral("m247 chat"), QStringLiteral("concordance.xsl"));
        ajoute(QStringLiteral("Segments répétés"), QStringLiteral("sr"), QStringLiteral("m258"),
               QStringLiteral("m12"), QStringLiteral("Segments répétés"),
               QStringLiteral("segments.xsl"),
               {{QStringLiteral("Data"), QStringLiteral(".\\data\\data-ventilSR-auteur.csv")}});
        // A parameter of the report as a whole, not of one element.
        // MissingContentAndOtherSegmentNames sets the same one with a list called sr2 and expects
        // the data file not to be copied.
        rapport->setParametre(QStringLiteral("nomFichDataVentilSRprovisoire"),
                              QStringLiteral("data-ventilSR-auteur.csv"));
        ajoute(QStringLiteral("m247 le & co"), QStringLiteral("conc1"), QStringLiteral("tableau"),
               QStringLiteral("m22"), QStringLiteral("m247 le & co"),
               QStringLiteral("concordance.xsl"));
        // Deleting a tree item takes it out of its parent, so the later nodes move down by one:
        // the segment list goes from 4 to 3 and the second concordance from 5 to 4. They are saved
        // as element3.xml and element4.xml.
        delete noeud(3);
        // The memos come after the deletion because they go by position: memo 3 is the segment
        // list's. Its text holds "]]>", which would close a CDATA section if it were written as it
        // stands.
        memo(0, QStringLiteral("Mon rapport\r\nsur <Hugo>\r\n"));
        memo(3, QStringLiteral("A & B > C\r\nligne ]]> 2\r\n"));
    }

    // The parts that change from run to run, named.
    QByteArray normalise(QByteArray octets) const
    {
        // The date is looked for in the long form of the default locale, the one SetUp fixed.
        octets.replace(QLocale().toString(QDate::currentDate(), QLocale::LongFormat).toUtf8(), "@DATE@");
        // The prefix ends with the dot before the extension (adding "par" to it gives the .par
        // file), so one character is cut: ".../essai." is looked for as ".../essai".
        octets.replace(base.Prefixe().chopped(1).toUtf8(), "@FICHIER@");
        // The root and up to four elements, as many as the fixture report keeps. A smaller tree is
        // covered by the childCount test, and a node without a memo by the null test.
        for (int n = 0; n < 5; ++n) {
            if (const QTreeWidgetItem* i = arbre.topLevelItem(0); i && n <= i->childCount()) {
                const MemoRapport* m = rapport->getMemo(n == 0 ? i : i->child(n - 1));
                if (m)
                    octets.replace(m->getDateHeure().toString(QStringLiteral("yyyyMMdd-HHmmss")).toUtf8(),
                                   "@HEURE@");
            }
        }
        return octets;
    }

    // The order of these members matters: they are destroyed from last to first, so the report
    // goes before the tree, the base and the messages whose addresses SetUp gave it.
    EspaceTest espace;
    MessagesTest messages;
    baseQuorix14 base;
    // A widget, so a QApplication must exist before the fixture is built.
    QTreeWidget arbre;
    std::unique_ptr<Rapport> rapport;
    QString destination;
};

// Every entry under a folder, hidden ones included: a file by its bytes, a folder by "/".
using Arbre = std::map<QString, QByteArray>;
// Two snapshots are equal only if they hold the same paths with the same bytes, so one == shows a
// file missing, added or altered. The mark for a folder is the content "/", so no file in these
// trees may consist of that single character.
Arbre arbreDe(const QString& dossier)
{
    Arbre a;
    // Hidden entries are asked for by name: without them a dot file left by a save would go unseen
    // and the comparison would pass.
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir racine(dossier);
    while (it.hasNext()) {
        const QString e = it.next();
        // The keys are relative, so trees saved in different places can be compared. A folder's
        // key has no final slash: "contenu/notes".
        a[racine.relativeFilePath(e)] = QFileInfo(e).isDir() ? QByteArray("/") : LitFichier(e);
    }
    return a;
}

// Puts back a tree taken by arbreDe, empty folders included. It only adds and overwrites, so to
// get exactly that tree the folder must be cleared first; and `dossier` must end with a slash.
void ecritArbre(const QString& dossier, const Arbre& a)
{
    QDir().mkpath(dossier);
    // The map's order puts a folder before what it holds, since "contenu" is a prefix of
    // "contenu/notes" and sorts first.
    for (const auto& [e, octets] : a) {
        if (octets == "/")
            QDir().mkpath(dossier + e);
        else
            EcritFichier(dossier + e, octets);
    }
}

// The entries of a folder, hidden ones included, the disk's filling left out.
QStringList entreesDe(const QString& dossier)
{
    // One level only, sorted by name, so that the result can be compared with a written list
    // whatever order the file system gives.
    QStringList e = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name);
    e.removeAll(QStringLiteral(".remplissage"));
    return e;
}

QString executable(const char* nom)
{
    // Empty when the program is not in the PATH; the callers assert on that, so a missing tool
    // fails the test instead of passing it unchecked.
    return QStandardPaths::findExecutable(QString::fromLatin1(nom));
}

// Runs a checker; its standard error when it fails, "" when it succeeds.
QString lance(const QString& programme, const QStringList& arguments, QByteArray* sortie = nullptr)
{
    QProcess p;
    p.start(programme, arguments);
    // There is no time limit; false is what a program that could not be started gives.
    if (!p.waitForFinished(-1))
        return QStringLiteral("not started: ") + programme;
    if (sortie)
        *sortie = p.readAllStandardOutput();
    const QString erreurs = QString::fromUtf8(p.readAllStandardError());
    // Anything on the standard error counts as a failure, so a mere warning with exit code 0 is
    // reported too. A failure without a message still gives a text that is not empty, because the
    // command line is part of it.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && erreurs.isEmpty()
               ? QString()
               : programme + u' ' + arguments.join(u' ') + QStringLiteral(": ") + erreurs;
}

}  // namespace

// Compares the fixture report file by file with a stored copy, then checks that the style sheets
// and illustrations arrive unchanged.
TEST_F(SauvegardeTest, TheFixtureReportGivesTheGoldenFolder)
{
    construitRapportComplet();
    ASSERT_TRUE(rapport->Sauvegarde(destination)) << rapport->getErreur().toStdString();
    EXPECT_EQ(rapport->getDernierDossier(), destination);

    // The HTML pages are libxslt's rendering of these files, checked against xsltproc elsewhere.
    QStringList produits, copies;
    // Splits the files in two: those copied as they are, checked against their sources, and those
    // the save writes, checked against the golden folder.
    for (const QString& f : FichiersSous(destination)) {
        if (f.endsWith(QLatin1String(".html")))
            continue;
        (f.startsWith(QLatin1String("contenu/styles/")) || f.startsWith(QLatin1String("contenu/illustrations/"))
             ? copies
             : produits)
            << f;
    }
    const QString golden = kFixtures + QStringLiteral("/golden/");
    // When this variable names a folder, the normalised files are written there too, ready to
    // serve as a new golden set. The comparison below still runs against the present one.
    if (const QByteArray regenere = qgetenv("QUORIX_GOLDEN_ECRIT"); !regenere.isEmpty()) {
        for (const QString& f : produits)
            EcritFichier(QString::fromLocal8Bit(regenere) + u'/' + f, normalise(LitFichier(destination + f)));
    }
    // The lists of names are compared first: the loop after it walks only the files produced, so
    // it would say nothing of a golden file that was not written.
    EXPECT_EQ(produits.join(u'\n').toStdString(), FichiersSous(golden).join(u'\n').toStdString());
    // Only the produced side goes through normalise(); the golden files already hold @DATE@,
    // @FICHIER@ and @HEURE@.
    for (const QString& f : produits)
        EXPECT_EQ(normalise(LitFichier(destination + f)).toStdString(), LitFichier(golden + f).toStdString())
            << f.toStdString();

    // The style sheets and illustrations travel with the report, byte for byte.
    QStringList attendues;
    // A map, so that the expected names come out sorted whatever order they are put in; the joined
    // lists at the end are compared in order.
    std::map<QString, QString> sources;
    // Only the sheets at the top level that pass these filters are expected to travel.
    for (const QString& f : QDir(kStyles).entryList(FiltresStyles(), QDir::Files))
        sources[QStringLiteral("contenu/styles/") + f] = kStyles + u'/' + f;
    for (const QString& f : FichiersSous(kStyles + QStringLiteral("/illustrations")))
        sources[QStringLiteral("contenu/illustrations/") + f] = kStyles + QStringLiteral("/illustrations/") + f;
    for (const auto& [copie, source] : sources) {
        attendues << copie;
        EXPECT_EQ(LitFichier(destination + copie), LitFichier(source)) << copie.toStdString();
    }
    // The loop checks the copies that should be there; this also catches one that should not.
    EXPECT_EQ(copies.join(u'\n').toStdString(), attendues.join(u'\n').toStdString());
}

TEST_F(SauvegardeTest, EveryFileIsWellFormedAndEveryStyleSheetRenders)
{
    const QString xmllint = executable("xmllint"), xsltproc = executable("xsltproc");
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint (libxml2-utils) is needed";
    ASSERT_FALSE(xsltproc.isEmpty()) << "xsltproc is needed";
    construitRapportComplet();
    ASSERT_TRUE(rapport->Sauvegarde(destination));

    // Captures the sheet's address from the processing instruction at the head of a saved file, so
    // each page is rendered with the sheet it names itself.
    const QRegularExpression feuille(QStringLiteral("<\\?xml-stylesheet href=\"([^\"]+)\""));
    std::map<QString, QString> html;
    for (const QString& f : FichiersSous(destination)) {
        if (!f.endsWith(QLatin1String(".xml")) && !f.endsWith(QLatin1String(".xsl")))
            continue;
        const QString chemin = destination + f;
        // With --noout xmllint prints no document, only the faults, and lance() returns those.
        EXPECT_EQ(lance(xmllint, {QStringLiteral("--noout"), chemin}), QString());
        const auto trouve = feuille.match(QString::fromUtf8(LitFichier(chemin)));
        // A style sheet is only parsed, and so is an XML file that names no sheet; the others are
        // rendered as well.
        if (f.endsWith(QLatin1String(".xsl")) || !trouve.hasMatch())
            continue;
        // The address is relative to the file that holds it: "./styles/x.xsl" in
        // contenu/element1.xml leads to contenu/styles/x.xsl.
        const QString xsl = QFileInfo(chemin).dir().filePath(trouve.captured(1));
        QByteArray sortie;
        EXPECT_EQ(lance(xsltproc, {xsl, chemin}, &sortie), QString()) << f.toStdString();
        // Keyed by relative path for the checks after the loop. A page that was never rendered
        // reads there as an empty string, which fails its `contains`.
        html[f] = QString::fromUtf8(sortie);
        // The page the save made beside it is that rendering.
        EXPECT_EQ(LitFichier(chemin.chopped(4) + QStringLiteral(".html")).toStdString(), sortie.toStdString())
            << f.toStdString();
    }

    // References into a std::map stay valid while the later look-ups insert keys, so this one and
    // those below may be kept.
    const QString& index = html[QStringLiteral("index.xml")];
    EXPECT_TRUE(index.contains(QStringLiteral("m67 : essai")));
    // Five elements were added and one deleted, so the numbers run from 1 to 4 without a gap.
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(index.contains(QStringLiteral("href=\"contenu/element%1.html\"").arg(n))) << n;
    EXPECT_FALSE(index.contains(QStringLiteral("element5.xml")));
    EXPECT_TRUE(index.contains(QStringLiteral("Carte &amp; plan &gt; 1")));
    EXPECT_TRUE(index.contains(QStringLiteral("A &amp; B &gt; C")));  // the element's memo
    EXPECT_TRUE(index.contains(QStringLiteral("contenu/styles/rapport.css")));

    const QString& image = html[QStringLiteral("contenu/element1.xml")];
    EXPECT_TRUE(image.contains(QStringLiteral("Carte factorielle &amp; plan &gt; (1)")));
    EXPECT_TRUE(image.contains(QStringLiteral("src=\"images/img-afc-1.jpg\"")));
    EXPECT_TRUE(image.contains(QStringLiteral("href=\"data/data-afc-1.csv\"")));
    // The element pages are in contenu, one level under the index, hence the "../".
    EXPECT_TRUE(image.contains(QStringLiteral("href=\"../index.html\"")));

    EXPECT_TRUE(html[QStringLiteral("contenu/element2.xml")].contains(QStringLiteral("Section 0")));
    EXPECT_TRUE(html[QStringLiteral("contenu/element3.xml")].contains(QStringLiteral("le chat")));
    const QString& concordance = html[QStringLiteral("contenu/element4.xml")];
    // Element 4 is the concordance added last; the deleted one would have had number 3.
    EXPECT_TRUE(concordance.contains(QStringLiteral("m207 : Zola - m208 : 1")));
    EXPECT_TRUE(concordance.contains(QStringLiteral("chien .")));
    // The "]]>" of the memo comes out as text, its > escaped by the HTML output, so it neither
    // ended a section nor was lost.
    EXPECT_TRUE(html[QStringLiteral("contenu/memo/memo3.xml")].contains(QStringLiteral("ligne ]]&gt; 2")));
    EXPECT_TRUE(html[QStringLiteral("memo.xml")].contains(QStringLiteral("sur &lt;Hugo&gt;")));
}

TEST_F(SauvegardeTest, AReportWithOnlyItsRoot)
{
    ASSERT_TRUE(rapport->Sauvegarde(destination));
    const QByteArray index = LitFichier(destination + QStringLiteral("index.xml"));
    // Without elements the summary and the ELEMENTS block are still written, empty, and the root's
    // memo is still named.
    EXPECT_TRUE(index.contains("<memo file=\"memo0.xml\"/><sommaire></sommaire>\n</entete>\n<ELEMENTS>\n</ELEMENTS>\n</rapport>"));
    EXPECT_TRUE(index.endsWith("</rapport>"));
    const QByteArray memos = LitFichier(destination + QStringLiteral("memo.xml"));
    // No memo was set on the root, so memo 0 has an empty date and a body of a single tab. The
    // escapes spell the É and é of the root's label in UTF-8.
    EXPECT_TRUE(memos.contains(
        "<memo num=\"0\" dateheure=\"\" titre=\"\xc3\x89l\xc3\xa9ments du rapport\">\n\t\n</memo></memos>"));
    QStringList produits;
    for (const QString& f : FichiersSous(destination))
        if (!f.startsWith(QLatin1String("contenu/styles/")) && !f.startsWith(QLatin1String("contenu/illustrations/")))
            produits << f;
    // The whole list of files: a report without elements makes no element page, picture or data
    // file.
    EXPECT_EQ(produits.join(u' ').toStdString(),
              "contenu/memo/memo0.html contenu/memo/memo0.xml index.html index.xml memo.html memo.xml");
}

TEST_F(SauvegardeTest, TwoPicturesLeaveTheSecondInTheTableOfContents)
{
    // The contents do not matter here, only the names: no Data parameter is given below, yet
    // data-grapheAV-2.csv is expected to travel with img-grapheAV-2.jpg.
    EcritFichier(espace.travail + QStringLiteral("img-grapheAV-2.jpg"), "y");
    EcritFichier(espace.travail + QStringLiteral("data-grapheAV-2.csv"), "z");
    ajoute(QStringLiteral("a"), QStringLiteral("img-afc-1.jpg"), QStringLiteral("graphique"),
           QStringLiteral("AFC"), QStringLiteral("Premier"));
    ajoute(QStringLiteral("b"), QStringLiteral("img-grapheAV-2.jpg"), QStringLiteral("graphique"),
           QStringLiteral("AV"), QStringLiteral("Second"));
    ASSERT_TRUE(rapport->Sauvegarde(destination));
    const QByteArray tdm = LitFichier(destination + QStringLiteral("contenu/tdmdocsexport.xml"));
    // The table of contents is checked for the second picture alone, while the loop below expects
    // the pages, pictures and data of both.
    EXPECT_TRUE(tdm.contains("<element>\n<entete2>\n<memo file=\"memo2.xml\"/>"));
    EXPECT_TRUE(tdm.contains("titre=\"Second\""));
    EXPECT_TRUE(tdm.contains("<file>images/img-grapheAV-2.jpg</file>\n</contenu>\n</element>\n"));
    for (const char* f : {"contenu/element1.xml", "contenu/element2.xml", "contenu/images/img-afc-1.jpg",
                          "contenu/images/img-grapheAV-2.jpg", "contenu/data/data-afc-1.csv",
                          "contenu/data/data-grapheAV-2.csv"})
        EXPECT_TRUE(QFileInfo::exists(destination + QLatin1String(f))) << f;
}

TEST_F(SauvegardeTest, MissingContentAndOtherSegmentNames)
{
    // The content of the list that exists. Nothing is written for the element called "absent".
    EcritFichier(espace.travail + QStringLiteral("sr2.xml"), "<contenu>\n</contenu>\n");
    ajoute(QStringLiteral("absent"), QStringLiteral("absent"), QStringLiteral("t"), QStringLiteral("u"),
           QStringLiteral("Absent"));
    ajoute(QStringLiteral("sr2"), QStringLiteral("sr2"), QStringLiteral("t"), QStringLiteral("u"),
           QStringLiteral("Autre liste"));
    rapport->setParametre(QStringLiteral("nomFichDataVentilSRprovisoire"),
                          QStringLiteral("data-ventilSR-auteur.csv"));
    ASSERT_TRUE(rapport->Sauvegarde(destination));
    const QByteArray index = LitFichier(destination + QStringLiteral("index.xml"));
    // A content file that is not there does not fail the save: the element keeps its number, memo
    // and title in the index, and only its element1.xml is not made. The next element is still
    // number 2.
    EXPECT_TRUE(index.contains("<element num=\"01\" file=\"element1.xml\" memo=\"memo1.xml\" titre=\"absent\" />\n"));
    EXPECT_FALSE(QFileInfo::exists(destination + QStringLiteral("contenu/element1.xml")));
    EXPECT_TRUE(QFileInfo::exists(destination + QStringLiteral("contenu/element2.xml")));
    // The report names this data file, but the list here is sr2, not sr, so it must not be copied.
    EXPECT_FALSE(QFileInfo::exists(destination + QStringLiteral("contenu/data/data-ventilSR-auteur.csv")));
}

TEST_F(SauvegardeTest, TwoSavesGiveTwoCompleteFolders)
{
    construitRapportComplet();
    // The second save must not depend on anything the first one changed in the report: same list
    // of files, same index.
    const QString autre = espace.tmp.path() + QStringLiteral("/sortie/deuxieme/");
    ASSERT_TRUE(rapport->Sauvegarde(destination));
    ASSERT_TRUE(rapport->Sauvegarde(autre));
    EXPECT_EQ(rapport->getDernierDossier(), autre);
    EXPECT_EQ(FichiersSous(destination).join(u' ').toStdString(), FichiersSous(autre).join(u' ').toStdString());
    EXPECT_EQ(LitFichier(destination + QStringLiteral("index.xml")), LitFichier(autre + QStringLiteral("index.xml")));
}

TEST_F(SauvegardeTest, AFolderThatCannotBeCreatedStopsTheSave)
{
    // A regular file stands where a folder is needed, so creating the path fails even for root,
    // which a permission bit would not ensure.
    EcritFichier(espace.tmp.path() + QStringLiteral("/bloque"), "un fichier, pas un dossier");
    const QString d = espace.tmp.path() + QStringLiteral("/bloque/rapport/");
    EXPECT_FALSE(rapport->Sauvegarde(d));
    EXPECT_FALSE(rapport->getErreur().isEmpty());
    // The last folder is recorded on a failure too.
    EXPECT_EQ(rapport->getDernierDossier(), d);
    // The next save into a sound folder works.
    EXPECT_TRUE(rapport->Sauvegarde(destination));
}

// A save that cannot be written whole leaves nothing of what it wrote and keeps what the folder
// held: with a writer's flush made to fail, and on a full disk where one can be mounted.
TEST_F(SauvegardeTest, ASaveThatFailsLeavesTheFolderAsItWas)
{
    construitRapportComplet();
    // Runs one failing save into a folder that holds a file and an empty subfolder of the user's,
    // and checks that just those are left. `avant` is called once they are in place, since a disk
    // already full could not take them.
    const auto sauveEnEchec = [this](const QString& d, const std::function<void()>& avant) {
        EcritFichier(d + QStringLiteral("a-moi.txt"), "le fichier de l'utilisateur");
        QDir().mkpath(d + QStringLiteral("contenu/notes"));
        avant();
        EXPECT_FALSE(rapport->Sauvegarde(d));
        EXPECT_FALSE(rapport->getErreur().isEmpty());
        EXPECT_EQ(FichiersSous(d), QStringList{"a-moi.txt"});
        EXPECT_EQ(LitFichier(d + QStringLiteral("a-moi.txt")), "le fichier de l'utilisateur");
        // Folders and hidden entries are listed as well: the save's own subfolders must be gone,
        // while contenu stays because the user's notes folder is in it.
        EXPECT_EQ(QDir(d).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"a-moi.txt", "contenu"}));
        EXPECT_EQ(QDir(d + QStringLiteral("contenu")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"notes"});
        // Nothing of it beside the folder either.
        const QFileInfo info(d.chopped(1));
        // The final slash is cut so that QFileInfo sees the folder itself: its path() is then the
        // parent and its fileName() the report's name, which would otherwise be empty.
        EXPECT_EQ(entreesDe(info.path()), QStringList{info.fileName()});
    };
    {
        // The failure lasts as long as this object lives, hence the braces: the save after the
        // block needs writers that work.
        const essai::VidagesEnEchec plein;
        sauveEnEchec(destination, [] {});
    }
    // The same report saves whole once the disk has room.
    ASSERT_TRUE(rapport->Sauvegarde(destination)) << rapport->getErreur().toStdString();

    // On the small disk `avant` fills what room is left, so here the save meets a real lack of
    // space.
    essai::DisquePlein disque(4 * 1024 * 1024);
    ESSAI_EXIGE_DISQUE(disque);
    sauveEnEchec(disque.dossier() + QStringLiteral("Rapport_essai/"), [&disque] { disque.remplit(); });
}

// A report saved over an old one in a folder that holds files of the user's: the old report,
// saved by the same report with other memos and one element less, and the new one as a save
// into an empty folder gives it, the user's file kept. `complet`: the fixture report, else one
// concordance.
class SauvegardeParDessus : public SauvegardeTest {
protected:
    // Leaves the old report in `d`, its snapshot in `ancien`, what a save over it must give in
    // `neuf`, and the report itself in its new state, so that the caller's next Sauvegarde(d)
    // writes the new one.
    void prepare(const QString& d, bool complet)
    {
        if (complet)
            construitRapportComplet();
        else
            ajoute(QStringLiteral("m247 chat"), QStringLiteral("conc0"), QStringLiteral("tableau"),
                   QStringLiteral("m22"), QStringLiteral("m247 chat"), QStringLiteral("concordance.xsl"));
        ASSERT_TRUE(rapport->Sauvegarde(d)) << rapport->getErreur().toStdString();
        EcritFichier(d + QStringLiteral("a-moi.txt"), "le fichier de l'utilisateur");
        EcritFichier(d + QStringLiteral("contenu/notes/n.txt"), "une note");
        // Taken once the user's files are in, so the comparison with `ancien` covers them too.
        ancien = arbreDe(d);
        // From here on the report differs from what `d` holds: another text for memo 0 and one
        // more element at the end.
        memo(0, QStringLiteral("Un autre texte\r\n"));
        ajoute(QStringLiteral("m247 encore"), QStringLiteral("conc0"), QStringLiteral("tableau"),
               QStringLiteral("m22"), QStringLiteral("m247 encore"), QStringLiteral("concordance.xsl"));
        // The new report is saved once into an empty folder to learn what it should look like,
        // with nothing of an old one near it.
        const QString ailleurs = espace.tmp.path() + QStringLiteral("/attendu/");
        ASSERT_TRUE(rapport->Sauvegarde(ailleurs)) << rapport->getErreur().toStdString();
        neuf = arbreDe(ailleurs);
        QDir(ailleurs).removeRecursively();
        // If the two were equal, the tests could not tell which of them a folder holds.
        ASSERT_NE(neuf, ancien);
        neuf[QStringLiteral("a-moi.txt")] = "le fichier de l'utilisateur";
        // arbreDe lists folders as entries of their own, so the user's folder needs a line beside
        // that of its file.
        neuf[QStringLiteral("contenu/notes")] = "/";
        neuf[QStringLiteral("contenu/notes/n.txt")] = "une note";
    }
    // Both are empty until prepare() has run; the kill test reads an empty `ancien` as "not
    // prepared yet".
    Arbre ancien, neuf;
};

// On a full disk, at every fill level up to the one where the new report fits: each save that
// fails says which file and why and leaves the old report byte for byte, with nothing beside
// it; the one that succeeds leaves the new report whole.
TEST_F(SauvegardeParDessus, ASaveThatRunsOutOfRoomLeavesTheOldReportByteForByte)
{
    essai::DisquePlein disque(4 * 1024 * 1024);
    ESSAI_EXIGE_DISQUE(disque);
    const QString d = disque.dossier() + QStringLiteral("Rapport_essai/");
    prepare(d, true);
    // Starts with no room at all; each failed round then gives some back, until a save gets
    // through.
    disque.remplit();
    int echecs = 0;
    for (bool reussi = false; !reussi;) {
        SCOPED_TRACE(echecs);
        // 256 rounds of 16 KiB make 4 MiB, the size of the disk, so reaching this bound means that
        // the save does not succeed even with the filling given back.
        ASSERT_LT(echecs, 256);
        reussi = rapport->Sauvegarde(d);
        // Checked after a success as after a failure: no working folder, hidden or not, may stay
        // beside the report.
        EXPECT_EQ(entreesDe(disque.dossier()), QStringList{"Rapport_essai"});
        if (reussi) {
            EXPECT_EQ(arbreDe(d), neuf);
            break;
        }
        ++echecs;
        // The error must give the file's place in the report's own folder, whatever folder the
        // save was writing to at that moment.
        EXPECT_TRUE(rapport->getErreur().startsWith(d)) << rapport->getErreur().toStdString();
        EXPECT_TRUE(rapport->getErreur().contains(QStringLiteral("No space left on device")))
            << rapport->getErreur().toStdString();
        // An ASSERT, because each later round takes the old report to be intact.
        ASSERT_EQ(arbreDe(d), ancien);
        disque.laisse(16 * 1024);
    }
    // Over twenty failures 16 KiB apart mean that the room ran out at many different points of the
    // writing, not only at the first file.
    EXPECT_GT(echecs, 20);
}

// A save over an old report killed as it writes, and before each step of its putting in place:
// the sync of each file, the exchange of the folders: the folder holds the old report or the new
// one whole, never a mix. Where the file system cannot exchange two folders (FUSE, network file
// systems), the old one steps aside first: killed in between, both are whole, the old one beside
// under a hidden name. The syncs come before anything moves, on any file system: on FUSE the
// test kills at the other steps alone.
TEST_F(SauvegardeParDessus, ASaveKilledAtAnyStepLeavesTheOldReportOrTheNewWhole)
{
    // Made outside the loop, so the mount lasts for the whole second pass.
    essai::MontageFuse fuse;
    for (const bool surFuse : {false, true}) {
        SCOPED_TRACE(surFuse ? "on a FUSE file system" : "on the temporary folder's file system");
        if (surFuse && !fuse.monte()) {
            std::cout << "FUSE left out: " << fuse.raison() << std::endl;
            continue;
        }
        // A folder of its own, so that entreesDe(racine) shows only the report and what a killed
        // save left beside it.
        const QString racine = surFuse ? fuse.point() + u'/' : espace.tmp.path() + QStringLiteral("/tue/");
        const QString d = racine + QStringLiteral("Rapport_essai/");
        // prepare() runs in the first pass only: a second call would add yet another element and
        // change `neuf`. The second pass writes the same old tree on the other file system.
        if (ancien.empty())
            prepare(d, false);
        else
            ecritArbre(d, ancien);
        // The steps, from a save that goes to its end; then the old report back.
        QStringList etapes;
        // The hook notes the name of each step without stopping anything. It holds a reference to
        // this pass's list, so it is taken off straight after the save.
        quorix::EtapeMiseEnPlace = [&etapes](const QString& e) { etapes << e; };
        ASSERT_TRUE(rapport->Sauvegarde(d)) << rapport->getErreur().toStdString();
        quorix::EtapeMiseEnPlace = nullptr;
        ASSERT_EQ(arbreDe(d), neuf);
        // The folder is emptied first, because ecritArbre would leave the new report's additional
        // files in place.
        QDir(d).removeRecursively();
        ecritArbre(d, ancien);
        // The path is escaped since it may hold characters, such as the dot, that mean something
        // in a regular expression.
        EXPECT_GT(etapes.filter(QRegularExpression("^sync " + QRegularExpression::escape(d))).size(), 20);
        // This step belongs to the way with two renames, expected on FUSE alone; the temporary
        // folder's file system is expected to exchange the two folders in one step.
        EXPECT_EQ(etapes.contains("move the new folder in"), surFuse);

        // How many kills left the old report in place, the new one, or neither with the old one
        // beside.
        int vieux = 0, neufs = 0, cote = 0;
        // 0: the first copy into the new folder; k: before step k.
        for (int arret = 0; arret <= etapes.size(); ++arret) {
            if (arret > 0 && surFuse && etapes[arret - 1].startsWith("sync " + d))
                continue;
            SCOPED_TRACE((arret ? etapes[arret - 1] : QStringLiteral("the first copy")).toStdString());
            ASSERT_EQ(arbreDe(d), ancien);
            // The child works on a copy of the process's memory, so its save changes nothing in
            // the parent's report and each round starts from the same state. It ends by a signal
            // or by _exit, so it never runs the fixture's clean-up on the parent's files.
            const pid_t pid = ::fork();
            if (pid == 0) {
                int n = 0;
                // Called before the putting in place begins, which serves as stopping point 0.
                // SIGKILL cannot be caught, so no destructor tidies up after it, just as when a
                // machine stops.
                quorix::AvantMiseEnPlace = [arret](const QString&) {
                    if (arret == 0)
                        ::raise(SIGKILL);
                };
                // Counts the steps and kills before number `arret`: with 3, two steps are done and
                // the third is not.
                quorix::EtapeMiseEnPlace = [&n, arret](const QString&) {
                    if (++n == arret)
                        ::raise(SIGKILL);
                };
                ::_exit(rapport->Sauvegarde(d) ? 0 : 1);
            }
            int etat = 0;
            ::waitpid(pid, &etat, 0);
            // A child that ended by itself never came to its stopping point, which would mean that
            // its steps are not those recorded above.
            ASSERT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGKILL);
            // What stands beside the report: a killed save may leave hidden folders there, and
            // they are not held against it.
            QStringList caches = entreesDe(racine);
            caches.removeAll(QStringLiteral("Rapport_essai"));
            if (QFileInfo::exists(d)) {
                const Arbre la = arbreDe(d);
                // Either snapshot will do, but it has to match entirely; a mixture equals neither.
                EXPECT_TRUE(la == ancien || la == neuf);
                (la == ancien ? vieux : neufs) += 1;
            } else {
                // Between the two renames: the old one beside, whole, and so is the new one.
                EXPECT_TRUE(surFuse);
                // Counts the folders beside that hold exactly the old report: there must be one,
                // otherwise the kill would have lost it.
                int entiers = 0;
                for (const QString& c : caches)
                    entiers += arbreDe(racine + c + u'/') == ancien;
                EXPECT_EQ(entiers, 1);
                ++cote;
            }
            // The leftovers go before the next round, which would otherwise find those of this one
            // among its own.
            for (const QString& c : caches)
                QDir(racine + c).removeRecursively();
            QDir(d).removeRecursively();
            ecritArbre(d, ancien);
        }
        // Both outcomes must have been seen; without that, the kills would all have fallen on the
        // same side of the exchange.
        EXPECT_GT(vieux, 0);
        EXPECT_GT(neufs, 0);
        // Of all the stopping points only one lies between the two renames, and an exchange in one
        // step has none.
        EXPECT_EQ(cote, surFuse ? 1 : 0);
    }
}

// A picture or data file that is there and cannot be copied fails the save, naming it and why:
// a folder under the picture's name, and, on a small disk, a picture or a table larger than the
// room left.
TEST_F(SauvegardeTest, APictureOrATableThatCannotBeCopiedFailsTheSave)
{
    construitRapportComplet();
    // `enCause` is the file the error must name, relative to the saved folder, save for "travail",
    // which stands for the source file itself. `raison` is part of the system's message, compared
    // without regard to case.
    struct Cas { const char* nom; const char* fichier; bool disque; const char* enCause; const char* raison; };
    const Cas cas[] = {
        {"a folder under the picture's name", "img-afc-1.jpg", false, "travail", "directory"},
        {"a picture larger than the room left", "img-afc-1.jpg", true, "contenu/images/img-afc-1.jpg",
         "No space left on device"},
        {"a table larger than the room left", "data-afc-1.csv", true, "contenu/data/data-afc-1.csv",
         "No space left on device"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString source = espace.travail + QLatin1String(c.fichier);
        // Kept to put the file back at the end, since the next case expects the work folder whole.
        const QByteArray avant = LitFichier(source);
        essai::DisquePlein disque(2 * 1024 * 1024);
        // The disk is mounted only for the cases that need it, because && stops at the first test
        // for the others. Where it cannot be mounted, only that case is left out.
        if (c.disque && !disque.monte()) {
            std::cout << c.nom << " left out: " << disque.raison() << std::endl;
            continue;
        }
        const QString d = c.disque ? disque.dossier() + QStringLiteral("Rapport_essai/") : destination;
        if (c.disque) {
            // 3 MiB on a disk of 2 MiB: the copy cannot fit, whatever else is on it. The source
            // stays in the work folder, outside that disk.
            EcritFichier(source, QByteArray(3 * 1024 * 1024, 'x'));
        } else {
            // The name exists but is a folder, so reading it fails. That has to stop the save,
            // unlike a content file that is simply absent.
            ASSERT_TRUE(QFile::remove(source));
            ASSERT_TRUE(QDir().mkdir(source));
        }
        EXPECT_FALSE(rapport->Sauvegarde(d));
        const QString erreur = rapport->getErreur();
        const QString attendu = QLatin1String(c.enCause) == QLatin1String("travail") ? source : d + QLatin1String(c.enCause);
        EXPECT_TRUE(erreur.startsWith(attendu + QStringLiteral(": "))) << erreur.toStdString();
        EXPECT_TRUE(erreur.contains(QLatin1String(c.raison), Qt::CaseInsensitive)) << erreur.toStdString();
        // The folder did not exist before the save, so a failed one must not leave it behind.
        EXPECT_FALSE(QFileInfo::exists(d));
        if (!c.disque) {
            // The folder must go before the file can be written back under the same name.
            ASSERT_TRUE(QDir().rmdir(source));
        }
        EcritFichier(source, avant);
    }
}

TEST_F(SauvegardeTest, EachElementSheetRendersTheContentItsWindowWrites)
{
    const QString xsltproc = executable("xsltproc");
    ASSERT_FALSE(xsltproc.isEmpty());
    struct Cas {
        const char* feuille;
        const char* contenu;
        const char* attendu;
    };
    // Each case gives a content as a window writes it and a piece of the HTML expected from it. In
    // the second specif.xsl case, 7 is positive, -3 negative and 0 has no colour; "-d" and "-x"
    // start with a minus too but are outside the score's column, so they stay plain.
    const std::vector<Cas> cas{
        {"pclc.xsl",
         "<contenu>\n<para><par>m98=auteur</par></para>\n<pc><c>m207</c><c>m112</c></pc>\n"
         "<f><c>Hugo</c><c>4</c><c><![CDATA[l'&le]]></c></f>\n</contenu>\n",
         "<td>Hugo</td><td class=\"nombre\">4</td><td>l'&amp;le</td>"},
        {"specif-totale.xsl",
         "<contenu>\n<para><par>m98=auteur</par></para>\n<tgsp><t>m14</t><c f=\"Hugo\"></c></tgsp>\n"
         "<tgsp><t><![CDATA[chat]]></t><c f=\"2\" spf=\"-3\"/></tgsp>\n</contenu>\n",
         "<th colspan=\"2\">Hugo</th>"},
        {"specif.xsl",
         "<contenu>\n<para><par>m98=auteur</par></para>\n<sp><c>m116</c><c>m18</c></sp>\n"
         "<lsp><c><![CDATA[le]]></c><c>40</c><c>5</c><c>-***</c><c>Hugo - Zola</c></lsp>\n</contenu>\n",
         "<td class=\"nombre\">5</td><td class=\"nombre negatif\">-***</td><td>Hugo - Zola</td>"},
        // The score takes the colour of its sign, whether the stars or the number give it.
        {"specif.xsl",
         "<contenu>\n<sp><c>m116</c><c>m18</c></sp>\n<lsp><c>a</c><c>9</c><c>9</c><c>+***</c><c>x</c></lsp>\n"
         "<lsp><c>b</c><c>9</c><c>4</c><c>7</c><c>x</c></lsp>\n<lsp><c>c</c><c>9</c><c>0</c><c>-3</c><c>x</c></lsp>\n"
         "<lsp><c>-d</c><c>9</c><c>1</c><c>0</c><c>-x</c></lsp>\n</contenu>\n",
         "<td class=\"nombre positif\">+***</td><td>x</td></tr><tr><td>b</td><td class=\"nombre\">9</td>"
         "<td class=\"nombre\">4</td><td class=\"nombre positif\">7</td><td>x</td></tr><tr><td>c</td>"
         "<td class=\"nombre\">9</td><td class=\"nombre\">0</td><td class=\"nombre negatif\">-3</td><td>x</td></tr>"
         "<tr><td>-d</td><td class=\"nombre\">9</td><td class=\"nombre\">1</td><td class=\"nombre\">0</td><td>-x</td>"},
        {"sections.xsl",
         "<contenu><section>Section 2</section><texte><partie codecle=\"auteur\" contenucle=\"Zola\" />"
         "<tgen type=\"tgen2\">le</tgen> chien . </texte></contenu>",
         "<span class=\"tgen2\">le</span> chien"},
        {"segments.xsl",
         "<contenu>\n<para><par>m159=1</par></para>\n<s><c>L</c><c>m12</c><c>F</c></s>\n"
         "<l><c>3</c><c>le chat dort </c><c>2</c></l>\n</contenu>\n",
         "<td>le chat dort </td>"},
    };
    for (size_t i = 0; i < cas.size(); ++i) {
        const QString nom = QStringLiteral("e%1.xml").arg(i);
        EcritFichier(espace.travail + nom, cas[i].contenu);
        ajoute(nom, nom, QStringLiteral("tableau"), QStringLiteral("x"), nom, QString::fromLatin1(cas[i].feuille));
    }
    ASSERT_TRUE(rapport->Sauvegarde(destination));
    for (size_t i = 0; i < cas.size(); ++i) {
        // Elements are numbered from 1 and the cases from 0: e0.xml becomes element1.xml.
        const QString element = destination + QStringLiteral("contenu/element%1.xml").arg(i + 1);
        QByteArray sortie;
        // The sheet is taken by its name from the saved folder, so its saved copy is what gets
        // tested.
        EXPECT_EQ(lance(xsltproc, {destination + QStringLiteral("contenu/styles/") + QLatin1String(cas[i].feuille), element},
                        &sortie),
                  QString());
        EXPECT_TRUE(sortie.contains(cas[i].attendu)) << cas[i].feuille << "\n" << sortie.toStdString();
    }
}

TEST_F(SauvegardeTest, ACorpusOfControlCharactersAndADataFileGivePagesABrowserShows)
{
    // Forms holding a form feed, a control character, "]]>" and markup; the base was segmented
    // from the transcoder's work copy in the tools folder, which is gone since.
    essai::BaseEssai b(QStringLiteral("le chat\fdort ]]> . le \x01" "chien <b>&amp; ."));
    const QString par = b.base->Prefixe() + QStringLiteral("par");
    QByteArray octets = LitFichier(par);
    // Puts a path in the tools folder where the base records its text. The index must still give
    // the short name, "essai", as checked further down.
    octets.replace("Q5.10 essai", (QStringLiteral("Q5.10 ") + espace.bin + QStringLiteral("utils/contes-utf8")).toUtf8());
    EcritFichier(par, octets);
    // A second base object, because the one in `b` was loaded before the file was changed.
    baseQuorix14 corpus;
    ASSERT_EQ(corpus.ChargeBase(par), 0);
    rapport = std::make_unique<Rapport>(espace.travail, &arbre, &corpus, &messages, espace.bin);
    // Starts with a UTF-8 byte order mark and holds a quote, an & and a tag. The page must show
    // the row as text, straight after the <pre> and without the mark.
    EcritFichier(espace.travail + QStringLiteral("data-ventil-1.csv"), "\xEF\xBB\xBFPartie;l'&le;3;<b>\n");
    ajoute(QStringLiteral("Ventilation <1>"), QStringLiteral("data-ventil-1.csv"), QStringLiteral("tableau"),
           QStringLiteral("ventilation"), QStringLiteral("Ventilation <1>"));
    // XML 1.0 allows neither the form feed nor U+0002, so they cannot be written as they are. Of
    // these two and the space that follows, the page shows two spaces.
    memo(1, QStringLiteral("note\f\x02 ]]> fin"));
    ASSERT_TRUE(rapport->Sauvegarde(destination)) << rapport->getErreur().toStdString();

    const QString xmllint = executable("xmllint");
    ASSERT_FALSE(xmllint.isEmpty());
    for (const QString& f : FichiersSous(destination)) {
        if (f.endsWith(QLatin1String(".xml"))) {
            EXPECT_EQ(lance(xmllint, {QStringLiteral("--noout"), destination + f}), QString());
        }
    }
    EXPECT_TRUE(LitFichier(destination + QStringLiteral("index.xml")).contains("<titre>essai</titre>"));

    QString erreur;
    // The page as a browser gives it back once loaded; an empty text means that it failed, with
    // the reason in `erreur`.
    const QString index = essai::RenduNavigateur(destination + QStringLiteral("index.html"), &erreur);
    ASSERT_FALSE(index.isEmpty()) << erreur.toStdString();
    EXPECT_TRUE(index.contains(QStringLiteral("<td class=\"nombre\">%1</td>").arg(corpus.Nbocc()))) << index.toStdString();
    EXPECT_TRUE(index.contains(QStringLiteral("<td>le</td>")));  // the most frequent form
    EXPECT_TRUE(index.contains(QStringLiteral("href=\"contenu/element1.html\">Ventilation &lt;1&gt;</a>")));
    EXPECT_TRUE(index.contains(QStringLiteral("href=\"contenu/memo/memo1.html\"")));
    EXPECT_TRUE(index.contains(QStringLiteral("note  ]]&gt; fin")));
    const QString element = essai::RenduNavigateur(destination + QStringLiteral("contenu/element1.html"), &erreur);
    ASSERT_FALSE(element.isEmpty()) << erreur.toStdString();
    EXPECT_TRUE(element.contains(QStringLiteral("<pre class=\"donnees\">Partie;l'&amp;le;3;&lt;b&gt;\n</pre>")))
        << element.toStdString();
    EXPECT_TRUE(element.contains(QStringLiteral("href=\"../index.html\"")));
}

TEST_F(SauvegardeTest, TheCorpusIsNamedByTheBasesShortNameNotByThePathOfItsText)
{
    // The base records the text it was segmented from, in the user's own folders.
    essai::BaseEssai b(QStringLiteral("le chat . le chien"));
    const QString par = b.base->Prefixe() + QStringLiteral("par");
    QByteArray octets = LitFichier(par);
    octets.replace("Q5.10 essai", "Q5.10 /home/chercheuse/Documents/th\xc3\xa8se/contes.txt");
    EcritFichier(par, octets);
    baseQuorix14 corpus;
    ASSERT_EQ(corpus.ChargeBase(par), 0);
    // Makes sure that the path is really in the base; without it the search below would find
    // nothing and prove nothing.
    ASSERT_TRUE(corpus.NomBase().contains(QStringLiteral("/home/chercheuse")));
    rapport = std::make_unique<Rapport>(espace.travail, &arbre, &corpus, &messages, espace.bin);
    construitRapportComplet();
    ASSERT_TRUE(rapport->Sauvegarde(destination)) << rapport->getErreur().toStdString();
    // All the files are searched, pages and copies included, so the path cannot slip out through
    // one that no other test reads.
    for (const QString& f : FichiersSous(destination))
        EXPECT_FALSE(LitFichier(destination + f).contains("chercheuse")) << f.toStdString();
    EXPECT_TRUE(LitFichier(destination + QStringLiteral("index.xml"))
                    .contains("<titre>" + corpus.getNomCourtBase().toUtf8() + "</titre>"));
    EXPECT_TRUE(LitFichier(destination + QStringLiteral("index.html"))
                    .contains("<title>m67 : " + corpus.getNomCourtBase().toUtf8() + "</title>"));
}

// The total specificities grid is written without libxslt while its sheets are the installed
// ones: every page must still be xsltproc's rendering, byte for byte, whatever the file holds.
TEST_F(SauvegardeTest, TheTotalSpecificitiesPageIsXsltprocsRenderingWhateverItsFileHolds)
{
    const QString xsltproc = executable("xsltproc");
    ASSERT_FALSE(xsltproc.isEmpty());
    const QByteArray entete =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<?xml-stylesheet href=\"./styles/specif-totale.xsl\" type=\"text/xsl\"?>\n"
        "<element>\n<entete>\n<memo file=\"memo1.xml\"/>\n<type titre=\"Sp&#233;cificit&#233;s &amp; &lt;1&gt;\" type1=\"m1\"/>\n</entete>\n"
        "<paramg LabelTradSommaire=\"S\" LabelTradCorpus=\"C\"/>\n<param Nbocc=\"12\" delim=\"x\"/>\n";
    // The header above names memo1.xml, so a memo of that name is put under the folder the element
    // is written to, for a sheet that follows the reference.
    EcritFichier(espace.bin + QStringLiteral("memo/memo1.xml"), "<?xml version=\"1.0\"?><memo>une note &amp; plus</memo>");
    // Rows of every shape the sheet reads, then enough plain rows to pass the progress step.
    QByteArray lignes =
        "<tgsp><t><![CDATA[é & <b> \"q\" 'a'\t]]]]><![CDATA[> 😀]]>&#13;&#160;</t>"
        "<c f=\"&lt;&amp;&#9;&#10;&quot;\" spf=\"+&gt;3\"/><c spf=\"***\"/><c f=\"\" spf=\"-1\"/><c f=\"7\" spf=\" +\"/>"
        "<c f=\"8\" spf=\"\"/><c f=\"9\" autre=\"x\">texte ignoré<c f=\"99\"/></c></tgsp>\n"
        "<tgsp/>\n<tgsp><c f=\"1\"/></tgsp>\n<tgsp a=\"b\"><t>un</t><t>deux</t><x><t>trois</t></x></tgsp>\n"
        "<tgsp><!-- c --><t>a<i>b<!-- n -->c</i><?pi x?>d</t>  <c f=\"2\"/>\n</tgsp>\n"
        "<?traitement entre les lignes?><!-- commentaire -->\n<para><par>m1=apres</par></para>\n";
    // The scores go round +2, -5 and none by i % 3. Row 4199, the last, is the one looked for
    // later to see that the end was reached.
    for (int i = 0; i < 4200; ++i)
        lignes += "<tgsp><t><![CDATA[forme" + QByteArray::number(i) + "]]></t><c f=\"" + QByteArray::number(i % 97)
                  + "\" spf=\"" + (i % 3 == 0 ? "+2" : i % 3 == 1 ? "-5" : "") + "\"/></tgsp>\n";
    // The first tgsp is the heading row with the parts' names. These hold markup characters, which
    // must come out escaped the same way by both renderings.
    const QByteArray tete = "<contenu>\n<para><par>m98=auteur &amp; co</par></para>\n"
                            "<tgsp><t>m14</t><c f=\"Hugo &amp; fils\"></c><c f=\"&lt;Zola&gt;\"></c></tgsp>\n";
    // So many parts that the rows take several pages.
    QByteArray parties = "<contenu>\n<tgsp><t>m14</t>";
    // Each part takes two columns, so with 200 parts a row has 401 cells against 5 with the two
    // parts of `tete`. The same rows then need 15 pages and not one.
    for (int j = 0; j < 200; ++j)
        parties += "<c f=\"p" + QByteArray::number(j) + "\"></c>";
    parties += "</tgsp>\n";
    // Rows enough to run over several blocks of the file and pages of the grid, with markup that
    // looks like rows where no row is, and quoted values holding what ends a tag.
    QByteArray longues;
    // Each row carries 60 to 109 letters x, about a megabyte over the 12,000 rows, so tags and
    // rows fall across the borders of whatever is read at a time.
    for (int i = 0; i < 12000; ++i) {
        longues += "<tgsp><t><![CDATA[longue" + QByteArray::number(i) + QByteArray(60 + i % 50, 'x') + "]]></t><c f=\""
                   + QByteArray::number(i % 13) + "\" spf=\"-" + QByteArray::number(i % 7) + "\"/></tgsp>\n";
        if (i == 5000)
            longues += "<!-- <tgsp><t>pas une ligne</t></tgsp> --><?pi <tgsp> ?>\n"
                       "<tgsp><t>q<![CDATA[</tgsp><tgsp>]]></t><c f='a\"/>b&gt;' spf=\"+'>'\"/><c\nf=\"2\"\n/></tgsp>\n"
                       "<tgsp\n><t>fin</t\n></tgsp\n>\n";
    }
    struct Cas {
        const char* nom;
        QByteArray fichier;
        bool rapide;  // written without libxslt
        int pages;
    };
    // The first three files have the plain form that can be written directly. The others have no
    // row after the heading, two contents, another root or a document type, and must go through
    // libxslt with the same result.
    const std::vector<Cas> cas{
        {"rows of every shape", entete + tete + lignes + "</contenu>\n</element>\n", true, 1},
        {"several pages", entete + parties + lignes + "</contenu>\n</element>\n", true, 15},
        {"several blocks of the file", entete + tete + lignes + longues + "</contenu>\n</element>\n", true, 4},
        {"the header row only", entete + tete + "</contenu>\n</element>\n", false, 1},
        {"two contents", entete + tete + "</contenu>\n" + tete + lignes + "</contenu>\n</element>\n", false, 1},
        {"another root", QByteArray(entete).replace("<element>", "<autre>") + tete + lignes + "</contenu>\n</autre>\n",
         false, 1},
        {"a document type",
         QByteArray(entete).replace("<element>", "<!DOCTYPE element [<!ENTITY e \"&#233;t&#233;\">]>\n<element>") + tete
             + "<tgsp><t>&e;</t></tgsp>" + lignes + "</contenu>\n</element>\n",
         false, 1},
    };
    for (const Cas& c : cas) {
        const QString xml = espace.bin + QStringLiteral("element1.xml");
        const QString html = espace.bin + QStringLiteral("element1.html");
        EcritFichier(xml, c.fichier);
        // All cases share the same file names, so the pages of the case before are removed; one
        // left over would spoil the count further down.
        for (const QString& f : QDir(espace.bin).entryList({QStringLiteral("element1*.html")}))
            QFile::remove(espace.bin + f);
        TransformationHTML t;
        int pas = 0;
        // The progress calls show which way was taken: the direct writing makes some on these
        // files, and libxslt is expected to make none.
        t.Progression = [&pas](qint64) { ++pas; };
        ASSERT_TRUE(t.Transforme(xml, html)) << c.nom << ": " << t.erreur().toStdString();
        // Page after page as xsltproc gives them, each naming the next.
        QByteArray tout;
        for (int k = 1; k <= c.pages; ++k) {
            QByteArray attendu;
            QStringList arguments{QStringLiteral("--param"), QStringLiteral("page"), QString::number(k),
                                  espace.bin + QStringLiteral("styles/specif-totale.xsl"), xml};
            // For the first page the three arguments of --param are dropped, so the page written
            // must also be what the sheet gives by itself, as when a reader opens the XML file.
            ASSERT_EQ(lance(xsltproc, k == 1 ? arguments.mid(3) : arguments, &attendu), QString());
            const QString page = k == 1 ? html : NomPageSuite(html, k);
            EXPECT_EQ(LitFichier(page).toStdString(), attendu.toStdString()) << c.nom << " " << k;
            // The link to the next page must be there on each page except the last.
            EXPECT_EQ(attendu.contains("href=\"element1-" + QByteArray::number(k + 1) + ".html\" rel=\"next\""), k < c.pages)
                << c.nom << " " << k;
            tout += attendu;
        }
        // The loop reads the pages expected; this counts those on disk, so one too many is caught
        // as well.
        EXPECT_EQ(QDir(espace.bin).entryList({QStringLiteral("element1*.html")}).size(), c.pages) << c.nom;
        EXPECT_EQ(pas > 0, c.rapide) << c.nom;
        // Every row once, whatever the pages.
        EXPECT_EQ(tout.count("<td>forme4199</td>"), c.fichier.contains("forme4199") ? 1 : 0) << c.nom;
        // Looks in the file to know whether the row should be there at all: the case with the
        // heading alone has none.
        EXPECT_EQ(tout.count("<td>forme0</td>"), c.fichier.contains("forme0]") ? 1 : 0) << c.nom;
    }

    // A user's own sheet is applied as it is, over its pages too.
    const QString feuille = espace.bin + QStringLiteral("styles/specif-totale.xsl");
    // One word of the sheet is changed, which is enough to make it no longer the installed one.
    // The grid must then go through libxslt, shown by a progress count of zero, or the change
    // would be ignored.
    EcritFichier(feuille, LitFichier(feuille).replace(">negatif<", ">moins<"));
    const QString xml = espace.bin + QStringLiteral("element1.xml");
    const QString html = espace.bin + QStringLiteral("element1.html");
    EcritFichier(xml, cas[1].fichier);
    TransformationHTML t;
    int pas = 0;
    t.Progression = [&pas](qint64) { ++pas; };
    ASSERT_TRUE(t.Transforme(xml, html));
    EXPECT_EQ(pas, 0);
    QByteArray pages;
    for (int k = 1; k <= 15; ++k)
        pages += LitFichier(k == 1 ? html : NomPageSuite(html, k));
    // The changed class appears on the cells and the former one nowhere, so no page was written
    // from the installed sheet's form.
    EXPECT_TRUE(pages.contains("<td class=\"moins\">-5</td>"));
    EXPECT_FALSE(pages.contains("negatif"));
    EXPECT_EQ(pages.count("<td>forme4199</td>"), 1);

    // A file that is not well-formed fails with the parser's reason, and leaves no page, even when
    // the fault is seen only after pages were written.
    for (const QByteArray& mauvais : {entete + tete + lignes + "</element>\n",
                                      entete + tete + lignes + longues + "<tgsp><t>x</u></tgsp></contenu>\n</element>\n"}) {
        // Puts the sheet back to its installed text, so that these files can take the direct way
        // again. On the second round there is nothing left to replace.
        EcritFichier(feuille, LitFichier(feuille).replace(">moins<", ">negatif<"));
        EcritFichier(xml, mauvais);
        for (const QString& f : QDir(espace.bin).entryList({QStringLiteral("element1*.html")}))
            QFile::remove(espace.bin + f);
        TransformationHTML u;
        EXPECT_FALSE(u.Transforme(xml, html));
        EXPECT_TRUE(u.erreur().contains(QStringLiteral("element1.xml"))) << u.erreur().toStdString();
        // The second file fails only at its last row, after some 16,000 good ones, so pages
        // already on disk have to be taken away again.
        EXPECT_EQ(QDir(espace.bin).entryList({QStringLiteral("element1*.html")}), QStringList());
    }
}

// A total specificities grid of a large partition as a browser shows it: its rows over pages of
// a bounded size, each page in blocks of rows that the browser lays out when they come into view,
// the columns of every block under the part names, the specificities in the windows' colours.
TEST_F(SauvegardeTest, ALargeTotalSpecificitiesGridShowsPageByPageInAlignedBlocks)
{
    constexpr int kParties = 150, kLignes = 700;
    QByteArray contenu = "<contenu>\n<para><par>m98=auteur</par></para>\n<tgsp><t>m14</t>";
    for (int j = 0; j < kParties; ++j)
        contenu += "<c f=\"Auteur n\xc2\xb0" + QByteArray::number(j) + " au nom un peu long\"></c>";
    contenu += "</tgsp>\n";
    for (int i = 0; i < kLignes; ++i) {
        contenu += "<tgsp><t><![CDATA[forme" + QByteArray::number(i) + "]]></t>";
        for (int j = 0; j < kParties; ++j) {
            // The remainder runs from 0 to 8, so s goes from -4 to 4. For i = 0, j = 0 it is -4;
            // for i = 1, j = 1 it is 4 - 4 = 0, and that cell has no score.
            const int s = (i + 3 * j) % 9 - 4;  // -4 to 4
            contenu += "<c f=\"" + QByteArray::number((7 * i + j) % 1000) + '"';
            // The cells of part 7 get stars instead of a number, which gives both signs in that
            // form for the colour check.
            if (s != 0)
                contenu += " spf=\"" + (j == 7 ? QByteArray(s > 0 ? "+***" : "-***")
                                                : s > 0 ? '+' + QByteArray::number(s) : QByteArray::number(s)) + '"';
            contenu += "/>";
        }
        contenu += "</tgsp>\n";
    }
    EcritFichier(espace.travail + QStringLiteral("tfg3_0.xml"), contenu + "</contenu>\n");
    ajoute(QStringLiteral("Spécificités totales"), QStringLiteral("tfg3_0"), QStringLiteral("m258"), QStringLiteral("m264"),
           QStringLiteral("Spécificités totales - auteur"), QStringLiteral("specif-totale.xsl"));
    ASSERT_TRUE(rapport->Sauvegarde(destination)) << rapport->getErreur().toStdString();
    // 301 cells a row: 398 rows on the first page, the other 302 on the second.
    const QString page1 = destination + QStringLiteral("contenu/element1.html");
    const QString page2 = destination + QStringLiteral("contenu/element1-2.html");
    ASSERT_TRUE(QFileInfo::exists(page2));
    EXPECT_FALSE(QFileInfo::exists(destination + QStringLiteral("contenu/element1-3.html")));

    essai::SessionNavigateur navigateur;
    ASSERT_TRUE(navigateur.ok()) << navigateur.erreur().toStdString();
    // The heading is a table of its own, where one cell spans the two columns of a part: part j is
    // heading cell 1 + j but row cell 1 + 2j, so part 75 compares cells 76 and 151. The first and
    // last rows are measured, to half a pixel, as they lie in different blocks.
    const QString examen = QStringLiteral(
        "(() => {"
        " const g = e => e.getBoundingClientRect().left;"
        " const blocs = [...document.querySelectorAll('div.bloc')];"
        " const lignes = blocs.flatMap(b => [...b.querySelectorAll('tr')]);"
        " const entete = document.querySelector('table.entete tr');"
        " const alignees = [0, 75, 149].every(j => [lignes[0], lignes[lignes.length - 1]].every("
        "   r => Math.abs(g(r.cells[1 + 2 * j]) - g(entete.cells[1 + j])) < 0.5));"
        " const style = s => getComputedStyle(document.querySelector(s));"
        " const etoiles = t => getComputedStyle([...document.querySelectorAll('div.bloc td')].find(c => c.textContent === t)).color;"
        " return { termes: lignes.map(r => r.cells[0].textContent), alignees,"
        "   cellules: lignes.every(r => r.cells.length === 301),"
        "   blocs: blocs.every(b => getComputedStyle(b).contentVisibility === 'auto'),"
        "   disposition: style('div.bloc table').tableLayout,"
        "   positif: style('td.positif').color, negatif: style('td.negatif').color,"
        "   plus: etoiles('+***'), moins: etoiles('-***'),"
        "   suivante: (document.querySelector('a[rel=next]') || {}).href || '',"
        "   precedente: (document.querySelector('a[rel=prev]') || {}).href || '' }; })()");
    const auto termes = [](const QJsonObject& vu) {
        QStringList t;
        for (const QJsonValue& v : vu.value(QStringLiteral("termes")).toArray())
            t << v.toString();
        return t;
    };
    // Row names from `debut` up to but not including `fin`, so that formes(0, 398) and formes(398,
    // 700) meet without sharing a row.
    const auto formes = [](int debut, int fin) {
        QStringList t;
        for (int i = debut; i < fin; ++i)
            t << QStringLiteral("forme%1").arg(i);
        return t;
    };

    ASSERT_TRUE(navigateur.Ouvre(page1)) << navigateur.erreur().toStdString();
    QJsonObject vu = navigateur.Evalue(examen).toObject();
    // A script that failed gives an empty object; without this check the comparisons would fail
    // without the browser's reason.
    ASSERT_FALSE(vu.isEmpty()) << navigateur.erreur().toStdString();
    EXPECT_EQ(termes(vu), formes(0, 398));
    EXPECT_TRUE(vu.value(QStringLiteral("cellules")).toBool());
    EXPECT_TRUE(vu.value(QStringLiteral("alignees")).toBool());
    EXPECT_TRUE(vu.value(QStringLiteral("blocs")).toBool());
    EXPECT_EQ(vu.value(QStringLiteral("disposition")).toString(), QStringLiteral("fixed"));
    // The windows' colours: over-use blue, under-use red, beyond fifty as below it.
    EXPECT_EQ(vu.value(QStringLiteral("positif")).toString(), QStringLiteral("rgb(0, 0, 255)"));
    EXPECT_EQ(vu.value(QStringLiteral("negatif")).toString(), QStringLiteral("rgb(255, 0, 0)"));
    EXPECT_EQ(vu.value(QStringLiteral("plus")).toString(), QStringLiteral("rgb(0, 0, 255)"));
    EXPECT_EQ(vu.value(QStringLiteral("moins")).toString(), QStringLiteral("rgb(255, 0, 0)"));
    // The href property of a link is the full address in the browser, hence the comparison with
    // the file's URL and not with the relative name in the page.
    EXPECT_EQ(vu.value(QStringLiteral("suivante")).toString(), QUrl::fromLocalFile(page2).toString());
    // The script gives an empty text when there is no such link: the first page has none before
    // it.
    EXPECT_EQ(vu.value(QStringLiteral("precedente")).toString(), QString());

    ASSERT_TRUE(navigateur.Ouvre(page2)) << navigateur.erreur().toStdString();
    vu = navigateur.Evalue(examen).toObject();
    EXPECT_EQ(termes(vu), formes(398, kLignes));
    EXPECT_TRUE(vu.value(QStringLiteral("alignees")).toBool());
    EXPECT_EQ(vu.value(QStringLiteral("suivante")).toString(), QString());
    EXPECT_EQ(vu.value(QStringLiteral("precedente")).toString(), QUrl::fromLocalFile(page1).toString());
}

// The long lists (a concordance grouped by parts, the repeated segments, the specificities of a
// part) as a browser shows them: every row once and in order, in blocks of at most 50 rows laid
// out when they come into view, the columns of every block under those of the heading row.
TEST_F(SauvegardeTest, LongListsShowEveryRowOnceInAlignedBlocks)
{
    constexpr int kLignes = 1234;
    // `ligne` is a plain function pointer, so the lambdas that fill it may not capture anything.
    struct Cas {
        const char* feuille;
        QByteArray entete;               // the heading row, if any
        QByteArray (*ligne)(int);        // row i
        int titres;                      // a part heading before every `titres` rows (0: none)
    };
    const std::vector<Cas> cas{
        {"concordance.xsl", "",
         [](int i) { return "<cc><g><![CDATA[avant " + QByteArray::number(i) + "]]></g><p>forme" + QByteArray::number(i)
                            + "</p><d>apr\xc3\xa8s</d></cc>"; },
         300},
        {"segments.xsl", "<s><c>L</c><c>m12</c><c>F</c></s>",
         [](int i) { return "<l><c>2</c><c>forme" + QByteArray::number(i) + "</c><c>" + QByteArray::number(i % 7 + 2)
                            + "</c></l>"; },
         0},
        {"specif.xsl", "<sp><c>m116</c><c>F</c><c>f</c><c>S</c></sp>",
         [](int i) { return "<lsp><c>forme" + QByteArray::number(i) + "</c><c>9</c><c>4</c><c>+"
                            + QByteArray::number(i % 50) + "</c></lsp>"; },
         0},
    };
    for (size_t k = 0; k < cas.size(); ++k) {
        QByteArray contenu = "<contenu>\n<para><par>m98=auteur</par></para>\n" + cas[k].entete + "\n";
        for (int i = 0; i < kLignes; ++i) {
            // With 300, a heading comes before rows 0, 300, 600, 900 and 1200, so the concordance
            // has 1234 + 5 = 1239 rows. Its first row being a heading with a single cell, the
            // script takes the second one to measure the columns when there is no heading table.
            if (cas[k].titres && i % cas[k].titres == 0)
                contenu += "<cc><partie>partie" + QByteArray::number(i / cas[k].titres) + "</partie></cc>\n";
            contenu += cas[k].ligne(i) + "\n";
        }
        const QString nom = QStringLiteral("liste%1.xml").arg(k);
        EcritFichier(espace.travail + nom, contenu + "</contenu>\n");
        ajoute(nom, nom, QStringLiteral("tableau"), QStringLiteral("x"), nom, QString::fromLatin1(cas[k].feuille));
    }
    ASSERT_TRUE(rapport->Sauvegarde(destination)) << rapport->getErreur().toStdString();

    essai::SessionNavigateur navigateur;
    ASSERT_TRUE(navigateur.ok()) << navigateur.erreur().toStdString();
    // The rows' texts (a part heading as "#" and its name), each block's count of rows, and
    // whether the last row's cells stand under the first row's (or the heading row's).
    const QString examen = QStringLiteral(
        "(() => {"
        " const blocs = [...document.querySelectorAll('div.contenu div.bloc')];"
        " const lignes = blocs.flatMap(b => [...b.querySelectorAll('tr')]);"
        " const haut = document.querySelector('table.entete tr') || lignes[1];"
        " const bas = lignes[lignes.length - 1];"
        " const g = c => c.getBoundingClientRect().left;"
        " return { textes: lignes.map(r => r.querySelector('th') ? '#' + r.textContent"
        "                                 : [...r.cells].find(c => /forme/.test(c.textContent)).textContent),"
        "   tailles: blocs.map(b => b.querySelectorAll('tr').length),"
        "   visibilite: blocs.every(b => getComputedStyle(b).contentVisibility === 'auto'),"
        "   alignees: bas.cells.length === haut.cells.length"
        "     && [...bas.cells].every((c, j) => Math.abs(g(c) - g(haut.cells[j])) < 0.5) }; })()");
    for (size_t k = 0; k < cas.size(); ++k) {
        const QString page = destination + QStringLiteral("contenu/element%1.html").arg(k + 1);
        ASSERT_TRUE(navigateur.Ouvre(page)) << navigateur.erreur().toStdString();
        const QJsonObject vu = navigateur.Evalue(examen).toObject();
        ASSERT_FALSE(vu.isEmpty()) << cas[k].feuille << ": " << navigateur.erreur().toStdString();
        // The expected texts are built by the same rule as the content, so a row lost, doubled or
        // out of place shows up in a single comparison.
        QStringList attendus, vus;
        for (int i = 0; i < kLignes; ++i) {
            if (cas[k].titres && i % cas[k].titres == 0)
                attendus << QStringLiteral("#partie%1").arg(i / cas[k].titres);
            attendus << QStringLiteral("forme%1").arg(i);
        }
        for (const QJsonValue& v : vu.value(QStringLiteral("textes")).toArray())
            vus << v.toString();
        EXPECT_EQ(vus, attendus) << cas[k].feuille;
        // For 1239 rows there must be 24 full blocks and a last one of 39, 25 in all; for 1234
        // rows the last one has 34.
        int somme = 0, pleins = 0;
        const QJsonArray tailles = vu.value(QStringLiteral("tailles")).toArray();
        for (const QJsonValue& t : tailles) {
            somme += t.toInt();
            pleins += t.toInt() == 50;
        }
        EXPECT_EQ(somme, attendus.size()) << cas[k].feuille;
        EXPECT_EQ(pleins, attendus.size() / 50) << cas[k].feuille;  // every block full but the last
        EXPECT_EQ(tailles.size(), (attendus.size() + 49) / 50) << cas[k].feuille;
        EXPECT_TRUE(vu.value(QStringLiteral("visibilite")).toBool()) << cas[k].feuille;
        EXPECT_TRUE(vu.value(QStringLiteral("alignees")).toBool()) << cas[k].feuille;
    }
}

TEST_F(SauvegardeTest, TheGaugeGoesOnDuringASaveAndAcrossALongPage)
{
    QByteArray contenu = "<contenu>\n<para><par>m98=auteur</par></para>\n<tgsp><t>m14</t><c f=\"Hugo\"></c></tgsp>\n";
    // 20,000 rows make this element far longer than the others, so the gauge must move while that
    // one page is being written.
    for (int i = 0; i < 20000; ++i)
        contenu += "<tgsp><t><![CDATA[forme" + QByteArray::number(i) + "]]></t><c f=\"3\" spf=\"+2\"/></tgsp>\n";
    EcritFichier(espace.travail + QStringLiteral("spt.xml"), contenu + "</contenu>\n");
    construitRapportComplet();
    ajoute(QStringLiteral("Spécificités"), QStringLiteral("spt.xml"), QStringLiteral("tableau"), QStringLiteral("x"),
           QStringLiteral("Spécificités"), QStringLiteral("specif-totale.xsl"));
    std::vector<int32_t> pas;
    // Set before the save, to record each advance in order.
    rapport->AvanceJauge = [&pas](int32_t n) { pas.push_back(n); };
    ASSERT_TRUE(rapport->Sauvegarde(destination)) << rapport->getErreur().toStdString();
    // A zero at each end and at least one advance between them; it also makes front() and back()
    // valid.
    ASSERT_GE(pas.size(), 3u);
    EXPECT_EQ(pas.front(), 0);
    EXPECT_EQ(pas.back(), 0);
    int32_t somme = 0;
    // Leaves out the two zeros. Writing i + 1 < size avoids a subtraction on an unsigned size.
    for (size_t i = 1; i + 1 < pas.size(); ++i) {
        EXPECT_GT(pas[i], 0);
        somme += pas[i];
    }
    // The advances add up to exactly the total, so no rounding may be lost or counted twice
    // between the elements.
    EXPECT_EQ(somme, Rapport::kPasJauge);
    // The long page alone moves it several times: it is most of what the save reads.
    EXPECT_GE(pas.size(), 2u + 4u) << ::testing::PrintToString(pas);
}
