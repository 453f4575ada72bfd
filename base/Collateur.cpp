#include "Collateur.h"

#include "Memoire.h"

#include <QByteArray>
#include <QLocale>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <numeric>
#include <thread>
#include <utility>

namespace quorix {

namespace {

// The collator that QCollator makes for the locale with m_collator's settings (case-sensitive,
// no numeric mode, punctuation kept), so that its keys order texts as m_collator's do.
UCollator* ouvreCles(const QLocale& loc)
{
    const QByteArray nom = loc.bcp47Name().replace(u'-', u'_').toLatin1();
    UErrorCode etat = U_ZERO_ERROR;
    UCollator* c = ucol_open(nom.constData(), &etat);
    if (U_FAILURE(etat)) {
        if (c)
            ucol_close(c);
        return nullptr;
    }
    ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &etat);
    etat = U_ZERO_ERROR;
    ucol_setAttribute(c, UCOL_STRENGTH, UCOL_DEFAULT_STRENGTH, &etat);
    etat = U_ZERO_ERROR;
    ucol_setAttribute(c, UCOL_NUMERIC_COLLATION, UCOL_OFF, &etat);
    etat = U_ZERO_ERROR;
    ucol_setAttribute(c, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &etat);
    return c;
}

// Runs f(t) for each of the sort's threads t.
using EnParallele = std::function<void(const std::function<void(size_t)>& f)>;

// A collator of its own for each thread but the first, which takes the model.
struct Collateurs {
    struct Ferme {
        void operator()(UCollator* c) const { ucol_close(c); }
    };
    std::vector<std::unique_ptr<UCollator, Ferme>> clones;
    std::vector<const UCollator*> parFil;
};

Collateurs cloneCollateurs(UCollator* modele, size_t fils)
{
    Collateurs r;
    r.parFil.assign(fils, modele);
    for (size_t t = 1; t < fils && modele; ++t) {
        UErrorCode etat = U_ZERO_ERROR;
        r.clones.emplace_back(ucol_clone(modele, &etat));
        if (U_FAILURE(etat) || !r.clones.back())
            throw std::bad_alloc();
        r.parFil[t] = r.clones.back().get();
    }
    return r;
}

// Each thread's keys end to end in a block of its own, each with its final zero; a text's
// entry holds its key's offset in the block, then, once every block is whole, its address.
struct Cles {
    std::vector<Suite<char>> blocs;
    Suite<uintptr_t> adresses;
};

void ecritCles(Cles& r, size_t n, size_t part, const Collateur::Producteur& texte,
               const std::vector<const UCollator*>& collateurs, const EnParallele& enParallele)
{
    r.blocs.resize(collateurs.size());
    Suite<uintptr_t>& cles = r.adresses;
    cles.resize(n);
    enParallele([&](size_t t) {
        const UCollator* const sien = collateurs[t];
        Suite<char>& bloc = r.blocs[t];
        size_t taille = 0, capacite = 0;
        QString tampon;
        const size_t fin = std::min(n, (t + 1) * part);
        for (size_t i = t * part; i < fin; ++i) {
            texte(i, tampon);
            const auto* unites = reinterpret_cast<const UChar*>(tampon.utf16());
            const auto l = int32_t(tampon.size());
            int32_t ecrit = 0;
            for (int32_t place = 16 + l + l / 2;;) {
                if (taille + size_t(place) > capacite) {
                    capacite = std::max(2 * capacite, taille + size_t(place));
                    bloc.reserve(capacite);
                }
                auto* o = reinterpret_cast<uint8_t*>(bloc.data() + taille);
                ecrit = sien ? ucol_getSortKey(sien, unites, l, o, place) : 0;
                if (ecrit <= 0) {
                    *o = 0;
                    ecrit = 1;
                }
                if (ecrit <= place)
                    break;
                place = ecrit;
            }
            cles[i] = taille;
            taille += size_t(ecrit);
        }
        bloc.resize(taille);
    });
    for (size_t i = 0; i < n; ++i)
        cles[i] += reinterpret_cast<uintptr_t>(r.blocs[i / part].data());
}

// A key's first eight bytes, zeros past its end, as a number that orders as they do: most
// comparisons end there, without reaching the keys.
struct Entree {
    uint64_t tete;
    int32_t i;
};

struct Avant {
    const Suite<uintptr_t>& cles;
    const Collateur::Producteur& texte;

