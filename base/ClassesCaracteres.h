#pragma once
// What each character is to the tokenizer: a separator, a fixed delimiter, a punctuation
// delimiter, and whether it ends a word (every character of those sets, and line ends).

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace quorix {

class ClassesCaracteres {
public:
    enum : uint8_t { Separateur = 1, Fixe = 2, Ponctuation = 4, FinMot = 8 };

    void fixe(const QString& separateurs, const QString& fixes, const QString& ponctuations);
    // Whether fixe was called.
    bool pretes() const { return m_classes.size() == 0x10000; }
    uint8_t classe(char32_t c) const
    {
        if (c <= 0xFFFF)
            return m_classes[c];
        for (const auto& [u, k] : m_classesHorsBmp) {
            if (u == c)
                return k;
        }
        return 0;
    }
    // By BMP character, for the look-ups of a tokenizer's inner loops.
    const uint8_t* bmp() const { return m_classes.data(); }

private:
    // Characters beyond the BMP are looked up in the list.
    std::vector<uint8_t> m_classes;
    std::vector<std::pair<char32_t, uint8_t>> m_classesHorsBmp;
};

}  // namespace quorix
