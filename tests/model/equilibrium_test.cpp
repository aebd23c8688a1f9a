// The equilibrium residuals: exact zero for hand-solved beams, the size of a
// planted error in a reaction, nothing without a solution.
#include <gtest/gtest.h>

#include "model/equilibrium.h"
#include "tests/common/analysis_access.h"
#include "tests/common/test_beam.h"

using namespace beam;

namespace {

constexpr auto kClamped = TEndFixing::efClamped;
constexpr auto kPinned = TEndFixing::efPinned;
constexpr auto kFree = TEndFixing::efFree;

}  // namespace

TEST(Equilibrium, HandSolvedBeamsBalance)
{
    struct Case {
        const char* name;
        TestBeam beam;
        long double scaleY, scaleM;  // the largest term of each sum, by hand
    };
    Case cases[] = {
        // -10 kN at mid-span: 5 kN at each end; moments 10*3 = 30 and 5*6 = 30.
        {"simple span", TestBeam(6000, kPinned, kPinned).F(3000, -10), 10, 30},
        // -1 kN at the tip of 2 m: the wall's moment -2 balances -1*2.
        {"cantilever", TestBeam(2000, kClamped, kFree).F(2000, -1), 1, 2},
        // -1 kN/m over 6 m on supports at 1 and 5 m: 6 kN on the beam, 3 kN each.
        {"overhangs", TestBeam(6000, kFree, kFree).Support(1000).Support(5000).Q(0, 6000, -1), 6, 18},
        // A trapezoid 0..-3 kN/m over 3 m: 4,5 kN at 2 m from the left end.
        {"trapezoid", TestBeam(3000, kPinned, kPinned).Qtr(0, 3000, 0, -3), 4.5L, 9},
        // A moment alone: a couple of reactions.
        {"moment", TestBeam(4000, kPinned, kPinned).M(1000, 8), 2, 8},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.beam.Run();
        const auto e = EquilibriumResiduals(c.beam.a);
        ASSERT_TRUE(e.has_value());
        EXPECT_NEAR(static_cast<double>(e->SumY), 0, 1e-12);
        EXPECT_NEAR(static_cast<double>(e->SumM), 0, 1e-12);
        EXPECT_NEAR(static_cast<double>(e->ScaleY), static_cast<double>(c.scaleY), 1e-9);
        EXPECT_NEAR(static_cast<double>(e->ScaleM), static_cast<double>(c.scaleM), 1e-9);
    }
}

// A reaction off by a known amount shows in both sums with the right sign and
// lever; so does an end moment, in the moment sum only.
TEST(Equilibrium, PlantedErrorsShow)
{
    TestBeam b(6000, kPinned, kPinned);
    b.Support(2000).F(4000, -12).Q(0, 6000, -2).Run();
    ASSERT_TRUE(b.a.HasSolution());
    TBeamSolution& sol = AnalysisTestAccess::Solution(b.a);

    sol.SupportReactions[0].Value += 1;  // 1 kN more at 2 m
    auto e = EquilibriumResiduals(b.a);
    EXPECT_NEAR(static_cast<double>(e->SumY), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(e->SumM), 2, 1e-12);
    sol.SupportReactions[0].Value -= 1;

    sol.EndReactions[1].QValue -= 0.5L;  // at the right end, 6 m
    e = EquilibriumResiduals(b.a);
    EXPECT_NEAR(static_cast<double>(e->SumY), -0.5, 1e-12);
    EXPECT_NEAR(static_cast<double>(e->SumM), -3, 1e-12);
    sol.EndReactions[1].QValue += 0.5L;

    sol.EndReactions[0].Mvalue += 0.25L;  // an end moment: internal moments grow with it
    e = EquilibriumResiduals(b.a);
    EXPECT_NEAR(static_cast<double>(e->SumY), 0, 1e-12);
    EXPECT_NEAR(static_cast<double>(e->SumM), -0.25, 1e-12);
}

TEST(Equilibrium, NoneWithoutASolution)
{
    TestBeam b(6000, kFree, kFree);  // nothing holds it
    b.F(3000, -1).Run();
    EXPECT_FALSE(b.a.HasSolution());
    EXPECT_FALSE(EquilibriumResiduals(b.a).has_value());
}
