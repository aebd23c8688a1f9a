#include "app/mainform.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

#include "app/datadirs.h"
#include "app/editfmqform.h"
#include "app/files/taskfile.h"
#include "app/hints.h"
#include "app/window/consoleview.h"
#include "app/window/diagramsview.h"
#include "app/window/loadsview.h"
#include "app/window/optionsview.h"
#include "app/window/schemeview.h"
#include "app/window/sectionview.h"
#include "app/window/statusview.h"
#include "app/window/supportsview.h"
#include "app/windowplace.h"
#include "controls/calculatorcombo.h"
#include "controls/collapsepanel.h"
#include "controls/iconhint.h"
#include "controls/paintboxm.h"
#include "controls/trayicon.h"
#include "graphics/pictures.h"
#include "model/taskedit.h"
#include "model/textfile.h"

namespace beam {

TProgramEnv ProgramEnvFor(const QString& exePath, const QStringList& arguments)
{
    const QFileInfo exe(exePath);
    TProgramEnv env;
    env.ProgramDir = exe.absolutePath() + QLatin1Char('/');
    env.SettingsPath = Q(SettingsPathBeside(S(exe.absoluteFilePath())));
    if (!QFileInfo(exe.absolutePath()).isWritable()) {
        // An installed program's folder is read-only: keep the file with the user's settings.
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QDir().mkpath(dir);
        env.SettingsPath = dir + QLatin1Char('/') + QFileInfo(env.SettingsPath).fileName();
    }
    env.SortamentDir = SortamentDirFor(exe.absolutePath());
    env.HelpPath = exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".chm");
    if (!arguments.isEmpty()) env.TaskFile = arguments.first();
    env.RecentPath = DefaultRecentListPath();
    return env;
}

// ---- Creation -----------------------------------------------------------------

TMainForm::TMainForm(const TProgramEnv& env, TAnswerer& answerer, QWidget* parent)
    : QMainWindow(parent), FEnv(env), FAnswerer(answerer)
{
    FormCreate();
}

TMainForm::~TMainForm() { qApp->removeEventFilter(this); }

namespace {

// The task's units and design parameters as the settings file keeps them.
void TakeTaskSettings(TBeamTask& t, const TSettings& s)
{
    t.U.edS = ForceUnit(s.edS);
    t.U.edL = LengthUnit(s.edL);
    t.U.Decimals = s.Decimals;
    t.FSgn = s.FSgn;
    t.gC = s.gC;
    t.Progib = s.Progib;
    t.E = s.E;
}

}  // namespace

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
    StatusView = new TStatusView(statusBar());
    BuildPictureMenu();
    WireCommands();
    BuildHistoryMenus();
    BuildCheckCommands();
    ValueHint = new TIconHintX(this);
    BuildPointer();
    EditFMQForm = new TEditFMQForm(this);
    EditFMQForm->SetTask(&FDoc.Task);  // the document's task stays at this address
    EditFMQForm->OnError = [this](const std::string& text) { ConsoleView->Error(Q(text)); };
    CreateDialogs();
    qApp->installEventFilter(this);

    // 2
    PageControl->setCurrentIndex(0);
    DiagramsView->ShowReportPage();
    // 3
    SetCaption();
    FOptions.LastData = S(FEnv.ProgramDir);
    FOptions.LastResult = S(FEnv.ProgramDir);
    SupportsView->calccmbOpora->setText(QStringLiteral("0"));
    SupportsView->calccmbSharnir->setText(QStringLiteral("0"));
    // 4
    resize(873, 700);
    ReadSettingsFile();
    // 5
    FillOptionGrid();
    // 6
    setUp([](TBeamTask& t) { SetFixings(t, 1, 1); });
    SectionView->cbSteel->setCurrentIndex(1);
    // 7
    TrayIcon = new TTrayIcon(this);
    TrayIcon->SetTip(QString::fromUtf8(kProgramTitle));
    TrayIcon->SetIcon(QIcon(Picture(u"APP_ICON")));
    setWindowIcon(QIcon(Picture(u"APP_ICON")));
    {
        auto* tray = new QMenu(this);
        QAction* show = tray->addAction(QStringLiteral("&Показать окно"), this, &TMainForm::TrayIconClick);
        tray->setDefaultAction(show);
        tray->addAction(QStringLiteral("&Справка"), this, [this] { CallHelp(); });
        tray->addAction(QStringLiteral("&О программе"), this, &TMainForm::AboutExecute);
        tray->addSeparator();
        tray->addAction(QStringLiteral("&Выход"), this, &QWidget::close);
        TrayIcon->SetPopupMenu(tray);
        connect(TrayIcon, &TTrayIcon::OnClick, this, &TMainForm::TrayIconClick);
    }
    QApplication::setApplicationDisplayName(QString());
    // 8
    SectionView->sgSortament->setHorizontalHeaderLabels(
        Lf(QStringLiteral("№\r\nЭлемент\r\nq,кг/м\r\nJx,см4\r\nWx,см3\r\nSx,см3\r\ntст,мм")).split(u'\n'));
    // 9
    setUp([](TBeamTask& t) { t.Names = t.AppliedNames = {"Мой проект", "Мой объект", "Моя конструкция"}; });
    OptionsView->SetApplyEnabled(false);
    ShowTask();
    SetCaption();
    // 10
    DarkenColours();
    // 11
    ConS(QStringLiteral("Параметры установлены\r\n"));
    ConS(QStringLiteral("Чтение сортаментов из каталога ..\\Sortament\\..."), true);
    LoadCatalogues();
    // 12
    FillOptionGrid();
    // 13: from here every change of the document reaches the views.
    connect(&FDocument, &TTaskDocument::Changed, this, &TMainForm::DocumentChanged);
    FBuilt = true;
    FDocument.Reset(FDoc.Task, FDocument.FileName());
}

