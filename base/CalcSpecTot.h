#pragma once
// The total specificity table of a partition: every reference part scored, form by form
// (and segment by segment on request), against the whole reference set.

#include "PrimSpec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Partition;

class CalcSpecTot {
public:
    // Computes the whole table. The two optional steps and the unused value have no effect.
    CalcSpecTot(Partition* partition, bool etapeOptionnelle1, bool etapeOptionnelle2, int32_t fqMin,
                int32_t seuilPourcent, int32_t limiteCalcSpec, PrimSpec::Jauge jauge, int32_t inutilise,
                bool avecSegments);
    CalcSpecTot(const CalcSpecTot&) = delete;
    CalcSpecTot& operator=(const CalcSpecTot&) = delete;

    // Whether the table fits in Partition::kMemoireCalcul at worst, with every part a reference
    // part: a form is listed only where it occurs, but a segment may be listed in every part.
    static bool Realisable(const Partition& partition, bool avecSegments);
    // The progress units the computation reports in all, in proportion to the work done: 100
    // per reference part (the partition's first flags), twice that with segments.
    static int64_t NbPasJauge(const Partition& partition, bool avecSegments);

    // The specificity of the entry in the i-th reference part; 0 when it has no record there.
    int32_t SpecFormePartie(int32_t entite, int32_t i) const;
    const PrimSpec* Calculateur(int32_t i) const;

    std::vector<int32_t> PartiesReference;  // part numbers, increasing
    int32_t NbPartiesReference = 0;
    int32_t FqMin = 0;
    int32_t Seuil = 0;
    int32_t LimiteCalcSpec = 0;
    bool AvecSegments = false;

private:
    PrimSpec::Jauge m_jauge;
    Partition* m_partition = nullptr;  // not owned
    std::vector<std::unique_ptr<PrimSpec>> m_calculateurs;
    // Per reference part, its records' entry numbers (increasing) and specificities: the table
    // holds no cell for what is not listed.
    std::vector<std::vector<std::pair<int32_t, int32_t>>> m_index;
};
