#pragma once
// The hypergeometric specificity model. T: reference corpus size, t: sub-corpus size,
// F: frequency of the entry in the reference, k: its sub-frequency; all whole numbers held
// in doubles. s is the probability threshold, e the floor exponent (probabilities below
// 10^e are raised to 10^e, so a score never exceeds 1 - e in size).

#include <atomic>
#include <cstddef>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

// ln(x!): exact product up to 33, Stirling series above.
double LnFact(double x);
// P(X = k) for X hypergeometric (t draws without replacement among T, F of them marked).
double ProbaHyper(double T, double t, double F, double k);
// Signed score: > 0 over-use, < 0 under-use, 0 not significant or impossible counts.
double CalcSpecif(double T, double t, double F, double k, double s, int32_t e);
// CalcSpecif rounded half away from zero.
int32_t SpecifArrondie(double T, double t, double F, double k, double s, int32_t e);
// The rounding of SpecifArrondie, for callers that keep the real score too.
int32_t ArrondiSpecif(double r);
// CalcSpecif once the counts are known to be possible and p = ProbaHyper(T, t, F, k).
double QueueSpecif(double p, double T, double t, double F, double k, double s, int32_t e);

// LnFact of whole numbers 0 to taille-1, each computed once on first use with LnFact's own
// formula, so results are bit-identical to LnFact. The storage is zero-filled by the system
// and only the pages actually used become resident. For calculators that score millions of
// count combinations on the same corpus size; it may be read and filled from several threads.
class TableLnFact {
public:
    explicit TableLnFact(int64_t taille);
    ~TableLnFact();
    TableLnFact(const TableLnFact&) = delete;
    TableLnFact& operator=(const TableLnFact&) = delete;

    // A table of at least taille values shared by every live user (rebuilt when a larger
    // one is asked for); it is freed when its last user lets go.
    static std::shared_ptr<TableLnFact> partagee(int64_t taille);

    int64_t taille() const { return m_taille; }
    double operator()(double x) const
    {
        if (x >= 2 && x < double(m_taille)) {
            const int64_t i = int64_t(x);
            if (double(i) == x)
                return Entier(i);
        }
        return LnFact(x);
    }

    double ProbaHyper(double T, double t, double F, double k) const;
    double CalcSpecif(double T, double t, double F, double k, double s, int32_t e) const;
    int32_t SpecifArrondie(double T, double t, double F, double k, double s, int32_t e) const
    {
        return ArrondiSpecif(CalcSpecif(T, t, F, k, s, e));
    }

    // LnFact of a whole number, from the table when it holds it.
    double Entier(int64_t i) const
    {
        if (i < 2)
            return 0.0;  // LnFact(0) and LnFact(1)
        if (i >= m_taille)
            return LnFact(double(i));
        // Several threads may fill the same value: each writes the same bits.
        std::atomic_ref<double> v(m_valeurs[i]);
        double valeur = v.load(std::memory_order_relaxed);
        if (valeur == 0.0) {
            valeur = LnFact(double(i));
            v.store(valeur, std::memory_order_relaxed);
        }
        return valeur;
    }

    // The LnFact values that stay the same over many calls: of T, T - F, F, t and T - t.
    struct LnFactFixes {
        double T = 0, TmoinsF = 0, F = 0, t = 0, Tmoinst = 0;
    };
    // CalcSpecif of whole counts, bit for bit, from those values; lnSeuil is log(s), or
    // +infinity when s <= 0. 0 also when the score's size could not be greater than aBattre
    // (0: never).
    double CalcSpecifPrecalcule(int64_t T, int64_t t, int64_t F, int64_t k, double s, int32_t e,
                                const LnFactFixes& fixes, double lnSeuil, double aBattre = 0) const
    {
        if (k < 0 || k > t || k > F || F > T || t > T || T - F - t + k < 0)
            return 0;
        // The terms of ProbaHyper in its own order, so that p has the same bits.
        double L = fixes.TmoinsF - fixes.T + fixes.Tmoinst - Entier(T - F - t + k);
        if (k != 0)
            L += fixes.F + fixes.t - Entier(k) - Entier(F - k) - Entier(t - k);
        // Far enough above the threshold that exp(L) > s whatever its last bit: not significant.
        if (L > lnSeuil + 1e-9)
            return 0;
        // The tail is at least the floored point probability, so the size of the score is at
        // most 1 - log10 of it (s <= 1 keeps the tail below 1). The margin covers the rounding
        // of exp and log10.
        if (aBattre > 0 && s <= 1 && 1 - std::max(L / 2.302585092994046, double(e)) < aBattre - 1e-6)
            return 0;
        return QueueSpecif(std::exp(L), double(T), double(t), double(F), double(k), s, e);
    }

private:
    double* m_valeurs = nullptr;  // 0.0 = not computed yet (LnFact(x) > 0 for x >= 2)
    int64_t m_taille = 0;
};
