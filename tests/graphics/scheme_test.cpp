// The design scheme on the recording canvas. Most cases set the analysis
// arrays directly so that each shows one rule of the drawing.
#include <algorithm>
#include <gtest/gtest.h>

#include "tests/common/analysis_access.h"
#include "tests/common/test_beam.h"

#include "graphics/recording_canvas.h"
#include "graphics/scheme.h"

using namespace beam;

namespace {

class SchemeTest : public ::testing::Test {
protected:
    TBeamTask task;  // 6000 mm, pinned ends, kN and m
    BeamAnalysis a;
    const SchemePictures pics = LoadSchemePictures();
    RecordingCanvas c;

    SchemeResult Paint(int width, bool sectionOK = true, bool screen = false, const SchemeScreen& s = {})
    {
        return PaintScheme(c, {0, 0, width, SchemeHeight(a)}, SchemeInput{task, a, sectionOK, pics}, screen, s);
    }
    std::vector<std::string> BitmapNames() const
    {
        std::vector<std::string> names;
        for (const Primitive& p : c.Bitmaps()) names.push_back(p.text);
        return names;
    }
    std::vector<Primitive> LinesOf(TColor colour) const
    {
        std::vector<Primitive> out;
        for (const Primitive& p : c.Lines())
            if (p.color == colour) out.push_back(p);
        return out;
    }
};

TEST_F(SchemeTest, SixMetreBeamOnThreeHundredPixels)
{
    AnalysisTestAccess::Input(a).SupportCoords = {3000};
    const SchemeResult r = Paint(300);
    const std::int32_t Y0 = SchemeHeight(a) - 105;
    EXPECT_EQ(r.Frame, (TSchemeFrame{60, Y0, 250, Y0, r.Frame.Kx}));
    EXPECT_DOUBLE_EQ(static_cast<double>(r.Frame.Kx), 190.0 / 6000);
    const auto opora = c.Find("OPORA");
    ASSERT_TRUE(opora);
    EXPECT_EQ(opora->a, (Point{147, Y0}));
    EXPECT_TRUE(r.Markers.empty());
}

TEST_F(SchemeTest, ScreenMarkersArePlacedWithTheScrollTakenOff)
{
    AnalysisTestAccess::Input(a).SupportCoords = {3000};
    SchemeScreen s;
    s.View.ScrollX = 10;
    s.View.ScrollY = 5;
    s.Markers.Supports = {{MarkerImg::iSupport, 3000, 0, false}};
    s.Markers.Hinges = {{MarkerImg::iHinge, 1500, 0, false}};
    const SchemeResult r = Paint(300, true, true, s);
    ASSERT_EQ(r.Markers.size(), 2u);
    EXPECT_EQ(r.Markers[0].Picture, "OPORA");
    EXPECT_EQ(r.Markers[0].Left, 137);
    EXPECT_EQ(r.Markers[0].Top, r.Frame.Y0 + 2 - 5);
    EXPECT_EQ(r.Markers[1].Picture, "SHARNIR");
    EXPECT_EQ(r.Markers[1].Left, 60 + 48 - 8 - 10);  // 1500 mm is column 107.5 -> 108
    EXPECT_EQ(r.Markers[1].Top, r.Frame.Y0 - 6 - 5);
    EXPECT_FALSE(c.Find("OPORA"));  // the widgets show them on screen
}

TEST_F(SchemeTest, SchemeHeightGrowsByARowPerDistributedLoad)
{
    EXPECT_EQ(SchemeHeight(a), 160);
    AnalysisTestAccess::Arrays(a).DistLoads = {{0, 6000, 1, 1, 0}, {0, 3000, 2, 2, 0}, {0, 6000, -1, -1, 0}};
    EXPECT_EQ(SchemeHeight(a), 232);
    EXPECT_EQ(SchemeBoxHeight(a, true), 232);
    EXPECT_EQ(SchemeBoxHeight(a, false), 160);
}

struct BandCase {
    const char* name;
    long double qn, qk;
    std::int32_t FSgn;
    std::int32_t J;  // band part below the zero line
    bool labelBelow;
    const char* label;
};

class DistLoadBand : public SchemeTest, public ::testing::WithParamInterface<BandCase> { };

TEST_P(DistLoadBand, ZeroLineArrowsAndLabel)
{
    const BandCase& bc = GetParam();
    task.FSgn = bc.FSgn;
    AnalysisTestAccess::Arrays(a).DistLoads = {{0, 6000, bc.qn, bc.qk, (bc.qk - bc.qn) / 6}};
    const SchemeResult r = Paint(300);
    const std::int32_t B = r.Frame.Y0 - 40;
    const std::int32_t V = B - bc.J;
    const auto green = LinesOf(clr::Green);
    ASSERT_FALSE(green.empty());
    // Xn = 60, W = round(190 + 0.5) = 190 (halves to even).
    EXPECT_EQ(green[0].a, (Point{250, V}));
    EXPECT_EQ(green[0].b, (Point{60, V}));
    EXPECT_EQ(green[0].width, 2);
    // The first arrow stands at Xn and ends on the zero line.
    const auto shaft = std::find_if(green.begin(), green.end(), [&](const Primitive& p) {
        return p.a == Point{60, V} && p.b.x == 60 && p.b.y != V;
    });
    ASSERT_NE(shaft, green.end());
    const long double k = bc.qn * bc.qk > 0 ? 20 / std::max(std::fabs(bc.qn), std::fabs(bc.qk))
                                            : 20 / (std::fabs(bc.qn) + std::fabs(bc.qk));
    EXPECT_EQ(shaft->b.y, V + Round(bc.FSgn * bc.qn * k));
    const auto label = c.Find(bc.label);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->a.y, bc.labelBelow ? V + 5 : V - 17);
    EXPECT_EQ(label->a.x, 60 + (190 - c.TextWidth(bc.label)) / 2);
}

