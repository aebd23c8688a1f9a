// Load cases: the design and characteristic levels, and the envelope of live
// loads arranged span by span against every arrangement enumerated, against
// the plain analysis and against hand figures.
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
constexpr int kBeams = 150;
#else
constexpr int kBeams = 30;  // sanitizer builds
#endif

TLoadCase Case(const char* name, TCaseKind kind, long double gammaF, long double psi, bool bySpan)
{
    return {name, kind, Currency::FromValue(gammaF), Currency::FromValue(psi), bySpan};
}

// A random beam of up to four spans with hinges and cantilevers; its loads
// are spread over a permanent case and one or two live cases by span.
TBeamTask RandomCaseBeam(std::mt19937& rng)
{
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    const auto val = [&rng](double a, double b) {
        return static_cast<long double>(std::uniform_real_distribution<double>(a, b)(rng));
    };
    TestBeam b(uni(2000, 20000), static_cast<TEndFixing>(uni(0, 2)), static_cast<TEndFixing>(uni(0, 2)));
    TBeamTask& t = b.task;
    t.U.edL = LengthUnit("mm");
    t.FSgn = uni(0, 1) ? 1 : -1;
    t.SelfWeight = uni(0, 1) == 1;
    std::vector<std::int32_t> used;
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
    for (int i = uni(0, 1); i > 0; --i) AddHinge(t, inner());
    const int liveCases = uni(1, 2);
    t.Cases.List = {Case("Постоянная", TCaseKind::Permanent, val(1, 1.3), 1, false),
                    Case("Полезная", TCaseKind::LongTerm, val(1, 1.4), val(0.5, 1), true)};
    if (liveCases == 2) t.Cases.List.push_back(Case("Кран", TCaseKind::ShortTerm, val(1, 1.4), val(0.5, 1), true));
    t.Cases.OwnWeightGammaF = Currency::FromValue(val(1, 1.1));
    for (int i = uni(1, 6); i > 0; --i) {
        const std::int32_t a = uni(0, t.L);
        const std::int32_t e = std::min(t.L, a + uni(1, t.L));
        switch (uni(0, 3)) {
        case 0: AddLoad(t, TNagrType::ntF, val(-50, 50), 0, a, 0); break;
        case 1: AddLoad(t, TNagrType::ntM, val(-50, 50), 0, a, 0); break;
        case 2:
            if (e > a) {
                const long double q = val(-20, 20);
                AddLoad(t, TNagrType::ntQ, q, q, a, e);
            }
            break;
        default:
            if (e > a) AddLoad(t, TNagrType::ntQtr, val(-20, 20), val(-20, 20), a, e);
            break;
        }
        if (!t.Loads.empty()) t.Loads.back().Case = uni(0, liveCases);
    }
    return t;
}

// One input of several: the loads of each appended.
void Append(TBeamInput& to, const TBeamInput& from)
{
    to.Loads.insert(to.Loads.end(), from.Loads.begin(), from.Loads.end());
    to.ForceLoads.insert(to.ForceLoads.end(), from.ForceLoads.begin(), from.ForceLoads.end());
    to.MomentLoads.insert(to.MomentLoads.end(), from.MomentLoads.begin(), from.MomentLoads.end());
    to.DistLoads.insert(to.DistLoads.end(), from.DistLoads.begin(), from.DistLoads.end());
}

long double Side(const TEpurValue& v, int s) { return s == 0 ? v.ValueL : v.ValueR; }

}  // namespace

