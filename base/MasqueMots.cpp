/*
 * Marks, one bit per byte, the UTF-8 bytes that go on a word, 64 bytes at a time. The constructor
 * reduces the caller's table to two classes and packs them into lookup tables by low half-byte for
 * the vector path. calcule picks the AVX2 or the scalar path; each builds three masks per block
 * and passes them to combine, which joins two-byte characters across block ends. Both paths must
 * give the same bits, so a change to one has to be made in the other.
 */
#include "MasqueMots.h"

#include <immintrin.h>

#include <cstring>

namespace quorix {

namespace {

bool estSuite(uint8_t b) { return (b & 0xC0) == 0x80; }

// The bits of a block from its three masks: a lead of pas 2 and its continuation go together,
// the continuation maybe in the next block (its first byte's bit, `suiteApres`).
inline uint64_t combine(uint64_t ascii, uint64_t tete, uint64_t suite, uint64_t suiteApres, uint64_t& retenue)
{
    // A lead at byte 4 with its continuation at byte 5 sets bit 4 here, and the shift left then
    // adds bit 5. A lead at byte 63 is checked against suiteApres, and retenue carries its second
    // bit to bit 0 of the next block, so blocks must be combined in order, starting with retenue
    // at 0.
    const uint64_t paire = tete & ((suite >> 1) | (suiteApres << 63));
    const uint64_t bits = ascii | paire | (paire << 1) | retenue;
    retenue = paire >> 63;
    return bits;
}

}  // namespace

MasqueMots::MasqueMots(const uint8_t* pas)
{
    // Only what both paths can tell: pas 1 for ASCII bytes, pas 2 for the leads C0-DF.
    for (int b = 0; b < 256; ++b)
        m_pas[b] = b < 0x80 && pas[b] == 1 ? 1 : b >= 0xC0 && b < 0xE0 && pas[b] == 2 ? 2 : 0;
    // For example 0x61, if it is of pas 1, sets bit 6 in m_basAscii[1], and 0xC3, if of pas 2,
    // sets bit 0 in m_basTete[3].
    for (int bas = 0; bas < 16; ++bas) {
        m_basAscii[bas] = 0;
        for (int haut = 0; haut < 8; ++haut)
            m_basAscii[bas] |= uint8_t((m_pas[haut << 4 | bas] == 1) << haut);
        m_basTete[bas] = uint8_t((m_pas[0xC0 | bas] == 2) | (m_pas[0xD0 | bas] == 2) << 1);
    }
}

bool MasqueMots::avx2()
{
    // Static, so the processor is asked only once.
    static const bool oui = __builtin_cpu_supports("avx2");
    return oui;
}

void MasqueMots::blocScalaire(const uint8_t* p, uint64_t& ascii, uint64_t& tete, uint64_t& suite) const
{
    ascii = tete = suite = 0;
    for (unsigned i = 0; i < 64; ++i) {
        const uint8_t pas = m_pas[p[i]];
        ascii |= uint64_t(pas == 1) << i;
        tete |= uint64_t(pas == 2) << i;
        suite |= uint64_t(estSuite(p[i])) << i;
    }
}

void MasqueMots::calculeScalaire(const uint8_t* p, size_t n, uint64_t* bits) const
{
    // Rounded up: 130 bytes make 3 words, the last block holding 2 bytes.
    const size_t blocs = (n + 63) / 64;
    uint8_t dernier[64] = {};
    const auto bloc = [&](size_t k) -> const uint8_t* {
        if (64 * k + 64 <= n)
            return p + 64 * k;
        // The short last block is copied so that nothing past n is read. Its zero tail is no
        // continuation, so a lead at the very end stays clear; the bits past n are clear as long
        // as pas[0] is not 1.
        std::memcpy(dernier, p + 64 * k, n - 64 * k);
        return dernier;
    };
    uint64_t retenue = 0;
    for (size_t k = 0; k < blocs; ++k) {
        uint64_t ascii, tete, suite;
        blocScalaire(bloc(k), ascii, tete, suite);
        const uint64_t suiteApres = 64 * k + 64 < n && estSuite(p[64 * k + 64]);
        bits[k] = combine(ascii, tete, suite, suiteApres, retenue);
    }
}

void MasqueMots::calcule(const uint8_t* p, size_t n, uint64_t* bits) const
{
    if (avx2())
        calculeAvx2(p, n, bits);
    else
        calculeScalaire(p, n, bits);
}

namespace {

// The three masks of 32 bytes: pas 1 (a byte's low half picks in `basAscii` the high halves that
// make one, `hautAscii` the bit of its own high half), pas 2 (the same for the leads), continuation.
struct Constantes {
    __m256i basAscii, basTete, hautAscii, hautTete, quatre, zero, c0;
};

__attribute__((target("avx2"))) inline void moitie(const Constantes& k, const uint8_t* q, uint32_t& ascii,
                                                   uint32_t& tete, uint32_t& suite)
{
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
    const __m256i bas = _mm256_and_si256(v, k.quatre);
    // The shift works on 16-bit lanes and lets in bits from the neighbouring byte; the mask
    // removes them.
    const __m256i haut = _mm256_and_si256(_mm256_srli_epi16(v, 4), k.quatre);
    // A byte is of pas 1 when the bit of its high half is among those allowed for its low half:
    // 0x61 picks m_basAscii[1] and the value 64, and a nonzero result means yes.
    const __m256i a = _mm256_and_si256(_mm256_shuffle_epi8(k.basAscii, bas), _mm256_shuffle_epi8(k.hautAscii, haut));
    const __m256i t = _mm256_and_si256(_mm256_shuffle_epi8(k.basTete, bas), _mm256_shuffle_epi8(k.hautTete, haut));
    ascii = ~uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, k.zero)));
    tete = ~uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(t, k.zero)));
    suite = uint32_t(_mm256_movemask_epi8(_mm256_cmpgt_epi8(k.c0, v)));
}

}  // namespace

