// The shell's writers on a full disk, the settings file among them: each leaves the old file's
// bytes as they were, removes what it wrote beside it, and says it failed; with room, each writes
// its new content whole.

#include "Configuration.h"
#include "EcritureSure.h"

#include "../DisquePleinEssai.h"
#include "../FichiersEssai.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

using essai::litOctets;

const QByteArray kAncien = "firstUtilisation=false\r\nQ5Workspace=/home/u/travail/\r\n";

struct Ecrivain {
    const char* nom;
    const char* fichier;
    std::function<bool(const QString& dossier, QString& raison)> ecrit;
};

const std::vector<Ecrivain>& ecrivains()
{
    static const std::vector<Ecrivain> liste{
        {"EcritFichierSur", "parametres.txt",
         [](const QString& d, QString& raison) {
             return quorix::EcritFichierSur(d + "parametres.txt", "un contenu nouveau", &raison);
         }},
        {"EcritImageSure", "image.bmp",
         [](const QString& d, QString&) {
             QImage image(40, 30, QImage::Format_RGB32);
             image.fill(Qt::blue);
             return quorix::EcritImageSure(image, d + "image.bmp", "BMP");
         }},
        {"EcritConfiguration", "quorix5.ini",
         [](const QString& d, QString&) {
             Configuration config(d);
             config.parentWorkspace = QStringLiteral("/ailleurs/");
             return config.EcritConfiguration(400);
         }},
        {"EcritConfigurationDefaut", "quorix5.ini",
         [](const QString& d, QString&) { return Configuration(d).EcritConfigurationDefaut(); }},
    };
    return liste;
}

TEST(EcritureSure, EachWriterWritesItsNewContentWhereThereIsRoom)
{
    for (const Ecrivain& e : ecrivains()) {
        QTemporaryDir dossier;
        const QString d = dossier.path() + u'/';
        essai::ecritOctets(d + e.fichier, kAncien);
        QString raison;
        ASSERT_TRUE(e.ecrit(d, raison)) << e.nom;
        EXPECT_NE(litOctets(d + e.fichier), kAncien) << e.nom;
        EXPECT_FALSE(litOctets(d + e.fichier).isEmpty()) << e.nom;
        EXPECT_EQ(QDir(d).entryList(QDir::Files | QDir::Hidden), QStringList{e.fichier}) << e.nom;
    }
}

TEST(EcritureSure, OnARealFullDiskTheOldFileStaysAndTheWriterFails)
{
    for (const Ecrivain& e : ecrivains()) {
        essai::DisquePlein disque;
        ESSAI_EXIGE_DISQUE(disque);
        essai::ecritOctets(disque.dossier() + e.fichier, kAncien);
        disque.remplit();
        QString raison;
        EXPECT_FALSE(e.ecrit(disque.dossier(), raison)) << e.nom;
        EXPECT_EQ(litOctets(disque.dossier() + e.fichier), kAncien) << e.nom;
        EXPECT_EQ(disque.fichiers(), QStringList{e.fichier}) << e.nom;
        if (e.nom == std::string("EcritFichierSur")) {
            EXPECT_TRUE(raison.contains(QStringLiteral("space"), Qt::CaseInsensitive)) << raison.toStdString();
        }
    }
}

// A flush that fails as on a full disk, or a sync that fails as on a disk that took the bytes
// but could not keep them: either is the write's failure, and says why.
TEST(EcritureSure, AFlushOrASyncThatFailsLeavesTheOldFileOnAnyMachine)
{
    for (const bool synchro : {false, true}) {
        for (const Ecrivain& e : ecrivains()) {
            SCOPED_TRACE(std::string(e.nom) + (synchro ? ", sync" : ", flush"));
            QTemporaryDir dossier;
            const QString d = dossier.path() + u'/';
            essai::ecritOctets(d + e.fichier, kAncien);
            QString raison;
            {
                const auto plein = synchro ? nullptr : std::make_unique<essai::VidagesEnEchec>();
                const auto echec = synchro ? std::make_unique<essai::SynchrosEnEchec>() : nullptr;
                EXPECT_FALSE(e.ecrit(d, raison));
            }
            EXPECT_EQ(litOctets(d + e.fichier), kAncien);
            EXPECT_EQ(QDir(d).entryList(QDir::Files | QDir::Hidden), QStringList{e.fichier});
            if (e.nom == std::string("EcritFichierSur")) {
                EXPECT_EQ(raison, synchro ? QString::fromLocal8Bit(std::strerror(EIO)) : "No space left on device");
            }
        }
    }
}

}  // namespace
