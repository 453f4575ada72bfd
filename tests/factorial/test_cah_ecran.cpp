// The clustering windows on an ordinary screen (1280 x 800) in French, English, German and
// Russian: the dendrogram in the main window, the parameter dialog and a class's form list.

#include "CAHEssai.h"
#include "../MiseEnPageEssai.h"

#include "KVXE2userlang.h"
#include "TFenGrapheCAHListeFormes.h"
#include "TFenParamCAHformes.h"

namespace {

// One language code is one run: the fixture starts the program, then the test opens a base,
// chooses key k and goes through the correspondence analysis before the clustering. The parameter
// dialog, the main window with its dendrogram and a class's form list each pass the same layout
// check, which returns a list of defects that must be empty.
class EcranCAH : public essai::ProgrammeCAH, public ::testing::WithParamInterface<const char*> {};

}  // namespace

TEST_P(EcranCAH, TheClusteringWindowsFitTheScreenWithTheirCaptionsWhole)
{
    ASSERT_TRUE(fen->ChoisitLangueMenu(QLatin1String(GetParam())));
    fen->resize(1280, 800);
    fen->show();
    OuvreBase(essai::CorpusQuatreParties());
    Choisira(QStringLiteral("k"));
    fen->boutonImagePartitionClick();
    AnalyseMoteur();
    TFenParamCAHformes* dialogue = nullptr;
    // The cast to a reference throws if another kind of dialog comes up here, so an unexpected
    // dialog cannot be accepted in its place.
    modaux.autres = [&](QDialog& d) {
        dialogue = &dynamic_cast<TFenParamCAHformes&>(d);
        d.show();
        EXPECT_EQ(essai::DefautsMiseEnPage(&d).join(u'\n').toStdString(), "") << "dialog";
        dialogue->BitBtnOKClick();
        return d.result();
    };
    fen->boutonImageCAHClick();
    ASSERT_EQ(boites, QStringList());
    auto* d = qobject_cast<TFenGrapheCAHformes*>(fen->Pages().Dendrogramme(2));
    ASSERT_NE(d, nullptr);
    essai::AttendMiseEnPage();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(fen->size(), QSize(1280, 800));
    EXPECT_LE(fen->minimumSizeHint().width(), 1280);
    EXPECT_LE(fen->minimumSizeHint().height(), 800);
    EXPECT_EQ(essai::DefautsMiseEnPage(fen.get()).join(u'\n').toStdString(), "") << "dendrogram";

    // Registered before the double click below, which brings up the list.
    modaux.Pour<TFenGrapheCAHListeFormes>([](TFenGrapheCAHListeFormes& liste) {
        liste.show();
        EXPECT_LE(liste.width(), 1280);
        EXPECT_EQ(essai::DefautsMiseEnPage(&liste).join(u'\n').toStdString(), "") << "form list";
    });
    // The double click takes no position, so the press at (40, 70) comes first.
    d->SurfaceCAHformesMouseDown({40, 70});
    d->SurfaceCAHformesDblClick();
    modaux.Oublie<TFenGrapheCAHListeFormes>();
}

INSTANTIATE_TEST_SUITE_P(Langues, EcranCAH, ::testing::Values("FR", "EN", "DE", "RU"));
