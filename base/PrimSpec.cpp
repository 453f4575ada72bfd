#include "PrimSpec.h"

#include "Partition.h"
#include "Specif.h"
#include "Tgen.h"
#include "baseQuorix14.h"

#include <algorithm>

std::vector<int32_t> FrequencesParPartie(const Partition* partition, int32_t entite)
{
    if (!partition)
        return {};
    std::vector<int32_t> frequences(size_t(std::max(partition->NbParties, 0)), 0);
    baseQuorix14* base = partition->Base;
    if (entite < 0 || !base)
        return frequences;
    if (entite < base->Nbform()) {
        for (int32_t j = 0; j < partition->NbParties; ++j)
            frequences[size_t(j)] = partition->FreqForme(entite, j);
        return frequences;
    }
    // A group of bare positions: no lookup through the base, no colour taken from the table.
    Tgen groupe(nullptr, nullptr, 0, QStringLiteral("-"), Tgen::TableCouleurs[0]);
    groupe.AffecteOccurrences(base->LocOccFor(entite));
    return partition->NbOccTgenParties(&groupe);
}

PrimSpec::PrimSpec(Partition* partition, int32_t fqMin, int32_t seuilPourcent,
                   int32_t limiteCalcSpec, int32_t diviseur)
    : Seuil(seuilPourcent), FqMin(fqMin), LimiteCalcSpec(limiteCalcSpec), m_partition(partition),
      m_diviseur(diviseur)
{
}

void PrimSpec::FixeSousCorpus(std::vector<uint8_t> parties)
{
    m_sousCorpus = std::move(parties);
    m_sousCorpusPropre = true;
}

const std::vector<uint8_t>& PrimSpec::sousCorpus() const
{
    return m_sousCorpusPropre ? m_sousCorpus : m_partition->PartiesSelectionnees;
}

void PrimSpec::CalcSpecPartie(bool avecSegments)
{
    ListeSpec.clear();
    if (!m_partition || !m_partition->Base)
        return;
    const Partition& partition = *m_partition;
    const baseQuorix14& base = *partition.Base;
    const int32_t nbParties = partition.NbParties;
    const int32_t nbForm = base.Nbform();
    const std::vector<uint8_t>& reference = partition.PartiesActives;
    const std::vector<uint8_t>& sous = sousCorpus();
    auto estReference = [&](int32_t j) { return size_t(j) < reference.size() && reference[size_t(j)]; };
    auto estSous = [&](int32_t j) { return size_t(j) < sous.size() && sous[size_t(j)]; };

    const double s = Seuil * 0.01;
    // A sub-corpus part outside the reference adds its size to t but none of its counts to f
    // (the diachronic command relies on it); counts that cannot occur score 0.
    int64_t T = 0, t = 0;
    for (int32_t j = 0; j < nbParties; ++j) {
        if (estReference(j))
            T += partition.TaillesParties[size_t(j)];
        if (estSous(j))
            t += partition.TaillesParties[size_t(j)];
    }
    if (m_diviseur > 1) {
        T /= m_diviseur;
        t /= m_diviseur;
    }
    const std::shared_ptr<TableLnFact> lnFact = TableLnFact::partagee(T + 1);

    PasJauge jauge(m_jauge, nbForm / 100);
    auto note = [&](int32_t entite, int64_t F, int64_t f) {
        const int32_t score = lnFact->SpecifArrondie(double(T), double(t), double(F), double(f), s,
                                                     LimiteCalcSpec);
        if (score != 0)
            ListeSpec.push_back({entite, int32_t(F), int32_t(f), score});
    };

    // Forms: the part rows are read one part at a time, in memory order.
    std::vector<int64_t> F(size_t(std::max(nbForm, 0)), 0), f(F.size(), 0);
    for (int32_t j = 0; j < nbParties; ++j) {
        if (!estReference(j))
            continue;
        const bool dansSous = estSous(j);
        for (int32_t i = 0; i < nbForm; ++i) {
            const int32_t n = partition.FreqForme(i, j);
            F[size_t(i)] += n;
            if (dansSous)
                f[size_t(i)] += n;
        }
    }
    for (int32_t i = 0; i < nbForm; ++i) {
        if (f[size_t(i)] != 0 && F[size_t(i)] != 0 && F[size_t(i)] >= FqMin)
            note(i, F[size_t(i)], f[size_t(i)]);
        jauge.avance();
    }

    if (avecSegments) {
        jauge.reprend();
        const FrequencesSegments* partages = m_frequencesSegments.get();
        for (int32_t e = base.Nbart() + 1; e <= base.NbTotEntites(); ++e) {
            const size_t k = size_t(e - base.Nbart() - 1);
            const bool partage = partages && k < partages->size();
            std::vector<int32_t> propres;
            if (!partage)
                propres = FrequencesParPartie(m_partition, e);
            const std::vector<int32_t>& parParties = partage ? (*partages)[k] : propres;
            int64_t Fs = 0, fs = 0;
            for (int32_t j = 0; j < nbParties; ++j)
                if (estReference(j)) {
                    Fs += parParties[size_t(j)];
                    if (estSous(j))
                        fs += parParties[size_t(j)];
                }
            // A segment absent from the sub-corpus may still be significantly absent.
            if (Fs >= FqMin)
                note(e, Fs, fs);
            jauge.avance();
        }
    }
    TriSpecPartie(6);
}

void PrimSpec::TriSpecPartie(int32_t critere)
{
    int32_t StructSpec::*cle = nullptr;
    switch (critere) {
    case 2:
    case 3:
        cle = &StructSpec::F;
        break;
    case 4:
    case 5:
        cle = &StructSpec::f;
        break;
    case 6:
    case 7:
        cle = &StructSpec::S;
        break;
    default:
        return;
    }
    // One comparison, greater key first; the ascending orders read the result backwards.
    std::sort(ListeSpec.begin(), ListeSpec.end(),
              [cle](const StructSpec& a, const StructSpec& b) { return a.*cle > b.*cle; });
    if (critere % 2 == 1)
        std::reverse(ListeSpec.begin(), ListeSpec.end());
}
