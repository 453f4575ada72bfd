// Opening a base: load first, replace after; what a failed open keeps; the cutting and the
// sheets of the opening.

#include "../DialoguesEssai.h"
#include "../FichiersEssai.h"
#include "../RemplacementEssai.h"
#include "../base/BaseEssai.h"
#include "../base/segmenter_outils.h"
#include "../shell/AppEssai.h"

#include "Corpus.h"
#include "InterfaceMessages.h"
#include "ModeleDicNum.h"
#include "OuvertureBase.h"
#include "RemplacementBase.h"
#include "Partition.h"
#include "TFenDicNum.h"
#include "TQuorixDragObject.h"
#include "Tgen.h"
#include "decoupageEnSections14.h"
#include "gestionnaireFiches14.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

class Messages : public InterfaceMessages {
public:
    QString RetourneMessage(int32_t n, int32_t v) const override { return QStringLiteral("[%1/%2]").arg(n).arg(v); }
};

// A base copied into a folder of its own, so that files can be taken away.
QString CopieBase(const essai::BaseEssai& b, const QString& dossier, const QString& nom)
{
    for (const char* ext : {"par", "dic", "num"})
        EXPECT_TRUE(QFile::copy(b.base->Prefixe() + ext, dossier + u'/' + nom + u'.' + ext));
    return dossier + u'/' + nom + QStringLiteral(".par");
}

// A base "b" segmented under `racine`, then a second segmentation of it killed at the first
// step of its replacement that starts with `arret` (a path under the base folder follows a
// "move in "): its .par.
QString BaseDUnRunTue(const QString& racine, const QString& arret)
{
    const QString rep = segtest::segmente(racine, QStringLiteral("b.txt"), "un deux trois\n");
    EXPECT_FALSE(essai::TueAuDebut(arret.startsWith(QLatin1String("move in ")) ? arret.left(8) + rep + arret.mid(8) : arret,
                                   [&] { segtest::segmente(racine, QStringLiteral("b.txt"), "autre chose de neuf\n"); })
                     .isEmpty());
    return rep + QStringLiteral("b.par");
}

class Ouverture : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        essai::TestFrancais::SetUp();
        essai::AppEssai();
        parA = CopieBase(a, dossier.path(), QStringLiteral("a"));
        parB = CopieBase(b, dossier.path(), QStringLiteral("b"));
    }
    void TearDown() override { essai::TestFrancais::TearDown(); }

    essai::BaseEssai a{QStringLiteral("<t=un> le chat dort . <t=deux> le chien mange .")};
    essai::BaseEssai b{QStringLiteral("une souris § une autre souris §")};
    QTemporaryDir dossier;
    QString parA, parB;
    Corpus corpus;
    std::unique_ptr<baseQuorix14> base;
    std::unique_ptr<decoupageEnSections14> decoupage;
    OuvertureBase ouverture{corpus, base, decoupage};
    Messages messages;
};

TEST_F(Ouverture, ChoiceOfAParFileGivesFolderAndShortNameAndClearsTheFlags)
{
    struct Cas {
        QString choisi, dossier, nom, chemin;
    };
    const Cas cas[] = {
        {"/d/bases/x.par", "/d/bases/", "x", "/d/bases/x.par"},
        {"/d/bases/mon corpus.par", "/d/bases/", "mon corpus", "/d/bases/mon corpus.par"},
        {"/d/a.b.par", "/d/", "a.b", "/d/a.b.par"},
        {"/d/par", "/d/", "", "/d/.par"},
    };
    for (const Cas& c : cas) {
        ouverture.parametrage = ouverture.erreurCles = ouverture.partitionPremierOnglet = true;
        EXPECT_EQ(ouverture.ChoixFichier(c.choisi), c.chemin);
        EXPECT_EQ(ouverture.dossierBase, c.dossier);
        EXPECT_EQ(ouverture.nomCourtBase, c.nom);
        EXPECT_FALSE(ouverture.parametrage);
        EXPECT_FALSE(ouverture.erreurCles);
        EXPECT_FALSE(ouverture.partitionPremierOnglet);
    }
}