INSTANTIATE_TEST_SUITE_P(Scheme, DistLoadBand,
                         ::testing::Values(BandCase{"uniform_up_arrows", 10, 10, 1, 20, true, "10kN/m"},
                                           BandCase{"uniform_flipped_axis", 10, 10, -1, 0, false, "10kN/m"},
                                           BandCase{"uniform_negative", -10, -10, 1, 0, false, "-10kN/m"},
                                           BandCase{"trapezoid_through_zero", -5, 15, 1, 15, true, "-5:15kN/m"},
                                           BandCase{"trapezoid_small_part_below", 18, -2, 1, 18, true, "18:-2kN/m"},
                                           BandCase{"trapezoid_one_sign", 4, 8, 1, 20, true, "4:8kN/m"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchemeTest, SecondDistributedLoadGoesOneRowHigher)
{
    AnalysisTestAccess::Arrays(a).DistLoads = {{0, 6000, 10, 10, 0}, {0, 3000, 10, 10, 0}};
    const SchemeResult r = Paint(300);
    const auto green = LinesOf(clr::Green);
    const auto second = std::find_if(green.begin(), green.end(), [](const Primitive& p) {
        return p.width == 2 && p.b.x == 60 && p.a.x == 60 + 96;  // W = round(95 + 0.5)
    });
    ASSERT_NE(second, green.end());
    EXPECT_EQ(second->a.y, r.Frame.Y0 - 64 - 20);
}

TEST_F(SchemeTest, ArrowStepThatRoundsToZeroDrawsTheOutlineOnly)
{
    task.L = 3;
    AnalysisTestAccess::Arrays(a).DistLoads = {{0, 3, 10, 10, 0}};
    ASSERT_NO_FATAL_FAILURE(Paint(2000));
    EXPECT_EQ(LinesOf(clr::Green).size(), 3u);  // zero line and two outline edges
}

TEST_F(SchemeTest, AllZeroLoadLiesFlatOnItsRowBase)
{
    AnalysisTestAccess::Arrays(a).DistLoads = {{0, 6000, 0, 0, 0}};
    const SchemeResult r = Paint(300);
    const std::int32_t B = r.Frame.Y0 - 40;
    for (const Primitive& p : LinesOf(clr::Green)) {
        EXPECT_EQ(p.a.y, B);
        EXPECT_EQ(p.b.y, B);
    }
    EXPECT_EQ(c.Find("0kN/m")->a.y, B - 17);
}

TEST_F(SchemeTest, SpanChainWithoutSupportsIsOneSpanCentredOnTheBeam)
{
    const SchemeResult r = Paint(300);
    const auto span = c.Find("6");
    ASSERT_TRUE(span);
    EXPECT_EQ(span->color, clr::Blue);
    EXPECT_EQ(span->a.y, r.Frame.Y0 + 87);
    EXPECT_EQ(span->a.x + c.TextWidth("6") / 2, (60 + 250) / 2);
}

TEST_F(SchemeTest, SpanChainSplitsAtSupports)
{
    AnalysisTestAccess::Input(a).SupportCoords = {2000};
    const SchemeResult r = Paint(300);
    const auto first = c.Find("2"), second = c.Find("4");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->a.x, 123 - 3 - 32);  // support column 123, half span 31.67 -> 32
    EXPECT_EQ(second->a.x, 250 - 3 - 63);
    for (const std::int32_t X : {60, 123, 250}) {
        const auto lines = c.Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Primitive& p) {
            return p.a == Point{X, r.Frame.Y0 + 90} && p.b == Point{X, r.Frame.Y0 + 105};
        })) << X;
    }
}

