#include "app/windowplace.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

namespace beam {

namespace {

// Squared distance from a point to a rectangle (0 inside).
long long DistanceSquared(QPoint p, const QRect& r)
{
    const long long dx = p.x() < r.left() ? static_cast<long long>(r.left()) - p.x()
        : p.x() > r.right()               ? static_cast<long long>(p.x()) - r.right()
                                          : 0;
    const long long dy = p.y() < r.top() ? static_cast<long long>(r.top()) - p.y()
        : p.y() > r.bottom()             ? static_cast<long long>(p.y()) - r.bottom()
                                         : 0;
    return dx * dx + dy * dy;
}

}  // namespace

QPoint PlaceWindow(QPoint wanted, QSize size, const QList<QRect>& screens, int titleHeight)
{
    if (screens.isEmpty()) return wanted;
    const int title = std::max(1, titleHeight);
    const long long w = std::max(1, size.width());
    // In 64 bits: a position near the end of int would overflow a QRect.
    const auto barInside = [&](const QRect& s) {
        return wanted.x() >= s.left() && wanted.y() >= s.top() && wanted.x() + w - 1 <= s.right() &&
            static_cast<long long>(wanted.y()) + title - 1 <= s.bottom();
    };
    for (const QRect& s : screens)
        if (barInside(s)) return wanted;
    const QRect* nearest = &screens.front();
    long long best = std::numeric_limits<long long>::max();
    for (const QRect& s : screens) {
        const long long d = DistanceSquared(wanted, s);
        if (d < best) {
            best = d;
            nearest = &s;
        }
    }
    const QRect& s = *nearest;
    const long long maxX = static_cast<long long>(s.right()) - w + 1;
    const long long maxY = static_cast<long long>(s.bottom()) - title + 1;
    const long long x = std::max<long long>(s.left(), std::min<long long>(wanted.x(), maxX));
    const long long y = std::max<long long>(s.top(), std::min<long long>(wanted.y(), maxY));
    return {static_cast<int>(x), static_cast<int>(y)};
}

QSize FirstWindowSize(QSize /*available*/, QSize designed)
{
    // The layout is made for the designed size; a saved size is never taken
    // below it either, and PlaceWindow keeps the title bar on a small screen.
    return designed;
}

QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) areas << primary->availableGeometry();
    for (const QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen()) areas << s->availableGeometry();
    return areas;
}

QString SettingsNotSavedMessage(const QString& path, const std::string& error)
{
    return QStringLiteral("Ошибка! Настройки не сохранены в \"%1\": %2").arg(path, QString::fromStdString(error));
}

void ReportSettingsNotSaved(const QString& path, const std::string& error)
{
    std::cerr << SettingsNotSavedMessage(path, error).toStdString() << '\n';
}

}  // namespace beam
