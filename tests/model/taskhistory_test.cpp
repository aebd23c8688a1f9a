// The task history: every kind of edit taken back and done again to the same
// value, its name, the saved mark, merging and the length limit.
#include <gtest/gtest.h>

#include <functional>

#include "model/taskedit.h"
#include "model/taskhistory.h"
#include "model/taskunits.h"

using namespace beam;

namespace {

TBeamTask BaseTask()
{
    TBeamTask t;
    t.U.decSep = ',';
    t.L = 12000;
    AddPoint(t, true, 4000);
    AddPoint(t, true, 8000);
    AddPoint(t, false, 6000);
    AddLoad(t, TNagrType::ntF, -10, 0, 3000, 0);
    AddLoad(t, TNagrType::ntQ, -5, -5, 0, 12000);
    AddLoad(t, TNagrType::ntM, 2, 0, 1000, 0);
    t.Names = t.AppliedNames = {"П", "О", "К"};
    return t;
}

}  // namespace

TEST(TaskHistory, EveryEditUndoneAndRedoneByName)
{
    const struct {
        const char* what;
        std::function<void(TBeamTask&)> edit;
    } cases[] = {
        {"изменение длины балки", [](TBeamTask& t) { CutToLength(t, 7000); }},
        {"изменение закрепления концов", [](TBeamTask& t) { SetFixings(t, 0, 2); }},
        {"добавление опоры", [](TBeamTask& t) { AddPoint(t, true, 10000); }},
        {"перемещение опоры", [](TBeamTask& t) { MovePoint(t, true, 0, 3500); }},
        {"удаление опоры", [](TBeamTask& t) { RemovePoint(t, true, 1); }},
        {"удаление всех опор", [](TBeamTask& t) { ClearPoints(t, true); }},
        {"добавление шарнира", [](TBeamTask& t) { AddPoint(t, false, 9000); }},
        {"перемещение шарнира", [](TBeamTask& t) { MovePoint(t, false, 0, 6500); }},
        {"удаление шарнира", [](TBeamTask& t) { RemovePoint(t, false, 0); }},
        {"добавление нагрузки", [](TBeamTask& t) { AddLoad(t, TNagrType::ntF, 3, 0, 500, 0); }},
        {"изменение нагрузки",
         [](TBeamTask& t) {
             EditLoad(t, 0, TLoadEdit{-12, 0, 3, 0});
         }},
        {"перемещение нагрузки",
         [](TBeamTask& t) {
             EditLoad(t, 0, TLoadEdit{-10, 0, 4.5L, 0});
         }},
        // Its case alone changed: not a move.
        {"изменение нагрузки",
         [](TBeamTask& t) {
             EditLoad(t, 0, TLoadEdit{-10, 0, 3, 0, 1});
         }},
        {"изменение нагружений", [](TBeamTask& t) { t.Cases.OwnWeightGammaF = Currency::FromValue(1.1); }},
        {"удаление нагрузки", [](TBeamTask& t) { RemoveLoads(t, {1}); }},
        {"удаление нагрузок",
         [](TBeamTask& t) {
             RemoveLoads(t, {0, 2});
         }},
        {"удаление всех нагрузок", [](TBeamTask& t) { ClearLoads(t); }},
        {"сортировка нагрузок", [](TBeamTask& t) { SortLoads(t, 1); }},
        {"включение собственного веса", [](TBeamTask& t) { SetSelfWeight(t, true); }},
        {"включение спаренного сечения", [](TBeamTask& t) { t.Paired = true; }},
        {"выбор сечения", [](TBeamTask& t) { t.CurrentElement.El = "20"; }},
        {"переворот оси Oy", [](TBeamTask& t) { FlipAxis(t); }},
        {"изменение коэффициента условий работы", [](TBeamTask& t) { t.gC = Currency::FromRaw(9000); }},
        {"изменение предельного прогиба", [](TBeamTask& t) { t.Progib = 200; }},
        {"изменение модуля упругости", [](TBeamTask& t) { t.E = 200000; }},
        {"смена единиц измерения", [](TBeamTask& t) { ChangeLengthUnit(t, "mm"); }},
        {"смена единиц измерения", [](TBeamTask& t) { ChangeForceUnit(t, "t"); }},
        {"изменение названий",
         [](TBeamTask& t) {
             SetNames(t, {"Другой", "О", "К"});
         }},
        {"изменение названий", [](TBeamTask& t) { ApplyNames(t); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TBeamTask task = BaseTask();
        if (std::string(c.what) == "изменение названий") task.Names.Project = "Новый";  // typed, not applied
        const TBeamTask before = task;
        TTaskHistory h;
        h.Reset(task);
        c.edit(task);
        ASSERT_FALSE(task == before) << "the edit changed nothing";
        const TBeamTask after = task;
        EXPECT_EQ(DescribeEdit(before, after), c.what);
        EXPECT_TRUE(h.Record(after, DescribeEdit(before, after)));
        EXPECT_EQ(h.UndoText(), c.what);
        EXPECT_TRUE(h.Undo() == before);
        EXPECT_EQ(h.RedoText(), c.what);
        EXPECT_TRUE(h.Redo() == after);
        EXPECT_FALSE(h.CanRedo());
    }
}

TEST(TaskHistory, SameStateIsNoStep)
{
    TTaskHistory h;
    const TBeamTask t = BaseTask();
    h.Reset(t);
    EXPECT_FALSE(h.Record(t, "изменение задачи"));
    EXPECT_FALSE(h.CanUndo());
}

// Undoing back to the saved state is "not modified"; an edit after an undo
// drops what could be redone, the saved state with it when it was there.
TEST(TaskHistory, SavedMark)
{
    TBeamTask t = BaseTask();
    TTaskHistory h;
    h.Reset(t);
    EXPECT_TRUE(h.AtSaved());
    AddPoint(t, true, 1000);
    h.Record(t, "a");
    h.MarkSaved();
    AddPoint(t, true, 2000);
    h.Record(t, "b");
    EXPECT_FALSE(h.AtSaved());
    h.Undo();
    EXPECT_TRUE(h.AtSaved());
    h.Undo();
    EXPECT_FALSE(h.AtSaved());
    h.Redo();
    EXPECT_TRUE(h.AtSaved());

    h.Undo();  // back at the first state, the saved one is ahead
    TBeamTask other = h.Current();
    AddPoint(other, false, 3000);
    h.Record(other, "c");
    EXPECT_FALSE(h.CanRedo());
    EXPECT_FALSE(h.AtSaved());
    h.Undo();
    EXPECT_FALSE(h.AtSaved()) << "the saved state was dropped with the redo branch";
}

TEST(TaskHistory, TypingNamesIsOneStep)
{
    TBeamTask t = BaseTask();
    TTaskHistory h;
    h.Reset(t);
    const TBeamTask start = t;
    for (const char* typed : {"A", "AB", "ABC"}) {
        t.Names.Project = typed;
        h.Record(t, DescribeEdit(h.Current(), t), IsMergingEdit(DescribeEdit(h.Current(), t)));
    }
    EXPECT_EQ(h.UndoCount(), 1u);
    EXPECT_TRUE(h.Undo() == start);
    h.Redo();
    // Typed back to where it began: no step is left.
    t.Names.Project = start.Names.Project;
    h.Record(t, DescribeEdit(h.Current(), t), true);
    EXPECT_EQ(h.UndoCount(), 0u);
    // Other edits never merge.
    AddPoint(t, true, 1000);
    h.Record(t, "добавление опоры", IsMergingEdit("добавление опоры"));
    AddPoint(t, true, 2000);
    h.Record(t, "добавление опоры", IsMergingEdit("добавление опоры"));
    EXPECT_EQ(h.UndoCount(), 2u);
}

TEST(TaskHistory, KeepsTheLastStepsUpToItsLimit)
{
    TBeamTask t = BaseTask();
    TTaskHistory h;
    h.Reset(t);
    h.MarkSaved();
    for (int i = 1; i <= 250; ++i) {
        t.L = 12000 + i;
        h.Record(t, "изменение длины балки");
        if (i == 120) {
            EXPECT_EQ(h.UndoCount(), 120u);
        }
    }
    EXPECT_EQ(h.UndoCount(), TTaskHistory::kDefaultLimit);
    EXPECT_GE(TTaskHistory::kDefaultLimit, 100u);
    while (h.CanUndo()) {
        EXPECT_FALSE(h.AtSaved()) << "the saved state was the first of all, dropped long ago";
        h.Undo();
    }
    EXPECT_FALSE(h.AtSaved());
    EXPECT_EQ(h.Current().L, 12000 + 250 - static_cast<int>(TTaskHistory::kDefaultLimit));
}
