/*
 * Checks how the program's settings go from quorix5.ini to memory and back. Tests work in a
 * temporary folder: they write lines, let a Configuration read them, have it rewrite the file and
 * compare the new lines with the settings in memory. Reading replaces unusable values and notes
 * some of those replacements in Replis(), and rewriting stores the values used, so a second read
 * has nothing to report. The last test covers LitReglagesDemarrage, a separate reader for two
 * start-up settings that follows rules of its own.
 */
#include "Configuration.h"

#include "TexteUtf8.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder and no
// configuration file.
class ConfigTest : public ::testing::Test {
protected:
    // Ends with a slash, the form in which most tests hand the folder to Configuration.
    QString dossier() const { return m_dir.path() + u'/'; }
    QString chemin() const { return dossier() + QStringLiteral("quorix5.ini"); }

    // A failed ASSERT leaves this helper but not the test that called it.
    void ecrit(const QStringList& lignes) { ASSERT_TRUE(quorix::EcritLignes(chemin(), lignes)); }
    QStringList lit() const
    {
        QStringList lignes;
        EXPECT_TRUE(quorix::LitLignes(chemin(), lignes));
        return lignes;
    }
    // Reads `lignes` as the configuration file and rewrites it.
    QStringList relit(const QStringList& lignes, Configuration& config, int32_t panneau = 350)
    {
        ecrit(lignes);
        EXPECT_TRUE(config.LitConfiguration());
        EXPECT_TRUE(config.EcritConfiguration(panneau));
        return lit();
    }
    // Returns the value of the last line with this key. "<absent>" tells a missing key from one
    // with an empty value. The key must start the line with its equals sign right after it, which
    // holds for rewritten lines but not for input with blanks.
    static QString valeurDe(const QStringList& lignes, const QString& cle)
    {
        QString trouve = QStringLiteral("<absent>");
        for (const QString& l : lignes)
            if (l.startsWith(cle + u'='))
                trouve = l.mid(cle.size() + 1);
        return trouve;
    }

    QTemporaryDir m_dir;
};

TEST_F(ConfigTest, MissingFileGetsTheDefaultFileThenIsRead)
{
    Configuration config(dossier());
    ASSERT_EQ(config.cheminConfiguration, chemin());
    // A missing file is not a failure: the default file is created, then read like any other.
    EXPECT_TRUE(config.LitConfiguration());

    const QStringList lignes = lit();
    // The default file has 32 lines, while a rewrite has 31 of its own plus the kept keys. The two
    // counts are not interchangeable.
    ASSERT_EQ(lignes.size(), 32);
    EXPECT_EQ(lignes.first(), QStringLiteral("firstUtilisation=true"));
    EXPECT_EQ(lignes[1], QStringLiteral("repertoireWorkSpace="));
    EXPECT_EQ(lignes[9], QStringLiteral("couleurTresse=030144255"));
    EXPECT_EQ(lignes[24], QStringLiteral("couleurAxesAFC=0x00FF8000"));
    EXPECT_EQ(lignes.last(), QStringLiteral("tailleAxesAFC=1"));

    QFile f(chemin());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    // The literal is cut after \xBF because the f that follows is a hexadecimal digit and would be
    // taken as part of the escape.
    EXPECT_TRUE(octets.startsWith("\xEF\xBB\xBF" "firstUtilisation=true\r\n"));
    // As many line ends as lines, so the last line is closed too.
    EXPECT_EQ(octets.count("\r\n"), 32);

    // The default file itself holds a width below the floor of 400. It is raised in memory on
    // reading.
    EXPECT_EQ(config.tailleInitialePanneauFond, 400);  // 350 in the file
    EXPECT_EQ(config.couleurTresse, 30144255u);         // decimal despite the leading 0
    EXPECT_EQ(config.couleurAxesAFC, 0x00FF8000u);
    EXPECT_EQ(config.couleurFondAFCParties, 0x0080FFFFu);
    EXPECT_EQ(config.taillePoliceResultats, 13);
    EXPECT_EQ(config.nomFonteAFCTermes, QStringLiteral("Arial Unicode MS"));
    EXPECT_EQ(config.carteSectionsLgBoites, 15);
    EXPECT_EQ(config.carteSectionsNbBoitesLigne, 50);
    EXPECT_TRUE(config.imageSplash);
    EXPECT_FALSE(config.topoTex);
    EXPECT_TRUE(config.workInProgress);
    EXPECT_TRUE(config.firstUtilisation);
    EXPECT_EQ(config.langueInterface, QStringLiteral("EN"));
    EXPECT_EQ(config.parentWorkspace, QString());
}

