// Saving and opening task files, a new task, files dropped on the window and
// the list of recent files.
#include "app/commands/filecommands.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "app/answerer.h"
#include "app/files/taskfile.h"
#include "app/window/consoleview.h"
#include "app/window/text.h"
#include "design/sortament.h"
#include "document/taskdocument.h"
#include "model/taskedit.h"
#include "model/taskunits.h"

namespace beam {

namespace {

const QString kNone = QStringLiteral("none");

QString TaskFileFilter() { return QStringLiteral("Файлы данных *.beam (*.beam);;Все файлы *.* (*)"); }

// The folder of a file with its trailing separator, as the settings keep it.
std::string FolderOf(const QString& fileName) { return S(QFileInfo(fileName).absolutePath() + QLatin1Char('/')); }

}  // namespace

void TFileCommands::NewExecute()
{
    const TBeamTask& current = C.Document.Task();
    const Units& u = current.U;
    QString value = Q(u.MMToStr(current.L));
    const QString prompt = QStringLiteral("Введите длину балки L, %1\r\n\r\nБудут удалены все нагрузки,\r\n"
                                          "промежуточные опоры и шарниры!")
                               .arg(Q(u.edL.txt));
    if (!C.Answerer.InputQuery(C.Window, QStringLiteral("Новая задача"), Lf(prompt), value)) return;
    std::int32_t mm = 0;
    try {
        mm = TypedToMM(u, S(value));
    } catch (const std::exception& e) {
        C.Views.Console->Error(e);
        return;
    }
    const std::string limit = u.CheckBeamLength(mm);
    if (!limit.empty()) {
        C.Views.Console->Error(Q(limit));
        return;
    }
    C.Views.Console->ConS(
        QStringLiteral("Длина балки установлена равной %1 %2. Очищены таблицы нагрузок, координат промежуточных опор и "
                       "шарниров.")
            .arg(Q(u.MMToStr(mm)), Q(u.edL.txt)),
        true);
    // One step of the history: the old task comes back with "Отменить".
    if (C.Document.NewTask({kNewTaskEdit, true, TRecompute::All, [mm](TBeamTask& t) { NewTask(t, mm); }})) C.FitView();
}

bool TFileCommands::SaveDataExecute()
{
    const QString& name = C.Document.FileName();
    const QString initial = name != kNone ? name
                                          : Q(C.Options.LastData) + QStringLiteral("Балка от ") +
            QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    QString fileName =
        C.Answerer.SaveFileName(C.Window, QStringLiteral("Сохранение исходных данных"), initial, TaskFileFilter());
    if (!fileName.isEmpty()) {
        if (QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".beam");
        fileName = QFileInfo(fileName).absoluteFilePath();
        if (QFileInfo::exists(fileName) &&
            C.Ask(
                QMessageBox::Warning,
                QStringLiteral("Файл с именем\r\n\"%1\"\r\nсуществует. Заменить?").arg(QFileInfo(fileName).fileName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return false;
        std::string error;
        // The old file is replaced only by a complete new one.
        if (!SaveTaskFile(S(fileName), C.Document.Task(), error)) {
            const QString text = QStringLiteral("Не удалось сохранить файл данных \"%1\": %2").arg(fileName, Q(error));
            C.Views.Console->Error(text);
            C.Ask(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
            return false;
        }
        C.Views.Console->ConS(QStringLiteral("Файл данных \"%1\" сохранён.").arg(fileName), true);
        C.Options.LastData = FolderOf(fileName);
        C.Document.MarkSaved(fileName);
        NoteRecentFile(fileName);
    }
    return !fileName.isEmpty();
}

void TFileCommands::OpenDataExecute()
{
    // Opening goes on whatever became of the save.
    if (!AskSaveChanges(QStringLiteral("Сохранить текущую задачу?"), QMessageBox::No, false)) return;
    const QString fileName = C.Answerer.OpenFileName(C.Window, QStringLiteral("Открытие файла данных"),
                                                     Q(C.Options.LastData), TaskFileFilter());
    if (!fileName.isEmpty()) LoadDataFile(fileName);
}

void TFileCommands::LoadDataFile(const QString& fileName)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    MessageLog log;
    // The task is changed only by a complete read, or reset after a failed one.
    TBeamTask task = C.Document.Task();
    const LoadOutcome outcome = LoadTaskFile(S(path), task, log);
    if (outcome == LoadOutcome::Ok) FillWeakAxisFromCatalogues(task.CurrentElement, C.Sortaments);
    C.Views.Console->Log(log);
    QString current = C.Document.FileName();
    if (outcome == LoadOutcome::Ok) {
        C.Options.LastData = FolderOf(path);
        current = path;
        NoteRecentFile(path);
    } else if (outcome == LoadOutcome::Unreadable) {
        current = kNone;
    }
    if (outcome != LoadOutcome::WrongVersion) {
        // The names read are the applied ones.
        ApplyNames(task);
        C.Document.Reset(task, current);
    } else {
        // The task stays; it counts as saved as the refusal leaves it.
        C.Document.MarkSaved(current);
        C.Document.Recompute(TRecompute::All);
    }
    C.FitView();
}

bool TFileCommands::WMDropFiles(const QStringList& files)
{
    if (files.isEmpty()) return false;
    const QString& first = files.first();
    // Exactly ".beam": "task.BEAM" is not a task file.
    if (QFileInfo(first).suffix() != QStringLiteral("beam")) return false;
    LoadDataFile(first);
    return true;
}

bool TFileCommands::AskSaveChanges(const QString& question, QMessageBox::StandardButton defaultButton, bool needSaved)
{
    if (!C.Document.Modified()) return true;
    const auto answer =
        C.Ask(QMessageBox::Warning, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, defaultButton);
    if (answer != QMessageBox::Yes && answer != QMessageBox::No) return false;
    if (answer == QMessageBox::No) return true;
    return SaveDataExecute() || !needSaved;
}

// ---- Recent files -----------------------------------------------------------------

void TFileCommands::BuildRecentMenu(QMenu* menu, QAction* before, QWidget* owner)
{
    FRecentSeparator = new QAction(menu);
    FRecentSeparator->setSeparator(true);
    menu->insertAction(before, FRecentSeparator);
    for (int i = 0; i < TRecentFiles::kMax; ++i) {
        auto* a = new QAction(menu);
        a->setShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 + i)));
        QObject::connect(a, &QAction::triggered, menu, [this, i] { OpenRecentFile(i); });
        menu->insertAction(before, a);
        owner->addAction(a);
        mainMenuRecent << a;
    }
    if (!C.Env.RecentPath.isEmpty()) FRecent.Load(C.Env.RecentPath);
    RefreshRecentMenu();
}

void TFileCommands::NoteRecentFile(const QString& path)
{
    FRecent.Add(path);
    if (!C.Env.RecentPath.isEmpty()) FRecent.Save(C.Env.RecentPath);
    RefreshRecentMenu();
}

void TFileCommands::RefreshRecentMenu()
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

void TFileCommands::OpenRecentFile(int index)
{
    if (index < 0 || index >= FRecent.Files().size()) return;
    const QString file = FRecent.Files()[index];
    if (!QFileInfo::exists(file)) {
        C.Views.Console->ConS(QStringLiteral("Файл \"%1\" не найден и удалён из списка последних задач.")
                                  .arg(QDir::toNativeSeparators(file)),
                              true);
        FRecent.Remove(file);
        if (!C.Env.RecentPath.isEmpty()) FRecent.Save(C.Env.RecentPath);
        RefreshRecentMenu();
        return;
    }
    // As "Открыть": a changed task may be saved first.
    if (!AskSaveChanges(QStringLiteral("Сохранить текущую задачу?"), QMessageBox::No, false)) return;
    LoadDataFile(file);
}

}  // namespace beam
