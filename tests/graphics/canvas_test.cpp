// The canvas primitives, the beam mapping and the small drawing routines.
#include <QPainter>
#include <gtest/gtest.h>

#include "graphics/draw_element.h"
#include "graphics/painter_canvas.h"
#include "graphics/recording_canvas.h"

using namespace beam;

namespace {

using Kind = Primitive::Kind;

bool HasLine(const RecordingCanvas& c, Point a, Point b)
{
    for (const Primitive& p : c.Lines())
        if (p.a == a && p.b == b) return true;
    return false;
}

TEST(Rounding, HalvesGoToEvenAndHugeValuesClamp)
{
    EXPECT_EQ(Round(2.5L), 2);
    EXPECT_EQ(Round(3.5L), 4);
    EXPECT_EQ(Round(-2.5L), -2);
    EXPECT_EQ(Round(2.6L), 3);
    EXPECT_EQ(Round(1e30L), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Round(-1e30L), std::numeric_limits<std::int32_t>::min());
}

TEST(DarkenColor, ChannelsAtOrBelowTheAmountBecomeZero)
{
    EXPECT_EQ(DarkenColor(qRgb(20, 200, 30), 30), qRgb(0, 170, 0));
    EXPECT_EQ(DarkenColor(qRgb(31, 255, 0), 30), qRgb(1, 225, 0));
    EXPECT_EQ(DarkenColor(qRgb(7, 8, 9), 0), qRgb(7, 8, 9));
}

TEST(BeamMapping, SixMetresOnThreeHundredPixels)
{
    const BeamMapping m = MapBeam({0, 0, 300, 100}, 6000);
    EXPECT_EQ(m.X0, 60);
    EXPECT_EQ(m.X1, 250);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.Kx), 190.0 / 6000);
    EXPECT_EQ(m.X(0), 60);
    EXPECT_EQ(m.X(3000), 155);
    EXPECT_EQ(m.X(6000), 250);
    EXPECT_EQ(PixelToBeam(155, 300, 6000), 3000);
}

TEST(BeamMapping, ZeroLengthAndNarrowBoxesDoNotDivideByZero)
{
    EXPECT_DOUBLE_EQ(static_cast<double>(MapBeam({0, 0, 300, 100}, 0).Kx), 10.0);
    EXPECT_EQ(PixelToBeam(80, 110, 6000), 0);
}

TEST(GetEpurScaleY, LargerExtremeStaysFifteenPixelsInside)
{
    struct Case {
        int height;
        long double max, min, expected;
    } cases[] = {
        {130, 10, -50, 1.0L},       // (130 - 30) / (2 * 50)
        {130, 25, -5, 2.0L},        // the maximum is the larger
        {130, 1e-10L, -1e-10L, 1},  // all zero: the curve lies on the axis
        {30, 10, -5, 0},            // no room left
        {20, 10, -5, -0.5L},        // lower boxes get a negative scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_NEAR(static_cast<double>(GetEpurScaleY({0, 0, 300, c.height}, {0, c.max}, {0, c.min})),
                    static_cast<double>(c.expected), 1e-12);
    }
}

TEST(DrawNoResult, RedRingAndBarOnThreeHundredByNinety)
{
    RecordingCanvas c;
    DrawNoResult(c, {0, 0, 300, 90});
    const auto ellipses = c.Of(Kind::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].a, (Point{120, 15}));
    EXPECT_EQ(ellipses[0].b, (Point{180, 75}));
    EXPECT_EQ(ellipses[0].width, 20);
    EXPECT_EQ(ellipses[0].color, clr::Red);
    EXPECT_EQ(ellipses[0].brush, BrushStyle::Clear);
    const auto lines = c.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].a, (Point{129, 66}));
    EXPECT_EQ(lines[0].b, (Point{171, 24}));
    EXPECT_EQ(lines[0].width, 10);
    EXPECT_EQ(c.PenColor(), clr::Black);
    EXPECT_EQ(c.PenWidth(), 1);
    EXPECT_EQ(c.GetBrushStyle(), BrushStyle::Clear);
}

TEST(DrawArrow, BarbsSitOnTheTailSideOfTheHead)
{
    RecordingCanvas down;
    DrawArrow(down, {10, 0}, {10, 20});
    EXPECT_TRUE(HasLine(down, {10, 20}, {4, 14}));
    EXPECT_TRUE(HasLine(down, {10, 20}, {16, 14}));
    EXPECT_TRUE(HasLine(down, {10, 20}, {10, 0}));

    RecordingCanvas up;
    DrawArrow(up, {10, 20}, {10, 0});
    EXPECT_TRUE(HasLine(up, {10, 0}, {4, 6}));
    EXPECT_TRUE(HasLine(up, {10, 0}, {16, 6}));
    EXPECT_EQ(up.GetPenPos(), (Point{10, 20}));
}

