#pragma once
// The corpus page's host over the main window: the commands of its tabs and the main window's
// sheets.

#include "CommandesConcordance.h"
#include "CommandesGraphes.h"
#include "TFenPrinc.h"
#include "TFormStatCorpus.h"
#include "TableCommandes.h"

class HotePageCorpusFenPrinc : public HotePageCorpus {
public:
    explicit HotePageCorpusFenPrinc(TFenPrinc& fenetre) : m_fenetre(fenetre) {}

    void BoutonConcorDropClick() override { m_fenetre.Controleurs().concordance.Clic(); }
    void SpeedButtonAccVocClick() override { m_fenetre.SpeedButtonAccVocClick(); }
    void SpeedButtonParetoClick() override { m_fenetre.Controleurs().graphes.Zipf(); }
    bool EstFicheAffichee(int32_t page, int32_t onglet) const override { return m_fenetre.EstFicheAffichee(page, onglet); }
    void AfficheFiche(int32_t page, int32_t onglet) override { m_fenetre.AfficheFiche(page, onglet); }

private:
    TFenPrinc& m_fenetre;
};