    // Keys that tie are texts that differ in code units only: rare, made again to compare. The
    // same text twice keeps its place in the list.
    bool operator()(int32_t a, int32_t b) const
    {
        const int c = std::strcmp(reinterpret_cast<const char*>(cles[size_t(a)]),
                                  reinterpret_cast<const char*>(cles[size_t(b)]));
        if (c != 0)
            return c < 0;
        thread_local QString x, y;
        texte(size_t(a), x);
        texte(size_t(b), y);
        return x != y ? x < y : a < b;
    }
    bool operator()(const Entree& a, const Entree& b) const
    {
        return a.tete != b.tete ? a.tete < b.tete : (*this)(a.i, b.i);
    }
};

// The runs are cut at the same texts, taken from a sample of every run so that the slices
// are of about one size; each thread merges one slice of every run into its place.
std::vector<int32_t> fusionneCourses(std::vector<Entree>& entrees, size_t fils, size_t part, const Avant& avantE,
                                     const EnParallele& enParallele)
{
    const size_t n = entrees.size();
    const auto borne = [&](size_t t) { return entrees.begin() + qsizetype(std::min(n, t * part)); };
    std::vector<int32_t> resultat(n);
    constexpr size_t kEchantillons = 64;
    std::vector<Entree> echantillon;
    for (size_t t = 0; t < fils; ++t) {
        const auto longueur = size_t(borne(t + 1) - borne(t));
        for (size_t j = 1; j < kEchantillons; ++j)
            echantillon.push_back(*(borne(t) + qsizetype(longueur * j / kEchantillons)));
    }
    std::sort(echantillon.begin(), echantillon.end(), avantE);
    // debut[t * (fils + 1) + k]: where slice k starts in run t.
    std::vector<size_t> debut(fils * (fils + 1));
    std::vector<size_t> place(fils + 1, 0);
    for (size_t t = 0; t < fils; ++t) {
        size_t* const sien = &debut[t * (fils + 1)];
        sien[fils] = size_t(borne(t + 1) - borne(t));
        for (size_t k = 1; k < fils; ++k) {
            const Entree& coupe = echantillon[echantillon.size() * k / fils];
            sien[k] = size_t(std::lower_bound(borne(t), borne(t + 1), coupe, avantE) - borne(t));
        }
        for (size_t k = 0; k <= fils; ++k)
            place[k] += sien[k];
    }
    enParallele([&](size_t k) {
        std::vector<Entree> a, b;
        std::vector<size_t> limites{0};
        for (size_t t = 0; t < fils; ++t) {
            const size_t* const sien = &debut[t * (fils + 1)];
            a.insert(a.end(), borne(t) + qsizetype(sien[k]), borne(t) + qsizetype(sien[k + 1]));
            limites.push_back(a.size());
        }
        b.resize(a.size());
        // Two by two until one piece is left.
        while (limites.size() > 2) {
            std::vector<size_t> suivantes{0};
            for (size_t i = 0; i + 1 < limites.size(); i += 2) {
                const size_t fin = i + 2 < limites.size() ? limites[i + 2] : limites[i + 1];
                std::merge(a.begin() + qsizetype(limites[i]), a.begin() + qsizetype(limites[i + 1]),
                           a.begin() + qsizetype(limites[i + 1]), a.begin() + qsizetype(fin),
                           b.begin() + qsizetype(limites[i]), avantE);
                suivantes.push_back(fin);
            }
            std::swap(a, b);
            limites = std::move(suivantes);
        }
        for (size_t r = 0; r < a.size(); ++r)
            resultat[place[k] + r] = a[r].i;
    });
    return resultat;
}

}  // namespace

