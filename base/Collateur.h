#pragma once
// The user's locale comparison: one shared collator on QLocale() (the default locale),
// case- and accent-sensitive, with a final code-unit comparison so that the order is
// total and deterministic.

#include <QCollatorSortKey>
#include <QCollator>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace quorix {

class Collateur {
public:
    // The collator of the current default locale (rebuilt when QLocale::setDefault changed it).
    static Collateur& instance();

    // <0, 0, >0. Zero only for identical texts.
    int compare(QStringView a, QStringView b);
    // Equality as the locale sees it, without the code-unit tie-break (may be true for
    // texts that differ in code units but collate equal).
    bool egalLocale(QStringView a, QStringView b);

    // The permutation that puts the texts in compare()'s order, through sort keys.
    std::vector<int32_t> ordre(const std::vector<QString>& textes);

private:
    Collateur() = default;
    void actualise();

    QString m_nomLocale;
    QCollator m_collator;
    bool m_pret = false;
};

}  // namespace quorix
