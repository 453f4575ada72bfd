/*
 * Keeps a list of sheet descriptions addressed in three ways: by page and tab pair, by id and by
 * display number. A sheet is registered first, gets its display number when first shown, and can
 * then be recorded in the history. The history stores ids, which index the registry directly, so
 * both must be emptied together. Navigation moves only the history position and returns a pair;
 * the caller has to show that sheet for it to become current.
 */
#include "gestionnaireFiches14.h"

#include <cstddef>

gestionnaireFiches14::gestionnaireFiches14() { ReinitialiseFiches(); }

void gestionnaireFiches14::ReinitialiseFiches()
{
    // The id counter restarts with the emptied registry, since each id must equal its sheet's
    // index. The position -1 goes with an empty history.
    m_idSuivant = 0;
    m_numeroSuivant = 0;
    m_idCourant = 0;
    m_fiches.clear();
    m_historique.clear();
    m_positionHistorique = -1;
}

void gestionnaireFiches14::AjouteFiche(const QString& type, const QString& nomPartition,
                                       const QString& titre, int32_t page, int32_t onglet,
                                       int32_t extra, bool montrer)
{
    // The counter and the vector grow together, so the id equals the index of the new entry. The
    // -1 marks a sheet not yet shown.
    m_fiches.push_back({type, nomPartition, titre, m_idSuivant++, -1, page, onglet, extra});
    if (montrer)
        MontreFiche(page, onglet);
    // The new sheet's partition becomes current even when the sheet is not shown.
    m_partitionCourante = nomPartition;
}

void gestionnaireFiches14::MontreFiche(int32_t page, int32_t onglet)
{
    if (const descriptionFiche* trouvee = FicheA(page, onglet)) {
        // FicheA gives a const pointer, so the id is used as an index to reach the entry that can
        // be changed.
        descriptionFiche& fiche = m_fiches[std::size_t(trouvee->id)];
        m_idCourant = fiche.id;
        m_titreCourant = fiche.titre;
        m_partitionCourante = fiche.nomPartition;
        // The number is given once: the first sheet shown gets 0, the next new one 1, and showing
        // the first again leaves it at 0.
        if (fiche.numero == -1)
            fiche.numero = m_numeroSuivant++;
    }
    FixeFicheCourante(page, onglet);
}

void gestionnaireFiches14::FixeFicheCourante(int32_t page, int32_t onglet)
{
    // The pair is stored even when no sheet is there; the id, title and partition then stay those
    // of the previous sheet.
    m_paireCourante = {page, onglet};
    if (const descriptionFiche* fiche = FicheA(page, onglet)) {
        m_idCourant = fiche->id;
        m_titreCourant = fiche->titre;
        m_partitionCourante = fiche->nomPartition;
    }
}

void gestionnaireFiches14::AjouteHistorique(int32_t page, int32_t onglet)
{
    const int32_t id = RetourneIdFiche(page, onglet);
    if (id < 0)
        return;
    // The entry goes to the end wherever the position was, and the position moves to it.
    m_historique.push_back(id);
    m_positionHistorique = int32_t(m_historique.size()) - 1;
    RetireDoublonsAdjacents();
}

void gestionnaireFiches14::InsereHistorique(int32_t page, int32_t onglet)
{
    // At the last entry, inserting is the same as appending. An empty history comes here too, as
    // -1 equals 0 - 1.
    if (m_positionHistorique == int32_t(m_historique.size()) - 1) {
        AjouteHistorique(page, onglet);
        return;
    }
    const int32_t id = RetourneIdFiche(page, onglet);
    if (id < 0)
        return;
    // The entry goes just after the current one and becomes current: 5 inserted in 4, 7, 9 at
    // position 0 gives 4, 5, 7, 9 at position 1.
    ++m_positionHistorique;
    m_historique.insert(m_historique.begin() + m_positionHistorique, id);
    RetireDoublonsAdjacents();
}

void gestionnaireFiches14::RetireDoublonsAdjacents()
{
    // Compacts in place: gardes is both the count kept and the next slot to write. With 4, 4, 7, 9
    // at position 1, the second 4 is dropped and the position becomes 0, the 4 that was kept.
    std::size_t gardes = 0;
    int32_t position = m_positionHistorique;
    for (std::size_t i = 0; i < m_historique.size(); ++i) {
        if (gardes == 0 || m_historique[i] != m_historique[gardes - 1])
            m_historique[gardes++] = m_historique[i];
        if (int32_t(i) == m_positionHistorique)
            position = int32_t(gardes) - 1;
    }
    m_historique.resize(gardes);
    m_positionHistorique = position;
}

