/*
 * Eigenvalues and eigenvectors of a real symmetric matrix, found by Householder reduction to
 * tridiagonal form and then implicit QL rotations, plus a pseudo-random generator that shares
 * nothing with them. The single-precision entry points copy the caller's array into a packed
 * double matrix, work there and round back over the same array, so the input is lost. The
 * reduction must run first: it leaves the diagonal, the off-diagonal and the accumulated transform
 * that the QL stage turns into sorted values and vectors. Vector k is column k, matching value k.
 */
#include "vprop.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace facalc {

namespace {

// Intermediate arithmetic is done in double; storage stays single precision.
struct Matrice {
    int n;
    std::vector<double> v;
    double& operator()(int i, int j) { return v[static_cast<size_t>(i) + static_cast<size_t>(j) * static_cast<size_t>(n)]; }
};

// Storage is by columns with ld elements between column starts, so ld must be at least n. With ld
// = 5 and n = 3, element (1, 2) is read from a[11] and lands at index 7 of the packed copy.
Matrice charge(const float* a, int ld, int n)
{
    Matrice m{n, std::vector<double>(static_cast<size_t>(n) * static_cast<size_t>(n))};
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            m(i, j) = a[i + static_cast<size_t>(j) * static_cast<size_t>(ld)];
        }
    }
    return m;
}

// Writes only the leading n by n block; when ld exceeds n, the rows below it in each column keep
// their contents.
void range(Matrice& m, float* a, int ld)
{
    for (int j = 0; j < m.n; ++j) {
        for (int i = 0; i < m.n; ++i) {
            a[i + static_cast<size_t>(j) * static_cast<size_t>(ld)] = static_cast<float>(m(i, j));
        }
    }
}

// Reduces rows from the last up, reading only the lower triangle. On return d is the diagonal,
// e[i] couples i - 1 and i with e[0] = 0, and a holds the orthogonal transform.
void tred2(Matrice& a, std::vector<double>& d, std::vector<double>& e)
{
    const int n = a.n;
    for (int i = n - 1; i >= 1; --i) {
        const int l = i - 1;
        double h = 0.0;
        double scale = 0.0;
        if (l > 0) {
            for (int k = 0; k <= l; ++k) {
                scale += std::fabs(a(i, k));
            }
            // A row already zero here needs no reflection; h stays 0, which also avoids dividing
            // by a zero scale.
            if (scale == 0.0) {
                e[i] = a(i, l);
            } else {
                for (int k = 0; k <= l; ++k) {
                    a(i, k) /= scale;
                    h += a(i, k) * a(i, k);
                }
                double f = a(i, l);
                // g takes the sign opposite to f so that f - g adds magnitudes instead of
                // cancelling. For a row part (3, 4), scale is 7, h is 25/49, g is -5/7 and e[i]
                // becomes -5.
                double g = f >= 0.0 ? -std::sqrt(h) : std::sqrt(h);
                e[i] = scale * g;
                h -= f * g;
                a(i, l) = f - g;
                f = 0.0;
                for (int j = 0; j <= l; ++j) {
                    // The upper triangle, unused by the reduction, keeps the reflection vector
                    // divided by h for the accumulation below.
                    a(j, i) = a(i, j) / h;
                    g = 0.0;
                    for (int k = 0; k <= j; ++k) {
                        g += a(j, k) * a(i, k);
                    }
                    for (int k = j + 1; k <= l; ++k) {
                        g += a(k, j) * a(i, k);
                    }
                    e[j] = g / h;
                    f += e[j] * a(i, j);
                }
                // Removes the part of e along the reflection vector, so that the two-sided update
                // becomes one symmetric rank-two subtraction on the lower triangle.
                const double hh = f / (h + h);
                for (int j = 0; j <= l; ++j) {
                    f = a(i, j);
                    e[j] = g = e[j] - hh * f;
                    for (int k = 0; k <= j; ++k) {
                        a(j, k) -= f * e[k] + g * a(i, k);
                    }
                }
            }
        } else {
            e[i] = a(i, l);
        }
        // Until the second pass, d[i] holds h as a flag: zero means row i had no reflection to
        // apply.
        d[i] = h;
    }
    d[0] = 0.0;
    e[0] = 0.0;
    for (int i = 0; i < n; ++i) {
        const int l = i - 1;
        if (d[i] != 0.0) {
            for (int j = 0; j <= l; ++j) {
                double g = 0.0;
                for (int k = 0; k <= l; ++k) {
                    g += a(i, k) * a(k, j);
                }
                for (int k = 0; k <= l; ++k) {
                    a(k, j) -= g * a(k, i);
                }
            }
        }
        // The flag has served, so the true diagonal replaces it; row and column i then become
        // those of the identity, ready for the next larger block.
        d[i] = a(i, i);
        a(i, i) = 1.0;
        for (int j = 0; j <= l; ++j) {
            a(j, i) = a(i, j) = 0.0;
        }
    }
}

}  // namespace

