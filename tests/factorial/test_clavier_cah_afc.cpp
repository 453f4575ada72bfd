// The dendrogram and the correspondence map from the keyboard, on the installed tree through the
// main window: Tab reaches each drawing, whose current class or point is framed; the arrows move
// it to the nearest that way, Space does what a click does, Enter on a class what a double click
// does (its forms listed), Shift and an arrow move a label, and the menu key opens the item's menu.

#include "CAHEssai.h"
#include "../ClavierEssai.h"
#include "../OngletsEssai.h"

#include "TFenGrapheAFC.h"
#include "TFenGrapheCAHListeFormes.h"
#include "TFenGrapheCAHformes.h"
#include "TFenParamCAHformes.h"
#include "TOngletsCouleur.h"

#include <QAccessible>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

class ClavierCAHAFC : public essai::ProgrammeCAH {
protected:
    // The base of four parts on its page, analysed, clustered, its classes on the map, the window
    // shown as the user has it.
    void PageClassee()
    {
        OuvreBase(essai::CorpusQuatreParties());
        fen->resize(1280, 800);
        fen->show();
        QApplication::setActiveWindow(fen.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(fen.get()));
        Choisira(QStringLiteral("k"));
        fen->boutonImagePartitionClick();
        ASSERT_EQ(fen->Session().pageCourante, 2);
        AnalyseMoteur();
        modaux.autres = [](QDialog& d) {
            auto& cah = dynamic_cast<TFenParamCAHformes&>(d);
            cah.BitBtnOKClick();
            return cah.result();
        };
        fen->boutonImageCAHClick();
        dendrogramme = qobject_cast<TFenGrapheCAHformes*>(fen->Pages().Dendrogramme(2));
        carte = qobject_cast<TFenGrapheAFC*>(fen->Pages().CarteAFC(2));
        ASSERT_TRUE(dendrogramme && carte);
        dendrogramme->BtnSupAFC->click();
        ASSERT_FALSE(carte->Classes().empty());
    }
    // Tab, from where the focus is, until it reaches `cible`.
    static void TabulePour(QWidget* cible)
    {
        for (int n = 0; n < 80 && QApplication::focusWidget() != cible; ++n)
            essai::Tape(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), cible) << essai::Focus();
    }
    // The page's tab shown and, from its strip, Tab until the drawing has the focus; the name a
    // screen reader says of it is message `nom`.
    void Atteint(QWidget* onglet, QWidget* dessin, int nom)
    {
        TFenStatPart* page = fen->Pages().Statistiques(2);
        page->FenPartPageFond->setCurrentWidget(onglet);
        ASSERT_TRUE(essai::Reactive(fen.get()));
        page->FenPartPageFond->Onglets->setFocus(Qt::TabFocusReason);
        ASSERT_NO_FATAL_FAILURE(TabulePour(dessin));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(dessin)->text(QAccessible::Name), msg(nom));
    }
    // The texts of the menu the menu key opens, read once it shows, then closed.
    static QStringList MenuDeLaTouche()
    {
        QStringList textes;
        QTimer::singleShot(0, [&textes] {
            if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000))
                return;
            for (const QAction* a : QApplication::activePopupWidget()->actions())
                textes << a->text();
            QApplication::activePopupWidget()->close();
        });
        essai::ToucheMenu();
        // A menu that does not run its own loop closes here.
        if (QWidget* menu = QApplication::activePopupWidget()) {
            for (const QAction* a : menu->actions())
                textes << a->text();
            menu->close();
        }
        return textes;
    }
    static QPointF Centre(const QRect& r) { return QRectF(r).center(); }

    TFenGrapheCAHformes* dendrogramme = nullptr;
    TFenGrapheAFC* carte = nullptr;
};

}  // namespace

