/*
 * Cuts small text files into bases under a temporary folder and checks what is left afterwards:
 * the names and folders in the text object, the files on disk and the exact warnings given to a
 * callback. A fixture holds the folders, parameters, messages and text object, so that one test
 * can run several cuts in a row on the same state. Messages are reduced to their number in
 * brackets, which keeps the checks free of wording. Failures are provoked through global hooks for
 * making locks and opening folders, put back to null before a run that must not meet them.
 */
#include "../RemplacementEssai.h"

#include "InterfaceMessages.h"
#include "RemplacementBase.h"
#include "TexteCourant.h"
#include "TexteUtf8.h"
#include "VerrouFichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

class MessagesNumeros : public InterfaceMessages {
public:
    QString RetourneMessage(int32_t numero, int32_t) const override
    {
        // The " %1" is joined after arg() has run, so it survives as a placeholder for the code
        // that receives the message to fill in.
        return QStringLiteral("[%1]").arg(numero) + (argument ? QStringLiteral(" %1") : QString());
    }
    bool argument = false;  // the message's argument after its number
};

struct Segmentation {
    // Members are built in this order: rep needs dir, and parametres needs rep. Destruction runs
    // the other way, so the folder is removed last, once texte is gone.
    QTemporaryDir dir;
    QString rep = dir.path() + u'/';
    ParametresSegmentation parametres{rep + "utils/", rep + "bases/", QStringLiteral(" \t\r"),
                                      QStringLiteral("<&>\n¶"), QStringLiteral(".,;:!?"), QStringLiteral("§")};
    MessagesNumeros messages;
    QStringList avertissements;
    TexteCourant texte;

    // Only utils/ is made here, for the test that puts a file in it; bases/ is left for the cut to
    // create.
    Segmentation() { QDir().mkpath(rep + "utils"); }
    // Warnings add up over the calls on one fixture, so a test that cuts more than once clears the
    // list in between.
    bool segmente(const QString& chemin)
    {
        return texte.Segmente(chemin, parametres, &messages, {}, {},
                              [this](const QString& t) { avertissements << t; });
    }
    // A failed write marks the test as failed but does not stop it: the path is returned either
    // way.
    QString ecritTexte(const QString& nom, const QStringList& lignes)
    {
        EXPECT_TRUE(quorix::EcritLignes(rep + nom, lignes));
        return rep + nom;
    }
};

}  // namespace

TEST(TexteCourant, FormateDuree)
{
    // Less than a second counts as one. Hours are not limited to two digits: 3661 is 1 h, 1 min
    // and 1 s, while 360000 gives 100 hours.
    const std::pair<int64_t, const char*> cas[] = {{0, "00:00:01"},      {1, "00:00:01"},    {59, "00:00:59"},
                                                   {61, "00:01:01"},     {3600, "01:00:00"}, {3661, "01:01:01"},
                                                   {36000, "10:00:00"}, {360000, "100:00:00"}};
    for (const auto& [secondes, attendu] : cas)
        EXPECT_EQ(TexteCourant::FormateDuree(secondes), QLatin1String(attendu)) << secondes;
}

TEST(TexteCourant, PathSetsFolderAndNameAndShortNameCutsTheLastExtension)
{
    TexteCourant t;
    // The folder keeps its closing slash. The short name loses only what follows the last dot, so
    // "notes.final.txt" keeps "notes.final", and a name with no dot stays whole.
    t.FixeChemin(QStringLiteral("/corpus/un dossier/notes.final.txt"));
    EXPECT_EQ(t.repTexte, QStringLiteral("/corpus/un dossier/"));
    EXPECT_EQ(t.repPreparation, t.repTexte);
    EXPECT_EQ(t.nomTexte, QStringLiteral("notes.final.txt"));
    EXPECT_EQ(TexteCourant::NomCourt(t.cheminTexte), QStringLiteral("notes.final"));
    EXPECT_EQ(TexteCourant::NomCourt(QStringLiteral("/a/roman.text")), QStringLiteral("roman"));
    EXPECT_EQ(TexteCourant::NomCourt(QStringLiteral("/a/LISEZMOI")), QStringLiteral("LISEZMOI"));
}

