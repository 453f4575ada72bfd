// The main window's side of the corpus preparation: what the preparation window needs of the
// main window; its controller places the window on page 0 and clears its work files.

#include "TFenPrinc.h"

#include "CommandesPreparation.h"
#include "HotePreparationCorpus.h"
#include "HotePreparationFenPrinc.h"
#include "KVXE2userlang.h"
