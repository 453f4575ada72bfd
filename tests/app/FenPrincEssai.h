#pragma once
// A main window started on a temporary program folder that holds only the message file (or a
// copy of the installed tree), with its message boxes and dialogs recorded instead of shown, and
// the ways the tests give it a base: written and opened as the user opens it, or set with the
// corpus page that opening lays out.

#include "../shell/AppEssai.h"
#include "../DialoguesEssai.h"
#include "../FichiersEssai.h"
#include "../OutilsEssai.h"
#include "../base/BaseEssai.h"

#include "Collateur.h"
#include "HotePageCorpusFenPrinc.h"
#include "KVXE2userlang.h"
#include "OuvertureBase.h"
#include "PanneauRapport.h"
#include "TFenChoixPart.h"
#include "TFenPrinc.h"
#include "TFormStatCorpus.h"
#include "TexteUtf8.h"
#include "gestionnaireFiches14.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace essai {

// The partition dialog, when it comes, picks key `cle` (nothing where it has no such key, or a
// failure where the key is `exigee`) and confirms, or is cancelled.
inline void ChoisiraCle(ReponsesDialogues& modaux, const QString& cle, bool valide = true, bool exigee = false)
{
    modaux.Pour<TFenChoixPart>([cle, valide, exigee](TFenChoixPart& d) {
        const auto trouves = d.ListParts->findItems(cle, Qt::MatchExactly);
        if (exigee) {
            ASSERT_FALSE(trouves.isEmpty()) << cle.toStdString();
        }
        // No such key: nothing chosen, not even the first key the dialog opens on.
        d.ListParts->setCurrentItem(trouves.isEmpty() ? nullptr : trouves.first());
        valide ? d.BtnValideClick() : d.BtnAnnuleClick();
    });
}

// The corpus page of the current base and its sheets, as opening a base lays them out.
inline void PageCorpus(TFenPrinc& fen)
{
    fen.ReinitialiseFeuilles();
    fen.Fenetres().fenStatCorpus = new TFormStatCorpus(&fen, fen.Hotes().pageCorpus.get(), QStringLiteral("0"), fen.Programme().tableMessages.get(), fen.Session().Base());
    while (fen.FenMerePageFond->count() < 1)
        fen.FenMerePageFond->addTab(new QWidget, QStringLiteral("préparation"));
    fen.FenMerePageFond->insertTab(1, fen.Fenetres().fenStatCorpus, QStringLiteral("corpus"));
    OuvertureBase::EnregistreFichesCorpus(*fen.gestionnaireFiches, {"carte", "concordances", "acc", "zipf"});
}

class FenPrincEssai : public TestFrancais {
protected:
    void SetUp() override
    {
        TestFrancais::SetUp();
        AppEssai().setQuitOnLastWindowClosed(false);
        ASSERT_TRUE(dossier.isValid());
        programme = dossier.path() + u'/';
        dialogues.BoiteMessage = [this](const QString& texte, bool erreur) {
            boites << texte;
            derniereErreur = erreur;
        };
        dialogues.ChoixDossier = [](const QString&, const QString&) { return QString(); };
        dialogues.ExecuteDialogue = [this](QDialog& d) { return modaux(d); };
        dialogues.ChoixFichierEnregistrement = [this](const QString& propose, const QString& filtre) {
            propositions << propose << filtre;
            return fichierChoisi;
        };
    }
    void TearDown() override
    {
        fen.reset();
        // The language a test chose would otherwise order the texts of the next one.
        quorix::Collateur::instance().FixeLangueInterface(QStringLiteral("FR"));
        TestFrancais::TearDown();
    }

