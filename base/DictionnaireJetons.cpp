#include "DictionnaireJetons.h"

#include <algorithm>

namespace quorix {

void DictionnaireJetons::reconstruit(size_t taille)
{
    Suite<Case> anciennes;
    std::swap(anciennes, m_cases);
    m_cases.resize(taille);
    m_masque = m_cases.size() - 1;
    // Room for every number the table takes before it grows again: one move of its memory
    // rather than one at each doubling.
    m_caseDe.reserve(taille / 2 + 1, Memoire::Pages::AuBesoin);
    for (const Case& c : anciennes) {
        if (c.numero == 0)
            continue;
        size_t i = c.hache & m_masque;
        while (m_cases[i].numero != 0)
            i = (i + 1) & m_masque;
        m_cases[i] = c;
        m_caseDe[size_t(c.numero - 1)] = uint32_t(i);
    }
}

JetonsFrequents::JetonsFrequents(const DictionnaireJetons& d, size_t nombre)
{
    // The counts side by side first: sorting through the table would wait on memory at each
    // comparison.
    std::vector<std::pair<int32_t, int32_t>> ordre(d.taille());
    for (size_t p = 0; p < ordre.size(); ++p)
        ordre[p] = {d.occurrences(p), int32_t(p)};
    nombre = std::min(nombre, ordre.size());
    // The chosen ones apart in linear time, then in order among themselves: the most frequent go
    // in first and take the slots their hashes name.
    const auto plusFrequent = [](const auto& a, const auto& b) { return a.first > b.first; };
    if (nombre < ordre.size())
        std::nth_element(ordre.begin(), ordre.begin() + ptrdiff_t(nombre), ordre.end(), plusFrequent);
    std::sort(ordre.begin(), ordre.begin() + ptrdiff_t(nombre), plusFrequent);
    size_t taille = 64;
    while (taille < 2 * nombre)
        taille *= 2;
    m_cases.assign(taille, Case{});
    m_masque = taille - 1;
    m_decalage = 64 - __builtin_ctzll(taille);
    std::fill(&m_octets[0][0], &m_octets[0][0] + 3 * 256, int16_t(-1));
    for (size_t k = 0; k < nombre; ++k) {
        const auto p = size_t(ordre[k].second);
        const uint32_t n = d.longueur(p);
        if (n > kCourt)
            continue;
        const uint64_t a = utf8::mot(d.octets(p), n);
        const uint32_t c = cle(d.genre(p), n);
        size_t i = index(a, c);
        while (m_cases[i].cle != 0)
            i = (i + 1) & m_masque;
        m_cases[i] = {a, c, int32_t(p)};
        const char genre = d.genre(p);
        if (n == 1 && genre >= '0' && genre <= '2')
            m_octets[genre - '0'][a] = int16_t(i);
    }
}

}  // namespace quorix
