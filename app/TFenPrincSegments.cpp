// The main window's repeated-segments and group commands, run by their controller.

#include "TFenPrinc.h"

#include "CommandesSegments.h"
#include "SegRep.h"

TfrmSR* TFenPrinc::ListeSegments() const { return m_segments->ListeSegments(); }

void TFenPrinc::RetireSegments() { m_segments->RetireSegments(); }

void TFenPrinc::QueueChangee() { m_segments->QueueChangee(); }

void TFenPrinc::boutonImageSegmentsClick() { m_segments->CalculeSegments(); }

void TFenPrinc::BtnSelFormesClick() { m_segments->OuvreGroupes(); }
