// The raster surface the scheme and diagram renderers draw on, so that they
// can be built on any 2-D library: a pen with a position, a brush, a font
// colour, and a handful of primitives.
#pragma once

#include <QImage>
#include <QRgb>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace beam {

using TColor = QRgb;

namespace clr {
inline constexpr TColor Black = 0xff000000u;
inline constexpr TColor White = 0xffffffffu;
inline constexpr TColor Red = 0xffff0000u;
inline constexpr TColor Green = 0xff008000u;
inline constexpr TColor Lime = 0xff00ff00u;
inline constexpr TColor Blue = 0xff0000ffu;
inline constexpr TColor Maroon = 0xff800000u;
inline constexpr TColor Olive = 0xff808000u;
inline constexpr TColor Purple = 0xff800080u;
}  // namespace clr

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class PenStyle { Solid, Dash, Dot };
// NotXor: the pixel becomes NOT(pixel XOR pen colour), so a line drawn twice
// leaves no trace.
enum class PenMode { Copy, NotXor };
enum class BrushStyle { Solid, Clear };

// Images of one size drawn by index. White pixels are transparent.
struct ImageList {
    std::vector<QImage> Images;
};

// Nearest integer, halves to even (the rounding of every pixel place);
// values beyond the 32-bit range are clamped instead of overflowing.
inline std::int32_t Round(long double v)
{
    if (!(v == v)) return 0;
    constexpr long double lo = std::numeric_limits<std::int32_t>::min();
    constexpr long double hi = std::numeric_limits<std::int32_t>::max();
    const long double r = std::nearbyint(v);
    if (r <= lo) return std::numeric_limits<std::int32_t>::min();
    if (r >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

class Canvas {
public:
    virtual ~Canvas() = default;

    void MoveTo(std::int32_t x, std::int32_t y) { pos_ = {x, y}; }
    void MoveTo(Point p) { pos_ = p; }
    // Line from the pen position; the end pixel is not drawn.
    void LineTo(std::int32_t x, std::int32_t y)
    {
        DoLine(pos_, {x, y});
        pos_ = {x, y};
    }
    void LineTo(Point p) { LineTo(p.x, p.y); }
    Point GetPenPos() const { return pos_; }
    // A line between two points that leaves the pen position alone.
    void Polyline(Point a, Point b) { DoLine(a, b); }
    // Outlined with the pen, filled with the brush; the box's right and
    // bottom edges are outside.
    virtual void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    // Top-left corner at (x, y); a solid brush fills the text cell first.
    virtual void TextOut(std::int32_t x, std::int32_t y, const std::string& text) = 0;
    virtual std::int32_t TextWidth(const std::string& text) = 0;
    virtual std::int32_t TextHeight(const std::string& text) = 0;
    // Transparent pixels (alpha, or white in an image without alpha) are skipped.
    virtual void DrawBitmap(std::int32_t x, std::int32_t y, const QImage& bitmap) = 0;
    void DrawListImage(const ImageList& list, int index, std::int32_t x, std::int32_t y)
    {
        if (index >= 0 && static_cast<std::size_t>(index) < list.Images.size()) DrawBitmap(x, y, list.Images[index]);
    }
    virtual void FillRect(const Rect& r) = 0;

    void SetPenColor(TColor c) { penColor_ = c; }
    void SetPenWidth(int w) { penWidth_ = w; }
    void SetPenStyle(PenStyle s) { penStyle_ = s; }
    void SetPenMode(PenMode m) { penMode_ = m; }
    void SetBrushStyle(BrushStyle s) { brushStyle_ = s; }
    void SetBrushColor(TColor c) { brushColor_ = c; }
    void SetFontColor(TColor c) { fontColor_ = c; }

    TColor PenColor() const { return penColor_; }
    int PenWidth() const { return penWidth_; }
    PenStyle GetPenStyle() const { return penStyle_; }
    PenMode GetPenMode() const { return penMode_; }
    BrushStyle GetBrushStyle() const { return brushStyle_; }
    TColor BrushColor() const { return brushColor_; }
    TColor FontColor() const { return fontColor_; }

protected:
    virtual void DoLine(Point a, Point b) = 0;

private:
    Point pos_;
    TColor penColor_ = clr::Black;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    PenMode penMode_ = PenMode::Copy;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    TColor brushColor_ = clr::White;
    TColor fontColor_ = clr::Black;
};

}  // namespace beam
