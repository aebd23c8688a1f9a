// The double first pass of the diagram walk: its values lie within their
// stated bounds of the long double ones; decisions taken on intervals as wide
// as those bounds are those of a walk that reads every point in long double;
// and beams made to sit where double precision cannot decide (ties of
// mirrored points, plateaus, values cancelling to near zero) walk exactly as
// the earlier all-long-double walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "model/analysis.h"
#include "model/diagramwalk.h"
#include "model/segments.h"
#include "tests/common/test_beam.h"
#include "tests/reference/walk_before.h"

namespace beam {
namespace {

#ifdef NDEBUG
constexpr int kBeams = 400;
#else
constexpr int kBeams = 40;  // sanitizer builds
#endif

std::array<unsigned char, 10> Bits(long double v)
{
    std::array<unsigned char, 10> b{};
    std::memcpy(b.data(), &v, b.size());
    return b;
}

std::vector<std::int32_t> StructuralCoords(const BeamAnalysis& a)
{
    std::vector<std::int32_t> xs{0, a.L()};
    xs.insert(xs.end(), a.SupportCoords().begin(), a.SupportCoords().end());
    xs.insert(xs.end(), a.HingeCoords().begin(), a.HingeCoords().end());
    for (const TFM& f : a.ForceLoads()) xs.push_back(f.x);
    for (const TFM& m : a.MomentLoads()) xs.push_back(m.x);
    for (const TQ& q : a.DistLoads()) {
        xs.push_back(q.xn);
        xs.push_back(q.xk);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

// Beams whose diagrams cancel: loads of very different sizes, ones that
// nearly balance each other, short and long segments.
TBeamTask CancellingBeam(std::mt19937& rng)
{
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    const auto mag = [&rng, &uni] {
        return (uni(0, 1) ? 1 : -1) * std::pow(10.0L, std::uniform_real_distribution<double>(-3, 6)(rng));
    };
    TestBeam b(uni(500, 60000), static_cast<TEndFixing>(uni(0, 1)), static_cast<TEndFixing>(uni(0, 2)));
    TBeamTask& t = b.task;
    t.U.edL = LengthUnit("mm");
    t.U.Decimals = 4;
    t.FSgn = uni(0, 1) ? 1 : -1;
    t.SelfWeight = uni(0, 1) == 1;
    std::vector<std::int32_t> used{0, t.L};
    const auto inner = [&] {
        for (;;) {
            const std::int32_t x = uni(1, t.L - 1);
            if (std::find(used.begin(), used.end(), x) == used.end()) {
                used.push_back(x);
                return x;
            }
        }
    };
    for (int i = uni(0, 3); i > 0; --i) AddSupport(t, inner());
    for (int i = uni(0, 4); i > 0; --i) {
        const std::int32_t a = uni(0, t.L - 1);
        const std::int32_t e = std::min(t.L, a + uni(1, t.L));
        const long double v = mag();
        switch (uni(0, 4)) {
        case 0:
            // A pair that nearly cancels, a millimetre or so apart.
            AddLoad(t, TNagrType::ntF, v, 0, a, 0);
            AddLoad(t, TNagrType::ntF, -v * (1 + uni(-3, 3) * 1e-4L), 0, std::min(t.L, a + uni(1, 3)), 0);
            break;
        case 1: AddLoad(t, TNagrType::ntM, v, 0, a, 0); break;
        case 2: AddLoad(t, TNagrType::ntQ, v, 0, a, e); break;
        case 3: AddLoad(t, TNagrType::ntQtr, v, -v * uni(1, 3), a, e); break;
        default: AddLoad(t, TNagrType::ntF, v, 0, a, 0); break;
        }
    }
    if (t.Loads.empty()) AddLoad(t, TNagrType::ntF, mag(), 0, uni(0, t.L), 0);
    return t;
}

// Mirror-symmetric beams of two or four equal spans under symmetric loads:
// the mirrored points tie in exact arithmetic and differ by the rounding of
// long double, so which one holds an extreme is decided within a few units
// of its last place; point forces alone leave plateaus of Q and M.
TBeamTask MirrorBeam(std::mt19937& rng)
{
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    const std::int32_t half = 500 * uni(2, 24);  // the samples mirror too
    const TEndFixing fix = static_cast<TEndFixing>(uni(0, 1));
    TestBeam b(2 * half, fix, fix);
    TBeamTask& t = b.task;
    t.U.edL = LengthUnit("mm");
    t.FSgn = uni(0, 1) ? 1 : -1;
    AddSupport(t, half);
    if (uni(0, 1)) {
        AddSupport(t, half / 2);
        AddSupport(t, half + half / 2);
    }
    const long double q = uni(1, 30) * (uni(0, 3) ? -1 : 1);
    if (uni(0, 3) != 0) AddLoad(t, TNagrType::ntQ, q, q, 0, t.L);
    for (int i = uni(0, 2); i > 0; --i) {
        const std::int32_t a = uni(1, half - 1);
        const long double f = uni(-50, 50);
        if (f == 0) continue;
        AddLoad(t, TNagrType::ntF, f, 0, a, 0);
        AddLoad(t, TNagrType::ntF, f, 0, t.L - a, 0);
    }
    if (t.Loads.empty()) AddLoad(t, TNagrType::ntQ, -1, -1, 0, t.L);
    return t;
}

// Three simply supported spans joined by hinges over their supports, of
// lengths a, 2a, 2a, the first two under loads rising from 0 to q and to
// q/8, the third under q/64: the deflection over the span, q l^3 times a
// constant, ties between the first two at points a/100 and 2a/100 apart,
// while the deflections themselves, the moments and the shears differ.
TBeamTask ScaledSpansBeam(std::mt19937& rng)
{
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    const std::int32_t a = 100 * uni(10, 120);
    TestBeam b(5 * a, TEndFixing::efPinned, TEndFixing::efPinned);
    TBeamTask& t = b.task;
    t.U.edL = LengthUnit("mm");
    t.FSgn = uni(0, 1) ? 1 : -1;
    for (const std::int32_t x : {a, 3 * a}) {
        AddSupport(t, x);
        AddHinge(t, x);
    }
    const long double q = 64 * uni(1, 40) * (uni(0, 1) ? -1 : 1);
    AddLoad(t, TNagrType::ntQtr, 0, q, 0, a);
    AddLoad(t, TNagrType::ntQtr, 0, q / 8, a, 3 * a);
    AddLoad(t, TNagrType::ntQ, q / 64, q / 64, 3 * a, 5 * a);
    return t;
}

// The points, flags and extremes of the walk of `a` against the earlier walk
// that reads every point in long double.
void ExpectAllLongDouble(const BeamAnalysis& a)
{
    std::vector<TSwchPoint> pts;
    for (const std::int32_t x : StructuralCoords(a)) pts.push_back({x, true, false, false, false});
    std::vector<TBaseValues> values(pts.size());
    const TStiffness s = StiffnessOf(a.Section(), a.Input().E);
    const auto at = [&a](std::int32_t x) { return a.BaseValues(x); };
    before::AddSamplesAndZeros(
        {pts, values}, SampleCoords(a.L()), s, [&](std::int32_t x, std::size_t&, TBaseValues& out) { out = at(x); },
        at);
    TDiagramSet ref;
    before::ExtremesOf({pts, values}, s, a.FSgn(), a.L(), a.SupportCoords(), ref);
    const TDiagramSet& got = a.Diagrams();
    ASSERT_EQ(got.SwchPoints.size(), pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) ASSERT_EQ(got.SwchPoints[i], pts[i]) << "point " << i;
    for (int k = 0; k < kEpurCount; ++k)
        for (const auto& [g, r] : {std::pair{got.Extremes[k].Max, ref.Extremes[k].Max},
                                   std::pair{got.Extremes[k].Min, ref.Extremes[k].Min}}) {
            EXPECT_EQ(g.x, r.x) << "kind " << k;
            EXPECT_EQ(Bits(g.Value), Bits(r.Value)) << "kind " << k;
        }
    EXPECT_EQ(got.RelDeflMax.x, ref.RelDeflMax.x);
    EXPECT_EQ(Bits(got.RelDeflMax.Value), Bits(ref.RelDeflMax.Value));
}

}  // namespace

// At random points inside every segment, and just beside the zero
// crossings where the terms cancel most, each double value is within its
// bound of the long double value of the same table.
TEST(FirstPass, DoubleValuesLieWithinTheirBounds)
{
    std::mt19937 rng(3101);
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    long points = 0;
    double worst = 0;  // the largest distance over its bound seen
    for (int n = 0; n < kBeams; ++n) {
        const TBeamTask task = CancellingBeam(rng);
        BeamAnalysis a;
        MessageLog log;
        a.RunExecute(task, log);
        if (!a.HasSolution()) continue;
        const TLoadArrays arrays{a.ForceLoads(), a.MomentLoads(), a.DistLoads(), a.Solution().SupportReactions,
                                 a.Solution().HingeJumps};
        const std::vector<std::int32_t> xs = StructuralCoords(a);
        TSegmentTable table;
        table.Build(arrays, a.Solution().InitParams, xs);
        std::vector<std::int32_t> probe;
        for (int i = 0; i < 200; ++i) probe.push_back(uni(0, a.L()));
        for (const TSwchPoint& p : a.Diagrams().SwchPoints)
            if (p.ZeroQ || p.ZeroM || p.ZeroU)
                for (int d = -3; d <= 3; ++d) probe.push_back(p.x + d);
        for (const std::int32_t x : probe) {
            if (x <= 0 || x >= a.L()) continue;
            const std::size_t seg = table.SegmentOf(x);
            TSegmentTable::Fast f;
            if (!table.FastIn(seg, x, f)) continue;
            TBaseValues b;
            table.AtIn(seg, x, b);
            ++points;
            const struct {
                const char* name;
                double v, bound;
                long double exact;
            } q[] = {
                {"Y", f.Y, f.BY, b.Y}, {"T", f.T, f.BT, b.T[0]}, {"M", f.M, f.BM, b.M[0]}, {"Q", f.Q, f.BQ, b.Q[0]}};
            for (const auto& c : q) {
                const long double off = std::fabs(static_cast<long double>(c.v) - c.exact);
                ASSERT_LE(off, static_cast<long double>(c.bound))
                    << c.name << " at " << x << " of beam " << n << ": " << double(c.exact);
                if (c.bound > 0) worst = std::max(worst, static_cast<double>(off / c.bound));
            }
        }
    }
    EXPECT_GT(points, kBeams * 50);
    RecordProperty("worstShareOfBound", std::to_string(worst));
}

// Beams at the edge of what double decides walk as the all-long-double walk.
TEST(FirstPass, EdgeBeamsWalkAsTheLongDoubleWalk)
{
    std::mt19937 rng(3102);
    int solved = 0;
    for (int n = 0; n < kBeams; ++n) {
        for (const int kind : {0, 1, 2}) {
            const TBeamTask task = kind == 0 ? MirrorBeam(rng) : kind == 1 ? ScaledSpansBeam(rng) : CancellingBeam(rng);
            SCOPED_TRACE((kind == 0       ? "mirror beam "
                              : kind == 1 ? "scaled spans "
                                          : "cancelling beam ") +
                         std::to_string(n));
            BeamAnalysis a;
            MessageLog log;
            a.RunExecute(task, log);
            if (!a.HasSolution()) continue;
            ++solved;
            ASSERT_NO_FATAL_FAILURE(ExpectAllLongDouble(a));
        }
    }
    EXPECT_GT(solved, kBeams);
}

namespace {

// Values that climb and fall by steps down to a few units of the last place
// of double, sit on plateaus, come back to values met before and change sign.
class EdgeRun {
public:
    explicit EdgeRun(std::mt19937& rng) : rng_(rng)
    {
        scale_ = std::ldexp(1.0L, Uni(-8, 16));
        r_ = (Uni(0, 2) ? -1 : 1) * scale_;
    }
    long double Next()
    {
        if (left_-- <= 0) {
            mode_ = Uni(0, 5);
            left_ = Uni(1, 30);
            step_ = std::ldexp(static_cast<long double>(Uni(1, 64)), -Uni(36, 56)) * scale_;
        }
        switch (mode_) {
        case 0: r_ += step_; break;
        case 1: r_ -= step_; break;
        case 2: break;
        case 3: r_ = seen_.empty() ? r_ : seen_[static_cast<std::size_t>(Uni(0, int(seen_.size()) - 1))]; break;
        case 4: r_ = -r_; break;
        default: r_ = (Uni(0, 2) ? -1 : 1) * scale_ * std::uniform_real_distribution<double>(0.5, 1)(rng_); break;
        }
        seen_.push_back(r_);
        return r_;
    }
    long double Scale() const { return scale_; }

private:
    int Uni(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    std::mt19937& rng_;
    long double scale_ = 1, r_ = 0, step_ = 0;
    int mode_ = 0, left_ = 0;
    std::vector<long double> seen_;
};

// A double off v by up to `spread` (as a value cancelled from terms of that
// size would be) and a true bound on the distance; each quantity has a spread
// of its own, so no bound can stand in for another.
void Off(std::mt19937& rng, long double v, long double spread, double& d, double& bound)
{
    const long double e = spread * std::uniform_real_distribution<double>(-1, 1)(rng);
    d = static_cast<double>(v + e);
    bound = walk::Above(std::fabs(static_cast<long double>(d) - v));
    if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) bound *= 1 + std::uniform_int_distribution<int>(1, 4)(rng);
}

}  // namespace

// The deferring walk, given values off by as much as their bounds say,
// keeps every extreme and the relative deflection where the walk that takes
// every point in long double has them.
TEST(FirstPass, WideBoundsDecideAsEveryPointInLongDouble)
{
    std::mt19937 rng(3103);
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    long deferred = 0;
    for (int n = 0; n < kBeams * 2; ++n) {
        const std::int32_t L = uni(1000, 30000);
        std::vector<std::int32_t> supports;
        for (int i = uni(0, 2); i > 0; --i) supports.push_back(uni(1, L - 1));
        std::sort(supports.begin(), supports.end());
        supports.erase(std::unique(supports.begin(), supports.end()), supports.end());
        const std::int32_t FSgn = uni(0, 1) ? 1 : -1;
        const TStiffness s =
            StiffnessOf(TestBeam(L, TEndFixing::efPinned, TEndFixing::efPinned).task.CurrentElement, 206000);
        EdgeRun Y(rng), T(rng), M(rng), Q(rng);
        // Spreads from a few units of the last place up to far beyond the steps.
        const auto spread = [&](const EdgeRun& r) { return std::ldexp(r.Scale(), -uni(34, 52)); };
        const long double sY = spread(Y), sT = spread(T), sM = spread(M), sQ = spread(Q);

        std::vector<TSwchPoint> pts;
        std::vector<TBaseValues> exact;
        std::vector<TSegmentTable::Fast> fast;
        for (std::int32_t x = 0; x <= L; x += uni(1, L / 60)) {
            const bool structural = x == 0 || uni(0, 20) == 0;
            TBaseValues b;
            b.Y = Y.Next();
            b.T[0] = b.T[1] = T.Next();
            b.M[0] = b.M[1] = M.Next();
            b.Q[0] = b.Q[1] = Q.Next();
            TSegmentTable::Fast f;
            Off(rng, b.Y, sY, f.Y, f.BY);
            Off(rng, b.T[0], sT, f.T, f.BT);
            Off(rng, b.M[0], sM, f.M, f.BM);
            Off(rng, b.Q[0], sQ, f.Q, f.BQ);
            pts.push_back({x, structural, false, false, false});
            exact.push_back(b);
            fast.push_back(f);
        }
        SCOPED_TRACE("run " + std::to_string(n));
        TDiagramSet want, got;
        walk::ExtremesRun every(s, FSgn, L, supports), some(s, FSgn, L, supports);
        const auto eval = [&exact](std::int32_t, std::size_t i, TBaseValues& out) { out = exact[i]; };
        for (std::size_t i = 0; i < pts.size(); ++i) {
            every.Take(pts[i], exact[i]);
            if (!pts[i].DrawBeam && some.Defers(pts[i].x, i, fast[i])) {
                ++deferred;
                continue;
            }
            some.Settle(eval);
            some.Take(pts[i], exact[i]);
        }
        some.Settle(eval);
        ASSERT_EQ(every.Finish(want), some.Finish(got));
        for (int k = 0; k < kEpurCount; ++k)
            for (const auto& [g, w] : {std::pair{got.Extremes[k].Max, want.Extremes[k].Max},
                                       std::pair{got.Extremes[k].Min, want.Extremes[k].Min}}) {
                ASSERT_EQ(g.x, w.x) << "kind " << k;
                ASSERT_EQ(Bits(g.Value), Bits(w.Value)) << "kind " << k;
            }
        ASSERT_EQ(got.RelDeflMax.x, want.RelDeflMax.x);
        ASSERT_EQ(Bits(got.RelDeflMax.Value), Bits(want.RelDeflMax.Value));
    }
    // The walk still passes points in double, or it tests nothing.
    EXPECT_GT(deferred, kBeams * 20);
}

}  // namespace beam