PositionFiche gestionnaireFiches14::PositionHistoriqueCourante() const
{
    // Needs a history that is not empty and a position inside it; both callers check the first and
    // wrap the second.
    const descriptionFiche& fiche =
        m_fiches[std::size_t(m_historique[std::size_t(m_positionHistorique)])];
    return {fiche.page, fiche.onglet};
}

PositionFiche gestionnaireFiches14::FichePrecedente()
{
    if (m_historique.empty())
        return m_paireCourante;
    // Before the first entry comes the last, so a history of one entry keeps returning it.
    if (--m_positionHistorique < 0)
        m_positionHistorique = int32_t(m_historique.size()) - 1;
    return PositionHistoriqueCourante();
}

PositionFiche gestionnaireFiches14::FicheSuivante()
{
    if (m_historique.empty())
        return m_paireCourante;
    if (++m_positionHistorique >= int32_t(m_historique.size()))
        m_positionHistorique = 0;
    return PositionHistoriqueCourante();
}

const descriptionFiche* gestionnaireFiches14::FicheA(int32_t page, int32_t onglet) const
{
    // If two sheets share a pair, the one registered first is found.
    for (const descriptionFiche& fiche : m_fiches)
        if (fiche.page == page && fiche.onglet == onglet)
            return &fiche;
    return nullptr;
}

const descriptionFiche* gestionnaireFiches14::FicheNumero(int32_t numero) const
{
    // Sheets not yet shown all carry -1, so without this test a search for -1 would return one of
    // them.
    if (numero < 0)
        return nullptr;
    for (const descriptionFiche& fiche : m_fiches)
        if (fiche.numero == numero)
            return &fiche;
    return nullptr;
}

int32_t gestionnaireFiches14::RetourneIdFiche(int32_t page, int32_t onglet) const
{
    const descriptionFiche* fiche = FicheA(page, onglet);
    return fiche ? fiche->id : -1;
}

PositionFiche gestionnaireFiches14::RetournePositionFiche(int32_t numero) const
{
    const descriptionFiche* fiche = FicheNumero(numero);
    // An unknown number gives the pair 0, 0, which may also be a real sheet's place.
    return fiche ? PositionFiche{fiche->page, fiche->onglet} : PositionFiche{};
}

int32_t gestionnaireFiches14::RetourneIdNumero(int32_t numero) const
{
    const descriptionFiche* fiche = FicheNumero(numero);
    return fiche ? fiche->id : -1;
}

int32_t gestionnaireFiches14::RetourneNumeroFiche(int32_t id) const
{
    if (id < 0 || id >= int32_t(m_fiches.size()))
        return -1;
    return m_fiches[std::size_t(id)].numero;
}

QString gestionnaireFiches14::RetourneTypeFiche(int32_t numero) const
{
    const descriptionFiche* fiche = FicheNumero(numero);
    return fiche ? fiche->type : QString();
}

QString gestionnaireFiches14::RetourneTitreFiche(int32_t numero) const
{
    if (numero == -1)
        return m_titreCourant;
    const descriptionFiche* fiche = FicheNumero(numero);
    return fiche ? fiche->titre : QString();
}

bool gestionnaireFiches14::EstAffichee(int32_t page, int32_t onglet) const
{
    const descriptionFiche* fiche = FicheA(page, onglet);
    // True once the sheet has been shown, even if another one is current now.
    return fiche && fiche->numero >= 0;
}

int32_t gestionnaireFiches14::RetournePageCourante() const
{
    const descriptionFiche* fiche = FicheA(m_paireCourante.page, m_paireCourante.onglet);
    return fiche ? fiche->page : -1;
}

int32_t gestionnaireFiches14::RetournePagePartition(const QString& nomPartition) const
{
    // Takes the first sheet registered for the partition, shown or not.
    for (const descriptionFiche& fiche : m_fiches)
        if (fiche.nomPartition == nomPartition)
            return fiche.page;
    return -1;
}