Collateur& Collateur::instance()
{
    static Collateur c;
    c.actualise();
    return c;
}

Collateur::~Collateur()
{
    if (m_cles)
        ucol_close(m_cles);
}

void Collateur::FixeLangueInterface(const QString& code)
{
    m_langueInterface = code;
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
        loc = LocaleDeLangue(m_langueInterface);
    const QString nom = loc.bcp47Name();
    if (m_pret && nom == m_nomLocale)
        return;
    m_locale = loc;
    m_collator.reset();
    if (m_cles)
        ucol_close(m_cles);
    m_cles = ouvreCles(loc);
    m_nomLocale = nom;
    m_pret = true;
}

QCollator& Collateur::collator()
{
    if (!m_collator) {
        m_collator.emplace(m_locale);
        m_collator->setCaseSensitivity(Qt::CaseSensitive);
        m_collator->setNumericMode(false);
        m_collator->setIgnorePunctuation(false);
    }
    return *m_collator;
}

int Collateur::compare(QStringView a, QStringView b)
{
    const int c = collator().compare(a, b);
    if (c != 0)
        return c < 0 ? -1 : 1;
    const int d = a.compare(b, Qt::CaseSensitive);
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

bool Collateur::egalLocale(QStringView a, QStringView b)
{
    return collator().compare(a, b) == 0;
}

std::vector<int32_t> Collateur::ordre(const std::vector<QString>& textes, int nbFils)
{
    return ordre(textes.size(), [&textes](size_t i, QString& t) { t = textes[i]; }, nbFils);
}

std::vector<int32_t> Collateur::ordre(size_t n, const Producteur& texte, int nbFils)
{
    return ordre(n, texte, nbFils, [](size_t nb, const std::function<void(size_t)>& f) {
        std::vector<std::thread> autres;
        for (size_t t = 1; t < nb; ++t)
            autres.emplace_back(f, t);
        f(0);
        for (std::thread& t : autres)
            t.join();
    });
}

std::vector<int32_t> Collateur::ordre(size_t n, const Producteur& texte, int nbFils, const Parallele& parallele)
{
    // Below a few thousand texts a thread costs more than it saves.
    const size_t fils = std::clamp<size_t>(n / 4096, 1, size_t(std::max(nbFils, 1)));
    const size_t part = (n + fils - 1) / std::max<size_t>(fils, 1);
    const EnParallele enParallele = [&](const std::function<void(size_t)>& f) {
        if (fils > 1)
            parallele(fils, f);
        else
            f(0);
    };
    const Collateurs collateurs = cloneCollateurs(m_cles, fils);
    Cles cles;
    ecritCles(cles, n, part, texte, collateurs.parFil, enParallele);

    const Avant avantE{cles.adresses, texte};
    std::vector<Entree> entrees(n);
    // Each thread sorts its run.
    const auto borne = [&](size_t t) { return entrees.begin() + qsizetype(std::min(n, t * part)); };
    enParallele([&](size_t t) {
        for (auto e = borne(t); e != borne(t + 1); ++e) {
            const auto i = int32_t(e - entrees.begin());
            const auto* k = reinterpret_cast<const uint8_t*>(cles.adresses[size_t(i)]);
            uint64_t tete = 0;
            for (int o = 0; o < 8 && k[o]; ++o)
                tete |= uint64_t(k[o]) << (56 - 8 * o);
            *e = {tete, i};
        }
        std::sort(borne(t), borne(t + 1), avantE);
    });
    if (fils == 1) {
        std::vector<int32_t> resultat(n);
        for (size_t r = 0; r < n; ++r)
            resultat[r] = entrees[r].i;
        return resultat;
    }
    return fusionneCourses(entrees, fils, part, avantE, enParallele);
}

}  // namespace quorix
