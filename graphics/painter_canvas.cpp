#include "graphics/painter_canvas.h"

#include <QString>

namespace beam {

PainterCanvas::PainterCanvas(QPainter& painter) : p_(painter), metrics_(painter.font())
{
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setBrush(Qt::NoBrush);
}

void PainterCanvas::ApplyPen()
{
    if (penWidth_ == PenWidth() && penColor_ == PenColor() && penStyle_ == GetPenStyle() && penMode_ == GetPenMode())
        return;
    penColor_ = PenColor();
    penWidth_ = PenWidth();
    penStyle_ = GetPenStyle();
    penMode_ = GetPenMode();
    // One-pixel lines leave their end pixel out, wide ones get round ends.
    QPen pen(QColor::fromRgb(penColor_), penWidth_, Qt::SolidLine, penWidth_ > 1 ? Qt::RoundCap : Qt::FlatCap,
             Qt::RoundJoin);
    if (penStyle_ == PenStyle::Dash) pen.setDashPattern({6, 3});
    if (penStyle_ == PenStyle::Dot) pen.setDashPattern({1, 2});
    p_.setPen(pen);
}

void PainterCanvas::DoLine(Point a, Point b)
{
    ApplyPen();
    if (GetPenMode() == PenMode::NotXor) {
        p_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        p_.drawLine(a.x, a.y, b.x, b.y);
        p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        p_.drawLine(a.x, a.y, b.x, b.y);
    }
}

void PainterCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    ApplyPen();
    if (GetBrushStyle() == BrushStyle::Solid) p_.setBrush(QColor::fromRgb(BrushColor()));
    if (GetPenMode() == PenMode::NotXor) p_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p_.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p_.setBrush(Qt::NoBrush);
}

void PainterCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text)
{
    if (text.empty()) return;
    const QString s = QString::fromStdString(text);
    if (GetBrushStyle() == BrushStyle::Solid)
        p_.fillRect(QRect(x, y, metrics_.horizontalAdvance(s), metrics_.height()), QColor::fromRgb(BrushColor()));
    const QPen keep = p_.pen();
    p_.setPen(QColor::fromRgb(FontColor()));
    p_.drawText(x, y + metrics_.ascent(), s);
    p_.setPen(keep);
}

std::int32_t PainterCanvas::TextWidth(const std::string& text)
{
    return metrics_.horizontalAdvance(QString::fromStdString(text));
}

std::int32_t PainterCanvas::TextHeight(const std::string&) { return metrics_.height(); }

void PainterCanvas::DrawBitmap(std::int32_t x, std::int32_t y, const QImage& bitmap)
{
    if (bitmap.isNull()) return;
    if (bitmap.hasAlphaChannel()) {
        p_.drawImage(x, y, bitmap);
        return;
    }
    QImage masked = bitmap.convertToFormat(QImage::Format_ARGB32);
    masked.setAlphaChannel(
        masked.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor).convertToFormat(QImage::Format_Grayscale8));
    p_.drawImage(x, y, masked);
}

void PainterCanvas::FillRect(const Rect& r)
{
    if (GetBrushStyle() == BrushStyle::Solid)
        p_.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), QColor::fromRgb(BrushColor()));
}

QFont ExportFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace beam
