// Task files, a unit switch of an opened file and view switches, driven through the
// main window with a program folder of its own and scripted answers.
#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include "app/files/taskfile.h"
#include "app/mainform.h"
#include "controls/calculatorcombo.h"
#include "controls/imagem.h"
#include "model/textfile.h"
#include "window_fixture.h"

using namespace beam;

namespace {

class Files : public WindowFixture {
protected:
    std::function<void()> onTip;
    void Start(const QString& taskFile = {})
    {
        TProgramEnv env = Env();
        env.TaskFile = taskFile;
        form = std::make_unique<TMainForm>(env, answers);
        form->ShowTipOfDay = [this] {
            if (onTip) onTip();
        };
        form->FormActivate();
    }
    void SetUp() override { Start(); }

    QString Path(const char* name) const { return dir.path() + "/" + QString::fromUtf8(name); }
    QString LastConsoleLine() const { return Console().split('\n').last(); }

    void AddPoint(bool isOpora, const char* at)
    {
        (isOpora ? form->Views().Supports->calccmbOpora : form->Views().Supports->calccmbSharnir)->setText(at);
        (isOpora ? form->Views().Supports->btSetOpora : form->Views().Supports->btSetSharnir)->click();
    }
    QStringList Items(const QListWidget* list) const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    void WriteFile(const QString& path, const std::vector<std::string>& lines) const
    {
        std::string error;
        ASSERT_TRUE(WriteCp1251Lines(path.toStdString(), lines, error)) << error;
    }
    QByteArray Bytes(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString OptionValue(int row) const { return form->Views().Options->vleOptions->item(row - 1, 1)->text(); }
    void CommitInGrid(int row, const QString& value) { ::CommitInGrid(form->Views().Options->vleOptions, row, value); }
};

// A task file as the window writes it, lines 1 to 14, then the rest.
std::vector<std::string> FileHead(const char* version = "//Beam - 3.3")
{
    return {"//Do not manual modify!",
            version,
            "Проект",
            "Объект",
            "Конструкция",
            "6000",
            "206000",
            "250",
            "1",
            "0,80",
            "m",
            "kN",
            "1",
            "1"};
}

}  // namespace

// ---- Saving and opening ----------------------------------------------------------

TEST_F(Files, SaveAndOpenRestoreTheWholeTaskWithMarkers)
{
    form->Views().Supports->cbOporaLeft->setCurrentIndex(0);
    emit form->Views().Supports->cbOporaLeft->activated(0);
    AddPoint(true, "3");
    AddPoint(false, "4,5");
    AddLoad(0, "10", "1,5");
    AddLoad(1, "-5", "2");
    AddLoad(2, "2", "0,5", "3");
    AddLoad(3, "1", "3", "6", "4");
    form->Views().Loads->cbWeightSelf->click();
    form->Menu.mainMenuOy1->trigger();
    ASSERT_EQ(form->Views().Supports->lbSharnir->count(), 1);
    ASSERT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 4);
    const TBeamTask saved = form->Task();
    const QStringList rows = {Row(0).join('|'), Row(1).join('|'), Row(2).join('|'), Row(3).join('|')};

    answers.SaveNames.push_back(Path("two spans"));
    form->Menu.mainMenuSaveData->trigger();
    const QString file = Path("two spans.beam");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(form->TaskModified());
    EXPECT_EQ(form->Document().FileName(), file);
    EXPECT_EQ(form->Settings().LastData, (dir.path() + "/").toStdString());
    EXPECT_EQ(form->windowTitle(), "Beam - 3.3 \"" + file + "\"");
    EXPECT_EQ(LastConsoleLine().section("] - ", 1), "Файл данных \"" + file + "\" сохранён.");

    // A fresh start, then the file through the open dialog.
    Start();
    AddLoad(0, "7", "1");  // changed: the open command asks first
    answers.Buttons.push_back(QMessageBox::No);
    answers.OpenNames.push_back(file);
    form->Menu.mainMenuOpenData->trigger();
    EXPECT_EQ(answers.Questions.last(), "Сохранить текущую задачу?");
    EXPECT_EQ(answers.Defaults.last(), QMessageBox::No);
    EXPECT_EQ(answers.FileDialogs.last()[0], "Открытие файла данных");
    EXPECT_EQ(answers.FileDialogs.last()[1], dir.path() + "/");

