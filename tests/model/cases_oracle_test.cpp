// Load cases against expected values built here, without the helpers the
// case analysis uses to scale and cut its loads: each arrangement is an input
// of its own, its loads multiplied by gammaF * psi worked out from the raw
// factors and cut at the span ends by hand; hand figures for the two levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "model/envelope.h"
#include "tests/common/test_beam.h"

using namespace beam;
using enum TEndFixing;

namespace {

#ifdef NDEBUG
constexpr int kBeams = 40;
#else
constexpr int kBeams = 8;  // sanitizer builds
#endif

double D(long double v) { return static_cast<double>(v); }

long double Side(const TEpurValue& v, int s) { return s == 0 ? v.ValueL : v.ValueR; }

// A case from its factors as stored, ten thousandths.
TLoadCase Case(const char* name, std::int64_t gammaRaw, std::int64_t psiRaw, bool bySpan)
{
    return {name, TCaseKind::LongTerm, Currency::FromRaw(gammaRaw), Currency::FromRaw(psiRaw), bySpan};
}

// gammaF * psi from the stored integers.
long double DesignFactor(const TLoadCase& c)
{
    return static_cast<long double>(c.GammaF.raw) * static_cast<long double>(c.Psi.raw) / 1e8L;
}

// The input of `base` without loads, the own weight `own` times.
TBeamInput Empty(const TBeamInput& base, long double own)
{
    TBeamInput in = base;
    in.Loads.clear();
    in.ForceLoads.clear();
    in.MomentLoads.clear();
    in.DistLoads.clear();
    in.SelfWeight = base.SelfWeight && own != 0;
    in.SelfWeightFactor = own;
    return in;
}

// Adds load `l` taken f times; with a < b only its part on the span [a, b]: a
// point load at a support goes with the span on its left, at 0 with the first.
void Add(TBeamInput& in, const TLoadItem& l, long double f, std::int32_t a = 0, std::int32_t b = 0)
{
    TLoadItem t = l;
    if (l.Nagr == TNagrType::ntF || l.Nagr == TNagrType::ntM) {
        if (a < b && !((l.SnapN > a || (a == 0 && l.SnapN == 0)) && l.SnapN <= b)) return;
        t.ValueN = l.ValueN * f;
        in.Loads.push_back(t);
        (l.Nagr == TNagrType::ntF ? in.ForceLoads : in.MomentLoads).push_back({l.SnapN, t.ValueN});
        return;
    }
    std::int32_t xn = l.SnapN, xk = l.SnapK;
    if (a < b) {
        xn = std::max(xn, a);
        xk = std::min(xk, b);
        if (xk <= xn) return;
    }
    // The intensity along the load, kN/m, x in mm.
    const long double len = static_cast<long double>(l.SnapK - l.SnapN);
    const auto q = [&](std::int32_t x) {
        return l.ValueN + (l.ValueK - l.ValueN) * static_cast<long double>(x - l.SnapN) / len;
    };
    t.SnapN = xn;
    t.SnapK = xk;
    t.ValueN = q(xn) * f;
    t.ValueK = q(xk) * f;
    in.Loads.push_back(t);
    const long double slope = (t.ValueK - t.ValueN) / static_cast<long double>(xk - xn) * 1000;
    in.DistLoads.push_back({xn, xk, t.ValueN, t.ValueK, l.Nagr == TNagrType::ntQtr ? slope : 0});
}

std::vector<std::int32_t> Ends(const TBeamInput& in)
{
    std::vector<std::int32_t> b{0};
    for (const std::int32_t s : in.SupportCoords)
        if (s > 0 && s < in.L) b.push_back(s);
    b.push_back(in.L);
    return b;
}

// A beam of up to three spans (hinges, cantilevers, own weight) whose loads
// fall in a permanent case and one or two live cases by span; point loads
// stand on supports and ends now and then.
TBeamTask RandomCaseBeam(std::mt19937& rng)
{
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    const auto val = [&rng](double a, double b) {
        return static_cast<long double>(std::uniform_real_distribution<double>(a, b)(rng));
    };
    TestBeam b(uni(3000, 18000), static_cast<TEndFixing>(uni(0, 1)), static_cast<TEndFixing>(uni(0, 2)));
    TBeamTask& t = b.task;
    t.U.edL = LengthUnit("mm");
    t.FSgn = uni(0, 1) ? 1 : -1;
    t.SelfWeight = uni(0, 1) == 1;
    std::vector<std::int32_t> points{0, t.L};
    for (int i = uni(0, 2); i > 0; --i) {
        const std::int32_t x = uni(1, t.L - 1);
        if (std::find(points.begin(), points.end(), x) != points.end()) continue;
        AddSupport(t, x);
        points.push_back(x);
    }
    if (uni(0, 2) == 0) {
        const std::int32_t x = uni(1, t.L - 1);
        if (std::find(points.begin(), points.end(), x) == points.end()) AddHinge(t, x);
    }
    const int live = uni(1, 2);
    t.Cases.List = {Case("Постоянная", uni(10000, 13000), 10000, false),
                    Case("Полезная", uni(10000, 14000), uni(3000, 10000), true)};
    if (live == 2) t.Cases.List.push_back(Case("Кран", uni(10000, 14000), uni(3000, 10000), true));
    t.Cases.OwnWeightGammaF = Currency::FromRaw(uni(10000, 12000));
    for (int i = uni(2, 6); i > 0; --i) {
        const std::int32_t a =
            uni(0, 3) == 0 ? points[static_cast<std::size_t>(uni(0, int(points.size()) - 1))] : uni(0, t.L - 1);
        const std::int32_t e = std::min(t.L, a + uni(1, t.L));
        switch (uni(0, 3)) {
        case 0: AddLoad(t, TNagrType::ntF, val(-50, 50), 0, a, 0); break;
        case 1: AddLoad(t, TNagrType::ntM, val(-50, 50), 0, a, 0); break;
        case 2:
            if (e > a) AddLoad(t, TNagrType::ntQ, val(-20, 20), 0, a, e);
            break;
        default:
            if (e > a) AddLoad(t, TNagrType::ntQtr, val(-20, 20), val(-20, 20), a, e);
            break;
        }
        if (!t.Loads.empty()) t.Loads.back().Case = uni(0, live);
    }
    return t;
}

}  // namespace

