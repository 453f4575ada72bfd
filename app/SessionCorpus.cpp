/*
 * Keeps the current base and report panel for the commands, and creates the base opener on first
 * use.
 */
#include "SessionCorpus.h"

#include "OuvertureBase.h"
#include "PanneauRapport.h"
#include "SegRep.h"
#include "baseQuorix14.h"
#include "decoupageEnSections14.h"

SessionCorpus::SessionCorpus() = default;

// Defined here because the header only forward-declares the types its unique_ptr members must
// delete.
SessionCorpus::~SessionCorpus() = default;

void SessionCorpus::FixeBase(std::unique_ptr<baseQuorix14> base)
{
    m_base = std::move(base);
}

Rapport* SessionCorpus::RapportCourant() const
{
    return m_panneauRapport ? m_panneauRapport->RapportCourant() : nullptr;
}

void SessionCorpus::FixePanneauRapport(PanneauRapport* panneau)
{
    m_panneauRapport = panneau;
}

OuvertureBase& SessionCorpus::Ouverture()
{
    if (!m_ouverture)
        m_ouverture = std::make_unique<OuvertureBase>(m_registre, m_base, m_decoupage);
    return *m_ouverture;
}
