#include "graphics/draw_element.h"

#include <algorithm>
#include <cmath>

namespace beam {

BeamMapping MapBeam(const Rect& R, std::int32_t L)
{
    BeamMapping m;
    m.X0 = R.Left + kLeftMargin;
    m.X1 = R.Width() - kRightMargin;
    m.Kx = L != 0 ? static_cast<long double>(m.X1 - m.X0) / L : 10.0L;
    return m;
}

std::int32_t PixelToBeam(std::int32_t X, std::int32_t W, std::int32_t L)
{
    const std::int32_t span = W - kLeftMargin - kRightMargin;
    if (span == 0) return 0;
    return Round(static_cast<long double>(X - kLeftMargin) / span * L);
}

TColor DarkenColor(TColor color, std::uint8_t amount)
{
    const auto down = [amount](int channel) { return channel > amount ? channel - amount : 0; };
    return qRgb(down(qRed(color)), down(qGreen(color)), down(qBlue(color)));
}

long double GetEpurScaleY(const Rect& R, const TFM& max, const TFM& min)
{
    if (IsZero(max.Value) && IsZero(min.Value)) return 1.0L;
    const long double m = std::fabs(max.Value) > std::fabs(min.Value) ? std::fabs(max.Value) : std::fabs(min.Value);
    return static_cast<long double>(R.Height() - 30) / (2 * m);
}

void DrawNoResult(Canvas& canvas, const Rect& R)
{
    canvas.SetPenColor(clr::Red);
    canvas.SetPenWidth(20);
    canvas.SetBrushStyle(BrushStyle::Clear);
    const std::int32_t W = R.Width(), H = R.Height();
    const std::int32_t r = std::min(W / 3, H / 3);
    const Point c{W / 2, H / 2};
    canvas.Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
    const std::int32_t d = Round(r * 0.707106781L);
    canvas.SetPenWidth(10);
    canvas.MoveTo(c.x - d, c.y + d);
    canvas.LineTo(c.x + d, c.y - d);
    canvas.SetPenColor(clr::Black);
    canvas.SetPenWidth(1);
}

namespace {

// The three lines of an extreme's block, top to bottom, and the first line's top.
struct MinMaxText {
    std::string Lines[3];
    std::int32_t Top;
};

MinMaxText MinMaxLines(bool IsMax, const Rect& R, const std::string& valueText, std::int32_t x, std::int32_t h,
                       const Units& U)
{
    const std::string position = "Привязка: " + U.MMToStr(x) + U.edL.txt;
    const std::string value = "Значение: " + valueText;
    if (IsMax) return {{"Максимум", position, value}, R.Top + 2};
    return {{value, position, "Минимум"}, R.Bottom - 15 - 2 * h};
}

}  // namespace

Rect MinMaxBlock(bool IsMax, Canvas& canvas, const Rect& R, const std::string& valueText, std::int32_t x,
                 const Units& U, bool right)
{
    const std::int32_t h = canvas.TextHeight(valueText);
    const MinMaxText block = MinMaxLines(IsMax, R, valueText, x, h, U);
    std::int32_t w = 0;
    for (const std::string& line : block.Lines) w = std::max(w, canvas.TextWidth(line));
    const std::int32_t left = right ? R.Right - 2 - w : R.Left + 2;
    return {left, block.Top, left + w, block.Top + 3 * h};
}

bool PlaceMinMax(std::vector<MinMaxPlace>& blocks, Canvas& canvas, const Rect& R, const Units& U,
                 const std::vector<Segment>& drawn)
{
    constexpr std::int32_t kClear = 2;
    bool clear = true;
    for (MinMaxPlace& b : blocks) {
        const int atLeft = Crossings(drawn, MinMaxBlock(b.IsMax, canvas, R, b.Text, b.x, U, false), kClear);
        const int atRight =
            atLeft == 0 ? 0 : Crossings(drawn, MinMaxBlock(b.IsMax, canvas, R, b.Text, b.x, U, true), kClear);
        b.Right = atRight < atLeft;
        clear = clear && std::min(atLeft, atRight) == 0;
    }
    return clear;
}

long double ScaleClearOf(const std::vector<MinMaxPlace>& blocks, Canvas& canvas, const Rect& R, const Units& U,
                         std::int32_t Oy, long double largest, long double scale)
{
    if (largest <= 0) return scale;
    std::int32_t room = Oy;
    for (const MinMaxPlace& b : blocks) {
        const Rect box = MinMaxBlock(b.IsMax, canvas, R, b.Text, b.x, U, b.Right);
        room = std::min(room, b.IsMax ? Oy - box.Bottom - 3 : box.Top - 3 - Oy);
    }
    return std::clamp(static_cast<long double>(room) / largest, 0.0L, scale);
}

namespace {

// Where the leader turns and where it ends, along the picture's edge.
std::pair<Point, Point> LeaderRun(bool IsMax, Canvas& canvas, const Rect& R, const std::string& valueText,
                                  std::int32_t x, long double Kx, Point O, const Units& U, bool right)
{
    const std::int32_t Xp = O.x + Round(x * Kx);
    const std::int32_t y = IsMax ? 10 : R.Bottom - 10;
    // The leader ends just short of a block on the right, whose short line
    // ("Максимум", "Минимум") stands at its left edge.
    const std::int32_t end = right ? MinMaxBlock(IsMax, canvas, R, valueText, x, U, true).Left - 3 : 70;
    return {{Xp, y}, {end, y}};
}

}  // namespace

Rect MinMaxLeaderRun(bool IsMax, Canvas& canvas, const Rect& R, const std::string& valueText, std::int32_t x,
                     long double Kx, Point O, const Units& U, bool right)
{
    const auto [turn, end] = LeaderRun(IsMax, canvas, R, valueText, x, Kx, O, U, right);
    return {std::min(turn.x, end.x), turn.y - 1, std::max(turn.x, end.x) + 1, turn.y + 1};
}

void DrawMinMax(bool IsMax, Canvas& canvas, const Rect& R, const std::string& valueText, std::int32_t x, long double Kx,
                Point O, const Units& U, bool right)
{
    const std::int32_t h = canvas.TextHeight(valueText);
    canvas.SetPenColor(clr::Black);
    canvas.SetPenStyle(PenStyle::Solid);
    const MinMaxText block = MinMaxLines(IsMax, R, valueText, x, h, U);
    const std::int32_t left = MinMaxBlock(IsMax, canvas, R, valueText, x, U, right).Left;
    for (int i = 0; i < 3; ++i) canvas.TextOut(left, block.Top + i * h, block.Lines[i]);
    canvas.SetPenColor(clr::Red);
    canvas.SetPenStyle(PenStyle::Dash);
    const auto [turn, end] = LeaderRun(IsMax, canvas, R, valueText, x, Kx, O, U, right);
    const std::int32_t q = R.Height() / 4;
    canvas.MoveTo(turn.x, IsMax ? O.y - q : O.y + q);
    canvas.LineTo(turn);
    canvas.LineTo(end);
    canvas.SetPenColor(clr::Black);
    canvas.SetPenStyle(PenStyle::Solid);
}

void DrawEpurCaption(Canvas& canvas, Point O, const std::string& text)
{
    const Rect box = EpurCaptionBox(O);
    canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    canvas.TextOut(30 - canvas.TextWidth(text) / 2, O.y - canvas.TextHeight(text) / 2, text);
}

EpurAxis DrawEpurAxis(Canvas& canvas, const Rect& R, const std::string& caption)
{
    const Point O{R.Left + kLeftMargin, R.Height() / 2};
    const Point E{R.Width() - kRightMargin, O.y};
    canvas.SetPenColor(clr::Black);
    canvas.SetPenMode(PenMode::Copy);
    canvas.SetPenWidth(2);
    canvas.Polyline(O, E);
    canvas.SetPenWidth(1);
    DrawEpurCaption(canvas, O, caption);
    return {O, E};
}

void DrawDimTick(Canvas& canvas, Point P)
{
    canvas.Polyline({P.x - 4, P.y + 4}, {P.x + 4, P.y - 4});
    canvas.MoveTo(P);
}

void DrawArrow(Canvas& canvas, Point tail, Point head)
{
    const std::int32_t d = tail.y > head.y ? -6 : 6;
    canvas.MoveTo(head);
    canvas.LineTo(head.x - d, head.y - d);
    canvas.MoveTo(head);
    canvas.LineTo(head.x + d, head.y - d);
    canvas.MoveTo(head);
    canvas.LineTo(tail);
}

}  // namespace beam
