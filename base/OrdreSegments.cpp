/*
 * Sorts a list of segment numbers by one column and inverts such an order into rows. Each sort
 * builds pairs of a key and a segment number, sorts them, and writes the numbers back over the
 * order, so ties fall in increasing segment number. The alphabetical sort packs the first ranks
 * into an integer and compares whole segments when those integers are equal.
 */
#include "OrdreSegments.h"

#include "SegRep.h"
#include "baseQuorix14.h"

#include <algorithm>
#include <utility>

namespace {

// The first ranks of a segment packed into one key, so that most comparisons of a large list
// are one integer comparison; a rank of 0 marks "no more forms".
constexpr int BitsRang = 21;
constexpr int RangsParCle = 3;
// One is added to each rank before packing, so the largest allowed must leave room for it in 21
// bits.
constexpr uint64_t MaxRang = (uint64_t(1) << BitsRang) - 2;

std::vector<int32_t> RangsFormes(const baseQuorix14& base)
{
    std::vector<int32_t> rangs(size_t(std::max(base.Nbform(), 0)));
    for (int32_t f = 0; f < base.Nbform(); ++f)
        rangs[size_t(f)] = base.Lexg(f);
    return rangs;
}

int32_t Rang(const std::vector<int32_t>& rangs, int32_t forme)
{
    // A number that is not a form gets -1, below the real ranks, and packs as 0 like a missing
    // form; ComparePlein then separates the two.
    return forme >= 0 && forme < int32_t(rangs.size()) ? rangs[size_t(forme)] : -1;
}

// Negative: a before b.
int ComparePlein(const Segment& a, const Segment& b, const std::vector<int32_t>& rangs)
{
    const size_t n = std::min(a.formes.size(), b.formes.size());
    for (size_t s = 0; s < n; ++s) {
        const int32_t ra = Rang(rangs, a.formes[s]), rb = Rang(rangs, b.formes[s]);
        if (ra != rb)
            return ra < rb ? -1 : 1;
    }
    if (a.formes.size() != b.formes.size())
        return a.formes.size() < b.formes.size() ? -1 : 1;
    return 0;
}

void TrieAlphabetique(std::vector<int32_t>& ordre, const std::vector<Segment>& liste, const baseQuorix14& base)
{
    const std::vector<int32_t> rangs = RangsFormes(base);
    // One rank that does not fit turns packing off for the whole list: the keys all stay 0 and
    // ComparePlein decides each comparison.
    const bool compacte = std::all_of(rangs.begin(), rangs.end(),
                                      [](int32_t r) { return r >= 0 && uint64_t(r) <= MaxRang; });
    std::vector<std::pair<uint64_t, int32_t>> cles(ordre.size());
    for (size_t i = 0; i < ordre.size(); ++i) {
        uint64_t cle = 0;
        if (compacte) {
            const std::vector<int32_t>& f = liste[size_t(ordre[i])].formes;
            // The first form takes the highest bits. Ranks 4 and 7 pack as 5, 8, 0, and rank 4
            // alone as 5, 0, 0, so the shorter segment comes first, as in ComparePlein.
            for (int s = 0; s < RangsParCle; ++s)
                cle = (cle << BitsRang)
                      | (size_t(s) < f.size() ? uint64_t(std::max(Rang(rangs, f[size_t(s)]), -1) + 1) : 0);
        }
        cles[i] = {cle, ordre[i]};
    }
    std::sort(cles.begin(), cles.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        const int c = ComparePlein(liste[size_t(a.second)], liste[size_t(b.second)], rangs);
        return c != 0 ? c < 0 : a.second < b.second;
    });
    for (size_t i = 0; i < ordre.size(); ++i)
        ordre[i] = cles[i].second;
}

}  // namespace

void TrieOrdreSegments(std::vector<int32_t>& ordre, const SegRep& segments, ColonneSegments colonne)
{
    const std::vector<Segment>& liste = segments.Segments();
    // An order that names segments the engine does not have keeps only those it has.
    std::erase_if(ordre, [&](int32_t k) { return k < 0 || size_t(k) >= liste.size(); });
    switch (colonne) {
    case ColonneSegments::Longueur: {
        std::vector<std::pair<uint64_t, int32_t>> cles(ordre.size());
        for (size_t i = 0; i < ordre.size(); ++i)
            cles[i] = {liste[size_t(ordre[i])].formes.size(), ordre[i]};
        std::sort(cles.begin(), cles.end());
        for (size_t i = 0; i < ordre.size(); ++i)
            ordre[i] = cles[i].second;
        break;
    }
    case ColonneSegments::Frequence: {
        std::vector<std::pair<int64_t, int32_t>> cles(ordre.size());
        // Negated so that an ascending sort puts the most frequent first: 12 and 5 become -12 and
        // -5.
        for (size_t i = 0; i < ordre.size(); ++i)
            cles[i] = {-int64_t(liste[size_t(ordre[i])].frequence), ordre[i]};
        std::sort(cles.begin(), cles.end());
        for (size_t i = 0; i < ordre.size(); ++i)
            ordre[i] = cles[i].second;
        break;
    }
    case ColonneSegments::Texte:
        // Without a base there are no ranks, and the order is left as it came, apart from the
        // numbers removed above.
        if (segments.Base())
            TrieAlphabetique(ordre, liste, *segments.Base());
        break;
    }
}

std::vector<int32_t> LignesDesSegments(const std::vector<int32_t>& ordre, int32_t nbSegments)
{
    std::vector<int32_t> lignes(size_t(std::max(nbSegments, 0)), -1);
    // With the order {2, 0} and four segments, the rows are {1, -1, 0, -1}. A segment listed twice
    // keeps its last row.
    for (size_t i = 0; i < ordre.size(); ++i)
        if (ordre[i] >= 0 && ordre[i] < nbSegments)
            lignes[size_t(ordre[i])] = int32_t(i);
    return lignes;
}
