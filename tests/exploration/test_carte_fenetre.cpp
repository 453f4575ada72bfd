// The section map window: groups dropped on it from the dictionary, the section page under it,
// the mouse, the navigation buttons and the two dialogs.

#include "../MenusEssai.h"
#include "../OngletsEssai.h"
#include "../base/BaseEssai.h"
#include "../shell/AppEssai.h"
#include "CarteEssai.h"
#include "FenPrincSimulee.h"

#include "SectionsTexte.h"
#include "TFenCarteParag.h"
#include "TFenDicNum.h"
#include "TFenParamCarte.h"
#include "TexteEnPages.h"
#include "TQuorixDragObject.h"
#include "Tgen.h"
#include "decoupageEnSections14.h"

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QSplitter>
#include <QTextBlock>
#include <QTextLayout>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <memory>

using essai::BaseEssai;

namespace {

// Sections: 0 "le <i>chat</i> & le", 1 "§ <k=v> z", 2 "§ chat le", 3 "§ z z".

// Blue for a group of positions; the settings the dialog keeps go to `reglages`; the boxes and
// dialogs to `utilisateur`.
class HoteEssai : public HoteCarte {
public:
    HoteEssai(std::pair<int32_t, int32_t>& reglages, essai::DialoguesEssai& utilisateur)
        : m_reglages(reglages), m_utilisateur(utilisateur)
    {
    }
    std::optional<TCouleur> CouleurCourante() const override { return CouleurRGB(0, 0, 255); }
    void FixeReglages(int32_t lg, int32_t nb) override { m_reglages = {lg, nb}; }
    DialoguesUtilisateur& Utilisateur() override { return m_utilisateur; }

private:
    std::pair<int32_t, int32_t>& m_reglages;
    essai::DialoguesEssai& m_utilisateur;
};
const QString kTexte = QStringLiteral("le <i>chat</i> & le § <k=v> z § chat le § z z");

class CarteFenetre : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        essai::TestFrancais::SetUp();
        donnees = std::make_unique<BaseEssai>(kTexte);
        const int32_t d = donnees->num(QStringLiteral("§"));
        decoupage = std::make_unique<decoupageEnSections14>(donnees->base.get(), &d, 1, -1);
        decoupage->setNom(QStringLiteral("§"));
        carte = std::make_unique<TFenCarteParag>(nullptr, donnees->base.get(), decoupage.get(), &messages, nullptr,
                                                 nullptr, CouleurRGB(255, 250, 240),
                                                 std::make_unique<HoteEssai>(reglages, utilisateur));
        utilisateur.boite = [this](const QString& t, bool) { boites << t; };
        utilisateur.bip = [this] { ++bips; };
    }
    void TearDown() override
    {
        carte.reset();
        essai::TestFrancais::TearDown();
    }
    int32_t num(const char* t) const { return donnees->num(QString::fromUtf8(t)); }
    // What the dictionary gives when its rows are dragged.
    std::shared_ptr<TQuorixDragObject> DragDuDictionnaire(std::vector<int32_t> formes)
    {
        TFenDicNum dico(nullptr, &messages, donnees->base.get(), fenPrinc);
        dico.SelectionneFormes(std::move(formes));
        std::shared_ptr<TQuorixDragObject> objet;
        dico.ListeFormesStartDrag(dico.ListeFormes, objet);
        return objet;
    }
    // A drop through the drawing area's own events, as the mouse makes them (handed to the widget
    // itself: the application routes drag events to the target of a drag in progress only).
    bool Depose(std::shared_ptr<TQuorixDragObject> objet, Qt::KeyboardModifiers touches = Qt::NoModifier)
    {
        QuorixMimeData donnees(std::move(objet));
        QObject* zone = carte->PaintBox1;
        QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &donnees, Qt::LeftButton, touches);
        zone->event(&entree);
        if (!entree.isAccepted())
            return false;
        QDropEvent depot(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &donnees, Qt::LeftButton, touches);
        zone->event(&depot);
        return depot.isAccepted();
    }
    void Clique(int32_t section, Qt::KeyboardModifiers touches = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton)
    {
        const ModeleCarteSections& m = carte->Modele();
        carte->PaintBox1MouseDown(b, m.Section(section).x + 2, m.Section(section).y + 2, touches);
    }
    // A mouse event of the left button on a box, as the drawing area receives it.
    void Souris(QEvent::Type type, int32_t section)
    {
        const ModeleCarteSections& m = carte->Modele();
        const QPointF p(m.Section(section).x + 2, m.Section(section).y + 2);
        QMouseEvent e(type, p, carte->PaintBox1->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(carte->PaintBox1, &e);
    }
    // A click with the left button, and two quick clicks (the second press arrives as a double click).
    void ClicSouris(int32_t section)
    {
        Souris(QEvent::MouseButtonPress, section);
        Souris(QEvent::MouseButtonRelease, section);
    }
    void DoubleClic(int32_t premiere, int32_t seconde)
    {
        ClicSouris(premiere);
        Souris(QEvent::MouseButtonDblClick, seconde);
        Souris(QEvent::MouseButtonRelease, seconde);
    }
    // The enabled state of the four navigation buttons: previous and next section, previous and
    // next occurrence.
    std::vector<bool> Navigation() const
    {
        return {carte->BtnSecPrec->isEnabled(), carte->BtnSecSuiv->isEnabled(), carte->BtnOccPrec->isEnabled(),
                carte->BtnOccSuiv->isEnabled()};
    }

    essai::FenPrincSimulee fenPrinc;
    essai::MessagesEssai messages;
    essai::DialoguesEssai utilisateur;
    std::unique_ptr<BaseEssai> donnees;
    std::unique_ptr<decoupageEnSections14> decoupage;
    std::unique_ptr<TFenCarteParag> carte;
    std::pair<int32_t, int32_t> reglages{0, 0};
    QStringList boites;
    int bips = 0;
};

}  // namespace

