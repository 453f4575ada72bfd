// The main window and the section map: the map an opening shows, the section-map command that
// cuts the text anew, the specificities of the selected sections, the map's report items and
// exports in the installed tree, the forms, occurrences and intervals other windows send to it,
// and the map on a 1280 x 800 screen in every language.

#include "FenPrincEssai.h"
#include "../OngletsEssai.h"
#include "../exploration/CarteEssai.h"

#include "KVXE2userlang.h"
#include "ModeleConcordance.h"
#include "PanneauRapport.h"
#include "Partition.h"
#include "Corpus.h"
#include "PrimSpec.h"
#include "Rapport.h"
#include "SpecifSections.h"
#include "TFenCarteParag.h"
#include "TFenChoixDelim.h"
#include "TFenConcor.h"
#include "TFenDicNum.h"
#include "TFenParamCarte.h"
#include "TFenParamSpecSect.h"
#include "TFenSpecGrp.h"
#include "TFormStatCorpus.h"
#include "TQuorixDragObject.h"
#include "TexteUtf8.h"
#include "Tgen.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"
#include "gestionnaireFiches14.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

// Sections at "§": 0 "le <i>chat</i> & le . a", 1 "§ <k=v> z . b", 2 "§ chat le", 3 "§ z z . c".
const QString kTexte = QStringLiteral("le <i>chat</i> & le . a § <k=v> z . b § chat le § z z . c");

class CarteFenPrinc : public essai::FenPrincEssai {
protected:
    void SetUp() override
    {
        essai::FenPrincEssai::SetUp();
        Demarre();
        OuvreBaseEcrite(kTexte);
    }
    TFenCarteParag* Carte() const { return qobject_cast<TFenCarteParag*>(fen->Fenetres().fenCarteParag.data()); }
    // The specificity dialog answers OK with this minimum frequency.
    void AccepteSpecifs(int32_t fqMin)
    {
        modaux.Pour<TFenParamSpecSect>([fqMin](TFenParamSpecSect& p) {
            p.CSpinEdit2->setValue(fqMin);
            return 1;
        });
    }
    static bool XmlBienForme(const QByteArray& xml)
    {
        QProcess xmllint;
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
        xmllint.write(xml);
        xmllint.closeWriteChannel();
        return xmllint.waitForFinished(-1) && xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0;
    }
    static QByteArray Lit(const QString& chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

TEST_F(CarteFenPrinc, AnOpeningShowsTheMapOfTheBasesSections)
{
    TFenCarteParag* carte = Carte();
    ASSERT_TRUE(carte);
    EXPECT_EQ(carte->parentWidget(), fen->Fenetres().fenStatCorpus->TabCarteSections);
    EXPECT_EQ(carte->Decoupage(), fen->Session().Decoupage());
    EXPECT_EQ(carte->NbSections(), 4);
    EXPECT_EQ(carte->StringGridSections->item(0, 1)->text(), "4");
    EXPECT_EQ(carte->StringGridSections->item(1, 1)->text(), "§");
    EXPECT_TRUE(carte->PageSection().contains(QStringLiteral("<title>Section 0</title>")));
    EXPECT_EQ(fen->gestionnaireFiches->PaireCourante(), (PositionFiche{1, 0}));
    EXPECT_EQ(fen->TypeFicheCourante(), "CARTE_SECTIONS");
}

TEST_F(CarteFenPrinc, TheSectionMapCommandCutsTheTextAnew)
{
    const QPointer<TFenCarteParag> ancienne = Carte();
    // Cancelled: nothing changes.
    modaux.autres = [](QDialog&) { return int(QDialog::Rejected); };
    fen->boutonImageCarteSectionsClick();
    EXPECT_EQ(Carte(), ancienne.data());
    EXPECT_EQ(fen->Session().delimiteursSections, "§");

    modaux.autres = [](QDialog& d) {
        auto& choix = dynamic_cast<TFenChoixDelim&>(d);
        choix.SelectionneDelims(QStringLiteral(".§"));
        return choix.result();
    };
    fen->boutonImageCarteSectionsClick();
    // The old map is gone and every holder reads null; the new one draws the new cutting.
    EXPECT_TRUE(ancienne.isNull());
    TFenCarteParag* carte = Carte();
    ASSERT_TRUE(carte);
    EXPECT_EQ(fen->Session().delimiteursSections, ".§");
    EXPECT_EQ(carte->Decoupage(), fen->Session().Decoupage());
    EXPECT_EQ(carte->NbSections(), 7);
    EXPECT_EQ(carte->StringGridSections->item(1, 1)->text(), ".§");
    EXPECT_EQ(fen->gestionnaireFiches->PaireCourante(), (PositionFiche{1, 0}));

    // A cutting rebuilt under an existing map: the map follows it at once.
    fen->DecoupeSections(QStringLiteral("§"), -1);
    EXPECT_EQ(carte->Decoupage(), fen->Session().Decoupage());
    EXPECT_EQ(carte->NbSections(), 4);
    EXPECT_EQ(carte->Modele().Selectionnees().size(), 4u);
}

TEST_F(CarteFenPrinc, SpecificitiesOfTheSelectedSections)
{
    TFenCarteParag* carte = Carte();
    ModeleCarteSections& m = carte->Modele();
    // Nothing selected but empty sections: no list.
    essai::FixeSelection(m, {0, 0, 0, 0});
    AccepteSpecifs(1);
    fen->BtnSpecifsPrincClick();
    EXPECT_TRUE(fen->Fenetres().fenSpecGrp.isNull());

    essai::FixeSelection(m, {0, 1, 0, 1});
    fen->BtnSpecifsPrincClick();
    auto* liste = qobject_cast<TFenSpecGrp*>(fen->Fenetres().fenSpecGrp.data());
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->objectName(), "OngletSpecs");
    EXPECT_EQ(fen->ListesGauche->widget(fen->ListesGauche->count() - 1), liste);
    EXPECT_EQ(fen->ListesGauche->currentWidget(), liste);
    EXPECT_EQ(liste->LbCorpRef->text(), "2 " + msg(23));
    const ResultatSpecifSections attendu =
        CalculeSpecifsSections(*fen->Session().Base(), *fen->Session().Decoupage(), {0, 1, 0, 1}, 1, 5);
    EXPECT_EQ(liste->Records(), attendu.liste);
    ASSERT_FALSE(attendu.liste.empty());
    // The parameter record has every field set.
    const PrimSpec* p = liste->Calcul();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->partition(), nullptr);
    EXPECT_EQ(p->Seuil, 5);
    EXPECT_EQ(p->FqMin, 1);
    EXPECT_EQ(p->LimiteCalcSpec, -50);
    EXPECT_EQ(p->NbResultats, int32_t(attendu.liste.size()));

