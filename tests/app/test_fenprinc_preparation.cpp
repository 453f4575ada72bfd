// The main window's preparation page: where a key error lands, the return to the set-up page and
// back, the captions in every language on an ordinary screen, and the work files at a clean exit.

#include "FenPrincEssai.h"
#include "../DisquePleinEssai.h"
#include "../FichiersEssai.h"

#include "CommandesPreparation.h"
#include "KVXE2userlang.h"
#include "ModeleInventaireCaracteres.h"
#include "ModeleJalons.h"
#include "RemplacementBase.h"
#include "TFormDialogRemplCarac.h"
#include "TFenParametrageCorpus.h"
#include "TFormPreparationCorpus.h"
#include "gestionnaireFiches14.h"

#include <QHeaderView>
#include <QTabBar>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>

#include <chrono>
#include <map>
#include <thread>

using essai::FenPrincEssai;

namespace {

// While it lives, a segmentation's work folder takes a while to go after the base is written, as
// on a loaded machine or a disk that is slow to free a large file: what removes the temporary
// base must wait for it.
class RetraitLent {
public:
    RetraitLent()
    {
        quorix::EtapeRemplacement = [](const QString& etape) {
            if (etape == QLatin1String("remove the work folder"))
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
        };
    }
    ~RetraitLent() { quorix::EtapeRemplacement = nullptr; }
    RetraitLent(const RetraitLent&) = delete;
    RetraitLent& operator=(const RetraitLent&) = delete;
};

class PagePreparation : public FenPrincEssai {
protected:
    void SetUp() override
    {
        FenPrincEssai::SetUp();
        Demarre();
        // The counter comes with the installation.
        QDir().mkpath(fen->Programme().repUtils);
        ASSERT_NO_FATAL_FAILURE(essai::CopieOutil(QStringLiteral("typocount"), fen->Programme().repUtils));
        QDir().mkpath(programme + QStringLiteral("textes"));
        texte = programme + QStringLiteral("textes/corpus.txt");
        essai::ecritOctets(texte, "<auteur Paris> un texte <a=b> suite\r\n");
        fen->Session().texteCourant.FixeChemin(texte);
    }
    TFormPreparationCorpus* Preparation() const
    {
        return qobject_cast<TFormPreparationCorpus*>(fen->Fenetres().fenPreparation.data());
    }
    QString Par(const essai::BaseEssai& b) const { return b.base->Prefixe() + QStringLiteral("par"); }
    QString Msg(int n) const { return fen->Programme().tableMessages->RetourneMessage(n, 0); }

    QString texte;
    essai::BaseEssai base{QStringLiteral("le chat dort . le chien mange .")};
};

TEST_F(PagePreparation, AKeyErrorLandsOnThePreparationPageWithTheErrorsReady)
{
    fen->Session().erreurCles = true;
    ASSERT_TRUE(fen->OuvreBase(Par(base)));
    TFormPreparationCorpus* prep = Preparation();
    ASSERT_NE(prep, nullptr);
    EXPECT_EQ(prep->parentWidget(), fen->TabPreparation.data());
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 0);
    EXPECT_EQ(prep->PageControl1->currentIndex(), 1);
    EXPECT_EQ(fen->gestionnaireFiches->PaireCourante(), (PositionFiche{0, 1}));
    EXPECT_TRUE(prep->VueErreurs());
    EXPECT_EQ(prep->ModeleErreurs->rowCount(), 1);
    EXPECT_EQ(essai::litOctets(fen->Programme().repUtils + "preparation.txt"), essai::litOctets(texte));

    // A second opening keeps the window and registers its sheets again, titled by its tabs.
    prep->PageControl1->setCurrentIndex(2);
    EXPECT_FALSE(prep->VueErreurs());
    fen->Session().erreurCles = false;
    ASSERT_TRUE(fen->OuvreBase(Par(base)));
    EXPECT_EQ(Preparation(), prep);
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 1);
    EXPECT_FALSE(prep->VueErreurs());
    const std::vector<descriptionFiche>& fiches = fen->gestionnaireFiches->Fiches();
    ASSERT_EQ(fiches.size(), 8u);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(fiches[size_t(t)].nomPartition, "PREPCORPUS");
        EXPECT_EQ(fiches[size_t(t)].titre, prep->PageControl1->tabText(t));
    }
    // The same text checked again with its faulty keys: back on them.
    fen->Session().erreurCles = true;
    ASSERT_TRUE(fen->OuvreBase(Par(base)));
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 0);
    EXPECT_TRUE(prep->VueErreurs());
}

