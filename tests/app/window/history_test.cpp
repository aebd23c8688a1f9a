// Undo and redo of the window's commands, the recent task files, a picture
// copied to the clipboard, the utilization window and the equilibrium tip.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>

#include <gtest/gtest.h>

#include "app/dialogs/eform.h"
#include "app/dialogs/gcform.h"
#include "app/dialogs/progibform.h"
#include "app/dialogs/userelementform.h"
#include "app/dialogs/utilizationform.h"
#include "app/editfmqform.h"
#include "app/files/recent.h"
#include "app/files/taskfile.h"
#include "controls/calculatorcombo.h"
#include "controls/imagem.h"
#include "controls/paintboxm.h"
#include "design/srtfile.h"
#include "graphics/scheme.h"
#include "window_fixture.h"

using namespace beam;

namespace {

// A window with a small catalogue and a beam of two spans with a hinge,
// a force and a distributed load.
class History : public WindowFixture {
protected:
    void SetUp() override
    {
        WriteSmallCatalogue();
        Start();
    }
    void Start()
    {
        TProgramEnv env = Env();
        env.RecentPath = recentPath;
        form = std::make_unique<TMainForm>(env, answers);
        form->FormActivate();
    }
    void Beam()
    {
        AddPoint(true, "2");
        AddPoint(true, "4");
        AddPoint(false, "3");
        AddLoad(0, "-10", "1");
        AddLoad(2, "-5", "0", "6");
    }
    void AddPoint(bool isOpora, const char* at)
    {
        (isOpora ? form->Views().Supports->calccmbOpora : form->Views().Supports->calccmbSharnir)->setText(Num(at));
        (isOpora ? form->Views().Supports->btSetOpora : form->Views().Supports->btSetSharnir)->click();
    }
    // The report without its date line.
    std::vector<Paragraph> ReportBody() const
    {
        std::vector<Paragraph> p = form->Document().State().Report.Paragraphs;
        if (!p.empty()) p.erase(p.begin());
        return p;
    }
    // Answers the next dialog of type D with a script.
    template <class D> void OnDialog(std::function<void(D&)> script)
    {
        answers.OnExec = [script](QDialog& d) {
            d.setResult(0);
            script(dynamic_cast<D&>(d));
            return d.result();
        };
    }
    void SelectLoad(int row)
    {
        form->Views().Loads->lvFMQ->setCurrentItem(form->Views().Loads->lvFMQ->topLevelItem(row));
    }
    QString Path(const char* name) const { return dir.path() + "/" + QString::fromUtf8(name); }

    QString recentPath = dir.path() + "/config/recent.txt";
};

}  // namespace

