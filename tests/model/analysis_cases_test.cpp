// Closed forms the random beams cannot pin down, and the analysis's guards:
// unreadable rows, the regular samples, unit factors, zero crossings and the
// rule that of equal extremes the first met is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/analysis.h"
#include "tests/common/test_beam.h"

using namespace beam;
using enum TEndFixing;

namespace {

double D(long double v) { return static_cast<double>(v); }

constexpr long double kDegPerRad = 57.295779513082320877L;

using Beam = TestBeam;

constexpr double kEI = 2060;  // kN*m2

// What a beam under one load must show at its ends and under the load.
struct EndsAndLoadPoint {
    double leftQ, leftM, rightQ, rightM;  // end reactions
    double momentAtLoad, deflectionAtLoadMM;
};

// Both ends clamped, F at a from the left (metres): end moments F a b^2 / L^2
// and F a^2 b / L^2, reactions F b^2 (3a + b) / L^3 and F a^2 (a + 3b) / L^3.
EndsAndLoadPoint ClampedClamped(double L, double a, double F)
{
    const double b = L - a;
    return {-F * b * b * (3 * a + b) / (L * L * L), F * a * b * b / (L * L),
            -F * a * a * (a + 3 * b) / (L * L * L), -F * a * a * b / (L * L),
            -2 * F * a * a * b * b / (L * L * L),   F * a * a * a * b * b * b / (3 * kEI * L * L * L) * 1000};
}

// Pinned left, clamped right, F at a from the pinned end: the pinned end
// carries F b^2 (a + 2L) / 2L^3, the clamp the moment F a b (a + L) / 2L^2.
EndsAndLoadPoint PinnedClamped(double L, double a, double F)
{
    const double b = L - a;
    const double left = -F * b * b * (a + 2 * L) / (2 * L * L * L);
    return {left,      0,
            -F - left, -F * a * b * (a + L) / (2 * L * L),
            left * a,  F * a * a * b * b * b * (3 * L + a) / (12 * kEI * L * L * L) * 1000};
}

}  // namespace

