#pragma once
// Chronological specificities: for every form (and on request every repeated segment), the
// span of consecutive parts of a partition in which it is most specific.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class Partition;

struct StructSpecChr {
    int32_t num = 0;          // entry number (a form, or a repeated segment Nbart+1+k)
    int32_t sousFreq = 0;     // occurrences inside the span that was scored
    int32_t specif = 0;       // rounded score
    int32_t premiere = 0;     // span, part numbers from 0, inclusive
    int32_t derniere = 0;
    float rangMoyen = -1.0f;  // -1 until the filter computes it

    bool operator==(const StructSpecChr&) const = default;
};

class PrimSpecChr {
public:
    using Jauge = std::function<void(int32_t)>;

    PrimSpecChr(Partition* partition, int32_t seuilPourcent, int32_t fqMin);
    PrimSpecChr(const PrimSpecChr&) = delete;
    PrimSpecChr& operator=(const PrimSpecChr&) = delete;

    // Called with 1 about every hundredth of the forms, and again over the segments.
    void AttribGaugeSpec(Jauge jauge) { m_jauge = std::move(jauge); }

    // Whether the spans and the entries' running counts fit in Partition::kMemoireCalcul: they
    // grow with the square of the parts and with forms x parts.
    static bool Realisable(const Partition& partition);
    // The calls of 1 the gauge gets from CalcSpecChron in all.
    static int64_t NbPasJauge(const Partition& partition, bool avecSegments);
    // Appends the records of all forms (and segments); returns 0, or -1 without computing
    // anything when the partition is not Realisable.
    int32_t CalcSpecChron(bool avecSegments);
    // Appends the record of the entry's best span, when its score is not 0.
    void MeilleurePeriode(int32_t entite);
    float RangMoyen(int32_t premiere, int32_t derniere) const;
    // Rebuilds the filtered records in mean-rank order; returns their number.
    int32_t FiltreSpecChron(int32_t sousFreqMin, int32_t specifMin);
    // 0/1 alphabetical rank, 2/3 total frequency, 4/5 sub-frequency, 6/7 specificity,
    // 8/9 span; even ascending, odd descending; anything else: unchanged.
    void TriSpecChron(int32_t critere);

    std::deque<StructSpecChr> Resultats;
    std::vector<StructSpecChr> ResultatsFiltres;
    int32_t NbParties = 0;
    int32_t T = 0;       // Nbocc of the base
    int32_t Nbart = 0;
    double Seuil = 0;    // probability
    int32_t FqMin = 0;
    // Threads that share the scoring: 0 for one per core. The records do not depend on it.
    int32_t NbFils = 0;

private:
    void preparePeriodes();

    Partition* m_partition = nullptr;  // not owned
    Jauge m_jauge;
};
