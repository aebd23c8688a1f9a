// The calculator's main window: a shell over the views and the commands.
//
// How data flows: the document (document/taskdocument.h) owns the task, its
// history, file name and saved state, the design choices and the last
// analysis and report. A command (app/commands/) reads its view's typed
// input, checks it and hands the document one edit. The document records
// the step and recomputes; its one notification reaches every view through
// TDocumentViews (app/window/documentviews.h), and the caption, the
// "Правка" menu and the utilization window, whatever caused the change.
//
// The window composes the views (app/window/), builds its menus from one
// table of actions, and handles close, the tray, dropped files and the keys
// it sees before its controls.
#pragma once

#include <functional>
#include <memory>

#include <QMainWindow>

#include "app/answerer.h"
#include "app/commands/context.h"
#include "app/files/settings.h"
#include "document/taskdocument.h"
#include "graphics/scheme.h"

class QAction;
class QSplitter;
class QTabWidget;

namespace beam {

class TDialogCommands;
class TDocumentViews;
class TEditCommands;
class TExportCommands;
class TFileCommands;
class TIconHintX;
class TImageM;
class TOptionCommands;
class TPointerController;
class TSectionCommands;
class TTrayIcon;
class TZoomController;

// The menu bar's items, named as the menus show them.
struct TMainMenu {
    QAction* mainMenuNew = nullptr;
    QAction* mainMenuOpenData = nullptr;
    QAction* mainMenuSaveData = nullptr;
    QAction* mainMenuSaveHTML = nullptr;
    QAction* mainMenuSavePDF = nullptr;
    QAction* mainMenuWord = nullptr;
    QAction* mainMenuExit = nullptr;
    QAction* mainMenuUndo = nullptr;
    QAction* mainMenuRedo = nullptr;
    QAction* mainMenuFShow = nullptr;
    QAction* mainMenuMShow = nullptr;
    QAction* mainMenuQShow = nullptr;
    QAction* mainMenuHatchShow = nullptr;
    QAction* mainMenuReportShortLong = nullptr;
    QAction* mainMenuHintShow = nullptr;
    // What the diagrams of a task by load cases show; one of the three is checked.
    QAction* mainMenuLevelDesign = nullptr;
    QAction* mainMenuLevelCharacteristic = nullptr;
    QAction* mainMenuLevelEnvelope = nullptr;
    QAction* mainMenuViewAll = nullptr;
    QAction* mainMenuOy1 = nullptr;
    QAction* mainMenuNeedProfile = nullptr;
    QAction* mainMenuUtilization = nullptr;
    QAction* mainMenuUserElement = nullptr;
    QAction* mainMenuRestraint = nullptr;
    QAction* mainMenuCases = nullptr;
    QAction* mainMenuProgib = nullptr;
    QAction* mainMenuE = nullptr;
    QAction* mainMenugC = nullptr;
    QAction* mainMenuConvert = nullptr;
    QAction* mainMenuCallHelp = nullptr;
    QAction* mainMenuShowHint = nullptr;
    QAction* mainMenuAbout = nullptr;
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    TMainForm(const TProgramEnv& env, TAnswerer& answerer, QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- State -------------------------------------------------------------
    TTaskDocument& Document() { return FDocument; }
    const TBeamTask& Task() const { return FDocument.Task(); }
    bool TaskModified() const { return FDocument.Modified(); }
    // The settings file's image of the current state.
    TSettings Settings() const;

    // ---- Parts -------------------------------------------------------------
    const TViews& Views() const { return FViews; }
    TFileCommands& Files() { return *FFiles; }
    TEditCommands& Edits() { return *FEdits; }
    TSectionCommands& Section() { return *FSection; }
    TDialogCommands& Dialogs() { return *FDialogs; }
    TExportCommands& Exports() { return *FExports; }
    TOptionCommands& Options() { return *FOptionCommands; }
    TZoomController& Zoom() { return *FZoom; }
    TPointerController& Pointer() { return *FPointer; }
    TIconHintX* ValueHint = nullptr;
    TMainMenu Menu;

    // Called when the tip of the day is due; the tip window comes later.
    std::function<void()> ShowTipOfDay;

    // The first showing: the steel, the task file of the command line, the fit.
    void FormActivate();
    // F4, F5, F6; true when the key was handled.
    bool FormKeyDown(int key);

signals:
    // After every analysis with its report and pictures.
    void Recomputed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void BuildViews();
    void BuildMenu();
    void BuildCommands();
    void BuildTray();
    void WireCommands();
    void ReadSettingsFile();
    // Writes the settings file; false when that failed.
    bool WriteSettingsFile();
    void TrayIconClick();

    void SetCaption();
    void RefreshEditMenu();
    // The view switches of the "Вид" menu into the document.
    void ViewSwitchesFromMenu();
    void NViewClick(QAction* item);

    TProgramEnv FEnv;
    TAnswerer& FAnswerer;
    TTaskDocument FDocument;
    TProgramOptions FOptions;
    SchemePictures FPictures;
    aTAllSort FSortaments;
    TStartState FStart;
    TViews FViews;
    std::unique_ptr<TCommandContext> FContext;
    std::unique_ptr<TFileCommands> FFiles;
    std::unique_ptr<TEditCommands> FEdits;
    std::unique_ptr<TSectionCommands> FSection;
    std::unique_ptr<TDialogCommands> FDialogs;
    std::unique_ptr<TExportCommands> FExports;
    std::unique_ptr<TOptionCommands> FOptionCommands;
    TZoomController* FZoom = nullptr;
    TPointerController* FPointer = nullptr;
    TDocumentViews* FFollow = nullptr;
    TTrayIcon* FTrayIcon = nullptr;
    bool FActivated = false;
    bool FSettingsKept = false;  // the settings file could not be read: not ours to overwrite
    bool FZoomQueued = false;    // a fit after a resize is on its way
    QPoint FFrameOffset;         // the client area's place in the frame, while not maximised

    // The shell's own layout.
    QTabWidget* PageControl = nullptr;
    QSplitter* Splitter = nullptr;
    QSplitter* SplitterHor = nullptr;
    QSplitter* SplitterDown = nullptr;
};

}  // namespace beam