// Each command is one step named after it; undo gives back the task and the
// report from before it, redo those from after it.
TEST_F(History, EveryCommandUndoneAndRedone)
{
    const struct {
        const char* what;
        std::function<void()> command;
        std::function<void()> prepare = [] {};
    } cases[] = {
        {"изменение длины балки",
         [this] {
             form->Views().Supports->calccmbL->setText("8");
             form->Views().Supports->btChangeL->click();
         }},
        {"изменение длины балки",  // shortened: the loads beyond go too
         [this] {
             answers.Buttons.push_back(QMessageBox::Ok);
             form->Views().Supports->calccmbL->setText(Num("3.5"));
             form->Views().Supports->btChangeL->click();
         }},
        {"изменение закрепления концов",
         [this] {
             form->Views().Supports->cbOporaLeft->setCurrentIndex(0);
             form->Edits().cbOporaChange();
         }},
        {"добавление опоры", [this] { AddPoint(true, "5"); }},
        {"перемещение опоры",
         [this] {
             answers.Inputs.push_back(Num("1.5"));
             form->Views().Supports->lbOpora->setCurrentRow(0);
             form->Edits().lbOporaOrSharnirDblClick(true);
         }},
        {"удаление опоры",
         [this] {
             form->Views().Supports->lbOpora->setCurrentRow(1);
             form->Edits().DeleteOporaOrSharnir(true);
         }},
        {"удаление всех опор",
         [this] {
             answers.Buttons.push_back(QMessageBox::Yes);
             form->Edits().ClearAllOporaOrSharnir(true);
         }},
        {"добавление шарнира", [this] { AddPoint(false, "1"); }},
        {"удаление шарнира",
         [this] {
             form->Views().Supports->lbSharnir->setCurrentRow(0);
             form->Edits().DeleteOporaOrSharnir(false);
         }},
        {"добавление нагрузки", [this] { AddLoad(1, "3", "5"); }},
        {"изменение нагрузки",
         [this] {
             answers.OnExec = [](QDialog& d) {
                 auto& f = static_cast<TEditFMQForm&>(d);
                 f.calccmbValueN->setText("-12");
                 f.btOKClick();
                 return f.result();
             };
             SelectLoad(0);
             form->Edits().lvFMQDblClick();
         }},
        {"перемещение нагрузки",
         [this] {
             answers.OnExec = [](QDialog& d) {
                 auto& f = static_cast<TEditFMQForm&>(d);
                 f.calccmbBegin->setText("5");
                 f.btOKClick();
                 return f.result();
             };
             SelectLoad(0);
             form->Edits().lvFMQDblClick();
         }},
        {"удаление нагрузки",
         [this] {
             SelectLoad(0);
             form->Edits().pMenuNagruzkaDeleteClick();
         }},
        {"удаление всех нагрузок",
         [this] {
             answers.Buttons.push_back(QMessageBox::Yes);
             form->Edits().pMenuNagruzkaClearAllClick();
         }},
        {"сортировка нагрузок", [this] { form->Edits().lvFMQColumnClick(1); }},
        {"включение собственного веса", [this] { form->Views().Loads->cbWeightSelf->click(); }},
        {"переворот оси Oy", [this] { form->Edits().btOYAxisClick(); }},
        {"изменение названий",
         [this] {
             form->Views().Options->lbeBeamProject->setText("Мост");
             form->Edits().lbeBeamInfoChange();
             form->Edits().ApplyBeamNotes();
         }},
        {"смена единиц измерения", [this] { form->Options().vleOptionsValidate(7, "Длина", "mm"); }},
        {"смена единиц измерения", [this] { form->Options().vleOptionsValidate(6, "Сила", "t"); }},
        {"выбор сечения",
         [this] {
             form->Views().Section->sgSortament->setCurrentCell(2, 0);
             form->Section().sgSortamentClick();
         }},
        {"включение спаренного сечения", [this] { form->Views().Section->cbX2->click(); }},
        {"изменение коэффициента условий работы",
         [this] {
             OnDialog<TGCForm>([this](TGCForm& f) {
                 f.calccmbgC->setText(Num("0.9"));
                 f.btOK->click();
             });
             form->Views().Loads->btgC->click();
         }},
        {"изменение предельного прогиба",
         [this] {
             OnDialog<TProgibForm>([](TProgibForm& f) {
                 f.calccmbProgib->setText("400");
                 f.btOK->click();
             });
             form->Views().Section->btProgib->click();
         }},
        {"изменение модуля упругости",
         [this] {
             OnDialog<TEForm>([](TEForm& f) {
                 f.calccmbE->setText("100000");
                 f.btOK->click();
             });
             form->Views().Section->btE->click();
         }},
        {"выбор сечения",
         [this] {
             OnDialog<TUserElementForm>([](TUserElementForm& f) {
                 for (TCalculatorCombo* c : {f.calccmbQ, f.calccmbTst, f.calccmbJx, f.calccmbWx, f.calccmbSx})
                     c->setText("1");
                 f.btOk->click();
             });
             form->Views().Section->btUserElement->click();
         }},
        {"подбор сечения", [this] { form->Section().btNeedProfilClick(); },
         [this] {
             form->Views().Section->sgSortament->setCurrentCell(2, 0);  // the strongest: the selection takes another
             form->Section().sgSortamentClick();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Beam();
        c.prepare();
        const TBeamTask before = form->Task();
        const auto reportBefore = ReportBody();
        const std::size_t steps = form->Document().History().UndoCount();
        c.command();
        const TBeamTask after = form->Task();
        const auto reportAfter = ReportBody();
        ASSERT_FALSE(after == before) << "the command changed nothing";
        EXPECT_EQ(form->Document().History().UndoCount(), steps + 1);
        EXPECT_EQ(form->Menu.mainMenuUndo->text(), QStringLiteral("Отменить: ") + QString::fromUtf8(c.what));

        form->Menu.mainMenuUndo->trigger();
        EXPECT_TRUE(form->Task() == before);
        EXPECT_EQ(ReportBody(), reportBefore);
        EXPECT_EQ(form->Menu.mainMenuRedo->text(), QStringLiteral("Повторить: ") + QString::fromUtf8(c.what));
        EXPECT_EQ(form->Views().Supports->lbOpora->count(), static_cast<int>(before.Supports.size()));
        EXPECT_EQ(form->Views().Loads->lvFMQ->topLevelItemCount(), static_cast<int>(before.Loads.size()));
        // The catalogue grid shows the section taken back.
        const QTableWidget* grid = form->Views().Section->sgSortament;
        EXPECT_EQ(grid->item(grid->currentRow(), 1)->text().toStdString() +
                      (before.CurrentElement.Doubled ? " x 2" : ""),
                  before.CurrentElement.El);

        form->Menu.mainMenuRedo->trigger();
        EXPECT_TRUE(form->Task() == after);
        EXPECT_EQ(ReportBody(), reportAfter);
        EXPECT_FALSE(form->Menu.mainMenuRedo->isEnabled());
    }
}

// A support dragged on the scheme and dropped is one step: undo puts it
// back, analysis included, redo moves it again.
TEST_F(History, DropIsOneStep)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    AddPoint(true, "3");
    AddLoad(2, "5", "0", "6");
    form->Views().Scheme->trbrHor->setValue(6110);  // about 1 px per mm
    QApplication::processEvents();
    form->Views().Scheme->pbBeam->repaint();
    const std::size_t steps = form->Document().History().UndoCount();
    TImageM* marker = form->Views().Scheme->OporaMarker(true, 0);
    const QPoint grab(marker->width() / 2, 5);
    QTest::mousePress(marker, Qt::LeftButton, {}, grab);
    QTest::mouseMove(marker, grab + QPoint(-1000, 0));
    QTest::mouseRelease(marker, Qt::LeftButton, {}, grab);
    ASSERT_EQ(form->Document().State().Analysis.SupportCoords(), std::vector<std::int32_t>({2000}));
    EXPECT_EQ(form->Document().History().UndoCount(), steps + 1);
    EXPECT_EQ(form->Document().History().UndoText(), "перемещение опоры");

    form->Document().Undo();
    EXPECT_EQ(form->Document().State().Analysis.SupportCoords(), std::vector<std::int32_t>({3000}));
    EXPECT_EQ(form->Views().Supports->lbOpora->item(0)->text(), "3");
    EXPECT_EQ(form->Views().Scheme->OporaMarker(true, 0)->Coord(), 3000);
    form->Document().Redo();
    EXPECT_EQ(form->Document().State().Analysis.SupportCoords(), std::vector<std::int32_t>({2000}));
    EXPECT_EQ(form->Views().Supports->lbOpora->item(0)->text(), "2");
}

TEST_F(History, MenuAfterFileWithKeys)
{
    const QList<QAction*> menus = form->menuBar()->actions();
    ASSERT_GE(menus.size(), 2);
    EXPECT_EQ(menus[1]->text(), "&Правка");
    EXPECT_EQ(form->Menu.mainMenuUndo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(form->Menu.mainMenuRedo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    EXPECT_TRUE(form->Menu.mainMenuRedo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    EXPECT_FALSE(form->Menu.mainMenuUndo->isEnabled());
    EXPECT_EQ(form->Menu.mainMenuUndo->text(), "Отменить");
}

TEST_F(History, OpeningClearsIt)
{
    Beam();
    std::string error;
    ASSERT_TRUE(SaveTaskFile(Path("a.beam").toStdString(), form->Task(), error)) << error;
    AddPoint(true, "5");
    ASSERT_TRUE(form->Menu.mainMenuUndo->isEnabled());
    form->Files().LoadDataFile(Path("a.beam"));
    EXPECT_FALSE(form->Document().History().CanUndo());
    EXPECT_FALSE(form->Menu.mainMenuUndo->isEnabled());
}

// A new task is one step like any edit: the history before it stays, undo
// brings back the old task with its file, and the modified mark follows the
// saved state both ways.
TEST_F(History, NewTaskIsOneUndoableStep)
{
    Beam();
    answers.SaveNames.push_back(Path("a.beam"));
    ASSERT_TRUE(form->Files().SaveDataExecute());
    const TBeamTask saved = form->Task();
    const std::size_t steps = form->Document().History().UndoCount();

    answers.Inputs.push_back(QStringLiteral("6"));
    form->Files().NewExecute();
    EXPECT_EQ(form->Task().L, 6000);
    EXPECT_TRUE(form->Task().Supports.empty());
    EXPECT_EQ(form->Document().FileName(), "none");
    EXPECT_TRUE(form->windowTitle().contains("\"none\""));
    EXPECT_TRUE(form->TaskModified());
    EXPECT_EQ(form->Document().History().UndoCount(), steps + 1);
    EXPECT_EQ(form->Menu.mainMenuUndo->text(), "Отменить: новая задача");

    form->Menu.mainMenuUndo->trigger();
    EXPECT_EQ(form->Task(), saved);
    EXPECT_EQ(form->Document().FileName(), Path("a.beam"));
    EXPECT_TRUE(form->windowTitle().contains("a.beam"));
    EXPECT_FALSE(form->TaskModified());
    EXPECT_EQ(form->Views().Supports->lbOpora->count(), static_cast<int>(saved.Supports.size()));
    form->Menu.mainMenuUndo->trigger();  // the history before the new task is there
    EXPECT_EQ(form->Document().History().UndoCount(), steps - 1);

    form->Menu.mainMenuRedo->trigger();
    form->Menu.mainMenuRedo->trigger();
    EXPECT_EQ(form->Task().L, 6000);
    EXPECT_EQ(form->Document().FileName(), "none");
    EXPECT_TRUE(form->TaskModified());

    // A new task on a task never saved: undo still gives it back, marked.
    answers.Inputs.push_back(QStringLiteral("7"));
    form->Files().NewExecute();
    form->Menu.mainMenuUndo->trigger();
    EXPECT_EQ(form->Task().L, 6000);
    EXPECT_EQ(form->Document().FileName(), "none");
    EXPECT_TRUE(form->TaskModified());
}

// Saving keeps the history; undoing back to the saved state clears the mark.
TEST_F(History, ModifiedMarkFollowsTheSavedState)
{
    Beam();
    answers.SaveNames.push_back(Path("b.beam"));
    ASSERT_TRUE(form->Files().SaveDataExecute());
    EXPECT_FALSE(form->TaskModified());
    const std::size_t steps = form->Document().History().UndoCount();
    EXPECT_GT(steps, 0u);

    AddPoint(true, "5");
    EXPECT_TRUE(form->TaskModified());
    form->Document().Undo();
    EXPECT_FALSE(form->TaskModified());
    EXPECT_TRUE(form->windowTitle().contains("b.beam"));
    form->Document().Redo();
    EXPECT_TRUE(form->TaskModified());
    form->Document().Undo();
    form->Document().Undo();  // before the save
    EXPECT_TRUE(form->TaskModified());
}

// Typed names are taken back as one step, also when nothing else followed.
TEST_F(History, TypedNamesAreOneStep)
{
    const TBeamTask before = form->Task();
    for (const char* typed : {"М", "Мо", "Мост"}) {
        form->Views().Options->lbeBeamProject->setText(QString::fromUtf8(typed));
        form->Edits().lbeBeamInfoChange();
    }
    EXPECT_EQ(form->Document().History().UndoCount(), 1u);
    form->Document().Undo();
    EXPECT_TRUE(form->Task() == before);
    EXPECT_EQ(form->Views().Options->lbeBeamProject->text(), QString::fromStdString(before.Names.Project));
}

// The keys take back the field's own typing first, and the task's steps
// once the field has nothing of its own to take back.
TEST_F(History, KeysGoToTheFieldOnlyWhileItHasTypingToTakeBack)
{
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QLineEdit* field = form->Views().Supports->calccmbOpora;
    field->setText(Num("2"));  // set, not typed
    form->Views().Supports->btSetOpora->click();
    ASSERT_EQ(form->Task().Supports.size(), 1u);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form->Task().Supports.empty());
    QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form->Task().Supports.size(), 1u);

    field->selectAll();
    QTest::keyClicks(field, "5");
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), Num("2"));
    EXPECT_EQ(form->Task().Supports.size(), 1u);
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form->Task().Supports.empty());
    // Redo alike: the field's undone typing first, then the task's step.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field->text(), "5");
    EXPECT_TRUE(form->Task().Supports.empty());
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->Task().Supports.size(), 1u);
}

