#include "controls/iconhint.h"

#include <QPainter>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>

namespace beam {
namespace {
constexpr int kPadding = 2;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
}  // namespace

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
