#include "Memoire.h"

#include <gtest/gtest.h>

#include <cstdint>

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