TEST_F(PagePreparation, ReturnHidesThePageAndPreparingShowsItAgain)
{
    fen->ReinitialiseBase(QStringLiteral(".,"), QStringLiteral("§"));
    TFormPreparationCorpus* prep = Preparation();
    ASSERT_NE(prep, nullptr);
    EXPECT_TRUE(fen->FenMerePageFond->isTabVisible(0));
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 0);
    EXPECT_EQ(prep->DelimiteursFormes, ".,");

    fen->RetourParametrageCorpus();
    EXPECT_TRUE(prep->isHidden());
    EXPECT_FALSE(fen->FenMerePageFond->isTabVisible(0));
    ASSERT_NE(FenParametrageCorpus.data(), nullptr);
    EXPECT_FALSE(FenParametrageCorpus->isHidden());

    fen->ReinitialiseBase(QStringLiteral(".,"), QStringLiteral("§"));
    EXPECT_EQ(Preparation(), prep);
    EXPECT_FALSE(prep->isHidden());
    EXPECT_TRUE(fen->FenMerePageFond->isTabVisible(0));
    EXPECT_EQ(fen->FenMerePageFond->currentIndex(), 0);
}

// The preparation page left with Escape in its save dialog (no file chosen): the set-up page
// comes back alone in the client area, laid out as it was, and the main window keeps its size on
// the screen, status bar included.
TEST_F(PagePreparation, EscapeInTheSaveDialogGivesTheSetUpPageBackAsItWas)
{
    fen->resize(1280, 800);
    fen->show();
    QCoreApplication::processEvents();
    auto* page = qobject_cast<TFenParametrageCorpus*>(FenParametrageCorpus.data());
    ASSERT_TRUE(page && page->isVisible());
    std::map<QString, QRect> places;
    for (const QWidget* w : page->findChildren<QWidget*>())
        if (w->isVisible() && !w->objectName().isEmpty())
            places[w->objectName()] = w->geometry();
    const QRect placePage = page->geometry();

    page->Image2Click();
    QCoreApplication::processEvents();
    TFormPreparationCorpus* prep = Preparation();
    ASSERT_TRUE(prep && prep->isVisible());
    ASSERT_TRUE(page->isHidden());

    fichierChoisi.clear();
    prep->SauveEtRevient();
    QCoreApplication::processEvents();
    EXPECT_TRUE(prep->isHidden());
    EXPECT_TRUE(fen->FenMerePageFond->isHidden());
    ASSERT_EQ(FenParametrageCorpus.data(), page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->geometry(), placePage);
    for (const auto& [nom, place] : places) {
        const auto* w = page->findChild<QWidget*>(nom);
        ASSERT_TRUE(w) << nom.toStdString();
        EXPECT_TRUE(w->isVisible()) << nom.toStdString();
        EXPECT_EQ(w->geometry(), place) << nom.toStdString();
    }
    EXPECT_LE(fen->height(), 800);
    EXPECT_LE(fen->minimumSizeHint().height(), 800);
    EXPECT_TRUE(fen->Statut().Barre()->isVisible());
    EXPECT_LE(fen->Statut().Barre()->geometry().bottom(), fen->rect().bottom());

    // And again: the window never grows.
    page->Image2Click();
    Preparation()->SauveEtRevient();
    QCoreApplication::processEvents();
    EXPECT_LE(fen->height(), 800);
    EXPECT_TRUE(fen->FenMerePageFond->isHidden());
}