TEST_F(History, AtLeastAHundredSteps)
{
    Beam();
    const TBeamTask start = form->Task();
    for (int i = 0; i < 120; ++i) form->Edits().btOYAxisClick();
    int undone = 0;
    while (form->Menu.mainMenuUndo->isEnabled()) {
        form->Menu.mainMenuUndo->trigger();
        ++undone;
    }
    EXPECT_GE(undone, 120);
    EXPECT_EQ(form->Task().FSgn, start.FSgn);
}

// ---- Recent files ---------------------------------------------------------------------

TEST(RecentFiles, NewestFirstOnceAndAtMostEight)
{
    TRecentFiles r;
    for (int i = 1; i <= 10; ++i) r.Add(QStringLiteral("/tmp/t%1.beam").arg(i));
    r.Add("/tmp/t5.beam");
    r.Add("/tmp/../tmp/t9.beam");  // the same file by another path
    ASSERT_EQ(r.Files().size(), TRecentFiles::kMax);
    EXPECT_EQ(r.Files().first(), "/tmp/t9.beam");
    EXPECT_EQ(r.Files()[1], "/tmp/t5.beam");
    EXPECT_EQ(r.Files()[2], "/tmp/t10.beam");
    EXPECT_EQ(r.Files().last(), "/tmp/t3.beam");

    QTemporaryDir dir;
    const QString list = dir.path() + "/sub/recent.txt";
    ASSERT_TRUE(r.Save(list));
    TRecentFiles back;
    back.Load(list);
    EXPECT_EQ(back.Files(), r.Files());
    back.Load(dir.path() + "/none.txt");
    EXPECT_TRUE(back.Files().isEmpty());
}

