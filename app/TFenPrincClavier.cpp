// The main window's commands from the keyboard: a shortcut for each command image and for the
// buttons of the left panel's strip, named in their hints in the interface language, and the
// commands that take dropped forms acting on the dictionary's selected forms.

#include "TFenPrinc.h"

#include "CommandesCarte.h"
#include "CommandesSegments.h"
#include "ImageCommande.h"
#include "TFenDicNum.h"
#include "TQuorixDragObject.h"
#include "TableCommandes.h"

#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>

namespace {

QToolButton* BoutonBande(const QWidget* bande, const Commande& c)
{
    return bande->findChild<QToolButton*>(c.nom);
}

// The message and variant that name each button of the strip for a screen reader.
struct NomBouton {
    const char* bouton;
    int32_t numero, variante;
};

const NomBouton kNomsBande[] = {{"BtnRetreci", 640, 0}, {"BtnRetrec", 640, 1}, {"SpeedButton1", 641, 0}};

// The hint's line that names a shortcut, in the interface language.
QString NomRaccourci(const ReglagesProgramme& reglages, QKeyCombination touches)
{
    // The names on the user's keyboard, as the interface language writes them.
    const QString ctrl = reglages.Message(481, 0), maj = reglages.Message(481, 1);
    QString nom;
    if (touches.keyboardModifiers() & Qt::ControlModifier)
        nom += (ctrl.isEmpty() ? QStringLiteral("Ctrl") : ctrl) + u'+';
    if (touches.keyboardModifiers() & Qt::ShiftModifier)
        nom += (maj.isEmpty() ? QStringLiteral("Shift") : maj) + u'+';
    nom += QKeySequence(touches.key()).toString(QKeySequence::PortableText);
    const QString ligne = reglages.Message(480);
    return ligne.isEmpty() ? nom : ligne.arg(nom);
}

// The forms selected in the dictionary; none without a base.
std::vector<int32_t> FormesSelectionneesDictionnaire(TFenPrinc& fen)
{
    const TFenDicNum* dico = fen.Fenetres().Dictionnaire();
    return dico && fen.BaseOuverte() ? dico->EntreesSelectionnees() : std::vector<int32_t>();
}

// A command that takes dropped forms, run from the keyboard: the dictionary's selected forms
// dropped on its image as a drag of them would; false when none is selected.
bool DeposeSelectionDictionnaire(TFenPrinc& fen, ImageCommande& image)
{
    TFenDicNum* dico = fen.Fenetres().Dictionnaire();
    if (!image.Depose || !dico || FormesSelectionneesDictionnaire(fen).empty())
        return false;
    // The drag object a drag of the selection would carry, dropped as the mouse drops it.
    std::shared_ptr<TQuorixDragObject> objet;
    dico->ListeFormesStartDrag(dico->ListeFormes, objet);
    if (!objet)
        return false;
    if (!image.AccepteGlisser || image.AccepteGlisser(*objet))
        image.Depose(*objet);
    return true;
}

}  // namespace

void TFenPrinc::InstalleRaccourcis()
{
    for (const Commande& c : TableCommandes()) {
        if (!c.AUnRaccourci())
            continue;
        auto* raccourci = new QShortcut(QKeySequence(c.touches), this);
        if (c.place == PlaceCommande::BandePanneau) {
            QToolButton* b = BoutonBande(PanBtnRetreci, c);
            b->setFocusPolicy(Qt::TabFocus);
            connect(raccourci, &QShortcut::activated, b, [b] {
                if (b->isEnabled())
                    b->click();
            });
            continue;
        }
        // The image shown runs: the active one or its grey twin.
        connect(raccourci, &QShortcut::activated, this, [this, &c] {
            for (const ImageTuile& i : c.images) {
                ImageCommande* image = Image(i.nom);
                if (image && !image->isHidden()) {
                    image->Execute();
                    return;
                }
            }
        });
    }

    // Taking dropped forms, these commands take the dictionary's selected ones from the keyboard.
    for (const char* nom : {"boutonImageConcor", "boutonImageAccVoc", "boutonImageAccVoc0", "ImageCube1", "ImageCube2",
                            "ImageVaVient1"}) {
        ImageCommande* image = Image(QString::fromLatin1(nom));
        image->ActionClavier = [this, image] { return DeposeSelectionDictionnaire(*this, *image); };
    }
    for (const char* nom : {"boutonImagePartition", "boutonImagePartition0"}) {
        ImageCommande* image = Image(QString::fromLatin1(nom));
        // The distribution of a drop charts the current forms: the selection becomes them.
        image->ActionClavier = [this, image] {
            const std::vector<int32_t> formes = FormesSelectionneesDictionnaire(*this);
            if (formes.empty())
                return false;
            FixeFormesCourantes(formes);
            return DeposeSelectionDictionnaire(*this, *image);
        };
    }
    for (const char* nom : {"boutonImageCarteSections", "boutonImageCarteSections0"})
        Image(QString::fromLatin1(nom))->ActionClavier = [this] {
            const std::vector<int32_t> formes = FormesSelectionneesDictionnaire(*this);
            if (formes.empty() || !BaseOuverte())
                return false;
            FixeFormesCourantes(formes);
            // A plain drop: the keys of the shortcut are still held.
            m_carte->DeposeTermes(
                [this] { return m_termes.ObjetTermesCourants(m_fenetres, m_segments->ListeSegments(), this); },
                Qt::NoModifier);
            return true;
        };
}

void TFenPrinc::TraduitRaccourcis()
{
    for (const Commande& c : TableCommandes()) {
        if (!c.AUnRaccourci())
            continue;
        const QString ligne = NomRaccourci(m_reglages, c.touches);
        if (c.place == PlaceCommande::BandePanneau)
            BoutonBande(PanBtnRetreci, c)->setToolTip(c.texte + u'\n' + ligne);
        for (const ImageTuile& i : c.images)
            Image(i.nom)->FixeRaccourci(ligne);
    }
    for (const NomBouton& n : kNomsBande)
        if (auto* b = PanBtnRetreci->findChild<QToolButton*>(QString::fromLatin1(n.bouton)))
            b->setAccessibleName(m_reglages.Message(n.numero, n.variante));
}
