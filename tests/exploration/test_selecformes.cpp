// The form-group window on a small base: the four searches, the drops, deleting, the column
// sorts, the list file round trip, the table export and the group the popup sends.

#include "../FichiersEssai.h"
#include "BaseSegmentsEssai.h"
#include "FenPrincSimulee.h"

#include "Corpus.h"
#include "ModeleTermes.h"
#include "Partition.h"
#include "SegRep.h"
#include "TFenSelecFormes.h"
#include "baseQuorix14.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Forms: chat 0, dort 1, le 2 (frequency 2), then achat 3, chaton 4, chatte 5, la 6, mange 7,
// un 8. One repeated segment at threshold 2: "le chat". The key k cuts parts x and y.
const QString kTexte = QStringLiteral("<k=x> le chat dort . la chatte dort . <k=y> un achat . le chat mange . chaton");

// Opens the form-group window on kTexte. The helpers build drag groups, run searches and read the
// list back. Tests use the fixed form numbers given above and segment() for the one repeated
// segment, so changing the text means changing those numbers too.
class SelecFormes : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        essai::TestFrancais::SetUp();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // its folder, its single segment or its window.
        ASSERT_TRUE(dossier.isValid());
        donnees = std::make_unique<essai::BaseSegmentsEssai>(kTexte);
        base = donnees->base;
        // segment() and the expected lists rely on there being exactly one segment, so this is
        // checked before any test uses it.
        ASSERT_EQ(donnees->sr->nbSR(), 1);
        corpus.AjouteBase(base);
        nouvelleFenetre();
    }
    void TearDown() override
    {
        // The window works on the base that donnees owns, so it is destroyed first.
        fen.reset();
        donnees.reset();
        essai::TestFrancais::TearDown();
    }
    // Replaces the window with a fresh one, whose list and group name are empty. Without an
    // argument it has no partition, which decides the columns of the table export.
    void nouvelleFenetre(Partition* partition = nullptr)
    {
        fen = std::make_unique<TFenSelecFormes>(nullptr, &messages, partition, base, principale);
    }
    // Segment terms are numbered after the base's own entries, so the first and only one is
    // Nbart() + 1.
    int32_t segment() const { return base->Nbart() + 1; }
    QStringList textes() const
    {
        QStringList l;
        for (int i = 0; i < fen->Modele->rowCount(); ++i)
            l << fen->Modele->index(i, 1).data().toString();
        return l;
    }
    // The constructor takes only the number of terms, so the terms themselves are filled in
    // afterwards. The default colour, white, stands for a group without colour, which leaves the
    // window's swatch alone.
    std::shared_ptr<TTgenDragObject> groupe(const std::vector<int32_t>& termes, TCouleur couleur = 0xFFFFFF) const
    {
        auto g = std::make_shared<TTgenDragObject>(nullptr, int32_t(termes.size()), int32_t(couleur), QString());
        g->Entites = termes;
        return g;
    }
    void cherche(const QString& motif, int mode, bool ajout)
    {
        fen->EdMotif->setText(motif);
        // The mode is used directly as the index in the combo box, so the order of the search
        // constants must stay that of its entries.
        fen->LstTypeReq->setCurrentIndex(mode);
        fen->ChkAjout->setChecked(ajout);
        fen->RechercheMotif();
    }

    essai::FenPrincSimulee principale;
    essai::MessagesEssai messages;
    QTemporaryDir dossier;
    Corpus corpus;
    std::unique_ptr<essai::BaseSegmentsEssai> donnees;
    baseQuorix14* base = nullptr;
    std::unique_ptr<TFenSelecFormes> fen;
};

TEST_F(SelecFormes, EachSearchModeFindsItsFormsAndSegmentsContainingThePattern)
{
    const struct {
        const char* motif;
        int mode;
        QStringList attendu;
    } cas[] = {
        {"chat", TFenSelecFormes::Exact, {"chat"}},
        {"chien", TFenSelecFormes::Exact, {}},
        {"le chat", TFenSelecFormes::Exact, {}},  // segments are not searched exactly
        {"ch", TFenSelecFormes::Debut, {"chat", "chaton", "chatte", "le chat "}},
        {"at", TFenSelecFormes::Fin, {"chat", "achat", "le chat "}},
        {"chatte", TFenSelecFormes::Fin, {"chatte"}},
        {"xchat", TFenSelecFormes::Fin, {}},  // longer than "chat": never a match
        {"hat", TFenSelecFormes::Contient, {"chat", "achat", "chaton", "chatte", "le chat "}},
        {"e c", TFenSelecFormes::Contient, {"le chat "}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.motif);
        // Each case needs a new window: with adding ticked the results would pile up, and the
        // group name would stay that of the first pattern.
        nouvelleFenetre();
        cherche(QString::fromUtf8(c.motif), c.mode, true);
        // Forms come in number order and the segment last. "ch" in Debut mode also brings "le chat
        // ", although that text begins with "le", and it leaves out "achat".
        EXPECT_EQ(textes(), c.attendu);
        // An empty group name takes the pattern, found or not.
        EXPECT_EQ(fen->EdNomGrp->text(), QString::fromUtf8(c.motif) + u'+');
    }
}

