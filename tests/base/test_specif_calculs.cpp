#include "CalcSpecTot.h"
#include "Partition.h"
#include "PrimSpec.h"
#include "PrimSpecChr.h"
#include "Specif.h"
#include "baseQuorix14.h"

#include "BaseEssai.h"
#include "SegmentsEssai.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <deque>
#include <memory>
#include <random>
#include <vector>

namespace {

// A text of parts, each opened by its key and given as {word, occurrences} lists.
struct Texte {
    QString jetons;
    void partie(const QString& cle, const QString& contenu, const std::vector<std::pair<QString, int>>& mots)
    {
        jetons += QStringLiteral(" <%1=%2>").arg(cle, contenu);
        for (const auto& [mot, n] : mots)
            for (int i = 0; i < n; ++i)
                jetons += u' ' + mot;
    }
};

// Counts the reads of segment positions: each segment is read once per computation.
class SegmentsComptes : public essai::SegmentsEssai {
public:
    int lectures = 0;
    std::vector<int32_t> LocOccSeg(int32_t k) override
    {
        ++lectures;
        return SegmentsEssai::LocOccSeg(k);
    }
};

// Three parts x (40 occurrences), y (40), z (20): T = 100.
//   a: 10 in x            over-used in x
//   b: 2, 12, 6           under-used in x
//   c: 2, 2, 1            as expected
//   d: 0, 8, 4            absent from x: never listed for x
//   segment 0: the positions of the eight d of y (absent from x)
class PartieTest : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        essai::TestFrancais::SetUp();
        Texte t;
        t.partie("k", "x", {{"a", 10}, {"b", 2}, {"c", 2}, {"r", 26}});
        t.partie("k", "y", {{"b", 12}, {"c", 2}, {"d", 8}, {"s", 18}});
        t.partie("k", "z", {{"b", 6}, {"c", 1}, {"d", 4}, {"u", 9}});
        essaiBase = std::make_unique<essai::BaseEssai>(t.jetons);
        partition = std::make_unique<Partition>(essaiBase->base.get(), base().getNumCle("k"));
        ASSERT_EQ(partition->NbParties, 3);
        ASSERT_EQ(partition->TaillesParties, (std::vector<int32_t>{40, 40, 20}));
        A = essaiBase->num("a");
        B = essaiBase->num("b");
        C = essaiBase->num("c");
        D = essaiBase->num("d");
        const std::vector<int32_t> posD = base().LocOccFor(D);
        segments.formes = {{D, D}};
        segments.positions = {std::vector<int32_t>(posD.begin(), posD.begin() + 8)};
        base().AssigneSR(&segments);
        SEG = base().Nbart() + 1;
    }
    baseQuorix14& base() { return *essaiBase->base; }

    std::unique_ptr<essai::BaseEssai> essaiBase;
    SegmentsComptes segments;
    std::unique_ptr<Partition> partition;
    int32_t A = -1, B = -1, C = -1, D = -1, SEG = -1;
};

const StructSpec* cherche(const std::vector<StructSpec>& liste, int32_t num)
{
    for (const StructSpec& r : liste)
        if (r.num == num)
            return &r;
    return nullptr;
}

}  // namespace

TEST_F(PartieTest, SousCorpusContreReference)
{
    partition->PartiesSelectionnees = {1, 0, 0};
    PrimSpec calc(partition.get(), 2, 5, -50, 1);
    calc.CalcSpecPartie(true);

    const StructSpec* a = cherche(calc.ListeSpec, A);
    const StructSpec* b = cherche(calc.ListeSpec, B);
    const StructSpec* seg = cherche(calc.ListeSpec, SEG);
    ASSERT_TRUE(a && b && seg);
    EXPECT_EQ(*a, (StructSpec{A, 10, 10, SpecifArrondie(100, 40, 10, 10, 0.05, -50)}));
    EXPECT_GT(a->S, 0);
    EXPECT_EQ(*b, (StructSpec{B, 20, 2, SpecifArrondie(100, 40, 20, 2, 0.05, -50)}));
    EXPECT_LT(b->S, 0);
    // A segment absent from the sub-corpus is listed when its absence is significant...
    EXPECT_EQ(*seg, (StructSpec{SEG, 8, 0, SpecifArrondie(100, 40, 8, 0, 0.05, -50)}));
    EXPECT_LT(seg->S, 0);
    // ...a form is not, whatever its absence says.
    EXPECT_NE(SpecifArrondie(100, 40, 12, 0, 0.05, -50), 0);
    EXPECT_EQ(cherche(calc.ListeSpec, D), nullptr);
    EXPECT_EQ(cherche(calc.ListeSpec, C), nullptr);  // not significant
    for (const StructSpec& r : calc.ListeSpec)
        EXPECT_NE(r.S, 0);
    EXPECT_TRUE(std::is_sorted(calc.ListeSpec.begin(), calc.ListeSpec.end(),
                               [](const StructSpec& x, const StructSpec& y) { return x.S > y.S; }));

    // The segment stays out without segments; a minimum frequency above F drops a.
    calc.CalcSpecPartie(false);
    EXPECT_EQ(cherche(calc.ListeSpec, SEG), nullptr);
    PrimSpec exigeant(partition.get(), 11, 5, -50, 1);
    exigeant.CalcSpecPartie(false);
    EXPECT_EQ(cherche(exigeant.ListeSpec, A), nullptr);
    EXPECT_NE(cherche(exigeant.ListeSpec, B), nullptr);
}

