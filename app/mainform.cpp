#include "app/mainform.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>

#include "app/commands/dialogcommands.h"
#include "app/commands/editcommands.h"
#include "app/commands/exportcommands.h"
#include "app/commands/filecommands.h"
#include "app/commands/optioncommands.h"
#include "app/commands/sectioncommands.h"
#include "app/dialogs/helpform.h"
#include "app/editfmqform.h"
#include "app/window/allepurform.h"
#include "app/window/consoleview.h"
#include "app/window/diagramsview.h"
#include "app/window/documentviews.h"
#include "app/window/loadsview.h"
#include "app/window/optionsview.h"
#include "app/window/pointer.h"
#include "app/window/schemeview.h"
#include "app/window/sectionview.h"
#include "app/window/statusview.h"
#include "app/window/supportsview.h"
#include "app/window/text.h"
#include "app/window/widgets.h"
#include "app/window/zoom.h"
#include "app/windowplace.h"
#include "controls/iconhint.h"
#include "controls/imagem.h"
#include "controls/paintboxm.h"
#include "controls/trayicon.h"
#include "graphics/pictures.h"
#include "model/equilibrium.h"
#include "model/taskedit.h"
#include "model/textfile.h"

namespace beam {

TMainForm::TMainForm(const TProgramEnv& env, TAnswerer& answerer, QWidget* parent)
    : QMainWindow(parent), FEnv(env), FAnswerer(answerer)
{
    FormCreate();
}

TMainForm::~TMainForm() { qApp->removeEventFilter(this); }

// ---- Creation -----------------------------------------------------------------

void TMainForm::FormCreate()
{
    // Before the views show anything: the start-up state, taken afresh below.
    const auto setUp = [this](std::function<void(TBeamTask&)> change) {
        FDocument.Apply(TEdit{{}, false, TRecompute::None, std::move(change)});
    };
    setUp([](TBeamTask& t) { t.U.decSep = SystemDecimalSeparator(); });
    FPictures = LoadSchemePictures();
    BuildMenu();
    BuildViews();
    BuildCommands();
    WireCommands();
    qApp->installEventFilter(this);

    PageControl->setCurrentIndex(0);
    FViews.Diagrams->ShowReportPage();
    SetCaption();
    FOptions.LastData = S(FEnv.ProgramDir);
    FOptions.LastResult = S(FEnv.ProgramDir);
    resize(873, 700);
    ReadSettingsFile();
    FOptionCommands->FillOptionGrid();
    setUp([](TBeamTask& t) { SetFixings(t, 1, 1); });
    BuildTray();
    setUp([](TBeamTask& t) { t.Names = t.AppliedNames = {"Мой проект", "Мой объект", "Моя конструкция"}; });
    FViews.Options->SetApplyEnabled(false);
    FFollow->ShowTask();
    SetCaption();
    FViews.Console->ConS(QStringLiteral("Параметры установлены\r\n"));
    FViews.Console->ConS(QStringLiteral("Чтение сортаментов из каталога ..\\Sortament\\..."), true);
    FSection->LoadCatalogues();
    FOptionCommands->FillOptionGrid();
    // From here every change of the document reaches the views.
    FFollow->Follow();
    FStart.Built = true;
    FDocument.Reset(FDocument.Task(), FDocument.FileName());
}

void TMainForm::BuildViews()
{
    const TDocument& doc = FDocument.State();
    FViews.Options = new TOptionsView;
    FViews.Supports = new TSupportsView;
    FViews.Loads = new TLoadsView;
    FViews.Section = new TSectionView;

    PageControl = new QTabWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setIconSize(QSize(20, 20));
    PageControl->addTab(FViews.Options, QIcon(Picture(u"TAB_OPTIONS")), QString());
    PageControl->addTab(FViews.Supports, QIcon(Picture(u"TAB_OPORA")), QString());
    PageControl->addTab(FViews.Loads, QIcon(Picture(u"TAB_NAGRUZKA")), QString());
    PageControl->addTab(FViews.Section, QIcon(Picture(u"TAB_MATERIAL")), QString());
    PageControl->setTabToolTip(0, QStringLiteral("Название задачи, настройки программы"));
    PageControl->setTabToolTip(1, QStringLiteral("Длина балки, опоры и шарниры"));
    PageControl->setTabToolTip(2, QStringLiteral("Нагрузки"));
    PageControl->setTabToolTip(3, QStringLiteral("Материал и сечение"));
    // On the bar alone: a sheet on the tab widget would restyle every input
    // widget under it, slow to build and to tear down.
    PageControl->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 40px; min-height: 26px; }"));
    PageControl->setStatusTip(QStringLiteral("Циклическое переключение между вкладками по F4"));
    PageControl->setMinimumWidth(288);
    PageControl->setMaximumWidth(600);

