// Undo and redo over snapshots of the task, and the list of recent task files.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

#include "app/mainform.h"
#include "app/window/consoleview.h"
#include "app/window/optionsview.h"
#include "app/window/schemeview.h"
#include "app/window/sectionview.h"
#include "design/sortament.h"

namespace beam {

namespace {

// Ctrl+Z and the redo keys go to a text field only while it has typing of
// its own to take back; otherwise they undo and redo the task.
class UndoKeyFilter : public QObject {
public:
    UndoKeyFilter(QWidget* window) : QObject(window), window_(window) { }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride) return false;
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (!field || field->window() != window_) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
            key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
        if ((undo && !field->isUndoAvailable()) || (redo && !field->isRedoAvailable())) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    QWidget* window_;
};

QMenu* MenuOf(QMenuBar* bar, int position)
{
    const QList<QAction*> menus = bar->actions();
    return position < menus.size() ? menus[position]->menu() : nullptr;
}

}  // namespace

void TMainForm::BuildHistoryMenus()
{
    // "Правка" right after "Файл".
    auto* edit = new QMenu(QStringLiteral("&Правка"), this);
    const QList<QAction*> menus = menuBar()->actions();
    menuBar()->insertMenu(menus.value(1), edit);
    mainMenuUndo = edit->addAction(QIcon(), QStringLiteral("Отменить"), this, &TMainForm::UndoExecute);
    mainMenuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mainMenuRedo = edit->addAction(QIcon(), QStringLiteral("Повторить"), this, &TMainForm::RedoExecute);
    mainMenuRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    qApp->installEventFilter(new UndoKeyFilter(this));

    // The recent files above the last separator of "Файл", before "Выход".
    QMenu* file = MenuOf(menuBar(), 0);
    const QList<QAction*> items = file->actions();
    QAction* before = mainMenuExit;
    for (int i = static_cast<int>(items.indexOf(mainMenuExit)) - 1; i >= 0; --i)
        if (items[i]->isSeparator()) {
            before = items[i];
            break;
        }
    FRecentSeparator = new QAction(file);
    FRecentSeparator->setSeparator(true);
    file->insertAction(before, FRecentSeparator);
    for (int i = 0; i < TRecentFiles::kMax; ++i) {
        auto* a = new QAction(file);
        a->setShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 + i)));
        connect(a, &QAction::triggered, this, [this, i] { OpenRecentFile(i); });
        file->insertAction(before, a);
        // The shortcuts work with the menu closed.
        addAction(a);
        mainMenuRecent << a;
    }
    if (!FEnv.RecentPath.isEmpty()) FRecent.Load(FEnv.RecentPath);
    RefreshRecentMenu();
    RefreshEditMenu();
}

// ---- Undo and redo ----------------------------------------------------------------

void TMainForm::ResetHistory()
{
    FHistory.Reset(FDoc.Task);
    FNextEditName.clear();
    RefreshEditMenu();
}

void TMainForm::RecordEdit(const QString& what)
{
    if (!FHistory.Started()) {
        ResetHistory();
        return;
    }
    if (FDoc.Task == FHistory.Current()) return;
    const std::string name = !what.isEmpty() ? S(what)
        : !FNextEditName.isEmpty()           ? S(FNextEditName)
                                             : DescribeEdit(FHistory.Current(), FDoc.Task);
    FHistory.Record(FDoc.Task, name, IsMergingEdit(name));
    RefreshEditMenu();
}

void TMainForm::RefreshEditMenu()
{
    if (!mainMenuUndo) return;
    mainMenuUndo->setEnabled(FHistory.CanUndo());
    mainMenuUndo->setText(FHistory.CanUndo() ? QStringLiteral("Отменить: ") + Q(FHistory.UndoText())
                                             : QStringLiteral("Отменить"));
    mainMenuRedo->setEnabled(FHistory.CanRedo());
    mainMenuRedo->setText(FHistory.CanRedo() ? QStringLiteral("Повторить: ") + Q(FHistory.RedoText())
                                             : QStringLiteral("Повторить"));
}

