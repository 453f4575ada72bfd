// The message table as it reads bebal.xtx: header, variants, the end of the table, selection.

#include "BrouillageMessages.h"
#include "KVXE2userlang.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An aggregate, so that a test can write Ecrit({header, lines}) and give the line end and the byte
// order mark only where they matter.
struct Fichier {
    QString entete;
    QStringList lignes;  // message lines, fields separated by tabs, texts in clear
    QByteArray finLigne = "\r\n";
    bool marqueOrdre = true;
};

// The header goes in clear, and a filler takes the second line, which the table skips. Message
// fields are scrambled one by one after the split, so the tabs between them remain separators.
QByteArray Contenu(const Fichier& f)
{
    QByteArray octets = f.marqueOrdre ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    octets += f.entete.toUtf8() + f.finLigne + "ligne ignoree" + f.finLigne;
    for (const QString& ligne : f.lignes) {
        // Blank lines go in as they are: scrambling would make them text.
        if (ligne.trimmed().isEmpty()) {
            octets += ligne.toUtf8() + f.finLigne;
            continue;
        }
        QStringList champs = ligne.split(u'\t');
        for (QString& c : champs)
            c = quorix::BrouilleMessage(c);
        octets += champs.join(u'\t').toUtf8() + f.finLigne;
    }
    return octets;
}

class TableMessages : public ::testing::Test {
protected:
    // Writing again under the same name replaces the file, which lets a test change it behind a
    // live table. The QFile closes when it goes out of scope, so the caller gets the path of a
    // complete file.
    QString Ecrit(const Fichier& f, const QString& nom = QStringLiteral("bebal.xtx"))
    {
        const QString chemin = dossier.filePath(nom);
        QFile fichier(chemin);
        EXPECT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichier.write(Contenu(f));
        return chemin;
    }

    QTemporaryDir dossier;
};

const QString kEntete = QStringLiteral("FR\tFrançais\tEN\tEnglish\t");

TEST_F(TableMessages, HeaderListsACodeOnlyWhenATabFollowsIt)
{
    struct Cas {
        QString entete;
        QStringList codes;
    };
    // Codes sit in the even fields 0, 2, 4, with names between them. A final EN without a tab is
    // not listed, while an empty code or an empty name is accepted. "FR" alone gives an empty list
    // and the count 0, not -1, as the file could be read.
    const Cas cas[] = {
        {QStringLiteral("FR\tx\tEN\ty\t"), {"FR", "EN"}},
        {QStringLiteral("FR\tx\tEN\ty"), {"FR", "EN"}},
        {QStringLiteral("FR\tx\tEN\t"), {"FR", "EN"}},
        {QStringLiteral("FR\tx\tEN"), {"FR"}},
        {QStringLiteral("FR\t\tEN\t\tDB\t"), {"FR", "EN", "DB"}},
        {QStringLiteral("\t\tEN\t"), {"", "EN"}},
        {QStringLiteral("FR"), {}},
        {QString(), {}},
    };
    for (const Cas& c : cas) {
        KVXE2userlang table(Ecrit({c.entete, {}}));
        EXPECT_EQ(table.ChargeListeLangues(), c.codes.size()) << c.entete.toStdString();
        EXPECT_EQ(table.Langues(), c.codes) << c.entete.toStdString();
    }
}

TEST_F(TableMessages, EveryLineEndAndAnOptionalByteOrderMarkReadTheSame)
{
    const QByteArray fins[] = {"\r\n", "\n", "\r"};
    for (const QByteArray& fin : fins) {
        for (bool marque : {true, false}) {
            // The empty second field of the Fermer line must keep its place, or its EN texts would
            // move from fields 2 and 3 to 1 and 2.
            KVXE2userlang table(Ecrit({kEntete, {"Ouvrir\tOuvrir une base\tOpen\tOpen a base", "Fermer\t\tClose\tClose it"}, fin, marque}));
            ASSERT_EQ(table.ChargeListeLangues(), 2);
            EXPECT_EQ(table.Langues(), QStringList({"FR", "EN"}));
            ASSERT_EQ(table.ChoisitLangue("EN"), 1);
            EXPECT_EQ(table.NombreMessages(), 2);
            EXPECT_EQ(table.RetourneMessage(1, 0), "Open");
            EXPECT_EQ(table.RetourneMessage(1, 1), "Open a base");
            EXPECT_EQ(table.RetourneMessage(2, 1), "Close it");
        }
    }
}

