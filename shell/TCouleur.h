#pragma once
// Colours as the model and the configuration keep them: 32 bits, red in the lowest byte, then
// green, blue and a fourth byte (0 for plain colours). Converted to QColor only to draw.

#include <cstdint>

using TCouleur = uint32_t;

constexpr TCouleur CouleurRGB(uint8_t rouge, uint8_t vert, uint8_t bleu)
{
    return TCouleur(rouge) | (TCouleur(vert) << 8) | (TCouleur(bleu) << 16);
}
constexpr uint8_t RougeDe(TCouleur c) { return uint8_t(c & 0xFF); }
constexpr uint8_t VertDe(TCouleur c) { return uint8_t((c >> 8) & 0xFF); }
constexpr uint8_t BleuDe(TCouleur c) { return uint8_t((c >> 16) & 0xFF); }