TEST_F(CarteFenetre, DropsOfDictionaryGroups)
{
    // Plain: the first group, in the palette colour the dictionary gave it.
    ASSERT_TRUE(Depose(DragDuDictionnaire({num("le")})));
    const ModeleCarteSections& m = carte->Modele();
    ASSERT_TRUE(m.tgen1);
    EXPECT_EQ(m.tgen1->Couleur, int32_t(fenPrinc.palette.CouleurPrecedente()));
    EXPECT_EQ(essai::Colonne(m, &essai::EtatSection::avecTgen1), std::vector<int32_t>({1, 0, 1, 0}));
    EXPECT_EQ(carte->LbTgen1->text(), "le");
    EXPECT_TRUE(carte->BtnOccSuiv->isEnabled());
    EXPECT_TRUE(carte->PageSection().contains(QStringLiteral("<span class=\"tgen1sel\">le</span>")));

    // Ctrl: the supplementary group beside it; two forms give the label "z+".
    ASSERT_TRUE(Depose(DragDuDictionnaire({num("z"), num("chat")}), Qt::ControlModifier));
    ASSERT_TRUE(m.tgenSup);
    EXPECT_EQ(m.tgen1->Libelle, "le");
    EXPECT_EQ(essai::Colonne(m, &essai::EtatSection::avecTgenSup), std::vector<int32_t>({0, 1, 1, 1}));
    EXPECT_EQ(carte->LbTgenSup->text(), "z+");

    // A group without a colour of its own keeps the one the group takes.
    auto blanc = std::make_shared<TTgenDragObject>(nullptr, 1, 0xFFFFFF, QStringLiteral("nom"));
    blanc->Entites = {num("z")};
    ASSERT_TRUE(Depose(blanc));
    EXPECT_EQ(m.tgen1->Libelle, "nom");
    EXPECT_EQ(m.tgen1->Couleur, Tgen::TableCouleurs[0]);

    // Anything but a group is refused and changes nothing.
    const Tgen* avant = m.tgen1.get();
    EXPECT_FALSE(Depose(std::make_shared<TPartDragObject>(nullptr, 1)));
    TPartDragObject partie(nullptr, 1);
    carte->PaintBox1DragDrop(partie, Qt::NoModifier);
    EXPECT_EQ(m.tgen1.get(), avant);
}

