#include "graphics/pictures.h"

#include <QPainter>
#include <QPolygon>

namespace beam {
namespace {

QImage WhiteCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A pocket calculator: case, display, a 3 x 3 grid of keys.
QImage DrawCalc()
{
    QImage image = WhiteCanvas(16, 16);
    QPainter p(&image);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(2, 0, 11, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 110, 60));
    p.drawRect(4, 2, 8, 3);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            p.setBrush(col == 2 ? QColor(0, 0, 160) : QColor(40, 40, 40));
            p.drawRect(4 + col * 3, 7 + row * 3, 2, 2);
        }
    }
    return image;
}

// A pinned support: hinge circle at the beam, triangle, ground line with hatching.
QImage DrawOpora()
{
    QImage image = WhiteCanvas(16, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    p.setBrush(QColor(250, 250, 250));  // not white: the triangle stays opaque
    p.drawPolygon(QPolygon({QPoint(7, 3), QPoint(2, 13), QPoint(13, 13)}));
    p.drawEllipse(5, 0, 4, 4);
    p.drawLine(0, 14, 15, 14);
    for (int x = 1; x < 16; x += 3)
        p.drawLine(x, 15, x - 3, 18);
    return image;
}

// An intermediate hinge: an open circle that hides the beam line behind it.
QImage DrawSharnir()
{
    QImage image = WhiteCanvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QRectF(2, 2, 12, 12));
    return image;
}

}  // namespace

QImage PictureImage(QStringView name)
{
    if (name == u"CALC")
        return DrawCalc();
    if (name == u"OPORA")
        return DrawOpora();
    if (name == u"SHARNIR")
        return DrawSharnir();
    return {};
}

QPixmap Picture(QStringView name)
{
    const QImage image = PictureImage(name);
    if (image.isNull())
        return {};
    QImage transparent = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < transparent.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(transparent.scanLine(y));
        for (int x = 0; x < transparent.width(); ++x) {
            if (line[x] == white)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(transparent);
}

}  // namespace beam
