// The road from a text to a base where it cannot go on, through the set-up page of the main
// window: each failure or refusal is one box that names its cause, and nothing is left open that
// would pass for a base.

#include "RouteEssai.h"

#include "TFenChoixPart.h"
#include "TFenParametrageCorpus.h"
#include "baseQuorix14.h"

namespace {

class RoadFailures : public essai::RouteEssai {
protected:
    void SetUp() override
    {
        essai::RouteEssai::SetUp();
        Demarre();
        CopieOutils();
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
};

// A text of words and no key opens as a base; the partition command says it has no key to
// partition by rather than show an empty list, and so does a command that asks for a partition.
TEST_F(RoadFailures, ABaseWithoutKeysSaysItHasNoKeyToPartitionBy)
{
    TFenParametrageCorpus* page = Segmente(EcritTexte("sans_cle.txt", "le chat dort . le chien court .\r\n"));
    ASSERT_NE(page, nullptr);
    page->ImageGoBaseClick();
    ASSERT_NE(fen->Base(), nullptr);
    ASSERT_EQ(fen->Base()->Nbcle(), 0);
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
