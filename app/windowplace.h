// Where the main window opens and what the user hears when its settings
// cannot be kept: plain functions a test can call without a window.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <string>

namespace beam {

// The top-left corner for a window of `size` asked to open at `wanted`, so
// that its whole title bar (the top `titleHeight` pixels) lies on one of the
// available `screens`: kept where it already does, otherwise moved onto the
// screen nearest to `wanted` (the first screen counts as the primary). A
// window wider than that screen starts at its left edge.
QPoint PlaceWindow(QPoint wanted, QSize size, const QList<QRect>& screens, int titleHeight);

// The size of the window at its first start, with no settings yet: the
// designed size, on any screen.
QSize FirstWindowSize(QSize available, QSize designed);

// The available areas of the screens attached, the primary first.
QList<QRect> AvailableScreenAreas();

// The message when the settings could not be written at close; it goes to
// the window and, as one line, to stderr.
QString SettingsNotSavedMessage(const QString& path, const std::string& error);
void ReportSettingsNotSaved(const QString& path, const std::string& error);

}  // namespace beam
