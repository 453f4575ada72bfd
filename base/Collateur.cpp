#include "Collateur.h"

#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <utility>

namespace quorix {

Collateur& Collateur::instance()
{
    static Collateur c;
    c.actualise();
    return c;
}

void Collateur::FixeLangueInterface(const QString& code)
{
    s_langueInterface = code;
}

QLocale Collateur::LocaleDeLangue(const QString& code)
{
    static const std::pair<const char*, QLocale::Language> langues[] = {
        {"FR", QLocale::French},  {"EN", QLocale::English},  {"IT", QLocale::Italian},
        {"ES", QLocale::Spanish}, {"DE", QLocale::German},   {"PT", QLocale::Portuguese},
        {"GR", QLocale::Greek},   {"AR", QLocale::Arabic},   {"ZH", QLocale::Chinese},
        {"RU", QLocale::Russian}, {"JP", QLocale::Japanese},
    };
    for (const auto& [c, langue] : langues)
        if (code == QLatin1String(c))
            return QLocale(langue);
    return QLocale(QLocale::French);
}

void Collateur::actualise()
{
    QLocale loc;
    if (loc.language() == QLocale::C)
        loc = LocaleDeLangue(s_langueInterface);
    const QString nom = loc.bcp47Name();
    if (m_pret && nom == m_nomLocale)
        return;
    m_collator = QCollator(loc);
    m_collator.setCaseSensitivity(Qt::CaseSensitive);
    m_collator.setNumericMode(false);
    m_collator.setIgnorePunctuation(false);
    m_nomLocale = nom;
    m_pret = true;
}

int Collateur::compare(QStringView a, QStringView b)
{
    const int c = m_collator.compare(a, b);
    if (c != 0)
        return c < 0 ? -1 : 1;
    const int d = a.compare(b, Qt::CaseSensitive);
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

bool Collateur::egalLocale(QStringView a, QStringView b)
{
    return m_collator.compare(a, b) == 0;
}

std::vector<int32_t> Collateur::ordre(const std::vector<QString>& textes)
{
    std::vector<QCollatorSortKey> cles;
    cles.reserve(textes.size());
    for (const QString& t : textes)
        cles.push_back(m_collator.sortKey(t));
    std::vector<int32_t> perm(textes.size());
    std::iota(perm.begin(), perm.end(), 0);
    std::sort(perm.begin(), perm.end(), [&](int32_t a, int32_t b) {
        const int c = cles[size_t(a)].compare(cles[size_t(b)]);
        if (c != 0)
            return c < 0;
        return textes[size_t(a)] < textes[size_t(b)];
    });
    return perm;
}

}  // namespace quorix