void TMainForm::BuildViews()
{
    OptionsView = new TOptionsView;
    SupportsView = new TSupportsView;
    LoadsView = new TLoadsView;
    SectionView = new TSectionView;

    PageControl = new QTabWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setIconSize(QSize(20, 20));
    PageControl->addTab(OptionsView, QIcon(Picture(u"TAB_OPTIONS")), QString());
    PageControl->addTab(SupportsView, QIcon(Picture(u"TAB_OPORA")), QString());
    PageControl->addTab(LoadsView, QIcon(Picture(u"TAB_NAGRUZKA")), QString());
    PageControl->addTab(SectionView, QIcon(Picture(u"TAB_MATERIAL")), QString());
    PageControl->setTabToolTip(0, QStringLiteral("Название задачи, настройки программы"));
    PageControl->setTabToolTip(1, QStringLiteral("Длина балки, опоры и шарниры"));
    PageControl->setTabToolTip(2, QStringLiteral("Нагрузки"));
    PageControl->setTabToolTip(3, QStringLiteral("Материал и сечение"));
    PageControl->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 40px; min-height: 26px; }"));
    PageControl->setStatusTip(QStringLiteral("Циклическое переключение между вкладками по F4"));
    PageControl->setMinimumWidth(288);
    PageControl->setMaximumWidth(600);

    SchemeView = new TSchemeView(FDoc, FPictures);
    DiagramsView = new TDiagramsView(FDoc, FPictures);

    SplitterHor = new QSplitter(Qt::Vertical);
    SplitterHor->setObjectName(QStringLiteral("SplitterHor"));
    SplitterHor->setHandleWidth(7);
    SplitterHor->addWidget(SchemeView);
    SplitterHor->addWidget(DiagramsView);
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

    ConsoleView = new TConsoleView;

    SplitterDown = new QSplitter(Qt::Vertical);
    SplitterDown->setHandleWidth(8);
    SplitterDown->addWidget(Splitter);
    SplitterDown->addWidget(ConsoleView);
    SplitterDown->setChildrenCollapsible(false);
    SplitterDown->setSizes({560, 103});
    SplitterDown->setStretchFactor(0, 1);
    setCentralWidget(SplitterDown);
}

