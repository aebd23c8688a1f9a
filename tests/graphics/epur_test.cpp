// The diagrams on the recording canvas, drawn from a solved simply
// supported beam of 6 m on a 300 x 100 box (axis at y = 50, x = 60 ... 250).
#include <algorithm>
#include <gtest/gtest.h>

#include "tests/common/analysis_access.h"
#include "tests/common/test_beam.h"

#include "app/files/taskfile.h"
#include "graphics/draw_element.h"
#include "graphics/epur.h"
#include "graphics/labels.h"
#include "graphics/recording_canvas.h"
#include "graphics/scheme_pictures.h"

using namespace beam;

namespace {

constexpr Rect kBox{0, 0, 300, 100};
constexpr std::int32_t kAxis = 50;

class EpurTest : public ::testing::Test {
protected:
    TBeamTask task;
    BeamAnalysis a;
    const QImage zero = LoadSchemePictures().ZeroPoint;
    RecordingCanvas c;
    EpurOptions options;

    void SetUp() override { task.CurrentElement = IBeam30(); }
    void Solve()
    {
        MessageLog log;
        a.RunExecute(task, log);
        ASSERT_TRUE(a.Solution().AnalysisOK);
    }
    void Paint(TEpurKind kind, bool minMax = false)
    {
        DoPaintEpur(c, kBox, EpurBoxName(kind), minMax, EpurInput{task, a, zero, options});
    }
    std::vector<std::string> TextsOf() const
    {
        std::vector<std::string> out;
        for (const Primitive& p : c.Texts()) out.push_back(p.text);
        return out;
    }
    // The black one-pixel solid lines: the curve and the ordinates.
    std::vector<Primitive> Curve() const
    {
        std::vector<Primitive> out;
        for (const Primitive& p : c.Lines())
            if (p.color == clr::Black && p.width == 1 && p.style == PenStyle::Solid) out.push_back(p);
        return out;
    }
    std::vector<Primitive> Hatching() const
    {
        std::vector<Primitive> out;
        for (const Primitive& p : c.Lines())
            if (p.style == PenStyle::Dot) out.push_back(p);
        return out;
    }
    bool HasLine(Point from, Point to) const
    {
        const auto lines = c.Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const Primitive& p) { return p.a == from && p.b == to; });
    }
};

TEST_F(EpurTest, EqualJumpAtACentralForceWritesTheLeftValueOnce)
{
    AddLoad(task, TNagrType::ntF, -20, 0, 3000, 0);
    AddLoad(task, TNagrType::ntQ, -2, -2, 0, 6000);
    Solve();
    Paint(epQ);
    const TEpurValue q = a.CalcQ(3000);
    ASSERT_NEAR(static_cast<double>(q.ValueL), 10, 1e-9);
    ASSERT_NEAR(static_cast<double>(q.ValueR), -10, 1e-9);
    const long double s = 70.0L / (2 * 16);  // the end reactions are the extremes
    const std::int32_t Y1 = kAxis - Round(10 * s), Y2 = kAxis + Round(10 * s);
    EXPECT_TRUE(HasLine({155, Y1}, {155, Y2}));     // the jump
    EXPECT_TRUE(HasLine({155, Y2}, {155, kAxis}));  // the ordinate
    EXPECT_EQ(TextsOf(), (std::vector<std::string>{"Q,kN", "16", "10", "-16"}));
    EXPECT_EQ(c.Find("10")->a, (Point{157, Y1}));
}

TEST_F(EpurTest, SameNumberIsNotWrittenTwiceInARow)
{
    // Q is 10 from the left end up to the force: the jump's left value repeats it.
    AddLoad(task, TNagrType::ntF, -20, 0, 3000, 0);
    Solve();
    Paint(epQ);
    EXPECT_EQ(TextsOf(), (std::vector<std::string>{"Q,kN", "10"}));
    EXPECT_EQ(c.Find("10")->a.x, 62);
}

