#include "MasqueMots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using quorix::MasqueMots;

namespace {

bool estSuite(uint8_t b) { return (b & 0xC0) == 0x80; }

// A tokenizer's table: a random part of the ASCII bytes goes on words (never NUL), and a random
// part of the two-byte leads C2-DF.
std::vector<uint8_t> tablePas(std::mt19937& alea, int proportion)
{
    std::vector<uint8_t> pas(256, 0);
    for (int b = 1; b < 0x80; ++b)
        pas[size_t(b)] = int(alea() % 100) < proportion;
    for (int b = 0xC2; b < 0xE0; ++b)
        pas[size_t(b)] = int(alea() % 100) < proportion ? 2 : 0;
    return pas;
}

// Where the byte-by-byte walk from i stops: over bytes of pas 1, and over a lead of pas 2 with
// the continuation byte after it, within the n bytes.
size_t arretPasAPas(const std::vector<uint8_t>& pas, const std::vector<uint8_t>& t, size_t i)
{
    for (;;) {
        while (i < t.size() && pas[t[i]] == 1)
            ++i;
        if (i >= t.size() || pas[t[i]] != 2 || i + 1 >= t.size() || !estSuite(t[i + 1]))
            return i;
        i += 2;
    }
}

// Texts of every byte value, and of UTF-8 characters of one to four bytes, some cut short, that
// fall across the 32- and 64-byte blocks in every way.
std::vector<uint8_t> texte(std::mt19937& alea, size_t n, int sorte)
{
    std::vector<uint8_t> t;
    while (t.size() < n) {
        const unsigned r = alea();
        if (sorte == 0) {
            t.push_back(uint8_t(r));
            continue;
        }
        switch (r % 8) {
        case 0: case 1: case 2: t.push_back(uint8_t(0x21 + (r >> 8) % 0x5E)); break;  // printable ASCII
        case 3: t.push_back(" \t\n.,<>"[(r >> 8) % 7]); break;
        case 4: case 5: t.push_back(uint8_t(0xC2 + (r >> 8) % 30)); t.push_back(uint8_t(0x80 + (r >> 16) % 64)); break;
        case 6: t.push_back(uint8_t(0xE0 + (r >> 8) % 16)); t.push_back(0xA0); t.push_back(0x80); break;
        default:  // a lead or a continuation alone, or a four-byte character
            if ((r >> 8) % 3 == 0)
                t.push_back(uint8_t(0xC2 + (r >> 10) % 30));
            else if ((r >> 8) % 3 == 1)
                t.push_back(uint8_t(0x80 + (r >> 10) % 64));
            else
                t.insert(t.end(), {0xF0, 0x9F, 0x98, 0x80});
            break;
        }
    }
    t.resize(n);
    return t;
}

}  // namespace

// On tens of thousands of texts: the vector path gives the scalar path's bits, the bits past the
// text are clear, and from every byte that is not a continuation byte the first clear bit is
// where the byte-by-byte walk stops.
TEST(MasqueMots, BitsAreThoseOfTheByteByByteWalk)
{
    SCOPED_TRACE(MasqueMots::avx2() ? "with AVX2" : "without AVX2: the scalar path alone");
    std::mt19937 alea(20261217);
    for (const int proportion : {0, 30, 90, 100}) {
        for (int tour = 0; tour < 3000; ++tour) {
            const std::vector<uint8_t> pas = tablePas(alea, proportion);
            const MasqueMots masque(pas.data());
            const size_t n = tour < 200 ? size_t(tour) : size_t(alea() % 400);
            const std::vector<uint8_t> t = texte(alea, n, tour % 3 == 0 ? 0 : 1);
            const size_t mots = (n + 63) / 64;
            // One more word, all set, to see that nothing is written past (n + 63) / 64.
            std::vector<uint64_t> rapide(mots + 1, ~uint64_t(0)), lent(mots + 1, ~uint64_t(0));
            masque.calcule(t.data(), n, rapide.data());
            masque.calculeScalaire(t.data(), n, lent.data());
            ASSERT_EQ(rapide, lent) << "n " << n << " proportion " << proportion << " tour " << tour;
            ASSERT_EQ(lent[mots], ~uint64_t(0));
            for (size_t i = n; i < 64 * mots; ++i)
                ASSERT_EQ(lent[i / 64] >> (i % 64) & 1, 0u) << i;
            // A clear bit after the text, as the tokenizer's line end gives.
            lent[mots] = 0;
            for (size_t i = 0; i < n; ++i) {
                if (estSuite(t[i]))
                    continue;
                ASSERT_EQ(MasqueMots::premierArret(lent.data(), i), arretPasAPas(pas, t, i))
                    << "n " << n << " from " << i << " tour " << tour;
            }
        }
    }
}

// The pairs of a two-byte character at every place across a block's end, by hand: "é" (C3 A9)
// goes on the word wherever it falls; a lead whose continuation is missing, or past the text,
// stops it.
TEST(MasqueMots, ATwoByteCharacterAcrossABlocksEnd)
{
    std::vector<uint8_t> pas(256, 0);
    for (int b = 'a'; b <= 'z'; ++b)
        pas[size_t(b)] = 1;
    pas[0xC3] = 2;
    const MasqueMots masque(pas.data());
    for (const bool avecSuite : {true, false}) {
        for (size_t place = 28; place < 132; ++place) {
            SCOPED_TRACE(testing::Message() << "lead at " << place << (avecSuite ? "" : ", no continuation"));
            std::vector<uint8_t> t(place, 'a');
            t.push_back(0xC3);
            t.push_back(avecSuite ? 0xA9 : 'a');
            t.insert(t.end(), 5, 'b');
            t.push_back(' ');
            std::vector<uint64_t> rapide((t.size() + 63) / 64), lent(rapide.size());
            masque.calcule(t.data(), t.size(), rapide.data());
            masque.calculeScalaire(t.data(), t.size(), lent.data());
            EXPECT_EQ(rapide, lent);
            EXPECT_EQ(MasqueMots::premierArret(lent.data(), 0), avecSuite ? t.size() - 1 : place);
            // Cut after the lead: the text ends there, so does the word.
            std::vector<uint64_t> coupe((place + 1 + 63) / 64 + 1, 0);
            masque.calcule(t.data(), place + 1, coupe.data());
            EXPECT_EQ(MasqueMots::premierArret(coupe.data(), 0), place);
        }
    }
}
