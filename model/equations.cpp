#include "model/equations.h"

#include <cmath>

#include "model/units.h"

namespace beam {

namespace {

long double Metres(std::int32_t x, std::int32_t a)
{
    return static_cast<long double>(static_cast<std::int64_t>(x) - a) / 1000;
}

long double Cube(long double v) { return v * v * v; }

}  // namespace

void SolveEquations(const TBeamInput& in, TLoadArrays& arrays, TVector& X)
{
    const std::vector<std::int32_t>& S = in.SupportCoords;
    const std::vector<std::int32_t>& H = in.HingeCoords;
    const std::size_t nS = S.size();
    const std::size_t nH = H.size();
    const std::size_t n = 4 + nS + nH;
    const std::int32_t L = in.L;

    TMatrix A(n, TVector(n + 1, 0.0L));
    X.assign(n, 0.0L);
    TVector rhs(n, 0.0L);

    // Load sums at a point, loads standing exactly there counted.
    const auto& F = arrays.ForceLoads;
    const auto& M = arrays.MomentLoads;
    const auto& Q = arrays.DistLoads;
    const auto Dl = [&](std::int32_t a) {
        return SumPoints(M, a, 2, 2, true) + SumPoints(F, a, 3, 6, true) + SumQ(Q, a, 4, 24);
    };
    const auto Tl = [&](std::int32_t a) {
        return SumPoints(M, a, 1, 1, true) + SumPoints(F, a, 2, 2, true) + SumQ(Q, a, 3, 6);
    };
    const auto Ml = [&](std::int32_t a) {
        return SumPoints(M, a, 0, 1, true) + SumPoints(F, a, 1, 1, true) + SumQ(Q, a, 2, 2);
    };
    const auto Ql = [&](std::int32_t a) { return SumPoints(F, a, 0, 1, true) + SumQ(Q, a, 1, 1); };

    const long double l = static_cast<long double>(L) / 1000;
    const auto d = [&](std::size_t j) { return Metres(L, S[j]); };
    const auto e = [&](std::size_t k) { return Metres(L, H[k]); };

    switch (in.LeftFix) {
    case TEndFixing::efFree:
        A[0][2] = 1;
        A[1][3] = 1;
        break;
    case TEndFixing::efPinned:
        A[0][0] = 1;
        A[1][2] = 1;
        break;
    case TEndFixing::efClamped:
        A[0][0] = 1;
        A[1][1] = 1;
        break;
    }

    const auto deflectionAtL = [&](TVector& row) {
        row[0] = 1;
        row[1] = l;
        row[2] = l * l / 2;
        row[3] = l * l * l / 6;
        for (std::size_t j = 0; j < nS; ++j) row[4 + j] = Cube(d(j)) / 6;
        for (std::size_t k = 0; k < nH; ++k) row[4 + nS + k] = e(k);
    };
    const auto momentAtL = [&](TVector& row) {
        row[2] = 1;
        row[3] = l;
        for (std::size_t j = 0; j < nS; ++j) row[4 + j] = d(j);
    };
    switch (in.RightFix) {
    case TEndFixing::efFree:
        momentAtL(A[2]);
        rhs[2] = Ml(L);
        A[3][3] = 1;
        for (std::size_t j = 0; j < nS; ++j) A[3][4 + j] = 1;
        rhs[3] = Ql(L);
        break;
    case TEndFixing::efPinned:
        deflectionAtL(A[2]);
        rhs[2] = Dl(L);
        momentAtL(A[3]);
        rhs[3] = Ml(L);
        break;
    case TEndFixing::efClamped:
        deflectionAtL(A[2]);
        rhs[2] = Dl(L);
        A[3][1] = 1;
        A[3][2] = l;
        A[3][3] = l * l / 2;
        for (std::size_t j = 0; j < nS; ++j) A[3][4 + j] = d(j) * d(j) / 2;
        for (std::size_t k = 0; k < nH; ++k) A[3][4 + nS + k] = 1;
        rhs[3] = Tl(L);
        break;
    }

    for (std::size_t j = 0; j < nS; ++j) {
        TVector& row = A[4 + j];
        const std::int32_t s = S[j];
        const long double a = static_cast<long double>(s) / 1000;
        row[0] = 1;
        row[1] = a;
        row[2] = a * a / 2;
        row[3] = a * a * a / 6;
        for (std::size_t i = 0; i < j; ++i) row[4 + i] = Cube(Metres(s, S[i])) / 6;
        for (std::size_t k = 0; k < nH; ++k)
            if (H[k] < s) row[4 + nS + k] = Metres(s, H[k]);
        rhs[4 + j] = Dl(s);
    }
    for (std::size_t k = 0; k < nH; ++k) {
        TVector& row = A[4 + nS + k];
        const std::int32_t h = H[k];
        row[2] = 1;
        row[3] = static_cast<long double>(h) / 1000;
        for (std::size_t j = 0; j < nS; ++j)
            if (S[j] < h) row[4 + j] = Metres(h, S[j]);
        rhs[4 + nS + k] = Ml(h);
    }
    for (std::size_t i = 0; i < n; ++i) A[i][n] = -rhs[i];

    GaussSolve(X, A);
    // A pivot of rounding residue can still overflow to inf or NaN.
    for (long double v : X)
        if (!std::isfinite(v)) throw ESingularSystem();
    for (long double& v : X)
        if (IsZero(v)) v = 0;

    arrays.SupportReactions.clear();
    arrays.HingeJumps.clear();
    for (std::size_t j = 0; j < nS; ++j) arrays.SupportReactions.push_back({S[j], X[4 + j]});
    for (std::size_t k = 0; k < nH; ++k) arrays.HingeJumps.push_back({H[k], X[4 + nS + k]});
    X.resize(4);
}

}  // namespace beam
