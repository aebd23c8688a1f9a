#include <gtest/gtest.h>

#include "model/gauss.h"

using namespace beam;

TEST(Gauss, SolvesAndPivots)
{
    struct Case {
        TMatrix A;
        TVector expected;
    };
    const Case cases[] = {
        {{{2, 4}}, {2}},                   // 1 x 2: b / a
        {{{0, 1, 3}, {2, 0, 4}}, {2, 3}},  // zero on the diagonal: rows exchanged
        {{{1, 1, 3}, {1, -1, 1}}, {2, 1}},
        {{{4, -2, 1, 11}, {-2, 4, -2, -16}, {1, -2, 4, 17}}, {1, -2, 3}},
    };
    for (const Case& c : cases) {
        TMatrix A = c.A;
        TVector X(c.expected.size());
        GaussSolve(X, A);
        for (std::size_t i = 0; i < X.size(); ++i)
            EXPECT_NEAR(static_cast<double>(X[i]), static_cast<double>(c.expected[i]), 1e-15);
    }
}

TEST(Gauss, EqualPivotsKeepTheUpperRow)
{
    TMatrix A = {{-2, 1, 0}, {2, 3, 8}};
    TVector X(2);
    GaussSolve(X, A);
    // Row 0 stayed in place: it was normalised by -2.
    EXPECT_EQ(A[0][0], 1.0L);
    EXPECT_EQ(A[0][1], -0.5L);
    EXPECT_NEAR(static_cast<double>(X[0]), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(X[1]), 2.0, 1e-15);
}

TEST(Gauss, SingularColumnThrowsAndKeepsX)
{
    TMatrix zeroFirst = {{0, 1, 1}, {0, 2, 2}};
    TVector X = {7, 7};
    EXPECT_THROW(GaussSolve(X, zeroFirst), ESingularSystem);
    EXPECT_EQ(X, (TVector{7, 7}));

    TMatrix dependent = {{1, 2, 3}, {2, 4, 6}};  // exactly zero below the diagonal after elimination
    EXPECT_THROW(GaussSolve(X, dependent), ESingularSystem);
    try {
        GaussSolve(X, dependent);
    } catch (const ESingularSystem& e) {
        EXPECT_STREQ(e.what(), "Нет максимума в системе уравнений!");
    }
}

TEST(Gauss, RoundingResidueIsUsedAsPivot)
{
    // 0.1 * 3 is not exactly 0.3: the residue becomes the pivot and the solution is huge.
    TMatrix A = {{1, 3, 1}, {0.1L, 0.3L + 1e-18L, 0.2L}};
    TVector X(2);
    EXPECT_NO_THROW(GaussSolve(X, A));
    EXPECT_GT(std::abs(static_cast<double>(X[1])), 1e10);
}

TEST(Gauss, LargestPivotIsTaken)
{
    // With the tiny first entry as pivot, 1 - 1e25 swallows the 1 even in
    // extended precision and x0 comes out 0 instead of 1.
    TMatrix tiny = {{1e-25L, 1, 1}, {1, 1, 2}};
    TVector X(2);
    GaussSolve(X, tiny);
    EXPECT_NEAR(static_cast<double>(X[0]), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(X[1]), 1.0, 1e-15);

    // The largest magnitude wins even when it is negative and not the first
    // non-zero entry: row 1 moves to the top, normalised by -7.
    TMatrix A = {{1, 2, 0, 3}, {-7, 1, 1, -5}, {3, 0, 2, 5}};
    X.assign(3, 0);
    GaussSolve(X, A);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(static_cast<double>(X[i]), 1.0, 1e-15) << i;
    EXPECT_EQ(A[0][0], 1.0L);
    EXPECT_NEAR(static_cast<double>(A[0][1]), -1.0 / 7, 1e-18);
    EXPECT_NEAR(static_cast<double>(A[0][2]), -1.0 / 7, 1e-18);
    EXPECT_NEAR(static_cast<double>(A[0][3]), 5.0 / 7, 1e-18);
}
