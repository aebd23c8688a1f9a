#include "graphics/scheme_pictures.h"

#include "graphics/pictures.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <cmath>
#include <functional>

namespace beam {
namespace {

const QColor kInk(0, 0, 0);
const QColor kLoad(200, 0, 0);
const QColor kReaction(0, 0, 200);
const QColor kFill(250, 250, 250);  // near white: stays opaque

QImage Draw(int w, int h, const std::function<void(QPainter&)>& paint)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    paint(p);
    return image;
}

// A straight arrow with a filled head at `head`.
void Arrow(QPainter& p, QPoint tail, QPoint head, const QColor& c)
{
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::FlatCap));
    const int dy = head.y() > tail.y() ? -1 : 1;
    p.drawLine(tail, QPoint(head.x(), head.y() + 6 * dy));
    p.setPen(QPen(c, 1));
    p.setBrush(c);
    p.drawPolygon(QPolygon({head, QPoint(head.x() - 4, head.y() + 8 * dy), QPoint(head.x() + 4, head.y() + 8 * dy)}));
    p.setBrush(Qt::NoBrush);
}

// An open arc round the picture's centre with a head at its end; the arc
// runs over the top so the beam line stays visible through the middle.
void ArcArrow(QPainter& p, bool clockwise, const QColor& c)
{
    const QPointF centre(15.5, 15.5);
    const double r = 11;
    const double start = clockwise ? 210 : -30;
    const double span = clockwise ? -240 : 240;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), int(start * 16), int(span * 16));
    const double end = (start + span) * M_PI / 180;
    const QPointF tip(centre.x() + r * std::cos(end), centre.y() - r * std::sin(end));
    const double s = span > 0 ? 1 : -1;
    const QPointF t(-std::sin(end) * s, -std::cos(end) * s);  // direction of travel at the end
    const QPointF n(-t.y(), t.x());
    p.setPen(QPen(c, 1));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({tip + 3 * t, tip - 5 * t + 4 * n, tip - 5 * t - 4 * n}).toPolygon());
    p.setBrush(Qt::NoBrush);
}

// Ground line with short slanted hatching below it.
void Ground(QPainter& p, int x1, int x2, int y)
{
    p.setPen(QPen(kInk, 1));
    p.drawLine(x1, y, x2, y);
    for (int x = x1 + 3; x <= x2 + 1; x += 4) p.drawLine(x, y + 1, x - 3, y + 4);
}

// A clamp: a thick wall through the beam end with hatching behind it.
void Clamp(QPainter& p, int size, bool left)
{
    const int c = size / 2;
    const int top = size / 8, bottom = size - size / 8;
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c, top, c, bottom);
    p.setPen(QPen(kInk, 1));
    const int dir = left ? -1 : 1;
    for (int y = top + 2; y <= bottom + 2; y += 4) p.drawLine(c + dir, y, c + dir * (size / 5 + 1), y - size / 5);
}

// A pinned support whose hinge sits at (cx, top).
void Pinned(QPainter& p, int cx, int top, int halfBase, int height)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kFill);
    p.drawPolygon(
        QPolygon({QPoint(cx, top), QPoint(cx - halfBase, top + height), QPoint(cx + halfBase, top + height)}));
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(cx, top), 2, 2);
    p.setBrush(Qt::NoBrush);
    Ground(p, cx - halfBase - 3, cx + halfBase + 3, top + height + 1);
}

