#pragma once
// Which bytes of a UTF-8 text surely go on the word they are in, one bit per byte, made 64 bytes
// at a time (with AVX2 where the processor has it): a tokenizer steps over a word to its first
// byte that needs a closer look in a few instructions, whatever the word's length, instead of
// a byte at a time with a branch at each.

#include <cstddef>
#include <cstdint>

namespace quorix {

class MasqueMots {
public:
    // pas[b] for every byte value b: 1 for an ASCII byte that goes on a word, 2 for the lead byte
    // of a two-byte character that goes on one whatever its second byte, 0 otherwise.
    explicit MasqueMots(const uint8_t* pas);

    // bits[i / 64] bit i % 64 for each of the n bytes at p: set for a byte of pas 1, and for
    // both bytes of a lead of pas 2 followed by a continuation byte (10xxxxxx) among the n;
    // clear otherwise and for the bits past n up to the next multiple of 64. From any byte
    // that starts a character, the first clear bit is where a byte-by-byte walk over such
    // characters stops. bits holds (n + 63) / 64 words.
    void calcule(const uint8_t* p, size_t n, uint64_t* bits) const;
    // The same without vector instructions; calcule uses it where the processor has no AVX2.
    void calculeScalaire(const uint8_t* p, size_t n, uint64_t* bits) const;
    // Whether calcule uses AVX2.
    static bool avx2();

    // The first clear bit at or after i; there must be one.
    static size_t premierArret(const uint64_t* bits, size_t i)
    {
        size_t m = i >> 6;
        const uint64_t z = ~bits[m] >> (i & 63);
        if (z != 0)
            return i + size_t(__builtin_ctzll(z));
        while (bits[++m] == ~uint64_t(0)) {
        }
        return (m << 6) + size_t(__builtin_ctzll(~bits[m]));
    }

private:
    // The 64 bytes at p as the three masks that make the bits: pas 1, pas 2, continuation.
    void blocScalaire(const uint8_t* p, uint64_t& ascii, uint64_t& tete, uint64_t& suite) const;
    void calculeAvx2(const uint8_t* p, size_t n, uint64_t* bits) const;

    uint8_t m_pas[256];
    // For the vector path, by the byte's low four bits: which high halves 0-7 make a byte of
    // pas 1, and which of C and D (bits 0 and 1) a lead of pas 2.
    alignas(16) uint8_t m_basAscii[16];
    alignas(16) uint8_t m_basTete[16];
};

}  // namespace quorix