TEST_F(ConfigTest, RewriteWritesTheOwnLinesInOrderThenTheKeptKeys)
{
    Configuration config(dossier());
    ASSERT_TRUE(config.LitConfiguration());
    config.directionTexte = QStringLiteral("DG");
    // 275 is below the floor applied on reading, yet it is written unchanged. The floor acts when
    // the file is read again, hence the 400 at the end of this test.
    ASSERT_TRUE(config.EcritConfiguration(275));

    // The 31 own lines in the writer's fixed order, then the kept keys. A colour with a known name
    // is written by that name, others as $ and eight hexadecimal digits: the decimal 030144255 of
    // the default file comes back as $01CBF6FF, the same number. imageSplash is a boolean in
    // memory, and true is written as 3000.
    const QStringList attendues{
        "imageSplash=3000",
        "topoTex=false",
        "workInProgress=true",
        "langueInterface=EN",
        "directionTexte=DG",
        "encodageParDefaut=UTF-8",
        "repertoireOrig=.",
        "policeResultats=Arial Unicode MS",
        "taillePoliceResultats=13",
        "policeInterface=Arial Unicode MS",
        "taillePoliceInterface=13",
        "carteSectionsLgBoites=15",
        "carteSectionsNbBoitesLigne=50",
        "couleurFondGraphiques=clWhite",
        "tailleInitialePanneauFond=275",
        "couleurFondAFCParties=$0080FFFF",
        "couleurCadreAFCParties=clBlack",
        "couleurTexteAFCParties=clBlack",
        "couleurFondAFCClasses=clGray",
        "couleurCadreAFCClasses=clBlack",
        "couleurTexteAFCClasses=clBlack",
        "couleurTexteAFCTermes=clBlack",
        "couleurAxesAFC=$00FF8000",
        "tailleFonteAFCParties=13",
        "nomFonteAFCParties=Arial Unicode MS",
        "tailleFonteAFCClasses=13",
        "nomFonteAFCClasses=Arial Unicode MS",
        "tailleFonteAFCTermes=13",
        "nomFonteAFCTermes=Arial Unicode MS",
        "tailleAxesAFC=1",
        "couleurTresse=$01CBF6FF",
        // kept from the file that was read
        "firstUtilisation=true",
        "repertoireWorkSpace=",
    };
    EXPECT_EQ(lit(), attendues);

    // What was written reads back to the same settings.
    Configuration relue(dossier());
    ASSERT_TRUE(relue.LitConfiguration());
    EXPECT_EQ(relue.couleurTresse, config.couleurTresse);
    EXPECT_EQ(relue.couleurFondAFCClasses, config.couleurFondAFCClasses);
    EXPECT_EQ(relue.directionTexte, QStringLiteral("DG"));
    EXPECT_EQ(relue.tailleInitialePanneauFond, 400);
}

TEST_F(ConfigTest, KnownKeysTheWriterDoesNotOwnSurviveARewriteOtherLinesGo)
{
    Configuration config(dossier());
    const QStringList lignes = relit({"maCle=une valeur", "Q5Workspace=/data/moi/", "garbage line",
                                      "firstUtilisation=false", "corpusParDefaut=", "langueInterface=FR",
                                      "\x01#%=?", "maCle=la derniere"},
                                     config);
    // 31 own lines and 3 kept ones. langueInterface belongs to the writer, so it is among the 31.
    // Both maCle lines, the line without an equals sign and the one with an unknown key are
    // dropped.
    ASSERT_EQ(lignes.size(), 34);
    // Kept keys follow the order of the file that was read, and one with an empty value is kept as
    // well.
    EXPECT_EQ(lignes.mid(31), (QStringList{"Q5Workspace=/data/moi/", "firstUtilisation=false", "corpusParDefaut="}));
    EXPECT_EQ(config.parentWorkspace, QStringLiteral("/data/moi/"));
    EXPECT_FALSE(config.firstUtilisation);

    // Kept keys are written from the settings in memory.
    config.parentWorkspace = QStringLiteral("/ailleurs/");
    config.corpusParDefaut = QStringLiteral("a.par");
    // The values changed in memory replace those read, so a kept line is not a plain copy of the
    // old text.
    ASSERT_TRUE(config.EcritConfiguration(400));
    EXPECT_EQ(valeurDe(lit(), "Q5Workspace"), QStringLiteral("/ailleurs/"));
    EXPECT_EQ(valeurDe(lit(), "corpusParDefaut"), QStringLiteral("a.par"));
}

