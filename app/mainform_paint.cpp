// The main window's scheme and diagrams on screen, and the HTML export.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QSlider>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/mainform.h"
#include "controls/imagem.h"
#include "controls/paintboxm.h"
#include "graphics/painter_canvas.h"
#include "report/htmlexport.h"
#include "report/reportpictures.h"

namespace beam {

namespace {

// Hourglass for the length of a command.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Calls back when a widget changes size (the diagram boxes follow their page).
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QObject* parent, std::function<void()> onResize) : QObject(parent), fOnResize(std::move(onResize)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) fOnResize();
        return false;
    }

private:
    std::function<void()> fOnResize;
};

}  // namespace

EpurOptions TMainForm::EpurDrawOptions() const
{
    EpurOptions o;
    o.MomentSign = FMomentSign;
    o.Hatch = mainMenuHatchShow->isChecked();
    return o;
}

void TMainForm::ConnectPainting()
{
    FPictures = LoadSchemePictures();
    connect(pbBeam, &TPaintBoxM::OnPaint, this, [this](QPainter* p) { pbBeamPaint(p); });
    for (int k = 0; k < kEpurCount; ++k) {
        const auto kind = static_cast<TEpurKind>(k);
        pbEpur[k]->setObjectName(QString::fromLatin1(EpurBoxName(kind)));
        connect(pbEpur[k], &TPaintBoxM::OnPaint, this, [this, kind](QPainter* p) { pbEpurPaint(kind, p); });
    }
    connect(trbrEpurScaleY, &QSlider::valueChanged, this, [this] { LayoutPaintBoxes(); });
    auto* watcher = new ResizeWatcher(this, [this] { LayoutPaintBoxes(); });
    for (TPaintBoxM* pb : pbEpur)
        if (auto* area = qobject_cast<QScrollArea*>(pb->parentWidget() ? pb->parentWidget()->parentWidget() : nullptr))
            area->viewport()->installEventFilter(watcher);
    for (QAction* a : {mainMenuFShow, mainMenuMShow, mainMenuQShow, mainMenuHatchShow})
        connect(a, &QAction::toggled, this, [this] { LayoutPaintBoxes(); });

    pMenuPic = new QMenu(this);
    pMenuPicSaveHTML = pMenuPic->addAction(QStringLiteral("Сохранить ре&зультат в html"));
    pMenuPicSaveHTML->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    pMenuPicSaveHTML->setShortcutContext(Qt::WindowShortcut);
    addAction(pMenuPicSaveHTML);
    connect(pMenuPicSaveHTML, &QAction::triggered, this, [this] { HTMLExecute(); });
    connect(mainMenuSaveHTML, &QAction::triggered, this, [this] { HTMLExecute(); });
    // Fit to window: the scheme and the diagrams back to the page's size.
    const auto zoomAll = [this] {
        trbrEpurScaleY->setValue(10);
        for (QScrollArea* area : findChildren<QScrollArea*>()) {
            area->horizontalScrollBar()->setValue(0);
            area->verticalScrollBar()->setValue(0);
        }
        LayoutPaintBoxes();
    };
    connect(mainMenuViewAll, &QAction::triggered, this, zoomAll);
    connect(btZoomAll, &QToolButton::clicked, this, zoomAll);
    QAction* picShowAll = new QAction(QStringLiteral("&Вписать в окно"), pMenuPic);
    picShowAll->setShortcut(QKeySequence(Qt::Key_F3));
    picShowAll->setShortcutContext(Qt::WidgetShortcut);  // F3 itself belongs to the main menu
    pMenuPic->insertAction(pMenuPicSaveHTML, picShowAll);
    connect(picShowAll, &QAction::triggered, this, zoomAll);
    std::vector<TPaintBoxM*> boxes{pbBeam};
    boxes.insert(boxes.end(), std::begin(pbEpur), std::end(pbEpur));
    for (TPaintBoxM* box : boxes) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, box](const QPoint& pos) { pMenuPic->popup(box->mapToGlobal(pos)); });
    }
}

void TMainForm::LayoutPaintBoxes()
{
    pbBeam->setFixedHeight(SchemeBoxHeight(FAnalysis, mainMenuQShow->isChecked()));
    for (TPaintBoxM* pb : pbEpur) {
        // The box is (viewport height x zoom) / 10 high: at 10 it fills the page.
        auto* area = qobject_cast<QScrollArea*>(pb->parentWidget() ? pb->parentWidget()->parentWidget() : nullptr);
        const int viewport = area ? area->viewport()->height() : pb->height();
        pb->setFixedHeight(std::max(1, static_cast<int>(EpurBoxHeight(viewport, trbrEpurScaleY->value()))));
        pb->update();
    }
    pbBeam->update();
}

