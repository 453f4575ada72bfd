/*
 * Computes repeated segments with SegRep on small bases built from written or seeded random texts,
 * and compares them with slower, independent computations. oracle gives the expected segments,
 * frequencies and positions but not the engine's list order, so both sides are sorted first;
 * SegRepLitteral replays the algorithm and gives the expected order. A test loads a text, builds
 * an engine on the resulting base with delimiters and a work folder, then runs a computation or a
 * selection. NbFils and OccurrencesParFils are static, so a test that changes them puts them back
 * to 0 and 1 << 16 for the tests that follow.
 */
#include "BaseEssai.h"
#include "SegRep.h"
#include "Tgen.h"
#include "baseQuorix14.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <thread>
#include <tuple>

namespace {

// A segment as compared here: forms, frequency, positions.
using Trouve = std::tuple<std::vector<int32_t>, int32_t, std::vector<int32_t>>;

// essai owns the loaded text and base is a plain pointer into it. Each charge replaces both, so an
// engine, a group or a form number obtained from an earlier text must not be used afterwards.
class SegRepTest : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        TestFrancais::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    void charge(const QString& texte)
    {
        essai = std::make_unique<essai::BaseEssai>(texte);
        base = essai->base.get();
    }
    void charge(const QStringList& jetons) { charge(jetons.join(u' ')); }
    int32_t num(const QString& t) const
    {
        const int32_t n = essai->num(t);
        // EXPECT_GE, because ASSERT_GE cannot be used in a function that returns a value. A text
        // missing from the base marks the test as failed, but its negative number is still
        // returned.
        EXPECT_GE(n, 0) << t.toStdString();
        return n;
    }
    std::set<int32_t> delims(const QStringList& textes) const
    {
        std::set<int32_t> s;
        for (const QString& t : textes)
            s.insert(num(t));
        return s;
    }
    std::vector<int32_t> formes(const QString& texte) const
    {
        std::vector<int32_t> f;
        for (const QString& t : texte.split(u' ', Qt::SkipEmptyParts))
            f.push_back(num(t));
        return f;
    }
    // Every segment of the engine with its positions, in list order.
    static std::vector<Trouve> contenu(SegRep& sr)
    {
        std::vector<Trouve> v;
        for (int32_t k = 0; k < sr.nbSR(); ++k)
            v.emplace_back(sr.FormesSegment(k), sr.Segments()[size_t(k)].frequence, sr.LocOccSeg(k));
        return v;
    }
    std::vector<QString> textes(const SegRep& sr) const
    {
        std::vector<QString> v;
        for (int32_t k = 0; k < sr.nbSR(); ++k)
            v.push_back(sr.RetourneGraphie(k));
        return v;
    }

    QTemporaryDir dir;
    std::unique_ptr<essai::BaseEssai> essai;
    baseQuorix14* base = nullptr;
};

// Brute force: every sequence of 2 to 11 forms read from each form occurrence, kept when it
// is frequent enough and cannot be extended on either side for all its occurrences.
std::vector<Trouve> oracle(const baseQuorix14& b, const std::set<int32_t>& delims, int32_t fqMin)
{
    // Numbers below nbform are forms, the next Nbponct numbers are punctuation marks, and limite
    // itself is the first number after them.
    const int32_t nbform = b.Nbform(), limite = b.Nbform() + b.Nbponct(), aucun = -1;
    // The three vectors run in parallel, one entry for each occurrence of the sequence. Positions
    // come out ascending because p only grows.
    struct Occ {
        std::vector<int32_t> positions, gauches, suivants;
    };
    std::map<std::vector<int32_t>, Occ> occ;
    for (int32_t p = 0; p < b.Nbitem(); ++p) {
        if (b.Tnum(p) >= nbform)
            continue;
        // The nearest form on the left, looking past items that are not delimiters. A delimiter of
        // any kind ends the search; in that case, and at the start of the text, the neighbour
        // stays aucun.
        int32_t gauche = aucun;
        for (int32_t q = p - 1; q >= 0; --q) {
            if (b.Tnum(q) < nbform) {
                gauche = b.Tnum(q);
                break;
            }
            if (delims.count(b.Tnum(q)))
                break;
        }
        std::vector<int32_t> suite;
        for (int32_t q = p; q < b.Nbitem() && suite.size() < 11; ++q) {
            // Rightwards a delimiter stops the sequence only up to limite; one with a higher
            // number is passed over like any other item that is not a form. With 5 forms and 2
            // marks, number 7 can stop it and number 8 cannot.
            const int32_t e = b.Tnum(q);
            if (e < nbform)
                suite.push_back(e);
            else if (e <= limite && delims.count(e))
                break;
        }
        // Each prefix of two forms or more is an occurrence starting at p. A suite a b c gives a
        // b, followed by c, and a b c, followed by aucun.
        for (size_t k = 2; k <= suite.size(); ++k) {
            Occ& o = occ[std::vector<int32_t>(suite.begin(), suite.begin() + long(k))];
            o.positions.push_back(p);
            o.gauches.push_back(gauche);
            o.suivants.push_back(k < suite.size() ? suite[k] : aucun);
        }
    }
    // True when all the occurrences have the same real neighbour, so that a longer sequence stands
    // for this one. aucun does not count as shared: a sequence that follows a delimiter each time
    // is kept. v[0] exists because an entry of occ is created together with its first occurrence.
    auto partage = [](const std::vector<int32_t>& v) {
        return v[0] != aucun && std::all_of(v.begin(), v.end(), [&](int32_t x) { return x == v[0]; });
    };
    std::vector<Trouve> r;
    // At 11 forms nothing longer is read, so the right side is not tested; the left side still is.
    for (const auto& [f, o] : occ)
        if (int32_t(o.positions.size()) >= fqMin && (f.size() == 11 || !partage(o.suivants))
            && !partage(o.gauches))
            r.emplace_back(f, int32_t(o.positions.size()), o.positions);
    return r;
}