TEST(DrawDimTick, RisesToTheRightAndLeavesThePenAtThePoint)
{
    RecordingCanvas c;
    c.MoveTo(1, 1);
    DrawDimTick(c, {50, 40});
    ASSERT_EQ(c.Lines().size(), 1u);
    EXPECT_TRUE(HasLine(c, {46, 44}, {54, 36}));
    EXPECT_EQ(c.GetPenPos(), (Point{50, 40}));
}

TEST(DrawEpurCaption, CircleAtTheLeftMarginCentredOnTheAxis)
{
    RecordingCanvas c;
    DrawEpurCaption(c, {60, 100}, "Q,kN");
    const auto e = c.Of(Kind::Ellipse);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].a, (Point{4, 74}));
    EXPECT_EQ(e[0].b, (Point{56, 126}));
    EXPECT_EQ(c.Find("Q,kN")->a, (Point{30 - 12, 100 - 6}));
}

class DrawMinMaxTest : public ::testing::Test {
protected:
    RecordingCanvas c;
    Units U;  // kN, m
    const Rect R{0, 0, 300, 100};
    const Point O{60, 50};
    const long double Kx = 190.0L / 6000;
};

TEST_F(DrawMinMaxTest, MaximumBlockTopLeftWithLeaderFromAboveTheAxis)
{
    DrawMinMax(true, c, R, "12.5", 0, Kx, O, U);
    EXPECT_EQ(c.Find("Максимум")->a, (Point{2, 2}));
    EXPECT_EQ(c.Find("Привязка: 0m")->a, (Point{2, 15}));
    EXPECT_EQ(c.Find("Значение: 12.5")->a, (Point{2, 28}));
    const auto lines = c.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].a, (Point{60, 25}));  // column X0, a quarter height above
    EXPECT_EQ(lines[0].b, (Point{60, 10}));
    EXPECT_EQ(lines[1].b, (Point{70, 10}));
    EXPECT_EQ(lines[0].color, clr::Red);
    EXPECT_EQ(lines[0].style, PenStyle::Dash);
    EXPECT_EQ(c.GetPenStyle(), PenStyle::Solid);
}

TEST_F(DrawMinMaxTest, MinimumBlockBottomLeftWithLeaderFromBelowTheAxis)
{
    DrawMinMax(false, c, R, "-3", 3000, Kx, O, U);
    EXPECT_EQ(c.Find("Значение: -3")->a, (Point{2, 100 - 15 - 26}));
    EXPECT_EQ(c.Find("Привязка: 3m")->a, (Point{2, 100 - 15 - 13}));
    EXPECT_EQ(c.Find("Минимум")->a, (Point{2, 85}));
    EXPECT_TRUE(HasLine(c, {155, 75}, {155, 90}));
    EXPECT_TRUE(HasLine(c, {155, 90}, {70, 90}));
}

// Drawing the same lines twice in not-xor mode restores every pixel.
TEST(PainterCanvas, NotXorLineTwiceRestoresThePicture)
{
    QImage image = WhiteImage(64, 48);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    const QImage before = image.copy();
    const auto draw = [&image](int width) {
        QPainter p(&image);
        PainterCanvas c(p);
        c.SetPenMode(PenMode::NotXor);
        c.SetPenWidth(width);
        c.SetPenColor(clr::Blue);
        c.MoveTo(3, 40);
        c.LineTo(60, 5);
        c.Polyline({10, 2}, {10, 45});
    };
    for (const int width : {1, 4}) {
        draw(width);
        EXPECT_NE(image, before) << width;
        draw(width);
        EXPECT_EQ(image, before) << width;
    }
}

TEST(PainterCanvas, WhitePixelsOfABitmapAreNotCopied)
{
    QImage image = WhiteImage(8, 8);
    image.fill(qRgb(10, 20, 30));
    QImage picture = WhiteImage(4, 4);
    picture.setPixel(1, 1, qRgb(0, 0, 0));
    {
        QPainter p(&image);
        PainterCanvas c(p);
        c.DrawBitmap(2, 2, picture);
    }
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(2, 2), qRgb(10, 20, 30));
}

TEST(PainterCanvas, OnePixelLineLeavesItsEndPixelOut)
{
    QImage image = WhiteImage(20, 5);
    {
        QPainter p(&image);
        PainterCanvas c(p);
        c.MoveTo(2, 2);
        c.LineTo(10, 2);
    }
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(9, 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(10, 2), qRgb(255, 255, 255));
}

}  // namespace