TEST_F(History, RecentListReopensAndDropsMissingFiles)
{
    Beam();
    answers.SaveNames.push_back(Path("one.beam"));
    ASSERT_TRUE(form->Files().SaveDataExecute());
    answers.SaveNames.push_back(Path("two.beam"));
    ASSERT_TRUE(form->Files().SaveDataExecute());
    ASSERT_TRUE(form->Files().mainMenuRecent[0]->isVisible());
    EXPECT_TRUE(form->Files().mainMenuRecent[0]->text().startsWith("&1 "));
    EXPECT_TRUE(form->Files().mainMenuRecent[0]->text().endsWith("two.beam"));
    EXPECT_TRUE(form->Files().mainMenuRecent[1]->text().endsWith("one.beam"));
    EXPECT_FALSE(form->Files().mainMenuRecent[2]->isVisible());
    EXPECT_EQ(form->Files().mainMenuRecent[0]->shortcut(), QKeySequence(Qt::ALT | Qt::Key_1));
    EXPECT_TRUE(QFile::exists(recentPath));

    // A new run reads the list; the second item opens its task.
    QFile::remove(Path("two.beam"));
    Start();
    ASSERT_EQ(form->Files().RecentFiles().Files().size(), 2);
    form->Files().mainMenuRecent[1]->trigger();
    EXPECT_EQ(form->Document().FileName(), Path("one.beam"));
    EXPECT_EQ(form->Task().Supports.size(), 2u);
    EXPECT_TRUE(form->Files().mainMenuRecent[0]->text().endsWith("one.beam"));

    // The file gone: a console line, and it leaves the list and its file.
    const QString gone = QDir::toNativeSeparators(Path("two.beam"));
    form->Files().mainMenuRecent[1]->trigger();
    EXPECT_TRUE(Console().contains("Файл \"" + gone + "\" не найден и удалён из списка последних задач."));
    EXPECT_EQ(form->Files().RecentFiles().Files(), QStringList{Path("one.beam")});
    EXPECT_FALSE(form->Files().mainMenuRecent[1]->isVisible());
    TRecentFiles stored;
    stored.Load(recentPath);
    EXPECT_EQ(stored.Files(), QStringList{Path("one.beam")});
}

