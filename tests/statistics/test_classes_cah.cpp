// The clustering tab's own class boxes: ten whatever the class file holds, and a click that
// opens one form-group window on the class record of the box clicked.

#include "StatPartEssai.h"
#include "../FichiersEssai.h"

#include "Corpus.h"
#include "ModeleTermes.h"
#include "SurfaceClassesCAH.h"
#include "TFenSelecFormes.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Forms: le 0 (frequency 3), chat 1 (2), chien 2, dort 3; the key k cuts parts x, y and z.
const QString kTexte = QStringLiteral("<k=x> le chat <k=y> le chien le <k=z> chat dort");

// Opens the partition window on kTexte and works directly on its class surface. The class file
// lives in a temporary tools folder, so each test decides what it holds, or leaves it out.
class ClassesCAH : public essai::StatPartTest {
protected:
    void SetUp() override
    {
        StatPartTest::SetUp();
        ASSERT_TRUE(outils.isValid());
        essai::HoteStatPartEssai hote;
        // The path is worked out when the window asks for it, with the final slash that file names
        // are appended to.
        hote.dossierOutils = [this] { return outils.path() + u'/'; };
        hote.registre = &corpus;
        Ouvre(kTexte, hote);
        // The base exists once Ouvre has run, so the registry is filled afterwards. The host holds
        // a pointer to the registry, so the window finds the base from here on.
        corpus.AjouteBase(base->base.get());
        // Owned by the window: the pointer must not be used once fen has been reset.
        surface = fen->SurfaceCAHformes;
        surface->resize(300, 600);
    }
    void TearDown() override
    {
        fen.reset();
        StatPartTest::TearDown();
    }
    // The class file: its count, then the records.
    void Classes(const QByteArray& texte) { essai::ecritOctets(outils.path() + "/ClassFormes.txt", texte); }
    // Calls the painting method on an image, so no window has to be shown. The tests paint before
    // they click or read the corners.
    QImage Peint()
    {
        QImage image(surface->size(), QImage::Format_RGB32);
        QPainter p(&image);
        surface->SurfaceCAHformesPaint(p);
        return image;
    }
    // Needs an open group window, so call it after a click: the pointer is not checked.
    std::vector<int32_t> Termes() const
    {
        std::vector<int32_t> t;
        const ListeTermes& l = surface->FenetreGroupe()->Termes();
        for (int32_t i = 0; i < l.Taille(); ++i)
            t.push_back(l.Terme(i));
        return t;
    }

    QTemporaryDir outils;
    Corpus corpus;
    SurfaceClassesCAH* surface = nullptr;
};

// After the count line, the fifth number of a record says how many terms follow. Record 4
// announces four: 3, 1, 3 and 99, a repeat and an unknown entry. Record 11 lies beyond the ten
// boxes.
const QByteArray kOnze = "11 0\n"
                         "1 0.5 0 0 1 0\n2 0.5 0 0 1 1\n3 0.5 0 0 1 2\n"
                         "4 0.5 0 0 4 3 1 3 99\n"
                         "5 0 0 0 0\n6 0 0 0 0\n7 0 0 0 0\n8 0 0 0 0\n9 0 0 0 0\n10 0 0 0 0\n"
                         "11 1.5 0 0 2 2 0\n";

}  // namespace

TEST_F(ClassesCAH, TenBoxesWhateverTheFileAndAPitchThatFollowsTheHeight)
{
    // The expected pitches agree with (height - 100) / 10: 600 gives 50, 400 gives 30 and 150
    // gives 5.
    for (const auto& [hauteur, pas] : {std::pair{600, 50}, {400, 30}, {150, 5}}) {
        surface->resize(300, hauteur);
        const QImage image = Peint();
        EXPECT_EQ(surface->Pas(), pas);
        ASSERT_EQ(surface->Coins().size(), 10u);
        EXPECT_EQ(surface->Coins()[3], QPoint(80, 100 + 3 * pas));
        EXPECT_EQ(surface->Boites()[3].size(), QSize(100, 30));
        // Framed in maroon on a light yellow ground.
        EXPECT_EQ(image.pixelColor(130, 100 + 9 * pas + 2), QColor(128, 0, 0));
        EXPECT_EQ(image.pixelColor(40, 50), QColor(255, 255, 204));
    }
}

