#include <random>

#include <gtest/gtest.h>

#include "model/taskedit.h"

using namespace beam;

namespace {

// Units m and kN, "." as separator: coordinates read as typed.
TBeamTask Task(std::int32_t L = 6000)
{
    TBeamTask t;
    t.L = L;
    t.U.decSep = '.';
    return t;
}

LoadRow Row(int kind, const char* caption, const char* begin, const char* end)
{
    return LoadRow{kind, caption, {begin, end}};
}

std::vector<std::string> Begins(const TBeamTask& t)
{
    std::vector<std::string> b;
    for (const LoadRow& r : t.Loads) b.push_back(r.SubItems[0].Text());
    return b;
}

}  // namespace

// 6000 -> 4000 mm, element by element: what stays, what goes, what is cut.
TEST(TaskEdit, ShorteningCutsTheRightPart)
{
    TBeamTask t = Task();
    t.Loads = {Row(0, "10", "4", "-"),      // point force at the new end: stays
               Row(2, "2", "4", "5"),       // distributed load starting at the new end: goes
               Row(2, "3", "3", "5"),       // kept, ends at 4
               Row(3, "1 : 2", "1", "2"),   // untouched
               Row(1, "5", "4.001", "-")};  // beyond: goes
    t.Supports = {"2", "4", "5"};
    t.Hinges = {"3.999"};
    EXPECT_EQ(CountBeyond(t, 4000), (TCutCount{2, 2, 0}));

    CutToLength(t, 4000);
    EXPECT_EQ(t.L, 4000);
    ASSERT_EQ(t.Loads.size(), 3u);
    EXPECT_EQ(t.Loads[0], Row(0, "10", "4", "-"));
    EXPECT_EQ(t.Loads[1], Row(2, "3", "3", "4"));
    EXPECT_EQ(t.Loads[2], Row(3, "1 : 2", "1", "2"));
    EXPECT_EQ(TextsOf(t.Supports), std::vector<std::string>({"2"}));
    EXPECT_EQ(TextsOf(t.Hinges), std::vector<std::string>({"3.999"}));
}

TEST(TaskEdit, GrowingLosesNothing)
{
    TBeamTask t = Task();
    t.Loads = {Row(2, "2", "0", "6")};
    t.Supports = {"5.999"};
    EXPECT_EQ(CountBeyond(t, 8000).Total(), 0);
    TBeamTask grown = t;
    CutToLength(grown, 8000);
    grown.L = t.L;
    EXPECT_EQ(grown, t);
}

TEST(TaskEdit, UnreadableCoordinateLeavesTheTaskAsItWas)
{
    TBeamTask t = Task();
    t.Loads = {Row(0, "1", "1", "-"), Row(2, "1", "x", "5")};
    t.Supports = {"5"};
    const TBeamTask before = t;
    EXPECT_THROW(CountBeyond(t, 4000), EConvertError);
    EXPECT_THROW(CutToLength(t, 4000), EConvertError);
    EXPECT_EQ(t, before);
}

// Over random tasks: after a cut nothing is left beyond the end, and exactly
// what was counted is gone.
TEST(TaskEdit, CutLeavesNothingBeyondTheEnd)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> mm(0, 12000), kind(0, 3), count(0, 6);
    for (int trial = 0; trial < 300; ++trial) {
        TBeamTask t = Task(12000);
        t.U.edL = LengthUnit("mm");
        for (int i = count(rng); i > 0; --i) AddPoint(t, true, mm(rng));
        for (int i = count(rng); i > 0; --i) AddPoint(t, false, mm(rng));
        for (int i = count(rng); i > 0; --i) {
            const int k = kind(rng);
            const int b = mm(rng);
            const int e = k >= 2 ? std::min(12000, b + 1 + mm(rng) / 2) : 0;
            AddLoad(t, static_cast<TNagrType>(k), 1, 2, b, e);
        }
        const std::int32_t a = std::max(3, mm(rng));
        const TCutCount c = CountBeyond(t, a);
        const std::size_t loads = t.Loads.size(), supports = t.Supports.size(), hinges = t.Hinges.size();
        CutToLength(t, a);
        EXPECT_EQ(CountBeyond(t, a).Total(), 0);
        EXPECT_EQ(t.Loads.size() + std::size_t(c.Loads), loads);
        EXPECT_EQ(t.Supports.size() + std::size_t(c.Supports), supports);
        EXPECT_EQ(t.Hinges.size() + std::size_t(c.Hinges), hinges);
        for (const LoadRow& r : t.Loads)
            for (std::size_t i = 0; i < (r.ImageIndex >= 2 ? 2u : 1u); ++i) EXPECT_LE(CoordMM(t.U, r.SubItems[i]), a);
    }
}