// ---- Copying a picture ---------------------------------------------------------------

TEST_F(History, PictureOnTheClipboardAtBMPWidth)
{
    Beam();
    QGuiApplication::clipboard()->clear();
    form->Exports().CopyPictureExecute(form->Views().Diagrams->pbEpur[epM]);
    QImage image = QGuiApplication::clipboard()->image();
    EXPECT_EQ(image.size(), QSize(800, 800 / 3));
    EXPECT_FALSE(image.allGray()) << "colour pictures unless IsEpColor says otherwise";

    form->Options().vleOptionsValidate(3, "Ширина", "600");
    form->Options().vleOptionsValidate(5, "Цвет", "false");
    form->Exports().CopyPictureExecute(form->Views().Scheme->pbBeam);
    image = QGuiApplication::clipboard()->image();
    EXPECT_EQ(image.size(), QSize(600, SchemeHeight(form->Document().State().Analysis)));
    EXPECT_TRUE(image.allGray());
    EXPECT_EQ(form->Exports().pMenuPicCopy->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    EXPECT_TRUE(form->Exports().pMenuPic->actions().contains(form->Exports().pMenuPicCopy));
}

// ---- Utilization and equilibrium -------------------------------------------------------

// The selection opens no window of its own accord; its command does, and the
// window then follows the next selection.
TEST_F(History, UtilizationWindowMarksTheChoiceAndChoosesOnDoubleClick)
{
    Beam();
    form->Section().btNeedProfilClick();
    TUtilizationForm* u = form->Section().UtilizationForm;
    EXPECT_FALSE(u->isVisible()) << "the selection never opens it";
    form->Menu.mainMenuUtilization->trigger();
    ASSERT_TRUE(u->isVisible());
    form->Section().btNeedProfilClick();
    ASSERT_EQ(u->sgUtil->rowCount(), 3);
    const int chosen = form->Views().Section->sgSortament->currentRow();
    const int row = u->RowOfIndex(chosen);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(u->sgUtil->item(row, TUtilizationForm::colNote)->text().startsWith("подобран"));
    EXPECT_TRUE(u->sgUtil->item(row, TUtilizationForm::colEl)->font().bold());
    for (int r = 0; r < 3; ++r) {
        const QTableWidgetItem* most = u->sgUtil->item(r, TUtilizationForm::colMax);
        const bool over = most->data(Qt::UserRole).toDouble() > 1;
        EXPECT_EQ(most->foreground().color() == Qt::red, over) << r;
    }
    // Sorted by the governing ratio, a double click still picks its element.
    u->sgUtil->sortItems(TUtilizationForm::colMax, Qt::DescendingOrder);
    const int other = u->IndexOfRow(0) != chosen ? 0 : 2;
    const int index = u->IndexOfRow(other);
    emit u->sgUtil->cellDoubleClicked(other, 1);
    EXPECT_EQ(form->Views().Section->sgSortament->currentRow(), index);
    EXPECT_EQ(form->Task().CurrentElement.El, form->Views().Section->sgSortament->item(index, 1)->text().toStdString());
    EXPECT_EQ(form->Document().History().UndoText(), "выбор сечения");
}

// The mark's tip says first what the mark stands for, then the equilibrium.
TEST_F(History, OkMarkTellsTheVerdictThenTheEquilibrium)
{
    Beam();
    form->Views().Section->SelectElementRow(2);  // I30
    form->Section().sgSortamentClick();
    const auto tip = [this] { return form->Views().Status->Panel(0)->toolTip().split('\n'); };
    ASSERT_EQ(form->Document().State().Report.SectionOK, std::optional<bool>(true));
    EXPECT_EQ(tip(),
              QStringList({"Сечение удовлетворяет условиям проверок", "ΣY = 0 kN, ΣM = 0 kN*m: равновесие выполнено"}));
    AddLoad(2, "-400", "0", "6");  // far beyond any element of the catalogue
    ASSERT_EQ(form->Document().State().Report.SectionOK, std::optional<bool>(false));
    EXPECT_EQ(tip().size(), 2);
    EXPECT_EQ(tip().first(), "Сечение НЕ УДОВЛЕТВОРЯЕТ условиям проверок (см. отчёт)");
    EXPECT_TRUE(tip().last().endsWith("равновесие выполнено")) << tip().last().toStdString();
    // No solution: the verdict the mark still shows, no equilibrium.
    form->Views().Supports->cbOporaLeft->setCurrentIndex(2);
    form->Views().Supports->cbOporaRight->setCurrentIndex(2);
    form->Edits().cbOporaChange();
    answers.Buttons.push_back(QMessageBox::Yes);
    form->Edits().ClearAllOporaOrSharnir(true);
    EXPECT_FALSE(form->Document().State().Analysis.HasSolution());
    EXPECT_EQ(tip(), QStringList({"Сечение НЕ УДОВЛЕТВОРЯЕТ условиям проверок (см. отчёт)"}));
}

// The utilization window follows the task while it is open: a support
// dragged on the scheme changes its ratios at once, and a section chosen
// in the catalogue grid moves the "текущий" mark.
TEST_F(History, UtilizationWindowFollowsTheTask)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    AddPoint(true, "3");
    AddLoad(2, "-5", "0", "6");
    form->Views().Scheme->trbrHor->setValue(6110);  // about 1 px per mm
    QApplication::processEvents();
    form->Views().Scheme->pbBeam->repaint();
    form->Section().ShowUtilization();
    TUtilizationForm* u = form->Section().UtilizationForm;
    ASSERT_TRUE(u->isVisible());
    const auto ratio = [u](int index) {
        return u->sgUtil->item(u->RowOfIndex(index), TUtilizationForm::colMax)->data(Qt::UserRole).toDouble();
    };
    const auto note = [u](int index) {
        return u->sgUtil->item(u->RowOfIndex(index), TUtilizationForm::colNote)->text();
    };
    const double before = ratio(1);

    TImageM* marker = form->Views().Scheme->OporaMarker(true, 0);
    const QPoint grab(marker->width() / 2, 5);
    QTest::mousePress(marker, Qt::LeftButton, {}, grab);
    QTest::mouseMove(marker, grab + QPoint(-1000, 0));
    QTest::mouseRelease(marker, Qt::LeftButton, {}, grab);
    ASSERT_EQ(form->Document().State().Analysis.SupportCoords(), std::vector<std::int32_t>({2000}));
    // Spans of 2 and 4 m carry more moment than two of 3 m.
    EXPECT_GT(ratio(1), before);

    form->Views().Section->sgSortament->setCurrentCell(0, 0);
    form->Section().sgSortamentClick();
    EXPECT_TRUE(note(0).contains("текущий"));
    emit u->sgUtil->cellDoubleClicked(u->RowOfIndex(2), 1);
    EXPECT_TRUE(note(2).contains("текущий"));
    EXPECT_FALSE(note(0).contains("текущий"));
    form->Document().Undo();
    EXPECT_TRUE(note(0).contains("текущий"));
}