TEST_F(PartieTest, PartiesHorsReference)
{
    // z outside the reference but in the sub-corpus: its size counts in t (60, not 40), its
    // counts in neither F nor f.
    partition->PartiesActives = {1, 1, 0};
    partition->PartiesSelectionnees = {1, 0, 1};
    PrimSpec calc(partition.get(), 1, 100, -50, 1);
    calc.CalcSpecPartie(false);
    const StructSpec* b = cherche(calc.ListeSpec, B);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->F, 14);
    EXPECT_EQ(b->f, 2);
    EXPECT_EQ(b->S, SpecifArrondie(80, 60, 14, 2, 1.0, -50));
    EXPECT_NE(b->S, SpecifArrondie(80, 40, 14, 2, 1.0, -50));

    // Threshold 100: every form present in the sub-corpus is listed.
    for (int32_t e : {A, B, C})
        EXPECT_NE(cherche(calc.ListeSpec, e), nullptr) << e;
    for (const StructSpec& r : calc.ListeSpec)
        EXPECT_LE(r.f, r.F);

    // A sub-corpus larger than the reference (t = 100 > T = 40): no count combination is
    // possible and nothing is listed.
    partition->PartiesActives = {1, 0, 0};
    partition->PartiesSelectionnees = {1, 1, 1};
    calc.CalcSpecPartie(false);
    EXPECT_TRUE(calc.ListeSpec.empty());
}

TEST_F(PartieTest, CriteresDeTri)
{
    partition->PartiesSelectionnees = {1, 0, 0};
    PrimSpec calc(partition.get(), 0, 100, -50, 1);
    calc.CalcSpecPartie(true);
    ASSERT_GE(calc.ListeSpec.size(), 4u);
    struct Cas { int32_t critere; int32_t StructSpec::*cle; bool decroissant; };
    const Cas cas[] = {
        {2, &StructSpec::F, true}, {3, &StructSpec::F, false}, {4, &StructSpec::f, true},
        {5, &StructSpec::f, false}, {6, &StructSpec::S, true}, {7, &StructSpec::S, false},
    };
    for (const Cas& c : cas) {
        calc.TriSpecPartie(c.critere);
        EXPECT_TRUE(std::is_sorted(calc.ListeSpec.begin(), calc.ListeSpec.end(),
                                   [&](const StructSpec& x, const StructSpec& y) {
                                       return c.decroissant ? x.*c.cle > y.*c.cle : x.*c.cle < y.*c.cle;
                                   }))
            << c.critere;
    }
    const std::vector<StructSpec> avant = calc.ListeSpec;
    for (int32_t c : {0, 1, 8, 9, -1}) {
        calc.TriSpecPartie(c);
        EXPECT_EQ(calc.ListeSpec, avant) << c;
    }
}

TEST_F(PartieTest, DiviseurPropreAChaqueObjet)
{
    partition->PartiesSelectionnees = {1, 0, 0};
    PrimSpec divise(partition.get(), 1, 100, -50, 2);
    PrimSpec entier(partition.get(), 1, 100, -50, 1);  // built later: must not change divise
    divise.CalcSpecPartie(false);
    entier.CalcSpecPartie(false);
    const StructSpec* a2 = cherche(divise.ListeSpec, A);
    const StructSpec* a1 = cherche(entier.ListeSpec, A);
    ASSERT_TRUE(a1 && a2);
    EXPECT_EQ(a2->S, SpecifArrondie(50, 20, 10, 10, 1.0, -50));
    EXPECT_EQ(a1->S, SpecifArrondie(100, 40, 10, 10, 1.0, -50));
    EXPECT_NE(a1->S, a2->S);
}

TEST_F(PartieTest, EnregistrementDeParametresEtJauge)
{
    PrimSpec parametres(nullptr, 10, 5, -50, 1);
    EXPECT_EQ(parametres.FqMin, 10);
    EXPECT_EQ(parametres.Seuil, 5);
    EXPECT_EQ(parametres.LimiteCalcSpec, -50);
    EXPECT_EQ(parametres.NbResultats, 0);
    EXPECT_EQ(parametres.partition(), nullptr);
    parametres.CalcSpecPartie(true);
    EXPECT_TRUE(parametres.ListeSpec.empty());

    // Fewer than 100 forms: one step for the forms, one for the segments.
    partition->PartiesSelectionnees = {1, 0, 0};
    PrimSpec calc(partition.get(), 1, 5, -50, 1);
    int appels = 0;
    calc.AttribGaugeSpec([&](int32_t n) { appels += n; });
    calc.CalcSpecPartie(false);
    EXPECT_EQ(appels, 1);
    appels = 0;
    segments.lectures = 0;
    calc.CalcSpecPartie(true);
    EXPECT_EQ(appels, 2);
    EXPECT_EQ(segments.lectures, 1);
}

