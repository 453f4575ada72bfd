#pragma once
// Specificities of a sub-corpus (some parts of a partition) against a reference corpus
// (other or the same parts): one record per form, and on request per repeated segment,
// whose score is not 0.

#include "StructSpec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Partition;

// The frequency of an entry (form, other entry or repeated segment) in every part of the
// partition, the segment's positions read once.
std::vector<int32_t> FrequencesParPartie(const Partition* partition, int32_t entite);

// The progress steps of the calculators: the callback gets 1 every pas entries (once, at the
// first entry, when pas is 0).
class PasJauge {
public:
    PasJauge(const std::function<void(int32_t)>& jauge, int32_t pas) : m_jauge(jauge), m_pas(pas) {}
    void avance()
    {
        if (m_compteur == m_pas) {
            if (m_jauge)
                m_jauge(1);
            m_compteur = 0;
        }
        ++m_compteur;
    }
    void reprend() { m_compteur = 0; }

private:
    const std::function<void(int32_t)>& m_jauge;
    int32_t m_pas;
    int32_t m_compteur = 0;
};

class PrimSpec {
public:
    using Jauge = std::function<void(int32_t)>;

    // Without a partition the object is only a parameter record that its owner fills.
    PrimSpec(Partition* partition, int32_t fqMin, int32_t seuilPourcent, int32_t limiteCalcSpec,
             int32_t diviseur);
    PrimSpec(const PrimSpec&) = delete;
    PrimSpec& operator=(const PrimSpec&) = delete;

    void AttribGaugeSpec(Jauge jauge) { m_jauge = std::move(jauge); }
    // The computation then takes these per-part flags as the sub-corpus instead of the
    // partition's own selection, which it leaves alone.
    void FixeSousCorpus(std::vector<uint8_t> parties);
    // Per-part frequencies of the segments (index: segment number), when several
    // computations on the same partition share them.
    using FrequencesSegments = std::vector<std::vector<int32_t>>;
    void FixeFrequencesSegments(std::shared_ptr<const FrequencesSegments> frequences)
    {
        m_frequencesSegments = std::move(frequences);
    }

    // Replaces the result list, sorted by decreasing specificity.
    void CalcSpecPartie(bool avecSegments);
    // 2/3: F decreasing/increasing, 4/5: f, 6/7: specificity; anything else: unchanged.
    void TriSpecPartie(int32_t critere);

    Partition* partition() const { return m_partition; }

    std::vector<StructSpec> ListeSpec;
    int32_t NbResultats = 0;  // kept by owners of a parameter record only
    int32_t Seuil = 0;        // threshold in percent
    int32_t FqMin = 0;        // minimum reference frequency
    int32_t LimiteCalcSpec = 0; // floor exponent

private:
    const std::vector<uint8_t>& sousCorpus() const;

    Jauge m_jauge;
    Partition* m_partition = nullptr;  // not owned
    int32_t m_diviseur = 1;
    bool m_sousCorpusPropre = false;
    std::vector<uint8_t> m_sousCorpus;
    std::shared_ptr<const FrequencesSegments> m_frequencesSegments;
};