TEST_F(EpurTest, UnequalJumpWritesBothSidesOfTheOrdinate)
{
    AddLoad(task, TNagrType::ntF, -20, 0, 2000, 0);
    AddLoad(task, TNagrType::ntF, -10, 0, 4000, 0);
    Solve();
    Paint(epQ);
    // Q: 16.67 | -3.33 at 2 m, -3.33 | -13.33 at 4 m.
    const auto texts = TextsOf();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "-3.33"), 1);
    const auto left = c.Find("-3.33"), right = c.Find("-13.33");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->a.x, 123 + 2);  // right of the ordinate at 2 m
    EXPECT_GT(left->a.y, kAxis);    // a negative value's text goes below its point
    EXPECT_EQ(right->a.x, 187 + 2);
}

TEST_F(EpurTest, HatchingIsDottedInTheDiagramColourAndCanBeSwitchedOff)
{
    AddLoad(task, TNagrType::ntF, -20, 0, 3000, 0);
    Solve();
    Paint(epM);
    const auto hatching = Hatching();
    ASSERT_FALSE(hatching.empty());
    for (std::size_t i = 0; i < hatching.size(); ++i) {
        EXPECT_EQ(hatching[i].color, clr::Blue);
        EXPECT_EQ(hatching[i].b.y, kAxis);
        if (i > 0) {
            EXPECT_GE(hatching[i].a.x - hatching[i - 1].a.x, 16);
        }
    }
    const std::int32_t Ymid = kAxis + 35;  // 30 kN*m below the axis
    EXPECT_TRUE(HasLine({155, Ymid}, {155, kAxis}));

    c.Clear();
    options.Hatch = false;
    Paint(epM);
    EXPECT_TRUE(Hatching().empty());
    EXPECT_TRUE(HasLine({155, Ymid}, {155, kAxis}));
}

TEST_F(EpurTest, MomentConventionMirrorsOnlyMAndN)
{
    AddLoad(task, TNagrType::ntF, -20, 0, 2000, 0);
    AddLoad(task, TNagrType::ntM, 5, 0, 4000, 0);
    Solve();
    for (int k = 0; k < kEpurCount; ++k) {
        const auto kind = static_cast<TEpurKind>(k);
        SCOPED_TRACE(EpurBoxName(kind));
        c.Clear();
        options.MomentSign = mcBuild;
        Paint(kind);
        const auto build = Curve();
        const auto buildTexts = TextsOf();
        c.Clear();
        options.MomentSign = mcMech;
        Paint(kind);
        const auto mech = Curve();
        ASSERT_EQ(build.size(), mech.size());
        const bool mirrored = kind == epM || kind == epN;
        for (std::size_t i = 0; i < build.size(); ++i) {
            EXPECT_EQ(build[i].a.x, mech[i].a.x);
            EXPECT_EQ(build[i].b.y, mirrored ? 2 * kAxis - mech[i].b.y : mech[i].b.y) << i;
        }
        EXPECT_EQ(buildTexts.size(), TextsOf().size());
        EXPECT_EQ(buildTexts, TextsOf()) << "written values do not change";
    }
}

TEST_F(EpurTest, PositiveMomentHangsBelowTheAxisByDefault)
{
    AddLoad(task, TNagrType::ntF, -20, 0, 3000, 0);
    Solve();
    ASSERT_GT(a.CalcM(3000).ValueL, 0);
    Paint(epM, true);
    EXPECT_TRUE(HasLine({155, kAxis + 35}, {155, kAxis}));
    EXPECT_TRUE(c.Find("30"));
    // The block stays at the top-left, its leader starts a quarter above the axis.
    EXPECT_EQ(c.Find("Максимум")->a, (Point{2, 2}));
    EXPECT_TRUE(HasLine({155, kAxis - 25}, {155, 10}));

    c.Clear();
    options.MomentSign = mcMech;
    Paint(epM, true);
    EXPECT_TRUE(HasLine({155, kAxis - 35}, {155, kAxis}));
    EXPECT_TRUE(HasLine({155, kAxis - 25}, {155, 10}));
}

