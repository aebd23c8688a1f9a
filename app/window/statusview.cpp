#include "app/window/statusview.h"

#include <algorithm>

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>

#include "graphics/pictures.h"

namespace beam {

namespace {

// The designed widths suit an 8 pt font; 0: the rest of the bar.
constexpr int kDesigned[TStatusView::kPanels] = {21, 85, 110, 90, 90, 85, 90, 60, 0};

// The hint panel: the hint picture, then the hint in 10 pt type.
class THintPanelPainter : public QObject {
public:
    THintPanelPainter(QLabel* panel, const QIcon& icon) : QObject(panel), FPanel(panel), FIcon(icon) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != FPanel || event->type() != QEvent::Paint) return false;
        QPainter p(FPanel);
        const QRect r = FPanel->contentsRect();
        p.fillRect(r, FPanel->palette().color(QPalette::Window));
        const QString text = FPanel->text();
        if (text.isEmpty()) return true;
        p.drawPixmap(r.left() + 2, r.top() + (r.height() - 16) / 2, FIcon.pixmap(16, 16));
        QFont f = FPanel->font();
        f.setPointSize(10);
        p.setFont(f);
        p.setPen(FPanel->palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" ") + text);
        return true;
    }

private:
    QLabel* FPanel;
    QIcon FIcon;
};

}  // namespace

TStatusView::TStatusView(QStatusBar* bar) : FBar(bar)
{
    for (int i = 0; i < kPanels; ++i) {
        FPanels[i] = new QLabel;
        FPanels[i]->setFrameShape(QFrame::Panel);
        FPanels[i]->setFrameShadow(QFrame::Sunken);
        if (kDesigned[i]) FPanels[i]->setFixedWidth(kDesigned[i]);
        bar->addWidget(FPanels[i], i == kPanels - 1 ? 1 : 0);
    }
    FPanels[0]->setAlignment(Qt::AlignCenter);
    bar->setFixedHeight(21 + 2);
    SetOK(false);
}

void TStatusView::SetText(int panel, const QString& text)
{
    QLabel* label = FPanels[panel];
    label->setText(text);
    // A larger desktop font widens the panel.
    if (kDesigned[panel])
        label->setFixedWidth(std::max(kDesigned[panel], label->fontMetrics().horizontalAdvance(text) + 10));
}

void TStatusView::SetHint(const QString& text) { FPanels[kPanels - 1]->setText(text); }

void TStatusView::DrawHintWith(const QIcon& icon)
{
    FPanels[kPanels - 1]->installEventFilter(new THintPanelPainter(FPanels[kPanels - 1], icon));
}

QProgressBar* TStatusView::BeginProgress(int maximum)
{
    auto* progress = new QProgressBar;
    progress->setRange(0, std::max(0, maximum));
    progress->setTextVisible(false);
    progress->setContentsMargins(5, 5, 5, 5);
    FBar->addWidget(progress, 1);
    FPanels[kPanels - 1]->hide();
    return progress;
}

void TStatusView::EndProgress(QProgressBar* progress)
{
    FBar->removeWidget(progress);
    delete progress;
    FPanels[kPanels - 1]->show();
}

void TStatusView::SetOKTip(const QString& tip) { FPanels[0]->setToolTip(tip); }

void TStatusView::SetOK(bool ok) { FPanels[0]->setPixmap(Picture(ok ? u"STB_OK" : u"STB_NO")); }

}  // namespace beam
