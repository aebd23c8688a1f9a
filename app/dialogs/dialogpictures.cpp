#include "app/dialogs/dialogpictures.h"

#include <QPainter>
#include <QPainterPath>

namespace beam {

namespace {

QPixmap DrawISection()
{
    QPixmap pm(150, 190);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor steel(150, 170, 200);
    const QColor ink(20, 20, 60);
    // Flanges 100 x 12, web 8 wide, height 160.
    QPainterPath shape;
    shape.addRect(25, 15, 100, 12);
    shape.addRect(71, 27, 8, 136);
    shape.addRect(25, 163, 100, 12);
    shape.setFillRule(Qt::WindingFill);
    p.fillPath(shape.simplified(), steel);
    p.setPen(QPen(ink, 1.5));
    p.drawPath(shape.simplified());
    // The bending axis x-x and the web thickness.
    p.setPen(QPen(ink, 1, Qt::DashDotLine));
    p.drawLine(QPointF(5, 95), QPointF(145, 95));
    p.drawLine(QPointF(75, 3), QPointF(75, 187));
    QFont f = p.font();
    f.setPixelSize(12);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QPointF(4, 91), QStringLiteral("x"));
    p.drawText(QPointF(138, 91), QStringLiteral("x"));
    p.drawText(QPointF(84, 130), QStringLiteral("t"));
    p.setPen(QPen(ink, 1));
    p.drawLine(QPointF(60, 126), QPointF(71, 126));
    p.drawLine(QPointF(79, 126), QPointF(90, 126));
    return pm;
}

QPixmap DrawLamp()
{
    QPixmap pm(40, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 100, 0), 1.5));
    p.setBrush(QColor(255, 230, 60));
    p.drawEllipse(QRectF(6, 2, 28, 28));
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(QRectF(13, 30, 14, 10));
    p.drawLine(QPointF(13, 34), QPointF(27, 34));
    p.drawLine(QPointF(13, 37), QPointF(27, 37));
    p.drawLine(QPointF(17, 42), QPointF(23, 42));
    return pm;
}

}  // namespace

QPixmap DialogPicture(QStringView name)
{
    if (name == u"BIGDVITAVR") return DrawISection();
    if (name == u"HINT") return DrawLamp();
    return {};
}

}  // namespace beam