TEST_F(EpurTest, MinMaxBlocksOnlyWhenAskedAndNotForZero)
{
    AddLoad(task, TNagrType::ntF, -20, 0, 3000, 0);
    Solve();
    Paint(epM, true);
    EXPECT_TRUE(c.Find("Максимум"));
    EXPECT_FALSE(c.Find("Минимум"));  // the minimum moment is 0 at the ends
    c.Clear();
    Paint(epM, false);
    EXPECT_FALSE(c.Find("Максимум"));
}

TEST_F(EpurTest, NoSolutionDrawsCaptionAndNoResultSignOnly)
{
    Paint(epQ, true);
    EXPECT_EQ(TextsOf(), (std::vector<std::string>{"Q,kN"}));
    EXPECT_EQ(c.Of(Primitive::Kind::Ellipse).size(), 2u);
    EXPECT_EQ(c.Lines().size(), 2u);  // axis and the bar
}

TEST_F(EpurTest, ReactionsWithoutInitialParametersDrawNoCurve)
{
    AddLoad(task, TNagrType::ntF, -20, 0, 3000, 0);
    Solve();
    AnalysisTestAccess::Solution(a).InitParams.clear();
    Paint(epM, true);
    EXPECT_TRUE(c.Find("Максимум"));
    EXPECT_TRUE(Curve().empty());
}

TEST_F(EpurTest, ZeroMarksFollowTheKindOfZero)
{
    AddLoad(task, TNagrType::ntF, -20, 0, 3000, 0);
    Solve();  // ZeroM at 0; ZeroQ and ZeroU at 3000
    struct Case {
        TEpurKind kind;
        std::vector<std::int32_t> columns;
    } cases[] = {{epQ, {151}}, {epM, {56, 151}}, {epU, {56, 151}}, {epP, {151}}, {epK, {151}}};
    for (const Case& k : cases) {
        c.Clear();
        Paint(k.kind);
        std::vector<std::int32_t> columns;
        for (const Primitive& p : c.Bitmaps()) {
            EXPECT_EQ(p.text, "ZEROPOINT");
            EXPECT_EQ(p.a.y, kAxis - 4);
            columns.push_back(p.a.x);
        }
        EXPECT_EQ(columns, k.columns) << EpurBoxName(k.kind);
    }
}

TEST(EpurNames, KindsCaptionsAndValueTexts)
{
    Units U;
    U.edS = ForceUnit("kN");
    U.edL = LengthUnit("m");
    EXPECT_EQ(EpurKindOf("pbSigma"), epS);
    EXPECT_FALSE(EpurKindOf("pbBeam"));
    EXPECT_EQ(EpurCaption(epP, U), "P,m-3");
    EXPECT_EQ(EpurCaption(epM, U), "M,kN*m");
    EXPECT_EQ(EpurCaption(epU, U), "U,град-2");
    EXPECT_EQ(EpurValueText(epP, 12.5L, U), "12.50");  // mm shown in thousandths of a metre
    EXPECT_EQ(EpurValueText(epU, 0.0123L, U), "1.23");
    EXPECT_EQ(EpurValueText(epQ, 12.5L, U), "12.5");
    EXPECT_EQ(EpurBoxHeight(300, 15), 450);
}

TEST(EpurUnknownName, PaintsNothing)
{
    TBeamTask task;
    BeamAnalysis a;
    RecordingCanvas c;
    const QImage zero;
    DoPaintEpur(c, kBox, "pbBeam", true, EpurInput{task, a, zero, {}});
    EXPECT_TRUE(c.Drawn().empty());
}

}  // namespace

