// The form list of a clustering class: sorts by either header, the list file in the class's
// order, and the colour chip, which recolours a class only for the dendrogram that opened it.

#include "CAHEssai.h"

#include "ModeleListeFormesCAH.h"
#include "TFenGrapheCAHListeFormes.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Ouvre gives the window the fixture's dialog stubs, and the window consults them at click time: a
// test may replace a stub after opening and the next click follows it.
class ListeFormesCAH : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        TestFrancais::SetUp();
        essai::AppEssai();
        // Frequencies: pomme 5, kiwi 12, abricot 7.
        QString t;
        for (const auto& [forme, n] : {std::pair{"pomme", 5}, {"kiwi", 12}, {"abricot", 7}})
            for (int i = 0; i < n; ++i)
                t += QLatin1String(forme) + u' ';
        base = std::make_unique<essai::BaseEssai>(t);
        // This order differs from both frequency sorts (5, 7, 12 and 12, 7, 5), so a test can tell
        // the class order from a sort by frequency. It equals the descending name sort, which
        // therefore proves nothing about it.
        formes = {base->num("pomme"), base->num("kiwi"), base->num("abricot")};
    }
    std::unique_ptr<TFenGrapheCAHListeFormes> Ouvre(QWidget* proprietaire = nullptr)
    {
        return std::make_unique<TFenGrapheCAHListeFormes>(proprietaire, base->base.get(), formes, 2,
                                                          QStringLiteral("Classe 3"), &messages, 11, utilisateur);
    }
    // Reads name and frequency from the same model row, so a comparison catches a wrong order as
    // well as a frequency left beside the wrong form.
    static QStringList Affiche(const TFenGrapheCAHListeFormes& l)
    {
        QStringList s;
        for (int r = 0; r < l.Modele->rowCount(); ++r)
            s << l.Modele->index(r, 0).data().toString() + u'=' + l.Modele->index(r, 1).data().toString();
        return s;
    }

    essai::MessagesCAH messages;
    essai::DialoguesEssai utilisateur;
    std::unique_ptr<essai::BaseEssai> base;
    std::vector<int32_t> formes;
};

}  // namespace

TEST_F(ListeFormesCAH, TheListShowsTheClassInItsOrderWithItsCaptions)
{
    const auto l = Ouvre();
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Classe 3"));
    EXPECT_EQ(Affiche(*l), (QStringList{"pomme=5", "kiwi=12", "abricot=7"}));
    EXPECT_EQ(l->Modele->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("[96/0]"));
    EXPECT_EQ(l->Modele->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("F "));
    // The mask keeps the horizontal bit alone, so a vertical flag in the same value does not
    // matter.
    EXPECT_EQ(l->Modele->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(l->BtnEnr->text(), QStringLiteral("[6/0]"));
    EXPECT_EQ(l->LabelNbFormes->text(), QStringLiteral("[109/0]: 3"));
}

TEST_F(ListeFormesCAH, HeaderClicksSortEitherColumnBothWays)
{
    const auto l = Ouvre();
    // The clicks share one window, so each result depends on the one before: a repeated column
    // flips the direction, a newly chosen column starts ascending.
    const struct {
        int32_t colonne;
        QStringList attendu;
    } clics[] = {
        {1, {"pomme=5", "abricot=7", "kiwi=12"}},
        {1, {"kiwi=12", "abricot=7", "pomme=5"}},
        {0, {"abricot=7", "kiwi=12", "pomme=5"}},
        {0, {"pomme=5", "kiwi=12", "abricot=7"}},
        {1, {"pomme=5", "abricot=7", "kiwi=12"}},
    };
    for (const auto& c : clics) {
        l->StringGridCAHListeFormesMouseUp(c.colonne, 0);
        EXPECT_EQ(Affiche(*l), c.attendu);
    }
    // A click on a row sorts nothing.
    l->StringGridCAHListeFormesMouseUp(1, 2);
    // The last sort was ascending by frequency; had this click counted, kiwi would now come first.
    EXPECT_EQ(Affiche(*l), clics[4].attendu);
}

TEST_F(ListeFormesCAH, SavingAfterASortWritesTheClassOrder)
{
    QTemporaryDir d;
    const QString chemin = d.path() + QStringLiteral("/classe.lst");
    QString propose;
    utilisateur.enregistrement = [&](const QString& p, const QString&) {
        propose = p;
        return chemin;
    };
    const auto l = Ouvre();
    // The display becomes pomme, abricot, kiwi, while the file must keep kiwi second.
    l->StringGridCAHListeFormesMouseUp(1, 0);
    l->BtnEnrClick();
    EXPECT_EQ(propose, QStringLiteral("Classe 3"));
    // A UTF-8 mark, then one form a line. The hex escape ends only because p is no hex digit; a
    // first form starting with a to f would need a split literal.
    EXPECT_EQ(essai::litOctets(chemin), QByteArray("\xEF\xBB\xBFpomme\nkiwi\nabricot\n"));
    // Cancelled: nothing is written.
    ASSERT_TRUE(QFile::remove(chemin));
    // An empty path stands for a cancelled dialog.
    utilisateur.enregistrement = [](const QString&, const QString&) { return QString(); };
    l->BtnEnrClick();
    EXPECT_FALSE(QFileInfo::exists(chemin));
}

TEST_F(ListeFormesCAH, TheChipRecoloursTheClassOnlyForTheDendrogramThatOpenedIt)
{
    utilisateur.couleur = [](const QColor&) { return QColor(0, 200, 0); };
    QWidget autre;
    // The owner is a plain widget, not a dendrogram, and the chip still takes the colour.
    const auto l = Ouvre(&autre);
    l->ShPastilleMouseUp();
    EXPECT_EQ(l->CouleurPastille(), CouleurRGB(0, 200, 0));

    // An invalid colour is a cancelled choice: the chip keeps its green.
    utilisateur.couleur = [](const QColor&) { return QColor(); };
    l->ShPastilleMouseUp();
    EXPECT_EQ(l->CouleurPastille(), CouleurRGB(0, 200, 0));
}
