// TriCont ranks contexts by their first ranks, then through the suffix array of the walked
// text; its order must be the contexts' own, on any text and above all on texts that repeat
// long passages, and agree with the Shell sort on Compar wherever Compar decides.

#include "../../bench/GenerateurBase.h"
#include "BaseEssai.h"

#include "TriContextes.h"
#include "baseQuorix14.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <vector>

namespace {

// The sort as it was written: the Shell sort with halving gaps, Compar on every comparison.
void triShellReference(const baseQuorix14& b, int32_t* p, int32_t n, int32_t sens, int32_t numMax,
                       const std::set<int32_t>& autres)
{
    if (sens == 0 || n < 2)
        return;
    for (int32_t gap = n / 2; gap > 0; gap /= 2)
        for (int32_t i = gap; i < n; ++i)
            for (int32_t j = i - gap; j >= 0; j -= gap) {
                if (b.Compar(p[j], p[j + gap], sens, numMax, autres))
                    break;
                std::swap(p[j], p[j + gap]);
            }
}

// Two contexts walked side by side as Compar walks them, as far as they agree: true when the
// first is lower where they first differ, or stops first.
bool contexteAvant(const baseQuorix14& b, int32_t x, int32_t y, int32_t sens, int32_t numMax,
                   const std::set<int32_t>& autres)
{
    const auto suivant = [&](int32_t& i) {
        for (;;) {
            i += sens;
            if (i < 0 || i >= b.Nbitem())
                return false;
            const int32_t e = b.Tnum(i);
            if (e <= numMax || autres.count(e))
                return true;
        }
    };
    for (int32_t i = x, j = y;;) {
        const bool a = suivant(i), c = suivant(j);
        if (!a || !c)
            return !a && c;
        if (b.Lexg(b.Tnum(i)) != b.Lexg(b.Tnum(j)))
            return b.Lexg(b.Tnum(i)) < b.Lexg(b.Tnum(j));
    }
}

// The ranks of one context in full, walked as Compar walks it.
std::vector<int32_t> contexte(const baseQuorix14& b, int32_t p, int32_t sens, int32_t numMax,
                              const std::set<int32_t>& autres)
{
    std::vector<int32_t> rangs;
    for (int32_t i = p + sens; i >= 0 && i < b.Nbitem(); i += sens) {
        const int32_t e = b.Tnum(i);
        if (e <= numMax || autres.count(e))
            rangs.push_back(b.Lexg(e));
    }
    return rangs;
}

// Every direction, skip set and set of positions worth trying on one base. Two oracles: the
// contexts' own order, in full, with a context that stops first coming first and equal ones in
// their given order; and the old Shell sort, which must agree at every row whose context ties
// with no other.
void compareAuxTrisDeReference(const baseQuorix14& base, const char* nom, std::vector<int32_t> maxima,
                               bool toutesPositions = true)
{
    std::mt19937 alea(7);
    const int32_t point = base.LocFormDic(QStringLiteral("."), true);
    const std::set<int32_t> autres[] = {{}, {point}};
    std::vector<std::vector<int32_t>> ensembles = {base.LocOccFor(0), base.LocOccFor(std::vector<int32_t>{0, 1})};
    std::vector<int32_t> toutes(size_t(base.Nbitem()));
    for (int32_t p = 0; p < base.Nbitem(); ++p)
        toutes[size_t(p)] = p;
    std::shuffle(toutes.begin(), toutes.end(), alea);
    // A few positions, some twice, out of the text too: next to either end, or further out.
    std::vector<int32_t> quelques(toutes.begin(), toutes.begin() + std::min<size_t>(40, toutes.size()));
    for (int32_t p : {quelques[0], quelques[1], -2, -1, base.Nbitem(), base.Nbitem() + 1})
        quelques.push_back(p);
    ensembles.push_back(quelques);
    if (toutesPositions)
        ensembles.push_back(toutes);
    for (size_t e = 0; e < ensembles.size(); ++e)
        for (int32_t sens : {-1, 0, 1})
            for (const auto& a : autres)
                for (int32_t numMax : maxima) {
                    SCOPED_TRACE(testing::Message() << nom << ": positions " << e << ", sens " << sens
                                                    << ", max " << numMax << ", autres " << a.size());
                    const std::vector<int32_t>& donnees = ensembles[e];
                    std::vector<int32_t> obtenu = donnees;
                    base.TriCont(obtenu.data(), int32_t(obtenu.size()), sens, numMax, a);
                    if (sens == 0) {
                        ASSERT_EQ(obtenu, donnees);
                        continue;
                    }
                    std::vector<int32_t> attendu = donnees;
                    if (donnees.size() > 500) {
                        std::stable_sort(attendu.begin(), attendu.end(), [&](int32_t x, int32_t y) {
                            return contexteAvant(base, x, y, sens, numMax, a);
                        });
                        ASSERT_EQ(obtenu, attendu);
                        continue;
                    }
                    // Smaller sets: every context in full, and the old sort beside them.
                    std::map<int32_t, std::vector<int32_t>> contextes;
                    for (const int32_t p : donnees)
                        contextes.emplace(p, contexte(base, p, sens, numMax, a));
                    std::stable_sort(attendu.begin(), attendu.end(),
                                     [&](int32_t x, int32_t y) { return contextes[x] < contextes[y]; });
                    ASSERT_EQ(obtenu, attendu);
                    std::vector<int32_t> shell = donnees;
                    triShellReference(base, shell.data(), int32_t(shell.size()), sens, numMax, a);
                    // The rows whose context ties with none: one stops where another goes on.
                    const auto lies = [](const std::vector<int32_t>& x, const std::vector<int32_t>& y) {
                        const size_t l = std::min(x.size(), y.size());
                        return std::equal(x.begin(), x.begin() + ptrdiff_t(l), y.begin());
                    };
                    for (size_t i = 0; i < shell.size(); ++i) {
                        bool seul = true;
                        for (size_t j = 0; j < shell.size() && seul; ++j)
                            seul = j == i || !lies(contextes[shell[i]], contextes[shell[j]]);
                        if (seul) {
                            ASSERT_EQ(obtenu[i], shell[i]) << "row " << i;
                        }
                    }
                }
}

QString jetons(const std::vector<QString>& t)
{
    QStringList l(t.begin(), t.end());
    return l.join(u' ');
}

// Random words of a small vocabulary, full stops and keys.
std::vector<QString> aleatoire(std::mt19937& alea, int32_t n, int32_t nbFormes)
{
    std::vector<QString> t;
    std::uniform_int_distribution<int32_t> d(0, nbFormes + 2);
    while (int32_t(t.size()) < n) {
        const int32_t x = d(alea);
        t.push_back(x < nbFormes ? QStringLiteral("w%1").arg(x) : x == nbFormes ? QStringLiteral(".")
                                                                               : QStringLiteral("<k=v%1>").arg(x % 2));
    }
    return t;
}

}  // namespace

