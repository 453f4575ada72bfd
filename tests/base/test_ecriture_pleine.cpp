// The base's writers on a full disk: each leaves the old file's bytes as they were, removes what
// it wrote beside it, and says it failed; on a disk with room, each writes its new content whole.

#include "AssemblageCorpus.h"
#include "PreparationTexte.h"
#include "TexteUtf8.h"

#include "../DisquePleinEssai.h"
#include "../FichiersEssai.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace {

using essai::litOctets;

const QByteArray kAncien = "\xEF\xBB\xBF" "le texte de l'utilisateur\r\n";

struct Ecrivain {
    const char* nom;
    // Writes over `cible` a content other than kAncien, `taille` bytes or so; the sources it
    // reads go into `sources`.
    std::function<bool(const QString& cible, const QString& sources, qsizetype taille)> ecrit;
};

QByteArray nouveau(qsizetype taille)
{
    QByteArray o;
    while (o.size() < taille)
        o += "une ligne nouvelle\r\n";
    return o;
}

const std::vector<Ecrivain>& ecrivains()
{
    static const std::vector<Ecrivain> liste{
        {"CopieFichier",
         [](const QString& cible, const QString& sources, qsizetype taille) {
             essai::ecritOctets(sources + "source.txt", nouveau(taille));
             return quorix::CopieFichier(sources + "source.txt", cible);
         }},
        {"AssembleCorpus",
         [](const QString& cible, const QString& sources, qsizetype taille) {
             essai::ecritOctets(sources + "a.txt", nouveau(taille));
             return quorix::AssembleCorpus(cible, {{sources + "a.txt", "a"}}, ParametresAssemblage{}).ecrit;
         }},
        {"EcritLignes",
         [](const QString& cible, const QString&, qsizetype taille) {
             return quorix::EcritLignes(cible, QString::fromLatin1(nouveau(taille)).split(QStringLiteral("\r\n")));
         }},
        {"EcrivainTexte, a block larger than its room",
         [](const QString& cible, const QString&, qsizetype taille) {
             quorix::EcrivainTexte ecrivain(cible);
             ecrivain.ecritLigne(u"avant");
             const QByteArray bloc = nouveau(taille) + nouveau(1 << 20);
             ecrivain.ecritOctets(std::string_view(bloc.constData(), size_t(bloc.size())));
             ecrivain.ecritLigne(u"après");
             return ecrivain.ferme();
         }},
        {"AppliqueCorrectionsTypo",
         [](const QString& cible, const QString&, qsizetype taille) {
             // Each "e" of the old text made a run of `taille` characters.
             return quorix::AppliqueCorrectionsTypo(cible, {{U'e', QString(taille / 4, u'E')}});
         }},
    };
    return liste;
}

// Small enough to wait in the file's buffer until the commit, or large enough to be written
// at once.
constexpr qsizetype kTailles[] = {200, 600 * 1024};

TEST(EcritureDisquePlein, EachWriterWritesItsNewContentWhereThereIsRoom)
{
    for (const Ecrivain& e : ecrivains()) {
        for (const qsizetype taille : kTailles) {
            QTemporaryDir dossier, sources;
            const QString cible = dossier.filePath("ancien.txt");
            essai::ecritOctets(cible, kAncien);
            ASSERT_TRUE(e.ecrit(cible, sources.path() + u'/', taille)) << e.nom;
            const QByteArray ecrit = litOctets(cible);
            EXPECT_NE(ecrit, kAncien) << e.nom;
            EXPECT_GE(ecrit.size(), taille / 4) << e.nom;
            EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ancien.txt"}) << e.nom;
        }
    }
}

TEST(EcritureDisquePlein, OnARealFullDiskTheOldFileStaysAndTheWriterFails)
{
    for (const Ecrivain& e : ecrivains()) {
        for (const qsizetype taille : kTailles) {
            essai::DisquePlein disque;
            ESSAI_EXIGE_DISQUE(disque);
            QTemporaryDir sources;
            const QString cible = disque.dossier() + "ancien.txt";
            essai::ecritOctets(cible, kAncien);
            disque.remplit();
            EXPECT_FALSE(e.ecrit(cible, sources.path() + u'/', taille)) << e.nom << " " << taille;
            EXPECT_EQ(litOctets(cible), kAncien) << e.nom << " " << taille;
            EXPECT_EQ(disque.fichiers(), QStringList{"ancien.txt"}) << e.nom << " " << taille;
        }
    }
}

// A flush that fails as on a full disk, or a sync that fails as on a disk that took the bytes
// but could not keep them: either is the write's failure.
TEST(EcritureDisquePlein, AFlushOrASyncThatFailsLeavesTheOldFileOnAnyMachine)
{
    for (const bool synchro : {false, true}) {
        for (const Ecrivain& e : ecrivains()) {
            for (const qsizetype taille : kTailles) {
                SCOPED_TRACE(std::string(e.nom) + (synchro ? ", sync" : ", flush") + " " + std::to_string(taille));
                QTemporaryDir dossier, sources;
                const QString cible = dossier.filePath("ancien.txt");
                essai::ecritOctets(cible, kAncien);
                {
                    const auto plein = synchro ? nullptr : std::make_unique<essai::VidagesEnEchec>();
                    const auto echec = synchro ? std::make_unique<essai::SynchrosEnEchec>() : nullptr;
                    EXPECT_FALSE(e.ecrit(cible, sources.path() + u'/', taille));
                }
                EXPECT_EQ(litOctets(cible), kAncien);
                EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ancien.txt"});
            }
        }
    }
}

// A writer that could not open its file says so at the close, however many lines it was given.
TEST(EcritureDisquePlein, AWriterThatCouldNotOpenFailsAtItsClose)
{
    QTemporaryDir dossier;
    quorix::EcrivainTexte ecrivain(dossier.filePath("absent/fichier.txt"));
    EXPECT_FALSE(ecrivain.estOuvert());
    ecrivain.ecritLigne(u"une ligne");
    EXPECT_FALSE(ecrivain.ferme());
    EXPECT_EQ(ecrivain.code(), ENOENT);
}

// A failed write gives the errno the user is told of: a full disk (real, or its flush's fault),
// a failing disk's sync, a folder that is not there.
TEST(EcritureDisquePlein, AFailedWriteKeepsTheSystemsCause)
{
    const QStringList lignes = QString::fromLatin1(nouveau(600 * 1024)).split(QStringLiteral("\r\n"));
    QTemporaryDir dossier;
    int code = 0;
    {
        const essai::VidagesEnEchec plein;
        EXPECT_FALSE(quorix::EcritLignes(dossier.filePath("a.txt"), lignes, {}, &code));
        EXPECT_EQ(code, ENOSPC);
    }
    {
        const essai::SynchrosEnEchec synchro;
        EXPECT_FALSE(quorix::EcritLignes(dossier.filePath("a.txt"), lignes, {}, &code));
        EXPECT_EQ(code, EIO);
    }
    EXPECT_FALSE(quorix::EcritLignes(dossier.filePath("absent/a.txt"), lignes, {}, &code));
    EXPECT_EQ(code, ENOENT);
    essai::DisquePlein disque;
    ESSAI_EXIGE_DISQUE(disque);
    disque.remplit();
    for (const qsizetype taille : kTailles) {
        code = 0;
        EXPECT_FALSE(quorix::EcritLignes(disque.dossier() + "a.txt", QString::fromLatin1(nouveau(taille)).split(u'\n'),
                                         {}, &code));
        EXPECT_EQ(code, ENOSPC) << taille;
    }
}

}  // namespace
