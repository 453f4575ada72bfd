// The main window's commands from the keyboard: a shortcut for each command image and for the
// buttons of the left panel's strip, named in their hints in the interface language, and the
// commands that take dropped forms acting on the dictionary's selected forms.

#include "TFenPrinc.h"

#include "ImageCommande.h"
#include "TFenDicNum.h"
#include "TQuorixDragObject.h"

#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>

namespace {

// The images of one command (an active image and its grey twins; the one shown runs) and its keys.
// Ctrl+Shift with a letter: no control of the toolkit takes it (Ctrl+Shift+Z, redo, is left out).
struct Raccourci {
    const char* images[3];
    QKeyCombination touches;
};

constexpr auto kCS = Qt::CTRL | Qt::SHIFT;

const Raccourci kRaccourcis[] = {
    {{"boutonImageFichier"}, kCS | Qt::Key_T},
    {{"boutonImageBase"}, kCS | Qt::Key_B},
    {{"boutonImageExporter", "boutonImageExporter0"}, kCS | Qt::Key_E},
    {{"boutonImageMode"}, kCS | Qt::Key_O},
    {{"boutonImageConcor", "boutonImageConcor0"}, kCS | Qt::Key_C},
    {{"boutonImageCarteSections", "boutonImageCarteSections0"}, kCS | Qt::Key_M},
    {{"boutonImageGroupeFormes", "boutonImageGroupeFormes0"}, kCS | Qt::Key_G},
    {{"boutonImageSegments", "boutonImageSegments0"}, kCS | Qt::Key_K},
    {{"boutonImagePartition", "boutonImagePartition0"}, kCS | Qt::Key_P},
    {{"ImageCube0", "ImageCube1", "ImageCube2"}, kCS | Qt::Key_Q},
    {{"ImageVaVient0", "ImageVaVient1"}, kCS | Qt::Key_X},
    {{"buttonImageAjouteRapport", "buttonImageAjouteRapport0"}, kCS | Qt::Key_A},
    {{"buttonImageVoirRapport", "buttonImageVoirRapport0"}, kCS | Qt::Key_R},
    {{"boutonImageFichePrecedente", "boutonImageFichePrecedente0"}, kCS | Qt::Key_H},
    {{"boutonImageGestionnaireFiches", "boutonImageGestionnaireFiches0"}, kCS | Qt::Key_L},
    {{"boutonImageFicheSuivante", "boutonImageFicheSuivante0"}, kCS | Qt::Key_N},
    {{"ImageLangueUtilisateur"}, kCS | Qt::Key_I},
    {{"boutonImageAide"}, QKeyCombination(Qt::Key_F1)},
    {{"ImageSortiePropre"}, Qt::CTRL | Qt::Key_Q},
    {{"boutonImageSpecificites", "boutonImageSpecificites0"}, kCS | Qt::Key_S},
    {{"boutonImageAFC", "boutonImageAFC0"}, kCS | Qt::Key_F},
    {{"boutonImageCAH", "boutonImageCAH0"}, kCS | Qt::Key_D},
    {{"boutonImageAccVoc", "boutonImageAccVoc0"}, kCS | Qt::Key_V},
    {{"boutonImageZipf", "boutonImageZipf0"}, kCS | Qt::Key_Y},
};

const QString kAidePanneau = QStringLiteral("Cacher / montrer le panneau de navigation");

// The strip of the left panel: collapse or restore it, narrow it, widen it.
const std::pair<QToolButton* TFenPrinc::*, QKeyCombination> kBoutonsPanneau[] = {
    {&TFenPrinc::BtnRetreci, QKeyCombination(Qt::Key_F9)},
    {&TFenPrinc::BtnRetrec, Qt::SHIFT | Qt::Key_F9},
    {&TFenPrinc::SpeedButton1, Qt::CTRL | Qt::Key_F9},
};

}  // namespace

