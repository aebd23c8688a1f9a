// The task file commands: new, open, save, files dropped on the window, the
// list of recent files and the "save changes?" question before a task is
// dropped.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "app/commands/context.h"
#include "app/files/recent.h"

class QAction;
class QMenu;

namespace beam {

class TFileCommands {
public:
    explicit TFileCommands(const TCommandContext& ctx) : C(ctx) { }

    void NewExecute();
    // True when the task was written to a file.
    bool SaveDataExecute();
    void OpenDataExecute();
    void LoadDataFile(const QString& fileName);
    // Files dropped on the window: only the first one counts, read at once when
    // its extension is exactly ".beam". True when it was read.
    bool WMDropFiles(const QStringList& files);
    // "Сохранить ...?" before the task is dropped: false when the user
    // cancelled or, with `needSaved`, the save did not happen.
    bool AskSaveChanges(const QString& question, QMessageBox::StandardButton defaultButton, bool needSaved);

    // The recent files as items of `menu` before `before`; their keys are
    // also `owner`'s, so they work with the menu closed.
    void BuildRecentMenu(QMenu* menu, QAction* before, QWidget* owner);
    const TRecentFiles& RecentFiles() const { return FRecent; }
    // Opens item `index` of the recent list; a file gone is dropped from it.
    void OpenRecentFile(int index);
    QList<QAction*> mainMenuRecent;

private:
    void NoteRecentFile(const QString& path);
    void RefreshRecentMenu();

    TCommandContext C;
    TRecentFiles FRecent;
    QAction* FRecentSeparator = nullptr;
};

}  // namespace beam