TEST_F(SelecFormes, AddingTwiceKeepsOneOfEachAndUntickedAddReplaces)
{
    cherche("ch", TFenSelecFormes::Debut, true);
    const QStringList une = textes();
    cherche("ch", TFenSelecFormes::Debut, true);
    EXPECT_EQ(textes(), une);
    cherche("dort", TFenSelecFormes::Exact, false);
    EXPECT_EQ(textes(), (QStringList{"dort"}));
    // The name given first stays.
    EXPECT_EQ(fen->EdNomGrp->text(), QStringLiteral("ch+"));
    // A pattern of blanks starts no search. Adding is unticked, so a search that found nothing
    // could have emptied the list; "dort" must still be there.
    cherche("   ", TFenSelecFormes::Exact, false);
    EXPECT_EQ(textes(), (QStringList{"dort"}));
}

TEST_F(SelecFormes, DropsAddToTheListReplaceOnTheButtonAndNameTheGroup)
{
    const int32_t dort = 1, le = 2, mange = 7;
    // The group has no name, so the window names it after its first term, with a "+".
    fen->ListResuDragDrop(*groupe({dort, le}, CouleurRGB(255, 0, 0)));
    EXPECT_EQ(textes(), (QStringList{"dort", "le"}));
    EXPECT_EQ(fen->EdNomGrp->text(), QStringLiteral("dort+"));
    EXPECT_EQ(fen->Couleur(), CouleurRGB(255, 0, 0));
    // "le" is already listed and is not repeated, so only "mange" is added at the end.
    fen->ListResuDragDrop(*groupe({le, mange}));
    EXPECT_EQ(textes(), (QStringList{"dort", "le", "mange"}));
    EXPECT_EQ(fen->Couleur(), CouleurRGB(255, 0, 0));  // a group without colour leaves it

    // The button discards the three rows and also renames the group. A single term gives plain
    // "mange", where the two terms of the first drop gave "dort+".
    fen->DragBtnDragDrop(*groupe({mange}, CouleurRGB(0, 128, 0)));
    EXPECT_EQ(textes(), (QStringList{"mange"}));
    EXPECT_EQ(fen->EdNomGrp->text(), QStringLiteral("mange"));
    // The pattern box takes the text of the first term only, with the segment's trailing blank;
    // the second term is ignored.
    fen->EdMotifDragDrop(*groupe({segment(), le}));
    EXPECT_EQ(fen->EdMotif->text(), QStringLiteral("le chat "));

    // A plain drag object is refused because it is not a term group. A term group is accepted even
    // when it is empty.
    TQuorixDragObject autre(nullptr);
    EXPECT_FALSE(TFenSelecFormes::AccepteGlisser(&autre));
    EXPECT_TRUE(TFenSelecFormes::AccepteGlisser(groupe({}).get()));
}