// Every arrangement of loaded span parts, each solved as one beam, lies within
// the envelope at every point, and at every point some arrangement reaches
// each bound: the superposition is exactly the enumeration's maximum.
TEST(LoadCaseEnvelope, EqualsTheEnumerationOfEveryArrangement)
{
    std::mt19937 rng(25);
    int checked = 0;
    for (int n = 0; n < kBeams; ++n) {
        const TBeamTask task = RandomCaseBeam(rng);
        TCaseAnalysis ca;
        MessageLog log;
        ca.Run(task, task.CurrentElement, log);
        if (!ca.HasSolution() || !ca.HasEnvelope()) continue;
        const std::vector<TSpanPart>& parts = ca.Parts();
        ASSERT_LE(parts.size(), 12u);
        MessageLog ignored;
        const TBeamInput base = *ReadBeamInput(task, ignored);
        // The loads that stay, at the design level.
        std::vector<long double> fixed, factor;
        for (const TLoadItem& l : base.Loads) {
            const TLoadCase& c = task.Cases.List[static_cast<std::size_t>(task.Loads[l.Row].Case)];
            fixed.push_back(c.BySpan ? 0 : CaseFactor(c, TValueLevel::Design));
        }
        const TBeamInput fixedInput = ScaledInput(base, fixed, OwnWeightFactor(task.Cases, TValueLevel::Design));
        const std::vector<TEnvelopePoint>& env = ca.DesignEnvelope();
        std::vector<TEpurValues> reachedHi(env.size()), reachedLo(env.size());
        long double scale[kEpurCount] = {};
        for (const TEnvelopePoint& e : env)
            for (int k = 0; k < epS; ++k)
                for (int s = 0; s < 2; ++s)
                    scale[k] = std::max({scale[k], std::fabs(Side(e.Hi[k], s)), std::fabs(Side(e.Lo[k], s))});
        const unsigned count = 1u << parts.size();
        for (unsigned mask = 0; mask < count; ++mask) {
            TBeamInput in = fixedInput;
            for (std::size_t p = 0; p < parts.size(); ++p) {
                if (!(mask & (1u << p))) continue;
                const TLoadCase& c = task.Cases.List[static_cast<std::size_t>(parts[p].Case)];
                std::vector<long double> only;
                for (const TLoadItem& l : base.Loads)
                    only.push_back(task.Loads[l.Row].Case == parts[p].Case ? CaseFactor(c, TValueLevel::Design) : 0);
                Append(in, ScaledInput(base, only, 0, parts[p].A, parts[p].B));
            }
            BeamAnalysis one;
            one.Run(in, task.CurrentElement, ignored);
            ASSERT_TRUE(one.HasSolution());
            for (std::size_t i = 0; i < env.size(); ++i) {
                TEpurValues v;
                one.CalcAll(env[i].x, v);
                for (int k = 0; k < epS; ++k) {
                    const long double tol = 1e-9L * (scale[k] + 1);
                    for (int s = 0; s < 2; ++s) {
                        const long double x = task.FSgn * Side(v[k], s);
                        ASSERT_LE(x, Side(env[i].Hi[k], s) + tol) << "kind " << k << " at " << env[i].x;
                        ASSERT_GE(x, Side(env[i].Lo[k], s) - tol) << "kind " << k << " at " << env[i].x;
                        if (mask == 0 || x > (s ? reachedHi[i][k].ValueR : reachedHi[i][k].ValueL))
                            (s ? reachedHi[i][k].ValueR : reachedHi[i][k].ValueL) = x;
                        if (mask == 0 || x < (s ? reachedLo[i][k].ValueR : reachedLo[i][k].ValueL))
                            (s ? reachedLo[i][k].ValueR : reachedLo[i][k].ValueL) = x;
                    }
                }
            }
            // Every span loaded is the design level as one beam.
            if (mask + 1 == count)
                for (const TEnvelopePoint& e : env)
                    for (int k = 0; k < epS; ++k) {
                        const long double tol = 1e-9L * (scale[k] + 1);
                        EXPECT_NEAR(double(one.Calc(TEpurKind(k), e.x).ValueR),
                                    double(ca.Design().Calc(TEpurKind(k), e.x).ValueR), double(tol));
                    }
        }
        for (std::size_t i = 0; i < env.size(); ++i)
            for (int k = 0; k < epS; ++k) {
                const long double tol = 1e-9L * (scale[k] + 1);
                for (int s = 0; s < 2; ++s) {
                    EXPECT_NEAR(double(Side(reachedHi[i][k], s)), double(Side(env[i].Hi[k], s)), double(tol));
                    EXPECT_NEAR(double(Side(reachedLo[i][k], s)), double(Side(env[i].Lo[k], s)), double(tol));
                }
            }
        ++checked;
    }
    EXPECT_GT(checked, kBeams / 4);  // the generator must give envelopes to check
}