TEST_F(TableMessages, ShortLinesAndOutOfRangeNumbersGiveEmptyTexts)
{
    KVXE2userlang table(Ecrit({kEntete,
                               {
                                   "a\tb\tc",         // 1: three fields, EN variant 1 missing
                                   "a\tb",            // 2: nothing for EN
                                   "a\tb\tc\t",       // 3: the empty last field is dropped
                                   "a\tb\t\td",       // 4: an empty inner field counts
                                   "a\tb\tc\td\te",   // 5: fields past the languages are ignored
                                   "é\tβ\t漢字\t😀x", // 6: any text, surrogate pairs included
                               }}));
    ASSERT_EQ(table.ChargeListeLangues(), 2);
    ASSERT_EQ(table.ChoisitLangue("EN"), 1);
    ASSERT_EQ(table.NombreMessages(), 6);
    struct Cas {
        int32_t numero;
        int32_t variante;
        QString texte;
    };
    // Variant 0 gives the first text; the other values tried, 7 and -1 included, give the second.
    // Numbers run from 1 to NombreMessages(), and INT32_MIN and INT32_MAX take the range check to
    // the ends of the type.
    const Cas cas[] = {
        {1, 0, "c"}, {1, 1, ""}, {2, 0, ""}, {2, 1, ""}, {3, 0, "c"}, {3, 1, ""}, {4, 0, ""},
        {4, 1, "d"}, {5, 0, "c"}, {5, 1, "d"}, {6, 0, "漢字"}, {6, 1, "😀x"}, {6, 7, "😀x"},
        {6, -1, "😀x"}, {0, 0, ""}, {0, 1, ""}, {7, 0, ""}, {7, 1, ""}, {-1, 0, ""},
        {INT32_MIN, 1, ""}, {INT32_MAX, 0, ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(table.RetourneMessage(c.numero, c.variante), c.texte) << c.numero << "/" << c.variante;

    ASSERT_EQ(table.ChoisitLangue("FR"), 0);
    EXPECT_EQ(table.RetourneMessage(2, 0), "a");
    EXPECT_EQ(table.RetourneMessage(2, 1), "b");
    EXPECT_EQ(table.RetourneMessage(6, 1), "β");
}

TEST_F(TableMessages, ABlankLineEndsTheTable)
{
    // Tabs count as blank too, so a line of empty fields ends the table, and "trois" behind it
    // does not become message 3.
    const QString blancs[] = {"", "   ", "\t\t", " \t "};
    for (const QString& blanc : blancs) {
        KVXE2userlang table(Ecrit({kEntete, {"un\t\tone\t", "deux\t\ttwo\t", blanc, "trois\t\tthree\t"}}));
        table.ChargeListeLangues();
        ASSERT_EQ(table.ChoisitLangue("FR"), 0);
        EXPECT_EQ(table.NombreMessages(), 2);
        EXPECT_EQ(table.RetourneMessage(2, 0), "deux");
        EXPECT_EQ(table.RetourneMessage(3, 0), "");
    }
}

TEST_F(TableMessages, AnAbsentCodeKeepsThePreviousTexts)
{
    const QString chemin = Ecrit({kEntete, {"oui\t\tyes\t"}});
    KVXE2userlang table(chemin);
    table.ChargeListeLangues();
    EXPECT_TRUE(table.TrouveLangue("EN"));
    EXPECT_FALSE(table.TrouveLangue("en"));
    EXPECT_FALSE(table.TrouveLangue("DE"));
    ASSERT_EQ(table.ChoisitLangue("EN"), 1);

    // The failed choice sets the current language to -1 but leaves the EN texts in place, so a
    // caller must look at the returned value to know that the texts are not those it asked for.
    EXPECT_EQ(table.ChoisitLangue("DE"), -1);
    EXPECT_EQ(table.LangueCourante(), -1);
    EXPECT_EQ(table.RetourneMessage(1, 0), "yes");

    // Each selection rereads the file.
    Ecrit({kEntete, {"non\t\tno\t"}});
    EXPECT_EQ(table.ChoisitLangue("EN"), 1);
    EXPECT_EQ(table.RetourneMessage(1, 0), "no");
}

TEST_F(TableMessages, WithADuplicatedCodeTheLastOneWins)
{
    // FR stands at indexes 0 and 2. The higher one is kept, and its first text is field 2 * 2 = 4,
    // "c".
    KVXE2userlang table(Ecrit({QStringLiteral("FR\t\tEN\t\tFR\t"), {"a\t\tb\t\tc\t"}}));
    ASSERT_EQ(table.ChargeListeLangues(), 3);
    EXPECT_EQ(table.ChoisitLangue("FR"), 2);
    EXPECT_EQ(table.RetourneMessage(1, 0), "c");
}

TEST_F(TableMessages, AFileThatCannotBeOpenedLeavesTheTableEmptyAndSaysSo)
{
    KVXE2userlang table(dossier.filePath("absent.xtx"));
    // -1 tells an unreadable file from one whose header lists no code, which gives 0.
    EXPECT_EQ(table.ChargeListeLangues(), -1);
    EXPECT_TRUE(table.Langues().isEmpty());
    EXPECT_EQ(table.ChoisitLangue("FR"), -1);
    EXPECT_EQ(table.RetourneMessage(1, 0), "");

    // A file that disappears after its header was read: the texts already loaded stay.
    const QString chemin = Ecrit({kEntete, {"oui\t\tyes\t"}}, "parti.xtx");
    KVXE2userlang parti(chemin);
    parti.ChargeListeLangues();
    ASSERT_EQ(parti.ChoisitLangue("FR"), 0);
    // Fatal, because with the file still there the EN choice would succeed and the loss would go
    // untested.
    ASSERT_TRUE(QFile::remove(chemin));
    EXPECT_EQ(parti.ChoisitLangue("EN"), -1);
    EXPECT_EQ(parti.RetourneMessage(1, 0), "oui");
}

TEST(BrouillageMessages, ScramblesReversiblyWithoutSeparators)
{
    // Beyond ordinary text, the list holds delicate UTF-16: characters written as surrogate pairs,
    // a high surrogate on its own and the noncharacter U+FFFF.
    const QString textes[] = {
        "", "a", "Ouverture d'une base Quorix", "Éléments ~ \\ | ñ ß", "Ελληνικά Pусский العربية 中国 日本",
        "😀 un 𝄞 deux", QString(QChar(0xD800)), "\xef\xbf\xbf end",
    };
    for (const QString& texte : textes) {
        const QString brouille = quorix::BrouilleMessage(texte);
        EXPECT_EQ(quorix::DebrouilleMessage(brouille), texte) << texte.toStdString();
        EXPECT_EQ(brouille.size(), texte.size());
        // A tab or a line end inside a scrambled text would split its field or its line when the
        // file is read back.
        EXPECT_FALSE(brouille.contains(u'\t') || brouille.contains(u'\r') || brouille.contains(u'\n'));
        if (texte.size() > 1) {
            EXPECT_NE(brouille, texte);
        }
        // Surrogate pairs stay whole, so the scrambled text is as valid as the clear one.
        EXPECT_EQ(QString::fromUtf8(brouille.toUtf8()) == brouille, QString::fromUtf8(texte.toUtf8()) == texte);
    }
}

}  // namespace
