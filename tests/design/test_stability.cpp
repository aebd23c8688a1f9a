#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "design/selection.h"
#include "design/sortament.h"
#include "design/stability.h"
#include "design/userelement.h"
#include "model/analysis.h"

namespace beam {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

Currency Cur(long double v) { return Currency::FromValue(v); }

// No. 27 of the I-beam table (h 270, b 125, tf 9,8, tw 6, R 11, Iy 260 cm4).
TS Beam27()
{
    TS el{"", "27", Cur(31.5), Cur(5010), Cur(371), Cur(210), Cur(6)};
    el.Weak = {
        Cur(270), Cur(125), Cur(9.8), Cur(260), Cur(11), Cur(0), Cur(TorsionConstantI(270, 125, 9.8, 6, 11) / 1e4)};
    return el;
}

// A beam from a to b held by forks at its ends only.
TLtbHold Forks(long double a, long double b)
{
    const auto ia = static_cast<std::int32_t>(a), ib = static_cast<std::int32_t>(b);
    return {ia, ib, {ia, ib}, false, false, {}};
}

// Closed form for a uniform moment between forks.
long double UniformMcr(const TLtbStiffness& s, long double L)
{
    return kPi / L * std::sqrt(s.EIy * s.GIt) * std::sqrt(1 + kPi * kPi * s.EIw / (s.GIt * L * L));
}

// The three-factor formula: Mcr = C1·(π²EIy/L²)·(√(Iw/Iy + L²GIt/(π²EIy) + (C2·zg)²) − C2·zg).
long double FactorMcr(const TLtbStiffness& s, long double L, long double c1, long double c2, long double zg)
{
    const long double ncr = kPi * kPi * s.EIy / (L * L);
    const long double root = std::sqrt(s.EIw / s.EIy + L * L * s.GIt / (kPi * kPi * s.EIy) + (c2 * zg) * (c2 * zg));
    return c1 * ncr * (root - c2 * zg);
}

// Published torsion constants of rolled I-sections against the formula with
// the root radius as catalogued.
TEST(TorsionConstant, MatchesPublishedValues)
{
    struct Case {
        const char* name;
        long double h, b, tf, tw, r, it;  // mm, mm4
    };
    const Case cases[] = {
        // Flanges 124,3 x 12,1 mm, web 8,0 mm, 283 mm between the flanges:
        // J = 211000 mm4 in its data book (pont.ist/torsion-constant, which
        // also shows the plain rectangles' 185313 mm4 falling 12 % short);
        // root radius 9 mm from the same section's line (UB 305x127x42).
        {"UB 305x127x42", 307.2L, 124.3L, 12.1L, 8.0L, 9.0L, 211000},
        // The outline of 20Б1 (200 x 100, tw 5,6, tf 8,5, r 12, a root
        // radius above tf): It = 6,98 cm4 for IPE 200 in a section table of
        // EN 10365 data; with the radius cut to tf the formula gives 5,95.
        {"IPE 200", 200, 100, 8.5L, 5.6L, 12, 69800},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(static_cast<double>(TorsionConstantI(c.h, c.b, c.tf, c.tw, c.r) / c.it), 1, 0.01) << c.name;
}

TEST(TorsionConstant, FilletsAddToThePlainRectangles)
{
    // Without fillets the junction term corrects the rectangles only
    // slightly; a larger fillet adds stiffness, also beyond tf.
    const long double plain = (2 * 125 * std::pow(9.8L, 3) + (270 - 2 * 9.8L) * 216) / 3;
    long double previous = TorsionConstantI(270, 125, 9.8L, 6, 0);
    EXPECT_NEAR(static_cast<double>(previous / plain), 1, 0.05);
    for (const long double r : {2.0L, 4.0L, 8.0L, 9.8L, 11.0L, 16.0L}) {
        const long double it = TorsionConstantI(270, 125, 9.8L, 6, r);
        EXPECT_GT(it, previous) << r;
        previous = it;
    }
}

TEST(PhiB, FollowsTheRuleAroundItsBreakpoints)
{
    struct Case {
        long double phi1, phib;
    };
    const Case cases[] = {
        {0.2L, 0.2L},
        {0.85L, 0.85L},                      // still phi_1 at 0,85
        {0.8501L, 0.68L + 0.21L * 0.8501L},  // just above: 0,858521
        {1.0L, 0.89L},
        {(1 - 0.68L) / 0.21L, 1},  // 1,5238: the curve reaches 1
        {1.6L, 1},                 // capped
        {40, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(static_cast<double>(PhiB(c.phi1)), static_cast<double>(c.phib), 1e-12)
            << static_cast<double>(c.phi1);
}

// Random sections and lengths under a uniform moment: the eigenproblem
// against the closed form.
TEST(CriticalLoadFactor, UniformMomentMatchesTheClosedForm)
{
    std::mt19937 rng(24);
    std::uniform_real_distribution<double> iy(20, 3000), it(2, 200), hf(90, 900), len(1000, 15000);
    for (int i = 0; i < 40; ++i) {
        const long double e = 206000, iyv = iy(rng) * 1e4, hfv = hf(rng);
        const TLtbStiffness s{e * iyv, e / 2.6L * it(rng) * 1e4, e * iyv * hfv * hfv / 4};
        const std::int32_t L = static_cast<std::int32_t>(len(rng));
        const long double f = CriticalLoadFactor(s, Forks(0, L), [](long double) { return 1.0L; }, {});
        EXPECT_NEAR(static_cast<double>(f * 1e6 / UniformMcr(s, L)), 1, 1e-4) << i;
    }
}

TEST(CriticalLoadFactor, ConvergesWithTheMesh)
{
    const TLtbStiffness s = LtbStiffnessOf(Beam27(), 206000);
    const long double L = 6000;
    const TLtbLoads loads{{}, {{0, L, 10, 10, 135}}, {}};
    const TMomentAt m = [L](long double x) { return 10 * x * (L - x) / 2 / 1e6; };
    const long double fine = CriticalLoadFactor(s, Forks(0, L), m, loads, 128);
    long double previousError = 1;
    for (const int n : {2, 4, 8, 16, 32}) {
        const long double err = std::fabs(CriticalLoadFactor(s, Forks(0, L), m, loads, n) / fine - 1);
        EXPECT_LT(err, previousError) << n;
        previousError = err;
    }
    EXPECT_LT(previousError, 1e-4);  // the default mesh is well converged
}

// The factors C1, C2 published for a simply supported beam with forks:
// uniform load 1,13 and 0,45, central point load 1,35 and 0,59 (Steel
// Buildings in Europe, Part 10, Table 5.1). Loads at the top flange, the
// shear centre and the bottom flange.
TEST(CriticalLoadFactor, MatchesThePublishedFactorsAtThreeHeights)
{
    const TS el = Beam27();
    const TLtbStiffness s = LtbStiffnessOf(el, 206000);
    const long double L = 6000, h2 = 135;
    struct Case {
        const char* name;
        long double zg;
        bool point;
    };
    const Case cases[] = {{"q top", h2, false}, {"q centre", 0, false}, {"q bottom", -h2, false},
                          {"P top", h2, true},  {"P centre", 0, true},  {"P bottom", -h2, true}};
    for (const Case& c : cases) {
        TLtbLoads loads;
        TMomentAt m;
        if (c.point) {
            loads.Forces.push_back({L / 2, 20, c.zg});
            m = [L](long double x) { return 20 * std::min(x, L - x) / 2 / 1000; };
        } else {
            loads.Dist.push_back({0, L, 10, 10, c.zg});
            m = [L](long double x) { return 10 * x * (L - x) / 2 / 1e6; };
        }
        const long double mmax = c.point ? 20 * L / 4 / 1000 : 10 * L * L / 8 / 1e6;
        const long double mcr = CriticalLoadFactor(s, Forks(0, L), m, loads) * mmax;
        const long double expected =
            (c.point ? FactorMcr(s, L, 1.35L, 0.59L, c.zg) : FactorMcr(s, L, 1.13L, 0.45L, c.zg)) / 1e6;
        // The factors are printed to two decimals and the height term is itself an approximation.
        EXPECT_NEAR(static_cast<double>(mcr / expected), 1, c.zg == 0 ? 0.015 : 0.05) << c.name;
    }
}

// Many point forces (once the mesh grew by a node per force and ran out of
// memory): 600 forces of 0,1 kN every 10 mm on the upper flange act as the
// uniform load of 10 kN/m.
TEST(CriticalLoadFactor, ManyPointForcesActAsTheirDistributedLoad)
{
    const TLtbStiffness s = LtbStiffnessOf(Beam27(), 206000);
    const long double L = 6000;
    const TMomentAt m = [L](long double x) { return 10 * x * (L - x) / 2 / 1e6; };
    TLtbLoads forces;
    for (int k = 0; k < 600; ++k) forces.Forces.push_back({5 + 10.0L * k, 0.1L, 135});
    const long double spread = CriticalLoadFactor(s, Forks(0, L), m, forces);
    const long double uniform = CriticalLoadFactor(s, Forks(0, L), m, {{}, {{0, L, 10, 10, 135}}, {}});
    EXPECT_NEAR(static_cast<double>(spread / uniform), 1, 1e-3);
}

TEST(LateralParts, SplitTheBeamAtItsRestraints)
{
    using P = std::vector<TLtbPart>;
    TLateralRestraint supports;
    TLateralRestraint points{TRestraintKind::AtPoints, {1500, 3000, 9999}, TLoadLevel::Upper};
    const auto pin = TEndFixing::efPinned, free = TEndFixing::efFree, clamp = TEndFixing::efClamped;
    EXPECT_EQ(LateralParts(6000, pin, pin, {}, supports), (P{{0, 6000}}));
    EXPECT_EQ(LateralParts(6000, pin, pin, {2500}, supports), (P{{0, 2500}, {2500, 6000}}));
    // Points outside the beam are ignored; a point on a support counts once.
    EXPECT_EQ(LateralParts(6000, pin, pin, {3000}, points), (P{{0, 1500}, {1500, 3000}, {3000, 6000}}));
    // A cantilever: its free end is free.
    EXPECT_EQ(LateralParts(6000, clamp, free, {}, supports), (P{{0, 6000, false, true}}));
    EXPECT_EQ(LateralParts(8000, free, pin, {2000}, supports), (P{{0, 2000, true, false}, {2000, 8000}}));
}

// Independent figures for the worked example: No. 27, 6 m, 10 kN/m on the
// upper flange, restrained at the supports, E 206000 MPa, Ry 240 MPa, yc 0,8.
// By hand: It = 11,32 cm4 (formula above, R 11), hf = 260,2 mm, Iw =
// Iy·hf²/4 = 4,401e10 mm6; with C1 1,13, C2 0,45, zg 135 mm: Mcr = 37,3
// kN·m; phi1 = 37,3 / (371·240/1000) = 0,419 = phi_b; M = 45 kN·m;
// 45 / (0,419·371·240·0,8/1000) = 1,51: the beam fails by stability.
class StabilityOfABeam : public ::testing::Test {
protected:
    StabilityOfABeam()
    {
        task_.L = 6000;
        AddLoad(task_, TNagrType::ntQ, -10, -10, 0, 6000);
        task_.CurrentElement = Beam27();
    }
    TStabilityCheck Check()
    {
        MessageLog log;
        analysis_.RunExecute(task_, log);
        return CheckStability(StabilityInputOf(analysis_, task_.Restraint, 240, Cur(0.8L)));
    }
    TBeamTask task_;
    BeamAnalysis analysis_;
};

TEST_F(StabilityOfABeam, WorkedExampleByHand)
{
    EXPECT_NEAR(static_cast<double>(task_.CurrentElement.Weak.It.Value()), 11.32, 0.01);
    // The warping constant from the distance between the flanges' centres.
    EXPECT_NEAR(static_cast<double>(LtbStiffnessOf(task_.CurrentElement, 206000).EIw / (206000 * 4.4007626e10L)), 1,
                1e-7);
    const TStabilityCheck c = Check();
    ASSERT_EQ(c.What, TStabilityCheck::Status::Checked);
    ASSERT_EQ(c.Parts.size(), 1u);
    const TStabilityPart& p = c.Parts[0];
    EXPECT_NEAR(static_cast<double>(p.M), 45, 1e-6);
    EXPECT_NEAR(static_cast<double>(p.XM), 3000, 1);
    EXPECT_NEAR(static_cast<double>(p.Mcr), 37.3, 37.3 * 0.04);
    EXPECT_NEAR(static_cast<double>(p.Phi1), 0.419, 0.419 * 0.04);
    EXPECT_EQ(p.PhiB, p.Phi1);
    EXPECT_NEAR(static_cast<double>(p.Ratio), 1.51, 1.51 * 0.04);
    EXPECT_FALSE(p.OK);
    EXPECT_FALSE(c.OK());
}

TEST_F(StabilityOfABeam, LowerLoadsAndMoreRestraintsRaiseMcr)
{
    const auto mcr = [this] { return Check().Parts.at(0).Mcr; };
    task_.Restraint.Level = TLoadLevel::Upper;
    const long double upper = mcr();
    task_.Restraint.Level = TLoadLevel::Centroid;
    const long double centre = mcr();
    task_.Restraint.Level = TLoadLevel::Lower;
    const long double lower = mcr();
    EXPECT_LT(upper, centre);
    EXPECT_LT(centre, lower);

    // A restraint at mid-span: both halves stand more than the whole.
    task_.Restraint = {TRestraintKind::AtPoints, {3000}, TLoadLevel::Upper};
    const TStabilityCheck halves = Check();
    ASSERT_EQ(halves.Parts.size(), 2u);
    EXPECT_GT(halves.Parts[0].Mcr, upper * 2);
    EXPECT_LT(halves.Ratio, 1);
}

TEST_F(StabilityOfABeam, McrFallsAsThePartGrows)
{
    long double previous = std::numeric_limits<long double>::infinity();
    for (const std::int32_t L : {2000, 3000, 4500, 6000, 9000, 12000}) {
        task_.L = L;
        task_.Loads.clear();
        AddLoad(task_, TNagrType::ntQ, -10, -10, 0, L);
        const long double mcr = Check().Parts.at(0).Mcr;
        EXPECT_LT(mcr, previous) << L;
        previous = mcr;
    }
}

// The load's direction, not the axis the user chose, decides which flange is
// destabilising: a flipped axis with the same physical loads gives the same Mcr.
TEST_F(StabilityOfABeam, TheAxisDirectionDoesNotChangeTheResult)
{
    const long double down = Check().Parts.at(0).Mcr;
    task_.FSgn = -1;
    task_.Loads.clear();
    AddLoad(task_, TNagrType::ntQ, 10, 10, 0, 6000);
    EXPECT_NEAR(static_cast<double>(Check().Parts.at(0).Mcr / down), 1, 1e-9);
    // An upward load at the upper flange is stabilising.
    task_.FSgn = 1;
    EXPECT_GT(Check().Parts.at(0).Mcr, down * 1.2);
}

TEST_F(StabilityOfABeam, WhatIsNotChecked)
{
    task_.Restraint.Kind = TRestraintKind::Continuous;
    TStabilityCheck c = Check();
    EXPECT_EQ(c.What, TStabilityCheck::Status::NotNeeded);
    EXPECT_TRUE(c.Parts.empty());
    EXPECT_TRUE(c.OK());

    task_.Restraint.Kind = TRestraintKind::AtSupports;
    task_.CurrentElement.Weak = {};
    c = Check();
    EXPECT_EQ(c.What, TStabilityCheck::Status::NotChecked);
    EXPECT_EQ(c.Reason, kStabilityNoData);
    EXPECT_TRUE(c.OK());

    task_.CurrentElement = Beam27();
    task_.CurrentElement.Weak.z0 = Cur(2.1);
    c = Check();
    EXPECT_EQ(c.Reason, kStabilityChannel);
}

// A paired element has twice the stiffness and twice Wx: the same phi_1.
TEST_F(StabilityOfABeam, PairedElementKeepsPhi1)
{
    const long double single = Check().Parts.at(0).Phi1;
    TS& el = task_.CurrentElement;
    el.Doubled = true;
    el.Wx = Cur(742);
    el.Jx = Cur(10020);
    EXPECT_NEAR(static_cast<double>(Check().Parts.at(0).Phi1 / single), 1, 1e-6);
}

}  // namespace
}  // namespace beam

namespace beam {
namespace {

// The shipped I-beam catalogue, 6 m, 10 kN/m and the own weight on the upper
// flange: without lateral restraint stability governs and the selection has
// to go past No. 27, which strength and stiffness alone accept.
class SelectionWithStability : public ::testing::Test {
protected:
    SelectionWithStability()
    {
        aTAllSort all;
        std::vector<Message> console;
        LoadSortaments(BEAM_SORTAMENT_DIR, all, console);
        catalogue_ = all.at(0);
        task_.L = 6000;
        AddLoad(task_, TNagrType::ntQ, -10, -10, 0, 6000);
        task_.SelfWeight = true;
    }
    std::string Chosen()
    {
        TSteelChoice steel;
        steel.Grade = 1;
        const TSelection s = SelectSection(task_, catalogue_, steel, "C235", analysis_);
        EXPECT_EQ(s.Result, TSelection::Outcome::Found);
        return s.GridRow > 0 ? catalogue_.Sort.at(static_cast<std::size_t>(s.GridRow - 1)).El : "";
    }
    TBeamTask task_;
    TAllSort catalogue_;
    BeamAnalysis analysis_;
};

TEST_F(SelectionWithStability, AHeavierElementWhenStabilityGoverns)
{
    task_.Restraint.Kind = TRestraintKind::Continuous;
    EXPECT_EQ(Chosen(), "27");
    task_.Restraint.Kind = TRestraintKind::AtSupports;
    const std::string free = Chosen();
    task_.Restraint = {TRestraintKind::AtPoints, {3000}, TLoadLevel::Upper};
    const std::string midHeld = Chosen();
    const auto rank = [this](const std::string& el) {
        for (std::size_t i = 0; i < catalogue_.Sort.size(); ++i)
            if (catalogue_.Sort[i].El == el) return static_cast<int>(i);
        return -1;
    };
    EXPECT_GT(rank(free), rank("27"));
    EXPECT_GE(rank(free), rank(midHeld));
    EXPECT_GE(rank(midHeld), rank("27"));
}

// Every element the table marks adequate passes the stability check, the
// chosen one first among them; those before it fail one of the checks.
TEST_F(SelectionWithStability, TheTableAgreesWithTheSelection)
{
    TSteelChoice steel;
    steel.Grade = 1;
    const TUtilization table = UtilizationTable(task_, catalogue_, steel, analysis_);
    ASSERT_GE(table.Chosen, 0);
    EXPECT_EQ(catalogue_.Sort.at(static_cast<std::size_t>(table.Chosen)).El, Chosen());
    for (const TUtilizationRow& row : table.Rows) {
        ASSERT_EQ(row.Stability.What, TStabilityCheck::Status::Checked) << row.El;
        EXPECT_EQ(row.Check.StabOK, row.Stability.OK()) << row.El;
        EXPECT_EQ(row.Check.StabOK, row.Check.StabRatio <= 1) << row.El;
        if (row.Adequate) {
            EXPECT_TRUE(row.Stability.OK()) << row.El;
        }
        if (row.Index < table.Chosen) {
            EXPECT_FALSE(row.Adequate) << row.El;
        }
    }
}

}  // namespace
}  // namespace beam

namespace beam {
namespace {

// The user element takes the weak-axis data only when all five are given;
// some without the others are refused, as a negative one is.
TEST(UserElementWeakAxis, AllFiveOrNone)
{
    TUserSection s{31.5L, 6, 5010, 371, 210, 270, 125, 9.8L, 260, 10.92L};
    EXPECT_EQ(CheckUserSection(s), "");
    const TS el = MakeUserElement(s);
    EXPECT_TRUE(el.Weak.Has());
    EXPECT_EQ(el.Weak.It, Currency::FromValue(10.92L));
    EXPECT_FALSE(el.Weak.IsChannel());
    s.It = 0;
    EXPECT_NE(CheckUserSection(s), "");
    EXPECT_EQ(MakeUserElement(s).Weak, TWeakAxis{});
    s.Iy = -1;
    EXPECT_EQ(CheckUserSection(s), "Значение не может быть < 0");
    EXPECT_EQ(CheckUserSection({1, 1, 1, 1, 1, 1e30L, 1, 1, 1, 1}).empty(), false);
}

}  // namespace
}  // namespace beam

namespace beam {
namespace {

// A task of an earlier version names its element without the weak-axis data:
// the loaded catalogue of that name supplies them, also for a pair.
TEST(FillWeakAxis, FromTheCatalogueOfTheElementsName)
{
    aTAllSort all;
    std::vector<Message> console;
    ASSERT_TRUE(LoadSortaments(BEAM_SORTAMENT_DIR, all, console));
    TS el{all.at(0).Name, "27", Cur(31.5), Cur(5010), Cur(371), Cur(210), Cur(6)};
    ASSERT_TRUE(FillWeakAxisFromCatalogues(el, all));
    EXPECT_EQ(el.Weak, all.at(0).Sort.at(8).Weak);
    EXPECT_EQ(all.at(0).Sort.at(8).El, "27");
    EXPECT_FALSE(FillWeakAxisFromCatalogues(el, all));  // has them already

    TS pair{all.at(0).Name, "27", Cur(31.5), Cur(5010), Cur(371), Cur(210), Cur(6)};
    ApplyPairedSection(pair, true);
    EXPECT_TRUE(FillWeakAxisFromCatalogues(pair, all));
    EXPECT_EQ(pair.Weak, el.Weak);

    TS other{"Другой сортамент", "27", Cur(31.5), Cur(5010), Cur(371), Cur(210), Cur(6)};
    EXPECT_FALSE(FillWeakAxisFromCatalogues(other, all));
    EXPECT_EQ(other.Weak, TWeakAxis{});
}

}  // namespace
}  // namespace beam
