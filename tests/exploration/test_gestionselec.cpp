// The selection manager: the catalogue of the group queue, its groups saved to the group
// selection file and read back, files that must leave the queue as it was, and its own group.

#include "../FichiersEssai.h"
#include "../base/BaseEssai.h"
#include "FenPrincSimulee.h"

#include "Corpus.h"
#include "ModeleTermes.h"
#include "TFenGestionSelec.h"
#include "Tgen.h"
#include "baseQuorix14.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Ten text positions.
const QString kTexte = QStringLiteral("été chat & été . le chat dort . fin");

// Runs the selection manager on a ten-position base and a queue of three groups, with its file
// kept in a temporary folder. Export writes the chosen groups as rows of 0 and 1, one per text
// position, and import reads that file back into the queue. Message boxes are redirected to a
// list, so a test can check whether the user was told of a failure. The last test leaves the queue
// aside and builds the window's own group from searches, a drop and a drag.
class GestionSelec : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        essai::TestFrancais::SetUp();
        ASSERT_TRUE(espace.isValid());
        donnees = std::make_unique<essai::BaseEssai>(kTexte);
        base = donnees->base.get();
        // Punctuation counts as a position: "été" stands at 0 and 3, "chat" at 1 and 6, "fin" at
        // 9. The group positions and the exported rows below rely on this numbering.
        ASSERT_EQ(base->Nbitem(), 10);
        corpus.AjouteBase(base);
        principale.repWorkspace = espace.path() + u'/';
        principale.utilisateur.boite = [this](const QString& t, bool) { messages << t; };
        // The labels hold the characters XML must escape, and the third group has no position at
        // all.
        principale.queue = {groupe(QStringLiteral("Tom & Jerry"), {0, 3}),
                            groupe(QStringLiteral("a<b> \"c\" d'été"), {1, 6}),
                            groupe(QStringLiteral("vide"), {})};
        fen = std::make_unique<TFenGestionSelec>(nullptr, base, principale);
    }
    void TearDown() override
    {
        // The window goes first, while the base and the simulated main window it was built on
        // still exist.
        fen.reset();
        essai::TestFrancais::TearDown();
    }
    std::shared_ptr<Tgen> groupe(const QString& libelle, const std::vector<int32_t>& positions)
    {
        return std::make_shared<Tgen>(base, libelle, positions, principale.CouleursGroupes());
    }
    // Replaces the selection with the given catalogue rows. The Select flag adds to what is
    // already selected, so the rows pile up across the loop and the old selection has to be
    // cleared first.
    void choisit(const std::vector<int>& lignes)
    {
        fen->ListeCatalogueSelec->clearSelection();
        for (int l : lignes)
            fen->ListeCatalogueSelec->selectionModel()->select(fen->Catalogue->index(l, 0),
                                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Copies the labels and positions out of the queue, so that two states compare by content even
    // when the group objects themselves have been replaced.
    std::vector<std::pair<QString, std::vector<int32_t>>> queue() const
    {
        std::vector<std::pair<QString, std::vector<int32_t>>> q;
        for (const auto& g : principale.queue)
            q.emplace_back(g->RetourneLibelle(), g->EnsembleOcc);
        return q;
    }
    QString fichier() const { return espace.filePath(QStringLiteral("exporttgen.xml")); }

    essai::FenPrincSimulee principale;
    QTemporaryDir espace;
    Corpus corpus;
    std::unique_ptr<essai::BaseEssai> donnees;
    // Not owned: it points into donnees and is valid as long as that object lives.
    baseQuorix14* base = nullptr;
    std::unique_ptr<TFenGestionSelec> fen;
    QStringList messages;
};

TEST_F(GestionSelec, TheCatalogueShowsTheQueue)
{
    ASSERT_EQ(fen->Catalogue->rowCount(), 3);
    EXPECT_EQ(fen->Catalogue->index(1, 0).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(fen->Catalogue->index(1, 1).data().toString(), QStringLiteral("a<b> \"c\" d'été"));
    // A queue that shrank since leaves the rows past its end empty.
    principale.queue.pop_back();
    EXPECT_EQ(fen->Catalogue->index(2, 1).data().toString(), QString());
}

TEST_F(GestionSelec, ExportedGroupsComeBackWithTheirLabelsAndPositions)
{
    const auto avant = queue();
    // The rows are chosen out of order, yet the file must list the groups in catalogue order, "Tom
    // & Jerry" first and "vide" last.
    choisit({2, 0, 1});
    fen->BtnExportTgenClick();
    const QByteArray o = essai::litOctets(fichier());
    // Positions {0, 3} give 1 in the first and fourth places and 0 in the other eight.
    EXPECT_TRUE(o.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SELECTIONS numTgen=\"3\">"
                             "\n<selection nom=\"Tom &amp; Jerry\">1 0 0 1 0 0 0 0 0 0 \n</selection>"));
    EXPECT_TRUE(o.endsWith("<selection nom=\"vide\">0 0 0 0 0 0 0 0 0 0 \n</selection></SELECTIONS>"));
    // Checked by an outside XML parser: the escaped labels keep the file well formed.
    const QString sortie = espace.filePath("xmllint.txt");
    ASSERT_EQ(std::system(("xmllint --noout " + fichier().toStdString() + " 2> " + sortie.toStdString()).c_str()), 0)
        << essai::litOctets(sortie).toStdString();

    // A different queue is put in place first, so the import has to replace it: a group "autre"
    // left over would make the comparison fail.
    principale.queue = {groupe(QStringLiteral("autre"), {5})};
    fen->BtnImportTgenClick();
    EXPECT_EQ(queue(), avant);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(fen->Catalogue->rowCount(), 3);
}

TEST_F(GestionSelec, ABadFileLeavesTheQueueAsItWasAndSaysWhy)
{
    const auto avant = queue();
    const QByteArray tete("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SELECTIONS numTgen=\"1\">\n<selection nom=\"x\">");
    const struct {
        const char* quoi;
        QByteArray contenu;
    } cas[] = {
        {"truncated", tete + "1 0 1"},
        {"another base", tete + "1 0 1 \n</selection></SELECTIONS>"},
        {"not a selection file", "du texte"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        messages.clear();
        essai::ecritOctets(fichier(), c.contenu);
        fen->BtnImportTgenClick();
        EXPECT_EQ(queue(), avant);
        // One message exactly, naming the file, is expected for each failure.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(fichier()));
    }
    // The list is cleared at the start of each pass, so it still holds the message of the last
    // case, the plain text file. Reordering the cases would break this check.
    EXPECT_TRUE(messages[0].contains(QStringLiteral("SELECTIONS")));
    messages.clear();
    QFile::remove(fichier());
    fen->BtnImportTgenClick();
    EXPECT_EQ(queue(), avant);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(GestionSelec, AnExportWithoutChosenGroupsHasNone)
{
    // Nothing has been selected in the catalogue, and the file is still written, with a count of
    // zero.
    fen->BtnExportTgenClick();
    EXPECT_EQ(essai::litOctets(fichier()),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SELECTIONS numTgen=\"0\"></SELECTIONS>"));
}

TEST_F(GestionSelec, ItsGroupComesFromExactSearchesAndDrops)
{
    fen->EdMotif->setText(QStringLiteral(" chien "));
    fen->BtnRechClick();
    EXPECT_EQ(fen->Modele->rowCount(), 0);
    // The name comes from the pattern with its outer spaces removed and a "+" added, even though
    // the base has no such form. The later checks show that it then stays through the other
    // searches.
    EXPECT_EQ(fen->EdNomGrp->text(), QStringLiteral("chien+"));
    fen->EdMotif->setText(QStringLiteral("chat"));
    fen->BtnRechClick();
    fen->LstTypeReq->setCurrentIndex(3);  // only the exact search adds anything
    // No form is "t" by itself, but "chat", "dort" and "été" contain it, so a looser search would
    // add rows.
    fen->EdMotif->setText(QStringLiteral("t"));
    fen->BtnRechClick();
    ASSERT_EQ(fen->Modele->rowCount(), 1);
    EXPECT_EQ(fen->Modele->index(0, 0).data().toString(), QStringLiteral("chat"));
    EXPECT_EQ(fen->Modele->index(0, 1).data().toString(), QStringLiteral("2"));

    auto objet = std::make_shared<TTgenDragObject>(nullptr, 2, int32_t(CouleurRGB(0, 128, 0)), QStringLiteral("g"));
    // "chat" is already in the group and must not appear twice after the drop; only "dort" is new.
    objet->Entites = {donnees->num("dort"), donnees->num("chat")};
    fen->ListResuDragDrop(*objet);
    EXPECT_EQ(fen->Termes().Termes(), (std::vector<int32_t>{donnees->num("chat"), donnees->num("dort")}));
    // Unlike the name, the colour is taken from the dropped object.
    EXPECT_EQ(fen->Couleur(), CouleurRGB(0, 128, 0));
    EXPECT_EQ(fen->EdNomGrp->text(), QStringLiteral("chien+"));  // a drop keeps the name

    std::shared_ptr<TQuorixDragObject> glisse;
    // The drag object comes back through the second argument, and the cast below gives null if it
    // is not a group.
    fen->DragBtnStartDrag(nullptr, glisse);
    auto g = std::dynamic_pointer_cast<TTgenDragObject>(glisse);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Nom, QStringLiteral("chien+"));
    EXPECT_EQ(g->Entites, fen->Termes().Termes());
}

}  // namespace
