#pragma once
// The user's locale comparison: one shared collator on QLocale() (the default locale),
// case- and accent-sensitive, with a final code-unit comparison so that the order is
// total and deterministic. Under the C or POSIX locale (servers, containers), which orders by
// code unit and puts "à" after "z", it collates with the locale of the interface language.

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct UCollator;

namespace quorix {

class Collateur {
public:
    // The collator of the current default locale (rebuilt when QLocale::setDefault changed it).
    static Collateur& instance();

    // The interface language ("FR", "EN", ... as the message table names them) whose locale
    // stands in for C or POSIX; French until one is given, and for a code it does not know.
    void FixeLangueInterface(const QString& code);
    // The locale of an interface language; French for a code it does not know.
    static QLocale LocaleDeLangue(const QString& code);

    // <0, 0, >0. Zero only for identical texts.
    int compare(QStringView a, QStringView b);
    // Equality as the locale sees it, without the code-unit tie-break (may be true for
    // texts that differ in code units but collate equal).
    bool egalLocale(QStringView a, QStringView b);

    // The permutation that puts the texts in compare()'s order, through sort keys; a long list
    // is keyed and sorted on up to nbFils threads, each with a collator of its own.
    std::vector<int32_t> ordre(const std::vector<QString>& textes, int nbFils = 1);
    // The same for n texts that `texte` writes, on demand, into the string it is given (on any
    // of those threads): no text is kept, only its key.
    using Producteur = std::function<void(size_t, QString&)>;
    std::vector<int32_t> ordre(size_t n, const Producteur& texte, int nbFils = 1);
    // The same on threads the caller already has: `parallele(nb, f)` runs f(0) ... f(nb - 1),
    // each once, side by side, and returns when all have.
    using Parallele = std::function<void(size_t nb, const std::function<void(size_t)>& f)>;
    std::vector<int32_t> ordre(size_t n, const Producteur& texte, int nbFils, const Parallele& parallele);

    Collateur(const Collateur&) = delete;
    Collateur& operator=(const Collateur&) = delete;

private:
    Collateur() = default;
    ~Collateur();
    void actualise();

    // Made when a comparison first needs it: sorting by keys does not.
    QCollator& collator();

    QString m_nomLocale;
    QLocale m_locale;
    std::optional<QCollator> m_collator;
    // The same collation as m_collator, whose keys ordre writes side by side in one block instead
    // of two allocations each; null where the locale has none (the keys then tie).
    UCollator* m_cles = nullptr;
    bool m_pret = false;
    QString m_langueInterface = QStringLiteral("FR");
};

}  // namespace quorix
