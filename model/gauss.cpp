#include "model/gauss.h"

#include <cmath>
#include <utility>

namespace beam {

void SwapRows(TMatrix& A, std::size_t r1, std::size_t r2) { std::swap(A[r1], A[r2]); }

void GaussSolve(TVector& X, TMatrix& A)
{
    const std::size_t n = X.size();
    if (A.size() < n) throw std::invalid_argument("GaussSolve: matrix too small");
    for (std::size_t i = 0; i < n; ++i)
        if (A[i].size() < n + 1) throw std::invalid_argument("GaussSolve: matrix too small");

    for (std::size_t k = 0; k < n; ++k) {
        // No tolerance: any non-zero pivot is used; the first of equal magnitudes wins.
        long double max = 0;
        std::size_t p = n;
        for (std::size_t i = k; i < n; ++i) {
            if (std::fabs(A[i][k]) > max) {
                max = std::fabs(A[i][k]);
                p = i;
            }
        }
        if (p == n) throw ESingularSystem();
        if (p != k) SwapRows(A, p, k);
        const long double d = A[k][k];
        for (std::size_t j = k; j <= n; ++j) A[k][j] = A[k][j] / d;
        for (std::size_t i = k + 1; i < n; ++i) {
            const long double f = A[i][k] / A[k][k];
            for (std::size_t j = k; j <= n; ++j) A[i][j] = A[i][j] - f * A[k][j];
        }
    }
    if (n == 0) return;
    X[n - 1] = A[n - 1][n];
    for (std::size_t k = n - 1; k-- > 0;) {
        long double s = A[k][n];
        for (std::size_t j = k + 1; j < n; ++j) s = s - A[k][j] * X[j];
        X[k] = s;
    }
}

}  // namespace beam
