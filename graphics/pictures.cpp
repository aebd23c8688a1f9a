#include "graphics/pictures.h"

#include <QFont>
#include <QLineF>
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
    for (int x = 1; x < 16; x += 3) p.drawLine(x, 15, x - 3, 18);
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

// ---- Window pictures: tabs, menus, tool buttons, fixings, load kinds, marks ----

const QColor kInk(30, 30, 30);
const QColor kBlue(0, 70, 170);
const QColor kRed(190, 20, 20);
const QColor kGreen(0, 130, 40);
const QColor kSteel(120, 130, 145);

template <class F> QImage Draw16(int w, int h, F&& paint)
{
    QImage image = WhiteCanvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    paint(p);
    return image;
}

void ArrowHead(QPainter& p, QPointF tip, QPointF from, const QColor& c, qreal size = 4)
{
    const QLineF axis(tip, from);
    QLineF a = axis;
    a.setLength(size);
    QLineF l = a, r = a;
    l.setAngle(axis.angle() + 28);
    r.setAngle(axis.angle() - 28);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({tip, l.p2(), r.p2()}));
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& c)
{
    p.setPen(QPen(c, 1.6));
    p.drawLine(from, to);
    ArrowHead(p, to, from, c);
}

void BeamLine(QPainter& p, qreal y, qreal x0 = 1, qreal x1 = 15)
{
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
}

// Ground with hatching under y.
void Ground(QPainter& p, qreal x0, qreal x1, qreal y)
{
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    for (qreal x = x0 + 2; x <= x1; x += 3) p.drawLine(QPointF(x, y + 1), QPointF(x - 2, y + 3));
}

QImage DrawLoadKind(int kind)
{
    return Draw16(16, 16, [kind](QPainter& p) {
        BeamLine(p, 13);
        if (kind == 0) {
            Arrow(p, QPointF(8, 1), QPointF(8, 11.5), kRed);
        } else if (kind == 1) {
            p.setPen(QPen(kBlue, 1.6));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(3, 3, 10, 10), 200 * 16, -250 * 16);
            ArrowHead(p, QPointF(3.5, 10), QPointF(3.0, 6.5), kBlue, 4.5);
        } else {
            const qreal top0 = kind == 2 ? 4 : 8.5;
            const qreal top1 = 4;
            p.setPen(QPen(kGreen, 1.2));
            p.drawLine(QPointF(2, top0), QPointF(14, top1));
            for (qreal x : {3.0, 8.0, 13.0}) {
                const qreal y = top0 + (top1 - top0) * (x - 2) / 12;
                Arrow(p, QPointF(x, y), QPointF(x, 11.5), kGreen);
            }
        }
    });
}

// Round status mark: a green tick or a red cross.
QImage DrawStatus(bool ok)
{
    return Draw16(16, 16, [ok](QPainter& p) {
        p.setPen(QPen(ok ? kGreen.darker(130) : kRed.darker(130), 1));
        p.setBrush(ok ? QColor(60, 180, 80) : QColor(220, 50, 50));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(QColor(250, 250, 250), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (ok) {
            p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
        } else {
            p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
            p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        }
    });
}

QImage DrawSheet(const QColor& corner)
{
    return Draw16(16, 16, [corner](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(250, 250, 250));
        p.drawPolygon(QPolygonF({QPointF(3, 1), QPointF(10, 1), QPointF(13, 4), QPointF(13, 15), QPointF(3, 15)}));
        p.setPen(QPen(corner, 1));
        for (int y = 6; y <= 12; y += 3) p.drawLine(QPointF(5, y), QPointF(11, y));
    });
}

QImage DrawLabelled(const QString& text, const QColor& back)
{
    return Draw16(16, 16, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(back);
        p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 2, 2);
        QFont f;
        f.setPixelSize(text.size() > 2 ? 6 : 9);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(250, 250, 250));
        p.drawText(QRectF(0, 2, 16, 12), Qt::AlignCenter, text);
    });
}

QImage DrawFolder()
{
    return Draw16(16, 16, [](QPainter& p) {
        p.setPen(QPen(QColor(150, 110, 20), 1));
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygonF(
            {QPointF(1, 3), QPointF(6, 3), QPointF(7.5, 5), QPointF(15, 5), QPointF(15, 14), QPointF(1, 14)}));
    });
}

QImage DrawDisk()
{
    return Draw16(16, 16, [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4, 9, 8, 5.5));
    });
}

QImage DrawExit()
{
    return Draw16(16, 16, [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(170, 120, 70));
        p.drawRect(QRectF(2.5, 1.5, 7, 13));
        Arrow(p, QPointF(7, 8), QPointF(15, 8), kRed);
    });
}

