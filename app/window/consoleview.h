// The message console at the bottom of the main window.
#pragma once

#include <exception>

#include <QColor>
#include <QTextEdit>

#include "model/analysis.h"

class QMenu;

namespace beam {

class TConsoleView : public QTextEdit {
    Q_OBJECT
public:
    explicit TConsoleView(QWidget* parent = nullptr);

    // One paragraph after the time: plain, bold, or in a colour.
    void ConS(const QString& msg, bool bold = false, const QColor& color = QColor());
    void Log(const MessageLog& log);
    // "Ошибка! " + text, bold red.
    void Error(const QString& text);
    void Error(const std::exception& e);

    // The pop-up menu: select all, copy, clear.
    QMenu* Menu;
};

}  // namespace beam