    EXPECT_EQ(form->Task(), saved);
    EXPECT_TRUE(Console().contains("Файл данных \"" + file + "\" успешно прочитан."));
    EXPECT_FALSE(form->TaskModified());
    EXPECT_EQ(form->Document().FileName(), file);
    EXPECT_EQ(Items(form->Views().Supports->lbOpora), QStringList({"3"}));
    EXPECT_EQ(Items(form->Views().Supports->lbSharnir), QStringList({Num("4.5")}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Row(i).join('|'), rows[i]);
    EXPECT_EQ(form->Views().Supports->cbOporaLeft->currentIndex(), 0);
    EXPECT_TRUE(form->Views().Loads->cbWeightSelf->isChecked());
    EXPECT_EQ(form->Views().Scheme->OporaMarker(true, 0)->Coord(), 3000);
    EXPECT_EQ(form->Views().Scheme->OporaMarker(false, 0)->Coord(), 4500);
    ASSERT_NE(form->Views().Scheme->LoadMarker(0), nullptr);
    EXPECT_EQ(form->Views().Scheme->LoadMarker(0)->Coord(), 1500);
    EXPECT_DOUBLE_EQ(double(form->Views().Scheme->LoadMarker(0)->Value()), 10.0);
    EXPECT_EQ(form->Views().Scheme->LoadMarker(0)->property("PictureName").toString(), "F_DOWN");
    EXPECT_DOUBLE_EQ(double(form->Views().Scheme->LoadMarker(1)->Value()), -5.0);
    EXPECT_EQ(form->Views().Scheme->LoadMarker(2), nullptr);
    EXPECT_TRUE(form->Views().Scheme->btOYAxis->isChecked());
    EXPECT_TRUE(form->Document().State().Analysis.HasSolution());
}

// Written where "," separates decimals, read where the window's separator is used.
TEST_F(Files, FileOfTheOtherSeparatorRestoresCoordinatesGcAndSection)
{
    const bool comma = Sep() == ',';
    const std::string a = comma ? "1.5" : "\"1,5\"";
    const std::string frac = comma ? "0.8" : "0,8";
    std::vector<std::string> lines = FileHead();
    lines[9] = comma ? "0.85" : "0,85";
    for (const std::string& l :
         {a, std::string(""), std::string("1"), std::string("0"), std::string("10"), a + ",-", std::string("TRUE"),
          std::string("TRUE"), std::string("Двутавр"), std::string("20Б1 x 2"), std::string(comma ? "44.6" : "44,6"),
          std::string("3700"), std::string(comma ? "369.6" : "369,6"), std::string("210"), frac})
        lines.push_back(l);
    WriteFile(Path("other.beam"), lines);
    form->Files().LoadDataFile(Path("other.beam"));

    EXPECT_EQ(Items(form->Views().Supports->lbOpora), QStringList({Num("1.5")}));
    EXPECT_EQ(form->Task().gC.raw, 8500);
    EXPECT_EQ(form->Views().Loads->btgC->text(), "= " + Num("0.85"));
    const TS& s = form->Task().CurrentElement;
    EXPECT_EQ(s.El, "20Б1 x 2");
    EXPECT_EQ(s.q.raw, 446000);
    EXPECT_EQ(s.Wx.raw, 3696000);
    EXPECT_EQ(s.t.raw, 8000);
    EXPECT_TRUE(form->Views().Section->cbX2->isChecked());
    // The load row as written; its marker still finds its place.
    EXPECT_EQ(form->Views().Loads->lvFMQ->topLevelItem(0)->text(1), QString::fromStdString(a).remove('"'));
    EXPECT_EQ(form->Views().Scheme->LoadMarker(0)->Coord(), 1500);
}

TEST_F(Files, WrongVersionChangesNothing)
{
    AddLoad(0, "10", "1");
    const TBeamTask before = form->Task();
    std::vector<std::string> lines = FileHead("//Beam - 3.2");
    WriteFile(Path("old.beam"), lines);
    form->Files().LoadDataFile(Path("old.beam"));
    EXPECT_TRUE(Console().contains(
        "] - Ошибка! Неверная версия файла данных! Версия файла: //Beam - 3.2, версия программы: 3.3"));
    EXPECT_EQ(form->Task(), before);
    EXPECT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 1);
    EXPECT_NE(form->Views().Scheme->LoadMarker(0), nullptr);
    EXPECT_FALSE(form->TaskModified());
    EXPECT_EQ(form->Document().FileName(), "none");
}

