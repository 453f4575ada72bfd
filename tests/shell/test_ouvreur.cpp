// The desktop's opener as the program runs it: how it ended says whether a program took the
// file; one that could not start took nothing, one that still runs has taken it.

#include "AppEssai.h"
#include "../FichiersEssai.h"

#include "DialoguesUtilisateur.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QString Script(const QTemporaryDir& dossier, const char* nom, const QByteArray& corps)
{
    const QString chemin = dossier.filePath(QLatin1String(nom));
    essai::ecritOctets(chemin, "#!/bin/sh\n" + corps);
    QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return chemin;
}

TEST(Ouvreur, HowTheOpenerEndedSaysWhetherAProgramTookTheFile)
{
    essai::AppEssai();
    QTemporaryDir dossier;
    // xdg-open's own codes: 0 done, 3 no program for the file, 4 the program failed.
    const QString ouvreur = Script(dossier, "ouvreur", "[ \"$1\" = crash ] && kill -9 $$\nexit \"$1\"\n");
    struct Cas {
        const char* argument;
        bool pris;
    };
    for (const Cas& c : {Cas{"0", true}, Cas{"3", false}, Cas{"4", false}, Cas{"crash", false}}) {
        SCOPED_TRACE(c.argument);
        // The wait is a bound only: each ends long before it.
        EXPECT_EQ(LanceOuvreur(ouvreur, {QLatin1String(c.argument)}, 600'000), c.pris);
    }
    EXPECT_FALSE(LanceOuvreur(dossier.filePath("absent"), {}, 600'000));

    // A browser it runs in its place and that stays open: it waits on a pipe this test holds.
    const QString tube = dossier.filePath("tube");
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const QString navigateur = Script(dossier, "navigateur", "read x < \"$1\"\nexit 4\n");
    EXPECT_TRUE(LanceOuvreur(navigateur, {tube}, 50));
    QFile fin(tube);
    ASSERT_TRUE(fin.open(QIODevice::WriteOnly));
    fin.write("\n");
}

}  // namespace