TEST(TableauSuffixes, AgainstABruteForceSortOfTheSuffixes)
{
    std::mt19937 alea(3);
    std::vector<std::vector<int32_t>> textes;
    for (int32_t k : {1, 2, 3, 5, 1000})
        for (int32_t n : {1, 2, 3, 7, 64, 301}) {
            std::uniform_int_distribution<int32_t> d(1, k);
            std::vector<int32_t> s(static_cast<size_t>(n));
            for (int32_t& c : s)
                c = d(alea);
            textes.push_back(s);
        }
    std::vector<int32_t> periodique, repete;
    for (int32_t i = 0; i < 200; ++i)
        periodique.push_back(1 + i % 3);
    for (int32_t c = 0; c < 6; ++c)
        for (int32_t v : {4, 2, 2, 9, 1, 4, 2})
            repete.push_back(v);
    textes.push_back(periodique);
    textes.push_back(repete);
    // Ten copies of a random passage: the reduced strings recurse several levels down.
    std::vector<int32_t> passage(100), copies;
    std::uniform_int_distribution<int32_t> trois(1, 3);
    for (int32_t& c : passage)
        c = trois(alea);
    for (int32_t c = 0; c < 10; ++c)
        copies.insert(copies.end(), passage.begin(), passage.end());
    textes.push_back(copies);
    for (std::vector<int32_t> s : textes) {
        s.push_back(0);
        const int32_t n = int32_t(s.size());
        std::vector<int32_t> sa(static_cast<size_t>(n)), attendu(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i)
            attendu[size_t(i)] = i;
        std::sort(attendu.begin(), attendu.end(), [&s](int32_t a, int32_t b) {
            return std::lexicographical_compare(s.begin() + a, s.end(), s.begin() + b, s.end());
        });
        quorix::TableauSuffixes(s.data(), sa.data(), n, *std::max_element(s.begin(), s.end()) + 1);
        ASSERT_EQ(sa, attendu) << "length " << n;
    }
}

