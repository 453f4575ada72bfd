// The dictionary window on a small base: its rows in both orders, the search, the drag of the
// selected forms and the palette shapes.

#include "../base/BaseEssai.h"
#include "../shell/AppEssai.h"
#include "FenPrincSimulee.h"

#include "ModeleDicNum.h"
#include "TFenDicNum.h"
#include "Tgen.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Forms by decreasing frequency: le chat mange chatte chien dort la; then "§".
// Alphabetical ranks: chat chatte chien dort la le mange.
const QString kTexte = QStringLiteral("le chat mange le chien § le chat dort § la chatte mange §");

class DicNum : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        essai::TestFrancais::SetUp();
        essai::AppEssai();
        donnees = std::make_unique<essai::BaseEssai>(kTexte);
        fen = std::make_unique<TFenDicNum>(nullptr, &messages, donnees->base.get(),
                                           principale);
    }
    void TearDown() override
    {
        fen.reset();
        essai::TestFrancais::TearDown();
    }

    QString texteLigne(int ligne, int colonne = 0) const
    {
        return fen->Modele->index(ligne, colonne).data().toString();
    }
    QStringList colonneFormes() const
    {
        QStringList l;
        for (int i = 0; i < fen->Modele->rowCount(); ++i)
            l << texteLigne(i);
        return l;
    }
    int32_t num(const char* t) const { return donnees->num(QString::fromUtf8(t)); }
    void selectionne(std::vector<int32_t> formes) { fen->SelectionneFormes(std::move(formes)); }
    int32_t cherche(const QString& texte, int touche)
    {
        fen->EdRech->setText(texte);
        return fen->EdRechKeyUp(touche);
    }

    essai::MessagesEssai messages;
    essai::FenPrincSimulee principale;
    std::unique_ptr<essai::BaseEssai> donnees;
    std::unique_ptr<TFenDicNum> fen;
};

TEST_F(DicNum, RowsInBaseAndAlphabeticalOrder)
{
    EXPECT_EQ(fen->Modele->rowCount(), 8);  // seven forms and one punctuation
    EXPECT_EQ(colonneFormes(), QStringList({"le", "chat", "mange", "chatte", "chien", "dort", "la", "§"}));
    EXPECT_EQ(texteLigne(0, 1), "3");
    EXPECT_EQ(texteLigne(7, 1), "3");
    EXPECT_EQ(fen->Modele->index(2, 0).data(ModeleDicNum::RoleEntree).toInt(), 2);
    EXPECT_EQ(fen->TexteStatut(), "7 [19/0], 1 [553/0]");  // seven forms, then "§"
    EXPECT_TRUE(fen->Modele->flags(fen->Modele->index(3, 0)) & Qt::ItemIsDragEnabled);

    fen->ListeFormesColumnClick(0);
    EXPECT_EQ(colonneFormes(), QStringList({"chat", "chatte", "chien", "dort", "la", "le", "mange", "§"}));
    EXPECT_EQ(texteLigne(5, 1), "3");  // "le" keeps its frequency
    EXPECT_EQ(fen->Modele->headerData(0, Qt::Horizontal).toString(), "[16/0]");

    // Whichever column is clicked, the forms column names the order.
    fen->ListeFormesColumnClick(1);
    EXPECT_EQ(colonneFormes().front(), "le");
    EXPECT_EQ(fen->Modele->headerData(0, Qt::Horizontal).toString(), "[17/0]");
}

TEST_F(DicNum, OrderSwitchKeepsTheSelectedFormSelected)
{
    selectionne({num("mange")});
    ASSERT_EQ(fen->EntreesSelectionnees(), std::vector<int32_t>({num("mange")}));
    fen->ListeFormesColumnClick(0);
    EXPECT_EQ(fen->EntreesSelectionnees(), std::vector<int32_t>({num("mange")}));
    EXPECT_EQ(fen->ListeFormes->currentIndex().row(), 6);

    // In alphabetical order the rows of the given entries are selected.
    selectionne({num("le"), num("chatte")});
    std::vector<int> lignes;
    for (const QModelIndex& i : fen->ListeFormes->selectionModel()->selectedRows())
        lignes.push_back(i.row());
    std::sort(lignes.begin(), lignes.end());
    EXPECT_EQ(lignes, std::vector<int>({1, 5}));
}

