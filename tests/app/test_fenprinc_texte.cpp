#include "RouteEssai.h"
#include "../FichiersEssai.h"

#include "ImageCommande.h"
#include "InfoDeRapport.h"
#include "Rapport.h"
#include "SectionsTexte.h"
#include "TFenCarteParag.h"
#include "TFenChoixFormatFichier.h"
#include "TexteEnPages.h"
#include "ModeleDicNum.h"
#include "ModeleInventaireCaracteres.h"
#include "TFenDicNum.h"
#include "TFenParametrageCorpus.h"
#include "TFormDialogRemplCarac.h"
#include "TFormPreparationCorpus.h"
#include "TOptionsOpenDialog.h"
#include "preparationcorpus14.h"
#include "baseQuorix14.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

namespace {

class RoadToBase : public essai::RouteEssai {};

}  // namespace

TEST_F(RoadToBase, StartShowsTheSetUpPageWithoutAFileDialog)
{
    Demarre();
    TFenParametrageCorpus* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parentWidget(), fen->ZoneClient);
    EXPECT_FALSE(page->isHidden());
    EXPECT_TRUE(fen->FenMerePageFond->isHidden());
    EXPECT_FALSE(fen->Pages().premiereUtilisation);
    EXPECT_TRUE(fen->Pages().parametrageOuvert);
    EXPECT_EQ(page->EditDelimiteursCorpus->text(), QStringLiteral(".,:;!?/_-\"'()[]{}$"));
    EXPECT_EQ(page->ComboBoxEncodage->itemText(0), QStringLiteral("UTF-8 (>UTF-8>)"));
    EXPECT_TRUE(page->ComboBoxEncodage->isHidden());
}

