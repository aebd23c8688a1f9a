// The canvas over a QPainter: a widget on screen or a QImage for export.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "graphics/canvas.h"

namespace beam {

class PainterCanvas final : public Canvas {
public:
    // The painter must be active; its font is the canvas font. Not-xor needs
    // a raster device (a QImage in RGB32 or ARGB32_Premultiplied, or a widget).
    explicit PainterCanvas(QPainter& painter);

    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;
    std::int32_t TextWidth(const std::string& text) override;
    std::int32_t TextHeight(const std::string& text) override;
    void DrawBitmap(std::int32_t x, std::int32_t y, const QImage& bitmap) override;
    void FillRect(const Rect& r) override;

protected:
    void DoLine(Point a, Point b) override;

private:
    void ApplyPen();

    QPainter& p_;
    QFontMetrics metrics_;
    // What the painter holds now, so that a run of lines sets the pen once.
    TColor penColor_ = 0;
    int penWidth_ = -1;
    PenStyle penStyle_ = PenStyle::Solid;
    PenMode penMode_ = PenMode::Copy;
};

// The font of texts in export bitmaps: about the size of the screen's 8 points.
QFont ExportFont();

// A white RGB32 image of the given size: the export bitmap.
QImage WhiteImage(int width, int height);

}  // namespace beam