// Orders the segments among themselves but leaves the positions inside each as they were, so a
// comparison still checks the order of the positions.
std::vector<Trouve> trie(std::vector<Trouve> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// For selections that keep no positions. Duplicates are not merged: a segment listed twice does
// not pass for one listed once.
std::vector<std::pair<std::vector<int32_t>, int32_t>> sansPositions(const std::vector<Segment>& v)
{
    std::vector<std::pair<std::vector<int32_t>, int32_t>> r;
    for (const Segment& s : v)
        r.emplace_back(s.formes, s.frequence);
    std::sort(r.begin(), r.end());
    return r;
}

// The generator is taken by reference, so successive calls continue one sequence instead of
// repeating the same text.
QStringList texteAleatoire(std::mt19937& alea)
{
    static const QStringList formes = {"a", "b", "c", "d", "e", "f"};
    static const QStringList phrase = {"m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y"};
    std::uniform_int_distribution<int> longueur(5, 120), choix(0, 99);
    // The weights add up to 24: a comes 8 times in 24 and f once. Few forms, unevenly drawn, make
    // repeats frequent even in a short text.
    std::discrete_distribution<int> forme({8, 6, 4, 3, 2, 1});
    QStringList jetons;
    const int n = longueur(alea);
    for (int i = 0; i < n; ++i) {
        // One draw out of 100 picks the kind: 0 to 7 a point, 8 to 12 a comma, 13 and 14 the key
        // @k with one of two values, 15 the key @j, 16 and 17 a run taken from phrase, and the
        // other 82 a single form.
        const int c = choix(alea);
        if (c < 8)
            jetons << ".";
        else if (c < 13)
            jetons << ",";
        else if (c < 15)
            jetons << "@k" << (c == 13 ? "=x1" : "=x2");
        else if (c < 16)
            jetons << "@j" << "=x3";
        else if (c < 18)
            jetons << phrase.mid(0, 6 + c % 8);
        else
            jetons << formes[forme(alea)];
    }
    return jetons;
}

// n random texts one after another, drawn from one seed.
QStringList textesAleatoires(unsigned graine, int n)
{
    std::mt19937 alea(graine);
    QStringList jetons;
    for (int i = 0; i < n; ++i)
        jetons << texteAleatoire(alea);
    return jetons;
}

}  // namespace

TEST_F(SegRepTest, AgreesWithBruteForceOnRandomTexts)
{
    // The seed is fixed, so the round number shown by the trace is enough to find a failing text
    // again.
    std::mt19937 alea(20261215);
    const QStringList candidats = {".", ",", "@j", "@k", "=x1"};
    for (int tour = 0; tour < 300; ++tour) {
        SCOPED_TRACE(tour);
        charge(texteAleatoire(alea));
        QStringList choisis;
        // essai->num is asked directly because a short text may well lack a candidate; passing it
        // on to delims would fail the test.
        for (const QString& c : candidats)
            if (essai->num(c) >= 0 && alea() % 2)
                choisis << c;
        const std::set<int32_t> d = delims(choisis);
        // The threshold goes from 1 to 3. At 1, a sequence met once is kept if neither side can be
        // extended.
        const int32_t fqMin = 1 + int32_t(alea() % 3);

        SegRep sr(base, d, dir.path());
        const EtatCalculSR etat = sr.CalcSegRep(0, fqMin);
        const std::vector<Trouve> attendu = oracle(*base, d, fqMin);
        ASSERT_EQ(etat, attendu.empty() ? EtatCalculSR::AucunSegment : EtatCalculSR::Segments);
        ASSERT_EQ(trie(contenu(sr)), trie(attendu));
    }
}

