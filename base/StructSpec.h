#pragma once
// One record of a specificity list, and the order that puts the most over-used entry first.

#include <cstdint>

struct StructSpec {
    int32_t num = 0; // entry number: a form, or a repeated segment Nbart+1+k
    int32_t F = 0;   // frequency summed over the reference parts
    int32_t f = 0;   // sub-frequency over the reference parts of the sub-corpus
    int32_t S = 0;   // rounded specificity, never 0 in a stored record

    bool operator==(const StructSpec&) const = default;
};

// Negative when a comes first, positive when b does: greatest S first. The sign of b.S - a.S,
// computed without the overflow of a plain subtraction.
inline int ComparaisonSpecifDecroissante(const StructSpec& a, const StructSpec& b)
{
    return (b.S > a.S) - (b.S < a.S);
}

// The same order for std::qsort over an array of StructSpec.
inline int ComparaisonSpecifDecroissante(const void* a, const void* b)
{
    return ComparaisonSpecifDecroissante(*static_cast<const StructSpec*>(a),
                                         *static_cast<const StructSpec*>(b));
}

// The same order as a strict weak ordering, for std::sort.
inline bool SpecifDecroissante(const StructSpec& a, const StructSpec& b)
{
    return ComparaisonSpecifDecroissante(a, b) < 0;
}
