/*
 * Passes an analysis dialog's calls on to the main window; the waiting callback is fetched once,
 * when the host is made.
 */
#include "HoteCalculFenPrinc.h"

#include "HoteCommandes.h"
#include "JaugeStatut.h"

HoteCalculFenPrinc::HoteCalculFenPrinc(HoteCommandes& hote) : m_hote(hote), m_attente(hote.Statut().RappelAttente()) {}

void HoteCalculFenPrinc::Attente() { m_attente(); }

void HoteCalculFenPrinc::Signale(const QString& texte, bool erreur) { m_hote.Signale(texte, erreur); }

DialoguesUtilisateur& HoteCalculFenPrinc::Utilisateur() { return m_hote.Utilisateur(); }
