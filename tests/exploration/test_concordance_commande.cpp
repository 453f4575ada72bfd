// The main window's concordance command: the window made on first use on the corpus page's
// concordance tab, and the drops it forwards.

#include "../../bench/GenerateurBase.h"
#include "../base/BaseEssai.h"
#include "../app/FenPrincEssai.h"
#include "../shell/GlisserEssai.h"

#include "ImageCommande.h"
#include "OuvertureBase.h"
#include "PanneauRapport.h"
#include "Rapport.h"
#include "TFenConcor.h"
#include "TFenDicNum.h"
#include "TFenPrinc.h"
#include "TFormStatCorpus.h"
#include "TQuorixDragObject.h"
#include "Tgen.h"
#include "gestionnaireFiches14.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CommandeConcordance : public essai::FenPrincEssai {
protected:
    void SetUp() override
    {
        FenPrincEssai::SetUp();
        Demarre();
    }

    // A base becomes current with its corpus page, as opening it does.
    void OuvreBase(const QString& tokens)
    {
        essai::BaseEssai b(tokens);
        fen->Session().FixeBase(std::move(b.base));
        if (!fen->Fenetres().fenStatCorpus)
            essai::PageCorpus(*fen);
    }

    TFenConcor* Concordance() const { return qobject_cast<TFenConcor*>(fen->Fenetres().fenConcor.data()); }

    // A drag of the dictionary: the selected forms in row order, without colour.
    std::shared_ptr<TTgenDragObject> Formes(const std::vector<QString>& formes) const
    {
        return essai::FormesDuDictionnaire(*fen->Session().Base(), formes);
    }

};

}  // namespace

TEST_F(CommandeConcordance, UnDepotDuDictionnaireOuvreLaConcordance)
{
    auto formes = std::make_shared<TTgenDragObject>(nullptr, 0, 0xFFFFFF, QString());
    bool accepte = true;
    // Before any base the command does nothing.
    fen->BoutonConcorDropDragOver(nullptr, *formes, accepte);
    EXPECT_FALSE(accepte);
    EXPECT_EQ(Concordance(), nullptr);

    OuvreBase(QStringLiteral("le chat dort . le chien mange le chat ."));
    formes = Formes({"chat", "chien"});
    fen->BoutonConcorDropDragOver(nullptr, *formes, accepte);
    EXPECT_TRUE(accepte);
    TFenConcor* concor = Concordance();
    ASSERT_NE(concor, nullptr);
    EXPECT_EQ(concor->parentWidget(), fen->Fenetres().fenStatCorpus->TabConcordances);
    EXPECT_FALSE(fen->Fenetres().ouvrirConcorAuSurvol);

    fen->BoutonConcorDropDragDrop(nullptr, *formes);
    ASSERT_NE(concor->GroupeCourant(), nullptr);
    EXPECT_EQ(concor->GroupeCourant()->Libelle, "chat+");
    EXPECT_EQ(concor->Modele().NbLignes(), 3);
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
    EXPECT_EQ(fen->Fenetres().fenStatCorpus->PageControlStatCorpus->currentIndex(), 1);

    // Other drag objects are refused; the window is made only once.
    TPartDragObject partie(nullptr, 0);
    fen->BoutonConcorDropDragOver(nullptr, partie, accepte);
    EXPECT_FALSE(accepte);
    fen->BoutonConcorDropClick();
    EXPECT_EQ(Concordance(), concor);

    // The add-to-report command on the concordance sheet adds the concordance.
    fen->panneauRapport->NouveauRapport(fen->Session().Base());
    ASSERT_NE(RapportCourant(), nullptr);
    ASSERT_EQ(fen->TypeFicheCourante(), QStringLiteral("CONCORDANCES"));
    fen->panneauRapport->buttonImageAjouteRapportClick();
    ASSERT_EQ(RapportCourant()->getElements().size(), 1u);
    EXPECT_EQ(RapportCourant()->getElements()[0].first, QStringLiteral("conc0"));
}

TEST_F(CommandeConcordance, LaFenetreSuitUneNouvelleBase)
{
    OuvreBase(QStringLiteral("le chat dort ."));
    fen->BoutonConcorDropClick();
    TFenConcor* concor = Concordance();
    ASSERT_NE(concor, nullptr);
    fen->BoutonConcorDropDragDrop(nullptr, *Formes({"chat"}));
    EXPECT_EQ(concor->NbHistorique(), 1);

    concor->FixeBase(nullptr);  // what the opening does before it frees the old base
    OuvreBase(QStringLiteral("un chien . un chien"));
    fen->BoutonConcorDropDragDrop(nullptr, *Formes({"chien"}));
    EXPECT_EQ(Concordance(), concor);
    EXPECT_EQ(concor->Base(), fen->Session().Base());
    EXPECT_EQ(concor->NbHistorique(), 1);
    EXPECT_EQ(concor->Modele().NbLignes(), 2);
}

