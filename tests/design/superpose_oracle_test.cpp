// The selection against hand figures where its quick screening must not
// decide: elements whose deflection over the span lies within half a unit
// of n either side of the limit, where only the rounding of n tells them apart.
#include <gtest/gtest.h>

#include <cmath>

#include "design/selection.h"

namespace beam {
namespace {

Currency C(long double v) { return Currency::FromValue(v); }

// A simply supported beam, l = 6 m, q = 10 kN/m, no own weight: its largest
// deflection is 5 q l^4 / (384 EI) at midspan, so l / f = r for EI = 5 q l^3 r
// / 384 = 28,125 r kN*m2, that is Jx = 28,125 r / 2,06 cm4 with E = 206000
// MPa. M = 45 kN*m, Q = 30 kN: far within any stress limit below.
TBeamTask SimpleBeam()
{
    TBeamTask t;
    t.L = 6000;
    t.U.decSep = '.';
    AddLoad(t, TNagrType::ntQ, -10, -10, 0, 6000);
    t.Progib = 250;
    t.gC = Currency::FromRaw(8000);
    return t;
}

TS WithRatio(const char* name, long double r)
{
    return {"Тест", name, C(50), C(28.125L * r / 2.06L), C(1000), C(500), C(10)};
}

}  // namespace

// n_act = l / f rounded: 249,3 gives 249 and fails L/250, 249,7 gives 250
// and passes; the screening must not round it down. The first element is
// run in full (it gives the screening its diagrams) and fails its stresses.
TEST(SelectionOracle, DeflectionLimitIsReachedByRoundingToNearest)
{
    TAllSort cat{"Тест",
                 {{"Тест", "Слабый", C(10), C(10000), C(1), C(1), C(10)},
                  WithRatio("249,3", 249.3L),
                  WithRatio("249,7", 249.7L),
                  WithRatio("251", 251)}};
    const TBeamTask task = SimpleBeam();
    for (const TSelectionWay way : {TSelectionWay::Superposed, TSelectionWay::OneByOne}) {
        BeamAnalysis a;
        const TSelection s = SelectSection(task, cat, TSteelChoice{}, "C235", a, {}, way);
        EXPECT_EQ(s.Result, TSelection::Outcome::Found);
        EXPECT_EQ(s.GridRow, 3) << s.Viewed;
    }
    BeamAnalysis a;
    const TUtilization u = UtilizationTable(task, cat, TSteelChoice{}, a);
    ASSERT_EQ(u.Rows.size(), 4u);
    EXPECT_EQ(u.Chosen, 2);
    EXPECT_EQ(u.Rows[1].Check.NAct, 249);
    EXPECT_EQ(u.Rows[2].Check.NAct, 250);
    EXPECT_EQ(u.Rows[2].Check.DeflRatio, 1);
    EXPECT_NEAR(static_cast<double>(u.Rows[1].Check.DeflRatio), 250.0 / 249, 1e-15);
    // f at midspan, mm.
    EXPECT_NEAR(static_cast<double>(u.Rows[2].Check.F), 6000 / 249.7, 1e-6);

    // A limit of L/249 takes the first of them, with either way of looking.
    TBeamTask looser = task;
    looser.Progib = 249;
    for (const TSelectionWay way : {TSelectionWay::Superposed, TSelectionWay::OneByOne}) {
        BeamAnalysis b;
        EXPECT_EQ(SelectSection(looser, cat, TSteelChoice{}, "C235", b, {}, way).GridRow, 2);
    }
}

// Candidates whose l / f steps by a tenth through 249,5: the first whose
// rounded ratio reaches 250 is the one taken, whichever way they are looked at.
TEST(SelectionOracle, EveryTenthOfNAroundTheLimit)
{
    TAllSort cat{"Тест", {{"Тест", "Слабый", C(10), C(10000), C(1), C(1), C(10)}}};
    for (int i = 0; i <= 30; ++i) {
        const long double r = 248.55L + 0.1L * i;
        cat.Sort.push_back(WithRatio("r", r));
    }
    const TBeamTask task = SimpleBeam();
    // The first whose rounded ratio reaches 250: 249,55, the eleventh.
    for (const TSelectionWay way : {TSelectionWay::Superposed, TSelectionWay::OneByOne}) {
        BeamAnalysis a;
        const TSelection s = SelectSection(task, cat, TSteelChoice{}, "C235", a, {}, way);
        ASSERT_EQ(s.Result, TSelection::Outcome::Found);
        EXPECT_EQ(s.GridRow, 1 + 1 + 10);
    }
}

}  // namespace beam