TEST_F(PartieTest, SpecificitesTotales)
{
    partition->PartiesSelectionnees = {0, 1, 0};
    const std::vector<uint8_t> selection = partition->PartiesSelectionnees;
    int appels = 0;
    bool selectionIntacte = true;
    segments.lectures = 0;
    CalcSpecTot tot(partition.get(), false, false, 1, 5, -50,
                    [&](int32_t) {
                        ++appels;
                        selectionIntacte = selectionIntacte && partition->PartiesSelectionnees == selection;
                    },
                    0, true);
    EXPECT_EQ(partition->PartiesSelectionnees, selection);
    EXPECT_TRUE(selectionIntacte);
    EXPECT_GT(appels, 0);
    EXPECT_EQ(segments.lectures, 1);  // once for the table, not once per part
    EXPECT_EQ(tot.PartiesReference, (std::vector<int32_t>{0, 1, 2}));
    for (int32_t p = 0; p < 3; ++p) {
        std::vector<uint8_t> seule(3, 0);
        seule[size_t(p)] = 1;
        partition->PartiesSelectionnees = seule;
        PrimSpec seul(partition.get(), 1, 5, -50, 1);
        seul.CalcSpecPartie(true);
        for (int32_t e : {A, B, C, D, SEG}) {
            const StructSpec* r = cherche(seul.ListeSpec, e);
            EXPECT_EQ(tot.SpecFormePartie(e, p), r ? r->S : 0) << e << " " << p;
        }
    }
    EXPECT_GT(tot.SpecFormePartie(A, 0), 0);
    EXPECT_LT(tot.SpecFormePartie(SEG, 0), 0);  // absent segment, significant absence
    EXPECT_EQ(tot.SpecFormePartie(A, 3), 0);
    EXPECT_EQ(tot.SpecFormePartie(-1, 0), 0);
}

TEST_F(PartieTest, SpecificitesTotalesHorsReference)
{
    partition->PartiesActives = {1, 0, 1};
    CalcSpecTot tot(partition.get(), false, false, 1, 5, -50, nullptr, 0, false);
    EXPECT_EQ(tot.PartiesReference, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(tot.NbPartiesReference, 2);
    // The second list is part 2's, scored against parts 0 and 2 only (T = 60).
    EXPECT_EQ(tot.SpecFormePartie(A, 0), SpecifArrondie(60, 40, 10, 10, 0.05, -50));
    EXPECT_EQ(tot.SpecFormePartie(B, 1), SpecifArrondie(60, 20, 8, 6, 0.05, -50));
    EXPECT_EQ(partition->PartiesSelectionnees, (std::vector<uint8_t>{0, 0, 0}));

    partition->PartiesActives = {0, 0, 0};
    CalcSpecTot vide(partition.get(), false, false, 1, 5, -50, nullptr, 0, false);
    EXPECT_EQ(vide.NbPartiesReference, 0);
    EXPECT_EQ(vide.SpecFormePartie(A, 0), 0);
}

namespace {

// Five parts of 1000 occurrences: m 0,0,0,10,10 (F = 20), n 1,0,5,5,5 (F = 16),
// q 2,2,2,2,2 (F = 10), the rest filler.
class ChronoTest : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        essai::TestFrancais::SetUp();
        const int m[5] = {0, 0, 0, 10, 10}, n[5] = {1, 0, 5, 5, 5};
        Texte t;
        for (int p = 0; p < 5; ++p)
            t.partie("d", QStringLiteral("p%1").arg(p),
                     {{"m", m[p]}, {"n", n[p]}, {"q", 2}, {"x", 1000 - m[p] - n[p] - 2}});
        essaiBase = std::make_unique<essai::BaseEssai>(t.jetons);
        partition = std::make_unique<Partition>(&base(), base().getNumCle("d"));
        ASSERT_EQ(partition->NbParties, 5);
        M = essaiBase->num("m");
        N = essaiBase->num("n");
        Q = essaiBase->num("q");
    }
    baseQuorix14& base() { return *essaiBase->base; }
    const StructSpecChr* cherche(const PrimSpecChr& c, int32_t num)
    {
        for (const StructSpecChr& r : c.Resultats)
            if (r.num == num)
                return &r;
        return nullptr;
    }

    std::unique_ptr<essai::BaseEssai> essaiBase;
    std::unique_ptr<Partition> partition;
    int32_t M = -1, N = -1, Q = -1;
};

}  // namespace