void TFenPrinc::InstalleRaccourcis()
{
    for (const Raccourci& r : kRaccourcis) {
        auto* raccourci = new QShortcut(QKeySequence(r.touches), this);
        connect(raccourci, &QShortcut::activated, this, [this, &r] {
            for (const char* nom : r.images) {
                ImageCommande* image = nom ? Image(QString::fromLatin1(nom)) : nullptr;
                if (image && !image->isHidden()) {
                    image->Execute();
                    return;
                }
            }
        });
    }
    for (const auto& [bouton, touches] : kBoutonsPanneau) {
        QToolButton* b = this->*bouton;
        b->setFocusPolicy(Qt::TabFocus);
        auto* raccourci = new QShortcut(QKeySequence(touches), this);
        connect(raccourci, &QShortcut::activated, b, [b] {
            if (b->isEnabled())
                b->click();
        });
    }

    // Taking dropped forms, these commands take the dictionary's selected ones from the keyboard.
    for (const char* nom : {"boutonImageConcor", "boutonImageAccVoc", "boutonImageAccVoc0", "ImageCube1", "ImageCube2",
                            "ImageVaVient1"}) {
        ImageCommande* image = Image(QString::fromLatin1(nom));
        image->ActionClavier = [this, image] { return DeposeSelectionDictionnaire(*image); };
    }
    for (const char* nom : {"boutonImagePartition", "boutonImagePartition0"}) {
        ImageCommande* image = Image(QString::fromLatin1(nom));
        // The distribution of a drop charts the current forms: the selection becomes them.
        image->ActionClavier = [this, image] {
            const std::vector<int32_t> formes = FormesSelectionneesDictionnaire();
            if (formes.empty())
                return false;
            FixeFormesCourantes(formes);
            return DeposeSelectionDictionnaire(*image);
        };
    }
    for (const char* nom : {"boutonImageCarteSections", "boutonImageCarteSections0"})
        Image(QString::fromLatin1(nom))->ActionClavier = [this] {
            const std::vector<int32_t> formes = FormesSelectionneesDictionnaire();
            if (formes.empty() || !ExigeBase())
                return false;
            FixeFormesCourantes(formes);
            // A plain drop: the keys of the shortcut are still held.
            DeposeTermesCarte(Qt::NoModifier);
            return true;
        };
}

QString TFenPrinc::NomRaccourci(QKeyCombination touches) const
{
    // The names on the user's keyboard, as the interface language writes them.
    const QString ctrl = Message(481, 0), maj = Message(481, 1);
    QString nom;
    if (touches.keyboardModifiers() & Qt::ControlModifier)
        nom += (ctrl.isEmpty() ? QStringLiteral("Ctrl") : ctrl) + u'+';
    if (touches.keyboardModifiers() & Qt::ShiftModifier)
        nom += (maj.isEmpty() ? QStringLiteral("Shift") : maj) + u'+';
    nom += QKeySequence(touches.key()).toString(QKeySequence::PortableText);
    const QString ligne = Message(480);
    return ligne.isEmpty() ? nom : ligne.arg(nom);
}

void TFenPrinc::TraduitRaccourcis()
{
    for (const Raccourci& r : kRaccourcis)
        for (const char* nom : r.images)
            if (ImageCommande* image = nom ? Image(QString::fromLatin1(nom)) : nullptr)
                image->FixeRaccourci(NomRaccourci(r.touches));
    for (const auto& [bouton, touches] : kBoutonsPanneau)
        (this->*bouton)->setToolTip(kAidePanneau + u'\n' + NomRaccourci(touches));
}

std::vector<int32_t> TFenPrinc::FormesSelectionneesDictionnaire() const
{
    const TFenDicNum* dico = Dictionnaire();
    return dico && BaseOuverte() ? dico->EntreesSelectionnees() : std::vector<int32_t>();
}

bool TFenPrinc::DeposeSelectionDictionnaire(ImageCommande& image)
{
    TFenDicNum* dico = Dictionnaire();
    if (!image.Depose || !dico || FormesSelectionneesDictionnaire().empty())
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