// The page shows the corpus text as text: markup in a form is escaped, keys are blue.
TEST_F(CarteFenetre, SectionPage)
{
    const int32_t le = num("le");
    const Tgen groupe(donnees->base.get(), &le, 1, QString(), int32_t(CouleurRGB(255, 0, 0)));
    EXPECT_EQ(EcritSectionHTML(*donnees->base, *decoupage, 0, &groupe, nullptr, false, 12),
              "<html>\n<head><meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\" />"
              "<title>Section 0</title><style type=\"text/css\">\n"
              ".tgen1sel {font-weight: bold;\ncolor: #ff0000;}\n</style></head>\n"
              "<body bgcolor=\"#ffffff\" dir=\"\">\n<font size=12>\n"
              "<span class=\"tgen1sel\">le</span> &lt;i&gt;chat&lt;/i&gt; &amp; "
              "<span class=\"tgen1sel\">le</span> </font>\n</body>\n</html>");
    // A word of both groups takes the first group's class; no group, no style.
    EXPECT_TRUE(EcritSectionHTML(*donnees->base, *decoupage, 2, &groupe, &groupe, true, 12)
                    .contains(QStringLiteral("<h2>Section 2</h2><br>\n<font size=12>\n§ chat <span class=\"tgen1sel\">le</span> ")));
    EXPECT_TRUE(EcritSectionHTML(*donnees->base, *decoupage, 1, nullptr, nullptr, false, 12)
                    .contains(QStringLiteral("<style type=\"text/css\">\n</style>")));
    EXPECT_TRUE(EcritSectionHTML(*donnees->base, *decoupage, 1, nullptr, nullptr, false, 12)
                    .contains(QStringLiteral("§ <font color=\"#0000FF\">&lt;k=v&gt;</font>z </font>")));

    // What the reader sees under the map.
    carte->AfficheTexteSection(0);
    EXPECT_EQ(carte->WebBrowser1->toPlainText().simplified(), "le <i>chat</i> & le");
}

TEST_F(CarteFenetre, TheMouse)
{
    carte->DimensionneCarte();
    Clique(2);
    const ModeleCarteSections& m = carte->Modele();
    EXPECT_EQ(m.sectionCourante, 2);
    EXPECT_EQ(essai::Colonne(m, &essai::EtatSection::selectionnee), std::vector<int32_t>({0, 0, 1, 0}));
    EXPECT_TRUE(carte->PageSection().contains(QStringLiteral("<title>Section 2</title>")));
    Clique(3, Qt::AltModifier);
    EXPECT_EQ(essai::Colonne(m, &essai::EtatSection::marquee), std::vector<int32_t>({0, 0, 0, 1}));

    carte->PaintBox1MouseMove(m.Section(1).x + 1, m.Section(1).y + 1);
    EXPECT_EQ(carte->LabelSectionPointe->text(), "2");
    carte->PaintBox1MouseMove(0, 0);  // no box: the number stays
    EXPECT_EQ(carte->LabelSectionPointe->text(), "2");
    carte->PaintBox1MouseLeave();
    EXPECT_EQ(carte->LabelSectionPointe->text(), QString());

    // The right button: the section's number and level code, then three commands.
    Clique(1, Qt::NoModifier, Qt::RightButton);
    ASSERT_TRUE(carte->MenuContextuel());
    const QList<QAction*> actions = carte->MenuContextuel()->actions();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[0]->text(), "[65/0] : 2 - 0");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), "[354/0]");
    EXPECT_EQ(essai::IndexIcones(carte->MenuContextuel(), ListeIcones::Carte), (std::vector<int>{0, 1, 2, 3}));
    actions[2]->trigger();
    EXPECT_EQ(boites, QStringList({"2"}));
    carte->PaintBox1MouseDown(Qt::RightButton, 0, 0, Qt::NoModifier);
    EXPECT_EQ(carte->SectionMenu(), -1);
}

