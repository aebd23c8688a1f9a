// Gaussian elimination with partial pivoting on an augmented matrix.
#pragma once

#include <stdexcept>
#include <vector>

namespace beam {

using TVector = std::vector<long double>;
using TMatrix = std::vector<TVector>;  // [row][column]

class ESingularSystem : public std::runtime_error {
public:
    ESingularSystem() : std::runtime_error("Нет максимума в системе уравнений!") { }
};

void SwapRows(TMatrix& A, std::size_t r1, std::size_t r2);

// n = X.size(); A has n rows of n + 1 columns (the last is the right-hand side).
// On success X holds the solution and A the reduced matrix. A column with no
// non-zero entry at or below the diagonal throws ESingularSystem, X unchanged.
void GaussSolve(TVector& X, TMatrix& A);

}  // namespace beam
