#pragma once
// The hypergeometric specificity model. T: reference corpus size, t: sub-corpus size,
// F: frequency of the entry in the reference, k: its sub-frequency; all whole numbers held
// in doubles. s is the probability threshold, e the floor exponent (probabilities below
// 10^e are raised to 10^e, so a score never exceeds 1 - e in size).

#include <cstddef>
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

// LnFact of whole numbers 0 to taille-1, each computed once on first use with LnFact's own
// formula, so results are bit-identical to LnFact. The storage is zero-filled by the system
// and only the pages actually used become resident. For calculators that score millions of
// count combinations on the same corpus size.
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
            if (double(i) == x) {
                double& v = m_valeurs[i];
                if (v == 0.0)
                    v = LnFact(x);
                return v;
            }
        }
        return LnFact(x);
    }

    double ProbaHyper(double T, double t, double F, double k) const;
    double CalcSpecif(double T, double t, double F, double k, double s, int32_t e) const;
    int32_t SpecifArrondie(double T, double t, double F, double k, double s, int32_t e) const
    {
        return ArrondiSpecif(CalcSpecif(T, t, F, k, s, e));
    }

private:
    double* m_valeurs = nullptr;  // 0.0 = not computed yet (LnFact(x) > 0 for x >= 2)
    int64_t m_taille = 0;
};
