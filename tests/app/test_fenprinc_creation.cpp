// A corpus made from a folder of texts, from the main window's text command to an open base
// whose parts are the files, and from the "Options..." button of the text dialog.
#include "RouteEssai.h"
#include "../FichiersEssai.h"

#include "CommandesMemoCorpus.h"
#include "KVXE2userlang.h"
#include "ModeleCreationCorpus.h"
#include "Partition.h"
#include "TFenChoixFormatFichier.h"
#include "TFenCreerCorpus.h"
#include "TFenMemoCorpusPar.h"
#include "TFenParametrageCorpus.h"
#include "TOptionsOpenDialog.h"
#include "baseQuorix14.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QByteArray kBom = "\xEF\xBB\xBF";

class CorpusDeTextes : public essai::RouteEssai {
protected:
    QString Textes() const { return dossier.path() + QStringLiteral("/textes/"); }
    // The user's steps in the creation window: the folder, detection, conversion, save.
    void CreeDepuis(const QString& dossierTextes, const QString& corpus)
    {
        fen->Dialogues().ChoixDossier = [=](const QString&, const QString&) { return dossierTextes; };
        fen->Dialogues().ChoixFichierEnregistrement = [=](const QString&, const QString&) { return corpus; };
    }
    static void Remplit(TFenCreerCorpus& c)
    {
        c.BtnSelecRepertoireClick();
        c.BtnDetecterEncoClick();
        c.ButtonTranscoderFichClick();
    }
};

}  // namespace

TEST_F(CorpusDeTextes, FourTextsOfAFolderBecomeABaseWhosePartsAreTheFiles)
{
    Demarre();
    CopieOutils();
    EcritTexte("alpha.txt", kBom + "Le vent souffle sur la mer .\r\n");
    EcritTexte("beta.txt", "L'\xE9t\xE9 la mer monte .\r\n");
    const QString gamma = QStringLiteral("\uFEFFLe vent tombe .\r\n");
    EcritTexte("gamma.txt", QByteArray(reinterpret_cast<const char*>(gamma.utf16()), gamma.size() * 2));
    // Its reads fail with an I/O error, as on a damaged disk, even for root.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), Textes() + "delta.txt"));

    const QString corpus = fen->Programme().repTxtRecod + "corpus.txt";
    CreeDepuis(Textes(), corpus);
    QString raisonDelta;
    QStringList encodages;
    modaux.Pour<TFenCreerCorpus>([&](TFenCreerCorpus& c) {
        EXPECT_EQ(c.parentWidget(), fen.get());
        EXPECT_EQ(c.mode, 0);
        Remplit(c);
        const ModeleCreationCorpus& m = c.Modele();
        for (int i = 0; i < m.NbFichiers(); ++i)
            encodages << m.Fichier(i).RetourneEncodage();
        raisonDelta = m.Raison(2);
        c.BtnSaveClick();
        // The set-up page asks for the new file next, in the open dialog.
        RepondOuverture(c.FichierEnregistre());
        return c.result();
    });
    modaux.Pour<TFenChoixFormatFichier>([](TFenChoixFormatFichier&) {
        return int(TFenChoixFormatFichier::Repertoire);
    });
    fen->boutonImageFichierClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(encodages, (QStringList{"UTF-8", "WINDOWS-1252", "", "UTF-16LE"}));
    EXPECT_TRUE(raisonDelta.startsWith(fen->Programme().tableMessages->RetourneMessage(566))) << raisonDelta.toStdString();
    EXPECT_EQ(essai::litOctets(corpus), kBom + "<Part=alpha>\r\nLe vent souffle sur la mer .\r\n\r\n"
                                               "<Part=beta>\r\nL'\xC3\xA9t\xC3\xA9 la mer monte .\r\n\r\n"
                                               "<Part=gamma>\r\nLe vent tombe .\r\n\r\n");
    TFenParametrageCorpus* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->CheminTexte, corpus);
    EXPECT_EQ(page->ComboBoxEncodage->currentIndex(), 0);
    page->ImageValide1Click();
    page->ImageGoVerif1Click();
    page->ImageGoBaseClick();
    EXPECT_TRUE(boites.isEmpty()) << boites.join(" | ").toStdString();

    ASSERT_TRUE(fen->BaseOuverte());
    baseQuorix14* base = fen->Session().Base();
    EXPECT_EQ(fen->Session().nomCourtBase, "corpus");
    const Partition parties(base, base->getNumCle(QStringLiteral("Part")));
    ASSERT_EQ(parties.NbParties, 3);
    QStringList noms;
    for (int32_t contenu : parties.ContenusParties)
        noms << base->RetourneGraphie(contenu);
    EXPECT_EQ(noms, (QStringList{"alpha", "beta", "gamma"}));
    const auto frequences = [&](const char* forme) {
        std::vector<int32_t> f;
        for (int32_t p = 0; p < parties.NbParties; ++p)
            f.push_back(parties.FreqForme(base->LocFormDic(QString::fromUtf8(forme)), p));
        return f;
    };
    EXPECT_EQ(frequences("vent"), (std::vector<int32_t>{1, 0, 1}));
    EXPECT_EQ(frequences("été"), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(frequences("mer"), (std::vector<int32_t>{1, 1, 0}));
    EXPECT_EQ(parties.TaillesParties, (std::vector<int32_t>{6, 5, 3}));

    // The memo shows the new base, made through the set-up page.
    const std::unique_ptr<TFenMemoCorpusPar> memo = fen->Controleurs().memo.Cree(nullptr);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->parametres.comptes[ParametresPar::Nbocc], base->Nbocc());
    EXPECT_EQ(memo->StringGridFiche->item(11, 2)->text(), fen->Session().texteCourant.dureeTexte);
}