TEST_F(ChronoTest, MeilleurePeriodeEtRepliement)
{
    PrimSpecChr chr(partition.get(), 5, 0);
    EXPECT_EQ(chr.CalcSpecChron(false), 0);
    EXPECT_EQ(chr.T, 5000);
    EXPECT_EQ(chr.NbParties, 5);

    // Parts 0-2 (k = 0, about -8.98) come before the equal score of parts 3-4, then fold.
    EXPECT_NEAR(CalcSpecif(5000, 3000, 20, 0, 0.05, -50), -8.98, 0.01);
    const StructSpecChr* m = cherche(chr, M);
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, (StructSpecChr{M, 0, 9, 3, 4, -1.0f}));
    // Parts 0-1 (k = 1, about -3.49), folded into parts 2-4.
    EXPECT_NEAR(CalcSpecif(5000, 2000, 16, 1, 0.05, -50), -3.49, 0.01);
    const StructSpecChr* n = cherche(chr, N);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, (StructSpecChr{N, 1, 3, 2, 4, -1.0f}));
    EXPECT_EQ(cherche(chr, Q), nullptr);  // evenly spread

    EXPECT_EQ(chr.FiltreSpecChron(0, 0), int32_t(chr.Resultats.size()));
    const auto mf = std::find_if(chr.ResultatsFiltres.begin(), chr.ResultatsFiltres.end(),
                                 [&](const StructSpecChr& r) { return r.num == M; });
    ASSERT_NE(mf, chr.ResultatsFiltres.end());
    EXPECT_FLOAT_EQ(mf->rangMoyen, 4.5f);
}

TEST_F(ChronoTest, FrequenceMinimaleStricte)
{
    PrimSpecChr egal(partition.get(), 5, 16);  // n has F = 16: no record
    egal.CalcSpecChron(false);
    EXPECT_EQ(cherche(egal, N), nullptr);
    EXPECT_NE(cherche(egal, M), nullptr);
    PrimSpecChr dessous(partition.get(), 5, 15);
    dessous.CalcSpecChron(false);
    EXPECT_NE(cherche(dessous, N), nullptr);
}

TEST_F(ChronoTest, FiltreEtTris)
{
    EXPECT_FLOAT_EQ(PrimSpecChr(partition.get(), 5, 0).RangMoyen(2, 4), 4.0f);
    PrimSpecChr chr(partition.get(), 5, 0);
    chr.Resultats = {
        {M, 0, 9, 3, 4, -1}, {N, 1, 3, 2, 4, -1}, {Q, 5, -4, 1, 2, -1},
        {M, 2, 2, 0, 0, -1}, {N, 7, 5, 1, 3, -1}, {Q, 3, 3, 0, 4, -1},
    };
    // Negative records and sub-frequencies below 2 are dropped; mean rank, then sub-frequency.
    EXPECT_EQ(chr.FiltreSpecChron(2, 3), 2);
    ASSERT_EQ(chr.ResultatsFiltres.size(), 2u);
    EXPECT_EQ(chr.ResultatsFiltres[0], (StructSpecChr{Q, 3, 3, 0, 4, 3.0f}));
    EXPECT_EQ(chr.ResultatsFiltres[1], (StructSpecChr{N, 7, 5, 1, 3, 3.0f}));

    EXPECT_EQ(chr.FiltreSpecChron(0, -100), 6);
    std::vector<float> rangs;
    for (const StructSpecChr& r : chr.ResultatsFiltres)
        rangs.push_back(r.rangMoyen);
    EXPECT_EQ(rangs, (std::vector<float>{1.0f, 2.5f, 3.0f, 3.0f, 4.0f, 4.5f}));

    chr.TriSpecChron(7);
    EXPECT_EQ(chr.ResultatsFiltres.front().specif, 9);
    EXPECT_EQ(chr.ResultatsFiltres.back().specif, -4);
    chr.TriSpecChron(8);
    for (size_t i = 1; i < chr.ResultatsFiltres.size(); ++i) {
        const auto& a = chr.ResultatsFiltres[i - 1];
        const auto& b = chr.ResultatsFiltres[i];
        EXPECT_TRUE(a.premiere < b.premiere || (a.premiere == b.premiere && a.derniere <= b.derniere));
    }
    chr.TriSpecChron(3);  // total frequency, highest first: m (20), n (16), q (10)
    EXPECT_EQ(chr.ResultatsFiltres.front().num, M);
    EXPECT_EQ(chr.ResultatsFiltres.back().num, Q);
    chr.TriSpecChron(0);
    for (size_t i = 1; i < chr.ResultatsFiltres.size(); ++i)
        EXPECT_LE(base().Lexg(chr.ResultatsFiltres[i - 1].num), base().Lexg(chr.ResultatsFiltres[i].num));
    const auto avant = chr.ResultatsFiltres;
    chr.TriSpecChron(10);
    EXPECT_EQ(chr.ResultatsFiltres, avant);
    // A new filter puts the mean-rank order back.
    chr.FiltreSpecChron(0, -100);
    EXPECT_EQ(chr.ResultatsFiltres.front().rangMoyen, 1.0f);
}

