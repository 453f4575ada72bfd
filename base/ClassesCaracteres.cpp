/*
 * Rebuilds from three strings the flags that classe() and bmp() read, with BMP characters in a
 * directly indexed array and the others in a list.
 */
#include "ClassesCaracteres.h"

#include <QList>

#include <algorithm>

namespace quorix {

void ClassesCaracteres::fixe(const QString& separateurs, const QString& fixes, const QString& ponctuations)
{
    m_classes.assign(0x10000, 0);
    m_classesHorsBmp.clear();
    const auto marque = [this](const QString& ensemble, uint8_t c) {
        for (const char32_t u : ensemble.toUcs4()) {
            if (u <= 0xFFFF) {
                // Flags are or-ed in, so a character given as both separator and punctuation ends
                // with 1 | 4 | 8 = 13.
                m_classes[u] |= c;
                continue;
            }
            // One entry per character: classe() stops at the first match, so a second entry's
            // flags would never be seen.
            auto it = std::find_if(m_classesHorsBmp.begin(), m_classesHorsBmp.end(),
                                   [u](const auto& e) { return e.first == u; });
            if (it == m_classesHorsBmp.end())
                m_classesHorsBmp.emplace_back(u, c);
            else
                it->second |= c;
        }
    };
    marque(separateurs, Separateur | FinMot);
    marque(fixes, Fixe | FinMot);
    marque(ponctuations, Ponctuation | FinMot);
    // A token text never holds a line end: it would break its line in the .dic file.
    m_classes[u'\n'] |= FinMot;
    m_classes[u'\r'] |= FinMot;
}

}  // namespace quorix