    FViews.Scheme = new TSchemeView(doc, FPictures);
    FViews.Diagrams = new TDiagramsView(doc, FPictures);

    SplitterHor = new QSplitter(Qt::Vertical);
    SplitterHor->setObjectName(QStringLiteral("SplitterHor"));
    SplitterHor->setHandleWidth(7);
    SplitterHor->addWidget(FViews.Scheme);
    SplitterHor->addWidget(FViews.Diagrams);
    SplitterHor->setChildrenCollapsible(false);
    SplitterHor->setSizes({200, 400});
    SplitterHor->setStretchFactor(1, 1);

    Splitter = new QSplitter(Qt::Horizontal);
    Splitter->setHandleWidth(8);
    Splitter->addWidget(PageControl);
    Splitter->addWidget(SplitterHor);
    Splitter->setChildrenCollapsible(false);
    Splitter->setSizes({371, 500});
    Splitter->setStretchFactor(1, 1);

    FViews.Console = new TConsoleView;

    SplitterDown = new QSplitter(Qt::Vertical);
    SplitterDown->setHandleWidth(8);
    SplitterDown->addWidget(Splitter);
    SplitterDown->addWidget(FViews.Console);
    SplitterDown->setChildrenCollapsible(false);
    SplitterDown->setSizes({560, 103});
    SplitterDown->setStretchFactor(0, 1);
    setCentralWidget(SplitterDown);
    for (QWidget* w : std::initializer_list<QWidget*>{SplitterHor, Splitter, SplitterDown}) DarkenBackground(w);

    FViews.Status = new TStatusView(statusBar());
    FViews.Status->DrawHintWith(FViews.Scheme->HintIcon());
    ValueHint = new TIconHintX(this);
}