TEST_F(ChronoTest, JaugeEtSegments)
{
    SegmentsComptes segments;
    const std::vector<int32_t> posM = base().LocOccFor(M);
    segments.formes = {{M, M}};
    segments.positions = {posM};  // the 20 occurrences of m: same spans as m
    base().AssigneSR(&segments);
    PrimSpecChr chr(partition.get(), 5, 0);
    int appels = 0;
    chr.AttribGaugeSpec([&](int32_t n) { appels += n; });
    chr.CalcSpecChron(true);
    EXPECT_EQ(appels, 2);
    EXPECT_EQ(PrimSpecChr::NbPasJauge(*partition, true), appels);
    EXPECT_EQ(segments.lectures, 1);
    const StructSpecChr* seg = cherche(chr, base().Nbart() + 1);
    ASSERT_TRUE(seg);
    EXPECT_EQ(*seg, (StructSpecChr{base().Nbart() + 1, 0, 9, 3, 4, -1.0f}));
    base().AssigneSR(nullptr);
}

TEST_F(ChronoTest, SousEmploiSurToutesLesParties)
{
    // Threshold 100 on one part: the only span is the whole corpus (score -1); it has no
    // complement and gives no record instead of an empty span.
    Texte t;
    t.partie("d", "seule", {{"m", 2}, {"x", 4}});
    essai::BaseEssai autre(t.jetons);
    Partition une(autre.base.get(), autre.base->getNumCle("d"));
    EXPECT_EQ(CalcSpecif(6, 6, 2, 2, 1.0, -50), -1.0);
    PrimSpecChr chr(&une, 100, 0);
    chr.CalcSpecChron(false);
    EXPECT_TRUE(chr.Resultats.empty());
}

namespace {

// The best span of every entry as the model states it: every span scored with the free
// CalcSpecif, its counts summed part by part.
std::deque<StructSpecChr> periodesOracle(Partition& p, int32_t seuil, int32_t fqMin, bool avecSegments)
{
    const baseQuorix14& base = *p.Base;
    std::deque<StructSpecChr> resultats;
    const int32_t n = p.NbParties;
    std::vector<int32_t> entites;
    for (int32_t i = 0; i < base.Nbform(); ++i)
        entites.push_back(i);
    if (avecSegments)
        for (int32_t e = base.Nbart() + 1; e <= base.NbTotEntites(); ++e)
            entites.push_back(e);
    for (int32_t e : entites) {
        int32_t F = base.RetourneFrq(e);
        if (F == -1) {
            F = 0;
            for (int32_t j = 0; j < n; ++j)
                F += frequenceEntiteDansPartie(&p, e, j);
        }
        if (F <= fqMin)
            continue;
        double meilleur = 0;
        StructSpecChr c{e, 0, 0, 0, 0, -1.0f};
        for (int32_t a = 0; a < n; ++a) {
            int32_t k = 0, t = 0;
            for (int32_t b = a; b < n; ++b) {
                k += frequenceEntiteDansPartie(&p, e, b);
                t += p.TaillesParties[size_t(b)];
                const double s = CalcSpecif(base.Nbocc(), t, F, k, seuil * 0.01, -50);
                if (std::fabs(s) > std::fabs(meilleur)) {
                    meilleur = s;
                    c = {e, k, s >= 0 ? int32_t(s + 0.5) : int32_t(s - 0.5), a, b, -1.0f};
                }
            }
        }
        if (c.specif == 0)
            continue;
        if (c.specif < 0 && c.premiere == 0) {
            if (c.derniere == n - 1)
                continue;
            c = {e, c.sousFreq, -c.specif, c.derniere + 1, n - 1, -1.0f};
        } else if (c.specif < 0 && c.derniere == n - 1) {
            c = {e, c.sousFreq, -c.specif, 0, c.premiere - 1, -1.0f};
        }
        resultats.push_back(c);
    }
    return resultats;
}

// Twelve parts of unequal sizes and 700 forms, each leaning towards a period of its own or
// spread evenly; 120 segments made of some occurrences of a form.
class ChronoOracleTest : public essai::TestFrancais {
protected:
    void SetUp() override
    {
        essai::TestFrancais::SetUp();
        std::mt19937 alea(7);
        const int nbParties = 12, nbFormes = 700;
        std::vector<std::vector<int>> comptes(nbParties, std::vector<int>(nbFormes, 0));
        for (int f = 0; f < nbFormes; ++f) {
            const int total = 1 + int(400.0 / (1 + f % 97) * (1 + f % 3));
            const int centre = int(alea() % nbParties), largeur = int(alea() % 4);
            const bool penche = f % 4 != 0;
            for (int i = 0; i < total; ++i) {
                int part = int(alea() % nbParties);
                if (penche && alea() % 3 != 0)
                    part = std::clamp(centre + int(alea() % (2 * largeur + 1)) - largeur, 0, nbParties - 1);
                ++comptes[size_t(part)][size_t(f)];
            }
        }
        Texte t;
        for (int p = 0; p < nbParties; ++p) {
            std::vector<std::pair<QString, int>> mots;
            for (int f = 0; f < nbFormes; ++f)
                if (comptes[size_t(p)][size_t(f)] > 0)
                    mots.push_back({QStringLiteral("f%1").arg(f), comptes[size_t(p)][size_t(f)]});
            mots.push_back({QStringLiteral("remplissage"), 50 * (p % 5)});
            t.partie("d", QStringLiteral("p%1").arg(p, 2, 10, QLatin1Char('0')), mots);
        }
        essaiBase = std::make_unique<essai::BaseEssai>(t.jetons);
        partition = std::make_unique<Partition>(essaiBase->base.get(), essaiBase->base->getNumCle("d"));
        ASSERT_EQ(partition->NbParties, nbParties);
        for (int k = 0; k < 120; ++k) {
            const int32_t forme = int32_t(alea() % 200);
            std::vector<int32_t> positions;
            for (int32_t pos : essaiBase->base->LocOccFor(forme))
                if (alea() % 2)
                    positions.push_back(pos);
            segments.formes.push_back({forme, forme});
            segments.positions.push_back(positions);
        }
        essaiBase->base->AssigneSR(&segments);
    }
    void TearDown() override
    {
        essaiBase->base->AssigneSR(nullptr);
        essai::TestFrancais::TearDown();
    }