TEST_F(PagePreparation, FitsAnOrdinaryScreenInEveryLanguage)
{
    fen->ReinitialiseBase(QStringLiteral(".,"), QStringLiteral("§"));
    TFormPreparationCorpus* prep = Preparation();
    ASSERT_NE(prep, nullptr);
    fen->resize(1280, 800);
    fen->show();
    for (const char* code : {"FR", "EN", "IT", "ES", "DE", "PT", "GR", "AR", "ZH", "RU", "JP"}) {
        ASSERT_TRUE(fen->ChoisitLangueMenu(QString::fromLatin1(code))) << code;
        EXPECT_EQ(prep->PageControl1->tabText(0), Msg(179)) << code;
        for (int t = 0; t < TFormPreparationCorpus::NbOnglets; ++t) {
            prep->PageControl1->setCurrentIndex(t);
            QCoreApplication::processEvents();
            EXPECT_LE(fen->minimumSizeHint().width(), 1280) << code << " tab " << t;
            EXPECT_LE(fen->minimumSizeHint().height(), 800) << code << " tab " << t;
            EXPECT_LE(fen->width(), 1280) << code;
            EXPECT_LE(fen->height(), 800) << code;
            // The tab's caption, bold at size 8, starts 20 pixels in and ends inside it.
            QFont f = prep->PageControl1->tabBar()->font();
            f.setPointSize(8);
            f.setBold(true);
            EXPECT_GE(prep->PageControl1->tabBar()->tabRect(t).width(),
                      QFontMetrics(f).horizontalAdvance(prep->PageControl1->tabText(t)) + 20)
                << code << " tab " << t;
        }
        for (QTableView* grille : {prep->DrawGridInventaireTypographique, prep->DrawGridInventaireQuorixgraphique,
                                   prep->StringGridInventaireJalons, prep->GrdPCLC}) {
            const QFontMetrics m(grille->horizontalHeader()->font());
            for (int c = 0; c < grille->model()->columnCount(); ++c)
                EXPECT_GE(grille->columnWidth(c),
                          m.horizontalAdvance(grille->model()->headerData(c, Qt::Horizontal).toString()))
                    << code << " " << grille->objectName().toStdString() << " " << c;
        }
    }
}

