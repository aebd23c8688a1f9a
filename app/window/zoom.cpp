// The horizontal scale shared by the scheme and every diagram, fit to
// window and the all-diagrams window.
#include "app/window/zoom.h"

#include <algorithm>
#include <functional>

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>

#include "app/window/allepurform.h"
#include "app/window/diagramsview.h"
#include "app/window/schemeview.h"
#include "controls/iconhint.h"

namespace beam {

namespace {

// Calls back with the scroll box whose view changed size or was double-clicked.
class TScrollBoxWatcher : public QObject {
public:
    using Callback = std::function<void(QScrollArea*)>;
    TScrollBoxWatcher(QObject* parent, Callback onResize, Callback onDblClick)
        : QObject(parent), fOnResize(std::move(onResize)), fOnDblClick(std::move(onDblClick))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* area = qobject_cast<QScrollArea*>(watched->parent());
        if (area && event->type() == QEvent::Resize) fOnResize(area);
        if (area && event->type() == QEvent::MouseButtonDblClick) fOnDblClick(area);
        return false;
    }

private:
    Callback fOnResize;
    Callback fOnDblClick;
};

}  // namespace

TZoomController::TZoomController(QWidget* window, TSchemeView& scheme, TDiagramsView& diagrams, QSplitter& region,
                                 const TDocument& doc, const SchemePictures& pictures, TIconHintX& hint)
    : QObject(window), FScheme(scheme), FDiagrams(diagrams), FRegion(region), FHint(hint)
{
    AllEpurForm = new TAllEpurForm(doc, pictures, window);
    connect(AllEpurForm, &TAllEpurForm::Closed, this, [this] {
        FScheme.SetAllDiagramsShown(false);
        // The pointer may have been on one of its boxes: no leave comes.
        FHint.ReleaseHint();
    });
    connect(&FScheme, &TSchemeView::AllDiagramsClicked, this, &TZoomController::btShowAllEpurClick);
    connect(&FScheme, &TSchemeView::ZoomAllClicked, this, &TZoomController::btZoomAllClick);
    connect(&FScheme, &TSchemeView::ScaleChanged, this, &TZoomController::trbrHorChange);
    auto* watcher = new TScrollBoxWatcher(
        this, [this](QScrollArea* area) { AlignScroll(area->horizontalScrollBar()->value()); },
        [this](QScrollArea* area) {
            if (area->viewport() == FScheme.Viewport()) ZoomAllExecute();
        });
    FScheme.Viewport()->installEventFilter(watcher);
    for (QWidget* viewport : FDiagrams.Viewports()) viewport->installEventFilter(watcher);
    trbrHorChange();
}

void TZoomController::trbrHorChange()
{
    // The same margins everywhere: a beam point stands at the same column in every box.
    FScheme.SetBoxWidth(FScheme.Scale());
    FDiagrams.SetBoxWidth(FScheme.Scale());
}

void TZoomController::AlignScroll(int x)
{
    FScheme.SetScrollX(x);
    FDiagrams.SetScrollX(x);
}

void TZoomController::scrlboxEpurResize()
{
    FDiagrams.RepaintDiagrams();
    if (AllEpurForm->isVisible()) AllEpurForm->RepaintEpur();
}

void TZoomController::LayoutPaintBoxes()
{
    FScheme.Layout();
    FDiagrams.Layout();
    scrlboxEpurResize();
}

void TZoomController::ZoomAllExecute()
{
    FDiagrams.FitToWindow();
    FScheme.ScrollHome();
    // The scheme's width and its region's height depend on each other through
    // the scroll bars they show or hide: fitted again, with the layouts
    // settled in between, until the box is as wide as the view.
    for (int pass = 0; pass < 3; ++pass) {
        FScheme.FitScale();
        trbrHorChange();
        LayoutPaintBoxes();
        FitSchemeRegion();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (FScheme.Scale() == std::max(FScheme.trbrHor->minimum(), FScheme.Viewport()->width())) break;
    }
}

void TZoomController::btZoomAllClick()
{
    ZoomAllExecute();
    ZoomAllExecute();
}

// The scheme region at least as tall as the whole scheme (never below its
// designed 200 px), as far as the diagrams leave room.
void TZoomController::FitSchemeRegion()
{
    const QList<int> sizes = FRegion.sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total <= 0) return;
    const int room = total - FDiagrams.minimumSizeHint().height();
    const int top = std::max(FScheme.minimumHeight(), std::min(std::max(200, FScheme.WholeSchemeHeight()), room));
    if (top != sizes.value(0)) FRegion.setSizes({top, total - top});
}

void TZoomController::btShowAllEpurClick(bool pressed)
{
    if (!pressed) {
        AllEpurForm->hide();
        FHint.ReleaseHint();
        return;
    }
    AllEpurForm->show();
    AllEpurForm->RepaintEpur();
}

}  // namespace beam
