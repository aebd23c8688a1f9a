#include "controls/collapsepanel.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace beam {
namespace {
constexpr int kHeaderHeight = 16;  // at least; a larger font makes it taller
constexpr int kHeaderDarkening = 50;
}  // namespace

QColor Darker(const QColor& color, int amount)
{
    const QColor rgb = color.toRgb();
    return QColor(std::max(rgb.red() - amount, 0), std::max(rgb.green() - amount, 0), std::max(rgb.blue() - amount, 0),
                  rgb.alpha());
}

TCollapsePanel::TCollapsePanel(QWidget* parent)
    : QFrame(parent), FHeaderPanel(new QFrame(this)), FCollapser(new QToolButton(FHeaderPanel)),
      FCaption(new QLabel(FHeaderPanel)), FBody(new QWidget(this))
{
    FHeaderPanel->setAutoFillBackground(true);
    auto* header = new QHBoxLayout(FHeaderPanel);
    header->setContentsMargins(0, 0, 1, 0);
    header->setSpacing(4);
    header->addWidget(FCollapser);
    header->addWidget(FCaption, 1);

    FCollapser->setAutoRaise(true);
    FCollapser->setFocusPolicy(Qt::NoFocus);
    FCollapser->setText(QStringLiteral("-"));
    connect(FCollapser, &QToolButton::clicked, this, &TCollapsePanel::CollapserClick);

    FCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FHeaderPanel->installEventFilter(this);
    FCaption->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FHeaderPanel);
    layout->addWidget(FBody, 1);

    FCloseUpTimer.setSingleShot(true);
    connect(&FCloseUpTimer, &QTimer::timeout, this, &TCollapsePanel::Collapse);

    SetPanelHeight(60);
    UpdateHeader();
    FitHeader();
}

// The header holds its caption whole at any font size, and the collapser's
// sign fits its button.
void TCollapsePanel::FitHeader()
{
    const int header = std::max(kHeaderHeight, FCaption->fontMetrics().height() + 2);
    const int side = header - 1;
    const int room = side - 2 * FCollapser->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, FCollapser);
    QFont mono(QStringLiteral("Courier"));
    mono.setStyleHint(QFont::Monospace);
    mono.setBold(true);
    int pixels = room + 1;
    do {
        mono.setPixelSize(--pixels);
    } while (pixels > 6 && QFontMetrics(mono).height() > room);
    FCollapser->setFont(mono);
    FCollapser->setFixedSize(side, side);
    FHeaderPanel->setFixedHeight(header);
    if (IsCollapsed) SetPanelHeight(CollapsedHeight());
}

QString TCollapsePanel::HeaderCaption() const { return FCaption->text(); }

void TCollapsePanel::SetHeaderCaption(const QString& caption) { FCaption->setText(caption); }

int TCollapsePanel::CollapsedHeight() const { return 3 * FBorderWidth + FHeaderPanel->height() + 2 * frameWidth(); }

void TCollapsePanel::SetPanelHeight(int height) { setFixedHeight(height); }

void TCollapsePanel::Collapse()
{
    if (IsCollapsed) return;
    if (FAutoSize) {
        SetAutoSize(false);
        FAutoSizeOnClose = true;
    }
    FExpandedHeight = height();
    IsCollapsed = true;
    FBody->hide();
    SetPanelHeight(CollapsedHeight());
    FCollapser->setText(QStringLiteral("+"));
    emit OnCollapse(this, true);
    update();
}

void TCollapsePanel::Expand()
{
    if (!IsCollapsed) return;
    IsCollapsed = false;
    SetPanelHeight(FExpandedHeight);
    FBody->show();
    if (FAutoSizeOnClose) {
        FAutoSizeOnClose = false;
        SetAutoSize(true);
    }
    FCollapser->setText(QStringLiteral("-"));
    emit OnCollapse(this, false);
    update();
}

void TCollapsePanel::CollapserClick()
{
    if (FAutoClose)
        FStayOpen = FCollapser->isChecked();
    else
        SetCollapsed(!IsCollapsed);
}

int TCollapsePanel::ExpandedHeight() const { return IsCollapsed ? FExpandedHeight : height(); }

void TCollapsePanel::SetExpandedHeight(int height)
{
    if (IsCollapsed) FExpandedHeight = height;
}

void TCollapsePanel::SetAutoClose(bool on)
{
    FAutoClose = on;
    FCollapser->setCheckable(on);
    if (!on) {
        FCloseUpTimer.stop();
        FCollapser->setChecked(false);
        FStayOpen = false;
    }
}

void TCollapsePanel::SetAutoSize(bool on)
{
    if (IsCollapsed || FAutoSizeOnClose || on == FAutoSize) return;
    FAutoSize = on;
    if (on) {
        // The height follows the content.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        resize(width(), sizeHint().height());
    } else {
        SetPanelHeight(height());
    }
}

void TCollapsePanel::SetHeaderColorStyle(THeaderStyle style)
{
    FHeaderStyle = style;
    UpdateHeader();
}

void TCollapsePanel::SetHeaderColor(const QColor& color)
{
    FHeaderColor = color;
    UpdateHeader();
}

QColor TCollapsePanel::EffectiveHeaderColor() const
{
    return FHeaderStyle == hsCustom ? FHeaderColor : Darker(palette().color(backgroundRole()), kHeaderDarkening);
}

void TCollapsePanel::SetBorderWidth(int width)
{
    FBorderWidth = std::max(width, 0);
    layout()->setContentsMargins(FBorderWidth, FBorderWidth, FBorderWidth, FBorderWidth);
    layout()->setSpacing(FBorderWidth);
    if (IsCollapsed) SetPanelHeight(CollapsedHeight());
}

void TCollapsePanel::UpdateHeader()
{
    QPalette pal = FHeaderPanel->palette();
    const QColor back = EffectiveHeaderColor();
    pal.setColor(QPalette::Window, back);
    // Keep the caption readable on a dark header.
    pal.setColor(QPalette::WindowText, back.lightness() < 110 ? Qt::white : Qt::black);
    pal.setColor(QPalette::ButtonText, pal.color(QPalette::WindowText));
    FHeaderPanel->setPalette(pal);
}

void TCollapsePanel::enterEvent(QEnterEvent* event)
{
    QFrame::enterEvent(event);
    if (FAutoClose) {
        FCloseUpTimer.stop();
        if (IsCollapsed) Expand();
    }
    emit OnMouseEnter();
}

void TCollapsePanel::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    if (FAutoClose && !IsCollapsed && !FStayOpen) FCloseUpTimer.start(FAutoCloseTime);
    emit OnMouseLeave();
}

void TCollapsePanel::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        UpdateHeader();
    else if (event->type() == QEvent::FontChange) {
        FCaption->setFont(font());
        FitHeader();
    }
}

bool TCollapsePanel::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == FHeaderPanel || watched == FCaption) && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        CollapserClick();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace beam