TEST_F(CorpusDeTextes, OptionsOfTheTextDialogSelectTheSavedCorpus)
{
    Demarre();
    CopieOutils();
    EcritTexte("a.txt", "un texte\r\n");
    const QString corpus = fen->Programme().repTxtRecod + "corpus.txt";
    CreeDepuis(Textes(), corpus);
    int creations = 0;
    bool annule = false;
    modaux.Pour<TFenCreerCorpus>([&](TFenCreerCorpus& c) {
        ++creations;
        if (annule)
            return int(QDialog::Rejected);
        Remplit(c);
        c.BtnSaveClick();
        return c.result();
    });
    // The dialog shows `montre`, runs Options, and answers with what is selected then.
    const auto options = [&](const QString& montre) {
        QString selection;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TOptionsOpenDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(d->bouton->isEnabled());
            d->setDirectory(montre);
            d->selectFile(QStringLiteral("a.txt"));
            // Typing in the name field first, as a user would before choosing Options.
            if (auto* nom = d->findChild<QLineEdit*>())
                nom->setFocus();
            d->bouton->click();
            selection = d->selectedFiles().value(0);
            d->reject();
        });
        EXPECT_FALSE(fen->ChoisitFichierTexte(QString(), QString()));
        return selection;
    };

    EXPECT_EQ(options(fen->Programme().repTxtRecod).toStdString(), corpus.toStdString());
    EXPECT_TRUE(QFileInfo::exists(corpus));
    // Saved elsewhere than the folder shown: the dialog goes there and selects it.
    EXPECT_EQ(options(Textes()).toStdString(), corpus.toStdString());
    // Not saved at all: the selection stays.
    annule = true;
    EXPECT_EQ(options(fen->Programme().repTxtRecod), fen->Programme().repTxtRecod + "a.txt");
    EXPECT_EQ(creations, 3);
}

TEST_F(CorpusDeTextes, TheMemoOfABaseWhoseParFileIsGoneIsNotShown)
{
    Demarre();
    EXPECT_NE(fen->Controleurs().memo.Cree(nullptr), nullptr);  // no base yet: an empty memo
    fen->Session().nomCourtBase = QStringLiteral("disparue");
    fen->Session().dossierBase = fen->Programme().repBases + "disparue/";
    EXPECT_EQ(fen->Controleurs().memo.Cree(nullptr), nullptr);
    ASSERT_EQ(boites.size(), 1);
    EXPECT_TRUE(boites[0].endsWith(fen->Programme().repBases + "disparue/disparue.par"));
    EXPECT_TRUE(derniereErreur);
}
