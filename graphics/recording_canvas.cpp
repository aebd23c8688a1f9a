#include "graphics/recording_canvas.h"

namespace beam {

Primitive RecordingCanvas::Make(Primitive::Kind kind, Point a, Point b) const
{
    Primitive p;
    p.kind = kind;
    p.a = a;
    p.b = b;
    p.color = PenColor();
    p.width = PenWidth();
    p.style = GetPenStyle();
    p.mode = GetPenMode();
    p.brush = GetBrushStyle();
    return p;
}

void RecordingCanvas::DoLine(Point a, Point b) { drawn_.push_back(Make(Primitive::Kind::Line, a, b)); }

void RecordingCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    drawn_.push_back(Make(Primitive::Kind::Ellipse, {x1, y1}, {x2, y2}));
}

void RecordingCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text)
{
    if (text.empty()) return;
    Primitive p = Make(Primitive::Kind::Text, {x, y}, {x + TextWidth(text), y + kTextHeight});
    p.text = text;
    p.color = FontColor();
    drawn_.push_back(std::move(p));
}

std::int32_t RecordingCanvas::TextWidth(const std::string& text)
{
    std::int32_t chars = 0;
    for (const unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;  // UTF-8 lead bytes only
    return chars * charWidth_;
}

void RecordingCanvas::DrawBitmap(std::int32_t x, std::int32_t y, const QImage& bitmap)
{
    Primitive p = Make(Primitive::Kind::Bitmap, {x, y}, {bitmap.width(), bitmap.height()});
    p.text = bitmap.text("Name").toStdString();
    drawn_.push_back(std::move(p));
}

void RecordingCanvas::FillRect(const Rect& r)
{
    drawn_.push_back(Make(Primitive::Kind::FillRect, {r.Left, r.Top}, {r.Right, r.Bottom}));
}

std::vector<Primitive> RecordingCanvas::Of(Primitive::Kind kind) const
{
    std::vector<Primitive> out;
    for (const Primitive& p : drawn_)
        if (p.kind == kind) out.push_back(p);
    return out;
}

std::optional<Primitive> RecordingCanvas::Find(const std::string& text) const
{
    for (const Primitive& p : drawn_)
        if ((p.kind == Primitive::Kind::Text || p.kind == Primitive::Kind::Bitmap) && p.text == text) return p;
    return std::nullopt;
}

}  // namespace beam