TEST_F(SelecFormes, DragsCarryTheSelectedRowsInBlackOrTheWholeGroupInTheSwatchColour)
{
    fen->ListResuDragDrop(*groupe({0, 1, 2}));
    fen->FixeNomGroupe(QStringLiteral("  g  "));
    std::shared_ptr<TQuorixDragObject> o;
    // With no row selected the list makes no drag object, and the pointer stays null.
    fen->ListResuStartDrag(fen->ListResu, o);
    EXPECT_FALSE(o);
    // The rows are given as 2 then 0, yet the drag lists them from the top. Terms 0, 1 and 2 sit
    // on the rows of the same numbers here.
    fen->SelectionneLignes({2, 0});
    fen->ListResuStartDrag(fen->ListResu, o);
    auto g = std::dynamic_pointer_cast<TTgenDragObject>(o);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Entites, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(g->Couleur, 0);
    // The blanks around the name typed in are removed when the group is made.
    EXPECT_EQ(g->Nom, QStringLiteral("g"));
    // The button ignores the selection still in place and takes all three terms.
    fen->DragBtnStartDrag(nullptr, o);
    g = std::dynamic_pointer_cast<TTgenDragObject>(o);
    EXPECT_EQ(g->Entites, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(g->Couleur, int32_t(fen->Couleur()));
}

TEST_F(SelecFormes, DeletingRemovesTheSelectedRowsOrWithShiftEverything)
{
    fen->ListResuDragDrop(*groupe({0, 1, 2, 3}));
    fen->ListResuKeyDown(Qt::Key_Delete);  // nothing selected
    EXPECT_EQ(textes().size(), 4);
    // Rows 0 and 2 are "chat" and "le". Both numbers refer to the list before the deletion: if
    // removing row 0 shifted the other one, "achat" would go instead of "le".
    fen->SelectionneLignes({0, 2});
    fen->ListResuKeyDown(Qt::Key_Delete);
    EXPECT_EQ(textes(), (QStringList{"dort", "achat"}));
    // The argument stands for the Shift key. Everything goes without any selection, and the group
    // name is cleared as well.
    fen->BtnSupprClick(true);
    EXPECT_TRUE(textes().isEmpty());
    EXPECT_TRUE(fen->EdNomGrp->text().isEmpty());
}

TEST_F(SelecFormes, SortsReorderTheRowsWithoutLosingAny)
{
    // A key content has a text no form lookup finds: a sort must keep it.
    const int32_t x = donnees->num("=x");
    fen->ListResuDragDrop(*groupe({2, 3, 0, x}));  // le achat chat x
    fen->ListResuColumnClick(1);
    EXPECT_EQ(textes(), (QStringList{"achat", "chat", "le", "x"}));
    // "chat" and "le" occur twice and "achat" once, so frequencies sort downwards. The click
    // repeated below does not reverse them.
    fen->ListResuColumnClick(2);
    EXPECT_EQ(textes(), (QStringList{"chat", "le", "achat", "x"}));
    fen->ListResuColumnClick(2);
    EXPECT_EQ(textes(), (QStringList{"chat", "le", "achat", "x"}));
    fen->ListResuColumnClick(0);
    EXPECT_EQ(textes(), (QStringList{"chat", "le", "achat", "x"}));
    // Reads the terms and not the displayed texts: the sort has to move the term numbers along
    // with the rows, including x, which is not a form.
    EXPECT_EQ(fen->Termes().Termes(), (std::vector<int32_t>{0, 2, 3, x}));
}

TEST_F(SelecFormes, AListFileComesBackAsTheSameTermsInTheSameOrder)
{
    fen->ListResuDragDrop(*groupe({segment(), 0, 3}));
    const QString fichier = dossier.filePath("g.lst");
    ASSERT_TRUE(fen->EnregistreListe(fichier));
    // The file has a byte order mark and one text per line in list order. The segment is written
    // without the trailing blank it has in the list.
    EXPECT_EQ(essai::litOctets(fichier), QByteArray("\xEF\xBB\xBF" "le chat\nchat\nachat\n"));

    nouvelleFenetre();
    // This file has no byte order mark and uses other line ends. It also holds an unknown word, an
    // empty line and a padded "chat"; only "dort" and "chat" must be taken from it.
    essai::ecritOctets(dossier.filePath("autre.lst"), "dort\r\n  inconnu \r\n\r\n chat \r\n");
    ASSERT_TRUE(fen->ChargeListeFormes(dossier.filePath("autre.lst")));
    // A second load adds to the list. Terms 1 and 0 are there already, so the saved file brings
    // only the segment and 3, and its "chat" is not repeated.
    ASSERT_TRUE(fen->ChargeListeFormes(fichier));
    EXPECT_EQ(fen->Termes().Termes(), (std::vector<int32_t>{1, 0, segment(), 3}));
    EXPECT_FALSE(fen->ChargeListeFormes(dossier.filePath("absent.lst")));
}

TEST_F(SelecFormes, TheTableHasTheCountsPerPartOnlyWithAPartition)
{
    fen->ListResuDragDrop(*groupe({segment(), 0}));
    const QString sans = dossier.filePath("sans.csv");
    ASSERT_TRUE(fen->ExporteTableau(sans));
    // Unlike the list file, the table keeps the segment's trailing blank. The literal is cut after
    // the byte order mark, otherwise the digit 1 would be read as part of the hexadecimal escape.
    EXPECT_EQ(essai::litOctets(sans), QByteArray("\xEF\xBB\xBF" "1;le chat ;\r\n2;chat;\r\n"));

    Partition partition(base, donnees->num("@k"));
    nouvelleFenetre(&partition);
    // The new window starts empty, so the group is dropped again. Term 5, "chatte", occurs only in
    // part x and so gives the counts 1 and 0.
    fen->ListResuDragDrop(*groupe({segment(), 0, 5}));
    const QString avec = dossier.filePath("avec.csv");
    ASSERT_TRUE(fen->ExporteTableau(avec));
    EXPECT_EQ(QString::fromUtf8(essai::litOctets(avec)), QString::fromUtf8("\xEF\xBB\xBF" "1;le chat ;1;1;\r\n2;chat;1;1;\r\n3;chatte;1;0;\r\n"));

    // The proposed name is the group's, and the list saves keep the table's filter.
    QStringList demandes;
    // Stands in for the save dialog and notes what it is offered. The empty answer is that of a
    // user who cancels, so neither click has a file to write.
    principale.utilisateur.enregistrement = [&](const QString& propose, const QString& filtre) {
        demandes << propose << filtre;
        return QString();
    };
    fen->FixeNomGroupe(QStringLiteral(" chats "));
    // The table's proposed name is the trimmed group name followed by "tab.csv", giving
    // "chatstab.csv". The list save below proposes no name.
    fen->SpeedButton1Click();
    fen->BtnEnrClick();
    EXPECT_EQ(demandes, (QStringList{"chatstab.csv", "*.csv", "", "*.csv"}));

    // Saves into a folder that is not there, and a list that is not there: each says so in a
    // warning of the window's user side, in the interface language.
    QStringList boites;
    // The "!" puts the error flag into the recorded text, so one comparison covers both the kind
    // of box and its message.
    principale.utilisateur.boite = [&boites](const QString& texte, bool erreur) { boites << (erreur ? "!" : "") + texte; };
    const QString absent = dossier.filePath("absent/liste.lst");
    principale.utilisateur.enregistrement = [&](const QString&, const QString&) { return absent; };
    principale.utilisateur.ouverture = [&](const QString&, const QString&) { return absent; };
    fen->SpeedButton1Click();
    fen->BtnEnrClick();
    fen->BtnLoadClick();
    EXPECT_EQ(boites, (QStringList{"![580/0]", "![580/0]", "![584/0]"}));
}

TEST_F(SelecFormes, ThePopupSendsTheWholeGroupInTheWindowsOwnColourCycle)
{
    fen->ListResuDragDrop(*groupe({0, 1}));
    fen->Concordances1Click();
    EXPECT_EQ(principale.nbOuvertures, 1);
    ASSERT_TRUE(principale.deposeConcor);
    EXPECT_EQ(principale.deposeConcor->Entites, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(principale.deposeConcor->Couleur, int32_t(CouleurRGB(0, 0, 255)));
    // The first group left in blue, and sending it moved the swatch on to red. The next group
    // therefore leaves in red without the user choosing a colour.
    EXPECT_EQ(fen->Couleur(), CouleurRGB(255, 0, 0));
    fen->AccrTGen1Click();
    EXPECT_EQ(principale.deposeAccVoc->Couleur, int32_t(CouleurRGB(255, 0, 0)));
    // The fifth to seventh colours are the window's own.
    std::vector<int32_t> couleurs;
    // The two sends above used the first two colours, so index 0 is the third. Index 2 is then the
    // fifth, index 4 the seventh, and index 8 the eleventh, which is the first again.
    for (int i = 0; i < 9; ++i)
        couleurs.push_back(std::dynamic_pointer_cast<TTgenDragObject>(fen->GroupePopup())->Couleur);
    EXPECT_EQ(couleurs[2], int32_t(CouleurRGB(128, 0, 0)));
    EXPECT_EQ(couleurs[3], int32_t(CouleurRGB(128, 128, 0)));
    EXPECT_EQ(couleurs[4], int32_t(CouleurRGB(0, 0, 128)));
    EXPECT_EQ(couleurs[8], int32_t(CouleurRGB(0, 0, 255)));  // back to the first after the tenth
}

TEST_F(SelecFormes, SegmentsOfAnEarlierComputationAreDroppedAndNeverRead)
{
    fen->ListResuDragDrop(*groupe({segment(), 0}));
    // The segments leave the base: the row shows nothing rather than another segment.
    base->AssigneSR(nullptr);
    // The segment's term is still in the list and keeps its row, but with no segments in the base
    // its text is empty.
    EXPECT_EQ(textes(), (QStringList{"", "chat"}));
    // Removes the rows left by the old segments. "chat" is a form and stays.
    fen->OublieSegments();
    EXPECT_EQ(textes(), (QStringList{"chat"}));
}

}  // namespace
