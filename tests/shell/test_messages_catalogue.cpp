// The message file that the build generates from resources/messages.tsv, against the
// catalogue it comes from and against the message numbers the code asks for.

#include "KVXE2userlang.h"
#include "TexteUtf8.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// The place of a code serves as a column index: language l owns fields 2 * l and 2 * l + 1 of a
// catalogue line, so ZH at place 8 has fields 16 and 17. The order must stay that of the header of
// messages.tsv and of bebal.xtx.
const QStringList kCodes = {"FR", "EN", "IT", "ES", "DE", "PT", "GR", "AR", "ZH", "RU", "JP", "DB"};

QString CheminBebal()
{
    return QStringLiteral(QUORIX_BUILD_BIN "/Q5Workspace/config/bebal.xtx");
}

// Message number -> its fields, two per language in the order of kCodes.
std::map<int32_t, QStringList> LitCatalogue()
{
    // Non-fatal EXPECTs here, because gtest's ASSERT macros return without a value and so need a
    // void function.
    QStringList lignes;
    EXPECT_TRUE(quorix::LitLignes(QStringLiteral(QUORIX_SOURCE_DIR "/resources/messages.tsv"), lignes));
    std::map<int32_t, QStringList> catalogue;
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        if (lignes[i].isEmpty())
            continue;
        QStringList champs = lignes[i].split(u'\t');
        const auto numero = quorix::ConvertitEntier(champs.first());
        EXPECT_TRUE(numero.has_value()) << "line " << i + 1;
        champs.removeFirst();
        // A short line is filled up to 24 fields so that the tests can index any language without
        // a bounds check. A line that is too long keeps its extra fields, and the size comparison
        // of the numbering test reports it.
        while (champs.size() < 2 * kCodes.size())
            champs.append(QString());
        // A number that cannot be read lands under key 0, where the numbering test, which expects
        // 1 first, fails as well.
        catalogue[numero.value_or(0)] = champs;
    }
    return catalogue;
}

// Message numbers that the code asks for with a literal number.
std::set<int32_t> NumerosDuCode()
{
    // Only a decimal literal right after the parenthesis is caught: RetourneMessage(12, 0) gives
    // 12, while a call with a variable gives nothing.
    static const QRegularExpression appel(QStringLiteral(R"(RetourneMessage\s*\(\s*(\d+))"));
    std::set<int32_t> numeros;
    const QString dossiers[] = {"base", "engine", "shell", "report", "preparation", "exploration", "statistics", "factorial"};
    for (const QString& dossier : dossiers) {
        QDirIterator it(QStringLiteral(QUORIX_SOURCE_DIR "/") + dossier, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile fichier(it.next());
            if (!fichier.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(fichier.readAll());
            for (auto m = appel.globalMatch(source); m.hasNext();)
                numeros.insert(m.next().captured(1).toInt());
        }
    }
    return numeros;
}

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may count on a
        // filled catalogue and on a generated file that exists.
        catalogue = LitCatalogue();
        ASSERT_FALSE(catalogue.empty());
        ASSERT_TRUE(QFile::exists(CheminBebal())) << "build the bebal target first";
    }

    std::map<int32_t, QStringList> catalogue;
};

TEST_F(Catalogue, TheSourceIsNumberedFromOneWithoutGapsAndHasTheTwelveLanguages)
{
    QStringList entete;
    ASSERT_TRUE(quorix::LitPremieresLignes(QStringLiteral(QUORIX_SOURCE_DIR "/resources/messages.tsv"), 1, entete));
    QStringList attendu{"N"};
    for (const QString& code : kCodes)
        attendu << code + "/0" << code + "/1";
    EXPECT_EQ(entete.value(0).split(u'\t'), attendu);

    // The map is walked in ascending order, so a counter is enough to see a gap: numbers 1, 2, 4
    // fail at 4, where 3 was expected.
    int32_t attenduNumero = 1;
    for (const auto& [numero, champs] : catalogue) {
        EXPECT_EQ(numero, attenduNumero++);
        EXPECT_EQ(champs.size(), 2 * kCodes.size()) << "message " << numero;
    }
}

TEST_F(Catalogue, EachMessageIsCompleteInEveryLanguageOrUnused)
{
    const qsizetype db = 2 * kCodes.indexOf("DB");
    for (const auto& [numero, champs] : catalogue) {
        // These bracketed texts keep the line of an unused message from being blank, and a blank
        // line would end the table when the file is loaded.
        EXPECT_EQ(champs[db], QStringLiteral("[%1/0]").arg(numero));
        EXPECT_EQ(champs[db + 1], QStringLiteral("[%1/1]").arg(numero));
        // A text made only of blanks counts as missing. The total must be 0, for an unused
        // message, or 22, the full set without DB.
        qsizetype remplis = 0;
        for (qsizetype i = 0; i < db; ++i) {
            remplis += champs[i].trimmed().isEmpty() ? 0 : 1;
            // Texts are joined to others with their own blanks, but hold no control character.
            const bool controle = std::any_of(champs[i].cbegin(), champs[i].cend(), [](QChar c) { return c.unicode() < u' '; });
            EXPECT_FALSE(controle) << "message " << numero << ", " << kCodes[i / 2].toStdString();
        }
        EXPECT_TRUE(remplis == 0 || remplis == db)
            << "message " << numero << ": " << remplis << " of " << db << " texts";
    }
}

