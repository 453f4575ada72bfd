#pragma once
// Ordering text positions by their contexts in time that does not depend on how long two
// contexts agree: the first ranks of each context settle most of the order, and where they do
// not (the text repeats long passages), or where the positions stand close together, the
// suffix ranks (SA-IS, linear) of the blocks of text between them do, read straight from the
// numbered text, so that texts that repeat long passages sort as fast as any other.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace quorix {

// The suffix array of s[0..n): sa[i] is the start of the i-th smallest suffix. s[n-1] must be
// the only 0 and every value below k. nbFils threads share the work on a long string.
void TableauSuffixes(const int32_t* s, int32_t* sa, int32_t n, int32_t k, int nbFils = 1);

// The context walk of one sort: ranks of the entries and the entries it skips.
struct TablesContexte {
    const int32_t* tnum = nullptr;
    int32_t nbitem = 0;
    std::vector<int32_t> rang;   // by entry; -1 for an entry without a record
    std::vector<uint8_t> saute;  // by entry: 1 when the walk steps over it

    // Steps from i to the next entry that counts; false when the walk leaves the text.
    bool avance(int32_t& i, int32_t sens, int32_t& r) const
    {
        for (;;) {
            i += sens;
            if (i < 0 || i >= nbitem)
                return false;
            const int32_t e = tnum[i];
            if (!saute[size_t(e)]) {
                r = rang[size_t(e)];
                return true;
            }
        }
    }

    // True when the context of a may stay before that of b: a lower rank at the first place
    // they differ, or one of them leaves the text first.
    bool compar(int32_t a, int32_t b, int32_t sens) const
    {
        int32_t i = a, j = b, ra = 0, rb = 0;
        for (;;) {
            if (!avance(i, sens, ra) || !avance(j, sens, rb))
                return true;
            if (ra != rb)
                return ra < rb;
        }
    }
};

// The work areas of the sort, kept from one sort to the next: memory written once stays mapped,
// so a sort touches no fresh page. One sort at a time uses them.
class TravailContextes {
public:
    TravailContextes();
    ~TravailContextes();
    TravailContextes(const TravailContextes&) = delete;
    TravailContextes& operator=(const TravailContextes&) = delete;

    struct Zones;
    Zones& zones() { return *m_zones; }
    std::mutex& verrou() { return m_verrou; }

private:
    std::unique_ptr<Zones> m_zones;
    std::mutex m_verrou;
};

// Sorts positions[0..n) in place by their contexts: by the ranks at the first place two
// contexts differ; a context that stops (at the text's end) where the other goes on comes
// first; equal contexts keep their given order. Every pair compar orders strictly comes out as
// the Shell sort on compar leaves it. avance (optional) is called with small steps of the
// gauge as the work goes. travail (optional) lends its work areas when no other sort holds them.
// nbFils: the threads of the walk over the text and of the suffix array; 0, the cores the
// process may use when the walk is long. The order does not depend on it.
void TriContextes(const TablesContexte& t, int32_t* positions, int32_t n, int32_t sens,
                  const std::function<void(int32_t)>& avance, TravailContextes* travail = nullptr,
                  int nbFils = 0);

}  // namespace quorix