TEST_F(Files, ReadErrorResetsTheTaskButKeepsSwitchesAndSection)
{
    AddPoint(true, "3");
    AddLoad(0, "10", "1");
    form->Views().Loads->cbWeightSelf->click();
    // Ends after line 12.
    std::vector<std::string> lines = FileHead();
    lines.resize(12);
    WriteFile(Path("short.beam"), lines);
    form->Files().LoadDataFile(Path("short.beam"));

    EXPECT_TRUE(Console().contains("Невозможно прочитать файл \"" + Path("short.beam") + "\"!"));
    const TBeamTask& t = form->Task();
    EXPECT_EQ(t.L, 6000);
    EXPECT_EQ(t.U.edL.txt, "mm");
    EXPECT_EQ(t.U.edS.txt, "kN");
    EXPECT_EQ(t.Names.Project, " ");
    EXPECT_TRUE(t.Supports.empty());
    EXPECT_TRUE(t.Loads.empty());
    EXPECT_EQ(form->Views().Supports->lbOpora->count(), 0);
    EXPECT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 0);
    EXPECT_TRUE(form->Views().Loads->cbWeightSelf->isChecked());
    EXPECT_EQ(form->Views().Options->lbeBeamProject->text(), " ");
    EXPECT_EQ(form->Views().Supports->calccmbL->text(), "6000");
    EXPECT_EQ(form->Views().Status->Panel(2)->text(), "Расстояния в [mm]");
    EXPECT_EQ(form->Document().FileName(), "none");
    EXPECT_FALSE(form->TaskModified());
    // The grid's unit cells keep what they showed; choosing that unit again switches the task to it.
    EXPECT_EQ(OptionValue(7), "m");
    CommitInGrid(7, "m");
    EXPECT_EQ(form->Task().U.edL.txt, "m");
    EXPECT_EQ(form->Views().Supports->calccmbL->text(), "6");

    // A file that does not exist at all is another read error.
    form->Files().LoadDataFile(Path("missing.beam"));
    EXPECT_TRUE(Console().contains("Невозможно прочитать файл \"" + Path("missing.beam") + "\"!"));
}

TEST_F(Files, SaveProposesDatedNameThenTheFileAndAsksBeforeReplacing)
{
    answers.SaveNames.push_back(QString());
    form->Files().SaveDataExecute();
    ASSERT_EQ(answers.FileDialogs.size(), 1);
    EXPECT_EQ(answers.FileDialogs[0][0], "Сохранение исходных данных");
    EXPECT_EQ(answers.FileDialogs[0][1], dir.path() + "/Балка от " + QDate::currentDate().toString("dd-MM-yyyy"));
    EXPECT_TRUE(answers.FileDialogs[0][2].startsWith("Файлы данных *.beam (*.beam)"));

    answers.SaveNames.push_back(Path("a.beam"));
    form->Files().SaveDataExecute();
    const QByteArray first = Bytes(Path("a.beam"));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.startsWith("//Do not manual modify!\r\n//Beam - 3.3\r\n"));

    // Changed, saved again over the same file: No keeps the file and the caption.
    AddLoad(0, "10", "1");
    const QString caption = form->windowTitle();
    answers.SaveNames.push_back(Path("a.beam"));
    answers.Buttons.push_back(QMessageBox::No);
    form->Files().SaveDataExecute();
    EXPECT_EQ(answers.FileDialogs.last()[1], Path("a.beam"));
    EXPECT_EQ(answers.Questions.last(), "Файл с именем\n\"a.beam\"\nсуществует. Заменить?");
    EXPECT_EQ(answers.Defaults.last(), QMessageBox::No);
    EXPECT_EQ(Bytes(Path("a.beam")), first);
    EXPECT_TRUE(form->TaskModified());
    EXPECT_EQ(form->windowTitle(), caption);

    answers.SaveNames.push_back(Path("a.beam"));
    answers.Buttons.push_back(QMessageBox::Yes);
    form->Files().SaveDataExecute();
    EXPECT_NE(Bytes(Path("a.beam")), first);
    EXPECT_FALSE(form->TaskModified());
}