// The controls keep the names they are known by.
// The pop-up menu of the scheme and diagram boxes.
void TMainForm::BuildPictureMenu()
{
    pMenuPic = new QMenu(this);
    pMenuPicSaveHTML = pMenuPic->addAction(QStringLiteral("Сохранить ре&зультат в html"));
    pMenuPicSaveHTML->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    pMenuPicSaveHTML->setShortcutContext(Qt::WindowShortcut);
    addAction(pMenuPicSaveHTML);
    auto* picShowAll = new QAction(QStringLiteral("&Вписать в окно"), pMenuPic);
    picShowAll->setShortcut(QKeySequence(Qt::Key_F3));
    picShowAll->setShortcutContext(Qt::WidgetShortcut);  // F3 itself belongs to the main menu
    pMenuPic->insertAction(pMenuPicSaveHTML, picShowAll);
    connect(picShowAll, &QAction::triggered, this, &TMainForm::btZoomAllClick);
    connect(pMenuPicSaveHTML, &QAction::triggered, this, &TMainForm::HTMLExecute);
    pMenuPicSaveWord = pMenuPic->addAction(QStringLiteral("&Экспорт в MS Word"));
    connect(pMenuPicSaveWord, &QAction::triggered, this, &TMainForm::WordExecute);
    std::vector<TPaintBoxM*> boxes{SchemeView->pbBeam};
    boxes.insert(boxes.end(), std::begin(DiagramsView->pbEpur), std::end(DiagramsView->pbEpur));
    for (TPaintBoxM* box : boxes) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, box](const QPoint& pos) { pMenuPic->popup(box->mapToGlobal(pos)); });
    }
}

// Every control's event to its command.
void TMainForm::WireCommands()
{
    setAcceptDrops(true);
    for (QAction* item :
         {mainMenuFShow, mainMenuMShow, mainMenuQShow, mainMenuHatchShow, mainMenuReportShortLong, mainMenuHintShow})
        connect(item, &QAction::triggered, this, [this, item] { NViewClick(item); });
    // Switched from code too: the pictures follow the check marks.
    for (QAction* a : {mainMenuFShow, mainMenuMShow, mainMenuQShow, mainMenuHatchShow})
        connect(a, &QAction::toggled, this, [this] {
            ViewSwitchesFromMenu();
            LayoutPaintBoxes();
        });

    connect(OptionsView, &TOptionsView::NamesEdited, this, &TMainForm::lbeBeamInfoChange);
    connect(OptionsView, &TOptionsView::ApplyClicked, this, &TMainForm::ApplyBeamNotes);
    connect(OptionsView, &TOptionsView::OptionCommitted, this,
            [this](int row, const QString& value, const QString& old) {
                if (value != old || UnitDiffersFromTask(row, value))
                    vleOptionsValidate(row, OptionsView->KeyText(row), value);
            });
    connect(OptionsView, &TOptionsView::DefaultsClicked, this, &TMainForm::btDefaultOptionsClick);
    connect(OptionsView, &TOptionsView::GridEntered, this, &TMainForm::vleOptionsEnter);
    connect(OptionsView, &TOptionsView::GridLeft, this, &TMainForm::vleOptionsExit);

    connect(SupportsView, &TSupportsView::ChangeLengthClicked, this, &TMainForm::btChangeLClick);
    connect(SupportsView, &TSupportsView::FixingChanged, this, &TMainForm::cbOporaChange);
    connect(SupportsView, &TSupportsView::AddClicked, this, &TMainForm::btSetNewOporaOrSharnirClick);
    connect(SupportsView, &TSupportsView::EditRequested, this, &TMainForm::lbOporaOrSharnirDblClick);
    connect(SupportsView, &TSupportsView::DeleteRequested, this, &TMainForm::DeleteOporaOrSharnir);
    connect(SupportsView, &TSupportsView::ClearRequested, this, &TMainForm::ClearAllOporaOrSharnir);

    connect(LoadsView, &TLoadsView::KindClicked, this, &TMainForm::rgTypeNagrClick);
    connect(LoadsView, &TLoadsView::AddClicked, this, &TMainForm::btSetValueNagrClick);
    connect(LoadsView, &TLoadsView::EditRequested, this, &TMainForm::lvFMQDblClick);
    connect(LoadsView, &TLoadsView::DeleteRequested, this, &TMainForm::pMenuNagruzkaDeleteClick);
    connect(LoadsView, &TLoadsView::ClearRequested, this, &TMainForm::pMenuNagruzkaClearAllClick);
    connect(LoadsView, &TLoadsView::ColumnClicked, this, &TMainForm::lvFMQColumnClick);
    connect(LoadsView, &TLoadsView::SelfWeightClicked, this, &TMainForm::cbWeightSelfClick);

    connect(SectionView, &TSectionView::SteelChanged, this, &TMainForm::cbSteelChange);
    connect(SectionView, &TSectionView::SetRyClicked, this, &TMainForm::btSetRyClick);
    connect(SectionView, &TSectionView::CatalogueChanged, this, &TMainForm::cbSortamentChange);
    connect(SectionView, &TSectionView::ElementClicked, this, &TMainForm::sgSortamentClick);
    connect(SectionView, &TSectionView::PairedClicked, this, [this](bool on) {
        if (FDoc.Task.Paired == on) return;
        SetPaired(on);
    });
    connect(SectionView, &TSectionView::SelectClicked, this, &TMainForm::btNeedProfilClick);

    // The button shows the axis direction again after the flip, whatever the click did to it.
    connect(SchemeView->btOYAxis, &QToolButton::clicked, this, &TMainForm::btOYAxisClick);
    connect(SchemeView->btHintShow, &QToolButton::clicked, this, &TMainForm::btHintShowClick);
    connect(SchemeView->btZoomAll, &QToolButton::clicked, this, &TMainForm::btZoomAllClick);
}

