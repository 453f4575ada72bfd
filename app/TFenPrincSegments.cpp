// The main window's repeated-segments and group commands, run by their controller.

#include "TFenPrinc.h"

#include "CommandesSegments.h"
#include "SegRep.h"

void TFenPrinc::boutonImageSegmentsClick() { m_segments->CalculeSegments(); }

void TFenPrinc::BtnSelFormesClick() { m_segments->OuvreGroupes(); }
