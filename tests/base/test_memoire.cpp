#include "Decoupeur.h"
#include "Memoire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

using namespace quorix;

// A growing array keeps every value written, and reads zero past them, through each way it
// grows: in small pages, from small pages to huge ones, and from huge ones to more.
TEST(Suite, GrowingKeepsTheValuesAndZerosPastThem)
{
    struct Cas { const char* nom; bool parBonds; };
    for (const Cas& c : {Cas{"one value at a time", false}, Cas{"in leaps", true}}) {
        SCOPED_TRACE(c.nom);
        Suite<uint32_t> s;
        const uint32_t n = 3u << 20;  // 12 MB: past several huge pages
        for (uint32_t i = 0; i < n;) {
            if (c.parBonds) {
                const uint32_t bond = i < 1000 ? 7 : 4099;
                const size_t avant = s.size();
                s.resize(avant + bond);
                for (uint32_t k = 0; k < bond && i < n; ++k, ++i)
                    s[avant + k] = i * 2654435761u;
                s.resize(i);
            } else {
                s.push_back(i * 2654435761u);
                ++i;
            }
        }
        ASSERT_EQ(s.size(), size_t(n));
        size_t fautes = 0;
        for (uint32_t i = 0; i < n; ++i)
            fautes += s[i] != i * 2654435761u;
        EXPECT_EQ(fautes, 0u);
        // Past the values, as far as the room goes without growing it.
        s.reserve(n + 1000);
        s.resize(n + 1000);
        for (uint32_t i = n; i < n + 1000; ++i)
            EXPECT_EQ(s[i], 0u) << i;
    }
}

// Parts kept by many threads at once, small and large and past a block of the zone: each keeps
// its own numbers, none written over by another's.
TEST(ZoneNumeros, PartsKeptFromManyThreadsKeepTheirNumbers)
{
    ZoneNumeros zone;
    constexpr int kFils = 8;
    struct Garde {
        const uint16_t* p;
        size_t n;
        uint32_t graine;
    };
    std::vector<std::vector<Garde>> gardes(kFils);
    const auto motif = [](uint32_t graine, size_t i) { return uint16_t((graine * 40503u) ^ (uint32_t(i) * 2654435761u >> 7)); };
    std::vector<std::thread> fils;
    for (int f = 0; f < kFils; ++f) {
        fils.emplace_back([&, f] {
            Suite<uint16_t> tampon;
            // About 6 million units a thread, 48 million in all: past the 32 million of a block.
            for (uint32_t k = 0; k < 64; ++k) {
                const uint32_t graine = uint32_t(f) << 16 | k;
                const size_t n = k % 29 == 5 ? (size_t(1) << 20) + 3 : k % 7 == 0 ? 1 : 1 + (graine * 7919u) % 180'000;
                tampon.reserve(n);
                for (size_t i = 0; i < n; ++i)
                    tampon[i] = motif(graine, i);
                gardes[size_t(f)].push_back({zone.garde(tampon, n), n, graine});
            }
        });
    }
    for (std::thread& t : fils)
        t.join();
    size_t fautes = 0, total = 0;
    for (const auto& siennes : gardes) {
        for (const Garde& g : siennes) {
            total += g.n;
            for (size_t i = 0; i < g.n; ++i)
                fautes += g.p[i] != motif(g.graine, i);
        }
    }
    EXPECT_GT(total, size_t(32) << 20);
    EXPECT_EQ(fautes, 0u);
}