TEST_F(Ouverture, FailedOpenKeepsThePreviousBaseAndSaysWhichFileFailed)
{
    ASSERT_EQ(ouverture.OuvreBase(parA), 0);
    baseQuorix14* premiere = base.get();
    std::unique_ptr<Partition> partition = std::make_unique<Partition>(premiere, a.num("@t"));
    ASSERT_TRUE(corpus.AjoutePartition(partition));
    ASSERT_NE(ouverture.DecoupeSections(QStringLiteral("."), -1), nullptr);
    int retraits = 0;
    ouverture.AvantRetrait = [&](baseQuorix14*) { ++retraits; };

    struct Cas {
        const char* retire;  // the file taken away
        int32_t code;
    };
    for (const Cas& c : {Cas{"par", 1}, Cas{"dic", 2}, Cas{"num", 3}}) {
        QDir(dossier.path()).mkdir(c.retire);
        const QString par = CopieBase(b, dossier.path() + u'/' + c.retire, QStringLiteral("b"));
        const QString manquant = dossier.path() + u'/' + c.retire + QStringLiteral("/b.") + c.retire;
        ASSERT_TRUE(QFile::remove(manquant));
        EXPECT_EQ(ouverture.OuvreBase(par), c.code) << c.retire;
        EXPECT_EQ(ouverture.FichierEnFaute(), manquant);
        EXPECT_EQ(ouverture.TexteEchec([this](int32_t n) { return messages.RetourneMessage(n, 0); }),
                  "[335/0]\n" + manquant);
        EXPECT_FALSE(ouverture.Installe());
    }
    // Everything built on the first base is still there and usable.
    EXPECT_EQ(retraits, 0);
    EXPECT_EQ(base.get(), premiere);
    EXPECT_EQ(base->Nbform(), a.base->Nbform());
    ASSERT_EQ(corpus.Bases, std::vector<baseQuorix14*>({premiere}));
    ASSERT_EQ(corpus.Partitions.size(), 1u);
    EXPECT_EQ(corpus.Partitions[0]->partition->Base, premiere);
    ASSERT_TRUE(decoupage);
    EXPECT_EQ(decoupage->Base, premiere);
    EXPECT_EQ(decoupage->NbSections, 3);
}

