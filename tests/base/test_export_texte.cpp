// The base written back as a corpus text: the whole text, the sections of named parts, the
// order file.

#include "BaseEssai.h"
#include "segmenter_outils.h"
#include "../FichiersEssai.h"
#include "ExportTexte.h"
#include "Partition.h"
#include "TexteUtf8.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <random>

using essai::BaseEssai;

namespace {

class ExportTexteTest : public essai::TestFrancais {
protected:
    QString chemin(const char* nom) const { return dossier.path() + u'/' + QLatin1String(nom); }
    // The file without its byte-order mark, which every export must start with.
    QString corps(const QString& fichier) const
    {
        const QByteArray octets = essai::litOctets(fichier);
        EXPECT_TRUE(octets.startsWith("\xEF\xBB\xBF")) << fichier.toStdString();
        return QString::fromUtf8(octets.mid(3));
    }
    QTemporaryDir dossier;
};

// The scan as the export was first written: for each content, positions from 0, a section at
// each key followed by the content, going on until a key followed by another content. Slow
// (one walk per name) but plain; entries past the end of the text read as -1.
QString ExportParBalayage(const baseQuorix14& base, int32_t cle, const std::vector<int32_t>& contenus)
{
    const int32_t a = base.Nbform() + base.Nbponct(), b = a + base.Nbcle(), c = b + base.Nbctnu();
    const int32_t n = base.Nbitem();
    const auto item = [&](int32_t e) -> QString {
        const QString t = base.RetourneGraphie(e);
        if (e < 0)
            return {};
        if (e < a)
            return t == QStringLiteral("¶") ? QStringLiteral(" ") : t + u' ';
        if (e < b)
            return u'<' + t + u'=';
        if (e < c)
            return t + u'>';
        return {};
    };
    QString sortie;
    for (int32_t contenu : contenus) {
        if (contenu < 0)
            continue;
        int32_t p = 0;
        while (p < n) {
            if (base.Tnum(p) == cle && base.Tnum(p + 1) == contenu) {
                sortie += QStringLiteral("\n<") + base.RetourneGraphie(cle) + u'=' + base.RetourneGraphie(contenu) + u'>';
                int32_t q = p + 2;
                while (q < n && !(base.Tnum(q) == cle && base.Tnum(q + 1) != contenu))
                    sortie += item(base.Tnum(q++));
                p = q + 1;
            } else {
                ++p;
            }
        }
    }
    return sortie;
}

}  // namespace

TEST_F(ExportTexteTest, WholeCorpusRebuildsLinesKeysAndBlanks)
{
    BaseEssai b(QStringLiteral("<k=x> a b ¶ c . <k=y> <t=u> d ¶"));
    const QString f = chemin("tout.txt");
    essai::ecritOctets(f, "an older, longer file that the export replaces entirely");
    ASSERT_TRUE(quorix::ExporteCorpusTexte(*b.base, f));
    EXPECT_EQ(corps(f), QStringLiteral("<k=x>a b \nc . <k=y><t=u>d \n"));
}