QImage Make(QStringView name)
{
    if (name == u"OPORA_LEFT_RIGHT") return Draw(32, 32, [](QPainter& p) { Pinned(p, 16, 16, 7, 9); });
    if (name == u"HARD_LEFT") return Draw(32, 32, [](QPainter& p) { Clamp(p, 32, true); });
    if (name == u"HARD_RIGHT") return Draw(32, 32, [](QPainter& p) { Clamp(p, 32, false); });
    // Forces stand on the beam: the picture's bottom edge is 2 px below it.
    if (name == u"F_DOWN") return Draw(32, 32, [](QPainter& p) { Arrow(p, {16, 1}, {16, 29}, kLoad); });
    if (name == u"F_UP") return Draw(32, 32, [](QPainter& p) { Arrow(p, {16, 29}, {16, 1}, kLoad); });
    if (name == u"M_CCW") return Draw(32, 32, [](QPainter& p) { ArcArrow(p, false, kLoad); });
    if (name == u"M_CW") return Draw(32, 32, [](QPainter& p) { ArcArrow(p, true, kLoad); });
    // Reactions hang below the support with their tail or head at the top.
    if (name == u"R_UP") return Draw(32, 32, [](QPainter& p) { Arrow(p, {16, 30}, {16, 1}, kReaction); });
    if (name == u"R_DOWN") return Draw(32, 32, [](QPainter& p) { Arrow(p, {16, 1}, {16, 30}, kReaction); });
    if (name == u"MR_CCW") return Draw(32, 32, [](QPainter& p) { ArcArrow(p, false, kReaction); });
    if (name == u"MR_CW") return Draw(32, 32, [](QPainter& p) { ArcArrow(p, true, kReaction); });
    if (name == u"TIP")
        return Draw(32, 32, [](QPainter& p) {
            p.setPen(QPen(QColor(200, 0, 0), 2));
            p.setBrush(QColor(255, 220, 0));
            p.drawPolygon(QPolygon({QPoint(16, 2), QPoint(2, 29), QPoint(29, 29)}));
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawRect(14, 11, 3, 10);
            p.drawRect(14, 23, 3, 3);
        });
    if (name == u"ZEROPOINT")
        return Draw(8, 8, [](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(255, 200, 0));
            p.drawEllipse(0, 0, 7, 7);
        });
    // The support and hinge markers are the controls' pictures.
    if (name == u"OPORA" || name == u"SHARNIR") return PictureImage(name);
    if (name == u"OPORA_HARD")
        return Draw(16, 16, [](QPainter& p) {
            Clamp(p, 16, true);
            p.setPen(QPen(kInk, 2));
            p.drawLine(8, 8, 15, 8);
        });
    if (name == u"OPORA_SHARNIR")
        return Draw(16, 16, [](QPainter& p) {
            p.setPen(QPen(kInk, 2));
            p.drawLine(1, 3, 15, 3);
            Pinned(p, 8, 3, 4, 7);
        });
    if (name == u"OPORA_NONE")
        return Draw(16, 16, [](QPainter& p) {
            p.setPen(QPen(kInk, 2));
            p.drawLine(4, 8, 15, 8);
            p.setPen(QPen(kInk, 1, Qt::DotLine));
            p.drawLine(1, 3, 1, 13);
        });
    return {};
}

// The white pixels made transparent once, so that drawing needs no mask.
QImage Transparent(const QImage& image, QStringView name)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xffffff) == 0xffffff) line[x] = 0;
    }
    out = out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out.setText("Name", name.toString());
    return out;
}

QImage Load(QStringView name) { return Transparent(Make(name), name); }

}  // namespace

QPixmap SchemePixmap(QStringView name)
{
    QPixmap pixmap = QPixmap::fromImage(SchemePictureImage(name));
    if (!pixmap.isNull()) pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
    return pixmap;
}

QImage SchemePictureImage(QStringView name)
{
    QImage image = Make(name);
    if (!image.isNull()) image.setText("Name", name.toString());
    return image;
}

SchemePictures LoadSchemePictures()
{
    SchemePictures pics;
    for (const char* n : kSchemeImageNames) pics.SchemeImages.Images.push_back(Load(QString::fromLatin1(n)));
    for (const char* n : kFixingImageNames) pics.FixingImages.Images.push_back(Load(QString::fromLatin1(n)));
    pics.Tip = Load(u"TIP");
    pics.ZeroPoint = Load(u"ZEROPOINT");
    pics.Opora = Load(u"OPORA");
    pics.Sharnir = Load(u"SHARNIR");
    return pics;
}

}  // namespace beam