// The commands over the document and the views, the pointer and the scales.
void TMainForm::BuildCommands()
{
    FZoom = new TZoomController(this, *FViews.Scheme, *FViews.Diagrams, *SplitterHor, FDocument.State(), FPictures,
                                *ValueHint);
    FContext.reset(new TCommandContext{this, FAnswerer, FDocument, FEnv, FOptions, FSortaments, FStart, FViews,
                                       [this] { FZoom->btZoomAllClick(); }});
    FFiles = std::make_unique<TFileCommands>(*FContext);
    FEdits = std::make_unique<TEditCommands>(*FContext);
    FSection = std::make_unique<TSectionCommands>(*FContext);
    FDialogs = std::make_unique<TDialogCommands>(*FContext);
    FExports = std::make_unique<TExportCommands>(*FContext);
    FOptionCommands = std::make_unique<TOptionCommands>(
        *FContext, [this] { return Settings(); }, [this] { FFollow->ShowUnits(); });
    FFollow = new TDocumentViews(FDocument, FViews,
                                 TFollowHooks{[this] { FOptionCommands->FillOptionGrid(); },
                                              [this] { FSection->ShowCurrentElement(); },
                                              [this] { FSection->RefreshUtilization(); },
                                              [this] { FZoom->LayoutPaintBoxes(); },
                                              [this] {
                                                  SetCaption();
                                                  RefreshEditMenu();
                                              }},
                                 this);
    connect(FFollow, &TDocumentViews::Recomputed, this, &TMainForm::Recomputed);

    std::vector<TPaintBoxM*> boxes{FViews.Scheme->pbBeam};
    boxes.insert(boxes.end(), std::begin(FViews.Diagrams->pbEpur), std::end(FViews.Diagrams->pbEpur));
    FExports->BuildPictureMenu(this, boxes, [this] { FZoom->btZoomAllClick(); });

    FPointer = new TPointerController(this, *FViews.Scheme, FDocument, *FViews.Console, *ValueHint,
                                      TPointerHooks{[this] { return FOptions.StepZShow; },
                                                    [this] { FZoom->ZoomAllExecute(); },
                                                    [this] { FZoom->scrlboxEpurResize(); }});
    connect(FViews.Scheme, &TSchemeView::MarkerCreated, FPointer, &TPointerController::AttachMarker);
    for (TPaintBoxM* pb : boxes) FPointer->AttachBox(pb, true);
    for (TPaintBoxM* pb : FZoom->AllEpurForm->pbEpur) FPointer->AttachBox(pb, false);

    // The recent files above the separator before "Выход".
    QMenu* file = qobject_cast<QMenu*>(Menu.mainMenuExit->parent());
    const QList<QAction*> items = file->actions();
    FFiles->BuildRecentMenu(file, items.value(items.indexOf(Menu.mainMenuExit) - 1, Menu.mainMenuExit), this);
    RefreshEditMenu();
    connect(FEdits->EditFMQForm, &TEditFMQForm::HelpRequested, this,
            [this] { FDialogs->CallHelp(QStringLiteral("table_of_loads")); });
}

void TMainForm::BuildTray()
{
    FTrayIcon = new TTrayIcon(this);
    FTrayIcon->SetTip(QString::fromUtf8(kProgramTitle));
    FTrayIcon->SetIcon(QIcon(Picture(u"APP_ICON")));
    setWindowIcon(QIcon(Picture(u"APP_ICON")));
    auto* tray = new QMenu(this);
    QAction* show = tray->addAction(QStringLiteral("&Показать окно"), this, &TMainForm::TrayIconClick);
    tray->setDefaultAction(show);
    tray->addAction(QStringLiteral("&Справка"), this, [this] { FDialogs->CallHelp(); });
    tray->addAction(QStringLiteral("&О программе"), this, [this] { FDialogs->AboutExecute(); });
    tray->addSeparator();
    tray->addAction(QStringLiteral("&Выход"), this, &QWidget::close);
    FTrayIcon->SetPopupMenu(tray);
    connect(FTrayIcon, &TTrayIcon::OnClick, this, &TMainForm::TrayIconClick);
    QApplication::setApplicationDisplayName(QString());
}

// ---- Settings -------------------------------------------------------------------

void TMainForm::ReadSettingsFile()
{
    const TSettings designed;
    TSettings s = Settings();
    // Unplaced until the file places the window: without it, a first start.
    s.Left = designed.Left;
    s.Top = designed.Top;
    MessageLog log;
    SettingsOutcome outcome = SettingsOutcome::Read;
    ReadSettings(S(FEnv.SettingsPath), s, FDocument.Task().U.decSep, log, &outcome);
    FSettingsKept = outcome == SettingsOutcome::Unopenable;
    FViews.Console->Log(log);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, designed.Width, designed.Height);
    QPoint wanted(s.Left, s.Top);
    if (s.Left == designed.Left && s.Top == designed.Top) {
        // The first start: a share of the screen, centred on it.
        resize(FirstWindowSize(avail.size(), QSize(designed.Width, designed.Height)));
        wanted = avail.center() - QPoint(width() / 2, height() / 2);
    } else {
        // No larger than the screen, or the designed size where the screen is smaller still.
        resize(std::min(s.Width, std::max(avail.width(), designed.Width)),
               std::min(s.Height, std::max(avail.height(), designed.Height)));
    }
    // The whole title bar on a screen, also of a window larger than the screen.
    move(PlaceWindow(wanted, size(), AvailableScreenAreas(), style()->pixelMetric(QStyle::PM_TitleBarHeight)));
    if (s.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
    FOptionCommands->TakeSettings(s);
}