    // A second run replaces the list; a new cutting does not reach into the old one.
    const QPointer<QWidget> premiere = liste;
    fen->BtnSpecifsPrincClick();
    EXPECT_TRUE(premiere.isNull());
    int pages = 0;
    for (int i = 0; i < fen->ListesGauche->count(); ++i)
        pages += fen->ListesGauche->widget(i)->objectName() == QLatin1String("OngletSpecs");
    EXPECT_EQ(pages, 1);
    liste = qobject_cast<TFenSpecGrp*>(fen->Fenetres().fenSpecGrp.data());
    fen->DecoupeSections(QStringLiteral("."), -1);
    EXPECT_EQ(liste->TexteDelimiteurs(), "§");
    EXPECT_EQ(liste->Modele->index(0, 0).data().toString(), fen->Session().Base()->RetourneGraphie(attendu.liste[0].num));
}

// The map's own command takes the sections holding the groups.
TEST_F(CarteFenPrinc, SpecificitiesOfTheSectionsHoldingTheGroups)
{
    TFenCarteParag* carte = Carte();
    const int32_t z = num("z");
    carte->AfficheTgen(std::make_shared<Tgen>(fen->Session().Base(), &z, 1, QString(), -1));
    AccepteSpecifs(1);
    carte->BtnSpfSectTgenClick();
    auto* liste = qobject_cast<TFenSpecGrp*>(fen->Fenetres().fenSpecGrp.data());
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->LbCorpRef->text(), "2 " + msg(111));
    EXPECT_EQ(liste->LbParties->text(), msg(58) + "§");
    EXPECT_EQ(liste->Records(),
              CalculeSpecifsSections(*fen->Session().Base(), *fen->Session().Decoupage(), {0, 1, 0, 1}, 1, 5).liste);
    EXPECT_EQ(liste->Calcul()->LimiteCalcSpec, -50);
}

