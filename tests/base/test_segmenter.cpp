#include "segmenter_outils.h"

#include "ClesSansValeur.h"
#include "Collateur.h"
#include "EquipeFils.h"
#include "RemplacementBase.h"
#include "../DisquePleinEssai.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sched.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <system_error>
#include <thread>

using namespace segtest;
using quorix::LitLignes;

namespace {

struct Lu {
    std::vector<int32_t> compteurs;  // the counts of the loaded base, then the key check flag
    QStringList flux;                // the items, each its kind character then its text
};

// Loads a base and reads its text back, the line-feed entry shown as "2".
Lu litBase(const QString& repBase, const QString& nom)
{
    Lu lu;
    baseQuorix14 base;
    EXPECT_EQ(base.ChargeBase(repBase + nom + ".par"), 0);
    QStringList par;
    EXPECT_TRUE(quorix::LitPremieresLignes(repBase + nom + ".par", 2, par));
    lu.compteurs = {base.Nbitem(), base.Nbart(),   base.Nbocc(), base.Nbform(), base.Fmax(),
                    base.Nhap(),   base.Nbponct(), base.Nbcle(), base.Nbctnu(),
                    par.value(1).section(u' ', 9, 9).toInt()};
    const int32_t nbform = base.Nbform(), nbponct = base.Nbponct(), nbcle = base.Nbcle();
    for (int32_t i = 0; i < base.Nbitem(); ++i) {
        const int32_t n = base.Tnum(i);
        const QString t = base.RetourneGraphie(n);
        if (n < nbform)
            lu.flux << "0" + t;
        else if (n < nbform + nbponct)
            lu.flux << (t == QString::fromUtf8("¶") && n == nbform + nbponct - 1 ? "2" : "1" + t);
        else if (n < nbform + nbponct + nbcle)
            lu.flux << "3" + t;
        else
            lu.flux << "4" + t;
    }
    return lu;
}

// Segments a text in a folder of its own and loads the base back.
Lu segmenteEtCharge(const QByteArray& texte)
{
    QTemporaryDir dir;
    const QString rep = segmente(dir, "t.txt", texte);
    EXPECT_FALSE(rep.isEmpty());
    return rep.isEmpty() ? Lu{} : litBase(rep, "t");
}

QString fois(int n, char c)
{
    return QString(n, QChar::fromLatin1(c));
}

}  // namespace

