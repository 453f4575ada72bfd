// The main window's charts, a controller of their own: the vocabulary growth and the Zipf curve
// of the corpus page, and the distribution chart of each partition page (the terms reach it
// through TFenPrincRoutage.cpp).

#include "TFenPrinc.h"

#include "CommandesGraphes.h"

void TFenPrinc::BoutonAccVocClick()
{
    if (BaseOuverte())
        OuvreAccVoc(true);
}

void TFenPrinc::SpeedButtonAccVocClick()
{
    BoutonAccVocClick();
}

void TFenPrinc::OuvreAccVoc(bool calcule) { m_graphes->OuvreAccVoc(calcule); }

void TFenPrinc::BoutonAccVocDragOver(QObject* emetteur, TQuorixDragObject& source, bool& accepte)
{
    m_graphes->AccVocSurvol(emetteur, source, accepte);
}

void TFenPrinc::BoutonAccVocDragDrop(QObject* emetteur, TQuorixDragObject& source)
{
    m_graphes->AccVocDepot(emetteur, source);
}

void TFenPrinc::SpeedButtonParetoClick() { m_graphes->Zipf(); }
