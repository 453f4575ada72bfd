/*
 * Checks EspaceTravail on real files in a temporary folder that plays the program's folder. The
 * constructor works out the paths from the program folder and a configured parent; Initialise then
 * creates, fills or moves the workspace, asking for a folder through one callback and reporting
 * through the other. Tests therefore lay out files first, run Initialise, then compare the disk
 * with the public path members. The last tests call the text helpers and file readers directly,
 * where a constructed object or a static call is enough and no workspace has to be set up.
 */
#include "EspaceTravail.h"

#include "TexteUtf8.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Google Test builds a new fixture for each test, so each one starts from its own empty program
// folder and leaves nothing for the next.
class WorkspaceTest : public ::testing::Test {
protected:
    // Ends with a slash because the tests append relative names to it by plain concatenation.
    QString programme() const { return m_dir.path() + u'/'; }
    static bool existe(const QString& chemin) { return QFileInfo::exists(chemin); }
    // Returns void because ASSERT_TRUE needs it. A failed write ends this helper but not the
    // calling test, which goes on with the failure recorded.
    static void ecrit(const QString& chemin, const QStringList& lignes)
    {
        // The parent folders are made first, so a test can write deep inside a workspace that
        // Initialise has not created yet.
        QDir().mkpath(QFileInfo(chemin).path());
        ASSERT_TRUE(quorix::EcritLignes(chemin, lignes));
    }
    static QStringList lit(const QString& chemin)
    {
        QStringList lignes;
        // EXPECT rather than ASSERT, since a function that returns a value cannot use the fatal
        // form. A file that cannot be read fails the test here and still gives back a list.
        EXPECT_TRUE(quorix::LitLignes(chemin, lignes)) << chemin.toStdString();
        return lignes;
    }
    // A choice that the test does not expect to be asked.
    static QString pasDeChoix(const QString&)
    {
        // The failure is recorded without stopping, then an empty path is returned, the same
        // answer as the cancelled choice in CancelledMoveKeepsTheRoot.
        ADD_FAILURE() << "folder choice asked";
        return QString();
    }