// Stops after the reduction: a receives the transform, not eigenvectors.
void tridia(float* a, float* d, float* e, int ld, int n)
{
    Matrice m = charge(a, ld, n);
    std::vector<double> dd(static_cast<size_t>(n)), ee(static_cast<size_t>(n));
    tred2(m, dd, ee);
    range(m, a, ld);
    for (int i = 0; i < n; ++i) {
        d[i] = static_cast<float>(dd[i]);
        e[i] = static_cast<float>(ee[i]);
    }
}

namespace {

// The implicit-shift QL stage and the final sort, on the tridiagonal form left by tred2.
int ql(Matrice& z, std::vector<double>& d, std::vector<double>& e, int* lEchec)
{
    const int n = z.n;
    if (n == 1) {
        return 0;
    }
    // Shifts the off-diagonal down so that e[i] couples i and i + 1, as the loops below expect.
    for (int i = 0; i < n - 1; ++i) {
        e[i] = e[i + 1];
    }
    e[n - 1] = 0.0;
    for (int l = 0; l < n; ++l) {
        int iter = 0;
        int m;
        for (;;) {
            for (m = l; m < n - 1; ++m) {
                const double dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
                // The coupling counts as zero relative to its two diagonal neighbours: with both
                // at 1, anything up to 2e-7 splits the matrix there.
                if (std::fabs(e[m]) <= 1e-7 * dd) {
                    break;
                }
            }
            if (m == l) {
                break;
            }
            // After 60 steps on one value the routine gives up, reporting its 1-based position. It
            // returns before the sort, so values and vectors are then unordered.
            if (iter == 60) {
                if (lEchec != nullptr) {
                    *lEchec = l + 1;
                }
                return 1;
            }
            ++iter;
            // The shift comes from the leading 2 by 2 block. For diagonal (2, 2) and coupling 1, g
            // is 0, r is 1 and the starting g is 1; the single rotation then gives d = (1, 3) with
            // coupling 0.
            double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
            double r = std::sqrt(g * g + 1.0);
            g = d[m] - d[l] + e[l] / (g + (g >= 0.0 ? r : -r));
            double s = 1.0;
            double c = 1.0;
            double p = 0.0;
            bool sousDepassement = false;
            for (int i = m - 1; i >= l; --i) {
                const double f = s * e[i];
                const double b = c * e[i];
                if (f == 0.0 && g == 0.0) {
                    // Both rotation terms vanished: the step would divide 0 by 0.
                    d[i + 1] -= p;
                    e[m] = 0.0;
                    sousDepassement = true;
                    break;
                }
                // Dividing by the larger of f and g keeps the ratio within 1 in magnitude, so its
                // square cannot overflow.
                if (std::fabs(f) >= std::fabs(g)) {
                    c = g / f;
                    r = std::sqrt(c * c + 1.0);
                    e[i + 1] = f * r;
                    s = 1.0 / r;
                    c *= s;
                } else {
                    s = f / g;
                    r = std::sqrt(s * s + 1.0);
                    e[i + 1] = g * r;
                    c = 1.0 / r;
                    s *= c;
                }
                g = d[i + 1] - p;
                r = (d[i] - g) * s + 2.0 * c * b;
                p = s * r;
                d[i + 1] = g + p;
                g = c * r - b;
                // The same rotation is applied to columns i and i + 1 of the transform, which
                // keeps each column paired with its value.
                for (int k = 0; k < n; ++k) {
                    const double t = z(k, i + 1);
                    z(k, i + 1) = s * z(k, i) + c * t;
                    z(k, i) = c * z(k, i) - s * t;
                }
            }
            if (sousDepassement) {
                continue;
            }
            d[l] -= p;
            e[l] = g;
            e[m] = 0.0;
        }
    }
    // Selection sort into decreasing order, swapping whole columns with the values; (1, 3) becomes
    // (3, 1). Equal values cause no swap by themselves.
    for (int i = 0; i < n - 1; ++i) {
        int k = i;
        double p = d[i];
        for (int j = i + 1; j < n; ++j) {
            if (d[j] > p) {
                k = j;
                p = d[j];
            }
        }
        if (k != i) {
            std::swap(d[k], d[i]);
            for (int r = 0; r < n; ++r) {
                std::swap(z(r, i), z(r, k));
            }
        }
    }
    return 0;
}

}  // namespace