TEST_F(SchemeTest, FailedSectionMakesTheBeamRedAndMarksTheLargestStress)
{
    AnalysisTestAccess::Diagrams(a).Extremes[epS].Max = {3000, 250};
    Paint(300, false);
    const auto beamLine = c.Lines().front();
    EXPECT_EQ(beamLine.width, 4);
    EXPECT_EQ(beamLine.color, clr::Red);
    const auto tip = c.Find("TIP");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->a, (Point{155 - 16, 2}));

    c.Clear();
    Paint(300, true);
    EXPECT_EQ(c.Lines().front().color, clr::Black);
    EXPECT_FALSE(c.Find("TIP"));
}

TEST_F(SchemeTest, EndFixingPictures)
{
    struct Case {
        int left, right;
        std::vector<std::string> names;
    } cases[] = {
        {0, 1, {"HARD_LEFT", "OPORA_LEFT_RIGHT"}},
        {1, 0, {"OPORA_LEFT_RIGHT", "HARD_RIGHT"}},
        {2, 0, {"HARD_RIGHT"}},
        {0, 2, {"HARD_LEFT"}},
    };
    for (const Case& k : cases) {
        c.Clear();
        task.LeftFix = k.left;
        task.RightFix = k.right;
        const SchemeResult r = Paint(300);
        EXPECT_EQ(BitmapNames(), k.names) << k.left << k.right;
        for (const Primitive& p : c.Bitmaps()) EXPECT_EQ(p.a.y, r.Frame.Y0 - 16);
    }
}

TEST_F(SchemeTest, FlippingTheAxisSwapsEveryDirectionalPicture)
{
    task.LeftFix = task.RightFix = 2;
    AnalysisTestAccess::Arrays(a).ForceLoads = {{1000, 5}};
    AnalysisTestAccess::Arrays(a).MomentLoads = {{2000, 3}};
    AnalysisTestAccess::Solution(a).SupportReactions = {{3000, 7}, {4000, 0}};  // a zero reaction is left out
    AnalysisTestAccess::Solution(a).EndReactions = {{0, 2, 4}, {6000, -1, 0}};
    Paint(300);
    EXPECT_EQ(BitmapNames(), (std::vector<std::string>{"R_UP", "R_UP", "MR_CW", "R_DOWN", "F_UP", "M_CW"}));
    EXPECT_TRUE(c.Find("7kN"));
    EXPECT_TRUE(c.Find("4kN*m"));
    EXPECT_EQ(c.Find("5kN")->a.y, SchemeHeight(a) - 105 - 25);

    c.Clear();
    task.FSgn = -1;
    Paint(300);
    EXPECT_EQ(BitmapNames(), (std::vector<std::string>{"R_DOWN", "R_DOWN", "MR_CCW", "R_UP", "F_DOWN", "M_CCW"}));
}

TEST_F(SchemeTest, ScreenHidesUncheckedLoadsButExportShowsThem)
{
    AnalysisTestAccess::Arrays(a).DistLoads = {{0, 6000, 10, 10, 0}};
    AnalysisTestAccess::Arrays(a).ForceLoads = {{1000, 5}};
    SchemeScreen s;
    s.View.ShowQ = false;
    s.View.ShowM = false;
    s.Markers.Loads = {
        {MarkerImg::iForce, 1000, 5, false}, {MarkerImg::iMoment, 2000, 3, false}, {MarkerImg::iForce, 4000, -2, true}};
    const SchemeResult r = Paint(300, true, true, s);
    const std::string warning = "M Q  - скрыты, но участвуют в расчёте!!!";
    const auto text = c.Find(warning);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->color, clr::Red);
    EXPECT_EQ(text->a, (Point{(300 - c.TextWidth(warning)) / 2, 3}));
    EXPECT_TRUE(LinesOf(clr::Green).empty());
    EXPECT_FALSE(c.Find("F_UP"));

    ASSERT_EQ(r.Markers.size(), 3u);
    const MarkerPlacement& force = r.Markers[0];
    EXPECT_EQ(force.Picture, "F_UP");
    EXPECT_TRUE(force.Visible);
    EXPECT_EQ(force.Left, 92 - 16);
    EXPECT_EQ(force.Top, r.Frame.Y0 - 34);
    EXPECT_EQ(force.ValueText, "5kN");
    EXPECT_EQ(c.Find("5kN")->a, (Point{92 - 16 + 22, r.Frame.Y0 - 30}));
    EXPECT_FALSE(r.Markers[1].Visible);
    EXPECT_TRUE(r.Markers[1].ValueText.empty());
    EXPECT_FALSE(r.Markers[2].SetLeft);  // dragged: left where the pointer has it
    EXPECT_EQ(r.Markers[2].Picture, "F_DOWN");
    EXPECT_FALSE(c.Find("-2kN"));

    c.Clear();
    Paint(300, true, false, s);
    EXPECT_FALSE(c.Find(warning));
    EXPECT_FALSE(LinesOf(clr::Green).empty());
    EXPECT_TRUE(c.Find("F_UP"));
}