// To be called only where avx2() is true, since other processors cannot run these instructions.
__attribute__((target("avx2"))) void MasqueMots::calculeAvx2(const uint8_t* p, size_t n, uint64_t* bits) const
{
    Constantes k;
    k.basAscii = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(m_basAscii)));
    k.basTete = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(m_basTete)));
    // Each table stands twice because the byte shuffle looks up within each 128-bit half on its
    // own. High halves 8 to 15 give 0, so no byte from 0x80 up passes as ASCII.
    k.hautAscii = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 8, 16, 32, 64, -128, 0,
                                   0, 0, 0, 0, 0, 0, 0);
    k.hautTete = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                  2, 0, 0);
    k.quatre = _mm256_set1_epi8(0x0F);
    k.zero = _mm256_setzero_si256();
    k.c0 = _mm256_set1_epi8(-64);  // below it, as signed bytes: 80-BF
    const size_t blocs = (n + 63) / 64;
    uint8_t dernier[64] = {};
    uint64_t retenue = 0;
    for (size_t b = 0; b < blocs; ++b) {
        const uint8_t* q = p + 64 * b;
        if (64 * b + 64 > n) {
            std::memcpy(dernier, q, n - 64 * b);
            q = dernier;
        }
        uint32_t a0, t0, s0, a1, t1, s1;
        moitie(k, q, a0, t0, s0);
        moitie(k, q + 32, a1, t1, s1);
        // The test against n comes first, so the byte after the block is read only when there is
        // one.
        const uint64_t suiteApres = 64 * b + 64 < n && estSuite(p[64 * b + 64]);
        bits[b] = combine(uint64_t(a1) << 32 | a0, uint64_t(t1) << 32 | t0, uint64_t(s1) << 32 | s0, suiteApres,
                          retenue);
    }
}

}  // namespace quorix
