// The per-segment evaluation against the plain sums over every element, fed
// by the same solution, on many random beams: values equal to round-off at
// every evaluation point, the extremes those of the points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>

#include "model/analysis.h"
#include "model/diagramwalk.h"
#include "bench/typical_beams.h"
#include "tests/reference/naive_values.h"
#include "tests/reference/walk_before.h"

namespace beam {
namespace {

#ifdef NDEBUG
constexpr int kBeams = 3000;
#else
constexpr int kBeams = 300;  // sanitizer builds
#endif

TBeamTask RandomBeam(std::mt19937& rng)
{
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    const auto val = [&rng](long double a, long double b) {
        return static_cast<long double>(std::uniform_real_distribution<double>(double(a), double(b))(rng));
    };
    TBeamTask t;
    t.U.edS = ForceUnit("kN");
    t.U.edL = LengthUnit("mm");
    t.U.decSep = '.';
    t.U.Decimals = 6;
    t.L = uni(300, 30000);
    t.LeftFix = uni(0, 2);
    t.RightFix = uni(0, 2);
    t.FSgn = uni(0, 1) ? 1 : -1;
    t.SelfWeight = uni(0, 1) == 1;
    t.CurrentElement = {"",
                        "",
                        Currency::FromValue(val(10, 100)),
                        Currency::FromValue(val(500, 20000)),
                        Currency::FromValue(val(50, 1000)),
                        Currency::FromValue(val(30, 600)),
                        Currency::FromValue(val(4, 12))};
    std::vector<std::int32_t> used;
    const auto inner = [&]() {
        for (;;) {
            const std::int32_t x = uni(1, t.L - 1);
            if (std::find(used.begin(), used.end(), x) == used.end()) {
                used.push_back(x);
                return x;
            }
        }
    };
    for (int i = uni(0, 4); i > 0; --i) AddSupport(t, inner());
    for (int i = uni(0, 2); i > 0; --i) AddHinge(t, inner());
    for (int i = uni(0, 8); i > 0; --i) {
        // Loads may stand on supports, hinges, ends and on each other.
        const bool onPoint = uni(0, 3) == 0 && !used.empty();
        const std::int32_t a = onPoint ? used[uni(0, int(used.size()) - 1)] : uni(0, t.L);
        const std::int32_t b = std::min(t.L, a + uni(1, t.L));
        switch (uni(0, 3)) {
        case 0: AddLoad(t, TNagrType::ntF, val(-50, 50), 0, a, 0); break;
        case 1: AddLoad(t, TNagrType::ntM, val(-50, 50), 0, a, 0); break;
        case 2:
            if (b > a) {
                const long double q = val(-20, 20);
                AddLoad(t, TNagrType::ntQ, q, q, a, b);
            }
            break;
        default:
            if (b > a) AddLoad(t, TNagrType::ntQtr, val(-20, 20), val(-20, 20), a, b);
            break;
        }
    }
    return t;
}

std::string Describe(const TBeamTask& t)
{
    std::ostringstream s;
    s << "L=" << t.L << " fix=" << t.LeftFix << "/" << t.RightFix << " FSgn=" << t.FSgn << " own=" << t.SelfWeight
      << " supports:";
    for (const auto& x : t.Supports) s << ' ' << x;
    s << " hinges:";
    for (const auto& x : t.Hinges) s << ' ' << x;
    s << " loads:";
    for (const auto& r : t.Loads)
        s << " [" << r.ImageIndex << ' ' << r.Caption << " @" << r.SubItems[0] << ".." << r.SubItems[1] << ']';
    return s.str();
}

// The magnitudes a diagram reaches, to judge its round-off by.
long double Scale(const naive::NaiveValues& r, const std::vector<TSwchPoint>& points, TEpurKind kind)
{
    long double m = 0;
    for (const TSwchPoint& p : points) {
        const TEpurValue v = r.Calc(kind, p.x);
        m = std::max({m, std::fabs(v.ValueL), std::fabs(v.ValueR)});
    }
    return m;
}

bool Mechanism(const BeamAnalysis& a)
{
    long double m = 0;
    for (long double v : a.Solution().InitParams) m = std::max(m, std::fabs(v));
    for (const TFM& f : a.Solution().SupportReactions) m = std::max(m, std::fabs(f.Value));
    for (const TFM& f : a.Solution().HingeJumps) m = std::max(m, std::fabs(f.Value));
    return m > 1e12L;
}

TEST(Differential, RandomBeamsMatchThePlainSums)
{
    std::mt19937 rng(20261215);
    int solved = 0;
    for (int n = 0; n < kBeams; ++n) {
        const TBeamTask task = RandomBeam(rng);
        SCOPED_TRACE("beam " + std::to_string(n) + ": " + Describe(task));
        BeamAnalysis a;
        MessageLog log;
        a.RunExecute(task, log);
        // A mechanism the restraint count lets through is solved on a pivot of
        // rounding residue: its unknowns are huge and its diagrams are noise.
        if (!a.HasSolution() || Mechanism(a)) continue;
        ++solved;
        const naive::NaiveValues ref(a);
        const std::vector<TSwchPoint>& pts = a.Diagrams().SwchPoints;
        for (int k = 0; k < kEpurCount; ++k) {
            const TEpurKind kind = static_cast<TEpurKind>(k);
            // A diagram that is round-off only (a load standing on a support)
            // is compared against a floor far below any shown digit.
            const long double tol = 1e-12L * Scale(ref, pts, kind) + 1e-15L;
            // The extremes are read in the sign convention of the axis; the
            // resultant stress has no sign.
            const long double sg = kind == epS ? 1 : task.FSgn;
            long double top = -INFINITY, bottom = INFINITY;
            for (const TSwchPoint& p : pts) {
                const TEpurValue va = a.Calc(kind, p.x), vb = ref.Calc(kind, p.x);
                ASSERT_NEAR(double(va.ValueL), double(vb.ValueL), double(tol)) << "kind " << k << " x " << p.x;
                ASSERT_NEAR(double(va.ValueR), double(vb.ValueR), double(tol)) << "kind " << k << " x " << p.x;
                top = std::max({top, sg * vb.ValueL, sg * vb.ValueR});
                bottom = std::min({bottom, sg * vb.ValueL, sg * vb.ValueR});
            }
            // The extremes are those of the points, and stand where they are reached.
            const TExtreme& e = a.Diagrams().Extremes[k];
            EXPECT_NEAR(double(e.Max.Value), double(top), double(tol)) << "kind " << k;
            EXPECT_NEAR(double(e.Min.Value), double(bottom), double(tol)) << "kind " << k;
            for (const TFM& at : {e.Max, e.Min}) {
                const TEpurValue v = ref.Calc(kind, at.x);
                EXPECT_LE(std::min(std::fabs(sg * v.ValueL - at.Value), std::fabs(sg * v.ValueR - at.Value)), tol)
                    << "kind " << k << " extreme at " << at.x;
            }
        }
    }
    EXPECT_GT(solved, kBeams / 2);
}


// ---- The one-pass walk against the earlier several-pass walk ----------------

// The 80 bits of an extended value: equal values of another sign or pattern differ.
std::array<unsigned char, 10> Bits(long double v)
{
    std::array<unsigned char, 10> b{};
    std::memcpy(b.data(), &v, b.size());
    return b;
}

std::vector<TSwchPoint> StructuralPoints(const BeamAnalysis& a)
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
    std::vector<TSwchPoint> pts;
    for (std::int32_t x : xs) pts.push_back({x, true, false, false, false});
    return pts;
}

// The points, flags, extremes and status the earlier walk gives over the same
// value function; a run without a solution reads zero at its structural points.
void ExpectAsBefore(const BeamAnalysis& a)
{
    std::vector<TSwchPoint> pts = StructuralPoints(a);
    std::vector<TBaseValues> values(pts.size());
    const TStiffness s = StiffnessOf(a.Section(), a.Input().E);
    const bool solved = a.Solution().InitParams.size() >= 4;
    if (solved) {
        const auto at = [&a](std::int32_t x) { return a.BaseValues(x); };
        before::AddSamplesAndZeros({pts, values}, SampleCoords(a.L()), s,
                                   [&](std::int32_t x, std::size_t&, TBaseValues& out) { out = at(x); }, at);
    }
    TDiagramSet ref;
    const bool ok = before::ExtremesOf({pts, values}, s, a.FSgn(), a.L(), a.SupportCoords(), ref);
    const TDiagramSet& got = a.Diagrams();
    ASSERT_EQ(got.SwchPoints.size(), pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) ASSERT_EQ(got.SwchPoints[i], pts[i]) << "point " << i;
    for (int k = 0; k < kEpurCount; ++k) {
        for (const auto& [g, r] : {std::pair{got.Extremes[k].Max, ref.Extremes[k].Max},
                                   std::pair{got.Extremes[k].Min, ref.Extremes[k].Min}}) {
            EXPECT_EQ(g.x, r.x) << "kind " << k;
            EXPECT_EQ(Bits(g.Value), Bits(r.Value)) << "kind " << k << ": " << double(g.Value) << " " << double(r.Value);
        }
    }
    EXPECT_EQ(got.RelDeflMax.x, ref.RelDeflMax.x);
    EXPECT_EQ(Bits(got.RelDeflMax.Value), Bits(ref.RelDeflMax.Value));
    EXPECT_EQ(a.Solution().AnalysisOK, solved && ok);
}

// ---- Deferred extremes against extremes taken at every point ----------------

// One base value per point: monotone runs of every step size down to one
// unit of the last place, plateaus, returns to a value met before, values at
// and near zero, jumps.
class ValueRun {
public:
    explicit ValueRun(std::mt19937& rng) : rng_(rng) { r_ = Pick(); }
    long double Next()
    {
        if (left_-- <= 0) {
            mode_ = Uni(0, 6);
            left_ = Uni(1, 40);
            step_ = std::ldexp(static_cast<long double>(Uni(1, 1000)), Uni(-60, 0)) * Scale();
        }
        switch (mode_) {
        case 0: r_ += step_; break;
        case 1: r_ -= step_; break;
        case 2: break;  // a plateau: ties, the first met keeps the extreme
        case 3: r_ = std::nextafter(r_, Uni(0, 1) ? INFINITY : -INFINITY); break;
        case 4: r_ = seen_.empty() ? r_ : seen_[Uni(0, int(seen_.size()) - 1)]; break;
        case 5: r_ = Uni(0, 2) == 0 ? 0.0L : std::ldexp(static_cast<long double>(Uni(-5, 5)), Uni(-1100, -900)); break;
        default: r_ = Pick(); break;
        }
        seen_.push_back(r_);
        return r_;
    }

private:
    int Uni(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    long double Scale() { return std::ldexp(1.0L, Uni(-10, 20)); }
    long double Pick() { return (Uni(0, 1) ? 1 : -1) * Scale() * std::uniform_real_distribution<double>(0.5, 1)(rng_); }

    std::mt19937& rng_;
    long double r_ = 0, step_ = 0;
    int mode_ = 0, left_ = 0;
    std::vector<long double> seen_;
};

// A double near v (off by up to two units of the last place) and a true bound
// on its distance, at times the distance itself.
void NearDouble(std::mt19937& rng, long double v, double& d, double& bound)
{
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    d = static_cast<double>(v);
    for (int k = uni(-2, 2); k != 0; k += k > 0 ? -1 : 1) d = std::nextafter(d, k > 0 ? INFINITY : -INFINITY);
    bound = walk::Above(std::fabs(d - v));
    if (uni(0, 2) == 0) bound *= 1 + uni(1, 8);
}

TEST(Differential, DeferredExtremesAreThoseOfEveryPoint)
{
    std::mt19937 rng(20261218);
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    long deferred = 0;
    for (int n = 0; n < kBeams; ++n) {
        const std::int32_t L = uni(1000, 40000);
        std::vector<std::int32_t> supports;
        for (int i = uni(0, 3); i > 0; --i) supports.push_back(uni(1, L - 1));
        std::sort(supports.begin(), supports.end());
        supports.erase(std::unique(supports.begin(), supports.end()), supports.end());
        const std::int32_t FSgn = uni(0, 1) ? 1 : -1;
        // Without E every factor but those of M and Q is zero.
        const TStiffness s = StiffnessOf(bench::BaseTask(L).CurrentElement, uni(0, 5) == 0 ? 0 : 206000);
        ValueRun Y(rng), T(rng), M(rng), Q(rng);

        std::vector<TSwchPoint> pts;
        std::vector<TBaseValues> exact;
        std::vector<TSegmentTable::Fast> fast;
        for (std::int32_t x = 0; x <= L; x += uni(1, L / 50)) {
            const bool structural = x == 0 || uni(0, 15) == 0 ||
                std::binary_search(supports.begin(), supports.end(), x);
            TBaseValues b;
            b.Y = Y.Next();
            b.T[0] = b.T[1] = T.Next();
            b.M[0] = b.M[1] = M.Next();
            b.Q[0] = b.Q[1] = Q.Next();
            if (structural) {  // jumps
                b.T[1] = T.Next();
                b.M[1] = M.Next();
                b.Q[1] = Q.Next();
            }
            TSegmentTable::Fast f;
            NearDouble(rng, b.Y, f.Y, f.BY);
            NearDouble(rng, b.T[0], f.T, f.BT);
            NearDouble(rng, b.M[0], f.M, f.BM);
            NearDouble(rng, b.Q[0], f.Q, f.BQ);
            pts.push_back({x, structural, false, false, false});
            exact.push_back(b);
            fast.push_back(f);
        }
        SCOPED_TRACE("run " + std::to_string(n) + ", " + std::to_string(pts.size()) + " points");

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
        EXPECT_EQ(every.Finish(want), some.Finish(got));
        for (int k = 0; k < kEpurCount; ++k) {
            for (const auto& [g, w] : {std::pair{got.Extremes[k].Max, want.Extremes[k].Max},
                                       std::pair{got.Extremes[k].Min, want.Extremes[k].Min}}) {
                ASSERT_EQ(g.x, w.x) << "kind " << k;
                ASSERT_EQ(Bits(g.Value), Bits(w.Value)) << "kind " << k;
            }
        }
        ASSERT_EQ(got.RelDeflMax.x, want.RelDeflMax.x);
        ASSERT_EQ(Bits(got.RelDeflMax.Value), Bits(want.RelDeflMax.Value));
    }
    // Most points off the structure pass in double.
    EXPECT_GT(deferred, kBeams * 10);
}

// Mirror-symmetric beams: equal values at mirrored points make ties, where
// the first point met must keep the extreme; flat stretches make runs of them.
TBeamTask SymmetricBeam(std::mt19937& rng)
{
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    TBeamTask t = RandomBeam(rng);
    t.Supports.clear();
    t.Hinges.clear();
    t.Loads.clear();
    t.L = 2 * uni(500, 12000);
    t.RightFix = t.LeftFix;
    if (t.LeftFix == 0) AddSupport(t, uni(1, t.L / 2 - 1));
    if (uni(0, 1)) {
        const std::int32_t a = uni(1, t.L / 2 - 1);
        AddSupport(t, a);
        AddSupport(t, t.L - a);
    }
    if (uni(0, 1)) AddSupport(t, t.L / 2);
    // Without it, point forces alone: plateaus of Q and M, and a Q of zero
    // between a symmetric pair.
    const long double q = uni(-20, 20);
    if (uni(0, 2) != 0) AddLoad(t, TNagrType::ntQ, q, q, 0, t.L);
    for (int i = uni(0, 2); i > 0; --i) {
        const std::int32_t a = uni(1, t.L / 2 - 1);
        const long double f = uni(-50, 50);
        AddLoad(t, TNagrType::ntF, f, 0, a, 0);
        AddLoad(t, TNagrType::ntF, f, 0, t.L - a, 0);
    }
    return t;
}

TEST(Differential, OnePassWalkIsTheEarlierWalk)
{
    std::mt19937 rng(20261216);
    int crossings = 0;
    for (int n = 0; n < kBeams; ++n) {
        const TBeamTask task = RandomBeam(rng);
        SCOPED_TRACE("beam " + std::to_string(n) + ": " + Describe(task));
        BeamAnalysis a;
        MessageLog log;
        a.RunExecute(task, log);
        // A mechanism stops before any walk.
        if (std::any_of(log.begin(), log.end(), [](const auto& m) { return m.Text.find("Изменяемая") != std::string::npos; }))
            continue;
        ASSERT_NO_FATAL_FAILURE(ExpectAsBefore(a));
        for (const TSwchPoint& p : a.Diagrams().SwchPoints) crossings += p.ZeroQ + p.ZeroM + p.ZeroU;
        // The selection runs the same input again with other sections.
        TS other = task.CurrentElement;
        other.Jx = Currency::FromValue(other.Jx.Value() * 3);
        a.RunSection(other, log);
        ASSERT_NO_FATAL_FAILURE(ExpectAsBefore(a));
    }
    EXPECT_GT(crossings, kBeams);
    for (int n = 0; n < kBeams / 4; ++n) {
        const TBeamTask task = SymmetricBeam(rng);
        SCOPED_TRACE("symmetric beam " + std::to_string(n) + ": " + Describe(task));
        BeamAnalysis a;
        MessageLog log;
        a.RunExecute(task, log);
        if (a.HasSolution()) {
            ASSERT_NO_FATAL_FAILURE(ExpectAsBefore(a));
        }
    }
    for (const TBeamTask& task : {bench::Typical(), bench::Large(), bench::ThousandLoads()}) {
        BeamAnalysis a;
        MessageLog log;
        a.RunExecute(task, log);
        ASSERT_TRUE(a.HasSolution());
        ExpectAsBefore(a);
    }
}

}  // namespace
}  // namespace beam