TEST_F(SegmenterTest, TokenizerCases)
{
    Delimiteurs sepPoint;  // a separator that is also a form delimiter
    sepPoint.separateurs += '.';
    Delimiteurs sansCr;    // CR left out of every set
    sansCr.separateurs = " \t";
    Delimiteurs horsBmp;   // a form delimiter outside the BMP
    horsBmp.formes += QString::fromUtf8("𝄞");

    struct Cas {
        const char* nom;
        QString texte;
        QStringList flux;
        bool clesCorrectes;
        Delimiteurs d = {};
    };
    const QString ab299 = fois(299, 'a');
    const Cas cas[] = {
        {"sentence", "Le chat.\n", {"0Le", "0chat", "1.", "2"}, true},
        {"key", "<date=1990>", {"3date", "41990"}, true},
        {"empty key", "<=>", {"3", "4"}, true},
        {"key at start then word", "<a=b>mot", {"3a", "4b", "0mot"}, true},
        {"key cut by the end", "mot <a=bc", {"0mot", "3a", "4bc"}, false},
        {"key type cut by the end", "x<ab", {"0x", "3ab"}, false},
        {"key without =", "<date>\nsuite", {"3date>", "0suite"}, false},
        {"key type of 60", "<" + fois(60, 'k') + "=x>", {"3" + fois(59, 'k'), "4=x"}, false},
        {"key type of 59", "<" + fois(59, 'k') + "=x>", {"3" + fois(59, 'k'), "4x"}, true},
        {"key content of 60", "<a=" + fois(60, 'v') + ">", {"3a", "4" + fois(59, 'v'), "1>"},
         false},
        {"key content cut by TAB", "<a=b\tc>", {"3a", "4b", "0c", "1>"}, false},
        {"< inside a word", "ab<c=d>ef", {"0ab", "3c", "4d", "0ef"}, true},
        {"word at the end", "fin", {"0fin"}, true},
        {"separator and delimiter", "a.b", {"0a", "0b"}, true, sepPoint},
        {"fixed and section delimiters", QString::fromUtf8("a&b § c"),
         {"0a", "1&", "0b", QString::fromUtf8("1§"), "0c"}, true},
        {"stray >", "a > b", {"0a", "1>", "0b"}, false},
        {"non-ASCII", QString::fromUtf8("Été œuvre мир ذهب"),
         {QString::fromUtf8("0Été"), QString::fromUtf8("0œuvre"), QString::fromUtf8("0мир"),
          QString::fromUtf8("0ذهب")}, true},
        {"outside the BMP in a word", QString::fromUtf8("a𝄞b c"),
         {QString::fromUtf8("0a𝄞b"), "0c"}, true},
        {"outside the BMP as delimiter", QString::fromUtf8("a𝄞b"),
         {"0a", QString::fromUtf8("1𝄞"), "0b"}, true, horsBmp},
        {"CR LF", "a\r\nb", {"0a", "2", "0b"}, true},
        {"CR in no set", "a\r\nb\r", {"0a", "2", "0b"}, true, sansCr},
        {"word of 59", fois(59, 'w'), {"0" + fois(59, 'w')}, true},
        {"word of 60", fois(60, 'w'), {"0" + fois(60, 'w')}, false},
        {"word longer than the buffer", ab299 + ab299 + "bb.",
         {"0" + ab299, "0" + ab299, "0bb", "1."}, false},
        {"empty", "", {}, true},
        {"blanks only", " \t\r", {}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dir;
        pivotext15d seg;
        const QString rep = segmente(dir, "t.txt", c.texte.toUtf8(), c.d, &seg);
        ASSERT_FALSE(rep.isEmpty());
        const Lu lu = litBase(rep, "t");
        EXPECT_EQ(lu.flux, c.flux);
        ASSERT_EQ(lu.compteurs.size(), 10u);
        EXPECT_EQ(lu.compteurs[9], c.clesCorrectes ? 1 : 0);
        EXPECT_EQ(seg.ClesCorrectes(), c.clesCorrectes);
        EXPECT_EQ(lu.compteurs[0], c.flux.size());
    }
}

TEST_F(SegmenterTest, CountsOfASentence)
{
    pivotext15d seg;
    const QString rep = segmente(m_dir, "s.txt", "Le chat.\n", {}, &seg);
    ASSERT_FALSE(rep.isEmpty());
    EXPECT_EQ(seg.NbItems(), 4);
    EXPECT_EQ(seg.NbOccurrences(), 2);
    EXPECT_EQ(seg.NbFormes(), 2);
    EXPECT_EQ(seg.NbPonctuations(), 2);  // the full stop and the line feed
    EXPECT_EQ(seg.NbArticles(), 4);
    EXPECT_EQ(litBase(rep, "s").compteurs,
              (std::vector<int32_t>{4, 4, 2, 2, 1, 2, 2, 0, 0, 1}));
}

TEST_F(SegmenterTest, NumberingByFrequencyThenCollation)
{
    // a 3, b 3, c 5: c first, then a and b in alphabetical order.
    const QString rep = segmente(m_dir, "f.txt", "c b a c a b c c b a c, ;");
    ASSERT_FALSE(rep.isEmpty());
    QStringList dic;
    ASSERT_TRUE(LitLignes(rep + "f.dic", dic));
    EXPECT_EQ(dic, (QStringList{"5\t2\tc", "3\t0\ta", "3\t1\tb", "1\t3\t,", "1\t4\t;"}));
}

// The ranks go into the base: under the C locale they follow French, the default interface
// language, not the code units that would put the accented words after "z".
TEST_F(SegmenterTest, RanksUnderTheCLocaleFollowTheInterfaceLanguage)
{
    QLocale::setDefault(QLocale::c());
    const QString rep = segmente(m_dir, "c.txt", "z Étienne à était a");
    ASSERT_FALSE(rep.isEmpty());
    QStringList dic;
    ASSERT_TRUE(LitLignes(rep + "c.dic", dic));
    EXPECT_EQ(dic, (QStringList{"1\t0\ta", QString::fromUtf8("1\t1\tà"), QString::fromUtf8("1\t2\tétait"),
                                QString::fromUtf8("1\t3\tÉtienne"), "1\t4\tz"}));
}

// The golden files were worked out by hand from the text; the .par header names the text's
// path, written @TEXTE@ in the fixture.
TEST_F(SegmenterTest, GoldenFiles)
{
    const QString fixtures = QStringLiteral(QUORIX_FIXTURES "/segmenter/");
    pivotext15d seg;
    const QString rep = segmente(m_dir, "petit.txt", litOctets(fixtures + "petit.txt"), {}, &seg);
    ASSERT_EQ(rep, m_dir.filePath("bases/petit") + '/');
    EXPECT_EQ(litOctets(rep + "petit.dic"), litOctets(fixtures + "petit.dic"));
    EXPECT_EQ(litOctets(rep + "petit.num"), litOctets(fixtures + "petit.num"));
    ASSERT_EQ(seg.TempsSegmentation(), 0);
    QByteArray par = litOctets(fixtures + "petit.par");
    par.replace("@TEXTE@", m_dir.filePath("textes/petit").toUtf8());
    EXPECT_EQ(litOctets(rep + "petit.par"), par);
    // Nothing but the base is left in its folder.
    EXPECT_EQ(QDir(rep).entryList(QDir::Files),
              (QStringList{"petit.dic", "petit.num", "petit.par"}));
}

TEST_F(SegmenterTest, BaseNameAndHeader)
{
    struct Cas { const char* fichier; const char* nom; };
    const Cas cas[] = {{"roman.txt", "roman"}, {"a.b.txt", "a.b"}, {"corpus", "corpus"},
                       {"notes.text", "notes"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        pivotext15d seg;
        const QString rep = segmente(m_dir, c.fichier, "x\n", {}, &seg);
        EXPECT_EQ(rep, m_dir.filePath(QStringLiteral("bases/") + c.nom) + '/');
        EXPECT_EQ(seg.NomBase(), c.nom);
        QStringList par;
        ASSERT_TRUE(LitLignes(rep + c.nom + ".par", par));
        ASSERT_EQ(par.size(), 17);
        const QString sansExt = m_dir.filePath(QStringLiteral("textes/") + c.nom);
        EXPECT_EQ(par[0], "Q5.10 " + sansExt);
        EXPECT_EQ(par[4], "Tokenization:\t" + sansExt + ".txt");
    }
}

// The keys read without a value, as the segmenter reads them: a name that a tab, a line end or
// the end of the text stops before its "=". Their count is that of the key types the segmenter
// recorded with no value after them, and the first five lines are named.
TEST_F(SegmenterTest, KeysWithoutAValueAreCountedWithTheirLines)
{
    struct Cas {
        const char* nom;
        QByteArray texte;
        int64_t nombre;
        std::vector<int64_t> lignes;
    };
    const QByteArray nom59(59, 'n');
    const Cas cas[] = {
        {"none", "<k=v> un mot\n<k=w>\n", 0, {}},
        {"line end, tab and end of text", "<a=b> x\n<c d e\nf <g\th\n<i", 3, {2, 3, 4}},
        {"CR LF", "<a b\r\n<c=d>\r\n<e\r\n", 2, {1, 3}},
        {"a \"<\" inside a value", "<a=<b\n<c=d<e>\n", 0, {}},
        {"a name of 59 units, and of 60 that its value follows", "<" + nom59 + "\n<" + nom59 + "nv\n", 1, {1}},
        {"seven, five named", "<a\n<b\n\n<c\n<d\n<e\n<f\n<g\n", 7, {1, 2, 4, 5, 6}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dir;
        const QString rep = segmente(dir, "t.txt", c.texte);
        ASSERT_FALSE(rep.isEmpty());
        const quorix::ClesSansValeur cles = quorix::ChercheClesSansValeur(dir.filePath("textes/t.txt"), 5);
        EXPECT_EQ(cles.nombre, c.nombre);
        EXPECT_EQ(cles.lignes, c.lignes);
        // The segmenter's own reading: key types with no content after them.
        const QStringList flux = litBase(rep, "t").flux;
        int64_t sansContenu = 0;
        for (qsizetype i = 0; i < flux.size(); ++i)
            sansContenu += flux[i].startsWith(u'3') && (i + 1 == flux.size() || !flux[i + 1].startsWith(u'4'));
        EXPECT_EQ(sansContenu, c.nombre);
    }
    // The same text in UTF-16 reads the same.
    QTemporaryDir dir;
    const QString chemin = dir.filePath("u.txt");
    const QString texte = QStringLiteral("<a b\r\n<c=d>\r\n<e\r\n");
    essai::ecritOctets(chemin, QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(texte.utf16()),
                                                                    texte.size() * 2));
    EXPECT_EQ(quorix::ChercheClesSansValeur(chemin, 5).lignes, (std::vector<int64_t>{1, 3}));
    EXPECT_EQ(quorix::ChercheClesSansValeur(dir.filePath("absent.txt"), 5).nombre, 0);
}

TEST_F(SegmenterTest, TextsWithoutWords)
{
    struct Cas { const char* nom; QByteArray texte; std::vector<int32_t> compteurs; };
    const Cas cas[] = {
        {"empty", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"byte-order mark only", "\xEF\xBB\xBF", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"punctuation only", ". , .\n", {4, 3, 0, 0, 0, 0, 3, 0, 0, 1}},
        {"keys only", "<a=b>", {2, 2, 0, 0, 0, 0, 0, 1, 1, 1}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(segmenteEtCharge(c.texte).compteurs, c.compteurs);
    }
    // Asked to refuse them, the segmenter keeps the base the text made before.
    QTemporaryDir dir;
    const QString rep = segmente(dir, "t.txt", "un mot\n");
    ASSERT_FALSE(rep.isEmpty());
    const QByteArray avant = litOctets(rep + "t.par") + litOctets(rep + "t.num");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        pivotext15d seg;
        seg.RefuseSansMot = true;
        EXPECT_EQ(segmente(dir, "t.txt", c.texte, {}, &seg), QString());
        EXPECT_TRUE(seg.TexteSansMot());
        EXPECT_FALSE(seg.Echec().echec());
        EXPECT_EQ(litOctets(rep + "t.par") + litOctets(rep + "t.num"), avant);
    }
}

TEST_F(SegmenterTest, ProgressAndStatus)
{
    MessagesFixes messages;
    pivotext15d seg;
    std::vector<int32_t> pas;
    QStringList statuts;
    seg.AvanceJauge = [&](int32_t n) { pas.push_back(n); };
    seg.TexteStatut = [&](const QString& t) { statuts << t; };
    seg.FixeMessages(&messages);
    ASSERT_FALSE(segmente(m_dir, "p.txt", "a b c\n", {}, &seg).isEmpty());
    EXPECT_EQ(pas, (std::vector<int32_t>{0, 2, 20, 20, 20, 20, 20, 20, 100}));
    EXPECT_EQ(statuts, (QStringList{"M268", "M353", ""}));

    // Every 700 words at least, the gauge moves by 2 while tokenizing.
    pivotext15d gros;
    pas.clear();
    gros.AvanceJauge = [&](int32_t n) { pas.push_back(n); };
    QByteArray texte;
    for (int i = 0; i < 1400; ++i)
        texte += "w ";
    ASSERT_FALSE(segmente(m_dir, "g.txt", texte, {}, &gros).isEmpty());
    EXPECT_EQ(pas, (std::vector<int32_t>{2, 2, 0, 2, 20, 20, 20, 20, 20, 20, 100}));
}

TEST_F(SegmenterTest, FailuresLeaveNoBase)
{
    // A text that cannot be opened.
    pivotext15d absent;
    absent.PrepareSegmentation(m_dir.filePath("absent.txt"), m_dir.filePath("bases/"), " ", "\n",
                               ".", "", false);
    EXPECT_EQ(absent.Segmente(), QString());
    EXPECT_FALSE(QFile::exists(m_dir.filePath("bases/absent/absent.par")));

    // A base folder that cannot be created: a file stands in its place.
    ecritOctets(m_dir.filePath("t.txt"), "mot\n");
    ecritOctets(m_dir.filePath("occupe"), "");
    pivotext15d bloque;
    bloque.PrepareSegmentation(m_dir.filePath("t.txt"), m_dir.filePath("occupe/"), " ", "\n", ".",
                               "", false);
    EXPECT_EQ(bloque.Segmente(), QString());

    // Never prepared, or a file name that leaves no base name.
    EXPECT_EQ(pivotext15d().Segmente(), QString());
    EXPECT_EQ(segmente(m_dir, ".txt", "mot\n"), QString());
    EXPECT_FALSE(QFile::exists(m_dir.filePath("bases/.par")));

    // A failed run leaves the previous base of that name as it was.
    const QString rep = segmente(m_dir, "garde.txt", "un deux\n");
    ASSERT_FALSE(rep.isEmpty());
    const QByteArray avant = litOctets(rep + "garde.par") + litOctets(rep + "garde.dic") +
                             litOctets(rep + "garde.num");
    ASSERT_TRUE(QFile::remove(m_dir.filePath("textes/garde.txt")));
    pivotext15d seg;
    seg.PrepareSegmentation(m_dir.filePath("textes/garde.txt"), m_dir.filePath("bases/"), " ",
                            "\n", ".", "", false);
    EXPECT_EQ(seg.Segmente(), QString());
    EXPECT_EQ(litOctets(rep + "garde.par") + litOctets(rep + "garde.dic") +
                  litOctets(rep + "garde.num"),
              avant);

    // A read-only base folder: the files cannot be written.
    const QString rep2 = segmente(m_dir, "ro.txt", "x\n");
    ASSERT_FALSE(rep2.isEmpty());
    QFile::setPermissions(rep2, QFile::ReadOwner | QFile::ExeOwner);
    if (!QFileInfo(rep2).isWritable()) {  // root writes anyway
        pivotext15d ro;
        ro.PrepareSegmentation(m_dir.filePath("textes/ro.txt"), m_dir.filePath("bases/"), " ",
                               "\n", ".", "", false);
        EXPECT_EQ(ro.Segmente(), QString());
    }
    QFile::setPermissions(rep2, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

namespace {

// Every entry of a folder, hidden ones included, by name.
QStringList entreesDe(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

QStringList contenuBases(const QTemporaryDir& dir)
{
    return entreesDe(dir.filePath("bases"));
}

ino_t inode(const QString& chemin)
{
    struct stat etat {};
    return ::stat(chemin.toLocal8Bit().constData(), &etat) == 0 ? etat.st_ino : 0;
}

}  // namespace

// The new files are written in a work folder and take the old ones' places one by one: a failure
// at any rename (three out, three in) puts the old base back as it was, opening it still works,
// and the run says which file would not move and why; a folder of the user's under a base file's
// name stops the swap before anything moves, and is named.
TEST_F(SegmenterTest, AFailedSwapLeavesTheOldBase)
{
    const QString rep = segmente(m_dir, "s.txt", "un deux trois\n");
    ASSERT_FALSE(rep.isEmpty());
    ecritOctets(rep + "notes.txt", "a moi");
    const auto octets = [&rep] {
        return litOctets(rep + "s.par") + litOctets(rep + "s.dic") + litOctets(rep + "s.num");
    };
    const QByteArray avant = octets(), parDic = litOctets(rep + "s.par") + litOctets(rep + "s.dic");
    const QStringList entrees = entreesDe(rep);
    for (int echec = 1; echec <= 6; ++echec) {
        SCOPED_TRACE(echec);
        int appel = 0;
        QString bloque;
        pivotext15d::Renomme = [&](const QString& de, const QString& vers) {
            if (++appel != echec)
                return quorix::DeplaceFichier(de, vers);
            bloque = de;
            errno = EXDEV;
            return false;
        };
        EXPECT_EQ(segmente(m_dir, "s.txt", "autre chose\n"), QString());
        pivotext15d::Renomme = nullptr;
        EXPECT_GE(appel, echec);
        EXPECT_EQ(quorix::DernierEchecRemplacement(), quorix::EtatBase::SansDeplacement);
        EXPECT_EQ(quorix::DossierDernierEchec(), bloque);
        EXPECT_EQ(quorix::DetailDernierEchec(), QString::fromLocal8Bit(std::strerror(EXDEV)));
        EXPECT_EQ(octets(), avant);
        EXPECT_EQ(entreesDe(rep), entrees);
        EXPECT_EQ(contenuBases(m_dir), QStringList{"s"});
        baseQuorix14 b;
        EXPECT_EQ(b.ChargeBase(rep + "s.par"), 0);
        EXPECT_EQ(b.Nbocc(), 3);
    }

    ASSERT_TRUE(QFile::remove(rep + "s.num"));
    ASSERT_TRUE(QDir(rep).mkdir("s.num"));
    ecritOctets(rep + "s.num/garde.txt", "dedans");
    EXPECT_EQ(segmente(m_dir, "s.txt", "autre chose\n"), QString());
    EXPECT_EQ(quorix::DernierEchecRemplacement(), quorix::EtatBase::SansDeplacement);
    EXPECT_EQ(quorix::DossierDernierEchec(), rep + "s.num");
    EXPECT_EQ(litOctets(rep + "s.num/garde.txt"), "dedans");
    EXPECT_EQ(litOctets(rep + "s.par") + litOctets(rep + "s.dic"), parDic);
    EXPECT_EQ(entreesDe(rep), entrees);
}

// A second segmentation changes the base's three files and nothing else: the folder stays the
// same folder (a terminal or a file manager open in it stays in it), and the user's folders,
// read-only ones included, and files stay where they are.
TEST_F(SegmenterTest, ASecondSegmentationReplacesOnlyTheBaseFiles)
{
    const QString rep = segmente(m_dir, "r.txt", "ancien texte long\n");
    ASSERT_FALSE(rep.isEmpty());
    ASSERT_TRUE(QDir(rep).mkdir("notes"));
    ecritOctets(rep + "notes/n.txt", "a moi");
    ecritOctets(rep + ".perso", "cache");
    QFile::setPermissions(rep + "notes", QFile::ReadOwner | QFile::ExeOwner);
    const ino_t dossier = inode(rep), notes = inode(rep + "notes");

    {
        // The segmenter lives on while the new base is opened, as the program keeps it: the
        // replaced files it still removes never show through.
        pivotext15d seg;
        EXPECT_EQ(segmente(m_dir, "r.txt", "neuf\n", {}, &seg), rep);
        baseQuorix14 ouverte;
        EXPECT_EQ(ouverte.ChargeBase(rep + "r.par"), 0);
        EXPECT_EQ(ouverte.Nbocc(), 1);
    }
    QFile::setPermissions(rep + "notes", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(entreesDe(rep), (QStringList{".perso", "notes", "r.dic", "r.num", "r.par"}));
    EXPECT_EQ(inode(rep), dossier);
    EXPECT_EQ(inode(rep + "notes"), notes);
    EXPECT_EQ(litOctets(rep + "notes/n.txt"), "a moi");
    EXPECT_EQ(contenuBases(m_dir), QStringList{"r"});
    QStringList dic;
    ASSERT_TRUE(LitLignes(rep + "r.dic", dic));
    EXPECT_EQ(dic, (QStringList{"1\t0\tneuf", QString::fromUtf8("1\t1\t¶")}));
    baseQuorix14 b;
    EXPECT_EQ(b.ChargeBase(rep + "r.par"), 0);
}

// A disk that fills while the new base is written, in its .num or in its .dic: the segmentation
// fails, the old base stays as it was, and the base folder holds nothing else. The .num of a
// long text fills it after several threads wrote their lines, while others wait their turn.
TEST_F(SegmenterTest, AFullDiskLeavesTheOldBase)
{
    // 20 000 forms twice and "le" between them: a .num of about 400 kB, a .dic of about 340 kB.
    QByteArray texte;
    for (int tour = 0; tour < 2; ++tour)
        for (int i = 0; i < 20000; ++i)
            texte += "le mot" + QByteArray::number(i) + (i % 10 == 9 ? "\n" : " ");
    // Ten times as long: a .num of about 4 MB.
    const QByteArray longTexte = texte.repeated(10);
    struct RemetFils {
        int avant = pivotext15d::NbFils;
        ~RemetFils() { pivotext15d::NbFils = avant; }
    } remet;
    struct Cas {
        qint64 taille;
        const char* plein;
        const QByteArray* texte;
        int fils;
    };
    // The .num fills the smaller disk, the .dic the larger one.
    const Cas cas[] = {{qint64(128) << 10, "t.num", &texte, 0},
                       {qint64(600) << 10, "t.dic", &texte, 0},
                       {qint64(2) << 20, "t.num", &longTexte, 4},
                       {qint64(2) << 20, "t.num", &longTexte, 1}};
    for (const auto& [taille, plein, contenu, nbFils] : cas) {
        SCOPED_TRACE(QStringLiteral("%1 bytes, %2 threads").arg(taille).arg(nbFils).toStdString());
        pivotext15d::NbFils = nbFils;
        essai::DisquePlein disque(taille);
        ESSAI_EXIGE_DISQUE(disque);
        const QString chemin = m_dir.filePath("t.txt");
        quorix::EchecFichier echec;
        const auto segmenteSur = [&](const QByteArray& octets) {
            ecritOctets(chemin, octets);
            pivotext15d seg;
            seg.PrepareSegmentation(chemin, disque.dossier(), " \t\r", QString::fromUtf8("<&>\n¶"), ".,;", "", false);
            const QString rep = seg.Segmente();
            echec = seg.Echec();
            return rep;
        };
        const QString rep = segmenteSur("un deux trois\n");
        ASSERT_EQ(rep, disque.dossier() + "t/");
        const QByteArray avant = litOctets(rep + "t.par") + litOctets(rep + "t.dic") + litOctets(rep + "t.num");
        EXPECT_EQ(segmenteSur(*contenu), QString());
        EXPECT_EQ(echec.cause, quorix::EchecFichier::DisquePlein);
        EXPECT_EQ(echec.chemin, rep + QLatin1String(plein));
        EXPECT_EQ(litOctets(rep + "t.par") + litOctets(rep + "t.dic") + litOctets(rep + "t.num"), avant);
        EXPECT_EQ(entreesDe(rep), (QStringList{"t.dic", "t.num", "t.par"}));
        baseQuorix14 b;
        EXPECT_EQ(b.ChargeBase(rep + "t.par"), 0);
        EXPECT_EQ(b.Nbocc(), 3);
    }
}

// What fails on a worker thread fails the segmentation: memory that a worker cannot get, in a
// UTF-8 text that the workers read themselves or in a UTF-16 one that this thread decodes for
// them, and a worker thread that does not start. The old base stays as it was, the base folder
// holds nothing else, and the same segmenter then segments as before.
TEST_F(SegmenterTest, AFailureOnAWorkerLeavesTheOldBase)
{
    // Words enough for several parts on every thread: 2.4 MB in UTF-16, more than a block read.
    QString mots;
    for (int i = 0; i < 60000; ++i)
        mots += QStringLiteral("le mot%1").arg(i % 5000) + (i % 8 == 7 ? u'\n' : u' ');
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(mots.utf16()), mots.size() * 2);
    const QByteArray utf8 = mots.toUtf8();

    const QString rep = segmente(m_dir, "w.txt", "un deux trois\n");
    ASSERT_FALSE(rep.isEmpty());
    const auto octets = [&rep] {
        return litOctets(rep + "w.par") + litOctets(rep + "w.dic") + litOctets(rep + "w.num");
    };

    const auto ici = std::this_thread::get_id();
    std::atomic<int> refus{0};
    const auto surUnFil = [ici, &refus](size_t) {
        if (std::this_thread::get_id() != ici) {
            ++refus;
            throw std::bad_alloc();
        }
    };
    const auto troisiemeFil = [](int fil) {
        if (fil == 2)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    // Once the text is read (the second status text), when the workers make the .num's lines:
    // one of them, whose part the others' wait for.
    std::atomic<bool> ecriture{false};
    const auto surUnFilEnEcrivant = [ici, &ecriture, &refus](size_t) {
        if (ecriture && std::this_thread::get_id() != ici && refus == 0) {
            ++refus;
            throw std::bad_alloc();
        }
    };
    struct Cas {
        const char* nom;
        const QByteArray* texte;
        std::function<void(size_t)> reserve;
        std::function<void(int)> lance;
    };
    const Cas cas[] = {
        {"no memory on a worker, UTF-8", &utf8, surUnFil, nullptr},
        {"no memory on a worker, UTF-16", &utf16, surUnFil, nullptr},
        {"no memory on a worker for the lines of the .num", &utf8, surUnFilEnEcrivant, nullptr},
        {"the third thread does not start", &utf8, nullptr, troisiemeFil},
    };
    const qint64 taille = pivotext15d::TailleMorceau;
    pivotext15d::NbFils = 4;
    pivotext15d::TailleMorceau = 64 << 10;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The base each case starts from: made again by the case before, its time line may differ.
        const QByteArray avant = octets();
        pivotext15d seg;
        int statuts = 0;
        ecriture = false;
        refus = 0;
        seg.TexteStatut = [&statuts, &ecriture](const QString&) { ecriture = ecriture || ++statuts == 2; };
        quorix::Memoire::AvantReserve = c.reserve;
        pivotext15d::LanceFil = c.lance;
        EXPECT_EQ(segmente(m_dir, "w.txt", *c.texte, {}, &seg), QString());
        EXPECT_EQ(refus > 0, c.reserve != nullptr);
        seg.TexteStatut = nullptr;
        quorix::Memoire::AvantReserve = nullptr;
        pivotext15d::LanceFil = nullptr;
        EXPECT_EQ(octets(), avant);
        EXPECT_EQ(entreesDe(rep), (QStringList{"w.dic", "w.num", "w.par"}));
        baseQuorix14 b;
        EXPECT_EQ(b.ChargeBase(rep + "w.par"), 0);
        EXPECT_EQ(b.Nbocc(), 3);

        EXPECT_EQ(segmente(m_dir, "w.txt", *c.texte, {}, &seg), rep);
        baseQuorix14 neuve;
        EXPECT_EQ(neuve.ChargeBase(rep + "w.par"), 0);
        EXPECT_EQ(neuve.Nbocc(), 120000);
        EXPECT_EQ(neuve.Nbform(), 5001);
        ASSERT_FALSE(segmente(m_dir, "w.txt", "un deux trois\n").isEmpty());
    }
    pivotext15d::NbFils = 0;
    pivotext15d::TailleMorceau = taille;
}

// A base folder that is a link to a folder elsewhere: the base is written through the link, the
// link stays, and its folder keeps what it held.
TEST_F(SegmenterTest, ALinkedBaseFolderStaysALink)
{
    const QString cible = m_dir.filePath("ailleurs/l");
    ASSERT_TRUE(QDir().mkpath(cible));
    ecritOctets(cible + "/notes.txt", "a moi");
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("bases")));
    ASSERT_TRUE(QFile::link(cible, m_dir.filePath("bases/l")));
    for (const char* texte : {"premier texte\n", "second\n"}) {
        SCOPED_TRACE(texte);
        const QString rep = segmente(m_dir, "l.txt", texte);
        EXPECT_EQ(rep, m_dir.filePath("bases/l/"));
        EXPECT_TRUE(QFileInfo(m_dir.filePath("bases/l")).isSymLink());
        EXPECT_EQ(entreesDe(cible), (QStringList{"l.dic", "l.num", "l.par", "notes.txt"}));
        EXPECT_EQ(contenuBases(m_dir), QStringList{"l"});
        EXPECT_EQ(QDir(m_dir.filePath("ailleurs")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"l"});
        baseQuorix14 b;
        ASSERT_EQ(b.ChargeBase(rep + "l.par"), 0);
        EXPECT_EQ(b.RetourneGraphie(0), QString::fromLatin1(texte).split(u' ').first().trimmed());
    }
    EXPECT_EQ(litOctets(cible + "/notes.txt"), "a moi");
}

// A text built from a known token stream loads back as exactly that stream, and the
// dictionary it carries is numbered by frequency and ranked by the collation.
TEST_F(SegmenterTest, RoundTripThroughTheLoader)
{
    const QStringList mots = {"le", "chat", "Le", QString::fromUtf8("été"), QString::fromUtf8("Été"),
                              QString::fromUtf8("œuvre"), QString::fromUtf8("мир"),
                              QString::fromUtf8("a𝄞b"), "x1", "aujourd", "hui", "zèbre"};
    const QStringList ponct = {".", ",", ";", "!", "(", ")", "'"};
    const QStringList separateurs = {" ", "\t", "  "};
    uint32_t graine = 12345;
    const auto tire = [&graine](qsizetype n) {
        graine = graine * 1103515245u + 12345u;
        return qsizetype((graine >> 8) % uint32_t(n));
    };

    QString texte;
    QStringList attendu;
    bool apresMot = false;
    for (int i = 0; i < 3000; ++i) {
        const qsizetype genre = tire(20);
        if (genre < 12) {
            if (apresMot)
                texte += separateurs[tire(separateurs.size())];
            const QString& m = mots[tire(std::min<qsizetype>(mots.size(), 1 + tire(mots.size())))];
            texte += m;
            attendu << "0" + m;
            apresMot = true;
            continue;
        }
        if (genre < 17) {
            const QString& p = ponct[tire(ponct.size())];
            texte += p;
            attendu << "1" + p;
        } else if (genre < 19) {
            texte += tire(2) ? "\r\n" : "\n";
            attendu << "2";
        } else {
            const QString type = tire(2) ? "auteur" : "date";
            const QString contenu = QString::number(1900 + tire(5));
            texte += "<" + type + "=" + contenu + ">";
            attendu << "3" + type << "4" + contenu;
        }
        apresMot = false;
    }

    const QString rep = segmente(m_dir, "aller-retour.txt", texte.toUtf8());
    ASSERT_FALSE(rep.isEmpty());
    const Lu lu = litBase(rep, "aller-retour");
    EXPECT_EQ(lu.flux, attendu);

    baseQuorix14 base;
    ASSERT_EQ(base.ChargeBase(rep + "aller-retour.par"), 0);
    std::map<QString, int32_t> freq;
    for (const QString& t : attendu)
        ++freq[t];
    int32_t nbocc = 0, nhap = 0, fmax = 0, nbform = 0;
    for (const auto& [t, f] : freq) {
        if (t[0] != u'0')
            continue;
        ++nbform;
        nbocc += f;
        nhap += f == 1;
        fmax = std::max(fmax, f);
    }
    EXPECT_EQ(base.Nbform(), nbform);
    EXPECT_EQ(base.Nbocc(), nbocc);
    EXPECT_EQ(base.Nhap(), nhap);
    EXPECT_EQ(base.Fmax(), fmax);
    EXPECT_EQ(base.Nbart(), int32_t(freq.size()));

    // Forms by decreasing frequency, ties and every other group in collation order; the
    // ranks follow the collation of the whole entry list.
    quorix::Collateur& coll = quorix::Collateur::instance();
    const auto genreDe = [&](int32_t n) {
        return n < base.Nbform() ? 0 : n < base.Nbform() + base.Nbponct() ? 1 : 2;
    };
    for (int32_t n = 1; n < base.Nbart(); ++n) {
        const fdicoUStr a = base.RetourneLexm(n - 1), b = base.RetourneLexm(n);
        if (n < base.Nbform()) {
            EXPECT_GE(a.frequence, b.frequence) << n;
            if (a.frequence == b.frequence) {
                EXPECT_LT(a.rang, b.rang) << n;
            }
        } else if (genreDe(n - 1) == genreDe(n) && base.RetourneGraphie(n) != QString::fromUtf8("¶")) {
            EXPECT_LT(a.rang, b.rang) << n;
        }
    }
    for (int32_t x = 0; x < base.Nbform(); ++x) {
        for (int32_t y = 0; y < base.Nbform(); ++y) {
            if (base.RetourneLexm(x).rang < base.RetourneLexm(y).rang) {
                EXPECT_LT(coll.compare(base.RetourneGraphie(x), base.RetourneGraphie(y)), 0);
            }
        }
    }
}

// UTF-8 has no place for an unpaired surrogate of a UTF-16 text: each becomes U+FFFD, and two
// words that differ only there are one entry, as the .dic file writes them.
TEST_F(SegmenterTest, UnpairedSurrogatesOfAUtf16TextBecomeOneEntry)
{
    const std::u16string texte = u"\uFEFFa\xD800 a\xDC00 b\xD800 b\n";
    QTemporaryDir dir;
    const QString rep =
        segmente(dir, "u.txt", QByteArray(reinterpret_cast<const char*>(texte.data()), qsizetype(texte.size() * 2)));
    ASSERT_FALSE(rep.isEmpty());
    baseQuorix14 b;
    ASSERT_EQ(b.ChargeBase(rep + "u.par"), 0);
    const QString remplace = QString::fromUtf8("a\uFFFD");
    EXPECT_EQ(b.Nbform(), 3);
    EXPECT_EQ(b.RetourneGraphieAtPos(0), remplace);
    EXPECT_EQ(b.Tnum(0), b.Tnum(1));
    EXPECT_EQ(b.RetourneFrq(b.Tnum(0)), 2);
    EXPECT_EQ(b.RetourneGraphieAtPos(2), QString::fromUtf8("b\uFFFD"));
    EXPECT_NE(b.Tnum(2), b.Tnum(3));
}

// The last byte of a UTF-16 text of an odd number of bytes is half a unit: the last word ends
// with U+FFFD and the text is said to hold a sequence that is not text, on its line.
TEST_F(SegmenterTest, TheLastByteOfAnOddUtf16TextIsAReplacement)
{
    QTemporaryDir dir;
    pivotext15d seg;
    const QString rep = segmente(dir, "u.txt", QByteArray("\xFF\xFE" "A\0 \0B\0\n\0C\0D", 13), {}, &seg);
    ASSERT_FALSE(rep.isEmpty());
    baseQuorix14 b;
    ASSERT_EQ(b.ChargeBase(rep + "u.par"), 0);
    ASSERT_EQ(b.Nbform(), 3);
    EXPECT_EQ(b.RetourneGraphieAtPos(0), "A");
    EXPECT_EQ(b.RetourneGraphieAtPos(1), "B");
    EXPECT_EQ(b.RetourneGraphieAtPos(3), QStringLiteral("C\uFFFD"));
    EXPECT_EQ(seg.NbSequencesInvalides(), 1);
    EXPECT_EQ(seg.PremiereLigneFautive(), 2);
}

// The text is read in chunks of 1 MB: tokens and characters that straddle two chunks stay whole.
TEST_F(SegmenterTest, ChunkBoundaries)
{
    const int bloc = 1 << 20;
    struct Cas { const char* nom; QByteArray octets; QStringList flux; };
    QByteArray utf16("\xFF\xFE", 2);
    for (int i = 0; i < bloc / 2 - 2; ++i)
        utf16.append(" \0", 2);
    utf16.append("\x34\xD8\x1E\xDD" "b\0", 6);  // the pair's halves fall in two chunks
    const Cas cas[] = {
        {"word", QByteArray(bloc - 2, ' ') + "mot", {"0mot"}},
        {"UTF-8 sequence", QByteArray(bloc - 2, ' ') + "a\xF0\x9D\x84\x9E" "b",
         {QString::fromUtf8("0a𝄞b")}},
        {"key", QByteArray(bloc - 4, ' ') + "<date=1990>x", {"3date", "41990", "0x"}},
        {"UTF-16 surrogate pair", utf16, {QString::fromUtf8("0𝄞b")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(segmenteEtCharge(c.octets).flux, c.flux);
    }
}

// The threads of a segmentation: the cores of the affinity mask, fewer under a smaller CPU
// quota (its fraction rounded up), one at least and kFilsMax at most.
TEST(CoeursPermis, TheSmallerOfTheAffinityAndTheQuota)
{
    struct Cas {
        int affinite;
        double quota;
        int attendu;
    };
    const Cas cas[] = {
        {8, 0, 8},   {1, 0, 1},   {3, 0, 3},   {0, 0, 1},  {64, 0, quorix::kFilsMax},
        {8, 2, 2},   {8, 2.5, 3}, {8, 0.2, 1}, {4, 6, 4},  {16, 12, quorix::kFilsMax},
        {2, 1.0, 1}, {6, 4.0, 4},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(quorix::CoeursPermis(c.affinite, c.quota), c.attendu) << c.affinite << " cores, quota " << c.quota;
}

// The quota as the system lays it out: the process's cgroup in /proc/self/cgroup, the
// hierarchies' mounts in /proc/self/mountinfo, the quota in the cgroup's folder or one above.
TEST(QuotaProcesseurs, TheSmallestQuotaOfTheProcessCgroupAndThoseAboveIt)
{
    struct Cas {
        const char* nom;
        const char* cgroup;
        const char* montages;
        std::vector<std::pair<const char*, const char*>> fichiers;  // path, text
        double attendu;
    };
    const char* v2 = "30 23 0:26 / /sys/fs/cgroup rw,nosuid shared:4 - cgroup2 cgroup2 rw,nsdelegate\n";
    const char* v1 = "33 32 0:30 / /sys/fs/cgroup/cpu,cpuacct rw,relatime shared:9 - cgroup cgroup rw,cpu,cpuacct\n"
                     "36 32 0:33 / /sys/fs/cgroup/memory rw,relatime shared:12 - cgroup cgroup rw,memory\n";
    const Cas cas[] = {
        {"v2, none", "0::/user.slice/a.scope\n", v2,
         {{"sys/fs/cgroup/user.slice/a.scope/cpu.max", "max 100000\n"},
          {"sys/fs/cgroup/user.slice/cpu.max", "max 100000\n"}},
         0},
        {"v2, on the process's own", "0::/user.slice/a.scope\n", v2,
         {{"sys/fs/cgroup/user.slice/a.scope/cpu.max", "150000 100000\n"}}, 1.5},
        {"v2, on a parent, smaller than the own", "0::/a/b\n", v2,
         {{"sys/fs/cgroup/a/b/cpu.max", "400000 100000\n"}, {"sys/fs/cgroup/a/cpu.max", "200000 100000\n"}}, 2},
        {"v2, a container seeing its own cgroup as the root", "0::/\n",
         "1500 1400 0:30 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n",
         {{"sys/fs/cgroup/cpu.max", "300000 100000\n"}}, 3},
        {"v2, a mount of a sub-tree", "0::/docker/x1\n",
         "1500 1400 0:30 /docker/x1 /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n",
         {{"sys/fs/cgroup/cpu.max", "50000 100000\n"}}, 0.5},
        {"v1, none", "4:memory:/u\n3:cpu,cpuacct:/u\n", v1,
         {{"sys/fs/cgroup/cpu,cpuacct/u/cpu.cfs_quota_us", "-1\n"},
          {"sys/fs/cgroup/cpu,cpuacct/u/cpu.cfs_period_us", "100000\n"}},
         0},
        {"v1, set", "4:memory:/u\n3:cpu,cpuacct:/u\n", v1,
         {{"sys/fs/cgroup/cpu,cpuacct/u/cpu.cfs_quota_us", "250000\n"},
          {"sys/fs/cgroup/cpu,cpuacct/u/cpu.cfs_period_us", "100000\n"}},
         2.5},
        {"v1, a memory quota is no CPU quota", "4:memory:/u\n3:cpu,cpuacct:/\n", v1,
         {{"sys/fs/cgroup/memory/u/cpu.cfs_quota_us", "100000\n"},
          {"sys/fs/cgroup/memory/u/cpu.cfs_period_us", "100000\n"}},
         0},
        {"a mount point with a blank", "0::/a\n", "30 23 0:26 / /mnt/c\\040g rw - cgroup2 cgroup2 rw\n",
         {{"mnt/c g/a/cpu.max", "100000 100000\n"}}, 1},
        {"no cgroup at all", "", "", {}, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir racine;
        ASSERT_TRUE(racine.isValid());
        std::vector<std::pair<QString, QByteArray>> fichiers = {{"proc/self/cgroup", c.cgroup},
                                                                {"proc/self/mountinfo", c.montages}};
        for (const auto& [chemin, texte] : c.fichiers)
            fichiers.emplace_back(QString::fromUtf8(chemin), texte);
        for (const auto& [chemin, texte] : fichiers) {
            const QString complet = racine.filePath(chemin);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(complet).path()));
            QFile f(complet);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texte);
        }
        EXPECT_DOUBLE_EQ(quorix::QuotaProcesseurs(racine.path().toStdString()), c.attendu);
    }
}

// However busy the machine, a segmentation takes a thread per core it may use: the threads
// share those cores with the others and cost no more processor time than one would.
TEST_F(SegmenterTest, ABusyMachineSegmentsOnTheCoresItMayUse)
{
    std::atomic<bool> fin{false};
    std::vector<std::thread> occupes;
    for (int i = 0; i < 2 * quorix::CoeursPermis(); ++i)
        occupes.emplace_back([&fin] {
            while (!fin.load(std::memory_order_relaxed)) {
            }
        });
    std::atomic<int> lances{0};
    pivotext15d::LanceFil = [&lances](int) { ++lances; };
    const QString rep = segmente(m_dir, "o.txt", "un deux trois\nquatre cinq\n");
    pivotext15d::LanceFil = nullptr;
    fin = true;
    for (std::thread& t : occupes)
        t.join();
    ASSERT_FALSE(rep.isEmpty());
    EXPECT_EQ(lances.load(), quorix::CoeursPermis());
}

// A thread held to two cores (as `taskset -c 0,1` holds a process) segments on two threads.
TEST_F(SegmenterTest, TheAffinityMaskGivesTheThreads)
{
    cpu_set_t avant;
    ASSERT_EQ(sched_getaffinity(0, sizeof avant, &avant), 0);
    if (CPU_COUNT(&avant) < 2)
        GTEST_SKIP() << "this process may run on one core only";
    cpu_set_t deux;
    CPU_ZERO(&deux);
    for (int c = 0, pris = 0; c < CPU_SETSIZE && pris < 2; ++c)
        if (CPU_ISSET(c, &avant)) {
            CPU_SET(c, &deux);
            ++pris;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof deux, &deux), 0);
    std::atomic<int> lances{0};
    pivotext15d::LanceFil = [&lances](int) { ++lances; };
    const QString rep = segmente(m_dir, "o.txt", "un deux trois\nquatre cinq\n");
    pivotext15d::LanceFil = nullptr;
    sched_setaffinity(0, sizeof avant, &avant);
    ASSERT_FALSE(rep.isEmpty());
    EXPECT_EQ(lances.load(), quorix::CoeursPermis(2, quorix::QuotaProcesseurs()));
}
