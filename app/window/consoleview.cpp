#include "app/window/consoleview.h"

#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTime>

#include "app/window/text.h"
#include "app/window/widgets.h"

namespace beam {

namespace {

const QColor kErrorColor(Qt::red);

// The locale's long time format without its time-zone part.
QString ConsoleTime()
{
    QString fmt = QLocale().timeFormat(QLocale::LongFormat);
    fmt.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return QLocale().toString(QTime::currentTime(), fmt.trimmed());
}

}  // namespace

TConsoleView::TConsoleView(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    setPalette(pal);
    setMinimumHeight(40);
    Menu = PaneMenu(this);
    Menu->addAction(QStringLiteral("&Очистить"), this, [this] {
        clear();
        ConS(QStringLiteral("Консоль очищена..."), true);
    });
}

void TConsoleView::ConS(const QString& msg, bool bold, const QColor& color)
{
    AppendStyled(this, QLatin1Char('[') + ConsoleTime() + QStringLiteral("] - ") + msg, bold, color);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TConsoleView::Log(const MessageLog& log)
{
    for (const Message& m : log)
        ConS(Q(m.Text), m.Style != MsgStyle::Normal, m.Style == MsgStyle::Error ? kErrorColor : QColor());
}

void TConsoleView::Error(const QString& text) { ConS(QStringLiteral("Ошибка! ") + text, true, kErrorColor); }

void TConsoleView::Error(const std::exception& e) { Error(Q(e.what())); }

}  // namespace beam
