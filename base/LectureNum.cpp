#include "LectureNum.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace quorix {

namespace {

// One slice of a .num: how many items it holds, where they go in the text, and their counts.
// A slice that meets a line end where an item should start holds nothing but line ends from
// there: the end of the text.
struct TrancheNum {
    int64_t nbItems = 0;
    int32_t* items = nullptr;
    std::vector<int32_t> frequences;
    bool ok = true;
    bool finDuTexte = false;
};

// The lines that begin with a digit: the items of a slice that reads, more than one that does
// not. A slice begins a line.
int64_t compteItems(const char* p, const char* const fin)
{
    const auto finLigne = [](char c) { return c == '\n' || c == '\r'; };
    const auto chiffre = [](char c) { return unsigned(c - '0') <= 9u; };
    if (p == fin)
        return 0;
    int64_t n = chiffre(*p);
    for (++p; p < fin; ++p)
        n += int64_t(finLigne(p[-1])) & int64_t(chiffre(*p));
    return n;
}

void litTranche(const char* p, const char* const fin, int32_t nbart, TrancheNum& t)
{
    t.frequences.assign(size_t(nbart), 0);
    int32_t* sortie = t.items;
    int32_t* const finSortie = t.items + t.nbItems;
    while (p < fin) {
        if (unsigned(*p - '0') > 9u) {
            // An empty line or a character that is not a digit: only line ends may follow.
            t.finDuTexte = true;
            t.ok = std::all_of(p, fin, [](char c) { return c == '\r' || c == '\n'; });
            break;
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
        if (sortie == finSortie) {
            t.ok = false;
            return;
        }
        *sortie++ = int32_t(v);
        ++t.frequences[size_t(v)];
    }
    t.ok = t.ok && sortie == finSortie;
}

// The slices on threads, this one reading the first; or, with `attente`, this one waiting for
// them all and calling attente(slices done) in between and once at the end. A thread that cannot
// be started leaves its slice to this one.
template <typename Tache>
void surFils(size_t n, const Tache& tache, const std::function<void(size_t faites)>& attente = {})
{
    std::mutex verrou;
    std::condition_variable finie;
    size_t faites = 0;
    const auto tacheComptee = [&](size_t k) {
        tache(k);
        const std::lock_guard<std::mutex> garde(verrou);
        ++faites;
        finie.notify_one();
    };
    std::vector<std::thread> fils;
    fils.reserve(n);
    for (size_t k = attente ? 0 : 1; k < n; ++k) {
        try {
            fils.emplace_back(tacheComptee, k);
        } catch (const std::system_error&) {
            tacheComptee(k);
        }
    }
    if (!attente && n > 0)
        tacheComptee(0);
    if (attente) {
        std::unique_lock<std::mutex> garde(verrou);
        // Left only once the end itself was reported: the last slice may finish between a report
        // and the next look at the count.
        size_t vues = 0;
        while (vues < n) {
            if (faites == vues)
                finie.wait_for(garde, std::chrono::milliseconds(40));
            vues = faites;
            garde.unlock();
            attente(vues);
            garde.lock();
        }
    }
    for (std::thread& f : fils)
        f.join();
}

}  // namespace

bool LitNombresNum(std::string_view octets, int32_t nbart, int32_t nbItems, std::vector<int32_t>& items,
                   std::vector<int32_t>& frequences, int64_t tailleTranche,
                   const std::function<void(double part)>& avance)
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
    // The count reads the bytes once, the parse once more and writes the items: a third and two.
    const auto passe = [&](double debut, double poids) -> std::function<void(size_t)> {
        if (!avance)
            return {};
        return [&avance, debut, poids, n](size_t faites) { avance(debut + poids * double(faites) / double(n)); };
    };
    // Counted first, so that each slice writes its items straight into their place in the text.
    surFils(n, [&](size_t k) {
        tranches[k].nbItems = compteItems(octets.data() + bornes[k], octets.data() + bornes[k + 1]);
    }, passe(0, 1.0 / 3));
    int64_t total = 0;
    for (const TrancheNum& t : tranches)
        total += t.nbItems;
    if (total != nbItems)
        return false;
    items.clear();
    items.resize(size_t(total));
    int32_t* place = items.data();
    for (TrancheNum& t : tranches) {
        t.items = place;
        place += t.nbItems;
    }
    surFils(n, [&](size_t k) {
        litTranche(octets.data() + bornes[k], octets.data() + bornes[k + 1], nbart, tranches[k]);
    }, passe(1.0 / 3, 2.0 / 3));
    bool finDuTexte = false;
    for (const TrancheNum& t : tranches) {
        // Items after the end of the text: an empty line inside it.
        if (!t.ok || (finDuTexte && t.nbItems > 0)) {
            items.clear();
            return false;
        }
        finDuTexte = finDuTexte || t.finDuTexte;
    }
    frequences.assign(size_t(nbart), 0);
    for (const TrancheNum& t : tranches)
        for (int32_t e = 0; e < nbart; ++e)
            frequences[size_t(e)] += t.frequences[size_t(e)];
    return true;
}

}  // namespace quorix
