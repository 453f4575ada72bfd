#pragma once
// Repeated segments for the model tests, given as lists of forms and of positions.

#include "InterfaceSegRep.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace essai {

class SegmentsEssai : public InterfaceSegRep {
public:
    std::vector<std::vector<int32_t>> formes;
    std::vector<std::vector<int32_t>> positions;
    int32_t nbSR() const override { return int32_t(formes.size()); }
    std::vector<int32_t> FormesSegment(int32_t k) const override
    {
        return k >= 0 && k < nbSR() ? formes[size_t(k)] : std::vector<int32_t>{};
    }
    std::vector<int32_t> LocOccSeg(int32_t k) override
    {
        return k >= 0 && k < nbSR() ? positions[size_t(k)] : std::vector<int32_t>{};
    }
};

}  // namespace essai
