#include "app/window/diagramsview.h"

#include <algorithm>
#include <functional>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include "app/hints.h"
#include "app/window/document.h"
#include "app/window/tabcaptions.h"
#include "app/window/text.h"
#include "app/window/widgets.h"
#include "controls/paintboxm.h"
#include "graphics/epur.h"
#include "graphics/painter_canvas.h"
#include "graphics/scheme_pictures.h"

namespace beam {

namespace {

// Calls back when a widget changes size (the diagram boxes follow their page).
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QObject* parent, std::function<void()> onResize) : QObject(parent), fOnResize(std::move(onResize)) { }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) fOnResize();
        return false;
    }

private:
    std::function<void()> fOnResize;
};

QScrollArea* PageOf(TPaintBoxM* box)
{
    return qobject_cast<QScrollArea*>(box->parentWidget() ? box->parentWidget()->parentWidget() : nullptr);
}

constexpr const char* kCentrePending = "CentrePending";

void CentreWhenPending(TPaintBoxM* box, QScrollArea* area)
{
    if (!box->property(kCentrePending).toBool()) return;
    QScrollBar* bar = area->verticalScrollBar();
    // Not yet laid out to the new height.
    if (bar->maximum() != std::max(0, box->height() - area->viewport()->height())) return;
    box->setProperty(kCentrePending, false);
    bar->setValue(bar->maximum() / 2);
}

}  // namespace

TDiagramsView::TDiagramsView(const TDocument& doc, const SchemePictures& pictures, QWidget* parent)
    : QWidget(parent), FDoc(doc), FPictures(pictures)
{
    auto* bottomBox = new QHBoxLayout(this);
    bottomBox->setContentsMargins(0, 0, 0, 0);
    trbrEpurScaleY = new QSlider(Qt::Vertical, this);
    trbrEpurScaleY->setRange(5, 30);
    trbrEpurScaleY->setValue(10);
    trbrEpurScaleY->setEnabled(false);
    SetHint(trbrEpurScaleY, QStringLiteral("Масштаб эпюр по оси Y|Изменение масштаба отображения эпюр по оси Y"));
    auto* pages = new TStepTabWidget(this);
    PageControlEpur = pages;
    PageControlEpur->setStatusTip(QStringLiteral("Циклическое переключение между эпюрами по F5"));
    // Narrow margins leave the titles more of the strip.
    PageControlEpur->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
    // Whole where the strip has room, else a step shorter, the letter kept.
    const QStringList titles[kEpurCount] = {{QStringLiteral("Прогиб &P"), QStringLiteral("&P")},
                                            {QStringLiteral("Угол &U"), QStringLiteral("&U")},
                                            {QStringLiteral("Момент &М"), QStringLiteral("&М")},
                                            {QStringLiteral("Сила &Q"), QStringLiteral("&Q")},
                                            {QStringLiteral("Нормальное напр. &N"), QStringLiteral("Норм. напр. &N"),
                                             QStringLiteral("Норм. &N"), QStringLiteral("&N")},
                                            {QStringLiteral("Касательное напр. &K"), QStringLiteral("Касат. напр. &K"),
                                             QStringLiteral("Касат. &K"), QStringLiteral("&K")},
                                            {QStringLiteral("Результирующее напр. &S"),
                                             QStringLiteral("Результ. напр. &S"), QStringLiteral("Результ. &S"),
                                             QStringLiteral("&S")}};
    for (int i = 0; i < kEpurCount; ++i) {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setBackgroundRole(QPalette::Base);
        pbEpur[i] = new TPaintBoxM;
        pbEpur[i]->setObjectName(QString::fromLatin1(EpurBoxName(static_cast<TEpurKind>(i))));
        scroll->setWidget(pbEpur[i]);
        pages->AddTab(scroll, titles[i]);
    }
    auto* report = new QWidget;
    auto* reportBox = new QGridLayout(report);
    reportBox->setContentsMargins(0, 0, 0, 0);
    labelWarn = new QLabel(QStringLiteral("Установите новое значение опции..."), report);
    labelWarn->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; font-size: 16px;"));
    labelWarn->setAlignment(Qt::AlignCenter);
    reResult = new QTextEdit(report);
    reResult->setReadOnly(true);
    // The name lines of the report line up after their tab.
    QFont bold = reResult->font();
    bold.setBold(true);
    reResult->setTabStopDistance(QFontMetrics(bold).horizontalAdvance(QStringLiteral("Конструкция:  ")));
    reportBox->addWidget(labelWarn, 0, 0);
    reportBox->addWidget(reResult, 0, 0);
    pages->AddTab(report, {QStringLiteral("&Отчет")});
    connect(PageControlEpur, &QTabWidget::currentChanged, this,
            [this](int index) { trbrEpurScaleY->setEnabled(index < PageControlEpur->count() - 1); });
    bottomBox->addWidget(trbrEpurScaleY);
    bottomBox->addWidget(PageControlEpur, 1);

    for (int k = 0; k < kEpurCount; ++k) {
        const auto kind = static_cast<TEpurKind>(k);
        connect(pbEpur[k], &TPaintBoxM::OnPaint, this, [this, kind](QPainter* p) { Paint(kind, p); });
    }
    connect(trbrEpurScaleY, &QSlider::valueChanged, this, [this] { Layout(); });
    auto* watcher = new ResizeWatcher(this, [this] { Layout(); });
    for (TPaintBoxM* pb : pbEpur)
        if (QScrollArea* area = PageOf(pb)) {
            area->viewport()->installEventFilter(watcher);
            connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this,
                    [pb, area] { CentreWhenPending(pb, area); });
        }
    ReportMenu = PaneMenu(reResult);
}

