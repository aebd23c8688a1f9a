#include "app/window/statusview.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>

#include "graphics/pictures.h"

namespace beam {

namespace {

// The designed widths suit an 8 pt font; 0: the rest of the bar.
constexpr int kDesigned[TStatusView::kPanels] = {21, 85, 110, 90, 90, 85, 90, 60, 0};

constexpr int kHintIndent = 20;  // the picture and its margin
// The value panels give way before the hint line is narrower than its picture.
constexpr int kHintLeast = kHintIndent + 20;

QFont HintFont(const QLabel* panel)
{
    QFont f = panel->font();
    f.setPointSize(10);
    return f;
}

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
        p.setFont(HintFont(FPanel));
        p.setPen(FPanel->palette().color(QPalette::WindowText));
        const QRect room = r.adjusted(kHintIndent, 0, 0, 0);
        // Cut with an ellipsis only where even the whole bar is too narrow.
        p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(QStringLiteral(" ") + text, Qt::ElideRight, room.width()));
        return true;
    }

private:
    QLabel* FPanel;
    QIcon FIcon;
};

}  // namespace

// Every status tip of the program, wherever its control is (a dialog has no
// status bar of its own), goes to the hint line.
class THintRouter : public QObject {
public:
    THintRouter(QStatusBar* bar, TStatusView& view) : QObject(bar), FBar(bar), FView(view)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::StatusTip || !watched->isWidgetType()) return false;
        // Another main window keeps its own.
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window != FBar->window() && qobject_cast<const QMainWindow*>(window)) return false;
        FView.SetHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }

private:
    QStatusBar* FBar;
    TStatusView& FView;
};

// Lays the panels out again whenever the bar changes its width.
class TBarResizeWatch : public QObject {
public:
    TBarResizeWatch(QStatusBar* bar, TStatusView& view) : QObject(bar), FView(view) { bar->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) FView.SetHint(FView.FPanels[TStatusView::kPanels - 1]->text());
        return false;
    }

private:
    TStatusView& FView;
};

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
    FRouter = new THintRouter(bar, *this);
    new TBarResizeWatch(bar, *this);
}

TStatusView::~TStatusView() { delete FRouter.data(); }

void TStatusView::SetText(int panel, const QString& text)
{
    QLabel* label = FPanels[panel];
    label->setText(text);
    // A larger desktop font widens the panel.
    if (kDesigned[panel])
        label->setFixedWidth(std::max(kDesigned[panel], label->fontMetrics().horizontalAdvance(text) + 10));
}

void TStatusView::SetHint(const QString& text)
{
    QLabel* hint = FPanels[kPanels - 1];
    hint->setText(text);
    FitPanels();
    if (text.isEmpty() || !FBar->isVisible()) return;
    // The room the value panels leave, laid out afresh with them shown.
    if (FBar->layout()) FBar->layout()->activate();
    if (HintWidth(text) > hint->contentsRect().width())
        for (int i = 1; i < kPanels - 1; ++i) FPanels[i]->hide();
}

void TStatusView::FitPanels()
{
    // What the bar's layout puts around and between its widgets.
    const QLayout* layout = FBar->layout();
    const int spacing = layout ? std::max(layout->spacing(), 0) + 2 : 6;
    const QMargins m = layout ? layout->contentsMargins() : QMargins();
    int room = FBar->width() - m.left() - m.right() - FPanels[0]->minimumWidth() - spacing - kHintLeast;
    if (FBar->isSizeGripEnabled()) room -= 20;
    bool fits = true;
    for (int i = 1; i < kPanels - 1; ++i) {
        room -= FPanels[i]->minimumWidth() + spacing;
        // From the right: a panel is shown only with all those left of it.
        fits = fits && room >= 0;
        FPanels[i]->setVisible(fits);
    }
}

int TStatusView::HintWidth(const QString& text) const
{
    return kHintIndent + QFontMetrics(HintFont(FPanels[kPanels - 1])).horizontalAdvance(QStringLiteral(" ") + text);
}

bool TStatusView::ValuesShown() const { return !FPanels[1]->isHidden(); }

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

void TStatusView::SetOKTip(const QString& equilibrium)
{
    FEquilibrium = equilibrium;
    ShowOKTip();
}

void TStatusView::SetOK(bool ok)
{
    FOK = ok;
    FPanels[0]->setPixmap(Picture(ok ? u"STB_OK" : u"STB_NO"));
    ShowOKTip();
}

void TStatusView::ShowOKTip()
{
    // The verdict the mark stands for first; the equilibrium only checks the solution.
    const QString verdict = FOK ? QStringLiteral("Сечение удовлетворяет условиям проверок")
                                : QStringLiteral("Сечение НЕ УДОВЛЕТВОРЯЕТ условиям проверок (см. отчёт)");
    FPanels[0]->setToolTip(FEquilibrium.isEmpty() ? verdict : verdict + QLatin1Char('\n') + FEquilibrium);
}

}  // namespace beam