void TMainForm::DarkenColours()
{
    for (QWidget* w : std::initializer_list<QWidget*>{LoadsView->PanelNagrHeader, SectionView->PanelSortHeader,
                                                      SplitterHor, Splitter, SplitterDown, SchemeView->PanelLeft}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, Darker(pal.color(QPalette::Window), 30));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
}

// ---- Settings -------------------------------------------------------------------

void TMainForm::ReadSettingsFile()
{
    TSettings s = Settings();
    MessageLog log;
    SettingsOutcome outcome = SettingsOutcome::Read;
    ReadSettings(S(FEnv.SettingsPath), s, FDoc.Task.U.decSep, log, &outcome);
    FSettingsKept = outcome == SettingsOutcome::Unopenable;
    ConsLog(log);
    // No larger than the screen it will be shown on, or the designed size
    // where the screen is smaller still.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize avail = screen->availableGeometry().size();
        const TSettings designed;
        s.Width = std::min(s.Width, std::max(avail.width(), designed.Width));
        s.Height = std::min(s.Height, std::max(avail.height(), designed.Height));
    }
    if (s.Width > 0 && s.Height > 0) resize(s.Width, s.Height);
    if (s.Left >= 0 && s.Top >= 0) {
        const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        move(PlaceWindow({s.Left, s.Top}, size(), AvailableScreenAreas(), title));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    TakeSettings(s);
}

// The values of the settings file into the task's units and parameters and
// the program's options.
void TMainForm::TakeSettings(const TSettings& s)
{
    // Taken afresh: the settings are where the task starts, not an edit.
    FDocument.Apply(TEdit{{}, false, TRecompute::None, [&s](TBeamTask& t) { TakeTaskSettings(t, s); }});
    FOptions.StepZShow = s.StepZShow;
    FOptions.BMPWidth = s.BMPWidth;
    FOptions.JPGCompQ = s.JPGCompQ;
    FOptions.IsEpColor = s.IsEpColor;
    FOptions.LastData = s.LastData;
    FOptions.LastResult = s.LastResult;
    FOptions.IsShowHint = s.IsShowHint;
}

TSettings TMainForm::Settings() const
{
    TSettings s;
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    s.Left = g.x();
    s.Top = g.y();
    s.Width = g.width();
    s.Height = g.height();
    const TBeamTask& t = FDoc.Task;
    s.Decimals = t.U.Decimals;
    s.StepZShow = FOptions.StepZShow;
    s.BMPWidth = FOptions.BMPWidth;
    s.JPGCompQ = FOptions.JPGCompQ;
    s.IsEpColor = FOptions.IsEpColor;
    s.LastData = FOptions.LastData;
    s.LastResult = FOptions.LastResult;
    s.edS = t.U.edS.txt;
    s.edL = t.U.edL.txt;
    s.FSgn = t.FSgn;
    s.gC = t.gC;
    s.Progib = t.Progib;
    s.E = t.E;
    s.IsShowHint = FOptions.IsShowHint;
    return s;
}