// Each value not used as written is reported with the value used instead, and only once: the
// rewritten file holds what was used.
TEST_F(ConfigTest, ValuesNotUsedAsWrittenAreReportedOnceWithTheValueUsed)
{
    struct Cas {
        const char* ligne;
        const char* lue;       // nullptr: nothing reported
        const char* utilisee;  // the value in memory, then on the rewritten line
    };
    // Two rules meet here. A text that does not convert takes the key's fallback (abc gives 12),
    // while a number outside the range takes the nearest bound (-1 gives 6, 500 gives 72). So
    // 2147483647 becomes 72, but one more no longer converts and gives 12. The floors of 10 for
    // the boxes and 400 for the panel are applied without a report, unlike the box maxima of 25
    // and 100.
    const Cas cas[] = {
        {"taillePoliceResultats=abc", "abc", "12"},
        {"taillePoliceResultats=-1", "-1", "6"},
        {"taillePoliceInterface=0", "0", "6"},
        {"taillePoliceInterface=2147483647", "2147483647", "72"},
        {"taillePoliceInterface=2147483648", "2147483648", "12"},  // beyond 32 bits: does not convert
        {"tailleFonteAFCTermes=1.5", "1.5", "12"},
        {"tailleFonteAFCClasses=500", "500", "72"},
        {"taillePoliceResultats=72", nullptr, "72"},
        {"tailleFonteAFCParties=6", nullptr, "6"},
        {"carteSectionsLgBoites=1000", "1000", "25"},
        {"carteSectionsNbBoitesLigne=5000", "5000", "100"},
        {"carteSectionsNbBoitesLigne=100", nullptr, "100"},
        {"carteSectionsLgBoites=3", nullptr, "10"},  // the floor of the file's own values
        {"carteSectionsLgBoites=x", "x", "10"},
        {"tailleInitialePanneauFond=20", nullptr, "400"},
        {"tailleInitialePanneauFond=large", "large", "400"},
        {"tailleAxesAFC=épais", "épais", "1"},
        // The axis width within the map dialog's 1 to 20 pixels: a wider one paints the map over.
        {"tailleAxesAFC=100000", "100000", "20"},
        {"tailleAxesAFC=0", "0", "1"},
        {"tailleAxesAFC=-4", "-4", "1"},
        {"tailleAxesAFC=20", nullptr, "20"},
        {"couleurFondGraphiques=bleu", "bleu", "clWhite"},
        {"couleurTresse=4294967296", "4294967296", "clBlack"},
        {"topoTex=oui", nullptr, "false"},  // booleans read every text by their rule
    };
    for (const Cas& c : cas) {
        const QString ligne = QString::fromUtf8(c.ligne);
        const QString cle = ligne.section(u'=', 0, 0);
        Configuration config(dossier());
        // One line is the whole file, so the other keys are absent. The single report expected
        // below also shows that an absent key is not reported.
        const QStringList lignes = relit({ligne}, config, 400);
        if (c.lue) {
            // ASSERT, because the next lines read element 0, which must exist.
            ASSERT_EQ(config.Replis().size(), 1u) << c.ligne;
            EXPECT_EQ(config.Replis()[0].cle, cle);
            EXPECT_EQ(config.Replis()[0].lue, QString::fromUtf8(c.lue));
            EXPECT_EQ(config.Replis()[0].utilisee, QString::fromUtf8(c.utilisee));
        } else {
            EXPECT_TRUE(config.Replis().empty()) << c.ligne;
        }
        // The line in the file must carry the same text as the report's utilisee.
        EXPECT_EQ(valeurDe(lignes, cle), QString::fromUtf8(c.utilisee)) << c.ligne;
        Configuration relue(dossier());
        ASSERT_TRUE(relue.LitConfiguration());
        EXPECT_TRUE(relue.Replis().empty()) << c.ligne;
    }
    // The default file is used as it stands, and several reports keep the reading order.
    Configuration neuve(dossier());
    // The loop left a file behind. Removing it makes the next read create and use the default one.
    QFile::remove(chemin());
    ASSERT_TRUE(neuve.LitConfiguration());
    EXPECT_TRUE(neuve.Replis().empty());
    // The same object reads a second file. Its lines put tailleFonteAFCTermes first, yet the
    // reports below come in the order in which Configuration reads its keys.
    relit({"tailleFonteAFCTermes=0", "taillePoliceResultats=z", "couleurAxesAFC=?"}, neuve);
    ASSERT_EQ(neuve.Replis().size(), 3u);
    EXPECT_EQ(neuve.Replis()[0].cle, "taillePoliceResultats");
    EXPECT_EQ(neuve.Replis()[1].cle, "couleurAxesAFC");
    EXPECT_EQ(neuve.Replis()[2].cle, "tailleFonteAFCTermes");
}