TEST(TaskEdit, NewTaskKeepsNamesSectionAndParameters)
{
    TBeamTask t = Task();
    t.Names = t.AppliedNames = {"P", "O", "S"};
    t.LeftFix = 0;
    t.RightFix = 2;
    t.SelfWeight = true;
    t.Supports = {"1"};
    t.Hinges = {"2"};
    t.Loads = {Row(0, "1", "1", "-")};
    t.E = 100000;
    t.CurrentElement.El = "I20";
    TBeamTask expected = t;
    expected.L = 8000;
    expected.LeftFix = expected.RightFix = 1;
    expected.SelfWeight = false;
    expected.Supports.clear();
    expected.Hinges.clear();
    expected.Loads.clear();
    NewTask(t, 8000);
    EXPECT_EQ(t, expected);
}

// The lists are kept sorted as text; the returned row is where the item went.
TEST(TaskEdit, PointsKeepTheirTextOrder)
{
    TBeamTask t = Task(20000);
    EXPECT_EQ(AddPoint(t, true, 5000), 0);
    EXPECT_EQ(AddPoint(t, true, 10000), 0);  // "10" before "5"
    EXPECT_EQ(AddPoint(t, true, 2500), 1);
    EXPECT_EQ(TextsOf(t.Supports), std::vector<std::string>({"10", "2.5", "5"}));
    EXPECT_TRUE(t.Hinges.empty());

    EXPECT_EQ(MovePoint(t, true, 0, 7000), 2);
    EXPECT_EQ(TextsOf(t.Supports), std::vector<std::string>({"2.5", "5", "7"}));
    RemovePoint(t, true, 1);
    EXPECT_EQ(TextsOf(t.Supports), std::vector<std::string>({"2.5", "7"}));
    AddPoint(t, false, 1000);
    ClearPoints(t, true);
    EXPECT_TRUE(t.Supports.empty());
    EXPECT_EQ(TextsOf(PointList(t, false)), std::vector<std::string>({"1"}));
}

TEST(TaskEdit, EditedRowsTakeTheGeneralFormat)
{
    struct Case {
        LoadRow before;
        TLoadEdit edit;
        LoadRow after;
    };
    const Case cases[] = {
        // Accepted unchanged: the same texts, the end coordinate kept.
        {Row(3, "2 : 5", "1", "3"), {2, 5, 1, 3}, Row(3, "2 : 5", "1", "3")},
        {Row(3, "2.00 : 5.00", "1", "3"), {2.125, -5, 1.5, 2.25}, Row(3, "2.125 : -5", "1.5", "2.25")},
        // A point load's end column turns "--"; a distributed one keeps its end.
        {Row(0, "10", "1.5", "-"), {-12.25, 99, 2, 99}, Row(0, "-12.25", "2", "--")},
        {Row(1, "5", "1", "-"), {1.0L / 3, 0, 1, 0}, Row(1, "0.333333333333333", "1", "--")},
        {Row(2, "2", "0.5", "3"), {2, 0, 0.5, 4}, Row(2, "2", "0.5", "4")},
    };
    for (const Case& c : cases) {
        TBeamTask t = Task();
        t.Loads = {Row(0, "1", "1", "-"), c.before};
        EditLoad(t, 1, c.edit);
        EXPECT_EQ(t.Loads[1], c.after) << c.after.Caption;
        EXPECT_EQ(t.Loads[0], Row(0, "1", "1", "-"));
    }
}

TEST(TaskEdit, RemovingLoadsNamesTheRowToSelect)
{
    struct Case {
        std::vector<int> rows;
        int select;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {{2}, 1, {"1", "2"}},                                                    // the last of three: the new last
        {{0}, 0, {"2", "3"}},    {{2, 0}, 0, {"2"}},                             // several, in any order
        {{1, 1}, 1, {"1", "3"}}, {{0, 1, 2}, -1, {}}, {{}, 0, {"1", "2", "3"}},  // nothing selected: nothing removed
    };
    for (const Case& c : cases) {
        TBeamTask t = Task();
        t.Loads = {Row(0, "1", "1", "-"), Row(0, "2", "2", "-"), Row(0, "3", "3", "-")};
        EXPECT_EQ(RemoveLoads(t, c.rows), c.select);
        EXPECT_EQ(Begins(t), c.left);
    }
}

TEST(TaskEdit, ClearingLoadsDropsOwnWeight)
{
    TBeamTask t = Task();
    t.Loads = {Row(0, "1", "1", "-")};
    SetSelfWeight(t, true);
    ClearLoads(t);
    EXPECT_TRUE(t.Loads.empty());
    EXPECT_FALSE(t.SelfWeight);
}

// Kinds sort as numbers, coordinates as text ("10" before "2"), equal keys
// keep their order.
TEST(TaskEdit, SortingByColumn)
{
    TBeamTask t = Task(20000);
    t.Loads = {Row(2, "a", "2", "3"), Row(0, "b", "10", "-"), Row(1, "c", "3", "-"), Row(0, "d", "2", "-")};
    EXPECT_EQ(SortLoads(t, 0), std::vector<int>({1, 3, 2, 0}));
    EXPECT_EQ(Begins(t), std::vector<std::string>({"10", "2", "3", "2"}));
    EXPECT_EQ(SortLoads(t, 1), std::vector<int>({0, 1, 3, 2}));
    EXPECT_EQ(Begins(t), std::vector<std::string>({"10", "2", "2", "3"}));
    EXPECT_EQ(t.Loads[1].Caption.Text(), "d");
    SortLoads(t, 2);
    EXPECT_EQ(t.Loads[0].SubItems[1].Text(), "-");
    EXPECT_EQ(t.Loads[3].SubItems[1].Text(), "3");
}

