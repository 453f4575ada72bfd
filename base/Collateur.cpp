#include "Collateur.h"

#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <functional>
#include <iterator>
#include <thread>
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

QCollator Collateur::copie() const
{
    QCollator c(m_collator.locale());
    c.setCaseSensitivity(m_collator.caseSensitivity());
    c.setNumericMode(m_collator.numericMode());
    c.setIgnorePunctuation(m_collator.ignorePunctuation());
    return c;
}

std::vector<int32_t> Collateur::ordre(const std::vector<QString>& textes, int nbFils)
{
    return ordre(textes.size(), [&textes](size_t i, QString& t) { t = textes[i]; }, nbFils);
}

std::vector<int32_t> Collateur::ordre(size_t n, const Producteur& texte, int nbFils)
{
    // Below a few thousand texts a thread costs more than it saves.
    const size_t fils = std::clamp<size_t>(n / 4096, 1, size_t(std::max(nbFils, 1)));
    const size_t part = (n + fils - 1) / std::max<size_t>(fils, 1);
    std::vector<std::vector<QCollatorSortKey>> clesDe(fils);
    const auto enParallele = [fils](const std::function<void(size_t)>& f) {
        std::vector<std::thread> autres;
        for (size_t t = 1; t < fils; ++t)
            autres.emplace_back(f, t);
        f(0);
        for (std::thread& t : autres)
            t.join();
    };
    enParallele([&](size_t t) {
        QCollator sienne = t == 0 ? m_collator : copie();
        QString tampon;
        const size_t fin = std::min(n, (t + 1) * part);
        clesDe[t].reserve(fin - std::min(fin, t * part));
        for (size_t i = t * part; i < fin; ++i) {
            texte(i, tampon);
            clesDe[t].push_back(sienne.sortKey(tampon));
        }
    });
    std::vector<QCollatorSortKey> cles;
    if (fils == 1) {
        cles = std::move(clesDe[0]);
    } else {
        cles.reserve(n);
        for (auto& c : clesDe)
            std::move(c.begin(), c.end(), std::back_inserter(cles));
    }
    clesDe.clear();

    std::vector<int32_t> perm(n);
    std::iota(perm.begin(), perm.end(), 0);
    // Keys that tie are texts that differ in code units only: rare, made again to compare.
    const auto avant = [&](int32_t a, int32_t b) {
        const int c = cles[size_t(a)].compare(cles[size_t(b)]);
        if (c != 0)
            return c < 0;
        thread_local QString x, y;
        texte(size_t(a), x);
        texte(size_t(b), y);
        return x < y;
    };
    // Each thread sorts its run; the runs are then merged two by two.
    const auto borne = [&](size_t t) { return perm.begin() + qsizetype(std::min(n, t * part)); };
    enParallele([&](size_t t) { std::sort(borne(t), borne(t + 1), avant); });
    for (size_t largeur = 1; largeur < fils; largeur *= 2) {
        for (size_t t = 0; t + largeur < fils; t += 2 * largeur)
            std::inplace_merge(borne(t), borne(t + largeur), borne(std::min(fils, t + 2 * largeur)), avant);
    }
    return perm;
}

}  // namespace quorix
