// The corpus text made from several UTF-8 texts, compared byte for byte with texts written out
// by hand.
#include "AssemblageCorpus.h"
#include "ParametresPar.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Holds three bytes, the UTF-8 byte-order mark. The expected corpora start with it once, whether
// or not the texts joined in them had one of their own.
const QByteArray kBom = "\xEF\xBB\xBF";

class Assemblage : public ::testing::Test {
protected:
    // Writes the bytes untouched, with no translation of line ends, and gives back the full path
    // that a PieceCorpus needs. The file is closed when f goes out of scope, so its content is on
    // disk before the assembly reads it. An existing file of that name is emptied first.
    QString ecrit(const QString& nom, const QByteArray& octets)
    {
        QFile f(dossier.filePath(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return f.fileName();
    }
    // A file that cannot be opened reads as an empty array, which then fails the comparison with
    // the expected text.
    QByteArray lit(const QString& nom)
    {
        QFile f(dossier.filePath(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dossier;
};

}  // namespace

TEST_F(Assemblage, FolderTextsFollowTheirKeyLine)
{
    // One copy with a byte-order mark, one without, both plain ASCII.
    const std::vector<PieceCorpus> pieces{{ecrit("a.txt", kBom + "un <p>\r\ntexte"), "a"},
                                          {ecrit("b.txt", "deux\n"), "b"}};
    // With " " as replacement, "un <p>" becomes "un  p>" with two blanks: the text's own and the
    // one put for "<". The ">" stays. An empty replacement leaves "<" in place instead of deleting
    // it. A CR LF follows each text even when it already ends with a line feed, hence
    // "deux\n\r\n".
    const struct {
        const char* remplacement;
        QByteArray attendu;
    } cas[] = {
        {" ", kBom + "<Part=a>\r\nun  p>\r\ntexte\r\n<Part=b>\r\ndeux\n\r\n"},
        {"", kBom + "<Part=a>\r\nun <p>\r\ntexte\r\n<Part=b>\r\ndeux\n\r\n"},
        {"&lt;", kBom + "<Part=a>\r\nun &lt;p>\r\ntexte\r\n<Part=b>\r\ndeux\n\r\n"},
    };
    for (const auto& c : cas) {
        ParametresAssemblage p;
        p.remplacement = QString::fromUtf8(c.remplacement);
        std::vector<std::pair<int32_t, int32_t>> avances;
        const ResultatAssemblage r = quorix::AssembleCorpus(dossier.filePath("corpus.txt"), pieces, p,
                                                            [&](int32_t f, int32_t t) { avances.emplace_back(f, t); });
        EXPECT_TRUE(r.ecrit);
        EXPECT_TRUE(r.illisibles.empty());
        EXPECT_EQ(lit("corpus.txt"), c.attendu) << c.remplacement;
        // The progress call gets the number of texts done and their total, once for each text: 1
        // of 2, then 2 of 2.
        EXPECT_EQ(avances, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 2}}));
    }
}

TEST_F(Assemblage, FileNamesThatWouldBreakAKeyAreMadeSafe)
{
    // The characters "<", "=", ">", line feed, tab and carriage return each turn into one "_",
    // since they would end or split a line such as <Part=a>. Accented letters and digits are kept.
    const std::pair<const char*, const char*> cas[] = {
        {"chapitre1", "chapitre1"},
        {"a<b=c>d", "a_b_c_d"},
        {"deux\nlignes\tet\rfin", "deux_lignes_et_fin"},
        {"été_1998", "été_1998"},
    };
    for (const auto& [nom, valeur] : cas)
        EXPECT_EQ(quorix::ValeurClef(QString::fromUtf8(nom)), QString::fromUtf8(valeur)) << nom;

    // The assembly applies the same replacement to the name in the piece, so callers may pass it
    // raw.
    const std::vector<PieceCorpus> pieces{{ecrit("x.txt", "texte"), QStringLiteral("x>y")}};
    ASSERT_TRUE(quorix::AssembleCorpus(dossier.filePath("corpus.txt"), pieces, ParametresAssemblage{}).ecrit);
    EXPECT_EQ(lit("corpus.txt"), kBom + "<Part=x_y>\r\ntexte\r\n");
}

TEST_F(Assemblage, MarkersCutALineIntoNumberedParts)
{
    // The cut falls after the first character of the marker, and the rest of the marker opens the
    // next part: "fin***suite" gives "fin*" and "**suite". The counter goes up before it is
    // written, on at least four digits: 10 gives 0011, while 12344 gives 12345 in full.
    const struct {
        const char* ligne;
        const char* marqueur;
        int32_t avant;
        const char* attendu;
        int32_t apres;
    } cas[] = {
        {"fin***suite", "***", 0, "fin*\n<Part=0001>**suite", 1},
        {"sans marqueur", "***", 3, "sans marqueur", 3},
        // The search goes on from the marker's second character.
        {"a****b", "***", 0, "a*\n<Part=0001>*\n<Part=0002>**b", 2},
        {"x§y§", "§", 10, "x§\n<Part=0011>y§\n<Part=0012>", 12},
        {"z§", "§", 12344, "z§\n<Part=12345>", 12345},
        // An empty marker makes no cut (and does not loop).
        {"a b c", "", 0, "a b c", 0},
    };
    for (const auto& c : cas) {
        // The counter is both input and output, so that numbering can go on from one line to the
        // next; each case works on a copy of its starting value.
        int32_t compteur = c.avant;
        EXPECT_EQ(quorix::CoupeAuxMarqueurs(QString::fromUtf8(c.ligne), QString::fromUtf8(c.marqueur),
                                            QStringLiteral("Part"), compteur),
                  QString::fromUtf8(c.attendu))
            << c.ligne;
        EXPECT_EQ(compteur, c.apres) << c.ligne;
    }
}

TEST_F(Assemblage, AnotherFormatRestartsItsCountForEachText)
{
    // In this mode every text opens with its own key numbered 000, on three digits, and its cuts
    // start again at 0001. The lone line feed of b.txt comes out as CR LF, but the break put in by
    // a cut stays a bare line feed. Each text is followed by an empty line, and the names "a" and
    // "b" are not written.
    const std::vector<PieceCorpus> pieces{{ecrit("a.txt", kBom + "x***y\r\nfin"), "a"},
                                          {ecrit("b.txt", "***\n<p>"), "b"}};
    ParametresAssemblage p;
    p.mode = 1;
    p.clef = QStringLiteral("Chap");
    p.marqueur = QStringLiteral("***");
    p.remplacement = QStringLiteral(" ");  // not applied in this mode
    ASSERT_TRUE(quorix::AssembleCorpus(dossier.filePath("corpus.txt"), pieces, p).ecrit);
    EXPECT_EQ(lit("corpus.txt"), kBom + "<Chap=000>\r\nx*\n<Chap=0001>**y\r\nfin\r\n\r\n"
                                        "<Chap=000>\r\n*\n<Chap=0001>**\r\n<p>\r\n\r\n");

    // Without a marker only the opening 000 keys remain, and "***" passes through as plain text.
    p.marqueur.clear();
    ASSERT_TRUE(quorix::AssembleCorpus(dossier.filePath("corpus.txt"), pieces, p).ecrit);
    EXPECT_EQ(lit("corpus.txt"), kBom + "<Chap=000>\r\nx***y\r\nfin\r\n\r\n<Chap=000>\r\n***\r\n<p>\r\n\r\n");
}

TEST_F(Assemblage, AMissingTextIsLeftOutAndTheOthersMakeTheCorpus)
{
    const std::vector<PieceCorpus> pieces{
        {ecrit("a.txt", "un"), "a"}, {dossier.filePath("absent.txt"), "absent"}, {ecrit("c.txt", "trois"), "c"}};
    // Content left from an earlier corpus must be gone entirely, not merely overwritten at the
    // start.
    ecrit("corpus.txt", "ancien");
    const ResultatAssemblage r = quorix::AssembleCorpus(dossier.filePath("corpus.txt"), pieces, ParametresAssemblage{});
    EXPECT_TRUE(r.ecrit);
    // The unreadable texts are given as indexes into pieces, counted from 0. The missing one
    // leaves no key line either.
    EXPECT_EQ(r.illisibles, std::vector<size_t>{1});
    EXPECT_EQ(lit("corpus.txt"), kBom + "<Part=a>\r\nun\r\n<Part=c>\r\ntrois\r\n");

    // A target folder that does not exist is a failure to write; it is not created on the way.
    const ResultatAssemblage echec =
        quorix::AssembleCorpus(dossier.filePath("absent/corpus.txt"), pieces, ParametresAssemblage{});
    EXPECT_FALSE(echec.ecrit);
    EXPECT_FALSE(QDir(dossier.filePath("absent")).exists());
}

TEST_F(Assemblage, ParFileCountsNeedTheirBlank)
{
    ParametresPar p;
    EXPECT_FALSE(quorix::LitParametresPar(dossier.filePath("absent.par"), p));
    EXPECT_EQ(p.comptes[ParametresPar::Nbitem], 0);

    // Nine counts are read from the second line. The blanks around the form delimiters are
    // trimmed, so " .,; " reads as ".,;".
    ecrit("b.par", kBom + "Q5.10 b\r\n120 30 100 25 9 14 3 1 1 \r\n .,; \r\n§\r\n");
    ASSERT_TRUE(quorix::LitParametresPar(dossier.filePath("b.par"), p));
    EXPECT_EQ(p.comptes, (std::array<int32_t, ParametresPar::NbComptes>{120, 30, 100, 25, 9, 14, 3, 1, 1}));
    EXPECT_EQ(p.delimsFormes, ".,;");
    EXPECT_EQ(p.delimsSections, QString::fromUtf8("§"));
    // The last number has no blank after it: it does not count.
    ecrit("c.par", "Q5.10 c\n7 8 9\n");
    // The same object is read into again: the counts and delimiters of b.par must not show through
    // where c.par gives none.
    ASSERT_TRUE(quorix::LitParametresPar(dossier.filePath("c.par"), p));
    EXPECT_EQ(p.comptes, (std::array<int32_t, ParametresPar::NbComptes>{7, 8, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(p.delimsFormes.isEmpty());

    // A folder path of up to 30 characters is shown whole with the base name: 3 + 26 + 1 = 30. At
    // 31 it is cut to its first 30 characters, and "..." takes the place of the name.
    const QString trente = QStringLiteral("/b/") + QString(26, u'x') + u'/';
    ASSERT_EQ(trente.size(), 30);
    EXPECT_EQ(quorix::LibelleCheminPar(trente, "base"), trente + "base.par");
    const QString trenteEtUn = QStringLiteral("/b/") + QString(27, u'x') + u'/';
    EXPECT_EQ(quorix::LibelleCheminPar(trenteEtUn, "base"), trenteEtUn.left(30) + "...");
}
