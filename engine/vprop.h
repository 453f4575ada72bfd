#pragma once
// Eigen-decomposition of a symmetric matrix and the engine's random generator.

#include <cstdint>
#include <vector>

namespace facalc {

// Householder reduction to tridiagonal form. a: n x n by columns, leading dimension ld;
// on return d the diagonal, e the sub-diagonal (e[0] = 0), a the transformation.
void tridia(float* a, float* d, float* e, int ld, int n);

// Eigenvalues into d, largest first, orthonormal eigenvectors in the columns of a.
// Returns 0, or 1 when an eigenvalue did not converge; *lEchec then holds its number (from 1).
int vprop(float* a, float* d, float* e, int ld, int n, int* lEchec = nullptr);
// The same in double precision throughout: a is n x n by columns (leading dimension n).
int vprop(std::vector<double>& a, std::vector<double>& d, int n);

// 36-bit multiplicative generator: X = M X mod 2^36, never reseeded within a run.
class Aleat {
public:
    float operator()();

private:
    int32_t x0_ = 2903;
    int32_t x1_ = 4006;
    int32_t x2_ = 3823;
};

}  // namespace facalc