    std::unique_ptr<essai::BaseEssai> essaiBase;
    essai::SegmentsEssai segments;
    std::unique_ptr<Partition> partition;
};

}  // namespace

TEST_F(ChronoOracleTest, EveryRecordAsTheModelScoresItWhateverTheThreads)
{
    struct Cas {
        int32_t seuil, fqMin;
    };
    // Threshold 0 leaves only the floored probabilities; 100 makes every span significant.
    const Cas cas[] = {{5, 5}, {1, 0}, {50, 2}, {100, 0}, {0, 0}};
    int32_t pasSequentiels = 0;
    {
        const std::function<void(int32_t)> compte = [&](int32_t n) { pasSequentiels += n; };
        PasJauge jauge(compte, essaiBase->base->Nbform() / 100);
        for (int32_t i = 0; i < essaiBase->base->Nbform(); ++i)
            jauge.avance();
        jauge.reprend();
        for (int k = 0; k < 120; ++k)
            jauge.avance();
    }
    for (const Cas& c : cas) {
        const std::deque<StructSpecChr> attendu = periodesOracle(*partition, c.seuil, c.fqMin, true);
        if (c.seuil > 0) {
            EXPECT_GT(attendu.size(), 100u) << c.seuil;
        }
        for (int32_t fils : {0, 1, 3}) {
            PrimSpecChr chr(partition.get(), c.seuil, c.fqMin);
            chr.NbFils = fils;
            int32_t pas = 0;
            chr.AttribGaugeSpec([&](int32_t n) { pas += n; });
            chr.CalcSpecChron(true);
            EXPECT_TRUE(chr.Resultats == attendu) << c.seuil << " " << c.fqMin << " threads " << fils;
            // The same steps as one entry after the other, as many as the bar is told.
            EXPECT_EQ(pas, pasSequentiels) << fils;
            EXPECT_EQ(PrimSpecChr::NbPasJauge(*partition, true), pas) << fils;
        }
    }
    // One entry alone gives the record of the whole run.
    PrimSpecChr tout(partition.get(), 5, 5);
    tout.CalcSpecChron(false);
    ASSERT_FALSE(tout.Resultats.empty());
    const StructSpecChr& r = tout.Resultats[tout.Resultats.size() / 2];
    PrimSpecChr seul(partition.get(), 5, 5);
    seul.MeilleurePeriode(r.num);
    ASSERT_EQ(seul.Resultats.size(), 1u);
    EXPECT_EQ(seul.Resultats.front(), r);
}

