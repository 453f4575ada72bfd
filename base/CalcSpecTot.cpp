#include "CalcSpecTot.h"

#include "Partition.h"
#include "Specif.h"
#include "baseQuorix14.h"

#include <algorithm>

CalcSpecTot::CalcSpecTot(Partition* partition, bool, bool, int32_t fqMin, int32_t seuilPourcent,
                         int32_t limiteCalcSpec, PrimSpec::Jauge jauge, int32_t, bool avecSegments)
    : FqMin(fqMin), Seuil(seuilPourcent), LimiteCalcSpec(limiteCalcSpec), AvecSegments(avecSegments),
      m_jauge(std::move(jauge)), m_partition(partition)
{
    if (!partition || !partition->Base)
        return;
    for (int32_t p = 0; p < partition->NbParties; ++p)
        if (size_t(p) < partition->PartiesActives.size() && partition->PartiesActives[size_t(p)])
            PartiesReference.push_back(p);
    NbPartiesReference = int32_t(PartiesReference.size());

    // Each part is handed to its calculator as its own sub-corpus: the partition's selection
    // is never rewritten, so a window repainting during the progress steps reads it intact.
    int64_t T = 0;
    for (int32_t p : PartiesReference)
        T += partition->TaillesParties[size_t(p)];
    const std::shared_ptr<TableLnFact> lnFact = TableLnFact::partagee(T + 1);

    const baseQuorix14& base = *partition->Base;
    const size_t nbEntites = size_t(std::max(base.NbTotEntites(), 0)) + 1;
    // Segment positions are read once for the whole table, not once per part.
    auto segments = std::make_shared<PrimSpec::FrequencesSegments>();
    if (AvecSegments)
        for (int32_t e = base.Nbart() + 1; e <= base.NbTotEntites(); ++e)
            segments->push_back(FrequencesParPartie(partition, e));
    for (int32_t p : PartiesReference) {
        auto calc = std::make_unique<PrimSpec>(partition, FqMin, Seuil, LimiteCalcSpec, 1);
        std::vector<uint8_t> seule(size_t(partition->NbParties), 0);
        seule[size_t(p)] = 1;
        calc->FixeSousCorpus(std::move(seule));
        calc->AttribGaugeSpec(m_jauge);
        calc->FixeFrequencesSegments(segments);
        calc->CalcSpecPartie(AvecSegments);
        std::vector<int32_t> index(nbEntites, 0);
        for (const StructSpec& r : calc->ListeSpec)
            if (r.num >= 0 && size_t(r.num) < nbEntites)
                index[size_t(r.num)] = r.S;
        m_index.push_back(std::move(index));
        m_calculateurs.push_back(std::move(calc));
    }
}

int32_t CalcSpecTot::SpecFormePartie(int32_t entite, int32_t i) const
{
    if (i < 0 || size_t(i) >= m_index.size() || entite < 0 || size_t(entite) >= m_index[size_t(i)].size())
        return 0;
    return m_index[size_t(i)][size_t(entite)];
}

const PrimSpec* CalcSpecTot::Calculateur(int32_t i) const
{
    return i >= 0 && size_t(i) < m_calculateurs.size() ? m_calculateurs[size_t(i)].get() : nullptr;
}