TEST_F(PagePreparation, ACleanExitRemovesTheWorkFiles)
{
    const RetraitLent lent;
    fen->ReinitialiseBase(QStringLiteral(".,"), QStringLiteral("§"));
    TFormPreparationCorpus* prep = Preparation();
    ASSERT_NE(prep, nullptr);
    ASSERT_TRUE(prep->ChargeInventaireFormes());
    ASSERT_EQ(prep->RepBaseTemporaire(), fen->Programme().repUtils + "preparation/");
    ASSERT_TRUE(QFileInfo::exists(fen->Programme().repUtils + "preparation/preparation.par"));
    ASSERT_TRUE(QFileInfo::exists(fen->Programme().repUtils + "preparation.txt"));
    fen->NettoieFichiersTemporaires();
    EXPECT_FALSE(QFileInfo::exists(fen->Programme().repUtils + "preparation.txt"));
    EXPECT_FALSE(QFileInfo::exists(fen->Programme().repUtils + "preparation"));
    EXPECT_EQ(prep->BaseTemporaire(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(texte));
}

TEST_F(PagePreparation, UserBasesNamedPreparationOrInOutliveTheWindowAndTheCleanExit)
{
    // Two texts of the user's, whose bases take the names of work files.
    std::map<QString, QByteArray> fichiers;
    for (const char* nom : {"preparation", "in"}) {
        const QString chemin = programme + QStringLiteral("textes/") + QLatin1String(nom) + QStringLiteral(".txt");
        essai::ecritOctets(chemin, QByteArray("<auteur=") + nom + "> les mots de " + nom + " .\r\n");
        ASSERT_TRUE(fen->SegmenteTexte(chemin)) << nom;
        for (const char* extension : {".par", ".dic", ".num"}) {
            const QString f = fen->Programme().repBases + QLatin1String(nom) + u'/' + QLatin1String(nom) + QLatin1String(extension);
            fichiers[f] = essai::litOctets(f);
            ASSERT_FALSE(fichiers[f].isEmpty()) << f.toStdString();
        }
    }
    const auto intactes = [&](const char* quand) {
        for (const auto& [f, octets] : fichiers)
            EXPECT_EQ(essai::litOctets(f), octets) << f.toStdString() << " " << quand;
    };
    // A clean exit with the window never used.
    fen->NettoieFichiersTemporaires();
    intactes("before the window");

    const RetraitLent lent;
    fen->Session().texteCourant.FixeChemin(texte);
    fen->ReinitialiseBase(QStringLiteral(".,"), QStringLiteral("§"));
    TFormPreparationCorpus* prep = Preparation();
    ASSERT_NE(prep, nullptr);
    ASSERT_TRUE(prep->ChargeInventaireFormes());
    prep->PageControl1->setCurrentIndex(TFormPreparationCorpus::OngletParties);
    prep->ComboBoxTypeClefParties->setCurrentIndex(0);
    prep->ComboBoxTypeClefPartiesChange();
    const QString temporaire = prep->RepBaseTemporaire();
    EXPECT_EQ(temporaire, fen->Programme().repUtils + "preparation/");
    intactes("with the window's base");

    fen->ImageSortiePropreClick();
    intactes("after the clean exit");
    EXPECT_FALSE(QFileInfo::exists(temporaire));
}

TEST_F(PagePreparation, StrayByteOrderMarksAreListedAndDeleted)
{
    // Texts put end to end, each with its mark.
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray corps = "<a=b> un" + bom + " texte\r\n" + bom + "<a=c> deux" + bom + bom;
    essai::ecritOctets(texte, bom + corps);
    fen->ReinitialiseBase(QStringLiteral(".,"), QStringLiteral("§"));
    TFormPreparationCorpus* prep = Preparation();
    ASSERT_NE(prep, nullptr);
    ASSERT_TRUE(prep->ChargeInventaireCaracteres());
    const ModeleInventaireCaracteres& m = *prep->ModeleCaracteres;
    using M = ModeleInventaireCaracteres;
    int ligne = -1;
    for (int r = 0; r < m.rowCount(); ++r)
        if (m.index(r, M::Hex).data().toString() == "FEFF")
            ligne = r;
    ASSERT_GE(ligne, 0);
    const auto cellule = [&](int c) { return m.index(ligne, c).data().toString(); };
    // Counted here on the bytes, the file's own mark left out.
    EXPECT_EQ(cellule(M::F), QString::number(corps.count(bom)));
    EXPECT_EQ(cellule(M::Car), QString(QChar(0xFEFF)));
    EXPECT_EQ(cellule(M::Avant), "<a=b> un");
    EXPECT_EQ(cellule(M::CarContexte), QString(QChar(0xFEFF)));
    EXPECT_TRUE(cellule(M::Apres).startsWith(" texte\\r\\n")) << cellule(M::Apres).toStdString();

    // Marked as a delimiter, it joins the form delimiters; marked for deletion, it goes.
    bool supprimer = false;
    modaux.Pour<TFormDialogRemplCarac>([&](TFormDialogRemplCarac& d) {
        EXPECT_EQ(d.LabelRappelCarac->text(), QString(QChar(0xFEFF)));
        d.CheckBoxDelimiteur->setChecked(!supprimer);
        d.CheckBoxSupprimer->setChecked(supprimer);
        d.ButtonOKClick();
        return int(QDialog::Accepted);
    });
    prep->DrawGridInventaireTypographiqueClick(ligne);
    EXPECT_TRUE(prep->DelimiteursFormes.contains(QChar(0xFEFF)));
    supprimer = true;
    prep->DrawGridInventaireTypographiqueClick(ligne);
    modaux.Oublie<TFormDialogRemplCarac>();
    prep->ImageCalcInventaireTypoClick();
    QByteArray sans = corps;
    sans.replace(bom, "");
    EXPECT_EQ(essai::litOctets(fen->Programme().repUtils + "preparation.txt"), bom + sans);
    for (int r = 0; r < m.rowCount(); ++r)
        EXPECT_NE(m.index(r, M::Hex).data().toString(), "FEFF");
}

}  // namespace