// The whole text exported from a base made by the segmenter, segmented again with the same
// delimiters: the same counts, the same entries with the same frequencies, the same text.
TEST_F(ExportTexteTest, TheWholeTextSegmentedAgainGivesTheBaseBack)
{
    const QByteArray textes[] = {
        "<auteur=Hugo> Le chat dort. Le chien, lui, mange !\r\n<auteur=Zola><date=1890> L'\xC3\xA9t\xC3\xA9 ; le "
        "chat (encore) dort.\n\xC2\xA7 Fin ?\n\n",
        "sans fin de ligne <k=sans> sans",
        "<a=b>\n\n<a=c> x & y\t\tz -- \"w\" [v] {u} $t/s_r\r\n<a=b> x",
    };
    for (const QByteArray& texte : textes) {
        SCOPED_TRACE(texte.toStdString());
        QTemporaryDir ici;
        const QString rep = segtest::segmente(ici, "t.txt", texte);
        ASSERT_FALSE(rep.isEmpty());
        baseQuorix14 base;
        ASSERT_EQ(base.ChargeBase(rep + "t.par"), 0);
        const QString export_ = ici.filePath("export.txt");
        ASSERT_TRUE(quorix::ExporteCorpusTexte(base, export_));
        const QString rep2 = segtest::segmente(ici, "e.txt", essai::litOctets(export_));
        ASSERT_FALSE(rep2.isEmpty());
        baseQuorix14 encore;
        ASSERT_EQ(encore.ChargeBase(rep2 + "e.par"), 0);

        const auto comptes = [](const baseQuorix14& b) {
            return std::vector<int32_t>{b.Nbitem(), b.Nbart(), b.Nbocc(), b.Nbform(), b.Fmax(),
                                        b.Nhap(),   b.Nbponct(), b.Nbcle(), b.Nbctnu()};
        };
        EXPECT_EQ(comptes(encore), comptes(base));
        const auto entrees = [](const baseQuorix14& b) {
            std::map<std::pair<QString, int32_t>, int32_t> e;  // (text, kind) -> frequency
            for (int32_t n = 0; n < b.Nbart(); ++n) {
                const int32_t genre = (n >= b.Nbform()) + (n >= b.Nbform() + b.Nbponct())
                                      + (n >= b.Nbform() + b.Nbponct() + b.Nbcle());
                e[{b.RetourneGraphie(n), genre}] = b.RetourneFrq(n);
            }
            return e;
        };
        EXPECT_EQ(entrees(encore), entrees(base));
        for (int32_t p = 0; p < base.Nbitem(); ++p)
            ASSERT_EQ(encore.RetourneGraphieAtPos(p), base.RetourneGraphieAtPos(p)) << p;
    }
}

TEST_F(ExportTexteTest, SectionsFollowTheListJoiningConsecutiveOnesUnderOneHeader)
{
    // x: "a", then "c" and "d" joined (x follows x); y: "b ¶" with the pilcrow as a blank.
    BaseEssai b(QStringLiteral("avant <k=x> a <k=y> b ¶ <k=x> c <t=u> <k=x> d"));
    const baseQuorix14& base = *b.base;
    const int32_t x = b.num("=x"), y = b.num("=y");
    const QString f = chemin("sections.txt");
    // A part listed twice comes twice; a name that is no content writes nothing.
    ASSERT_TRUE(quorix::ExporteSections(base, b.num("@k"), {y, x, -1, x}, f));
    const QString xs = QStringLiteral("\n<k=x>a \n<k=x>c <t=u><k=x>d ");
    EXPECT_EQ(corps(f), QStringLiteral("\n<k=y>b  ") + xs + xs);
    EXPECT_EQ(quorix::ContenusNommes(base, {"y", "x", "nulle", "x"}), (std::vector<int32_t>{y, x, -1, x}));
}

TEST_F(ExportTexteTest, AKeyAtTheEndOfTheTextIsNoSectionAndEndsTheOpenOne)
{
    struct Cas {
        const char* texte;
        const char* contenu;
        const char* attendu;
    };
    const Cas cas[] = {
        {"<k=x> a @k", "=x", "\n<k=x>a "},      // the key is the last item: nothing read past it
        {"a <k=x> b <k=x>", "=x", "\n<k=x>b <k=x>"},  // the content is the last item
        {"a <k=x>", "=x", "\n<k=x>"},           // an empty section
        {"a @k =x", "=x", "\n<k=x>"},
    };
    for (const Cas& c : cas) {
        BaseEssai b(QString::fromLatin1(c.texte));
        const QString f = chemin("fin.txt");
        ASSERT_TRUE(quorix::ExporteSections(*b.base, b.num("@k"), {b.num(QString::fromLatin1(c.contenu))}, f));
        EXPECT_EQ(corps(f), QString::fromLatin1(c.attendu)) << c.texte;
    }
}