TEST_F(DicNum, SearchFromTopContinuesWithF3AndRestartsWithEnter)
{
    struct Pas {
        const char* texte;  // nullptr: keep the box as it is
        int touche;
        int32_t attendu;
    };
    const Pas pas[] = {
        {"le", Qt::Key_Return, 0},    // the exact text of the first row's form
        {"ch", Qt::Key_Return, 1},    // chat
        {nullptr, Qt::Key_F3, 3},     // chatte
        {nullptr, Qt::Key_F3, 4},     // chien
        {nullptr, Qt::Key_F3, -1},    // no more: no wrap to the top
        {nullptr, Qt::Key_F3, -1},    // the position stayed on chien
        {nullptr, Qt::Key_Enter, 1},  // Enter starts again from the top
        {"Chat", Qt::Key_Return, -1}, // case-sensitive
        {"hat", Qt::Key_Return, -1},  // the beginning only
        {"", Qt::Key_Return, -1},     // empty box
        {"§", Qt::Key_Return, 7},     // punctuation rows are searched too
        {"le", Qt::Key_Escape, -1},   // other keys do nothing
    };
    for (const Pas& p : pas) {
        const int32_t trouve = p.texte ? cherche(QString::fromUtf8(p.texte), p.touche) : fen->EdRechKeyUp(p.touche);
        EXPECT_EQ(trouve, p.attendu) << (p.texte ? p.texte : "(same)") << " key " << p.touche;
        // Enter and F3 search at once: the typing timer is stopped.
        EXPECT_EQ(fen->TimerRech->isActive(), p.touche == Qt::Key_Escape);
        if (trouve >= 0) {
            EXPECT_EQ(fen->positionRecherche, trouve);
            EXPECT_EQ(fen->ListeFormes->selectionModel()->selectedRows().size(), 1);
            EXPECT_EQ(fen->ListeFormes->currentIndex().row(), trouve);
        }
    }
}

TEST_F(DicNum, TypingSearchesWhenTheTimerFiresAndFollowsTheDisplayOrder)
{
    fen->ListeFormesColumnClick(0);
    fen->EdRech->setText(QStringLiteral("l"));
    EXPECT_TRUE(fen->TimerRech->isActive());
    EXPECT_EQ(fen->TimerRech->interval(), 1500);
    EXPECT_EQ(fen->positionRecherche, -1);
    fen->TimerRechTimer();
    EXPECT_FALSE(fen->TimerRech->isActive());
    EXPECT_EQ(fen->positionRecherche, 4);  // "la" before "le" in alphabetical order
    // A change starts the next search from the top.
    fen->EdRech->setText(QStringLiteral("le"));
    EXPECT_EQ(fen->positionRecherche, -1);
}

TEST_F(DicNum, DropOnTheSearchBoxTakesTheFirstEntry)
{
    auto groupe = std::make_shared<TTgenDragObject>(nullptr, 2, 0, QString());
    groupe->Entites = {num("chien"), num("le")};
    EXPECT_TRUE(fen->EdRechDragOver(groupe));
    EXPECT_FALSE(fen->EdRechDragOver(std::make_shared<TPartDragObject>(nullptr, 1)));
    fen->EdRechDragDrop(groupe);
    EXPECT_EQ(fen->EdRech->text(), "chien");
    EXPECT_TRUE(fen->EdRech->font().bold());
    EXPECT_TRUE(fen->TimerRech->isActive());
}

TEST_F(DicNum, DragOfTwoFormsReachesTheConcordanceWithTermsNameAndColour)
{
    const TCouleur premiere = principale.palette.CouleurCourante();
    fen->ListeFormesColumnClick(0);
    selectionne({num("chien"), num("chat")});
    fen->FixeNomTgen(QStringLiteral("animaux"));
    fen->Concordances1Click();

    EXPECT_EQ(principale.nbOuvertures, 1);
    ASSERT_TRUE(principale.deposeConcor);
    EXPECT_EQ(principale.sourceConcor, fen->ListeFormes);
    // Row order: chat (row 0) before chien (row 2).
    EXPECT_EQ(principale.deposeConcor->Entites, std::vector<int32_t>({num("chat"), num("chien")}));
    EXPECT_EQ(principale.deposeConcor->Nb, 2);
    EXPECT_EQ(principale.deposeConcor->Nom, "animaux");
    EXPECT_EQ(TCouleur(principale.deposeConcor->Couleur), premiere);
    EXPECT_EQ(principale.deposeConcor->RetourneGroupe(donnees->base.get())->NbOcc, 3);

    // The palette moved on, and the name was for one drag only.
    EXPECT_EQ(principale.palette.IndexCouleur(), 1);
    EXPECT_EQ(fen->TShapeCouleurCourante->palette().color(QPalette::Window).blue(),
              BleuDe(principale.palette.CouleurCourante()));
    fen->AccrTGen1Click();
    ASSERT_TRUE(principale.deposeAccVoc);
    EXPECT_EQ(principale.deposeAccVoc->Nom, "");
    EXPECT_EQ(TCouleur(principale.deposeAccVoc->Couleur), principale.palette.RetournePalette()[1]);
    EXPECT_EQ(principale.nbOuvertures, 1);
}

