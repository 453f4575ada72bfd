#pragma once
// The UTF-8 the segmenter reads tokens from and writes its files in: characters decoded with or
// without checks, UTF-16 converted both ways, numbers written in decimal. Tokens are read from
// UTF-8, or from the UTF-8 of a decoded text, in which an unpaired surrogate becomes U+FFFD as
// the .dic file writes it: two tokens are the same entry exactly when their bytes are, and so
// when their texts in the .dic are.

#include <QString>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace quorix::utf8 {

constexpr size_t kMarge = 16;  // readable bytes past the end of every buffer a token lies in

// Writes n in decimal at o (11 bytes at most); returns the end.
inline char* ecritNombre(char* o, int32_t n)
{
    char chiffres[12];
    char* fin = chiffres + sizeof chiffres;
    char* p = fin;
    uint32_t v = n < 0 ? uint32_t(0) - uint32_t(n) : uint32_t(n);
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (n < 0)
        *--p = '-';
    std::memcpy(o, p, size_t(fin - p));
    return o + (fin - p);
}

// The character at p and its length in bytes, from well-formed UTF-8.
inline int decode(const uint8_t* p, char32_t& c)
{
    const uint8_t b = *p;
    if (b < 0x80) {
        c = b;
        return 1;
    }
    if (b < 0xE0) {
        c = (char32_t(b & 0x1F) << 6) | (p[1] & 0x3F);
        return 2;
    }
    if (b < 0xF0) {
        c = (char32_t(b & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        return 3;
    }
    c = (char32_t(b & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    return 4;
}

// The same from bytes read as they stand: 0 for a byte that does not start a UTF-8 character
// there (an overlong form, a surrogate, past U+10FFFF or past fin) and for a NUL, which a reader
// of the text would count.
inline int decodeVerifie(const uint8_t* p, const uint8_t* const fin, char32_t& c)
{
    const uint8_t b = *p;
    if (b < 0x80) {
        c = b;
        return b != 0;
    }
    const auto suite = [](uint8_t x) { return (x & 0xC0) == 0x80; };
    if (b < 0xC2)
        return 0;
    if (b < 0xE0)
        return fin - p >= 2 && suite(p[1]) ? decode(p, c) : 0;
    if (b < 0xF0)
        return fin - p >= 3 && p[1] >= (b == 0xE0 ? 0xA0 : 0x80) && p[1] <= (b == 0xED ? 0x9F : 0xBF) && suite(p[2])
                   ? decode(p, c)
                   : 0;
    if (b < 0xF5)
        return fin - p >= 4 && p[1] >= (b == 0xF0 ? 0x90 : 0x80) && p[1] <= (b == 0xF4 ? 0x8F : 0xBF)
                       && suite(p[2]) && suite(p[3])
                   ? decode(p, c)
                   : 0;
    return 0;
}

// UTF-16 units as UTF-8 (a pair as one four-byte character, an unpaired surrogate as U+FFFD),
// with kMarge bytes of room after them.
void versOctets(const char16_t* p, const char16_t* fin, std::vector<uint8_t>& sortie);
// The same after what sortie holds, without the room.
void ajouteOctets(const char16_t* p, const char16_t* fin, std::vector<uint8_t>& sortie);

// The UTF-16 units that UTF-8 makes.
inline qsizetype unitesDe(const uint8_t* p, const uint8_t* const fin)
{
    qsizetype n = 0;
    for (; p < fin; ++p)
        n += ((*p & 0xC0) != 0x80) + (*p >= 0xF0);
    return n;
}

// UTF-8 back to UTF-16, after a first unit, into t.
void versUnites(char16_t premiere, const uint8_t* p, const uint8_t* fin, QString& t);

// The n <= 8 bytes at p as one word, the rest zero (p has kMarge readable bytes after them).
static_assert(std::endian::native == std::endian::little);
inline uint64_t mot(const uint8_t* p, uint32_t n)
{
    uint64_t w;
    std::memcpy(&w, p, 8);
    return n >= 8 ? w : w & ((uint64_t(1) << (8 * n)) - 1);
}

}  // namespace quorix::utf8
