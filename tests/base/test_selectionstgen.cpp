// The group selection file: what it holds for a small base, a round trip of awkward labels,
// and files that must be refused whole.

#include "BaseEssai.h"
#include "../FichiersEssai.h"
#include "SelectionsTgen.h"
#include "Tgen.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Groups go through EcritSelectionsTgen and back through LitSelectionsTgen, with the text size
// passed to both calls because the position count is checked against it. The writer's bytes are
// compared literally where the layout matters, and the reader's labels and positions are compared
// with the values the groups were built from. Most files exist only as bytes in memory; one goes
// to a temporary directory so that an external XML parser can judge it. Refusals are checked
// through three results together: the return value, the emptied list and the message.
class SelectionsTgenTest : public essai::TestFrancais {};

TEST_F(SelectionsTgenTest, OneFlagPerTextPositionEachFollowedByABlank)
{
    // Ten text positions; the group occurs at 1, 4 and 8.
    CouleursTgen tour;
    // The constructor's name "g" differs from Libelle, so the expected bytes show that the label
    // is what gets written.
    Tgen g(std::vector<int32_t>{1, 4, 8}, QStringLiteral("g"), tour);
    g.Libelle = QStringLiteral("chat");
    const QByteArray o = EcritSelectionsTgen({&g}, 10);
    // Positions count from 0: 1, 4 and 8 set the second, fifth and ninth of the ten flags. The
    // last flag has its blank too, before the line break.
    EXPECT_EQ(o, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SELECTIONS numTgen=\"1\">"
                            "\n<selection nom=\"chat\">0 1 0 0 1 0 0 0 1 0 \n</selection></SELECTIONS>"));
    // With no group the root element still appears, with a count of 0 and no line break inside it.
    const QByteArray vide = EcritSelectionsTgen({}, 10);
    EXPECT_EQ(vide, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SELECTIONS numTgen=\"0\"></SELECTIONS>"));
}

TEST_F(SelectionsTgenTest, LabelsWithMarkupCharactersComeBackUnchanged)
{
    // The last label already looks escaped: its & must be escaped again, giving &amp;amp; in the
    // file, or it would come back as a plain &. The second group has no position, so all its flags
    // are 0.
    const std::vector<std::pair<QString, std::vector<int32_t>>> cas = {
        {QStringLiteral("Tom & Jerry"), {0, 2}},
        {QStringLiteral("a<b>c"), {}},
        {QStringLiteral("\"cité\" d'été"), {5, 6, 7}},
        {QStringLiteral("&amp; déjà échappé"), {9}},
    };
    std::vector<Tgen> groupes;
    CouleursTgen tour;
    for (const auto& [libelle, positions] : cas) {
        groupes.emplace_back(positions, QString(), tour);
        groupes.back().Libelle = libelle;
    }
    // Addresses are taken only once groupes is full, since a growing vector may move its elements
    // and leave earlier pointers dangling.
    std::vector<const Tgen*> pointeurs;
    for (const Tgen& g : groupes)
        pointeurs.push_back(&g);
    const QByteArray o = EcritSelectionsTgen(pointeurs, 10);
    // Each attribute stays inside its quotes.
    EXPECT_EQ(o.count("nom=\""), 4);
    EXPECT_TRUE(o.contains("nom=\"Tom &amp; Jerry\""));
    EXPECT_TRUE(o.contains("nom=\"&quot;cit\xc3\xa9&quot; d&apos;\xc3\xa9t\xc3\xa9\""));

    std::vector<SelectionLue> lus;
    QString erreur;
    ASSERT_TRUE(LitSelectionsTgen(o, 10, lus, erreur)) << erreur.toStdString();
    // A fatal check, because the loop below indexes lus by the size of cas.
    ASSERT_EQ(lus.size(), cas.size());
    for (size_t i = 0; i < cas.size(); ++i) {
        EXPECT_EQ(lus[i].libelle, cas[i].first);
        EXPECT_EQ(lus[i].positions, cas[i].second);
    }
}