namespace {

// The value texts of a painted diagram (not the caption, nor the extreme blocks).
struct Written {
    std::vector<Primitive> values;
    std::vector<Primitive> kept;  // the caption and the block lines
};

Written Split(const RecordingCanvas& c, Point O)
{
    Written w;
    const Rect caption = EpurCaptionBox(O);
    bool first = true;
    for (const Primitive& p : c.Texts()) {
        const bool block = p.text == "Максимум" || p.text == "Минимум" || p.text.rfind("Привязка: ", 0) == 0 ||
            p.text.rfind("Значение: ", 0) == 0;
        if (first || block) {
            w.kept.push_back(p);
        } else {
            w.values.push_back(p);
        }
        first = false;
    }
    Primitive circle;
    circle.a = {caption.Left, caption.Top};
    circle.b = {caption.Right, caption.Bottom};
    circle.text = "caption circle";
    w.kept.push_back(circle);
    return w;
}

Rect BoxOf(const Primitive& p) { return {p.a.x, p.a.y, p.b.x, p.b.y}; }

// Q is -13 right of the force at 3 m and -13.01 right of a tiny one 0.3 m
// further (10 px on a 300 px box): "-13" and "-13.01" used to read "-13-13.01".
TBeamTask RunTogether()
{
    TBeamTask t;
    t.CurrentElement = IBeam30();
    AddLoad(t, TNagrType::ntF, -26, 0, 3000, 0);
    AddLoad(t, TNagrType::ntF, -0.01L, 0, 3300, 0);
    return t;
}

}  // namespace

TEST(EpurLabels, RunTogetherValuesAreWrittenApart)
{
    const TBeamTask task = RunTogether();
    BeamAnalysis a;
    MessageLog log;
    a.RunExecute(task, log);
    ASSERT_TRUE(a.Solution().AnalysisOK);
    RecordingCanvas c;
    DoPaintEpur(c, kBox, "pbQ", false, EpurInput{task, a, LoadSchemePictures().ZeroPoint, {}});
    const auto near = c.Find("-13"), far = c.Find("-13.01");
    ASSERT_TRUE(near && far);
    // -13.0055 is the extreme, 35 px below the axis; its text would go 5 px
    // lower, right of the ordinate at 3.3 m, but that runs over the bottom
    // edge: it rises to end 2 px above it. The smaller value gives way, here
    // upwards since below it would leave the picture.
    const std::int32_t bottom = kBox.Bottom - 2 - RecordingCanvas::kTextHeight;
    ASSERT_LT(bottom, kAxis + 35 + 5);
    EXPECT_EQ(far->a, (Point{164 + 2, bottom})) << "the larger stays as near its place as the picture allows";
    EXPECT_EQ(near->a, (Point{155 + 2, bottom - (RecordingCanvas::kTextHeight + 2)}));
    EXPECT_FALSE(Collide(BoxOf(*near), BoxOf(*far), 1));
}

// Every shipped example and a beam whose values used to run together
// ("-13" and "-13.01" a few pixels apart), in the main window's, the
// all-diagrams window's and the exports' boxes: no value overprints
// another, the caption or an extreme block, nor touches the picture's edge.
TEST(EpurLabels, NoValueOverprintsAnother)
{
    std::vector<std::pair<std::string, TBeamTask>> tasks;
    for (const char* name : {"two-spans.beam", "cantilever.beam", "gerber.beam"}) {
        TBeamTask t;
        MessageLog log;
        ASSERT_EQ(LoadTaskFile(std::string(BEAM_EXAMPLES_DIR "/") + name, t, log), LoadOutcome::Ok) << name;
        tasks.emplace_back(name, t);
    }
    tasks.emplace_back("-13-13.01", RunTogether());
    const QImage zero = LoadSchemePictures().ZeroPoint;
    const Rect boxes[] = {{0, 0, 300, 100}, {0, 0, 352, 67}, {0, 0, 800, 266}, {0, 0, 1400, 400}};
    int values = 0;
    for (const auto& [name, task] : tasks) {
        BeamAnalysis a;
        MessageLog log;
        a.RunExecute(task, log);
        ASSERT_TRUE(a.Solution().AnalysisOK) << name;
        for (int k = 0; k < kEpurCount; ++k)
            for (const Rect& R : boxes)
                for (const bool minMax : {false, true}) {
                    // Three lines above and three below need a taller box.
                    if (minMax && R.Height() < 100) continue;
                    const auto kind = static_cast<TEpurKind>(k);
                    SCOPED_TRACE(name + " " + EpurBoxName(kind) + " " + std::to_string(R.Right) + "x" +
                                 std::to_string(R.Bottom) + (minMax ? " with blocks" : ""));
                    RecordingCanvas c;
                    DoPaintEpur(c, R, EpurBoxName(kind), minMax, EpurInput{task, a, zero, {}});
                    const Written w = Split(c, {kLeftMargin, R.Height() / 2});
                    values += static_cast<int>(w.values.size());
                    for (std::size_t i = 0; i < w.values.size(); ++i) {
                        const Rect r = BoxOf(w.values[i]);
                        EXPECT_TRUE(r.Left > R.Left && r.Top > R.Top && r.Right < R.Right && r.Bottom < R.Bottom)
                            << w.values[i].text << " touches the picture's edge";
                        for (std::size_t j = 0; j < i; ++j)
                            EXPECT_FALSE(Collide(r, BoxOf(w.values[j]), 1))
                                << w.values[j].text << " and " << w.values[i].text;
                        for (const Primitive& kept : w.kept)
                            EXPECT_FALSE(Collide(r, BoxOf(kept))) << w.values[i].text << " on " << kept.text;
                    }
                }
    }
    EXPECT_GT(values, 200);
}

