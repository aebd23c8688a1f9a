// The selection by superposition against the selection that analyses every
// candidate in full, over random beams and every shipped catalogue, with and
// without own weight and the paired switch.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "design/selection.h"
#include "design/selection_superpose.h"
#include "design/sortament.h"
#include "tests/common/shipped_catalogues.h"

namespace beam {
namespace {

#ifdef NDEBUG
constexpr int kBeams = 60;
#else
constexpr int kBeams = 8;  // sanitizer builds
#endif

const aTAllSort& Catalogues() { return ShippedCatalogues(); }

// Loads scaled so that the selection stops anywhere in a catalogue, or not at all.
TBeamTask RandomBeam(std::mt19937& rng)
{
    const auto uni = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    const auto val = [&rng](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    TBeamTask t;
    t.U.edS = ForceUnit("kN");
    t.U.edL = LengthUnit("mm");
    t.U.decSep = '.';
    t.L = uni(1000, 18000);
    t.LeftFix = uni(0, 2);
    t.RightFix = uni(0, 1);  // a free right end needs a support: keep most beams solvable
    t.FSgn = uni(0, 1) ? 1 : -1;
    t.Progib = uni(100, 400);
    t.gC = Currency::FromRaw(uni(8000, 11000));
    const long double scale = std::pow(10.0L, val(-1, 2.5));
    for (int i = uni(0, 2); i > 0; --i) AddSupport(t, uni(1, t.L - 1));
    for (int i = uni(1, 5); i > 0; --i) {
        const std::int32_t a = uni(0, t.L - 1), b = uni(a + 1, t.L);
        switch (uni(0, 3)) {
        case 0: AddLoad(t, TNagrType::ntF, -scale * val(0, 3), 0, a, 0); break;
        case 1: AddLoad(t, TNagrType::ntM, scale * val(-2, 2), 0, a, 0); break;
        case 2: AddLoad(t, TNagrType::ntQ, -scale * val(0, 1), -scale * val(0, 1), a, b); break;
        default: AddLoad(t, TNagrType::ntQtr, -scale * val(0, 1), scale * val(-1, 1), a, b); break;
        }
    }
    return t;
}

TEST(SelectionBySuperposition, ChoosesAsTheFullAnalysisOfEveryCandidate)
{
    ASSERT_FALSE(Catalogues().empty());
    std::mt19937 rng(22);
    int found = 0, noneFits = 0;
    for (int n = 0; n < kBeams; ++n) {
        TBeamTask task = RandomBeam(rng);
        TSteelChoice steel;
        steel.Grade = std::uniform_int_distribution<int>(1, 8)(rng);
        for (const TAllSort& cat : Catalogues()) {
            for (int variant = 0; variant < 4; ++variant) {
                task.SelfWeight = variant & 1;
                task.Paired = variant & 2;
                SCOPED_TRACE("beam " + std::to_string(n) + " catalogue " + cat.Name + " variant " +
                             std::to_string(variant));
                BeamAnalysis a, b;
                const TSelection quick = SelectSection(task, cat, steel, "C", a, {}, TSelectionWay::Superposed);
                const TSelection full = SelectSection(task, cat, steel, "C", b, {}, TSelectionWay::OneByOne);
                ASSERT_EQ(quick.Result, full.Result);
                ASSERT_EQ(quick.GridRow, full.GridRow);
                EXPECT_EQ(quick.Viewed, full.Viewed);
                EXPECT_EQ(quick.Skipped, full.Skipped);
                EXPECT_EQ(quick.Message, full.Message);
                EXPECT_EQ(quick.Console, full.Console);
                found += full.Result == TSelection::Outcome::Found;
                noneFits += full.Result == TSelection::Outcome::NoneFits;
            }
        }
    }
    // The beams reach both ends of the catalogues.
    EXPECT_GT(found, 0);
    EXPECT_GT(noneFits, 0);
}

// The bounds never exceed what the full analysis of the candidate finds, and
// a candidate they reject fails its full checks.
TEST(SelectionBySuperposition, BoundsStayBelowTheFullChecks)
{
    std::mt19937 rng(2022);
    const TAllSort& cat = Catalogues().front();
    for (int n = 0; n < kBeams; ++n) {
        TBeamTask task = RandomBeam(rng);
        task.SelfWeight = true;
        MessageLog log;
        const std::optional<TBeamInput> input = ReadBeamInput(task, log);
        ASSERT_TRUE(input);
        const std::optional<TSuperposition> sup = TSuperposition::Of(*input, cat.Sort.front());
        if (!sup) continue;
        for (const TS& el : cat.Sort) {
            BeamAnalysis a;
            a.Run(*input, el, log);
            if (!a.HasSolution()) continue;
            SCOPED_TRACE("beam " + std::to_string(n) + " element " + el.El);
            const TSectionCheck c = CheckSection(a, 230, task.gC, task.Progib);
            const TSuperposition::Bounds b = sup->BoundsOf(el);
            EXPECT_LE(b.Sigma, c.Sigma);
            EXPECT_LE(b.Tau, c.Tau);
            EXPECT_LE(b.S, c.S);
            EXPECT_LE(b.F, c.F);
            EXPECT_GE(b.FUpper, b.F);
            EXPECT_LE(b.R, c.R);
            // Close to them as well: the bounds are the same diagrams at most of the points.
            EXPECT_GE(b.Sigma, c.Sigma * 0.9L);
            EXPECT_GE(b.F, c.F * 0.9L);
            if (SurelyInadequate(b, 230, task.gC, task.Progib)) {
                EXPECT_FALSE(c.AdequateForSelection());
            }
            // The design moment a further check reads is the full run's at every common point.
            for (const TPointMoment& m : sup->MomentsOf(el)) {
                const TEpurValue v = a.CalcM(m.x);
                const double tol = 1e-9 * (std::fabs(double(c.Sigma)) * double(el.Wx.Value()) / 1000 + 1);
                EXPECT_NEAR(m.M[0], double(v.ValueL), tol) << m.x;
                EXPECT_NEAR(m.M[1], double(v.ValueR), tol) << m.x;
            }
        }
    }
}

}  // namespace
}  // namespace beam
