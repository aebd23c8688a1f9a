#include "app/window/pointer.h"

#include <algorithm>

#include <QEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "app/window/consoleview.h"
#include "app/window/document.h"
#include "app/window/schemeview.h"
#include "app/window/text.h"
#include "controls/iconhint.h"
#include "controls/imagem.h"
#include "controls/paintboxm.h"
#include "document/taskdocument.h"
#include "graphics/draw_element.h"
#include "graphics/pointer.h"

namespace beam {

namespace {

std::optional<MarkerImg> ImgOf(TImg img)
{
    switch (img) {
    case TImg::iOpora: return MarkerImg::iSupport;
    case TImg::iSharnir: return MarkerImg::iHinge;
    case TImg::iForce: return MarkerImg::iForce;
    case TImg::iMoment: return MarkerImg::iMoment;
    case TImg::iNil: break;
    }
    return std::nullopt;
}

// A 1 px black line over a box: the ruler. Clicks go through it.
QWidget* NewRuler(QWidget* box)
{
    auto* line = new QWidget(box);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setAutoFillBackground(true);
    // The boxes take the scroll box's base role; the line has its own.
    line->setBackgroundRole(QPalette::Window);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, Qt::black);
    line->setPalette(pal);
    return line;
}

}  // namespace

TPointerController::TPointerController(QObject* parent, TSchemeView& scheme, TTaskDocument& doc, TConsoleView& console,
                                       TIconHintX& hint, TPointerHooks hooks)
    : QObject(parent), FScheme(scheme), FDoc(doc), FConsole(console), FHint(hint), FHooks(std::move(hooks))
{ }

QScrollArea* TPointerController::ScrollBoxOf(const QWidget* box)
{
    const QWidget* viewport = box->parentWidget();
    return viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
}

void TPointerController::AttachBox(TPaintBoxM* box, bool mainWindow)
{
    connect(box, &TPointerWidget::OnMouseEnter, this, [this, box] { pbMouseEnter(box); });
    connect(box, &TPointerWidget::OnMouseLeave, this, [this, box] { pbMouseLeave(box); });
    connect(box, &TPointerWidget::OnMouseDown, this, [this, box](QMouseEvent* e) { pbMouseDown(box, e); });
    connect(box, &TPointerWidget::OnMouseMove, this, [this, box](QMouseEvent* e) { pbMouseMove(box, e); });
    connect(box, &TPointerWidget::OnMouseUp, this, [this, box](QMouseEvent* e) { pbMouseUp(box, e); });
    if (mainWindow)
        connect(box, &TPaintBoxM::OnDblClick, this, [this](QMouseEvent* e) {
            if (e->button() == Qt::LeftButton) FHooks.FitView();
        });
}

void TPointerController::AttachMarker(TImageM* marker)
{
    connect(marker, &TPointerWidget::OnMouseEnter, this, [this, marker] { PicMouseEnter(marker); });
    connect(marker, &TPointerWidget::OnMouseLeave, this, [this, marker] { PicMouseLeave(marker); });
    connect(marker, &TPointerWidget::OnMouseDown, this, [this, marker](QMouseEvent* e) { PicMouseDown(marker, e); });
    connect(marker, &TPointerWidget::OnMouseMove, this, [this, marker](QMouseEvent* e) { PicMouseMove(marker, e); });
    connect(marker, &TPointerWidget::OnMouseUp, this, [this, marker](QMouseEvent* e) { PicMouseUp(marker, e); });
}

// ---- The ruler line ---------------------------------------------------------------

int TPointerController::RulerColumn(const QWidget* box) const
{
    const QPointer<QWidget> line = FRulers.value(box);
    return line && !line->isHidden() ? line->x() : -1;
}

void TPointerController::XORLine(TPaintBoxM* box)
{
    if (FScheme.btHintShow->isChecked()) return;
    for (TPaintBoxM* b : {box, FScheme.pbBeam}) {
        QPointer<QWidget>& line = FRulers[b];
        if (!line) line = NewRuler(b);
        // Each box maps the beam with its own width, so the column is the same
        // beam point on boxes of different widths.
        const BeamMapping m = MapBeam(Rect{0, 0, b->width(), b->height()}, FDoc.Task().L);
        line->setGeometry(m.X(FCursorX), 0, 1, b->height());
        line->show();
        line->raise();
    }
}

void TPointerController::HideLines()
{
    for (const QPointer<QWidget>& line : std::as_const(FRulers))
        if (line) line->hide();
}

// ---- Boxes --------------------------------------------------------------------------

void TPointerController::pbMouseDown(TPaintBoxM* box, QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        // Not held within the beam here: the first move does that.
        FCursorX = PixelToBeam(p.x(), box->width(), FDoc.Task().L);
        FLine = true;
        XORLine(box);
    }
    if (event->buttons() & Qt::MiddleButton) {
        FPanStart = p;
        if (ScrollBoxOf(box)) box->setCursor(Qt::ClosedHandCursor);
    }
}