// The load dialog accepted as it was opened writes the row afresh: the
// force's end column "-" turns "--", one step with the mark, taken back by
// undo; the distributed load's row reads the same afterwards, so nothing
// changes and nothing is marked.
TEST_F(History, LoadDialogAcceptedUnchangedRewritesTheRow)
{
    Beam();
    answers.SaveNames.push_back(Path("c.beam"));
    ASSERT_TRUE(form->Files().SaveDataExecute());
    answers.OnExec = [](QDialog& d) {
        auto& f = static_cast<TEditFMQForm&>(d);
        f.btOKClick();
        return f.result();
    };
    struct Case {
        int row;
        QStringList after;
        bool step;
    };
    for (const Case& c : {Case{1, {"-5", "0", "6"}, false}, Case{0, {"-10", "1", "--"}, true}}) {
        SCOPED_TRACE(c.row);
        const std::size_t steps = form->Document().History().UndoCount();
        const TBeamTask before = form->Task();
        SelectLoad(c.row);
        form->Edits().lvFMQDblClick();
        EXPECT_EQ(Row(c.row), c.after);
        EXPECT_EQ(form->Document().History().UndoCount(), steps + (c.step ? 1 : 0));
        EXPECT_EQ(form->TaskModified(), c.step);
        if (!c.step) continue;
        form->Menu.mainMenuUndo->trigger();
        EXPECT_TRUE(form->Task() == before);
        EXPECT_EQ(Row(c.row).last(), "-");
        EXPECT_FALSE(form->TaskModified());
    }
}

// Opened, the utilization window is as wide as its columns: the last one,
// "Примечание", is whole and nothing needs a horizontal scroll.
TEST_F(History, UtilizationWindowOpensWideEnoughForItsColumns)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Beam();
    form->Section().btNeedProfilClick();
    form->Section().ShowUtilization();
    TUtilizationForm* u = form->Section().UtilizationForm;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(u));
    QApplication::processEvents();
    QTableWidget* grid = u->sgUtil;
    // As wide as the columns, where the screen (800 px offscreen) allows it.
    EXPECT_TRUE(grid->horizontalHeader()->length() <= grid->viewport()->width() ||
                u->frameGeometry().width() >= u->screen()->availableGeometry().width())
        << grid->horizontalHeader()->length() << " in " << grid->viewport()->width();
    for (int col = 0; col < TUtilizationForm::colCount; ++col)
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QTableWidgetItem* item = grid->item(row, col);
            QFontMetrics fm(item->font());
            EXPECT_GT(grid->columnWidth(col), fm.horizontalAdvance(item->text())) << item->text().toStdString();
        }
}