QImage DrawZoomAll()
{
    return Draw16(16, 16, [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4.5, 4.5, 7, 7));
        Arrow(p, QPointF(4, 4), QPointF(0.8, 0.8), kBlue);
        Arrow(p, QPointF(12, 12), QPointF(15.2, 15.2), kBlue);
        Arrow(p, QPointF(12, 4), QPointF(15.2, 0.8), kBlue);
        Arrow(p, QPointF(4, 12), QPointF(0.8, 15.2), kBlue);
    });
}

QImage DrawAxisFlip()
{
    return Draw16(16, 16, [](QPainter& p) {
        Arrow(p, QPointF(5, 14), QPointF(5, 1.5), kInk);
        Arrow(p, QPointF(11, 2), QPointF(11, 14.5), kRed);
    });
}

QImage DrawHintShow()
{
    return Draw16(16, 16, [](QPainter& p) {
        p.setPen(QPen(QColor(140, 120, 0), 1));
        p.setBrush(QColor(255, 255, 190));
        p.drawRoundedRect(QRectF(1.5, 2.5, 13, 9), 2, 2);
        p.drawPolygon(QPolygonF({QPointF(4, 11.5), QPointF(4, 15), QPointF(8, 11.5)}));
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(4, 6), QPointF(12, 6));
        p.drawLine(QPointF(4, 8.5), QPointF(10, 8.5));
    });
}

QImage DrawAllEpur()
{
    return Draw16(16, 16, [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        for (int y : {4, 9, 14}) p.drawLine(QPointF(1, y), QPointF(15, y));
        p.setPen(QPen(kBlue, 1.2));
        p.setBrush(QColor(170, 200, 240));
        p.drawChord(QRectF(2, 0, 12, 8), 180 * 16, 180 * 16);
        p.setPen(QPen(kRed, 1.2));
        p.drawLine(QPointF(1, 6), QPointF(15, 12));
    });
}

// The section selection: an I-beam profile with a check mark.
QImage DrawProfile()
{
    return Draw16(16, 16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kSteel);
        p.drawRect(QRectF(1, 1, 10, 2.5));
        p.drawRect(QRectF(1, 12.5, 10, 2.5));
        p.drawRect(QRectF(5, 3, 2, 10));
        p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawPolyline(QPolygonF({QPointF(10, 9), QPointF(12, 12), QPointF(15, 6)}));
    });
}

QImage DrawHelp()
{
    return Draw16(16, 16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        QFont f;
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(250, 250, 250));
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QImage DrawInfo()
{
    return Draw16(16, 16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        QFont f;
        f.setPixelSize(11);
        f.setBold(true);
        f.setItalic(true);
        p.setFont(f);
        p.setPen(QColor(250, 250, 250));
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("i"));
    });
}

// Tabs: options (gear-like sliders), beam and supports, loads, material.
QImage DrawTabOptions()
{
    return Draw16(20, 20, [](QPainter& p) {
        p.setPen(QPen(kInk, 1.4));
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(2, 4 + 6 * i), QPointF(18, 4 + 6 * i));
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue);
        p.drawRect(QRectF(5, 2, 3, 4));
        p.drawRect(QRectF(12, 8, 3, 4));
        p.drawRect(QRectF(8, 14, 3, 4));
    });
}

QImage DrawTabOpora()
{
    return Draw16(20, 20, [](QPainter& p) {
        BeamLine(p, 7, 1, 19);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(250, 250, 250));
        for (qreal x : {3.5, 16.5}) {
            p.drawPolygon(QPolygonF({QPointF(x, 8), QPointF(x - 3, 14), QPointF(x + 3, 14)}));
            Ground(p, x - 3.5, x + 3.5, 14.5);
        }
        p.setPen(QPen(kInk, 1.2));
        p.drawEllipse(QRectF(8, 5, 4, 4));
    });
}

QImage DrawTabNagr()
{
    return Draw16(20, 20, [](QPainter& p) {
        BeamLine(p, 16, 1, 19);
        Arrow(p, QPointF(5, 2), QPointF(5, 14.5), kRed);
        p.setPen(QPen(kGreen, 1.2));
        p.drawLine(QPointF(9, 5), QPointF(19, 5));
        for (qreal x : {10.0, 14.0, 18.0}) Arrow(p, QPointF(x, 5), QPointF(x, 14.5), kGreen);
    });
}

QImage DrawTabMaterial()
{
    return Draw16(20, 20, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kSteel);
        p.drawRect(QRectF(3, 2, 14, 3));
        p.drawRect(QRectF(3, 15, 14, 3));
        p.drawRect(QRectF(8.5, 4, 3, 12));
    });
}

