// The main window's command table against the window, record by record: each tile is on its bar,
// each strip button on the left panel's strip and each menu item in the help menu; each image's
// hint is the record's message in the interface language with the line naming its shortcut; the
// shortcut runs the image shown, only while it is enabled; the images are shown and enabled as the
// record's enabling says before a base, with one, and while the set-up page stands in its place.

#include "RouteEssai.h"
#include "../ClavierEssai.h"

#include "ImageCommande.h"
#include "TableCommandes.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <map>
#include <set>

namespace {

using enum PlaceCommande;
using enum ActivationCommande;

class TableCommandesFenPrinc : public essai::RouteEssai {
protected:
    void SetUp() override
    {
        RouteEssai::SetUp();
        Demarre();
        CopieOutils();
        MontreActive();
        fen->ChoisitLangueMenu(QStringLiteral("EN"));
        // Each image and strip button counts its runs instead of running its command.
        for (const auto& [nom, image] : fen->Images()) {
            QObject::disconnect(image, &ImageCommande::clic, nullptr, nullptr);
            QObject::connect(image, &ImageCommande::clic, [this, n = nom] { ++executions[n]; });
        }
        for (const Commande& c : TableCommandes())
            if (c.place == BandePanneau) {
                QToolButton* b = Bouton(c);
                ASSERT_NE(b, nullptr) << c.nom.toStdString();
                QObject::disconnect(b, &QToolButton::clicked, nullptr, nullptr);
                QObject::connect(b, &QToolButton::clicked, [this, n = c.nom] { ++executions[n]; });
            }
    }
    QToolButton* Bouton(const Commande& c) const { return fen->PanBtnRetreci->findChild<QToolButton*>(c.nom); }
    static QString Raccourci(const Commande& c)
    {
        return QStringLiteral("Shortcut: ") + QKeySequence(c.touches).toString(QKeySequence::PortableText);
    }

    // Every record as the window shows it: `etat` names the moment, `base` says whether a base is
    // open, `coupees` whether the set-up page stands in its pages' place, the base's commands off.
    void Verifie(const char* etat, bool base, bool coupees)
    {
        for (const Commande& c : TableCommandes()) {
            const std::string nom = (c.images.empty() ? c.nom : c.images.front().nom).toStdString() + " " + etat;
            if (c.place == MenuAide) {
                const auto* item = fen->PopupMenuHelp->findChild<QAction*>(c.nom);
                ASSERT_NE(item, nullptr) << nom;
                EXPECT_EQ(item->text(), c.texte) << nom;
                EXPECT_TRUE(item->isEnabled()) << nom;
                continue;
            }
            if (c.place == BandePanneau) {
                QToolButton* b = Bouton(c);
                EXPECT_EQ(b->toolTip(), c.texte + u'\n' + Raccourci(c)) << nom;
                EXPECT_TRUE(b->isEnabled()) << nom;
                Lance(c, c.nom, nom);
                continue;
            }
            const char* barre = c.place == BarreHaut ? "PanelMenuHaut" : "PanelDroit";
            const bool active = c.activation == Toujours || !coupees;
            QString montree;
            for (const ImageTuile& i : c.images) {
                ImageCommande* image = fen->Image(i.nom);
                ASSERT_NE(image, nullptr) << i.nom.toStdString();
                EXPECT_EQ(image->parentWidget()->objectName(), barre) << nom;
                EXPECT_EQ(image->Bulle(), i.bulle && c.bulle ? msg(c.bulle, 1) : QString()) << i.nom.toStdString();
                EXPECT_EQ(image->toolTip().split(u'\n').last(), Raccourci(c)) << i.nom.toStdString();
                EXPECT_EQ(image->isEnabled(), active) << i.nom.toStdString() << " " << etat;
                if (montree.isEmpty() && image->isVisible())
                    montree = i.nom;
            }
            // A base shows a command's active image in place of its grey twin.
            if (c.activation == Base) {
                EXPECT_EQ(montree, c.images[base ? 0 : 1].nom) << nom;
            }
            ASSERT_FALSE(montree.isEmpty()) << nom << ": no image shown";
            Lance(c, active ? montree : QString(), nom);
        }
    }
    // The record's shortcut typed where the focus is runs `attendue` once, and nothing else.
    void Lance(const Commande& c, const QString& attendue, const std::string& nom)
    {
        const std::map<QString, int> avant = executions;
        QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : fen.get();
        QTest::keySequence(cible, QKeySequence(c.touches));
        QStringList lancees;
        for (const auto& [n, fois] : executions)
            if (fois != (avant.count(n) ? avant.at(n) : 0))
                lancees << n;
        EXPECT_EQ(lancees.join(u' ').toStdString(), attendue.toStdString()) << nom;
        if (!attendue.isEmpty()) {
            EXPECT_EQ(executions[attendue], (avant.count(attendue) ? avant.at(attendue) : 0) + 1) << nom;
        }
    }

    std::map<QString, int> executions;
};

}  // namespace

TEST_F(TableCommandesFenPrinc, EveryRecordIsTheTileItsShortcutItsHintAndItsEnablingOfTheWindow)
{
    // Every image of the window is one record's, and every shortcut is one record's.
    QStringList images;
    std::set<QString> raccourcis;
    for (const Commande& c : TableCommandes()) {
        for (const ImageTuile& i : c.images)
            images << i.nom;
        if (c.place != MenuAide) {
            EXPECT_TRUE(raccourcis.insert(QKeySequence(c.touches).toString()).second)
                << "twice: " << QKeySequence(c.touches).toString().toStdString();
        }
    }
    QStringList fenetre;
    for (const auto& [nom, image] : fen->Images())
        fenetre << nom;
    images.sort();
    EXPECT_EQ(images.join(u' ').toStdString(), fenetre.join(u' ').toStdString());

    Verifie("before a base", false, false);
    OuvreBaseEcrite(QStringLiteral("<k=a> le chat dort . <k=b> le chien ."));
    Verifie("with a base", true, false);
    ChoisitTexte(EcritTexte(QStringLiteral("roman.txt"), "<k=A> un texte ."));
    ASSERT_NE(Page(), nullptr);
    ASSERT_TRUE(essai::Reactive(fen.get()));
    Verifie("with the set-up page", true, true);
}