bool TMainForm::WriteSettingsFile()
{
    if (FSettingsKept) return true;
    std::string error;
    if (WriteSettings(S(FEnv.SettingsPath), Settings(), FDoc.Task.U.decSep, error)) return true;
    ReportSettingsNotSaved(FEnv.SettingsPath, error);
    Ask(QMessageBox::Critical, SettingsNotSavedMessage(FEnv.SettingsPath, error), QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

// ---- Shell ----------------------------------------------------------------------

void TMainForm::SetCaption()
{
    setWindowTitle(QStringLiteral("%1 - %2 \"%3\"")
                       .arg(QString::fromUtf8(kProgramTitle), QString::fromUtf8(kDataVersion), DataFileName()));
}

bool TMainForm::Edit(const TEdit& edit)
{
    try {
        return FDocument.Apply(edit);
    } catch (const std::exception& e) {
        ConsError(e);
        return false;
    }
}

bool TMainForm::AskSaveChanges(const QString& question, QMessageBox::StandardButton defaultButton, bool needSaved)
{
    if (!TaskModified()) return true;
    const auto answer =
        Ask(QMessageBox::Warning, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, defaultButton);
    if (answer != QMessageBox::Yes && answer != QMessageBox::No) return false;
    if (answer == QMessageBox::No) return true;
    return SaveDataExecute() || !needSaved;
}

void TMainForm::ConS(const QString& msg, bool bold, const QColor& color) { ConsoleView->ConS(msg, bold, color); }

void TMainForm::ConsLog(const MessageLog& log) { ConsoleView->Log(log); }

void TMainForm::ConsError(const std::exception& e) { ConsoleView->Error(e); }

QMessageBox::StandardButton TMainForm::Ask(QMessageBox::Icon icon, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
{
    return FAnswerer.Ask(this, icon, Lf(text), buttons, defaultButton);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!FActivated) QMetaObject::invokeMethod(this, &TMainForm::FormActivate, Qt::QueuedConnection);
}

void TMainForm::FormActivate()
{
    if (FActivated) return;
    FActivated = true;
    FStarting = false;
    cbSteelChange();
    if (!FEnv.TaskFile.isEmpty()) LoadDataFile(FEnv.TaskFile);
    // The whole scheme in sight from the start.
    ZoomAllExecute();
    if (FOptions.IsShowHint && ShowTipOfDay) ShowTipOfDay();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A save that was cancelled or failed keeps the window and the task.
    if (!AskSaveChanges(QStringLiteral("Сохранить исходные данные?"), QMessageBox::Cancel, true)) {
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
        TrayIcon->Show();
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
    }
}

void TMainForm::TrayIconClick()
{
    if (EditFMQForm->isVisible()) EditFMQForm->reject();
    showNormal();
    activateWindow();
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ConsoleView->viewport()->update();
    // Fitted again once the views have their new sizes, once for a burst of resizes.
    if (FActivated && !FZoomQueued) {
        FZoomQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                FZoomQueued = false;
                ZoomAllExecute();
            },
            Qt::QueuedConnection);
    }
}

bool TMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        StatusView->Panel(8)->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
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
    case Qt::Key_F4:
        PageControl->setCurrentIndex((PageControl->currentIndex() + 1) % PageControl->count());
        return true;
    case Qt::Key_F5: {
        const int i = DiagramsView->PageControlEpur->currentIndex();
        DiagramsView->PageControlEpur->setCurrentIndex(i >= DiagramsView->PageControlEpur->count() - 2 ? 0 : i + 1);
        return true;
    }
    case Qt::Key_F6: DiagramsView->ShowReportPage(); return true;
    default: return false;
    }
}

void TMainForm::SetGCCaption()
{
    const QString text = QStringLiteral("= ") + Q(FormatFloat("%1.2f", FDoc.Task.gC.Value(), FDoc.Task.U.decSep));
    LoadsView->ShowGammaC(text);
    StatusView->SetText(7, QStringLiteral("Yc ") + text);
}

void TMainForm::SetPCaption()
{
    const QString text = QStringLiteral("= L / %1 %2").arg(FDoc.Task.Progib).arg(Q(FDoc.Task.U.edL.txt));
    SectionView->ShowDeflectionLimit(text);
    StatusView->SetText(5, QStringLiteral("P ") + text);
}

void TMainForm::SetECaption()
{
    const QString text = QStringLiteral("= %1МПа").arg(FDoc.Task.E);
    SectionView->ShowModulus(text);
    StatusView->SetText(4, QStringLiteral("E ") + text);
}