TEST_F(SegRepTest, ThreadsGiveTheListAndPositionsOfOneThread)
{
    const QStringList jetons = textesAleatoires(4242, 40);
    // Twice over, so that long segments recur.
    charge(jetons + jetons);
    const std::set<int32_t> d = delims({"."});
    // This list is first checked against the brute-force count, then serves as the reference for
    // the threaded runs, which are compared with it unsorted: the list order must not depend on
    // the number of threads.
    SegRep seul(base, d, dir.path());
    ASSERT_EQ(seul.CalcSegRep(0, 2), EtatCalculSR::Segments);
    ASSERT_EQ(trie(contenu(seul)), trie(oracle(*base, d, 2)));
    for (const int fils : {1, 3, 8}) {
        SCOPED_TRACE(fils);
        // From here until the settings are put back, checks use EXPECT: a failed ASSERT would
        // leave the test at once and the later tests would run with these values.
        SegRep::NbFils = fils;
        SegRep::OccurrencesParFils = 0;
        QTemporaryDir ailleurs;
        SegRep sr(base, d, ailleurs.path());
        int32_t somme = 0;
        sr.AttribGauge([&](int32_t n) { somme += n; });
        EXPECT_EQ(sr.CalcSegRep(0, 2), EtatCalculSR::Segments);
        SegRep::NbFils = 0;
        SegRep::OccurrencesParFils = 1 << 16;
        EXPECT_EQ(contenu(sr), contenu(seul));
        // The steps reported to the gauge add up to the same total whatever the number of threads.
        EXPECT_EQ(somme, 300);
    }
}

// The base keeps the computations' work areas: computations one after another on one base, at
// other thresholds, delimiters and thread counts, a selection between them, and two computations
// at once each find what the brute-force count finds.
TEST_F(SegRepTest, ComputationsAfterAndBesideOneAnotherOnOneBase)
{
    const QStringList jetons = textesAleatoires(7, 20);
    charge(jetons + jetons);
    SegRep::OccurrencesParFils = 0;
    struct Cas {
        QStringList delimiteurs;
        int32_t fqMin;
        int fils;
    };
    // The threshold goes 3, 2, 4, 2, so work areas left by a computation are taken up by one that
    // keeps fewer segments as well as by one that keeps more.
    for (const Cas& c : {Cas{{"."}, 3, 8}, Cas{{}, 2, 3}, Cas{{"."}, 4, 1}, Cas{{"."}, 2, 8}}) {
        SCOPED_TRACE(c.fqMin);
        SegRep::NbFils = c.fils;
        const std::set<int32_t> d = delims(c.delimiteurs);
        QTemporaryDir ailleurs;
        SegRep sr(base, d, ailleurs.path());
        EXPECT_EQ(sr.CalcSegRep(0, c.fqMin), EtatCalculSR::Segments);
        EXPECT_EQ(trie(contenu(sr)), trie(oracle(*base, d, c.fqMin)));
        // The first segment's own positions have at least that segment in common, so selecting on
        // them must find something. It also uses the base between two computations.
        const std::vector<int32_t> positions = sr.LocOccSeg(0);
        EXPECT_FALSE(sr.SelSegRep(positions).empty());
    }
    const std::set<int32_t> d = delims({"."});
    QTemporaryDir d1, d2;
    SegRep a(base, d, d1.path()), b(base, d, d2.path());
    // Both computations read the same base and still run with the settings of the last case, 8
    // threads and a limit of 0. Each has its own engine and folder.
    std::thread fil([&] { a.CalcSegRep(0, 2); });
    b.CalcSegRep(0, 3);
    // The join comes before the settings are put back and before a is read, since the other thread
    // may use both until it ends.
    fil.join();
    SegRep::NbFils = 0;
    SegRep::OccurrencesParFils = 1 << 16;
    EXPECT_EQ(trie(contenu(a)), trie(oracle(*base, d, 2)));
    EXPECT_EQ(trie(contenu(b)), trie(oracle(*base, d, 3)));
}

