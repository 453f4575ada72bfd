// The road from a text to a base where it cannot go on, through the set-up page of the main
// window: each failure or refusal is one box that names its cause, and nothing is left open that
// would pass for a base.

#include "RouteEssai.h"
#include "../DisquePleinEssai.h"

#include "TFenChoixPart.h"
#include "TFenParametrageCorpus.h"
#include "baseQuorix14.h"

#include <string_view>

namespace {

class RoadFailures : public essai::RouteEssai {
protected:
    void SetUp() override
    {
        essai::RouteEssai::SetUp();
        if (!std::string_view(::testing::UnitTest::GetInstance()->current_test_info()->name()).starts_with("AFullDisk")) {
            Demarre();
            CopieOutils();
        }
    }
    // The text chosen, checked and segmented; the set-up page it leaves.
    TFenParametrageCorpus* Segmente(const QString& chemin)
    {
        ChoisitTexte(chemin);
        TFenParametrageCorpus* page = Page();
        if (!page)
            return nullptr;
        page->ImageValide1Click();
        page->ImageGoVerif1Click();
        return page;
    }
    // After a failure: no base to open, from the page or anywhere, and nothing more said.
    void VerifieSansBase(TFenParametrageCorpus& page)
    {
        EXPECT_TRUE(page.CheminPar.isEmpty());
        EXPECT_FALSE(page.ImageGoBase->isVisibleTo(&page));
        page.ImageGoBaseClick();
        EXPECT_EQ(fen->Session().Base(), nullptr);
        EXPECT_FALSE(page.isHidden());
        EXPECT_EQ(boites.size(), 1) << boites.join(u'|').toStdString();
    }
};

// A text of no byte, or of punctuation alone, holds no word: it is said, with the text's name,
// and no base is made or opened.
TEST_F(RoadFailures, ATextOfNoWordSaysSoAndOpensNothing)
{
    for (const char* octets : {"", "\xEF\xBB\xBF. , ;\r\n"}) {
        SCOPED_TRACE(octets);
        boites.clear();
        const QString chemin = EcritTexte("vide.txt", octets);
        TFenParametrageCorpus* page = Segmente(chemin);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(boites, QStringList{msg(662).arg(chemin)});
        EXPECT_FALSE(QFileInfo::exists(fen->Programme().repBases + QStringLiteral("vide/vide.par")));
        VerifieSansBase(*page);
    }
}

// Keys written without their "=" are read as the text says, and the check's summary counts them
// and names their first lines beside its own warning; a text whose every word they took says so
// too.
TEST_F(RoadFailures, KeysWithoutTheirEqualSignAreCountedBesideTheCheckLine)
{
    QByteArray texte = "\xEF\xBB\xBF<fichier=a>\r\n";
    for (int i = 0; i < 8; ++i)
        texte += "le vent souffle\r\n" + QByteArray(i % 2 ? "<sans egal, la suite de la ligne\r\n" : "%\r\n");
    TFenParametrageCorpus* page = Segmente(EcritTexte("fortunes.txt", texte));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(boites, QStringList());
    EXPECT_EQ(page->LabelVerifCles->text(),
              QStringLiteral("Check tokenization!\n") + msg(663).arg(4).arg(QStringLiteral("5, 9, 13, 17")));
    EXPECT_TRUE(page->LabelVerifCles->isVisibleTo(page));
    // The reading stays: the partition dialog lists the fragments as key types.
    page->ImageGoBaseClick();
    ASSERT_NE(fen->Session().Base(), nullptr);
    EXPECT_EQ(fen->Session().Base()->Nbcle(), 2);

    const QString chemin = EcritTexte("cles.txt", "<auteur Hugo> le vent.\r\n");
    page = Segmente(chemin);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(boites, QStringList{msg(662).arg(chemin) + u'\n' + msg(663).arg(1).arg(1)});
}

// A text deleted after it was chosen: the check names it and says it is gone, once.
TEST_F(RoadFailures, ATextDeletedBeforeTheCheckIsNamedAsGone)
{
    const QString chemin = EcritTexte("roman.txt", "<part=1> le chat dort\r\n");
    ChoisitTexte(chemin);
    TFenParametrageCorpus* page = Page();
    ASSERT_NE(page, nullptr);
    page->ImageValide1Click();
    ASSERT_TRUE(QFile::remove(chemin));
    page->ImageGoVerif1Click();
    EXPECT_EQ(boites, QStringList{msg(651).arg(chemin)});
    VerifieSansBase(*page);
}

// The bases folder on a small disk that fills while the text is segmented: the box names the
// base file that could not be written and says the disk is full; no base is opened.
TEST_F(RoadFailures, AFullDiskDuringTheSegmentationNamesTheBaseFileAndTheFullDisk)
{
    // Half a megabyte: the .num of 200 000 tokens, four bytes or so each, does not fit.
    essai::DisquePlein disque;
    ESSAI_EXIGE_DISQUE(disque);
    // The user keeps the bases on a disk of their own.
    ASSERT_TRUE(QDir().mkpath(programme + QStringLiteral("Q5Workspace")));
    ASSERT_TRUE(QFile::link(disque.dossier(), programme + QStringLiteral("Q5Workspace/bases")));
    Demarre();
    CopieOutils();
    QByteArray texte = "\xEF\xBB\xBF";
    for (int i = 0; i < 20'000; ++i)
        texte += "<chapitre=" + QByteArray::number(i / 500) + "> le vent souffle sur la mer et la terre .\r\n";
    const QString chemin = EcritTexte("roman.txt", texte);
    ChoisitTexte(chemin);
    TFenParametrageCorpus* page = Page();
    ASSERT_NE(page, nullptr);
    page->ImageValide1Click();
    page->ImageGoVerif1Click();
    EXPECT_EQ(boites, QStringList{msg(656) + u'\n' + msg(653).arg(fen->Programme().repBases + QStringLiteral("roman/roman.num"))})
        << boites.join(u'|').toStdString();
    VerifieSansBase(*page);
}

// A text of words and no key opens as a base; the partition command says it has no key to
// partition by rather than show an empty list, and so does a command that asks for a partition.
TEST_F(RoadFailures, ABaseWithoutKeysSaysItHasNoKeyToPartitionBy)
{
    TFenParametrageCorpus* page = Segmente(EcritTexte("sans_cle.txt", "le chat dort . le chien court .\r\n"));
    ASSERT_NE(page, nullptr);
    page->ImageGoBaseClick();
    ASSERT_NE(fen->Session().Base(), nullptr);
    ASSERT_EQ(fen->Session().Base()->Nbcle(), 0);
    boites.clear();
    int choix = 0;
    modaux.Pour<TFenChoixPart>([&](TFenChoixPart&) {
        ++choix;
        return 0;
    });
    fen->boutonImagePartitionClick();
    EXPECT_EQ(boites, QStringList{msg(661)});
    boites.clear();
    fen->boutonImageAFCClick();
    EXPECT_EQ(boites, QStringList{msg(661)});
    EXPECT_EQ(choix, 0);
    EXPECT_EQ(fen->FenMerePageFond->count(), 2);
}

}  // namespace
