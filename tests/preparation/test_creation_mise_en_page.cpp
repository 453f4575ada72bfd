// The corpus creation window, its encoding chooser and the corpus memo on an ordinary screen
// (1280 x 800), with the texts of the installed message file in French, English, German and
// Russian: nothing wider or taller than the screen, no caption cut.
#include "HoteEssai.h"
#include "../FichiersEssai.h"
#include "../MiseEnPageEssai.h"

#include "KVXE2userlang.h"
#include "ModeleCreationCorpus.h"
#include "TFenCreerCorpus.h"
#include "TFenMemoCorpusPar.h"
#include "TFormDialogRemplEncodage.h"

#include <QScreen>
#include <QTableView>
#include <QTableWidget>

namespace {

class HoteLangue : public essai::HoteEssai {
public:
    explicit HoteLangue(const char* langue)
        : table(QStringLiteral(QUORIX_BUILD_BIN "/Q5Workspace/config/bebal.xtx"))
    {
        table.ChargeListeLangues();
        EXPECT_GE(table.ChoisitLangue(QLatin1String(langue)), 0);
    }
    const InterfaceMessages* Messages() const override { return &table; }
    KVXE2userlang table;
};

class MiseEnPageCreation : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { essai::AppEssai(); }
    static void VerifieFenetre(QWidget& fen, const char* etape)
    {
        SCOPED_TRACE(etape);
        fen.show();
        essai::AttendMiseEnPage();
        EXPECT_LE(fen.width(), 1280);
        EXPECT_LE(fen.height(), 800);
        EXPECT_LE(fen.minimumSizeHint().width(), 1280);
        EXPECT_LE(fen.minimumSizeHint().height(), 800);
        EXPECT_EQ(essai::DefautsMiseEnPage(&fen).join(u'\n').toStdString(), "");
    }
};

}  // namespace

TEST_P(MiseEnPageCreation, EveryWindowFitsTheScreen)
{
    HoteLangue hote(GetParam());
    for (int32_t mode : {0, 1}) {
        TFenCreerCorpus fen(nullptr, mode, hote);
        VerifieFenetre(fen, mode == 0 ? "folder" : "other format");
    }

    // With its rows, one of them giving a long reason and a binary file whose encoding the
    // detector cannot tell: every reason is read whole in the list as it shows.
    const QString d = hote.rep + "textes/";
    essai::ecritOctets(d + "un.txt", "texte");
    essai::ecritOctets(d + "deux.txt", "\xE9t\xE9");
    QByteArray binaire;
    for (int i = 0; i < 4000; ++i)
        binaire += char((i * 37 + 11) % 256);
    essai::ecritOctets(d + "image.txt", binaire);
    TFenCreerCorpus fen(nullptr, 0, hote);
    hote.utilisateur.dossier = [&](const QString&, const QString&) { return d; };
    fen.BtnSelecRepertoireClick();
    fen.BtnDetecterEncoClick();
    fen.Modele().FixeEncodage(0, QStringLiteral("UTF-8"));
    fen.Modele().FixeEncodage(2, QStringLiteral("UTF-8"));
    fen.ButtonTranscoderFichClick();
    ASSERT_FALSE(fen.Modele().Raison(0).isEmpty());  // deux.txt is not UTF-8
    ASSERT_FALSE(fen.Modele().Raison(1).isEmpty());  // image.txt: no encoding detected
    VerifieFenetre(fen, "rows");
    // The window grows for them as far as its screen lets it (the test's screen is 800 wide).
    const QFontMetrics mesure(fen.GrdFichiers->font());
    const bool ecranPlein = fen.width() >= fen.screen()->availableGeometry().width();
    for (int i = 0; i < fen.Modele().NbFichiers(); ++i) {
        const QModelIndex copie = fen.Modele().index(i, ModeleCreationCorpus::ColUtf8);
        const QRect cellule = fen.GrdFichiers->visualRect(copie);
        if (!ecranPlein) {
            EXPECT_LE(cellule.right(), fen.GrdFichiers->viewport()->width()) << i;
        }
        EXPECT_GE(cellule.width(), mesure.horizontalAdvance(copie.data().toString())) << copie.data().toString().toStdString();
    }

    TFormDialogRemplEncodage choix(nullptr, hote.encodages);
    VerifieFenetre(choix, "encoding chooser");

    InfosMemoCorpus infos;
    infos.messages = hote.Messages();
    infos.nomCourtBase = QStringLiteral("roman");
    infos.dossierBase = hote.rep + "bases/roman/";
    QDir().mkpath(infos.dossierBase);
    essai::ecritOctets(infos.dossierBase + "roman.par",
                       "Q5.10 roman\r\n123456 30 100000 25 9 14 3 1 1 \r\n.,:;!?/_-\"'()[]{}$\r\n\xC2\xA7\r\n");
    for (int32_t taille : {12, 20}) {
        infos.taillePoliceInterface = taille;
        TFenMemoCorpusPar memo(nullptr, infos);
        ASSERT_TRUE(memo.ParLu());
        VerifieFenetre(memo, taille == 12 ? "memo" : "memo in a large font");
        // Twelve rows without scrolling, the values whole.
        QTableWidget* grille = memo.StringGridFiche;
        EXPECT_LE(grille->rowViewportPosition(11) + grille->rowHeight(11), grille->viewport()->height());
        for (int r = 0; r < grille->rowCount(); ++r) {
            for (int c : {1, 2}) {
                const QTableWidgetItem* v = grille->item(r, c);
                EXPECT_LE(grille->fontMetrics().horizontalAdvance(v->text()), grille->columnWidth(c)) << r;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Langues, MiseEnPageCreation, ::testing::Values("FR", "EN", "DE", "RU"));