namespace {

// The suffix array by prefix doubling: ranks of the first 2h characters from those of the
// first h, until every rank differs.
std::vector<int32_t> suffixesParDoublement(const std::vector<int32_t>& s)
{
    const auto n = int32_t(s.size());
    std::vector<int32_t> sa(s.size()), rang(s.begin(), s.end()), nouveau(s.size());
    std::iota(sa.begin(), sa.end(), 0);
    for (int32_t h = 1;; h *= 2) {
        const auto cle = [&](int32_t i) { return std::pair(rang[size_t(i)], i + h < n ? rang[size_t(i + h)] : -1); };
        std::sort(sa.begin(), sa.end(), [&](int32_t a, int32_t b) { return cle(a) < cle(b); });
        nouveau[size_t(sa[0])] = 0;
        for (int32_t i = 1; i < n; ++i)
            nouveau[size_t(sa[size_t(i)])] = nouveau[size_t(sa[size_t(i - 1)])] + (cle(sa[size_t(i - 1)]) < cle(sa[size_t(i)]));
        rang.swap(nouveau);
        if (rang[size_t(sa.back())] == n - 1)
            return sa;
    }
}

}  // namespace

TEST(TableauSuffixes, OnThreadsAgainstPrefixDoubling)
{
    // Long enough that the threads share several levels of the recursion.
    constexpr int32_t kLongueur = 40000;
    std::mt19937 alea(17);
    const auto hasard = [&alea](int32_t n, int32_t k) {
        std::uniform_int_distribution<int32_t> d(1, k);
        std::vector<int32_t> s(static_cast<size_t>(n));
        for (int32_t& c : s)
            c = d(alea);
        return s;
    };
    const auto copies = [](const std::vector<int32_t>& passage, int32_t n) {
        std::vector<int32_t> s;
        while (int32_t(s.size()) < n)
            s.insert(s.end(), passage.begin(), passage.end());
        return s;
    };
    struct Cas {
        const char* nom;
        std::vector<int32_t> s;
    };
    std::vector<Cas> cas = {
        {"random, three characters", hasard(kLongueur, 3)},
        // Most LMS substrings distinct.
        {"random, fifty thousand characters", hasard(kLongueur, 50000)},
        {"copies of a passage", copies(hasard(700, 40), kLongueur)},
        {"one character", std::vector<int32_t>(size_t(kLongueur), 1)},
        {"two characters in turn", copies({2, 1}, kLongueur)},
    };
    // Copies with a few changes.
    Cas retouches{"copies with a few changes", cas[2].s};
    for (int32_t i : {5, 9000, 9001, 20000, 39000})
        retouches.s[size_t(i)] = 41;
    cas.push_back(retouches);
    // Runs of one character, some longer than a thread's share of the string; and a long
    // descent, one LMS substring as long.
    Cas runs{"runs of one character", {}};
    std::uniform_int_distribution<int32_t> longueur(1, 40);
    for (bool longue = false; runs.s.size() < size_t(kLongueur);) {
        int32_t l = longueur(alea);
        if (!longue && runs.s.size() > size_t(kLongueur) / 4) {
            l = kLongueur / 2;
            longue = true;
        }
        runs.s.insert(runs.s.end(), size_t(l), hasard(1, 5)[0]);
    }
    cas.push_back(runs);
    Cas descente{"a long descent", hasard(kLongueur / 2, 30)};
    for (int32_t c = kLongueur / 2; c > 0; --c)
        descente.s.push_back(c + 30);
    cas.push_back(descente);
    for (Cas& c : cas) {
        c.s.push_back(0);
        const auto n = int32_t(c.s.size());
        const std::vector<int32_t> attendu = suffixesParDoublement(c.s);
        const int32_t k = *std::max_element(c.s.begin(), c.s.end()) + 1;
        for (const int fils : {1, 2, 3, 8}) {
            std::vector<int32_t> sa(size_t(n), -7);
            quorix::TableauSuffixes(c.s.data(), sa.data(), n, k, fils);
            ASSERT_EQ(sa, attendu) << c.nom << ", threads " << fils;
        }
    }
}

