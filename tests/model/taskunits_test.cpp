#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "model/taskunits.h"

using namespace beam;

namespace {

TBeamTask KnM(char sep)
{
    TBeamTask t;
    t.U.decSep = sep;
    t.U.edS = ForceUnit("kN");
    t.U.edL = LengthUnit("m");
    AddSupport(t, 2000);
    AddHinge(t, 4250);
    AddLoad(t, TNagrType::ntF, 10, 0, 1500, 0);
    AddLoad(t, TNagrType::ntM, 5, 0, 1500, 0);
    AddLoad(t, TNagrType::ntQ, 2, 2, 1500, 3000);
    AddLoad(t, TNagrType::ntQtr, 1, 3, 0, 6000);
    return t;
}

std::vector<std::string> Captions(const TBeamTask& t)
{
    std::vector<std::string> c;
    for (const LoadRow& r : t.Loads) c.push_back(r.Caption.Text());
    return c;
}

}  // namespace

TEST(TaskUnits, LengthThenForce)
{
    for (char sep : {',', '.'}) {
        const std::string s(1, sep);
        TBeamTask t = KnM(sep);
        ChangeLengthUnit(t, "mm");
        EXPECT_EQ(t.U.edL.txt, "mm");
        EXPECT_EQ(TextsOf(t.Supports), (std::vector<std::string>{"2000"}));
        EXPECT_EQ(TextsOf(t.Hinges), (std::vector<std::string>{"4250"}));
        EXPECT_EQ(TextsOf(t.Loads[0].SubItems), (std::vector<std::string>{"1500", "-"}));
        EXPECT_EQ(TextsOf(t.Loads[2].SubItems), (std::vector<std::string>{"1500", "3000"}));
        EXPECT_EQ(Captions(t),
                  (std::vector<std::string>{"10", "5000", "0" + s + "002", "0" + s + "001 : 0" + s + "003"}));

        ChangeForceUnit(t, "N");
        EXPECT_EQ(t.U.edS.txt, "N");
        EXPECT_EQ(Captions(t), (std::vector<std::string>{"10000", "5000000", "2", "1 : 3"}));

        // Back again: the task means what it meant.
        ChangeForceUnit(t, "kN");
        ChangeLengthUnit(t, "m");
        const TBeamTask original = KnM(sep);
        EXPECT_EQ(t.Supports, original.Supports);
        EXPECT_EQ(Captions(t), (std::vector<std::string>{"10", "5", "2", "1 : 3"}));
    }
}

TEST(TaskUnits, AnalysisIsTheSameInAnyUnits)
{
    TBeamTask t = KnM('.');
    BeamAnalysis before, after;
    MessageLog log;
    before.RunExecute(t, log);
    ChangeLengthUnit(t, "inch");
    ChangeForceUnit(t, "kg");
    after.RunExecute(t, log);
    ASSERT_TRUE(after.Solution().AnalysisOK);
    EXPECT_EQ(after.SupportCoords(), before.SupportCoords());
    EXPECT_NEAR(static_cast<double>(after.Solution().EndReactions[0].QValue),
                static_cast<double>(before.Solution().EndReactions[0].QValue), 1e-6);
}

TEST(TaskUnits, AllOrNothing)
{
    TBeamTask t = KnM(',');
    t.Loads[2].Caption = "two";
    const TBeamTask before = t;
    EXPECT_THROW(ChangeLengthUnit(t, "mm"), EConvertError);
    EXPECT_EQ(t, before);
    EXPECT_THROW(ChangeForceUnit(t, "N"), EConvertError);
    EXPECT_EQ(t, before);
}

// A coordinate re-expressed keeps its whole millimetres, with up to eight
// decimals in the new unit.
TEST(TaskUnits, CoordinatesKeepTheirMillimetres)
{
    struct Case {
        const char* support;  // in m
        const char* unit;
        const char* text;
    };
    const Case cases[] = {
        {"1,5", "inch", "59,05511811"},  // 1500 / 25.4
        {"1,5", "mm", "1500"},
        {"0,0005", "mm", "0"},  // half a millimetre reads as 0 mm
        {"2,5", "yard", "2,73403325"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.support) + " m in " + c.unit);
        TBeamTask t;
        t.U.decSep = ',';
        t.U.edL = LengthUnit("m");
        t.Supports = {c.support};
        ChangeLengthUnit(t, c.unit);
        EXPECT_EQ(t.Supports[0].Text(), c.text);
    }
}

// Over random tasks and random chains of unit changes, the text and the
// number change together and the task keeps its meaning: every coordinate
// keeps its millimetres and every load its value in kN, whatever the units
// in between.
TEST(TaskUnits, RandomUnitChangesKeepTheMeaning)
{
    const char* const forces[] = {"N", "kg", "kN", "t", "pound"};
    const char* const lengths[] = {"mm", "cm", "dm", "m", "inch", "feet", "yard"};
    std::mt19937 rng(20261215);
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const auto value = [&rng] { return std::uniform_real_distribution<double>(-500, 500)(rng); };
    for (int round = 0; round < 200; ++round) {
        TBeamTask t;
        t.U.decSep = round % 2 ? ',' : '.';
        t.U.edS = ForceUnit(forces[pick(5)]);
        t.U.edL = LengthUnit(lengths[pick(7)]);
        t.L = 1000 + pick(100000);
        const auto inside = [&] { return 1 + pick(t.L - 1); };
        for (int i = pick(4); i > 0; --i) AddSupport(t, inside());
        for (int i = pick(3); i > 0; --i) AddHinge(t, inside());
        for (int i = 1 + pick(6); i > 0; --i) {
            const auto kind = static_cast<TNagrType>(pick(4));
            const std::int32_t a = pick(t.L), b = a + 1 + pick(t.L - a);
            AddLoad(t, kind, value(), value(), a, b);
        }
        MessageLog log;
        const std::optional<TBeamInput> before = ReadBeamInput(t, log);
        ASSERT_TRUE(before) << (log.empty() ? "" : log.back().Text);
        for (int step = 0; step < 6; ++step) {
            if (pick(2))
                ChangeForceUnit(t, forces[pick(5)]);
            else
                ChangeLengthUnit(t, lengths[pick(7)]);
            const std::optional<TBeamInput> after = ReadBeamInput(t, log);
            ASSERT_TRUE(after) << t.U.edS.txt << " " << t.U.edL.txt;
            EXPECT_EQ(after->SupportCoords, before->SupportCoords);
            EXPECT_EQ(after->HingeCoords, before->HingeCoords);
            ASSERT_EQ(after->Loads.size(), before->Loads.size());
            for (std::size_t i = 0; i < before->Loads.size(); ++i) {
                const TLoadItem& x = before->Loads[i];
                const TLoadItem& y = after->Loads[i];
                EXPECT_EQ(y.SnapN, x.SnapN);
                if (x.Nagr == TNagrType::ntQ || x.Nagr == TNagrType::ntQtr) {
                    EXPECT_EQ(y.SnapK, x.SnapK);
                }
                EXPECT_NEAR(static_cast<double>(y.ValueN), static_cast<double>(x.ValueN),
                            1e-12 * (1 + std::fabs(static_cast<double>(x.ValueN))));
                EXPECT_NEAR(static_cast<double>(y.ValueK), static_cast<double>(x.ValueK),
                            1e-12 * (1 + std::fabs(static_cast<double>(x.ValueK))));
            }
        }
    }
}