// Two quick clicks on neighbouring boxes: the second press arrives as a double click, and it is a
// click on its own box.
TEST_F(CarteFenetre, TwoQuickClicksOnNeighbouringBoxesEachTakeTheirBox)
{
    carte->DimensionneCarte();
    const ModeleCarteSections& m = carte->Modele();
    DoubleClic(1, 2);
    EXPECT_EQ(m.sectionCourante, 2);
    EXPECT_EQ(essai::Colonne(m, &essai::EtatSection::selectionnee), std::vector<int32_t>({0, 0, 1, 0}));
    EXPECT_TRUE(carte->PageSection().contains(QStringLiteral("<title>Section 2</title>")));
    // A double click on one box leaves it the one selected.
    DoubleClic(3, 3);
    EXPECT_EQ(m.sectionCourante, 3);
    EXPECT_EQ(essai::Colonne(m, &essai::EtatSection::selectionnee), std::vector<int32_t>({0, 0, 0, 1}));
}

// After a click on a box the buttons lead wherever there is somewhere to go: sections on either
// side, sections of the first group ("z": sections 1 and 3) on either side.
TEST_F(CarteFenetre, AClickOnABoxEnablesTheButtonsThatLeadSomewhere)
{
    carte->DimensionneCarte();
    EXPECT_EQ(Navigation(), (std::vector<bool>{false, true, false, false}));
    const int32_t z = num("z");
    carte->AfficheTgen(std::make_shared<Tgen>(donnees->base.get(), &z, 1, QString(), -1));
    EXPECT_EQ(Navigation(), (std::vector<bool>{false, true, false, true}));
    struct Cas {
        int32_t section;
        std::vector<bool> boutons;
    };
    for (const Cas& c : {Cas{2, {true, true, true, true}}, Cas{3, {true, false, true, false}},
                         Cas{1, {true, true, false, true}}, Cas{0, {false, true, false, true}}}) {
        ClicSouris(c.section);
        EXPECT_EQ(Navigation(), c.boutons) << c.section;
    }
    // The button then does what it shows.
    Souris(QEvent::MouseButtonPress, 2);
    carte->BtnSecPrec->click();
    EXPECT_EQ(carte->Modele().sectionCourante, 1);
    carte->BtnOccSuiv->click();
    EXPECT_EQ(carte->Modele().sectionCourante, 3);
    EXPECT_EQ(bips, 0);
}

// Each button pressed with the mouse, one after the other, leaves enabled exactly the buttons that
// lead somewhere: sections on either side, sections of the group "z" (1 and 3) on either side, and
// no occurrence at all without a group. A disabled button takes no click.
TEST_F(CarteFenetre, EveryPressLeavesEnabledTheButtonsThatLeadSomewhere)
{
    carte->DimensionneCarte();
    enum Bouton { SecPrec, SecSuiv, OccPrec, OccSuiv };
    const auto bouton = [this](Bouton b) {
        QPushButton* boutons[] = {carte->BtnSecPrec, carte->BtnSecSuiv, carte->BtnOccPrec, carte->BtnOccSuiv};
        return boutons[b];
    };
    struct Pression {
        Bouton bouton;
        int32_t section;  // current afterwards
        std::vector<bool> boutons;
    };
    const auto presse = [&](const std::vector<Pression>& suite) {
        for (size_t i = 0; i < suite.size(); ++i) {
            essai::Clique(bouton(suite[i].bouton));
            EXPECT_EQ(carte->Modele().sectionCourante, suite[i].section) << "press " << i;
            EXPECT_EQ(Navigation(), suite[i].boutons) << "press " << i;
        }
    };
    // Without a group: the sections only.
    presse({{SecSuiv, 1, {true, true, false, false}},
            {OccPrec, 1, {true, true, false, false}},
            {SecSuiv, 2, {true, true, false, false}},
            {SecSuiv, 3, {true, false, false, false}},
            {SecSuiv, 3, {true, false, false, false}},
            {OccSuiv, 3, {true, false, false, false}},
            {SecPrec, 2, {true, true, false, false}}});
    carte->BtnEffacer->click();
    EXPECT_EQ(Navigation(), (std::vector<bool>{false, true, false, false}));

    const int32_t z = num("z");
    carte->AfficheTgen(std::make_shared<Tgen>(donnees->base.get(), &z, 1, QString(), -1));
    EXPECT_EQ(Navigation(), (std::vector<bool>{false, true, false, true}));
    presse({{OccSuiv, 1, {true, true, false, true}},
            {OccSuiv, 3, {true, false, true, false}},
            {OccSuiv, 3, {true, false, true, false}},
            {SecPrec, 2, {true, true, true, true}},
            {SecPrec, 1, {true, true, false, true}},
            {OccPrec, 1, {true, true, false, true}},
            {SecSuiv, 2, {true, true, true, true}},
            {OccPrec, 1, {true, true, false, true}},
            {SecPrec, 0, {false, true, false, true}},
            {SecPrec, 0, {false, true, false, true}},
            {SecSuiv, 1, {true, true, false, true}},
            {SecSuiv, 2, {true, true, true, true}},
            {OccSuiv, 3, {true, false, true, false}},
            {OccPrec, 1, {true, true, false, true}}});
    EXPECT_EQ(bips, 0);
}

