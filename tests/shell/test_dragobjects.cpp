/*
 * Checks the drag objects and the mime data that carries them, with events made by hand instead of
 * a mouse. Some tests read a drag object directly. The others pass mime data to a widget through
 * depose, which sends the enter event and then the drop. CibleGroupes keeps the object it
 * receives, so a test can compare what arrived with what was sent.
 */
#include "AppEssai.h"
#include "../base/BaseEssai.h"

#include "TDropTarget.h"
#include "TQuorixDragObject.h"
#include "Tgen.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A target that wants groups only, as most of the system's targets do.
class CibleGroupes : public QWidget {
public:
    CibleGroupes() { setAcceptDrops(true); }
    std::shared_ptr<TTgenDragObject> recu;
    // The choice rests on the type of the carried object: a part or a plain base object gives null
    // here, and the widget then refuses the drag at the enter stage.
    bool accepte(const QMimeData* d) const { return QuorixMimeData::ObjetDe<TTgenDragObject>(d) != nullptr; }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        if (accepte(e->mimeData()))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dropEvent(QDropEvent* e) override
    {
        recu = QuorixMimeData::ObjetDe<TTgenDragObject>(e->mimeData());
        if (recu)
            e->acceptProposedAction();
    }
};

// Returns false for a refusal at either stage. The action is written only after an accepted enter
// event, so a caller can tell a refused drop from a drag that was never let in.
bool depose(QWidget& cible, QMimeData& donnees, Qt::DropAction* action = nullptr)
{
    QDragEnterEvent entree(QPoint(1, 1), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&cible, &entree);
    if (!entree.isAccepted())
        return false;
    QDropEvent depot(QPointF(1, 1), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&cible, &depot);
    if (action)
        *action = depot.dropAction();
    return depot.isAccepted();
}

}  // namespace

class DragObjects : public essai::TestFrancais {};

TEST_F(DragObjects, KindsAndContents)
{
    TQuorixDragObject base(nullptr);
    TPartDragObject partie(nullptr, 4);
    TTgenDragObject groupe(nullptr, 2, 0xFFFFFF, QStringLiteral("mon groupe"));
    EXPECT_EQ(base.Genre, 0);
    EXPECT_EQ(partie.Genre, 3);
    EXPECT_EQ(groupe.Genre, 1);
    EXPECT_EQ(base.RetourneContenu(), 0);
    EXPECT_EQ(partie.RetourneContenu(), 4);
    EXPECT_EQ(groupe.Entites.size(), 2u);
    // 0xFFFFFF counts as having no colour, while 0x0000FF on the next line counts as one.
    EXPECT_FALSE(groupe.ACouleur());
    EXPECT_TRUE(TTgenDragObject(nullptr, 1, 0x0000FF, "x").ACouleur());
    EXPECT_TRUE(groupe.CurseurToujoursGlisser());
    EXPECT_FALSE(partie.CurseurToujoursGlisser());
}

TEST_F(DragObjects, GroupBuiltOnceWithDefaultLabel)
{
    essai::BaseEssai b(QStringLiteral("le chat dort . le chien"));
    TTgenDragObject groupe(nullptr, 2, 0x00FF00, QStringLiteral("nom du glisser"));
    groupe.Entites = {b.base->LocFormDic("chat"), b.base->LocFormDic("le")};
    const std::shared_ptr<Tgen> g1 = groupe.RetourneGroupe(b.base.get());
    ASSERT_TRUE(g1);
    EXPECT_EQ(groupe.RetourneGroupe(b.base.get()), g1);
    // Once built, the group is the content, given as its address; a part gives the number it was
    // constructed with, 4 in the test above.
    EXPECT_EQ(groupe.RetourneContenu(), reinterpret_cast<intptr_t>(g1.get()));
    EXPECT_EQ(g1->RetourneLibelle(), "chat+");
    // The text has "le" twice and "chat" once, so the group counts 2 + 1 = 3.
    EXPECT_EQ(g1->NbOcc, 3);
    EXPECT_NE(g1->RetourneCouleur(), 0x00FF00);  // the drag's colour is not the group's
}

TEST_F(DragObjects, SyntheticDropReachesOnlyTheRightTarget)
{
    essai::AppEssai();
    CibleGroupes cible;

    QuorixMimeData partie(std::make_shared<TPartDragObject>(nullptr, 1));
    EXPECT_FALSE(depose(cible, partie));
    QuorixMimeData base(std::make_shared<TQuorixDragObject>(nullptr));
    EXPECT_FALSE(depose(cible, base));

    auto objet = std::make_shared<TTgenDragObject>(nullptr, 1, 0xFFFFFF, QStringLiteral("g"));
    objet->Entites = {7};
    QuorixMimeData groupe(objet);
    EXPECT_TRUE(depose(cible, groupe));
    ASSERT_TRUE(cible.recu);
    EXPECT_EQ(cible.recu->Entites, std::vector<int32_t>{7});
    EXPECT_EQ(cible.recu->Nom, "g");
}

TEST_F(DragObjects, TextFromOtherProgramsIsAcceptedAndIgnored)
{
    essai::AppEssai();
    CibleGroupes fenetre;
    auto* cible = new TDropTarget(&fenetre);

    QMimeData texte;
    texte.setText(QStringLiteral("du texte"));
    EXPECT_TRUE(depose(fenetre, texte));
    EXPECT_EQ(fenetre.recu, nullptr);

    QMimeData fichiers;
    fichiers.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.txt"))});
    Qt::DropAction action = Qt::CopyAction;
    EXPECT_FALSE(depose(fenetre, fichiers, &action));
    // Starting from CopyAction, the value can change only once the drop was sent: the files passed
    // the enter stage and were turned down at the drop.
    EXPECT_EQ(action, Qt::IgnoreAction);
    EXPECT_FALSE(cible->TexteDisponible());

    // The system's own drags go to the window, not to the text target.
    auto objet = std::make_shared<TTgenDragObject>(nullptr, 1, 0xFFFFFF, QStringLiteral("g"));
    QuorixMimeData groupe(objet);
    EXPECT_TRUE(depose(fenetre, groupe));
    EXPECT_EQ(fenetre.recu, objet);
}