TEST_F(ChronoOracleTest, TotalTableEqualsEachPartComputedAloneWhateverTheStorage)
{
    Partition creuse(essaiBase->base.get(), essaiBase->base->getNumCle("d"), Partition::Stockage::Creux);
    ASSERT_FALSE(creuse.TableDense());
    ASSERT_TRUE(partition->TableDense());
    struct Cas {
        int32_t seuil, fqMin;
        bool segments;
    };
    const Cas cas[] = {{5, 2, true}, {100, 0, true}, {1, 10, false}};
    // Parts 3 and 8 outside the reference, parts 1, 3 and 5 chosen by the user: neither the
    // choice nor the table may change a score.
    const std::vector<uint8_t> actives = {1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1};
    const std::vector<uint8_t> choisies = {0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    for (Partition* p : {partition.get(), &creuse})
        for (const Cas& c : cas) {
            p->PartiesActives = actives;
            p->PartiesSelectionnees = choisies;
            int64_t pas = 0;
            int appels = 0;
            CalcSpecTot tot(p, false, false, c.fqMin, c.seuil, -50,
                            [&](int32_t n) {
                                EXPECT_GT(n, 0);
                                pas += n;
                                ++appels;
                            },
                            0, c.segments);
            EXPECT_EQ(p->PartiesActives, actives);
            EXPECT_EQ(p->PartiesSelectionnees, choisies);
            // The gauge gets all it was promised, part after part.
            EXPECT_EQ(pas, CalcSpecTot::NbPasJauge(*p, c.segments));
            EXPECT_LE(appels, 10);
            ASSERT_EQ(tot.PartiesReference, (std::vector<int32_t>{0, 1, 2, 4, 5, 6, 7, 9, 10, 11}));
            int64_t T = 0;
            for (int32_t j : tot.PartiesReference)
                T += p->TaillesParties[size_t(j)];
            for (int32_t i = 0; i < tot.NbPartiesReference; ++i) {
                const int32_t partie = tot.PartiesReference[size_t(i)];
                std::vector<uint8_t> seule(12, 0);
                seule[size_t(partie)] = 1;
                p->PartiesSelectionnees = seule;
                PrimSpec seul(p, c.fqMin, c.seuil, -50, 1);
                seul.CalcSpecPartie(c.segments);
                p->PartiesSelectionnees = choisies;
                auto parEntree = [](std::vector<StructSpec> l) {
                    std::sort(l.begin(), l.end(), [](const StructSpec& a, const StructSpec& b) { return a.num < b.num; });
                    return l;
                };
                ASSERT_NE(tot.Calculateur(i), nullptr);
                const std::vector<StructSpec>& liste = tot.Calculateur(i)->ListeSpec;
                EXPECT_TRUE(std::is_sorted(liste.begin(), liste.end(),
                                           [](const StructSpec& a, const StructSpec& b) { return a.S > b.S; }));
                EXPECT_EQ(parEntree(liste), parEntree(seul.ListeSpec)) << partie;
                EXPECT_GT(seul.ListeSpec.size(), 0u) << partie;
                std::vector<int32_t> specifs(size_t(essaiBase->base->NbTotEntites()) + 1, 0);
                for (const StructSpec& r : seul.ListeSpec)
                    specifs[size_t(r.num)] = r.S;
                for (int32_t e = 0; e <= essaiBase->base->NbTotEntites(); ++e)
                    ASSERT_EQ(tot.SpecFormePartie(e, i), specifs[size_t(e)]) << e << " " << partie;
                // And each form's record is its counts scored, F over the reference parts only.
                for (const StructSpec& r : liste) {
                    if (r.num >= essaiBase->base->Nbform())
                        continue;
                    int32_t F = 0;
                    for (int32_t j : tot.PartiesReference)
                        F += p->FreqForme(r.num, j);
                    EXPECT_EQ(r.F, F);
                    EXPECT_EQ(r.f, p->FreqForme(r.num, partie));
                    EXPECT_EQ(r.S, SpecifArrondie(double(T), p->TaillesParties[size_t(partie)], F, r.f,
                                                  c.seuil * 0.01, -50));
                }
            }
        }
}

TEST(SpecifsRefusees, TooManyPartsForTheTablesIsRefusedBeforeAnything)
{
    // 9 000 key values: the chronological spans alone would take 1.3 GB.
    QString jetons;
    for (int v = 0; v < 9000; ++v)
        jetons += QStringLiteral(" <k=v%1> a b").arg(v);
    essai::BaseEssai b(jetons);
    Partition p(b.base.get(), b.base->getNumCle("k"));
    ASSERT_EQ(p.NbParties, 9000);
    EXPECT_FALSE(PrimSpecChr::Realisable(p));
    PrimSpecChr chr(&p, 5, 0);
    EXPECT_EQ(chr.CalcSpecChron(false), -1);
    EXPECT_TRUE(chr.Resultats.empty());

    // The total table lists forms where they occur only, but segments in every part.
    EXPECT_TRUE(CalcSpecTot::Realisable(p, true));
    essai::SegmentsEssai segments;
    segments.formes.assign(5000, {b.num("a"), b.num("b")});
    segments.positions.assign(5000, {});
    b.base->AssigneSR(&segments);
    EXPECT_TRUE(CalcSpecTot::Realisable(p, false));
    EXPECT_FALSE(CalcSpecTot::Realisable(p, true));
    b.base->AssigneSR(nullptr);

    // A few parts are never refused.
    essai::BaseEssai petite(QStringLiteral("<k=x> a b <k=y> a"));
    Partition q(petite.base.get(), petite.base->getNumCle("k"));
    EXPECT_TRUE(PrimSpecChr::Realisable(q));
    EXPECT_TRUE(CalcSpecTot::Realisable(q, true));
}

namespace {

// SciPy's exact hypergeometric law for each case (T t F k): the point probability, and the tail on
// the side of k away from the mode (the lower tail for an under-use), one line each.
std::vector<std::pair<double, double>> LoiScipy(const std::vector<std::array<int64_t, 4>>& cas)
{
    QTemporaryDir d;
    QFile f(d.filePath(QStringLiteral("cas.txt")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    for (const auto& [T, t, F, k] : cas)
        f.write(QByteArray::number(T) + ' ' + QByteArray::number(t) + ' ' + QByteArray::number(F) + ' '
                + QByteArray::number(k) + '\n');
    f.close();
    const QByteArray script = "import sys\n"
                              "from scipy.stats import hypergeom\n"
                              "for l in open(sys.argv[1]):\n"
                              "    T, t, F, k = map(int, l.split())\n"
                              "    p = hypergeom.pmf(k, T, F, t)\n"
                              "    bas = (F + 1) * (t + 1) / (T + 2) > k\n"
                              "    q = hypergeom.cdf(k, T, F, t) if bas else hypergeom.sf(k - 1, T, F, t)\n"
                              "    print(repr(float(p)), repr(float(q)))\n";
    const std::string commande =
        "/usr/bin/python3 -c '" + script.toStdString() + "' " + f.fileName().toStdString();
    std::FILE* p = ::popen(commande.c_str(), "r");
    std::vector<std::pair<double, double>> lois;
    if (!p)
        return lois;
    double ponctuelle = 0, queue = 0;
    while (std::fscanf(p, "%lf %lf", &ponctuelle, &queue) == 2)
        lois.emplace_back(ponctuelle, queue);
    EXPECT_EQ(::pclose(p), 0) << "python3-scipy is installed by scripts/setup";
    return lois;
}

}  // namespace

// Every score against SciPy's exact law, on corpora of a thousand to five million occurrences:
// the same decision (significant or not) and sign; within 0.02 of 1 + |log10 of the exact tail|
// while that score is below 9; above it the walk, which stops at its first term below 1e-10,
// gives a smaller tail than the whole one: its score is never below the exact one, and at most
// 0.55 above it; a point probability below 1e-50 is raised to it, which holds every score
// between 50.69 and 51.
TEST(SpecifScipy, ScoresAgreeWithTheExactHypergeometricTail)
{
    std::mt19937_64 alea(2026);
    std::vector<std::array<int64_t, 4>> cas{{1000, 100, 10, 10}, {1000, 100, 50, 0}, {1000, 100, 50, 15},
                                            {1000000, 100000, 1000, 1000}, {5000, 3000, 20, 0}, {5000, 2000, 16, 1}};
    const int64_t tailles[] = {1000, 20000, 300000, 5000000};
    while (cas.size() < 3000) {
        const int64_t T = tailles[alea() % 4];
        const int64_t t = 1 + int64_t(alea() % uint64_t(T / 2));
        const int64_t F = 1 + int64_t(alea() % uint64_t(std::min<int64_t>(T / 5, 5000)));
        const double moyenne = double(t) * double(F) / double(T);
        std::normal_distribution<double> ecart(moyenne, 4 * std::sqrt(moyenne + 1));
        const int64_t k = std::clamp<int64_t>(int64_t(ecart(alea)), 0, std::min(t, F));
        cas.push_back({T, t, F, k});
    }
    const std::vector<std::pair<double, double>> lois = LoiScipy(cas);
    ASSERT_EQ(lois.size(), cas.size());
    constexpr double s = 0.05;
    int significatifs = 0, grands = 0;
    for (size_t i = 0; i < cas.size(); ++i) {
        const auto& [T, t, F, k] = cas[i];
        const auto& [ponctuelle, queue] = lois[i];
        SCOPED_TRACE(testing::Message() << T << " " << t << " " << F << " " << k);
        const double score = CalcSpecif(double(T), double(t), double(F), double(k), s, -50);
        // A probability this close to the threshold may fall either side of it by rounding.
        if (std::fabs(ponctuelle - s) < 1e-9 || std::fabs(queue - s) < 1e-9)
            continue;
        if (ponctuelle > s || queue > s) {
            EXPECT_EQ(score, 0.0);
            continue;
        }
        ++significatifs;
        const bool sousEmploi = double(F + 1) * double(t + 1) / double(T + 2) > double(k);
        const double exact = 1 - std::log10(queue);
        ASSERT_NE(score, 0.0);
        EXPECT_EQ(score < 0, sousEmploi);
        const double taille = std::fabs(score);
        EXPECT_LE(taille, 51.0);
        if (ponctuelle < 1e-50) {
            // Floored: the walk starts from 1e-50 and adds one term at most as large.
            ++grands;
            EXPECT_GE(taille, 1 - std::log10(2e-50));
        } else if (exact < 9) {
            EXPECT_NEAR(taille, exact, 0.02);
        } else {
            ++grands;
            EXPECT_GE(taille, exact - 1e-6);
            EXPECT_LE(taille, exact + 0.55);
        }
    }
    // Both kinds of cases are many.
    EXPECT_GT(significatifs, 1500);
    EXPECT_GT(grands, 500);
}