TEST_F(CommandeConcordance, DuDictionnaireALaConcordanceEtUneNouvelleBase)
{
    bench::ParametresBase p;
    p.nbItems = 3000;
    p.nbFormes = 50;
    p.nbParties = 3;
    const QString par1 = bench::GenereBase(dossier.path(), "un", p);
    p.graine = 7;
    const QString par2 = bench::GenereBase(dossier.path(), "deux", p);
    ASSERT_TRUE(fen->OuvreBase(par1));

    // The dictionary's concordance command on its first row: the most frequent form.
    auto* dictionnaire = qobject_cast<TFenDicNum*>(fen->Fenetres().fenDicNum.data());
    ASSERT_NE(dictionnaire, nullptr);
    dictionnaire->ListeFormes->selectRow(0);
    dictionnaire->Concordances1Click();
    TFenConcor* concor = Concordance();
    ASSERT_NE(concor, nullptr);
    ASSERT_NE(concor->GroupeCourant(), nullptr);
    EXPECT_EQ(concor->GroupeCourant()->Entites, std::vector<int32_t>({0}));
    EXPECT_EQ(concor->Modele().NbLignes(), fen->Session().Base()->RetourneFrq(0));
    EXPECT_EQ(concor->Base(), fen->Session().Base());

    // Another base: the window does not outlive the base it showed; the command makes a new one.
    ASSERT_TRUE(fen->OuvreBase(par2));
    EXPECT_EQ(Concordance(), nullptr);
    fen->BoutonConcorDropClick();
    ASSERT_NE(Concordance(), nullptr);
    EXPECT_EQ(Concordance()->Base(), fen->Session().Base());
    EXPECT_EQ(Concordance()->NbHistorique(), 0);
}

// Drags onto the command's image, as the mouse delivers them, on one base and then on another:
// the new base took the window away, and the next drag opens it again. The form box names the
// pole of each drop.
TEST_F(CommandeConcordance, DragsOnTheCommandAfterAnotherBaseOpenTheWindowAgain)
{
    const essai::BaseEssai un(QStringLiteral("le chat dort . le chat mange ."));
    const essai::BaseEssai deux(QStringLiteral("un chien . un loup . un chien"));
    ImageCommande* image = fen->Image(QStringLiteral("boutonImageConcor"));
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(fen->OuvreBase(un.base->Prefixe() + QStringLiteral("par")));
    ASSERT_TRUE(essai::Depose(image, Formes({"dort"})));
    ASSERT_NE(Concordance(), nullptr);
    Concordance()->EdForme->setText(QStringLiteral("le"));
    Concordance()->EdFormeKeyPress(QChar(13));
    ASSERT_TRUE(essai::Depose(image, Formes({"chat"})));
    EXPECT_EQ(Concordance()->Modele().NbLignes(), 2);
    EXPECT_EQ(Concordance()->EdForme->text(), QStringLiteral("chat"));

    ASSERT_TRUE(fen->OuvreBase(deux.base->Prefixe() + QStringLiteral("par")));
    EXPECT_EQ(Concordance(), nullptr);
    for (const char* forme : {"chien", "loup"}) {
        ASSERT_TRUE(essai::Depose(image, Formes({forme}))) << forme;
        TFenConcor* concor = Concordance();
        ASSERT_NE(concor, nullptr) << forme;
        EXPECT_EQ(concor->Base(), fen->Session().Base());
        ASSERT_NE(concor->GroupeCourant(), nullptr);
        EXPECT_EQ(concor->GroupeCourant()->Libelle, QString::fromLatin1(forme));
        EXPECT_EQ(concor->EdForme->text(), QString::fromLatin1(forme));
    }
    EXPECT_EQ(Concordance()->Modele().NbLignes(), 1);
    EXPECT_EQ(Concordance()->NbHistorique(), 2);
    // Back in the history, the box names that pivot again.
    Concordance()->BtnPrecClick();
    EXPECT_EQ(Concordance()->EdForme->text(), QStringLiteral("chien"));
    EXPECT_EQ(Concordance()->Modele().NbLignes(), 2);
}
