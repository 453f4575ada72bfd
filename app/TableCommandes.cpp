/*
 * Describes the main window's commands as data: where each one stands, how it looks, its shortcut,
 * when it is enabled and the function it runs. Small helpers build the entries, one for tiles and
 * one for strip buttons and help menu items, and the table gathers them in a single list created
 * on first use. Each function receives the controllers as its argument, so the table itself holds
 * no window and can outlive one.
 */
#include "TableCommandes.h"

#include "CommandesAide.h"
#include "PanneauRapport.h"
#include "TFenPrinc.h"

namespace {

using enum PlaceCommande;
using enum ActivationCommande;
using enum AvantTuile;

// Ctrl+Shift with a letter: no control of the toolkit takes it (Ctrl+Shift+Z, redo, is left out).
constexpr auto kCS = Qt::CTRL | Qt::SHIFT;

// The tint tells families of commands apart: blue for texts and bases, green for exploring the
// vocabulary, orange for partitions and their analyses, violet for the group queue, grey for
// settings, navigation and help, red for the report and for leaving.
const QColor kBleu(40, 90, 200), kVert(40, 150, 90), kOrange(220, 120, 30), kViolet(130, 70, 170),
    kGris(90, 90, 110), kRouge(190, 50, 50);

// Shared by the three buttons of the strip. It is a file-level object copied into the table on the
// first call, so the table must not be asked for by another file's static initialiser, which might
// run before this one.
const QString kAidePanneau = QStringLiteral("Cacher / montrer le panneau de navigation");

// A command the main window's handler runs.
template <void (TFenPrinc::*gestionnaire)()>
void Gestionnaire(ControleursFenPrinc& c)
{
    (c.fenetre.*gestionnaire)();
}

// For a command with no grey twin. The entries that use it are all enabled at all times; one that
// waits for a base needs Paire instead.
std::vector<ImageTuile> Seule(const char* nom, const char* sigle)
{
    return {{QString::fromLatin1(nom), QString::fromLatin1(sigle)}};
}

// What the grey twin of a pair does besides standing in for the active image.
enum Jumeau { Muet = 0, Clique = 1, Bulle = 2 };

// The active image, hidden until its command is switched on, and its grey twin, shown till then.
std::vector<ImageTuile> Paire(const char* nom, const char* sigle, int jumeau)
{
    // The twin's name is the active name followed by 0, so boutonImageExporter gives
    // boutonImageExporter0. Code that looks an image up by name depends on this suffix.
    const QString actif = QString::fromLatin1(nom);
    const QString s = QString::fromLatin1(sigle);
    // The values of Jumeau are bits and can be combined: Clique | Bulle is 3, which gives the twin
    // both a click and a hint, Bulle alone is 2 and gives only the hint, and Muet gives neither.
    // The two images start in opposite states, the active one hidden and the twin shown.
    return {{actif, s, false, true}, {actif + u'0', s, true, false, (jumeau & Bulle) != 0, (jumeau & Clique) != 0}};
}

void AjouteAuRapport(ControleursFenPrinc& c)
{
    // The report commands belong to the report panel, not to the main window, so they cannot go
    // through Gestionnaire. The panel is tested at each run because the table is built without
    // knowing whether one exists.
    if (c.fenetre.panneauRapport && c.fenetre.BaseOuverte())
        c.fenetre.panneauRapport->buttonImageAjouteRapportClick();
}

void VoitRapport(ControleursFenPrinc& c)
{
    // Unlike adding to the report, this does not test for an open base; only the panel is needed.
    if (c.fenetre.panneauRapport)
        c.fenetre.panneauRapport->buttonImageVoirRapportClick();
}

// A command's tile on one of the two bars.
Commande Tuile(PlaceCommande place, std::vector<ImageTuile> images, QColor teinte, QKeyCombination touches,
               int32_t bulle, ActivationCommande activation, ActionCommande action, AvantTuile avant = Rien,
               ApresTuile apres = ApresTuile::Rien)
{
    // A tile gets no nom or texte: its names are those of its images and its hint is given by
    // number. The images are taken by value and moved in, which lets the callers pass temporary
    // lists.
    Commande c;
    c.place = place;
    c.images = std::move(images);
    c.teinte = teinte;
    c.touches = touches;
    c.bulle = bulle;
    c.activation = activation;
    c.action = action;
    c.avant = avant;
    c.apres = apres;
    return c;
}

// A button of the left panel's strip, and an item of the help menu.
Commande Bouton(PlaceCommande place, const char* nom, const QString& texte, QKeyCombination touches,
                ActionCommande action)
{
    // The reverse of Tuile: a name and a literal text, with images, hint number and activation
    // left at their defaults. The help menu items pass an empty key combination and so have no
    // shortcut.
    Commande c;
    c.place = place;
    c.nom = QString::fromLatin1(nom);
    c.texte = texte;
    c.touches = touches;
    c.action = action;
    return c;
}

}  // namespace