// The application icon: a beam on two supports under a load.
QImage DrawAppIcon()
{
    return Draw16(32, 32, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
        p.setPen(QPen(QColor(250, 250, 250), 3));
        p.drawLine(QPointF(3, 19), QPointF(29, 19));
        p.setPen(QPen(QColor(250, 250, 250), 1.5));
        p.setBrush(QColor(250, 250, 250));
        for (qreal x : {6.0, 26.0}) p.drawPolygon(QPolygonF({QPointF(x, 21), QPointF(x - 4, 28), QPointF(x + 4, 28)}));
        Arrow(p, QPointF(16, 3), QPointF(16, 16.5), QColor(255, 200, 60));
    });
}

QImage DrawAbout()
{
    return Draw16(96, 64, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(225, 235, 250));
        p.drawRect(QRectF(0, 0, 96, 64));
        p.setPen(QPen(kInk, 4));
        p.drawLine(QPointF(6, 36), QPointF(90, 36));
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(250, 250, 250));
        for (qreal x : {12.0, 48.0, 84.0}) {
            p.drawPolygon(QPolygonF({QPointF(x, 38), QPointF(x - 6, 48), QPointF(x + 6, 48)}));
            Ground(p, x - 7, x + 7, 49);
        }
        for (qreal x : {20.0, 30.0, 40.0, 56.0, 66.0, 76.0}) Arrow(p, QPointF(x, 12), QPointF(x, 33), kRed);
        p.setPen(QPen(kRed, 1.5));
        p.drawLine(QPointF(20, 12), QPointF(76, 12));
    });
}

// ---- Option icons: one per row of the options grid ----

void SmallText(QPainter& p, const QRectF& r, const QString& text, const QColor& c, int pixels)
{
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

// A ruler along the bottom with ticks.
void Ruler(QPainter& p, qreal y)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(240, 220, 150));
    p.drawRect(QRectF(0.5, y, 15, 4));
    for (qreal x = 2.5; x < 15; x += 3) p.drawLine(QPointF(x, y), QPointF(x, y + 2));
}

QImage DrawOption(int row)
{
    return Draw16(16, 16, [row](QPainter& p) {
        switch (row) {
        case 0:  // precision
            SmallText(p, QRectF(0, 0, 16, 16), QStringLiteral(",00"), kBlue, 8);
            break;
        case 1:  // step along the beam
            Ruler(p, 10.5);
            Arrow(p, QPointF(2.5, 5), QPointF(8.5, 5), kRed);
            Arrow(p, QPointF(8.5, 5), QPointF(14, 5), kRed);
            break;
        case 2:  // picture width
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(200, 225, 250));
            p.drawRect(QRectF(1.5, 5.5, 13, 9));
            Arrow(p, QPointF(8, 2.5), QPointF(1.5, 2.5), kRed);
            Arrow(p, QPointF(8, 2.5), QPointF(14.5, 2.5), kRed);
            break;
        case 3:  // compression
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(200, 225, 250));
            p.drawRect(QRectF(4.5, 4.5, 7, 7));
            Arrow(p, QPointF(0.5, 8), QPointF(4, 8), kRed);
            Arrow(p, QPointF(15.5, 8), QPointF(12, 8), kRed);
            break;
        case 4:  // colour pictures
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 40, 40));
            p.drawEllipse(QRectF(1, 1, 8, 8));
            p.setBrush(QColor(40, 170, 60));
            p.drawEllipse(QRectF(7, 1, 8, 8));
            p.setBrush(QColor(40, 80, 220));
            p.drawEllipse(QRectF(4, 7, 8, 8));
            break;
        case 5:  // force unit
            BeamLine(p, 14);
            Arrow(p, QPointF(5, 1), QPointF(5, 12.5), kRed);
            SmallText(p, QRectF(7, 1, 9, 10), QStringLiteral("F"), kInk, 9);
            break;
        case 6:  // length unit
            Ruler(p, 10.5);
            SmallText(p, QRectF(0, 0, 16, 10), QStringLiteral("L"), kInk, 9);
            break;
        default:  // fibres of the moment diagram
            p.setPen(QPen(kInk, 1));
            p.drawLine(QPointF(1, 8), QPointF(15, 8));
            p.setPen(QPen(kBlue, 1.4));
            p.setBrush(QColor(200, 215, 245));
            p.drawChord(QRectF(2, 2, 12, 12), 0, -180 * 16);
            SmallText(p, QRectF(0, 0, 16, 8), QStringLiteral("±"), kRed, 8);
            break;
        }
    });
}

