#pragma once
// The context sort of a concordance: the same order as baseQuorix14::TriCont, swap for swap
// (the order of equal contexts depends on it), with the first ranks of every context read
// once beforehand so that most comparisons no longer walk the text.

#include <cstdint>
#include <set>

class baseQuorix14;

void TriContextes(const baseQuorix14& base, int32_t* positions, int32_t n, int32_t sens,
                  int32_t numMaxOrdinaire, const std::set<int32_t>& autres);
