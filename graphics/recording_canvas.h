// A canvas that keeps what is drawn, for tests. Text extents are fixed
// (6 px per character, 13 px high) so that places do not depend on fonts.
#pragma once

#include <optional>

#include "graphics/canvas.h"

namespace beam {

struct Primitive {
    enum class Kind { Line, Ellipse, Text, Bitmap, FillRect };
    Kind kind = Kind::Line;
    Point a;           // line start, box top-left, text or bitmap top-left
    Point b;           // line end, box bottom-right, bitmap size
    std::string text;  // text, or the bitmap's "Name" text
    TColor color = 0;  // pen colour; font colour for a text
    int width = 1;
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
    BrushStyle brush = BrushStyle::Solid;
};

class RecordingCanvas final : public Canvas {
public:
    static constexpr int kCharWidth = 6;
    static constexpr int kTextHeight = 13;
    // A wider type shows what a screen font does to the labels' places.
    explicit RecordingCanvas(int charWidth = kCharWidth) : charWidth_(charWidth) { }

    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;
    std::int32_t TextWidth(const std::string& text) override;
    std::int32_t TextHeight(const std::string&) override { return kTextHeight; }
    void DrawBitmap(std::int32_t x, std::int32_t y, const QImage& bitmap) override;
    void FillRect(const Rect& r) override;

    const std::vector<Primitive>& Drawn() const { return drawn_; }
    std::vector<Primitive> Of(Primitive::Kind kind) const;
    std::vector<Primitive> Lines() const { return Of(Primitive::Kind::Line); }
    std::vector<Primitive> Texts() const { return Of(Primitive::Kind::Text); }
    std::vector<Primitive> Bitmaps() const { return Of(Primitive::Kind::Bitmap); }
    // The first text or bitmap with this text or name.
    std::optional<Primitive> Find(const std::string& text) const;
    void Clear() { drawn_.clear(); }

protected:
    void DoLine(Point a, Point b) override;

private:
    Primitive Make(Primitive::Kind kind, Point a, Point b) const;
    std::vector<Primitive> drawn_;
    int charWidth_;
};

}  // namespace beam