TEST_F(CarteFenetre, NavigationButtons)
{
    const int32_t z = num("z");
    carte->AfficheTgen(std::make_shared<Tgen>(donnees->base.get(), &z, 1, QString(), -1));
    ModeleCarteSections& m = carte->Modele();
    carte->BtnOccSuivClick();
    EXPECT_EQ(m.sectionCourante, 1);
    carte->BtnOccSuivClick();
    EXPECT_EQ(m.sectionCourante, 3);
    EXPECT_TRUE(carte->BtnOccPrec->isEnabled());
    // Past the last section holding the group: a beep, the section stays, its flag is cleared.
    m.Selectionne(3, true);
    carte->BtnOccSuivClick();
    EXPECT_EQ(bips, 1);
    EXPECT_EQ(m.sectionCourante, 3);
    EXPECT_FALSE(m.Section(3).selectionnee);
    EXPECT_FALSE(carte->BtnOccSuiv->isEnabled());
    carte->BtnOccPrecClick();
    EXPECT_EQ(m.sectionCourante, 1);
    carte->BtnOccPrecClick();
    EXPECT_EQ(bips, 2);
    EXPECT_FALSE(carte->BtnOccPrec->isEnabled());

    carte->BtnSecSuivClick();
    carte->BtnSecSuivClick();
    carte->BtnSecSuivClick();
    EXPECT_EQ(m.sectionCourante, 3);
    EXPECT_FALSE(carte->BtnSecSuiv->isEnabled());
    for (int i = 0; i < 4; ++i)
        carte->BtnSecPrecClick();
    EXPECT_EQ(m.sectionCourante, 0);
    EXPECT_FALSE(carte->BtnSecPrec->isEnabled());
    EXPECT_TRUE(carte->BtnSecSuiv->isEnabled());
}

