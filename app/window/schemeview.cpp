#include "app/window/schemeview.h"

#include <algorithm>

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/hints.h"
#include "app/window/document.h"
#include "app/window/text.h"
#include "app/window/widgets.h"
#include "controls/imagem.h"
#include "controls/paintboxm.h"
#include "graphics/painter_canvas.h"
#include "graphics/pictures.h"
#include "model/loads.h"

namespace beam {

namespace {

TImg WidgetImg(MarkerImg img)
{
    switch (img) {
    case MarkerImg::iSupport: return TImg::iOpora;
    case MarkerImg::iHinge: return TImg::iSharnir;
    case MarkerImg::iForce: return TImg::iForce;
    case MarkerImg::iMoment: return TImg::iMoment;
    }
    return TImg::iNil;
}

}  // namespace

TSchemeView::TSchemeView(const TDocument& doc, const SchemePictures& pictures, QWidget* parent)
    : QWidget(parent), FDoc(doc), FPictures(pictures)
{
    auto* topBox = new QHBoxLayout(this);
    topBox->setContentsMargins(0, 0, 0, 0);
    topBox->setSpacing(0);
    PanelLeft = new QFrame(this);
    PanelLeft->setFixedWidth(30);
    PanelLeft->setAutoFillBackground(true);
    auto* tools = new QVBoxLayout(PanelLeft);
    tools->setContentsMargins(2, 2, 2, 2);
    btOYAxis = ToolButton("AXIS_OY",
                          QStringLiteral("Изменить направление оси Y (F7)|Изменить направление вертикальной "
                                         "оси приложения нагрузок на балку"),
                          PanelLeft);
    btOYAxis->setText(QStringLiteral("Oy"));
    btHintShow = ToolButton("HINT_SHOW",
                            QStringLiteral("Значения эпюр на всплывающей подсказке|Отображает значения эпюр "
                                           "во всплывающей подсказке (или средняя кнопка мыши на эпюре)"),
                            PanelLeft);
    btZoomAll = ToolButton("ZOOM_ALL",
                           QStringLiteral("Вписать в окно (F3)|Показывает расчетную схему и эпюры целиком в "
                                          "рабочей области"),
                           PanelLeft);
    btZoomAll->setCheckable(false);
    btShowAllEpur =
        ToolButton("ALL_EPUR", QStringLiteral("Показать эпюры|Показывает плавающее окно со всеми эпюрами"), PanelLeft);
    for (QToolButton* b : {btOYAxis, btHintShow, btZoomAll, btShowAllEpur}) tools->addWidget(b);
    tools->addStretch(1);

    auto* scheme = new QWidget(this);
    auto* schemeBox = new QVBoxLayout(scheme);
    schemeBox->setContentsMargins(0, 0, 0, 0);
    schemeBox->setSpacing(0);
    trbrHor = new QSlider(Qt::Horizontal, scheme);
    trbrHor->setRange(300, 10000);
    trbrHor->setPageStep(100);
    trbrHor->setTickInterval(200);
    trbrHor->setTickPosition(QSlider::TicksBelow);
    trbrHor->setValue(300);
    SetHint(trbrHor, QStringLiteral("Масштаб по оси X|Изменение масштаба отображения балки по длине"));
    scrlboxBeam = new QScrollArea(scheme);
    scrlboxBeam->setWidgetResizable(true);
    scrlboxBeam->setBackgroundRole(QPalette::Base);
    pbBeam = new TPaintBoxM;
    pbBeam->setMinimumWidth(300);
    SetHint(pbBeam, QStringLiteral("|Левая кнопка - перемещение элементов, Средняя - панорамирование, Правая - меню"));
    scrlboxBeam->setWidget(pbBeam);
    schemeBox->addWidget(trbrHor);
    schemeBox->addWidget(scrlboxBeam, 1);
    topBox->addWidget(PanelLeft);
    topBox->addWidget(scheme, 1);
    setMinimumHeight(100);

    connect(pbBeam, &TPaintBoxM::OnPaint, this, [this](QPainter* p) { Paint(p); });
    connect(btOYAxis, &QToolButton::clicked, this, &TSchemeView::AxisClicked);
    connect(btHintShow, &QToolButton::clicked, this, &TSchemeView::HintClicked);
    connect(btZoomAll, &QToolButton::clicked, this, &TSchemeView::ZoomAllClicked);
    connect(btShowAllEpur, &QToolButton::clicked, this, &TSchemeView::AllDiagramsClicked);
    connect(trbrHor, &QSlider::valueChanged, this, &TSchemeView::ScaleChanged);
    DarkenBackground(PanelLeft);
}

// ---- Markers --------------------------------------------------------------------

TImageM* TSchemeView::NewMarker(MarkerImg img, std::int32_t coord, long double value)
{
    auto* m = new TImageM(pbBeam);
    m->SetImg(WidgetImg(img));
    m->SetCoord(coord);
    m->SetValue(value);
    // Placed and shown by the scheme drawing.
    m->hide();
    emit MarkerCreated(m);
    return m;
}

void TSchemeView::ShowMarkers()
{
    const TBeamTask& task = FDoc.Task;
    // Every marker now held may serve again.
    std::vector<QPointer<TImageM>> pool;
    for (auto* list : {&FSupports, &FHinges, &FLoads})
        for (const QPointer<TImageM>& m : *list)
            if (m) pool.push_back(m);
    const auto take = [&](const MarkerState& w) {
        const auto same = std::find_if(pool.begin(), pool.end(), [&](const QPointer<TImageM>& m) {
            return m->Img() == WidgetImg(w.Img) && m->Coord() == w.Coord && m->Value() == w.Value;
        });
        if (same == pool.end()) return QPointer<TImageM>(NewMarker(w.Img, w.Coord, w.Value));
        QPointer<TImageM> m = *same;
        pool.erase(same);
        return m;
    };
    // Each list keeps its rows; an item without a marker holds a null.
    const SchemeMarkers wanted = MarkersOf(task);
    std::vector<QPointer<TImageM>> supports(task.Supports.size()), hinges(task.Hinges.size()),
        loads(task.Loads.size());
    const std::pair<const std::vector<MarkerState>*, std::vector<QPointer<TImageM>>*> lists[] = {
        {&wanted.Supports, &supports}, {&wanted.Hinges, &hinges}, {&wanted.Loads, &loads}};
    for (const auto& [states, markers] : lists)
        for (const MarkerState& w : *states) (*markers)[w.Row] = take(w);
    // A marker being dropped is inside its own pointer event: freed later.
    for (const QPointer<TImageM>& m : pool) {
        if (m->isMoved()) {
            m->hide();
            m->deleteLater();
        } else {
            delete m.data();
        }
    }
    FSupports = std::move(supports);
    FHinges = std::move(hinges);
    FLoads = std::move(loads);
    RefreshLoadPictures();
    pbBeam->update();
}

void TSchemeView::SetLoadPicture(TImageM* marker) const
{
    const bool positive = FDoc.Task.FSgn * marker->Value() > 0;
    const char* name = marker->Img() == TImg::iForce ? (positive ? "F_UP" : "F_DOWN") : (positive ? "M_CW" : "M_CCW");
    if (marker->property("PictureName").toString() == QLatin1String(name)) return;
    marker->setProperty("PictureName", QString::fromLatin1(name));
    marker->SetPicture(SchemePixmap(QString::fromLatin1(name)));
}

void TSchemeView::RefreshLoadPictures()
{
    const std::int32_t sgn = FDoc.Task.FSgn;
    btOYAxis->setChecked(sgn < 0);
    const QPixmap axis = SchemePixmap(QString::fromLatin1(sgn > 0 ? "F_UP" : "F_DOWN"));
    btOYAxis->setIcon(axis.isNull() ? QIcon(Picture(u"AXIS_OY")) : QIcon(axis));
    for (const QPointer<TImageM>& m : FLoads)
        if (m) SetLoadPicture(m);
}

TImageM* TSchemeView::OporaMarker(bool isOpora, int row) const
{
    const auto& list = isOpora ? FSupports : FHinges;
    return row >= 0 && row < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(row)].data() : nullptr;
}