// ---- The catalogue editor's menu pictures ----

// A small table of three rows; `mark` draws over its lower right corner.
template <class F> QImage DrawTable(F&& mark)
{
    return Draw16(16, 16, [&mark](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(0, 1, 13, 11);
        p.fillRect(1, 2, 12, 3, QColor(170, 190, 220));
        for (int y : {5, 8}) p.drawLine(0, y, 13, y);
        p.drawLine(4, 1, 4, 12);
        p.setRenderHint(QPainter::Antialiasing, true);
        mark(p);
    });
}

QImage DrawEditorPicture(int index)
{
    const auto sign = [](QPainter& p, const QColor& c, bool plus) {
        p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(8.5, 12.5), QPointF(15.5, 12.5));
        if (plus) p.drawLine(QPointF(12, 9), QPointF(12, 16));
    };
    switch (index) {
    case 0: return DrawSheet(QColor(160, 160, 160));
    case 1: return DrawFolder();
    case 2: return DrawDisk();
    case 3: return DrawExit();
    case 4: return DrawTable([&sign](QPainter& p) { sign(p, kGreen, true); });
    case 5: return DrawTable([&sign](QPainter& p) { sign(p, kRed, false); });
    case 6:  // an empty table under an eraser
        return DrawTable([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(230, 120, 140));
            p.drawPolygon(QPolygonF(
                {QPointF(7, 13), QPointF(12, 8), QPointF(15.5, 11.5), QPointF(12.5, 15.5), QPointF(9.5, 15.5)}));
        });
    default: return DrawHelp();
    }
}

}  // namespace

QImage PictureImage(QStringView name)
{
    if (name == u"CALC") return DrawCalc();
    if (name == u"OPORA") return DrawOpora();
    if (name == u"SHARNIR") return DrawSharnir();
    if (name == u"NAGR_F") return DrawLoadKind(0);
    if (name == u"NAGR_M") return DrawLoadKind(1);
    if (name == u"NAGR_Q") return DrawLoadKind(2);
    if (name == u"NAGR_QTR") return DrawLoadKind(3);
    if (name == u"STB_OK") return DrawStatus(true);
    if (name == u"STB_NO") return DrawStatus(false);
    if (name == u"TAB_OPTIONS") return DrawTabOptions();
    if (name == u"TAB_OPORA") return DrawTabOpora();
    if (name == u"TAB_NAGRUZKA") return DrawTabNagr();
    if (name == u"TAB_MATERIAL") return DrawTabMaterial();
    if (name == u"MENU_NEW") return DrawSheet(QColor(160, 160, 160));
    if (name == u"MENU_OPEN") return DrawFolder();
    if (name == u"MENU_SAVE") return DrawDisk();
    if (name == u"MENU_HTML") return DrawLabelled(QStringLiteral("htm"), QColor(200, 90, 20));
    if (name == u"MENU_PDF") return DrawLabelled(QStringLiteral("pdf"), kRed);
    if (name == u"MENU_WORD") return DrawLabelled(QStringLiteral("W"), kBlue);
    if (name == u"MENU_EXIT") return DrawExit();
    if (name == u"ZOOM_ALL") return DrawZoomAll();
    if (name == u"AXIS_OY") return DrawAxisFlip();
    if (name == u"HINT_SHOW") return DrawHintShow();
    if (name == u"ALL_EPUR") return DrawAllEpur();
    if (name == u"NEED_PROFIL") return DrawProfile();
    if (name == u"HELP") return DrawHelp();
    if (name == u"INFO") return DrawInfo();
    if (name == u"APP_ICON") return DrawAppIcon();
    if (name == u"ABOUT") return DrawAbout();
    // "MAIN_PIC_00" ... "MAIN_PIC_07": new, open, save, exit, add, delete, clear, about
    if (name.startsWith(u"MAIN_PIC_0") && name.size() == 11 && name.at(10) >= u'0' && name.at(10) <= u'7')
        return DrawEditorPicture(name.at(10).unicode() - u'0');
    // "OPTIONS_0" ... "OPTIONS_7"
    if (name.startsWith(u"OPTIONS_") && name.size() == 9 && name.at(8) >= u'0' && name.at(8) <= u'7')
        return DrawOption(name.at(8).unicode() - u'0');
    return {};
}

QPixmap Picture(QStringView name)
{
    const QImage image = PictureImage(name);
    if (image.isNull()) return {};
    QImage transparent = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < transparent.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(transparent.scanLine(y));
        for (int x = 0; x < transparent.width(); ++x) {
            if (line[x] == white) line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(transparent);
}

}  // namespace beam
