#include <gtest/gtest.h>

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
    for (const LoadRow& r : t.Loads) c.push_back(r.Caption);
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
        EXPECT_EQ(t.Supports, (std::vector<std::string>{"2000"}));
        EXPECT_EQ(t.Hinges, (std::vector<std::string>{"4250"}));
        EXPECT_EQ(t.Loads[0].SubItems, (std::vector<std::string>{"1500", "-"}));
        EXPECT_EQ(t.Loads[2].SubItems, (std::vector<std::string>{"1500", "3000"}));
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