void TDiagramsView::ShowReport()
{
    // One update bracket: the pane is not redrawn paragraph by paragraph.
    reResult->setUpdatesEnabled(false);
    reResult->clear();
    for (const Paragraph& p : FDoc.Report.Paragraphs) {
        const QColor color = p.Color == TextColor::Blue ? QColor(Qt::blue)
            : p.Color == TextColor::Red                 ? QColor(Qt::red)
                                                        : QColor();
        AppendStyled(reResult, Q(p.Text), p.Style == FontStyle::Bold, color);
    }
    reResult->setUpdatesEnabled(true);
}

void TDiagramsView::Layout()
{
    for (TPaintBoxM* pb : pbEpur) {
        // The box is (viewport height x zoom) / 10 high: at 10 it fills the page.
        QScrollArea* area = PageOf(pb);
        const int viewport = area ? area->viewport()->height() : pb->height();
        const int height = std::max(1, static_cast<int>(EpurBoxHeight(viewport, trbrEpurScaleY->value())));
        if (height != pb->minimumHeight() || height != pb->maximumHeight()) {
            // The axis, at mid-height, goes to the middle of the view once the
            // scroll range knows the new height (a hidden page learns it when shown).
            pb->setProperty(kCentrePending, true);
            pb->setFixedHeight(height);
            if (area) CentreWhenPending(pb, area);
        }
        pb->update();
    }
}

void TDiagramsView::FitToWindow()
{
    trbrEpurScaleY->setValue(10);
    for (TPaintBoxM* pb : pbEpur)
        if (QScrollArea* area = PageOf(pb)) {
            area->horizontalScrollBar()->setValue(0);
            area->verticalScrollBar()->setValue(0);
        }
    Layout();
}

QString TDiagramsView::ShownTabText(int index) const
{
    return static_cast<const TStepTabWidget*>(PageControlEpur)->ShownText(index);
}

void TDiagramsView::ShowReportPage() { PageControlEpur->setCurrentIndex(PageControlEpur->count() - 1); }

void TDiagramsView::ShowWarning(bool on) { reResult->setVisible(!on); }

void TDiagramsView::NextDiagramPage()
{
    const int i = PageControlEpur->currentIndex();
    PageControlEpur->setCurrentIndex(i >= PageControlEpur->count() - 2 ? 0 : i + 1);
}

void TDiagramsView::AfterSelection()
{
    trbrEpurScaleY->setEnabled(false);
    ShowReportPage();
}

void TDiagramsView::SetBoxWidth(int width)
{
    for (TPaintBoxM* pb : pbEpur) pb->setFixedWidth(width);
}

void TDiagramsView::SetScrollX(int x)
{
    for (TPaintBoxM* pb : pbEpur)
        if (QScrollArea* area = PageOf(pb)) area->horizontalScrollBar()->setValue(x);
}

void TDiagramsView::RepaintDiagrams()
{
    for (TPaintBoxM* pb : pbEpur) pb->update();
}

std::vector<QWidget*> TDiagramsView::Viewports() const
{
    std::vector<QWidget*> v;
    for (TPaintBoxM* pb : pbEpur)
        if (QScrollArea* area = PageOf(pb)) v.push_back(area->viewport());
    return v;
}

void TDiagramsView::Paint(TEpurKind kind, QPainter* painter)
{
    TPaintBoxM* box = pbEpur[kind];
    painter->fillRect(box->rect(), Qt::white);
    PainterCanvas canvas(*painter);
    DoPaintEpur(canvas, Rect{0, 0, box->width(), box->height()}, EpurBoxName(kind), true,
                DrawInput(FDoc, FPictures.ZeroPoint));
}

}  // namespace beam
