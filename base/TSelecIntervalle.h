/*
 * Holds two texts, through TSelecBase, and a list of intervals that decides which positions
 * belong. The constructor fills the list with one interval and keeps the same bounds apart for
 * direct reading.
 */
#pragma once
// A selection made of half-open intervals of text positions; built on one interval.

#include "IntervalleSelection.h"
#include "TSelecBase.h"

#include <vector>

class TSelecIntervalle : public TSelecBase {
public:
    TSelecIntervalle(const QString& texte1, const QString& texte2, int32_t debut, int32_t fin);
    virtual ~TSelecIntervalle() = default;

    int32_t RetourneNbElements() const override { return 0; }
    bool ContientPosition(int32_t position) const override;

    // The reference is valid only while the selection lives.
    const std::vector<IntervalleSelection>& ListeDIntervalle() const { return m_intervalles; }
    int32_t Debut() const { return m_debut; }
    int32_t Fin() const { return m_fin; }
    const IntervalleSelection& Intervalle() const { return m_intervalle; }

private:
    std::vector<IntervalleSelection> m_intervalles;
    int32_t m_debut;
    int32_t m_fin;
    IntervalleSelection m_intervalle;
};