// A damaged base is refused with the file that failed and what is wrong with it.
TEST_F(Ouverture, ADamagedBaseIsReportedWithItsFileAndItsFault)
{
    const auto message = [this](int32_t n) { return messages.RetourneMessage(n, 0); };
    // Field `champ` (frequency, rank, text) of line `ligne` of a .dic file set to `valeur`.
    const auto change = [](const QByteArray& dic, int ligne, int champ, const QByteArray& valeur) {
        QList<QByteArray> lignes = dic.split('\n');
        QList<QByteArray> champs = lignes[ligne].chopped(1).split('\t');
        champs[champ] = (ligne == 0 && champ == 0 ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + valeur;
        lignes[ligne] = champs.join('\t') + '\r';
        return lignes.join('\n');
    };
    const QByteArray dic = essai::litOctets(b.base->Prefixe() + "dic");
    const QByteArray texte1 = dic.split('\n')[1].chopped(1).split('\t')[2];
    struct Cas {
        const char* nom;
        const char* fichier;
        QByteArray octets;
        const char* attendu;
    };
    const Cas cas[] = {
        {"forms out of frequency order", "dic", change(dic, 0, 0, "0"), "[373/0] [376/0]"},
        {"a form twice", "dic", change(dic, 0, 2, texte1), "[373/0] [377/0]"},
        {"a rank twice", "dic", change(dic, 1, 1, dic.split('\n')[2].split('\t')[1]), "[373/0] [378/0]"},
        {"frequencies that do not add up", "dic", change(dic, int(dic.count('\n')) - 1, 0, "7"), "[373/0] [375/0]"},
        {"num cut short", "num", essai::litOctets(b.base->Prefixe() + "num").chopped(3), "[373/0] [374/0]"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir ici;
        const QString par = CopieBase(b, ici.path(), QStringLiteral("b"));
        const QString fichier = ici.path() + QStringLiteral("/b.") + c.fichier;
        QFile::remove(fichier);
        essai::ecritOctets(fichier, c.octets);
        EXPECT_NE(ouverture.Charge(par), 0);
        EXPECT_EQ(ouverture.TexteEchec(message), c.attendu + ('\n' + fichier));
    }

    // A replacement a killed segmentation committed, that a folder of the user's now blocks.
    QTemporaryDir ici;
    const QString par = BaseDUnRunTue(ici.path(), QStringLiteral("move in b.num"));
    const QString num = par.chopped(3) + QStringLiteral("num");
    ASSERT_TRUE(QDir().mkdir(num));
    EXPECT_EQ(ouverture.Charge(par), 1);
    EXPECT_EQ(ouverture.TexteEchec(message), "[605/0]\n" + num);
    // Out of the way, it is completed by the next open.
    ASSERT_TRUE(QDir().rmdir(num));
    EXPECT_EQ(ouverture.Charge(par), 0);
    EXPECT_EQ(ouverture.TexteEchec(message), "");
}

// A base that its folder keeps from opening: another run holding the base's lock for long, a
// file system without locks or a folder where no lock can be made where a replacement was left
// committed, a work folder this account cannot read (named in place of the base).
TEST_F(Ouverture, ABaseItsFolderKeepsFromOpeningSaysWhy)
{
    const auto message = [this](int32_t n) { return messages.RetourneMessage(n, 0); };
    QTemporaryDir ici;
    const QString par = BaseDUnRunTue(ici.path(), QStringLiteral("move in b.num"));
    const QString dossier = QFileInfo(par).absolutePath() + u'/';
    const QStringList travaux = QDir(dossier).entryList({".b-*"}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(travaux.size(), 1);
    const QString travail = dossier + travaux[0] + u'/';
    const auto fin = qScopeGuard([attente = quorix::AttenteVerrou] {
        quorix::CreeVerrou = nullptr;
        quorix::OuvreDossier = nullptr;
        quorix::AttenteVerrou = attente;
    });
    {
        essai::VerrouTenu autre(quorix::CheminVerrouBase(dossier, "b"));
        ASSERT_TRUE(autre.tenu());
        quorix::AttenteVerrou = std::chrono::milliseconds(100);
        EXPECT_EQ(ouverture.Charge(par), 1);
        EXPECT_EQ(ouverture.TexteEchec(message), "[598/0]\n" + par);
    }
    quorix::CreeVerrou = [](const char*, int, mode_t) {
        errno = ENOLCK;
        return -1;
    };
    EXPECT_EQ(ouverture.Charge(par), 1);
    EXPECT_EQ(ouverture.TexteEchec(message), "[599/0]\n" + par);
    // A folder where this account may make no file: the lock and why.
    quorix::CreeVerrou = [](const char*, int, mode_t) {
        errno = EACCES;
        return -1;
    };
    EXPECT_EQ(ouverture.Charge(par), 1);
    EXPECT_EQ(ouverture.TexteEchec([](int32_t n) { return QStringLiteral("[%1] ").arg(n) + QStringLiteral("%1"); }),
              "[611] " + QString::fromLocal8Bit(std::strerror(EACCES)) + u'\n' + quorix::CheminVerrouBase(dossier, "b"));
    quorix::CreeVerrou = nullptr;
    quorix::OuvreDossier = [travail](const QString& d, int drapeaux) {
        if (d == travail) {
            errno = EACCES;
            return -1;
        }
        return ::open(QFile::encodeName(d).constData(), drapeaux);
    };
    EXPECT_EQ(ouverture.Charge(par), 1);
    EXPECT_EQ(ouverture.TexteEchec(message), "[600/0]\n" + travail);
    quorix::OuvreDossier = nullptr;
    EXPECT_EQ(ouverture.Charge(par), 0);
    EXPECT_EQ(ouverture.TexteEchec(message), "");
}

// Under the sanitizers this is where a window left on a freed base shows.
TEST_F(Ouverture, SecondBaseReplacesTheFirstWithWindowsOpen)
{
    essai::AvecDialogues<HoteListe> hote;
    QPointer<TFenDicNum> dictionnaire;
    std::shared_ptr<TTgenDragObject> glisse;
    std::vector<int32_t> vusAuRetrait;
    ouverture.AvantRetrait = [&](baseQuorix14* ancienne) {
        // The old base is still whole here.
        vusAuRetrait.push_back(ancienne ? ancienne->Nbitem() : -1);
        delete dictionnaire;
        glisse.reset();
    };
    auto ouvre = [&](const QString& par) {
        ASSERT_EQ(ouverture.OuvreBase(par), 0);
        ouverture.DecoupeSections(ouverture.delimiteursSections, -1);
        dictionnaire = new TFenDicNum(nullptr, &messages, base.get(), hote);
        dictionnaire->SelectionneFormes({0, 1});
        std::shared_ptr<TQuorixDragObject> objet;
        dictionnaire->ListeFormesStartDrag(dictionnaire->ListeFormes, objet);
        glisse = std::dynamic_pointer_cast<TTgenDragObject>(objet);
        ASSERT_TRUE(glisse);
        EXPECT_GT(glisse->RetourneGroupe(base.get())->NbOcc, 0);
    };

    ouvre(parA);
    std::unique_ptr<Partition> partition = std::make_unique<Partition>(base.get(), a.num("@t"));
    ASSERT_TRUE(corpus.AjoutePartition(partition));
    auto groupe = glisse->RetourneGroupe(base.get());  // a group kept by some window past the opening

    ouvre(parB);
    EXPECT_EQ(vusAuRetrait, std::vector<int32_t>({-1, a.base->Nbitem()}));
    ASSERT_EQ(corpus.Bases, std::vector<baseQuorix14*>({base.get()}));
    EXPECT_TRUE(corpus.Partitions.empty());
    EXPECT_EQ(base->Nbform(), b.base->Nbform());
    EXPECT_EQ(dictionnaire->Modele->rowCount(), b.base->Nbform() + b.base->Nbponct());
    EXPECT_EQ(dictionnaire->Modele->index(0, 0).data().toString(), "souris");
    EXPECT_EQ(decoupage->Base, base.get());
    EXPECT_EQ(decoupage->getNom(), b.base->DelimiteursSections());
    // The group kept its positions, not its base's memory.
    EXPECT_EQ(groupe->NbOcc, a.base->RetourneFrq(0) + a.base->RetourneFrq(1));
    delete dictionnaire;
}

TEST_F(Ouverture, ReinitialiseBaseLeavesAnEmptyBaseAndTheGivenDelimiters)
{
    ASSERT_EQ(ouverture.OuvreBase(parA), 0);
    ouverture.DecoupeSections(QStringLiteral("."), -1);
    baseQuorix14* vue = nullptr;
    ouverture.AvantRetrait = [&](baseQuorix14* ancienne) { vue = ancienne; };
    baseQuorix14* premiere = base.get();
    ouverture.ReinitialiseBase(QStringLiteral(" ,"), QStringLiteral("§"));
    EXPECT_EQ(vue, premiere);
    // Withdrawn but kept: the report and the corpus page still show it until the next opening.
    ASSERT_EQ(ouverture.NbRemplacees(), 1u);
    EXPECT_EQ(premiere->Nbitem(), a.base->Nbitem());
    ouverture.LibereRemplacees();
    EXPECT_EQ(ouverture.NbRemplacees(), 0u);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->Nbitem(), 0);
    EXPECT_TRUE(corpus.Bases.empty());
    EXPECT_FALSE(decoupage);
    EXPECT_EQ(ouverture.delimiteursFormes, " ,");
    EXPECT_EQ(ouverture.delimiteursSections, "§");
}

TEST_F(Ouverture, CuttingAtTheDelimiterCharacters)
{
    ASSERT_EQ(ouverture.OuvreBase(parA), 0);
    // "§" is not in this base: its entry is -1 and cuts nothing.
    decoupageEnSections14* d = ouverture.DecoupeSections(QStringLiteral(".§"), -1);
    ASSERT_EQ(d, decoupage.get());
    EXPECT_EQ(d->getNom(), ".§");
    EXPECT_EQ(d->Delimiteurs, std::vector<int32_t>({a.num("."), -1}));
    EXPECT_EQ(d->NbSections, 3);
    EXPECT_EQ(ouverture.DecoupeSections(QString(), -1)->NbSections, 1);
}

TEST_F(Ouverture, SheetsOfThePreparationAndCorpusPages)
{
    gestionnaireFiches14 fiches;
    OuvertureBase::EnregistreFichesPreparation(fiches, {"p0", "p1", "p2", "p3"});
    OuvertureBase::EnregistreFichesCorpus(fiches, {"c0", "c1", "c2", "c3"});
    struct Attendu {
        const char* type;
        const char* partition;
        const char* titre;
        int32_t page, onglet;
    };
    const Attendu attendus[] = {
        {"INVTYPO", "PREPCORPUS", "p0", 0, 0},       {"INVQUORIX", "PREPCORPUS", "p1", 0, 1},
        {"INVCLEFS", "PREPCORPUS", "p2", 0, 2},      {"INVCARTE_SECTIONS", "PREPCORPUS", "p3", 0, 3},
        {"CARTE_SECTIONS", "CORPUS", "c0", 1, 0},    {"CONCORDANCES", "CORPUS", "c1", 1, 1},
        {"ACC_VOC", "CORPUS", "c2", 1, 2},           {"PARETO", "CORPUS", "c3", 1, 3},
    };
    ASSERT_EQ(fiches.Fiches().size(), std::size(attendus));
    for (size_t i = 0; i < std::size(attendus); ++i) {
        const descriptionFiche& f = fiches.Fiches()[i];
        EXPECT_EQ(f.type, attendus[i].type);
        EXPECT_EQ(f.nomPartition, attendus[i].partition);
        EXPECT_EQ(f.titre, attendus[i].titre);
        EXPECT_EQ(f.page, attendus[i].page);
        EXPECT_EQ(f.onglet, attendus[i].onglet);
        // Only the section map has been shown.
        EXPECT_EQ(fiches.EstAffichee(f.page, f.onglet), i == 4) << f.type.toStdString();
    }
    EXPECT_EQ(fiches.PaireCourante(), (PositionFiche{1, 0}));
    EXPECT_EQ(fiches.Historique(), std::vector<int32_t>({4}));
}

}  // namespace
