#pragma once
// A fingerprint of a benchmark's result, shown as its label, so that the outputs of two builds
// can be compared on the benchmark corpora.

#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {

class Empreinte {
public:
    void ajoute(const int32_t* v, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            ajoute(v[i]);
    }
    void ajoute(int64_t v) { m_h = (m_h ^ uint64_t(v)) * 0x100000001B3ull; }
    std::string texte() const
    {
        char t[24];
        std::snprintf(t, sizeof t, "%016llx", static_cast<unsigned long long>(m_h));
        return t;
    }

private:
    uint64_t m_h = 0xCBF29CE484222325ull;
};

}  // namespace bench