TEST_F(CarteFenPrinc, MapPictureAndSectionInTheReport)
{
    TFenCarteParag* carte = Carte();
    const int32_t le = num("le");
    carte->AfficheTgen(std::make_shared<Tgen>(fen->Session().Base(), &le, 1, QString(), -1));
    fen->panneauRapport->buttonImageAjouteRapportClick();
    ASSERT_TRUE(RapportCourant());
    ASSERT_EQ(RapportCourant()->getElements().size(), 1u);
    const QString image = QStringLiteral("essai_img-section-%1_0_1.jpg").arg(num("§"));
    EXPECT_EQ(RapportCourant()->getElements()[0].first, image);
    EXPECT_EQ(RapportCourant()->getElements()[0].second->getTitre(), msg(23, 1) + "(1)");
    EXPECT_EQ(RapportCourant()->getElements()[0].second->getTypes(), QStringList({"graphique", "Section"}));
    const QImage jpeg(fen->Programme().repRapport + image);
    EXPECT_EQ(jpeg.size(), carte->PaintBox1->size());

    // The current section as XML, its corpus text escaped.
    carte->PaintBox1MouseDown(Qt::LeftButton, carte->Modele().Section(0).x + 1, carte->Modele().Section(0).y + 1,
                              Qt::NoModifier);
    carte->BtnAjouteRapClick();
    ASSERT_EQ(RapportCourant()->getElements().size(), 2u);
    const auto& [nom, info] = RapportCourant()->getElements()[1];
    EXPECT_EQ(nom, "essai_section-1");
    EXPECT_EQ(info->getTitre(), msg(111) + "1");
    EXPECT_EQ(info->getTypes(), QStringList({"section", "0"}));
    EXPECT_EQ(info->getFeuilleStyle(), "sections.xsl");
    const QByteArray xml = Lit(fen->Programme().repRapport + nom + QStringLiteral(".xml"));
    EXPECT_TRUE(XmlBienForme(xml)) << xml.toStdString();
    EXPECT_TRUE(xml.startsWith("<contenu><section>Section 0</section><texte><tgen type=\"tgen1\">le</tgen> "
                               "&lt;i&gt;chat&lt;/i&gt; &amp; <tgen type=\"tgen1\">le</tgen> . a </texte></contenu>"))
        << xml.toStdString();
}