TEST_F(ClassesCAH, AClickOpensTheGroupOfTheBoxsRecordMarkedUntilTheNextPainting)
{
    Classes(kOnze);
    Peint();
    // Box 3's corners count as inside.
    EXPECT_EQ(surface->SurfaceCAHformesMouseDown({180, 280}), 3);
    EXPECT_EQ(surface->BoiteMarquee(), 3);
    TFenSelecFormes* groupe = surface->FenetreGroupe();
    ASSERT_NE(groupe, nullptr);
    EXPECT_TRUE(groupe->isWindow());
    EXPECT_FALSE(groupe->windowFlags() & Qt::WindowStaysOnTopHint);
    // The fourth record: 3, 1 and 3 again give two terms; 99 names no entry of the base.
    EXPECT_EQ(Termes(), (std::vector<int32_t>{3, 1}));
    // The name counts from 1 while boxes count from 0.
    EXPECT_EQ(groupe->EdNomGrp->text(), QStringLiteral("Classe_4"));
    EXPECT_EQ(groupe->Modele->rowCount(), 2);

    QImage image = Peint();
    // The point is the middle of box 3. The first painting after the click shows it yellow and
    // drops the mark, so the second does not.
    EXPECT_EQ(image.pixelColor(130, 265), QColor(255, 255, 0));
    image = Peint();
    EXPECT_NE(image.pixelColor(130, 265), QColor(255, 255, 0));
    EXPECT_EQ(surface->BoiteMarquee(), -1);
}

TEST_F(ClassesCAH, AClickOffTheBoxesTakesTheEleventhRecordIfThereIsOne)
{
    Classes(kOnze);
    Peint();
    // A click outside gives 10, one past the last box, and that index picks the eleventh record.
    EXPECT_EQ(surface->SurfaceCAHformesMouseDown({10, 10}), 10);
    EXPECT_EQ(Termes(), (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(surface->FenetreGroupe()->EdNomGrp->text(), QStringLiteral("Classe_11"));

    // The previous group window goes before the next one comes.
    QPointer<TFenSelecFormes> premiere = surface->FenetreGroupe();
    // The file shrinks to three records between two clicks. The next click must read it again,
    // find no record at index 10 and open an empty group.
    Classes("3 0\n1 0 0 0 1 1\n2 0 0 0 1 2\n3 0 0 0 1 3\n");
    EXPECT_EQ(surface->SurfaceCAHformesMouseDown({10, 10}), 10);
    EXPECT_TRUE(premiere.isNull());
    EXPECT_TRUE(Termes().empty());
}

TEST_F(ClassesCAH, AMissingClassFileLeavesTheGroupEmpty)
{
    Peint();
    // Box 0 is hit and its window opens even though there is no file to read.
    EXPECT_EQ(surface->SurfaceCAHformesMouseDown({100, 105}), 0);
    ASSERT_NE(surface->FenetreGroupe(), nullptr);
    EXPECT_TRUE(Termes().empty());
}

TEST_F(ClassesCAH, TheGroupWindowIsFreedOnceWithThePartitionWindow)
{
    Classes(kOnze);
    Peint();
    surface->SurfaceCAHformesMouseDown({100, 105});
    // A QPointer becomes null when its object is destroyed, so the group's end can be checked
    // without touching freed memory.
    QPointer<TFenSelecFormes> groupe = surface->FenetreGroupe();
    ASSERT_FALSE(groupe.isNull());
    fen.reset();
    EXPECT_TRUE(groupe.isNull());
}

TEST_F(ClassesCAH, ADockedDendrogramCoversTheBoxes)
{
    // isVisible is true just when the parents are shown too, so the window has to be on screen
    // before the tab is tested.
    fen->show();
    fen->AfficheOngletCAHF();
    EXPECT_TRUE(surface->isVisible());
    auto* dendrogramme = new QWidget;
    fen->FixeFenCAHF(dendrogramme);
    EXPECT_TRUE(fen->TabCAHF->isAncestorOf(dendrogramme));
    EXPECT_FALSE(surface->isVisible());
    EXPECT_EQ(fen->FenCAHF(), dendrogramme);
    // Deleting the docked widget detaches it from its parent, and the window must then report none
    // instead of keeping a stale pointer.
    delete dendrogramme;
    EXPECT_EQ(fen->FenCAHF(), nullptr);
}