TEST(TexteCourant, SegmentsATextIntoABaseNamedAfterIt)
{
    Segmentation s;
    // Two dots in the name show that the base folder and its .par file both take "a.b", not "a".
    const QString chemin = s.ecritTexte("a.b.txt", {"<auteur=Hugo> Le vent, le vent.", "§ la mer."});
    ASSERT_TRUE(s.segmente(chemin));
    EXPECT_EQ(s.texte.nomCourtBase, QStringLiteral("a.b"));
    EXPECT_EQ(s.texte.repBaseSegmentee, s.rep + "bases/a.b/");
    EXPECT_TRUE(QFile::exists(s.texte.repBaseSegmentee + "a.b.par"));
    // A cut this short shows the one-second minimum that FormateDuree gives for 0.
    EXPECT_EQ(s.texte.dureeTexte, QStringLiteral("00:00:01"));
    EXPECT_TRUE(s.avertissements.isEmpty());
}

TEST(TexteCourant, DeclinesOrFailsWithoutABase)
{
    {
        Segmentation s;
        EXPECT_FALSE(s.segmente(QString()));
        // "0" stands for no path, just as the empty string does: both are declined without a
        // warning.
        EXPECT_FALSE(s.segmente(QStringLiteral("0")));
        EXPECT_TRUE(s.avertissements.isEmpty());
    }
    {
        Segmentation s;
        const QString chemin = s.ecritTexte("roman.txt", {"un texte"});
        // The mere presence of this file in utils/ makes the cut refuse. By then the short name is
        // set, but the base folder is neither recorded nor created.
        ASSERT_TRUE(quorix::EcritLignes(s.parametres.repUtils + "pivotext01", {"x"}));
        EXPECT_FALSE(s.segmente(chemin));
        EXPECT_EQ(s.avertissements, QStringList{"Pivotext externe !!!"});
        EXPECT_TRUE(s.texte.repBaseSegmentee.isEmpty());
        EXPECT_EQ(s.texte.nomCourtBase, QStringLiteral("roman"));
        EXPECT_FALSE(QFileInfo::exists(s.rep + "bases/roman"));
    }
    {
        Segmentation s;
        EXPECT_FALSE(s.segmente(s.rep + "absent.txt"));
        // One warning of two lines, not two warnings: both messages reach the callback in a single
        // call.
        EXPECT_EQ(s.avertissements, QStringList{"[656]\n[651]"});
        EXPECT_TRUE(s.texte.repBaseSegmentee.isEmpty());
    }
}

