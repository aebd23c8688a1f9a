// The per-segment evaluation against the frozen evaluation that summed every
// element at every point, on many random beams: the same messages, solution
// status and evaluation points, and values equal to round-off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

#include "bench/reference/reference_analysis.h"
#include "model/analysis.h"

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
    t.U.fmt = "%1.6f";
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
long double Scale(const reference::ReferenceAnalysis& r, TEpurKind kind)
{
    long double m = 0;
    for (const TSwchPoint& p : r.Diagrams.SwchPoints) {
        const TEpurValue v = r.Calc(kind, p.x);
        m = std::max({m, std::fabs(v.ValueL), std::fabs(v.ValueR)});
    }
    return m;
}

bool Mechanism(const reference::ReferenceAnalysis& r)
{
    long double m = 0;
    for (long double v : r.Solution.InitParams) m = std::max(m, std::fabs(v));
    for (const TFM& f : r.Solution.SupportReactions) m = std::max(m, std::fabs(f.Value));
    for (const TFM& f : r.Solution.HingeJumps) m = std::max(m, std::fabs(f.Value));
    return m > 1e12L;
}

TEST(Differential, RandomBeamsMatchTheSummingEvaluation)
{
    std::mt19937 rng(20261215);
    int solved = 0, pointsDiffer = 0, mechanisms = 0;
    for (int n = 0; n < kBeams; ++n) {
        const TBeamTask task = RandomBeam(rng);
        SCOPED_TRACE("beam " + std::to_string(n) + ": " + Describe(task));
        reference::ReferenceAnalysis before;
        BeamAnalysis after;
        MessageLog logBefore, logAfter;
        before.RunExecute(task, logBefore);
        after.RunExecute(task, logAfter);
        ASSERT_EQ(logAfter, logBefore);
        ASSERT_EQ(after.HasSolution(), before.HasSolution());
        if (!after.HasSolution()) continue;
        // A mechanism the restraint count lets through is solved on a pivot of
        // rounding residue: its unknowns are huge and its diagrams are noise in
        // both evaluations.
        if (Mechanism(before)) {
            ++mechanisms;
            continue;
        }
        ++solved;

        const auto& pa = after.Diagrams().SwchPoints;
        // Below 500 mm the old samples repeated; they merge now.
        std::vector<TSwchPoint> pb = before.Diagrams.SwchPoints;
        pb.erase(std::unique(pb.begin(), pb.end(), [](const TSwchPoint& a, const TSwchPoint& b) { return a.x == b.x; }),
                 pb.end());
        // Where a diagram is zero in exact arithmetic on one side of a point (a
        // moment at a hinge, a free end, a load standing on a support) the old
        // sums left round-off whose sign decided the crossing; the diagrams now
        // read exactly zero there, and a zero reached is a change of sign. Any
        // other difference is a fault.
        if (pa != pb) {
            ++pointsDiffer;
            ASSERT_EQ(pa.size(), pb.size());
            for (std::size_t j = 0; j < pa.size(); ++j) {
                if (pa[j].x != pb[j].x) {
                    // An interpolation that lands on a half millimetre in exact
                    // arithmetic (a linear shear, symmetric about its zero) is
                    // rounded by its round-off: one millimetre either way.
                    ASSERT_EQ(std::abs(pa[j].x - pb[j].x), 1) << "a crossing moved";
                    ASSERT_FALSE(pa[j].DrawBeam || pb[j].DrawBeam);
                    ASSERT_TRUE(pa[j].ZeroQ == pb[j].ZeroQ && pa[j].ZeroM == pb[j].ZeroM && pa[j].ZeroU == pb[j].ZeroU);
                    continue;
                }
                ASSERT_EQ(pa[j].DrawBeam, pb[j].DrawBeam);
                const bool differs[3] = {pa[j].ZeroQ != pb[j].ZeroQ, pa[j].ZeroM != pb[j].ZeroM,
                                         pa[j].ZeroU != pb[j].ZeroU};
                const TEpurKind kinds[3] = {epQ, epM, epU};
                for (int z = 0; z < 3; ++z) {
                    if (!differs[z]) continue;
                    const TEpurValue v = after.Calc(kinds[z], pa[j].x);
                    EXPECT_TRUE(v.ValueL == 0 || v.ValueR == 0)
                        << "flag " << z << " differs at x " << pa[j].x << " where the diagram is not zero";
                }
            }
        }
        for (int k = 0; k < kEpurCount; ++k) {
            const TEpurKind kind = static_cast<TEpurKind>(k);
            // A diagram that is round-off only (a load standing on a support)
            // is compared against a floor far below any shown digit.
            const long double tol = 1e-12L * Scale(before, kind) + 1e-15L;
            for (const TSwchPoint& p : pb) {
                const TEpurValue va = after.Calc(kind, p.x), vb = before.Calc(kind, p.x);
                ASSERT_NEAR(double(va.ValueL), double(vb.ValueL), double(tol)) << "kind " << k << " x " << p.x;
                ASSERT_NEAR(double(va.ValueR), double(vb.ValueR), double(tol)) << "kind " << k << " x " << p.x;
            }
            const TExtreme& ea = after.Diagrams().Extremes[k];
            const TExtreme& eb = before.Diagrams.Extremes[k];
            EXPECT_NEAR(double(ea.Max.Value), double(eb.Max.Value), double(tol)) << "kind " << k;
            EXPECT_NEAR(double(ea.Min.Value), double(eb.Min.Value), double(tol)) << "kind " << k;
        }
        for (std::size_t j = 0; j < before.Solution.SupportReactions.size(); ++j)
            ASSERT_EQ(after.Solution().SupportReactions[j], before.Solution.SupportReactions[j]);
        ASSERT_EQ(after.Solution().InitParams, before.Solution.InitParams);
    }
    EXPECT_GT(solved, kBeams / 2);
    // Exact zeros on one side of a point are rare among random beams.
    EXPECT_LT(pointsDiffer, solved / 10);
    std::printf("%d of %d solved beams: a crossing flag decided by round-off before; %d mechanisms skipped\n",
                pointsDiffer, solved, mechanisms);
}

}  // namespace
}  // namespace beam