TEST_F(ConfigTest, ValuesReadAndWrittenBack)
{
    struct Cas {
        QStringList lignes;
        const char* cle;
        const char* ecrit;  // value on the rewritten line
    };
    // An absent or empty key takes a fallback that can differ from the default file: 12 and not 13
    // for font sizes, clRed and not $00FF8000 for the axes, MS Sans Serif and not Arial Unicode MS
    // for the classes. Each boolean has its own rule: topoTex needs exactly "true", so TRUE gives
    // false, while workInProgress stays true for "non". For a repeated key the last line wins.
    // Colours come back in one form whatever their notation: $ff and 255 both become clRed.
    const Cas cas[] = {
        {{"imageSplash=0"}, "imageSplash", "0"},
        {{"imageSplash=false"}, "imageSplash", "0"},
        {{"imageSplash=1500"}, "imageSplash", "3000"},
        {{"imageSplash="}, "imageSplash", "3000"},
        {{"topoTex=TRUE"}, "topoTex", "false"},
        {{"topoTex=true"}, "topoTex", "true"},
        {{"workInProgress=non"}, "workInProgress", "true"},
        {{"workInProgress=false"}, "workInProgress", "false"},
        {{"carteSectionsLgBoites=3"}, "carteSectionsLgBoites", "10"},
        {{}, "carteSectionsNbBoitesLigne", "10"},
        {{"carteSectionsNbBoitesLigne=77"}, "carteSectionsNbBoitesLigne", "77"},
        {{"langueInterface="}, "langueInterface", "EN"},
        {{"langueInterface=FR", "langueInterface=ZH"}, "langueInterface", "ZH"},
        {{"directionTexte=DG"}, "directionTexte", "DG"},
        {{"policeResultats="}, "policeResultats", "Arial Unicode MS"},
        {{"taillePoliceInterface=", "taillePoliceResultats=9"}, "taillePoliceInterface", "12"},
        {{"taillePoliceResultats=9"}, "taillePoliceResultats", "9"},
        {{"nomFonteAFCClasses="}, "nomFonteAFCClasses", "MS Sans Serif"},
        {{"tailleFonteAFCTermes="}, "tailleFonteAFCTermes", "12"},
        {{"tailleAxesAFC="}, "tailleAxesAFC", "1"},
        {{"couleurAxesAFC="}, "couleurAxesAFC", "clRed"},
        {{"couleurTresse="}, "couleurTresse", "clBlack"},
        {{"couleurFondGraphiques=clwhite"}, "couleurFondGraphiques", "clWhite"},
        {{"couleurFondGraphiques=0x00F0fbFF"}, "couleurFondGraphiques", "clCream"},
        {{"couleurFondGraphiques=$ff"}, "couleurFondGraphiques", "clRed"},
        {{"couleurFondGraphiques=255"}, "couleurFondGraphiques", "clRed"},
        {{"couleurFondGraphiques=-1"}, "couleurFondGraphiques", "$FFFFFFFF"},
        {{"couleurFondGraphiques=$12345678"}, "couleurFondGraphiques", "$12345678"},
        {{"  langueInterface \t= FR=BE  "}, "langueInterface", "FR=BE"},
        // values that do not convert take the key's fallback
        {{"taillePoliceResultats=abc"}, "taillePoliceResultats", "12"},
        {{"tailleFonteAFCParties=1.5"}, "tailleFonteAFCParties", "12"},
        {{"tailleInitialePanneauFond=99999999999"}, "tailleInitialePanneauFond", "400"},
        {{"carteSectionsLgBoites=x"}, "carteSectionsLgBoites", "10"},
        {{"couleurFondGraphiques=bleu"}, "couleurFondGraphiques", "clWhite"},
        {{"couleurAxesAFC=$GG"}, "couleurAxesAFC", "clRed"},
        {{"couleurFondAFCParties=0x123456789"}, "couleurFondAFCParties", "$0080FFFF"},
        {{"couleurTresse=4294967296"}, "couleurTresse", "clBlack"},
    };
    for (const Cas& c : cas) {
        // A new object per case, so that no setting is carried over from the previous one.
        Configuration config(dossier());
        const QStringList lignes = relit(c.lignes, config, 400);
        EXPECT_EQ(valeurDe(lignes, c.cle), QString::fromUtf8(c.ecrit))
            << c.lignes.join(" | ").toStdString();
    }
}

