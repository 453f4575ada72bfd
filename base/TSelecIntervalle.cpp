/*
 * Builds a selection from one interval and tests positions against its list of intervals.
 */
#include "TSelecIntervalle.h"

#include <algorithm>

TSelecIntervalle::TSelecIntervalle(const QString& texte1, const QString& texte2, int32_t debut,
                                   int32_t fin)
    : m_intervalles{IntervalleSelection(debut, fin)}, m_debut(debut), m_fin(fin),
      m_intervalle(debut, fin)
{
    // During construction these virtual calls reach the TSelecBase versions, never an override in
    // a further derived class.
    AffecteTexte1(texte1);
    AffecteTexte2(texte2);
}

bool TSelecIntervalle::ContientPosition(int32_t position) const
{
    return std::any_of(m_intervalles.begin(), m_intervalles.end(),
                       [position](const IntervalleSelection& i) { return i.Contient(position); });
}
