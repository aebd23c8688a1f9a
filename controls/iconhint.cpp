#include "controls/iconhint.h"

#include <algorithm>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>

namespace beam {
namespace {
constexpr int kPadding = 2;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
// The pointer's distance from the hint; below, the cursor's arrow hangs
// under its hot spot and needs a little more.
constexpr int kGap = 15;
constexpr int kGapBelow = 20;
}  // namespace

QRect PlaceHint(QPoint pointer, QSize size, const QRect& screen)
{
    const int w = size.width(), h = size.height();
    int x = pointer.x() + kGap;
    if (x + w - 1 > screen.right()) x = pointer.x() - kGap - w;
    int y = pointer.y() - kGap - h;
    if (y < screen.top()) y = pointer.y() + kGapBelow;
    // Neither side has room (a hint near the screen's size): as much of it
    // as the screen holds, its top-left corner first.
    x = std::max(screen.left(), std::min(x, screen.right() - w + 1));
    y = std::max(screen.top(), std::min(y, screen.bottom() - h + 1));
    return {x, y, w, h};
}

TIconHintX::TIconHintX(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
}

int TIconHintX::Margin() const
{
    return style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this) + kPadding;
}

QRect TIconHintX::CalcHintRect(int maxWidth, const QString& text) const
{
    const int m = Margin();
    const QRect bounds =
        fontMetrics().boundingRect(QRect(0, 0, std::max(maxWidth - 2 * m, 1), 100000), kTextFlags, text);
    return {0, 0, bounds.width() + 2 * m, bounds.height() + 2 * m};
}

void TIconHintX::ActivateHint(const QRect& rect, const QString& text)
{
    FText = text;
    setGeometry(rect);
    show();
    raise();
    update();
}

void TIconHintX::ShowNear(QPoint globalPos, const QString& text)
{
    const QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen) screen = this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect need = CalcHintRect(area.width(), text);
    ActivateHint(PlaceHint(globalPos, need.size(), area), text);
}

void TIconHintX::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    p.drawPrimitive(QStyle::PE_PanelTipLabel, frame);
    p.setPen(palette().color(QPalette::ToolTipText));
    const int m = Margin();
    p.drawText(rect().adjusted(m, m, -m, -m), kTextFlags, FText);
}

}  // namespace beam
