// Hints as "short|long": the short part is the tooltip, the long part goes
// to the status bar.
#pragma once

#include <QString>

class QAction;
class QWidget;

namespace beam {

QString ShortHint(const QString& hint);
// The text after "|", or the whole hint when there is none.
QString LongHint(const QString& hint);

void SetHint(QWidget* widget, const QString& hint);
void SetHint(QAction* action, const QString& hint);

}  // namespace beam