void TMainForm::RedrawEdIzm()
{
    const TBeamTask& t = FDoc.Task;
    const Units& u = t.U;
    StatusView->SetText(1, QStringLiteral("Усилия в [%1]").arg(Q(u.edS.txt)));
    StatusView->SetText(2, QStringLiteral("Расстояния в [%1]").arg(Q(u.edL.txt)));
    StatusView->SetText(3, QStringLiteral("L = %1 %2").arg(Q(u.MMToStr(t.L)), Q(u.edL.txt)));
    SupportsView->ShowUnits(t);
    SetECaption();
    SetPCaption();
    SetGCCaption();
    rgTypeNagrClick();
}

// ---- The one chain: task -> views, analysis, report, pictures ----------------------

void TMainForm::ShowTask()
{
    const TBeamTask& t = FDoc.Task;
    OptionsView->ShowNames(t.Names);
    SupportsView->ShowTask(t);
    LoadsView->ShowTask(t);
    SectionView->ShowPaired(t.Paired);
    SchemeView->ShowMarkers();
}

void TMainForm::RunExecuteOutResult() { FDocument.Recompute(TRecompute::All); }

void TMainForm::OutResult() { FDocument.Recompute(TRecompute::Report); }

void TMainForm::DocumentChanged(const TChange& change)
{
    const TBeamTask& t = FDoc.Task;
    if (change.TaskChanged) {
        ShowTask();
        if (change.Replaced)
            // The button tells whether the names shown reached the report.
            OptionsView->SetApplyEnabled(t.Names != t.AppliedNames);
        if (change.Restored) {
            // A step taken back or again: also the units and number format of
            // the grid and the section of the catalogue grid. An opened file
            // leaves both as they were shown.
            FillOptionGrid();  // with RedrawEdIzm
            ShowCurrentElement();
        } else if (change.Replaced || !(t.U == FShown.U) || t.L != FShown.L || t.E != FShown.E ||
                   t.Progib != FShown.Progib || t.gC != FShown.gC) {
            RedrawEdIzm();
        }
        if (change.Replaced || t.FSgn != FShown.FSgn) SchemeView->RefreshLoadPictures();
        FShown = t;
    }
    if (change.Done == TRecompute::All) ConsLog(FDocument.AnalysisLog());
    if (change.Done != TRecompute::None) ShowReportViews();
    if (change.Done == TRecompute::All) LayoutPaintBoxes();
    SetCaption();
    RefreshEditMenu();
    if (change.TaskChanged || change.Done != TRecompute::None) RefreshUtilization();
    if (change.Done == TRecompute::All) emit Recomputed();
}

void TMainForm::ShowReportViews()
{
    DiagramsView->ShowReport();
    StatusView->SetText(6, Q(FDoc.Report.StatusRy));
    if (FDoc.Report.SectionOK) StatusView->SetOK(*FDoc.Report.SectionOK);
    SchemeView->pbBeam->update();
    ShowEquilibrium();
}

void TMainForm::LayoutPaintBoxes()
{
    SchemeView->Layout();
    DiagramsView->Layout();
    scrlboxEpurResize();
}

void TMainForm::btZoomAllClick()
{
    // Twice: the first fit may have changed the scroll bars and so the room.
    ZoomAllExecute();
    ZoomAllExecute();
}

// The scheme region at least as tall as the whole scheme (never below its
// designed 200 px), as far as the diagrams leave room.
void TMainForm::FitSchemeRegion()
{
    const QList<int> sizes = SplitterHor->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total <= 0) return;
    const int room = total - DiagramsView->minimumSizeHint().height();
    const int top =
        std::max(SchemeView->minimumHeight(), std::min(std::max(200, SchemeView->WholeSchemeHeight()), room));
    if (top != sizes.value(0)) SplitterHor->setSizes({top, total - top});
}

const TSchemeFrame& TMainForm::SchemeFrame() const { return SchemeView->Frame(); }

TImageM* TMainForm::OporaMarker(bool isOpora, int row) const { return SchemeView->OporaMarker(isOpora, row); }

TImageM* TMainForm::LoadMarker(int row) const { return SchemeView->LoadMarker(row); }

}  // namespace beam
