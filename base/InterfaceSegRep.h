#pragma once
// What a corpus base asks of the repeated segments attached to it.

#include <cstdint>
#include <vector>

class InterfaceSegRep {
public:
    virtual ~InterfaceSegRep() = default;
    // Number of segments of the set.
    virtual int32_t nbSR() const = 0;
    // The entry numbers of the forms of segment k, in text order; empty past the last segment.
    virtual std::vector<int32_t> FormesSegment(int32_t k) const = 0;
    // The text positions of the occurrences of segment k; empty past the last segment.
    virtual std::vector<int32_t> LocOccSeg(int32_t k) = 0;
};