// Every arrangement of loaded spans, each solved as a beam of its own: the
// envelope is their largest and smallest value at each of its points, its
// extremes and largest relative deflection are those of the arrangements, and
// all spans loaded is the design level; the characteristic level is the task
// at face value.
TEST(CaseOracle, EnvelopeIsTheMostOfEveryArrangementBuiltByHand)
{
    std::mt19937 rng(31);
    int checked = 0;
    for (int n = 0; n < kBeams * 3 && checked < kBeams; ++n) {
        const TBeamTask task = RandomCaseBeam(rng);
        TCaseAnalysis ca;
        MessageLog log;
        ca.Run(task, task.CurrentElement, log);
        if (!ca.HasSolution() || !ca.HasEnvelope()) continue;
        SCOPED_TRACE("beam " + std::to_string(n));
        MessageLog ignored;
        const TBeamInput base = *ReadBeamInput(task, ignored);
        const TLoadCases& cases = task.Cases;
        const auto caseOf = [&](const TLoadItem& l) -> const TLoadCase& {
            return cases.List[static_cast<std::size_t>(task.Loads[l.Row].Case)];
        };
        const long double own = static_cast<long double>(cases.OwnWeightGammaF.raw) / 1e4L;

        // The parts: each live case on each span it has loads on.
        struct Part {
            int Case;
            std::int32_t A, B;
        };
        std::vector<Part> parts;
        const std::vector<std::int32_t> ends = Ends(base);
        for (std::size_t k = 0; k < cases.List.size(); ++k) {
            if (!cases.List[k].BySpan) continue;
            for (std::size_t s = 0; s + 1 < ends.size(); ++s) {
                TBeamInput probe = Empty(base, 0);
                for (const TLoadItem& l : base.Loads)
                    if (task.Loads[l.Row].Case == static_cast<int>(k)) Add(probe, l, 1, ends[s], ends[s + 1]);
                if (!probe.Loads.empty()) parts.push_back({static_cast<int>(k), ends[s], ends[s + 1]});
            }
        }
        ASSERT_EQ(parts.size(), ca.Parts().size());
        ASSERT_LE(parts.size(), 10u);

        // All loads at face value, and at the design level.
        TBeamInput face = Empty(base, 1), design = Empty(base, own);
        for (const TLoadItem& l : base.Loads) {
            Add(face, l, 1);
            Add(design, l, DesignFactor(caseOf(l)));
        }
        BeamAnalysis faceRun, designRun;
        faceRun.Run(face, task.CurrentElement, ignored);
        designRun.Run(design, task.CurrentElement, ignored);
        ASSERT_TRUE(faceRun.HasSolution() && designRun.HasSolution());

        const std::vector<TEnvelopePoint>& envD = ca.DesignEnvelope();
        const std::vector<TEnvelopePoint>& envC = ca.CharacteristicEnvelope();
        ASSERT_EQ(envD.size(), envC.size());
        // The arrangements' most and least at each point and side, both levels.
        const std::size_t np = envD.size();
        std::vector<TEpurValues> hiD(np), loD(np), hiC(np), loC(np);
        const unsigned count = 1u << parts.size();
        for (unsigned mask = 0; mask < count; ++mask) {
            for (const bool atDesign : {true, false}) {
                TBeamInput in = Empty(base, atDesign ? own : 1);
                for (const TLoadItem& l : base.Loads) {
                    const TLoadCase& c = caseOf(l);
                    const long double f = atDesign ? DesignFactor(c) : 1;
                    if (!c.BySpan) {
                        Add(in, l, f);
                        continue;
                    }
                    for (std::size_t p = 0; p < parts.size(); ++p)
                        if ((mask & (1u << p)) && parts[p].Case == task.Loads[l.Row].Case)
                            Add(in, l, f, parts[p].A, parts[p].B);
                }
                BeamAnalysis run;
                run.Run(in, task.CurrentElement, ignored);
                ASSERT_TRUE(run.HasSolution());
                std::vector<TEpurValues>& hi = atDesign ? hiD : hiC;
                std::vector<TEpurValues>& lo = atDesign ? loD : loC;
                for (std::size_t i = 0; i < np; ++i) {
                    TEpurValues v;
                    run.CalcAll(envD[i].x, v);
                    for (int k = 0; k < epS; ++k) {
                        const long double l = task.FSgn * v[k].ValueL, r = task.FSgn * v[k].ValueR;
                        if (mask == 0) {
                            hi[i][k] = lo[i][k] = {envD[i].x, l, r};
                            continue;
                        }
                        hi[i][k].ValueL = std::max(hi[i][k].ValueL, l);
                        hi[i][k].ValueR = std::max(hi[i][k].ValueR, r);
                        lo[i][k].ValueL = std::min(lo[i][k].ValueL, l);
                        lo[i][k].ValueR = std::min(lo[i][k].ValueR, r);
                    }
                }
                // Every span loaded: the levels of the task.
                if (mask + 1 == count)
                    for (std::size_t i = 0; i < np; i += 7) {
                        const std::int32_t x = envD[i].x;
                        const BeamAnalysis& want = atDesign ? designRun : faceRun;
                        const BeamAnalysis& got = atDesign ? ca.Design() : ca.Characteristic();
                        for (int k = 0; k < kEpurCount; ++k) {
                            const long double a = got.Calc(TEpurKind(k), x).ValueR;
                            const long double w = want.Calc(TEpurKind(k), x).ValueR;
                            const long double e = run.Calc(TEpurKind(k), x).ValueR;
                            EXPECT_NEAR(D(a), D(w), 1e-9 * (std::fabs(D(w)) + 1)) << "kind " << k << " at " << x;
                            EXPECT_NEAR(D(e), D(w), 1e-9 * (std::fabs(D(w)) + 1)) << "kind " << k << " at " << x;
                        }
                    }
            }
        }

        // The bounds and their extremes.
        long double scale[kEpurCount] = {};
        for (std::size_t i = 0; i < np; ++i)
            for (int k = 0; k < epS; ++k)
                for (int s = 0; s < 2; ++s) {
                    const std::vector<TEpurValues>& hi = k == epP || k == epU ? hiC : hiD;
                    const std::vector<TEpurValues>& lo = k == epP || k == epU ? loC : loD;
                    scale[k] = std::max({scale[k], std::fabs(Side(hi[i][k], s)), std::fabs(Side(lo[i][k], s))});
                }
        long double most[kEpurCount], least[kEpurCount], rel = -1, sMost = -1, sLeast = INFINITY;
        std::fill(std::begin(most), std::end(most), -INFINITY);
        std::fill(std::begin(least), std::end(least), INFINITY);
        const TStiffness st = StiffnessOf(task.CurrentElement, task.E);
        const TDiagramFactors fac = FactorsOf(st);
        for (std::size_t i = 0; i < np; ++i) {
            const int sides = envD[i].TwoSides ? 2 : 1;
            for (int k = 0; k < epS; ++k) {
                const bool c = k == epP || k == epU;
                const TEnvelopePoint& e = c ? envC[i] : envD[i];
                const TEpurValue& h = (c ? hiC : hiD)[i][k];
                const TEpurValue& l = (c ? loC : loD)[i][k];
                const double tol = 1e-9 * D(scale[k] + 1);
                for (int s = 0; s < 2; ++s) {
                    ASSERT_NEAR(D(Side(e.Hi[k], s)), D(Side(h, s)), tol) << "kind " << k << " at " << e.x;
                    ASSERT_NEAR(D(Side(e.Lo[k], s)), D(Side(l, s)), tol) << "kind " << k << " at " << e.x;
                }
                for (int s = 0; s < sides; ++s) {
                    most[k] = std::max(most[k], Side(h, s));
                    least[k] = std::min(least[k], Side(l, s));
                }
            }
            // The resultant stress's upper bound: the largest sigma and tau together.
            for (int s = 0; s < sides; ++s) {
                const long double sig = std::max(std::fabs(Side(hiD[i][epN], s)), std::fabs(Side(loD[i][epN], s)));
                const long double tau = std::max(std::fabs(Side(hiD[i][epK], s)), std::fabs(Side(loD[i][epK], s)));
                if (fac.S) sMost = std::max(sMost, std::sqrt(sig * sig + 3 * tau * tau));
                // Its lower bound: the least magnitudes within the bounds, 0 across a change of sign.
                const auto smallest = [](long double lo, long double hi) {
                    return lo <= 0 && hi >= 0 ? 0.0L : std::min(std::fabs(lo), std::fabs(hi));
                };
                const long double sl = smallest(Side(loD[i][epN], s), Side(hiD[i][epN], s));
                const long double tl = smallest(Side(loD[i][epK], s), Side(hiD[i][epK], s));
                if (fac.S) sLeast = std::min(sLeast, std::sqrt(sl * sl + 3 * tl * tl));
            }
            // The deflection either way, against the span's length.
            const std::int32_t len = SpanLength(envD[i].x, base.L, base.SupportCoords, true);
            if (len > 0)
                rel = std::max(rel, std::max(std::fabs(hiC[i][epP].ValueL), std::fabs(loC[i][epP].ValueL)) / len);
        }
        const TDiagramSet& got = ca.Checked();
        for (int k = 0; k < epS; ++k) {
            const double tol = 1e-9 * D(scale[k] + 1);
            EXPECT_NEAR(D(got.Extremes[k].Max.Value), D(most[k]), tol) << "kind " << k;
            EXPECT_NEAR(D(got.Extremes[k].Min.Value), D(least[k]), tol) << "kind " << k;
        }
        if (fac.S) {
            EXPECT_NEAR(D(got.Extremes[epS].Max.Value), D(sMost), 1e-9 * D(sMost + 1));
            EXPECT_NEAR(D(got.Extremes[epS].Min.Value), D(sLeast), 1e-9 * D(sMost + 1));
        }
        EXPECT_NEAR(D(got.RelDeflMax.Value), D(rel), 1e-9 * D(rel) + 1e-15);

        // The parts named at an extreme, loaded with the fixed loads, give it.
        for (const TGoverning& g : ca.Governing()) {
            const bool c = g.Kind == epP || g.Kind == epU;
            TBeamInput in = Empty(base, c ? 1 : own);
            for (const TLoadItem& l : base.Loads) {
                const TLoadCase& lc = caseOf(l);
                const long double f = c ? 1 : DesignFactor(lc);
                if (!lc.BySpan) Add(in, l, f);
            }
            for (const TSpanPart& p : g.Loaded)
                for (const TLoadItem& l : base.Loads)
                    if (task.Loads[l.Row].Case == p.Case) Add(in, l, c ? 1 : DesignFactor(caseOf(l)), p.A, p.B);
            BeamAnalysis run;
            run.Run(in, task.CurrentElement, ignored);
            if (g.Kind == epS) {
                // Named by sigma's larger bound on the side where the extreme stands.
                if (!fac.S) continue;
                std::size_t i = 0;
                while (i < np && envD[i].x != g.At.x) ++i;
                ASSERT_LT(i, np);
                const TEpurValue v = run.Calc(epN, g.At.x);
                bool found = false;
                for (int s = 0; s < (envD[i].TwoSides ? 2 : 1); ++s) {
                    const double tol = 1e-9 * D(sMost + 1);
                    if (std::fabs(D(Side(envD[i].Hi[epS], s) - g.At.Value)) > tol &&
                        std::fabs(D(Side(envD[i].Lo[epS], s) - g.At.Value)) > tol)
                        continue;
                    const long double sig = std::max(std::fabs(Side(hiD[i][epN], s)), std::fabs(Side(loD[i][epN], s)));
                    found = found || std::fabs(D(std::fabs(Side(v, s)) - sig)) <= 1e-9 * D(scale[epN] + 1);
                }
                EXPECT_TRUE(found) << (g.Max ? "max" : "min") << " of S at " << g.At.x;
                continue;
            }
            const TEpurValue v = run.Calc(g.Kind, g.At.x);
            const double tol = 1e-9 * D(scale[g.Kind] + 1);
            const double off = std::min(std::fabs(D(task.FSgn * v.ValueL - g.At.Value)),
                                        std::fabs(D(task.FSgn * v.ValueR - g.At.Value)));
            EXPECT_LE(off, tol) << "kind " << g.Kind << (g.Max ? " max" : " min") << " at " << g.At.x;
        }
        ++checked;
    }
    EXPECT_EQ(checked, kBeams);  // the generator must give envelopes to check
}

