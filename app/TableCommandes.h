#pragma once
// The main window's commands, one record each: where it sits (a tile of the top or right bar, a
// button of the left panel's strip, an item of the help menu), its images, its shortcut, its hint
// or caption, when it is enabled and the function that runs it. The window makes its bars, its
// shortcuts, its hints and its enabling from this table alone.

#include <QColor>
#include <QKeyCombination>
#include <QString>

#include <cstdint>
#include <vector>

class CommandesAFC;
class CommandesAide;
class CommandesCAH;
class CommandesCarte;
class CommandesConcordance;
class CommandesExport;
class CommandesFiches;
class CommandesGraphes;
class CommandesMemoCorpus;
class CommandesNavigation;
class CommandesPartition;
class CommandesPreparation;
class CommandesSegments;
class TFenPrinc;

// What a command's function is handed: the main window, whose handlers run the commands it
// names, and the command groups behind it.
struct ControleursFenPrinc {
    TFenPrinc& fenetre;
    CommandesAFC& afc;
    CommandesAide& aide;
    CommandesCAH& cah;
    CommandesCarte& carte;
    CommandesConcordance& concordance;
    CommandesExport& exports;
    CommandesFiches& fiches;
    CommandesGraphes& graphes;
    CommandesMemoCorpus& memo;
    CommandesNavigation& navigation;
    CommandesPartition& partitions;
    CommandesPreparation& preparation;
    CommandesSegments& segments;
};

using ActionCommande = void (*)(ControleursFenPrinc&);

enum class PlaceCommande {
    BarreHaut,
    BarreDroite,
    // A button of the left panel's strip, made with the panel: the table gives its click, its
    // shortcut and its hint.
    BandePanneau,
    MenuAide,
};

// What comes before a tile on its bar, and after it.
enum class AvantTuile { Rien, Espace, RessortEtAnimation };
enum class ApresTuile { Rien, Version, Marque };

enum class ActivationCommande {
    Toujours,
    // Its active image shown in place of its grey twin once a base is open; both off while the
    // set-up page stands in place of an open base's pages.
    Base,
    // Off as those are; which of its two images shows is the settings' (Mode XT).
    BaseSansBascule,
};

// One image of a command's tile: the active one, its grey twin (the name ending in 0), or a state
// of the group cube. The shortcut runs the first of a command's images that is shown.
struct ImageTuile {
    QString nom;
    QString sigle;
    bool grise = false;   // drawn grey
    bool cachee = false;  // hidden when made
    bool bulle = true;    // carries the command's hint
    bool clique = true;   // a click runs the command
};

struct Commande {
    PlaceCommande place = PlaceCommande::BarreHaut;
    std::vector<ImageTuile> images;  // a tile's; none for a strip button or a menu item
    QColor teinte;
    QKeyCombination touches;  // none: no shortcut
    int32_t bulle = 0;        // the message of the images' hint, variant 1; 0: none
    ActivationCommande activation = ActivationCommande::Toujours;
    ActionCommande action = nullptr;
    AvantTuile avant = AvantTuile::Rien;
    ApresTuile apres = ApresTuile::Rien;
    // A strip button's or a menu item's component name, and its hint or caption.
    QString nom;
    QString texte;

    bool AUnRaccourci() const { return touches != QKeyCombination(); }
};

// In the order of the bars, from the left and from the top.
const std::vector<Commande>& TableCommandes();