namespace {

// Whether the segment passes through the box, found by walking it in
// half-pixel steps: slow and plain.
bool Through(Point a, Point b, const Rect& r)
{
    const int steps = 2 * std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), 1});
    for (int i = 0; i <= steps; ++i) {
        const double x = a.x + (b.x - a.x) * double(i) / steps, y = a.y + (b.y - a.y) * double(i) / steps;
        if (x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom) return true;
    }
    return false;
}

}  // namespace

// The extreme blocks of the shipped examples ("Значение / Привязка /
// Минимум" of the U diagram of two-spans.beam at x = 0 among them) are
// crossed by neither the curve nor an ordinate, at every width.
TEST(EpurLabels, ExtremeBlocksKeepClearOfTheCurve)
{
    const QImage zero = LoadSchemePictures().ZeroPoint;
    int blocks = 0, moved = 0;
    for (const char* name : {"two-spans.beam", "cantilever.beam", "gerber.beam"}) {
        TBeamTask task;
        MessageLog log;
        ASSERT_EQ(LoadTaskFile(std::string(BEAM_EXAMPLES_DIR "/") + name, task, log), LoadOutcome::Ok) << name;
        BeamAnalysis a;
        a.RunExecute(task, log);
        for (int k = 0; k < kEpurCount; ++k)
            for (const std::int32_t w : {300, 520, 800, 1200, 2000})
                for (const std::int32_t h : {120, 266, 400}) {
                    const auto kind = static_cast<TEpurKind>(k);
                    SCOPED_TRACE(std::string(name) + " " + EpurBoxName(kind) + " " + std::to_string(w) + "x" +
                                 std::to_string(h));
                    RecordingCanvas c;
                    DoPaintEpur(c, Rect{0, 0, w, h}, EpurBoxName(kind), true, EpurInput{task, a, zero, {}});
                    const auto texts = c.Texts();
                    for (std::size_t i = 0; i + 2 < texts.size(); ++i) {
                        const bool max = texts[i].text == "Максимум";
                        if (!max && texts[i + 2].text != "Минимум") continue;
                        const Rect block{std::min(texts[i].a.x, texts[i + 1].a.x), texts[i].a.y,
                                         std::max({texts[i].b.x, texts[i + 1].b.x, texts[i + 2].b.x}),
                                         texts[i + 2].b.y};
                        ++blocks;
                        moved += block.Left > w / 2;
                        for (const Primitive& l : c.Lines()) {
                            if (l.color != clr::Black || l.width != 1 || l.style != PenStyle::Solid) continue;
                            EXPECT_FALSE(Through(l.a, l.b, block))
                                << (max ? "maximum" : "minimum") << " block crossed by " << l.a.x << "," << l.a.y
                                << " - " << l.b.x << "," << l.b.y;
                        }
                    }
                }
    }
    EXPECT_GT(blocks, 300);
    EXPECT_GT(moved, 0) << "some block had to go to the right";
}