namespace {

// The program's folder, and so its tools folder, on a small disk; the user's text and base
// elsewhere, on a disk with room.
class PreparationDisquePlein : public FenPrincEssai {
protected:
    void Demarre(const QString& dossierProgramme)
    {
        programme = dossierProgramme;
        FenPrincEssai::Demarre();
        texte = dossier.path() + QStringLiteral("/corpus.txt");
        QByteArray octets = "\xEF\xBB\xBF";
        for (int i = 0; i < 4000; ++i)
            octets += "<auteur=Hugo> le vent souffle sur la mer " + QByteArray::number(i) + ".\n";
        essai::ecritOctets(texte, octets);
        fen->Session().texteCourant.FixeChemin(texte);
    }
    // What the preparation page says when its working copy fails, the text unchanged and no
    // working copy or piece of one left in the tools folder.
    void VerifieEchec(bool plein)
    {
        const QByteArray avant = essai::litOctets(texte);
        ASSERT_TRUE(fen->OuvreBase(base.base->Prefixe() + QStringLiteral("par")));
        QString attendu = QStringLiteral("The working copy of the text cannot be written: ") + fen->Programme().repUtils
                          + QStringLiteral("preparation.txt\n");
        if (plein)
            attendu += QStringLiteral("The disk is full.\n");
        attendu += QStringLiteral("Your text is untouched: ") + texte;
        EXPECT_EQ(boites, QStringList{attendu});
        EXPECT_TRUE(derniereErreur);
        EXPECT_EQ(essai::litOctets(texte), avant);
        EXPECT_EQ(QDir(fen->Programme().repUtils).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    QString texte;
    essai::BaseEssai base{QStringLiteral("le vent souffle sur la mer .")};
};

}  // namespace

// A full disk met while the page copies the text: the message names the work file, says the disk
// is full and that the user's own text is untouched; the same fault of the writers' flush, on
// any machine, says it too.
TEST_F(PreparationDisquePlein, AFullDiskNamesTheWorkFileAndLeavesTheTextUntouched)
{
    {
        SCOPED_TRACE("the flush fails");
        Demarre(dossier.path() + QStringLiteral("/programme/"));
        essai::VidagesEnEchec echec;
        VerifieEchec(true);
    }
    fen.reset();
    boites.clear();
    essai::DisquePlein disque(2 * 1024 * 1024);
    ESSAI_EXIGE_DISQUE(disque);
    SCOPED_TRACE("a full tmpfs");
    Demarre(disque.dossier());
    disque.remplit();
    VerifieEchec(true);

    // Given room again, the key tab's command makes the copy, loads the tab from it and goes on.
    QFile::remove(disque.dossier() + QStringLiteral(".remplissage"));
    boites.clear();
    auto* prep = qobject_cast<TFormPreparationCorpus*>(fen->Fenetres().fenPreparation.data());
    ASSERT_NE(prep, nullptr);
    prep->PageControl1->setCurrentIndex(2);
    prep->ImageCalcInventaireJalons->click();
    EXPECT_EQ(boites, QStringList());
    EXPECT_EQ(essai::litOctets(fen->Programme().repUtils + QStringLiteral("preparation.txt")), essai::litOctets(texte));
}

namespace {

class PageSansTexte : public FenPrincEssai {};

}  // namespace

// A base opened with Base comes without its text: each calculate command of the page says that
// it needs the text and how to give it, rather than doing nothing.
TEST_F(PageSansTexte, CalculateCommandsSayThatTheBaseCameWithoutItsText)
{
    Demarre();
    essai::BaseEssai b(QStringLiteral("le chat dort . le chien mange ."));
    ASSERT_TRUE(fen->Controleurs().preparation.TexteAPreparer().isEmpty());
    ASSERT_TRUE(fen->OuvreBase(b.base->Prefixe() + QStringLiteral("par")));
    auto* prep = qobject_cast<TFormPreparationCorpus*>(fen->Fenetres().fenPreparation.data());
    ASSERT_NE(prep, nullptr);
    const QString attendu = QStringLiteral(
        "No text to prepare: this base was opened without its text. Choose the text with Txt to prepare it.");
    for (QToolButton* calcul : {prep->ImageCalcInventaireTypo, prep->ImageCalcInventaireQuorix, prep->ImageCalcInventaireJalons}) {
        boites.clear();
        calcul->click();
        EXPECT_EQ(boites, QStringList{attendu}) << calcul->objectName().toStdString();
        EXPECT_FALSE(derniereErreur);
    }
}
