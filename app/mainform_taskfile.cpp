// Saving and opening task files from the main window, files dropped on it.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "app/mainform.h"
#include "app/taskfile.h"

namespace beam {

namespace {

std::string S(const QString& s) { return s.toStdString(); }

const QString kNone = QStringLiteral("none");

QString TaskFileFilter() { return QStringLiteral("Файлы данных *.beam (*.beam);;Все файлы *.* (*)"); }

// The folder of a file with its trailing separator, as the settings keep it.
std::string FolderOf(const QString& fileName)
{
    return S(QFileInfo(fileName).absolutePath() + QLatin1Char('/'));
}

}  // namespace

bool TMainForm::SaveDataExecute()
{
    const QString initial = FDataFileName != kNone
                                ? FDataFileName
                                : Q(FSettings.LastData) + QStringLiteral("Балка от ") +
                                      QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    QString fileName =
        FAnswerer.SaveFileName(this, QStringLiteral("Сохранение исходных данных"), initial, TaskFileFilter());
    if (!fileName.isEmpty()) {
        if (QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".beam");
        fileName = QFileInfo(fileName).absoluteFilePath();
        if (QFileInfo::exists(fileName) &&
            Ask(QMessageBox::Warning,
                QStringLiteral("Файл с именем\r\n\"%1\"\r\nсуществует. Заменить?").arg(QFileInfo(fileName).fileName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return false;
        std::string error;
        // The old file is replaced only by a complete new one.
        if (!SaveTaskFile(S(fileName), FTask, error)) {
            const QString text =
                QStringLiteral("Не удалось сохранить файл данных \"%1\": %2").arg(fileName, Q(error));
            ConS(QStringLiteral("Ошибка! ") + text, true, Qt::red);
            Ask(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
            return false;
        }
        FTaskModified = false;
        ConS(QStringLiteral("Файл данных \"%1\" сохранён.").arg(fileName), true);
        FSettings.LastData = FolderOf(fileName);
        FDataFileName = fileName;
    }
    SetCaption();
    return !fileName.isEmpty();
}

void TMainForm::OpenDataExecute()
{
    if (FTaskModified) {
        const auto answer = Ask(QMessageBox::Warning, QStringLiteral("Сохранить текущую задачу?"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
        if (answer == QMessageBox::Cancel) return;
        // Opening goes on whatever became of the save.
        if (answer == QMessageBox::Yes) SaveDataExecute();
    }
    const QString fileName =
        FAnswerer.OpenFileName(this, QStringLiteral("Открытие файла данных"), Q(FSettings.LastData), TaskFileFilter());
    if (!fileName.isEmpty()) LoadDataFile(fileName);
}

void TMainForm::LoadDataFile(const QString& fileName)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    MessageLog log;
    // The task is changed only by a complete read, or reset after a failed one.
    const LoadOutcome outcome = LoadTaskFile(S(path), FTask, log);
    ConsLog(log);
    if (outcome == LoadOutcome::Ok) {
        FSettings.LastData = FolderOf(path);
        FDataFileName = path;
    } else if (outcome == LoadOutcome::Unreadable) {
        FDataFileName = kNone;
    }
    if (outcome != LoadOutcome::WrongVersion) ShowTaskAfterRead();
    FTaskModified = false;
    RefreshLoadPictures();
    SetCaption();
    RedrawEdIzm();
    RunExecuteOutResult();
    FitToWindow();
}

// Puts the task just read into the name fields, fixings, switches and lists.
void TMainForm::ShowTaskAfterRead()
{
    lbeBeamProject->setText(Q(FTask.Names.Project));
    lbeBeamObject->setText(Q(FTask.Names.Object));
    lbeBeamStructure->setText(Q(FTask.Names.Structure));
    FTask.AppliedNames = FTask.Names;
    btApplyBeamNotes->setEnabled(false);
    cbOporaLeft->setCurrentIndex(FTask.LeftFix);
    cbOporaRight->setCurrentIndex(FTask.RightFix);
    cbWeightSelf->setChecked(FTask.SelfWeight);
    cbX2->setChecked(FTask.Paired);
    RebuildListsFromTask();
}

// The scheme and the diagrams are fitted by the "Вписать в окно" command,
// which the drawing code provides.
void TMainForm::FitToWindow() { mainMenuViewAll->trigger(); }

bool TMainForm::WMDropFiles(const QStringList& files)
{
    if (files.isEmpty()) return false;
    const QString& first = files.first();
    // Exactly ".beam": "task.BEAM" is not a task file.
    if (QFileInfo(first).suffix() != QStringLiteral("beam")) return false;
    LoadDataFile(first);
    return true;
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls()) files << url.toLocalFile();
    if (WMDropFiles(files)) event->acceptProposedAction();
}

}  // namespace beam