TEST_F(ClavierCAHAFC, AClassIsChosenSelectedListedAndItsMenuOpenedByKeys)
{
    ASSERT_NO_FATAL_FAILURE(PageClassee());
    TFenStatPart* page = fen->Pages().Statistiques(2);
    QWidget* surface = dendrogramme->SurfaceCAHformes;
    ASSERT_NO_FATAL_FAILURE(Atteint(page->TabCAHF, surface, 636));

    // The top class first; Down goes to the one drawn below it, Up back.
    const ModeleCAHformes& modele = dendrogramme->Modele();
    int32_t haut = -1;
    for (size_t i = 0; i < modele.classes.size(); ++i)
        if (modele.classes[i].haut >= 0 && (haut < 0 || modele.classes[i].haut < modele.classes[size_t(haut)].haut))
            haut = int32_t(i);
    ASSERT_EQ(dendrogramme->ClasseCourante(), haut);
    const QImage avecFocus = surface->grab().toImage();
    essai::Tape(Qt::Key_Down);
    const int32_t seconde = dendrogramme->ClasseCourante();
    ASSERT_NE(seconde, haut);
    EXPECT_GT(dendrogramme->RectClasse(seconde).top(), dendrogramme->RectClasse(haut).bottom());
    // No class is nearer below it.
    for (size_t i = 0; i < modele.classes.size(); ++i)
        if (modele.classes[i].haut > modele.classes[size_t(haut)].haut) {
            EXPECT_GE(modele.classes[i].haut, modele.classes[size_t(seconde)].haut) << i;
        }
    essai::Tape(Qt::Key_Up);
    EXPECT_EQ(dendrogramme->ClasseCourante(), haut);
    essai::Tape(Qt::Key_Up);
    EXPECT_EQ(dendrogramme->ClasseCourante(), haut) << "nothing above the top class";
    essai::Tape(Qt::Key_Down);

    // Space selects it as a click does, and again no longer.
    essai::Tape(Qt::Key_Space);
    EXPECT_TRUE(modele.classes[size_t(seconde)].selectionnee);
    essai::Tape(Qt::Key_Space);
    EXPECT_FALSE(modele.classes[size_t(seconde)].selectionnee);
    surface->clearFocus();
    EXPECT_NE(surface->grab().toImage(), avecFocus) << "no focus frame";
    surface->setFocus(Qt::TabFocusReason);

    // Enter lists its forms, as a double click does.
    int32_t listee = -1, nbFormes = -1;
    essai::AuClavier<TFenGrapheCAHListeFormes>(modaux, [&](TFenGrapheCAHListeFormes& liste) {
        listee = liste.IndiceClasse();
        nbFormes = liste.NbFormes();
        essai::Tape(Qt::Key_Escape);
    });
    essai::Tape(Qt::Key_Return);
    EXPECT_EQ(listee, seconde);
    EXPECT_EQ(nbFormes, int32_t(dendrogramme->formesDeLaClasse(seconde).size()));
    ASSERT_TRUE(essai::Reactive(fen.get()));

    // The menu key: the class's menu, headed by its title.
    surface->setFocus(Qt::TabFocusReason);
    const QStringList menu = MenuDeLaTouche();
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(menu.front(), modele.TitreClasse(size_t(seconde)));
    EXPECT_TRUE(menu.contains(msg(302)));
}

