// The main window's correspondence analysis, a controller of its own.

#include "TFenPrinc.h"

#include "CommandesAFC.h"
#include "HoteGrapheAFC.h"

void TFenPrinc::boutonImageAFCClick() { m_afc->Clic(); }
