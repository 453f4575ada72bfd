/*
 * Converts text between UTF-16 and UTF-8. versOctets empties its output, has ajouteOctets encode
 * into it, then adds kMarge zero bytes so that eight-byte reads such as mot stay inside the
 * buffer. versUnites goes back through decode, which checks nothing, so its input must be
 * well-formed.
 */
#include "OctetsUtf8.h"

#include <algorithm>

namespace quorix::utf8 {

void versOctets(const char16_t* p, const char16_t* const fin, std::vector<uint8_t>& sortie)
{
    sortie.clear();
    ajouteOctets(p, fin, sortie);
    sortie.insert(sortie.end(), kMarge, uint8_t(0));
}

void ajouteOctets(const char16_t* p, const char16_t* const fin, std::vector<uint8_t>& sortie)
{
    const size_t deja = sortie.size();
    // Three bytes per unit is the worst case, since a surrogate pair takes four for its two units.
    // The loop can thus write through a bare pointer, and the last resize cuts the excess.
    sortie.resize(deja + size_t(fin - p) * 3);
    uint8_t* o = sortie.data() + deja;
    for (; p < fin; ++p) {
        const char16_t u = *p;
        if (u < 0x80) {
            *o++ = uint8_t(u);
        } else if (u < 0x800) {
            *o++ = uint8_t(0xC0 | (u >> 6));
            *o++ = uint8_t(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && p + 1 < fin && QChar::isLowSurrogate(p[1])) {
            const char32_t c = QChar::surrogateToUcs4(u, p[1]);
            ++p;
            *o++ = uint8_t(0xF0 | (c >> 18));
            *o++ = uint8_t(0x80 | ((c >> 12) & 0x3F));
            *o++ = uint8_t(0x80 | ((c >> 6) & 0x3F));
            *o++ = uint8_t(0x80 | (c & 0x3F));
        } else {
            const char16_t v = QChar::isSurrogate(u) ? char16_t(0xFFFD) : u;
            *o++ = uint8_t(0xE0 | (v >> 12));
            *o++ = uint8_t(0x80 | ((v >> 6) & 0x3F));
            *o++ = uint8_t(0x80 | (v & 0x3F));
        }
    }
    sortie.resize(size_t(o - sortie.data()));
}

void versUnites(char16_t premiere, const uint8_t* p, const uint8_t* const fin, QString& t)
{
    // Exact size: unitesDe counts two units for a lead byte from 0xF0 on, where the loop writes a
    // pair.
    t.resize(1 + unitesDe(p, fin));
    auto* o = reinterpret_cast<char16_t*>(t.data());
    *o++ = premiere;
    while (p < fin) {
        char32_t c = 0;
        p += decode(p, c);
        if (c > 0xFFFF) {
            *o++ = QChar::highSurrogate(c);
            *o++ = QChar::lowSurrogate(c);
        } else {
            *o++ = char16_t(c);
        }
    }
}

}  // namespace quorix::utf8