// Returns 0 on success and 1 if the QL stage gave up; the arrays are written back in both cases.
// lEchec may be null and is set only on failure.
int vprop(float* a, float* dOut, float* eOut, int ld, int n, int* lEchec)
{
    Matrice z = charge(a, ld, n);
    std::vector<double> d(static_cast<size_t>(n)), e(static_cast<size_t>(n));
    tred2(z, d, e);
    const int kode = ql(z, d, e, lEchec);
    range(z, a, ld);
    for (int i = 0; i < n; ++i) {
        dOut[i] = static_cast<float>(d[i]);
        eOut[i] = static_cast<float>(e[i]);
    }
    return kode;
}

// Takes a as a packed n by n matrix and moves its storage through the computation without copying
// or rounding to float. The failing position is not reported, only the code.
int vprop(std::vector<double>& a, std::vector<double>& d, int n)
{
    Matrice z{n, std::move(a)};
    std::vector<double> e(static_cast<size_t>(n));
    d.assign(static_cast<size_t>(n), 0.0);
    tred2(z, d, e);
    const int kode = ql(z, d, e, nullptr);
    a = std::move(z.v);
    return kode;
}

// Multiplies a 36-bit state by a constant modulo 2^36, both held as three base-4096 digits, lowest
// first. With state digits from 0 to 4095, every sum stays below about 44 million and fits in 32
// bits.
float Aleat::operator()()
{
    constexpr int32_t m0 = 2903;
    constexpr int32_t m1 = 4006;
    constexpr int32_t m2 = 3823;
    const int32_t t0 = m0 * x0_;
    const int32_t k0 = t0 / 4096;
    const int32_t t1 = x1_ * m0 + m1 * x0_ + k0;
    const int32_t k1 = t1 / 4096;
    const int32_t t2 = x2_ * m0 + m1 * x1_ + m2 * x0_ + k1;
    // Dropping the carry out of the top digit is what performs the reduction modulo 2^36.
    x2_ = t2 % 4096;
    x1_ = t1 % 4096;
    x0_ = t0 % 4096;
    // Reads the digits as a base-4096 fraction, x2_ weighing most: x2_ = 2048 with the others 0
    // gives 0.5.
    const double r = x1_ * std::ldexp(1.0, -24) + x2_ * std::ldexp(1.0, -12) + x0_ * std::ldexp(1.0, -36);
    return static_cast<float>(r);
}

}  // namespace facalc