// One live load by span on one span, wherever it stands (an end, a support,
// a hinge), has two arrangements: the envelope is zero and its effect, its
// design factor gammaF * psi, never twice.
TEST(CaseOracle, ASingleLiveLoadIsEitherOnOrOff)
{
    struct Load {
        TNagrType kind;
        long double vn, vk;
        std::int32_t a, b;
    };
    const Load loads[] = {
        {TNagrType::ntM, 30, 0, 6000, 0},          // on the middle support
        {TNagrType::ntM, -25, 0, 0, 0},            // on the left end
        {TNagrType::ntM, 12, 0, 15000, 0},         // on the cantilever's end
        {TNagrType::ntF, -40, 0, 12000, 0},        // on the right support
        {TNagrType::ntF, -40, 0, 9000, 0},         // on the hinge
        {TNagrType::ntM, 18, 0, 9000, 0},          // on the hinge
        {TNagrType::ntQtr, -4, 16, 6000, 12000},   // a whole span over the hinge, changing sign
        {TNagrType::ntQ, -10, -10, 12000, 15000},  // the cantilever
    };
    for (const Load& ld : loads) {
        SCOPED_TRACE(std::to_string(static_cast<int>(ld.kind)) + " at " + std::to_string(ld.a));
        // Clamped left, supports at 6 and 12 m, a hinge at 9 m, a 3 m cantilever.
        TestBeam b(15000, efClamped, efFree);
        b.Support(6000).Support(12000).Hinge(9000);
        AddLoad(b.task, ld.kind, ld.vn, ld.vk, ld.a, ld.b);
        b.task.Cases.List = {Case("Полезная", 12000, 8500, true)};
        const long double f = 1.2L * 0.85L;
        TCaseAnalysis ca;
        ca.Run(b.task, b.task.CurrentElement, b.log);
        ASSERT_TRUE(ca.HasSolution());
        ASSERT_TRUE(ca.HasEnvelope());
        b.Run();  // the load alone at face value
        ASSERT_TRUE(b.a.HasSolution());
        for (const TEnvelopePoint& e : ca.DesignEnvelope()) {
            TEpurValues v;
            b.a.CalcAll(e.x, v);
            for (int k = epM; k < epS; ++k)
                for (int s = 0; s < 2; ++s) {
                    const long double want = f * Side(v[k], s);
                    const double tol = 1e-9 * (std::fabs(D(want)) + 1);
                    EXPECT_NEAR(D(Side(e.Hi[k], s)), D(std::max(want, 0.0L)), tol) << "kind " << k << " at " << e.x;
                    EXPECT_NEAR(D(Side(e.Lo[k], s)), D(std::min(want, 0.0L)), tol) << "kind " << k << " at " << e.x;
                }
        }
        for (const TEnvelopePoint& e : ca.CharacteristicEnvelope()) {
            const long double want = b.a.CalcP(e.x).ValueL;
            EXPECT_NEAR(D(e.Hi[epP].ValueL), D(std::max(want, 0.0L)), 1e-9 * (std::fabs(D(want)) + 1)) << e.x;
            EXPECT_NEAR(D(e.Lo[epP].ValueL), D(std::min(want, 0.0L)), 1e-9 * (std::fabs(D(want)) + 1)) << e.x;
        }
    }
}