void TPointerController::pbMouseMove(TPaintBoxM* box, QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const std::int32_t L = FDoc.Task().L;
    if (event->buttons() & Qt::MiddleButton) {
        // The picture follows the pointer; the boxes of the all-diagrams window do not pan.
        if (QScrollArea* area = ScrollBoxOf(box)) {
            box->setCursor(Qt::ClosedHandCursor);
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + FPanStart.x() - p.x());
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + FPanStart.y() - p.y());
        }
    } else if (!FDoc.State().Analysis.Solution().InitParams.empty() && FScheme.btHintShow->isChecked()) {
        const std::int32_t x = ReadoutCoord(p.x(), box->width(), L, FHooks.StepZShow());
        try {
            FHintText = Q(ValueHintOf(FDoc.State(), x));
        } catch (const std::exception& e) {
            FHintText = QString::fromUtf8(e.what());
        }
        ShowHint(event->globalPosition().toPoint());
    }
    if ((event->buttons() & Qt::LeftButton) && FLine) {
        FCursorX = std::clamp(PixelToBeam(p.x(), box->width(), L), 0, L);
        XORLine(box);
    }
}

void TPointerController::pbMouseUp(TPaintBoxM* box, QMouseEvent*)
{
    FHint.ReleaseHint();
    box->unsetCursor();
    if (FLine) {
        FLine = false;
        HideLines();
    }
    FHooks.RepaintDiagrams();
    FScheme.pbBeam->update();
}

void TPointerController::pbMouseEnter(QWidget*) { }

void TPointerController::pbMouseLeave(QWidget* sender)
{
    FHint.ReleaseHint();
    sender->unsetCursor();
}

// Beside the pointer, kept on its screen.
void TPointerController::ShowHint(QPoint globalPos) { FHint.ShowNear(globalPos, Lf(FHintText)); }

// ---- Markers ----------------------------------------------------------------------------

void TPointerController::PicMouseEnter(TImageM* marker)
{
    pbMouseEnter(marker);
    marker->SetOutlined(true);
}

void TPointerController::PicMouseLeave(TImageM* marker)
{
    pbMouseLeave(marker);
    if (!marker->isMoved()) marker->SetOutlined(false);
}

void TPointerController::PicMouseDown(TImageM* marker, QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) return;
    FPanStart.setX(event->position().toPoint().x());
    FPickedAt = marker->pos();
    marker->SetMoved(true);
    marker->raise();
}

void TPointerController::PicMouseMove(TImageM* marker, QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !marker->isMoved()) return;
    const std::optional<MarkerImg> img = ImgOf(marker->Img());
    if (!img) return;
    // The grab point stays under the pointer while the centre is on the beam;
    // beyond an end the marker waits at that end. The markers are children of
    // the scheme box: its columns, no scroll offset.
    const TDragPlace place = DragPlace(marker->x() - FPanStart.x() + event->position().toPoint().x(),
                                       marker->width() / 2, FScheme.Frame(), FHooks.StepZShow(), FDoc.Task().L);
    if (place.Left != marker->x()) marker->move(place.Left, marker->y());
    const std::int32_t x = place.x;
    try {
        FHintText = Q(DragHintText(*img, FDoc.Task().U, x, marker->Coord()));
    } catch (const std::exception& e) {
        FHintText = QString::fromUtf8(e.what());
    }
    ShowHint(event->globalPosition().toPoint());
}

void TPointerController::PicMouseUp(TImageM* marker, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !marker->isMoved()) return;
    marker->SetOutlined(false);
    pbMouseLeave(marker);
    // Where the read-out said it would land.
    const std::int32_t x =
        DragPlace(marker->x(), marker->width() / 2, FScheme.Frame(), FHooks.StepZShow(), FDoc.Task().L).x;
    // Pressed and released without moving is a click, not a drop.
    const bool moved = marker->pos() != FPickedAt && x != marker->Coord();
    const std::optional<TElementMove> move = moved ? FScheme.MoveOf(marker, x) : std::nullopt;
    // Still marked as moved while the drop runs: the scheme frees it only afterwards.
    const QPointer<TImageM> guard(marker);
    const bool dropped = move && Drop(*move);
    if (guard) guard->SetMoved(false);
    // Not moved or refused: the scheme puts the marker back on its coordinate.
    if (!dropped) FScheme.pbBeam->update();
}

bool TPointerController::Drop(const TElementMove& move)
{
    try {
        MessageLog log;
        const bool ok = CheckMove(FDoc.Task(), move, log);
        FConsole.Log(log);
        if (!ok) return false;
        // A drop is one step, named after what moved.
        FDoc.Apply(TEdit{{}, true, TRecompute::All, [&move](TBeamTask& t) { MoveElement(t, move); }});
        return true;
    } catch (const std::exception& e) {
        FConsole.Error(e);
        return false;
    }
}

}  // namespace beam