TEST_F(CarteFenPrinc, ExportsOfChosenSections)
{
    TFenCarteParag* carte = Carte();
    ModeleCarteSections& m = carte->Modele();
    essai::FixeMarquage(m, {0, 1, 0, 0});
    essai::FixeSelection(m, {1, 0, 0, 1});
    modaux.autres = [](QDialog& d) {
        auto& e = dynamic_cast<TFenParamsCarteExport&>(d);
        EXPECT_EQ(e.CheckBoxExportSectionsMarquees->text(), "1 sections marquées");
        EXPECT_EQ(e.CheckBoxExportSectionsSelectionnees->text(), "2 sections sélectionnées");
        EXPECT_EQ(e.CheckBoxExportSectionsNonColor->text(), "4");
        e.CheckBoxExportSectionsMarquees->setChecked(true);
        e.CheckBoxExportSectionsSelectionnees->setChecked(true);
        e.BitBtnOKClick();
        return e.result();
    };
    carte->SpeedButtonExporterSectionsClick();
    // Two pairs; the report takes the second.
    for (const char* f : {"exportSection0.xml", "exportSection0.txt", "exportSection1.xml", "exportSection1.txt"})
        EXPECT_TRUE(QFile::exists(fen->Programme().repRapport + QLatin1String(f))) << f;
    ASSERT_EQ(RapportCourant()->getElements().size(), 1u);
    const auto& [nom, info] = RapportCourant()->getElements()[0];
    EXPECT_EQ(nom, "exportSection1.xml");
    EXPECT_EQ(info->getTitre(), "Export de section 2");
    EXPECT_EQ(info->getParametres().at(QStringLiteral("Data")), "exportSection1.xml");
    EXPECT_EQ(info->getFeuilleStyle(), "groupesections.xsl");

    QStringList lignes;
    ASSERT_TRUE(quorix::LitLignes(fen->Programme().repRapport + QStringLiteral("exportSection1.txt"), lignes));
    ASSERT_GE(lignes.size(), 4);
    EXPECT_EQ(lignes[0], "<s=1>");
    EXPECT_EQ(lignes[1], "le <i>chat</i> & le . a ");
    EXPECT_EQ(lignes[2], "<s=4>");
    const QByteArray xml = Lit(fen->Programme().repRapport + QStringLiteral("exportSection1.xml"));
    EXPECT_TRUE(xml.startsWith("\xEF\xBB\xBF<contenu><para><data>data/exportSection1.txt</data></para><section>Section 0"));
    EXPECT_EQ(xml.count("<para>"), 1);
    EXPECT_TRUE(xml.contains("&lt;i&gt;chat&lt;/i&gt; &amp;"));
    EXPECT_TRUE(XmlBienForme("<r>" + xml.mid(3) + "</r>"));
    EXPECT_TRUE(Lit(fen->Programme().repRapport + QStringLiteral("exportSection0.xml")).contains("<section>Section 1</section>"));

    // No section qualifies: empty files, and still an element.
    modaux.autres = [](QDialog& d) {
        auto& e = dynamic_cast<TFenParamsCarteExport&>(d);
        e.CheckBoxExportSectionsBiColor->setChecked(true);
        e.BitBtnOKClick();
        return e.result();
    };
    carte->SpeedButtonExporterSectionsClick();
    EXPECT_EQ(RapportCourant()->getElements().size(), 2u);
    EXPECT_EQ(Lit(fen->Programme().repRapport + QStringLiteral("exportSection2.txt")), "\xEF\xBB\xBF");
}

TEST_F(CarteFenPrinc, PlainTextExport)
{
    TFenCarteParag* carte = Carte();
    ModeleCarteSections& m = carte->Modele();
    essai::FixeSelection(m, {0, 0, 0, 0});
    const QString fichier = fen->Programme().repDocsExport + QStringLiteral("sections.txt");
    EXPECT_FALSE(carte->ExporteSectionsTexte(fichier, true, true, false));
    EXPECT_EQ(boites, QStringList({"Aucune section à exporter !"}));
    EXPECT_FALSE(QFile::exists(fichier));

    essai::FixeSelection(m, {0, 1, 0, 0});
    EXPECT_TRUE(carte->ExporteSectionsTexte(fichier, true, false, false));
    EXPECT_EQ(boites.last(), "1 sections à exporter...");
    QStringList lignes;
    ASSERT_TRUE(quorix::LitLignes(fichier, lignes));
    // "§" is the base's last punctuation entry, its line-break mark: a line feed.
    EXPECT_EQ(lignes, QStringList({"", " <k=v> z . b "}));
    EXPECT_TRUE(Lit(fichier).startsWith("\xEF\xBB\xBF"));
    // Neither selected nor holding the first group.
    EXPECT_TRUE(carte->ExporteSectionsTexte(fichier, false, false, true));
    ASSERT_TRUE(quorix::LitLignes(fichier, lignes));
    EXPECT_EQ(lignes.size(), 5);
}