// Cases at face value and without arrangement change nothing, to the last
// bit: both levels are the plain analysis.
TEST(LoadCaseLevels, FaceValueCasesGiveThePlainAnalysis)
{
    std::mt19937 rng(2025);
    for (int n = 0; n < kBeams; ++n) {
        TBeamTask task = RandomCaseBeam(rng);
        BeamAnalysis plain;
        MessageLog log;
        plain.RunExecute(task, log);
        for (TLoadCase& c : task.Cases.List) c = Case("П", TCaseKind::Permanent, 1, 1, false);
        task.Cases.OwnWeightGammaF = Currency::FromValue(1);
        TCaseAnalysis ca;
        ca.Run(task, task.CurrentElement, log);
        ASSERT_EQ(ca.HasSolution(), plain.HasSolution());
        if (!plain.HasSolution()) continue;
        for (const BeamAnalysis* level : {&ca.Design(), &ca.Characteristic()}) {
            ASSERT_EQ(level->Solution().InitParams, plain.Solution().InitParams);
            ASSERT_EQ(level->Diagrams().SwchPoints, plain.Diagrams().SwchPoints);
        }
        for (int k = 0; k < kEpurCount; ++k) {
            EXPECT_EQ(ca.Checked().Extremes[k].Max, plain.Diagrams().Extremes[k].Max);
            EXPECT_EQ(ca.Checked().Extremes[k].Min, plain.Diagrams().Extremes[k].Min);
        }
        EXPECT_EQ(ca.Checked().RelDeflMax, plain.Diagrams().RelDeflMax);
    }
}

// Strength reads the design level, the deflection the characteristic one: a
// propped cantilever (clamped left, pinned right) under q with gammaF = 1,2
// has the clamp moment 1,2*q*l^2/8, and the deflection of q itself.
TEST(LoadCaseLevels, ProppedCantileverUnderAFactoredLoad)
{
    TestBeam plain(6000, efClamped, efPinned);
    plain.Q(0, 6000, -10).Run();
    TBeamTask task = plain.task;
    task.Cases.List = {Case("Полезная", TCaseKind::LongTerm, 1.2, 1, false)};
    TCaseAnalysis ca;
    MessageLog log;
    ca.Run(task, task.CurrentElement, log);
    ASSERT_TRUE(ca.HasSolution());
    const double ql2 = 10 * 6 * 6;
    EXPECT_NEAR(double(ca.Checked().Extremes[epM].Min.Value), -1.2 * ql2 / 8, 1e-9);
    EXPECT_EQ(ca.Checked().Extremes[epM].Min.x, 0);
    // The design level's stress is sigma of the factored moment.
    EXPECT_NEAR(double(ca.Checked().Extremes[epN].Min.Value), -1.2 * ql2 / 8 * 1000 / 100, 1e-6);
    EXPECT_EQ(ca.Checked().Extremes[epP].Min, plain.Diag().Extremes[epP].Min);
    EXPECT_EQ(ca.Checked().RelDeflMax, plain.Diag().RelDeflMax);
    // q*l^4/(185*EI) closed form for the largest deflection, rounded: 0,0054161.
    EXPECT_NEAR(double(ca.Checked().Extremes[epP].Min.Value), -0.0054161 * 10 * 1296 / 2060 * 1000, 0.05);
}