// A simply supported beam, l = 6 m: a dead load g = 10 kN/m (gammaF 1,1), a
// live force P = 20 kN at midspan (gammaF 1,2, psi 0,9) and the own weight w
// (gammaF 1,05). At midspan M = g l^2/8 + P l/4 + w l^2/8 at face value and
// 1,1 * 45 + 1,08 * 30 + 1,05 * 4,5 w at the design level; the deflection is
// taken at face value: (5 g l^4/384 + P l^3/48 + 5 w l^4/384) / EI.
TEST(CaseOracle, DesignAndCharacteristicLevelsByHand)
{
    TestBeam b(6000, efPinned, efPinned);
    b.Q(0, 6000, -10).F(3000, -20);
    b.task.SelfWeight = true;
    b.task.Cases.List = {Case("Постоянная", 11000, 10000, false), Case("Полезная", 12000, 9000, false)};
    b.task.Loads[1].Case = 1;
    b.task.Cases.OwnWeightGammaF = Currency::FromRaw(10500);
    // w by the element's mass: 20 kg/m at 101,9716 kg per kN, the force unit "kg" of the options.
    const double w = 20 / 101.9716212978;
    TCaseAnalysis ca;
    ca.Run(b.task, b.task.CurrentElement, b.log);
    ASSERT_TRUE(ca.HasSolution());
    EXPECT_FALSE(ca.HasEnvelope());
    const double mDesign = 1.1 * 45 + 1.2 * 0.9 * 30 + 1.05 * w * 4.5;
    const double mFace = 45 + 30 + w * 4.5;
    EXPECT_NEAR(D(ca.Design().CalcM(3000).ValueL), mDesign, 1e-9);
    EXPECT_NEAR(D(ca.Characteristic().CalcM(3000).ValueL), mFace, 1e-9);
    EXPECT_NEAR(D(ca.Checked().Extremes[epM].Max.Value), mDesign, 1e-9);
    // sigma = M / Wx, Wx = 100 cm3.
    EXPECT_NEAR(D(ca.Checked().Extremes[epN].Max.Value), mDesign * 10, 1e-8);
    // Deflection in mm, EI = 2060 kN*m2, downward.
    const double f = (5 * 10 * 1296.0 / 384 + 20 * 216.0 / 48 + 5 * w * 1296 / 384) / 2060 * 1000;
    EXPECT_NEAR(D(ca.Checked().Extremes[epP].Min.Value), -f, 1e-9);
    EXPECT_NEAR(D(ca.Checked().RelDeflMax.Value), f / 6000, 1e-12);
    EXPECT_EQ(ca.Checked().RelDeflMax.x, 3000);
    // The characteristic run is the task without cases.
    b.task.Cases = {};
    b.Run();
    for (std::int32_t x = 0; x <= 6000; x += 250)
        for (int k = 0; k < kEpurCount; ++k)
            EXPECT_NEAR(D(ca.Characteristic().Calc(TEpurKind(k), x).ValueR), D(b.a.Calc(TEpurKind(k), x).ValueR),
                        1e-9 * (std::fabs(D(b.a.Calc(TEpurKind(k), x).ValueR)) + 1));
}