void TMainForm::UndoExecute()
{
    RecordEdit();  // names typed since the last step are a step of their own
    if (!FHistory.CanUndo()) return;
    ShowRestoredTask(FHistory.Undo());
}

void TMainForm::RedoExecute()
{
    RecordEdit();  // an edit not yet recorded would be lost by the step
    if (!FHistory.CanRedo()) return;
    ShowRestoredTask(FHistory.Redo());
}

// The task of a step into every view, then one analysis and report.
void TMainForm::ShowRestoredTask(const TBeamTask& task)
{
    FDoc.Task = task;
    const TBeamTask& t = FDoc.Task;
    OptionsView->SetApplyEnabled(t.Names != t.AppliedNames);
    ShowTask();
    FillOptionGrid();  // units and number format, with RedrawEdIzm
    SchemeView->RefreshLoadPictures();
    // The catalogue grid shows the restored section, without choosing it again.
    const std::string base = t.CurrentElement.Doubled && t.CurrentElement.El.ends_with(" x 2")
        ? t.CurrentElement.El.substr(0, t.CurrentElement.El.size() - 4)
        : t.CurrentElement.El;
    for (std::size_t c = 0; c < FSortaments.size(); ++c) {
        if (FSortaments[c].Name != t.CurrentElement.Sort) continue;
        const TSort& els = FSortaments[c].Sort;
        for (std::size_t i = 0; i < els.size(); ++i) {
            if (els[i].El != base) continue;
            if (cbSortament->currentIndex() != static_cast<int>(c)) {
                cbSortament->setCurrentIndex(static_cast<int>(c));
                SectionView->ShowGrid(SortamentGrid(FSortaments[c], t.U.decSep));
            }
            sgSortament->setCurrentCell(static_cast<int>(i), 0);
            break;
        }
        break;
    }
    RunExecuteOutResult();
    SetCurrentFile(FDataFileName, !FHistory.AtSaved());
    RefreshEditMenu();
}

void TMainForm::NoteSavedFile(const QString& path)
{
    RecordEdit();
    FHistory.MarkSaved();
    NoteRecentFile(path);
}

// ---- Recent files -----------------------------------------------------------------

void TMainForm::NoteRecentFile(const QString& path)
{
    FRecent.Add(path);
    if (!FEnv.RecentPath.isEmpty()) FRecent.Save(FEnv.RecentPath);
    RefreshRecentMenu();
}

void TMainForm::RefreshRecentMenu()
{
    const QStringList& files = FRecent.Files();
    for (int i = 0; i < mainMenuRecent.size(); ++i) {
        QAction* a = mainMenuRecent[i];
        a->setVisible(i < files.size());
        a->setEnabled(i < files.size());
        if (i < files.size()) a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])));
    }
    if (FRecentSeparator) FRecentSeparator->setVisible(!files.isEmpty());
}

void TMainForm::OpenRecentFile(int index)
{
    if (index < 0 || index >= FRecent.Files().size()) return;
    const QString file = FRecent.Files()[index];
    if (!QFileInfo::exists(file)) {
        ConS(QStringLiteral("Файл \"%1\" не найден и удалён из списка последних задач.")
                 .arg(QDir::toNativeSeparators(file)),
             true);
        FRecent.Remove(file);
        if (!FEnv.RecentPath.isEmpty()) FRecent.Save(FEnv.RecentPath);
        RefreshRecentMenu();
        return;
    }
    // As "Открыть": a changed task may be saved first.
    if (FTaskModified) {
        const auto answer = Ask(QMessageBox::Warning, QStringLiteral("Сохранить текущую задачу?"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
        if (answer == QMessageBox::Cancel) return;
        if (answer == QMessageBox::Yes) SaveDataExecute();
    }
    LoadDataFile(file);
}

}  // namespace beam
