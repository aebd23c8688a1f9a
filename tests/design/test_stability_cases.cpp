// The stability check by load cases: at the design level, and with live
// loads by span in their worst arrangement. The expected values come from
// plain analyses of tasks whose loads are typed already multiplied, one task
// per arrangement.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "design/stability.h"
#include "model/analysis.h"
#include "model/envelope.h"

namespace beam {
namespace {

Currency Cur(long double v) { return Currency::FromValue(v); }

TS Beam27()
{
    TS el{"", "27", Cur(31.5), Cur(5010), Cur(371), Cur(210), Cur(6)};
    el.Weak = {Cur(270), Cur(125), Cur(9.8), Cur(260), Cur(11), Cur(0), Cur(11.3162)};
    return el;
}

TLoadCase Case(const char* name, TCaseKind kind, long double gammaF, long double psi, bool bySpan)
{
    return {name, kind, Cur(gammaF), Cur(psi), bySpan};
}

struct Load {
    TNagrType kind;
    long double vn, vk;
    std::int32_t xn, xk;
    int span;  // -1: a permanent load
};

// The beam of a random trial: its geometry, the permanent and live loads.
struct Beam {
    std::int32_t L = 0;
    int left = 1, right = 1;
    std::vector<std::int32_t> supports;
    std::vector<Load> loads;
    TLateralRestraint restraint;
};

TBeamTask TaskOf(const Beam& b)
{
    TBeamTask t;
    t.U.Decimals = 6;  // the loads typed already multiplied keep their digits
    t.L = b.L;
    t.LeftFix = b.left;
    t.RightFix = b.right;
    for (const std::int32_t s : b.supports) AddSupport(t, s);
    t.Restraint = b.restraint;
    t.CurrentElement = Beam27();
    return t;
}

// A mesh fine enough that the nodes of loads left off do not matter.
constexpr int kFine = 64;

double PlainRatio(const TBeamTask& t)
{
    MessageLog log;
    BeamAnalysis a;
    a.RunExecute(t, log);
    EXPECT_TRUE(a.HasSolution());
    TStabilityInput in = StabilityInputOf(a, t.Restraint, 240, t.gC);
    in.Elements = kFine;
    const TStabilityCheck c = CheckStability(in);
    EXPECT_EQ(c.What, TStabilityCheck::Status::Checked);
    return static_cast<double>(c.Ratio);
}

// Without spans to arrange the check reads the design level: the same as
// the loads typed times gammaF·psi.
TEST(StabilityByCases, ReadsTheDesignLevel)
{
    Beam b;
    b.L = 9000;
    b.supports = {6000};
    b.right = 2;
    b.loads = {{TNagrType::ntQ, -8, -8, 0, 9000, -1}, {TNagrType::ntF, -15, 0, 9000, 0, -1}};
    TBeamTask byCases = TaskOf(b);
    byCases.Cases.List = {Case("Постоянная", TCaseKind::Permanent, 1.3L, 0.9L, false)};
    TBeamTask typed = TaskOf(b);
    for (const Load& l : b.loads) {
        AddLoad(byCases, l.kind, l.vn, l.vk, l.xn, l.xk);
        AddLoad(typed, l.kind, l.vn * 1.17L, l.vk * 1.17L, l.xn, l.xk);
    }
    TCaseAnalysis ca;
    MessageLog log;
    ca.Run(byCases, byCases.CurrentElement, log);
    ASSERT_TRUE(ca.HasSolution());
    TStabilityInput in = StabilityInputOf(ca, byCases.Restraint, 240, byCases.gC);
    in.Elements = kFine;
    EXPECT_NEAR(static_cast<double>(CheckStability(in).Ratio), PlainRatio(typed), 1e-9);
    EXPECT_FALSE(CheckStability(in).Arranged);
}

// Random beams with up to six parts of a live load by span: no arrangement,
// each analysed as a plain task of its own, gives a larger stability ratio
// than the one reported, and the arrangement reported gives that ratio.
TEST(StabilityByCases, NoArrangementIsWorseThanTheOneReported)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> spanCount(2, 4), len(30, 70), coin(0, 2), level(0, 2);
    std::uniform_real_distribution<double> value(5, 30);
    int arranged = 0;
    for (int trial = 0; trial < 24; ++trial) {
        Beam b;
        const int n = spanCount(rng);
        std::vector<std::int32_t> ends{0};
        for (int i = 0; i < n; ++i) ends.push_back(ends.back() + 100 * len(rng));
        const bool overhang = coin(rng) == 0;
        if (overhang) ends.push_back(ends.back() + 100 * (len(rng) / 3));
        b.L = ends.back();
        b.supports.assign(ends.begin() + 1, ends.end() - 1);
        b.left = coin(rng) == 0 ? 0 : 1;
        b.right = overhang ? 2 : (coin(rng) == 0 ? 0 : 1);
        b.restraint.Level = static_cast<TLoadLevel>(level(rng));
        if (coin(rng) == 0) {
            b.restraint.Kind = TRestraintKind::AtPoints;
            b.restraint.Points = {(ends[0] + ends[1]) / 2};
        }
        b.loads.push_back({TNagrType::ntQ, -3, -3, 0, b.L, -1});
        for (std::size_t s = 0; s + 1 < ends.size(); ++s) {
            const std::int32_t a = ends[s], e = ends[s + 1];
            const long double v = -value(rng);
            switch (coin(rng)) {
            case 0: b.loads.push_back({TNagrType::ntF, 2 * v, 0, a + (e - a) / 3, 0, static_cast<int>(s)}); break;
            case 1: b.loads.push_back({TNagrType::ntQ, v, v, a, e, static_cast<int>(s)}); break;
            default: break;
            }
        }
        std::vector<int> spans;  // those with a live load
        for (const Load& l : b.loads)
            if (l.span >= 0) spans.push_back(l.span);
        if (spans.empty()) continue;
        ++arranged;

        const long double gPerm = 1.1L, gLive = 1.2L, psi = trial % 2 ? 0.9L : 1;
        TBeamTask byCases = TaskOf(b);
        byCases.Cases.List = {Case("Постоянная", TCaseKind::Permanent, gPerm, 1, false),
                              Case("Полезная", TCaseKind::ShortTerm, gLive, psi, true)};
        for (const Load& l : b.loads) {
            AddLoad(byCases, l.kind, l.vn, l.vk, l.xn, l.xk);
            byCases.Loads.back().Case = l.span >= 0 ? 1 : 0;
        }
        TCaseAnalysis ca;
        MessageLog log;
        ca.Run(byCases, byCases.CurrentElement, log);
        ASSERT_TRUE(ca.HasSolution()) << trial;
        TStabilityInput in = StabilityInputOf(ca, b.restraint, 240, byCases.gC);
        in.Elements = kFine;
        const TStabilityCheck reported = CheckStability(in);
        ASSERT_EQ(reported.What, TStabilityCheck::Status::Checked);
        EXPECT_TRUE(reported.Arranged);

        const auto ratioOf = [&](const std::set<int>& loaded) {
            TBeamTask t = TaskOf(b);
            for (const Load& l : b.loads) {
                if (l.span >= 0 && !loaded.count(l.span)) continue;
                const long double f = l.span >= 0 ? gLive * psi : gPerm;
                AddLoad(t, l.kind, l.vn * f, l.vk * f, l.xn, l.xk);
            }
            return PlainRatio(t);
        };
        double worst = 0;
        for (unsigned mask = 0; mask < (1u << spans.size()); ++mask) {
            std::set<int> loaded;
            for (std::size_t i = 0; i < spans.size(); ++i)
                if (mask & (1u << i)) loaded.insert(spans[i]);
            worst = std::max(worst, ratioOf(loaded));
        }
        EXPECT_LE(worst, static_cast<double>(reported.Ratio) * (1 + 1e-6)) << trial;
        std::set<int> named;
        for (const TSpanPart& p : reported.Loaded) named.insert(p.Span);
        EXPECT_NEAR(ratioOf(named), static_cast<double>(reported.Ratio), 1e-6 * static_cast<double>(reported.Ratio))
            << trial;
    }
    EXPECT_GE(arranged, 15);
}

}  // namespace
}  // namespace beam