TEST_F(CarteFenPrinc, FormsOccurrencesAndIntervalsReachTheMap)
{
    TFenCarteParag* carte = Carte();
    const ModeleCarteSections& m = carte->Modele();
    auto* dico = qobject_cast<TFenDicNum*>(fen->Fenetres().fenDicNum.data());
    ASSERT_TRUE(dico);

    // The dictionary's "Section map" item: its selected forms.
    fen->AfficheFiche(1, 1);
    dico->SelectionneFormes({num("z")});
    dico->PopupMenuDicNumPopup();
    QAction* versCarte = nullptr;
    for (QAction* a : dico->PopupMenuDicNum->actions())
        if (a->text() == msg(193))
            versCarte = a;
    ASSERT_TRUE(versCarte);
    versCarte->trigger();
    ASSERT_TRUE(m.tgen1);
    EXPECT_EQ(m.tgen1->Entites, std::vector<int32_t>({num("z")}));
    EXPECT_EQ(essai::Colonne(m, &essai::EtatSection::avecTgen1), std::vector<int32_t>({0, 1, 0, 1}));
    EXPECT_EQ(fen->gestionnaireFiches->PaireCourante(), (PositionFiche{1, 0}));

    // At the last section holding them the way on closes: a third click finds the button disabled.
    int bips = 0;
    fen->Dialogues().Bip = [&bips] { ++bips; };
    for (int i = 0; i < 3; ++i)
        carte->BtnOccSuiv->click();
    EXPECT_EQ(m.sectionCourante, 3);
    EXPECT_EQ(bips, 0);
    EXPECT_FALSE(carte->BtnOccSuiv->isEnabled());

    // The concordance's map button: the occurrences of its marked rows, as a group of positions.
    fen->BoutonConcorDropClick();
    auto* concor = qobject_cast<TFenConcor*>(fen->Fenetres().fenConcor.data());
    ASSERT_TRUE(concor);
    TTgenDragObject le(nullptr, 1, 0xFFFFFF, QString());
    le.Entites = {num("le")};
    concor->ConcorEditHTMLDragDrop(nullptr, le);
    concor->ListViewConcor->selectAll();
    concor->ListViewConcorSelectItem();
    concor->SpeedButtonCarteSectionsClick();
    ASSERT_TRUE(m.tgen1);
    EXPECT_EQ(m.tgen1->Libelle, "---...");
    EXPECT_EQ(m.tgen1->OccurrencesTriees(), fen->Session().Base()->LocOccFor(num("le")));
    EXPECT_EQ(m.tgen1->Couleur, int32_t(fen->CouleurCourante()));
    EXPECT_EQ(essai::Colonne(m, &essai::EtatSection::avecTgen1), std::vector<int32_t>({1, 0, 1, 0}));
    EXPECT_EQ(fen->gestionnaireFiches->PaireCourante(), (PositionFiche{1, 0}));
    // From section 0, the next section holding them is 2: the way there is open.
    EXPECT_TRUE(carte->BtnOccSuiv->isEnabled());
    EXPECT_FALSE(carte->BtnOccPrec->isEnabled());
    carte->BtnOccSuiv->click();
    EXPECT_EQ(m.sectionCourante, 2);

    // Occurrence numbers become item positions: form occurrences 7 and 9 are items 11 ("b") and 14 ("le").
    fen->FixeFormesCourantes({});
    fen->AfficheIntervallesCarte({{7, 9}}, false);
    EXPECT_EQ(essai::Colonne(m, &essai::EtatSection::marquee), std::vector<int32_t>({0, 1, 1, 0}));
    fen->AfficheIntervallesCarte({{7, 9}}, true);
    EXPECT_EQ(essai::Colonne(m, &essai::EtatSection::marquee), std::vector<int32_t>({0, 1, 0, 0}));
    // One occurrence (a point of the vocabulary-growth chart): its section, also when it is the
    // section's first item (occurrence 1, item 0).
    fen->AfficheIntervallesCarte({{9, 9}}, false);
    EXPECT_EQ(essai::Colonne(m, &essai::EtatSection::marquee), std::vector<int32_t>({0, 0, 1, 0}));
    fen->AfficheIntervallesCarte({{1, 1}}, false);
    EXPECT_EQ(essai::Colonne(m, &essai::EtatSection::marquee), std::vector<int32_t>({1, 0, 0, 0}));

    // The current forms with the threshold shading.
    carte->ChkSeuil->setChecked(false);
    carte->ChkSeuilClick();
    fen->FixeFormesCourantes({num("chat")});
    fen->EnvoieSelectionCarteSeuil(nullptr);
    EXPECT_EQ(m.tgen1->Entites, std::vector<int32_t>({num("chat")}));
    EXPECT_TRUE(carte->ChkSeuil->isChecked());
    EXPECT_TRUE(m.seuilActif);
    // Nothing current: a plain drag object, which the map ignores.
    fen->FixeFormesCourantes({});
    const Tgen* avant = m.tgen1.get();
    fen->EnvoieSelectionCarte(nullptr);
    EXPECT_EQ(m.tgen1.get(), avant);
}