TEST_F(Files, FailedSaveKeepsFileNameFolderAndModifiedMark)
{
    answers.SaveNames.push_back(Path("kept.beam"));
    form->Files().SaveDataExecute();
    const QByteArray before = Bytes(Path("kept.beam"));
    AddLoad(0, "10", "1");
    const std::string lastData = form->Settings().LastData;

    answers.SaveNames.push_back(Path("no such folder/task.beam"));
    form->Files().SaveDataExecute();
    EXPECT_TRUE(LastConsoleLine().contains("] - Ошибка! Не удалось сохранить файл данных"));
    EXPECT_EQ(answers.Questions.last().left(30), QString("Не удалось сохранить файл данных").left(30));
    EXPECT_TRUE(form->TaskModified());
    EXPECT_EQ(form->Document().FileName(), Path("kept.beam"));
    EXPECT_EQ(form->Settings().LastData, lastData);
    EXPECT_EQ(Bytes(Path("kept.beam")), before);
}

// A name so long that no temporary file fits beside it: the existing file stays whole.
TEST_F(Files, FailedReplaceLeavesThePreviousFileByteIdentical)
{
    const QString longName = Path((std::string(250, 'x') + ".beam").c_str());
    QFile old(longName);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous contents\r\n");
    old.close();
    AddLoad(0, "10", "1");
    answers.SaveNames.push_back(longName);
    answers.Buttons.push_back(QMessageBox::Yes);
    form->Files().SaveDataExecute();
    EXPECT_EQ(Bytes(longName), QByteArray("previous contents\r\n"));
    EXPECT_TRUE(form->TaskModified());
    EXPECT_EQ(form->Document().FileName(), "none");
}

TEST_F(Files, ClosingKeepsTheWindowWhenTheAskedSaveDidNotHappen)
{
    AddLoad(0, "10", "1");
    answers.Buttons.push_back(QMessageBox::Yes);
    answers.SaveNames.push_back(Path("no such folder/task.beam"));
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(QFile::exists(Env().SettingsPath));

    answers.Buttons.push_back(QMessageBox::Yes);
    answers.SaveNames.push_back(Path("closing.beam"));
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(QFile::exists(Path("closing.beam")));
}

TEST_F(Files, CancelledSaveQuestionStopsTheOpenCommand)
{
    AddLoad(0, "10", "1");
    answers.Buttons.push_back(QMessageBox::Cancel);
    answers.OpenNames.push_back(Path("whatever.beam"));
    form->Files().OpenDataExecute();
    EXPECT_TRUE(answers.FileDialogs.isEmpty());
    EXPECT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 1);
}

TEST_F(Files, DroppedFileIsReadOnlyWithTheExactExtension)
{
    std::vector<std::string> lines = FileHead();
    for (const char* l : {"2", "", "0", "FALSE", "FALSE", "", "", "0", "0", "0", "0", "0"}) lines.push_back(l);
    WriteFile(Path("task.beam"), lines);
    WriteFile(Path("task.BEAM"), lines);
    AddLoad(0, "10", "1");

    EXPECT_FALSE(form->Files().WMDropFiles({Path("task.BEAM"), Path("task.beam")}));
    EXPECT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 1);
    EXPECT_TRUE(form->TaskModified());

    // A real drop on the window, with unsaved changes: read at once, nothing asked.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(Path("task.beam")), QUrl::fromLocalFile(Path("task.BEAM"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    EXPECT_TRUE(answers.Questions.isEmpty());
    EXPECT_EQ(form->Document().FileName(), Path("task.beam"));
    EXPECT_EQ(Items(form->Views().Supports->lbOpora), QStringList({"2"}));
    EXPECT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 0);
    EXPECT_FALSE(form->TaskModified());
}