TEST(TriCont, OrderOfAGeneratedBase)
{
    // Few forms and short parts: many long equal contexts, keys and contents to skip, walks
    // that leave the text at both ends.
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    bench::ParametresBase p;
    p.nbItems = 20000;
    p.nbFormes = 12;
    p.nbParties = 5;
    p.itemsParPartie = 37;
    baseQuorix14 base;
    ASSERT_EQ(base.ChargeBase(bench::GenereBase(dossier.path(), "petite", p)), 0);
    compareAuxTrisDeReference(base, "generated", {base.Nbform() - 1, 2}, false);
}

TEST(TriCont, OrderOfRandomTextsAndTextsThatRepeatPassages)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    std::mt19937 alea(11);
    const std::vector<QString> passage = aleatoire(alea, 45, 6);
    struct Cas {
        const char* nom;
        std::vector<QString> texte;
        bool toutes = true;  // every position of the text too
    };
    std::vector<Cas> cas = {
        {"random, three forms", aleatoire(alea, 500, 3)},
        {"random, twenty forms", aleatoire(alea, 500, 20)},
        {"one word 300 times", std::vector<QString>(300, QStringLiteral("mot"))},
        // Every position: as many distinct blocks as forms met, more than the first hash table holds.
        {"random, a thousand forms", aleatoire(alea, 1500, 1000)},
    };
    // Ten copies of one passage; then the same with a few words changed; then with an end of its
    // own, so that no context is the beginning of another.
    Cas copies{"ten copies of a passage", {}};
    for (int c = 0; c < 10; ++c)
        copies.texte.insert(copies.texte.end(), passage.begin(), passage.end());
    cas.push_back(copies);
    Cas retouches{"copies with a few changes", copies.texte};
    for (int32_t i : {17, 160, 161, 333})
        retouches.texte[size_t(i)] = QStringLiteral("w0");
    cas.push_back(retouches);
    Cas fin{"copies and an end of their own", copies.texte};
    fin.texte.push_back(QStringLiteral("unique"));
    fin.texte.insert(fin.texte.begin(), QStringLiteral("debut"));
    cas.push_back(fin);
    // Hits far apart: their first ranks are read first, and cannot tell the copies apart.
    Cas longues{"ten copies of a long passage", {}, false};
    const std::vector<QString> longue = aleatoire(alea, 400, 40);
    for (int c = 0; c < 10; ++c)
        longues.texte.insert(longues.texte.end(), longue.begin(), longue.end());
    cas.push_back(longues);
    // A phrase of twenty words thirty times, each with a continuation of its own: contexts that
    // agree too long for their first ranks, not long enough to be copies of a passage.
    Cas phrases{"a phrase repeated, continued apart", {}};
    const std::vector<QString> phrase = aleatoire(alea, 20, 8);
    for (int c = 0; c < 30; ++c) {
        phrases.texte.insert(phrases.texte.end(), phrase.begin(), phrase.end());
        const std::vector<QString> suite = aleatoire(alea, 15, 40);
        phrases.texte.insert(phrases.texte.end(), suite.begin(), suite.end());
    }
    cas.push_back(phrases);
    Cas periode{"a b a b ...", {}};
    for (int i = 0; i < 301; ++i)
        periode.texte.push_back(i % 2 ? QStringLiteral("b") : QStringLiteral("a"));
    cas.push_back(periode);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        essai::BaseEssai b(jetons(c.texte));
        ASSERT_EQ(b.base->Nbitem(), int32_t(c.texte.size()) + int32_t(std::count_if(c.texte.begin(), c.texte.end(), [](const QString& t) { return t.startsWith(u'<'); })));
        const baseQuorix14& base = *b.base;
        compareAuxTrisDeReference(base, c.nom, {base.Nbform() - 1, base.Nbart() - 1, 0}, c.toutes);
    }
    QLocale::setDefault(QLocale::c());
}