TEST_F(ExportTexteTest, AnUnknownKeyTypeGivesAFileWithItsByteOrderMarkOnly)
{
    BaseEssai b(QStringLiteral("<k=x> a"));
    const QString f = chemin("vide.txt");
    ASSERT_TRUE(quorix::ExporteSections(*b.base, b.base->getNumCle(QStringLiteral("absente")), {b.num("=x")}, f));
    EXPECT_EQ(essai::litOctets(f), QByteArray("\xEF\xBB\xBF"));
}

TEST_F(ExportTexteTest, AFileThatCannotBeWrittenIsAFailure)
{
    BaseEssai b(QStringLiteral("<k=x> a"));
    const QString f = chemin("absent/dossier/sortie.txt");
    EXPECT_FALSE(quorix::ExporteCorpusTexte(*b.base, f));
    EXPECT_FALSE(quorix::ExporteSections(*b.base, b.num("@k"), {b.num("=x")}, f));
}

// The one-pass writer against the per-name scan, on random texts of two keys whose contents
// repeat, with random name lists (repeats and unknown names included).
TEST_F(ExportTexteTest, OnePassWriterMatchesThePerNameScanOnRandomTexts)
{
    std::mt19937 alea(7);
    const QStringList mots{"a", "b", "c", "¶", ".", "<k=x>", "<k=y>", "<k=z>", "<t=x>", "<t=u>", "@k", "=y"};
    for (int essai = 0; essai < 60; ++essai) {
        QStringList jetons;
        const int longueur = 1 + int(alea() % 40);
        for (int i = 0; i < longueur; ++i)
            jetons << mots[int(alea() % uint32_t(mots.size()))];
        BaseEssai b(jetons.join(u' '));
        const baseQuorix14& base = *b.base;
        std::vector<int32_t> contenus;
        for (int i = int(alea() % 5); i >= 0; --i)
            contenus.push_back(b.num(QStringLiteral("=") + QString(QChar(u'u' + int(alea() % 6)))));
        for (const char* cle : {"@k", "@t"}) {
            const QString f = chemin("alea.txt");
            ASSERT_TRUE(quorix::ExporteSections(base, b.num(QString::fromLatin1(cle)), contenus, f));
            EXPECT_EQ(corps(f), ExportParBalayage(base, b.num(QString::fromLatin1(cle)), contenus))
                << jetons.join(u' ').toStdString() << " / " << cle;
        }
    }
}

TEST_F(ExportTexteTest, ActivePartsInPartOrder)
{
    BaseEssai b(QStringLiteral("<k=z> a <k=x> b <k=y> c"));
    Partition p(b.base.get(), b.num("@k"));
    ASSERT_EQ(p.NbParties, 3);
    p.PartiesActives = {1, 0, 1};
    // Parts come in ascending content entries: x, y, z.
    EXPECT_EQ(quorix::ContenusPartiesActives(p), (std::vector<int32_t>{b.num("=x"), b.num("=z")}));
}

TEST_F(ExportTexteTest, OrderFileGivesTheKeyTypeThenTheTrimmedNonEmptyNames)
{
    const QString f = chemin("ordre.txt");
    essai::ecritOctets(f, "\xEF\xBB\xBF  auteur \r\n\r\n Hugo\r\n   \r\nZola \nHugo");
    quorix::FichierOrdre ordre;
    ASSERT_TRUE(quorix::LitFichierOrdre(f, ordre));
    EXPECT_EQ(ordre.typeCle, QStringLiteral("auteur"));
    EXPECT_EQ(ordre.parties, (QStringList{"Hugo", "Zola", "Hugo"}));

    // A second file starts afresh, even when its first line is empty.
    essai::ecritOctets(f, "\nHugo\n");
    ASSERT_TRUE(quorix::LitFichierOrdre(f, ordre));
    EXPECT_EQ(ordre.typeCle, QString());
    EXPECT_EQ(ordre.parties, QStringList{"Hugo"});
    EXPECT_FALSE(quorix::LitFichierOrdre(chemin("absent.txt"), ordre));
    EXPECT_TRUE(ordre.parties.isEmpty());
}
