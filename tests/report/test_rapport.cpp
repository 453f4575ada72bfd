/*
 * Checks the report object without its panel: the element list, the memos attached to tree nodes,
 * the description of an element and the emptying of the work folder. The fixture makes the root
 * node first, because Rapport receives a tree that already has one. AjouteElement then fills both
 * the list and the tree, and the destructor clears the work folder, but only when it is the
 * rapport/ folder beside the given bin/.
 */
#include "AppliTest.h"
#include "Rapport.h"
#include "baseQuorix14.h"

#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class RapportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* racine = new QTreeWidgetItem(&arbre, QStringList{QStringLiteral("racine")});
        Rapport::FixeEtatNoeud(racine, 1);
        rapport = std::make_unique<Rapport>(espace.travail, &arbre, nullptr, &messages, espace.bin);
    }
    QTreeWidgetItem* racine() { return arbre.topLevelItem(0); }
    void ajoute(const QString& libelle, const QString& fichier)
    {
        rapport->AjouteElement(libelle, fichier, QString(),
                               CreeInfoDeRapport(QStringLiteral("tableau"), QStringLiteral("x"), libelle));
    }

    // The report comes last so that it is destroyed first: it holds plain pointers to the tree and
    // the messages, and its destructor still works on the folder.
    EspaceTest espace;
    MessagesTest messages;
    QTreeWidget arbre;
    std::unique_ptr<Rapport> rapport;
};

}  // namespace

TEST(InfoDeRapport, FactoryGivesTwoTypesTheTitleAndNothingElse)
{
    const auto info = CreeInfoDeRapport(QStringLiteral("graphique"), QStringLiteral("AFC"),
                                        QStringLiteral("Carte"));
    EXPECT_EQ(info->getTypes(), (QStringList{QStringLiteral("graphique"), QStringLiteral("AFC")}));
    EXPECT_EQ(info->getTitre(), QStringLiteral("Carte"));
    EXPECT_TRUE(info->getParametres().empty());
    EXPECT_TRUE(info->getFeuilleStyle().isEmpty());
}

TEST(InfoDeRapport, ParametersAreOrderedByCodeUnitAndReplaced)
{
    InfoDeRapport info;
    // Order goes by code unit, not by alphabet: capitals come before small letters, and the
    // accented letter, U+00E9, comes after them.
    for (const char* cle : {"b", "Data", "a", "\xc3\xa9", "B"})
        info.setParametre(QString::fromUtf8(cle), QStringLiteral("1"));
    // Setting a known key again replaces its value and adds no second entry.
    info.setParametre(QStringLiteral("a"), QStringLiteral("2"));
    QStringList cles;
    for (const auto& [cle, valeur] : info.getParametres())
        cles << cle;
    EXPECT_EQ(cles, (QStringList{"B", "Data", "a", "b", QString::fromUtf8("\xc3\xa9")}));
    EXPECT_EQ(info.getParametres().at(QStringLiteral("a")), QStringLiteral("2"));
}

TEST_F(RapportTest, ANewReportHasOnlyItsRoot)
{
    EXPECT_TRUE(rapport->getElements().empty());
    EXPECT_EQ(racine()->childCount(), 0);
    EXPECT_TRUE(rapport->getDernierDossier().isEmpty());
    EXPECT_EQ(rapport->getDossierTravail(), espace.travail);
}

TEST_F(RapportTest, ElementsKeepTheirIndexWhenNodesAreRemoved)
{
    ajoute(QStringLiteral("un"), QStringLiteral("a.xml"));
    ajoute(QStringLiteral("deux"), QStringLiteral("a.xml"));  // the same file twice: two elements
    ASSERT_EQ(racine()->childCount(), 2);
    // Only the node goes; the entry for "deux" stays in the list.
    delete racine()->child(1);
    ajoute(QStringLiteral("trois"), QStringLiteral("c"));
    ASSERT_EQ(rapport->getElements().size(), 3u);
    ASSERT_EQ(racine()->childCount(), 2);
    QTreeWidgetItem* troisieme = racine()->child(1);
    EXPECT_EQ(troisieme->text(0), QStringLiteral("trois"));
    // The third element is the second child but keeps index 2, its place in the list. An index
    // taken from the tree would give 1 and point to "deux".
    EXPECT_EQ(troisieme->data(0, Rapport::RoleElement).toInt(), 2);
    EXPECT_EQ(troisieme->data(0, Rapport::RoleEtat).toInt(), 1);
    EXPECT_TRUE(racine()->isExpanded());
    EXPECT_EQ(rapport->getElements()[1].first, QStringLiteral("a.xml"));
}

TEST_F(RapportTest, AReplacedMemoIsANewObjectWithItsOwnTime)
{
    auto premier = std::make_unique<MemoRapport>();
    premier->setTexte(QStringLiteral("un"));
    rapport->setMemo(racine(), std::move(premier));
    // Taken between the two memos, so a time carried over from the first would normally fall
    // before it.
    const QDateTime avant = QDateTime::currentDateTime();
    auto second = std::make_unique<MemoRapport>();
    second->setTexte(QStringLiteral("deux"));
    rapport->setMemo(racine(), std::move(second));
    ASSERT_NE(rapport->getMemo(racine()), nullptr);
    EXPECT_EQ(rapport->getMemo(racine())->getTexte(), QStringLiteral("deux"));
    EXPECT_GE(rapport->getMemo(racine())->getDateHeure(), avant);
    rapport->supprimeMemo(racine());
    EXPECT_EQ(rapport->getMemo(racine()), nullptr);
    rapport->supprimeMemo(racine());  // no memo: nothing to do
}

TEST_F(RapportTest, DestructionEmptiesTheWorkFolderButNotItsSubfolders)
{
    EcritFichier(espace.travail + QStringLiteral("img-afc-1.jpg"), "x");
    EcritFichier(espace.travail + QStringLiteral("sans-element.txt"), "y");
    // A hidden file and files that belong to no element must go as well.
    EcritFichier(espace.travail + QStringLiteral(".cache"), "z");
    EcritFichier(espace.travail + QStringLiteral("garde/dedans.txt"), "w");
    // Destroying the report here, while the workspace is still alive, lets the result be
    // inspected.
    rapport.reset();
    EXPECT_EQ(FichiersSous(espace.travail), QStringList{QStringLiteral("garde/dedans.txt")});
}

TEST_F(RapportTest, DestructionLeavesAnyOtherFolderAlone)
{
    // Three folders that must be left alone: bin/ itself, a neighbour of it, and an empty path.
    for (const QString& autre : {espace.bin, espace.racine + QStringLiteral("docsexport/"), QString()}) {
        // Both files are written again on each round, so every check starts from the same state.
        EcritFichier(espace.bin + QStringLiteral("garde.txt"), "x");
        EcritFichier(espace.racine + QStringLiteral("docsexport/garde.txt"), "x");
        { Rapport r(autre, &arbre, nullptr, &messages, espace.bin); }
        EXPECT_TRUE(QFileInfo::exists(espace.bin + QStringLiteral("garde.txt"))) << autre.toStdString();
        EXPECT_TRUE(QFileInfo::exists(espace.racine + QStringLiteral("docsexport/garde.txt")));
    }
}