    // The window on an ordinary screen, active, as the user has it: the keys typed reach it.
    void MontreActive()
    {
        fen->resize(1280, 800);
        fen->show();
        QApplication::setActiveWindow(fen.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(fen.get()));
    }
    // The message file the build generates, in the workspace's config/.
    void InstalleMessages()
    {
        QDir().mkpath(programme + QStringLiteral("Q5Workspace/config"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORIX_BUILD_BIN "/Q5Workspace/config/bebal.xtx"),
                                programme + QStringLiteral("Q5Workspace/config/bebal.xtx")));
    }
    void EcritIni(const QStringList& lignes)
    {
        ASSERT_TRUE(quorix::EcritLignes(programme + QStringLiteral("quorix5.ini"), lignes));
    }
    void Demarre()
    {
        InstalleMessages();
        fen = std::make_unique<TFenPrinc>(nullptr, programme, dialogues);
        ASSERT_EQ(fen->ErreurDemarrage(), QString());
    }
    // A user's two folders in place of the program's one: "programme/", a copy of the tree the
    // build lays out, and "documents/" beside it for texts and saved reports.
    void InstalleAvecDocuments() { PrepareProgrammeEtDocuments(dossier.path(), programme, documents); }
    // The report panel's boxes join `boites` (as every box does), it saves into "documents/" (a
    // folder chosen at start-up would be that one too), and the pages it would show go to `vus`:
    // in the dialogues the main window is made with.
    void EnregistreRapportDansDocuments()
    {
        dialogues.ChoixDossier = [this](const QString&, const QString&) { return documents; };
        dialogues.OuvreFichier = [this](const QString& chemin) {
            vus << chemin;
            return true;
        };
    }
    // The program on a copy of the tree the build lays out (the one InstalleAvecDocuments made,
    // when it was called).
    void DemarreInstalle()
    {
        if (documents.isEmpty())
            CopieInstallation(programme);
        ASSERT_FALSE(HasFatalFailure());
        fen = std::make_unique<TFenPrinc>(nullptr, programme, dialogues);
        ASSERT_EQ(fen->ErreurDemarrage(), QString());
    }
    // A base of a few forms becomes the current one, as opening it will do.
    void OuvreBase()
    {
        BaseEssai b(QStringLiteral("le chat dort . le chien mange ."));
        fen->Session().FixeBase(std::move(b.base));
    }
    // A base of these tokens becomes the current one with its corpus page, as opening it leaves them.
    void PoseBase(const QString& tokens)
    {
        BaseEssai b(tokens);
        fen->Session().FixeBase(std::move(b.base));
        PageCorpus(*fen);
    }
    // A base of this text, written to disk and opened by the main window as the user opens it; kept
    // in `baseEcrite` so that it can be opened again.
    void OuvreBaseEcrite(const QString& texte)
    {
        baseEcrite = std::make_unique<BaseEssai>(texte);
        ASSERT_TRUE(RouvreBase());
    }
    [[nodiscard]] bool RouvreBase() { return fen->OuvreBase(baseEcrite->base->Prefixe() + QStringLiteral("par")); }
    void Choisira(const QString& cle, bool valide = true) { ChoisiraCle(modaux, cle, valide); }
    int32_t num(const char* t) const { return fen->Session().Base()->LocFormDic(QString::fromUtf8(t)); }
    QString msg(int n, int v = 0) const { return fen->Programme().tableMessages->RetourneMessage(n, v); }
    QString Statut() const { return fen->Statut().Panneau(1)->text(); }
    // The report the windows add to; null before a base is opened.
    Rapport* RapportCourant() const { return fen->Session().RapportCourant(); }

    QTemporaryDir dossier;
    QString programme, documents;
    // The main window's boxes and dialogs, handed to it when it is made; its modal dialogs, and
    // those of the windows it makes, go to `modaux`.
    DialoguesFenPrinc dialogues;
    ReponsesDialogues modaux;
    std::unique_ptr<TFenPrinc> fen;
    QStringList boites;
    QStringList vus;  // pages handed to the report's viewer
    bool derniereErreur = false;
    QStringList propositions;
    QString fichierChoisi;
    std::unique_ptr<BaseEssai> baseEcrite;
};

}  // namespace essai