    // Lists files at every depth with their full paths, so that a stray copy is found wherever it
    // was put.
    static QStringList FichiersSous(const QString& dossier)
    {
        QStringList liste;
        QDirIterator it(dossier, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            liste << it.next();
        return liste;
    }

    // The folder and its content are deleted with the fixture.
    QTemporaryDir m_dir;
};

// With an empty configured parent the root goes directly under the program folder, and neither a
// folder choice nor a message is expected.
TEST_F(WorkspaceTest, FreshInstallationCreatesTheRootAndTheDefaultFiles)
{
    EspaceTravail espace(programme(), QString());
    QStringList messages;
    ASSERT_TRUE(espace.Initialise(pasDeChoix, [&](const QString& m) { messages << m; }));
    EXPECT_TRUE(messages.isEmpty());

    const QString racine = programme() + QStringLiteral("Q5Workspace/");
    EXPECT_EQ(espace.repWorkspace, racine);
    for (const char* sous : {"bin", "bin/utils", "rapport", "config", "config/profond", "docsexport", "txtrecod", "bases"})
        EXPECT_TRUE(QFileInfo(racine + QString::fromLatin1(sous)).isDir()) << sous;
    // The write test leaves nothing behind.
    EXPECT_EQ(QDir(racine).entryList(QDir::Files), QStringList());

    EXPECT_EQ(espace.repUtils, racine + QStringLiteral("bin/utils/"));
    EXPECT_EQ(espace.repProfond, racine + QStringLiteral("config/profond/"));
    EXPECT_EQ(espace.repBases, racine + QStringLiteral("bases/"));

    // The file on disk must match the built-in list, which shows that the defaults were really
    // written and not just held in memory.
    EXPECT_EQ(lit(espace.repProfond + QStringLiteral("encodages.txt")), EspaceTravail::LignesEncodagesDefaut());
    EXPECT_EQ(EspaceTravail::LignesEncodagesDefaut().first(), QStringLiteral("UTF-8 (>UTF-8>)"));
    const QStringList couleurs = lit(espace.repProfond + QStringLiteral("couleurs.txt"));
    ASSERT_EQ(couleurs.size(), 10);
    EXPECT_EQ(couleurs.first(), QStringLiteral("71 112 158"));
    EXPECT_EQ(couleurs.last(), QStringLiteral("162 151 181"));
    // The file keeps the escapes as text, a backslash followed by a letter; they become control
    // characters when loaded, as the delimsFixes checks below show.
    EXPECT_EQ(lit(espace.repProfond + QStringLiteral("delimsfixes.txt")),
              (QStringList{QStringLiteral("<&>\\n¶"), QStringLiteral(" \\t\\r")}));

    QFile f(espace.repProfond + QStringLiteral("delimsfixes.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read as raw bytes because a list of lines shows neither the byte order mark nor the line
    // ends. Expected are the UTF-8 mark EF BB BF, the pilcrow as C2 B6, and CR LF after both
    // lines, the last included.
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF<&>\\n\xC2\xB6\r\n \\t\\r\r\n"));

    EXPECT_EQ(espace.delimsFixes1, QStringLiteral("<&>\n¶"));
    EXPECT_EQ(espace.delimsFixes2, QStringLiteral(" \t\r"));
    EXPECT_EQ(espace.listeEncodages, EspaceTravail::LignesEncodagesDefaut());
}

// The files are laid down before Initialise runs, so the test shows which ones it respects, which
// it deletes and which it adds beside them.
TEST_F(WorkspaceTest, ExistingFilesAreKeptAndLeftOversCleared)
{
    const QString racine = programme() + QStringLiteral("Q5Workspace/");
    ecrit(racine + QStringLiteral("config/profond/delimsfixes.txt"), {"a\\nb\\nc"});
    ecrit(racine + QStringLiteral("config/profond/encodages.txt"), {"UTF-8", "ISO-8859-1"});
    ecrit(racine + QStringLiteral("docsexport/garde.csv"), {"x"});
    ecrit(racine + QStringLiteral("bin/utils/InventOut1.txt"), {"vieux"});

    EspaceTravail espace(programme(), QString());
    ASSERT_TRUE(espace.Initialise(pasDeChoix, {}));
    EXPECT_EQ(espace.delimsFixes1, QStringLiteral("a\nb\\nc"));  // only the first escape of each kind
    EXPECT_EQ(espace.delimsFixes2, QString());                   // no second line
    // The user's two encodings must come back as they are, without the default list being merged
    // in.
    EXPECT_EQ(espace.listeEncodages, (QStringList{"UTF-8", "ISO-8859-1"}));
    EXPECT_TRUE(existe(racine + QStringLiteral("docsexport/garde.csv")));
    // InventOut1.txt is a left-over work file in bin/utils and has to go, whereas garde.csv in
    // docsexport, also written before the start, has to stay.
    EXPECT_FALSE(existe(racine + QStringLiteral("bin/utils/InventOut1.txt")));
    EXPECT_TRUE(existe(racine + QStringLiteral("config/profond/couleurs.txt")));
    // An existing root gets the folders it lacks, the report's and the transcoder's among them.
    for (const char* sous : {"rapport", "txtrecod", "bases"})
        EXPECT_TRUE(QFileInfo(racine + QString::fromLatin1(sous)).isDir()) << sous;

    // An empty exports folder is removed and made again.
    QDir(racine + QStringLiteral("docsexport")).removeRecursively();
    // The folder is put back empty, unlike the first run where garde.csv was in it. The second
    // Initialise on the same object must still succeed and end with the folder present.
    QDir().mkpath(racine + QStringLiteral("docsexport"));
    ASSERT_TRUE(espace.Initialise(pasDeChoix, {}));
    EXPECT_TRUE(QFileInfo(racine + QStringLiteral("docsexport")).isDir());
}

// The configured parent is joined to the root's name without adding a separator: ".../ailleurs"
// gives ".../ailleursQ5Workspace/", a sibling folder, while ".../ailleurs/" gives a root inside
// it. Adding the slash in the code would move the workspace of anyone configured without it.
TEST_F(WorkspaceTest, ConfiguredParentIsAPrefixAsRead)
{
    const QString parent = programme() + QStringLiteral("ailleurs");
    EspaceTravail espace(programme(), parent);
    ASSERT_TRUE(espace.Initialise(pasDeChoix, {}));
    EXPECT_EQ(espace.repWorkspace, parent + QStringLiteral("Q5Workspace/"));
    EXPECT_TRUE(QFileInfo(parent + QStringLiteral("Q5Workspace/bin")).isDir());

    EspaceTravail avecSeparateur(programme(), parent + u'/');
    ASSERT_TRUE(avecSeparateur.Initialise(pasDeChoix, {}));
    EXPECT_EQ(avecSeparateur.repWorkspace, parent + QStringLiteral("/Q5Workspace/"));
}

// Follows the whole fallback: the write fails, the message is given, a folder is asked for, and
// the installed workspace is copied into the chosen place beside the files already there.
TEST_F(WorkspaceTest, UnwritableRootIsMovedToTheChosenFolder)
{
    // The program's own workspace, as installed.
    ecrit(programme() + QStringLiteral("Q5Workspace/bin/utils/facalc"), {"outil"});
    ecrit(programme() + QStringLiteral("Q5Workspace/config/bebal.xtx"), {"FR"});
    // The configured root is a plain file: nothing can be written under it.
    const QString parent = programme() + QStringLiteral("bloque/");
    ecrit(parent + QStringLiteral("Q5Workspace"), {"pas un dossier"});
    // No final slash here, yet the expected root is "choisi/Q5Workspace/": a chosen folder gets
    // its separator, unlike a configured parent.
    const QString choisi = programme() + QStringLiteral("choisi");
    ASSERT_TRUE(QDir().mkpath(choisi));
    ecrit(choisi + QStringLiteral("/Q5Workspace/config/bebal.xtx"), {"EN"});

    EspaceTravail espace(programme(), parent);
    QStringList messages;
    QString depart;
    ASSERT_TRUE(espace.Initialise(
        [&](const QString& d) {
            depart = d;
            return choisi;
        },
        [&](const QString& m) { messages << m; }));

    const QString racine = choisi + QStringLiteral("/Q5Workspace/");
    // Comparing the whole list also proves that the message comes once, and names the root that
    // failed.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Impossible d'écrire sur ") + parent
                                    + QStringLiteral("Q5Workspace/")});
    // The folder choice is handed the failed root.
    EXPECT_EQ(depart, parent + QStringLiteral("Q5Workspace/"));
    EXPECT_EQ(espace.repWorkspace, racine);
    // Every derived path must follow the root. One left out of the update would still point under
    // the blocked location.
    for (const QString& rep : {espace.repBin, espace.repUtils, espace.repRapport, espace.repConfig,
                               espace.repDocsExport, espace.repBases, espace.repProfond,
                               espace.repTxtRecod})
        EXPECT_TRUE(rep.startsWith(racine)) << rep.toStdString();
    EXPECT_TRUE(existe(espace.repUtils + QStringLiteral("facalc")));
    // No such file was laid down in either workspace, so its presence shows that the defaults are
    // still written after the move.
    EXPECT_TRUE(existe(espace.repProfond + QStringLiteral("delimsfixes.txt")));
    // A name already taken keeps its file; the copy gets another name.
    EXPECT_EQ(lit(espace.repConfig + QStringLiteral("bebal.xtx")), QStringList{"EN"});
    EXPECT_EQ(lit(espace.repConfig + QStringLiteral("bebal (2).xtx")), QStringList{"FR"});
}

// An empty answer means the user cancelled. The choice must not be asked again, and the paths keep
// the configured root; the result of Initialise is left unchecked here.
TEST_F(WorkspaceTest, CancelledMoveKeepsTheRoot)
{
    const QString parent = programme() + QStringLiteral("bloque/");
    ecrit(parent + QStringLiteral("Q5Workspace"), {"pas un dossier"});
    EspaceTravail espace(programme(), parent);
    int demandes = 0;
    espace.Initialise(
        [&](const QString&) {
            ++demandes;
            return QString();
        },
        {});
    EXPECT_EQ(demandes, 1);
    EXPECT_EQ(espace.repWorkspace, parent + QStringLiteral("Q5Workspace/"));
}

// The chosen folder is the program folder itself, so source and destination of the copy are the
// same workspace. Without a guard, bebal.xtx would meet its own name and be duplicated as "bebal
// (2).xtx".
TEST_F(WorkspaceTest, MoveIntoTheProgramFolderCopiesNothingOntoItself)
{
    ecrit(programme() + QStringLiteral("Q5Workspace/config/bebal.xtx"), {"FR"});
    EspaceTravail espace(programme(), QString());
    // The lambda returns the path without a final slash, so this also checks that the comparison
    // of the two roots does not depend on how the folder is spelled.
    const QString nouvelle = espace.CopieEspaceTravail(
        programme() + QStringLiteral("autre/Q5Workspace/"), [&](const QString&) { return m_dir.path(); });
    EXPECT_EQ(nouvelle, programme() + QStringLiteral("Q5Workspace/"));
    EXPECT_FALSE(existe(programme() + QStringLiteral("Q5Workspace/config/bebal (2).xtx")));
}

// The constructor alone must complete the program folder with a slash and derive the other paths
// from it; Initialise is not called, and the object is const.
TEST_F(WorkspaceTest, ProgramFolderWithoutFinalSeparator)
{
    const EspaceTravail espace(m_dir.path(), QString());
    EXPECT_EQ(espace.repProgramme, programme());
    EXPECT_EQ(espace.repWorkspace, programme() + QStringLiteral("Q5Workspace/"));
    EXPECT_EQ(espace.fichierEncodDispo, programme() + QStringLiteral("encodDispo.txt"));
}

TEST_F(WorkspaceTest, TheWriteTestLeavesTheUsersFilesAlone)
{
    // A file of the user's under the name an earlier version used.
    ecrit(programme() + QStringLiteral("test.txt"), {"mes notes"});
    EXPECT_TRUE(EspaceTravail::TestEcriture(programme()));
    EXPECT_EQ(lit(programme() + QStringLiteral("test.txt")), QStringList{"mes notes"});
    // An exact list rather than a search: any probe file left by the write test would show up
    // beside test.txt.
    EXPECT_EQ(QDir(programme()).entryList(QDir::Files), QStringList{"test.txt"});
    // A folder that does not exist counts as not writable.
    EXPECT_FALSE(EspaceTravail::TestEcriture(programme() + QStringLiteral("absent/")));
}

// A root elsewhere takes the installed configuration, styles, illustrations and tools, but no work
// files. Here the location is writable, so no choice is asked, unlike the move tested above.
TEST_F(WorkspaceTest, ANewWorkspaceElsewhereIsFilledFromTheInstalledOne)
{
    const QString installe = programme() + QStringLiteral("Q5Workspace/");
    ecrit(installe + QStringLiteral("config/bebal.xtx"), {"FR"});
    ecrit(installe + QStringLiteral("config/profond/version.txt"), {"5.10"});
    ecrit(installe + QStringLiteral("bin/styles/commun.xsl"), {"xsl"});
    ecrit(installe + QStringLiteral("bin/illustrations/logo.svg"), {"svg"});
    ecrit(installe + QStringLiteral("bin/utils/facalc"), {"outil"});
    // The owner's execute bit is set on the source because the copy has to keep it: a tool copied
    // without it could not be run.
    QFile(installe + QStringLiteral("bin/utils/facalc"))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Work files of the installed workspace are the user's, not the installation's.
    ecrit(installe + QStringLiteral("bin/utils/cadon.txt"), {"table"});
    ecrit(installe + QStringLiteral("rapport/conc0.xml"), {"<contenu/>"});
    ecrit(installe + QStringLiteral("bases/hugo/hugo.par"), {"hugo"});

    const QString parent = programme() + QStringLiteral("vide/");
    ASSERT_TRUE(QDir().mkpath(parent));
    const QString racine = parent + QStringLiteral("Q5Workspace/");
    // Put in the new root before the start, under the same name as an installed file, to check
    // that filling the root does not overwrite it.
    ecrit(racine + QStringLiteral("bin/styles/commun.xsl"), {"le mien"});
    EspaceTravail espace(programme(), parent);
    ASSERT_TRUE(espace.Initialise(pasDeChoix, {}));

    EXPECT_EQ(lit(racine + QStringLiteral("config/bebal.xtx")), QStringList{"FR"});
    EXPECT_EQ(espace.LitFichierVersion(), QStringLiteral("5.10"));
    EXPECT_TRUE(existe(racine + QStringLiteral("bin/illustrations/logo.svg")));
    EXPECT_TRUE(QFileInfo(racine + QStringLiteral("bin/utils/facalc")).isExecutable());
    EXPECT_EQ(lit(racine + QStringLiteral("bin/styles/commun.xsl")), QStringList{"le mien"});
    // The last entry is the hugo folder inside bases: bases itself is always created, so testing
    // that one would prove nothing.
    for (const char* f : {"bin/utils/cadon.txt", "rapport/conc0.xml", "bases/hugo"})
        EXPECT_FALSE(existe(racine + QLatin1String(f))) << f;

    // The program's own workspace copies nothing onto itself.
    EspaceTravail propre(programme(), QString());
    ASSERT_TRUE(propre.Initialise(pasDeChoix, {}));
    // A copy made beside a taken name carries " (2)" before its extension, so searching for " ("
    // reveals any self-copy, at whatever depth.
    EXPECT_EQ(FichiersSous(installe).filter(QStringLiteral(" (")), QStringList());
}

TEST_F(WorkspaceTest, Unescaping)
{
    // In C++ source "\\n" is the two characters backslash and n. Each kind of escape is replaced
    // once, so the second one in "a\\nb\\nc" stays as text. A doubled backslash is no escape of
    // its own: in "\\\\n" the first backslash stays and the second joins the n to make a line
    // feed. A lone final backslash is kept.
    const std::pair<QString, QString> cas[] = {
        {"", ""},
        {"abc", "abc"},
        {"a\\nb\\nc", "a\nb\\nc"},
        {"\\t\\r\\n", "\t\r\n"},
        {" \\t\\r", " \t\r"},
        {"\\", "\\"},
        {"x\\", "x\\"},
        {"\\\\n", "\\\n"},
    };
    for (const auto& [texte, attendu] : cas)
        EXPECT_EQ(EspaceTravail::Desechappe(texte), attendu) << texte.toStdString();
}

TEST_F(WorkspaceTest, LineSplitting)
{
    struct Cas {
        QString ligne;
        QString separateurs;
        QStringList champs;
    };
    // A separator closes a field, so a final one adds no empty field: "a\t" gives one field and
    // "\t" a single empty one, whereas "a\t\tb" keeps its empty middle. Each character of the
    // second string separates on its own, and with none the line stays whole.
    const Cas cas[] = {
        {"a\t\tb", "\t", {"a", "", "b"}},
        {"a\t", "\t", {"a"}},
        {"\ta", "\t", {"", "a"}},
        {"", "\t", {}},
        {"\t", "\t", {""}},
        {"a;b,c", ";,", {"a", "b", "c"}},
        {"abc", "", {"abc"}},
    };
    for (const Cas& c : cas) {
        // The list already holds an entry to show that DecoupeLigne appends to it, and that its
        // result counts the added fields and not the list's size.
        QStringList champs{"avant"};
        const int32_t n = EspaceTravail::DecoupeLigne(c.ligne, c.separateurs, champs);
        EXPECT_EQ(n, c.champs.size()) << c.ligne.toStdString();
        EXPECT_EQ(champs, QStringList{"avant"} + c.champs) << c.ligne.toStdString();
    }
}

TEST_F(WorkspaceTest, AvailableEncodingsStopAtTheFirstEmptyLine)
{
    EspaceTravail espace(programme(), QString());
    EXPECT_EQ(espace.fichierEncodDispo, programme() + QStringLiteral("encodDispo.txt"));
    // A recognisable entry, so that a missing file leaving the list alone can be told from one
    // that empties it.
    espace.encodagesDisponibles = {{"garde", "rien"}};
    EXPECT_TRUE(espace.LitEncodDispo());  // no file: the list stays
    EXPECT_EQ(espace.encodagesDisponibles.size(), 1u);

    using P = std::pair<QString, QString>;
    // Covers a third field, which is dropped, a missing second one, which becomes empty, and a
    // repeated name, which is kept. CP1252 comes after the empty line and is not read.
    ecrit(espace.fichierEncodDispo, {"UTF-8\tUnicode\tplus", "latin1", "UTF-8\tencore", "",
                                     "CP1252\tWindows"});
    EXPECT_TRUE(espace.LitEncodDispo());
    EXPECT_EQ(espace.encodagesDisponibles,
              (std::vector<P>{{"UTF-8", "Unicode"}, {"latin1", ""}, {"UTF-8", "encore"}}));

    // An empty name before the tab stops the reading just as an empty line does, so UTF-8 on the
    // next line is not reached. The list ends empty, which also shows that the earlier entries are
    // replaced.
    ecrit(espace.fichierEncodDispo, {"\tsans nom", "UTF-8\tUnicode"});
    EXPECT_TRUE(espace.LitEncodDispo());
    EXPECT_TRUE(espace.encodagesDisponibles.empty());
}

TEST_F(WorkspaceTest, VersionIsTheFirstLineOrEmpty)
{
    EspaceTravail espace(programme(), QString());
    EXPECT_EQ(espace.LitFichierVersion(), QString());
    // Initialise has not run, so config/profond does not exist yet; ecrit creates it from the path
    // the constructor set.
    ecrit(espace.repProfond + QStringLiteral("version.txt"), {"Quorix 5.10", "second"});
    EXPECT_EQ(espace.LitFichierVersion(), QStringLiteral("Quorix 5.10"));
}

}  // namespace
