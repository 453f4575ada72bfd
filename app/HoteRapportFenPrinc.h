#pragma once
// The report panel's host over the main window: the current sheet and page of its sheet
// registry, its status bar and gauge, its user's side, and the help's reader for the pages.

#include "CommandesAide.h"
#include "JaugeStatut.h"
#include "PanneauRapport.h"
#include "TFenPrinc.h"
#include "TableCommandes.h"
#include "gestionnaireFiches14.h"

class HoteRapportFenPrinc : public HoteRapport {
public:
    explicit HoteRapportFenPrinc(TFenPrinc& fenetre) : m_fenetre(fenetre) {}

    QString TypeFicheCourante() const override { return m_fenetre.TypeFicheCourante(); }
    int32_t PageCourante() const override
    {
        const gestionnaireFiches14* fiches = m_fenetre.gestionnaireFiches.get();
        return fiches ? fiches->RetournePageCourante() : -1;
    }
    void AfficheStatut(const QString& texte) override { m_fenetre.Statut().AfficheTexte(texte); }
    void AvanceJauge(int32_t n) override { m_fenetre.Statut().Avance(n); }
    DialoguesUtilisateur& Utilisateur() override { return m_fenetre.Utilisateur(); }
    bool LecteurPages() const override { return true; }
    void LitPage(const QString& page) override { m_fenetre.Controleurs().aide.LitPage(page); }

private:
    TFenPrinc& m_fenetre;
};