TEST_F(SegRepTest, ExamplesOfMaximality)
{
    struct Cas {
        const char* texte;
        QStringList delimiteurs;
        int32_t fqMin;
        std::vector<QString> segments;  // in list order
    };
    // In the first text a b c d occurs twice. a b c occurs three times and is kept because e
    // follows it once; b c d is dropped because a comes before it both times.
    const Cas cas[] = {
        // Every a b continues with c: a b is not listed.
        {"g a b c d x . h a b c d y . i a b c e .", {"."}, 2, {"a b c d", "a b c"}},
        // x always precedes a b: only x a b.
        {"g x a b . h x a b c . i x a b d .", {"."}, 2, {"x a b"}},
        // The delimiter breaks a b; without it a b is found.
        {"a . b z a . b y", {"."}, 2, {}},
        {"a . b z a . b y", {}, 2, {"a b"}},
        // A key in the set is passed over rightwards but stops the left neighbour.
        {". <j=w> x <k=v> a b c y x <k=v> a b d", {"@k"}, 2, {"a b", "x a b"}},
        {". <j=w> x <k=v> a b c y x <k=v> a b d", {}, 2, {"x a b"}},
        // 15 forms twice: their first 11 forms, once.
        {"g f1 f2 f3 f4 f5 f6 f7 f8 f9 f10 f11 f12 f13 f14 f15 z h f1 f2 f3 f4 f5 f6 f7 f8 f9 "
         "f10 f11 f12 f13 f14 f15 y",
         {},
         2,
         {"f1 f2 f3 f4 f5 f6 f7 f8 f9 f10 f11"}},
        // A form occurring once is never a pivot.
        {"a b a b", {}, 3, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        charge(QString::fromUtf8(c.texte));
        // In the texts with keys, <j=w> comes first so that @k is not the first key type, the one
        // that would stop a window. With @k in the set, x a b is read across the key, while a b
        // has no left neighbour and is therefore kept too.
        SegRep sr(base, delims(c.delimiteurs), dir.path());
        const EtatCalculSR etat = sr.CalcSegRep(0, c.fqMin);
        EXPECT_EQ(etat, c.segments.empty() ? EtatCalculSR::AucunSegment : EtatCalculSR::Segments);
        EXPECT_EQ(textes(sr), c.segments);
        for (int32_t k = 0; k < sr.nbSR(); ++k) {
            const std::vector<int32_t> pos = sr.LocOccSeg(k);
            EXPECT_EQ(int32_t(pos.size()), sr.Segments()[size_t(k)].frequence);
            EXPECT_TRUE(std::is_sorted(pos.begin(), pos.end()));
        }
    }
}

TEST_F(SegRepTest, PositionsAndReadingWindow)
{
    // Positions count every item from 0, punctuation included: g is 0, the first a is 1, the first
    // point is 6, and the next two a are at 8 and 15.
    charge("g a b c d x . h a b c d y . i a b c e .");
    SegRep sr(base, delims({"."}), dir.path());
    ASSERT_EQ(sr.CalcSegRep(7, 2), EtatCalculSR::Segments);
    ASSERT_EQ(sr.nbSR(), 2);
    EXPECT_EQ(sr.FormesSegment(0), formes("a b c d"));
    EXPECT_EQ(sr.LocOccSeg(0), (std::vector<int32_t>{1, 8}));
    EXPECT_EQ(sr.LocOccSeg(1), (std::vector<int32_t>{1, 8, 15}));
    EXPECT_EQ(sr.RetourneGraphie(1), "a b c");
    // Just below the range, just above it and far above it: with 2 segments the valid numbers are
    // 0 and 1, and any other gives an empty result.
    for (int32_t k : {-1, 2, 100}) {
        EXPECT_TRUE(sr.LocOccSeg(k).empty());
        EXPECT_TRUE(sr.FormesSegment(k).empty());
        EXPECT_EQ(sr.RetourneGraphie(k), "");
    }

    // Cell 0 receives the left neighbour and the cells from 1 on the forms read from the position.
    // The cells after the last form must hold Vide.
    SegRep::Fenetre f;
    sr.LectSeg(f, 8);  // h a b c d y, then the point
    const std::vector<int32_t> attendu = formes("h a b c d y");
    EXPECT_EQ(std::vector<int32_t>(f.begin(), f.begin() + 6), attendu);
    EXPECT_TRUE(std::all_of(f.begin() + 6, f.end(), [](int32_t e) { return e == SegRep::Vide; }));
    // The same window is used again, so this also checks that the h left in cell 0 by the previous
    // reading is cleared.
    sr.LectSeg(f, 0);  // start of the text: no left neighbour
    EXPECT_EQ(f[0], SegRep::Vide);
    EXPECT_EQ(f[1], num("g"));
}

TEST_F(SegRepTest, AttachedToTheBase)
{
    charge("g a b c d x . h a b c d y . i a b c e .");
    SegRep sr(base, delims({"."}), dir.path());
    ASSERT_EQ(sr.CalcSegRep(0, 2), EtatCalculSR::Segments);
    // The base is given the address of the engine, not a list of segments, so sr has to stay alive
    // while the base is asked about them.
    base->AssigneSR(&sr);
    // Segment k becomes entity Nbart() + 1 + k. With two segments, premier + 1 is the last valid
    // number and premier + 2 has no occurrence. Read through the base, a segment's text ends with
    // a blank, which the engine's own RetourneGraphie does not add.
    const int32_t premier = base->Nbart() + 1;
    EXPECT_EQ(base->NbTotEntites(), base->Nbart() + 2);
    EXPECT_EQ(base->RetourneGraphie(premier), "a b c d ");
    EXPECT_EQ(base->LocOccFor(premier + 1), (std::vector<int32_t>{1, 8, 15}));
    EXPECT_TRUE(base->LocOccFor(premier + 2).empty());

    // A group of one segment, and the segments found at its occurrences.
    const int32_t entites[] = {premier};
    Tgen g(base, entites, 1, QString(), -1);
    EXPECT_EQ(g.Libelle, "a b c d ");
    // An engine that has computed nothing. With false as second argument the segments found are
    // only returned, and its own list stays empty.
    SegRep autre(base, delims({"."}), dir.path());
    const std::vector<Segment> trouves = autre.CalcTgenSR(g, false);
    ASSERT_EQ(trouves.size(), 1u);
    EXPECT_EQ(trouves[0].formes, formes("a b c d"));
    EXPECT_EQ(autre.nbSR(), 0);
}

TEST_F(SegRepTest, GroupOfSeveralFormsFindsWhatEachFormFinds)
{
    std::mt19937 alea(7);
    for (int tour = 0; tour < 100; ++tour) {
        SCOPED_TRACE(tour);
        QStringList jetons = texteAleatoire(alea);
        // This ending guarantees that a, b and c exist, which formes requires, and that a b
        // repeats. One a b follows the point and another closes the text, so neither side has a
        // shared neighbour and a b itself is maximal.
        jetons << "." << "a" << "b" << "c" << "a" << "b";
        charge(jetons);
        const std::set<int32_t> d = delims({"."});
        const std::vector<int32_t> groupe = formes("a b c");

        SegRep sr(base, d, dir.path());
        std::vector<Segment> unParUn;
        for (int32_t f : groupe) {
            Tgen g(base, &f, 1, QString(), -1);
            const std::vector<Segment> s = sr.CalcTgenSR(g, false);
            unParUn.insert(unParUn.end(), s.begin(), s.end());
        }
        // A segment belongs to the form it begins with, so the results for a, b and c do not
        // overlap and their plain concatenation is what the whole group must give.
        Tgen tous(base, groupe.data(), int32_t(groupe.size()), QString(), -1);
        const std::vector<int32_t> avant = tous.Occurrences;
        EXPECT_EQ(sansPositions(sr.CalcTgenSR(tous, true)), sansPositions(unParUn));
        EXPECT_EQ(tous.Occurrences, avant);  // the group's own order is left alone
        // With true as second argument the segments are also stored as the engine's own list.
        EXPECT_EQ(sansPositions(sr.Segments()), sansPositions(unParUn));

        // Without work files no position is kept.
        for (int32_t k = 0; k < sr.nbSR(); ++k)
            EXPECT_TRUE(sr.LocOccSeg(k).empty());

        // The same as the whole computation, restricted to the group's forms.
        std::vector<Segment> complet;
        // The threshold is asked of the engine because this test never sets one. The filter on
        // f[0] keeps the sequences that begin with a form of the group.
        for (const auto& [f, n, p] : oracle(*base, d, sr.FqMin()))
            if (std::find(groupe.begin(), groupe.end(), f[0]) != groupe.end())
                complet.push_back(Segment{f, n, -1});
        EXPECT_EQ(sansPositions(unParUn), sansPositions(complet));
    }
}

TEST_F(SegRepTest, EmptyAndDuplicatedPositions)
{
    charge("a b x a b y");
    SegRep sr(base, {}, dir.path());
    EXPECT_TRUE(sr.SelSegRep(nullptr, 0).empty());
    EXPECT_TRUE(sr.SelSegRep(std::vector<int32_t>{}).empty());
    // The two a are at 0 and 3, so a b is found with frequency 2. The offset is -1 because a
    // selection writes no positions.
    const std::vector<Segment> une = sr.SelSegRep(std::vector<int32_t>{0, 3});
    ASSERT_EQ(une.size(), 1u);
    EXPECT_EQ(une[0].frequence, 2);
    EXPECT_EQ(une[0].offset, -1);
    // Order and repetition do not matter: 3, 0, 3, 0 counts as the two occurrences 0 and 3, so the
    // frequency stays 2 and does not become 4.
    EXPECT_EQ(sansPositions(sr.SelSegRep(std::vector<int32_t>{3, 0, 3, 0})), sansPositions(une));
    // Once the duplicate is removed a single occurrence is left, too few to repeat anything.
    EXPECT_TRUE(sr.SelSegRep(std::vector<int32_t>{0, 0}).empty());
    EXPECT_EQ(sr.nbSR(), 0);
}

TEST_F(SegRepTest, LocSrHoldsEachSegmentsPositionsAtItsOffset)
{
    const QStringList jetons = textesAleatoires(99, 6);
    charge(jetons);
    SegRep sr(base, delims({"."}), dir.path());
    int32_t appels = 0, somme = 0;
    sr.AttribGauge([&](int32_t n) {
        ++appels;
        somme += n;
    });
    ASSERT_EQ(sr.CalcSegRep(0, 2), EtatCalculSR::Segments);
    EXPECT_GT(appels, 0);
    EXPECT_EQ(somme, 3 * appels);
    // Sorting before the file is read makes the list order differ from the order of writing, so
    // each segment has to be found by its offset alone.
    sr.TriAlpha();

    QFile loc(dir.filePath("loc.sr"));
    ASSERT_TRUE(loc.open(QIODevice::ReadOnly));
    const QByteArray octets = loc.readAll();
    // Existence is tested apart from the size, because QFile::size() also gives 0 for a file that
    // is not there.
    EXPECT_TRUE(QFile::exists(dir.filePath("desc.sr")));
    EXPECT_EQ(QFile(dir.filePath("desc.sr")).size(), 0);
    int64_t total = 0;
    for (int32_t k = 0; k < sr.nbSR(); ++k) {
        const Segment& s = sr.Segments()[size_t(k)];
        ASSERT_GE(s.offset, 0);
        // Offsets are in bytes and a position takes 4: frequency 3 at offset 8 covers bytes 8 to
        // 19. The bound is asserted because the loop below reads through a raw pointer.
        ASSERT_LE(int64_t(s.offset) + 4 * s.frequence, octets.size());
        std::vector<int32_t> lues;
        for (int32_t i = 0; i < s.frequence; ++i)
            lues.push_back(qFromLittleEndian<int32_t>(octets.constData() + s.offset + 4 * i));
        EXPECT_EQ(lues, sr.LocOccSeg(k));
        total += s.frequence;
    }
    // The file holds the listed segments' positions and nothing else, with no header and no room
    // left by segments that were dropped.
    EXPECT_EQ(octets.size(), 4 * total);
}

TEST_F(SegRepTest, EachEngineKeepsItsOwnPositions)
{
    charge("g a b c d x . h a b c d y . i a b c e . e f . e f");
    SegRep premier(base, delims({"."}), dir.path());
    ASSERT_EQ(premier.CalcSegRep(0, 2), EtatCalculSR::Segments);
    const std::vector<Trouve> avant = contenu(premier);
    // The second engine has the same base and the same folder as the first, but another threshold
    // and no delimiter. The first one's positions are then asked for again and must not have
    // changed.
    SegRep second(base, {}, dir.path());
    ASSERT_EQ(second.CalcSegRep(0, 3), EtatCalculSR::Segments);
    EXPECT_EQ(contenu(premier), avant);
    EXPECT_NE(contenu(second), avant);
}

TEST_F(SegRepTest, UnwritableWorkFolderIsAFailure)
{
    charge("a b x a b y");
    // An ordinary file under a name that is then given as work folder: nothing can be created
    // beneath it. The other case is a folder whose parent does not exist.
    QFile bouchon(dir.filePath("fichier"));
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    for (const QString& dossier : {dir.filePath("absent/sous"), dir.filePath("fichier")}) {
        SegRep sr(base, {}, dossier);
        EXPECT_EQ(sr.CalcSegRep(0, 2), EtatCalculSR::EchecFichiers);
        EXPECT_EQ(sr.nbSR(), 0);
    }
    // In a usable folder, a threshold no form reaches gives AucunSegment, so a failure and an
    // empty result can be told apart.
    SegRep sr(base, {}, dir.path());
    EXPECT_EQ(sr.CalcSegRep(0, 5), EtatCalculSR::AucunSegment);
}

TEST_F(SegRepTest, AlphabeticalOrder)
{
    charge("a c z a c y . a b c w a b c v . a b x a b t .");
    SegRep sr(base, delims({"."}), dir.path());
    ASSERT_EQ(sr.CalcSegRep(0, 2), EtatCalculSR::Segments);
    const std::vector<Trouve> avant = contenu(sr);
    sr.TriAlpha();
    // A segment comes before those that extend it: a b, then a b c, then a c.
    EXPECT_EQ(textes(sr), (std::vector<QString>{"a b", "a b c", "a c"}));
    EXPECT_EQ(trie(contenu(sr)), trie(avant));  // offsets still lead to each one's positions
}

namespace {

// The computation as its model states it, step by step: the pivot loop, the base's right
// context sort (a Shell sort on Compar), the reading window and the run bookkeeping. Its list
// order is the reference wherever that sort is a consistent order.
class SegRepLitteral {
public:
    SegRepLitteral(const baseQuorix14& b, std::set<int32_t> d, int32_t fqMin) : b(b), d(std::move(d)), fqMin(fqMin) {}

    std::vector<std::pair<std::vector<int32_t>, int32_t>> CalcSegRep()
    {
        // Forms are numbered by decreasing frequency, so the loop can stop at the first one below
        // the threshold. With frequencies 8, 6, 2, 1 and a threshold of 2, the pivots are 0, 1 and
        // 2.
        for (int32_t i = 0; i < b.Nbform() && b.RetourneFrq(i) >= fqMin; ++i) {
            std::vector<int32_t> p = b.LocOccFor(i);
            SelSegRep(p);
        }
        return liste;
    }

private:
    // Marks an empty cell of a window. In N it means that no single left neighbour is shared,
    // either because there is none or because they differ. It has to be larger than any item
    // number.
    static constexpr int32_t V = 1000000000;

    // True when a may stay before c. The items after each position are compared by Lexg rank,
    // forms and delimiters alone; on equal ranks the comparison goes on, even beyond a delimiter.
    bool Compar(int32_t a, int32_t c) const
    {
        const int32_t plusHaut = b.Nbform() - 1;
        int32_t i = a, j = c;
        for (;;) {
            int32_t e, f;
            do {
                ++i;
                // Reaching the end of the text gives true from either side, so two positions can
                // each be accepted before the other. The order is then not consistent and the
                // result depends on the steps of the sort.
                if (i < 0 || i >= b.Nbitem())
                    return true;
                e = b.Tnum(i);
            } while (e > plusHaut && !d.count(e));
            do {
                ++j;
                if (j < 0 || j >= b.Nbitem())
                    return true;
                f = b.Tnum(j);
            } while (f > plusHaut && !d.count(f));
            if (b.Lexg(e) < b.Lexg(f))
                return true;
            if (b.Lexg(e) > b.Lexg(f))
                return false;
        }
    }
    // Shell sort with gaps n/2, n/4 and so on down to 1; 5 positions are sorted with gaps 2 and 1.
    void TriCont(std::vector<int32_t>& p) const
    {
        const int32_t n = int32_t(p.size());
        for (int32_t gap = n / 2; gap > 0; gap /= 2)
            for (int32_t i = gap; i < n; ++i)
                for (int32_t j = i - gap; j >= 0; j -= gap) {
                    if (Compar(p[size_t(j)], p[size_t(j + gap)]))
                        break;
                    std::swap(p[size_t(j)], p[size_t(j + gap)]);
                }
    }
    // Fills all 12 cells: w[0] with the left neighbour, w[1] to w[11] with up to 11 forms.
    // Leftwards any delimiter stops the search; rightwards numbers above Nbform() + Nbponct() are
    // skipped before the set is looked at.
    void LectSeg(int32_t* w, int32_t pos) const
    {
        for (int32_t s = 0; s < 12; ++s)
            w[s] = V;
        for (int32_t q = pos - 1; q >= 0; --q) {
            const int32_t e = b.Tnum(q);
            if (e < b.Nbform()) {
                w[0] = e;
                break;
            }
            if (d.count(e))
                break;
        }
        int32_t n = 0;
        for (int32_t q = pos; n < 11 && q < b.Nbitem(); ++q) {
            const int32_t e = b.Tnum(q);
            if (e > b.Nbform() + b.Nbponct())
                continue;
            if (e < b.Nbform())
                w[++n] = e;
            else if (d.count(e))
                break;
        }
    }
    // Closes the runs of length j to 11, listing those that qualify, and opens new ones from nouv.
    // The forms are taken from prec, the last window of the run being closed.
    void EdiSeg(int32_t j, int32_t i, const int32_t* prec, const int32_t* nouv)
    {
        // k must go upwards: the test on C[k] needs the old value of C[k + 1], which the next turn
        // then resets.
        for (int32_t k = j; k <= 11; ++k) {
            // If the run of k + 1 forms has the same count, every occurrence extends to the right
            // and the shorter segment is left out. N[k] == V does the same for the left side.
            if (C[k] >= fqMin && C[k] != C[k + 1] && N[k] == V && k >= 2)
                liste.emplace_back(std::vector<int32_t>(prec + 1, prec + 1 + k), C[k]);
            if (nouv && nouv[k] != V) {
                S[k] = i;
                C[k] = 1;
                N[k] = nouv[0];
            } else {
                S[k] = 0;
                C[k] = 0;
            }
        }
    }
    // p must not be empty. After the sort, occurrences with the same right context are neighbours,
    // so comparing each window with the previous one is enough. For a b c d, a b c d, a b c e, the
    // third window closes a b c d with 2, and the end closes a b c with 3.
    void SelSegRep(std::vector<int32_t>& p)
    {
        TriCont(p);
        const int32_t n = int32_t(p.size());
        int32_t prec[12], nouv[12];
        std::fill(std::begin(C), std::end(C), 0);
        LectSeg(prec, p[0]);
        for (int32_t k = 1; k <= 11; ++k) {
            if (prec[k] != V) {
                C[k] = 1;
                S[k] = 0;
                N[k] = prec[0];
            } else {
                C[k] = 0;
                N[k] = V;
            }
        }
        for (int32_t i = 1; i < n; ++i) {
            LectSeg(nouv, p[size_t(i)]);
            int32_t j = 1;
            // The test against V keeps two windows that end at the same length from counting their
            // empty cells as a shared form.
            while (j <= 11 && nouv[j] == prec[j] && nouv[j] != V)
                ++j;
            // The lengths below j go on with one more occurrence. Once two left neighbours differ
            // N[k] becomes V, and it stays so until a new run begins.
            for (int32_t k = 1; k < j; ++k) {
                ++C[k];
                if (N[k] != nouv[0])
                    N[k] = V;
            }
            // Comes before the copy, since prec still has to hold the forms of the runs being
            // closed.
            EdiSeg(j, i, prec, nouv);
            std::copy(nouv, nouv + 12, prec);
        }
        // No window follows the last one, so all the runs still open are closed here, from length
        // 1 up, and none is opened.
        EdiSeg(1, n, prec, nullptr);
    }

    const baseQuorix14& b;
    std::set<int32_t> d;
    int32_t fqMin;
    // 13 cells for lengths up to 11: C[12] stays at 0, so that C[k + 1] can be read at k = 11.
    int32_t C[13] = {}, S[13] = {}, N[13] = {};
    std::vector<std::pair<std::vector<int32_t>, int32_t>> liste;
};

// Unlike sansPositions it does not sort: the list order is what is being compared.
std::vector<std::pair<std::vector<int32_t>, int32_t>> enOrdre(const SegRep& sr)
{
    std::vector<std::pair<std::vector<int32_t>, int32_t>> r;
    for (const Segment& s : sr.Segments())
        r.emplace_back(s.formes, s.frequence);
    return r;
}

}  // namespace

// The delimiters rank after every form, as in every base.
TEST_F(SegRepTest, ListOrderFollowsTheContextSortAtDelimiters)
{
    struct Cas {
        const char* texte;
        QStringList delimiteurs;
        std::vector<QString> segments;  // in list order
    };
    // In the first text the windows of a come as a b c, a b c, a b, so a b c is closed by the
    // third and a b at the end. If "§" ranked before c, a b would come first and both runs would
    // close at the end, the shorter one listed first.
    const Cas cas[] = {
        // a b stops at "§", which sorts after c: the run of a b c closes first.
        {"x a b § y a b c z a b c §", {"§"}, {"a b c", "a b"}},
        // The same with "." and a second delimiter, ";", after a b c.
        {"x a b . y a b c z a b c ;", {".", ";"}, {"a b c", "a b"}},
        // Two delimiters around c: a b c closes when the window stopped by "§" comes.
        {"x a b . y a b c z a b c w a b § v a b d u a b d §", {".", "§"}, {"a b c", "a b d", "a b"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        charge(QString::fromUtf8(c.texte));
        SegRep sr(base, delims(c.delimiteurs), dir.path());
        sr.CalcSegRep(0, 2);
        const std::vector<QString> tous = textes(sr);
        // The segments of the pivot a, in list order.
        std::vector<QString> deA;
        // Segments of other pivots may be listed in between; the copy keeps the order of those
        // that begin with a.
        std::copy_if(tous.begin(), tous.end(), std::back_inserter(deA), [](const QString& t) { return t.startsWith(u'a'); });
        EXPECT_EQ(deA, c.segments);
    }
}

TEST_F(SegRepTest, ListOrderAgreesWithTheStepByStepModelOnRandomTexts)
{
    std::mt19937 alea(20260422);
    int32_t comparees = 0;
    for (int tour = 0; tour < 300; ++tour) {
        SCOPED_TRACE(tour);
        // The text ends with a delimiter and a form met nowhere else: no window and no context
        // comparison reaches the end of the text.
        QStringList jetons = texteAleatoire(alea);
        // Turning @j into a punctuation mark gives more kinds of delimiter and leaves @k as the
        // one key type the generator writes.
        for (QString& j : jetons)
            if (j == "@j")
                j = (alea() % 2) ? "§" : ";";
        jetons << "§" << "zzfin";
        charge(jetons);
        // "§" is in the set in every round, since the added ending relies on it to stop the last
        // windows.
        std::set<int32_t> d{num("§")};
        for (const char* c : {".", ",", ";"})
            if (essai->num(c) >= 0 && alea() % 2)
                d.insert(num(c));
        // The first key type stops a window like a punctuation mark; later keys are read
        // through by the window and are left out of the set.
        if (base->Nbcle() > 0 && alea() % 2)
            d.insert(base->Nbform() + base->Nbponct());
        const int32_t fqMin = 2 + int32_t(alea() % 2);

        SegRep sr(base, d, dir.path());
        sr.CalcSegRep(0, fqMin);
        const auto attendu = SegRepLitteral(*base, d, fqMin).CalcSegRep();
        ASSERT_EQ(enOrdre(sr), attendu);
        comparees += sr.nbSR();
    }
    // Guards against an empty success: rounds in which neither side finds a segment would agree
    // without comparing anything.
    EXPECT_GT(comparees, 1000);
}
