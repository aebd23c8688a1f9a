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

// The OK mark's tip: the residuals in the task's units at the display
// precision, or the equilibrium held when both are round-off against the
// largest term of their sum.
TEST(Equilibrium, TipText)
{
    const auto units = [](const char* force, const char* length, int decimals) {
        Units u;
        u.edS = ForceUnit(force);
        u.edL = LengthUnit(length);
        u.Decimals = decimals;
        return u;
    };
    struct Case {
        const char* name;
        TEquilibrium e;  // SumY kN, SumM kN·m, ScaleY, ScaleM
        Units u;
        const char* text;
    };
    const Case cases[] = {
        {"round-off against 10 kN",
         {3.47e-18L, -2e-15L, 10, 30},
         units("kN", "m", 2),
         "ΣY = 0 kN, ΣM = 0 kN*m: равновесие выполнено"},
        {"held, told in N and mm",
         {1e-12L, 1e-12L, 5, 5},
         units("N", "mm", 3),
         "ΣY = 0 N, ΣM = 0 N*mm: равновесие выполнено"},
        {"no loads at all", {0, 0, 0, 0}, units("kN", "m", 2), "ΣY = 0 kN, ΣM = 0 kN*m: равновесие выполнено"},
        // 1.5 kN = 1500 N; -0.25 kN·m = -250000 N·mm.
        {"broken, in N and mm",
         {1.5L, -0.25L, 10, 30},
         units("N", "mm", 2),
         "Равновесие нарушено: ΣY = 1500 N, ΣM = -250000 N*mm"},
        {"rounded to the precision",
         {0.123456L, 2.5L, 10, 30},
         units("kN", "m", 3),
         "Равновесие нарушено: ΣY = 0.123 kN, ΣM = 2.5 kN*m"},
        // Just over the bound in one sum only: not held.
        {"moment off by 2e-9 of its largest term",
         {0, 2e-8L, 10, 10},
         units("kN", "m", 2),
         "Равновесие нарушено: ΣY = 0 kN, ΣM = 0 kN*m"},
        {"force just within the bound",
         {9e-9L, 0, 10, 10},
         units("kN", "m", 2),
         "ΣY = 0 kN, ΣM = 0 kN*m: равновесие выполнено"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EquilibriumText(c.e, c.u), c.text);
    }
}

// A solved beam, however its loads are spread, is told as balanced.
TEST(Equilibrium, SolvedBeamsReadAsHeld)
{
    TestBeam b(12000, kClamped, kPinned);
    b.Support(3500).Support(7100).F(1234, -17.3L).M(9000, 4.2L).Qtr(500, 11800, -3.3L, 7.9L).Run();
    const auto e = EquilibriumResiduals(b.a);
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(Balanced(*e)) << static_cast<double>(e->SumY) << " " << static_cast<double>(e->SumM);
}
