#pragma once
// The keys a text's reader took without a value: a "<" whose name ends at a tab, a line end or
// the end of the text before any "=", so that what follows it on its line became a key type.
// Read as the segmenter reads keys, a name or a value stopping at kUnitesMaxCle units.

#include <QString>

#include <cstdint>
#include <vector>

class InterfaceMessages;

namespace quorix {

struct ClesSansValeur {
    int64_t nombre = 0;
    std::vector<int64_t> lignes;  // the lines of the first ones, from 1
};

// The text's keys without a value, the lines of the first `maximum`; none for a text that
// cannot be read.
ClesSansValeur ChercheClesSansValeur(const QString& cheminTexte, size_t maximum);
// Their count and the lines of the first five, in a sentence of the interface language; "" when
// every key has its "=".
QString ResumeClesSansValeur(const QString& cheminTexte, const InterfaceMessages* messages);

}  // namespace quorix