TEST_F(Catalogue, TheGeneratedFileLoadsEveryLanguageAsTheSourceSaysIt)
{
    KVXE2userlang table(CheminBebal());
    ASSERT_EQ(table.ChargeListeLangues(), kCodes.size());
    ASSERT_EQ(table.Langues(), kCodes);
    for (qsizetype l = 0; l < kCodes.size(); ++l) {
        ASSERT_EQ(table.ChoisitLangue(kCodes[l]), l);
        ASSERT_EQ(table.NombreMessages(), static_cast<int32_t>(catalogue.size()));
        for (const auto& [numero, champs] : catalogue) {
            EXPECT_EQ(table.RetourneMessage(numero, 0), champs[2 * l]) << kCodes[l].toStdString() << " " << numero;
            EXPECT_EQ(table.RetourneMessage(numero, 1), champs[2 * l + 1]) << kCodes[l].toStdString() << " " << numero;
        }
    }
}

TEST_F(Catalogue, EveryNumberTheCodeAsksForHasFrenchAndEnglishTexts)
{
    KVXE2userlang francais(CheminBebal());
    KVXE2userlang anglais(CheminBebal());
    francais.ChargeListeLangues();
    anglais.ChargeListeLangues();
    ASSERT_EQ(francais.ChoisitLangue("FR"), 0);
    ASSERT_EQ(anglais.ChoisitLangue("EN"), 1);
    const std::set<int32_t> numeros = NumerosDuCode();
    for (int32_t numero : numeros) {
        EXPECT_TRUE(catalogue.count(numero)) << "message " << numero << " is not in the catalogue";
        for (const KVXE2userlang* table : {&francais, &anglais}) {
            EXPECT_FALSE(table->RetourneMessage(numero, 0).isEmpty()) << "message " << numero << "/0";
            EXPECT_FALSE(table->RetourneMessage(numero, 1).isEmpty()) << "message " << numero << "/1";
        }
    }
}

}  // namespace

// The generated file passes the start-up check; each way of damaging it is caught.
TEST_F(Catalogue, TheStartUpCheckCatchesACutShiftedOrGarbledFile)
{
    QFile source(CheminBebal());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QList<QByteArray> lignes = source.readAll().split('\n');  // each keeps its CR
    ASSERT_GT(lignes.size(), 100);
    const auto assemble = [](QList<QByteArray> l) { return l.join('\n'); };
    const qsizetype dernier = lignes.size() - 2;  // the last line, before the empty piece at the end
    QList<QByteArray> echange = lignes;
    // Messages start at index 2, so these are messages 39 and 40. The number of lines and their
    // fields stay right; only the order is wrong.
    echange.swapItemsAt(40, 41);
    QList<QByteArray> moins = lignes;
    moins.removeAt(50);
    QList<QByteArray> blanc = lignes;
    // Loading the texts would simply stop here and keep the 58 messages at indexes 2 to 59.
    blanc.insert(60, "  \r");
    QList<QByteArray> compte = lignes;
    // Loading does not depend on this second line, as the table tests show with their own filler
    // there, but the start-up check does.
    compte[1] = "no count\r";
    QList<QByteArray> champ = lignes;
    // Field k moves to 2 * k, so the first EN text would leave field 2 for field 4.
    champ[30].replace('\t', "\t\t");
    struct Cas {
        const char* nom;
        QByteArray octets;
        bool intact;
    };
    // Losing just the final CR LF is accepted. The cut at the end drops the last ten lines whole,
    // so each line that remains is still well formed.
    const Cas cas[] = {
        {"as generated", assemble(lignes), true},
        {"without its last line end", assemble(lignes).chopped(2), true},
        {"cut at its end", assemble(lignes.mid(0, dernier - 9)), false},
        {"cut inside a line", assemble(lignes).left(assemble(lignes).size() / 2), false},
        {"two lines swapped", assemble(echange), false},
        {"a line lost", assemble(moins), false},
        {"a blank line inside", assemble(blanc), false},
        {"no count", assemble(compte), false},
        {"fields shifted", assemble(champ), false},
    };
    QTemporaryDir dossier;
    for (const Cas& c : cas) {
        const QString chemin = dossier.filePath(QStringLiteral("bebal.xtx"));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.octets);
        f.close();
        KVXE2userlang table(chemin);
        QString raison;
        EXPECT_EQ(table.VerifieFichier(&raison), c.intact) << c.nom << ": " << raison.toStdString();
        EXPECT_EQ(raison.isEmpty(), c.intact) << c.nom;
    }
    // Called without an argument: the reason is optional.
    KVXE2userlang absent(dossier.filePath(QStringLiteral("absent.xtx")));
    EXPECT_FALSE(absent.VerifieFichier());
}
