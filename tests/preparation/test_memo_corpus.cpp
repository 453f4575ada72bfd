// The corpus memo on a .par file written here by hand.
#include "HoteEssai.h"
#include "../FichiersEssai.h"

#include "TFenMemoCorpusPar.h"

#include <QLabel>
#include <QTableWidget>

namespace {

// The message table and the temporary folder are members, so they outlive the windows a test
// builds: infos() hands over a bare pointer to the table.
class MemoCorpus : public ::testing::Test {
protected:
    void SetUp() override { essai::AppEssai(); }
    InfosMemoCorpus infos(const QString& nom)
    {
        InfosMemoCorpus i;
        i.messages = &messages;
        i.nomCourtBase = nom;
        // The path is only composed here. A test that wants a .par file has to create the folder
        // first, and leaving it out is how the unreadable case is made.
        i.dossierBase = dossier.path() + QStringLiteral("/bases/roman/");
        i.dureeSegmentation = QStringLiteral("00:00:03");
        return i;
    }
    // A missing item reads as an empty string, so a comparison with "" does not tell an empty cell
    // from an absent one.
    static QString cellule(const TFenMemoCorpusPar& fen, int ligne, int colonne)
    {
        const QTableWidgetItem* item = fen.StringGridFiche->item(ligne, colonne);
        return item ? item->text() : QString();
    }
    QTemporaryDir dossier;
    essai::MessagesNumeros messages;
};

}  // namespace

TEST_F(MemoCorpus, RowsOfTheParFileWithTheLastDuration)
{
    InfosMemoCorpus i = infos(QStringLiteral("roman"));
    i.parametrage = true;
    QDir().mkpath(i.dossierBase);
    // A byte order mark precedes the header and blanks surround the form delimiters; neither may
    // reach the grid, hence ".,;" in row 0. The nine numbers of the second line then fill rows 2
    // to 10 in file order, 120 first, and the duration in row 11 comes from the caller, not from
    // the file.
    essai::ecritOctets(i.dossierBase + "roman.par",
                       "\xEF\xBB\xBFQ5.10 roman\r\n120 30 100 25 9 14 3 1 1 \r\n .,; \r\n\xC2\xA7\r\n");
    TFenMemoCorpusPar fen(nullptr, i);
    EXPECT_TRUE(fen.ParLu());
    EXPECT_EQ(fen.windowTitle(), "Corpus");
    EXPECT_EQ(fen.StringGridFiche->rowCount(), 12);
    const std::pair<const char*, const char*> lignes[] = {
        {"[41]", ".,;"}, {"[165]", "\xC2\xA7"}, {"[143]", "120"}, {"[171]", "30"}, {"[108]", "100"}, {"[109]", "25"},
        {"[115]", "9"},  {"[110]", "14"},       {"[58]", "3"},    {"[332]", "1"},  {"[333]", "1"},   {"[298]", "00:00:03"}};
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(cellule(fen, r, 0), "") << r;
        EXPECT_EQ(cellule(fen, r, 1), QString::fromUtf8(lignes[r].first)) << r;
        EXPECT_EQ(cellule(fen, r, 2), QString::fromUtf8(lignes[r].second)) << r;
    }
    EXPECT_EQ(fen.StringGridFiche->item(0, 2)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(fen.LabelCorpus->text(), "[150]");
    EXPECT_EQ(fen.LabelCorpus2->text(), "roman");
    EXPECT_EQ(fen.LabelChemin->text(), "[338]");
    // The folder is longer than 30 characters: its first 30 and "...", the whole path as hint.
    ASSERT_GT(i.dossierBase.size(), 30);
    EXPECT_EQ(fen.LabelChemin2->text(), i.dossierBase.left(30) + "...");
    EXPECT_EQ(fen.LabelChemin2->toolTip(), i.dossierBase + "roman.par");
    // Through the set-up page: the text picture, the name in blue.
    EXPECT_FALSE(fen.ImageCorpusTexte->isHidden());
    EXPECT_TRUE(fen.ImageCorpusBase->isHidden());
    // The colour follows parametrage alone: the same base is shown again below with the flag off
    // and its name turns green.
    EXPECT_EQ(fen.LabelCorpus2->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    i.parametrage = false;
    TFenMemoCorpusPar base(nullptr, i);
    EXPECT_TRUE(base.ImageCorpusTexte->isHidden());
    EXPECT_FALSE(base.ImageCorpusBase->isHidden());
    EXPECT_EQ(base.LabelCorpus2->palette().color(QPalette::WindowText), QColor(0, 128, 0));
}

TEST_F(MemoCorpus, NoBaseReadsNothingAndAnUnreadableParIsSaid)
{
    // Both names mean that there is no base. ParLu() is then true although no file exists, the
    // counts stay at 0, the delimiters stay empty and the duration is still shown.
    for (const char* nom : {"0", ""}) {
        TFenMemoCorpusPar fen(nullptr, infos(QLatin1String(nom)));
        EXPECT_TRUE(fen.ParLu()) << nom;
        EXPECT_EQ(cellule(fen, 2, 2), "0");
        EXPECT_EQ(cellule(fen, 0, 2), "");
        EXPECT_EQ(cellule(fen, 11, 2), "00:00:03");
    }
    // With a real name the same absent folder is a failure, and the error text ends with the path
    // that was tried.
    TFenMemoCorpusPar absente(nullptr, infos(QStringLiteral("roman")));
    EXPECT_FALSE(absente.ParLu());
    EXPECT_EQ(absente.Erreur(), "[575] " + absente.CheminPar());
}
