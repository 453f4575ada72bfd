// The main window's clustering of forms, a controller of its own.

#include "TFenPrinc.h"

#include "CommandesCAH.h"

void TFenPrinc::boutonImageCAHClick() { m_cah->Clic(); }