TEST_F(RoadToBase, FromATextFileToABase)
{
    Demarre();
    CopieOutils();
    QByteArray texte = "\xEF\xBB\xBF";
    for (int i = 0; i < 200; ++i)
        texte += "<chapitre=" + QByteArray::number(i / 50) + "> Le vent souffle, la mer monte " + QByteArray::number(i) + ".\r\n";
    const QString chemin = EcritTexte("roman.txt", texte);
    const QPointer<QWidget> premiere = FenParametrageCorpus;

    // Each later click of the command shows the file dialog at once.
    ChoisitTexte(chemin);
    EXPECT_TRUE(premiere.isNull());
    TFenParametrageCorpus* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(fen->Session().texteCourant.cheminTexte, chemin);
    EXPECT_EQ(fen->Session().texteCourant.repTexte, QFileInfo(chemin).absolutePath() + u'/');
    EXPECT_EQ(fen->Session().texteCourant.nomTexte, "roman.txt");

    // Detected, previewed on its first fifty lines.
    EXPECT_EQ(page->ComboBoxEncodage->currentIndex(), 0);
    const QStringList apercu = page->RichEditCorpus->toPlainText().split(u'\n');
    ASSERT_EQ(apercu.size(), 50);
    EXPECT_TRUE(apercu.last().endsWith(QStringLiteral("monte 49.")));

    page->ImageValide1Click();
    page->ImageGoVerif1Click();
    EXPECT_EQ(fen->Session().texteCourant.nomCourtBase, "roman");
    EXPECT_EQ(fen->Session().texteCourant.repBaseSegmentee, fen->Programme().repBases + "roman/");
    EXPECT_EQ(page->CheminPar, fen->Programme().repBases + "roman/roman.par");
    EXPECT_FALSE(fen->Session().erreurCles);
    EXPECT_EQ(fen->Session().delimiteursFormes, QStringLiteral(".,:;!?/_-\"'()[]{}$"));
    EXPECT_TRUE(boites.isEmpty()) << boites.join(" | ").toStdString();
    baseQuorix14 base;
    ASSERT_EQ(base.ChargeBase(page->CheminPar), 0);
    EXPECT_EQ(page->Comptes[TFenParametrageCorpus::Nbocc], base.Nbocc());
    EXPECT_EQ(page->Comptes[TFenParametrageCorpus::Nbcle], 1);

    page->ImageGoBaseClick();
    EXPECT_TRUE(page->isHidden());
    // The base is open and the dictionary lists its forms, the most frequent first.
    ASSERT_NE(fen->Session().Base(), nullptr);
    EXPECT_EQ(fen->Session().Base()->Nbocc(), base.Nbocc());
    EXPECT_EQ(fen->Session().dossierBase, fen->Programme().repBases + "roman/");
    EXPECT_EQ(fen->Session().nomCourtBase, "roman");
    auto* dictionnaire = qobject_cast<TFenDicNum*>(fen->Fenetres().fenDicNum.data());
    ASSERT_NE(dictionnaire, nullptr);
    EXPECT_EQ(dictionnaire->Modele->rowCount(), base.Nbform() + base.Nbponct());
    QStringList formes;
    for (int i = 0; i < dictionnaire->Modele->rowCount(); ++i)
        formes << dictionnaire->Modele->index(i, 0).data().toString();
    EXPECT_TRUE(formes.contains("vent"));
    EXPECT_TRUE(formes.contains("monte"));
    EXPECT_FALSE(fen->FenMerePageFond->isHidden());
    EXPECT_TRUE(boites.isEmpty()) << boites.join(" | ").toStdString();

    // Back from the preparation page: the page is there again, also after the base command
    // freed it.
    fen->Dialogues().ChoixFichierBase = [&](const QString&) { return page->CheminPar; };
    fen->boutonImageBaseClick();
    fen->Dialogues().ChoixFichierBase = nullptr;
    EXPECT_EQ(FenParametrageCorpus.data(), nullptr);
    fen->RetourParametrageCorpus();
    ASSERT_NE(Page(), nullptr);
    EXPECT_FALSE(Page()->isHidden());

    // A new text chosen: the path panel names it, no longer the base left open behind the page.
    EXPECT_EQ(fen->Statut().Panneau(2)->text(), fen->Programme().repBases + "roman/roman.par");
    const QString autre = EcritTexte("autre.txt", "un autre texte\r\n");
    ChoisitTexte(autre);
    EXPECT_EQ(fen->Session().texteCourant.cheminTexte, autre);
    EXPECT_EQ(fen->Statut().Panneau(2)->text(), autre);
}

