/*
 * Tests a symmetric eigenvalue solver and a pseudo-random generator with GoogleTest. The solver
 * works in place: the matrix array, stored by columns, comes back holding the eigenvectors, while
 * d receives the eigenvalues in descending order, so a test that needs the original matrix must
 * copy it first. Results are judged by properties such as residual, orthonormality and trace, or
 * against small matrices whose answer is known exactly.
 */
#include "vprop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace facalc;

namespace {

// Residual and orthonormality of the decomposition of a (by columns, leading dimension n).
void verifieDecomposition(const std::vector<float>& a, const std::vector<float>& v, const std::vector<float>& d, int n)
{
    for (int k = 0; k < n; ++k) {
        if (k > 0) {
            EXPECT_GE(d[k - 1], d[k]) << "order at " << k;
        }
        for (int i = 0; i < n; ++i) {
            double av = 0;
            for (int j = 0; j < n; ++j) {
                // Summing in double keeps the check's own rounding well below the 2e-5 tolerance
                // meant for the solver's float results.
                av += double(a[i + j * n]) * v[j + k * n];
            }
            EXPECT_NEAR(av, double(d[k]) * v[i + k * n], 2e-5) << "residual " << i << "," << k;
        }
        for (int l = 0; l < n; ++l) {
            double p = 0;
            for (int i = 0; i < n; ++i) {
                p += double(v[i + k * n]) * v[i + l * n];
            }
            EXPECT_NEAR(p, k == l ? 1.0 : 0.0, 1e-5) << "orthonormality " << k << "," << l;
        }
    }
}

}  // namespace

TEST(Vprop, SymmetricMatrixDecomposes)
{
    for (int n : {2, 3, 7, 25}) {
        std::vector<float> a(size_t(n * n));
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j <= i; ++j) {
                // Each value is written to both mirrored positions, so the matrix is exactly
                // symmetric: i=2, j=0 puts sin(1.74) in a[2] and a[2n].
                a[i + j * n] = a[j + i * n] = float(std::sin(1.0 + i * 0.37 + j * 1.91)) + (i == j ? 0.5f * i : 0.0f);
            }
        }
        std::vector<float> v = a;
        std::vector<float> d(static_cast<size_t>(n)), e(static_cast<size_t>(n));
        ASSERT_EQ(vprop(v.data(), d.data(), e.data(), n, n), 0);
        verifieDecomposition(a, v, d, n);
        double trace = 0, somme = 0;
        for (int i = 0; i < n; ++i) {
            trace += a[i + i * n];
            somme += d[i];
        }
        // The trace equals the sum of the eigenvalues, a check that doesn't depend on the
        // eigenvectors.
        EXPECT_NEAR(trace, somme, 1e-4);
    }
}

TEST(Vprop, LeadingDimensionLargerThanTheMatrix)
{
    const int ld = 4, n = 2;
    // Each column has two matrix rows, then two padding rows of 99. The matrix [[2,1],[1,2]] has
    // eigenvalues 3 and 1; the vector for 3 is (1,1)/sqrt(2) up to sign, hence the fabs below.
    std::vector<float> a = {2, 1, 99, 99, 1, 2, 99, 99};
    std::vector<float> d(2), e(2);
    ASSERT_EQ(vprop(a.data(), d.data(), e.data(), ld, n), 0);
    EXPECT_NEAR(d[0], 3.0f, 1e-6);
    EXPECT_NEAR(d[1], 1.0f, 1e-6);
    EXPECT_NEAR(std::fabs(a[0]), std::sqrt(0.5f), 1e-6);
    EXPECT_EQ(a[2], 99.0f);  // beyond n rows: untouched
}

TEST(Vprop, DiagonalAndSingleElement)
{
    std::vector<float> a = {1, 0, 0, 0, 5, 0, 0, 0, 3}, d(3), e(3);
    ASSERT_EQ(vprop(a.data(), d.data(), e.data(), 3, 3), 0);
    EXPECT_EQ(d, (std::vector<float>{5, 3, 1}));
    // Column k is the unit vector of the diagonal element it came from.
    const int source[3] = {1, 2, 0};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(std::fabs(a[i + 3 * k]), i == source[k] ? 1.0f : 0.0f) << i << "," << k;
        }
    }

    std::vector<float> un = {-2.5f}, d1(1), e1(1);
    EXPECT_EQ(vprop(un.data(), d1.data(), e1.data(), 1, 1), 0);
    EXPECT_EQ(d1[0], -2.5f);
    EXPECT_EQ(un[0], 1.0f);

    std::vector<float> t = {4, 0, 0, 4}, d2(2), e2(2);
    tridia(t.data(), d2.data(), e2.data(), 2, 2);
    EXPECT_EQ(e2[0], 0.0f);
}

TEST(Vprop, EqualEigenvaluesKeepTheirOrder)
{
    // diag(2, 7, 2): the two 2s keep the order of their unit vectors.
    std::vector<float> a = {2, 0, 0, 0, 7, 0, 0, 0, 2}, d(3), e(3);
    ASSERT_EQ(vprop(a.data(), d.data(), e.data(), 3, 3), 0);
    EXPECT_EQ(d, (std::vector<float>{7, 2, 2}));
    // Column 1 must come from row 0 and column 2 from row 2; swapping the equal pair would leave
    // zeros here.
    EXPECT_EQ(std::fabs(a[0 + 3 * 1]), 1.0f);
    EXPECT_EQ(std::fabs(a[2 + 3 * 2]), 1.0f);
}

TEST(Vprop, NonConvergenceIsReported)
{
    const float nan = std::nanf("");
    std::vector<float> a = {1, nan, 0, nan, 2, 1, 0, 1, 3}, d(3), e(3);
    int l = 0;
    EXPECT_EQ(vprop(a.data(), d.data(), e.data(), 3, 3, &l), 1);
    EXPECT_EQ(l, 1);
}

TEST(Aleat, SequenceIsTheMultiplicativeRecurrence)
{
    Aleat a;
    // The state advances before a value is returned: M / 2^36 would be about 0.9336, not 0.3918.
    EXPECT_NEAR(a(), 0.391828f, 1e-6);
    EXPECT_NEAR(a(), 0.232551f, 1e-6);
    EXPECT_NEAR(a(), 0.617186f, 1e-6);

    // X = M X mod 2^36 from X = M, and every run draws the same numbers.
    const unsigned long long m = 64155708247ULL, masque = (1ULL << 36) - 1;
    unsigned long long x = m;
    Aleat b, c;
    for (int k = 0; k < 2000; ++k) {
        x = (x * m) & masque;  // 2^36 divides 2^64: wrapping first is harmless
        const float attendu = float(double(x) / double(1ULL << 36));
        // Every call advances the generator, so the draw is stored once and reused to keep b, c
        // and x in step.
        const float r = b();
        EXPECT_EQ(r, c());
        ASSERT_NEAR(r, attendu, 1e-6) << k;
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}
