/*
 * Builds the window's hosts in dependency order and destroys them here, where their types are
 * complete, as unique_ptr requires.
 */
#include "HotesFenPrinc.h"

#include "HoteCommandesFenPrinc.h"
#include "HoteListeFenPrinc.h"
#include "HotePageCorpusFenPrinc.h"
#include "HoteParametrageCorpusFenPrinc.h"
#include "HoteRapportFenPrinc.h"

// Members are initialised in declaration order, so listes and then commandes must stay declared
// ahead of the hosts that dereference them.
HotesFenPrinc::HotesFenPrinc(TFenPrinc& fenetre)
    : listes(std::make_unique<HoteListeFenPrinc>(fenetre)),
      commandes(std::make_unique<HoteCommandesFenPrinc>(fenetre, *listes)),
      rapport(std::make_unique<HoteRapportFenPrinc>(fenetre)),
      parametrage(std::make_unique<HoteParametrageCorpusFenPrinc>(fenetre, *commandes)),
      pageCorpus(std::make_unique<HotePageCorpusFenPrinc>(fenetre))
{
}

HotesFenPrinc::~HotesFenPrinc() = default;
