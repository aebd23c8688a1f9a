// The per-segment evaluation against the plain sums over every element, fed
// by the same solution, on many random beams: values equal to round-off at
// every evaluation point, the extremes those of the points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

#include "model/analysis.h"
#include "tests/reference/naive_values.h"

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

}  // namespace
}  // namespace beam
