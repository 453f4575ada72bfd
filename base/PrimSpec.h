#pragma once
// Specificities of a sub-corpus (some parts of a partition) against a reference corpus
// (other or the same parts): one record per form, and on request per repeated segment,
// whose score is not 0.

#include "StructSpec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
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

class TableLnFact;

// What the specificities of every part against one reference set share: the set's size and
// every entry's frequency over it, read once for all the parts.
struct ReferenceSpec {
    std::vector<uint8_t> reference;  // per part, the reference flags read
    int64_t T = 0;
    std::vector<int32_t> F;          // per form
    // Per form, the LnFact of F and of T - F, which every part's cells share.
    std::vector<double> lnFactF, lnFactTmoinsF;
    bool avecSegments = false;
    std::vector<int32_t> Fsegments;  // per segment k (entry Nbart + 1 + k)
    // Per part, the segments that occur in it and their counts, segments increasing.
    std::vector<std::vector<std::pair<int32_t, int32_t>>> segmentsParPartie;
    std::shared_ptr<TableLnFact> lnFact;

    // From the partition's reference flags; the segments' positions are read when asked.
    static ReferenceSpec Calcule(const Partition& partition, bool avecSegments);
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

    // Replaces the result list, sorted by decreasing specificity.
    void CalcSpecPartie(bool avecSegments);
    // The same for one reference part alone as the sub-corpus, against the totals given (the
    // segments when they hold them); the partition's flags are not read, no progress reported.
    void CalcSpecPartie(int32_t partie, const ReferenceSpec& reference);
    // 2/3: F decreasing/increasing, 4/5: f, 6/7: specificity; anything else: unchanged.
    void TriSpecPartie(int32_t critere);

    Partition* partition() const { return m_partition; }

    std::vector<StructSpec> ListeSpec;
    int32_t NbResultats = 0;  // kept by owners of a parameter record only
    int32_t Seuil = 0;        // threshold in percent
    int32_t FqMin = 0;        // minimum reference frequency
    int32_t LimiteCalcSpec = 0; // floor exponent

private:
    Jauge m_jauge;
    Partition* m_partition = nullptr;  // not owned
    int32_t m_diviseur = 1;
};