TEST(TaskEdit, NamesApplyOnlyWhenAsked)
{
    TBeamTask t = Task();
    t.Names = t.AppliedNames = {"a", "b", "c"};
    SetNames(t, {"x", "b", "c"});
    EXPECT_EQ(t.AppliedNames.Project, "a");
    ApplyNames(t);
    EXPECT_EQ(t.AppliedNames.Project, "x");
    FlipAxis(t);
    EXPECT_EQ(t.FSgn, -1);
    FlipAxis(t);
    EXPECT_EQ(t.FSgn, 1);
}

// Typed coordinates: the usual rounding inside the 32-bit range, its ends
// beyond it, so the range checks can name the accepted range.
TEST(TaskEdit, TypedCoordinatesHoldAtTheRangeEnds)
{
    struct Case {
        const char* unit;
        long double value;
        std::int32_t mm;
    };
    const Case cases[] = {
        {"m", 1.5L, 1500},
        {"m", 0.00049L, 0},  // four decimals first: 0.0005 would be 1
        {"cm", 2.5L, 25},
        {"m", 99999999999.0L, 2147483647},
        {"m", -99999999999.0L, -2147483647 - 1},
        {"mm", 1e30L, 2147483647},
        {"mm", 2147483647.0L, 2147483647},
    };
    for (const Case& c : cases) {
        Units u;
        u.edL = LengthUnit(c.unit);
        EXPECT_EQ(TypedToMM(u, c.value), c.mm) << c.unit << " " << double(c.value);
    }
    Units u;
    u.decSep = ',';
    EXPECT_EQ(TypedToMM(u, "1.25"), 1250);
    EXPECT_EQ(TypedToMM(u, "1,25"), 1250);
    EXPECT_EQ(TypedToMM(u, "99999999999"), 2147483647);
    EXPECT_THROW(TypedToMM(u, "abc"), EConvertError);
}

// A drop on the scheme: supports and hinges only where they may stand, in
// their sorted place; a load's begin column rewritten, its end kept.
TEST(TaskEdit, MovedElements)
{
    struct Case {
        TElementMove move;
        bool accepted;
        std::vector<std::string> supports, hinges, begins;
        std::string log;
    };
    const Case cases[] = {
        {{TMovedKind::Support, 1, 4500}, true, {"1", "4.5"}, {"3"}, {"1.5", "0"}, ""},
        {{TMovedKind::Support, 1, 1000}, false, {"1", "2"}, {"3"}, {"1.5", "0"}, "Ошибка! Элемент существует!"},
        // A hinge may stand where a support is.
        {{TMovedKind::Hinge, 0, 2000}, true, {"1", "2"}, {"2"}, {"1.5", "0"}, ""},
        {{TMovedKind::Hinge, 0, 0}, false, {"1", "2"}, {"3"}, {"1.5", "0"}, "Ошибка! Координата не может быть <= 0"},
        {{TMovedKind::Support, 0, 6000},
         false,
         {"1", "2"},
         {"3"},
         {"1.5", "0"},
         "Ошибка! Координата не может быть >= L 6 m"},
        // Loads are not checked: the ends of the beam are theirs too.
        {{TMovedKind::Load, 0, 6000}, true, {"1", "2"}, {"3"}, {"6", "0"}, ""},
        {{TMovedKind::Load, 1, 2500}, true, {"1", "2"}, {"3"}, {"1.5", "2.5"}, ""},
    };
    for (const Case& c : cases) {
        TBeamTask t = Task();
        AddPoint(t, true, 1000);
        AddPoint(t, true, 2000);
        AddPoint(t, false, 3000);
        t.Loads = {Row(0, "10", "1.5", "--"), Row(2, "5", "0", "6")};
        MessageLog log;
        const bool accepted = CheckMove(t, c.move, log);
        EXPECT_EQ(accepted, c.accepted) << c.move.To;
        EXPECT_EQ(log.empty() ? std::string() : log.front().Text, c.log);
        if (accepted) MoveElement(t, c.move);
        EXPECT_EQ(TextsOf(t.Supports), c.supports) << c.move.To;
        EXPECT_EQ(TextsOf(t.Hinges), c.hinges) << c.move.To;
        EXPECT_EQ(Begins(t), c.begins) << c.move.To;
        EXPECT_EQ(t.Loads[0].SubItems[1].Text(), "--");
        EXPECT_EQ(t.Loads[1].SubItems[1].Text(), "6");
    }
}