TEST(SetLoadPicture, FollowsTheValueAndTheAxis)
{
    EXPECT_EQ(SetLoadPicture(MarkerImg::iForce, 5, 1), "F_UP");
    EXPECT_EQ(SetLoadPicture(MarkerImg::iForce, 5, -1), "F_DOWN");
    EXPECT_EQ(SetLoadPicture(MarkerImg::iForce, -5, -1), "F_UP");
    EXPECT_EQ(SetLoadPicture(MarkerImg::iMoment, 2, 1), "M_CW");
    EXPECT_EQ(SetLoadPicture(MarkerImg::iMoment, 2, -1), "M_CCW");
    EXPECT_EQ(SetLoadPicture(MarkerImg::iSupport, 2, 1), "");
}

TEST(MarkersOf, ReadsTheListsInDisplayUnits)
{
    TBeamTask task;
    task.U.edS = ForceUnit("kN");
    task.U.edL = LengthUnit("m");
    AddSupport(task, 2500);
    AddHinge(task, 4000);
    AddLoad(task, TNagrType::ntQ, -10, -10, 0, 6000);
    AddLoad(task, TNagrType::ntM, 8, 0, 1000, 0);
    AddLoad(task, TNagrType::ntF, -20, 0, 3000, 0);
    const SchemeMarkers m = MarkersOf(task);
    ASSERT_EQ(m.Supports.size(), 1u);
    EXPECT_EQ(m.Supports[0].Coord, 2500);
    ASSERT_EQ(m.Hinges.size(), 1u);
    EXPECT_EQ(m.Hinges[0].Coord, 4000);
    ASSERT_EQ(m.Loads.size(), 2u);
    EXPECT_EQ(m.Loads[0].Img, MarkerImg::iMoment);
    EXPECT_EQ(m.Loads[0].Coord, 1000);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.Loads[0].Value), 8);
    EXPECT_EQ(m.Loads[1].Img, MarkerImg::iForce);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.Loads[1].Value), -20);
}

