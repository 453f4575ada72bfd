#pragma once
// A main window started on a temporary program folder that holds only the message file, with
// its message boxes and dialogs recorded instead of shown.

#include "AppEssai.h"
#include "../base/BaseEssai.h"

#include "Collateur.h"
#include "TFenPrinc.h"
#include "TexteUtf8.h"

#include <QLabel>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace essai {

class FenPrincEssai : public TestFrancais {
protected:
    void SetUp() override
    {
        TestFrancais::SetUp();
        AppEssai().setQuitOnLastWindowClosed(false);
        ASSERT_TRUE(dossier.isValid());
        programme = dossier.path() + u'/';
        TFenPrinc::BoiteMessage = [this](const QString& texte, bool erreur) {
            boites << texte;
            derniereErreur = erreur;
        };
        TFenPrinc::ChoixDossier = [](const QString&) { return QString(); };
        TFenPrinc::ChoixFichierEnregistrement = [this](const QString& propose, const QString& filtre) {
            propositions << propose << filtre;
            return fichierChoisi;
        };
    }
    void TearDown() override
    {
        fen.reset();
        TFenPrinc::BoiteMessage = nullptr;
        TFenPrinc::ChoixDossier = nullptr;
        TFenPrinc::ChoixFichierEnregistrement = nullptr;
        // The language a test chose would otherwise order the texts of the next one.
        quorix::Collateur::FixeLangueInterface(QStringLiteral("FR"));
        TestFrancais::TearDown();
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
        fen = std::make_unique<TFenPrinc>(nullptr, programme);
        ASSERT_EQ(fen->ErreurDemarrage(), QString());
    }
    // A base of a few forms becomes the current one, as opening it will do.
    void OuvreBase()
    {
        BaseEssai b(QStringLiteral("le chat dort . le chien mange ."));
        fen->FixeBaseCourante(std::move(b.base));
    }
    QString Statut() const { return fen->PanneauStatut(1)->text(); }

    QTemporaryDir dossier;
    QString programme;
    std::unique_ptr<TFenPrinc> fen;
    QStringList boites;
    bool derniereErreur = false;
    QStringList propositions;
    QString fichierChoisi;
};

}  // namespace essai