TEST_F(Files, CommandLineFileIsReadBeforeTheTipOfTheDay)
{
    std::vector<std::string> lines = FileHead();
    for (const char* l : {"2", "", "0", "FALSE", "FALSE", "", "", "0", "0", "0", "0", "0"}) lines.push_back(l);
    WriteFile(Path("start.beam"), lines);
    QString fileAtTip;
    onTip = [&] { fileAtTip = form->Document().FileName(); };
    Start(Path("start.beam"));
    EXPECT_EQ(fileAtTip, Path("start.beam"));
    EXPECT_EQ(Items(form->Views().Supports->lbOpora), QStringList({"2"}));
}

// ---- Options ---------------------------------------------------------------------

// A caption written under the other separator reads as the file reader and
// the analysis read it, so the unit switch converts it too, keeping its meaning.
TEST_F(Files, UnitSwitchReadsCaptionsAsTheAnalysisDoes)
{
    const std::string caption = std::string("1") + (form->Task().U.decSep == ',' ? '.' : ',') + "5";
    std::vector<std::string> lines = FileHead();
    for (const std::string& l :
         std::vector<std::string>{"", "", "1", "0", caption, "1,-", "FALSE", "FALSE", "", "", "0", "0", "0", "0", "0"})
        lines.push_back(l);
    WriteFile(Path("other.beam"), lines);
    form->Files().LoadDataFile(Path("other.beam"));
    ASSERT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), 1);
    ASSERT_DOUBLE_EQ(double(form->Document().State().Analysis.ForceLoads().at(0).Value), 1.5);
    CommitInGrid(6, "N");
    EXPECT_TRUE(Console().contains("Параметр установлен"));
    EXPECT_EQ(form->Task().Loads[0].Caption.Text(), "1500");
    EXPECT_DOUBLE_EQ(double(form->Document().State().Analysis.ForceLoads().at(0).Value), 1.5);
    EXPECT_EQ(form->Views().Status->Panel(1)->text(), "Усилия в [N]");
}

// ---- Axis and view switches ---------------------------------------------------------------

TEST_F(Files, ShortOrFullReportOnTheReportTab)
{
    AddLoad(0, "10", "1");
    form->Views().Diagrams->PageControlEpur->setCurrentIndex(0);
    form->Menu.mainMenuReportShortLong->trigger();
    EXPECT_EQ(form->Views().Diagrams->PageControlEpur->currentIndex(), form->Views().Diagrams->PageControlEpur->count() - 1);
    EXPECT_FALSE(form->Views().Diagrams->reResult->toPlainText().contains("Исходные данные:"));
    form->Views().Diagrams->PageControlEpur->setCurrentIndex(0);
    form->Menu.mainMenuReportShortLong->trigger();
    EXPECT_FALSE(form->Menu.mainMenuReportShortLong->isChecked());
    EXPECT_EQ(form->Views().Diagrams->PageControlEpur->currentIndex(), form->Views().Diagrams->PageControlEpur->count() - 1);
    EXPECT_TRUE(form->Views().Diagrams->reResult->toPlainText().contains("Исходные данные:"));
}

TEST_F(Files, HintSwitchAndButtonFollowEachOther)
{
    form->Menu.mainMenuHintShow->trigger();
    EXPECT_TRUE(form->Views().Scheme->btHintShow->isChecked());
    EXPECT_TRUE(form->Menu.mainMenuHintShow->isChecked());
    form->Views().Scheme->btHintShow->click();
    EXPECT_FALSE(form->Menu.mainMenuHintShow->isChecked());
    form->Menu.mainMenuFShow->trigger();
    form->Menu.mainMenuHatchShow->trigger();
    EXPECT_FALSE(form->Document().State().View.ShowF);
    EXPECT_FALSE(form->Document().State().View.Hatch);
    EXPECT_TRUE(form->Document().State().View.ShowM);
}

TEST_F(Files, WarningShowsWhileTheGridHasTheFocus)
{
    form->show();
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    Pages()->setCurrentIndex(0);
    form->Views().Options->vleOptions->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != form->Views().Options->vleOptions)
        GTEST_SKIP() << "no keyboard focus on this platform";
    EXPECT_TRUE(form->Views().Diagrams->reResult->isHidden());
    form->Views().Options->btSetOption->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(form->Views().Diagrams->reResult->isHidden());
}