// A text read as UTF-8 that is not: the base is written all the same, and the command says how
// many sequences and NULs the reader met and on which line the first stands, before anyone
// opens the base.
TEST(TexteCourant, BytesThatAreNotUtf8AreCountedAndSaid)
{
    class Messages : public InterfaceMessages {
    public:
        QString RetourneMessage(int32_t numero, int32_t) const override
        {
            // Message 390 needs its three places here, since the counts are what is checked: bad
            // sequences, NULs, then the line of the first one.
            return numero == 390 ? QStringLiteral("[390] %1 %2 %3") : QStringLiteral("[%1]").arg(numero);
        }
    } messages;
    struct Cas { const char* nom; QByteArray octets; QString avertissement; };
    const Cas cas[] = {
        {"clean", "un mot\r\nun autre\r\n", ""},
        {"UTF-16 without a mark", QByteArray("h\0i\0 \0m\0o\0t\0\n\0", 14), "[390] 0 7 1"},
        {"stray bytes and a cut sequence", "bon\nmot \xFF\xFE ok\n\xC3", "[390] 3 0 2"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Segmentation s;
        QFile f(s.rep + "t.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.octets);
        f.close();
        // Called directly rather than through the fixture's segmente, which would pass its own
        // messages without the three places.
        const bool ok = s.texte.Segmente(s.rep + "t.txt", s.parametres, &messages, {}, {},
                                         [&s](const QString& t) { s.avertissements << t; });
        EXPECT_TRUE(ok);
        EXPECT_TRUE(QFile::exists(s.texte.repBaseSegmentee + "t.par"));
        EXPECT_EQ(s.texte.avertissementTexte, c.avertissement);
        // A clean text must bring no call at all, which differs from one call with an empty
        // string.
        EXPECT_EQ(s.avertissements, c.avertissement.isEmpty() ? QStringList() : QStringList{c.avertissement});
    }
}

// A base that something keeps from being replaced: the command says what, the folder named
// where it is one this account cannot read; the next failure of another kind says its own.
TEST(TexteCourant, ABaseThatCannotBeReplacedSaysWhy)
{
    Segmentation s;
    const QString chemin = s.ecritTexte("roman.txt", {"un texte"});
    // The first cut must succeed: the later ones then have a base to replace, which is where the
    // hooks come in.
    ASSERT_TRUE(s.segmente(chemin));
    const QString rep = s.texte.repBaseSegmentee;
    struct Cas { const char* nom; std::function<void()> panne; QString avertissement; };
    const Cas cas[] = {
        {"no locks",
         [] {
             // The hook answers as open() does, with -1 and the reason in errno; the warning is
             // chosen from that reason.
             quorix::CreeVerrou = [](const char*, int, mode_t) {
                 errno = ENOLCK;
                 return -1;
             };
         },
         "[602]"},
        {"a base folder this account cannot read",
         [rep] {
             quorix::OuvreDossier = [rep](const QString& dossier, int drapeaux) {
                 // Only the base folder is refused, by exact comparison including the closing
                 // slash; other folders are really opened, so the failure can come from nowhere
                 // else.
                 if (dossier == rep) {
                     errno = EACCES;
                     return -1;
                 }
                 return ::open(QFile::encodeName(dossier).constData(), drapeaux);
             };
         },
         "[603]\n" + rep},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        s.avertissements.clear();
        c.panne();
        EXPECT_FALSE(s.segmente(chemin));
        // Both hooks are cleared whichever one the case set, so that the run on the absent file
        // fails for its own reason and shows that nothing of the former one is carried over.
        quorix::CreeVerrou = nullptr;
        quorix::OuvreDossier = nullptr;
        EXPECT_EQ(s.avertissements, QStringList{c.avertissement});
        s.avertissements.clear();
        EXPECT_FALSE(s.segmente(s.rep + "absent.txt"));
        EXPECT_EQ(s.avertissements, QStringList{"[656]\n[651]"});
    }

    // A replacement a killed run committed, in a work folder where this account can make no lock
    // to settle it: the folder and why.
    ASSERT_FALSE(essai::TueAuDebut("move in", [&] { s.segmente(s.ecritTexte("roman.txt", {"un autre texte"})); })
                     .isEmpty());
    // The killed run leaves its work folder inside the base folder. Its name starts with a dot, so
    // it is listed only with QDir::Hidden.
    const QStringList travaux = QDir(rep).entryList({".roman-*"}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(travaux.size(), 1);
    quorix::CreeVerrou = [](const char* fichier, int drapeaux, mode_t mode) {
        // Just the lock named "releve" is refused; the others are made as usual, so the run gets
        // as far as the leftover work folder.
        if (QByteArray(fichier).endsWith("/releve")) {
            errno = EACCES;
            return -1;
        }
        return ::open(fichier, drapeaux, mode);
    };
    s.avertissements.clear();
    // Lets the system's reason show in the warning; the other checks expect the bare number.
    s.messages.argument = true;
    EXPECT_FALSE(s.segmente(chemin));
    s.messages.argument = false;
    quorix::CreeVerrou = nullptr;
    EXPECT_EQ(s.avertissements,
              QStringList{"[612] " + QString::fromLocal8Bit(std::strerror(EACCES)) + u'\n' + rep + travaux[0] + u'/'});
    // With the hook gone, the same call settles the leftover replacement, removes its work folder
    // and cuts the text.
    EXPECT_TRUE(s.segmente(chemin));
    EXPECT_FALSE(QFileInfo::exists(rep + travaux[0]));
}