TImageM* TSchemeView::LoadMarker(int row) const
{
    return row >= 0 && row < static_cast<int>(FLoads.size()) ? FLoads[static_cast<std::size_t>(row)].data() : nullptr;
}

std::optional<TElementMove> TSchemeView::MoveOf(const TImageM* marker, std::int32_t to) const
{
    if (!marker) return std::nullopt;
    const auto rowIn = [marker](const std::vector<QPointer<TImageM>>& list) {
        const auto it = std::find(list.begin(), list.end(), marker);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    };
    const std::pair<TMovedKind, const std::vector<QPointer<TImageM>>*> lists[] = {
        {TMovedKind::Support, &FSupports}, {TMovedKind::Hinge, &FHinges}, {TMovedKind::Load, &FLoads}};
    for (const auto& [kind, list] : lists)
        if (const int row = rowIn(*list); row >= 0) return TElementMove{kind, row, to};
    return std::nullopt;
}

SchemeMarkers TSchemeView::CurrentMarkers() const
{
    SchemeMarkers m;
    for (bool isOpora : {true, false}) {
        auto& list = isOpora ? m.Supports : m.Hinges;
        const auto& markers = isOpora ? FSupports : FHinges;
        for (std::size_t row = 0; row < markers.size(); ++row)
            if (const TImageM* marker = markers[row])
                list.push_back({isOpora ? MarkerImg::iSupport : MarkerImg::iHinge, marker->Coord(), 0,
                                marker->isMoved(), row});
    }
    for (std::size_t row = 0; row < FLoads.size(); ++row)
        if (const TImageM* marker = FLoads[row])
            m.Loads.push_back({marker->Img() == TImg::iForce ? MarkerImg::iForce : MarkerImg::iMoment,
                               marker->Coord(), marker->Value(), marker->isMoved(), row});
    return m;
}

