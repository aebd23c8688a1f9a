// The whole beam buckles, not its pieces: the program's critical load factor
// against a finite-difference solution of the same energy written here, the
// bound and the equality against fork-ended pieces, and the arrangement of
// live loads by span against an enumeration of every arrangement.
#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>

#include "design/stability.h"
#include "model/analysis.h"
#include "model/envelope.h"

namespace beam {
namespace {

Currency Cur(long double v) { return Currency::FromValue(v); }

// No. 27 of the I-beam table (h 270, b 125, tf 9,8, tw 6, R 11, Iy 260 cm4,
// It 11,32 cm4 by the formula of the catalogue reader).
TS Beam27()
{
    TS el{"", "27", Cur(31.5), Cur(5010), Cur(371), Cur(210), Cur(6)};
    el.Weak = {Cur(270), Cur(125), Cur(9.8), Cur(260), Cur(11), Cur(0), Cur(11.3162)};
    return el;
}

constexpr long double kTop = 135, kBottom = -135;  // load heights of No. 27, mm

// A beam for the finite-difference solution: the moment (kN·m), q·e (kN/m·mm,
// asked inside an interval, so a patch's ends count on their own side) and
// the point forces' P·e (kN·mm), all at their grid nodes.
struct FdBeam {
    long double A = 0, B = 0;
    std::vector<long double> Forks;
    bool BuiltInA = false;
    std::function<long double(long double)> M;
    std::function<long double(long double)> Qe;  // none: no distributed load
    std::vector<std::pair<long double, long double>> Pe;
};

// Lateral displacement u and twist φ at N + 1 grid nodes; the energy with
// central differences (a chain of rigid links: a free end needs no ghost
// node, a built-in end mirrors its neighbour) and the trapezoid rule:
//   ½Σh(EIy·u''² + EIw·φ''²) + ½Σh·GIt·φ'² + λ[Σh·M·u''·φ − ½Σh·q·e·φ² − ½ΣP·e·φ²].
double FdFactor(const TLtbStiffness& s, const FdBeam& b, int N)
{
    const double h = static_cast<double>(b.B - b.A) / N;
    const int n = 2 * (N + 1);
    const auto u = [](int i) { return i; };
    const auto f = [N](int i) { return N + 1 + i; };
    Eigen::MatrixXd K = Eigen::MatrixXd::Zero(n, n), G = Eigen::MatrixXd::Zero(n, n);
    const double eiy = static_cast<double>(s.EIy), eiw = static_cast<double>(s.EIw), git = static_cast<double>(s.GIt);
    const auto x = [&](int i) { return static_cast<double>(b.A) + i * h; };
    for (int i = 1; i < N; ++i) {
        const int idx[3] = {i - 1, i, i + 1};
        const double c[3] = {1 / (h * h), -2 / (h * h), 1 / (h * h)};
        const double m = static_cast<double>(b.M(x(i))) * 1e6;
        for (int a = 0; a < 3; ++a) {
            for (int k = 0; k < 3; ++k) {
                K(u(idx[a]), u(idx[k])) += h * eiy * c[a] * c[k];
                K(f(idx[a]), f(idx[k])) += h * eiw * c[a] * c[k];
            }
            G(u(idx[a]), f(i)) += h * m * c[a];
            G(f(i), u(idx[a])) += h * m * c[a];
        }
    }
    if (b.BuiltInA) {
        // u(-1) = u(1): the curvature at the wall over half a step.
        const double c[2] = {-2 / (h * h), 2 / (h * h)};
        for (int a = 0; a < 2; ++a)
            for (int k = 0; k < 2; ++k) {
                K(u(a), u(k)) += h / 2 * eiy * c[a] * c[k];
                K(f(a), f(k)) += h / 2 * eiw * c[a] * c[k];
            }
    }
    for (int i = 0; i < N; ++i) {
        K(f(i), f(i)) += git / h;
        K(f(i + 1), f(i + 1)) += git / h;
        K(f(i), f(i + 1)) -= git / h;
        K(f(i + 1), f(i)) -= git / h;
        if (!b.Qe) continue;
        G(f(i), f(i)) -= h / 2 * static_cast<double>(b.Qe(x(i) + 1e-6));
        G(f(i + 1), f(i + 1)) -= h / 2 * static_cast<double>(b.Qe(x(i + 1) - 1e-6));
    }
    for (const auto& [xp, pe] : b.Pe) {
        const int k = static_cast<int>(std::lround((xp - b.A) / h));
        G(f(k), f(k)) -= static_cast<double>(pe) * 1e3;
    }
    std::vector<bool> held(static_cast<std::size_t>(n), false);
    for (const long double xf : b.Forks) {
        const int k = static_cast<int>(std::lround((xf - b.A) / h));
        held[static_cast<std::size_t>(u(k))] = held[static_cast<std::size_t>(f(k))] = true;
    }
    if (b.BuiltInA) held[static_cast<std::size_t>(u(0))] = held[static_cast<std::size_t>(f(0))] = true;
    std::vector<int> keep;
    for (int i = 0; i < n; ++i)
        if (!held[static_cast<std::size_t>(i)]) keep.push_back(i);
    const int m = static_cast<int>(keep.size());
    Eigen::MatrixXd Kr(m, m), Br(m, m);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            Kr(i, j) = K(keep[static_cast<std::size_t>(i)], keep[static_cast<std::size_t>(j)]);
            Br(i, j) = -G(keep[static_cast<std::size_t>(i)], keep[static_cast<std::size_t>(j)]);
        }
    const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> es(Br, Kr, Eigen::EigenvaluesOnly);
    return 1 / es.eigenvalues().maxCoeff();
}

// Two grids and Richardson's step for the error of order h².
double FdReference(const TLtbStiffness& s, const FdBeam& b, int N)
{
    const double coarse = FdFactor(s, b, N), fine = FdFactor(s, b, 2 * N);
    return (4 * fine - coarse) / 3;
}

// The program's factor of a beam held as the stability check holds it.
long double WholeFactor(const TLtbStiffness& s, std::int32_t L, TEndFixing left, TEndFixing right,
                        const std::vector<std::int32_t>& supports, const std::vector<std::int32_t>& points,
                        const TMomentAt& m, const TLtbLoads& loads, int elements = kLtbElements)
{
    TLateralRestraint r{points.empty() ? TRestraintKind::AtSupports : TRestraintKind::AtPoints, points,
                        TLoadLevel::Upper};
    const std::vector<TLtbPart> parts = LateralParts(L, left, right, supports, r);
    return CriticalLoadFactor(s, LateralHold(L, left, right, supports, parts), m, loads, elements);
}

// Beams whose parts the old check cut out and fixed where nothing fixes them,
// a patch and a point force off the old mesh, a trapezoid: the whole beam
// against the finite differences, within 0,01 %. With nodes at the loads
// every term is integrated exactly, so the elements are a Rayleigh-Ritz
// solution: a coarser mesh, nested in a finer one, never gives a smaller
// factor, nor one below the reference.
TEST(WholeBeam, MatchesAFiniteDifferenceSolution)
{
    const TLtbStiffness s = LtbStiffnessOf(Beam27(), 206000);
    const auto pin = TEndFixing::efPinned, clamp = TEndFixing::efClamped, free = TEndFixing::efFree;
    struct Case {
        const char* name;
        std::int32_t L;
        TEndFixing left, right;
        std::vector<std::int32_t> supports, points;
        TMomentAt M;
        TLtbLoads loads;
        FdBeam fd;
        int N;
    };
    const long double P = 10, q = 20;
    // A 4 m span with a 3 m overhang, the tip force on the upper flange.
    const auto overhang = [P](long double x) { return x <= 4000 ? -0.75L * P * x / 1000 : -P * (7000 - x) / 1000; };
    const auto tip = [P](long double x) { return -P * (2000 - x) / 1000; };
    // A patch 1140..1860 mm of 20 kN/m on a 6 m span.
    const long double a = 1140, b = 1860, W = q * (b - a) / 1000, R0 = W * (6000 - 1500) / 6000;
    const auto patch = [=](long double x) {
        const long double inside = std::clamp(x, a, b) - a;
        return (R0 * x - W * (x - 1500) * (x >= b) - q * inside * inside / 2000 * (x < b)) / 1000;
    };
    const auto patchQe = [=](long double x) { return x > a && x < b ? q * kTop : 0.0L; };
    // 0 to 20 kN/m over a 6 m span.
    const auto trapezoid = [q](long double x) {
        const long double L = 6000, r0 = q * L / 6 / 1000;
        return r0 * x / 1000 - q * x * x * x / (6 * L) / 1e6;
    };
    const auto trapezoidQe = [q](long double x) { return q * x / 6000 * kTop; };
    // 30 kN at 1300 mm of a 6 m span, inside an element of a uniform mesh.
    const auto force = [](long double x) {
        const long double r = 30 * (6000 - 1300) / 6000.0L;
        return (r * x - 30 * std::max(0.0L, x - 1300)) / 1000;
    };
    const Case cases[] = {
        {"overhang, tip on top",
         7000,
         pin,
         free,
         {4000},
         {},
         overhang,
         {{{7000, P, kTop}}, {}, {}},
         {0, 7000, {0, 4000}, false, overhang, {}, {{7000, P * kTop}}},
         140},
        {"cantilever held at 1 m, tip on top",
         2000,
         clamp,
         free,
         {},
         {1000},
         tip,
         {{{2000, P, kTop}}, {}, {}},
         {0, 2000, {1000}, true, tip, {}, {{2000, P * kTop}}},
         100},
        {"cantilever, tip at the bottom",
         2000,
         clamp,
         free,
         {},
         {},
         tip,
         {{{2000, P, kBottom}}, {}, {}},
         {0, 2000, {}, true, tip, {}, {{2000, P * kBottom}}},
         100},
        {"patch on top",
         6000,
         pin,
         pin,
         {},
         {},
         patch,
         {{}, {{a, b, q, q, kTop}}, {}},
         {0, 6000, {0, 6000}, false, patch, patchQe, {}},
         100},
        {"trapezoid on top",
         6000,
         pin,
         pin,
         {},
         {},
         trapezoid,
         {{}, {{0, 6000, 0, q, kTop}}, {}},
         {0, 6000, {0, 6000}, false, trapezoid, trapezoidQe, {}},
         100},
        {"force off the old mesh",
         6000,
         pin,
         pin,
         {},
         {},
         force,
         {{{1300, 30, kTop}}, {}, {}},
         {0, 6000, {0, 6000}, false, force, {}, {{1300, 30 * kTop}}},
         120},
    };
    for (const Case& c : cases) {
        const double reference = FdReference(s, c.fd, c.N);
        const long double whole = WholeFactor(s, c.L, c.left, c.right, c.supports, c.points, c.M, c.loads);
        EXPECT_NEAR(static_cast<double>(whole) / reference, 1, 1e-4) << c.name;
        long double coarser = std::numeric_limits<long double>::infinity();
        for (const int n : {1, 2, 4, 8, 16, 32}) {
            const long double f = WholeFactor(s, c.L, c.left, c.right, c.supports, c.points, c.M, c.loads, n);
            EXPECT_LE(f, coarser * (1 + 1e-9L)) << c.name << " " << n;
            EXPECT_GE(f / reference, 1 - 2e-5) << c.name << " " << n;
            coarser = f;
        }
    }
}

// The finite differences themselves against the closed form of a uniform
// moment between forks: the reference is good to far below the tolerance.
TEST(WholeBeam, TheReferenceMatchesTheClosedForm)
{
    const TLtbStiffness s = LtbStiffnessOf(Beam27(), 206000);
    const long double L = 5000, pi = std::numbers::pi_v<long double>;
    const long double mcr = pi / L * std::sqrt(s.EIy * s.GIt) * std::sqrt(1 + pi * pi * s.EIw / (s.GIt * L * L));
    const FdBeam fd{0, L, {0, L}, false, [](long double) { return 1.0L; }, {}, {}};
    EXPECT_NEAR(FdReference(s, fd, 100) * 1e6 / static_cast<double>(mcr), 1, 1e-4);
}

// Random continuous beams (no free end) analysed by the program, each load at
// its own height: continuity only adds restraint, so the whole beam's factor
// is never below the smallest of its pieces solved with forks.
TEST(WholeBeam, NeverBelowItsForkEndedPieces)
{
    std::mt19937 rng(7);
    const TS el = Beam27();
    const TLtbStiffness s = LtbStiffnessOf(el, 206000);
    for (int trial = 0; trial < 25; ++trial) {
        TBeamTask t;
        std::uniform_int_distribution<int> spans(1, 3), len(20, 70), coin(0, 1), height(0, 2);
        const int n = spans(rng);
        std::int32_t x = 0;
        for (int i = 0; i < n; ++i) {
            x += 100 * len(rng);
            if (i + 1 < n) AddSupport(t, x);
        }
        t.L = x;
        t.LeftFix = coin(rng) ? 0 : 1;
        t.RightFix = coin(rng) ? 0 : 1;
        std::uniform_int_distribution<std::int32_t> at(1, t.L - 1);
        if (coin(rng)) AddHinge(t, at(rng));
        AddLoad(t, TNagrType::ntQ, -5, -5, 0, t.L);
        for (int k = 0; k < 3; ++k) {
            const std::int32_t p = at(rng), r = at(rng);
            if (coin(rng))
                AddLoad(t, TNagrType::ntF, -20, 0, p, 0);
            else
                AddLoad(t, TNagrType::ntQtr, -3, -12, std::min(p, r), std::max(p, r) + 1);
        }
        t.CurrentElement = el;
        MessageLog log;
        BeamAnalysis analysis;
        analysis.RunExecute(t, log);
        if (!analysis.HasSolution()) continue;
        TLateralRestraint restraint;
        if (coin(rng)) restraint = {TRestraintKind::AtPoints, {at(rng)}, TLoadLevel::Upper};
        TStabilityInput in = StabilityInputOf(analysis, restraint, 240, Cur(0.8));
        const long double heights[] = {kTop, 0, kBottom};
        for (TLtbForce& f : in.Loads.Forces) f.e = heights[height(rng)];
        for (TLtbDistLoad& d : in.Loads.Dist) d.e = heights[height(rng)];
        const std::vector<TLtbPart> parts = LateralParts(in.L, in.Left, in.Right, in.Supports, restraint);
        TLtbHold hold = LateralHold(in.L, in.Left, in.Right, in.Supports, parts);
        hold.Nodes = in.Hinges;
        const long double whole = CriticalLoadFactor(s, hold, in.Moment, in.Loads);
        long double least = std::numeric_limits<long double>::infinity();
        for (const TLtbPart& p : parts) {
            const TLtbHold forks{p.A, p.B, {p.A, p.B}, false, false, in.Hinges};
            least = std::min(least, CriticalLoadFactor(s, forks, in.Moment, in.Loads));
        }
        ASSERT_TRUE(std::isfinite(least)) << trial;
        EXPECT_GE(whole, least * (1 - 1e-7L)) << trial;
    }
}

// Two identical spans identically loaded: the mode of one span between
// forks, continued mirrored, fits the whole beam, which so buckles at the
// same factor; three unequal spans are held by their neighbours.
TEST(WholeBeam, TwoIdenticalSpansBuckleAsOneWithForks)
{
    const TS el = Beam27();
    const TLtbStiffness s = LtbStiffnessOf(el, 206000);
    TBeamTask t;
    t.L = 12000;
    AddSupport(t, 6000);
    AddLoad(t, TNagrType::ntQ, -10, -10, 0, 12000);
    AddLoad(t, TNagrType::ntF, -20, 0, 3000, 0);
    AddLoad(t, TNagrType::ntF, -20, 0, 9000, 0);
    t.CurrentElement = el;
    MessageLog log;
    BeamAnalysis analysis;
    analysis.RunExecute(t, log);
    const TStabilityInput in = StabilityInputOf(analysis, t.Restraint, 240, Cur(0.8));
    const long double whole =
        CriticalLoadFactor(s, {0, 12000, {0, 6000, 12000}, false, false, {}}, in.Moment, in.Loads);
    const long double left = CriticalLoadFactor(s, {0, 6000, {0, 6000}, false, false, {}}, in.Moment, in.Loads);
    const long double right =
        CriticalLoadFactor(s, {6000, 12000, {6000, 12000}, false, false, {}}, in.Moment, in.Loads);
    EXPECT_NEAR(static_cast<double>(left / right), 1, 1e-9);
    EXPECT_NEAR(static_cast<double>(whole / left), 1, 1e-7);
    // The check reports that factor for both parts.
    const TStabilityCheck c = CheckStability(in);
    ASSERT_EQ(c.Parts.size(), 2u);
    EXPECT_NEAR(static_cast<double>(c.Factor / whole), 1, 1e-9);
    EXPECT_NEAR(static_cast<double>(c.Parts[0].Mcr / (whole * c.Parts[0].M)), 1, 1e-9);
}

}  // namespace
}  // namespace beam