// 20 MB of text without a section mark: its one section is the whole text. The base opens with
// its corpus page and commands, the gauge moving, and the text under the map is there a page at a
// time.
TEST_F(RoadToBase, ATwentyMegabyteTextWithoutSectionMarksOpens)
{
    Demarre();
    CopieOutils();
    QByteArray texte;
    QStringList mots;  // the text's words in order, for what the pages show
    uint32_t alea = 7;
    while (texte.size() < 20'000'000) {
        for (int i = 0; i < 12; ++i) {
            alea = alea * 1664525u + 1013904223u;
            const QByteArray mot = "w" + QByteArray::number((alea >> 8) % 5000);
            if (mots.size() < 30'000)
                mots << QString::fromLatin1(mot);
            texte += mot + ' ';
        }
        texte += ".\n";
    }
    const QString chemin = EcritTexte("discours.txt", texte);
    ChoisitTexte(chemin);
    TFenParametrageCorpus* page = Page();
    ASSERT_NE(page, nullptr);
    page->ImageValide1Click();
    page->ImageGoVerif1Click();
    ASSERT_TRUE(boites.isEmpty()) << boites.join(" | ").toStdString();

    // The gauge moves while the files are read, before the base takes the current one's place.
    int jaugeMax = 0, pasPendantLecture = 0;
    const baseQuorix14* avant = fen->Session().Base();
    QObject::connect(fen->Statut().Jauge(), &QProgressBar::valueChanged, [&](int v) {
        jaugeMax = std::max(jaugeMax, v);
        pasPendantLecture += v > 0 && fen->Session().Base() == avant;
    });
    page->ImageGoBaseClick();
    EXPECT_TRUE(boites.isEmpty()) << boites.join(" | ").toStdString();
    EXPECT_GT(jaugeMax, 0);
    EXPECT_GE(pasPendantLecture, 2);

    // The corpus page and the commands a base brings.
    ASSERT_NE(fen->Session().Base(), nullptr);
    EXPECT_FALSE(fen->FenMerePageFond->isHidden());
    EXPECT_EQ(fen->FenMerePageFond->currentWidget()->objectName(), "TabCorpus");
    for (const char* nom : {"boutonImageConcor", "boutonImagePartition", "boutonImageCarteSections", "boutonImageAFC"}) {
        EXPECT_TRUE(fen->Image(nom)->isEnabled()) << nom;
        EXPECT_FALSE(fen->Image(nom)->isHidden()) << nom;
    }
    auto* carte = qobject_cast<TFenCarteParag*>(fen->Fenetres().fenCarteParag.data());
    ASSERT_NE(carte, nullptr);
    EXPECT_EQ(carte->NbSections(), 1);

    // A page of the text, never the whole: its words are the text's, and the next page goes on.
    TexteEnPages* pages = carte->PagesTexte;
    EXPECT_EQ(pages->NbPages(), (fen->Session().Base()->Nbitem() + kItemsPageSection - 1) / kItemsPageSection);
    EXPECT_LT(carte->WebBrowser1->document()->characterCount(), 2 * kCaracteresPage);
    const auto motsPage = [&] {
        QStringList l = carte->WebBrowser1->toPlainText().simplified().split(u' ');
        l.removeIf([](const QString& m) { return !m.startsWith(u'w'); });
        return l;
    };
    const QStringList premiere = motsPage();
    ASSERT_GT(premiere.size(), 1000);
    EXPECT_EQ(premiere, mots.mid(0, premiere.size()));
    QTest::mouseClick(pages->BtnPageSuiv, Qt::LeftButton);
    EXPECT_EQ(pages->PageCourante(), 1);
    const QStringList seconde = motsPage();
    EXPECT_EQ(seconde, mots.mid(premiere.size(), seconde.size()));
    EXPECT_LT(carte->WebBrowser1->document()->characterCount(), 2 * kCaracteresPage);

    // The section goes to the report as the map shows it: the page being read.
    ASSERT_TRUE(RapportCourant());
    QTest::mouseClick(carte->BtnAjouteRap, Qt::LeftButton);
    ASSERT_EQ(RapportCourant()->getElements().size(), 1u);
    const auto& [nom, info] = RapportCourant()->getElements()[0];
    EXPECT_EQ(nom, "discours_section-1-p2");
    EXPECT_EQ(info->getTitre(), msg(111) + "1 (2 / " + QString::number(pages->NbPages()) + ")");
    QFile xml(fen->Programme().repRapport + nom + QStringLiteral(".xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QString contenu = QString::fromUtf8(xml.readAll());
    const qsizetype debut = contenu.indexOf(QStringLiteral("<texte>")) + 7;
    QStringList motsRapport = contenu.mid(debut, contenu.indexOf(QStringLiteral("</texte>")) - debut).split(u' ');
    motsRapport.removeIf([](const QString& m) { return !m.startsWith(u'w'); });
    EXPECT_EQ(motsRapport, seconde);
}

TEST_F(RoadToBase, CancelledDialogAndDecliningSegmenter)
{
    Demarre();
    fen->Session().texteCourant.FixeChemin(QStringLiteral("/avant/a.txt"));
    RepondOuverture(QString());
    EXPECT_FALSE(fen->ChoisitFichierTexte(QString(), QString()));
    EXPECT_EQ(fen->Session().texteCourant.cheminTexte, "/avant/a.txt");

    const QString chemin = EcritTexte("t.txt", "un texte\r\n");
    QDir().mkpath(fen->Programme().repUtils);
    ASSERT_TRUE(quorix::EcritLignes(fen->Programme().repUtils + "pivotext01", {"x"}));
    EXPECT_FALSE(fen->SegmenteTexte(chemin));
    EXPECT_EQ(boites, QStringList{"Pivotext externe !!!"});
    EXPECT_TRUE(fen->Session().texteCourant.repBaseSegmentee.isEmpty());
    EXPECT_FALSE(fen->SegmenteTexte(QStringLiteral("0")));
}

TEST_F(RoadToBase, TextHandedBackAfterTheBaseCommandFreedThePage)
{
    Demarre();
    delete FenParametrageCorpus.data();
    const QString chemin = EcritTexte("prep.txt", "x\r\n");
    fen->FixeCheminTexte(chemin);
    fen->TransmetTexteParametrage(QStringLiteral(".,"), QStringLiteral("§"));
    TFenParametrageCorpus* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(page->CheminTexteCourant, chemin);
    EXPECT_EQ(page->EditDelimiteursCorpus->text(), ".,");
    EXPECT_EQ(fen->Session().texteCourant.nomTexte, "prep.txt");
    EXPECT_EQ(fen->Session().texteCourant.repPreparation, QFileInfo(chemin).absolutePath() + u'/');
}

TEST_F(RoadToBase, PreparationWorksOnACopyApartFromTheToolsOwnFiles)
{
    Demarre();
    CopieOutils();
    const QByteArray latin1 = "<part=1> \xE9t\xE9 caf\xE9\r\n";
    const QString chemin = EcritTexte("roman.txt", latin1);
    modaux.Pour<TFenChoixFormatFichier>([](TFenChoixFormatFichier&) {
        return int(TFenChoixFormatFichier::FormatQuorix);
    });
    RepondOuverture(chemin);
    fen->boutonImageFichierClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TFenParametrageCorpus* page = Page();
    ASSERT_NE(page, nullptr);
    page->ComboBoxEncodage->setCurrentIndex(page->IndexEncodage("ISO-8859-1"));
    page->ComboBoxEncodageChange();
    // The transcoder's output, made here by another decoder.
    const QByteArray utf8 = "\xEF\xBB\xBF" + QString(QStringDecoder(QStringConverter::Latin1)(latin1)).toUtf8();
    const QString transcodee = fen->Programme().repUtils + "in.txt";
    ASSERT_EQ(essai::litOctets(transcodee), utf8);

    // Prepared without segmenting: the preparation page shows a working copy of the UTF-8 text.
    page->ImageValide1Click();
    page->Image2Click();
    auto* prep = qobject_cast<TFormPreparationCorpus*>(fen->Fenetres().fenPreparation.data());
    ASSERT_NE(prep, nullptr);
    EXPECT_TRUE(page->isHidden());
    EXPECT_FALSE(fen->FenMerePageFond->isHidden());
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 0);
    const QString travail = fen->Programme().repUtils + "preparation.txt";
    EXPECT_EQ(essai::litOctets(travail), utf8);

    // The counter reads its own copy of it and finds three é.
    ASSERT_TRUE(prep->ChargeInventaireCaracteres());
    const ModeleInventaireCaracteres& m = *prep->ModeleCaracteres;
    int e = -1;
    for (int r = 0; r < m.rowCount(); ++r)
        if (m.index(r, ModeleInventaireCaracteres::Car).data().toString() == QStringLiteral("é"))
            e = r;
    ASSERT_GE(e, 0);
    EXPECT_EQ(m.index(e, ModeleInventaireCaracteres::F).data().toString(), "3");
    modaux.Pour<TFormDialogRemplCarac>([](TFormDialogRemplCarac& d) {
        d.EditCaracDeRemplacement->setText(QStringLiteral("e"));
        d.ButtonOKClick();
        return int(QDialog::Accepted);
    });
    prep->DrawGridInventaireTypographiqueClick(e);
    modaux.Oublie<TFormDialogRemplCarac>();
    prep->ImageCalcInventaireTypoClick();
    const QByteArray corrige = "\xEF\xBB\xBF<part=1> ete cafe\r\n";
    EXPECT_EQ(essai::litOctets(travail), corrige);
    // Neither the transcoder's output nor the user's text changed, and another transcoding
    // leaves the working copy alone.
    EXPECT_EQ(essai::litOctets(transcodee), utf8);
    EXPECT_EQ(essai::litOctets(chemin), latin1);
    page->ComboBoxEncodageChange();
    EXPECT_EQ(essai::litOctets(travail), corrige);

    // Saved where the user says, and handed back to the set-up page as a UTF-8 text.
    fichierChoisi = QFileInfo(chemin).absolutePath() + "/roman_M.txt";
    prep->SauveEtRevient();
    EXPECT_EQ(propositions.value(0), fen->Programme().repTxtRecod + "roman_M.txt");
    EXPECT_EQ(essai::litOctets(fichierChoisi), corrige);
    EXPECT_EQ(fen->Session().texteCourant.cheminTexte, fichierChoisi);
    EXPECT_FALSE(fen->Session().texteCourant.texteTranscode);
    ASSERT_EQ(Page(), page);
    EXPECT_EQ(page->CheminTexteCourant, fichierChoisi);
    EXPECT_FALSE(page->isHidden());
    EXPECT_TRUE(prep->isHidden());
    EXPECT_FALSE(fen->FenMerePageFond->isTabVisible(0));

    // Prepared again: the same window, on the saved text, and its page back.
    page->Image2Click();
    EXPECT_EQ(fen->Fenetres().fenPreparation.data(), prep);
    EXPECT_EQ(prep->Travail()->getFichierSource(), fichierChoisi);
    EXPECT_TRUE(fen->FenMerePageFond->isTabVisible(0));
    EXPECT_FALSE(prep->isHidden());
    EXPECT_TRUE(boites.isEmpty()) << boites.join(" | ").toStdString();
}

TEST_F(RoadToBase, ACheckedTranscodedTextIsPreparedFromTheCopyThisCheckWrote)
{
    Demarre();
    CopieOutils();
    const QString chemin = EcritTexte("roman.txt", "<part=1> \xE9t\xE9\r\n");
    // A UTF-8 copy of that name from another session (or another roman.txt), which the user may
    // have edited since.
    const QString ancienne = fen->Programme().repTxtRecod + "roman-utf8.txt";
    const QByteArray autre = "\xEF\xBB\xBF<part=0> un autre texte\r\n";
    essai::ecritOctets(ancienne, autre);
    ChoisitTexte(chemin);
    TFenParametrageCorpus* page = Page();
    ASSERT_NE(page, nullptr);
    // Checked in Latin-1, prepared; then edited, checked and prepared again.
    for (const QByteArray& latin1 : {QByteArray("<part=1> \xE9t\xE9\r\n"), QByteArray("<part=2> caf\xE9 cr\xE8me\r\n")}) {
        essai::ecritOctets(chemin, latin1);
        page->ComboBoxEncodage->setCurrentIndex(page->IndexEncodage("ISO-8859-1"));
        page->ComboBoxEncodageChange();
        page->ImageValide1Click();
        page->ImageGoVerif1Click();
        // Decoded here by another decoder.
        const QByteArray utf8 = "\xEF\xBB\xBF" + QString(QStringDecoder(QStringConverter::Latin1)(latin1)).toUtf8();
        EXPECT_EQ(fen->Session().texteCourant.cheminTexteUtf8, fen->Programme().repTxtRecod + "roman-utf8-2.txt");
        EXPECT_EQ(essai::litOctets(fen->Session().texteCourant.cheminTexteUtf8), utf8);
        EXPECT_EQ(essai::litOctets(ancienne), autre);
        page->Image2Click();
        EXPECT_EQ(essai::litOctets(fen->Programme().repUtils + "preparation.txt"), utf8);
        fen->RetourParametrageCorpus();
        ASSERT_EQ(Page(), page);
    }
    QStringList copies = QDir(fen->Programme().repTxtRecod).entryList(QDir::Files);
    copies.sort();
    EXPECT_EQ(copies, (QStringList{"roman-utf8-2.txt", "roman-utf8.txt"}));
    EXPECT_TRUE(boites.isEmpty()) << boites.join(" | ").toStdString();
}

// A key type renamed on the preparation page, the page left with Escape in its save dialog, and
// the same file segmented again: the page works on that file, not on the copy it left, its key
// lists name the file's keys, and the name field holds what is typed now.
TEST_F(RoadToBase, TheSameFileSegmentedAgainIsWhatThePreparationPageWorksOn)
{
    Demarre();
    CopieOutils();
    const QByteArray octets = "<sprache=de> ein Text\r\n<sprache=fr> un texte\r\n<ort=x> y\r\n";
    const QString chemin = EcritTexte("sprache.txt", octets);
    ChoisitTexte(chemin);
    TFenParametrageCorpus* page = Page();
    ASSERT_NE(page, nullptr);
    page->ImageValide1Click();
    page->ImageGoVerif1Click();
    page->ImageGoBaseClick();
    auto* prep = qobject_cast<TFormPreparationCorpus*>(fen->Fenetres().fenPreparation.data());
    ASSERT_NE(prep, nullptr);
    const QString copie = fen->Programme().repUtils + "preparation.txt";
    // The user goes to the page and clicks its key-recoding tab.
    fen->FenMerePageFond->setCurrentIndex(0);
    prep->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletRecodage);
    const QStringList types{"ort", "sprache"};
    const auto liste = [](const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    ASSERT_EQ(liste(prep->ComboBoxClefPartitionA), types);
    prep->ComboBoxClefPartitionA->setCurrentIndex(1);
    prep->ComboBoxClefPartitionAChange();
    QTest::keyClicks(prep->EditClefRemplacement, "langue");
    prep->Image2Click();
    ASSERT_TRUE(essai::litOctets(copie).contains("<langue=de>"));

    fichierChoisi.clear();
    prep->SauveEtRevient();
    ASSERT_EQ(Page(), page);
    ASSERT_FALSE(page->isHidden());
    page->ImageGoVerif1Click();
    page->ImageGoBaseClick();
    EXPECT_EQ(essai::litOctets(copie), octets);
    EXPECT_EQ(prep->PageControl1->currentIndex(), int(TFormPreparationCorpus::OngletRecodage));
    for (const QComboBox* c : {prep->ComboBoxClefPartitionA, prep->ComboBoxClefPartitionB,
                               prep->ComboBoxClefPartition1, prep->ComboBoxClefPartition2}) {
        EXPECT_EQ(liste(c), types) << c->objectName().toStdString();
        EXPECT_EQ(c->currentIndex(), 0) << c->objectName().toStdString();
    }
    EXPECT_EQ(prep->EditClefRemplacement->text(), "");
    QTest::keyClicks(prep->EditClefRemplacement, "sprache");
    EXPECT_EQ(prep->EditClefRemplacement->text(), "sprache");
    EXPECT_TRUE(boites.isEmpty()) << boites.join(" | ").toStdString();

    // Opened again with nothing chosen or segmented since, the page keeps its work.
    prep->ComboBoxClefPartitionA->setCurrentIndex(0);
    prep->ComboBoxClefPartitionAChange();
    prep->Image2Click();
    ASSERT_TRUE(essai::litOctets(copie).contains("<sprache=x>"));
    ASSERT_TRUE(fen->OuvreBase(page->CheminPar));
    EXPECT_TRUE(essai::litOctets(copie).contains("<sprache=x>"));
    EXPECT_EQ(prep->EditClefRemplacement->text(), "sprache");
}

TEST(FenPrincTexte, FormateDureeIsTheMainWindowsToo)
{
    EXPECT_EQ(TFenPrinc::FormateDuree(3600), "01:00:00");
}