// The partition list of the map is read from the registry each time; a partition lays the map out
// by its sections, each from the left edge once the user has chosen it.
TEST_F(CarteFenPrinc, ChoosingAPartition)
{
    TFenCarteParag* carte = Carte();
    auto partition = std::make_unique<Partition>(fen->Session().Base(), fen->Session().Base()->getNumCle(QStringLiteral("k")));
    Partition* p = partition.get();
    ASSERT_TRUE(fen->Session().Registre().AjoutePartition(partition));
    carte->ChargeParts();
    ASSERT_EQ(carte->ComboGrp->count(), 2);
    EXPECT_EQ(carte->ComboGrp->itemText(0), msg(212));
    EXPECT_EQ(carte->ComboGrp->itemText(1), "k");
    carte->ComboGrp->setCurrentIndex(1);
    carte->ComboGrpChange(1);
    const ModeleCarteSections& m = carte->Modele();
    EXPECT_EQ(m.partitionGroupement, p);
    EXPECT_FALSE(m.positionAbsolue);
    // One key: one run of all the sections under the key's line and its part, "v".
    EXPECT_EQ(p->Decoupage, fen->Session().Decoupage());
    EXPECT_EQ(essai::Colonne(m, &essai::EtatSection::x), std::vector<int32_t>({20, 39, 58, 77}));
    EXPECT_EQ(m.Section(0).y, 22);
    ASSERT_EQ(m.Textes().size(), 2u);
    EXPECT_EQ(m.Textes()[0].texte, "k");
    EXPECT_EQ(m.Textes()[1].texte, "v");
    EXPECT_EQ(carte->PaintBox1->height(), m.TaillePaintBox().height());
    carte->ComboGrpChange(0);
    EXPECT_EQ(m.partitionGroupement, nullptr);
}

// On a 1280 x 800 screen the window keeps its size and no caption of the map is cut, whatever the
// language the map was made in.
TEST_F(CarteFenPrinc, TheMapOnAnOrdinaryScreenInEveryLanguage)
{
    fen->resize(1280, 800);
    fen->show();
    for (const char* code : {"FR", "EN", "IT", "ES", "DE", "PT", "GR", "AR", "ZH", "RU", "JP"}) {
        fen->ChoisitLangueMenu(QString::fromLatin1(code));
        ASSERT_TRUE(RouvreBase());
        QCoreApplication::processEvents();
        TFenCarteParag* carte = Carte();
        ASSERT_TRUE(carte);
        EXPECT_LE(fen->width(), 1280) << code;
        EXPECT_LE(fen->height(), 800) << code;
        EXPECT_TRUE(carte->isVisible()) << code;
        EXPECT_LE(carte->minimumSizeHint().width(), carte->width()) << code;
        for (QPushButton* b : {carte->BtnSpfSectTgen, carte->BtnEffacer, carte->SpeedButtonExporterSections,
                               carte->BtnAjouteRap})
            EXPECT_GE(b->width(), b->sizeHint().width()) << code << " " << b->text().toStdString();
        for (QWidget* w : std::initializer_list<QWidget*>{carte->LbPart, carte->ChkSeuil, static_cast<QWidget*>(carte->ComboGrp)})
            EXPECT_GE(w->width(), w->sizeHint().width()) << code;
        for (QGroupBox* g : {carte->GroupBoxSections, carte->GroupBoxOccurrence})
            EXPECT_GE(g->width(), g->fontMetrics().horizontalAdvance(g->title()) + 8) << code;
    }
}