// The one rule of the markers: an item that does not read gets none and the
// others keep their rows; one load row that does not read takes every load
// marker away (the analysis names the row), not the supports'.
TEST(MarkersOf, ItemsThatDoNotReadGetNoMarker)
{
    TBeamTask task;
    task.U.edL = LengthUnit("m");
    task.Supports = {"2", "x", "4,5"};
    task.Hinges = {"", "3"};
    task.Loads = {{2, "-1", {"0", "6"}}, {0, "-5", {"1", "-"}}, {1, "2", {"5", "-"}}};
    const auto rows = [](const std::vector<MarkerState>& list) {
        std::vector<std::size_t> r;
        for (const MarkerState& m : list) r.push_back(m.Row);
        return r;
    };
    const auto coords = [](const std::vector<MarkerState>& list) {
        std::vector<std::int32_t> c;
        for (const MarkerState& m : list) c.push_back(m.Coord);
        return c;
    };
    SchemeMarkers m = MarkersOf(task);
    EXPECT_EQ(rows(m.Supports), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(coords(m.Supports), (std::vector<std::int32_t>{2000, 4500}));
    EXPECT_EQ(rows(m.Hinges), (std::vector<std::size_t>{1}));
    EXPECT_EQ(rows(m.Loads), (std::vector<std::size_t>{1, 2}));  // the point loads' rows of the table
    EXPECT_EQ(coords(m.Loads), (std::vector<std::int32_t>{1000, 5000}));

    task.Loads[0].SubItems[1] = "end";
    m = MarkersOf(task);
    EXPECT_TRUE(m.Loads.empty());
    EXPECT_EQ(m.Supports.size(), 2u);
}

TEST(SchemePictures, SizesOfTheTable)
{
    const SchemePictures p = LoadSchemePictures();
    ASSERT_EQ(p.SchemeImages.Images.size(), 11u);
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(p.SchemeImages.Images[i].size(), QSize(32, 32)) << i;
        EXPECT_EQ(p.SchemeImages.Images[i].text("Name").toStdString(), kSchemeImageNames[i]);
    }
    ASSERT_EQ(p.FixingImages.Images.size(), 3u);
    for (const QImage& img : p.FixingImages.Images) EXPECT_EQ(img.size(), QSize(16, 16));
    EXPECT_EQ(p.Tip.size(), QSize(32, 32));
    EXPECT_EQ(p.ZeroPoint.size(), QSize(8, 8));
    EXPECT_EQ(p.Opora.size(), QSize(16, 20));
    EXPECT_EQ(p.Sharnir.size(), QSize(16, 16));
    // White is transparent, and every picture draws something.
    const QImage img = SchemePictureImage(u"F_DOWN");
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(p.SchemeImages.Images[siFDown].pixel(0, 0)), 0);
    EXPECT_TRUE(SchemePictureImage(u"NO_SUCH").isNull());
}

}  // namespace

namespace {

// The lateral restraint: a cross at each listed point inside the beam,
// slashes along the beam when held continuously, nothing at the supports.
TEST_F(SchemeTest, RestraintMarks)
{
    const auto marks = [this] {
        c.Clear();
        Paint(300);
        return LinesOf(kRestraintColor);
    };
    EXPECT_TRUE(marks().empty());  // held at the supports only
    task.Restraint = {TRestraintKind::AtPoints, {1500, 3000, 6000}, TLoadLevel::Upper};
    const std::vector<Primitive> crosses = marks();
    ASSERT_EQ(crosses.size(), 4u);  // 6000 is the end, no mark
    const std::int32_t centre = (crosses[0].a.x + crosses[0].b.x) / 2;
    EXPECT_EQ(centre, 60 + 48);  // 1500 mm at 190 px per 6000 mm
    EXPECT_EQ((crosses[2].a.x + crosses[2].b.x) / 2, 60 + 95);
    task.Restraint.Kind = TRestraintKind::Continuous;
    const std::vector<Primitive> slashes = marks();
    ASSERT_GT(slashes.size(), 10u);
    for (const Primitive& p : slashes) {
        EXPECT_GE(p.a.x, 60);
        EXPECT_LE(p.b.x, 250);
    }
}

}  // namespace

// In a wider type than the recording canvas's, at narrow and wide scales,
// on screen and in export: every label lies whole in the picture, the chain
// captions left of the beam and the reactions and load values at its right
// end included, and a marker's value is written where the result says.
TEST(SchemeLabels, WholeInThePicture)
{
    TestBeam b(6000, TEndFixing::efClamped, TEndFixing::efClamped);
    b.F(5900, -21.43L).M(100, 5).Q(0, 6000, -2).Run();
    ASSERT_TRUE(b.a.HasSolution());
    const SchemePictures pics = LoadSchemePictures();
    for (const int width : {300, 640, 1200})
        for (const bool screen : {false, true}) {
            SCOPED_TRACE(std::to_string(width) + (screen ? " screen" : " export"));
            RecordingCanvas c(9);
            SchemeScreen s;
            if (screen)
                s.Markers.Loads = {{MarkerImg::iForce, 5900, -21.43L, false, 0},
                                   {MarkerImg::iMoment, 100, 5, false, 1}};
            const Rect R{0, 0, width, SchemeHeight(b.a)};
            const SchemeResult r = PaintScheme(c, R, SchemeInput{b.task, b.a, true, pics}, screen, s);
            ASSERT_TRUE(c.Find("Привязки"));
            for (const Primitive& p : c.Texts()) {
                EXPECT_GE(p.a.x, 0) << p.text;
                EXPECT_LE(p.b.x, width) << p.text;
            }
            for (const MarkerPlacement& m : r.Markers) {
                if (m.ValueText.empty()) continue;
                const auto drawn = c.Find(m.ValueText);
                ASSERT_TRUE(drawn) << m.ValueText;
                EXPECT_EQ(drawn->a, m.TextPos);
            }
        }
}