TEST_F(ClavierCAHAFC, APointOfTheMapIsChosenSelectedMovedAndItsMenuOpenedByKeys)
{
    ASSERT_NO_FATAL_FAILURE(PageClassee());
    TFenStatPart* page = fen->Pages().Statistiques(2);
    QWidget* surface = carte->Surface;
    ASSERT_NO_FATAL_FAILURE(Atteint(page->TabAFC, surface, 637));
    Partition* partition = page->partition();
    const auto choisies = [partition] {
        return std::vector<int>(partition->PartiesSelectionnees.begin(), partition->PartiesSelectionnees.end());
    };

    // The first part first; each arrow goes that way.
    ASSERT_EQ(carte->ElementClavier(), (std::pair<int32_t, int32_t>{TFenGrapheAFC::ElementCarte::Partie, 0}));
    const auto centre = [this] {
        carte->Dispose();
        const auto [genre, i] = carte->ElementClavier();
        if (genre == TFenGrapheAFC::ElementCarte::Partie) {
            const EtiquettePlacee& e = carte->Modele().EtiquettesParties()[size_t(i)];
            return e.dessinee ? QPointF(e.boite.gauche + e.boite.largeur / 2.0, e.boite.haut + e.boite.hauteur / 2.0)
                              : QPointF(e.x, e.y);
        }
        const BoiteEtiquette& b = genre == TFenGrapheAFC::ElementCarte::Terme ? carte->Modele().BoitesTermes()[size_t(i)]
                                                                               : carte->Modele().BoitesClasses()[size_t(i)];
        return QPointF(b.gauche + b.largeur / 2.0, b.haut + b.hauteur / 2.0);
    };
    const QImage avecFocus = surface->grab().toImage();
    std::set<std::pair<int32_t, int32_t>> vus{carte->ElementClavier()};
    const std::pair<Qt::Key, QPointF> fleches[] = {
        {Qt::Key_Right, {1, 0}}, {Qt::Key_Down, {0, 1}}, {Qt::Key_Left, {-1, 0}}, {Qt::Key_Up, {0, -1}}};
    for (int tour = 0; tour < 3; ++tour)
        for (const auto& [fleche, sens] : fleches) {
            const auto avant = carte->ElementClavier();
            const QPointF depart = centre();
            essai::Tape(fleche);
            if (carte->ElementClavier() == avant)
                continue;
            const QPointF d = centre() - depart;
            EXPECT_GT(d.x() * sens.x() + d.y() * sens.y(), 0) << fleche;
            vus.insert(carte->ElementClavier());
        }
    // The arrows reach parts and classes both.
    EXPECT_GE(vus.size(), 3u);
    EXPECT_TRUE(std::any_of(vus.begin(), vus.end(), [](const auto& e) { return e.first == TFenGrapheAFC::ElementCarte::Classe; }));

    // Back on a part: Space selects it alone, Ctrl+Space another beside it.
    for (int n = 0; n < 20 && carte->ElementClavier().first != TFenGrapheAFC::ElementCarte::Partie; ++n)
        essai::Tape(n % 2 ? Qt::Key_Left : Qt::Key_Up);
    ASSERT_EQ(carte->ElementClavier().first, TFenGrapheAFC::ElementCarte::Partie);
    const int32_t premiere = carte->ElementClavier().second;
    essai::Tape(Qt::Key_Space);
    std::vector<int> attendu(size_t(partition->NbParties), 0);
    attendu[size_t(premiere)] = 1;
    EXPECT_EQ(choisies(), attendu);
    for (int n = 0; n < 8; ++n) {
        if (carte->ElementClavier().first == TFenGrapheAFC::ElementCarte::Partie && carte->ElementClavier().second != premiere)
            break;
        essai::Tape(n % 2 ? Qt::Key_Down : Qt::Key_Right);
    }
    const auto [genre, autre] = carte->ElementClavier();
    if (genre == TFenGrapheAFC::ElementCarte::Partie && autre != premiere) {
        essai::Tape(Qt::Key_Space, Qt::ControlModifier);
        attendu[size_t(autre)] = 1;
        EXPECT_EQ(choisies(), attendu);
    }

    // Shift and an arrow move the current label as a drag would: ten pixels each.
    const QPointF avant = centre();
    essai::Tape(Qt::Key_Right, Qt::ShiftModifier);
    essai::Tape(Qt::Key_Down, Qt::ShiftModifier);
    const QPointF apres = centre();
    EXPECT_NEAR(apres.x() - avant.x(), 10, 1.5);
    EXPECT_NEAR(apres.y() - avant.y(), 10, 1.5);
    surface->clearFocus();
    EXPECT_NE(surface->grab().toImage(), avecFocus) << "no focus frame";
    surface->setFocus(Qt::TabFocusReason);

    // The menu key: the menu of the item the keys are on.
    const auto [g, i] = carte->ElementClavier();
    const QStringList menu = MenuDeLaTouche();
    ASSERT_FALSE(menu.isEmpty());
    if (g == TFenGrapheAFC::ElementCarte::Partie) {
        EXPECT_TRUE(menu.front().endsWith(carte->Modele().NomPartie(i))) << menu.front().toStdString();
        EXPECT_TRUE(menu.contains(msg(76)));
    }
}