TEST_F(CarteFenetre, SettingsDialog)
{
    const int32_t le = num("le");
    carte->AfficheTgen(std::make_shared<Tgen>(donnees->base.get(), &le, 1, QString(), int32_t(CouleurRGB(0, 0, 0))));
    utilisateur.modaux.autres = [](QDialog& d) {
        auto& p = dynamic_cast<TFenParamCarte&>(d);
        // The shades follow the group's colour: black gives black, 127 and 170.
        EXPECT_EQ(p.Teinte(0), CouleurRGB(0, 0, 0));
        EXPECT_EQ(p.Teinte(1), CouleurRGB(127, 127, 127));
        EXPECT_EQ(p.Teinte(2), CouleurRGB(170, 170, 170));
        EXPECT_EQ(p.TrackBarEchelle->value(), 15);
        // 47 boxes a row become 40.
        p.TrackBarSectionsParLigne->setValue(47);
        EXPECT_EQ(p.RetourneNbSectionsLigne(), 40);
        EXPECT_EQ(p.LabelSectionsParLigne->text(), "Sections par ligne : 40");
        p.TrackBarEchelle->setValue(9);
        p.Edit1->setText(QStringLiteral("7"));
        p.Edit2->setText(QStringLiteral("3"));
        p.ChkRetourBoiteNonAbsolu->setChecked(true);
        return int(QDialog::Accepted);
    };
    carte->BtnColClick();
    const ModeleCarteSections& m = carte->Modele();
    EXPECT_EQ(m.tailleBoite, 9);
    EXPECT_EQ(m.nbBoitesLigne, 40);
    EXPECT_EQ(m.seuilsTeinte, (std::array<int32_t, 2>{7, 3}));
    EXPECT_FALSE(m.positionAbsolue);
    EXPECT_EQ(reglages, std::make_pair(9, 40));
    EXPECT_EQ(carte->PaintBox1->width(), int(40 * 9 * 1.35 + 125));
    EXPECT_EQ(carte->FenParamCarte(), nullptr);

    // A threshold that is not a whole number: the shades are taken, nothing else.
    utilisateur.modaux.autres = [](QDialog& d) {
        auto& p = dynamic_cast<TFenParamCarte&>(d);
        p.FixeCouleurForme(CouleurRGB(255, 255, 255));
        p.FormShow();
        p.Edit1->setText(QStringLiteral("7,5"));
        p.TrackBarEchelle->setValue(20);
        return int(QDialog::Accepted);
    };
    carte->BtnColClick();
    EXPECT_EQ(m.teintesTgen1[1], CouleurRGB(255, 255, 255));
    EXPECT_EQ(m.tailleBoite, 9);
    EXPECT_EQ(m.seuilsTeinte, (std::array<int32_t, 2>{7, 3}));
    ASSERT_EQ(boites.size(), 1);
    EXPECT_TRUE(boites[0].endsWith(QStringLiteral("7,5")));
}

TEST_F(CarteFenetre, ExportDialogCaptions)
{
    TFenParamsCarteExport d(nullptr, 3, 1, 2, 4, 5);
    EXPECT_EQ(d.CheckBoxExportSectionsColor->text(), "3");
    EXPECT_EQ(d.CheckBoxExportSectionsBiColor->text(), "1");
    EXPECT_EQ(d.CheckBoxExportSectionsNonColor->text(), "2");
    EXPECT_EQ(d.CheckBoxExportSectionsMarquees->text(), "4 sections marquées");
    EXPECT_EQ(d.CheckBoxExportSectionsSelectionnees->text(), "5 sections sélectionnées");
    d.CheckBoxExportSectionsBiColor->setChecked(true);
    d.CheckBoxExportSectionsSelectionnees->setChecked(true);
    d.BitBtnOKClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_FALSE(d.exporteColorees);
    EXPECT_TRUE(d.exporteBicolores);
    EXPECT_FALSE(d.exporteMarquees);
    EXPECT_TRUE(d.exporteSelectionnees);
}

// The body of a section page: what comes between its font element's opening and its end.
QString CorpsPage(const QString& page)
{
    const QString debut = QStringLiteral("<font size=12>\n");
    const qsizetype a = page.indexOf(debut) + debut.size();
    return page.mid(a, page.lastIndexOf(QStringLiteral("</font>\n</body>")) - a);
}