SchemeMarkers TMainForm::CurrentMarkers() const
{
    SchemeMarkers m;
    for (bool isOpora : {true, false}) {
        auto& list = isOpora ? m.Supports : m.Hinges;
        for (int row = 0; row < ListOf(isOpora)->count(); ++row) {
            const TImageM* marker = OporaMarker(isOpora, row);
            list.push_back({isOpora ? MarkerImg::iSupport : MarkerImg::iHinge, marker ? marker->Coord() : 0, 0,
                            marker && marker->isMoved()});
        }
    }
    for (int row = 0; row < lvFMQ->topLevelItemCount(); ++row) {
        const TImageM* marker = LoadMarker(row);
        if (!marker) continue;
        m.Loads.push_back({marker->Img() == TImg::iForce ? MarkerImg::iForce : MarkerImg::iMoment, marker->Coord(),
                           marker->Value(), marker->isMoved()});
    }
    return m;
}

TImageM* TMainForm::MarkerAt(MarkerImg img, std::size_t item) const
{
    if (img == MarkerImg::iSupport || img == MarkerImg::iHinge) return OporaMarker(img == MarkerImg::iSupport, int(item));
    std::size_t n = 0;
    for (int row = 0; row < lvFMQ->topLevelItemCount(); ++row) {
        if (TImageM* marker = LoadMarker(row)) {
            if (n == item) return marker;
            ++n;
        }
    }
    return nullptr;
}

void TMainForm::pbBeamPaint(QPainter* painter)
{
    painter->fillRect(pbBeam->rect(), Qt::white);
    PainterCanvas canvas(*painter);
    SchemeScreen screen;
    screen.View.ShowF = mainMenuFShow->isChecked();
    screen.View.ShowM = mainMenuMShow->isChecked();
    screen.View.ShowQ = mainMenuQShow->isChecked();
    // The markers are children of the paint box: no scroll offset.
    screen.Markers = CurrentMarkers();
    const SchemeResult r = PaintScheme(canvas, Rect{0, 0, pbBeam->width(), pbBeam->height()},
                                       SchemeInput{FTask, FAnalysis, FSectionOK, FPictures}, true, screen);
    FSchemeFrame = r.Frame;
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

void TMainForm::pbEpurPaint(TEpurKind kind, QPainter* painter)
{
    TPaintBoxM* box = pbEpur[kind];
    painter->fillRect(box->rect(), Qt::white);
    PainterCanvas canvas(*painter);
    DoPaintEpur(canvas, Rect{0, 0, box->width(), box->height()}, EpurBoxName(kind), true,
                EpurInput{FTask, FAnalysis, FPictures.ZeroPoint, EpurDrawOptions()});
}

void TMainForm::HTMLExecute()
{
    const QString dataName = QFileInfo(FDataFileName).fileName();
    QString lastResult = Q(FSettings.LastResult);
    if (lastResult.isEmpty()) lastResult = FEnv.ProgramDir;
    const QString chosen = FAnswerer.SaveFileName(this, QStringLiteral("Сохранение эпюр и расчётной схемы"),
                                                  QDir(lastResult).filePath(dataName + QStringLiteral(".htm")),
                                                  QStringLiteral("Файлы HTML (*.htm);;Все файлы (*.*)"));
    if (chosen.isEmpty()) return;
    QString path = chosen;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".htm");
    const QFileInfo page(path);
    if (page.exists() &&
        Ask(QMessageBox::Warning,
            QStringLiteral("Файл с именем\r\n\"%1\"\r\nсуществует. Заменить?").arg(page.fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;

    HtmlExportRequest req;
    req.PagePath = page.absoluteFilePath().toStdString();
    req.DataFileName = FDataFileName.toStdString();
    req.LengthUnit = FTask.U.edL.txt;
    req.ForceUnit = FTask.U.edS.txt;
    req.ReportText = reResult->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
    req.SchemeHeight = SchemeHeight(FAnalysis);
    req.Pictures.BMPWidth = FSettings.BMPWidth;
    req.Pictures.JPGCompQ = FSettings.JPGCompQ;
    req.Pictures.IsEpColor = FSettings.IsEpColor;

    MessageLog log;
    std::string error;
    HtmlExportResult result;
    {
        BusyCursor busy;
        result = ExportHtml(req, ReportPictureRenderer(FTask, FAnalysis, FSectionOK, EpurDrawOptions()), log, error);
    }
    ConsLog(log);
    switch (result) {
    case HtmlExportResult::Ok: break;
    case HtmlExportResult::FolderFailed:
        Ask(QMessageBox::Warning, Q(error), QMessageBox::Ok, QMessageBox::Ok);
        return;
    case HtmlExportResult::PageFailed:
        Ask(QMessageBox::Critical, QStringLiteral("Невозможно сохранить отчёт:\r\n%1").arg(Q(error)), QMessageBox::Ok,
            QMessageBox::Ok);
        return;
    case HtmlExportResult::OutOfResources: return;
    }
    FSettings.LastResult = QDir::toNativeSeparators(page.absolutePath() + QLatin1Char('/')).toStdString();
    if (Ask(QMessageBox::Question, QStringLiteral("Файл \"%1\"\r\nсохранён. Просмотреть?").arg(page.fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
        FAnswerer.OpenDocument(page.absoluteFilePath());
}

}  // namespace beam