TEST_F(DicNum, FrozenColourAndEmptySelection)
{
    fen->CheckBoxFigerCouleur->setChecked(true);
    fen->CheckBoxFigerCouleurClick();
    EXPECT_TRUE(principale.figee);
    selectionne({num("dort")});
    std::shared_ptr<TQuorixDragObject> a, b;
    fen->ListeFormesStartDrag(fen->ListeFormes, a);
    fen->ListeFormesStartDrag(fen->ListeFormes, b);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(static_cast<TTgenDragObject&>(*a).Couleur, static_cast<TTgenDragObject&>(*b).Couleur);
    EXPECT_EQ(principale.palette.IndexCouleur(), 0);
    fen->TShapeCouleurCouranteMouseDown(Qt::LeftButton);
    EXPECT_EQ(principale.palette.IndexCouleur(), 0);

    // Unfrozen: no selection makes no drag object, the palette still moves on.
    fen->CheckBoxFigerCouleur->setChecked(false);
    fen->CheckBoxFigerCouleurClick();
    fen->ListeFormes->clearSelection();
    fen->Concordances1Click();
    EXPECT_FALSE(principale.deposeConcor);
    EXPECT_EQ(principale.palette.IndexCouleur(), 1);
    // Only a list view makes a drag object.
    selectionne({num("dort")});
    fen->ListeFormesStartDrag(fen->EdRech, a);
    EXPECT_FALSE(a);
    fen->TShapeCouleurCouranteMouseDown(Qt::LeftButton);
    EXPECT_EQ(principale.palette.IndexCouleur(), 3);
}

TEST_F(DicNum, DocksAsLastPageAndItsCaptionIsThePageCaption)
{
    principale.gauche->addTab(new QWidget, QStringLiteral("Navigation"));
    auto second = std::make_unique<TFenDicNum>(nullptr, &messages, donnees->base.get(),
                                           principale);
    ASSERT_EQ(principale.gauche->count(), 3);  // the fixture's window, the page, this one
    EXPECT_EQ(principale.gauche->widget(2), second.get());
    second->setWindowTitle(QStringLiteral("Dictionnaire"));
    EXPECT_EQ(principale.gauche->tabText(2), "Dictionnaire");
    second.reset();
    EXPECT_EQ(principale.gauche->count(), 2);
}

TEST_F(DicNum, PopupMenuListsThePartitionsAndMakesTheListTheSource)
{
    principale.partitions = {QStringLiteral("Part"), QStringLiteral("Auteur")};
    fen->PopupMenuDicNumPopup();
    fen->PopupMenuDicNumPopup();  // rebuilt, not appended to
    const QList<QAction*> actions = fen->PopupMenuDicNum->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), "[22/0]");
    EXPECT_EQ(actions[1]->text(), "[42/1]");
    EXPECT_EQ(actions[2]->text(), "[133/1]");
    EXPECT_EQ(actions[3]->text(), "[193/0]");
    QStringList sous;
    for (QAction* a : actions[1]->menu()->actions())
        sous << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(sous, QStringList({"[70/1]", "Part", "Auteur", "-"}));
    EXPECT_EQ(principale.sourceMenu, fen->ListeFormes);
}

TEST_F(DicNum, FontAndDetachedBase)
{
    fen->FixePolice(QStringLiteral("Tahoma"), 14);
    EXPECT_EQ(principale.police, "Tahoma");
    EXPECT_EQ(principale.taillePolice, 14);
    EXPECT_EQ(fen->ListeFormes->font().pointSize(), 14);
    EXPECT_EQ(fen->TexteStatut(), "7 [19/0], 1 [553/0]");

    fen->EdRech->setText(QStringLiteral("le"));
    fen->DetacheBase();
    EXPECT_EQ(fen->Modele->rowCount(), 0);
    EXPECT_FALSE(fen->TimerRech->isActive());
    EXPECT_EQ(fen->EdRechKeyUp(Qt::Key_Return), -1);
    EXPECT_EQ(fen->TexteStatut(), "0 [19/0], 0 [553/0]");
}

}  // namespace