// Items of section 0: a b k v c k w d e, then § f.
TEST(PagesDeSection, AKeyStaysBesideItsContentAndThePagesMakeTheWholeSection)
{
    BaseEssai b(QStringLiteral("a b <k=v> c <k=w> d e § f"));
    const int32_t d = b.num(QStringLiteral("§"));
    decoupageEnSections14 decoupage(b.base.get(), &d, 1, -1);
    EXPECT_EQ(PagesSection(*b.base, decoupage, 0, 2), std::vector<int32_t>({0, 2, 4, 7, 9}));
    EXPECT_EQ(PagesSection(*b.base, decoupage, 0, 3), std::vector<int32_t>({0, 4, 7, 9}));
    EXPECT_EQ(PagesSection(*b.base, decoupage, 0, 100), std::vector<int32_t>({0, 9}));
    EXPECT_EQ(PagesSection(*b.base, decoupage, 1), std::vector<int32_t>({9, 11}));
    EXPECT_TRUE(PagesSection(*b.base, decoupage, 2).empty());
    EXPECT_EQ(CorpsPage(EcritSectionHTML(*b.base, decoupage, 0, nullptr, nullptr, false, 12, 2, 2)),
              "c <font color=\"#0000FF\">&lt;k=w&gt;</font>");
    EXPECT_EQ(CorpsPage(EcritSectionHTML(*b.base, decoupage, 0, nullptr, nullptr, false, 12, 4, 2)), QString());

    // With or without groups (one of them on a key), every page size gives the section's page.
    const int32_t c = b.num(QStringLiteral("c"));
    const Tgen formeC(b.base.get(), &c, 1, QString(), int32_t(CouleurRGB(255, 0, 0)));
    CouleursTgen tour;
    const Tgen positions(std::vector<int32_t>{2, 8}, QString(), tour);
    for (const auto& [groupe1, groupeSup] : {std::pair<const Tgen*, const Tgen*>{nullptr, nullptr},
                                             {&formeC, &positions}, {&positions, nullptr}})
        for (int32_t taille = 2; taille <= 10; ++taille) {
            const auto bornes = PagesSection(*b.base, decoupage, 0, taille);
            QString ensemble;
            for (int32_t k = 0; k + 1 < int32_t(bornes.size()); ++k)
                ensemble += CorpsPage(EcritSectionHTML(*b.base, decoupage, 0, groupe1, groupeSup, false, 12, k, taille));
            EXPECT_EQ(ensemble, CorpsPage(EcritSectionHTML(*b.base, decoupage, 0, groupe1, groupeSup, false, 12)))
                << taille;
        }
}