// Three equal spans of 6 m, a live load p = 12 kN/m by span only: the first
// span deflects most with spans 1 and 3 loaded, when the three-moment
// equation gives M_B = -(4 p - p) l^2/60 = -p l^2/20. Up or down, the check
// reads whichever curve holds it.
TEST(CaseOracle, DeflectionEnvelopeReadsBothCurves)
{
    for (const std::int32_t sgn : {1, -1}) {
        for (const long double p : {-12.0L, 12.0L}) {
            SCOPED_TRACE("FSgn " + std::to_string(sgn) + " p " + std::to_string(double(p)));
            TestBeam b(18000, efPinned, efPinned);
            b.Support(6000).Support(12000).Q(0, 18000, p);
            b.task.FSgn = sgn;
            b.task.Cases.List = {Case("Полезная", 13000, 7000, true)};
            TCaseAnalysis ca;
            ca.Run(b.task, b.task.CurrentElement, b.log);
            ASSERT_TRUE(ca.HasSolution() && ca.HasEnvelope());
            // The first span as simply supported with M(l) = mb: M(x) = q x (l - x)/2
            // + mb x/l, EI y'' = -M, y(0) = y(l) = 0; its largest value at the
            // envelope's points.
            const double l = 6, EI = 2060, q = std::fabs(double(p));
            const double mb = -q * l * l / 20;
            double most = 0;
            for (const TEnvelopePoint& e : ca.CharacteristicEnvelope()) {
                if (e.x <= 0 || e.x >= 6000) continue;
                const double x = e.x / 1000.0;
                const double y = (q * (x * x * x * x / 24 - l * x * x * x / 12 + l * l * l * x / 24) +
                                  mb * (l * x / 6 - x * x * x / (6 * l))) /
                    EI * 1000;
                most = std::max(most, std::fabs(y));
            }
            EXPECT_NEAR(D(ca.Checked().RelDeflMax.Value), most / 6000, 1e-9 * most / 6000);
            const TExtreme& e = ca.Checked().Extremes[epP];
            EXPECT_NEAR(std::max(std::fabs(D(e.Max.Value)), std::fabs(D(e.Min.Value))), most, 1e-9 * most);
        }
    }
}

