#pragma once
// The hosts the main window hands the groups and windows it makes, each over the main window's
// records; the main window itself is none of them.

#include <memory>

class HoteCommandesFenPrinc;
class HoteListeFenPrinc;
class HotePageCorpusFenPrinc;
class HoteParametrageCorpusFenPrinc;
class HoteRapportFenPrinc;
class TFenPrinc;

struct HotesFenPrinc {
    explicit HotesFenPrinc(TFenPrinc& fenetre);
    ~HotesFenPrinc();
    HotesFenPrinc(const HotesFenPrinc&) = delete;
    HotesFenPrinc& operator=(const HotesFenPrinc&) = delete;

    // The list windows' and the selection manager's.
    std::unique_ptr<HoteListeFenPrinc> listes;
    // The command groups'.
    std::unique_ptr<HoteCommandesFenPrinc> commandes;
    // The report panel's, the set-up page's and the corpus page's.
    std::unique_ptr<HoteRapportFenPrinc> rapport;
    std::unique_ptr<HoteParametrageCorpusFenPrinc> parametrage;
    std::unique_ptr<HotePageCorpusFenPrinc> pageCorpus;
};