// A section of 25 000 words: the browser holds one page of it, and the buttons under the section
// buttons turn the pages.
TEST(PagesDeSection, TheBrowserHoldsOnePageOfALongSection)
{
    essai::AppEssai();
    QStringList mots;
    for (int i = 0; i < 25'000; ++i)
        mots << QStringLiteral("m%1").arg(i % 997);
    BaseEssai b(mots.join(u' ') + QStringLiteral(" § fin"));
    const int32_t d = b.num(QStringLiteral("§"));
    decoupageEnSections14 decoupage(b.base.get(), &d, 1, -1);
    essai::MessagesEssai messages;
    TFenCarteParag carte(nullptr, b.base.get(), &decoupage, &messages, nullptr, nullptr, CouleurRGB(255, 250, 240),
                         std::make_unique<essai::AvecDialogues<HoteCarte>>());
    carte.show();
    // The words of a page, as the reader sees them.
    const auto page = [&] { return carte.WebBrowser1->toPlainText().simplified().split(u' '); };

    carte.AfficheTexteSection(0);
    TexteEnPages* pages = carte.PagesTexte;
    ASSERT_EQ(pages->NbPages(), 3);
    EXPECT_TRUE(pages->isVisible());
    EXPECT_EQ(page(), mots.mid(0, kItemsPageSection));
    EXPECT_LT(carte.WebBrowser1->document()->characterCount(), 2 * kCaracteresPage);
    QTest::mouseClick(pages->BtnPageSuiv, Qt::LeftButton);
    EXPECT_EQ(page(), mots.mid(kItemsPageSection, kItemsPageSection));
    QTest::mouseClick(pages->BtnPageSuiv, Qt::LeftButton);
    EXPECT_EQ(page(), mots.mid(2 * kItemsPageSection));
    EXPECT_FALSE(pages->BtnPageSuiv->isEnabled());

    // A short section: one page, and no page buttons.
    ASSERT_TRUE(carte.BtnSecSuiv->isEnabled());
    QTest::mouseClick(carte.BtnSecSuiv, Qt::LeftButton);
    EXPECT_EQ(carte.WebBrowser1->toPlainText().simplified(), "§ fin");
    EXPECT_EQ(pages->NbPages(), 1);
    EXPECT_FALSE(pages->isVisible());
}

namespace {

// The results font of the settings.
class HotePolice : public essai::AvecDialogues<HoteCarte> {
public:
    QString PoliceResultats() const override { return QStringLiteral("DejaVu Serif"); }
    int32_t TaillePoliceResultats() const override { return 10; }
};

}  // namespace

// The section's text is drawn in the results font at its size, whatever size the page asks for;
// a line breaks between words; until the user moves the splitter, the text takes the room the
// map leaves, and keeps its panel's height under a map that scrolls.
TEST(PagesDeSection, TheTextTakesTheResultsFontAndTheRoomTheMapLeaves)
{
    essai::AppEssai();
    essai::MessagesEssai messages;
    const QString phrase = QStringLiteral("In the beginning God created the heaven and the earth <livre=Genesis> ");
    BaseEssai petite(phrase.repeated(6) + QStringLiteral("§ fin § fin"));
    const int32_t d = petite.num(QStringLiteral("§"));
    decoupageEnSections14 decoupage(petite.base.get(), &d, 1, -1);
    TFenCarteParag carte(nullptr, petite.base.get(), &decoupage, &messages, nullptr, nullptr,
                         CouleurRGB(255, 250, 240), std::make_unique<HotePolice>());
    // The page controls around the map write in bold.
    QFont gras = carte.font();
    gras.setBold(true);
    carte.setFont(gras);
    carte.resize(700, 600);
    carte.show();
    carte.AfficheTexteSection(0);
    QCoreApplication::processEvents();

    // Narrow, the lines break at spaces only.
    QTextDocument* document = carte.WebBrowser1->document();
    carte.WebBrowser1->setFixedWidth(120);
    QCoreApplication::processEvents();
    int lignes = 0;
    for (QTextBlock bloc = document->begin(); bloc.isValid(); bloc = bloc.next()) {
        const QString texte = bloc.text();
        QTextLayout* l = bloc.layout();
        for (int i = 1; i < l->lineCount(); ++i) {
            ++lignes;
            const int debut = l->lineAt(i).textStart();
            EXPECT_TRUE(texte[debut - 1].isSpace()) << texte.mid(debut - 10, 20).toStdString();
        }
    }
    EXPECT_GT(lignes, 10);
    // In the results font, of normal weight, the key and the words alike.
    const QFontInfo attendue(QFont(QStringLiteral("DejaVu Serif"), 10));
    int fragments = 0;
    for (QTextBlock bloc = document->begin(); bloc.isValid(); bloc = bloc.next())
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            ++fragments;
            const QFontInfo vue(it.fragment().charFormat().font());
            EXPECT_EQ(vue.family(), attendue.family()) << it.fragment().text().toStdString();
            EXPECT_EQ(vue.pixelSize(), attendue.pixelSize()) << it.fragment().text().toStdString();
            EXPECT_FALSE(vue.bold()) << it.fragment().text().toStdString();
        }
    EXPECT_GT(fragments, 2);

    // The map of three sections needs a few rows: the text takes the rest.
    const auto hauteurTexte = [&] { return carte.Separateur->sizes().value(1); };
    const int carteVue = carte.ScrollBox1->height();
    EXPECT_GT(hauteurTexte(), 144);
    EXPECT_GE(carteVue, carte.ScrollBox1->widget()->height());
    EXPECT_LE(carteVue, carte.ScrollBox1->widget()->height() + 40);
    // The split the user chose stays, the window resized.
    QSplitterHandle* poignee = carte.Separateur->handle(1);
    QTest::mousePress(poignee, Qt::LeftButton, {}, QPoint(poignee->width() / 2, 2));
    QTest::mouseMove(poignee, QPoint(poignee->width() / 2, 62));
    QTest::mouseRelease(poignee, Qt::LeftButton, {}, QPoint(poignee->width() / 2, 62));
    const int choisie = hauteurTexte();
    EXPECT_LT(choisie, 600 - carteVue - 40);
    carte.resize(700, 650);
    QCoreApplication::processEvents();
    EXPECT_EQ(hauteurTexte(), choisie);

    // A map of 3000 sections scrolls: the text keeps its panel's height.
    BaseEssai grande(QStringLiteral("a § ").repeated(3000));
    const int32_t d2 = grande.num(QStringLiteral("§"));
    decoupageEnSections14 sections(grande.base.get(), &d2, 1, -1);
    TFenCarteParag longue(nullptr, grande.base.get(), &sections, &messages, nullptr, nullptr,
                          CouleurRGB(255, 250, 240), std::make_unique<HotePolice>());
    longue.resize(700, 600);
    longue.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(longue.Separateur->sizes().value(1), 144);
}