// A simply supported beam, l = 6 m, dead load 2,5 kN/m (M = 10 kN*m at 2
// m) and a live moment of 90 kN*m at 2 m: M jumps there from -30 to +60
// (-M0 a/l left, M0 (1 - a/l) right), so left of the point sigma's larger
// bound is the live load's negative one (10 - 30), right of it the
// positive one (10 + 60), where the resultant stress is largest. The live
// span is named for it by the side it stands on.
TEST(CaseOracle, StressExtremeNamesThePartsOfItsOwnSide)
{
    for (const std::int32_t sgn : {1, -1}) {
        SCOPED_TRACE("FSgn " + std::to_string(sgn));
        // The moment's sign that sags the beam right of it, in the analysis's convention.
        TestBeam probe(6000, efPinned, efPinned);
        probe.M(2000, 90).Run();
        const long double m0 = probe.a.CalcM(2000).ValueR > 0 ? 90 : -90;

        TestBeam b(6000, efPinned, efPinned);
        b.Q(0, 6000, -2.5).M(2000, m0);
        b.task.FSgn = sgn;
        b.task.Cases.List = {Case("Постоянная", 10000, 10000, false), Case("Полезная", 10000, 10000, true)};
        b.task.Loads[1].Case = 1;
        TCaseAnalysis ca;
        ca.Run(b.task, b.task.CurrentElement, b.log);
        ASSERT_TRUE(ca.HasSolution() && ca.HasEnvelope());
        EXPECT_NEAR(D(ca.HiAt(epM, 2000).ValueR), sgn > 0 ? 70 : -10, 1e-9);
        EXPECT_NEAR(D(ca.LoAt(epM, 2000).ValueL), sgn > 0 ? -20 : -10, 1e-9);
        for (const TGoverning& g : ca.Governing()) {
            if (g.Kind != epS || !g.Max) continue;
            EXPECT_EQ(g.At.x, 2000);
            // sigma = 70 kN*m / 100 cm3, tau of the shear 2,5 - 15 kN.
            EXPECT_NEAR(D(g.At.Value), std::sqrt(700.0 * 700 + 3 * std::pow(12.5 * 1.2, 2)), 1e-6);
            ASSERT_EQ(g.Loaded.size(), 1u);
            EXPECT_EQ(g.Loaded[0].Case, 1);
        }
    }
}