TImageM* TSchemeView::MarkerAt(MarkerImg img, std::size_t item) const
{
    // The item-th marker held, as CurrentMarkers lists them.
    const auto& list = img == MarkerImg::iSupport ? FSupports : img == MarkerImg::iHinge ? FHinges : FLoads;
    std::size_t n = 0;
    for (const QPointer<TImageM>& marker : list) {
        if (!marker) continue;
        if (n == item) return marker;
        ++n;
    }
    return nullptr;
}

// ---- Painting -----------------------------------------------------------------------

void TSchemeView::Layout()
{
    pbBeam->setFixedHeight(SchemeBoxHeight(FDoc.Analysis, FDoc.View.ShowQ));
    pbBeam->update();
}

int TSchemeView::WholeSchemeHeight() const
{
    const int frame = 2 * scrlboxBeam->frameWidth();
    // The horizontal scroll bar takes its share when the scheme is zoomed wider than the box.
    const int bar = pbBeam->minimumWidth() > scrlboxBeam->viewport()->width()
        ? scrlboxBeam->horizontalScrollBar()->sizeHint().height()
        : 0;
    // The box's fixed height: before the first layout height() is not yet that.
    return trbrHor->sizeHint().height() + pbBeam->minimumHeight() + frame + bar;
}

void TSchemeView::ScrollHome()
{
    scrlboxBeam->horizontalScrollBar()->setValue(0);
    scrlboxBeam->verticalScrollBar()->setValue(0);
}

void TSchemeView::Paint(QPainter* painter)
{
    painter->fillRect(pbBeam->rect(), Qt::white);
    PainterCanvas canvas(*painter);
    SchemeScreen screen;
    screen.View.ShowF = FDoc.View.ShowF;
    screen.View.ShowM = FDoc.View.ShowM;
    screen.View.ShowQ = FDoc.View.ShowQ;
    // The markers are children of the paint box: no scroll offset.
    screen.Markers = CurrentMarkers();
    const SchemeResult r = PaintScheme(canvas, Rect{0, 0, pbBeam->width(), pbBeam->height()},
                                       SchemeInput{FDoc.Task, FDoc.Analysis, FDoc.SectionOK, FPictures}, true, screen);
    FFrame = r.Frame;
    for (const MarkerPlacement& p : r.Markers) {
        TImageM* marker = MarkerAt(p.Img, p.Item);
        if (!marker) continue;
        if (!p.Picture.empty() && marker->property("PictureName").toString() != Q(p.Picture)) {
            marker->setProperty("PictureName", Q(p.Picture));
            marker->SetPicture(SchemePixmap(Q(p.Picture)));
        }
        const QPoint to(p.SetLeft ? p.Left : marker->x(), p.Top);
        if (marker->pos() != to) marker->move(to);
        if (marker->isVisible() != p.Visible) marker->setVisible(p.Visible);
    }
}

// ---- Scale and scrolling ------------------------------------------------------------

void TSchemeView::Repaint() { pbBeam->update(); }

int TSchemeView::Scale() const { return trbrHor->value(); }

void TSchemeView::FitScale()
{
    // The slider holds the width within its range; its change signal may not
    // come when the value stays, so the width is set here as well.
    trbrHor->setValue(scrlboxBeam->viewport()->width());
    SetBoxWidth(trbrHor->value());
}

void TSchemeView::SetBoxWidth(int width) { pbBeam->setFixedWidth(width); }

int TSchemeView::ScrollX() const { return scrlboxBeam->horizontalScrollBar()->value(); }

void TSchemeView::SetScrollX(int x) { scrlboxBeam->horizontalScrollBar()->setValue(x); }

QWidget* TSchemeView::Viewport() const { return scrlboxBeam->viewport(); }

void TSchemeView::SetHintShown(bool on) { btHintShow->setChecked(on); }

void TSchemeView::SetAllDiagramsShown(bool on) { btShowAllEpur->setChecked(on); }

QIcon TSchemeView::HintIcon() const { return btHintShow->icon(); }

}  // namespace beam