TEST_F(SelectionsTgenTest, ALabelsControlCharactersAreLeftOutSoThatTheFileIsXml)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint (libxml2-utils) is needed";
    // A label pasted from a corpus: a control character, a form feed and a tab among the words.
    CouleursTgen tour;
    Tgen g(std::vector<int32_t>{1}, QString(), tour);
    // \x01 and \x1F are not allowed in XML 1.0, nor is the form feed; the tab is, and it survives
    // in the label read back.
    g.Libelle = QStringLiteral("gr\x01oupe\fde\tmots\x1F");
    QTemporaryDir dossier;
    const QString fichier = dossier.path() + QStringLiteral("/exporttgen.xml");
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(EcritSelectionsTgen({&g}, 3));
    // Closing flushes the buffered bytes before another process opens the file.
    f.close();
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), fichier});
    ASSERT_TRUE(p.waitForFinished(-1));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    std::vector<SelectionLue> lus;
    QString erreur;
    ASSERT_TRUE(LitSelectionsTgen(essai::litOctets(fichier), 3, lus, erreur)) << erreur.toStdString();
    ASSERT_EQ(lus.size(), 1u);
    // As the report writes such a text: the form feed a blank, the other controls gone.
    EXPECT_EQ(lus[0].libelle, QStringLiteral("groupe de\tmots"));
    EXPECT_EQ(lus[0].positions, std::vector<int32_t>{1});
}

TEST_F(SelectionsTgenTest, AFileOfAnOlderWriterWithABareAmpersandIsRead)
{
    // This layout differs from the writer's: a byte order mark, CRLF line ends and two blanks
    // between flags. "1  0 1" must still count as three flags, giving positions 0 and 2.
    const QByteArray o("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SELECTIONS numTgen=\"1\">"
                       "\r\n<selection nom=\"A&B\">1  0 1\r\n</selection></SELECTIONS>");
    std::vector<SelectionLue> lus;
    QString erreur;
    ASSERT_TRUE(LitSelectionsTgen(o, 3, lus, erreur)) << erreur.toStdString();
    ASSERT_EQ(lus.size(), 1u);
    EXPECT_EQ(lus[0].libelle, QStringLiteral("A&B"));
    EXPECT_EQ(lus[0].positions, (std::vector<int32_t>{0, 2}));
}

TEST_F(SelectionsTgenTest, MalformedFilesAreRefusedWithAReason)
{
    const QByteArray tete("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    const struct {
        const char* quoi;
        QByteArray contenu;
        const char* raison;  // a part of the message
    } cas[] = {
        {"empty", "", "SELECTIONS"},
        {"not a selection file", "bonjour\ntout le monde", "SELECTIONS"},
        {"count not a number", tete + "<SELECTIONS numTgen=\"deux\"></SELECTIONS>", "deux"},
        {"fewer groups than announced", tete + "<SELECTIONS numTgen=\"2\">\n<selection nom=\"a\">1 0 0 \n</selection></SELECTIONS>", "annonce 2"},
        {"more groups than announced", tete + "<SELECTIONS numTgen=\"0\">\n<selection nom=\"a\">1 0 0 \n</selection></SELECTIONS>", "annonce 0"},
        {"made for a longer text", tete + "<SELECTIONS numTgen=\"1\">\n<selection nom=\"a\">1 0 0 0 \n</selection></SELECTIONS>", "4 positions"},
        {"made for a shorter text", tete + "<SELECTIONS numTgen=\"1\">\n<selection nom=\"a\">1 0 \n</selection></SELECTIONS>", "2 positions"},
        {"a flag that is not 0 or 1", tete + "<SELECTIONS numTgen=\"1\">\n<selection nom=\"a\">1 2 0 \n</selection></SELECTIONS>", "« 2 »"},
        {"truncated in the flags", tete + "<SELECTIONS numTgen=\"1\">\n<selection nom=\"a\">1 0", "incomplète"},
        {"truncated after a group", tete + "<SELECTIONS numTgen=\"1\">\n<selection nom=\"a\">1 0 0 \n</selection>", "manque"},
        {"a label without its closing quote", tete + "<SELECTIONS numTgen=\"1\">\n<selection nom=\"a>1 0 0", "pas de nom"},
        {"another element inside", tete + "<SELECTIONS numTgen=\"1\">\n<selection nom=\"a\">1 0 0 <b/>\n</selection></SELECTIONS>", "fermée"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        // The list starts with an entry so that the emptiness check proves a refusal clears it,
        // even when a valid group precedes the fault.
        std::vector<SelectionLue> lus{SelectionLue{QStringLiteral("avant"), {1}}};
        QString erreur;
        EXPECT_FALSE(LitSelectionsTgen(c.contenu, 3, lus, erreur));
        EXPECT_TRUE(lus.empty());
        EXPECT_TRUE(erreur.contains(QString::fromUtf8(c.raison))) << erreur.toStdString();
    }
}

}  // namespace