TSettings TMainForm::Settings() const
{
    TSettings s = SettingsOf(FDocument.Task(), FOptions);
    // The place of the frame, as the window is moved to it, and the size
    // inside it, of the window as it is when not maximised.
    const bool normal = !isMaximized() && !isFullScreen();
    const QRect g = normal || !normalGeometry().isValid() ? geometry() : normalGeometry();
    const QPoint frame = normal ? pos() : g.topLeft() - FFrameOffset;
    s.Left = frame.x();
    s.Top = frame.y();
    s.Width = g.width();
    s.Height = g.height();
    s.Maximized = isMaximized();
    return s;
}

bool TMainForm::WriteSettingsFile()
{
    if (FSettingsKept) return true;
    std::string error;
    if (WriteSettings(S(FEnv.SettingsPath), Settings(), FDocument.Task().U.decSep, error)) return true;
    ReportSettingsNotSaved(FEnv.SettingsPath, error);
    FContext->Ask(QMessageBox::Critical, SettingsNotSavedMessage(FEnv.SettingsPath, error), QMessageBox::Ok,
                  QMessageBox::Ok);
    return false;
}

// ---- Window events ----------------------------------------------------------------

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!FActivated) QMetaObject::invokeMethod(this, &TMainForm::FormActivate, Qt::QueuedConnection);
}

void TMainForm::FormActivate()
{
    if (FActivated) return;
    FActivated = true;
    FStart.Starting = false;
    FSection->cbSteelChange();
    if (!FEnv.TaskFile.isEmpty()) FFiles->LoadDataFile(FEnv.TaskFile);
    // The whole scheme in sight from the start.
    FZoom->ZoomAllExecute();
    if (FOptions.IsShowHint && ShowTipOfDay) ShowTipOfDay();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A save that was cancelled or failed keeps the window and the task.
    if (!FFiles->AskSaveChanges(QStringLiteral("Сохранить исходные данные?"), QMessageBox::Cancel, true)) {
        event->ignore();
        return;
    }
    if (!WriteSettingsFile()) {
        event->accept();
        QCoreApplication::exit(1);
        return;
    }
    event->accept();
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimised: the window leaves the taskbar for the notification area.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && TTrayIcon::Available()) {
        FTrayIcon->Show();
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
    }
}

void TMainForm::TrayIconClick()
{
    FEdits->EditFMQForm->Dismiss();
    showNormal();
    activateWindow();
}

void TMainForm::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (!isMaximized() && !isFullScreen()) FFrameOffset = geometry().topLeft() - pos();
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FViews.Console->viewport()->update();
    // Fitted again once the views have their new sizes, once for a burst of resizes.
    if (FActivated && !FZoomQueued) {
        FZoomQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                FZoomQueued = false;
                FZoom->ZoomAllExecute();
            },
            Qt::QueuedConnection);
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Key preview: the window sees these keys before any of its controls.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier && FormKeyDown(key->key())) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_F4: PageControl->setCurrentIndex((PageControl->currentIndex() + 1) % PageControl->count()); return true;
    case Qt::Key_F5: FViews.Diagrams->NextDiagramPage(); return true;
    case Qt::Key_F6: FViews.Diagrams->ShowReportPage(); return true;
    default: return false;
    }
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls()) files << url.toLocalFile();
    if (FFiles->WMDropFiles(files)) event->acceptProposedAction();
}

}  // namespace beam