// A group dropped on the map stays drawn when the partition command cuts the text anew and when
// the map is laid out by that partition: every box of a section that holds it keeps its colour,
// and its occurrences can still be reached.
TEST_F(CarteFenPrinc, AGroupDroppedBeforeAPartitionKeepsItsColour)
{
    fen->resize(1280, 800);
    fen->show();
    TFenCarteParag* carte = Carte();
    ASSERT_TRUE(carte);
    TTgenDragObject le(nullptr, 1, int32_t(CouleurRGB(200, 0, 0)), QStringLiteral("le"));
    le.Entites[0] = fen->Session().Base()->LocFormDic(QStringLiteral("le"));
    carte->PaintBox1DragDrop(le, Qt::NoModifier);
    const ModeleCarteSections& m = carte->Modele();
    const auto couleurs = [&] {
        const QImage image = carte->PaintBox1->grab().toImage();
        std::vector<QColor> c;
        for (int32_t s = 0; s < carte->NbSections(); ++s)
            c.push_back(image.pixelColor(m.Section(s).x + m.tailleBoite / 2, m.Section(s).y + m.tailleBoite / 2));
        return c;
    };
    // Drawn in the group's tints, whatever its specificity in each section.
    const auto coloriees = [&] {
        std::vector<bool> c;
        for (const QColor& q : couleurs())
            c.push_back(q != QColor(Qt::white));
        return c;
    };
    EXPECT_EQ(coloriees(), std::vector<bool>({true, false, true, false}));
    Choisira(QStringLiteral("k"));
    fen->boutonImagePartitionClick();
    fen->Fenetres().fenStatCorpus->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(coloriees(), std::vector<bool>({true, false, true, false}));
    EXPECT_TRUE(carte->BtnOccSuiv->isEnabled());
    // The list opened from the keyboard reads the new partition; Down and Return choose it.
    carte->ComboGrp->setFocus();
    QTest::keyClick(carte->ComboGrp, Qt::Key_F4);
    ASSERT_TRUE(carte->ComboGrp->view()->isVisible());
    QTest::keyClick(carte->ComboGrp->view(), Qt::Key_Down);
    QTest::keyClick(carte->ComboGrp->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(m.partitionGroupement, fen->Session().Registre().Partitions.back()->partition.get());
    EXPECT_EQ(carte->LbTgen1->text(), "le");
    EXPECT_EQ(coloriees(), std::vector<bool>({true, false, true, false}));
}

// After the partition command cuts the text anew, the section shown, the current section and the
// selected ones are the same: the next specificities of the selected sections read the section
// the user sees.
TEST_F(CarteFenPrinc, ANewCutKeepsTheCurrentAndSelectedSectionsTogether)
{
    fen->resize(1280, 800);
    fen->show();
    TFenCarteParag* carte = Carte();
    ASSERT_TRUE(carte);
    QCoreApplication::processEvents();
    const ModeleCarteSections& m = carte->Modele();
    const auto centre = [&](int32_t s) {
        return QPoint(m.Section(s).x + m.tailleBoite / 2, m.Section(s).y + m.tailleBoite / 2);
    };
    QTest::mouseClick(carte->PaintBox1, Qt::LeftButton, Qt::NoModifier, centre(2));
    ASSERT_EQ(m.sectionCourante, 2);
    ASSERT_EQ(essai::Colonne(m, &essai::EtatSection::selectionnee), std::vector<int32_t>({0, 0, 1, 0}));
    ASSERT_TRUE(carte->PageSection().contains(QStringLiteral("<title>Section 2</title>")));

    Choisira(QStringLiteral("k"));
    fen->boutonImagePartitionClick();
    QCoreApplication::processEvents();
    ASSERT_EQ(carte, Carte());
    EXPECT_EQ(essai::Colonne(m, &essai::EtatSection::selectionnee), std::vector<int32_t>({1, 0, 0, 0}));
    EXPECT_EQ(m.sectionCourante, 0);
    EXPECT_TRUE(carte->PageSection().contains(QStringLiteral("<title>Section 0</title>")));
    EXPECT_FALSE(carte->BtnSecPrec->isEnabled());
    EXPECT_TRUE(carte->BtnSecSuiv->isEnabled());

    // Back on the corpus page, the specificities of the selected sections are those of section 0
    // against the rest.
    essai::CliqueOnglet(fen->FenMerePageFond, 1);
    AccepteSpecifs(1);
    fen->BtnSpecifsPrincClick();
    auto* liste = qobject_cast<TFenSpecGrp*>(fen->Fenetres().fenSpecGrp.data());
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->Records(),
              CalculeSpecifsSections(*fen->Session().Base(), *fen->Session().Decoupage(), {1, 0, 0, 0}, 1, 5).liste);
}
