#include "LectureNum.h"

#include <algorithm>
#include <thread>

namespace quorix {

namespace {

// One slice of a .num: its items in order and their counts. A slice that meets a line end
// where an item should start holds nothing but line ends from there: the end of the text.
struct TrancheNum {
    std::vector<int32_t> items;
    std::vector<int32_t> frequences;
    bool ok = true;
    bool finDuTexte = false;
};

void litTranche(const char* p, const char* const fin, int32_t nbart, TrancheNum& t)
{
    t.frequences.assign(size_t(nbart), 0);
    t.items.reserve(size_t((fin - p) / 2 + 1));
    while (p < fin) {
        if (unsigned(*p - '0') > 9u) {
            // An empty line or a character that is not a digit: only line ends may follow.
            t.finDuTexte = true;
            t.ok = std::all_of(p, fin, [](char c) { return c == '\r' || c == '\n'; });
            return;
        }
        int64_t v = 0;
        while (p < fin && unsigned(*p - '0') <= 9u) {
            v = v * 10 + (*p - '0');
            if (v >= nbart) {
                t.ok = false;
                return;
            }
            ++p;
        }
        if (p < fin) {
            if (*p == '\r') {
                ++p;
                if (p < fin && *p == '\n')
                    ++p;
            } else if (*p == '\n') {
                ++p;
            } else {
                t.ok = false;
                return;
            }
        }
        t.items.push_back(int32_t(v));
        ++t.frequences[size_t(v)];
    }
}

}  // namespace

bool LitNombresNum(std::string_view octets, int32_t nbart, int32_t nbItems, std::vector<int32_t>& items,
                   std::vector<int32_t>& frequences, int64_t tailleTranche)
{
    const size_t tailleMin = size_t(std::max<int64_t>(1, tailleTranche));
    const size_t nbTranches = std::clamp<size_t>(octets.size() / tailleMin, 1,
                                                 std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
    std::vector<size_t> bornes{0};
    for (size_t k = 1; k < nbTranches; ++k) {
        const size_t visee = std::max(bornes.back(), octets.size() / nbTranches * k);
        const size_t lf = octets.find('\n', visee);
        if (lf == std::string_view::npos)
            break;
        bornes.push_back(lf + 1);
    }
    bornes.push_back(octets.size());
    const size_t n = bornes.size() - 1;
    std::vector<TrancheNum> tranches(n);
    const auto lit = [&](size_t k) {
        litTranche(octets.data() + bornes[k], octets.data() + bornes[k + 1], nbart, tranches[k]);
    };
    {
        std::vector<std::thread> fils;
        for (size_t k = 1; k < n; ++k)
            fils.emplace_back(lit, k);
        lit(0);
        for (std::thread& f : fils)
            f.join();
    }
    int64_t total = 0;
    bool finDuTexte = false;
    for (const TrancheNum& t : tranches) {
        // Items after the end of the text: an empty line inside it.
        if (!t.ok || (finDuTexte && !t.items.empty()))
            return false;
        total += int64_t(t.items.size());
        finDuTexte = finDuTexte || t.finDuTexte;
    }
    if (total != nbItems)
        return false;
    // Appended, not resized first: the text is written once, not zeroed then written.
    items.clear();
    items.reserve(size_t(total));
    frequences.assign(size_t(nbart), 0);
    for (TrancheNum& t : tranches) {
        items.insert(items.end(), t.items.begin(), t.items.end());
        for (int32_t e = 0; e < nbart; ++e)
            frequences[size_t(e)] += t.frequences[size_t(e)];
        t.items = {};
    }
    return true;
}


}  // namespace quorix
