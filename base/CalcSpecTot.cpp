/*
 * Computes the specificities of every active part of a partition in the constructor, then answers
 * lookups by entity and part. Each active part gets its own PrimSpec, kept alive here, and a
 * sorted index of its scores. The reference totals are computed once and shared by all the parts.
 * The static functions depend only on the partition, so the memory need and the gauge length can
 * be known before building anything.
 */
#include "CalcSpecTot.h"

#include "InterfaceSegRep.h"
#include "Partition.h"
#include "Specif.h"
#include "baseQuorix14.h"

#include <algorithm>

bool CalcSpecTot::Realisable(const Partition& partition, bool avecSegments)
{
    // Counted in 64 bits, since segments times parts can exceed 32: 1,000,000 segments in 3,000
    // parts make 3 billion cells.
    int64_t cellules = 0;
    for (int32_t n : partition.NbFormesParties)
        cellules += n;
    const InterfaceSegRep* segments = partition.Base ? partition.Base->SegmentsAttaches() : nullptr;
    if (avecSegments && segments)
        cellules += int64_t(segments->nbSR()) * std::max(partition.NbParties, 0);
    // A record, its index entry and the grid's count of the cell.
    return cellules * int64_t(sizeof(StructSpec) + 3 * sizeof(int32_t)) <= Partition::kMemoireCalcul;
}

int64_t CalcSpecTot::NbPasJauge(const Partition& partition, bool avecSegments)
{
    const int64_t nbReference = std::count_if(partition.PartiesActives.begin(), partition.PartiesActives.end(),
                                              [](uint8_t a) { return a != 0; });
    // A hundred steps per active part, doubled with segments: 3 active parts with segments give
    // 600.
    return 100 * std::min<int64_t>(nbReference, partition.NbParties) * (avecSegments ? 2 : 1);
}

CalcSpecTot::CalcSpecTot(Partition* partition, bool, bool, int32_t fqMin, int32_t seuilPourcent,
                         int32_t limiteCalcSpec, PrimSpec::Jauge jauge, int32_t, bool avecSegments)
    : FqMin(fqMin), Seuil(seuilPourcent), LimiteCalcSpec(limiteCalcSpec), AvecSegments(avecSegments),
      m_jauge(std::move(jauge)), m_partition(partition)
{
    // Without a base the object stays empty, and the lookups return 0 or null.
    if (!partition || !partition->Base)
        return;
    for (int32_t p = 0; p < partition->NbParties; ++p)
        if (size_t(p) < partition->PartiesActives.size() && partition->PartiesActives[size_t(p)])
            PartiesReference.push_back(p);
    NbPartiesReference = int32_t(PartiesReference.size());

    // The reference totals are the same for every part: read once, then each part's own counts.
    // The partition's selection is never rewritten, so a window repainting during the progress
    // steps reads it intact.
    const ReferenceSpec reference = ReferenceSpec::Calcule(*partition, AvecSegments);

    // The gauge follows the scoring: a part costs its forms and, with segments, every segment.
    const int64_t nbPas = NbPasJauge(*partition, AvecSegments);
    const int64_t parSegments = int64_t(reference.Fsegments.size());
    int64_t travail = 0;
    // The 1 lets a part without forms still advance the gauge and keeps the total above zero. The
    // loop below must add the same terms, so that the last part lands exactly on nbPas.
    for (int32_t p : PartiesReference)
        travail += 1 + partition->NbFormesParties[size_t(p)] + parSegments;
    int64_t fait = 0, signales = 0;

    for (int32_t p : PartiesReference) {
        auto calc = std::make_unique<PrimSpec>(partition, FqMin, Seuil, LimiteCalcSpec, 1);
        calc->AttribGaugeSpec(m_jauge);
        calc->CalcSpecPartie(p, reference);
        std::vector<std::pair<int32_t, int32_t>> index;
        index.reserve(calc->ListeSpec.size());
        // Only number and score are copied, so the calculator's own list keeps its order.
        for (const StructSpec& r : calc->ListeSpec)
            index.emplace_back(r.num, r.S);
        std::sort(index.begin(), index.end());
        // The index and the calculator are added in step with PartiesReference, so one position
        // means the same part in all three.
        m_index.push_back(std::move(index));
        m_calculateurs.push_back(std::move(calc));

        fait += 1 + partition->NbFormesParties[size_t(p)] + parSegments;
        // With 300 and 100 forms and no segments, the total is 402 for 200 steps: the first part
        // reaches 149, and the second signals the other 51.
        const int64_t atteint = travail > 0 ? nbPas * fait / travail : nbPas;
        if (atteint > signales && m_jauge)
            m_jauge(int32_t(atteint - signales));
        signales = std::max(signales, atteint);
    }
}

int32_t CalcSpecTot::SpecFormePartie(int32_t entite, int32_t i) const
{
    // i is a position among the active parts, not a part number: if parts 0 and 2 are active, 1
    // means part 2.
    if (i < 0 || size_t(i) >= m_index.size())
        return 0;
    const std::vector<std::pair<int32_t, int32_t>>& index = m_index[size_t(i)];
    const auto it = std::lower_bound(index.begin(), index.end(), entite,
                                     [](const std::pair<int32_t, int32_t>& r, int32_t e) { return r.first < e; });
    // An entity without a record gives 0, just like a recorded score of 0.
    return it != index.end() && it->first == entite ? it->second : 0;
}

const PrimSpec* CalcSpecTot::Calculateur(int32_t i) const
{
    // The calculator stays owned by this object, so the pointer must not outlive it.
    return i >= 0 && size_t(i) < m_calculateurs.size() ? m_calculateurs[size_t(i)].get() : nullptr;
}