TEST_F(ConfigTest, LeftPanelWidthIsBoundedOnRead)
{
    // 399 and 400 sit on either side of the floor, 650 shows that a larger width is kept, and the
    // empty text takes the fallback, which equals the floor.
    for (const auto& [texte, attendu] : {std::pair{"20", 400}, {"399", 400}, {"650", 650}, {"", 400}}) {
        ecrit({QStringLiteral("tailleInitialePanneauFond=") + texte});
        Configuration config(dossier());
        config.LitConfiguration();
        EXPECT_EQ(config.tailleInitialePanneauFond, attendu) << texte;
    }
}

TEST_F(ConfigTest, DefaultButtonLeavesTheSettingsInMemory)
{
    Configuration config(dossier());
    relit({"langueInterface=FR", "topoTex=true"}, config);
    // Replaces the file but not the settings: until the next read, memory still says FR and true
    // while the file holds the defaults.
    ASSERT_TRUE(config.EcritConfigurationDefaut());
    EXPECT_EQ(lit(), Configuration::LignesDefaut());
    EXPECT_EQ(config.langueInterface, QStringLiteral("FR"));
    EXPECT_TRUE(config.topoTex);
}

TEST_F(ConfigTest, UnreadableFileGivesTheDefaultSettingsAndFailsToWrite)
{
    // A folder with the file's name can be neither read nor written as a file. Unlike removed
    // permissions, this also holds when the tests run as root.
    ASSERT_TRUE(QDir(dossier()).mkdir(QStringLiteral("quorix5.ini")));
    Configuration config(dossier());
    EXPECT_FALSE(config.LitConfiguration());
    // 13 is the default file's value, not the 12 used for a missing key: the settings are filled
    // from the default lines even though the read returns false.
    EXPECT_EQ(config.taillePoliceResultats, 13);
    EXPECT_EQ(config.couleurTresse, 30144255u);
    EXPECT_EQ(config.tailleInitialePanneauFond, 400);
    EXPECT_FALSE(config.EcritConfiguration(400));
}

TEST_F(ConfigTest, ProgramFolderWithoutFinalSeparator)
{
    // m_dir.path() has no final slash, so the constructor has to add it before the file name.
    EXPECT_EQ(Configuration(m_dir.path()).cheminConfiguration, chemin());
}

TEST_F(ConfigTest, LineSplitting)
{
    using P = std::pair<QString, QString>;
    // The first equals sign splits and later ones stay in the value. Blanks are cut around the key
    // and the value, not inside them.
    EXPECT_EQ(Configuration::DecoupeCleValeur(" a = b = c "), (P{"a", "b = c"}));
    EXPECT_EQ(Configuration::DecoupeCleValeur("a="), (P{"a", ""}));
    // Without an equals sign the key is empty and the whole text is the value, which is how
    // garbage lines are recognised.
    EXPECT_EQ(Configuration::DecoupeCleValeur("sans egal"), (P{"", "sans egal"}));
    // Control characters such as \x01 and \x02 are cut from the ends just like tabs, but \x7f is
    // kept as part of the key.
    EXPECT_EQ(Configuration::DecoupeCleValeur("\x01\tcle\x7f=\x02v\t"), (P{"cle\x7f", "v"}));
}

TEST_F(ConfigTest, StartSettingsOfTheProgramEntry)
{
    struct Cas {
        QStringList lignes;
        int32_t temps;
        bool topoTex;
    };
    // This reader keeps the number in imageSplash, where Configuration reduces it to a boolean and
    // writes 1500 back as 3000. The last imageSplash line wins, and a negative or fractional
    // number gives 0. For topoTex a "true" is not undone by a later "false", and the capital in
    // "True" makes it false.
    const Cas cas[] = {
        {{"imageSplash = 1500 "}, 1500, false},
        {{"imageSplash=0"}, 0, false},
        {{"imageSplash=3000", "imageSplash=200"}, 200, false},
        {{"imageSplash=1.5"}, 0, false},
        {{"imageSplash=-40"}, 0, false},
        {{"topoTex=true", "topoTex=false"}, 0, true},
        {{"topoTex=True"}, 0, false},
    };
    for (const Cas& c : cas) {
        ecrit(c.lignes);
        const ReglagesDemarrage r = LitReglagesDemarrage(chemin());
        EXPECT_EQ(r.tempsSplash, c.temps) << c.lignes.join(" | ").toStdString();
        EXPECT_EQ(r.topoTex, c.topoTex) << c.lignes.join(" | ").toStdString();
    }
    // A missing file gives 0 and false, the same as a file without these keys.
    const ReglagesDemarrage absent = LitReglagesDemarrage(dossier() + QStringLiteral("absent.ini"));
    EXPECT_EQ(absent.tempsSplash, 0);
    EXPECT_FALSE(absent.topoTex);
}

}  // namespace