// An equal three-span continuous beam, l = 6 m, dead g = 10 kN/m (gammaF
// 1,05) and live p = 20 kN/m by span (gammaF 1,2). By the three-moment
// equation, with loads w1, w2, w3 on the spans, the support moments are
// M_B = -(4 w1 + 3 w2 - w3) l^2 / 60 and M_C = -(4 w3 + 3 w2 - w1) l^2 / 60;
// the tabulated coefficients of a fully loaded three-span beam, 0,080 and
// 0,025 in the spans and -0,100 over the supports ("Civil Engineering
// Formulas", Table 2.1), and the live load on two spans to one side, R1 =
// 0,383 w l, M = 0,0735 w l^2 in the first span, -0,0333 w l^2 over the far
// support (piping-designer.com, "Three Span Continuous Beam - Equal Spans,
// Uniform Load on Two Spans to One Side"), follow from them.
TEST(LoadCaseEnvelope, ThreeEqualSpansAgainstTheTextbookCoefficients)
{
    TestBeam b(18000, efPinned, efPinned);
    b.Support(6000).Support(12000).Q(0, 18000, -10).Q(0, 18000, -20);
    TBeamTask& t = b.task;
    t.Cases.List = {Case("Постоянная", TCaseKind::Permanent, 1.05, 1, false),
                    Case("Полезная", TCaseKind::LongTerm, 1.2, 1, true)};
    t.Loads[1].Case = 1;
    TCaseAnalysis ca;
    ca.Run(t, t.CurrentElement, b.log);
    ASSERT_TRUE(ca.HasSolution());
    ASSERT_EQ(ca.Parts().size(), 3u);
    const double l2 = 36, g = 10 * 1.05, p = 20 * 1.2;
    const auto mb = [&](double w1, double w2, double w3) { return -(4 * w1 + 3 * w2 - w3) * l2 / 60; };
    // Over support B: the dead load everywhere, the live load on spans 1 and 2.
    EXPECT_NEAR(double(ca.LoAt(epM, 6000).ValueR), mb(g, g, g) + mb(p, p, 0), 1e-9);
    EXPECT_NEAR(mb(g, g, g), -0.100 * g * l2, 1e-9);
    EXPECT_NEAR(mb(p, p, 0), -0.1167 * p * l2, 0.001 * p * l2);
    // The first span's largest moment: live load on spans 1 and 3; its end
    // shear R gives R^2 / 2w at the zero of the shear.
    const double w = g + p;
    const double R = w * 6 / 2 + (mb(g, g, g) + mb(p, 0, p)) / 6;
    const TExtreme& m = ca.Checked().Extremes[epM];
    // Taken at the evaluation points (1/500 of the beam apart): within 1e-4.
    EXPECT_NEAR(double(m.Max.Value), R * R / (2 * w), 1e-4 * R * R / (2 * w));
    EXPECT_LE(m.Max.Value, (0.080 * g + 0.101 * p) * l2 + 0.05);  // each at its own point: a bound
    EXPECT_NEAR(double(m.Min.Value), mb(g, g, g) + mb(p, p, 0), 1e-9);
    // The middle span: live load alone on it (0,075) and on the outer spans only (-0,050).
    EXPECT_NEAR(double(ca.HiAt(epM, 9000).ValueR), 0.025 * g * l2 + (0.125 + mb(0, 1, 0) / l2) * p * l2, 1e-9);
    EXPECT_NEAR(double(ca.LoAt(epM, 9000).ValueR), 0.025 * g * l2 + mb(1, 0, 1) / l2 * p * l2, 1e-9);
    EXPECT_NEAR(mb(0, 1, 0) / l2, -0.05, 1e-12);
    // The loaded spans named at the governing extremes.
    for (const TGoverning& gv : ca.Governing()) {
        if (gv.Kind != epM) continue;
        std::vector<int> spans;
        for (const TSpanPart& part : gv.Loaded) spans.push_back(part.Span);
        if (gv.Max)
            EXPECT_EQ(spans, (std::vector<int>{0, 2}));
        else
            EXPECT_TRUE(spans == (std::vector<int>{0, 1}) || spans == (std::vector<int>{1, 2}));
    }
    // The deflection is checked under the characteristic loads: g + p on the
    // spans that do most harm, not the factored ones.
    TCaseAnalysis face;
    TBeamTask unfactored = t;
    for (TLoadCase& c : unfactored.Cases.List) c.GammaF = Currency::FromValue(1);
    face.Run(unfactored, t.CurrentElement, b.log);
    EXPECT_NEAR(double(ca.Checked().Extremes[epP].Min.Value), double(face.Checked().Extremes[epP].Min.Value), 1e-12);
    EXPECT_EQ(ca.Checked().RelDeflMax, face.Checked().RelDeflMax);
}

TEST(LoadCaseValues, RefusedFactors)
{
    struct Row {
        long double gammaF, psi;
        bool ok;
    } rows[] = {{1, 1, true}, {1.2, 0.0001, true}, {0.9999, 1, false}, {1, 0, false}, {1, 1.0001, false},
                {1, -0.5, false}};
    for (const Row& r : rows)
        EXPECT_EQ(CheckLoadCase(Case("A", TCaseKind::Permanent, r.gammaF, r.psi, false)).empty(), r.ok)
            << double(r.gammaF) << " " << double(r.psi);
}

// A load whose case the task does not have gives no results, not the face value.
TEST(LoadCaseLevels, UnknownCaseIsAnError)
{
    TestBeam b(6000, efPinned, efPinned);
    b.Q(0, 6000, -10);
    b.task.Cases.List = {Case("A", TCaseKind::Permanent, 1, 1, false)};
    b.task.Loads[0].Case = 3;
    TCaseAnalysis ca;
    ca.Run(b.task, b.task.CurrentElement, b.log);
    EXPECT_FALSE(ca.HasSolution());
    ASSERT_FALSE(b.log.empty());
    EXPECT_EQ(b.log.back().Style, MsgStyle::Error);
}
