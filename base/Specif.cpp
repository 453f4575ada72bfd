#include "Specif.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// One body for the free functions and the table, so both give the same bits.
template <class LnF>
double probaHyper(const LnF& lnFact, double T, double t, double F, double k)
{
    double L = lnFact(T - F) - lnFact(T) + lnFact(T - t) - lnFact(T - F - t + k);
    if (k == 0)
        return std::exp(L);
    L += lnFact(F) + lnFact(t) - lnFact(k) - lnFact(F - k) - lnFact(t - k);
    return std::exp(L);
}

bool combinaisonPossible(double T, double t, double F, double k)
{
    // Written so that a NaN fails every test.
    return std::isfinite(T) && k >= 0 && k <= t && k <= F && F <= T && t <= T
        && T - F - t + k >= 0;
}

// 10^e, computed once per exponent in a row. Below about 10^-323 it would be 0 and the
// score infinite: the smallest positive double takes its place.
double plancherProba(int32_t e)
{
    thread_local int32_t dernierExposant = 0;
    thread_local double dernier = 1.0;
    if (e != dernierExposant) {
        dernier = std::max(std::pow(10.0, double(e)), std::numeric_limits<double>::denorm_min());
        dernierExposant = e;
    }
    return dernier;
}

// The walk from the point probability p away from the mode, once the counts are known
// to be possible.
double queueDepuisProba(double p, double T, double t, double F, double k, double s, int32_t e)
{
    if (p > s)
        return 0;
    const double plancher = plancherProba(e);
    if (p < plancher)
        p = plancher;

    double somme = p;
    double terme = p;
    // From the observed value away from the mode: P(X <= k) or P(X >= k).
    const bool sousEmploi = (F + 1) * (t + 1) / (T + 2) > k;
    if (sousEmploi) {
        for (double i = k; i > 0; i -= 1) {
            terme = terme * i * (T - F - t + i) / ((F - i + 1) * (t - i + 1));
            somme += terme;
            if (somme > s)
                return 0;
            if (terme < 1e-10)
                break;
        }
    } else {
        for (double i = k; i < F; i += 1) {
            terme = terme * (F - i) * (t - i) / ((i + 1) * (T - F - t + i + 1));
            somme += terme;
            if (somme > s)
                return 0;
            if (terme < 1e-10)
                break;
        }
    }
    if (!(somme > 0) || !std::isfinite(somme))
        return 0;
    return sousEmploi ? std::log10(somme) - 1 : 1 - std::log10(somme);
}

template <class LnF>
double calcSpecif(const LnF& lnFact, double T, double t, double F, double k, double s, int32_t e)
{
    if (!combinaisonPossible(T, t, F, k))
        return 0;
    return queueDepuisProba(probaHyper(lnFact, T, t, F, k), T, t, F, k, s, e);
}

const auto lnFactLibre = [](double x) { return LnFact(x); };

std::weak_ptr<TableLnFact> g_tablePartagee;

}  // namespace

double LnFact(double x)
{
    if (x <= 33) {
        double p = 1;
        for (double i = 2; i <= x; i += 1)
            p *= i;
        return std::log(p);
    }
    return x * std::log(x) - x + 0.5 * std::log(6.283185307179586 * x) + 1.0 / (12.0 * x);
}

double ProbaHyper(double T, double t, double F, double k)
{
    return probaHyper(lnFactLibre, T, t, F, k);
}

double CalcSpecif(double T, double t, double F, double k, double s, int32_t e)
{
    return calcSpecif(lnFactLibre, T, t, F, k, s, e);
}

int32_t ArrondiSpecif(double r)
{
    // CalcSpecif is finite and bounded by about 325 in size; anything else is not a score.
    if (!std::isfinite(r) || std::fabs(r) > 2e9)
        return 0;
    return r >= 0 ? int32_t(r + 0.5) : int32_t(r - 0.5);
}

int32_t SpecifArrondie(double T, double t, double F, double k, double s, int32_t e)
{
    return ArrondiSpecif(CalcSpecif(T, t, F, k, s, e));
}

TableLnFact::TableLnFact(int64_t taille)
{
    if (taille > 0) {
        // calloc: large blocks come as untouched zero pages.
        m_valeurs = static_cast<double*>(std::calloc(size_t(taille), sizeof(double)));
        if (m_valeurs)
            m_taille = taille;
    }
}

TableLnFact::~TableLnFact()
{
    std::free(m_valeurs);
}

std::shared_ptr<TableLnFact> TableLnFact::partagee(int64_t taille)
{
    std::shared_ptr<TableLnFact> table = g_tablePartagee.lock();
    if (!table || table->taille() < taille) {
        table = std::make_shared<TableLnFact>(taille);
        g_tablePartagee = table;
    }
    return table;
}

double TableLnFact::ProbaHyper(double T, double t, double F, double k) const
{
    return probaHyper(*this, T, t, F, k);
}

double TableLnFact::CalcSpecif(double T, double t, double F, double k, double s, int32_t e) const
{
    return calcSpecif(*this, T, t, F, k, s, e);
}

double QueueSpecif(double p, double T, double t, double F, double k, double s, int32_t e)
{
    return queueDepuisProba(p, T, t, F, k, s, e);
}