// A cantilever under a live force at its end alone: every arrangement but
// the loaded one reads zero, so one bound of each diagram is zero all along
// and its extreme is the first point met, x = 0, as in a single run.
TEST(CaseOracle, TiedBoundsKeepTheFirstPoint)
{
    for (const long double f : {-15.0L, 15.0L}) {
        TestBeam b(3000, efClamped, efFree);
        b.F(3000, f);
        b.task.Cases.List = {Case("Полезная", 12000, 10000, true)};
        TCaseAnalysis ca;
        ca.Run(b.task, b.task.CurrentElement, b.log);
        ASSERT_TRUE(ca.HasSolution() && ca.HasEnvelope());
        int zeroBounds = 0;
        for (const int k : {epM, epQ, epN, epK}) {
            bool hiZero = true, loZero = true;
            for (const TEnvelopePoint& e : ca.DesignEnvelope()) {
                hiZero = hiZero && e.Hi[k].ValueL == 0 && e.Hi[k].ValueR == 0;
                loZero = loZero && e.Lo[k].ValueL == 0 && e.Lo[k].ValueR == 0;
            }
            if (hiZero) {
                EXPECT_EQ(ca.Checked().Extremes[k].Max.x, 0) << "kind " << k;
            }
            if (loZero) {
                EXPECT_EQ(ca.Checked().Extremes[k].Min.x, 0) << "kind " << k;
            }
            zeroBounds += hiZero + loZero;
        }
        EXPECT_EQ(zeroBounds, 4);
    }
}