TEST(TriCont, TheGaugeMovesDuringALongSort)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    std::mt19937 alea(5);
    const std::vector<QString> passage = aleatoire(alea, 200, 5);
    std::vector<QString> texte;
    for (int c = 0; c < 10; ++c)
        texte.insert(texte.end(), passage.begin(), passage.end());
    essai::BaseEssai b(jetons(texte));
    std::vector<int32_t> p = b.base->LocOccFor(0);
    std::vector<int32_t> pas;
    b.base->TriCont(p.data(), int32_t(p.size()), 1, b.base->Nbform() - 1, {}, [&pas](int32_t n) { pas.push_back(n); });
    EXPECT_GE(pas.size(), 4u);
    EXPECT_TRUE(std::all_of(pas.begin(), pas.end(), [](int32_t n) { return n > 0; }));
    EXPECT_LE(std::accumulate(pas.begin(), pas.end(), 0), 100);
    QLocale::setDefault(QLocale::c());
}

namespace {

// The sort's tables for one base, made here from what the base shows.
struct Tables {
    std::vector<int32_t> tnum;
    quorix::TablesContexte t;
    Tables(const baseQuorix14& b, int32_t numMax)
    {
        for (int32_t i = 0; i < b.Nbitem(); ++i)
            tnum.push_back(b.Tnum(i));
        t.tnum = tnum.data();
        t.nbitem = int32_t(tnum.size());
        for (int32_t e = 0; e < b.Nbart(); ++e) {
            t.rang.push_back(b.Lexg(e));
            t.saute.push_back(e > numMax);
        }
    }
};

}  // namespace

TEST(TriCont, AnyNumberOfThreadsGivesTheContextsOwnOrder)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    std::mt19937 alea(13);
    const std::vector<QString> passage = aleatoire(alea, 60, 7);
    const auto copies = [&passage](int n) {
        std::vector<QString> t;
        for (int c = 0; c < n; ++c)
            t.insert(t.end(), passage.begin(), passage.end());
        return t;
    };
    struct Cas {
        const char* nom;
        std::vector<QString> texte;
    };
    std::vector<Cas> cas = {
        {"twenty copies of a passage", copies(20)},
        {"copies, then an end of their own", copies(12)},
        {"one word, then full stops", std::vector<QString>(200, QStringLiteral("mot"))},
        {"a short text", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("."), QStringLiteral("a")}},
        {"random", aleatoire(alea, 800, 15)},
    };
    cas[1].texte.push_back(QStringLiteral("fin"));
    for (int i = 0; i < 20; ++i)
        cas[2].texte.push_back(QStringLiteral("."));
    for (const Cas& c : cas) {
        essai::BaseEssai b(jetons(c.texte));
        const baseQuorix14& base = *b.base;
        const int32_t n = base.Nbitem();
        // The hits of the first form, every position (ties where only skipped entries lie
        // between two), and hits at the text's ends, some twice.
        std::vector<std::vector<int32_t>> ensembles = {base.LocOccFor(0), {}, base.LocOccFor(0)};
        for (int32_t p = 0; p < n; ++p)
            ensembles[1].push_back(p);
        for (int32_t p : {0, n - 1, n - 2, -1, n, 0, n - 1})
            ensembles[2].push_back(p);
        // Every position three times over, each next to one out of the text: long runs of equal
        // contexts spread over the whole set, so over every thread's share.
        ensembles.emplace_back();
        for (int c = 0; c < 3; ++c)
            for (int32_t p = 0; p < n; ++p)
                for (int32_t q : {p, p % 2 ? -5 : n + 5})
                    ensembles.back().push_back(q);
        for (const int32_t numMax : {base.Nbform() - 1, base.Nbart() - 1})
            for (const int32_t sens : {1, -1})
                for (size_t e = 0; e < ensembles.size(); ++e) {
                    std::vector<int32_t> attendu = ensembles[e];
                    std::stable_sort(attendu.begin(), attendu.end(), [&](int32_t x, int32_t y) {
                        return contexteAvant(base, x, y, sens, numMax, {});
                    });
                    const Tables tables(base, numMax);
                    for (const int fils : {1, 2, 3, 8, 0}) {
                        SCOPED_TRACE(testing::Message() << c.nom << ": positions " << e << ", sens " << sens
                                                        << ", max " << numMax << ", threads " << fils);
                        std::vector<int32_t> obtenu = ensembles[e];
                        quorix::TriContextes(tables.t, obtenu.data(), int32_t(obtenu.size()), sens, {}, nullptr,
                                             fils);
                        ASSERT_EQ(obtenu, attendu);
                    }
                }
    }
    QLocale::setDefault(QLocale::c());
}
