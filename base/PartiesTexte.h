#pragma once
// The text of the parts of a partition read back from the numbered text: the runs that a part's
// sections cover, and the part's text rewritten with its keys, for the part permutation.

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class Partition;

// The runs of the text that belong to one part: each begins at an occurrence of the key followed
// by the part's name entry and ends just before the key followed by another part's name (or at
// the end of the text); consecutive sections of the part make one run. Pairs of first and last
// text position; empty for a part out of range.
std::vector<std::pair<int32_t, int32_t>> IntervallesPartie(const Partition& partition, int32_t partie);

// The part's sections as text: "<key=name>" at each section start, forms and punctuation each
// followed by a blank, keys as "<key=" and contents as "content>", a line feed after each "¶".
// Empty for a part out of range.
QString TextePartie(const Partition& partition, int32_t partie);
// The part's text for reading, as TextePartie writes it, with a line of 36 underscores between
// sections that do not follow each other, stopping once `limite` forms are written; nbFormes
// receives how many were.
QString ExtraitPartie(const Partition& partition, int32_t partie, int32_t limite, int32_t& nbFormes);

// The part numbers (from 1) of the first line of a permutation file, in order. False when a
// token is not a whole number; `numeros` then holds the numbers before it.
bool LitNumerosPermutation(const QString& ligne, std::vector<int32_t>& numeros);