// The right end's clamped rows (deflection and rotation) with a point force,
// and both clamps together.
TEST(AnalysisClosedForm, ClampedEndsUnderPointForce)
{
    struct Case {
        const char* name;
        TEndFixing left;
        std::int32_t L, a;
        double F;
        EndsAndLoadPoint expected;
    };
    const Case cases[] = {
        {"clamped-clamped, a < b", efClamped, 6000, 2000, -12, ClampedClamped(6, 2, -12)},
        {"clamped-clamped, a > b", efClamped, 9000, 6500, 3.5, ClampedClamped(9, 6.5, 3.5)},
        {"pinned-clamped, middle", efPinned, 6000, 3000, -10, PinnedClamped(6, 3, -10)},
        {"pinned-clamped, near the clamp", efPinned, 5000, 4500, -8, PinnedClamped(5, 4.5, -8)},
        {"pinned-clamped, near the pin", efPinned, 7000, 1000, 6, PinnedClamped(7, 1, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Beam b(c.L, c.left, efClamped);
        b.F(c.a, c.F).Run();
        ASSERT_TRUE(b.a.HasSolution());
        const auto& er = b.Sol().EndReactions;
        EXPECT_NEAR(D(er[0].QValue), c.expected.leftQ, 1e-12);
        EXPECT_NEAR(D(er[0].Mvalue), c.expected.leftM, 1e-12);
        EXPECT_NEAR(D(er[1].QValue), c.expected.rightQ, 1e-12);
        EXPECT_NEAR(D(er[1].Mvalue), c.expected.rightM, 1e-12);
        EXPECT_NEAR(D(b.a.CalcM(c.a).ValueL), c.expected.momentAtLoad, 1e-12);
        EXPECT_NEAR(D(b.a.CalcP(c.a).ValueL), c.expected.deflectionAtLoadMM, 1e-12);
        EXPECT_NEAR(D(b.a.CalcU(c.L).ValueR), 0, 1e-12);
        EXPECT_NEAR(D(b.a.CalcP(c.L).ValueL), 0, 1e-12);
    }

    // A force right on the clamp goes straight into it.
    Beam onClamp(6000, efPinned, efClamped);
    onClamp.F(6000, -10).Run();
    ASSERT_TRUE(onClamp.a.HasSolution());
    EXPECT_NEAR(D(onClamp.Sol().EndReactions[0].QValue), 0, 1e-12);
    EXPECT_NEAR(D(onClamp.Sol().EndReactions[1].QValue), 10, 1e-12);
    EXPECT_NEAR(D(onClamp.Sol().EndReactions[1].Mvalue), 0, 1e-12);
    EXPECT_NEAR(D(onClamp.a.CalcP(3000).ValueL), 0, 1e-12);
}

// Deflections under a load p(x) = p0 + k x over the whole beam, from the
// bent axis EI y'''' = p integrated with the end conditions by hand.
TEST(AnalysisClosedForm, TrapezoidDeflection)
{
    const double L = 6;  // m
    struct Case {
        const char* name;
        TEndFixing left, right;
        double vn, vk;
    };
    const Case cases[] = {
        {"simply supported", efPinned, efPinned, -2, -5},
        {"simply supported, triangle", efPinned, efPinned, 0, -4},
        {"propped, clamp at the small end", efClamped, efPinned, -1, -3},
        {"propped, clamp at the large end", efClamped, efPinned, -3, -1},
        {"propped, clamp on the right", efPinned, efClamped, -1, -3},
        {"propped, changing sign", efClamped, efPinned, 2, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Beam b(6000, c.left, c.right);
        b.Qtr(0, 6000, c.vn, c.vk).Run();
        ASSERT_TRUE(b.a.HasSolution());
        // EI y(x) = y0' x + M0 x^2/2 + Q0 x^3/6 + p0 x^4/24 + k x^5/120 with x
        // from the pinned or the clamped end; the clamp on the right is the
        // mirror image of the clamp on the left.
        const bool mirrored = c.right == efClamped;
        const double p0 = mirrored ? c.vk : c.vn;
        const double k = (mirrored ? c.vn - c.vk : c.vk - c.vn) / L;
        double theta0 = 0, M0 = 0, Q0 = 0;
        if (c.left == efPinned && c.right == efPinned) {
            // M(0) = M(L) = 0, y(0) = y(L) = 0.
            Q0 = -p0 * L / 2 - k * L * L / 6;
            theta0 = -(Q0 * L * L / 6 + p0 * L * L * L / 24 + k * L * L * L * L / 120);
        } else {
            // y(0) = y'(0) = 0 at the clamp, y(L) = M(L) = 0 at the pin.
            Q0 = -5 * p0 * L / 8 - 9 * k * L * L / 40;
            M0 = p0 * L * L / 8 + 7 * k * L * L * L / 120;
        }
        for (double xm : {1.0, 2.5, 3.0, 4.2, 5.5}) {
            const double y = (theta0 * xm + M0 * xm * xm / 2 + Q0 * xm * xm * xm / 6 + p0 * std::pow(xm, 4) / 24 +
                              k * std::pow(xm, 5) / 120) /
                kEI * 1000;
            const auto x = static_cast<std::int32_t>(std::lround((mirrored ? L - xm : xm) * 1000));
            EXPECT_NEAR(D(b.a.CalcP(x).ValueL), y, 1e-10) << xm;
        }
        if (c.left == efPinned && c.right == efPinned) {
            // The textbook midspan values: 5 p L^4 / 384 EI, and 5 p L^4 / 768 EI for a triangle.
            const double mid =
                (5 * c.vn * std::pow(L, 4) / 384 + 5 * (c.vk - c.vn) * std::pow(L, 4) / 768) / kEI * 1000;
            EXPECT_NEAR(D(b.a.CalcP(3000).ValueL), mid, 1e-10);
        }
    }
}

// Hinges next to a support and right over one: parts that statics alone
// determine, so reactions and moments follow from levers.
TEST(AnalysisClosedForm, HingesNextToAndOverSupports)
{
    struct Case {
        const char* name;
        Beam beam;
        double leftQ, rightQ;
        std::vector<double> supports;
        std::vector<std::pair<std::int32_t, double>> moments;  // x, M on both sides
        double hingeJump;                                      // EI times the jump of the rotation, kN*m2
    };
    std::vector<Case> cases;
    // The right part (4.5..8 m) hangs on the overhang of the left one.
    cases.push_back({"hinge right of the support",
                     Beam(8000, efPinned, efPinned).Support(4000).Hinge(4500).F(6000, -7),
                     -0.5,
                     3,
                     {4.5},
                     {{4000, -2}, {4500, 0}, {6000, 6}},
                     NAN});
    cases.push_back({"hinge left of the support",
                     Beam(8000, efPinned, efPinned).Support(4000).Hinge(3500).F(2000, -7),
                     3,
                     -0.5,
                     {4.5},
                     {{4000, -2}, {3500, 0}, {2000, 6}},
                     NAN});
    // Two simply supported spans of 4 m: the left one rotates by F L^2 / 16 EI
    // at its end, the right one by -F b (L^2 - b^2) / 6 L EI at its start.
    cases.push_back({"hinge over the support, left span loaded",
                     Beam(8000, efPinned, efPinned).Support(4000).Hinge(4000).F(2000, -10),
                     5,
                     0,
                     {5},
                     {{2000, 10}, {4000, 0}, {6000, 0}},
                     -10});
    cases.push_back({"hinge over the support, both spans loaded",
                     Beam(8000, efPinned, efPinned).Support(4000).Hinge(4000).F(2000, -10).F(7000, -6),
                     5,
                     4.5,
                     {6.5},
                     {{2000, 10}, {4000, 0}, {7000, 4.5}},
                     -13.75});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.beam.Run();
        ASSERT_TRUE(c.beam.a.HasSolution());
        const auto& sol = c.beam.Sol();
        EXPECT_NEAR(D(sol.EndReactions[0].QValue), c.leftQ, 1e-12);
        EXPECT_NEAR(D(sol.EndReactions[1].QValue), c.rightQ, 1e-12);
        ASSERT_EQ(sol.SupportReactions.size(), c.supports.size());
        for (std::size_t j = 0; j < c.supports.size(); ++j)
            EXPECT_NEAR(D(sol.SupportReactions[j].Value), c.supports[j], 1e-12);
        for (const auto& [x, m] : c.moments) {
            EXPECT_NEAR(D(c.beam.a.CalcM(x).ValueL), m, 1e-12) << x;
            EXPECT_NEAR(D(c.beam.a.CalcM(x).ValueR), m, 1e-12) << x;
        }
        if (!std::isnan(c.hingeJump)) {
            ASSERT_EQ(sol.HingeJumps.size(), 1u);
            EXPECT_NEAR(D(sol.HingeJumps[0].Value), c.hingeJump, 1e-12);
            const TEpurValue u = c.beam.a.CalcU(4000);
            EXPECT_NEAR(D(u.ValueR - u.ValueL), c.hingeJump / kEI * D(kDegPerRad), 1e-12);
        }
    }
    // Over the support the unloaded right span stays straight and in place.
    Beam b(8000, efPinned, efPinned);
    b.Support(4000).Hinge(4000).F(2000, -10).Run();
    for (std::int32_t x : {4000, 5000, 6000, 7999}) {
        EXPECT_NEAR(D(b.a.CalcP(x).ValueL), 0, 1e-12) << x;
        EXPECT_NEAR(D(b.a.CalcQ(x).ValueR), 0, 1e-12) << x;
    }
}

// A row that cannot be read stops the run before anything is solved, and
// the previous run's solution is gone.
TEST(AnalysisGuards, UnreadableLoadRow)
{
    struct Case {
        const char* name;
        LoadRow row;
        std::string message;
    };
    const std::string prefix = "Ошибка заполнения массива нагрузок! ";
    const Case cases[] = {
        {"moment value", {1, "abc", {"2", "-"}}, prefix + "\"abc\" не является допустимым числом"},
        {"empty moment value", {1, "", {"2", "-"}}, prefix + "\"\" не является допустимым числом"},
        {"moment coordinate", {1, "5", {"x", "-"}}, prefix + "\"x\" не является допустимым числом"},
        {"force value", {0, "1 kN", {"2", "-"}}, prefix + "\"1 kN\" не является допустимым числом"},
        {"uniform load value", {2, "q", {"1", "3"}}, prefix + "\"q\" не является допустимым числом"},
        {"uniform load end", {2, "-1", {"1", "end"}}, prefix + "\"end\" не является допустимым числом"},
        {"trapezoid of no length", {3, "1 : 2", {"2", "2"}}, prefix + "Деление на ноль"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Beam b(6000, efPinned, efPinned);
        b.F(3000, -10).Run();
        ASSERT_TRUE(b.a.HasSolution());
        b.log.clear();
        b.task.Loads.push_back(c.row);
        b.Run();
        ASSERT_EQ(b.log.size(), 1u);
        EXPECT_EQ(b.log[0].Text, c.message);
        EXPECT_EQ(b.log[0].Style, MsgStyle::Error);
        EXPECT_FALSE(b.a.HasSolution());
        EXPECT_FALSE(b.Sol().AnalysisOK);
        EXPECT_EQ(b.a.CalcM(3000).ValueL, 0.0L);
        EXPECT_EQ(b.a.CalcP(3000).ValueL, 0.0L);
    }
}

// The beam is cut into 500 intervals: samples round(i * L / 500), halves to
// even, for i = 1..499, merged with the ends into a sorted list without
// repeats. On beams shorter than 500 mm many samples coincide.
TEST(AnalysisGuards, RegularSamples)
{
    for (std::int32_t L : {3, 7, 250, 499, 500, 501, 999, 1250, 6001, 12345, 30000, 10000001}) {
        SCOPED_TRACE(L);
        Beam b(L, efPinned, efPinned);  // unloaded: no zero crossings join the samples
        b.Run();
        ASSERT_TRUE(b.a.HasSolution());
        // The step is an extended number, so where i L / 500 is a half the
        // product i * step may lie a hair to either side of it.
        const long double step = static_cast<long double>(L) / 500;
        std::vector<std::int32_t> expected{0, L};
        for (int i = 1; i <= 499; ++i) expected.push_back(static_cast<std::int32_t>(std::nearbyint(i * step)));
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        std::vector<std::int32_t> xs, structural;
        for (const TSwchPoint& p : b.Diag().SwchPoints) {
            xs.push_back(p.x);
            if (p.DrawBeam) structural.push_back(p.x);
        }
        EXPECT_EQ(xs, expected);
        // The samples at the ends merged into them.
        EXPECT_EQ(structural, (std::vector<std::int32_t>{0, L}));
    }
}

// Loads typed in pounds: one pound is 0.00445 kN.
TEST(AnalysisGuards, PoundAndOtherForceUnits)
{
    struct Case {
        const char* force;
        const char* length;
        LoadRow row;
        double leftReactionKN;
    };
    const Case cases[] = {
        {"pound", "m", {0, "-1000", {"3", "-"}}, 2.225},
        {"pound", "mm", {2, "-2", {"0", "6000"}}, 0.00445 * 2 * 6000 / 2},
        {"pound", "inch", {1, "-10000", {"0", "-"}}, 10000 * 0.00445 * 0.0254 / 6},
        {"kg", "m", {0, "-1000", {"3", "-"}}, 500 / 101.9716212978},
        {"t", "cm", {0, "-1", {"300", "-"}}, 0.5 / 0.1019716212978},
        {"N", "dm", {0, "-1000", {"30", "-"}}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.force) + ", " + c.length);
        Beam b(6000, efPinned, efPinned);
        b.task.U.edS = ForceUnit(c.force);
        b.task.U.edL = LengthUnit(c.length);
        b.task.Loads.push_back(c.row);
        b.Run();
        ASSERT_TRUE(b.a.HasSolution());
        EXPECT_NEAR(D(b.Sol().EndReactions[0].QValue), c.leftReactionKN, 1e-12 * std::fabs(c.leftReactionKN));
    }
}

// A crossing right after a jump is interpolated from the value just right of
// the jump: the shear steps from 66.55 to 0.05 kN at 3 m and, falling by
// 10 kN/m, reaches zero 5 mm further on, between two samples 20 mm apart.
TEST(AnalysisGuards, ZeroCrossingJustAfterAJump)
{
    Beam b(10000, efPinned, efPinned);
    b.Q(0, 10000, -10).F(3000, -66.5).Run();
    ASSERT_TRUE(b.a.HasSolution());
    EXPECT_NEAR(D(b.a.CalcQ(3000).ValueR), 0.05, 1e-12);
    EXPECT_EQ(b.Zeros(&TSwchPoint::ZeroQ), (std::vector<std::int32_t>{3005}));

    // The same beam mirrored: the crossing lies just before the jump.
    Beam m(10000, efPinned, efPinned);
    m.Q(0, 10000, -10).F(7000, -66.5).Run();
    EXPECT_EQ(m.Zeros(&TSwchPoint::ZeroQ), (std::vector<std::int32_t>{6995}));
}

// Of equal values the one met first (smaller x, left before right) is the
// extreme. Where the diagram is built from the same constant terms the values
// are exactly equal.
TEST(AnalysisGuards, ExtremesFirstMetWins)
{
    struct Case {
        const char* name;
        Beam beam;
        TEpurKind kind;
        bool max;
        std::int32_t x;
        double value;
    };
    std::vector<Case> cases;
    // Shear 5 kN from 1 to 3 m, 0 elsewhere.
    cases.push_back({"shear plateau", Beam(4000, efClamped, efFree).F(1000, 5).F(3000, -5), epQ, true, 1000, 5});
    // Shear 10 kN up to 2 m and 0 on the unloaded tip: the zero is first met
    // just right of the load.
    cases.push_back({"zero shear on the tip", Beam(4000, efClamped, efFree).F(2000, -10), epQ, false, 2000, 0});
    // Two equal forces: -10 kN from 4 m to the end.
    cases.push_back(
        {"shear after two forces", Beam(6000, efPinned, efPinned).F(2000, -10).F(4000, -10), epQ, false, 4000, -10});
    // The same with the axis flipped: the extremes are read along it.
    Beam flipped(6000, efPinned, efPinned);
    flipped.task.FSgn = -1;
    cases.push_back({"flipped axis", flipped.F(2000, 10).F(4000, 10), epQ, false, 4000, -10});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.beam.Run();
        ASSERT_TRUE(c.beam.a.HasSolution());
        const TExtreme& e = c.beam.Diag().Extremes[c.kind];
        const TFM& got = c.max ? e.Max : e.Min;
        EXPECT_EQ(got.x, c.x);
        EXPECT_NEAR(D(got.Value), c.value, 1e-12);
    }
}

// Where a diagram is mathematically flat, the first point of the flat stretch
// is the extreme. The values there are formed from terms that differ from
// point to point, so rounding noise must not be allowed to pick a later one.
TEST(AnalysisGuards, FlatStretchFirstPointWins)
{
    struct Case {
        const char* name;
        Beam beam;
        TEpurKind kind;
        bool max;
        std::int32_t x;
        double value;
    };
    std::vector<Case> cases;
    // Pure bending between two equal forces: M = 20 kN*m from 2 to 4 m.
    cases.push_back(
        {"moment between two forces", Beam(6000, efPinned, efPinned).F(2000, -10).F(4000, -10), epM, true, 2000, 20});
    cases.push_back({"normal stress between two forces", Beam(6000, efPinned, efPinned).F(2000, -10).F(4000, -10), epN,
                     true, 2000, 200});
    // A cantilever's unloaded tip: no moment, a constant rotation from 2 m on.
    cases.push_back({"zero moment on the tip", Beam(4000, efClamped, efFree).F(2000, -10), epM, true, 2000, 0});
    cases.push_back({"rotation of the tip", Beam(4000, efClamped, efFree).F(2000, -10), epU, false, 2000,
                     -10.0 * 4 / 2 / kEI * D(kDegPerRad)});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.beam.Run();
        ASSERT_TRUE(c.beam.a.HasSolution());
        const TExtreme& e = c.beam.Diag().Extremes[c.kind];
        const TFM& got = c.max ? e.Max : e.Min;
        EXPECT_EQ(got.x, c.x);
        EXPECT_NEAR(D(got.Value), c.value, 1e-9);
    }
}
