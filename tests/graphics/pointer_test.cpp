// The pointer's arithmetic and texts: read-out coordinates, marker places and
// the value hint, against hand figures of a simply supported beam.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "graphics/pointer.h"
#include "tests/common/test_beam.h"

using namespace beam;
using enum TEndFixing;

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

}  // namespace

TEST(Pointer, ReadoutSnapsToTheStepWithinTheBeam)
{
    struct Case {
        std::int32_t X, W, L, step, x;
    };
    const Case cases[] = {
        {155, 300, 6000, 100, 3000},                            // round(95 / 190 / 100 * 6000) * 100
        {10, 300, 6000, 100, 0},                                // left of the beam
        {299, 300, 6000, 100, 6000},                            // right of it
        {160, 300, 6000, 100, 3200},                            // 3157.9 to the step
        {160, 300, 6000, 1000, 3000},                           // a coarser step
        {160, 300, 6000, 1, 3158},    {80, 110, 6000, 100, 0},  // no room for a beam
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadoutCoord(c.X, c.W, c.L, c.step), c.x) << c.X << " of " << c.W << ", step " << c.step;
}

// At 1 px/mm the marker's centre column less the 60 px margin is its place.
TEST(Pointer, MarkerPlaceIsItsCentreSnapped)
{
    struct Case {
        std::int32_t left, half, step, x;
    };
    const Case cases[] = {
        {60 + 2549 - 8, 8, 100, 2500},   {60 + 2550 - 8, 8, 100, 2600},  // halves to even: 25.5 -> 26
        {60 + 2450 - 16, 16, 100, 2400},                                 // 24.5 -> 24
        {60 + 2549 - 8, 8, 1, 2549},     {60 - 8, 8, 100, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MarkerCoord(c.left, c.half, 1.0L, c.step), c.x) << c.left;
    EXPECT_EQ(MarkerCoord(60 + 255 - 8, 8, 0.1L, 100), 2600);
}

// A 6050 mm beam at 0.1 px/mm (X0 = 60, X1 = 665), a marker 16 px wide: the
// place follows the wanted column while the centre is on the beam (columns
// 61 … 664), waits at an end beyond it, and its coordinate never leaves
// 0 … L even where the step would round past the end.
TEST(Pointer, DraggedMarkerPlaceIsHeldOnTheBeam)
{
    const TSchemeFrame f{60, 0, 665, 0, 0.1L};
    const struct {
        const char* name;
        std::int32_t wanted, step;
        TDragPlace place;
    } cases[] = {
        {"on the beam", 60 + 255 - 8, 100, {307, 2600}},
        {"on the beam, fine step", 60 + 255 - 8, 1, {307, 2550}},
        {"far right: at the end", 5000, 100, {656, 6000}},
        {"far right, a step that rounds past the end", 5000, 700, {656, 6050}},
        {"at the last column", 656, 10, {656, 6040}},
        {"one column beyond", 657, 10, {656, 6040}},
        {"far left: at the start", -300, 100, {53, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(DragPlace(c.wanted, 8, f, c.step, 6050), c.place) << c.name;
    // The place is a fixed point: what the read-out showed is what the drop finds.
    for (std::int32_t wanted = -100; wanted < 800; ++wanted) {
        const TDragPlace p = DragPlace(wanted, 8, f, 100, 6050);
        ASSERT_EQ(DragPlace(p.Left, 8, f, 100, 6050), p) << wanted;
        ASSERT_GT(p.Left + 8, f.X0);
        ASSERT_LT(p.Left + 8, f.X1);
    }
}

TEST(Pointer, DragReadoutNamesTheElementAndItsShift)
{
    Units u;
    u.decSep = ',';
    EXPECT_EQ(DragHintText(MarkerImg::iSupport, u, 2500, 3000), "Опора,  m\r\nX = 2,5\r\ndX= -0,5");
    EXPECT_EQ(DragHintText(MarkerImg::iHinge, u, 4000, 3000), "Шарнир, m\r\nX = 4\r\ndX= 1");
    u.edL = LengthUnit("mm");
    EXPECT_EQ(DragHintText(MarkerImg::iForce, u, 6000, 5900), "Сила, mm\r\nX = 6000\r\ndX= 100");
    EXPECT_EQ(DragHintText(MarkerImg::iMoment, u, 0, 0), "Момент, mm\r\nX = 0\r\ndX= 0");
}

// A 6 m beam on two pins with 10 kN down at mid-span; EI = 2060 kN*m2,
// Wx 100 cm3, Sx 60 cm3, t 5 mm.
class ValueHint : public ::testing::Test {
protected:
    TestBeam b{6000, efPinned, efPinned};
    void SetUp() override
    {
        b.task.U.Decimals = 2;
        b.F(3000, -10).Run();
        ASSERT_TRUE(b.a.HasSolution());
    }
};

// Mid-span: M = FL/4, Q jumps from F/2 to -F/2, P = FL^3/48EI,
// N = M/Wx, K = Q Sx/(Jx t) changes sign with Q.
TEST_F(ValueHint, AtThePointForceBothSidesWhereTheyDiffer)
{
    const auto lines = Lines(ValueHintText(b.a, b.task.U, 3000));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "x = 3 m");
    EXPECT_EQ(lines[1], "-------------------");
    EXPECT_EQ(lines[2], "P: -21.845 m-3");  // -21.8447 mm in thousandths of a metre
    EXPECT_EQ(lines[4], "M: 15 kN*m");
    EXPECT_EQ(lines[5], "Q: [5л; -5п] kN");
    EXPECT_EQ(lines[6], "-------------------");
    EXPECT_EQ(lines[7], "N: 150.00 МПа");
    EXPECT_EQ(lines[8], "K: [6.00л; -6.00п] МПа");
    EXPECT_EQ(lines[9], "S: 150.36 МПа");  // sqrt(150^2 + 3 * 6^2), the same on both sides
}

// At the left support: the end rotation FL^2/16EI = 0.6258 degrees, shown
// in hundredths; the shear is the reaction F/2 on both sides of the end.
TEST_F(ValueHint, AtTheLeftEnd)
{
    const auto lines = Lines(ValueHintText(b.a, b.task.U, 0));
    EXPECT_EQ(lines[0], "x = 0 m");
    EXPECT_EQ(lines[2], "P: 0 m-3");
    EXPECT_EQ(lines[3], "U: -62.58 град-2");
    EXPECT_EQ(lines[4], "M: 0 kN*m");
    EXPECT_EQ(lines[5], "Q: 5 kN");
}

// Between the loads every diagram has one value, in the task's units.
TEST_F(ValueHint, ElsewhereOneValueInTheTaskUnits)
{
    b.task.U.edS = ForceUnit("t");
    b.task.U.edL = LengthUnit("cm");
    const auto lines = Lines(ValueHintText(b.a, b.task.U, 1500));
    EXPECT_EQ(lines[0], "x = 150 cm");
    for (const std::string& line : lines) EXPECT_EQ(line.find('['), std::string::npos) << line;
    EXPECT_EQ(lines[4].rfind(" t*cm"), lines[4].size() - 5) << lines[4];
    EXPECT_EQ(lines[5].rfind(" t"), lines[5].size() - 2) << lines[5];
}