// Shortcuts must stay distinct across the whole table, since the tiles, the strip and the help key
// share one window. Only the modifiers separate some of them: Ctrl+Q leaves the program while
// Ctrl+Shift+Q is the group queue, and F9 serves the strip three times, alone, with Shift and with
// Ctrl. Several tiles may run the same handler, as the groups tile and the two queue tiles do. An
// entry built with Paire needs an activation that depends on the base, or its active image would
// have no reason to start hidden.
const std::vector<Commande>& TableCommandes()
{
    // Tiles: place, images, tint, shortcut, hint, enabling, function[, what comes before, after].
    static const std::vector<Commande> table{
        Tuile(BarreHaut, Seule("boutonImageFichier", "Txt"), kBleu, kCS | Qt::Key_T, 1, Toujours,
              &Gestionnaire<&TFenPrinc::boutonImageFichierClick>),
        Tuile(BarreHaut, Seule("boutonImageBase", "Base"), kBleu, kCS | Qt::Key_B, 21, Toujours,
              &Gestionnaire<&TFenPrinc::boutonImageBaseClick>),
        Tuile(BarreHaut, Paire("boutonImageExporter", "Exp", Clique), kBleu, kCS | Qt::Key_E, 282, Base,
              &Gestionnaire<&TFenPrinc::boutonImageExporterClick>),
        Tuile(BarreHaut, Seule("boutonImageMode", "Rgl"), kGris, kCS | Qt::Key_O, 283, Toujours,
              &Gestionnaire<&TFenPrinc::boutonImageModeClick>),
        Tuile(BarreHaut, Paire("boutonImageConcor", "Conc", Bulle), kVert, kCS | Qt::Key_C, 22, Base,
              &Gestionnaire<&TFenPrinc::BoutonConcorDropClick>, Espace),
        Tuile(BarreHaut, Paire("boutonImageCarteSections", "Carte", Clique | Bulle), kVert, kCS | Qt::Key_M, 23,
              Base, &Gestionnaire<&TFenPrinc::boutonImageCarteSectionsClick>),
        Tuile(BarreHaut, Paire("boutonImageGroupeFormes", "Grp", Clique), kVert, kCS | Qt::Key_G, 25, Base,
              &Gestionnaire<&TFenPrinc::BtnSelFormesClick>),
        Tuile(BarreHaut, Paire("boutonImageSegments", "SR", Clique), kVert, kCS | Qt::Key_K, 24, Base,
              &Gestionnaire<&TFenPrinc::boutonImageSegmentsClick>),
        Tuile(BarreHaut, Paire("boutonImagePartition", "Part", Muet), kOrange, kCS | Qt::Key_P, 9, Base,
              &Gestionnaire<&TFenPrinc::boutonImagePartitionClick>),
        // The group queue: empty (grey; its click opens the groups window), holding groups, full.
        Tuile(BarreHaut,
              {{"ImageCube0", "[ ]", true}, {"ImageCube1", "[ ]", false, false, true, false},
               {"ImageCube2", "[#]", false, false, true, false}},
              kViolet, kCS | Qt::Key_Q, 28, Toujours, &Gestionnaire<&TFenPrinc::BtnSelFormesClick>),
        Tuile(BarreHaut, {{"ImageVaVient0", "<>", true}, {"ImageVaVient1", "<>", false, false, true, false}},
              kViolet, kCS | Qt::Key_X, 0, Toujours, &Gestionnaire<&TFenPrinc::BtnSelFormesClick>),
        Tuile(BarreHaut, Paire("buttonImageAjouteRapport", "+Rap", Muet), kRouge, kCS | Qt::Key_A, 31, Base,
              &AjouteAuRapport, Espace),
        Tuile(BarreHaut, Paire("buttonImageVoirRapport", "Rap", Muet), kRouge, kCS | Qt::Key_R, 32, Base,
              &VoitRapport),
        Tuile(BarreHaut, Paire("boutonImageFichePrecedente", "<", Clique), kGris, kCS | Qt::Key_H, 34, Base,
              &Gestionnaire<&TFenPrinc::boutonImageFichePrecedenteClick>, Espace),
        Tuile(BarreHaut, Paire("boutonImageGestionnaireFiches", "=", Clique), kGris, kCS | Qt::Key_L, 35, Base,
              &Gestionnaire<&TFenPrinc::BtnListFenClick>),
        Tuile(BarreHaut, Paire("boutonImageFicheSuivante", ">", Clique), kGris, kCS | Qt::Key_N, 36, Base,
              &Gestionnaire<&TFenPrinc::BtnFenSuivClick>),
        Tuile(BarreHaut, Seule("ImageLangueUtilisateur", "?"), kGris, kCS | Qt::Key_I, 164, Toujours,
              &Gestionnaire<&TFenPrinc::BtnChangerLangueClick>, RessortEtAnimation, ApresTuile::Version),
        Tuile(BarreHaut, Seule("boutonImageAide", "?"), kGris, QKeyCombination(Qt::Key_F1), 33, Toujours,
              &Gestionnaire<&TFenPrinc::boutonImageAideClick>),
        Tuile(BarreHaut, Seule("ImageSortiePropre", "Fin"), kRouge, Qt::CTRL | Qt::Key_Q, 38, Toujours,
              &Gestionnaire<&TFenPrinc::ImageSortiePropreClick>, Rien, ApresTuile::Marque),

        Tuile(BarreDroite, Paire("boutonImageSpecificites", "Spec", Clique), kOrange, kCS | Qt::Key_S, 76, Base,
              &Gestionnaire<&TFenPrinc::BtnSpecifsPrincClick>),
        Tuile(BarreDroite, Paire("boutonImageAFC", "AFC", Muet), kOrange, kCS | Qt::Key_F, 127, Base,
              &Gestionnaire<&TFenPrinc::boutonImageAFCClick>),
        Tuile(BarreDroite, Paire("boutonImageCAH", "CAH", Muet), kOrange, kCS | Qt::Key_D, 130, BaseSansBascule,
              &Gestionnaire<&TFenPrinc::boutonImageCAHClick>),
        Tuile(BarreDroite, Paire("boutonImageAccVoc", "Acc", Clique), kVert, kCS | Qt::Key_V, 133, Base,
              &Gestionnaire<&TFenPrinc::BoutonAccVocClick>),
        Tuile(BarreDroite, Paire("boutonImageZipf", "Zipf", Clique), kVert, kCS | Qt::Key_Y, 132, Base,
              &Gestionnaire<&TFenPrinc::SpeedButtonParetoClick>),

        // The strip of the left panel: collapse or restore it, narrow it, widen it.
        Bouton(BandePanneau, "BtnRetreci", kAidePanneau, QKeyCombination(Qt::Key_F9),
               &Gestionnaire<&TFenPrinc::BtnRetreciClick>),
        Bouton(BandePanneau, "BtnRetrec", kAidePanneau, Qt::SHIFT | Qt::Key_F9,
               &Gestionnaire<&TFenPrinc::BtnRetrecClick>),
        Bouton(BandePanneau, "SpeedButton1", kAidePanneau, Qt::CTRL | Qt::Key_F9,
               &Gestionnaire<&TFenPrinc::SpeedButton1Click>),

        // The help image's menu (its click opens the same pages outside).
        Bouton(MenuAide, "AideQuorix", QStringLiteral("Aide de Quorix3"), {},
               [](ControleursFenPrinc& c) { c.aide.AfficheAideEnLigne(); }),
        Bouton(MenuAide, "Credits", QStringLiteral("Credits"), {},
               [](ControleursFenPrinc& c) { c.aide.AfficheCredits(QString()); }),
        Bouton(MenuAide, "LiensWeb", QStringLiteral("Liens web"), {},
               [](ControleursFenPrinc& c) { c.aide.AfficheCredits(QStringLiteral("liens")); }),
        Bouton(MenuAide, "AboutQuorix", QStringLiteral("About Quorix3"), {},
               [](ControleursFenPrinc& c) { c.aide.AfficheAPropos(); }),
    };
    // The vector is built once and never changed afterwards, so callers may keep references to its
    // entries until the program ends.
    return table;
}
