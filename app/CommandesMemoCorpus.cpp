/*
 * Collects what the corpus memo needs from the session, the central pages and the settings, then
 * builds the memo on it. The sources are held by reference and read at each call, so a memo made
 * after a change of base describes the new one.
 */
#include "CommandesMemoCorpus.h"

#include "HoteCommandes.h"
#include "PagesCentrales.h"
#include "ReglagesProgramme.h"
#include "SessionCorpus.h"
#include "TFenMemoCorpusPar.h"
#include "TexteCourant.h"

CommandesMemoCorpus::CommandesMemoCorpus(HoteCommandes& hote, const SessionCorpus& session,
                                         const PagesCentrales& pages, const ReglagesProgramme& reglages)
    : m_hote(hote),
      m_nomCourtBase(session.nomCourtBase),
      m_dossierBase(session.dossierBase),
      m_parametrageOuvert(pages.parametrageOuvert),
      m_reglages(reglages),
      m_texte(session.texteCourant)
{
}

InfosMemoCorpus CommandesMemoCorpus::Infos() const
{
    InfosMemoCorpus infos;
    infos.messages = m_hote.Messages();
    infos.nomCourtBase = m_nomCourtBase;
    infos.dossierBase = m_dossierBase;
    infos.parametrage = m_parametrageOuvert;
    // Without a configuration the memo gets an empty font name and size 12.
    const Configuration* config = m_reglages.config.get();
    infos.policeInterface = config ? config->policeInterface : QString();
    infos.taillePoliceInterface = config ? config->taillePoliceInterface : 12;
    infos.dureeSegmentation = m_texte.dureeTexte;
    return infos;
}

std::unique_ptr<TFenMemoCorpusPar> CommandesMemoCorpus::Cree(QWidget* proprietaire)
{
    auto memo = std::make_unique<TFenMemoCorpusPar>(proprietaire ? proprietaire : m_hote.Proprietaire(), Infos());
    if (memo->ParLu())
        return memo;
    // The error is read while the memo still exists; the unique_ptr destroys it on return.
    m_hote.Signale(memo->Erreur(), true);
    return nullptr;
}
