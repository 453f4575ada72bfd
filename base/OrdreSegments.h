#pragma once
// The display orders of a segment list: by length, alphabetically form by form, or by
// decreasing frequency. An order is a vector of segment numbers, row i showing segment
// ordre[i]; equal keys keep no particular order but come out the same on every sort.

#include <cstddef>
#include <cstdint>
#include <vector>

class SegRep;

enum class ColonneSegments : int32_t { Longueur = 0, Texte = 1, Frequence = 2 };

// Ascending number of forms; alphabetical ranks of the forms, the first difference deciding
// and a segment before its extensions; descending frequency.
void TrieOrdreSegments(std::vector<int32_t>& ordre, const SegRep& segments, ColonneSegments colonne);

// The row of each segment in the order (-1 for a segment the order does not show).
std::vector<int32_t> LignesDesSegments(const std::vector<int32_t>& ordre, int32_t nbSegments);
