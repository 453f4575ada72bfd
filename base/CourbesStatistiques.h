#pragma once
// The numbers behind the charts: the vocabulary growth of a corpus and of a group along the
// text, the rank-frequency (Zipf) curve, and a group's frequency or specificity in each part
// of a partition. Computed here, without any chart, so that the chart windows only draw them.

#include <QPointF>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class Partition;
class Tgen;
class baseQuorix14;

// The most points a curve hands to a chart: beyond a few thousand a chart is slow to draw
// and no finer to read.
inline constexpr size_t kPointsMaxCourbe = 2000;

// At most `maximum` points of a curve whose abscissae do not decrease, evenly spread over
// its length; the first and the last point are always kept. A shorter curve is returned whole.
std::vector<QPointF> DecimeCourbe(const std::vector<QPointF>& points, size_t maximum = kPointsMaxCourbe);

// The expected number of different forms in n occurrences drawn at random from the corpus:
// Nbform - trunc(sum over f of V(f) (1 - n/T)^f), V(f) the number of forms of frequency f.
// 0 at n = 0, Nbform at n = T; 0 for a corpus without occurrences.
class VocabulaireTheorique {
public:
    explicit VocabulaireTheorique(const baseQuorix14& base);
    int32_t operator()(int32_t n) const;
    // spectre[f]: the number of forms of frequency f, f from 0 to Fmax.
    const std::vector<int32_t>& Spectre() const { return m_spectre; }

private:
    std::vector<int32_t> m_spectre;
    int32_t m_nbform = 0;
    int32_t m_nbocc = 0;
};

// The growth of the vocabulary read along the text, sampled every `pas` form occurrences
// (T / 100, at least 1) and at the last one: (occurrences read, different forms met), the
// theoretical growth at the same points, and their difference. The first two start at
// (0, 0); a corpus without occurrences gives three empty curves.
struct CourbesAccVoc {
    int32_t pas = 1;
    std::vector<QPointF> empirique, theorique, difference;
};
CourbesAccVoc CalculeCourbesAccVoc(const baseQuorix14& base);

// The cumulated occurrences of a group along the text: (0, 0), then at each occurrence
// (form occurrences read so far, occurrences of the group so far), then the end of the text
// at the last height. `positions`: the group's item positions, ascending, without repeats.
std::vector<QPointF> CourbeAccroissementTgen(const baseQuorix14& base, const std::vector<int32_t>& positions);

// Where the parts end along the text, in form occurrences read (the vocabulary growth's bottom
// axis): one (position, part) at the end of each run of consecutive sections of one part, in
// text order. A part whose sections lie apart ends more than once.
std::vector<std::pair<int32_t, int32_t>> FinsDesParties(const Partition& partition);

// One point per frequency F reached by a form, by increasing F: (number of forms of
// frequency F or more, F).
std::vector<QPointF> CourbeZipf(const baseQuorix14& base);

// The group's count in each part, or, relative, that count per 10 000 occurrences of the
// part, truncated; a part without occurrences counts as one occurrence.
std::vector<int32_t> FrequencesTgenParties(const Partition& partition, const Tgen& groupe, bool relatives);

// The group's rounded specificity in each part, against the whole corpus, at the probability
// threshold and the floor exponent; a part without occurrences counts as one occurrence.
std::vector<int32_t> SpecificitesTgenParties(const Partition& partition, const Tgen& groupe, double seuil,
                                             int32_t exposant);
